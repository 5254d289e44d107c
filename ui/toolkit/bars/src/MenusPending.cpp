// Interim definitions while the menus are brought in piece by piece.
#include "kit/ContextMenuManager.h"
#include "kit/MenuBar.h"
#include "kit/PopupMenu.h"
#include "kit/PopupMenuBar.h"
#include "kit/SystemMenuButton.h"

IMPLEMENT_DYNCREATE(CKitPopupMenuBar, CKitToolBar)
IMPLEMENT_DYNAMIC(CKitColorBar, CKitPopupMenuBar)
IMPLEMENT_DYNCREATE(CKitPopupMenu, CMiniFrameWnd)
IMPLEMENT_SERIAL(CKitMenuBar, CKitToolBar, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKitToolbarSystemMenuButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKitToolbarMenuButtonsButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)

int CKitPopupMenuBar::s_nMenuDelay = -1;
BEGIN_MESSAGE_MAP(CKitPopupMenuBar, CKitToolBar)
END_MESSAGE_MAP()
CKitPopupMenuBar::CKitPopupMenuBar() { m_bMenuMode = TRUE; }
CKitPopupMenuBar::~CKitPopupMenuBar() = default;
BOOL CKitPopupMenuBar::BuildFromMenu(HMENU, BOOL) { return FALSE; }
HMENU CKitPopupMenuBar::ExportToMenu() const { return nullptr; }
void CKitPopupMenuBar::InvokeMenuCommand(UINT) {}
BOOL CKitPopupMenuBar::OnKey(UINT) { return FALSE; }
BOOL CKitPopupMenuBar::OnSendCommand(const CKitToolbarButton*) { return FALSE; }
void CKitPopupMenuBar::StartPopupTimer(CKitToolbarMenuButton*, int) {}
CKitPopupMenu* CKitPopupMenuBar::GetPopupMenu() const { return DYNAMIC_DOWNCAST(CKitPopupMenu, GetParent()); }
BOOL CKitPopupMenuBar::IsRarelyUsed(const CKitToolbarButton*) const { return FALSE; }
CSize CKitPopupMenuBar::CalcSize(BOOL b) { return CKitToolBar::CalcSize(b); }
void CKitPopupMenuBar::AdjustLocations() { CKitToolBar::AdjustLocations(); }
int CKitPopupMenuBar::SetHot(int i) { return CKitToolBar::SetHot(i); }
int CKitPopupMenuBar::GetRowHeight() const { return CKitToolBar::GetRowHeight(); }
CWnd* CKitPopupMenuBar::GetCommandTarget() const { return CKitToolBar::GetCommandTarget(); }
void CKitPopupMenuBar::OnUpdateCmdUI(CFrameWnd* p, BOOL b) { CKitToolBar::OnUpdateCmdUI(p, b); }
void CKitPopupMenuBar::DoPaint(CDC* p) { CKitToolBar::DoPaint(p); }
BOOL CKitPopupMenuBar::PreTranslateMessage(MSG* p) { return CKitToolBar::PreTranslateMessage(p); }
INT_PTR CKitPopupMenuBar::OnToolHitTest(CPoint pt, TOOLINFO* p) const { return CKitToolBar::OnToolHitTest(pt, p); }

CKitPopupMenu* CKitPopupMenu::s_pActivePopupMenu = nullptr;
CFrameWnd* CKitPopupMenu::s_pTopFrame = nullptr;
BOOL CKitPopupMenu::s_bAllowShadowsOutside = FALSE;
BEGIN_MESSAGE_MAP(CKitPopupMenu, CMiniFrameWnd)
END_MESSAGE_MAP()
CKitPopupMenu::CKitPopupMenu() = default;
CKitPopupMenu::CKitPopupMenu(CKitMenuPage* p, LPCTSTR t) : m_pMenuPage(p), m_strCaption(t) {}
CKitPopupMenu::~CKitPopupMenu()
{
    if (s_pActivePopupMenu == this)
        s_pActivePopupMenu = nullptr;
    if (m_pParentBtn && m_pParentBtn->m_pPopupMenu == this)
        m_pParentBtn->m_pPopupMenu = nullptr;
}
BOOL CKitPopupMenu::Create(CWnd*, int, int, HMENU, BOOL, BOOL) { return FALSE; }
BOOL CKitPopupMenu::TearOff(CPoint) { return FALSE; }
CKitToolBar* CKitPopupMenu::CreateTearOffBar(CFrameWnd*, UINT, LPCTSTR) { return nullptr; }
void CKitPopupMenu::RecalcLayout(BOOL) {}
BOOL CKitPopupMenu::OnCmdMsg(UINT a, int b, void* c, AFX_CMDHANDLERINFO* d) { return CMiniFrameWnd::OnCmdMsg(a, b, c, d); }
BOOL CKitPopupMenu::PreTranslateMessage(MSG* p) { return CMiniFrameWnd::PreTranslateMessage(p); }
void CKitPopupMenu::PostNcDestroy() { CMiniFrameWnd::PostNcDestroy(); }
int CKitPopupMenu::GetMenuItemCount() const { return m_wndMenuBar.GetButtonCount(); }

