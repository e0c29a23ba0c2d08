#include "tools/CalcValue.h"

#include "analysis/ExactText.h"

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <string>

namespace {

// The range the calculator holds: beyond the largest value is an overflow, below the smallest a value is 0.
constexpr long MaxDecimalMagnitude = 4933;
constexpr long MinDecimalMagnitude = -4952;
// The binary exponent (mpfr's: 2^(e-1) <= |x| < 2^e) of the smallest value.
constexpr long MinBinaryMagnitude = -16444;
// log2 of every value held lies below the first and at or above the second.
constexpr long MaxLog2 = 16384;
constexpr long MinLog2 = -16445;
// Every step is worked out a little beyond the bits a value is held at, and rounded outward to them.
constexpr mpfr_prec_t ComputeBits = CalcValue::HoldBits + 64;
// An enclosure whose two ends give different texts is taken for the decimal it holds (a tie, a whole number reached
// through irrational steps) only while it is as narrow as the range needs: it lost no more than the spare bits.
constexpr mpfr_prec_t DecidedBits = CalcValue::RangeBits;
// The size of a result is judged at this many bits before its digits are worked out.
constexpr mpfr_prec_t SizeBits = 128;
static_assert(CalcValue::MaxExactBits < ComputeBits, "an exact value rounded to the working bits stays off its neighbours");
// Exact roots are looked for up to this degree.
constexpr unsigned long MaxRootDegree = 1000;
constexpr unsigned long MaxFactorial = 1754;
constexpr long MaxWholeExponent = 2147483647;
constexpr long DegreesPerTurn = 360;

// The largest and the smallest value of the extended type, the range the calculator has always held.
const mpq_class& Largest() {
    static const mpq_class q = CalcValue::ExactOf(LDBL_MAX);
    return q;
}
const mpq_class& Smallest() {
    static const mpq_class q = CalcValue::ExactOf(LDBL_TRUE_MIN);
    return q;
}

struct Box {
    mpfi_t v;
    explicit Box(mpfr_prec_t bits) { mpfi_init2(v, bits); }
    ~Box() { mpfi_clear(v); }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;
};

struct Real {
    mpfr_t v;
    explicit Real(mpfr_prec_t bits) { mpfr_init2(v, bits); }
    ~Real() { mpfr_clear(v); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
};

mpq_class ToQ(mpfr_srcptr f) {
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), f);
    return q;
}

long BitsOf(const mpz_class& z) {
    return long(mpz_sizeinbase(z.get_mpz_t(), 2));
}

QString ExactTextOf(const mpq_class& q, int precision, int decimals, QChar separator) {
    if (FixedRounding(q, precision, decimals) == q) return ExactFixedText(q, precision, decimals, separator);
    for (int digits = 1; digits < precision; ++digits)
        if (GeneralRounding(q, digits) == q) return ExactGeneralText(q, digits, separator);
    return ExactGeneralText(q, precision, separator);
}

// The rational values of sin at whole multiples of 15 degrees (Niven: only 0, 1/2 and 1 occur), by the step.
struct RationalStep {
    long Step;
    long Num;
    long Den;
};
constexpr std::array<RationalStep, 8> RationalSines = {
    {{0, 0, 1}, {2, 1, 2}, {6, 1, 1}, {10, 1, 2}, {12, 0, 1}, {14, -1, 2}, {18, -1, 1}, {22, -1, 2}}};
constexpr long StepsPerTurn = 24;
constexpr long StepsPerHalfTurn = 12;
constexpr long QuarterTurnSteps = 6;
constexpr long EighthTurnSteps = 3;

std::optional<mpq_class> SineAtStep(long step) {
    step = ((step % StepsPerTurn) + StepsPerTurn) % StepsPerTurn;
    for (const RationalStep& r : RationalSines)
        if (r.Step == step) return mpq_class(r.Num, r.Den);
    return std::nullopt;
}

// tan repeats every half turn: 0 and +-1 at the eighths, a pole at the quarter.
std::optional<mpq_class> TangentAtStep(long step) {
    step = ((step % StepsPerHalfTurn) + StepsPerHalfTurn) % StepsPerHalfTurn;
    if (step == 0) return mpq_class(0);
    if (step == QuarterTurnSteps) throw CalcFault{};
    if (step == EighthTurnSteps) return mpq_class(1);
    if (step == StepsPerHalfTurn - EighthTurnSteps) return mpq_class(-1);
    return std::nullopt;
}

// The exact value of a function of an angle in degrees (reduced to [0, 360)) where it is rational; nullopt
// elsewhere. A pole is a fault.
std::optional<mpq_class> RationalOfDegrees(CalcValue::Angle f, const mpq_class& reduced) {
    constexpr long DegreesPerStep = 15;
    if (reduced.get_den() != 1 || reduced.get_num() % DegreesPerStep != 0) return std::nullopt;
    const long step = reduced.get_num().get_si() / DegreesPerStep;
    switch (f) {
    case CalcValue::Angle::Sin:
        return SineAtStep(step);
    case CalcValue::Angle::Cos:
        return SineAtStep(step + QuarterTurnSteps);
    case CalcValue::Angle::Tan:
        return TangentAtStep(step);
    case CalcValue::Angle::Cot: // cot x = tan(90 - x)
        return TangentAtStep(QuarterTurnSteps - step);
    }
    return std::nullopt;
}

} // namespace

