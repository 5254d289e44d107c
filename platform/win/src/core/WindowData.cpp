// Window data: Get/SetWindowLong, window words, control ids, properties
// and the window text.
#include "core/Deliver.h"
#include "core/Window.h"
#include "core/WindowClass.h"
#include "nonclient/ScrollBars.h"
#include "win/Window.h"

#include <cstring>

using namespace core;

namespace {

bool ExtraRange(Window* w, int index, size_t width)
{
    if (index < 0 || static_cast<size_t>(index) + width > w->extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    return true;
}

Window* OwnerOrParentWindow(Window* w)
{
    if (w->isChild())
        return w->parent && !w->parent->isDesktop ? w->parent : nullptr;
    return w->owner;
}

LONG_PTR GetLong(Window* w, int index, size_t width)
{
    if (index >= 0) {
        if (!ExtraRange(w, index, width))
            return 0;
        LONG_PTR v = 0;
        if (width == sizeof(LONG)) {
            LONG v32 = 0;
            std::memcpy(&v32, w->extra.data() + index, width);
            v = v32;
        } else if (width == sizeof(WORD)) {
            WORD v16 = 0;
            std::memcpy(&v16, w->extra.data() + index, width);
            v = v16;
        } else {
            std::memcpy(&v, w->extra.data() + index, width);
        }
        return v;
    }
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: {
        Window* p = OwnerOrParentWindow(w);
        return reinterpret_cast<LONG_PTR>(p ? p->handle : nullptr);
    }
    case GWLP_ID: return reinterpret_cast<LONG_PTR>(w->menu);
    case GWLP_USERDATA: return w->userData;
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

void ChangeStyle(Window* w, int index, DWORD value)
{
    STYLESTRUCT ss{index == GWL_STYLE ? w->style : w->exStyle, value};
    WindowRef keep(w);
    Send(w, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
    if (!keep.alive())
        return;
    if (index == GWL_STYLE) {
        ss.styleOld = w->style;
        w->style = ss.styleNew;
        if ((w->style & (WS_HSCROLL | WS_VSCROLL)) && !w->scroll)
            nonclient::InitScrollBars(w);
    } else {
        ss.styleOld = w->exStyle;
        w->exStyle = ss.styleNew;
    }
    Send(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
}

LONG_PTR SetLong(Window* w, int index, LONG_PTR value, size_t width)
{
    if (index >= 0) {
        if (!ExtraRange(w, index, width))
            return 0;
        LONG_PTR old = GetLong(w, index, width);
        std::memcpy(w->extra.data() + index, &value, width);
        return old;
    }
    LONG_PTR old = GetLong(w, index, width);
    switch (index) {
    case GWLP_WNDPROC:
        if (!value) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_ID: w->menu = reinterpret_cast<HMENU>(value); return old;
    case GWLP_USERDATA: w->userData = value; return old;
    case GWLP_HWNDPARENT:
        if (w->isChild()) {
            HWND prev = SetParent(w->handle, reinterpret_cast<HWND>(value));
            return reinterpret_cast<LONG_PTR>(prev);
        }
        if (value) {
            Window* o = FromHandle(reinterpret_cast<HWND>(value));
            if (!o)
                return 0;
            w->owner = o->isDesktop ? nullptr : TopLevelOf(o);
        } else {
            w->owner = nullptr;
        }
        return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        ChangeStyle(w, index, static_cast<DWORD>(value));
        return old;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

ATOM PropAtom(LPCSTR name, bool create)
{
    if (!name)
        return 0;
    if (IS_INTRESOURCE(name))
        return LOWORD(reinterpret_cast<ULONG_PTR>(name));
    return create ? AddAtom(name) : FindAtom(name);
}

} // namespace

LONG GetWindowLong(HWND hWnd, int nIndex)
{
    Window* w = FromHandle(hWnd);
    return w ? static_cast<LONG>(GetLong(w, nIndex, sizeof(LONG))) : 0;
}

LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong)
{
    Window* w = FromHandle(hWnd);
    return w ? static_cast<LONG>(SetLong(w, nIndex, dwNewLong, sizeof(LONG))) : 0;
}

LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex)
{
    Window* w = FromHandle(hWnd);
    return w ? GetLong(w, nIndex, sizeof(LONG_PTR)) : 0;
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    Window* w = FromHandle(hWnd);
    return w ? SetLong(w, nIndex, dwNewLong, sizeof(LONG_PTR)) : 0;
}

WORD GetWindowWord(HWND hWnd, int nIndex)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return 0;
    if (nIndex < 0) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<WORD>(GetLong(w, nIndex, sizeof(WORD)));
}

WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return 0;
    if (nIndex < 0) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<WORD>(SetLong(w, nIndex, wNewWord, sizeof(WORD)));
}

int GetDlgCtrlID(HWND hWnd)
{
    Window* w = FromHandle(hWnd);
    if (!w || !w->isChild())
        return 0;
    return static_cast<int>(reinterpret_cast<INT_PTR>(w->menu));
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    Window* w = FromHandle(hDlg);
    if (!w)
        return nullptr;
    for (Window* c : w->children)
        if (static_cast<int>(reinterpret_cast<INT_PTR>(c->menu)) == nIDDlgItem)
            return c->handle;
    SetLastError(1421L);  // ERROR_CONTROL_ID_NOT_FOUND
    return nullptr;
}

// -- properties ----------------------------------------------------------------
BOOL SetProp(HWND hWnd, LPCSTR lpString, HANDLE hData)
{
    Window* w = FromHandle(hWnd);
    ATOM atom = PropAtom(lpString, true);
    if (!w || !atom) {
        if (w)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (auto& p : w->props)
        if (p.atom == atom) {
            p.data = hData;
            return TRUE;
        }
    w->props.push_back(Window::Prop{std::string(), atom, hData});
    return TRUE;
}

HANDLE GetProp(HWND hWnd, LPCSTR lpString)
{
    Window* w = FromHandle(hWnd);
    ATOM atom = PropAtom(lpString, false);
    if (!w || !atom)
        return nullptr;
    for (auto& p : w->props)
        if (p.atom == atom)
            return p.data;
    return nullptr;
}

HANDLE RemoveProp(HWND hWnd, LPCSTR lpString)
{
    Window* w = FromHandle(hWnd);
    ATOM atom = PropAtom(lpString, false);
    if (!w || !atom)
        return nullptr;
    for (auto it = w->props.begin(); it != w->props.end(); ++it)
        if (it->atom == atom) {
            HANDLE data = it->data;
            w->props.erase(it);
            return data;
        }
    return nullptr;
}

int EnumPropsEx(HWND hWnd, PROPENUMPROCEX lpEnumFunc, LPARAM lParam)
{
    Window* w = FromHandle(hWnd);
    if (!w || !lpEnumFunc)
        return -1;
    auto props = w->props;  // the callback may remove properties
    int result = -1;
    for (auto& p : props) {
        std::string name = AtomName(p.atom);
        char* arg = p.atom >= 0xC000 ? name.data() : reinterpret_cast<char*>(static_cast<ULONG_PTR>(p.atom));
        result = lpEnumFunc(hWnd, arg, p.data, static_cast<ULONG_PTR>(lParam));
        if (!result)
            break;
    }
    return result;
}

int EnumProps(HWND hWnd, PROPENUMPROC lpEnumFunc)
{
    Window* w = FromHandle(hWnd);
    if (!w || !lpEnumFunc)
        return -1;
    auto props = w->props;
    int result = -1;
    for (auto& p : props) {
        std::string name = AtomName(p.atom);
        const char* arg = p.atom >= 0xC000 ? name.c_str() : reinterpret_cast<const char*>(static_cast<ULONG_PTR>(p.atom));
        result = lpEnumFunc(hWnd, arg, p.data);
        if (!result)
            break;
    }
    return result;
}

// -- help context ----------------------------------------------------------------
// Kept as a property under the name the framework's CWnd wrappers use, so
// that both spellings of the call see one value.
namespace {
const char kContextHelpIdProp[] = "OstrelContextHelpId";
}

BOOL SetWindowContextHelpId(HWND hWnd, DWORD dwContextHelpId)
{
    return SetProp(hWnd, kContextHelpIdProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(dwContextHelpId)));
}

DWORD GetWindowContextHelpId(HWND hWnd)
{
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(GetProp(hWnd, kContextHelpIdProp)));
}

// -- text ----------------------------------------------------------------------
BOOL SetWindowText(HWND hWnd, LPCSTR lpString)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    return Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString ? lpString : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount)
{
    Window* w = FromHandle(hWnd);
    if (!w || !lpString || nMaxCount <= 0)
        return 0;
    lpString[0] = 0;
    return static_cast<int>(Send(w, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return 0;
    return static_cast<int>(Send(w, WM_GETTEXTLENGTH, 0, 0));
}
