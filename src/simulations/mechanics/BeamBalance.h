#pragma once
// "Beam balance": two masses on the arms of a beam whose own centre of gravity hangs below the pivot; the
// beam settles where the torques balance. The scene block computes and shows the tilt and the torques.
#include <QPointer>

#include "simulations/SimFrame.h"

struct TBeamBalance {
    double Tilt = 0; // rad, positive when the left arm goes down
    double M1 = 0;   // torques in Nm: m1 g l cos(tilt), m2 g l cos(tilt), mB g s sin(tilt)
    double M2 = 0;
    double MB = 0;
};

// Masses in kg, arm length l and depth s of the beam's centre of gravity in m (mB, s > 0).
TBeamBalance BeamBalance(double m1, double m2, double mB, double l, double s);

class TBeamBalanceWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TBeamBalanceWindow(QWidget* parent = nullptr);

    // Masses m1, m2, mB (Position / 10 kg), arm length l and depth s (Position / 10 m).
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Options"), QRect(6, 6, 225, 214));
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Mass m<sub>1</sub>"), 8, 18);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(8, 36, 130, 16), 10, 80, 40);
    QLabel* Label6 = AddLabel(GroupBox1, QString(), 148, 37);
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("Mass m<sub>2</sub>"), 8, 56);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(8, 74, 130, 16), 10, 80, 40);
    QLabel* Label7 = AddLabel(GroupBox1, QString(), 148, 75);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("Mass m<sub>B</sub>"), 8, 94);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox1, QRect(8, 112, 130, 16), 10, 80, 40);
    QLabel* Label8 = AddLabel(GroupBox1, QString(), 148, 113);
    QLabel* Label4 = AddLabel(GroupBox1, QStringLiteral("Length l:"), 8, 132);
    QScrollBar* ScrollBar4 = AddScrollBar(GroupBox1, QRect(8, 150, 130, 16), 20, 80, 60);
    QLabel* Label9 = AddLabel(GroupBox1, QString(), 148, 151);
    QLabel* Label5 = AddLabel(GroupBox1, QStringLiteral("Length s:"), 8, 170);
    QScrollBar* ScrollBar5 = AddScrollBar(GroupBox1, QRect(8, 188, 130, 16), 20, 80, 60);
    QLabel* Label10 = AddLabel(GroupBox1, QString(), 148, 189);

    // Written by the scene block: the tilt and the three torques.
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 226, 225, 112));
    QLabel* Label11 = AddLabel(GroupBox2, QStringLiteral("Angle of inclination:"), 8, 20);
    QLabel* Label12 = AddLabel(GroupBox2, QString(), 130, 20);
    QLabel* Label13 = AddLabel(GroupBox2, QStringLiteral("Moment M1:"), 8, 42);
    QLabel* Label16 = AddLabel(GroupBox2, QString(), 130, 42);
    QLabel* Label14 = AddLabel(GroupBox2, QStringLiteral("Moment M2:"), 8, 64);
    QLabel* Label17 = AddLabel(GroupBox2, QString(), 130, 64);
    QLabel* Label15 = AddLabel(GroupBox2, QStringLiteral("Moment MB:"), 8, 86);
    QLabel* Label18 = AddLabel(GroupBox2, QString(), 130, 86);

    // Change handler of the five sliders: the echo labels, then the picture.
    void ScrollBar1Change();
    void FormClose() override;

private:
    void ShowEchoLabels();
};

extern QPointer<TBeamBalanceWindow> BeamBalanceWindow;
