#include "simulations/mechanics/IdealFlow.h"

#include <cmath>
#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/Statics.h"

QPointer<TIdealFlowWindow> IdealFlowWindow;
std::array<double, 21> FlowMarkers{};
double FlowDiameter1 = 2, FlowDiameter2 = 6;
double TotalHead = 0;
double FlowPressureHead1 = 0, FlowPressureHead2 = 0;

namespace {

const WindowRegistrar registerIdealFlowWindow(QStringLiteral("IdealeStrmung1"),
                                              FormWindow(QStringLiteral("Ideal flow"), IdealFlowWindow));

TSimFrameRow IdealFlowWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 61;
    row.Caption = QStringLiteral("Ideal flow");
    row.HelpContext = 4600;
    row.ClientBox = 5;
    row.Panels = {QRect(32, 297, 670, 179), QRect(32, 69, 674, 222)};
    row.Scene = {2, 2, QRect(5, 6, 664, 210), 1};
    row.GradientBox = 2;
    row.PlotOrigin = {45, 45};
    row.CloseButton = {1, QRect(585, 148, 75, 25)};
    row.CloseResult = mrOk;
    return row;
}

constexpr double Gravity = 9.81;     // m/s²
constexpr double Density = 1000;     // kg/m³
constexpr double NarrowDiameter = 2; // cm
constexpr double CmPerM = 100;
// d2 = Position / 10 - 3.5 cm.
constexpr double D2PerPosition = 1.0 / 10;
constexpr double D2Offset = 3.5;
// The liquid in the narrow pipe moves 0.1 per frame; the markers of each section repeat over its length.
constexpr double MarkerStep = 0.1;
constexpr double NarrowStart = -10, ConeStart = -2, WideStart = 2;
constexpr double ConeLength = WideStart - ConeStart;
constexpr int PipeMarkers = 8, ConeMarkers = 4;
constexpr double DensityGramsPerCm3 = Density / 1000;
constexpr int FramePauseMs = 10;

double PipeArea(double d) {
    // The ratio of the two areas is what counts.
    return std::numbers::pi * (2 * d) * (2 * d) / 4;
}

void Show(QLabel* label, double value, int digits, const QString& unit) {
    label->setText(ResultText(value, digits) + unit);
    label->adjustSize();
}

} // namespace

TIdealFlow IdealFlow(double d1, double d2, double p1, double v1) {
    TIdealFlow f;
    const double ratio = PipeArea(d1) / PipeArea(d2);
    f.V2 = v1 * ratio;
    const double q = (v1 / CmPerM) * (v1 / CmPerM) * Density;
    f.DeltaP = (ratio * ratio - 1) * q / 2;
    f.P2 = p1 - f.DeltaP;
    f.PressureHead1 = p1 / (Density * Gravity) * CmPerM;
    f.VelocityHead1 = v1 * v1 / (2 * Gravity) / CmPerM;
    f.PressureHead2 = f.P2 / (Density * Gravity) * CmPerM;
    f.VelocityHead2 = f.V2 * f.V2 / (2 * Gravity) / CmPerM;
    f.TotalHead = f.PressureHead1 + f.VelocityHead1;
    return f;
}

std::array<double, 21> FlowMarkerPositions(double travel, double d1, double d2) {
    std::array<double, 21> x{};
    const double r = d2 / d1;
    for (int k = 0; k < PipeMarkers; ++k) {
        x[size_t(1 + k)] = NarrowStart + std::fmod(k + travel, PipeMarkers);
        x[size_t(1 + PipeMarkers + ConeMarkers + k)] = WideStart + std::fmod(k + travel / (r * r), PipeMarkers);
    }
    // In the cone the diameter grows linearly, d = d1 w with w from 1 to r. The liquid crosses it while the narrow
    // pipe's moves coneTravel = 4 (1 + r + r²) / 3; a share q of that brings it to w³ = 1 + q (r³ - 1).
    const double coneTravel = ConeLength * (1 + r + r * r) / 3;
    for (int k = 0; k < ConeMarkers; ++k) {
        const double q = std::fmod(k + travel * ConeMarkers / coneTravel, ConeMarkers) / ConeMarkers;
        const double w = std::cbrt(1 + q * (r * r * r - 1));
        x[size_t(1 + PipeMarkers + k)] =
            ConeStart + (std::abs(r - 1) < 1e-12 ? ConeLength * q : ConeLength * (w - 1) / (r - 1));
    }
    x[0] = x[1];
    return x;
}

