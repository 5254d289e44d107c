// CSplitterPane: a node of the binary layout tree that divides a dialog's
// rectangle between two sides, each a child window or a nested node, with a
// splitter bar between them. The node has no window of its own: it computes
// minimum sizes, places and shows the windows, finds the bar under a point
// and moves a bar within the limits that keep both sides at their minimum.
//
// Rules:
// - The gap between the sides is 3 pixels; a side-by-side node's bar hit
//   rectangle reaches 5 pixels left of the second side.
// - The first side's size is held by the first window found down the chain
//   of first sides; nested nodes on the way record it too.
// - Nested nodes belong to their parent (DeleteChildren); windows are never
//   destroyed here.
#pragma once

#include "mfc/Mfc.h"

class CSplitterPane {
public:
    enum SideKind { SIDE_EMPTY = 0, SIDE_NODE = 1, SIDE_WINDOW = 2 };
    enum Orientation { STACKED = 0, SIDE_BY_SIDE = 1 };
    static constexpr int kBarGap = 3;

    CSplitterPane() = default;
    CSplitterPane(int orientation, BOOL bResizable) : m_nOrientation(orientation), m_bResizable(bResizable) {}
    CSplitterPane(const CSplitterPane&) = delete;
    CSplitterPane& operator=(const CSplitterPane&) = delete;

    // Deletes nested nodes recursively; windows stay.
    void DeleteChildren();

    void ShowFirst(BOOL bShow);
    void ShowSecond(BOOL bShow);
    // Shows or hides the node and both of its sides.
    void ShowNode(BOOL bShow);
    // Lays the node out at (left, top) with this size; -1, -1 keeps the stored one.
    void RecalcLayout(int cx = -1, int cy = -1);
    void SetPaneRect(int x, int y, int cx, int cy);
    // The cursor id (IDC_SIZENS, IDC_SIZEWE) of the bar under the point and
    // its node, or 0.
    int HitTest(POINT pt, CSplitterPane** ppNode);
    int GetMinWidth() const;
    int GetMinHeight() const;
    void TrackTo(POINT pt);
    BOOL CanTrackTo(POINT pt) const;

    BOOL IsFirstVisible() const;
    BOOL IsSecondVisible() const;
    // The first side's current width or height (0 without a window).
    int GetFirstSize() const;
    void SetFirstSize(int size);

    // The tree's fields, set directly by the dialog that builds it.
    void* m_pFirst = nullptr;
    void* m_pSecond = nullptr;
    int m_nFirstKind = SIDE_EMPTY;
    int m_nSecondKind = SIDE_EMPTY;
    int m_nOrientation = SIDE_BY_SIDE;
    int m_nDefaultSize = 20;
    int m_nWidth = 0, m_nHeight = 0;
    int m_nFirstMinWidth = 0, m_nFirstMinHeight = 0;
    int m_nSecondMinWidth = 0, m_nSecondMinHeight = 0;
    int m_nLeft = 0, m_nTop = 0;
    BOOL m_bVisible = TRUE, m_bFirstVisible = TRUE, m_bSecondVisible = TRUE;
    int m_nSavedSize = 0;
    CRect m_rectBar{0, 0, 0, 0};
    BOOL m_bResizable = TRUE;

private:
    int SideMinWidth(int kind, void* side, int stored) const;
    int SideMinHeight(int kind, void* side, int stored) const;
    void ShowSide(int kind, void* side, BOOL bShow);
    static void PlaceWindow(CWnd* pWnd, int x, int y, int cx, int cy);
};
