#include "menus/MenuTracker.h"
#include "core/Thread.h"
#include "core/Window.h"
#include "menus/MenuLayout.h"
#include "menus/MenuPainter.h"
#include "nonclient/Frame.h"
#include "win/Hooks.h"
#include "win/Input.h"
#include "win/Menu.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Queue.h"
#include "win/Styles.h"
#include "win/Timer.h"
#include "win/Window.h"

#include <algorithm>
#include <cctype>

namespace menus {

namespace {

const char kPopupClass[] = "#32768";
const char kTrackerClass[] = "OstrelMenuTracker";

class Tracker;
std::vector<Tracker*>& trackers()
{
    static thread_local std::vector<Tracker*> list;
    return list;
}

LRESULT CALLBACK popupProc(HWND, UINT, WPARAM, LPARAM);

// The classes are registered again whenever they are missing: a test's
// desktop unregisters what was registered during the test.
void registerClasses()
{
    WNDCLASS existing{};
    if (!GetClassInfo(nullptr, kPopupClass, &existing)) {
        WNDCLASS wc{};
        wc.style = CS_SAVEBITS | CS_GLOBALCLASS;
        wc.lpfnWndProc = popupProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kPopupClass;
        RegisterClass(&wc);
    }
    if (!GetClassInfo(nullptr, kTrackerClass, &existing)) {
        WNDCLASS tc{};
        tc.style = CS_GLOBALCLASS;
        tc.lpfnWndProc = DefWindowProc;
        tc.lpszClassName = kTrackerClass;
        RegisterClass(&tc);
    }
}

RECT workAreaAt(POINT pt)
{
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (GetMonitorInfo(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &mi))
        return mi.rcWork;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

RECT screenRect(const Level& level, const MenuItem& item)
{
    RECT r = item.rect;
    OffsetRect(&r, level.origin.x, level.origin.y);
    return r;
}

bool selectable(const MenuItem& item) { return !item.isSeparator(); }

// The mnemonic of an item: the character after a single '&'.
int mnemonicOf(const MenuItem& item)
{
    if (item.type & (MFT_OWNERDRAW | MFT_BITMAP | MFT_SEPARATOR))
        return 0;
    const std::string& t = item.text;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '&')
            continue;
        if (t[i + 1] == '&') {
            ++i;
            continue;
        }
        return toupper(static_cast<unsigned char>(t[i + 1]));
    }
    return 0;
}

class Tracker {
public:
    explicit Tracker(const TrackRequest& r) : m_request(r), m_owner(r.owner)
    {
        m_notify = !(r.flags & TPM_NONOTIFY);
        m_cues = r.keyboard;
        m_fromPopupCall = r.popupCall;
    }

    UINT run();
    void cancel()
    {
        m_done = true;
        m_chosen = 0;
    }
    const std::vector<std::unique_ptr<Level>>& levels() const { return m_levels; }
    bool cues() const { return m_cues; }
    HWND owner() const { return m_owner; }
    bool tracksBarOf(HWND hwnd) const { return !m_levels.empty() && m_levels[0]->isBar && m_owner == hwnd; }

private:
    // -- notifications
    LRESULT notify(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (!m_notify || !IsWindow(m_owner))
            return 0;
        return SendMessage(m_owner, message, wParam, lParam);
    }
    bool isSystem(const Level& level) const
    {
        Menu* m = find(level.menu);
        return m && m->isSystemMenu;
    }

    // -- levels
    Level& deepest() { return *m_levels.back(); }
    int indexOf(const Level* level) const
    {
        for (size_t i = 0; i < m_levels.size(); ++i)
            if (m_levels[i].get() == level)
                return int(i);
        return -1;
    }
    bool openPopup(int parent, int item, bool selectFirst);
    // Pushes the level, kept within the work area, and shows its window.
    Level* show(std::unique_ptr<Level> level, Menu& menu, const RECT& work, int x, int y);
    bool openRoot();
    void closeAfter(int level);
    void select(int level, int item, bool byMouse);
    void repaintItem(Level& level, int item);
    void repaintBar();
    void choose(int level, int item);
    int nextSelectable(const Level& level, int from, int step) const;
    void syncChildren(int level);
    void scheduleSync(int level);
    void cancelSync();

