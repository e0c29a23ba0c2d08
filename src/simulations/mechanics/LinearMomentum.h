#pragma once
// "Principle of linear momentum ": two carts run towards each other, collide elastically or inelastically
// and part again. The window moves the carts (BodyX1, BodyX2: the front wheels) and keeps their current
// velocities in SharedValue1 and SharedValue2 during a run; the scene draws carts, loads and, at rest, the
// velocity arrows. The stop flag is SimStopped.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Velocities after a collision of m1 at u1 with m2 at u2 (m/s, to the right positive).
struct TCollision {
    double W1 = 0;
    double W2 = 0;
};
TCollision ElasticCollision(double m1, double u1, double m2, double u2);
// The common velocity after an inelastic collision.
double InelasticVelocity(double m1, double u1, double m2, double u2);

class TLinearMomentumWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TLinearMomentumWindow(QWidget* parent = nullptr);

    PaintBox* const Paintbox2 = PaintBox2;

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(6, 6, 318, 240));
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("v1:"), 12, 28);
    QScrollBar* Scr_V1 = AddScrollBar(GroupBox1, QRect(44, 28, 160, 16), 50, 200, 100);
    QLabel* Label4 = AddLabel(GroupBox1, QString(), 216, 28);
    QLabel* Label5 = AddLabel(GroupBox1, QStringLiteral("v2:"), 12, 80);
    QScrollBar* Scr_V2 = AddScrollBar(GroupBox1, QRect(44, 80, 160, 16), 50, 200, 80);
    QLabel* Label6 = AddLabel(GroupBox1, QString(), 216, 80);
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("m1:"), 12, 132);
    QScrollBar* Scr_M1 = AddScrollBar(GroupBox1, QRect(44, 132, 160, 16), 10, 100, 50);
    QLabel* Label7 = AddLabel(GroupBox1, QString(), 216, 132);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("m2:"), 12, 184);
    QScrollBar* Scr_M2 = AddScrollBar(GroupBox1, QRect(44, 184, 160, 16), 10, 100, 55);
    QLabel* Label8 = AddLabel(GroupBox1, QString(), 216, 184);

    QGroupBox* GroupBox3 = AddGroupBox(AbPanel3, QStringLiteral("Results"), QRect(6, 6, 320, 240));
    QLabel* Label9 = AddLabel(GroupBox3, QStringLiteral("Masses:"), 10, 22);
    QLabel* Label10 = AddLabel(GroupBox3, QString(), 10, 40);
    QLabel* Label13 = AddLabel(GroupBox3, QString(), 170, 40);
    QLabel* Label16 = AddLabel(GroupBox3, QStringLiteral("Velocities before collision"), 10, 64);
    QLabel* Label17 = AddLabel(GroupBox3, QString(), 10, 82);
    QLabel* Label18 = AddLabel(GroupBox3, QString(), 170, 82);
    QLabel* Label25 = AddLabel(GroupBox3, QStringLiteral("Velocities after collision"), 10, 106);
    QLabel* Label26 = AddLabel(GroupBox3, QString(), 10, 124);
    QLabel* Label27 = AddLabel(GroupBox3, QString(), 170, 124);
    // The momenta and energies name their moment: before the collision, or after it while the velocities after it
    // are shown.
    QLabel* Label19 = AddLabel(GroupBox3, QStringLiteral("Momentum before collision:"), 10, 148);
    QLabel* Label20 = AddLabel(GroupBox3, QString(), 10, 166);
    QLabel* Label21 = AddLabel(GroupBox3, QString(), 170, 166);
    QLabel* Label22 = AddLabel(GroupBox3, QStringLiteral("Energy before collision:"), 10, 190);
    QLabel* Label23 = AddLabel(GroupBox3, QString(), 10, 208);
    QLabel* Label24 = AddLabel(GroupBox3, QString(), 170, 208);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel4, QStringLiteral("Selection"), QRect(8, 4, 400, 50));
    QRadioButton* RadioButton1 =
        AddRadioButton(GroupBox2, QStringLiteral("Elastic collision"), QRect(10, 22, 130, 20), true);
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox2, QStringLiteral("Inelastic collision"), QRect(146, 22, 140, 20), false);
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox2, QStringLiteral("Simulation"), QRect(296, 22, 100, 20), true);
    QPushButton* Btn_Sim = AddButton(AbPanel4, TSimRun::StartCaption, QRect(420, 18, 75, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel4, QStringLiteral("&Origin"), QRect(502, 18, 75, 25));

    TSimRun Run{*this, Btn_Sim};

    bool Elastic() const { return RadioButton1->isChecked(); }
    void Scr_V1Change();
    void bsSkinButton1Click();
    void Btn_SimClick() { Run.Click(); }
    void SetCollisionSettingsEnabled(bool Enabled);
    // One pass of the collision run (approach, impact, separation, next repetition).
    void CollisionStep();
    void FormClose() override;

    // Where a run stands.
    enum TPhase { Begin, Approach, Impact, Separation, Done };
    TPhase Phase() const { return phase_; }
    // The velocities after a collision are shown (from the impact until a setting changes, Origin or Start).
    bool ShowsAfterCollision() const { return showsAfter_; }

private:
    // Clears the velocities after the collision; the momenta and energies go back to those before it.
    void ClearAfterLabels();
    // The momenta and energies of the carts at velocities w1, w2 (signed, m/s), named for their moment.
    void ShowMomenta(double w1, double w2, bool after);
    void SetShares(double w1, double w2);
    void EndPass();

    TPhase phase_ = Done;
    bool showsAfter_ = false;
    double step1_ = 0, step2_ = 0; // per pass, signed
    int pause_ = 0;
};

extern QPointer<TLinearMomentumWindow> LinearMomentumWindow;
