#pragma once
// "Harmonic oscillations": elongation x(t), velocity v(t) and acceleration a(t) of a harmonic oscillation as
// curves over 10 s, all three scaled to the amplitude, with markers that run along them on Start.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: the markers' time t in s and, with theta = 2 pi t / T + phi0, the elongation
// x = A cos(theta), the velocity divided by omega, v / omega = -A sin(theta), and the acceleration divided by
// omega squared, a / omega^2 = -A cos(theta), all in m.
extern double HarmonicTime, HarmonicX, HarmonicV, HarmonicA;

// Writes the hand-over values for amplitude A (m), period T (s) and initial phase phi0 (degrees) at time t.
void SetHarmonicState(double A, double T, double phi0, double t);

class THarmonicOscillationsWindow : public TSimForm {
    Q_OBJECT
public:
    explicit THarmonicOscillationsWindow(QWidget* parent = nullptr);

    // Steps of a run: 0.1 s each, while t < 9.9 s (the last frame at t = 10.0 s), 150 ms apart.
    static constexpr double TimeStep = 0.1;
    static constexpr double RunEnd = 9.9;
    static constexpr int FramePauseMs = 150;

    PaintBox* const Paintbox2 = PaintBox2;

    // Amplitude A = Position / 100 m, period T = Position / 10 s, initial phase phi0 in degrees.
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings / Results"), QRect(6, 4, 540, 110));
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("x"), 10, 22);
    QLabel* Label4 = AddLabel(GroupBox1, QStringLiteral("m"), 17, 26);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(40, 21, 140, 16), 0, 1000, 700);
    QLabel* Label9 = AddLabel(GroupBox1, QString(), 188, 22);
    QLabel* Label5 = AddLabel(GroupBox1, QStringLiteral("T"), 10, 50);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(40, 49, 140, 16), 5, 200, 20);
    QLabel* Label10 = AddLabel(GroupBox1, QString(), 188, 50);
    QLabel* Label6 = AddLabel(GroupBox1, QStringLiteral("φ"), 10, 78);
    QLabel* Label7 = AddLabel(GroupBox1, QStringLiteral("0"), 18, 82);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox1, QRect(40, 77, 140, 16), -180, 180, 0);
    QLabel* Label11 = AddLabel(GroupBox1, QString(), 188, 78);

    // Frequency and angular frequency.
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("f = 1/T ="), 262, 22);
    QLabel* Label2 = AddLabel(GroupBox1, QString(), 340, 22);
    QLabel* Label12 = AddLabel(GroupBox1, QStringLiteral("ω = 2πf ="), 262, 50);
    QLabel* Label8 = AddLabel(GroupBox1, QString(), 340, 50);

    // Which curves are drawn.
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox1, QStringLiteral("x(t)"), QRect(440, 18, 80, 20), true);
    QCheckBox* CheckBox2 = AddCheckBox(GroupBox1, QStringLiteral("v(t)"), QRect(440, 46, 80, 20), true);
    QCheckBox* CheckBox3 = AddCheckBox(GroupBox1, QStringLiteral("a(t)"), QRect(440, 74, 80, 20), true);

    QPushButton* Btn_Sim = AddButton(AbPanel1, TSimRun::StartCaption, QRect(568, 12, 90, 25));
    QPushButton* bsSkinButton4 = AddButton(AbPanel1, QStringLiteral("&Origin"), QRect(568, 46, 90, 25));

    TSimRun Run{*this, Btn_Sim};

    // OnChange of the sliders and OnClick of the check boxes: labels, markers at t = 0, picture.
    void ScrollBar1Change();
    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton4Click();
    void FormClose() override;

private:
    void HarmonicStep();
    void SetRunControlsEnabled(bool enabled);
    double amplitude_ = 0, period_ = 0, phase_ = 0, time_ = 0;
};

extern QPointer<THarmonicOscillationsWindow> HarmonicOscillationsWindow;
