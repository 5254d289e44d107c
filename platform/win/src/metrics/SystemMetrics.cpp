// GetSystemMetrics and SystemParametersInfo, in the classic look: its sizes
// at 96 dpi, scaled to the screen's resolution (twice as large at 192 dpi,
// on a desktop scaled by two).
#include "metrics/SystemMetrics.h"

#include "core/Deliver.h"
#include "core/Window.h"
#include "gdi/Surface.h"
#include "metrics/Monitors.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Queue.h"

#include <cstring>
#include <map>
#include <mutex>

namespace metrics {

// A size of the classic look at the screen's resolution.
int Scaled(int size96)
{
    return MulDiv(size96, gdi::ScreenDpi(), 96);
}

namespace {

LOGFONT Tahoma(LONG weight)
{
    LOGFONT lf{};
    lf.lfHeight = -Scaled(11);  // 8 points
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "Tahoma");
    return lf;
}

struct Parameters {
    NONCLIENTMETRICS ncm{};
    LOGFONT iconFont{};
    BOOL gradientCaptions = TRUE;
    BOOL dragFullWindows = TRUE;
    UINT menuShowDelay = 400;
    BOOL keyboardCues = FALSE;
    BOOL hotTracking = TRUE;
    BOOL menuAnimation = FALSE;
    BOOL menuFade = FALSE;
    BOOL comboAnimation = FALSE;
    BOOL listSmoothScrolling = FALSE;
    BOOL tooltipAnimation = FALSE;
    BOOL tooltipFade = FALSE;
    BOOL selectionFade = FALSE;
    BOOL uiEffects = TRUE;
    BOOL flatMenu = FALSE;
    BOOL dropShadow = FALSE;
    UINT wheelLines = 3;
    UINT wheelChars = 3;
    UINT hoverTime = 400;
    UINT hoverWidth = 4;
    UINT hoverHeight = 4;
    UINT caretWidth = 1;
    unsigned generation = 1;
};

std::mutex lock;
std::map<int, int> overrides;

Parameters Defaults()
{
    Parameters p;
    NONCLIENTMETRICS& n = p.ncm;
    n.cbSize = sizeof(NONCLIENTMETRICS);
    n.iBorderWidth = 1;
    n.iScrollWidth = Scaled(16);
    n.iScrollHeight = Scaled(16);
    n.iCaptionWidth = Scaled(18);
    n.iCaptionHeight = Scaled(18);
    n.lfCaptionFont = Tahoma(FW_BOLD);
    n.iSmCaptionWidth = Scaled(12);
    n.iSmCaptionHeight = Scaled(15);
    n.lfSmCaptionFont = Tahoma(FW_BOLD);
    n.iMenuWidth = Scaled(18);
    n.iMenuHeight = Scaled(18);
    n.lfMenuFont = Tahoma(FW_NORMAL);
    n.lfStatusFont = Tahoma(FW_NORMAL);
    n.lfMessageFont = Tahoma(FW_NORMAL);
    n.iPaddedBorderWidth = 0;
    p.iconFont = Tahoma(FW_NORMAL);
    return p;
}

Parameters& Params()
{
    static Parameters p = Defaults();
    return p;
}

bool Override(int index, int* value)
{
    std::lock_guard<std::mutex> guard(lock);
    auto it = overrides.find(index);
    if (it == overrides.end())
        return false;
    *value = it->second;
    return true;
}

} // namespace

void SetMetric(int index, int value)
{
    std::lock_guard<std::mutex> guard(lock);
    overrides[index] = value;
    ++Params().generation;
}

void ClearMetrics()
{
    std::lock_guard<std::mutex> guard(lock);
    overrides.clear();
    ++Params().generation;
}

unsigned NonClientGeneration()
{
    return Params().generation;
}

void ResetParameters()
{
    unsigned g = Params().generation;
    Params() = Defaults();
    Params().generation = g + 1;
    SetPrimaryWorkArea(nullptr);
    SetDoubleClickTime(0);
}

} // namespace metrics

using metrics::Params;
using metrics::Scaled;

