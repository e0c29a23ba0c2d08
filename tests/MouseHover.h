#pragma once
// The mouse moved over a widget with no button held, as the window system delivers it: to the widget's window, which
// hands it to the widget under the cursor, with the buttons held as they are. QTest::mouseMove on a widget with no
// button held only sets the cursor's position (QCursor::setPos), and the offscreen platform hands that move to the
// first exposed top-level window whose frame holds the point, which need not be the widget's.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QtTest>

// Returns whether the widget received the move.
inline bool MouseHover(QWidget* over, QPoint at) {
    struct MoveCount : QObject {
        int Moves = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseMove) ++Moves;
            return false;
        }
    } count;
    over->installEventFilter(&count);
    QWidget* window = over->window();
    // Qt drops a move to where the mouse already is: the mouse comes from the next pixel.
    for (const QPoint step : {at + QPoint(1, 1), at})
        QTest::mouseMove(window->windowHandle(), over->mapTo(window, step));
    QCoreApplication::processEvents();
    over->removeEventFilter(&count);
    return count.Moves > 0;
}
