// Turning the user's raw input into window messages, at the moment the queue
// hands them out.
#pragma once

#include "core/Thread.h"
#include "win/Messages.h"

namespace core {
class Window;
}

namespace input {

struct Routed {
    MSG msg{};
    int hitTest = 0;    // mouse: the hit-test code of the target
    bool drop = false;  // nobody can take it: remove it and look further
};

// What the input becomes now: the target (capture, the window under the
// cursor, the focus), the message (client or non-client, double click,
// WM_SYSKEYDOWN...) and its parameters. Hit-testing sends WM_NCHITTEST.
void Route(const core::RawInput& in, Routed& out);

// The message is being handed out. Runs the WH_MOUSE / WH_KEYBOARD hooks,
// and when it is removed from the queue the mouse activation, WM_SETCURSOR,
// WM_PARENTNOTIFY, double-click and hover bookkeeping and the key state.
// FALSE: the message was eaten and must not be handed out.
bool Accept(const core::RawInput& in, Routed& r, bool remove);

// Mouse tracking (TrackMouseEvent) for input that has been handed out.
void TrackMouseMessage(const MSG& msg, int hitTest);

// The text a key message typed, for TranslateMessage: remembered for the
// key messages handed out recently.
void RememberKeyText(const MSG& msg, const std::string& text);
bool RecallKeyText(const MSG& msg, std::string& text);

} // namespace input
