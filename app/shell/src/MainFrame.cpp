// The main frame: its bars in their fixed order, the commands that show
// and hide them, the status and caption texts, the active-database combo
// and the closing of the open queries before the layout is saved.
#include "shell/MainFrame.h"

#include "AppCommandRules.h"
#include "OptionalParts.h"
#include "ShellIds.h"
#include "corvale/Flags.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "kit/ToolbarComboBoxButton.h"
#include "kit/ToolbarCustomize.h"
#include "kit/ToolbarEditBoxButton.h"
#include "kit/ToolbarMenuButton.h"
#include "kit/VisualManager.h"
#include "kit/VisualManagerXP.h"
#include "kit/WinXPVisualManager.h"
#include "shell/OstrelApp.h"
#include "shell/ShellHelpers.h"
#include "shell/TabView.h"

IMPLEMENT_DYNCREATE(CMainFrame, CKitFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CKitFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_VIEW_OUTPUTBAR, OnViewOutputBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_OUTPUTBAR, OnUpdateViewOutputBar)
    ON_COMMAND(ID_VIEW_RESULTSBAR, OnViewResultsBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_RESULTSBAR, OnUpdateViewResultsBar)
    ON_COMMAND(ID_VIEW_OBJECTSBAR, OnViewObjectsBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_OBJECTSBAR, OnUpdateViewObjectsBar)
    ON_COMMAND(ID_VIEW_FONTSBAR, OnViewFontsBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FONTSBAR, OnUpdateViewFontsBar)
    ON_WM_CLOSE()
    ON_COMMAND(ID_VIEW_WORKSPACE, OnViewWorkspace)
    ON_UPDATE_COMMAND_UI(ID_VIEW_WORKSPACE, OnUpdateViewWorkspace)
    ON_COMMAND(ID_VIEW_CAPTIONBAR, OnViewCaptionBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_CAPTIONBAR, OnUpdateViewCaptionBar)
    ON_REGISTERED_MESSAGE(KITTOOLBAR_POPUPMENU, OnToolbarContextMenu)
    ON_REGISTERED_MESSAGE(KITTOOLBAR_RESETTOOLBAR, OnToolbarReset)
    ON_CBN_SELENDOK(ID_SELECT_DATABASE, OnDatabaseComboSelected)
    ON_COMMAND(ID_CUSTOMIZE, OnCustomize)
    ON_REGISTERED_MESSAGE(KITTOOLBAR_CREATE, OnToolbarCreateNew)
    ON_REGISTERED_MESSAGE(KITTOOLBAR_DELETE, OnToolbarDelete)
END_MESSAGE_MAP()

namespace {

const UINT kMenuBarId = 0xE806;

const DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS |
                            CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

struct ToolBarSpec {
    UINT controlId;
    UINT resourceId;
    UINT titleId;
};

const ToolBarSpec kToolBars[CMainFrame::kToolBarCount] = {
    {AFX_IDW_TOOLBAR, IDR_MAINFRAME, IDS_STANDARD},
    {IDR_TOOLBAR_OBJECTS, IDR_TOOLBAR_OBJECTS, IDS_OBJECTS_BAR},
    {IDR_TOOLBAR_RESULTS, IDR_TOOLBAR_RESULTS, IDS_RESULTS_BAR},
    {IDR_TOOLBAR_FONTS, IDR_TOOLBAR_FONTS, IDS_FONTS_BAR},
    {IDR_TOOLBAR_RECORD, IDR_TOOLBAR_RECORD, IDS_RECORD_BAR},
};

} // namespace

CMainFrame* GetMainFrame()
{
    CWnd* pWnd = AfxGetMainWnd();
    return pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(pWnd) : nullptr;
}

CMainFrame::CMainFrame()
{
    m_Impl.m_uiUserToolbarFirst = kFirstUserToolbar;
    m_Impl.m_uiUserToolbarLast = kLastUserToolbar;
}

CMainFrame::~CMainFrame()
{
    if (m_hStatusIcon)
        DestroyIcon(m_hStatusIcon);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // A first start has no stored placement: give the restored window a
    // size of its own rather than the "default" marker values.
    if (cs.x == int(CW_USEDEFAULT) || cs.cx == int(CW_USEDEFAULT)) {
        cs.x = cs.y = 40;
        cs.cx = 1024;
        cs.cy = 720;
    }
    if (!CKitFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
    return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    return CKitFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext) ? TRUE : FALSE;
}

