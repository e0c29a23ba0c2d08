#pragma once
// The one reader of number texts: every number field and every file of numbers reads through it (TryStrToFloat,
// the value files' fields). Apart from the number fields, so that the file routines can use it alone.
#include <QChar>
#include <QString>

// How a number text reads: a number, no number at all, or a number beyond what a long double holds, either way:
// too large, or so small (other than 0, below the smallest one) that it would be read as 0. Whatever the size of its
// exponent, such a number is never taken as another.
enum class NumberTextRead { Number, NoNumber, TooLarge, TooSmall };
// Reads a number written with the decimal sign (blanks around, sign, digits, optional decimals and exponent "E");
// value is set only for a Number.
NumberTextRead ReadNumberText(const QString& text, long double& value, QChar sign);
// strtold with "." as the decimal point whatever the locale: Qt takes the locale from the environment at start, and
// a German one would read "1.5" as 1.
long double StrToLongDoubleC(const char* text, char** end);
