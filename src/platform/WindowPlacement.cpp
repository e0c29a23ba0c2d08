#include "platform/WindowPlacement.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// Set on a window between its showing and the moment its frame stands where it was placed: the checks left.
// A window manager may place a window itself once before it honours the position asked for.
constexpr char RecheckProperty[] = "quarveloPlacementRecheck";
constexpr int Rechecks = 4;
// How long after the window manager has framed the window its own moves are undone; later moves are the user's.
// Counted from the frame, not from the showing: a busy window manager frames a window seconds after it is shown,
// and until then nobody can have moved it.
constexpr qint64 SettleMs = 1500;
constexpr char FramedAtProperty[] = "quarveloPlacementFramedAt";
constexpr int LateChecksMs[] = {100, 400, 1000};
// What a window is centred over (none, the screen or its opener), and the window that opened it.
constexpr char CentreOverProperty[] = "quarveloPlacementCentreOver";
constexpr char OpenerProperty[] = "quarveloPlacementOpener";
enum CentreOver { CentreNowhere = 0, CentreOnScreen, CentreOverOpener };
constexpr char OverOpenerProperty[] = "quarveloPlacementOverOpener";
// Where the placement put the frame last.
constexpr char PlacedAtProperty[] = "quarveloPlacementPlacedAt";
// Read by Qt's X11 platform when the window's flags are applied: extra _NET_WM_WINDOW_TYPE values.
constexpr char X11WindowTypeProperty[] = "_q_xcb_wm_window_type";
constexpr int X11ToolbarWindowType = 0x08;

QMargins knownMargins;

bool IsPlacedWindow(const QWidget* w) {
    if (!w || !w->isWindow() || w->testAttribute(Qt::WA_DontShowOnScreen)) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

bool PlacedByWindowManager(const QWidget* w) {
    return w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized);
}

// The frame as the window system has it now (the widget's own copy is updated only when the window moves).
QMargins FrameMargins(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return handle && w->isVisible() ? handle->frameMargins() : QMargins();
}

// While the window manager reparents a window, the frame it reports for a moment is a 1 x 1 window at the
// origin, whose "margins" are negative: only a frame around the window counts.
bool FrameKnown(const QWidget* w) {
    const QMargins m = FrameMargins(w);
    return !m.isNull() && m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0;
}

QMargins MarginsOrEstimate(const QWidget* w) {
    return FrameKnown(w) ? FrameMargins(w) : knownMargins;
}

// Qt's standard dialogs open over the window that opened them; so does a window marked for it.
bool OpensOverOpener(const QWidget* w) {
    return w->property(OverOpenerProperty).toBool() || IsStandardDialog(w);
}

QRect FrameOf(const QWidget* w) {
    const QWindow* handle = w->windowHandle();
    return handle && w->isVisible() ? handle->frameGeometry() : w->frameGeometry();
}

// Places the frame's top-left corner, always as an explicit position, so that the window manager keeps it.
// The window itself is placed inside the frame, so that no window manager need guess which corner is meant.
void MoveFrame(QWidget* w, const QPoint& topLeft) {
    const QMargins margins = MarginsOrEstimate(w);
    w->setGeometry(QRect(topLeft + QPoint(margins.left(), margins.top()), w->size()));
    w->setProperty(PlacedAtProperty, topLeft);
    // Not a position the code chose: a later showing is placed anew.
    w->setAttribute(Qt::WA_Moved, false);
}

// The rectangle the window is centred over, as it stands now; null when the window is not centred.
QRect OverRect(const QWidget* w) {
    const int over = w->property(CentreOverProperty).toInt();
    if (over == CentreNowhere || !w->screen()) return {};
    if (over == CentreOverOpener) {
        const auto opener = w->property(OpenerProperty).value<QPointer<QWidget>>();
        if (opener && opener->isVisible()) return FrameOf(opener);
    }
    return w->screen()->availableGeometry();
}

// The window a dialog was opened from: the modal window shown last (messages are owned by the main window, and
// a dialog being shown may already be the application's modal widget), else its parent's window, else the
// active window, else the one on top.
QWidget* Opener(const QWidget* w, QWidget* top, const QList<QPointer<QWidget>>& order) {
    const auto other = [w](QWidget* candidate) {
        return candidate && candidate != w && candidate->isVisible() && !w->isAncestorOf(candidate) ? candidate
                                                                                                    : nullptr;
    };
    if (QWidget* modal = other(QApplication::activeModalWidget())) return modal;
    for (auto it = order.crbegin(); it != order.crend(); ++it)
        if (QWidget* shown = other(*it); shown && shown->isModal()) return shown;
    if (QWidget* parent = other(w->parentWidget() ? w->parentWidget()->window() : nullptr)) return parent;
    if (QWidget* active = other(QApplication::activeWindow())) return active;
    return top;
}

