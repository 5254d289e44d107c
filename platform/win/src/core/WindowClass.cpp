// Window classes: registration, lookup, class data, and the atom table.
#include "core/WindowClass.h"

// The dialog state header brings the whole platform in (base/Base.h); it
// comes before the core headers, whose base/Kernel.h would otherwise define
// MAKELANGID ahead of base/Locale.h.
#include "dialogs/DialogState.h"

#include "controls/Registration.h"
#include "core/Reset.h"
#include "core/Window.h"
#include "display/Display.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace core {

std::string Folded(const char* s)
{
    std::string out = s ? s : "";
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// -- atoms ---------------------------------------------------------------------
namespace {

struct AtomTable {
    std::mutex lock;
    std::vector<std::string> names;       // index + 0xC000 is the atom
    std::vector<std::string> folded;
};

AtomTable& Atoms()
{
    static AtomTable* table = new AtomTable;
    return *table;
}

} // namespace

ATOM AddAtom(const char* name)
{
    if (IS_INTRESOURCE(name))
        return LOWORD(reinterpret_cast<ULONG_PTR>(name));
    AtomTable& t = Atoms();
    std::lock_guard<std::mutex> guard(t.lock);
    std::string key = Folded(name);
    for (size_t i = 0; i < t.folded.size(); ++i)
        if (t.folded[i] == key)
            return static_cast<ATOM>(0xC000 + i);
    if (t.names.size() >= 0x4000)
        return 0;
    t.names.push_back(name);
    t.folded.push_back(key);
    return static_cast<ATOM>(0xC000 + t.names.size() - 1);
}

ATOM FindAtom(const char* name)
{
    if (IS_INTRESOURCE(name))
        return LOWORD(reinterpret_cast<ULONG_PTR>(name));
    AtomTable& t = Atoms();
    std::lock_guard<std::mutex> guard(t.lock);
    std::string key = Folded(name);
    for (size_t i = 0; i < t.folded.size(); ++i)
        if (t.folded[i] == key)
            return static_cast<ATOM>(0xC000 + i);
    return 0;
}

std::string AtomName(ATOM atom)
{
    AtomTable& t = Atoms();
    std::lock_guard<std::mutex> guard(t.lock);
    if (atom >= 0xC000 && atom - 0xC000u < t.names.size())
        return t.names[atom - 0xC000];
    return "#" + std::to_string(atom);
}

// -- classes -------------------------------------------------------------------
namespace {

std::vector<std::unique_ptr<WindowClass>>& Classes()
{
    static auto* classes = new std::vector<std::unique_ptr<WindowClass>>;
    return *classes;
}

bool Matches(const WindowClass& c, const char* name)
{
    if (IS_INTRESOURCE(name))
        return c.atom == LOWORD(reinterpret_cast<ULONG_PTR>(name));
    return Folded(c.name.c_str()) == Folded(name);
}

ATOM Register(const WNDCLASSEX& wc, bool system)
{
    if (!wc.lpszClassName || (!IS_INTRESOURCE(wc.lpszClassName) && !*wc.lpszClassName) ||
        IS_INTRESOURCE(wc.lpszClassName) || wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || !wc.lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool global = system || (wc.style & CS_GLOBALCLASS);
    for (auto& c : Classes()) {
        if (!Matches(*c, wc.lpszClassName))
            continue;
        // The same name may be registered once per module, and once globally.
        bool clash = global ? (c->system || (c->style & CS_GLOBALCLASS))
                            : (!c->system && !(c->style & CS_GLOBALCLASS) && c->instance == wc.hInstance);
        if (clash) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    auto c = std::make_unique<WindowClass>();
    c->atom = AddAtom(wc.lpszClassName);
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->clsExtraBytes = wc.cbClsExtra;
    c->wndExtraBytes = wc.cbWndExtra;
    c->clsExtra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->iconSmall = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    if (wc.lpszMenuName) {
        if (IS_INTRESOURCE(wc.lpszMenuName))
            c->menuId = reinterpret_cast<ULONG_PTR>(wc.lpszMenuName);
        else
            c->menuName = wc.lpszMenuName;
    }
    c->system = system;
    ATOM atom = c->atom;
    Classes().push_back(std::move(c));
    return atom;
}

WNDCLASSEX ToEx(const WNDCLASS& wc)
{
    WNDCLASSEX ex{};
    ex.cbSize = sizeof(ex);
    ex.style = wc.style;
    ex.lpfnWndProc = wc.lpfnWndProc;
    ex.cbClsExtra = wc.cbClsExtra;
    ex.cbWndExtra = wc.cbWndExtra;
    ex.hInstance = wc.hInstance;
    ex.hIcon = wc.hIcon;
    ex.hCursor = wc.hCursor;
    ex.hbrBackground = wc.hbrBackground;
    ex.lpszMenuName = wc.lpszMenuName;
    ex.lpszClassName = wc.lpszClassName;
    return ex;
}

} // namespace

WindowClass* FindClass(const char* name, HINSTANCE instance)
{
    if (!name)
        return nullptr;
    WindowClass* global = nullptr;
    WindowClass* any = nullptr;
    for (auto& c : Classes()) {
        if (!Matches(*c, name))
            continue;
        if (!c->system && !(c->style & CS_GLOBALCLASS) && c->instance == instance)
            return c.get();
        if ((c->system || (c->style & CS_GLOBALCLASS)) && !global)
            global = c.get();
        if (!any)
            any = c.get();
    }
    return global ? global : any;
}

WindowClass* FindClassExact(const char* name, HINSTANCE instance)
{
    for (auto& c : Classes())
        if (Matches(*c, name) && !c->system && (c->instance == instance || (c->style & CS_GLOBALCLASS)))
            return c.get();
    return nullptr;
}

ATOM RegisterSystemClass(const WNDCLASSEX& wc)
{
    return Register(wc, true);
}

void RegisterBuiltinClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "#32769";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(1 + 1));  // COLOR_BACKGROUND + 1
    RegisterSystemClass(wc);
    wc.lpszClassName = "Message";
    wc.hbrBackground = nullptr;
    RegisterSystemClass(wc);
    controls::RegisterControlClasses();
    dialogs::RegisterDialogClass();
}

size_t ApplicationClassCount()
{
    size_t n = 0;
    for (auto& c : Classes())
        if (!c->system)
            ++n;
    return n;
}

void UnregisterClassesAfter(size_t count)
{
    // Application classes keep their order of registration.
    size_t seen = 0;
    auto& list = Classes();
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->system) {
            ++it;
            continue;
        }
        if (seen++ < count || (*it)->windows > 0)
            ++it;
        else
            it = list.erase(it);
    }
}

} // namespace core

