// Dialogs made from templates: units and fonts, controls, the messages of
// creation, placement, the dialog procedure's answers, and templates that
// cannot be used.
#include "DialogFixture.h"

#include "win/Controls.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace dlgtest;

namespace {

std::string Text(HWND hwnd)
{
    char buffer[256] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

RECT ClientRectIn(HWND child, HWND parent)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The documented computation, independently of the dialog manager.
SIZE BaseUnits(HFONT font)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE s{};
    GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &s);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return SIZE{(s.cx / 26 + 1) / 2, tm.tmHeight};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST_F(DialogTest, ControlsAreLaidOutInTheUnitsOfTheTemplateFont)
{
    HWND dlg = create(IDD_FORM);
    ASSERT_TRUE(dlg);
    char cls[32];
    GetClassName(dlg, cls, sizeof cls);
    EXPECT_STREQ(cls, "#32770");
    EXPECT_EQ(Text(dlg), "Form");
    EXPECT_TRUE(GetWindowLong(dlg, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    auto font = reinterpret_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    LOGFONT lf{};
    GetObject(font, sizeof lf, &lf);
    EXPECT_STREQ(lf.lfFaceName, "MS Shell Dlg");
    EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 dots per inch

    SIZE units = BaseUnits(font);
    RECT client;
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, MulDiv(200, units.cx, 4));
    EXPECT_EQ(client.bottom, MulDiv(120, units.cy, 8));

    RECT expected{50, 7, 150, 19};
    ASSERT_TRUE(MapDialogRect(dlg, &expected));
    EXPECT_TRUE(SameRect(ClientRectIn(GetDlgItem(dlg, IDC_NAME), dlg), expected));

    // Template order is z-order, every control a child given the dialog's font.
    std::vector<int> ids;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        ids.push_back(GetDlgCtrlID(c));
        EXPECT_TRUE(GetWindowLong(c, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(c, WM_GETFONT, 0, 0)), font) << GetDlgCtrlID(c);
    }
    EXPECT_EQ(ids, (std::vector<int>{IDC_NAME_LABEL, IDC_NAME, IDC_DISABLED, IDC_HIDDEN, IDC_RED, IDC_GREEN,
                                     IDC_BLUE, IDC_WRAP, IDOK, IDCANCEL, IDC_APPLY}));
    EXPECT_EQ(Text(GetDlgItem(dlg, IDC_RED)), "&Red");
    EXPECT_FALSE(IsWindowVisible(dlg)) << "the template has no WS_VISIBLE";
}

TEST_F(DialogTest, CreationSendsFontThenInitDialogAndFocusesTheFirstTabStop)
{
    LPARAM seen = 0;
    HWND focusArgument = nullptr;
    script.on(WM_INITDIALOG, [&](HWND dlg, WPARAM w, LPARAM l) {
        focusArgument = reinterpret_cast<HWND>(w);
        seen = l;
        SetDlgItemText(dlg, IDC_NAME, "preset");
        return TRUE;
    });
    HWND dlg = CreateDialogParam(module(), MAKEINTRESOURCE(IDD_FORM), owner, ScriptedDialog::Proc, 0x5EED);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(script.messages({WM_SETFONT, WM_INITDIALOG}), (Msgs{WM_SETFONT, WM_INITDIALOG}));
    EXPECT_EQ(seen, 0x5EED);
    HWND name = GetDlgItem(dlg, IDC_NAME);
    EXPECT_EQ(focusArgument, name);
    EXPECT_EQ(GetFocus(), name);
    // Tab's way of focusing an edit: its whole text selected.
    DWORD start = 0, end = 0;
    SendMessage(name, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);
}

TEST_F(DialogTest, InitDialogAnsweringFalseKeepsTheFocusItChose)
{
    script.on(WM_INITDIALOG, [](HWND dlg, WPARAM, LPARAM) {
        SetFocus(GetDlgItem(dlg, IDC_WRAP));
        return FALSE;
    });
    HWND dlg = create(IDD_FORM);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_WRAP));
}

