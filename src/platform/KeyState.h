#pragma once
// Escape during a long piece of work on the user-interface thread, as a Windows program asks for it with
// GetAsyncKeyState while it draws: the work polls now and then; a poll lets the window system deliver what is
// pending, holds back the user's input (keys, mouse buttons, wheel, window closing) and reports whether Escape
// came. The held input is handed on, in its order, when the watch ends, so Escape still does what it does in the
// window (closing it) once the work has been cut short.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QEvent;

class EscapeWatch : public QObject {
public:
    // Polls at most once per this many milliseconds; the first poll always runs.
    static constexpr int PollIntervalMs = 40;

    EscapeWatch();
    ~EscapeWatch() override;
    EscapeWatch(const EscapeWatch&) = delete;
    EscapeWatch& operator=(const EscapeWatch&) = delete;

    // True once Escape has been pressed since the watch began (held down or let go again).
    bool Pressed();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QElapsedTimer sinceLastPoll_;
    bool polled_ = false;
    bool escape_ = false;
    bool polling_ = false;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};