    // -- input
    void mouse(const MSG& msg);
    void key(MSG& msg);
    void character(const MSG& msg);
    void askHelp(const Level& level);
    // The level and item under a screen point; level -1 outside every menu.
    std::pair<int, int> hit(POINT screen) const;
    bool selectsWith(UINT message) const;

    void finish();

    TrackRequest m_request;
    HWND m_owner;
    HWND m_tracker = nullptr;
    bool m_notify = true;
    bool m_cues = false;
    bool m_fromPopupCall = true;
    bool m_done = false;
    UINT m_chosen = 0;
    bool m_chosenSystem = false;
    POINT m_chosenPoint{};
    bool m_chosenByMouse = false;
    std::vector<std::unique_ptr<Level>> m_levels;
    int m_syncTimer = 0;  // the menu-show delay running, 0 when none
    POINT m_startPoint{};
    bool m_moved = false;
    bool m_pressed = false;  // a selecting button went down inside the loop
    bool m_idleSent = false;
};

// -- levels --------------------------------------------------------------------------

bool Tracker::openRoot()
{
    auto level = std::make_unique<Level>();
    level->menu = m_request.menu;
    Menu* menu = find(level->menu);
    if (!menu)
        return false;
    if (isSystem(*level))
        updateSystemMenu(m_owner, level->menu);
    notify(WM_INITMENUPOPUP, WPARAM(level->menu), MAKELPARAM(0, isSystem(*level) ? 1 : 0));
    menu = find(level->menu);
    if (!menu)
        return false;
    level->size = LayoutPopup(*menu, m_owner);
    const int w = level->size.cx, h = level->size.cy;
    const UINT f = m_request.flags;
    POINT at = m_request.at;
    int x = (f & TPM_CENTERALIGN) ? at.x - w / 2 : (f & TPM_RIGHTALIGN) ? at.x - w : at.x;
    int y = (f & TPM_VCENTERALIGN) ? at.y - h / 2 : (f & TPM_BOTTOMALIGN) ? at.y - h : at.y;
    RECT work = workAreaAt(at);
    // Off the work area: the menu goes to the other side of the point, then
    // is pushed back inside.
    if (x + w > work.right)
        x = at.x - w;
    if (x < work.left)
        x = (at.x + w <= work.right) ? at.x : work.left;
    if (y + h > work.bottom)
        y = at.y - h;
    if (y < work.top)
        y = (at.y + h <= work.bottom) ? at.y : work.top;
    if (m_request.hasExclude) {
        RECT menuRect{x, y, x + w, y + h}, overlap;
        if (IntersectRect(&overlap, &menuRect, &m_request.exclude)) {
            if (f & TPM_VERTICAL)
                y = (m_request.exclude.bottom + h <= work.bottom) ? m_request.exclude.bottom : m_request.exclude.top - h;
            else
                x = (m_request.exclude.right + w <= work.right) ? m_request.exclude.right : m_request.exclude.left - w;
        }
    }
    Level* raw = show(std::move(level), *menu, work, x, y);
    if (m_request.keyboard)
        select(0, nextSelectable(*raw, -1, 1), false);
    return true;
}

Level* Tracker::show(std::unique_ptr<Level> level, Menu& menu, const RECT& work, int x, int y)
{
    const int w = level->size.cx, h = level->size.cy;
    x = std::max<int>(work.left, std::min<int>(x, work.right - w));
    y = std::max<int>(work.top, std::min<int>(y, work.bottom - h));
    level->origin = POINT{x, y};
    Level* raw = level.get();
    m_levels.push_back(std::move(level));
    raw->window = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, x, y, w, h, m_owner,
                                 nullptr, nullptr, nullptr);
    SetWindowLongPtr(raw->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(raw));
    menu.shownIn = raw->window;
    SetWindowPos(raw->window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(raw->window);
    return raw;
}

bool Tracker::openPopup(int parentIndex, int item, bool selectFirst)
{
    closeAfter(parentIndex);
    Level& parent = *m_levels[size_t(parentIndex)];
    Menu* parentMenu = find(parent.menu);
    if (!parentMenu || item < 0 || item >= int(parentMenu->items.size()))
        return false;
    const MenuItem& opener = parentMenu->items[size_t(item)];
    if (!opener.isPopup() || opener.isDisabled())
        return false;
    auto level = std::make_unique<Level>();
    level->menu = opener.submenu;
    level->openedFrom = item;
    const RECT from = screenRect(parent, opener);
    notify(WM_INITMENUPOPUP, WPARAM(level->menu), MAKELPARAM(item, isSystem(parent) ? 1 : 0));
    Menu* menu = find(level->menu);
    if (!menu)
        return false;
    level->size = LayoutPopup(*menu, m_owner);
    const int w = level->size.cx, h = level->size.cy;
    RECT work = workAreaAt(POINT{from.left, from.top});
    const int border = MenuMeasures().border;
    int x, y;
    if (parent.isBar) {
        // Below the bar item, or above it when there is no room below.
        x = from.left;
        y = from.bottom;
        if (y + h > work.bottom)
            y = from.top - h;
    } else {
        // Beside the item, its first item level with the opener; to the
        // left when there is no room on the right.
        x = from.right - border;
        y = from.top - border;
        RECT parentWindow{parent.origin.x, parent.origin.y, parent.origin.x + parent.size.cx, 0};
        if (x + w > work.right)
            x = parentWindow.left - w + border;
    }
    Level* raw = show(std::move(level), *menu, work, x, y);
    if (parent.isBar)
        repaintBar();
    if (selectFirst)
        select(int(m_levels.size()) - 1, nextSelectable(*raw, -1, 1), false);
    return true;
}

void Tracker::closeAfter(int levelIndex)
{
    while (int(m_levels.size()) > levelIndex + 1) {
        std::unique_ptr<Level> level = std::move(m_levels.back());
        m_levels.pop_back();
        if (Menu* menu = find(level->menu))
            if (menu->shownIn == level->window)
                menu->shownIn = nullptr;
        bool system = false;
        if (Menu* menu = find(level->menu))
            system = menu->isSystemMenu;
        if (level->window)
            DestroyWindow(level->window);
        notify(WM_UNINITMENUPOPUP, WPARAM(level->menu), MAKELPARAM(0, system ? MF_SYSMENU : 0));
    }
    if (!m_levels.empty() && m_levels[0]->isBar && levelIndex == 0)
        repaintBar();
}

void Tracker::repaintItem(Level& level, int item)
{
    if (level.isBar) {
        repaintBar();
        return;
    }
    Menu* menu = find(level.menu);
    if (!menu || !level.window || item < 0)
        return;
    HDC dc = GetDC(level.window);
    PaintState state{level.selected, false, m_cues, m_owner};
    PaintPopupItem(dc, *menu, item, state, false);
    ReleaseDC(level.window, dc);
}

void Tracker::repaintBar()
{
    if (!IsWindow(m_owner))
        return;
    RECT bar = BarRect(m_owner);
    Menu* menu = find(GetMenu(m_owner));
    if (!menu || IsRectEmpty(&bar))
        return;
    HDC dc = GetWindowDC(m_owner);
    LayoutBar(*menu, m_owner, POINT{bar.left, bar.top}, bar.right - bar.left);
    const bool tracking = !m_levels.empty() && m_levels[0]->isBar;
    PaintState state{tracking ? m_levels[0]->selected : -1, m_levels.size() > 1, m_cues, m_owner};
    PaintBar(dc, *menu, bar, state);
    ReleaseDC(m_owner, dc);
}

void Tracker::select(int levelIndex, int item, bool byMouse)
{
    Level& level = *m_levels[size_t(levelIndex)];
    if (level.selected == item)
        return;
    int old = level.selected;
    level.selected = item;
    repaintItem(level, old);
    repaintItem(level, item);
    Menu* menu = find(level.menu);
    if (!menu || item < 0 || item >= int(menu->items.size()))
        return;
    const MenuItem& it = menu->items[size_t(item)];
    UINT flags = (it.state | (it.type & (MFT_BITMAP | MFT_OWNERDRAW | MFT_MENUBREAK | MFT_MENUBARBREAK))) & 0xFFFF;
    flags |= MF_HILITE;
    if (it.isPopup())
        flags |= MF_POPUP;
    if (byMouse)
        flags |= MF_MOUSESELECT;
    if (isSystem(level))
        flags |= MF_SYSMENU;
    UINT id = it.isPopup() ? UINT(item) : it.id;
    notify(WM_MENUSELECT, MAKEWPARAM(id, flags), LPARAM(level.menu));
}

int Tracker::nextSelectable(const Level& level, int from, int step) const
{
    Menu* menu = find(level.menu);
    if (!menu || menu->items.empty())
        return -1;
    const int n = int(menu->items.size());
    // From no selection, the first step lands on the first or last item.
    const int start = from >= 0 ? from : (step > 0 ? -1 : n);
    for (int k = 1; k <= n; ++k) {
        int i = ((start + step * k) % n + n) % n;
        if (selectable(menu->items[size_t(i)]))
            return i;
    }
    return -1;
}

// After the menu-show delay: the submenu of the selected item opens, and a
// submenu of another item closes.
void Tracker::syncChildren(int levelIndex)
{
    if (levelIndex < 0 || levelIndex >= int(m_levels.size()))
        return;
    Level& level = *m_levels[size_t(levelIndex)];
    Menu* menu = find(level.menu);
    if (!menu)
        return;
    bool childMatches = int(m_levels.size()) > levelIndex + 1 &&
                        m_levels[size_t(levelIndex) + 1]->openedFrom == level.selected;
    if (childMatches)
        return;
    closeAfter(levelIndex);
    if (level.selected >= 0 && level.selected < int(menu->items.size()) &&
        menu->items[size_t(level.selected)].isPopup())
        openPopup(levelIndex, level.selected, false);
}

// The delay runs on a timer of the window system's own, so that what the
// user does next comes after the submenu opened, as it would on screen.
void Tracker::scheduleSync(int levelIndex)
{
    UINT delay = 400;
    SystemParametersInfo(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
    cancelSync();
    if (delay == 0) {
        syncChildren(levelIndex);
        return;
    }
    m_syncTimer = core::AddSystemTimer(delay, 0, [this, levelIndex] {
        m_syncTimer = 0;
        syncChildren(levelIndex);
    });
}

void Tracker::cancelSync()
{
    if (m_syncTimer)
        core::RemoveSystemTimer(m_syncTimer);
    m_syncTimer = 0;
}

void Tracker::choose(int levelIndex, int item)
{
    Level& level = *m_levels[size_t(levelIndex)];
    Menu* menu = find(level.menu);
    if (!menu || item < 0 || item >= int(menu->items.size()))
        return;
    const MenuItem& it = menu->items[size_t(item)];
    if (it.isSeparator() || it.isDisabled())
        return;
    if (it.isPopup()) {
        openPopup(levelIndex, item, !m_chosenByMouse);
        return;
    }
    m_chosen = it.id;
    m_chosenSystem = menu->isSystemMenu;
    m_done = true;
}

// -- input -----------------------------------------------------------------------------

std::pair<int, int> Tracker::hit(POINT screen) const
{
    for (int i = int(m_levels.size()) - 1; i >= 0; --i) {
        const Level& level = *m_levels[size_t(i)];
        Menu* menu = find(level.menu);
        if (!menu)
            continue;
        if (level.isBar) {
            RECT bar = BarRect(m_owner);
            RECT window{};
            GetWindowRect(m_owner, &window);
            OffsetRect(&bar, window.left, window.top);
            if (!PtInRect(&bar, screen))
                continue;
        } else {
            RECT r{level.origin.x, level.origin.y, level.origin.x + level.size.cx, level.origin.y + level.size.cy};
            if (!PtInRect(&r, screen))
                continue;
        }
        POINT local{screen.x - level.origin.x, screen.y - level.origin.y};
        return {i, ItemAt(*menu, local)};
    }
    return {-1, -1};
}

bool Tracker::selectsWith(UINT message) const
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK)
        return true;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_RBUTTONDBLCLK)
        return (m_request.flags & TPM_RIGHTBUTTON) != 0;
    return false;
}

