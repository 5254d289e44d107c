// Property sheets and wizards: pages refusing to be shown, the wizard's
// finish, Apply and the modified pages, modeless and child sheets, and
// commands passed to the active page.
#include "MfcTest.h"

#include "win/Responder.h"

#include <memory>
#include <string>
#include <vector>

using namespace mfctest;
using win::testing::Responder;

namespace {

enum : WORD { IDC_VALUE = 1101, ID_PAGE_COMMAND = 32101 };

// A page made from a template in memory that logs what the sheet asks.
class CLogPage : public CPropertyPage {
public:
    // cx, cy: the page's size in dialog units.
    CLogPage(const char* name, std::vector<std::string>& log, int cx = 160, int cy = 80)
        : m_template(name, WS_CHILD | WS_CAPTION | DS_CONTROL, 0, 0, cx, cy), m_name(name), m_log(log)
    {
        m_template.AddControl(CDialogTemplate::Edit, "", WS_BORDER | WS_TABSTOP, 7, 7, 100, 14, IDC_VALUE);
        m_psp.dwFlags |= PSP_DLGINDIRECT;
        m_psp.pResource = m_template.Get();
    }
    bool refuse = false;        // OnSetActive answers FALSE
    bool keep = false;          // OnKillActive answers FALSE
    DWORD wizardButtons = 0;    // set in OnSetActive when not 0
    int value = 0;

    BOOL OnSetActive() override
    {
        Log("set");
        if (refuse)
            return FALSE;
        if (wizardButtons)
            GetSheet()->SetWizardButtons(wizardButtons);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        Log("kill");
        return !keep && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        Log("apply");
        return CPropertyPage::OnApply();
    }
    void OnReset() override { Log("reset"); }
    BOOL OnWizardFinish() override
    {
        Log("finish");
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_VALUE, value); }
    afx_msg void OnPageCommand() { Log("command"); }
    afx_msg void OnHelp() { Log("help"); }
    DECLARE_MESSAGE_MAP()

private:
    void Log(const char* what) { m_log.push_back(m_name + ":" + what); }
    CDialogTemplate m_template;
    std::string m_name;
    std::vector<std::string>& m_log;
};

BEGIN_MESSAGE_MAP(CLogPage, CPropertyPage)
    ON_COMMAND(ID_PAGE_COMMAND, OnPageCommand)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

bool Visible(HWND sheet, int id)
{
    HWND h = ::GetDlgItem(sheet, id);
    return h && (::GetWindowLong(h, GWL_STYLE) & WS_VISIBLE);
}

bool Enabled(HWND sheet, int id)
{
    HWND h = ::GetDlgItem(sheet, id);
    return h && ::IsWindowEnabled(h);
}

// A child's rectangle in its parent's client coordinates.
CRect RectInParent(const CWnd* pChild)
{
    CRect r;
    pChild->GetWindowRect(&r);
    pChild->GetParent()->ScreenToClient(&r);
    return r;
}

class PropertySheetTest : public MainFrameTest {};

