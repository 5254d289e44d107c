// The application commands' enable rules: command, selected kind,
// connection and capabilities to enabled.
#include "AppCommandRules.h"

#include "shell/ObjectNodeKind.h"
#include "shell/ShellHelpers.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    UINT id;
    bool selected;
    int kind;
    bool connected;
    DWORD caps1;
    DWORD caps2;
    bool enabled;
};

// The PostgreSQL driver's masks as a stand-in for "everything", and none.
const DWORD kAll = 0xFFFFFFFF;

TEST(CommandRulesTest, EachCommandFollowsItsRule)
{
    const Case cases[] = {
        // Connect and Disconnect want a server node and the opposite state.
        {ID_SERVER_CONNECT, true, kServer, false, 0, 0, true},
        {ID_SERVER_CONNECT, true, kServer, true, kAll, kAll, false},
        {ID_SERVER_CONNECT, true, kDatabase, false, 0, 0, false},
        {ID_SERVER_DISCONNECT, true, kServer, true, kAll, kAll, true},
        {ID_SERVER_DISCONNECT, true, kServer, false, 0, 0, false},
        {ID_SERVER_DISCONNECT, true, kTable, true, kAll, kAll, false},
        // Connected commands on any node with a kind.
        {ID_SERVER_REFRESH, true, kTable, true, 0, 0, true},
        {ID_SERVER_REFRESH, true, kTable, false, 0, 0, false},
        {ID_SERVER_REFRESH, true, kNone, true, 0, 0, false},
        {ID_CREATE_DATABASE, true, kDatabasesFolder, true, 0, 0, true},
        {ID_LOAD_DUMP, true, kDatabase, false, 0, 0, false},
        // Reload a Dump needs no connection.
        {ID_RELOAD_DUMP, true, kDatabase, false, 0, 0, true},
        {ID_RELOAD_DUMP, true, kNone, false, 0, 0, false},
        // Drop: the droppable kinds only.
        {ID_EDIT_DROP, true, kTable, false, 0, 0, true},
        {ID_EDIT_DROP, true, kGroup, false, 0, 0, true},
        {ID_EDIT_DROP, true, kTablesFolder, true, kAll, kAll, false},
        {ID_EDIT_DROP, false, kTable, true, kAll, kAll, false},
        // Capabilities.
        {ID_MANAGE_USERS, true, kUsersFolder, true, kCapUsers, 0, true},
        {ID_MANAGE_USERS, true, kUsersFolder, true, kCapGroups, 0, false},
        {ID_CREATE_VIEW, true, kViewsFolder, true, kCapViews, 0, true},
        {ID_CREATE_VIEW, true, kViewsFolder, true, kCapTables, 0, false},
        {ID_CREATE_VIEW, true, kTablesFolder, true, kCapViews, 0, false},
        {ID_RENAME_TABLE, true, kTable, true, 0, kCap2RenameTable, true},
        {ID_RENAME_TABLE, true, kTable, true, kAll, 0, false},
        {ID_RENAME_TABLE, true, kTable, false, 0, kCap2RenameTable, false},
        {ID_ADD_COLUMN, true, kTable, true, 0, kCap2AddColumn, true},
        {ID_ADD_COLUMN, true, kView, true, 0, kCap2AddColumn, false},
        {ID_CREATE_QUERY, true, kDatabase, true, kCapQueries, 0, true},
        {ID_CREATE_QUERY, true, kDatabase, true, kCapTables, 0, false},
        {ID_DATABASE_TOOLS, true, kTablesFolder, true, 0, kCap2DatabaseTools, true},
        {ID_DATABASE_TOOLS, true, kView, true, 0, kCap2DatabaseTools, false},
        {ID_USER_OBJECTS, true, kSequencesFolder, true, 0, 0, true},
        {ID_USER_OBJECTS, true, kSequencesFolder, false, 0, 0, false},
        {ID_USER_OBJECTS, true, kTablesFolder, true, 0, 0, false},
        // Kind-only rules.
        {ID_TABLE_EDITOR, true, kTablesFolder, false, 0, 0, true},
        {ID_CHANGE_PASSWORD, true, kUser, false, 0, 0, true},
        {ID_CHANGE_PASSWORD, true, kGroup, false, 0, 0, false},
        {ID_EXPORT_TABLE, true, kDatabase, false, 0, 0, true},
        {ID_OPEN_TABLE_DATA, true, kView, false, 0, 0, true},
        {ID_OPEN_TABLE_DATA, true, kViewsFolder, false, 0, 0, false},
        {ID_PROPERTIES, true, kGroup, false, 0, 0, true},
        {ID_PROPERTIES, true, kUser, false, 0, 0, false},
        // Commands without a rule are always enabled.
        {ID_HELP_CONTENTS, false, kNone, false, 0, 0, true},
        {ID_IMPORT_CATALOG, false, kNone, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        AppCommandState state;
        state.hasSelection = c.selected;
        state.kind = c.kind;
        state.hasConnection = TRUE;
        state.connected = c.connected;
        state.caps1 = c.caps1;
        state.caps2 = c.caps2;
        SCOPED_TRACE(testing::Message() << "command " << c.id << " kind " << c.kind << " connected " << c.connected);
        EXPECT_EQ(IsAppCommandEnabled(c.id, state) != FALSE, c.enabled);
    }
}

TEST(CommandRulesTest, DisconnectWaitsForTheServersStateWord)
{
    AppCommandState state;
    state.hasSelection = TRUE;
    state.kind = kServer;
    state.hasConnection = TRUE;
    state.connected = TRUE;
    EXPECT_TRUE(IsAppCommandEnabled(ID_SERVER_DISCONNECT, state));
    state.serverState = 1;
    EXPECT_FALSE(IsAppCommandEnabled(ID_SERVER_DISCONNECT, state));
    // A server entry without a connection object cannot connect either.
    state = AppCommandState();
    state.hasSelection = TRUE;
    state.kind = kServer;
    EXPECT_FALSE(IsAppCommandEnabled(ID_SERVER_CONNECT, state));
}

TEST(CommandRulesTest, TheServerManagerNeedsACatalogAndCloseQueryAQueryInFront)
{
    AppCommandState state;
    EXPECT_FALSE(IsAppCommandEnabled(ID_SERVER_MANAGER, state));
    state.catalogOpen = TRUE;
    EXPECT_TRUE(IsAppCommandEnabled(ID_SERVER_MANAGER, state));
    EXPECT_FALSE(IsAppCommandEnabled(ID_CLOSE_QUERY, state));
    state.queryViewActive = TRUE;
    EXPECT_TRUE(IsAppCommandEnabled(ID_CLOSE_QUERY, state));
}

} // namespace
