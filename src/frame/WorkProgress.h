#pragma once
// The progress of a long computation in a window: silent at first; once the work has taken longer than the delay a
// progress dialog with Cancel shows the step and how far it got. The work runs in the user-interface thread, so it
// reports now and then and the events run in between: the window keeps painting, and the work stops once Cancel is
// chosen.
#include <QElapsedTimer>
#include <QString>
#include <memory>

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
    // Takes the dialog away (before a message or the graph); a later step shows it again when due.
    void Close();
    bool Shown() const { return dialog_ != nullptr; }

    // What a window says of cancelled work.
    static QString CancelledText();

private:
    QWidget* parent_;
    int delayMs_;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
    QString text_;
    qint64 total_ = 0;
    qint64 paintedAt_ = 0; // when the events last ran before the dialog
    bool cancelled_ = false;
};
