#include "simulations/heat/CarnotCycle.h"

#include <array>
#include <cmath>
#include <utility>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "simulations/heat/GasProcess.h"

QPointer<TCarnotCycleWindow> CarnotCycleWindow;
double CarnotVolume = 0, CarnotPressure = 0, CarnotTemperature = 0;
double CarnotT1 = 0, CarnotT2 = 0;
double CarnotV2 = 0, CarnotV4 = 0, CarnotP2 = 0, CarnotP4 = 0;
uint8_t CarnotPhase = 0;

namespace {

// Two decimals tell apart settings a few kelvin apart (0.55 at 600 K / 270 K, not 0.6).
constexpr int EfficiencyDecimals = 2;

const WindowRegistrar registerCarnotCycleWindow(QStringLiteral("CarnotscherKreisprozess1"),
                                                FormWindow(QStringLiteral("Carnot cycle"), CarnotCycleWindow));

constexpr int PauseMs = 20;
constexpr int PistonInset = 8;
const QString Isothermal = QStringLiteral("T = const.");
const QString Adiabatic = QStringLiteral("Q = 0");

TSimFrameRow CarnotCycleWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 67;
    row.Caption = QStringLiteral("Carnot cycle");
    row.HelpContext = 8800;
    row.ClientBox = 7;
    constexpr QRect cylinder(30, 75, 145, 266);
    row.Panels = {cylinder, QRect(cylinder.x() + PistonInset, cylinder.y() + TGasForm::TopOffset, 129, 12),
                  QRect(181, 75, 312, 287), QRect(498, 75, 205, 287), QRect(28, 366, 676, 111)};
    row.Scene = {2, 3, QRect(5, 5, 0, 0), 1};
    row.Boxes = {{5, 4, QRect(5, 5, 0, 0), 2}, {6, 1, QRect(8, 8, 129, 250), 0}};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {5, QRect(550, 76, 110, 25)};
    return row;
}

} // namespace

TCarnotCycleWindow::TCarnotCycleWindow(QWidget* parent)
    : TGasForm(CarnotCycleWindowRow(), TForceArrow::None, TopOffset, parent) {
    for (const auto& [caption, value] :
         {std::pair{"T =", Label11}, std::pair{"V =", Label9}, std::pair{"p =", Label10}})
        AddLabel(GroupBox3, QString::fromLatin1(caption), 12, value->y());
    Label14->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background: transparent;"));
    for (QLabel* hidden : {Label21, Label22, Label25, Label26})
        hidden->hide();
    for (QLabel* value : {Label3, Label4, Label9, Label10, Label11, Label12, Label14})
        value->setMinimumWidth(100);
    bsSkinButton4->setEnabled(false);

    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton4, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    Run.PauseMs = PauseMs;
    Run.Finished = [this] { return complete_; };
    Run.Step = [this] {
        if (!RunCycleStep()) complete_ = true;
    };
    Run.OnStart = [this] {
        bsSkinButton4->setEnabled(true);
        ScrollBar1->setEnabled(false);
        ScrollBar2->setEnabled(false);
        Label12->setText(ResultText(Efficiency(), EfficiencyDecimals));
        CarnotTemperature = CarnotT1;
        CarnotPhase = 0;
        // Each run begins at corner 1.
        CarnotVolume = Gas::CarnotStartVolume;
        complete_ = false;
    };
    Run.OnStop = Run.OnFinish = [this] {
        ScrollBar1->setEnabled(true);
        ScrollBar2->setEnabled(true);
    };

    CarnotPhase = 0;
    ScrollBar1Change();
    MovePiston(PistonOffsetFor(MaxPressure));

    // Both sliders' own handler computes the labels and both diagrams; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2};
    results.Live = {Label3, Label4, Label11, Label9, Label10, Label12, Label14};
    // The molecules start at random places.
    results.MovingPictures = {PaintBox6};
    SetResults(results);
}

double TCarnotCycleWindow::Efficiency() const {
    return (CarnotT1 - CarnotT2) / CarnotT1;
}

