// The grid's derived cell types: check box, side arrows, drop list and sort
// arrow (the date-time picker has a header of its own).
//
// The grid registers the check box (index 2), the side arrows (3) and the
// drop list (1) itself; the sort arrow exists when the application
// registers one. A check box keeps its state as the cell's number (0, 1,
// or 2 for the third state) and reports each toggle (LCN_CHECKTOGGLED). A
// drop list offers the cell's auxiliary text, one choice per line feed, in
// a list under the cell.
#pragma once

#include "grid/LatticeCellType.h"

#include "mfc/Controls.h"

#include <memory>

class CLatticeDropListBox;

// Check-box styles.
#define LCK_SUNKEN 0x0100
#define LCK_RAISED 0x0200
#define LCK_ROUND 0x0400
#define LCK_ALIGNED 0x0800
#define LCK_TICK 0x1000
#define LCK_THREESTATE 0x2000

// Side-arrow styles.
#define LSA_RIGHT 0x10
#define LSA_LEFT 0x20
#define LSA_RIGHT2 0x40
#define LSA_LEFT2 0x80
#define LSA_ASTERISK 0x100

// Sort-arrow style: pointing up.
#define LSO_UP 0x10

// Drop-list and date-time style: the button only on the current cell.
#define LDL_CURRENTONLY 0x200

class CLatticeCheckBoxType : public CLatticeCellType {
public:
    CLatticeCheckBoxType();
    ~CLatticeCheckBoxType() override;
    LPCTSTR GetName() const override { return "CheckBox"; }
    const unsigned char* GetTypeId() const override;
    int OnLButton(int col, int row, int down, RECT* pRect, POINT* pPoint) override;
    int OnDoubleClick(int col, int row, RECT* pRect, POINT* pPoint) override;
    int OnChar(int col, int row, UINT* pKey) override;
    void Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected, int current) override;
    void GetBestSize(CDC* pDC, SIZE* pSize, CLatticeCell* pCell) override;
    // The box inside rect for the cell's alignment and style; the size in
    // *pSize.
    // scale: printer units per screen pixel while printing, else 1.
    static RECT GetBoxRect(const RECT& rect, WORD align, int style, int* pSize, double scale = 1.0);

private:
    int Toggle(int col, int row, bool repaintFirst);
    void DitherFill(CDC* pDC, const RECT& rect);
    CPen m_shadowPen;
    CPen m_lightPen;
    CPen m_facePen;
    CBrush m_dither;
    CLatticeCell m_scratch;
};

class CLatticeSideArrowsType : public CLatticeCellType {
public:
    CLatticeSideArrowsType() { m_editable = 0; }
    LPCTSTR GetName() const override { return "Side Arrows"; }
    const unsigned char* GetTypeId() const override;
    void Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected, int current) override;
    void GetBestSize(CDC* pDC, SIZE* pSize, CLatticeCell* pCell) override;
};

class CLatticeSortArrowType : public CLatticeCellType {
public:
    CLatticeSortArrowType();
    LPCTSTR GetName() const override { return "Sort Arrow"; }
    const unsigned char* GetTypeId() const override;
    void Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected, int current) override;
    void GetBestSize(CDC* pDC, SIZE* pSize, CLatticeCell* pCell) override;

private:
    int m_arrowWidth;
};

// The drop button both the drop list and the date-time picker draw.
class CLatticeButtonType : public CLatticeCellType {
public:
    CLatticeButtonType();
    int AdjustEditRect(RECT* pRect) override;
    int OnChar(int col, int row, UINT* pKey) override;
    void GetBestSize(CDC* pDC, SIZE* pSize, CLatticeCell* pCell) override;
    void Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected, int current) override;
    int OnMouseMove(int col, int row, POINT* pPoint, UINT flags) override;
    int IsPressed() const { return m_pressed; }
    int m_col = -1, m_row = -1;

protected:
    int m_buttonWidth;
    int m_pressed = 0;
    RECT m_buttonRect {0, 0, 0, 0};
    CPen m_facePen;
    CBrush m_faceBrush;
};

class CLatticeDropListType : public CLatticeButtonType {
public:
    CLatticeDropListType();
    ~CLatticeDropListType() override;
    LPCTSTR GetName() const override { return "DropList"; }
    const unsigned char* GetTypeId() const override;
    int OnLButton(int col, int row, int down, RECT* pRect, POINT* pPoint) override;
    int OnDoubleClick(int col, int row, RECT* pRect, POINT* pPoint) override;
    int OnKeyDown(int col, int row, UINT* pKey) override;
    void OnCellLoseFocus(int col, int row, CLatticeCell* pCell) override;
    // Opens the list of choices under the remembered cell.
    int ShowList();
    CLatticeDropListBox* GetListBox() const { return m_list.get(); }

private:
    std::unique_ptr<CLatticeDropListBox> m_list;
};
