// CKitEffectsPainter: the toolkit's soft effects on one device context, and
// the colour arithmetic the looks derive their schemes with.
//
// The pixel effects (highlight, grey-out, shadow) copy the area into a 32-bit
// section, change it in one pass in memory and copy it back; if any GDI
// object cannot be made they return FALSE and leave the screen untouched.
// Colours are COLORREF (0x00BBGGRR); pixels in the sections are 0x00RRGGBB.
// Percentages are integers, 100 = unchanged; -1 blends halfway toward the
// button-highlight colour where an operation offers it. A transparent colour
// of -1 means none.
#pragma once

#include "mfc/Mfc.h"

class CKitEffectsPainter : public CObject {
public:
    explicit CKitEffectsPainter(CDC& dc) : m_dc(dc) {}

    BOOL HighlightRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = COLORREF(-1));
    BOOL GrayOutRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = COLORREF(-1));
    void PaintGradient(CRect rect, COLORREF clrStart, COLORREF clrEnd, BOOL bVertical);
    // pBmpSaveBottom/pBmpSaveRight: strips kept for a repaint; when both hold
    // an image they are drawn back instead of computing the shadow again.
    BOOL DrawShadow(CRect rect, int nDepth, int nMinBrightness = 100, int nMaxBrightness = 50,
                    CBitmap* pBmpSaveBottom = nullptr, CBitmap* pBmpSaveRight = nullptr, BOOL bRightShadow = TRUE);

    static COLORREF ScaleColor(COLORREF color, int nPercentage);
    static COLORREF ScaleColorF(COLORREF color, double dRed, double dGreen, double dBlue);
    static COLORREF ScaleColorRGB(COLORREF color, int nRed, int nGreen, int nBlue);
    static COLORREF BlendColors(COLORREF colorA, COLORREF colorB, int nPercentage);
    static void RGBToHSL(COLORREF color, double* pHue, double* pSaturation, double* pLuminance);
    static COLORREF HLSToRGB(double dHue, double dLuminance, double dSaturation);
    static COLORREF HLSToRGBDegrees(float fHue, float fLuminance, float fSaturation);
    static double HueComponent(double m1, double m2, double dHue);
    static BYTE HueComponentDegrees(float m1, float m2, float fHue);

private:
    CDC& m_dc;
};
