// DefDlgProc and the dialog class "#32770".
#include "core/WindowClass.h"
#include "win/Controls.h"
#include "dialogs/DialogState.h"
#include "dialogs/Navigation.h"

#include <algorithm>

namespace dialogs {

namespace {

// Messages whose answer is the dialog procedure's return value itself
// rather than DWLP_MSGRESULT.
bool AnswersThroughReturn(UINT message)
{
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

// Moves a top-level dialog back into the work area of its monitor.
void Reposition(HWND hDlg)
{
    if (GetWindowLong(hDlg, GWL_STYLE) & WS_CHILD)
        return;
    RECT r;
    GetWindowRect(hDlg, &r);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfo(MonitorFromWindow(hDlg, MONITOR_DEFAULTTONEAREST), &info))
        return;
    const RECT& work = info.rcWork;
    LONG x = std::max(work.left, std::min(r.left, work.right - (r.right - r.left)));
    LONG y = std::max(work.top, std::min(r.top, work.bottom - (r.bottom - r.top)));
    if (x != r.left || y != r.top)
        SetWindowPos(hDlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT DefaultHandling(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: {
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessage(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
        if (!brush)
            return DefWindowProc(hDlg, message, wParam, lParam);
        RECT rc;
        GetClientRect(hDlg, &rc);
        FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
        return TRUE;
    }
    case WM_SHOWWINDOW:
        if (!wParam)
            SaveFocus(hDlg);
        return DefWindowProc(hDlg, message, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            SaveFocus(hDlg);
            return 0;
        }
        if (!HIWORD(wParam) && RestoreFocus(hDlg))
            return 0;
        return DefWindowProc(hDlg, message, wParam, lParam);
    case WM_SETFOCUS:
        // The focus belongs on a control while the dialog has any.
        if (!RestoreFocus(hDlg))
            return DefWindowProc(hDlg, message, wParam, lParam);
        return 0;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hDlg, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(EnsureState(hDlg).font);
    case WM_SETFONT:
        EnsureState(hDlg).font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case DM_GETDEFID: {
        WORD id = DefaultId(hDlg);
        return id ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
        SetDefaultId(hDlg, static_cast<WORD>(wParam));
        return TRUE;
    case DM_REPOSITION:
        Reposition(hDlg);
        return 0;
    case WM_NEXTDLGCTL: {
        HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                     : GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
        if (target && IsChild(hDlg, target))
            SetDialogFocus(hDlg, target);
        return 0;
    }
    case WM_NCDESTROY:
        ForgetState(hDlg);
        return DefWindowProc(hDlg, message, wParam, lParam);
    default:
        return DefWindowProc(hDlg, message, wParam, lParam);
    }
}

} // namespace

void RegisterDialogClass()
{
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    core::RegisterSystemClass(wc);
}

} // namespace dialogs

using namespace dialogs;

LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hDlg))
        return 0;
    if (Msg != WM_NCDESTROY)
        EnsureState(hDlg);
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hDlg, DWLP_DLGPROC));
    if (proc) {
        SetWindowLongPtr(hDlg, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
        // The last message: what the dialog keeps goes whatever the
        // procedure answered.
        if (Msg == WM_NCDESTROY)
            return DefaultHandling(hDlg, Msg, wParam, lParam);
        if (handled) {
            if (AnswersThroughReturn(Msg))
                return handled;
            return IsWindow(hDlg) ? GetWindowLongPtr(hDlg, DWLP_MSGRESULT) : 0;
        }
        if (!IsWindow(hDlg))
            return 0;
    }
    return DefaultHandling(hDlg, Msg, wParam, lParam);
}
