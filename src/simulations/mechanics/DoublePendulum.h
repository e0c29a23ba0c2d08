#pragma once
// "Double pendulum": two point masses on massless rods, damped, integrated with RungeKutta4System over two
// pairs (θ1, ω1) and (θ2, ω2), angles from the downward vertical, paced to the wall clock. The window draws
// itself into FrameBitmap (shown on Paintbox2) and can record the lower bob's path as a trail. The run flag
// is the form's Tag (0 running, 1 stopped).
//
// A hidden demonstration (its button and memo are never shown) runs two pendulums side by side whose
// lower masses differ by a factor 1.0001: a first pass only records the positions, a second pass draws the
// recorded pendulum next to the changed one.
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>

#include <vector>

#include "platform/Bitmap.h"
#include "simulations/RungeKutta4.h"
#include "simulations/mechanics/PendulumForm.h"

// The model: masses (kg), rod lengths (m), gravity (m/s²), damping (1/s).
struct TDoublePendulumModel {
    double M1 = 13, M2 = 10;
    double L1 = 8, L2 = 6.4;
    double G = 9.81;
    double D = 0.01;

    // θ1'' and θ2'' of the state (pair 1 the upper, pair 2 the lower rod).
    long double UpperAccel(const TRKSystemState& s) const;
    long double LowerAccel(const TRKSystemState& s) const;
};

// Bob positions in metres, y upward, relative to the pivot.
struct TDoublePendulumPositions {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};
TDoublePendulumPositions DoublePendulumPositions(const TDoublePendulumModel& model, const TRKSystemState& s);

// The window's model, and the bobs' radii in pixels (the masses in kg, truncated).
extern TDoublePendulumModel DoublePendulum;
extern int DoublePendulumR1, DoublePendulumR2;

class TDoublePendulumWindow : public TPendulumForm {
    Q_OBJECT
public:
    explicit TDoublePendulumWindow(QWidget* parent = nullptr);

