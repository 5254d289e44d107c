// UxTheme.so: the visual-styles module (win/Theme.h says what callers may
// rely on). Every part is drawn with the window system's GDI in one flat
// look: soft fills, one-pixel borders, blue for hot and pressed states.
#include "win/Theme.h"

#include "win/Messages.h"
#include "win/Queue.h"
#include "win/Window.h"

#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>

#define THEME_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

enum class ThemeClass { Toolbar, Rebar, Button, Status, Window, ComboBox, Progress, Header, ScrollBar, ExplorerBar,
                        TreeView };

struct KnownClass {
    const wchar_t* name;
    ThemeClass kind;
};
const KnownClass kClasses[] = {
    {L"TOOLBAR", ThemeClass::Toolbar},       {L"REBAR", ThemeClass::Rebar},
    {L"BUTTON", ThemeClass::Button},         {L"STATUS", ThemeClass::Status},
    {L"WINDOW", ThemeClass::Window},         {L"COMBOBOX", ThemeClass::ComboBox},
    {L"PROGRESS", ThemeClass::Progress},     {L"HEADER", ThemeClass::Header},
    {L"SCROLLBAR", ThemeClass::ScrollBar},   {L"EXPLORERBAR", ThemeClass::ExplorerBar},
    {L"TREEVIEW", ThemeClass::TreeView},
};

// An open theme: which class it draws.
struct Theme {
    unsigned magic;
    ThemeClass kind;
};
constexpr unsigned kThemeMagic = 0x54484D45;  // "THME"

// -- the palette ----------------------------------------------------------------------
constexpr COLORREF kBorder = RGB(122, 138, 153);
constexpr COLORREF kFace = RGB(236, 236, 236);
constexpr COLORREF kFaceLight = RGB(248, 248, 248);
constexpr COLORREF kHotFill = RGB(222, 236, 252);
constexpr COLORREF kHotBorder = RGB(60, 127, 177);
constexpr COLORREF kPressedFill = RGB(196, 222, 247);
constexpr COLORREF kCheckedFill = RGB(208, 228, 248);
constexpr COLORREF kDisabledFill = RGB(244, 244, 244);
constexpr COLORREF kDisabledBorder = RGB(190, 190, 190);
constexpr COLORREF kLine = RGB(200, 200, 200);
constexpr COLORREF kGlyph = RGB(64, 64, 64);
constexpr COLORREF kChunk = RGB(6, 176, 37);
constexpr COLORREF kGroupHead = RGB(225, 235, 250);
constexpr COLORREF kSpecialHead = RGB(33, 93, 198);

bool StylesOn()
{
    const char* style = std::getenv("OSTREL_VISUAL_STYLE");
    return !style || std::strcmp(style, "classic") != 0;
}

const Theme* ToTheme(HTHEME h)
{
    auto* t = reinterpret_cast<const Theme*>(h);
    return t && t->magic == kThemeMagic ? t : nullptr;
}

void Fill(HDC hdc, const RECT& r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void Frame(HDC hdc, const RECT& r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FrameRect(hdc, &r, b);
    DeleteObject(b);
}

void Line(HDC hdc, int x1, int y1, int x2, int y2, COLORREF c)
{
    HPEN pen = CreatePen(PS_SOLID, 1, c);
    HGDIOBJ old = SelectObject(hdc, pen);
    MoveToEx(hdc, x1, y1, nullptr);
    LineTo(hdc, x2, y2);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

// A box with a fill and a border, the corners' pixels left out (a soft edge).
void SoftBox(HDC hdc, const RECT& r, COLORREF fill, COLORREF border)
{
    RECT inner = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    Fill(hdc, inner, fill);
    Line(hdc, r.left + 1, r.top, r.right - 1, r.top, border);
    Line(hdc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1, border);
    Line(hdc, r.left, r.top + 1, r.left, r.bottom - 1, border);
    Line(hdc, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1, border);
}

// The usual button states: 1 normal, 2 hot, 3 pressed, 4 disabled.
void Button(HDC hdc, const RECT& r, int state, bool drawNormal)
{
    switch (state) {
    case 2: SoftBox(hdc, r, kHotFill, kHotBorder); break;
    case 3: SoftBox(hdc, r, kPressedFill, kHotBorder); break;
    case 4: if (drawNormal) SoftBox(hdc, r, kDisabledFill, kDisabledBorder); break;
    case 5: SoftBox(hdc, r, kCheckedFill, kHotBorder); break;
    case 6: SoftBox(hdc, r, kPressedFill, kHotBorder); break;
    default: if (drawNormal) SoftBox(hdc, r, kFaceLight, kBorder); break;
    }
}

void Dots(HDC hdc, const RECT& r, bool vertical)
{
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int i = -6; i <= 6; i += 3) {
        const int x = vertical ? cx + i : cx, y = vertical ? cy : cy + i;
        if (x >= r.left && x + 2 <= r.right && y >= r.top && y + 2 <= r.bottom) {
            RECT dot = {x, y, x + 2, y + 2};
            Fill(hdc, dot, kBorder);
        }
    }
}

void Chevron(HDC hdc, const RECT& r, bool down, COLORREF c)
{
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        if (down)
            Line(hdc, cx - 3 + i, cy - 1 + i, cx + 4 - i, cy - 1 + i, c);
        else
            Line(hdc, cx - 1 + i, cy - 3 + i, cx - 1 + i, cy + 4 - i, c);
    }
}

