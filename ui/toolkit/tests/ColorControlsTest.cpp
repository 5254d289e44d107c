// The colour controls: the colour bar's cells and layout, its popup under
// a colour button, the menu buttons that share one colour per command, the
// colour dialog's honeycomb, greys and typed components.
#include "KitTest.h"

#include "BarsGallery.h"
#include "kit/ColorBar.h"
#include "kit/ColorButton.h"
#include "kit/ColorDialog.h"
#include "kit/ColorPopup.h"
#include "kit/EffectsPainter.h"
#include "kit/SharedResources.h"

#include "win/Responder.h"

#include <cmath>
#include <map>
#include <set>

using namespace kittest;
using namespace win::testing;

namespace {

constexpr UINT kButtonId = 1200;
constexpr UINT kColorCommand = 33001;

class CColorHost : public CWnd {
public:
    std::map<UINT, int> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        ++commands[UINT(LOWORD(wParam))];
        return CWnd::OnCommand(wParam, lParam);
    }
};

class ColorControlsTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        CKitColorMenuButton::ResetColorMap();
        const CString cls = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        ASSERT_TRUE(host.CreateEx(0, cls, "Colours", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 520, 420),
                                  nullptr, 0));
        Pump();
    }
    void TearDown() override
    {
        host.DestroyWindow();
        Pump();
        CKitColorMenuButton::ResetColorMap();
        KitTest::TearDown();
    }

    static std::vector<CColorButton*> Cells(CKitColorBar& bar)
    {
        std::vector<CColorButton*> cells;
        for (int i = 0; i < bar.GetButtonCount(); ++i)
            if (auto* pCell = DYNAMIC_DOWNCAST(CColorButton, bar.GetButtonAt(i)))
                cells.push_back(pCell);
        return cells;
    }
    static CColorButton* CellOfKind(CKitColorBar& bar, CColorButton::Kind kind)
    {
        for (CColorButton* pCell : Cells(bar))
            if (pCell->GetKind() == kind)
                return pCell;
        return nullptr;
    }

    CColorHost host;
};

KitColorList DefaultColors()
{
    KitColorList colors;
    CKitColorBar::InitColors(nullptr, colors);
    return colors;
}

// -- the bar's model --------------------------------------------------------------------------

TEST_F(ColorControlsTest, DefaultPaletteGivesTwentyCellsInFiveColumnsAndFourRows)
{
    const KitColorList colors = DefaultColors();
    ASSERT_EQ(colors.size(), 20u);
    CKitColorBar bar(colors, RGB(255, 0, 0), nullptr, nullptr, nullptr, {}, -1, -1, -1, 0, UINT(-1), nullptr);
    bar.SetCellSize(CSize(20, 20));
    const CSize size = bar.CalcSize(FALSE);
    EXPECT_EQ(size, CSize(20 * 5 + 8, 20 * 4 + 8));
    bar.LayoutCells(CRect(0, 0, size.cx, size.cy));
    const auto cells = Cells(bar);
    ASSERT_EQ(cells.size(), 20u);
    std::set<int> xs, ys;
    for (CColorButton* pCell : cells) {
        xs.insert(pCell->Rect().left);
        ys.insert(pCell->Rect().top);
        EXPECT_LE(pCell->Rect().right, size.cx - 4);
        EXPECT_LE(pCell->Rect().bottom, size.cy - 4);
    }
    EXPECT_EQ(xs.size(), 5u);
    EXPECT_EQ(ys.size(), 4u);
}

TEST_F(ColorControlsTest, PickedCellShowsOnlyForAColourOutsideTheGrid)
{
    const KitColorList colors = DefaultColors();
    struct Case {
        COLORREF selected;
        BOOL shown;
    } cases[] = {{colors[3], FALSE}, {RGB(1, 2, 3), TRUE}, {kKitNoColor, FALSE}};
    for (const Case& c : cases) {
        CKitColorBar bar(colors, c.selected, "Automatic", "More Colors...", nullptr, {}, -1, -1, -1, RGB(0, 0, 0),
                         UINT(-1), nullptr);
        bar.SetCellSize(CSize(18, 18));
        const CSize size = bar.CalcSize(FALSE);
        bar.LayoutCells(CRect(0, 0, size.cx, size.cy));
        CColorButton* pPicked = CellOfKind(bar, CColorButton::Picked);
        CColorButton* pOther = CellOfKind(bar, CColorButton::Other);
        CColorButton* pAuto = CellOfKind(bar, CColorButton::Automatic);
        ASSERT_TRUE(pPicked && pOther && pAuto);
        EXPECT_EQ(!pPicked->IsHidden(), bool(c.shown)) << std::hex << c.selected;
        EXPECT_EQ(pPicked->m_bHighlight, c.shown);
        EXPECT_EQ(pAuto->m_bHighlight, c.selected == kKitNoColor);
        if (c.shown) {
            // Beside the other-colour button, in its row.
            EXPECT_EQ(pPicked->Rect().left, pOther->Rect().right);
            EXPECT_GE(pPicked->Rect().top, pOther->Rect().top - 4);
        }
    }
}