// Fixed where that shows a digit of the value, else the exponent form.
QString CalcValue::TextOf(const mpq_class& q, int precision, int decimals, QChar separator) {
    if (q != 0 && FixedRounding(q, precision, decimals) == 0) return ExactGeneralText(q, precision, separator);
    return ExactFixedText(q, precision, decimals, separator);
}

mpq_class CalcValue::ExactOf(long double x) {
    mpfr_t f;
    mpfr_init2(f, LDBL_MANT_DIG);
    mpfr_set_ld(f, x, MPFR_RNDN);
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), f);
    mpfr_clear(f);
    return q;
}

CalcValue::CalcValue(const mpq_class& q) : exact_(q) {
    Settle();
}

CalcValue::CalcValue(const CalcValue& o) : exact_(o.exact_), enclosed_(o.enclosed_) {
    if (enclosed_) {
        mpfi_init2(box_, mpfi_get_prec(o.box_));
        mpfi_set(box_, o.box_);
    }
}

CalcValue& CalcValue::operator=(const CalcValue& o) {
    if (this == &o) return *this;
    exact_ = o.exact_;
    if (o.enclosed_) {
        if (!enclosed_)
            mpfi_init2(box_, mpfi_get_prec(o.box_));
        else
            mpfi_set_prec(box_, mpfi_get_prec(o.box_));
        mpfi_set(box_, o.box_);
    } else if (enclosed_) {
        mpfi_clear(box_);
    }
    enclosed_ = o.enclosed_;
    return *this;
}

CalcValue::~CalcValue() {
    if (enclosed_) mpfi_clear(box_);
}

// ---------------------------------------------------------------- making values

std::optional<CalcValue> CalcValue::FromText(const QString& text, QChar separator) {
    const int n = int(text.size());
    int i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    auto isDigit = [&](int k) { return k < n && text[k].unicode() >= '0' && text[k].unicode() <= '9'; };
    std::string intDigits, fracDigits;
    while (isDigit(i))
        intDigits += char(text[i++].unicode());
    bool hasSep = false;
    if (i < n && text[i] == separator) {
        hasSep = true;
        ++i;
        while (isDigit(i))
            fracDigits += char(text[i++].unicode());
    }
    if (intDigits.empty() && fracDigits.empty() && !hasSep) return std::nullopt;
    long exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) expNegative = text[i++] == u'-';
        if (!isDigit(i)) return std::nullopt;
        while (isDigit(i))
            exponent = std::min(exponent * 10 + text[i++].digitValue(), 1000000L);
        if (expNegative) exponent = -exponent;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n) return std::nullopt;

    const std::string digits = intDigits + fracDigits;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) return CalcValue();
    // The size of the leading digit, before any big number is made of it.
    const long magnitude = long(intDigits.size()) - 1 - long(first) + exponent;
    if (magnitude > MaxDecimalMagnitude) return std::nullopt;
    if (magnitude < MinDecimalMagnitude) return CalcValue();
    mpq_class q{mpz_class(digits.substr(first), 10)};
    q *= PowerOfTen(exponent - long(fracDigits.size()));
    q.canonicalize();
    if (negative) q = -q;
    try {
        return CalcValue(q);
    } catch (const CalcFault&) {
        return std::nullopt;
    }
}

CalcValue CalcValue::Pi() {
    Box b(ComputeBits);
    mpfi_const_pi(b.v);
    CalcValue r;
    r.SetEnclosure(b.v);
    return r.Settle();
}

CalcValue CalcValue::E() {
    // Worked out once, as the library keeps pi.
    static const CalcValue e = Of(Func::Exp, CalcValue(1));
    return e;
}

void CalcValue::SetEnclosure(mpfi_srcptr x) {
    if (!enclosed_)
        mpfi_init2(box_, mpfi_get_prec(x));
    else
        mpfi_set_prec(box_, mpfi_get_prec(x));
    mpfi_set(box_, x);
    enclosed_ = true;
    exact_ = 0;
}

void CalcValue::Enclose(mpfr_prec_t bits) {
    Box b(bits);
    mpfi_set_q(b.v, exact_.get_mpq_t());
    SetEnclosure(b.v);
}

void CalcValue::EnclosureAt(mpfi_ptr out, mpfr_prec_t bits) const {
    mpfi_set_prec(out, bits);
    if (enclosed_)
        mpfi_set(out, box_);
    else
        mpfi_set_q(out, exact_.get_mpq_t());
}

