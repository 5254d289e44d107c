// CKitCaptionBar: a bar across the top of a frame with an image, a text and
// a button. The looks fill it with its own background colour.
#pragma once

#include "mfc/Mfc.h"

class CKitCaptionBar : public CControlBar {
    DECLARE_DYNAMIC(CKitCaptionBar)
public:
    // -1: the look's button-shadow colour.
    COLORREF m_clrBarBackground = COLORREF(-1);
};
