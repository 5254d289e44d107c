// The month calendar's object: the selection, the months shown, the range,
// today, and the geometry of the months laid out in the window.
#pragma once

#include "controls/ControlWindow.h"
#include "win/MonthCal.h"

#include <vector>

namespace controls {

// Private messages between the calendar and a window that drops it down
// (the date and time picker).
// To the calendar: wParam TRUE starts the dropped mode (the calendar takes
// the mouse and answers clicks outside itself with kCalendarDismissed),
// FALSE ends it.
constexpr UINT kCalendarDropMode = WM_USER + 0x300;
// To the host: the user clicked outside the dropped calendar.
constexpr UINT kCalendarDismissed = WM_USER + 0x301;

class MonthCal : public ControlWindow {
public:
    explicit MonthCal(HWND hwnd);
    ~MonthCal() override;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC hdc) override;

private:
    struct Hit {
        UINT code = MCHT_NOWHERE;
        long long day = 0;  // the date under the point (date, day and week codes)
        bool hasDay = false;
        int month = -1;     // the month block, 0 the first shown
    };

    // -- selection and scrolling (MonthCal.cpp) -------------------------------------------------
    bool inRange(long long day) const;
    long long clampToRange(long long day) const;
    // Selects [start, end] (a single day when equal); notify sends
    // MCN_SELCHANGE when it changed. Answers alive().
    bool select(long long start, long long end, bool notify);
    bool notifySelection(UINT code);
    void ensureVisible(long long day);
    // Moves the months shown by `months` (the selection follows when
    // `moveSelection`); answers alive().
    bool scroll(int months, bool moveSelection);
    int clampFirst(int first) const;
    int delta() const { return m_delta > 0 ? m_delta : visibleCount(); }
    void requestDayState();
    LRESULT sendNotify(UINT code, NMHDR* hdr);

    // -- input (MonthCal.cpp) ------------------------------------------------------------
    void onButtonDown(POINT pt);
    void onMouseMove(POINT pt);
    void onButtonUp(POINT pt);
    void onKeyDown(WPARAM vk);
    void dateAtMouse(const Hit& hit, bool extend);
    // The title's month name: a menu of the months of that year.
    void chooseMonth(int k);
    // The title's year: an up-down control beside it steps the year.
    void showYearSpin(int k);
    void hideYearSpin();

    // -- geometry (MonthCalLayout.cpp) ---------------------------------------------------------
    void measure();
    void layout();
    void fontChanged(HFONT font) override;
    int visibleCount() const { return m_cols * m_rows; }
    RECT monthRect(int k) const;
    RECT titleRect(int k) const;
    RECT buttonRect(bool next) const;
    // The day cells of month k begin at this day number.
    long long gridStart(int k) const;
    RECT cellRect(int k, int row, int col) const;
    RECT todayRect() const;
    bool showsToday() const { return !(style() & MCS_NOTODAY); }
    bool weekNumbers() const { return (style() & MCS_WEEKNUMBERS) != 0; }
    // Whether the cell of day `day` is drawn in month k (trailing days only
    // in the first and last months).
    bool shownIn(int k, long long day) const;
    Hit hitTest(POINT pt) const;
    SIZE minSize() const;
    // The title's text and where its month and year parts lie.
    void titleParts(HDC hdc, int k, RECT& monthPart, RECT& yearPart) const;
    std::string todayText() const;

    // -- drawing (MonthCalPaint.cpp) -------------------------------------------------------------
    void paintMonth(HDC hdc, int k);
    void paintToday(HDC hdc);
    HFONT boldFont();
    COLORREF color(int index) const;

    // The selection as day numbers, and the time of day MCM_SETCURSEL gave.
    long long m_selStart = 0;
    long long m_selEnd = 0;
    long long m_anchor = 0;
    SYSTEMTIME m_time{};
    int m_maxSel = 7;
    long long m_today = 0;
    bool m_todaySet = false;
    DWORD m_rangeFlags = 0;
    long long m_min = 0;
    long long m_max = 0;
    int m_first = 0;         // the first month shown (year * 12 + month - 1)
    int m_firstDay = -1;     // 0 Monday .. 6 Sunday; -1 the locale's
    int m_delta = 0;
    COLORREF m_colors[6];
    std::vector<MONTHDAYSTATE> m_dayState;  // from the first month of GMR_DAYSTATE

    // Geometry.
    int m_cellW = 24;
    int m_cellH = 16;
    int m_titleH = 24;
    int m_daysH = 18;
    int m_todayH = 18;
    int m_weekW = 0;
    int m_cols = 1;
    int m_rows = 1;
    POINT m_origin{0, 0};
    HFONT m_bold = nullptr;

    // Input.
    enum class Press { None, Prev, Next, Date, Today };
    Press m_press = Press::None;
    bool m_dropped = false;
    HWND m_host = nullptr;
    HWND m_yearSpin = nullptr;
    int m_wheelRest = 0;
    int m_yearSpinMonth = -1;  // the month block whose year it steps
};

} // namespace controls