long CalcValue::Magnitude() const {
    if (!enclosed_) {
        if (exact_ == 0) return 0;
        return BitsOf(exact_.get_num()) - BitsOf(exact_.get_den());
    }
    Real lo(mpfi_get_prec(box_)), hi(mpfi_get_prec(box_));
    mpfi_get_left(lo.v, box_);
    mpfi_get_right(hi.v, box_);
    long m = MinBinaryMagnitude;
    for (mpfr_srcptr end : {static_cast<mpfr_srcptr>(lo.v), static_cast<mpfr_srcptr>(hi.v)})
        if (mpfr_regular_p(end)) m = std::max(m, long(mpfr_get_exp(end)));
    return m;
}

// Overflow is a fault, a value below the smallest is 0, an exact value too large to work with at once becomes an
// enclosure, and an enclosure is held at its bits; one that holds 0 and reaches beyond the smallest value is
// undecided, a fault, since no cancellation inside the range leaves one that wide.
CalcValue& CalcValue::Settle() {
    if (!enclosed_) {
        const mpq_class a = abs(exact_);
        if (a > Largest()) throw CalcFault{};
        if (a != 0 && a < Smallest()) exact_ = 0;
        if (std::max(BitsOf(exact_.get_num()), BitsOf(exact_.get_den())) > long(MaxExactBits)) Enclose(HoldBits);
        return *this;
    }
    Real lo(mpfi_get_prec(box_)), hi(mpfi_get_prec(box_)), largest(LDBL_MANT_DIG), smallest(LDBL_MANT_DIG);
    mpfi_get_left(lo.v, box_);
    mpfi_get_right(hi.v, box_);
    mpfr_set_ld(largest.v, LDBL_MAX, MPFR_RNDN);
    mpfr_set_ld(smallest.v, LDBL_TRUE_MIN, MPFR_RNDN);
    if (!mpfr_number_p(lo.v) || !mpfr_number_p(hi.v)) throw CalcFault{};
    if (mpfr_cmpabs(lo.v, largest.v) > 0 || mpfr_cmpabs(hi.v, largest.v) > 0) throw CalcFault{};
    if (mpfr_cmpabs(lo.v, smallest.v) < 0 && mpfr_cmpabs(hi.v, smallest.v) < 0) {
        mpfi_clear(box_);
        enclosed_ = false;
        exact_ = 0;
        return *this;
    }
    if (mpfi_has_zero(box_)) throw CalcFault{};
    if (mpfi_get_prec(box_) != HoldBits) mpfi_round_prec(box_, HoldBits);
    return *this;
}

int CalcValue::Sign() const {
    if (!enclosed_) return sgn(exact_);
    return mpfi_is_strictly_pos(box_) ? 1 : -1;
}

long double CalcValue::ToLongDouble() const {
    Real m(LDBL_MANT_DIG);
    if (enclosed_) {
        Real mid(mpfi_get_prec(box_));
        mpfi_mid(mid.v, box_);
        mpfr_set(m.v, mid.v, MPFR_RNDN);
    } else {
        mpfr_set_q(m.v, exact_.get_mpq_t(), MPFR_RNDN);
    }
    return mpfr_get_ld(m.v, MPFR_RNDN);
}

// ---------------------------------------------------------------- arithmetic

namespace {

enum class Arith { Add, Sub, Mul, Div };

} // namespace

static CalcValue Enclosed(const CalcValue& a, const CalcValue& b, Arith op);

CalcValue operator+(const CalcValue& a, const CalcValue& b) {
    if (a.IsExact() && b.IsExact()) return CalcValue(a.exact_ + b.exact_);
    return Enclosed(a, b, Arith::Add);
}

CalcValue operator-(const CalcValue& a, const CalcValue& b) {
    if (a.IsExact() && b.IsExact()) return CalcValue(a.exact_ - b.exact_);
    return Enclosed(a, b, Arith::Sub);
}

CalcValue operator*(const CalcValue& a, const CalcValue& b) {
    if (a.IsExact() && b.IsExact()) return CalcValue(a.exact_ * b.exact_);
    return Enclosed(a, b, Arith::Mul);
}

CalcValue operator/(const CalcValue& a, const CalcValue& b) {
    if (b.IsZero()) throw CalcFault{};
    if (a.IsExact() && b.IsExact()) return CalcValue(a.exact_ / b.exact_);
    return Enclosed(a, b, Arith::Div);
}

CalcValue CalcValue::operator-() const {
    CalcValue r(*this);
    if (enclosed_)
        mpfi_neg(r.box_, box_);
    else
        r.exact_ = -exact_;
    return r;
}

// Friends reach the members through these.
struct CalcValueAccess {
    static void At(const CalcValue& v, mpfi_ptr out, mpfr_prec_t bits) { v.EnclosureAt(out, bits); }
    static CalcValue From(mpfi_srcptr x) {
        CalcValue r;
        r.SetEnclosure(x);
        r.Settle();
        return r;
    }
};

