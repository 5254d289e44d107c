#include "kit/CustomizePages.h"

#include "PageSupport.h"

#include "kit/CommandManager.h"
#include "kit/DropDownFrame.h"
#include "kit/FrameWnd.h"
#include "kit/MenuBar.h"
#include "kit/MiniDockFrameWnd.h"
#include "kit/PopupMenuBar.h"
#include "kit/ToolBar.h"
#include "kit/ToolbarCustomize.h"
#include "kit/ToolbarDragDrop.h"
#include "kit/ToolkitResources.h"
#include "kit/VisualManager.h"

IMPLEMENT_DYNAMIC(CKitCustomizePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CKitToolbarsPage, CPropertyPage)

namespace {

// A page's template from the toolkit's resources.
void UseKitTemplate(PROPSHEETPAGE& psp, UINT nID)
{
    if (LPCDLGTEMPLATE t = KitLoadTemplate(nID)) {
        psp.dwFlags |= PSP_DLGINDIRECT;
        psp.pResource = t;
        psp.hInstance = KitGetResourceHandle();
    }
}

// The menu bar stays; every other bar may be hidden.
BOOL MayBeHidden(CKitToolBar* pBar)
{
    return pBar->CanBeClosed() && !pBar->IsKindOf(RUNTIME_CLASS(CKitMenuBar));
}

BOOL AllowsTextLabels(CKitToolBar* pBar)
{
    return !pBar->IsKindOf(RUNTIME_CLASS(CKitMenuBar)) && !pBar->IsLocked();
}

// The bars a user would call toolbars: not the popup menus' bars, not the
// small bars that drop from a button.
BOOL IsListedBar(CKitToolBar* pBar)
{
    return !pBar->IsKindOf(RUNTIME_CLASS(CKitPopupMenuBar)) && !pBar->IsKindOf(RUNTIME_CLASS(CKitDropDownToolBar));
}

BOOL IsUserCreated(CKitToolBar* pBar)
{
    CKitFrameHelper* pHelper = KitGetFrameHelper(pBar->GetTopLevelFrame());
    return pHelper && pHelper->IsUserDefinedToolbar(pBar);
}

CString ToolbarTitle(CKitToolBar* pBar)
{
    CString strName;
    pBar->GetWindowText(strName);
    return strName.IsEmpty() ? KitLoadText(IDS_KIT_UNTITLED, "<Untitled>") : strName;
}

} // namespace

// -- the commands list -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCustomizeCommandList, CListBox)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CCustomizeCommandList::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    const CSize sizeButton = CKitToolBar::GetButtonSize();
    m_sizeItem = CSize(sizeButton.cx + 6, sizeButton.cy + 6);
    SetItemHeight(0, m_sizeItem.cy);
}

CKitToolbarButton* CCustomizeCommandList::GetButton(int iItem) const
{
    if (iItem < 0 || iItem >= GetCount())
        return nullptr;
    return reinterpret_cast<CKitToolbarButton*>(GetItemData(iItem));
}

void CCustomizeCommandList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemHeight = std::max<UINT>(lpMIS->itemHeight, UINT(m_sizeItem.cy));
}

