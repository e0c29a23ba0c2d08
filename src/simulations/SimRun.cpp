#include "simulations/SimRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include "painter/ScenePainter.h"
#include "simulations/SimFrame.h"

#include <algorithm>
#include <chrono>
#include <thread>

TSimRun::TSimRun(TSimForm& form, QPushButton* startButton) : form_(form), button_(startButton) {
    form_.runs_ << this;
}

TSimRun::~TSimRun() {
    form_.runs_.removeOne(this);
}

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
    const auto sleepUntil = [&clock](qint64 when) {
        const qint64 left = when - clock.nsecsElapsed();
        if (left >= MinSleepNs) std::this_thread::sleep_for(std::chrono::nanoseconds(left));
    };
    // A paced run draws every pass for its first moments and so learns how long a pass that draws takes
    // besides its pause; from then on the steps keep that pace.
    qint64 workNs = 0;
    bool warmedUp = false;
    qint64 firstStep = -1;
    qint64 learnedPasses = 0;
    qint64 learnedPauseNs = 0;
    qint64 shownAt = 0;
    qint64 due = 0;   // when the current step is due (a learned paced run)
    bool drew = true; // whether the last pass drew
    while (!(Finished && Finished())) {
        // Events are let through only after a pass that drew, so whatever they do or show meets the picture
        // of the state the run stands in; after a pass not drawn its pause is slept with the time saved.
        if (Order == PauseFirst) {
            const int pause = PassPause();
            if (drew)
                Wait(pause);
            else
                sleepUntil(due);
        }
        const qint64 stepStart = clock.nsecsElapsed();
        if (ScreenPaced && workNs == 0) {
            // The first pass, which meets the window's first paints, is left out.
            if (firstStep < 0 && warmedUp) firstStep = stepStart;
            if (learnedPasses > 0 && stepStart - firstStep >= CalibrationNs)
                workNs = std::max<qint64>(1, (stepStart - firstStep - learnedPauseNs) / learnedPasses);
            due = stepStart;
        }
        if (Step) Step();
        // The pause that follows this step (in a PauseFirst run the next pass's, which no event can change
        // before then).
        const int pause = Order == PauseAfter || ScreenPaced ? PassPause() : 0;
        const qint64 pauseNs = qint64(std::max(pause, 0)) * 1'000'000;
        const qint64 now = clock.nsecsElapsed();
        // A pass draws when a screen frame has passed since the last picture, or nearly: within a quarter of
        // a pass.
        const bool draw = !ScreenPaced || workNs == 0 || now - shownAt + (workNs + pauseNs) / 4 >= ScreenFrameNs;
        if (draw && (ScreenPaced || Draw)) {
            shownAt = now;
            DrawPass();
        }
        if (ScreenPaced && workNs == 0) {
            if (firstStep >= 0) {
                ++learnedPasses;
                learnedPauseNs += pauseNs;
            }
            warmedUp = true;
        } else if (ScreenPaced) {
            // A late wake-up is made up by the next passes, up to one frame.
            due = std::max(due + workNs + pauseNs, now - MaxCatchUpNs);
        }
        if (Order == PauseAfter) {
            if (draw)
                Wait(pause);
            else
                sleepUntil(due);
        }
        drew = draw;
        if (form_.RunStopFlag()) break;
    }
    // A run that ends on a pass that was not drawn still shows the state it ends in.
    if (!drew && !form_.Closed()) DrawPass();
}

void TSimRun::DrawPass() {
    if (Draw)
        Draw();
    else
        DrawSimulation(form_.SceneBox());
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
