#pragma once
// "Ideal flow": liquid flows from a narrow pipe through a cone into a wide one. Continuity gives the speed
// in the wide pipe, Bernoulli's equation its pressure; standpipes show the pressure heads. Flow markers
// move through the pipe as long as the window is open.
#include <QPointer>

#include <array>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: world x of the flow markers (entries 1 .. 20 are drawn), the two pipe diameters
// in cm, the total head and the pressure heads of both sections in cm.
extern std::array<double, 21> FlowMarkers;
extern double FlowDiameter1, FlowDiameter2;
extern double TotalHead;
extern double FlowPressureHead1, FlowPressureHead2;

// The markers where the liquid in the narrow pipe has moved `travel` world units: eight a unit apart in the
// narrow pipe (x -10 .. -2) and in the wide one (2 .. 10), the wide ones slower by (d1 / d2)² = v2 / v1, and four
// in the cone (-2 .. 2) that speed down as the cone widens. Entries 1 .. 8 narrow, 9 .. 12 cone, 13 .. 20 wide;
// entry 0 goes with entry 1.
std::array<double, 21> FlowMarkerPositions(double travel, double d1, double d2);

struct TIdealFlow {
    double V2 = 0;            // cm/s, from A1 v1 = A2 v2
    double P2 = 0;            // N/m², from p1 + rho v1² / 2 = p2 + rho v2² / 2
    double DeltaP = 0;        // p1 - p2
    double PressureHead1 = 0; // cm, p / (rho g)
    double VelocityHead1 = 0; // cm, v² / 2g
    double PressureHead2 = 0;
    double VelocityHead2 = 0;
    double TotalHead = 0; // cm, the sum of either section's heads
};

// Diameters in cm, p1 in N/m², v1 in cm/s; water (1000 kg/m³), g = 9.81 m/s².
TIdealFlow IdealFlow(double d1, double d2, double p1, double v1);

class TIdealFlowWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TIdealFlowWindow(QWidget* parent = nullptr);

    // The pipe box.
    PaintBox* const Paintbox2 = PaintBox2;

    // Fixed values, d2 (Position / 10 - 3.5 cm), p1 (N/m²) and v1 (cm/s).
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(6, 4, 262, 170));
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("g: 9.81 m/s²"), 8, 18);
    QLabel* Label2 = AddLabel(GroupBox1, QString(), 130, 18);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("d1:"), 8, 40);
    QLabel* Label16 = AddLabel(GroupBox1, QString(), 180, 40);
    QLabel* Label4 = AddLabel(GroupBox1, QStringLiteral("d2:"), 8, 72);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(36, 71, 136, 16), 55, 105, 95);
    QLabel* Label21 = AddLabel(GroupBox1, QString(), 180, 72);
    QLabel* Label6 = AddLabel(GroupBox1, QStringLiteral("p1:"), 8, 104);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox1, QRect(36, 103, 136, 16), 1, 10000, 5000);
    QLabel* Label22 = AddLabel(GroupBox1, QString(), 180, 104);
    QLabel* Label8 = AddLabel(GroupBox1, QStringLiteral("V1:"), 8, 136);
    QScrollBar* ScrollBar4 = AddScrollBar(GroupBox1, QRect(36, 135, 136, 16), 1, 1000, 900);
    QLabel* Label29 = AddLabel(GroupBox1, QString(), 180, 136);

    // Both sections, the pressure difference and the heads.
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(274, 4, 390, 170));
    QLabel* Label10 = AddLabel(GroupBox2, QStringLiteral("p1 ="), 8, 20);
    QLabel* Label25 = AddLabel(GroupBox2, QString(), 48, 20);
    QLabel* Label12 = AddLabel(GroupBox2, QStringLiteral("v1 ="), 8, 40);
    QLabel* Label5 = AddLabel(GroupBox2, QString(), 48, 40);
    QLabel* Label14 = AddLabel(GroupBox2, QStringLiteral("v2 ="), 8, 60);
    QLabel* Label23 = AddLabel(GroupBox2, QString(), 48, 60);
    QLabel* Label15 = AddLabel(GroupBox2, QStringLiteral("p2 ="), 8, 80);
    QLabel* Label27 = AddLabel(GroupBox2, QString(), 48, 80);
    QLabel* Label18 = AddLabel(GroupBox2, QStringLiteral("Δp ="), 8, 100);
    QLabel* Label31 = AddLabel(GroupBox2, QString(), 48, 100);
    QLabel* Label19 = AddLabel(GroupBox2, QStringLiteral("vh1 ="), 200, 20);
    QLabel* Label7 = AddLabel(GroupBox2, QString(), 246, 20);
    QLabel* Label20 = AddLabel(GroupBox2, QStringLiteral("ph1 ="), 200, 40);
    QLabel* Label9 = AddLabel(GroupBox2, QString(), 246, 40);
    QLabel* Label24 = AddLabel(GroupBox2, QStringLiteral("vh2 ="), 200, 60);
    QLabel* Label13 = AddLabel(GroupBox2, QString(), 246, 60);
    QLabel* Label26 = AddLabel(GroupBox2, QStringLiteral("ph2 ="), 200, 80);
    QLabel* Label11 = AddLabel(GroupBox2, QString(), 246, 80);
    QLabel* Label28 = AddLabel(GroupBox2, QStringLiteral("th ="), 200, 100);
    QLabel* Label17 = AddLabel(GroupBox2, QString(), 246, 100);

    TSimRun Run{*this};

    // Change handler of the three sliders.
    void ScrollBar1Change();
    // The scene box's paint: the picture, and on the first paint the start of the marker run.
    void Paintbox2Paint();
    // One frame of the markers.
    void MoveMarkers();
    bool FlowRunning() const { return Run.Running(); }
    void FormClose() override;

private:
    void RunFlow();
    bool flowStarted_ = false;
    // How far the liquid in the narrow pipe has moved, world units.
    double travel_ = 0;
};

extern QPointer<TIdealFlowWindow> IdealFlowWindow;
