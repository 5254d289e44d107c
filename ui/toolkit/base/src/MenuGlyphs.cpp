#include "kit/MenuGlyphs.h"

#include "kit/ImageStrip.h"

#include "base/Library.h"
#include "kit/ToolkitResources.h"

namespace {

constexpr COLORREF kGlyphTransparent = RGB(255, 0, 255);
constexpr SIZE kGlyphSize = {9, 9};

CKitImageStrip& Strip()
{
    static CKitImageStrip strip;
    return strip;
}

} // namespace

HINSTANCE KitGetResourceHandle() { return OSTREL_THIS_MODULE(); }

LPCDLGTEMPLATE KitLoadTemplate(UINT nID)
{
    HINSTANCE hInst = KitGetResourceHandle();
    HRSRC hRes = ::FindResource(hInst, MAKEINTRESOURCE(nID), RT_DIALOG);
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    return hData ? static_cast<LPCDLGTEMPLATE>(::LockResource(hData)) : nullptr;
}

BOOL CKitMenuGlyphs::Initialize()
{
    CKitImageStrip& strip = Strip();
    if (strip.GetImageWell())
        return TRUE;
    strip.SetImageSize(kGlyphSize);
    if (!strip.Load(IDB_KIT_MENU_GLYPHS, KitGetResourceHandle()))
        return FALSE;
    if (strip.GetTransparentColor() != kGlyphTransparent)
        strip.SetTransparentColor(kGlyphTransparent);
    strip.RemapColors();
    return TRUE;
}

CSize CKitMenuGlyphs::GetSize()
{
    Initialize();
    return Strip().GetImageSize();
}

void CKitMenuGlyphs::Draw(CDC* pDC, int nGlyph, CPoint pt, CSize size)
{
    if (!Initialize())
        return;
    CKitImageStrip& strip = Strip();
    CKitImageDrawBatch batch;
    if (!strip.PrepareDraw(batch, size.cx, size.cy))
        return;
    strip.Draw(pDC, pt.x, pt.y, nGlyph);
    strip.EndDraw(batch);
}

void CKitMenuGlyphs::ReleaseStrip()
{
    CKitImageStrip& strip = Strip();
    if (strip.GetCount() > 0)
        strip.Clear();
}
