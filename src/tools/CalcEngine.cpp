#include "tools/CalcEngine.h"

#include "frame/NumberText.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_formula.h"
#include "frame/func_numbers.h"

#include <mpfr.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

namespace {

// An arithmetic fault (division by zero, overflow, invalid operation) or a failed conversion inside a key.
struct CalcFault {};

constexpr int DisplayPrecision = 12;
constexpr int DisplayDecimals = 10;
constexpr int ExactPrecision = 18;
constexpr int ExactDecimals = 18;
// Significant digits that give every long double back.
constexpr int LongDoubleDigits = 21;
// A number being typed holds at most this many digits and separators plus one.
constexpr int MaxNumberChars = 11;
// Starts the exponent of a number typed from the keyboard.
constexpr QChar ExponentChar = u'E';
// A typed exponent holds up to this many digits (the range ends at E4932; a leading zero counts).
constexpr int MaxExponentDigits = 5;
// 1755! is beyond the long double range.
constexpr long double MaxFactorialArgument = 1754;
constexpr long double MaxIntegralExponent = 2147483647;
const QString ErrorText = QStringLiteral("ERROR");
constexpr long double PiValue = std::numbers::pi_v<long double>;

long double Checked(long double r) {
    if (!std::isfinite(r)) throw CalcFault{};
    return r;
}
long double Add(long double a, long double b) {
    return Checked(a + b);
}
long double Mul(long double a, long double b) {
    return Checked(a * b);
}
long double Div(long double a, long double b) {
    if (b == 0) throw CalcFault{};
    return Checked(a / b);
}

// One unit in the last place of x as the registers hold it (64-bit mantissa).
long double Ulp(long double x) {
    if (x == 0) return std::numeric_limits<long double>::denorm_min();
    return std::ldexp(1.0L, std::ilogb(x) - (std::numeric_limits<long double>::digits - 1));
}

// True when x is exactly the decimal number its text stands for (typed 1E14, 0,5 or 10^15 - 10), false when it
// is the rounding of one (0,1, pi, 2/3). Only a rounded operand leaves something over that stands for zero.
bool HeldExactly(long double x) {
    if (!std::isfinite(x)) return false;
    char text[64];
    const auto res =
        std::to_chars(text, text + sizeof text - 1, x, std::chars_format::scientific, LongDoubleDigits - 1);
    *res.ptr = '\0';
    mpfr_t held;
    mpfr_init2(held, std::numeric_limits<long double>::digits);
    // The text of every digit a long double needs is exact only where the value is that decimal.
    const bool exact = mpfr_strtofr(held, text, nullptr, 10, MPFR_RNDN) == 0 && mpfr_get_ld(held, MPFR_RNDN) == x;
    mpfr_clear(held);
    return exact;
}

// What rounding the held operands leaves over is a few units in their last place; a result that small of a
// rounded operand stands for zero (pi - pi, 0,1 + 0,2 - 0,3, sin of pi).
constexpr long double LeftOverUlps = 4;

// a + b, exactly zero where the rounded terms cancel within their own precision.
long double Fold(long double a, long double b) {
    const long double r = Add(a, b);
    if (r == 0 || std::fabs(r) > LeftOverUlps * Ulp(std::max(std::fabs(a), std::fabs(b)))) return r;
    return HeldExactly(a) && HeldExactly(b) ? r : 0;
}

// Repeated squaring; may overflow to infinity or underflow to 0, the caller decides.
long double IntPower(long double base, unsigned long long n) {
    long double r = 1;
    while (n != 0) {
        if (n & 1) r *= base;
        n >>= 1;
        if (n != 0) base *= base;
    }
    return r;
}

// base ^ exponent: exact repeated multiplication for integral exponents (so negative bases work),
// exp(exponent * ln base) otherwise.
long double Power(long double base, long double exponent) {
    if (exponent == 0) return 1;
    if (base == 0 && exponent > 0) return 0;
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= MaxIntegralExponent) {
        const auto n = static_cast<unsigned long long>(std::fabs(exponent));
        if (exponent > 0) return Checked(IntPower(base, n));
        if (base == 0) throw CalcFault{};
        const long double p = IntPower(base, n);
        if (std::isinf(p)) return Checked(IntPower(1 / base, n)); // tiny result: underflow is no fault
        return Div(1, p);
    }
    if (base <= 0) throw CalcFault{};
    return Checked(std::exp(exponent * std::log(base)));
}