CKitToolBar& CMainFrame::GetToolBar(int i)
{
    CKitToolBar* bars[kToolBarCount] = {&m_wndStandardBar, &m_wndObjectsBar, &m_wndResultsBar, &m_wndFontsBar,
                                        &m_wndRecordBar};
    return *bars[i < 0 || i >= kToolBarCount ? 0 : i];
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKitFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    switch (TheApp().Settings().WindowsMode) {
    case 1: CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerXP)); break;
    case 2: CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitWinXPVisualManager)); break;
    default: break;
    }

    // The menu bar takes the frame's menu and shows every command.
    if (!m_wndMenuBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_BORDER_BOTTOM |
                                       CBRS_HIDE_INPLACE,
                             kMenuBarId))
        return -1;
    m_wndMenuBar.SetBarStyle(m_wndMenuBar.GetBarStyle() | CBRS_SIZE_DYNAMIC);
    CKitMenuBar::SetShowAllCommands(TRUE);
    CKitMenuBar::SetRecentlyUsedMenus(FALSE);

    if (!CreateToolBars() || !CreateStatusBar())
        return -1;
    m_wndMenuBar.SetCustomizeButton(TRUE, -1, CString());

    m_wndMenuBar.EnableDocking(CBRS_ALIGN_ANY);
    for (int i = 0; i < kToolBarCount; ++i)
        GetToolBar(i).EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM);

    if (!m_wndWorkspace.Create(LoadResString(IDS_WORKSPACE), this, 250, 200, TRUE, ID_VIEW_WORKSPACE,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_BORDER_RIGHT))
        return -1;
    m_wndWorkspace.EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndOutput.Create(LoadResString(IDS_OUTPUT), this, 100, 100, TRUE, ID_VIEW_OUTPUTBAR,
                            WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP))
        return -1;
    m_wndOutput.EnableDocking(CBRS_ALIGN_ANY);

    if (!m_wndCaptionBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, this, ID_VIEW_CAPTIONBAR, -1))
        return -1;
    if (m_bmpCaption.LoadBitmap(IDB_CAPTION))
        m_wndCaptionBar.SetBitmap(HBITMAP(m_bmpCaption.GetSafeHandle()), RGB(255, 0, 255), FALSE,
                                  CKitCaptionBar::ALIGN_LEFT);
    m_strCaption = LoadResString(IDS_SERVERS);
    m_wndCaptionBar.SetText(m_strCaption, CKitCaptionBar::ALIGN_RIGHT);

    EnableDocking(CBRS_ALIGN_LEFT);

    DockControlBar(&m_wndMenuBar);
    DockControlBar(&m_wndStandardBar);
    DockControlBarLeftOf(&m_wndFontsBar, &m_wndStandardBar);
    DockControlBarLeftOf(&m_wndResultsBar, &m_wndFontsBar);
    DockControlBar(&m_wndObjectsBar);
    DockControlBarLeftOf(&m_wndRecordBar, &m_wndObjectsBar);
    DockControlBar(&m_wndWorkspace, AFX_IDW_DOCKBAR_LEFT);
    DockControlBar(&m_wndOutput, AFX_IDW_DOCKBAR_BOTTOM);

    OptionalParts::ShowSplash(this);
    return 0;
}

BOOL CMainFrame::CreateToolBars()
{
    for (int i = 0; i < kToolBarCount; ++i) {
        CKitToolBar& bar = GetToolBar(i);
        const ToolBarSpec& spec = kToolBars[i];
        if (!bar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(1, 1, 1, 1), spec.controlId) ||
            !bar.LoadToolBar(spec.resourceId))
            return FALSE;
        bar.SetWindowText(LoadResString(spec.titleId));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        if (spec.resourceId != IDR_TOOLBAR_FONTS)
            bar.SetCustomizeButton(TRUE, -1, CString());
    }
    PlaceDatabaseCombo();
    PlaceRecordBoxes();
    return TRUE;
}

namespace {

// The button of a command on a bar replaced by another (the new one keeps
// the old one's image); FALSE when the bar has no such command.
BOOL ReplaceButton(CKitToolBar& bar, UINT nID, CKitToolbarButton* pNew)
{
    const int index = bar.CommandToIndex(nID);
    if (index < 0) {
        delete pNew;
        return FALSE;
    }
    bar.RemoveButtonAt(index);
    if (bar.InsertButton(pNew, index) < 0) {
        delete pNew;
        return FALSE;
    }
    return TRUE;
}

} // namespace

