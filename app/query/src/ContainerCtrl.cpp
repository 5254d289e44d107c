#include "query/ContainerCtrl.h"

#include "query/ChoiceListGrid.h"
#include "query/QueryHost.h"

#include "QueryIds.h"

#include "catalog/SystemCatalog.h"
#include "corvale/Flags.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "shell/DragDrop.h"

#include <cmath>

namespace {

constexpr char kCanvasClass[] = "CContainerCtrl";
constexpr int kBoxLeft = 40;
constexpr int kBoxTop = 5;
constexpr int kBoxGap = 40;
constexpr int kRowGap = 20;
constexpr int kLineOffset = 20;
constexpr DWORD_PTR kStarEntry = 1;

// The "|"-separated names of a column list.
void SplitNames(const CString& strNames, CStringArray& names)
{
    names.RemoveAll();
    int nFrom = 0;
    for (int nBar = strNames.Find('|'); nBar >= 0; nBar = strNames.Find('|', nFrom)) {
        names.Add(strNames.Mid(nFrom, nBar - nFrom));
        nFrom = nBar + 1;
    }
    names.Add(strNames.Mid(nFrom));
}

UINT StringListFormat()
{
    return QueryHost().StringListFormat();
}

} // namespace

// -- CStrList -----------------------------------------------------------------------

IMPLEMENT_SERIAL(CStrList, CPtrList, 0)

CStrList::~CStrList()
{
    RemoveAll();
}

void CStrList::RemoveAll()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        delete static_cast<CString*>(GetNext(pos));
    CPtrList::RemoveAll();
}

void CStrList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << DWORD(GetCount());
        for (POSITION pos = GetHeadPosition(); pos;)
            ar << *static_cast<CString*>(GetNext(pos));
    } else {
        RemoveAll();
        DWORD nCount = 0;
        ar >> nCount;
        for (DWORD i = 0; i < nCount; ++i) {
            CString* pString = new CString;
            ar >> *pString;
            AddTail(pString);
        }
    }
}

// -- CTableBoxDlg -------------------------------------------------------------------

namespace {

const UINT kQueryDrop = CDraggableListBox::QueryDropMessage();
const UINT kBeginDrag = CDraggableListBox::BeginDragMessage();
const UINT kDoDrop = CDraggableListBox::DoDropMessage();

} // namespace

BEGIN_MESSAGE_MAP(CTableBoxDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_CLOSE()
    ON_LBN_DBLCLK(IDC_DESIGNER_COLUMNS, OnColumnsDblClk)
    ON_REGISTERED_MESSAGE(kQueryDrop, OnQueryDrop)
    ON_REGISTERED_MESSAGE(kBeginDrag, OnBeginDrag)
    ON_REGISTERED_MESSAGE(kDoDrop, OnDoDrop)
END_MESSAGE_MAP()

CTableBoxDlg::CTableBoxDlg(CWnd* pParent) : CDialog(IDD_DESIGNER_TABLE_BOX, pParent) {}

BOOL CTableBoxDlg::Create(CWnd* pCanvas)
{
    if (!CDialog::Create(IDD_DESIGNER_TABLE_BOX, pCanvas))
        return FALSE;
    return TRUE;
}

BOOL CTableBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Columns.SubclassDlgItem(IDC_DESIGNER_COLUMNS, this);
    if (HICON icon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDI_DESIGNER_TABLE_BOX) : nullptr)
        SetIcon(icon, TRUE);
    return TRUE;
}

void CTableBoxDlg::SetColumns(const CStringArray& columns)
{
    m_Columns.AddItem("*", kStarEntry);
    for (int i = 0; i < columns.GetSize(); ++i)
        m_Columns.AddItem(columns[i], 0);
}

void CTableBoxDlg::SetTable(const CString& strName, const CString& strDatabase, int nServerId)
{
    m_strTable = strName;
    m_strDatabase = strDatabase;
    m_nServerId = nServerId;
    SetWindowText(strName);
}

