#include "simulations/mechanics/Unit13.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/darstellen.h"
#include "simulations/mechanics/Statics.h"

QPointer<TForm13> Form13;

namespace {

const WindowRegistrar registerForm13(QStringLiteral("Hebelgesetz1"),
                                     FormWindow(QStringLiteral("Law of the lever"), Form13));

TSimFrameRow Form13Row() {
    TSimFrameRow row = StaticsFrameRow(13, QStringLiteral("Law of the lever"), 6100, QRect(5, 5, 422, 392));
    row.Repaint = TSimRepaint::Full;
    return row;
}

} // namespace

double LeverForce(double f1, double l1, double l2) {
    return f1 * l1 / l2;
}

TForm13::TForm13(QWidget* parent) : TSimForm(Form13Row(), parent) {
    SetUnitSteps({ScrollBar1, ScrollBar2, ScrollBar3});
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    ShowEchoLabels();
}

void TForm13::ShowEchoLabels() {
    EchoPosition(Label6, ScrollBar1, 10, 2, QStringLiteral(" m"));
    EchoPosition(Label7, ScrollBar2, 10, 2, QStringLiteral(" m"));
    EchoPosition(Label8, ScrollBar3, 10, 2, QStringLiteral(" N"));
}

void TForm13::ScrollBar1Change() {
    ShowEchoLabels();
    DrawSimulation(PaintBox2);
}

void TForm13::FormClose() {
    ReleaseForm(this, Form13);
}
