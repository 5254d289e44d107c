// The hook chains of the calling thread.
#pragma once

#include "base/Types.h"

namespace core {

// Whether any hook of the kind is installed on this thread (cheap).
bool HasHooks(int kind);
// Runs the chain of `kind` from its newest hook; answers the first hook's
// answer (0 when there is none).
LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam);
// Removes every hook of the thread (the tests' clean-up).
void RemoveAllHooks();

} // namespace core