void CCustomizeCommandList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rect = lpDIS->rcItem;
    CKitToolbarButton* pButton = int(lpDIS->itemID) >= 0 ? GetButton(int(lpDIS->itemID)) : nullptr;
    if (!pButton) {
        CKitVisualManager::GetActiveManager()->OnFillCommandsListBackground(pDC, rect, FALSE);
        return;
    }
    // The entry shows the list's text (a menu path where two share a name).
    CString strItem;
    GetText(int(lpDIS->itemID), strItem);
    const CString strSaved = pButton->m_strText;
    pButton->m_strText = strItem;
    // Drawn in a memory bitmap of the item's size, then copied.
    CDC dcMem;
    CBitmap bmp;
    if (!dcMem.CreateCompatibleDC(pDC) || !bmp.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height())) {
        pButton->m_strText = strSaved;
        return;
    }
    CBitmap* pOldBmp = dcMem.SelectObject(&bmp);
    CFont* pOldFont = dcMem.SelectObject(GetFont());
    const CRect rectMem(0, 0, rect.Width(), rect.Height());
    pButton->DrawListItem(&dcMem, rectMem, (lpDIS->itemState & ODS_SELECTED) != 0);
    pButton->m_strText = strSaved;
    if (lpDIS->itemState & ODS_FOCUS) {
        CRect rectFocus = rectMem;
        rectFocus.DeflateRect(1, 1);
        dcMem.DrawFocusRect(rectFocus);
    }
    pDC->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &dcMem, 0, 0, SRCCOPY);
    dcMem.SelectObject(pOldFont);
    dcMem.SelectObject(pOldBmp);
}

BOOL CCustomizeCommandList::OnEraseBkgnd(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CKitVisualManager::GetActiveManager()->OnFillCommandsListBackground(pDC, rectClient, FALSE);
    return TRUE;
}

void CCustomizeCommandList::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int iSelBefore = GetCurSel();
    CListBox::OnLButtonDown(nFlags, point);
    const int iSel = GetCurSel();
    // The page learns of the new selection before the drag's loop takes
    // the release.
    if (iSel != iSelBefore && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), LPARAM(m_hWnd));
    CRect rectItem;
    if (iSel < 0 || GetItemRect(iSel, rectItem) == LB_ERR || !rectItem.PtInRect(point))
        return;
    CKitToolbarButton* pButton = GetButton(iSel);
    if (!pButton)
        return;
    ReleaseCapture();

    COleDataSource source;
    pButton->m_bDragFromCollection = TRUE;
    const BOOL bStored = pButton->PutIntoDataSource(&source);
    pButton->m_bDragFromCollection = FALSE;
    if (!bStored)
        return;
    CToolbarButtonDropSource& dropSource = CToolbarButtonDropSource::Get();
    if (HCURSOR hDelete = ::LoadCursor(KitGetResourceHandle(), MAKEINTRESOURCE(IDC_KIT_DELETE)))
        ::SetCursor(hDelete);
    ClientToScreen(rectItem);
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, rectItem, &dropSource);
}

// -- the toolbars list -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CToolbarVisibilityList, CCheckListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CToolbarVisibilityList::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    BOOL bInCheck = FALSE;
    const int iItem = CheckFromPoint(point, bInCheck);
    if (iItem >= 0 && bInCheck && !IsEnabled(iItem)) {
        ::MessageBeep(UINT(-1));
        SetCurSel(iItem);
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), LPARAM(m_hWnd));
        return;
    }
    CCheckListBox::OnLButtonDown(nFlags, point);
}

void CToolbarVisibilityList::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    BOOL bInCheck = FALSE;
    const int iItem = CheckFromPoint(point, bInCheck);
    if (iItem >= 0 && bInCheck && !IsEnabled(iItem)) {
        ::MessageBeep(UINT(-1));
        return;
    }
    CCheckListBox::OnLButtonDblClk(nFlags, point);
    if (iItem >= 0 && IsEnabled(iItem) && bInCheck)
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), LPARAM(m_hWnd));
}

void CToolbarVisibilityList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int iSel = GetCurSel();
    if (nChar == VK_SPACE && iSel >= 0 && !IsEnabled(iSel)) {
        ::MessageBeep(UINT(-1));
        return;
    }
    CCheckListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

// -- the toolbar name dialog -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CToolbarTitleDlg, CDialog)
    ON_EN_CHANGE(IDC_KIT_TOOLBAR_NAME, OnNameChanged)
END_MESSAGE_MAP()

CToolbarTitleDlg::CToolbarTitleDlg(CWnd* pParent, LPCTSTR lpszName) : m_strToolbarName(lpszName ? lpszName : "")
{
    InitModalIndirect(KitLoadTemplate(IDD_KIT_TOOLBAR_NAME), pParent);
}

void CToolbarTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KIT_TOOLBAR_NAME, m_strToolbarName);
}

BOOL CToolbarTitleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateOK();
    return TRUE;
}

void CToolbarTitleDlg::OnNameChanged()
{
    UpdateOK();
}

void CToolbarTitleDlg::UpdateOK()
{
    CString strName;
    if (CWnd* pEdit = GetDlgItem(IDC_KIT_TOOLBAR_NAME))
        pEdit->GetWindowText(strName);
    if (CWnd* pOK = GetDlgItem(IDOK))
        pOK->EnableWindow(!strName.IsEmpty());
}

// -- the Commands page -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitCustomizePage, CPropertyPage)
    ON_LBN_SELCHANGE(IDC_KIT_CATEGORIES, OnSelchangeCategory)
    ON_LBN_SELCHANGE(IDC_KIT_COMMANDS, OnSelchangeCommands)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CKitCustomizePage::CKitCustomizePage() : CPropertyPage(IDD_KIT_COMMANDS_PAGE)
{
    UseKitTemplate(m_psp, IDD_KIT_COMMANDS_PAGE);
}

CKitCustomizePage::~CKitCustomizePage() = default;

void CKitCustomizePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KIT_CATEGORIES, m_wndCategories);
    DDX_Control(pDX, IDC_KIT_COMMANDS, m_wndCommands);
    DDX_Text(pDX, IDC_KIT_DESCRIPTION, m_strDescription);
}

BOOL CKitCustomizePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (auto* pSheet = DYNAMIC_DOWNCAST(CKitToolbarCustomize, GetParent()))
        pSheet->FillCategoryList(m_wndCategories, TRUE);
    if (m_wndCategories.GetCount() > 0) {
        m_wndCategories.SetCurSel(0);
        OnSelchangeCategory();
    }
    return TRUE;
}

void CKitCustomizePage::OnSelchangeCategory()
{
    UpdateData();
    const int iCategory = m_wndCategories.GetCurSel();
    if (iCategory < 0)
        return;
    CWaitCursor wait;
    m_wndCommands.SetRedraw(FALSE);
    m_wndCommands.ResetContent();
    m_strDescription.Empty();
    m_pSelButton = nullptr;

    CString strCategory;
    m_wndCategories.GetText(iCategory, strCategory);
    const BOOL bAllCommands = strCategory == m_strAllCommands;
    const auto* pList = reinterpret_cast<const CObList*>(m_wndCategories.GetItemDataPtr(iCategory));
    for (POSITION pos = pList ? pList->GetHeadPosition() : nullptr; pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(pList->GetNext(pos));
        // A command whose standard image is gone shows its user image.
        if (pButton->m_nID != UINT(-1) && pButton->m_nID != 0)
            pButton->m_bUserButton =
                KitGetCmdImage(pButton->m_nID, FALSE) < 0 && CKitToolBar::GetDefaultImage(pButton->m_nID) < 0;

        CString strText = pButton->m_strText;
        if (!pButton->m_strTextCustom.IsEmpty()) {
            int nSameText = 0;
            for (POSITION posOther = pList->GetHeadPosition(); posOther;)
                if (static_cast<CKitToolbarButton*>(pList->GetNext(posOther))->m_strText == pButton->m_strText)
                    ++nSameText;
            if (bAllCommands || nSameText > 1)
                strText = pButton->m_strTextCustom;
        }

        int iItem = -1;
        if (bAllCommands) {
            int iBefore = 0;
            for (; iBefore < m_wndCommands.GetCount(); ++iBefore) {
                CString strOther;
                m_wndCommands.GetText(iBefore, strOther);
                if (strOther.Compare(strText) > 0)
                    break;
            }
            iItem = m_wndCommands.InsertString(iBefore, strText);
        } else {
            iItem = m_wndCommands.AddString(strText);
        }
        if (iItem >= 0)
            m_wndCommands.SetItemDataPtr(iItem, pButton);
    }
    m_wndCommands.SetRedraw(TRUE);
    m_wndCommands.Invalidate();
    UpdateData(FALSE);
}