int ExponentDigits(const QString& exponent) {
    int count = 0;
    for (const QChar c : exponent)
        count += c.isDigit() && c.unicode() < 128;
    return count;
}

bool IsOperatorChar(QChar c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^';
}

} // namespace

CalcEngine::CalcEngine() : CalcEngine(DecimalComma) {}

CalcEngine::CalcEngine(bool commaMode) : CommaMode_(commaMode) {}

// ---------------------------------------------------------------- number texts

QString CalcEngine::FixedText(long double x, int precision, int decimals, QChar separator) {
    return ::FixedText(x, precision, decimals, separator);
}

QString CalcEngine::ValueText(long double x, int precision, int decimals, QChar separator) {
    const QString fixed = ::FixedText(x, precision, decimals, separator);
    // A result too small for the decimals is shown with its exponent, never as 0.
    if (x != 0 && std::isfinite(x) && fixed == ::FixedText(0, precision, decimals, separator))
        return ScientificText(x, precision, separator);
    return fixed;
}

QString CalcEngine::TrimDisplayNumber(const QString& text) const {
    const QChar sep = SeparatorChar();
    if (text.contains(QLatin1Char('E')) || !text.contains(sep)) return text;
    QString t = text;
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(sep)) t.chop(1);
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

// Blanks, sign, digits, one separator with optional digits, optional exponent, blanks. A lone separator is 0.
bool CalcEngine::ToValue(const QString& text, long double& value) const {
    const QChar sep = SeparatorChar();
    const int n = text.size();
    int i = 0;
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string intDigits, fracDigits;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        intDigits += char(text[i++].unicode());
    bool hasSep = false;
    if (i < n && text[i] == sep) {
        hasSep = true;
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            fracDigits += char(text[i++].unicode());
    }
    if (intDigits.empty() && fracDigits.empty() && !hasSep) return false;
    std::string expText;
    long long expValue = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
        std::string expDigits;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            expDigits += char(text[i].unicode());
            expValue = std::min(expValue * 10 + text[i].digitValue(), 1000000LL);
            ++i;
        }
        if (expDigits.empty()) return false;
        if (expNegative) expValue = -expValue;
        expText = std::string("e") + (expNegative ? "-" : "") + expDigits;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n) return false;

    const std::string mantissa = intDigits + fracDigits;
    const auto firstNonZero = mantissa.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        value = 0;
        return true;
    }
    const std::string s = (intDigits.empty() ? std::string("0") : intDigits) +
                          (fracDigits.empty() ? std::string() : "." + fracDigits) + expText;
    long double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ptr != s.data() + s.size()) return false;
    if (res.ec == std::errc::result_out_of_range) {
        // Too large does not convert; too small is a subnormal value or zero, as the C library reads it.
        const long long magnitude =
            static_cast<long long>(intDigits.size()) - 1 - static_cast<long long>(firstNonZero) + expValue;
        if (magnitude >= 0) return false;
        v = StrToLongDoubleC(s.c_str(), nullptr);
    } else if (res.ec != std::errc()) {
        return false;
    }
    value = negative ? -v : v;
    return true;
}

long double CalcEngine::ExactValue() const {
    long double v = 0;
    if (!ToValue(Lbl_Exakt, v)) throw CalcFault{};
    return v;
}

// Digits and separators of the last number in the text.
int CalcEngine::CountNumberChars(const QString& text) const {
    int count = 0;
    for (const QChar c : text) {
        if (IsOperatorChar(c) || c == '(' || c == ')' || c == '!')
            count = 0;
        else if ((c.isDigit() && c.unicode() < 128) || c == SeparatorChar())
            ++count;
    }
    return count;
}

