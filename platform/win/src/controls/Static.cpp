// The STATIC class: text, images, rectangles, frames and etched lines
// (win/Static.h tells what a caller sees).
#include "controls/ControlWindow.h"

#include "controls/Registration.h"
#include "win/Icons.h"
#include "win/Paint.h"
#include "win/Queue.h"
#include "win/Resources.h"

#include <cstdlib>

namespace controls {

namespace {

// The resource a static control's creation text names: a name, "#123",
// or the ordinal form of a dialog template (0xFF, then the id, low byte
// first).
LPCSTR ResourceNameOf(LPCSTR text)
{
    if (!text)
        return nullptr;
    if (IS_INTRESOURCE(text))
        return text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    if (bytes[0] == 0xFF)
        return MAKEINTRESOURCE(bytes[1] | (bytes[2] << 8));
    if (bytes[0] == '#' && bytes[1] >= '0' && bytes[1] <= '9')
        return MAKEINTRESOURCE(std::atoi(text + 1));
    return text[0] ? text : nullptr;
}

class Static : public ControlWindow {
public:
    explicit Static(HWND hwnd) : ControlWindow(hwnd) {}
    ~Static() override
    {
        if (m_ownsBitmap && m_bitmap)
            DeleteObject(m_bitmap);
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT kind() const { return style() & SS_TYPEMASK; }
    bool isImageKind() const { return kind() == SS_ICON || kind() == SS_BITMAP; }
    void create(const CREATESTRUCT* cs);
    HANDLE setImage(UINT type, HANDLE image);
    void fitToImage();
    UINT textFormat() const;
    void paint(HDC hdc) override;
    void paintImage(HDC hdc, const RECT& rc);
    void paintOwnerDrawn(HDC hdc);

    HICON m_icon = nullptr;
    HBITMAP m_bitmap = nullptr;
    bool m_ownsBitmap = false;  // loaded by the control from its creation text
};

LRESULT Static::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create(reinterpret_cast<const CREATESTRUCT*>(lParam));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        if (!(style() & SS_NOTIFY))
            return HTTRANSPARENT;
        break;
    case WM_LBUTTONDOWN:
        if (style() & SS_NOTIFY)
            notify(STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (style() & SS_NOTIFY)
            notify(STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd(), nullptr, TRUE);
        if (style() & SS_NOTIFY)
            notify(wParam ? STN_ENABLE : STN_DISABLE);
        return 0;

    case STM_GETICON:
        return reinterpret_cast<LRESULT>(m_icon);
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(setImage(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETIMAGE:
        if (wParam == IMAGE_BITMAP)
            return reinterpret_cast<LRESULT>(m_bitmap);
        if (wParam == IMAGE_ICON || wParam == IMAGE_CURSOR)
            return reinterpret_cast<LRESULT>(m_icon);
        return 0;
    case STM_SETIMAGE:
        return reinterpret_cast<LRESULT>(setImage(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)));

    case WM_SETTEXT:
    case WM_UPDATEUISTATE:
        return repaint(defaultHandling(message, wParam, lParam));
    case WM_SIZE:
    case WM_SYSCOLORCHANGE:
        InvalidateRect(hwnd(), nullptr, TRUE);
        break;
    default:
        break;
    }
    return defaultHandling(message, wParam, lParam);
}

void Static::create(const CREATESTRUCT* cs)
{
    if (!cs || !isImageKind())
        return;
    LPCSTR name = ResourceNameOf(cs->lpszName);
    if (!name)
        return;
    if (kind() == SS_ICON) {
        HANDLE icon = LoadImage(cs->hInstance, name, IMAGE_ICON, 0, 0,
                                LR_SHARED | ((style() & SS_REALSIZEIMAGE) ? 0 : LR_DEFAULTSIZE));
        if (!icon)
            icon = LoadImage(cs->hInstance, name, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
        m_icon = static_cast<HICON>(icon);
    } else {
        m_bitmap = static_cast<HBITMAP>(LoadImage(cs->hInstance, name, IMAGE_BITMAP, 0, 0, 0));
        m_ownsBitmap = m_bitmap != nullptr;
    }
    fitToImage();
}

HANDLE Static::setImage(UINT type, HANDLE image)
{
    HANDLE old = nullptr;
    if (kind() == SS_ICON && (type == IMAGE_ICON || type == IMAGE_CURSOR)) {
        old = m_icon;
        m_icon = static_cast<HICON>(image);
    } else if (kind() == SS_BITMAP && type == IMAGE_BITMAP) {
        old = m_bitmap;
        // A bitmap the control loaded itself becomes the caller's with the answer.
        m_ownsBitmap = false;
        m_bitmap = static_cast<HBITMAP>(image);
    } else {
        return nullptr;
    }
    fitToImage();
    InvalidateRect(hwnd(), nullptr, TRUE);
    return old;
}

void Static::fitToImage()
{
    if (style() & (SS_CENTERIMAGE | SS_REALSIZECONTROL))
        return;
    SIZE size = kind() == SS_ICON ? ImageSize(m_icon, IMAGE_ICON) : ImageSize(m_bitmap, IMAGE_BITMAP);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    RECT window{};
    GetWindowRect(hwnd(), &window);
    RECT client = clientRect();
    int extraX = (window.right - window.left) - client.right;
    int extraY = (window.bottom - window.top) - client.bottom;
    if (style() & SS_SUNKEN) {
        extraX += 2;
        extraY += 2;
    }
    int width = size.cx + extraX;
    int height = size.cy + extraY;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    POINT corner{window.left, window.top};
    if (style() & SS_RIGHTJUST) {
        corner = POINT{window.right - width, window.bottom - height};
    } else {
        flags |= SWP_NOMOVE;
    }
    if (HWND parent = GetParent(hwnd()); parent && (style() & WS_CHILD))
        ScreenToClient(parent, &corner);
    SetWindowPos(hwnd(), nullptr, corner.x, corner.y, width, height, flags);
}

UINT Static::textFormat() const
{
    DWORD s = style();
    UINT format;
    switch (kind()) {
    case SS_CENTER: format = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_RIGHT: format = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS; break;
    case SS_LEFTNOWORDWRAP: format = DT_LEFT | DT_EXPANDTABS; break;
    case SS_SIMPLE: format = DT_LEFT | DT_SINGLELINE; break;
    default: format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS; break;
    }
    if (s & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    else if (hideAccelerators())
        format |= DT_HIDEPREFIX;
    if (s & SS_EDITCONTROL)
        format |= DT_EDITCONTROL;
    if (s & SS_CENTERIMAGE)
        format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
    switch (s & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
    default: break;
    }
    if (s & SS_ELLIPSISMASK)
        format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE;
    return format;
}

void Static::paint(HDC hdc)
{
    RECT rc = clientRect();
    HGDIOBJ oldFont = SelectObject(hdc, font());
    if (style() & SS_SUNKEN)
        DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    switch (kind()) {
    case SS_BLACKRECT:
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYRECT:
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
        break;
    case SS_WHITERECT:
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DHILIGHT));
        break;
    case SS_BLACKFRAME:
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYFRAME:
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DSHADOW));
        break;
    case SS_WHITEFRAME:
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_3DHILIGHT));
        break;
    case SS_ETCHEDHORZ:
        DrawEdge(hdc, &rc, EDGE_ETCHED, BF_TOP);
        break;
    case SS_ETCHEDVERT:
        DrawEdge(hdc, &rc, EDGE_ETCHED, BF_LEFT);
        break;
    case SS_ETCHEDFRAME:
        DrawEdge(hdc, &rc, EDGE_ETCHED, BF_RECT);
        break;
    case SS_OWNERDRAW:
        paintOwnerDrawn(hdc);
        break;
    case SS_ICON:
    case SS_BITMAP:
        paintImage(hdc, rc);
        break;
    case SS_USERITEM:
    case SS_ENHMETAFILE:
        if (HBRUSH brush = ctlColor(hdc, WM_CTLCOLORSTATIC))
            FillRect(hdc, &rc, brush);
        break;
    default: {
        HBRUSH brush = ctlColor(hdc, WM_CTLCOLORSTATIC);
        if (brush)
            FillRect(hdc, &rc, brush);
        std::string text = windowText();
        if (!text.empty())
            DrawControlText(hdc, text, rc, textFormat(), !enabled());
        break;
    }
    }
    SelectObject(hdc, oldFont);
}

