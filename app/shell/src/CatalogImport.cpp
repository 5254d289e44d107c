#include "shell/CatalogImport.h"

#include "PagesIds.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/TableMetadata.h"
#include "shell/ServerEntry.h"
#include "transfer/DataDefinition.h"
#include "transfer/TextDefinition.h"

#include <map>

namespace {

// The source's server ids and the ids their copies got.
using IdMap = std::map<int, int>;

int Mapped(const IdMap& ids, int id)
{
    auto it = ids.find(id);
    return it == ids.end() ? id : it->second;
}

void Fail(CatalogImportResult& result, const char* kind, const CString& name, const CString& why)
{
    CString line;
    line.Format("%s \"%s\": %s", kind, (LPCTSTR)name, (LPCTSTR)(why.IsEmpty() ? CString("not copied") : why));
    result.Failures.Add(line);
}

// The lowest id above `floor` that no server of the catalog holds.
int FreeServerId(CSystemCatalog& target, int floor)
{
    for (int id = floor + 1;; ++id) {
        SERVERID probe;
        if (!target.GetServer(probe, id))
            return id;
    }
}

void CopyServers(CSystemCatalog& target, CSystemCatalog& source, CatalogImportResult& result, IdMap& ids)
{
    CArray<DBServerEntry> servers;
    if (!source.GetServers(servers)) {
        Fail(result, "Servers", "", source.GetErrorMessage());
        return;
    }
    // New ids start above every id either catalog uses, so that a copy
    // never takes the id of a server it is being copied beside.
    int floor = 0;
    CArray<DBServerEntry> existing;
    target.GetServers(existing);
    for (int i = 0; i < existing.GetSize(); ++i)
        floor = existing[i].Server.ServerId > floor ? existing[i].Server.ServerId : floor;
    for (int i = 0; i < servers.GetSize(); ++i)
        floor = servers[i].Server.ServerId > floor ? servers[i].Server.ServerId : floor;

    for (int i = 0; i < servers.GetSize(); ++i) {
        SERVERID server = servers[i].Server;
        const int oldId = server.ServerId;
        server.ServerId = FreeServerId(target, floor);
        server.Connection = nullptr;
        server.State = 0;
        if (target.InsertServer(server)) {
            ids[oldId] = server.ServerId;
            floor = server.ServerId;
            ++result.Servers;
        } else {
            Fail(result, "Server", server.ServerName, target.GetErrorMessage());
        }
    }
}

void CopyQueries(CSystemCatalog& target, CSystemCatalog& source, CatalogImportResult& result, const IdMap& ids)
{
    CStringArray names;
    source.GetQueryNames(names);
    for (int i = 0; i < names.GetSize(); ++i) {
        CDBQuery query;
        if (!source.GetQuery(query, names[i])) {
            Fail(result, "Query", names[i], source.GetErrorMessage());
            continue;
        }
        query.m_nServerId = Mapped(ids, query.m_nServerId);
        if (target.InsertQuery(query))
            ++result.Queries;
        else
            Fail(result, "Query", names[i], target.GetErrorMessage());
    }
}

void CopyRelationships(CSystemCatalog& target, CSystemCatalog& source, CatalogImportResult& result, const IdMap& ids)
{
    CStringArray names;
    source.GetRelationshipNames(names);
    for (int i = 0; i < names.GetSize(); ++i) {
        CDBRelationDef relation;
        if (!source.GetRelationshipByName(relation, names[i])) {
            Fail(result, "Relationship", names[i], source.GetErrorMessage());
            continue;
        }
        relation.m_nServerId = Mapped(ids, relation.m_nServerId);
        if (target.InsertRelationship(relation))
            ++result.Relationships;
        else
            Fail(result, "Relationship", names[i], target.GetErrorMessage());
    }
}

void CopyDataDefinitions(CSystemCatalog& target, CSystemCatalog& source, CatalogImportResult& result,
                         const IdMap& ids)
{
    CStringArray titles;
    source.GetDataDefinitionTitles(titles);
    for (int i = 0; i < titles.GetSize(); ++i) {
        CDataDefinition def;
        def.Title = titles[i];
        if (!source.GetDataDefinition(def)) {
            Fail(result, "Import definition", titles[i], source.GetErrorMessage());
            continue;
        }
        def.ServerId = Mapped(ids, def.ServerId);
        if (target.InsertDataDefinition(def))
            ++result.DataDefinitions;
        else
            Fail(result, "Import definition", titles[i], target.GetErrorMessage());
    }
}

void CopyTextDefinitions(CSystemCatalog& target, CSystemCatalog& source, CatalogImportResult& result,
                         const IdMap& ids)
{
    CStringArray names;
    source.GetTextDefinitionNames(names);
    for (int i = 0; i < names.GetSize(); ++i) {
        CTextDefinition def;
        def.Name = names[i];
        if (!source.GetTextDefinition(def)) {
            Fail(result, "Text definition", names[i], source.GetErrorMessage());
            continue;
        }
        def.ServerId = Mapped(ids, def.ServerId);
        if (target.InsertTextDefinition(def))
            ++result.TextDefinitions;
        else
            Fail(result, "Text definition", names[i], target.GetErrorMessage());
    }
}

} // namespace

CatalogImportResult ImportCatalogData(CSystemCatalog& target, const CString& sourceFile)
{
    CatalogImportResult result;
    CSystemCatalog source;
    if (!source.Open(CATALOG_VERSION_2020, sourceFile)) {
        result.OpenError = source.GetErrorMessage();
        return result;
    }
    result.Opened = TRUE;
    IdMap ids;
    CopyServers(target, source, result, ids);
    CopyQueries(target, source, result, ids);
    CopyRelationships(target, source, result, ids);
    CopyDataDefinitions(target, source, result, ids);
    CopyTextDefinitions(target, source, result, ids);
    source.Close();
    return result;
}

CString DescribeImportFailures(const CatalogImportResult& result)
{
    if (!result.Opened)
        return result.OpenError;
    if (result.Failures.GetSize() == 0)
        return CString();
    CString text;
    if (!text.LoadString(IDS_CATALOG_IMPORT_FAILED))
        text = "Some items were not imported:";
    for (int i = 0; i < result.Failures.GetSize(); ++i)
        text += "\n" + result.Failures[i];
    return text;
}
