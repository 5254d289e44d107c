// MessageBox, MessageBoxEx and MessageBoxIndirect: a dialog built in code
// (an icon, the text and a row of push buttons) and laid out in pixels
// once its font is known, run by the dialog manager's modal loop.
#include "win/MessageBox.h"

#include "dialogs/DialogCreation.h"
#include "dialogs/DialogState.h"
#include "dialogs/DialogTemplate.h"
#include "dialogs/ModalLoop.h"
#include "win/Controls.h"
#include "win/Win.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dialogs {

namespace {

constexpr int kIconId = 0x0014;
constexpr int kTextId = 0xFFFF;

struct Button {
    int id;
    const char* text;
};

// The buttons of each MB_TYPEMASK value, left to right; none for a value
// that names no set.
std::vector<Button> ButtonsOf(UINT type)
{
    static const Button ok{IDOK, "OK"}, cancel{IDCANCEL, "Cancel"}, abort{IDABORT, "&Abort"},
        retry{IDRETRY, "&Retry"}, ignore{IDIGNORE, "&Ignore"}, yes{IDYES, "&Yes"}, no{IDNO, "&No"},
        tryAgain{IDTRYAGAIN, "&Try Again"}, next{IDCONTINUE, "&Continue"};
    switch (type & MB_TYPEMASK) {
    case MB_OK: return {ok};
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    case MB_CANCELTRYCONTINUE: return {cancel, tryAgain, next};
    default: return {};
    }
}

// One run of a box: what its procedure needs.
struct Box {
    MSGBOXPARAMS params{};
    std::string text;
    std::string caption;
    std::vector<Button> buttons;
    size_t defaultButton = 0;
    HICON icon = nullptr;
    int escapeAnswer = 0;  // 0: Esc and the close box do nothing
    HWND owner = nullptr;
};

int TextWidth(HDC dc, const std::string& s)
{
    SIZE size{};
    GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return size.cx;
}

RECT WorkArea(HWND near)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = near ? MonitorFromWindow(near, MONITOR_DEFAULTTONEAREST)
                            : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (!GetMonitorInfo(monitor, &info))
        SystemParametersInfo(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}

// Sizes the box to its text: wrapped at five eighths of the work area's
// width, no taller than the work area, the buttons centred below, the whole
// box centred on the owner's monitor.
void Layout(HWND box, const Box& b)
{
    const SIZE units = EnsureState(box).baseUnits;
    const int marginX = MulDiv(7, units.cx, 4);
    const int marginY = MulDiv(7, units.cy, 8);
    const int gap = MulDiv(4, units.cx, 4);
    const int iconSize = b.icon ? GetSystemMetrics(SM_CXICON) : 0;
    const int iconGap = b.icon ? marginX + MulDiv(3, units.cx, 4) : 0;
    const RECT work = WorkArea(b.owner);
    const int workW = work.right - work.left;
    const int workH = work.bottom - work.top;

    HDC dc = GetDC(box);
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(box, WM_GETFONT, 0, 0)));
    int buttonW = MulDiv(50, units.cx, 4);
    for (const Button& button : b.buttons) {
        std::string label;
        for (const char* p = button.text; *p; ++p)
            if (*p != '&')
                label += *p;
        buttonW = std::max(buttonW, TextWidth(dc, label) + MulDiv(12, units.cx, 4));
    }
    const int buttonH = MulDiv(14, units.cy, 8);
    const int rowW = static_cast<int>(b.buttons.size()) * buttonW + static_cast<int>(b.buttons.size() - 1) * gap;

    const int maxTextW = std::max(MulDiv(60, units.cx, 4), workW * 5 / 8 - iconSize - iconGap - 2 * marginX);
    RECT textRect{0, 0, maxTextW, 0};
    const UINT format = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL;
    DrawText(dc, b.text.c_str(), static_cast<int>(b.text.size()), &textRect, format);
    SelectObject(dc, oldFont);
    ReleaseDC(box, dc);
    int textW = textRect.right, textH = textRect.bottom;

    DWORD style = static_cast<DWORD>(GetWindowLong(box, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLong(box, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int frameW = frame.right - frame.left, frameH = frame.bottom - frame.top;

    // A text taller than the screen is cut, as the box cannot grow further.
    const int fixedH = 3 * marginY + buttonH + frameH;
    textH = std::min(textH, workH - fixedH);
    const int contentH = std::max(iconSize, textH);

    // The caption must fit as well, with the close box beside it.
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof ncm;
    int captionW = 0;
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
        HFONT captionFont = CreateFontIndirect(&ncm.lfCaptionFont);
        HDC screen = GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, captionFont);
        captionW = TextWidth(screen, b.caption) + 2 * ncm.iCaptionWidth + 2 * marginX;
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        DeleteObject(captionFont);
    }

    int clientW = std::max({marginX + iconSize + iconGap + textW + marginX, rowW + 2 * marginX, captionW - frameW});
    clientW = std::min(clientW, workW - frameW);
    const int clientH = marginY + contentH + marginY + buttonH + marginY;

    if (HWND icon = GetDlgItem(box, kIconId))
        SetWindowPos(icon, nullptr, marginX, marginY, iconSize, iconSize, SWP_NOZORDER | SWP_NOACTIVATE);
    const int textTop = marginY + (textH < iconSize ? (iconSize - textH) / 2 : 0);
    const int textLeft = marginX + iconSize + iconGap;
    SetWindowPos(GetDlgItem(box, kTextId), nullptr, textLeft, textTop, std::min(textW, clientW - textLeft - marginX),
                 textH, SWP_NOZORDER | SWP_NOACTIVATE);
    int x = (clientW - rowW) / 2;
    const int buttonsTop = marginY + contentH + marginY;
    for (const Button& button : b.buttons) {
        SetWindowPos(GetDlgItem(box, button.id), nullptr, x, buttonsTop, buttonW, buttonH,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        x += buttonW + gap;
    }

    const int w = clientW + frameW, h = clientH + frameH;
    SetWindowPos(box, nullptr, work.left + (workW - w) / 2, work.top + (workH - h) / 2, w, h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Help(HWND box, const Box& b)
{
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = IDHELP;
    info.hItemHandle = box;
    info.dwContextId = b.params.dwContextHelpId;
    GetCursorPos(&info.MousePos);
    if (b.params.lpfnMsgBoxCallback)
        b.params.lpfnMsgBoxCallback(&info);
    else if (b.owner)
        SendMessage(b.owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* b = reinterpret_cast<Box*>(GetWindowLongPtr(box, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        b = reinterpret_cast<Box*>(lParam);
        SetWindowLongPtr(box, DWLP_USER, lParam);
        if (b->icon)
            SendDlgItemMessage(box, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(b->icon), 0);
        if (!b->escapeAnswer)
            EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        Layout(box, *b);
        int def = b->buttons[b->defaultButton].id;
        SendMessage(box, DM_SETDEFID, static_cast<WPARAM>(def), 0);
        if (!(b->params.dwStyle & MB_NOFOCUS))
            SendMessage(box, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(box, def)), TRUE);
        MessageBeep(b->params.dwStyle & MB_ICONMASK);
        return FALSE;
    }
    case WM_COMMAND: {
        if (!b || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        int id = LOWORD(wParam);
        if (id == IDHELP && (b->params.dwStyle & MB_HELP)) {
            Help(box, *b);
            return TRUE;
        }
        if (id == IDCANCEL && !GetDlgItem(box, IDCANCEL)) {
            if (b->escapeAnswer)
                EndDialog(box, b->escapeAnswer);
            return TRUE;
        }
        for (const Button& button : b->buttons)
            if (button.id == id) {
                EndDialog(box, id);
                return TRUE;
            }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

DialogItem Item(const char* cls, int id, DWORD style, const std::string& text = std::string())
{
    DialogItem item;
    item.className = cls;
    item.id = static_cast<DWORD>(id);
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.text.present = !text.empty();
    item.text.name = text;
    return item;
}

// The windows a task-modal box without an owner disables, enabled again after.
std::vector<HWND> DisableThreadWindows()
{
    std::vector<HWND> all, disabled;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM l) {
            reinterpret_cast<std::vector<HWND>*>(l)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    for (HWND w : all)
        if (IsWindowEnabled(w) && IsWindowVisible(w) && !(GetWindowLong(w, GWL_STYLE) & WS_CHILD)) {
            EnableWindow(w, FALSE);
            disabled.push_back(w);
        }
    return disabled;
}

int Run(const MSGBOXPARAMS& params)
{
    Box b;
    b.params = params;
    UINT style = params.dwStyle;
    UINT iconKind = style & MB_ICONMASK;
    b.buttons = ButtonsOf(style);
    if (b.buttons.empty() || (iconKind > MB_ICONASTERISK && iconKind != MB_USERICON)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (style & MB_HELP)
        b.buttons.push_back({IDHELP, "Help"});
    b.defaultButton = (style & MB_DEFMASK) >> 8;
    if (b.defaultButton >= b.buttons.size())
        b.defaultButton = 0;
    for (const Button& button : b.buttons)
        if (button.id == IDCANCEL)
            b.escapeAnswer = IDCANCEL;
    if (!b.escapeAnswer && (style & MB_TYPEMASK) == MB_OK)
        b.escapeAnswer = IDOK;
    b.text = params.lpszText ? params.lpszText : "";
    b.caption = params.lpszCaption ? params.lpszCaption : "Error";
    b.owner = OwnerFor(params.hwndOwner);
    switch (iconKind) {
    case MB_ICONHAND: b.icon = LoadIcon(nullptr, IDI_HAND); break;
    case MB_ICONQUESTION: b.icon = LoadIcon(nullptr, IDI_QUESTION); break;
    case MB_ICONEXCLAMATION: b.icon = LoadIcon(nullptr, IDI_EXCLAMATION); break;
    case MB_ICONASTERISK: b.icon = LoadIcon(nullptr, IDI_ASTERISK); break;
    case MB_USERICON: b.icon = LoadIcon(params.hInstance, params.lpszIcon); break;
    default: break;
    }

    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    if (style & MB_SYSTEMMODAL)
        t.style |= DS_SYSMODAL;
    if (style & MB_TOPMOST)
        t.exStyle |= WS_EX_TOPMOST;
    t.caption = b.caption;
    t.pointSize = 0x7FFF;  // the message box font
    if (b.icon)
        t.items.push_back(Item(WC_STATIC, kIconId, SS_ICON));
    t.items.push_back(Item(WC_STATIC, kTextId, ((style & MB_RIGHT) ? SS_RIGHT : SS_LEFT) | SS_NOPREFIX | WS_GROUP,
                           b.text));
    for (size_t i = 0; i < b.buttons.size(); ++i)
        t.items.push_back(Item(WC_BUTTON, b.buttons[i].id,
                               (i == b.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP |
                                   (i == 0 ? WS_GROUP : 0),
                               b.buttons[i].text));

    std::vector<HWND> disabled;
    if ((style & MB_TASKMODAL) && !b.owner)
        disabled = DisableThreadWindows();
    HWND box = CreateFromTemplate(nullptr, t, b.owner, BoxProc, reinterpret_cast<LPARAM>(&b), true);
    INT_PTR result = 0;
    if (box) {
        if (style & MB_SETFOREGROUND)
            SetForegroundWindow(box);
        ModalInfo info;
        info.kind = ModalInfo::MessageBox;
        info.text = b.text;
        info.caption = b.caption;
        info.style = style;
        result = RunModal(box, b.owner, MSGF_MESSAGEBOX, info);
    }
    for (HWND w : disabled)
        if (IsWindow(w))
            EnableWindow(w, TRUE);
    return result > 0 ? static_cast<int>(result) : 0;
}

} // namespace

} // namespace dialogs

int MessageBoxIndirect(LPCMSGBOXPARAMS lpmbp)
{
    if (!lpmbp) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return dialogs::Run(*lpmbp);
}

int MessageBoxEx(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType, WORD wLanguageId)
{
    MSGBOXPARAMS params{};
    params.cbSize = sizeof params;
    params.hwndOwner = hWnd;
    params.lpszText = lpText;
    params.lpszCaption = lpCaption;
    params.dwStyle = uType;
    params.dwLanguageId = wLanguageId;
    return dialogs::Run(params);
}

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    return MessageBoxEx(hWnd, lpText, lpCaption, uType, 0);
}
