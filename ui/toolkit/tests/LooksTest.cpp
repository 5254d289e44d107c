// The three looks: which manager is current, the classic drawing at probe
// pixels, the Office XP colour scheme from injected system colours and
// display depths, the visual-styles look with and without styles, the
// toolbar's non-client helper and the dialog helper's popup handling.
#include "KitTest.h"

#include "kit/BarNcHelper.h"
#include "kit/CommandManager.h"
#include "kit/Dialog.h"
#include "kit/MenuGlyphs.h"
#include "kit/PopupMenu.h"
#include "kit/SharedResources.h"
#include "kit/StatusBar.h"
#include "kit/ToolBar.h"
#include "kit/VisualManagerXP.h"
#include "kit/WinXPVisualManager.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace kittest;

namespace {

class LooksTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        CKitVisualManager::SetDefaultManager(nullptr);
        kitShared.UpdateSysColors();
        kitShared.UpdateFonts();
    }
    void TearDown() override
    {
        CKitVisualManager::SetDefaultManager(nullptr);
        unsetenv("OSTREL_VISUAL_STYLE");
        KitTest::TearDown();
    }
};

// Sets system colours for one test and puts the old ones back.
class ScopedColors {
public:
    ScopedColors(std::vector<int> indexes, std::vector<COLORREF> colors) : m_indexes(std::move(indexes))
    {
        for (int i : m_indexes)
            m_saved.push_back(GetSysColor(i));
        SetSysColors(int(m_indexes.size()), m_indexes.data(), colors.data());
        kitShared.UpdateSysColors();
    }
    ~ScopedColors()
    {
        SetSysColors(int(m_indexes.size()), m_indexes.data(), m_saved.data());
        kitShared.UpdateSysColors();
    }

private:
    std::vector<int> m_indexes;
    std::vector<COLORREF> m_saved;
};

void SetDepth(int bits)
{
    win::testing::Monitor monitor;
    monitor.rect = {0, 0, 1024, 768};
    monitor.work = {0, 0, 1024, 768};
    monitor.bitsPerPixel = bits;
    win::testing::set_monitors({monitor});
    kitShared.UpdateSysColors();
}

// -- which manager is current ---------------------------------------------------------------

TEST_F(LooksTest, ManagerIsMadeOnDemandAndReplacedByClass)
{
    ASSERT_EQ(CKitVisualManager::GetActiveManagerIfAny(), nullptr);
    CKitVisualManager* pClassic = CKitVisualManager::GetActiveManager();
    EXPECT_EQ(pClassic->GetRuntimeClass(), RUNTIME_CLASS(CKitVisualManager));
    EXPECT_TRUE(pClassic->autoDelete);
    EXPECT_TRUE(pClassic->IsClassicLook());
    EXPECT_EQ(CKitVisualManager::GetActiveManager(), pClassic);

    // A class that is no look changes nothing.
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitToolbarButton));
    EXPECT_EQ(CKitVisualManager::GetActiveManagerIfAny(), pClassic);

    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerXP));
    EXPECT_EQ(CKitVisualManager::GetActiveManagerIfAny(), nullptr);
    CKitVisualManager* pXP = CKitVisualManager::GetActiveManager();
    EXPECT_EQ(pXP->GetRuntimeClass(), RUNTIME_CLASS(CKitVisualManagerXP));
    EXPECT_TRUE(pXP->autoDelete);
    EXPECT_FALSE(pXP->IsClassicLook());
    EXPECT_EQ(pXP->GetMenuImageMargin(), 3);
    EXPECT_TRUE(pXP->look2000);
    EXPECT_EQ(pXP->metricA, 4);
    EXPECT_EQ(pXP->layoutMetrics[6], 12);
    EXPECT_EQ(pXP->layoutMetrics[0], 4);

    // A temporary manager never takes the place, even when it is free.
    CKitVisualManager::SetDefaultManager(nullptr);
    {
        CKitVisualManager temporary(TRUE);
        EXPECT_EQ(CKitVisualManager::GetActiveManagerIfAny(), nullptr);
    }
    // One the application makes itself becomes current and is not deleted
    // at clean-up.
    {
        CKitVisualManager own;
        EXPECT_EQ(CKitVisualManager::GetActiveManagerIfAny(), &own);
        KitCleanUpToolkit();
        EXPECT_EQ(CKitVisualManager::GetActiveManagerIfAny(), &own);
    }
    EXPECT_EQ(CKitVisualManager::GetActiveManagerIfAny(), nullptr);

    CKitVisualManager::GetActiveManager();
    KitCleanUpToolkit();
    EXPECT_EQ(CKitVisualManager::GetActiveManagerIfAny(), nullptr);
    kitShared.UpdateSysColors();
    kitShared.UpdateFonts();
}

