// The state of the keys and mouse buttons: physical (as the user holds them)
// and per thread (as of the input the thread has retrieved).
#pragma once

#include "base/Types.h"
#include "core/Thread.h"

namespace input {

// An event entered the queue: the physical state follows it.
void NoteQueued(const core::RawInput& in);
// An event was handed out: the thread's state follows it.
void NoteRetrieved(const core::RawInput& in);
// MK_* flags from the physical state.
WORD PhysicalMouseKeyFlags();
bool PhysicalKeyDown(int vk);
bool ThreadKeyDown(int vk);
// How many mouse buttons went down in the input the thread retrieved (an
// Alt held around a click is no menu key).
unsigned ThreadButtonPresses();
// All keys up (the tests' clean-up).
void ResetKeyState();
// The program lost the keyboard to another one: the keys held now will be
// released there, so they are up here (the toggles keep their state).
void ForgetHeldKeys();

} // namespace input
