// Preferences: the container with its page tree and caption banner, the
// page base, the four pages over a copy of the settings, and the command
// that runs them and switches the look.
#include "shell/SettingsDlg.h"

#include "DialogsHelp.h"
#include "DialogsIds.h"

#include "kit/VisualManager.h"
#include "kit/VisualManagerXP.h"
#include "kit/WinXPVisualManager.h"

namespace {

constexpr UINT kHelpNotifyCode = UINT(-205);
constexpr int kButtonStrip = 41;  // the button row at the bottom of the container

// Black text on white for the control kinds the shell's dialogs whiten.
bool IsWhitenedKind(UINT nCtlColor)
{
    return nCtlColor == CTLCOLOR_EDIT || nCtlColor == CTLCOLOR_LISTBOX || nCtlColor == CTLCOLOR_BTN ||
           nCtlColor == CTLCOLOR_SCROLLBAR || nCtlColor == CTLCOLOR_STATIC;
}

} // namespace

// -- the page base -------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSAPrefsSubDlg, CDialog)

BEGIN_MESSAGE_MAP(CSAPrefsSubDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

BOOL CSAPrefsSubDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(m_hWnd, focus) && (::GetWindowLong(focus, GWL_STYLE) & ES_WANTRETURN)) {
            char cls[11] = {};
            ::GetClassName(focus, cls, sizeof cls);
            if (CString(cls).CompareNoCase("EDIT") == 0) {
                ::SendMessage(focus, WM_CHAR, VK_RETURN, pMsg->lParam);
                return TRUE;
            }
        }
    }
    // A page inside the container leaves the keys to the container, which
    // runs the dialog keys (Tab, Enter, mnemonics) over its pages as well.
    if ((GetStyle() & WS_CHILD) && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CSAPrefsSubDlg::OnOK()
{
    EndDialog(IDOK);
}

void CSAPrefsSubDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

HBRUSH CSAPrefsSubDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (!m_WhiteBrush.GetSafeHandle())
        m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    if (IsWhitenedKind(nCtlColor)) {
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkColor(RGB(255, 255, 255));
    }
    return HBRUSH(m_WhiteBrush.GetSafeHandle());
}

BOOL CSAPrefsSubDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && hdr->code == kHelpNotifyCode) {
        if (!GetHelpTopic().IsEmpty())
            OpenShellHelp(this, GetHelpTopic());
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// -- the caption banner ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPrefsCaption, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

// A gradient from the face colour at the right to black at the left, with
// the constant text embossed at the right.
void CPrefsCaption::BuildBanner(CDC* pDC, const CRect& rc)
{
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    m_Banner.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height());
    CBitmap* old = mem.SelectObject(&m_Banner);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const int width = rc.Width() > 0 ? rc.Width() : 1;
    const int band = width / 128 > 0 ? width / 128 : 1;
    for (int d = 0; d < width; d += band) {
        auto channel = [&](int c) { return c - int(double(c) * d * d / (double(width) * width)); };
        COLORREF cr = RGB(channel(GetRValue(face)), channel(GetGValue(face)), channel(GetBValue(face)));
        CRect strip(width - d - band, 0, width - d, rc.Height());
        mem.FillSolidRect(&strip, cr);
    }
    if (!m_strConstantText.IsEmpty()) {
        CFont font;
        font.CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, m_strFace);
        CFont* oldFont = mem.SelectObject(&font);
        mem.SetBkMode(TRANSPARENT);
        CRect text(0, 0, width - 5, rc.Height());
        CRect offset = text;
        offset.OffsetRect(1, 1);
        const UINT format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
        mem.SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        mem.DrawText(m_strConstantText, &offset, format);
        mem.SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        mem.DrawText(m_strConstantText, &text, format);
        mem.SelectObject(oldFont);
    }
    mem.SelectObject(old);
}

BOOL CPrefsCaption::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    if (!m_Banner.GetSafeHandle())
        BuildBanner(pDC, rc);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(&m_Banner);
    pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
    return TRUE;
}