void CMainFrame::PlaceDatabaseCombo()
{
    // The combo shows its own window (its list drops from it directly).
    CKitToolbarComboBoxButton::SetFlatMode(FALSE);
    auto* pCombo = new CKitToolbarComboBoxButton(ID_SELECT_DATABASE, CKitToolBar::GetDefaultImage(ID_SELECT_DATABASE),
                                                 CBS_DROPDOWNLIST);
    pCombo->AddItem(" ");
    pCombo->SelectItem(0, TRUE);
    ReplaceButton(m_wndObjectsBar, ID_SELECT_DATABASE, pCombo);
    if (CCustomizeButton* pChevron = m_wndObjectsBar.GetCustomizeButton())
        pChevron->GetInvisibleButtons().RemoveAll();
    m_wndObjectsBar.AdjustLayout();
}

void CMainFrame::PlaceRecordBoxes()
{
    CKitToolbarEditBoxButton::EnableHotTracking(TRUE);
    const DWORD dwStyle = ES_NUMBER | ES_AUTOHSCROLL | WS_CHILD | WS_VISIBLE;
    const struct {
        UINT nID;
        int value;
    } boxes[] = {{ID_ROW_LIMIT, TheApp().GetRowLimit()}, {ID_ROW_OFFSET, TheApp().Settings().BlockSize}};
    for (const auto& box : boxes) {
        auto* pEdit = new CKitToolbarEditBoxButton(box.nID, CKitToolBar::GetDefaultImage(box.nID), dwStyle, 50);
        CString text;
        text.Format("%d", box.value);
        pEdit->SetContents(text);
        ReplaceButton(m_wndRecordBar, box.nID, pEdit);
    }
    m_wndRecordBar.AdjustLayout();
}

LRESULT CMainFrame::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    const auto lpszName = reinterpret_cast<LPCTSTR>(lParam);
    return reinterpret_cast<LRESULT>(m_Impl.CreateNewToolbar(lpszName ? lpszName : ""));
}

LRESULT CMainFrame::OnToolbarDelete(WPARAM, LPARAM lParam)
{
    return m_Impl.DeleteToolbar(reinterpret_cast<CKitToolBar*>(lParam));
}

void CMainFrame::OnCustomize()
{
    OpenCustomizeSheet();
}

CKitToolbarCustomize* CMainFrame::OpenCustomizeSheet()
{
    if (CKitToolbarCustomize* pOpen = KitGetToolbarCustomize()) {
        pOpen->SetActiveWindow();
        return pOpen;
    }
    auto* pSheet = new CKitToolbarCustomize(this, TRUE, KIT_CUSTOMIZE_DEFAULT);
    pSheet->EnableUserDefinedToolbars(TRUE);

    // The lists offer the same kinds of buttons the bars carry.
    CKitToolbarComboBoxButton combo(ID_SELECT_DATABASE, CKitToolBar::GetDefaultImage(ID_SELECT_DATABASE),
                                    CBS_DROPDOWNLIST);
    combo.AddItem(" ");
    combo.SelectItem(0, TRUE);
    pSheet->ReplaceButton(ID_SELECT_DATABASE, combo);
    const DWORD dwEditStyle = ES_NUMBER | ES_AUTOHSCROLL | WS_CHILD | WS_VISIBLE;
    const struct {
        UINT nID;
        int value;
    } boxes[] = {{ID_ROW_LIMIT, TheApp().GetRowLimit()}, {ID_ROW_OFFSET, TheApp().Settings().BlockSize}};
    for (const auto& box : boxes) {
        CKitToolbarEditBoxButton edit(box.nID, CKitToolBar::GetDefaultImage(box.nID), dwEditStyle, 50);
        CString text;
        text.Format("%d", box.value);
        edit.SetContents(text);
        pSheet->ReplaceButton(box.nID, edit);
    }
    // Import drops the Tools menu's "Data Management" submenu.
    CMenu menu;
    if (menu.LoadMenu(IDR_MAINFRAME)) {
        CMenu* pTools = menu.GetSubMenu(4);
        CMenu* pData = pTools ? pTools->GetSubMenu(13) : nullptr;
        if (pData) {
            CKitToolbarMenuButton import(ID_IMPORT_WIZARD, pData->GetSafeHmenu(),
                                         CKitToolBar::GetDefaultImage(ID_IMPORT_WIZARD));
            pSheet->ReplaceButton(ID_IMPORT_WIZARD, import);
        }
        menu.DestroyMenu();
    }
    if (!pSheet->Create()) {
        delete pSheet;
        return nullptr;
    }
    return pSheet;
}

