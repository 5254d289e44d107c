// MessageBeep: the display's bell.
#include "display/Display.h"
#include "win/Window.h"

BOOL MessageBeep(UINT)
{
    display::Current().beep();
    return TRUE;
}
