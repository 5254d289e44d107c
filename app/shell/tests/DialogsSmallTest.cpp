// The Tip of the Day over the catalog's tips and the profile, the About
// box, the paragraph's words and layout and its archive form, the banner,
// the Log History and Processing dialogs, the drag list box and the colour
// label.
#include "DialogsTest.h"

#include "DialogsIds.h"
#include "base/MemFile.h"
#include "shell/AboutBoxDlg.h"
#include "shell/BannerCtrl.h"
#include "shell/ColorLabel.h"
#include "shell/DraggableListBox.h"
#include "shell/LogHistoryDlg.h"
#include "shell/TipOfDayDlg.h"
#include "win/ShellTesting.h"

#include "catalog/SQLiteDatabase.h"

using namespace dialogstest;
using win::testing::Responder;

namespace {

// -- Tip of the Day ----------------------------------------------------------------

class DialogsTipOfDay : public DialogsTest {
protected:
    // Leaves exactly these tips in the catalog.
    void KeepTips(std::initializer_list<const char*> tips)
    {
        std::string file = dir.file("catalog.ddb");
        Catalog();
        catalog->Close();
        CSQLiteDatabase raw;
        ASSERT_TRUE(raw.Open(file.c_str()));
        ASSERT_TRUE(raw.Execute("DELETE FROM sys_tips"));
        for (const char* tip : tips)
            ASSERT_TRUE(raw.Execute("INSERT INTO sys_tips (tip_text) VALUES (?)", {CString(tip)}));
        raw.Close();
        ASSERT_TRUE(catalog->Open(CATALOG_VERSION_CURRENT, file.c_str()));
    }
};

TEST_F(DialogsTipOfDay, PagesThroughTheTipsAndStoresWhereTheNextStartBegins)
{
    KeepTips({"first", "second", "third"});
    std::vector<std::string> shown;
    Responder answers;
    answers.drive([&](HWND dlg) {
        shown.push_back(ItemText(dlg, IDC_TIP_TEXT));
        Snapshot("tip-of-the-day.png");
        for (int i = 0; i < 3; ++i) {
            ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_TIP_NEXT, BN_CLICKED), LPARAM(::GetDlgItem(dlg, IDC_TIP_NEXT)));
            shown.push_back(ItemText(dlg, IDC_TIP_TEXT));
        }
    });
    answers.press(IDOK);
    {
        CTipOfDayDlg dlg(Catalog());
        EXPECT_EQ(dlg.ShowAtStartUp(), 1);
        dlg.DoModal();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third", "first"}));
    EXPECT_EQ(OptionsInt("FilePos", -1), 2) << "after tip 0 was shown last, the next start opens on tip 2";
    EXPECT_EQ(OptionsInt("StartUp", -1), 0);

    CTipOfDayDlg next(Catalog());
    EXPECT_EQ(next.GetTipText(), "third");
}

TEST_F(DialogsTipOfDay, ClearingShowAtStartUpStoresItOnlyWhenClosedWithClose)
{
    KeepTips({"one"});
    for (bool closeButton : {false, true}) {
        Responder answers;
        answers.drive([&](HWND dlg) {
            ::SendMessage(::GetDlgItem(dlg, IDC_TIP_STARTUP), BM_CLICK, 0, 0);
            if (closeButton)
                ::SendMessage(dlg, WM_COMMAND, IDOK, 0);
            else
                ::SendMessage(dlg, WM_CLOSE, 0, 0);
        });
        CTipOfDayDlg dlg(Catalog());
        dlg.DoModal();
        EXPECT_EQ(OptionsInt("StartUp", -1), closeButton ? 1 : -1) << (closeButton ? "Close" : "close box");
    }
    AfxGetApp()->WriteProfileInt("Options", "FilePos", 0);
    EXPECT_FALSE(CTipOfDayDlg::RunAtStartUp(Catalog(), frame)) << "the next start builds the dialog without showing it";
    EXPECT_EQ(OptionsInt("FilePos", -1), 2) << "and the position still moves on";
}

