#include "gallery/Gallery.h"

#include "data/CommonControlsIds.h"

#include "base/Library.h"
#include "win/Animate.h"
#include "win/Controls.h"
#include "win/DateTimePick.h"
#include "win/MonthCal.h"
#include "win/Progress.h"
#include "win/ReBar.h"
#include "win/UpDown.h"

#include <cstdio>

namespace ccgallery {

namespace {

// Posted when a picker's calendar drops down: by the time it arrives the
// calendar stands where it shows.
constexpr UINT kCalendarPlaced = WM_APP + 1;

struct State {
    Log* log;
    SYSTEMTIME day;
};

State* StateOf(HWND dlg) { return reinterpret_cast<State*>(GetWindowLongPtr(dlg, DWLP_USER)); }

std::string Date(const SYSTEMTIME& st)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
    return buf;
}

std::string Time(const SYSTEMTIME& st)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", st.wHour, st.wMinute, st.wSecond);
    return buf;
}

void Record(HWND dlg, const std::string& event)
{
    SetDlgItemText(dlg, IDC_CC_STATUS, event.c_str());
    if (State* s = StateOf(dlg); s && s->log)
        s->log->events.push_back(event);
}

void AddBand(HWND rebar, HWND child, const char* text, UINT id, int minWidth, int cx)
{
    RECT r;
    GetWindowRect(child, &r);
    REBARBANDINFO band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_STYLE | RBBIM_TEXT | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
    band.fStyle = RBBS_CHILDEDGE;
    band.lpText = const_cast<char*>(text);
    band.hwndChild = child;
    band.cxMinChild = static_cast<UINT>(minWidth);
    band.cyMinChild = static_cast<UINT>(r.bottom - r.top);
    band.cx = static_cast<UINT>(cx);
    band.wID = id;
    SendMessage(rebar, RB_INSERTBAND, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
}

void Fill(HWND dlg)
{
    State* s = StateOf(dlg);
    HFONT font = reinterpret_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
    // The rebar: a search box and a server list.
    HWND rebar = GetDlgItem(dlg, IDC_CC_REBAR);
    HWND find = CreateWindowEx(WS_EX_CLIENTEDGE, WC_EDIT, "orders", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | WS_TABSTOP,
                               0, 0, 120, 20, dlg, reinterpret_cast<HMENU>(IDC_CC_FIND), nullptr, nullptr);
    HWND server = CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                 0, 0, 140, 120, dlg, reinterpret_cast<HMENU>(IDC_CC_SERVER), nullptr, nullptr);
    for (HWND h : {find, server})
        SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessage(rebar, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const char* name : {"PostgreSQL 15", "MariaDB 10.11", "Xbase folder"})
        SendMessage(server, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendMessage(server, CB_SETCURSEL, 0, 0);
    AddBand(rebar, find, "Find", 1, 80, 200);
    AddBand(rebar, server, "Server", 2, 100, 200);

    SendDlgItemMessage(dlg, IDC_CC_PROGRESS, PBM_SETRANGE32, 0, 100);
    SendDlgItemMessage(dlg, IDC_CC_PROGRESS, PBM_SETPOS, 30, 0);
    SendDlgItemMessage(dlg, IDC_CC_SMOOTH, PBM_SETPOS, 65, 0);
    SendDlgItemMessage(dlg, IDC_CC_SPIN, UDM_SETRANGE32, 0, 1000);
    SendDlgItemMessage(dlg, IDC_CC_SPIN, UDM_SETPOS32, 0, 5);

    SYSTEMTIME when = s->day;
    when.wHour = 9;
    when.wMinute = 30;
    for (int id : {IDC_CC_DATE, IDC_CC_TIME, IDC_CC_LONGDATE})
        DateTime_SetSystemtime(GetDlgItem(dlg, id), GDT_VALID, &when);
    HWND cal = GetDlgItem(dlg, IDC_CC_CALENDAR);
    MonthCal_SetToday(cal, &s->day);
    MonthCal_SetCurSel(cal, &s->day);
    // The calendar at the size it asks for.
    RECT need{};
    MonthCal_GetMinReqRect(cal, &need);
    SetWindowPos(cal, nullptr, 0, 0, need.right, need.bottom, SWP_NOMOVE | SWP_NOZORDER);
}

void SaveState(HWND dlg)
{
    State* s = StateOf(dlg);
    if (!s || !s->log)
        return;
    auto& out = s->log->finalState;
    out.push_back("progress: " + std::to_string(SendDlgItemMessage(dlg, IDC_CC_PROGRESS, PBM_GETPOS, 0, 0)));
    char text[64] = {};
    GetDlgItemText(dlg, IDC_CC_SPINEDIT, text, sizeof text);
    out.push_back(std::string("spin: ") + text);
    SYSTEMTIME st{};
    DateTime_GetSystemtime(GetDlgItem(dlg, IDC_CC_DATE), &st);
    out.push_back("date: " + Date(st));
    DateTime_GetSystemtime(GetDlgItem(dlg, IDC_CC_TIME), &st);
    out.push_back("time: " + Time(st));
    MonthCal_GetCurSel(GetDlgItem(dlg, IDC_CC_CALENDAR), &st);
    out.push_back("calendar: " + Date(st));
    out.push_back("bands: " + std::to_string(SendDlgItemMessage(dlg, IDC_CC_REBAR, RB_GETROWCOUNT, 0, 0)) + " rows");
}

INT_PTR CALLBACK Proc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtr(dlg, DWLP_USER, lParam);
        Fill(dlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_CC_STEP: {
            HWND bar = GetDlgItem(dlg, IDC_CC_PROGRESS);
            SendMessage(bar, PBM_STEPIT, 0, 0);
            Record(dlg, "progress: " + std::to_string(SendMessage(bar, PBM_GETPOS, 0, 0)));
            return TRUE;
        }
        case IDC_CC_ANIMATE:
            if (HIWORD(wParam) == ACN_START)
                Record(dlg, "animation started");
            return TRUE;
        case IDOK:
        case IDCANCEL:
            if (State* s = StateOf(dlg); s && s->log && s->log->beforeClose)
                s->log->beforeClose(dlg);
            if (LOWORD(wParam) == IDOK)
                SaveState(dlg);
            DestroyWindow(dlg);
            return TRUE;
        default: return FALSE;
        }
    case kCalendarPlaced: {
        HWND cal = DateTime_GetMonthCal(reinterpret_cast<HWND>(lParam));
        if (State* s = StateOf(dlg); cal && s && s->log && s->log->calendarDropped)
            s->log->calendarDropped(cal);
        return TRUE;
    }
    case WM_NCDESTROY:
        // The state goes with the dialog.
        delete StateOf(dlg);
        SetWindowLongPtr(dlg, DWLP_USER, 0);
        return FALSE;
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dlg, IDC_CC_SPIN) && LOWORD(wParam) == SB_THUMBPOSITION)
            Record(dlg, "spin: " + std::to_string(static_cast<short>(HIWORD(wParam))));
        return TRUE;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        switch (hdr->code) {
        case DTN_DATETIMECHANGE: {
            auto* nm = reinterpret_cast<NMDATETIMECHANGE*>(lParam);
            const char* which = hdr->idFrom == IDC_CC_TIME ? "time" : hdr->idFrom == IDC_CC_DATE ? "date" : "long date";
            if (nm->dwFlags == GDT_NONE)
                Record(dlg, std::string(which) + ": none");
            else
                Record(dlg, std::string(which) + ": " + (hdr->idFrom == IDC_CC_TIME ? Time(nm->st) : Date(nm->st)));
            return TRUE;
        }
        case MCN_SELECT:
            if (hdr->idFrom == IDC_CC_CALENDAR)
                Record(dlg, "calendar: " + Date(reinterpret_cast<NMSELCHANGE*>(lParam)->stSelStart));
            return TRUE;
        case RBN_LAYOUTCHANGED: Record(dlg, "bands moved"); return TRUE;
        case DTN_DROPDOWN: PostMessage(dlg, kCalendarPlaced, 0, reinterpret_cast<LPARAM>(hdr->hwndFrom)); return TRUE;
        default: return FALSE;
        }
    }
    default: return FALSE;
    }
}

} // namespace

HWND Create(HWND owner, Log* log, const SYSTEMTIME& day)
{
    auto* state = new State{log, day};
    HWND dlg = CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_CC_GALLERY), owner, Proc,
                                 reinterpret_cast<LPARAM>(state));
    if (!dlg) {
        delete state;
        return nullptr;
    }
    ShowWindow(dlg, SW_SHOW);
    return dlg;
}

POINT DatePoint(HWND calendar, int year, int month, int day)
{
    RECT c;
    GetClientRect(calendar, &c);
    for (int y = 0; y < c.bottom; y += 2)
        for (int x = 0; x < c.right; x += 2) {
            MCHITTESTINFO info{};
            info.cbSize = sizeof info;
            info.pt = {x, y};
            if (MonthCal_HitTest(calendar, &info) == MCHT_CALENDARDATE && info.st.wYear == year &&
                info.st.wMonth == month && info.st.wDay == day) {
                POINT p{x + 4, y + 4};
                ClientToScreen(calendar, &p);
                return p;
            }
        }
    return POINT{-1, -1};
}

} // namespace ccgallery
