// Combo box and edit box buttons on docked bars, driven through the real
// queue: typed text reaching every button of the command, selections kept
// in step, buttons moving between bars, their records and the bar state.
#include "KitTest.h"

#include "base/MemFile.h"
#include "kit/ToolBar.h"
#include "kit/ToolbarComboBoxButton.h"
#include "kit/ToolbarEditBoxButton.h"
#include "kit/Workspace.h"
#include "res/BarsIds.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <memory>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

// A frame that counts the commands and the control notifications it gets.
class CBoxFrame : public CFrameWnd {
public:
    std::map<UINT, int> commands;
    std::map<std::pair<UINT, int>, int> notifications;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam != 0 && HIWORD(wParam) != 0)
            ++notifications[{LOWORD(wParam), HIWORD(wParam)}];
        else
            ++commands[LOWORD(wParam)];
        return TRUE;
    }
};

class CVersionedWorkspace : public CKitWorkspace {
public:
    CVersionedWorkspace(int major, int minor)
    {
        m_iSavedVersionMajor = major;
        m_iSavedVersionMinor = minor;
    }
};

CString WindowText(HWND hwnd)
{
    CString text;
    if (CWnd* pWnd = CWnd::FromHandle(hwnd))
        pWnd->GetWindowText(text);
    return text;
}

class BoxButtonsTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        CKitToolBar::ReleaseSharedResources();
        CKitToolbarComboBoxButton::SetFlatMode(FALSE);
        frame = new CBoxFrame;
        ASSERT_TRUE(frame->Create(nullptr, "Boxes", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                  CRect(10, 10, 810, 510)));
        AfxGetApp()->m_pMainWnd = frame;
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override
    {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        bars.clear();
        CKitToolBar::ReleaseSharedResources();
        CKitToolbarComboBoxButton::SetFlatMode(FALSE);
        KitTest::TearDown();
    }

    CKitToolBar& Dock(UINT uiResID, UINT nID)
    {
        bars.push_back(std::make_unique<CKitToolBar>());
        CKitToolBar& bar = *bars.back();
        EXPECT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, nID));
        EXPECT_TRUE(bar.LoadToolBar(uiResID));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        return bar;
    }
    void Layout()
    {
        frame->RecalcLayout();
        for (auto& bar : bars)
            bar->AdjustLayout();
        Pump();
    }
    static CKitToolbarEditBoxButton* AddEdit(CKitToolBar& bar, UINT nID, int at = 0)
    {
        auto* pEdit = new CKitToolbarEditBoxButton(nID, -1, ES_AUTOHSCROLL, 60);
        EXPECT_GE(bar.InsertButton(pEdit, at), 0);
        return pEdit;
    }
    static CKitToolbarComboBoxButton* AddCombo(CKitToolBar& bar, UINT nID, int at = 0)
    {
        auto* pCombo = new CKitToolbarComboBoxButton(nID, -1, CBS_DROPDOWNLIST, 100);
        for (const char* name : {"alpha", "beta", "gamma"})
            pCombo->AddItem(name, DWORD_PTR(std::strlen(name)));
        EXPECT_GE(bar.InsertButton(pCombo, at), 0);
        return pCombo;
    }
    // A record stored and read back through an archive.
    template <class T>
    static std::unique_ptr<T> RoundTrip(T& button)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            button.Serialize(ar);
        }
        file.SeekToBegin();
        auto copy = std::make_unique<T>();
        CArchive ar(&file, CArchive::load);
        copy->Serialize(ar);
        return copy;
    }

    CBoxFrame* frame = nullptr;
    std::vector<std::unique_ptr<CKitToolBar>> bars;
};

