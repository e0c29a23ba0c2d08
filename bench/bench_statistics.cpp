// Statistics of a long value series, including the sort of the median and of the kept sorted copy, from numbers
// and from the value texts as the windows keep them, also of wide data (one small value among large ones). Beside them,
// the double-precision loop the statistics had before their results were exact, as the yardstick of their speed.
#include "analysis/Statistics.h"

#include "BenchApp.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/VectorState.h"

namespace {

constexpr int ValueCount = 1'000'000;

std::vector<double> Values(int n, double mean = 100.0, double deviation = 15.0) {
    std::mt19937_64 gen(42);
    std::normal_distribution<double> dist(mean, deviation);
    std::vector<double> x(n);
    for (double& v : x)
        v = dist(gen);
    return x;
}

QStringList Texts(const std::vector<double>& x, double offset = 0) {
    QStringList texts;
    texts.reserve(qsizetype(x.size()));
    for (const double v : x)
        texts << QString::number(offset + v, 'f', 6);
    return texts;
}

// The former loop: sums in long double, a logarithm in double for every value, the median by nth_element.
struct DoubleLoopResult {
    double Minimum = 0, Maximum = 0, Mean = 0, Median = 0, Variance = 0, Geometric = 0, Harmonic = 0, Quadratic = 0;
};

DoubleLoopResult DoubleLoopStatistics(const std::vector<double>& x) {
    ClearUpperVectorState();
    DoubleLoopResult r;
    const int n = static_cast<int>(x.size());
    r.Minimum = r.Maximum = x[0];
    long double sum = 0.0L, squares = 0.0L, logs = 0.0L, reciprocals = 0.0L;
    for (const double v : x) {
        r.Minimum = std::min(r.Minimum, v);
        r.Maximum = std::max(r.Maximum, v);
        sum += v;
        squares += static_cast<long double>(v) * v;
        if (v > 0.0) logs += std::log(v);
        if (v != 0.0) reciprocals += 1.0 / v;
    }
    const long double mean = sum / n;
    r.Mean = static_cast<double>(mean);
    std::vector<double> sorted = x;
    const int mid = n / 2;
    std::nth_element(sorted.begin(), sorted.begin() + mid, sorted.end());
    r.Median = n % 2 ? sorted[mid] : (*std::max_element(sorted.begin(), sorted.begin() + mid) + sorted[mid]) * 0.5;
    long double deviations = 0.0L, squaredDeviations = 0.0L;
    for (const double v : x) {
        const long double d = v - mean;
        deviations += d;
        squaredDeviations += d * d;
    }
    r.Variance = static_cast<double>((squaredDeviations - deviations * deviations / n) / (n - 1));
    r.Geometric = static_cast<double>(std::exp(logs / n));
    r.Harmonic = static_cast<double>(n / reciprocals);
    r.Quadratic = static_cast<double>(std::sqrt(squares / n));
    return r;
}

void BM_DoubleLoopMedianOnly(benchmark::State& state) {
    const std::vector<double> x = Values(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DoubleLoopStatistics(x));
}

void BM_StatisticsMedianOnly(benchmark::State& state) {
    const std::vector<double> x = Values(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeStatistics(x));
}

void BM_StatisticsWithSortedCopy(benchmark::State& state) {
    const std::vector<double> x = Values(static_cast<int>(state.range(0)));
    std::vector<double> sorted;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeStatistics(x, &sorted));
        benchmark::DoNotOptimize(sorted.data());
    }
}

// As the statistics window calls it: the values as written (six decimals each) read as decimals, the sorted copy
// it keeps for the histogram, a progress report now and then.
template <class Texts> void StatisticsOfTexts(benchmark::State& state, const Texts& texts) {
    std::vector<double> sorted;
    qsizetype reported = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ComputeStatistics(texts, &sorted, [&reported](TStatisticsStep, qsizetype done, qsizetype) {
                reported = done;
                return true;
            }));
        benchmark::DoNotOptimize(sorted.data());
    }
    benchmark::DoNotOptimize(reported);
}

void BM_StatisticsOfTexts(benchmark::State& state) {
    StatisticsOfTexts(state, Texts(Values(static_cast<int>(state.range(0)))));
}

// The same texts kept as the statistics window keeps them.
void BM_StatisticsOfTextList(benchmark::State& state) {
    StatisticsOfTexts(state, TTextList(Texts(Values(static_cast<int>(state.range(0))))));
}

void BM_StatisticsOfTextListAboutZero(benchmark::State& state) {
    StatisticsOfTexts(state, TTextList(Texts(Values(static_cast<int>(state.range(0)), 20.0, 400.0))));
}

// Values of a wide spread about zero.
void BM_StatisticsOfTextsAboutZero(benchmark::State& state) {
    StatisticsOfTexts(state, Texts(Values(static_cast<int>(state.range(0)), 20.0, 400.0)));
}

// Millionths at a thousand million: the spread lies beyond a long double's digits.
void BM_StatisticsOfTextsFarOut(benchmark::State& state) {
    StatisticsOfTexts(state, Texts(Values(static_cast<int>(state.range(0)), 0.0, 1.0), 1e9));
}

// Texts with an exponent take the wide numbers all through.
void BM_StatisticsOfTextsWithExponent(benchmark::State& state) {
    QStringList texts;
    for (const double v : Values(static_cast<int>(state.range(0))))
        texts << QString::number(v, 'E', 6);
    StatisticsOfTexts(state, texts);
}

// Wide data as measured: values with six decimals from a hundred million to below ten thousand million and one small
// value among them, so that the geometric and harmonic means are taken far from most values.
QStringList WideTexts(int n) {
    std::mt19937_64 gen(7);
    std::uniform_int_distribution<long long> millionths(100'000'000'000'000, 9'999'999'999'999'999);
    QStringList texts;
    texts.reserve(n);
    for (int i = 0; i < n; ++i) {
        const long long u = millionths(gen);
        texts << QStringLiteral("%1.%2").arg(u / 1'000'000).arg(u % 1'000'000, 6, 10, QLatin1Char('0'));
    }
    texts[n / 2] = QStringLiteral("0.000001");
    return texts;
}

void BM_StatisticsOfTextsWide(benchmark::State& state) {
    StatisticsOfTexts(state, WideTexts(static_cast<int>(state.range(0))));
}

// As the series window calls it: no sorted copy, no progress.
void BM_StatisticsOfTextsWideSeries(benchmark::State& state) {
    const QStringList texts = WideTexts(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeStatistics(texts));
}

} // namespace

BENCHMARK(BM_DoubleLoopMedianOnly)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsMedianOnly)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsWithSortedCopy)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfTexts)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfTextList)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfTextListAboutZero)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfTextsAboutZero)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfTextsFarOut)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfTextsWithExponent)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfTextsWide)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfTextsWideSeries)->Arg(ValueCount)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
