// How a BUTTON looks, in the classic style: raised push buttons (a black
// frame around the default one), boxes and circles from DrawFrameControl,
// etched group frames, embossed text when disabled, and the dotted focus
// rectangle unless the keyboard cues are hidden.
#include "controls/Button.h"

#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Queue.h"

namespace controls {

namespace {

// Classic check boxes and radio circles are 13 pixels square, with a
// 4-pixel gap before their text.
constexpr int kBoxSize = 13;
constexpr int kBoxGap = 4;

Alignment AlignmentOf(DWORD style, Alignment fallback)
{
    Alignment a = fallback;
    switch (style & BS_CENTER) {
    case BS_LEFT: a.horizontal = -1; break;
    case BS_RIGHT: a.horizontal = 1; break;
    case BS_CENTER: a.horizontal = 0; break;
    default: break;
    }
    switch (style & BS_VCENTER) {
    case BS_TOP: a.vertical = -1; break;
    case BS_BOTTOM: a.vertical = 1; break;
    case BS_VCENTER: a.vertical = 0; break;
    default: break;
    }
    return a;
}

} // namespace

HANDLE Button::image(UINT* type) const
{
    DWORD s = style();
    if ((s & BS_BITMAP) && m_bitmap) {
        *type = IMAGE_BITMAP;
        return m_bitmap;
    }
    if ((s & BS_ICON) && m_icon) {
        *type = IMAGE_ICON;
        return m_icon;
    }
    return nullptr;
}

void Button::paint(HDC hdc)
{
    RECT rc = clientRect();
    HGDIOBJ oldFont = SelectObject(hdc, font());
    if (kind() == BS_OWNERDRAW)
        drawOwnerItem(hdc, ODA_DRAWENTIRE);
    else if (kind() == BS_GROUPBOX)
        paintGroupBox(hdc, rc);
    else if (isPushKind())
        paintPushButton(hdc, rc);
    else
        paintCheckOrRadio(hdc, rc);
    SelectObject(hdc, oldFont);
}

void Button::redrawNow(UINT ownerDrawAction)
{
    if (!IsWindowVisible(hwnd()))
        return;
    if (kind() == BS_OWNERDRAW) {
        HDC hdc = GetDC(hwnd());
        HGDIOBJ oldFont = SelectObject(hdc, font());
        drawOwnerItem(hdc, ownerDrawAction);
        SelectObject(hdc, oldFont);
        ReleaseDC(hwnd(), hdc);
        return;
    }
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());
}

