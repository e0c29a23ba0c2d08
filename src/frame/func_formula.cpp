#include "frame/func_formula.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <math.h>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/ProgramGlobals.h"
#include "platform/VectorState.h"

std::uint8_t FormulaError = 0;
bool RadianMode = false;
int PlotPointCount = 0;
int FormulaPassCount = 0;
detail::InlineChain detail::LastChain;

namespace {

constexpr Extended Pi = 3.14159265358979323846264338327950288L;
constexpr Extended DegToRad = Pi / 180;
constexpr Extended RadToDeg = 180 / Pi;
constexpr Extended FullTurn = 360;
constexpr Extended HalfTurn = 180;
constexpr Extended QuarterTurn = 90;
// Largest exponent taken as an integer power (multiplied out by squaring).
constexpr Extended MaxIntegerExponent = 2147483647;
// Tolerances of the odd-root test of a negative base: how close 1 / exponent must be to an odd integer.
constexpr Extended OddRootBelow = 1e-5L;
constexpr Extended OddRootAbove = 0.9999L;
// Refuse pathological texts instead of recursing or stacking without bound.
constexpr int MaxNesting = 100;
constexpr int MaxStack = 128;
// Compiled formulas kept for reuse, keyed on text and angle mode.
constexpr int CacheSize = 8;

// v - v is 0 for a finite v and NaN for an infinite or undefined one: fewer steps of the floating-point unit
// than a compare with the largest value, which has to be loaded first.
bool IsFinite(Extended v) {
    return !std::isnan(v - v);
}

bool IsOperator(QChar c) {
    const char16_t u = c.unicode();
    return u == '+' || u == '-' || u == '*' || u == '/' || u == '^';
}

bool IsDelimiter(QChar c) {
    return IsOperator(c) || c == u'(' || c == u')';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// ---------------------------------------------------------------------------------------------------------------
// Functions

enum class Func : std::uint8_t {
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
    Lg,
    Sinh,
    Cosh,
    Tanh,
    Coth,
    ArSinh,
    ArCosh,
    ArTanh,
    ArCoth,
};

struct FuncName {
    const char* name;
    Func func;
};

const std::array<FuncName, 25> FuncNames = {{
    {"ABS", Func::Abs},       {"SQR", Func::Sqr},       {"SQRT", Func::Sqrt},     {"SGN", Func::Sgn},
    {"COT", Func::Cot},       {"SIN", Func::Sin},       {"COS", Func::Cos},       {"CSC", Func::Csc},
    {"SEC", Func::Sec},       {"TAN", Func::Tan},       {"ARCTAN", Func::ArcTan}, {"ARCSIN", Func::ArcSin},
    {"ARCCOS", Func::ArcCos}, {"LN", Func::Ln},         {"LD", Func::Ld},         {"LOG", Func::Log},
    {"LG", Func::Lg},         {"SINH", Func::Sinh},     {"COSH", Func::Cosh},     {"TANH", Func::Tanh},
    {"COTH", Func::Coth},     {"ARSINH", Func::ArSinh}, {"ARCOSH", Func::ArCosh}, {"ARTANH", Func::ArTanh},
    {"ARCOTH", Func::ArCoth},
}};

bool FindFunction(QStringView name, Func& func) {
    for (const FuncName& f : FuncNames)
        if (name == QLatin1StringView(f.name)) {
            func = f.func;
            return true;
        }
    return false;
}

// The functions whose argument or value is an angle, in degrees or radians by the mode.
bool UsesAngles(Func f) {
    switch (f) {
    case Func::Sin:
    case Func::Cos:
    case Func::Tan:
    case Func::Cot:
    case Func::Csc:
    case Func::Sec:
    case Func::ArcSin:
    case Func::ArcCos:
    case Func::ArcTan:
        return true;
    default:
        return false;
    }
}

// The transcendental functions run in double precision wherever argument and result fit: the long double
// library versions are several times slower, and 16 digits are more than any caller shows.
bool FitsDouble(Extended v) {
    const Extended a = std::fabs(v);
    return a == 0 || (a >= std::numeric_limits<double>::min() && a <= std::numeric_limits<double>::max());
}

// Set while a formula is folded for EvaluateConstantFormula: its caller shows digits that a difference of two
// nearly equal function values (LN(Y)-LN(X) near a million) keeps only in extended precision.
bool foldInFullPrecision = false;

template <double (*Fast)(double), Extended (*Full)(Extended)> Extended Transcendental(Extended v) {
    if (!foldInFullPrecision && FitsDouble(v)) {
        const double r = Fast(double(v));
        if (FitsDouble(r)) return r;
    }
    return Full(v);
}

// A library function at the precision of T: constants are folded in extended precision, formulas run in
// double precision (every caller stores doubles, and double steps are several times faster).
template <double (*Fast)(double), Extended (*Full)(Extended), typename T> T Lib(T v) {
    if constexpr (std::is_same_v<T, double>)
        return Fast(v);
    else
        return Transcendental<Fast, Full>(v);
}

Extended Sin(Extended v) {
    return Transcendental<::sin, ::sinl>(v);
}
Extended Cos(Extended v) {
    return Transcendental<::cos, ::cosl>(v);
}

// Sine of an angle in degrees, exact at the multiples of 90 degrees.
Extended SinDeg(Extended v) {
    Extended r = std::fmod(v, FullTurn); // exact
    if (r > HalfTurn)
        r -= FullTurn;
    else if (r < -HalfTurn)
        r += FullTurn;
    if (r == 0 || r == HalfTurn || r == -HalfTurn) return 0;
    if (r == QuarterTurn) return 1;
    if (r == -QuarterTurn) return -1;
    if (r > QuarterTurn)
        r = HalfTurn - r;
    else if (r < -QuarterTurn)
        r = -HalfTurn - r;
    return Sin(r * DegToRad);
}

Extended CosDeg(Extended v) {
    Extended r = std::fmod(std::fabs(v), FullTurn);
    if (r > HalfTurn) r = FullTurn - r;
    if (r == QuarterTurn) return 0;
    if (r == 0) return 1;
    if (r == HalfTurn) return -1;
    if (r < QuarterTurn) return Cos(r * DegToRad);
    return -Cos((HalfTurn - r) * DegToRad);
}

// Sine and cosine of an angle in degrees in double precision, exact at the multiples of 90 degrees. The angle is
// split into a quadrant q and a rest r in [-45, 45] degrees; v - 90 q is exact, so the reduction loses nothing.
constexpr double DegToRadDouble = 3.14159265358979323846 / 180;
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to an integer, half to even, without a call.
constexpr double RoundingShift = 6755399441055744.0;
constexpr double LargestQuadrantAngle = 1e15; // beyond, the extended-precision reduction

// The rest of v after whole quadrants, and the quadrant number modulo 4 (plus `shift` quadrants).
struct Quadrant {
    double rest;
    unsigned n;
};
inline Quadrant ReduceDegrees(double v, unsigned shift) {
    constexpr double Quarter = 90; // in double: the steps below must not run in extended precision
    const double shifted = v * (1 / Quarter) + RoundingShift;
    const double q = shifted - RoundingShift;
    // The low bits of the shifted value are those of q, in two's complement for negative q.
    const unsigned n = unsigned(std::bit_cast<std::uint64_t>(shifted)) + shift;
    return {v - q * Quarter, n & 3U};
}

// Sine and cosine of an angle of at most 45 degrees (pi/4) in radians, by their Taylor series up to the first
// term below the last bit of a double (x^19 / 19! < 1e-19 here). The reduction leaves only such angles, and on them
// a few multiplications cost less than the library's general routines.
constexpr int TaylorTerms = 8; // after the first
// (-1)^n / (2n + first)! for n = 1 ... TaylorTerms: the coefficients in x^2 of the sine (first 1) and cosine (0).
constexpr std::array<double, TaylorTerms> TaylorCoefficients(int first) {
    std::array<double, TaylorTerms> c{};
    double factorial = 1;
    for (int k = 2; k <= first; ++k)
        factorial *= k;
    for (int n = 1; n <= TaylorTerms; ++n) {
        factorial *= double(2 * n + first - 1) * double(2 * n + first);
        c[std::size_t(n - 1)] = (n % 2 != 0 ? -1 : 1) / factorial;
    }
    return c;
}
constexpr std::array<double, TaylorTerms> SineCoefficients = TaylorCoefficients(1);
constexpr std::array<double, TaylorTerms> CosineCoefficients = TaylorCoefficients(0);
// The polynomial c0 + c1 z + ... + c7 z^7 in pairs (Estrin's scheme): the pairs are independent, so the value is
// ready in half the time of one multiplication after another.
static_assert(TaylorTerms == 8);
inline double Estrin(const std::array<double, TaylorTerms>& c, double z) {
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double low = (c[0] + c[1] * z) + z2 * (c[2] + c[3] * z);
    const double high = (c[4] + c[5] * z) + z2 * (c[6] + c[7] * z);
    return low + z4 * high;
}
inline double SmallSine(double x) {
    const double z = x * x;
    return x + x * z * Estrin(SineCoefficients, z);
}
inline double SmallCosine(double x) {
    const double z = x * x;
    return 1 + z * Estrin(CosineCoefficients, z);
}

// Sine of the quadrant (n * 90 + rest) degrees.
inline double QuadrantSine(Quadrant a) {
    if (a.rest == 0) return a.n == 1 ? 1.0 : (a.n == 3 ? -1.0 : 0.0);
    const double r = a.rest * DegToRadDouble;
    const double v = (a.n & 1U) ? SmallCosine(r) : SmallSine(r);
    return (a.n & 2U) ? -v : v;
}

// Angles too large for the double reduction, and values that are not finite.
[[gnu::noinline]] double SinDegLarge(double v) {
    return double(SinDeg(Extended(v)));
}
[[gnu::noinline]] double CosDegLarge(double v) {
    return double(CosDeg(Extended(v)));
}
// Inline where the programs run: a call per value costs as much as a good part of the sine.
[[gnu::always_inline]] inline double SinDeg(double v) {
    if (!(std::fabs(v) < LargestQuadrantAngle)) [[unlikely]]
        return SinDegLarge(v);
    return QuadrantSine(ReduceDegrees(v, 0));
}
[[gnu::always_inline]] inline double CosDeg(double v) {
    if (!(std::fabs(v) < LargestQuadrantAngle)) [[unlikely]]
        return CosDegLarge(v);
    return QuadrantSine(ReduceDegrees(v, 1));
}

Extended SinA(Extended v, bool radian) {
    return radian ? Sin(v) : SinDeg(v);
}
Extended CosA(Extended v, bool radian) {
    return radian ? Cos(v) : CosDeg(v);
}
double SinA(double v, bool radian) {
    return radian ? ::sin(v) : SinDeg(v);
}
double CosA(double v, bool radian) {
    return radian ? ::cos(v) : CosDeg(v);
}

bool IsFinite(double v) {
    return v - v == 0;
}

// The tangent with one library call; false at the odd multiples of 90 degrees.
bool TanA(double v, bool radian, double& out) {
    if (radian) {
        out = ::tan(v); // the cosine of a double is never exactly 0
        return true;
    }
    if (!(std::fabs(v) < LargestQuadrantAngle)) {
        const Extended c = CosDeg(Extended(v));
        if (c == 0) return false;
        out = double(SinDeg(Extended(v)) / c);
        return true;
    }
    const Quadrant a = ReduceDegrees(v, 0);
    if (a.rest == 0) {
        if (a.n & 1U) return false;
        out = 0;
        return true;
    }
    const double r = a.rest * DegToRadDouble;
    const double sine = SmallSine(r);
    const double cosine = SmallCosine(r);
    out = (a.n & 1U) ? -cosine / sine : sine / cosine; // tan(90 + r) = -cot r
    return true;
}

// The value of a function, or false for an argument outside its domain.
template <typename T> bool ApplyFunction(Func f, T v, bool radian, T& out) {
    if (!IsFinite(v)) return false;
    const T angle = radian ? 1 : T(RadToDeg);
    switch (f) {
    case Func::Abs:
        out = std::fabs(v);
        break;
    case Func::Sqr:
        out = v * v;
        break;
    case Func::Sqrt:
        if (v < 0) return false;
        out = std::sqrt(v);
        break;
    case Func::Sgn:
        out = v < 0 ? -1 : (v > 0 ? 1 : 0);
        break;
    case Func::Cot: {
        const T s = SinA(v, radian);
        if (s == 0) return false;
        out = CosA(v, radian) / s;
        break;
    }
    case Func::Sin:
        out = SinA(v, radian);
        break;
    case Func::Cos:
        out = CosA(v, radian);
        break;
    case Func::Csc: {
        const T s = SinA(v, radian);
        if (s == 0) return false;
        out = 1 / s;
        break;
    }
    case Func::Sec: {
        const T c = CosA(v, radian);
        if (c == 0) return false;
        out = 1 / c;
        break;
    }
    case Func::Tan:
        if constexpr (std::is_same_v<T, double>) {
            if (!TanA(v, radian, out)) return false;
        } else {
            const T c = CosA(v, radian);
            if (c == 0) return false;
            out = SinA(v, radian) / c;
        }
        break;
    case Func::ArcTan:
        out = Lib<::atan, ::atanl>(v) * angle;
        break;
    case Func::ArcSin:
        if (v < -1 || v > 1) return false;
        out = Lib<::asin, ::asinl>(v) * angle;
        break;
    case Func::ArcCos:
        if (v < -1 || v > 1) return false;
        out = Lib<::acos, ::acosl>(v) * angle;
        break;
    case Func::Ln:
        if (v <= 0) return false;
        out = Lib<::log, ::logl>(v);
        break;
    case Func::Ld:
        if (v <= 0) return false;
        out = Lib<::log2, ::log2l>(v);
        break;
    case Func::Log:
    case Func::Lg:
        if (v <= 0) return false;
        out = Lib<::log10, ::log10l>(v);
        break;
    case Func::Sinh:
        out = Lib<::sinh, ::sinhl>(v);
        break;
    case Func::Cosh:
        out = Lib<::cosh, ::coshl>(v);
        break;
    case Func::Tanh:
        out = Lib<::tanh, ::tanhl>(v);
        break;
    case Func::Coth:
        if (v == 0) return false;
        out = 1 / Lib<::tanh, ::tanhl>(v);
        break;
    case Func::ArSinh:
        out = Lib<::asinh, ::asinhl>(v);
        break;
    case Func::ArCosh:
        if (v < 1) return false;
        out = Lib<::acosh, ::acoshl>(v);
        break;
    case Func::ArTanh:
        if (v <= -1 || v >= 1) return false;
        out = Lib<::atanh, ::atanhl>(v);
        break;
    case Func::ArCoth:
        if (v >= -1 && v <= 1) return false;
        out = Lib<::atanh, ::atanhl>(1 / v);
        break;
    }
    return IsFinite(out);
}

// ---------------------------------------------------------------------------------------------------------------
// Powers

// Base to a non-negative integer power, by squaring.
template <typename T> T IntegerPower(T base, unsigned long long n) {
    T result = 1;
    while (n != 0) {
        if (n & 1U) result *= base;
        n >>= 1U;
        if (n != 0) base *= base;
    }
    return result;
}

double RealPower(double base, double exponent) {
    return std::pow(base, exponent);
}

Extended RealPower(Extended base, Extended exponent) {
    if (!foldInFullPrecision && FitsDouble(base) && FitsDouble(exponent)) {
        const double r = std::pow(double(base), double(exponent));
        if (FitsDouble(r)) return r;
    }
    return std::pow(base, exponent);
}

// The power, or false when it has no real value or does not fit.
template <typename T> bool Power(T base, T exponent, T& out) {
    if (std::isnan(base) || std::isnan(exponent)) return false;
    if (exponent == 0) {
        out = 1;
        return true;
    }
    if (base == 0 && exponent > 0) {
        out = 0;
        return true;
    }
    if (!IsFinite(base) || !IsFinite(exponent)) return false;
    if (exponent == std::trunc(exponent)) {
        if (std::fabs(exponent) <= MaxIntegerExponent) {
            const auto n = static_cast<long long>(exponent);
            const T p = IntegerPower(base, static_cast<unsigned long long>(n < 0 ? -n : n));
            if (n > 0)
                out = p;
            else if (p == 0)
                return false; // zero to a negative power
            else
                out = IsFinite(p) ? 1 / p : 0;
        } else {
            if (base == 0) return false;
            out = std::pow(base, exponent); // the sign follows the parity of the exponent
        }
        return IsFinite(out);
    }
    if (base > 0) {
        out = RealPower(base, exponent);
        return IsFinite(out);
    }
    if (base == 0) return false; // zero to a negative fractional power
    // Negative base: only an odd root (exponent the reciprocal of an odd integer) has a real value.
    const T r = 1 / exponent;
    const T fraction = std::fabs(r - std::trunc(r));
    const bool oddBelow = fraction < OddRootBelow && std::fmod(std::trunc(r), 2) != 0;
    const bool oddAbove = fraction > OddRootAbove && std::fmod(std::trunc(r - 1), 2) != 0;
    if (!oddBelow && !oddAbove) return false;
    out = -RealPower(-base, exponent);
    return IsFinite(out);
}

// ---------------------------------------------------------------------------------------------------------------
// Numbers

// Reads a number written with "." or "," as decimal sign and an optional exponent ("6.626E-34").
bool ReadNumber(QStringView text, Extended& out) {
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    qsizetype i = 0;
    const qsizetype n = text.size();
    int digits = 0;
    while (i < n && IsDigit(text[i]))
        ascii += char(text[i++].unicode()), ++digits;
    if (i < n && (text[i] == u'.' || text[i] == u',')) {
        ascii += '.';
        ++i;
        while (i < n && IsDigit(text[i]))
            ascii += char(text[i++].unicode()), ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ascii += 'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) ascii += char(text[i++].unicode());
        int exponentDigits = 0;
        while (i < n && IsDigit(text[i]))
            ascii += char(text[i++].unicode()), ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (i != n) return false;
    Extended value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) return false;
    out = value;
    return IsFinite(value);
}

// ---------------------------------------------------------------------------------------------------------------
// Compiled form: a flat stack program with the top of the stack kept apart.

enum class Op : std::uint8_t {
    LoadC, // the first value of a program: nothing below it on the stack
    LoadX,
    LoadK,
    PushC,
    PushX,
    PushK,
    Add,
    AddC,
    AddX,
    Sub,
    SubC,
    SubX,
    RSubC, // c - top
    RSubX,
    Mul,
    MulC,
    MulX,
    Div,
    DivC, // c is finite and not 0
    DivX,
    RDivC, // c / top
    RDivX,
    Pow,
    PowI, // integer exponent n
    PowC,
    PowX,
    RPowC, // c ^ top
    RPowX,
    Sqr, // top * top
    Cube,
    Neg,
    Call,
    SinRad, // the sine and cosine of the angle
    CosRad,
    SinDeg,
    CosDeg,
    Abs,
    Sqrt,
    Ln,
    Fact,
    End,
};

// Programs run in double precision: the constants are folded in extended precision and then rounded once.
struct Instr {
    double c = 0;
    long long n = 0;
    Op op = Op::End;
    Func func = Func::Abs;
};

struct Program {
    std::vector<Instr> code;
    bool failed = false; // the text cannot be evaluated at all
    // The whole text folded to one value (no variable in it), in the extended precision it was worked out in.
    bool constant = false;
    Extended value = 0;
    bool usesX = false;
    bool usesK = false;
    bool radian = false;
    int passCount = 1;
    std::size_t length = 0; // the instructions before End
    // LoadX and then only steps on the one running value: no stack, no call out of line.
    bool chain = false;
    // An angle function occurs in the text (perhaps folded into a constant): the program holds for one mode only.
    bool angles = false;
};

// The steps that work on the running value alone, with at most a constant or X beside it.
bool IsChainStep(Op op) {
    switch (op) {
    case Op::AddC:
    case Op::AddX:
    case Op::SubC:
    case Op::SubX:
    case Op::RSubC:
    case Op::RSubX:
    case Op::MulC:
    case Op::MulX:
    case Op::DivC:
    case Op::DivX:
    case Op::RDivC:
    case Op::RDivX:
    case Op::Sqr:
    case Op::Cube:
    case Op::Neg:
    case Op::PowI:
    case Op::SinRad:
    case Op::CosRad:
    case Op::SinDeg:
    case Op::CosDeg:
    case Op::Abs:
    case Op::Sqrt:
    case Op::Ln:
        return true;
    default:
        return false;
    }
}

// What a parsed piece of the formula stands for: a value known now, X, K, a multiple c * X with c known now, or
// code already emitted.
struct Operand {
    enum Kind { Const, VarX, VarK, Scaled, Code } kind = Const;
    Extended c = 0;
    std::size_t start = 0; // first instruction of Code
};

// A power of two: dividing by it is multiplying by its reciprocal, exactly.
bool ExactReciprocal(Extended v) {
    int exponent = 0;
    return v != 0 && IsFinite(v) && std::fabs(std::frexp(v, &exponent)) == 0.5L;
}

class Compiler {
public:
    Compiler(QStringView text, bool radian) : s(text), radian(radian) {}

    Program Compile() {
        Program prog;
        Operand result;
        if (!ParseSum(0, result) || pos != s.size()) {
            prog.failed = true;
            return prog;
        }
        prog.constant = result.kind == Operand::Const;
        prog.value = result.c;
        Materialize(result, code.size());
        Emit(Op::End);
        // The first push has nothing below it to keep.
        Instr& first = code.front();
        if (first.op == Op::PushC)
            first.op = Op::LoadC;
        else if (first.op == Op::PushX)
            first.op = Op::LoadX;
        else if (first.op == Op::PushK)
            first.op = Op::LoadK;
        prog.code = std::move(code);
        prog.length = prog.code.size() - 1;
        prog.failed = !FitsStack(prog.code);
        for (const Instr& in : prog.code) {
            switch (in.op) {
            case Op::LoadX:
            case Op::PushX:
            case Op::AddX:
            case Op::SubX:
            case Op::RSubX:
            case Op::MulX:
            case Op::DivX:
            case Op::RDivX:
            case Op::PowX:
            case Op::RPowX:
                prog.usesX = true;
                break;
            case Op::LoadK:
            case Op::PushK:
                prog.usesK = true;
                break;
            default:
                break;
            }
        }
        prog.angles = angles;
        prog.chain = !prog.failed && prog.code.front().op == Op::LoadX &&
                     std::all_of(prog.code.begin() + 1, prog.code.begin() + std::ptrdiff_t(prog.length),
                                 [](const Instr& in) { return IsChainStep(in.op); });
        return prog;
    }

private:
    QStringView s;
    bool radian;
    bool angles = false;
    qsizetype pos = 0;
    std::vector<Instr> code;

    QChar Peek() const { return pos < s.size() ? s[pos] : QChar(); }
    bool AtEnd() const { return pos >= s.size(); }

    void Emit(Op op, Extended c = 0, long long n = 0, Func f = Func::Abs) {
        Instr in;
        in.op = op;
        in.c = double(c);
        in.n = n;
        in.func = f;
        code.push_back(in);
    }

    // Puts a leaf value on the stack; at position `at` when code for later operands is already emitted.
    void Materialize(Operand& a, std::size_t at) {
        if (a.kind == Operand::Code) return;
        std::array<Instr, 2> leaf;
        leaf[0].op = a.kind == Operand::Const ? Op::PushC : (a.kind == Operand::VarK ? Op::PushK : Op::PushX);
        leaf[0].c = double(a.c);
        std::size_t n = 1;
        if (a.kind == Operand::Scaled && double(a.c) != 1) {
            const double factor = double(a.c);
            // 0 * X as X - X: 0 for a finite X and undefined for the others, as the terms that cancelled are.
            leaf[1].op = factor == 0 ? Op::SubX : (factor == -1 ? Op::Neg : Op::MulC);
            leaf[1].c = factor;
            n = 2;
        }
        code.insert(code.begin() + static_cast<std::ptrdiff_t>(at), leaf.begin(), leaf.begin() + std::ptrdiff_t(n));
        a.kind = Operand::Code;
        a.start = at;
    }

    // Multiples of X gathered into one, c * X with c worked out in extended precision like every constant part:
    // X+2*X+3*X costs one multiplication, and for integer multiples the value is the exact one rounded once.
    // Division only by a power of two, which is exact, so that X/3 stays a correctly rounded quotient.
    static bool FoldMultiple(char16_t o, Operand& a, const Operand& b) {
        const auto factorOf = [](const Operand& v, Extended& c) {
            c = v.kind == Operand::VarX ? 1 : v.c;
            return v.kind == Operand::VarX || v.kind == Operand::Scaled;
        };
        Extended ca = 0;
        Extended cb = 0;
        const bool multipleA = factorOf(a, ca);
        const bool multipleB = factorOf(b, cb);
        Extended factor;
        if (multipleA && multipleB && (o == '+' || o == '-'))
            factor = o == '+' ? ca + cb : ca - cb;
        else if (o == '*' && multipleA && b.kind == Operand::Const)
            factor = ca * b.c;
        else if (o == '*' && multipleB && a.kind == Operand::Const)
            factor = a.c * cb;
        else if (o == '/' && multipleA && b.kind == Operand::Const && ExactReciprocal(b.c))
            factor = ca / b.c;
        else
            return false;
        // The step runs in double precision: a factor beyond its range keeps the steps as written.
        if (!FitsDouble(factor)) return false;
        a.kind = Operand::Scaled;
        a.c = factor;
        return true;
    }

    static bool FitsStack(const std::vector<Instr>& prog) {
        int depth = 0;
        int maxDepth = 0;
        for (const Instr& in : prog) {
            switch (in.op) {
            case Op::PushC:
            case Op::PushX:
            case Op::PushK:
                ++depth;
                break;
            case Op::Add:
            case Op::Sub:
            case Op::Mul:
            case Op::Div:
            case Op::Pow:
                --depth;
                break;
            default:
                break;
            }
            maxDepth = std::max(maxDepth, depth);
        }
        return maxDepth < MaxStack;
    }

    static bool Fold(QChar op, Extended a, Extended b, Extended& out) {
        switch (op.unicode()) {
        case '+':
            out = a + b;
            break;
        case '-':
            out = a - b;
            break;
        case '*':
            out = a * b;
            break;
        case '/':
            if (b == 0) return false;
            out = a / b;
            break;
        case '^':
            return Power(a, b, out);
        default:
            return false;
        }
        return IsFinite(out);
    }

    void Combine(QChar op, Operand& a, Operand b) {
        if (a.kind == Operand::Const && b.kind == Operand::Const) {
            Extended v;
            if (Fold(op, a.c, b.c, v)) {
                a.c = v;
                return;
            }
        }
        const char16_t o = op.unicode();
        if (FoldMultiple(o, a, b)) return;
        if ((o == '+' || o == '*') && a.kind == Operand::Const && b.kind == Operand::VarX) std::swap(a, b);
        // Right operand a constant or X: one instruction on the left operand.
        if (b.kind == Operand::Const || b.kind == Operand::VarX) {
            const bool isX = b.kind == Operand::VarX;
            const Extended c = b.c;
            Materialize(a, code.size());
            switch (o) {
            case '+':
                Emit(isX ? Op::AddX : Op::AddC, c);
                break;
            case '-':
                Emit(isX ? Op::SubX : Op::SubC, c);
                break;
            case '*':
                Emit(isX ? Op::MulX : Op::MulC, c);
                break;
            case '/':
                if (!isX && (double(c) == 0 || !IsFinite(double(c)))) {
                    Emit(Op::PushC, c);
                    Emit(Op::Div);
                } else {
                    Emit(isX ? Op::DivX : Op::DivC, c);
                }
                break;
            default:
                if (isX)
                    Emit(Op::PowX);
                else if (c == 2)
                    Emit(Op::Sqr);
                else if (c == 3)
                    Emit(Op::Cube);
                else if (c == std::trunc(c) && std::fabs(c) <= MaxIntegerExponent && c != 0)
                    Emit(Op::PowI, c, static_cast<long long>(c));
                else
                    Emit(Op::PowC, c);
                break;
            }
            return;
        }
        // Left operand a constant or X, right operand code: one instruction on the right operand.
        if ((a.kind == Operand::Const || a.kind == Operand::VarX) && b.kind == Operand::Code) {
            const bool isX = a.kind == Operand::VarX;
            const Extended c = a.c;
            switch (o) {
            case '+':
                Emit(isX ? Op::AddX : Op::AddC, c);
                break;
            case '-':
                Emit(isX ? Op::RSubX : Op::RSubC, c);
                break;
            case '*':
                Emit(isX ? Op::MulX : Op::MulC, c);
                break;
            case '/':
                Emit(isX ? Op::RDivX : Op::RDivC, c);
                break;
            default:
                Emit(isX ? Op::RPowX : Op::RPowC, c);
                break;
            }
            a = b;
            return;
        }
        Materialize(a, b.kind == Operand::Code ? b.start : code.size());
        Materialize(b, code.size());
        switch (o) {
        case '+':
            Emit(Op::Add);
            break;
        case '-':
            Emit(Op::Sub);
            break;
        case '*':
            Emit(Op::Mul);
            break;
        case '/':
            Emit(Op::Div);
            break;
        default:
            Emit(Op::Pow);
            break;
        }
    }

    void Negate(Operand& a) {
        if (a.kind == Operand::VarX) a = Operand{Operand::Scaled, 1};
        if (a.kind == Operand::Const || a.kind == Operand::Scaled) {
            a.c = -a.c;
            return;
        }
        Materialize(a, code.size());
        Emit(Op::Neg);
    }

    void Factorial(Operand& a) {
        if (a.kind == Operand::Const) {
            const Extended v = ::Factorial(false, a.c);
            if (v != 0) {
                a.c = v;
                return;
            }
        }
        Materialize(a, code.size());
        Emit(Op::Fact);
    }

    void Call(Func f, Operand& a) {
        angles = angles || UsesAngles(f);
        if (a.kind == Operand::Const) {
            Extended v = 0;
            if (ApplyFunction(f, a.c, radian, v)) {
                a.c = v;
                return;
            }
        }
        Materialize(a, code.size());
        if (f == Func::Sin)
            Emit(radian ? Op::SinRad : Op::SinDeg);
        else if (f == Func::Cos)
            Emit(radian ? Op::CosRad : Op::CosDeg);
        else if (f == Func::Sqrt)
            Emit(Op::Sqrt);
        else if (f == Func::Abs)
            Emit(Op::Abs);
        else if (f == Func::Ln)
            Emit(Op::Ln);
        else
            Emit(Op::Call, 0, 0, f);
    }

    // sum := [sign] term { ("+" | "-") term }; an empty part is 0.
    bool ParseSum(int depth, Operand& out) {
        if (AtEnd() || Peek() == u')') {
            out = Operand{};
            return true;
        }
        QChar sign;
        if (Peek() == u'+' || Peek() == u'-') sign = s[pos++];
        if (!ParseTerm(depth, out)) return false;
        if (sign == u'-') Negate(out); // a leading sign covers the whole term, powers included
        while (Peek() == u'+' || Peek() == u'-') {
            const QChar op = s[pos++];
            Operand b;
            b.start = code.size();
            if (!ParseTerm(depth, b)) return false;
            Combine(op, out, b);
        }
        return true;
    }

    bool ParseTerm(int depth, Operand& out) {
        if (!ParsePower(depth, out)) return false;
        while (Peek() == u'*' || Peek() == u'/') {
            const QChar op = s[pos++];
            Operand b;
            if (!ParsePower(depth, b)) return false;
            Combine(op, out, b);
        }
        return true;
    }

    // Powers are taken from left to right: 2^3^2 is 64.
    bool ParsePower(int depth, Operand& out) {
        if (!ParseFactor(depth, out)) return false;
        while (Peek() == u'^') {
            ++pos;
            Operand b;
            if (!ParseFactor(depth, b)) return false;
            Combine(u'^', out, b);
        }
        return true;
    }

    // A sign straight after an operator belongs to the value that follows (2^-1, 2*-3).
    bool ParseFactor(int depth, Operand& out) {
        if (Peek() == u'+' || Peek() == u'-') {
            const QChar sign = s[pos++];
            if (!ParsePrimary(depth, out)) return false;
            if (sign == u'-') Negate(out);
            return true;
        }
        return ParsePrimary(depth, out);
    }

    // n! binds tighter than a sign: -3! is -6.
    void ParseFactorials(Operand& a) {
        while (Peek() == u'!') {
            ++pos;
            Factorial(a);
        }
    }

    bool ParseGroup(int depth, Operand& out) {
        if (depth >= MaxNesting) return false;
        ++pos; // "("
        if (Peek() == u')') return false; // "()" and "SIN()" stand for no value
        if (!ParseSum(depth + 1, out)) return false;
        if (Peek() != u')') return false;
        ++pos;
        return true;
    }

    bool ParsePrimary(int depth, Operand& out) {
        out = Operand{};
        out.start = code.size();
        if (AtEnd() || IsOperator(Peek()) || Peek() == u')') return false;
        if (Peek() == u'(') {
            if (!ParseGroup(depth, out)) return false;
            ParseFactorials(out);
            return true;
        }

        const qsizetype begin = pos;
        while (!AtEnd() && !IsDelimiter(Peek()))
            ++pos;
        // A number in exponent notation goes on over the sign of its exponent.
        if ((Peek() == u'+' || Peek() == u'-') && pos > begin && (s[pos - 1] == u'E' || s[pos - 1] == u'e') &&
            pos + 1 < s.size() && IsDigit(s[pos + 1])) {
            Extended probe;
            qsizetype end = pos + 1;
            while (end < s.size() && !IsDelimiter(s[end]))
                ++end;
            if (ReadNumber(s.mid(begin, end - begin), probe)) pos = end;
        }
        QStringView word = s.mid(begin, pos - begin);
        int factorials = 0;
        while (word.endsWith(u'!')) {
            word.chop(1);
            ++factorials;
        }
        word = word.trimmed();

        if (Peek() == u'(') {
            Func f;
            if (factorials > 0 || !FindFunction(word, f)) return false;
            Operand arg;
            if (!ParseGroup(depth, arg)) return false;
            Call(f, arg);
            out = arg;
            ParseFactorials(out);
        } else if (word.isEmpty()) {
            return false;
        } else if (IsDigit(word.front()) || word.front() == u'.' || word.front() == u',') {
            out.kind = Operand::Const;
            if (!ReadNumber(word, out.c)) return false;
        } else if (word == u"K") {
            out.kind = Operand::VarK;
        } else if (word == u"PI") {
            out.c = Pi;
        } else if (word == u"E") {
            out.c = std::exp(Extended(1));
        } else {
            out.kind = Operand::VarX; // any other name stands for X
        }
        for (int i = 0; i < factorials; ++i)
            Factorial(out);
        return true;
    }
};

// ---------------------------------------------------------------------------------------------------------------
// Evaluation

// The operations that call out of line; top is in memory anyway around such a call.
[[gnu::noinline]] bool SlowStep(const Instr& in, bool radian, double x, double& top) {
    switch (in.op) {
    case Op::PowC:
        return Power(top, in.c, top);
    case Op::PowX:
        return Power(top, x, top);
    case Op::RPowC:
        return Power(in.c, top, top);
    case Op::RPowX:
        return Power(x, top, top);
    case Op::Call:
        if (in.func == Func::Tan) { // straight to its kernel, with the outcome ApplyFunction gives
            double t;
            const bool defined = TanA(top, radian, t);
            top = t;
            return defined && IsFinite(t);
        }
        return ApplyFunction(in.func, top, radian, top);
    case Op::Fact: {
        if (!IsFinite(top)) return false;
        const Extended product = Factorial(false, top);
        top = double(product);
        return top != 0 && IsFinite(top); // 0: overflow
    }
    default:
        return true;
    }
}

[[gnu::noinline]] bool PowerStep(double base, double& top) {
    return Power(base, top, top);
}

// One step of a program; false when the value is outside the step's domain. A chain (General false) has
// only the steps IsChainStep accepts: no stack and no call out of line. Inlined into both loops, so that each
// has one switch and the running value stays in a register.
template <bool General>
[[gnu::always_inline]] inline bool Step(const Instr& in, double x, double k, bool radian, double& top, double*& sp) {
    if constexpr (!General)
        if (!IsChainStep(in.op)) __builtin_unreachable();
    switch (in.op) {
    case Op::AddC:
        top += in.c;
        break;
    case Op::AddX:
        top += x;
        break;
    case Op::SubC:
        top -= in.c;
        break;
    case Op::SubX:
        top -= x;
        break;
    case Op::RSubC:
        top = in.c - top;
        break;
    case Op::RSubX:
        top = x - top;
        break;
    case Op::MulC:
        top *= in.c;
        break;
    case Op::MulX:
        top *= x;
        break;
    case Op::DivC:
        top /= in.c;
        break;
    case Op::DivX: {
        const double divisor = x;
        if (divisor == 0) return false;
        top /= divisor;
        break;
    }
    case Op::RDivC:
        if (top == 0 || !IsFinite(top)) return false;
        top = in.c / top;
        break;
    case Op::RDivX:
        if (top == 0 || !IsFinite(top)) return false;
        top = x / top;
        break;
    case Op::Sqr:
        top *= top;
        break;
    case Op::Cube:
        top = top * top * top;
        break;
    case Op::Neg:
        top = -top;
        break;
    case Op::PowI: {
        const long long n = in.n;
        const double p = IntegerPower(top, static_cast<unsigned long long>(n < 0 ? -n : n));
        if (n > 0) {
            top = p;
        } else {
            if (p == 0) return false; // zero to a negative power
            top = IsFinite(p) ? 1 / p : 0;
        }
        break;
    }
    case Op::SinRad: // direct calls: the general path costs as much again as the sine itself
        top = ::sin(top);
        break;
    case Op::CosRad:
        top = ::cos(top);
        break;
    case Op::SinDeg:
        top = SinDeg(top);
        break;
    case Op::CosDeg:
        top = CosDeg(top);
        break;
    case Op::Abs:
        top = std::fabs(top);
        break;
    case Op::Sqrt:
        // One test refuses negative, infinite and undefined arguments alike.
        if (!(top >= 0 && top <= std::numeric_limits<double>::max())) return false;
        top = __builtin_sqrt(top);
        break;
    case Op::Ln: // as the square root; the logarithm of a positive finite double is finite
        if (!(top > 0 && top <= std::numeric_limits<double>::max())) return false;
        top = ::log(top);
        break;
    // The rest occur only in general programs.
    case Op::LoadC:
        if constexpr (General) top = in.c;
        break;
    case Op::LoadX:
        if constexpr (General) top = x;
        break;
    case Op::LoadK:
        if constexpr (General) top = k;
        break;
    case Op::PushC:
        if constexpr (General) {
            *sp++ = top;
            top = in.c;
        }
        break;
    case Op::PushX:
        if constexpr (General) {
            *sp++ = top;
            top = x;
        }
        break;
    case Op::PushK:
        if constexpr (General) {
            *sp++ = top;
            top = k;
        }
        break;
    case Op::Add:
        if constexpr (General) top = *--sp + top;
        break;
    case Op::Sub:
        if constexpr (General) top = *--sp - top;
        break;
    case Op::Mul:
        if constexpr (General) top = *--sp * top;
        break;
    case Op::Div:
        if constexpr (General) {
            if (top == 0 || !IsFinite(top)) return false;
            top = *--sp / top;
        }
        break;
    case Op::Pow:
        if constexpr (General) {
            double t = top;
            if (!PowerStep(*--sp, t)) return false;
            top = t;
        }
        break;
    case Op::PowC:
        // A positive finite base: the library power is the whole of it (integer exponents are PowI).
        if constexpr (General)
            if (top > 0 && top <= std::numeric_limits<double>::max()) {
                top = std::pow(top, in.c);
                if (!IsFinite(top)) return false;
                break;
            }
        [[fallthrough]];
    case Op::PowX:
    case Op::RPowC:
    case Op::RPowX:
    case Op::Call:
    case Op::Fact:
        if constexpr (General) {
            double t = top;
            if (!SlowStep(in, radian, x, t)) return false;
            top = t;
        }
        break;
    case Op::End:
        break;
    }
    return true;
}

// Any program. The stack pointer never leaves the loop, so it stays in a register.
[[gnu::always_inline]] inline bool Run(const Program& prog, double x, double k, double& result) {
    double stack[MaxStack];
    double* sp = stack;
    double top = 0;
    const Instr* const end = prog.code.data() + prog.length;
    for (const Instr* ip = prog.code.data(); ip != end; ++ip)
        if (!Step<true>(*ip, x, k, prog.radian, top, sp)) return false;
    if (!IsFinite(top)) return false; // a double: finite is within the range every caller stores
    result = top;
    return true;
}

struct CacheEntry {
    QString text;
    bool radian = false;
    bool used = false;
    Program prog;
};

std::array<CacheEntry, CacheSize> cache;
int nextSlot = 0;

// The entry of the last call. Its key shares the caller's buffer, so the same text passed again is found by
// its address alone; the entry keeps that buffer alive, so an equal address means an equal text.
// For a chain it also holds the steps, so that a call reads nothing else.
struct {
    const char16_t* data = nullptr;
    qsizetype size = -1;
    bool radian = false;
    bool chain = false;
    int passCount = 1;
    const Instr* steps = nullptr; // of a chain: after its LoadX
    const Instr* stepsEnd = nullptr;
    const Program* prog = nullptr;
} hot;

// The step of the inline fast path that does what a chain step does, when there is one.
bool ToInlineOp(Op op, detail::InlineOp& out) {
    using detail::InlineOp;
    switch (op) {
    case Op::AddC:
        out = InlineOp::AddC;
        return true;
    case Op::AddX:
        out = InlineOp::AddX;
        return true;
    case Op::SubC:
        out = InlineOp::SubC;
        return true;
    case Op::SubX:
        out = InlineOp::SubX;
        return true;
    case Op::RSubC:
        out = InlineOp::RSubC;
        return true;
    case Op::RSubX:
        out = InlineOp::RSubX;
        return true;
    case Op::MulC:
        out = InlineOp::MulC;
        return true;
    case Op::MulX:
        out = InlineOp::MulX;
        return true;
    case Op::DivC:
        out = InlineOp::DivC;
        return true;
    case Op::DivX:
        out = InlineOp::DivX;
        return true;
    case Op::RDivC:
        out = InlineOp::RDivC;
        return true;
    case Op::RDivX:
        out = InlineOp::RDivX;
        return true;
    case Op::Sqr:
        out = InlineOp::Sqr;
        return true;
    case Op::Cube:
        out = InlineOp::Cube;
        return true;
    case Op::Neg:
        out = InlineOp::Neg;
        return true;
    default:
        return false;
    }
}

// The chain as (X + add) * mul + add2, when it has that shape. x - c is x + (-c) and -x is x * -1, exactly.
bool ToAffine(const Instr* ip, const Instr* end, detail::InlineChain& chain) {
    chain.add = -0.0;
    chain.mul = 1;
    chain.add2 = -0.0;
    int stage = 0; // 0: before the first add, 1: before the multiplication, 2: before the last add, 3: done
    for (; ip != end; ++ip) {
        const bool add = ip->op == Op::AddC || ip->op == Op::SubC;
        const double c = ip->op == Op::SubC ? -ip->c : ip->c;
        if (add && stage == 0) {
            chain.add = c;
            stage = 1;
        } else if ((ip->op == Op::MulC || ip->op == Op::Neg) && stage <= 1) {
            chain.mul = ip->op == Op::Neg ? -1.0 : ip->c;
            stage = 2;
        } else if (add && stage <= 2) { // after a first addition: (X + add) * 1 + add2
            chain.add2 = c;
            stage = 3;
        } else {
            return false;
        }
    }
    return true;
}

// Offers the hot entry to the inline fast path of EvaluateFormula when its program is a short arithmetic chain
// that holds in either angle mode.
void SetInlineChain(const Program& prog) {
    detail::InlineChain& chain = detail::LastChain;
    chain.size = -1; // nothing matches while the slot is filled
    chain.data = nullptr;
    if (!hot.chain || prog.angles || hot.stepsEnd - hot.steps > detail::MaxInlineSteps) return;
    int count = 0;
    for (const Instr* ip = hot.steps; ip != hot.stepsEnd; ++ip, ++count) {
        detail::InlineStep& step = chain.steps[count];
        if (!ToInlineOp(ip->op, step.op)) return;
        step.c = ip->c;
        // The common pairs of a constant added and multiplied go in one step, computed as the two would be.
        if (ip + 1 != hot.stepsEnd && (ip->op == Op::AddC || ip->op == Op::MulC) &&
            (ip + 1)->op == (ip->op == Op::AddC ? Op::MulC : Op::AddC)) {
            step.op = ip->op == Op::AddC ? detail::InlineOp::AddMulC : detail::InlineOp::MulAddC;
            step.c2 = (ip + 1)->c;
            ++ip;
        }
    }
    chain.count = count;
    chain.affine = ToAffine(hot.steps, hot.stepsEnd, chain);
    chain.passCount = prog.passCount;
    chain.data = hot.data;
    chain.size = hot.size;
}

[[gnu::noinline]] void Lookup(const QString& formula) {
    CacheEntry* found = nullptr;
    // Callers that alternate between a few formulas (a graph with two curves) pass the same buffers again: an
    // entry that shares the buffer is found by its address, without comparing or copying the text.
    for (CacheEntry& e : cache)
        if (e.used && e.radian == RadianMode && e.text.data_ptr().data() == formula.data_ptr().data() &&
            e.text.size() == formula.size()) {
            found = &e;
            break;
        }
    if (!found)
        for (CacheEntry& e : cache)
            if (e.used && e.radian == RadianMode && e.text == formula) {
                found = &e;
                break;
            }
    // Text over a caller's raw buffer (no capacity of its own) may not outlive the call: keep a copy.
    const bool shareable = formula.capacity() != 0;
    if (found) {
        if (shareable && found->text.data_ptr().data() != formula.data_ptr().data()) found->text = formula;
    } else {
        found = &cache[std::size_t(nextSlot)];
        nextSlot = (nextSlot + 1) % CacheSize;
        found->text = shareable ? formula : QString(formula.constData(), formula.size());
        found->radian = RadianMode;
        found->used = true;
        found->prog = Compiler(formula, RadianMode).Compile();
        found->prog.radian = RadianMode;
        found->prog.passCount = 1 + int(formula.count(u'('));
    }
    hot.data = found->text.data_ptr().data();
    hot.size = found->text.size();
    hot.radian = found->radian;
    hot.chain = found->prog.chain;
    hot.passCount = found->prog.passCount;
    hot.steps = hot.chain ? found->prog.code.data() + 1 : nullptr;
    hot.stepsEnd = hot.chain ? found->prog.code.data() + found->prog.length : nullptr;
    hot.prog = &found->prog;
    SetInlineChain(found->prog);
}

[[gnu::noinline]] double EvaluateProgram(const Program& prog, double x, double k) {
    double result;
    if (prog.failed || (prog.usesX && !IsFinite(x)) || (prog.usesK && !IsFinite(k)) || !Run(prog, x, k, result)) {
        FormulaError = 1;
        return 0;
    }
    FormulaError = 0;
    return result;
}

} // namespace

double detail::EvaluateFormulaOutOfLine(const QString& Formula, double X, double K) noexcept {
    // Every path below calls the maths library or runs SSE arithmetic.
    ClearUpperVectorState();
    // The same text as last time: one comparison of buffer address and length.
    if (Formula.data_ptr().data() != hot.data || Formula.size() != hot.size || RadianMode != hot.radian) [[unlikely]]
        Lookup(Formula);
    if (PlotPointCount == 0) FormulaPassCount = hot.passCount;
    if (!hot.chain) return EvaluateProgram(*hot.prog, X, K);
    // A chain runs here: no stack, the running value in a register.
    if (IsFinite(X)) [[likely]] {
        double* unused = nullptr; // a chain has no stack
        double top = X;
        const Instr* ip = hot.steps;
        const Instr* const end = hot.stepsEnd;
        for (; ip != end; ++ip)
            if (!Step<false>(*ip, X, K, false, top, unused)) [[unlikely]]
                break;
        if (ip == end && IsFinite(top)) [[likely]] {
            FormulaError = 0;
            return top;
        }
    }
    FormulaError = 1;
    return 0;
}

Extended EvaluateConstantFormula(const QString& Formula) {
    ClearUpperVectorState();
    // Compiled apart from the cache: the folding differs, and such texts are seldom evaluated twice.
    Program prog;
    {
        foldInFullPrecision = true;
        const auto folded = qScopeGuard([] { foldInFullPrecision = false; });
        prog = Compiler(Formula, RadianMode).Compile();
    }
    prog.radian = RadianMode;
    if (PlotPointCount == 0) FormulaPassCount = 1 + int(Formula.count(u'('));
    if (prog.failed || !prog.constant) return EvaluateProgram(prog, 0, 0);
    // The range of a failure is that of EvaluateFormula.
    if (!IsFinite(double(prog.value))) {
        FormulaError = 1;
        return 0;
    }
    FormulaError = 0;
    return prog.value;
}

Extended PowerOf(Extended Base, Extended Exponent) {
    Extended result = 0;
    if (!Power(Base, Exponent, result)) {
        FormulaError = 1;
        return 0;
    }
    return result;
}

Extended Factorial(bool ZeroOnError, Extended X) {
    Q_UNUSED(ZeroOnError); // an overflow gives 0 either way
    if (std::isnan(X)) return 0;
    Extended product = 1;
    for (Extended factor = X; factor > 1; factor -= 1) {
        product *= factor;
        if (!IsFinite(product)) return 0;
    }
    return product;
}

bool ParenthesesBalanced(const QString& S) {
    return S.count(u'(') == S.count(u')');
}

bool EndsWithOperatorZero(const QString& S) {
    if (S == u"0") return true;
    if (S.size() < 2 || !S.endsWith(u'0')) return false;
    const QChar before = S[S.size() - 2];
    return IsOperator(before) || before == u'(';
}

bool VariableUsed(const QString& Name, const QString& Formula) {
    if (Name.isEmpty()) return false;
    const QString t = u' ' + Formula;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = t.indexOf(Name, start);
        if (at < 0) return false;
        const qsizetype after = at + Name.size();
        // The search goes on in the text after each occurrence, so a name right at its start has nothing before it.
        const bool beforeOk = at > start && (IsOperator(t[at - 1]) || t[at - 1] == u'(' || t[at - 1] == u' ');
        const bool afterOk = after == t.size() || IsOperator(t[after]) || t[after] == u')';
        if (beforeOk && afterOk) return true;
        start = after;
    }
}

