#pragma once
// Number texts of exact values: the program's fixed, general and list formats of an exact rational, rounded half away
// from zero at the place the format asks for. A text depends on the value only through the rounded values its format
// takes (its rounding key): where two values have the same key, every value between them has the same text, so an
// interval decides a text by its two ends.
#include <QString>
#include <QStringView>

#include <gmpxx.h>

// 10^e, also for e < 0.
mpq_class PowerOfTen(long e);
// E with 10^(E - 1) <= |q| < 10^E; 0 for q = 0.
int DecimalExponent(const mpq_class& q);
// q rounded half away from zero to a multiple of 10^place, as that many units of 10^place and as the value.
mpz_class RoundedUnits(const mpq_class& q, long place);
mpq_class RoundedAtPlace(const mpq_class& q, int place);
// The decimal digits of a multiple of 10^place, with the decimal sign given: "-12.50" for -1250 at place -2.
QString PlainDecimalText(const mpz_class& units, int decimals, QChar sign);

// The rounded value FixedText(value, precision, digits) writes: min(precision, E + digits) significant digits.
mpq_class FixedRounding(const mpq_class& q, int precision, int digits);
// The rounded value GeneralText(value, precision) writes.
mpq_class GeneralRounding(const mpq_class& q, int precision);

// FixedText, GeneralText and FloatToDisplay (keeping a zero) of the exact value.
QString ExactFixedText(const mpq_class& q, int precision, int digits, QChar sign);
QString ExactGeneralText(const mpq_class& q, int precision, QChar sign);
QString ExactDisplayText(const mpq_class& q, QChar sign);

// The rounding keys of those texts: equal keys give equal texts, and a key never falls while the value rises.
struct RoundingKey {
    mpq_class First;
    mpq_class Second;
    bool operator==(const RoundingKey& o) const { return First == o.First && Second == o.Second; }
};
RoundingKey DisplayKey(const mpq_class& q);
RoundingKey GeneralKey(const mpq_class& q, int precision);

// The decimal with the fewest digits in [lo, hi] (lo <= hi): the value an interval stands for where no width
// separates it from a place where its text changes (a tie, a zero, a whole number worked out through irrationals).
mpq_class ShortestDecimalIn(const mpq_class& lo, const mpq_class& hi);
