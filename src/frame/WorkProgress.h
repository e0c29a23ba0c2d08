#pragma once
// The progress of a long command in a window: silent at first; once the work has taken longer than the delay a
// progress dialog with Cancel shows the step and how far it got, and stays up through every later step until the
// command closes it. The work runs in the user-interface thread, so it reports now and then and the events run in
// between: the window keeps painting, and the work stops once Cancel is chosen. Keys and clicks meant for the window
// wait until the work is done (before the dialog) or go to the dialog (while it is up).
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QObject;
class QProgressDialog;
class QWidget;

class WorkProgress {
public:
    // Work that takes longer than this shows its progress.
    static constexpr int DefaultDelayMs = 500;

    explicit WorkProgress(QWidget* parent, int delayMs = DefaultDelayMs);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // A new step of the work, with the amount it takes (0: one piece of work without steps).
    void Step(const QString& text, qint64 total = 0);
    // How far the step got; lets the events run. False once the work is cancelled.
    bool Show(qint64 done);
    // True once Cancel was chosen: the work stops and its results are not taken.
    bool Cancelled() const { return cancelled_; }
    // Takes the dialog away and lets input through again (before a message or the graph); a later step shows the
    // dialog again when due.
    void Close();
    bool Shown() const { return dialog_ != nullptr; }

    // What a window says of cancelled work.
    static QString CancelledText();
    // What a window says of a cancelled save: the file keeps what it held.
    static QString SaveCancelledText(const QString& fileName);

    // The milliseconds since some fixed moment, read in place of the system's clock when set (tests).
    static std::function<qint64()> ClockHook;

private:
    class InputHold;
    qint64 Elapsed() const;
    // Keys and clicks that come while the work runs: before the dialog they are kept for the end of the work, while
    // it is up only the dialog takes them (as its modality has it). True when the event was taken.
    bool HoldInput(QObject* receiver, QEvent* event);

    QWidget* parent_;
    int delayMs_;
    QElapsedTimer clock_;
    qint64 startedAt_ = 0; // of ClockHook
    std::unique_ptr<QProgressDialog> dialog_;
    QString text_;
    qint64 total_ = 0;
    qint64 paintedAt_ = 0; // when the events last ran before the dialog
    bool cancelled_ = false;
    bool dialogShown_ = false;
    QWidget* modalAtStart_ = nullptr; // the modal window the work runs in
    std::unique_ptr<InputHold> hold_;
    struct HeldEvent;
    std::vector<HeldEvent> held_;
};
