#pragma once
// One notch of the mouse wheel over a slider, sent as the window system sends it: the event passes the application's
// filters (the window's frame among them) before the slider sees it.
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

// Turns towards where the slider can move; returns whether it moved.
inline bool WheelNotch(QScrollBar* bar) {
    constexpr int Notch = 120;
    const QPoint at = bar->rect().center();
    const int before = bar->value();
    const int delta = before < bar->maximum() ? -Notch : Notch;
    QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    QCoreApplication::processEvents();
    return bar->value() != before;
}
