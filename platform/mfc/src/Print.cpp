// Printing: the printer the job prints on, the page loop of File Print,
// the application's printer settings, and the print preview.
#include "PrinterSettings.h"
#include "SafeHandles.h"
#include "ThreadState.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)
IMPLEMENT_DYNAMIC(CPrintPreviewFrame, CFrameWnd)

namespace {

// The file the default printer writes: the document's name in the
// temporary folder.
CString DefaultOutput(CView* pView)
{
    CString title;
    if (CDocument* pDoc = pView->GetDocument())
        title = pDoc->GetTitle();
    if (title.IsEmpty())
        title = AfxGetAppName();
    if (title.IsEmpty())
        title = "Document";
    // What a file name cannot hold.
    for (int i = 0; i < title.GetLength(); ++i)
        if (std::strchr("/\\:*?\"<>|", title[i]))
            title.SetAt(i, '_');
    char folder[MAX_PATH * 4] = {};
    ::GetTempPath(sizeof folder, folder);
    CString path = folder;
    path += title;
    if (path.Right(4).CompareNoCase(".pdf") != 0)
        path += ".pdf";
    return path;
}

} // namespace

// -- CPrintInfo ----------------------------------------------------------------------------------
CPrintInfo::CPrintInfo() = default;

CPrintInfo::~CPrintInfo()
{
    if (m_hPrinterDC)
        ::DeleteDC(m_hPrinterDC);
}

// -- the application's printer ---------------------------------------------------------------------
void CWinApp::SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld)
{
    if (bFreeOld) {
        if (m_hDevNames && m_hDevNames != hDevNames)
            ::GlobalFree(m_hDevNames);
        if (m_hDevMode && m_hDevMode != hDevMode)
            ::GlobalFree(m_hDevMode);
    }
    m_hDevNames = hDevNames;
    m_hDevMode = hDevMode;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    if (m_hDevNames) {
        HDC hDC = afx::CreatePrinterDC(m_hDevNames, m_hDevMode);
        return hDC && dc.Attach(hDC);
    }
    HDC hDC = ::CreateDC(nullptr, "PDF file", nullptr, nullptr);
    return hDC && dc.Attach(hDC);
}

void CWinApp::OnFilePrintSetup()
{
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    HWND hWndTop = nullptr;
    pd.hwndOwner = afx::Hwnd(CWnd::GetSafeOwner(nullptr, &hWndTop));
    pd.hDevMode = m_hDevMode;
    pd.hDevNames = m_hDevNames;
    pd.Flags = PD_PRINTSETUP;
    BOOL ok = ::PrintDlg(&pd);
    if (hWndTop)
        ::EnableWindow(hWndTop, TRUE);
    // The dialog freed the settings it replaced.
    if (ok)
        SelectPrinter(pd.hDevNames, pd.hDevMode, FALSE);
}