// A wizard of four pages whose second refuses to be shown: Next from the
// first lands on the third, Back from the third on the first; the last
// page asks for Finish, which ends the run with ID_WIZFINISH after the
// last page's values are read.
TEST_F(PropertySheetTest, WizardSkipsARefusingPageBothWaysAndFinishes)
{
    CLogPage one("one", log), two("two", log), three("three", log), four("four", log);
    two.refuse = true;
    one.wizardButtons = PSWIZB_NEXT;
    three.wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    four.wizardButtons = PSWIZB_BACK | PSWIZB_FINISH;
    CPropertySheet sheet("Wizard", frame);
    for (CLogPage* p : {&one, &two, &three, &four})
        sheet.AddPage(p);
    sheet.SetWizardMode();

    std::vector<int> shown;
    bool backDisabledFirst = false, finishShownLast = false, nextHiddenLast = false;
    Responder answers;
    answers.drive([&](HWND h) {
        EXPECT_EQ(sheet.GetTabControl(), nullptr);  // a wizard has no tabs
        backDisabledFirst = !Enabled(h, ID_WIZBACK);
        shown.push_back(sheet.GetActiveIndex());
        ::SendMessage(h, WM_COMMAND, ID_WIZNEXT, 0);
        shown.push_back(sheet.GetActiveIndex());
        ::SendMessage(h, WM_COMMAND, ID_WIZBACK, 0);
        shown.push_back(sheet.GetActiveIndex());
        ::SendMessage(h, WM_COMMAND, ID_WIZNEXT, 0);
        ::SendDlgItemMessage(h, ID_WIZNEXT, BM_CLICK, 0, 0);
        shown.push_back(sheet.GetActiveIndex());
        finishShownLast = Visible(h, ID_WIZFINISH) && Enabled(h, ID_WIZFINISH);
        nextHiddenLast = !Visible(h, ID_WIZNEXT);
        ::SetDlgItemText(sheet.GetActivePage()->m_hWnd, IDC_VALUE, "44");
    });
    answers.press(ID_WIZFINISH);

    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 0, 3}));
    EXPECT_TRUE(backDisabledFirst);
    EXPECT_TRUE(finishShownLast);
    EXPECT_TRUE(nextHiddenLast);
    EXPECT_EQ(four.value, 44);
    EXPECT_EQ(log, (std::vector<std::string>{"one:set", "one:kill", "two:set", "three:set", "three:kill",
                                             "two:set", "one:set", "one:kill", "two:set", "three:set",
                                             "three:kill", "four:set", "four:kill", "four:finish"}));
    EXPECT_TRUE(::IsWindowEnabled(frame->m_hWnd));
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

// Apply Now follows the modified pages and applies every page created so
// far; a page that keeps itself (OnKillActive FALSE) is not left; Help
// goes to a page that has it; OK (Enter) applies again and ends the run;
// Cancel (Esc) resets.
TEST_F(PropertySheetTest, ApplyHelpAndOk)
{
    CLogPage one("one", log), two("two", log), three("three", log);
    one.m_psp.dwFlags |= PSP_HASHELP;
    CPropertySheet sheet("Options", frame);
    for (CLogPage* p : {&one, &two, &three})
        sheet.AddPage(p);

    bool applyAtFirst = true, applyAfterChange = false, applyAfterApply = true, stayed = false;
    Responder answers;
    answers.drive([&](HWND h) {
        ASSERT_NE(sheet.GetTabControl(), nullptr);
        EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 3);
        EXPECT_TRUE(Visible(h, IDOK) && Visible(h, IDCANCEL) && Visible(h, ID_APPLY_NOW));
        EXPECT_TRUE(Visible(h, IDHELP) && Enabled(h, IDHELP));
        ::SendDlgItemMessage(h, IDHELP, BM_CLICK, 0, 0);
        applyAtFirst = Enabled(h, ID_APPLY_NOW);
        one.SetModified();
        applyAfterChange = Enabled(h, ID_APPLY_NOW);
        ::SendDlgItemMessage(h, ID_APPLY_NOW, BM_CLICK, 0, 0);
        applyAfterApply = Enabled(h, ID_APPLY_NOW);
        one.keep = true;
        stayed = !sheet.SetActivePage(2) && sheet.GetActiveIndex() == 0;
        one.keep = false;
        EXPECT_TRUE(sheet.SetActivePage(&three));
        EXPECT_FALSE(Enabled(h, IDHELP));
        log.push_back("--");
    });
    // Enter in the page's edit presses the sheet's default button.
    answers.press_enter();

    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(applyAtFirst);
    EXPECT_TRUE(applyAfterChange);
    EXPECT_FALSE(applyAfterApply);
    EXPECT_TRUE(stayed);
    // Page two was never shown, so it is never asked.
    EXPECT_EQ(log, (std::vector<std::string>{"one:set", "one:help", "one:kill", "one:apply", "one:kill", "one:kill",
                                             "three:set", "--", "three:kill", "one:apply", "three:apply"}));

    log.clear();
    Responder cancel;
    cancel.press_escape();
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(log, (std::vector<std::string>{"one:set", "one:reset"}));
}

