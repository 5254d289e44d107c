// CLatticeCell: the value object that carries one cell between the grid, its
// data sources, its cell types and the application.
//
// Every property is optional. A 32-bit property mask says which ones the cell
// has, so that cells can be laid over each other property by property
// (column default, stored cell, style cell): MergeFrom adds only what the
// other cell has, CopyFrom takes the other cell's mask as it is. Strings and
// the data block are owned; the format object, style cell, pen, font and
// bitmap are borrowed. Numbers (value type 2) are shown in the user's locale
// unless the cell carries LCP_PLAINNUMBER, which the grid sets while a number
// is being edited.
#pragma once

#include "mfc/Mfc.h"

#include <cstdint>
#include <vector>

// Property mask bits.
#define LCP_TEXT 0x1
#define LCP_EDITMASK 0x2
#define LCP_AUXTEXT 0x4
#define LCP_VALUETYPE 0x8
#define LCP_USERVALUE 0x10
#define LCP_TYPEINDEX 0x20
#define LCP_TYPESTYLE 0x40
#define LCP_FORECOLOR 0x80
#define LCP_FILLCOLOR 0x100
#define LCP_SELFORECOLOR 0x200
#define LCP_SELFILLCOLOR 0x400
#define LCP_BORDERSTYLE 0x800
#define LCP_BORDERPEN 0x1000
#define LCP_FONT 0x2000
#define LCP_BITMAP 0x4000
#define LCP_ALIGN 0x8000
#define LCP_DATA 0x10000
#define LCP_JOIN 0x20000
#define LCP_FORMAT 0x200000
#define LCP_STYLECELL 0x800000
#define LCP_READONLY 0x1000000
#define LCP_DECIMALS 0x2000000
#define LCP_PLAINNUMBER 0x4000000
// What Clear leaves marked present: value type, the four colours, alignment.
#define LCP_CLEARED 0x8788

// Value types.
#define LCV_TEXT 1
#define LCV_NUMBER 2
#define LCV_NUMBERTEXT 3
#define LCV_DATE 4
#define LCV_CURRENCY 5
#define LCV_SELFEDIT 6

// Alignment flags.
#define LCA_LEFT 1
#define LCA_RIGHT 2
#define LCA_CENTER 4
#define LCA_BOTTOM 16
#define LCA_VCENTER 32

// Border styles.
#define LCB_SUNKEN 0x1000
#define LCB_RAISED 0x2000

class CLatticeCell;

// A cell's format object: its fifth virtual operation formats the cell
// after the data source and the hooks have filled it.
class CLatticeFormat {
public:
    virtual ~CLatticeFormat() = default;
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    virtual void Format(CLatticeCell* pCell) = 0;
};

class CLatticeCell : public CObject {
public:
    CLatticeCell();
    CLatticeCell(const CLatticeCell& other);
    CLatticeCell& operator=(const CLatticeCell& other);
    ~CLatticeCell() override;

    void Clear();
    void CopyFrom(const CLatticeCell* pOther);
    void MergeFrom(const CLatticeCell* pOther);

    int SetPropertyMask(uint32_t mask) { m_mask = mask; return 0; }
    uint32_t GetPropertyMask() const { return m_mask; }
    BOOL HasProperty(uint32_t bits) const { return (m_mask & bits) != 0; }

    // -- value --------------------------------------------------------------
    int AssignText(LPCTSTR text);
    int SetNumber(double value);
    // The text as shown: null without text; numbers rebuilt in the locale.
    LPCTSTR GetDisplayText();
    int GetTextLength();
    double GetNumericValue();
    int GetValueType() const { return HasProperty(LCP_VALUETYPE) ? m_valueType : LCV_TEXT; }
    int SetValueType(int type) { m_valueType = static_cast<short>(type); m_mask |= LCP_VALUETYPE; return 0; }
    int ConvertTo(int type);
    int SetDecimals(int decimals) { m_decimals = decimals; m_mask |= LCP_DECIMALS; return 0; }
    int GetDecimals() const { return m_decimals; }
    // The plain number the text holds in the user's locale: thousands
    // separators and the currency symbol removed, the decimal separator read.
    static double ParseNumber(LPCTSTR text);

    // -- strings ------------------------------------------------------------
    int SetEditMask(LPCTSTR mask);
    LPCTSTR GetEditMask() const { return HasProperty(LCP_EDITMASK) ? static_cast<LPCTSTR>(m_editMask) : nullptr; }
    int SetAuxText(LPCTSTR text);
    LPCTSTR GetAuxText() const { return HasProperty(LCP_AUXTEXT) ? static_cast<LPCTSTR>(m_auxText) : nullptr; }
    int CopyAuxText(CString& out) const;

