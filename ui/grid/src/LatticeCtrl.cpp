#include "grid/LatticeCtrl.h"
#include "grid/LatticeCommonControls.h"

#include "grid/LatticeCellTypes.h"
#include "grid/LatticeDropTarget.h"
#include "grid/LatticeEditors.h"
#include "grid/LatticePrinter.h"
#include "grid/LatticeWindows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CLatticeCtrl, CWnd)

namespace {

constexpr int kMaxSheets = 1024;
constexpr int kMaxCols = 32000;
constexpr int kMaxSources = 63;
constexpr int kUniformAbove = 64000;
constexpr int kMaxHeadingSize = 1024;

// The common find/replace dialog's message, registered once.
const UINT s_findReplaceMessage = RegisterWindowMessage(FINDMSGSTRING);

} // namespace

BEGIN_MESSAGE_MAP(CLatticeCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_GETDLGCODE()
    ON_WM_ERASEBKGND()
    ON_REGISTERED_MESSAGE(s_findReplaceMessage, OnFindReplaceMsg)
    ON_MESSAGE(WM_LATTICE_CELLTYPE, OnCellTypeMessage)
END_MESSAGE_MAP()

CLatticeCtrl::CLatticeCtrl()
    : m_sources(16, nullptr), m_fonts(10), m_objects(10), m_types(10),
      m_normalType(std::make_unique<CLatticeCellType>()),
      m_dropListType(std::make_unique<CLatticeDropListType>()),
      m_checkBoxType(std::make_unique<CLatticeCheckBoxType>()),
      m_sideArrowsType(std::make_unique<CLatticeSideArrowsType>()),
      m_printer(std::make_unique<CLatticePrinter>(this)), m_menu(std::make_unique<CMenu>()),
      m_cellArea(std::make_unique<CLatticeCellArea>()), m_topHeading(std::make_unique<CLatticeTopHeading>()),
      m_sideHeading(std::make_unique<CLatticeSideHeading>()), m_corner(std::make_unique<CLatticeCornerButton>()),
      m_vScroll(std::make_unique<CLatticeVScrollBar>()), m_hScroll(std::make_unique<CLatticeHScrollBar>()),
      m_hint(std::make_unique<CLatticeHintWnd>()), m_tabs(std::make_unique<CLatticeSheetTabs>()),
      m_edit(std::make_unique<CLatticeEdit>()), m_maskedEdit(std::make_unique<CLatticeMaskedEdit>()),
      m_dropTarget(std::make_unique<CLatticeDropTarget>(this))
{
    // The date-time cell's calendar and the cells' tool tips.
    const INITCOMMONCONTROLSEX icc = {sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    m_menu->CreatePopupMenu();
    m_highlightPen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    m_blackPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    SetNumberSheets(1);
    m_curSheetIndex = 0;
    m_sheet = m_sheets[0].get();
    LinkSheet();
    RegisterCellType(m_normalType.get());
    RegisterCellType(m_dropListType.get());
    RegisterCellType(m_checkBoxType.get());
    RegisterCellType(m_sideArrowsType.get());
    m_paintEnabled = 1;
}

CLatticeCtrl::~CLatticeCtrl()
{
    if (m_hint->GetSafeHwnd())
        m_hint->DestroyWindow();
    for (int i = 0; i < m_fonts.GetCapacity(); ++i)
        delete static_cast<CFont*>(m_fonts.GetAt(i));
    for (int i = 0; i < m_objects.GetCapacity(); ++i)
        delete static_cast<CGdiObject*>(m_objects.GetAt(i));
    if (GetSafeHwnd())
        DestroyWindow();
}

// -- set-up ---------------------------------------------------------------------

BOOL CLatticeCtrl::CreateLattice(DWORD style, const RECT& rect, CWnd* pParent, UINT id)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
    const BOOL made = CWnd::Create(cls, "", style | WS_CLIPCHILDREN, rect, pParent, id);
    if (made) {
        OnLatticeSetup();
        OnSheetSetup(0);
    }
    m_sheet->m_layoutEnabled = 1;
    RecalcLayout();
    return made;
}

BOOL CLatticeCtrl::BindToDlgItem(CWnd* pDialog, UINT id)
{
    if (!pDialog || !SubclassDlgItem(id, pDialog))
        return 0;
    ModifyStyle(0, WS_CLIPCHILDREN | WS_TABSTOP);
    if (HFONT hFont = reinterpret_cast<HFONT>(pDialog->SendMessage(WM_GETFONT))) {
        LOGFONT lf {};
        if (::GetObject(hFont, sizeof lf, &lf)) {
            const int index = RegisterFontEx(lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight,
                                             lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet,
                                             lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,
                                             lf.lfPitchAndFamily, lf.lfFaceName);
            SetDefaultFontIndex(index);
            const int bold = RegisterFontEx(lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation,
                                            lf.lfWeight + 200, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut,
                                            lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,
                                            lf.lfPitchAndFamily, lf.lfFaceName);
            if (CFont* f = FontAt(bold))
                m_sheet->m_headingDefault.SetFontObject(f);
        }
    }
    CreateChildWindows();
    OnLatticeSetup();
    OnSheetSetup(0);
    m_sheet->m_layoutEnabled = 1;
    RecalcLayout();
    return 1;
}

void CLatticeCtrl::CreateChildWindows()
{
    m_cellArea->CreatePart(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, LID_CELLAREA, this);
    m_topHeading->CreatePart(WS_CHILD | WS_VISIBLE, LID_TOPHEADING, this);
    m_sideHeading->CreatePart(WS_CHILD | WS_VISIBLE, LID_SIDEHEADING, this);
    m_corner->CreatePart(WS_CHILD | WS_VISIBLE, LID_CORNER, this);
    m_tabs->CreatePart(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, LID_TABS, this);
    const CRect none(0, 0, 0, 0);
    m_vScroll->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, this, LID_VSCROLL);
    m_hScroll->Create(WS_CHILD | WS_VISIBLE, none, this, LID_HSCROLL);
    m_hint->CreateHint(this);
    m_edit->Create(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL, none, m_cellArea.get(), LID_EDIT);
    m_maskedEdit->Create(WS_CHILD | ES_AUTOHSCROLL, none, m_cellArea.get(), LID_MASKEDEDIT);
    m_edit->SetGrid(this);
    m_maskedEdit->SetGrid(this);
    m_tabs->Rebuild();
}

int CLatticeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateChildWindows();
    return 0;
}

void CLatticeCtrl::LinkSheet()
{
    CLatticeSheetInfo* s = m_sheet;
    m_cellArea->Link(this, s);
    m_topHeading->Link(this, s);
    m_sideHeading->Link(this, s);
    m_corner->Link(this, s);
    m_vScroll->Link(this, s);
    m_hScroll->Link(this, s);
    m_tabs->Link(this, s);
    s->m_selection->SetRedrawList(&m_cellArea->RedrawList());
}

void CLatticeCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    Invalidate(FALSE);
    const int saved = m_paintEnabled;
    m_paintEnabled = 0;
    RecalcLayout();
    m_paintEnabled = saved;
}

void CLatticeCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (!m_sheet->m_layoutEnabled)
        return;
    const RECT& v = m_sheet->m_rects[5];
    const RECT& h = m_sheet->m_rects[6];
    CRect square(v.left, h.top, v.right, h.bottom);
    if (!square.IsRectEmpty())
        dc.FillSolidRect(square, GetSysColor(COLOR_BTNFACE));
    // Rows or columns added since the last layout may call for a scroll
    // bar (or no longer need one): lay out again when the parts would move.
    LayOut(true);
}

void CLatticeCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (m_cellArea->GetSafeHwnd()) {
        m_cellArea->SetFocus();
        m_cellArea->Invalidate(FALSE);
    }
}

void CLatticeCtrl::OnSysColorChange()
{
    for (int i = 0; i < m_types.GetCapacity(); ++i) {
        if (auto* t = static_cast<CLatticeCellType*>(m_types.GetAt(i)))
            t->OnSysColorChange();
    }
    m_sheet->m_headingDefault.SetFillColor(GetSysColor(COLOR_BTNFACE));
    m_highlightPen.DeleteObject();
    m_blackPen.DeleteObject();
    m_highlightPen.CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    m_blackPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
}

void CLatticeCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) { m_hScroll->HandleScroll(nSBCode, nPos); }

void CLatticeCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) { m_vScroll->HandleScroll(nSBCode, nPos); }

UINT CLatticeCtrl::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

BOOL CLatticeCtrl::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

LRESULT CLatticeCtrl::OnFindReplaceMsg(WPARAM wParam, LPARAM lParam) { return FindReplaceHandler(wParam, lParam); }

LRESULT CLatticeCtrl::OnCellTypeMessage(WPARAM wParam, LPARAM lParam)
{
    CLatticeCellType* t = static_cast<CLatticeCellType*>(m_types.GetAt(static_cast<int>(wParam)));
    if (!t)
        t = m_normalType.get();
    return t->OnMessage(lParam);
}

BOOL CLatticeCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id >= 1000 && lParam == 0)
        OnContextMenuCommand(m_menuCol, m_menuRow, m_menuSection, id);
    return CWnd::OnCommand(wParam, lParam);
}

CScrollBar* CLatticeCtrl::GetScrollBarCtrl(int nBar) const
{
    if (nBar == SB_VERT)
        return m_vScroll.get();
    if (nBar == SB_HORZ)
        return m_hScroll.get();
    return nullptr;
}

// -- cells ----------------------------------------------------------------------

CLatticeDataSource* CLatticeCtrl::SourceForCol(int col, int* dataCol) const
{
    const CLatticeSheetInfo* s = m_sheet;
    if (col >= 0 && col < s->m_colCount) {
        const CLatticeColumn& c = s->m_cols[static_cast<size_t>(col)];
        *dataCol = c.dataCol;
        return c.source ? c.source : s->m_source;
    }
    *dataCol = col;
    return s->m_source;
}

int CLatticeCtrl::FetchCell(int col, int row, CLatticeCell* pCell)
{
    if (!pCell)
        return 1;
    CLatticeSheetInfo* s = m_sheet;
    pCell->SetPropertyMask(0);
    if (col >= 0 && row >= 0 && col < s->m_colCount) {
        if (CLatticeCell* def = s->m_cols[static_cast<size_t>(col)].defaultCell)
            pCell->CopyFrom(def);
    } else {
        pCell->CopyFrom(&s->m_headingDefault);
    }
    if (row >= s->m_rowCount)
        return 0;
    int dataCol = col;
    CLatticeDataSource* src = SourceForCol(col, &dataCol);
    if (src)
        src->ReadCell(dataCol, row, pCell);
    OnCellRequest(dataCol, row, pCell);
    if (CLatticeFormat* f = pCell->GetFormatObject())
        f->Format(pCell);
    if (CLatticeCell* style = pCell->GetStyleCell())
        pCell->MergeFrom(style);
    return 0;
}

int CLatticeCtrl::ReadStoredCell(int col, int row, CLatticeCell* pCell)
{
    if (!pCell)
        return 1;
    // Cleared, and marked as having nothing: the cell then carries only
    // what is stored, so that writing it back (PutText and the like) never
    // lays the cleared colours and alignment over the column's defaults.
    pCell->Clear();
    pCell->SetPropertyMask(0);
    if (col >= m_sheet->m_colCount)
        return 1;
    int dataCol = col;
    CLatticeDataSource* src = SourceForCol(col, &dataCol);
    return src ? src->ReadCell(dataCol, row, pCell) : 1;
}

int CLatticeCtrl::StoreCell(int col, int row, CLatticeCell* pCell)
{
    const CLatticeSheetInfo* s = m_sheet;
    if (!pCell || col < -s->SideHeadingCols() || col > s->m_colCount || row < -s->TopHeadingRows() ||
        row > s->m_rowCount)
        return 1;
    OnCellStore(col, row, pCell);
    int dataCol = col;
    CLatticeDataSource* src = (col >= 0 && col < s->m_colCount) ? SourceForCol(col, &dataCol) : s->m_source;
    if (src)
        src->WriteCell(dataCol, row, pCell);
    return 0;
}

LPCTSTR CLatticeCtrl::CellText(int col, int row)
{
    FetchCell(col, row, &m_scratch);
    return m_scratch.GetDisplayText();
}

#define LATTICE_PUT(name, type, call)                   \
    int CLatticeCtrl::name(int col, int row, type value) \
    {                                                    \
        m_scratch.Clear();                               \
        ReadStoredCell(col, row, &m_scratch);            \
        m_scratch.call(value);                           \
        StoreCell(col, row, &m_scratch);                 \
        return 0;                                        \
    }
LATTICE_PUT(PutText, LPCTSTR, AssignText)
LATTICE_PUT(PutEditMask, LPCTSTR, SetEditMask)
LATTICE_PUT(PutAuxText, LPCTSTR, SetAuxText)
LATTICE_PUT(PutAlignFlags, WORD, SetAlignFlags)
LATTICE_PUT(PutTypeIndex, int, SetTypeIndex)
LATTICE_PUT(PutTypeStyle, int, SetTypeStyle)
#undef LATTICE_PUT

int CLatticeCtrl::SetSheetDefaultCell(CLatticeCell* pCell)
{
    if (pCell)
        m_sheet->m_sheetDefault.CopyFrom(pCell);
    return 0;
}

int CLatticeCtrl::GetSheetDefaultCell(CLatticeCell* pCell)
{
    if (pCell)
        pCell->CopyFrom(&m_sheet->m_sheetDefault);
    return 0;
}

int CLatticeCtrl::SetHeadingDefaultCell(CLatticeCell* pCell)
{
    if (pCell)
        m_sheet->m_headingDefault.CopyFrom(pCell);
    return 0;
}

int CLatticeCtrl::GetHeadingDefaultCell(CLatticeCell* pCell)
{
    if (pCell)
        pCell->CopyFrom(&m_sheet->m_headingDefault);
    return 0;
}

CLatticeCell* CLatticeCtrl::ColumnDefaultCell(int col)
{
    if (col < 0 || col >= m_sheet->m_colCount)
        return nullptr;
    return m_sheet->m_cols[static_cast<size_t>(col)].defaultCell;
}

int CLatticeCtrl::JoinCells(int col1, int row1, int col2, int row2)
{
    const CLatticeSheetInfo* s = m_sheet;
    if (!(col1 <= col2 && row1 <= row2 && col2 < s->m_colCount && row2 < s->m_rowCount &&
          col1 >= -s->SideHeadingCols() && row1 >= -s->TopHeadingRows()))
        return 1;
    CLatticeCell cell;
    for (int r = row1; r <= row2; ++r) {
        for (int c = col1; c <= col2; ++c) {
            ReadStoredCell(c, r, &cell);
            if (c == col1 && r == row1)
                cell.SetJoin(1, col2 - col1, row2 - row1);
            else
                cell.SetJoin(0, col1 - c, row1 - r);
            StoreCell(c, r, &cell);
        }
    }
    return 0;
}

