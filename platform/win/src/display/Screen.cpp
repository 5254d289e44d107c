// The screen backend: one frameless native window per top-level window,
// showing the window's surface; Qt's input becomes queued raw input.
#include "core/Activation.h"
#include "core/Deliver.h"
#include "core/MessageLoop.h"
#include "core/Position.h"
#include "core/Thread.h"
#include "core/Window.h"
#include "core/WindowClass.h"
#include "display/Display.h"
#include "display/QtKeys.h"
#include "dragdrop/DragDrop.h"
#include "gdi/Icon.h"
#include "gdi/Surface.h"
#include "input/Caret.h"
#include "input/Cursor.h"
#include "metrics/SystemMetrics.h"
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
#include <QIcon>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QtMath>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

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

// -- the desktop's scale -----------------------------------------------------------
// Qt measures windows and input in device-independent pixels of the
// desktop's scale; the window system measures in device pixels, so that it
// draws crisp at any scale (and reports the scale as LOGPIXELSX/Y). A
// screen keeps its top-left corner in both measures; its size scales.

QScreen* ScreenOfLogical(QPointF p)
{
    QScreen* s = QGuiApplication::screenAt(p.toPoint());
    return s ? s : QGuiApplication::primaryScreen();
}

QRect DeviceRectOf(QScreen* s)
{
    QRect g = s->geometry();
    qreal r = s->devicePixelRatio();
    return QRect(g.topLeft(), QSize(qRound(g.width() * r), qRound(g.height() * r)));
}

QScreen* ScreenOfDevice(QPoint p)
{
    for (QScreen* s : QGuiApplication::screens())
        if (DeviceRectOf(s).contains(p))
            return s;
    return QGuiApplication::primaryScreen();
}

QPoint ToDevice(QPointF logical)
{
    QScreen* s = ScreenOfLogical(logical);
    if (!s)
        return logical.toPoint();
    QPointF o = s->geometry().topLeft();
    return (o + (logical - o) * s->devicePixelRatio()).toPoint();
}

QPointF ToLogical(QPoint device)
{
    QScreen* s = ScreenOfDevice(device);
    if (!s)
        return device;
    QPointF o = s->geometry().topLeft();
    return o + (QPointF(device) - o) / s->devicePixelRatio();
}

qreal RatioAt(QPoint device)
{
    QScreen* s = ScreenOfDevice(device);
    return s ? s->devicePixelRatio() : 1.0;
}

