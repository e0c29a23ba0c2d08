#include "analysis/ExactFormula.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "analysis/ExactDecimal.h"
#include "analysis/ExactText.h"

// ---------------------------------------------------------------- MPFR numbers

MpfrNumber::MpfrNumber(mpfr_prec_t precision) {
    mpfr_init2(v_, precision);
    mpfr_set_zero(v_, 1);
}

MpfrNumber::MpfrNumber(const MpfrNumber& o) {
    mpfr_init2(v_, mpfr_get_prec(o.v_));
    mpfr_set(v_, o.v_, MPFR_RNDN);
}

MpfrNumber& MpfrNumber::operator=(const MpfrNumber& o) {
    if (this != &o) {
        mpfr_set_prec(v_, mpfr_get_prec(o.v_));
        mpfr_set(v_, o.v_, MPFR_RNDN);
    }
    return *this;
}

MpfrNumber::~MpfrNumber() {
    mpfr_clear(v_);
}

mpq_class MpfrNumber::Exact() const {
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), v_);
    return q;
}

// ---------------------------------------------------------------- the tree

namespace {

// As the evaluator: nesting and exponents it refuses or takes as whole powers.
constexpr int MaxNesting = 100;
constexpr long MaxIntegerExponent = 2147483647;
// The odd-root test of a negative base: how close 1 / exponent must be to an odd integer.
const mpq_class OddRootBelow(1, 100000);
const mpq_class OddRootAbove(9999, 10000);
// The evaluator works in extended precision: beyond 2^16384 it has no value. A result must fit a double.
constexpr long ExtendedExponentLimit = 16384;
// Interval ends below 2^-TinyExponent, far below the extended range, are widened to 0 or to that bound.
constexpr long TinyExponent = 65536;
// Exact rationals larger than this many bits go on as intervals: whole powers of long fractions would take
// megabytes and gain nothing a precise interval does not give.
constexpr size_t ExactBitLimit = 65536;
// Factorials of more than this many factors overflow the extended range.
constexpr long MaxFactorialFactors = 2000;
// Roots taken exactly where the base is a perfect power: up to this index.
constexpr unsigned long MaxExactRootIndex = 64;

enum class Func {
    Abs,
    Sqr,
    Sqrt,
    Sgn,
    Cot,
    Sin,
    Cos,
    Csc,
    Sec,
    Tan,
    ArcTan,
    ArcSin,
    ArcCos,
    Ln,
    Ld,
    Log,
    Sinh,
    Cosh,
    Tanh,
    Coth,
    ArSinh,
    ArCosh,
    ArTanh,
    ArCoth
};

struct FuncName {
    const char* Name;
    Func F;
};
const FuncName FuncNames[] = {
    {"ABS", Func::Abs},       {"SQR", Func::Sqr},       {"SQRT", Func::Sqrt},     {"SGN", Func::Sgn},
    {"COT", Func::Cot},       {"SIN", Func::Sin},       {"COS", Func::Cos},       {"CSC", Func::Csc},
    {"SEC", Func::Sec},       {"TAN", Func::Tan},       {"ARCTAN", Func::ArcTan}, {"ARCSIN", Func::ArcSin},
    {"ARCCOS", Func::ArcCos}, {"LN", Func::Ln},         {"LD", Func::Ld},         {"LOG", Func::Log},
    {"LG", Func::Log},        {"SINH", Func::Sinh},     {"COSH", Func::Cosh},     {"TANH", Func::Tanh},
    {"COTH", Func::Coth},     {"ARSINH", Func::ArSinh}, {"ARCOSH", Func::ArCosh}, {"ARTANH", Func::ArTanh},
    {"ARCOTH", Func::ArCoth},
};

enum class Kind { Number, Pi, E, VarX, VarY, Neg, Add, Sub, Mul, Div, Pow, Fact, Call };

bool IsOperator(QChar c) {
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^';
}
bool IsDelimiter(QChar c) {
    return IsOperator(c) || c == u'(' || c == u')';
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

struct ExactFormula::Node {
    Kind K = Kind::Number;
    Func F = Func::Abs;
    mpq_class Q;
    std::unique_ptr<Node> A, B;
};

namespace {

using Node = ExactFormula::Node;
using NodePtr = std::unique_ptr<Node>;

NodePtr Leaf(Kind k, const mpq_class& q = 0) {
    auto n = std::make_unique<Node>();
    n->K = k;
    n->Q = q;
    return n;
}

NodePtr Joined(Kind k, NodePtr a, NodePtr b = nullptr) {
    auto n = std::make_unique<Node>();
    n->K = k;
    n->A = std::move(a);
    n->B = std::move(b);
    return n;
}

// The evaluator's grammar: sum := [sign] term {(+|-) term}; term := power {(*|/) power}; power := factor {^ factor},
// from left to right; factor := [sign] primary; a leading sign of a sum covers its whole first term.
class Parser {
public:
    explicit Parser(QStringView text) : s(text) {}

    NodePtr Parse() {
        NodePtr n = Sum(0);
        return n && pos == s.size() ? std::move(n) : nullptr;
    }

private:
    QStringView s;
    qsizetype pos = 0;

    QChar Peek() const { return pos < s.size() ? s[pos] : QChar(); }
    bool AtEnd() const { return pos >= s.size(); }

    NodePtr Sum(int depth) {
        if (AtEnd() || Peek() == u')') return Leaf(Kind::Number);
        QChar sign;
        if (Peek() == u'+' || Peek() == u'-') sign = s[pos++];
        NodePtr out = Term(depth);
        if (!out) return nullptr;
        if (sign == u'-') out = Joined(Kind::Neg, std::move(out));
        while (Peek() == u'+' || Peek() == u'-') {
            const QChar op = s[pos++];
            NodePtr b = Term(depth);
            if (!b) return nullptr;
            out = Joined(op == u'+' ? Kind::Add : Kind::Sub, std::move(out), std::move(b));
        }
        return out;
    }

    NodePtr Term(int depth) {
        NodePtr out = Power(depth);
        if (!out) return nullptr;
        while (Peek() == u'*' || Peek() == u'/') {
            const QChar op = s[pos++];
            NodePtr b = Power(depth);
            if (!b) return nullptr;
            out = Joined(op == u'*' ? Kind::Mul : Kind::Div, std::move(out), std::move(b));
        }
        return out;
    }

    NodePtr Power(int depth) {
        NodePtr out = Factor(depth);
        if (!out) return nullptr;
        while (Peek() == u'^') {
            ++pos;
            NodePtr b = Factor(depth);
            if (!b) return nullptr;
            out = Joined(Kind::Pow, std::move(out), std::move(b));
        }
        return out;
    }

    NodePtr Factor(int depth) {
        if (Peek() == u'+' || Peek() == u'-') {
            const QChar sign = s[pos++];
            NodePtr out = Primary(depth);
            if (!out) return nullptr;
            return sign == u'-' ? Joined(Kind::Neg, std::move(out)) : std::move(out);
        }
        return Primary(depth);
    }

    NodePtr Factorials(NodePtr a) {
        while (Peek() == u'!') {
            ++pos;
            a = Joined(Kind::Fact, std::move(a));
        }
        return a;
    }

    NodePtr Group(int depth) {
        if (depth >= MaxNesting) return nullptr;
        ++pos;
        if (Peek() == u')') return nullptr;
        NodePtr out = Sum(depth + 1);
        if (!out || Peek() != u')') return nullptr;
        ++pos;
        return out;
    }

    // A number as the evaluator reads it: no sign, an extended-precision value.
    static bool Number(QStringView word, mpq_class& q) {
        constexpr int ExtendedDecimalExponent = 4932;
        if (word.startsWith(u'+') || word.startsWith(u'-') || word.contains(u' ')) return false;
        return ReadExactDecimal(word, q) && DecimalExponent(q) <= ExtendedDecimalExponent;
    }

    NodePtr Primary(int depth) {
        if (AtEnd() || IsOperator(Peek()) || Peek() == u')') return nullptr;
        if (Peek() == u'(') {
            NodePtr out = Group(depth);
            return out ? Factorials(std::move(out)) : nullptr;
        }
        const qsizetype begin = pos;
        while (!AtEnd() && !IsDelimiter(Peek()))
            ++pos;
        // A number in exponent notation goes on over the sign of its exponent.
        if ((Peek() == u'+' || Peek() == u'-') && pos > begin && (s[pos - 1] == u'E' || s[pos - 1] == u'e') &&
            pos + 1 < s.size() && IsDigit(s[pos + 1])) {
            qsizetype end = pos + 1;
            while (end < s.size() && !IsDelimiter(s[end]))
                ++end;
            mpq_class probe;
            if (Number(s.mid(begin, end - begin), probe)) pos = end;
        }
        QStringView word = s.mid(begin, pos - begin);
        int factorials = 0;
        while (word.endsWith(u'!')) {
            word.chop(1);
            ++factorials;
        }
        word = word.trimmed();
        NodePtr out;
        if (Peek() == u'(') {
            const FuncName* f = std::find_if(std::begin(FuncNames), std::end(FuncNames),
                                             [&](const FuncName& n) { return word == QLatin1StringView(n.Name); });
            if (factorials > 0 || f == std::end(FuncNames)) return nullptr;
            NodePtr arg = Group(depth);
            if (!arg) return nullptr;
            out = Joined(Kind::Call, std::move(arg));
            out->F = f->F;
            return Factorials(std::move(out));
        }
        if (word.isEmpty()) return nullptr;
        if (IsDigit(word.front()) || word.front() == u'.' || word.front() == u',') {
            mpq_class q;
            if (!Number(word, q)) return nullptr;
            out = Leaf(Kind::Number, q);
        } else if (word == u"PI") {
            out = Leaf(Kind::Pi);
        } else if (word == u"E") {
            out = Leaf(Kind::E);
        } else if (word == u"X") {
            out = Leaf(Kind::VarX);
        } else if (word == u"Y") {
            out = Leaf(Kind::VarY);
        } else {
            out = Leaf(Kind::Number); // any other name: the evaluator's variable, not set here
        }
        for (int i = 0; i < factorials; ++i)
            out = Joined(Kind::Fact, std::move(out));
        return out;
    }
};

// ---------------------------------------------------------------- exact and interval steps

using Value = FormulaValue;
using Outcome = FormulaOutcome;

struct Context {
    mpq_class X, Y;
    mpfr_prec_t Precision;
    bool Radian;
};

// The evaluation under way on this thread asks its caller whether to go on after each costly operation: one function
// or power of MPFR at the highest precision takes tens of milliseconds, a step of a formula several of them. Once the
// caller said no, every later look says no without asking, the operations under way end early, and their results,
// still finite numbers, are dropped (Stopped).
struct Looks {
    const std::function<bool()>* GoOn = nullptr;
    bool Stopped = false;
};
thread_local Looks looks;

bool GoOn() {
    if (!looks.Stopped && looks.GoOn && *looks.GoOn && !(*looks.GoOn)()) looks.Stopped = true;
    return !looks.Stopped;
}

MpfrNumber Num(mpfr_prec_t p) {
    return MpfrNumber(p);
}

// log2 |q| roughly, for range checks.
long Log2Size(const mpq_class& q) {
    return long(mpz_sizeinbase(q.get_num_mpz_t(), 2)) - long(mpz_sizeinbase(q.get_den_mpz_t(), 2));
}

bool TooLargeExact(const mpq_class& q) {
    return q != 0 && Log2Size(q) > ExtendedExponentLimit + 1;
}

bool BulkyExact(const mpq_class& q) {
    return mpz_sizeinbase(q.get_num_mpz_t(), 2) > ExactBitLimit || mpz_sizeinbase(q.get_den_mpz_t(), 2) > ExactBitLimit;
}

Value ExactValue(const mpq_class& q) {
    Value v;
    v.Q = q;
    return v;
}

void ToInterval(Value& v, mpfr_prec_t p) {
    if (!v.Exact) return;
    v.Lo = Num(p);
    v.Hi = Num(p);
    mpfr_set_q(v.Lo.get(), v.Q.get_mpq_t(), MPFR_RNDD);
    mpfr_set_q(v.Hi.get(), v.Q.get_mpq_t(), MPFR_RNDU);
    v.Exact = false;
}

Value IntervalOf(const MpfrNumber& lo, const MpfrNumber& hi) {
    Value v;
    v.Exact = false;
    v.Lo = lo;
    v.Hi = hi;
    return v;
}

// An exact result where it stays small, else its interval; none beyond the extended range.
Outcome Settle(const mpq_class& q, mpfr_prec_t p, Value& out) {
    if (TooLargeExact(q)) return Outcome::NoValue;
    out = ExactValue(q);
    if (BulkyExact(q)) ToInterval(out, p);
    return Outcome::Value;
}

bool Contains(const Value& v, long n) {
    return mpfr_cmp_si(v.Lo.get(), n) <= 0 && mpfr_cmp_si(v.Hi.get(), n) >= 0;
}

// An argument whose interval still holds an edge of a domain (0, 1, a whole number): from the bound precision on, an
// interval within the stated bound of ExactDecimal.h (SettledByBound) stands for the shortest decimal within it, which
// is that edge, and the step is taken again at it exactly; before that it is undecided.
template <typename Step> Outcome AtEdge(const Value& a, mpfr_prec_t p, const Step& again) {
    if (a.Exact || !mpfr_number_p(a.Lo.get()) || !mpfr_number_p(a.Hi.get())) return Outcome::Undecided;
    const mpq_class lo = a.Lo.Exact(), hi = a.Hi.Exact();
    if (!SettledByBound(p, lo, hi)) return Outcome::Undecided;
    return again(ExactValue(ShortestDecimalIn(lo, hi)));
}

Value Negated(Value v) {
    if (v.Exact) {
        v.Q = -v.Q;
        return v;
    }
    Value r = v;
    mpfr_neg(r.Lo.get(), v.Hi.get(), MPFR_RNDD);
    mpfr_neg(r.Hi.get(), v.Lo.get(), MPFR_RNDU);
    return r;
}

using MpfrOp = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// The smallest and largest of op at the four corners (op monotone in each argument on the boxes it is used on).
Value Corners(MpfrOp op, const Value& a, const Value& b, mpfr_prec_t p) {
    MpfrNumber lo = Num(p), hi = Num(p), t = Num(p);
    bool first = true;
    for (const MpfrNumber* x : {&a.Lo, &a.Hi})
        for (const MpfrNumber* y : {&b.Lo, &b.Hi}) {
            op(t.get(), x->get(), y->get(), MPFR_RNDD);
            if (first || mpfr_less_p(t.get(), lo.get())) mpfr_set(lo.get(), t.get(), MPFR_RNDN);
            // A stopped evaluation drops what it got: any finite interval will do.
            if (!GoOn()) return IntervalOf(lo, first ? lo : hi);
            op(t.get(), x->get(), y->get(), MPFR_RNDU);
            if (first || mpfr_greater_p(t.get(), hi.get())) mpfr_set(hi.get(), t.get(), MPFR_RNDN);
            first = false;
            if (!GoOn()) return IntervalOf(lo, hi);
        }
    return IntervalOf(lo, hi);
}

// A sum or difference of which one term is exact: that term is added exactly, at as many bits more as it outgrows the
// other, so that the sum keeps p bits of the other term's own size and a later difference such as (X+SIN(Y))-X, with X
// near E+4930, gives them back at the first precision.
Outcome SumWithExactTerm(Kind k, const Value& a, const Value& b, mpfr_prec_t p, Value& out) {
    const bool minus = k == Kind::Sub;
    Value w = a.Exact ? (minus ? Negated(b) : b) : a;
    const mpq_class q = a.Exact ? a.Q : minus ? mpq_class(-b.Q) : b.Q;
    ToInterval(w, p);
    long outgrows = 0;
    if (q != 0 && (mpfr_regular_p(w.Lo.get()) || mpfr_regular_p(w.Hi.get()))) {
        const auto size = [](const MpfrNumber& end) {
            return mpfr_regular_p(end.get()) ? long(mpfr_get_exp(end.get())) : LONG_MIN;
        };
        outgrows = Log2Size(q) - std::max(size(w.Lo), size(w.Hi));
    }
    const mpfr_prec_t wide = p + std::clamp(outgrows, 0L, 4 * ExtendedExponentLimit);
    out = IntervalOf(Num(wide), Num(wide));
    mpfr_add_q(out.Lo.get(), w.Lo.get(), q.get_mpq_t(), MPFR_RNDD);
    mpfr_add_q(out.Hi.get(), w.Hi.get(), q.get_mpq_t(), MPFR_RNDU);
    return Outcome::Value;
}

Outcome Arithmetic(Kind k, Value a, Value b, mpfr_prec_t p, Value& out) {
    if (a.Exact && b.Exact) {
        switch (k) {
        case Kind::Add:
            return Settle(a.Q + b.Q, p, out);
        case Kind::Sub:
            return Settle(a.Q - b.Q, p, out);
        case Kind::Mul:
            return Settle(a.Q * b.Q, p, out);
        default:
            if (b.Q == 0) return Outcome::NoValue;
            return Settle(a.Q / b.Q, p, out);
        }
    }
    if (k == Kind::Div && b.Exact && b.Q == 0) return Outcome::NoValue;
    if ((k == Kind::Add || k == Kind::Sub) && (a.Exact || b.Exact)) return SumWithExactTerm(k, a, b, p, out);
    ToInterval(a, p);
    ToInterval(b, p);
    switch (k) {
    case Kind::Add:
    case Kind::Sub: {
        if (k == Kind::Sub) b = Negated(b);
        out = IntervalOf(Num(p), Num(p));
        mpfr_add(out.Lo.get(), a.Lo.get(), b.Lo.get(), MPFR_RNDD);
        mpfr_add(out.Hi.get(), a.Hi.get(), b.Hi.get(), MPFR_RNDU);
        return Outcome::Value;
    }
    case Kind::Mul:
        out = Corners(mpfr_mul, a, b, p);
        return Outcome::Value;
    default:
        if (Contains(b, 0)) return AtEdge(b, p, [&](const Value& edge) { return Arithmetic(k, a, edge, p, out); });
        out = Corners(mpfr_div, a, b, p);
        return Outcome::Value;
    }
}

// |v| and v^2 of an interval.
Value Magnitude(const Value& v) {
    if (mpfr_sgn(v.Lo.get()) >= 0) return v;
    if (mpfr_sgn(v.Hi.get()) <= 0) return Negated(v);
    Value r = v;
    mpfr_set_zero(r.Lo.get(), 1);
    if (mpfr_cmpabs(v.Lo.get(), v.Hi.get()) > 0) mpfr_neg(r.Hi.get(), v.Lo.get(), MPFR_RNDU);
    return r;
}

using MpfrFunc = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// A function rising (or falling) over the whole interval.
Value Monotone(MpfrFunc f, const Value& a, bool rising, mpfr_prec_t p) {
    Value r = IntervalOf(Num(p), Num(p));
    f(r.Lo.get(), (rising ? a.Lo : a.Hi).get(), MPFR_RNDD);
    if (!GoOn()) return r;
    f(r.Hi.get(), (rising ? a.Hi : a.Lo).get(), MPFR_RNDU);
    return r;
}

Value PiInterval(mpfr_prec_t p) {
    Value r = IntervalOf(Num(p), Num(p));
    mpfr_const_pi(r.Lo.get(), MPFR_RNDD);
    mpfr_const_pi(r.Hi.get(), MPFR_RNDU);
    return r;
}

Value EInterval(mpfr_prec_t p) {
    MpfrNumber one = Num(p);
    mpfr_set_ui(one.get(), 1, MPFR_RNDN);
    Value v = IntervalOf(one, one);
    return Monotone(mpfr_exp, v, true, p);
}

// Sine or cosine of an interval in radians: the values at its ends, and +1 or -1 where a crest may lie in it. The
// crests lie where x / pi - (1/2 for the sine) is a whole number k, +1 for even k.
Value SineOrCosine(bool cosine, const Value& a, mpfr_prec_t p) {
    Value t;
    Arithmetic(Kind::Div, a, PiInterval(p), p, t);
    Value r = IntervalOf(Num(p), Num(p));
    if (!GoOn()) return r;
    if (!cosine) {
        mpfr_sub_d(t.Lo.get(), t.Lo.get(), 0.5, MPFR_RNDD);
        mpfr_sub_d(t.Hi.get(), t.Hi.get(), 0.5, MPFR_RNDU);
    }
    MpfrNumber width = Num(p);
    mpfr_sub(width.get(), t.Hi.get(), t.Lo.get(), MPFR_RNDU);
    if (mpfr_cmp_ui(width.get(), 2) >= 0) {
        mpfr_set_si(r.Lo.get(), -1, MPFR_RNDN);
        mpfr_set_si(r.Hi.get(), 1, MPFR_RNDN);
        return r;
    }
    const MpfrFunc f = cosine ? mpfr_cos : mpfr_sin;
    MpfrNumber u = Num(p);
    f(r.Lo.get(), a.Lo.get(), MPFR_RNDD);
    if (!GoOn()) return r;
    f(u.get(), a.Hi.get(), MPFR_RNDD);
    mpfr_min(r.Lo.get(), r.Lo.get(), u.get(), MPFR_RNDD);
    if (!GoOn()) return r;
    f(r.Hi.get(), a.Lo.get(), MPFR_RNDU);
    if (!GoOn()) return r;
    f(u.get(), a.Hi.get(), MPFR_RNDU);
    mpfr_max(r.Hi.get(), r.Hi.get(), u.get(), MPFR_RNDU);
    mpz_class first, last;
    mpfr_get_z(first.get_mpz_t(), t.Lo.get(), MPFR_RNDU);
    mpfr_get_z(last.get_mpz_t(), t.Hi.get(), MPFR_RNDD);
    for (mpz_class k = first; k <= last; ++k) {
        if (mpz_even_p(k.get_mpz_t()))
            mpfr_set_si(r.Hi.get(), 1, MPFR_RNDN);
        else
            mpfr_set_si(r.Lo.get(), -1, MPFR_RNDN);
    }
    return r;
}

// An exact angle less whole turns: exactly in degrees; in radians less 2 pi k at as many bits more as its whole part
// has, then held to p bits. A large angle (E+4900) so has a narrow sine at once rather than [-1, 1] until the precision
// has climbed past its size.
Value WithoutWholeTurns(const mpq_class& angle, bool radian, mpfr_prec_t p) {
    if (!radian) {
        const mpq_class turns = angle / 360;
        return ExactValue(angle - 360 * mpq_class(turns.get_num() / turns.get_den()));
    }
    const long wholeBits = Log2Size(angle);
    if (wholeBits <= 0) return ExactValue(angle);
    const mpfr_prec_t wide = p + wholeBits;
    // Any whole k keeps the sine; the nearest makes the rest small. 2 pi k lies within 2k times pi's ends.
    const Value pi = PiInterval(wide);
    MpfrNumber x = Num(wide), rest = Num(wide);
    mpfr_set_q(x.get(), angle.get_mpq_t(), MPFR_RNDN);
    mpfr_div(rest.get(), x.get(), pi.Lo.get(), MPFR_RNDN);
    mpfr_div_2ui(rest.get(), rest.get(), 1, MPFR_RNDN);
    mpz_class twice;
    mpfr_get_z(twice.get_mpz_t(), rest.get(), MPFR_RNDN);
    twice *= 2;
    Value r = IntervalOf(Num(p), Num(p));
    const bool positive = sgn(twice) >= 0;
    // angle - 2k pi: its lower end from the upper end of 2k pi and the other way round.
    mpfr_set_q(x.get(), angle.get_mpq_t(), MPFR_RNDD);
    mpfr_mul_z(rest.get(), (positive ? pi.Hi : pi.Lo).get(), twice.get_mpz_t(), MPFR_RNDU);
    mpfr_sub(x.get(), x.get(), rest.get(), MPFR_RNDD);
    mpfr_set(r.Lo.get(), x.get(), MPFR_RNDD);
    mpfr_set_q(x.get(), angle.get_mpq_t(), MPFR_RNDU);
    mpfr_mul_z(rest.get(), (positive ? pi.Lo : pi.Hi).get(), twice.get_mpz_t(), MPFR_RNDD);
    mpfr_sub(x.get(), x.get(), rest.get(), MPFR_RNDU);
    mpfr_set(r.Hi.get(), x.get(), MPFR_RNDU);
    return r;
}

// log2 of base^exponent at the corners of two intervals, from doubles: off by far less than one for any power near
// the extended range, and NaN where a base end is 0.
std::array<double, 4> CornerPowerLog2s(const Value& base, const Value& exponent) {
    const auto log2Of = [](const MpfrNumber& v) {
        long e = 0;
        const double m = mpfr_get_d_2exp(&e, v.get(), MPFR_RNDN);
        return double(e) + std::log2(m);
    };
    const double lo = log2Of(base.Lo), hi = log2Of(base.Hi);
    const double eLo = mpfr_get_d(exponent.Lo.get(), MPFR_RNDN), eHi = mpfr_get_d(exponent.Hi.get(), MPFR_RNDN);
    return {lo * eLo, lo * eHi, hi * eLo, hi * eHi};
}

// ln x (x > 0) rounded as asked; next to 1 from x - 1, which is exact there, so that a base within a hair of 1 costs
// no more than any other.
void LogOf(mpfr_ptr out, mpfr_srcptr x, mpfr_rnd_t rounding) {
    if (mpfr_cmp_d(x, 0.5) >= 0 && mpfr_cmp_ui(x, 2) <= 0) {
        MpfrNumber t = Num(mpfr_get_prec(x) + 2);
        mpfr_sub_ui(t.get(), x, 1, MPFR_RNDN); // exact: x and 1 lie within a factor of 2
        mpfr_log1p(out, t.get(), rounding);
        return;
    }
    mpfr_log(out, x, rounding);
}

// x^e of one end x > 0 of a base as exp(e ln x), each step rounded the way the end is, at as many bits more as e ln x
// has whole bits; a power whose e ln x lies beyond +-2^ShortcutBits is far beyond the extended range or far below it
// and known from its size.
void PowerOfEnd(MpfrNumber& out, const MpfrNumber& x, const mpq_class& e, bool up, mpfr_prec_t p) {
    if (looks.Stopped) return;
    constexpr long ShortcutBits = 20, GuardBits = 8;
    constexpr mpfr_prec_t EstimateBits = 64;
    MpfrNumber size = Num(EstimateBits);
    LogOf(size.get(), x.get(), MPFR_RNDN);
    mpfr_mul_q(size.get(), size.get(), e.get_mpq_t(), MPFR_RNDN);
    if (mpfr_regular_p(size.get()) && mpfr_get_exp(size.get()) > ShortcutBits) {
        if (mpfr_sgn(size.get()) > 0)
            mpfr_set_ui_2exp(out.get(), 1, ExtendedExponentLimit + 4, MPFR_RNDN);
        else if (up)
            mpfr_set_ui_2exp(out.get(), 1, -TinyExponent, MPFR_RNDN);
        else
            mpfr_set_zero(out.get(), 1);
        return;
    }
    const long whole = mpfr_regular_p(size.get()) ? std::max(0L, long(mpfr_get_exp(size.get()))) : 0;
    const mpfr_prec_t wide = p + whole + GuardBits;
    // e ln x rounded towards the end's side: ln x the other way where e is negative.
    const mpfr_rnd_t rounding = up ? MPFR_RNDU : MPFR_RNDD, opposite = up ? MPFR_RNDD : MPFR_RNDU;
    MpfrNumber t = Num(wide);
    LogOf(t.get(), x.get(), sgn(e) >= 0 ? rounding : opposite);
    if (!GoOn()) return;
    mpfr_mul_q(t.get(), t.get(), e.get_mpq_t(), rounding);
    mpfr_exp(t.get(), t.get(), rounding);
    mpfr_set(out.get(), t.get(), rounding);
}

// The power of a positive base (an interval): monotone in base and exponent, so its extremes lie at the corners.
// A power whose every corner lies far beyond the extended range, or far below it, is known from its size alone:
// working it out would take MPFR as many bits of exponential as the power has.
Value PositivePower(Value a, Value b, mpfr_prec_t p) {
    ToInterval(a, p);
    // An exact exponent: the power rises or falls with the base, and each end is worked out once through exp and
    // ln (a huge whole exponent would cost MPFR as many squarings as it has bits).
    if (b.Exact && mpfr_sgn(a.Lo.get()) > 0 && mpfr_number_p(a.Hi.get())) {
        const bool rising = sgn(b.Q) >= 0;
        Value r = IntervalOf(Num(p), Num(p));
        PowerOfEnd(r.Lo, rising ? a.Lo : a.Hi, b.Q, false, p);
        PowerOfEnd(r.Hi, rising ? a.Hi : a.Lo, b.Q, true, p);
        return r;
    }
    ToInterval(b, p);
    constexpr double Margin = 4;
    if (mpfr_sgn(a.Lo.get()) > 0 && mpfr_number_p(b.Lo.get()) && mpfr_number_p(b.Hi.get())) {
        const std::array<double, 4> sizes = CornerPowerLog2s(a, b);
        const auto [least, most] = std::minmax_element(sizes.begin(), sizes.end());
        if (*least > double(ExtendedExponentLimit) + Margin) {
            Value r = IntervalOf(Num(p), Num(p));
            mpfr_set_ui_2exp(r.Lo.get(), 1, ExtendedExponentLimit + long(Margin), MPFR_RNDN);
            mpfr_set(r.Hi.get(), r.Lo.get(), MPFR_RNDN);
            return r;
        }
        if (*most < -double(TinyExponent) - Margin) {
            Value r = IntervalOf(Num(p), Num(p));
            mpfr_set_zero(r.Lo.get(), 1);
            mpfr_set_ui_2exp(r.Hi.get(), 1, -TinyExponent, MPFR_RNDN);
            return r;
        }
    }
    return Corners(mpfr_pow, a, b, p);
}

Outcome PowerWithExactExponent(const Value& a, const mpq_class& e, mpfr_prec_t p, Value& out);

// An interval to a whole power n.
Outcome WholePower(const Value& a, long n, mpfr_prec_t p, Value& out) {
    if (n < 0) {
        if (Contains(a, 0))
            return AtEdge(a, p, [&](const Value& edge) { return PowerWithExactExponent(edge, n, p, out); });
        Value positive;
        WholePower(a, -n, p, positive);
        MpfrNumber one = Num(p);
        mpfr_set_ui(one.get(), 1, MPFR_RNDN);
        return Arithmetic(Kind::Div, IntervalOf(one, one), positive, p, out);
    }
    const bool odd = n % 2 != 0;
    const Value base = odd ? a : Magnitude(a);
    out = IntervalOf(Num(p), Num(p));
    mpfr_pow_si(out.Lo.get(), base.Lo.get(), n, MPFR_RNDD);
    mpfr_pow_si(out.Hi.get(), base.Hi.get(), n, MPFR_RNDU);
    return Outcome::Value;
}

// The exact root of index n of q >= 0, where there is one.
bool ExactRoot(const mpq_class& q, unsigned long n, mpq_class& root) {
    mpz_class num, den;
    if (!mpz_root(num.get_mpz_t(), q.get_num_mpz_t(), n)) return false;
    if (!mpz_root(den.get_mpz_t(), q.get_den_mpz_t(), n)) return false;
    root = mpq_class(num, den);
    return true;
}

Outcome PowerOf(Value a, Value b, mpfr_prec_t p, Value& out);

// Where 1 / e lies for the evaluator's odd-root test of a fractional exponent e: within its margins next to the whole
// number M (Near), or between the margins above M. A negative base has a real root exactly where M is odd and near.
struct RootPlace {
    bool Near = false;
    mpz_class M;
    bool operator==(const RootPlace& o) const { return Near == o.Near && M == o.M; }
    bool OddRoot() const { return Near && mpz_odd_p(M.get_mpz_t()); }
};

RootPlace RootPlaceOf(const mpq_class& e) {
    const mpq_class r = 1 / e;
    const mpz_class whole = r.get_num() / r.get_den(); // toward zero
    const mpq_class fraction = abs(r - mpq_class(whole));
    if (fraction < OddRootBelow) return {true, whole};
    if (fraction > OddRootAbove) return {true, sgn(r) > 0 ? mpz_class(whole + 1) : mpz_class(whole - 1)};
    return {false, whole};
}

// An exact exponent: the evaluator's cases (0, whole powers, roots of negative bases), the value exact where it is
// rational.
Outcome PowerWithExactExponent(const Value& a, const mpq_class& e, mpfr_prec_t p, Value& out) {
    if (e == 0) return Settle(1, p, out);
    if (a.Exact && a.Q == 0 && e > 0) return Settle(0, p, out);
    if (e.get_den() == 1) {
        if (abs(e) <= MaxIntegerExponent) {
            const long n = e.get_num().get_si();
            if (a.Exact) {
                if (a.Q == 0) return Outcome::NoValue; // zero to a negative power
                const mpq_class& base = a.Q;
                // Whole powers stay exact while their size stays in bounds.
                const double bits =
                    double(std::max(mpz_sizeinbase(base.get_num_mpz_t(), 2), mpz_sizeinbase(base.get_den_mpz_t(), 2))) *
                    double(n < 0 ? -n : n);
                if (bits <= double(ExactBitLimit)) {
                    mpz_class num, den;
                    const unsigned long m = (unsigned long)(n < 0 ? -n : n);
                    mpz_pow_ui(num.get_mpz_t(), base.get_num_mpz_t(), m);
                    mpz_pow_ui(den.get_mpz_t(), base.get_den_mpz_t(), m);
                    mpq_class r = n < 0 ? mpq_class(den, num) : mpq_class(num, den);
                    r.canonicalize();
                    return Settle(r, p, out);
                }
            }
            Value base = a;
            ToInterval(base, p);
            return WholePower(base, n, p, out);
        }
        // Beyond the whole powers the evaluator multiplies out: the power of |base| with the sign of the parity.
        if (a.Exact && a.Q == 0) return Outcome::NoValue;
    }
    // A fractional exponent: a positive base, or a negative one under an odd root.
    Value base = a;
    bool negate = false;
    if (base.Exact) {
        if (base.Q == 0) return Outcome::NoValue;
        if (base.Q < 0) {
            if (e.get_den() == 1) {
                negate = mpz_odd_p(e.get_num_mpz_t()) != 0;
            } else {
                if (!RootPlaceOf(e).OddRoot()) return Outcome::NoValue;
                negate = true;
            }
            base.Q = -base.Q;
        }
        // A rational root of a perfect power stays exact.
        if (e.get_den() != 1 && e.get_den() <= MaxExactRootIndex) {
            mpq_class root;
            if (ExactRoot(base.Q, e.get_den().get_ui(), root)) {
                Value r;
                const Outcome o = PowerWithExactExponent(ExactValue(root), mpq_class(e.get_num()), p, r);
                if (o != Outcome::Value) return o;
                out = negate ? Negated(r) : r;
                return Outcome::Value;
            }
        }
    } else {
        if (mpfr_sgn(base.Hi.get()) < 0) {
            if (e.get_den() == 1) {
                negate = mpz_odd_p(e.get_num_mpz_t()) != 0;
                base = Negated(base);
            } else {
                Value exponentValue;
                const Outcome o = PowerWithExactExponent(ExactValue(-1), e, p, exponentValue);
                if (o != Outcome::Value) return o; // the odd-root test on the exponent alone
                negate = true;
                base = Negated(base);
            }
        } else if (mpfr_sgn(base.Lo.get()) <= 0) {
            return AtEdge(base, p, [&](const Value& edge) { return PowerWithExactExponent(edge, e, p, out); });
        }
    }
    Value r = PositivePower(base, ExactValue(e), p);
    out = negate ? Negated(r) : r;
    return Outcome::Value;
}

Outcome PowerOf(Value a, Value b, mpfr_prec_t p, Value& out) {
    if (b.Exact) return PowerWithExactExponent(a, b.Q, p, out);
    // An exponent known only within an interval: a positive base takes any; for 0 its sign decides, for a negative
    // base whole or not and the odd-root test, which must come out alike over the whole interval.
    const auto exponentAtEdge = [&] {
        return AtEdge(b, p, [&](const Value& edge) { return PowerOf(a, edge, p, out); });
    };
    if (a.Exact && a.Q == 0) {
        if (mpfr_sgn(b.Lo.get()) > 0) return Settle(0, p, out);
        if (mpfr_sgn(b.Hi.get()) < 0) return Outcome::NoValue;
        return exponentAtEdge();
    }
    ToInterval(a, p);
    if (mpfr_sgn(a.Hi.get()) < 0) {
        const mpq_class lo = b.Lo.Exact(), hi = b.Hi.Exact();
        mpz_class whole; // the least whole number at or above lo
        mpz_cdiv_q(whole.get_mpz_t(), lo.get_num_mpz_t(), lo.get_den_mpz_t());
        if (mpq_class(whole) <= hi) return exponentAtEdge();
        const RootPlace place = RootPlaceOf(lo);
        if (!(place == RootPlaceOf(hi))) return exponentAtEdge();
        if (!place.OddRoot()) return Outcome::NoValue;
        out = Negated(PositivePower(Negated(a), b, p));
        return Outcome::Value;
    }
    if (mpfr_sgn(a.Lo.get()) <= 0) return AtEdge(a, p, [&](const Value& edge) { return PowerOf(edge, b, p, out); });
    out = PositivePower(a, b, p);
    return Outcome::Value;
}

// n! as the evaluator takes it: the product of v, v - 1, ... over the factors greater than 1. Up to 2000 factors at
// the highest precision take a while: the caller hears each.
Outcome FactorialOf(Value a, mpfr_prec_t p, Value& out) {
    const auto factors = [](const mpq_class& v) -> long {
        if (v <= 1) return 0;
        const mpq_class k = v - 1;
        mpz_class c = k.get_num() / k.get_den();
        if (c * k.get_den() != k.get_num()) ++c; // ceil(v - 1)
        return c > MaxFactorialFactors ? MaxFactorialFactors + 1 : c.get_si();
    };
    if (a.Exact) {
        const long n = factors(a.Q);
        if (n > MaxFactorialFactors) return Outcome::NoValue;
        mpq_class product = 1;
        long i = 0;
        // A long fraction's factors would make a product of millions of bits: it goes on as an interval.
        for (; i < n && !BulkyExact(product); ++i) {
            product *= a.Q - i;
            if (!GoOn()) return Outcome::Stopped;
        }
        if (i == n) return Settle(product, p, out);
        out = ExactValue(product);
        ToInterval(out, p);
        for (; i < n; ++i) {
            Arithmetic(Kind::Mul, out, ExactValue(a.Q - i), p, out);
            if (!GoOn()) return Outcome::Stopped;
        }
        return Outcome::Value;
    }
    const long lo = factors(a.Lo.Exact()), hi = factors(a.Hi.Exact());
    if (lo != hi) return AtEdge(a, p, [&](const Value& edge) { return FactorialOf(edge, p, out); });
    if (lo > MaxFactorialFactors) return Outcome::NoValue;
    MpfrNumber one = Num(p);
    mpfr_set_ui(one.get(), 1, MPFR_RNDN);
    out = IntervalOf(one, one);
    for (long i = 0; i < lo; ++i) {
        Value factor = a;
        mpfr_sub_si(factor.Lo.get(), a.Lo.get(), i, MPFR_RNDD);
        mpfr_sub_si(factor.Hi.get(), a.Hi.get(), i, MPFR_RNDU);
        Arithmetic(Kind::Mul, out, factor, p, out);
        if (!GoOn()) return Outcome::Stopped;
    }
    return Outcome::Value;
}

// Sine and cosine of a whole multiple of 90 degrees.
bool QuarterTurnSine(const mpq_class& degrees, bool cosine, mpq_class& out) {
    const mpq_class quarters = degrees / 90;
    if (quarters.get_den() != 1) return false;
    mpz_class n = quarters.get_num() + (cosine ? 1 : 0);
    n = ((n % 4) + 4) % 4;
    static const int sines[] = {0, 1, 0, -1};
    out = sines[n.get_ui()];
    return true;
}

// The exact values of functions at the arguments where they are rational.
bool ExactFunction(Func f, const mpq_class& q, bool radian, mpq_class& out) {
    const auto powerOf = [&q](unsigned base, mpq_class& e) {
        // q = base^k for a whole k
        if (q <= 0) return false;
        mpz_class num = q.get_num(), den = q.get_den();
        long k = 0;
        if (den == 1) {
            while (num > 1 && mpz_divisible_ui_p(num.get_mpz_t(), base)) {
                num /= base;
                ++k;
            }
            if (num != 1) return false;
        } else {
            if (num != 1) return false;
            while (den > 1 && mpz_divisible_ui_p(den.get_mpz_t(), base)) {
                den /= base;
                --k;
            }
            if (den != 1) return false;
        }
        e = k;
        return true;
    };
    switch (f) {
    case Func::Abs:
        out = abs(q);
        return true;
    case Func::Sqr:
        out = q * q;
        return true;
    case Func::Sgn:
        out = sgn(q);
        return true;
    case Func::Sqrt:
        return ExactRoot(q, 2, out);
    case Func::Sin:
    case Func::Cos:
    case Func::Tan:
    case Func::Cot:
    case Func::Sec:
    case Func::Csc: {
        mpq_class s, c;
        if (radian) {
            if (q != 0) return false;
            s = 0;
            c = 1;
        } else if (!QuarterTurnSine(q, false, s) || !QuarterTurnSine(q, true, c)) {
            return false;
        }
        const mpq_class num = f == Func::Sin || f == Func::Tan ? s : f == Func::Cos || f == Func::Cot ? c : 1;
        const mpq_class den = f == Func::Sin || f == Func::Cos ? 1 : f == Func::Tan || f == Func::Sec ? c : s;
        if (den == 0) return false; // outside the domain (OutsideDomain)
        out = num / den;
        return true;
    }
    case Func::ArcSin:
    case Func::ArcTan:
    case Func::Sinh:
    case Func::Tanh:
    case Func::ArSinh:
    case Func::ArTanh:
        if (q == 0) {
            out = 0;
            return true;
        }
        if (f == Func::ArcSin && !radian && abs(q) == 1) {
            out = 90 * q;
            return true;
        }
        return false;
    case Func::ArcCos:
        if (q == 1) {
            out = 0;
            return true;
        }
        if (!radian && (q == 0 || q == -1)) {
            out = q == 0 ? 90 : 180;
            return true;
        }
        return false;
    case Func::Cosh:
        if (q != 0) return false;
        out = 1;
        return true;
    case Func::ArCosh:
        if (q != 1) return false;
        out = 0;
        return true;
    case Func::Ln:
        if (q != 1) return false;
        out = 0;
        return true;
    case Func::Ld:
        return powerOf(2, out);
    case Func::Log:
        return powerOf(10, out);
    default:
        return false;
    }
}

// Where the function has no value at all (exact argument). A rational angle in radians other than 0 is no zero of
// the sine or the cosine.
bool OutsideDomain(Func f, const mpq_class& q, bool radian) {
    mpq_class s = 1, c = 1;
    if (!radian) {
        QuarterTurnSine(q, false, s);
        QuarterTurnSine(q, true, c);
    } else if (q == 0) {
        s = 0;
    }
    switch (f) {
    case Func::Cot:
    case Func::Csc:
        return s == 0;
    case Func::Tan:
    case Func::Sec:
        return c == 0;
    case Func::Sqrt:
        return q < 0;
    case Func::Ln:
    case Func::Ld:
    case Func::Log:
        return q <= 0;
    case Func::ArcSin:
    case Func::ArcCos:
        return abs(q) > 1;
    case Func::ArCosh:
        return q < 1;
    case Func::ArTanh:
        return abs(q) >= 1;
    case Func::ArCoth:
        return abs(q) <= 1;
    case Func::Coth:
        return q == 0;
    default:
        return false;
    }
}

// The part of the interval's domain test: NoValue where all of it lies outside, Undecided where part of it.
Outcome IntervalDomain(Func f, const Value& a) {
    const auto below = [&a](long n, bool strict) {
        // all of a below n (or at most n)
        const int c = mpfr_cmp_si(a.Hi.get(), n);
        return strict ? c < 0 : c <= 0;
    };
    const auto above = [&a](long n, bool strict) {
        const int c = mpfr_cmp_si(a.Lo.get(), n);
        return strict ? c > 0 : c >= 0;
    };
    const auto test = [](bool allOutside, bool allInside) {
        return allOutside ? Outcome::NoValue : allInside ? Outcome::Value : Outcome::Undecided;
    };
    switch (f) {
    case Func::Sqrt:
        return test(below(0, true), above(0, false));
    case Func::Ln:
    case Func::Ld:
    case Func::Log:
        return test(below(0, false), above(0, true));
    case Func::ArcSin:
    case Func::ArcCos:
        return test(above(1, true) || below(-1, true), above(-1, false) && below(1, false));
    case Func::ArCosh:
        return test(below(1, true), above(1, false));
    case Func::ArTanh:
        return test(above(1, false) || below(-1, false), above(-1, true) && below(1, true));
    case Func::ArCoth:
        return test(above(-1, false) && below(1, false), above(1, true) || below(-1, true));
    case Func::Coth:
        return test(false, above(0, true) || below(0, true));
    default:
        return Outcome::Value;
    }
}

Outcome FunctionOf(Func f, Value a, const Context& ctx, Value& out) {
    const mpfr_prec_t p = ctx.Precision;
    if (a.Exact) {
        if (OutsideDomain(f, a.Q, ctx.Radian)) return Outcome::NoValue;
        mpq_class q;
        if (ExactFunction(f, a.Q, ctx.Radian, q)) return Settle(q, p, out);
    }
    const bool angular =
        f == Func::Sin || f == Func::Cos || f == Func::Tan || f == Func::Cot || f == Func::Sec || f == Func::Csc;
    if (angular && a.Exact) a = WithoutWholeTurns(a.Q, ctx.Radian, p);
    ToInterval(a, p);
    const auto atEdge = [&] { return AtEdge(a, p, [&](const Value& edge) { return FunctionOf(f, edge, ctx, out); }); };
    const Outcome domain = IntervalDomain(f, a);
    if (domain == Outcome::Undecided) return atEdge();
    if (domain != Outcome::Value) return domain;
    Value angle = a;
    if (angular && !ctx.Radian) {
        Value perDegree;
        Arithmetic(Kind::Div, PiInterval(p), ExactValue(180), p, perDegree);
        Arithmetic(Kind::Mul, a, perDegree, p, angle);
    }
    Value one = ExactValue(1);
    switch (f) {
    case Func::Abs:
        out = Magnitude(a);
        return Outcome::Value;
    case Func::Sqr:
        return WholePower(a, 2, p, out);
    case Func::Sgn:
        if (mpfr_sgn(a.Lo.get()) > 0) return Settle(1, p, out);
        if (mpfr_sgn(a.Hi.get()) < 0) return Settle(-1, p, out);
        return atEdge();
    case Func::Sqrt:
        out = Monotone(mpfr_sqrt, a, true, p);
        return Outcome::Value;
    case Func::Sin:
        out = SineOrCosine(false, angle, p);
        return Outcome::Value;
    case Func::Cos:
        out = SineOrCosine(true, angle, p);
        return Outcome::Value;
    case Func::Tan:
        return Arithmetic(Kind::Div, SineOrCosine(false, angle, p), SineOrCosine(true, angle, p), p, out);
    case Func::Cot:
        return Arithmetic(Kind::Div, SineOrCosine(true, angle, p), SineOrCosine(false, angle, p), p, out);
    case Func::Sec:
        return Arithmetic(Kind::Div, one, SineOrCosine(true, angle, p), p, out);
    case Func::Csc:
        return Arithmetic(Kind::Div, one, SineOrCosine(false, angle, p), p, out);
    case Func::ArcTan:
    case Func::ArcSin:
    case Func::ArcCos: {
        const Value r = f == Func::ArcTan   ? Monotone(mpfr_atan, a, true, p)
                        : f == Func::ArcSin ? Monotone(mpfr_asin, a, true, p)
                                            : Monotone(mpfr_acos, a, false, p);
        if (ctx.Radian) {
            out = r;
            return Outcome::Value;
        }
        Value perRadian;
        Arithmetic(Kind::Div, ExactValue(180), PiInterval(p), p, perRadian);
        return Arithmetic(Kind::Mul, r, perRadian, p, out);
    }
    case Func::Ln:
        out = Monotone(mpfr_log, a, true, p);
        return Outcome::Value;
    case Func::Ld:
        out = Monotone(mpfr_log2, a, true, p);
        return Outcome::Value;
    case Func::Log:
        out = Monotone(mpfr_log10, a, true, p);
        return Outcome::Value;
    case Func::Sinh:
        out = Monotone(mpfr_sinh, a, true, p);
        return Outcome::Value;
    case Func::Cosh:
        out = Monotone(mpfr_cosh, Magnitude(a), true, p);
        return Outcome::Value;
    case Func::Tanh:
        out = Monotone(mpfr_tanh, a, true, p);
        return Outcome::Value;
    case Func::Coth:
        return Arithmetic(Kind::Div, one, Monotone(mpfr_tanh, a, true, p), p, out);
    case Func::ArSinh:
        out = Monotone(mpfr_asinh, a, true, p);
        return Outcome::Value;
    case Func::ArCosh:
        out = Monotone(mpfr_acosh, a, true, p);
        return Outcome::Value;
    case Func::ArTanh:
        out = Monotone(mpfr_atanh, a, true, p);
        return Outcome::Value;
    case Func::ArCoth: {
        Value inverse;
        const Outcome o = Arithmetic(Kind::Div, one, a, p, inverse);
        if (o != Outcome::Value) return o;
        ToInterval(inverse, p);
        out = Monotone(mpfr_atanh, inverse, true, p);
        return Outcome::Value;
    }
    }
    return Outcome::NoValue;
}

Outcome Eval(const Node& n, const Context& ctx, Value& out) {
    const mpfr_prec_t p = ctx.Precision;
    switch (n.K) {
    case Kind::Number:
        out = ExactValue(n.Q);
        return Outcome::Value;
    case Kind::VarX:
        out = ExactValue(ctx.X);
        return Outcome::Value;
    case Kind::VarY:
        out = ExactValue(ctx.Y);
        return Outcome::Value;
    case Kind::Pi:
        out = PiInterval(p);
        return Outcome::Value;
    case Kind::E:
        out = EInterval(p);
        return Outcome::Value;
    default:
        break;
    }
    Value a, b;
    Outcome o = Eval(*n.A, ctx, a);
    if (o != Outcome::Value) return o;
    if (n.B) {
        o = Eval(*n.B, ctx, b);
        if (o != Outcome::Value) return o;
    }
    // Each step of a long formula at a high precision takes its time: the caller hears every one.
    if (!GoOn()) return Outcome::Stopped;
    switch (n.K) {
    case Kind::Neg:
        out = Negated(a);
        return Outcome::Value;
    case Kind::Add:
    case Kind::Sub:
    case Kind::Mul:
    case Kind::Div:
        o = Arithmetic(n.K, a, b, p, out);
        break;
    case Kind::Pow:
        o = PowerOf(a, b, p, out);
        break;
    case Kind::Fact:
        o = FactorialOf(a, p, out);
        break;
    default:
        o = FunctionOf(n.F, a, ctx, out);
        break;
    }
    if (looks.Stopped) return Outcome::Stopped;
    if (o != Outcome::Value) return o;
    // Beyond the extended range the evaluator has no value.
    if (out.Exact) return TooLargeExact(out.Q) ? Outcome::NoValue : Outcome::Value;
    if (mpfr_nan_p(out.Lo.get()) || mpfr_nan_p(out.Hi.get())) return Outcome::Undecided;
    // An end that overflowed MPFR's own range is beyond as well (an infinity has no exponent).
    const auto beyond = [](const MpfrNumber& end) {
        return mpfr_inf_p(end.get()) ||
               (mpfr_number_p(end.get()) && !mpfr_zero_p(end.get()) && mpfr_get_exp(end.get()) > ExtendedExponentLimit);
    };
    const bool loBeyond = beyond(out.Lo), hiBeyond = beyond(out.Hi);
    if (loBeyond && hiBeyond && mpfr_sgn(out.Lo.get()) == mpfr_sgn(out.Hi.get())) return Outcome::NoValue;
    if (loBeyond || hiBeyond) return Outcome::Undecided;
    // Far below the extended range an end is widened to 0 or to the tiny bound: an enclosure all the same, and one
    // whose ends stay a few thousand bits (an underflow leaves ends of 2^-1073741824).
    for (MpfrNumber* end : {&out.Lo, &out.Hi}) {
        if (mpfr_zero_p(end->get()) || mpfr_get_exp(end->get()) >= -TinyExponent) continue;
        const bool outwards = (end == &out.Lo) == (mpfr_sgn(end->get()) < 0);
        if (outwards)
            mpfr_set_si_2exp(end->get(), mpfr_sgn(end->get()), -TinyExponent, MPFR_RNDN);
        else
            mpfr_set_zero(end->get(), 1);
    }
    return Outcome::Value;
}

} // namespace

ExactFormula::ExactFormula() = default;
ExactFormula::~ExactFormula() = default;

bool ExactFormula::Parse(const QString& text, bool radian) {
    radian_ = radian;
    root_ = Parser(text).Parse();
    return root_ != nullptr;
}

FormulaOutcome ExactFormula::Evaluate(const mpq_class& x, const mpq_class& y, mpfr_prec_t precision, FormulaValue& out,
                                      const std::function<bool()>& goOn) const {
    if (!root_) return Outcome::NoValue;
    const Context ctx{x, y, precision, radian_};
    const Looks outer = looks;
    looks = {&goOn, false};
    const Outcome o = Eval(*root_, ctx, out);
    // A formula that is a constant alone (E) is stopped inside its one step.
    const bool stopped = looks.Stopped;
    looks = outer;
    if (stopped) return Outcome::Stopped;
    if (o != Outcome::Value) return o;
    // The evaluator's result is a double.
    MpfrNumber largest(precision);
    mpfr_set_d(largest.get(), DBL_MAX, MPFR_RNDN);
    if (out.Exact) return abs(out.Q) > mpq_class(DBL_MAX) ? Outcome::NoValue : Outcome::Value;
    if (mpfr_cmp(out.Lo.get(), largest.get()) > 0) return Outcome::NoValue;
    mpfr_neg(largest.get(), largest.get(), MPFR_RNDN);
    if (mpfr_cmp(out.Hi.get(), largest.get()) < 0) return Outcome::NoValue;
    if (mpfr_cmpabs(out.Lo.get(), largest.get()) > 0 || mpfr_cmpabs(out.Hi.get(), largest.get()) > 0)
        return Outcome::Undecided;
    return Outcome::Value;
}