int CLatticeCtrl::GetJoinOrigin(int* col, int* row)
{
    if (!col || !row)
        return 1;
    CLatticeCell cell;
    cell.SetPropertyMask(0);
    int dataCol = *col;
    CLatticeDataSource* src = SourceForCol(*col, &dataCol);
    if (!src || src->ReadCell(dataCol, *row, &cell) != 0)
        return 1;
    int origin = 0, dc = 0, dr = 0;
    if (cell.GetJoin(&origin, &dc, &dr))
        return 1;
    if (!origin) {
        *col += dc;
        *row += dr;
    }
    return 0;
}

int CLatticeCtrl::GetJoinRange(int col, int row, int* col1, int* row1, int* col2, int* row2)
{
    int c = col, r = row;
    if (GetJoinOrigin(&c, &r))
        return 1;
    CLatticeCell cell;
    cell.SetPropertyMask(0);
    int dataCol = c;
    CLatticeDataSource* src = SourceForCol(c, &dataCol);
    if (!src || src->ReadCell(dataCol, r, &cell) != 0)
        return 1;
    int origin = 0, dc = 0, dr = 0;
    if (cell.GetJoin(&origin, &dc, &dr) || !origin)
        return 1;
    *col1 = c;
    *row1 = r;
    *col2 = c + dc;
    *row2 = r + dr;
    return 0;
}

bool CLatticeCtrl::JoinAdjust(int* col, int* row)
{
    if (!m_sheet->m_joins)
        return false;
    return GetJoinOrigin(col, row) == 0;
}

// -- shape ----------------------------------------------------------------------

int CLatticeCtrl::SetColCount(int count, int repaint)
{
    CLatticeSheetInfo* s = m_sheet;
    if (count < 0 || count > kMaxCols)
        return 1;
    if (count > 0 && count <= s->m_lockedCols)
        s->m_lockedCols = count - 1;
    for (int c = count; c < s->m_colCount; ++c)
        delete s->m_cols[static_cast<size_t>(c)].defaultCell;
    const int old = s->m_colCount;
    s->m_cols.resize(static_cast<size_t>(count));
    for (int c = old; c < count; ++c) {
        CLatticeColumn& col = s->m_cols[static_cast<size_t>(c)];
        col.width = s->m_defaultColWidth;
        col.source = s->m_source;
        col.defaultCell = new CLatticeCell(s->m_sheetDefault);
        col.dataCol = c;
    }
    s->m_colCount = count;
    CalcMaxLeftCol();
    if (s->m_curCol >= count) {
        s->m_curCol = count - 1;
        s->m_targetCol = count - 1;
    }
    if (s->m_targetCol >= count)
        s->m_targetCol = count - 1;
    RecalcLockedSize();
    if (s->m_curCol == -1 && count > 0)
        MoveCurrentTo(0, std::max(s->m_curRow, s->m_rowCount > 0 ? 0 : -1));
    if (repaint && m_paintEnabled)
        RepaintAll();
    return 0;
}

int CLatticeCtrl::SetRowCount(int count, int repaint)
{
    CLatticeSheetInfo* s = m_sheet;
    if (count < 0)
        return 1;
    if (count > 0 && count <= s->m_lockedRows)
        s->m_lockedRows = count - 1;
    if (count > kUniformAbove && !s->m_uniformRows)
        UseUniformRowHeight(1);
    if (!s->m_uniformRows)
        s->m_rowHeights.resize(static_cast<size_t>(count), s->m_defaultRowHeight);
    s->m_rowCount = count;
    CalcMaxTopRow();
    if (s->m_curRow >= count) {
        s->m_curRow = count - 1;
        s->m_prevCurRow = s->m_curRow;
    }
    if (s->m_targetRow >= count)
        s->m_targetRow = count - 1;
    RecalcLockedSize();
    if (s->m_curRow == -1 && count > 0 && s->m_colCount > 0)
        MoveCurrentTo(std::max(s->m_curCol, 0), 0);
    else if (s->m_curRow == -1 && count > 0)
        s->m_targetRow = s->m_curRow = 0;
    if (repaint && m_paintEnabled)
        RepaintAll();
    return 0;
}

int CLatticeCtrl::GetRowCount() const { return m_sheet->m_rowCount; }
int CLatticeCtrl::GetColCount() const { return m_sheet->m_colCount; }

int CLatticeCtrl::SetColumnWidth(int col, int width)
{
    CLatticeSheetInfo* s = m_sheet;
    if (col < 0) {
        SetSideHeadingColWidth(-1 - col, width);
        return 1;
    }
    if (col >= s->m_colCount)
        return 1;
    s->m_cols[static_cast<size_t>(col)].width = std::max(width, 0);
    if (col < s->m_lockedCols)
        RecalcLockedSize();
    return 0;
}

int CLatticeCtrl::QueryColumnWidth(int col, int* width) const
{
    const CLatticeSheetInfo* s = m_sheet;
    if (col >= s->m_colCount || -1 - col >= s->SideHeadingCols())
        return 1;
    if (width)
        *width = s->ColWidth(col);
    return 0;
}

int CLatticeCtrl::GetColumnWidth(int col) const
{
    int w = 0;
    return QueryColumnWidth(col, &w) ? 0 : w;
}

int CLatticeCtrl::SetDefaultRowHeight(int height)
{
    if (height < 1 || height > kMaxHeadingSize)
        return 1;
    m_sheet->m_defaultRowHeight = height;
    CalcMaxTopRow();
    return 0;
}

int CLatticeCtrl::UseUniformRowHeight(int flag)
{
    CLatticeSheetInfo* s = m_sheet;
    if (flag) {
        s->m_uniformRows = 1;
        std::vector<int>().swap(s->m_rowHeights);
    } else if (s->m_uniformRows) {
        s->m_uniformRows = 0;
        s->m_rowHeights.assign(static_cast<size_t>(s->m_rowCount), s->m_defaultRowHeight);
    }
    CalcMaxTopRow();
    return 0;
}

int CLatticeCtrl::SetRowHeight(int row, int height)
{
    CLatticeSheetInfo* s = m_sheet;
    if (row < 0) {
        return SetTopHeadingRowHeight(-1 - row, height) ? 1 : 0;
    }
    if (row >= s->m_rowCount || height < 0 || height > kMaxHeadingSize)
        return 1;
    if (s->m_uniformRows) {
        s->m_defaultRowHeight = std::max(height, 1);
    } else {
        s->m_rowHeights[static_cast<size_t>(row)] = height;
    }
    if (row < s->m_lockedRows || s->m_uniformRows)
        RecalcLockedSize();
    CalcMaxTopRow();
    return 0;
}

int CLatticeCtrl::QueryRowHeight(int row, int* height) const
{
    const CLatticeSheetInfo* s = m_sheet;
    if (row >= s->m_rowCount || -1 - row >= s->TopHeadingRows())
        return 1;
    if (height)
        *height = s->RowHeight(row);
    return 0;
}

int CLatticeCtrl::GetRowHeight(int row) const
{
    int h = 0;
    return QueryRowHeight(row, &h) ? 0 : h;
}

namespace {

void ScaleSizes(std::vector<int>& sizes, int oldTotal, int newTotal)
{
    if (sizes.empty())
        return;
    if (oldTotal <= 0) {
        sizes.back() = newTotal;
        return;
    }
    for (int& v : sizes)
        v = static_cast<int>(std::floor(v * static_cast<double>(newTotal) / oldTotal + 0.5));
}

} // namespace

int CLatticeCtrl::SetTopHeadingHeight(int size)
{
    if (size < 0 || size > kMaxHeadingSize)
        return 1;
    CLatticeSheetInfo* s = m_sheet;
    ScaleSizes(s->m_topHeadingRows, s->m_topHeadingHeight, size);
    s->m_topHeadingHeight = size;
    RecalcLayout();
    return 0;
}

