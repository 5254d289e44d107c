#include "query/ResultDialogs.h"

#include "QueryIds.h"

#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"

namespace {

// The comparisons a criteria value may start with, longest first so that
// "<=" is not read as "<".
const char* const kComparisons[] = {"NOT LIKE ", "LIKE ", "<>", "!=", ">=", "<=", "=", ">", "<"};

bool StartsWithNoCase(const CString& strText, const char* pszPrefix)
{
    const int n = int(strlen(pszPrefix));
    return strText.GetLength() >= n && strText.Left(n).CompareNoCase(pszPrefix) == 0;
}

CString LoadColumnOptions(CSQLDB* pConnection, const CDBQuery* pQuery, BOOL& bLoaded)
{
    CString strOptions = " \n";
    bLoaded = FALSE;
    if (!pConnection || !pQuery)
        return strOptions;
    CDBTableDef table;
    table.m_strDatabase = pQuery->m_strDatabase;
    table.m_strSchema = pQuery->m_strSchema;
    table.m_strName = pQuery->m_strTable;
    if (!pConnection->GetTable(table, 2))
        return strOptions;
    bLoaded = TRUE;
    for (int i = 0; i < table.GetFieldCount(); ++i)
        strOptions += table.m_pFields[i].Name + "\n";
    return strOptions;
}

void SetHeading(CListGrid& grid, int col, const char* pszText, int nWidth)
{
    grid.PutText(col, -1, pszText);
    grid.SetColumnWidth(col, nWidth);
}

} // namespace

CString BuildCriteriaCondition(CSQLDB* pConnection, const CString& strTyped)
{
    CString strValue = strTyped;
    strValue.Trim();
    if (strValue.CompareNoCase("IS NULL") == 0)
        return " IS NULL";
    if (strValue.CompareNoCase("IS NOT NULL") == 0)
        return " IS NOT NULL";
    CString strOperator = "=";
    for (const char* pszComparison : kComparisons) {
        if (StartsWithNoCase(strValue, pszComparison)) {
            strOperator = pszComparison;
            strOperator.Trim();
            strOperator.MakeUpper();
            if (strOperator == "!=")
                strOperator = "<>";
            strValue = strValue.Mid(int(strlen(pszComparison)));
            strValue.Trim();
            break;
        }
    }
    // A value the user quoted himself: the quotes are his, not the value's.
    if (strValue.GetLength() >= 2 && strValue[0] == '\'' && strValue[strValue.GetLength() - 1] == '\'')
        strValue = strValue.Mid(1, strValue.GetLength() - 2);
    const CString strEscaped = pConnection ? pConnection->EscapeString(strValue) : strValue;
    CString strLiteral = strEscaped;
    if (!pConnection) {
        strLiteral.Replace("\\", "\\\\");
        strLiteral.Replace("'", "''");
    }
    return " " + strOperator + " '" + strLiteral + "'";
}

// -- order -----------------------------------------------------------------------------

CDataOrderDlg::CDataOrderDlg(CSQLDB* pConnection, CDBQuery* pQuery, CWnd* pParent)
    : CDialog(IDD_DATA_ORDER, pParent), m_pConnection(pConnection), m_pQuery(pQuery)
{
}

CDataOrderDlg::~CDataOrderDlg() = default;

BOOL CDataOrderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Grid.BindToDlgItem(this, IDC_LIST_GRID_PLACE);
    CRect place;
    m_Grid.GetWindowRect(&place);
    m_Grid.SetRowCount(0, 0);
    m_Grid.SetColCount(2, 0);
    m_Grid.SetSelectionMode(0);
    m_Grid.SetAppendRow(1);
    const int nWidth = place.Width() / 2 - 10;
    SetHeading(m_Grid, 0, "Column", nWidth);
    SetHeading(m_Grid, 1, "Order", nWidth);
    m_Grid.RepaintAll();
    BOOL bLoaded = FALSE;
    m_strColumns = LoadColumnOptions(m_pConnection, m_pQuery, bLoaded);
    AddEntryRow();
    return TRUE;
}

void CDataOrderDlg::AddEntryRow()
{
    m_Grid.AddRow();
    const int row = m_Grid.GetRowCount() - 1;
    m_Grid.MakeDropList(0, row, m_strColumns);
    m_Grid.MakeDropList(1, row, m_strOrders);
    m_Grid.RepaintAll();
}

