/*
 * Helpers the two pendulum windows share: the frame row they start from, stopping a run before a
 * close, pacing outputs to the wall clock, and bounding pixel coordinates.
 */
#include "simulations/mechanics/PendulumForm.h"

#include <QThread>

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"

TSimFrameRow PendulumFrameRow(const QString& caption, int helpContext) {
    TSimFrameRow row;
    row.Caption = caption;
    row.HelpContext = helpContext;
    row.ClientBox = 7;
    row.FrameBox = 3;
    row.RightBar = 5;
    row.BottomBar = 4;
    row.Background = TSimBackground::Direct;
    // The frame box plus 100 x 100.
    row.DirectBackgroundSize = {793, 525};
    row.Scene = {0, 0, {}, 0};
    row.WritePlotOrigin = false;
    row.CloseResult = mrOk;
    return row;
}

void TPendulumForm::StopFromClose() {
    // With Tag 0, StartButtonClick takes its stop branch.
    Tag = 0;
    StartButtonClick();
    RequestStop();
}

void TPendulumForm::bsSkinButton2Click() {
    StopFromClose();
}

void TPendulumForm::Schlieen1Click() {
    StopFromClose();
    Close();
}

void TPendulumForm::PaceOutput(double t, double step) {
    if (PaceToClock && clock_.isValid()) {
        // A lag of 0.0085 s (ahead of the clock) sleeps 8 ms; a negative lag, behind the clock,
        // does not wait.
        const double lag = nextDue_ - clock_.nsecsElapsed() / 1e9;
        if (lag > 0) QThread::msleep(static_cast<unsigned long>(std::trunc(lag * 1000)));
    }
    nextDue_ = t + step;
}

int TruncPixel(double v) {
    // NaN gives 0; other values are clamped to ±CanvasCoordLimit before the int conversion, so
    // infinities cannot overflow it.
    if (std::isnan(v)) return 0;
    return int(std::trunc(std::clamp(v, double(-CanvasCoordLimit), double(CanvasCoordLimit))));
}
