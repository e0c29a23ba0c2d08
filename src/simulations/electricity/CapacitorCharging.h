#pragma once
// "Capacitor charging and discharging": a capacitor C charged from U0 through a resistor R, or discharged
// through it. "&Calculate" lists the process in steps of 0.1 s at once; "&Start" runs it over the chosen time with a
// point moving along the curves while the table fills.
#include <QPointer>

#include "frame/func_numbers.h"
#include "platform/TabListBox.h"
#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: time (s), capacitor voltage (V) and 50 times the current (A) of the point drawn;
// the switch drawn open (after opening and Origin) or closed (from Start on).
extern double CapTime, CapVoltage, CapCurrentScaled;
extern bool CapSwitchOpen;

// The current is drawn 50 times enlarged, on the voltage's scale.
constexpr double CapCurrentScale = 50;

// The RC process: U0 in V, C in F, R in Ω, t in s.
struct TCapacitorCharge {
    double U0 = 10;
    double C = 0.01;
    double R = 100;
    bool Charging = false;

    double TimeConstant() const { return R * C; }
    // Discharge: U0 e^(-t/RC); charging: U0 (1 - e^(-t/RC)).
    double Voltage(double t) const;
    // (U0 / R) e^(-t/RC) in both processes.
    double Current(double t) const;
};

class TCapacitorChargingWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TCapacitorChargingWindow(QWidget* parent = nullptr);

    PaintBox* const Paintbox2 = PaintBox2;

    // "Options / Pre-settings".
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel6, QStringLiteral("Options / Pre-settings"), QRect(6, 4, 218, 216));
    QLabel* Label7 = AddLabel(GroupBox1, QStringLiteral("Voltage U:"), 8, 20);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(8, 36, 140, 16), 10, 100, 10);
    QLabel* Label5 = AddLabel(GroupBox1, QString(), 156, 37);
    QLabel* Label10 = AddLabel(GroupBox1, QStringLiteral("Capacity C:"), 8, 62);
    TMaskEdit* Ed_Kap = AddMaskEdit(GroupBox1, QRect(80, 59, 80, 20));
    QLabel* Label17 = AddLabel(GroupBox1, QStringLiteral("F"), 166, 62);
    QLabel* Label14 = AddLabel(GroupBox1, QStringLiteral("Resistor R:"), 8, 90);
    TMaskEdit* Ed_Wider = AddMaskEdit(GroupBox1, QRect(80, 87, 80, 20));
    QLabel* Label19 = AddLabel(GroupBox1, QStringLiteral("Ω"), 166, 90);
    QLabel* Label15 = AddLabel(GroupBox1, QStringLiteral("Time t:"), 8, 116);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(8, 132, 140, 16), 10, 100, 10);
    QLabel* Label8 = AddLabel(GroupBox1, QString(), 156, 133);
    QRadioButton* RadioButton1 = AddRadioButton(GroupBox1, QStringLiteral("Discharge"), QRect(8, 162, 100, 20), true);
    QRadioButton* RadioButton2 = AddRadioButton(GroupBox1, QStringLiteral("Charging"), QRect(8, 186, 100, 20), false);

    // The table under its header.
    QFrame* Panel2 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    TTabListBox* ListBox1 = nullptr;

    QPushButton* Btn_Sim = AddButton(AbPanel5, TSimRun::StartCaption, QRect(8, 12, 80, 25));
    QPushButton* bsSkinButton4 = AddButton(AbPanel5, QStringLiteral("&Origin"), QRect(8, 44, 80, 25));
    QPushButton* Btn_Berechnen = AddButton(AbPanel5, QStringLiteral("&Calculate"), QRect(8, 76, 80, 25));

    TSimRun Run{*this, Btn_Sim};

    // The process as the window has read it from its controls and fields (the scene draws this one).
    const TCapacitorCharge& Model() const { return model_; }
    // Passes of the run going on (or of the last one).
    int Passes() const { return passes_; }

    void ScrollBar1Change();
    void bsSkinButton4Click();
    void BitBtn1Click();
    void Btn_SimClick() { Run.Click(); }
    // One pass of the run: the point one step on, its row from the second pass on, the picture.
    void RunStep();
    void Ed_KapExit();
    void Ed_WiderExit();
    void FormClose() override;

protected:
    void NumberEditExit(TMaskEdit* edit) override;

private:
    // The two fields repaired where needed, then U0, C, R and the process into the model.
    void ReadModel();
    // The time and the hand-over voltage and current of the picture.
    void SetStateAt(double t);
    void AddRow(double t, int timeDecimals);
    void SetRunControlsEnabled(bool enabled);

    TCapacitorCharge model_;
    double runEnd_ = 0;
    int passes_ = 0;
};

extern QPointer<TCapacitorChargingWindow> CapacitorChargingWindow;
