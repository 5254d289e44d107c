// Tab order, groups, the default button and mnemonics of dialogs, and the
// public GetNextDlgTabItem / GetNextDlgGroupItem.
#include "dialogs/Navigation.h"

#include "win/Controls.h"
#include "dialogs/DialogState.h"

#include <cctype>

namespace dialogs {

namespace {

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
DWORD ExStyle(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE)); }

bool IsContainer(HWND hwnd) { return (ExStyle(hwnd) & WS_EX_CONTROLPARENT) != 0; }

void Collect(HWND parent, std::vector<HWND>& out)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (IsContainer(c)) {
            // A child dialog is no stop of its own; its controls are, as
            // long as it can be reached at all.
            if (CanTakeFocus(c))
                Collect(c, out);
        } else {
            out.push_back(c);
        }
    }
}

bool IsPushButton(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

void SetButtonLook(HWND button, bool asDefault)
{
    DWORD style = Style(button);
    DWORD kind = asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((style & BS_TYPEMASK) == kind)
        return;
    SendMessage(button, BM_SETSTYLE, (style & ~BS_TYPEMASK) | kind, TRUE);
}

// The mnemonic of a text: the character after a single '&', lower-cased;
// 0 when there is none ("&&" is an ampersand).
char MnemonicOf(const char* text)
{
    for (const char* p = text; *p; ++p) {
        if (*p != '&')
            continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(p[1])));
    }
    return 0;
}

} // namespace

std::vector<HWND> TabOrder(HWND hDlg)
{
    std::vector<HWND> out;
    if (IsWindow(hDlg))
        Collect(hDlg, out);
    return out;
}

HWND ControlOf(HWND hDlg, HWND hwnd)
{
    if (!hwnd || hwnd == hDlg || !IsChild(hDlg, hwnd))
        return nullptr;
    for (HWND w = hwnd; w && w != hDlg; w = GetParent(w)) {
        HWND parent = GetParent(w);
        if (parent == hDlg || (parent && IsContainer(parent) && IsChild(hDlg, parent)))
            return IsContainer(w) ? nullptr : w;
    }
    return nullptr;
}