void Static::paintImage(HDC hdc, const RECT& rc)
{
    HBRUSH brush = ctlColor(hdc, WM_CTLCOLORSTATIC);
    const UINT type = kind() == SS_ICON ? IMAGE_ICON : IMAGE_BITMAP;
    HANDLE image = type == IMAGE_ICON ? static_cast<HANDLE>(m_icon) : static_cast<HANDLE>(m_bitmap);
    SIZE size = ImageSize(image, type);
    if ((style() & SS_CENTERIMAGE) && type == IMAGE_BITMAP && image) {
        // Around a centred bitmap, the colour of its top-left pixel.
        HDC mem = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(mem, image);
        HBRUSH corner = CreateSolidBrush(GetPixel(mem, 0, 0));
        SelectObject(mem, old);
        DeleteDC(mem);
        FillRect(hdc, &rc, corner);
        DeleteObject(corner);
    } else if (brush) {
        FillRect(hdc, &rc, brush);
    }
    if (!image)
        return;
    if (style() & SS_REALSIZECONTROL) {
        SIZE to{rc.right - rc.left, rc.bottom - rc.top};
        DrawImage(hdc, image, type, POINT{rc.left, rc.top}, !enabled(), &to);
        return;
    }
    POINT at{rc.left, rc.top};
    if (style() & SS_CENTERIMAGE) {
        RECT box = PlaceBox(rc, size, Alignment{0, 0});
        at = POINT{box.left, box.top};
    }
    DrawImage(hdc, image, type, at, !enabled());
}

void Static::paintOwnerDrawn(HDC hdc)
{
    ctlColor(hdc, WM_CTLCOLORSTATIC);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_STATIC;
    dis.CtlID = static_cast<UINT>(id());
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = enabled() ? 0 : ODS_DISABLED;
    dis.hwndItem = hwnd();
    dis.hDC = hdc;
    dis.rcItem = clientRect();
    if (HWND target = notifyTarget())
        SendMessage(target, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

} // namespace

WNDPROC StaticProc()
{
    return &ControlProc<Static>;
}

} // namespace controls
