#pragma once
// "Newton's second law": an Atwood machine, two equal masses m over a wheel, one with an extra mass Δm;
// the system accelerates with a = Δm g / (2m + Δm).
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene (0 at opening and after Origin): a, v, the drop s of the heavier side and the rise
// -s of the other, the wheel angle in degrees, the drawn heights of the masses (0.4 per kg, 1 per kg), and
// the forces as drawn lengths on the one scale of the left weight (0.4 per kg of m g): the right weight
// (m + Δm) g and the rope tension.
extern double AtwoodAcceleration, AtwoodVelocity, AtwoodDrop, AtwoodRise, AtwoodAngle;
extern double AtwoodMassSize, AtwoodExtraSize, AtwoodHeavyWeightSize, AtwoodTensionSize;

constexpr double AtwoodGravity = 9.81;
// a = Δm g / (2m + Δm), and the tension T = 2m(m + Δm) g / (2m + Δm) that pulls both masses.
double AtwoodAccelerationOf(double m, double dm);
double AtwoodTension(double m, double dm);

class TNewtonSecondLawWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TNewtonSecondLawWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(8, 6, 219, 96));
    QLabel* LabelM = AddLabel(GroupBox1, QStringLiteral("m:"), 10, 26);
    QLabel* LabelDm = AddLabel(GroupBox1, QStringLiteral("Δm:"), 10, 62);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(40, 26, 110, 16), 10, 100, 40);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(40, 62, 110, 16), 0, 50, 15);
    QLabel* Label9 = AddLabel(GroupBox1, QString(), 158, 27);
    QLabel* Label10 = AddLabel(GroupBox1, QString(), 158, 63);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel3, QStringLiteral("Results"), QRect(8, 6, 219, 150));
    QLabel* Label6 = AddLabel(GroupBox2, QString(), 110, 22);
    QLabel* Label7 = AddLabel(GroupBox2, QString(), 110, 48);
    QLabel* Label8 = AddLabel(GroupBox2, QString(), 110, 74);
    QLabel* Label12 = AddLabel(GroupBox2, QString(), 110, 100);
    QLabel* Label13 = AddLabel(GroupBox2, QString(), 110, 126);

    QPushButton* Btn_Sim = AddButton(AbPanel4, TSimRun::StartCaption, QRect(12, 10, 100, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel4, QStringLiteral("&Origin"), QRect(122, 10, 100, 25));

    TSimRun Run{*this, Btn_Sim};

    double Mass() const { return ScrollBar1->value() / 10.0; }
    double ExtraMass() const { return ScrollBar2->value() / 100.0; }
    void ScrollBar1Change();
    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton1Click();
    void FormClose() override;

private:
    void ResetMotion();
    int step_ = 0;
};

extern QPointer<TNewtonSecondLawWindow> NewtonSecondLawWindow;
