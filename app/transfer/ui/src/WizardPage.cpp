// The wizards' shared sheet and page behaviour.
#include "transfer/WizardPage.h"

#include "mfc/WinApp.h"
#include "shell/BannerCtrl.h"

TransferContext& TheTransferContext()
{
    static TransferContext context;
    return context;
}

CWizardSheet::CWizardSheet(UINT nIDCaption, CWnd* pParent) : CPropertySheet(nIDCaption, pParent)
{
    SetWizardMode();
}

CWizardSheet::~CWizardSheet() = default;

void CWizardSheet::SetBanner(UINT nTitle, UINT nText, UINT nIcon, int nHeight)
{
    m_nBannerTitle = nTitle;
    m_nBannerText = nText;
    m_nBannerIcon = nIcon;
    m_nBannerHeight = nHeight;
}

BOOL CWizardSheet::OnInitDialog()
{
    const BOOL result = CPropertySheet::OnInitDialog();
    if (m_nBannerHeight <= 0)
        return result;
    // Everything the sheet laid out moves down by the banner's height.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect r;
        ::GetWindowRect(child, &r);
        ScreenToClient(&r);
        ::SetWindowPos(child, nullptr, r.left, r.top + m_nBannerHeight, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, window.left, window.top - m_nBannerHeight / 2, window.Width(),
                 window.Height() + m_nBannerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    m_pBanner = std::make_unique<CBannerCtrl>();
    if (m_pBanner->Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), m_nBannerHeight), this)) {
        m_hBannerWnd = m_pBanner->m_hWnd;
        m_pBanner->SetTitle(m_nBannerTitle);
        m_pBanner->SetText(m_nBannerText);
        m_pBanner->SetIcon(m_nBannerIcon);
    }
    return result;
}

BEGIN_MESSAGE_MAP(CWizardPage, CPropertyPage)
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CWizardPage::CWizardPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

CWizardPage::~CWizardPage()
{
    if (m_hWhite)
        DeleteObject(m_hWhite);
}

BOOL CWizardPage::OnInitDialog()
{
    m_hWhite = CreateSolidBrush(RGB(255, 255, 255));
    return CPropertyPage::OnInitDialog();
}

HBRUSH CWizardPage::OnCtlColor(CDC* pDC, CWnd*, UINT)
{
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    return m_hWhite;
}

BOOL CWizardPage::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    ::FillRect(pDC->GetSafeHdc(), &client, m_hWhite ? m_hWhite : HBRUSH(GetStockObject(WHITE_BRUSH)));
    return TRUE;
}

void CWizardPage::OnPaint()
{
    CPaintDC dc(this);
    // Controls that overlap (a group box and what it frames) are all drawn
    // again after the ground, so that none is left under another's ground.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::InvalidateRect(child, nullptr, FALSE);
    // The white ground around the controls, never over them or their frames.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        CRect r;
        ::GetWindowRect(child, &r);
        ScreenToClient(&r);
        ::ExcludeClipRect(dc.GetSafeHdc(), r.left, r.top, r.right, r.bottom);
    }
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc.GetSafeHdc(), &client, m_hWhite ? m_hWhite : HBRUSH(GetStockObject(WHITE_BRUSH)));
}

void CWizardPage::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    auto* pSheet = dynamic_cast<CWizardSheet*>(GetSheet());
    const int banner = pSheet ? pSheet->GetBannerHeight() : 0;
    if (banner > 0 && !(lpwndpos->flags & SWP_NOMOVE) && lpwndpos->y < banner)
        lpwndpos->y += banner;
    CPropertyPage::OnWindowPosChanging(lpwndpos);
}

int CWizardPage::Warn(UINT nIDText, UINT nType)
{
    CString text;
    text.LoadString(nIDText);
    return WarnText(text, nType);
}

int CWizardPage::WarnText(const CString& strText, UINT nType)
{
    return AfxMessageBox(strText, nType);
}

void CWizardPage::SetButtons(DWORD dwFlags)
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(dwFlags);
}

CString CWizardPage::ItemText(int nID) const
{
    CString text;
    GetDlgItemText(nID, text);
    return text;
}