// -- the view's printing -------------------------------------------------------------------------------
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        // No dialog: the application's printer as it is.
        if (!pInfo->m_hPrinterDC) {
            CDC dc;
            if (!pApp || !pApp->CreatePrinterDC(dc))
                return FALSE;
            pInfo->m_hPrinterDC = dc.Detach();
            if (!pApp->m_hDevNames || afx::DevNamesString(pApp->m_hDevNames, &DEVNAMES::wOutputOffset).IsEmpty())
                pInfo->m_strOutput = DefaultOutput(this);
        }
        pInfo->SetFromPage(pInfo->GetMinPage());
        pInfo->SetToPage(pInfo->GetMaxPage());
    } else {
        PRINTDLG pd{};
        pd.lStructSize = sizeof pd;
        HWND hWndTop = nullptr;
        pd.hwndOwner = afx::Hwnd(CWnd::GetSafeOwner(nullptr, &hWndTop));
        pd.hDevMode = pApp ? pApp->m_hDevMode : nullptr;
        pd.hDevNames = pApp ? pApp->m_hDevNames : nullptr;
        pd.Flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC;
        if (pInfo->GetMaxPage() == 0xFFFF)
            pd.Flags |= PD_NOPAGENUMS;
        pd.nMinPage = WORD(pInfo->GetMinPage());
        pd.nMaxPage = WORD(pInfo->GetMaxPage());
        pd.nFromPage = WORD(pInfo->GetMinPage());
        pd.nToPage = WORD(pInfo->GetMaxPage());
        pd.nCopies = 1;
        BOOL ok = ::PrintDlg(&pd);
        if (hWndTop)
            ::EnableWindow(hWndTop, TRUE);
        if (!ok)
            return FALSE;
        if (pApp)
            pApp->SelectPrinter(pd.hDevNames, pd.hDevMode, FALSE);
        pInfo->m_hPrinterDC = pd.hDC;
        if (pd.Flags & PD_PAGENUMS) {
            pInfo->SetFromPage(pd.nFromPage);
            pInfo->SetToPage(pd.nToPage);
        } else {
            pInfo->SetFromPage(pInfo->GetMinPage());
            pInfo->SetToPage(pInfo->GetMaxPage());
        }
        // "PDF file" without a name of the user's: the default file.
        if (afx::DevNamesString(pd.hDevNames, &DEVNAMES::wOutputOffset).IsEmpty() &&
            afx::DevNamesString(pd.hDevNames, &DEVNAMES::wDeviceOffset) == "PDF file")
            pInfo->m_strOutput = DefaultOutput(this);
    }
    if (pApp)
        pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages ? pApp->m_nNumPreviewPages : 1;
    pInfo->m_strPageDesc = afx::LoadText(AFX_IDS_PREVIEWPAGEDESC);
    return pInfo->m_hPrinterDC != nullptr;
}

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    const MSG* msg = GetCurrentMessage();
    if (LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT) {
        // /pt names the printer on the command line.
        CWinApp* pApp = AfxGetApp();
        CCommandLineInfo* pCmdInfo = pApp ? pApp->m_pCmdInfo : nullptr;
        if (pCmdInfo && pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
            printInfo.m_hPrinterDC = ::CreateDC(
                pCmdInfo->m_strDriverName.IsEmpty() ? nullptr : pCmdInfo->m_strDriverName.GetString(),
                pCmdInfo->m_strPrinterName,
                pCmdInfo->m_strPortName.IsEmpty() ? nullptr : pCmdInfo->m_strPortName.GetString(), nullptr);
            if (!printInfo.m_hPrinterDC) {
                AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
                return;
            }
        }
        printInfo.m_bDirect = TRUE;
    }
    if (!OnPreparePrinting(&printInfo) || !printInfo.m_hPrinterDC)
        return;

    CString title;
    if (CDocument* pDoc = GetDocument())
        title = pDoc->GetTitle();
    else if (CFrameWnd* frame = GetParentFrame())
        frame->GetWindowText(title);
    DOCINFO docInfo{};
    docInfo.cbSize = sizeof docInfo;
    docInfo.lpszDocName = title;
    docInfo.lpszOutput = printInfo.m_strOutput.IsEmpty() ? nullptr : printInfo.m_strOutput.GetString();

    CDC dcPrint;
    dcPrint.Attach(printInfo.m_hPrinterDC);
    dcPrint.m_bPrinting = TRUE;
    OnBeginPrinting(&dcPrint, &printInfo);
    // The program waits while it prints.
    CWnd* pMainWnd = AfxGetMainWnd();
    BOOL mainWasEnabled = pMainWnd && pMainWnd->m_hWnd && pMainWnd->IsWindowEnabled();
    if (mainWasEnabled)
        pMainWnd->EnableWindow(FALSE);
    auto finish = [&] {
        if (mainWasEnabled && pMainWnd->m_hWnd)
            pMainWnd->EnableWindow(TRUE);
        OnEndPrinting(&dcPrint, &printInfo);
        // The DC is the job's: CPrintInfo deletes it.
        dcPrint.Detach();
    };
    if (dcPrint.StartDoc(&docInfo) <= 0) {
        finish();
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }

    UINT nStart = printInfo.GetFromPage();
    UINT nEnd = printInfo.GetToPage();
    nStart = std::clamp(nStart, printInfo.GetMinPage(), printInfo.GetMaxPage());
    nEnd = std::clamp(nEnd, printInfo.GetMinPage(), printInfo.GetMaxPage());
    int nStep = nEnd >= nStart ? 1 : -1;
    UINT nStop = nEnd == 0xFFFF ? 0xFFFF : UINT(int(nEnd) + nStep);
    BOOL bError = FALSE;
    CWaitCursor wait;
    for (printInfo.m_nCurPage = nStart; printInfo.m_nCurPage != nStop; printInfo.m_nCurPage = UINT(int(printInfo.m_nCurPage) + nStep)) {
        OnPrepareDC(&dcPrint, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;
        printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&printInfo.m_rectDraw);
        if (dcPrint.StartPage() <= 0) {
            bError = TRUE;
            break;
        }
        // Starting a page resets the DC: prepared again for drawing.
        OnPrepareDC(&dcPrint, &printInfo);
        OnPrint(&dcPrint, &printInfo);
        if (dcPrint.EndPage() <= 0) {
            bError = TRUE;
            break;
        }
    }
    if (!bError)
        dcPrint.EndDoc();
    else
        dcPrint.AbortDoc();
    finish();
}

