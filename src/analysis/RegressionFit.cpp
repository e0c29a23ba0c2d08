#include "analysis/RegressionFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

#include "analysis/ExactFormula.h"
#include "frame/func_numbers.h"

namespace {

// Coefficients in the function text: 6 decimals, all of them digits of the fit, at most 18 significant digits; a
// coefficient that large shows fewer decimals, one beyond 18 integer digits its 18 significant digits.
constexpr int CoefPrecision = 18;
constexpr int CoefDecimals = 6;
// The correlation coefficient's decimals.
constexpr int RDecimals = 6;
// The precision of the coefficients drawn from exact ones, and of the test whether exponentials stay in a long
// double's range: far beyond a long double's.
constexpr mpfr_prec_t DrawingPrecision = 128;
constexpr mpfr_prec_t RangePrecision = DrawingPrecision;

// Messages of the broken domain rules.
constexpr int MsgXPositive = 16;
constexpr int MsgXYPositive = 17;
constexpr int MsgNotZero = 18;
constexpr int MsgYPositive = 19;

bool InDomain(int kind, const mpq_class& x, const mpq_class& y) {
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

enum class Transform { None, Log, Reciprocal, Sine };

Transform UTransform(int kind) {
    switch (kind) {
    case RegressionLogarithmic:
    case RegressionGeometric:
        return Transform::Log;
    case RegressionReciprocal:
        return Transform::Reciprocal;
    case RegressionTrigonometric:
        return Transform::Sine;
    default:
        return Transform::None;
    }
}

Transform VTransform(int kind) {
    return kind == RegressionGeometric || kind == RegressionExponential ? Transform::Log : Transform::None;
}

bool Rational(Transform t) {
    return t == Transform::None || t == Transform::Reciprocal;
}

// The interval from low to high (low <= high) in the interval type, which is built from single values: the middle
// widened by half the width times [-1, 1], and [-1, 1] is an inexact third less itself over its width.
TInterval Between(const mpq_class& low, const mpq_class& high, mpfr_prec_t precision) {
    const TInterval third(mpq_class(1, 3), precision);
    mpq_class below, above;
    third.Ends(below, above);
    const TInterval unit = (third - third) / TInterval(above - below, precision);
    return TInterval((low + high) / 2, precision) + unit * TInterval((high - low) / 2, precision);
}

// sin x (radians) at the precision given, as the formulas enclose it: narrow at once also for an x written near
// E+4900.
TInterval SineOf(const mpq_class& x, mpfr_prec_t precision) {
    static ExactFormula sine;
    [[maybe_unused]] static const bool parsed = sine.Parse(QStringLiteral("SIN(X)"), true);
    FormulaValue v;
    sine.Evaluate(x, 0, precision, v);
    if (v.Exact) return TInterval(v.Q, precision);
    return Between(v.Lo.Exact(), v.Hi.Exact(), precision);
}

TInterval Transformed(Transform t, const mpq_class& value, mpfr_prec_t precision) {
    const TInterval v(value, precision);
    switch (t) {
    case Transform::Log:
        return v.Log();
    case Transform::Reciprocal:
        return TInterval(mpq_class(1) / value, precision);
    case Transform::Sine:
        return SineOf(value, precision);
    case Transform::None:
        break;
    }
    return v;
}

// Every value alike: no spread to fit. Each transform gives different values for different rationals.
bool AllAlike(const std::vector<mpq_class>& values) {
    return std::all_of(values.begin(), values.end(), [&](const mpq_class& v) { return v == values.front(); });
}

// The coefficients and the correlation coefficient at one precision, after the back-transformation.
struct FitIntervals {
    TInterval M, N, R;
    bool InRange = true;                       // exponentials below a long double's largest number
    bool MVanishes = false, NVanishes = false; // exponentials below its smallest, shown as 0
    explicit FitIntervals(mpfr_prec_t precision) : M(precision), N(precision), R(precision) {}
};

// The largest exponent whose exponential a long double holds: beyond it a coefficient cannot be drawn.
const long double ExponentLimit = std::log(std::numeric_limits<long double>::max());

bool ExponentInRange(const TInterval& exponent) {
    return exponent.Middle() < ExponentLimit;
}

bool ExponentVanishes(const TInterval& exponent) {
    return exponent.Middle() < -ExponentLimit;
}

bool GoOn(const TRegressionProgress& progress, size_t done, size_t total) {
    return !progress || progress(qsizetype(done), qsizetype(total));
}

TRegressionFit StoppedFit() {
    TRegressionFit fit;
    fit.Status = TRegressionStatus::Stopped;
    return fit;
}

// The fit of enclosed transforms: sums about a fixed point near the means (any point gives the same sums exactly;
// one near the means keeps the intervals narrow). Nothing when the progress stops it.
std::optional<FitIntervals> EnclosedFit(int kind, const std::vector<mpq_class>& x, const std::vector<mpq_class>& y,
                                        mpfr_prec_t precision, const TRegressionProgress& progress) {
    const size_t count = x.size();
    std::vector<TInterval> u, v;
    u.reserve(count);
    v.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (!GoOn(progress, i, 2 * count)) return std::nullopt;
        u.push_back(Transformed(UTransform(kind), x[i], precision));
        v.push_back(Transformed(VTransform(kind), y[i], precision));
    }
    const TInterval n(mpq_class(static_cast<unsigned long>(count)), precision);
    const auto point = [&](const std::vector<TInterval>& w) {
        TInterval sum(precision);
        for (const TInterval& e : w)
            sum += e;
        mpq_class low, high;
        if (!(sum / n).Ends(low, high)) return TInterval(precision);
        return TInterval(low, precision);
    };
    const TInterval pu = point(u), pv = point(v);
    TInterval su(precision), sv(precision), suu(precision), svv(precision), suv(precision);
    for (size_t i = 0; i < count; ++i) {
        if (!GoOn(progress, count + i, 2 * count)) return std::nullopt;
        const TInterval du = u[i] - pu, dv = v[i] - pv;
        su += du;
        sv += dv;
        suu += du * du;
        svv += dv * dv;
        suv += du * dv;
    }
    // Sums of squares about the means.
    suu = suu - su * su / n;
    svv = svv - sv * sv / n;
    suv = suv - su * sv / n;
    FitIntervals f(precision);
    const TInterval slope = suv / suu;
    f.M = slope;
    f.N = (pv + sv / n) - slope * (pu + su / n);
    f.R = suv / (suu * svv).Sqrt();
    if (kind == RegressionGeometric || kind == RegressionExponential) {
        f.InRange = ExponentInRange(f.N) && (kind == RegressionGeometric || ExponentInRange(f.M));
        if (!f.InRange) return f;
        f.NVanishes = ExponentVanishes(f.N);
        if (!f.NVanishes) f.N = f.N.Exp();
        if (kind == RegressionExponential) {
            f.MVanishes = ExponentVanishes(f.M);
            if (!f.MVanishes) f.M = f.M.Exp();
        }
    }
    return f;
}

// How a coefficient is shown, from how it rounds: to 18 significant digits first, which give its integer digits.
std::optional<TRoundedDecimal>
CoefficientShown(const std::function<std::optional<TRoundedDecimal>(TDecimalRounding)>& round, int& sign) {
    const std::optional<TRoundedDecimal> significant = round(ToSignificant(CoefPrecision));
    if (!significant) return std::nullopt;
    sign = sgn(significant->Digits);
    if (significant->Exponent > 0) return significant;
    // A zero has no significant digits: it shows its six decimals.
    const long integerDigits = sign == 0 ? 1 : std::max(1L, CoefPrecision + significant->Exponent);
    return round(ToDecimals(static_cast<int>(std::clamp(CoefPrecision - integerDigits, 0L, long(CoefDecimals)))));
}

// Values over their least common denominator: the whole numbers value * Denominator. Sums of these are sums of whole
// numbers, however unlike the denominators (decimals written with exponents from E-4900 to E+4900).
// Unlike denominators make long whole numbers (the reciprocals of a thousand wide values: some 190,000 bits each), so
// every value is a step of the progress; false when it stopped.
struct CommonDenominator {
    mpz_class Denominator = 1;
    std::vector<mpz_class> Units;
    bool Build(const std::vector<mpq_class>& values, const std::function<bool()>& step) {
        for (const mpq_class& v : values) {
            if (!step()) return false;
            mpz_lcm(Denominator.get_mpz_t(), Denominator.get_mpz_t(), v.get_den_mpz_t());
        }
        Units.reserve(values.size());
        for (const mpq_class& v : values) {
            if (!step()) return false;
            Units.push_back(v.get_num() * (Denominator / v.get_den()));
        }
        return true;
    }
};

// The linear and reciprocal kinds: every sum exact, n times the sums of squares and products about the means in
// whole units.
TRegressionFit ExactFit(int kind, const std::vector<mpq_class>& x, const std::vector<mpq_class>& y,
                        const TRegressionProgress& progress) {
    TRegressionFit fit;
    const size_t count = x.size();
    std::vector<mpq_class> u(count);
    for (size_t i = 0; i < count; ++i)
        u[i] = UTransform(kind) == Transform::Reciprocal ? mpq_class(1 / x[i]) : x[i];
    // Five passes over the values: the denominators and whole units of u and of v, then the sums.
    size_t done = 0;
    const auto step = [&] { return GoOn(progress, done++ * 2 / 5, 2 * count); };
    CommonDenominator cu, cv;
    if (!cu.Build(u, step) || !cv.Build(y, step)) return StoppedFit();
    mpz_class su = 0, sv = 0, suu = 0, svv = 0, suv = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!step()) return StoppedFit();
        const mpz_class &a = cu.Units[i], &b = cv.Units[i];
        su += a;
        sv += b;
        suu += a * a;
        svv += b * b;
        suv += a * b;
    }
    // Each reduction of these long fractions is a step of its own.
    const auto last = [&] { return GoOn(progress, 2 * count - 1, 2 * count); };
    const mpz_class n = static_cast<unsigned long>(count);
    const mpz_class nuu = n * suu - su * su, nvv = n * svv - sv * sv, nuv = n * suv - su * sv;
    mpq_class m(nuv * cu.Denominator, nuu * cv.Denominator);
    m.canonicalize();
    if (!last()) return StoppedFit();
    mpq_class c = (mpq_class(sv, cv.Denominator) - m * mpq_class(su, cu.Denominator)) / mpq_class(n);
    c.canonicalize();
    if (!last()) return StoppedFit();
    int ignored = 0;
    fit.MShown = *CoefficientShown([&](TDecimalRounding how) { return RoundExact(m, how); }, ignored);
    fit.NShown = *CoefficientShown([&](TDecimalRounding how) { return RoundExact(c, how); }, fit.NSign);
    fit.NSign = sgn(c);
    mpq_class rSquared(nuv * nuv, nuu * nvv);
    rSquared.canonicalize();
    if (!last()) return StoppedFit();
    fit.RShown = RoundSquareRoot(rSquared, ToDecimals(RDecimals), sgn(nuv));
    // The drawn coefficients to a long double's digits.
    fit.M = static_cast<long double>(TInterval(m, DrawingPrecision).Middle());
    fit.N = static_cast<long double>(TInterval(c, DrawingPrecision).Middle());
    fit.R = std::sqrt(static_cast<long double>(rSquared.get_d())) * sgn(nuv);
    fit.Status = TRegressionStatus::Ok;
    return fit;
}

