#pragma once
// "RC circuit": a charged capacitor discharging through a resistor after the switch is closed.
#include <QPointer>

#include "simulations/electricity/SwitchForm.h"

// Hand-over to the scene: elapsed time in ms, charge in 10^-4 C, the switch drawn open.
extern double RcTime, RcCharge;
extern bool RcSwitchOpen;

class TRcCircuitWindow : public TSwitchForm {
    Q_OBJECT
public:
    explicit TRcCircuitWindow(QWidget* parent = nullptr);

    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    // Q0 = Position / 100 (10^-4 C), R = Position / 10 (kΩ), C = Position / 10 (µF).
    QScrollBar* ScrollBar1 = AddSlider(QStringLiteral("Charge Q0:"), 0, 0, 1000, 800, Label9);
    QScrollBar* ScrollBar2 = AddSlider(QStringLiteral("Resistance R:"), 1, 1, 200, 30, Label10);
    QScrollBar* ScrollBar3 = AddSlider(QStringLiteral("Capacity C:"), 2, 1, 100, 50, Label11);
    QLabel* Label23 = AddLabel(GroupBox1, QStringLiteral(" *10"), 0, 0);
    QLabel* Label24 = AddLabel(GroupBox1, QStringLiteral("-4"), 0, 0);
    QLabel* Label25 = AddLabel(GroupBox1, QStringLiteral("C"), 0, 0);
    QLabel* Label20 = AddLabel(GroupBox1, QStringLiteral("Ω"), 0, 0);
    QLabel* Label21 = AddLabel(GroupBox1, QStringLiteral("µ"), 0, 0);
    QLabel* Label22 = AddLabel(GroupBox1, QStringLiteral("F"), 0, 0);

    QLabel* Label1 = AddLabel(GroupBox2, QStringLiteral("Q = Q0 * e^(-t/RC) ="), 8, 22);
    QLabel* Label8 = AddLabel(GroupBox2, QString(), 150, 22);
    QLabel* Label26 = AddLabel(GroupBox2, QStringLiteral(" *10"), 0, 0);
    QLabel* Label27 = AddLabel(GroupBox2, QStringLiteral("-4"), 0, 0);
    QLabel* Label28 = AddLabel(GroupBox2, QStringLiteral("C"), 0, 0);
    QLabel* Label3 = AddLabel(GroupBox2, QStringLiteral("U = Q/C ="), 8, 48);
    QLabel* Label18 = AddLabel(GroupBox2, QString(), 150, 48);
    QLabel* Label4 = AddLabel(GroupBox2, QStringLiteral("I = U/R ="), 8, 74);
    QLabel* Label2 = AddLabel(GroupBox2, QString(), 150, 74);
    QLabel* Label13 = AddLabel(GroupBox2, QStringLiteral("τ"), 8, 100);
    QLabel* Label12 = AddLabel(GroupBox2, QStringLiteral(" = RC ="), 16, 100);
    QLabel* Label19 = AddLabel(GroupBox2, QString(), 150, 100);

    void FormClose() override;

protected:
    void ReadParameters() override;
    void ShowState(double t, bool origin) override;
    void SetSwitchOpen(bool open) override { RcSwitchOpen = open; }

private:
    double q0_ = 0, r_ = 0, c_ = 0;
};

extern QPointer<TRcCircuitWindow> RcCircuitWindow;