// Every operand is held at its bits already, so a sum of terms of any sizes, taken off again, leaves the small term.
static CalcValue Enclosed(const CalcValue& a, const CalcValue& b, Arith op) {
    using A = CalcValueAccess;
    Box x(ComputeBits), y(ComputeBits), r(ComputeBits);
    A::At(a, x.v, ComputeBits);
    A::At(b, y.v, ComputeBits);
    switch (op) {
    case Arith::Add:
        mpfi_add(r.v, x.v, y.v);
        break;
    case Arith::Sub:
        mpfi_sub(r.v, x.v, y.v);
        break;
    case Arith::Mul:
        mpfi_mul(r.v, x.v, y.v);
        break;
    case Arith::Div:
        mpfi_div(r.v, x.v, y.v);
        break;
    }
    return A::From(r.v);
}

namespace {

// ---------------------------------------------------------------- functions at the held bits

using PointFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using IntervalFunction = int (*)(mpfi_ptr, mpfi_srcptr);
// An upper bound of |f'| over an interval, worked out in place at a few bits; nullptr where it is at most 1.
using SlopeBound = void (*)(mpfi_ptr);

// A function and what bounds it: its value at a point, its interval form for where no slope bound holds, and the
// bound of its slope.
struct Function {
    PointFunction Point;
    IntervalFunction Interval;
    SlopeBound Slope;
};

void InverseSlope(mpfi_ptr x) { // 1/x, for ln and log
    mpfi_inv(x, x);
}
void ExpSlope(mpfi_ptr x) { // e^x, and cosh x for sinh and cosh
    mpfi_exp(x, x);
}
void CoshSlope(mpfi_ptr x) {
    mpfi_cosh(x, x);
}
void TanSlope(mpfi_ptr x) { // 1 + tan^2 x
    mpfi_tan(x, x);
    mpfi_sqr(x, x);
    mpfi_add_ui(x, x, 1);
}
void CotSlope(mpfi_ptr x) {
    mpfi_cot(x, x);
    mpfi_sqr(x, x);
    mpfi_add_ui(x, x, 1);
}
void ArcSinSlope(mpfi_ptr x) { // 1/sqrt(1 - x^2), for arcsin and arccos
    mpfi_sqr(x, x);
    mpfi_ui_sub(x, 1, x);
    mpfi_sqrt(x, x);
    mpfi_inv(x, x);
}
void SqrtSlope(mpfi_ptr x) { // 1/(2 sqrt x)
    mpfi_sqrt(x, x);
    mpfi_mul_ui(x, x, 2);
    mpfi_inv(x, x);
}
void ArCoshSlope(mpfi_ptr x) { // 1/sqrt(x^2 - 1)
    mpfi_sqr(x, x);
    mpfi_sub_ui(x, x, 1);
    mpfi_sqrt(x, x);
    mpfi_inv(x, x);
}
void ArTanhSlope(mpfi_ptr x) { // 1/(1 - x^2)
    mpfi_sqr(x, x);
    mpfi_ui_sub(x, 1, x);
    mpfi_inv(x, x);
}

const Function Sqrt{mpfr_sqrt, mpfi_sqrt, SqrtSlope};
const Function Exp{mpfr_exp, mpfi_exp, ExpSlope};
const Function Ln{mpfr_log, mpfi_log, InverseSlope};
const Function Log10{mpfr_log10, mpfi_log10, InverseSlope};
const Function Sin{mpfr_sin, mpfi_sin, nullptr};
const Function Cos{mpfr_cos, mpfi_cos, nullptr};
const Function Tan{mpfr_tan, mpfi_tan, TanSlope};
const Function Cot{mpfr_cot, mpfi_cot, CotSlope};
const Function ArcSin{mpfr_asin, mpfi_asin, ArcSinSlope};
const Function ArcCos{mpfr_acos, mpfi_acos, ArcSinSlope};
const Function ArcTan{mpfr_atan, mpfi_atan, nullptr};
const Function Sinh{mpfr_sinh, mpfi_sinh, CoshSlope};
const Function Cosh{mpfr_cosh, mpfi_cosh, CoshSlope};
const Function Tanh{mpfr_tanh, mpfi_tanh, nullptr};
const Function ArSinh{mpfr_asinh, mpfi_asinh, nullptr};
const Function ArCosh{mpfr_acosh, mpfi_acosh, ArCoshSlope};
const Function ArTanh{mpfr_atanh, mpfi_atanh, ArTanhSlope};

// f over x at the bits of out, in place of the interval form's two ends: the value at x's midpoint, correctly rounded,
// widened by an ulp for that rounding and by the slope bound times x's radius (the mean value theorem). It halves the
// work of the slow functions at ten thousand digits. Where the slope has no bound over x (a pole, a domain's end) or
// the midpoint's value has no ulp, the interval form decides.
void Apply(const Function& f, mpfi_ptr out, mpfi_srcptr x) {
    const mpfr_prec_t bits = mpfi_get_prec(out);
    Real mid(mpfi_get_prec(x)), radius(SizeBits), slope(SizeBits);
    mpfi_mid(mid.v, x);
    {
        Real end(mpfi_get_prec(x)), gap(SizeBits);
        mpfi_get_right(end.v, x);
        mpfr_sub(radius.v, end.v, mid.v, MPFR_RNDU);
        mpfi_get_left(end.v, x);
        mpfr_sub(gap.v, mid.v, end.v, MPFR_RNDU);
        mpfr_max(radius.v, radius.v, gap.v, MPFR_RNDU);
    }
    mpfr_set_ui(slope.v, 1, MPFR_RNDU);
    if (f.Slope) {
        Box d(SizeBits);
        mpfi_set(d.v, x);
        f.Slope(d.v);
        mpfi_mag(slope.v, d.v);
    }
    Real y(bits);
    if (!mpfr_number_p(slope.v) || !mpfr_number_p(radius.v)) return void(f.Interval(out, x));
    f.Point(y.v, mid.v, MPFR_RNDN);
    if (!mpfr_regular_p(y.v)) return void(f.Interval(out, x));
    Real error(SizeBits), ulp(SizeBits);
    mpfr_mul(error.v, slope.v, radius.v, MPFR_RNDU);
    mpfr_set_ui_2exp(ulp.v, 1, mpfr_get_exp(y.v) - bits, MPFR_RNDU);
    mpfr_add(error.v, error.v, ulp.v, MPFR_RNDU);
    Real lo(bits), hi(bits);
    mpfr_sub(lo.v, y.v, error.v, MPFR_RNDD);
    mpfr_add(hi.v, y.v, error.v, MPFR_RNDU);
    mpfi_interv_fr(out, lo.v, hi.v);
}

// |base|^n of an enclosure by repeated squaring.
void WholePower(mpfi_ptr out, mpfi_srcptr base, unsigned long n, mpfr_prec_t bits) {
    Box b(bits), r(bits);
    mpfi_abs(b.v, base);
    mpfi_set_ui(r.v, 1);
    while (n != 0) {
        if (n & 1) mpfi_mul(r.v, r.v, b.v);
        n >>= 1;
        if (n != 0) mpfi_sqr(b.v, b.v);
    }
    mpfi_set(out, r.v);
}

// Where the size of a result lies, judged before its digits are worked out.
enum class Size { Beyond, Below, Inside };

// The size of 2^t for t in the interval: beyond the largest value, wholly below the smallest, or inside the range.
Size SizeOfPowerOfTwo(mpfi_srcptr t) {
    Real lo(SizeBits), hi(SizeBits);
    mpfi_get_left(lo.v, t);
    mpfi_get_right(hi.v, t);
    if (mpfr_nan_p(lo.v) || mpfr_nan_p(hi.v)) throw CalcFault{};
    if (mpfr_cmp_si(lo.v, MaxLog2) >= 0) return Size::Beyond;
    if (mpfr_cmp_si(hi.v, MinLog2) < 0) return Size::Below;
    return Size::Inside;
}

// log2 |v| at a few bits, rigorously bounded.
void Log2Of(mpfi_ptr out, const CalcValue& v) {
    CalcValueAccess::At(v, out, SizeBits);
    mpfi_abs(out, out);
    mpfi_log2(out, out);
}

// The size of e^x.
Size SizeOfExp(const CalcValue& x) {
    // log2 e^x = x / ln 2.
    Box t(SizeBits), ln2(SizeBits);
    CalcValueAccess::At(x, t.v, SizeBits);
    mpfi_const_log2(ln2.v);
    mpfi_div(t.v, t.v, ln2.v);
    return SizeOfPowerOfTwo(t.v);
}

} // namespace

