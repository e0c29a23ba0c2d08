// Formulas whose argument lies exactly at the edge of a domain through irrational functions, and the correlation and
// regression of a thousand values written with long digit strings or with exponents up to E-4900 and E+4900: the
// shapes that once made the exact tools raise their precision to the top or sum rationals of millions of digits.
// Each run computes from the texts afresh, as the windows do. Last, the axis numbers of windows at the ends of the
// doubles a graph window holds.
#include "analysis/Correlation.h"
#include "analysis/GraphWorld.h"
#include "analysis/RegressionFit.h"

#include "BenchApp.h"

#include <cstdlib>
#include <random>

#include "frame/func_formula.h"

namespace {

constexpr int PointCount = 1000;

// NN.NNN: 10.000 to 99.999.
QString Thousandths(std::mt19937_64& random) {
    std::uniform_int_distribution<int> draw(10'000, 99'999);
    const int t = draw(random);
    return QStringLiteral("%1.%2").arg(t / 1000).arg(t % 1000, 3, 10, QLatin1Char('0'));
}

// d.ddd written with an exponent from lowest to highest, of either sign unless positive.
QString WithExponent(std::mt19937_64& random, bool positive, int lowest, int highest) {
    std::uniform_int_distribution<int> mantissa(1000, 9999), exponent(lowest, highest), sign(0, 1);
    const int m = mantissa(random);
    const int e = exponent(random);
    QString t = QStringLiteral("%1.%2E%3%4")
                    .arg(m / 1000)
                    .arg(m % 1000, 3, 10, QLatin1Char('0'))
                    .arg(QChar(e < 0 ? u'-' : u'+'))
                    .arg(std::abs(e));
    if (!positive && sign(random)) t.prepend(u'-');
    return t;
}

// 25 digits before the point and 12 after.
QString LongDigits(std::mt19937_64& random, bool positive) {
    std::uniform_int_distribution<int> digit(0, 9), sign(0, 1);
    QString t = QString::number(1 + digit(random) % 9);
    for (int i = 0; i < 24; ++i)
        t += QChar(u'0' + digit(random));
    t += u'.';
    for (int i = 0; i < 12; ++i)
        t += QChar(u'0' + digit(random));
    if (!positive && sign(random)) t.prepend(u'-');
    return t;
}

enum class Shape { Thousandths, Wide, WideLarge, TopOfRange, LongDigits };

QStringList Texts(Shape shape, int seed, bool positive) {
    std::mt19937_64 random(seed);
    QStringList texts;
    for (int i = 0; i < PointCount; ++i) {
        switch (shape) {
        case Shape::Thousandths:
            texts << Thousandths(random);
            break;
        case Shape::Wide:
            texts << WithExponent(random, positive, -4900, 4900);
            break;
        case Shape::WideLarge:
            texts << WithExponent(random, positive, 4890, 4900);
            break;
        case Shape::TopOfRange:
            texts << WithExponent(random, positive, 4925, 4931);
            break;
        case Shape::LongDigits:
            texts << LongDigits(random, positive);
            break;
        }
    }
    return texts;
}

void Correlation(benchmark::State& state, const char* formula, Shape xs, Shape ys, bool positive) {
    const QStringList x = Texts(xs, 1, positive), y = Texts(ys, 2, positive);
    RadianMode = true;
    for (auto _ : state) {
        const TCorrelationValues values = EvaluateCorrelation(QLatin1String(formula), x, y);
        benchmark::DoNotOptimize(values.Lines.constData());
    }
}

void Regression(benchmark::State& state, int kind, Shape xs, Shape ys, bool positive) {
    const QStringList x = Texts(xs, 1, positive), y = Texts(ys, 2, positive);
    for (auto _ : state) {
        const TRegressionFit fit = FitRegression(kind, x, y);
        benchmark::DoNotOptimize(fit.NShown.Digits.get_mpz_t());
    }
}

// x = NN.NNN, y alternating 0 and 123.457: sin^2 + cos^2 - 1 is exactly 0 at every point.
void EdgeOfDomain(benchmark::State& state, const char* formula) {
    QStringList x, y;
    std::mt19937_64 random(304);
    for (int i = 0; i < PointCount; ++i) {
        x << Thousandths(random);
        y << QLatin1String(i % 2 ? "123.457" : "0");
    }
    RadianMode = true;
    for (auto _ : state) {
        const TCorrelationValues values = EvaluateCorrelation(QLatin1String(formula), x, y);
        benchmark::DoNotOptimize(values.Lines.constData());
    }
}

// Both axes of a 600 x 400 plot over the window given.
void Axes(benchmark::State& state, double low, double high) {
    GraphWorld g;
    g.SetView({low, high, low, high});
    g.PlotWidth = 600;
    g.PlotHeight = 400;
    g.ComputeScales();
    for (auto _ : state) {
        for (const bool across : {true, false}) {
            const std::vector<GraphAxisLine> lines = GraphAxisLines(g, across);
            benchmark::DoNotOptimize(lines.data());
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(EdgeOfDomain, RootOfZero, "Y+SQRT(SIN(X)^2+COS(X)^2-1)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EdgeOfDomain, DivisorZero, "Y+1/(SIN(X)^2+COS(X)^2-1)")->Unit(benchmark::kMillisecond);

#define CORRELATION(name, formula, xs, ys, positive)                                                                   \
    BENCHMARK_CAPTURE(Correlation, name, formula, Shape::xs, Shape::ys, positive)->Unit(benchmark::kMillisecond);
CORRELATION(NegativeBaseSinePower, "(-X)^SIN(Y)+Y", Thousandths, Thousandths, true)
CORRELATION(LongDigitsQuotient, "Y/X", LongDigits, LongDigits, false)
CORRELATION(WideQuotient, "Y/X", Wide, Wide, false)
CORRELATION(WideProduct, "X*Y", Wide, Wide, false)
CORRELATION(WideRoot, "SQRT(X)*Y", Wide, Wide, true)
CORRELATION(WideSine, "SIN(X)+Y", Wide, Wide, false)
CORRELATION(LargeAngleSine, "SIN(X)*Y", WideLarge, Wide, false)
CORRELATION(WideExponential, "E^(X/1E-4000)+Y", Wide, Wide, true)
CORRELATION(WidePower, "X^Y", Wide, Thousandths, true)
CORRELATION(CancelledAtTopOfRange, "(X+SIN(Y))-X", TopOfRange, Thousandths, false)

#define REGRESSION(name, kind, xs, ys, positive)                                                                       \
    BENCHMARK_CAPTURE(Regression, name, kind, Shape::xs, Shape::ys, positive)->Unit(benchmark::kMillisecond);
REGRESSION(WideLinear, RegressionLinear, Wide, Wide, false)
REGRESSION(WideReciprocal, RegressionReciprocal, Wide, Wide, false)
REGRESSION(WideTrigonometric, RegressionTrigonometric, Wide, Wide, false)
REGRESSION(LargeAngleTrigonometric, RegressionTrigonometric, WideLarge, Thousandths, false)

BENCHMARK_CAPTURE(Axes, Tiny, 1e-300, 1.0000000001e-300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Axes, Widest, -1.7e308, 1.7e308)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Axes, LargeNarrow, 1e300, 1.00000001e300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Axes, FifteenDigitOffset, 1e15 + 0.5, 1e15 + 10.5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
