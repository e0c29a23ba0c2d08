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
constexpr long MaxBinaryMagnitude = 16385;
constexpr long MinBinaryMagnitude = -16446;
// No enclosure needs more bits than the range spans, with the working bits behind it.
constexpr mpfr_prec_t MaxBits = MaxBinaryMagnitude - MinBinaryMagnitude + 2 * CalcValue::WorkBits;
// Functions are worked out a little beyond the working bits.
constexpr mpfr_prec_t FunctionBits = CalcValue::WorkBits + 64;
// An enclosure whose two ends give different texts is taken for the decimal it holds (a tie, a whole number reached
// through irrational steps) only while its width is below this many bits of its size; a wider one decides no digit.
constexpr mpfr_prec_t DecidedBits = CalcValue::WorkBits / 2;
// Exact roots are looked for up to this degree.
constexpr unsigned long MaxRootDegree = 1000;
constexpr unsigned long MaxFactorial = 1754;
constexpr long MaxWholeExponent = 2147483647;
constexpr long DegreesPerTurn = 360;
// e^12000 is beyond the range: a larger argument is an overflow before anything is worked out.
constexpr long MaxExpArgument = 12000;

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
    Box b(FunctionBits);
    mpfi_const_pi(b.v);
    CalcValue r;
    r.SetEnclosure(b.v);
    return r.Settle();
}