TEST_F(DialogsTipOfDay, AnEmptyTableAndAPositionBeyondItStartOver)
{
    KeepTips({});
    {
        CTipOfDayDlg dlg(Catalog());
        EXPECT_EQ(dlg.GetTipText(), "Tips Table is Empty");
    }
    KeepTips({"only", "two"});
    AfxGetApp()->WriteProfileInt("Options", "FilePos", 9);
    CTipOfDayDlg dlg(Catalog());
    EXPECT_EQ(dlg.GetTipText(), "only");
}

// -- About ------------------------------------------------------------------------------

TEST_F(DialogsTest, TheAboutBoxListsTheMachineFacts)
{
    int rows = 0;
    std::string firstColumn, lastValue;
    Responder answers;
    answers.drive([&](HWND dlg) {
        HWND list = ::GetDlgItem(dlg, IDC_ABOUT_LIST);
        rows = int(::SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
        char text[128] = {};
        LVITEM item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        ::SendMessage(list, LVM_GETITEMTEXT, 0, LPARAM(&item));
        firstColumn = text;
        Snapshot("about.png");
    });
    answers.press(IDOK);
    CAboutBoxDlg dlg(nullptr, "3.6");
    dlg.DoModal();
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(firstColumn, "Operational System");

    auto facts = CAboutBoxDlg::MachineFacts("3.6");
    ASSERT_EQ(facts.size(), 8u);
    EXPECT_EQ(facts[5].second, "3.6");
    EXPECT_EQ(CAboutBoxDlg::MachineFacts("")[5].second, "Unknown");
    EXPECT_NE(facts[1].second.Find(" KB RAM"), -1);
    EXPECT_EQ(CAboutBoxDlg::HostAddress("no-such-host.invalid"), "127.0.0.1");
}

// -- paragraph and banner --------------------------------------------------------------------

std::vector<std::string> Words(const CParagraph& p)
{
    std::vector<std::string> words;
    for (POSITION pos = p.GetWords().GetHeadPosition(); pos;)
        words.push_back(std::string(p.GetWords().GetNext(pos)));
    return words;
}

TEST(DialogsParagraph, SplitsItsTextIntoWordsWithTheirBlank)
{
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"one  two\r\nthree", {"one ", "two ", "three"}},
        {"one\n two", {"one ", " ", "two"}},
        {"", {}},
        {"trailing ", {"trailing "}},
    };
    for (const Case& c : cases) {
        CParagraph p;
        p.SetText(c.text);
        EXPECT_EQ(Words(p), c.words) << c.text;
    }
}

TEST(DialogsParagraph, ABoldFontSurvivesTheArchive)
{
    CParagraph p;
    p.SetText("hello there world");
    p.SetFont("Tahoma", 13, 1);
    p.SetPosition(50, 16);
    p.SetWidth(200);
    p.SetHeight(40);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        p.Serialize(ar);
    }
    file.SeekToBegin();
    CParagraph q;
    {
        CArchive ar(&file, CArchive::load);
        q.Serialize(ar);
    }
    EXPECT_EQ(q.GetText(), "hello there world");
    EXPECT_EQ(q.GetFontWeight(), FW_BOLD);
    EXPECT_EQ(q.GetFontHeight(), 13);
    EXPECT_EQ(q.GetFontFace(), "Tahoma");
    EXPECT_TRUE(q.HasFont());
    EXPECT_EQ(Words(q), (std::vector<std::string>{"hello ", "there ", "world"}));
    // left, top, width, height, text, face, height, weight
    EXPECT_EQ(file.GetLength(), ULONGLONG(4 + 4 + 2 + 2 + 1 + 17 + 1 + 6 + 2 + 2));
}

// A DC that records every line drawn into a paragraph.
class RecordingDC : public CDC {
public:
    std::vector<std::pair<int, std::string>> lines;
    BOOL TextOut(int x, int y, LPCTSTR text, int count) override
    {
        lines.push_back({y, std::string(text, size_t(count))});
        return CDC::TextOut(x, y, text, count);
    }
};

