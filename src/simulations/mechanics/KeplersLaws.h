#pragma once
// "Kepler's laws": one satellite (two for the third law) launched around the Earth; the orbit elements in
// closed form, one revolution in time by Kepler's equation on Start.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: axes in metres, positions in picture units (4000 km) relative to the ellipse
// centre, angles as eccentric anomalies. Orbit1A = 0: there is no orbit 1 to draw (likewise orbit 2).
extern double Orbit1A, Orbit1B, Orbit1E;
extern double Orbit1X, Orbit1Y, Orbit1NextX, Orbit1NextY, Orbit1Angle;
extern double Orbit2A, Orbit2B, Orbit2E;
extern double Orbit2X, Orbit2Y, Orbit2NextX, Orbit2NextY, Orbit2Angle;
// Time steps of satellite 1 since the last start (300 make one revolution); 0 at rest.
extern int OrbitStepCount;

class TKeplersLawsWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TKeplersLawsWindow(QWidget* parent = nullptr);

    // Slider start values: D = Position / 10 Earth radii, S = Position / 100 of the circular speed.
    static constexpr int Distance1Start = 15, Speed1Start = 125, Distance2Start = 40, Speed2Start = 110;

    // Sliders and law selection (read by the scene).
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(6, 6, 140, 104));
    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(148, 6, 140, 104));
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(8, 34, 70, 16), 10, 100, Distance1Start);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(8, 78, 70, 16), 100, 150, Speed1Start);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox3, QRect(8, 34, 70, 16), 10, 100, Distance2Start);
    QScrollBar* ScrollBar4 = AddScrollBar(GroupBox3, QRect(8, 78, 70, 16), 100, 150, Speed2Start);
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel3, QStringLiteral("Selection"), QRect(8, 4, 300, 50));
    QRadioButton* RadioButton1 = AddRadioButton(GroupBox2, QStringLiteral("1. Law"), QRect(12, 22, 80, 20), true);
    QRadioButton* RadioButton2 = AddRadioButton(GroupBox2, QStringLiteral("2. Law"), QRect(108, 22, 80, 20), false);
    QRadioButton* RadioButton3 = AddRadioButton(GroupBox2, QStringLiteral("3. Law"), QRect(204, 22, 80, 20), false);
    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(420, 18, 75, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel3, QStringLiteral("&Origin"), QRect(500, 18, 75, 25));

    // Echo labels of the sliders: D1, S1 with the subscript of vc (the circular speed at the launch distance), and
    // the same for satellite 2. The sliders leave them room for the widest, "10.00*R" and "1.50*vc", inside the
    // group's border.
    QLabel* Label4 = AddLabel(GroupBox1, QStringLiteral("Distance:"), 8, 17);
    QLabel* Label20 = AddLabel(GroupBox1, QString(), 83, 35);
    QLabel* Label8 = AddLabel(GroupBox1, QStringLiteral("Initial velocity:"), 8, 61);
    QLabel* Label21 = AddLabel(GroupBox1, QString(), 83, 79);
    QLabel* Label35 = AddLabel(GroupBox1, QStringLiteral("c"), 0, 82);
    QLabel* Label18 = AddLabel(GroupBox3, QStringLiteral("Distance:"), 8, 17);
    QLabel* Label6 = AddLabel(GroupBox3, QString(), 83, 35);
    QLabel* Label5 = AddLabel(GroupBox3, QStringLiteral("Initial velocity:"), 8, 61);
    QLabel* Label7 = AddLabel(GroupBox3, QString(), 83, 79);
    QLabel* Label39 = AddLabel(GroupBox3, QStringLiteral("c"), 0, 82);

    // Results of orbit 1 and the elapsed time.
    QGroupBox* GroupBox4 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 116, 140, 160));
    QLabel* Label9 = AddLabel(GroupBox4, QStringLiteral("a ="), 8, 20);
    QLabel* Label22 = AddLabel(GroupBox4, QString(), 36, 20);
    QLabel* Label16 = AddLabel(GroupBox4, QStringLiteral("b ="), 8, 42);
    QLabel* Label17 = AddLabel(GroupBox4, QString(), 36, 42);
    QLabel* Label10 = AddLabel(GroupBox4, QStringLiteral("e ="), 8, 64);
    QLabel* Label11 = AddLabel(GroupBox4, QString(), 36, 64);
    QLabel* Label12 = AddLabel(GroupBox4, QStringLiteral("T ="), 8, 86);
    QLabel* Label13 = AddLabel(GroupBox4, QString(), 36, 86);
    QLabel* Label14 = AddLabel(GroupBox4, QStringLiteral("v"), 8, 108);
    QLabel* Label32 = AddLabel(GroupBox4, QStringLiteral("c"), 14, 111);
    QLabel* Label33 = AddLabel(GroupBox4, QStringLiteral("="), 22, 108);
    QLabel* Label15 = AddLabel(GroupBox4, QString(), 36, 108);
    QLabel* Label3 = AddLabel(GroupBox4, QStringLiteral("t ="), 8, 134);
    QLabel* Label2 = AddLabel(GroupBox4, QString(), 36, 134);

    // Results of orbit 2.
    QGroupBox* GroupBox5 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(148, 116, 140, 160));
    QLabel* Label23 = AddLabel(GroupBox5, QStringLiteral("a ="), 8, 20);
    QLabel* Label19 = AddLabel(GroupBox5, QString(), 36, 20);
    QLabel* Label30 = AddLabel(GroupBox5, QStringLiteral("b ="), 8, 42);
    QLabel* Label31 = AddLabel(GroupBox5, QString(), 36, 42);
    QLabel* Label24 = AddLabel(GroupBox5, QStringLiteral("e ="), 8, 64);
    QLabel* Label25 = AddLabel(GroupBox5, QString(), 36, 64);
    QLabel* Label26 = AddLabel(GroupBox5, QStringLiteral("T ="), 8, 86);
    QLabel* Label27 = AddLabel(GroupBox5, QString(), 36, 86);
    QLabel* Label28 = AddLabel(GroupBox5, QStringLiteral("v"), 8, 108);
    QLabel* Label36 = AddLabel(GroupBox5, QStringLiteral("c"), 14, 111);
    QLabel* Label37 = AddLabel(GroupBox5, QStringLiteral("="), 22, 108);
    QLabel* Label29 = AddLabel(GroupBox5, QString(), 36, 108);

    // "Hyperbolic orbit !" over the picture.
    QLabel* Label1 = AddLabel(AbPanel2, QString(), 150, 50);

    TSimRun Run{*this, Btn_Sim};

    // The orbits of the sliders shown, for the law shown: echoes, results, the satellites at their launch points
    // and the picture. A change of law first brings back the start values of the sliders it shows.
    void ShowOrbits();
    void ShowSecondOrbit(bool Show);
    void Btn_SimClick() { Run.Click(); }
    // One pass of the orbit loop: both satellites one time step on, labels, picture.
    void RunOrbitsStep();
    void bsSkinButton1Click();
    void FormClose() override;

private:
    bool ThirdLaw() const { return RadioButton3->isChecked(); }
    QRadioButton* Law() const;
    // The law whose start values were set last.
    QRadioButton* lawShown_ = nullptr;
    void SetRunControlsEnabled(bool enabled);
};

extern QPointer<TKeplersLawsWindow> KeplersLawsWindow;
