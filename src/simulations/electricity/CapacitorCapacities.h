#pragma once
// "Capacitor - Capacities": the capacity of six capacitor shapes (parallel plates with n gaps, spherical,
// a single sphere, cylindrical, two lines, two spheres) with a dielectric from a table of 79 or a typed
// permittivity. No picture: the window only calculates.
#include <QListWidget>
#include <QPointer>

#include "simulations/SimFrame.h"

constexpr int CapacityDielectricCount = 79;
// εr of the list's item index; 0 outside the list.
double CapacityPermittivity(int index);
const char* CapacityDielectricName(int index);

class TCapacitorCapacitiesWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TCapacitorCapacitiesWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel2, QStringLiteral("Kind of capacitor"), QRect(6, 4, 300, 158));
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel2, QStringLiteral("Dielectric "), QRect(312, 4, 354, 158));
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;

    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Inputs"), QRect(6, 4, 400, 162));
    QLabel* Label1 = AddLabel(GroupBox3, QString(), 10, 24);
    QLabel* Label2 = AddLabel(GroupBox3, QString(), 10, 52);
    QLabel* Label3 = AddLabel(GroupBox3, QString(), 10, 80);
    QLabel* Label4 = AddLabel(GroupBox3, QString(), 10, 108);
    QLabel* Label7 = AddLabel(GroupBox3, QStringLiteral("Permittivity:"), 10, 136);
    TMaskEdit* Ed_1 = AddMaskEdit(GroupBox3, QRect(250, 22, 90, 19));
    TMaskEdit* Ed_2 = AddMaskEdit(GroupBox3, QRect(250, 50, 90, 19));
    TMaskEdit* Ed_3 = AddMaskEdit(GroupBox3, QRect(250, 78, 90, 19));
    TMaskEdit* Ed_4 = AddMaskEdit(GroupBox3, QRect(250, 106, 90, 19));
    TMaskEdit* Ed_Perm = AddMaskEdit(GroupBox3, QRect(250, 134, 90, 19));
    // The number of plate gaps n, on the row of Ed_3.
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox3, QRect(250, 78, 90, 16), 1, 100, 1);
    QLabel* Label6 = AddLabel(GroupBox3, QStringLiteral("1"), 350, 80);

    QGroupBox* GroupBox4 = AddGroupBox(AbPanel1, QStringLiteral("Result"), QRect(412, 4, 254, 70));
    QLabel* Label5 = AddLabel(GroupBox4, QString(), 10, 30);

    QPushButton* Btn_Ebene_Berechnen = AddButton(AbPanel3, QStringLiteral("&Calculate"), QRect(200, 18, 75, 25));

    void ListBox1Click();
    void ListBox2Click();
    void ScrollBar1Change();
    void BitBtn1Click();
    void FormClose() override;

private:
    void ClearResult();
};

extern QPointer<TCapacitorCapacitiesWindow> CapacitorCapacitiesWindow;
