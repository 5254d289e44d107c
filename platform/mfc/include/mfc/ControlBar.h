// CControlBar: the base of the bars along a frame's edges (tool bars,
// status bars, dialog bars, docking bars), and CDialogBar, a bar made from a
// dialog template.
//
// What the frame needs of a bar: it takes its side of the frame's client
// area when the frame lays itself out (WM_SIZEPARENT, through
// CalcDynamicLayout), and at idle time it updates the commands it shows
// from the frame's routing (OnUpdateCmdUI). A bar is listed in its docking
// frame's m_listControlBars while its window exists.
//
// Sizes. CalcFixedLayout answers the bar's size along a side: the framework's
// own answer is what its borders and gripper take (32767 along the side when
// stretched); bars with contents add theirs. CalcDynamicLayout answers for
// a length and an LM_ mode: LM_HORZDOCK / LM_VERTDOCK a docked size, LM_MRUWIDTH
// the floating size at the last width used, LM_LENGTHY a length that is a
// height, LM_COMMIT makes the answer the last width used (m_nMRUWidth).
//
// The window's non-client area holds the CBRS_BORDER_ edges (one pixel each,
// two with CBRS_BORDER_3D) and, while docked, the gripper (CBRS_GRIPPER); the
// whole window answers HTCLIENT so that a press on the gripper or on a spot
// of the bar without a tool starts a drag (CDockContext, see mfc/Docking.h)
// and a double-click there toggles docking.
//
// Docking: EnableDocking gives the bar a dock context and the sides it may
// dock at; m_pDockSite is the frame it docks in, m_pDockBar the dock bar that
// holds it (a side of the frame or the floating frame's own). A hide or show
// asked with delay (DelayShow) takes effect at the next layout or idle pass;
// meanwhile IsVisible answers the state asked for.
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

// The framework's bar metrics: a border edge, a 3D border edge, the
// gripper's two ridges and the space on either side of them, and the
// overlap of neighbouring bars in a dock row (cxBorder2, cyBorder2).
#define AFX_CX_BORDER 1
#define AFX_CX_BORDER_3D 2
#define AFX_CX_GRIPPER 3
#define AFX_CY_GRIPPER 3
#define AFX_CX_BORDER_GRIPPER 2
#define AFX_CY_BORDER_GRIPPER 2
#define AFX_CX_BORDER2 2
#define AFX_CY_BORDER2 2

class CDockBar;
class CDockContext;
class CControlBarInfo;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The CBRS_ styles of the bar (the window style keeps the alignment too).
    DWORD m_dwStyle = 0;
    // The sides EnableDocking allowed (CBRS_ALIGN_, CBRS_FLOAT_MULTI).
    DWORD m_dwDockStyle = 0;
    // What docking fills in: the frame the bar docks in, the dock bar holding
    // it and its drag context (owned by the bar).
    CFrameWnd* m_pDockSite = nullptr;
    CDockBar* m_pDockBar = nullptr;
    CDockContext* m_pDockContext = nullptr;
    // The floating width last chosen (LM_COMMIT); 32767: none yet.
    int m_nMRUWidth = 32767;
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
    // The CBRS_ALIGN_ sides the bar may dock at (0: none); gives the bar
    // its dock context.
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    BOOL IsVisible() const;
    virtual BOOL IsDockBar() const { return FALSE; }
    // The frame the bar docks in, also while it floats.
    CFrameWnd* GetDockingFrame() const;
    // The bar's size: along its side, fitted to the space (bStretch) or its
    // own. The framework's answer is the room of its borders and gripper.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // Updates the states of the bar's commands from pTarget's handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {}
    // The space the bar's borders and gripper take around its contents,
    // taken off rect (the window's rectangle, or an empty one for the sizes).
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // What a dock state records of the bar, and applying such a record.
    virtual void GetBarInfo(CControlBarInfo* pInfo);
    virtual void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd);
    void DelayShow(BOOL bShow);
    virtual void DoPaint(CDC* pDC);
    // Paints the CBRS_BORDER_ edges inside rect and takes them off it.
    virtual void DrawBorders(CDC* pDC, CRect& rect);
    // Paints the gripper at the start of rect (the window's
    // rectangle in window coordinates).
    virtual void DrawGripper(CDC* pDC, const CRect& rect);
    // Told when SetBarStyle changes the style.
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;
    BOOL DestroyWindow() override;
    // Commands and notifications of the bar's controls the bar does not
    // handle itself go to its owner (the frame, also while it floats).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Applies a delayed show or hide; answers the style the layout uses.
    DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout);

protected:
    // The id shown in the message bar for the tool under the mouse (CBRS_FLYBY).
    INT_PTR m_nFlyByHit = -1;
    // The width of each CBRS_BORDER_ edge of this bar.
    int BorderWidth() const { return (m_dwStyle & CBRS_BORDER_3D) ? AFX_CX_BORDER_3D : AFX_CX_BORDER; }
    // The room the gripper takes (0 without one, or while floating).
    int GripperSize() const;
    // The borders and gripper of the non-client area, in window coordinates.
    void CalcNcInsets(CRect& insets) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// A bar whose contents are a dialog template's controls: the template's
// size is the bar's docked size (stretched along its side when asked), the
// controls' commands go to the bar's owner, and their states follow the
// frame's update handlers at idle.
class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();
    ~CDialogBar() override;

    // The bar from template lpszTemplateName (or nIDTemplate) as child nID
    // of pParentWnd, with the CBRS_ styles of nStyle.
    BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

    // The template's size in pixels.
    CSize m_sizeDefault;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    LPCTSTR m_lpszTemplateName = nullptr;
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
