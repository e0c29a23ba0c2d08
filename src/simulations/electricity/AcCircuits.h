#pragma once
// "Alternating current circuits": a sine voltage source feeding a resistor, a capacity or an inductance.
// Voltage and current run as time curves and as rotating phasors; a run covers 10 s in steps of T / 360.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: the passes since Start as phasor angles in degrees (0 at the origin), the time
// in s of the values, U(t) in V and I(t) in A, and whether the switch is drawn open.
extern double AcVoltageAngle, AcCurrentAngle, AcTime, AcVoltage, AcCurrent;
extern bool AcSwitchOpen;

namespace AcCircuit {
enum TElement { Resistor, Capacity, Inductance };
// Phase of the current against the voltage: 0, +π/2 (the current leads) or -π/2 (it lags).
double CurrentPhase(TElement element);
// The phasor angle of the current in degrees added to the voltage's: 0, +90 or -90.
double CurrentPhaseDegrees(TElement element);
// U(t) = Û sin(2π f t), I(t) = Î sin(2π f t + φ).
double Voltage(double peak, double frequency, double t);
double Current(double peak, double frequency, double t, TElement element);
} // namespace AcCircuit

class TAcCircuitsWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TAcCircuitsWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel3, QStringLiteral("Pre-settings"), QRect(6, 4, 184, 140));
    // Û = Position / 10 (V), T = Position / 10 (s), X = Position / 10 (Ω).
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Peak voltage Û:"), 8, 18);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(8, 32, 110, 16), 10, 35, 30);
    QLabel* Label5 = AddLabel(GroupBox1, QString(), 126, 32);
    QLabel* Label4 = AddLabel(GroupBox1, QStringLiteral("Period T:"), 8, 56);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(8, 72, 110, 16), 5, 100, 30);
    QLabel* Label2 = AddLabel(GroupBox1, QString(), 126, 72);
    QLabel* Label20 = AddLabel(GroupBox1, QStringLiteral("X"), 8, 96);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("R"), 17, 101);
    QLabel* Label7 = AddLabel(GroupBox1, QStringLiteral(":"), 26, 96);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox1, QRect(8, 112, 110, 16), 10, 100, 20);
    QLabel* Label6 = AddLabel(GroupBox1, QString(), 126, 112);
    QLabel* Label18 = AddLabel(GroupBox1, QStringLiteral("Ω"), 0, 112);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel3, QStringLiteral("Selection"), QRect(194, 4, 98, 100));
    QRadioButton* RadioButton1 = AddRadioButton(GroupBox2, QStringLiteral("Resistor"), QRect(5, 20, 90, 20), true);
    QRadioButton* RadioButton2 = AddRadioButton(GroupBox2, QStringLiteral("Capacity"), QRect(5, 44, 90, 20), false);
    QRadioButton* RadioButton3 = AddRadioButton(GroupBox2, QStringLiteral("Inductance"), QRect(5, 68, 90, 20), false);

    QGroupBox* GroupBox3 = AddGroupBox(AbPanel3, QStringLiteral("Results"), QRect(296, 4, 112, 140));
    QLabel* Label10 = AddLabel(GroupBox3, QString(), 8, 16);
    QLabel* Label11 = AddLabel(GroupBox3, QString(), 8, 33);
    QLabel* Label12 = AddLabel(GroupBox3, QString(), 8, 50);
    QLabel* Label13 = AddLabel(GroupBox3, QStringLiteral("φ"), 8, 67);
    QLabel* Label14 = AddLabel(GroupBox3, QString(), 17, 67);
    QLabel* Label15 = AddLabel(GroupBox3, QString(), 8, 84);
    QLabel* Label16 = AddLabel(GroupBox3, QStringLiteral("Δφ "), 8, 101);
    QLabel* Label17 = AddLabel(GroupBox3, QString(), 30, 101);
    QLabel* Label8 = AddLabel(GroupBox3, QStringLiteral("I"), 8, 118);
    QLabel* Label19 = AddLabel(GroupBox3, QStringLiteral("max"), 13, 123);
    QLabel* Label21 = AddLabel(GroupBox3, QStringLiteral("="), 33, 118);
    QLabel* Label9 = AddLabel(GroupBox3, QString(), 44, 118);

    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(414, 12, 86, 25));
    QPushButton* bsSkinButton4 = AddButton(AbPanel3, QStringLiteral("&Origin"), QRect(414, 44, 86, 25));
    TSimRun Run{*this, Btn_Sim};

    // The component ticked now.
    AcCircuit::TElement Element() const;
    // Passes of the run going on (or of the last one); 0 in the origin state.
    int Passes() const { return passes_; }

    void ScrollBar1Change();
    void bsSkinButton4Click();
    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton2Click() override;
    void Schlieen1Click() override;
    void Timer2Timer() override;
    void FormClose() override;

private:
    void WriteParameterLabels();
    void RunStep();

    // The run's values, read from the controls at its start.
    double frequency_ = 0, peakVoltage_ = 0, peakCurrent_ = 0, period_ = 0;
    AcCircuit::TElement element_ = AcCircuit::Resistor;
    int passes_ = 0;
};

extern QPointer<TAcCircuitsWindow> AcCircuitsWindow;