HBRUSH CKitCustomizePage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The commands list is one surface with its entries (the look fills
    // them with the button face).
    if (pWnd && pWnd->GetSafeHwnd() == m_wndCommands.GetSafeHwnd())
        return ::GetSysColorBrush(COLOR_BTNFACE);
    return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CKitCustomizePage::OnSelchangeCommands()
{
    m_strDescription.Empty();
    m_pSelButton = m_wndCommands.GetButton(m_wndCommands.GetCurSel());
    if (m_pSelButton) {
        if (m_pSelButton->m_nID == 0) {
            m_strDescription = m_pSelButton->m_strText;
        } else if (auto* pSheet = DYNAMIC_DOWNCAST(CKitToolbarCustomize, GetParent());
                   pSheet && pSheet->GetCustomizedFrame()) {
            pSheet->GetCustomizedFrame()->GetMessageString(m_pSelButton->m_nID, m_strDescription);
        }
    }
    UpdateData(FALSE);
}

// -- the Toolbars page ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitToolbarsPage, CPropertyPage)
    ON_LBN_SELCHANGE(IDC_KIT_TOOLBARS, OnSelchangeToolbarList)
    ON_LBN_DBLCLK(IDC_KIT_TOOLBARS, OnDblclkToolbarList)
    ON_BN_CLICKED(IDC_KIT_RESET, OnResetButton)
    ON_BN_CLICKED(IDC_KIT_RESET_ALL, OnResetAll)
    ON_BN_CLICKED(IDC_KIT_NEW_TOOLBAR, OnNewToolbar)
    ON_BN_CLICKED(IDC_KIT_RENAME_TOOLBAR, OnRenameToolbar)
    ON_BN_CLICKED(IDC_KIT_DELETE_TOOLBAR, OnDeleteToolbar)
    ON_BN_CLICKED(IDC_KIT_TEXT_LABELS, OnTextLabels)
END_MESSAGE_MAP()

CKitToolbarsPage::CKitToolbarsPage(CFrameWnd* pParentFrame)
    : CPropertyPage(IDD_KIT_TOOLBARS_PAGE), m_pParentFrame(pParentFrame)
{
    UseKitTemplate(m_psp, IDD_KIT_TOOLBARS_PAGE);
}

CKitToolbarsPage::~CKitToolbarsPage() = default;

void CKitToolbarsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KIT_RESET, m_btnReset);
    DDX_Control(pDX, IDC_KIT_RESET_ALL, m_btnResetAll);
    DDX_Control(pDX, IDC_KIT_NEW_TOOLBAR, m_btnNew);
    DDX_Control(pDX, IDC_KIT_RENAME_TOOLBAR, m_btnRename);
    DDX_Control(pDX, IDC_KIT_DELETE_TOOLBAR, m_btnDelete);
    DDX_Control(pDX, IDC_KIT_TEXT_LABELS, m_wndTextLabels);
    DDX_Control(pDX, IDC_KIT_TOOLBARS, m_wndToolbarList);
    DDX_Check(pDX, IDC_KIT_TEXT_LABELS, m_bTextLabels);
}

int CKitToolbarsPage::AddToolbar(CKitToolBar* pBar)
{
    const int iItem = m_wndToolbarList.AddString(ToolbarTitle(pBar));
    if (iItem < 0)
        return iItem;
    m_wndToolbarList.SetItemDataPtr(iItem, pBar);
    m_wndToolbarList.SetCheck(iItem, pBar->IsVisible() ? 1 : 0);
    m_wndToolbarList.Enable(iItem, MayBeHidden(pBar));
    return iItem;
}

