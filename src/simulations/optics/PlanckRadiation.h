#pragma once
// "Planck radiation formula": the spectral exitance of a black body after Planck's law for up to five
// temperatures, the table of T1 over a grid of 10,000 wavelengths, and the wavelength of maximum exitance of
// each temperature after Wien's displacement law. The scene draws T1 as a coloured surface or all five as
// lines.
#include <QPointer>

#include <array>
#include <utility>

#include "platform/TabListBox.h"
#include "simulations/SimFrame.h"

// Hand-over to the painter's world window: the top of the intensity axis in W/(m²·nm) (1.1 times the
// largest intensity shown; 4000 before the first calculation), and the position of the "Range:" slider:
// the wavelength axis runs from 0 to 5000 + 2000 * PlanckRange nm.
extern double PlanckPeak;
extern int PlanckRange;

// The wavelength grid: 10, 20, ..., 100000 nm.
constexpr int PlanckGridCount = 10000;
constexpr double PlanckGridStep = 10; // nm
inline double PlanckGridWavelength(int i) {
    return PlanckGridStep * (i + 1);
}

// Planck's law: the spectral exitance M = 2 pi h c² / λ⁵ / (exp(h c / (λ k T)) - 1) in W/(m²·nm) at the
// wavelength λ (nm) and temperature T (K); 0 where the exponential overflows (short waves, low T).
double PlanckIntensity(double wavelengthNm, double T);
// Wien's displacement law: the wavelength of maximum exitance in nm.
double WienWavelength(double T);
// The least and the greatest intensity of T over the wavelengths λ0 .. λ1 (nm): the curve has one maximum, at
// Wien's wavelength.
std::pair<double, double> PlanckIntensityRange(double lambda0, double lambda1, double T);
// The largest intensity of T on the grid.
double PlanckGridMaximum(double T);

class TPlanckRadiationWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TPlanckRadiationWindow(QWidget* parent = nullptr);

    PaintBox* const Paintbox2 = PaintBox2;

    // Temperatures an edit keeps when it is left: below the lowest it becomes that, above the highest the
    // start value of T1.
    static constexpr int LowestTemperature = 200;
    static constexpr int HighestTemperature = 9999;
    static constexpr int ResetTemperature = 2500;
    static constexpr int TemperatureCount = 5;

    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel1, QStringLiteral("Temperatures in [K]"), QRect(6, 4, 228, 150));
    std::array<QLabel*, TemperatureCount> TLabels{};      // "T1:" .. "T5:" (Label11 .. Label15)
    std::array<TMaskEdit*, TemperatureCount> Edits{};     // Ed_1 .. Ed_5
    std::array<QLabel*, TemperatureCount> LambdaLabels{}; // "λ =" (Label17 .. Label21)
    std::array<QLabel*, TemperatureCount> WienLabels{};   // Label2, Label3, Label4, Label6, Label7
    std::array<QLabel*, TemperatureCount> Shapes{};       // colour keys Shape1 .. Shape5
    TMaskEdit* Ed_1 = nullptr;
    TMaskEdit* Ed_2 = nullptr;
    TMaskEdit* Ed_3 = nullptr;
    TMaskEdit* Ed_4 = nullptr;
    TMaskEdit* Ed_5 = nullptr;
    QLabel* Label2 = nullptr;

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Representation"), QRect(6, 158, 228, 78));
    QRadioButton* RadioButton1 = AddRadioButton(GroupBox1, QStringLiteral("Surface (T1)"), QRect(8, 18, 105, 20), true);
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox1, QStringLiteral("Line (T1-T5)"), QRect(116, 18, 105, 20), false);
    QLabel* Label10 = AddLabel(GroupBox1, QStringLiteral("Range:"), 8, 50);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(54, 50, 160, 16), 0, 25, 0);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Numerical results for T1"), QRect(6, 240, 228, 170));
    QLabel* Label5 = AddLabel(GroupBox2, QStringLiteral("Wavelength"), 8, 18);
    QLabel* Label8 = AddLabel(GroupBox2, QStringLiteral("λ [nm]"), 8, 32);
    QLabel* Label1 = AddLabel(GroupBox2, QStringLiteral("Intensity P"), 100, 18);
    QLabel* IntensityUnit = AddLabel(GroupBox2, QStringLiteral("P [W/(m²·nm)]"), 100, 32);
    TTabListBox* ListBox1 = nullptr;
    QLabel* Label16 = AddLabel(GroupBox2, QStringLiteral("max. wavelength λ ="), 8, 146);
    QLabel* Label9 = AddLabel(GroupBox2, QString(), 148, 146);

    QPushButton* Btn_Ebene_Berechnen = AddButton(AbPanel3, QStringLiteral("&Calculate"), QRect(16, 12, 100, 25));

    bool LineMode() const { return RadioButton2->isChecked(); }
    // Temperature i (0 for T1) in K: the edit's number, or the last valid one while the edit holds none.
    double Temperature(int i) const;

    void Button1Click();
    void RadioButton1Click();
    void ScrollBar1Change();
    void Ed_1Exit(TMaskEdit* edit);
    // PlanckPeak := 1.1 times the largest grid intensity of T1, or of T1 .. T5.
    void PlanckPeakScan(bool AllTemperatures);
    void FormClose() override;

protected:
    void NumberEditExit(TMaskEdit* edit) override;

private:
    void PlaceT1Wavelength();
    std::array<int, TemperatureCount> lastValid_{};
};

extern QPointer<TPlanckRadiationWindow> PlanckRadiationWindow;
