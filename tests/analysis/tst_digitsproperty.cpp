// Every result line the measured-value tools show, held against a reference worked out apart from the program at 50
// digits (Boost.Multiprecision) from the values as written, for random data across the whole range the windows'
// readers take (|value| < 1e10, at most six decimals): values many decades apart, a small value among large ones,
// large values near cancelling, a large offset with millionths, sums past 2^63 millionths; and for the texts and
// doubles the statistics functions take beyond the windows (more than 18 digits, exponents). The reference is
// formatted by the windows' text rules and compared text with text. A reference that lies so close to a rounding
// boundary that the digits the program may hold cannot decide it is skipped.
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "analysis/Correlation.h"
#include "analysis/GraphInput.h"
#include "analysis/GraphWorld.h"
#include "analysis/RegressionFit.h"
#include "analysis/Statistics.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_formula.h"
#include "frame/func_graphslots.h"
#include "frame/func_numbers.h"

namespace {

namespace mp = boost::multiprecision;
using Int = mp::cpp_int;
using Real = mp::cpp_bin_float_50;

// ---- what the program may hold, relative to the size of what a result is made from

// The statistics are kept in quadruple precision (34 digits): four of them are left for the operations on the way.
const Real StatisticsHeld("1e-30");
// Regression coefficients and r: a long double each, written from 18 digits.
const Real CoefficientHeld("1e-17");
// The sums of the fit, in quadruple precision, relative to the largest transformed value.
const Real SumsHeld("1e-28");
// What the reference itself is off by, relatively, where it is no fraction (a root or a logarithm at 50 digits).
const Real ReferenceHeld("1e-44");
// The same for the sums of a fit through logarithms or sines, relative to the largest transformed value: a sine of a
// large argument keeps some ten digits fewer.
const Real ReferenceSumsHeld("1e-35");

// The windows' statistics texts.
constexpr int GeneralDigits = 10;
constexpr int GeneralMinExponent = -4; // value = 0.d1 d2 ... x 10^E: fixed notation from E = -4 on
constexpr int FixedDecimals = 6;
// The largest value the fixed format writes with six decimals: from there on the general format.
const Real FixedLimit("9999999999.5");
// Regression coefficients: at most 18 significant digits, six decimals.
constexpr int CoefficientDigits = 18;
constexpr int CoefficientDecimals = 6;

// Powers of ten kept at hand: the reference takes many.
constexpr int KeptPowers = 128;

Int PowerOfTen(int e) {
    static const std::vector<Int> kept = [] {
        std::vector<Int> p(KeptPowers, Int(1));
        for (int i = 1; i < KeptPowers; ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    if (e < KeptPowers) return kept[size_t(e)];
    return kept.back() * PowerOfTen(e - KeptPowers + 1);
}

Real RealPowerOfTen(int e) {
    static const std::vector<Real> kept = [] {
        std::vector<Real> p;
        for (int i = -KeptPowers + 1; i < KeptPowers; ++i)
            p.push_back(i >= 0 ? Real(PowerOfTen(i)) : 1 / Real(PowerOfTen(-i)));
        return p;
    }();
    if (std::abs(e) < KeptPowers) return kept[size_t(e + KeptPowers - 1)];
    return e >= 0 ? Real(PowerOfTen(e)) : 1 / Real(PowerOfTen(-e));
}

// ---- reference values

// A reference value: at 50 digits, exact as a fraction where it is one, with how far the program's own value
// may lie from it (absolute).
struct Ref {
    Real Value = 0;
    std::optional<std::pair<Int, Int>> Fraction; // numerator, denominator > 0
    Real Doubt = 0;
};

Ref FractionRef(const Int& numerator, const Int& denominator) {
    Ref r;
    r.Fraction = std::make_pair(numerator, denominator);
    r.Value = Real(numerator) / Real(denominator);
    return r;
}

Ref RealRef(const Real& value) {
    Ref r;
    r.Value = value;
    return r;
}

bool IsZero(const Ref& v) {
    return v.Fraction ? v.Fraction->first == 0 : v.Value == 0;
}

// |v| * 10^k rounded half away from zero; nothing where v lies within its doubt of a halfway point (and not exactly
// on it, which a fraction tells).
std::optional<Int> RoundedScaled(const Ref& v, int k) {
    if (v.Fraction) {
        Int num = abs(v.Fraction->first), den = v.Fraction->second;
        if (k >= 0)
            num *= PowerOfTen(k);
        else
            den *= PowerOfTen(-k);
        Int q = num / den, rest = num % den;
        const Int twice = 2 * rest;
        if (twice != den && Real(abs(twice - den)) / Real(2 * den) * RealPowerOfTen(-k) <= v.Doubt) return std::nullopt;
        if (twice >= den) ++q;
        return q;
    }
    const Real t = abs(v.Value) * RealPowerOfTen(k);
    const Real q = floor(t);
    const Real f = t - q;
    if (abs(f - Real(0.5)) * RealPowerOfTen(-k) <= v.Doubt) return std::nullopt;
    return Int(q) + (f > Real(0.5) ? 1 : 0);
}

// value = 0.d1 d2 ... x 10^E for a value other than 0.
int DecimalExponent(const Real& magnitude) {
    int e = int(floor(log10(magnitude))) + 1;
    while (magnitude >= RealPowerOfTen(e))
        ++e;
    while (magnitude < RealPowerOfTen(e - 1))
        --e;
    return e;
}

QString IntText(const Int& v) {
    return QString::fromStdString(v.str());
}

// The general format: at most `digits` significant digits without zeros at the end, "d.ddE-5" beyond the fixed
// range; empty where the reference cannot decide.
QString GeneralRefText(const Ref& v, int digits = GeneralDigits) {
    if (IsZero(v)) return QStringLiteral("0");
    if (!v.Fraction && abs(v.Value) <= v.Doubt) return {};
    int e = DecimalExponent(abs(v.Value));
    std::optional<Int> rounded = RoundedScaled(v, digits - e);
    if (!rounded) return {};
    if (*rounded == PowerOfTen(digits)) {
        *rounded /= 10;
        ++e;
    }
    QString d = IntText(*rounded);
    while (d.endsWith(u'0'))
        d.chop(1);
    const bool negative = v.Value < 0;
    QString t = negative ? QStringLiteral("-") : QString();
    if (e > digits || e < GeneralMinExponent) {
        t += d.left(1);
        if (d.size() > 1) t += u'.' + d.mid(1);
        return t + u'E' + QString::number(e - 1);
    }
    if (e > 0) {
        t += d.left(e).leftJustified(e, u'0');
        if (d.size() > e) t += u'.' + d.mid(e);
    } else {
        t += QStringLiteral("0.") + QString(-e, u'0') + d;
    }
    return t;
}

// Exactly `decimals` decimals, rounded half away from zero; a value that rounds to 0 has no sign.
QString FixedRefText(const Ref& v, int decimals) {
    const std::optional<Int> rounded = RoundedScaled(v, decimals);
    if (!rounded) return {};
    const Int scale = PowerOfTen(decimals);
    QString t = IntText(*rounded / scale);
    if (decimals > 0) t += u'.' + IntText(*rounded % scale).rightJustified(decimals, u'0');
    return v.Value < 0 && *rounded != 0 ? u'-' + t : t;
}

// The series window's format: six decimals below the limit, the general format from it on.
QString StatFixedRefText(const Ref& v) {
    const Real magnitude = abs(v.Value);
    if (abs(magnitude - FixedLimit) <= v.Doubt) return {};
    return magnitude > FixedLimit ? GeneralRefText(v) : FixedRefText(v, FixedDecimals);
}

// A regression coefficient: six decimals, fewer where 18 significant digits leave fewer; the general format at 18
// digits beyond.
QString CoefficientRefText(const Ref& v) {
    if (IsZero(v)) return FixedRefText(v, CoefficientDecimals);
    const Real magnitude = abs(v.Value);
    const int integerDigits = magnitude < 1 ? 1 : DecimalExponent(magnitude);
    // A coefficient so near a power of ten that the program may count its integer digits either way.
    if (magnitude >= 1 &&
        std::min(magnitude - RealPowerOfTen(integerDigits - 1), RealPowerOfTen(integerDigits) - magnitude) <= v.Doubt)
        return {};
    if (integerDigits > CoefficientDigits) return GeneralRefText(v, CoefficientDigits);
    return FixedRefText(v, std::clamp(CoefficientDigits - integerDigits, 0, CoefficientDecimals));
}

// ---- values read exactly

// The values units[i] / denominator, each counts[i] times.
struct ExactValues {
    std::vector<Int> Units;
    std::vector<qint64> Counts;
    Int Denominator = 1;
    qint64 Count() const {
        qint64 n = 0;
        for (const qint64 c : Counts)
            n += c;
        return n;
    }
    Real Value(size_t i) const { return Real(Units[i]) / Real(Denominator); }
};

// A number text as written (a sign, digits with one decimal point, an optional exponent): its digits and the power
// of ten they are scaled by.
bool ReadExactText(const QString& text, Int& digits, int& exponent) {
    static const QRegularExpression form(QStringLiteral("^\\s*([-+]?)(\\d*)(?:[.,](\\d*))?(?:[Ee]([-+]?\\d+))?\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || m.captured(2).size() + m.captured(3).size() == 0) return false;
    // Without leading zeros, which would make the digits octal.
    std::string all = (m.captured(2) + m.captured(3)).toStdString();
    all.erase(0, std::min(all.find_first_not_of('0'), all.size() - 1));
    digits = Int(all);
    if (m.captured(1) == QStringLiteral("-")) digits = -digits;
    exponent = m.captured(4).toInt() - int(m.captured(3).size());
    return true;
}

// The texts (those that are numbers) exactly, alike texts counted once.
ExactValues ExactFromTexts(const QStringList& texts) {
    std::map<QString, qint64> counted;
    for (const QString& t : texts)
        ++counted[t];
    std::vector<std::pair<Int, int>> read;
    ExactValues v;
    int lowest = 0;
    for (const auto& [text, count] : counted) {
        Int digits;
        int exponent = 0;
        if (!ReadExactText(text, digits, exponent)) continue;
        read.emplace_back(digits, exponent);
        v.Counts.push_back(count);
        lowest = std::min(lowest, exponent);
    }
    v.Denominator = PowerOfTen(-lowest);
    for (const auto& [digits, exponent] : read)
        v.Units.push_back(digits * PowerOfTen(exponent - lowest));
    return v;
}

// Doubles exactly: whole numbers of the lowest bit any of them holds.
ExactValues ExactFromDoubles(const std::vector<double>& x) {
    ExactValues v;
    int lowest = 0;
    std::vector<std::pair<qint64, int>> parts;
    for (const double d : x) {
        int e = 0;
        const double m = std::frexp(d, &e); // d = m 2^e, m in [0.5, 1)
        const auto mantissa = static_cast<qint64>(std::ldexp(m, 53));
        parts.emplace_back(mantissa, e - 53);
        lowest = std::min(lowest, e - 53);
    }
    v.Denominator = Int(1) << -lowest;
    for (const auto& [mantissa, e] : parts) {
        v.Units.push_back(Int(mantissa) << (e - lowest));
        v.Counts.push_back(1);
    }
    return v;
}

// ---- the statistics

// The results in the order of the window's lines after the count.
enum StatLine {
    LineMinimum,
    LineMaximum,
    LineMean,
    LineMedian,
    LineVariance,
    LineStdDeviation,
    LineMeanError,
    LineGeometric,
    LineHarmonic,
    LineQuadratic,
    LineCoefficient,
    StatLineCount
};
const char* const StatLineNames[StatLineCount] = {"minimum",  "maximum",   "mean",       "median",
                                                  "variance", "std dev",   "mean error", "geometric",
                                                  "harmonic", "quadratic", "coefficient"};

// Lists up to this many different values get their harmonic mean as a fraction.
constexpr size_t ExactHarmonicValues = 64;

struct StatRefs {
    std::optional<Ref> Lines[StatLineCount]; // none: the line shows the invalid text
    Real Scale[StatLineCount];               // the size of what each result is made from
};

StatRefs StatisticsReference(const ExactValues& v) {
    StatRefs r;
    const qint64 n = v.Count();
    const Int& D = v.Denominator;
    Int sum = 0, squares = 0;
    Real magnitudes = 0, reciprocals = 0, reciprocalMagnitudes = 0, logs = 0;
    bool positive = true, zero = false;
    for (size_t i = 0; i < v.Units.size(); ++i) {
        const Int& u = v.Units[i];
        const qint64 c = v.Counts[i];
        sum += c * u;
        squares += c * u * u;
        magnitudes += c * abs(v.Value(i));
        if (u <= 0) positive = false;
        if (u == 0) {
            zero = true;
        } else {
            const Real reciprocal = Real(D) / Real(u);
            reciprocals += c * reciprocal;
            reciprocalMagnitudes += c * abs(reciprocal);
        }
        if (positive) logs += c * log(v.Value(i));
    }
    // Minimum, maximum and median from the values in order.
    std::vector<size_t> order(v.Units.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&v](size_t a, size_t b) { return v.Units[a] < v.Units[b]; });
    const auto at = [&](qint64 k) {
        for (const size_t i : order) {
            if (k < v.Counts[i]) return v.Units[i];
            k -= v.Counts[i];
        }
        return Int(0);
    };
    r.Lines[LineMinimum] = FractionRef(v.Units[order.front()], D);
    r.Lines[LineMaximum] = FractionRef(v.Units[order.back()], D);
    r.Lines[LineMedian] = n % 2 ? FractionRef(at(n / 2), D) : FractionRef(at(n / 2 - 1) + at(n / 2), 2 * D);
    r.Lines[LineMean] = FractionRef(sum, n * D);
    // n S = n sum u^2 - (sum u)^2, in units squared.
    const Int nS = n * squares - sum * sum;
    const Ref quadratic = RealRef(sqrt(Real(squares) / Real(n)) / Real(D));
    r.Lines[LineQuadratic] = quadratic;
    if (n >= 2) {
        const Ref variance = FractionRef(nS, n * (n - 1) * D * D);
        r.Lines[LineVariance] = variance;
        r.Lines[LineStdDeviation] = RealRef(sqrt(variance.Value));
        r.Lines[LineMeanError] = RealRef(sqrt(variance.Value / n));
        if (sum != 0) r.Lines[LineCoefficient] = RealRef(sqrt(variance.Value) / r.Lines[LineMean]->Value);
    }
    if (positive) r.Lines[LineGeometric] = RealRef(exp(logs / n));
    if (!zero && reciprocals != 0) r.Lines[LineHarmonic] = RealRef(n / reciprocals);
    // Short lists: the harmonic mean as the fraction it is, n / sum(c D / u) = n P / (D sum(c P / u)) with P the
    // product of the units, so that reciprocals that nearly cancel keep every digit.
    if (!zero && v.Units.size() <= ExactHarmonicValues) {
        Int product = 1, sumOfQuotients = 0;
        for (const Int& u : v.Units)
            product *= u;
        for (size_t i = 0; i < v.Units.size(); ++i)
            sumOfQuotients += v.Counts[i] * (product / v.Units[i]);
        if (sumOfQuotients != 0) {
            Int numerator = n * product;
            if (sumOfQuotients < 0) {
                numerator = -numerator;
                sumOfQuotients = -sumOfQuotients;
            }
            r.Lines[LineHarmonic] = FractionRef(numerator, D * sumOfQuotients);
        } else {
            r.Lines[LineHarmonic].reset();
        }
    }
    for (int k = 0; k < StatLineCount; ++k)
        r.Scale[k] = r.Lines[k] ? abs(r.Lines[k]->Value) : Real(0);
    r.Scale[LineMean] = magnitudes / n;
    if (r.Lines[LineHarmonic]) r.Scale[LineHarmonic] *= reciprocalMagnitudes / abs(reciprocals) + 1;
    if (r.Lines[LineCoefficient]) r.Scale[LineCoefficient] *= magnitudes / abs(Real(sum) / Real(D)) + 1;
    return r;
}

// The number after the colon of a result line.
QString LineNumber(const QString& line) {
    return line.mid(line.lastIndexOf(u':') + 1).trimmed();
}

// Compares each shown line with the reference in its format; the problems found are added, one a line. Lines the
// reference cannot decide are left out.
void CompareStatistics(const TStatisticsResult& result, const ExactValues& exact, const QString& what,
                       QStringList& problems, bool exactly = false) {
    const StatRefs refs = StatisticsReference(exact);
    for (const TStatNumberFormat format : {TStatNumberFormat::General, TStatNumberFormat::Fixed}) {
        const QStringList lines = StatisticsResultLines(result, format, false);
        if (lines.size() != StatLineCount) {
            problems << what + QStringLiteral(": %1 lines").arg(lines.size());
            continue;
        }
        for (int k = 0; k < StatLineCount; ++k) {
            QString expected = InvalidResultText;
            if (refs.Lines[k]) {
                Ref ref = *refs.Lines[k];
                const bool general = format == TStatNumberFormat::General || k == LineCoefficient;
                // Exactly: a fraction decides every digit and every tie, a root its 50 digits.
                ref.Doubt = !exactly       ? StatisticsHeld * refs.Scale[k]
                            : ref.Fraction ? Real(0)
                                           : ReferenceHeld * abs(ref.Value);
                expected = general ? GeneralRefText(ref) : StatFixedRefText(ref);
                if (expected.isEmpty()) continue;
            }
            const QString shown = LineNumber(lines[k]);
            if (shown != expected)
                problems << QStringLiteral("%1, %2 %3: shows %4, right %5")
                                .arg(what,
                                     format == TStatNumberFormat::General ? QStringLiteral("general")
                                                                          : QStringLiteral("fixed"),
                                     QLatin1String(StatLineNames[k]), shown, expected);
        }
    }
}

// ---- random data

// The data shapes.
enum Shape {
    Decades,          // values from a millionth to ten thousand million, either sign
    DecadesPositive,  // the same, all positive
    SmallAmongLarge,  // one small value among large ones, all positive
    NearCancelling,   // large values of both signs whose sum nearly cancels
    OffsetMillionths, // a large offset, the values a few thousandths apart
    WideSums,         // a thousand values near the largest, summing past 2^63 millionths
    WideTexts,        // texts with more than 18 digits or an exponent (no window gives these)
    WideDoubles,      // doubles spanning more than 62 bits (no window gives these)
    TypedHalves,      // pairs about a rounding boundary of either format: the mean on it, other means just beside it
    TypedCancelling,  // a + d, a - d and -a/2: reciprocals that cancel to their 30th digit
    LongHalves,       // pairs of more than 18 digits about a rounding boundary
    TypedFits,        // equally spaced x at an offset with y a few units apart, as typed into the regression window
    LargeSines,       // x of a thousand million and more, six decimals, for the trigonometric fit
};
const char* const ShapeNames[] = {
    "decades",        "decades, positive",   "small among large",    "near cancelling", "offset, millionths",
    "sums past 2^63", "more than 18 digits", "doubles past 62 bits", "typed halves",    "typed cancelling",
    "long halves",    "typed fits",          "large sines"};

// The readers take |value| < 10^10 with six decimals: as millionths, |units| < 10^16.
constexpr qint64 UnitsLimit = 10'000'000'000'000'000;
constexpr qint64 Million = 1'000'000;

qint64 Uniform(std::mt19937_64& rng, qint64 low, qint64 high) {
    return std::uniform_int_distribution<qint64>(low, high)(rng);
}

// A value of 1 to 10^16 - 1 millionths whose decade is drawn uniformly.
qint64 AnyDecade(std::mt19937_64& rng) {
    const int k = int(Uniform(rng, 0, 15));
    qint64 low = 1;
    for (int i = 0; i < k; ++i)
        low *= 10;
    return Uniform(rng, low, std::min(low * 10, UnitsLimit) - 1);
}

// Millionths as a text the windows' lists hold: the decimals the value needs, at least one, sometimes up to six.
QString UnitsText(qint64 units, std::mt19937_64& rng) {
    const qint64 magnitude = units < 0 ? -units : units;
    QString decimals = QString::number(magnitude % Million).rightJustified(FixedDecimals, u'0');
    int needed = FixedDecimals;
    while (needed > 1 && decimals[needed - 1] == u'0')
        --needed;
    decimals.truncate(int(Uniform(rng, needed, FixedDecimals)));
    return (units < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / Million) + u'.' + decimals;
}

qint64 Clamped(qint64 units) {
    return std::clamp(units, -(UnitsLimit - 1), UnitsLimit - 1);
}

// One set of millionths of the shape (not WideTexts or WideDoubles).
std::vector<qint64> RandomUnits(Shape shape, std::mt19937_64& rng, int minimumCount) {
    const int n = shape == WideSums ? 1000 : int(Uniform(rng, minimumCount, 10));
    std::vector<qint64> u(size_t(n), 0);
    switch (shape) {
    case Decades:
        for (qint64& v : u) {
            v = AnyDecade(rng) * (Uniform(rng, 0, 1) ? 1 : -1);
            // Now and then a zero.
            if (Uniform(rng, 0, 40) == 0) v = 0;
        }
        break;
    case DecadesPositive:
        for (qint64& v : u)
            v = AnyDecade(rng);
        break;
    case SmallAmongLarge: {
        for (qint64& v : u)
            v = Uniform(rng, UnitsLimit / 100, UnitsLimit - 1);
        qint64 small = 1;
        for (qint64 k = Uniform(rng, 0, 6); k > 0; --k)
            small *= 10;
        u[size_t(Uniform(rng, 0, n - 1))] = Uniform(rng, 1, small);
        break;
    }
    case NearCancelling: {
        const qint64 base = Uniform(rng, UnitsLimit / 10, UnitsLimit - 1);
        for (size_t i = 0; i < u.size(); ++i) {
            const qint64 v = Clamped(base + Uniform(rng, -Million, Million));
            u[i] = i % 2 ? -v : v;
        }
        if (n % 2) u.back() = Uniform(rng, -Million, Million);
        break;
    }
    case OffsetMillionths: {
        const qint64 offset = Uniform(rng, -(UnitsLimit - 1), UnitsLimit - 1);
        for (qint64& v : u)
            v = Clamped(offset + Uniform(rng, -1000, 1000));
        break;
    }
    case WideSums: {
        const qint64 sign = Uniform(rng, 0, 1) ? 1 : -1;
        for (qint64& v : u)
            v = sign * Uniform(rng, UnitsLimit - 10 * Million, UnitsLimit - 1);
        break;
    }
    default:
        break;
    }
    return u;
}

QStringList RandomTexts(Shape shape, std::mt19937_64& rng, int minimumCount = 2) {
    QStringList texts;
    if (shape == WideTexts) {
        // A large value of 18 digits, its near negative and a small value of 17 digits, written with or without an
        // exponent: {544529763028279.666, -544529763028279.616, 0.13565570606665772} is such a set.
        const qint64 large = Uniform(rng, 100'000'000'000'000'000, 999'999'999'999'999'999);
        const qint64 near = large - Uniform(rng, -100'000, 100'000);
        const qint64 small = Uniform(rng, 10'000'000'000'000'000, 99'999'999'999'999'999);
        const auto withPoint = [](qint64 digits, int decimals) {
            const QString d = QString::number(digits < 0 ? -digits : digits);
            return (digits < 0 ? QStringLiteral("-") : QString()) + d.left(d.size() - decimals) + u'.' +
                   d.right(decimals);
        };
        texts << withPoint(large, 3) << withPoint(-near, 3);
        texts << (Uniform(rng, 0, 1) ? QStringLiteral("0.") + QString::number(small)
                                     : QStringLiteral("%1E-18").arg(small));
        for (int k = int(Uniform(rng, 0, 3)); k > 0; --k)
            texts << withPoint(Uniform(rng, -999'999'999'999'999'999, 999'999'999'999'999'999), 3);
        return texts;
    }
    for (const qint64 u : RandomUnits(shape, rng, minimumCount))
        texts << UnitsText(u, rng);
    return texts;
}

// Doubles spanning more than 62 bits, so that they cannot be whole numbers of one bit in 64 bits:
// {2^62, 1, -2^62 + 2^10} is such a set.
std::vector<double> RandomWideDoubles(std::mt19937_64& rng) {
    const int n = int(Uniform(rng, 3, 8));
    std::vector<double> x(static_cast<size_t>(n));
    for (double& v : x) {
        const qint64 mantissa = Uniform(rng, qint64(1) << 52, (qint64(1) << 53) - 1);
        v = std::ldexp(double(mantissa), int(Uniform(rng, -80, 10))) * (Uniform(rng, 0, 1) ? 1 : -1);
    }
    const double large = std::ldexp(1.0, int(Uniform(rng, 55, 63)));
    x[0] = large;
    x[1] = -large + std::ldexp(1.0, int(Uniform(rng, 0, 12)));
    return x;
}

QString Shown(const QStringList& texts) {
    return texts.size() <= 12 ? texts.join(u' ') : QStringLiteral("%1 values from %2").arg(texts.size()).arg(texts[0]);
}

QString Shown(const std::vector<double>& x) {
    QStringList texts;
    for (const double v : x)
        texts << QString::number(v, 'g', 17);
    return Shown(texts);
}

// The first problems found, and in how many of the sets.
QString Report(const QStringList& problems, int wrongSets, int sets) {
    constexpr int Listed = 8;
    QStringList listed{QStringLiteral("%1 of %2 sets show a wrong digit (%3 texts); the first:")
                           .arg(wrongSets)
                           .arg(sets)
                           .arg(problems.size())};
    listed << problems.mid(0, Listed);
    return listed.join(u'\n');
}

// ---- the regression

const char* const KindNames[] = {"linear", "logarithmic", "power", "reciprocal", "exponential", "trigonometric"};

struct RegressionRef {
    TRegressionStatus Status = TRegressionStatus::Ok;
    QString Function; // empty where the reference cannot decide
    QString R;
};

bool InDomain(int kind, const Int& x, const Int& y) {
    switch (kind) {
    case RegressionLogarithmic:
        return x > 0;
    case RegressionGeometric:
        return x > 0 && y > 0;
    case RegressionReciprocal:
        return x != 0;
    case RegressionExponential:
        return y > 0;
    default:
        return true;
    }
}

// The texts as values in list order (x and y lists keep their order for the pairs).
std::vector<Real> InOrder(const QStringList& texts, std::vector<Int>* units, Int& denominator) {
    int lowest = 0;
    std::vector<std::pair<Int, int>> read;
    for (const QString& t : texts) {
        Int digits;
        int exponent = 0;
        ReadExactText(t, digits, exponent);
        read.emplace_back(digits, exponent);
        lowest = std::min(lowest, exponent);
    }
    denominator = PowerOfTen(-lowest);
    std::vector<Real> values;
    for (const auto& [digits, exponent] : read) {
        const Int u = digits * PowerOfTen(exponent - lowest);
        units->push_back(u);
        values.push_back(Real(u) / Real(denominator));
    }
    return values;
}

RegressionRef RegressionReference(int kind, const QStringList& xs, const QStringList& ys,
                                  const Real& coefficientHeld = CoefficientHeld, const Real& sumsHeld = SumsHeld) {
    RegressionRef ref;
    std::vector<Int> xu, yu;
    Int xd, yd;
    const std::vector<Real> x = InOrder(xs, &xu, xd), y = InOrder(ys, &yu, yd);
    const size_t n = x.size();
    for (size_t i = 0; i < n; ++i) {
        if (!InDomain(kind, xu[i], yu[i])) {
            ref.Status = TRegressionStatus::Domain;
            return ref;
        }
    }
    if (std::all_of(xu.begin(), xu.end(), [&](const Int& v) { return v == xu[0]; }) ||
        std::all_of(yu.begin(), yu.end(), [&](const Int& v) { return v == yu[0]; })) {
        ref.Status = TRegressionStatus::Arithmetic;
        return ref;
    }
    const auto transform = [](bool log, bool reciprocal, bool sine, const Real& v) {
        if (log) return Real(boost::multiprecision::log(v));
        if (reciprocal) return Real(1 / v);
        if (sine) return Real(boost::multiprecision::sin(v));
        return v;
    };
    const bool logU = kind == RegressionLogarithmic || kind == RegressionGeometric;
    const bool logV = kind == RegressionGeometric || kind == RegressionExponential;
    std::vector<Real> u(n), v(n);
    Real meanU = 0, meanV = 0, largestU = 0, largestV = 0;
    for (size_t i = 0; i < n; ++i) {
        u[i] = transform(logU, kind == RegressionReciprocal, kind == RegressionTrigonometric, x[i]);
        v[i] = transform(logV, false, false, y[i]);
        meanU += u[i];
        meanV += v[i];
        largestU = std::max(largestU, Real(abs(u[i])));
        largestV = std::max(largestV, Real(abs(v[i])));
    }
    meanU /= n;
    meanV /= n;
    Real suu = 0, svv = 0, suv = 0, spreadUV = 0, spreadU = 0;
    for (size_t i = 0; i < n; ++i) {
        const Real du = u[i] - meanU, dv = v[i] - meanV;
        suu += du * du;
        svv += dv * dv;
        suv += du * dv;
        spreadUV += abs(dv) * largestU + abs(du) * largestV;
        spreadU += 2 * abs(du) * largestU;
    }
    const Real slope = suv / suu;
    const Real intercept = meanV - slope * meanU;
    const Real r = suv / sqrt(suu * svv);
    // How far the program's sums may move the slope, relatively, and the intercept and r, absolutely.
    const Real slopeDoubt = coefficientHeld + sumsHeld * (suv != 0 ? spreadUV / abs(suv) + spreadU / suu : Real(1e30));
    const Real interceptDoubt = coefficientHeld * abs(intercept) + sumsHeld * (largestV + abs(slope) * largestU) +
                                abs(slope * meanU) * slopeDoubt;
    Ref m = RealRef(slope), c = RealRef(intercept), rr = RealRef(r);
    m.Doubt = abs(slope) * slopeDoubt;
    c.Doubt = interceptDoubt;
    rr.Doubt = coefficientHeld + sumsHeld * spreadUV / sqrt(suu * svv);
    // Beyond a long double's range the program has no result; near it the reference does not decide.
    const Real expLimit(11000);
    if (kind == RegressionGeometric || kind == RegressionExponential) {
        if (abs(intercept) > expLimit || (kind == RegressionExponential && abs(slope) > expLimit)) return ref;
        c = RealRef(exp(intercept));
        c.Doubt = c.Value * (coefficientHeld + interceptDoubt);
    }
    if (kind == RegressionExponential) {
        m = RealRef(exp(slope));
        m.Doubt = m.Value * (coefficientHeld + abs(slope) * slopeDoubt);
    }
    const QString mText = CoefficientRefText(m);
    const QString cText = CoefficientRefText(c);
    ref.R = FixedRefText(rr, 6);
    if (mText.isEmpty() || cText.isEmpty() || ref.R.isEmpty()) return ref;
    // The intercept's sign decides between "+n" and "-n"; n = 0 leaves it out.
    if (abs(c.Value) <= c.Doubt && (kind != RegressionGeometric && kind != RegressionExponential)) return ref;
    // A negative intercept that six decimals show as zero keeps its sign.
    const QString withIntercept = c.Value > 0 ? u'+' + cText : cText.startsWith(u'-') ? cText : u'-' + cText;
    switch (kind) {
    case RegressionLinear:
        ref.Function = mText + QStringLiteral("*X") + withIntercept;
        break;
    case RegressionLogarithmic:
        ref.Function = mText + QStringLiteral("*LN(X)") + withIntercept;
        break;
    case RegressionGeometric:
        ref.Function = cText + QStringLiteral("*X^(") + mText + u')';
        break;
    case RegressionReciprocal:
        ref.Function = mText + QStringLiteral("/X") + withIntercept;
        break;
    case RegressionExponential:
        ref.Function = cText + u'*' + mText + QStringLiteral("^X");
        break;
    case RegressionTrigonometric:
        ref.Function = mText + QStringLiteral("*SIN(X)") + withIntercept;
        break;
    }
    return ref;
}

// The function text and r as the regression window shows them, against the reference.
void CompareRegression(int kind, const QStringList& xs, const QStringList& ys, QStringList& problems) {
    const RegressionRef ref = RegressionReference(kind, xs, ys);
    const TRegressionFit fit = FitRegression(kind, xs, ys);
    const QString what = QStringLiteral("%1 of x %2, y %3").arg(QLatin1String(KindNames[kind]), Shown(xs), Shown(ys));
    if (ref.Status != TRegressionStatus::Ok || fit.Status != TRegressionStatus::Ok) {
        // Undecided by the reference beyond the range (left as Ok with no texts) is skipped.
        if (ref.Status != fit.Status && !(ref.Status == TRegressionStatus::Ok && ref.Function.isEmpty()))
            problems << what + QStringLiteral(": status %1, right %2").arg(int(fit.Status)).arg(int(ref.Status));
        return;
    }
    if (ref.Function.isEmpty()) return;
    const QString function = RegressionFunctionText(kind, fit, u'.');
    const QString r = FixedDecimalText(fit.RShown, u'.');
    if (function != ref.Function)
        problems << what + QStringLiteral(": Y = %1, right Y = %2").arg(function, ref.Function);
    if (r != ref.R) problems << what + QStringLiteral(": r = %1, right %2").arg(r, ref.R);
}

// ---- exact decisions: ties and near ties from typed values, cancellation, long texts

// A text of units / 10^decimals, exactly.
QString ScaledText(const Int& units, int decimals) {
    const Int magnitude = abs(units);
    const Int scale = PowerOfTen(decimals);
    QString t = IntText(magnitude / scale);
    if (decimals > 0) t += u'.' + IntText(magnitude % scale).rightJustified(decimals, u'0');
    return units < 0 ? u'-' + t : t;
}

// Two or four values symmetric about a rounding boundary of the fixed format (a seventh decimal 5) or of the general
// one (an eleventh digit 5): the mean is the tie, the geometric and harmonic means lie just below it. With more digits
// the values have 12 decimals and up to 22 digits.
QStringList HalvesTexts(std::mt19937_64& rng, bool longTexts) {
    const int decimals = longTexts ? 12 : FixedDecimals;
    const Int perUnit = PowerOfTen(decimals - FixedDecimals); // texts' units in a millionth
    // Half the sets far out, where values a unit apart differ from their mean in the 31st digit.
    const bool farOut = Uniform(rng, 0, 1);
    Int middle; // in half units of the texts
    if (Uniform(rng, 0, 1)) {
        // Fixed: k millionths and a half.
        const qint64 k = farOut ? Uniform(rng, UnitsLimit / 10, UnitsLimit - 1) : AnyDecade(rng);
        middle = (2 * Int(k) + 1) * perUnit;
    } else {
        // General: ten digits and a half at a decade of 10^5 to 10^10 (its half unit a whole number of millionths).
        const int decade = farOut ? GeneralDigits : int(Uniform(rng, 5, 10));
        const Int digits = Uniform(rng, 1'000'000'000, 9'999'999'999);
        middle = (2 * digits + 1) * PowerOfTen(decade - GeneralDigits + FixedDecimals) * perUnit;
    }
    QStringList texts;
    const int pairs = int(Uniform(rng, 1, 2));
    for (int p = 0; p < pairs; ++p) {
        // Half units apart of the middle's parity, so that both values are texts of the given decimals; mostly a
        // few units.
        const qint64 most = Uniform(rng, 0, 1) ? 2 : longTexts ? 1'000'000'000 : 1000;
        const Int apart = 2 * Int(Uniform(rng, 0, most)) + (middle % 2 != 0 ? 1 : 0);
        texts << ScaledText((middle + apart) / 2, decimals) << ScaledText((middle - apart) / 2, decimals);
    }
    return texts;
}

// a + d, a - d and -a/2: the reciprocals sum to 2 d^2 / (a (a^2 - d^2)), some 30 digits below each of them.
QStringList CancellingTexts(std::mt19937_64& rng) {
    const Int a = 2 * Int(Uniform(rng, UnitsLimit / 100, UnitsLimit / 2 - 1));
    const Int d = Uniform(rng, 1, 1000);
    QStringList texts{ScaledText(a + d, FixedDecimals), ScaledText(a - d, FixedDecimals),
                      ScaledText(-a / 2, FixedDecimals)};
    std::shuffle(texts.begin(), texts.end(), rng);
    return texts;
}

// Three equally spaced x at a large offset (one, eight, sixteen or eighty hundredths apart) and y some ten-thousandths
// apart:
// slopes and intercepts of few digits, many of them on or beside a rounding boundary.
void TypedFitTexts(std::mt19937_64& rng, QStringList& xs, QStringList& ys) {
    static const qint64 Steps[] = {10'000, 80'000, 160'000, 800'000};
    const qint64 step = Steps[Uniform(rng, 0, 3)];
    const qint64 offset = Uniform(rng, 1000 * Million, UnitsLimit / 10);
    const qint64 level = Uniform(rng, Million, 1'000'000 * Million);
    xs.clear();
    ys.clear();
    for (int i = 0; i < 3; ++i) {
        xs << ScaledText(offset + i * step, FixedDecimals);
        ys << ScaledText(level + Uniform(rng, -100, 100) * 100, FixedDecimals);
    }
}

// x from a thousand million to below ten thousand million with six decimals, y of the decades.
void LargeSineTexts(std::mt19937_64& rng, QStringList& xs, QStringList& ys) {
    xs.clear();
    ys.clear();
    const int n = int(Uniform(rng, 3, 6));
    for (int i = 0; i < n; ++i) {
        xs << ScaledText(Uniform(rng, 1000 * Million * Million, UnitsLimit - 1), FixedDecimals);
        ys << UnitsText(AnyDecade(rng) * (Uniform(rng, 0, 1) ? 1 : -1), rng);
    }
}

using Rational = mp::cpp_rational;

Rational ExactText(const QString& text) {
    Int digits;
    int exponent = 0;
    ReadExactText(text, digits, exponent);
    return exponent >= 0 ? Rational(digits * PowerOfTen(exponent)) : Rational(digits, PowerOfTen(-exponent));
}

Ref RationalRef(const Rational& q) {
    return FractionRef(mp::numerator(q), mp::denominator(q));
}

// The linear and reciprocal fits as the fractions they are; r from its square at 50 digits. Every other kind from the
// reference at 50 digits with the doubt of those digits alone.
RegressionRef ExactRegressionReference(int kind, const QStringList& xs, const QStringList& ys) {
    if (kind != RegressionLinear && kind != RegressionReciprocal)
        return RegressionReference(kind, xs, ys, ReferenceSumsHeld, ReferenceSumsHeld);
    RegressionRef ref;
    const size_t n = size_t(xs.size());
    std::vector<Rational> u(n), v(n);
    for (size_t i = 0; i < n; ++i) {
        const Rational x = ExactText(xs[i]);
        if (kind == RegressionReciprocal && x == 0) {
            ref.Status = TRegressionStatus::Domain;
            return ref;
        }
        u[i] = kind == RegressionReciprocal ? Rational(1 / x) : x;
        v[i] = ExactText(ys[i]);
    }
    Rational meanU = 0, meanV = 0;
    for (size_t i = 0; i < n; ++i) {
        meanU += u[i];
        meanV += v[i];
    }
    meanU /= n;
    meanV /= n;
    Rational suu = 0, svv = 0, suv = 0;
    for (size_t i = 0; i < n; ++i) {
        suu += (u[i] - meanU) * (u[i] - meanU);
        svv += (v[i] - meanV) * (v[i] - meanV);
        suv += (u[i] - meanU) * (v[i] - meanV);
    }
    if (suu == 0 || svv == 0) {
        ref.Status = TRegressionStatus::Arithmetic;
        return ref;
    }
    const Rational slope = suv / suu, intercept = meanV - slope * meanU;
    const Rational rSquared = suv * suv / (suu * svv);
    Ref r = RealRef(sqrt(Real(mp::numerator(rSquared)) / Real(mp::denominator(rSquared))) * (suv < 0 ? -1 : 1));
    r.Doubt = ReferenceHeld;
    const QString mText = CoefficientRefText(RationalRef(slope)), cText = CoefficientRefText(RationalRef(intercept));
    ref.R = FixedRefText(r, 6);
    const QString middle = kind == RegressionLinear ? QStringLiteral("*X") : QStringLiteral("/X");
    const QString withIntercept = intercept == 0           ? QString()
                                  : intercept > 0          ? u'+' + cText
                                  : cText.startsWith(u'-') ? cText
                                                           : u'-' + cText;
    ref.Function = mText + middle + withIntercept;
    return ref;
}

// The function text and r against the exact reference.
void CompareRegressionExactly(int kind, const QStringList& xs, const QStringList& ys, QStringList& problems) {
    const RegressionRef ref = ExactRegressionReference(kind, xs, ys);
    const TRegressionFit fit = FitRegression(kind, xs, ys);
    const QString what = QStringLiteral("%1 of x %2, y %3").arg(QLatin1String(KindNames[kind]), Shown(xs), Shown(ys));
    if (ref.Status != fit.Status) {
        if (!(ref.Status == TRegressionStatus::Ok && ref.Function.isEmpty()))
            problems << what + QStringLiteral(": status %1, right %2").arg(int(fit.Status)).arg(int(ref.Status));
        return;
    }
    if (ref.Status != TRegressionStatus::Ok || ref.Function.isEmpty()) return;
    const QString function = RegressionFunctionText(kind, fit, u'.');
    const QString r = FixedDecimalText(fit.RShown, u'.');
    if (function != ref.Function)
        problems << what + QStringLiteral(": Y = %1, right Y = %2").arg(function, ref.Function);
    if (r != ref.R) problems << what + QStringLiteral(": r = %1, right %2").arg(r, ref.R);
}

// ---- the correlation

// The formulas the correlation tries, each with its value worked out apart; none where it has none.
struct CorrelationFormula {
    const char* Text;
    std::optional<Real> (*Value)(const Real& x, const Real& y);
};
const CorrelationFormula CorrelationFormulas[] = {
    {"Y-X", [](const Real& x, const Real& y) -> std::optional<Real> { return y - x; }},
    {"Y/X",
     [](const Real& x, const Real& y) -> std::optional<Real> {
         if (x == 0) return std::nullopt;
         return y / x;
     }},
    {"X*Y", [](const Real& x, const Real& y) -> std::optional<Real> { return x * y; }},
    {"Y/X^2",
     [](const Real& x, const Real& y) -> std::optional<Real> {
         if (x == 0) return std::nullopt;
         return y / (x * x);
     }},
    {"(Y-X)/X",
     [](const Real& x, const Real& y) -> std::optional<Real> {
         if (x == 0) return std::nullopt;
         return (y - x) / x;
     }},
    // A power to an exact exponent that is not whole, of a base next to 1.
    {"(1+ABS(X)/10000)^(-123.5)*Y",
     [](const Real& x, const Real& y) -> std::optional<Real> { return pow(1 + abs(x) / 10000, Real(-123.5)) * y; }},
};

// Whether every digit of the shown number is one of the value: off by no more than half a unit of its last digit
// (either neighbour of a value exactly halfway).
bool DigitsHold(const QString& shown, const Real& value) {
    Int digits;
    int exponent = 0;
    if (!ReadExactText(shown, digits, exponent)) return false;
    const Real number = Real(digits) * RealPowerOfTen(exponent);
    return abs(number - value) <= RealPowerOfTen(exponent) / 2 * (1 + Real("1e-30"));
}

void CompareCorrelation(const CorrelationFormula& formula, const QStringList& xs, const QStringList& ys,
                        QStringList& problems) {
    const TCorrelationValues result = EvaluateCorrelation(QLatin1String(formula.Text), xs, ys);
    const QString what = QStringLiteral("%1 at x %2, y %3").arg(QLatin1String(formula.Text), Shown(xs), Shown(ys));
    std::vector<Real> values;
    for (qsizetype i = 0; i < xs.size(); ++i) {
        Int xd, yd;
        int xe = 0, ye = 0;
        ReadExactText(xs[i], xd, xe);
        ReadExactText(ys[i], yd, ye);
        const std::optional<Real> value = formula.Value(Real(xd) * RealPowerOfTen(xe), Real(yd) * RealPowerOfTen(ye));
        const QString line = result.Lines.value(i).trimmed();
        if (!value) {
            if (line != QStringLiteral("----"))
                problems << what + QStringLiteral(": point %1 shows %2, right none").arg(i + 1).arg(line);
            continue;
        }
        values.push_back(*value);
        if (!DigitsHold(line, *value))
            problems << what + QStringLiteral(": point %1 shows %2, right %3")
                                   .arg(i + 1)
                                   .arg(line, QString::fromStdString(value->str(25)));
    }
    if (values.size() < 2) return;
    Real mean = 0;
    for (const Real& v : values)
        mean += v;
    mean /= values.size();
    Real squares = 0;
    for (const Real& v : values)
        squares += (v - mean) * (v - mean);
    const Real variance = squares / (values.size() - 1);
    if (!DigitsHold(result.VarianceText, variance))
        problems << what + QStringLiteral(": variance shows %1, right %2")
                               .arg(result.VarianceText, QString::fromStdString(variance.str(25)));
}

// ---- the correlation and the graph's axes, decided to the last digit

// The list's text of a value: the general text at 15 digits where it has at most four characters, else five decimals
// (zeros where 18 digits leave fewer) without zeros at the end, or the whole number where the decimals are 00000 or
// 99999; empty where the reference cannot decide.
QString DisplayRefText(const Ref& v) {
    constexpr int ListDigits = 18, ListDecimals = 5, ListGeneralDigits = 15, ShortText = 4;
    if (IsZero(v)) return QStringLiteral("0");
    if (!v.Fraction && abs(v.Value) <= v.Doubt) return {};
    const int e = DecimalExponent(abs(v.Value));
    if (e > ListDigits) return GeneralRefText(v, ListDigits);
    const QString g = GeneralRefText(v, ListGeneralDigits);
    if (g.isEmpty()) return {};
    if (g.size() <= ShortText) return g;
    // Five decimals, zeros where 18 digits leave fewer.
    const int decimals = std::min(ListDecimals, ListDigits - e);
    QString f = FixedRefText(v, decimals);
    if (f.isEmpty()) return {};
    if (decimals == 0) f += u'.';
    f += QString(ListDecimals - decimals, u'0');
    const QString d5 = f.right(ListDecimals);
    if (d5 == QStringLiteral("00000") || d5 == QStringLiteral("99999")) {
        const std::optional<Int> whole = RoundedScaled(v, 0);
        if (!whole) return {};
        return (v.Value < 0 && *whole != 0 ? QStringLiteral("-") : QString()) + IntText(*whole);
    }
    while (f.endsWith(u'0'))
        f.chop(1);
    return f;
}

// A text's exact value as a fraction.
Ref TextRef(const QString& text) {
    Int digits;
    int exponent = 0;
    ReadExactText(text, digits, exponent);
    return exponent >= 0 ? FractionRef(digits * PowerOfTen(exponent), 1) : FractionRef(digits, PowerOfTen(-exponent));
}

Ref Sum(const Ref& a, const Ref& b, int sign = 1) {
    const auto& [an, ad] = *a.Fraction;
    const auto& [bn, bd] = *b.Fraction;
    return FractionRef(an * bd + sign * bn * ad, ad * bd);
}
Ref Product(const Ref& a, const Ref& b) {
    return FractionRef(a.Fraction->first * b.Fraction->first, a.Fraction->second * b.Fraction->second);
}
std::optional<Ref> Quotient(const Ref& a, const Ref& b) {
    if (b.Fraction->first == 0) return std::nullopt;
    Int num = a.Fraction->first * b.Fraction->second, den = a.Fraction->second * b.Fraction->first;
    if (den < 0) num = -num, den = -den;
    return FractionRef(num, den);
}

// A value through a function: 50 digits, of which the reference trusts 35 (a sine of 10^10 radians loses ten to the
// reduction of its argument).
Ref TranscendentalRef(const Real& value) {
    Ref r = RealRef(value);
    r.Doubt = abs(value) * Real("1e-35");
    return r;
}

// The formulas of the exact checks, each worked out apart: exactly where rational, at 50 digits where not.
struct ExactCorrelationFormula {
    const char* Text;
    std::optional<Ref> (*Value)(const Ref& x, const Ref& y);
};
const ExactCorrelationFormula ExactCorrelationFormulas[] = {
    {"X+Y", [](const Ref& x, const Ref& y) -> std::optional<Ref> { return Sum(x, y); }},
    {"Y-X", [](const Ref& x, const Ref& y) -> std::optional<Ref> { return Sum(y, x, -1); }},
    {"X*Y", [](const Ref& x, const Ref& y) -> std::optional<Ref> { return Product(x, y); }},
    {"Y/X", [](const Ref& x, const Ref& y) -> std::optional<Ref> { return Quotient(y, x); }},
    {"X*X-Y*Y", [](const Ref& x, const Ref& y) -> std::optional<Ref> { return Sum(Product(x, x), Product(y, y), -1); }},
    {"(Y-X)/(Y+X)",
     [](const Ref& x, const Ref& y) -> std::optional<Ref> { return Quotient(Sum(y, x, -1), Sum(y, x)); }},
    {"Y/SIN(X)",
     [](const Ref& x, const Ref& y) -> std::optional<Ref> {
         if (x.Value == 0) return std::nullopt;
         return TranscendentalRef(y.Value / sin(x.Value));
     }},
    {"Y*COS(X)-X",
     [](const Ref& x, const Ref& y) -> std::optional<Ref> {
         return TranscendentalRef(y.Value * cos(x.Value) - x.Value);
     }},
};
const ExactCorrelationFormula& ExactFormulaNamed(const QString& text) {
    for (const ExactCorrelationFormula& f : ExactCorrelationFormulas)
        if (text == QLatin1String(f.Text)) return f;
    return ExactCorrelationFormulas[0];
}

// The value lines and the variance as the window shows them, text for text against the reference rounded half away
// from zero; a reference that cannot decide a text is left out.
void CompareCorrelationExactly(const ExactCorrelationFormula& formula, const QStringList& xs, const QStringList& ys,
                               QStringList& problems) {
    const TCorrelationValues result = EvaluateCorrelation(QLatin1String(formula.Text), xs, ys);
    const QString what = QStringLiteral("%1 at x %2, y %3").arg(QLatin1String(formula.Text), Shown(xs), Shown(ys));
    std::vector<Ref> values;
    bool exact = true;
    for (qsizetype i = 0; i < xs.size(); ++i) {
        const std::optional<Ref> value = formula.Value(TextRef(xs[i]), TextRef(ys[i]));
        const QString line = result.Lines.value(i).trimmed();
        if (!value) {
            if (line != QStringLiteral("----"))
                problems << what + QStringLiteral(": point %1 shows %2, right none").arg(i + 1).arg(line);
            continue;
        }
        values.push_back(*value);
        exact = exact && value->Fraction.has_value();
        const QString right = DisplayRefText(*value);
        if (!right.isEmpty() && line != right)
            problems << what + QStringLiteral(": point %1 shows %2, right %3").arg(i + 1).arg(line, right);
    }
    if (values.size() < 2) return;
    Ref variance;
    const Int n(values.size());
    if (exact) {
        // n (n - 1) variance = n sum v^2 - (sum v)^2, over the common denominator.
        Int den = 1;
        for (const Ref& v : values)
            den = lcm(den, v.Fraction->second);
        Int sum = 0, squares = 0;
        for (const Ref& v : values) {
            const Int u = v.Fraction->first * (den / v.Fraction->second);
            sum += u;
            squares += u * u;
        }
        variance = FractionRef(n * squares - sum * sum, n * (n - 1) * den * den);
    } else {
        Real mean = 0, squares = 0, largest = 0;
        for (const Ref& v : values)
            mean += v.Value;
        mean /= Real(n);
        for (const Ref& v : values) {
            squares += (v.Value - mean) * (v.Value - mean);
            largest = std::max(largest, abs(v.Value));
        }
        variance = RealRef(squares / Real(n - 1));
        variance.Doubt = largest * largest * Real("1e-33");
    }
    const QString right = GeneralRefText(variance, GeneralDigits);
    if (!right.isEmpty() && result.VarianceText != right)
        problems << what + QStringLiteral(": variance shows %1, right %2").arg(result.VarianceText, right);
}

// The shapes of the exact checks.
enum ExactShape {
    ExactHalves,       // typed points whose products end in a half of the list's last place and whose sums' variance
                       // is a half of its tenth digit
    TypedCancellation, // typed points with y a few thousandths from x
    LongTexts,         // texts of 19 to 25 digits
    LargeSineArgs,     // x up to ten thousand million with up to six decimals
};
const char* const ExactShapeNames[] = {"exact halves", "cancellation of typed values", "texts of more than 18 digits",
                                       "large sine arguments"};

// A typed number (the window's mask: four digits, three decimals, a sign) of the given thousandths.
QString TypedText(qint64 thousandths) {
    const qint64 m = thousandths < 0 ? -thousandths : thousandths;
    return (thousandths < 0 ? QStringLiteral("-") : QString()) + QString::number(m / 1000) + u'.' +
           QString::number(m % 1000).rightJustified(3, u'0');
}
constexpr qint64 TypedLimit = 9'999'999;

// One set of points of the shape, with the formulas that are checked on it.
void RandomExactSet(ExactShape shape, std::mt19937_64& rng, QStringList& xs, QStringList& ys, QStringList& formulas) {
    xs.clear();
    ys.clear();
    switch (shape) {
    case ExactHalves: {
        // Products of thousandths ending in 5 lie on a half of the fifth decimal. Two sums d apart, d of 44.722 to
        // 141.421 with an odd last digit, have the variance d^2 / 2 of four integer digits and seven decimals, the
        // last a 5: a half of its tenth digit.
        const auto odd = [&rng](qint64 low, qint64 high) { return Uniform(rng, low / 2, high / 2) * 2 + 1; };
        const qint64 x2 = odd(-TypedLimit + 1, TypedLimit - 2) / 10 * 10 + 5;
        const qint64 y2 = odd(-TypedLimit + 1, TypedLimit - 2);
        const qint64 d = odd(44'723, 141'420) * (Uniform(rng, 0, 1) ? 1 : -1);
        const qint64 x1 = std::clamp(x2 + Uniform(rng, -500'000, 500'000), -TypedLimit, TypedLimit);
        const qint64 y1 = x2 + y2 - d - x1;
        if (std::abs(y1) > TypedLimit) return RandomExactSet(shape, rng, xs, ys, formulas);
        xs << TypedText(x1) << TypedText(x2);
        ys << TypedText(y1) << TypedText(y2);
        formulas = {"X+Y", "Y-X", "X*Y"};
        break;
    }
    case TypedCancellation: {
        const int n = int(Uniform(rng, 2, 8));
        const qint64 base = Uniform(rng, 1'000'000, TypedLimit - 100) * (Uniform(rng, 0, 1) ? 1 : -1);
        for (int i = 0; i < n; ++i) {
            const qint64 x = base + Uniform(rng, -50, 50);
            xs << TypedText(x);
            ys << TypedText(x + Uniform(rng, -9, 9));
        }
        formulas = {"Y-X", "X*X-Y*Y", "(Y-X)/(Y+X)", "Y/X"};
        break;
    }
    case LongTexts: {
        const int n = int(Uniform(rng, 2, 6));
        const auto digits = [&rng](int count) {
            QString d = QString::number(Uniform(rng, 1, 9));
            while (d.size() < count)
                d += QString::number(Uniform(rng, 0, 9));
            return d;
        };
        for (int i = 0; i < n; ++i)
            for (QStringList* list : {&xs, &ys}) {
                const QString d = digits(int(Uniform(rng, 19, 25)));
                const int integers = int(Uniform(rng, 1, 8));
                *list << (Uniform(rng, 0, 3) ? QString() : QStringLiteral("-")) + d.left(integers) + u'.' +
                             d.mid(integers);
            }
        formulas = {"X*Y", "Y-X", "Y/X", "X+Y"};
        break;
    }
    case LargeSineArgs: {
        const int n = int(Uniform(rng, 2, 6));
        for (int i = 0; i < n; ++i) {
            xs << UnitsText(Uniform(rng, 1'000'000'000 * Million, UnitsLimit - 1) * (Uniform(rng, 0, 1) ? 1 : -1), rng);
            ys << UnitsText(Uniform(rng, -1000 * Million, 1000 * Million), rng);
        }
        formulas = {"Y/SIN(X)", "Y*COS(X)-X"};
        break;
    }
    }
}

// What is wrong with the numbers of an axis of the world g: every text the exact decimal of its line, all a step
// of at most two digits apart (so each its own), written with the same decimals, at least those the step needs, and
// each line at the place of its value (pixels from XL or YO, exactly) within a millionth of a pixel.
QStringList AxisTextProblems(const GraphWorld& g, bool across) {
    const std::vector<GraphAxisLine> lines = GraphAxisLines(g, across);
    if (lines.size() < 2) return {QStringLiteral("%1 lines").arg(lines.size())};
    QStringList problems;
    const auto decimals = [](const QString& t) { return t.contains(u'.') ? int(t.size() - t.indexOf(u'.') - 1) : 0; };
    const Real edge = across ? Real(g.XL) : Real(g.YO);
    const Real scale = across ? Real(g.ScaleX) : Real(g.ScaleY);
    std::vector<Ref> values;
    for (const GraphAxisLine& line : lines) {
        if (decimals(line.Text) != decimals(lines.front().Text))
            problems << QStringLiteral("\"%1\" and \"%2\" in two formats").arg(lines.front().Text, line.Text);
        values.push_back(TextRef(line.Text));
        const Real place = (across ? values.back().Value - edge : edge - values.back().Value) / scale;
        if (abs(place - Real(line.Pixels)) > Real("1e-6"))
            problems << QStringLiteral("\"%1\" drawn at %2 pixels, its value at %3")
                            .arg(line.Text)
                            .arg(line.Pixels, 0, 'g', 12)
                            .arg(QString::fromStdString(place.str(12)));
    }
    const Ref step = Sum(values[1], values[0], -1);
    for (size_t i = 2; i < values.size(); ++i) {
        const Ref d = Sum(values[i], values[i - 1], -1);
        if (d.Fraction->first * step.Fraction->second != step.Fraction->first * d.Fraction->second)
            problems << QStringLiteral("uneven step before \"%1\"").arg(lines[i].Text);
    }
    if (step.Value <= 0)
        return problems << QStringLiteral("no step between \"%1\" and \"%2\"").arg(lines[0].Text, lines[1].Text);
    // The step's digits: a whole number of at most two digits times a power of ten.
    const QString stepText = GeneralRefText(step, GeneralDigits);
    QString stepDigits = stepText.section(u'E', 0, 0).remove(u'.').remove(u'-');
    while (stepDigits.startsWith(u'0'))
        stepDigits.remove(0, 1);
    while (stepDigits.endsWith(u'0'))
        stepDigits.chop(1);
    if (stepDigits.size() > 2) problems << QStringLiteral("step %1 is no round number").arg(stepText);
    int stepDecimals = 0;
    while ((step.Fraction->first * PowerOfTen(stepDecimals)) % step.Fraction->second != 0)
        ++stepDecimals;
    if (decimals(lines.front().Text) < stepDecimals)
        problems
            << QStringLiteral("\"%1\" has fewer decimals than the step %2 needs").arg(lines.front().Text, stepText);
    return problems;
}

// ---- seeds

// The rows of a random check: each shape (named from names) with each seed, in the columns "shape" and "seed".
template <typename ShapeKind, size_t N>
void AddSeedRows(const char* const (&names)[N], std::initializer_list<ShapeKind> shapes,
                 std::initializer_list<quint64> seeds = {1, 2, 3}) {
    QTest::addColumn<int>("shape");
    QTest::addColumn<quint64>("seed");
    for (const ShapeKind shape : shapes)
        for (const quint64 seed : seeds)
            QTest::addRow("%s, seed %llu", names[shape], static_cast<unsigned long long>(seed)) << int(shape) << seed;
}

constexpr int StatisticsSets = 200;
constexpr int WideSumSets = 4;
constexpr int RegressionSets = 60;
constexpr int CorrelationSets = 40;
constexpr int ExactStatisticsSets = 300;
constexpr int ExactRegressionSets = 100;

} // namespace

class TestDigitsProperty : public QObject {
    Q_OBJECT
    bool savedComma = false;

private slots:
    void init() {
        savedComma = DecimalComma;
        DecimalComma = false;
    }
    void cleanup() { DecimalComma = savedComma; }

    // Random sets: every line of both formats against the reference.
    void statisticsLines_data() {
        AddSeedRows(ShapeNames, {Decades, DecadesPositive, SmallAmongLarge, NearCancelling, OffsetMillionths, WideSums,
                                 WideTexts, WideDoubles});
    }
    void statisticsLines() {
        QFETCH(int, shape);
        QFETCH(quint64, seed);
        std::mt19937_64 rng(seed);
        QStringList problems;
        int wrongSets = 0;
        const int sets = shape == WideSums ? WideSumSets : StatisticsSets;
        for (int set = 0; set < sets; ++set) {
            const qsizetype before = problems.size();
            if (shape == WideDoubles) {
                const std::vector<double> x = RandomWideDoubles(rng);
                CompareStatistics(ComputeStatistics(x), ExactFromDoubles(x), Shown(x), problems);
            } else {
                const QStringList texts = RandomTexts(Shape(shape), rng);
                CompareStatistics(ComputeStatistics(texts), ExactFromTexts(texts), Shown(texts), problems);
            }
            wrongSets += problems.size() > before;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, wrongSets, sets)));
    }

    // The sets the issue found wrong, and the tie rule; each with the lines worked out at 50 digits apart from the
    // reference, which must agree with them.
    void statisticsCases_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("known"); // "general|fixed <line> <text>"
        const auto repeated = [](const QStringList& texts, int times) {
            QStringList all;
            for (int i = 0; i < times; ++i)
                all << texts;
            return all;
        };
        QTest::newRow("a millionth and five times the largest")
            << (QStringList{"0.000001"} << repeated({"9999999999.999999"}, 5))
            << QStringList{"general 7 21544346.9", "fixed 7 21544346.900319"};
        QTest::newRow("8888888888 and a millionth")
            << QStringList{"8888888888.000000", "0.000001"}
            << QStringList{"general 7 94.28090415", "fixed 2 4444444444.000001", "fixed 3 4444444444.000001"};
        QTest::newRow("9999999997 and a millionth")
            << QStringList{"9999999997.000000", "0.000001"} << QStringList{"general 7 99.99999998"};
        QTest::newRow("0.5 and three times 9999999999.5")
            << (QStringList{"0.5"} << repeated({"9999999999.5"}, 3))
            << QStringList{"general 7 26591479.48", "fixed 7 26591479.483728"};
        QTest::newRow("9999999999 and 1")
            << QStringList{"9999999999.000000", "1.000000"} << QStringList{"fixed 7 99999.999995"};
        QTest::newRow("bound must refuse the doubles")
            << QStringList{"1000157133.060491", "2000557085.349420", "2000524016.202935", "4999269100.298594"}
            << QStringList{"fixed 7 2115034068.336969"};
        QTest::newRow("a thousand times the largest")
            << repeated({"9999999999.999999"}, 1000)
            << QStringList{"fixed 2 1E10", "general 2 1E10", "fixed 4 0.000000", "general 4 0"};
        QTest::newRow("more than 18 digits")
            << QStringList{"544529763028279.666", "-544529763028279.616", "0.13565570606665772"}
            << QStringList{"general 2 0.06188523536"};
        QTest::newRow("a million values of 17 and 18 digits")
            << repeated({"999999999999999.999", "0.99999999999999999"}, 500000) << QStringList{};
    }
    void statisticsCases() {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, known);
        const ExactValues exact = ExactFromTexts(texts);
        for (const QString& k : known) {
            const QStringList parts = k.split(u' ');
            const bool general = parts[0] == QStringLiteral("general");
            const int line = parts[1].toInt();
            const StatRefs refs = StatisticsReference(exact);
            Ref ref = *refs.Lines[line];
            ref.Doubt = StatisticsHeld * refs.Scale[line];
            QCOMPARE(general ? GeneralRefText(ref) : StatFixedRefText(ref), parts[2]);
        }
        QStringList problems;
        CompareStatistics(ComputeStatistics(texts), exact, Shown(texts), problems);
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, 1, 1)));
    }

    // The doubles the statistics take from a caller: every digit of them.
    void statisticsOfDoubles() {
        std::vector<double> x;
        for (int i = 0; i < 1000; ++i)
            x.insert(x.end(), {std::ldexp(1.0, 62), 1.0, -std::ldexp(1.0, 62) + std::ldexp(1.0, 10)});
        const ExactValues exact = ExactFromDoubles(x);
        Ref mean = *StatisticsReference(exact).Lines[LineMean];
        QCOMPARE(GeneralRefText(mean), QStringLiteral("341.6666667"));
        QStringList problems;
        CompareStatistics(ComputeStatistics(x), exact, QStringLiteral("{2^62, 1, -2^62 + 2^10} x 1000"), problems);
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, 1, 1)));
    }

    // Random pairs: the function text and r of all six kinds against the reference.
    void regressionTexts_data() {
        AddSeedRows(ShapeNames, {Decades, DecadesPositive, SmallAmongLarge, NearCancelling, OffsetMillionths});
    }
    void regressionTexts() {
        QFETCH(int, shape);
        QFETCH(quint64, seed);
        std::mt19937_64 rng(seed);
        QStringList problems;
        int wrongSets = 0;
        for (int set = 0; set < RegressionSets; ++set) {
            const qsizetype before = problems.size();
            QStringList xs = RandomTexts(Shape(shape), rng, 3);
            // y from a shape of its own, as many values.
            QStringList ys;
            while (ys.size() < xs.size())
                ys << RandomTexts(Shape(Uniform(rng, Decades, OffsetMillionths)), rng, 3);
            ys = ys.mid(0, xs.size());
            for (int kind = RegressionLinear; kind <= RegressionTrigonometric; ++kind)
                CompareRegression(kind, xs, ys, problems);
            wrongSets += problems.size() > before;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, wrongSets, RegressionSets)));
    }

    // The fits the issue found wrong, with the texts worked out at 50 digits apart from the reference.
    void regressionCases_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("ys");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("r");
        const QStringList xs{"1.000000", "2.000000", "3.000000"};
        const QStringList ys{"1000000000.000000", "0.000001", "500.000000"};
        QTest::newRow("power") << int(RegressionGeometric) << xs << ys << "2228810.133170*X^(-17.149943)"
                               << "";
        QTest::newRow("exponential") << int(RegressionExponential) << xs << ys << "158740105.196820*0.000707^X"
                                     << "";
        QTest::newRow("logarithmic") << int(RegressionLogarithmic)
                                     << QStringList{"9999999999.000000", "0.000001", "0.000002"}
                                     << QStringList{"1.000000", "2.000000", "3.000000"} << "-0.040700*LN(X)+1.946926"
                                     << "-0.857685";
        // The intercept -1/3 millionth: its sign stays before the zeros.
        QTest::newRow("intercept shown as zero")
            << int(RegressionLinear) << xs << QStringList{"2.000000", "3.999999", "6.000000"} << "2.000000*X-0.000000"
            << "";
    }
    void regressionCases() {
        QFETCH(int, kind);
        QFETCH(QStringList, xs);
        QFETCH(QStringList, ys);
        QFETCH(QString, function);
        QFETCH(QString, r);
        const RegressionRef ref = RegressionReference(kind, xs, ys);
        QCOMPARE(ref.Function, function);
        if (!r.isEmpty()) QCOMPARE(ref.R, r);
        QStringList problems;
        CompareRegression(kind, xs, ys, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, 1, 1)));
    }

    // Random typed sets whose results lie on or just beside a rounding boundary, or whose reciprocals cancel: every
    // line of both formats against the reference decided exactly (fractions) or from its 50 digits (roots).
    void exactStatistics_data() { AddSeedRows(ShapeNames, {TypedHalves, TypedCancelling, LongHalves}); }
    void exactStatistics() {
        QFETCH(int, shape);
        QFETCH(quint64, seed);
        std::mt19937_64 rng(seed);
        QStringList problems;
        int wrongSets = 0;
        for (int set = 0; set < ExactStatisticsSets; ++set) {
            const qsizetype before = problems.size();
            const QStringList texts =
                shape == TypedCancelling ? CancellingTexts(rng) : HalvesTexts(rng, shape == LongHalves);
            CompareStatistics(ComputeStatistics(texts), ExactFromTexts(texts), Shown(texts), problems, true);
            wrongSets += problems.size() > before;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, wrongSets, ExactStatisticsSets)));
    }

    // The sets the issue found wrong, each line worked out apart (exact fractions, square roots at 80 digits).
    void exactStatisticsCases_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("known"); // "general|fixed <line> <text>"
        QTest::newRow("means just below a half") << QStringList{"4345678901.500001", "4345678901.499999"}
                                                 << QStringList{"general 2 4345678902", "general 7 4345678901",
                                                                "general 8 4345678901", "fixed 7 4345678901.500000"};
        // The mean is the tie 9269433393.0000075 and rounds away from zero; the geometric and harmonic means lie
        // below it.
        QTest::newRow("series window, just below a half")
            << QStringList{"9269433393.000010", "9269433393.000005"}
            << QStringList{"fixed 2 9269433393.000008", "fixed 7 9269433393.000007", "fixed 8 9269433393.000007"};
        QTest::newRow("harmonic mean of a near-cancelling list")
            << QStringList{"8765432109.876545", "8765432109.876539", "-4382716054.938271"}
            << QStringList{"general 8 1.122454488E41", "fixed 8 1.122454488E41"};
    }
    void exactStatisticsCases() {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, known);
        const TStatisticsResult result = ComputeStatistics(texts);
        for (const QString& k : known) {
            const QStringList parts = k.split(u' ');
            const TStatNumberFormat format =
                parts[0] == QStringLiteral("general") ? TStatNumberFormat::General : TStatNumberFormat::Fixed;
            QCOMPARE(LineNumber(StatisticsResultLines(result, format, false)[parts[1].toInt()]), parts[2]);
        }
        QStringList problems;
        CompareStatistics(result, ExactFromTexts(texts), Shown(texts), problems, true);
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, 1, 1)));
    }

    // Random typed fits whose coefficients lie on or beside a rounding boundary, and trigonometric fits of large x:
    // the function text and r against the exact reference.
    void exactRegression_data() { AddSeedRows(ShapeNames, {TypedFits, LargeSines}); }
    void exactRegression() {
        QFETCH(int, shape);
        QFETCH(quint64, seed);
        std::mt19937_64 rng(seed);
        QStringList problems;
        int wrongSets = 0;
        for (int set = 0; set < ExactRegressionSets; ++set) {
            const qsizetype before = problems.size();
            QStringList xs, ys;
            if (shape == TypedFits) {
                TypedFitTexts(rng, xs, ys);
                for (const int kind : {RegressionLinear, RegressionReciprocal})
                    CompareRegressionExactly(kind, xs, ys, problems);
            } else {
                LargeSineTexts(rng, xs, ys);
                CompareRegressionExactly(RegressionTrigonometric, xs, ys, problems);
            }
            wrongSets += problems.size() > before;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, wrongSets, ExactRegressionSets)));
    }

    // The fits the issue found wrong, with their texts worked out apart (exact fractions; the exponential's
    // coefficient is the square of the second y).
    void exactRegressionCases_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("ys");
        QTest::addColumn<QString>("function");
        // The slope is exactly 0.0003125.
        QTest::newRow("linear, slope a tie")
            << int(RegressionLinear) << QStringList{"78467262.1", "78467262.9", "78467263.7"}
            << QStringList{"657.9993", "657.9994", "657.9998"} << "0.000313*X-23863.020156";
        // The intercept is exactly 478368.4034375.
        QTest::newRow("linear, intercept a tie")
            << int(RegressionLinear) << QStringList{"6707.01", "6707.09", "6707.17"}
            << QStringList{"478577.999", "478577.997", "478578.004"} << "0.031250*X+478368.403438";
        QTest::newRow("reciprocal at a large offset")
            << int(RegressionReciprocal) << QStringList{"69182599.000009", "69182599.000017", "69182599.000025"}
            << QStringList{"8.009", "7.993", "8.009"} << "368973.861333/X+7.998333";
        // B = 8846175551.40753^2 = 78254821886320317406.0...: 20 integer digits, its 18th digit a 4.
        QTest::newRow("coefficient of 20 integer digits")
            << int(RegressionExponential) << QStringList{"0", "0.5"} << QStringList{"1", "8846175551.407530"}
            << "1.000000*7.82548218863203174E19^X";
    }
    void exactRegressionCases() {
        QFETCH(int, kind);
        QFETCH(QStringList, xs);
        QFETCH(QStringList, ys);
        QFETCH(QString, function);
        const TRegressionFit fit = FitRegression(kind, xs, ys);
        QCOMPARE(fit.Status, TRegressionStatus::Ok);
        QCOMPARE(RegressionFunctionText(kind, fit, u'.'), function);
        QStringList problems;
        CompareRegressionExactly(kind, xs, ys, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, 1, 1)));
    }

    // Random points: every value line and the variance of each formula hold their digits.
    void correlationValues_data() {
        AddSeedRows(ShapeNames, {Decades, SmallAmongLarge, NearCancelling, OffsetMillionths});
    }
    void correlationValues() {
        QFETCH(int, shape);
        QFETCH(quint64, seed);
        std::mt19937_64 rng(seed);
        QStringList problems;
        int wrongSets = 0;
        for (int set = 0; set < CorrelationSets; ++set) {
            const qsizetype before = problems.size();
            QStringList xs = RandomTexts(Shape(shape), rng);
            // y near x, or from the same shape.
            QStringList ys;
            if (Uniform(rng, 0, 1)) {
                for (const QString& x : xs) {
                    Int digits;
                    int exponent = 0;
                    ReadExactText(x, digits, exponent);
                    const qint64 units = qint64(digits * PowerOfTen(exponent + FixedDecimals));
                    ys << UnitsText(Clamped(units + Uniform(rng, -1000, 1000)), rng);
                }
            } else {
                while (ys.size() < xs.size())
                    ys << RandomTexts(Shape(shape), rng);
                ys = ys.mid(0, xs.size());
            }
            for (const CorrelationFormula& formula : CorrelationFormulas)
                CompareCorrelation(formula, xs, ys, problems);
            wrongSets += problems.size() > before;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, wrongSets, CorrelationSets)));
    }

    // The cases found wrong, as fixed rows: each value line and the variance against the reference, and against the
    // text worked out once by hand or at 120 digits.
    void correlationCases_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("xs");
        QTest::addColumn<QStringList>("ys");
        QTest::addColumn<int>("line"); // the line checked, counted from 0
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("variance");
        // 650.188 and 735.601: the variance is 3647.6902845 exactly.
        QTest::newRow("variance at an exact half")
            << "X+Y" << QStringList{"5.188", "731.237"} << QStringList{"645", "4.364"} << 0 << "650.188"
            << "3647.690285";
        // The product is -1042448309723939.343874...: a long double of the texts gave ...35.
        QTest::newRow("product of texts of more than 18 digits")
            << "X*Y" << QStringList{"-26799538.74234463177", "1"} << QStringList{"38897994.4672263366820", "1"} << 0
            << "-1042448309723939.34"
            << "5.433492392E29";
        // At 120 digits: -3347617.929233628... and -825.725837689..., the variance 5600509026355.9228...; a fixed
        // relative step of the argument spans whole radians here.
        QTest::newRow("Y/SIN(X) at x of five thousand million")
            << "Y/SIN(X)" << QStringList{"-5123120960.994421", "1622070567.590735"}
            << QStringList{"-773.651838", "580.411062"} << 0 << "-3347617.92923"
            << "5.600509026E12";
    }
    void correlationCases() {
        QFETCH(QString, formula);
        QFETCH(QStringList, xs);
        QFETCH(QStringList, ys);
        QFETCH(int, line);
        QFETCH(QString, value);
        QFETCH(QString, variance);
        const auto restore = qScopeGuard([] { RadianMode = false; });
        RadianMode = true;
        const TCorrelationValues result = EvaluateCorrelation(formula, xs, ys);
        QCOMPARE(result.Lines.value(line).trimmed(), value);
        QCOMPARE(result.VarianceText, variance);
        QStringList problems;
        CompareCorrelationExactly(ExactFormulaNamed(formula), xs, ys, problems);
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, 1, 1)));
    }

    // Random points of each shape: every value line and the variance of each formula rounded from the exact value.
    void correlationShapes_data() {
        AddSeedRows(ExactShapeNames, {ExactHalves, TypedCancellation, LongTexts, LargeSineArgs});
    }
    void correlationShapes() {
        QFETCH(int, shape);
        QFETCH(quint64, seed);
        // The window's angles are in radians.
        const auto restore = qScopeGuard([] { RadianMode = false; });
        RadianMode = true;
        std::mt19937_64 rng(seed);
        QStringList problems;
        int wrongSets = 0;
        for (int set = 0; set < CorrelationSets; ++set) {
            const qsizetype before = problems.size();
            QStringList xs, ys, formulas;
            RandomExactSet(ExactShape(shape), rng, xs, ys, formulas);
            for (const QString& formula : formulas)
                CompareCorrelationExactly(ExactFormulaNamed(formula), xs, ys, problems);
            wrongSets += problems.size() > before;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, wrongSets, CorrelationSets)));
    }

    // The axis numbers of the window a graph of the points opens with, of a window typed in the options, and of
    // random windows at any offset: each the exact decimal of its line, placed exactly, a round step apart.
    void axisTexts_data() {
        QTest::addColumn<QStringList>("xs"); // points: the window they open; none: the typed or random windows
        QTest::addColumn<QStringList>("ys");
        QTest::addColumn<QList<double>>("typed"); // XL, XR, YU, YO
        QTest::addColumn<quint64>("seed");
        QTest::newRow("millionths at a thousand million")
            << QStringList{"1000000000.000001", "1000000000.000002", "1000000000.000003"}
            << QStringList{"2000000000.000001", "2000000000.000002", "2000000000.000003"} << QList<double>()
            << quint64(0);
        // The edge has a decimal more than the step: the lines stand at the halves.
        QTest::newRow("typed edge with more decimals than its step")
            << QStringList() << QStringList() << QList<double>{1000000.5, 1000010.5, 0, 10} << quint64(0);
        for (const quint64 seed : {1, 2, 3})
            QTest::addRow("random windows, seed %llu", static_cast<unsigned long long>(seed))
                << QStringList() << QStringList() << QList<double>() << seed;
    }
    void axisTexts() {
        QFETCH(QStringList, xs);
        QFETCH(QStringList, ys);
        QFETCH(QList<double>, typed);
        QFETCH(quint64, seed);
        constexpr int Windows = 200, Steps = 10, PlotWidth = 600, PlotHeight = 400;
        const bool savedAxes = NonLinearAxes;
        const auto restore = qScopeGuard([savedAxes] { NonLinearAxes = savedAxes; });
        NonLinearAxes = false;
        std::mt19937_64 rng(seed);
        QStringList problems;
        int wrongWindows = 0;
        const int windows = xs.isEmpty() && typed.isEmpty() ? Windows : 1;
        for (int w = 0; w < windows; ++w) {
            WorldView v;
            if (!typed.isEmpty()) {
                v.XL = typed[0];
                v.XR = typed[1];
                v.YU = typed[2];
                v.YO = typed[3];
            } else if (!xs.isEmpty()) {
                const auto bounds = [](const QStringList& texts) {
                    const auto [low, high] = std::minmax_element(
                        texts.begin(), texts.end(), [](auto& a, auto& b) { return a.toDouble() < b.toDouble(); });
                    return std::pair{low->toDouble(), high->toDouble()};
                };
                const auto [x0, x1] = bounds(xs);
                const auto [y0, y1] = bounds(ys);
                const std::optional<WorldView> opening = PointsView(x0, x1, y0, y1, Steps, Steps, false);
                QVERIFY(opening);
                v = *opening;
            } else {
                // An offset of up to ten thousand million, a span of a ten-millionth to a thousand, and at least some
                // hundred last places of a double there.
                for (double* bound : {&v.XL, &v.YU}) {
                    const double offset = double(Uniform(rng, -UnitsLimit + 1, UnitsLimit - 1)) / Million;
                    const double span =
                        std::max(std::pow(10.0, double(Uniform(rng, -7, 3))) * double(Uniform(rng, 10, 99)) / 10,
                                 std::fabs(offset) * 1e-13);
                    *bound = offset;
                    (bound == &v.XL ? v.XR : v.YO) = offset + span;
                }
            }
            GraphWorld g;
            g.SetView(v);
            g.PlotWidth = PlotWidth;
            g.PlotHeight = PlotHeight;
            g.ComputeScales();
            g.PlotTopY = g.YO;
            const qsizetype before = problems.size();
            for (const bool across : {true, false})
                for (const QString& p : AxisTextProblems(g, across))
                    problems << QStringLiteral("%1 axis of x %2 .. %3, y %4 .. %5: %6")
                                    .arg(QChar(across ? u'x' : u'y'))
                                    .arg(g.XL, 0, 'g', 17)
                                    .arg(g.XR, 0, 'g', 17)
                                    .arg(g.YU, 0, 'g', 17)
                                    .arg(g.YO, 0, 'g', 17)
                                    .arg(p);
            wrongWindows += problems.size() > before;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(Report(problems, wrongWindows, windows)));
    }
};

QTEST_MAIN(TestDigitsProperty)
#include "tst_digitsproperty.moc"
