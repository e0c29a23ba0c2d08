#include "analysis/Statistics.h"

#include "analysis/DecimalText.h"
#include "frame/func_numbers.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

const QString InvalidResultText = QStringLiteral("-----------");

namespace {

// The fixed-point results: 6 decimals, every one a digit of the value. Beyond ten integer digits the general
// format at 10 digits.
constexpr int FixedDecimals = 6;
constexpr unsigned long long FixedScale = 1'000'000;
constexpr int FixedIntegerDigits = 10;
// The smallest value that rounds to more than FixedIntegerDigits integer digits.
constexpr long double FixedLimit = 1e10L - 0.5L;
// Texts read between two reports of the progress.
constexpr qsizetype ProgressStep = 1 << 16;

// Sum of values and of their rounding errors (Neumaier): a long series of values keeps the digits of its sum.
class CompensatedSum {
public:
    void Add(long double v) {
        const long double t = sum_ + v;
        error_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
        sum_ = t;
    }
    long double Value() const { return sum_ + error_; }

private:
    long double sum_ = 0.0L, error_ = 0.0L;
};

// The statistics of the values x[i] + c[i]: x the long doubles nearest to them, c (empty when x are the values
// themselves) what is left over. The spread enters only through the differences from the first value, exact to
// their own last place whatever offset the values share. x is sorted on the way.
TStatisticsResult StatisticsOf(std::vector<long double>& x, const std::vector<double>& c,
                               std::vector<double>* SortedValues) {
    ClearUpperVectorState(); // a logarithm for every value follows
    TStatisticsResult r;
    const int n = static_cast<int>(x.size());
    r.Count = n;
    if (SortedValues) SortedValues->clear();
    if (n == 0) return r;
    const long double ref = x.front();
    const long double refRest = c.empty() ? 0.0L : c.front();
    const auto step = [&](size_t i) { return (x[i] - ref) + (c.empty() ? 0.0L : c[i] - refRest); };

    // The results near the values are kept as the first value and a step from it; the step is taken in long
    // double, their sum in quadruple precision, so that no digit of the step is lost to the offset.
    const auto nearFirst = [&](long double d) { return WideNumber(ref) + WideNumber(refRest) + WideNumber(d); };

    // The mean of the differences, with a second pass that takes back the rounding of the first.
    CompensatedSum sum;
    for (size_t i = 0; i < x.size(); ++i)
        sum.Add(step(i));
    long double m = sum.Value() / n;
    CompensatedSum residual;
    for (size_t i = 0; i < x.size(); ++i)
        residual.Add(step(i) - m);
    m += residual.Value() / n;
    r.Mean = nearFirst(m);
    const long double mean = static_cast<long double>(r.Mean);

    // Squares about the mean, less the square of what is left of the mean's rounding. Logarithms about the first
    // value: log x = log ref + log1p(d / ref); reciprocals likewise: 1/x = (1 + q) / ref with q = -d / x.
    bool positive = ref > 0, zeroFound = false;
    CompensatedSum deviations, squares, logs, reciprocals, quotients;
    for (size_t i = 0; i < x.size(); ++i) {
        const long double d = step(i);
        deviations.Add(d - m);
        squares.Add((d - m) * (d - m));
        if (!(x[i] > 0)) positive = false;
        if (positive) logs.Add(std::log1p(d / ref));
        if (x[i] == 0) {
            zeroFound = true;
        } else {
            reciprocals.Add(1 / x[i]);
            quotients.Add(-d / x[i]);
        }
    }
    const long double S = std::max(0.0L, squares.Value() - deviations.Value() * deviations.Value() / n);
    r.S = S;
    if (positive) {
        r.GeometricMean = nearFirst(ref * std::expm1(logs.Value() / n));
        r.GeometricValid = std::isfinite(static_cast<long double>(r.GeometricMean));
    }
    if (!zeroFound && reciprocals.Value() != 0 && std::isfinite(reciprocals.Value())) {
        // n / sum(1/x) = ref / (1 + Q) with Q the mean of the q.
        const long double Q = quotients.Value() / n;
        r.HarmonicMean = nearFirst(-ref * Q / (1 + Q));
        r.HarmonicValid = std::isfinite(static_cast<long double>(r.HarmonicMean));
    }
    // The mean of the squares is the square of the mean plus the mean squared deviation:
    // |mean| sqrt(1 + t) with t = S / (n mean^2), taken as a step from |mean|.
    if (mean == 0) {
        r.QuadraticMean = std::sqrt(S / n);
    } else {
        const long double t = S / n / mean / mean;
        const WideNumber magnitude = r.Mean < 0 ? -r.Mean : r.Mean;
        r.QuadraticMean = magnitude + WideNumber(std::fabs(mean) * t / (std::sqrt(1 + t) + 1));
    }

    // Minimum, maximum and median: from the sorted values, or from the middle ones alone where no sorted copy is
    // wanted.
    const int mid = n / 2;
    if (SortedValues) {
        std::sort(x.begin(), x.end());
        SortedValues->reserve(x.size());
        for (const long double v : x)
            SortedValues->push_back(static_cast<double>(v));
        r.Minimum = x.front();
        r.Maximum = x.back();
        r.Median = n % 2 ? WideNumber(x[mid]) : (WideNumber(x[mid - 1]) + x[mid]) / 2;
    } else {
        const auto [low, high] = std::minmax_element(x.begin(), x.end());
        r.Minimum = *low;
        r.Maximum = *high;
        std::nth_element(x.begin(), x.begin() + mid, x.end());
        if (n % 2) {
            r.Median = x[mid];
        } else {
            const long double below = *std::max_element(x.begin(), x.begin() + mid);
            r.Median = (WideNumber(below) + x[mid]) / 2;
        }
    }

    if (n >= 2) {
        r.SpreadValid = true;
        const long double variance = S / (n - 1);
        r.Variance = variance;
        r.StdDeviation = std::sqrt(variance);
        r.MeanError = std::sqrt(S / (static_cast<long double>(n) * (n - 1)));
        if (mean != 0) {
            const long double coefficient = std::sqrt(variance) / mean;
            r.CoefficientOfVariation = coefficient;
            r.CoefficientValid = std::isfinite(coefficient);
        }
    }
    return r;
}

} // namespace

