#include "query/RecordSetGrid.h"

#include "query/QueryHost.h"

#include "grid/LatticeWindows.h"

#include <cstring>
#include <ctime>

namespace {

// Side-heading marks of the side-arrows type.
constexpr int kSideArrowsType = 3;
constexpr int kMarkNewRow = 256;
constexpr int kMarkCurrent = 16;
constexpr int kMarkDeleted = 64;
// Sort-arrow styles.
constexpr int kArrowUp = 16;
constexpr int kArrowDown = 32;
// Columns are fitted to their name and the first rows (a result may hold
// millions of rows; reading them all would fetch the whole result).
constexpr int kFitRows = 100;
constexpr int kMaxFitWidth = 150;

CString NowText(const char* pszFormat)
{
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    char buffer[32];
    strftime(buffer, sizeof buffer, pszFormat, &local);
    return CString(buffer);
}

bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

LOGFONT GridFont(const CString& strFace, int nWeight)
{
    LOGFONT font {};
    font.lfHeight = -12;
    font.lfWeight = nWeight;
    std::strncpy(font.lfFaceName, strFace.IsEmpty() ? "Arial" : strFace.GetString(), LF_FACESIZE - 1);
    return font;
}

} // namespace

CRecordSetGrid::CRecordSetGrid() = default;

CRecordSetGrid::~CRecordSetGrid()
{
    for (auto& font : m_Fonts)
        font->DeleteObject();
}

void CRecordSetGrid::SetRecordSet(CDBRecordSet* pRecordSet)
{
    m_pRecordSet = pRecordSet;
    m_nSortColumn = -1;
    m_bAscending = 1;
}

void CRecordSetGrid::SetMemoWindow(CWnd* pWnd)
{
    m_pMemoWnd = pWnd;
    if (m_pMemoWnd && m_pMemoWnd->GetSafeHwnd()) {
        m_pMemoWnd->SetWindowText("");
        m_pMemoWnd->SendMessage(EM_SETMODIFY, 0, 0);
    }
}

int CRecordSetGrid::NewRowIndex() const
{
    if (!m_bEditable || !m_pRecordSet || !m_pRecordSet->IsOpen())
        return -1;
    return int(m_pRecordSet->GetRecordCount());
}

int CRecordSetGrid::CursorRows() const
{
    if (!m_pRecordSet || !m_pRecordSet->IsOpen())
        return 0;
    // The blank new row follows the last row of the whole result.
    if (m_bEditable && !m_pRecordSet->IsComplete())
        const_cast<CRecordSetGrid*>(this)->ReadRows(-1);
    return int(m_pRecordSet->GetRecordsRead());
}

int CRecordSetGrid::ReadRows(int nRows)
{
    if (!m_pRecordSet || !m_pRecordSet->IsOpen())
        return 1;
    // The rest may have been read meanwhile, by another statement on the
    // connection.
    const bool bWasComplete = m_pRecordSet->IsComplete() != 0;
    const int bRead = bWasComplete ? 1 : m_pRecordSet->ReadAhead(nRows);
    const int nRead = int(m_pRecordSet->GetRecordsRead());
    const int nShown = nRead + (m_bEditable ? 1 : 0);
    if (GetRowCount() != nShown)
        SetRowCount(nShown, 1);
    if (!bRead)
        AfxMessageBox(m_pRecordSet->GetLastMessage(), MB_OK | MB_ICONEXCLAMATION);
    if (m_pRecordSet->IsComplete() && m_OnAllRowsRead)
        m_OnAllRowsRead();
    return bRead;
}

// A move past the last row read reads on to it.
void CRecordSetGrid::OnPastLastRow(int rowCount, int rowsPast, int rowsAdded)
{
    if (rowsPast > 0)
        ReadRows(rowCount + rowsPast);
}

// The view scrolled to the last rows read: the next block follows.
void CRecordSetGrid::OnFirstVisibleRowChanged(int oldRow, int newRow)
{
    if (m_pRecordSet && m_pRecordSet->IsOpen() && GetBottomRow() >= GetRowCount() - 2 &&
        (!m_pRecordSet->IsComplete() || GetRowCount() < CursorRows()))
        ReadRows(GetRowCount() + 1);
}

