// Qt's key codes as virtual keys.
#include "display/QtKeys.h"

#include "win/Input.h"

namespace display {

WORD VirtualKeyOf(int key, bool keypad, quint32 nativeScanCode)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<WORD>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (keypad)
            return static_cast<WORD>(VK_NUMPAD0 + (key - Qt::Key_0));
        return static_cast<WORD>('0' + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Return: return VK_RETURN;
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Insert: return keypad ? VK_NUMPAD0 : VK_INSERT;
    case Qt::Key_Delete: return keypad ? VK_DECIMAL : VK_DELETE;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Home: return keypad ? VK_NUMPAD7 : VK_HOME;
    case Qt::Key_End: return keypad ? VK_NUMPAD1 : VK_END;
    case Qt::Key_Left: return keypad ? VK_NUMPAD4 : VK_LEFT;
    case Qt::Key_Up: return keypad ? VK_NUMPAD8 : VK_UP;
    case Qt::Key_Right: return keypad ? VK_NUMPAD6 : VK_RIGHT;
    case Qt::Key_Down: return keypad ? VK_NUMPAD2 : VK_DOWN;
    case Qt::Key_PageUp: return keypad ? VK_NUMPAD9 : VK_PRIOR;
    case Qt::Key_PageDown: return keypad ? VK_NUMPAD3 : VK_NEXT;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Meta: return nativeScanCode == 134 ? VK_RWIN : VK_LWIN;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : '8';
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

WORD VirtualKeyOfPlace(quint32 code)
{
    // X key codes are the evdev codes plus 8.
    static const WORD row1[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', VK_OEM_MINUS, VK_OEM_PLUS};  // 10..21
    static const WORD row2[] = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', VK_OEM_4, VK_OEM_6};       // 24..35
    static const WORD row3[] = {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', VK_OEM_1, VK_OEM_7, VK_OEM_3};  // 38..49
    static const WORD row4[] = {VK_OEM_5, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', VK_OEM_COMMA, VK_OEM_PERIOD,
                                VK_OEM_2};  // 51..61
    if (code >= 10 && code <= 21)
        return row1[code - 10];
    if (code >= 24 && code <= 35)
        return row2[code - 24];
    if (code >= 38 && code <= 49)
        return row3[code - 38];
    if (code >= 51 && code <= 61)
        return row4[code - 51];
    if (code == 65)
        return VK_SPACE;
    if (code == 94)
        return VK_OEM_102;
    return 0;
}

bool IsRightHandKey(int key, quint32 nativeScanCode)
{
    // X11 key codes of the right-hand modifiers on the usual evdev keymap.
    switch (key) {
    case Qt::Key_Shift: return nativeScanCode == 62;
    case Qt::Key_Control: return nativeScanCode == 105;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return nativeScanCode == 108;
    default: return false;
    }
}

} // namespace display
