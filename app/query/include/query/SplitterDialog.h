// CSplitterDialog: a dialog whose client area is laid out by a tree of
// CSplitterPane nodes. The user drags the bars between the sides; the
// dialog cannot be sized below what the tree needs.
//
// A derived dialog builds its tree in OnInitDialog: AddPane for the root
// (then the nested nodes), AddWindow for the windows, then RecalcLayout or
// SetLayoutRect/SetLayoutTop. WM_SIZE, WM_SIZING and bar drags lay it out
// again; Esc during a drag cancels it.
#pragma once

#include "mfc/Mfc.h"
#include "shell/SplitterPane.h"

class CSplitterDialog : public CDialog {
public:
    CSplitterDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CSplitterDialog() override;

    // Direction: non-zero side by side, 0 stacked. Side 1 first, 2 second.
    CSplitterPane* AddPane(int nDirection, CSplitterPane* pParentNode = nullptr, int nSide = 1,
                           BOOL bResizable = TRUE);
    int AddWindow(CSplitterPane* pNode, CWnd* pWnd, int nSide, int nMinWidth, int nMinHeight, int nWidth = 0,
                  int nHeight = 0);
    int ShowPane(CSplitterPane* pNode, BOOL bShow, int nSide);
    void RecalcLayout();
    void SetLayoutRect(int left, int top, int right, int bottom);
    void SetLayoutRect(const CRect& rc) { SetLayoutRect(rc.left, rc.top, rc.right, rc.bottom); }
    void SetLayoutTop(int top);

    CSplitterPane* GetRoot() const { return m_pRoot; }
    BOOL IsTracking() const { return m_bTracking; }

    INT_PTR DoModal() override { return CDialog::DoModal(); }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    void DrawDragOutline(CPoint point, BOOL bFirst);
    void CancelTracking();

    CSplitterPane* m_pRoot = nullptr;
    BOOL m_bTracking = FALSE;
    CSplitterPane* m_pTracked = nullptr;
    int m_nLayoutLeft = 0, m_nLayoutTop = 0;
    int m_nRightMargin = 0, m_nBottomMargin = 0;
    CRect m_rectDrag{0, 0, 0, 0};
    CRect m_rectNewDrag{0, 0, 0, 0};
};