CalcValue CalcValue::Power(const CalcValue& base, const CalcValue& exponent) {
    if (exponent.IsZero()) return CalcValue(1);
    if (base.IsZero()) {
        if (exponent.Sign() > 0) return CalcValue();
        throw CalcFault{};
    }
    if (!base.enclosed_ && base.exact_ == 1) return CalcValue(1);
    const bool whole = exponent.IsWhole();
    if (!whole && base.Sign() < 0) throw CalcFault{};
    {
        Box t(SizeBits), e(SizeBits);
        Log2Of(t.v, base);
        exponent.EnclosureAt(e.v, SizeBits);
        mpfi_mul(t.v, t.v, e.v);
        switch (SizeOfPowerOfTwo(t.v)) {
        case Size::Beyond:
            throw CalcFault{};
        case Size::Below:
            return CalcValue();
        case Size::Inside:
            break;
        }
    }
    const bool negative = base.Sign() < 0 && whole && mpz_odd_p(exponent.exact_.get_num_mpz_t());
    if (whole && abs(exponent.exact_) <= MaxWholeExponent) {
        const long e = exponent.exact_.get_num().get_si();
        const unsigned long n = static_cast<unsigned long>(std::labs(e));
        if (!base.enclosed_) {
            const mpq_class& q = base.exact_;
            const double bits = double(n) * double(std::max(BitsOf(q.get_num()), BitsOf(q.get_den())));
            if (bits <= double(MaxExactBits)) {
                mpz_class num, den;
                mpz_pow_ui(num.get_mpz_t(), q.get_num_mpz_t(), n);
                mpz_pow_ui(den.get_mpz_t(), q.get_den_mpz_t(), n);
                mpq_class r = e > 0 ? mpq_class(num, den) : mpq_class(den, num);
                r.canonicalize();
                return CalcValue(r);
            }
        }
        // Each of the 62 steps at most loses a bit, and the base's width grows n times: well within the spare bits.
        Box b(ComputeBits), r(ComputeBits);
        base.EnclosureAt(b.v, ComputeBits);
        WholePower(r.v, b.v, n, ComputeBits);
        if (e < 0) mpfi_inv(r.v, r.v);
        if (negative) mpfi_neg(r.v, r.v);
        return CalcValueAccess::From(r.v);
    }
    // An exact root of an exact value: 8 ^ (1/3) is 2.
    if (!base.enclosed_ && !exponent.enclosed_ && !whole) {
        const mpz_class& degree = exponent.exact_.get_den();
        const mpz_class& power = exponent.exact_.get_num();
        if (degree <= MaxRootDegree && abs(power) <= MaxWholeExponent) {
            const unsigned long d = degree.get_ui();
            mpz_class num, den;
            const bool exactNum = mpz_root(num.get_mpz_t(), base.exact_.get_num_mpz_t(), d) != 0;
            const bool exactDen = mpz_root(den.get_mpz_t(), base.exact_.get_den_mpz_t(), d) != 0;
            if (exactNum && exactDen) return Power(CalcValue(mpq_class(num, den)), CalcValue(mpq_class(power)));
        }
    }
    // exp(exponent * ln |base|); the size check keeps the exponent of e below 11400 or so.
    Box b(ComputeBits), e(ComputeBits);
    base.EnclosureAt(b.v, ComputeBits);
    mpfi_abs(b.v, b.v);
    exponent.EnclosureAt(e.v, ComputeBits);
    Apply(Ln, b.v, b.v);
    mpfi_mul(b.v, b.v, e.v);
    Apply(Exp, b.v, b.v);
    if (negative) mpfi_neg(b.v, b.v);
    return CalcValueAccess::From(b.v);
}

