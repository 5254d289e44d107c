// CKitSharedResources: the colours, brushes, fonts and display facts that
// every piece of toolkit chrome paints with.
//
// One static instance, kitShared, built before the application starts and
// torn down at exit. UpdateSysColors re-reads the colours and brushes (on
// WM_SYSCOLORCHANGE), UpdateFonts re-creates the seven fonts from the menu
// font of the non-client metrics (on WM_SETTINGCHANGE).
//
// Rules:
// - Owned GDI objects are deleted before they are re-created; the three
//   brushes attached to system brushes are detached and re-attached, never
//   deleted.
// - The theme library is loaded on the first DrawParentBackground, at most
//   once, and freed by CleanUp.
// - Only the UI thread reads or changes the object.
#pragma once

#include "mfc/Mfc.h"

class CKitSharedResources {
public:
    CKitSharedResources();
    ~CKitSharedResources();
    CKitSharedResources(const CKitSharedResources&) = delete;
    CKitSharedResources& operator=(const CKitSharedResources&) = delete;

    void UpdateSysColors();
    void UpdateFonts();
    void UpdateTextMetrics();
    // Paints pWnd's area in pDC with what its parent paints there.
    BOOL DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpClip = nullptr);
    void CleanUp();

    HBRUSH brushHighlightSys = nullptr;
    HBRUSH brushShadowSys = nullptr;
    COLORREF colorFace = 0;
    COLORREF colorShadow = 0;
    COLORREF colorHighlight = 0;
    COLORREF colorText = 0;
    COLORREF colorWindowFrame = 0;
    COLORREF colorDarkShadow = 0;
    COLORREF colorLight = 0;
    COLORREF colorGrayText = 0;
    COLORREF colorSelection = 0;
    COLORREF colorSelectionText = 0;
    COLORREF colorLink = 0;
    CBrush brushFace;          // attached to the system brush of COLOR_BTNFACE
    CBrush brushSelection;     // attached to the system brush of COLOR_HIGHLIGHT
    CBrush brushLight;         // owned: the checkerboard or the blended light colour
    CBrush brushDarkShadow;    // attached to the system brush of COLOR_3DDKSHADOW
    // Toolkit-wide options other parts set and read; the fourth turns menu
    // sounds on. All 0 at start.
    DWORD optionWords[4] = {0, 0, 0, 0};
    BOOL& MenuSoundsOn() { return reinterpret_cast<BOOL&>(optionWords[3]); }
    CFont fontRegular;
    CFont fontStatusStyle;
    CFont fontBold;
    CFont fontUnderline;
    CFont fontVertical;
    CFont fontVerticalUp;
    CFont fontMarlett;
    // The status font of the non-client metrics, as tooltips and status
    // bars show their text.
    CFont fontTooltip;
    CFont fontStatus;
    BOOL isOldNT = FALSE;
    int bitsPerPixel = 0;
    int textHeight = 0;           // the horizontal menu font's line
    int textHeightVertical = 0;   // the vertical menu font's line
    // Row heights the bars and menus lay out with, from the text heights.
    int menuRowHeight = 0;
    int minRowHeightHorz = 0;
    int minRowHeightVert = 0;
    int editHeight = 0;           // edit boxes on bars
    BOOL largeIcons = FALSE;      // bars show their large images

    // The bars' names for the menu fonts.
    CFont& fontMenuHorz() { return fontRegular; }
    CFont& fontMenuVert() { return fontVertical; }
    CFont& fontMenuBold() { return fontBold; }
    HMODULE themeLibrary = nullptr;

    static const char* const kFaceTahoma;
    static const char* const kFaceMSSansSerif;
    static const char* const kFaceArial;
    static const char* const kFaceMarlett;
};

extern CKitSharedResources kitShared;

// Releases every shared toolkit object at exit, in the order the parts
// depend on each other.
void KitCleanUpToolkit();