int CLatticeCtrl::SetSideHeadingWidth(int size)
{
    if (size < 0 || size > kMaxHeadingSize)
        return 1;
    CLatticeSheetInfo* s = m_sheet;
    ScaleSizes(s->m_sideHeadingCols, s->m_sideHeadingWidth, size);
    s->m_sideHeadingWidth = size;
    RecalcLayout();
    return 0;
}

int CLatticeCtrl::SetTopHeadingRowHeight(int index, int size)
{
    CLatticeSheetInfo* s = m_sheet;
    if (index < 0 || index >= s->TopHeadingRows())
        return 1;
    if (size < 0 || size > kMaxHeadingSize)
        return 2;
    s->m_topHeadingRows[static_cast<size_t>(index)] = size;
    if (s->TopHeadingRows() == 1)
        s->m_topHeadingHeight = size;
    return 0;
}

int CLatticeCtrl::SetSideHeadingColWidth(int index, int size)
{
    CLatticeSheetInfo* s = m_sheet;
    if (index < 0 || index >= s->SideHeadingCols())
        return 1;
    if (size < 0 || size > kMaxHeadingSize)
        return 2;
    s->m_sideHeadingCols[static_cast<size_t>(index)] = size;
    if (s->SideHeadingCols() == 1)
        s->m_sideHeadingWidth = size;
    return 0;
}

int CLatticeCtrl::SetTopHeadingRows(int count)
{
    if (count < 0 || count > 64)
        return 1;
    CLatticeSheetInfo* s = m_sheet;
    s->m_topHeadingRows.resize(static_cast<size_t>(count), s->m_defaultRowHeight);
    int total = 0;
    for (int h : s->m_topHeadingRows)
        total += h;
    s->m_topHeadingHeight = total;
    RecalcLayout();
    return 0;
}

int CLatticeCtrl::SetSideHeadingCols(int count)
{
    if (count < 0 || count > 64)
        return 1;
    CLatticeSheetInfo* s = m_sheet;
    s->m_sideHeadingCols.resize(static_cast<size_t>(count), 25);
    int total = 0;
    for (int w : s->m_sideHeadingCols)
        total += w;
    s->m_sideHeadingWidth = total;
    RecalcLayout();
    return 0;
}

int CLatticeCtrl::GetTopHeadingHeight() const { return m_sheet->m_topHeadingHeight; }
int CLatticeCtrl::GetSideHeadingWidth() const { return m_sheet->m_sideHeadingWidth; }
int CLatticeCtrl::GetVScrollWidth() const { return m_sheet->m_vScrollWidth; }
int CLatticeCtrl::GetHScrollHeight() const { return m_sheet->m_hScrollHeight; }

int CLatticeCtrl::InsertRowAt(int row)
{
    if (row > m_sheet->m_rowCount || row < 0)
        return 1;
    if (row == m_sheet->m_rowCount || m_sheet->m_source->InsertRow(row) == 0) {
        if (!m_sheet->m_uniformRows && row <= static_cast<int>(m_sheet->m_rowHeights.size()))
            m_sheet->m_rowHeights.insert(m_sheet->m_rowHeights.begin() + row, m_sheet->m_defaultRowHeight);
        const int heights = static_cast<int>(m_sheet->m_rowHeights.size());
        m_sheet->m_rowCount += 1;
        if (!m_sheet->m_uniformRows && heights > m_sheet->m_rowCount)
            m_sheet->m_rowHeights.resize(static_cast<size_t>(m_sheet->m_rowCount));
        SetRowCount(m_sheet->m_rowCount, 1);
    }
    return 0;
}

int CLatticeCtrl::AddRow()
{
    const int r = m_sheet->m_source->AppendRow();
    if (r != 0)
        return r;
    SetRowCount(m_sheet->m_rowCount + 1, 1);
    return 0;
}

int CLatticeCtrl::RemoveRow(int row)
{
    if (row < 0 || row >= m_sheet->m_rowCount)
        return 1;
    const int r = m_sheet->m_source->DeleteRow(row);
    if (r != 0)
        return r;
    if (!m_sheet->m_uniformRows && row < static_cast<int>(m_sheet->m_rowHeights.size()))
        m_sheet->m_rowHeights.erase(m_sheet->m_rowHeights.begin() + row);
    SetRowCount(m_sheet->m_rowCount - 1, 1);
    return 0;
}

int CLatticeCtrl::LockColumns(int n)
{
    CLatticeSheetInfo* s = m_sheet;
    if (n < 0 || n > s->m_colCount)
        return 1;
    s->m_lockedCols = n;
    s->m_leftCol = n;
    RecalcLockedSize();
    CalcMaxLeftCol();
    RepaintAll();
    return 0;
}

int CLatticeCtrl::LockRows(int n)
{
    CLatticeSheetInfo* s = m_sheet;
    if (n < 0 || n > s->m_rowCount)
        return 1;
    s->m_lockedRows = n;
    s->m_topRow = n;
    RecalcLockedSize();
    CalcMaxTopRow();
    RepaintAll();
    return 0;
}

void CLatticeCtrl::RecalcLockedSize()
{
    CLatticeSheetInfo* s = m_sheet;
    s->m_lockedWidth = 0;
    for (int c = 0; c < s->m_lockedCols && c < s->m_colCount; ++c)
        s->m_lockedWidth += s->ColWidth(c);
    s->m_lockedHeight = 0;
    for (int r = 0; r < s->m_lockedRows && r < s->m_rowCount; ++r)
        s->m_lockedHeight += s->RowHeight(r);
}

int CLatticeCtrl::MoveColumn(int from, int to, int repaint)
{
    CLatticeSheetInfo* s = m_sheet;
    if (from < 0 || from >= s->m_colCount || to < 0 || to > s->m_colCount)
        return 1;
    if (to == from || to == from + 1)
        return 0;
    CLatticeColumn moved = s->m_cols[static_cast<size_t>(from)];
    s->m_cols.erase(s->m_cols.begin() + from);
    const int at = to > from ? to - 1 : to;
    s->m_cols.insert(s->m_cols.begin() + at, moved);
    RecalcLockedSize();
    if (repaint)
        RepaintAll();
    return 0;
}

int CLatticeCtrl::FitColumnsToWidth(int firstCol, int lastCol)
{
    CLatticeSheetInfo* s = m_sheet;
    if (!(0 <= firstCol && firstCol <= lastCol && lastCol < s->m_colCount))
        return 1;
    if (!s->m_layoutEnabled)
        RecalcLayout();
    CRect client;
    if (m_cellArea->GetSafeHwnd())
        m_cellArea->GetClientRect(&client);
    const int room = client.Width();
    long long sum = 0;
    for (int c = firstCol; c <= lastCol; ++c)
        sum += s->ColWidth(c);
    if (sum <= 0)
        return 0;
    int used = 0;
    for (int c = firstCol; c < lastCol; ++c) {
        const int w = static_cast<int>(s->ColWidth(c) * (static_cast<double>(room) / static_cast<double>(sum)));
        s->m_cols[static_cast<size_t>(c)].width = w;
        used += w;
    }
    s->m_cols[static_cast<size_t>(lastCol)].width = std::max(room - used, 0);
    RecalcLockedSize();
    RecalcLayout();
    RepaintAll();
    return 0;
}

