// What every standard control class shares: it is there from the start,
// under its name in any case, keeps the font it is given, and leaves F1 to
// the default handling.
#include "ControlFixture.h"

#include "win/TabControl.h"

using namespace ctltest;

namespace {

class ControlClasses : public ControlTest {};

const char* const kClasses[] = {WC_BUTTON, WC_STATIC, WC_EDIT, WC_LISTBOX, WC_COMBOBOX, WC_SCROLLBAR};

} // namespace

TEST_F(ControlClasses, AreRegisteredForEveryModuleUnderAnyCase)
{
    for (const char* name : kClasses) {
        WNDCLASS wc{};
        EXPECT_TRUE(GetClassInfo(nullptr, name, &wc)) << name;
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        HWND h = CreateWindowEx(0, upper.c_str(), "", WS_CHILD, 0, 0, 50, 20, parent(), nullptr,
                                reinterpret_cast<HINSTANCE>(0x1234), nullptr);
        EXPECT_TRUE(h) << upper;
        char got[32] = {};
        GetClassName(h, got, sizeof got);
        EXPECT_STREQ(got, name);
        DestroyWindow(h);
    }
    WNDCLASS list{};
    EXPECT_TRUE(GetClassInfo(nullptr, WC_COMBOLBOX, &list));
}

