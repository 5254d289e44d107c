#include "LookGallery.h"

#include "kit/MenuGlyphs.h"
#include "kit/MenuBar.h"
#include "kit/PopupMenu.h"
#include "kit/SharedResources.h"
#include "kit/SizingControlBar.h"
#include "kit/StatusBar.h"
#include "kit/ToolBar.h"
#include "kit/VisualManagerXP.h"
#include "kit/WinXPVisualManager.h"

#include <functional>
#include <vector>

namespace {

constexpr int kColumns = 10;
constexpr int kCellWidth = 80;
constexpr int kCellHeight = 50;
constexpr int kLabelHeight = 14;
constexpr int kTitleHeight = 18;
constexpr int kMargin = 8;

// The objects the operations read, in the states a cell asks for.
struct Props {
    CKitToolBar toolBar;
    CKitMenuBar menuBar;
    CKitPopupMenuBar popupBar;
    CKitSizingControlBar sizingBar;
    CKitToolbarButton button;
    CKitToolbarMenuButton menuButton;
    CKitPopupMenu popup;
    CKitCaptionButton caption;
    CKitTasksGroup group;
    CKitTask task;

    Props()
    {
        toolBar.m_dwStyle = CBRS_ALIGN_TOP | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM | CBRS_BORDER_3D | CBRS_GRIPPER;
        button.m_pParentBar = &toolBar;
        menuButton.m_pParentBar = &toolBar;
        group.m_strName = "Tasks";
        group.m_nCaptionVOffset = 1;   // the cell is shorter than a pane's caption
        task.m_strName = "Open table";
    }
};

struct Cell {
    const char* label;
    std::function<void(CDC*, CKitVisualManager&, Props&, CRect)> draw;
};

void Button(CDC* pDC, CKitVisualManager& look, CKitToolbarButton& button, CRect rect, UINT style, int state)
{
    button.m_nStyle = style;
    button.SetRect(rect);
    look.PaintButtonInterior(pDC, &button, rect, state);
    if (state != CKitVisualManager::ButtonsIsRegular)
        look.PaintButtonBorder(pDC, &button, rect, state);
    CKitMenuGlyphs::Draw(pDC, CKitMenuGlyphs::CheckBlack, rect.CenterPoint() - CPoint(4, 4));
    button.m_nStyle = 0;
}

CRect Square(CRect rect, int side)
{
    const CPoint c = rect.CenterPoint();
    return CRect(c.x - side / 2, c.y - side / 2, c.x - side / 2 + side, c.y - side / 2 + side);
}

const std::vector<Cell>& Cells()
{
    using VM = CKitVisualManager;
    static const std::vector<Cell> cells = {
        {"bar back", [](CDC* dc, VM& l, Props& p, CRect r) { l.PaintBarBackground(dc, &p.toolBar, r, CRect()); }},
        {"bar border", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.toolBar, r, CRect());
             l.PaintBarBorder(dc, &p.toolBar, r);
         }},
        {"gripper", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.toolBar, r, CRect());
             l.PaintBarGripper(dc, CRect(r.left + 4, r.top, r.left + 14, r.bottom), TRUE, &p.toolBar);
             l.PaintBarGripper(dc, CRect(r.left + 20, r.top + 2, r.right - 4, r.top + 12), FALSE, &p.toolBar);
         }},
        {"separator", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.toolBar, r, CRect());
             l.PaintSeparator(dc, &p.toolBar, CRect(r.left + 10, r.top + 2, r.left + 18, r.bottom - 2), TRUE);
             l.PaintSeparator(dc, &p.toolBar, CRect(r.left + 24, r.top + 14, r.right - 4, r.top + 22), FALSE);
         }},
        {"btn normal", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.toolBar, r, CRect());
             Button(dc, l, p.button, Square(r, 24), 0, VM::ButtonsIsRegular);
         }},
        {"btn hot", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.toolBar, r, CRect());
             Button(dc, l, p.button, Square(r, 24), 0, VM::ButtonsIsHighlighted);
         }},
        {"btn pressed", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.toolBar, r, CRect());
             Button(dc, l, p.button, Square(r, 24), TBBS_PRESSED, VM::ButtonsIsPressed);
         }},
        {"btn checked", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.toolBar, r, CRect());
             Button(dc, l, p.button, Square(r, 24), TBBS_CHECKED, VM::ButtonsIsPressed);
         }},
        {"btn disabled", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.toolBar, r, CRect());
             p.button.m_nStyle = TBBS_DISABLED;
             const COLORREF text = l.GetButtonTextColor(&p.button, VM::ButtonsIsRegular);
             p.button.m_nStyle = 0;
             dc->SetTextColor(text);
             dc->SetBkMode(TRANSPARENT);
             dc->DrawText("Off", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
         }},
        {"drop divider", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.toolBar, r, CRect());
             const CRect b = Square(r, 24);
             l.PaintDropDownSeparator(dc, &p.menuButton, CRect(b.right, b.top, b.right + 12, b.bottom), FALSE, TRUE);
             l.PaintButtonBorder(dc, &p.menuButton, b, VM::ButtonsIsHighlighted);
         }},
        {"menu border", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.popupBar, r, CRect());
             l.PaintMenuBorder(dc, &p.popup, r);
         }},
        {"menu shadow", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.toolBar, r, CRect());
             CRect b(r.left + 8, r.top + 4, r.left + 48, r.top + 26);
             p.menuButton.SetRect(b);
             CKitEffectsPainter(*dc).DrawShadow(CRect(b.left, b.bottom, r.right - 8, r.bottom + 2), 4, 100, 75,
                                                nullptr, nullptr, TRUE);
             l.PaintButtonBorder(dc, &p.menuButton, b, VM::ButtonsIsPressed);
         }},
        {"menu item", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.popupBar, r, CRect());
             p.button.m_pParentBar = &p.popupBar;
             CRect item(r.left + 2, r.top + 12, r.right - 2, r.top + 32);
             const COLORREF text = l.FillSelection(dc, &p.button, item);
             dc->SetTextColor(text);
             dc->SetBkMode(TRANSPARENT);
             item.left += 28;
             dc->DrawText("Item", item, DT_VCENTER | DT_SINGLELINE);
             p.button.m_pParentBar = &p.toolBar;
         }},
        {"check mark", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.popupBar, r, CRect());
             p.button.m_pParentBar = &p.popupBar;
             const CRect box(r.left + 4, r.top + 10, r.left + 24, r.top + 30);
             Button(dc, l, p.button, box, TBBS_CHECKED, VM::ButtonsIsPressed);
             p.button.m_pParentBar = &p.toolBar;
         }},
        {"rarely used", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.popupBar, r, CRect());
             l.HighlightRarelyUsed(dc, CRect(r.left + 2, r.top + 8, r.right - 2, r.bottom - 4));
         }},
        {"tear-off", [](CDC* dc, VM& l, Props&, CRect r) {
             l.PaintTearOffCaption(dc, CRect(r.left, r.top + 4, r.right, r.top + 14), TRUE);
             l.PaintTearOffCaption(dc, CRect(r.left, r.top + 20, r.right, r.top + 30), FALSE);
         }},
        {"caption btns", [](CDC* dc, VM& l, Props& p, CRect r) {
             dc->FillRect(r, &kitShared.brushFace);
             p.caption.m_nHit = CKitCaptionButton::HitHide;
             p.caption.m_ptOrg = CPoint(r.left + 4, r.top + 4);
             l.PaintCaptionButton(dc, &p.caption, FALSE, FALSE, FALSE);
             p.caption.m_bFocused = TRUE;
             p.caption.m_ptOrg = CPoint(r.left + 24, r.top + 4);
             l.PaintCaptionButton(dc, &p.caption, FALSE, FALSE, FALSE);
             p.caption.m_bPushed = TRUE;
             p.caption.m_ptOrg = CPoint(r.left + 44, r.top + 4);
             l.PaintCaptionButton(dc, &p.caption, FALSE, FALSE, FALSE);
             p.caption.m_bPushed = p.caption.m_bFocused = FALSE;
             p.caption.m_nHit = CKitCaptionButton::HitExpand;
             p.caption.m_ptOrg = CPoint(r.left + 4, r.top + 22);
             l.PaintCaptionButton(dc, &p.caption, TRUE, FALSE, FALSE);
             p.caption.m_ptOrg = CPoint(r.left + 24, r.top + 22);
             l.PaintCaptionButton(dc, &p.caption, FALSE, TRUE, FALSE);
         }},
        {"system btns", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.PaintBarBackground(dc, &p.menuBar, r, CRect());
             l.PaintMenuSystemButton(dc, CRect(r.left + 4, r.top + 6, r.left + 20, r.top + 20), 0xF020, 0, FALSE);
             l.PaintMenuSystemButton(dc, CRect(r.left + 24, r.top + 6, r.left + 40, r.top + 20), 0xF120, 0, TRUE);
             l.PaintMenuSystemButton(dc, CRect(r.left + 44, r.top + 6, r.left + 60, r.top + 20), 0xF060,
                                     TBBS_PRESSED, TRUE);
         }},
        {"status panes", [](CDC* dc, VM& l, Props&, CRect r) {
             dc->FillRect(r, &kitShared.brushFace);
             l.PaintStatusPaneBorder(dc, nullptr, CRect(r.left + 2, r.top + 4, r.left + 36, r.top + 20), 0, SBPS_NORMAL);
             l.PaintStatusPaneBorder(dc, nullptr, CRect(r.left + 40, r.top + 4, r.right - 2, r.top + 20), 0,
                                     SBPS_POPOUT);
         }},
        {"progress", [](CDC* dc, VM& l, Props&, CRect r) {
             dc->FillRect(r, &kitShared.brushFace);
             l.PaintStatusProgress(dc, nullptr, CRect(r.left + 2, r.top + 6, r.right - 2, r.top + 22), 200, 50,
                                   kitShared.colorSelection, COLORREF(-1), COLORREF(-1), TRUE);
         }},
        {"size grip", [](CDC* dc, VM& l, Props&, CRect r) {
             dc->FillRect(r, &kitShared.brushFace);
             l.PaintSizeGrip(dc, nullptr, CRect(r.right - 18, r.bottom - 18, r.right, r.bottom));
         }},
        {"combo", [](CDC* dc, VM& l, Props&, CRect r) {
             dc->FillRect(r, &kitShared.brushFace);
             const CRect box(r.left + 4, r.top + 4, r.right - 4, r.top + 24);
             dc->FillSolidRect(box, GetSysColor(COLOR_WINDOW));
             l.PaintComboBorder(dc, box, FALSE, FALSE, TRUE, nullptr);
             l.PaintComboDropButton(dc, CRect(box.right - 16, box.top + 2, box.right - 2, box.bottom - 2), FALSE,
                                    FALSE, TRUE, nullptr);
         }},
        {"combo dropped", [](CDC* dc, VM& l, Props&, CRect r) {
             dc->FillRect(r, &kitShared.brushFace);
             const CRect box(r.left + 4, r.top + 4, r.right - 4, r.top + 24);
             dc->FillSolidRect(box, GetSysColor(COLOR_WINDOW));
             l.PaintComboBorder(dc, box, FALSE, TRUE, FALSE, nullptr);
             l.PaintComboDropButton(dc, CRect(box.right - 16, box.top + 2, box.right - 2, box.bottom - 2), FALSE,
                                    TRUE, FALSE, nullptr);
         }},
        {"edit", [](CDC* dc, VM& l, Props&, CRect r) {
             dc->FillRect(r, &kitShared.brushFace);
             const CRect box(r.left + 4, r.top + 4, r.right - 4, r.top + 24);
             dc->FillSolidRect(box, GetSysColor(COLOR_WINDOW));
             l.PaintEditBorder(dc, box, FALSE, TRUE, nullptr);
         }},
        {"push buttons", [](CDC* dc, VM& l, Props&, CRect r) {
             dc->FillRect(r, &kitShared.brushFace);
             CRect a(r.left + 2, r.top + 4, r.left + 36, r.top + 26), b(r.left + 40, r.top + 4, r.right - 2, r.top + 26);
             l.FillPushButton(dc, nullptr, a, 0);
             l.PaintPushButtonBorder(dc, a, nullptr, 0);
             l.FillPushButton(dc, nullptr, b, 0);
             l.PaintPushButtonBorder(dc, b, nullptr, ODS_SELECTED);
         }},
        {"list rows", [](CDC* dc, VM& l, Props&, CRect r) {
             const COLORREF t1 = l.FillCommandsListItem(dc, CRect(r.left, r.top, r.right, r.top + 16), FALSE);
             const COLORREF t2 = l.FillCommandsListItem(dc, CRect(r.left, r.top + 16, r.right, r.top + 32), TRUE);
             dc->SetBkMode(TRANSPARENT);
             dc->SetTextColor(t1);
             dc->TextOut(r.left + 24, r.top + 1, "Row");
             dc->SetTextColor(t2);
             dc->TextOut(r.left + 24, r.top + 17, "Row");
         }},
        {"header", [](CDC* dc, VM& l, Props&, CRect r) {
             dc->FillRect(r, &kitShared.brushFace);
             CRect a(r.left, r.top + 4, r.left + 40, r.top + 22), b(r.left + 40, r.top + 4, r.right, r.top + 22);
             l.PaintHeaderItemBorder(nullptr, dc, a, FALSE, TRUE);
             l.PaintHeaderItemBorder(nullptr, dc, b, TRUE, FALSE);
             l.PaintHeaderSortArrow(nullptr, dc, CRect(r.left + 10, r.top + 25, r.left + 18, r.top + 31), TRUE);
             l.PaintHeaderSortArrow(nullptr, dc, CRect(r.left + 50, r.top + 25, r.left + 58, r.top + 31), FALSE);
         }},
        {"tasks pane", [](CDC* dc, VM& l, Props& p, CRect r) {
             l.FillTasksPaneBackground(dc, r);
             const CRect caption(r.left + 4, r.top + 2, r.right - 4, r.top + 16);
             l.PaintTasksGroupCaption(dc, &p.group, caption, TRUE);
             const CRect inside(r.left + 4, r.top + 16, r.right - 4, r.bottom - 2);
             l.FillTasksGroupInterior(dc, inside, FALSE, 0);
             l.PaintTasksGroupFrame(dc, inside, FALSE, FALSE);
             p.task.m_rect = CRect(inside.left + 2, inside.top + 2, inside.right, inside.top + 18);
             l.PaintTask(&p.task, dc, nullptr, TRUE, TRUE);
         }},
        {"expand box", [](CDC* dc, VM& l, Props&, CRect r) {
             dc->FillSolidRect(r, GetSysColor(COLOR_WINDOW));
             l.PaintExpandBox(dc, CRect(r.left + 10, r.top + 10, r.left + 19, r.top + 19), TRUE, kitShared.colorShadow);
             l.PaintExpandBox(dc, CRect(r.left + 30, r.top + 10, r.left + 39, r.top + 19), FALSE,
                              kitShared.colorShadow);
         }},
        {"btn control", [](CDC* dc, VM& l, Props&, CRect r) {
             dc->FillRect(r, &kitShared.brushFace);
             CRect b(r.left + 8, r.top + 4, r.right - 8, r.top + 28);
             l.FillButtonControl(dc, nullptr, b);
             if (!l.PaintThemedPushButton(nullptr, dc, b, 2))
                 dc->Draw3dRect(b, kitShared.colorHighlight, kitShared.colorDarkShadow);
         }},
    };
    return cells;
}