int GetSystemMetrics(int nIndex)
{
    int value = 0;
    if (metrics::Override(nIndex, &value))
        return value;
    const NONCLIENTMETRICS& n = Params().ncm;
    switch (nIndex) {
    case SM_CXSCREEN: {
        RECT r = metrics::PrimaryMonitorRect();
        return r.right - r.left;
    }
    case SM_CYSCREEN: {
        RECT r = metrics::PrimaryMonitorRect();
        return r.bottom - r.top;
    }
    case SM_CXVSCROLL: return n.iScrollWidth;
    case SM_CYHSCROLL: return n.iScrollHeight;
    case SM_CYVSCROLL: return n.iScrollWidth;
    case SM_CXHSCROLL: return n.iScrollHeight;
    case SM_CYVTHUMB: return n.iScrollWidth;
    case SM_CXHTHUMB: return n.iScrollHeight;
    case SM_CYCAPTION: return n.iCaptionHeight + 1;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return Scaled(3);
    case SM_CXFRAME:
    case SM_CYFRAME: return Scaled(3) + n.iBorderWidth;
    case SM_CXEDGE:
    case SM_CYEDGE: return Scaled(2);
    case SM_CXICON:
    case SM_CYICON: return Scaled(32);
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return Scaled(16);
    case SM_CYMENU: return n.iMenuHeight + 1;
    case SM_CXMENUSIZE: return n.iMenuWidth;
    case SM_CYMENUSIZE: return n.iMenuHeight;
    case SM_CXSIZE: return n.iCaptionWidth;
    case SM_CYSIZE: return n.iCaptionHeight;
    case SM_CYSMCAPTION: return n.iSmCaptionHeight + 1;
    case SM_CXSMSIZE: return n.iSmCaptionWidth;
    case SM_CYSMSIZE: return n.iSmCaptionHeight;
    case SM_CXFULLSCREEN: {
        RECT w = metrics::PrimaryWorkArea();
        return w.right - w.left;
    }
    case SM_CYFULLSCREEN: {
        RECT w = metrics::PrimaryWorkArea();
        return w.bottom - w.top - (n.iCaptionHeight + 1);
    }
    case SM_CXMIN:
    case SM_CXMINTRACK: return Scaled(112);
    case SM_CYMIN:
    case SM_CYMINTRACK: return Scaled(27);
    case SM_CXMAXTRACK: {
        RECT v = metrics::VirtualScreenRect();
        return v.right - v.left + 2 * (Scaled(3) + n.iBorderWidth) + 4;
    }
    case SM_CYMAXTRACK: {
        RECT v = metrics::VirtualScreenRect();
        return v.bottom - v.top + 2 * (Scaled(3) + n.iBorderWidth) + 4;
    }
    case SM_CXMAXIMIZED: {
        RECT w = metrics::PrimaryWorkArea();
        return w.right - w.left + 2 * (Scaled(3) + n.iBorderWidth);
    }
    case SM_CYMAXIMIZED: {
        RECT w = metrics::PrimaryWorkArea();
        return w.bottom - w.top + 2 * (Scaled(3) + n.iBorderWidth);
    }
    case SM_CXMINIMIZED:
    case SM_CXMINSPACING: return Scaled(160);
    case SM_CYMINIMIZED: return n.iCaptionHeight + 1 + 2 * (Scaled(3) + n.iBorderWidth) - Scaled(3);
    case SM_CYMINSPACING: return Scaled(24);
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return Scaled(4);
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return Scaled(75);
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return Scaled(13);
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_MOUSEHORIZONTALWHEELPRESENT:
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_CMOUSEBUTTONS: return 5;
    case SM_ARRANGE: return ARW_HIDE;
    case SM_XVIRTUALSCREEN: return metrics::VirtualScreenRect().left;
    case SM_YVIRTUALSCREEN: return metrics::VirtualScreenRect().top;
    case SM_CXVIRTUALSCREEN: {
        RECT v = metrics::VirtualScreenRect();
        return v.right - v.left;
    }
    case SM_CYVIRTUALSCREEN: {
        RECT v = metrics::VirtualScreenRect();
        return v.bottom - v.top;
    }
    case SM_CMONITORS: return static_cast<int>(metrics::Monitors().size());
    case SM_CXPADDEDBORDER: return n.iPaddedBorderWidth;
    default: return 0;
    }
}