TEST_F(DialogTest, TheOldLayoutWithoutAFontUsesTheSystemFontUnits)
{
    HWND dlg = create(IDD_PLAIN);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(SendMessage(dlg, WM_GETFONT, 0, 0), 0);
    LONG units = GetDialogBaseUnits();
    SIZE expected = BaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    EXPECT_EQ(LOWORD(units), expected.cx);
    EXPECT_EQ(HIWORD(units), expected.cy);
    RECT client;
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, MulDiv(100, expected.cx, 4));
    EXPECT_EQ(client.bottom, MulDiv(50, expected.cy, 8));
    // Placed from the owner's client area.
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    POINT dialogClient{0, 0};
    ClientToScreen(dlg, &dialogClient);
    EXPECT_EQ(dialogClient.x, origin.x + MulDiv(10, expected.cx, 4));
    EXPECT_EQ(dialogClient.y, origin.y + MulDiv(20, expected.cy, 8));
}

TEST_F(DialogTest, PlacementCentresAndKeepsDialogsOnTheWorkArea)
{
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);

    HWND centred = create(IDD_CENTERED);
    RECT r;
    GetWindowRect(centred, &r);
    EXPECT_LE(std::abs((r.left + r.right) / 2 - (work.left + work.right) / 2), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - (work.top + work.bottom) / 2), 1);

    HWND far = create(IDD_ABSOLUTE);
    GetWindowRect(far, &r);
    EXPECT_EQ(r.right, work.right);
    EXPECT_GE(r.top, work.top);

    // DM_REPOSITION brings a dialog moved off the work area back onto it,
    // and leaves one that is on it where it is.
    RECT before;
    GetWindowRect(centred, &before);
    SendMessage(centred, DM_REPOSITION, 0, 0);
    GetWindowRect(centred, &r);
    EXPECT_EQ(r.left, before.left);
    EXPECT_EQ(r.top, before.top);
    SetWindowPos(centred, nullptr, work.right - 20, work.bottom - 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessage(centred, DM_REPOSITION, 0, 0);
    GetWindowRect(centred, &r);
    EXPECT_EQ(r.right, work.right);
    EXPECT_EQ(r.bottom, work.bottom);
    EXPECT_EQ(r.right - r.left, before.right - before.left) << "moved, not sized";
}

