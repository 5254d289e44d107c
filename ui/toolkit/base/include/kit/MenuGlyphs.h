// CKitMenuGlyphs: the one strip of 9 × 9 glyphs (arrows, check marks,
// caption-button symbols, bullets) the looks, menus and buttons draw with.
// The strip is the toolkit's bitmap resource IDB_KIT_MENU_GLYPHS, magenta
// transparent, loaded on first use and emptied when the system colours
// change, so that the next use reloads it in the new colours.
#pragma once

#include "mfc/Mfc.h"

class CKitMenuGlyphs {
public:
    enum Glyph {
        DownBlack = 0, DownGrey, RightBlack, RightGrey, RightWhite, RightLightGrey, CheckBlack, CheckGrey,
        MinimiseBlack, MinimiseGrey, RestoreBlack, RestoreGrey, CloseBlack, CloseGrey, MaximiseBlack, MaximiseGrey,
        UpBlack, UpGrey, DoubleDownBlack, LeftBlack, SmallCrossBlack, DoubleRightBlack, BulletBlack, BulletGrey,
        WideDownNavy, WideDownLightGrey, RightTriangleNavy, RightTriangleLightGrey, DownWhite, MinimiseWhite,
        RestoreWhite, CloseWhite, DoubleLeftNavy, DoubleRightNavy, LeftNavy, OutlinedLeft, OutlinedRight,
        BroadLeftGrey, BroadRightGrey,
        GlyphCount
    };

    static BOOL Initialize();
    static CSize GetSize();
    // Draws one glyph at pt; a size of 0 × 0 is the glyph's own size.
    static void Draw(CDC* pDC, int nGlyph, CPoint pt, CSize size = CSize(0, 0));
    static void ReleaseStrip();
};
