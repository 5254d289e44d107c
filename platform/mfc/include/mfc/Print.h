// The printing framework: the state of one print job (CPrintInfo), the DC
// that shows a printed page on screen (CPreviewDC), and the print preview,
// a frame of its own that shows the pages as the printer will print them.
//
// A view prints through its virtuals (mfc/View.h): File Print asks
// OnPreparePrinting (which calls DoPreparePrinting for the printer and may
// set the page count with SetMaxPage), then OnBeginPrinting, then for each
// page from GetFromPage to GetToPage OnPrepareDC and OnPrint with
// m_rectDraw set to the page's printable area in logical units, and last
// OnEndPrinting. OnPrepareDC may clear m_bContinuePrinting to end a job
// whose length was not known. The printer of this platform writes PDF: the
// default printer, a file named after the document in the temporary folder,
// or a ".pdf" file the print dialog or the command line (/pt) names.
#pragma once

#include "mfc/Frame.h"
#include "mfc/Gdi.h"

class CView;
class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // The print dialog of the job when the dialog classes show one.
    CPrintDialog* m_pPD = nullptr;
    BOOL m_bDocObject = FALSE;
    BOOL m_bPreview = FALSE;
    // Printing without the print dialog (ID_FILE_PRINT_DIRECT, /p, /pt).
    BOOL m_bDirect = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    LPVOID m_lpUserData = nullptr;
    CRect m_rectDraw;
    DWORD m_dwFlags = 0;

    // The printer's DC for the job (deleted with the CPrintInfo) and, when
    // the output goes to a named file, that file.
    HDC m_hPrinterDC = nullptr;
    CString m_strOutput;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The range the user chose; the whole document unless they chose less.
    UINT GetFromPage() const { return m_nFromPage; }
    UINT GetToPage() const { return m_nToPage; }
    void SetFromPage(UINT n) { m_nFromPage = n; }
    void SetToPage(UINT n) { m_nToPage = n; }
    UINT GetOffsetPage() const { return m_nOffsetPage; }

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    UINT m_nFromPage = 1;
    UINT m_nToPage = 0xFFFF;
    UINT m_nOffsetPage = 0;
};

// A page on screen: the attribute DC is the printer's (fonts, metrics and
// mapping are the printer's), the output DC the screen's or a bitmap's,
// mapped so that the printer's page fills the output rectangle.
class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC() = default;
    ~CPreviewDC() override;

    // The printer's DC (not owned) and where its page lands on the output
    // DC: rectPage, in the output's device units.
    void SetPrinterDC(HDC hPrinterDC);
    void SetPageRect(const CRect& rectPage);

    void SetOutputDC(HDC hDC) override;
    void ReleaseOutputDC() override;
    int SaveDC() override;
    BOOL RestoreDC(int nSavedDC) override;
    int SetMapMode(int nMapMode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    CPoint SetWindowOrg(int x, int y) override;
    CPoint OffsetWindowOrg(int nWidth, int nHeight) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;

private:
    // Gives the output DC the printer's mapping, scaled onto the page rectangle.
    void MirrorMapping();
    CRect m_rectPage;
};

// What a frame keeps of itself while its preview is open.
struct CPrintPreviewState {
    UINT nIDMainPane = AFX_IDW_PANE_FIRST;
    HMENU hMenu = nullptr;
    DWORD dwStates = 0;
    HWND hWndFocus = nullptr;
    HACCEL hAccelTable = nullptr;
    BOOL(CALLBACK* lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
};

// The print preview: a frame owned by the view's frame, showing one or two
// pages at a time. Its menu bar holds the commands ID_PREVIEW_PRINT,
// ID_PREVIEW_NEXT, ID_PREVIEW_PREV, ID_PREVIEW_NUMPAGE, ID_PREVIEW_ZOOMIN,
// ID_PREVIEW_ZOOMOUT and ID_PREVIEW_CLOSE; the view's frame is disabled
// meanwhile (its OnSetPreviewMode is told).
class CPrintPreviewFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CPrintPreviewFrame)
public:
    // Opens the preview of pView; null when the view cancelled the printing.
    static CPrintPreviewFrame* Open(CView* pView);
    ~CPrintPreviewFrame() override;

    CView* GetPrintView() const { return m_pPrintView; }
    CPrintInfo* GetPrintInfo() const { return m_pInfo; }
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPageCount() const;
    int GetZoom() const { return m_nZoom; }
    UINT GetPagesShown() const { return m_nPages; }
    void SetCurrentPage(UINT nPage);
    void Close();

protected:
    CPrintPreviewFrame() = default;
    // Asks the view for the printer (FALSE: cancelled), then makes the window.
    BOOL Prepare(CView* pView);
    BOOL Start();
    void UpdateCommands();
    // The screen rectangle of page index i (0 or 1) for the client size.
    CRect PageRect(int i, const CRect& rcClient) const;

    CView* m_pPrintView = nullptr;
    CFrameWnd* m_pViewFrame = nullptr;
    CPrintInfo* m_pInfo = nullptr;
    CDC m_printerDC;
    CPrintPreviewState m_state;
    UINT m_nCurrentPage = 1;
    UINT m_nPages = 1;
    int m_nZoom = 0;  // 0: the whole page; 1, 2: larger
    BOOL m_bStarted = FALSE;
    BOOL m_bClosing = FALSE;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnDisableModal(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnPreviewNext();
    afx_msg void OnPreviewPrev();
    afx_msg void OnPreviewNumPage();
    afx_msg void OnPreviewZoomIn();
    afx_msg void OnPreviewZoomOut();

    DECLARE_MESSAGE_MAP()
};