TEST_F(ColorControlsTest, DocumentColoursOnlyInAPopupAndDoubledSeparatorsCollapse)
{
    const KitColorList colors = DefaultColors();
    const KitColorList docColors = {RGB(10, 20, 30), RGB(40, 50, 60)};
    CKitColorBar popupBar(colors, kKitNoColor, nullptr, "Other", "Document", docColors, 5, -1, -1, 0, kColorCommand,
                          nullptr);
    CKitColorBar docked(popupBar, kColorCommand);  // a bar of its own, docked (no window: not floating)
    for (CKitColorBar* pBar : {&popupBar, &docked})
        pBar->SetCellSize(CSize(16, 16));
    EXPECT_GT(popupBar.CalcSize(FALSE).cy, docked.CalcSize(FALSE).cy);

    for (CKitColorBar* pBar : {&popupBar, &docked}) {
        const CSize size = pBar->CalcSize(FALSE);
        pBar->LayoutCells(CRect(0, 0, size.cx, size.cy));
        int nDocShown = 0;
        for (CColorButton* pCell : Cells(*pBar))
            if (pCell->GetKind() == CColorButton::Document && !pCell->Rect().IsRectEmpty())
                ++nDocShown;
        EXPECT_EQ(nDocShown, pBar == &popupBar ? 2 : 0);
    }

    // A separator right after another takes no room.
    const int iFirstSeparator = [&] {
        for (int i = 0; i < popupBar.GetButtonCount(); ++i)
            if (popupBar.GetButtonAt(i)->IsSeparator())
                return i;
        return -1;
    }();
    ASSERT_GE(iFirstSeparator, 0);
    popupBar.InsertSeparator(iFirstSeparator + 1);
    popupBar.LayoutCells(CRect(CPoint(0, 0), popupBar.CalcSize(FALSE)));
    EXPECT_FALSE(popupBar.GetButtonAt(iFirstSeparator)->Rect().IsRectEmpty());
    EXPECT_TRUE(popupBar.GetButtonAt(iFirstSeparator + 1)->Rect().IsRectEmpty());
}