// Drops a second separator in one number, and a trailing separator straight after a parenthesis.
QString CalcEngine::StripSeparator(const QString& text) const {
    const QChar sep = SeparatorChar();
    QString out;
    bool sepInNumber = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsOperatorChar(c)) sepInNumber = false;
        if (c == sep) {
            const bool last = i == text.size() - 1;
            if (sepInNumber || (last && i > 0 && (text[i - 1] == '(' || text[i - 1] == ')'))) continue;
            sepInNumber = true;
        }
        out += c;
    }
    return out;
}

bool CalcEngine::DisplayIsError() const {
    return Lbl_Anzeig == ErrorText;
}

// Every step takes its operand from the exact text, so it holds every digit of the value at any size: the fixed
// text with 18 decimals where that gives the value back, else the exponent form with the fewest digits that do.
// Eighteen decimals alone would leave h*f one digit, and a value below 1E-18 none.
QString CalcEngine::ExactValueText(long double x) const {
    const QChar sep = SeparatorChar();
    long double back = 0;
    const QString fixed = FixedText(x, ExactPrecision, ExactDecimals, sep);
    if (ToValue(fixed, back) && back == x) return fixed;
    for (int digits = ExactPrecision; digits < LongDoubleDigits; ++digits) {
        const QString t = ScientificText(x, digits, sep);
        if (ToValue(t, back) && back == x) return t;
    }
    return ScientificText(x, LongDoubleDigits, sep);
}

void CalcEngine::ShowValue(long double x) {
    Lbl_Anzeig = TrimDisplayNumber(ValueText(x, DisplayPrecision, DisplayDecimals, SeparatorChar()));
    Lbl_Exakt = ExactValueText(x);
    // A computed value is no number typed, also where an operator key shows it (2 * pi * then SIN).
    if (Shown == Holds::Typed) Shown = Holds::Value;
}

void CalcEngine::ShowError() {
    Lbl_Anzeig = ErrorText;
    Lbl_Exakt = ErrorText;
    PendingOp = PrevOp = OpNone;
    Sum = Factor = PowerBase = Entry = ParenValue = 0;
    ChainStart = true;
    ParenOpen = false;
    ResetSaved();
    Shown = Holds::Typed;
    UndoValid = false;
}

void CalcEngine::ResetSaved() {
    SavedOp = OpNone;
    SavedSum = SavedFactor = SavedPowerBase = 0;
}

void CalcEngine::EndChain() {
    Sum = Factor = PowerBase = 0;
    PendingOp = PrevOp = OpNone;
    ChainStart = true;
    UndoValid = false;
}

// A value that was not typed (constant, function result, recalled memory, sign change) stands as the
// operand of the pending operator just like a typed number does.
void CalcEngine::TakeOperand() {
    PrevOp = PendingOp;
    if (PendingOp != OpNone) ChainStart = false;
}

// ---------------------------------------------------------------- chain

// Folds the pending term into Sum and shows it when something was computed.
void CalcEngine::ResolvePending() {
    Entry = ExactValue();
    bool computed = true;
    if (EntryReady) {
        switch (PendingOp) {
        case OpAdd:
            Sum = Fold(Sum, Entry);
            break;
        case OpSub:
            Sum = Fold(Sum, -Entry);
            break;
        case OpMul:
            Sum = Fold(Sum, Mul(Factor, Entry));
            break;
        case OpDiv:
            Sum = Fold(Sum, Div(Factor, Entry));
            break;
        case OpPow:
            Sum = Fold(Sum, Mul(Factor, Power(PowerBase, Entry)));
            break;
        case OpNone:
            computed = false;
            break;
        }
    } else {
        switch (PendingOp) {
        case OpMul:
        case OpDiv:
            Sum = Fold(Sum, Factor);
            break;  // the dangling "*" or "/" is dropped
        case OpPow: // the dangling "^" is dropped; the base is the last operand
            switch (PrevOp) {
            case OpNone:
                Sum = Entry;
                break;
            case OpAdd:
                Sum = Fold(Sum, Entry);
                break;
            case OpSub:
                Sum = Fold(Sum, -Entry);
                break;
            case OpMul:
            case OpPow:
                Sum = Fold(Sum, Mul(Factor, Entry));
                break;
            case OpDiv:
                Sum = Fold(Sum, Div(Factor, Entry));
                break;
            }
            break;
        default:
            computed = false;
            break;
        }
    }
    if (computed) ShowValue(Sum);
}

