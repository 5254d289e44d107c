#include "catalog/CatalogMessages.h"

#include "base/StringTable.h"

namespace {

const StringTableEntry kEnglish[] = {
    {IDS_CATALOG_NOT_OSTREL, "ERROR: This Database is not a Ostrel Catalog."},
    {IDS_CATALOG_CONNECTED, "Database connected successfully."},
    {IDS_CATALOG_CLOSED, "Catalog Database Is Closed."},
    {IDS_CATALOG_SERVER_NOT_FOUND, "ERROR: Server Not Found in Catalogue."},
    {IDS_CATALOG_SERVER_DUPLICATED, "ERROR: Found Duplicated Server in Catalogue."},
    {IDS_CATALOG_TYPE_NOT_FOUND, "ERROR: Type Not Found in Catalogue."},
    {IDS_CATALOG_TYPE_DUPLICATED, "ERROR: Found Duplicated Types in Catalogue."},
    {IDS_CATALOG_RELATION_NOT_FOUND, "ERROR: Relation Not Found in Catalogue."},
    {IDS_CATALOG_QUERY_NOT_FOUND, "ERROR: Query Not Found in Catalogue."},
    {IDS_CATALOG_QUERY_DUPLICATED, "ERROR: Query Id Duplicated in Catalogue."},
    {IDS_CATALOG_RELATION_DUPLICATED, "ERROR: Relation Id Duplicated in Catalogue."},
    {IDS_CATALOG_RECORD_NOT_FOUND, "Record not found in Catalogue."},
    {IDS_CATALOG_RECORD_DUPLICATED, "Found Duplicated Records in the Catalog."},
};

} // namespace

CString CatalogMessage(UINT nID)
{
    CString text;
    if (LoadStringResource(nID, text))
        return text;
    for (const StringTableEntry& entry : kEnglish)
        if (entry.id == nID)
            return entry.text;
    return text;
}
