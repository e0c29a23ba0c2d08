// Results that lie on a rounding tie or within a hair of one, the shapes that once made the measured-value tools
// raise their precision far: the harmonic and the geometric mean of a million values within about 1e-21 of a half,
// regressions of a thousand pairs whose coefficient is an exact tie reached through sines, logarithms and
// exponentials, and the correlation values of a thousand points that are exact through irrational functions; and the
// means of a million values too wide for one 64-bit unit (24 digits each, or exponents from 1E-300 to 1E+300), each
// with one value of 25 digits that puts the harmonic or the geometric mean next to a half.
// Each run computes from the texts afresh, as the windows do.
#include "analysis/Correlation.h"
#include "analysis/RegressionFit.h"
#include "analysis/Statistics.h"

#include "BenchApp.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include <mpfr.h>

#include "frame/func_formula.h"

namespace {

constexpr int ValueCount = 1'000'000;
constexpr int PairCount = 1000;

// The Mersenne Twister seeded as Python's random.Random(seed) seeds it, so that the values are those the shapes were
// found with.
class PythonRandom {
public:
    explicit PythonRandom(std::uint32_t seed) {
        Init(19650218U);
        std::size_t i = 1, j = 0;
        for (std::size_t k = N; k > 0; --k) {
            state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1664525U)) + seed + std::uint32_t(j);
            if (++i >= N) {
                state_[0] = state_[N - 1];
                i = 1;
            }
            j = 0; // one key word
        }
        for (std::size_t k = N - 1; k > 0; --k) {
            state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1566083941U)) - std::uint32_t(i);
            if (++i >= N) {
                state_[0] = state_[N - 1];
                i = 1;
            }
        }
        state_[0] = 0x80000000U;
    }
    // random.randint(low, low + span - 1) for a span of 50 bits (2^49 < span <= 2^50).
    std::uint64_t RandInt(std::uint64_t low, std::uint64_t span) {
        constexpr int Bits = 50;
        for (;;) {
            const std::uint64_t first = Next();
            const std::uint64_t r = first | (std::uint64_t(Next() >> (64 - Bits)) << 32);
            if (r < span) return low + r;
        }
    }

private:
    static constexpr std::size_t N = 624, M = 397;
    void Init(std::uint32_t s) {
        state_[0] = s;
        for (index_ = 1; index_ < N; ++index_)
            state_[index_] = 1812433253U * (state_[index_ - 1] ^ (state_[index_ - 1] >> 30)) + std::uint32_t(index_);
    }
    std::uint32_t Next() {
        if (index_ >= N) {
            for (std::size_t k = 0; k < N; ++k) {
                const std::uint32_t y = (state_[k] & 0x80000000U) | (state_[(k + 1) % N] & 0x7fffffffU);
                state_[k] = state_[(k + M) % N] ^ (y >> 1) ^ ((y & 1U) ? 0x9908b0dfU : 0U);
            }
            index_ = 0;
        }
        std::uint32_t y = state_[index_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680U;
        y ^= (y << 15) & 0xefc60000U;
        return y ^ (y >> 18);
    }
    std::array<std::uint32_t, N> state_{};
    std::size_t index_ = N;
};

QString Millionths(std::uint64_t u) {
    return QStringLiteral("%1.%2").arg(u / 1'000'000).arg(u % 1'000'000, 6, 10, QLatin1Char('0'));
}

// 999,999 values from a thousand million to two thousand million in millionths.
QStringList RandomMillionths() {
    PythonRandom random(1'000'000);
    QStringList texts;
    texts.reserve(ValueCount);
    for (int i = 0; i < ValueCount - 1; ++i)
        texts << Millionths(random.RandInt(1'000'000'000'000'000, 1'000'000'000'000'000));
    return texts;
}

// The harmonic mean is 1442790324.49999999999988...
QStringList HarmonicShape() {
    QStringList texts = RandomMillionths();
    texts << QStringLiteral("1098411636.056913");
    return texts;
}

