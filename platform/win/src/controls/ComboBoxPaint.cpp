// Where the parts of a COMBOBOX lie (a sunken field with the drop button at
// its right; a simple combo box's list below its field) and how the field
// looks: highlighted while a drop-down list has the focus, drawn by the
// owner for owner-drawn kinds.
#include "controls/ComboBox.h"

#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Queue.h"

#include <algorithm>

namespace controls {

namespace {

// The sunken edge around the field.
constexpr int kEdge = 2;

} // namespace

RECT ComboBox::buttonRect() const
{
    if (simple())
        return RECT{};
    RECT rc = clientRect();
    int width = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{rc.right - kEdge - width, kEdge, rc.right - kEdge, rc.bottom - kEdge};
}

RECT ComboBox::fieldRect() const
{
    RECT rc = clientRect();
    if (simple())
        return RECT{kEdge, kEdge, rc.right - kEdge, fieldWindowHeight() - kEdge};
    return RECT{kEdge, kEdge, buttonRect().left, rc.bottom - kEdge};
}

RECT ComboBox::editRect() const
{
    RECT r = fieldRect();
    InflateRect(&r, -1, -1);
    if (r.right < r.left)
        r.right = r.left;
    return r;
}

void ComboBox::layout()
{
    if (m_edit) {
        RECT r = editRect();
        MoveWindow(m_edit, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    if (m_list && simple()) {
        RECT rc = clientRect();
        int top = fieldWindowHeight();
        int wanted = std::max<int>(0, rc.bottom - top);
        MoveWindow(m_list, 0, top, rc.right, wanted, TRUE);
        // A list cut to whole items takes the combo box's bottom with it.
        RECT lr{};
        GetWindowRect(m_list, &lr);
        int got = lr.bottom - lr.top;
        if (got < wanted && !m_sizing) {
            RECT wr{};
            GetWindowRect(hwnd(), &wr);
            m_sizing = true;
            SetWindowPos(hwnd(), nullptr, 0, 0, wr.right - wr.left, (wr.bottom - wr.top) - (wanted - got),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            m_sizing = false;
        }
    }
}

void ComboBox::resizeToField()
{
    if (!simple()) {
        RECT r{};
        GetWindowRect(hwnd(), &r);
        m_sizing = true;
        SetWindowPos(hwnd(), nullptr, 0, 0, r.right - r.left, fieldWindowHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_sizing = false;
    }
    layout();
    InvalidateRect(hwnd(), nullptr, TRUE);
}

RECT ComboBox::droppedRect() const
{
    RECT r{};
    GetWindowRect(hwnd(), &r);
    int itemHeight = std::max<int>(1, static_cast<int>(toList(LB_GETITEMHEIGHT, 0, 0)));
    int height = std::max(m_droppedHeight, itemHeight + 2);
    return RECT{r.left, r.top, r.left + std::max<int>(m_droppedWidth, r.right - r.left), r.bottom + height};
}

void ComboBox::paint(HDC hdc)
{
    RECT rc = clientRect();
    HGDIOBJ oldFont = SelectObject(hdc, font());
    RECT outer = simple() ? RECT{0, 0, rc.right, fieldWindowHeight()} : rc;
    UINT colourMessage = m_edit ? (enabled() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC) : WM_CTLCOLORLISTBOX;
    HBRUSH brush = ctlColor(hdc, colourMessage);
    RECT inside = outer;
    DrawEdge(hdc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (brush)
        FillRect(hdc, &inside, brush);
    if (!simple()) {
        RECT button = buttonRect();
        DrawFrameControl(hdc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (enabled() ? 0 : DFCS_INACTIVE));
    }
    if (!m_edit)
        paintField(hdc, fieldRect());
    SelectObject(hdc, oldFont);
}

void ComboBox::paintField(HDC hdc, const RECT& field)
{
    RECT inner = field;
    InflateRect(&inner, -1, -1);
    const bool highlight = m_focusInside && !m_dropped && enabled();
    if (style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = static_cast<UINT>(id());
        dis.itemID = static_cast<UINT>(m_sel);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled() ? 0 : ODS_DISABLED);
        dis.hwndItem = hwnd();
        dis.hDC = hdc;
        dis.rcItem = inner;
        dis.itemData = m_sel >= 0 ? static_cast<ULONG_PTR>(toList(LB_GETITEMDATA, static_cast<WPARAM>(m_sel), 0)) : 0;
        if (HWND target = notifyTarget())
            SendMessage(target, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    COLORREF textColor = enabled() ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    if (highlight) {
        FillRect(hdc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
        textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    std::string text = m_sel >= 0 ? itemText(m_sel) : std::string();
    RECT textRect = inner;
    textRect.left += 2;
    SetBkMode(hdc, TRANSPARENT);
    COLORREF old = SetTextColor(hdc, textColor);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &textRect,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetTextColor(hdc, old);
    if (highlight && !hideFocus())
        DrawFocusRect(hdc, &inner);
}

} // namespace controls