void Tracker::mouse(const MSG& msg)
{
    const POINT pt = msg.pt;
    auto [levelIndex, item] = hit(pt);
    Menu* menu = levelIndex >= 0 ? find(m_levels[size_t(levelIndex)]->menu) : nullptr;
    const bool onItem = menu && item >= 0 && selectable(menu->items[size_t(item)]);

    switch (msg.message) {
    case WM_MOUSEMOVE: {
        if (pt.x != m_startPoint.x || pt.y != m_startPoint.y)
            m_moved = true;
        if (!m_moved)
            return;
        if (onItem) {
            Level& level = *m_levels[size_t(levelIndex)];
            if (level.selected != item) {
                select(levelIndex, item, true);
                // Across the bar with a popup open the other popup opens at
                // once; in a popup, submenus open and close after the delay.
                if (level.isBar && m_levels.size() > 1)
                    openPopup(levelIndex, item, false);
                else if (!level.isBar)
                    scheduleSync(levelIndex);
            }
        } else if (levelIndex >= 0) {
            Level& level = *m_levels[size_t(levelIndex)];
            if (!level.isBar && int(m_levels.size()) == levelIndex + 1)
                select(levelIndex, -1, true);
        } else if (!m_levels.empty()) {
            // Outside every menu: the deepest popup loses its selection,
            // unless the item opens (or is about to open) a submenu.
            Level& last = deepest();
            Menu* m = find(last.menu);
            bool opener = m && last.selected >= 0 && last.selected < int(m->items.size()) &&
                          m->items[size_t(last.selected)].isPopup();
            if (!last.isBar && !opener)
                select(int(m_levels.size()) - 1, -1, true);
        }
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        if (levelIndex < 0) {
            cancel();
            return;
        }
        if (!selectsWith(msg.message))
            return;
        m_pressed = true;
        if (onItem) {
            Level& level = *m_levels[size_t(levelIndex)];
            if (level.isBar) {
                // A click on the item whose popup is open closes the menu.
                if (level.selected == item && m_levels.size() > 1 && !m_request.keyboard) {
                    cancel();
                    return;
                }
                select(levelIndex, item, true);
                openPopup(levelIndex, item, false);
            } else if (menu->items[size_t(item)].isPopup()) {
                select(levelIndex, item, true);
                cancelSync();
                openPopup(levelIndex, item, false);
            }
        }
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (!selectsWith(msg.message) || levelIndex < 0 || !onItem)
            return;
        // The release of the click that opened the menu chooses nothing
        // until the pointer has moved.
        if (!m_pressed && !m_moved)
            return;
        if (m_levels[size_t(levelIndex)]->isBar)
            return;
        if (!menu->items[size_t(item)].isPopup()) {
            m_chosenByMouse = true;
            m_chosenPoint = pt;
            choose(levelIndex, item);
        }
        return;
    default:
        return;
    }
}

void Tracker::key(MSG& msg)
{
    m_cues = true;
    const int current = int(m_levels.size()) - 1;
    Level& level = deepest();
    const bool hasBar = m_levels[0]->isBar;
    auto moveInBar = [&](int step) {
        Level& bar = *m_levels[0];
        bool wasOpen = m_levels.size() > 1;
        int next = nextSelectable(bar, bar.selected, step);
        closeAfter(0);
        select(0, next, false);
        if (wasOpen)
            openPopup(0, next, true);
    };
    switch (msg.wParam) {
    case VK_UP:
    case VK_DOWN:
        if (level.isBar) {
            openPopup(0, level.selected, true);
        } else {
            int next = nextSelectable(level, level.selected, msg.wParam == VK_DOWN ? 1 : -1);
            closeAfter(current);
            select(current, next, false);
        }
        return;
    case VK_HOME:
    case VK_END:
        if (!level.isBar) {
            closeAfter(current);
            select(current, nextSelectable(level, -1, msg.wParam == VK_HOME ? 1 : -1), false);
        }
        return;
    case VK_LEFT:
        if (level.isBar) {
            moveInBar(-1);
        } else if (current > 0 && !m_levels[size_t(current) - 1]->isBar) {
            closeAfter(current - 1);
        } else if (hasBar) {
            moveInBar(-1);
        }
        return;
    case VK_RIGHT: {
        Menu* menu = find(level.menu);
        if (level.isBar) {
            moveInBar(1);
        } else if (menu && level.selected >= 0 && menu->items[size_t(level.selected)].isPopup() &&
                   !menu->items[size_t(level.selected)].isDisabled()) {
            openPopup(current, level.selected, true);
        } else if (hasBar) {
            moveInBar(1);
        }
        return;
    }
    case VK_RETURN:
        if (level.selected >= 0)
            choose(current, level.selected);
        return;
    case VK_ESCAPE:
        if (m_levels.size() > 1)
            closeAfter(current - 1);
        else
            cancel();
        return;
    case VK_MENU:
    case VK_F10:
        cancel();
        return;
    case VK_F1:
        if (msg.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) >= 0)
            askHelp(level);
        return;
    default:
        // The characters of the key come as WM_CHAR: the mnemonics.
        TranslateMessage(&msg);
        return;
    }
}

