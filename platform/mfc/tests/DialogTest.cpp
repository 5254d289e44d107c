// CDialog: the modal run through the framework's loop, OK with a value
// that fails its check, and the data exchange of every kind of control.
#include "MfcTest.h"

#include "win/Responder.h"

#include <functional>

using namespace mfctest;
using win::testing::Responder;

namespace {

enum : WORD {
    IDC_TEXT = 1001,
    IDC_INT,
    IDC_UINT,
    IDC_DOUBLE,
    IDC_CHECK,
    IDC_RADIO1,
    IDC_RADIO2,
    IDC_RADIO3,
    IDC_COMBO,
    IDC_LIST,
    IDC_AFTER,
    IDC_SCROLL,
};

// One dialog with a control of every kind the exchange knows.
CDialogTemplate DataTemplate(DWORD extraStyle = 0)
{
    CDialogTemplate t("Data", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | extraStyle, 0, 0, 240, 200);
    t.AddControl(CDialogTemplate::Edit, "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 100, 14, IDC_TEXT);
    t.AddControl(CDialogTemplate::Edit, "", WS_BORDER | WS_TABSTOP, 7, 25, 100, 14, IDC_INT);
    t.AddControl(CDialogTemplate::Edit, "", WS_BORDER | WS_TABSTOP, 7, 43, 100, 14, IDC_UINT);
    t.AddControl(CDialogTemplate::Edit, "", WS_BORDER | WS_TABSTOP, 7, 61, 100, 14, IDC_DOUBLE);
    t.AddControl(CDialogTemplate::Button, "Check", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 79, 100, 10, IDC_CHECK);
    t.AddControl(CDialogTemplate::Button, "One", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 7, 93, 40, 10, IDC_RADIO1);
    t.AddControl(CDialogTemplate::Button, "Two", BS_AUTORADIOBUTTON, 50, 93, 40, 10, IDC_RADIO2);
    t.AddControl(CDialogTemplate::Button, "Three", BS_AUTORADIOBUTTON, 93, 93, 40, 10, IDC_RADIO3);
    t.AddControl(CDialogTemplate::ComboBox, "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 7, 107, 100, 60,
                 IDC_COMBO);
    t.AddControl(CDialogTemplate::ListBox, "", LBS_NOTIFY | WS_BORDER | WS_TABSTOP, 120, 7, 100, 60, IDC_LIST);
    t.AddControl(CDialogTemplate::Edit, "", WS_BORDER | WS_TABSTOP, 120, 75, 100, 14, IDC_AFTER);
    t.AddControl(CDialogTemplate::ScrollBar, "", SBS_HORZ, 120, 95, 100, 10, IDC_SCROLL);
    t.AddControl(CDialogTemplate::Button, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 120, 180, 50, 14, IDOK);
    t.AddControl(CDialogTemplate::Button, "Cancel", WS_TABSTOP, 180, 180, 50, 14, IDCANCEL);
    return t;
}

// The members a dialog of the tests exchanges; each test says how.
struct Values {
    CString text;
    int i = 0;
    UINT u = 0;
    double d = 0;
    int check = 0;
    int radio = -1;
    CString comboText;
    int comboIndex = -1;
    int listIndex = -1;
    CString listText;
    CString after = "untouched";
    int scroll = 0;
    CListBox list;  // bound with DDX_Control
};

class CDataDlg : public CDialog {
public:
    std::function<void(CDataExchange*, Values&)> exchange;
    Values v;
    std::vector<std::string>* log = nullptr;
    bool endInInit = false;

    BOOL OnInitDialog() override
    {
        for (const char* s : {"alpha", "beta", "gamma"})
            SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        for (const char* s : {"one", "two", "three"})
            SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        ::SetScrollRange(GetDlgItem(IDC_SCROLL)->m_hWnd, SB_CTL, 0, 100, FALSE);
        if (log)
            log->push_back("init");
        BOOL r = CDialog::OnInitDialog();
        if (endInInit)
            EndDialog(IDABORT);
        return r;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX, v);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KICKIDLE && log && (log->empty() || log->back() != "kickidle"))
            log->push_back("kickidle");
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

CString Text(HWND dlg, int id)
{
    char buf[256] = {};
    ::GetDlgItemText(dlg, id, buf, sizeof buf);
    return buf;
}

class DialogTest : public MainFrameTest {};

// OK with a value out of its range: the framework's message, the dialog
// still open with the focus on the failing control and its text selected;
// the members after it untouched. Corrected, OK ends the run.
TEST_F(DialogTest, FailedCheckKeepsTheModalDialogOpenOnTheFailingControl)
{
    CDialogTemplate t = DataTemplate();
    CDataDlg dlg;
    dlg.InitModalIndirect(t.Get(), frame);
    dlg.log = &log;
    dlg.v.i = 5;
    dlg.exchange = [](CDataExchange* pDX, Values& v) {
        DDX_Text(pDX, IDC_INT, v.i);
        DDV_MinMaxInt(pDX, v.i, 1, 10);
        DDX_Text(pDX, IDC_AFTER, v.after);
    };

    bool ownerDisabled = false;
    bool focusBack = false;
    DWORD selection = 0;
    Responder answers;
    answers.drive([&](HWND h) {
        ownerDisabled = !::IsWindowEnabled(frame->m_hWnd);
        EXPECT_EQ(Text(h, IDC_INT), "5");
        ::SetDlgItemText(h, IDC_INT, "42");
        ::SetDlgItemText(h, IDC_AFTER, "typed");
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    answers.press(IDOK).expecting("Please enter an integer between 1 and 10.");
    answers.drive([&](HWND h) {
        focusBack = ::GetFocus() == ::GetDlgItem(h, IDC_INT);
        selection = DWORD(::SendDlgItemMessage(h, IDC_INT, EM_GETSEL, 0, 0));
        ::SetDlgItemText(h, IDC_INT, "7");
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });

    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(focusBack);
    EXPECT_EQ(selection, DWORD(MAKELONG(0, 2)));  // "42" all selected
    EXPECT_EQ(dlg.v.i, 7);
    EXPECT_EQ(dlg.v.after, "typed");
    EXPECT_TRUE(::IsWindowEnabled(frame->m_hWnd));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    ASSERT_EQ(answers.records().size(), 2u);
    EXPECT_EQ(answers.records()[1].kind, win::testing::ModalRecord::MessageBox);
    // The framework's loop ran: the dialog had its idle messages.
    EXPECT_EQ(log, (std::vector<std::string>{"init", "kickidle"}));
}

// Cancel reads nothing; EndDialog in OnInitDialog ends the run before the
// dialog is ever shown; a template that cannot be made answers -1.
TEST_F(DialogTest, CancelAndEndingInInitDialog)
{
    CDialogTemplate t = DataTemplate();
    {
        CDataDlg dlg;
        dlg.InitModalIndirect(t.Get(), frame);
        dlg.v.i = 3;
        dlg.exchange = [](CDataExchange* pDX, Values& v) { DDX_Text(pDX, IDC_INT, v.i); };
        Responder answers;
        answers.drive([](HWND h) {
            ::SetDlgItemText(h, IDC_INT, "9");
            win::testing::inject::key(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.v.i, 3);
    }
    {
        CDataDlg dlg;
        dlg.InitModalIndirect(t.Get(), frame);
        dlg.endInInit = true;
        Responder none;
        EXPECT_EQ(dlg.DoModal(), IDABORT);
        EXPECT_TRUE(none.records().empty());
        EXPECT_TRUE(::IsWindowEnabled(frame->m_hWnd));
    }
    {
        CDialog missing(0x7123, frame);
        EXPECT_EQ(missing.DoModal(), -1);
    }
}

// A modeless dialog's keys reach the dialog manager through the thread's
// pre-translation: Tab moves on, Esc runs OnCancel (which hides it).
TEST_F(DialogTest, ModelessDialogKeyboardThroughTheApplicationLoop)
{
    CDialogTemplate t = DataTemplate(WS_VISIBLE);
    CDataDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), frame));
    EXPECT_EQ(dlg.GetOwner(), frame);
    Pump();
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_TEXT)->m_hWnd);
    win::testing::inject::key(VK_TAB);
    Pump();
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_INT)->m_hWnd);
    win::testing::inject::key(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

// Each kind of exchange both ways on a modeless dialog: the member shown in
// the control, then what the user put in the control read back.
TEST_F(DialogTest, ExchangeRoundTrips)
{
    struct Case {
        const char* name;
        std::function<void(CDataExchange*, Values&)> exchange;
        std::function<void(Values&)> setMember;
        std::function<CString(HWND)> shown;
        const char* expectShown;
        std::function<void(HWND)> userInput;
        std::function<bool(const Values&)> readBack;
    };
    auto checked = [](HWND h) {
        CString s;
        for (int id : {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3})
            s += ::IsDlgButtonChecked(h, id) ? "1" : "0";
        return s;
    };
    auto comboSel = [](HWND h) {
        CString s;
        s.Format("%d:%s", int(::SendDlgItemMessage(h, IDC_COMBO, CB_GETCURSEL, 0, 0)), LPCTSTR(Text(h, IDC_COMBO)));
        return s;
    };
    auto listSel = [](HWND h) {
        CString s;
        s.Format("%d", int(::SendDlgItemMessage(h, IDC_LIST, LB_GETCURSEL, 0, 0)));
        return s;
    };
    const Case cases[] = {
        {"text", [](CDataExchange* dx, Values& v) { DDX_Text(dx, IDC_TEXT, v.text); },
         [](Values& v) { v.text = "héllo wörld"; }, [](HWND h) { return Text(h, IDC_TEXT); }, "héllo wörld",
         [](HWND h) { ::SetDlgItemText(h, IDC_TEXT, "typed"); }, [](const Values& v) { return v.text == "typed"; }},
        {"int", [](CDataExchange* dx, Values& v) { DDX_Text(dx, IDC_INT, v.i); }, [](Values& v) { v.i = -42; },
         [](HWND h) { return Text(h, IDC_INT); }, "-42", [](HWND h) { ::SetDlgItemText(h, IDC_INT, "  17 "); },
         [](const Values& v) { return v.i == 17; }},
        {"uint", [](CDataExchange* dx, Values& v) { DDX_Text(dx, IDC_UINT, v.u); },
         [](Values& v) { v.u = 4000000000u; }, [](HWND h) { return Text(h, IDC_UINT); }, "4000000000",
         [](HWND h) { ::SetDlgItemText(h, IDC_UINT, "4294967295"); },
         [](const Values& v) { return v.u == 4294967295u; }},
        {"double", [](CDataExchange* dx, Values& v) { DDX_Text(dx, IDC_DOUBLE, v.d); }, [](Values& v) { v.d = 2.5; },
         [](HWND h) { return Text(h, IDC_DOUBLE); }, "2.5", [](HWND h) { ::SetDlgItemText(h, IDC_DOUBLE, "-1e3"); },
         [](const Values& v) { return v.d == -1000.0; }},
        {"check", [](CDataExchange* dx, Values& v) { DDX_Check(dx, IDC_CHECK, v.check); },
         [](Values& v) { v.check = BST_CHECKED; },
         [](HWND h) { return CString(::IsDlgButtonChecked(h, IDC_CHECK) == BST_CHECKED ? "on" : "off"); }, "on",
         [](HWND h) { ::SendDlgItemMessage(h, IDC_CHECK, BM_CLICK, 0, 0); },
         [](const Values& v) { return v.check == BST_UNCHECKED; }},
        {"radio", [](CDataExchange* dx, Values& v) { DDX_Radio(dx, IDC_RADIO1, v.radio); },
         [](Values& v) { v.radio = 2; }, checked, "001",
         [](HWND h) { ::SendDlgItemMessage(h, IDC_RADIO2, BM_CLICK, 0, 0); },
         [](const Values& v) { return v.radio == 1; }},
        {"cbstring", [](CDataExchange* dx, Values& v) { DDX_CBString(dx, IDC_COMBO, v.comboText); },
         [](Values& v) { v.comboText = "be"; }, comboSel, "1:beta",
         [](HWND h) { ::SetDlgItemText(h, IDC_COMBO, "delta"); },
         [](const Values& v) { return v.comboText == "delta"; }},
        {"cbstringexact", [](CDataExchange* dx, Values& v) { DDX_CBStringExact(dx, IDC_COMBO, v.comboText); },
         [](Values& v) { v.comboText = "GAMMA"; }, comboSel, "2:gamma",
         [](HWND h) { ::SendDlgItemMessage(h, IDC_COMBO, CB_SETCURSEL, 0, 0); },
         [](const Values& v) { return v.comboText == "alpha"; }},
        {"cbindex", [](CDataExchange* dx, Values& v) { DDX_CBIndex(dx, IDC_COMBO, v.comboIndex); },
         [](Values& v) { v.comboIndex = 2; }, comboSel, "2:gamma",
         [](HWND h) { ::SendDlgItemMessage(h, IDC_COMBO, CB_SETCURSEL, 1, 0); },
         [](const Values& v) { return v.comboIndex == 1; }},
        {"lbindex", [](CDataExchange* dx, Values& v) { DDX_LBIndex(dx, IDC_LIST, v.listIndex); },
         [](Values& v) { v.listIndex = 1; }, listSel, "1",
         [](HWND h) { ::SendDlgItemMessage(h, IDC_LIST, LB_SETCURSEL, WPARAM(-1), 0); },
         [](const Values& v) { return v.listIndex == -1; }},
        {"lbstring", [](CDataExchange* dx, Values& v) { DDX_LBString(dx, IDC_LIST, v.listText); },
         [](Values& v) { v.listText = "thr"; }, listSel, "2",
         [](HWND h) { ::SendDlgItemMessage(h, IDC_LIST, LB_SETCURSEL, 0, 0); },
         [](const Values& v) { return v.listText == "one"; }},
        {"scroll", [](CDataExchange* dx, Values& v) { DDX_Scroll(dx, IDC_SCROLL, v.scroll); },
         [](Values& v) { v.scroll = 40; },
         [](HWND h) {
             CString s;
             s.Format("%d", ::GetScrollPos(::GetDlgItem(h, IDC_SCROLL), SB_CTL));
             return s;
         },
         "40", [](HWND h) { ::SetScrollPos(::GetDlgItem(h, IDC_SCROLL), SB_CTL, 70, FALSE); },
         [](const Values& v) { return v.scroll == 70; }},
        // The control's messages go through the object from then on.
        {"control",
         [](CDataExchange* dx, Values& v) {
             DDX_Control(dx, IDC_LIST, v.list);
         },
         [](Values&) {},
         [](HWND h) { return CString(CWnd::FromHandlePermanent(::GetDlgItem(h, IDC_LIST)) ? "bound" : "free"); },
         "bound", [](HWND) {},
         [](const Values& v) { return v.list.GetCount() == 3; }},
    };

    CDialogTemplate t = DataTemplate(WS_VISIBLE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataDlg dlg;
        ASSERT_TRUE(dlg.CreateIndirect(t.Get(), frame));
        EXPECT_TRUE(dlg.IsWindowVisible());
        dlg.exchange = c.exchange;
        c.setMember(dlg.v);
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(c.shown(dlg.m_hWnd), c.expectShown);
        c.userInput(dlg.m_hWnd);
        Pump();
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_TRUE(c.readBack(dlg.v));
        dlg.DestroyWindow();
    }
}

// Values that cannot be read or fail their check: the framework's own
// message for each, the focus on the control, the members after it
// unchanged.
TEST_F(DialogTest, ValidationMessages)
{
    struct Case {
        std::function<void(CDataExchange*, Values&)> exchange;
        int control;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {[](CDataExchange* dx, Values& v) { DDX_Text(dx, IDC_INT, v.i); }, IDC_INT, "12a",
         "Please enter an integer."},
        {[](CDataExchange* dx, Values& v) { DDX_Text(dx, IDC_INT, v.i); }, IDC_INT, "99999999999",
         "Please enter an integer."},
        {[](CDataExchange* dx, Values& v) { DDX_Text(dx, IDC_UINT, v.u); }, IDC_UINT, "-1",
         "Please enter a positive integer."},
        {[](CDataExchange* dx, Values& v) { DDX_Text(dx, IDC_DOUBLE, v.d); }, IDC_DOUBLE, "x1",
         "Please enter a number."},
        {[](CDataExchange* dx, Values& v) {
             DDX_Text(dx, IDC_INT, v.i);
             DDV_MinMaxInt(dx, v.i, -5, 5);
         },
         IDC_INT, "6", "Please enter an integer between -5 and 5."},
        {[](CDataExchange* dx, Values& v) {
             DDX_Text(dx, IDC_UINT, v.u);
             DDV_MinMaxUInt(dx, v.u, 10, 20);
         },
         IDC_UINT, "9", "Please enter an integer between 10 and 20."},
        {[](CDataExchange* dx, Values& v) {
             DDX_Text(dx, IDC_DOUBLE, v.d);
             DDV_MinMaxDouble(dx, v.d, 0.5, 1.5);
         },
         IDC_DOUBLE, "1.75", "Please enter a number between 0.5 and 1.5."},
        {[](CDataExchange* dx, Values& v) {
             DDX_Text(dx, IDC_TEXT, v.text);
             DDV_MaxChars(dx, v.text, 3);
         },
         IDC_TEXT, "abcd", "Please enter no more than 3 characters."},
    };

    CDialogTemplate t = DataTemplate(WS_VISIBLE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CDataDlg dlg;
        ASSERT_TRUE(dlg.CreateIndirect(t.Get(), frame));
        dlg.exchange = [&c](CDataExchange* dx, Values& v) {
            c.exchange(dx, v);
            DDX_Text(dx, IDC_AFTER, v.after);
        };
        ::SetDlgItemText(dlg.m_hWnd, c.control, c.typed);
        ::SetDlgItemText(dlg.m_hWnd, IDC_AFTER, "changed");
        ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_AFTER));
        Responder answers;
        answers.press(IDOK).expecting(c.message);
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, c.control));
        EXPECT_EQ(dlg.v.after, "untouched");
        ASSERT_EQ(answers.records().size(), 1u);
        EXPECT_EQ(answers.records()[0].text, c.message);
        dlg.DestroyWindow();
    }
}

} // namespace