TEST_F(LooksTest, SwitchingTheLookRedrawsEveryBar)
{
    // A toolkit bar counting its paints.
    class CCountingBar : public CKitToolBar {
    public:
        int paints = 0;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_PAINT)
                ++paints;
            return CKitToolBar::WindowProc(message, wParam, lParam);
        }
    };
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "bars", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200),
                                nullptr, 0));
    CCountingBar bar;
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), &parent, 1));
    Pump();
    const int before = bar.paints;
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerXP));
    CKitVisualManager::GetActiveManager()->SetLook2000(TRUE);
    EXPECT_GT(bar.paints, before);
    const int afterLook = bar.paints;
    CKitVisualManager::RedrawAll();
    EXPECT_GT(bar.paints, afterLook);
    bar.DestroyWindow();
    parent.DestroyWindow();
}

// -- the classic look -----------------------------------------------------------------------

TEST_F(LooksTest, ClassicGripperHasTwoLinesOrOneInTheLook2000)
{
    CKitVisualManager look(TRUE);
    const COLORREF face = kitShared.colorFace, hi = kitShared.colorHighlight, sh = kitShared.colorShadow;
    {
        Canvas c(20, 30, face);
        look.PaintBarGripper(&c.dc(), CRect(0, 0, 20, 30), TRUE, nullptr);
        // Lines of 3 pixels from x = 8 and x = 12, raised.
        EXPECT_EQ(c.at(8, 15), hi);
        EXPECT_EQ(c.at(10, 15), sh);
        EXPECT_EQ(c.at(12, 15), hi);
        EXPECT_EQ(c.at(14, 15), sh);
        EXPECT_EQ(c.at(15, 15), face);
        EXPECT_EQ(c.at(8, 1), face);    // 2 pixels short of each end
        EXPECT_EQ(c.at(8, 27), hi);     // the extra highlight pixel
    }
    look.look2000 = TRUE;
    {
        Canvas c(20, 30, face);
        look.PaintBarGripper(&c.dc(), CRect(0, 0, 20, 30), TRUE, nullptr);
        EXPECT_EQ(c.at(9, 15), hi);
        EXPECT_EQ(c.at(11, 15), sh);
        EXPECT_EQ(c.at(13, 15), face);  // one line only
        EXPECT_EQ(c.at(9, 2), face);    // 3 pixels short of each end
        EXPECT_EQ(c.at(9, 26), sh);     // no extra pixel
    }
    {
        // A vertical bar: horizontal lines.
        Canvas c(30, 20, face);
        look.look2000 = FALSE;
        look.PaintBarGripper(&c.dc(), CRect(0, 0, 30, 20), FALSE, nullptr);
        // top 1 + 1 = 1..20: first line at (1 + 20) / 2 - 2 = 8.
        EXPECT_EQ(c.at(15, 8), hi);
        EXPECT_EQ(c.at(15, 10), sh);
        EXPECT_EQ(c.at(15, 12), hi);
        EXPECT_EQ(c.at(27, 8), hi);     // the extra pixel at right - 1
    }
}

TEST_F(LooksTest, ClassicProgressFillsItsShare)
{
    CKitVisualManager look(TRUE);
    const COLORREF back = RGB(255, 255, 255), bar = RGB(200, 0, 0);
    {
        Canvas c(100, 10, back);
        look.PaintStatusProgress(&c.dc(), nullptr, CRect(0, 0, 100, 10), 0, 50, bar, COLORREF(-1), COLORREF(-1), TRUE);
        for (int x = 0; x < 100; x += 7)
            EXPECT_EQ(c.at(x, 5), back) << x;
    }
    {
        Canvas c(100, 10, back);
        look.PaintStatusProgress(&c.dc(), nullptr, CRect(0, 0, 100, 10), 200, 50, bar, COLORREF(-1), COLORREF(-1),
                                 FALSE);
        EXPECT_EQ(c.at(0, 0), bar);
        EXPECT_EQ(c.at(24, 9), bar);
        EXPECT_EQ(c.at(25, 0), back);
    }
    {
        // The text sits in the middle, over the unfilled part.
        Canvas c(100, 16, back);
        look.PaintStatusProgress(&c.dc(), nullptr, CRect(0, 0, 100, 16), 200, 50, bar, COLORREF(-1), COLORREF(-1),
                                 TRUE);
        int ink = 0;
        for (int x = 30; x < 70; ++x)
            for (int y = 0; y < 16; ++y)
                ink += c.at(x, y) == kitShared.colorText;
        EXPECT_GT(ink, 10);
    }
}

