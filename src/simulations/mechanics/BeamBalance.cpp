#include "simulations/mechanics/BeamBalance.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/Statics.h"

QPointer<TBeamBalanceWindow> BeamBalanceWindow;

namespace {

const WindowRegistrar registerBeamBalanceWindow(QStringLiteral("Balkenwaage1"),
                                                FormWindow(QStringLiteral("Beam balance"), BeamBalanceWindow));

TSimFrameRow BeamBalanceWindowRow() {
    TSimFrameRow row = StaticsFrameRow(12, QStringLiteral("Beam balance"), 6000, QRect(5, 5, 417, 397));
    row.Repaint = TSimRepaint::Full;
    return row;
}

constexpr double Gravity = 9.81;

} // namespace

TBeamBalance BeamBalance(double m1, double m2, double mB, double l, double s) {
    TBeamBalance b;
    // The beam rests where the loads' torque difference equals the restoring torque of its own weight:
    // (m1 - m2) g l cos(tilt) = mB g s sin(tilt).
    b.Tilt = std::atan((m1 - m2) * l / (mB * s));
    b.M1 = std::cos(b.Tilt) * m1 * Gravity * l;
    b.M2 = std::cos(b.Tilt) * m2 * Gravity * l;
    b.MB = std::sin(b.Tilt) * mB * Gravity * s;
    return b;
}

TBeamBalanceWindow::TBeamBalanceWindow(QWidget* parent) : TSimForm(BeamBalanceWindowRow(), parent) {
    SetUnitSteps({ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5});
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    // The sliders' own handler computes the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5};
    results.Live = {Label6, Label7, Label8, Label9, Label10, Label12, Label16, Label17, Label18};
    SetResults(results);
    ShowEchoLabels();
}

void TBeamBalanceWindow::ShowEchoLabels() {
    const QString kg = QStringLiteral(" kg"), m = QStringLiteral(" m");
    EchoPosition(Label6, ScrollBar1, 10, 2, kg);
    EchoPosition(Label7, ScrollBar2, 10, 2, kg);
    EchoPosition(Label8, ScrollBar3, 10, 2, kg);
    EchoPosition(Label9, ScrollBar4, 10, 2, m);
    EchoPosition(Label10, ScrollBar5, 10, 2, m);
}

void TBeamBalanceWindow::ScrollBar1Change() {
    ShowEchoLabels();
    DrawSimulation(PaintBox2);
}

void TBeamBalanceWindow::FormClose() {
    ReleaseForm(this, BeamBalanceWindow);
}
