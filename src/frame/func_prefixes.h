#pragma once
// Result texts in the unit that suits their size: a quantity's units with decimal prefixes (pF, nF, µF ...) and,
// beyond the largest or below what the smallest shows, a power of ten, so that a result at the far ends of its
// fields stays a short text that fits its label.
#include <QString>

#include <span>

// One unit of a quantity: its symbol and its size as a power of ten of the base unit (pF: -12 of F).
struct TPrefixedUnit {
    const char* Symbol;
    int Power;
};

// The number as superscript digits with a superscript minus: 10 and SuperscriptNumber(-3) read "10⁻³".
QString SuperscriptNumber(int n);

// The value, given in the base unit, as a result text (ResultText, `digits` decimals), a blank and the symbol of
// the largest of units (ordered small to large) in which its size is above 1; the smallest unit for smaller
// values. A value whose size the largest unit shows as 1000 or more, or one the smallest unit would show as a
// zero, is written as d.ddd·10ⁿ in that unit. Zero is written as zero in the smallest unit.
QString PrefixedResultText(long double value, int digits, std::span<const TPrefixedUnit> units);
