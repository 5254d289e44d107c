// win::Application: the display mode and the Qt application of the run.
#include "win/Application.h"

#include "clipboard/DesktopClipboard.h"
#include "display/Display.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace win {

namespace {

// The Qt application this program's Application made (not one the program
// brought itself).
bool qtMadeHere = false;

DisplayMode DecideMode()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return display::HeadlessPlatform(QGuiApplication::platformName()) ? DisplayMode::Headless
                                                                           : DisplayMode::Screen;
    const char* chosen = std::getenv("OSTREL_DISPLAY");
    if (chosen && std::strcmp(chosen, "headless") == 0)
        return DisplayMode::Headless;
    // The screen needs an X server to show on.
    const char* display = std::getenv("DISPLAY");
    bool haveDisplay = display && *display;
    if (chosen && std::strcmp(chosen, "screen") == 0)
        return haveDisplay ? DisplayMode::Screen : DisplayMode::Headless;
    return haveDisplay ? DisplayMode::Screen : DisplayMode::Headless;
}

} // namespace

DisplayMode Application::displayMode()
{
    static DisplayMode mode = DecideMode();
    return mode;
}

Application::Application(int& argc, char** argv)
{
    std::lock_guard<std::recursive_mutex> guard(display::StartLock());
    if (!QCoreApplication::instance()) {
        DisplayMode mode = displayMode();
        // Headless has no scale; on screen Qt follows the desktop's (the
        // screen backend maps its measure to device pixels).
        if (mode == DisplayMode::Headless)
            qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_QPA_PLATFORM", mode == DisplayMode::Headless ? "offscreen" : "xcb");
        new QGuiApplication(argc, argv);
        qtMadeHere = true;
    }
    display::EnsureApplication();
    display::Current();
}

Application::~Application()
{
    // What the program copied outlives it: as Qt's application ends, Qt
    // hands the clipboard to the desktop's clipboard manager (SAVE_TARGETS)
    // when there is one. Only then is the application ended early.
    if (qtMadeHere && displayMode() == DisplayMode::Screen && QCoreApplication::instance() &&
        clipboard::Desktop().ownedByProcess()) {
        display::End();
        delete QCoreApplication::instance();
        qtMadeHere = false;
    }
}

} // namespace win