// Ctrl+End goes to the last row of the whole result.
void CRecordSetGrid::OnGridKeyDown(UINT* pKey, int processed)
{
    if (pKey && *pKey == VK_END && GetKeyState(VK_CONTROL) < 0)
        ReadRows(-1);
}

int CRecordSetGrid::IsDataColumn(int col) const
{
    return m_pRecordSet && m_pRecordSet->IsOpen() && col >= 0 && col < m_pRecordSet->GetFieldCount();
}

int CRecordSetGrid::ColumnKind(int col) const
{
    if (!IsDataColumn(col))
        return 0;
    const int nAttributes = m_pRecordSet->GetFieldAttributes(col);
    // The last match wins, as the cell's kept value.
    int nKind = 0;
    if (IsBinaryField(col))
        return RSG_KIND_BLOB;
    static const int kinds[] = {RSG_KIND_NUMBER, RSG_KIND_DATE, RSG_KIND_DATETIME, RSG_KIND_AUTO, RSG_KIND_MEMO,
                                RSG_KIND_BLOB};
    for (int kind : kinds)
        if (nAttributes & kind)
            nKind = kind;
    return nKind;
}

// -- set-up ------------------------------------------------------------------------

void CRecordSetGrid::OnLatticeSetup()
{
    SetColCount(2, 0);
    SetRowCount(1, 0);
    SetSelectionMode(1);
    SetPaintMode(1);
    SetSideHeadingWidth(20);
    SetDefaultRowHeight(16);
    UseUniformRowHeight(1);
    SetTopHeadingHeight(16);
    EnableContextMenu(0);
    SetCancelEditOnFocusLoss(0);
    if (m_nDateType < 0)
        m_nDateType = RegisterCellType(&m_DateType);
    if (m_nSortArrowType < 0)
        m_nSortArrowType = RegisterCellType(&m_SortArrowType);
    SetPrintOption(1, 1);
    SetPrintOption(2, 0);
    SetPrintOption(10, 1);

    const CString strFace = QueryHost().Settings().DefaultFont;
    LOGFONT normal = GridFont(strFace, FW_NORMAL);
    CLatticeCell cell;
    GetSheetDefaultCell(&cell);
    cell.SetFontObject(FindOrCreateFont(&normal));
    cell.SetAlignFlags(LCA_VCENTER);
    SetSheetDefaultCell(&cell);

    LOGFONT bold = GridFont(strFace, FW_BOLD);
    CLatticeCell heading;
    GetHeadingDefaultCell(&heading);
    heading.SetFontObject(FindOrCreateFont(&bold));
    heading.SetAlignFlags(LCA_CENTER | LCA_VCENTER);
    SetHeadingDefaultCell(&heading);
    DismissEditor();
}

CFont* CRecordSetGrid::FindOrCreateFont(const LOGFONT* pLogFont)
{
    if (!pLogFont)
        return nullptr;
    for (auto& font : m_Fonts) {
        LOGFONT described {};
        font->GetLogFont(&described);
        if (SameFont(described, *pLogFont))
            return font.get();
    }
    auto font = std::make_unique<CFont>();
    if (!font->CreateFontIndirect(pLogFont))
        return nullptr;
    m_Fonts.push_back(std::move(font));
    return m_Fonts.back().get();
}

// -- binding and refreshing ----------------------------------------------------------