TEST_F(ColorControlsTest, FitExtentStopsAtTheLargestSizeThatFits)
{
    // A layout that grows in steps of three never equals most targets: the
    // fit must still stop, from below and from above.
    const auto measure = [](int v) { return 3 * v + 8; };
    struct Case {
        int start, target, expected;
    } cases[] = {{2, 50, 14}, {40, 50, 14}, {14, 50, 14}, {5, 51, 14}, {5, 53, 15}, {9, 5, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CKitColorBar::FitExtent(c.start, c.target, measure), c.expected)
            << c.start << " -> " << c.target;
}

TEST_F(ColorControlsTest, ControlFitsItsCellsToTheRectangle)
{
    CKitColorBar bar;
    const CRect rect(10, 10, 170, 110);
    ASSERT_TRUE(bar.CreateControl(&host, rect, 1300));
    Pump();
    CRect client;
    bar.GetClientRect(client);
    const CSize used = bar.CalcSize(FALSE);
    EXPECT_LE(used.cx, client.Width());
    EXPECT_LE(used.cy, client.Height());
    EXPECT_EQ(bar.GetCellSize().cx, bar.GetCellSize().cy);
    // One pixel more per cell would not fit in one direction at least.
    const CSize cell = bar.GetCellSize();
    bar.SetCellSize(CSize(cell.cx + 2, cell.cy + 2));
    const CSize bigger = bar.CalcSize(FALSE);
    EXPECT_TRUE(bigger.cx > client.Width() || bigger.cy > client.Height());
    bar.SetCellSize(cell);
    EXPECT_TRUE(save_window_png(host.GetSafeHwnd(), "toolkit-color-bar-control.png", true));
    bar.DestroyWindow();
}

TEST_F(ColorControlsTest, CellTooltips)
{
    CColorButton plain(RGB(0xFF, 0x00, 0x80));
    EXPECT_EQ(plain.GetToolTipText(), CString("Hex={FF,00,80}"));
    CColorButton other(kKitNoColor, FALSE, CColorButton::Other, "&More Colors...");
    EXPECT_EQ(other.GetToolTipText(), CString("More Colors..."));
    plain.m_nStyle |= TBBS_DISABLED;
    EXPECT_TRUE(plain.GetToolTipText().IsEmpty());
}

// -- the dialog button and its popup ----------------------------------------------------------

TEST_F(ColorControlsTest, AutomaticCellGivesMinusOneAndTheParentHearsOfIt)
{
    CKitColorButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, CRect(20, 20, 120, 44), &host,
                              kButtonId));
    button.EnableAutomaticButton("Automatic", RGB(0, 0, 255));
    button.EnableOtherButton("More Colors...");
    button.SetColor(RGB(255, 0, 0));
    Pump();

    button.ShowColorPopup();
    Pump();
    CColorPopup* pPopup = button.GetPopup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(desk->screenshot("toolkit-color-popup.png"));
    CKitColorBar& bar = pPopup->GetColorBar();
    CColorButton* pAuto = CellOfKind(bar, CColorButton::Automatic);
    ASSERT_NE(pAuto, nullptr);
    EXPECT_FALSE(pAuto->m_bHighlight);

    // A click on the automatic cell, through the real queue.
    const CPoint pt = pAuto->Rect().CenterPoint();
    inject::click(bar.GetSafeHwnd(), pt);
    Pump();
    EXPECT_EQ(button.GetColor(), kKitNoColor);
    EXPECT_EQ(host.commands[kButtonId], 1);
    EXPECT_EQ(button.GetPopup(), nullptr);
    EXPECT_TRUE(save_window_png(host.GetSafeHwnd(), "toolkit-color-button-automatic.png", true));

    // A second click while the popup is open closes it.
    button.ShowColorPopup();
    Pump();
    ASSERT_NE(button.GetPopup(), nullptr);
    button.ShowColorPopup();
    Pump();
    EXPECT_EQ(button.GetPopup(), nullptr);
    EXPECT_EQ(host.commands[kButtonId], 1);
    button.DestroyWindow();
}

TEST_F(ColorControlsTest, OtherCellOpensTheColourDialogAndCancelSendsNothing)
{
    CKitColorButton button;
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 20, 120, 44), &host, kButtonId));
    button.EnableOtherButton("More Colors...");
    button.SetColor(RGB(1, 2, 3));
    Pump();

    for (const bool bAccept : {false, true}) {
        button.ShowColorPopup();
        Pump();
        ASSERT_NE(button.GetPopup(), nullptr);
        CKitColorBar& bar = button.GetPopup()->GetColorBar();
        CColorButton* pOther = CellOfKind(bar, CColorButton::Other);
        ASSERT_NE(pOther, nullptr);
        Responder answers;
        if (bAccept) {
            answers.drive([](HWND dlg) {
                auto* pDlg = DYNAMIC_DOWNCAST(CKitColorDialog, CWnd::FromHandlePermanent(dlg));
                ASSERT_NE(pDlg, nullptr);
                CColorPage2* pCustom = pDlg->GetCustomPage();
                pDlg->GetSheet()->SetActivePage(1);
                ASSERT_TRUE(pCustom->GetSafeHwnd());
                pCustom->SetDlgItemText(IDC_KIT_COLOR_RED, "10");
                pCustom->SetDlgItemText(IDC_KIT_COLOR_GREEN, "200");
                pCustom->SetDlgItemText(IDC_KIT_COLOR_BLUE, "30");
            });
            answers.press(IDOK).expecting("Colors");
        } else {
            answers.press(IDCANCEL).expecting("Colors");
        }
        bar.OnSendCommand(pOther);
        Pump();
        EXPECT_EQ(answers.pending(), 0u);
        EXPECT_EQ(button.GetPopup(), nullptr);
        if (bAccept) {
            EXPECT_EQ(button.GetColor(), RGB(10, 200, 30));
            EXPECT_EQ(host.commands[kButtonId], 1);
        } else {
            EXPECT_EQ(button.GetColor(), RGB(1, 2, 3));
            EXPECT_EQ(host.commands[kButtonId], 0);
        }
    }
    button.DestroyWindow();
}