bool CanTakeFocus(HWND control)
{
    DWORD style = Style(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

UINT DialogCode(HWND control, const MSG* msg)
{
    return static_cast<UINT>(
        SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

WORD DefaultId(HWND hDlg)
{
    DialogState& state = EnsureState(hDlg);
    if (state.defIdSet)
        return state.defId;
    for (HWND c : TabOrder(hDlg))
        if (DialogCode(c) & DLGC_DEFPUSHBUTTON) {
            // Remembered, so that a push button that shows the default look
            // only while it has the focus is not taken for the default.
            state.defId = static_cast<WORD>(GetDlgCtrlID(c));
            state.defIdSet = true;
            return state.defId;
        }
    return 0;
}

void SetDefaultId(HWND hDlg, WORD id)
{
    WORD old = DefaultId(hDlg);
    DialogState& state = EnsureState(hDlg);
    state.defId = id;
    state.defIdSet = true;
    HWND focus = ControlOf(hDlg, GetFocus());
    // A focused push button keeps the look; otherwise it moves.
    if (focus && IsPushButton(DialogCode(focus)))
        return;
    for (HWND c : TabOrder(hDlg)) {
        int cid = GetDlgCtrlID(c);
        if (cid != old && cid != id)
            continue;
        if (IsPushButton(DialogCode(c)))
            SetButtonLook(c, cid == id);
    }
}

void ShowDefaultButtonFor(HWND hDlg, HWND focus)
{
    HWND control = ControlOf(hDlg, focus);
    bool focusIsButton = control && IsPushButton(DialogCode(control));
    WORD def = DefaultId(hDlg);
    for (HWND c : TabOrder(hDlg)) {
        UINT code = DialogCode(c);
        if (!IsPushButton(code))
            continue;
        bool shouldLook = focusIsButton ? c == control : GetDlgCtrlID(c) == def;
        if (shouldLook != ((code & DLGC_DEFPUSHBUTTON) != 0))
            SetButtonLook(c, shouldLook);
    }
}

void SetDialogFocus(HWND hDlg, HWND control)
{
    if (!control)
        return;
    if (DialogCode(control) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
    SetFocus(control);
    ShowDefaultButtonFor(hDlg, GetFocus());
}

void SaveFocus(HWND hDlg)
{
    HWND focus = GetFocus();
    if (focus && IsChild(hDlg, focus))
        EnsureState(hDlg).savedFocus = focus;
}

bool RestoreFocus(HWND hDlg)
{
    DialogState& state = EnsureState(hDlg);
    HWND target = state.savedFocus;
    if (!target || !IsWindow(target) || !IsChild(hDlg, target) || !CanTakeFocus(target))
        target = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    if (!target)
        return false;
    // The saved focus is where the user left it: its selection stays.
    if (target == state.savedFocus) {
        SetFocus(target);
        ShowDefaultButtonFor(hDlg, GetFocus());
    } else {
        SetDialogFocus(hDlg, target);
    }
    return true;
}

HWND FindMnemonic(HWND hDlg, HWND from, char ch, int* count)
{
    ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::vector<HWND> order = TabOrder(hDlg);
    size_t n = order.size();
    size_t start = 0;
    if (HWND c = ControlOf(hDlg, from))
        for (size_t i = 0; i < n; ++i)
            if (order[i] == c)
                start = i + 1;
    HWND first = nullptr;
    int found = 0;
    char text[256];
    for (size_t k = 0; k < n; ++k) {
        HWND c = order[(start + k) % n];
        if (!CanTakeFocus(c))
            continue;
        UINT code = DialogCode(c);
        if (!(code & (DLGC_STATIC | DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)))
            continue;
        if ((code & DLGC_STATIC) && (Style(c) & SS_NOPREFIX))
            continue;
        if (GetWindowText(c, text, sizeof text) <= 0 || MnemonicOf(text) != ch)
            continue;
        if (!first)
            first = c;
        ++found;
    }
    if (count)
        *count = found;
    return first;
}

} // namespace dialogs

using namespace dialogs;

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (!IsWindow(hDlg)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::vector<HWND> order = TabOrder(hDlg);
    const long n = static_cast<long>(order.size());
    long at = bPrevious ? n : -1;
    if (HWND c = ControlOf(hDlg, hCtl))
        for (long i = 0; i < n; ++i)
            if (order[size_t(i)] == c)
                at = i;
    long step = bPrevious ? -1 : 1;
    for (long k = 1; k <= n; ++k) {
        HWND c = order[size_t(((at + step * k) % n + n) % n)];
        if ((GetWindowLong(c, GWL_STYLE) & WS_TABSTOP) && CanTakeFocus(c))
            return c;
    }
    return hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (!IsWindow(hDlg)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND control = hCtl ? ControlOf(hDlg, hCtl) : GetWindow(hDlg, GW_CHILD);
    if (!control)
        return nullptr;
    // The group: back to its WS_GROUP control (or the first sibling), on to
    // the sibling before the next WS_GROUP.
    std::vector<HWND> siblings;
    for (HWND c = GetWindow(GetParent(control), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        siblings.push_back(c);
    long n = static_cast<long>(siblings.size());
    long at = 0;
    for (long i = 0; i < n; ++i)
        if (siblings[size_t(i)] == control)
            at = i;
    long first = at;
    while (first > 0 && !(GetWindowLong(siblings[size_t(first)], GWL_STYLE) & WS_GROUP))
        --first;
    long last = at;
    while (last + 1 < n && !(GetWindowLong(siblings[size_t(last + 1)], GWL_STYLE) & WS_GROUP))
        ++last;
    long size = last - first + 1;
    long step = bPrevious ? -1 : 1;
    for (long k = 1; k < size; ++k) {
        HWND c = siblings[size_t(first + (((at - first) + step * k) % size + size) % size)];
        if (CanTakeFocus(c))
            return c;
    }
    return control;
}
