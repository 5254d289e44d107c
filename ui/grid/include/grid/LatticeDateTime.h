// CLatticeDateTimeType: the date cell type ("Date-Time Picker").
//
// Draws a drop button at the right of the cell; a click on it, Enter or
// Ctrl+Down opens a month calendar under the cell (kept inside the work
// area) and runs its own loop until a day is clicked (accepted), Enter
// takes the calendar's chosen day, or Esc or a click elsewhere cancels. The
// chosen date is formatted in the user's locale and stored as the cell's
// text; a date that is not valid is never stored. Before the calendar shows
// the application may change its looks (LCN_CALENDAROPENING with a
// CLatticeCalendarInfo), and before the text is stored its text
// (LCN_DATECHOSEN with a CLatticeDateChoice).
#pragma once

#include "grid/LatticeCellTypes.h"

#include "base/OleDateTime.h"

struct CLatticeCalendarInfo {
    int style = 0;
    int firstDayOfWeek = 0;
    int monthDelta = 1;
    int columns = 1;
    int rows = 1;
    LOGFONT font {};
    COLORREF colours[6] {};
    COleDateTime date;
};

struct CLatticeDateChoice {
    COleDateTime date;
    CString text;
};

// The date cell's drop-down calendar: the month calendar control, sized to
// show a number of months side by side and one above the other.
class CLatticeCalendarPopup {
public:
    // Sizes the calendar `cal` to columns x rows months plus twice the
    // extra width and height, keeping its top-left corner; FALSE (size
    // unchanged) for more than 12 months or when no minimum can be had.
    static BOOL SizeToMonths(HWND cal, int columns, int rows, int extraWidth, int extraHeight);
    // The window rectangle, at the origin, that shows columns x rows months
    // of `cal` in its font, measured on a temporary calendar of its class.
    static BOOL GetMinRectForMonths(HWND cal, int columns, int rows, RECT* pRect);
};

class CLatticeDateTimeType : public CLatticeButtonType {
public:
    CLatticeDateTimeType() = default;
    LPCTSTR GetName() const override { return "Date-Time Picker"; }
    const unsigned char* GetTypeId() const override;
    int OnLButton(int col, int row, int down, RECT* pRect, POINT* pPoint) override;
    int OnDoubleClick(int col, int row, RECT* pRect, POINT* pPoint) override;
    int OnKeyDown(int col, int row, UINT* pKey) override;
    void Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected, int current) override;
    void OnCellLoseFocus(int col, int row, CLatticeCell* pCell) override;

    virtual void FormatDate(const COleDateTime* pDate, CString* pOut);
    virtual BOOL ParseDate(const CString* pText, COleDateTime* pOut);
    virtual void FitToWorkArea(RECT* pRect);

    // Opens the calendar for the grid's current cell; answers 1 when a date
    // was stored.
    int ShowCalendar();
    // Stores a chosen date in the current cell as the calendar would.
    int StoreDate(const COleDateTime& date);
    int IsCalendarOpen() const { return m_calendarOpen; }
    // The window class of the calendar ("SysMonthCal32", the common
    // controls' month calendar, unless another is named).
    void SetCalendarClass(LPCTSTR name) { m_calendarClass = name ? name : "SysMonthCal32"; }

private:
    int m_calendarOpen = 0;
    CString m_calendarClass = "SysMonthCal32";
};
