// BUTTON: clicks by mouse and Space, the automatic check states, radio
// groups, notifications, dialog codes, owner drawing and the classic look.
#include "ControlFixture.h"

#include <map>

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

class Button : public ControlTest {
protected:
    HWND button(DWORD style, const char* text = "Press", RECT r = {20, 20, 120, 46}, int id = 100)
    {
        return make(WC_BUTTON, text, style | WS_TABSTOP, r, id);
    }
};

UINT State(HWND h)
{
    return static_cast<UINT>(SendMessage(h, BM_GETSTATE, 0, 0));
}

} // namespace

TEST_F(Button, ClickIsPressAndReleaseOverTheButton)
{
    HWND b = button(BS_PUSHBUTTON);
    UINT whilePressed = 0;
    UINT afterLeaving = 0;
    inject::move(b, {10, 10});
    inject::press();
    inject::then([&] { whilePressed = State(b); });
    inject::move(b, {300, 10});
    inject::then([&] { afterLeaving = State(b); });
    inject::release();
    pump();
    EXPECT_TRUE(whilePressed & BST_PUSHED);
    EXPECT_FALSE(afterLeaving & BST_PUSHED) << "the button pops out when the mouse leaves it";
    EXPECT_EQ(codes(), Codes{}) << "released outside: no click";
    EXPECT_EQ(GetFocus(), b) << "the press took the focus";

    inject::click(b, {10, 10});
    pump();
    EXPECT_EQ(codes(100), (Codes{BN_CLICKED}));
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_EQ(notes()[0].from, b);
    EXPECT_FALSE(State(b) & BST_PUSHED);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Button, AutomaticKindsChangeTheirStateBeforeTheClickIsReported)
{
    struct Case {
        DWORD style;
        std::vector<UINT> states;  // after each of three clicks
    } cases[] = {
        {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
        {BS_3STATE, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
    };
    std::map<HWND, std::vector<UINT>> seenAtClick;
    on(WM_COMMAND, [&](HWND, UINT, WPARAM w, LPARAM l, LRESULT&) {
        if (HIWORD(w) == BN_CLICKED) {
            HWND from = reinterpret_cast<HWND>(l);
            seenAtClick[from].push_back(static_cast<UINT>(SendMessage(from, BM_GETCHECK, 0, 0)));
        }
        return false;
    });
    int row = 0;
    for (const Case& c : cases) {
        HWND b = button(c.style, "Check", {20, 20 + row * 30, 200, 44 + row * 30}, 200 + row);
        for (int i = 0; i < 3; ++i)
            inject::click(b, {5, 10});
        pump();
        EXPECT_EQ(seenAtClick[b], c.states) << "style " << c.style;
        ++row;
    }
}

TEST_F(Button, SetCheckKeepsToTheKindsStates)
{
    HWND two = button(BS_CHECKBOX, "Two", {20, 20, 200, 40}, 1);
    HWND three = button(BS_3STATE, "Three", {20, 50, 200, 70}, 2);
    HWND push = button(BS_PUSHBUTTON, "Push", {20, 80, 200, 100}, 3);
    send(two, BM_SETCHECK, BST_INDETERMINATE);
    send(three, BM_SETCHECK, BST_INDETERMINATE);
    send(push, BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(send(two, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(send(three, BM_GETCHECK), BST_INDETERMINATE);
    EXPECT_EQ(send(push, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(codes(), Codes{}) << "BM_SETCHECK notifies nobody";
}

TEST_F(Button, AutoRadioButtonUnchecksTheRestOfItsGroupOnly)
{
    HWND a = button(BS_AUTORADIOBUTTON | WS_GROUP, "A", {20, 20, 200, 40}, 1);
    HWND b = button(BS_AUTORADIOBUTTON, "B", {20, 45, 200, 65}, 2);
    HWND c = button(BS_AUTORADIOBUTTON, "C", {20, 70, 200, 90}, 3);
    HWND other = button(BS_AUTORADIOBUTTON | WS_GROUP, "Other group", {20, 100, 200, 120}, 4);
    send(a, BM_SETCHECK, BST_CHECKED);
    send(other, BM_SETCHECK, BST_CHECKED);
    inject::click(c, {5, 10});
    pump();
    EXPECT_EQ(send(a, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(send(b, BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(send(c, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(send(other, BM_GETCHECK), BST_CHECKED) << "the next WS_GROUP starts another group";
    EXPECT_EQ(codes(3), (Codes{BN_CLICKED}));
    // Tab goes to the checked button of a group: only it keeps WS_TABSTOP.
    EXPECT_FALSE(GetWindowLong(a, GWL_STYLE) & WS_TABSTOP);
    EXPECT_TRUE(GetWindowLong(c, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(Button, SpaceClicksOnReleaseAndHoldingItRepeatsNothing)
{
    HWND b = button(BS_AUTOCHECKBOX);
    SetFocus(b);
    pump();
    UINT whileDown = 0;
    inject::key_down(VK_SPACE);
    inject::key_down(VK_SPACE);  // auto-repeat
    inject::then([&] { whileDown = State(b); });
    inject::key_up(VK_SPACE);
    pump();
    EXPECT_TRUE(whileDown & BST_PUSHED);
    EXPECT_EQ(codes(), (Codes{BN_CLICKED}));
    EXPECT_EQ(send(b, BM_GETCHECK), BST_CHECKED);

    // Losing the focus with Space held cancels the press.
    clear();
    HWND other = button(BS_PUSHBUTTON, "Other", {20, 60, 120, 86}, 101);
    inject::key_down(VK_SPACE);
    inject::then([&] { SetFocus(other); });
    inject::key_up(VK_SPACE);
    pump();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_FALSE(State(b) & BST_PUSHED);
}

TEST_F(Button, DoubleClicksAndFocusNotificationsFollowTheKind)
{
    HWND plain = button(BS_PUSHBUTTON, "Plain", {20, 20, 120, 46}, 1);
    HWND notifying = button(BS_PUSHBUTTON | BS_NOTIFY, "Notify", {20, 60, 120, 86}, 2);
    HWND radio = button(BS_RADIOBUTTON, "Radio", {20, 100, 120, 126}, 3);
    for (HWND h : {plain, notifying, radio})
        inject::double_click(h, {10, 10});
    pump();
    EXPECT_EQ(codes(1), (Codes{BN_CLICKED, BN_CLICKED})) << "without BS_NOTIFY the second press clicks again";
    EXPECT_EQ(codes(2), (Codes{BN_SETFOCUS, BN_CLICKED, BN_DBLCLK, BN_KILLFOCUS}));
    EXPECT_EQ(codes(3), (Codes{BN_CLICKED, BN_DBLCLK})) << "radio buttons always report double clicks";
}

TEST_F(Button, DialogCodesTellTheDialogManagerWhatEachKindIs)
{
    struct Case {
        DWORD style;
        LRESULT code;
    } cases[] = {
        {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
        {BS_CHECKBOX, DLGC_BUTTON},
        {BS_AUTO3STATE, DLGC_BUTTON},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
        {BS_GROUPBOX, DLGC_STATIC},
        {BS_OWNERDRAW, DLGC_BUTTON},
    };
    for (const Case& c : cases) {
        HWND b = button(c.style);
        EXPECT_EQ(send(b, WM_GETDLGCODE), c.code) << "style " << c.style;
        DestroyWindow(b);
    }
}

TEST_F(Button, SetStyleMovesTheDefaultLookAndKeepsTheOtherBits)
{
    HWND b = button(BS_PUSHBUTTON | BS_MULTILINE | BS_LEFT);
    send(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    DWORD s = static_cast<DWORD>(GetWindowLong(b, GWL_STYLE));
    EXPECT_EQ(s & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_TRUE(s & BS_MULTILINE);
    EXPECT_EQ(s & BS_CENTER, static_cast<DWORD>(BS_LEFT));
    pump();
    // The default button wears a black frame.
    EXPECT_EQ(PixelAt(b, 0, 10), GetSysColor(COLOR_WINDOWFRAME));
    send(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    pump();
    EXPECT_EQ(PixelAt(b, 0, 10), GetSysColor(COLOR_3DHILIGHT));
}

TEST_F(Button, ClickMessageActsAsTheMouseAndDisabledButtonsIgnoreIt)
{
    HWND b = button(BS_AUTOCHECKBOX);
    send(b, BM_CLICK);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(send(b, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(codes(), (Codes{BN_CLICKED}));
    EnableWindow(b, FALSE);
    send(b, BM_CLICK);
    EXPECT_EQ(codes(), (Codes{BN_CLICKED}));
    EXPECT_EQ(send(b, BM_GETCHECK), BST_CHECKED);
}

TEST_F(Button, ParentMayDestroyTheButtonWhileItReportsAClick)
{
    HWND b = button(BS_AUTOCHECKBOX);
    on(WM_COMMAND, [&](HWND, UINT, WPARAM, LPARAM l, LRESULT&) {
        DestroyWindow(reinterpret_cast<HWND>(l));
        return true;
    });
    inject::click(b, {5, 5});
    pump();
    EXPECT_FALSE(IsWindow(b));
}

TEST_F(Button, ImagesAreTheCallersAndEachKindKeepsItsOwn)
{
    HWND b = button(BS_PUSHBUTTON | BS_BITMAP);
    HBITMAP bitmap = CreateBitmap(16, 16, 1, 32, nullptr);
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    EXPECT_EQ(send(b, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(send(b, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)), 0);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(send(b, BM_GETIMAGE, IMAGE_BITMAP)), bitmap);
    EXPECT_EQ(reinterpret_cast<HICON>(send(b, BM_GETIMAGE, IMAGE_ICON)), icon);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(send(b, BM_SETIMAGE, IMAGE_BITMAP, 0)), bitmap);
    DestroyWindow(b);
    BITMAP bm{};
    EXPECT_TRUE(GetObject(bitmap, sizeof bm, &bm)) << "the button does not destroy what it was given";
    DeleteObject(bitmap);
}

TEST_F(Button, OwnerDrawnButtonHandsEveryChangeOfLookToItsParent)
{
    HWND b = button(BS_OWNERDRAW);
    pump();
    ASSERT_FALSE(drawn().empty());
    EXPECT_EQ(drawn().back().CtlType, static_cast<UINT>(ODT_BUTTON));
    EXPECT_EQ(drawn().back().CtlID, 100u);
    EXPECT_EQ(drawn().back().itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(drawn().back().hwndItem, b);
    RECT rc{0, 0, 100, 26};
    EXPECT_TRUE(EqualRect(&drawn().back().rcItem, &rc));
    clear();
    std::vector<std::pair<UINT, UINT>> seen;  // action, state
    inject::move(b, {10, 10});
    inject::press();
    inject::release();
    pump();
    for (const DRAWITEMSTRUCT& d : drawn())
        seen.push_back({d.itemAction, d.itemState & (ODS_SELECTED | ODS_FOCUS)});
    std::vector<std::pair<UINT, UINT>> expected = {
        {ODA_FOCUS, ODS_FOCUS}, {ODA_SELECT, ODS_SELECTED | ODS_FOCUS}, {ODA_SELECT, ODS_FOCUS}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(codes(), (Codes{BN_CLICKED}));
}

TEST_F(Button, GroupBoxLetsTheMouseThroughToWhatItSurrounds)
{
    HWND group = button(BS_GROUPBOX, "Group", {10, 10, 300, 200}, 1);
    POINT inside{50, 50};
    ClientToScreen(parent(), &inside);
    EXPECT_EQ(WindowFromPoint(inside), parent());
    inject::click(group, {40, 40});
    pump();
    EXPECT_EQ(codes(), Codes{});
    EXPECT_NE(GetFocus(), group);
}

TEST_F(Button, ClassicLook)
{
    HWND push = button(BS_PUSHBUTTON, "", {20, 20, 120, 46}, 1);
    HWND check = button(BS_CHECKBOX, "", {20, 60, 200, 80}, 2);
    HWND disabled = button(BS_PUSHBUTTON, "Disabled", {20, 100, 120, 126}, 3);
    EnableWindow(disabled, FALSE);
    pump();
    // Raised: highlight on the top-left edge, dark shadow on the bottom-right.
    EXPECT_EQ(PixelAt(push, 0, 0), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(PixelAt(push, 99, 25), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(PixelAt(push, 50, 13), GetSysColor(COLOR_3DFACE));

    // A check box: a sunken white box, vertically centred at the left; the
    // check mark appears inside it when checked.
    RECT box{0, 3, 13, 16};
    RECT inner{3, 6, 10, 13};
    EXPECT_EQ(PixelAt(check, 0, 3), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(CountColor(check, inner, GetSysColor(COLOR_WINDOW)), 7 * 7);
    send(check, BM_SETCHECK, BST_CHECKED);
    pump();
    EXPECT_GT(CountColor(check, inner, GetSysColor(COLOR_WINDOWTEXT)), 5);
    EXPECT_GT(CountColor(check, box, GetSysColor(COLOR_WINDOW)), 0);

    // Disabled text is embossed: highlight pixels under shadow ones.
    RECT face{3, 3, 97, 23};
    EXPECT_GT(CountColor(disabled, face, GetSysColor(COLOR_3DSHADOW)), 10);
    EXPECT_GT(CountColor(disabled, face, GetSysColor(COLOR_3DHILIGHT)), 3);
    EXPECT_EQ(CountColor(disabled, face, GetSysColor(COLOR_BTNTEXT)), 0);
}

TEST_F(Button, FocusRectangleFollowsTheKeyboardCues)
{
    HWND b = button(BS_PUSHBUTTON, "");
    SetFocus(b);
    pump();
    RECT left{3, 3, 4, 23};
    int dotted = CountColor(b, left, GetSysColor(COLOR_3DFACE));
    EXPECT_LT(dotted, 20) << "a dotted line runs down inside the left edge";
    send(parent(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    pump();
    EXPECT_EQ(CountColor(b, left, GetSysColor(COLOR_3DFACE)), 20);
}

TEST_F(Button, AlignmentAndImagesPlaceTheContent)
{
    HWND leftText = button(BS_CHECKBOX | BS_LEFTTEXT, "", {20, 20, 200, 40}, 1);
    HWND top = button(BS_CHECKBOX | BS_TOP, "", {20, 50, 200, 90}, 2);
    HWND iconic = button(BS_PUSHBUTTON | BS_ICON, "", {20, 100, 80, 160}, 3);
    send(iconic, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(LoadIcon(nullptr, IDI_APPLICATION)));
    pump();
    // The box sits on the right with BS_LEFTTEXT, at the top with BS_TOP.
    EXPECT_EQ(PixelAt(leftText, 180 - 13, 3), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(PixelAt(leftText, 0, 3), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(PixelAt(top, 0, 0), GetSysColor(COLOR_3DSHADOW));
    // The icon shows in the middle instead of the text.
    RECT middle{20, 20, 40, 40};
    EXPECT_LT(CountColor(iconic, middle, GetSysColor(COLOR_3DFACE)), 400);
}