void CalcEngine::StartChain(Op key) {
    switch (key) {
    case OpAdd:
    case OpSub:
        Sum = Entry;
        Factor = 0;
        ShowValue(Sum);
        break;
    case OpMul:
    case OpDiv:
        Sum = 0;
        Factor = Entry;
        ShowValue(Factor);
        break;
    case OpPow:
        Sum = 0;
        Factor = 1;
        PowerBase = Entry;
        ShowValue(PowerBase);
        break;
    case OpNone:
        break;
    }
    EntryReady = false;
    UndoValid = false;
}

// A pending term is Factor * PowerBase ^ e or Factor * e; "-" makes the factor negative.
void CalcEngine::ApplyOperator(Op newOp, Op prevOp) {
    if (EntryReady) {
        UndoFactor = Factor;
        UndoPowerBase = PowerBase;
        UndoAnzeig = Lbl_Anzeig;
        UndoExakt = Lbl_Exakt;
        UndoValid = true;
        if (newOp == OpPow) {
            switch (prevOp) {
            case OpAdd:
            case OpSub:
                Factor = prevOp == OpAdd ? 1 : -1;
                PowerBase = Entry;
                ShowValue(PowerBase);
                break;
            case OpMul:
                PowerBase = Entry;
                break;
            case OpDiv:
                PowerBase = Div(1, Entry);
                break;
            case OpPow:
                PowerBase = Power(PowerBase, Entry);
                ShowValue(PowerBase);
                break;
            case OpNone:
                break;
            }
        } else {
            switch (prevOp) {
            case OpAdd:
                Factor = Entry;
                ShowValue(Factor);
                break;
            case OpSub:
                Factor = -Entry;
                ShowValue(Entry);
                break;
            case OpMul:
                Factor = Mul(Factor, Entry);
                ShowValue(Factor);
                break;
            case OpDiv:
                Factor = Div(Factor, Entry);
                ShowValue(Factor);
                break;
            case OpPow:
                Factor = Mul(Factor, Power(PowerBase, Entry));
                ShowValue(Factor);
                break;
            case OpNone:
                break;
            }
        }
    }
    ChainStart = false;
    EntryReady = false;
}

// ---------------------------------------------------------------- keys

void CalcEngine::Activate() {
    Clear();
    Entry = ParenValue = 0;
    RadMode_ = false;
}

void CalcEngine::Clear() {
    ParenIndicator_ = false;
    Lbl_Anzeig = Lbl_Exakt = QStringLiteral("0");
    EndChain();
    SeparatorTyped = false;
    ParenOpen = false;
    ResetSaved();
    // Nothing stands in the display as an operand any more, so "(" works straight after clear.
    EntryReady = false;
    Shown = Holds::Typed;
}

void CalcEngine::Digit(int digit) {
    PrevOp = PendingOp;
    if (PendingOp != OpNone) ChainStart = false;
    if (!EntryReady || Shown != Holds::Typed) {
        Lbl_Anzeig.clear();
        Lbl_Exakt.clear();
        Shown = Holds::Typed;
    }
    EntryReady = true;
    if (ChainStart && Lbl_Anzeig == QLatin1String("0")) {
        Lbl_Anzeig.clear();
        Lbl_Exakt.clear();
    }
    if (DisplayIsError()) return;
    const qsizetype exponentAt = Lbl_Exakt.indexOf(ExponentChar);
    // The exponent's digits are its own: they do not count against the number's, and a zero may lead them.
    const bool takes = exponentAt >= 0
                           ? ExponentDigits(Lbl_Exakt.mid(exponentAt + 1)) < MaxExponentDigits
                           : !EndsWithOperatorZero(Lbl_Anzeig) && CountNumberChars(Lbl_Anzeig) <= MaxNumberChars;
    if (takes) {
        const QString d = QString::number(digit);
        if (SeparatorTyped && !Lbl_Anzeig.contains(SeparatorChar())) {
            Lbl_Anzeig = Lbl_Exakt = QStringLiteral("0") + SeparatorChar() + d;
        } else {
            Lbl_Anzeig += d;
            Lbl_Exakt += d;
        }
    }
    SeparatorTyped = false;
}

