// The object editors as the object operations and the shell run them: one
// call per command, each building its dialog on the stack with the
// connection and the names of the selected object, running it modally and
// answering whether the caller should refresh its branch of the tree.
//
// Rules:
// - The connection is the caller's; nothing here closes it.
// - Names are the tree's labels: "schema.table" where the engine has schemas.
#pragma once

#include "corvale/Corvale.h"
#include "mfc/Mfc.h"

namespace editors {

// Table Editor: the table's designer, or a new table's (empty table).
BOOL RunTableEditor(CWnd* pParent, CSQLDB* pConnection, const CString& database, const CString& table);
// Table properties of a stored table or view; firstPage -1 the default.
BOOL RunTableProperties(CWnd* pParent, CSQLDB* pConnection, const CString& database, const CString& table,
                        BOOL bView, int nFirstPage = -1);
// New Relationship: for a server (database empty) or one database.
BOOL RunRelationshipEditor(CWnd* pParent, CSQLDB* pConnection, const CString& database);
// User/Group Manager.
BOOL RunUserManager(CWnd* pParent, CSQLDB* pConnection);
// User Objects, on the tab of a kind (UserObjectKind; -1 the first).
BOOL RunUserObjects(CWnd* pParent, CSQLDB* pConnection, int nTabKind);
// Properties of a group or a user.
BOOL RunGroupProperties(CWnd* pParent, CSQLDB* pConnection, const CString& group);
BOOL RunPrivilegeManager(CWnd* pParent, CSQLDB* pConnection, const CString& user);

} // namespace editors