int CLatticeCtrl::BestFitColumns(int firstCol, int lastCol, int rows, int flags)
{
    CLatticeSheetInfo* s = m_sheet;
    if (firstCol < -s->SideHeadingCols())
        return 1;
    if (lastCol >= s->m_colCount)
        return 2;
    if (firstCol > lastCol)
        return 3;
    CClientDC dc(m_cellArea->GetSafeHwnd() ? static_cast<CWnd*>(m_cellArea.get()) : nullptr);
    CGdiObject* old = s->m_font ? dc.SelectObject(static_cast<CGdiObject*>(s->m_font)) : nullptr;
    int limit = 300;
    if (m_cellArea->GetSafeHwnd()) {
        CRect client;
        m_cellArea->GetClientRect(&client);
        if (client.Width() > 0)
            limit = client.Width() - s->m_vScrollWidth;
    }
    CLatticeCell cell;
    int sideTotal = 0;
    bool side = false;
    for (int c = firstCol; c <= lastCol; ++c) {
        int best = 3;
        int visited = 0;
        int r = (flags & 1) ? -s->TopHeadingRows() : 0;
        while (visited < rows && r < s->m_rowCount) {
            if (r == s->m_lockedRows && r < s->m_topRow)
                r = s->m_topRow;
            FetchCell(c, r, &cell);
            if (!cell.HasProperty(LCP_JOIN)) {
                SIZE size {s->ColWidth(c), s->RowHeight(r)};
                CellTypeByIndex(cell.GetTypeIndex())->GetBestSize(&dc, &size, &cell);
                best = std::max(best, static_cast<int>(size.cx));
            }
            ++visited;
            ++r;
        }
        int width = best > limit ? limit : best + 2;
        for (int vr = s->m_topRow; vr < s->m_bottomRow && vr < s->m_rowCount; ++vr)
            CellTypeAt(c, vr)->OnBestFitWidth(c, vr, &width);
        OnColSized(c, &width);
        if (c < 0) {
            SetSideHeadingColWidth(-1 - c, width);
            sideTotal += width;
            side = true;
        } else {
            SetColumnWidth(c, width);
        }
    }
    if (old)
        dc.SelectObject(old);
    if (side) {
        int total = 0;
        for (int w : s->m_sideHeadingCols)
            total += w;
        s->m_sideHeadingWidth = total;
    }
    (void)sideTotal;
    RecalcLayout();
    RepaintAll();
    return 0;
}

int CLatticeCtrl::DataColOf(int col) const
{
    if (col < 0 || col >= m_sheet->m_colCount)
        return col;
    return m_sheet->m_cols[static_cast<size_t>(col)].dataCol;
}

int CLatticeCtrl::GridColOf(int dataCol) const
{
    for (int c = 0; c < m_sheet->m_colCount; ++c) {
        if (m_sheet->m_cols[static_cast<size_t>(c)].dataCol == dataCol)
            return c;
    }
    return dataCol;
}

void CLatticeCtrl::ShiftColumnMap(int dataCol, int delta)
{
    for (CLatticeColumn& c : m_sheet->m_cols) {
        if (c.dataCol >= dataCol)
            c.dataCol += delta;
    }
}

int CLatticeCtrl::SetColumnDataSource(int col, CLatticeDataSource* pSource)
{
    if (col < 0 || col >= m_sheet->m_colCount)
        return 1;
    m_sheet->m_cols[static_cast<size_t>(col)].source = pSource ? pSource : m_sheet->m_source;
    return 0;
}

int CLatticeCtrl::SetDataSource(CLatticeDataSource* pSource)
{
    CLatticeSheetInfo* s = m_sheet;
    CLatticeDataSource* old = s->m_source;
    s->m_source = pSource ? pSource : s->m_ownSource.get();
    s->m_source->SetGrid(this);
    for (CLatticeColumn& c : s->m_cols) {
        if (c.source == old || !c.source)
            c.source = s->m_source;
    }
    return 0;
}

CLatticeDataSource* CLatticeCtrl::GetDataSource() const { return m_sheet->m_source; }

// -- selection ------------------------------------------------------------------

int CLatticeCtrl::SetSelectionMode(int mode)
{
    CLatticeSheetInfo* s = m_sheet;
    s->m_multiSelect = mode;
    if (!mode)
        return s->m_selection->SetMode(0);
    return s->m_selection->SetMode(s->m_rowSelect ? LSM_ROWS | LSM_MULTIPLE : LSM_MULTIPLE);
}

int CLatticeCtrl::SetRowSelection(int flag)
{
    m_sheet->m_rowSelect = flag ? 1 : 0;
    if (m_sheet->m_multiSelect)
        SetSelectionMode(m_sheet->m_multiSelect);
    return 0;
}

int CLatticeCtrl::ClearSelection()
{
    CLatticeSheetInfo* s = m_sheet;
    int l, t, r, b;
    if (!s->m_selection->GetBoundingBox(&l, &t, &r, &b))
        m_cellArea->RedrawList().AddRange(l, t, r, b);
    s->m_selection->ClearSelection();
    s->m_targetCol = s->m_curCol;
    s->m_targetRow = s->m_curRow;
    return 0;
}

int CLatticeCtrl::SelectCell(int col, int row)
{
    m_sheet->m_selection->StartBlock(col, row);
    m_sheet->m_selection->ExtendBlock(col, row);
    RepaintCell(col, row);
    return 0;
}

int CLatticeCtrl::IsCellSelected(int col, int row, int* block) const
{
    return m_sheet->m_selection->IsCellSelected(col, row, block);
}

int CLatticeCtrl::SelectBlock(int col1, int row1, int col2, int row2)
{
    CLatticeSheetInfo* s = m_sheet;
    if (s->m_multiSelect) {
        s->m_selection->StartBlock(col1, row1);
        s->m_selection->ExtendBlock(col2, row2);
    }
    s->m_targetCol = col2;
    s->m_targetRow = row2;
    RepaintRange(std::min(col1, col2), std::min(row1, row2), std::max(col1, col2), std::max(row1, row2));
    return 0;
}

int CLatticeCtrl::FirstSelectedCell(int* col, int* row) { return m_sheet->m_selection->EnumFirst(col, row); }
int CLatticeCtrl::NextSelectedCell(int* col, int* row) { return m_sheet->m_selection->EnumNext(col, row); }
CLatticeMultiSelect* CLatticeCtrl::GetSelection() const { return m_sheet->m_selection.get(); }

// -- position -------------------------------------------------------------------

int CLatticeCtrl::GetCurCol() const { return m_sheet->m_curCol; }
int CLatticeCtrl::GetCurRow() const { return m_sheet->m_curRow; }
int CLatticeCtrl::GetLeftCol() const { return m_sheet->m_leftCol; }
int CLatticeCtrl::GetRightCol() const { return m_sheet->m_rightCol; }
int CLatticeCtrl::GetTopRow() const { return m_sheet->m_topRow; }
int CLatticeCtrl::GetBottomRow() const { return m_sheet->m_bottomRow; }

// -- cell types, sources, fonts -------------------------------------------------

CLatticeCellType* CLatticeCtrl::CellTypeByIndex(int index) const
{
    if (index <= 0)
        return m_normalType.get();
    auto* t = static_cast<CLatticeCellType*>(m_types.GetAt(index));
    return t ? t : m_normalType.get();
}

CLatticeCellType* CLatticeCtrl::CellTypeAt(int col, int row)
{
    CLatticeCell cell;
    FetchCell(col, row, &cell);
    return CellTypeByIndex(cell.GetTypeIndex());
}

int CLatticeCtrl::RegisterCellType(CLatticeCellType* pType)
{
    if (!pType)
        return -1;
    const int index = m_types.Add(pType, 0, pType->GetTypeId());
    if (index >= 0)
        pType->SetGrid(this, index);
    return index;
}

