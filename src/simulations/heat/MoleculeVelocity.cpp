#include "simulations/heat/MoleculeVelocity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "simulations/heat/GasProcess.h"

QPointer<TMoleculeVelocityWindow> MoleculeVelocityWindow;
bool SpeedZoomed = false;

namespace {

const WindowRegistrar registerMoleculeVelocityWindow(QStringLiteral("Moleklgeschwindigkeit1"),
                                                     FormWindow(QStringLiteral("Velocity of molecules"),
                                                                MoleculeVelocityWindow));

TSimFrameRow MoleculeVelocityWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 27;
    row.Caption = QStringLiteral("Velocity of molecules");
    row.HelpContext = 9700;
    row.ClientSize = {742, 493};
    row.ClientBox = 5;
    row.Panels = {QRect(467, 74, 237, 388), QRect(32, 74, 427, 388)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {1, QRect(124, 350, 100, 25)};
    return row;
}

// Rs = R / M from the molar mass M in g/mol (IUPAC standard atomic weights; dry air 28.96 g/mol).
constexpr double PerMolarMass(double gramsPerMole) {
    return Gas::R * 1000 / gramsPerMole;
}
constexpr TMoleculeGas MoleculeGases[MoleculeGasCount] = {
    {"Air", PerMolarMass(28.96), 4},
    {"Ammonia", PerMolarMass(17.031), 4},
    {"Argon", PerMolarMass(39.948), 4},
    {"Butane", PerMolarMass(58.123), 4},
    {"Carbon dioxide", PerMolarMass(44.009), 4},
    {"Carbon monoxide", PerMolarMass(28.010), 4},
    {"Chlorine", PerMolarMass(70.90), 4},
    {"Ethane", PerMolarMass(30.069), 4},
    {"Ethene", PerMolarMass(28.054), 4},
    {"Ethyne", PerMolarMass(26.038), 4},
    {"Freon 12", PerMolarMass(120.91), 6},
    {"Freon 22", PerMolarMass(86.47), 5},
    {"Helium", PerMolarMass(4.0026), 4},
    {"Hydrogen", PerMolarMass(2.016), 4},
    {"Hydrogen chloride", PerMolarMass(36.46), 4},
    {"Hydrogen sulphide", PerMolarMass(34.08), 4},
    {"Krypton", PerMolarMass(83.798), 5},
    {"Methane", PerMolarMass(16.043), 4},
    {"Methanol", PerMolarMass(32.042), 4},
    {"Neon", PerMolarMass(20.180), 4},
    {"Nitrogen", PerMolarMass(28.014), 4},
    {"Nitrogen oxide", PerMolarMass(30.006), 4},
    {"Nitrous oxide gas", PerMolarMass(44.013), 4},
    {"Oxygen", PerMolarMass(31.998), 4},
    {"Ozone", PerMolarMass(47.997), 4},
    {"Phosgene", PerMolarMass(98.91), 5},
    {"Propane", PerMolarMass(44.097), 4},
    {"Propylene", PerMolarMass(42.081), 4},
    {"Sulphur dioxide", PerMolarMass(64.06), 4},
    {"Xenon", PerMolarMass(131.29), 6},
};

constexpr double PerKilometrePerSecond = 1000;
// The speed axis: its first end, the round speeds it may end at instead and how much farther it reaches zoomed out.
constexpr double FirstSpeedAxisEnd = 1500, SpeedAxisStep = 500, ZoomOutFactor = 2;

QString SpeedText(double v) {
    return ResultText(v, 2).trimmed() + QStringLiteral(" m/s");
}

} // namespace

const TMoleculeGas* MoleculeGasAt(int index) {
    return index >= 0 && index < MoleculeGasCount ? &MoleculeGases[index] : nullptr;
}

double MostProbableSpeed(double Rs, double T) {
    return std::sqrt(2 * Rs * T);
}

double RmsSpeed(double Rs, double T) {
    return std::sqrt(3 * Rs * T);
}

double MeanSpeed(double Rs, double T) {
    return std::sqrt(8 * Rs * T / std::numbers::pi);
}

double SpeedDistribution(double Rs, double T, double v) {
    const double twoRsT = 2 * Rs * T;
    return 4 * v * v / std::sqrt(std::numbers::pi) * std::pow(1 / twoRsT, 1.5) * std::exp(-v * v / twoRsT) *
           PerKilometrePerSecond;
}

double SpeedAxisEnd(const TMoleculeGas& gas, bool zoomedOut) {
    const double hottest = *std::max_element(std::begin(SpeedCurveTemperatures), std::end(SpeedCurveTemperatures));
    const double peak = MostProbableSpeed(gas.Rs, hottest);
    const double end =
        peak < FirstSpeedAxisEnd ? FirstSpeedAxisEnd : (std::floor(peak / SpeedAxisStep) + 1) * SpeedAxisStep;
    return zoomedOut ? ZoomOutFactor * end : end;
}

TMoleculeVelocityWindow::TMoleculeVelocityWindow(QWidget* parent) : TSimForm(MoleculeVelocityWindowRow(), parent) {
    SpeedZoomed = false;
    ListBox1 = new QListWidget(Gb_AlleFormeln);
    ListBox1->setGeometry(8, 20, 209, 122);
    for (const TMoleculeGas& gas : MoleculeGases)
        ListBox1->addItem(QString::fromUtf8(gas.Name));
    ListBox1->setCurrentRow(0);
    ShowSpeeds();
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    PaintBox2->OnMouseMove = [this](TShiftState shift, int x, int y) { Paintbox2MouseMove(shift, x, y); };

    // The list and the check box redraw through their own handlers; the speeds follow the gas chosen.
    TSimResults results;
    results.Inputs = {ListBox1, CheckBox1};
    results.Live = {Label5, Label6, Label9};
    SetResults(results);
}

void TMoleculeVelocityWindow::ShowSpeeds() {
    const TMoleculeGas* gas = MoleculeGasAt(ListBox1->currentRow());
    const double rs = gas ? gas->Rs : 0;
    ShowText(Label5, SpeedText(MostProbableSpeed(rs, ResultTemperature)));
    ShowText(Label6, SpeedText(RmsSpeed(rs, ResultTemperature)));
    ShowText(Label9, SpeedText(MeanSpeed(rs, ResultTemperature)));
}

void TMoleculeVelocityWindow::ListBox1Click() {
    ShowSpeeds();
    RedrawAxes();
}

void TMoleculeVelocityWindow::RedrawAxes() {
    // The read-out belonged to the axes drawn before.
    ShowText(Label28, QString());
    DrawSimulation(PaintBox2);
}

void TMoleculeVelocityWindow::CheckBox1Click() {
    DrawSimulation(PaintBox2);
}

void TMoleculeVelocityWindow::BitBtn1Click() {
    SpeedZoomed = !SpeedZoomed;
    // The wide axis shows the curve smaller: back from it is a zoom in.
    BitBtn1->setText(SpeedZoomed ? QStringLiteral("&Zoom in") : QStringLiteral("&Zoom out"));
    RedrawAxes();
}

void TMoleculeVelocityWindow::Paintbox2MouseMove(TShiftState /*Shift*/, int X, int Y) {
    const std::optional<WorldPoint> p = WorldPointAt(X, Y);
    ShowText(Label28,
             p ? QStringLiteral(" v =  %1 m/s    f(v) =  %2·10⁻³ s/m ").arg(ReadOutNumber(p->x), ReadOutNumber(p->y))
               : QString());
}

void TMoleculeVelocityWindow::FormClose() {
    ReleaseForm(this, MoleculeVelocityWindow);
}
