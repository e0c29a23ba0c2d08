// The calculator's slowest keys: the largest exact values its size limit allows (a power at the limit, the product
// and the sum of two such values, which pass it), the factorial of the largest n, and the functions of an angle of
// 1E4000 in both modes, and functions next to a point where their argument needs all its bits. Each key should answer
// within 50 ms. The keys before the timed one run untimed.
#include "tools/CalcEngine.h"

#include "BenchApp.h"

#include <QString>

#include <functional>

namespace {

using Key = std::function<void(CalcEngine&)>;

Key Digits(const QString& text) {
    return [text](CalcEngine& c) {
        for (const QChar ch : text) {
            if (ch == u',')
                c.Separator();
            else if (ch == u'E')
                c.Exponent();
            else if (ch == u'-')
                c.ExponentSign(true);
            else
                c.Digit(ch.digitValue());
        }
    };
}

Key Op(CalcEngine::Op op) {
    return [op](CalcEngine& c) { c.Operator(op); };
}

Key Fn(CalcEngine::Func f) {
    return [f](CalcEngine& c) { c.Function(f); };
}

const Key Equals = [](CalcEngine& c) { c.Equals(); };
const Key MemIn = [](CalcEngine& c) { c.MemIn(); };
const Key MemRecall = [](CalcEngine& c) { c.MemRecall(); };

// 1,23456789012 has 37 bits above and below its line: 3542 factors stay within the exact limit of 2^17 bits.
const QString Base = QStringLiteral("1,23456789012");
const QString LimitExponent = QStringLiteral("3542");

QString ShownAfter(const std::vector<Key>& before, const Key& timed, bool radians) {
    CalcEngine calc(true);
    calc.Activate();
    calc.SetRadMode(radians);
    for (const Key& k : before)
        k(calc);
    timed(calc);
    return calc.DisplayText();
}

void TimeKey(benchmark::State& state, const std::vector<Key>& before, const Key& timed, bool radians = false) {
    for (auto _ : state) {
        state.PauseTiming();
        CalcEngine calc(true);
        calc.Activate();
        calc.SetRadMode(radians);
        for (const Key& k : before)
            k(calc);
        state.ResumeTiming();
        timed(calc);
        benchmark::DoNotOptimize(calc.DisplayText());
    }
    // The key is timed where it gives a number.
    if (ShownAfter(before, timed, radians) == QLatin1String("ERROR")) state.SkipWithError("the key shows ERROR");
}

void BM_PowerAtTheExactLimit(benchmark::State& state) {
    TimeKey(state, {Digits(Base), Op(CalcEngine::OpPow), Digits(LimitExponent)}, Equals);
}

void BM_ProductOfTwoLimitValues(benchmark::State& state) {
    TimeKey(
        state,
        {Digits(Base), Op(CalcEngine::OpPow), Digits(LimitExponent), Equals, MemIn, Op(CalcEngine::OpMul), MemRecall},
        Equals);
}

void BM_SumOfTwoLimitValues(benchmark::State& state) {
    TimeKey(state,
            {Digits(Base), Op(CalcEngine::OpPow), Digits(LimitExponent), Equals, MemIn, Digits(QStringLiteral("3")),
             Op(CalcEngine::OpPow), Digits(QStringLiteral("1000")), Equals, Op(CalcEngine::OpAdd), MemRecall},
            Equals);
}

void BM_ChainOfLimitProducts(benchmark::State& state) {
    // Three factors at the limit, one after the other: the second already passes it.
    TimeKey(state,
            {Digits(Base), Op(CalcEngine::OpPow), Digits(LimitExponent), Equals, MemIn, Op(CalcEngine::OpMul),
             MemRecall, Op(CalcEngine::OpMul), MemRecall},
            Equals);
}

void BM_FactorialOfTheLargest(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("1754"))}, Fn(CalcEngine::Func::Factorial));
}

void BM_SineOf1E4000Degrees(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("1E4000"))}, Fn(CalcEngine::Func::Sin));
}

void BM_SineOf1E4000Radians(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("1E4000"))}, Fn(CalcEngine::Func::Sin), true);
}

void BM_CotangentOfAComputedAngle1E4000Radians(benchmark::State& state) {
    // 10^4000 + pi, an enclosure of 13,000 bits.
    TimeKey(state, {Digits(QStringLiteral("1E4000")), Op(CalcEngine::OpAdd), [](CalcEngine& c) { c.Pi(); }, Equals},
            Fn(CalcEngine::Func::Cot), true);
}

void BM_LnNextToOne(benchmark::State& state) {
    // ln(1 + 1E-4900): worked out again with more bits until about 16,000 of them decide it.
    TimeKey(state, {Digits(QStringLiteral("1E-4900")), Op(CalcEngine::OpAdd), Digits(QStringLiteral("1")), Equals},
            Fn(CalcEngine::Func::Ln));
}

void BM_LnOfALimitValue(benchmark::State& state) {
    TimeKey(state, {Digits(Base), Op(CalcEngine::OpPow), Digits(LimitExponent), Equals}, Fn(CalcEngine::Func::Ln));
}

void BM_ArTanhNextToOne(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("1")), Op(CalcEngine::OpSub), Digits(QStringLiteral("1E-4900")), Equals},
            Fn(CalcEngine::Func::ArTanh));
}

} // namespace

BENCHMARK(BM_PowerAtTheExactLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductOfTwoLimitValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumOfTwoLimitValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainOfLimitProducts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactorialOfTheLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SineOf1E4000Degrees)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SineOf1E4000Radians)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CotangentOfAComputedAngle1E4000Radians)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LnNextToOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LnOfALimitValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArTanhNextToOne)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