const char* const kLookNames[3] = {"Classic", "Office XP", "Visual styles"};

} // namespace

int PaintLookCells(CDC* pDC, CKitVisualManager& look, CPoint origin)
{
    Props props;
    const auto& cells = Cells();
    CFont* pOld = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    for (size_t i = 0; i < cells.size(); ++i) {
        const int col = int(i) % kColumns, row = int(i) / kColumns;
        const CRect cell(origin.x + col * kCellWidth, origin.y + row * kCellHeight,
                         origin.x + (col + 1) * kCellWidth - 4, origin.y + (row + 1) * kCellHeight - 2);
        pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        pDC->SetBkMode(TRANSPARENT);
        CRect label(cell.left, cell.top, cell.right, cell.top + kLabelHeight);
        pDC->DrawText(cells[i].label, label, DT_SINGLELINE | DT_NOPREFIX);
        const CRect area(cell.left, cell.top + kLabelHeight, cell.right, cell.bottom);
        pDC->SaveDC();
        pDC->IntersectClipRect(area);
        cells[i].draw(pDC, look, props, area);
        pDC->RestoreDC(-1);
    }
    pDC->SelectObject(pOld);
    const int rows = int((cells.size() + kColumns - 1) / kColumns);
    return rows * kCellHeight;
}

