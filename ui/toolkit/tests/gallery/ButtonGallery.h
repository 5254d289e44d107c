// The button gallery: a toolkit dialog holding the button family in its
// frame styles and states. The headless test and the on-screen program show
// the same dialog; closing it destroys it (Enter does nothing).
#pragma once

#include "kit/Button.h"
#include "kit/Dialog.h"

#include <functional>
#include <memory>
#include <vector>

class CButtonGallery : public CKitDialog {
public:
    enum Ids {
        ID_3D = 2001, ID_FLAT, ID_SEMIFLAT, ID_NOBORDER, ID_CHECK, ID_RADIO1, ID_RADIO2, ID_DISABLED,
        ID_GLYPH, ID_REPEAT, ID_MENU, ID_LINK
    };

    // A top-level dialog at (x, y) with every button in it.
    BOOL CreateGallery(int x, int y);
    CKitButton* Button(UINT id);

    // Called with each command a button sends, and when the window is asked
    // to close (while it still shows).
    std::function<void(UINT)> onCommand;
    std::function<void()> onClose;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override { DestroyWindow(); }

private:
    std::vector<std::unique_ptr<CKitButton>> m_buttons;
    HMENU m_hMenu = nullptr;
};