TEST_F(LooksTest, ProgressPercentages)
{
    struct Case {
        int total, current;
        const char* text;
    };
    for (const Case& c : {Case{200, 50, "25%"}, Case{0, 50, ""}, Case{3, 1, "33%"}, Case{100, 100, "100%"},
                          Case{2000000000, 1000000000, "50%"}, Case{100, 0, "0%"}}) {
        EXPECT_STREQ(static_cast<LPCTSTR>(CKitVisualManager::ProgressPercentText(c.total, c.current)), c.text)
            << c.total << " " << c.current;
    }
}

TEST_F(LooksTest, ClassicFramesAtProbePixels)
{
    CKitVisualManager look(TRUE);
    const COLORREF face = kitShared.colorFace, hi = kitShared.colorHighlight, sh = kitShared.colorShadow;
    struct Pane {
        UINT style;
        COLORREF topLeft, bottomRight;
    };
    for (const Pane& p : {Pane{SBPS_NOBORDERS, face, face}, Pane{SBPS_POPOUT, hi, sh}, Pane{SBPS_NORMAL, sh, hi}}) {
        Canvas c(40, 20, face);
        look.PaintStatusPaneBorder(&c.dc(), nullptr, CRect(0, 0, 40, 20), 0, p.style);
        EXPECT_EQ(c.at(0, 0), p.topLeft) << p.style;
        EXPECT_EQ(c.at(39, 19), p.bottomRight) << p.style;
    }

    // A bar's border: lit leading edges with the 3-D style, the etched line
    // of a bar that does not dock, and the rectangle shrunk on each side.
    CKitToolBar bar;
    bar.m_dwStyle = CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_BORDER_3D;
    Canvas c(50, 20, RGB(1, 2, 3));
    CRect rect(0, 0, 50, 20);
    look.PaintBarBorder(&c.dc(), &bar, rect);
    EXPECT_EQ(rect, CRect(1, 0, 49, 20));
    EXPECT_EQ(c.at(0, 10), hi);
    EXPECT_EQ(c.at(49, 10), sh);
    EXPECT_EQ(c.at(20, 0), sh);
    EXPECT_EQ(c.at(20, 1), hi);
    EXPECT_EQ(c.at(20, 10), RGB(1, 2, 3));

    // A toolbar button: sunken when pressed, raised when hot, no frame else.
    CKitToolbarButton button;
    for (int state : {0, 1, 2}) {
        Canvas b(30, 30, face);
        look.PaintButtonBorder(&b.dc(), &button, CRect(0, 0, 30, 30), state);
        const COLORREF expected[] = {face, sh, hi};
        EXPECT_EQ(b.at(0, 0), expected[state]) << state;
    }
}

// -- the Office XP look ---------------------------------------------------------------------

TEST_F(LooksTest, OfficeXPSchemeFromTheSystemColours)
{
    ScopedColors colors({COLOR_BTNFACE, COLOR_WINDOW, COLOR_BTNSHADOW, COLOR_HIGHLIGHT},
                        {RGB(192, 192, 192), RGB(255, 255, 255), RGB(128, 128, 128), RGB(10, 36, 106)});
    ASSERT_EQ(kitShared.colorFace, RGB(192, 192, 192));
    ASSERT_GT(kitShared.bitsPerPixel, 8);
    CKitVisualManagerXP xp(TRUE);
    EXPECT_EQ(xp.colorMenuBorder, RGB(105, 105, 105));
    EXPECT_EQ(xp.colorPaneBorder, RGB(207, 207, 207));
    EXPECT_EQ(xp.colorSelectionFrame, RGB(10, 36, 106));
    EXPECT_EQ(xp.colorMenuLight, CKitEffectsPainter::ScaleColorF(RGB(255, 255, 255), 0.976, 0.973, 0.969));
    // A grey face gives a grey light face halfway to white.
    double h, s, l, lFace;
    CKitEffectsPainter::RGBToHSL(RGB(192, 192, 192), &h, &s, &lFace);
    CKitEffectsPainter::RGBToHSL(xp.colorFaceLight, &h, &s, &l);
    EXPECT_EQ(s, 0.0);
    EXPECT_NEAR(l, (1 + lFace) / 2, 0.01);
    // The hot fill is lighter than the selection and not the menu colour.
    EXPECT_GT(GetRValue(xp.colorHighlightArea), GetRValue(RGB(10, 36, 106)));
    EXPECT_NE(xp.colorHighlightArea, xp.colorMenuLight);
    EXPECT_LT(GetRValue(xp.colorHighlightDark), GetRValue(xp.colorHighlightArea));

    // A face above 0.9 luminance is the bars' face as it is.
    ScopedColors pale({COLOR_BTNFACE}, {RGB(240, 240, 240)});
    CKitVisualManagerXP xpPale(TRUE);
    EXPECT_EQ(xpPale.colorBarFace, RGB(240, 240, 240));
}

