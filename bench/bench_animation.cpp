// What an animated window costs while its run goes: each window is opened as a user opens it, its run goes for
// two seconds of wall time, then it is stopped and left idle for a moment. Reported per window: the process's
// CPU time per second of run in per cent of one core (cpu%), the frames it computed and drew per second (fps:
// passes of the run loop; for windows with loops of their own, the paints of their busiest box), the paints
// that reached the screen per second (paints/s), and the CPU in the idle time after the stop (idle%).
// Wall time is what counts here, so each benchmark runs once; run on one quiet core (taskset -c N), and unpinned
// as a user runs the program.
#include "BenchApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <ctime>
#include <functional>
#include <map>

#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "platform/PaintBox.h"
#include "reference/BohrModel.h"
#include "simulations/SimRun.h"
#include "simulations/electricity/AcCircuits.h"
#include "simulations/electricity/CapacitorCharging.h"
#include "simulations/electricity/RcCircuit.h"
#include "simulations/electricity/RlCircuit.h"
#include "simulations/heat/AdiabaticProcess.h"
#include "simulations/heat/BrownianMotion.h"
#include "simulations/heat/CarnotCycle.h"
#include "simulations/heat/IsobaricProcess.h"
#include "simulations/heat/IsochoricProcess.h"
#include "simulations/heat/IsothermalProcess.h"
#include "simulations/heat/MolecularMotion.h"
#include "simulations/mechanics/CircularMotion.h"
#include "simulations/mechanics/DoublePendulum.h"
#include "simulations/mechanics/FourStrokeEngine.h"
#include "simulations/mechanics/FreeFall.h"
#include "simulations/mechanics/HydraulicMachine.h"
#include "simulations/mechanics/IdealFlow.h"
#include "simulations/mechanics/KeplersLaws.h"
#include "simulations/mechanics/KineticPotentialEnergy.h"
#include "simulations/mechanics/LinearMomentum.h"
#include "simulations/mechanics/MechanicalWork.h"
#include "simulations/mechanics/MotionDiagrams.h"
#include "simulations/mechanics/NewtonSecondLaw.h"
#include "simulations/mechanics/NewtonThirdLaw.h"
#include "simulations/mechanics/Pendulum.h"
#include "simulations/mechanics/ProjectileMotion.h"
#include "simulations/mechanics/UniformMotion.h"
#include "simulations/oscillations/DampedMotion.h"
#include "simulations/oscillations/HarmonicOscillations.h"
#include "simulations/oscillations/Superposition.h"
#include "simulations/oscillations/Waves.h"

namespace {

constexpr int RunMs = 2000;
constexpr int IdleMs = 500;
constexpr double PerCent = 100;

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Counts the paint events of every paint box of a window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) {
        for (PaintBox* box : window->findChildren<PaintBox*>())
            box->installEventFilter(this);
    }
    int Busiest() const {
        int most = 0;
        for (const auto& [box, n] : counts_)
            most = std::max(most, n);
        return most;
    }
    int Total() const {
        int sum = 0;
        for (const auto& [box, n] : counts_)
            sum += n;
        return sum;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts_[watched];
        return false;
    }

private:
    std::map<QObject*, int> counts_;
};

// Runs the event loop for ms milliseconds (a run started in it goes on inside) and returns the CPU seconds spent.
double CpuOver(int ms, const std::function<void()>& begin, const std::function<void()>& end) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, [&] {
        if (end) end();
        loop.quit();
    });
    if (begin) QTimer::singleShot(0, &loop, begin);
    const double cpu0 = ProcessCpuSeconds();
    loop.exec();
    return ProcessCpuSeconds() - cpu0;
}