// -- CPreviewDC -------------------------------------------------------------------------------------
CPreviewDC::~CPreviewDC()
{
    // Neither DC is this object's.
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
}

void CPreviewDC::SetPrinterDC(HDC hPrinterDC)
{
    m_hAttribDC = hPrinterDC;
    MirrorMapping();
}

void CPreviewDC::SetPageRect(const CRect& rectPage)
{
    m_rectPage = rectPage;
    MirrorMapping();
}

void CPreviewDC::SetOutputDC(HDC hDC)
{
    m_hDC = hDC;
    MirrorMapping();
}

void CPreviewDC::ReleaseOutputDC()
{
    m_hDC = nullptr;
}

void CPreviewDC::MirrorMapping()
{
    if (!m_hDC || !m_hAttribDC || m_rectPage.IsRectEmpty())
        return;
    // The printer's mapping, then its device pixels onto the page rectangle:
    // the extents carry both ratios so that no precision is lost.
    POINT wo{}, vo{};
    SIZE we{}, ve{};
    ::GetWindowOrgEx(m_hAttribDC, &wo);
    ::GetViewportOrgEx(m_hAttribDC, &vo);
    ::GetWindowExtEx(m_hAttribDC, &we);
    ::GetViewportExtEx(m_hAttribDC, &ve);
    int hr = ::GetDeviceCaps(m_hAttribDC, HORZRES);
    int vr = ::GetDeviceCaps(m_hAttribDC, VERTRES);
    if (hr <= 0 || vr <= 0)
        return;
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowOrgEx(m_hDC, wo.x, wo.y, nullptr);
    ::SetWindowExtEx(m_hDC, we.cx * hr, we.cy * vr, nullptr);
    ::SetViewportOrgEx(m_hDC, m_rectPage.left + ::MulDiv(vo.x, m_rectPage.Width(), hr),
                       m_rectPage.top + ::MulDiv(vo.y, m_rectPage.Height(), vr), nullptr);
    ::SetViewportExtEx(m_hDC, ve.cx * m_rectPage.Width(), ve.cy * m_rectPage.Height(), nullptr);
}

int CPreviewDC::SaveDC()
{
    return CDC::SaveDC();
}

BOOL CPreviewDC::RestoreDC(int nSavedDC)
{
    BOOL ok = CDC::RestoreDC(nSavedDC);
    MirrorMapping();
    return ok;
}

// Each mapping call changes the printer's mapping, which the output follows.
int CPreviewDC::SetMapMode(int nMapMode)
{
    int old = ::SetMapMode(m_hAttribDC, nMapMode);
    MirrorMapping();
    return old;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y)
{
    POINT old{};
    ::SetViewportOrgEx(m_hAttribDC, x, y, &old);
    MirrorMapping();
    return old;
}

CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT old{};
    ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &old);
    MirrorMapping();
    return old;
}

CSize CPreviewDC::SetViewportExt(int cx, int cy)
{
    SIZE old{};
    ::SetViewportExtEx(m_hAttribDC, cx, cy, &old);
    MirrorMapping();
    return old;
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE old{};
    ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &old);
    MirrorMapping();
    return old;
}

