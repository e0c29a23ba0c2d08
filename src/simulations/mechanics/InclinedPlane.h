#pragma once
// "Inclined plane": a block of weight G on a plane of angle alpha, with the friction of a chosen pair of
// materials. The scene block computes the forces and shows whether the block slides or tips over.
#include <QListWidget>
#include <QPointer>

#include "simulations/SimFrame.h"

struct TInclinedPlane {
    double StaticCoefficient = 0;  // mu0
    double SlidingCoefficient = 0; // mu
    double NormalForce = 0;        // G cos(alpha)
    double DownhillForce = 0;      // G sin(alpha)
    double StaticFriction = 0;     // largest static friction, mu0 FN
    double SlidingFriction = 0;    // mu FN
    double Friction = 0;           // what acts: the downhill force while mu0 FN holds it, mu FN once it slides
    double Slope = 0;              // tan(alpha)
    double SlopePercent = 0;       // 100 tan(alpha)
    bool Tilts = false;            // the centre of gravity lies beyond the lower front edge
    bool Slides = false;           // static friction cannot hold the block, and it does not tip
};

// The material pairs in list order.
int MaterialPairCount();
QString MaterialPairName(int index);

// alpha in degrees, G in N, material the list index (-1 or outside the list: the default pair).
// The block is 4 wide and G / 20 high.
TInclinedPlane InclinedPlane(double alphaDeg, double G, int material);

class TInclinedPlaneWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TInclinedPlaneWindow(QWidget* parent = nullptr);

    // Angle (Position / 10 degrees), weight G (Position N) and the materials.
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(6, 6, 239, 206));
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Angle of inclin.:"), 8, 18);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(8, 36, 150, 16), 1, 600, 300);
    QLabel* Label6 = AddLabel(GroupBox1, QString(), 168, 37);
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("Weight force G:"), 8, 58);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(8, 76, 150, 16), 50, 200, 80);
    QLabel* Label7 = AddLabel(GroupBox1, QString(), 168, 77);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("Materials"), 8, 98);
    QListWidget* ListBox1 = new QListWidget(GroupBox1);

    // Written by the scene block (no unit texts: the captions carry them).
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 216, 239, 152));
    QLabel* Label4 = AddLabel(GroupBox2, QStringLiteral("Static friction coeff.:"), 8, 18);
    QLabel* Label14 = AddLabel(GroupBox2, QString(), 170, 18);
    QLabel* Label5 = AddLabel(GroupBox2, QStringLiteral("Kinetic friction coeff.:"), 8, 34);
    QLabel* Label15 = AddLabel(GroupBox2, QString(), 170, 34);
    QLabel* Label8 = AddLabel(GroupBox2, QStringLiteral("Static friction force [N]:"), 8, 50);
    QLabel* Label17 = AddLabel(GroupBox2, QString(), 170, 50);
    QLabel* Label9 = AddLabel(GroupBox2, QStringLiteral("Kinetic friction force [N]:"), 8, 66);
    QLabel* Label18 = AddLabel(GroupBox2, QString(), 170, 66);
    QLabel* Label10 = AddLabel(GroupBox2, QStringLiteral("Slope:"), 8, 82);
    QLabel* Label19 = AddLabel(GroupBox2, QString(), 170, 82);
    QLabel* Label11 = AddLabel(GroupBox2, QStringLiteral("Grade resistance [N]:"), 8, 98);
    QLabel* Label20 = AddLabel(GroupBox2, QString(), 170, 98);
    QLabel* Label12 = AddLabel(GroupBox2, QStringLiteral("Normal force [N]:"), 8, 114);
    QLabel* Label21 = AddLabel(GroupBox2, QString(), 170, 114);
    QLabel* Label13 = AddLabel(GroupBox2, QStringLiteral("Slope in [%]:"), 8, 130);
    QLabel* Label22 = AddLabel(GroupBox2, QString(), 170, 130);

    // Change handler of the two sliders and the list: the echo labels, then the picture.
    void ScrollBar1Change();
    void FormClose() override;

private:
    void ShowEchoLabels();
};

extern QPointer<TInclinedPlaneWindow> InclinedPlaneWindow;
