#include "kit/PopupPlacement.h"

#include <algorithm>

void KitPopupPlacement::Calculate()
{
    const CRect& work = rectWork;
    CPoint pt = ptRequest;
    CSize sz = size;
    nOwnerSide = 0;
    bScroll = FALSE;
    bGrowRight = bGrowDown = TRUE;
    bForceGrowDown = FALSE;

    // The point asked for lies on the work area.
    pt.x = std::max(work.left, std::min(pt.x, LONG(work.right)));
    pt.y = std::max(work.top, std::min(pt.y, LONG(work.bottom)));

    // -- across ------------------------------------------------------------------
    // With right-to-left layout x is the right edge; a right-aligned request
    // has been turned into a left edge by the caller.
    if (!bRtl) {
        if (pt.x + sz.cx > work.right) {
            bGrowRight = FALSE;
            if (kind == SubMenu) {
                pt.x = rectOwner.left - sz.cx;
                nOwnerSide = 4;
            } else if (kind == VerticalBarButton) {
                pt.x = rectOwner.left - sz.cx;
                nOwnerSide = 4;
            } else {
                pt.x = work.right - sz.cx - 1;
                nOwnerSide = 0;
            }
        }
        if (pt.x < work.left) {
            pt.x = work.left;
            nOwnerSide = 0;
        }
        if (pt.x + sz.cx > work.right)
            sz.cx = work.right - pt.x;  // wider than the whole work area
    } else {
        if (pt.x - sz.cx < work.left) {
            bGrowRight = FALSE;
            if (kind == SubMenu) {
                pt.x = rectOwner.right + sz.cx;
                nOwnerSide = 4;
            } else if (kind == VerticalBarButton) {
                pt.x = rectOwner.right + sz.cx;
                nOwnerSide = 3;
            } else {
                pt.x = work.left + sz.cx + 1;
                nOwnerSide = 0;
            }
        }
        if (pt.x > work.right) {
            pt.x = work.right;
            nOwnerSide = 0;
        }
        if (pt.x - sz.cx < work.left)
            sz.cx = pt.x - work.left;
    }

    // -- down --------------------------------------------------------------------
    if (pt.y + sz.cy > work.bottom) {
        bGrowDown = FALSE;
        if (kind == BarButton || kind == VerticalBarButton) {
            const int yTop = rectOwner.top;
            if (yTop - sz.cy >= work.top) {
                pt.y = yTop - sz.cy;
                nOwnerSide = 2;
            } else if (work.bottom - yTop < yTop - work.top) {
                // More room above: from the top of the work area down to the button.
                pt.y = work.top;
                sz.cy = yTop - work.top;
                bScroll = TRUE;
                nOwnerSide = 0;
            } else {
                sz.cy = work.bottom - pt.y;
                bForceGrowDown = TRUE;
                bScroll = TRUE;
            }
        } else {
            pt.y -= sz.cy;
            if (kind == SubMenu)
                pt.y += nRowHeight + 4;  // level with the parent item
        }
    }
    if (pt.y < work.top) {
        pt.y = work.top;
        nOwnerSide = 0;
    }
    if (pt.y + sz.cy > work.bottom) {
        sz.cy = work.bottom - pt.y;
        bScroll = TRUE;
    }
    ptResult = pt;
    sizeResult = sz;
}