CalcValue CalcValue::Factorial(const CalcValue& n) {
    if (!n.IsWhole() || n.exact_ < 0 || n.exact_ > MaxFactorial) throw CalcFault{};
    mpz_class f;
    mpz_fac_ui(f.get_mpz_t(), n.exact_.get_num().get_ui());
    return CalcValue(mpq_class(f));
}

namespace {

// Keeps the part of an enclosure inside [low, high] (a closed domain); a fault where nothing is left.
void Clip(mpfi_ptr x, long low, bool hasHigh, long high) {
    Real lo(mpfi_get_prec(x)), hi(mpfi_get_prec(x));
    mpfi_get_left(lo.v, x);
    mpfi_get_right(hi.v, x);
    if (mpfr_cmp_si(hi.v, low) < 0 || (hasHigh && mpfr_cmp_si(lo.v, high) > 0)) throw CalcFault{};
    if (mpfr_cmp_si(lo.v, low) < 0) mpfr_set_si(lo.v, low, MPFR_RNDD);
    if (hasHigh && mpfr_cmp_si(hi.v, high) > 0) mpfr_set_si(hi.v, high, MPFR_RNDU);
    mpfi_interv_fr(x, lo.v, hi.v);
}

// An enclosure that holds a point where the function is not defined (an open domain's end) decides nothing: a fault.
// An exact operand never gets here that close, since it is rounded to more bits than it has.
void Open(mpfi_srcptr x, long low, bool hasHigh, long high) {
    Real lo(mpfi_get_prec(x)), hi(mpfi_get_prec(x));
    mpfi_get_left(lo.v, x);
    mpfi_get_right(hi.v, x);
    if (mpfr_cmp_si(lo.v, low) <= 0 || (hasHigh && mpfr_cmp_si(hi.v, high) >= 0)) throw CalcFault{};
}

// Where a function of Of is defined: everywhere, on a closed half-line from 0 or from 1, for positive values, or
// strictly between -1 and 1.
enum class Domain { All, FromZero, FromOne, Positive, InsideOne };

bool IsPowerOfTen(const mpq_class& q, long& exponent) {
    if (q <= 0) return false;
    const bool whole = q.get_den() == 1;
    if (!whole && q.get_num() != 1) return false;
    const std::string digits = whole ? q.get_num().get_str() : q.get_den().get_str();
    if (digits[0] != '1' || digits.find_first_not_of('0', 1) != std::string::npos) return false;
    exponent = long(digits.size()) - 1;
    if (!whole) exponent = -exponent;
    return true;
}

} // namespace

