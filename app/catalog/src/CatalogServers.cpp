// Registered servers: one row of sys_servers per server.
#include "CatalogInternal.h"
#include "PasswordCipher.h"

#include "catalog/CatalogMessages.h"

using namespace catalog_detail;

namespace {

void ReadServer(const SQLiteResult& result, const SQLiteRow& row, SERVERID& server)
{
    RowFields fields(result, row);
    fields.Read("ServerId", server.ServerId);
    fields.Read("ServerName", server.ServerName);
    fields.Read("Type", server.Type);
    fields.Read("Host", server.Host);
    fields.Read("Port", server.Port);
    fields.ReadFlag("AutoConnect", server.AutoConnect);
    fields.Read("Database", server.Database);
    fields.Read("User", server.User);
    fields.Read("Password", server.Password);
    server.Password = UnsealPassword(server.Password);
    fields.Read("Release", server.Release);
    fields.Read("Version", server.Version);
    fields.Read("SubVersion", server.SubVersion);
    fields.Read("Encode", server.Encode);
}

// The engines the program can connect to; rows of other engines stay in the
// file but are not offered.
bool HasDriver(int nEngine)
{
    return nEngine == DBENGINE_MYSQL || nEngine == DBENGINE_POSTGRESQL || nEngine == DBENGINE_XBASE ||
           nEngine == DBENGINE_SQLITE;
}

} // namespace

BOOL CSystemCatalog::GetServer(SERVERID& server, int nServerId)
{
    if (!EnsureOpenOrFail())
        return FALSE;
    ResultPtr result(Query("SELECT * FROM [sys_servers] WHERE ServerId = ?", {nServerId}));
    if (!result)
        return FALSE;
    if (result->RowCount == 0) {
        KeepError(CatalogMessage(IDS_CATALOG_SERVER_NOT_FOUND));
        return FALSE;
    }
    if (result->RowCount > 1) {
        KeepError(CatalogMessage(IDS_CATALOG_SERVER_DUPLICATED));
        return FALSE;
    }
    ReadServer(*result, result->Rows.front(), server);
    return TRUE;
}

BOOL CSystemCatalog::GetServers(CArray<DBServerEntry>& servers)
{
    servers.RemoveAll();
    if (!EnsureOpenOrFail())
        return FALSE;
    ResultPtr result(Query("SELECT * FROM [sys_servers]"));
    if (!result)
        return FALSE;
    for (const SQLiteRow& row : result->Rows) {
        DBServerEntry entry;
        ReadServer(*result, row, entry.Server);
        if (HasDriver(entry.Server.Type))
            servers.Add(entry);
    }
    return TRUE;
}

BOOL CSystemCatalog::InsertServer(const SERVERID& server)
{
    CString strPassword;
    if (!SealPassword(server.Password, strPassword, m_strLastError))
        return FALSE;
    if (server.ServerId >= 0)
        return Execute("INSERT INTO [sys_servers] \t\t              ([ServerId], [ServerName], [Type], [Host], [Port], "
                       "[AutoConnect], [Database], \t\t\t\t\t   [User], [Password], [Release], [Version], "
                       "[SubVersion], [Encode]) \t\t\t\t\t  VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {server.ServerId, server.ServerName, server.Type, server.Host, server.Port,
                        server.AutoConnect, server.Database, server.User, strPassword, int(server.Release),
                        int(server.Version), int(server.SubVersion), server.Encode});
    return Execute("INSERT INTO [sys_servers] \t\t              ([ServerName], [Type], [Host], [Port], [AutoConnect], "
                   "[Database], \t\t\t\t\t   [User], [Password], [Release], [Version], [SubVersion], [Encode]) "
                   "\t\t\t\t\t  VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {server.ServerName, server.Type, server.Host, server.Port, server.AutoConnect, server.Database,
                    server.User, strPassword, int(server.Release), int(server.Version), int(server.SubVersion),
                    server.Encode});
}