// A device rectangle in Qt's measure, grown to whole pixels.
QRect ToLogical(const QRect& device, qreal ratio)
{
    QPointF tl = QPointF(device.topLeft()) / ratio;
    QPointF br = QPointF(device.x() + device.width(), device.y() + device.height()) / ratio;
    QPoint a(qFloor(tl.x()), qFloor(tl.y()));
    QPoint b(qCeil(br.x()), qCeil(br.y()));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

// A key release waiting to be told apart from an auto-repeat.
struct WaitingRelease {
    bool waiting = false;
    core::RawInput in;
    quint32 place = 0;
    ulong time = 0;
};
WaitingRelease s_release;
constexpr int kReleaseWaitMs = 30;

// The waiting release goes into the queue (before any later input).
void FlushRelease()
{
    if (!s_release.waiting)
        return;
    s_release.waiting = false;
    core::QueueInput(std::move(s_release.in));
}

QTimer& ReleaseTimer()
{
    static QTimer* timer = [] {
        auto* t = new QTimer;
        t->setSingleShot(true);
        QObject::connect(t, &QTimer::timeout, [] { FlushRelease(); });
        return t;
    }();
    return *timer;
}

// The largest size Qt lets a window have.
constexpr LONG kLargestWindow = (1 << 24) - 1;

// Where a top-level window is in Qt's measure.
QRect LogicalGeometry(core::Window* top)
{
    QPoint origin(top->rect.left, top->rect.top);
    qreal ratio = RatioAt(origin);
    return QRect(ToLogical(origin).toPoint(),
                 QSize(std::max(1, qCeil(top->width() / ratio)), std::max(1, qCeil(top->height() / ratio))));
}

bool IsModifierKey(WORD vk)
{
    switch (vk) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LWIN: case VK_RWIN:
    case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
        return true;
    default:
        return false;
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

    // `dirty` in the surface's (device) pixels.
    void flushRect(const QRect& dirty)
    {
        core::Window* w = core::FromHandle(m_hwnd, false);
        gdi::Surface* s = w ? paint::SurfaceOf(w) : nullptr;
        if (!s || !isExposed())
            return;
        QSize size = s->size();
        qreal ratio = devicePixelRatio();
        QSize logicalSize(qCeil(size.width() / ratio), qCeil(size.height() / ratio));
        if (m_store.size() != logicalSize)
            m_store.resize(logicalSize);
        QRect r = dirty & QRect(QPoint(0, 0), size);
        if (r.isEmpty())
            return;
        QRect area = ToLogical(r, ratio);
        // The device pixels behind the whole logical area, one to one.
        QRect source(qFloor(area.x() * ratio), qFloor(area.y() * ratio), qCeil(area.width() * ratio),
                     qCeil(area.height() * ratio));
        m_store.beginPaint(QRegion(area));
        {
            QPainter p(m_store.paintDevice());
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QRectF(area), s->image(), QRectF(source));
        }
        m_store.endPaint();
        m_store.flush(QRegion(area));
    }

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Expose:
            if (isExposed())
                flushRect(QRect(0, 0, qCeil(width() * devicePixelRatio()), qCeil(height() * devicePixelRatio())));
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
        case QEvent::InputMethodQuery:
            inputMethodQuery(static_cast<QInputMethodQueryEvent*>(e));
            return true;
        case QEvent::InputMethod:
            inputMethod(static_cast<QInputMethodEvent*>(e));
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
        QRect logical = geometry();
        QPoint origin = ToDevice(logical.topLeft());
        qreal ratio = devicePixelRatio();
        QRect g(origin, QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
        Later([h, g, logical] {
            core::Window* w = core::FromHandle(h, false);
            if (!w || w->iconic() || !w->top || !w->top->shownOnDisplay)
                return;
            RECT r = w->rect;
            if (r.left == g.x() && r.top == g.y() && r.right - r.left == g.width() && r.bottom - r.top == g.height())
                return;
            // What the window system asked for already, in Qt's rounding.
            if (LogicalGeometry(w) == logical)
                return;
            core::SetPos(w, nullptr, g.x(), g.y(), g.width(), g.height(), SWP_NOZORDER | SWP_NOACTIVATE);
        });
    }

    void mouse(QMouseEvent* e)
    {
        FlushRelease();
        core::RawInput in;
        QPoint g = ToDevice(e->globalPosition());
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
        QPoint g = ToDevice(mapToGlobal(e->position()));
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
        FlushRelease();
        QPoint g = ToDevice(e->globalPosition());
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
        bool down = e->type() == QEvent::KeyPress;
        quint32 place = e->nativeScanCode();
        // The desktop's auto-repeat releases a held key before pressing it
        // again, both at the same time: the release is not passed on, the
        // press is a repeat. Qt marks such pairs when it sees both at once;
        // a release it did not mark waits a moment for its press.
        if (!down && e->isAutoRepeat())
            return;
        bool repeat = e->isAutoRepeat();
        if (down && s_release.waiting && s_release.place == place && s_release.time == e->timestamp()) {
            s_release.waiting = false;
            repeat = true;
        }
        FlushRelease();
        if (e->key() == Qt::Key_AltGr || e->key() == Qt::Key_Mode_switch) {
            altGr(down, e->isAutoRepeat());
            return;
        }
        bool keypad = e->modifiers() & Qt::KeypadModifier;
        WORD vk = VirtualKeyOf(e->key(), keypad, place);
        QByteArray text = e->text().toUtf8();
        // What AltGr or the layout makes of a key says nothing of the key
        // itself ("@" on the Q key): such keys are named by their place.
        if ((s_altGrDown || !vk) && !keypad)
            if (WORD byPlace = VirtualKeyOfPlace(place))
                vk = byPlace;
        if (!vk) {
            if (text.isEmpty())
                return;
            vk = VK_PACKET;
        }
        // A key whose press the input method took (a dead key, a key of a
        // compose sequence) is not down for the program: its release is not
        // passed on either.
        if (!down && !IsModifierKey(vk) && !input::PhysicalKeyDown(vk))
            return;
        core::RawInput in;
        in.message = down ? WM_KEYDOWN : WM_KEYUP;
        in.pt = input::CursorPos();
        in.vk = vk;
        bool extended = false;
        in.scan = vk == VK_PACKET ? 0 : input::ScanCodeOf(vk, &extended);
        in.extended = extended || IsRightHandKey(e->key(), place) || (e->key() == Qt::Key_Enter && keypad);
        if (vk == VK_SHIFT && IsRightHandKey(e->key(), place))
            in.scan = 0x36;
        in.wasDown = down && (repeat || (vk != VK_PACKET && input::PhysicalKeyDown(vk)));
        if (down)
            in.text = text.toStdString();
        if (!down && place) {
            s_release.waiting = true;
            s_release.in = std::move(in);
            s_release.place = place;
            s_release.time = e->timestamp();
            ReleaseTimer().start(kReleaseWaitMs);
            return;
        }
        core::QueueInput(std::move(in));
    }


    // AltGr is not Alt: like the right Alt of a layout with AltGr, it holds
    // the left Ctrl and the right Alt down together, so that the keys it
    // changes come as WM_KEYDOWN and WM_CHAR, never as menu keys.
    void altGr(bool down, bool repeat)
    {
        if (repeat || down == s_altGrDown)
            return;
        FlushRelease();
        s_altGrDown = down;
        auto queue = [&](WORD vk, WORD scan, bool extended) {
            core::RawInput in;
            in.message = down ? WM_KEYDOWN : WM_KEYUP;
            in.pt = input::CursorPos();
            in.vk = vk;
            in.scan = scan;
            in.extended = extended;
            core::QueueInput(std::move(in));
        };
        if (down) {
            queue(VK_CONTROL, 0x1D, false);
            queue(VK_MENU, 0x38, true);
        } else {
            queue(VK_MENU, 0x38, true);
            queue(VK_CONTROL, 0x1D, false);
        }
    }

    // The input method asks about the focus window: text input is wanted
    // everywhere, and its candidate window goes beside the caret.
    void inputMethodQuery(QInputMethodQueryEvent* q)
    {
        Qt::InputMethodQueries asked = q->queries();
        if (asked & Qt::ImEnabled)
            q->setValue(Qt::ImEnabled, true);
        if (asked & Qt::ImHints)
            q->setValue(Qt::ImHints, static_cast<int>(Qt::ImhNone));
        if (asked & (Qt::ImCursorRectangle | Qt::ImAnchorRectangle)) {
            RECT r{};
            QRect local;
            if (input::CaretScreenRect(r)) {
                QPoint origin = mapFromGlobal(ToLogical(QPoint(r.left, r.top)).toPoint());
                qreal ratio = devicePixelRatio();
                local = QRect(origin, QSize(std::max(1, qCeil((r.right - r.left) / ratio)),
                                            std::max(1, qCeil((r.bottom - r.top) / ratio))));
            }
            if (asked & Qt::ImCursorRectangle)
                q->setValue(Qt::ImCursorRectangle, local);
            if (asked & Qt::ImAnchorRectangle)
                q->setValue(Qt::ImAnchorRectangle, local);
        }
        q->accept();
    }

    // Text the input method committed (a composed character, a word from
    // the candidates) is typed like text sent as Unicode input.
    void inputMethod(QInputMethodEvent* im)
    {
        QByteArray text = im->commitString().toUtf8();
        im->accept();
        FlushRelease();
        if (text.isEmpty())
            return;
        for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
            core::RawInput in;
            in.message = message;
            in.pt = input::CursorPos();
            in.vk = VK_PACKET;
            if (message == WM_KEYDOWN)
                in.text = text.toStdString();
            core::QueueInput(std::move(in));
        }
    }

    static inline bool s_altGrDown = false;

