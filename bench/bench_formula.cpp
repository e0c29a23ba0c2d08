// Speed of the formula evaluator against muParser: each formula evaluated for 10^6 values of X.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <QString>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame/func_formula.h"

namespace {

constexpr int Points = 1000000;
constexpr double FirstX = 0.5;
constexpr double StepX = 1e-5;

struct BenchFormula {
    const char* ours;
    const char* muparser; // the same formula in muParser's spelling
};

const std::vector<BenchFormula> Formulas = {
    {"X+1", "X+1"},
    {"2*(X+1)", "2*(X+1)"},
    {"(1.23*X^2)/3-123.123", "(1.23*X^2)/3-123.123"},
    {"(X+X/3)*(X-3/X)", "(X+X/3)*(X-3/X)"},
    {"SIN(2*X)+COS(PI/3)", "sin(2*X)+cos(PI/3)"},
    {"SQRT(111.111-SIN(2*X)+COS(PI/3)/333.333)", "sqrt(111.111-sin(2*X)+cos(PI/3)/333.333)"},
    {"X^5-3*X^3+2*X-7", "X^5-3*X^3+2*X-7"},
    {"SIN(X)*X", "sin(X)*X"},
};

void Ours(benchmark::State& state, int index) {
    const QString formula = QString::fromLatin1(Formulas[std::size_t(index)].ours);
    RadianMode = true;
    PlotPointCount = 0;
    EvaluateFormula(formula, FirstX, 0);
    PlotPointCount = 1; // the points of one curve
    for (auto _ : state) {
        double sum = 0; // summed like muParser's values, so that only the evaluation differs
        for (int i = 0; i < Points; ++i)
            sum += double(EvaluateFormula(formula, FirstX + i * StepX, 0));
        benchmark::DoNotOptimize(sum);
    }
    if (FormulaError) state.SkipWithError("formula failed");
}

void MuParser(benchmark::State& state, int index) {
    double x = FirstX;
    mu::Parser parser;
    parser.DefineVar("X", &x);
    parser.DefineConst("PI", 3.14159265358979323846);
    parser.SetExpr(Formulas[std::size_t(index)].muparser);
    parser.Eval();
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < Points; ++i) {
            x = FirstX + i * StepX;
            sum += parser.Eval();
        }
        benchmark::DoNotOptimize(sum);
    }
}

// A new text at every call (as when values are put into the text): parsed each time.
void OursUncached(benchmark::State& state) {
    std::vector<QString> texts;
    for (int i = 0; i < 16; ++i)
        texts.push_back(QStringLiteral("(X+X/3)*(X-3/X)+%1").arg(i));
    RadianMode = true;
    PlotPointCount = 0;
    constexpr int Calls = 10000;
    for (auto _ : state) {
        Extended sum = 0;
        for (int i = 0; i < Calls; ++i)
            sum += EvaluateFormula(texts[std::size_t(i) % texts.size()], i, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_call"] = benchmark::Counter(double(state.iterations()) * Calls,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Collects the time per point of every run for the summary table.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerPoint;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                nsPerPoint[run.benchmark_name()] = run.GetAdjustedRealTime() / Points; // real time is in ns
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    for (std::size_t i = 0; i < Formulas.size(); ++i) {
        const std::string name = Formulas[i].ours;
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), Ours, int(i))->Unit(benchmark::kNanosecond);
        benchmark::RegisterBenchmark(("muparser/" + name).c_str(), MuParser, int(i))->Unit(benchmark::kNanosecond);
    }
    benchmark::RegisterBenchmark("ours_uncached/(X+X/3)*(X-3/X)+n", OursUncached)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n%-44s %12s %12s %8s\n", "formula (10^6 values of X)", "ours ns", "muParser ns", "ratio");
    for (const BenchFormula& f : Formulas) {
        const auto ours = collector.nsPerPoint.find(std::string("ours/") + f.ours);
        const auto mu = collector.nsPerPoint.find(std::string("muparser/") + f.ours);
        if (ours == collector.nsPerPoint.end() || mu == collector.nsPerPoint.end()) continue;
        std::printf("%-44s %12.2f %12.2f %8.2f\n", f.ours, ours->second, mu->second, ours->second / mu->second);
    }
    return 0;
}
