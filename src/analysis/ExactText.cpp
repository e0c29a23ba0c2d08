/*
 * Writes exact rationals in the program's fixed, general and list number formats, and gives the
 * rounded values those texts depend on. Each format first rounds half away from zero to a count of
 * significant digits through RoundedDigits, which holds the result as a Digits (a digit string
 * plus a decimal exponent), and then lays those digits out. FixedRounding and GeneralRounding turn
 * the same Digits back into a rational, so a text and its key come from one rounding.
 * ShortestDecimalIn picks a single decimal out of an interval.
 */
#include "analysis/ExactText.h"

#include <algorithm>
#include <string>

namespace {

// The formats keep at most this many significant digits (as the program's number texts do).
constexpr int MaxDigits = 18;
// The general format writes values below 0.0001 with an exponent.
constexpr int MinFixedExponent = -4;
// The list format: five decimals at most, at most 18 significant digits, the general text at 15 digits, and that
// text when it has no more than four characters after its comma.
constexpr int DisplayPrecision = 18;
constexpr int DisplayDecimals = 5;
constexpr int DisplayGeneralPrecision = 15;
constexpr int MaxGeneralDecimals = 4;

// 0.d1 d2 ... x 10^Exponent, no zeros at the end; no digits for 0.
struct Digits {
    bool Negative = false;
    std::string Text;
    int Exponent = 0;
    // Returns '0' past either end of Text, so callers can read any place of the number without
    // bounds checks, including the zeros stripped from its end.
    QChar At(int i) const { return i >= 0 && i < int(Text.size()) ? QChar(Text[size_t(i)]) : QChar(u'0'); }
};

// The value is units × 10^place: 1250 at place -2 gives Text "1250" and Exponent 4 - 2 = 2, and
// after its trailing zeros are dropped "125" × 10^(2 - 3) is still 12.5.
Digits DigitsOf(const mpz_class& units, int place) {
    Digits d;
    if (units == 0) return d;
    d.Negative = units < 0;
    d.Text = mpz_class(abs(units)).get_str();
    d.Exponent = int(d.Text.size()) + place;
    while (!d.Text.empty() && d.Text.back() == '0')
        d.Text.pop_back();
    return d;
}

// The digits kept by rounding to `count` significant digits (none for count < 0).
Digits RoundedDigits(const mpq_class& q, int count) {
    if (q == 0 || count < 0) return {};
    // A carry shows in the exponent: for 9.99 and count 2, E is 1 and place is -1, RoundedUnits
    // gives 100, so Text becomes "1" with Exponent 2, the value 10.
    const int place = DecimalExponent(q) - count;
    return DigitsOf(RoundedUnits(q, place), place);
}

mpq_class ValueOf(const Digits& d) {
    if (d.Text.empty()) return 0;
    mpq_class v{mpz_class(d.Text, 10)};
    // Scales the digit string by its last place: "125" with Exponent 2 is 125 × 10^-1 = 12.5.
    v *= PowerOfTen(d.Exponent - int(d.Text.size()));
    return d.Negative ? mpq_class(-v) : v;
}

// The digits left of the point plus the wanted decimals, capped by precision. For 0.000007 with 5
// decimals E is -5, so the count is 0 and rounding at place -5 still gives 0.00001; a count below
// 0 yields no digits, that is 0.
int FixedCount(const mpq_class& q, int precision, int digits) {
    return std::min(std::clamp(precision, 1, MaxDigits), DecimalExponent(q) + std::clamp(digits, 0, MaxDigits));
}

// Exponent - 1 because Digits counts from 0.d: Text "42857" with Exponent -5 and Negative gives
// "-4.2857E-6".
QString ExponentText(const Digits& d, QChar sign) {
    QString t = d.Negative ? QStringLiteral("-") : QString();
    t += d.At(0);
    if (d.Text.size() > 1) t += sign + QString::fromLatin1(d.Text.substr(1));
    return t + QLatin1Char('E') + QString::number(d.Exponent - 1);
}

} // namespace

