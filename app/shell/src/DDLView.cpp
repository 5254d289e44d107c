#include "shell/DDLView.h"

#include "PagesIds.h"
#include "codeedit/CodeEdit.h"
#include "corvale/Flags.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "mfc/CommonControls.h"
#include "mfc/HtmlHelp.h"
#include "shell/ObjectNodeKind.h"
#include "shell/ObjectPageView.h"
#include "shell/PageGenerators.h"
#include "shell/ServerEntry.h"
#include "shell/ShellHelpers.h"

namespace {

CString Text(UINT id, const char* fallback)
{
    CString s;
    if (!s.LoadString(id) || s.IsEmpty())
        s = fallback;
    return s;
}

bool Usable(CSQLDB* pDB) { return pDB && pDB->IsConnected(); }

bool HasSchemas(CSQLDB* pDB)
{
    const DBEngineInfo* info = pDB->GetDBEngine();
    return info && (info->ObjectCaps & DBCAP_SCHEMAS);
}

HTREEITEM AncestorOfKind(CTreeCtrl& tree, HTREEITEM hItem, int kind)
{
    for (HTREEITEM h = hItem; h; h = tree.GetParentItem(h))
        if (ClampNodeKind(long(tree.GetItemData(h))) == kind)
            return h;
    return nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CDDLView, CCtrlView)

BEGIN_MESSAGE_MAP(CDDLView, CCtrlView)
    ON_WM_CREATE()
    ON_COMMAND(32845, OnHelpContents)
END_MESSAGE_MAP()

CDDLView::CDDLView() : CCtrlView(CODEEDIT_CLASS, WS_CHILD | WS_VISIBLE | WS_BORDER)
{
    m_strTitle.Format("Ostrel 2.2 (%s)", (LPCTSTR)Text(IDS_EDITION_LABEL, "Community Edition"));
}

int CDDLView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CCtrlView::OnCreate(lpCreateStruct) == -1)
        return -1;
    SendMessage(CEM_ENABLECOLOR, 1, 0);
    SendMessage(CEM_SETLANGUAGE, 0, reinterpret_cast<LPARAM>("SQL"));
    SendMessage(CEM_ENABLEFIXCASE, 1, 0);
    SendMessage(CEM_SETOPTION, 1, CE_OPT_TABSTOSPACES);
    SendMessage(CEM_SETOPTION, 0, CE_OPT_TABSTOSPACES);
    SendMessage(CEM_SETAUTOINDENT, 1, 0);
    SendMessage(CEM_ENABLEMARGIN, 0, 0);
    SendMessage(CEM_SETINACTIVE, 1, 0);
    CE_COLORS colors{};
    SendMessage(CEM_GETCOLORS, 0, reinterpret_cast<LPARAM>(&colors));
    colors.color[CE_COLOR_BACKGROUND] = 0xF0FFFF;
    colors.color[CE_COLOR_MARGINBACK] = 0xEBEBEB;
    SendMessage(CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(&colors));
    return 0;
}

void CDDLView::RefreshDDL()
{
    if (!m_pHost)
        return;
    CTreeCtrl* pTree = m_pHost->GetObjectTree();
    if (pTree)
        ShowNodeDDL(pTree, pTree->GetSelectedItem());
}

void CDDLView::ShowNodeDDL(CTreeCtrl* pTree, HTREEITEM hItem)
{
    CSQLDB* pDB = nullptr;
    int kind = kNone;
    CString nodeText, database;
    if (pTree && hItem) {
        kind = int(pTree->GetItemData(hItem));
        nodeText = pTree->GetItemText(hItem);
        if (HTREEITEM hDatabase = AncestorOfKind(*pTree, hItem, kDatabase))
            database = pTree->GetItemText(hDatabase);
        DBServerEntry entry;
        if (m_pHost && m_pHost->GetOwningServer(hItem, entry))
            pDB = entry.Connection;
    }
    SetScript(BuildDDLText(pDB, kind, nodeText, database, m_strTitle));
}

void CDDLView::SetScript(const CString& text)
{
    // The control keeps CR LF line ends; a driver's text may hold either.
    CString crlf = text;
    crlf.Replace("\r\n", "\n");
    crlf.Replace("\n", "\r\n");
    SetWindowText(crlf);
}

