// CLatticeCellType: draws a cell and reacts to mouse, keyboard and focus
// events on it; also the grid's normal cell type.
//
// The grid keeps its cell types in an index table and picks one per cell by
// the cell's type index (0 and unknown indices: the normal type). The
// normal type fills the background, draws the borders, an optional bitmap
// and the aligned text: clipped (style 0), word-wrapped (LCT_WRAP) or cut
// with an ellipsis (LCT_ELLIPSIS). Left-aligned text may spill into empty
// cells on its right when the sheet allows overflow. Handlers answer
// non-zero when they took the event; Notify passes a type event on to the
// grid's OnCellTypeEvent.
#pragma once

#include "grid/LatticeCell.h"

#include <vector>

class CLatticeCtrl;
class CLatticeSheetInfo;

// Cell-type styles of the normal type.
#define LCT_SINGLELINE 1
#define LCT_WRAP 2
#define LCT_ELLIPSIS 4
#define LCT_SHOWAUX 8

// Type events reported to CLatticeCtrl::OnCellTypeEvent.
#define LCN_CHECKTOGGLED 53
#define LCN_DROPOPENING 100
#define LCN_TEXTSTORING 101
#define LCN_ITEMCHOSEN 102
#define LCN_TEXTSTORED 103
#define LCN_DATECHOSEN 200
#define LCN_CALENDAROPENING 201

class CLatticeCellType : public CObject {
public:
    CLatticeCellType() = default;
    ~CLatticeCellType() override = default;

    void SetGrid(CLatticeCtrl* grid, int index) { m_grid = grid; m_index = index; }
    CLatticeCtrl* GetGrid() const { return m_grid; }
    int GetRegisteredIndex() const { return m_index; }

    int m_editable = 1;
    int m_showAux = 0;
    int m_mayOverflow = 1;
    double m_scale = 1.0;

    virtual int DrawBitmap(CDC* pDC, CBitmap* pBitmap, RECT* pRect, COLORREF background);
    virtual void DrawBorder(CDC* pDC, RECT* pRect, RECT* pInner, CLatticeCell* pCell);
    virtual void DrawText(CDC* pDC, RECT* pRect, int xOffset, int col, int row, CLatticeCell* pCell, int selected,
                          int current);
    virtual void FillBackground(CDC* pDC, RECT* pRect, COLORREF colour);
    // Minus the width of the text spilling into (col, row) from the left,
    // its column in *pSourceCol and its cell in pCell; 0 when none spills.
    virtual int GetOverflowRect(CDC* pDC, int col, int row, int* pSourceCol, CLatticeCell* pCell);
    virtual LPCTSTR GetName() const { return "Normal Cell Type (default)"; }
    virtual const unsigned char* GetTypeId() const;
    virtual int AdjustEditRect(RECT* /*pRect*/) { return 0; }
    virtual int OnLButton(int /*col*/, int /*row*/, int /*down*/, RECT* /*pRect*/, POINT* /*pPoint*/) { return 0; }
    virtual int OnRButton(int /*col*/, int /*row*/, int /*down*/, RECT* /*pRect*/, POINT* /*pPoint*/) { return 0; }
    virtual int OnDoubleClick(int /*col*/, int /*row*/, RECT* /*pRect*/, POINT* /*pPoint*/) { return 0; }
    virtual int OnKeyDown(int /*col*/, int /*row*/, UINT* /*pKey*/) { return 0; }
    virtual int OnKeyUp(int /*col*/, int /*row*/, UINT* /*pKey*/) { return 0; }
    virtual int OnChar(int /*col*/, int /*row*/, UINT* /*pKey*/) { return 0; }
    virtual int OnMouseMove(int /*col*/, int /*row*/, POINT* /*pPoint*/, UINT /*flags*/) { return 0; }
    virtual void Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected, int current);
    virtual int OnFocusFrame(CDC* /*pDC*/, RECT* /*pRect*/, int /*col*/, int /*row*/) { return 0; }
    virtual void DrawForPrinter(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected,
                                int current);
    // Printing: draws with the cell's font (or the sheet's, or the DC's)
    // scaled by `scale`, printer units per screen pixel.
    virtual void DrawScaled(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, double scale);
    virtual void OnCellGainFocus(int /*col*/, int /*row*/, CLatticeCell* /*pCell*/) {}
    virtual void OnCellLoseFocus(int /*col*/, int /*row*/, CLatticeCell* /*pCell*/) {}
    virtual void OnBestFitWidth(int /*col*/, int /*row*/, int* /*pWidth*/) {}
    virtual void OnColWidthDragging(int /*col*/, int /*row*/, int* /*pWidth*/) {}
    virtual void OnRowHeightSettled(int /*col*/, int /*row*/, int* /*pHeight*/) {}
    virtual void OnRowHeightDragging(int /*col*/, int /*row*/, int* /*pHeight*/) {}
    virtual void GetBestSize(CDC* pDC, SIZE* pSize, CLatticeCell* pCell);
    virtual void OnCellScrolled(int /*col*/, int /*row*/, CLatticeCell* /*pCell*/) {}
    virtual int OnSysColorChange() { return 0; }
    virtual LRESULT OnMessage(LPARAM /*param*/) { return 0; }
    virtual int Notify(int typeIndex, int col, int row, int code, LPARAM param);

    // Left-aligned, unjoined, unstyled cells of a type that allows it.
    int CanOverflow(CLatticeCell* pCell) const;

    // A packed device-independent bitmap (header, colour table, bits) of a
    // device bitmap, at 1, 4, 8 or 24 bits per pixel after its depth, its
    // colours through `palette` (the default palette when null); empty when
    // the bitmap cannot be read or memory is short.
    static std::vector<BYTE> PackBitmap(HBITMAP bitmap, HPALETTE palette);
    // Where the bits start in a packed bitmap with this header.
    static size_t PackedBitsOffset(const BITMAPINFOHEADER& header);

protected:
    CLatticeSheetInfo* Sheet() const;
    // The cell's font (else the sheet's, else the screen's) at `scale`.
    void MakeScaledFont(CLatticeCell* pCell, double scale, CFont& scaled) const;
    // Printing: minus the printed width of the text spilling into (col,
    // row) from the left within the page, the source column in
    // *pSourceCol and its cell (in `font`, scaled) in pCell; else 0.
    int GetPrintedOverflow(CDC* pDC, int col, int row, int* pSourceCol, CLatticeCell* pCell, CFont& font);
    // The text this type shows for the cell ("" for none).
    CString ShownText(CLatticeCell* pCell) const;

    CLatticeCtrl* m_grid = nullptr;
    int m_index = -1;
};
