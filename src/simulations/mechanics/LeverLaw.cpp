#include "simulations/mechanics/LeverLaw.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/Statics.h"

QPointer<TLeverLawWindow> LeverLawWindow;

namespace {

const WindowRegistrar registerLeverLawWindow(QStringLiteral("Hebelgesetz1"),
                                             FormWindow(QStringLiteral("Law of the lever"), LeverLawWindow));

TSimFrameRow LeverLawWindowRow() {
    TSimFrameRow row = StaticsFrameRow(13, QStringLiteral("Law of the lever"), 6100, QRect(5, 5, 422, 392));
    row.Repaint = TSimRepaint::Full;
    return row;
}

} // namespace

double LeverForce(double f1, double l1, double l2) {
    return f1 * l1 / l2;
}

TLeverLawWindow::TLeverLawWindow(QWidget* parent) : TSimForm(LeverLawWindowRow(), parent) {
    SetUnitSteps({ScrollBar1, ScrollBar2, ScrollBar3});
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    // The sliders' own handler computes the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3};
    results.Live = {Label6, Label7, Label8, Label16, Label5};
    SetResults(results);
    ShowEchoLabels();
}

void TLeverLawWindow::ShowEchoLabels() {
    EchoPosition(Label6, ScrollBar1, 10, 2, QStringLiteral(" m"));
    EchoPosition(Label7, ScrollBar2, 10, 2, QStringLiteral(" m"));
    EchoPosition(Label8, ScrollBar3, 10, 2, QStringLiteral(" N"));
}

void TLeverLawWindow::ScrollBar1Change() {
    ShowEchoLabels();
    DrawSimulation(PaintBox2);
}

void TLeverLawWindow::FormClose() {
    ReleaseForm(this, LeverLawWindow);
}
