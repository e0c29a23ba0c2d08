#pragma once
// The quantity converter: one of 13 kinds of quantity, one unit on each side, a number; shows the factor
// between the two units and the converted number. The unit tables are built into the program (UnitTables).
#include <QPointer>

#include <optional>
#include <utility>

#include "reference/RefFrame.h"
#include "reference/UnitTables.h"

class AbPanel;
class QGroupBox;
class QLabel;
class QListWidget;
class QToolButton;
class TMaskEdit;

class TPhysicalQuantitiesWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TPhysicalQuantitiesWindow(QWidget* parent = nullptr);

    AbPanel* AbPanel1 = nullptr;
    AbPanel* AbPanel2 = nullptr;
    AbPanel* AbPanel3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    // The kind buttons in the order of TQuantityKind.
    QToolButton* KindButtons[QuantityKindCount] = {};
    QListWidget* Lb_Links = nullptr;
    QListWidget* Lb_Rechts = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    TMaskEdit* Ed_Faktor = nullptr;
    QLabel* StaticText1 = nullptr; // "Conversion factor:" 1 left unit = f right units
    QLabel* StaticText2 = nullptr; // "Relation:" the typed number of left units = r right units
    QPushButton* Btn_Fertig = nullptr;

    // The kind last chosen; none until the first choice.
    std::optional<TQuantityKind> QuantityKind;
    long double ConversionValue = 0;

    void FormCreate();
    void FormActivate() override;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton14Click();
    void Lb_LinksClick();
    void Ed_FaktorChange();
    void Ed_FaktorClick();
    void Ed_FaktorExit();
    void FormClose() override;

    long double ConvertMass() { return Convert(TQuantityKind::Mass); }
    long double ConvertLength() { return Convert(TQuantityKind::Length); }
    long double ConvertTime() { return Convert(TQuantityKind::Time); }
    long double ConvertSurface() { return Convert(TQuantityKind::Surface); }
    long double ConvertEnergy() { return Convert(TQuantityKind::Energy); }
    long double ConvertForce() { return Convert(TQuantityKind::Force); }
    long double ConvertVolume() { return Convert(TQuantityKind::Volume); }
    long double ConvertPressure() { return Convert(TQuantityKind::Pressure); }
    long double ConvertVelocity() { return Convert(TQuantityKind::Velocity); }
    long double ConvertPower() { return Convert(TQuantityKind::Power); }
    long double ConvertPrefixes() { return Convert(TQuantityKind::Prefixes); }
    long double ConvertAcceleration() { return Convert(TQuantityKind::Acceleration); }
    long double ConvertAmperage() { return Convert(TQuantityKind::Amperage); }

private:
    // The conversion error box for a typed character that is no part of a number.
    void ChooseKind(TQuantityKind kind);
    // f[L] * ConversionValue / f[R] for the selected positions; 0 unless both lists have a selection.
    long double Convert(TQuantityKind kind) const;
    void SetStaticText(QLabel* text, const QString& value);
    // The widths the factor (first) and the relation (second) texts may take.
    std::pair<int, int> ResultWidths{0, 0};
    void SetResultsVisible(bool visible);
};

extern QPointer<TPhysicalQuantitiesWindow> PhysicalQuantitiesWindow;