TEST_F(ControlClasses, ThoseWithTextKeepTheFontTheyAreGiven)
{
    HFONT font = CreateFont(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    for (const char* name : {WC_BUTTON, WC_STATIC, WC_EDIT, WC_LISTBOX, WC_COMBOBOX}) {
        HWND h = make(name, "", 0, {10, 10, 200, 100});
        EXPECT_EQ(send(h, WM_GETFONT), 0) << name << " has the system font until told otherwise";
        send(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        EXPECT_EQ(reinterpret_cast<HFONT>(send(h, WM_GETFONT)), font) << name;
        DestroyWindow(h);
    }
    DeleteObject(font);
}

TEST_F(ControlClasses, RefusedCallsAnswerErrorsAndChangeNothing)
{
    HWND list = make(WC_LISTBOX, "", 0, {10, 10, 200, 100}, 1);
    send(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("kept"));
    EXPECT_EQ(send(list, LB_INSERTSTRING, static_cast<WPARAM>(-5), reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(send(list, LB_GETTEXT, 0, 0), LB_ERR);
    EXPECT_EQ(send(list, LB_GETITEMRECT, 0, 0), LB_ERR);
    EXPECT_EQ(send(list, LB_SETITEMHEIGHT, 0, 0), LB_ERR);
    EXPECT_EQ(send(list, LB_GETCOUNT), 1);

    HWND nodata = make(WC_LISTBOX, "", LBS_OWNERDRAWFIXED | LBS_NODATA, {10, 110, 200, 200}, 2);
    EXPECT_EQ(send(nodata, LB_SETCOUNT, static_cast<WPARAM>(-1)), LB_ERRSPACE);
    EXPECT_EQ(send(nodata, LB_GETCOUNT), 0);

    HWND edit = make(WC_EDIT, "text", ES_MULTILINE, {210, 10, 400, 100}, 3);
    EXPECT_EQ(send(edit, EM_GETLINE, 0, 0), 0);
    EXPECT_EQ(send(edit, EM_SETTABSTOPS, 3, 0), TRUE);
    send(edit, EM_REPLACESEL, TRUE, 0);
    EXPECT_EQ(send(edit, WM_GETTEXT, 0, 0), 0);
    EXPECT_EQ(textOf(edit), "text");

    HWND combo = make(WC_COMBOBOX, "", CBS_DROPDOWNLIST, {210, 110, 400, 200}, 4);
    EXPECT_EQ(send(combo, CB_GETLBTEXT, 0, 0), CB_ERR);
    EXPECT_EQ(send(combo, CB_SETCURSEL, 3), CB_ERR);
    COMBOBOXINFO wrongSize{};
    EXPECT_FALSE(GetComboBoxInfo(combo, &wrongSize));
    COMBOBOXINFO notACombo{};
    notACombo.cbSize = sizeof notACombo;
    EXPECT_FALSE(GetComboBoxInfo(edit, &notACombo));

    HWND bar = make(WC_SCROLLBAR, "", SBS_VERT, {410, 10, 427, 200}, 5);
    EXPECT_EQ(send(bar, SBM_SETSCROLLINFO, TRUE, 0), 0);
    EXPECT_EQ(send(bar, SBM_GETSCROLLINFO, 0, 0), FALSE);
    send(bar, SBM_GETRANGE, 0, 0);
}

TEST_F(ControlClasses, EachKindAsksItsParentForItsColours)
{
    // The parent's brush paints the background of the control; a push button
    // asks all the same and keeps its face, a group box stays open inside.
    HBRUSH pink = CreateSolidBrush(RGB(255, 192, 203));
    struct Asked {
        UINT message;
        HWND control;
    };
    std::vector<Asked> asked;
    for (UINT m : {WM_CTLCOLORBTN, WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORSCROLLBAR})
        on(m, [&](HWND, UINT message, WPARAM, LPARAM l, LRESULT& r) {
            asked.push_back({message, reinterpret_cast<HWND>(l)});
            r = reinterpret_cast<LRESULT>(pink);
            return true;
        });
    struct Case {
        const char* cls;
        DWORD style;
        UINT message;
        bool painted;  // the parent's brush shows in a corner
        bool fromList; // asked for the combo box's list, not the control
    } cases[] = {
        {WC_BUTTON, BS_PUSHBUTTON, WM_CTLCOLORBTN, false, false},
        {WC_BUTTON, BS_AUTOCHECKBOX, WM_CTLCOLORSTATIC, true, false},
        {WC_BUTTON, BS_AUTORADIOBUTTON, WM_CTLCOLORSTATIC, true, false},
        {WC_BUTTON, BS_GROUPBOX, WM_CTLCOLORSTATIC, false, false},  // the brush goes behind its caption only
        {WC_STATIC, SS_LEFT, WM_CTLCOLORSTATIC, true, false},
        {WC_LISTBOX, 0, WM_CTLCOLORLISTBOX, true, false},
        {WC_COMBOBOX, CBS_SIMPLE, WM_CTLCOLORLISTBOX, false, true},
    };
    int id = 1;
    for (const Case& c : cases) {
        HWND h = make(c.cls, "Text", c.style, {10, 10, 210, 110}, id++);
        pump();  // the parent repaints where the last case's control was
        asked.clear();
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        pump();
        HWND from = h;
        if (c.fromList) {
            COMBOBOXINFO info{};
            info.cbSize = sizeof info;
            ASSERT_TRUE(GetComboBoxInfo(h, &info));
            from = info.hwndList;
        }
        bool seen = false;
        for (const Asked& a : asked)
            seen = seen || (a.message == c.message && a.control == from);
        EXPECT_TRUE(seen) << c.cls << " " << std::hex << c.style;
        if (c.painted) {
            RECT rc{};
            GetClientRect(h, &rc);
            EXPECT_EQ(PixelAt(h, rc.right - 2, rc.bottom - 2), RGB(255, 192, 203)) << c.cls << " " << std::hex << c.style;
        }
        DestroyWindow(h);
    }
    DeleteObject(pink);
}

// F1 is no control's own key: each passes it to the default handling, which
// asks the parent for help on the control.
TEST_F(ControlClasses, F1OnAFocusedControlAsksTheParentForHelp)
{
    std::vector<HELPINFO> asked;
    on(WM_HELP, [&](HWND, UINT, WPARAM, LPARAM l, LRESULT& r) {
        asked.push_back(*reinterpret_cast<const HELPINFO*>(l));
        r = TRUE;
        return true;
    });
    struct Case {
        const char* cls;
        DWORD style;
    } cases[] = {
        {WC_BUTTON, BS_PUSHBUTTON},       {WC_EDIT, ES_AUTOHSCROLL},  {WC_LISTBOX, LBS_NOTIFY},
        {WC_COMBOBOX, CBS_DROPDOWNLIST}, {WC_SCROLLBAR, SBS_HORZ}, {WC_TABCONTROL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        asked.clear();
        HWND h = make(c.cls, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.style, {10, 10, 150, 60}, 42);
        SetFocus(h);
        ASSERT_EQ(GetFocus(), h);
        win::testing::inject::key(VK_F1);
        pump();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].iCtrlId, 42);
        EXPECT_EQ(asked[0].hItemHandle, HANDLE(h));
        DestroyWindow(h);
    }
}
