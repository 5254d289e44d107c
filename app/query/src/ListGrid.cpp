#include "query/ListGrid.h"

#include "query/QueryHost.h"

#include <cstdlib>
#include <cstring>

CListGrid::CListGrid() = default;
CListGrid::~CListGrid() = default;

void CListGrid::SetEditable(int bFlag)
{
    m_bEditable = bFlag;
    if (!bFlag)
        m_bClickToEdit = 0;
}

void CListGrid::SetHideRowHeadings(int bFlag)
{
    m_bHideRowHeadings = bFlag;
    SetSideHeadingWidth(bFlag ? 0 : 20);
}

void CListGrid::SetCellReadOnly(int col, int row, int bFlag)
{
    CLatticeCell cell;
    if (ReadStoredCell(col, row, &cell) != 0)
        return;
    cell.SetReadOnly(bFlag);
    StoreCell(col, row, &cell);
}

void CListGrid::SetCellUserValue(int col, int row, int nValue)
{
    CLatticeCell cell;
    if (ReadStoredCell(col, row, &cell) != 0)
        return;
    cell.SetUserValue(nValue);
    StoreCell(col, row, &cell);
}

int CListGrid::SplitOptions(const CString& strOptions, CStringArray& options)
{
    options.RemoveAll();
    int nFrom = 0;
    for (int nBreak = strOptions.Find('\n'); nBreak >= 0; nBreak = strOptions.Find('\n', nFrom)) {
        options.Add(strOptions.Mid(nFrom, nBreak - nFrom));
        nFrom = nBreak + 1;
    }
    if (nFrom < strOptions.GetLength())
        options.Add(strOptions.Mid(nFrom));
    return options.GetSize();
}

int CListGrid::GetDropListIndex(int col, int row, LPCTSTR text)
{
    CLatticeCell cell;
    if (ReadStoredCell(col, row, &cell) != 0)
        return -1;
    CString strText;
    if (text) {
        strText = text;
    } else if (const char* pszShown = cell.GetDisplayText()) {
        strText = pszShown;
    }
    const char* pszOptions = cell.GetAuxText();
    if (!pszOptions)
        return -1;
    CStringArray options;
    SplitOptions(pszOptions, options);
    for (int i = 0; i < options.GetSize(); ++i)
        if (std::strcmp(options[i], strText) == 0)
            return i;
    return -1;
}

int CListGrid::GetCellNumber(int col, int row)
{
    CLatticeCell cell;
    FetchCell(col, row, &cell);
    const char* pszText = cell.GetDisplayText();
    return pszText ? int(std::strtol(pszText, nullptr, 10)) : 0;
}

void CListGrid::MakeDropList(int col, int row, const CString& strOptions)
{
    CLatticeCell cell;
    ReadStoredCell(col, row, &cell);
    cell.SetTypeIndex(LG_DROPLIST_TYPE);
    cell.SetTypeStyle(LG_DROPLIST_STYLE);
    cell.SetAuxText(strOptions);
    StoreCell(col, row, &cell);
}

void CListGrid::OnLatticeSetup()
{
    SetColCount(2, 0);
    SetRowCount(1, 0);
    SetSideHeadingWidth(m_bHideRowHeadings ? 0 : 20);
    SetDefaultRowHeight(16);
    SetTopHeadingHeight(16);
    UseUniformRowHeight(1);
    SetCancelEditOnFocusLoss(0);
    SetPrintOption(1, 1);
    SetPrintOption(2, 0);
    for (int option = 3; option <= 6; ++option)
        SetPrintOption(option, 10);
    SetPrintOption(10, 1);
    const CString strFace = QueryHost().Settings().DefaultFont;
    const int nPlain = RegisterFontEx(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, strFace);
    const int nBold = RegisterFontEx(-12, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, strFace);
    CLatticeCell heading;
    GetHeadingDefaultCell(&heading);
    heading.SetAlignFlags(LCA_CENTER | LCA_VCENTER);
    heading.SetFontObject(FontAt(nBold));
    SetHeadingDefaultCell(&heading);
    SetDefaultFontIndex(nPlain);
    m_bChanged = 0;
}

void CListGrid::OnCurrentCellChanged(int, int newCol, int, int newRow)
{
    if (m_bClickToEdit && newCol >= 0 && newRow >= 0)
        BeginEditAt(newCol, newRow, 0);
}

void CListGrid::OnCellClick(int col, int row, int down, RECT*, POINT*, int processed)
{
    if (down && !processed && m_bEditable && m_bClickToEdit && col >= 0 && row >= 0)
        BeginEditAt(col, row, 0);
}

void CListGrid::OnCellDoubleClick(int col, int row, RECT*, POINT*, int processed)
{
    if (!processed && m_bEditable && col >= 0 && row >= 0)
        BeginEditAt(col, row, 0);
}

void CListGrid::OnGridChar(UINT* pKey, int processed)
{
    if (!processed && m_bEditable && pKey)
        BeginEditWithChar(*pKey);
}