public:
    static void ForgetAltGr() { s_altGrDown = false; }

private:

    HWND m_hwnd;
    QBackingStore m_store;
};

NativeWindow* Native(core::Window* top)
{
    return top && top->top ? static_cast<NativeWindow*>(top->top->native) : nullptr;
}

QRect Geometry(core::Window* top)
{
    return LogicalGeometry(top);
}

class ScreenBackend : public Backend {
public:
    ScreenBackend()
    {
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState state) {
            bool active = state == Qt::ApplicationActive;
            if (!active) {
                // Keys held as the program loses the keyboard (Alt of Alt+Tab,
                // AltGr) are released elsewhere.
                FlushRelease();
                NativeWindow::ForgetAltGr();
            }
            Later([active] {
                if (!active) {
                    core::SetAppActive(false);
                    input::ForgetHeldKeys();
                }
            });
        });
        m_timer.setSingleShot(true);
        // The desktop's scale is the screen's resolution: 192 dpi at twice
        // the size. The classic metrics follow it.
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            int dpi = qRound(96 * s->devicePixelRatio());
            if (dpi != gdi::ScreenDpi()) {
                gdi::SetScreenDpi(dpi);
                metrics::ResetParameters();
            }
        }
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

    void titleChanged(core::Window* top) override
    {
        if (NativeWindow* n = Native(top))
            n->setTitle(QString::fromStdString(top->text));
    }

    // The big and the small icon, the window's own before its class's.
    void iconChanged(core::Window* top) override
    {
        NativeWindow* n = Native(top);
        if (!n)
            return;
        QIcon icon;
        HICON big = top->iconBig ? top->iconBig : top->cls ? top->cls->icon : nullptr;
        HICON small = top->iconSmall ? top->iconSmall : top->cls ? top->cls->iconSmall : nullptr;
        for (HICON h : {big, small}) {
            QImage image;
            if (h && gdi::CursorImage(h, &image, nullptr) && !image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        }
        n->setIcon(icon);
    }

    void sizeLimitsChanged(core::Window* top, SIZE minimum, SIZE maximum) override
    {
        NativeWindow* n = Native(top);
        if (!n)
            return;
        qreal ratio = n->devicePixelRatio();
        QSize low(qCeil(minimum.cx / ratio), qCeil(minimum.cy / ratio));
        QSize high(qFloor(std::min<LONG>(maximum.cx, kLargestWindow) / ratio),
                   qFloor(std::min<LONG>(maximum.cy, kLargestWindow) / ratio));
        if (n->minimumSize() != low)
            n->setMinimumSize(low);
        if (n->maximumSize() != high)
            n->setMaximumSize(high);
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
        QPoint p = ToDevice(QCursor::pos());
        return POINT{p.x(), p.y()};
    }

    void setCursorPos(POINT pt) override { QCursor::setPos(ToLogical(QPoint(pt.x, pt.y)).toPoint()); }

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

    void caretMoved() override
    {
        if (QGuiApplication::focusWindow())
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImAnchorRectangle);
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
            QRect g = DeviceRectOf(s);
            QRect al = s->availableGeometry();
            qreal r = s->devicePixelRatio();
            QPoint o = s->geometry().topLeft();
            QPoint at = o + ((al.topLeft() - o) * r);
            QRect a(at, QSize(qRound(al.width() * r), qRound(al.height() * r)));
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
