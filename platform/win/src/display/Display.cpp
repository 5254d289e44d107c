// Choosing and bringing up the display: the Qt application, the backend.
#include "display/Display.h"

#include "core/Window.h"
#include "display/Headless.h"

#include "base/Kernel.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace display {

namespace {

std::unique_ptr<Backend>& Installed()
{
    static auto* backend = new std::unique_ptr<Backend>;
    return *backend;
}

std::atomic<DWORD> loopThread{0};
std::atomic<bool> ended{false};

} // namespace

std::recursive_mutex& StartLock()
{
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

bool HeadlessPlatform(const QString& name)
{
    return name == "offscreen" || name == "minimal" || name == "minimalegl";
}

DWORD EventLoopThreadId()
{
    return loopThread.load();
}

void WakeEventLoop()
{
    if (!QCoreApplication::instance())
        return;
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
        d->wakeUp();
}

void EnsureApplication()
{
    std::lock_guard<std::recursive_mutex> guard(StartLock());
    if (ended.load())
        return;
    if (QCoreApplication::instance()) {
        if (!loopThread.load() && QThread::currentThread() == QCoreApplication::instance()->thread())
            loopThread.store(GetCurrentThreadId());
        return;
    }
    win::DisplayMode mode = win::Application::displayMode();
    // The program measures in device pixels. On screen Qt follows the
    // desktop's scale and the screen backend maps between the two;
    // headless there is no scale at all.
    if (mode == win::DisplayMode::Headless) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    static int argc = 1;
    static char name[] = "ostrel";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives as long as the program
    loopThread.store(GetCurrentThreadId());
}

Backend& Current()
{
    std::lock_guard<std::recursive_mutex> guard(StartLock());
    std::unique_ptr<Backend>& b = Installed();
    if (!b) {
        EnsureApplication();
        if (win::Application::displayMode() == win::DisplayMode::Screen)
            b = MakeScreenBackend();
        else
            b = MakeHeadlessBackend(1280, 1024);
    }
    return *b;
}

void End()
{
    std::lock_guard<std::recursive_mutex> guard(StartLock());
    if (ended.load())
        return;
    std::unique_ptr<Backend>& b = Installed();
    std::vector<Monitor> last = b ? b->monitors() : std::vector<Monitor>{};
    if (b)
        for (core::Window* top : core::Desktop()->children)
            b->windowDestroyed(top);
    auto rest = std::make_unique<HeadlessBackend>(1280, 1024);
    if (!last.empty())
        rest->setMonitors(last);
    b = std::move(rest);
    ended.store(true);
}

void Install(std::unique_ptr<Backend> backend)
{
    std::lock_guard<std::recursive_mutex> guard(StartLock());
    EnsureApplication();
    Installed() = std::move(backend);
}

} // namespace display

