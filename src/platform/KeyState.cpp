/*
 * Polls for Escape by running the event loop once under an application-wide filter. Mouse moves
 * are swallowed. Keys, buttons, wheel and close events are blocked and cloned into held_ in
 * arrival order. The destructor posts those clones back to their receivers.
 */
#include "platform/KeyState.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcutEvent>

namespace {

bool IsEscape(const QEvent* event) {
    if (event->type() == QEvent::KeyPress) return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (event->type() == QEvent::Shortcut)
        return static_cast<const QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape);
    return false;
}

// Input that would act on the windows while the work still runs.
bool IsHeld(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Moves of the mouse are stale by the end of the work: dropped, not handed on.
bool IsDropped(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

EscapeWatch::EscapeWatch() = default;

EscapeWatch::~EscapeWatch() {
    // A receiver destroyed in the meantime reads as null through its QPointer, and its held event
    // is then freed with the unique_ptr instead of posted.
    for (auto& [receiver, event] : held_)
        if (receiver) QCoreApplication::postEvent(receiver, event.release());
}

// A poll that already saw Escape, or a call nested inside processEvents (polling_), answers at
// once. After a poll, calls within PollIntervalMs return false without running the loop.
bool EscapeWatch::Pressed() {
    if (escape_ || polling_) return escape_;
    if (polled_ && !sinceLastPoll_.hasExpired(PollIntervalMs)) return false;
    polled_ = true;
    polling_ = true;
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(this);
    polling_ = false;
    sinceLastPoll_.start();
    return escape_;
}

bool EscapeWatch::eventFilter(QObject* receiver, QEvent* event) {
    if (IsDropped(event)) return true;
    if (!IsHeld(event)) return false;
    if (IsEscape(event)) escape_ = true;
    // The filter does not own the event it is shown, so a copy is kept for posting later.
    held_.emplace_back(receiver, std::unique_ptr<QEvent>(event->clone()));
    return true;
}