CPoint CPreviewDC::SetWindowOrg(int x, int y)
{
    POINT old{};
    ::SetWindowOrgEx(m_hAttribDC, x, y, &old);
    MirrorMapping();
    return old;
}

CPoint CPreviewDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT old{};
    ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &old);
    MirrorMapping();
    return old;
}

CSize CPreviewDC::SetWindowExt(int cx, int cy)
{
    SIZE old{};
    ::SetWindowExtEx(m_hAttribDC, cx, cy, &old);
    MirrorMapping();
    return old;
}

CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE old{};
    ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &old);
    MirrorMapping();
    return old;
}

// -- the print preview ------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CPrintPreviewFrame, CFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_DISABLEMODAL, OnDisableModal)
    ON_COMMAND(ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(ID_PREVIEW_NEXT, OnPreviewNext)
    ON_COMMAND(ID_PREVIEW_PREV, OnPreviewPrev)
    ON_COMMAND(ID_PREVIEW_NUMPAGE, OnPreviewNumPage)
    ON_COMMAND(ID_PREVIEW_ZOOMIN, OnPreviewZoomIn)
    ON_COMMAND(ID_PREVIEW_ZOOMOUT, OnPreviewZoomOut)
END_MESSAGE_MAP()

namespace {

std::vector<CPrintPreviewFrame*>& OpenPreviews()
{
    static std::vector<CPrintPreviewFrame*> previews;
    return previews;
}

// Closing the view's frame while its preview is open closes the preview
// instead.
BOOL CALLBACK ClosePreviewOf(CFrameWnd* pFrame)
{
    for (CPrintPreviewFrame* p : OpenPreviews())
        if (p->GetPrintView() && p->GetPrintView()->GetTopLevelFrame() == pFrame) {
            p->Close();
            break;
        }
    return FALSE;
}

const int kMargin = 8;  // pixels of grey around the pages

} // namespace

CPrintPreviewFrame* CPrintPreviewFrame::Open(CView* pView)
{
    auto* frame = new CPrintPreviewFrame;
    if (!frame->Prepare(pView)) {
        delete frame;
        return nullptr;
    }
    // A frame whose window could not be made has deleted itself.
    return frame->Start() ? frame : nullptr;
}

CPrintPreviewFrame::~CPrintPreviewFrame()
{
    auto& open = OpenPreviews();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    // The printer's DC belongs to the job (m_pInfo), not to m_printerDC.
    m_printerDC.m_hDC = nullptr;
    m_printerDC.m_hAttribDC = nullptr;
    delete m_pInfo;
}

BOOL CPrintPreviewFrame::Prepare(CView* pView)
{
    m_pPrintView = pView;
    m_pViewFrame = pView->GetTopLevelFrame();
    m_pInfo = new CPrintInfo;
    m_pInfo->m_bPreview = TRUE;
    if (!pView->OnPreparePrinting(m_pInfo) || !m_pInfo->m_hPrinterDC)
        return FALSE;
    m_printerDC.m_hDC = m_pInfo->m_hPrinterDC;
    m_printerDC.m_hAttribDC = m_pInfo->m_hPrinterDC;
    m_printerDC.m_bPrinting = TRUE;
    m_nPages = m_pInfo->m_nNumPreviewPages == 2 ? 2 : 1;
    m_nCurrentPage = std::clamp(m_pInfo->m_nCurPage, m_pInfo->GetMinPage(), m_pInfo->GetMaxPage());
    return TRUE;
}

BOOL CPrintPreviewFrame::Start()
{
    CRect rc = rectDefault;
    CString title;
    if (m_pViewFrame) {
        m_pViewFrame->GetWindowRect(&rc);
        m_pViewFrame->GetWindowText(title);
    }
    HMENU menu = ::LoadMenu(afx::FrameworkModule(), "OSTREL_PREVIEW_MENU");
    m_strTitle = title;
    if (!CreateEx(0, AfxFrameworkClassName(AFX_MDIFRAME_CLASS), title, WS_OVERLAPPEDWINDOW, rc.left, rc.top,
                  afx::CreateWidth(rc), afx::CreateHeight(rc), afx::Hwnd(m_pViewFrame), menu, nullptr)) {
        if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    m_pPrintView->OnBeginPrinting(&m_printerDC, m_pInfo);
    m_bStarted = TRUE;
    // The view's frame waits while the preview is open (the preview itself
    // declines to be disabled with it).
    if (m_pViewFrame) {
        m_pViewFrame->OnSetPreviewMode(TRUE, &m_state);
        m_state.lpfnCloseProc = m_pViewFrame->m_lpfnCloseProc;
        m_pViewFrame->m_lpfnCloseProc = ClosePreviewOf;
    }
    OpenPreviews().push_back(this);
    UpdateCommands();
    ShowWindow(SW_SHOW);
    UpdateWindow();
    SetMessageText(AFX_IDS_PREVIEW_CLOSE);
    return TRUE;
}

LRESULT CPrintPreviewFrame::OnDisableModal(WPARAM, LPARAM)
{
    return TRUE;
}

UINT CPrintPreviewFrame::GetPageCount() const
{
    return m_pInfo ? m_pInfo->GetMaxPage() : 0;
}

void CPrintPreviewFrame::SetCurrentPage(UINT nPage)
{
    UINT last = m_pInfo->GetMaxPage();
    if (m_nPages == 2 && last != 0xFFFF && last > m_pInfo->GetMinPage())
        --last;  // the second page of the pair is the last one
    m_nCurrentPage = std::clamp(nPage, m_pInfo->GetMinPage(), last);
    UpdateCommands();
    Invalidate(TRUE);
}

void CPrintPreviewFrame::UpdateCommands()
{
    HMENU menu = ::GetMenu(m_hWnd);
    if (!menu)
        return;
    UINT last = m_pInfo->GetMaxPage();
    bool canNext = last == 0xFFFF || m_nCurrentPage + m_nPages - 1 < last;
    auto enable = [menu](UINT id, bool on) { ::EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    enable(ID_PREVIEW_NEXT, canNext);
    enable(ID_PREVIEW_PREV, m_nCurrentPage > m_pInfo->GetMinPage());
    enable(ID_PREVIEW_ZOOMIN, m_nZoom < 2);
    enable(ID_PREVIEW_ZOOMOUT, m_nZoom > 0);
    CString pages = afx::LoadText(m_nPages == 2 ? AFX_IDS_ONEPAGE : AFX_IDS_TWOPAGE);
    ::ModifyMenu(menu, ID_PREVIEW_NUMPAGE, MF_BYCOMMAND | MF_STRING, ID_PREVIEW_NUMPAGE, pages);
    ::DrawMenuBar(m_hWnd);
}

CRect CPrintPreviewFrame::PageRect(int i, const CRect& rcClient) const
{
    // The page keeps the printer's proportions; at zoom 0 the pages fit
    // the window, each zoom step makes them half as large again.
    double pw = m_printerDC.GetDeviceCaps(HORZRES);
    double ph = m_printerDC.GetDeviceCaps(VERTRES);
    if (pw <= 0 || ph <= 0)
        return CRect();
    int n = int(m_nPages);
    double availW = double(rcClient.Width() - kMargin * (n + 1)) / n;
    double availH = double(rcClient.Height() - kMargin * 2);
    double scale = std::min(availW / pw, availH / ph);
    scale *= 1.0 + 0.5 * m_nZoom;
    int w = int(pw * scale);
    int h = int(ph * scale);
    int total = n * w + (n - 1) * kMargin;
    int x0 = rcClient.left + std::max(kMargin, (rcClient.Width() - total) / 2);
    int y0 = rcClient.top + std::max(kMargin, (rcClient.Height() - h) / 2);
    return CRect(x0 + i * (w + kMargin), y0, x0 + i * (w + kMargin) + w, y0 + h);
}

BOOL CPrintPreviewFrame::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPrintPreviewFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_APPWORKSPACE));
    if (!m_pPrintView || !m_pInfo)
        return;
    for (UINT i = 0; i < m_nPages; ++i) {
        UINT page = m_nCurrentPage + i;
        if (m_pInfo->GetMaxPage() != 0xFFFF && page > m_pInfo->GetMaxPage())
            break;
        CRect rcPage = PageRect(int(i), rcClient);
        if (rcPage.IsRectEmpty())
            break;
        // The sheet with its shadow, then what the view prints on it.
        dc.FillSolidRect(rcPage.left + 3, rcPage.top + 3, rcPage.Width(), rcPage.Height(), RGB(0, 0, 0));
        dc.FillSolidRect(&rcPage, RGB(255, 255, 255));
        int saved = ::SaveDC(dc.m_hDC);
        ::IntersectClipRect(dc.m_hDC, rcPage.left, rcPage.top, rcPage.right, rcPage.bottom);
        int savedPrinter = ::SaveDC(m_printerDC.m_hDC);
        {
            CPreviewDC preview;
            preview.m_bPrinting = TRUE;
            preview.SetPrinterDC(m_printerDC.m_hDC);
            preview.SetOutputDC(dc.m_hDC);
            preview.SetPageRect(rcPage);
            m_pInfo->m_nCurPage = page;
            m_pInfo->m_bContinuePrinting = TRUE;
            m_pPrintView->OnPrepareDC(&preview, m_pInfo);
            if (m_pInfo->m_bContinuePrinting) {
                m_pInfo->m_rectDraw.SetRect(0, 0, m_printerDC.GetDeviceCaps(HORZRES), m_printerDC.GetDeviceCaps(VERTRES));
                preview.DPtoLP(&m_pInfo->m_rectDraw);
                m_pPrintView->OnPrint(&preview, m_pInfo);
            }
        }
        ::RestoreDC(m_printerDC.m_hDC, savedPrinter);
        ::RestoreDC(dc.m_hDC, saved);
        if (!m_pInfo->m_bContinuePrinting)
            break;
    }
}

void CPrintPreviewFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    Invalidate(TRUE);
}

void CPrintPreviewFrame::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_ESCAPE: OnPreviewClose(); return;
    case VK_NEXT: OnPreviewNext(); return;
    case VK_PRIOR: OnPreviewPrev(); return;
    default: CFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CPrintPreviewFrame::Close()
{
    DestroyWindow();
}

void CPrintPreviewFrame::OnClose()
{
    Close();
}

void CPrintPreviewFrame::OnDestroy()
{
    // However the window goes (its own Close, or with its owner), the view
    // ends its printing and its frame comes back.
    if (m_bStarted && !m_bClosing) {
        m_bClosing = TRUE;
        m_pPrintView->OnEndPrinting(&m_printerDC, m_pInfo);
        if (m_pViewFrame) {
            m_pViewFrame->m_lpfnCloseProc = m_state.lpfnCloseProc;
            m_pViewFrame->OnSetPreviewMode(FALSE, &m_state);
            if (m_pViewFrame->m_hWnd)
                m_pViewFrame->SetActiveWindow();
        }
        auto& open = OpenPreviews();
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
    }
    CFrameWnd::OnDestroy();
}

void CPrintPreviewFrame::OnPreviewClose()
{
    Close();
}

void CPrintPreviewFrame::OnPreviewPrint()
{
    HWND hView = afx::Hwnd(m_pPrintView);
    Close();
    // The view prints as File Print does (its own handler may catch it).
    if (::IsWindow(hView))
        ::SendMessage(hView, WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPrintPreviewFrame::OnPreviewNext()
{
    SetCurrentPage(m_nCurrentPage + 1);
}

void CPrintPreviewFrame::OnPreviewPrev()
{
    if (m_nCurrentPage > m_pInfo->GetMinPage())
        SetCurrentPage(m_nCurrentPage - 1);
}

void CPrintPreviewFrame::OnPreviewNumPage()
{
    m_nPages = m_nPages == 1 ? 2 : 1;
    SetCurrentPage(m_nCurrentPage);
}

void CPrintPreviewFrame::OnPreviewZoomIn()
{
    if (m_nZoom < 2)
        ++m_nZoom;
    UpdateCommands();
    Invalidate(TRUE);
}

void CPrintPreviewFrame::OnPreviewZoomOut()
{
    if (m_nZoom > 0)
        --m_nZoom;
    UpdateCommands();
    Invalidate(TRUE);
}
