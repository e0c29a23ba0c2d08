#pragma once
// Number texts read as the decimal numbers they write, in quadruple precision (34 digits): a value typed as
// 1000000.1 is that number, not the nearest long double. Values that share a large offset keep their spread in
// full this way; the tools take their sums about a mean from these.
#include <QString>

#include <cstdint>

using WideNumber = __float128;

// A number text (either decimal sign, an optional exponent) to a wide number: its digits as a whole number,
// scaled by a power of ten once. False for anything that is no such number.
bool ReadWideNumber(const QString& text, WideNumber& value);

// The logarithm, exponential and sine of a wide number to its own digits (libquadmath).
WideNumber WideLog(WideNumber v);
WideNumber WideExp(WideNumber v);
WideNumber WideSin(WideNumber v);

// 10^e for e >= 0; exact up to 10^48.
WideNumber WidePowerOfTen(int e);

// The text of a wide number with the given decimals (at most 18), rounded half away from zero, in the given
// decimal sign; a "-" only before a digit other than 0. Only for numbers below 10^30, whose every place is held.
// A quotient that is a tie (the mean of two values) may lie a last place below it: within some hundred last places
// of a half it is taken as the tie.
QString WideFixedText(WideNumber value, int decimals, QChar sign);

// The wide number rounded to the given significant digits (1 to 30), half away from zero, ties taken as
// WideFixedText takes them: its long double then shows those digits in any text of as many digits.
WideNumber WideRoundedToDigits(WideNumber value, int digits);

// The most decimals ReadDecimalUnits gives: the unit 10^-18 and every whole number of 18 digits fit a 64-bit integer.
constexpr int MaxUnitDecimals = 18;
// A plain decimal text (blanks around, a sign, digits with one decimal sign, no exponent, at most 18 digits after the
// leading zeros) as a whole number of its last decimal place: "-12.50" gives units -125 with 1 decimal (zeros at the
// end of the decimals dropped). The value is units / 10^decimals, exactly as ReadWideNumber reads it. False for any
// other text, also for numbers ReadWideNumber takes.
bool ReadDecimalUnits(QStringView text, std::int64_t& units, int& decimals);