TEST_F(BoxButtonsTest, TypingInOneEditBoxReachesEveryEditBoxOfTheCommand)
{
    CKitToolBar& one = Dock(IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    CKitToolBar& two = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40);
    CKitToolbarEditBoxButton* pFirst = AddEdit(one, ID_BARS_FIND);
    CKitToolbarEditBoxButton* pSecond = AddEdit(two, ID_BARS_FIND);
    CKitToolbarEditBoxButton* pOther = AddEdit(two, ID_BARS_REPLACE, 1);
    Layout();
    ASSERT_TRUE(pFirst->GetHwnd() && pSecond->GetHwnd());
    EXPECT_TRUE(pFirst->IsWindowVisible());

    ::SetFocus(pFirst->GetHwnd());
    inject::type("42");
    Pump();
    EXPECT_EQ(WindowText(pFirst->GetHwnd()), CString("42"));
    EXPECT_EQ(pFirst->GetContents(), CString("42"));
    EXPECT_EQ(WindowText(pSecond->GetHwnd()), CString("42"));
    EXPECT_EQ(pSecond->GetContents(), CString("42"));
    EXPECT_EQ(pOther->GetContents(), CString());
    EXPECT_EQ(CKitToolbarEditBoxButton::GetByCmd(ID_BARS_FIND), pFirst);

    // Only the typed changes reach the frame, not the copies.
    EXPECT_EQ((frame->notifications[{ID_BARS_FIND, EN_CHANGE}]), 2);
    EXPECT_TRUE(frame->commands.empty());

    // Enter sends the command; the value is what the box holds.
    inject::key(VK_RETURN);
    Pump();
    EXPECT_EQ(frame->commands[ID_BARS_FIND], 1);

    // A disabled command disables the window.
    one.SetButtonStyle(one.CommandToIndex(ID_BARS_FIND), TBBS_DISABLED);
    EXPECT_FALSE(::IsWindowEnabled(pFirst->GetHwnd()));
    one.SetButtonStyle(one.CommandToIndex(ID_BARS_FIND), 0);
    EXPECT_TRUE(::IsWindowEnabled(pFirst->GetHwnd()));
}

TEST_F(BoxButtonsTest, ASelectionInOneComboSelectsTheSameItemInTheOthers)
{
    CKitToolBar& one = Dock(IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    CKitToolBar& two = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40);
    CKitToolbarComboBoxButton* pFirst = AddCombo(one, ID_BARS_FIND);
    CKitToolbarComboBoxButton* pSecond = AddCombo(two, ID_BARS_FIND);
    Layout();
    ASSERT_TRUE(pFirst->GetComboBox() && pSecond->GetComboBox());
    EXPECT_EQ(pFirst->GetComboBox()->GetCount(), 3);
    // The first item added became the text; nothing is selected yet.
    EXPECT_EQ(CString(pFirst->GetText()), CString("alpha"));
    EXPECT_EQ(pFirst->GetItem(-1), nullptr);
    ASSERT_TRUE(pFirst->SelectItem(0, FALSE));
    ASSERT_TRUE(pSecond->SelectItem(0, FALSE));

    // The user picks "gamma" in the first combo from the keyboard.
    pFirst->GetComboBox()->SetFocus();
    inject::key(VK_DOWN);
    inject::key(VK_DOWN);
    Pump();
    if (pFirst->GetComboBox()->GetDroppedState()) {
        inject::key(VK_RETURN);
        Pump();
    }
    ASSERT_EQ(pFirst->GetComboBox()->GetCurSel(), 2);
    EXPECT_EQ(pFirst->GetCurSel(), 2);
    EXPECT_EQ(CString(pFirst->GetText()), CString("gamma"));
    EXPECT_EQ(pSecond->GetComboBox()->GetCurSel(), 2);
    EXPECT_EQ(pSecond->GetCurSel(), 2);
    EXPECT_EQ(pSecond->GetItemData(-1), DWORD_PTR(5));
    // The owner heard of the user's selection once, not of the copy.
    EXPECT_GE((frame->notifications[{ID_BARS_FIND, CBN_SELENDOK}]), 1);
    EXPECT_LE((frame->notifications[{ID_BARS_FIND, CBN_SELENDOK}]), 2);

    // Adding a text that is there adds nothing and still selects it.
    EXPECT_EQ(pFirst->AddItem("beta"), 2);
    EXPECT_EQ(pFirst->GetCount(), 3);
    EXPECT_EQ(pFirst->GetComboBox()->GetCount(), 3);
    EXPECT_EQ(pFirst->GetComboBox()->GetCurSel(), 1);

    // Out of range: FALSE, NULL, 0.
    EXPECT_FALSE(pFirst->SelectItem(3));
    EXPECT_FALSE(pFirst->SelectItem(-1));
    EXPECT_EQ(pFirst->GetItem(7), nullptr);
    EXPECT_EQ(pFirst->GetItemData(7), DWORD_PTR(0));
    EXPECT_FALSE(pFirst->SelectItem("Beta"));  // byte for byte
    EXPECT_TRUE(pFirst->SelectItem("beta"));
}

