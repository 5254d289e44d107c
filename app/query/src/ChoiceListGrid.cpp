#include "query/ChoiceListGrid.h"

#include "QueryIds.h"

#include "corvale/Flags.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "grid/LatticeCellType.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDropListType = 1;
constexpr int kDropListStyle = 512;
constexpr int kCheckBoxType = 2;
constexpr int kCheckBoxStyle = 6144;
constexpr WORD kAlignLeft = 1;
constexpr WORD kAlignCentre = 4;
constexpr WORD kAlignCheck = 36;
const UINT kTitles[CChoiceListGrid::kColumnCount] = {
    IDS_DESIGNER_COL_TABLE,     IDS_DESIGNER_COL_COLUMN,     IDS_DESIGNER_COL_ALIAS,   IDS_DESIGNER_COL_OUTPUT,
    IDS_DESIGNER_COL_SORT_TYPE, IDS_DESIGNER_COL_SORT_ORDER, IDS_DESIGNER_COL_CRITERIA};
const char* const kFallbackTitles[CChoiceListGrid::kColumnCount] = {"Table",     "Column",     "Alias",   "Output",
                                                                    "Sort Type", "Sort Order", "Criteria"};

CString ColumnTitle(int col)
{
    CString strTitle;
    if (!strTitle.LoadString(kTitles[col]) || strTitle.IsEmpty())
        strTitle = kFallbackTitles[col];
    return strTitle;
}

} // namespace

CChoiceListGrid::CChoiceListGrid() = default;
CChoiceListGrid::~CChoiceListGrid() = default;

void CChoiceListGrid::SetConnection(CSQLDB* pConnection, const CString& strDatabase)
{
    m_pConnection = pConnection;
    m_strDatabase = strDatabase;
}

void CChoiceListGrid::Repaint()
{
    if (GetSafeHwnd())
        RepaintAll();
}

void CChoiceListGrid::AddEmptyRow()
{
    m_Rows.Add(DesignGridRow());
    if (GetSafeHwnd())
        SetRowCount(m_Rows.GetSize(), 0);
    Repaint();
}

void CChoiceListGrid::AddTableName(const CString& strName)
{
    for (int i = 0; i < m_TableNames.GetSize(); ++i)
        if (m_TableNames[i] == strName)
            return;
    m_TableNames.Add(strName);
}

void CChoiceListGrid::SetLastRowColumn(const CString& strTable, const CString& strColumn)
{
    AddTableName(strTable);
    if (m_Rows.IsEmpty())
        m_Rows.Add(DesignGridRow());
    DesignGridRow& row = m_Rows[m_Rows.GetSize() - 1];
    row.Table = strTable;
    row.Column = strColumn;
    row.Output = 1;
    row.SortType.Empty();
    row.SortOrder = 0;
    AddEmptyRow();
}

void CChoiceListGrid::RemoveRowAt(int nRow)
{
    m_Rows.RemoveAt(nRow);
    if (GetSafeHwnd())
        SetRowCount(m_Rows.GetSize(), 0);
}

void CChoiceListGrid::RemoveColumnRow(const CString& strTable, const CString& strColumn)
{
    int nLastOrder = 0;
    // The new-entry row stays, whatever it holds.
    for (int i = m_Rows.GetSize() - 2; i >= 0; --i) {
        if (m_Rows[i].Table == strTable && m_Rows[i].Column == strColumn) {
            if (m_Rows[i].SortOrder > 0 && nLastOrder == 0)
                nLastOrder = m_Rows[i].SortOrder;
            RemoveRowAt(i);
        }
    }
    if (nLastOrder > 0)
        RemoveSortOrder(nLastOrder);
    Repaint();
}