// The other kinds: each shown digit from enclosures at rising precision, the fit taken once per precision.
TRegressionFit EnclosedFit(int kind, const std::vector<mpq_class>& x, const std::vector<mpq_class>& y,
                           const TRegressionProgress& progress) {
    TRegressionFit fit;
    std::map<mpfr_prec_t, FitIntervals> fits;
    // Once stopped, every precision is out of range: the roundings end without further work.
    bool stopped = false;
    const auto at = [&](mpfr_prec_t precision) -> const FitIntervals* {
        if (stopped) return nullptr;
        auto it = fits.find(precision);
        if (it == fits.end()) {
            std::optional<FitIntervals> f = EnclosedFit(kind, x, y, precision, progress);
            if (!f) {
                stopped = true;
                return nullptr;
            }
            it = fits.emplace(precision, std::move(*f)).first;
        }
        return &it->second;
    };
    const auto rounding = [&](TInterval FitIntervals::*part) {
        return [&, part](TDecimalRounding how) {
            return RoundEnclosed(
                [&](mpfr_prec_t precision, mpq_class& low, mpq_class& high) {
                    const FitIntervals* f = at(precision);
                    return f && f->InRange && (f->*part).Ends(low, high);
                },
                how);
        };
    };
    const FitIntervals* rangeFit = at(RangePrecision);
    if (!rangeFit) return StoppedFit();
    const FitIntervals& range = *rangeFit;
    if (!range.InRange) return fit;
    // An exponential far below a long double's smallest number shows its six decimals as zeros.
    const TRoundedDecimal vanishing = RoundExact(0, ToDecimals(CoefDecimals));
    int ignored = 0;
    const std::optional<TRoundedDecimal> m =
        range.MVanishes ? vanishing : CoefficientShown(rounding(&FitIntervals::M), ignored);
    const std::optional<TRoundedDecimal> n =
        range.NVanishes ? vanishing : CoefficientShown(rounding(&FitIntervals::N), fit.NSign);
    if (range.NVanishes) fit.NSign = 1;
    const std::optional<TRoundedDecimal> r = rounding(&FitIntervals::R)(ToDecimals(RDecimals));
    if (stopped) return StoppedFit();
    if (!m || !n || !r) return fit;
    fit.Status = TRegressionStatus::Ok;
    fit.MShown = *m;
    fit.NShown = *n;
    fit.RShown = *r;
    // The drawn coefficients from the narrowest enclosures taken.
    const FitIntervals& drawn = fits.rbegin()->second;
    fit.M = range.MVanishes ? 0 : drawn.M.Middle();
    fit.N = range.NVanishes ? 0 : drawn.N.Middle();
    fit.R = std::clamp(drawn.R.Middle(), -1.0L, 1.0L);
    return fit;
}

