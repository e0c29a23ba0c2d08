#include "analysis/DecimalText.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace {

// The units stay below 10^18: every shift by a power of ten is checked against it.
constexpr std::int64_t UnitLimit = 1'000'000'000'000'000'000;
// An exponent that moves 18 digits past the unit range leaves nothing to read here.
constexpr int MaxUnitExponent = 2 * MaxUnitDecimals;

// The digits from i on, i left after them.
QStringView digitsAt(QStringView t, qsizetype& i) {
    const qsizetype from = i;
    while (i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9')
        ++i;
    return t.sliced(from, i - from);
}

} // namespace

bool SplitNumberText(QStringView text, TNumberTextParts& parts) {
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    TNumberTextParts p;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) p.Negative = t[i++] == u'-';
    p.Whole = digitsAt(t, i);
    if (i < n && (t[i] == u'.' || t[i] == u',')) p.Decimals = digitsAt(t, ++i);
    if (p.Whole.isEmpty() && p.Decimals.isEmpty()) return false;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        bool ok = false;
        p.Exponent = t.mid(i + 1).toInt(&ok);
        if (!ok) return false;
        i = n;
    }
    if (i != n) return false;
    parts = p;
    return true;
}

bool ReadDecimalUnits(QStringView text, std::int64_t& units, int& decimals) {
    TNumberTextParts p;
    if (!SplitNumberText(text, p)) return false;
    std::int64_t mantissa = 0;
    int digits = 0;
    for (const QStringView part : {p.Whole, p.Decimals})
        for (const QChar ch : part) {
            if (digits == 0 && ch == u'0') continue;
            if (++digits > MaxUnitDecimals) return false;
            mantissa = mantissa * 10 + (ch.unicode() - u'0');
        }
    int places = int(p.Decimals.size());
    // Zeros at the end of the decimals say nothing of the value.
    for (; places > 0 && mantissa != 0 && p.Decimals[places - 1] == u'0'; --places)
        mantissa /= 10;
    if (mantissa == 0) {
        units = 0;
        decimals = 0;
        return true;
    }
    if (std::abs(p.Exponent) > MaxUnitExponent) return false;
    places -= p.Exponent;
    // An exponent beyond the decimals makes whole units of the missing places.
    for (; places < 0; ++places) {
        if (mantissa >= UnitLimit / 10) return false;
        mantissa *= 10;
    }
    if (places > MaxUnitDecimals) return false;
    units = p.Negative ? -mantissa : mantissa;
    decimals = places;
    return true;
}
