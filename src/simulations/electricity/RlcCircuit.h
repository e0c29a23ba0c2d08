#pragma once
// "RLC circuit": a charged capacitor oscillating through a coil and a resistor (damped electric oscillation).
#include <QPointer>

#include "simulations/electricity/SwitchForm.h"

// Hand-over to the scene: elapsed time in s, charge in 10^-6 C, current in 10^-2 A, the switch drawn open.
extern double RlcTime, RlcCharge, RlcCurrent;
extern bool RlcSwitchOpen;

class TRlcCircuitWindow : public TSwitchForm {
    Q_OBJECT
public:
    explicit TRlcCircuitWindow(QWidget* parent = nullptr);

    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    // R = Position / 10 (Ω), L = Position / 10 (mH), C = Position / 10 (µF), Q0 = Position / 10 (10^-6 C).
    QScrollBar* ScrollBar1 = AddSlider(QStringLiteral("Resistance R:"), 0, 0, 200, 40, Label9);
    QScrollBar* ScrollBar2 = AddSlider(QStringLiteral("Inductance L:"), 1, 20, 100, 80, Label10);
    QScrollBar* ScrollBar3 = AddSlider(QStringLiteral("Capacity C:"), 2, 20, 100, 20, Label11);
    QScrollBar* ScrollBar4 = AddSlider(QStringLiteral("Charge Q0:"), 3, 0, 20, 20, Label12);
    QLabel* Label20 = AddLabel(GroupBox1, QStringLiteral("Ω"), 0, 0);
    QLabel* Label5 = AddLabel(GroupBox1, QStringLiteral("µ"), 0, 0);
    QLabel* Label8 = AddLabel(GroupBox1, QStringLiteral("F"), 0, 0);
    QLabel* Label15 = AddLabel(GroupBox1, QStringLiteral("*10"), 0, 0);
    QLabel* Label16 = AddLabel(GroupBox1, QStringLiteral("-6"), 0, 0);
    QLabel* Label17 = AddLabel(GroupBox1, QStringLiteral("C"), 0, 0);
    // Which curves the scene draws.
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox1, QStringLiteral("I(t)"), QRect(226, 24, 80, 20), false);
    QCheckBox* CheckBox2 = AddCheckBox(GroupBox1, QStringLiteral("Q(t)"), QRect(226, 52, 80, 20), true);
    QCheckBox* CheckBox3 = AddCheckBox(GroupBox1, QStringLiteral("Envelope"), QRect(226, 80, 80, 20), true);

    QLabel* Label30 = AddLabel(GroupBox2, QStringLiteral("τ"), 8, 18);
    QLabel* Label31 = AddLabel(GroupBox2, QStringLiteral(" = 2L/R = "), 16, 18);
    QLabel* Label32 = AddLabel(GroupBox2, QString(), 90, 18);
    QLabel* Label39 = AddLabel(GroupBox2, QStringLiteral("T = "), 8, 40);
    QLabel* Label40 = AddLabel(GroupBox2, QString(), 90, 40);
    QLabel* Label37 = AddLabel(GroupBox2, QStringLiteral("Q = "), 8, 62);
    QLabel* Label38 = AddLabel(GroupBox2, QString(), 90, 62);
    QLabel* Label18 = AddLabel(GroupBox2, QStringLiteral("*10"), 0, 0);
    QLabel* Label19 = AddLabel(GroupBox2, QStringLiteral("-6"), 0, 0);
    QLabel* Label21 = AddLabel(GroupBox2, QStringLiteral("C"), 0, 0);
    QLabel* Label52 = AddLabel(GroupBox2, QStringLiteral("t = "), 8, 84);
    QLabel* Label53 = AddLabel(GroupBox2, QString(), 90, 84);
    QLabel* Label3 = AddLabel(GroupBox2, QStringLiteral("I = "), 8, 106);
    QLabel* Label4 = AddLabel(GroupBox2, QString(), 90, 106);
    QLabel* Label22 = AddLabel(GroupBox2, QStringLiteral("*10"), 0, 0);
    QLabel* Label23 = AddLabel(GroupBox2, QStringLiteral("-2"), 0, 0);
    QLabel* Label24 = AddLabel(GroupBox2, QStringLiteral("A"), 0, 0);

    void FormClose() override;

protected:
    void ReadParameters() override;
    void ShowState(double t, bool origin) override;
    void SetSwitchOpen(bool open) override { RlcSwitchOpen = open; }

private:
    double r_ = 0, l_ = 0, c_ = 0, q0_ = 0;
};

extern QPointer<TRlcCircuitWindow> RlcCircuitWindow;
