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

namespace detail {

// The steps of a short chain on X (a program that starts with X and then only combines the running value with a
// constant or X) that EvaluateFormula runs inline.
enum class InlineOp : std::uint8_t {
    AddC,
    AddX,
    SubC,
    SubX,
    RSubC,
    RSubX,
    MulC,
    MulX,
    DivC,
    DivX,
    RDivC,
    RDivX,
    Sqr,
    Cube,
    Neg,
    AddMulC, // (top + c) * c2: two steps in one
    MulAddC  // top * c + c2
};
struct InlineStep {
    double c; // the constant of the step
    double c2;
    InlineOp op;
};
constexpr int MaxInlineSteps = 6;

// The last formula evaluated, when its program is such a chain and nothing in it depends on the angle mode;
// otherwise size is -1. The address of the text's buffer is the key: the formula cache holds that buffer, so an
// equal address means an equal text.
struct InlineChain {
    const char16_t* data = nullptr;
    qsizetype size = -1;
    // The chain is (X + add) * mul + add2, the most common shape (X+1, 2*(X+1), 3*X-1): run without a loop.
    // The steps it leaves out are there as -0 and 1, which change no value, not even the sign of a zero.
    bool affine = false;
    double add = -0.0;
    double mul = 1;
    double add2 = -0.0;
    int passCount = 1; // FormulaPassCount of the text
    int count = 0;
    InlineStep steps[MaxInlineSteps] = {};
};
extern InlineChain LastChain;

// The full evaluator: any text, the cache, and every failure. It throws nothing (out of memory ends the program,
// as it does in Qt's own code): so a caller's loop around EvaluateFormula needs no cleanup path through the call
// and keeps its own values (a running sum) in registers.
double EvaluateFormulaOutOfLine(const QString& Formula, double X, double K) noexcept;

} // namespace detail

// Value of Formula with X for every name that is not a function, constant or "K", and K for "K".
// Sets FormulaError; the result is 0 when it is set. Every caller stores a double, so the formula runs in double
// precision (constants in it are worked out in extended precision first), and a result beyond the range of a
// double is a failure.
// A curve evaluates one formula at every point, and a call out of line costs as much as X+1 itself. So the last
// formula, when it is a short chain of arithmetic steps, is run here; anything unusual (another text, a zero
// divisor, a value that is not finite) goes to the full evaluator, which gives the same result and sets the error.
inline double EvaluateFormula(const QString& Formula, double X, double K) {
    using detail::InlineOp;
    const detail::InlineChain& chain = detail::LastChain;
    if (Formula.data_ptr().data() == chain.data && Formula.size() == chain.size) [[likely]] {
        // A value that is not finite stays so through every step (t - t is NaN for it, 0 otherwise), and a zero
        // divisor makes one; so the one test at the end covers X, the divisors and overflow alike.
        double top = X;
        if (chain.affine) {
            top = (top + chain.add) * chain.mul + chain.add2;
        } else {
            for (const detail::InlineStep* step = chain.steps; step != chain.steps + chain.count; ++step) {
                switch (step->op) {
                case InlineOp::AddC:
                    top += step->c;
                    break;
                case InlineOp::AddX:
                    top += X;
                    break;
                case InlineOp::SubC:
                    top -= step->c;
                    break;
                case InlineOp::SubX:
                    top -= X;
                    break;
                case InlineOp::RSubC:
                    top = step->c - top;
                    break;
                case InlineOp::RSubX:
                    top = X - top;
                    break;
                case InlineOp::MulC:
                    top *= step->c;
                    break;
                case InlineOp::MulX:
                    top *= X;
                    break;
                case InlineOp::DivC: // c is finite and not 0
                    top /= step->c;
                    break;
                case InlineOp::DivX:
                    top /= X;
                    break;
                case InlineOp::RDivC: // c / infinity would be finite
                    top = step->c / top - (top - top);
                    break;
                case InlineOp::RDivX:
                    top = X / top - (top - top);
                    break;
                case InlineOp::Sqr:
                    top *= top;
                    break;
                case InlineOp::Cube:
                    top = top * top * top;
                    break;
                case InlineOp::Neg:
                    top = -top;
                    break;
                case InlineOp::AddMulC:
                    top = (top + step->c) * step->c2;
                    break;
                case InlineOp::MulAddC:
                    top = top * step->c + step->c2;
                    break;
                default:
                    __builtin_unreachable();
                }
            }
        }
        if (top - top == 0) [[likely]] {
            if (PlotPointCount == 0) FormulaPassCount = chain.passCount;
            FormulaError = 0;
            return top;
        }
    }
    return detail::EvaluateFormulaOutOfLine(Formula, X, K);
}
// Value of a formula whose variables have all been replaced by numbers, as EvaluateFormula(Formula, 0, 0) gives
// it but in extended precision: the numbers, every step and every function are worked out in long double and the
// result is not rounded to a double. So a difference of values near a million (Y-X) keeps its digits.
Extended EvaluateConstantFormula(const QString& Formula);
// The names of the functions the evaluator knows ("SIN", "ARCOSH", ...), as a formula writes them.
QStringList FormulaFunctionNames();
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
