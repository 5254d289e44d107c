// CreateDialogParam and CreateDialogIndirectParam: the dialog window, its
// font and units, its controls, WM_INITDIALOG and the first focus.
#include "dialogs/DialogCreation.h"

#include "dialogs/DialogState.h"
#include "dialogs/DialogTemplate.h"
#include "dialogs/Navigation.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace dialogs {

namespace {

RECT WorkAreaNear(HWND owner)
{
    HMONITOR monitor = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                             : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfo(monitor, &info))
        SystemParametersInfo(SPI_GETWORKAREA, 0, &info.rcWork, 0);
    return info.rcWork;
}

// Where a top-level dialog goes: the template's place (from the owner's
// client area unless DS_ABSALIGN), centred with DS_CENTER / DS_CENTERMOUSE,
// and in any case within the work area, as a dialog that opens off screen
// cannot be used.
void PlaceTopLevel(const DialogTemplate& t, HWND owner, RECT& r)
{
    int w = r.right - r.left, h = r.bottom - r.top;
    RECT work = WorkAreaNear(owner);
    POINT at{r.left, r.top};
    if (t.style & DS_CENTERMOUSE) {
        POINT cursor{};
        GetCursorPos(&cursor);
        at = POINT{cursor.x - w / 2, cursor.y - h / 2};
    } else if (t.style & DS_CENTER) {
        at = POINT{work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2};
    } else if (!(t.style & DS_ABSALIGN) && owner) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        at.x += origin.x;
        at.y += origin.y;
    }
    at.x = std::max<LONG>(work.left, std::min<LONG>(at.x, work.right - w));
    at.y = std::max<LONG>(work.top, std::min<LONG>(at.y, work.bottom - h));
    r = RECT{at.x, at.y, at.x + w, at.y + h};
}

// The window text a control gets for an ordinal in its template: "#id",
// the form FindResource and the image loaders read as that id.
std::string ItemText(const NameOrOrdinal& text)
{
    if (text.ordinal)
        return "#" + std::to_string(text.id);
    return text.name;
}

} // namespace

HWND OwnerFor(HWND parent)
{
    if (!parent || !IsWindow(parent))
        return nullptr;
    HWND root = GetAncestor(parent, GA_ROOT);
    return root ? root : parent;
}

const void* FindDialogResource(HINSTANCE instance, LPCSTR name, size_t* size)
{
    HRSRC found = FindResource(instance, name, RT_DIALOG);
    if (!found)
        return nullptr;
    HMODULE module = GetResourceOwner(found);
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    *size = SizeofResource(module, found);
    return data;
}

