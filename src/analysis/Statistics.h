#pragma once
// Statistics of a value series and its histogram classes, shared by the statistics window and the
// series-of-measurements window. Pure computation and text formatting; no widgets.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "analysis/ExactDecimal.h"
#include "platform/TextList.h"

// A result as the windows show it: rounded to the statistics window's significant digits and to the series window's
// decimals, each digit one of the exact result (ties half away from zero). Value is near it, for drawing.
struct TStatNumber {
    double Value = 0;
    TRoundedDecimal General; // significant digits of the general format
    TRoundedDecimal Fixed;   // decimals of the fixed-point format
    explicit operator double() const { return Value; }
    bool IsZero() const { return General.Digits == 0; }
};

// The shown digits of an exact value.
TStatNumber StatNumberOf(const mpq_class& value);

// Results of one value series, each taken exactly where it is rational in the values and correctly rounded where it
// is not (roots).
struct TStatisticsResult {
    int Count = 0;
    TStatNumber Minimum;
    TStatNumber Maximum;
    TStatNumber Mean;
    TStatNumber Median;
    TStatNumber Variance;
    TStatNumber StdDeviation;
    TStatNumber MeanError;
    TStatNumber GeometricMean;
    TStatNumber HarmonicMean;
    TStatNumber QuadraticMean;
    TStatNumber CoefficientOfVariation; // standard deviation / mean
    bool SpreadValid = false;           // variance, standard deviation and mean error need two values
    bool GeometricValid = false;        // every value > 0
    bool HarmonicValid = false;         // no value 0 and a reciprocal sum other than 0
    bool CoefficientValid = false;      // spread valid and mean other than 0
};

// Number texts of the results: the statistics window uses the general format, the series window fixed-point.
enum class TStatNumberFormat { General, Fixed };

// What an invalid result shows.
extern const QString InvalidResultText;

// The statistics window's zero test: true when the list is empty or every value is 0.
bool AllValuesZero(const std::vector<double>& x);

// The statistics of x (values that are no finite number are left out). When SortedValues is given it receives x
// sorted ascending (the median is taken from it).
TStatisticsResult ComputeStatistics(const std::vector<double>& x, std::vector<double>* SortedValues = nullptr);
// The steps of a calculation, in their order; each may take long for millions of values.
enum class TStatisticsStep {
    Reading,   // the texts read as numbers
    Sorting,   // the values put in order
    Summing,   // the exact sums of the values and of their squares
    Means,     // the geometric and harmonic means enclosed
    ExactMeans // a mean on a rounding boundary decided by its exact value
};
// Hears the step a calculation is in and how much of it is done (of total), now and then; false stops the
// calculation.
using TStatisticsProgress = std::function<bool(TStatisticsStep step, qsizetype done, qsizetype total)>;

// The statistics of the values as written: each text is read as the decimal number it writes (texts that are no
// number are left out), so that values sharing a large offset keep every digit of their spread; the sums are exact
// in whole numbers of the last decimal place, or, for texts of more than 18 digits or a wide range of exponents, in
// GMP's integers grouped by exponent. Progress, when given, hears each step and how far it got; where it stops the
// calculation, the result is empty (Count 0).
TStatisticsResult ComputeStatistics(const QStringList& texts, std::vector<double>* SortedValues = nullptr,
                                    const TStatisticsProgress& progress = {});
TStatisticsResult ComputeStatistics(const TTextList& texts, std::vector<double>* SortedValues = nullptr,
                                    const TStatisticsProgress& progress = {});

// General number format: at most `precision` significant digits without trailing zeros, scientific ("1.5E-7")
// when the value has more than `precision` integer digits or is smaller than 0.00001 in magnitude.
QString StatGeneralText(long double value, int precision = 10);
// Fixed-point format: exactly 6 decimals, each a digit of the value (rounded half away from zero); the general
// format beyond 10 integer digits (from 9999999999.5 on).
QString StatFixedText(const TStatNumber& value);
// One result number in the given format, or InvalidResultText.
QString StatResultText(const TStatNumber& value, bool valid, TStatNumberFormat format);
// The results list lines: with WithCount the count line and an empty line first, then the eleven result lines.
QStringList StatisticsResultLines(const TStatisticsResult& r, TStatNumberFormat format, bool WithCount = true);

// Histogram classes. Class k holds the values in [start + (k-1) w, start + k w) with start = minimum - w/2;
// the last class is the first whose upper bound exceeds the maximum.
enum class THistogramStatus { Ok, NoValues, ClassWidthNotPositive, TooManyClasses };
// More classes than this cannot be told apart on the graph window's width.
constexpr int MaxHistogramClasses = 1000;

struct THistogramClasses {
    double HistogramStart = 0.0;     // left edge of the first class
    std::vector<double> ClassBounds; // upper edge of each class
    std::vector<int> ClassCounts;    // number of values in each class
};

// Whether classes of width ClassWidth can be formed from StatMinimum to StatMaximum (Ok), before any value is
// counted.
THistogramStatus HistogramClassesFit(double StatMinimum, double StatMaximum, double ClassWidth);
// Sorts the values into classes of width ClassWidth (values already sorted ascending are not sorted again). On
// any status but Ok, Classes is left empty.
THistogramStatus BuildHistogramClasses(const std::vector<double>& values, double StatMinimum, double StatMaximum,
                                       double ClassWidth, THistogramClasses& Classes);
// The bounds as texts (general format, 15 significant digits) and the counts as whole numbers.
QStringList ClassBoundTexts(const THistogramClasses& Classes);
QStringList ClassCountTexts(const THistogramClasses& Classes);

// Relative frequency of a class: count / n (0 for an empty series).
double RelativeFrequency(int count, int n);
// Density of the normal distribution with the given mean and variance (0 for a variance <= 0).
double NormalDensity(double x, double mean, double variance);
// The normal curve scaled to bars of absolute counts: n * class width * density.
double NormalCurveHeight(double x, double mean, double variance, int n, double ClassWidth);
