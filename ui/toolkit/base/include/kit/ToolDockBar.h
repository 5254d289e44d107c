// CKitToolDockBar: the dock bar of a toolkit frame's sides, put in place of
// the framework's by CKitFrameHelper::EnableDocking. It lays its bars out in
// rows as the framework's does, with the toolkit's rules:
// - toolbars, sizing bars and dialog bars of the toolkit meet edge to edge
//   (other bars overlap by the framework's border);
// - a menu bar takes the whole length of its row;
// - a bar stays where it was put when that is further along its row; one
//   that runs past the row's end comes back to end there, but never over
//   the bar in front of it. A bar left no room at all (or a menu bar that had
//   to come back) starts a row of its own, and that row stays when the room
//   grows again. What still runs past the end is cut at the row's end, where
//   a toolbar shows the rest behind its chevron;
// - a real layout (not a query) remembers each bar's place as the one a
//   double-click brings it back to;
// - the background is the look's bar background;
// - while its frame is minimised nothing is laid out (the frame has no room
//   then): rows, places and sizes stay as the user left them, and the dock
//   bar records its place in the frame as it was before, so that a frame
//   closed minimised stores the layout it had on screen.
#pragma once

#include "mfc/Mfc.h"

class CKitToolDockBar : public CDockBar {
    DECLARE_DYNAMIC(CKitToolDockBar)
public:
    // The four sides: id and CBRS_ style of each dock bar.
    struct Side {
        DWORD align;
        UINT nID;
        DWORD style;
    };
    static const Side kSides[4];
    static constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

    CKitToolDockBar();
    ~CKitToolDockBar() override;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void GetBarInfo(CControlBarInfo* pInfo) override;

    // Bars of the toolkit that meet their neighbours edge to edge.
    static BOOL IsFlushBar(const CControlBar* pBar);
    // Puts toolkit dock bars on the sides of dwDockStyle (CBRS_ALIGN_) that
    // have none yet, in place of the framework's; bars already docked there
    // move over with their rows.
    static void ReplaceDockBars(CFrameWnd* pFrame, DWORD dwDockStyle);

protected:
    // The docking frame is minimised.
    BOOL IsFrameIconic() const;
    // Keeps where the dock bar stands in its frame while the frame shows.
    void RecordPlaceInFrame();

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

    CSize m_sizeLastLayout = CSize(0, 0);
    CPoint m_ptInFrame = CPoint(-1, -1);  // (-1, -1): not yet on screen
};
