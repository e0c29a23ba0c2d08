#pragma once
// "Buoyant force in liquids": a body of density rhoB in a liquid of density rhoL floats, hovers or sinks.
// The scene block computes the forces and the draught from the two density sliders.
#include <QListWidget>
#include <QPointer>

#include "simulations/SimFrame.h"

struct TBuoyancy {
    double Ratio = 0;        // rhoB / rhoL: the immersed fraction of a swimming body
    double Weight = 0;       // N, rhoB * 100 (the body's volume gives 100 N per kg/dm³)
    double BuoyantForce = 0; // N, rhoL * 100, the body fully immersed
    double Mass = 0;         // kg, weight / 9.81
    double Depth = 0;        // world units from the surface down to the body's bottom
};

// Densities in kg/dm³, rhoL > 0.
TBuoyancy Buoyancy(double bodyDensity, double liquidDensity);

// The solids and liquids of the two lists, with their densities in kg/dm³.
int SolidCount();
QString SolidName(int index);
double SolidDensity(int index);
int LiquidCount();
QString LiquidName(int index);
double LiquidDensityOf(int index);

class TBuoyantForceWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TBuoyantForceWindow(QWidget* parent = nullptr);

    // The liquid: density (Position / 100 kg/dm³) and the list of liquids.
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Liquid"), QRect(6, 6, 257, 112));
    QLabel* Label7 = AddLabel(GroupBox1, QStringLiteral("Density:"), 8, 20);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(8, 40, 110, 16), 1, 500, 100);
    QLabel* Label9 = AddLabel(GroupBox1, QString(), 8, 62);
    QListWidget* ListBox2 = new QListWidget(GroupBox1);

    // The body: density and the list of solids.
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Body"), QRect(6, 122, 257, 112));
    QLabel* Label8 = AddLabel(GroupBox2, QStringLiteral("Density:"), 8, 20);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox2, QRect(8, 40, 110, 16), 1, 500, 60);
    QLabel* Label10 = AddLabel(GroupBox2, QString(), 8, 62);
    QListWidget* ListBox1 = new QListWidget(GroupBox2);

    // Written by the scene block.
    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 238, 257, 130));
    QLabel* Label3 = AddLabel(GroupBox3, QStringLiteral("Weight of body [N]:"), 8, 18);
    QLabel* Label4 = AddLabel(GroupBox3, QString(), 140, 18);
    QLabel* Label1 = AddLabel(GroupBox3, QStringLiteral("Buoyant force [N]:"), 8, 36);
    QLabel* Label2 = AddLabel(GroupBox3, QString(), 140, 36);
    QLabel* Label5 = AddLabel(GroupBox3, QStringLiteral("Draught:"), 8, 54);
    QLabel* Label6 = AddLabel(GroupBox3, QString(), 140, 54);
    QLabel* Label11 = AddLabel(GroupBox3, QStringLiteral("Mass [kg]:"), 8, 72);
    QLabel* Label12 = AddLabel(GroupBox3, QString(), 140, 72);
    QLabel* Label13 = AddLabel(GroupBox3, QString(), 8, 96);
    QLabel* Label14 = AddLabel(GroupBox3, QString(), 140, 96);

    // OnClick of both lists: the chosen densities onto the sliders.
    void ListBox1Click();
    // OnChange of both sliders.
    void ScrollBar1Change();
    // OnMouseDown of both sliders: a density set by hand belongs to no material.
    void ScrollBar1MouseDown();
    void FormClose() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TBuoyantForceWindow> BuoyantForceWindow;
