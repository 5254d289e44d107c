// CPropertySheet: the sheet window, its tab control and standard buttons,
// moving between pages, and the OK / Apply / Cancel / wizard protocol.
#include "mfc/PropertySheet.h"
#include "SafeHandles.h"

#include "mfc/MessageMap.h"
#include "mfc/ResourceIds.h"
#include "mfc/WinApp.h"
#include "win/ModalRun.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

namespace {

// Sizes in dialog units of the sheet's font.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

struct StandardButton {
    UINT id;
    const char* text;
};
// Left to right, as they stand at the bottom right of the sheet.
constexpr StandardButton kSheetButtons[] = {
    {IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply"}, {IDHELP, "Help"}};
constexpr StandardButton kWizardButtons[] = {{ID_WIZBACK, "< &Back"}, {ID_WIZNEXT, "&Next >"},
                                             {ID_WIZFINISH, "Finish"}, {IDCANCEL, "Cancel"},
                                             {IDHELP, "Help"}};

CRect DialogUnits(HWND hWnd, int x, int y, int cx, int cy)
{
    CRect r(x, y, x + cx, y + cy);
    ::MapDialogRect(hWnd, &r);
    return r;
}

void ShowButton(HWND hSheet, UINT nID, bool bShow)
{
    if (HWND h = ::GetDlgItem(hSheet, int(nID)))
        ::ShowWindow(h, bShow ? SW_SHOWNA : SW_HIDE);
}

void EnableButton(HWND hSheet, UINT nID, bool bEnable)
{
    if (HWND h = ::GetDlgItem(hSheet, int(nID)))
        ::EnableWindow(h, bEnable);
}

} // namespace

// -- construction ------------------------------------------------------------------------------
CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    for (CPropertyPage* page : m_pages)
        page->m_pSheet = nullptr;
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CString caption;
    caption.LoadString(nIDCaption);
    Construct(caption, pParentWnd, iSelectPage);
}

void CPropertySheet::Construct(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption ? pszCaption : "";
    m_psh.pszCaption = m_strCaption;
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

// -- pages ------------------------------------------------------------------------------------
int CPropertySheet::GetPageCount() const
{
    return int(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[size_t(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == pPage)
            return int(i);
    return -1;
}

int CPropertySheet::PageIndexOfId(UINT nIDTemplate) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->m_psp.pszTemplate == MAKEINTRESOURCE(nIDTemplate))
            return int(i);
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return m_hWnd ? GetPage(m_nActive) : GetPage(int(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const
{
    return m_hWnd ? m_nActive : int(m_psh.nStartPage);
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage || GetPageIndex(pPage) >= 0)
        return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    if (m_hWnd) {
        AddTab(pPage, GetPageCount() - 1);
        // A larger page makes the page area (and the sheet) larger; the
        // pages shown so far take the new area, as they would have had the
        // page been there from the start.
        CSize extent = PageExtent(pPage);
        if (extent.cx > m_rectPage.Width() || extent.cy > m_rectPage.Height()) {
            LayOut();
            for (CPropertyPage* page : m_pages)
                if (page->m_hWnd)
                    page->MoveWindow(&m_rectPage);
        }
        // The first page of an empty sheet is shown at once.
        if (m_nActive < 0)
            ShowPage(0, +1);
    }
}

void CPropertySheet::AddTab(CPropertyPage* pPage, int nIndex)
{
    if (IsWizard() || !m_tabCtrl.m_hWnd)
        return;
    CString caption;
    if (pPage->m_psp.dwFlags & PSP_USETITLE)
        caption = pPage->m_psp.pszTitle;
    else if (!pPage->m_strCaption.IsEmpty())
        caption = pPage->m_strCaption;
    else {
        HINSTANCE hInst = nullptr;
        if (LPCDLGTEMPLATE t = pPage->PageTemplate(&hInst))
            caption = CDialogTemplate::ReadHead(t).caption;
    }
    m_tabCtrl.InsertItem(nIndex, caption);
}

void CPropertySheet::RemovePage(int nPage)
{
    CPropertyPage* page = GetPage(nPage);
    if (!page)
        return;
    if (m_hWnd && nPage == m_nActive) {
        // Its neighbour takes its place, without asking the page that goes.
        int next = nPage + 1 < GetPageCount() ? nPage + 1 : nPage - 1;
        m_nActive = -1;
        if (next >= 0)
            ShowPage(next, next > nPage ? +1 : -1);
    }
    if (page->m_hWnd)
        page->DestroyWindow();
    page->m_pSheet = nullptr;
    page->m_bFirstSetActive = TRUE;
    m_pages.erase(m_pages.begin() + nPage);
    if (m_tabCtrl.m_hWnd)
        m_tabCtrl.DeleteItem(nPage);
    if (m_nActive > nPage)
        --m_nActive;
    if (m_tabCtrl.m_hWnd && m_nActive >= 0)
        m_tabCtrl.SetCurSel(m_nActive);
    if (!m_hWnd && m_psh.nStartPage >= m_pages.size())
        m_psh.nStartPage = 0;
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    RemovePage(GetPageIndex(pPage));
}

// -- the window -------------------------------------------------------------------------------
BOOL CPropertySheet::CreateSheetWindow(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_pages.empty())
        return FALSE;
    // The sheet takes the font of its first page, so that the pages' dialog
    // units and the sheet's are the same.
    CDialogTemplate::Head first;
    HINSTANCE hInst = nullptr;
    if (LPCDLGTEMPLATE t = m_pages.front()->PageTemplate(&hInst))
        first = CDialogTemplate::ReadHead(t);
    CString caption = m_strCaption;
    if (m_psh.dwFlags & PSH_PROPTITLE)
        caption = "Properties for " + caption;
    CDialogTemplate sheet(caption, dwStyle | DS_3DLOOK, 0, 0, 0, 0, first.hasFont ? LPCTSTR(first.face) : nullptr,
                          first.pointSize, dwExStyle | WS_EX_CONTROLPARENT);
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(AfxGetInstanceHandle(), sheet.Get(), afx::Hwnd(pParentWnd),
                                            nullptr, 0);
    AfxUnhookWindowCreate();
    if (!hWnd && m_hWnd && !::IsWindow(m_hWnd))
        Detach();
    return hWnd != nullptr;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (dwStyle == DWORD(-1))
        dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    if (dwStyle & WS_CHILD)
        dwStyle = (dwStyle & ~DWORD(WS_POPUP | WS_CAPTION)) | DS_CONTROL;
    if (!pParentWnd && !(dwStyle & WS_CHILD))
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    m_bModeless = TRUE;
    m_psh.dwFlags |= PSH_MODELESS;
    return CreateSheetWindow(pParentWnd, dwStyle, dwExStyle);
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_pages.empty())
        return -1;
    m_bModeless = FALSE;
    m_psh.dwFlags &= ~DWORD(PSH_MODELESS);
    return AfxRunModalWindow(this, m_pParentWnd, nullptr, 0, m_bModalRunning, [this](CWnd* pOwner) {
        return CreateSheetWindow(pOwner, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0);
    });
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    if (!IsWizard()) {
        CRect none(0, 0, 0, 0);
        DWORD tabStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | (m_bStacked ? TCS_MULTILINE : 0);
        m_tabCtrl.Create(tabStyle, none, this, AFX_IDC_TAB_CONTROL);
        m_tabCtrl.SendMessage(WM_SETFONT, WPARAM(SendMessage(WM_GETFONT)));
    }
    CreateButtons();
    for (int i = 0; i < GetPageCount(); ++i)
        AddTab(m_pages[size_t(i)], i);
    LayOut();
    int start = m_psh.nStartPage < m_pages.size() ? int(m_psh.nStartPage) : 0;
    if (!ShowPage(start, +1) && !ShowPage(start, -1)) {
        // No page can be shown (its template is missing or malformed, or
        // every page refuses): the sheet does not come up at all.
        EndDialog(-1);
        return FALSE;
    }
    if (!m_bModeless && !(GetStyle() & WS_CHILD))
        CenterWindow();
    BOOL focusDefault = OnInitDialog();
    // The focus starts in the page (its first control), not on the tabs.
    if (focusDefault)
        if (CPropertyPage* page = GetActivePage())
            if (HWND first = ::GetNextDlgTabItem(page->m_hWnd, nullptr, FALSE)) {
                ::SetFocus(first);
                return FALSE;
            }
    return focusDefault;
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

void CPropertySheet::CreateButtons()
{
    bool wizard = IsWizard();
    bool help = (m_psh.dwFlags & PSH_HASHELP) != 0;
    for (CPropertyPage* page : m_pages)
        help = help || (page->m_psp.dwFlags & PSP_HASHELP);
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    auto make = [&](const StandardButton& b) {
        bool shown = true;
        if (b.id == IDHELP)
            shown = help;
        else if (b.id == ID_APPLY_NOW)
            shown = !(m_psh.dwFlags & PSH_NOAPPLYNOW);
        else if (b.id == ID_WIZFINISH)
            shown = (m_psh.dwFlags & PSH_WIZARDHASFINISH) != 0;
        // A modeless property sheet (not a wizard) goes without buttons,
        // as the framework's modeless sheets do; they exist for a program
        // that wants to show them.
        if (m_bModeless && !wizard)
            shown = false;
        bool isDefault = b.id == (wizard ? UINT(ID_WIZNEXT) : UINT(IDOK));
        DWORD style = WS_CHILD | WS_TABSTOP | (shown ? WS_VISIBLE : 0) | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND h = ::CreateWindowEx(0, "BUTTON", b.text, style, 0, 0, 0, 0, m_hWnd,
                                  reinterpret_cast<HMENU>(UINT_PTR(b.id)), AfxGetInstanceHandle(), nullptr);
        ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    };
    if (wizard) {
        ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 0, 0, 0, 0, m_hWnd,
                         reinterpret_cast<HMENU>(UINT_PTR(AFX_IDC_WIZARD_LINE)), AfxGetInstanceHandle(), nullptr);
        for (const StandardButton& b : kWizardButtons)
            make(b);
    }
    else
        for (const StandardButton& b : kSheetButtons)
            make(b);
    SendMessage(DM_SETDEFID, wizard ? ID_WIZNEXT : IDOK);
    UpdateButtons();
}

CSize CPropertySheet::PageExtent(CPropertyPage* pPage) const
{
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE t = pPage->PageTemplate(&hInst);
    if (!t)
        return CSize(0, 0);
    CRect r = CDialogTemplate::ReadHead(t).rect;
    return DialogUnits(m_hWnd, 0, 0, r.Width(), r.Height()).Size();
}

void CPropertySheet::LayOut()
{
    // The page area: as large as the largest page.
    CSize page(0, 0);
    for (CPropertyPage* p : m_pages) {
        CSize extent = PageExtent(p);
        page.cx = std::max(page.cx, extent.cx);
        page.cy = std::max(page.cy, extent.cy);
    }
    CRect margin = DialogUnits(m_hWnd, 0, 0, kMargin, kMargin);
    CRect button = DialogUnits(m_hWnd, 0, 0, kButtonWidth, kButtonHeight);
    CRect gap = DialogUnits(m_hWnd, 0, 0, kButtonGap, kButtonGap);

    // The buttons of the row at the bottom right, left to right. Finish
    // shares its place with Next unless the wizard shows both; hidden
    // buttons are placed too (a program may show them), but only shown
    // ones make the sheet taller.
    bool finishApart = (m_psh.dwFlags & PSH_WIZARDHASFINISH) != 0;
    std::vector<HWND> row;
    bool anyShown = false;
    auto collect = [&](const StandardButton& b) {
        HWND h = ::GetDlgItem(m_hWnd, int(b.id));
        if (!h || (b.id == ID_WIZFINISH && !finishApart))
            return;
        bool shown = (::GetWindowLong(h, GWL_STYLE) & WS_VISIBLE) != 0;
        anyShown = anyShown || shown;
        // Help takes no room while no page has any.
        if (shown || b.id != IDHELP)
            row.push_back(h);
    };
    if (IsWizard())
        for (const StandardButton& b : kWizardButtons)
            collect(b);
    else
        for (const StandardButton& b : kSheetButtons)
            collect(b);
    int rowWidth = 0;
    for (HWND h : row)
        rowWidth += button.Width() + (::GetDlgCtrlID(h) == ID_WIZBACK ? 0 : gap.Width());

    // The page area, with the tab control around it for a property sheet;
    // as wide as the buttons need at least.
    CRect area(CPoint(margin.Width(), margin.Height()), page);
    if (IsWizard()) {
        area.right = std::max(area.right, LONG(margin.Width() + rowWidth - gap.Width()));
        m_rectPage = CRect(area.TopLeft(), page);
    } else {
        // Twice: the rows the tabs need follow the control's width, which
        // the first pass gives it.
        CRect tab;
        for (int pass = 0; pass < 2; ++pass) {
            tab = CRect(CPoint(0, 0), page);
            m_tabCtrl.AdjustRect(TRUE, &tab);
            tab.OffsetRect(margin.Width() - tab.left, margin.Height() - tab.top);
            tab.right = std::max(tab.right, LONG(margin.Width() + rowWidth - gap.Width()));
            m_tabCtrl.MoveWindow(&tab);
        }
        m_rectPage = tab;
        m_tabCtrl.AdjustRect(FALSE, &m_rectPage);
        m_rectPage = CRect(m_rectPage.TopLeft(), page);
        area = tab;
    }
    int width = area.right + margin.Width();
    int y = area.bottom + margin.Height();
    if (HWND line = ::GetDlgItem(m_hWnd, AFX_IDC_WIZARD_LINE)) {
        // The wizard's line between the page and its buttons.
        ::MoveWindow(line, 0, y, width, 2, TRUE);
        y += margin.Height();
    }
    int x = width - margin.Width();
    for (auto it = row.rbegin(); it != row.rend(); ++it) {
        x -= button.Width();
        ::MoveWindow(*it, x, y, button.Width(), button.Height(), TRUE);
        // Back and Next stand together; the others apart.
        if (it + 1 != row.rend() && ::GetDlgCtrlID(*(it + 1)) != ID_WIZBACK)
            x -= gap.Width();
    }
    if (IsWizard() && !finishApart) {
        CRect next;
        ::GetWindowRect(::GetDlgItem(m_hWnd, ID_WIZNEXT), &next);
        ScreenToClient(&next);
        ::MoveWindow(::GetDlgItem(m_hWnd, ID_WIZFINISH), next.left, next.top, next.Width(), next.Height(), TRUE);
    }
    int height = anyShown ? y + button.Height() + margin.Height() : area.bottom + margin.Height();
    CRect window(0, 0, width, height);
    ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// -- moving between pages ------------------------------------------------------------------------
LRESULT CPropertySheet::NotifyPage(CPropertyPage* pPage, UINT nCode, LPARAM lParam)
{
    if (!pPage || !pPage->m_hWnd)
        return 0;
    PSHNOTIFY n{};
    n.hdr.hwndFrom = m_hWnd;
    n.hdr.idFrom = 0;
    n.hdr.code = nCode;
    n.lParam = lParam;
    return pPage->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

BOOL CPropertySheet::KillActivePage(BOOL bForOK)
{
    CPropertyPage* page = GetPage(m_nActive);
    return !page || NotifyPage(page, PSN_KILLACTIVE, bForOK) == 0;
}

BOOL CPropertySheet::ShowPage(int nPage, int nStep)
{
    // At most one visit per page, so that pages sending the sheet to each
    // other cannot go round for ever.
    for (int tries = 0; tries <= GetPageCount() && nPage >= 0 && nPage < GetPageCount(); ++tries) {
        CPropertyPage* page = m_pages[size_t(nPage)];
        if (!page->m_hWnd) {
            if (!page->CreatePage(this))
                return FALSE;
            page->MoveWindow(&m_rectPage, FALSE);
            // In the tab order: after the tabs, before the buttons.
            HWND after = m_tabCtrl.m_hWnd ? m_tabCtrl.m_hWnd : HWND_TOP;
            ::SetWindowPos(page->m_hWnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        LRESULT answer = NotifyPage(page, PSN_SETACTIVE);
        if (answer == 0) {
            CPropertyPage* old = GetPage(m_nActive);
            m_nActive = nPage;
            if (old && old != page)
                old->ShowWindow(SW_HIDE);
            page->SetWindowPos(nullptr, m_rectPage.left, m_rectPage.top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            if (m_tabCtrl.m_hWnd)
                m_tabCtrl.SetCurSel(nPage);
            UpdateButtons();
            return TRUE;
        }
        // -1 refuses the page: on to the next one in the same direction;
        // a template id names the page to go to instead.
        int target = answer == -1 ? -1 : PageIndexOfId(UINT(answer));
        nPage = target >= 0 ? target : nPage + nStep;
    }
    return FALSE;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = UINT(nPage);
        return TRUE;
    }
    if (nPage == m_nActive)
        return TRUE;
    if (!KillActivePage(FALSE))
        return FALSE;
    return ShowPage(nPage, nPage > m_nActive ? +1 : -1);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

// -- the standard buttons -------------------------------------------------------------------
BOOL CPropertySheet::AnyPageModified() const
{
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd && page->m_bModified)
            return TRUE;
    return FALSE;
}

void CPropertySheet::UpdateButtons()
{
    if (!m_hWnd)
        return;
    if (IsWizard()) {
        bool finish = (m_dwWizButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
        bool hasFinish = (m_psh.dwFlags & PSH_WIZARDHASFINISH) != 0;
        bool finishAlone = !m_strFinishText.IsEmpty();
        EnableButton(m_hWnd, ID_WIZBACK, (m_dwWizButtons & PSWIZB_BACK) && !finishAlone);
        EnableButton(m_hWnd, ID_WIZNEXT, (m_dwWizButtons & PSWIZB_NEXT) && !finishAlone);
        EnableButton(m_hWnd, ID_WIZFINISH, hasFinish || finish ? !(m_dwWizButtons & PSWIZB_DISABLEDFINISH) : false);
        if (!hasFinish) {
            ShowButton(m_hWnd, ID_WIZNEXT, !finish && !finishAlone);
            ShowButton(m_hWnd, ID_WIZFINISH, finish || finishAlone);
        }
        ShowButton(m_hWnd, ID_WIZBACK, !finishAlone);
        if (finishAlone)
            ShowButton(m_hWnd, ID_WIZNEXT, false);
        UINT def = (finish || finishAlone) && !hasFinish ? UINT(ID_WIZFINISH) : UINT(ID_WIZNEXT);
        SendMessage(DM_SETDEFID, def);
    } else {
        EnableButton(m_hWnd, ID_APPLY_NOW, AnyPageModified());
    }
    CPropertyPage* page = GetPage(m_nActive);
    EnableButton(m_hWnd, IDHELP, page && (page->m_psp.dwFlags & PSP_HASHELP));
}

BOOL CPropertySheet::OnApplyNow(BOOL bForOK)
{
    if (!KillActivePage(bForOK))
        return FALSE;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* page = m_pages[i];
        LRESULT r = NotifyPage(page, PSN_APPLY, bForOK);
        if (r == PSNRET_INVALID)
            SetActivePage(int(i));
        if (r != PSNRET_NOERROR)
            return FALSE;
    }
    UpdateButtons();
    return TRUE;
}

void CPropertySheet::OnOK()
{
    if (OnApplyNow(TRUE))
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    if (NotifyPage(GetPage(m_nActive), PSN_QUERYCANCEL) != 0)
        return;
    for (CPropertyPage* page : m_pages)
        NotifyPage(page, PSN_RESET);
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnHelp()
{
    NotifyPage(GetPage(m_nActive), PSN_HELP);
}

void CPropertySheet::OnWizard(UINT nID)
{
    CPropertyPage* page = GetPage(m_nActive);
    if (!page)
        return;
    if (nID == ID_WIZFINISH) {
        // The last page's values are read (and checked) before the finish.
        if (!KillActivePage(TRUE) || NotifyPage(page, PSN_WIZFINISH) != 0)
            return;
        EndDialog(ID_WIZFINISH);
        return;
    }
    int step = nID == ID_WIZNEXT ? +1 : -1;
    LRESULT answer = NotifyPage(page, step > 0 ? PSN_WIZNEXT : PSN_WIZBACK);
    if (answer == -1)
        return;
    int target = answer == 0 ? m_nActive + step : PageIndexOfId(UINT(answer));
    if (target < 0 || target >= GetPageCount() || !KillActivePage(FALSE))
        return;
    if (ShowPage(target, step))
        if (CPropertyPage* shown = GetActivePage())
            if (HWND first = ::GetNextDlgTabItem(shown->m_hWnd, nullptr, FALSE))
                SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    static constexpr UINT ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
    if (!m_hWnd || nButton < 0 || nButton >= int(std::size(ids)))
        return FALSE;
    HWND h = ::GetDlgItem(m_hWnd, int(ids[nButton]));
    if (h && !::IsWindowEnabled(h))
        return FALSE;
    PostMessage(WM_COMMAND, MAKEWPARAM(ids[nButton], BN_CLICKED), reinterpret_cast<LPARAM>(h));
    return TRUE;
}

void CPropertySheet::EndDialog(int nEndID)
{
    if (!m_hWnd)
        return;
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) {
        EndModalLoop(nEndID);
        ::EndDialog(m_hWnd, nEndID);
    } else {
        DestroyWindow();
    }
}

// -- the look ------------------------------------------------------------------------------------
void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText ? lpszText : "";
    m_psh.pszCaption = m_strCaption;
    m_psh.dwFlags = (m_psh.dwFlags & ~DWORD(PSH_PROPTITLE)) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd)
        SetWindowText(nStyle & PSH_PROPTITLE ? "Properties for " + m_strCaption : m_strCaption);
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return m_tabCtrl.m_hWnd ? const_cast<CTabCtrl*>(&m_tabCtrl) : nullptr;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    m_dwWizButtons = dwFlags;
    UpdateButtons();
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    m_strFinishText = lpszText ? lpszText : "";
    if (m_hWnd)
        SetDlgItemText(ID_WIZFINISH, m_strFinishText);
    UpdateButtons();
}

// -- messages --------------------------------------------------------------------------------------
LRESULT CPropertySheet::HandleSheetMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case PSM_SETCURSEL: {
        // lParam, when given, is the page's window and wins over the index.
        int index = int(wParam);
        for (size_t i = 0; lParam && i < m_pages.size(); ++i)
            if (m_pages[i]->m_hWnd == reinterpret_cast<HWND>(lParam))
                index = int(i);
        return SetActivePage(index);
    }
    case PSM_SETCURSELID:
        return SetActivePage(PageIndexOfId(UINT(lParam)));
    case PSM_REMOVEPAGE:
        RemovePage(int(wParam));
        return TRUE;
    case PSM_ADDPAGE:
        AddPage(reinterpret_cast<CPropertyPage*>(lParam));
        return TRUE;
    case PSM_CHANGED:
    case PSM_UNCHANGED:
        for (CPropertyPage* page : m_pages)
            if (page->m_hWnd == reinterpret_cast<HWND>(wParam))
                page->m_bModified = message == PSM_CHANGED;
        UpdateButtons();
        return TRUE;
    case PSM_CANCELTOCLOSE:
        SetDlgItemText(IDOK, "Close");
        EnableButton(m_hWnd, IDCANCEL, false);
        return TRUE;
    case PSM_QUERYSIBLINGS:
        for (CPropertyPage* page : m_pages)
            if (page->m_hWnd)
                if (LRESULT r = page->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam))
                    return r;
        return 0;
    case PSM_APPLY:
        return OnApplyNow(FALSE);
    case PSM_SETTITLE:
        SetTitle(reinterpret_cast<LPCTSTR>(lParam), UINT(wParam));
        return TRUE;
    case PSM_SETWIZBUTTONS:
        SetWizardButtons(DWORD(lParam));
        return TRUE;
    case PSM_PRESSBUTTON:
        return PressButton(int(wParam));
    case PSM_SETFINISHTEXT:
        SetFinishText(reinterpret_cast<LPCTSTR>(lParam));
        return TRUE;
    case PSM_GETTABCONTROL:
        return reinterpret_cast<LRESULT>(m_tabCtrl.m_hWnd);
    case PSM_ISDIALOGMESSAGE:
        return PreTranslateMessage(reinterpret_cast<MSG*>(lParam));
    case PSM_GETCURRENTPAGEHWND: {
        CPropertyPage* page = GetPage(m_nActive);
        return reinterpret_cast<LRESULT>(page ? page->m_hWnd : nullptr);
    }
    default:
        return 0;
    }
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= PSM_SETCURSEL && message <= PSM_GETCURRENTPAGEHWND)
        return HandleSheetMessage(message, wParam, lParam);
    if (message == WM_HELP) {
        // Help asked for anywhere in the sheet (the focused control and
        // the page pass it up unless they answer it themselves) is the
        // active page's, as a click on Help would make it.
        HWND help = ::GetDlgItem(m_hWnd, IDHELP);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), reinterpret_cast<LPARAM>(help));
        return TRUE;
    }
    LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_KICKIDLE && m_bModalRunning)
        return AfxModalRunKickIdle(this, lResult);
    return lResult;
}

