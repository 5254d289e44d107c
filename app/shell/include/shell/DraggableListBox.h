// CDraggableListBox: an owner-drawn list box whose items are dragged to
// another window through the cross-window drag messages ("DDCBEGINDRAGDROP",
// "DDCQUERYDROP", "DDCDODROP"). It selects on its own so that pressing an
// already selected item keeps a multiple selection for the drag, tells its
// parent when a drag starts (a move of 4 pixels or more), and forwards drop
// queries and drops to its parent with the index of the item under the drop
// point (-1 outside the list). Items with non-zero item data are drawn bold.
#pragma once

#include "mfc/Mfc.h"

class CDraggableListBox : public CListBox {
public:
    static constexpr int kDragDistance = 4;

    CDraggableListBox() = default;

    int AddString(LPCTSTR lpszText);
    int AddItem(LPCTSTR lpszText, DWORD_PTR dwData);

    // The item of a click at a client point (the x is not used), -1 for none.
    int ItemAtClick(POINT pt) const;
    // The item of a drop at a client point; bOutside tells a point outside
    // the client area.
    int ItemFromPoint(POINT pt, BOOL& bOutside) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

    // The registered message numbers of the drag protocol.
    static UINT QueryDropMessage();
    static UINT DoDropMessage();
    static UINT BeginDragMessage();

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnQueryDrop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDoDrop(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SelectOnClick(int nItem, UINT nFlags);

    CPoint m_ptDown{0, 0};
    int m_nAnchor = 0;
    BOOL m_bPending = FALSE;
    BOOL m_bArmed = FALSE;
};
