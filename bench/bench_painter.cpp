// One picture of the painter for a 693 x 425 box with an empty scene, against one plain copy of a picture of
// that size: the layers that stay the same are kept between pictures, so a picture should cost a few copies.
#include "painter/PickerPoints.h"
#include "painter/darstellen.h"
#include "platform/Bitmap.h"
#include "platform/PaintBox.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int BoxWidth = 693;
constexpr int BoxHeight = 425;

void BM_DrawSimulationEmptyScene(benchmark::State& state) {
    PaintBox box;
    box.resize(BoxWidth, BoxHeight);
    DrawSimulation(&box); // the first picture builds the layers that are kept
    for (auto _ : state) {
        DrawSimulation(&box);
        benchmark::DoNotOptimize(box.Picture().constBits());
    }
}

// The same with one picker square shown: the picture is composed anew every time, as in a running scene.
void BM_DrawSimulationComposed(benchmark::State& state) {
    PaintBox box;
    box.resize(BoxWidth, BoxHeight);
    HandleCount = 1;
    ShowHandles = true;
    DrawSimulation(&box);
    for (auto _ : state) {
        DrawSimulation(&box);
        benchmark::DoNotOptimize(box.Picture().constBits());
    }
    HandleCount = 0;
    ShowHandles = false;
}

void BM_PlainCopy(benchmark::State& state) {
    Bitmap source(BoxWidth, BoxHeight);
    source.Canvas().SetPixel(1, 1, clBlack);
    Bitmap target(BoxWidth, BoxHeight);
    for (auto _ : state) {
        BitBlt(target.Canvas(), 0, 0, BoxWidth, BoxHeight, source, 0, 0);
        benchmark::DoNotOptimize(target.Image().constBits());
    }
}

} // namespace

BENCHMARK(BM_DrawSimulationEmptyScene)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawSimulationComposed)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