void CalcEngine::Exponent() {
    if (!EntryReady || Shown != Holds::Typed || DisplayIsError()) return;
    if (Lbl_Anzeig.contains(ExponentChar) || Lbl_Exakt.contains(ExponentChar)) return;
    // Only after the digits of a number (a lone separator reads as 0).
    long double v = 0;
    if (!ToValue(Lbl_Exakt, v) || !ToValue(Lbl_Anzeig, v)) return;
    Lbl_Anzeig += ExponentChar;
    Lbl_Exakt += ExponentChar;
    SeparatorTyped = false;
}

bool CalcEngine::ExponentSign(bool negative) {
    if (!EntryReady || Shown != Holds::Typed || !Lbl_Exakt.endsWith(ExponentChar)) return false;
    if (negative) {
        Lbl_Anzeig += QLatin1Char('-');
        Lbl_Exakt += QLatin1Char('-');
    }
    return true;
}

void CalcEngine::Separator() {
    if (DisplayIsError() && EntryReady) return;
    // The exponent of a typed number is whole.
    if (EntryReady && Shown == Holds::Typed && Lbl_Exakt.contains(ExponentChar)) return;
    if (!EntryReady || Shown != Holds::Typed) {
        Lbl_Anzeig = Lbl_Exakt = QStringLiteral("0");
        Shown = Holds::Typed;
    }
    Lbl_Anzeig = StripSeparator(Lbl_Anzeig + SeparatorChar());
    Lbl_Exakt = StripSeparator(Lbl_Exakt + SeparatorChar());
    SeparatorTyped = true;
}

void CalcEngine::PosNeg() {
    long double v = 0;
    if (!ToValue(Lbl_Anzeig, v)) {
        ShowError();
        return;
    }
    if (v > 0) {
        Lbl_Anzeig.prepend(QLatin1Char('-'));
        Lbl_Exakt.prepend(QLatin1Char('-'));
    } else if (v < 0) {
        Lbl_Anzeig.remove(0, 1);
        Lbl_Exakt.remove(0, 1);
    } else {
        Lbl_Anzeig = Lbl_Exakt = QStringLiteral("0");
    }
    EntryReady = true;
    if (Shown == Holds::Result) Shown = Holds::Value;
    TakeOperand();
}

void CalcEngine::Operator(Op op) {
    try {
        if (op == OpAdd || op == OpSub) {
            ResolvePending();
            EndChain();
            PendingOp = op;
            Entry = ExactValue();
            StartChain(op);
            return;
        }
        PendingOp = op;
        if (!ChainStart && !EntryReady && PrevOp != OpNone && UndoValid) {
            // An operator straight after another one replaces it: undo the first and apply this one.
            Factor = UndoFactor;
            PowerBase = UndoPowerBase;
            Lbl_Anzeig = UndoAnzeig;
            Lbl_Exakt = UndoExakt;
            EntryReady = true;
        }
        Entry = ExactValue();
        if (ChainStart)
            StartChain(op);
        else if (PrevOp != OpNone)
            ApplyOperator(op, PrevOp);
    } catch (const CalcFault&) {
        ShowError();
    }
}

void CalcEngine::Equals() {
    // An open parenthesis is closed first, so the expression in front of it is not lost.
    if (ParenOpen) CloseParen();
    ParenIndicator_ = false;
    if (DisplayIsError()) return;
    try {
        ResolvePending();
    } catch (const CalcFault&) {
        ShowError();
        return;
    }
    EndChain();
    ResetSaved();
    Shown = Holds::Result;
}

void CalcEngine::OpenParen() {
    // One level only, and no implied product with a number in front; a result of "=" is no operand here, the
    // parenthesis starts the next calculation.
    if (ParenOpen || (EntryReady && Shown != Holds::Result)) return;
    EntryReady = false;
    Lbl_Anzeig = Lbl_Exakt = QStringLiteral("0");
    ParenIndicator_ = true;
    ParenOpen = true;
    SavedOp = PendingOp;
    SavedSum = Sum;
    SavedFactor = Factor;
    SavedPowerBase = PowerBase;
    EndChain();
    SeparatorTyped = false;
    Shown = Holds::Typed;
}