bool Centred(const QWidget* w) {
    return w->property(CentreOverProperty).toInt() != CentreNowhere;
}

// Shown and placed, and not yet framed by the window manager.
bool AwaitingFrame(const QWidget* w) {
    return w->isVisible() && w->property(RecheckProperty).toInt() > 0 &&
           w->property(FramedAtProperty).toLongLong() == 0 && !PlacedByWindowManager(w);
}

void Centre(QWidget* w) {
    const QRect over = OverRect(w);
    QScreen* screen = w->screen();
    if (over.isNull() || !screen) return;
    const QSize frame = w->size().grownBy(MarginsOrEstimate(w));
    const QRect target = CentredFrame(frame, over, screen->availableGeometry());
    if (target.topLeft() != FrameOf(w).topLeft() || !FrameKnown(w))
        MoveFrame(w, target.topLeft());
    else
        w->setProperty(PlacedAtProperty, target.topLeft());
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QByteArray PropertyBytes(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    constexpr uint32_t MaxLongs = 64;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, MaxLongs), nullptr);
    QByteArray bytes;
    if (reply && reply->type == type)
        bytes =
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return bytes;
}

xcb_connection_t* X11Connection();
xcb_window_t RootWindow(xcb_connection_t* c);

// The name the running X11 window manager gives itself; empty elsewhere.
QByteArray WindowManagerName() {
    xcb_connection_t* c = X11Connection();
    if (!c) return {};
    const xcb_window_t root = RootWindow(c);
    const QByteArray check = PropertyBytes(c, root, Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != int(sizeof(xcb_window_t))) return {};
    xcb_window_t wm = 0;
    std::memcpy(&wm, check.constData(), sizeof wm);
    return PropertyBytes(c, wm, Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"));
}

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootWindow(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The client windows bottom to top, as the window manager announces them; empty without one.
QList<WId> StackingOrder() {
    xcb_connection_t* c = X11Connection();
    if (!c) return {};
    constexpr uint32_t MaxWindows = 1024;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, RootWindow(c), Atom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, MaxWindows),
        nullptr);
    QList<WId> order;
    if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        for (int i = 0; i < xcb_get_property_value_length(reply) / int(sizeof(xcb_window_t)); ++i)
            order << WId(ids[i]);
    }
    std::free(reply);
    return order;
}

// Openbox draws minimise and maximise buttons whatever a window's hints say, except on a few window types;
// of those a toolbar window is the one that keeps its title and close button and takes the focus.
bool ButtonsOnlyByWindowType() {
    static const bool openbox = WindowManagerName().compare("Openbox", Qt::CaseInsensitive) == 0;
    return openbox;
}

// A dialog whose flags give it no minimise or maximise box is offered neither by the window manager.
void OfferNoMinMax(QWidget* w) {
    QWindow* handle = w->windowHandle();
    const Qt::WindowFlags flags = w->windowFlags();
    if (!handle || w->windowType() != Qt::Dialog || !(flags & Qt::CustomizeWindowHint) ||
        (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) ||
        handle->property(X11WindowTypeProperty).isValid() || !ButtonsOnlyByWindowType())
        return;
    handle->setProperty(X11WindowTypeProperty, X11ToolbarWindowType);
    // The flags are applied again only when they change.
    const Qt::WindowFlags shown = handle->flags();
    handle->setFlags(shown ^ Qt::WindowContextHelpButtonHint);
    handle->setFlags(shown);
}

