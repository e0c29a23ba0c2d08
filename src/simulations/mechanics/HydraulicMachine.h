#pragma once
// "Hydraulic machine": two pistons of adjustable area joined by a liquid, each carrying a load. The
// pressures under them are compared; Start moves the pistons towards the side of lower pressure.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: a quarter of each piston area in cm² (the cylinder is 2 + 2 e wide in the
// picture), the loads in kg, the rise of the left piston and the sink of the right one in world units.
extern double PistonWidth1, PistonWidth2;
extern double PistonMass1, PistonMass2;
extern double PistonShift, PistonShift2;

struct THydraulicPress {
    double F1 = 0; // N, the loads' weights
    double F2 = 0;
    double P1 = 0; // N/cm², F / A
    double P2 = 0;
    // +1: p2 > p1, the right piston sinks and the left one rises; -1 the other way; 0: balanced.
    int Direction = 0;
};

// Slider positions: areas in tenths of cm², loads in kg. Equal pressures are decided on the whole numbers
// (m1 a2 = m2 a1), not on the rounded quotients.
THydraulicPress HydraulicPress(int area1Tenths, int area2Tenths, int mass1, int mass2);

class THydraulicMachineWindow : public TSimForm {
    Q_OBJECT
public:
    explicit THydraulicMachineWindow(QWidget* parent = nullptr);

    // Piston areas A1, A2 (Position / 10 cm²) and loads m1, m2 (kg).
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(6, 6, 257, 170));
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("A1:"), 8, 25);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(40, 24, 130, 16), 20, 100, 50);
    QLabel* Label16 = AddLabel(GroupBox1, QString(), 180, 25);
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("A2:"), 8, 61);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(40, 60, 130, 16), 20, 100, 30);
    QLabel* Label21 = AddLabel(GroupBox1, QString(), 180, 61);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("m1:"), 8, 97);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox1, QRect(40, 96, 130, 16), 100, 300, 200);
    QLabel* Label22 = AddLabel(GroupBox1, QString(), 180, 97);
    QLabel* Label4 = AddLabel(GroupBox1, QStringLiteral("m2:"), 8, 133);
    QScrollBar* ScrollBar4 = AddScrollBar(GroupBox1, QRect(40, 132, 130, 16), 100, 300, 200);
    QLabel* Label25 = AddLabel(GroupBox1, QString(), 180, 133);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 182, 257, 110));
    QLabel* Label9 = AddLabel(GroupBox2, QStringLiteral("F1 ="), 8, 20);
    QLabel* Label6 = AddLabel(GroupBox2, QString(), 50, 20);
    QLabel* Label10 = AddLabel(GroupBox2, QStringLiteral("F2 ="), 8, 42);
    QLabel* Label7 = AddLabel(GroupBox2, QString(), 50, 42);
    QLabel* Label11 = AddLabel(GroupBox2, QStringLiteral("p1 ="), 8, 64);
    QLabel* Label5 = AddLabel(GroupBox2, QString(), 50, 64);
    QLabel* Label12 = AddLabel(GroupBox2, QStringLiteral("p2 ="), 8, 86);
    QLabel* Label8 = AddLabel(GroupBox2, QString(), 50, 86);

    QPushButton* Btn_Sim = AddButton(AbPanel1, TSimRun::StartCaption, QRect(8, 374, 75, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel1, QStringLiteral("&Origin"), QRect(95, 374, 75, 25));

    TSimRun Run{*this, Btn_Sim};

    // Change handler of the four sliders.
    void ScrollBar1Change();
    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton1Click();
    void FormClose() override;

private:
    void ShowResults();
    int step_ = 0;
    int direction_ = 0;
};

extern QPointer<THydraulicMachineWindow> HydraulicMachineWindow;
