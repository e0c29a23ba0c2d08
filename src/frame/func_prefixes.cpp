#include "frame/func_prefixes.h"

#include <cmath>

#include "frame/func_numbers.h"

namespace {

// A unit's number from 1000 on is written with a power of ten.
constexpr long double PrefixStep = 1000;

QString WithPowerOfTen(long double number, int digits, const char* symbol) {
    int exponent = int(std::floor(std::log10(std::fabs(number))));
    long double mantissa = number / std::pow(10.0L, exponent);
    // Rounded to its decimals the mantissa may reach 10: one more power of ten.
    const long double scale = std::pow(10.0L, digits);
    if (std::fabs(std::nearbyint(mantissa * scale)) >= 10 * scale) {
        mantissa /= 10;
        ++exponent;
    }
    return ResultText(mantissa, digits) + QStringLiteral("·10") + SuperscriptNumber(exponent) + QLatin1Char(' ') +
           QString::fromUtf8(symbol);
}

} // namespace

QString SuperscriptNumber(int n) {
    static const char16_t Digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    const QString plain = QString::number(n);
    QString text;
    for (const QChar c : plain)
        text += c == u'-' ? QChar(u'⁻') : QChar(Digits[c.digitValue()]);
    return text;
}

QString PrefixedResultText(long double value, int digits, std::span<const TPrefixedUnit> units) {
    if (units.empty()) return ResultText(value, digits);
    const TPrefixedUnit* unit = &units.front();
    for (const TPrefixedUnit& u : units)
        if (std::fabs(value) / std::pow(10.0L, u.Power) > 1) unit = &u;
    const long double number = value / std::pow(10.0L, unit->Power);
    const long double size = std::fabs(number);
    const bool beyondLargest = unit == &units.back() && size >= PrefixStep;
    const bool belowSmallest = size > 0 && std::nearbyint(size * std::pow(10.0L, digits)) == 0;
    if (std::isfinite(number) && (beyondLargest || belowSmallest)) return WithPowerOfTen(number, digits, unit->Symbol);
    return ResultText(number, digits) + QLatin1Char(' ') + QString::fromUtf8(unit->Symbol);
}
