// The painter: the first build of a simulation picture (every layer made anew) against one plain copy of a
// picture of that size, and one frame of each landed scene as its window runs it (the step's maths, the labels,
// the picture and the paint event that puts it on the screen).
#include "BenchApp.h"

#include <QApplication>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "platform/Bitmap.h"
#include "platform/PaintBox.h"
#include "simulations/electricity/RlcCircuit.h"
#include "simulations/mechanics/KeplersLaws.h"
#include "simulations/mechanics/KineticPotentialEnergy.h"
#include "simulations/mechanics/MechanicalWork.h"
#include "simulations/oscillations/DampedMotion.h"
#include "simulations/oscillations/Superposition.h"

namespace {

constexpr int BoxWidth = 693;
constexpr int BoxHeight = 425;

// Every iteration builds the picture from nothing: layers, grid, frame and composition.
void BM_FirstPicture(benchmark::State& state) {
    PaintBox box;
    box.resize(BoxWidth, BoxHeight);
    for (auto _ : state) {
        ResetPainterCache();
        DrawSimulation(&box);
        benchmark::DoNotOptimize(box.Picture().constBits());
    }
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

// One frame after another of a running window: its step (which draws) and the paint event.
template <typename Form> void Frames(benchmark::State& state, QPointer<Form>& form, const std::function<void()>& prepare) {
    EnsureForm(form);
    form->show();
    QCoreApplication::processEvents();
    prepare();
    const auto start = [&form] {
        if (form->Run.OnStart) form->Run.OnStart();
    };
    start();
    int frames = 0;
    for (auto _ : state) {
        if (form->Run.Finished && form->Run.Finished()) start(); // a new run: the work per frame stays the same
        form->Run.Step();
        form->PaintBox2->repaint();
        ++frames;
    }
    state.counters["frames"] = frames;
    if (!LastDrawError().isEmpty()) state.SkipWithError(qPrintable(LastDrawError()));
    form->close();
    delete form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_KeplerLaw1Frame(benchmark::State& state) {
    Frames(state, KeplersLawsWindow, [] { KeplersLawsWindow->RadioButton1->setChecked(true); });
}
void BM_KeplerLaw2Frame(benchmark::State& state) {
    Frames(state, KeplersLawsWindow, [] { KeplersLawsWindow->RadioButton2->setChecked(true); });
}
void BM_KeplerLaw3Frame(benchmark::State& state) {
    Frames(state, KeplersLawsWindow, [] { KeplersLawsWindow->RadioButton3->setChecked(true); });
}
void BM_WorkFrame(benchmark::State& state) {
    Frames(state, MechanicalWorkWindow, [] {});
}
void BM_EnergyFrame(benchmark::State& state) {
    Frames(state, KineticPotentialEnergyWindow, [] {});
}
// The heavier frames of further fields: two oscillations and their sum, a damped oscillation over its
// scrolled layers, the RLC circuit's curves and sketch. (Windows that start running by themselves when first
// painted cannot be driven frame by frame from here.)
void BM_SuperpositionFrame(benchmark::State& state) {
    Frames(state, SuperpositionWindow, [] {});
}
void BM_DampedOscillationFrame(benchmark::State& state) {
    Frames(state, DampedMotionWindow, [] {});
}
void BM_RlcFrame(benchmark::State& state) {
    Frames(state, RlcCircuitWindow, [] {});
}

} // namespace

BENCHMARK(BM_FirstPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeplerLaw1Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeplerLaw2Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeplerLaw3Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorkFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnergyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SuperpositionFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DampedOscillationFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RlcFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
    TimeCollector collector;
    const int code = RunInProgram(argc, argv, &collector);
    const double first = collector.Time("BM_FirstPicture");
    const double copy = collector.Time("BM_PlainCopy");
    if (first > 0 && copy > 0) std::printf("\nfirst picture / plain copy: %.1f\n", first / copy);
    return code;
}