using core::WindowClass;

// -- the API ---------------------------------------------------------------------
ATOM RegisterClass(const WNDCLASS* lpWndClass)
{
    if (!lpWndClass) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    core::RegisterBuiltinClasses();
    return core::Register(core::ToEx(*lpWndClass), false);
}

ATOM RegisterClassEx(const WNDCLASSEX* lpWndClass)
{
    if (!lpWndClass || lpWndClass->cbSize != sizeof(WNDCLASSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    core::RegisterBuiltinClasses();
    return core::Register(*lpWndClass, false);
}

BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance)
{
    WindowClass* c = core::FindClassExact(lpClassName, hInstance);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (c->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    auto& list = core::Classes();
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEX lpwcx)
{
    core::RegisterBuiltinClasses();
    WindowClass* c = core::FindClass(lpszClass, hInstance);
    if (!c || !lpwcx) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    UINT size = lpwcx->cbSize;
    *lpwcx = WNDCLASSEX{};
    lpwcx->cbSize = size;
    lpwcx->style = c->style;
    lpwcx->lpfnWndProc = c->proc;
    lpwcx->cbClsExtra = c->clsExtraBytes;
    lpwcx->cbWndExtra = c->wndExtraBytes;
    lpwcx->hInstance = c->system ? hInstance : c->instance;
    lpwcx->hIcon = c->icon;
    lpwcx->hIconSm = c->iconSmall;
    lpwcx->hCursor = c->cursor;
    lpwcx->hbrBackground = c->background;
    lpwcx->lpszMenuName = c->menuId ? reinterpret_cast<LPCSTR>(c->menuId)
                                    : (c->menuName.empty() ? nullptr : c->menuName.c_str());
    lpwcx->lpszClassName = c->name.c_str();
    return static_cast<BOOL>(c->atom);
}

BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASS lpWndClass)
{
    WNDCLASSEX ex{};
    ex.cbSize = sizeof(ex);
    BOOL ok = GetClassInfoEx(hInstance, lpClassName, &ex);
    if (!ok || !lpWndClass)
        return FALSE;
    lpWndClass->style = ex.style;
    lpWndClass->lpfnWndProc = ex.lpfnWndProc;
    lpWndClass->cbClsExtra = ex.cbClsExtra;
    lpWndClass->cbWndExtra = ex.cbWndExtra;
    lpWndClass->hInstance = ex.hInstance;
    lpWndClass->hIcon = ex.hIcon;
    lpWndClass->hCursor = ex.hCursor;
    lpWndClass->hbrBackground = ex.hbrBackground;
    lpWndClass->lpszMenuName = ex.lpszMenuName;
    lpWndClass->lpszClassName = ex.lpszClassName;
    return ok;
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w || !lpClassName || nMaxCount <= 0)
        return 0;
    const std::string& name = w->cls ? w->cls->name : std::string();
    int n = std::min<int>(static_cast<int>(name.size()), nMaxCount - 1);
    std::memcpy(lpClassName, name.data(), static_cast<size_t>(n));
    lpClassName[n] = 0;
    return n;
}

