#pragma once
// "RL circuit": a coil and a resistor switched onto a DC voltage; the current rises toward U / R.
#include <QPointer>

#include "simulations/electricity/SwitchForm.h"

// Hand-over to the scene: elapsed time in ms, current in A, the switch drawn open.
extern double RlTime, RlCurrent;
extern bool RlSwitchOpen;

class TRlCircuitWindow : public TSwitchForm {
    Q_OBJECT
public:
    explicit TRlCircuitWindow(QWidget* parent = nullptr);

    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    // R = Position / 10 (Ω), L = Position / 10 (mH), U = Position / 10 (V).
    QScrollBar* ScrollBar1 = AddSlider(QStringLiteral("Resistance R:"), 0, 10, 50, 10, Label9);
    QScrollBar* ScrollBar2 = AddSlider(QStringLiteral("Inductance L:"), 1, 1, 100, 20, Label10);
    QScrollBar* ScrollBar3 = AddSlider(QStringLiteral("Voltage U:"), 2, 10, 100, 80, Label11);
    QLabel* Label20 = AddLabel(GroupBox1, QStringLiteral("Ω"), 0, 0);

    QLabel* Label1 = AddLabel(GroupBox2, QStringLiteral("τ"), 8, 30);
    QLabel* Label3 = AddLabel(GroupBox2, QStringLiteral(" = L/R ="), 16, 30);
    QLabel* Label2 = AddLabel(GroupBox2, QString(), 150, 30);
    QLabel* Label4 = AddLabel(GroupBox2, QStringLiteral("I = U/R * (1 - e^(-t/τ)) ="), 8, 70);
    QLabel* Label18 = AddLabel(GroupBox2, QString(), 150, 70);

    void FormClose() override;

protected:
    void ReadParameters() override;
    void ShowState(double t, bool origin) override;
    void SetSwitchOpen(bool open) override { RlSwitchOpen = open; }

private:
    double r_ = 0, l_ = 0, u_ = 0;
};

extern QPointer<TRlCircuitWindow> RlCircuitWindow;
