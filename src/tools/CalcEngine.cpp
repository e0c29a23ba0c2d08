#include "tools/CalcEngine.h"

#include "analysis/ExactText.h"

#include "frame/ProgramGlobals.h"
#include "frame/func_formula.h"

namespace {

constexpr int DisplayPrecision = 12;
constexpr int DisplayDecimals = 10;
constexpr int ExactPrecision = 18;
constexpr int ExactDecimals = 18;
// A number being typed holds at most this many digits and separators plus one.
constexpr int MaxNumberChars = 11;
// Starts the exponent of a number typed from the keyboard.
constexpr QChar ExponentChar = u'E';
// A typed exponent holds up to this many digits (the range ends at E4932; a leading zero counts).
constexpr int MaxExponentDigits = 5;
const QString ErrorText = QStringLiteral("ERROR");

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

// The calculator's own texts, of the exact value of x.
QString CalcEngine::FixedText(long double x, int precision, int decimals, QChar separator) {
    return ExactFixedText(CalcValue::ExactOf(x), precision, decimals, separator);
}

QString CalcEngine::ValueText(long double x, int precision, int decimals, QChar separator) {
    return CalcValue::TextOf(CalcValue::ExactOf(x), precision, decimals, separator);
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

// The value behind the texts: the one they were written from, else the number the exact text reads.
CalcValue CalcEngine::ExactValue() const {
    if (Held) return *Held;
    auto v = CalcValue::FromText(Lbl_Exakt, SeparatorChar());
    if (!v) throw CalcFault{};
    return *v;
}

void CalcEngine::Typed() {
    Held.reset();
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

// The exact text shows every digit the value holds, as far as it goes; every step takes the value itself.
void CalcEngine::ShowValue(const CalcValue& x) {
    const QString shown = TrimDisplayNumber(x.Text(DisplayPrecision, DisplayDecimals, SeparatorChar()));
    Lbl_Anzeig = shown;
    Lbl_Exakt = x.ExactText(ExactPrecision, ExactDecimals, SeparatorChar());
    Held = x;
    // A computed value is no number typed, also where an operator key shows it (2 * pi * then SIN).
    if (Shown == Holds::Typed) Shown = Holds::Value;
}

void CalcEngine::ShowError() {
    Lbl_Anzeig = ErrorText;
    Lbl_Exakt = ErrorText;
    Held.reset();
    PendingOp = PrevOp = OpNone;
    Sum = Factor = PowerBase = Entry = ParenValue = CalcValue();
    ChainStart = true;
    ParenOpen = false;
    ResetSaved();
    Shown = Holds::Typed;
    UndoValid = false;
}

void CalcEngine::ResetSaved() {
    SavedOp = OpNone;
    SavedSum = SavedFactor = SavedPowerBase = CalcValue();
}

void CalcEngine::EndChain() {
    Sum = Factor = PowerBase = CalcValue();
    PendingOp = PrevOp = OpNone;
    ChainStart = true;
    UndoValid = false;
}

// A key that takes the display as a value ends the number being typed: a separator typed before it ("14.") is part of
// that number, and the next number starts with its own digits.
void CalcEngine::EndNumber() {
    SeparatorTyped = false;
}

// A value that was not typed (constant, function result, recalled memory, sign change) stands as the
// operand of the pending operator just like a typed number does.
void CalcEngine::TakeOperand() {
    EndNumber();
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
            Sum = Sum + Entry;
            break;
        case OpSub:
            Sum = Sum - Entry;
            break;
        case OpMul:
            Sum = Sum + Factor * Entry;
            break;
        case OpDiv:
            Sum = Sum + Factor / Entry;
            break;
        case OpPow:
            Sum = Sum + Factor * CalcValue::Power(PowerBase, Entry);
            break;
        case OpNone:
            computed = false;
            break;
        }
    } else {
        switch (PendingOp) {
        case OpMul:
        case OpDiv:
            Sum = Sum + Factor;
            break;  // the dangling "*" or "/" is dropped
        case OpPow: // the dangling "^" is dropped; the base is the last operand
            switch (PrevOp) {
            case OpNone:
                Sum = Entry;
                break;
            case OpAdd:
                Sum = Sum + Entry;
                break;
            case OpSub:
                Sum = Sum - Entry;
                break;
            case OpMul:
            case OpPow:
                Sum = Sum + Factor * Entry;
                break;
            case OpDiv:
                Sum = Sum + Factor / Entry;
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
        Factor = CalcValue();
        ShowValue(Sum);
        break;
    case OpMul:
    case OpDiv:
        Sum = CalcValue();
        Factor = Entry;
        ShowValue(Factor);
        break;
    case OpPow:
        Sum = CalcValue();
        Factor = CalcValue(1);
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
        UndoHeld = Held;
        UndoValid = true;
        if (newOp == OpPow) {
            switch (prevOp) {
            case OpAdd:
            case OpSub:
                Factor = CalcValue(prevOp == OpAdd ? 1 : -1);
                PowerBase = Entry;
                ShowValue(PowerBase);
                break;
            case OpMul:
                PowerBase = Entry;
                break;
            case OpDiv:
                PowerBase = CalcValue(1) / Entry;
                break;
            case OpPow:
                PowerBase = CalcValue::Power(PowerBase, Entry);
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
                Factor = Factor * Entry;
                ShowValue(Factor);
                break;
            case OpDiv:
                Factor = Factor / Entry;
                ShowValue(Factor);
                break;
            case OpPow:
                Factor = Factor * CalcValue::Power(PowerBase, Entry);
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
    Entry = ParenValue = CalcValue();
    RadMode_ = false;
}

void CalcEngine::Clear() {
    ParenIndicator_ = false;
    Lbl_Anzeig = Lbl_Exakt = QStringLiteral("0");
    Typed();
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
    if (!DisplayIsError()) Typed();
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
    if (!CalcValue::FromText(Lbl_Exakt, SeparatorChar()) || !CalcValue::FromText(Lbl_Anzeig, SeparatorChar())) return;
    Typed();
    Lbl_Anzeig += ExponentChar;
    Lbl_Exakt += ExponentChar;
    SeparatorTyped = false;
}

bool CalcEngine::ExponentSign(bool negative) {
    if (!EntryReady || Shown != Holds::Typed || !Lbl_Exakt.endsWith(ExponentChar)) return false;
    Typed();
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
    Typed();
    Lbl_Anzeig = StripSeparator(Lbl_Anzeig + SeparatorChar());
    Lbl_Exakt = StripSeparator(Lbl_Exakt + SeparatorChar());
    SeparatorTyped = true;
}

void CalcEngine::PosNeg() {
    // The display decides the sign (a value shown as 0 becomes 0); a held value changes with its texts.
    const auto shown = CalcValue::FromText(Lbl_Anzeig, SeparatorChar());
    if (!shown) {
        ShowError();
        return;
    }
    const int sign = shown->Sign();
    if (sign > 0) {
        Lbl_Anzeig.prepend(QLatin1Char('-'));
        Lbl_Exakt.prepend(QLatin1Char('-'));
    } else if (sign < 0) {
        Lbl_Anzeig.remove(0, 1);
        Lbl_Exakt.remove(0, 1);
    } else {
        Lbl_Anzeig = Lbl_Exakt = QStringLiteral("0");
        Typed();
    }
    if (sign != 0 && Held) Held = -*Held;
    EntryReady = true;
    if (Shown == Holds::Result) Shown = Holds::Value;
    TakeOperand();
}

void CalcEngine::Operator(Op op) {
    EndNumber();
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
            Held = UndoHeld;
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
    EndNumber();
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
    Typed();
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
    EndNumber();
    ParenIndicator_ = false;
    try {
        ResolvePending();
        ParenValue = PendingOp != OpNone ? Sum : Entry;
        ShowValue(ParenValue);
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
    // Shown with its ten decimals, not trimmed.
    const CalcValue pi = CalcValue::Pi();
    ShowValue(pi);
    Lbl_Anzeig = pi.Text(DisplayPrecision, DisplayDecimals, SeparatorChar());
    EntryReady = true;
    Shown = Holds::Value;
    TakeOperand();
}

void CalcEngine::E() {
    ShowValue(CalcValue::E());
    EntryReady = true;
    Shown = Holds::Value;
    TakeOperand();
}

void CalcEngine::MemIn() {
    if (DisplayIsError()) return;
    EndNumber();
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
    EndNumber();
    try {
        Memory_ = Memory_ + ExactValue();
        MemoryIndicator_ = true;
        if (Shown == Holds::Typed) Shown = Holds::Value;
    } catch (const CalcFault&) {
        ShowError();
    }
}

void CalcEngine::MemRecall() {
    if (DisplayIsError()) return;
    try {
        ShowValue(Memory_);
    } catch (const CalcFault&) {
        ShowError();
        return;
    }
    EntryReady = true;
    SeparatorTyped = false;
    Shown = Holds::Value;
    TakeOperand();
}

void CalcEngine::MemClear() {
    Memory_ = CalcValue();
    MemoryIndicator_ = false;
}

// ---------------------------------------------------------------- functions

CalcValue CalcEngine::Compute(Func f, const CalcValue& x) const {
    using V = CalcValue;
    switch (f) {
    case Func::Square:
        return x * x;
    case Func::SquareRoot:
        return V::Of(V::Func::Sqrt, x);
    case Func::Invert:
        return V(1) / x;
    case Func::Factorial:
        return V::Factorial(x);
    case Func::TenPower:
        return V::Power(V(10), x);
    case Func::EPower:
        return V::Of(V::Func::Exp, x);
    case Func::Sin:
        return V::OfAngle(V::Angle::Sin, x, RadMode_);
    case Func::Cos:
        return V::OfAngle(V::Angle::Cos, x, RadMode_);
    case Func::Tan:
        return V::OfAngle(V::Angle::Tan, x, RadMode_);
    case Func::Cot:
        return V::OfAngle(V::Angle::Cot, x, RadMode_);
    case Func::Ln:
        return V::Of(V::Func::Ln, x);
    case Func::Log:
        return V::Of(V::Func::Log, x);
    case Func::Sinh:
        return V::Of(V::Func::Sinh, x);
    case Func::Cosh:
        return V::Of(V::Func::Cosh, x);
    case Func::Tanh:
        return V::Of(V::Func::Tanh, x);
    case Func::ArcSin:
        return V::OfArc(V::Arc::Sin, x, RadMode_);
    case Func::ArcCos:
        return V::OfArc(V::Arc::Cos, x, RadMode_);
    case Func::ArcTan:
        return V::OfArc(V::Arc::Tan, x, RadMode_);
    case Func::ArSinh:
        return V::Of(V::Func::ArSinh, x);
    case Func::ArCosh:
        return V::Of(V::Func::ArCosh, x);
    case Func::ArTanh:
        return V::Of(V::Func::ArTanh, x);
    }
    throw CalcFault{};
}
