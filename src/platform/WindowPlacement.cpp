#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Set on a window between its showing and the moment its own frame is known.
constexpr char RecheckProperty[] = "quarveloPlacementRecheck";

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

bool FrameKnown(const QWidget* w) {
    return !FrameMargins(w).isNull();
}

class WindowPlacement : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate && type != QEvent::Expose &&
            type != QEvent::Move)
            return false;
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
        case QEvent::WindowActivate:
            Raise(w);
            [[fallthrough]];
        case QEvent::Expose:
        case QEvent::Move:
            if (FrameKnown(w) && !PlacedByWindowManager(w)) {
                knownMargins = FrameMargins(w);
                if (w->property(RecheckProperty).toBool()) {
                    w->setProperty(RecheckProperty, false);
                    KeepOnScreen(w);
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window on top of the others: the last one shown or activated that is still visible.
    QWidget* Top(const QWidget* except) const {
        for (auto it = order_.crbegin(); it != order_.crend(); ++it) {
            QWidget* w = *it;
            if (w && w != except && w->isVisible() && !except->isAncestorOf(w)) return w;
        }
        return nullptr;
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
        if (!PlacedByWindowManager(w)) {
            KeepOnScreen(w);
            w->setProperty(RecheckProperty, true);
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
};

QPointer<WindowPlacement> placement;

} // namespace

void InstallWindowPlacement() {
    if (placement || !qApp) return;
    placement = new WindowPlacement(qApp);
    qApp->installEventFilter(placement);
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
