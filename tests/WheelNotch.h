#pragma once
// One notch of the mouse wheel over a slider, sent as the window system sends it: the event passes the application's
// filters (the window's frame among them) before the slider sees it.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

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

// The window shown and active, the text typed into the field as a user types it (a click selects what it held), then
// one notch of the wheel over the slider; returns whether the slider moved.
inline bool TypedThenWheel(QWidget* window, QLineEdit* field, const QString& text, QScrollBar* bar) {
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) return false;
    QTest::mouseClick(field, Qt::LeftButton);
    if (!QTest::qWaitFor([field] { return field->selectedText() == field->displayText(); })) return false;
    QTest::keyClicks(field, text);
    return WheelNotch(bar);
}
