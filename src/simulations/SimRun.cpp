#include "simulations/SimRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include "painter/darstellen.h"
#include "simulations/SimFrame.h"

#include <algorithm>
#include <chrono>
#include <thread>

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

namespace {

// The interval at which a screen shows a new picture.
constexpr qint64 ScreenFrameNs = 1'000'000'000 / 60;
// How long a paced run draws every pass to learn its pace.
constexpr qint64 CalibrationNs = 6 * ScreenFrameNs;
// Passes that are not drawn sleep in pieces of at least this length.
constexpr qint64 MinSleepNs = ScreenFrameNs / 4;
// A paced run that has fallen this far behind (a busy machine) goes on from now rather than hurrying.
constexpr qint64 MaxCatchUpNs = ScreenFrameNs;

} // namespace

void TSimRun::RunLoop() {
    const TSimForm::LoopScope scope(form_);
    struct Count {
        int& n;
        explicit Count(int& c) : n(c) { ++n; }
        ~Count() { --n; }
    } const count(running_);
    QElapsedTimer clock;
    clock.start();
    // A paced run draws every pass for its first moments, as fast as they come, and so learns how long a pass
    // that draws takes; from then on the passes keep that pace.
    qint64 passNs = 0;
    qint64 firstStart = -1;
    qint64 calibrationPasses = 0;
    qint64 shownAt = 0;
    qint64 due = 0;   // when the current paced pass may end
    bool drew = true; // whether the last pass drew
    while (!(Finished && Finished())) {
        const qint64 start = clock.nsecsElapsed();
        const int pause = Order == PauseFirst ? PassPause() : 0;
        const bool paced = ScreenPaced && Order == PauseFirst && pause <= 0;
        if (paced && passNs == 0) {
            if (firstStart < 0) firstStart = start;
            if (start - firstStart >= CalibrationNs)
                passNs = std::max<qint64>(1, (start - firstStart) / calibrationPasses);
            ++calibrationPasses;
            due = start;
        }
        const bool draw = !paced || passNs == 0 || start - shownAt >= ScreenFrameNs;
        if (paced && draw) shownAt = start;
        // Events are let through only after a pass that drew, so whatever they do or show meets the picture
        // of the state the run stands in.
        if (Order == PauseFirst && (drew || pause > 0)) Wait(pause);
        if (Step) Step();
        if (ScreenPaced && draw) DrawSimulation(form_.SceneBox());
        drew = draw;
        if (Order == PauseAfter) Wait(PassPause());
        const qint64 now = clock.nsecsElapsed();
        if (paced && passNs > 0) {
            // Passes are due one drawn pass's time apart. Passes that are not drawn go on until they are well
            // ahead of their time and then sleep it off at once; a late wake-up is made up by the next passes.
            due = std::max(due + passNs, now - MaxCatchUpNs);
            if (!draw && due - now >= MinSleepNs) std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
        } else {
            due = now; // a pause of its own is not made up
        }
        if (form_.RunStopFlag()) break;
    }
    // A run that ends on a pass that was not drawn still shows the state it ends in.
    if (!drew && !form_.Closed()) DrawSimulation(form_.SceneBox());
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

int TSimRun::PassPause() const {
    return Pause ? Pause() : PauseMs;
}

void TSimRun::Wait(int ms) {
    QCoreApplication::processEvents();
    if (ms <= 0) return;
    QEventLoop pause;
    QTimer::singleShot(ms, Qt::PreciseTimer, &pause, &QEventLoop::quit);
    pause.exec();
}
