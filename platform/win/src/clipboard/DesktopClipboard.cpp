#include "clipboard/DesktopClipboard.h"
#include "display/Display.h"
#include "win/Application.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

#include <mutex>

namespace clipboard {

namespace {

class InProcess : public DesktopClipboard {
public:
    void publish(const DesktopContent& content) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_content = content;
        m_ours = true;
    }
    bool ownedByProcess() const override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ours;
    }
    DesktopContent read() const override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_content;
    }
    void setFromElsewhere(const DesktopContent& content)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_content = content;
        m_ours = false;
    }

private:
    mutable std::mutex m_lock;
    DesktopContent m_content;
    bool m_ours = true;
};

// Qt's clipboard: the X11 CLIPBOARD selection on screen. Only the thread of
// the GUI application may use it.
class QtDesktop : public DesktopClipboard {
public:
    void publish(const DesktopContent& content) override
    {
        QClipboard* board = QGuiApplication::clipboard();
        if (!content.hasText && !content.hasImage) {
            board->clear();
            return;
        }
        auto* mime = new QMimeData;
        if (content.hasText)
            mime->setText(QString::fromUtf8(content.text.data(), int(content.text.size())));
        if (content.hasImage)
            mime->setImageData(content.image);
        board->setMimeData(mime);
    }
    bool ownedByProcess() const override { return QGuiApplication::clipboard()->ownsClipboard(); }
    DesktopContent read() const override
    {
        DesktopContent c;
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        if (!mime)
            return c;
        if (mime->hasText()) {
            QByteArray utf8 = mime->text().toUtf8();
            c.hasText = true;
            c.text.assign(utf8.constData(), size_t(utf8.size()));
        }
        if (mime->hasImage()) {
            c.image = qvariant_cast<QImage>(mime->imageData());
            c.hasImage = !c.image.isNull();
        }
        return c;
    }
};

InProcess& inProcess()
{
    static InProcess* board = new InProcess;
    return *board;
}

} // namespace

DesktopClipboard& Desktop()
{
    // The desktop is only reachable on screen, from the GUI application's
    // own thread.
    if (win::Application::displayMode() == win::DisplayMode::Screen)
        display::EnsureApplication();
    if (win::Application::displayMode() == win::DisplayMode::Screen && QGuiApplication::instance() &&
        QGuiApplication::instance()->thread() == QThread::currentThread()) {
        static QtDesktop* desktop = new QtDesktop;
        return *desktop;
    }
    return inProcess();
}

DesktopContent InProcessContent() { return inProcess().read(); }

void SetInProcessContentFromElsewhere(const DesktopContent& content) { inProcess().setFromElsewhere(content); }

} // namespace clipboard
