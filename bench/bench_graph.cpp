// A redraw of the graph window's picture with a regression curve evaluated at every column (SW = 1) on a
// plot box of 1280 x 1024 pixels: frame, grid, numbers, axes, points, curve and the composition of the layers.
#include <QApplication>
#include <QTemporaryDir>

#include "BenchApp.h"

#include <cmath>
#include <memory>

#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "frame/func_formula.h"
#include "frame/func_graphslots.h"
#include "platform/IniFile.h"

namespace {

constexpr int BoxWidth = 1280;
constexpr int BoxHeight = 1024;
// Client size of the graph window around a plot box of that size.
constexpr int ClientExtraWidth = 17;
constexpr int ClientExtraHeight = 59;
// World units the view moves per scrolling redraw.
constexpr double ScrollStep = 0.0137;

void SetUpGraph(const QString& folder) {
    static std::unique_ptr<IniFile> ini;
    ini = SetUpProgramFolder(folder);
    GraphMainColor = clWhite;
    GraphPenColor = 0x808080;
    GraphPenStyle = 2; // dotted grid, as a new Global.ini has it
    GraphFontName = QStringLiteral("MS Sans Serif");
    GraphFontSize = 8;
    AxisNameX = QStringLiteral("X");
    AxisNameY = QStringLiteral("Y");
    GraphSlot = 39;
    GraphSlotRecord& slot = GraphSlots[39];
    slot.KoordZeig = slot.KoordSkal = slot.KoordBeschr = slot.RasterZeig = true;
    slot.AxisColor = clRed;

    GraphInput& in = BeginGraphInput(GraphOpener::Regression);
    in.RegressionKindIndex = RegressionTrigonometric;
    in.RegressionM = 2.5;
    in.RegressionN = 0.5;
    for (int i = -25; i <= 25; i += 2) {
        in.RegressionXValues << QString::number(i);
        in.RegressionYValues << QString::number(2.5 * std::sin(i) + 0.5, 'f', 3);
    }
    RegressionGraphMode = true;
    RegressionFormula = QStringLiteral("2.50000*SIN(X)+0.50000");
    RadianMode = true;
}

enum class Redraw { Plain, WithPaint, Scrolling };

// With the paint: the redraw as the user sees it, up to the paint event that puts the picture on the screen.
// Scrolling: the world window moves a little at every redraw, as with the scroll bar, so that nothing of the
// frame (numbers, positions) is the same as the redraw before.
void GraphRedraw(benchmark::State& state, Redraw kind) {
    QTemporaryDir dir;
    SetUpGraph(dir.path());
    EnsureForm(GraphWindow);
    GraphWindow->setWindowState(Qt::WindowNoState);
    GraphWindow->resize(BoxWidth + ClientExtraWidth, BoxHeight + ClientExtraHeight);
    GraphWindow->show();
    QCoreApplication::processEvents();
    PlotStepWidth = 1;
    if (PlotBoxWidth != BoxWidth || PlotBoxHeight != BoxHeight) {
        state.SkipWithError("the plot box did not get its size");
        return;
    }
    const WorldView start = GraphView.View();
    double shift = 0;
    for (auto _ : state) {
        if (kind == Redraw::Scrolling) {
            shift += ScrollStep;
            GraphView.SetView({start.XL + shift, start.XR + shift, start.YU + shift, start.YO + shift});
            GraphView.ComputeScales();
            GraphView.PlotTopY = start.YO + shift;
        }
        GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
        if (kind != Redraw::Plain) GraphWindow->Pb_PaintBox1->repaint();
        benchmark::ClobberMemory();
    }
    state.counters["curve points"] = PlotPointCount;
    GraphWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EndGraphInput();
    FreeSharedBitmaps();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("GraphRedrawRegressionSW1", GraphRedraw, Redraw::Plain)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GraphRedrawRegressionSW1WithPaint", GraphRedraw, Redraw::WithPaint)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GraphScrollRedrawRegressionSW1WithPaint", GraphRedraw, Redraw::Scrolling)
        ->Unit(benchmark::kMillisecond);
    return RunInProgram(argc, argv);
}