TEST_F(BoxButtonsTest, AButtonMovedToAnotherBarKeepsItsContents)
{
    CKitToolBar& one = Dock(IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    CKitToolBar& two = Dock(IDR_BARS_FORMAT, AFX_IDW_CONTROLBAR_FIRST + 40);
    CKitToolbarEditBoxButton* pEdit = AddEdit(one, ID_BARS_FIND);
    CKitToolbarComboBoxButton* pCombo = AddCombo(one, ID_BARS_REPLACE, 1);
    Layout();
    ::SetFocus(pEdit->GetHwnd());
    inject::type("typed");
    Pump();
    ASSERT_TRUE(pCombo->SelectItem(1, FALSE));

    // The same objects under another bar: new windows, same contents.
    HWND oldEdit = pEdit->GetHwnd();
    pEdit->OnChangeParentWnd(&two);
    pCombo->OnChangeParentWnd(&two);
    EXPECT_FALSE(::IsWindow(oldEdit));
    ASSERT_TRUE(pEdit->GetHwnd());
    EXPECT_EQ(::GetParent(pEdit->GetHwnd()), two.GetSafeHwnd());
    EXPECT_EQ(WindowText(pEdit->GetHwnd()), CString("typed"));
    ASSERT_TRUE(pCombo->GetComboBox());
    EXPECT_EQ(pCombo->GetComboBox()->GetParent(), &two);
    EXPECT_EQ(pCombo->GetComboBox()->GetCount(), 3);
    EXPECT_EQ(pCombo->GetComboBox()->GetCurSel(), 1);
    pEdit->OnChangeParentWnd(&one);
    pCombo->OnChangeParentWnd(&one);

    // Dragged as a copy onto the other bar (the drop makes a new object).
    const int at = two.InsertButton(*pEdit, 0);
    ASSERT_GE(at, 0);
    auto* pDropped = DYNAMIC_DOWNCAST(CKitToolbarEditBoxButton, two.GetButtonAt(at));
    ASSERT_NE(pDropped, nullptr);
    Layout();
    EXPECT_EQ(WindowText(pDropped->GetHwnd()), CString("typed"));
    ASSERT_GE(two.InsertButton(*pCombo, 1), 0);
    auto* pComboCopy = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, two.GetButtonAt(1));
    ASSERT_NE(pComboCopy, nullptr);
    EXPECT_EQ(CString(pComboCopy->GetItem(-1)), CString("beta"));
}

