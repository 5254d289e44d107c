// The screen backend: one frameless native window per top-level window,
// showing the window's surface; Qt's input becomes queued raw input.
#include "core/Activation.h"
#include "core/Deliver.h"
#include "core/MessageLoop.h"
#include "core/Position.h"
#include "core/Thread.h"
#include "core/Window.h"
#include "display/Display.h"
#include "display/QtKeys.h"
#include "dragdrop/DragDrop.h"
#include "gdi/Icon.h"
#include "gdi/Surface.h"
#include "input/Cursor.h"
#include "input/Keyboard.h"
#include "input/KeyState.h"
#include "nonclient/SizeMoveState.h"
#include "paint/Surfaces.h"
#include "win/Input.h"
#include "win/Queue.h"
#include "win/Window.h"
#include "win/DragDrop.h"

#include <QBackingStore>
#include <QCursor>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include "win/Layered.h"

namespace display {

namespace {

// Work for the UI thread, run when its queue next looks for messages:
// Qt's handlers never call window procedures themselves.
void Later(std::function<void()> work)
{
    auto q = core::CurrentQueue();
    {
        std::lock_guard<std::mutex> guard(q->lock);
        q->displayWork.push_back(std::move(work));
    }
    q->wake();
}

Qt::CursorShape ShapeOf(int id)
{
    switch (id) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32640:
    case 32646: return Qt::SizeAllCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    case 32650: return Qt::BusyCursor;
    case 32651: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

class NativeWindow : public QWindow {
public:
    NativeWindow(HWND hwnd, Qt::WindowFlags flags) : m_hwnd(hwnd), m_store(this)
    {
        setSurfaceType(QSurface::RasterSurface);
        setFlags(flags);
    }

    HWND hwnd() const { return m_hwnd; }

    void flushRect(const QRect& dirty)
    {
        core::Window* w = core::FromHandle(m_hwnd, false);
        gdi::Surface* s = w ? paint::SurfaceOf(w) : nullptr;
        if (!s || !isExposed())
            return;
        QSize size = s->size();
        if (m_store.size() != size)
            m_store.resize(size);
        QRect r = dirty & QRect(QPoint(0, 0), size);
        if (r.isEmpty())
            return;
        m_store.beginPaint(QRegion(r));
        {
            QPainter p(m_store.paintDevice());
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(r.topLeft(), s->image(), r);
        }
        m_store.endPaint();
        m_store.flush(QRegion(r));
    }

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Expose:
            if (isExposed())
                flushRect(QRect(QPoint(0, 0), size()));
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            mouse(static_cast<QMouseEvent*>(e));
            return true;
        case QEvent::Wheel:
            wheel(static_cast<QWheelEvent*>(e));
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            key(static_cast<QKeyEvent*>(e));
            return true;
        case QEvent::FocusIn: {
            HWND h = m_hwnd;
            Later([h] {
                core::Window* w = core::FromHandle(h, false);
                if (!w)
                    return;
                core::SetAppActive(true);
                if (core::Thread().active != h && w->enabled() && !w->iconic())
                    core::Activate(w, WA_ACTIVE);
            });
            return true;
        }
        case QEvent::Close: {
            HWND h = m_hwnd;
            Later([h] {
                if (IsWindow(h))
                    SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            });
            e->ignore();
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            drag(static_cast<QDropEvent*>(e));
            return true;
        case QEvent::DragLeave:
            dragdrop::FromDesktop(DESKTOPDRAG_LEAVE, input::CursorPos(), 0, 0, {});
            return true;
        case QEvent::Leave:
            if (!(input::PhysicalMouseKeyFlags() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) {
                core::RawInput in;
                in.message = WM_MOUSEMOVE;
                in.pt = POINT{-32768, -32768};
                core::QueueInput(std::move(in));
            }
            return QWindow::event(e);
        case QEvent::WindowStateChange: {
            HWND h = m_hwnd;
            bool minimized = windowStates() & Qt::WindowMinimized;
            Later([h, minimized] {
                core::Window* w = core::FromHandle(h, false);
                if (w && w->iconic() && !minimized)
                    ShowWindow(h, SW_RESTORE);
                else if (w && !w->iconic() && minimized)
                    ShowWindow(h, SW_MINIMIZE);
            });
            return QWindow::event(e);
        }
        default:
            return QWindow::event(e);
        }
    }

    void moveEvent(QMoveEvent* e) override
    {
        QWindow::moveEvent(e);
        syncGeometry();
    }

    void resizeEvent(QResizeEvent* e) override
    {
        QWindow::resizeEvent(e);
        syncGeometry();
    }

private:
    // The window manager moved or sized the window: the window system
    // follows, with the messages of a SetWindowPos.
    void syncGeometry()
    {
        HWND h = m_hwnd;
        QRect g = geometry();
        Later([h, g] {
            core::Window* w = core::FromHandle(h, false);
            if (!w || w->iconic() || !w->top || !w->top->shownOnDisplay)
                return;
            RECT r = w->rect;
            if (r.left == g.x() && r.top == g.y() && r.right - r.left == g.width() && r.bottom - r.top == g.height())
                return;
            core::SetPos(w, nullptr, g.x(), g.y(), g.width(), g.height(), SWP_NOZORDER | SWP_NOACTIVATE);
        });
    }

    void mouse(QMouseEvent* e)
    {
        core::RawInput in;
        QPoint g = e->globalPosition().toPoint();
        in.pt = input::ClipToCursorRect(POINT{g.x(), g.y()});
        bool press = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
        if (e->type() == QEvent::MouseMove) {
            in.message = WM_MOUSEMOVE;
        } else {
            switch (e->button()) {
            case Qt::LeftButton: in.message = press ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
            case Qt::RightButton: in.message = press ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
            case Qt::MiddleButton: in.message = press ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
            case Qt::BackButton:
                in.message = press ? WM_XBUTTONDOWN : WM_XBUTTONUP;
                in.xbutton = XBUTTON1;
                break;
            case Qt::ForwardButton:
                in.message = press ? WM_XBUTTONDOWN : WM_XBUTTONUP;
                in.xbutton = XBUTTON2;
                break;
            default: return;
            }
        }
        core::QueueInput(std::move(in));
    }

    // Another program's drag over the window: the window system's drag
    // handler decides (later, from the message loop); Qt is told the effect
    // answered last.
    void drag(QDropEvent* e)
    {
        UINT phase = e->type() == QEvent::DragEnter ? DESKTOPDRAG_ENTER
                     : e->type() == QEvent::Drop    ? DESKTOPDRAG_DROP
                                                    : DESKTOPDRAG_OVER;
        QPoint g = mapToGlobal(e->position().toPoint());
        DWORD keys = 0;
        if (e->buttons() & Qt::LeftButton)
            keys |= MK_LBUTTON;
        if (e->buttons() & Qt::RightButton)
            keys |= MK_RBUTTON;
        if (e->buttons() & Qt::MiddleButton)
            keys |= MK_MBUTTON;
        if (e->modifiers() & Qt::ShiftModifier)
            keys |= MK_SHIFT;
        if (e->modifiers() & Qt::ControlModifier)
            keys |= MK_CONTROL;
        DWORD allowed = 0;
        if (e->possibleActions() & Qt::CopyAction)
            allowed |= DROPEFFECT_COPY;
        if (e->possibleActions() & Qt::MoveAction)
            allowed |= DROPEFFECT_MOVE;
        if (e->possibleActions() & Qt::LinkAction)
            allowed |= DROPEFFECT_LINK;
        dragdrop::DesktopData data;
        if (const QMimeData* mime = e->mimeData()) {
            for (const QUrl& url : mime->urls())
                if (url.isLocalFile())
                    data.files.push_back(url.toLocalFile().toStdString());
            if (mime->hasText()) {
                data.hasText = true;
                data.text = mime->text().toStdString();
            }
        }
        DWORD effect = dragdrop::FromDesktop(phase, POINT{g.x(), g.y()}, keys, allowed, std::move(data));
        Qt::DropAction action = (effect & DROPEFFECT_MOVE)   ? Qt::MoveAction
                                : (effect & DROPEFFECT_LINK) ? Qt::LinkAction
                                                             : Qt::CopyAction;
        // Entering is always accepted, so that the moves that follow come here.
        if (phase == DESKTOPDRAG_ENTER || (effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK))) {
            e->setDropAction(action);
            e->accept();
        } else {
            e->ignore();
        }
    }

    void wheel(QWheelEvent* e)
    {
        QPoint g = e->globalPosition().toPoint();
        QPoint d = e->angleDelta();
        if (d.y()) {
            core::RawInput in;
            in.message = WM_MOUSEWHEEL;
            in.pt = POINT{g.x(), g.y()};
            in.wheel = static_cast<short>(d.y());
            core::QueueInput(std::move(in));
        }
        if (d.x()) {
            core::RawInput in;
            in.message = WM_MOUSEHWHEEL;
            in.pt = POINT{g.x(), g.y()};
            in.wheel = static_cast<short>(-d.x());
            core::QueueInput(std::move(in));
        }
    }

    void key(QKeyEvent* e)
    {
        core::RawInput in;
        bool down = e->type() == QEvent::KeyPress;
        in.message = down ? WM_KEYDOWN : WM_KEYUP;
        in.pt = input::CursorPos();
        bool keypad = e->modifiers() & Qt::KeypadModifier;
        WORD vk = VirtualKeyOf(e->key(), keypad, e->nativeScanCode());
        QByteArray text = e->text().toUtf8();
        if (!vk) {
            if (text.isEmpty())
                return;
            vk = VK_PACKET;
        }
        in.vk = vk;
        bool extended = false;
        in.scan = vk == VK_PACKET ? 0 : input::ScanCodeOf(vk, &extended);
        in.extended = extended || IsRightHandKey(e->key(), e->nativeScanCode()) ||
                      (e->key() == Qt::Key_Enter && keypad);
        if (vk == VK_SHIFT && IsRightHandKey(e->key(), e->nativeScanCode()))
            in.scan = 0x36;
        in.wasDown = down && e->isAutoRepeat();
        if (down)
            in.text = text.toStdString();
        core::QueueInput(std::move(in));
    }

    HWND m_hwnd;
    QBackingStore m_store;
};

NativeWindow* Native(core::Window* top)
{
    return top && top->top ? static_cast<NativeWindow*>(top->top->native) : nullptr;
}

QRect Geometry(core::Window* top)
{
    return QRect(top->rect.left, top->rect.top, std::max(1, top->width()), std::max(1, top->height()));
}

class ScreenBackend : public Backend {
public:
    ScreenBackend()
    {
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
            bool active = state == Qt::ApplicationActive;
            Later([active] {
                if (!active)
                    core::SetAppActive(false);
            });
        });
        m_timer.setSingleShot(true);
    }