// Opens the window, lets start run it (start returns when the run has ended) until stop ends it after RunMs,
// then measures the idle time. frames: passes counted by the caller, or null to count paints instead.
void Measure(benchmark::State& state, QWidget* form, bool opensRunning, const std::function<void()>& start,
             const std::function<void()>& stop, const int* frames) {
    PaintCounter paints(form);
    form->show();
    // The first paint is not part of the run, except for windows whose run starts from it.
    if (!opensRunning) QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        const int frames0 = frames ? *frames : 0;
        const int paints0 = paints.Total();
        const int busiest0 = paints.Busiest();
        const double cpu = CpuOver(RunMs, start, stop);
        const double seconds = wall.nsecsElapsed() / 1e9;
        const double idle = CpuOver(IdleMs, {}, {});
        state.SetIterationTime(seconds);
        state.counters["cpu%"] = PerCent * cpu / seconds;
        state.counters["fps"] = (frames ? *frames - frames0 : paints.Busiest() - busiest0) / seconds;
        state.counters["paints/s"] = (paints.Total() - paints0) / seconds;
        state.counters["idle%"] = PerCent * idle / (IdleMs / 1e3);
    }
    form->close();
    QCoreApplication::processEvents();
}

// QUARVELO_BENCH_UNPACED=1: the screen-paced windows run unpaced, for the figures before and after pacing.
bool Unpaced() {
    static const bool unpaced = qEnvironmentVariableIntValue("QUARVELO_BENCH_UNPACED") != 0;
    return unpaced;
}

