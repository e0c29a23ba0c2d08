#include "simulations/optics/PlanckRadiation.h"

#include <QEvent>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "platform/TColor.h"

QPointer<TPlanckRadiationWindow> PlanckRadiationWindow;
double PlanckPeak = 4000;
int PlanckRange = 0;

namespace {

const WindowRegistrar registerPlanckRadiationWindow(QStringLiteral("PlanckschesStrahlungsgesetz1"),
                                                    FormWindow(QStringLiteral("Planck radiation formula"),
                                                               PlanckRadiationWindow));

TSimFrameRow PlanckRadiationWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 45;
    row.Caption = QStringLiteral("Planck radiation formula");
    row.HelpContext = 8700;
    row.ClientSize = {742, 493};
    row.ClientBox = 5;
    row.Panels = {QRect(478, 68, 240, 415), QRect(24, 68, 447, 362), QRect(24, 434, 447, 50)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {3, QRect(330, 12, 100, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    return row;
}

constexpr double PeakMargin = 1.1;
constexpr double PeakBeforeCalculation = 4000;
constexpr int ListTabWidth = 50;
constexpr int ListDigits = 6; // significant digits of the intensities, so their column fits the list
const QString TemperatureMask = QStringLiteral("99999;1; ");
constexpr int TemperatureDigits = 5;
constexpr int StartTemperatures[TPlanckRadiationWindow::TemperatureCount] = {2500, 3000, 3500, 4000, 4500};
constexpr TColor KeyColors[TPlanckRadiationWindow::TemperatureCount] = {clBlack, clBlue, clGreen, clRed, clPurple};
// Rows of the temperature group, and where T1's "λ =" and value stand in the two modes.
constexpr int FirstRowTop = 20, RowHeight = 25;
constexpr int EditLeft = 30, EditWidth = 56, EditHeight = 20, KeyLeft = 96, KeySize = 12;
constexpr int LambdaLeftSurface = 96, WienLeftSurface = 120, LambdaLeftLine = 120, WienLeftLine = 144;

// The temperature in an edit's text; none for a text that is no number.
std::optional<int> EditTemperature(const TMaskEdit* edit) {
    int t = 0;
    if (!ReadWholeNumberField(edit, t)) return std::nullopt;
    return t;
}

} // namespace

double PlanckIntensity(double wavelengthNm, double T) {
    constexpr double h = 6.62607015e-34; // J s
    constexpr double c = 299792458;      // m/s
    constexpr double k = 1.380649e-23;   // J/K
    constexpr double PerNanometre = 1e-9;
    const double lambda = wavelengthNm * 1e-9;
    const double u = h * c / (k * lambda * T);
    const double denominator = std::expm1(u);
    if (!std::isfinite(denominator) || denominator <= 0) return 0;
    const double m = 2 * std::numbers::pi * h * c * c / std::pow(lambda, 5) / denominator * PerNanometre;
    return std::isfinite(m) ? m : 0;
}

double WienWavelength(double T) {
    constexpr double b = 2.897771955e-3; // m K
    return b / T * 1e9;
}

std::pair<double, double> PlanckIntensityRange(double lambda0, double lambda1, double T) {
    const double a = PlanckIntensity(std::min(lambda0, lambda1), T), b = PlanckIntensity(std::max(lambda0, lambda1), T);
    const double wien = WienWavelength(T);
    const bool peakInside = wien >= std::min(lambda0, lambda1) && wien <= std::max(lambda0, lambda1);
    return {std::min(a, b), peakInside ? PlanckIntensity(wien, T) : std::max(a, b)};
}

double PlanckGridMaximum(double T) {
    double peak = 0;
    for (int i = 0; i < PlanckGridCount; ++i)
        peak = std::max(peak, PlanckIntensity(PlanckGridWavelength(i), T));
    return peak;
}

TPlanckRadiationWindow::TPlanckRadiationWindow(QWidget* parent) : TSimForm(PlanckRadiationWindowRow(), parent) {
    for (int i = 0; i < TemperatureCount; ++i) {
        const int top = FirstRowTop + i * RowHeight;
        TLabels[i] = AddLabel(Gb_AlleFormeln, QStringLiteral("T%1:").arg(i + 1), 8, top + 3);
        TMaskEdit* edit = AddMaskEdit(Gb_AlleFormeln, QRect(EditLeft, top, EditWidth, EditHeight));
        SetUpNumberEdits({edit}, TemperatureMask);
        // What the field cannot hold is refused naming the temperatures the window takes; the window itself
        // replaces the others as the field is left.
        edit->SetValueRange(LowestTemperature, HighestTemperature, true);
        edit->SetMaxLength(TemperatureDigits);
        edit->SetText(QString::number(StartTemperatures[i]));
        Edits[i] = edit;
        lastValid_[i] = StartTemperatures[i];
        Shapes[i] = new QLabel(Gb_AlleFormeln);
        Shapes[i]->setGeometry(KeyLeft, top + 4, KeySize, KeySize);
        Shapes[i]->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid black;").arg(toQColor(KeyColors[i]).name()));
        LambdaLabels[i] = AddLabel(Gb_AlleFormeln, QStringLiteral("λ ="), LambdaLeftLine, top + 3);
        WienLabels[i] = AddLabel(Gb_AlleFormeln, QString(), WienLeftLine, top + 3);
    }
    Ed_1 = Edits[0];
    Ed_2 = Edits[1];
    Ed_3 = Edits[2];
    Ed_4 = Edits[3];
    Ed_5 = Edits[4];
    Label2 = WienLabels[0];

    ListBox1 = new TTabListBox(GroupBox2);
    ListBox1->setGeometry(8, 48, 212, 92);
    ListBox1->SetTabWidth(ListTabWidth);
    ListBox1->setUniformItemSizes(true);

    connect(Btn_Ebene_Berechnen, &QPushButton::clicked, this, [this] { Button1Click(); });
    for (QRadioButton* radio : {RadioButton1, RadioButton2})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) RadioButton1Click();
        });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });

    PlanckPeak = PeakBeforeCalculation;
    PlanckRange = 0;
    Button1Click();
    SetLabelsVisible(false, {TLabels[1],
                             TLabels[2],
                             TLabels[3],
                             TLabels[4],
                             Ed_2,
                             Ed_3,
                             Ed_4,
                             Ed_5,
                             LambdaLabels[1],
                             LambdaLabels[2],
                             LambdaLabels[3],
                             LambdaLabels[4],
                             WienLabels[1],
                             WienLabels[2],
                             WienLabels[3],
                             WienLabels[4],
                             Shapes[0],
                             Shapes[1],
                             Shapes[2],
                             Shapes[3],
                             Shapes[4]});
    PlaceT1Wavelength();
    // The curves follow the temperatures, the mode and the range as they are taken; the table and the
    // wavelengths belong to the temperatures they were computed for and wait for Calculate.
    TSimResults results;
    results.Inputs = {RadioButton1, RadioButton2, ScrollBar1};
    for (TMaskEdit* edit : Edits)
        results.Inputs << edit;
    results.Recompute = [this] {
        PlanckPeakScan(LineMode());
        DrawSimulation(Paintbox2);
    };
    for (QLabel* label : WienLabels)
        results.OnCalculate << label;
    results.OnCalculate << Label9 << ListBox1;
    const QList<QWidget*> temperatures(Edits.begin(), Edits.end());
    for (QWidget* result : std::as_const(results.OnCalculate))
        results.WaitsOn.insert(result, temperatures);
    results.Calculate = Btn_Ebene_Berechnen;
    SetResults(results);
    ClearResultsOnInputChange(temperatures, [this] {
        for (QLabel* label : WienLabels)
            ShowText(label, QString());
        ShowText(Label9, QString());
        ListBox1->clear();
    });
}