void TCarnotCycleWindow::ScrollBar1Change() {
    CarnotT1 = ScrollBar1->value();
    CarnotT2 = ScrollBar2->value();
    Label3->setText(ResultText(CarnotT1, 0) + QStringLiteral(" K"));
    Label4->setText(ResultText(CarnotT2, 0) + QStringLiteral(" K"));
    CarnotVolume = Gas::CarnotStartVolume;
    CarnotPressure = Gas::Pressure(CarnotT1, CarnotVolume);
    CarnotPhase = 0;
    Label9->setText(ResultText(CarnotVolume, 1) + QStringLiteral(" dm³"));
    Label10->setText(ResultText(CarnotPressure, 1) + QStringLiteral(" kPa"));
    Label11->setText(ResultText(CarnotT1, 1) + QStringLiteral(" K"));
    Label12->setText(ResultText(Efficiency(), EfficiencyDecimals));
    // Back at corner 1, on the isotherm, also after a run stopped on an adiabat.
    Label14->setText(Isothermal);
    ComputeCycle();
    // The piston follows the state shown, also after a stopped run.
    const int rest = PistonOffsetFor(CarnotPressure);
    if (rest != PistonOffset) MovePiston(rest);
    DrawBoth();
}

void TCarnotCycleWindow::ComputeCycle() {
    const Gas::TCarnotCorners corners = Gas::CarnotCorners(CarnotT1, CarnotT2);
    CarnotV2 = corners.V2;
    CarnotP2 = corners.P2;
    CarnotV4 = corners.V4;
    CarnotP4 = corners.P4;
    const double p3 = Gas::Pressure(CarnotT2, Gas::CarnotTurnVolume);
    const double p1 = Gas::Pressure(CarnotT1, Gas::CarnotStartVolume);
    PressureRange = std::abs(p3 - p1);
    MinPressure = std::abs(p3);
    MaxPressure = std::abs(p1);
}

int TCarnotCycleWindow::PistonOffsetFor(double pressure) const {
    // High pressure, low piston.
    return int(std::nearbyint((pressure - MinPressure) * OffsetRange / PressureRange + TopOffset));
}

bool TCarnotCycleWindow::RunCycleStep() {
    // Corners A (10 dm³, T1), B, C (40 dm³, T2), D: phase n runs from its corner to the next one in 0.1 dm³
    // steps, the last step landing exactly on the corner, so the cycle closes.
    const std::array<double, 4> volumes{Gas::CarnotStartVolume, CarnotV2, Gas::CarnotTurnVolume, CarnotV4};
    const std::array<double, 4> temperatures{CarnotT1, CarnotT1, CarnotT2, CarnotT2};
    const auto corner = [](int n) { return size_t(n % 4); };
    if (CarnotVolume == volumes[corner(CarnotPhase + 1)]) {
        if (CarnotPhase == 3) return false;
        ++CarnotPhase;
    }
    const size_t from = corner(CarnotPhase), to = corner(CarnotPhase + 1);
    CarnotVolume = Gas::StepTowards(CarnotVolume, volumes[to], Gas::VolumeStep);
    const bool adiabatic = CarnotPhase % 2 == 1;
    if (!adiabatic || CarnotVolume == volumes[to])
        CarnotTemperature = temperatures[to];
    else
        CarnotTemperature = Gas::AdiabatState(volumes[from], temperatures[from], CarnotVolume).T;
    CarnotPressure = Gas::Pressure(CarnotTemperature, CarnotVolume);
    ShowStep(adiabatic ? Adiabatic : Isothermal);
    if (CarnotPhase == 3 && CarnotVolume == volumes[to]) {
        Label11->setText(ResultText(ScrollBar1->value(), 0) + QStringLiteral(" K"));
        complete_ = true;
    }
    return true;
}

void TCarnotCycleWindow::ShowStep(const QString& process) {
    Label9->setText(ResultText(CarnotVolume, 1) + QStringLiteral(" dm³"));
    Label10->setText(ResultText(CarnotPressure, 1) + QStringLiteral(" kPa"));
    Label11->setText(ResultText(CarnotTemperature, 1) + QStringLiteral(" K"));
    Label14->setText(process);
    MovePiston(PistonOffsetFor(CarnotPressure));
    DrawBoth();
}

void TCarnotCycleWindow::DrawBoth() {
    DrawSimulation(PaintBox2);
    DrawSimulation(PaintBox5);
}

void TCarnotCycleWindow::bsSkinButton1Click() {
    Run.Stop();
    bsSkinButton4->setEnabled(false);
    CarnotVolume = Gas::CarnotStartVolume;
    CarnotPressure = Gas::Pressure(CarnotT1, CarnotVolume);
    ScrollBar1Change();
    MovePiston(PistonOffsetFor(Gas::Pressure(CarnotT1, Gas::CarnotStartVolume)));
}

void TCarnotCycleWindow::FormClose() {
    StopGasBox();
    ReleaseForm(this, CarnotCycleWindow);
}
