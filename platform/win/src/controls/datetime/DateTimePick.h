// The date and time picker's object: the value, the fields of its format,
// the field in focus with what has been typed into it, and the dropped
// calendar.
#pragma once

#include "controls/ControlWindow.h"
#include "win/DateTimePick.h"

#include <string>
#include <vector>

namespace controls {

class DateTimePick : public ControlWindow {
public:
    explicit DateTimePick(HWND hwnd);
    ~DateTimePick() override;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC hdc) override;

    enum class Kind { Literal, Day, DayName, Month, MonthName, Year, Hour12, Hour24, Minute, Second, AmPm };
    struct Field {
        Kind kind = Kind::Literal;
        int letters = 0;      // how many picture letters (dd: 2)
        std::string literal;  // the text of a literal
        RECT rect{};          // where it was last drawn
    };
    // The fields of a format string.
    static std::vector<Field> Parse(const std::string& format);
    // What a field shows for `st`.
    static std::string FieldText(const Field& f, const SYSTEMTIME& st);

private:
    // -- value (DateTimePick.cpp) ----------------------------------------------------------------
    void reformat();
    std::string styleFormat() const;
    SYSTEMTIME clampToRange(SYSTEMTIME st) const;
    // Takes a new value from the user: kept in the range, shown, and
    // announced with DTN_DATETIMECHANGE when it changed. Answers alive().
    bool change(const SYSTEMTIME& st);
    bool notifyChange();
    bool editable(int index) const;
    int firstEditable() const;
    void moveFocus(int step);
    void setFocusField(int index);
    void stepField(int delta);
    void toEnd(bool last);
    void typeDigit(int digit);
    void typeLetter(char c);
    // A partly typed year becomes the value when the focus leaves it.
    void commitTyping();
    void setChecked(bool checked, bool notify);

    // -- input and the drop-down (DateTimePick.cpp) ------------------------------------------------
    void onButtonDown(POINT pt);
    bool onKeyDown(WPARAM vk, bool alt);
    void dropDown();
    void closeUp(bool accept);

    // -- geometry and look (DateTimePickPaint.cpp) ----------------------------------------------
    void layout(HDC hdc);
    RECT checkRect() const;
    RECT buttonRect() const;
    bool updown() const { return (style() & DTS_UPDOWN) != 0; }
    bool showNone() const { return (style() & DTS_SHOWNONE) != 0; }

    SYSTEMTIME m_st{};
    bool m_checked = true;
    std::string m_format;  // DTM_SETFORMAT's; empty: the style's
    std::vector<Field> m_fields;
    int m_focus = -1;
    std::string m_typed;  // digits or letters typed into the focused field
    DWORD m_rangeFlags = 0;
    SYSTEMTIME m_min{};
    SYSTEMTIME m_max{};
    HWND m_updown = nullptr;
    HWND m_cal = nullptr;  // the dropped calendar
    bool m_closing = false;
    COLORREF m_mcColors[6];
    HFONT m_mcFont = nullptr;
};

} // namespace controls
