// The child windows of a grid: the cell area, the top and side headings,
// the corner button, the two scroll bars and the sheet tab strip.
//
// They hold no data of their own: each reads the sheet the grid gave it and
// asks the grid for cells and cell types. The cell area draws only the cells
// on its redraw list and scrolls its picture by copying, so a scroll costs
// the uncovered strip; the headings follow it. The scroll bars map the
// sheet's first visible row and column onto their ranges (scaled to 0..1000
// past 1000 possible first rows) and turn bar actions into the grid's
// scroll operations.
#pragma once

#include "grid/LatticeCell.h"
#include "grid/LatticeRangeList.h"

#include "mfc/Controls.h"

class CLatticeCtrl;
class CLatticeSheetInfo;

class CLatticePart : public CWnd {
public:
    void Link(CLatticeCtrl* grid, CLatticeSheetInfo* sheet) { m_grid = grid; m_sheet = sheet; }
    CLatticeSheetInfo* GetSheet() const { return m_sheet; }
    BOOL CreatePart(DWORD style, UINT id, CWnd* parent);

protected:
    CLatticeCtrl* m_grid = nullptr;
    CLatticeSheetInfo* m_sheet = nullptr;
};

class CLatticeCellArea : public CLatticePart {
public:
    void RedrawCell(int col, int row);
    void RedrawRange(int col1, int row1, int col2, int row2);
    void Update();
    void DrawCells(CDC* pDC, CDC* pSecond = nullptr);
    void PaintRect(const RECT& rect);
    void ListAll();
    CLatticeRangeList& RedrawList() { return m_redraw; }
    const RECT& CurrentCellRect() const { return m_curRect; }
    // Counts of cells drawn by the last pass (for tests and figures).
    int LastDrawnCells() const { return m_drawn; }

