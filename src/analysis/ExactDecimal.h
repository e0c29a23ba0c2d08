#pragma once
// Values as the exact decimals they are written as, and results rounded from them so that every shown digit is a
// digit of the exact result: rational results exactly (GMP), the others from enclosures that MPFR narrows until
// both ends show the same digits. Ties are rounded half away from zero.
//
// How a tie is decided. A result rational in the values (sums and products of the texts, a harmonic mean, the
// linear and reciprocal fits) is decided by an exact comparison with the rounding boundary, asked only where
// enclosures of growing but bounded precision leave that boundary open; the exact rational is the last resort.
// A result that is not provably rational (through roots, logarithms, exponentials, sines) is decided by a stated
// bound: from BoundPrecision (256 bits) on, an enclosure no wider than 2^-200 times the larger of 1 and its ends'
// magnitude that still holds a place where the shown text changes (a half, a zero, a whole number) stands for the
// shortest decimal within it, and is rounded as that decimal. A result that lies that close to a half or to zero
// without being it is read as the half or the zero; for the tools' data (values with at most 18 digits, at most 10^7
// of them) no result met in practice lies that close without being on it. No digit ever depends on which end of an
// enclosure is nearer. A formula's argument at the edge of a domain follows the same bound: an enclosure that narrow
// still holding the edge (a root, logarithm or divisor of about 0, a factorial or power at about a whole number)
// stands for the shortest decimal within it, the edge, and gives the value or the lack of one the edge gives.
#include <QString>
#include <QStringView>

#include <gmpxx.h>
#include <mpfr.h>

#include <functional>
#include <optional>
#include <vector>

// A value text read exactly: Units / 10^Scale, with no zero at the end of Units (a negative scale for an exponent or
// zeros that leave no decimals).
struct TExactDecimal {
    mpz_class Units;
    long Scale = 0;
    mpq_class Value() const;
};

// A number text: blanks around, an optional sign, digits with at most one decimal sign (point or comma), an optional
// exponent ("E" or "e", a sign, digits). False for anything else, the value left as it was.
bool ReadExactDecimal(QStringView text, TExactDecimal& value);
bool ReadExactDecimal(QStringView text, mpq_class& value);
// The exact value of a binary number (finite).
mpq_class ExactValueOf(long double value);
// The exact sum of many rationals, added in halves so that the denominators grow together. The values need not be
// in lowest terms nor their denominators positive: only the sum is reduced.
mpq_class ExactSum(const std::vector<mpq_class>& values);

// How a result is shown: a number of decimals, or a number of significant digits.
struct TDecimalRounding {
    enum class By { Decimals, Significant };
    By Kind = By::Decimals;
    int Count = 0;
};
constexpr TDecimalRounding ToDecimals(int count) {
    return {TDecimalRounding::By::Decimals, count};
}
constexpr TDecimalRounding ToSignificant(int count) {
    return {TDecimalRounding::By::Significant, count};
}

// A rounded result: Digits * 10^Exponent. With significant digits Digits has exactly that many (0 for zero), with
// decimals Exponent is minus their count. Digits carries the sign; a rounded zero has none.
struct TRoundedDecimal {
    mpz_class Digits;
    long Exponent = 0;
    bool operator==(const TRoundedDecimal& other) const { return Digits == other.Digits && Exponent == other.Exponent; }
    mpq_class Value() const;
    double ToDouble() const;
};

// The exact value rounded, ties half away from zero.
TRoundedDecimal RoundExact(const mpq_class& value, TDecimalRounding how);
// sign * sqrt(radicand) (radicand >= 0) rounded, ties half away from zero (a tie is decided by squaring).
TRoundedDecimal RoundSquareRoot(const mpq_class& radicand, TDecimalRounding how, int sign = 1);

// A value known by enclosures: low <= value <= high at the given working precision (bits), narrowing as it rises;
// false where there is none at that precision (an interval that still holds a divisor's 0, or a precision the value
// is not worked out at). An enclosure may be the exact value itself (low = high).
using TEnclosure = std::function<bool(mpfr_prec_t precision, mpq_class& low, mpq_class& high)>;
// The same enclosure, each precision worked out once however often it is asked for.
TEnclosure CachedEnclosure(TEnclosure enclose);
// The sign of value - boundary, decided exactly: asked only where the enclosures hold one rounding boundary and
// cannot leave it (a tie or a value very close to one).
using TExactComparison = std::function<int(const mpq_class& boundary)>;
// The value rounded: the precision is raised until both ends of the enclosure round alike, or one boundary between
// them is decided, by the comparison where one is given (a rational value), else by the stated bound above. Nothing
// where there is no enclosure.
std::optional<TRoundedDecimal> RoundEnclosed(const TEnclosure& enclose, TDecimalRounding how,
                                             const TExactComparison& compare = {});
// Whether an enclosure at this precision is narrow enough for the stated bound: what it still holds of a place where
// a text changes stands for that place (the shortest decimal within it).
bool SettledByBound(mpfr_prec_t precision, const mpq_class& low, const mpq_class& high);

// The text with exactly -Exponent decimals in the given decimal sign; "-" only before a digit other than 0.
QString FixedDecimalText(const TRoundedDecimal& r, QChar sign);
// The general format of GeneralText: the significant digits without zeros at the end, written with an exponent
// ("1.5E-7") when the value has more than `precision` integer digits or is below 0.00001 in magnitude.
QString GeneralDecimalText(const TRoundedDecimal& r, int precision, QChar sign);

// A closed interval of two MPFR numbers at one precision, each operation rounding its ends outwards: the value it
// stands for stays inside whatever the operations do. Undefined operations (log of a non-positive number, division
// by an interval holding 0) give NaN ends, which Ends refuses.
class TInterval {
public:
    explicit TInterval(mpfr_prec_t precision);
    TInterval(const mpq_class& value, mpfr_prec_t precision);
    TInterval(const TInterval& other);
    TInterval& operator=(const TInterval& other);
    ~TInterval();

    friend TInterval operator+(const TInterval& a, const TInterval& b);
    friend TInterval operator-(const TInterval& a, const TInterval& b);
    friend TInterval operator*(const TInterval& a, const TInterval& b);
    friend TInterval operator/(const TInterval& a, const TInterval& b);
    TInterval& operator+=(const TInterval& b) { return *this = *this + b; }

    TInterval Log() const;
    TInterval Exp() const;
    TInterval Sin() const;
    TInterval Sqrt() const;
    TInterval Root(unsigned long n) const; // the n-th root of a non-negative interval

    // Both ends as exact rationals; false where either is no finite number.
    bool Ends(mpq_class& low, mpq_class& high) const;
    long double Middle() const;
    bool HoldsZero() const;

private:
    mpfr_t low_, high_;
};