namespace {

BOOL GetBool(PVOID pv, BOOL value)
{
    if (!pv) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *static_cast<BOOL*>(pv) = value;
    return TRUE;
}

BOOL GetUint(PVOID pv, UINT value)
{
    if (!pv) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *static_cast<UINT*>(pv) = value;
    return TRUE;
}

// The SPI_SET* that take their value in pvParam (as a BOOL cast to a pointer).
BOOL PointerBool(PVOID pv)
{
    return pv ? TRUE : FALSE;
}

} // namespace

BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni)
{
    metrics::Parameters& p = Params();
    BOOL ok = TRUE;
    bool changed = false;
    switch (uiAction) {
    case SPI_GETBEEP: ok = GetBool(pvParam, TRUE); break;
    case SPI_GETMOUSE:
        if (!pvParam)
            return FALSE;
        static_cast<int*>(pvParam)[0] = 6;
        static_cast<int*>(pvParam)[1] = 10;
        static_cast<int*>(pvParam)[2] = 1;
        break;
    case SPI_GETBORDER: ok = GetUint(pvParam, static_cast<UINT>(p.ncm.iBorderWidth)); break;
    case SPI_GETKEYBOARDSPEED: ok = GetUint(pvParam, 31); break;
    case SPI_GETKEYBOARDDELAY: ok = GetUint(pvParam, 1); break;
    case SPI_ICONHORIZONTALSPACING:
    case SPI_ICONVERTICALSPACING:
        if (pvParam)
            *static_cast<int*>(pvParam) = 75;
        break;
    case SPI_GETSCREENSAVETIMEOUT: ok = GetUint(pvParam, 0); break;
    case SPI_GETSCREENSAVEACTIVE:
    case SPI_GETSCREENSAVERRUNNING: ok = GetBool(pvParam, FALSE); break;
    case SPI_GETICONTITLEWRAP: ok = GetBool(pvParam, TRUE); break;
    case SPI_GETMENUDROPALIGNMENT: ok = GetBool(pvParam, FALSE); break;
    case SPI_SETDOUBLECLKWIDTH:
        metrics::SetMetric(SM_CXDOUBLECLK, static_cast<int>(uiParam));
        changed = true;
        break;
    case SPI_SETDOUBLECLKHEIGHT:
        metrics::SetMetric(SM_CYDOUBLECLK, static_cast<int>(uiParam));
        changed = true;
        break;
    case SPI_SETDOUBLECLICKTIME:
        SetDoubleClickTime(uiParam);
        changed = true;
        break;
    case SPI_SETDRAGWIDTH:
        metrics::SetMetric(SM_CXDRAG, static_cast<int>(uiParam));
        changed = true;
        break;
    case SPI_SETDRAGHEIGHT:
        metrics::SetMetric(SM_CYDRAG, static_cast<int>(uiParam));
        changed = true;
        break;
    case SPI_GETICONTITLELOGFONT:
        if (!pvParam)
            return FALSE;
        *static_cast<LOGFONT*>(pvParam) = p.iconFont;
        break;
    case SPI_GETFASTTASKSWITCH: ok = GetBool(pvParam, TRUE); break;
    case SPI_GETDRAGFULLWINDOWS: ok = GetBool(pvParam, p.dragFullWindows); break;
    case SPI_SETDRAGFULLWINDOWS: p.dragFullWindows = uiParam ? TRUE : FALSE; changed = true; break;
    case SPI_GETNONCLIENTMETRICS: {
        auto* n = static_cast<NONCLIENTMETRICS*>(pvParam);
        if (!n || (n->cbSize != sizeof(NONCLIENTMETRICS) && n->cbSize != NONCLIENTMETRICS_V1_SIZE)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        UINT size = n->cbSize;
        std::memcpy(n, &p.ncm, size);
        n->cbSize = size;
        break;
    }
    case SPI_SETNONCLIENTMETRICS: {
        auto* n = static_cast<const NONCLIENTMETRICS*>(pvParam);
        if (!n || (n->cbSize != sizeof(NONCLIENTMETRICS) && n->cbSize != NONCLIENTMETRICS_V1_SIZE)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        std::memcpy(&p.ncm, n, n->cbSize);
        p.ncm.cbSize = sizeof(NONCLIENTMETRICS);
        ++p.generation;
        changed = true;
        break;
    }
    case SPI_GETMINIMIZEDMETRICS: {
        auto* m = static_cast<MINIMIZEDMETRICS*>(pvParam);
        if (!m)
            return FALSE;
        m->iWidth = 160;
        m->iHorzGap = 0;
        m->iVertGap = 0;
        m->iArrange = ARW_HIDE;
        break;
    }
    case SPI_GETICONMETRICS: {
        auto* m = static_cast<ICONMETRICS*>(pvParam);
        if (!m)
            return FALSE;
        m->iHorzSpacing = 75;
        m->iVertSpacing = 75;
        m->iTitleWrap = TRUE;
        m->lfFont = p.iconFont;
        break;
    }
    case SPI_GETWORKAREA:
        if (!pvParam)
            return FALSE;
        *static_cast<RECT*>(pvParam) = metrics::PrimaryWorkArea();
        break;
    case SPI_SETWORKAREA:
        metrics::SetPrimaryWorkArea(static_cast<RECT*>(pvParam));
        changed = true;
        break;
    case SPI_GETHIGHCONTRAST: {
        auto* h = static_cast<HIGHCONTRAST*>(pvParam);
        if (!h)
            return FALSE;
        h->dwFlags = 0;
        h->lpszDefaultScheme = nullptr;
        break;
    }
    case SPI_GETKEYBOARDPREF:
    case SPI_GETSCREENREADER:
    case SPI_GETSHOWSOUNDS:
    case SPI_GETSNAPTODEFBUTTON:
    case SPI_GETACTIVEWINDOWTRACKING:
    case SPI_GETACTIVEWNDTRKZORDER:
    case SPI_GETCURSORSHADOW:
    case SPI_GETMOUSESONAR:
    case SPI_GETMOUSECLICKLOCK:
    case SPI_GETMOUSEVANISH:
    case SPI_GETCLIENTAREAANIMATION:
    case SPI_GETBLOCKSENDINPUTRESETS:
    case SPI_GETSHOWIMEUI:
        ok = GetBool(pvParam, FALSE);
        break;
    case SPI_GETANIMATION: {
        auto* a = static_cast<ANIMATIONINFO*>(pvParam);
        if (!a)
            return FALSE;
        a->iMinAnimate = 0;
        break;
    }
    case SPI_GETFONTSMOOTHING: ok = GetBool(pvParam, TRUE); break;
    case SPI_GETFONTSMOOTHINGTYPE: ok = GetUint(pvParam, 1); break;
    case SPI_GETFONTSMOOTHINGCONTRAST: ok = GetUint(pvParam, 1400); break;
    case SPI_GETFONTSMOOTHINGORIENTATION: ok = GetUint(pvParam, 1); break;
    case SPI_GETMOUSEHOVERWIDTH: ok = GetUint(pvParam, p.hoverWidth); break;
    case SPI_GETMOUSEHOVERHEIGHT: ok = GetUint(pvParam, p.hoverHeight); break;
    case SPI_GETMOUSEHOVERTIME: ok = GetUint(pvParam, p.hoverTime); break;
    case SPI_SETMOUSEHOVERTIME: p.hoverTime = uiParam; changed = true; break;
    case SPI_GETWHEELSCROLLLINES: ok = GetUint(pvParam, p.wheelLines); break;
    case SPI_SETWHEELSCROLLLINES: p.wheelLines = uiParam; changed = true; break;
    case SPI_GETWHEELSCROLLCHARS: ok = GetUint(pvParam, p.wheelChars); break;
    case SPI_GETMENUSHOWDELAY: ok = GetUint(pvParam, p.menuShowDelay); break;
    case SPI_SETMENUSHOWDELAY: p.menuShowDelay = uiParam; changed = true; break;
    case SPI_GETMOUSESPEED: ok = GetUint(pvParam, 10); break;
    case SPI_GETDESKWALLPAPER:
        if (pvParam && uiParam)
            *static_cast<char*>(pvParam) = 0;
        break;
    case SPI_SETDESKWALLPAPER: break;
    case SPI_GETMENUANIMATION: ok = GetBool(pvParam, p.menuAnimation); break;
    case SPI_SETMENUANIMATION: p.menuAnimation = PointerBool(pvParam); changed = true; break;
    case SPI_GETCOMBOBOXANIMATION: ok = GetBool(pvParam, p.comboAnimation); break;
    case SPI_SETCOMBOBOXANIMATION: p.comboAnimation = PointerBool(pvParam); changed = true; break;
    case SPI_GETLISTBOXSMOOTHSCROLLING: ok = GetBool(pvParam, p.listSmoothScrolling); break;
    case SPI_SETLISTBOXSMOOTHSCROLLING: p.listSmoothScrolling = PointerBool(pvParam); changed = true; break;
    case SPI_GETGRADIENTCAPTIONS: ok = GetBool(pvParam, p.gradientCaptions); break;
    case SPI_SETGRADIENTCAPTIONS: p.gradientCaptions = PointerBool(pvParam); changed = true; break;
    case SPI_GETKEYBOARDCUES: ok = GetBool(pvParam, p.keyboardCues); break;
    case SPI_SETKEYBOARDCUES: p.keyboardCues = PointerBool(pvParam); changed = true; break;
    case SPI_GETHOTTRACKING: ok = GetBool(pvParam, p.hotTracking); break;
    case SPI_SETHOTTRACKING: p.hotTracking = PointerBool(pvParam); changed = true; break;
    case SPI_GETMENUFADE: ok = GetBool(pvParam, p.menuFade); break;
    case SPI_SETMENUFADE: p.menuFade = PointerBool(pvParam); changed = true; break;
    case SPI_GETSELECTIONFADE: ok = GetBool(pvParam, p.selectionFade); break;
    case SPI_SETSELECTIONFADE: p.selectionFade = PointerBool(pvParam); changed = true; break;
    case SPI_GETTOOLTIPANIMATION: ok = GetBool(pvParam, p.tooltipAnimation); break;
    case SPI_SETTOOLTIPANIMATION: p.tooltipAnimation = PointerBool(pvParam); changed = true; break;
    case SPI_GETTOOLTIPFADE: ok = GetBool(pvParam, p.tooltipFade); break;
    case SPI_SETTOOLTIPFADE: p.tooltipFade = PointerBool(pvParam); changed = true; break;
    case SPI_GETFLATMENU: ok = GetBool(pvParam, p.flatMenu); break;
    case SPI_SETFLATMENU: p.flatMenu = PointerBool(pvParam); changed = true; break;
    case SPI_GETDROPSHADOW: ok = GetBool(pvParam, p.dropShadow); break;
    case SPI_SETDROPSHADOW: p.dropShadow = PointerBool(pvParam); changed = true; break;
    case SPI_GETUIEFFECTS: ok = GetBool(pvParam, p.uiEffects); break;
    case SPI_SETUIEFFECTS: p.uiEffects = PointerBool(pvParam); changed = true; break;
    case SPI_GETFOREGROUNDLOCKTIMEOUT: ok = GetUint(pvParam, 200000); break;
    case SPI_GETACTIVEWNDTRKTIMEOUT: ok = GetUint(pvParam, 0); break;
    case SPI_GETFOREGROUNDFLASHCOUNT: ok = GetUint(pvParam, 3); break;
    case SPI_GETCARETWIDTH: ok = GetUint(pvParam, p.caretWidth); break;
    case SPI_SETCARETWIDTH: p.caretWidth = static_cast<UINT>(reinterpret_cast<UINT_PTR>(pvParam)); changed = true; break;
    case SPI_GETMOUSECLICKLOCKTIME: ok = GetUint(pvParam, 1200); break;
    case SPI_GETFOCUSBORDERWIDTH: ok = GetUint(pvParam, 1); break;
    case SPI_GETFOCUSBORDERHEIGHT: ok = GetUint(pvParam, 1); break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (ok && changed && (fWinIni & SPIF_SENDCHANGE))
        SendMessage(HWND_BROADCAST, WM_SETTINGCHANGE, uiAction, 0);
    return ok;
}