// -- the menu buttons of one command ----------------------------------------------------------

TEST_F(ColorControlsTest, TwoButtonsOfOneCommandStayInStep)
{
    // The frame deletes itself when its window goes.
    auto* pGallery = new CBarsGallery;
    CBarsGallery& gallery = *pGallery;
    ASSERT_TRUE(gallery.CreateGallery(20, 20));
    Pump();
    ASSERT_GE(gallery.BarCount(), 2);
    CKitColorMenuButton proto(kColorCommand, "Fill Color");
    proto.EnableAutomaticButton("Automatic", RGB(0, 0, 0));
    proto.SetImage(gallery.Bar(0).GetButtonAt(0)->GetImage());  // an image, so the colour strip shows
    gallery.Bar(0).InsertButton(proto, 0);
    gallery.Bar(1).InsertButton(proto, 0);
    gallery.Bar(0).AdjustLayout();
    gallery.Bar(1).AdjustLayout();
    gallery.RecalcLayout();
    Pump();
    auto find = [&](int iBar) {
        CKitToolBar& bar = gallery.Bar(iBar);
        return DYNAMIC_DOWNCAST(CKitColorMenuButton, bar.GetButtonAt(bar.CommandToIndex(kColorCommand)));
    };
    CKitColorMenuButton* a = find(0);
    CKitColorMenuButton* b = find(1);
    ASSERT_TRUE(a && b && a != b);

    a->SetColor(RGB(0, 128, 0), TRUE);
    EXPECT_EQ(b->GetColor(), RGB(0, 128, 0));
    EXPECT_EQ(CKitColorMenuButton::GetColorByCmdID(kColorCommand), RGB(0, 128, 0));

    // A choice in the popup of one reaches the other.
    CKitPopupMenu* pPopup = b->CreatePopupMenu();
    ASSERT_NE(pPopup, nullptr);
    auto* pColorPopup = DYNAMIC_DOWNCAST(CColorPopup, pPopup);
    ASSERT_NE(pColorPopup, nullptr);
    EXPECT_EQ(pColorPopup->GetColorBar().GetColor(), RGB(0, 128, 0));
    delete pPopup;

    b->SetColor(kKitNoColor, TRUE);
    EXPECT_EQ(a->GetColor(), kKitNoColor);

    // A new button of the command starts with the command's colour.
    CKitColorMenuButton late(kColorCommand, "Fill Color");
    EXPECT_EQ(late.GetColor(), kKitNoColor);
    a->SetColor(RGB(9, 9, 9), TRUE);
    CKitColorMenuButton later(kColorCommand, "Fill Color");
    EXPECT_EQ(later.GetColor(), RGB(9, 9, 9));
    a->SetColor(RGB(255, 0, 0), TRUE);
    gallery.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    EXPECT_TRUE(save_window_png(gallery.GetSafeHwnd(), "toolkit-color-menu-buttons.png", true));
    gallery.DestroyWindow();
    Pump();
}

TEST_F(ColorControlsTest, MenuButtonRecordRoundTrip)
{
    CKitColorMenuButton button(kColorCommand, "Fill Color");
    button.EnableAutomaticButton("Automatic", RGB(1, 1, 1));
    button.EnableOtherButton("More...", FALSE);
    button.m_nColumns = 8;
    button.m_nVertDockColumns = 3;
    button.m_nHorzDockRows = 2;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        button.Serialize(ar);
    }
    file.SeekToBegin();
    CKitColorMenuButton copy;
    {
        CArchive ar(&file, CArchive::load);
        copy.Serialize(ar);
    }
    EXPECT_EQ(copy.m_nID, kColorCommand);
    EXPECT_EQ(copy.m_Colors, button.m_Colors);
    EXPECT_EQ(copy.m_nColumns, 8);
    EXPECT_EQ(copy.m_nVertDockColumns, 3);
    EXPECT_EQ(copy.m_nHorzDockRows, 2);
    EXPECT_TRUE(copy.m_bIsAutomaticButton);
    EXPECT_TRUE(copy.m_bIsOtherButton);
    EXPECT_TRUE(copy.m_bStdColorDlg);
    EXPECT_EQ(copy.m_strOtherButtonLabel, CString("More..."));
    EXPECT_EQ(copy.m_clrAutomatic, RGB(1, 1, 1));
}