void CChoiceListGrid::RemoveTable(const CString& strName)
{
    int nFound = -1;
    for (int i = 0; i < m_TableNames.GetSize() && nFound < 0; ++i)
        if (m_TableNames[i] == strName)
            nFound = i;
    if (nFound < 0)
        return;
    m_TableNames.RemoveAt(nFound);
    CArray<int> orders;
    for (int i = m_Rows.GetSize() - 2; i >= 0; --i) {
        if (m_Rows[i].Table != strName)
            continue;
        if (m_Rows[i].SortOrder > 0)
            orders.Add(m_Rows[i].SortOrder);
        RemoveRowAt(i);
    }
    // Highest first, so that every lowering counts against the orders left.
    for (int i = 0; i < orders.GetSize(); ++i)
        for (int j = i + 1; j < orders.GetSize(); ++j)
            if (orders[j] > orders[i])
                std::swap(orders[i], orders[j]);
    for (int i = 0; i < orders.GetSize(); ++i)
        RemoveSortOrder(orders[i]);
    Repaint();
}

void CChoiceListGrid::RemoveSortOrder(int nOrder)
{
    if (nOrder < 1)
        return;
    for (int i = 0; i < m_Rows.GetSize(); ++i)
        if (m_Rows[i].SortOrder >= nOrder)
            --m_Rows[i].SortOrder;
    if (m_nSortCounter > 0)
        --m_nSortCounter;
}

int CChoiceListGrid::ToggleOutput(int col, int row)
{
    if (col == kOutput && row >= 0 && row < m_Rows.GetSize()) {
        m_Rows[row].Output = m_Rows[row].Output ? 0 : 1;
        Repaint();
    }
    return 1;
}

int CChoiceListGrid::OnChoiceList(int col, int row, int code, LPARAM param)
{
    if (row < 0 || row >= m_Rows.GetSize() || !param)
        return 1;
    DesignGridRow& design = m_Rows[row];
    const bool bLastRow = row == m_Rows.GetSize() - 1;
    if (code == LCN_DROPOPENING) {
        CStringList& choices = *reinterpret_cast<CStringList*>(param);
        // The list is the grid's own: no options kept on the cell.
        choices.RemoveAll();
        if (col == kTable) {
            for (int i = 0; i < m_TableNames.GetSize(); ++i)
                choices.AddTail(m_TableNames[i]);
        } else if (col == kColumn) {
            choices.AddTail("*");
            if (m_pConnection && !design.Table.IsEmpty()) {
                CDBTableDef table;
                table.m_strDatabase = m_strDatabase;
                table.m_strName = design.Table;
                const DBEngineInfo* pEngine = m_pConnection->GetDBEngine();
                const int nDot = design.Table.Find('.');
                if (pEngine && (pEngine->ObjectCaps & DBCAP_SCHEMAS) && nDot >= 0) {
                    table.m_strSchema = design.Table.Left(nDot);
                    table.m_strName = design.Table.Mid(nDot + 1);
                }
                if (m_pConnection->GetTable(table, DBTABLE_FILL_COLUMNS))
                    for (int i = 0; i < table.GetFieldCount(); ++i)
                        choices.AddTail(table.m_pFields[i].Name);
            }
        } else if (col == kSortType) {
            choices.AddTail("");
            choices.AddTail("Asc");
            choices.AddTail("Desc");
        }
        return 1;
    }
    if (code != LCN_TEXTSTORED)
        return 1;
    const CString strText = *reinterpret_cast<CString*>(param);
    if (col == kTable || col == kColumn) {
        (col == kTable ? design.Table : design.Column) = strText;
        if (bLastRow)
            AddEmptyRow();
        else
            Repaint();
    } else if (col == kSortType) {
        design.SortType = strText;
        if (strText.IsEmpty()) {
            if (design.SortOrder > 0) {
                const int nOrder = design.SortOrder;
                design.SortOrder = 0;
                RemoveSortOrder(nOrder);
            }
        } else if (design.SortOrder == 0) {
            design.SortOrder = ++m_nSortCounter;
        }
        if (bLastRow)
            AddEmptyRow();
        else
            Repaint();
    }
    return 1;
}