CalcValue CalcValue::Of(Func f, const CalcValue& x) {
    // Exact values where the function has one.
    if (!x.enclosed_) {
        const mpq_class& q = x.exact_;
        switch (f) {
        case Func::Sqrt:
            if (q < 0) throw CalcFault{};
            if (mpz_perfect_square_p(q.get_num_mpz_t()) && mpz_perfect_square_p(q.get_den_mpz_t())) {
                mpz_class num, den;
                mpz_sqrt(num.get_mpz_t(), q.get_num_mpz_t());
                mpz_sqrt(den.get_mpz_t(), q.get_den_mpz_t());
                return CalcValue(mpq_class(num, den));
            }
            break;
        case Func::Exp:
        case Func::Cosh:
            if (q == 0) return CalcValue(1);
            break;
        case Func::Ln:
            if (q <= 0) throw CalcFault{};
            if (q == 1) return CalcValue();
            break;
        case Func::Log: {
            if (q <= 0) throw CalcFault{};
            long e = 0;
            if (IsPowerOfTen(q, e)) return CalcValue(e);
            break;
        }
        case Func::Sinh:
        case Func::Tanh:
        case Func::ArSinh:
            if (q == 0) return CalcValue();
            break;
        case Func::ArCosh:
            if (q < 1) throw CalcFault{};
            if (q == 1) return CalcValue();
            break;
        case Func::ArTanh:
            if (abs(q) >= 1) throw CalcFault{};
            if (q == 0) return CalcValue();
            break;
        }
    }
    // The size of what grows like e^x decides first.
    if (f == Func::Exp || f == Func::Sinh || f == Func::Cosh) {
        const CalcValue arg = f == Func::Exp ? x : x.Sign() < 0 ? -x : x;
        switch (SizeOfExp(arg)) {
        case Size::Beyond:
            throw CalcFault{};
        case Size::Below:
            if (f == Func::Exp) return CalcValue();
            break;
        case Size::Inside:
            break;
        }
    }
    // By the key, with the domain each checks first.
    struct Keyed {
        const Function* Of;
        Domain In;
    };
    static const Keyed ByFunc[] = {{&Sqrt, Domain::FromZero}, {&Exp, Domain::All},          {&Ln, Domain::Positive},
                                   {&Log10, Domain::Positive}, {&Sinh, Domain::All},        {&Cosh, Domain::All},
                                   {&Tanh, Domain::All},       {&ArSinh, Domain::All},      {&ArCosh, Domain::FromOne},
                                   {&ArTanh, Domain::InsideOne}};
    const Keyed& k = ByFunc[int(f)];
    Box v(ComputeBits);
    x.EnclosureAt(v.v, ComputeBits);
    switch (k.In) {
    case Domain::All:
        break;
    case Domain::FromZero:
        Clip(v.v, 0, false, 0);
        break;
    case Domain::FromOne:
        Clip(v.v, 1, false, 0);
        break;
    case Domain::Positive:
        Open(v.v, 0, false, 0);
        break;
    case Domain::InsideOne:
        Open(v.v, -1, true, 1);
        break;
    }
    Apply(*k.Of, v.v, v.v);
    return CalcValueAccess::From(v.v);
}

CalcValue CalcValue::OfAngle(Angle f, const CalcValue& x, bool radians) {
    // An exact angle in degrees loses its whole turns exactly: what is left is a small exact angle.
    CalcValue angle = x;
    if (!x.enclosed_) {
        if (!radians) {
            mpq_class turns = x.exact_ / DegreesPerTurn;
            mpz_class whole;
            mpz_fdiv_q(whole.get_mpz_t(), turns.get_num_mpz_t(), turns.get_den_mpz_t());
            const mpq_class reduced = x.exact_ - mpq_class(whole * DegreesPerTurn);
            if (const auto r = RationalOfDegrees(f, reduced)) return CalcValue(*r);
            angle = CalcValue(reduced);
        } else if (x.exact_ == 0) {
            if (f == Angle::Cot) throw CalcFault{};
            return CalcValue(f == Angle::Cos ? 1 : 0);
        }
    }
    // Whole turns off with enough bits for the angle's size: the reduced angle is as exact as the angle.
    const mpfr_prec_t bits = std::max(0L, angle.Magnitude()) + ComputeBits;
    Box a(bits), turn(bits);
    angle.EnclosureAt(a.v, bits);
    if (radians) {
        mpfi_const_pi(turn.v);
        mpfi_mul_ui(turn.v, turn.v, 2);
    } else {
        mpfi_set_si(turn.v, DegreesPerTurn);
    }
    {
        Real mid(bits), t(bits);
        mpfi_mid(mid.v, a.v);
        mpfi_mid(t.v, turn.v);
        mpfr_div(mid.v, mid.v, t.v, MPFR_RNDN);
        mpfr_round(mid.v, mid.v);
        Box k(bits);
        mpfi_set_fr(k.v, mid.v);
        mpfi_mul(k.v, k.v, turn.v);
        mpfi_sub(a.v, a.v, k.v);
    }
    // An angle known to less than a turn has no digit of its function known.
    Real width(bits), turnWidth(bits);
    mpfi_diam_abs(width.v, a.v);
    mpfi_get_left(turnWidth.v, turn.v);
    if (mpfr_cmp(width.v, turnWidth.v) >= 0) throw CalcFault{};
    if (!radians) {
        Box pi(bits);
        mpfi_const_pi(pi.v);
        mpfi_mul(a.v, a.v, pi.v);
        mpfi_div_si(a.v, a.v, DegreesPerTurn / 2);
    }
    // An enclosure that holds a pole of TAN or COT comes out unbounded: a fault.
    Box r(ComputeBits);
    static const Function* const ByAngle[] = {&Sin, &Cos, &Tan, &Cot};
    Apply(*ByAngle[int(f)], r.v, a.v);
    return CalcValueAccess::From(r.v);
}