void ChildButton(HDC hdc, const RECT& r, int part, int state)
{
    if (state == 2 || state == 3)
        Button(hdc, r, state, false);
    const COLORREF c = state == 4 ? kDisabledBorder : kGlyph;
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    if (part == WP_MDIMINBUTTON) {
        Line(hdc, cx - 4, cy + 3, cx + 4, cy + 3, c);
        Line(hdc, cx - 4, cy + 2, cx + 4, cy + 2, c);
    } else if (part == WP_MDICLOSEBUTTON) {
        for (int i = -3; i <= 3; ++i) {
            RECT a = {cx + i, cy + i, cx + i + 1, cy + i + 1}, b = {cx + i, cy - i, cx + i + 1, cy - i + 1};
            Fill(hdc, a, c);
            Fill(hdc, b, c);
        }
    } else {
        RECT back = {cx - 2, cy - 4, cx + 5, cy + 2}, front = {cx - 4, cy - 2, cx + 3, cy + 4};
        Frame(hdc, back, c);
        Fill(hdc, front, state == 2 || state == 3 ? kHotFill : kFace);
        Frame(hdc, front, c);
    }
}

HRESULT Draw(ThemeClass kind, HDC hdc, int part, int state, const RECT& r)
{
    switch (kind) {
    case ThemeClass::Toolbar:
        if (part == TP_BUTTON) {
            Button(hdc, r, state, false);
        } else if (part == TP_SEPARATOR) {
            const int x = (r.left + r.right) / 2;
            Line(hdc, x, r.top + 2, x, r.bottom - 2, kLine);
        } else if (part == TP_SEPARATORVERT) {
            const int y = (r.top + r.bottom) / 2;
            Line(hdc, r.left + 2, y, r.right - 2, y, kLine);
        } else {
            return E_INVALIDARG;
        }
        return S_OK;
    case ThemeClass::Rebar:
        if (part != RP_GRIPPER && part != RP_GRIPPERVERT)
            return E_INVALIDARG;
        Dots(hdc, r, part == RP_GRIPPERVERT);
        return S_OK;
    case ThemeClass::Button:
        if (part != BP_PUSHBUTTON)
            return E_INVALIDARG;
        Button(hdc, r, state == PBS_DEFAULTED ? PBS_NORMAL : state, true);
        if (state == PBS_DEFAULTED)
            Frame(hdc, r, kHotBorder);
        return S_OK;
    case ThemeClass::Status:
        if (part == SP_PANE) {
            Line(hdc, r.right - 1, r.top + 2, r.right - 1, r.bottom - 2, kLine);
        } else if (part == SP_GRIPPER) {
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j <= i; ++j) {
                    RECT dot = {r.right - 4 - 4 * j, r.bottom - 4 - 4 * (i - j), r.right - 2 - 4 * j,
                                r.bottom - 2 - 4 * (i - j)};
                    Fill(hdc, dot, kBorder);
                }
        } else {
            return E_INVALIDARG;
        }
        return S_OK;
    case ThemeClass::Window:
        if (part != WP_MDIMINBUTTON && part != WP_MDICLOSEBUTTON && part != WP_MDIRESTOREBUTTON)
            return E_INVALIDARG;
        ChildButton(hdc, r, part, state);
        return S_OK;
    case ThemeClass::ComboBox:
        if (part != CP_DROPDOWNBUTTON)
            return E_INVALIDARG;
        Button(hdc, r, state, true);
        Chevron(hdc, r, true, state == CBXS_DISABLED ? kDisabledBorder : kGlyph);
        return S_OK;
    case ThemeClass::Progress:
        if (part == PP_BAR) {
            SoftBox(hdc, r, kFaceLight, kBorder);
        } else if (part == PP_CHUNK) {
            Fill(hdc, r, kChunk);
        } else {
            return E_INVALIDARG;
        }
        return S_OK;
    case ThemeClass::Header:
        if (part != HP_HEADERITEM)
            return E_INVALIDARG;
        Fill(hdc, r, state == HIS_PRESSED ? kPressedFill : state == HIS_HOT ? kHotFill : kFaceLight);
        Line(hdc, r.left, r.bottom - 1, r.right, r.bottom - 1, kLine);
        Line(hdc, r.right - 1, r.top + 3, r.right - 1, r.bottom - 3, kLine);
        return S_OK;
    case ThemeClass::ScrollBar:
        if (part != SBP_SIZEBOX)
            return E_INVALIDARG;
        return Draw(ThemeClass::Status, hdc, SP_GRIPPER, 0, r);
    case ThemeClass::ExplorerBar:
        switch (part) {
        case EBP_HEADERBACKGROUND: Fill(hdc, r, RGB(214, 223, 247)); return S_OK;
        case EBP_NORMALGROUPBACKGROUND: Fill(hdc, r, RGB(239, 243, 255)); return S_OK;
        case EBP_SPECIALGROUPBACKGROUND: Fill(hdc, r, RGB(239, 243, 255)); return S_OK;
        case EBP_NORMALGROUPHEAD: Fill(hdc, r, kGroupHead); return S_OK;
        case EBP_SPECIALGROUPHEAD: Fill(hdc, r, kSpecialHead); return S_OK;
        case EBP_NORMALGROUPCOLLAPSE:
        case EBP_NORMALGROUPEXPAND:
        case EBP_SPECIALGROUPCOLLAPSE:
        case EBP_SPECIALGROUPEXPAND: {
            const bool special = part >= EBP_SPECIALGROUPBACKGROUND;
            SoftBox(hdc, r, state == 2 ? kHotFill : RGB(255, 255, 255), special ? kSpecialHead : kBorder);
            RECT inner = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
            const bool collapse = part == EBP_NORMALGROUPCOLLAPSE || part == EBP_SPECIALGROUPCOLLAPSE;
            RECT arrow = inner;
            Chevron(hdc, arrow, true, kGlyph);
            (void)collapse;
            return S_OK;
        }
        default: return E_INVALIDARG;
        }
    case ThemeClass::TreeView: {
        if (part != TVP_GLYPH)
            return E_INVALIDARG;
        SoftBox(hdc, r, RGB(255, 255, 255), kBorder);
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        Line(hdc, cx - 2, cy, cx + 3, cy, kGlyph);
        if (state == GLPS_CLOSED)
            Line(hdc, cx, cy - 2, cx, cy + 3, kGlyph);
        return S_OK;
    }
    }
    return E_INVALIDARG;
}

} // namespace