CKitToolbarComboBoxButton* CMainFrame::GetDatabaseCombo() const
{
    CObList buttons;
    CKitToolBar::GetCommandButtons(ID_SELECT_DATABASE, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos;) {
        auto* pCombo = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, buttons.GetNext(pos));
        if (pCombo && pCombo->m_pParentBar == &m_wndObjectsBar)
            return pCombo;
    }
    return nullptr;
}

BOOL CMainFrame::CreateStatusBar()
{
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR))
        return FALSE;
    const UINT indicators[] = {0, ID_INDICATOR_SPACE, ID_INDICATOR_PROGRAM};
    if (!m_wndStatusBar.SetIndicators(indicators, 3))
        return FALSE;
    m_wndStatusBar.SetPaneWidth(1, 100);
    CImageList images;
    if (images.Create(IDB_CAPTION, 16, 1, RGB(255, 0, 255))) {
        m_hStatusIcon = images.ExtractIcon(0);
        m_wndStatusBar.SetPaneIcon(2, m_hStatusIcon, TRUE);
    }
    return TRUE;
}

// -- texts and questions ------------------------------------------------------------

void CMainFrame::SetStatusText(const CString& text)
{
    if (m_wndStatusBar.GetSafeHwnd()) {
        m_wndStatusBar.SetPaneText(1, text, TRUE);
        m_wndStatusBar.UpdateWindow();
    }
}

void CMainFrame::ShowOutputTab(int tab)
{
    if (!m_wndOutput.GetSafeHwnd())
        return;
    if (!m_wndOutput.IsWindowVisible()) {
        ShowControlBar(&m_wndOutput, TRUE, FALSE);
        RecalcLayout();
    }
    m_wndOutput.ShowTab(tab);
}

int CMainFrame::GetWorkspaceActiveTab() const
{
    return m_wndWorkspace.GetActiveTab();
}

void CMainFrame::SetCaptionText(const CString& text)
{
    if (!m_wndCaptionBar.GetSafeHwnd())
        return;
    m_strCaption = text;
    m_wndCaptionBar.SetText(text, CKitCaptionBar::ALIGN_RIGHT);
    m_wndCaptionBar.RedrawWindow();
}

CString CMainFrame::GetCaptionText() const
{
    return m_strCaption;
}

void CMainFrame::RefreshDatabaseList()
{
    CKitToolbarComboBoxButton* pCombo = GetDatabaseCombo();
    if (!pCombo)
        return;
    pCombo->RemoveAllItems();
    CSQLDB* pConnection = TheApp().GetSelectedConnection();
    if (!pConnection || !pConnection->IsConnected()) {
        RedrawDatabaseCombo(*pCombo);
        return;
    }
    CDBServer server;
    pConnection->GetServerInfo(server, DBSERVER_FILL_DATABASES);
    const BOOL bHideSystem = TheApp().Settings().HideSystemObjects != 0;
    for (UINT i = 0; i < server.GetDatabaseCount(); ++i) {
        const DBDatabaseInfo& database = server.m_pDatabases[i];
        if (bHideSystem && (database.Flags & DBDATABASE_TEMPLATE))
            continue;
        pCombo->AddItem(database.Name);
    }
    const CString active = pConnection->GetActiveDatabase();
    int index = 0;
    for (; index < pCombo->GetCount(); ++index)
        if (active == pCombo->GetItem(index))
            break;
    if (index < pCombo->GetCount())
        pCombo->SelectItem(index, FALSE);
    RedrawDatabaseCombo(*pCombo);
}

void CMainFrame::RedrawDatabaseCombo(CKitToolbarComboBoxButton& combo)
{
    if (m_wndObjectsBar.GetSafeHwnd())
        m_wndObjectsBar.InvalidateRect(combo.Rect());
}

CString CMainFrame::GetToolbarDatabase() const
{
    CKitToolbarComboBoxButton* pCombo = GetDatabaseCombo();
    if (!pCombo)
        return CString();
    LPCTSTR text = pCombo->GetItem(-1);
    return text ? CString(text) : CString();
}

