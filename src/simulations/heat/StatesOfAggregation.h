#pragma once
// "States of aggregation": the heating curve of one kilogram of a substance from the list, from absolute
// zero through melting and boiling into the gas, with the substance's melting and boiling data.
#include <QListWidget>
#include <QPointer>

#include <array>

#include "simulations/SimFrame.h"

// Hand-over to the scene and its world window: the chosen substance's melting and boiling temperatures in
// °C, heats of melting and boiling in kJ/kg and its specific heat capacity in kJ/(kg K).
extern double MeltingTemperature, MeltingHeat, BoilingTemperature, BoilingHeat, SpecificHeat;

// The corners of the heating curve of one kilogram (heat Q in kJ/kg from absolute zero, T in °C): absolute
// zero, the start and end of melting, the start and end of boiling, and the gas warmed through half the room
// the picture leaves above the boiling point. A warming leg takes c ΔT, a change of state its latent heat.
struct THeatingPoint {
    double Q, T;
};
std::array<THeatingPoint, 6> HeatingCurve(double c, double tm, double lm, double tb, double lv);
// Top of the picture: 10 % of the boiling point's distance from absolute zero above it.
double HeatingCurveTop(double tb);
// Right end of the picture: 10 % beyond the end of the gas leg.
double HeatingCurveRight(const std::array<THeatingPoint, 6>& curve);

struct TSubstance {
    const char* Name;
    double MeltingTemperature; // °C
    double MeltingHeat;        // kJ/kg
    double BoilingTemperature; // °C
    double BoilingHeat;        // kJ/kg
    double HeatCapacity;       // kJ/(kg K)
};
constexpr int SubstanceCount = 57;
// The substance of table row index (the list shows the table sorted by name); all zeros outside the table.
TSubstance SubstanceAt(int index);

// A legend swatch: a rectangle hatched with backward diagonals in one colour.
class THatchSwatch : public QWidget {
public:
    THatchSwatch(QWidget* parent, const QRect& bounds, QColor hatch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor hatch_;
};

class TStatesOfAggregationWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TStatesOfAggregationWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Material"), QRect(6, 6, 245, 178));
    QListWidget* ListBox1 = nullptr;

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 188, 245, 150));
    QLabel* Label1 = AddLabel(GroupBox2, QStringLiteral("Melting temp:"), 8, 22);
    QLabel* Label2 = AddLabel(GroupBox2, QStringLiteral("Melting heat:"), 8, 47);
    QLabel* Label3 = AddLabel(GroupBox2, QStringLiteral("Boiling temp.:"), 8, 72);
    QLabel* Label7 = AddLabel(GroupBox2, QStringLiteral("Boiling heat:"), 8, 97);
    QLabel* Label8 = AddLabel(GroupBox2, QStringLiteral("Heat cap.:"), 8, 122);
    QLabel* Label4 = AddLabel(GroupBox2, QString(), 96, 22);
    QLabel* Label5 = AddLabel(GroupBox2, QString(), 96, 47);
    QLabel* Label6 = AddLabel(GroupBox2, QString(), 96, 72);
    QLabel* Label9 = AddLabel(GroupBox2, QString(), 96, 97);
    QLabel* Label10 = AddLabel(GroupBox2, QString(), 96, 122);
    // Legend of the hatched areas: melting beside the heat of melting, boiling beside the heat of boiling.
    THatchSwatch* Shape1 = new THatchSwatch(GroupBox2, QRect(210, 45, 24, 17), Qt::black);
    THatchSwatch* Shape2 = new THatchSwatch(GroupBox2, QRect(210, 95, 24, 17), Qt::blue);
    // The plain numbers of the chosen row: melting temperature, melting heat, boiling temperature and
    // boiling heat (hidden).
    QLabel* Label11 = AddLabel(GroupBox2, QString(), 0, 0);
    QLabel* Label12 = AddLabel(GroupBox2, QString(), 0, 0);
    QLabel* Label13 = AddLabel(GroupBox2, QString(), 0, 0);
    QLabel* Label14 = AddLabel(GroupBox2, QString(), 0, 0);

    // Heat and temperature under the mouse.
    QLabel* Label28 = AddReadOutLabel(QPoint(32, 464));

    void ShowMaterial();
    void ListBox1Click();
    void Paintbox2MouseMove(TShiftState Shift, int X, int Y);
    void FormClose() override;
};

extern QPointer<TStatesOfAggregationWindow> StatesOfAggregationWindow;
