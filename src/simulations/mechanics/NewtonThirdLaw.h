#pragma once
// "Newton's third law": a hanging mass m pulls two coupled carts m1 and m2 over a table; the forces between
// the bodies come in equal and opposite pairs.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: a, the distance s of the carts, and the drawn lengths of the rope force on the
// carts ((m1 + m2) a / 45), of the force between the carts (m2 a / 45) and of the weight (m g / 45).
extern double CartAcceleration, CartDistance, PullForceArrow, CouplingForceArrow, WeightArrow;
// Newtons per unit of those lengths.
constexpr double CartArrowScale = 45;

constexpr double CartGravity = 9.81;
// a = m g / (m + m1 + m2).
double CartAccelerationOf(double m, double m1, double m2);
// The pause of step n (1-based) of 0.1 m in ms: the time the uniformly accelerated carts really take for it.
double CartStepPauseMs(int n, double a);

class TNewtonThirdLawWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TNewtonThirdLawWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(8, 6, 219, 120));
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(40, 24, 110, 16), 10, 100, 10);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(40, 58, 110, 16), 10, 100, 30);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox1, QRect(40, 92, 110, 16), 10, 100, 30);
    QLabel* Label9 = AddLabel(GroupBox1, QString(), 158, 25);
    QLabel* Label10 = AddLabel(GroupBox1, QString(), 158, 59);
    QLabel* Label14 = AddLabel(GroupBox1, QString(), 158, 93);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel3, QStringLiteral("Results"), QRect(8, 6, 219, 126));
    QLabel* Label6 = AddLabel(GroupBox2, QString(), 110, 22);
    QLabel* Label7 = AddLabel(GroupBox2, QString(), 110, 48);
    QLabel* Label8 = AddLabel(GroupBox2, QString(), 110, 74);
    QLabel* Label12 = AddLabel(GroupBox2, QString(), 110, 100);

    QPushButton* Btn_Sim = AddButton(AbPanel4, TSimRun::StartCaption, QRect(12, 10, 100, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel4, QStringLiteral("&Origin"), QRect(122, 10, 100, 25));

    TSimRun Run{*this, Btn_Sim};

    void ScrollBar1Change();
    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton1Click();
    void FormClose() override;

private:
    void Compute();
    int step_ = 0;
};

extern QPointer<TNewtonThirdLawWindow> NewtonThirdLawWindow;
