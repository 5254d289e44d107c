// DrawFrameControl: caption buttons, scroll arrows and the size grip, check
// boxes, radio buttons, push buttons and menu glyphs, in the classic look.
// The signs are the symbol glyphs (SymbolGlyphs), sized to the button.
#include "gdi/DeviceContext.h"
#include "gdi/SymbolGlyphs.h"
#include "gdi/UiDraw.h"

#include "base/Geometry.h"

using namespace gdi;

namespace gdi {

void DrawSymbol(DeviceContext& dc, unsigned ch, const QRect& cell, COLORREF color)
{
    raster::Spans spans;
    SymbolGlyphSpans(ch, cell, spans);
    PaintSpansColor(dc, spans, color, R2_COPYPEN);
}

} // namespace gdi

namespace {

QRect Centered(const QRect& area, int size)
{
    return QRect(area.left() + (area.width() - size) / 2, area.top() + (area.height() - size) / 2, size, size);
}

// A sign in a button: embossed when inactive, one pixel down and right when pushed.
void Sign(DeviceContext& dc, unsigned ch, QRect cell, UINT state)
{
    if (state & DFCS_PUSHED)
        cell.translate(1, 1);
    if (state & DFCS_INACTIVE) {
        DrawSymbol(dc, ch, cell.translated(1, 1), GetSysColor(COLOR_3DHILIGHT));
        DrawSymbol(dc, ch, cell, GetSysColor(COLOR_3DSHADOW));
        return;
    }
    DrawSymbol(dc, ch, cell, GetSysColor(COLOR_BTNTEXT));
}

// The face of a push-like button; answers its inside.
QRect ButtonFace(DeviceContext& dc, const QRect& r, UINT state, bool flatWhenPushed)
{
    UINT flags = BF_RECT | ((state & DFCS_TRANSPARENT) ? 0 : BF_MIDDLE);
    if (state & DFCS_MONO)
        flags |= BF_MONO;
    else if (state & DFCS_FLAT)
        flags |= BF_FLAT;
    if (state & (DFCS_PUSHED | DFCS_CHECKED)) {
        if (flatWhenPushed && !(state & DFCS_CHECKED))
            return DrawEdgeDevice(dc, r, BDR_SUNKENOUTER, flags | BF_FLAT).adjusted(1, 1, -1, -1);
        QRect inside = DrawEdgeDevice(dc, r, EDGE_SUNKEN, flags & ~BF_MIDDLE);
        if (!(state & DFCS_TRANSPARENT) && !inside.isEmpty()) {
            if ((state & DFCS_CHECKED) && !(state & DFCS_PUSHED)) {
                // A checked (latched) button: a dither of face and highlight.
                raster::PixelSpans light;
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    for (int x = inside.left(); x <= inside.right(); ++x)
                        if (((x + y) & 1) == 0)
                            light.add(x, y);
                FillColor(dc, inside, GetSysColor(COLOR_3DFACE));
                PaintSpansColor(dc, light.take(), GetSysColor(COLOR_3DHILIGHT), R2_COPYPEN);
            } else {
                FillColor(dc, inside, GetSysColor(COLOR_3DFACE));
            }
        }
        return inside;
    }
    return DrawEdgeDevice(dc, r, EDGE_RAISED, flags | BF_SOFT);
}

void CheckBox(DeviceContext& dc, const QRect& r, UINT state)
{
    const int size = std::min(r.width(), r.height());
    const QRect box = Centered(r, size);
    QRect inside;
    if (state & (DFCS_MONO | DFCS_FLAT)) {
        const COLORREF frame = GetSysColor((state & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_3DSHADOW);
        inside = EdgeRing(dc, box, frame, frame, BF_RECT);
    } else {
        inside = DrawEdgeDevice(dc, box, EDGE_SUNKEN, BF_RECT);
    }
    const bool three = (state & 0x1F) == DFCS_BUTTON3STATE;
    const bool grayField = (state & (DFCS_PUSHED | DFCS_INACTIVE)) || (three && (state & DFCS_CHECKED));
    if (!(state & DFCS_TRANSPARENT))
        FillColor(dc, inside, GetSysColor(grayField ? COLOR_3DFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED) {
        const bool gray = (state & DFCS_INACTIVE) || three;
        DrawSymbol(dc, 'a', inside, GetSysColor(gray ? COLOR_3DSHADOW : COLOR_WINDOWTEXT));
    }
}

void RadioButton(DeviceContext& dc, const QRect& r, UINT state)
{
    const int size = std::min(r.width(), r.height());
    const QRect cell = Centered(r, size);
    const UINT kind = state & 0x1F;
    if (kind == DFCS_BUTTONRADIOMASK) {
        // The mask: the disc black on white.
        FillColor(dc, cell, RGB(255, 255, 255));
        DrawSymbol(dc, 'n', cell, RGB(0, 0, 0));
        return;
    }
    if (kind == DFCS_BUTTONRADIOIMAGE)
        FillColor(dc, cell, RGB(0, 0, 0)); // what the mask leaves out
    const bool grayField = state & (DFCS_PUSHED | DFCS_INACTIVE);
    if (state & (DFCS_MONO | DFCS_FLAT)) {
        DrawSymbol(dc, 'n', cell, GetSysColor(grayField ? COLOR_3DFACE : COLOR_WINDOW));
        const COLORREF frame = GetSysColor((state & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_3DSHADOW);
        DrawSymbol(dc, 'j', cell, frame);
        DrawSymbol(dc, 'k', cell, frame);
    } else {
        DrawSymbol(dc, 'n', cell, GetSysColor(grayField ? COLOR_3DFACE : COLOR_WINDOW));
        DrawSymbol(dc, 'j', cell, GetSysColor(COLOR_3DSHADOW));
        DrawSymbol(dc, 'k', cell, GetSysColor(COLOR_3DHILIGHT));
        DrawSymbol(dc, 'l', cell, GetSysColor(COLOR_3DDKSHADOW));
        DrawSymbol(dc, 'm', cell, GetSysColor(COLOR_3DLIGHT));
    }
    if (state & DFCS_CHECKED)
        DrawSymbol(dc, 'i', cell, GetSysColor((state & DFCS_INACTIVE) ? COLOR_3DSHADOW : COLOR_WINDOWTEXT));
}

BOOL Button(DeviceContext& dc, QRect r, UINT state)
{
    switch (state & 0x1F) {
    case DFCS_BUTTONPUSH: ButtonFace(dc, r, state, false); return TRUE;
    case DFCS_BUTTONCHECK:
    case DFCS_BUTTON3STATE: CheckBox(dc, r, state); return TRUE;
    case DFCS_BUTTONRADIO:
    case DFCS_BUTTONRADIOIMAGE:
    case DFCS_BUTTONRADIOMASK: RadioButton(dc, r, state); return TRUE;
    default: return FALSE;
    }
}

BOOL Caption(DeviceContext& dc, QRect r, UINT state)
{
    unsigned ch;
    switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE: ch = 'r'; break;
    case DFCS_CAPTIONMIN: ch = '0'; break;
    case DFCS_CAPTIONMAX: ch = '1'; break;
    case DFCS_CAPTIONRESTORE: ch = '2'; break;
    case DFCS_CAPTIONHELP: ch = 's'; break;
    default: return FALSE;
    }
    ButtonFace(dc, r, state, false);
    // The classic sign is 10 pixels on a 14-pixel high button.
    const int size = std::max(4, std::min(r.width(), r.height()) * 10 / 14);
    Sign(dc, ch, Centered(r, size), state);
    return TRUE;
}

BOOL Scroll(DeviceContext& dc, QRect r, UINT state)
{
    unsigned ch;
    switch (state & 0xFF) {
    case DFCS_SCROLLUP: ch = '5'; break;
    case DFCS_SCROLLDOWN: ch = '6'; break;
    case DFCS_SCROLLLEFT: ch = '3'; break;
    case DFCS_SCROLLRIGHT: ch = '4'; break;
    case DFCS_SCROLLCOMBOBOX: ch = '6'; break;
    case DFCS_SCROLLSIZEGRIP:
    case DFCS_SCROLLSIZEGRIPRIGHT: {
        if (!(state & DFCS_TRANSPARENT))
            FillColor(dc, r, GetSysColor(COLOR_3DFACE));
        const int size = std::min(r.width(), r.height());
        const QRect cell(r.right() + 1 - size, r.bottom() + 1 - size, size, size);
        DrawSymbol(dc, 'o', cell, GetSysColor(COLOR_3DHILIGHT));
        DrawSymbol(dc, 'p', cell, GetSysColor(COLOR_3DSHADOW));
        return TRUE;
    }
    default: return FALSE;
    }
    // Pushed scroll arrows go flat, as classic scroll bars do.
    ButtonFace(dc, r, state, true);
    const int size = std::max(4, std::min(r.width(), r.height()) * 10 / 16);
    Sign(dc, ch, Centered(r, size), state);
    return TRUE;
}

BOOL Menu(DeviceContext& dc, QRect r, UINT state, bool popup)
{
    unsigned ch;
    switch (state & 0xFF) {
    case DFCS_MENUARROW: ch = '8'; break;
    case DFCS_MENUCHECK: ch = 'a'; break;
    case DFCS_MENUBULLET: ch = 'h'; break;
    case DFCS_MENUARROWRIGHT: ch = '3'; break;
    default: return FALSE;
    }
    const QRect cell = Centered(r, std::min(r.width(), r.height()));
    if (popup) {
        // Drawn in the DC's text colour on what is there.
        DrawSymbol(dc, ch, cell, dc.state.textColor);
        return TRUE;
    }
    // A black sign on white: a mask for the caller's own colouring.
    FillColor(dc, r, RGB(255, 255, 255));
    DrawSymbol(dc, ch, cell, RGB(0, 0, 0));
    return TRUE;
}

} // namespace

BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState)
{
    auto dc = LookupDC(hdc);
    if (!dc || !lprc)
        return FALSE;
    const QRect r = dc->toDeviceRect(lprc->left, lprc->top, lprc->right, lprc->bottom);
    if (r.isEmpty())
        return FALSE;
    BOOL done = FALSE;
    switch (uType) {
    case DFC_BUTTON: done = Button(*dc, r, uState); break;
    case DFC_CAPTION: done = Caption(*dc, r, uState); break;
    case DFC_SCROLL: done = Scroll(*dc, r, uState); break;
    case DFC_MENU: done = Menu(*dc, r, uState, false); break;
    case DFC_POPUPMENU: done = Menu(*dc, r, uState, true); break;
    default: break;
    }
    if (done && (uState & DFCS_ADJUSTRECT) && uType != DFC_MENU && uType != DFC_POPUPMENU)
        InflateRect(lprc, -ToLogicalDelta(*dc, 2, true), -ToLogicalDelta(*dc, 2, false));
    return done;
}