CContainerCtrl* CTableBoxDlg::Canvas() const
{
    return static_cast<CContainerCtrl*>(GetParent());
}

BOOL CTableBoxDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE) {
        SendMessage(WM_CLOSE);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CTableBoxDlg::PostNcDestroy()
{
    delete this;
}

void CTableBoxDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_Columns.GetSafeHwnd())
        m_Columns.MoveWindow(0, 0, cx, cy);
    if (CContainerCtrl* pCanvas = Canvas(); pCanvas && pCanvas->GetSafeHwnd())
        pCanvas->RedrawJoinLines();
}

void CTableBoxDlg::OnMove(int x, int y)
{
    CDialog::OnMove(x, y);
    if (CContainerCtrl* pCanvas = Canvas(); pCanvas && pCanvas->GetSafeHwnd())
        pCanvas->RedrawJoinLines();
}

void CTableBoxDlg::OnClose()
{
    const CString strTable = m_strTable;
    if (m_pGrid)
        m_pGrid->RemoveTable(strTable);
    if (CContainerCtrl* pCanvas = Canvas())
        pCanvas->RemoveTable(strTable);
    DestroyWindow();
}

void CTableBoxDlg::ToggleEntry(int nItem)
{
    if (nItem < 0 || nItem >= m_Columns.GetCount())
        return;
    CString strColumn;
    m_Columns.GetText(nItem, strColumn);
    const DWORD_PTR nFlag = m_Columns.GetItemData(nItem);
    if (m_pGrid) {
        if (nFlag == kStarEntry)
            m_pGrid->RemoveColumnRow(m_strTable, strColumn);
        else
            m_pGrid->SetLastRowColumn(m_strTable, strColumn);
    }
    m_Columns.SetItemData(nItem, nFlag == kStarEntry ? 0 : kStarEntry);
    m_Columns.Invalidate();
}

void CTableBoxDlg::OnColumnsDblClk()
{
    const int nItem = m_Columns.GetCaretIndex();
    if (m_Columns.GetCurSel() == LB_ERR && nItem < 0)
        return;
    ToggleEntry(nItem);
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        m_pGrid->SetFocus();
}

void CTableBoxDlg::BuildDragList(CStrList& list)
{
    for (int i = 0; i < m_Columns.GetCount(); ++i) {
        if (m_Columns.GetSel(i) <= 0)
            continue;
        CString strColumn;
        m_Columns.GetText(i, strColumn);
        list.AddString(m_strTable + "|" + strColumn);
    }
}

void CTableBoxDlg::DropColumns(const CStrList& dragged, int nItemUnderDrop)
{
    CStringArray targets;
    for (int i = 0; i < m_Columns.GetCount(); ++i) {
        if (m_Columns.GetSel(i) > 0) {
            CString strColumn;
            m_Columns.GetText(i, strColumn);
            targets.Add(strColumn);
        }
    }
    if (targets.IsEmpty()) {
        if (dragged.GetCount() == 1 && nItemUnderDrop >= 0 && nItemUnderDrop < m_Columns.GetCount()) {
            CString strColumn;
            m_Columns.GetText(nItemUnderDrop, strColumn);
            targets.Add(strColumn);
        } else {
            AfxMessageBox(IDS_DESIGNER_SELECT_TARGETS);
            return;
        }
    }
    if (targets.GetSize() != int(dragged.GetCount())) {
        AfxMessageBox(IDS_DESIGNER_COUNT_MISMATCH);
        return;
    }
    CDBRelationDef relation;
    relation.m_nServerId = m_nServerId;
    relation.m_strDatabase = m_strDatabase;
    relation.m_strPKTable = m_strTable;
    relation.SetFields(short(targets.GetSize()));
    int k = 0;
    for (POSITION pos = dragged.GetHeadPosition(); pos; ++k) {
        const CString strDragged = dragged.GetStringAt(pos);
        dragged.GetNext(pos);
        const int nBar = strDragged.Find('|');
        relation.m_strFKTable = strDragged.Left(nBar);
        relation.m_pFields[k].Order = k;
        relation.m_pFields[k].PKColumn = targets[k];
        relation.m_pFields[k].FKColumn = strDragged.Mid(nBar + 1);
        if (relation.m_pFields[k].PKColumn == "*" || relation.m_pFields[k].FKColumn == "*")
            return;
    }
    if (CContainerCtrl* pCanvas = Canvas())
        pCanvas->AddJoin(relation);
}