void CRecordSetGrid::PrepareNewRow()
{
    m_NewRow.ResetFields();
    m_bNewRowModified = 0;
    if (!m_pRecordSet || !m_pRecordSet->IsOpen())
        return;
    const int nFields = m_pRecordSet->GetFieldCount();
    m_NewRow.SetFields(nFields);
    const CDBRSetRow& shown = m_pRecordSet->FetchRow();
    m_NewRow.m_strDatabase = shown.m_strDatabase;
    m_NewRow.m_strSchema = shown.m_strSchema;
    m_NewRow.m_strTable = shown.m_strTable;
    for (int i = 0; i < nFields; ++i) {
        DBRSetFieldInfo& field = m_NewRow.m_pFields[i];
        field.Table = m_NewRow.m_strTable;
        field.Name = m_pRecordSet->GetFieldName(i);
        field.TypeCode = m_pRecordSet->GetFieldType(i);
        field.Flags = m_pRecordSet->GetFieldAttributes(i) & ~DBFIELD_NULL;
        if (i < shown.GetFieldCount())
            field.TypeName = shown.m_pFields[i].TypeName;
        CString strDefault = m_pRecordSet->GetFieldDefault(i);
        if (field.Flags & DBFIELD_AUTO_NUMBER)
            strDefault = "Auto";
        else if (field.Flags & RSG_KIND_DATETIME)
            strDefault = NowText("%Y-%m-%d %H:%M:%S");
        else if (field.Flags & DBFIELD_DATE)
            strDefault = NowText("%Y-%m-%d");
        else
            strDefault.Empty();  // the server fills its own default when the value is left NULL
        field.Value = strDefault;
        if (strDefault.IsEmpty())
            field.Flags |= DBFIELD_NULL;
    }
}

void CRecordSetGrid::AddNewRowLine()
{
    PrepareNewRow();
    SetRowCount(GetRowCount() + 1, 0);
}

void CRecordSetGrid::FitColumns()
{
    const int nFields = GetColCount();
    BestFitColumns(0, nFields - 1, kFitRows, 2);
    CClientDC dc(GetSafeHwnd() ? this : nullptr);
    CGdiObject* pOld = nullptr;
    if (CFont* pFont = GetSheetFont())
        pOld = dc.SelectObject(static_cast<CGdiObject*>(pFont));
    for (int col = 0; col < nFields; ++col) {
        const CString strName = m_pRecordSet->GetFieldName(col);
        const int nNameWidth = dc.GetTextExtent(strName).cx + 5;
        int nWidth = std::max(nNameWidth, GetColumnWidth(col));
        nWidth = std::min(nWidth, kMaxFitWidth);
        if (col == m_nSortColumn)
            nWidth += 20;
        SetColumnWidth(col, nWidth);
    }
    if (pOld)
        dc.SelectObject(pOld);
}

void CRecordSetGrid::Rebind(int col, int row)
{
    DismissEditor();
    SetMemoWindow(m_pMemoWnd);
    m_bQuietMove = 1;
    if (m_pRecordSet && m_pRecordSet->IsOpen()) {
        SetColCount(m_pRecordSet->GetFieldCount(), 0);
        SetRowCount(CursorRows(), 0);
        if (m_bEditable)
            AddNewRowLine();
        if (QueryHost().Settings().AutoSize && GetColCount() > 0)
            FitColumns();
        MoveCurrentTo(col, row);
    } else {
        SetRowCount(1, 0);
        SetColCount(2, 0);
        MoveCurrentTo(0, 0);
    }
    m_bQuietMove = 0;
    RepaintAll();
}

int CRecordSetGrid::Refresh(int bResetSort)
{
    if (!m_pRecordSet || !m_pRecordSet->IsOpen())
        return 0;
    if (bResetSort)
        m_nSortColumn = -1;
    m_bQuietMove = 1;
    if (!m_pRecordSet->Refresh()) {
        AfxMessageBox(m_pRecordSet->GetLastMessage(), MB_OK | MB_ICONSTOP);
        SetRowCount(0, 0);
        m_bQuietMove = 0;
        RepaintAll();
        return 0;
    }
    SetRowCount(CursorRows(), 0);
    SetColCount(m_pRecordSet->GetFieldCount(), 0);
    SetMemoWindow(m_pMemoWnd);
    if (m_bEditable)
        AddNewRowLine();
    m_bQuietMove = 0;
    RepaintAll();
    return 1;
}

// -- cells -------------------------------------------------------------------------