void Button::drawOwnerItem(HDC hdc, UINT action)
{
    HBRUSH brush = ctlColor(hdc, WM_CTLCOLORBTN);
    RECT rc = clientRect();
    if (action == ODA_DRAWENTIRE && brush)
        FillRect(hdc, &rc, brush);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(id());
    dis.itemID = 0;
    dis.itemAction = action;
    dis.itemState = (m_pushed ? ODS_SELECTED : 0) | (focused() ? ODS_FOCUS : 0) | (enabled() ? 0 : ODS_DISABLED) |
                    (hideFocus() ? ODS_NOFOCUSRECT : 0) | (hideAccelerators() ? ODS_NOACCEL : 0);
    dis.hwndItem = hwnd();
    dis.hDC = hdc;
    dis.rcItem = rc;
    if (HWND target = notifyTarget())
        SendMessage(target, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

UINT Button::textFormat(UINT defaultHorizontal) const
{
    DWORD s = style();
    UINT format = defaultHorizontal;
    switch (s & BS_CENTER) {
    case BS_LEFT: format = DT_LEFT; break;
    case BS_RIGHT: format = DT_RIGHT; break;
    case BS_CENTER: format = DT_CENTER; break;
    default: break;
    }
    if (s & BS_MULTILINE) {
        format |= DT_WORDBREAK;
    } else {
        format |= DT_SINGLELINE;
        switch (s & BS_VCENTER) {
        case BS_TOP: break;
        case BS_BOTTOM: format |= DT_BOTTOM; break;
        default: format |= DT_VCENTER; break;
        }
    }
    if (hideAccelerators())
        format |= DT_HIDEPREFIX;
    return format;
}

void Button::paintContent(HDC hdc, const RECT& area, UINT defaultAlign, bool disabled, bool focusRect)
{
    UINT type = 0;
    if (HANDLE img = image(&type)) {
        Alignment fallback;
        fallback.horizontal = defaultAlign == DT_LEFT ? -1 : 0;
        RECT at = PlaceBox(area, ImageSize(img, type), AlignmentOf(style(), fallback));
        DrawImage(hdc, img, type, POINT{at.left, at.top}, disabled);
        if (focusRect) {
            InflateRect(&at, 1, 1);
            IntersectRect(&at, &at, &area);
            DrawFocusRect(hdc, &at);
        }
        return;
    }
    std::string text = windowText();
    UINT format = textFormat(defaultAlign);
    RECT textRect = area;
    RECT used = MeasureControlText(hdc, text, area, format);
    if (format & DT_WORDBREAK) {
        // Several lines, placed vertically as the style says.
        Alignment a = AlignmentOf(style(), Alignment{0, 0});
        int height = used.bottom - used.top;
        int room = area.bottom - area.top;
        int top = a.vertical < 0 ? area.top : a.vertical > 0 ? area.bottom - height : area.top + (room - height) / 2;
        OffsetRect(&used, 0, top - used.top);
        textRect.top = top;
        textRect.bottom = top + height;
    }
    if (!text.empty())
        DrawControlText(hdc, text, textRect, format, disabled);
    if (focusRect && !text.empty()) {
        InflateRect(&used, 1, 1);
        RECT client = clientRect();
        IntersectRect(&used, &used, &client);
        DrawFocusRect(hdc, &used);
    }
}

void Button::paintPushButton(HDC hdc, RECT rc)
{
    // Asked as Windows asks; the face keeps the system colours.
    ctlColor(hdc, WM_CTLCOLORBTN);
    const bool isDefault = kind() == BS_DEFPUSHBUTTON;
    const bool latched = (isCheckKind() || isRadioKind()) && m_check != BST_UNCHECKED;
    const bool flat = (style() & BS_FLAT) != 0;
    if (isDefault) {
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&rc, -1, -1);
    }
    RECT face = rc;
    bool in = m_pushed || latched;
    if (m_pushed && isDefault) {
        // The pressed default button: a flat shadow line inside its frame.
        FrameRect(hdc, &face, GetSysColorBrush(COLOR_3DSHADOW));
        RECT inside = face;
        InflateRect(&inside, -1, -1);
        FillRect(hdc, &inside, GetSysColorBrush(COLOR_3DFACE));
    } else {
        UINT state = DFCS_BUTTONPUSH;
        if (m_pushed)
            state |= DFCS_PUSHED;
        if (latched)
            state |= DFCS_CHECKED;
        if (flat)
            state |= DFCS_FLAT;
        DrawFrameControl(hdc, &face, DFC_BUTTON, state);
    }
    RECT content = rc;
    InflateRect(&content, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    if (in)
        OffsetRect(&content, 1, 1);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    paintContent(hdc, content, DT_CENTER, !enabled(), false);
    if (focused() && !hideFocus()) {
        RECT focus = rc;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(hdc, &focus);
    }
}

void Button::paintCheckOrRadio(HDC hdc, RECT rc)
{
    HBRUSH brush = ctlColor(hdc, WM_CTLCOLORSTATIC);
    if (brush)
        FillRect(hdc, &rc, brush);
    const DWORD s = style();
    const bool leftText = (s & BS_LEFTTEXT) != 0;
    Alignment boxAlign = AlignmentOf(s, Alignment{-1, 0});
    boxAlign.horizontal = leftText ? 1 : -1;
    RECT box = PlaceBox(rc, SIZE{kBoxSize, kBoxSize}, boxAlign);
    UINT state;
    if (isRadioKind())
        state = DFCS_BUTTONRADIO;
    else if (m_check == BST_INDETERMINATE)
        state = DFCS_BUTTON3STATE;
    else
        state = DFCS_BUTTONCHECK;
    if (m_check != BST_UNCHECKED)
        state |= DFCS_CHECKED;
    if (m_pushed)
        state |= DFCS_PUSHED;
    if (!enabled())
        state |= DFCS_INACTIVE;
    if (s & BS_FLAT)
        state |= DFCS_FLAT;
    DrawFrameControl(hdc, &box, DFC_BUTTON, state);
    RECT text = rc;
    if (leftText)
        text.right = box.left - kBoxGap;
    else
        text.left = box.right + kBoxGap;
    paintContent(hdc, text, DT_LEFT, !enabled(), focused() && !hideFocus());
}

void Button::paintGroupBox(HDC hdc, RECT rc)
{
    HBRUSH brush = ctlColor(hdc, WM_CTLCOLORSTATIC);
    const FontMetrics metrics = MetricsOf(hdc);
    std::string text = windowText();
    RECT frame = rc;
    // The frame runs through the middle of the caption's line.
    frame.top += metrics.height / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty())
        return;
    UINT format = DT_SINGLELINE | DT_TOP | (hideAccelerators() ? DT_HIDEPREFIX : 0);
    RECT measure = rc;
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &measure, format | DT_CALCRECT);
    int width = measure.right - measure.left;
    const int inset = metrics.averageWidth;
    int left;
    switch (style() & BS_CENTER) {
    case BS_RIGHT: left = rc.right - inset - width; break;
    case BS_CENTER: left = rc.left + (rc.right - rc.left - width) / 2; break;
    default: left = rc.left + inset; break;
    }
    RECT caption{left, rc.top, left + width, rc.top + metrics.height};
    RECT behind = caption;
    InflateRect(&behind, 2, 0);
    IntersectRect(&behind, &behind, &rc);
    if (brush)
        FillRect(hdc, &behind, brush);
    DrawControlText(hdc, text, caption, format, !enabled());
}

} // namespace controls