TEST_F(LooksTest, SharedResourcesAndTheSchemeAtEightBitsPerPixel)
{
    ScopedColors colors({COLOR_BTNFACE, COLOR_WINDOW, COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT},
                        {RGB(200, 190, 180), RGB(250, 250, 240), RGB(100, 90, 80), RGB(20, 20, 20),
                         RGB(255, 255, 250)});
    SetDepth(8);
    EXPECT_EQ(kitShared.bitsPerPixel, 8);
    EXPECT_EQ(kitShared.colorFace, RGB(200, 190, 180));
    EXPECT_EQ(kitShared.colorShadow, RGB(100, 90, 80));
    // The light brush is the face-and-highlight checkerboard, not a blend.
    LOGBRUSH lb = {};
    ASSERT_TRUE(GetObject(kitShared.brushLight.GetSafeHandle(), sizeof lb, &lb));
    EXPECT_NE(lb.lbStyle, UINT(BS_SOLID));

    CKitVisualManagerXP xp(TRUE);
    EXPECT_EQ(xp.colorMenuLight, RGB(250, 250, 240));
    EXPECT_EQ(xp.colorBarFace, RGB(200, 190, 180));
    EXPECT_EQ(xp.colorHighlightArea, RGB(200, 190, 180));
    EXPECT_EQ(xp.colorHighlightChecked, RGB(250, 250, 240));
    EXPECT_EQ(xp.colorDarkFace, RGB(20, 20, 20));
    EXPECT_EQ(xp.colorFaceLight, RGB(200, 190, 180));
    EXPECT_EQ(xp.colorPaneBorder, RGB(100, 90, 80));
    EXPECT_EQ(xp.colorMenuBorder, RGB(20, 20, 20));
    EXPECT_EQ(xp.colorPushButtonBorder, RGB(100, 90, 80));

    SetDepth(32);
    EXPECT_EQ(kitShared.bitsPerPixel, 32);
    ASSERT_TRUE(GetObject(kitShared.brushLight.GetSafeHandle(), sizeof lb, &lb));
    EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(227, 222, 215));   // the midpoint of face and highlight
}

TEST_F(LooksTest, SharedFontsAndRowHeights)
{
    ASSERT_TRUE(kitShared.fontTooltip.GetSafeHandle());
    ASSERT_TRUE(kitShared.fontStatus.GetSafeHandle());
    EXPECT_GT(kitShared.textHeight, 0);
    EXPECT_GT(kitShared.menuRowHeight, kitShared.textHeight);
    EXPECT_GE(kitShared.minRowHeightHorz, kitShared.textHeight);
    EXPECT_GE(kitShared.minRowHeightVert, kitShared.textHeightVertical);
    EXPECT_GT(kitShared.editHeight, kitShared.textHeight);
    EXPECT_EQ(&kitShared.fontMenuHorz(), &kitShared.fontRegular);
}

TEST_F(LooksTest, OfficeXPMenuBorderOpensTowardItsButton)
{
    CKitVisualManagerXP xp(TRUE);
    CKitToolbarMenuButton button;
    CKitPopupMenu menu;
    button.SetRect(CRect(10, 0, 50, 22));   // 40 pixels wide
    {
        Canvas c(100, 80, RGB(1, 2, 3));
        xp.PaintMenuBorder(&c.dc(), &menu, CRect(0, 0, 100, 80));
        EXPECT_EQ(c.at(20, 0), xp.colorMenuBorder);
        EXPECT_EQ(c.at(20, 1), xp.colorMenuLight);
        EXPECT_EQ(c.at(1, 40), xp.colorBarFace);   // the image column's edge
    }
    menu.SetParentButton(&button);
    button.m_pPopupMenu = &menu;
    ASSERT_EQ(button.GetDropDirection(), 1);
    {
        Canvas c(100, 80, RGB(1, 2, 3));
        xp.PaintMenuBorder(&c.dc(), &menu, CRect(0, 0, 100, 80));
        EXPECT_EQ(c.at(0, 0), xp.colorMenuBorder);
        EXPECT_EQ(c.at(1, 0), xp.colorBarFace);
        EXPECT_EQ(c.at(37, 0), xp.colorBarFace);
        EXPECT_EQ(c.at(38, 0), xp.colorMenuBorder);
        EXPECT_EQ(c.at(20, 79), xp.colorMenuBorder);
    }
    // Menu buttons of the menu mode open submenus beside them, unjoined.
    button.m_bMenuMode = TRUE;
    {
        Canvas c(100, 80, RGB(1, 2, 3));
        xp.PaintMenuBorder(&c.dc(), &menu, CRect(0, 0, 100, 80));
        EXPECT_EQ(c.at(0, 10), xp.colorMenuBorder);
    }
    button.m_pPopupMenu = nullptr;
}

