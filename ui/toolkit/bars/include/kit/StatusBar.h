// CKitStatusBar: the toolkit's status bar. A row of panes, each with a
// command id, a style, a text, an optional icon or animated icon strip, a
// tooltip and a progress indicator; one pane may stretch. A size grip sits
// at the right end while the frame can be resized (not maximised, a
// thick frame, the bar at the frame's bottom right). Painted double
// buffered through the current look; the pane with id 0 answers the
// window-text messages, so the frame's prompts show there.
//
// A pane owns its text, tooltip, images and animation timer; replacing the
// panes (SetIndicators) or destroying the window releases them.
#pragma once

#include "mfc/Mfc.h"

#include <vector>

// Pane styles.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS 0x0100
#define SBPS_POPOUT 0x0200
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

struct CKitStatusBarPane {
    CRect rect;
    UINT nID = 0;
    UINT nStyle = 0;
    int cxText = 0;
    COLORREF clrText = COLORREF(-1);
    int cxIcon = 0;
    int cyIcon = 0;
    CString strText;
    CString strTip;
    HIMAGELIST hImages = nullptr;
    int nFrameCount = 0;
    int nCurrFrame = 0;
    int nProgressCurr = 0;
    int nProgressTotal = 0;
    COLORREF clrProgressBar = COLORREF(-1);
    COLORREF clrProgressBarDest = COLORREF(-1);
    COLORREF clrProgressText = COLORREF(-1);
    BOOL bProgressText = FALSE;
};

class CKitStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CKitStatusBar)
public:
    CKitStatusBar();
    ~CKitStatusBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT nID = AFX_IDW_STATUS_BAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                          UINT nID = AFX_IDW_STATUS_BAR);
    using CControlBar::CreateEx;

    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return int(m_panes.size()); }
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    CRect GetItemRect(int nIndex) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int GetPaneWidth(int nIndex) const;
    void SetPaneWidth(int nIndex, int cx);
    CString GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetTipText(int nIndex) const;
    void SetTipText(int nIndex, LPCTSTR pszTipText);
    void SetPaneIcon(int nIndex, HICON hIcon, BOOL bUpdate = TRUE);
    void SetPaneAnimation(int nIndex, HIMAGELIST hImageList, UINT nFrameRate = 500, BOOL bUpdate = TRUE);
    void SetPaneProgress(int nIndex, long nCurr, long nTotal = -1, BOOL bUpdate = TRUE);
    void SetPaneTextColor(int nIndex, COLORREF clrText = COLORREF(-1), BOOL bUpdate = TRUE);
    int GetCurrentFrame(int nIndex) const;
    // The pane under a client point, -1 when none.
    int HitTest(CPoint point) const;
    CRect GetSizeGripRect() const { return m_rectSizeBox; }
    BOOL IsGripHidden() const { return m_bHideSizeBox; }
    // A double click on a pane sends its command.
    void EnablePaneDoubleClick(BOOL bEnable = TRUE) { m_bPaneDoubleClick = bEnable; }

    // A pane with a tooltip is the tool under the mouse: the bar's window,
    // the pane's rectangle and id, the pane's tip text. Its tip shows in
    // the toolkit's tooltip font.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    virtual void DrawPane(CDC* pDC, CKitStatusBarPane& pane);
    void RecalcLayout();

protected:
    CKitStatusBarPane* Pane(int nIndex);
    const CKitStatusBarPane* Pane(int nIndex) const;
    void ReleasePane(CKitStatusBarPane& pane);
    void InvalidatePaneContent(const CKitStatusBarPane& pane);
    HFONT GetCurrentFont() const;

    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetFont(WPARAM, LPARAM);
    afx_msg LRESULT OnGetFont(WPARAM, LPARAM);
    afx_msg LRESULT OnSetText(WPARAM, LPARAM);
    afx_msg LRESULT OnGetText(WPARAM, LPARAM);
    afx_msg LRESULT OnGetTextLength(WPARAM, LPARAM);
    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM);
    afx_msg LRESULT OnSettingChange(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    std::vector<CKitStatusBarPane> m_panes;
    HFONT m_hFont = nullptr;
    int m_cxSizeBox = 0;
    BOOL m_bHideSizeBox = FALSE;
    BOOL m_bPaneDoubleClick = FALSE;
    CRect m_rectSizeBox;
};
