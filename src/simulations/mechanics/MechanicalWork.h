#pragma once
// "Mechanical work": a body pulled 20 m over a rough plane by a force at an angle; the work of the force,
// the work against friction, their sum and the speed it gives the body.
#include <QPointer>

#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// Hand-over to the scene: the distance pulled in m (0 at rest).
extern double WorkDistance;

struct TWorkResult {
    double ForceWork = 0;    // W_F = F cos(alpha) s
    double FrictionWork = 0; // W_Fr = -mu N s, never positive
    double NetWork = 0;      // W_F + W_Fr
    double Speed = 0;        // from W = m v^2 / 2
    double NormalForce = 0;  // G - F sin(alpha), 0 once the force lifts the body
};

// The works after s metres for weight G in N, friction coefficient mu, force F in N at alphaDeg above the
// plane. The normal force G - F sin(alpha) is taken as 0 once the force lifts the body.
TWorkResult MechanicalWork(double G, double mu, double F, double alphaDeg, double s);

class TMechanicalWorkWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TMechanicalWorkWindow(QWidget* parent = nullptr);

    // Sliders (read by the scene): weight G in N, mu * 100, angle alpha in degrees, force F in N.
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(8, 6, 204, 172));
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(36, 22, 110, 16), 10, 30, 15);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(36, 60, 110, 16), 10, 30, 20);
    QScrollBar* ScrollBar4 = AddScrollBar(GroupBox1, QRect(36, 98, 110, 16), 10, 40, 20);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox1, QRect(36, 136, 110, 16), 0, 40, 30);
    QLabel* Label9 = AddLabel(GroupBox1, QString(), 154, 23);
    QLabel* Label10 = AddLabel(GroupBox1, QString(), 154, 61);
    QLabel* Label15 = AddLabel(GroupBox1, QString(), 154, 99);
    QLabel* Label16 = AddLabel(GroupBox1, QString(), 154, 137);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(218, 6, 274, 172));
    QLabel* Label6 = AddLabel(GroupBox2, QString(), 200, 24);
    QLabel* Label7 = AddLabel(GroupBox2, QString(), 200, 50);
    QLabel* Label17 = AddLabel(GroupBox2, QString(), 200, 82);
    QLabel* Label8 = AddLabel(GroupBox2, QString(), 200, 110);
    QLabel* Label18 = AddLabel(GroupBox2, QString(), 200, 138);

    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(57, 40, 75, 25));
    QPushButton* bsSkinButton1 = AddButton(AbPanel3, QStringLiteral("&Origin"), QRect(57, 76, 75, 25));

    TSimRun Run{*this, Btn_Sim};

    // Change handler of the four sliders, and the rest state.
    void ScrollBar1Change();
    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton1Click();
    void FormClose() override;

private:
    void ShowEchoLabels();
    int step_ = 0;
};

extern QPointer<TMechanicalWorkWindow> MechanicalWorkWindow;