// -- the colour dialog ---------------------------------------------------------------------------

TEST_F(ColorControlsTest, HoneycombHas127CellsWhiteCentreDarkerRings)
{
    const auto cells = CColorPickerCtrl::BuildHoneycomb(CRect(0, 0, 200, 180));
    ASSERT_EQ(cells.size(), 127u);
    EXPECT_EQ(cells[0].color, RGB(255, 255, 255));
    EXPECT_EQ(cells[0].x, 100);
    EXPECT_EQ(cells[0].y, 90);
    // Ring k holds 6k cells; its mean luminance falls ring by ring.
    double previous = 2.0;
    size_t i = 1;
    for (int k = 1; k <= 6; ++k) {
        double sum = 0;
        for (int j = 0; j < 6 * k; ++j, ++i) {
            double H, S, L;
            CKitEffectsPainter::RGBToHSL(cells[i].color, &H, &S, &L);
            sum += L;
        }
        const double mean = sum / (6 * k);
        EXPECT_LT(mean, previous) << "ring " << k;
        previous = mean;
    }
    // Every cell is found by its own centre.
    for (const KitHexCell& cell : cells)
        EXPECT_TRUE(cell.Contains(CPoint(cell.x, cell.y)));
    EXPECT_FALSE(cells[0].Contains(CPoint(cells[0].x + cells[0].size, cells[0].y)));
}

TEST_F(ColorControlsTest, GreysSnapAndComponentsNeverDrift)
{
    struct Case {
        int v, t, expected;
    } snaps[] = {{195, 7, 192}, {128, 7, 128}, {192, 7, 192}, {5, 7, 0}, {250, 7, 255}, {133, 7, 128},
                 {140, 7, 140}, {100, 0, 100}, {200, 16, 192}};
    for (const Case& c : snaps)
        EXPECT_EQ(CColorPickerCtrl::Snap(c.v, c.t), c.expected) << c.v << " / " << c.t;

    const auto greys = CColorPickerCtrl::BuildGreys(CRect(0, 0, 260, 40));
    ASSERT_EQ(greys.size(), 17u);
    EXPECT_EQ(greys.front().color, RGB(255, 255, 255));
    EXPECT_EQ(greys.back().color, RGB(0, 0, 0));
    EXPECT_EQ(greys[4].color, RGB(192, 192, 192));  // 195 snapped
    EXPECT_GT(greys[1].y, 0);
    EXPECT_NE(greys[1].y, greys[2].y);  // alternating rows

    // A typed component shows as typed, however often it goes round.
    for (int v = 0; v <= 255; ++v) {
        int shown = v;
        for (int round = 0; round < 3; ++round)
            shown = CColorPickerCtrl::ToComponent(CColorPickerCtrl::FromComponent(shown));
        ASSERT_EQ(shown, v);
    }
    EXPECT_EQ(CColorPickerCtrl::ToComponent(1.0), 255);
}