mpq_class PowerOfTen(long e) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
    return e < 0 ? mpq_class(mpz_class(1), p) : mpq_class(p);
}

int DecimalExponent(const mpq_class& q) {
    if (q == 0) return 0;
    const mpq_class a = abs(q);
    // mpz_sizeinbase may report one digit too many in base 10, so the difference of digit counts
    // is only a first guess, which the two loops move to the exact E. For 12.345 = 2469/200 the
    // guess 4 - 3 + 1 = 2 already holds.
    int e = int(mpz_sizeinbase(a.get_num_mpz_t(), 10)) - int(mpz_sizeinbase(a.get_den_mpz_t(), 10)) + 1;
    while (a >= PowerOfTen(e))
        ++e;
    while (a < PowerOfTen(e - 1))
        --e;
    return e;
}

mpz_class RoundedUnits(const mpq_class& q, long place) {
    const mpq_class s = q / PowerOfTen(place);
    const mpz_class n = abs(s.get_num());
    const mpz_class& d = s.get_den();
    // The sign is put back afterwards, so ties go away from zero: -2.5 at place 0 has n = 5 and d
    // = 2, (10 + 2) / 4 = 3, giving -3.
    mpz_class units = (2 * n + d) / (2 * d); // floor(|s| + 1/2)
    return sgn(s) < 0 ? mpz_class(-units) : units;
}

mpq_class RoundedAtPlace(const mpq_class& q, int place) {
    return mpq_class(RoundedUnits(q, place)) * PowerOfTen(place);
}

QString PlainDecimalText(const mpz_class& units, int decimals, QChar sign) {
    std::string digits = mpz_class(abs(units)).get_str();
    // Left zeros leave at least one digit before the point: -5 with 2 decimals becomes "005" and
    // then "-0.05". With decimals <= 0 the digits are written with no point.
    if (decimals > 0 && int(digits.size()) <= decimals) digits.insert(0, size_t(decimals + 1) - digits.size(), '0');
    QString t = units < 0 ? QStringLiteral("-") : QString();
    if (decimals <= 0) return t + QString::fromLatin1(digits);
    const size_t point = digits.size() - size_t(decimals);
    return t + QString::fromLatin1(digits.substr(0, point)) + sign + QString::fromLatin1(digits.substr(point));
}

mpq_class FixedRounding(const mpq_class& q, int precision, int digits) {
    if (q == 0) return 0;
    return ValueOf(RoundedDigits(q, FixedCount(q, precision, digits)));
}

mpq_class GeneralRounding(const mpq_class& q, int precision) {
    return ValueOf(RoundedDigits(q, std::clamp(precision, 1, MaxDigits)));
}

QString ExactFixedText(const mpq_class& q, int precision, int digits, QChar sign) {
    precision = std::clamp(precision, 1, MaxDigits);
    digits = std::clamp(digits, 0, MaxDigits);
    const Digits d = q == 0 ? Digits() : RoundedDigits(q, FixedCount(q, precision, digits));
    // Rounded digits reaching more than precision places left of the point cannot be written
    // fixed, so the general text, with its exponent, is used instead.
    if (d.Exponent > precision) return ExactGeneralText(q, precision, sign);
    QString t = d.Negative ? QStringLiteral("-") : QString();
    // A value that rounds to zero gives an empty Digits that is not Negative, so a tiny negative
    // value is written "0.00000", not "-0.00000".
    if (d.Exponent <= 0) {
        t += QLatin1Char('0');
    } else {
        for (int i = 0; i < d.Exponent; ++i)
            t += d.At(i);
    }
    if (digits > 0) {
        t += sign;
        // For Exponent -2 and Text "7", the five decimals read positions -2 to 2 and give "00700".
        for (int k = 0; k < digits; ++k)
            t += d.At(d.Exponent + k);
    }
    return t;
}

