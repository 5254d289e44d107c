#include "win/ClipboardTesting.h"
#include "clipboard/DesktopClipboard.h"

namespace cliptest {

std::string DesktopText(bool* has)
{
    clipboard::DesktopContent c = clipboard::InProcessContent();
    if (has)
        *has = c.hasText;
    return c.text;
}

void SetDesktopTextFromElsewhere(const std::string& text)
{
    clipboard::DesktopContent c;
    c.hasText = true;
    c.text = text;
    clipboard::SetInProcessContentFromElsewhere(c);
}

bool DesktopImageSize(int* width, int* height)
{
    clipboard::DesktopContent c = clipboard::InProcessContent();
    if (width)
        *width = c.image.width();
    if (height)
        *height = c.image.height();
    return c.hasImage;
}

} // namespace cliptest