TRegressionFit Fit(int kind, const std::vector<mpq_class>& x, const std::vector<mpq_class>& y,
                   const TRegressionProgress& progress = {}) {
    TRegressionFit fit;
    if (x.size() != y.size() || x.size() < 2) return fit;
    for (size_t i = 0; i < x.size(); ++i) {
        if (!InDomain(kind, x[i], y[i])) {
            fit.Status = TRegressionStatus::Domain;
            return fit;
        }
    }
    fit.Status = TRegressionStatus::Arithmetic;
    // All u alike or all v alike (no spread to correlate with): no result.
    if (AllAlike(x) || AllAlike(y)) return fit;
    fit = Rational(UTransform(kind)) && Rational(VTransform(kind)) ? ExactFit(kind, x, y, progress)
                                                                   : EnclosedFit(kind, x, y, progress);
    if (fit.Status == TRegressionStatus::Stopped) return fit;
    // Coefficients beyond a long double's range cannot be drawn.
    if (!std::isfinite(fit.M) || !std::isfinite(fit.N) || !std::isfinite(fit.R))
        fit.Status = TRegressionStatus::Arithmetic;
    return fit;
}

// "<m><middle>" followed by "+n", "-n" or nothing for n = 0.
QString WithIntercept(const QString& mText, const char* middle, const TRegressionFit& fit, QChar sign) {
    QString text = mText + QString::fromLatin1(middle);
    if (fit.NSign == 0) return text;
    // An intercept that six decimals show as zero keeps its sign: "X-0.000000", never "X0.000000".
    const QString intercept = RegressionCoefficientText(fit.NShown, sign);
    if (fit.NSign > 0) return text + QLatin1Char('+') + intercept;
    return text + (intercept.startsWith(u'-') ? intercept : QLatin1Char('-') + intercept);
}

