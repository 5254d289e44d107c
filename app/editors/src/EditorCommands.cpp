#include "editors/EditorCommands.h"

#include "EditorControls.h"
#include "editors/GroupPropertiesDlg.h"
#include "editors/RelationshipEditorDlg.h"
#include "editors/TableEditorDlg.h"
#include "editors/TableProperties.h"
#include "editors/UserManager.h"
#include "editors/UserObjectsDlg.h"

namespace editors {

BOOL RunTableEditor(CWnd* pParent, CSQLDB* pConnection, const CString& database, const CString& table)
{
    if (!pConnection)
        return FALSE;
    CTableEditorDlg dlg(pParent);
    dlg.SetConnection(pConnection);
    dlg.SetTable(database, table);
    dlg.DoModal();
    return TRUE;
}

BOOL RunTableProperties(CWnd* pParent, CSQLDB* pConnection, const CString& database, const CString& table,
                        BOOL bView, int nFirstPage)
{
    if (!pConnection)
        return FALSE;
    CDBTableDef def;
    def.m_strDatabase = database;
    if (EngineHas(pConnection, DBCAP_SCHEMAS))
        SplitQualifiedName(table, def.m_strSchema, def.m_strName);
    else
        def.m_strName = table;
    CTableProperties sheet;
    sheet.m_pParentWnd = pParent;
    sheet.SetTable(pConnection, def, bView, nFirstPage);
    return sheet.DoModal() != IDCANCEL;
}

BOOL RunRelationshipEditor(CWnd* pParent, CSQLDB* pConnection, const CString& database)
{
    CRelationshipEditorDlg dlg(pParent);
    dlg.SetRelationship(pConnection, database.IsEmpty() ? nullptr : static_cast<LPCTSTR>(database));
    dlg.DoModal();
    return FALSE;
}

BOOL RunUserManager(CWnd* pParent, CSQLDB* pConnection)
{
    if (!pConnection)
        return FALSE;
    CUserManager sheet(pParent);
    sheet.SetConnection(pConnection);
    sheet.DoModal();
    return TRUE;
}

BOOL RunUserObjects(CWnd* pParent, CSQLDB* pConnection, int nTabKind)
{
    if (!pConnection)
        return FALSE;
    CUserObjectsDlg dlg(pParent);
    dlg.SetConnection(pConnection, nTabKind);
    dlg.DoModal();
    return TRUE;
}

BOOL RunGroupProperties(CWnd* pParent, CSQLDB* pConnection, const CString& group)
{
    if (!pConnection)
        return FALSE;
    CGroupPropertiesDlg dlg(pConnection, group, pParent);
    dlg.DoModal();
    return TRUE;
}

BOOL RunPrivilegeManager(CWnd* pParent, CSQLDB* pConnection, const CString& user)
{
    if (!pConnection)
        return FALSE;
    CPrivilegeManagerDlg dlg(pConnection, user, pParent);
    dlg.DoModal();
    return FALSE;
}

} // namespace editors
