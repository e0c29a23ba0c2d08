// Maths-library-heavy work of the program, in a bare process and inside the running program. Code built for
// AVX can leave the upper halves of the vector registers in use; on many processors every later SSE instruction
// pays for it. Each "program/" iteration starts from that state (as a frame starts after Qt has drawn), and the
// program's numeric kernels must clear it: their figures stay within 1.2x of the bare ones. The plain loop
// shows what the state costs on this processor when nobody clears it. The orbit and the integrators run as the
// windows run them: the program draws between two points, and each drawing may leave the state in use again.
#include "BenchApp.h"

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "analysis/Statistics.h"
#include "frame/func_formula.h"
#include "simulations/RungeKutta4.h"
#include "simulations/mechanics/KeplerOrbit.h"

namespace {

constexpr int Points = 100000;

// Leaves the upper halves of the vector registers in use, as AVX code that does not clear them does.
void DirtyUpperState() {
#if (defined(__x86_64__) || defined(__i386__))
    if (__builtin_cpu_supports("avx")) __asm__ volatile("vpcmpeqd %%ymm7, %%ymm7, %%ymm7" ::: "xmm7");
#endif
}

[[gnu::noinline]] double PlainLoop() {
    double sum = 0;
    for (int i = 0; i < Points; ++i)
        sum += std::sin(0.5 + i * 1e-5) * std::log(1.5 + i);
    return sum;
}

double Formula(const QString& text) {
    RadianMode = true;
    PlotPointCount = 0;
    double sum = 0;
    for (int i = 0; i < Points; ++i) {
        sum += double(EvaluateFormula(text, 0.5 + i * 1e-5, 0));
        PlotPointCount = 1;
    }
    return sum;
}

double Statistics() {
    static const std::vector<double> values = [] {
        std::mt19937_64 gen(7);
        std::uniform_real_distribution<double> dist(1, 100);
        std::vector<double> v(Points);
        for (double& x : v)
            x = dist(gen);
        return v;
    }();
    return ComputeStatistics(values).GeometricMean.Value;
}

double KeplerOrbit() {
    double sum = 0;
    for (int i = 0; i < Points / 10; ++i)
        sum += Kepler::SolveKepler(Kepler::MeanAnomalyAtStep(i % Kepler::StepsPerRevolution), 0.6);
    return sum;
}

// Points of an orbit as the Kepler window and its scene compute them, one between two drawings.
constexpr int OrbitPoints = 10000;
constexpr double OrbitEccentricity = 0.5;
double KeplerPoints(bool drawing) {
    const double a = 1, b = std::sqrt(1 - OrbitEccentricity * OrbitEccentricity);
    double sum = 0;
    for (int i = 0; i < OrbitPoints; ++i) {
        if (drawing) DirtyUpperState();
        const Kepler::TOrbitPoint p = Kepler::PointAtMeanAnomaly(a, b, OrbitEccentricity, Kepler::MeanAnomalyAtStep(i));
        sum += p.X + p.Y;
    }
    return sum;
}

// A pendulum and a pair of coupled pendulums integrated with an output (a frame drawn) at every step.
constexpr int IntegratorSteps = 10000;
constexpr double IntegratorStep = 0.001;
constexpr double Gravity = 9.81;
constexpr double Coupling = 0.5;
double Pendulum(bool drawing) {
    double sum = 0;
    uint8_t code = 0;
    RungeKutta4(
        code, 0, IntegratorSteps * IntegratorStep, 1, 0, IntegratorStep, IntegratorStep,
        [](double, double y, double) -> long double { return -Gravity * std::sin(y); },
        [&](double, double y, double) {
            if (drawing) DirtyUpperState();
            sum += y;
            return true;
        });
    return sum;
}
double CoupledPendulums(bool drawing) {
    TRKSystemState start;
    start.Pair(1).Y = 1;
    start.Pair(2).Y = -0.5;
    TRKDerivativeArray derivatives;
    derivatives[0] = [](const TRKSystemState& s) -> long double {
        return -Gravity * std::sin(s.Pair(1).Y) + Coupling * std::sin(s.Pair(2).Y - s.Pair(1).Y);
    };
    derivatives[1] = [](const TRKSystemState& s) -> long double {
        return -Gravity * std::sin(s.Pair(2).Y) - Coupling * std::sin(s.Pair(2).Y - s.Pair(1).Y);
    };
    double sum = 0;
    uint8_t code = 0;
    RungeKutta4System(start, code, 2, 0, IntegratorSteps * IntegratorStep, IntegratorStep, IntegratorStep, derivatives,
                      [&](const TRKSystemState& s) {
                          if (drawing) DirtyUpperState();
                          sum += s.Pair(1).Y + s.Pair(2).Y;
                          return true;
                      });
    return sum;
}

template <double (*Work)()> void Run(benchmark::State& state, bool dirty) {
    for (auto _ : state) {
        if (dirty) DirtyUpperState();
        benchmark::DoNotOptimize(Work());
    }
}

// Work that leaves the state in use between its points where the program draws.
template <double (*Work)(bool)> void RunDrawn(benchmark::State& state, bool dirty) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Work(dirty));
}

double SinTimesX() {
    static const QString text = QStringLiteral("SIN(X)*X");
    return Formula(text);
}
double LogsAndRoots() {
    static const QString text = QStringLiteral("LN(X)+SQRT(X)/(1+X^2)");
    return Formula(text);
}

struct Kernel {
    const char* name;
    void (*run)(benchmark::State&, bool);
};
const Kernel Kernels[] = {
    {"plain sin*log loop (no clearing)", Run<PlainLoop>},
    {"evaluator SIN(X)*X", Run<SinTimesX>},
    {"evaluator LN(X)+SQRT(X)/(1+X^2)", Run<LogsAndRoots>},
    {"statistics", Run<Statistics>},
    {"Kepler equation", Run<KeplerOrbit>},
    {"Kepler orbit points, e = 0.5", RunDrawn<KeplerPoints>},
    {"Runge-Kutta pendulum", RunDrawn<Pendulum>},
    {"Runge-Kutta coupled pendulums", RunDrawn<CoupledPendulums>},
};

} // namespace

int main(int argc, char** argv) {
    for (const Kernel& k : Kernels) {
        benchmark::RegisterBenchmark((std::string("bare/") + k.name).c_str(), k.run, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("program/") + k.name).c_str(), k.run, true)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimeCollector collector;
    // First in the bare process, before anything of Qt has run.
    benchmark::RunSpecifiedBenchmarks(&collector, "^bare/");
    QApplication app(argc, argv);
    ShowAndPaintWindow();
    benchmark::RunSpecifiedBenchmarks(&collector, "^program/");
    benchmark::Shutdown();

    std::printf("\n%-40s %12s %12s %8s\n", "work", "bare us", "program us", "ratio");
    for (const Kernel& k : Kernels) {
        const double bare = collector.Time(std::string("bare/") + k.name);
        const double program = collector.Time(std::string("program/") + k.name);
        if (bare < 0 || program < 0) continue;
        std::printf("%-40s %12.1f %12.1f %8.2f\n", k.name, bare, program, program / bare);
    }
    return 0;
}