// A modeless sheet: shown at once without its buttons (they exist, hidden),
// pages added and removed while it is open, turned by Ctrl+Tab and by its
// tabs, closed by its close box.
TEST_F(PropertySheetTest, ModelessSheet)
{
    CLogPage one("one", log), two("two", log), three("three", log);
    CPropertySheet sheet("Modeless");
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.SetActivePage(1);
    ASSERT_TRUE(sheet.Create());
    Pump();
    EXPECT_TRUE(sheet.IsWindowVisible());
    EXPECT_EQ(sheet.GetOwner(), frame);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_FALSE(Visible(sheet.m_hWnd, IDOK));
    ASSERT_NE(sheet.GetDlgItem(IDOK), nullptr);
    EXPECT_EQ(::GetFocus(), two.GetDlgItem(IDC_VALUE)->m_hWnd);

    sheet.AddPage(&three);
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 3);
    EXPECT_TRUE(sheet.SetActivePage(&three));
    sheet.RemovePage(&two);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(sheet.GetActivePage(), &three);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(two.m_hWnd, nullptr);

    // Ctrl+Tab turns the pages.
    win::testing::inject::key_down(VK_CONTROL);
    win::testing::inject::key(VK_TAB);
    win::testing::inject::key_up(VK_CONTROL);
    Pump();
    EXPECT_EQ(sheet.GetActivePage(), &one);

    // A click on a tab asks the page shown first: refused, the tabs stay.
    auto clickTab = [&](int n) {
        CRect r;
        sheet.GetTabControl()->GetItemRect(n, &r);
        win::testing::inject::click(sheet.GetTabControl()->m_hWnd, r.CenterPoint());
        Pump();
    };
    one.keep = true;
    clickTab(1);
    EXPECT_EQ(sheet.GetActivePage(), &one);
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 0);
    one.keep = false;
    clickTab(1);
    EXPECT_EQ(sheet.GetActivePage(), &three);
    EXPECT_TRUE(three.IsWindowVisible());
    EXPECT_FALSE(one.IsWindowVisible());

    sheet.SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

// A wizard draws an etched line across itself between the page and the
// row of its buttons.
TEST_F(PropertySheetTest, WizardHasAnEtchedLineAboveItsButtons)
{
    CLogPage one("one", log), two("two", log);
    CPropertySheet sheet("Wizard");
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.SetWizardMode();
    ASSERT_TRUE(sheet.Create(frame));
    CWnd* line = sheet.GetDlgItem(AFX_IDC_WIZARD_LINE);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetStyle() & SS_TYPEMASK, DWORD(SS_ETCHEDHORZ));
    EXPECT_TRUE(line->IsWindowVisible());
    CRect rLine = RectInParent(line), rPage = RectInParent(&one), rNext = RectInParent(sheet.GetDlgItem(ID_WIZNEXT));
    CRect client;
    sheet.GetClientRect(&client);
    EXPECT_GE(rLine.top, rPage.bottom);
    EXPECT_LT(rLine.bottom, rNext.top);
    EXPECT_EQ(rLine.left, client.left);
    EXPECT_EQ(rLine.right, client.right);
    sheet.DestroyWindow();
}

// F1 in a sheet is the Help button's: the active page gets PSN_HELP (its
// ID_HELP command) while it has help, and nothing happens on a page
// without.
TEST_F(PropertySheetTest, F1AsksTheActivePageForHelp)
{
    CLogPage one("one", log), two("two", log);
    one.m_psp.dwFlags |= PSP_HASHELP;
    CPropertySheet sheet("Options");
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    ASSERT_TRUE(sheet.Create(frame));
    Pump();
    ASSERT_EQ(::GetFocus(), one.GetDlgItem(IDC_VALUE)->m_hWnd);
    log.clear();
    win::testing::inject::key(VK_F1);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"one:help"}));

    ASSERT_TRUE(sheet.SetActivePage(&two));
    two.GetDlgItem(IDC_VALUE)->SetFocus();
    log.clear();
    win::testing::inject::key(VK_F1);
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{}));
    sheet.DestroyWindow();
}