    bool onScreen() const override { return true; }

    void windowCreated(core::Window* top) override
    {
        if (!top->top || top->top->native)
            return;
        Qt::WindowFlags flags = Qt::FramelessWindowHint;
        bool popup = (top->style & WS_POPUP) && (top->style & WS_CAPTION) != WS_CAPTION &&
                     (top->owner || (top->exStyle & WS_EX_TOOLWINDOW));
        flags |= popup ? Qt::ToolTip : (top->owner ? Qt::Dialog : Qt::Window);
        if (top->exStyle & WS_EX_TOPMOST)
            flags |= Qt::WindowStaysOnTopHint;
        if (top->exStyle & WS_EX_NOACTIVATE)
            flags |= Qt::WindowDoesNotAcceptFocus;
        auto* n = new NativeWindow(top->handle, flags);
        if (NativeWindow* owner = Native(top->owner))
            n->setTransientParent(owner);
        n->setTitle(QString::fromStdString(top->text));
        n->setGeometry(Geometry(top));
        top->top->native = n;
    }

    void windowDestroyed(core::Window* top) override
    {
        if (NativeWindow* n = Native(top)) {
            top->top->native = nullptr;
            n->hide();
            n->deleteLater();
        }
    }

    void windowShown(core::Window* top, bool shown) override
    {
        NativeWindow* n = Native(top);
        if (!n)
            return;
        if (shown) {
            n->setGeometry(Geometry(top));
            n->show();
        } else if (top->iconic() && !(n->flags() & Qt::ToolTip)) {
            n->showMinimized();
        } else {
            n->hide();
        }
    }