BOOL CPropertySheet::ContinueModal()
{
    return CWnd::ContinueModal() && !AfxModalWindowEnded(this);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    bool standard = nID == IDOK || nID == IDCANCEL || nID == ID_APPLY_NOW || nID == IDHELP || nID == ID_WIZBACK ||
                    nID == ID_WIZNEXT || nID == ID_WIZFINISH;
    if (!standard || (HIWORD(wParam) != BN_CLICKED && lParam))
        return CWnd::OnCommand(wParam, lParam);
    // A derived sheet's own entry for a button comes first; the pages never
    // see these.
    if (CWnd::OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr))
        return TRUE;
    HWND button = ::GetDlgItem(m_hWnd, int(nID));
    if (button && !::IsWindowEnabled(button))
        return TRUE;
    switch (nID) {
    case IDOK:
        OnOK();
        break;
    case IDCANCEL:
        OnCancel();
        break;
    case ID_APPLY_NOW:
        OnApplyNow(FALSE);
        break;
    case IDHELP:
        OnHelp();
        break;
    default:
        OnWizard(nID);
        break;
    }
    return TRUE;
}

BOOL CPropertySheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // What the sheet does not handle is the active page's business.
    if (CPropertyPage* page = GetPage(m_nActive); page && page->m_hWnd && !m_bRoutingToPage) {
        m_bRoutingToPage = true;
        BOOL handled = page->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        m_bRoutingToPage = false;
        if (handled)
            return TRUE;
    }
    // Commands then go on to the owner and the application, as a dialog's do.
    return AfxRouteCmdToOwner(this, nID, nCode, pExtra, pHandlerInfo);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (m_tabCtrl.m_hWnd && hdr->hwndFrom == m_tabCtrl.m_hWnd) {
        if (hdr->code == TCN_SELCHANGING) {
            *pResult = !KillActivePage(FALSE);
            return TRUE;
        }
        if (hdr->code == TCN_SELCHANGE) {
            int wanted = m_tabCtrl.GetCurSel();
            if (!ShowPage(wanted, wanted >= m_nActive ? +1 : -1))
                m_tabCtrl.SetCurSel(m_nActive);
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd)
        return FALSE;
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    // Ctrl+Tab and Ctrl+Page Down anywhere in the sheet turn the pages.
    if (pMsg->message == WM_KEYDOWN && m_tabCtrl.m_hWnd && (::GetKeyState(VK_CONTROL) & 0x8000) &&
        (pMsg->wParam == VK_TAB || pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT)) {
        bool back = pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && (::GetKeyState(VK_SHIFT) & 0x8000));
        int n = GetPageCount();
        if (n > 1)
            SetActivePage((m_nActive + (back ? n - 1 : 1)) % n);
        return TRUE;
    }
    // A sheet inside a dialog leaves the keyboard to that dialog's manager.
    if (GetStyle() & WS_CHILD)
        return FALSE;
    bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                 (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    return input && ::IsDialogMessage(m_hWnd, pMsg);
}

void CPropertySheet::PostNcDestroy()
{
    // The pages' windows went with the sheet's; the pages stay the
    // program's, ready for another run.
    for (CPropertyPage* page : m_pages) {
        page->m_bFirstSetActive = TRUE;
        page->m_bModified = FALSE;
    }
    m_nActive = -1;
    CWnd::PostNcDestroy();
}