BOOL CKitToolbarsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (!m_bUserDefinedToolbars) {
        m_btnNew.EnableWindow(FALSE);
        m_btnNew.ShowWindow(SW_HIDE);
        m_btnRename.ShowWindow(SW_HIDE);
        m_btnDelete.ShowWindow(SW_HIDE);
    }
    CFrameWnd* pTopFrame = m_pParentFrame ? m_pParentFrame->GetTopLevelFrame() : nullptr;
    const CObList& bars = CKitToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CKitToolBar*>(bars.GetNext(pos));
        if (!pBar->GetSafeHwnd() || CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) != pBar || !IsListedBar(pBar))
            continue;
        if (pTopFrame && pBar->GetTopLevelFrame() != pTopFrame)
            continue;
        AddToolbar(pBar);
    }
    auto* pSheet = DYNAMIC_DOWNCAST(CKitToolbarCustomize, GetParent());
    if (!pSheet || !(pSheet->GetFlags() & KIT_CUSTOMIZE_TEXT_LABELS))
        m_wndTextLabels.ShowWindow(SW_HIDE);
    OnSelchangeToolbarList();
    return TRUE;
}

void CKitToolbarsPage::OnSelchangeToolbarList()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    m_pSelectedToolbar = iSel >= 0 ? reinterpret_cast<CKitToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel)) : nullptr;
    if (!m_pSelectedToolbar) {
        m_btnReset.EnableWindow(FALSE);
        m_btnRename.EnableWindow(FALSE);
        m_btnDelete.EnableWindow(FALSE);
        m_wndTextLabels.EnableWindow(FALSE);
        return;
    }
    const BOOL bUser = IsUserCreated(m_pSelectedToolbar);
    m_btnReset.EnableWindow(m_pSelectedToolbar->CanBeRestored());
    m_btnRename.EnableWindow(bUser);
    m_btnDelete.EnableWindow(bUser);
    m_wndTextLabels.EnableWindow(AllowsTextLabels(m_pSelectedToolbar));
    m_bTextLabels = m_pSelectedToolbar->AreTextLabels();
    UpdateData(FALSE);
}

BOOL CKitToolbarsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_KIT_TOOLBARS && HIWORD(wParam) == CLBN_CHKCHANGE) {
        OnCheckChanged();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CKitToolbarsPage::OnCheckChanged()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    auto* pBar = iSel >= 0 ? reinterpret_cast<CKitToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel)) : nullptr;
    if (!pBar)
        return;
    const BOOL bShow = m_wndToolbarList.GetCheck(iSel) != 0;
    if (!MayBeHidden(pBar)) {
        m_wndToolbarList.SetCheck(iSel, pBar->IsVisible() ? 1 : 0);
        ::MessageBeep(UINT(-1));
        return;
    }
    CFrameWnd* pFrame = pBar->m_pDockSite ? pBar->m_pDockSite : pBar->GetDockingFrame();
    if (pFrame)
        pFrame->ShowControlBar(pBar, bShow, FALSE);
}

void CKitToolbarsPage::OnDblclkToolbarList()
{
    const int iSel = m_wndToolbarList.GetCurSel();
    auto* pBar = iSel >= 0 ? reinterpret_cast<CKitToolBar*>(m_wndToolbarList.GetItemDataPtr(iSel)) : nullptr;
    if (pBar && MayBeHidden(pBar)) {
        m_wndToolbarList.SetCheck(iSel, m_wndToolbarList.GetCheck(iSel) ? 0 : 1);
        OnCheckChanged();
    } else {
        ::MessageBeep(UINT(-1));
    }
    OnSelchangeToolbarList();
}

void CKitToolbarsPage::OnReset()
{
    if (!m_pSelectedToolbar || !m_pSelectedToolbar->CanBeRestored())
        return;
    CString strPrompt;
    strPrompt.Format(KitLoadText(IDS_KIT_RESET_TOOLBAR,
                             "All your changes will be lost! Do you really want to reset the toolbar '%s'?"),
                     LPCTSTR(ToolbarTitle(m_pSelectedToolbar)));
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_pSelectedToolbar->RestoreOriginalState();
}

