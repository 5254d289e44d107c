// A text picture of the window tree.
#include "win/Testing.h"

#include "core/Window.h"
#include "core/WindowClass.h"
#include "win/ToolTip.h"

#include <cstdio>
#include <cstring>

namespace win::testing {

namespace {

struct StyleName {
    DWORD bit;
    const char* name;
};

std::string Styles(DWORD style)
{
    static const StyleName names[] = {
        {WS_POPUP, "POPUP"},         {WS_CHILD, "CHILD"},           {WS_MINIMIZE, "MINIMIZE"},
        {WS_DISABLED, "DISABLED"},   {WS_CLIPSIBLINGS, "CLIPSIBLINGS"}, {WS_CLIPCHILDREN, "CLIPCHILDREN"},
        {WS_MAXIMIZE, "MAXIMIZE"},   {WS_BORDER, "BORDER"},         {WS_DLGFRAME, "DLGFRAME"},
        {WS_VSCROLL, "VSCROLL"},     {WS_HSCROLL, "HSCROLL"},       {WS_SYSMENU, "SYSMENU"},
        {WS_THICKFRAME, "THICKFRAME"},
    };
    std::string out;
    for (const auto& n : names)
        if (style & n.bit) {
            if (!out.empty())
                out += '|';
            out += n.name;
        }
    return out;
}

void Dump(const core::Window* w, int depth, std::string& out)
{
    char line[512];
    std::string cls = w->cls ? w->cls->name : std::string("?");
    std::snprintf(line, sizeof line, "%*s%s \"%s\" [%d,%d %dx%d]%s%s%s %s ex=0x%X", depth * 2, "", cls.c_str(),
                  w->text.c_str(), static_cast<int>(w->rect.left), static_cast<int>(w->rect.top), w->width(),
                  w->height(), w->visibleBit() ? " visible" : " hidden", w->enabled() ? "" : " disabled",
                  w->isChild() ? (" id=" + std::to_string(reinterpret_cast<INT_PTR>(w->menu))).c_str() : "",
                  Styles(w->style).c_str(), static_cast<unsigned>(w->exStyle));
    out += line;
    out += '\n';
    for (const core::Window* c : w->children)
        Dump(c, depth + 1, out);
}

} // namespace

std::string dump_windows(HWND root)
{
    std::string out;
    if (root) {
        if (core::Window* w = core::FromHandle(root, false))
            Dump(w, 0, out);
        return out;
    }
    for (const core::Window* w : core::Desktop()->children)
        Dump(w, 0, out);
    return out;
}

HWND shown_tool_tip()
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            char cls[64] = {};
            GetClassName(hwnd, cls, sizeof cls);
            if (std::strcmp(cls, TOOLTIPS_CLASS) == 0 && IsWindowVisible(hwnd)) {
                *reinterpret_cast<HWND*>(lParam) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace win::testing
