// Statistics of a long value series, including the sort of the median and of the kept sorted copy, from numbers
// and from the value texts as the windows keep them.
#include "analysis/Statistics.h"

#include "BenchApp.h"

#include <random>
#include <vector>

namespace {

std::vector<double> Values(int n) {
    std::mt19937_64 gen(42);
    std::normal_distribution<double> dist(100.0, 15.0);
    std::vector<double> x(n);
    for (double& v : x)
        v = dist(gen);
    return x;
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

// The windows' path: the values as written, read as decimals, with six decimals each.
void BM_StatisticsOfTexts(benchmark::State& state) {
    QStringList texts;
    for (const double v : Values(static_cast<int>(state.range(0))))
        texts << QString::number(v, 'f', 6);
    std::vector<double> sorted;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeStatistics(texts, &sorted));
        benchmark::DoNotOptimize(sorted.data());
    }
}

} // namespace

BENCHMARK(BM_StatisticsMedianOnly)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsWithSortedCopy)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsOfTexts)->Arg(1000000)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