void CKitToolbarsPage::OnResetAll()
{
    if (AfxMessageBox(KitLoadText(IDS_KIT_RESET_ALL,
                              "All your changes will be lost! Do you really want to reset all toolbars and menus?"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (CKitCommandManager* pCommands = KitGetCommandManager())
        pCommands->ClearAllCmdImages();
    for (int i = 0; i < m_wndToolbarList.GetCount(); ++i) {
        auto* pBar = reinterpret_cast<CKitToolBar*>(m_wndToolbarList.GetItemDataPtr(i));
        if (pBar && pBar->CanBeRestored())
            pBar->RestoreOriginalState();
    }
}

void CKitToolbarsPage::SelectItem(int iItem)
{
    m_wndToolbarList.SetCurSel(iItem);
    if (iItem >= 0)
        m_wndToolbarList.SetTopIndex(iItem);
    OnSelchangeToolbarList();
}

void CKitToolbarsPage::OnNewToolbar()
{
    CToolbarTitleDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    if (!m_pParentFrame) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    auto* pNew = reinterpret_cast<CKitToolBar*>(
        m_pParentFrame->SendMessage(KITTOOLBAR_CREATE, 0, LPARAM(LPCTSTR(dlg.m_strToolbarName))));
    if (!pNew)
        return;
    const int iItem = AddToolbar(pNew);
    m_wndToolbarList.SetCheck(iItem, 1);
    SelectItem(iItem);
}

void CKitToolbarsPage::OnRenameToolbar()
{
    CKitToolBar* pBar = m_pSelectedToolbar;
    if (!pBar)
        return;
    CString strName;
    pBar->GetWindowText(strName);
    CToolbarTitleDlg dlg(this, strName);
    if (dlg.DoModal() != IDOK)
        return;
    pBar->SetWindowText(dlg.m_strToolbarName);
    if (pBar->IsFloating())
        if (auto* pMiniFrame = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, pBar->GetParentFrame())) {
            pMiniFrame->SetWindowText(dlg.m_strToolbarName);
            if (CWnd* pDockBar = pBar->GetParent())
                pDockBar->SetWindowText(dlg.m_strToolbarName);
        }
    const int iOld = m_wndToolbarList.GetCurSel();
    if (iOld >= 0)
        m_wndToolbarList.DeleteString(iOld);
    SelectItem(AddToolbar(pBar));
}

void CKitToolbarsPage::OnDeleteToolbar()
{
    CKitToolBar* pBar = m_pSelectedToolbar;
    if (!pBar)
        return;
    CString strPrompt;
    strPrompt.Format(KitLoadText(IDS_KIT_DELETE_TOOLBAR, "Do you really want to delete the toolbar '%s'?"),
                     LPCTSTR(ToolbarTitle(pBar)));
    if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!m_pParentFrame || !m_pParentFrame->SendMessage(KITTOOLBAR_DELETE, 0, LPARAM(pBar))) {
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    m_pSelectedToolbar = nullptr;
    const int iSel = m_wndToolbarList.GetCurSel();
    if (iSel >= 0)
        m_wndToolbarList.DeleteString(iSel);
    SelectItem(m_wndToolbarList.GetCount() > 0 ? 0 : -1);
}

void CKitToolbarsPage::OnTextLabels()
{
    UpdateData();
    if (m_pSelectedToolbar)
        m_pSelectedToolbar->SetShowTextLabels(m_bTextLabels);
}

void CKitToolbarsPage::ShowToolBar(CKitToolBar* pToolBar, BOOL bShow)
{
    if (!m_wndToolbarList.GetSafeHwnd())
        return;
    for (int i = 0; i < m_wndToolbarList.GetCount(); ++i)
        if (reinterpret_cast<CKitToolBar*>(m_wndToolbarList.GetItemDataPtr(i)) == pToolBar) {
            m_wndToolbarList.SetCheck(i, bShow ? 1 : 0);
            return;
        }
}