TEST_F(BoxButtonsTest, RecordsRoundTripAndOlderStatesKeepTheDropDownHeight)
{
    CKitToolbarComboBoxButton combo(ID_BARS_FIND, 3, CBS_DROPDOWN, 120);
    combo.AddItem("one", 11);
    combo.AddItem("two", 22);
    combo.SelectItem(1, FALSE);
    combo.SetDropDownHeight(240);
    combo.m_strText = "Find";

    auto copy = RoundTrip(combo);
    EXPECT_EQ(copy->m_nID, UINT(ID_BARS_FIND));
    EXPECT_EQ(copy->GetImage(), 3);
    EXPECT_EQ(copy->m_strText, CString("Find"));
    EXPECT_EQ(copy->GetWidth(), 120);
    EXPECT_EQ(copy->GetComboStyle(), DWORD(CBS_DROPDOWN | CKitToolbarComboBoxButton::kForcedStyle));
    EXPECT_EQ(copy->GetDropDownHeight(), 240);
    ASSERT_EQ(copy->GetCount(), 2);
    EXPECT_EQ(CString(copy->GetItem(1)), CString("two"));
    EXPECT_EQ(copy->GetItemData(0), DWORD_PTR(11));
    EXPECT_EQ(copy->GetCurSel(), 1);

    // The drop-down height field by the version of the state being read:
    // unknown and 4.72 on read it, 4.71 ends the record before it.
    struct Case {
        int major, minor;
        bool readsHeight;
    } cases[] = {{-1, -1, true}, {4, 72, true}, {5, 0, true}, {4, 71, false}, {3, 99, false}};
    for (const Case& c : cases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            combo.CKitToolbarButton::Serialize(ar);
            ar << combo.GetWidth() << unsigned(combo.GetComboStyle()) << 0 << CString("one");
            if (c.readsHeight)
                ar << 240;
            ar.WriteCount(1);
            ar << CString("one") << 11u;
        }
        file.SeekToBegin();
        std::unique_ptr<CVersionedWorkspace> workspace;
        if (c.major >= 0)
            workspace = std::make_unique<CVersionedWorkspace>(c.major, c.minor);
        CKitToolbarComboBoxButton loaded;
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
        EXPECT_EQ(loaded.GetDropDownHeight(), c.readsHeight ? 240 : 150) << c.major << "." << c.minor;
        ASSERT_EQ(loaded.GetCount(), 1) << c.major << "." << c.minor;
        EXPECT_EQ(loaded.GetItemData(0), DWORD_PTR(11));
    }
}

