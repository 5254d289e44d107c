// Start-up of a windowed program: chooses how windows are shown and brings
// up the display before the first window is made.
//
//   int main(int argc, char** argv)
//   {
//       win::Application app(argc, argv);
//       ... register classes, create the main window, run the message loop ...
//   }
//
// The display mode comes from the environment variable OSTREL_DISPLAY:
// "screen" shows every top-level window as a window of the desktop (X11
// through Qt's xcb platform); "headless" composes them into one desktop
// image in memory. Without the variable the program goes on screen when
// DISPLAY names an X server, headless otherwise. Nothing else is started:
// the program's own message loop drives everything.
#pragma once

namespace win {

enum class DisplayMode { Headless, Screen };

class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The mode this run uses (decided once, by the first caller).
    static DisplayMode displayMode();
};

} // namespace win
