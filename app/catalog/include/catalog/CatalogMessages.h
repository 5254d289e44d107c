// The catalog's messages: string-table entries of the program's resources.
// When no string table carries one (a tool or a test without the program's
// resources), the catalog uses the English text beside its id.
#pragma once

#include "base/String.h"

enum : UINT {
    IDS_CATALOG_NOT_OSTREL = 33085,        // "ERROR: This Database is not a Ostrel Catalog."
    IDS_CATALOG_CONNECTED = 33086,         // "Database connected successfully."
    IDS_CATALOG_CLOSED = 33088,            // "Catalog Database Is Closed."
    IDS_CATALOG_SERVER_NOT_FOUND = 33090,  // "ERROR: Server Not Found in Catalogue."
    IDS_CATALOG_SERVER_DUPLICATED = 33091, // "ERROR: Found Duplicated Server in Catalogue."
    IDS_CATALOG_TYPE_NOT_FOUND = 33096,    // "ERROR: Type Not Found in Catalogue."
    IDS_CATALOG_TYPE_DUPLICATED = 33097,   // "ERROR: Found Duplicated Types in Catalogue."
    IDS_CATALOG_RELATION_NOT_FOUND = 33132,   // "ERROR: Relation Not Found in Catalogue."
    IDS_CATALOG_QUERY_NOT_FOUND = 33133,      // "ERROR: Query Not Found in Catalogue."
    IDS_CATALOG_QUERY_DUPLICATED = 33135,     // "ERROR: Query Id Duplicated in Catalogue."
    IDS_CATALOG_RELATION_DUPLICATED = 33136,  // "ERROR: Relation Id Duplicated in Catalogue."
    IDS_CATALOG_RECORD_NOT_FOUND = 33184,     // "Record not found in Catalogue."
    IDS_CATALOG_RECORD_DUPLICATED = 33185,    // "Found Duplicated Records in the Catalog."
};

// The message's text from the string tables, else its English text.
CString CatalogMessage(UINT nID);