    void windowMoved(core::Window* top) override
    {
        NativeWindow* n = Native(top);
        if (!n || top->iconic())
            return;
        QRect g = Geometry(top);
        if (n->geometry() != g)
            n->setGeometry(g);
    }

    void zOrderChanged() override
    {
        auto& tops = core::Desktop()->children;
        if (!tops.empty())
            if (NativeWindow* n = Native(tops.front()))
                if (n->isVisible())
                    n->raise();
    }

    void windowActivated(core::Window* top) override
    {
        NativeWindow* n = Native(top);
        if (n && n->isVisible() && !(n->flags() & Qt::ToolTip) && !n->isActive())
            n->requestActivate();
    }

    void flush(core::Window* top, const QRect& dirty) override
    {
        if (NativeWindow* n = Native(top))
            n->flushRect(dirty);
    }

    void opacityChanged(core::Window* top) override
    {
        if (NativeWindow* n = Native(top))
            n->setOpacity((top->layeredFlags & LWA_ALPHA) ? top->layeredAlpha / 255.0 : 1.0);
    }

    void titleChanged(core::Window* top) override
    {
        if (NativeWindow* n = Native(top))
            n->setTitle(QString::fromStdString(top->text));
    }

    bool startSystemMove(core::Window* top) override
    {
        NativeWindow* n = Native(top);
        return n && n->startSystemMove();
    }

