// CControlBar: the base of the bars along a frame's edges (tool bars,
// status bars, dialog bars, docking bars).
//
// What the frame needs of a bar: it takes its side of the frame's client
// area when the frame lays itself out (WM_SIZEPARENT, through
// CalcDynamicLayout), and at idle time it updates the commands it shows
// from the frame's routing (OnUpdateCmdUI). A bar is listed in its frame's
// m_listControlBars while its window exists. Docking and floating are left
// to the classes that derive from this one.
#pragma once

#include "mfc/Wnd.h"

// -- bar styles (m_dwStyle; CBRS_ALIGN_ and CBRS_BORDER_ also in the window style) --
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// CalcDynamicLayout's modes.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

class CDockBar;
class CDockContext;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The CBRS_ styles of the bar (the window style keeps the alignment too).
    DWORD m_dwStyle = 0;
    // What docking fills in: the frame the bar docks in, the dock bar holding
    // it and its drag context.
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    CDockContext* m_pDockContext = nullptr;
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;
    BOOL m_bAutoDelete = FALSE;
    // A show or hide the next layout applies (ShowControlBar with bDelay).
    enum StateFlags { delayHide = 1, delayShow = 2 };
    UINT m_nStateFlags = 0;

    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle);
    void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
    BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
    BOOL IsVisible() const;
    CFrameWnd* GetDockingFrame() const;
    // The bar's size: along its side, fitted to the space (bStretch) or its
    // own. The default is the window's present size.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Updates the states of the bar's commands from pTarget's handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {}
    // The space the bar's borders and gripper take around its contents.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    void DelayShow(BOOL bShow);
    virtual void DoPaint(CDC* pDC);
    // Paints the CBRS_BORDER_ edges.
    void DrawBorders(CDC* pDC, CRect& rect);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

protected:
    // The id shown in the message bar for the tool under the mouse (CBRS_FLYBY).
    INT_PTR m_nFlyByHit = -1;
    // Applies a delayed show or hide; answers the style the layout uses.
    DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