bool AllValuesZero(const std::vector<double>& x) {
    return std::all_of(x.begin(), x.end(), [](double v) { return v == 0.0; });
}

TStatisticsResult ComputeStatistics(const std::vector<double>& x, std::vector<double>* SortedValues) {
    std::vector<long double> values(x.begin(), x.end());
    return StatisticsOf(values, {}, SortedValues);
}

TStatisticsResult ComputeStatistics(const QStringList& texts, std::vector<double>* SortedValues,
                                    const std::function<void(qsizetype read)>& progress) {
    std::vector<long double> values;
    std::vector<double> rests;
    values.reserve(size_t(texts.size()));
    rests.reserve(size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        WideNumber w = 0;
        if (ReadWideNumber(texts[i], w) && std::isfinite(static_cast<long double>(w))) {
            const long double v = static_cast<long double>(w);
            values.push_back(v);
            rests.push_back(static_cast<double>(w - v));
        }
        if (progress && (i + 1) % ProgressStep == 0) progress(i + 1);
    }
    return StatisticsOf(values, rests, SortedValues);
}

QString StatGeneralText(long double value, int precision) {
    if (!std::isfinite(value)) return InvalidResultText;
    return GeneralText(value, precision);
}

QString StatFixedText(WideNumber value) {
    const long double approx = static_cast<long double>(value);
    if (!std::isfinite(approx)) return InvalidResultText;
    if (std::fabs(approx) >= FixedLimit) return GeneralText(approx, FixedIntegerDigits);
    // The value in millionths as a whole number, rounded half away from zero.
    const WideNumber magnitude = value < 0 ? -value : value;
    const auto units = static_cast<unsigned long long>(magnitude * FixedScale + WideNumber(0.5));
    const QString text = QString::number(units / FixedScale) + DecimalSign() +
                         QString::number(units % FixedScale).rightJustified(FixedDecimals, u'0');
    return value < 0 && units != 0 ? QLatin1Char('-') + text : text;
}

QString StatResultText(WideNumber value, bool valid, TStatNumberFormat format) {
    if (!valid) return InvalidResultText;
    return format == TStatNumberFormat::General ? StatGeneralText(static_cast<long double>(value))
                                                : StatFixedText(value);
}

