#pragma once
// A formula of the program's formula language in X and Y, worked out at exact numbers without rounding error: where
// it is made of + - * / and whole powers (and the functions at the arguments where they are rational) the value is
// the exact rational; anything else is enclosed in an interval whose ends are rounded outwards (MPFR), and a higher
// precision gives a narrower interval. The formula is read as the evaluator reads it (precedence, signs, powers from
// left to right, functions, PI, E, factorials), and has a value where the evaluator has one.
#include <QString>

#include <functional>
#include <memory>

#include <gmpxx.h>
#include <mpfr.h>

// An MPFR number of its own precision.
class MpfrNumber {
public:
    explicit MpfrNumber(mpfr_prec_t precision = MPFR_PREC_MIN);
    MpfrNumber(const MpfrNumber& o);
    MpfrNumber& operator=(const MpfrNumber& o);
    ~MpfrNumber();
    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }
    mpq_class Exact() const; // the number (finite) as a rational

private:
    mpfr_t v_;
};

// A value: exact, or within [Lo, Hi].
struct FormulaValue {
    bool Exact = true;
    mpq_class Q;
    MpfrNumber Lo, Hi;
};

enum class FormulaOutcome {
    Value,     // the value, or an interval holding it
    NoValue,   // the formula has no value there
    Undecided, // the interval met the edge of a domain (or of the range): a higher precision may tell; from the
               // bound precision on an argument that close to a domain's edge stands for the edge (ExactDecimal.h)
    Stopped,   // the caller stopped the evaluation
};

class ExactFormula {
public:
    ExactFormula();
    ~ExactFormula();
    ExactFormula(const ExactFormula&) = delete;
    ExactFormula& operator=(const ExactFormula&) = delete;

    // False for a text the evaluator does not take. Angles in radians or degrees.
    bool Parse(const QString& text, bool radian);
    // The value at (x, y); precision in bits of the intervals, where any are needed. goOn, when given, is asked after
    // every step of the formula and within a step after each costly operation of MPFR (a power, a function at one end
    // of an interval, a factor of a factorial); false stops the evaluation (Stopped).
    FormulaOutcome Evaluate(const mpq_class& x, const mpq_class& y, mpfr_prec_t precision, FormulaValue& out,
                            const std::function<bool()>& goOn = {}) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
    bool radian_ = true;
};