TEST_F(ColorControlsTest, TypedRgbAndHslAgreeBothWays)
{
    CKitColorDialog dlg(RGB(255, 0, 0), 0, &host);
    ASSERT_TRUE(dlg.CreateModeless(&host));
    dlg.ShowWindow(SW_SHOW);
    Pump();
    CColorPage2* pCustom = dlg.GetCustomPage();
    ASSERT_TRUE(dlg.GetSheet()->SetActivePage(1));
    Pump();
    ASSERT_TRUE(pCustom->GetSafeHwnd());
    auto field = [&](UINT id) {
        CString s;
        pCustom->GetDlgItemText(int(id), s);
        return std::atoi(s);
    };
    // Red shows as hue 0, full saturation, half luminance.
    EXPECT_EQ(field(IDC_KIT_COLOR_RED), 255);
    EXPECT_EQ(field(IDC_KIT_COLOR_SAT), 255);
    EXPECT_EQ(field(IDC_KIT_COLOR_LUM), 128);

    // RGB typed: HSL follows and the dialog's new colour is the one typed.
    pCustom->SetDlgItemText(IDC_KIT_COLOR_RED, "40");
    pCustom->SetDlgItemText(IDC_KIT_COLOR_GREEN, "80");
    pCustom->SetDlgItemText(IDC_KIT_COLOR_BLUE, "120");
    Pump();
    EXPECT_EQ(dlg.GetColor(), RGB(40, 80, 120));
    double H, S, L;
    CKitEffectsPainter::RGBToHSL(RGB(40, 80, 120), &H, &S, &L);
    EXPECT_EQ(field(IDC_KIT_COLOR_HUE), CColorPickerCtrl::ToComponent(H));
    EXPECT_EQ(field(IDC_KIT_COLOR_SAT), CColorPickerCtrl::ToComponent(S));
    EXPECT_EQ(field(IDC_KIT_COLOR_LUM), CColorPickerCtrl::ToComponent(L));
    EXPECT_TRUE(save_window_png(dlg.GetSafeHwnd(), "toolkit-color-dialog-custom.png"));

    // HSL typed: the fields stay as typed and RGB follows.
    pCustom->SetDlgItemText(IDC_KIT_COLOR_HUE, "170");
    pCustom->SetDlgItemText(IDC_KIT_COLOR_SAT, "100");
    pCustom->SetDlgItemText(IDC_KIT_COLOR_LUM, "77");
    Pump();
    EXPECT_EQ(field(IDC_KIT_COLOR_HUE), 170);
    EXPECT_EQ(field(IDC_KIT_COLOR_SAT), 100);
    EXPECT_EQ(field(IDC_KIT_COLOR_LUM), 77);
    const COLORREF expected = CKitEffectsPainter::HLSToRGB(170 / 255.0, 77 / 255.0, 100 / 255.0);
    EXPECT_EQ(dlg.GetColor(), expected);
    EXPECT_EQ(RGB(field(IDC_KIT_COLOR_RED), field(IDC_KIT_COLOR_GREEN), field(IDC_KIT_COLOR_BLUE)), expected);

    // An out-of-range value changes nothing.
    pCustom->SetDlgItemText(IDC_KIT_COLOR_RED, "300");
    Pump();
    EXPECT_EQ(dlg.GetColor(), expected);

    // The honeycomb: a click picks a cell and the custom page follows.
    ASSERT_TRUE(dlg.GetSheet()->SetActivePage(0));
    Pump();
    CColorPage1* pStandard = dlg.GetStandardPage();
    CColorPickerCtrl& hex = pStandard->m_hexpicker;
    ASSERT_EQ(hex.GetCells().size(), 127u);
    const KitHexCell cell = hex.GetCells()[10];
    inject::click(hex.GetSafeHwnd(), CPoint(cell.x, cell.y));
    Pump();
    EXPECT_EQ(dlg.GetColor(), cell.color);
    EXPECT_EQ(RGB(field(IDC_KIT_COLOR_RED), field(IDC_KIT_COLOR_GREEN), field(IDC_KIT_COLOR_BLUE)), cell.color);
    EXPECT_TRUE(save_window_png(dlg.GetSafeHwnd(), "toolkit-color-dialog-standard.png"));
    dlg.DestroyWindow();
    Pump();
}

TEST_F(ColorControlsTest, LuminanceBarKeysStopAtTheEnds)
{
    CColorPickerCtrl lum;
    ASSERT_TRUE(lum.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 40, 150), &host, 1400));
    lum.SetType(CColorPickerCtrl::Luminance);
    lum.SetHLS(0.3, 1.0, 0.5);
    lum.SetFocus();
    Pump();
    host.commands.clear();
    inject::key(VK_UP);
    Pump();
    double L = 0;
    lum.GetHLS(nullptr, &L, nullptr);
    EXPECT_DOUBLE_EQ(L, 1.0);
    EXPECT_EQ(host.commands[1400], 0);
    inject::key(VK_DOWN);
    Pump();
    lum.GetHLS(nullptr, &L, nullptr);
    EXPECT_NEAR(L, 0.95, 1e-9);
    EXPECT_EQ(host.commands[1400], 1);
    lum.DestroyWindow();
}

} // namespace
