// IsDialogMessage: the keyboard interface of dialogs.
#include "win/Controls.h"
#include "dialogs/Navigation.h"

namespace dialogs {

namespace {

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// Keyboard use shows the focus rectangles that a mouse user does not see.
void ShowFocusCues(HWND hDlg)
{
    SendMessage(hDlg, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

// Tab into a group of radio buttons lands on the checked one.
HWND CheckedRadioOfGroup(HWND hDlg, HWND radio)
{
    HWND c = radio;
    do {
        if ((DialogCode(c) & DLGC_RADIOBUTTON) && SendMessage(c, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return c;
        c = GetNextDlgGroupItem(hDlg, c, FALSE);
    } while (c && c != radio);
    return radio;
}

void Tab(HWND hDlg, HWND from)
{
    HWND next = GetNextDlgTabItem(hDlg, from, ShiftDown());
    if (!next)
        return;
    if (DialogCode(next) & DLGC_RADIOBUTTON)
        next = CheckedRadioOfGroup(hDlg, next);
    ShowFocusCues(hDlg);
    SetDialogFocus(hDlg, next);
}

void Arrow(HWND hDlg, HWND from, bool previous)
{
    HWND control = ControlOf(hDlg, from);
    if (!control)
        return;
    HWND next = GetNextDlgGroupItem(hDlg, control, previous);
    if (!next || next == control)
        return;
    ShowFocusCues(hDlg);
    SetDialogFocus(hDlg, next);
    // A radio button reached by an arrow is chosen, as a click would.
    if (DialogCode(next) & DLGC_RADIOBUTTON)
        SendMessage(next, BM_CLICK, 0, 0);
}

// Sends the button's command as if it had been clicked.
void Command(HWND hDlg, int id, HWND button)
{
    SendMessage(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void Enter(HWND hDlg, HWND from)
{
    HWND control = ControlOf(hDlg, from);
    if (control && (DialogCode(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        if (IsWindowEnabled(control))
            Command(hDlg, GetDlgCtrlID(control), control);
        return;
    }
    LRESULT def = SendMessage(hDlg, DM_GETDEFID, 0, 0);
    int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    HWND button = GetDlgItem(hDlg, id);
    if (button && (!IsWindowEnabled(button) || !IsWindowVisible(button))) {
        MessageBeep(0);
        return;
    }
    Command(hDlg, id, button);
}

void Escape(HWND hDlg)
{
    HWND cancel = GetDlgItem(hDlg, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    Command(hDlg, IDCANCEL, cancel);
}

// A mnemonic typed: a label gives the focus to the control after it, a
// button is clicked; with several controls of the same mnemonic the focus
// only moves on to the next of them.
bool Mnemonic(HWND hDlg, HWND from, char ch)
{
    if (static_cast<unsigned char>(ch) < ' ')
        return false;
    int count = 0;
    HWND target = FindMnemonic(hDlg, from, ch, &count);
    if (!target)
        return false;
    SendMessage(hDlg, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEACCEL | UISF_HIDEFOCUS), 0);
    UINT code = DialogCode(target);
    if (code & DLGC_STATIC) {
        std::vector<HWND> order = TabOrder(hDlg);
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] != target)
                continue;
            for (size_t k = 1; k < order.size(); ++k) {
                HWND next = order[(i + k) % order.size()];
                if (CanTakeFocus(next) && !(DialogCode(next) & DLGC_STATIC)) {
                    SetDialogFocus(hDlg, next);
                    return true;
                }
            }
        }
        return true;
    }
    if (count > 1) {
        SetDialogFocus(hDlg, target);
        return true;
    }
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        Command(hDlg, GetDlgCtrlID(target), target);
        return true;
    }
    SetDialogFocus(hDlg, target);
    SendMessage(target, BM_CLICK, 0, 0);
    return true;
}

// Answers whether the dialog manager took the message itself.
bool HandleKey(HWND hDlg, MSG* msg)
{
    switch (msg->message) {
    case WM_KEYDOWN: {
        UINT code = DialogCode(msg->hwnd, msg);
        if (code & DLGC_WANTMESSAGE)
            return false;
        switch (msg->wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB)
                return false;
            Tab(hDlg, msg->hwnd);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS)
                return false;
            Arrow(hDlg, msg->hwnd, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
            return true;
        case VK_RETURN:
            Enter(hDlg, msg->hwnd);
            return true;
        case VK_ESCAPE:
            Escape(hDlg);
            return true;
        default:
            return false;
        }
    }
    case WM_CHAR: {
        UINT code = DialogCode(msg->hwnd, msg);
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))
            return false;
        return Mnemonic(hDlg, msg->hwnd, static_cast<char>(msg->wParam));
    }
    case WM_SYSCHAR:
        return Mnemonic(hDlg, msg->hwnd, static_cast<char>(msg->wParam));
    default:
        return false;
    }
}

} // namespace

} // namespace dialogs

using namespace dialogs;

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    if (!lpMsg || !IsWindow(hDlg))
        return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))
        return FALSE;
    if (HandleKey(hDlg, lpMsg))
        return TRUE;
    HWND before = GetFocus();
    TranslateMessage(lpMsg);
    DispatchMessage(lpMsg);
    // A click may have moved the focus onto or off a push button.
    HWND after = GetFocus();
    if (after != before && IsWindow(hDlg) && after && IsChild(hDlg, after))
        ShowDefaultButtonFor(hDlg, after);
    return TRUE;
}