THEME_EXPORT BOOL IsThemeActive() { return StylesOn(); }

THEME_EXPORT HTHEME OpenThemeData(HWND, LPCWSTR pszClassList)
{
    if (!pszClassList || !StylesOn())
        return nullptr;
    // The first class of the list that this module knows.
    std::wstring list(pszClassList);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(L';', start);
        if (end == std::wstring::npos)
            end = list.size();
        std::wstring name = list.substr(start, end - start);
        for (wchar_t& ch : name)
            ch = wchar_t(std::towupper(wint_t(ch)));
        for (const KnownClass& known : kClasses)
            if (name == known.name)
                return reinterpret_cast<HTHEME>(new Theme{kThemeMagic, known.kind});
        start = end + 1;
    }
    return nullptr;
}

THEME_EXPORT HRESULT CloseThemeData(HTHEME hTheme)
{
    auto* theme = const_cast<Theme*>(ToTheme(hTheme));
    if (!theme)
        return E_INVALIDARG;
    theme->magic = 0;
    delete theme;
    return S_OK;
}

THEME_EXPORT HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                                         const RECT* pClipRect)
{
    const Theme* theme = ToTheme(hTheme);
    if (!theme || !hdc || !pRect)
        return E_INVALIDARG;
    const int saved = SaveDC(hdc);
    if (pClipRect)
        IntersectClipRect(hdc, pClipRect->left, pClipRect->top, pClipRect->right, pClipRect->bottom);
    const HRESULT hr = Draw(theme->kind, hdc, iPartId, iStateId, *pRect);
    RestoreDC(hdc, saved);
    return hr;
}

// The parent paints its background into the child's part of the DC: its
// erase and its client painting, with the origin moved to the child.
THEME_EXPORT HRESULT DrawThemeParentBackground(HWND hwnd, HDC hdc, const RECT* prc)
{
    HWND parent = hwnd ? GetParent(hwnd) : nullptr;
    if (!parent || !hdc)
        return E_FAIL;
    POINT pt = {0, 0};
    MapWindowPoints(hwnd, parent, &pt, 1);
    const int saved = SaveDC(hdc);
    if (prc)
        IntersectClipRect(hdc, prc->left, prc->top, prc->right, prc->bottom);
    POINT old;
    OffsetWindowOrgEx(hdc, pt.x, pt.y, &old);
    SendMessage(parent, WM_ERASEBKGND, WPARAM(hdc), 0);
    SendMessage(parent, WM_PRINTCLIENT, WPARAM(hdc), PRF_CLIENT);
    RestoreDC(hdc, saved);
    return S_OK;
}

THEME_EXPORT HRESULT GetThemeColor(HTHEME hTheme, int, int iStateId, int iPropId, COLORREF* pColor)
{
    if (!ToTheme(hTheme) || !pColor)
        return E_INVALIDARG;
    switch (iPropId) {
    case TMT_FILLCOLOR: *pColor = iStateId == 2 ? kHotFill : iStateId == 3 ? kPressedFill : kFaceLight; return S_OK;
    case TMT_BORDERCOLOR: *pColor = iStateId == 2 || iStateId == 3 ? kHotBorder : kBorder; return S_OK;
    case TMT_TEXTCOLOR: *pColor = iStateId == 4 ? kDisabledBorder : RGB(0, 0, 0); return S_OK;
    default: return E_INVALIDARG;
    }
}
