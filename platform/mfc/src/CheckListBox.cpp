// CCheckListBox: an owner-drawn list box with a check box in front of each
// item. The check states are kept beside the items, in step with the
// messages that add and remove them, so that the item data stays the
// program's.
#include "mfc/Controls.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace {

// The side of a check box in the classic look.
constexpr int kCheckBox = 13;
// Between the box and the item's text.
constexpr int kCheckGap = 2;

} // namespace

CCheckListBox::~CCheckListBox() = default;

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The box is drawn by the list itself.
    if (!(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
        dwStyle |= LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

void CCheckListBox::SetCheckStyle(UINT nStyle)
{
    if (nStyle == UINT(BS_CHECKBOX) || nStyle == UINT(BS_AUTOCHECKBOX) || nStyle == UINT(BS_3STATE) ||
        nStyle == UINT(BS_AUTO3STATE))
        m_nStyle = nStyle;
}

UINT CCheckListBox::GetCheckStyle()
{
    return m_nStyle;
}

CCheckListBox::ItemState& CCheckListBox::StateOf(int nIndex)
{
    // Items that came before this object took the list over start clear.
    size_t count = size_t(std::max(GetCount(), 0));
    if (m_states.size() < count)
        m_states.resize(count);
    return m_states[size_t(nIndex)];
}

void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    StateOf(nIndex).check = std::clamp(nCheck, 0, 2);
    InvalidateCheck(nIndex);
}

int CCheckListBox::GetCheck(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    return StateOf(nIndex).check;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    StateOf(nIndex).enabled = bEnabled != FALSE;
    CRect r;
    if (GetItemRect(nIndex, &r) != LB_ERR)
        InvalidateRect(&r);
}

BOOL CCheckListBox::IsEnabled(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    return StateOf(nIndex).enabled;
}

int CCheckListBox::CheckBoxSize() const
{
    int height = GetItemHeight(0);
    return height > 0 ? std::min(kCheckBox, height - 2) : kCheckBox;
}

CRect CCheckListBox::OnGetCheckPosition(CRect rectItem, CRect rectCheckBox)
{
    return rectCheckBox;
}

namespace {

CRect DefaultCheckRect(const CRect& item, int size)
{
    int top = item.top + (item.Height() - size) / 2;
    return CRect(item.left + 1, top, item.left + 1 + size, top + size);
}

} // namespace

int CCheckListBox::CheckFromPoint(CPoint point, BOOL& bInCheck)
{
    bInCheck = FALSE;
    BOOL outside = TRUE;
    int index = int(ItemFromPoint(point, outside));
    if (outside || index < 0 || index >= GetCount())
        return -1;
    CRect item;
    GetItemRect(index, &item);
    CRect box = OnGetCheckPosition(item, DefaultCheckRect(item, CheckBoxSize()));
    // The click counts up to the text, as the box's own margin does.
    box.InflateRect(1, 1);
    bInCheck = box.PtInRect(point);
    return index;
}

void CCheckListBox::InvalidateCheck(int nIndex)
{
    CRect item;
    if (GetItemRect(nIndex, &item) == LB_ERR)
        return;
    CRect box = OnGetCheckPosition(item, DefaultCheckRect(item, CheckBoxSize()));
    box.InflateRect(1, 1);
    InvalidateRect(&box, FALSE);
}

void CCheckListBox::ToggleAt(int nIndex)
{
    int states = m_nStyle == UINT(BS_AUTO3STATE) ? 3 : 2;
    int check = GetCheck(nIndex);
    // An indeterminate box of a two-state list goes back to clear.
    if (check >= states)
        check = states - 1;
    SetCheck(nIndex, (check + 1) % states);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // A list taken over from a dialog exists already (one being created
    // answers nothing yet: WM_CREATE sets its height).
    if ((GetStyle() & LBS_OWNERDRAWFIXED) && GetItemHeight(0) > 0 && GetItemHeight(0) < kCheckBox + 2)
        SetItemHeight(0, kCheckBox + 2);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemHeight = std::max<UINT>(lpMeasureItemStruct->itemHeight, kCheckBox + 2);
}

void CCheckListBox::DrawCheck(LPDRAWITEMSTRUCT lpDIS)
{
    int index = int(lpDIS->itemID);
    if (index < 0 || index >= GetCount())
        return;
    CRect item(lpDIS->rcItem);
    CRect box = OnGetCheckPosition(item, DefaultCheckRect(item, std::min(kCheckBox, item.Height() - 2)));
    // The box's column keeps the window's colour whatever the selection.
    CRect column(item.left, item.top, std::max<LONG>(box.right + kCheckGap, item.left), item.bottom);
    ::FillRect(lpDIS->hDC, &column, ::GetSysColorBrush(COLOR_WINDOW));
    const ItemState& state = StateOf(index);
    UINT flags = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (state.check == 1)
        flags |= DFCS_CHECKED;
    else if (state.check == 2)
        flags = DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT;
    if (!state.enabled || (lpDIS->itemState & ODS_DISABLED))
        flags |= DFCS_INACTIVE;
    ::DrawFrameControl(lpDIS->hDC, &box, DFC_BUTTON, flags);
    // What DrawItem draws lies to the right of the box.
    lpDIS->rcItem.left = std::max<LONG>(box.right + kCheckGap, lpDIS->rcItem.left);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    int index = int(lpDIS->itemID);
    HDC hdc = lpDIS->hDC;
    CRect r(lpDIS->rcItem);
    bool selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    bool enabled = index >= 0 && index < GetCount() && StateOf(index).enabled && !(lpDIS->itemState & ODS_DISABLED);
    if (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        ::FillRect(hdc, &r, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        if (index >= 0 && (GetStyle() & LBS_HASSTRINGS)) {
            CString text;
            GetText(index, text);
            COLORREF color = !enabled ? ::GetSysColor(COLOR_GRAYTEXT)
                             : selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                                        : ::GetSysColor(COLOR_WINDOWTEXT);
            COLORREF oldColor = ::SetTextColor(hdc, color);
            int oldMode = ::SetBkMode(hdc, TRANSPARENT);
            CRect textRect = r;
            textRect.left += 1;
            ::DrawText(hdc, text, text.GetLength(), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EXPANDTABS);
            ::SetBkMode(hdc, oldMode);
            ::SetTextColor(hdc, oldColor);
        }
    }
    if ((lpDIS->itemState & ODS_FOCUS) && (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_FOCUS)))
        ::DrawFocusRect(hdc, &r);
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        auto* lpDIS = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
            DrawCheck(lpDIS);
        else {
            // A focus change: only the part right of the box.
            CRect item(lpDIS->rcItem);
            CRect box = OnGetCheckPosition(item, DefaultCheckRect(item, std::min(kCheckBox, item.Height() - 2)));
            lpDIS->rcItem.left = std::max<LONG>(box.right + kCheckGap, lpDIS->rcItem.left);
        }
        DrawItem(lpDIS);
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CListBox::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        if (r != -1 && (GetStyle() & LBS_OWNERDRAWFIXED) && GetItemHeight(0) < kCheckBox + 2)
            SetItemHeight(0, kCheckBox + 2);
        return r;
    }
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        if (r >= 0) {
            // The states of items added before this object knew the list.
            size_t count = size_t(std::max(GetCount(), 0));
            if (m_states.size() + 1 < count)
                m_states.resize(count - 1);
            m_states.insert(m_states.begin() + std::min<ptrdiff_t>(r, ptrdiff_t(m_states.size())), ItemState{});
        }
        return r;
    }
    case LB_DELETESTRING: {
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        if (r != LB_ERR && wParam < m_states.size())
            m_states.erase(m_states.begin() + ptrdiff_t(wParam));
        return r;
    }
    case LB_RESETCONTENT:
        m_states.clear();
        return CListBox::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        BOOL inCheck = FALSE;
        CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        int index = CheckFromPoint(pt, inCheck);
        // A disabled item takes no click at all.
        if (index >= 0 && !IsEnabled(index)) {
            SetFocus();
            return 0;
        }
        bool automatic = m_nStyle == UINT(BS_AUTOCHECKBOX) || m_nStyle == UINT(BS_AUTO3STATE);
        LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        if (index >= 0 && inCheck && automatic && ::IsWindow(m_hWnd))
            ToggleAt(index);
        return r;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            int index = GetCaretIndex();
            bool automatic = m_nStyle == UINT(BS_AUTOCHECKBOX) || m_nStyle == UINT(BS_AUTO3STATE);
            if (index >= 0 && index < GetCount() && automatic) {
                if (IsEnabled(index))
                    ToggleAt(index);
                return 0;
            }
        }
        break;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