TEST_F(LooksTest, OfficeXPButtonsAreFilledAndFramedWhenHot)
{
    CKitVisualManagerXP xp(TRUE);
    CKitToolBar bar;
    CKitToolbarButton button;
    button.m_pParentBar = &bar;
    const COLORREF back = xp.colorBarFace;
    {
        Canvas c(30, 30, back);
        xp.PaintButtonInterior(&c.dc(), &button, CRect(0, 0, 30, 30), CKitVisualManager::ButtonsIsRegular);
        xp.PaintButtonBorder(&c.dc(), &button, CRect(0, 0, 30, 30), CKitVisualManager::ButtonsIsRegular);
        EXPECT_EQ(c.at(15, 15), back);
        EXPECT_EQ(c.at(0, 0), back);
    }
    {
        Canvas c(30, 30, back);
        xp.PaintButtonInterior(&c.dc(), &button, CRect(0, 0, 30, 30), CKitVisualManager::ButtonsIsHighlighted);
        xp.PaintButtonBorder(&c.dc(), &button, CRect(0, 0, 30, 30), CKitVisualManager::ButtonsIsHighlighted);
        EXPECT_EQ(c.at(15, 15), xp.colorHighlightArea);
        EXPECT_EQ(c.at(0, 0), xp.colorSelectionFrame);
        EXPECT_EQ(c.at(29, 29), xp.colorSelectionFrame);
    }
    button.m_nStyle = TBBS_PRESSED;
    {
        Canvas c(30, 30, back);
        xp.PaintButtonInterior(&c.dc(), &button, CRect(0, 0, 30, 30), CKitVisualManager::ButtonsIsPressed);
        EXPECT_EQ(c.at(15, 15), xp.colorHighlightDark);
    }
    button.m_nStyle = TBBS_CHECKED;
    {
        Canvas c(30, 30, back);
        xp.PaintButtonInterior(&c.dc(), &button, CRect(0, 0, 30, 30), CKitVisualManager::ButtonsIsPressed);
        EXPECT_EQ(c.at(15, 15), xp.colorHighlightChecked);
    }
}

// -- the visual-styles look -----------------------------------------------------------------

// Draws a set of parts with one look and answers the pixels.
std::vector<COLORREF> DrawParts(CKitVisualManager& look)
{
    Canvas c(200, 60, RGB(1, 2, 3));
    CDC& dc = c.dc();
    CKitToolBar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
    CKitToolbarButton button;
    button.m_pParentBar = &bar;
    look.PaintBarBackground(&dc, &bar, CRect(0, 0, 200, 60), CRect());
    look.PaintSeparator(&dc, &bar, CRect(10, 0, 18, 30), TRUE);
    look.PaintButtonInterior(&dc, &button, CRect(20, 0, 44, 24), CKitVisualManager::ButtonsIsHighlighted);
    look.PaintButtonBorder(&dc, &button, CRect(20, 0, 44, 24), CKitVisualManager::ButtonsIsHighlighted);
    look.PaintStatusPaneBorder(&dc, nullptr, CRect(50, 0, 100, 20), 0, SBPS_NORMAL);
    look.PaintComboDropButton(&dc, CRect(110, 0, 126, 20), FALSE, FALSE, TRUE, nullptr);
    look.PaintBarGripper(&dc, CRect(130, 0, 140, 30), TRUE, &bar);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 60; y += 2)
        for (int x = 0; x < 200; x += 2)
            pixels.push_back(c.at(x, y));
    return pixels;
}

TEST_F(LooksTest, VisualStylesLookIsTheOfficeXPLookWithStylesOff)
{
    setenv("OSTREL_VISUAL_STYLE", "classic", 1);
    CKitWinXPVisualManager styled(TRUE);
    EXPECT_TRUE(styled.useXPFallback);
    EXPECT_EQ(styled.themeWindow, nullptr);
    EXPECT_FALSE(CKitWinXPVisualManager::IsThemeActive());
    EXPECT_EQ(styled.GetButtonExtraSize(), CSize(0, 0));
    CKitVisualManagerXP xp(TRUE);
    EXPECT_EQ(DrawParts(styled), DrawParts(xp));
}

