#pragma once
// "Resistance laws": the resistance of a conductor, R = ρ l / A, and its temperature dependence,
// R_t = R20 (1 + α (t - 20 °C)), each with a material table or typed values. Clicking a field of one side
// selects that side for "&Calculate". No picture: the window only calculates.
#include <QListWidget>
#include <QPointer>

#include "simulations/SimFrame.h"

struct TMaterialValue {
    const char* Name;
    double Value;
};
constexpr int ResistivityCount = 35;
constexpr int TemperatureCoefficientCount = 33;
// ρ in Ω mm²/m and α in 10⁻³/K of the lists' item index; none outside the lists.
const TMaterialValue* ResistivityAt(int index);
const TMaterialValue* TemperatureCoefficientAt(int index);

class TResistanceLawsWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TResistanceLawsWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel2, QStringLiteral("Selection"), QRect(6, 2, 660, 46));
    QRadioButton* RadioButton1 =
        AddRadioButton(GroupBox1, QStringLiteral("Conductor resistance "), QRect(10, 20, 300, 20), true);
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox1, QStringLiteral("Resistor: Temperature dependence"), QRect(340, 20, 300, 20), false);

    // Left: the conductor.
    QLabel* Label1 = AddLabel(AbPanel1, QStringLiteral("Length l:"), 10, 12);
    TMaskEdit* Ed_1 = AddMaskEdit(AbPanel1, QRect(150, 10, 82, 19));
    QLabel* Label2 = AddLabel(AbPanel1, QStringLiteral("Cross-sectional area A:"), 10, 40);
    TMaskEdit* Ed_2 = AddMaskEdit(AbPanel1, QRect(150, 38, 82, 19));
    QLabel* Label3 = AddLabel(AbPanel1, QStringLiteral("Spec. resistance:"), 10, 68);
    TMaskEdit* Ed_3 = AddMaskEdit(AbPanel1, QRect(150, 66, 82, 19));
    QLabel* Label28 = AddLabel(AbPanel1, QStringLiteral("Material:"), 10, 96);
    QListWidget* ListBox1 = nullptr;
    QLabel* Label30 = AddLabel(AbPanel1, QStringLiteral("Conductor resistance  R ="), 10, 250);
    QLabel* Label5 = AddLabel(AbPanel1, QString(), 170, 250);

    // Right: the temperature dependence.
    QLabel* Label4 = AddLabel(AbPanel3, QStringLiteral("Resistor:"), 10, 12);
    TMaskEdit* Ed_4 = AddMaskEdit(AbPanel3, QRect(150, 10, 82, 19));
    QLabel* Label6 = AddLabel(AbPanel3, QStringLiteral("Temperature:"), 10, 40);
    TMaskEdit* Ed_5 = AddMaskEdit(AbPanel3, QRect(150, 38, 82, 19));
    QLabel* Label7 = AddLabel(AbPanel3, QStringLiteral("Temp. coeff.:"), 10, 68);
    TMaskEdit* Ed_6 = AddMaskEdit(AbPanel3, QRect(150, 66, 82, 19));
    QLabel* Label29 = AddLabel(AbPanel3, QStringLiteral("Material:"), 10, 96);
    QListWidget* ListBox2 = nullptr;
    QLabel* Label31 = AddLabel(AbPanel3, QStringLiteral("Resistance R"), 10, 250);
    QLabel* Label32 = AddLabel(AbPanel3, QStringLiteral("t"), 82, 255);
    QLabel* Label33 = AddLabel(AbPanel3, QStringLiteral("="), 90, 250);
    QLabel* Label8 = AddLabel(AbPanel3, QString(), 170, 250);

    QPushButton* Btn_Ebene_Berechnen = AddButton(AbPanel4, QStringLiteral("&Calculate"), QRect(200, 18, 75, 25));

    void ListBox1Click();
    void ListBox2Click();
    // A click into a field: select all, and tick the side the field belongs to.
    void Ed_1Click(TMaskEdit* Sender);
    void BitBtn1Click();
    void FormClose() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

extern QPointer<TResistanceLawsWindow> ResistanceLawsWindow;
