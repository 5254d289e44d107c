// The menu sounds: "MenuCommand" when a command is chosen from a menu or a
// toolbar, "MenuPopup" when a menu opens. They play on one worker thread so
// that a menu never waits for the sound device; a request waits in one word
// until the worker takes it, so requests that come faster than the sounds
// play collapse into the last one.
#pragma once

#include "mfc/Mfc.h"

#include <functional>

class CKitMenuSound {
public:
    enum Request { Stop = -1, Idle = 0, Command = 1, Popup = 2, NoThread = -2 };

    // 1 command, 2 popup, -1 stop the worker (at exit).
    static void PlayMenuSound(int nRequest);
    static void EnableMenuSounds(BOOL bEnable) { s_bEnabled = bEnable; }
    // The sounds the worker played so far, and the worker's state (tests).
    static int GetPlayedCount();
    static int GetRequest();
    static BOOL IsWorkerRunning();
    // Waits until the worker ended (after a stop) or ms passed.
    static BOOL WaitForWorker(DWORD ms);
    // Forgets a stopped worker so that a new one may start, and replaces
    // the platform's sound call (null: PlaySound) (tests).
    static void ResetForTests(std::function<void(int)> player = nullptr);

private:
    static BOOL s_bEnabled;
};

inline void PlayMenuSound(int nRequest) { CKitMenuSound::PlayMenuSound(nRequest); }