BOOL CDataOrderDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader && pHeader->idFrom == IDC_LIST_GRID_PLACE && pHeader->code == LGN_DROPLISTCHOSEN) {
        auto* pNotify = reinterpret_cast<LG_DROPLISTNOTIFY*>(lParam);
        if (pNotify->row == m_Grid.GetRowCount() - 1) {
            m_Grid.PutText(1, pNotify->row, "Asc");
            AddEntryRow();
        }
        *pResult = 1;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CDataOrderDlg::OnOK()
{
    const int nEntries = m_Grid.GetRowCount() - 1;
    m_pQuery->ResetOrderBy();
    if (nEntries > 0)
        m_pQuery->SetOrderBy(nEntries);
    for (int row = 0; row < nEntries; ++row) {
        const CString strColumn = m_Grid.CellText(0, row);
        const CString strOrder = m_Grid.CellText(1, row);
        if (strColumn.IsEmpty() || strColumn == " ") {
            AfxMessageBox("Invalid Column", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        m_pQuery->m_pOrderBy[row].Table = m_pQuery->m_strTable;
        m_pQuery->m_pOrderBy[row].Column = strColumn;
        m_pQuery->m_pOrderBy[row].Ascending = strOrder == "Desc" ? 0 : 1;
    }
    EndDialog(IDOK);
}

// -- criteria --------------------------------------------------------------------------

CCriteriaDlg::CCriteriaDlg(CSQLDB* pConnection, CDBQuery* pQuery, CWnd* pParent)
    : CDialog(IDD_CRITERIA, pParent), m_pConnection(pConnection), m_pQuery(pQuery)
{
}

CCriteriaDlg::~CCriteriaDlg() = default;

BOOL CCriteriaDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    BOOL bLoaded = FALSE;
    m_strColumns = LoadColumnOptions(m_pConnection, m_pQuery, bLoaded);
    if (!bLoaded && m_pConnection)
        AfxMessageBox(m_pConnection->GetErrorMessage(), MB_OK | MB_ICONSTOP);
    m_Grid.BindToDlgItem(this, IDC_LIST_GRID_PLACE);
    m_Grid.SetRowCount(0, 0);
    m_Grid.SetColCount(4, 0);
    m_Grid.SetSelectionMode(0);
    m_Grid.SetAppendRow(1);
    SetHeading(m_Grid, 0, "Columns", 130);
    SetHeading(m_Grid, 1, "Value", 130);
    SetHeading(m_Grid, 2, "OR", 130);
    SetHeading(m_Grid, 3, "OR", 130);
    m_Grid.RepaintAll();
    AddEntryRow();
    m_Grid.RecalcLayout();
    return TRUE;
}

void CCriteriaDlg::AddEntryRow()
{
    m_Grid.AddRow();
    m_Grid.MakeDropList(0, m_Grid.GetRowCount() - 1, m_strColumns);
    m_Grid.RepaintAll();
}

BOOL CCriteriaDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (pHeader && pHeader->idFrom == IDC_LIST_GRID_PLACE && pHeader->code == LGN_DROPLISTCHOSEN) {
        auto* pNotify = reinterpret_cast<LG_DROPLISTNOTIFY*>(lParam);
        if (pNotify->row == m_Grid.GetRowCount() - 1)
            AddEntryRow();
        *pResult = 1;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CCriteriaDlg::OnOK()
{
    const int nEntries = m_Grid.GetRowCount() - 1;
    m_pQuery->ResetWhere();
    if (nEntries > 0)
        m_pQuery->SetWhereFields(nEntries);
    for (int row = 0; row < nEntries; ++row) {
        const CString strColumn = m_Grid.CellText(0, row);
        const CString strValue = m_Grid.CellText(1, row);
        if (strColumn.IsEmpty() || strColumn == " " || strValue.IsEmpty()) {
            AfxMessageBox("Invalid Column", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        m_pQuery->m_pWhere[row].Table = m_pQuery->m_strTable;
        m_pQuery->m_pWhere[row].Column = strColumn;
        m_pQuery->m_pWhere[row].Condition = BuildCriteriaCondition(m_pConnection, strValue);
    }
    EndDialog(IDOK);
}