LRESULT CTableBoxDlg::OnQueryDrop(WPARAM wParam, LPARAM)
{
    const UINT nFormat = StringListFormat();
    return nFormat != 0 && UINT(wParam) == nFormat;
}

LRESULT CTableBoxDlg::OnBeginDrag(WPARAM, LPARAM)
{
    CStrList list;
    BuildDragList(list);
    if (list.IsEmpty())
        return 0;
    BeginObjectDragDrop(&m_Columns, StringListFormat(), &list);
    return 0;
}

LRESULT CTableBoxDlg::OnDoDrop(WPARAM, LPARAM lParam)
{
    CStrList dragged;
    if (!ReadDragDropObject(&dragged))
        return 0;
    DropColumns(dragged, int(lParam));
    return 1;
}

// -- CContainerCtrl -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CContainerCtrl, CWnd)
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CContainerCtrl::CContainerCtrl()
{
    HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASS wc {};
    if (!::GetClassInfo(hInstance, kCanvasClass, &wc)) {
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = hInstance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = HBRUSH(COLOR_BTNSHADOW + 1);
        wc.lpszClassName = kCanvasClass;
        if (!AfxRegisterClass(&wc))
            AfxThrowResourceException();
    }
    m_ShadowColor = ::GetSysColor(COLOR_BTNSHADOW);
    m_ErasePen.CreatePen(PS_SOLID, 1, m_ShadowColor);
    m_SelectedErasePen.CreatePen(PS_SOLID, 1, m_ShadowColor);
    m_DrawPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_SelectedDrawPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_nStub = 10;
}

CContainerCtrl::~CContainerCtrl()
{
    DestroyBoxes();
}

void CContainerCtrl::DestroyBoxes()
{
    // Each box deletes itself once its window is gone.
    CArray<Item> items;
    items.Copy(m_Items);
    m_Items.RemoveAll();
    m_Lines.RemoveAll();
    m_Joins.RemoveAll();
    for (int i = 0; i < items.GetSize(); ++i)
        if (items[i].Box && ::IsWindow(items[i].Box->GetSafeHwnd()))
            items[i].Box->DestroyWindow();
}

void CContainerCtrl::OnDestroy()
{
    DestroyBoxes();
    CWnd::OnDestroy();
}

void CContainerCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    ModifyStyle(0, WS_VSCROLL | WS_HSCROLL);
    ModifyStyleEx(0, WS_EX_CLIENTEDGE);
}

void CContainerCtrl::SetConnection(CSQLDB* pConnection, const CString& strDatabase, CChoiceListGrid* pGrid)
{
    m_pConnection = pConnection;
    m_strDatabase = strDatabase;
    m_pGrid = pGrid;
    if (GetSafeHwnd()) {
        SetScrollRange(SB_VERT, 0, 1000);
        SetScrollRange(SB_HORZ, 0, 1000);
    }
}

CTableBoxDlg* CContainerCtrl::FindBox(const CString& strName) const
{
    for (int i = 0; i < m_Items.GetSize(); ++i)
        if (m_Items[i].Name == strName)
            return m_Items[i].Box;
    return nullptr;
}

void CContainerCtrl::Notify(UINT nCode)
{
    CWnd* pTarget = GetOwner();
    if (!pTarget)
        pTarget = GetParent();
    if (!pTarget || !pTarget->GetSafeHwnd())
        return;
    NMHDR hdr {};
    hdr.hwndFrom = GetSafeHwnd();
    hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    hdr.code = nCode;
    pTarget->SendMessage(WM_NOTIFY, WPARAM(hdr.idFrom), LPARAM(&hdr));
}

