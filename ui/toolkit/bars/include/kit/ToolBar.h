// CKitToolBar: the toolkit's command bar, and the bars derived from it that
// the looks tell apart (the menu bar, popup menu bars, the colour bar).
//
// Every toolkit bar joins one process-wide list while its window lives, so
// that a change of look or colours reaches them all (GetAllToolbars).
#pragma once

#include "kit/BarServices.h"
#include "kit/ToolbarButton.h"
#include "mfc/Mfc.h"

class CKitToolBar : public CControlBar {
    DECLARE_DYNAMIC(CKitToolBar)
public:
    CKitToolBar();
    ~CKitToolBar() override;

    // Every toolkit bar object of the process (test each for a live window).
    static CObList& GetAllToolbars();
    // The text colour of highlighted buttons in the classic look.
    static COLORREF GetHotTextColor();
    static void SetHotTextColor(COLORREF clr);
    // A shadow beside an open menu button (the Office XP look).
    static BOOL IsMenuShadows() { return s_bMenuShadows; }
    static void SetMenuShadows(BOOL bOn) { s_bMenuShadows = bOn; }
    static void SetCustomizeModeForAll(BOOL bOn) { KitSetCustomizeMode(bOn); }
    static BOOL IsCustomizeMode() { return KitIsCustomizeMode(); }

    // The size of the images its buttons and menu items show.
    virtual CSize GetMenuImageSize() const { return s_sizeMenuImage; }
    static void SetMenuImageSize(CSize size) { s_sizeMenuImage = size; }
    static CSize GetDefaultMenuImageSize() { return s_sizeMenuImage; }

protected:
    static BOOL s_bMenuShadows;
    static CSize s_sizeMenuImage;
    static COLORREF s_clrHotText;
};

class CKitMenuBar : public CKitToolBar {
    DECLARE_DYNAMIC(CKitMenuBar)
};

class CKitPopupMenuBar : public CKitToolBar {
    DECLARE_DYNAMIC(CKitPopupMenuBar)
};

class CKitColorBar : public CKitPopupMenuBar {
    DECLARE_DYNAMIC(CKitColorBar)
public:
    // The colour bar shows as the contents of a popup.
    BOOL m_bIsPopup = FALSE;
};