CalcValue CalcValue::E() {
    return Of(Func::Exp, CalcValue(1));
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
// enclosure, and an enclosure keeps only the bits its width leaves meaningful.
CalcValue& CalcValue::Settle() {
    if (!enclosed_) {
        const mpq_class a = abs(exact_);
        if (a > Largest()) throw CalcFault{};
        if (a != 0 && a < Smallest()) exact_ = 0;
        if (std::max(BitsOf(exact_.get_num()), BitsOf(exact_.get_den())) > long(MaxExactBits)) Enclose(WorkBits);
        return *this;
    }
    Real lo(mpfi_get_prec(box_)), hi(mpfi_get_prec(box_));
    mpfi_get_left(lo.v, box_);
    mpfi_get_right(hi.v, box_);
    if (!mpfr_number_p(lo.v) || !mpfr_number_p(hi.v)) throw CalcFault{};
    if (abs(ToQ(hi.v)) > Largest() || abs(ToQ(lo.v)) > Largest()) throw CalcFault{};
    if (abs(ToQ(lo.v)) < Smallest() && abs(ToQ(hi.v)) < Smallest()) {
        mpfi_clear(box_);
        enclosed_ = false;
        exact_ = 0;
        return *this;
    }
    // Bits beyond what the width leaves decided are dropped (rounded outward), down to the working bits.
    Real width(mpfi_get_prec(box_));
    mpfi_diam_abs(width.v, box_);
    mpfr_prec_t keep = std::max<mpfr_prec_t>(WorkBits, mpfi_get_prec(box_));
    if (mpfr_regular_p(width.v))
        keep = std::clamp<mpfr_prec_t>(Magnitude() - mpfr_get_exp(width.v) + 64, WorkBits, MaxBits);
    if (keep < mpfi_get_prec(box_)) mpfi_round_prec(box_, keep);
    return *this;
}

bool CalcValue::IsZero() const {
    return enclosed_ ? mpfi_has_zero(box_) != 0 : exact_ == 0;
}

int CalcValue::Sign() const {
    if (!enclosed_) return sgn(exact_);
    if (mpfi_has_zero(box_)) return 0;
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

namespace {

// An enclosure too wide to tell whether an operand lies in the function's domain.
struct CalcUndecided : CalcFault {};

} // namespace

// Friends reach the members through these.
struct CalcValueAccess {
    static mpfr_prec_t BitsOf(const CalcValue& v) { return v.enclosed_ ? mpfi_get_prec(v.box_) : CalcValue::WorkBits; }
    static long Magnitude(const CalcValue& v) { return v.Magnitude(); }
    static void At(const CalcValue& v, mpfi_ptr out, mpfr_prec_t bits) { v.EnclosureAt(out, bits); }
    static bool Exact(const CalcValue& v) { return !v.enclosed_; }
    static mpfr_prec_t ExactBits(const CalcValue& v) {
        if (v.enclosed_) return 0;
        return mpfr_prec_t(
            std::max(mpz_sizeinbase(v.exact_.get_num_mpz_t(), 2), mpz_sizeinbase(v.exact_.get_den_mpz_t(), 2)));
    }
    static bool Known(const CalcValue& v) {
        if (!v.enclosed_) return true;
        if (mpfi_has_zero(v.box_)) return false;
        Real width(mpfi_get_prec(v.box_));
        mpfi_diam_rel(width.v, v.box_);
        return mpfr_zero_p(width.v) || mpfr_get_exp(width.v) <= -CalcValue::WorkBits;
    }
    static CalcValue From(mpfi_srcptr x) {
        CalcValue r;
        r.SetEnclosure(x);
        r.Settle();
        return r;
    }
};

// A function of exact operands is worked out again with more bits until its enclosure is narrow and leaves 0 out
// (the exact zeros of the functions are found before they get here), so that only the rounding of operands that were
// enclosures already can leave a result undecided. After the first try it takes at once the bits that hold the
// operands (what ln(1 + 1E-4900) needs), then twice as many each time.
template <class Compute> static CalcValue Refined(std::initializer_list<const CalcValue*> operands, Compute compute) {
    mpfr_prec_t operandBits = 0;
    bool exact = true;
    for (const CalcValue* v : operands) {
        exact = exact && CalcValueAccess::Exact(*v);
        operandBits = std::max(operandBits, CalcValueAccess::ExactBits(*v));
    }
    for (mpfr_prec_t bits = FunctionBits;;) {
        const bool last = !exact || bits >= MaxBits;
        try {
            CalcValue r = compute(bits);
            if (last || CalcValueAccess::Known(r)) return r;
        } catch (const CalcUndecided&) {
            if (last) throw CalcFault{};
        }
        bits = std::min(MaxBits, std::max(2 * bits, bits == FunctionBits ? operandBits + FunctionBits : 0));
    }
}

// A sum keeps the bits of both terms (so a large term taken off again gives the small one back); a product or a
// quotient keeps the bits of its more precise factor.
static CalcValue Enclosed(const CalcValue& a, const CalcValue& b, Arith op) {
    using A = CalcValueAccess;
    mpfr_prec_t bits = std::max(A::BitsOf(a), A::BitsOf(b));
    if (op == Arith::Add || op == Arith::Sub)
        bits = std::max<mpfr_prec_t>(bits, std::labs(A::Magnitude(a) - A::Magnitude(b)) + CalcValue::WorkBits);
    bits = std::min(bits, MaxBits);
    Box x(bits), y(bits), r(bits);
    A::At(a, x.v, bits);
    A::At(b, y.v, bits);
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

// |base|^n of an enclosure by repeated squaring.
void WholePower(mpfi_ptr out, mpfi_srcptr base, unsigned long n, mpfr_prec_t bits) {
    Box b(bits), r(bits);
    mpfi_set(b.v, base);
    mpfi_set_ui(r.v, 1);
    while (n != 0) {
        if (n & 1) mpfi_mul(r.v, r.v, b.v);
        n >>= 1;
        if (n != 0) mpfi_sqr(b.v, b.v);
    }
    mpfi_set(out, r.v);
}

// log2 |q| to a few digits, for the size of a power before it is made.
double Log2Of(const mpq_class& q) {
    Real f(64);
    mpfr_set_q(f.v, q.get_mpq_t(), MPFR_RNDN);
    mpfr_abs(f.v, f.v, MPFR_RNDN);
    mpfr_log2(f.v, f.v, MPFR_RNDN);
    return mpfr_get_d(f.v, MPFR_RNDN);
}

} // namespace

CalcValue CalcValue::Power(const CalcValue& base, const CalcValue& exponent) {
    if (!exponent.enclosed_ && exponent.exact_ == 0) return CalcValue(1);
    if (base.IsZero()) {
        if (exponent.Sign() > 0) return CalcValue();
        throw CalcFault{};
    }
    const bool whole = exponent.IsWhole() && abs(exponent.exact_) <= MaxWholeExponent;
    if (whole) {
        const long e = exponent.exact_.get_num().get_si();
        const unsigned long n = static_cast<unsigned long>(std::labs(e));
        // The size of the result decides before it is made: beyond the range a fault, below it 0.
        const double log2Base = base.enclosed_ ? double(base.Magnitude()) : Log2Of(base.exact_);
        const double size = double(e) * log2Base;
        if (size > MaxBinaryMagnitude + 2) throw CalcFault{};
        if (size < MinBinaryMagnitude - 2) return CalcValue();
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
        // Each of the 62 steps at most may lose a bit.
        const mpfr_prec_t bits = std::min(MaxBits, CalcValueAccess::BitsOf(base) + 64);
        Box b(bits), r(bits);
        base.EnclosureAt(b.v, bits);
        WholePower(r.v, b.v, n, bits);
        if (e < 0) {
            if (mpfi_has_zero(r.v)) throw CalcFault{};
            mpfi_inv(r.v, r.v);
        }
        return CalcValueAccess::From(r.v);
    }
    if (base.Sign() < 0) throw CalcFault{};
    // An exact root of an exact value: 8 ^ (1/3) is 2.
    if (!base.enclosed_ && !exponent.enclosed_) {
        const mpz_class& degree = exponent.exact_.get_den();
        const mpz_class& power = exponent.exact_.get_num();
        if (degree > 1 && degree <= MaxRootDegree && abs(power) <= MaxWholeExponent) {
            const unsigned long d = degree.get_ui();
            mpz_class num, den;
            const bool exactNum = mpz_root(num.get_mpz_t(), base.exact_.get_num_mpz_t(), d) != 0;
            const bool exactDen = mpz_root(den.get_mpz_t(), base.exact_.get_den_mpz_t(), d) != 0;
            if (exactNum && exactDen) return Power(CalcValue(mpq_class(num, den)), CalcValue(mpq_class(power)));
        }
    }
    return Refined({&base, &exponent}, [&](mpfr_prec_t bits) {
        Box b(bits), e(bits);
        base.EnclosureAt(b.v, bits);
        exponent.EnclosureAt(e.v, bits);
        if (!mpfi_is_strictly_pos(b.v)) throw CalcFault{};
        mpfi_log(b.v, b.v);
        mpfi_mul(b.v, b.v, e.v);
        // exp of a huge exponent: beyond the range either way.
        Real hi(bits);
        mpfi_get_right(hi.v, b.v);
        if (mpfr_cmp_si(hi.v, MaxExpArgument) > 0) throw CalcFault{};
        mpfi_exp(b.v, b.v);
        return CalcValueAccess::From(b.v);
    });
}

CalcValue CalcValue::Factorial(const CalcValue& n) {
    if (!n.IsWhole() || n.exact_ < 0 || n.exact_ > MaxFactorial) throw CalcFault{};
    mpz_class f;
    mpz_fac_ui(f.get_mpz_t(), n.exact_.get_num().get_ui());
    return CalcValue(mpq_class(f));
}

// ---------------------------------------------------------------- functions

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

// An enclosure that holds a point where the function is not defined (an open domain's end) decides nothing: a fault
// when it lies wholly outside, undecided when it reaches inside.
void Open(mpfi_srcptr x, long low, bool hasHigh, long high) {
    Real lo(mpfi_get_prec(x)), hi(mpfi_get_prec(x));
    mpfi_get_left(lo.v, x);
    mpfi_get_right(hi.v, x);
    if (mpfr_cmp_si(hi.v, low) <= 0 || (hasHigh && mpfr_cmp_si(lo.v, high) >= 0)) throw CalcFault{};
    if (mpfr_cmp_si(lo.v, low) <= 0 || (hasHigh && mpfr_cmp_si(hi.v, high) >= 0)) throw CalcUndecided{};
}

bool IsPowerOfTen(const mpq_class& q, long& exponent) {
    if (q <= 0) return false;
    const bool whole = q.get_den() == 1;
    const mpz_class& z = whole ? q.get_num() : q.get_den();
    if (!whole && q.get_num() != 1) return false;
    const std::string digits = z.get_str();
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
    return Refined({&x}, [&](mpfr_prec_t bits) {
        Box v(bits);
        x.EnclosureAt(v.v, bits);
        switch (f) {
        case Func::Sqrt:
            Clip(v.v, 0, false, 0);
            mpfi_sqrt(v.v, v.v);
            break;
        case Func::Exp: {
            Real hi(bits);
            mpfi_get_right(hi.v, v.v);
            if (mpfr_cmp_si(hi.v, MaxExpArgument) > 0) throw CalcFault{};
            mpfi_exp(v.v, v.v);
            break;
        }
        case Func::Ln:
            Open(v.v, 0, false, 0);
            mpfi_log(v.v, v.v);
            break;
        case Func::Log:
            Open(v.v, 0, false, 0);
            mpfi_log10(v.v, v.v);
            break;
        case Func::Sinh:
        case Func::Cosh: {
            Real a(bits);
            mpfi_mag(a.v, v.v);
            if (mpfr_cmp_si(a.v, MaxExpArgument) > 0) throw CalcFault{};
            f == Func::Sinh ? mpfi_sinh(v.v, v.v) : mpfi_cosh(v.v, v.v);
            break;
        }
        case Func::Tanh:
            mpfi_tanh(v.v, v.v);
            break;
        case Func::ArSinh:
            mpfi_asinh(v.v, v.v);
            break;
        case Func::ArCosh:
            Clip(v.v, 1, false, 0);
            mpfi_acosh(v.v, v.v);
            break;
        case Func::ArTanh:
            Open(v.v, -1, true, 1);
            mpfi_atanh(v.v, v.v);
            break;
        }
        return CalcValueAccess::From(v.v);
    });
}

CalcValue CalcValue::OfAngle(Angle f, const CalcValue& x, bool radians) {
    if (!x.enclosed_) {
        if (!radians) {
            // Whole turns off exactly, into [0, 360).
            mpq_class turns = x.exact_ / DegreesPerTurn;
            mpz_class whole;
            mpz_fdiv_q(whole.get_mpz_t(), turns.get_num_mpz_t(), turns.get_den_mpz_t());
            const mpq_class reduced = x.exact_ - mpq_class(whole * DegreesPerTurn);
            if (const auto r = RationalOfDegrees(f, reduced)) return CalcValue(*r);
        } else if (x.exact_ == 0) {
            if (f == Angle::Cot) throw CalcFault{};
            return CalcValue(f == Angle::Cos ? 1 : 0);
        }
    }
    return Refined({&x}, [&](mpfr_prec_t functionBits) {
        // Whole turns off with enough bits for the angle's size: the reduced angle is as exact as the angle.
        const mpfr_prec_t size = std::max(CalcValueAccess::BitsOf(x), mpfr_prec_t(std::max(0L, x.Magnitude())));
        const mpfr_prec_t bits = std::min(MaxBits, size + functionBits);
        Box a(bits), turn(bits);
        x.EnclosureAt(a.v, bits);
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
        Box r(functionBits);
        switch (f) {
        case Angle::Sin:
            mpfi_sin(r.v, a.v);
            break;
        case Angle::Cos:
            mpfi_cos(r.v, a.v);
            break;
        case Angle::Tan:
            mpfi_tan(r.v, a.v);
            break;
        case Angle::Cot:
            mpfi_cot(r.v, a.v);
            break;
        }
        return CalcValueAccess::From(r.v);
    });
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
    return Refined({&x}, [&](mpfr_prec_t bits) {
        Box v(bits);
        x.EnclosureAt(v.v, bits);
        switch (f) {
        case Arc::Sin:
            Clip(v.v, -1, true, 1);
            mpfi_asin(v.v, v.v);
            break;
        case Arc::Cos:
            Clip(v.v, -1, true, 1);
            mpfi_acos(v.v, v.v);
            break;
        case Arc::Tan:
            mpfi_atan(v.v, v.v);
            break;
        }
        if (!radians) {
            Box pi(bits);
            mpfi_const_pi(pi.v);
            mpfi_mul_si(v.v, v.v, DegreesPerTurn / 2);
            mpfi_div(v.v, v.v, pi.v);
        }
        return CalcValueAccess::From(v.v);
    });
}

// ---------------------------------------------------------------- texts

QString CalcValue::Text(int precision, int decimals, QChar separator) const {
    if (!enclosed_) return TextOf(exact_, precision, decimals, separator);
    if (mpfi_has_zero(box_)) return TextOf(0, precision, decimals, separator);
    Real lo(mpfi_get_prec(box_)), hi(mpfi_get_prec(box_));
    mpfi_get_left(lo.v, box_);
    mpfi_get_right(hi.v, box_);
    const mpq_class low = ToQ(lo.v), high = ToQ(hi.v);
    const QString text = TextOf(low, precision, decimals, separator);
    if (text == TextOf(high, precision, decimals, separator)) return text;
    // The ends part at a place where the text changes: the decimal there, if the enclosure is that narrow.
    Real width(mpfi_get_prec(box_));
    mpfi_diam_rel(width.v, box_);
    if (mpfr_zero_p(width.v) || mpfr_get_exp(width.v) < -DecidedBits)
        return TextOf(ShortestDecimalIn(low, high), precision, decimals, separator);
    throw CalcFault{};
}

QString CalcValue::ExactText(int precision, int decimals, QChar separator) const {
    if (!enclosed_) return ExactTextOf(exact_, precision, decimals, separator);
    if (mpfi_has_zero(box_)) return ExactTextOf(0, precision, decimals, separator);
    Real lo(mpfi_get_prec(box_)), hi(mpfi_get_prec(box_));
    mpfi_get_left(lo.v, box_);
    mpfi_get_right(hi.v, box_);
    const mpq_class decided = ShortestDecimalIn(ToQ(lo.v), ToQ(hi.v));
    const QString fixed = ExactFixedText(decided, precision, decimals, separator);
    if (FixedRounding(decided, precision, decimals) != 0) return fixed;
    return ExactGeneralText(decided, precision, separator);
}