void CMainFrame::OnDatabaseComboSelected()
{
    // The database picked in the toolbar's list becomes the selected
    // server connection's active one.
    CSQLDB* pConnection = TheApp().GetSelectedConnection();
    if (!pConnection || !pConnection->IsConnected())
        return;
    const CString database = GetToolbarDatabase();
    if (database.IsEmpty() || database == " ")
        return;
    if (!pConnection->SelectDB(database))
        AfxMessageBox(pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
}

BOOL CMainFrame::ReadToolbarNumber(UINT nID, int& nValue) const
{
    CKitToolbarEditBoxButton* pEdit = CKitToolbarEditBoxButton::GetByCmd(nID);
    if (!pEdit)
        return FALSE;
    CString text = pEdit->GetContents();
    if (CEdit* pWnd = pEdit->GetEditBox(); pWnd && pWnd->GetSafeHwnd())
        pWnd->GetWindowText(text);
    nValue = atoi(text);
    return TRUE;
}

void CMainFrame::WriteToolbarNumber(UINT nID, int nValue)
{
    CString text;
    text.Format("%d", nValue);
    CObList buttons;
    CKitToolBar::GetCommandButtons(nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos;)
        if (auto* pEdit = DYNAMIC_DOWNCAST(CKitToolbarEditBoxButton, buttons.GetNext(pos)))
            pEdit->SetContents(text);
}

// -- bar toggles -------------------------------------------------------------------------

void CMainFrame::ToggleBar(CControlBar& bar)
{
    if (!bar.GetSafeHwnd())
        return;
    ShowControlBar(&bar, (bar.GetStyle() & WS_VISIBLE) == 0, FALSE);
    RecalcLayout();
}

void CMainFrame::CheckBar(CCmdUI* pCmdUI, CControlBar& bar)
{
    pCmdUI->SetCheck(bar.GetSafeHwnd() && (bar.GetStyle() & WS_VISIBLE) ? 1 : 0);
}

void CMainFrame::OnViewOutputBar() { ToggleBar(m_wndOutput); }
void CMainFrame::OnUpdateViewOutputBar(CCmdUI* pCmdUI) { CheckBar(pCmdUI, m_wndOutput); }
void CMainFrame::OnViewResultsBar() { ToggleBar(m_wndResultsBar); }
void CMainFrame::OnUpdateViewResultsBar(CCmdUI* pCmdUI) { CheckBar(pCmdUI, m_wndResultsBar); }
void CMainFrame::OnViewObjectsBar() { ToggleBar(m_wndObjectsBar); }
void CMainFrame::OnUpdateViewObjectsBar(CCmdUI* pCmdUI) { CheckBar(pCmdUI, m_wndObjectsBar); }
void CMainFrame::OnViewFontsBar() { ToggleBar(m_wndFontsBar); }
void CMainFrame::OnUpdateViewFontsBar(CCmdUI* pCmdUI) { CheckBar(pCmdUI, m_wndFontsBar); }
void CMainFrame::OnViewWorkspace() { ToggleBar(m_wndWorkspace); }
void CMainFrame::OnUpdateViewWorkspace(CCmdUI* pCmdUI) { CheckBar(pCmdUI, m_wndWorkspace); }
void CMainFrame::OnViewCaptionBar() { ToggleBar(m_wndCaptionBar); }
void CMainFrame::OnUpdateViewCaptionBar(CCmdUI* pCmdUI) { CheckBar(pCmdUI, m_wndCaptionBar); }

// -- the bars' own messages -----------------------------------------------------------------

LRESULT CMainFrame::OnToolbarContextMenu(WPARAM, LPARAM lParam)
{
    CPoint pt(short(LOWORD(lParam)), short(HIWORD(lParam)));
    OptionalParts::ShowContextMenu(this, IDR_POPUP_TOOLBARS, pt, TRUE);
    return 0;
}

LRESULT CMainFrame::OnToolbarReset(WPARAM wParam, LPARAM)
{
    // The Objects bar offers the database tools from the menu only.
    if (UINT(wParam) == IDR_TOOLBAR_OBJECTS) {
        int index = m_wndObjectsBar.CommandToIndex(ID_DATABASE_TOOLS);
        if (index >= 0)
            m_wndObjectsBar.RemoveButtonAt(index);
        PlaceDatabaseCombo();
        RefreshDatabaseList();
    } else if (UINT(wParam) == IDR_TOOLBAR_RECORD) {
        PlaceRecordBoxes();
    }
    return 0;
}

// -- closing ----------------------------------------------------------------------------------

void CMainFrame::OnClose()
{
    if (CTabView* pTabs = TheApp().GetTabView(); pTabs && pTabs->GetSafeHwnd())
        pTabs->CloseAllQueries();
    CKitFrameWnd::OnClose();
}
