#pragma once
// The pocket calculator's engine: registers, flags and the two number texts behind the calculator window.
// Immediate execution with three precedence levels ("^" before "*" and "/" before "+" and "-") and one
// parenthesis level. Every key is one method; the window shows DisplayText() and the two indicators after it.
#include "tools/CalcValue.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

class CalcEngine {
public:
    // Operator codes as the registers hold them.
    enum Op : std::uint8_t { OpNone = 0, OpAdd = 1, OpSub = 2, OpMul = 3, OpDiv = 4, OpPow = 5 };
    // The function keys.
    enum class Func {
        Square,
        SquareRoot,
        Invert,
        Factorial,
        TenPower,
        EPower,
        Sin,
        Cos,
        Tan,
        Cot,
        Ln,
        Log,
        Sinh,
        Cosh,
        Tanh,
        ArcSin,
        ArcCos,
        ArcTan,
        ArSinh,
        ArCosh,
        ArTanh
    };

    // commaMode: the decimal separator is "," (else "."); the program-wide DecimalComma by default.
    CalcEngine();
    explicit CalcEngine(bool commaMode);

    // The window's activation: registers reset, "0" shown, degree mode. The memory is kept.
    void Activate();

    void Digit(int digit); // "0" to "9"
    void Separator();      // the decimal separator key
    void PosNeg();         // "+/-"
    void Operator(Op op);  // "+", "-", "*", "/", "^"
    void Equals();         // "=" and Enter
    void OpenParen();      // "("
    void CloseParen();     // ")"
    void Clear();          // "C" and "CE"
    void Function(Func f);
    void Pi();
    void E();
    void MemIn();
    void MemRecall();
    void MemClear();
    void MemAdd();
    // The keyboard's "E" in a number being typed: its exponent follows ("1E-20"). Nothing elsewhere.
    void Exponent();
    // A sign straight after that "E" belongs to the exponent: true when it was taken so (else it is an operator).
    bool ExponentSign(bool negative);

    void SetRadMode(bool on) { RadMode_ = on; }
    bool RadMode() const { return RadMode_; }
    void SetCommaMode(bool on) { CommaMode_ = on; }
    bool CommaMode() const { return CommaMode_; }
    QChar SeparatorChar() const { return CommaMode_ ? QChar(',') : QChar('.'); }

    // What the user sees.
    QString DisplayText() const { return Lbl_Anzeig; }
    // The text of the same value with every digit it holds; every step takes its operand from it.
    QString ExactText() const { return Lbl_Exakt; }
    bool ParenIndicator() const { return ParenIndicator_; }
    bool MemoryIndicator() const { return MemoryIndicator_; }
    long double Memory() const { return Memory_.ToLongDouble(); }

    // Fixed-point text of x (the program's FixedText): at most `precision` significant digits and `decimals`
    // decimals, half away from zero; scientific ("1E12", "7,25741561531E306") when the integer part needs more
    // than `precision` digits.
    static QString FixedText(long double x, int precision, int decimals, QChar separator);
    // As FixedText, but a non-zero value that would come out as zero is written in exponent notation at
    // `precision` digits.
    static QString ValueText(long double x, int precision, int decimals, QChar separator);
    // Trailing decimal zeros (and a bare separator) removed; "-0" becomes "0"; exponent texts unchanged.
    QString TrimDisplayNumber(const QString& text) const;

private:
    void ResolvePending();
    void StartChain(Op key);
    void ApplyOperator(Op newOp, Op prevOp);
    void ShowError();
    void ShowValue(const CalcValue& x);
    void EndChain();
    void EndNumber();
    void TakeOperand();
    void ResetSaved();
    // Typing changes the texts: the value behind them is then the number they read.
    void Typed();
    CalcValue ExactValue() const;
    int CountNumberChars(const QString& text) const;
    QString StripSeparator(const QString& text) const;
    bool DisplayIsError() const;
    CalcValue Compute(Func f, const CalcValue& x) const;

    // Registers
    CalcValue Sum;
    CalcValue Factor;
    CalcValue PowerBase;
    CalcValue Entry;
    CalcValue ParenValue;
    CalcValue SavedSum;
    CalcValue SavedFactor;
    CalcValue SavedPowerBase;
    CalcValue Memory_;
    Op SavedOp = OpNone;
    Op PendingOp = OpNone;
    Op PrevOp = OpNone;

    // Flags
    bool ChainStart = true;
    bool EntryReady = false;
    bool SeparatorTyped = false;
    bool ParenOpen = false;
    bool RadMode_ = false;
    bool CommaMode_ = false;
    // What the display holds: a number being typed, a value from a key (")", a function, a constant, a memory
    // key) or the result of "=". A digit after a value or a result starts a new number; "(" after a result
    // starts the next calculation.
    enum class Holds : std::uint8_t { Typed, Value, Result };
    Holds Shown = Holds::Typed;
    // Registers and texts before the last acting ApplyOperator, so that an operator key pressed straight after
    // it replaces that operator instead of working on a missing operand.
    bool UndoValid = false;
    CalcValue UndoFactor;
    CalcValue UndoPowerBase;
    QString UndoAnzeig;
    QString UndoExakt;
    std::optional<CalcValue> UndoHeld;
    bool ParenIndicator_ = false;
    bool MemoryIndicator_ = false;

    QString Lbl_Anzeig = QStringLiteral("0");
    QString Lbl_Exakt = QStringLiteral("0");
    // The value the two texts show, where they were written from one; empty while a number is typed.
    std::optional<CalcValue> Held;
};
