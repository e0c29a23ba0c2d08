#pragma once
// "Mixing rule": the common temperature of two bodies brought together (Richmann's rule),
// T = (c1 m1 T1 + c2 m2 T2) / (c1 m1 + c2 m2), with each body's specific heat capacity taken from a list
// of liquids or typed in. No picture: the window only calculates.
#include <QListWidget>
#include <QPointer>

#include <optional>

#include "simulations/SimFrame.h"

struct THeatCapacity {
    const char* Name;
    double Value; // kJ/(kg K)
};
constexpr int MixingLiquidCount = 36;
// The liquid of table row index (the list shows the table sorted by name); none outside the table.
const THeatCapacity* MixingLiquidAt(int index);

// The mixing temperature; empty when the bodies hold no heat capacity at all (c1 m1 + c2 m2 = 0) or a
// value is not finite.
std::optional<double> MixingTemperature(double c1, double m1, double t1, double c2, double m2, double t2);

class TMixingRuleWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TMixingRuleWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel2, QStringLiteral("Inputs"), QRect(6, 4, 660, 87));
    // Wide enough for a signed temperature of six places and three decimals; the masses alike.
    TMaskEdit* Ed_M1 = AddMaskEdit(GroupBox2, QRect(110, 24, 81, 19));
    TMaskEdit* Ed_T1 = AddMaskEdit(GroupBox2, QRect(110, 54, 81, 19));
    TMaskEdit* Ed_M2 = AddMaskEdit(GroupBox2, QRect(440, 24, 81, 19));
    TMaskEdit* Ed_T2 = AddMaskEdit(GroupBox2, QRect(440, 54, 81, 19));

    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Heat capacity material 1"), QRect(6, 4, 326, 222));
    QGroupBox* GroupBox4 = AddGroupBox(AbPanel1, QStringLiteral("Heat capacity material 2"), QRect(340, 4, 326, 222));
    TMaskEdit* Ed_W1 = AddMaskEdit(GroupBox3, QRect(152, 24, 74, 19));
    TMaskEdit* Ed_W2 = AddMaskEdit(GroupBox4, QRect(152, 24, 74, 19));
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel3, QStringLiteral("Result"), QRect(6, 4, 311, 58));
    QLabel* Label1 = AddLabel(GroupBox1, QString(), 20, 26);

    QPushButton* Btn_Ebene_Berechnen = AddButton(AbPanel4, QStringLiteral("&Calculate"), QRect(70, 22, 75, 25));

    void ListBox1Click();
    void ListBox2Click();
    // The heat capacity of the list's chosen item (0 without one).
    double HeatCapacityOf(const QListWidget* list) const;
    void BitBtn1Click();
    void FormClose() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowCapacity(TMaskEdit* edit, const QListWidget* list);
};

extern QPointer<TMixingRuleWindow> MixingRuleWindow;