class WindowPlacement : public QObject, public QAbstractNativeEventFilter {
public:
    explicit WindowPlacement(QObject* parent) : QObject(parent) {
        // Told when the window manager restacks the windows (the root window's stacking list changes).
        if (xcb_connection_t* c = X11Connection()) {
            root_ = RootWindow(c);
            stackingAtom_ = Atom(c, "_NET_CLIENT_LIST_STACKING");
            qApp->installNativeEventFilter(this);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (stackingAtom_ == XCB_ATOM_NONE || type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        constexpr uint8_t SentFlag = 0x80;
        if ((event->response_type & ~SentFlag) != XCB_PROPERTY_NOTIFY) return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window != root_ || notify->atom != stackingAtom_ || restackQueued_) return false;
        // Looked at from the event loop, once for a burst of changes.
        restackQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            restackQueued_ = false;
            KeepOpenedOverAbove();
        });
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate && type != QEvent::Expose &&
            type != QEvent::Move && type != QEvent::Resize)
            return false;
        if (type == QEvent::Expose) {
            // Told to the window, not to its widget: mapped, so the window manager has framed it.
            auto* window = qobject_cast<QWindow*>(watched);
            QWidget* w = window && window->isTopLevel() && window->handle() ? QWidget::find(window->winId()) : nullptr;
            if (IsPlacedWindow(w) && w->windowHandle() == window) WindowManagerSpoke(w, true);
            return false;
        }
        auto* w = qobject_cast<QWidget*>(watched);
        if (!IsPlacedWindow(w)) return false;
        switch (type) {
        case QEvent::Show:
            if (!event->spontaneous()) Showing(w);
            Raise(w);
            break;
        case QEvent::Hide:
            order_.removeAll(w);
            break;
        case QEvent::Resize:
            // A window that sizes itself once shown (a message box fitting its text) stays centred, unless the
            // user has moved it meanwhile (nobody can before the window manager has framed it); what the user
            // resizes stays where it is.
            if (!event->spontaneous() && w->isVisible() && !PlacedByWindowManager(w) && Centred(w) &&
                (AwaitingFrame(w) || FrameOf(w).topLeft() == w->property(PlacedAtProperty).toPoint()))
                Centre(w);
            break;
        case QEvent::WindowActivate:
            Raise(w);
            RaiseOpenedOver(w);
            WindowManagerSpoke(w, true);
            break;
        case QEvent::Move:
            WindowManagerSpoke(w, event->spontaneous());
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window manager has moved, activated or mapped the window (reported), or the window has moved itself.
    // From the moment its frame is known, and for a while after, the window is placed again where it belongs
    // whenever its frame stands elsewhere.
    static void WindowManagerSpoke(QWidget* w, bool reported) {
        if (!FrameKnown(w) || PlacedByWindowManager(w)) return;
        knownMargins = FrameMargins(w);
        const int rechecks = w->property(RecheckProperty).toInt();
        if (rechecks <= 0) return;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        qint64 framedAt = w->property(FramedAtProperty).toLongLong();
        if (framedAt == 0) {
            // A frame kept from an earlier showing is not this showing's.
            if (!reported) return;
            framedAt = now;
            w->setProperty(FramedAtProperty, framedAt);
            ScheduleLateChecks(w);
        }
        if (now - framedAt > SettleMs) {
            w->setProperty(RecheckProperty, 0);
        } else if (!Centred(w)) {
            KeepOnScreen(w);
            w->setProperty(RecheckProperty, 0);
        } else if (FrameOf(w).topLeft() != w->property(PlacedAtProperty).toPoint()) {
            // Only what the window system reports counts; the window's own moves are echoed at once.
            if (reported) w->setProperty(RecheckProperty, rechecks - 1);
            Centre(w);
        }
    }

    // A window manager's last word may come without a move event of its own: looked at again.
    static void ScheduleLateChecks(QWidget* w) {
        if (!Centred(w)) return;
        QPointer<QWidget> shown(w);
        for (const int ms : LateChecksMs)
            QTimer::singleShot(ms, w, [shown] {
                if (shown && shown->isVisible() && !PlacedByWindowManager(shown) && FrameKnown(shown)) Centre(shown);
            });
    }

    // The window on top of the others: the last one shown or activated that is still visible.
    QWidget* Top(const QWidget* except) const {
        for (auto it = order_.crbegin(); it != order_.crend(); ++it) {
            QWidget* w = *it;
            if (w && w != except && w->isVisible() && !except->isAncestorOf(w)) return w;
        }
        return nullptr;
    }

    // A modeless window opened over another (the help window): the window it was opened over, else null.
    static QWidget* OpenedOver(const QWidget* shown) {
        if (!shown || !shown->isVisible() || shown->isModal() ||
            shown->property(CentreOverProperty).toInt() != CentreOverOpener)
            return nullptr;
        QWidget* opener = shown->property(OpenerProperty).value<QPointer<QWidget>>();
        return opener && opener != shown && opener->isVisible() ? opener : nullptr;
    }

    // A window manager that raises a modal window on its own may leave the windows opened over it (the help
    // window) below it: they come up again with it, without taking the focus.
    void RaiseOpenedOver(const QWidget* w) {
        for (const QPointer<QWidget>& shown : std::as_const(order_))
            if (shown != w && OpenedOver(shown) == w) shown->raise();
    }

    // The same whenever the window manager restacks: a click into a window or onto its title bar raises it
    // without any event to the program (openbox raises a modal window above every window of its family, the
    // help window opened from it too).
    void KeepOpenedOverAbove() {
        const QList<WId> order = StackingOrder();
        for (const QPointer<QWidget>& shown : std::as_const(order_)) {
            const QWidget* opener = OpenedOver(shown);
            if (!opener) continue;
            const qsizetype at = order.indexOf(shown->internalWinId());
            const qsizetype below = order.indexOf(opener->internalWinId());
            if (at >= 0 && below >= 0 && at < below) shown->raise();
        }
    }

    void Raise(QWidget* w) {
        order_.removeAll(w);
        order_.removeAll(nullptr);
        order_ << w;
    }

    void Showing(QWidget* w) {
        QWindow* handle = w->windowHandle();
        QWidget* top = Top(w);
        if (handle && top && top->windowHandle() && !handle->isAncestorOf(top->windowHandle()))
            handle->setTransientParent(top->windowHandle());
        OfferNoMinMax(w);
        if (!PlacedByWindowManager(w)) {
            // A position the code gave is kept (on the screen); otherwise the window is centred.
            int over = CentreNowhere;
            if (!w->testAttribute(Qt::WA_Moved)) {
                over = CentreOnScreen;
                if (OpensOverOpener(w)) {
                    QWidget* opener = Opener(w, top, order_);
                    w->setProperty(OpenerProperty, QVariant::fromValue(QPointer<QWidget>(opener)));
                    over = CentreOverOpener;
                }
            }
            w->setProperty(CentreOverProperty, over);
            w->setProperty(RecheckProperty, Rechecks);
            w->setProperty(FramedAtProperty, 0);
            if (over == CentreNowhere)
                KeepOnScreen(w);
            else
                Centre(w);
        }
        // Activated once it is mapped, from the loop that shows it (the modal loop of exec() too).
        if (w->testAttribute(Qt::WA_ShowWithoutActivating) || (w->windowFlags() & Qt::WindowDoesNotAcceptFocus)) return;
        QPointer<QWidget> shown(w);
        QTimer::singleShot(0, w, [shown] {
            if (!shown || !shown->isVisible()) return;
            shown->raise();
            shown->activateWindow();
        });
    }

    QList<QPointer<QWidget>> order_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t stackingAtom_ = XCB_ATOM_NONE;
    bool restackQueued_ = false;
};

