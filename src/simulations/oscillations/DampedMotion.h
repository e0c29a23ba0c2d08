#pragma once
// "Mechanical damped harmonic motion": a mass on a spring with viscous damping, released at y = A at rest
// on the moving trace: the window steps the model time by 0.1 s, the painter records the elongation as a
// trace that scrolls under the hanging spring, and the run ends by itself once the motion has died down to
// below 0.01 m.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the painter: mass m (kg), spring constant k (N/m), damping coefficient delta (1/s),
// start elongation A (m) and the undamped angular frequency omega0 = sqrt(k / m) (1/s); the time t (s) and
// elongation y (m) of the newest sample; the samples of the run so far less one (-1: no sample yet); the
// model time on the trace layer's column 0 (50 at rest, 60 when a run starts, then 0.1 s further per step
// from the 600th sample on); how far the trace picture has scrolled (one pixel per step up to 601); whether
// the run is over.
extern double DampedMass, DampedSpring, DampedDelta, DampedAmplitude, DampedOmega;
extern double DampedTime, DampedElongation;
extern int DampedSampleIndex;
extern double DampedTraceStart;
extern int DampedScroll;
extern bool DampedStopped;

// The elongation at time t of the oscillator released from y = A with the velocity -delta A, for both the
// window and its scene: A e^(-delta t) cos(omega_d t), omega_d = sqrt(omega0^2 - delta^2), while
// delta < omega0; A e^(-delta t) at delta = omega0; A e^(-delta t) cosh(gamma t), gamma =
// sqrt(delta^2 - omega0^2), above (no oscillation).
double DampedElongationAt(double A, double delta, double omega0, double t);
// The envelope of the motion: A e^(-delta t) while it oscillates, otherwise the elongation itself.
double DampedEnvelopeAt(double A, double delta, double omega0, double t);

class TDampedMotionWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TDampedMotionWindow(QWidget* parent = nullptr);

    static constexpr double TimeStep = 0.1;  // s of model time per step
    static constexpr double EndLimit = 0.01; // m: the run ends when the envelope falls below
    static constexpr int FramePauseMs = 10;

    PaintBox* const Paintbox2 = PaintBox2;

    // m = Position / 100 kg, k = Position / 100 N/m, delta = Position / 100 1/s, A = Position / 10 m.
    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(6, 4, 420, 134));
    QLabel* Label4 = AddLabel(Gb_AlleFormeln, QStringLiteral("Mass m:"), 10, 20);
    QScrollBar* ScrollBar1 = AddScrollBar(Gb_AlleFormeln, QRect(10, 38, 130, 16), 1, 100, 20);
    QLabel* Label8 = AddLabel(Gb_AlleFormeln, QString(), 148, 39);
    QLabel* Label1 = AddLabel(Gb_AlleFormeln, QStringLiteral("Spring constant k:"), 10, 64);
    QScrollBar* ScrollBar2 = AddScrollBar(Gb_AlleFormeln, QRect(10, 82, 130, 16), 5, 50, 20);
    QLabel* Label2 = AddLabel(Gb_AlleFormeln, QString(), 148, 83);
    QLabel* Label3 = AddLabel(Gb_AlleFormeln, QStringLiteral("Damping coeff."), 218, 20);
    QLabel* Label5 = AddLabel(Gb_AlleFormeln, QStringLiteral("δ:"), 296, 20);
    QScrollBar* ScrollBar3 = AddScrollBar(Gb_AlleFormeln, QRect(218, 38, 130, 16), 0, 50, 2);
    QLabel* Label6 = AddLabel(Gb_AlleFormeln, QString(), 356, 39);
    QLabel* Label9 = AddLabel(Gb_AlleFormeln, QStringLiteral("Amplitude y"), 218, 64);
    QLabel* Label7 = AddLabel(Gb_AlleFormeln, QStringLiteral("max."), 280, 70);
    QLabel* Label12 = AddLabel(Gb_AlleFormeln, QStringLiteral(":"), 302, 64);
    QScrollBar* ScrollBar4 = AddScrollBar(Gb_AlleFormeln, QRect(218, 82, 130, 16), 10, 100, 80);
    QLabel* Label13 = AddLabel(Gb_AlleFormeln, QString(), 356, 83);
    QCheckBox* CheckBox1 = AddCheckBox(Gb_AlleFormeln, QStringLiteral("Show envelope"), QRect(10, 106, 140, 20), false);

    // Time and elongation of the newest sample, both of the same moment.
    QLabel* Label10 = AddLabel(AbPanel1, QString(), 446, 30);
    QLabel* Label11 = AddLabel(AbPanel1, QString(), 446, 60);

    QPushButton* Btn_Sim = AddButton(AbPanel1, TSimRun::StartCaption, QRect(570, 12, 90, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel1, QStringLiteral("&Origin"), QRect(570, 46, 90, 25));

    TSimRun Run{*this, Btn_Sim};

    // OnChange of the four sliders: the reset (stops a run).
    void ScrollBar1Change();
    void Btn_SimClick();
    // "Show envelope": the picture with or without the envelope at once, running or stopped.
    void CheckBox1Click();
    void bsSkinButton1Click();
    void bsSkinButton2Click() override;
    void Schlieen1Click() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void FormClose() override;

private:
    void DampedStep();
    double time_ = 0;
};

extern QPointer<TDampedMotionWindow> DampedMotionWindow;
