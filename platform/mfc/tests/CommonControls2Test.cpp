// The wrappers of the progress, up-down, calendar, date and time,
// animation and rebar controls: dates exchanged with a dialog (no value
// included), a picker's change reflected to its own class, the spin and
// progress wrappers over their controls, and a rebar bar laid out by its
// frame and laid out again when its height changes.
#include "MfcTest.h"

#include "win/Input.h"

using namespace mfctest;
namespace inject = win::testing::inject;

namespace {

enum : WORD { IDC_WHEN = 1301, IDC_DAY = 1302, IDC_SPIN = 1303, IDC_SPINEDIT = 1304, IDC_BAR = 1305 };

// A picker that hears its own changes through reflection.
class CWatchedPicker : public CDateTimeCtrl {
public:
    std::vector<std::string> heard;
    afx_msg void OnChange(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* nm = reinterpret_cast<NMDATETIMECHANGE*>(pNMHDR);
        heard.push_back(nm->dwFlags == GDT_NONE ? "none" : std::to_string(nm->st.wDay));
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWatchedPicker, CDateTimeCtrl)
    ON_NOTIFY_REFLECT(DTN_DATETIMECHANGE, OnChange)
END_MESSAGE_MAP()

class CDatesDialog : public CDialog {
public:
    COleDateTime when;
    COleDateTime day;
    CTime dayAsTime;
    CWatchedPicker picker;
    CMonthCalCtrl calendar;
    CSpinButtonCtrl spin;
    CProgressCtrl bar;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_WHEN, picker);
        DDX_Control(pDX, IDC_DAY, calendar);
        DDX_Control(pDX, IDC_SPIN, spin);
        DDX_Control(pDX, IDC_BAR, bar);
        DDX_DateTimeCtrl(pDX, IDC_WHEN, when);
        DDX_MonthCalCtrl(pDX, IDC_DAY, day);
        DDX_MonthCalCtrl(pDX, IDC_DAY, dayAsTime);
    }
};

class CommonControls2Test : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        CDialogTemplate t("Dates", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 260, 160);
        t.AddControl(DATETIMEPICK_CLASS, "", DTS_SHOWNONE | WS_TABSTOP, 7, 7, 100, 14, IDC_WHEN);
        t.AddControl(MONTHCAL_CLASS, "", WS_TABSTOP, 110, 7, 140, 120, IDC_DAY);
        t.AddControl(CDialogTemplate::Edit, "", WS_BORDER, 7, 30, 40, 14, IDC_SPINEDIT);
        t.AddControl(UPDOWN_CLASS, "", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, 47, 30, 10, 14, IDC_SPIN);
        t.AddControl(PROGRESS_CLASS, "", 0, 7, 50, 90, 10, IDC_BAR);
        ASSERT_TRUE(dlg.CreateIndirect(t.Get(), frame));
        Pump();
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        MainFrameTest::TearDown();
    }
    CDatesDialog dlg;
};

TEST_F(CommonControls2Test, DatesGoBothWaysAndNoValueIsNull)
{
    dlg.when = COleDateTime(2026, 12, 15, 9, 30, 0);
    dlg.day = COleDateTime(2027, 2, 3, 0, 0, 0);
    SYSTEMTIME third{};
    third.wYear = 2027;
    third.wMonth = 2;
    third.wDay = 3;
    dlg.dayAsTime = CTime(third);
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    SYSTEMTIME st{};
    EXPECT_EQ(dlg.picker.GetTime(&st), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(st.wYear, 2026);
    EXPECT_EQ(st.wHour, 9);
    CMonthCalCtrl* cal = &dlg.calendar;
    COleDateTime shown;
    ASSERT_TRUE(cal->GetCurSel(shown));
    EXPECT_EQ(shown.GetMonth(), 2);
    EXPECT_EQ(shown.GetDay(), 3);

    // The user picks another day in each; saving reads them back.
    SYSTEMTIME other{};
    other.wYear = 2027;
    other.wMonth = 3;
    other.wDay = 9;
    cal->SetCurSel(&other);
    dlg.picker.SetFocus();
    inject::key(VK_RIGHT);  // the day field of the locale's short date
    Pump();
    dlg.picker.SetTime(COleDateTime(2026, 12, 20, 9, 30, 0));
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.when.GetDay(), 20);
    EXPECT_EQ(dlg.when.GetHour(), 9);
    EXPECT_EQ(dlg.day.GetMonth(), 3);
    EXPECT_EQ(dlg.day.GetDay(), 9);
    EXPECT_EQ(dlg.dayAsTime.GetDay(), 9);
    EXPECT_EQ(dlg.dayAsTime.GetHour(), 0);

    // A null date clears the check box, and an unchecked picker gives null.
    COleDateTime none;
    none.SetStatus(COleDateTime::null);
    dlg.when = none;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.picker.GetTime(&st), static_cast<DWORD>(GDT_NONE));
    dlg.when = COleDateTime(2000, 1, 1, 0, 0, 0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.when.GetStatus(), COleDateTime::null);
}