TEST_F(DialogsTest, AParagraphOfOneLineEndsWithAnEllipsisWhenTheRestCannotBePlaced)
{
    HDC screen = ::GetDC(nullptr);
    RecordingDC dc;
    dc.Attach(::CreateCompatibleDC(screen));
    ::ReleaseDC(nullptr, screen);
    CFont font;
    font.CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
    CFont* old = dc.SelectObject(&font);
    const int lineHeight = dc.GetTextExtent(CString("Ag")).cy;
    const int wordWidth = dc.GetTextExtent(CString("word ")).cx;

    CParagraph p;
    p.SetText("word word word word word word word word word word");
    p.SetWidth(WORD(wordWidth * 3 + 6));
    p.SetHeight(WORD(lineHeight + 4));  // room for one line only
    p.Draw(&dc);
    ASSERT_EQ(dc.lines.size(), 1u);
    EXPECT_EQ(dc.lines[0].second.substr(dc.lines[0].second.size() - 3), "...");
    EXPECT_LT(dc.lines[0].second.size(), std::string("word word word word...").size() + 1);

    dc.lines.clear();
    p.SetHeight(400);  // everything fits: no ellipsis
    p.Draw(&dc);
    ASSERT_GE(dc.lines.size(), 3u);
    for (auto& line : dc.lines)
        EXPECT_EQ(line.second.find("..."), std::string::npos);
    dc.SelectObject(old);
    ::DeleteDC(dc.Detach());
}

TEST_F(DialogsTest, TheBannerKeepsItsTitleWhereItIsWithOrWithoutAnIcon)
{
    CBannerCtrl banner;
    ASSERT_TRUE(banner.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 50), frame, 2999));
    banner.SetTitle("Import Data");
    banner.SetText(CString("Copies tables from a folder of dBASE files."));
    banner.SetIcon(IDI_OSTREL);
    EXPECT_NE(banner.GetIcon(), nullptr);
    banner.UpdateWindow();
    HDC dc = ::GetDC(banner.GetSafeHwnd());
    COLORREF iconArea = ::GetPixel(dc, 20, 20);
    ::ReleaseDC(banner.GetSafeHwnd(), dc);
    EXPECT_NE(iconArea, ::GetSysColor(COLOR_WINDOW)) << "the icon is drawn at (5, 5)";

    banner.SetIcon(0);
    EXPECT_EQ(banner.GetIcon(), nullptr);
    banner.UpdateWindow();
    dc = ::GetDC(banner.GetSafeHwnd());
    EXPECT_EQ(::GetPixel(dc, 20, 20), ::GetSysColor(COLOR_WINDOW)) << "no icon, a white body";
    ::ReleaseDC(banner.GetSafeHwnd(), dc);
    banner.DestroyWindow();
}

TEST_F(DialogsTest, TheBannersTextEndsInsideTheBanner)
{
    // A text longer than the banner ends with "..." on its last whole line;
    // no line is cut off at the banner's lower edge.
    CBannerCtrl banner;
    ASSERT_TRUE(banner.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 44), frame, 2998));
    banner.SetTitle("Create New Database");
    CString text;
    for (int i = 0; i < 40; ++i)
        text += "External files hold the tables of this database. ";
    banner.SetText(text);
    banner.UpdateWindow();
    HDC dc = ::GetDC(banner.GetSafeHwnd());
    int inked = 0;
    for (int y = 40; y < 43; ++y)
        for (int x = 40; x < 298; ++x)
            inked += ::GetPixel(dc, x, y) != ::GetSysColor(COLOR_WINDOW);
    ::ReleaseDC(banner.GetSafeHwnd(), dc);
    EXPECT_EQ(inked, 0) << "text drawn into the banner's last rows";
    banner.DestroyWindow();
}

// -- Log History and Processing ----------------------------------------------------------------