std::vector<mpq_class> ExactValues(const std::vector<long double>& values) {
    std::vector<mpq_class> exact;
    exact.reserve(values.size());
    for (const long double v : values)
        exact.push_back(std::isfinite(v) ? ExactValueOf(v) : mpq_class(0));
    return exact;
}

} // namespace

int RegressionDomainMessage(int kind) {
    switch (kind) {
    case RegressionLogarithmic:
        return MsgXPositive;
    case RegressionGeometric:
        return MsgXYPositive;
    case RegressionReciprocal:
        return MsgNotZero;
    case RegressionExponential:
        return MsgYPositive;
    default:
        return 0;
    }
}

TRegressionFit FitRegression(int kind, const std::vector<long double>& x, const std::vector<long double>& y) {
    return Fit(kind, ExactValues(x), ExactValues(y));
}

TRegressionFit FitRegression(int kind, const QStringList& x, const QStringList& y,
                             const TRegressionProgress& progress) {
    const auto read = [](const QStringList& texts) {
        std::vector<mpq_class> values;
        values.reserve(std::size_t(texts.size()));
        for (const QString& t : texts) {
            mpq_class v;
            if (!ReadExactDecimal(t, v)) {
                long double lv = 0;
                TryStrToFloat(t, lv);
                v = std::isfinite(lv) ? ExactValueOf(lv) : mpq_class(0);
            }
            values.push_back(v);
        }
        return values;
    };
    return Fit(kind, read(x), read(y), progress);
}

