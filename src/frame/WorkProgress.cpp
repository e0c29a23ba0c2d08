#include "frame/WorkProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>

#include <algorithm>

namespace {

constexpr int ProgressSteps = 1000;
// Before the dialog is due, the window paints this often; short work runs without any event in between.
constexpr qint64 PaintIntervalMs = 100;

} // namespace

WorkProgress::WorkProgress(QWidget* parent, int delayMs) : parent_(parent), delayMs_(delayMs) {
    clock_.start();
}

WorkProgress::~WorkProgress() = default;

void WorkProgress::Step(const QString& text, qint64 total) {
    text_ = text;
    total_ = total;
    if (dialog_) dialog_->setLabelText(text);
    Show(0);
}

bool WorkProgress::Show(qint64 done) {
    if (cancelled_) return false;
    if (!dialog_) {
        // Before the dialog is up the window still paints, but takes no input: the work belongs to what was entered.
        const qint64 now = clock_.elapsed();
        if (now < delayMs_) {
            if (now - paintedAt_ >= PaintIntervalMs) {
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                paintedAt_ = now;
            }
            return true;
        }
        dialog_ = std::make_unique<QProgressDialog>(text_, QStringLiteral("&Cancel"), 0, ProgressSteps, parent_);
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(0);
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
}

QString WorkProgress::CancelledText() {
    return QStringLiteral("The calculation was cancelled: the results were not worked out.");
}