void PaintFrameScene(CDC* pDC, CKitVisualManager& look, CSize size)
{
    using VM = CKitVisualManager;
    Props p;
    pDC->FillSolidRect(0, 0, size.cx, size.cy, GetSysColor(COLOR_APPWORKSPACE));
    // The menu bar with the system buttons of a maximised child.
    CRect menuBar(0, 0, size.cx, 22);
    look.PaintBarBackground(pDC, &p.menuBar, menuBar, CRect());
    for (int i = 0; i < 8; ++i)
        Button(pDC, look, p.button, CRect(4 + i * 50, 1, 50 + i * 50, 21), 0,
               i == 2 ? VM::ButtonsIsHighlighted : VM::ButtonsIsRegular);
    for (int i = 0; i < 3; ++i)
        look.PaintMenuSystemButton(pDC, CRect(size.cx - 54 + i * 17, 3, size.cx - 38 + i * 17, 17),
                                   i == 0 ? 0xF020 : i == 1 ? 0xF120 : 0xF060, 0, i == 2);
    // Two toolbars of 40 buttons in every state, with separators.
    for (int bar = 0; bar < 2; ++bar) {
        CRect rect(0, 22 + bar * 28, size.cx, 50 + bar * 28);
        look.PaintBarBorder(pDC, &p.toolBar, rect);
        look.PaintBarBackground(pDC, &p.toolBar, rect, CRect());
        look.PaintBarGripper(pDC, CRect(rect.left + 2, rect.top, rect.left + 10, rect.bottom), TRUE, &p.toolBar);
        for (int i = 0; i < 40; ++i) {
            const CRect b(14 + i * 30, rect.top + 2, 38 + i * 30, rect.top + 24);
            if (i % 8 == 7) {
                look.PaintSeparator(pDC, &p.toolBar, CRect(b.left, b.top, b.left + 6, b.bottom), TRUE);
                continue;
            }
            static const UINT styles[] = {0, 0, TBBS_PRESSED, TBBS_CHECKED, TBBS_DISABLED, 0, 0};
            static const int states[] = {0, 2, 1, 1, 0, 0, 2};
            Button(pDC, look, p.button, b, styles[i % 8 % 7], states[i % 8 % 7]);
            look.GetButtonTextColor(&p.button, states[i % 8 % 7]);
        }
    }
    // A docked sizing bar on the left with its caption buttons, and a combo.
    CRect side(0, 78, 240, size.cy - 24);
    look.PaintBarBackground(pDC, &p.sizingBar, side, CRect());
    look.PaintBarGripper(pDC, CRect(side.left + 2, side.top + 2, side.right - 40, side.top + 18), TRUE, &p.sizingBar);
    p.caption.m_ptOrg = CPoint(side.right - 36, side.top + 3);
    look.PaintCaptionButton(pDC, &p.caption, TRUE, FALSE, FALSE);
    p.caption.m_ptOrg = CPoint(side.right - 18, side.top + 3);
    look.PaintCaptionButton(pDC, &p.caption, TRUE, FALSE, FALSE);
    look.PaintComboBorder(pDC, CRect(side.left + 4, side.top + 24, side.right - 4, side.top + 44), FALSE, FALSE, TRUE,
                          nullptr);
    look.PaintComboDropButton(pDC, CRect(side.right - 20, side.top + 26, side.right - 6, side.top + 42), FALSE, FALSE,
                              TRUE, nullptr);
    for (int i = 0; i < 30; ++i) {
        CRect item(side.left + 4, side.top + 50 + i * 18, side.right - 4, side.top + 68 + i * 18);
        look.FillCommandsListItem(pDC, item, i == 4);
    }
    // An open menu of 24 items, its border and shadow, one item selected.
    CRect menu(300, 50, 520, 50 + 24 * 20 + 4);
    CKitEffectsPainter(*pDC).DrawShadow(menu, look.m_nMenuShadowDepth, 100, 65, nullptr, nullptr, TRUE);
    look.PaintBarBackground(pDC, &p.popupBar, menu, CRect());
    look.PaintMenuBorder(pDC, &p.popup, menu);
    p.button.m_pParentBar = &p.popupBar;
    for (int i = 0; i < 24; ++i) {
        CRect item(menu.left + 2, menu.top + 2 + i * 20, menu.right - 2, menu.top + 22 + i * 20);
        if (i % 6 == 5)
            look.PaintSeparator(pDC, &p.popupBar, item, FALSE);
        else if (i == 3)
            look.FillSelection(pDC, &p.button, item);
        else if (i == 7)
            Button(pDC, look, p.button, CRect(item.left, item.top, item.left + 20, item.bottom), TBBS_CHECKED, 1);
    }
    p.button.m_pParentBar = &p.toolBar;
    // The status bar: panes, progress and the size grip.
    CRect status(0, size.cy - 24, size.cx, size.cy);
    look.PaintBarBackground(pDC, &p.toolBar, status, CRect());
    look.PaintStatusPaneBorder(pDC, nullptr, CRect(2, status.top + 3, size.cx - 420, status.bottom - 2), 0, 0);
    for (int i = 0; i < 3; ++i)
        look.PaintStatusPaneBorder(pDC, nullptr,
                                   CRect(size.cx - 416 + i * 80, status.top + 3, size.cx - 340 + i * 80,
                                         status.bottom - 2),
                                   0, i == 1 ? SBPS_POPOUT : 0);
    look.PaintStatusProgress(pDC, nullptr, CRect(size.cx - 176, status.top + 4, size.cx - 24, status.bottom - 3), 100,
                             60, kitShared.colorSelection, COLORREF(-1), COLORREF(-1), TRUE);
    look.PaintSizeGrip(pDC, nullptr, CRect(size.cx - 18, status.top + 4, size.cx, status.bottom));
}