// The last value chosen so that the geometric mean lies next to the half of its tenth significant digit.
QStringList GeometricShape() {
    QStringList texts = RandomMillionths();
    constexpr mpfr_prec_t Bits = 256;
    mpfr_t product, v, mean;
    mpfr_inits2(Bits, product, v, mean, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ui(product, 1, MPFR_RNDN);
    for (const QString& t : texts) {
        mpfr_set_str(v, t.toLatin1().constData(), 10, MPFR_RNDN);
        mpfr_mul(product, product, v, MPFR_RNDN);
    }
    // The mean of the first values, the half of its tenth digit (the units), to the n-th power over the product.
    mpfr_rootn_ui(mean, product, ValueCount - 1, MPFR_RNDN);
    mpfr_floor(mean, mean);
    mpfr_add_d(mean, mean, 0.5, MPFR_RNDN);
    mpfr_pow_ui(v, mean, ValueCount, MPFR_RNDN);
    mpfr_div(v, v, product, MPFR_RNDN);
    mpfr_mul_ui(v, v, 1'000'000, MPFR_RNDN);
    texts << Millionths(mpfr_get_uj(v, MPFR_RNDN));
    mpfr_clears(product, v, mean, static_cast<mpfr_ptr>(nullptr));
    return texts;
}

void Statistics(benchmark::State& state, const QStringList& texts) {
    std::vector<double> sorted;
    for (auto _ : state) {
        const TStatisticsResult r =
            ComputeStatistics(texts, &sorted, [](TStatisticsStep, qsizetype, qsizetype) { return true; });
        benchmark::DoNotOptimize(r.HarmonicMean.General.Digits.get_mpz_t());
        benchmark::DoNotOptimize(r.GeometricMean.General.Digits.get_mpz_t());
    }
}

void BM_HarmonicMeanNextToHalf(benchmark::State& state) {
    Statistics(state, HarmonicShape());
}

void BM_GeometricMeanNextToHalf(benchmark::State& state) {
    Statistics(state, GeometricShape());
}

// ---- wide values: more digits than one 64-bit unit holds, or exponents spread far apart

// A value as a text of `digits` significant digits in exponent form.
QString ExponentText(mpfr_srcptr v, int digits) {
    mpfr_exp_t exponent = 0;
    char* s = mpfr_get_str(nullptr, &exponent, 10, size_t(digits), v, MPFR_RNDN);
    const QString mantissa = QString::fromLatin1(s);
    mpfr_free_str(s);
    return mantissa.left(1) + QLatin1Char('.') + mantissa.mid(1) + QLatin1Char('E') + QString::number(exponent - 1);
}

// The half at the tenth significant digit next to v.
void HalfNextTo(mpfr_ptr half, mpfr_srcptr v) {
    constexpr long ShownDigits = 10;
    mpfr_t place;
    mpfr_init2(place, mpfr_get_prec(half));
    // 10^(floor(log10 v) - 9): the place of the tenth digit.
    mpfr_log10(place, v, MPFR_RNDN);
    const long leading = mpfr_get_si(place, MPFR_RNDD);
    mpfr_set_ui(place, 10, MPFR_RNDN);
    mpfr_pow_si(place, place, leading - (ShownDigits - 1), MPFR_RNDN);
    mpfr_div(half, v, place, MPFR_RNDN);
    mpfr_floor(half, half);
    mpfr_add_d(half, half, 0.5, MPFR_RNDN);
    mpfr_mul(half, half, place, MPFR_RNDN);
    mpfr_clear(place);
}

// One value more, of 25 digits, that puts the harmonic (or the geometric) mean of the texts next to a half.
void AddValueNextToHalf(QStringList& texts, bool harmonic) {
    constexpr mpfr_prec_t Bits = 512;
    constexpr int LastDigits = 25;
    const mpfr_exp_t savedMax = mpfr_get_emax();
    mpfr_set_emax(mpfr_get_emax_max());
    mpfr_t acc, v, mean;
    mpfr_inits2(Bits, acc, v, mean, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ui(acc, harmonic ? 0 : 1, MPFR_RNDN);
    for (const QString& t : texts) {
        mpfr_set_str(v, t.toLatin1().constData(), 10, MPFR_RNDN);
        if (harmonic) {
            mpfr_ui_div(v, 1, v, MPFR_RNDN);
            mpfr_add(acc, acc, v, MPFR_RNDN);
        } else {
            mpfr_mul(acc, acc, v, MPFR_RNDN);
        }
    }
    const auto n = static_cast<unsigned long>(texts.size());
    if (harmonic) {
        // n / acc is the mean so far; the last value x makes (n + 1) / (acc + 1/x) the half.
        mpfr_ui_div(mean, n, acc, MPFR_RNDN);
        HalfNextTo(mean, mean);
        mpfr_ui_div(v, n + 1, mean, MPFR_RNDN);
        mpfr_sub(v, v, acc, MPFR_RNDN);
        mpfr_ui_div(v, 1, v, MPFR_RNDN);
    } else {
        mpfr_rootn_ui(mean, acc, n, MPFR_RNDN);
        HalfNextTo(mean, mean);
        mpfr_pow_ui(v, mean, n + 1, MPFR_RNDN);
        mpfr_div(v, v, acc, MPFR_RNDN);
    }
    texts << ExponentText(v, LastDigits);
    mpfr_clears(acc, v, mean, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_emax(savedMax);
}

// 999,999 values of 24 digits from a thousand million to two thousand million.
QStringList WideDigits() {
    std::mt19937_64 random(111);
    std::uniform_int_distribution<std::uint64_t> whole(1'000'000'000, 1'999'999'999);
    std::uniform_int_distribution<std::uint64_t> decimals(0, 99'999'999'999'999);
    QStringList texts;
    texts.reserve(ValueCount);
    for (int i = 0; i < ValueCount - 1; ++i)
        texts << QStringLiteral("%1.%2").arg(whole(random)).arg(decimals(random), 14, 10, QLatin1Char('0'));
    return texts;
}

// 999,999 values of 9 digits whose exponents spread from 1E-300 to 1E+300.
QStringList WideExponents() {
    std::mt19937_64 random(112);
    std::uniform_int_distribution<int> mantissa(100'000'000, 999'999'999);
    std::uniform_int_distribution<int> exponent(-300, 300);
    QStringList texts;
    texts.reserve(ValueCount);
    for (int i = 0; i < ValueCount - 1; ++i) {
        const QString m = QString::number(mantissa(random));
        texts << m.left(1) + QLatin1Char('.') + m.mid(1) + QLatin1Char('E') + QString::number(exponent(random));
    }
    return texts;
}

QStringList WithValueNextToHalf(QStringList texts, bool harmonic) {
    AddValueNextToHalf(texts, harmonic);
    return texts;
}

void BM_WideDigitsHarmonicNextToHalf(benchmark::State& state) {
    Statistics(state, WithValueNextToHalf(WideDigits(), true));
}

void BM_WideDigitsGeometricNextToHalf(benchmark::State& state) {
    Statistics(state, WithValueNextToHalf(WideDigits(), false));
}

void BM_WideExponentsHarmonicNextToHalf(benchmark::State& state) {
    Statistics(state, WithValueNextToHalf(WideExponents(), true));
}

void BM_WideExponentsGeometricNextToHalf(benchmark::State& state) {
    Statistics(state, WithValueNextToHalf(WideExponents(), false));
}

// 10^6 values of 43 digits near 1E3000, in pairs whose mean is a tie of the tenth digit: the harmonic and geometric
// means lie about 1e-55 below it, and the fixed format's six decimals, never shown at that size, would ask for
// ten thousand bits.
QStringList PairsAroundATieFarOut() {
    std::mt19937_64 random(113);
    std::uniform_int_distribution<std::uint64_t> offset(1, 9'999'999'999'999'999);
    constexpr std::uint64_t Top = 10'000'000'000'000'000;
    QStringList texts;
    texts.reserve(ValueCount);
    for (int i = 0; i < ValueCount / 2; ++i) {
        const std::uint64_t d = offset(random);
        texts << QStringLiteral("1.00000000050000000000000000%1E3000").arg(d, 16, 10, QLatin1Char('0'))
              << QStringLiteral("1.00000000049999999999999999%1E3000").arg(Top - d, 16, 10, QLatin1Char('0'));
    }
    return texts;
}

void BM_PairsAroundATieFarOut(benchmark::State& state) {
    Statistics(state, PairsAroundATieFarOut());
}

// ---- exact ties of few different values, each a million times in all

// 1234567890.5 times k and divided by k for the 31 values k = 2^a 5^b from 1/8 to 8 that leave both in millionths
// below 10^10: the geometric mean is 1234567890.5 exactly.
QStringList GeometricTieOfFewValues() {
    constexpr std::uint64_t Middle = 1'234'567'890'500'000; // in millionths
    const std::array<std::array<std::uint64_t, 2>, 16> ks = {{{1, 1},
                                                              {5, 4},
                                                              {32, 25},
                                                              {25, 16},
                                                              {8, 5},
                                                              {2, 1},
                                                              {5, 2},
                                                              {25, 8},
                                                              {16, 5},
                                                              {125, 32},
                                                              {4, 1},
                                                              {5, 1},
                                                              {25, 4},
                                                              {32, 5},
                                                              {125, 16},
                                                              {8, 1}}};
    std::vector<std::array<std::uint64_t, 2>> all(ks.begin(), ks.end());
    for (size_t i = 1; i < ks.size(); ++i)
        all.push_back({ks[i][1], ks[i][0]});
    QStringList texts;
    texts.reserve(ValueCount);
    for (int i = 0; i < ValueCount / 2; ++i) {
        const auto& k = all[size_t(i) % all.size()];
        texts << Millionths(Middle / k[1] * k[0]) << Millionths(Middle / k[0] * k[1]);
    }
    return texts;
}

// 5/4 and 5/6 of 1234567891.5 in turn: 1/x + 1/y = 2 / 1234567891.5, the harmonic mean.
QStringList HarmonicTieOfFewValues() {
    QStringList texts;
    texts.reserve(ValueCount);
    for (int i = 0; i < ValueCount / 2; ++i)
        texts << QStringLiteral("1543209864.375") << QStringLiteral("1028806576.25");
    return texts;
}

// The same values too wide for one unit: the geometric tie's pairs 10^250 and 10^-250 apart (their product kept), the
// harmonic tie's values written with 30 digits.
QStringList WideGeometricTieOfFewValues() {
    QStringList texts = GeometricTieOfFewValues();
    for (qsizetype i = 0; i < texts.size(); ++i)
        texts[i] += i % 2 ? QStringLiteral("E-250") : QStringLiteral("E250");
    return texts;
}

QStringList WideHarmonicTieOfFewValues() {
    QStringList texts = HarmonicTieOfFewValues();
    for (QString& t : texts)
        t = t.leftJustified(31, u'0');
    return texts;
}

void BM_WideGeometricMeanExactTie(benchmark::State& state) {
    Statistics(state, WideGeometricTieOfFewValues());
}

void BM_WideHarmonicMeanExactTie(benchmark::State& state) {
    Statistics(state, WideHarmonicTieOfFewValues());
}

void BM_GeometricMeanExactTie(benchmark::State& state) {
    Statistics(state, GeometricTieOfFewValues());
}

void BM_HarmonicMeanExactTie(benchmark::State& state) {
    Statistics(state, HarmonicTieOfFewValues());
}

void Regression(benchmark::State& state, int kind, const QStringList& x, const QStringList& y) {
    for (auto _ : state) {
        const TRegressionFit fit = FitRegression(kind, x, y);
        benchmark::DoNotOptimize(fit.NShown.Digits.get_mpz_t());
    }
}

// x = -1.0 ... -50.9 with y = 2, x = 1.0 ... 50.9 with y = 2.000001: the sines cancel, A = 2.0000005.
void BM_RegressionTrigonometricTie(benchmark::State& state) {
    QStringList x, y;
    for (int tenths = 10; tenths < 10 + PairCount / 2; ++tenths) {
        const QString magnitude = QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
        x << QLatin1Char('-') + magnitude << magnitude;
        y << QStringLiteral("2") << QStringLiteral("2.000001");
    }
    Regression(state, RegressionTrigonometric, x, y);
}

// x alternating 2 and 0.5, y 1.000001, 1.000001, 1, 1: B = 0 and A = 1.0000005.
void BM_RegressionLogarithmicTie(benchmark::State& state) {
    QStringList x, y;
    const std::array<const char*, 4> ys = {"1.000001", "1.000001", "1", "1"};
    for (int i = 0; i < PairCount; ++i) {
        x << QLatin1String(i % 2 ? "0.5" : "2");
        y << QLatin1String(ys[std::size_t(i % 4)]);
    }
    Regression(state, RegressionLogarithmic, x, y);
}

// y = 0.0078125 * 2^x at x = 0, 1, 2 repeated: A = 0.0078125.
void BM_RegressionExponentialTie(benchmark::State& state) {
    QStringList x, y;
    const std::array<const char*, 3> ys = {"0.0078125", "0.015625", "0.03125"};
    for (int i = 0; i < PairCount; ++i) {
        x << QString::number(i % 3);
        y << QLatin1String(ys[std::size_t(i % 3)]);
    }
    Regression(state, RegressionExponential, x, y);
}

// Y+SIN(X)^2+COS(X)^2-1 at x = NN.NNN, y alternating 0 and 123.457: every value is y, the zeros exactly 0.
void BM_CorrelationExactThroughSines(benchmark::State& state) {
    QStringList x, y;
    std::mt19937_64 random(304);
    std::uniform_int_distribution<int> draw(10'000, 99'999);
    for (int i = 0; i < PairCount; ++i) {
        const int thousandths = draw(random);
        x << QStringLiteral("%1.%2").arg(thousandths / 1000).arg(thousandths % 1000, 3, 10, QLatin1Char('0'));
        y << QLatin1String(i % 2 ? "123.457" : "0");
    }
    RadianMode = true;
    for (auto _ : state) {
        const TCorrelationValues values = EvaluateCorrelation(QStringLiteral("Y+SIN(X)^2+COS(X)^2-1"), x, y);
        benchmark::DoNotOptimize(values.Lines.constData());
    }
}

} // namespace

BENCHMARK(BM_HarmonicMeanNextToHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeometricMeanNextToHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideDigitsHarmonicNextToHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideDigitsGeometricNextToHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideExponentsHarmonicNextToHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideExponentsGeometricNextToHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairsAroundATieFarOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeometricMeanExactTie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HarmonicMeanExactTie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideGeometricMeanExactTie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideHarmonicMeanExactTie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegressionTrigonometricTie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegressionLogarithmicTie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegressionExponentialTie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorrelationExactThroughSines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
