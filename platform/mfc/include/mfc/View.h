// Views: the windows that show a document, inside a frame.
//
// A view draws the document in OnDraw, for the screen and for the printer
// alike (OnPrepareDC sets the DC up for either), is told of changes by its
// document (OnUpdate), becomes the frame's active view when clicked
// (OnMouseActivate) and then receives commands first. It is created by its
// frame from the document template, registers itself with its document and
// deletes itself when its window is gone.
//
// Printing (File Print, Print Preview) runs through the view's virtuals in
// this order: OnPreparePrinting (call DoPreparePrinting there, which asks
// for the printer), OnBeginPrinting, then for each page OnPrepareDC and
// OnPrint (which calls OnDraw), and OnEndPrinting. See mfc/Print.h.
//
// List and tree views wait for the list-view and tree-view controls.
#pragma once

#include "mfc/Wnd.h"

class CDocument;
class CFrameWnd;
class CPrintInfo;
class COleDataObject;
class CScrollBar;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
protected:
    CView() = default;

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // -- what derived classes override ---------------------------------------------------
    virtual void OnDraw(CDC* pDC) = 0;
    // Once the frame is complete and the document loaded (or renewed): by
    // default OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed; by default the whole view is repainted.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // Becoming (or ceasing to be) the frame's active view: by default the
    // active view takes the focus.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) {}
    virtual BOOL IsSelected(const CObject* pDocItem) const { return FALSE; }
    // Before each drawing, screen or printer (pInfo non-null when printing).
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // -- printing ----------------------------------------------------------------------
    // Must call DoPreparePrinting; FALSE cancels.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {}
    // One page, after OnPrepareDC: by default OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {}
    // Asks for the printer (the print dialog, unless printing directly or
    // previewing: then the default printer) and makes its DC; FALSE when the
    // user cancelled or there is no printer.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    // -- scrolling (what splitters and drags ask) ---------------------------------------
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) { return FALSE; }
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) { return FALSE; }

    // -- drops (a COleDropTarget registered for the view calls these) -----------------------
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave() {}
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // (DROPEFFECT)-1: not handled, OnDrop is called instead.
    virtual DROPEFFECT OnDropEx(COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual DROPEFFECT OnDragScroll(DWORD dwKeyState, CPoint point);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    // The view, then its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

protected:
    CDocument* m_pDocument = nullptr;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

    DECLARE_MESSAGE_MAP()

    friend class CDocument;
};

// A view that is a control of a registered window class: the control paints
// and handles its own messages; the view class routes commands and tells
// the document.
class CCtrlView : public CView {
    DECLARE_DYNCREATE(CCtrlView)
public:
    CCtrlView(LPCTSTR lpszClass = nullptr, DWORD dwStyle = 0);

    CString m_strClass;
    DWORD m_dwDefaultStyle;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;

protected:
    // The control paints itself.
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};

// The mapping mode of SetScaleToFitSize.
#define MM_SCALETOFIT (-1)

// A view larger than its window: it keeps the scroll bars and the DC's
// origin in step (OnPrepareDC), in any mapping mode.
class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
protected:
    CScrollView() = default;

public:
    static const SIZE sizeDefault;

    // The document's size and the page and line steps, in the logical units
    // of nMapMode (sizeDefault: a tenth of the total for a page, a tenth of
    // that for a line).
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // Draws the whole document fitted into the window, without scroll bars.
    void SetScaleToFitSize(SIZE sizeTotal);
    CPoint GetScrollPosition() const;        // logical units
    CPoint GetDeviceScrollPosition() const;  // pixels
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void ScrollToPosition(POINT pt);
    // Fills what the document does not cover.
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    void CheckScrollBars(BOOL& bHasHorzBar, BOOL& bHasVertBar) const;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

protected:
    void UpdateBars();
    void ScrollToDevicePosition(POINT ptDev);
    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bCenter = FALSE;
    BOOL m_bInsideUpdate = FALSE;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt);

    DECLARE_MESSAGE_MAP()
};
