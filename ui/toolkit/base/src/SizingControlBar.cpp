#include "kit/SizingControlBar.h"

#include "kit/CaptionBar.h"
#include "kit/MenuGlyphs.h"

IMPLEMENT_DYNAMIC(CKitSizingControlBar, CControlBar)
IMPLEMENT_DYNAMIC(CKitCaptionBar, CControlBar)

namespace {
constexpr int kCaptionButtonMargin = 5;
}

CSize CKitCaptionButton::GetSize() const
{
    if (m_bHidden)
        return CSize(0, 0);
    const CSize glyph = CKitMenuGlyphs::GetSize();
    return CSize(glyph.cx + kCaptionButtonMargin, glyph.cy + kCaptionButtonMargin);
}

CObList& CKitSizingControlBar::GetAllSizingBars()
{
    static CObList list;
    return list;
}

CKitSizingControlBar::CKitSizingControlBar() { GetAllSizingBars().AddTail(this); }

CKitSizingControlBar::~CKitSizingControlBar()
{
    if (POSITION pos = GetAllSizingBars().Find(this))
        GetAllSizingBars().RemoveAt(pos);
}