HWND CreateFromBytes(HINSTANCE instance, const void* data, size_t size, HWND parent, DLGPROC proc, LPARAM param,
                     bool modal)
{
    DialogTemplate t;
    if (!ReadDialogTemplate(data, size, t)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return CreateFromTemplate(instance, t, parent, proc, param, modal);
}

HWND CreateFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal)
{
    DWORD style = t.style;
    DWORD exStyle = t.exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    if (style & DS_CONTEXTHELP)
        exStyle |= WS_EX_CONTEXTHELP;
    if (style & DS_SYSMODAL)
        exStyle |= WS_EX_TOPMOST;
    if (style & DS_CONTROL) {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    const bool visible = (style & WS_VISIBLE) != 0;
    style &= ~WS_VISIBLE;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    HWND owner = child ? parent : OwnerFor(parent);

    bool ownsFont = false;
    HFONT font = CreateTemplateFont(t, ownsFont);
    SIZE units = BaseUnitsOf(font);
    auto release = [&] {
        if (ownsFont && font)
            DeleteObject(font);
    };

    HMENU menu = nullptr;
    if (t.menu.present && !child) {
        menu = LoadMenu(instance, t.menu.resource());
        if (!menu) {
            release();
            return nullptr;
        }
    }

    RECT r;
    if (style & DS_USEPIXELS)
        r = RECT{t.x, t.y, t.x + t.cx, t.y + t.cy};
    else
        r = RECT{UnitsToPixelsX(t.x, units), UnitsToPixelsY(t.y, units), UnitsToPixelsX(t.x + t.cx, units),
                 UnitsToPixelsY(t.y + t.cy, units)};
    // The template gives the client area; the window adds its frame.
    AdjustWindowRectEx(&r, style, menu != nullptr, exStyle);
    const bool defaultPlace = static_cast<unsigned short>(t.x) == 0x8000;
    if (!child && !defaultPlace)
        PlaceTopLevel(t, owner, r);

    std::string className = t.windowClass.present ? t.windowClass.name : std::string(WC_DIALOG);
    LPCSTR cls = t.windowClass.ordinal ? MAKEINTATOM(t.windowClass.id) : className.c_str();
    HWND dlg = CreateWindowEx(exStyle, cls, t.caption.c_str(), style, defaultPlace ? CW_USEDEFAULT : r.left,
                              defaultPlace ? CW_USEDEFAULT : r.top, r.right - r.left, r.bottom - r.top, owner, menu,
                              instance, reinterpret_cast<LPVOID>(param));
    if (!dlg) {
        if (menu)
            DestroyMenu(menu);
        release();
        return nullptr;
    }
    DialogState& state = EnsureState(dlg);
    state.font = font;
    state.ownedFont = ownsFont ? font : nullptr;
    state.baseUnits = units;
    state.modal = modal;
    SetLastError(0);
    if (proc && !SetWindowLongPtr(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc)) &&
        GetLastError() == ERROR_INVALID_INDEX) {
        // A class of the program's own without DLGWINDOWEXTRA bytes: the
        // procedure would never be called.
        DestroyWindow(dlg);
        SetLastError(ERROR_INVALID_INDEX);
        return nullptr;
    }
    if (font)
        SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (const DialogItem& item : t.items) {
        if (!IsWindow(dlg))
            return nullptr;
        RECT ir;
        if (style & DS_USEPIXELS)
            ir = RECT{item.x, item.y, item.x + item.cx, item.y + item.cy};
        else
            ir = RECT{UnitsToPixelsX(item.x, units), UnitsToPixelsY(item.y, units),
                      UnitsToPixelsX(item.x + item.cx, units), UnitsToPixelsY(item.y + item.cy, units)};
        std::string text = ItemText(item.text);
        // The 3-D look: a bordered control gets the sunken edge instead.
        DWORD itemStyle = item.style | WS_CHILD;
        DWORD itemExStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
        if (itemStyle & WS_BORDER) {
            itemStyle &= ~WS_BORDER;
            itemExStyle |= WS_EX_CLIENTEDGE;
        }
        HWND control = CreateWindowEx(
            itemExStyle, item.className.c_str(), text.c_str(), itemStyle, ir.left,
            ir.top, ir.right - ir.left, ir.bottom - ir.top, dlg, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
            instance, item.creationData.empty() ? nullptr : const_cast<uint8_t*>(item.creationData.data()));
        if (!control) {
            if (t.style & DS_NOFAILCREATE)
                continue;
            DWORD error = GetLastError();
            DestroyWindow(dlg);
            SetLastError(error);
            return nullptr;
        }
        if (font)
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // Fixes the default button now, while no focus has moved the look.
    DefaultId(dlg);

    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    LRESULT wantsFocus = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dlg))
        return nullptr;
    if (wantsFocus) {
        HWND target = first && IsWindow(first) && IsChild(dlg, first) ? first : GetNextDlgTabItem(dlg, nullptr, FALSE);
        if (target)
            SetDialogFocus(dlg, target);
    }
    SaveFocus(dlg);
    if (!modal && visible && IsWindow(dlg)) {
        ShowWindow(dlg, SW_SHOWNORMAL);
        if (t.style & DS_SETFOREGROUND)
            SetForegroundWindow(dlg);
    }
    return IsWindow(dlg) ? dlg : nullptr;
}

} // namespace dialogs

using namespace dialogs;

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam)
{
    size_t size = 0;
    const void* data = FindDialogResource(hInstance, lpTemplateName, &size);
    if (!data)
        return nullptr;
    return CreateFromBytes(hInstance, data, size, hWndParent, lpDialogFunc, dwInitParam, false);
}

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam)
{
    return CreateFromBytes(hInstance, lpTemplate, SIZE_MAX, hWndParent, lpDialogFunc, dwInitParam, false);
}
