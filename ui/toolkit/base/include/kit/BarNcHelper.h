// CKitBarNcHelper: sizes and paints a toolbar's non-client area (its border
// and gripper) through the current look, and erases the bar's background
// with its parent's.
//
// The toolbar owns one helper and hands it WM_NCCALCSIZE, WM_NCPAINT and
// WM_ERASEBKGND. The helper never owns the bar.
#pragma once

#include "mfc/Mfc.h"

class CKitBarNcHelper {
public:
    explicit CKitBarNcHelper(CControlBar* pBar) : m_pBar(pBar) {}

    // Shrinks the client rectangle (in and out) by the bar's inside margins.
    void OnNcCalcSize(CRect& rectClient);
    // hUpdate: the message's update region, or HRGN(1) for the whole frame.
    void OnNcPaint(HRGN hUpdate = reinterpret_cast<HRGN>(1));
    // Paints the border and gripper in a DC whose origin is the window's
    // top-left corner (OnNcPaint gives it the window DC).
    void PaintFrame(CDC* pDC);
    void DrawBackground(CDC* pDC);

    // The gripper strip in window coordinates, empty without one.
    CRect GripperRect() const;

private:
    BOOL IsHorizontal() const;
    CControlBar* m_pBar;
};