TEST_F(DialogTest, TheTemplateMenuBecomesTheDialogsMenuBar)
{
    HWND dlg = create(IDD_MENU_DIALOG);
    ASSERT_TRUE(dlg);
    HMENU bar = GetMenu(dlg);
    ASSERT_TRUE(bar);
    char text[32];
    GetMenuString(bar, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&View");
}

TEST_F(DialogTest, TheProcedureAnswersThroughMsgResultOrItsReturnValue)
{
    const UINT kAsk = WM_APP + 1;
    script.on(kAsk, [](HWND dlg, WPARAM, LPARAM) {
        SetWindowLongPtr(dlg, DWLP_MSGRESULT, 42);
        return TRUE;
    });
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    script.on(WM_CTLCOLORDLG, [&](HWND, WPARAM, LPARAM) { return reinterpret_cast<INT_PTR>(yellow); });
    HWND dlg = create(IDD_FORM);
    EXPECT_EQ(SendMessage(dlg, kAsk, 0, 0), 42);
    EXPECT_EQ(SendMessage(dlg, WM_CTLCOLORDLG, 0, 0), reinterpret_cast<LRESULT>(yellow));
    // Unanswered messages get the default: the background comes from the
    // procedure's WM_CTLCOLORDLG brush.
    ShowWindow(dlg, SW_SHOW);
    win::testing::pump_until_idle();
    EXPECT_EQ(win::testing::window_pixel(dlg, POINT{2, 2}), RGB(255, 255, 0));
    DestroyWindow(dlg);
    DeleteObject(yellow);
}

TEST_F(DialogTest, CloseBecomesTheCancelCommandUnlessCancelIsDisabled)
{
    HWND dlg = create(IDD_FORM);
    SendMessage(dlg, WM_CLOSE, 0, 0);
    win::testing::pump_until_idle();
    EXPECT_EQ(script.commands(), (std::vector<int>{IDCANCEL}));

    dlg = create(IDD_FORM);
    script.clear();
    EnableWindow(GetDlgItem(dlg, IDCANCEL), FALSE);
    int beeps = win::testing::beeps();
    SendMessage(dlg, WM_CLOSE, 0, 0);
    win::testing::pump_until_idle();
    EXPECT_TRUE(script.commands().empty());
    EXPECT_EQ(win::testing::beeps(), beeps + 1);
    EXPECT_TRUE(IsWindow(dlg));
}

TEST_F(DialogTest, AChildDialogLosesItsCaptionAndBecomesAControlParent)
{
    HWND host = create(IDD_HOST);
    HWND page = create(IDD_PAGE, host);
    ASSERT_TRUE(page);
    EXPECT_EQ(GetParent(page), host);
    EXPECT_FALSE(GetWindowLong(page, GWL_STYLE) & WS_CAPTION);
    EXPECT_TRUE(GetWindowLong(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
}

TEST_F(DialogTest, TemplatesThatCannotBeUsedFailCleanly)
{
    struct Case {
        const char* what;
        int id;
        DWORD error;
    } cases[] = {
        {"a control of an unknown class", IDD_BROKEN_CLASS, ERROR_CANNOT_FIND_WND_CLASS},
        {"no such resource", 4711, ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(create(c.id), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    EXPECT_EQ(FindWindow("#32770", nullptr), nullptr) << "a failed dialog leaves no window behind";

    // DS_NOFAILCREATE skips the control instead.
    HWND forgiving = create(IDD_FORGIVING);
    ASSERT_TRUE(forgiving);
    EXPECT_TRUE(GetDlgItem(forgiving, IDC_NAME));

    // Damaged bytes in memory: an unknown version, an unknown class ordinal.
    const uint8_t badVersion[] = {2, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0,
                                  0, 0, 0, 0, 10, 0, 10, 0, 0, 0, 0, 0, 0, 0};
    alignas(4) uint8_t badClass[] = {
        0, 0, 0, 0x80, 0, 0, 0, 0,  // style WS_POPUP, no extended style
        1, 0,                       // one item
        0, 0, 0, 0, 50, 0, 20, 0,   // x, y, cx, cy
        0, 0, 0, 0, 0, 0,           // no menu, class, caption
        0, 0, 0, 0x40, 0, 0, 0, 0,  // item: WS_CHILD
        0, 0, 0, 0, 10, 0, 10, 0,   // x, y, cx, cy
        1, 0,                       // id
        0xFF, 0xFF, 0x99, 0x00,     // class ordinal 0x99: no such class
        0, 0, 0, 0};
    for (const void* bytes : {static_cast<const void*>(badVersion), static_cast<const void*>(badClass)}) {
        SetLastError(0);
        EXPECT_EQ(CreateDialogIndirectParam(module(), static_cast<LPCDLGTEMPLATE>(bytes), owner, ScriptedDialog::Proc, 0),
                  nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
    }
}

TEST_F(DialogTest, ItemNumbersAreReadAsDecimalAndWrittenWithTheirSign)
{
    HWND dlg = create(IDD_FORM);
    ASSERT_TRUE(dlg);
    struct Case {
        const char* text;
        BOOL isSigned;
        UINT value;
        BOOL translated;
    } cases[] = {
        {"42", FALSE, 42, TRUE},
        {"   42", FALSE, 42, TRUE},
        {"-7", TRUE, static_cast<UINT>(-7), TRUE},
        {"-7", FALSE, 0, FALSE},
        {"4x", FALSE, 0, FALSE},
        {"", FALSE, 0, FALSE},
        {"0x10", FALSE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
        {"2147483648", TRUE, 0, FALSE},
        {"-2147483648", TRUE, 0x80000000u, TRUE},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dlg, IDC_NAME, c.text);
        BOOL translated = !c.translated;
        EXPECT_EQ(GetDlgItemInt(dlg, IDC_NAME, &translated, c.isSigned), c.value) << '"' << c.text << '"';
        EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
    }
    EXPECT_EQ(GetDlgItemInt(dlg, 4711, nullptr, FALSE), 0u) << "no such item";

    char text[32];
    SetDlgItemInt(dlg, IDC_NAME, static_cast<UINT>(-5), TRUE);
    GetDlgItemText(dlg, IDC_NAME, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    SetDlgItemInt(dlg, IDC_NAME, static_cast<UINT>(-5), FALSE);
    GetDlgItemText(dlg, IDC_NAME, text, sizeof text);
    EXPECT_STREQ(text, "4294967291");
}
