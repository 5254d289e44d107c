// Catalog data import: copies the user's content from another catalog file
// into the open catalog: registered servers, saved queries, user-defined
// relationships, data-import and text-import definitions.
//
// Rules:
// - Every imported server gets a new id in the open catalog; the queries,
//   relationships and definitions that named the old id name the new one,
//   so they stay with their server. Items that name no imported server
//   keep their server id.
// - A source that cannot be opened (missing, not a catalog, another
//   version) copies nothing and says why.
// - An item that cannot be read or inserted is skipped, the copy goes on,
//   and the item is listed in the result so that the user is told.
#pragma once

#include "base/Array.h"
#include "base/String.h"

class CSystemCatalog;

struct CatalogImportResult {
    BOOL Opened = FALSE;         // the source was opened
    CString OpenError;           // why it was not
    int Servers = 0;             // items copied, by kind
    int Queries = 0;
    int Relationships = 0;
    int DataDefinitions = 0;
    int TextDefinitions = 0;
    CStringArray Failures;       // one line per item that was not copied
};

// Copies from the catalog file `sourceFile` (catalog version 2020) into
// `target`, which must be open.
CatalogImportResult ImportCatalogData(CSystemCatalog& target, const CString& sourceFile);

// The message that tells the user what the import did, or an empty text
// when everything was copied.
CString DescribeImportFailures(const CatalogImportResult& result);