CPoint CContainerCtrl::NextBoxPosition(CTableBoxDlg* pNew)
{
    // Back to the origin first, so that boxes are laid out from the top left.
    const int nV = GetScrollPos(SB_VERT), nH = GetScrollPos(SB_HORZ);
    if (nV || nH) {
        ScrollWindow(nH, nV);
        SetScrollPos(SB_VERT, 0);
        SetScrollPos(SB_HORZ, 0);
    }
    CRect client;
    GetClientRect(&client);
    int x = client.left + kBoxLeft, y = client.top + kBoxTop;
    int nRowHeight = 0, nRowWidth = 0;
    for (int i = 0; i < m_Items.GetSize(); ++i) {
        CTableBoxDlg* pBox = m_Items[i].Box;
        if (pBox == pNew)
            continue;
        CRect rc;
        pBox->GetWindowRect(&rc);
        nRowHeight = std::max<int>(nRowHeight, rc.Height());
        nRowWidth += rc.Width();
        if (x + rc.Width() > client.right && x > client.left + kBoxLeft) {
            y += nRowHeight + kRowGap;
            x = client.left + kBoxLeft;
            nRowHeight = rc.Height();
            nRowWidth = 0;
        }
        pBox->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        x += rc.Width() + kBoxGap;
    }
    CRect rcNew;
    pNew->GetWindowRect(&rcNew);
    if (x + rcNew.Width() > client.right && x > client.left + kBoxLeft)
        return CPoint(client.left + kBoxLeft, y + nRowHeight + kRowGap);
    return CPoint(x, y);
}

void CContainerCtrl::AddTable(const CString& strName, BOOL bView)
{
    if (FindBox(strName) || !m_pConnection)
        return;
    CDBTableDef table;
    table.m_strDatabase = m_strDatabase;
    const int nDot = strName.Find('.');
    if (nDot >= 0) {
        table.m_strSchema = strName.Left(nDot);
        table.m_strName = strName.Mid(nDot + 1);
    } else {
        table.m_strName = strName;
    }
    const unsigned nLevel = DBTABLE_FILL_COLUMNS | (bView ? DBTABLE_FILL_VIEW : DBTABLE_FILL_FOREIGN_KEYS);
    if (!m_pConnection->GetTable(table, nLevel)) {
        AfxMessageBox(m_pConnection->GetErrorMessage(), MB_ICONEXCLAMATION);
        return;
    }
    CStringArray columns;
    for (int i = 0; i < table.GetFieldCount(); ++i)
        columns.Add(table.m_pFields[i].Name);

    auto* pBox = new CTableBoxDlg(this);
    if (!pBox->Create(this)) {
        delete pBox;
        return;
    }
    pBox->SetGrid(m_pGrid);
    pBox->SetColumns(columns);
    pBox->SetTable(strName, m_strDatabase, m_pConnection->GetLoginInfo().ServerId);
    const CPoint at = NextBoxPosition(pBox);
    pBox->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pBox->ShowWindow(SW_SHOW);

    const int nOlder = m_Items.GetSize();
    Item item;
    item.Name = strName;
    item.Box = pBox;
    m_Items.Add(item);

    CSystemCatalog* pCatalog = QueryHost().Catalog();
    if (!pCatalog)
        return;
    for (int i = 0; i < nOlder; ++i) {
        const CString strOlder = m_Items[i].Name;
        int nId = pCatalog->FindRelationship(m_strDatabase, strOlder, strName);
        if (nId < 0)
            nId = pCatalog->FindRelationship(m_strDatabase, strName, strOlder);
        if (nId < 0)
            continue;
        CDBRelationDef relation;
        if (pCatalog->GetRelationship(relation, nId))
            AddJoin(relation);
    }
}

