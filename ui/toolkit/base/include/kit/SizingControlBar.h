// CKitSizingControlBar: a docking bar whose size the user sets by dragging
// its edges, with a caption band and its caption buttons (hide, expand).
// Every sizing bar joins one process-wide list while it lives, so that a
// change of look reaches them all.
#pragma once

#include "mfc/Mfc.h"

// One caption button of a sizing bar. Its size is the menu glyph size plus
// 5 in each direction, or nothing while hidden.
struct CKitCaptionButton {
    static constexpr UINT HitHide = 19;    // HTCLOSE
    static constexpr UINT HitExpand = 9;   // HTMAXBUTTON

    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE;   // highlighted: the mouse is over it
    UINT m_nHit = HitHide;
    UINT m_nTooltipId = 0;
    BOOL m_bHidden = FALSE;
    CPoint m_ptOrg;            // relative to the bar's window

    CSize GetSize() const;
    CRect GetRect() const { return CRect(m_ptOrg, GetSize()); }
};

class CKitSizingControlBar : public CControlBar {
    DECLARE_DYNAMIC(CKitSizingControlBar)
public:
    CKitSizingControlBar();
    ~CKitSizingControlBar() override;

    static CObList& GetAllSizingBars();
};
