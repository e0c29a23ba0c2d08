#pragma once
// "Displacement and velocity" / "Velocity and acceleration": a fixed motion of five straight segments,
// drawn step by step as a diagram (position or velocity over time) and as a body on a number line.
#include <QPointer>

#include <array>

#include "frame/MainWindow.h"
#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

class TTabListBox;

// Hand-over to the scene: the current and previous step (time step, curve value); in mode 1 the
// acceleration of the segment, the displacement from the start and the displacement at each corner.
extern double MotionX, MotionValue, MotionPrevX, MotionPrevValue;
extern double MotionAccel, MotionDistance;
extern std::array<double, 6> MotionSegmentEnds;

constexpr int MotionSegments = 5;
constexpr int MotionStepsPerSegment = 10;
constexpr int MotionSteps = MotionSegments * MotionStepsPerSegment;

// The corner values A..F of a mode: position in m (mode 0) or velocity in m/s (mode 1).
const std::array<double, MotionSegments + 1>& MotionCorners(int mode);

// One step i (1..50) of the motion.
struct TMotionStep {
    int Segment = 0;     // 1 (AB) .. 5 (EF)
    double Value = 0;    // curve value at step i
    double Slope = 0;    // velocity (mode 0) or acceleration (mode 1) of the segment
    double Within = 0;   // displacement within the segment so far
    double Distance = 0; // mode 1: displacement from the start
};
// ends: the displacement at the corners reached so far (mode 1); updated for the segment of step i.
TMotionStep MotionStepAt(int mode, int i, std::array<double, 6>& ends);

class TMotionDiagramsWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TMotionDiagramsWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel3, QStringLiteral("Results"), QRect(8, 6, 233, 300));
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("Segment"), 10, 20);
    QLabel* Label5 = AddLabel(GroupBox1, QStringLiteral("s"), 80, 20);
    QLabel* Label8 = AddLabel(GroupBox1, QStringLiteral("v"), 150, 20);
    TTabListBox* ListBox1 = nullptr;
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Segment AB:"), 10, 200);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("s ="), 10, 226);
    QLabel* Label6 = AddLabel(GroupBox1, QString(), 50, 226);
    QLabel* Label4 = AddLabel(GroupBox1, QStringLiteral("v ="), 10, 252);
    QLabel* Label7 = AddLabel(GroupBox1, QString(), 50, 252);
    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(20, 320, 95, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel3, QStringLiteral("&Origin"), QRect(134, 320, 95, 25));

    TSimRun Run{*this, Btn_Sim};

    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton1Click();
    void FormClose() override;

private:
    void ResetPoint();
    void Advance();
    int mode_ = 0;
    int step_ = 0;
};

extern QPointer<TMotionDiagramsWindow> MotionDiagramsWindow;
