// The control wrappers: CCheckListBox's boxes by mouse and keyboard and the
// CLBN_CHKCHANGE its parent hears; owner-drawn controls drawing themselves.
#include "MfcTest.h"

#include <algorithm>

using namespace mfctest;

namespace {

enum : WORD { IDC_CHECKLIST = 1201 };

class CCheckHost : public CDialog {
public:
    CCheckListBox list;
    std::vector<int> changes;  // the list's selection at each CLBN_CHKCHANGE

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        list.SubclassDlgItem(IDC_CHECKLIST, this);
        for (const char* s : {"orders", "customers", "invoices"})
            list.AddString(s);
        return TRUE;
    }
    afx_msg void OnCheckChange() { changes.push_back(list.GetCurSel()); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCheckHost, CDialog)
    ON_CONTROL(CLBN_CHKCHANGE, IDC_CHECKLIST, OnCheckChange)
END_MESSAGE_MAP()

class ControlsTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        CDialogTemplate t("Tables", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 160, 100);
        t.AddControl(CDialogTemplate::ListBox, "",
                     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_BORDER | WS_TABSTOP | WS_VSCROLL, 7, 7,
                     140, 80, IDC_CHECKLIST);
        ASSERT_TRUE(host.CreateIndirect(t.Get(), frame));
        Pump();
    }
    void TearDown() override
    {
        host.DestroyWindow();
        MainFrameTest::TearDown();
    }
    // The middle of item n's check box, in the list's client coordinates.
    POINT BoxOf(int n)
    {
        CRect item;
        host.list.GetItemRect(n, &item);
        return {item.left + item.Height() / 2, item.CenterPoint().y};
    }
    // Deliver as the application's loop does: the dialog's keys go through
    // its dialog manager.
    void Deliver()
    {
        for (int i = 0; i < 1000; ++i) {
            MSG msg;
            if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                break;
            if (!host.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
    }
    CCheckHost host;
};

// A click on the box toggles it and tells the parent; a click on the text
// only selects; a disabled item ignores its box; Space toggles the
// selected item.
TEST_F(ControlsTest, CheckListBoxTogglesAndNotifies)
{
    CCheckListBox& list = host.list;
    win::testing::inject::click(list.m_hWnd, BoxOf(1));
    Deliver();
    EXPECT_EQ(list.GetCheck(1), 1);
    EXPECT_EQ(host.changes, (std::vector<int>{1}));

    CRect text;
    list.GetItemRect(2, &text);
    win::testing::inject::click(list.m_hWnd, {text.right - 10, text.CenterPoint().y});
    Deliver();
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(list.GetCheck(2), 0);
    EXPECT_EQ(host.changes.size(), 1u);

    list.Enable(0, FALSE);
    win::testing::inject::click(list.m_hWnd, BoxOf(0));
    Deliver();
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(host.changes.size(), 1u);

    list.SetFocus();
    list.SetCurSel(1);
    win::testing::inject::key(VK_SPACE);
    Deliver();
    EXPECT_EQ(list.GetCheck(1), 0);
    EXPECT_EQ(host.changes, (std::vector<int>{1, 1}));

    // Three states go round: clear, checked, indeterminate.
    list.SetCheckStyle(BS_AUTO3STATE);
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        win::testing::inject::key(VK_SPACE);
        Deliver();
        states.push_back(list.GetCheck(1));
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0}));

    // The states follow their items when others are inserted and deleted.
    list.SetCheck(2, 1);
    list.InsertString(0, "views");
    EXPECT_EQ(list.GetCheck(3), 1);
    EXPECT_FALSE(list.IsEnabled(1));
    list.DeleteString(0);
    EXPECT_EQ(list.GetCheck(2), 1);
    EXPECT_FALSE(list.IsEnabled(0));
}

// A wrapper that notes each item it is asked to draw.
template <class Control> class CDrawingControl : public Control {
public:
    std::vector<UINT>* drawn = nullptr;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawn->push_back(lpDrawItemStruct->CtlType); }
};

// Owner-drawn buttons, statics, lists and tabs draw themselves: the
// WM_DRAWITEM each sends its dialog comes back to its own DrawItem.
TEST_F(ControlsTest, OwnerDrawnControlsDrawThemselves)
{
    std::vector<UINT> drawn;
    CDrawingControl<CButton> button;
    CDrawingControl<CStatic> label;
    CDrawingControl<CListBox> list;
    CDrawingControl<CTabCtrl> tabs;
    for (auto* drawing : {&button.drawn, &label.drawn, &list.drawn, &tabs.drawn})
        *drawing = &drawn;
    const DWORD shown = WS_CHILD | WS_VISIBLE;
    ASSERT_TRUE(button.Create("Go", shown | BS_OWNERDRAW, CRect(4, 4, 64, 28), &host, 2001));
    ASSERT_TRUE(label.Create("Note", shown | SS_OWNERDRAW, CRect(70, 4, 130, 28), &host, 2002));
    ASSERT_TRUE(list.Create(shown | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(4, 32, 130, 80), &host, 2003));
    list.AddString("orders");
    ASSERT_TRUE(tabs.Create(shown | TCS_OWNERDRAWFIXED, CRect(4, 84, 200, 120), &host, 2004));
    tabs.InsertItem(0, "General");
    for (CWnd* w : std::initializer_list<CWnd*>{&button, &label, &list, &tabs})
        w->UpdateWindow();
    for (UINT type : {UINT(ODT_BUTTON), UINT(ODT_STATIC), UINT(ODT_LISTBOX), UINT(ODT_TAB)})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), type), drawn.end()) << "control type " << type;
}

} // namespace