QString ExactGeneralText(const mpq_class& q, int precision, QChar sign) {
    precision = std::clamp(precision, 1, MaxDigits);
    const Digits d = RoundedDigits(q, precision);
    if (d.Text.empty()) return QStringLiteral("0");
    // Exponent is that of the 0.d form, so Exponent -4 is still written out: 0.00001234 at four
    // digits gives "0.00001234", while 0.000001234 has Exponent -5 and gives "1.234E-6".
    if (d.Exponent > precision || d.Exponent < MinFixedExponent) return ExponentText(d, sign);
    QString t = d.Negative ? QStringLiteral("-") : QString();
    const int n = int(d.Text.size());
    if (d.Exponent > 0) {
        for (int i = 0; i < d.Exponent; ++i)
            t += d.At(i);
        if (n > d.Exponent) t += sign + QString::fromLatin1(d.Text.substr(size_t(d.Exponent)));
    } else {
        // Text "5" with Exponent -1 gives "0" + sign + "0" + "5", that is 0.05.
        t += QLatin1Char('0') + QString(sign) + QString(-d.Exponent, QLatin1Char('0')) + QString::fromLatin1(d.Text);
    }
    return t;
}

QString ExactDisplayText(const mpq_class& q, QChar sign) {
    QString text = ExactFixedText(q, DisplayPrecision, DisplayDecimals, sign);
    // An exponent here comes from the fixed format falling back to the general one, and it is kept
    // unchanged.
    if (text.contains(u'E')) return text;
    const qsizetype at = text.indexOf(sign);
    const QString head = at >= 0 ? text.left(at + 1) : text;
    QString d5 = at >= 0 ? text.mid(at + 1, DisplayDecimals) : QString();
    const QString g = ExactGeneralText(q, DisplayGeneralPrecision, sign);
    // As the list has always written it: what follows a comma, or the whole text where there is none.
    const qsizetype comma = g.indexOf(u',');
    const QString rest = comma >= 0 ? g.mid(comma + 1) : g;
    // This looks for a literal ',' whatever sign is. With ',' as the sign, 0.5 gives "0,5", whose
    // single character after the comma keeps the general text.
    if (rest.size() <= MaxGeneralDecimals) return g;
    // Otherwise the five fixed decimals are used with their trailing zeros cut, keeping at least
    // one: 3.14159265 gives "3,14159".
    if (d5 != QLatin1String("00000") && d5 != QLatin1String("99999")) {
        while (d5.size() > 1 && d5.endsWith(u'0'))
            d5.chop(1);
        return head + d5;
    }
    // Within a hundred-thousandth of a whole number: that number (no tie can lie there).
    return QString::fromStdString(RoundedUnits(q, 0).get_str());
}

RoundingKey DisplayKey(const mpq_class& q) {
    // First is the fixed rounding at 5 decimals and Second the general rounding at 15 digits, the
    // two values ExactDisplayText reads.
    return {FixedRounding(q, DisplayPrecision, DisplayDecimals), GeneralRounding(q, DisplayGeneralPrecision)};
}

RoundingKey GeneralKey(const mpq_class& q, int precision) {
    // With Second fixed at 0, keys compare on the general rounding alone.
    return {GeneralRounding(q, precision), 0};
}

mpq_class ShortestDecimalIn(const mpq_class& lo, const mpq_class& hi) {
    // An interval holding 0 gives 0, and a wholly negative interval is mirrored onto the positive
    // side.
    if (sgn(lo) <= 0 && sgn(hi) >= 0) return 0;
    if (sgn(hi) < 0) return -ShortestDecimalIn(-hi, -lo);
    // Both positive: the coarsest place with a multiple in the interval.
    for (int place = DecimalExponent(hi);; --place) {
        const mpq_class unit = PowerOfTen(place);
        const mpq_class s = lo / unit;
        mpz_class m = s.get_num() / s.get_den(); // floor, s > 0
        // Integer division truncates, which for s > 0 is the floor, and this step turns it into
        // the ceiling.
        if (m * unit < lo) ++m;
        const mpq_class candidate = mpq_class(m) * unit;
        if (candidate <= hi) return candidate;
    }
}
