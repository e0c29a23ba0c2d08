#include "analysis/RegressionFit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frame/func_numbers.h"

namespace {

// Coefficients in the function text: all the digits the fit holds, so no zero stands in for a digit.
constexpr int CoefPrecision = 18;
constexpr int CoefDecimals = 6;

// The sums of the fit. Values sharing a large offset keep their spread only in more digits than long double has.
using Wide = __float128;
// Digits a mantissa of unsigned __int128 takes without overflow.
constexpr int MaxMantissaDigits = 36;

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

// u from x: x itself is kept in full; the other transforms are taken in long double.
Wide U(int kind, Wide x) {
    switch (kind) {
    case RegressionLogarithmic:
    case RegressionGeometric:
        return std::log(static_cast<long double>(x));
    case RegressionReciprocal:
        return 1 / x;
    case RegressionTrigonometric:
        return std::sin(static_cast<long double>(x));
    default:
        return x;
    }
}

Wide V(int kind, Wide y) {
    return kind == RegressionGeometric || kind == RegressionExponential ? Wide(std::log(static_cast<long double>(y)))
                                                                        : y;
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

Wide PowerOfTen(int e) {
    Wide p = 1;
    const Wide ten = 10;
    for (int i = 0; i < std::abs(e); ++i)
        p *= ten;
    return e < 0 ? 1 / p : p;
}

// A number text (either decimal sign, an optional exponent) to a Wide: its digits as a whole number, scaled by
// a power of ten once. False for anything that is no such number.
bool WideValue(const QString& text, Wide& value) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    unsigned __int128 mantissa = 0;
    int digits = 0, exponent = 0;
    bool point = false, any = false;
    for (; i < n; ++i) {
        const QChar ch = t[i];
        if (ch >= u'0' && ch <= u'9') {
            any = true;
            if (digits == 0 && ch == u'0') {
                if (point) --exponent;
                continue;
            }
            if (digits < MaxMantissaDigits) {
                mantissa = mantissa * 10 + unsigned(ch.unicode() - u'0');
                ++digits;
                if (point) --exponent;
            } else if (!point) {
                ++exponent;
            }
        } else if ((ch == u'.' || ch == u',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) return false;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        bool ok = false;
        const int e = t.mid(i + 1).toInt(&ok);
        if (!ok || std::abs(e) > 5000) return false;
        exponent += e;
        i = n;
    }
    if (i != n) return false;
    Wide v = static_cast<Wide>(mantissa);
    v = exponent < 0 ? v / PowerOfTen(-exponent) : v * PowerOfTen(exponent);
    value = negative ? -v : v;
    return true;
}

template <typename Number> TRegressionFit Fit(int kind, const std::vector<Number>& x, const std::vector<Number>& y) {
    TRegressionFit fit;
    if (x.size() != y.size() || x.size() < 2) return fit;
    const size_t count = x.size();
    std::vector<Wide> u(count), v(count);
    for (size_t i = 0; i < count; ++i) {
        if (!InDomain(kind, static_cast<long double>(x[i]), static_cast<long double>(y[i]))) {
            fit.Status = TRegressionStatus::Domain;
            return fit;
        }
        u[i] = U(kind, x[i]);
        v[i] = V(kind, y[i]);
    }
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
    long double m = static_cast<long double>(slope);
    long double c = static_cast<long double>(meanV - slope * meanU);
    const long double r = std::clamp(static_cast<long double>(suv) /
                                         std::sqrt(static_cast<long double>(suu) * static_cast<long double>(svv)),
                                     -1.0L, 1.0L);
    if (kind == RegressionGeometric) c = std::exp(c);
    if (kind == RegressionExponential) {
        m = std::exp(m);
        c = std::exp(c);
    }
    if (!std::isfinite(m) || !std::isfinite(c) || !std::isfinite(r)) return fit;
    fit.Status = TRegressionStatus::Ok;
    fit.M = m;
    fit.N = c;
    fit.R = r;
    return fit;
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
    return Fit(kind, x, y);
}

TRegressionFit FitRegression(int kind, const QStringList& x, const QStringList& y) {
    const auto read = [](const QStringList& texts) {
        std::vector<Wide> values;
        values.reserve(std::size_t(texts.size()));
        for (const QString& t : texts) {
            Wide v = 0;
            if (!WideValue(t, v)) {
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
