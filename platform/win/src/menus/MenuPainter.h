// Drawing menus in the classic look: popup menus (a raised frame, items on
// the menu colour, the selected one on the highlight colour, disabled ones
// embossed, check marks, bullets and submenu arrows from the symbol glyphs,
// etched separators) and menu bars (items raised when selected, sunken
// while their popup is open). Owner-drawn items are drawn by their owner
// (WM_DRAWITEM).
#pragma once

#include "menus/MenuObject.h"

namespace menus {

struct PaintState {
    int selected = -1;        // the highlighted item
    bool open = false;        // bar: the selected item's popup is open
    bool showPrefixes = true; // underline the mnemonics (keyboard use)
    HWND owner = nullptr;     // gets WM_DRAWITEM
};

// The popup's whole client area (its layout already made).
void PaintPopup(HDC dc, const Menu& menu, SIZE size, const PaintState& state);
// One item of a popup (after the selection moved).
void PaintPopupItem(HDC dc, const Menu& menu, int index, const PaintState& state, bool entire);
// The bar inside `bar` (window coordinates of the DC).
void PaintBar(HDC dc, const Menu& menu, const RECT& bar, const PaintState& state);

} // namespace menus
