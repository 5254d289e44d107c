// The BUTTON class: push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons (win/Button.h tells what a caller sees).
#pragma once

#include "controls/ControlWindow.h"

namespace controls {

class Button : public ControlWindow {
public:
    explicit Button(HWND hwnd) : ControlWindow(hwnd) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT kind() const { return style() & BS_TYPEMASK; }
    bool isCheckKind() const;
    bool isRadioKind() const;
    bool isPushKind() const;  // drawn as a push button (BS_PUSHLIKE included)
    bool sendsDoubleClicks() const;
    UINT dialogCode() const;

    // -- behaviour (Button.cpp) ----------------------------------------------
    void pressMouse();
    void moveMouse(POINT client);
    void releaseMouse(POINT client);
    void cancelPress();
    void click();
    void setCheck(UINT state);
    void checkAutoRadio();
    void setPushed(bool pushed);

    // -- drawing (ButtonPaint.cpp) --------------------------------------------
    void paint(HDC hdc) override;
    void paintPushButton(HDC hdc, RECT rc);
    void paintCheckOrRadio(HDC hdc, RECT rc);
    void paintGroupBox(HDC hdc, RECT rc);
    void paintContent(HDC hdc, const RECT& area, UINT defaultAlign, bool disabled, bool focusRect);
    void drawOwnerItem(HDC hdc, UINT action);
    void redrawNow(UINT ownerDrawAction);
    UINT textFormat(UINT defaultHorizontal) const;
    HANDLE image(UINT* type) const;

    UINT m_check = BST_UNCHECKED;
    bool m_pushed = false;     // drawn pushed in (BST_PUSHED)
    bool m_mouseDown = false;  // the left button went down on it and holds capture
    bool m_spaceDown = false;  // Space went down while it had the focus
    HBITMAP m_bitmap = nullptr;
    HICON m_icon = nullptr;
};

} // namespace controls