TEST_F(BoxButtonsTest, AnEditBoxStoresItsWindowTextAndNothingWithoutAWindow)
{
    // Without a window: an empty contents string is written, and the
    // button keeps what it holds.
    CKitToolbarEditBoxButton loose(ID_BARS_FIND, -1, ES_NUMBER, 50);
    loose.SetContents("25");
    auto copy = RoundTrip(loose);
    EXPECT_EQ(copy->GetContents(), CString());
    EXPECT_EQ(copy->GetWidth(), 50);
    EXPECT_EQ(copy->GetEditStyle(), DWORD(ES_NUMBER | CKitToolbarEditBoxButton::kForcedStyle));
    EXPECT_EQ(loose.GetContents(), CString("25"));

    // With a window: its text.
    CKitToolBar& bar = Dock(IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    CKitToolbarEditBoxButton* pEdit = AddEdit(bar, ID_BARS_FIND);
    Layout();
    ::SetFocus(pEdit->GetHwnd());
    inject::type("77");
    Pump();
    copy = RoundTrip(*pEdit);
    EXPECT_EQ(copy->GetContents(), CString("77"));
    EXPECT_EQ(pEdit->GetContents(), CString("77"));
}

TEST_F(BoxButtonsTest, TheBoxesSurviveTheBarStateInTheRegistry)
{
    CKitToolBar& bar = Dock(IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    CKitToolbarComboBoxButton* pCombo = AddCombo(bar, ID_BARS_REPLACE);
    CKitToolbarEditBoxButton* pEdit = AddEdit(bar, ID_BARS_FIND, 1);
    Layout();
    ASSERT_TRUE(pCombo->SelectItem(2, FALSE));
    ::SetFocus(pEdit->GetHwnd());
    inject::type("300");
    Pump();
    ASSERT_TRUE(bar.SaveState(nullptr, 1));

    // A new run: the bar from its resource, then its state.
    CKitToolBar& again = Dock(IDR_BARS_STANDARD, AFX_IDW_CONTROLBAR_FIRST + 50);
    ASSERT_TRUE(again.LoadState(nullptr, 1, AFX_IDW_TOOLBAR));
    Layout();
    auto* pCombo2 = DYNAMIC_DOWNCAST(CKitToolbarComboBoxButton, again.GetButtonAt(0));
    auto* pEdit2 = DYNAMIC_DOWNCAST(CKitToolbarEditBoxButton, again.GetButtonAt(1));
    ASSERT_NE(pCombo2, nullptr);
    ASSERT_NE(pEdit2, nullptr);
    ASSERT_TRUE(pCombo2->GetComboBox());
    EXPECT_EQ(pCombo2->GetComboBox()->GetCount(), 3);
    EXPECT_EQ(pCombo2->GetComboBox()->GetCurSel(), 2);
    EXPECT_EQ(WindowText(pEdit2->GetHwnd()), CString("300"));
}

} // namespace

// -- the font lists -------------------------------------------------------------------------------

#include "kit/FontComboBox.h"
#include "kit/ToolkitResources.h"
#include "kit/ToolbarFontCombo.h"

namespace {

ENUMLOGFONTA Face(const char* name, BYTE charSet, BYTE pitch = DEFAULT_PITCH)
{
    ENUMLOGFONTA elf;
    std::memset(&elf, 0, sizeof(elf));
    std::strncpy(elf.elfLogFont.lfFaceName, name, LF_FACESIZE - 1);
    elf.elfLogFont.lfCharSet = charSet;
    elf.elfLogFont.lfPitchAndFamily = pitch;
    return elf;
}

std::vector<std::string> Names(const CObList& fonts)
{
    std::vector<std::string> names;
    for (POSITION pos = fonts.GetHeadPosition(); pos;)
        names.push_back(std::string(static_cast<CKitFontDesc*>(fonts.GetNext(pos))->m_strName));
    return names;
}

class FontListsTest : public BoxButtonsTest {};

TEST_F(FontListsTest, FontCombosShareOneSortedListOfTheInstalledFaces)
{
    ASSERT_EQ(CKitToolbarFontCombo::GetLiveCount(), 0);
    auto first = std::make_unique<CKitToolbarFontCombo>(ID_BARS_FIND, -1);
    const std::vector<std::string> installed = Names(CKitToolbarFontCombo::GetFonts());
    ASSERT_FALSE(installed.empty());
    EXPECT_TRUE(std::is_sorted(installed.begin(), installed.end()));
    EXPECT_NE(std::find(installed.begin(), installed.end(), "DejaVu Sans"), installed.end());
    EXPECT_EQ(std::set<std::string>(installed.begin(), installed.end()).size(), installed.size());  // once each
    EXPECT_EQ(first->GetCount(), int(installed.size()));

    // A second combo uses the list; the last one to go frees it.
    {
        CKitToolbarFontCombo second(ID_BARS_REPLACE, -1);
        EXPECT_EQ(CKitToolbarFontCombo::GetLiveCount(), 2);
        EXPECT_EQ(second.GetCount(), first->GetCount());
        EXPECT_EQ(second.GetFontDesc(0), first->GetFontDesc(0));
    }
    EXPECT_EQ(int(CKitToolbarFontCombo::GetFonts().GetCount()), int(installed.size()));

    // What is added and what is left out: a name already listed (a
    // printer face after the screen's), a Macintosh face, a face outside
    // the combo's pitch; a new name goes in its sorted place.
    struct Case {
        const char* name;
        BYTE charSet;
        BYTE pitch;
        BOOL added;
    } cases[] = {
        {"DejaVu Sans", ANSI_CHARSET, DEFAULT_PITCH, FALSE},
        {"Mac Face", MAC_CHARSET, DEFAULT_PITCH, FALSE},
        {"AAA Test Face", ANSI_CHARSET, DEFAULT_PITCH, TRUE},
    };
    for (const Case& c : cases) {
        const ENUMLOGFONTA elf = Face(c.name, c.charSet, c.pitch);
        EXPECT_EQ(first->AddFont(&elf, DEVICE_FONTTYPE, ""), c.added) << c.name;
    }
    EXPECT_EQ(Names(CKitToolbarFontCombo::GetFonts()).front(), "AAA Test Face");
    const auto* pDejaVu = [&]() -> const CKitFontDesc* {
        for (POSITION pos = CKitToolbarFontCombo::GetFonts().GetHeadPosition(); pos;) {
            auto* p = static_cast<CKitFontDesc*>(CKitToolbarFontCombo::GetFonts().GetNext(pos));
            if (p->m_strName == "DejaVu Sans")
                return p;
        }
        return nullptr;
    }();
    ASSERT_NE(pDejaVu, nullptr);
    EXPECT_FALSE(pDejaVu->m_nType & DEVICE_FONTTYPE);  // the screen's record stayed
    CKitToolbarFontCombo fixedPitch(ID_BARS_REPLACE, -1, 7, DEFAULT_CHARSET, CBS_DROPDOWN, 0, FIXED_PITCH);
    const ENUMLOGFONTA variable = Face("BBB Variable", ANSI_CHARSET, VARIABLE_PITCH);
    EXPECT_FALSE(fixedPitch.AddFont(&variable, TRUETYPE_FONTTYPE, ""));

    first.reset();
    // fixedPitch still lives: the list too.
    EXPECT_FALSE(CKitToolbarFontCombo::GetFonts().IsEmpty());
}

TEST_F(FontListsTest, AStoredFontComboFindsItsFaceByNameInAFreshList)
{
    CKitToolbarFontCombo combo(ID_BARS_FIND, -1, 7, DEFAULT_CHARSET, CBS_DROPDOWN, 180);
    ASSERT_TRUE(combo.SelectFont("DejaVu Serif"));
    const int stored = combo.GetCurSel();
    combo.SetDropDownHeight(300);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        combo.Serialize(ar);
    }
    // The installed faces change before the state is read: one more face
    // sorts before the stored one.
    const ENUMLOGFONTA extra = Face("AAA Newly Installed", ANSI_CHARSET);
    ASSERT_TRUE(combo.AddFont(&extra, TRUETYPE_FONTTYPE, ""));
    file.SeekToBegin();
    CKitToolbarFontCombo loaded;
    CArchive ar(&file, CArchive::load);
    loaded.Serialize(ar);
    EXPECT_EQ(loaded.GetWidth(), 180);
    EXPECT_EQ(loaded.GetDropDownHeight(), 300);
    EXPECT_EQ(loaded.GetFontTypes(), 7);
    ASSERT_NE(loaded.GetFontDesc(), nullptr);
    EXPECT_EQ(loaded.GetFontDesc()->m_strName, CString("DejaVu Serif"));
    EXPECT_EQ(loaded.GetCurSel(), stored + 1);
    EXPECT_EQ(CString(loaded.GetText()), CString("DejaVu Serif"));
}

TEST_F(FontListsTest, TheFontComboBoxListsEachFaceOnceAndSelectsByNameAndCharacterSet)
{
    CFontComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS |
                               CBS_SORT | WS_VSCROLL,
                           CRect(10, 10, 210, 210), frame, 1357));
    EXPECT_FALSE(box.IsInToolbar());
    ASSERT_GT(box.GetCount(), 0);
    std::set<std::string> seen;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetLBText(i, text);
        EXPECT_TRUE(seen.insert(std::string(text)).second) << text;
        ASSERT_NE(box.GetDesc(i), nullptr);
    }
    EXPECT_TRUE(box.SelectFont("DejaVu Sans"));
    const int index = box.GetCurSel();
    const BYTE charSet = box.GetDesc(index)->m_nCharSet;
    EXPECT_TRUE(box.SelectFont("DejaVu Sans", charSet));
    EXPECT_FALSE(box.SelectFont("DejaVu Sans", BYTE(charSet == SYMBOL_CHARSET ? ANSI_CHARSET : SYMBOL_CHARSET)));
    EXPECT_FALSE(box.SelectFont("dejavu sans"));  // the case counts
    EXPECT_FALSE(box.Setup() == FALSE);

    // Drawn: a face with a mark and its text after the indent.
    box.BringWindowToTop();
    box.ShowDropDown(TRUE);
    Pump();
    EXPECT_TRUE(save_screen_png("toolkit-font-combo.png"));
    box.ShowDropDown(FALSE);
    box.DestroyWindow();

    // On a toolbar the button fills it and Setup refuses.
    CKitToolBar& bar = Dock(IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
    auto* pFont = new CKitToolbarFontCombo(ID_BARS_FIND, -1);
    ASSERT_GE(bar.InsertButton(pFont, 0), 0);
    auto* pSize = new CKitToolbarFontSizeCombo(ID_BARS_REPLACE, -1, CBS_DROPDOWN, 50);
    pSize->RebuildFontSizes();
    ASSERT_GE(bar.InsertButton(pSize, 1), 0);
    Layout();
    auto* pHosted = DYNAMIC_DOWNCAST(CFontComboBox, pFont->GetComboBox());
    ASSERT_NE(pHosted, nullptr);
    EXPECT_TRUE(pHosted->IsInToolbar());
    EXPECT_FALSE(pHosted->Setup());
    EXPECT_EQ(pHosted->GetCount(), pFont->GetCount());
    EXPECT_TRUE(pFont->SelectFont("DejaVu Sans Mono"));
    EXPECT_TRUE(pSize->SelectItem("12"));
    EXPECT_EQ(pSize->GetTwipSize(), 240);
    Pump();
    EXPECT_TRUE(save_window_png(frame->GetSafeHwnd(), "toolkit-font-toolbar.png"));
}

} // namespace