void CRecordSetGrid::OnCellRequest(int col, int row, CLatticeCell* pCell)
{
    if (col >= 0 && row >= 0)
        pCell->SetSelFillColor(RGB(0, 0, 0));
    pCell->AssignText("");
    pCell->SetUserValue(0);
    if (!m_pRecordSet || !m_pRecordSet->IsOpen() || m_pRecordSet->GetFieldCount() == 0)
        return;
    const int nFields = m_pRecordSet->GetFieldCount();
    const int nRecords = int(m_pRecordSet->GetRecordsRead());
    const int nNewRow = NewRowIndex();

    if (row < 0 && col >= 0) {
        if (col >= nFields)
            return;
        pCell->AssignText(m_pRecordSet->GetFieldName(col));
        if (col == m_nSortColumn) {
            pCell->SetTypeIndex(m_nSortArrowType);
            pCell->SetTypeStyle(m_bAscending ? kArrowUp : kArrowDown);
        } else {
            pCell->SetTypeIndex(0);
        }
        return;
    }
    if (col < 0 && row >= 0) {
        if (row == nNewRow) {
            pCell->SetTypeIndex(kSideArrowsType);
            pCell->SetTypeStyle(kMarkNewRow);
        } else if (row == GetCurRow() && row < nRecords) {
            m_pRecordSet->Move(row);
            pCell->SetTypeIndex(kSideArrowsType);
            pCell->SetTypeStyle(m_pRecordSet->IsDeleted() ? kMarkDeleted : kMarkCurrent);
        } else {
            pCell->SetTypeIndex(0);
        }
        return;
    }
    if (col < 0 || row < 0 || col >= nFields)
        return;
    if (row >= nRecords && row != nNewRow)
        return;

    const DBRSetFieldInfo* pField = nullptr;
    if (row == nNewRow) {
        if (col < m_NewRow.GetFieldCount())
            pField = &m_NewRow.m_pFields[col];
    } else {
        m_pRecordSet->Move(row);
        CDBRSetRow& fetched = m_pRecordSet->FetchRow();
        if (col < fetched.GetFieldCount())
            pField = &fetched.m_pFields[col];
    }
    if (!pField)
        return;
    pCell->AssignText(pField->Value);
    // What the user formatted (Bold, alignment, colours) is stored with the
    // cell and wins over the defaults below.
    CLatticeCell stored;
    const bool bStored = ReadStoredCell(col, row, &stored) == 0;
    const bool bOwnAlign = bStored && stored.HasProperty(LCP_ALIGN);
    const bool bOwnFill = bStored && stored.HasProperty(LCP_FILLCOLOR);
    if (!bOwnAlign)
        pCell->SetAlignFlags(LCA_LEFT | LCA_VCENTER);
    const AppSettings& settings = QueryHost().Settings();
    if ((row & 1) && settings.EnableAlternatedColors && !bOwnFill)
        pCell->SetFillColor(settings.GridColor ? COLORREF(settings.GridColor) : RGB(255, 255, 255));
    const int nAttributes = m_pRecordSet->GetFieldAttributes(col);
    if (nAttributes & RSG_KIND_NUMBER) {
        pCell->SetUserValue(RSG_KIND_NUMBER);
        if (!bOwnAlign)
            pCell->SetAlignFlags(LCA_RIGHT | LCA_VCENTER);
    }
    if (nAttributes & RSG_KIND_DATE)
        pCell->SetUserValue(RSG_KIND_DATE);
    if (nAttributes & RSG_KIND_DATETIME)
        pCell->SetUserValue(RSG_KIND_DATETIME);
    if (nAttributes & RSG_KIND_AUTO)
        pCell->SetUserValue(RSG_KIND_AUTO);
    if (nAttributes & RSG_KIND_MEMO) {
        pCell->SetUserValue(RSG_KIND_MEMO);
        pCell->AssignText("Memo");
    }
    if ((nAttributes & RSG_KIND_BLOB) || (pField->Flags & DBFIELD_BINARY)) {
        pCell->SetUserValue(RSG_KIND_BLOB);
        pCell->AssignText("Blob");
    }
}

int CRecordSetGrid::IsBinaryField(int col) const
{
    if (!IsDataColumn(col) || m_pRecordSet->GetRecordsRead() == 0)
        return 0;
    const CDBRSetRow& row = m_pRecordSet->FetchRow();
    return col < row.GetFieldCount() && (row.m_pFields[col].Flags & DBFIELD_BINARY) ? 1 : 0;
}

