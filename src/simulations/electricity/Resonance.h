#pragma once
// "Resonance": the series RLC circuit driven by a sine voltage; resonance curve of the capacitor voltage,
// circuit sketch and phasor diagram. No animation: every slider change recomputes and redraws.
#include <QPointer>

#include "simulations/SimFrame.h"

// Hand-over to the scene: the driving angular frequency (1/s) and Uc / U there.
extern double ResonanceOmega, ResonanceRatio;

namespace Resonance {
// R in Ω, L in mH, C in µF, ω in 1/s.
double Omega0(double lMilliHenry, double cMicroFarad);
double Delta(double rOhm, double lMilliHenry);
// Uc / U = ω0² / √((ω0² - ω²)² + (2δω)²).
double VoltageRatio(double omega0, double delta, double omega);
double InductiveReactance(double omega, double lMilliHenry);
double CapacitiveReactance(double omega, double cMicroFarad);
} // namespace Resonance

class TResonanceWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TResonanceWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel4, QStringLiteral("Pre-settings"), QRect(6, 4, 226, 150));
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel4, QStringLiteral("Results"), QRect(238, 4, 168, 150));
    // R = Position / 10 (Ω), L = Position / 10 (mH), C = Position / 10 (µF), ω = Position (1/s).
    QLabel* Label21 = AddLabel(GroupBox1, QStringLiteral("Resistance R:"), 8, 16);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(8, 30, 130, 16), 15, 100, 30);
    QLabel* Label9 = AddLabel(GroupBox1, QString(), 146, 30);
    QLabel* Label20 = AddLabel(GroupBox1, QStringLiteral("Ω"), 0, 30);
    QLabel* Label22 = AddLabel(GroupBox1, QStringLiteral("Inductance L:"), 8, 48);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(8, 62, 130, 16), 10, 30, 20);
    QLabel* Label10 = AddLabel(GroupBox1, QString(), 146, 62);
    QLabel* Label23 = AddLabel(GroupBox1, QStringLiteral("Capacity C:"), 8, 80);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox1, QRect(8, 94, 130, 16), 500, 1000, 500);
    QLabel* Label11 = AddLabel(GroupBox1, QString(), 146, 94);
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("µ"), 0, 94);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("F"), 0, 94);
    QLabel* Label24 = AddLabel(GroupBox1, QStringLiteral("Angular frequency ω:"), 8, 112);
    QScrollBar* ScrollBar4 = AddScrollBar(GroupBox1, QRect(8, 126, 130, 16), 1000, 6000, 1500);
    QLabel* Label12 = AddLabel(GroupBox1, QString(), 146, 126);

    QLabel* Label31 = AddLabel(GroupBox2, QStringLiteral("ω0 = "), 8, 24);
    QLabel* Label32 = AddLabel(GroupBox2, QString(), 70, 24);
    QLabel* Label39 = AddLabel(GroupBox2, QStringLiteral("Uc / U ="), 8, 54);
    QLabel* Label40 = AddLabel(GroupBox2, QString(), 70, 54);
    QLabel* Label37 = AddLabel(GroupBox2, QStringLiteral("XL = ωL ="), 8, 84);
    QLabel* Label38 = AddLabel(GroupBox2, QString(), 80, 84);
    QLabel* Label5 = AddLabel(GroupBox2, QStringLiteral("Ω"), 0, 84);
    QLabel* Label52 = AddLabel(GroupBox2, QStringLiteral("XC = 1/ωC ="), 8, 114);
    QLabel* Label53 = AddLabel(GroupBox2, QString(), 80, 114);
    QLabel* Label8 = AddLabel(GroupBox2, QStringLiteral("Ω"), 0, 114);

    void ScrollBar1Change();
    void FormClose() override;

private:
    void Compute();
};

extern QPointer<TResonanceWindow> ResonanceWindow;