void CPrefsCaption::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CString text;
    GetWindowText(text);
    CFont font;
    CFont* oldFont = nullptr;
    if (!m_strFace.IsEmpty()) {
        font.CreateFont(m_nHeight, 0, 0, 0, m_nWeight, 0, 0, 0, 0, 0, 0, 0, 0x30, m_strFace);
        oldFont = dc.SelectObject(&font);
    } else if (CWnd* parent = GetParent()) {
        oldFont = dc.SelectObject(parent->GetFont());
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crText);
    rc.left += 5;
    dc.DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (oldFont)
        dc.SelectObject(oldFont);
}

LRESULT CPrefsCaption::OnSetText(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = Default();
    Invalidate();
    return result;
}

// -- the container ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
    ON_NOTIFY(TVN_SELCHANGING, IDC_SET_TREE, OnSelChanging)
    ON_NOTIFY(TVN_SELCHANGED, IDC_SET_TREE, OnSelChanged)
    ON_NOTIFY(TVN_GETDISPINFO, IDC_SET_TREE, OnGetDispInfo)
    ON_BN_CLICKED(IDC_SET_HELP, OnPhelp)
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
    ON_MESSAGE(CSettingsDlg::WM_SHOW_PAGE, OnShowPageMessage)
    ON_MESSAGE(CSettingsDlg::WM_RESTORE_FOCUS, OnRestoreFocus)
END_MESSAGE_MAP()

CSettingsDlg::CSettingsDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CSettingsDlg::~CSettingsDlg() = default;

BOOL CSettingsDlg::AddPage(CSAPrefsSubDlg& page, const CString& strCaption, CSAPrefsSubDlg* pParentPage)
{
    if (GetSafeHwnd())
        return FALSE;
    m_Pages.push_back({&page, page.GetTemplateId(), pParentPage, strCaption, nullptr});
    return TRUE;
}

int CSettingsDlg::FindPage(CSAPrefsSubDlg* pPage) const
{
    for (size_t i = 0; i < m_Pages.size(); ++i)
        if (m_Pages[i].pPage == pPage)
            return int(i);
    return -1;
}

void CSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SET_FRAME, m_Frame);
    DDX_Control(pDX, IDC_SET_TREE, m_Tree);
}

BOOL CSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Caption.SubclassDlgItem(IDC_SET_CAPTION, this);
    m_Tree.ModifyStyle(0, TVS_TRACKSELECT);
    m_Frame.GetWindowRect(&m_rectPage);
    ScreenToClient(&m_rectPage);
    m_rectPage.DeflateRect(2, 2);
    SetWindowText(m_strTitle);

    m_Caption.SetTextColor(::GetSysColor(COLOR_BTNFACE));
    m_Caption.SetFontWeight(FW_BOLD);
    m_Caption.SetFontHeight(14);
    m_Caption.SetFontFace("Verdana");
    m_Caption.SetConstantText(m_strConstantText);

    for (size_t i = 0; i < m_Pages.size(); ++i) {
        PageEntry& entry = m_Pages[i];
        HTREEITEM parent = TVI_ROOT;
        if (entry.pParent) {
            int p = FindPage(entry.pParent);
            if (p >= 0 && m_Pages[size_t(p)].hItem)
                parent = m_Pages[size_t(p)].hItem;
        }
        TVINSERTSTRUCT tvis{};
        tvis.hParent = parent;
        tvis.hInsertAfter = TVI_LAST;
        tvis.item.mask = TVIF_TEXT | TVIF_PARAM;
        tvis.item.pszText = LPSTR_TEXTCALLBACK;
        tvis.item.lParam = LPARAM(i);
        entry.hItem = m_Tree.InsertItem(&tvis);
    }
    if (HTREEITEM root = m_Tree.GetRootItem())
        m_Tree.Expand(root, TVE_EXPAND);

    int start = m_pStartPage ? FindPage(m_pStartPage) : -1;
    if (start < 0)
        start = 0;
    if (ShowPage(start))
        m_nCurPage = start;
    m_WhiteBrush.CreateSolidBrush(RGB(255, 255, 255));
    return FALSE;  // the page has the focus
}