int CLatticeCtrl::RegisterDataSource(CLatticeDataSource* pSource)
{
    if (!pSource)
        return -1;
    int used = 0;
    for (size_t i = 1; i < m_sources.size(); ++i)
        used += m_sources[i] ? 1 : 0;
    if (used >= kMaxSources)
        return -1;
    size_t i = 1;
    while (i < m_sources.size() && m_sources[i])
        ++i;
    if (i >= m_sources.size())
        m_sources.resize(m_sources.size() + 16, nullptr);
    m_sources[i] = pSource;
    pSource->SetGrid(this);
    pSource->SetIndex(static_cast<int>(i));
    return static_cast<int>(i);
}

int CLatticeCtrl::RegisterFontEx(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                                 BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf {};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName && std::strlen(faceName) < LF_FACESIZE)
        std::strcpy(lf.lfFaceName, faceName);
    for (int i = 0; i < m_fonts.GetCapacity(); ++i) {
        auto* f = static_cast<CFont*>(m_fonts.GetAt(i));
        if (!f)
            continue;
        LOGFONT have {};
        f->GetLogFont(&have);
        if (have.lfHeight == lf.lfHeight && have.lfWidth == lf.lfWidth && have.lfEscapement == lf.lfEscapement &&
            have.lfOrientation == lf.lfOrientation && have.lfWeight == lf.lfWeight && have.lfItalic == lf.lfItalic &&
            have.lfUnderline == lf.lfUnderline && have.lfStrikeOut == lf.lfStrikeOut &&
            have.lfCharSet == lf.lfCharSet && have.lfOutPrecision == lf.lfOutPrecision &&
            have.lfClipPrecision == lf.lfClipPrecision && have.lfQuality == lf.lfQuality &&
            have.lfPitchAndFamily == lf.lfPitchAndFamily && std::strcmp(have.lfFaceName, lf.lfFaceName) == 0) {
            m_fonts.SetUseCount(i, m_fonts.GetUseCount(i) + 1);
            return i;
        }
    }
    auto* font = new CFont;
    font->CreateFontIndirect(&lf);
    const int index = m_fonts.Add(font, 0, nullptr);
    if (index < 0)
        delete font;
    return index;
}

CFont* CLatticeCtrl::FontAt(int index) const { return static_cast<CFont*>(m_fonts.GetAt(index)); }

int CLatticeCtrl::SetDefaultFontIndex(int index)
{
    CFont* f = FontAt(index);
    if (!f)
        return 1;
    m_sheet->m_font = f;
    return 0;
}

CFont* CLatticeCtrl::GetSheetFont() const { return m_sheet->m_font; }

// -- painting -------------------------------------------------------------------

int CLatticeCtrl::RepaintAll()
{
    if (!m_paintEnabled || !GetSafeHwnd())
        return 0;
    Invalidate(FALSE);
    for (CWnd* w : {static_cast<CWnd*>(m_cellArea.get()), static_cast<CWnd*>(m_topHeading.get()),
                    static_cast<CWnd*>(m_sideHeading.get()), static_cast<CWnd*>(m_corner.get()),
                    static_cast<CWnd*>(m_tabs.get())}) {
        if (w->GetSafeHwnd())
            w->Invalidate(FALSE);
    }
    m_vScroll->Update();
    m_hScroll->Update();
    return 0;
}

int CLatticeCtrl::RepaintCell(int col, int row) { return RepaintRange(col, row, col, row); }

int CLatticeCtrl::RepaintRange(int col1, int row1, int col2, int row2)
{
    if (!m_paintEnabled || !GetSafeHwnd())
        return 0;
    if (col1 < 0 || col2 < 0) {
        if (m_sideHeading->GetSafeHwnd())
            m_sideHeading->Invalidate(FALSE);
    }
    if (row1 < 0 || row2 < 0) {
        if (m_topHeading->GetSafeHwnd())
            m_topHeading->Invalidate(FALSE);
    }
    if (col2 >= 0 && row2 >= 0 && m_cellArea->GetSafeHwnd())
        m_cellArea->RedrawRange(std::max(col1, 0), std::max(row1, 0), col2, row2);
    return 0;
}

int CLatticeCtrl::SetPaintMode(int flag)
{
    m_paintEnabled = flag ? 1 : 0;
    return 0;
}

void CLatticeCtrl::DrawThickFocusFrame(CDC* pDC, RECT* pRect)
{
    if (!pDC || !pRect)
        return;
    CRect r(*pRect);
    CPen white(PS_SOLID, 1, RGB(0xff, 0xff, 0xff));
    CPen grey(PS_SOLID, 1, RGB(0x78, 0x78, 0x78));
    CGdiObject* old = pDC->SelectStockObject(BLACK_PEN);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(r);
    r.DeflateRect(1, 1);
    pDC->Rectangle(r);
    pDC->SelectObject(&grey);
    r.DeflateRect(1, 1);
    pDC->Rectangle(r);
    pDC->SelectObject(&white);
    r.InflateRect(3, 3);
    pDC->Rectangle(r);
    pDC->SelectObject(old);
}

// -- sheets ---------------------------------------------------------------------

int CLatticeCtrl::SetNumberSheets(int n)
{
    if (n < 1 || n > kMaxSheets)
        return 1;
    while (static_cast<int>(m_sheets.size()) > n)
        m_sheets.pop_back();
    CLatticeSheetInfo* saved = m_sheet;
    const int savedIndex = m_curSheetIndex;
    while (static_cast<int>(m_sheets.size()) < n) {
        auto sheet = std::make_unique<CLatticeSheetInfo>();
        sheet->m_selection->Attach(this, sheet.get());
        sheet->m_ownSource->SetGrid(this);
        sheet->m_plainEditor = m_edit.get();
        sheet->m_maskedEditor = m_maskedEdit.get();
        sheet->m_label.Format("Sheet %d", static_cast<int>(m_sheets.size()) + 1);
        const int index = static_cast<int>(m_sheets.size());
        m_sheets.push_back(std::move(sheet));
        if (saved) {
            m_sheet = m_sheets.back().get();
            m_curSheetIndex = index;
            LinkSheet();
            OnSheetSetup(index);
            m_sheet->m_layoutEnabled = 1;
        }
    }
    if (saved) {
        const bool gone = savedIndex >= n;
        m_curSheetIndex = gone ? n - 1 : savedIndex;
        m_sheet = m_sheets[static_cast<size_t>(m_curSheetIndex)].get();
        LinkSheet();
        if (m_tabs->GetSafeHwnd())
            m_tabs->Rebuild();
        if (gone)
            RecalcLayout();
    }
    return 0;
}

CLatticeSheetInfo* CLatticeCtrl::SheetAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_sheets.size()))
        return nullptr;
    return m_sheets[static_cast<size_t>(index)].get();
}

int CLatticeCtrl::SetSheetLabel(int index, LPCTSTR label)
{
    CLatticeSheetInfo* s = SheetAt(index);
    if (!s)
        return 1;
    s->m_label = label ? label : "";
    if (m_tabs->GetSafeHwnd())
        m_tabs->Rebuild();
    return 0;
}

int CLatticeCtrl::SetTabStripWidth(int width)
{
    for (auto& s : m_sheets)
        s->m_tabStripWidth = std::max(width, 0);
    if (m_tabs->GetSafeHwnd())
        m_tabs->Rebuild();
    RecalcLayout();
    return 0;
}