void CalcEngine::CloseParen() {
    if (!ParenOpen) return;
    ParenIndicator_ = false;
    try {
        ResolvePending();
        ParenValue = PendingOp != OpNone ? Sum : Entry;
    } catch (const CalcFault&) {
        ShowError();
        return;
    }
    // The value of the parenthesis becomes the operand of the outer expression.
    Sum = SavedSum;
    Factor = SavedFactor;
    PowerBase = SavedPowerBase;
    PendingOp = PrevOp = SavedOp;
    ChainStart = SavedOp == OpNone;
    UndoValid = false;
    ResetSaved();
    ShowValue(ParenValue);
    EntryReady = true;
    Shown = Holds::Value;
    ParenOpen = false;
}

void CalcEngine::Function(Func f) {
    try {
        ShowValue(Compute(f, ExactValue()));
    } catch (const CalcFault&) {
        ShowError();
        return;
    }
    EntryReady = true;
    Shown = Holds::Value;
    TakeOperand();
}

void CalcEngine::Pi() {
    Lbl_Anzeig = FixedText(PiValue, DisplayPrecision, DisplayDecimals, SeparatorChar());
    Lbl_Exakt = ExactValueText(PiValue);
    EntryReady = true;
    Shown = Holds::Value;
    TakeOperand();
}

void CalcEngine::E() {
    ShowValue(std::exp(1.0L));
    EntryReady = true;
    Shown = Holds::Value;
    TakeOperand();
}

void CalcEngine::MemIn() {
    if (DisplayIsError()) return;
    try {
        Memory_ = ExactValue();
        MemoryIndicator_ = true;
        if (Shown == Holds::Typed) Shown = Holds::Value; // the next digit begins a new number
    } catch (const CalcFault&) {
        ShowError();
    }
}

void CalcEngine::MemAdd() {
    if (DisplayIsError()) return;
    try {
        Memory_ = Fold(Memory_, ExactValue());
        MemoryIndicator_ = true;
        if (Shown == Holds::Typed) Shown = Holds::Value;
    } catch (const CalcFault&) {
        ShowError();
    }
}

void CalcEngine::MemRecall() {
    if (DisplayIsError()) return;
    ShowValue(Memory_);
    EntryReady = true;
    SeparatorTyped = false;
    Shown = Holds::Value;
    TakeOperand();
}

void CalcEngine::MemClear() {
    Memory_ = 0;
    MemoryIndicator_ = false;
}

// ---------------------------------------------------------------- functions

namespace {

// Bits kept beyond an angle's whole turns, so that the one rounding at the end decides the value.
constexpr mpfr_prec_t AngleWorkBits = 128;
constexpr unsigned long DegreesPerTurn = 360;

// sin, cos, tan or cot of an angle in degrees (unit 360) or radians (unit 0), correctly rounded to the registers.
// MPFR takes the whole turns off exactly however large the angle is, and gives multiples of 90 degrees exactly.
long double AngleOf(CalcEngine::Func f, mpfr_srcptr angle, unsigned long unit) {
    mpfr_t r;
    mpfr_init2(r, std::numeric_limits<long double>::digits);
    switch (f) {
    case CalcEngine::Func::Sin:
        unit ? mpfr_sinu(r, angle, unit, MPFR_RNDN) : mpfr_sin(r, angle, MPFR_RNDN);
        break;
    case CalcEngine::Func::Cos:
        unit ? mpfr_cosu(r, angle, unit, MPFR_RNDN) : mpfr_cos(r, angle, MPFR_RNDN);
        break;
    case CalcEngine::Func::Tan:
        unit ? mpfr_tanu(r, angle, unit, MPFR_RNDN) : mpfr_tan(r, angle, MPFR_RNDN);
        break;
    default: // Cot
        if (unit) {
            mpfr_t t;
            mpfr_init2(t, AngleWorkBits);
            mpfr_tanu(t, angle, unit, MPFR_RNDN);
            mpfr_ui_div(r, 1, t, MPFR_RNDN);
            mpfr_clear(t);
        } else {
            mpfr_cot(r, angle, MPFR_RNDN);
        }
        break;
    }
    const long double value = mpfr_get_ld(r, MPFR_RNDN);
    mpfr_clear(r);
    return Checked(value);
}

} // namespace