namespace {

// A face that is not installed gets an entry of its own (no mark), once;
// and each entry's description goes with its entry, also when the list
// window is destroyed before the combo (as it is when a dialog closes; the
// leak checker tells).
TEST_F(FontListsTest, AMissingFaceGetsAnEntryAndEveryDescriptionGoesWithTheWindow)
{
    auto* pOwner = new CFrameWnd;
    ASSERT_TRUE(pOwner->Create(nullptr, "Fonts", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 320, 320)));
    CFontComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                               CBS_SORT | WS_VSCROLL,
                           CRect(10, 10, 210, 210), pOwner, 1357));
    const int installed = box.GetCount();
    ASSERT_GT(installed, 0);
    EXPECT_FALSE(box.SelectFont("Frutiger"));

    const int index = box.AddFace("Frutiger");
    ASSERT_GE(index, 0);
    EXPECT_EQ(box.GetCount(), installed + 1);
    ASSERT_NE(box.GetDesc(index), nullptr);
    EXPECT_EQ(box.GetDesc(index)->m_strName, CString("Frutiger"));
    EXPECT_EQ(box.GetDesc(index)->m_nType, 0);
    EXPECT_TRUE(box.SelectFont("Frutiger"));
    EXPECT_EQ(box.GetCurSel(), box.FindStringExact(-1, "Frutiger"));

    // A face already listed, or none, adds nothing.
    const int listed = box.FindStringExact(-1, "DejaVu Sans");
    ASSERT_GE(listed, 0);
    EXPECT_EQ(box.AddFace("DejaVu Sans"), listed);
    EXPECT_EQ(box.AddFace("Frutiger"), box.FindStringExact(-1, "Frutiger"));
    EXPECT_EQ(box.AddFace(""), CB_ERR);
    EXPECT_EQ(box.AddFace(nullptr), CB_ERR);
    EXPECT_EQ(box.GetCount(), installed + 1);

    // Filled again: the descriptions are freed once, the missing face gone.
    EXPECT_TRUE(box.Setup());
    EXPECT_EQ(box.GetCount(), installed);
    box.AddFace("Frutiger");
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(box.GetSafeHwnd(), &info));
    ASSERT_NE(info.hwndList, nullptr);
    ::DestroyWindow(info.hwndList);
    pOwner->DestroyWindow();
    EXPECT_EQ(box.GetSafeHwnd(), nullptr);
}