BEGIN_MESSAGE_MAP(CKitMenuBar, CKitToolBar)
END_MESSAGE_MAP()
BOOL CKitMenuBar::s_bShowAllCommands = FALSE;
CKitMenuBar::CKitMenuBar() = default;
CKitMenuBar::~CKitMenuBar() = default;
BOOL CKitMenuBar::Create(CWnd* p, DWORD s, UINT n) { m_pParentWnd = p; return CKitToolBar::Create(p, s, n); }
BOOL CKitMenuBar::CreateEx(CWnd* p, DWORD c, DWORD s, CRect r, UINT n) { m_pParentWnd = p; return CKitToolBar::CreateEx(p, c, s, r, n); }
void CKitMenuBar::CreateFromMenu(HMENU, BOOL, BOOL) {}
void CKitMenuBar::SetMaximizeMode(BOOL, CWnd*, BOOL) {}
void CKitMenuBar::RestoreMaximizeMode() {}
BOOL CKitMenuBar::LoadState(LPCTSTR, int, UINT) { return TRUE; }
BOOL CKitMenuBar::SaveState(LPCTSTR, int, UINT) { return TRUE; }
BOOL CKitMenuBar::RestoreOriginalState() { return TRUE; }
INT_PTR CKitMenuBar::OnToolHitTest(CPoint pt, TOOLINFO* p) const { return CKitToolBar::OnToolHitTest(pt, p); }
BOOL CKitMenuBar::PreTranslateMessage(MSG* p) { return CKitToolBar::PreTranslateMessage(p); }
CSize CKitMenuBar::CalcFixedLayout(BOOL a, BOOL b) { return CKitToolBar::CalcFixedLayout(a, b); }
CSize CKitMenuBar::CalcDynamicLayout(int a, DWORD b) { return CKitToolBar::CalcDynamicLayout(a, b); }
CSize CKitMenuBar::CalcLayout(DWORD a, int b) { return CKitToolBar::CalcLayout(a, b); }
int CKitMenuBar::GetRowHeight() const { return CKitToolBar::GetRowHeight(); }
int CKitMenuBar::GetColumnWidth() const { return CKitToolBar::GetColumnWidth(); }
BOOL CKitMenuBar::LoadButtonText(CKitToolbarButton* p) { return CKitToolBar::LoadButtonText(p); }
int CKitMenuBar::SetHot(int i) { return CKitToolBar::SetHot(i); }
void CKitMenuBar::AdjustLocations() { CKitToolBar::AdjustLocations(); }
BOOL CKitMenuBar::ProcessCommand(CKitToolbarButton* p) { return CKitToolBar::ProcessCommand(p); }
int CKitMenuBar::CalcMaxButtonHeight() { return CKitToolBar::CalcMaxButtonHeight(); }

CKitContextMenuManager* CKitContextMenuManager::s_pInstance = nullptr;
CKitContextMenuManager::CKitContextMenuManager() { s_pInstance = this; }
CKitContextMenuManager::~CKitContextMenuManager()
{
    for (auto& [id, h] : m_Menus)
        ::DestroyMenu(h);
    if (s_pInstance == this)
        s_pInstance = nullptr;
}
BOOL CKitContextMenuManager::ShowMenuById(UINT, int, int, CWnd*, BOOL, BOOL) { return FALSE; }
CKitPopupMenu* CKitContextMenuManager::ShowPopupMenu(HMENU, int, int, CWnd*, BOOL, BOOL, BOOL) { return nullptr; }
UINT CKitContextMenuManager::TrackPopupMenu(HMENU, int, int, CWnd*, BOOL) { return 0; }
BOOL CKitContextMenuManager::LoadState(LPCTSTR) { return TRUE; }
BOOL CKitContextMenuManager::SaveState(LPCTSTR) { return TRUE; }

void CKitToolbarSystemMenuButton::CopyFrom(const CKitToolbarButton& s) { CKitToolbarMenuButton::CopyFrom(s); }
void CKitToolbarSystemMenuButton::OnDraw(CDC*, const CRect&, CKitImageStrip*, BOOL, BOOL, BOOL, BOOL, BOOL) {}
SIZE CKitToolbarSystemMenuButton::OnCalculateSize(CDC*, const CSize& s, BOOL) { return s; }
BOOL CKitToolbarSystemMenuButton::OnDblClk(CWnd*) { return FALSE; }
void CKitToolbarSystemMenuButton::OnCancelMode() { CKitToolbarMenuButton::OnCancelMode(); }
HMENU CKitToolbarSystemMenuButton::CreateMenu() const { return CKitToolbarMenuButton::CreateMenu(); }
void CKitToolbarMenuButtonsButton::CopyFrom(const CKitToolbarButton& s) { CKitToolbarButton::CopyFrom(s); }
void CKitToolbarMenuButtonsButton::OnDraw(CDC*, const CRect&, CKitImageStrip*, BOOL, BOOL, BOOL, BOOL, BOOL) {}
SIZE CKitToolbarMenuButtonsButton::OnCalculateSize(CDC*, const CSize& s, BOOL) { return s; }
void CKitPopupMenu::ShowAllCommands() {}
