// The drag list box: its own click selection, the start of a drag, and
// drop queries and drops forwarded to the parent with the item index.
#include "shell/DraggableListBox.h"

namespace {

UINT Registered(const char* name)
{
    return ::RegisterWindowMessage(name);
}

} // namespace

UINT CDraggableListBox::QueryDropMessage()
{
    static const UINT message = Registered("DDCQUERYDROP");
    return message;
}

UINT CDraggableListBox::DoDropMessage()
{
    static const UINT message = Registered("DDCDODROP");
    return message;
}

UINT CDraggableListBox::BeginDragMessage()
{
    static const UINT message = Registered("DDCBEGINDRAGDROP");
    return message;
}

namespace {

const UINT kQueryDrop = CDraggableListBox::QueryDropMessage();
const UINT kDoDrop = CDraggableListBox::DoDropMessage();

} // namespace

BEGIN_MESSAGE_MAP(CDraggableListBox, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_REGISTERED_MESSAGE(kQueryDrop, OnQueryDrop)
    ON_REGISTERED_MESSAGE(kDoDrop, OnDoDrop)
END_MESSAGE_MAP()

int CDraggableListBox::AddString(LPCTSTR lpszText)
{
    return int(SendMessage(LB_ADDSTRING, 0, LPARAM(lpszText)));
}

int CDraggableListBox::AddItem(LPCTSTR lpszText, DWORD_PTR dwData)
{
    int index = AddString(lpszText);
    if (index >= 0)
        SetItemData(index, dwData);
    return index;
}

int CDraggableListBox::ItemAtClick(POINT pt) const
{
    int count = GetCount();
    if (count <= 0)
        return -1;
    int height = GetItemHeight(0);
    if (height <= 0 || pt.y < 0)
        return -1;
    int index = GetTopIndex() + pt.y / height;
    return index < count ? index : -1;
}

void CDraggableListBox::SelectOnClick(int nItem, UINT nFlags)
{
    const DWORD style = GetStyle();
    if (!(style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) {
        SetCurSel(nItem);
        return;
    }
    if (nFlags & MK_CONTROL) {
        SetSel(nItem, GetSel(nItem) > 0 ? FALSE : TRUE);
        return;
    }
    int last = GetCount() - 1;
    SendMessage(LB_SELITEMRANGEEX, WPARAM(last), 0);  // from the last down to 0: all deselected
    if (!(nFlags & MK_SHIFT)) {
        SetSel(nItem, TRUE);
        m_nAnchor = nItem;
        return;
    }
    int from = m_nAnchor < nItem ? m_nAnchor : nItem;
    int to = m_nAnchor < nItem ? nItem : m_nAnchor;
    SelItemRange(TRUE, from, to);
}

void CDraggableListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    int item = ItemAtClick(point);
    if (item < 0)
        return;  // nothing under the point: the press is swallowed
    SetFocus();
    SetCapture();
    m_ptDown = point;
    m_bArmed = TRUE;
    if (GetSel(item) > 0)
        m_bPending = TRUE;  // a drag may follow: the selection stays for it
    else
        SelectOnClick(item, nFlags);
}

void CDraggableListBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bArmed)
        return;
    if (m_bPending) {
        int item = ItemAtClick(point);
        if (item >= 0)
            SelectOnClick(item, nFlags);
    }
    m_bPending = FALSE;
    ReleaseCapture();
    m_bArmed = FALSE;
}

void CDraggableListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bArmed)
        return;
    if (abs(point.x - m_ptDown.x) >= kDragDistance || abs(point.y - m_ptDown.y) >= kDragDistance) {
        m_bPending = FALSE;
        ReleaseCapture();
        m_bArmed = FALSE;
        if (CWnd* parent = GetParent())
            parent->PostMessage(BeginDragMessage(), WPARAM(GetDlgCtrlID()), LPARAM(m_hWnd));
    }
}

LRESULT CDraggableListBox::OnQueryDrop(WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(QueryDropMessage(), wParam, lParam) : 0;
}

int CDraggableListBox::ItemFromPoint(POINT pt, BOOL& bOutside) const
{
    CRect client;
    GetClientRect(&client);
    bOutside = !client.PtInRect(pt);
    int count = GetCount();
    if (count <= 0) {
        bOutside = TRUE;
        return 0;
    }
    if (pt.x < client.left)
        pt.x = client.left;
    if (pt.y < client.top)
        pt.y = client.top;
    const BOOL multiColumn = (GetStyle() & LBS_MULTICOLUMN) != 0;
    int lastAbove = -1;
    for (int i = GetTopIndex(); i < count; ++i) {
        CRect item;
        if (GetItemRect(i, &item) == LB_ERR)
            break;
        if (!client.PtInRect(item.TopLeft()))
            break;
        if (item.PtInRect(pt))
            return i;
        if (multiColumn && i + 1 < count) {
            CRect next;
            GetItemRect(i + 1, &next);
            if (next.left < item.left && pt.x >= item.left && pt.x < item.right && pt.y >= item.top)
                return i;  // the last item of a column, the next column starting left of the point
        }
        if (item.top <= pt.y)
            lastAbove = i;
    }
    return lastAbove;
}

LRESULT CDraggableListBox::OnDoDrop(WPARAM wParam, LPARAM lParam)
{
    CPoint pt(short(LOWORD(lParam)), short(HIWORD(lParam)));
    ScreenToClient(&pt);
    pt.Offset(-10, -10);
    BOOL outside = FALSE;
    int index = ItemFromPoint(pt, outside);
    if (outside)
        index = -1;
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(DoDropMessage(), wParam, LPARAM(index)) : 0;
}

void CDraggableListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    lpMIS->itemHeight = UINT(::GetSystemMetrics(SM_CYMENUCHECK));
}

void CDraggableListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    if (int(lpDIS->itemID) < 0)
        return;
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    const BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    CRect rc(lpDIS->rcItem);
    if (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        if (selected)
            dc->FillSolidRect(&rc, RGB(0, 0, 0));
        else
            dc->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    }
    if (lpDIS->itemAction & ODA_FOCUS) {
        dc->DrawFocusRect(&rc);
        return;
    }
    LOGFONT lf{};
    CFont* listFont = GetFont();
    if (listFont)
        listFont->GetLogFont(&lf);
    lf.lfWeight = GetItemData(int(lpDIS->itemID)) ? FW_BOLD : FW_NORMAL;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = dc->SelectObject(&font);
    int oldMode = dc->SetBkMode(TRANSPARENT);
    COLORREF color = selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                              : (IsWindowEnabled() ? ::GetSysColor(COLOR_WINDOWTEXT) : ::GetSysColor(COLOR_GRAYTEXT));
    COLORREF oldColor = dc->SetTextColor(color);
    CString text;
    GetText(int(lpDIS->itemID), text);
    UINT format = DT_SINGLELINE | DT_VCENTER;
    if (GetStyle() & LBS_USETABSTOPS)
        format |= DT_EXPANDTABS;
    CRect measured = rc;
    dc->DrawText(text, &measured, format | DT_CALCRECT);
    dc->DrawText(text, &measured, format);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}
