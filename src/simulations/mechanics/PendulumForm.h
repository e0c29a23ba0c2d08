#pragma once
// What the two pendulum windows share: their run flag is the form's Tag (0 running, 1 stopped), their
// outputs are paced to the wall clock, and Close, the menu and Esc first stop a run through the Start
// button's stop branch.
#include <QElapsedTimer>

#include <cmath>

#include "simulations/SimFrame.h"

// The frame both windows share: frame box PaintBox3 sized 693 x 425 directly with its own picture gradient,
// bars PaintBox5 and PaintBox4, client box PaintBox7, no scene of the painter, "&Close" with mrOk.
TSimFrameRow PendulumFrameRow(const QString& caption, int helpContext);

// The pictures: a light-to-dark blue gradient (also the picture panel's surface), and the colour of a
// picture not drawn yet.
constexpr TColor PendulumPictureTop = 0x00DEAF84;
constexpr TColor PendulumPictureBottom = 0x00AD5931;
constexpr TColor PendulumPictureEmpty = 0x00A7624E;
constexpr double DegToRad = M_PI / 180;
// Slider positions in cm (cm/s², 1/100 s) to metres.
constexpr double CentiPerUnit = 100;

class TPendulumForm : public TSimForm {
public:
    using TSimForm::TSimForm;

    int Tag = 1;
    // False: outputs follow each other without waiting for the clock (tests).
    bool PaceToClock = true;

    void bsSkinButton2Click() override;
    void Schlieen1Click() override;

protected:
    // The Start button's handler: with Tag 0 it stops the run.
    virtual void StartButtonClick() = 0;
    // True while the run goes on: not stopped, and no close asked for from outside.
    bool RunGoesOn() const { return Tag == 0 && !StopFlag; }

    // The run's clock: started with the run, none outside a run (outputs then never wait).
    void StartClock() { clock_.start(); }
    void StopClock() { clock_.invalidate(); }
    void SetNextDue(double seconds) { nextDue_ = seconds; }
    // Waits only while the simulation is ahead of the clock, so slow drawing slows the run instead of skipping
    // outputs; the next output is due one step after this one.
    void PaceOutput(double t, double step);

private:
    void StopFromClose();

    QElapsedTimer clock_;
    double nextDue_ = 0;
};

// Trunc of a pixel coordinate, safe for any value.
int TruncPixel(double v);
