#include "analysis/DecimalText.h"

#include <QString>

#include <algorithm>
#include <cstdlib>

namespace {

// The units stay below 10^18: every shift by a power of ten is checked against it.
constexpr std::int64_t UnitLimit = 1'000'000'000'000'000'000;
// An exponent that moves 18 digits past the unit range leaves nothing to read here.
constexpr int MaxUnitExponent = 2 * MaxUnitDecimals;

} // namespace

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
            break;
        }
    }
    if (!any) return false;
    int exponent = 0;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        bool ok = false;
        exponent = t.mid(i + 1).toString().toInt(&ok);
        if (!ok) return false;
        i = n;
    }
    if (i != n) return false;
    // Zeros at the end of the decimals say nothing of the value.
    const int dropped = std::min(zerosAtEnd, places);
    for (int k = 0; k < dropped; ++k)
        mantissa /= 10;
    places -= dropped;
    if (mantissa == 0) {
        units = 0;
        decimals = 0;
        return true;
    }
    if (std::abs(exponent) > MaxUnitExponent) return false;
    places -= exponent;
    // An exponent beyond the decimals makes whole units of the missing places.
    for (; places < 0; ++places) {
        if (mantissa >= UnitLimit / 10) return false;
        mantissa *= 10;
    }
    if (places > MaxUnitDecimals) return false;
    units = negative ? -mantissa : mantissa;
    decimals = places;
    return true;
}
