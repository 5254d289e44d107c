// The desktop's clipboard, as the process's clipboard sees it: the text and
// the image that other programs exchange with it. On screen it is Qt's
// clipboard; headless (and in a process without a GUI application) it is a
// store inside the process, which the tests read and fill as another program
// would.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>

namespace clipboard {

struct DesktopContent {
    bool hasText = false;
    std::string text;  // UTF-8
    bool hasImage = false;
    QImage image;
};

class DesktopClipboard {
public:
    virtual ~DesktopClipboard() = default;
    // Puts the process's clipboard on the desktop (nothing: the desktop's
    // clipboard is emptied).
    virtual void publish(const DesktopContent& content) = 0;
    // Whether what the desktop holds is what the process published last.
    virtual bool ownedByProcess() const = 0;
    // What the desktop holds now.
    virtual DesktopContent read() const = 0;
};

// The desktop clipboard of this run: Qt's on screen, the in-process one
// otherwise.
DesktopClipboard& Desktop();

// -- the in-process desktop clipboard (tests) -----------------------------------------
// What the process put on it last, or what another "program" put there.
DesktopContent InProcessContent();
// Fills it as another program would: the process no longer owns it.
void SetInProcessContentFromElsewhere(const DesktopContent& content);

} // namespace clipboard
