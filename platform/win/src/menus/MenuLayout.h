// Where a menu's items go: the rows and columns of a popup menu, the lines
// of a menu bar, in the classic look's measures.
//
// A popup item is: the check column, the label, a gap and the accelerator
// column (the text after a tab), and the arrow column for submenus; items
// break into a new column at MF_MENUBREAK / MF_MENUBARBREAK. A bar item is
// its label with a margin each side; the bar wraps into more lines when the
// window is too narrow, and MF_HELP (MFT_RIGHTJUSTIFY) puts the item and
// those after it at the right end. Owner-drawn items are measured by their
// owner (WM_MEASUREITEM), bitmaps by their size.
//
// The layout is stored in the items (MenuItem::rect): for a popup in the
// coordinates of its window's client area, for a bar in those of the window
// that has the bar (window coordinates, as the non-client area is drawn).
#pragma once

#include "menus/MenuObject.h"

#include <string>

namespace menus {

struct Measures {
    int border = 3;         // the popup's raised edge and its inner margin
    int checkWidth = 0;     // the check-mark column
    int arrowWidth = 0;     // the submenu-arrow column
    int accelGap = 0;       // between the label and the accelerator column
    int itemHeight = 0;     // a text item of a popup
    int separatorHeight = 9;
    int barHeight = 0;      // one line of the menu bar
    int barMargin = 6;      // each side of a bar item's label
};
Measures MenuMeasures();

// The menu font (and its bold form for the default item), from
// SystemParametersInfo(SPI_GETNONCLIENTMETRICS).
HFONT MenuFont(bool bold = false);

// The label and the accelerator text of an item's text.
struct ItemText {
    std::string label;
    std::string accelerator;
};
ItemText SplitText(const std::string& text);

// Lays out a popup menu; answers the size of its window. `owner` receives
// WM_MEASUREITEM for owner-drawn items.
SIZE LayoutPopup(Menu& menu, HWND owner);

// Lays out a menu bar `width` wide starting at `origin` (window
// coordinates); answers its height.
int LayoutBar(Menu& menu, HWND owner, POINT origin, int width);

// The item under a point of the menu's layout coordinates, -1 for none (or
// a separator).
int ItemAt(const Menu& menu, POINT p);

} // namespace menus
