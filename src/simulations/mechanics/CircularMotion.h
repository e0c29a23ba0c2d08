#pragma once
// "Circular motion": two bodies on two concentric circles (or one body on one circle) with given speeds and
// radii. The window advances the angles, body 2 one degree a pass; the scene draws circles, bodies, velocity
// and acceleration arrows and writes every result label (speeds, radii, accelerations, periods, angular
// speeds, angles). A stopped run goes on from where it stood; a finished turn or Origin starts from 0.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: radii (m), angular speeds (1/s), the angles of the bodies in degrees (clockwise
// from the upward y axis; growing during a run) and the angles at which they are drawn in this frame.
// ScenePoints[1..4] hold the two bodies' world positions.
extern double CircleRadius1, CircleRadius2;
extern double CircleOmega1, CircleOmega2;
extern double CircleAngle1, CircleAngle2;
extern double CirclePrevAngle1, CirclePrevAngle2;
// The scene's working value: the last angle it reduced to one turn for display.
extern double CircleShownAngle;

// An angle in degrees reduced to one turn for display: [0, 360), a full turn shows 0.
double ShownCircleAngle(double degrees);

class TCircularMotionWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TCircularMotionWindow(QWidget* parent = nullptr);

    // Body 2 turns one degree a pass: 361 passes make its turn.
    static constexpr double TurnEnd = 360;

    QGroupBox* GroupBox5 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings curve 1"), QRect(6, 2, 273, 86));
    QLabel* Label1 = AddLabel(GroupBox5, QStringLiteral("Velocity v1:"), 10, 16);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox5, QRect(10, 32, 170, 16), 20, 100, 50);
    QLabel* Label6 = AddLabel(GroupBox5, QString(), 190, 32);
    QLabel* Label3 = AddLabel(GroupBox5, QStringLiteral("Radius r1:"), 10, 50);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox5, QRect(10, 66, 170, 16), 10, 90, 40);
    QLabel* Label23 = AddLabel(GroupBox5, QString(), 190, 66);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings curve 2"), QRect(6, 90, 273, 86));
    QLabel* Label2 = AddLabel(GroupBox2, QStringLiteral("Velocity v2:"), 10, 16);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox2, QRect(10, 32, 170, 16), 20, 100, 50);
    QLabel* Label7 = AddLabel(GroupBox2, QString(), 190, 32);
    QLabel* Label4 = AddLabel(GroupBox2, QStringLiteral("Radius r2:"), 10, 50);
    QScrollBar* ScrollBar4 = AddScrollBar(GroupBox2, QRect(10, 66, 170, 16), 10, 90, 80);
    QLabel* Label24 = AddLabel(GroupBox2, QString(), 190, 66);

    // One circle: its settings take the place of curve 1's, its results that of curve 2's.
    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(6, 2, 273, 86));
    QLabel* Label34 = AddLabel(GroupBox3, QStringLiteral("Velocity v:"), 10, 16);
    QScrollBar* ScrollBar5 = AddScrollBar(GroupBox3, QRect(10, 32, 170, 16), 20, 200, 50);
    QLabel* Label33 = AddLabel(GroupBox3, QString(), 190, 32);
    QLabel* Label36 = AddLabel(GroupBox3, QStringLiteral("Radius r:"), 10, 50);
    QScrollBar* ScrollBar6 = AddScrollBar(GroupBox3, QRect(10, 66, 170, 16), 10, 90, 80);
    QLabel* Label35 = AddLabel(GroupBox3, QString(), 190, 66);

    // Two circles: a row per quantity, a column per body.
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 178, 273, 178));
    QLabel* Label8 = AddLabel(GroupBox1, QStringLiteral("Object 1"), 120, 16);
    QLabel* Label9 = AddLabel(GroupBox1, QStringLiteral("Object 2"), 200, 16);
    QLabel* Label10 = AddLabel(GroupBox1, QStringLiteral("v [m/s]:"), 10, 36);
    QLabel* Label14 = AddLabel(GroupBox1, QString(), 120, 36);
    QLabel* Label21 = AddLabel(GroupBox1, QString(), 200, 36);
    QLabel* Label29 = AddLabel(GroupBox1, QStringLiteral("r [m]:"), 10, 54);
    QLabel* Label31 = AddLabel(GroupBox1, QString(), 120, 54);
    QLabel* Label32 = AddLabel(GroupBox1, QString(), 200, 54);
    QLabel* Label11 = AddLabel(GroupBox1, QStringLiteral("a [m/s²]:"), 10, 72);
    QLabel* Label47 = AddLabel(GroupBox1, QString(), 120, 72);
    QLabel* Label58 = AddLabel(GroupBox1, QString(), 200, 72);
    QLabel* Label12 = AddLabel(GroupBox1, QStringLiteral("T [s]:"), 10, 90);
    QLabel* Label18 = AddLabel(GroupBox1, QString(), 120, 90);
    QLabel* Label27 = AddLabel(GroupBox1, QString(), 200, 90);
    QLabel* Label13 = AddLabel(GroupBox1, QStringLiteral("ω [1/s]:"), 10, 108);
    QLabel* Label15 = AddLabel(GroupBox1, QString(), 120, 108);
    QLabel* Label22 = AddLabel(GroupBox1, QString(), 200, 108);
    QLabel* Label16 = AddLabel(GroupBox1, QStringLiteral("Angle [°]:"), 10, 126);
    QLabel* Label19 = AddLabel(GroupBox1, QString(), 120, 126);
    QLabel* Label28 = AddLabel(GroupBox1, QString(), 200, 126);
    QLabel* Label17 = AddLabel(GroupBox1, QStringLiteral("Angle diff. [°]:"), 10, 150);
    QLabel* Label20 = AddLabel(GroupBox1, QString(), 120, 150);

    QGroupBox* GroupBox4 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 90, 273, 136));
    QLabel* Label37 = AddLabel(GroupBox4, QStringLiteral("v [m/s]:"), 10, 20);
    QLabel* Label42 = AddLabel(GroupBox4, QString(), 150, 20);
    QLabel* Label38 = AddLabel(GroupBox4, QStringLiteral("r [m]:"), 10, 38);
    QLabel* Label57 = AddLabel(GroupBox4, QString(), 150, 38);
    QLabel* Label39 = AddLabel(GroupBox4, QStringLiteral("a = v²/r = "), 10, 56);
    QLabel* Label49 = AddLabel(GroupBox4, QString(), 150, 56);
    QLabel* Label40 = AddLabel(GroupBox4, QStringLiteral("T = 2πr/v = "), 10, 74);
    QLabel* Label45 = AddLabel(GroupBox4, QString(), 150, 74);
    QLabel* Label41 = AddLabel(GroupBox4, QStringLiteral("ω = 2π/T = "), 10, 92);
    QLabel* Label43 = AddLabel(GroupBox4, QString(), 150, 92);
    QLabel* Label44 = AddLabel(GroupBox4, QStringLiteral("Angle [°]:"), 10, 110);
    QLabel* Label46 = AddLabel(GroupBox4, QString(), 150, 110);

    QGroupBox* GroupBox6 = AddGroupBox(AbPanel1, QStringLiteral("Selection"), QRect(6, 360, 273, 44));
    QRadioButton* RadioButton2 = AddRadioButton(GroupBox6, QStringLiteral("Two circles"), QRect(10, 18, 110, 20), true);
    QRadioButton* RadioButton1 =
        AddRadioButton(GroupBox6, QStringLiteral("One circle"), QRect(140, 18, 110, 20), false);

    QPushButton* Btn_Sim = AddButton(AbPanel4, TSimRun::StartCaption, QRect(14, 12, 100, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel4, QStringLiteral("&Origin"), QRect(140, 12, 100, 25));

    TSimRun Run{*this, Btn_Sim};

    bool OneCircle() const { return RadioButton1->isChecked(); }
    // The speeds of the two bodies by the sliders of the mode (m/s).
    double Speed1() const { return ScrollBar1->value() / 10.0; }
    double Speed2() const { return (OneCircle() ? ScrollBar5 : ScrollBar2)->value() / 10.0; }

    void ScrollBar1Change();
    void Button1Click() { Run.Click(); }
    void bsSkinButton1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    // One pass: angles drawn now, picture, angles one step on.
    void CircleStep();
    void FormClose() override;

private:
    void ReadSliders();
    void ShowSettings();
    void ResetAngles();
    void SetRunControlsEnabled(bool enabled);
};

extern QPointer<TCircularMotionWindow> CircularMotionWindow;