BOOL CSystemCatalog::UpdateServer(const SERVERID& server)
{
    CString strPassword;
    if (!SealPassword(server.Password, strPassword, m_strLastError))
        return FALSE;
    return Execute("UPDATE [sys_servers] SET [ServerName] = ?, \t\t                                       [Type] = ?, "
                   "\t\t\t\t\t\t\t\t\t\t\t   [Host] = ?, \t\t\t\t\t\t\t\t\t\t\t   [Port] = ?, "
                   "\t\t\t\t\t\t\t\t\t\t\t   [AutoConnect] = ?, \t\t\t\t\t\t\t\t\t\t\t   [Database] = ?, "
                   "\t\t\t\t\t\t\t\t\t\t\t   [User] = ?, \t\t\t\t\t\t\t\t\t\t\t   [Password] = ?, "
                   "\t\t\t\t\t\t\t\t\t\t\t   [Release] = ?, \t\t\t\t\t\t\t\t\t\t\t   [Version] = ?, "
                   "\t\t\t\t\t\t\t\t\t\t\t   [SubVersion] = ?, \t\t\t\t\t\t\t\t\t\t\t   [Encode] = ? "
                   "\t\t\t\t\t  WHERE [ServerId] = ?",
                   {server.ServerName, server.Type, server.Host, server.Port, server.AutoConnect, server.Database,
                    server.User, strPassword, int(server.Release), int(server.Version), int(server.SubVersion),
                    server.Encode, server.ServerId});
}

BOOL CSystemCatalog::DeleteServer(int nServerId)
{
    if (!EnsureOpenOrFail())
        return FALSE;

    // Deletes the children of every parent row the selection finds.
    auto deleteChildren = [this](LPCTSTR lpszParents, LPCTSTR lpszChildren, int nServer) {
        ResultPtr parents(Query(lpszParents, {nServer}));
        if (!parents)
            return false;
        for (const SQLiteRow& row : parents->Rows)
            if (!Execute(lpszChildren, {CellToInt(row[0])}))
                return false;
        return true;
    };

    return InTransaction([&] {
        if (!Execute("DELETE FROM [sys_servers] WHERE ServerId = ?", {nServerId}) ||
            !Execute("DELETE FROM [sys_query] WHERE ServerId = ?", {nServerId}))
            return false;

        ResultPtr texts(Query("SELECT ITextId FROM [sys_import_text] WHERE ServerId = ?", {nServerId}));
        if (!texts)
            return false;
        for (const SQLiteRow& row : texts->Rows)
            if (!Execute("DELETE FROM [sys_import_text_columns] WHERE ITextId = ?", {CellToInt(row[0])}) ||
                !Execute("DELETE FROM [sys_import_text_restrictions] WHERE ITextId = ?", {CellToInt(row[0])}))
                return false;
        if (!Execute("DELETE FROM [sys_import_text] WHERE ServerId=?", {nServerId}))
            return false;

        if (!deleteChildren("SELECT IDataId FROM [sys_import_data] WHERE ServerId = ?",
                            "DELETE FROM [sys_import_data_tables] WHERE IDataId = ?", nServerId) ||
            !Execute("DELETE FROM [sys_import_data] WHERE ServerId=?", {nServerId}))
            return false;

        if (!deleteChildren("SELECT IDumpId FROM [sys_export] WHERE ServerId = ?",
                            "DELETE FROM [sys_export_tables] WHERE IDumpId = ?", nServerId) ||
            !Execute("DELETE FROM [sys_export] WHERE ServerId=?", {nServerId}))
            return false;

        return deleteChildren("SELECT RelationId FROM [sys_relationships] WHERE ServerId = ?",
                              "DELETE FROM [sys_relationships_cols] WHERE RelationId = ?", nServerId) &&
               Execute("DELETE FROM [sys_relationships] WHERE ServerId=?", {nServerId});
    });
}