// A page larger than the page area, added while the sheet shows: the
// sheet grows, the new page is not cut, and the page shown takes the new
// area too.
TEST_F(PropertySheetTest, ALargerPageAddedToAShowingSheetGrowsIt)
{
    CLogPage small("small", log), large("large", log, 240, 150);
    CPropertySheet sheet("Growing");
    sheet.AddPage(&small);
    ASSERT_TRUE(sheet.Create(frame));
    CRect before;
    sheet.GetWindowRect(&before);

    sheet.AddPage(&large);
    CRect after;
    sheet.GetWindowRect(&after);
    EXPECT_GT(after.Width(), before.Width());
    EXPECT_GT(after.Height(), before.Height());
    ASSERT_TRUE(sheet.SetActivePage(&large));
    CRect wanted(0, 0, 240, 150);
    ::MapDialogRect(sheet.m_hWnd, &wanted);
    CRect shown = RectInParent(&large);
    EXPECT_EQ(shown.Size(), wanted.Size());
    EXPECT_EQ(RectInParent(&small), shown);
    CRect tabs = RectInParent(sheet.GetTabControl());
    EXPECT_TRUE(tabs.PtInRect(shown.TopLeft()) && shown.right <= tabs.right && shown.bottom <= tabs.bottom);
    sheet.DestroyWindow();
}

// Tabs that fit one row leave no empty band under the page, however many
// there are: the tab control is only as tall as its row and the page.
TEST_F(PropertySheetTest, TheTabsAreSizedForTheirRowsNotOneRowEach)
{
    std::vector<std::unique_ptr<CLogPage>> pages;
    std::vector<int> bands;
    for (int nPages : {1, 4}) {
        CPropertySheet sheet("Tabs");
        pages.clear();
        for (int i = 0; i < nPages; ++i) {
            pages.push_back(std::make_unique<CLogPage>(("p" + std::to_string(i)).c_str(), log, 240, 120));
            sheet.AddPage(pages.back().get());
        }
        ASSERT_TRUE(sheet.Create(frame));
        Pump();
        CRect tab;
        sheet.GetTabControl()->GetItemRect(nPages - 1, &tab);
        ASSERT_EQ(tab.top, [&] {
            CRect first;
            sheet.GetTabControl()->GetItemRect(0, &first);
            return first.top;
        }()) << "the tabs fit one row";
        CRect tabs = RectInParent(sheet.GetTabControl());
        CRect page = RectInParent(pages.front().get());
        bands.push_back(tabs.bottom - page.bottom);
        sheet.DestroyWindow();
        Pump();
    }
    EXPECT_EQ(bands[1], bands[0]);
}

// A page whose template is missing: the sheet does not come up, modal or
// modeless, and nothing is left behind.
TEST_F(PropertySheetTest, SheetWithoutAShowablePageFails)
{
    CPropertyPage missing(0x7ABC);
    CPropertySheet sheet("Broken", frame);
    EXPECT_EQ(sheet.DoModal(), -1);  // no pages yet
    sheet.AddPage(&missing);
    Responder none;
    EXPECT_EQ(sheet.DoModal(), -1);
    EXPECT_TRUE(::IsWindowEnabled(frame->m_hWnd));
    EXPECT_FALSE(sheet.Create(frame));
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(missing.m_hWnd, nullptr);
}

// A sheet as a control of a dialog: a child without buttons, and commands
// that reach it going on to its active page.
TEST_F(PropertySheetTest, ChildSheetInADialogPassesCommandsToThePage)
{
    CDialogTemplate t("Host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 240, 160);
    t.AddControl(CDialogTemplate::Button, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 180, 140, 50, 14, IDOK);
    CDialog host;
    ASSERT_TRUE(host.CreateIndirect(t.Get(), frame));
    CLogPage one("one", log), two("two", log);
    CPropertySheet sheet;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    EXPECT_EQ(sheet.GetParent(), &host);
    EXPECT_TRUE(sheet.GetStyle() & WS_CHILD);
    EXPECT_FALSE(Visible(sheet.m_hWnd, IDOK));
    sheet.SetWindowPos(nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    log.clear();
    sheet.SendMessage(WM_COMMAND, ID_PAGE_COMMAND);
    EXPECT_TRUE(sheet.SetActivePage(1));
    sheet.SendMessage(WM_COMMAND, ID_PAGE_COMMAND);
    EXPECT_EQ(log, (std::vector<std::string>{"one:command", "one:kill", "two:set", "two:command"}));
    host.DestroyWindow();
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

} // namespace
