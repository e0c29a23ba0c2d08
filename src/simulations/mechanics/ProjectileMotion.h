#pragma once
// "Projectile motion": an oblique throw from a launch height, or a horizontal throw from a height, in closed
// form (greatest height, time to the top, range); Start traces the flight point by point into SampleList1
// (x) and SampleList2 (y). The scene draws the trace, the body and its velocity with the components, and
// writes the flight angle and the components into Label11, Label12 and Label14.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: g (m/s²), v0 (m/s), launch angle (degrees; 0 in the horizontal mode), launch height
// h0 and drop height H of the horizontal throw (m), the closed-form results, and the velocity components at
// the body (m/s, vy upwards positive), which the scene rewrites while it draws.
extern double Gravity;
extern double LaunchSpeed;
extern double LaunchAngle;
extern double LaunchHeight;
extern double DropHeight;
extern double PeakHeight;
extern double RiseTime;
extern double ThrowRange;
extern double ProjectileVx;
extern double ProjectileVy;

// One throw: v0 (m/s), launch angle (degrees, 0 for the horizontal throw), start height (m), g (m/s²).
struct TThrow {
    double V0 = 0;
    double Angle = 0;
    double Height = 0;
    double G = 9.81;

    // Height of the body over the ground where it has come x metres far.
    double HeightAt(double x) const;
    // Velocity components there: vx = v0 cos α stays, vy = v0 sin α - g t with t = x / vx.
    double Vx() const;
    double VyAt(double x) const;
    // Greatest height over the ground, time to the top, range on level ground.
    double Peak() const;
    double RiseTime() const;
    double Range() const;
};

class TProjectileMotionWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TProjectileMotionWindow(QWidget* parent = nullptr);

    PaintBox* const Paintbox2 = PaintBox2;

    // The trace ends on the ground at the range; the picture holds the whole flight.
    static constexpr double TraceStep = 0.1;

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Selection"), QRect(6, 4, 275, 44));
    QRadioButton* RadioButton1 =
        AddRadioButton(GroupBox1, QStringLiteral("Projectile motion"), QRect(10, 18, 125, 20), true);
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox1, QStringLiteral("Horiz. proj. motion"), QRect(138, 18, 134, 20), false);

    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel1, QStringLiteral("Initial values"), QRect(6, 50, 275, 140));
    QLabel* Label1 = AddLabel(Gb_AlleFormeln, QStringLiteral("Initial velocity: v"), 16, 18);
    QLabel* Label33 = AddLabel(Gb_AlleFormeln, QStringLiteral("0"), 0, 21);
    QLabel* Label34 = AddLabel(Gb_AlleFormeln, QStringLiteral(":"), 0, 18);
    QScrollBar* ScrollBar1 = AddScrollBar(Gb_AlleFormeln, QRect(16, 34, 170, 16), 20, 300, 175);
    QLabel* Label6 = AddLabel(Gb_AlleFormeln, QString(), 196, 34);
    QLabel* Label2 = AddLabel(Gb_AlleFormeln, QStringLiteral("Launch angle"), 16, 58);
    QLabel* Label29 = AddLabel(Gb_AlleFormeln, QStringLiteral("α"), 88, 58);
    QLabel* Label31 = AddLabel(Gb_AlleFormeln, QStringLiteral("0"), 98, 61);
    QLabel* Label32 = AddLabel(Gb_AlleFormeln, QStringLiteral(":"), 108, 58);
    // Range and position are the mode's, set by SetModeSliders.
    QScrollBar* ScrollBar2 = AddScrollBar(Gb_AlleFormeln, QRect(16, 74, 170, 16), 1, 899, 700);
    QLabel* Label7 = AddLabel(Gb_AlleFormeln, QString(), 196, 74);
    QLabel* Label15 = AddLabel(Gb_AlleFormeln, QStringLiteral("Initial height h"), 16, 98);
    QLabel* Label13 = AddLabel(Gb_AlleFormeln, QStringLiteral("0"), 0, 101);
    QLabel* Label17 = AddLabel(Gb_AlleFormeln, QStringLiteral(":"), 0, 98);
    QScrollBar* ScrollBar4 = AddScrollBar(Gb_AlleFormeln, QRect(16, 114, 170, 16), 0, 100, 0);
    QLabel* Label16 = AddLabel(Gb_AlleFormeln, QString(), 196, 114);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 192, 275, 160));
    QLabel* Label3 = AddLabel(GroupBox2, QStringLiteral("Max. height h in [m]:"), 10, 18);
    QLabel* Label4 = AddLabel(GroupBox2, QString(), 170, 18);
    QLabel* Label25 = AddLabel(GroupBox2, QStringLiteral("Time to the top in [s]:"), 10, 38);
    QLabel* Label5 = AddLabel(GroupBox2, QString(), 170, 38);
    QLabel* Label30 = AddLabel(GroupBox2, QStringLiteral("Hor. distance s in [m]:"), 10, 58);
    QLabel* Label8 = AddLabel(GroupBox2, QString(), 170, 58);
    // The moving body: position, height and direction on the left, the velocity components on the right.
    QLabel* Label18 = AddLabel(GroupBox2, QStringLiteral("s in [m]:"), 10, 88);
    QLabel* Label9 = AddLabel(GroupBox2, QString(), 78, 88);
    QLabel* Label19 = AddLabel(GroupBox2, QStringLiteral("h in [m]:"), 10, 110);
    QLabel* Label10 = AddLabel(GroupBox2, QString(), 78, 110);
    QLabel* Label20 = AddLabel(GroupBox2, QStringLiteral("α"), 10, 132);
    QLabel* Label23 = AddLabel(GroupBox2, QStringLiteral("in [°]:"), 20, 132);
    QLabel* Label11 = AddLabel(GroupBox2, QString(), 78, 132);
    QLabel* Label24 = AddLabel(GroupBox2, QStringLiteral("v"), 140, 88);
    QLabel* Label26 = AddLabel(GroupBox2, QStringLiteral("x"), 148, 91);
    QLabel* Label21 = AddLabel(GroupBox2, QStringLiteral("in [m/s]:"), 158, 88);
    QLabel* Label12 = AddLabel(GroupBox2, QString(), 214, 88);
    QLabel* Label27 = AddLabel(GroupBox2, QStringLiteral("v"), 140, 110);
    QLabel* Label28 = AddLabel(GroupBox2, QStringLiteral("y"), 148, 113);
    QLabel* Label22 = AddLabel(GroupBox2, QStringLiteral("in [m/s]:"), 158, 110);
    QLabel* Label14 = AddLabel(GroupBox2, QString(), 214, 110);

    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Options"), QRect(6, 356, 275, 50));
    QCheckBox* CheckBox1 =
        AddCheckBox(GroupBox3, QStringLiteral("Change parameters manually"), QRect(10, 20, 250, 20), false);

    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(14, 12, 100, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel3, QStringLiteral("&Origin"), QRect(146, 12, 100, 25));

    TSimRun Run{*this, Btn_Sim};

    bool Horizontal() const { return RadioButton2->isChecked(); }
    // The throw the sliders set now.
    TThrow CurrentThrow() const;

    void ScrollBar1Change();
    void RadioButton1Click();
    void CheckBox1Click();
    void bsSkinButton1Click();
    void Btn_SimClick() { Run.Click(); }
    // One point of the trace: sample, labels, picture; ends the trace when the body has landed.
    void TraceStepShown();
    bool Landed() const { return landed_; }
    void FormClose() override;

private:
    void ReadSliders();
    void ShowClosedForm();
    void ShowStartValues();
    void SetRunControlsEnabled(bool enabled);
    void PlaceSubscripts();
    // The sliders' ranges and start positions of the mode: the same when the window opens as after a mode click.
    void SetModeSliders(bool horizontal);

    double x_ = 0;
    bool landed_ = false;
};

extern QPointer<TProjectileMotionWindow> ProjectileMotionWindow;

// The text of a trace sample (full precision, the decimal sign of the locale), and its reading.
QString ProjectileSampleText(double value);
bool ProjectileSampleValue(const QString& text, double& value);