BOOL CSettingsDlg::ShowPage(int nIndex)
{
    if (m_Caption.GetSafeHwnd())
        m_Caption.SetWindowText("");
    if (m_nCurPage >= 0 && m_nCurPage < int(m_Pages.size())) {
        CSAPrefsSubDlg* current = m_Pages[size_t(m_nCurPage)].pPage;
        if (current->GetSafeHwnd())
            current->ShowWindow(SW_HIDE);
    }
    if (nIndex < 0 || nIndex >= int(m_Pages.size()) || !m_Pages[size_t(nIndex)].pPage)
        return FALSE;
    PageEntry& entry = m_Pages[size_t(nIndex)];
    m_Caption.SetWindowText(entry.strCaption);
    if (!entry.pPage->GetSafeHwnd()) {
        if (!entry.pPage->Create(entry.nTemplateId, this))
            return FALSE;
        entry.pPage->ModifyStyle(WS_POPUP | WS_CAPTION, WS_CHILD);
    }
    entry.pPage->SetWindowPos(nullptr, m_rectPage.left, m_rectPage.top, m_rectPage.Width(), m_rectPage.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
    entry.pPage->ShowWindow(SW_SHOW);
    entry.pPage->SetFocus();
    if (entry.hItem)
        m_Tree.SelectItem(entry.hItem);
    return TRUE;
}

BOOL CSettingsDlg::ShowPage(CSAPrefsSubDlg* pPage)
{
    int index = FindPage(pPage);
    if (!ShowPage(index))
        return FALSE;
    m_nCurPage = index;
    return TRUE;
}

void CSettingsDlg::OnSelChanging(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (!m_bValidate || m_nCurPage < 0)
        return;
    CSAPrefsSubDlg* current = m_Pages[size_t(m_nCurPage)].pPage;
    if (current->GetSafeHwnd() && !current->UpdateData(TRUE)) {
        *pResult = 1;
        PostMessage(WM_RESTORE_FOCUS, WPARAM(::GetFocus()), 0);
    }
}

void CSettingsDlg::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* tv = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    int index = int(tv->itemNew.lParam);
    if (tv->itemNew.hItem)
        index = int(m_Tree.GetItemData(tv->itemNew.hItem));
    if (index >= 0 && index < int(m_Pages.size()) && index != m_nCurPage)
        PostMessage(WM_SHOW_PAGE, WPARAM(index), 0);
}

void CSettingsDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMTVDISPINFO*>(pNMHDR);
    size_t index = size_t(info->item.lParam);
    if ((info->item.mask & TVIF_TEXT) && index < m_Pages.size() && info->item.pszText && info->item.cchTextMax > 0)
        lstrcpyn(info->item.pszText, m_Pages[index].strCaption, info->item.cchTextMax);
    *pResult = 0;
}

LRESULT CSettingsDlg::OnShowPageMessage(WPARAM wParam, LPARAM)
{
    if (ShowPage(int(wParam)))
        m_nCurPage = int(wParam);
    return 0;
}

LRESULT CSettingsDlg::OnRestoreFocus(WPARAM wParam, LPARAM)
{
    HWND hwnd = reinterpret_cast<HWND>(wParam);
    if (hwnd && ::IsWindow(hwnd))
        ::SetFocus(hwnd);
    return 0;
}

void CSettingsDlg::OnOK()
{
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        CSAPrefsSubDlg* page = m_Pages[i].pPage;
        if (page->GetSafeHwnd() && !page->UpdateData(TRUE)) {
            if (ShowPage(int(i)))
                m_nCurPage = int(i);
            return;
        }
    }
    for (PageEntry& entry : m_Pages)
        if (entry.pPage->GetSafeHwnd())
            entry.pPage->OnOK();
    CDialog::OnOK();
}

void CSettingsDlg::OnCancel()
{
    for (PageEntry& entry : m_Pages)
        if (entry.pPage->GetSafeHwnd())
            entry.pPage->OnCancel();
    CDialog::OnCancel();
}