void CChoiceListGrid::OnLatticeSetup()
{
    SetRowCount(0, 0);
    SetColCount(kColumnCount, 0);
    SetSideHeadingWidth(25);
    SetPaintMode(1);
    const int nPlain = RegisterFontEx(14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
    const int nBold = RegisterFontEx(14, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
    CLatticeCell heading;
    GetHeadingDefaultCell(&heading);
    heading.SetAlignFlags(kAlignCentre);
    heading.SetFontObject(FontAt(nBold));
    SetHeadingDefaultCell(&heading);
    SetDefaultFontIndex(nPlain);
    for (int col = 0; col < kColumnCount; ++col)
        SetColumnWidth(col, col == kOutput ? 70 : 120);
    // Rows set up before the window existed are shown as they are.
    if (m_Rows.IsEmpty())
        AddEmptyRow();
    else
        SetRowCount(m_Rows.GetSize(), 0);
}

void CChoiceListGrid::OnCurrentCellChanged(int, int newCol, int, int newRow)
{
    if (newCol >= 0 && newRow >= 0 && newCol < kColumnCount && newRow < GetRowCount() && newCol != kOutput)
        BeginEdit();
}

void CChoiceListGrid::OnGridChar(UINT* pKey, int processed)
{
    if (!processed && pKey)
        BeginEditWithChar(*pKey);
}

void CChoiceListGrid::OnCellRequest(int col, int row, CLatticeCell* pCell)
{
    if (row == -1) {
        if (col >= 0)
            pCell->AssignText(col < kColumnCount ? ColumnTitle(col) : CString());
        return;
    }
    if (row < 0 || row >= m_Rows.GetSize() || col < 0 || col >= kColumnCount)
        return;
    const DesignGridRow& design = m_Rows[row];
    switch (col) {
    case kTable:
    case kColumn:
    case kSortType:
        pCell->SetTypeIndex(kDropListType);
        pCell->SetTypeStyle(kDropListStyle);
        pCell->SetAlignFlags(kAlignLeft);
        pCell->AssignText(col == kTable ? design.Table : col == kColumn ? design.Column : design.SortType);
        break;
    case kOutput:
        pCell->SetTypeIndex(kCheckBoxType);
        pCell->SetTypeStyle(kCheckBoxStyle);
        pCell->SetAlignFlags(kAlignCheck);
        pCell->AssignText(design.Output ? "1" : "0");
        break;
    case kSortOrder: {
        pCell->SetAlignFlags(kAlignCentre);
        pCell->SetEditMask("999");
        CString strOrder;
        if (design.SortOrder != 0)
            strOrder.Format("%d", design.SortOrder);
        pCell->AssignText(strOrder);
        break;
    }
    default:
        pCell->SetAlignFlags(kAlignLeft);
        pCell->AssignText(col == kAlias ? design.Alias : design.Criteria);
        break;
    }
}

int CChoiceListGrid::OnCellTypeEvent(int typeIndex, int col, int row, int code, LPARAM param)
{
    if (typeIndex == kDropListType)
        return OnChoiceList(col, row, code, param);
    if (typeIndex == kCheckBoxType && code == LCN_CHECKTOGGLED)
        return ToggleOutput(col, row);
    return 1;
}

int CChoiceListGrid::OnEndCellEdit(int col, int row, CWnd*, LPCTSTR text, int cancelled)
{
    if (cancelled || row < 0 || row >= m_Rows.GetSize())
        return 1;
    DesignGridRow& design = m_Rows[row];
    const CString strText = text ? text : "";
    switch (col) {
    case kTable: design.Table = strText; break;
    case kColumn: design.Column = strText; break;
    case kAlias: design.Alias = strText; break;
    case kSortOrder: design.SortOrder = int(std::atol(strText)); break;
    case kCriteria: design.Criteria = strText; break;
    default: break;
    }
    return 1;
}

int CChoiceListGrid::OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags)
{
    if (flags & LSF_DESCENDING)
        std::swap(a, b);
    if (!a)
        return b ? 1 : 0;
    if (!b)
        return -1;
    const char* pszA = a->GetDisplayText();
    const char* pszB = b->GetDisplayText();
    const bool bEmptyA = !pszA || !*pszA, bEmptyB = !pszB || !*pszB;
    if (bEmptyA && bEmptyB)
        return 0;
    if (bEmptyA)
        return 1;
    if (bEmptyB)
        return -1;
    const int n = std::strcmp(pszA, pszB);
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

void CChoiceListGrid::OnDrawFocusFrame(CDC* pDC, RECT* pRect)
{
    RECT frame = *pRect;
    frame.right -= 1;
    frame.bottom -= 1;
    pDC->DrawFocusRect(&frame);
}
