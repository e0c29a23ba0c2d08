#include "simulations/electricity/Transformer.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"

QPointer<TTransformerWindow> TransformerWindow;

namespace {

const WindowRegistrar registerTransformerWindow(QStringLiteral("ransformator1"),
                                                FormWindow(QStringLiteral("Transformer"), TransformerWindow));

TSimFrameRow TransformerWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 39;
    row.Caption = QStringLiteral("Transformer");
    row.HelpContext = 7400;
    row.ClientBox = 6;
    row.Panels = {QRect(32, 438, 672, 46), QRect(32, 75, 672, 360)};
    row.Scene = {2, 2, QRect(5, 5, 662, 350), 1};
    row.GradientBox = 2;
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {1, QRect(580, 10, 75, 25)};
    return row;
}

} // namespace

TTransformerWindow::TTransformerWindow(QWidget* parent) : TSimForm(TransformerWindowRow(), parent) {
    // The picture writes the voltages and currents of the sliders as they stand.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3};
    results.Recompute = [this] { ScrollBar1Change(); };
    SetResults(results);
    CreatingForm = false;
}

void TTransformerWindow::ScrollBar1Change() {
    DrawSimulation(PaintBox2);
}

void TTransformerWindow::FormClose() {
    ReleaseForm(this, TransformerWindow);
}
