// KitPopupPlacement: where a popup menu goes on the screen. The popup
// fills in the request (the point asked for, its size, the work area of
// the monitor nearest to the point, what it opens from) and Calculate
// answers the place, the possibly shortened height and the side it took.
//
// Rules:
// - The result lies inside the work area: a popup that does not fit to the
//   right of its parent (or owner) opens on the other side, else it is
//   pushed against the edge; one that does not fit below opens above its
//   owner button, or on the side with more room, shortened and scrolling.
// - A submenu that has to move up ends level with its parent item.
// - Right-to-left and right-aligned requests give the right edge in x.
#pragma once

#include "mfc/Mfc.h"

struct KitPopupPlacement {
    enum Kind { Other = 0, SubMenu = 1, BarButton = 2, VerticalBarButton = 3 };

    // -- the request ---------------------------------------------------------------
    CPoint ptRequest;
    CSize size;
    CRect rectWork;
    Kind kind = Other;
    // The parent popup (submenu) or the owner button (bar) on the screen.
    CRect rectOwner;
    BOOL bRtl = FALSE;
    BOOL bRightAlign = FALSE;
    int nRowHeight = 0;

    // -- the answer ------------------------------------------------------------------
    // The left edge (the right edge for right-to-left layout) and the top.
    CPoint ptResult;
    CSize sizeResult;
    int nOwnerSide = 0;
    BOOL bScroll = FALSE;
    BOOL bGrowRight = TRUE;
    BOOL bGrowDown = TRUE;
    BOOL bForceGrowDown = FALSE;

    void Calculate();
};