    // Tool tips: a tool is reported only when the point lies on the same
    // cell as at the previous hit test (one memory for all grids); its text
    // comes from CLatticeCtrl::OnGetTipText when the tip asks.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The text the last TTN_NEEDTEXT got ("" when none was shown).
    const CString& LastTipText() const { return m_tipText; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    void DragLoop(UINT nFlags, CPoint point);
    CString m_tipText;
    void KeyMove(UINT key);
    int m_buttonDown = 0;
    int m_typeTookPress = 0;
    int m_hasFocus = 0;
    int m_noFrameOnce = 0;
    int m_keyRepeat = 0;
    int m_drawn = 0;
    RECT m_curRect {0, 0, 0, 0};
    CLatticeRangeList m_redraw;
    CLatticeCell m_work;
};

class CLatticeHeading : public CLatticePart {
public:
    // Tool tips: a tool is reported only when the hit test finds the same
    // heading cell as the previous one (each window remembers its own); the
    // text comes from the grid's OnGetTipText with this window's section.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    // Sizing and column-move state, readable by tests.
    int m_hot = 0;
    int m_sizing = 0;
    int m_kind = 0;
    int m_index = -1;
    int m_startSize = 0;
    int m_startPos = 0;
    int m_startTotal = 0;
    int m_rowsAbove = 0;
    int m_dragSource = -1;
    int m_dropPos = -1;
    RECT m_line {-1, -1, -1, -1};

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The heading cell under the point (the corner answers -1, -1) and the
    // window's section code (LSEC_); FALSE when no cell is there.
    virtual BOOL TipCell(CPoint point, int* col, int* row) const = 0;
    virtual int TipSection() const = 0;

    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    void DrawSizingLine(const RECT& rect);
    void ClearSizingLine();
    CLatticeCell m_work;
    mutable int m_tipCol = -2;
    mutable int m_tipRow = -2;
    CString m_tipText;
};

class CLatticeTopHeading : public CLatticeHeading {
public:
    void DrawCells(CDC* pDC);
    int GetCellRect(int* col, int* row, RECT* pRect) const;
    int CellFromPoint(CPoint point, int* col, int* row, RECT* pRect) const;
    void Update();
    // The column whose right edge the point is on (hot edge), -1 none.
    int EdgeAt(CPoint point) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    BOOL TipCell(CPoint point, int* col, int* row) const override
    {
        return CellFromPoint(point, col, row, nullptr) == 0;
    }
    int TipSection() const override;

private:
    void FinishColumnSize();
    void DropPosition(CPoint point);
};

class CLatticeSideHeading : public CLatticeHeading {
public:
    void DrawCells(CDC* pDC);
    int GetCellRect(int* col, int* row, RECT* pRect) const;
    int CellFromPoint(CPoint point, int* col, int* row, RECT* pRect) const;
    void Update();
    int EdgeAt(CPoint point) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    BOOL TipCell(CPoint point, int* col, int* row) const override
    {
        return CellFromPoint(point, col, row, nullptr) == 0;
    }
    int TipSection() const override;
    DECLARE_MESSAGE_MAP()
};

class CLatticeCornerButton : public CLatticeHeading {
protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    BOOL TipCell(CPoint, int* col, int* row) const override
    {
        *col = *row = -1;
        return TRUE;
    }
    int TipSection() const override;
    DECLARE_MESSAGE_MAP()
};

class CLatticeVScrollBar : public CScrollBar {
public:
    void Link(CLatticeCtrl* grid, CLatticeSheetInfo* sheet) { m_grid = grid; m_sheet = sheet; m_lastMax = -1; }
    void Update();
    void HandleScroll(UINT code, UINT pos);
    double Scale() const { return m_scale; }
    double Inverse() const { return m_inverse; }
    int TrackedRow() const { return m_trackedRow; }
    // Tool tips (with the sheet's vertical hint on): the whole bar is one
    // tool whose text is the first row in view, as the tracking hint shows it.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    mutable CString m_tipText;
    CLatticeCtrl* m_grid = nullptr;
    CLatticeSheetInfo* m_sheet = nullptr;
    int m_lastMax = -1, m_lastMode = -1, m_lastLocked = -1;
    double m_scale = 1.0, m_inverse = 1.0;
    int m_trackedRow = -1;
};

class CLatticeHScrollBar : public CScrollBar {
public:
    void Link(CLatticeCtrl* grid, CLatticeSheetInfo* sheet) { m_grid = grid; m_sheet = sheet; m_lastMax = -1; }
    void Update();
    void HandleScroll(UINT code, UINT pos);
    int TrackedCol() const { return m_trackedCol; }
    // Tool tips (with the sheet's horizontal hint on): the first column in
    // view, as the tracking hint shows it.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    mutable CString m_tipText;
    CLatticeCtrl* m_grid = nullptr;
    CLatticeSheetInfo* m_sheet = nullptr;
    int m_lastMax = -1, m_lastLocked = -1, m_lastWidth = -1;
    int m_trackedCol = -1;
};

class CLatticeSheetTabs : public CLatticePart {
public:
    static constexpr int kMaxTabs = 64;
    // The tabs, rebuilt from the grid's sheets.
    void Rebuild();
    int RecalcScroll();
    void SetStripWidth(int width);
    int TabAt(int x) const;
    int GetTabCount() const { return m_count; }
    int GetOffset() const { return m_offset; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    int ArrowWidth() const;
    // The small bar at the strip's left end that scrolls the tabs.
    CScrollBar m_bar;
    CString m_labels[kMaxTabs];
    int m_widths[kMaxTabs] {};
    int m_sheets[kMaxTabs] {};
    int m_count = 0;
    int m_current = 0;
    int m_offset = 0;
    int m_maxOffset = 0;
    int m_splitterHot = 0;
    int m_splitterDrag = 0;
    CFont m_font;
};

// A one-line always-on-top hint next to a point of the grid.
#define LHP_RIGHT 2
#define LHP_HCENTER 4
#define LHP_BOTTOM 16
#define LHP_VCENTER 32

class CLatticeHintWnd : public CWnd {
public:
    BOOL CreateHint(CLatticeCtrl* grid, HBRUSH background = nullptr);
    void SetPlacement(int flags) { m_placement = flags; }
    void SetText(LPCTSTR text, BOOL redraw);
    const CString& GetText() const { return m_text; }
    // x, y and the result in the grid's client coordinates.
    void MoveTo(int x, int y, int minWidth);
    RECT PlaceFor(int x, int y, int minWidth);
    void Hide();
    void Show();

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CLatticeCtrl* m_grid = nullptr;
    CString m_text;
    COLORREF m_fore = RGB(0, 0, 0);
    COLORREF m_back = RGB(255, 255, 224);
    int m_placement = 1;
    int m_lineHeight = 16;
};