namespace {

// Reads or writes one class field; `write` null only reads.
bool ClassField(WindowClass* c, int index, ULONG_PTR* value, const LONG_PTR* write, size_t width)
{
    auto swap = [&](auto& field) {
        *value = (ULONG_PTR)field;
        if (write)
            field = (std::remove_reference_t<decltype(field)>)(*write);
    };
    if (index >= 0) {
        if (static_cast<size_t>(index) + width > c->clsExtra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return false;
        }
        ULONG_PTR old = 0;
        std::memcpy(&old, c->clsExtra.data() + index, width);
        *value = old;
        if (write)
            std::memcpy(c->clsExtra.data() + index, write, width);
        return true;
    }
    switch (index) {
    case GCLP_MENUNAME:
        *value = c->menuId ? c->menuId : reinterpret_cast<ULONG_PTR>(c->menuName.c_str());
        if (write) {
            const char* s = reinterpret_cast<const char*>(*write);
            if (IS_INTRESOURCE(s)) {
                c->menuId = reinterpret_cast<ULONG_PTR>(s);
                c->menuName.clear();
            } else {
                c->menuId = 0;
                c->menuName = s;
            }
        }
        return true;
    case GCLP_HBRBACKGROUND: swap(c->background); return true;
    case GCLP_HCURSOR: swap(c->cursor); return true;
    case GCLP_HICON: swap(c->icon); return true;
    case GCLP_HICONSM: swap(c->iconSmall); return true;
    case GCLP_HMODULE: swap(c->instance); return true;
    case GCLP_WNDPROC: swap(c->proc); return true;
    case GCL_STYLE: swap(c->style); return true;
    case GCL_CBWNDEXTRA:
        *value = static_cast<ULONG_PTR>(c->wndExtraBytes);
        if (write)
            c->wndExtraBytes = static_cast<int>(*write);
        return true;
    case GCL_CBCLSEXTRA:
        *value = static_cast<ULONG_PTR>(c->clsExtraBytes);
        if (write) {
            c->clsExtraBytes = static_cast<int>(*write);
            c->clsExtra.resize(static_cast<size_t>(std::max(0, c->clsExtraBytes)), 0);
        }
        return true;
    case GCW_ATOM:
        *value = c->atom;
        return !write;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
}

WindowClass* ClassOf(HWND hWnd)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return nullptr;
    if (!w->cls)
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return w->cls;
}

} // namespace

ULONG_PTR GetClassLongPtr(HWND hWnd, int nIndex)
{
    WindowClass* c = ClassOf(hWnd);
    ULONG_PTR value = 0;
    if (!c || !ClassField(c, nIndex, &value, nullptr, sizeof(ULONG_PTR)))
        return 0;
    return value;
}

ULONG_PTR SetClassLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowClass* c = ClassOf(hWnd);
    ULONG_PTR value = 0;
    if (!c || !ClassField(c, nIndex, &value, &dwNewLong, sizeof(ULONG_PTR)))
        return 0;
    // The desktop shows the class's icon of the top-level windows.
    if (nIndex == GCLP_HICON || nIndex == GCLP_HICONSM)
        for (core::Window* top : core::Desktop()->children)
            if (top->cls == c && top->top)
                display::Current().iconChanged(top);
    return value;
}

DWORD GetClassLong(HWND hWnd, int nIndex)
{
    WindowClass* c = ClassOf(hWnd);
    ULONG_PTR value = 0;
    if (!c || !ClassField(c, nIndex, &value, nullptr, sizeof(DWORD)))
        return 0;
    return static_cast<DWORD>(value);
}

DWORD SetClassLong(HWND hWnd, int nIndex, LONG dwNewLong)
{
    WindowClass* c = ClassOf(hWnd);
    ULONG_PTR value = 0;
    LONG_PTR wide = dwNewLong;
    if (nIndex >= 0) {
        // Extra bytes take exactly four bytes.
        int32_t v32 = dwNewLong;
        std::memcpy(&wide, &v32, sizeof v32);
    }
    if (!c || !ClassField(c, nIndex, &value, &wide, sizeof(DWORD)))
        return 0;
    return static_cast<DWORD>(value);
}

WORD GetClassWord(HWND hWnd, int nIndex)
{
    WindowClass* c = ClassOf(hWnd);
    ULONG_PTR value = 0;
    if (!c || !ClassField(c, nIndex, &value, nullptr, sizeof(WORD)))
        return 0;
    return static_cast<WORD>(value);
}
