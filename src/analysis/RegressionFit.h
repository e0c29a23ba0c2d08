#pragma once
// The regression tool's fit: one of six functions fitted to value pairs by linear least squares on
// transformed values (u from x, v from y, every value read exactly from its text as written), and the correlation
// coefficient of u and v. The linear and reciprocal kinds are rational in the values and taken exactly; the others,
// through logarithms, sines and exponentials, from MPFR enclosures narrowed until every shown digit is decided, a tie
// by the stated bound of ExactDecimal.h. The window reads its pairs from its lists and shows what this gives back.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "analysis/ExactDecimal.h"
#include "analysis/GraphInput.h"

enum class TRegressionStatus {
    Ok,
    TooFewPairs, // different numbers of x and y values, or fewer than 2
    Domain,      // a value outside the kind's domain (kinds 1 to 4)
    Arithmetic,  // no result: all x alike, all y alike, or a sum out of range
    Stopped,     // the progress stopped the fit: nothing else holds
};

// How far a fit got, done of total values in its current pass (a fit through logarithms or sines makes one pass at
// each precision it needs); false stops it.
using TRegressionProgress = std::function<bool(qsizetype done, qsizetype total)>;

struct TRegressionFit {
    TRegressionStatus Status = TRegressionStatus::TooFewPairs;
    // After the back-transformation: kind 2 N = A (e^n), kind 4 M = B and N = A (both e^...). Near the fit's
    // coefficients, for drawing.
    long double M = 0;
    long double N = 0;
    long double R = 0; // correlation coefficient of u and v, in [-1, 1]
    // The coefficients as the function text shows them, each digit one of the exact fit: 6 decimals where 18
    // significant digits hold them, fewer decimals for larger ones, 18 significant digits beyond 18 integer digits
    // (a positive Exponent).
    TRoundedDecimal MShown;
    TRoundedDecimal NShown;
    int NSign = 0;          // the intercept's sign, which a shown zero keeps
    TRoundedDecimal RShown; // R with 6 decimals
};

TRegressionFit FitRegression(int kind, const std::vector<long double>& x, const std::vector<long double>& y);
// The same from the value texts as entered, read to more digits than long double holds: a value typed as
// 1000000.1 is that number, so that the six decimals of the coefficients come out right at any offset.
TRegressionFit FitRegression(int kind, const QStringList& x, const QStringList& y,
                             const TRegressionProgress& progress = {});

// The number of the message for a broken domain rule of the kind (16 to 19), 0 for the kinds without one.
int RegressionDomainMessage(int kind);

// The fitted function as the window writes it (RegressionFormula, and "Y = " before it in Lbl_Regress): each
// coefficient fixed with 6 decimals in the given decimal sign, every digit of it: no zero stands in for a digit, so a
// coefficient with more than 12 integer digits shows the decimals that 18 significant digits leave. Kind 0 with
// M = -0.893617021, N = 5.764539007 gives "-0.893617*X+5.764539". The graph does not read this text: it draws from the
// numbers.
QString RegressionFunctionText(int kind, const TRegressionFit& fit, QChar sign);
// A coefficient's text as the function text writes it.
QString RegressionCoefficientText(const TRoundedDecimal& shown, QChar sign);

// The value of the fitted function at x from the coefficients, or nothing where it has none (a logarithm or
// root of a number that is not positive, a division by zero).
std::optional<double> RegressionCurveValue(int kind, double m, double n, double x);