    // Slider start values: angles in degrees (the sign is turned), lengths in cm, masses in kg, gravity
    // in cm/s², damping in 1/100 s.
    static constexpr int Angle1Start = -80, Length1Start = 800, Mass1Start = 13;
    static constexpr int Angle2Start = 50, Length2Start = 640, Mass2Start = 10;
    static constexpr int GravStart = 981, DampStart = 1;
    // The hidden computational parameters, read at every set-up: run time, steps and outputs per simulated
    // second.
    double MaxRunSeconds = 300, SamplesPerSecond = 100, ReturnedSamplesPerSecond = 50;
    static constexpr int EventsEvery = 8;
    // Local error allowed in a sub-step of the integration: a light upper bob under a heavy lower one swings
    // far faster than the step of 1 / SamplesPerSecond can follow, and the energy would drift.
    static constexpr double StepTolerance = 1e-10;
    // Picture: the pivot of the single pendulum in the middle (a pendulum reaches as far up as down), which is
    // also the ceiling's height; 10 pixels per metre, or fewer where both rods with the lower bob would reach
    // past the picture's edge.
    static constexpr int PivotX = 186, PivotY = 166;
    static constexpr double MostPixelsPerMetre = 10;
    // Pixels kept free between the farthest bob and the picture's edge.
    static constexpr int EdgeGap = 2;
    // Lower mass factor of the second pendulum of the hidden demonstration.
    static constexpr double TwinMassFactor = 1.0001;

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pendulum 1"), QRect(6, 6, 132, 166));
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Initial angle"), 8, 18);
    QScrollBar* Scrollbar1 = AddScrollBar(GroupBox1, QRect(8, 34, 70, 16), -180, 180, Angle1Start);
    QLabel* Label11 = AddLabel(GroupBox1, QString(), 82, 35);
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("Pendulum length l:"), 8, 66);
    QScrollBar* P1TLenUD = AddScrollBar(GroupBox1, QRect(8, 82, 70, 16), 1, 999, Length1Start);
    QLabel* Label12 = AddLabel(GroupBox1, QString(), 82, 83);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("Mass m:"), 8, 114);
    // The upper mass starts at 1 kg: with no upper mass the equations have no solution when both rods
    // point the same way.
    QScrollBar* P1TMassUd = AddScrollBar(GroupBox1, QRect(8, 130, 70, 16), 1, 30, Mass1Start);
    QLabel* Label13 = AddLabel(GroupBox1, QString(), 82, 131);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Pendulum 2"), QRect(142, 6, 132, 166));
    QLabel* Label4 = AddLabel(GroupBox2, QStringLiteral("Initial angle"), 8, 18);
    QScrollBar* Scrollbar2 = AddScrollBar(GroupBox2, QRect(8, 34, 70, 16), -180, 180, Angle2Start);
    QLabel* Label20 = AddLabel(GroupBox2, QString(), 82, 35);
    QLabel* Label5 = AddLabel(GroupBox2, QStringLiteral("Pendulum length l:"), 8, 66);
    QScrollBar* P1BLenUD = AddScrollBar(GroupBox2, QRect(8, 82, 70, 16), 1, 999, Length2Start);
    QLabel* Label21 = AddLabel(GroupBox2, QString(), 82, 83);
    QLabel* Label6 = AddLabel(GroupBox2, QStringLiteral("Mass m:"), 8, 114);
    QScrollBar* P1BMassUD = AddScrollBar(GroupBox2, QRect(8, 130, 70, 16), 0, 30, Mass2Start);
    QLabel* Label22 = AddLabel(GroupBox2, QString(), 82, 131);

    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Parameters"), QRect(6, 178, 268, 100));
    QLabel* Label7 = AddLabel(GroupBox3, QStringLiteral("Gravity g :"), 8, 18);
    QScrollBar* Grav2UD = AddScrollBar(GroupBox3, QRect(8, 34, 150, 16), 0, 1000, GravStart);
    QLabel* Label23 = AddLabel(GroupBox3, QString(), 166, 35);
    QLabel* Label8 = AddLabel(GroupBox3, QStringLiteral("Damping"), 8, 58);
    QLabel* Label9 = AddLabel(GroupBox3, QStringLiteral("δ"), 58, 58);
    QScrollBar* Damp2UD = AddScrollBar(GroupBox3, QRect(8, 74, 150, 16), 1, 1000, DampStart);
    QLabel* Label24 = AddLabel(GroupBox3, QString(), 166, 75);

    QGroupBox* GroupBox4 = AddGroupBox(AbPanel3, QStringLiteral("Option / Result"), QRect(6, 4, 360, 48));
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox4, QStringLiteral("Record curve"), QRect(10, 22, 120, 18), true);
    QLabel* Label25 = AddLabel(GroupBox4, QStringLiteral("Animation time:"), 150, 24);
    QLabel* P2RuntimeLbl = AddLabel(GroupBox4, QString(), 246, 24);
    QPushButton* StartP2Btn = AddButton(AbPanel3, QStringLiteral("&Start"), QRect(420, 17, 90, 25));

    // The hidden demonstration.
    QPushButton* StartP2X2Btn = AddButton(AbPanel3, QStringLiteral("Start 2 double pendulums"), QRect(10, 17, 180, 25));
    QPlainTextEdit* Memo2 = nullptr;

    QAction* Speichern1 = nullptr;

    // The state block and the run's parameters.
    TRKSystemState State;
    TRKDerivativeArray Derivatives;
    int PairCount = 2;
    double X0 = 0, XEnd = 300, H = 0.01, OutInterval = 0.02;
    // The picture's scale for the current rods and bobs.
    double PixelsPerMetre = MostPixelsPerMetre;
    uint8_t ResultCode = 0;
    // Outputs of the current run.
    int OutputFrames = 0;
    // Pixel positions of the lower bob, one per output while "Record curve" is checked.
    std::vector<QPoint> TrailPoints;
    // The trail is not shown until the first Start.
    bool TrailPending = true;
    bool TwoPendulums = false;
    // Positions recorded by the first pass of the hidden demonstration; entry i - 1 for output i.
    std::vector<TDoublePendulumPositions> RecordedPositions;
    // Pivots of the hidden demonstration's two pendulums.
    int TwinPivot1 = 0, TwinPivot2 = 0;

    long double DoublePendulumUpperAccel(const TRKSystemState& s) const { return DoublePendulum.UpperAccel(s); }
    long double DoublePendulumLowerAccel(const TRKSystemState& s) const { return DoublePendulum.LowerAccel(s); }
    bool DoublePendulumOutput(const TRKSystemState& s);
    void DrawDoublePendulum(int px, double x1, double y1, double x2, double y2);
    void DoublePendulumSetup(int Mode);
    bool RecordPositions(const TRKSystemState& s);
    bool TwinPendulumOutput(const TRKSystemState& s);
    void StartP2BtnClick();
    void StartP2X2BtnClick();
    void Edit1Change();
    // The picture with its trail, as composed last.
    const Bitmap& TrailPicture() const { return trail_; }

    void FormClose() override;

protected:
    void StartButtonClick() override { StartP2BtnClick(); }

private:
    void SetSettingsEnabled(bool enabled);
    void ShowEchoLabels();
    void ClearTrail();
    void PaceAndCount(const TRKSystemState& s, bool& goOn);
    void ShowFrame();

    // Gradient and ceiling, the empty picture every frame starts from; the same with the trail drawn on.
    Bitmap backdrop_;
    Bitmap trail_;
};

extern QPointer<TDoublePendulumWindow> DoublePendulumWindow;