QString RegressionCoefficientText(const TRoundedDecimal& shown, QChar sign) {
    return shown.Exponent > 0 ? GeneralDecimalText(shown, CoefPrecision, sign) : FixedDecimalText(shown, sign);
}

QString RegressionFunctionText(int kind, const TRegressionFit& fit, QChar sign) {
    const QString m = RegressionCoefficientText(fit.MShown, sign), n = RegressionCoefficientText(fit.NShown, sign);
    switch (kind) {
    case RegressionLinear:
        return WithIntercept(m, "*X", fit, sign);
    case RegressionLogarithmic:
        return WithIntercept(m, "*LN(X)", fit, sign);
    case RegressionGeometric:
        return n + QStringLiteral("*X^(") + m + QLatin1Char(')');
    case RegressionReciprocal:
        return WithIntercept(m, "/X", fit, sign);
    case RegressionExponential:
        return n + QLatin1Char('*') + m + QStringLiteral("^X");
    case RegressionTrigonometric:
        return WithIntercept(m, "*SIN(X)", fit, sign);
    default:
        return QString();
    }
}

std::optional<double> RegressionCurveValue(int kind, double m, double n, double x) {
    double y = 0;
    switch (kind) {
    case RegressionLinear:
        y = m * x + n;
        break;
    case RegressionLogarithmic:
        if (x <= 0) return std::nullopt;
        y = m * std::log(x) + n;
        break;
    case RegressionGeometric:
        if (x < 0 || (x == 0 && m <= 0)) return std::nullopt;
        y = n * std::pow(x, m);
        break;
    case RegressionReciprocal:
        if (x == 0) return std::nullopt;
        y = m / x + n;
        break;
    case RegressionExponential:
        y = n * std::pow(m, x);
        break;
    case RegressionTrigonometric:
        y = m * std::sin(x) + n;
        break;
    default:
        return std::nullopt;
    }
    if (!std::isfinite(y)) return std::nullopt;
    return y;
}