TEST_F(CommonControls2Test, APickerHearsItsOwnChangesAndTheWrappersDriveTheirControls)
{
    dlg.picker.SetFormat("yyyy'-'MM'-'dd");
    dlg.picker.SetTime(COleDateTime(2026, 12, 15, 0, 0, 0));
    dlg.picker.SetFocus();
    inject::key(VK_RIGHT);
    inject::key(VK_RIGHT);
    inject::key(VK_UP);
    inject::key(VK_SPACE);
    Pump();
    EXPECT_EQ(dlg.picker.heard, (std::vector<std::string>{"16", "none"}));
    // The dropped calendar, wrapped while it is there.
    inject::key(VK_F4);
    Pump();
    CMonthCalCtrl* dropped = dlg.picker.GetMonthCalCtrl();
    ASSERT_TRUE(dropped);
    SYSTEMTIME onIt{};
    EXPECT_TRUE(dropped->GetCurSel(&onIt));
    EXPECT_EQ(onIt.wDay, 16);
    inject::key(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(dlg.picker.GetMonthCalCtrl());

    EXPECT_EQ(dlg.spin.GetBuddy()->GetSafeHwnd(), dlg.GetDlgItem(IDC_SPINEDIT)->GetSafeHwnd());
    dlg.spin.SetRange32(0, 50);
    dlg.spin.SetPos32(42);
    EXPECT_EQ(TextOf(dlg.GetDlgItem(IDC_SPINEDIT)), "42");
    int lower = -1, upper = -1;
    dlg.spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 50);
    BOOL error = TRUE;
    EXPECT_EQ(dlg.spin.GetPos32(&error), 42);
    EXPECT_FALSE(error);

    dlg.bar.SetRange32(0, 200);
    dlg.bar.SetStep(50);
    dlg.bar.StepIt();
    EXPECT_EQ(dlg.bar.OffsetPos(25), 50);
    EXPECT_EQ(dlg.bar.GetPos(), 75);
    dlg.bar.GetRange(lower, upper);
    EXPECT_EQ(upper, 200);
}

TEST_F(MfcTest, AReBarIsLaidOutByItsFrameAndGrowsWithItsBands)
{
    CTestFrame* frame = CTestFrame::Make({40, 40, 540, 340});
    CReBar rebar;
    ASSERT_TRUE(rebar.Create(frame));
    CEdit find, server;
    ASSERT_TRUE(find.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 150, 22), frame, 2001));
    ASSERT_TRUE(server.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 150, 22), frame, 2002));
    ASSERT_TRUE(rebar.AddBar(&find, "Find"));
    ASSERT_TRUE(rebar.AddBar(&server, "Server"));
    frame->RecalcLayout();
    Pump();
    CReBarCtrl& ctrl = rebar.GetReBarCtrl();
    EXPECT_EQ(ctrl.GetBandCount(), 2u);
    EXPECT_EQ(ctrl.GetRowCount(), 1u);
    EXPECT_EQ(::GetParent(find.GetSafeHwnd()), rebar.GetSafeHwnd()) << "the band's window moves into the bar";
    CRect client, bar;
    frame->GetClientRect(&client);
    rebar.GetWindowRect(&bar);
    frame->ScreenToClient(&bar);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.Width(), client.Width());
    EXPECT_EQ(bar.Height(), static_cast<int>(ctrl.GetBarHeight()));
    const int oneRow = bar.Height();

    // A band in a row of its own: the frame lays itself out again.
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE;
    info.fStyle = RBBS_BREAK | RBBS_GRIPPERALWAYS;
    ASSERT_TRUE(ctrl.SetBandInfo(1, &info));
    Pump();
    EXPECT_EQ(ctrl.GetRowCount(), 2u);
    rebar.GetWindowRect(&bar);
    EXPECT_GT(bar.Height(), oneRow);
    EXPECT_EQ(bar.Height(), static_cast<int>(ctrl.GetBarHeight()));
    EXPECT_EQ(ctrl.IDToIndex(2002), 1);
    EXPECT_TRUE(ctrl.MoveBand(1, 0));
    EXPECT_EQ(ctrl.IDToIndex(2002), 0);
    frame->DestroyWindow();
}

} // namespace