// -- the window ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLookGallery, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLookGallery::CLookGallery() = default;
CLookGallery::~CLookGallery() = default;

CSize CLookGallery::GallerySize()
{
    const int rows = int((Cells().size() + kColumns - 1) / kColumns);
    return CSize(2 * kMargin + kColumns * kCellWidth, kMargin + 3 * (kTitleHeight + rows * kCellHeight + kMargin));
}

BOOL CLookGallery::CreateGallery(int x, int y)
{
    m_looks[0] = std::make_unique<CKitVisualManager>(TRUE);
    m_looks[1] = std::make_unique<CKitVisualManagerXP>(TRUE);
    m_looks[2] = std::make_unique<CKitWinXPVisualManager>(TRUE);
    const CSize size = GallerySize();
    const CString cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_WINDOW));
    CRect rect(x, y, x + size.cx, y + size.cy);
    AdjustWindowRectEx(rect, WS_OVERLAPPED | WS_CAPTION, FALSE, 0);
    return CreateEx(0, cls, "Toolkit looks", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, rect, nullptr, 0);
}

void CLookGallery::OnPaint()
{
    CPaintDC dc(this);
    int y = kMargin;
    for (int i = 0; i < 3; ++i) {
        dc.SelectObject(&kitShared.fontBold);
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(kMargin, y, kLookNames[i]);
        y += kTitleHeight;
        y += PaintLookCells(&dc, *m_looks[i], CPoint(kMargin, y)) + kMargin;
    }
}