TEST_F(LooksTest, VisualStylesLookDrawsThroughTheThemeModule)
{
    unsetenv("OSTREL_VISUAL_STYLE");
    CKitWinXPVisualManager styled(TRUE);
    ASSERT_NE(styled.themeLibraryHandle, nullptr) << "UxTheme.so beside the program";
    EXPECT_FALSE(styled.useXPFallback);
    const HTHEME before[] = {styled.themeToolbar, styled.themeRebar,    styled.themeButton, styled.themeStatus,
                             styled.themeWindow,  styled.themeComboBox, styled.themeProgress, styled.themeHeader,
                             styled.themeScrollBar, styled.themeExplorerBar, styled.themeTreeView};
    for (HTHEME h : before)
        EXPECT_NE(h, nullptr);
    EXPECT_TRUE(CKitWinXPVisualManager::IsThemeActive());
    EXPECT_EQ(styled.GetButtonExtraSize(), CSize(2, 2));
    CKitVisualManagerXP xp(TRUE);
    EXPECT_NE(DrawParts(styled), DrawParts(xp));

    // Popup menus: the menu colour and the classic raised double frame.
    CKitPopupMenuBar menuBar;
    Canvas c(60, 60, RGB(1, 2, 3));
    styled.PaintBarBackground(&c.dc(), &menuBar, CRect(0, 0, 60, 60), CRect(0, 0, 10, 10));
    EXPECT_EQ(c.at(40, 40), GetSysColor(COLOR_MENU));
    styled.PaintMenuBorder(&c.dc(), nullptr, CRect(0, 0, 60, 60));
    EXPECT_EQ(c.at(0, 0), kitShared.colorLight);
    EXPECT_EQ(c.at(59, 59), kitShared.colorDarkShadow);
    EXPECT_EQ(c.at(1, 1), kitShared.colorHighlight);

    // A colour change opens every class again; with styles off they stay shut.
    styled.OnUpdateColors();
    EXPECT_NE(styled.themeStatus, nullptr);
    EXPECT_FALSE(styled.useXPFallback);
    setenv("OSTREL_VISUAL_STYLE", "classic", 1);
    styled.OnUpdateColors();
    EXPECT_EQ(styled.themeWindow, nullptr);
    EXPECT_EQ(styled.themeToolbar, nullptr);
    EXPECT_TRUE(styled.useXPFallback);
}

// -- the toolbar's non-client helper --------------------------------------------------------

TEST_F(LooksTest, BarNonClientMarginsAndGripper)
{
    CKitToolBar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER;
    // A toolkit bar keeps its gripper inside its own leading border.
    bar.SetBorders(8, 2, 3, 2);
    CKitBarNcHelper helper(&bar);
    CRect rect(0, 0, 200, 30);
    helper.OnNcCalcSize(rect);
    EXPECT_EQ(rect, CRect(8, 3, 197, 27));

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "bars", WS_OVERLAPPED | WS_VISIBLE,
                                CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(bar.CreateEx(WS_EX_LAYOUTRTL, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                             CRect(0, 0, 200, 30), &parent, 1));
    rect = CRect(0, 0, 200, 30);
    helper.OnNcCalcSize(rect);
    EXPECT_EQ(rect, CRect(1, 3, 190, 27));   // shifted 7 to the left

    // Floating bars have no gripper.
    bar.m_dwStyle |= CBRS_FLOATING;
    EXPECT_TRUE(helper.GripperRect().IsRectEmpty());
    rect = CRect(0, 0, 200, 30);
    helper.OnNcCalcSize(rect);
    EXPECT_EQ(rect, CRect(8, 3, 197, 27));
    bar.DestroyWindow();
    parent.DestroyWindow();
}

// A toolbar whose non-client area is its helper's, as the bars wire it.
class CFramedBar : public CKitToolBar {
public:
    CKitBarNcHelper helper{this};

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCCALCSIZE) {
            // Both forms start with the window rectangle, turned into the client's.
            RECT* pRect = reinterpret_cast<RECT*>(lParam);
            CRect rect(*pRect);
            helper.OnNcCalcSize(rect);
            *pRect = rect;
            return 0;
        }
        if (message == WM_NCPAINT) {
            helper.OnNcPaint(reinterpret_cast<HRGN>(wParam));
            return 0;
        }
        return CKitToolBar::WindowProc(message, wParam, lParam);
    }
};