QString SubstituteVariable(const QString& Name, const QString& Formula, const QString& ValueText) {
    if (Name.isEmpty()) return Formula;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = Formula.indexOf(Name, from);
        if (at < 0) return Formula;
        const qsizetype after = at + Name.size();
        const bool beforeOk = at == 0 || IsDelimiter(Formula[at - 1]);
        const bool afterOk = after == Formula.size() || IsDelimiter(Formula[after]);
        if (beforeOk && afterOk) {
            QString result = Formula;
            result.replace(at, Name.size(), u'(' + ValueText + u')');
            return result;
        }
        from = at + 1;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Syntax check

namespace {

// Letters that occur in the function names and constants.
bool IsNameLetter(QChar c) {
    return QStringView(u"ABCDEGHILNOPQRST").contains(c);
}

// Characters an operator or "(" may be followed by.
bool StartsOperand(QChar c, bool afterParenthesis) {
    if (IsDigit(c) || c == u'(' || c == u'?') return true;
    if (afterParenthesis && (c == u'+' || c == u'-')) return true;
    return QStringView(u"ACEKLPSTXYW").contains(c);
}

bool EndsOperand(QChar c) {
    return IsOperator(c) || c == u')';
}

} // namespace

QStringList FormulaFunctionNames() {
    QStringList names;
    for (const FuncName& f : FuncNames)
        names << QLatin1StringView(f.name);
    return names;
}

bool CheckFormula(const QStringList& Variables, const QString& Formula) {
    QString permitted;
    for (const QString& v : Variables) {
        const QString u = v.toUpper();
        if (u == u"?" || u == u"X" || u == u"Y" || u == u"K" || u == u"W") permitted += u;
    }
    const QChar sep = DecimalComma ? u',' : u'.';
    const QString& f = Formula;
    const qsizetype n = f.size();

    for (QChar c : f)
        if (!(IsDigit(c) || IsDelimiter(c) || IsNameLetter(c) || c == sep || c == u'!' || permitted.contains(c)))
            return false;
    if (n == 0) return true;
    if (!ParenthesesBalanced(f)) return false;
    if (f[0] == u'*' || f[0] == u'/' || f[0] == u'^') return false;
    const QChar last = f[n - 1];
    if (IsOperator(last) || last == u'(' || last == sep) return false;

    int open = 0;
    bool inNumber = false;
    bool separatorSeen = false;
    qsizetype j = 0;
    while (j < n) {
        const QChar c = f[j];
        const bool atLast = j == n - 1;
        const QChar next = atLast ? QChar() : f[j + 1];
        if (IsDigit(c) || c == sep) {
            if (!inNumber) separatorSeen = false;
            inNumber = true;
            if (c == sep) {
                if (separatorSeen || atLast || !IsDigit(next)) return false; // "2.5.3", "2."
                separatorSeen = true;
            } else if (!atLast && !(IsDigit(next) || next == sep || EndsOperand(next) || next == u'!')) {
                return false;
            }
            ++j;
            continue;
        }
        inNumber = false;
        if (c == u'(') {
            ++open;
            if (!StartsOperand(next, true)) return false;
        } else if (c == u')') {
            if (--open < 0) return false;
            const QChar before = j > 0 ? f[j - 1] : QChar();
            if (!(IsDigit(before) || before == u')' || before == u'!' || before == u'?' ||
                  QStringView(u"XYKWEI").contains(before)))
                return false;
            if (!atLast && !(EndsOperand(next) || next == u'!')) return false;
        } else if (IsOperator(c)) {
            if (!StartsOperand(next, false)) return false;
        } else if (c == u'!') {
            // n! after a number or a parenthesis
            const QChar before = j > 0 ? f[j - 1] : QChar();
            if (!(IsDigit(before) || before == u')')) return false;
            if (!atLast && !EndsOperand(next)) return false;
        } else {
            // A name: a run of letters, standing alone.
            qsizetype end = j;
            while (end < n && (IsNameLetter(f[end]) || permitted.contains(f[end])))
                ++end;
            const QStringView name = QStringView(f).mid(j, end - j);
            const QChar follow = end < n ? f[end] : QChar();
            const bool endsValue = end == n || EndsOperand(follow);
            Func func;
            if (name.size() == 1 && permitted.contains(name[0])) {
                if (!endsValue) return false;
            } else if (name == u"E" || name == u"PI") {
                if (!endsValue) return false;
            } else if (!FindFunction(name, func) || follow != u'(') {
                return false;
            }
            j = end;
            continue;
        }
        ++j;
    }
    // Deeper nesting or a longer stack than the evaluator takes would pass here and fail there.
    return !Compiler(f, RadianMode).Compile().failed;
}