TIdealFlowWindow::TIdealFlowWindow(QWidget* parent) : TSimForm(IdealFlowWindowRow(), parent) {
    Label2->setText(QStringLiteral("ρ: ") + ResultText(DensityGramsPerCm3, 1) + QStringLiteral(" g/cm³"));
    Label2->adjustSize();
    // The close button sits in the corner of the Results box, which is made after it: it must lie on top.
    bsSkinButton2->raise();
    SetUnitSteps({ScrollBar2, ScrollBar3, ScrollBar4});
    for (QScrollBar* bar : {ScrollBar2, ScrollBar3, ScrollBar4})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    Paintbox2->OnPaint = [this] { Paintbox2Paint(); };
    Run.PauseMs = FramePauseMs;
    Run.Step = [this] { MoveMarkers(); };
    ScrollBar1Change();
    // The sliders' own handler computes the results and draws; the markers flow for the window's whole life, so
    // no two looks at the picture agree.
    TSimResults results;
    results.Inputs = {ScrollBar2, ScrollBar3, ScrollBar4};
    results.Live = {Label16, Label21, Label22, Label29, Label25, Label5,  Label23,
                    Label27, Label31, Label7,  Label9,  Label13, Label11, Label17};
    results.MovingPictures = {Paintbox2};
    SetResults(results);
}

void TIdealFlowWindow::ScrollBar1Change() {
    const double d2 = ScrollBar2->value() * D2PerPosition - D2Offset;
    const double p1 = ScrollBar3->value();
    const double v1 = ScrollBar4->value();
    Show(Label16, NarrowDiameter, 1, QStringLiteral(" cm"));
    Show(Label21, d2, 1, QStringLiteral(" cm"));
    Show(Label22, p1, 0, QStringLiteral(" N/m²"));
    Show(Label25, p1, 0, QStringLiteral(" N/m²"));
    Show(Label29, v1, 0, QStringLiteral(" cm/s"));
    Show(Label5, v1, 0, QStringLiteral(" cm/s"));
    FlowDiameter1 = NarrowDiameter;
    FlowDiameter2 = d2;

    const TIdealFlow f = IdealFlow(NarrowDiameter, d2, p1, v1);
    Show(Label23, f.V2, 2, QStringLiteral(" cm/s"));
    Show(Label27, f.P2, 2, QStringLiteral(" N/m²"));
    Show(Label31, std::abs(f.DeltaP), 2, QStringLiteral(" N/m²"));
    const QString cm = QStringLiteral(" cm");
    Show(Label9, f.PressureHead1, 2, cm);
    Show(Label7, f.VelocityHead1, 2, cm);
    Show(Label11, f.PressureHead2, 2, cm);
    Show(Label13, f.VelocityHead2, 2, cm);
    Show(Label17, f.TotalHead, 2, cm);
    TotalHead = f.TotalHead;
    FlowPressureHead1 = f.PressureHead1;
    FlowPressureHead2 = f.PressureHead2;
    FlowMarkers = FlowMarkerPositions(travel_, NarrowDiameter, d2);
    if (!CreatingForm) DrawSimulation(Paintbox2);
}

void TIdealFlowWindow::Paintbox2Paint() {
    DrawSimulation(Paintbox2);
    // One run of the markers for the window's whole life, started from the event loop, not from the paint.
    if (flowStarted_) return;
    flowStarted_ = true;
    Run.Later([this] { RunFlow(); });
}

void TIdealFlowWindow::RunFlow() {
    StopFlag = false;
    travel_ = 0;
    FlowMarkers = FlowMarkerPositions(travel_, FlowDiameter1, FlowDiameter2);
    Run.RunLoop();
    if (!ClosePending() && !Closed()) DrawSimulation(Paintbox2);
}

void TIdealFlowWindow::MoveMarkers() {
    travel_ += MarkerStep;
    FlowMarkers = FlowMarkerPositions(travel_, FlowDiameter1, FlowDiameter2);
    DrawSimulation(Paintbox2);
}

void TIdealFlowWindow::FormClose() {
    ReleaseForm(this, IdealFlowWindow);
}
