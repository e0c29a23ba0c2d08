#include "simulations/SimRun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include "simulations/SimFrame.h"

TSimRun::TSimRun(TSimForm& form, QPushButton* startButton) : form_(form), button_(startButton) {}

void TSimRun::Click() {
    if (button_ && button_->text() != StartCaption) {
        Stop();
        button_->setText(StartCaption);
        if (OnStop) OnStop();
        return;
    }
    form_.RunStopFlag() = false;
    if (button_) button_->setText(StopCaption);
    if (OnStart) OnStart();
    RunLoop();
    if (button_) button_->setText(StartCaption);
    if (OnFinish) OnFinish();
}

void TSimRun::RunLoop() {
    const TSimForm::LoopScope scope(form_);
    struct Count {
        int& n;
        explicit Count(int& c) : n(c) { ++n; }
        ~Count() { --n; }
    } const count(running_);
    while (!(Finished && Finished())) {
        if (Order == PauseFirst) PauseStep();
        if (Step) Step();
        if (Order == PauseAfter) PauseStep();
        if (form_.RunStopFlag()) break;
    }
}

void TSimRun::Later(std::function<void()> body) {
    QTimer::singleShot(0, &form_, [this, body = std::move(body)] {
        if (form_.LoopRunning() || form_.ClosePending() || form_.Closed()) return;
        body();
    });
}

void TSimRun::Stop() {
    form_.RequestStop();
}

void TSimRun::PauseStep() {
    Wait(Pause ? Pause() : PauseMs);
}

void TSimRun::Wait(int ms) {
    QCoreApplication::processEvents();
    if (ms <= 0) return;
    QEventLoop pause;
    QTimer::singleShot(ms, Qt::PreciseTimer, &pause, &QEventLoop::quit);
    pause.exec();
}