// F1 asks the owner for help on the highlighted item; the menu stays open,
// so the answer may come as a popup beside it.
void Tracker::askHelp(const Level& level)
{
    Menu* menu = find(level.menu);
    if (!menu)
        return;
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_MENUITEM;
    if (level.selected >= 0 && size_t(level.selected) < menu->items.size())
        info.iCtrlId = int(menu->items[size_t(level.selected)].id);
    info.hItemHandle = level.menu;
    info.dwContextId = menu->helpId;
    GetCursorPos(&info.MousePos);
    notify(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

void Tracker::character(const MSG& msg)
{
    const int current = int(m_levels.size()) - 1;
    Level& level = deepest();
    Menu* menu = find(level.menu);
    if (!menu)
        return;
    const int ch = toupper(int(msg.wParam & 0xFF));
    std::vector<int> matches;
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (mnemonicOf(menu->items[i]) == ch)
            matches.push_back(int(i));
    if (matches.size() == 1) {
        select(current, matches[0], false);
        choose(current, matches[0]);
        return;
    }
    if (matches.size() > 1) {
        // Several items share the key: it moves the selection along them.
        auto next = std::upper_bound(matches.begin(), matches.end(), level.selected);
        select(current, next == matches.end() ? matches[0] : *next, false);
        return;
    }
    UINT flags = (level.isBar ? 0 : MF_POPUP) | (isSystem(level) ? MF_SYSMENU : 0);
    LRESULT answer = notify(WM_MENUCHAR, MAKEWPARAM(msg.wParam, flags), LPARAM(level.menu));
    int index = LOWORD(answer);
    switch (HIWORD(answer)) {
    case MNC_EXECUTE:
        if (index < int(menu->items.size())) {
            select(current, index, false);
            choose(current, index);
        }
        return;
    case MNC_SELECT:
        if (index < int(menu->items.size()))
            select(current, index, false);
        return;
    case MNC_CLOSE:
        cancel();
        return;
    default:
        MessageBeep(0);
        return;
    }
}

// -- the loop ---------------------------------------------------------------------------

UINT Tracker::run()
{
    registerClasses();
    m_tracker = CreateWindowEx(WS_EX_TOOLWINDOW, kTrackerClass, "", WS_POPUP, 0, 0, 0, 0, m_owner, nullptr, nullptr,
                               nullptr);
    GetCursorPos(&m_startPoint);
    notify(WM_ENTERMENULOOP, m_fromPopupCall ? TRUE : FALSE, 0);

    bool started;
    if (m_request.bar) {
        auto bar = std::make_unique<Level>();
        bar->menu = m_request.menu;
        bar->isBar = true;
        RECT window{};
        GetWindowRect(m_owner, &window);
        bar->origin = POINT{window.left, window.top};
        m_levels.push_back(std::move(bar));
        notify(WM_INITMENU, WPARAM(m_request.menu), 0);
        started = find(m_request.menu) != nullptr;
        if (started) {
            RECT r = BarRect(m_owner);
            if (Menu* menu = find(m_request.menu))
                LayoutBar(*menu, m_owner, POINT{r.left, r.top}, r.right - r.left);
            int item = m_request.barItem >= 0 ? m_request.barItem : nextSelectable(*m_levels[0], -1, 1);
            select(0, item, !m_request.keyboard);
            if (m_request.openBarItem)
                openPopup(0, item, m_request.keyboard);
            else
                repaintBar();
        }
    } else {
        if (Menu* m = find(m_request.menu); m && m->isSystemMenu)
            updateSystemMenu(m_owner, m_request.menu);
        notify(WM_INITMENU, WPARAM(m_request.menu), 0);
        started = openRoot();
    }
    if (started)
        SetCapture(m_tracker);

    MSG msg;
    while (started && !m_done) {
        if (!IsWindow(m_owner)) {
            cancel();
            break;
        }
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!m_idleSent) {
                m_idleSent = true;
                HWND shown = m_levels.empty() ? nullptr : deepest().window;
                notify(WM_ENTERIDLE, MSGF_MENU, LPARAM(shown));
                continue;
            }
        }
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            PostQuitMessage(int(msg.wParam));
            cancel();
            break;
        }
        m_idleSent = false;
        if (CallMsgFilter(&msg, MSGF_MENU))
            continue;
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            mouse(msg);
        } else if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK) {
            mouse(MSG{msg.hwnd, msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE, 0, 0, msg.time, msg.pt});
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            key(msg);
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            character(msg);
        } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
            // Taken by the menu, like the key going down.
        } else {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (GetCapture() != m_tracker && !m_done) {
            // Something else took the mouse: the menu ends, as on Windows.
            if (IsWindow(m_tracker))
                cancel();
        }
    }
    finish();
    return m_chosen;
}

