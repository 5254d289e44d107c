// CKitMiniDockFrameWnd: the floating frame of every toolkit frame. For a
// sizing bar it offers a roll-up button left of the close button that
// collapses the frame to its caption (manually, or automatically once the
// mouse has left it for a while), and it keeps the caption of a floating
// sizing bar on the work area.
//
// Roll-up modes (the bar's GetRollingType): 0 none, 1 manual, 2 automatic,
// 3 automatic pinned, 4 automatic narrowing, 5 automatic narrowing pinned.
// Automatic frames roll up on the seventh 250 ms tick of the UI clock with
// the mouse outside them and the focus elsewhere.
//
// A popup menu torn off by its strip becomes a toolbar in a frame of this
// class, which follows the pointer (its middle, 5 pixels below its top) until
// the button goes up. Esc, the right button or a lost capture cancel: the
// menu shows again and the new toolbar goes.
#pragma once

#include "mfc/Mfc.h"

class CKitSizingControlBar;
class CKitPopupMenu;

class CKitMiniDockFrameWnd : public CMiniDockFrameWnd {
    DECLARE_DYNCREATE(CKitMiniDockFrameWnd)
public:
    static constexpr UINT kLeaveTick = 250;
    static constexpr int kLeaveTicks = 6;

    CKitMiniDockFrameWnd();
    ~CKitMiniDockFrameWnd() override;

    BOOL Create(CWnd* pParent, DWORD dwBarStyle) override;
    CKitSizingControlBar* GetSizingBar() const;
    BOOL IsRolled() const { return m_bIsRolled; }
    int GetRollingType() const { return m_nRollingType; }
    CRect GetRollButtonRect() const { return m_rectRollButton; }
    // The roll-up button's action.
    void ToggleRollUp();
    // Rolls the frame up or down now.
    void SetRolled(BOOL bRolled);
    // Drags the frame just made around the toolbar torn off pMenu: TRUE
    // when it was placed, FALSE when cancelled (the toolbar is deleted and
    // pMenu shows again). pMenu may be gone when it returns TRUE.
    BOOL StartTearOff(CKitPopupMenu* pMenu);
    // Where the pointer holds a frame being torn off, from its top-left.
    CPoint TearOffGrip() const;

protected:
    void CopyFromBar();
    void KeepCaptionOnWorkArea();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    // A right click on the frame asks its docking frame for the bars' menu.
    afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point);
    // ... instead of the system menu.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    // A sizing bar that refuses to hide keeps its frame open.
    afx_msg void OnClose();
    afx_msg void OnNcPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    int m_nRollingType = 0;
    BOOL m_bIsRolled = FALSE;
    CRect m_rectRollButton;
    int m_nLeaveCount = kLeaveTicks;
    BOOL m_bMovingSelf = FALSE;
};
