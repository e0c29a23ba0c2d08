#pragma once
// "Resistors in alternating current circuits": an effective resistance, an inductance and a capacity in
// series or in parallel on an AC source. The window computes the phasor lengths (resistance and reactances,
// or conductance and susceptances); the scene draws the impedance or admittance diagram and the results.
#include <QPointer>

#include "simulations/SimFrame.h"

// Hand-over to the scene: R in Ω, L in H, C in F (the phasor lengths go to the painter's PhasorR, PhasorL,
// PhasorC).
extern double NetworkResistance, NetworkInductance, NetworkCapacity;

namespace AcNetwork {
// The quantities of R, L, C at the frequency f (Hz): ω = 2π f.
struct TValues {
    double InductiveReactance = 0;  // X_L = ω L, Ω
    double CapacitiveReactance = 0; // X_C = 1 / (ω C), Ω
    double Horizontal = 0;          // series: R; parallel: G = 1 / R
    double Upward = 0;              // series: X_L; parallel: B_C = ω C
    double Downward = 0;            // series: X_C; parallel: B_L = 1 / (ω L)
    double Vertical = 0;            // Upward - Downward: X or B
    double Magnitude = 0;           // Z or Y
    double PhaseDegrees = 0;        // arctan(Vertical / Horizontal)
};
TValues Compute(double rOhm, double lHenry, double cFarad, double frequency, bool series);
} // namespace AcNetwork

class TAcResistorsWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TAcResistorsWindow(QWidget* parent = nullptr);

    QLabel* Label1 = AddLabel(AbPanel1, QStringLiteral("Effective resistance (Ω)"), 10, 12);
    TMaskEdit* Ed_Wirk = AddMaskEdit(AbPanel1, QRect(10, 28, 120, 21));
    QLabel* Label2 = AddLabel(AbPanel1, QStringLiteral("Inductance (mH)"), 10, 56);
    TMaskEdit* Ed_Ind = AddMaskEdit(AbPanel1, QRect(10, 72, 120, 21));
    QLabel* Label3 = AddLabel(AbPanel1, QStringLiteral("Capacity (µF)"), 10, 100);
    TMaskEdit* Ed_Kap = AddMaskEdit(AbPanel1, QRect(10, 116, 120, 21));
    QLabel* Label4 = AddLabel(AbPanel1, QStringLiteral("Frequency"), 10, 146);
    // f = Position in Hz.
    QScrollBar* ScrollBar1 = AddScrollBar(AbPanel1, QRect(10, 162, 120, 16), 1, 100, 50);
    QLabel* Label5 = AddLabel(AbPanel1, QString(), 138, 162);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Selection"), QRect(8, 188, 184, 70));
    QRadioButton* RadioButton1 =
        AddRadioButton(GroupBox1, QStringLiteral("Series connection"), QRect(8, 20, 170, 20), true);
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox1, QStringLiteral("Parallel connection"), QRect(8, 42, 170, 20), false);
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Options"), QRect(8, 264, 184, 48));
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox2, QStringLiteral("Text"), QRect(8, 20, 170, 20), true);
    QPushButton* Btn_Ebene_Berechnen = AddButton(AbPanel1, QStringLiteral("&Calculate"), QRect(10, 324, 86, 25));

    // The circuit pictures (120 x 100) over the lower right of the diagram; at most one is visible.
    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Image2 = nullptr;

    void BitBtn1Click();
    void FormClose() override;

private:
    void UpdatePhasors();
    double FieldValue(const TMaskEdit* edit) const;
};

extern QPointer<TAcResistorsWindow> AcResistorsWindow;
