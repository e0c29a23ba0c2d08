#pragma once
// Number texts read as the decimal numbers they write, in quadruple precision (34 digits): a value typed as
// 1000000.1 is that number, not the nearest long double. Values that share a large offset keep their spread in
// full this way; the tools take their sums about a mean from these.
#include <QString>

using WideNumber = __float128;

// A number text (either decimal sign, an optional exponent) to a wide number: its digits as a whole number,
// scaled by a power of ten once. False for anything that is no such number.
bool ReadWideNumber(const QString& text, WideNumber& value);
