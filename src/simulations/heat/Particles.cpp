#include "simulations/heat/Particles.h"

#include <QPushButton>

void TParticleForm::OpenRunning(TSimRun& run, QPushButton* startButton) {
    openingRun_ = &run;
    startButton_ = startButton;
    startButton_->setText(TSimRun::StopCaption);
}

void TParticleForm::showEvent(QShowEvent* event) {
    TSimForm::showEvent(event);
    if (started_ || !openingRun_) return;
    started_ = true;
    openingRun_->Later([this] {
        startButton_->setText(TSimRun::StartCaption);
        openingRun_->Click();
    });
}