QStringList StatisticsResultLines(const TStatisticsResult& r, TStatNumberFormat format, bool WithCount) {
    const bool any = r.Count > 0;
    auto text = [&](WideNumber v, bool valid) { return StatResultText(v, any && valid, format); };
    QStringList lines;
    if (WithCount) {
        lines << QStringLiteral("Count of values :      ") + QString::number(r.Count);
        lines << QString();
    }
    lines << QStringLiteral("Minimum :      ") + text(r.Minimum, true);
    lines << QStringLiteral("Maximum :      ") + text(r.Maximum, true);
    lines << QStringLiteral("Mean :         ") + text(r.Mean, true);
    lines << QStringLiteral("Median :       ") + text(r.Median, true);
    lines << QStringLiteral("Variance :     ") + text(r.Variance, r.SpreadValid);
    lines << QStringLiteral("Standard deviation : ") + text(r.StdDeviation, r.SpreadValid);
    lines << QStringLiteral("Mean error of the mean :   ") + text(r.MeanError, r.SpreadValid);
    lines << QStringLiteral("Geometric mean :   ") + text(r.GeometricMean, r.GeometricValid);
    lines << QStringLiteral("Harmonic mean :   ") + text(r.HarmonicMean, r.HarmonicValid);
    lines << QStringLiteral("Quadratic mean :   ") + text(r.QuadraticMean, true);
    // The coefficient of variation is always in the general format.
    lines << QStringLiteral("Coefficient of variation :   ") +
                 StatResultText(r.CoefficientOfVariation, any && r.CoefficientValid, TStatNumberFormat::General);
    return lines;
}

THistogramStatus HistogramClassesFit(double StatMinimum, double StatMaximum, double ClassWidth) {
    if (!(ClassWidth > 0.0)) return THistogramStatus::ClassWidthNotPositive;
    const double start = StatMinimum - ClassWidth / 2;
    if (!std::isfinite(start) || !((StatMaximum - start) / ClassWidth < MaxHistogramClasses))
        return THistogramStatus::TooManyClasses;
    return THistogramStatus::Ok;
}

THistogramStatus BuildHistogramClasses(const std::vector<double>& values, double StatMinimum, double StatMaximum,
                                       double ClassWidth, THistogramClasses& Classes) {
    Classes = THistogramClasses();
    if (values.empty()) return THistogramStatus::NoValues;
    // Refuse before building anything: the loop below must end.
    if (const THistogramStatus fits = HistogramClassesFit(StatMinimum, StatMaximum, ClassWidth);
        fits != THistogramStatus::Ok)
        return fits;
    const double w = ClassWidth;
    const double start = StatMinimum - w / 2;

    std::vector<double> copy;
    if (!std::is_sorted(values.begin(), values.end())) {
        copy = values;
        std::sort(copy.begin(), copy.end());
    }
    const std::vector<double>& sorted = copy.empty() ? values : copy;
    THistogramClasses c;
    c.HistogramStart = start;
    size_t i = 0; // first value not yet counted
    int k = 0;
    do {
        ++k;
        if (k > MaxHistogramClasses) return THistogramStatus::TooManyClasses;
        const double bound = k * w + start;
        int count = 0;
        // A value on a bound belongs to the next class.
        while (i < sorted.size() && sorted[i] < bound) {
            ++count;
            ++i;
        }
        c.ClassBounds.push_back(bound);
        c.ClassCounts.push_back(count);
    } while (!(k * w + start > StatMaximum));
    Classes = std::move(c);
    return THistogramStatus::Ok;
}

QStringList ClassBoundTexts(const THistogramClasses& Classes) {
    QStringList t;
    for (const double b : Classes.ClassBounds)
        t << StatGeneralText(b, 15);
    return t;
}

QStringList ClassCountTexts(const THistogramClasses& Classes) {
    QStringList t;
    for (const int c : Classes.ClassCounts)
        t << QString::number(c);
    return t;
}

double RelativeFrequency(int count, int n) {
    return n > 0 ? static_cast<double>(count) / n : 0.0;
}

double NormalDensity(double x, double mean, double variance) {
    if (!(variance > 0.0)) return 0.0;
    const double d = x - mean;
    return std::exp(-d * d / (2 * variance)) / std::sqrt(2 * std::numbers::pi * variance);
}

double NormalCurveHeight(double x, double mean, double variance, int n, double ClassWidth) {
    return n * ClassWidth * NormalDensity(x, mean, variance);
}
