#pragma once
// "Free fall": the fall of a body with air resistance proportional to the square of its speed, tabulated
// in steps of 0.1 s; the table of time, distance and velocity, the velocity reached after the calculation
// time, and on Start the fall animated while the table fills. The scene draws the velocity curve and the
// current point from FallTime and FallVelocity.
#include <QPointer>

#include "frame/func_numbers.h"
#include "platform/TabListBox.h"
#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// The time (s) and the velocity (m/s) of the step drawn last; 0 after Origin.
extern double FallTime;
extern double FallVelocity;

// The fall from rest with a = 9.81 - k v² / 10 (k is the air-resistance setting, slider position / 100), in
// closed form: without drag v = g t, s = g t² / 2; with drag v = vt tanh(g t / vt), s = vt² / g ln cosh(g t / vt)
// with the terminal velocity vt = sqrt(10 g / k). Distance and velocity at time t.
struct TFallPoint {
    double S = 0;
    double V = 0;
};
TFallPoint FallAt(double t, double k);

// One state of the fall and its step of FallStep; the time counts whole steps, so it does not drift.
struct TFallState {
    int N = 0;
    double T = 0;
    double S = 0;
    double V = 0;
    void Step(double k);
};
constexpr double FallStep = 0.1;

// The diagram's limits that hold the curve: the time up to the calculation time (at least 20 s), the velocity up
// to the one reached at the end of that time (at least 20 m/s), each rounded up to ten nice scale steps.
double FallDiagramTime(int calculationTime);
double FallDiagramVelocity(double time, double k);

class TFreeFallWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TFreeFallWindow(QWidget* parent = nullptr);

    PaintBox* const Paintbox2 = PaintBox2;

    // The table under its header.
    QFrame* Panel2 = nullptr;
    TTabListBox* ListBox1 = nullptr;

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel3, QStringLiteral("Pre-settings"), QRect(6, 6, 238, 118));
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("Air resistance:"), 10, 22);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(10, 40, 160, 16), 0, 500, 100);
    QLabel* Label6 = AddLabel(GroupBox1, QString(), 180, 40);
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Calculation time in [s]:"), 10, 72);
    TMaskEdit* Ed_Zeit = AddMaskEdit(GroupBox1, QRect(10, 90, 60, 20));

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel3, QStringLiteral("Result"), QRect(6, 130, 238, 170));
    QLabel* Label7 = AddLabel(GroupBox2, QStringLiteral("Final velocity:"), 10, 22);
    QLabel* Label8 = AddLabel(GroupBox2, QString(), 10, 40);
    QLabel* Label13 = AddLabel(GroupBox2, QStringLiteral("Time t ="), 10, 68);
    QLabel* Label10 = AddLabel(GroupBox2, QString(), 70, 68);
    QLabel* Label9 = AddLabel(GroupBox2, QStringLiteral("Current velocity:"), 10, 94);
    QLabel* Label12 = AddLabel(GroupBox2, QString(), 10, 112);
    QLabel* Label11 = AddLabel(GroupBox2, QStringLiteral("Fallen distance:"), 10, 138);
    QLabel* Label14 = AddLabel(GroupBox2, QString(), 110, 138);

    QPushButton* Btn_Berechnen = AddButton(AbPanel3, QStringLiteral("&Calculate"), QRect(12, 310, 108, 25));
    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(130, 310, 108, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel3, QStringLiteral("&Origin"), QRect(12, 344, 108, 25));

    TSimRun Run{*this, Btn_Sim};

    // The air resistance k of the slider, and the number of steps of the calculation time.
    double AirResistance() const { return ScrollBar1->value() / 100.0; }
    int CalculationTime() const;
    // The diagram's time: the field's entry as last taken, so that a repaint while typing keeps the diagram.
    int DiagramTime() const;
    int StepCount() const;
    void ScrollBar1Change();
    void Ed_ZeitExit();
    void BitBtn1Click();
    void bsSkinButton1Click();
    void Btn_SimClick() { Run.Click(); }
    // One step of the animated pass: table row, labels, picture.
    void FallStepShown();
    void FormClose() override;
    void NumberEditLeaving(TMaskEdit* edit) override;

private:
    void ShowLimitVelocity(double v);
    void AddRow(const TFallState& state);
    void SetRunControlsEnabled(bool enabled);

    TFallState run_;
    int steps_ = 0;
    int stepsWanted_ = 0;
};

extern QPointer<TFreeFallWindow> FreeFallWindow;
