#include "frame/WorkProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QWindow>

#include <algorithm>

std::function<qint64()> WorkProgress::ClockHook;

namespace {

constexpr int ProgressSteps = 1000;
// Before the dialog is due, the window paints this often, with room for one step of the work within the tenth of a
// second a user would see as the window hanging; short work runs without any event in between.
constexpr qint64 PaintIntervalMs = 50;

// What a user does that the work must not meet halfway: keys, clicks, the wheel.
bool IsUserInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

// Watches every event of the application while the work runs.
class WorkProgress::InputHold : public QObject {
public:
    explicit InputHold(WorkProgress* progress) : progress_(progress) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* receiver, QEvent* event) override {
        return IsUserInput(event) && progress_->HoldInput(receiver, event);
    }

private:
    WorkProgress* progress_;
};

struct WorkProgress::HeldEvent {
    QPointer<QObject> Receiver;
    std::unique_ptr<QEvent> Event;
};

WorkProgress::WorkProgress(QWidget* parent, int delayMs) : parent_(parent), delayMs_(delayMs) {
    clock_.start();
    if (ClockHook) startedAt_ = ClockHook();
    modalAtStart_ = QApplication::activeModalWidget();
    hold_ = std::make_unique<InputHold>(this);
}

WorkProgress::~WorkProgress() {
    hold_.reset();
    dialog_.reset();
    // What was typed or clicked before any dialog came is carried out now, in its order.
    for (HeldEvent& held : held_)
        if (held.Receiver) QCoreApplication::postEvent(held.Receiver, held.Event.release());
}

bool WorkProgress::HoldInput(QObject* receiver, QEvent* event) {
    // The dialog, and any window opened over the work (a message), take their input.
    for (QWidget* open : {static_cast<QWidget*>(dialog_.get()), QApplication::activeModalWidget()}) {
        if (!open || open == modalAtStart_) continue;
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (receiver == open->windowHandle() || (widget && (widget == open || open->isAncestorOf(widget))))
            return false;
    }
    // Once a dialog has been up, what came before it is gone with what came while it was up. A key held is asked for
    // its shortcut again when it comes.
    if (!dialogShown_ && event->type() != QEvent::ShortcutOverride)
        held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    return true;
}

qint64 WorkProgress::Elapsed() const {
    return ClockHook ? ClockHook() - startedAt_ : clock_.elapsed();
}

void WorkProgress::Step(const QString& text, qint64 total) {
    text_ = text;
    total_ = total;
    if (dialog_) dialog_->setLabelText(text);
    Show(0);
}

bool WorkProgress::Show(qint64 done) {
    if (cancelled_) return false;
    if (!hold_) hold_ = std::make_unique<InputHold>(this);
    if (!dialog_) {
        // Before the dialog is up the window still paints, but takes no input: the work belongs to what was entered.
        const qint64 now = Elapsed();
        if (now < delayMs_) {
            if (now - paintedAt_ >= PaintIntervalMs) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                paintedAt_ = now;
            }
            return true;
        }
        dialog_ = std::make_unique<QProgressDialog>(text_, QStringLiteral("&Cancel"), 0, ProgressSteps, parent_);
        dialog_->setWindowModality(Qt::WindowModal);
        // One dialog for the whole command: a step that reaches its end neither hides nor resets it.
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->setMinimumDuration(0);
        dialog_->show();
        dialogShown_ = true;
        held_.clear();
    }
    dialog_->setLabelText(text_);
    dialog_->setValue(total_ > 0 ? int(std::min(done, total_) * ProgressSteps / total_) : 0);
    QCoreApplication::processEvents();
    if (dialog_->wasCanceled()) {
        cancelled_ = true;
        dialog_.reset();
    }
    return !cancelled_;
}

void WorkProgress::Close() {
    dialog_.reset();
    // A message or the graph that comes next takes input again.
    hold_.reset();
}

QString WorkProgress::CancelledText() {
    return QStringLiteral("The calculation was cancelled: the results were not worked out.");
}

QString WorkProgress::SaveCancelledText(const QString& fileName) {
    return QStringLiteral("The save was cancelled: the file %1 was left as it was.")
        .arg(QDir::toNativeSeparators(fileName));
}