template <class Form> void Close(QPointer<Form>& variable) {
    delete variable.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window of the common run: its Start button (or the run itself) starts it; a run that ends before the time is
// up starts again, as a user would restart it.
template <class Form> void SimRunWindow(benchmark::State& state, QPointer<Form>& variable, bool opensRunning = false) {
    EnsureForm(variable);
    Form* form = variable.data();
    if (Unpaced()) {
        // The window as it ran before its run was screen-paced: the loop draws what a pass shows after every step.
        form->Run.ScreenPaced = false;
        if (!form->Run.Draw) form->Run.Draw = [form] { DrawSimulation(form->SceneBox()); };
    }
    int frames = 0;
    const std::function<void()> step = form->Run.Step;
    form->Run.Step = [&frames, step] {
        ++frames;
        step();
    };
    bool stopping = false;
    const auto start = [&] {
        while (!stopping && variable) {
            const int before = frames;
            form->Run.Click();
            if (frames == before) break;
        }
    };
    const auto stop = [&] {
        stopping = true;
        if (variable) form->Run.Stop();
    };
    Measure(state, form, opensRunning, opensRunning ? std::function<void()>() : start, stop, &frames);
    Close(variable);
}

// A window with a loop of its own, started and stopped by its button.
template <class Form>
void OwnLoopWindow(benchmark::State& state, QPointer<Form>& variable, QPushButton* Form::*button) {
    EnsureForm(variable);
    Form* form = variable.data();
    const auto click = [&] {
        if (variable) (form->*button)->click();
    };
    Measure(state, form, false, click, click, nullptr);
    Close(variable);
}

void BM_Pendulum(benchmark::State& state) {
    OwnLoopWindow(state, PendulumWindow, &TPendulumWindow::P1RunBtn);
}
void BM_DoublePendulum(benchmark::State& state) {
    OwnLoopWindow(state, DoublePendulumWindow, &TDoublePendulumWindow::StartP2Btn);
}
void BM_BohrAtomicModel(benchmark::State& state) {
    OwnLoopWindow(state, BohrModelWindow, &TBohrModelWindow::Btn_Sim);
}

// clang-format off
void BM_SuperpositionOfOscillations(benchmark::State& s) { SimRunWindow(s, SuperpositionWindow); }
void BM_BrownianMotion(benchmark::State& s) { SimRunWindow(s, BrownianMotionWindow, true); }
void BM_FourStrokeEngine(benchmark::State& s) { SimRunWindow(s, FourStrokeEngineWindow); }
void BM_Waves(benchmark::State& s) { SimRunWindow(s, WavesWindow, true); }
void BM_MolecularMotion(benchmark::State& s) { SimRunWindow(s, MolecularMotionWindow, true); }
void BM_IsobaricProcess(benchmark::State& s) { SimRunWindow(s, IsobaricProcessWindow); }
void BM_CapacitorChargingDischarging(benchmark::State& s) { SimRunWindow(s, CapacitorChargingWindow); }
void BM_IsochoricProcess(benchmark::State& s) { SimRunWindow(s, IsochoricProcessWindow); }
void BM_AdiabaticProcess(benchmark::State& s) { SimRunWindow(s, AdiabaticProcessWindow); }
void BM_IsothermalProcess(benchmark::State& s) { SimRunWindow(s, IsothermalProcessWindow); }
void BM_CarnotCycle(benchmark::State& s) { SimRunWindow(s, CarnotCycleWindow); }
void BM_HarmonicOscillations(benchmark::State& s) { SimRunWindow(s, HarmonicOscillationsWindow); }
void BM_DampedHarmonicMotion(benchmark::State& s) { SimRunWindow(s, DampedMotionWindow); }
void BM_RcCircuit(benchmark::State& s) { SimRunWindow(s, RcCircuitWindow); }
void BM_RlCircuit(benchmark::State& s) { SimRunWindow(s, RlCircuitWindow); }
void BM_AlternatingCurrentCircuits(benchmark::State& s) { SimRunWindow(s, AcCircuitsWindow); }
void BM_LinearMomentum(benchmark::State& s) { SimRunWindow(s, LinearMomentumWindow); }
void BM_UniformMotion(benchmark::State& s) { SimRunWindow(s, UniformMotionWindow); }
void BM_CircularMotion(benchmark::State& s) { SimRunWindow(s, CircularMotionWindow); }
void BM_ProjectileMotion(benchmark::State& s) { SimRunWindow(s, ProjectileMotionWindow); }
void BM_FreeFall(benchmark::State& s) { SimRunWindow(s, FreeFallWindow); }
void BM_DisplacementAndVelocity(benchmark::State& s) { SimRunWindow(s, MotionDiagramsWindow); }
void BM_NewtonsSecondLaw(benchmark::State& s) { SimRunWindow(s, NewtonSecondLawWindow); }
void BM_NewtonsThirdLaw(benchmark::State& s) { SimRunWindow(s, NewtonThirdLawWindow); }
void BM_MechanicalWork(benchmark::State& s) { SimRunWindow(s, MechanicalWorkWindow); }
void BM_KineticAndPotentialEnergy(benchmark::State& s) { SimRunWindow(s, KineticPotentialEnergyWindow); }
void BM_HydraulicMachine(benchmark::State& s) { SimRunWindow(s, HydraulicMachineWindow); }
void BM_IdealFlow(benchmark::State& s) { SimRunWindow(s, IdealFlowWindow, true); }
void BM_KeplersLaws(benchmark::State& s) { SimRunWindow(s, KeplersLawsWindow); }
// clang-format on

#define ANIMATION(name) BENCHMARK(name)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
ANIMATION(BM_SuperpositionOfOscillations);
ANIMATION(BM_BrownianMotion);
ANIMATION(BM_FourStrokeEngine);
ANIMATION(BM_Waves);
ANIMATION(BM_MolecularMotion);
ANIMATION(BM_IsobaricProcess);
ANIMATION(BM_CapacitorChargingDischarging);
ANIMATION(BM_IsochoricProcess);
ANIMATION(BM_AdiabaticProcess);
ANIMATION(BM_IsothermalProcess);
ANIMATION(BM_CarnotCycle);
ANIMATION(BM_HarmonicOscillations);
ANIMATION(BM_DampedHarmonicMotion);
ANIMATION(BM_RcCircuit);
ANIMATION(BM_RlCircuit);
ANIMATION(BM_AlternatingCurrentCircuits);
ANIMATION(BM_LinearMomentum);
ANIMATION(BM_UniformMotion);
ANIMATION(BM_CircularMotion);
ANIMATION(BM_ProjectileMotion);
ANIMATION(BM_FreeFall);
ANIMATION(BM_DisplacementAndVelocity);
ANIMATION(BM_NewtonsSecondLaw);
ANIMATION(BM_NewtonsThirdLaw);
ANIMATION(BM_MechanicalWork);
ANIMATION(BM_KineticAndPotentialEnergy);
ANIMATION(BM_HydraulicMachine);
ANIMATION(BM_IdealFlow);
ANIMATION(BM_KeplersLaws);
ANIMATION(BM_Pendulum);
ANIMATION(BM_DoublePendulum);
ANIMATION(BM_BohrAtomicModel);

} // namespace

int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