QPointer<WindowPlacement> placement;

} // namespace

void InstallWindowPlacement() {
    if (placement || !qApp) return;
    placement = new WindowPlacement(qApp);
    qApp->installEventFilter(placement);
}

bool IsStandardDialog(const QWidget* window) {
    static const char* const standardDialogs[] = {
        "QMessageBox",     "QFileDialog",  "QAbstractPrintDialog", "QPageSetupDialog", "ReportPreviewDialog",
        "QProgressDialog", "QInputDialog", "QColorDialog",         "QFontDialog",      "QErrorMessage"};
    if (!window) return false;
    for (const char* name : standardDialogs)
        if (window->inherits(name)) return true;
    return false;
}

void OpenOverOpener(QWidget* window) {
    if (window) window->setProperty(OverOpenerProperty, true);
}

QRect CentredFrame(const QSize& frame, const QRect& over, const QRect& area) {
    QRect r(QPoint(0, 0), frame);
    r.moveCenter(over.center());
    return FitIntoArea(r, area);
}

QRect FitIntoArea(const QRect& frame, const QRect& area) {
    QRect r = frame;
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r;
}

void KeepOnScreen(QWidget* window) {
    if (!window) return;
    QScreen* screen = window->screen();
    if (!screen) return;
    // move() places the frame's top-left corner.
    const QMargins margins = FrameKnown(window) ? FrameMargins(window) : knownMargins;
    const QRect frame = window->geometry().marginsAdded(margins);
    const QRect fitted = FitIntoArea(frame, screen->availableGeometry());
    if (fitted.topLeft() != frame.topLeft()) window->move(fitted.topLeft());
}

QMargins KnownFrameMargins() {
    return knownMargins;
}