TEST_F(DialogsTest, TheLogHistoryShowsEveryLineOnItsOwnLine)
{
    struct Case {
        std::vector<const char*> lines;
        std::string shown;
    };
    const Case cases[] = {
        {{}, ""},
        {{"Table orders copied.", "2 errors:\nrow 7 refused"},
         "Table orders copied.\r\n2 errors:\r\nrow 7 refused\r\n"},
    };
    for (const Case& c : cases) {
        std::string shown;
        Responder answers;
        answers.drive([&](HWND dlg) {
            shown = ItemText(dlg, IDC_LOG_TEXT);
            if (!c.lines.empty())
                Snapshot("log-history.png");
        });
        answers.press(IDOK);
        CLogHistoryDlg dlg;
        for (const char* line : c.lines)
            dlg.AddLine(line);
        dlg.DoModal();
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(DialogsTest, TheProcessingDialogShowsItsMessagesProgressAndLoopingClip)
{
    CProcessingDlg dlg;
    ASSERT_TRUE(dlg.Create(frame));
    dlg.SetTitleText("");
    dlg.SetWindowText("Processing...");
    dlg.ShowWindow(SW_SHOW);
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "") << "an empty title clears the caption";
    EXPECT_TRUE(dlg.IsAnimationShown()) << "the clip plays while the dialog is shown";
    dlg.SetMessage("Copying orders");
    dlg.SetMessage("row 10 of 40", TRUE);
    dlg.SetRange(0, 40);
    dlg.SetStep(10);
    dlg.StepIt();
    EXPECT_EQ(ItemText(dlg.GetSafeHwnd(), IDC_PROCESSING_MESSAGE1), "Copying orders");
    EXPECT_EQ(ItemText(dlg.GetSafeHwnd(), IDC_PROCESSING_MESSAGE2), "row 10 of 40");
    EXPECT_EQ(::SendDlgItemMessage(dlg.GetSafeHwnd(), IDC_PROCESSING_PROGRESS, PBM_GETPOS, 0, 0), 10);
    Snapshot("processing.png");
    dlg.DestroyWindow();
}

// -- drag list box --------------------------------------------------------------------------------

// The parent of a drag list: it records the drag messages.
class CDragHost : public CWnd {
public:
    std::vector<std::pair<UINT, LPARAM>> got;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CDraggableListBox::BeginDragMessage() || message == CDraggableListBox::DoDropMessage() ||
            message == CDraggableListBox::QueryDropMessage()) {
            got.push_back({message, lParam});
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DialogsDragList : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300, nullptr, nullptr);
        list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL | LBS_NOTIFY,
                    CRect(0, 0, 200, 200), &host, 77);
        for (const char* field : {"id", "name", "price", "stock"})
            list.AddItem(field, std::string(field) == "id" ? 1 : 0);
        itemHeight = list.GetItemHeight(0);
    }
    CPoint ItemPoint(int i) const { return CPoint(20, i * itemHeight + itemHeight / 2); }
    std::vector<int> Selected()
    {
        std::vector<int> s;
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetSel(i) > 0)
                s.push_back(i);
        return s;
    }
    CDragHost host;
    CDraggableListBox list;
    int itemHeight = 0;
};

TEST_F(DialogsDragList, APressOnASelectedItemKeepsTheSelectionForADragOrNarrowsItOnRelease)
{
    inject::click(list.GetSafeHwnd(), ItemPoint(0));
    inject::key_down(VK_SHIFT);
    inject::click(list.GetSafeHwnd(), ItemPoint(2));
    inject::key_up(VK_SHIFT);
    Pump();
    ASSERT_EQ(Selected(), (std::vector<int>{0, 1, 2}));

    // A press and a 3-pixel move: no drag; the release leaves only that item.
    inject::move(list.GetSafeHwnd(), ItemPoint(1));
    inject::press();
    inject::move(list.GetSafeHwnd(), ItemPoint(1) + CPoint(3, 0));
    inject::release();
    Pump();
    EXPECT_TRUE(host.got.empty());
    EXPECT_EQ(Selected(), (std::vector<int>{1}));

    inject::key_down(VK_SHIFT);
    inject::click(list.GetSafeHwnd(), ItemPoint(3));
    inject::key_up(VK_SHIFT);
    Pump();
    ASSERT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    // A move of 4 pixels starts the drag and keeps all of them.
    inject::move(list.GetSafeHwnd(), ItemPoint(2));
    inject::press();
    inject::move(list.GetSafeHwnd(), ItemPoint(2) + CPoint(0, 4));
    inject::release();
    Pump();
    ASSERT_EQ(host.got.size(), 1u);
    EXPECT_EQ(host.got[0].first, CDraggableListBox::BeginDragMessage());
    EXPECT_EQ(HWND(host.got[0].second), list.GetSafeHwnd());
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
}

