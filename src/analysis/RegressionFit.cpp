#include "analysis/RegressionFit.h"

#include <algorithm>
#include <cmath>

#include "frame/func_numbers.h"

namespace {

// Coefficients in the function text.
constexpr int CoefPrecision = 10;
constexpr int CoefDecimals = 6;

// Messages of the broken domain rules.
constexpr int MsgXPositive = 16;
constexpr int MsgXYPositive = 17;
constexpr int MsgNotZero = 18;
constexpr int MsgYPositive = 19;

bool InDomain(int kind, long double x, long double y) {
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

long double U(int kind, long double x) {
    switch (kind) {
    case RegressionLogarithmic:
    case RegressionGeometric:
        return std::log(x);
    case RegressionReciprocal:
        return 1 / x;
    case RegressionTrigonometric:
        return std::sin(x);
    default:
        return x;
    }
}

long double V(int kind, long double y) {
    return kind == RegressionGeometric || kind == RegressionExponential ? std::log(y) : y;
}

// The mean with a second pass over the residuals, which takes back the rounding of the first sum.
long double Mean(const std::vector<long double>& values) {
    long double sum = 0;
    for (const long double value : values)
        sum += value;
    const long double n = static_cast<long double>(values.size());
    const long double first = sum / n;
    long double residual = 0;
    for (const long double value : values)
        residual += value - first;
    return first + residual / n;
}

bool Finite(long double v) {
    return std::isfinite(v);
}

QString Coef(long double v, QChar sign) {
    return FixedText(v, CoefPrecision, CoefDecimals, sign);
}

// "<m><middle>" followed by "+n", "-n" or nothing for n = 0.
QString WithIntercept(const QString& mText, const char* middle, long double n, QChar sign) {
    QString text = mText + QString::fromLatin1(middle);
    if (n > 0) text += QLatin1Char('+') + Coef(n, sign);
    if (n < 0) text += Coef(n, sign);
    return text;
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
    TRegressionFit fit;
    if (x.size() != y.size() || x.size() < 2) return fit;
    const size_t count = x.size();
    std::vector<long double> u(count), v(count);
    for (size_t i = 0; i < count; ++i) {
        if (!InDomain(kind, x[i], y[i])) {
            fit.Status = TRegressionStatus::Domain;
            return fit;
        }
        u[i] = U(kind, x[i]);
        v[i] = V(kind, y[i]);
    }
    fit.Status = TRegressionStatus::Arithmetic;
    // Sums about the means: raw sums (n Suu - Su^2) cancel to noise when the values share a large offset.
    const long double meanU = Mean(u), meanV = Mean(v);
    long double suu = 0, svv = 0, suv = 0;
    for (size_t i = 0; i < count; ++i) {
        const long double du = u[i] - meanU, dv = v[i] - meanV;
        suu += du * du;
        svv += dv * dv;
        suv += du * dv;
    }
    // All u alike or all v alike (no spread to correlate with): no result.
    if (suu == 0 || svv == 0) return fit;
    long double m = suv / suu;
    long double c = meanV - m * meanU;
    const long double r = std::clamp(suv / std::sqrt(suu * svv), -1.0L, 1.0L);
    if (kind == RegressionGeometric) c = std::exp(c);
    if (kind == RegressionExponential) {
        m = std::exp(m);
        c = std::exp(c);
    }
    if (!Finite(m) || !Finite(c) || !Finite(r)) return fit;
    fit.Status = TRegressionStatus::Ok;
    fit.M = m;
    fit.N = c;
    fit.R = r;
    return fit;
}

QString RegressionFunctionText(int kind, long double m, long double n, QChar sign) {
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