int CRecordSetGrid::OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags)
{
    if (flags & LSF_DESCENDING)
        std::swap(a, b);
    if (!a && !b)
        return 0;
    if (!a)
        return 1;
    if (!b)
        return -1;
    const int nType = a->GetValueType();
    if (nType == LCV_NUMBER || nType == LCV_NUMBERTEXT || nType == LCV_CURRENCY) {
        const double x = a->GetNumericValue();
        const double y = b->GetNumericValue();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const char* pszA = a->GetDisplayText();
    const char* pszB = b->GetDisplayText();
    const bool bEmptyA = !pszA || !*pszA;
    const bool bEmptyB = !pszB || !*pszB;
    if (bEmptyA && bEmptyB)
        return nType == LCV_TEXT ? 0 : 1;
    if (bEmptyA)
        return 1;
    if (bEmptyB)
        return -1;
    const int nCompare = std::strcoll(pszA, pszB);
    return nCompare < 0 ? -1 : (nCompare > 0 ? 1 : 0);
}

void CRecordSetGrid::OnDrawFocusFrame(CDC* pDC, RECT* pRect)
{
    RECT frame = *pRect;
    frame.right -= 1;
    frame.bottom -= 1;
    pDC->DrawFocusRect(&frame);
}

// -- editing -----------------------------------------------------------------------

int CRecordSetGrid::OnBeginCellEdit(int col, int row, CWnd** /*ppEditor*/, int* /*pFlag*/)
{
    if (col < 0 || row < 0 || !m_bEditable || !IsDataColumn(col))
        return 0;
    // Bytes are never edited as text (a binary column of any kind, not only
    // the engine's blobs); DBCOL_BINARY is not asked: MySQL sets it on
    // numbers and on texts with a binary collation too.
    const int nAttributes = m_pRecordSet->GetFieldAttributes(col);
    if ((nAttributes & (RSG_KIND_BLOB | RSG_KIND_MEMO)) || IsBinaryField(col))
        return 0;
    const int nNewRow = NewRowIndex();
    if (row == nNewRow)
        return 1;
    if (row > nNewRow)
        return 0;
    m_pRecordSet->Move(row);
    return m_pRecordSet->IsDeleted() ? 0 : 1;
}

int CRecordSetGrid::OnCheckEditKey(int col, int row, CWnd* /*pEditor*/, UINT* pKey)
{
    if (ColumnKind(col) != RSG_KIND_NUMBER || !pKey)
        return 1;
    const UINT key = *pKey;
    if (key < 32)
        return 1;  // editing keys (backspace and the like)
    return (key >= '0' && key <= '9') || key == '-' || key == ',' || key == '.';
}

int CRecordSetGrid::OnEndCellEdit(int col, int row, CWnd* /*pEditor*/, LPCTSTR text, int cancelled)
{
    if (cancelled || !IsDataColumn(col) || row < 0)
        return 1;
    const CString strText = text ? text : "";
    if (row == NewRowIndex()) {
        if (col < m_NewRow.GetFieldCount()) {
            DBRSetFieldInfo& field = m_NewRow.m_pFields[col];
            if (field.Value != strText || (field.Flags & DBFIELD_NULL)) {
                field.Value = strText;
                field.Flags &= ~DBFIELD_NULL;
                m_bNewRowModified = 1;
            }
        }
        return 1;
    }
    m_pRecordSet->Move(row);
    if (m_pRecordSet->GetFieldValue(col) == strText && !m_pRecordSet->FieldIsNull(col))
        return 1;
    return UpdateField(col, row, strText);
}

int CRecordSetGrid::UpdateField(int col, int row, const CString& strText)
{
    if (!IsDataColumn(col))
        return 0;
    m_pRecordSet->Move(row);
    const CDBRSetRow& fetched = m_pRecordSet->FetchRow();
    DBRSetRowInfo change;
    if (col < fetched.GetFieldCount()) {
        const DBRSetFieldInfo& field = fetched.m_pFields[col];
        change.Name = field.Name;
        change.TypeCode = field.TypeCode;
        change.Flags = field.Flags & ~DBFIELD_NULL;
    } else {
        change.Name = m_pRecordSet->GetFieldName(col);
        change.TypeCode = m_pRecordSet->GetFieldType(col);
    }
    change.Value = strText;
    if (!m_pRecordSet->Update(change, col)) {
        AfxMessageBox(m_pRecordSet->GetLastMessage(), MB_OK | MB_ICONEXCLAMATION);
        // The row as the server has it now (it may have changed under us).
        m_pRecordSet->Refresh();
        RepaintAll();
        return 0;
    }
    QueryHost().WriteServerSQL(m_pRecordSet->GetSQL());
    return Refresh(0);
}

int CRecordSetGrid::AppendNewRow()
{
    if (!m_pRecordSet || !m_pRecordSet->IsOpen())
        return 0;
    for (int i = 0; i < m_NewRow.GetFieldCount(); ++i) {
        DBRSetFieldInfo& field = m_NewRow.m_pFields[i];
        if ((field.Flags & DBFIELD_AUTO_NUMBER) && field.Value == "Auto") {
            field.Value.Empty();
            field.Flags |= DBFIELD_NULL;
        }
    }
    // Only the fields that hold a value go into the INSERT: the server fills
    // the others with their columns' defaults (an explicit NULL would
    // override them, and refuse a NOT NULL column with a default).
    CDBRSetRow insert;
    int nValues = 0;
    for (int i = 0; i < m_NewRow.GetFieldCount(); ++i)
        nValues += (m_NewRow.m_pFields[i].Flags & DBFIELD_NULL) ? 0 : 1;
    CDBRSetRow* pInsert = &m_NewRow;
    if (nValues > 0 && nValues < m_NewRow.GetFieldCount()) {
        insert.SetFields(nValues);
        insert.m_strDatabase = m_NewRow.m_strDatabase;
        insert.m_strSchema = m_NewRow.m_strSchema;
        insert.m_strTable = m_NewRow.m_strTable;
        int n = 0;
        for (int i = 0; i < m_NewRow.GetFieldCount(); ++i)
            if (!(m_NewRow.m_pFields[i].Flags & DBFIELD_NULL))
                insert.m_pFields[n++] = m_NewRow.m_pFields[i];
        pInsert = &insert;
    }
    if (!m_pRecordSet->Append(*pInsert)) {
        AfxMessageBox(m_pRecordSet->GetLastMessage(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    QueryHost().WriteServerSQL(pInsert->m_strSQL);
    return Refresh(0);
}

int CRecordSetGrid::DeleteRow(int row, int bReload)
{
    if (!m_pRecordSet || !m_pRecordSet->IsOpen() || row < 0 || row >= m_pRecordSet->GetRecordsRead())
        return 0;
    m_pRecordSet->Move(row);
    if (m_pRecordSet->IsDeleted()) {
        AfxMessageBox("Record already Deleted.", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!m_pRecordSet->Delete()) {
        AfxMessageBox(m_pRecordSet->GetLastMessage(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (!m_pRecordSet->Refresh()) {
        AfxMessageBox(m_pRecordSet->GetLastMessage(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (bReload)
        Refresh(0);
    return 1;
}

int CRecordSetGrid::OnEditNextCell(int col, int row, int* pNewCol, int* pNewRow)
{
    if (!m_bEditable || row != NewRowIndex() || col != GetColCount() - 1)
        return 1;
    if (!m_bNewRowModified)
        return 1;
    if (AppendNewRow()) {
        if (pNewCol)
            *pNewCol = 0;
        if (pNewRow)
            *pNewRow = row + 1;
        return 1;
    }
    PrepareNewRow();
    RepaintAll();
    return 0;
}

// -- memo fields -------------------------------------------------------------------

void CRecordSetGrid::StoreMemo(int col, int row)
{
    CString strText;
    m_pMemoWnd->GetWindowText(strText);
    if (row == NewRowIndex()) {
        if (col < m_NewRow.GetFieldCount()) {
            m_NewRow.m_pFields[col].Value = strText;
            m_NewRow.m_pFields[col].Flags &= ~DBFIELD_NULL;
            m_bNewRowModified = 1;
        }
    } else {
        UpdateField(col, row, strText);
    }
}

void CRecordSetGrid::ShowMemo(int col, int row)
{
    CString strValue;
    if (row == NewRowIndex()) {
        if (col < m_NewRow.GetFieldCount())
            strValue = m_NewRow.m_pFields[col].Value;
    } else {
        m_pRecordSet->Move(row);
        strValue = m_pRecordSet->GetFieldValue(col);
    }
    strValue.Replace("\r\n", "\n");
    strValue.Replace("\n", "\r\n");
    m_pMemoWnd->SetWindowText(strValue);
    m_pMemoWnd->SendMessage(EM_SETMODIFY, 0, 0);
    m_pMemoWnd->SendMessage(EM_SETSEL, 0, -1);
}

void CRecordSetGrid::OnCurrentCellChanged(int oldCol, int newCol, int oldRow, int newRow)
{
    if (!m_bEditable || !m_pRecordSet || !m_pRecordSet->IsOpen() || newCol < 0 || newRow < 0)
        return;
    const int nNewRow = NewRowIndex();
    const bool bMemoWnd = m_pMemoWnd && m_pMemoWnd->GetSafeHwnd();
    if (bMemoWnd && ColumnKind(oldCol) == RSG_KIND_MEMO && oldRow >= 0 && m_pMemoWnd->SendMessage(EM_GETMODIFY, 0, 0))
        StoreMemo(oldCol, oldRow);
    if (bMemoWnd && ColumnKind(newCol) == RSG_KIND_MEMO) {
        ShowMemo(newCol, newRow);
    } else {
        if (bMemoWnd) {
            m_pMemoWnd->SetWindowText("");
            m_pMemoWnd->SendMessage(EM_SETMODIFY, 0, 0);
        }
    }
    if (oldRow == nNewRow && newRow != oldRow && m_bNewRowModified) {
        if (!AppendNewRow()) {
            PrepareNewRow();
            RepaintAll();
        }
    }
}

// -- mouse and keys ----------------------------------------------------------------

void CRecordSetGrid::OnCellDoubleClick(int col, int row, RECT*, POINT*, int processed)
{
    if (!processed && col >= 0 && row >= 0 && m_bEditable)
        BeginEditAt(col, row, 0);
}

void CRecordSetGrid::OnGridChar(UINT* pKey, int processed)
{
    if (processed || !m_bEditable || !pKey)
        return;
    if (*pKey != 13 && *pKey != 27)
        BeginEditWithChar(*pKey);
}

void CRecordSetGrid::OnTopHeadingClick(int col, int row, int down, RECT*, POINT*, int processed)
{
    if (down || processed || col < 0)
        return;
    RSG_HEADINGNOTIFY notify {};
    notify.hdr.hwndFrom = GetSafeHwnd();
    notify.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    notify.hdr.code = RSGN_HEADINGCLICK;
    notify.row = row;
    notify.col = col;
    notify.text = "";
    notify.direction = (col == m_nSortColumn && m_bAscending) ? RSG_ASK_DESCENDING : RSG_ASK_ASCENDING;
    CWnd* pTarget = GetOwner() ? GetOwner() : GetParent();
    if (!pTarget)
        return;
    if (pTarget->SendMessage(WM_NOTIFY, WPARAM(notify.hdr.idFrom), LPARAM(&notify)) == 1) {
        if (col == m_nSortColumn) {
            m_bAscending = m_bAscending ? 0 : 1;
        } else {
            m_nSortColumn = col;
            m_bAscending = 1;
        }
        RepaintAll();
    }
}

void CRecordSetGrid::OnSideHeadingClick(int col, int row, int down, RECT*, POINT*, int processed)
{
    if (!down || processed || row < 0)
        return;
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    const bool bControl = GetKeyState(VK_CONTROL) < 0;
    int nFirst = row, nLast = row;
    if (bShift) {
        nFirst = std::min(GetCurRow(), row);
        nLast = std::max(GetCurRow(), row);
    }
    if (!bShift && !bControl)
        ClearSelection();
    MoveCurrentTo(0, nFirst);
    SelectBlock(0, nFirst, GetColCount() - 1, nLast);
    RepaintAll();
}

int CRecordSetGrid::OnCellTypeEvent(int typeIndex, int col, int row, int code, LPARAM param)
{
    if (typeIndex != m_nDateType || code != 200 || !param)
        return 1;
    auto* pChoice = reinterpret_cast<CLatticeDateChoice*>(param);
    pChoice->text = pChoice->date.Format("%Y-%m-%d");
    return OnEndCellEdit(col, row, nullptr, pChoice->text, 0);
}
