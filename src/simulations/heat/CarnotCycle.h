#pragma once
// "Carnot cycle": one mole of an ideal monatomic gas once around the cycle between T1 and T2, in 0.1 dm³
// steps: isothermal expansion at T1 from 10 dm³, adiabatic expansion down to T2 at 40 dm³, isothermal
// compression at T2, adiabatic compression back up to T1 at 10 dm³. Each phase ends exactly at its corner.
// The piston follows the pressure.
#include <QPointer>

#include <cstdint>

#include "simulations/heat/GasBox.h"

// Hand-over to the scene: the current state (V in dm³, p in kPa, T in K), the two temperatures in K, the
// corners 2 and 4 (V in dm³, p in Pa) and the phase (0 isothermal expansion, 1 adiabatic expansion,
// 2 isothermal compression, 3 adiabatic compression).
extern double CarnotVolume, CarnotPressure, CarnotTemperature;
extern double CarnotT1, CarnotT2;
extern double CarnotV2, CarnotV4, CarnotP2, CarnotP4;
extern uint8_t CarnotPhase;

class TCarnotCycleWindow : public TGasForm {
    Q_OBJECT
public:
    explicit TCarnotCycleWindow(QWidget* parent = nullptr);

    QLabel* Label14 = AddLabel(this, QString(), 69, 344);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel5, QStringLiteral("Pre-settings"), QRect(8, 4, 300, 101));
    QLabel* Label1 = AddLabel(GroupBox2, QStringLiteral("T1"), 12, 30);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox2, QRect(36, 30, 170, 16), 400, 600, 500);
    QLabel* Label3 = AddLabel(GroupBox2, QString(), 216, 31);
    QLabel* Label2 = AddLabel(GroupBox2, QStringLiteral("T2"), 12, 66);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox2, QRect(36, 66, 170, 16), 270, 350, 300);
    QLabel* Label4 = AddLabel(GroupBox2, QString(), 216, 67);

    QGroupBox* GroupBox3 = AddGroupBox(AbPanel5, QStringLiteral("Results"), QRect(316, 4, 220, 101));
    QLabel* Label11 = AddLabel(GroupBox3, QString(), 48, 18);
    QLabel* Label9 = AddLabel(GroupBox3, QString(), 48, 38);
    QLabel* Label10 = AddLabel(GroupBox3, QString(), 48, 58);
    QLabel* Label13 = AddLabel(GroupBox3, QStringLiteral("η"), 12, 78);
    QLabel* Label8 = AddLabel(GroupBox3, QStringLiteral(" ="), 20, 78);
    QLabel* Label12 = AddLabel(GroupBox3, QString(), 48, 78);

    QPushButton* Btn_Sim = AddButton(AbPanel5, TSimRun::StartCaption, QRect(550, 8, 110, 25));
    QPushButton* bsSkinButton4 = AddButton(AbPanel5, QStringLiteral("&Origin"), QRect(550, 42, 110, 25));

    // Hidden: the corners as the energy diagram writes them (VB, VD, pB, pD).
    QLabel* Label21 = AddLabel(this, QString(), 0, 0);
    QLabel* Label22 = AddLabel(this, QString(), 0, 0);
    QLabel* Label25 = AddLabel(this, QString(), 0, 0);
    QLabel* Label26 = AddLabel(this, QString(), 0, 0);

    TSimRun Run{*this, Btn_Sim};

    // Pressures in kPa: at 10 dm³ and T1, at 40 dm³ and T2, and their distance.
    double MaxPressure = 0, MinPressure = 0, PressureRange = 0;

    // Both sliders: the cycle back at corner 1, its corners and efficiency; both diagrams.
    void ScrollBar1Change();
    void ComputeCycle();
    // One step of the cycle (0.1 dm³, or less onto a corner); false once the cycle is complete.
    bool RunCycleStep();
    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton1Click();
    void FormClose() override;

    // Round((p - MinPressure) * 100 / PressureRange + 59) for p in kPa.
    int PistonOffsetFor(double pressure) const;

private:
    void ShowStep(const QString& process);
    void DrawBoth();
    double Efficiency() const;
    bool complete_ = false;
};

extern QPointer<TCarnotCycleWindow> CarnotCycleWindow;