TEST_F(LooksTest, BarNonClientAreaShowsBorderAndGripperInTheLook)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "bars", WS_OVERLAPPED | WS_VISIBLE,
                                CRect(0, 0, 300, 200), nullptr, 0));
    CFramedBar bar;
    bar.m_dwStyle = CBRS_ALIGN_TOP | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER;
    bar.SetBorders(12, 2, 2, 2);
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &parent, 1));
    bar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    bar.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    CRect client;
    bar.GetClientRect(client);
    EXPECT_EQ(client.Size(), CSize(200 - 12 - 2, 30 - 3 - 3));
    EXPECT_EQ(bar.helper.GripperRect(), CRect(0, 0, 11, 30));

    // The classic gripper's two raised lines in the strip before the client
    // area; the client area itself is left alone.
    const COLORREF hi = kitShared.colorHighlight, sh = kitShared.colorShadow;
    Canvas c(200, 30, RGB(1, 2, 3));
    bar.helper.PaintFrame(&c.dc());
    EXPECT_EQ(c.at(3, 15), hi);
    EXPECT_EQ(c.at(5, 15), sh);
    EXPECT_EQ(c.at(7, 15), hi);
    EXPECT_EQ(c.at(100, 15), RGB(1, 2, 3));
    EXPECT_EQ(c.at(100, 29), sh);                      // the bottom border
    EXPECT_EQ(c.at(100, 1), kitShared.colorFace);      // background around the client area

    // Floating: no gripper.
    bar.m_dwStyle |= CBRS_FLOATING;
    Canvas f(200, 30, RGB(1, 2, 3));
    bar.helper.PaintFrame(&f.dc());
    EXPECT_EQ(f.at(3, 15), kitShared.colorFace);
    bar.DestroyWindow();
    parent.DestroyWindow();
}

// -- the dialog helper ----------------------------------------------------------------------

class DialogHelperTest : public LooksTest {
protected:
    static constexpr UINT kLabel = 101, kEdit = 102;
    void SetUp() override
    {
        LooksTest::SetUp();
        CDialogTemplate t("Options", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 160, 100);
        t.AddControl(CDialogTemplate::Button, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 70, 50, 14, IDOK);
        t.AddControl(CDialogTemplate::Static, "Label", 0, 5, 5, 50, 10, kLabel);
        t.AddControl(CDialogTemplate::Edit, "", WS_BORDER, 5, 20, 50, 12, kEdit);
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPED | WS_VISIBLE,
                                   CRect(0, 0, 50, 50), nullptr, 0));
        ASSERT_TRUE(dlg.CreateIndirect(t.Get(), &owner));
        dlg.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Pump();
    }
    void TearDown() override
    {
        if (::IsWindow(hPopup))
            ::DestroyWindow(hPopup);   // the frame deletes itself
        dlg.SetActiveMenu(nullptr);
        if (dlg.GetSafeHwnd())
            dlg.DestroyWindow();
        if (owner.GetSafeHwnd())
            owner.DestroyWindow();
        Pump();
        LooksTest::TearDown();
    }
    void OpenPopup()
    {
        auto* popup = new CKitPopupMenu;
        ASSERT_TRUE(popup->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE,
                                    CRect(600, 100, 700, 250), &dlg, 0));
        hPopup = popup->GetSafeHwnd();
        dlg.SetActiveMenu(popup);
        ASSERT_TRUE(CKitDialogHelper::IsHookInstalled());
        ASSERT_EQ(CKitDialogHelper::GetPopupOwner(), &dlg.Helper());
        Pump();
    }
    CWnd owner;
    CKitDialog dlg;
    HWND hPopup = nullptr;
    bool PopupOpen() const { return ::IsWindow(hPopup); }
};

TEST_F(DialogHelperTest, ClickOutsideTheDialogClosesItsPopup)
{
    OpenPopup();
    // A click inside the popup leaves it open.
    win::testing::inject::click(POINT{650, 150});
    Pump();
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(CKitPopupMenu::GetActivePopupMenu()->GetSafeHwnd(), hPopup);
    // A click on another window of the program, outside the dialog.
    win::testing::inject::click(POINT{25, 25});
    Pump();
    EXPECT_FALSE(PopupOpen());
}