TEST_F(FontListsTest, TheFontTypeMarksLoad)
{
    CImageList images;
    ASSERT_TRUE(CFontComboBox::LoadTypeImages(images));
    EXPECT_EQ(images.GetImageCount(), 2);
}

} // namespace

// -- the looks ---------------------------------------------------------------------------------------

#include "kit/SharedResources.h"
#include "kit/VisualManagerXP.h"
#include "kit/WinXPVisualManager.h"

namespace {

// A bar with a flat combo (drawn by the look, its window hidden), an
// editable flat combo with its edit laid over it, and two edit boxes, in
// each of the three looks.
TEST_F(BoxButtonsTest, TheBoxesInTheThreeLooksHeadless)
{
    kitShared.UpdateSysColors();
    const struct {
        const CRuntimeClass* look;
        const char* file;
    } looks[] = {{nullptr, "toolkit-boxes-classic.png"},
                 {RUNTIME_CLASS(CKitVisualManagerXP), "toolkit-boxes-office-xp.png"},
                 {RUNTIME_CLASS(CKitWinXPVisualManager), "toolkit-boxes-visual-styles.png"}};
    CKitToolbarComboBoxButton::SetFlatMode(TRUE);
    for (const auto& l : looks) {
        CKitVisualManager::SetDefaultManager(l.look);
        CKitToolBar& bar = Dock(IDR_BARS_STANDARD, AFX_IDW_TOOLBAR);
        CKitToolbarComboBoxButton* pList = AddCombo(bar, ID_BARS_FIND);
        auto* pEditable = new CKitToolbarComboBoxButton(ID_BARS_REPLACE, -1, CBS_DROPDOWN, 90);
        pEditable->AddItem("typed");
        ASSERT_GE(bar.InsertButton(pEditable, 1), 0);
        CKitToolbarEditBoxButton* pLimit = AddEdit(bar, ID_BARS_PRINT, 2);
        CKitToolbarEditBoxButton* pOffset = AddEdit(bar, ID_BARS_UNDO, 3);
        Layout();
        ASSERT_TRUE(pList->SelectItem(1, FALSE));
        pLimit->SetContents("20");
        pOffset->SetContents("0");
        // Flat: the list's own window stays hidden; the editable one has
        // an edit over it.
        ASSERT_NE(pList->GetComboBox(), nullptr);
        EXPECT_FALSE(pList->GetComboBox()->GetStyle() & WS_VISIBLE) << l.file;
        EXPECT_EQ(pList->GetEditCtrl(), nullptr);
        ASSERT_NE(pEditable->GetEditCtrl(), nullptr);
        EXPECT_EQ(pEditable->GetHwnd(), pEditable->GetEditCtrl()->GetSafeHwnd());
        EXPECT_FALSE(pList->GetDropButtonRect().IsRectEmpty());
        bar.RedrawWindow();
        Pump();
        EXPECT_TRUE(save_window_png(frame->GetSafeHwnd(), l.file));

        // A click on the flat list drops it down.
        inject::click(bar.GetSafeHwnd(), pList->Rect().CenterPoint());
        Pump();
        EXPECT_TRUE(pList->IsDroppedDown()) << l.file;
        pList->GetComboBox()->ShowDropDown(FALSE);
        bar.DestroyWindow();
        bars.clear();
        Pump();
        CKitToolBar::ReleaseSharedResources();  // the next bar loads its images afresh
    }
    CKitVisualManager::SetDefaultManager(nullptr);
}

} // namespace