TEST_F(DialogsDragList, ClickingBelowTheLastItemSelectsNothing)
{
    inject::click(list.GetSafeHwnd(), CPoint(20, 4 * itemHeight + 20));
    Pump();
    EXPECT_TRUE(Selected().empty());
}

TEST_F(DialogsDragList, DropsReportTheItemUnderThePointOrMinusOneOutside)
{
    struct Case {
        CPoint client;  // where the drop is, before the 10-pixel shift
        int index;
    };
    const Case cases[] = {
        {CPoint(30, 10 + itemHeight + 1), 1},
        {CPoint(30, 10 + 4 * itemHeight + 40), 3},  // the empty space below: the last item above
        {CPoint(30, 260), -1},                      // outside the list
    };
    for (const Case& c : cases) {
        CPoint screen = c.client;
        list.ClientToScreen(&screen);
        host.got.clear();
        list.SendMessage(CDraggableListBox::DoDropMessage(), 5, MAKELPARAM(screen.x, screen.y));
        ASSERT_EQ(host.got.size(), 1u);
        EXPECT_EQ(int(host.got[0].second), c.index) << c.client.y;
    }
    host.got.clear();
    EXPECT_EQ(list.SendMessage(CDraggableListBox::QueryDropMessage(), 1, 42), 1);
    ASSERT_EQ(host.got.size(), 1u);
    EXPECT_EQ(host.got[0].second, 42);
}

// -- colour label ------------------------------------------------------------------------------------

TEST_F(DialogsTest, TheColourLabelsGradientAndBlinking)
{
    EXPECT_EQ(CColorLabel::GradientBands(50), 50);
    EXPECT_EQ(CColorLabel::GradientBands(400), 100);

    CColorLabel label;
    ASSERT_TRUE(label.Create("Ostrel", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), frame, 2998));
    label.SetBackground(RGB(0, 0, 0), RGB(250, 250, 250), TRUE).SetTextColor(RGB(255, 0, 0));
    label.UpdateWindow();
    HDC dc = ::GetDC(label.GetSafeHwnd());
    EXPECT_EQ(::GetPixel(dc, 0, 18), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 25, 18), RGB(125, 125, 125)) << "band 25 of 50";
    ::ReleaseDC(label.GetSafeHwnd(), dc);

    label.FlashText(TRUE);
    EXPECT_TRUE(label.IsTimerRunning());
    win::testing::advance(500);
    EXPECT_EQ(label.GetBlinkState(), 1);
    label.FlashBackground(FALSE);
    EXPECT_FALSE(label.IsTimerRunning());
    EXPECT_EQ(label.GetBlinkMode(), CColorLabel::BLINK_TEXT) << "stopping the background blink keeps the mode";
    label.FlashText(FALSE);
    EXPECT_EQ(label.GetBlinkMode(), CColorLabel::BLINK_NONE);
    label.DestroyWindow();
}

// The parent of a link label that notifies it.
class CLinkHost : public CWnd {
public:
    std::vector<UINT> codes;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

TEST_F(DialogsTest, ALinkLabelOpensItsTextOrTellsItsParent)
{
    win::testing::ProgramRecorder programs;
    CLinkHost host;
    host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr, nullptr);
    CColorLabel label;
    ASSERT_TRUE(label.Create("https://www.postgresql.org/", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &host, 7));
    label.SetLink(TRUE, FALSE);
    inject::click(label.GetSafeHwnd(), CPoint(5, 5));
    Pump();
    ASSERT_EQ(programs.runs().size(), 1u);
    EXPECT_EQ(programs.runs()[0].back(), "https://www.postgresql.org/");

    label.SetLink(TRUE, TRUE);
    inject::wait(1000);
    inject::click(label.GetSafeHwnd(), CPoint(5, 5));
    Pump();
    EXPECT_EQ(programs.runs().size(), 1u) << "a label that notifies opens nothing";
    EXPECT_EQ(host.codes, (std::vector<UINT>{NM_COLORLABEL_CLICK}));
    label.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
