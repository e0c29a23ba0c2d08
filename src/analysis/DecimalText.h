#pragma once
// Plain number texts as whole numbers of their last decimal place: the statistics take their sums of a long series
// in 64- and 128-bit integers from these, exactly and fast. Texts beyond them are read as exact decimals
// (ExactDecimal.h).
#include <QStringView>

#include <cstdint>

// A number text in its parts: blanks around, an optional sign, digits with at most one decimal sign (point or comma),
// an optional exponent ("E" or "e" and a whole number). False for any other text. ReadDecimalUnits and
// ReadExactDecimal read what this finds.
struct TNumberTextParts {
    bool Negative = false;
    QStringView Whole, Decimals; // the digits before and after the decimal sign, at least one in all
    int Exponent = 0;
};
bool SplitNumberText(QStringView text, TNumberTextParts& parts);

// The most decimals ReadDecimalUnits gives: the unit 10^-18 and every whole number of 18 digits fit a 64-bit integer.
constexpr int MaxUnitDecimals = 18;
// A number text (blanks around, a sign, digits with one decimal sign, an optional exponent) of at most 18 significant
// digits, as a whole number of its last decimal place: "-12.50" gives units -125 with 1 decimal (zeros at the end of
// the decimals dropped), "1.5E2" units 150 with 0 decimals. The value is units / 10^decimals exactly. False for any
// other text and for values whose units or decimals do not fit: those are read by ReadExactDecimal.
bool ReadDecimalUnits(QStringView text, std::int64_t& units, int& decimals);
