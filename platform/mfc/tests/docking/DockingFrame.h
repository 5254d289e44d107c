// The docking fixture: a frame with three bars of fixed size ("Alpha",
// "Beta", "Gamma") and one whose shape follows the room it gets ("Grid", a
// dozen cells that wrap into as many columns as its width holds), a dialog
// bar along the bottom ("Find": a text box and a button the frame enables),
// a plain white pane, and the arrangements the tests and the screenshots
// start from.
#pragma once

#include "DockingIds.h"

#include "mfc/Docking.h"
#include "mfc/Mfc.h"

namespace docking {

// The bars' ids.
enum : UINT {
    ID_BAR_ALPHA = AFX_IDW_CONTROLBAR_FIRST + 0x40,
    ID_BAR_BETA,
    ID_BAR_GAMMA,
    ID_BAR_GRID,
    ID_BAR_FIND,
};

// A bar of one colour and a name, `length` long along its side and
// `thickness` across it, with a gripper.
class CFixedBar : public CControlBar {
public:
    CFixedBar(int length, int thickness, COLORREF colour);
    BOOL Create(CWnd* pParent, LPCTSTR name, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;

private:
    int m_length;
    int m_thickness;
    COLORREF m_colour;
};

// Twelve cells of kCell pixels: docked in one row or one column; floating,
// as many columns as the width asked for holds (the last width chosen when
// none is asked), and as many rows as that takes.
class CGridBar : public CControlBar {
public:
    static constexpr int kCell = 20;
    static constexpr int kCells = 12;
    // Columns when no width was ever chosen.
    static constexpr int kDefaultColumns = 4;

    CGridBar();
    BOOL Create(CWnd* pParent, UINT nID);
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    // Every cell is a tool with the prompt ID_DOCKING_CELL.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The size of the grid with `columns` columns.
    static CSize SizeFor(int columns);
};

class CDockingFrame : public CFrameWnd {
public:
    CDockingFrame();
    // The frame at rect, shown, with its bars, docking on every side.
    BOOL Make(const RECT& rect);

    CFixedBar m_alpha;
    CFixedBar m_beta;
    CFixedBar m_gamma;
    CGridBar m_grid;
    CDialogBar m_find;
    CWnd m_pane;
    // The Find button is enabled while this is set; its clicks are counted.
    BOOL m_bCanFind = TRUE;
    int m_nFinds = 0;

    // Alpha and Beta side by side in the top row, Gamma in a second row,
    // Grid at the left (bars already docked stay where they are).
    void ArrangeTwoRows();
    // ArrangeTwoRows with Grid floating with its frame's top left at pt.
    void ArrangeOneFloating(CPoint pt);
    // The bar's rectangle in the frame's client coordinates.
    CRect RectOf(CWnd* pWnd) const;

protected:
    afx_msg void OnFind();
    afx_msg void OnUpdateFind(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

} // namespace docking