    bool startSystemResize(core::Window* top, int hit) override
    {
        NativeWindow* n = Native(top);
        if (!n)
            return false;
        Qt::Edges edges;
        if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
            edges |= Qt::LeftEdge;
        if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
            edges |= Qt::RightEdge;
        if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT)
            edges |= Qt::TopEdge;
        if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
            edges |= Qt::BottomEdge;
        return n->startSystemResize(edges);
    }

    POINT initialCursorPos() const override
    {
        QPoint p = QCursor::pos();
        return POINT{p.x(), p.y()};
    }

    void setCursorPos(POINT pt) override { QCursor::setPos(pt.x, pt.y); }

    void setCursorShape(HCURSOR cursor) override
    {
        QCursor c(Qt::BlankCursor);
        QImage image;
        QPoint hotspot;
        if (cursor && input::StandardCursorId(cursor))
            c = QCursor(ShapeOf(input::StandardCursorId(cursor)));
        else if (cursor && gdi::CursorImage(cursor, &image, &hotspot))
            c = QCursor(QPixmap::fromImage(image), hotspot.x(), hotspot.y());
        else if (cursor)
            c = QCursor(Qt::ArrowCursor);
        if (!m_overridden) {
            QGuiApplication::setOverrideCursor(c);
            m_overridden = true;
        } else {
            QGuiApplication::changeOverrideCursor(c);
        }
    }

    void grabMouse(core::Window* top, bool grab) override
    {
        if (NativeWindow* n = Native(top))
            n->setMouseGrabEnabled(grab);
    }

    std::vector<Monitor> monitors() const override
    {
        std::vector<Monitor> out;
        QScreen* primary = QGuiApplication::primaryScreen();
        for (QScreen* s : QGuiApplication::screens()) {
            Monitor m;
            QRect g = s->geometry();
            QRect a = s->availableGeometry();
            m.rect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
            m.work = RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
            m.bitsPerPixel = s->depth();
            m.primary = s == primary;
            out.push_back(m);
        }
        return out;
    }

    void waitForEvents(int timeoutMs) override
    {
        if (timeoutMs == 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return;
        }
        if (timeoutMs > 0)
            m_timer.start(timeoutMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        m_timer.stop();
    }

private:
    QTimer m_timer;
    bool m_overridden = false;
};

} // namespace

std::unique_ptr<Backend> MakeScreenBackend()
{
    return std::make_unique<ScreenBackend>();
}

} // namespace display