    // -- colours ------------------------------------------------------------
    int SetForeColor(COLORREF c) { m_fore = c; m_mask |= LCP_FORECOLOR; return 0; }
    COLORREF GetForeColor() const;
    int SetFillColor(COLORREF c) { m_fill = c; m_mask |= LCP_FILLCOLOR; return 0; }
    COLORREF GetFillColor() const;
    int SetSelForeColor(COLORREF c) { m_selFore = c; m_mask |= LCP_SELFORECOLOR; return 0; }
    COLORREF GetSelForeColor() const;
    int SetSelFillColor(COLORREF c) { m_selFill = c; m_mask |= LCP_SELFILLCOLOR; return 0; }
    COLORREF GetSelFillColor() const;

    // -- layout -------------------------------------------------------------
    int SetAlignFlags(WORD flags) { m_align = flags; m_mask |= LCP_ALIGN; return 0; }
    WORD GetAlignFlags() const { return HasProperty(LCP_ALIGN) ? m_align : 0; }
    int SetBorderStyle(WORD style) { m_border = style; m_mask |= LCP_BORDERSTYLE; return 0; }
    WORD GetBorderStyle() const { return HasProperty(LCP_BORDERSTYLE) ? m_border : 0; }
    int SetBorderPen(CPen* pen) { m_pen = pen; m_mask |= LCP_BORDERPEN; return 0; }
    CPen* GetBorderPen() const { return HasProperty(LCP_BORDERPEN) ? m_pen : nullptr; }
    int SetFontObject(CFont* font) { m_font = font; m_mask |= LCP_FONT; return 0; }
    CFont* GetFontObject() const { return HasProperty(LCP_FONT) ? m_font : nullptr; }
    int SetBitmap(CBitmap* bmp) { m_bitmap = bmp; m_mask |= LCP_BITMAP; return 0; }
    CBitmap* GetBitmap() const { return HasProperty(LCP_BITMAP) ? m_bitmap : nullptr; }

    // -- editing ------------------------------------------------------------
    int SetReadOnly(int flag) { m_readOnly = flag ? 1 : 0; m_mask |= LCP_READONLY; return 0; }
    int IsReadOnly() const { return HasProperty(LCP_READONLY) ? m_readOnly : 0; }
    int SetTypeIndex(int index) { m_typeIndex = index; m_mask |= LCP_TYPEINDEX; return 0; }
    int GetTypeIndex() const { return HasProperty(LCP_TYPEINDEX) ? m_typeIndex : 0; }
    int SetTypeStyle(int style) { m_typeStyle = style; m_mask |= LCP_TYPESTYLE; return 0; }
    int GetTypeStyle() const { return HasProperty(LCP_TYPESTYLE) ? m_typeStyle : 0; }

    // -- others -------------------------------------------------------------
    int SetUserValue(int value) { m_userValue = value; m_mask |= LCP_USERVALUE; return 0; }
    int GetUserValue() const { return HasProperty(LCP_USERVALUE) ? m_userValue : 0; }
    // Origin 1 and the block's extent in the first cell; origin 0 and the
    // (zero or negative) offsets to the first cell in every other one.
    int SetJoin(int origin, int colOffset, int rowOffset);
    // 1 when not joined, else 0 with the record.
    int GetJoin(int* origin, int* colOffset, int* rowOffset) const;
    int SetData(const void* data, size_t size);
    const std::vector<unsigned char>& GetData() const { return m_data; }
    int FreeData();
    int SetStyleCell(CLatticeCell* style) { m_style = style; m_mask |= LCP_STYLECELL; return 0; }
    CLatticeCell* GetStyleCell() const { return HasProperty(LCP_STYLECELL) ? m_style : nullptr; }
    int SetFormatObject(CLatticeFormat* format) { m_format = format; m_mask |= LCP_FORMAT; return 0; }
    CLatticeFormat* GetFormatObject() const { return HasProperty(LCP_FORMAT) ? m_format : nullptr; }

    // The raw text, whatever the value type (no locale formatting).
    const CString& RawText() const { return m_text; }

private:
    void CopyProperties(const CLatticeCell& other, uint32_t bits);

    uint32_t m_mask = 0;
    CLatticeFormat* m_format = nullptr;
    CLatticeCell* m_style = nullptr;
    double m_number = 0.0;
    CString m_text;
    CString m_auxText;
    CString m_editMask;
    short m_valueType = LCV_TEXT;
    int m_readOnly = 0;
    int m_userValue = -1;
    int m_decimals = 0;
    int m_typeIndex = -1;
    int m_typeStyle = -1;
    COLORREF m_fore = 0;
    COLORREF m_fill = 0;
    COLORREF m_selFore = 0;
    COLORREF m_selFill = 0;
    WORD m_border = 0;
    CPen* m_pen = nullptr;
    CFont* m_font = nullptr;
    CBitmap* m_bitmap = nullptr;
    WORD m_align = LCA_LEFT;
    std::vector<unsigned char> m_data;
    int m_joinOrigin = 0;
    int m_joinCol = -1;
    int m_joinRow = -1;
};
