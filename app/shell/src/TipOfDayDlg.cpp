// The Tip of the Day: tips from the catalog, paged through, and the
// start-up switch and position kept in the profile.
#include "shell/TipOfDayDlg.h"

#include "DialogsIds.h"

#include "catalog/SystemCatalog.h"

CStringArray CTipOfDayDlg::s_Tips;
int CTipOfDayDlg::s_nPosition = 0;

namespace {

constexpr const char* kSection = "Options";
constexpr int kButtonStrip = 41;

} // namespace

BEGIN_MESSAGE_MAP(CTipOfDayDlg, CDialog)
    ON_BN_CLICKED(IDC_TIP_NEXT, OnNextTip)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTipOfDayDlg::CTipOfDayDlg(CSystemCatalog& catalog, CWnd* pParent) : CDialog(IDD, pParent), m_Catalog(catalog)
{
    CWinApp* app = AfxGetApp();
    int startUp = app ? int(app->GetProfileInt(kSection, "StartUp", 0)) : 0;
    m_bStartUp = startUp <= 0 ? 1 : 0;
    s_nPosition = app ? int(app->GetProfileInt(kSection, "FilePos", 0)) : 0;
    if (s_nPosition < 0 || s_nPosition > m_Catalog.GetTipCount())
        s_nPosition = 0;
    s_Tips.RemoveAll();
    m_Catalog.GetTips(s_Tips);
    GetNextTip(m_strTip);
}

CTipOfDayDlg::~CTipOfDayDlg()
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSection, "FilePos", s_nPosition + 1);
}

BOOL CTipOfDayDlg::RunAtStartUp(CSystemCatalog& catalog, CWnd* pParent)
{
    CTipOfDayDlg dlg(catalog, pParent);
    if (!dlg.m_bStartUp)
        return FALSE;
    dlg.DoModal();
    return TRUE;
}

void CTipOfDayDlg::GetNextTip(CString& strText)
{
    if (s_nPosition >= m_Catalog.GetTipCount())
        s_nPosition = 0;
    if (s_Tips.GetSize() == 0)
        strText = "Tips Table is Empty";
    else
        strText = s_Tips[s_nPosition < s_Tips.GetSize() ? s_nPosition : 0];
    ++s_nPosition;
}

void CTipOfDayDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TIP_STARTUP, m_bStartUp);
    DDX_Text(pDX, IDC_TIP_TEXT, m_strTip);
}

BOOL CTipOfDayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    HBITMAP picture = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_TIP_OF_DAY));
    if (picture)
        SendDlgItemMessage(IDC_TIP_PICTURE, STM_SETIMAGE, IMAGE_BITMAP, LPARAM(picture));
    return TRUE;
}

void CTipOfDayDlg::OnNextTip()
{
    GetNextTip(m_strTip);
    UpdateData(FALSE);
}

void CTipOfDayDlg::OnOK()
{
    CDialog::OnOK();
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(kSection, "StartUp", m_bStartUp ? 0 : 1);
}

void CTipOfDayDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CRect frame(rc.left, rc.top, rc.right + 2, rc.bottom - kButtonStrip - 3);
    dc.Draw3dRect(&frame, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    CRect fill(rc.left, rc.top, rc.right, rc.bottom - kButtonStrip - 2);
    dc.FillSolidRect(&fill, ::GetSysColor(COLOR_WINDOW));
    CRect edge(rc.left, rc.top, rc.right + 1, rc.bottom - kButtonStrip);
    dc.DrawEdge(&edge, EDGE_ETCHED, BF_RECT);
}

HBRUSH CTipOfDayDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd && (pWnd->GetDlgCtrlID() == IDC_TIP_TEXT || pWnd->GetDlgCtrlID() == IDC_TIP_HEADING)) {
        pDC->SetBkColor(RGB(255, 255, 255));
        return HBRUSH(::GetStockObject(WHITE_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