int CLatticeCtrl::SetCurrentSheet(int index, int paint)
{
    if (index < 0 || index >= static_cast<int>(m_sheets.size()))
        return 1;
    const int saved = m_paintEnabled;
    if (!paint)
        m_paintEnabled = 0;
    const int tabWidth = m_sheet->m_tabStripWidth;
    m_curSheetIndex = index;
    m_sheet = m_sheets[static_cast<size_t>(index)].get();
    LinkSheet();
    if (m_cellArea->GetSafeHwnd())
        m_cellArea->SetFocus();
    m_sheet->m_tabStripWidth = tabWidth;
    m_sheet->m_prevLeftCol = -1;
    m_sheet->m_prevTopRow = -1;
    if (m_tabs->GetSafeHwnd())
        m_tabs->Rebuild();
    RecalcLayout();
    m_paintEnabled = saved;
    RepaintAll();
    return 0;
}

void CLatticeCtrl::OnSheetTabClick(int sheet) { SetCurrentSheet(sheet, 1); }

// -- layout ---------------------------------------------------------------------

void CLatticeCtrl::RecalcLayout() { LayOut(false); }

void CLatticeCtrl::LayOut(bool onlyIfChanged)
{
    CLatticeSheetInfo* s = m_sheet;
    if (!GetSafeHwnd() || m_inLayout)
        return;
    m_inLayout = 1;
    CRect client;
    GetClientRect(&client);
    const int savedV = s->m_vScrollWidth;
    const int savedH = s->m_hScrollHeight;
    const int savedTabs = s->m_tabStripWidth;
    int roomW = client.Width() - s->m_sideHeadingWidth;
    int roomH = client.Height() - s->m_topHeadingHeight;

    long long sumW = 0;
    for (int c = 0; c < s->m_colCount && sumW <= roomW; ++c)
        sumW += s->ColWidth(c);
    long long sumH = 0;
    if (s->m_uniformRows)
        sumH = static_cast<long long>(s->m_rowCount) * s->m_defaultRowHeight;
    else
        for (int r = 0; r < s->m_rowCount && sumH <= roomH; ++r)
            sumH += s->RowHeight(r);

    const bool colsFit = sumW <= roomW;
    int hBar = (s->m_tabStripWidth > 0 || !colsFit) ? s->m_hScrollHeight : 0;
    roomH -= hBar;
    const bool rowsFit = sumH <= roomH;
    int vBar = rowsFit ? 0 : s->m_vScrollWidth;
    roomW -= vBar;
    if (!colsFit && !hBar) {
        hBar = s->m_hScrollHeight;
        roomH -= hBar;
    }
    int tabs = s->m_tabStripWidth;
    if (colsFit && tabs > 0)
        tabs = client.Width() + 6;
    else if (tabs > client.Width() - vBar)
        tabs = std::max(client.Width() - vBar, 0);

    RECT cells {s->m_sideHeadingWidth, s->m_topHeadingHeight, client.right - vBar, client.bottom - hBar};
    RECT top {s->m_sideHeadingWidth, 0, cells.right, s->m_topHeadingHeight};
    RECT side {0, s->m_topHeadingHeight, s->m_sideHeadingWidth, cells.bottom};
    RECT corner {0, 0, s->m_sideHeadingWidth, s->m_topHeadingHeight};
    RECT vbar {client.right - vBar, 0, client.right, client.bottom - hBar};
    RECT sheetTabs {0, client.bottom - hBar, std::min<LONG>(tabs, client.right), client.bottom};
    RECT hbar {sheetTabs.right, client.bottom - hBar, client.right - vBar, client.bottom};
    if (!hBar)
        sheetTabs.right = hbar.left = hbar.right = 0;
    OnAdjustLayout(&cells, &top, &side, &corner, &vbar, &hbar, &sheetTabs);
    if (onlyIfChanged) {
        const RECT now[7] = {cells, top, side, corner, sheetTabs, vbar, hbar};
        bool same = true;
        for (int k = 0; k < 7 && same; ++k)
            same = now[k].left == s->m_rects[k].left && now[k].top == s->m_rects[k].top &&
                   now[k].right == s->m_rects[k].right && now[k].bottom == s->m_rects[k].bottom;
        if (same) {
            s->m_vScrollWidth = savedV;
            s->m_hScrollHeight = savedH;
            s->m_tabStripWidth = savedTabs;
            m_inLayout = 0;
            return;
        }
    }
    s->m_rects[0] = cells;
    s->m_rects[1] = top;
    s->m_rects[2] = side;
    s->m_rects[3] = corner;
    s->m_rects[4] = sheetTabs;
    s->m_rects[5] = vbar;
    s->m_rects[6] = hbar;
    s->m_cellAreaWidth = std::max<int>(cells.right - cells.left, 0);
    s->m_cellAreaHeight = std::max<int>(cells.bottom - cells.top, 0);

    if (s->m_layoutEnabled) {
        auto place = [](CWnd* w, const RECT& r) {
            if (w->GetSafeHwnd())
                w->SetWindowPos(nullptr, r.left, r.top, std::max<int>(r.right - r.left, 0),
                                std::max<int>(r.bottom - r.top, 0), SWP_NOZORDER | SWP_NOACTIVATE);
        };
        if (!m_tabsOnScrollBar) {
            place(m_cellArea.get(), cells);
            place(m_topHeading.get(), top);
            place(m_sideHeading.get(), side);
            place(m_corner.get(), corner);
            place(m_vScroll.get(), vbar);
        }
        place(m_hScroll.get(), hbar);
        place(m_tabs.get(), sheetTabs);
        CalcMaxTopRow();
        CalcMaxLeftCol();
        m_inLayout = 0;
        RepaintAll();
    }
    s->m_vScrollWidth = savedV;
    s->m_hScrollHeight = savedH;
    s->m_tabStripWidth = savedTabs;
    m_inLayout = 0;
}

void CLatticeCtrl::CalcMaxTopRow()
{
    CLatticeSheetInfo* s = m_sheet;
    const int room = s->m_cellAreaHeight - s->m_lockedHeight;
    int maxTop = s->m_lockedRows;
    if (s->m_rowCount > 0) {
        if (s->m_uniformRows) {
            const int h = std::max(s->m_defaultRowHeight, 1);
            const int fit = std::max(room / h, 1);
            maxTop = s->m_rowCount - fit;
            if (room % h == 0 && room > 0)
                maxTop = s->m_rowCount - fit;
        } else {
            int left = room;
            int r = s->m_rowCount - 1;
            for (; r >= s->m_lockedRows; --r) {
                left -= s->RowHeight(r);
                if (left < 0)
                    break;
            }
            maxTop = r + 1;
        }
        maxTop = std::min(maxTop, s->m_rowCount - 1);
    }
    maxTop = std::max(maxTop, s->m_lockedRows);
    s->m_maxTopRow = maxTop;
    s->m_topRow = std::clamp(s->m_topRow, s->m_lockedRows, std::max(maxTop, s->m_lockedRows));
}

void CLatticeCtrl::CalcMaxLeftCol()
{
    CLatticeSheetInfo* s = m_sheet;
    const int room = s->m_cellAreaWidth - s->m_lockedWidth;
    int maxLeft = s->m_lockedCols;
    if (s->m_colCount > 0) {
        int left = room;
        int c = s->m_colCount - 1;
        for (; c >= s->m_lockedCols; --c) {
            left -= s->ColWidth(c);
            if (left < 0)
                break;
        }
        maxLeft = std::min(c + 1, s->m_colCount - 1);
    }
    maxLeft = std::max(maxLeft, s->m_lockedCols);
    s->m_maxLeftCol = maxLeft;
    s->m_leftCol = std::clamp(s->m_leftCol, s->m_lockedCols, std::max(maxLeft, s->m_lockedCols));
}

// -- geometry -------------------------------------------------------------------

