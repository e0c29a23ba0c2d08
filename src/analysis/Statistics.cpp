#include "analysis/Statistics.h"

#include "frame/func_numbers.h"
#include "platform/VectorState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

const QString InvalidResultText = QStringLiteral("-----------");

namespace {

// The fixed-point results: 6 decimals, every one a digit of the value as far as a double holds them (15
// significant digits; no zero stands in for a digit beyond the tenth). Beyond ten integer digits the general
// format at 10 digits.
constexpr int FixedPrecision = 15;
constexpr int FixedDecimals = 6;
constexpr int FixedIntegerDigits = 10;
// The smallest value that rounds to more than FixedIntegerDigits integer digits.
constexpr double FixedLimit = 1e10 - 0.5;

} // namespace

bool AllValuesZero(const std::vector<double>& x) {
    return std::all_of(x.begin(), x.end(), [](double v) { return v == 0.0; });
}

TStatisticsResult ComputeStatistics(const std::vector<double>& x, std::vector<double>* SortedValues) {
    ClearUpperVectorState(); // a logarithm for every value follows
    TStatisticsResult r;
    const int n = static_cast<int>(x.size());
    r.Count = n;
    if (SortedValues) SortedValues->clear();
    if (n == 0) return r;

    // Sums in extended precision: no overflow of squares, and the NIST data sets keep their digits.
    r.Minimum = x[0];
    r.Maximum = x[0];
    long double sum = 0.0L, squares = 0.0L, logs = 0.0L, reciprocals = 0.0L;
    bool positive = true, zeroFound = false;
    for (const double v : x) {
        if (v < r.Minimum) r.Minimum = v;
        if (v > r.Maximum) r.Maximum = v;
        sum += v;
        squares += static_cast<long double>(v) * v;
        if (v > 0.0)
            logs += std::log(v);
        else
            positive = false;
        if (v == 0.0)
            zeroFound = true;
        else
            reciprocals += 1.0 / v;
    }
    const long double mean = sum / n;
    r.Mean = static_cast<double>(mean);

    // Median: the middle entry, or the mean of the two middle entries, of the sorted values.
    std::vector<double> local;
    std::vector<double>& sorted = SortedValues ? *SortedValues : local;
    sorted = x;
    const int mid = n / 2;
    if (SortedValues) {
        std::sort(sorted.begin(), sorted.end());
        r.Median = n % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) * 0.5;
    } else {
        // A full sort is not needed for the median alone.
        std::nth_element(sorted.begin(), sorted.begin() + mid, sorted.end());
        if (n % 2) {
            r.Median = sorted[mid];
        } else {
            const double below = *std::max_element(sorted.begin(), sorted.begin() + mid);
            r.Median = (below + sorted[mid]) * 0.5;
        }
    }

    // Two passes: the deviations from the mean, with the rounding error of the mean taken out again.
    long double deviations = 0.0L, squaredDeviations = 0.0L;
    for (const double v : x) {
        const long double d = v - mean;
        deviations += d;
        squaredDeviations += d * d;
    }
    const long double S = std::max(0.0L, squaredDeviations - deviations * deviations / n);
    r.S = static_cast<double>(S);

    if (positive) {
        r.GeometricMean = static_cast<double>(std::exp(logs / n));
        r.GeometricValid = std::isfinite(r.GeometricMean);
    }
    if (!zeroFound && reciprocals != 0.0L && std::isfinite(reciprocals)) {
        r.HarmonicMean = static_cast<double>(n / reciprocals);
        r.HarmonicValid = std::isfinite(r.HarmonicMean);
    }
    r.QuadraticMean = static_cast<double>(std::sqrt(squares / n));

    if (n >= 2) {
        r.SpreadValid = true;
        r.Variance = static_cast<double>(S / (n - 1));
        r.StdDeviation = static_cast<double>(std::sqrt(S / (n - 1)));
        r.MeanError = static_cast<double>(std::sqrt(S / (static_cast<long double>(n) * (n - 1))));
        if (r.Mean != 0.0) {
            r.CoefficientOfVariation = r.StdDeviation / r.Mean;
            r.CoefficientValid = std::isfinite(r.CoefficientOfVariation);
        }
    }
    return r;
}

QString StatGeneralText(double value, int precision) {
    if (!std::isfinite(value)) return InvalidResultText;
    return GeneralText(value, precision);
}

QString StatFixedText(double value) {
    if (!std::isfinite(value)) return InvalidResultText;
    if (std::fabs(value) >= FixedLimit) return GeneralText(value, FixedIntegerDigits);
    return FixedText(value, FixedPrecision, FixedDecimals);
}

QString StatResultText(double value, bool valid, TStatNumberFormat format) {
    if (!valid) return InvalidResultText;
    return format == TStatNumberFormat::General ? StatGeneralText(value) : StatFixedText(value);
}

QStringList StatisticsResultLines(const TStatisticsResult& r, TStatNumberFormat format, bool WithCount) {
    const bool any = r.Count > 0;
    auto text = [&](double v, bool valid) { return StatResultText(v, any && valid, format); };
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