void CListGrid::OnTopHeadingClick(int col, int, int down, RECT*, POINT*, int processed)
{
    if (!down || processed || !m_bColumnSelect || col < 0)
        return;
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    const bool bControl = GetKeyState(VK_CONTROL) < 0;
    if (!bShift && !bControl)
        ClearSelection();
    const int nFirst = bShift ? std::min(GetCurCol(), col) : col;
    const int nLast = bShift ? std::max(GetCurCol(), col) : col;
    MoveCurrentTo(nFirst, 0);
    SelectBlock(nFirst, 0, nLast, GetRowCount() - 1);
    RepaintAll();
}

void CListGrid::OnSideHeadingClick(int, int row, int down, RECT*, POINT*, int processed)
{
    if (!down || processed || !m_bRowSelect || row < 0)
        return;
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    const bool bControl = GetKeyState(VK_CONTROL) < 0;
    if (!bShift && !bControl)
        ClearSelection();
    const int nFirst = bShift ? std::min(GetCurRow(), row) : row;
    const int nLast = bShift ? std::max(GetCurRow(), row) : row;
    MoveCurrentTo(0, nFirst);
    SelectBlock(0, nFirst, GetColCount() - 1, nLast);
    RepaintAll();
}

void CListGrid::OnCellRequest(int col, int row, CLatticeCell* pCell)
{
    if (col >= 0 && row >= 0) {
        pCell->SetSelFillColor(m_SelectionColor);
        return;
    }
    if (col == -1 && row >= 0 && m_bRowMarkers) {
        if (m_bAppendRow && row == GetRowCount() - 1) {
            pCell->SetTypeIndex(3);
            pCell->SetTypeStyle(0x100);
        } else if (row == GetCurRow()) {
            pCell->SetTypeIndex(3);
            pCell->SetTypeStyle(0x10);
        } else {
            pCell->SetTypeIndex(0);
        }
    }
}

int CListGrid::OnCellTypeEvent(int typeIndex, int col, int row, int code, LPARAM param)
{
    if (typeIndex == LG_DROPLIST_TYPE) {
        if (code == LCN_TEXTSTORING && param) {
            const CString& strChosen = *reinterpret_cast<CString*>(param);
            CLatticeCell cell;
            ReadStoredCell(col, row, &cell);
            const char* pszOld = cell.GetDisplayText();
            if (strChosen != CString(pszOld ? pszOld : ""))
                m_bChanged = 1;
            if (m_bIndexMode) {
                cell.SetUserValue(GetDropListIndex(col, row, strChosen));
                StoreCell(col, row, &cell);
            }
        } else if (code == LCN_TEXTSTORED && param) {
            const CString strChosen = *reinterpret_cast<CString*>(param);
            CWnd* pTarget = m_pNotifyWnd ? m_pNotifyWnd : GetParent();
            if (pTarget && pTarget->GetSafeHwnd()) {
                LG_DROPLISTNOTIFY notify {};
                notify.hdr.hwndFrom = GetSafeHwnd();
                notify.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
                notify.hdr.code = LGN_DROPLISTCHOSEN;
                notify.row = row;
                notify.col = col;
                notify.text = strChosen;
                pTarget->SendMessage(WM_NOTIFY, WPARAM(notify.hdr.idFrom), LPARAM(&notify));
            }
        }
        return 1;
    }
    if (typeIndex == 2 && code == LCN_CHECKTOGGLED && m_bIndexMode) {
        CLatticeCell cell;
        ReadStoredCell(col, row, &cell);
        const char* pszText = cell.GetDisplayText();
        cell.SetUserValue(pszText ? int(std::strtol(pszText, nullptr, 10)) : 0);
        StoreCell(col, row, &cell);
    }
    return 1;
}

int CListGrid::OnEndCellEdit(int col, int row, CWnd*, LPCTSTR text, int cancelled)
{
    if (cancelled)
        return 1;
    CLatticeCell cell;
    ReadStoredCell(col, row, &cell);
    const char* pszOld = cell.GetDisplayText();
    const CString strNew = text ? text : "";
    if (std::strcmp(pszOld ? pszOld : "", strNew) != 0)
        m_bChanged = 1;
    if (cell.GetTypeIndex() == LG_DROPLIST_TYPE && GetDropListIndex(col, row, strNew) < 0)
        return 0;
    return 1;
}

int CListGrid::OnCompareCells(CLatticeCell* a, CLatticeCell* b, int flags)
{
    if (flags & LSF_DESCENDING)
        std::swap(a, b);
    if (!a)
        return b ? 1 : 0;
    if (!b)
        return -1;
    const int nType = a->GetValueType();
    if (nType == LCV_NUMBER || nType == LCV_NUMBERTEXT || nType == LCV_CURRENCY) {
        const double x = a->GetNumericValue(), y = b->GetNumericValue();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const char* pszA = a->GetDisplayText();
    const char* pszB = b->GetDisplayText();
    const bool bEmptyA = !pszA || !*pszA, bEmptyB = !pszB || !*pszB;
    if (nType == LCV_TEXT && bEmptyA && bEmptyB)
        return 0;
    if (bEmptyA)
        return 1;
    if (bEmptyB)
        return -1;
    const int n = std::strcmp(pszA, pszB);
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

void CListGrid::OnDrawFocusFrame(CDC* pDC, RECT* pRect)
{
    if (m_bThickFrame) {
        DrawThickFocusFrame(pDC, pRect);
        return;
    }
    RECT frame = *pRect;
    frame.right -= 1;
    frame.bottom -= 1;
    pDC->DrawFocusRect(&frame);
}