CString CDDLView::BuildDDLText(CSQLDB* pDB, int kind, const CString& nodeText, const CString& database,
                               const CString& title)
{
    if (Usable(pDB)) {
        switch (kind) {
        case kDatabase: return DatabaseDDL(pDB, kind, nodeText, title);
        case kTable: return TableDDL(pDB, kind, database, nodeText, title);
        case kView: return ViewDDL(pDB, kind, database, nodeText, title);
        case kUser: return UserDDL(pDB, kind, nodeText, title);
        case kGroup: return GroupDDL(pDB, kind, nodeText, title);
        default: break;
        }
    }
    CString text;
    text.Format("/* %s */\n\n", (LPCTSTR)title);
    return text;
}

CString CDDLView::DatabaseDDL(CSQLDB* pDB, int kind, const CString& name, const CString& title)
{
    if (kind != kDatabase || !Usable(pDB))
        return CString();
    DBDatabaseInfo info;
    info.Name = name;
    const CString script = pDB->GetDDLInfo(info);
    CString text;
    text.Format("-- %s\n\n-- Database Create \n%s;\n\n", (LPCTSTR)title, (LPCTSTR)script);
    return text;
}

CString CDDLView::TableDDL(CSQLDB* pDB, int kind, const CString& database, const CString& name, const CString& title)
{
    if (kind != kTable || !Usable(pDB) || database.IsEmpty())
        return CString();
    CDBTableDef table;
    table.m_strDatabase = database;
    if (HasSchemas(pDB)) {
        table.m_strSchema = GetQualifiedNamePart(name, 1);
        table.m_strName = GetQualifiedNamePart(name, 0);
    } else {
        table.m_strName = name;
    }
    CString describing;
    describing.Format(Text(IDS_TITLE_TABLE, "Describing Table %s"), (LPCTSTR)name);
    CString text;
    text.Format("-- %s\n\n-- %s \n\n", (LPCTSTR)title, (LPCTSTR)describing);
    if (pDB->SelectDB(database) && pDB->GetTable(table, DBTABLE_FILL_COLUMNS))
        text += pDB->GetDDLInfo(table);
    return text;
}

CString CDDLView::ViewDDL(CSQLDB* pDB, int kind, const CString& database, const CString& name, const CString& title)
{
    if (kind != kView || !Usable(pDB) || database.IsEmpty())
        return CString();
    DBViewInfo view;
    view.Database = database;
    if (HasSchemas(pDB)) {
        view.Schema = GetQualifiedNamePart(name, 1);
        view.Name = GetQualifiedNamePart(name, 0);
    } else {
        view.Name = name;
    }
    pDB->SelectDB(database);
    const CString script = pDB->GetDDLInfo(view);
    CString describing;
    describing.Format(Text(IDS_TITLE_VIEW, "Describing View %s"), (LPCTSTR)name);
    CString text;
    text.Format("-- %s\n\n-- %s\n\n%s", (LPCTSTR)title, (LPCTSTR)describing, (LPCTSTR)script);
    return text;
}

CString CDDLView::UserDDL(CSQLDB* pDB, int kind, const CString& name, const CString& title)
{
    if (kind != kUser || !Usable(pDB))
        return CString();
    DBUserInfo user;
    user.Name = name;
    const CString script = pDB->GetDDLInfo(user);
    CString text;
    text.Format("-- %s\n\n-- User Create\n%s;\n\n", (LPCTSTR)title, (LPCTSTR)script);
    return text;
}

CString CDDLView::GroupDDL(CSQLDB* pDB, int kind, const CString& name, const CString& title)
{
    if (kind != kGroup || !Usable(pDB))
        return CString();
    DBGroupInfo group;
    group.Name = name;
    pDB->ListGroupUsers(group);
    const CString script = pDB->GetDDLInfo(group);
    CString text;
    text.Format("-- %s\n\n-- Group Create\n%s;\n\n", (LPCTSTR)title, (LPCTSTR)script);
    return text;
}

void CDDLView::OnHelpContents()
{
    const CString folder = m_pHost ? m_pHost->GetInstallFolder() : CString(".");
    ::HtmlHelp(m_hWnd, folder + "\\ostrel.chm::/metadata_view.htm", HH_DISPLAY_TOPIC, 0);
}