double TPlanckRadiationWindow::Temperature(int i) const {
    // The temperature as the field was last taken: a number still being typed draws nothing yet.
    return lastValid_[i];
}

void TPlanckRadiationWindow::PlaceT1Wavelength() {
    const bool line = LineMode();
    LambdaLabels[0]->move(line ? LambdaLeftLine : LambdaLeftSurface, LambdaLabels[0]->y());
    WienLabels[0]->move(line ? WienLeftLine : WienLeftSurface, WienLabels[0]->y());
}

void TPlanckRadiationWindow::Ed_1Exit(TMaskEdit* edit) {
    const int i = int(std::find(Edits.begin(), Edits.end(), edit) - Edits.begin());
    if (i >= TemperatureCount) return;
    // A text that is no number gets the last valid temperature back.
    int t = EditTemperature(edit).value_or(lastValid_[i]);
    if (t < LowestTemperature) t = LowestTemperature;
    if (t > HighestTemperature) t = ResetTemperature;
    edit->SetText(QString::number(t));
    lastValid_[i] = t;
}

void TPlanckRadiationWindow::NumberEditExit(TMaskEdit* edit) {
    Ed_1Exit(edit);
}

void TPlanckRadiationWindow::Button1Click() {
    for (TMaskEdit* edit : Edits)
        Ed_1Exit(edit);
    ListBox1->setUpdatesEnabled(false);
    ListBox1->clear();
    const double t1 = Temperature(0);
    QStringList rows;
    rows.reserve(PlanckGridCount);
    for (int i = 0; i < PlanckGridCount; ++i) {
        const double lambda = PlanckGridWavelength(i);
        rows << QString::number(int(lambda)) + QLatin1Char('\t') + GeneralText(PlanckIntensity(lambda, t1), ListDigits);
    }
    ListBox1->addItems(rows);
    ListBox1->setUpdatesEnabled(true);
    for (int i = 0; i < TemperatureCount; ++i)
        ShowText(WienLabels[i], ResultText(WienWavelength(Temperature(i)), 1) + QStringLiteral(" nm"));
    ShowText(Label9, WienLabels[0]->text());
    SetListBoxExtent(true, {ListBox1});
    PlanckPeakScan(LineMode());
    DrawSimulation(Paintbox2);
}

void TPlanckRadiationWindow::PlanckPeakScan(bool AllTemperatures) {
    double peak = 0;
    for (int i = 0; i < (AllTemperatures ? TemperatureCount : 1); ++i)
        peak = std::max(peak, PlanckGridMaximum(Temperature(i)));
    PlanckPeak = peak * PeakMargin;
}

void TPlanckRadiationWindow::RadioButton1Click() {
    const bool line = LineMode();
    for (int i = 0; i < TemperatureCount; ++i) {
        Shapes[i]->setVisible(line);
        if (i == 0) continue;
        SetLabelsVisible(line, {TLabels[i], Edits[i], LambdaLabels[i], WienLabels[i]});
    }
    PlaceT1Wavelength();
    PlanckPeakScan(line);
    DrawSimulation(Paintbox2);
}

void TPlanckRadiationWindow::ScrollBar1Change() {
    PlanckRange = ScrollBar1->value();
    DrawSimulation(Paintbox2);
}

void TPlanckRadiationWindow::FormClose() {
    ReleaseForm(this, PlanckRadiationWindow);
}
