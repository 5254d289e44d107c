// MessageBeep: the display's bell, and on screen (or with a player named
// for the run) the system sound of the beep's type through the desktop's
// sound player.
#include "display/Display.h"
#include "win/MessageBox.h"
#include "win/Sound.h"
#include "win/Window.h"

#include <cstdlib>

BOOL MessageBeep(UINT uType)
{
    display::Current().beep();
    const char* named = std::getenv("OSTREL_SOUND_PLAYER");
    if (!display::Current().onScreen() && !(named && *named))
        return TRUE;
    const char* alias = "SystemDefault";
    switch (uType & MB_ICONMASK) {
    case MB_ICONHAND: alias = "SystemHand"; break;
    case MB_ICONQUESTION: alias = "SystemQuestion"; break;
    case MB_ICONEXCLAMATION: alias = "SystemExclamation"; break;
    case MB_ICONASTERISK: alias = "SystemAsterisk"; break;
    default: break;
    }
    if (uType == 0xFFFFFFFFu)
        alias = "SystemDefault";
    PlaySound(alias, nullptr, SND_ALIAS | SND_ASYNC);
    return TRUE;
}