void CContainerCtrl::RemoveTable(const CString& strName)
{
    DrawJoinLines(TRUE);
    for (int i = 0; i < m_Items.GetSize(); ++i) {
        if (m_Items[i].Name != strName)
            continue;
        CTableBoxDlg* pBox = m_Items[i].Box;
        for (int j = m_Lines.GetSize() - 1; j >= 0; --j)
            if (m_Lines[j].First == pBox || m_Lines[j].Second == pBox)
                m_Lines.RemoveAt(j);
        m_Items.RemoveAt(i);
        break;
    }
    DrawJoinLines(FALSE);
    for (int j = m_Joins.GetSize() - 1; j >= 0; --j)
        if (m_Joins[j].PKTable == strName || m_Joins[j].FKTable == strName)
            m_Joins.RemoveAt(j);
    Notify(CCN_JOINREMOVED);
}

int CContainerCtrl::AddJoin(const CDBRelationDef& relation)
{
    CTableBoxDlg* pFK = FindBox(relation.m_strFKTable);
    CTableBoxDlg* pPK = FindBox(relation.m_strPKTable);
    if (!pFK || !pPK)
        return 0;
    for (int i = 0; i < m_Lines.GetSize(); ++i) {
        const Line& line = m_Lines[i];
        if ((line.First == pFK && line.Second == pPK) || (line.First == pPK && line.Second == pFK))
            return 0;
    }
    Line line;
    line.First = pFK;
    line.Second = pPK;
    m_Lines.Add(line);
    RedrawJoinLines();
    Join join;
    join.PKTable = relation.m_strPKTable;
    join.FKTable = relation.m_strFKTable;
    for (int i = 0; i < relation.GetFieldCount(); ++i) {
        join.PKColumns += (i ? "|" : "") + relation.m_pFields[i].PKColumn;
        join.FKColumns += (i ? "|" : "") + relation.m_pFields[i].FKColumn;
    }
    m_Joins.Add(join);
    Notify(CCN_JOINADDED);
    return 1;
}

int CContainerCtrl::GetJoin(int nIndex, CDBRelationDef& relation) const
{
    if (nIndex < 0 || nIndex >= m_Joins.GetSize())
        return 0;
    const Join& join = m_Joins[nIndex];
    relation.m_strPKTable = join.PKTable;
    relation.m_strFKTable = join.FKTable;
    CStringArray pk, fk;
    SplitNames(join.PKColumns, pk);
    SplitNames(join.FKColumns, fk);
    if (pk.GetSize() != fk.GetSize())
        return 0;
    relation.SetFields(short(pk.GetSize()));
    for (int i = 0; i < pk.GetSize(); ++i) {
        relation.m_pFields[i].Order = i + 1;
        relation.m_pFields[i].PKColumn = pk[i];
        relation.m_pFields[i].FKColumn = fk[i];
    }
    return 1;
}

BOOL CContainerCtrl::IsJoinSelected(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_Lines.GetSize() && m_Lines[nIndex].Selected;
}

CRect CContainerCtrl::GetHitSegment(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_Lines.GetSize() ? m_Lines[nIndex].Hit : CRect(0, 0, 0, 0);
}

void CContainerCtrl::DrawJoinLines(BOOL bErase)
{
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    for (int i = 0; i < m_Lines.GetSize(); ++i) {
        Line& line = m_Lines[i];
        if (!line.First || !line.Second || !line.First->GetSafeHwnd() || !line.Second->GetSafeHwnd())
            continue;
        CRect first, second;
        if (!bErase || line.FirstRect.IsRectEmpty())
            line.First->GetWindowRect(&first);
        else
            first = line.FirstRect;
        if (!bErase || line.SecondRect.IsRectEmpty())
            line.Second->GetWindowRect(&second);
        else
            second = line.SecondRect;
        if (!bErase) {
            line.FirstRect = first;
            line.SecondRect = second;
        }
        ScreenToClient(&first);
        ScreenToClient(&second);
        int sx, sy, ex, ey;
        if (first.left >= second.left) {
            sx = second.right;
            sy = second.top + kLineOffset;
            ex = first.left - 1;
            ey = first.top + kLineOffset;
        } else {
            sx = first.right;
            sy = first.top + kLineOffset;
            ex = second.left - 1;
            ey = second.top + kLineOffset;
        }
        CPen* pPen = bErase ? (line.Selected ? &m_SelectedErasePen : &m_ErasePen)
                            : (line.Selected ? &m_SelectedDrawPen : &m_DrawPen);
        CPen* pOld = dc.SelectObject(pPen);
        for (int d = 0; d < 3; ++d) {
            dc.MoveTo(sx, sy + d);
            dc.LineTo(sx + m_nStub, sy + d);
            dc.MoveTo(ex, ey + d);
            dc.LineTo(ex - m_nStub, ey + d);
        }
        dc.MoveTo(sx + m_nStub, sy + 1);
        dc.LineTo(ex - m_nStub + 1, ey + 1);
        if (bErase || line.Selected) {
            dc.MoveTo(sx + m_nStub, sy);
            dc.LineTo(ex - m_nStub + 1, ey);
        }
        dc.SelectObject(pOld);
        line.Hit = CRect(sx + m_nStub, sy + 1, ex - m_nStub, ey + 3);
    }
}

