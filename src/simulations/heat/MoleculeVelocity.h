#pragma once
// "Velocity of molecules": the Maxwell speed distribution of a gas from the list at six temperatures, and the
// three characteristic speeds of the gas at 200 K.
#include <QListWidget>
#include <QPointer>

#include "simulations/SimFrame.h"

// Hand-over to the painter's world window: the wide speed range (twice the first one).
extern bool SpeedZoomed;

// The temperatures of the curves drawn, in K.
constexpr double SpeedCurveTemperatures[] = {200, 300, 400, 800, 1000, 1200};

struct TMoleculeGas {
    const char* Name;
    double Rs;   // specific gas constant, J/(kg K)
    double YMax; // top of the picture's y range, per km/s
};
constexpr int MoleculeGasCount = 30;
// The gas of list item index; none outside the list.
const TMoleculeGas* MoleculeGasAt(int index);

// The characteristic speeds in m/s at temperature T (K) for the specific gas constant Rs.
double MostProbableSpeed(double Rs, double T); // sqrt(2 Rs T), where the distribution peaks
double RmsSpeed(double Rs, double T);          // sqrt(3 Rs T)
double MeanSpeed(double Rs, double T);         // sqrt(8 Rs T / pi)
// The Maxwell distribution of the speed v (m/s), per km/s: its integral over v in m/s is 1000.
double SpeedDistribution(double Rs, double T, double v);
// The end of the speed axis in m/s: 1500 m/s, or for a gas whose hottest curve peaks beyond that the next round
// speed past the peak; zoomed out twice as far.
double SpeedAxisEnd(const TMoleculeGas& gas, bool zoomedOut);

class TMoleculeVelocityWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TMoleculeVelocityWindow(QWidget* parent = nullptr);

    // The temperature of the three speeds shown.
    static constexpr double ResultTemperature = 200;

    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel1, QStringLiteral("Selection"), QRect(6, 6, 225, 150));
    QListWidget* ListBox1 = nullptr;

    // The results name the temperature they are for.
    QGroupBox* GroupBox1 =
        AddGroupBox(AbPanel1, QStringLiteral("Results at %1 K").arg(ResultTemperature), QRect(6, 160, 225, 96));
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Most probable speed:"), 8, 22);
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("RMS speed:"), 8, 46);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("Mean speed:"), 8, 70);
    QLabel* Label5 = AddLabel(GroupBox1, QString(), 144, 22);
    QLabel* Label6 = AddLabel(GroupBox1, QString(), 144, 46);
    QLabel* Label9 = AddLabel(GroupBox1, QString(), 144, 70);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Representation"), QRect(6, 260, 225, 48));
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox2, QStringLiteral("Velocities"), QRect(10, 20, 120, 20), false);

    // Named for what it does next: "&Zoom out" widens the speed axis, "&Zoom in" narrows it again.
    QPushButton* BitBtn1 = AddButton(AbPanel1, QStringLiteral("&Zoom out"), QRect(12, 350, 100, 25));

    // Speed and share under the mouse.
    QLabel* Label28 = AddReadOutLabel(QPoint(32, 466));

    void ShowSpeeds();
    void ListBox1Click();
    void CheckBox1Click();
    void BitBtn1Click();
    void Paintbox2MouseMove(TShiftState Shift, int X, int Y);
    void FormClose() override;

private:
    // The picture on new axes (another gas or zoom), without the read-out of the old ones.
    void RedrawAxes();
};

extern QPointer<TMoleculeVelocityWindow> MoleculeVelocityWindow;
