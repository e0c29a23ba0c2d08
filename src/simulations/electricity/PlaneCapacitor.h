#pragma once
// "Plane capacitor": a plate capacitor with its field lines for a chosen plate distance, plate area and
// dielectric, at constant charge (the voltage follows the geometry) or constant voltage (the charge does).
// The window owns the dielectric table, which the scene block reads through GetPermittivity.
#include <QListWidget>
#include <QPointer>

#include "simulations/SimFrame.h"

struct TDielectric {
    const char* Name;
    double Permittivity; // relative
};
constexpr int PlaneDielectricCount = 19;
// The dielectric of list item index; none outside the list.
const TDielectric* PlaneDielectricAt(int index);

class TPlaneCapacitorWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TPlaneCapacitorWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Parameters"), QRect(6, 6, 166, 262));
    QLabel* Label7 = AddLabel(GroupBox1, QStringLiteral("Plate distance:"), 10, 20);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(10, 38, 110, 16), 10, 80, 50); // s in cm
    QLabel* Label5 = AddLabel(GroupBox1, QString(), 128, 38);
    QLabel* Label8 = AddLabel(GroupBox1, QStringLiteral("Plate area:"), 10, 62);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(10, 80, 110, 16), 10, 70, 50); // A in cm²
    QLabel* Label6 = AddLabel(GroupBox1, QString(), 128, 80);
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Permittivity:"), 10, 106);
    QLabel* Label2 = AddLabel(GroupBox1, QString(), 100, 106);
    QListWidget* ListBox1 = nullptr;

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Selection"), QRect(6, 274, 166, 66));
    QRadioButton* RadioButton1 =
        AddRadioButton(GroupBox2, QStringLiteral("Constant charge"), QRect(10, 20, 150, 20), true);
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox2, QStringLiteral("Constant voltage"), QRect(10, 42, 150, 20), false);
    QPushButton* bsSkinButton1 = AddButton(AbPanel1, QStringLiteral("&Origin"), QRect(8, 360, 75, 25));

    // The voltage at constant charge, "U = 1 V" at constant voltage.
    QLabel* StaticText1 = AddStaticText(AbPanel2, QString(), 210, 350, clWhite);

    // εr of the chosen dielectric; 0 without one.
    double GetPermittivity() const;

    void ListBox1Click();
    // Change handler of both sliders and radio buttons; a slider enables "&Origin".
    void RadioButton1Click(QObject* Sender);
    void BitBtn1Click();
    void FormClose() override;
};

extern QPointer<TPlaneCapacitorWindow> PlaneCapacitorWindow;