void Tracker::finish()
{
    cancelSync();
    bool hadBar = !m_levels.empty() && m_levels[0]->isBar;
    closeAfter(hadBar ? 0 : -1);
    if (hadBar) {
        m_levels.clear();
        repaintBar();
    }
    if (GetCapture() == m_tracker)
        ReleaseCapture();
    DestroyWindow(m_tracker);
    m_tracker = nullptr;
    notify(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    notify(WM_EXITMENULOOP, m_fromPopupCall ? TRUE : FALSE, 0);
    if (m_chosen && !(m_request.flags & TPM_RETURNCMD) && m_notify && IsWindow(m_owner)) {
        if (m_chosenSystem)
            PostMessage(m_owner, WM_SYSCOMMAND, m_chosen,
                        m_chosenByMouse ? MAKELPARAM(m_chosenPoint.x, m_chosenPoint.y) : 0);
        else
            PostMessage(m_owner, WM_COMMAND, MAKEWPARAM(m_chosen, 0), 0);
    }
}

LRESULT CALLBACK popupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        auto* level = reinterpret_cast<Level*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
        Tracker* tracker = trackers().empty() ? nullptr : trackers().back();
        if (level && tracker)
            if (Menu* menu = find(level->menu))
                PaintPopup(dc, *menu, level->size, PaintState{level->selected, false, tracker->cues(), tracker->owner()});
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

UINT Track(const TrackRequest& request, bool* failed)
{
    if (failed)
        *failed = false;
    if (!trackers().empty() && !(request.flags & TPM_RECURSE)) {
        SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
        if (failed)
            *failed = true;
        return 0;
    }
    if (!IsWindow(request.owner) || !find(request.menu)) {
        if (failed)
            *failed = true;
        return 0;
    }
    Tracker tracker(request);
    trackers().push_back(&tracker);
    UINT chosen = tracker.run();
    trackers().pop_back();
    return chosen;
}

bool EndActiveMenu()
{
    if (trackers().empty())
        return false;
    trackers().back()->cancel();
    // Wakes the loop if it waits for a message.
    PostMessage(trackers().back()->owner(), WM_NULL, 0, 0);
    return true;
}

const std::vector<std::unique_ptr<Level>>* ActiveLevels()
{
    return trackers().empty() ? nullptr : &trackers().back()->levels();
}

int ActiveBarSelection(HWND owner, bool* popupOpen, bool* keyboardCues)
{
    for (auto it = trackers().rbegin(); it != trackers().rend(); ++it)
        if ((*it)->tracksBarOf(owner)) {
            const auto& levels = (*it)->levels();
            if (popupOpen)
                *popupOpen = levels.size() > 1;
            if (keyboardCues)
                *keyboardCues = (*it)->cues();
            return levels[0]->selected;
        }
    return -1;
}

RECT BarRect(HWND owner)
{
    core::Window* w = core::FromHandle(owner, false);
    if (!w || !w->menu || w->isChild())
        return RECT{};
    return nonclient::LayoutOf(w).menu;
}

} // namespace menus