void CSettingsDlg::OnPhelp()
{
    if (m_nCurPage < 0 || m_nCurPage >= int(m_Pages.size()))
        return;
    CSAPrefsSubDlg* page = m_Pages[size_t(m_nCurPage)].pPage;
    if (!page->GetSafeHwnd())
        return;
    NMHDR hdr{};
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = IDD;
    hdr.code = kHelpNotifyCode;
    page->SendMessage(WM_NOTIFY, WPARAM(IDD), LPARAM(&hdr));
}

BOOL CSettingsDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

HBRUSH CSettingsDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (IsWhitenedKind(nCtlColor)) {
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->SetBkColor(RGB(255, 255, 255));
        if (nCtlColor == CTLCOLOR_STATIC && m_WhiteBrush.GetSafeHandle())
            brush = HBRUSH(m_WhiteBrush.GetSafeHandle());
    }
    return brush;
}

void CSettingsDlg::OnPaint()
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

// -- the pages ------------------------------------------------------------------------------

CPrefsGeneralPage::CPrefsGeneralPage(const AppSettings& s)
    : CSAPrefsSubDlg(IDD), m_bAllwaysRefresh(s.AllwaysRefresh), m_bEnableDetails(s.EnableDetails),
      m_bEnableMetadata(s.EnableMetadata), m_bEnableSystemDate(s.EnableSystemDate), m_bEnableLog(s.EnableLog),
      m_bEnableFade(s.EnableFade), m_nQueryRun(s.QueryRun ? 1 : 0), m_nWindowsMode(s.WindowsMode)
{
}

void CPrefsGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CSAPrefsSubDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PG_ALLWAYS_REFRESH, m_bAllwaysRefresh);
    DDX_Check(pDX, IDC_PG_DETAILS, m_bEnableDetails);
    DDX_Check(pDX, IDC_PG_METADATA, m_bEnableMetadata);
    DDX_Check(pDX, IDC_PG_SYSTEM_DATE, m_bEnableSystemDate);
    DDX_Check(pDX, IDC_PG_LOG, m_bEnableLog);
    DDX_Check(pDX, IDC_PG_FADE, m_bEnableFade);
    DDX_Radio(pDX, IDC_PG_QUERY_EDIT, m_nQueryRun);
    DDX_CBIndex(pDX, IDC_PG_LOOK, m_nWindowsMode);
}

BOOL CPrefsGeneralPage::OnInitDialog()
{
    for (const char* look : {"Normal", "Office XP", "Windows XP (Needs Windows XP)"})
        SendDlgItemMessage(IDC_PG_LOOK, CB_ADDSTRING, 0, LPARAM(look));
    return CSAPrefsSubDlg::OnInitDialog();
}

void CPrefsGeneralPage::CopyTo(AppSettings& s) const
{
    s.AllwaysRefresh = m_bAllwaysRefresh;
    s.EnableDetails = m_bEnableDetails;
    s.EnableMetadata = m_bEnableMetadata;
    s.EnableSystemDate = m_bEnableSystemDate;
    s.EnableLog = m_bEnableLog;
    s.EnableFade = m_bEnableFade;
    s.QueryRun = m_nQueryRun;
    s.WindowsMode = m_nWindowsMode;
}

CPrefsDataPage::CPrefsDataPage(const AppSettings& s)
    : CSAPrefsSubDlg(IDD), m_bEnableDAO36(s.EnableDAO36), m_bEnableHTMLW(s.EnableHTMLW), m_bEnableTextW(s.EnableTextW),
      m_bEnableWorkerThread(s.EnableWorkerThread), m_bUseDefaultDumpW(s.UseDefaultDumpW), m_bEnableCount(s.EnableCount),
      m_bEnableAutoData(s.EnableAutoData)
{
}

void CPrefsDataPage::DoDataExchange(CDataExchange* pDX)
{
    CSAPrefsSubDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PD_DAO36, m_bEnableDAO36);
    DDX_Check(pDX, IDC_PD_HTMLW, m_bEnableHTMLW);
    DDX_Check(pDX, IDC_PD_TEXTW, m_bEnableTextW);
    DDX_Check(pDX, IDC_PD_WORKER, m_bEnableWorkerThread);
    DDX_Check(pDX, IDC_PD_DUMPW, m_bUseDefaultDumpW);
    DDX_Check(pDX, IDC_PD_COUNT, m_bEnableCount);
    DDX_Check(pDX, IDC_PD_AUTODATA, m_bEnableAutoData);
}

