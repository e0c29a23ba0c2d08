#pragma once
// The program's formula language: syntax check and evaluation of formula texts in X.
#include <QString>
#include <QStringList>
#include <cstdint>

using Extended = long double;

// 1 after an evaluation that failed, 0 after one that succeeded.
extern std::uint8_t FormulaError;
// False: the angle functions take and give degrees; true: radians.
extern bool RadianMode;
// Owned by the plotting callers: 0 at the first point of a curve. (Parsed formulas are reused by their text,
// whatever its value.)
extern int PlotPointCount;
// 1 + the number of "(" in the formula last counted (counted while PlotPointCount is 0).
extern int FormulaPassCount;

// Value of Formula with X for every name that is not a function, constant or "K", and K for "K".
// Sets FormulaError; the result is 0 when it is set.
Extended EvaluateFormula(const QString& Formula, Extended X, Extended K);
// True when Formula is well formed. Variables lists which of "X", "Y", "K", "W" and "?" may occur.
bool CheckFormula(const QStringList& Variables, const QString& Formula);
// The power used by the evaluator; a power that cannot be computed sets FormulaError and gives 0.
Extended PowerOf(Extended Base, Extended Exponent);
// X * (X - 1) * ... over the factors greater than 1; 1 for X <= 1; 0 on overflow (either ZeroOnError).
Extended Factorial(bool ZeroOnError, Extended X);
bool ParenthesesBalanced(const QString& S);
// True when S ends with "+0", "*0", "/0", "^0", "-0" or "(0", or is exactly "0".
bool EndsWithOperatorZero(const QString& S);
// True when Name occurs in Formula standing alone between operators, parentheses or the ends.
bool VariableUsed(const QString& Name, const QString& Formula);
// Formula with the first free-standing occurrence of the one-character Name replaced by "(" + ValueText + ")".
QString SubstituteVariable(const QString& Name, const QString& Formula, const QString& ValueText);