// A typed angle is the number typed, every digit of it; a computed one is the value held, and near a zero of the
// function a result no larger than what the rounding of that value moves it by stands for zero (pi SIN).
long double CalcEngine::AngleFunction(Func f) const {
    const long double held = ExactValue();
    const unsigned long unit = RadMode_ ? 0 : DegreesPerTurn;
    mpfr_t angle;
    bool typed = false;
    if (Shown == Holds::Typed && held != 0) {
        // Enough bits for the whole turns and the digits behind them.
        mpfr_init2(angle, std::max<mpfr_prec_t>(AngleWorkBits, std::ilogb(held) + AngleWorkBits));
        QString text = Lbl_Exakt.trimmed();
        text.replace(SeparatorChar(), QLatin1Char('.'));
        const QByteArray ascii = text.toLatin1();
        char* end = nullptr;
        mpfr_strtofr(angle, ascii.constData(), &end, 10, MPFR_RNDN);
        typed = end == ascii.constData() + ascii.size();
    } else {
        mpfr_init2(angle, std::numeric_limits<long double>::digits);
    }
    if (!typed) mpfr_set_ld(angle, held, MPFR_RNDN);
    long double r = 0;
    try {
        r = AngleOf(f, angle, unit);
    } catch (const CalcFault&) {
        mpfr_clear(angle);
        throw;
    }
    mpfr_clear(angle);
    if (typed || HeldExactly(held)) return r;
    const long double leftOver = LeftOverUlps * Ulp(held) * (RadMode_ ? 1 : PiValue / 180);
    return std::fabs(r) > leftOver ? r : 0;
}

long double CalcEngine::Compute(Func f, long double x) const {
    const long double toDegrees = RadMode_ ? 1 : 180 / PiValue;
    switch (f) {
    case Func::Square:
        return Mul(x, x);
    case Func::SquareRoot:
        if (x < 0) throw CalcFault{};
        return std::sqrt(x);
    case Func::Invert:
        return Div(1, x);
    case Func::Factorial: {
        if (x < 0 || x != std::trunc(x) || x > MaxFactorialArgument) throw CalcFault{};
        const long double r = ::Factorial(false, x);
        if (r == 0) throw CalcFault{}; // overflow
        return Checked(r);
    }
    case Func::TenPower:
        return Power(10, x);
    case Func::EPower:
        return Power(std::exp(1.0L), x);
    case Func::Sin:
    case Func::Cos:
    case Func::Tan:
    case Func::Cot:
        return AngleFunction(f);
    case Func::Ln:
        if (x <= 0) throw CalcFault{};
        return std::log(x);
    case Func::Log:
        if (x <= 0) throw CalcFault{};
        return std::log10(x);
    case Func::Sinh:
        return Checked(std::sinh(x));
    case Func::Cosh:
        return Checked(std::cosh(x));
    case Func::Tanh:
        return std::tanh(x);
    case Func::ArcSin:
        if (std::fabs(x) > 1) throw CalcFault{};
        return std::atan2(x, std::sqrt(1 - x * x)) * toDegrees;
    case Func::ArcCos:
        if (std::fabs(x) > 1) throw CalcFault{};
        return std::atan2(std::sqrt(1 - x * x), x) * toDegrees;
    case Func::ArcTan:
        return std::atan(x) * toDegrees;
    case Func::ArSinh:
        return std::asinh(x);
    case Func::ArCosh:
        if (x < 1) throw CalcFault{};
        return Checked(std::acosh(x));
    case Func::ArTanh:
        if (std::fabs(x) >= 1) throw CalcFault{};
        return std::atanh(x);
    }
    throw CalcFault{};
}