BOOL CPrefsDataPage::OnInitDialog()
{
    CSAPrefsSubDlg::OnInitDialog();
    // Import and export run on the user-interface thread.
    if (CWnd* worker = GetDlgItem(IDC_PD_WORKER))
        worker->EnableWindow(FALSE);
    return TRUE;
}

void CPrefsDataPage::CopyTo(AppSettings& s) const
{
    s.EnableDAO36 = m_bEnableDAO36;
    s.EnableHTMLW = m_bEnableHTMLW;
    s.EnableTextW = m_bEnableTextW;
    s.EnableWorkerThread = 0;
    s.UseDefaultDumpW = m_bUseDefaultDumpW;
    s.EnableCount = m_bEnableCount;
    s.EnableAutoData = m_bEnableAutoData;
}

BEGIN_MESSAGE_MAP(CPrefsQueryPage, CSAPrefsSubDlg)
    ON_BN_CLICKED(IDC_PQ_GRID_COLOR, OnChooseColor)
END_MESSAGE_MAP()

CPrefsQueryPage::CPrefsQueryPage(const AppSettings& s)
    : CSAPrefsSubDlg(IDD), m_bAutoSize(s.AutoSize), m_bEnableFixCase(s.EnableFixCase),
      m_bEnableLeftMargin(s.EnableLeftMargin), m_bEnableQueryParse(s.EnableQueryParse),
      m_bEnableSyntaxColor(s.EnableSyntaxColor), m_bEnableAlternatedColors(s.EnableAlternatedColors),
      m_bEnableLineNumbering(s.EnableLineNumbering), m_nBlockSize(s.BlockSize), m_nRowLimit(s.RowLimit),
      m_crGridColor(COLORREF(s.GridColor)), m_strDefaultFont(s.DefaultFont)
{
}

void CPrefsQueryPage::DoDataExchange(CDataExchange* pDX)
{
    CSAPrefsSubDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PQ_AUTOSIZE, m_bAutoSize);
    DDX_Check(pDX, IDC_PQ_FIXCASE, m_bEnableFixCase);
    DDX_Check(pDX, IDC_PQ_LEFT_MARGIN, m_bEnableLeftMargin);
    DDX_Check(pDX, IDC_PQ_PARSE, m_bEnableQueryParse);
    DDX_Check(pDX, IDC_PQ_SYNTAX, m_bEnableSyntaxColor);
    DDX_Check(pDX, IDC_PQ_ALTERNATED, m_bEnableAlternatedColors);
    DDX_Check(pDX, IDC_PQ_LINE_NUMBERS, m_bEnableLineNumbering);
    DDX_Text(pDX, IDC_PQ_BLOCK_SIZE, m_nBlockSize);
    DDX_Text(pDX, IDC_PQ_ROW_LIMIT, m_nRowLimit);
    DDX_CBString(pDX, IDC_PQ_FONT, m_strDefaultFont);
}

BOOL CPrefsQueryPage::OnInitDialog()
{
    m_Fonts.SubclassDlgItem(IDC_PQ_FONT, this);
    m_Fonts.Setup(TRUETYPE_FONTTYPE | DEVICE_FONTTYPE | RASTER_FONTTYPE, DEFAULT_CHARSET, 0);
    // The stored face stays choosable even where that font is missing.
    m_Fonts.AddFace(m_strDefaultFont);
    const BOOL bResult = CSAPrefsSubDlg::OnInitDialog();
    m_Fonts.SelectFont(m_strDefaultFont, DEFAULT_CHARSET);
    return bResult;
}

void CPrefsQueryPage::OnChooseColor()
{
    CColorDialog dlg(m_crGridColor, CC_FULLOPEN, this);
    if (dlg.DoModal() == IDOK)
        m_crGridColor = dlg.GetColor();
}

