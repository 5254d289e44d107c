// Sounds: PlaySound and MessageBeep through the desktop's sound player.
//
// The player is the first of paplay, pw-play and aplay (WAV files only)
// found on PATH, or the program OSTREL_SOUND_PLAYER names. It is started
// with an argument vector (the sound file its one argument, never read by a
// shell) and the call returns at once: nothing here waits for a sound, on
// any thread, whatever SND_SYNC says. Without a player every call is
// silent and PlaySound answers FALSE.
//
// Rules the callers count on:
//   - pszSound null, or SND_PURGE, stops what is playing (the player is
//     ended); SND_NOSTOP refuses (FALSE) while a sound plays;
//   - SND_ALIAS (and a name that is no file) names a system sound:
//     "SystemAsterisk", "SystemExclamation", "SystemHand", "SystemQuestion",
//     "SystemDefault" / ".Default", "SystemStart", "SystemExit",
//     "MenuCommand", "MenuPopup"..., looked up in the desktop's sound theme
//     (XDG data folders, sounds/freedesktop/stereo); one the theme lacks
//     plays the default sound unless SND_NODEFAULT;
//   - SND_FILENAME names a file; SND_RESOURCE a "WAVE" resource of hmod;
//     SND_MEMORY points at a whole WAV file in memory (copied to a private
//     temporary file for the player);
//   - SND_LOOP (with SND_ASYNC) plays again until stopped;
//   - MessageBeep plays the system sound of its MB_ICON type (0 and
//     0xFFFFFFFF the default one) when the program runs on screen or a
//     player is named by OSTREL_SOUND_PLAYER; headless it only counts.
#pragma once

#include "base/Types.h"

#include <string>

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_NOWAIT 0x00002000L
#define SND_ALIAS 0x00010000L
#define SND_ALIAS_ID 0x00110000L
#define SND_FILENAME 0x00020000L
#define SND_RESOURCE 0x00040004L
#define SND_PURGE 0x0040
#define SND_APPLICATION 0x0080
#define SND_SENTRY 0x00080000L
#define SND_SYSTEM 0x00200000L

BOOL PlaySound(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound);
BOOL sndPlaySound(LPCSTR lpszSound, UINT fuSound);

// The player's program, "" when there is none.
namespace win::sound {
std::string PlayerProgram();
// Whether a sound started by PlaySound is still playing.
bool Playing();
} // namespace win::sound