void CContainerCtrl::RedrawJoinLines()
{
    DrawJoinLines(TRUE);
    DrawJoinLines(FALSE);
}

BOOL CContainerCtrl::HitsSegment(int x1, int y1, int x2, int y2, int px, int py)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0)
        return FALSE;
    const float t = float(((px - x1) * dx + (py - y1) * dy) / (d * d));
    if (t < 0 || t > 1)
        return FALSE;
    const int fx = x1 + int(dx * t), fy = y1 + int(dy * t);
    const int nDistance = int(std::sqrt(double(px - fx) * (px - fx) + double(py - fy) * (py - fy)));
    return nDistance >= 0 && nDistance <= 2;
}

void CContainerCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    SetFocus();
    for (int i = 0; i < m_Lines.GetSize(); ++i) {
        const CRect& hit = m_Lines[i].Hit;
        m_Lines[i].Selected = HitsSegment(hit.left, hit.top, hit.right, hit.bottom, point.x, point.y);
    }
    RedrawJoinLines();
}

void CContainerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_DELETE) {
        for (int i = 0; i < m_Lines.GetSize(); ++i) {
            if (!m_Lines[i].Selected)
                continue;
            DrawJoinLines(TRUE);
            m_Joins.RemoveAt(i);
            m_Lines.RemoveAt(i);
            DrawJoinLines(FALSE);
            Notify(CCN_JOINREMOVED);
            break;
        }
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

int CContainerCtrl::ScrollTarget(int nCode, int nPos, int nMin, int nMax, int nThumb)
{
    switch (nCode) {
    case SB_LINEUP: return nPos - 10 < nMin ? 0 : nPos - 10;
    case SB_LINEDOWN: return nPos + 100 <= nMax ? nPos + 10 : nMax;
    case SB_PAGEUP: return nPos - 100 <= nMin ? 0 : nPos - 100;
    case SB_PAGEDOWN: return nPos + 100 < nMax ? nPos + 100 : nMax;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return nThumb;
    default: return -1;
    }
}

void CContainerCtrl::Scroll(int nBar, UINT nCode, UINT nThumb)
{
    int nMin = 0, nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    const int nPos = GetScrollPos(nBar);
    const int nNew = ScrollTarget(int(nCode), nPos, nMin, nMax, int(nThumb));
    if (nNew < 0)
        return;
    SetScrollPos(nBar, nNew, TRUE);
    const int nStep = nPos - nNew;
    if (nStep != 0) {
        if (nBar == SB_VERT)
            ScrollWindow(0, nStep);
        else
            ScrollWindow(nStep, 0);
    }
}

void CContainerCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    Scroll(SB_VERT, nSBCode, nPos);
    CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CContainerCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    Scroll(SB_HORZ, nSBCode, nPos);
    CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CContainerCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RedrawJoinLines();
}

BOOL CContainerCtrl::OnEraseBkgnd(CDC* pDC)
{
    const BOOL bResult = CWnd::OnEraseBkgnd(pDC);
    RedrawJoinLines();
    return bResult;
}
