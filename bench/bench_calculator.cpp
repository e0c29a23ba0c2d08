// The calculator's slowest keys: the largest exact values its size limit allows (a power at the limit, the product
// and the sum of two such values, which pass it, and x² pressed again and again), the factorial of the largest n, the
// functions of an angle of 1E4000 in both modes, functions next to a point where their argument needs all its bits,
// the slowest functions at the bits an enclosure is held at, powers and exponentials beyond either end of the range
// and just inside it, cancellations of the largest enclosures, and a long chain through the memory. Each key should
// answer within 50 ms. The keys before the timed one run untimed.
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
const Key MemAdd = [](CalcEngine& c) { c.MemAdd(); };
const Key PiKey = [](CalcEngine& c) { c.Pi(); };
const Key EKey = [](CalcEngine& c) { c.E(); };
const Key PosNeg = [](CalcEngine& c) { c.PosNeg(); };

// 1,23456789012 has 37 bits above and below its line: 885 factors stay within the exact limit of 2^15 bits.
const QString Base = QStringLiteral("1,23456789012");
const QString LimitExponent = QStringLiteral("885");

QString ShownAfter(const std::vector<Key>& before, const Key& timed, bool radians) {
    CalcEngine calc(true);
    calc.Activate();
    calc.SetRadMode(radians);
    for (const Key& k : before)
        k(calc);
    timed(calc);
    return calc.DisplayText();
}

// expectError: the key rightly shows ERROR (a result beyond the range).
void TimeKey(benchmark::State& state, const std::vector<Key>& before, const Key& timed, bool radians = false,
             bool expectError = false) {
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
    // The key is timed where it gives what it should.
    const QString shown = ShownAfter(before, timed, radians);
    if ((shown == QLatin1String("ERROR")) != expectError) state.SkipWithError("the key shows the wrong kind of result");
    state.SetLabel(shown.toStdString());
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

void BM_SquarePressedTwentyTimes(benchmark::State& state) {
    // 1,0000000001 squared nineteen times passes the exact limit on the way; the twentieth press is timed.
    std::vector<Key> before{Digits(QStringLiteral("1,0000000001"))};
    for (int i = 0; i < 19; ++i)
        before.push_back(Fn(CalcEngine::Func::Square));
    TimeKey(state, before, Fn(CalcEngine::Func::Square));
}

void BM_ArcCosAtTheHeldBits(benchmark::State& state) {
    // The slowest function of the library at ten thousand digits, of an enclosure.
    TimeKey(state, {Digits(QStringLiteral("2")), Fn(CalcEngine::Func::SquareRoot), Op(CalcEngine::OpDiv),
                    Digits(QStringLiteral("3")), Equals},
            Fn(CalcEngine::Func::ArcCos));
}

void BM_TenPowerFarBelowTheRange(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("1E20")), PosNeg}, Fn(CalcEngine::Func::TenPower));
}

void BM_ExpFarBelowTheRange(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("1E411")), PosNeg}, Fn(CalcEngine::Func::EPower));
}

void BM_PowerFarBelowTheRange(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("0,5")), Op(CalcEngine::OpPow), Digits(QStringLiteral("3000000000"))}, Equals);
}

void BM_PowerFarBeyondTheRange(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("0,5")), Op(CalcEngine::OpPow), Digits(QStringLiteral("3000000000")), PosNeg},
            Equals, false, true);
}

void BM_PowerOfAnEnclosureNearTheTop(benchmark::State& state) {
    TimeKey(state, {EKey, Op(CalcEngine::OpPow), Digits(QStringLiteral("11356"))}, Equals);
}

void BM_PowerOfAnEnclosureNearTheBottom(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("5")), Fn(CalcEngine::Func::SquareRoot), Op(CalcEngine::OpPow),
                    Digits(QStringLiteral("12675")), PosNeg},
            Equals);
}

void BM_FractionalPowerOfAnEnclosure(benchmark::State& state) {
    TimeKey(state, {PiKey, Op(CalcEngine::OpPow), Digits(QStringLiteral("9000,5"))}, Equals);
}

void BM_CancelledEnclosureNearTheTop(benchmark::State& state) {
    // e^11356 (about 8E4931) + 1E-4900 - e^11356 through the memory: the small term's digits are left.
    TimeKey(state, {EKey, Op(CalcEngine::OpPow), Digits(QStringLiteral("11356")), Equals, MemIn, Op(CalcEngine::OpAdd),
                    Digits(QStringLiteral("1E-4900")), Op(CalcEngine::OpSub), MemRecall},
            Equals);
}

void BM_OneAndATinyEnclosure(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("1")), Op(CalcEngine::OpAdd), Digits(QStringLiteral("1E-4900")),
                    Op(CalcEngine::OpMul), PiKey},
            Equals);
}

void BM_HugeAndAnEnclosure(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("1E4900")), Op(CalcEngine::OpAdd), PiKey}, Equals);
}

void BM_CotangentOfAHugeExactAngle(benchmark::State& state) {
    TimeKey(state, {Digits(QStringLiteral("300")), Op(CalcEngine::OpAdd), Digits(QStringLiteral("360")),
                    Op(CalcEngine::OpMul), Digits(QStringLiteral("9218,825106E4362")), Equals},
            Fn(CalcEngine::Func::Cot));
}

void BM_DeepChainThroughTheMemory(benchmark::State& state) {
    // Two hundred rounds of SIN, a product with pi and M+ on what the memory holds, then the memory's value
    // cancelled against itself plus a small term: a value made of six hundred steps.
    std::vector<Key> before{PiKey, MemIn};
    for (int i = 0; i < 200; ++i) {
        for (const Key& k : {MemRecall, Fn(CalcEngine::Func::Sin), Op(CalcEngine::OpMul), PiKey, Equals, MemAdd})
            before.push_back(k);
    }
    for (const Key& k : {MemRecall, Op(CalcEngine::OpAdd), Digits(QStringLiteral("1E-4000")), Op(CalcEngine::OpSub),
                         MemRecall})
        before.push_back(k);
    TimeKey(state, before, Equals);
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
BENCHMARK(BM_SquarePressedTwentyTimes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArcCosAtTheHeldBits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenPowerFarBelowTheRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpFarBelowTheRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowerFarBelowTheRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowerFarBeyondTheRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowerOfAnEnclosureNearTheTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowerOfAnEnclosureNearTheBottom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FractionalPowerOfAnEnclosure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CancelledEnclosureNearTheTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneAndATinyEnclosure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeAndAnEnclosure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CotangentOfAHugeExactAngle)->Unit(benchmark::kMillisecond);
// Its set-up presses 1,200 keys untimed.
BENCHMARK(BM_DeepChainThroughTheMemory)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
