// The control gallery headless: every control kind in one dialog from a
// resource script, its menu bar and context menu driven by injected input,
// and screenshots of what a person would see.
#include "DialogFixture.h"

#include "data/GalleryIds.h"
#include "gallery/Gallery.h"

#include "win/Controls.h"
#include "win/Responder.h"

#include <set>

using namespace dlgtest;
namespace inject = win::testing::inject;

namespace {

POINT Units(HWND dlg, int x, int y)
{
    RECT r{x, y, x, y};
    MapDialogRect(dlg, &r);
    return POINT{r.left, r.top};
}

// What the screen shows once the windows waiting to paint have painted:
// a step of the paced input comes before the paint it follows.
void Snapshot(win::testing::HeadlessDesktop* desk, const char* name)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessage(&msg);
    desk->screenshot(name);
}

POINT Centre(HWND control)
{
    RECT r;
    GetClientRect(control, &r);
    return POINT{r.right / 2, r.bottom / 2};
}

} // namespace

TEST_F(DialogTest, TheGalleryHoldsEveryControlKindAMenuBarAndAContextMenu)
{
    gallery::Log log;
    HWND dlg = gallery::Create(owner, &log);
    ASSERT_TRUE(dlg);
    win::testing::pump_dialog(dlg);

    std::set<std::string> classes;
    std::set<DWORD> buttonKinds, staticKinds;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[32];
        GetClassName(c, cls, sizeof cls);
        classes.insert(cls);
        DWORD style = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE));
        if (std::string(cls) == "Button")
            buttonKinds.insert(style & BS_TYPEMASK);
        if (std::string(cls) == "Static")
            staticKinds.insert(style & SS_TYPEMASK);
    }
    EXPECT_EQ(classes, (std::set<std::string>{"Button", "ComboBox", "Edit", "ListBox", "ScrollBar", "Static"}));
    EXPECT_EQ(buttonKinds, (std::set<DWORD>{BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX, BS_AUTO3STATE,
                                            BS_AUTORADIOBUTTON, BS_GROUPBOX, BS_OWNERDRAW}));
    EXPECT_EQ(staticKinds, (std::set<DWORD>{SS_LEFT, SS_CENTER, SS_RIGHT, SS_ICON, SS_BITMAP, SS_BLACKFRAME,
                                            SS_GRAYRECT, SS_ETCHEDHORZ}));
    ASSERT_TRUE(GetMenu(dlg));
    desk->screenshot("gallery.png");

    // The context menu, chosen by the keyboard while a screenshot shows it.
    POINT empty = Units(dlg, 138, 60);
    inject::click(dlg, empty, VK_RBUTTON);
    inject::then([&] { Snapshot(desk, "gallery-context-menu.png"); });
    inject::key(VK_DOWN);
    inject::key(VK_RETURN);
    // The menu bar: Edit, Copy.
    inject::chord({VK_MENU}, 'E');
    inject::then([&] { Snapshot(desk, "gallery-menu-bar.png"); });
    inject::key(VK_RETURN);
    // A drop-down list, opened by a click and chosen by a click.
    HWND droplist = GetDlgItem(dlg, IDC_G_DROPLIST);
    inject::click(droplist, Centre(droplist));
    inject::then([&] { Snapshot(desk, "gallery-dropped.png"); });
    inject::key(VK_DOWN);
    inject::key(VK_RETURN);
    // Controls the mouse reaches.
    inject::click(GetDlgItem(dlg, IDC_G_CHECK), POINT{6, 6});
    inject::click(GetDlgItem(dlg, IDC_G_NOTIFY), POINT{10, 4});
    HWND hscroll = GetDlgItem(dlg, IDC_G_HSCROLL);
    RECT bar;
    GetClientRect(hscroll, &bar);
    inject::click(hscroll, POINT{bar.right - 4, bar.bottom / 2});
    inject::click(GetDlgItem(dlg, IDC_G_OWNERDRAW), POINT{10, 10});
    win::testing::pump_dialog(dlg);

    EXPECT_EQ(log.events, (std::vector<std::string>{"context: Copy", "menu: Copy", "combo: MariaDB",
                                                    "clicked Check box", "clicked the static",
                                                    "scroll 3050: 1", "clicked Owner drawn"}));
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDOK)));
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_EQ(log.finalState, (std::vector<std::string>{"edit: Single line", "check: 1", "radio two: 0",
                                                        "list: Beta", "combo: MariaDB", "scroll: 1"}));
}

TEST_F(DialogTest, TabWalksTheGalleryInTemplateOrder)
{
    gallery::Log log;
    HWND dlg = gallery::Create(owner, &log);
    ASSERT_TRUE(dlg);
    win::testing::pump_dialog(dlg);
    std::vector<int> ids;
    for (int i = 0; i < 24; ++i) {
        inject::key(VK_TAB);
        win::testing::pump_dialog(dlg);
        int id = GetDlgCtrlID(GetFocus());
        // A combo box's edit has the focus of its combo box.
        if (GetParent(GetFocus()) != dlg)
            id = GetDlgCtrlID(GetParent(GetFocus()));
        ids.push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<int>{IDC_G_CHECK, IDC_G_3STATE, IDC_G_RADIO1, IDC_G_OWNERDRAW, IDC_G_ICONBUTTON,
                                     IDC_G_BITMAPBUTTON, IDC_G_EDIT, IDC_G_PASSWORD, IDC_G_READONLY, IDC_G_NUMBER,
                                     IDC_G_MULTI, IDC_G_LIST, IDC_G_EXTENDED, IDC_G_OWNERLIST, IDC_G_SIMPLE,
                                     IDC_G_DROPDOWN, IDC_G_DROPLIST, IDC_G_OWNERCOMBO, IDC_G_HSCROLL, IDC_G_VSCROLL,
                                     IDOK, IDCANCEL, IDC_G_PUSH, IDC_G_CHECK}));
    DestroyWindow(dlg);
}