void CPrefsQueryPage::CopyTo(AppSettings& s) const
{
    s.AutoSize = m_bAutoSize;
    s.EnableFixCase = m_bEnableFixCase;
    s.EnableLeftMargin = m_bEnableLeftMargin;
    s.EnableQueryParse = m_bEnableQueryParse;
    s.EnableSyntaxColor = m_bEnableSyntaxColor;
    s.EnableAlternatedColors = m_bEnableAlternatedColors;
    s.EnableLineNumbering = m_bEnableLineNumbering;
    s.BlockSize = m_nBlockSize;
    s.RowLimit = m_nRowLimit;
    if (m_crGridColor != 0)
        s.GridColor = int(m_crGridColor);
    s.DefaultFont = m_strDefaultFont;
}

CPrefsSecurityPage::CPrefsSecurityPage(const AppSettings& s)
    : CSAPrefsSubDlg(IDD), m_bAskPassword(s.AskPassword), m_bDoNotSavePasswords(s.SavePasswords ? 0 : 1),
      m_bHideSystemObjects(s.HideSystemObjects), m_bLogServerSQL(s.LogServerSQL), m_bAskBeforeDrop(s.AskBeforeDrop),
      m_bUseActiveConnection(s.UseActiveConnection)
{
}

void CPrefsSecurityPage::DoDataExchange(CDataExchange* pDX)
{
    CSAPrefsSubDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_PS_ASK_PASSWORD, m_bAskPassword);
    DDX_Check(pDX, IDC_PS_NO_SAVE_PASSWORDS, m_bDoNotSavePasswords);
    DDX_Check(pDX, IDC_PS_HIDE_SYSTEM, m_bHideSystemObjects);
    DDX_Check(pDX, IDC_PS_LOG_SQL, m_bLogServerSQL);
    DDX_Check(pDX, IDC_PS_ASK_DROP, m_bAskBeforeDrop);
    DDX_Check(pDX, IDC_PS_ACTIVE_CONNECTION, m_bUseActiveConnection);
}

void CPrefsSecurityPage::CopyTo(AppSettings& s) const
{
    s.AskPassword = m_bAskPassword;
    s.SavePasswords = m_bDoNotSavePasswords ? 0 : 1;
    s.HideSystemObjects = m_bHideSystemObjects;
    s.LogServerSQL = m_bLogServerSQL;
    s.AskBeforeDrop = m_bAskBeforeDrop;
    s.UseActiveConnection = m_bUseActiveConnection;
}

// -- the command ---------------------------------------------------------------------------------

void ApplyLook(int nWindowsMode)
{
    const CRuntimeClass* look = RUNTIME_CLASS(CKitVisualManager);
    if (nWindowsMode == 1)
        look = RUNTIME_CLASS(CKitVisualManagerXP);
    else if (nWindowsMode == 2)
        look = RUNTIME_CLASS(CKitWinXPVisualManager);
    CKitVisualManager::SetDefaultManager(look);
    CKitVisualManager::GetActiveManager()->SetLook2000(TRUE);
    CKitVisualManager::RedrawAll();
}

BOOL RunPreferences(AppSettings& settings, CWnd* pParent)
{
    CSettingsDlg dlg(pParent);
    CPrefsGeneralPage general(settings);
    CPrefsDataPage data(settings);
    CPrefsQueryPage query(settings);
    CPrefsSecurityPage security(settings);
    CString caption;
    caption.LoadString(IDS_PREFS_GENERAL);
    dlg.AddPage(general, caption);
    caption.LoadString(IDS_PREFS_DATA);
    dlg.AddPage(data, caption);
    caption.LoadString(IDS_PREFS_QUERY);
    dlg.AddPage(query, caption);
    caption.LoadString(IDS_PREFS_SECURITY);
    dlg.AddPage(security, caption);
    CString title;
    title.LoadString(IDS_PREFS_TITLE);
    dlg.SetTitle(title);
    dlg.SetConstantText("Ostrel");
    if (dlg.DoModal() != IDOK)
        return FALSE;
    if (general.m_nWindowsMode != settings.WindowsMode)
        ApplyLook(general.m_nWindowsMode);
    general.CopyTo(settings);
    data.CopyTo(settings);
    query.CopyTo(settings);
    security.CopyTo(settings);
    return TRUE;
}
