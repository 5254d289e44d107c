#include "AppCommandRules.h"

#include "shell/ObjectNodeKind.h"
#include "shell/ShellHelpers.h"

#include <initializer_list>

namespace {

bool KindIn(const AppCommandState& s, std::initializer_list<int> kinds)
{
    if (!s.hasSelection)
        return false;
    for (int k : kinds)
        if (s.kind == k)
            return true;
    return false;
}

// A node with a kind is selected and its server is connected.
bool SelectedAndConnected(const AppCommandState& s)
{
    return s.hasSelection && s.kind != kNone && s.connected;
}

} // namespace

BOOL HasAppCommandRule(UINT id)
{
    switch (id) {
    case ID_SERVER_MANAGER: case ID_SERVER_CONNECT: case ID_SERVER_DISCONNECT: case ID_SERVER_REFRESH:
    case ID_SELECT_DATABASE: case ID_EDIT_DROP: case ID_CREATE_DATABASE: case ID_TABLE_EDITOR:
    case ID_MANAGE_USERS: case ID_IMPORT_WIZARD: case ID_USER_OBJECTS: case ID_CREATE_VIEW:
    case ID_CHANGE_PASSWORD: case ID_DUMP_TABLE: case ID_EXPORT_TABLE: case ID_EMPTY_TABLE:
    case ID_OPEN_TABLE_DATA: case ID_COPY_TABLE: case ID_RENAME_TABLE: case ID_CREATE_QUERY:
    case ID_CLOSE_QUERY: case ID_DUMP_WIZARD: case ID_EXPORT_WIZARD: case ID_TEXT_IMPORT_WIZARD:
    case ID_PROPERTIES: case ID_CHOOSE_WIZARD: case ID_LOAD_DUMP: case ID_RELOAD_DUMP:
    case ID_ADD_COLUMN: case ID_PRINT_STRUCTURE: case ID_DATABASE_TOOLS:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL IsAppCommandEnabled(UINT id, const AppCommandState& s)
{
    const bool server = s.hasSelection && s.kind >= kServer;
    switch (id) {
    case ID_SERVER_MANAGER:
        return s.catalogOpen;
    case ID_SERVER_CONNECT:
        return server && s.hasConnection && !s.connected;
    case ID_SERVER_DISCONNECT:
        return server && s.hasConnection && s.connected && s.serverState == 0;
    case ID_SERVER_REFRESH:
    case ID_SELECT_DATABASE:
    case ID_CREATE_DATABASE:
    case ID_IMPORT_WIZARD:
    case ID_DUMP_WIZARD:
    case ID_EXPORT_WIZARD:
    case ID_TEXT_IMPORT_WIZARD:
    case ID_CHOOSE_WIZARD:
    case ID_LOAD_DUMP:
        return SelectedAndConnected(s);
    case ID_RELOAD_DUMP:
        return s.hasSelection && s.kind != kNone;
    case ID_EDIT_DROP:
        return KindIn(s, {kDatabase, kTable, kUser, kView, kGroup, 21, 25});
    case ID_TABLE_EDITOR:
        return KindIn(s, {kTablesFolder, kTable});
    case ID_MANAGE_USERS:
        return SelectedAndConnected(s) && HasCapability(s.caps1, kCapUsers);
    case ID_USER_OBJECTS:
        return s.connected && KindIn(s, {kFunctionsFolder, kUserTypesFolder, kSchemasFolder, kDomainsFolder,
                                         kSequencesFolder, kAggregatesFolder, kOperatorsFolder});
    case ID_CREATE_VIEW:
        return s.connected && HasCapability(s.caps1, kCapViews) && KindIn(s, {kView, kViewsFolder});
    case ID_CHANGE_PASSWORD:
        return KindIn(s, {kUser});
    case ID_DUMP_TABLE:
    case ID_EXPORT_TABLE:
        return KindIn(s, {kDatabase, kTable});
    case ID_EMPTY_TABLE:
    case ID_COPY_TABLE:
    case ID_PRINT_STRUCTURE:
        return KindIn(s, {kTable});
    case ID_OPEN_TABLE_DATA:
        return KindIn(s, {kTable, kView});
    case ID_RENAME_TABLE:
        return s.connected && KindIn(s, {kTable}) && HasCapability(s.caps2, kCap2RenameTable);
    case ID_ADD_COLUMN:
        return s.connected && KindIn(s, {kTable}) && HasCapability(s.caps2, kCap2AddColumn);
    case ID_CREATE_QUERY:
        return SelectedAndConnected(s) && HasCapability(s.caps1, kCapQueries);
    case ID_CLOSE_QUERY:
        return s.queryViewActive;
    case ID_PROPERTIES:
        return KindIn(s, {kTable, kGroup});
    case ID_DATABASE_TOOLS:
        return s.connected && KindIn(s, {kDatabase, kTablesFolder, kTable}) &&
               HasCapability(s.caps2, kCap2DatabaseTools);
    default:
        return TRUE;
    }
}
