#include "analysis/DecimalText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

// libquadmath's own header lies in the compiler's private folder, which clang does not search.
extern "C" {
WideNumber logq(WideNumber);
WideNumber expq(WideNumber);
WideNumber sinq(WideNumber);
}

namespace {

// Digits a mantissa of unsigned __int128 takes without overflow.
constexpr int MaxMantissaDigits = 36;
// Exponents beyond this are out of any range the tools take.
constexpr int MaxExponent = 5000;
// Powers of ten kept at hand; up to 10^48 they are exact.
constexpr int TablePowers = 64;
// Within this share of a value a half is taken as a tie.
constexpr long double TieTolerance = 1e-31L;

// A magnitude (>= 0, below 2^113) rounded to a whole number, half away from zero; within TieTolerance of it below a
// half counts as the half.
unsigned __int128 RoundedWhole(WideNumber magnitude) {
    auto whole = static_cast<unsigned __int128>(magnitude);
    if (magnitude - WideNumber(whole) >= WideNumber(0.5) - magnitude * WideNumber(TieTolerance)) ++whole;
    return whole;
}

} // namespace

WideNumber WideLog(WideNumber v) {
    return logq(v);
}

WideNumber WideExp(WideNumber v) {
    return expq(v);
}

WideNumber WideSin(WideNumber v) {
    return sinq(v);
}

WideNumber WidePowerOfTen(int e) {
    static const std::array<WideNumber, TablePowers> table = [] {
        std::array<WideNumber, TablePowers> t{};
        WideNumber p = 1;
        for (WideNumber& entry : t) {
            entry = p;
            p *= 10;
        }
        return t;
    }();
    WideNumber p = 1;
    for (int rest = e; rest > 0; rest -= TablePowers - 1)
        p *= table[std::min(rest, TablePowers - 1)];
    return p;
}

bool ReadWideNumber(const QString& text, WideNumber& value) {
    const QStringView t = QStringView(text).trimmed();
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
        if (!ok || std::abs(e) > MaxExponent) return false;
        exponent += e;
        i = n;
    }
    if (i != n) return false;
    WideNumber v = static_cast<WideNumber>(mantissa);
    v = exponent < 0 ? v / WidePowerOfTen(-exponent) : v * WidePowerOfTen(exponent);
    value = negative ? -v : v;
    return true;
}

bool ReadDecimalUnits(QStringView text, std::int64_t& units, int& decimals) {
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    std::int64_t mantissa = 0;
    int digits = 0, places = 0, zerosAtEnd = 0;
    bool point = false, any = false;
    for (; i < n; ++i) {
        const char16_t ch = t[i].unicode();
        if (ch >= u'0' && ch <= u'9') {
            any = true;
            if (point) ++places;
            if (digits == 0 && ch == u'0') continue;
            if (++digits > MaxUnitDecimals) return false;
            mantissa = mantissa * 10 + (ch - u'0');
            zerosAtEnd = ch == u'0' ? zerosAtEnd + 1 : 0;
        } else if ((ch == u'.' || ch == u',') && !point) {
            point = true;
            zerosAtEnd = 0;
        } else {
            return false;
        }
    }
    if (!any) return false;
    // Zeros at the end of the decimals say nothing of the value.
    const int dropped = std::min(zerosAtEnd, places);
    for (int k = 0; k < dropped; ++k)
        mantissa /= 10;
    places = mantissa == 0 ? 0 : places - dropped;
    if (places > MaxUnitDecimals) return false;
    units = negative ? -mantissa : mantissa;
    decimals = places;
    return true;
}

QString WideFixedText(WideNumber value, int decimals, QChar sign) {
    const WideNumber scaled = (value < 0 ? -value : value) * WidePowerOfTen(decimals);
    const unsigned __int128 units = RoundedWhole(scaled);
    // The digits of the whole number, at least one before the decimal sign.
    QString digits;
    for (unsigned __int128 rest = units; rest > 0; rest /= 10)
        digits.prepend(QLatin1Char(char('0' + int(rest % 10))));
    digits = digits.rightJustified(decimals + 1, u'0');
    QString text = decimals > 0 ? digits.left(digits.size() - decimals) + sign + digits.right(decimals) : digits;
    return value < 0 && units != 0 ? QLatin1Char('-') + text : text;
}

WideNumber WideRoundedToDigits(WideNumber value, int digits) {
    const WideNumber magnitude = value < 0 ? -value : value;
    if (!(magnitude > 0) || !std::isfinite(static_cast<long double>(magnitude))) return value;
    // The place of the first digit: estimated in long double, settled in the wide number.
    int exponent = int(std::floor(std::log10(static_cast<long double>(magnitude))));
    const auto power = [](int e) { return e >= 0 ? WidePowerOfTen(e) : 1 / WidePowerOfTen(-e); };
    if (magnitude >= power(exponent + 1)) ++exponent;
    if (magnitude < power(exponent)) --exponent;
    const int shift = digits - 1 - exponent;
    const WideNumber scaled = shift >= 0 ? magnitude * WidePowerOfTen(shift) : magnitude / WidePowerOfTen(-shift);
    const auto whole = static_cast<WideNumber>(RoundedWhole(scaled));
    const WideNumber rounded = shift >= 0 ? whole / WidePowerOfTen(shift) : whole * WidePowerOfTen(-shift);
    return value < 0 ? -rounded : rounded;
}