CalcValue CalcValue::OfArc(Arc f, const CalcValue& x, bool radians) {
    if (!x.enclosed_) {
        const mpq_class& q = x.exact_;
        if (f != Arc::Tan && abs(q) > 1) throw CalcFault{};
        // The rational angles of the arc functions (Niven): at 0, 1/2 and 1.
        const mpq_class half(1, 2);
        if (!radians) {
            const int s = sgn(q);
            const mpq_class a = abs(q);
            std::optional<long> degrees;
            if (f == Arc::Sin) {
                if (a == 0) degrees = 0;
                if (a == half) degrees = 30 * s;
                if (a == 1) degrees = 90 * s;
            } else if (f == Arc::Cos) {
                if (a == 0) degrees = 90;
                if (a == half) degrees = s > 0 ? 60 : 120;
                if (a == 1) degrees = s > 0 ? 0 : 180;
            } else {
                if (a == 0) degrees = 0;
                if (a == 1) degrees = 45 * s;
            }
            if (degrees) return CalcValue(*degrees);
        } else if ((f != Arc::Cos && q == 0) || (f == Arc::Cos && q == 1)) {
            return CalcValue();
        }
    }
    Box v(ComputeBits);
    x.EnclosureAt(v.v, ComputeBits);
    switch (f) {
    case Arc::Sin:
        Clip(v.v, -1, true, 1);
        Apply(ArcSin, v.v, v.v);
        break;
    case Arc::Cos:
        Clip(v.v, -1, true, 1);
        Apply(ArcCos, v.v, v.v);
        break;
    case Arc::Tan:
        Apply(ArcTan, v.v, v.v);
        break;
    }
    if (!radians) {
        Box pi(ComputeBits);
        mpfi_const_pi(pi.v);
        mpfi_mul_si(v.v, v.v, DegreesPerTurn / 2);
        mpfi_div(v.v, v.v, pi.v);
    }
    return CalcValueAccess::From(v.v);
}

// ---------------------------------------------------------------- texts

namespace {

// The ends of an enclosure as exact values.
std::pair<mpq_class, mpq_class> Ends(mpfi_srcptr box) {
    Real lo(mpfi_get_prec(box)), hi(mpfi_get_prec(box));
    mpfi_get_left(lo.v, box);
    mpfi_get_right(hi.v, box);
    return {ToQ(lo.v), ToQ(hi.v)};
}

// An enclosure as narrow as the range needs, which no more bits could have narrowed within a key's time.
bool HeldNarrow(mpfi_srcptr box) {
    Real width(mpfi_get_prec(box));
    mpfi_diam_rel(width.v, box);
    return mpfr_zero_p(width.v) || mpfr_get_exp(width.v) < -DecidedBits;
}

} // namespace

QString CalcValue::Text(int precision, int decimals, QChar separator) const {
    if (!enclosed_) return TextOf(exact_, precision, decimals, separator);
    const auto [low, high] = Ends(box_);
    const QString text = TextOf(low, precision, decimals, separator);
    if (text == TextOf(high, precision, decimals, separator)) return text;
    // The ends part at a place where the text changes: the decimal there (a tie), if it holds it at its bits.
    if (HeldNarrow(box_)) return TextOf(ShortestDecimalIn(low, high), precision, decimals, separator);
    throw CalcFault{};
}

QString CalcValue::ExactText(int precision, int decimals, QChar separator) const {
    if (!enclosed_) return ExactTextOf(exact_, precision, decimals, separator);
    auto text = [&](const mpq_class& q) {
        const QString fixed = ExactFixedText(q, precision, decimals, separator);
        if (FixedRounding(q, precision, decimals) != 0) return fixed;
        return ExactGeneralText(q, precision, separator);
    };
    const auto [low, high] = Ends(box_);
    const QString lowText = text(low);
    if (lowText == text(high)) return lowText;
    // The ends differ across a place of these digits, so the shortest decimal between them is near.
    return text(ShortestDecimalIn(low, high));
}
