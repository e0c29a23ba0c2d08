#include "simulations/mechanics/HydraulicMachine.h"

#include <algorithm>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/Statics.h"

QPointer<THydraulicMachineWindow> HydraulicMachineWindow;
double PistonWidth1 = 1.25, PistonWidth2 = 0.75;
double PistonMass1 = 200, PistonMass2 = 200;
double PistonShift = 0, PistonShift2 = 0;

namespace {

const WindowRegistrar registerHydraulicMachineWindow(QStringLiteral("DruckinFlssigkeiten1"),
                                                     FormWindow(QStringLiteral("Hydraulic machine"),
                                                                HydraulicMachineWindow));

TSimFrameRow HydraulicMachineWindowRow() {
    TSimFrameRow row = StaticsFrameRow(60, QStringLiteral("Hydraulic machine"), 4500, QRect(5, 6, 385, 380));
    row.Repaint = TSimRepaint::Full;
    return row;
}

constexpr double Gravity = 9.81;
constexpr double TenthsPerCm2 = 10;
// The picture's cylinder grows by a quarter of the area on each side.
constexpr double WidthPerArea = 1.0 / 4;
// The piston of the smaller area moves 0.01 per step, 1.5 in all; the other one moves the same volume.
constexpr int StepCount = 150;
constexpr double ShiftPerStep = 0.01;

} // namespace

THydraulicPress HydraulicPress(int area1Tenths, int area2Tenths, int mass1, int mass2) {
    THydraulicPress h;
    h.F1 = mass1 * Gravity;
    h.F2 = mass2 * Gravity;
    h.P1 = h.F1 / (area1Tenths / TenthsPerCm2);
    h.P2 = h.F2 / (area2Tenths / TenthsPerCm2);
    // p2 > p1 exactly when m2 a1 > m1 a2.
    const long long right = static_cast<long long>(mass2) * area1Tenths;
    const long long left = static_cast<long long>(mass1) * area2Tenths;
    h.Direction = right > left ? 1 : (right < left ? -1 : 0);
    return h;
}

THydraulicMachineWindow::THydraulicMachineWindow(QWidget* parent) : TSimForm(HydraulicMachineWindowRow(), parent) {
    SetUnitSteps({ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4});
    bsSkinButton1->setEnabled(false);
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    // The sliders' own handler computes the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4};
    results.Live = {Label16, Label21, Label22, Label25, Label6, Label7, Label5, Label8};
    SetResults(results);
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { bsSkinButton1Click(); });

    const QList<QWidget*> sliders{ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4};
    Run.PauseMs = 10;
    // Equal pressures move nothing.
    Run.Finished = [this] { return direction_ == 0 || step_ >= StepCount; };
    Run.OnStart = [this, sliders] {
        bsSkinButton1->setEnabled(true);
        SetControlsEnabled(sliders, {}, false);
        ShowResults();
        step_ = 0;
    };
    Run.OnStop = Run.OnFinish = [sliders] { SetControlsEnabled(sliders, {}, true); };
    Run.Step = [this] {
        ++step_;
        // Equal volumes: A1 s1 = A2 s2 = the smaller area times its shift.
        const double a1 = ScrollBar1->value(), a2 = ScrollBar2->value();
        const double volume = direction_ * step_ * ShiftPerStep * std::min(a1, a2);
        PistonShift = volume / a1;
        PistonShift2 = volume / a2;
        DrawSimulation(PaintBox2);
    };
    ScrollBar1Change();
}

void THydraulicMachineWindow::ShowResults() {
    const THydraulicPress h =
        HydraulicPress(ScrollBar1->value(), ScrollBar2->value(), ScrollBar3->value(), ScrollBar4->value());
    direction_ = h.Direction;
    const auto show = [](QLabel* label, const QString& text) {
        label->setText(text);
        label->adjustSize();
    };
    show(Label6, ResultText(h.F1, 2) + QStringLiteral(" N"));
    show(Label7, ResultText(h.F2, 2) + QStringLiteral(" N"));
    show(Label5, ResultText(h.P1, 2) + QStringLiteral(" N/cm²"));
    show(Label8, ResultText(h.P2, 2) + QStringLiteral(" N/cm²"));
}

void THydraulicMachineWindow::ScrollBar1Change() {
    PistonShift = PistonShift2 = 0;
    EchoPosition(Label16, ScrollBar1, TenthsPerCm2, 1, QStringLiteral(" cm²"));
    EchoPosition(Label21, ScrollBar2, TenthsPerCm2, 1, QStringLiteral(" cm²"));
    EchoPosition(Label22, ScrollBar3, 1, 0, QStringLiteral(" kg"));
    EchoPosition(Label25, ScrollBar4, 1, 0, QStringLiteral(" kg"));
    PistonWidth1 = ScrollBar1->value() / TenthsPerCm2 * WidthPerArea;
    PistonWidth2 = ScrollBar2->value() / TenthsPerCm2 * WidthPerArea;
    PistonMass1 = ScrollBar3->value();
    PistonMass2 = ScrollBar4->value();
    DrawSimulation(PaintBox2);
    ShowResults();
}

void THydraulicMachineWindow::bsSkinButton1Click() {
    Run.Stop();
    PistonShift = PistonShift2 = 0;
    bsSkinButton1->setEnabled(false);
    DrawSimulation(PaintBox2);
}

void THydraulicMachineWindow::FormClose() {
    ReleaseForm(this, HydraulicMachineWindow);
}