TEST_F(DialogHelperTest, AltClosesThePopupAndKeysGoToIt)
{
    OpenPopup();
    MSG key = {dlg.GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0};
    EXPECT_TRUE(dlg.PreTranslateMessage(&key));
    MSG up = {dlg.GetSafeHwnd(), WM_SYSKEYUP, VK_MENU, 0};
    EXPECT_TRUE(dlg.PreTranslateMessage(&up));
    EXPECT_TRUE(PopupOpen());
    dlg.SetActiveWindow();
    dlg.GetDlgItem(IDOK)->SetFocus();
    Pump();
    win::testing::inject::key(VK_MENU);
    Pump();
    EXPECT_FALSE(PopupOpen());
    // With no popup the dialog gets its keys.
    dlg.SetActiveMenu(nullptr);
    EXPECT_FALSE(CKitDialogHelper::IsHookInstalled());
    EXPECT_FALSE(dlg.Helper().PreTranslateMessage(&key));
}

TEST_F(DialogHelperTest, AcceleratorsAreCountedAndConsumedWhileAPopupIsOpen)
{
    const UINT before = KitCommandUsage().GetCount(40001);
    OpenPopup();
    EXPECT_TRUE(dlg.Helper().OnCommand(MAKEWPARAM(40001, 1), 0));
    EXPECT_EQ(KitCommandUsage().GetCount(40001), before + 1);
    Pump();
    // A command from a control is not the helper's.
    EXPECT_FALSE(dlg.Helper().OnCommand(MAKEWPARAM(40001, 0), 0));
    EXPECT_EQ(KitCommandUsage().GetCount(40001), before + 1);
}

TEST_F(DialogHelperTest, BackgroundPictureTilesTheWholeClientArea)
{
    // Without settings the dialog paints as the framework's.
    CRect client;
    dlg.GetClientRect(client);
    {
        Canvas c(client.Width(), client.Height(), RGB(1, 2, 3));
        dlg.SendMessage(WM_ERASEBKGND, WPARAM(c.dc().GetSafeHdc()));
        EXPECT_EQ(c.at(client.Width() - 1, client.Height() - 1), GetSysColor(COLOR_BTNFACE));
    }
    Canvas tile(7, 5, RGB(0, 128, 255));
    HBITMAP hTile = CreateCompatibleBitmap(tile.dc().GetSafeHdc(), 7, 5);
    {
        CDC mem;
        mem.Attach(CreateCompatibleDC(tile.dc().GetSafeHdc()));
        HGDIOBJ old = SelectObject(mem.GetSafeHdc(), hTile);
        mem.FillSolidRect(0, 0, 7, 5, RGB(0, 128, 255));
        SelectObject(mem.GetSafeHdc(), old);
        DeleteDC(mem.Detach());
    }
    dlg.SetBackgroundImage(hTile, CKitDialog::BACKGR_TILE, TRUE, FALSE);
    dlg.SetWindowPos(nullptr, 0, 0, 331, 217, SWP_NOMOVE | SWP_NOZORDER);
    dlg.GetClientRect(client);
    Canvas c(client.Width(), client.Height(), RGB(1, 2, 3));
    dlg.SendMessage(WM_ERASEBKGND, WPARAM(c.dc().GetSafeHdc()));
    EXPECT_EQ(c.at(0, 0), RGB(0, 128, 255));
    EXPECT_EQ(c.at(client.Width() - 1, client.Height() - 1), RGB(0, 128, 255));
    EXPECT_EQ(c.at(client.Width() / 2, client.Height() / 2), RGB(0, 128, 255));
}

} // namespace

namespace {

// With a background of its own, the dialog's labels and check boxes are drawn
// transparently over it; other controls and a plain dialog keep the colours
// of the framework.
TEST_F(DialogHelperTest, LabelsAreTransparentOnlyOverABackground)
{
    CClientDC dc(&dlg);
    const HBRUSH hNull = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    auto ask = [&](UINT message, UINT id) {
        return reinterpret_cast<HBRUSH>(
            dlg.SendMessage(message, WPARAM(dc.GetSafeHdc()), LPARAM(dlg.GetDlgItem(id)->GetSafeHwnd())));
    };
    EXPECT_NE(ask(WM_CTLCOLORSTATIC, kLabel), hNull);
    dlg.SetBackgroundColor(RGB(0, 90, 160), FALSE);
    EXPECT_EQ(ask(WM_CTLCOLORSTATIC, kLabel), hNull);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_NE(ask(WM_CTLCOLOREDIT, kEdit), hNull);
    CRect client;
    dlg.GetClientRect(client);
    Canvas c(client.Width(), client.Height(), RGB(1, 2, 3));
    dlg.SendMessage(WM_ERASEBKGND, WPARAM(c.dc().GetSafeHdc()));
    EXPECT_EQ(c.at(client.Width() / 2, client.Height() - 1), RGB(0, 90, 160));
}

} // namespace
