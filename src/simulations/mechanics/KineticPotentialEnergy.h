#pragma once
// "Kinetic and potential energy": a body of mass m slides without friction down a track from 19 m; its
// potential and kinetic energy exchange at constant total energy.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: the body's place on the track in m and its energies in kJ.
extern double TrackX, TrackHeight, PotentialEnergyKJ, KineticEnergyKJ;

// Height of the track in m at x m (h(0) = 19).
double TrackHeightAt(double x);

class TKineticPotentialEnergyWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TKineticPotentialEnergyWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(8, 6, 219, 62));
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(30, 30, 110, 16), 10, 100, 65);
    QLabel* Label16 = AddLabel(GroupBox1, QString(), 148, 31);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(8, 74, 219, 218));
    QLabel* Label6 = AddLabel(GroupBox2, QString(), 40, 22);
    QLabel* Label7 = AddLabel(GroupBox2, QString(), 40, 44);
    QLabel* Label2 = AddLabel(GroupBox2, QString(), 40, 66);
    QLabel* Label10 = AddLabel(GroupBox2, QString(), 120, 96);
    QLabel* Label13 = AddLabel(GroupBox2, QString(), 120, 124);
    QLabel* Label25 = AddLabel(GroupBox2, QString(), 8, 172);
    QLabel* Label30 = AddLabel(GroupBox2, QString(), 8, 192);

    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(8, 38, 70, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel3, QStringLiteral("&Origin"), QRect(83, 38, 70, 25));

    TSimRun Run{*this, Btn_Sim};

    // Change handler of the mass slider: the body back at the top.
    void ScrollBar1Change();
    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton1Click();
    void FormClose() override;

private:
    double Mass() const { return ScrollBar1->value(); }
    // The body at x with height h; v keeps its last value where there is no kinetic energy.
    void ShowState(double x, double h);
    void DrawBoth();
    int step_ = 0;
    double lastHeight_ = 0;
    double speed_ = 0;
};

extern QPointer<TKineticPotentialEnergyWindow> KineticPotentialEnergyWindow;
