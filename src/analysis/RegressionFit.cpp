#include "analysis/RegressionFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analysis/DecimalText.h"
#include "frame/func_numbers.h"

namespace {

// Coefficients in the function text: 6 decimals, all of them digits the fit holds (at most 18 significant
// digits, those of long double); no zero stands in for a digit, a coefficient that large shows fewer decimals.
constexpr int CoefPrecision = 18;
constexpr int CoefDecimals = 6;

// The sums of the fit. Values sharing a large offset keep their spread only in more digits than long double has.
using Wide = WideNumber;

// Messages of the broken domain rules.
constexpr int MsgXPositive = 16;
constexpr int MsgXYPositive = 17;
constexpr int MsgNotZero = 18;
constexpr int MsgYPositive = 19;

bool InDomain(int kind, Wide x, Wide y) {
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

// The transform of every value, in quadruple precision: values that share a large offset differ in their
// logarithms and sines by little more than a long double's last place of them, and a logarithm taken as a step
// about another value loses the digits of a value far from it.
std::vector<Wide> Transformed(Transform t, const std::vector<Wide>& values) {
    std::vector<Wide> out(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        switch (t) {
        case Transform::Log:
            out[i] = WideLog(values[i]);
            break;
        case Transform::Reciprocal:
            out[i] = 1 / values[i];
            break;
        case Transform::Sine:
            out[i] = WideSin(values[i]);
            break;
        case Transform::None:
            out[i] = values[i];
            break;
        }
    }
    return out;
}

// The mean with a second pass over the residuals, which takes back the rounding of the first sum.
Wide Mean(const std::vector<Wide>& values) {
    Wide sum = 0;
    for (const Wide value : values)
        sum += value;
    const Wide n = static_cast<long double>(values.size());
    const Wide first = sum / n;
    Wide residual = 0;
    for (const Wide value : values)
        residual += value - first;
    return first + residual / n;
}

TRegressionFit Fit(int kind, const std::vector<Wide>& x, const std::vector<Wide>& y) {
    TRegressionFit fit;
    if (x.size() != y.size() || x.size() < 2) return fit;
    const size_t count = x.size();
    for (size_t i = 0; i < count; ++i) {
        if (!InDomain(kind, x[i], y[i])) {
            fit.Status = TRegressionStatus::Domain;
            return fit;
        }
    }
    const std::vector<Wide> u = Transformed(UTransform(kind), x), v = Transformed(VTransform(kind), y);
    fit.Status = TRegressionStatus::Arithmetic;
    // Sums about the means: raw sums (n Suu - Su^2) cancel to noise when the values share a large offset.
    const Wide meanU = Mean(u), meanV = Mean(v);
    Wide suu = 0, svv = 0, suv = 0;
    for (size_t i = 0; i < count; ++i) {
        const Wide du = u[i] - meanU, dv = v[i] - meanV;
        suu += du * du;
        svv += dv * dv;
        suv += du * dv;
    }
    // All u alike or all v alike (no spread to correlate with): no result.
    if (suu == 0 || svv == 0) return fit;
    const Wide slope = suv / suu;
    Wide m = slope;
    const long double r = std::clamp(static_cast<long double>(suv) /
                                         std::sqrt(static_cast<long double>(suu) * static_cast<long double>(svv)),
                                     -1.0L, 1.0L);
    Wide c = meanV - slope * meanU;
    if (kind == RegressionGeometric) c = WideExp(c);
    if (kind == RegressionExponential) {
        m = WideExp(m);
        c = WideExp(c);
    }
    if (!std::isfinite(static_cast<long double>(m)) || !std::isfinite(static_cast<long double>(c)) || !std::isfinite(r))
        return fit;
    fit.Status = TRegressionStatus::Ok;
    fit.M = m;
    fit.N = c;
    fit.R = r;
    return fit;
}

QString Coef(Wide v, QChar sign) {
    const long double approx = static_cast<long double>(v);
    const int integerDigits = std::fabs(approx) < 1 ? 1 : int(std::floor(std::log10(std::fabs(approx)))) + 1;
    if (integerDigits > CoefPrecision) return FixedText(approx, CoefPrecision, 0, sign);
    return WideFixedText(v, std::clamp(CoefPrecision - integerDigits, 0, CoefDecimals), sign);
}

// "<m><middle>" followed by "+n", "-n" or nothing for n = 0.
QString WithIntercept(const QString& mText, const char* middle, Wide n, QChar sign) {
    QString text = mText + QString::fromLatin1(middle);
    if (n == 0) return text;
    // An intercept that six decimals show as zero keeps its sign: "X-0.000000", never "X0.000000".
    const QString intercept = Coef(n, sign);
    if (n > 0) return text + QLatin1Char('+') + intercept;
    return text + (intercept.startsWith(u'-') ? intercept : QLatin1Char('-') + intercept);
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
    return Fit(kind, std::vector<Wide>(x.begin(), x.end()), std::vector<Wide>(y.begin(), y.end()));
}

TRegressionFit FitRegression(int kind, const QStringList& x, const QStringList& y) {
    const auto read = [](const QStringList& texts) {
        std::vector<Wide> values;
        values.reserve(std::size_t(texts.size()));
        for (const QString& t : texts) {
            Wide v = 0;
            if (!ReadWideNumber(t, v)) {
                long double lv = 0;
                TryStrToFloat(t, lv);
                v = lv;
            }
            values.push_back(v);
        }
        return values;
    };
    return Fit(kind, read(x), read(y));
}

QString RegressionFunctionText(int kind, Wide m, Wide n, QChar sign) {
    switch (kind) {
    case RegressionLinear:
        return WithIntercept(Coef(m, sign), "*X", n, sign);
    case RegressionLogarithmic:
        return WithIntercept(Coef(m, sign), "*LN(X)", n, sign);
    case RegressionGeometric:
        return Coef(n, sign) + QStringLiteral("*X^(") + Coef(m, sign) + QLatin1Char(')');
    case RegressionReciprocal:
        return WithIntercept(Coef(m, sign), "/X", n, sign);
    case RegressionExponential:
        return Coef(n, sign) + QLatin1Char('*') + Coef(m, sign) + QStringLiteral("^X");
    case RegressionTrigonometric:
        return WithIntercept(Coef(m, sign), "*SIN(X)", n, sign);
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