int CLatticeCtrl::CellFromPoint(int x, int y, int* col, int* row) const
{
    const CLatticeSheetInfo* s = m_sheet;
    if (x < 0 || y < 0 || x >= s->m_cellAreaWidth || y >= s->m_cellAreaHeight)
        return 1;
    int c = -1;
    int edge = 0;
    for (int k = 0; k < s->m_colCount; ++k) {
        if (k == s->m_lockedCols && k < s->m_leftCol)
            k = s->m_leftCol;
        if (k >= s->m_colCount)
            break;
        const int w = s->ColWidth(k);
        if (x < edge + w) {
            c = k;
            break;
        }
        edge += w;
        if (edge > s->m_cellAreaWidth)
            break;
    }
    int r = -1;
    if (s->m_uniformRows && s->m_lockedRows == 0) {
        const int h = std::max(s->m_defaultRowHeight, 1);
        const long long k = s->m_topRow + y / h;
        if (k < s->m_rowCount)
            r = static_cast<int>(k);
    } else {
        edge = 0;
        for (int k = 0; k < s->m_rowCount; ++k) {
            if (k == s->m_lockedRows && k < s->m_topRow)
                k = s->m_topRow;
            if (k >= s->m_rowCount)
                break;
            const int h = s->RowHeight(k);
            if (y < edge + h) {
                r = k;
                break;
            }
            edge += h;
            if (edge > s->m_cellAreaHeight)
                break;
        }
    }
    if (c < 0 || r < 0)
        return 1;
    if (s->m_joins) {
        CLatticeCtrl* self = const_cast<CLatticeCtrl*>(this);
        self->GetJoinOrigin(&c, &r);
    }
    *col = c;
    *row = r;
    return 0;
}

namespace {

// Left edge of column col in a walk that shows the locked columns and then
// the columns from `first` on; false when the column is scrolled away.
bool EdgeOf(const CLatticeSheetInfo* s, int col, bool isRow, int* pos)
{
    const int locked = isRow ? s->m_lockedRows : s->m_lockedCols;
    const int first = isRow ? s->m_topRow : s->m_leftCol;
    if (col < locked) {
        int p = 0;
        for (int k = 0; k < col; ++k)
            p += isRow ? s->RowHeight(k) : s->ColWidth(k);
        *pos = p;
        return true;
    }
    if (col < first)
        return false;
    int p = isRow ? s->m_lockedHeight : s->m_lockedWidth;
    if (isRow && s->m_uniformRows) {
        const long long d = static_cast<long long>(col - first) * s->m_defaultRowHeight;
        if (d > 1 << 30)
            return false;
        *pos = p + static_cast<int>(d);
        return true;
    }
    const int limit = isRow ? s->m_cellAreaHeight : s->m_cellAreaWidth;
    for (int k = first; k < col; ++k) {
        p += isRow ? s->RowHeight(k) : s->ColWidth(k);
        if (p > limit + 32768)
            return false;
    }
    *pos = p;
    return true;
}

} // namespace

int CLatticeCtrl::GetCellRect(int col, int row, RECT* pRect) const
{
    if (!pRect)
        return 1;
    const CLatticeSheetInfo* s = m_sheet;
    if (col < 0) {
        int c = col, r = row;
        return m_sideHeading->GetCellRect(&c, &r, pRect);
    }
    if (row < 0) {
        int c = col, r = row;
        return m_topHeading->GetCellRect(&c, &r, pRect);
    }
    int c1 = col, r1 = row, c2 = col, r2 = row;
    if (s->m_joins)
        const_cast<CLatticeCtrl*>(this)->GetJoinRange(col, row, &c1, &r1, &c2, &r2);
    return GetRangeRect(c1, r1, c2, r2, pRect) ? 1 : 0;
}

int CLatticeCtrl::GetRangeRect(int col1, int row1, int col2, int row2, RECT* pRect) const
{
    if (!pRect)
        return 1;
    const CLatticeSheetInfo* s = m_sheet;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    if (!EdgeOf(s, col1, false, &x1))
        x1 = -10;
    if (EdgeOf(s, col2, false, &x2))
        x2 += s->ColWidth(col2);
    else
        x2 = col2 < s->m_leftCol ? -10 : s->m_cellAreaWidth + 10;
    if (!EdgeOf(s, row1, true, &y1))
        y1 = -10;
    if (EdgeOf(s, row2, true, &y2))
        y2 += s->RowHeight(row2);
    else
        y2 = row2 < s->m_topRow ? -10 : s->m_cellAreaHeight + 10;
    if (x1 > s->m_cellAreaWidth)
        x1 = s->m_cellAreaWidth + 10;
    if (y1 > s->m_cellAreaHeight)
        y1 = s->m_cellAreaHeight + 10;
    *pRect = {x1, y1, x2, y2};
    return 0;
}

// -- misc -----------------------------------------------------------------------

int CLatticeCtrl::OnGetTipText(int col, int row, int /*section*/, CString* text)
{
    if (text)
        text->Format("Col:%d Row:%ld", col, static_cast<long>(row));
    return 1;
}

COLORREF CLatticeCtrl::OnGetSectionColor(int section)
{
    return GetSysColor(section == LSEC_CELLS ? COLOR_WINDOW : COLOR_BTNFACE);
}

void CLatticeCtrl::OnDrawFocusFrame(CDC* pDC, RECT* pRect)
{
    CLatticeCellType* t = CellTypeAt(m_sheet->m_curCol, m_sheet->m_curRow);
    if (t->OnFocusFrame(pDC, pRect, m_sheet->m_curCol, m_sheet->m_curRow))
        return;
    CRect r(*pRect);
    r.right -= 1;
    r.bottom -= 1;
    pDC->DrawFocusRect(r);
}

int CLatticeCtrl::OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags)
{
    m_defaultCompareRan = 1;
    if (!a)
        return b ? 1 : 0;
    if (!b)
        return -1;
    if (flags == LSF_DESCENDING)
        std::swap(a, b);
    const int type = a->GetValueType();
    if (type == LCV_NUMBER || type == LCV_NUMBERTEXT || type == LCV_CURRENCY) {
        const double x = a->GetNumericValue();
        const double y = b->GetNumericValue();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    LPCTSTR ta = a->GetDisplayText();
    LPCTSTR tb = b->GetDisplayText();
    if (!ta || !*ta)
        return 1;
    if (!tb || !*tb)
        return -1;
    const int r = std::strcmp(ta, tb);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

BOOL CLatticeCtrl::ComparesByDefault(CLatticeCell* a, CLatticeCell* b, int flags)
{
    m_defaultCompareRan = 0;
    OnCompareCells(a, b, flags);
    return m_defaultCompareRan != 0;
}

int CLatticeCtrl::EnableContextMenu(int flag)
{
    m_sheet->m_contextMenu = flag ? 1 : 0;
    return 0;
}

int CLatticeCtrl::OpenContextMenu(int col, int row, int section, POINT* pScreen)
{
    if (!m_sheet->m_contextMenu)
        return 1;
    if (m_sheet->m_joins)
        GetJoinOrigin(&col, &row);
    if (!OnContextMenuStart(col, row, section))
        return 2;
    m_menuCol = col;
    m_menuRow = row;
    m_menuSection = section;
    POINT at = pScreen ? *pScreen : POINT {0, 0};
    if (!m_menu->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this))
        return 3;
    return 0;
}

int CLatticeCtrl::PreparePrint(CDC* pDC, CPrintInfo* pInfo) { return m_printer->PreparePrint(pDC, pInfo); }
int CLatticeCtrl::PrintOnePage(CDC* pDC, CPrintInfo* pInfo) { return m_printer->PrintOnePage(pDC, pInfo); }
int CLatticeCtrl::SetPrintOption(int option, int value) { return m_printer->SetOption(option, value); }
int CLatticeCtrl::GetPrintOption(int option) const { return m_printer->GetOption(option); }
