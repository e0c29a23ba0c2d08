// Speed of the formula evaluator against muParser: each formula evaluated for 10^6 values of X, in radian and
// in degree mode (muParser gets the degree formulas with "*_pi/180" at each angle), and two formulas in turn as a
// graph with two curves evaluates them.
#include <muParser.h>

#include "BenchApp.h"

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
    {"LN(X)+SQRT(X)/(1+X^2)", "ln(X)+sqrt(X)/(1+X^2)"},
    {"X^2.5-ABS(COS(X))", "X^2.5-abs(cos(X))"},
    {"1+X+X^2/2+X^3/6+X^4/24+X^5/120", "1+X+X^2/2+X^3/6+X^4/24+X^5/120"},
    // like terms of one variable, which muParser gathers into one
    {"X+2*X+3*X+4*X+5*X+6*X+7*X+8*X+9*X+10*X+11*X+12*X+13*X+14*X+15*X+16*X",
     "X+2*X+3*X+4*X+5*X+6*X+7*X+8*X+9*X+10*X+11*X+12*X+13*X+14*X+15*X+16*X"},
};

// Degree mode, the mode the program starts in.
const std::vector<BenchFormula> DegreeFormulas = {
    {"SIN(X)*X", "sin(X*_pi/180)*X"},
    {"SIN(2*X)+COS(PI/3)", "sin(2*X*_pi/180)+cos(PI/3*_pi/180)"},
    {"X^2.5-ABS(COS(X))", "X^2.5-abs(cos(X*_pi/180))"},
    {"TAN(X/3)+COS(X)", "tan(X/3*_pi/180)+cos(X*_pi/180)"},
};

// Two curves: each X evaluated with one formula, then the other.
const BenchFormula PairA = {"SIN(X)*X", "sin(X)*X"};
const BenchFormula PairB = {"X^5-3*X^3+2*X-7", "X^5-3*X^3+2*X-7"};

const BenchFormula& FormulaAt(int index, bool degree) {
    return degree ? DegreeFormulas[std::size_t(index)] : Formulas[std::size_t(index)];
}

void Ours(benchmark::State& state, int index, bool degree) {
    const QString formula = QString::fromLatin1(FormulaAt(index, degree).ours);
    RadianMode = !degree;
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

void MuParser(benchmark::State& state, int index, bool degree) {
    double x = FirstX;
    mu::Parser parser;
    parser.DefineVar("X", &x);
    parser.DefineConst("PI", 3.14159265358979323846);
    parser.SetExpr(FormulaAt(index, degree).muparser);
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

void OursPair(benchmark::State& state) {
    const QString a = QString::fromLatin1(PairA.ours);
    const QString b = QString::fromLatin1(PairB.ours);
    RadianMode = true;
    PlotPointCount = 0;
    EvaluateFormula(a, FirstX, 0);
    EvaluateFormula(b, FirstX, 0);
    PlotPointCount = 1;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < Points; ++i) {
            const double x = FirstX + i * StepX;
            sum += double(EvaluateFormula(a, x, 0));
            sum += double(EvaluateFormula(b, x, 0));
        }
        benchmark::DoNotOptimize(sum);
    }
    if (FormulaError) state.SkipWithError("formula failed");
}

void MuParserPair(benchmark::State& state) {
    double x = FirstX;
    mu::Parser a;
    mu::Parser b;
    for (auto [parser, f] : {std::pair{&a, &PairA}, std::pair{&b, &PairB}}) {
        parser->DefineVar("X", &x);
        parser->SetExpr(f->muparser);
        parser->Eval();
    }
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < Points; ++i) {
            x = FirstX + i * StepX;
            sum += a.Eval();
            sum += b.Eval();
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
} // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> rows; // label, benchmark name suffix
    for (const bool degree : {false, true}) {
        const std::vector<BenchFormula>& list = degree ? DegreeFormulas : Formulas;
        const std::string mode = degree ? "deg/" : "rad/";
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string name = mode + list[i].ours;
            benchmark::RegisterBenchmark(("ours/" + name).c_str(), Ours, int(i), degree)
                ->Unit(benchmark::kNanosecond);
            benchmark::RegisterBenchmark(("muparser/" + name).c_str(), MuParser, int(i), degree)
                ->Unit(benchmark::kNanosecond);
            rows.emplace_back(name, name);
        }
    }
    const std::string pair = std::string("rad/") + PairA.ours + " & " + PairB.ours;
    benchmark::RegisterBenchmark(("ours/" + pair).c_str(), OursPair)->Unit(benchmark::kNanosecond);
    benchmark::RegisterBenchmark(("muparser/" + pair).c_str(), MuParserPair)->Unit(benchmark::kNanosecond);
    rows.emplace_back(pair, pair);
    benchmark::RegisterBenchmark("ours_uncached/(X+X/3)*(X-3/X)+n", OursUncached)->Unit(benchmark::kMicrosecond);

    TimeCollector collector;
    const int code = RunInProgram(argc, argv, &collector);
    if (code != 0) return code;

    std::printf("\n%-74s %10s %12s %8s\n", "formula (10^6 values of X, CPU time)", "ours ns", "muParser ns", "ratio");
    for (const auto& [label, name] : rows) {
        const double ours = collector.Time("ours/" + name) / Points; // in ns
        const double mu = collector.Time("muparser/" + name) / Points;
        if (ours < 0 || mu < 0) continue;
        std::printf("%-74s %10.2f %12.2f %8.2f\n", label.c_str(), ours, mu, ours / mu);
    }
    return 0;
}
