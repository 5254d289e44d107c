#include "grid/LatticeDateTime.h"

#include "grid/LatticeCommonControls.h"
#include "grid/LatticeCtrl.h"
#include "grid/LatticeWindows.h"

#include <algorithm>
#include <cstdlib>

namespace {

const unsigned char kDateTimeId[16] = {0x4c, 0x61, 0x74, 0x44, 0x61, 0x74, 0x65, 0x54,
                                       0x69, 0x6d, 0x65, 0x00, 0x00, 0x00, 0x00, 0x05};

COleDateTime FromSystemTime(const SYSTEMTIME& st)
{
    return COleDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

SYSTEMTIME ToSystemTime(const COleDateTime& date)
{
    SYSTEMTIME st {};
    if (date.GetStatus() == COleDateTime::valid) {
        st.wYear = static_cast<WORD>(date.GetYear());
        st.wMonth = static_cast<WORD>(date.GetMonth());
        st.wDay = static_cast<WORD>(date.GetDay());
    } else {
        GetLocalTime(&st);
    }
    return st;
}

} // namespace

const unsigned char* CLatticeDateTimeType::GetTypeId() const { return kDateTimeId; }

void CLatticeDateTimeType::FormatDate(const COleDateTime* pDate, CString* pOut)
{
    *pOut = pDate->Format(VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
}

BOOL CLatticeDateTimeType::ParseDate(const CString* pText, COleDateTime* pOut)
{
    return pOut->ParseDateTime(*pText, VAR_DATEVALUEONLY, LANG_USER_DEFAULT);
}

void CLatticeDateTimeType::FitToWorkArea(RECT* pRect)
{
    RECT area {};
    CWnd* top = m_grid ? m_grid->GetTopLevelParent() : nullptr;
    if (top && (top->GetExStyle() & WS_EX_TOPMOST))
        ::GetWindowRect(::GetDesktopWindow(), &area);
    else
        SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    const int w = pRect->right - pRect->left, h = pRect->bottom - pRect->top;
    if (pRect->right > area.right) { pRect->left = area.right - w; pRect->right = area.right; }
    if (pRect->left < area.left) { pRect->left = area.left; pRect->right = area.left + w; }
    if (pRect->bottom > area.bottom) { pRect->top = area.bottom - h; pRect->bottom = area.bottom; }
    if (pRect->top < area.top) { pRect->top = area.top; pRect->bottom = area.top + h; }
}

int CLatticeDateTimeType::OnLButton(int col, int row, int down, RECT* pRect, POINT* pPoint)
{
    if (!m_grid || !pRect || !pPoint)
        return 0;
    if (down && pPoint->x > pRect->right - m_buttonWidth) {
        CLatticeCell cell;
        m_grid->FetchCell(col, row, &cell);
        const bool current = col == m_grid->GetCurCol() && row == m_grid->GetCurRow();
        if ((cell.GetTypeStyle() & LDL_CURRENTONLY) && !current)
            return 0;
        m_buttonRect = {pRect->right - m_buttonWidth, pRect->top, pRect->right, pRect->bottom};
        m_col = col;
        m_row = row;
        m_pressed = 1;
        m_grid->RepaintCell(col, row);
        ShowCalendar();
        return 0;
    }
    if (!down && m_pressed) {
        m_pressed = 0;
        m_grid->RepaintCell(col, row);
        return 1;
    }
    return 0;
}

int CLatticeDateTimeType::OnDoubleClick(int col, int row, RECT* pRect, POINT* pPoint)
{
    return OnLButton(col, row, 1, pRect, pPoint);
}

int CLatticeDateTimeType::OnKeyDown(int /*col*/, int /*row*/, UINT* pKey)
{
    if (!pKey)
        return 0;
    if (*pKey == VK_RETURN || (*pKey == VK_DOWN && GetKeyState(VK_CONTROL) < 0)) {
        ShowCalendar();
        *pKey = 0;
        return 1;
    }
    return 0;
}

void CLatticeDateTimeType::OnCellLoseFocus(int /*col*/, int /*row*/, CLatticeCell* /*pCell*/) { m_col = m_row = -1; }

void CLatticeDateTimeType::Draw(CDC* pDC, RECT* pRect, int col, int row, CLatticeCell* pCell, int selected,
                                int current)
{
    const bool grey = pCell->GetUserValue() != 0 && pCell->HasProperty(LCP_USERVALUE);
    const bool hidden = (pCell->GetTypeStyle() & LDL_CURRENTONLY) && !current;
    if (grey && (hidden || pCell->IsReadOnly()))
        pCell->SetForeColor(GetSysColor(COLOR_GRAYTEXT));
    CLatticeButtonType::Draw(pDC, pRect, col, row, pCell, selected, current);
}

int CLatticeDateTimeType::StoreDate(const COleDateTime& date)
{
    if (!m_grid || date.GetStatus() != COleDateTime::valid)
        return 0;
    const int col = m_grid->GetCurCol(), row = m_grid->GetCurRow();
    CLatticeCell cell;
    m_grid->FetchCell(col, row, &cell);
    if (cell.IsReadOnly())
        return 0;
    CLatticeDateChoice choice;
    choice.date = date;
    FormatDate(&date, &choice.text);
    Notify(m_index, col, row, LCN_DATECHOSEN, reinterpret_cast<LPARAM>(&choice));
    m_grid->ReadStoredCell(col, row, &cell);
    cell.AssignText(choice.text);
    m_grid->StoreCell(col, row, &cell);
    m_grid->RepaintCell(col, row);
    return 1;
}

int CLatticeDateTimeType::ShowCalendar()
{
    if (!m_grid || m_calendarOpen)
        return 0;
    const int col = m_grid->GetCurCol(), row = m_grid->GetCurRow();
    CLatticeCell cell;
    m_grid->FetchCell(col, row, &cell);
    COleDateTime date;
    LPCTSTR shown = cell.GetDisplayText();
    const CString text = shown ? shown : "";
    if (!ParseDate(&text, &date))
        date.SetStatus(COleDateTime::invalid);
    if (cell.HasProperty(LCP_USERVALUE) && cell.GetUserValue() != 0) {
        m_grid->ReadStoredCell(col, row, &cell);
        cell.SetUserValue(0);
        m_grid->StoreCell(col, row, &cell);
        m_grid->RepaintCell(col, row);
    }
    CRect rect;
    m_grid->GetCellRect(col, row, &rect);
    m_grid->GetCellArea()->ClientToScreen(&rect);
    HWND cal = ::CreateWindowEx(WS_EX_DLGMODALFRAME, m_calendarClass, "", WS_POPUP, rect.left, rect.bottom + 1, 0, 0,
                                m_grid->GetSafeHwnd(), nullptr, AfxGetInstanceHandle(), nullptr);
    if (!cal) {
        m_pressed = 0;
        return 0;
    }
    CLatticeCalendarInfo info;
    for (int k = 0; k < 6; ++k)
        info.colours[k] = static_cast<COLORREF>(::SendMessage(cal, MCM_GETCOLOR, static_cast<WPARAM>(k), 0));
    info.firstDayOfWeek = static_cast<int>(::SendMessage(cal, MCM_GETFIRSTDAYOFWEEK, 0, 0));
    info.style = static_cast<int>(::GetWindowLong(cal, GWL_STYLE)) & (MCS_WEEKNUMBERS | MCS_NOTODAYCIRCLE | MCS_NOTODAY);
    info.monthDelta = static_cast<int>(::SendMessage(cal, MCM_GETMONTHDELTA, 0, 0));
    if (HFONT f = reinterpret_cast<HFONT>(::SendMessage(cal, WM_GETFONT, 0, 0)))
        ::GetObject(f, sizeof info.font, &info.font);
    info.date = date;
    Notify(m_index, col, row, LCN_CALENDAROPENING, reinterpret_cast<LPARAM>(&info));
    for (int k = 0; k < 6; ++k)
        ::SendMessage(cal, MCM_SETCOLOR, static_cast<WPARAM>(k), static_cast<LPARAM>(info.colours[k]));
    ::SendMessage(cal, MCM_SETFIRSTDAYOFWEEK, 0, info.firstDayOfWeek);
    LONG style = ::GetWindowLong(cal, GWL_STYLE) & ~(MCS_WEEKNUMBERS | MCS_NOTODAYCIRCLE | MCS_NOTODAY);
    ::SetWindowLong(cal, GWL_STYLE, style | info.style);
    ::SendMessage(cal, MCM_SETMONTHDELTA, static_cast<WPARAM>(info.monthDelta), 0);
    CFont font;
    if (info.font.lfHeight && font.CreateFontIndirect(&info.font))
        ::SendMessage(cal, WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
    // A layout the calendar cannot show falls back to one month, so that a
    // calendar always appears.
    if (!CLatticeCalendarPopup::SizeToMonths(cal, info.columns, info.rows, 0, 0) &&
        !CLatticeCalendarPopup::SizeToMonths(cal, 1, 1, 0, 0))
        ::SetWindowPos(cal, nullptr, 0, 0, 180, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT place;
    ::GetWindowRect(cal, &place);
    FitToWorkArea(&place);
    ::SetWindowPos(cal, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    SYSTEMTIME st = ToSystemTime(info.date);
    ::SendMessage(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    ReleaseCapture();
    ::ShowWindow(cal, SW_SHOWNA);
    ::SetFocus(cal);
    m_calendarOpen = 1;

    enum { Open, Accepted, Cancelled } result = Open;
    COleDateTime chosen;
    MSG kept {};
    bool haveKept = false;
    MSG msg;
    while (result == Open && ::IsWindow(cal) && ::GetMessage(&msg, nullptr, 0, 0) > 0) {
        const bool onCalendar = msg.hwnd == cal || ::IsChild(cal, msg.hwnd);
        switch (msg.message) {
        case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN:
            if (!onCalendar) {
                result = Cancelled;
                kept = msg;
                haveKept = true;
                continue;
            }
            break;
        case WM_KEYDOWN:
            if (onCalendar && msg.wParam == VK_ESCAPE)
                result = Cancelled;
            if (onCalendar && msg.wParam == VK_RETURN) {
                // Enter takes the day the calendar has chosen.
                SYSTEMTIME sel {};
                if (::SendMessage(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&sel)))
                    chosen = FromSystemTime(sel);
                else
                    chosen = info.date;
                result = Accepted;
            }
            break;
        case WM_LBUTTONUP:
            if (onCalendar) {
                MCHITTESTINFO hit {};
                hit.cbSize = sizeof hit;
                hit.pt = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
                if (msg.hwnd != cal)
                    ::MapWindowPoints(msg.hwnd, cal, &hit.pt, 1);
                ::SendMessage(cal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
                if (hit.uHit == MCHT_CALENDARDATE || hit.uHit == MCHT_CALENDARDATENEXT ||
                    hit.uHit == MCHT_CALENDARDATEPREV) {
                    chosen = FromSystemTime(hit.st);
                    result = Accepted;
                } else if (hit.uHit == MCHT_TODAYLINK) {
                    SYSTEMTIME today {};
                    ::SendMessage(cal, MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(&today));
                    chosen = FromSystemTime(today);
                    result = Accepted;
                }
            }
            break;
        default:
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    m_calendarOpen = 0;
    m_pressed = 0;
    int stored = 0;
    if (result == Accepted && !cell.IsReadOnly())
        stored = StoreDate(chosen);
    ::DestroyWindow(cal);
    if (m_grid->GetCellArea()->GetSafeHwnd())
        m_grid->GetCellArea()->SetFocus();
    if (haveKept)
        ::DispatchMessage(&kept);
    return stored;
}

// -- the calendar's size ----------------------------------------------------------------

BOOL CLatticeCalendarPopup::GetMinRectForMonths(HWND cal, int columns, int rows, RECT* pRect)
{
    if (!cal || !pRect || columns < 1 || rows < 1)
        return FALSE;
    char cls[64] = {};
    if (!::GetClassName(cal, cls, sizeof cls))
        return FALSE;
    const DWORD style = static_cast<DWORD>(::GetWindowLong(cal, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLong(cal, GWL_EXSTYLE));
    HWND probe = ::CreateWindowEx(0, cls, "", (style & ~(WS_POPUP | WS_VISIBLE | MCS_NOTODAY)) | WS_CHILD, 0, 0, 0, 0,
                                  cal, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100)), AfxGetInstanceHandle(),
                                  nullptr);
    if (!probe)
        return FALSE;
    HFONT font = reinterpret_cast<HFONT>(::SendMessage(cal, WM_GETFONT, 0, 0));
    if (font)
        ::SendMessage(probe, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT min {0, 0, 0, 0};
    const BOOL answered = static_cast<BOOL>(::SendMessage(probe, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&min)));
    ::DestroyWindow(probe);
    if (!answered || min.right <= min.left || min.bottom <= min.top)
        return FALSE;
    int fontHeight = 0;
    LOGFONT lf {};
    if (font && ::GetObject(font, sizeof lf, &lf))
        fontHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    // Months side by side share a 6-pixel gap; months one above the other
    // share the today line, one font height.
    RECT r {0, 0, (min.right - min.left + 6) * columns - 6, (min.bottom - min.top) * rows - fontHeight * (rows - 1)};
    ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
    ::OffsetRect(&r, -r.left, -r.top);
    *pRect = r;
    return TRUE;
}

BOOL CLatticeCalendarPopup::SizeToMonths(HWND cal, int columns, int rows, int extraWidth, int extraHeight)
{
    constexpr int kMostMonths = 12;
    if (columns < 1 || rows < 1 || columns * rows > kMostMonths)
        return FALSE;
    RECT r;
    if (!GetMinRectForMonths(cal, columns, rows, &r))
        return FALSE;
    return ::SetWindowPos(cal, nullptr, 0, 0, r.right + 2 * extraWidth, r.bottom + 2 * extraHeight,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
