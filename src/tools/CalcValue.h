#pragma once
// A value the calculator holds, with what is known of it: exact (a rational, for typed numbers and what + - * /,
// squares, inverses, factorials and whole powers make of them) while its size stays small enough for every key to
// answer at once, otherwise an enclosure: an interval that holds the true value (MPFI), held at bits enough that no
// cancellation of values inside the range leaves it wider than the smallest value. A value is 0 when it is exactly 0
// or its enclosure lies wholly below the smallest value; an enclosure that holds 0 and reaches beyond that is
// undecided, a fault. It is never judged by a count of digits.
#include <QChar>
#include <QString>

#include <gmpxx.h>
#include <mpfi.h>

#include <optional>

// An arithmetic fault (division by zero, overflow, an invalid operation) or a failed conversion inside a key.
struct CalcFault {};

class CalcValue {
public:
    CalcValue() = default; // exactly 0
    CalcValue(long n) : exact_(n) {}
    explicit CalcValue(const mpq_class& q);
    CalcValue(const CalcValue& o);
    CalcValue& operator=(const CalcValue& o);
    ~CalcValue();

    // A number text as typed (blanks, sign, digits with one separator, an optional exponent), exactly; nullopt where
    // it does not convert or lies beyond the largest value.
    static std::optional<CalcValue> FromText(const QString& text, QChar separator);
    static CalcValue Pi();
    static CalcValue E();

    bool IsExact() const { return !enclosed_; }
    const mpq_class& Exact() const { return exact_; }
    // Exactly 0 (an enclosure never holds 0: one within the smallest value is 0, any other is undecided).
    bool IsZero() const { return !enclosed_ && exact_ == 0; }
    // Exactly a whole number.
    bool IsWhole() const { return !enclosed_ && exact_.get_den() == 1; }
    int Sign() const; // of a value that is not zero
    long double ToLongDouble() const;

    friend CalcValue operator+(const CalcValue& a, const CalcValue& b);
    friend CalcValue operator-(const CalcValue& a, const CalcValue& b);
    friend CalcValue operator*(const CalcValue& a, const CalcValue& b);
    friend CalcValue operator/(const CalcValue& a, const CalcValue& b);
    CalcValue operator-() const;

    // base ^ exponent: 1 for the exponent 0, 0 for the base 0 and a positive exponent; its size decides first (beyond
    // the range a fault, below it 0); then whole exponents up to 2147483647 by repeated multiplication, exact roots of
    // exact values, otherwise exp(exponent * ln |base|), a negative base only with a whole exponent.
    static CalcValue Power(const CalcValue& base, const CalcValue& exponent);
    static CalcValue Factorial(const CalcValue& n); // n a whole number from 0 to 1754

    enum class Func { Sqrt, Exp, Ln, Log, Sinh, Cosh, Tanh, ArSinh, ArCosh, ArTanh };
    static CalcValue Of(Func f, const CalcValue& x);
    enum class Angle { Sin, Cos, Tan, Cot };
    // The function of an angle in degrees or radians; whole turns come off exactly.
    static CalcValue OfAngle(Angle f, const CalcValue& x, bool radians);
    enum class Arc { Sin, Cos, Tan };
    static CalcValue OfArc(Arc f, const CalcValue& x, bool radians);

    // The display's text: at most `precision` significant digits and `decimals` decimals, half away from zero, the
    // exponent form where the integer part needs more digits or a value that is not 0 would show as 0. An enclosure
    // gives the text both its ends give; where they differ and it is as narrow as it is held (a tie or a whole number
    // reached through irrational steps), the text of the shortest decimal inside it, and a fault where it is wider.
    QString Text(int precision, int decimals, QChar separator) const;
    // The display's text of an exact value (what Text gives for one), and the exact value of a long double.
    static QString TextOf(const mpq_class& q, int precision, int decimals, QChar separator);
    static mpq_class ExactOf(long double x);
    // Every digit held: the fixed text with `decimals` decimals where that is the value, else the exponent form with
    // the fewest digits that are, up to `precision` (an enclosure: its decided value at that precision).
    QString ExactText(int precision, int decimals, QChar separator) const;

    // The range spans this many bits: from the smallest value (2^-16445) to the largest (below 2^16384).
    static constexpr mpfr_prec_t RangeBits = 16385 + 16446;
    // Bits an enclosure is held at (about 10,000 digits): the range, and more for what a key's steps may lose. Values
    // near the largest cancelled still leave an enclosure narrower than the smallest value.
    static constexpr mpfr_prec_t HoldBits = RangeBits + 512;
    // Numerator and denominator of an exact value stay below this many bits; a larger one is held as an enclosure,
    // which then loses nothing a key could decide.
    static constexpr unsigned long MaxExactBits = 1u << 15;

private:
    friend struct CalcValueAccess;
    void Enclose(mpfr_prec_t bits); // makes this an enclosure of its exact value
    void SetEnclosure(mpfi_srcptr x);
    CalcValue& Settle(); // range checks, the zero rule and the size limit
    // The enclosure of this value at `bits` of precision (exact values are rounded outward).
    void EnclosureAt(mpfi_ptr out, mpfr_prec_t bits) const;
    // Binary exponent of the largest end (0 for 0).
    long Magnitude() const;

    mpq_class exact_;
    bool enclosed_ = false;
    mpfi_t box_{};
};
