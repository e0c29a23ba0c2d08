#include "frame/func_numbers.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"

namespace {

// Number texts show at most 18 significant digits, as the extended type holds them. They are rounded once, from
// more digits than the value holds.
constexpr int MaxDigits = 18;
// Enough significant digits to give every long double back (a 64-bit mantissa).
constexpr int LongDoubleDigits = 21;
constexpr int ReadDigits = 25;
constexpr QChar Blank = u' ';
constexpr QChar DefaultMaskBlank = u'_';

// value = 0.d1 d2 d3 ... * 10^Exponent; no digits means zero.
struct DecimalDigits {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
    long double Magnitude = 0; // the value the digits were read from, without its sign
};

DecimalDigits DecimalDigitsOf(long double v) {
    DecimalDigits d;
    if (v == 0.0L) return d;
    d.Negative = v < 0.0L;
    d.Magnitude = std::fabs(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", ReadDigits - 1, std::fabs(v));
    const std::string s(buf);
    const auto e = s.find('e');
    d.Digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.Exponent = std::atoi(s.c_str() + e + 1) + 1;
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    return d;
}

// Keeps `count` digits, rounding half away from zero on the decimal digits.
void RoundDigits(DecimalDigits& d, int count) {
    if (count < 0) {
        d.Digits.clear();
    } else if (count < static_cast<int>(d.Digits.size())) {
        bool up = d.Digits[count] >= '5';
        // A value that is the extended number nearest to the half-way decimal stands for it: a typed 2.675 lies a
        // last place below and rounds to 2.68 as typed.
        if (!up) {
            // Written without a decimal sign, which would depend on the locale.
            const std::string half = d.Digits.substr(0, count) + "5e" + std::to_string(d.Exponent - count - 1);
            up = std::strtold(half.c_str(), nullptr) == d.Magnitude;
        }
        d.Digits.resize(count);
        if (up) {
            int i = count - 1;
            while (i >= 0 && d.Digits[i] == '9')
                d.Digits[i--] = '0';
            if (i < 0) {
                d.Digits.insert(0, "1");
                ++d.Exponent;
            } else {
                ++d.Digits[i];
            }
        }
    }
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    if (d.Digits.empty()) {
        d.Negative = false;
        d.Exponent = 0;
    }
}

QChar DigitAt(const DecimalDigits& d, int index) {
    return index >= 0 && index < static_cast<int>(d.Digits.size()) ? QChar(d.Digits[index]) : QChar(u'0');
}

// "d.dddE-n" of rounded, non-zero digits.
QString ExponentText(const DecimalDigits& d, QChar sign) {
    QString t = d.Negative ? QStringLiteral("-") : QString();
    t += DigitAt(d, 0);
    if (d.Digits.size() > 1) t += sign + QString::fromLatin1(d.Digits.substr(1));
    return t + QLatin1Char('E') + QString::number(d.Exponent - 1);
}

QString SpecialText(long double v) {
    if (std::isnan(v)) return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

int ClampDigits(int n, int low) {
    return std::clamp(n, low, MaxDigits);
}

// Qt's input-mask characters; a literal that is one of them must be escaped.
bool IsQtMaskChar(QChar c) {
    return QStringLiteral("AaNnXx90DdHhBb#><![]{}\\;").contains(c);
}

// Position (0-based) of the first unescaped ";" of a mask, or -1.
int MaskFieldEnd(const QString& mask) {
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'\\') {
            ++i;
        } else if (mask[i] == u';') {
            return i;
        }
    }
    return -1;
}

// Appends the decimal digits of value without a temporary string.
void AppendNumber(QString& text, qlonglong value) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    text.append(QLatin1String(digits, end - digits));
}

void AppendRepeated(QString& text, qsizetype count, QChar c) {
    if (count > 0) text.resize(text.size() + count, c);
}

// A number entry split into its parts; blanks anywhere are no part of it.
struct NumberEntry {
    bool Negative = false;
    QString Integer;  // digits before the decimal sign
    QString Fraction; // digits after it
    bool HasExponent = false;
    bool ExponentNegative = false;
    QString Exponent; // digits of the exponent
};

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads what can begin a number: sign, digits, one decimal sign (a point or a comma, whatever the program's own
// sign is), then "E" or "e" after a digit, a sign and digits. Blanks may stand around the parts, never between
// two digits of one part. False for anything else.
bool ReadNumberEntry(const QString& text, NumberEntry& entry) {
    QString s;
    s.reserve(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] != Blank) {
            s += text[k];
            continue;
        }
        // "12 5" is no 125: digits split by blanks are no number.
        qsizetype next = k;
        while (next < text.size() && text[next] == Blank)
            ++next;
        if (!s.isEmpty() && IsDigit(s.back()) && next < text.size() && IsDigit(text[next])) return false;
        k = next - 1;
    }
    int i = 0;
    const int n = s.size();
    const auto isDigit = [&](int k) { return k < n && IsDigit(s[k]); };
    if (i < n && (s[i] == u'+' || s[i] == u'-')) entry.Negative = s[i++] == u'-';
    while (isDigit(i))
        entry.Integer += s[i++];
    if (i < n && (s[i] == u'.' || s[i] == u',')) {
        ++i;
        while (isDigit(i))
            entry.Fraction += s[i++];
    }
    if (i < n && (s[i] == u'E' || s[i] == u'e')) {
        if (entry.Integer.isEmpty() && entry.Fraction.isEmpty()) return false;
        entry.HasExponent = true;
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) entry.ExponentNegative = s[i++] == u'-';
        while (isDigit(i))
            entry.Exponent += s[i++];
    }
    return i == n;
}

// While a number field is typed in: what can begin a number is acceptable; anything else stands as typed, to be
// refused whole when the field is left. A key refused here would vanish from between the others, which then
// read as another number ("12;5" as 125).
class NumberEntryValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        NumberEntry entry;
        return ReadNumberEntry(input, entry) ? Acceptable : Intermediate;
    }
};

bool ContainsDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), IsDigit);
}

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease) {
            QPointer<QWidget> control = qobject_cast<QWidget*>(watched);
            SelectAllIfMaskEdit(control);
            // And again once the event is handled: the mouse press that gave the focus, or the edit's own
            // focus handling, places the cursor over the selection.
            QTimer::singleShot(0, this, [control] {
                if (control) SelectAllIfMaskEdit(control);
            });
        }
        return false;
    }
};

} // namespace

QChar DecimalSign() {
    return DecimalComma ? QChar(u',') : QChar(u'.');
}

// ---------------------------------------------------------------- number texts

QString GeneralText(long double value, int precision, QChar sign, int minFixedExponent) {
    if (!std::isfinite(value)) return SpecialText(value);
    DecimalDigits d = DecimalDigitsOf(value);
    RoundDigits(d, ClampDigits(precision, 1));
    if (d.Digits.empty()) return QStringLiteral("0");
    if (d.Exponent > ClampDigits(precision, 1) || d.Exponent < minFixedExponent) return ExponentText(d, sign);
    QString t = d.Negative ? QStringLiteral("-") : QString();
    const int n = static_cast<int>(d.Digits.size());
    if (d.Exponent > 0) {
        for (int i = 0; i < d.Exponent; ++i)
            t += DigitAt(d, i);
        if (n > d.Exponent) t += sign + QString::fromLatin1(d.Digits.substr(d.Exponent));
    } else {
        t += QLatin1Char('0') + QString(sign) + QString(-d.Exponent, QLatin1Char('0')) + QString::fromLatin1(d.Digits);
    }
    return t;
}

QString GeneralText(long double value, int precision) {
    return GeneralText(value, precision, DecimalSign());
}

QString ScientificText(long double value, int precision, QChar sign) {
    if (!std::isfinite(value)) return SpecialText(value);
    DecimalDigits d = DecimalDigitsOf(value);
    RoundDigits(d, std::clamp(precision, 1, LongDoubleDigits));
    if (d.Digits.empty()) return QStringLiteral("0");
    return ExponentText(d, sign);
}

QString FixedText(long double value, int precision, int digits, QChar sign) {
    if (!std::isfinite(value)) return SpecialText(value);
    precision = ClampDigits(precision, 1);
    digits = ClampDigits(digits, 0);
    DecimalDigits d = DecimalDigitsOf(value);
    if (!d.Digits.empty()) RoundDigits(d, std::min(precision, d.Exponent + digits));
    if (d.Exponent > precision) return GeneralText(value, precision, sign);
    QString t = d.Negative ? QStringLiteral("-") : QString();
    if (d.Exponent <= 0) {
        t += QLatin1Char('0');
    } else {
        for (int i = 0; i < d.Exponent; ++i)
            t += DigitAt(d, i);
    }
    if (digits > 0) {
        t += sign;
        for (int k = 0; k < digits; ++k)
            t += DigitAt(d, d.Exponent + k);
    }
    return t;
}

QString FixedText(long double value, int precision, int digits) {
    return FixedText(value, precision, digits, DecimalSign());
}

bool ShownAsZero(long double value, int digits) {
    // All the digits a long double keeps, so that the text rounds as the lists' texts do.
    constexpr int AllDigits = 18;
    if (value == 0) return false;
    const QString text = FixedText(value, AllDigits, digits, u'.');
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

bool TryStrToFloat(const QString& text, long double& value, QChar sign) {
    return ReadNumberText(text, value, sign) == NumberTextRead::Number;
}

bool TryStrToFloat(const QString& text, long double& value) {
    return TryStrToFloat(text, value, DecimalSign());
}

// ---------------------------------------------------------------- mask edits

bool NumberMaskPlacesOf(const QString& editMask, NumberMaskPlaces& places) {
    const int end = MaskFieldEnd(editMask);
    const QString mask = end < 0 ? editMask : editMask.left(end);
    NumberMaskPlaces p;
    int decimalSign = -1;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if ((c == u',' || c == u'.') && decimalSign < 0) {
            decimalSign = i;
        } else if (c == u'#' && decimalSign < 0) {
            p.Signed = true;
        } else if (c != u'9' && c != u'0') {
            return false;
        }
    }
    p.IntegerPlaces = decimalSign < 0 ? int(mask.size()) : decimalSign;
    p.Decimals = decimalSign < 0 ? 0 : int(mask.size()) - decimalSign - 1;
    if (p.IntegerPlaces == 0) return false;
    places = p;
    return true;
}

QString NumberMaskRangeMessage(const NumberMaskPlaces& places) {
    const QChar sep = DecimalSign();
    const QString decimals = places.Decimals > 0 ? sep + QString(places.Decimals, u'9') : QString();
    QString highest = QString(places.IntegerPlaces, u'9') + decimals;
    const int negativePlaces = places.IntegerPlaces - 1; // the sign takes a place
    QString lowest = QStringLiteral("0");
    if (places.Signed && (negativePlaces > 0 || places.Decimals > 0))
        lowest =
            QStringLiteral("-") + (negativePlaces > 0 ? QString(negativePlaces, u'9') : QStringLiteral("0")) + decimals;
    if (places.Bounded) {
        lowest = FixedText(places.Lowest, MaxDigits, places.Decimals, sep);
        highest = FixedText(places.Highest, MaxDigits, places.Decimals, sep);
    }
    if (places.Decimals == 0) return QStringLiteral("Enter a whole number from %1 to %2.").arg(lowest, highest);
    return QStringLiteral("Enter a number from %1 to %2 with at most %3 decimal place%4.")
        .arg(lowest, highest)
        .arg(places.Decimals)
        .arg(places.Decimals == 1 ? QString() : QStringLiteral("s"));
}

bool LayOutNumberEntry(const QString& entryText, const NumberMaskPlaces& places, QString& laidOut) {
    NumberEntry entry;
    if (!ReadNumberEntry(entryText, entry) || (entry.Integer.isEmpty() && entry.Fraction.isEmpty()) ||
        (entry.HasExponent && entry.Exponent.isEmpty()))
        return false;
    // Worked on the digits as written: a value the places cannot show exactly is refused, never rounded.
    constexpr qint64 ExponentBeyondAnyMask = 1000000;
    qint64 exponent = 0;
    for (QChar c : std::as_const(entry.Exponent))
        exponent = std::min(exponent * 10 + (c.unicode() - u'0'), ExponentBeyondAnyMask);
    if (entry.ExponentNegative) exponent = -exponent;
    QString digits = entry.Integer + entry.Fraction;
    qint64 point = entry.Integer.size() + exponent; // digits before the decimal sign
    while (digits.startsWith(u'0')) {
        digits.remove(0, 1);
        --point;
    }
    while (digits.endsWith(u'0'))
        digits.chop(1);
    QString integer = QStringLiteral("0");
    QString fraction;
    if (!digits.isEmpty()) {
        if (point > places.IntegerPlaces || digits.size() - point > places.Decimals) return false;
        if (point > 0) integer = digits.left(point) + QString(point - std::min<qint64>(point, digits.size()), u'0');
        fraction = point >= 0 ? digits.mid(point) : QString(-point, u'0') + digits;
        if (entry.Negative) {
            if (!places.Signed) return false;
            integer.prepend(u'-');
        }
    }
    if (integer.size() > places.IntegerPlaces) return false;
    const QString text = places.Decimals > 0 ? Spaces(places.IntegerPlaces - int(integer.size())) + integer +
                                                   DecimalSign() + fraction.leftJustified(places.Decimals, u'0')
                                             : integer;
    long double value = 0;
    if (places.Bounded && !places.ReplacedByWindow &&
        (!TryStrToFloat(RemoveBlanks(text), value) || value < places.Lowest || value > places.Highest))
        return false;
    laidOut = text;
    return true;
}

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {
    InstallNumberEntryRule();
}

void TMaskEdit::SetEditMask(const QString& mask) {
    editMask_ = mask;
    NumberMaskPlaces places;
    number_ = NumberMaskPlacesOf(mask, places);
    if (number_) {
        // A number is taken as written, however long: a mask of places, or a length, would drop what it cannot
        // place.
        setInputMask(QString());
        if (!dynamic_cast<const NumberEntryValidator*>(validator())) setValidator(new NumberEntryValidator(this));
        QLineEdit::setMaxLength(QLineEdit().maxLength());
    } else {
        if (dynamic_cast<const NumberEntryValidator*>(validator())) setValidator(nullptr);
        QLineEdit::setMaxLength(maxLength_ > 0 ? maxLength_ : QLineEdit().maxLength());
        setInputMask(QtInputMask(mask));
    }
    SetPlaces(places);
}

void TMaskEdit::SetMaxLength(int length) {
    maxLength_ = std::max(length, 0);
    SetEditMask(editMask_);
}

int TMaskEdit::MaxLength() const {
    return maxLength_ > 0 ? maxLength_ : QLineEdit::maxLength();
}

void TMaskEdit::SetPlaces(NumberMaskPlaces places) {
    if (number_ && maxLength_ > 0) {
        const int decimalPlaces = places.Decimals > 0 ? places.Decimals + 1 : 0;
        places.IntegerPlaces = std::clamp(maxLength_ - decimalPlaces, 1, places.IntegerPlaces);
    }
    places.Bounded = places_.Bounded;
    places.Lowest = places_.Lowest;
    places.Highest = places_.Highest;
    places.ReplacedByWindow = places_.ReplacedByWindow;
    places_ = places;
}

void TMaskEdit::SetValueRange(long double lowest, long double highest, bool replacedByWindow) {
    places_.Bounded = true;
    places_.Lowest = lowest;
    places_.Highest = highest;
    places_.ReplacedByWindow = replacedByWindow;
}

bool TMaskEdit::NumberPlaces(NumberMaskPlaces& places) const {
    if (number_) places = places_;
    return number_;
}

QString TMaskEdit::Text() const {
    return inputMask().isEmpty() ? text() : displayText();
}

void TMaskEdit::SetText(const QString& text) {
    setText(text);
    KeepIfNumber(true);
}

void TMaskEdit::focusInEvent(QFocusEvent* event) {
    KeepIfNumber(false);
    QLineEdit::focusInEvent(event);
}

void TMaskEdit::focusOutEvent(QFocusEvent* event) {
    // Leaving the field takes or refuses what was typed; the window giving the focus to a message box or a menu
    // is no leaving.
    const Qt::FocusReason reason = event->reason();
    if (number_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
        NormalizeOnExit(this);
    QLineEdit::focusOutEvent(event);
}

void TMaskEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (number_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) NormalizeOnExit(this);
    QLineEdit::keyPressEvent(event);
}

void TMaskEdit::KeepIfNumber(bool byProgram) {
    long double value = 0;
    QString laidOut;
    // The program writes its numbers with its own decimal sign (and may show one beyond the places); an entry the
    // field has not taken yet (the focus back from a menu) is kept only as leaving would take it.
    const bool number = number_ ? (byProgram && TryStrToFloat(RemoveBlanks(Text()), value)) ||
                                      LayOutNumberEntry(Text(), places_, laidOut)
                                : TryStrToFloat(RemoveBlanks(Text()), value);
    if (number) keptText_ = Text();
}

QString QtInputMask(const QString& editMask) {
    const int end = MaskFieldEnd(editMask);
    const QString mask = end < 0 ? editMask : editMask.left(end);
    if (mask.trimmed().isEmpty()) return {};
    QChar blank = DefaultMaskBlank;
    if (end >= 0) {
        // ";1;" or ";0;" (whether literals are kept: Qt always keeps them), then the blank character.
        const QStringList fields = editMask.mid(end + 1).split(u';');
        if (fields.size() > 1 && !fields[1].isEmpty()) blank = fields[1][0];
    }
    QString qt;
    bool afterSign = false; // optional digits right after "#" take a sign too: the sign of a right-aligned
                            // number stands before its first digit, wherever that falls
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        const bool digitRun = afterSign && c == u'9';
        afterSign = c == u'#' || digitRun;
        switch (c.unicode()) {
        case u'\\':
            if (i + 1 < mask.size()) {
                const QChar lit = mask[++i];
                if (IsQtMaskChar(lit)) qt += u'\\';
                qt += lit;
            }
            break;
        case u'!': // leading blanks trimmed: Qt keeps them anyway
            break;
        case u'<':
            if (i + 1 < mask.size() && mask[i + 1] == u'>') {
                qt += u'!';
                ++i;
            } else {
                qt += u'<';
            }
            break;
        case u'>':
            qt += u'>';
            break;
        case u'L':
            qt += u'A';
            break;
        case u'l':
            qt += u'a';
            break;
        case u'A':
            qt += u'N';
            break;
        case u'a':
            qt += u'n';
            break;
        case u'C':
            qt += u'X';
            break;
        case u'c':
            qt += u'x';
            break;
        case u'0':
            qt += u'9';
            break;
        case u'9':
            qt += digitRun ? u'#' : u'0';
            break;
        case u'#':
            qt += u'#';
            break;
        case u'_':
            qt += Blank;
            break;
        default:
            if (IsQtMaskChar(c)) qt += u'\\';
            qt += c;
            break;
        }
    }
    return qt + u';' + blank;
}

void SetNumberMasks(const QList<TMaskEdit*>& edits, const QString& mask) {
    QString m = mask;
    if (!DecimalComma) {
        const int comma = m.indexOf(u',');
        if (comma >= 0) m[comma] = u'.';
        if (m.trimmed().isEmpty()) m.clear();
    }
    for (TMaskEdit* edit : edits)
        if (edit) edit->SetEditMask(m);
}

QString NormalizeNumberText(const QString& text) {
    const QChar sep = DecimalSign();
    QString s = text;
    const int p = s.indexOf(sep) + 1; // 1-based, 0 when absent
    bool negative = false;
    if (s.startsWith(u'-')) {
        negative = true;
        s[0] = u'0';
    }
    for (int k = 0; k <= p; ++k) {
        if (s.startsWith(u'0') && !(s.size() > 1 && s[1] == sep)) s.remove(0, 1);
    }
    if (!negative) return s;
    s.prepend(u'-');
    if (s.size() >= 3 && s[1] == u'0' && s[2] == sep) {
        const QString decimals = s.mid(3);
        long double v = 0;
        if (decimals.isEmpty() || (TryStrToFloat(decimals, v, sep) && v == 0))
            return QStringLiteral("0") + sep + QStringLiteral("000");
    }
    return s;
}

QString RemoveBlanks(const QString& text) {
    const QString t = text.trimmed();
    if (t == QLatin1String("-") || t == QLatin1String("+")) return {};
    QString r = text;
    r.remove(Blank);
    return r;
}

QString Spaces(int count) {
    return count > 0 ? QString(count, Blank) : QString();
}

namespace {

enum class EntryOutcome { Taken, NoDigit, Refused };

// The rule of a number field: its entry laid out for the mask, or refused whole with one message naming the
// field's range and its kept text given back. A text without a digit becomes the kept text when
// restoreWithoutDigit, else zero.
EntryOutcome TakeNumberEntry(TMaskEdit* edit, const NumberMaskPlaces& places, bool restoreWithoutDigit) {
    const QString text = edit->Text();
    QString laidOut;
    if (!ContainsDigit(text)) {
        const QString kept = edit->KeptText();
        if (!restoreWithoutDigit || kept.isEmpty() || !LayOutNumberEntry(kept, places, laidOut))
            LayOutNumberEntry(QStringLiteral("0"), places, laidOut);
        edit->SetText(laidOut);
        return EntryOutcome::NoDigit;
    }
    if (LayOutNumberEntry(text, places, laidOut)) {
        if (laidOut != text) edit->SetText(laidOut);
        return EntryOutcome::Taken;
    }
    // A text the program wrote itself is no entry of the user's.
    if (text == edit->KeptText()) return EntryOutcome::Taken;
    // The kept text is back before the message shows: the focus leaving for the box finds nothing to refuse.
    const QString kept = edit->KeptText();
    if (kept.isEmpty())
        LayOutNumberEntry(QStringLiteral("0"), places, laidOut);
    else if (!LayOutNumberEntry(kept, places, laidOut))
        laidOut = kept;
    edit->SetText(laidOut);
    static bool showing = false;
    if (!showing) {
        showing = true;
        ShowMessage(NumberMaskRangeMessage(places));
        showing = false;
    }
    return EntryOutcome::Refused;
}

} // namespace

bool NormalizeMaskEdits(const QList<TMaskEdit*>& edits) {
    const QChar sep = DecimalSign();
    bool taken = true;
    for (TMaskEdit* edit : edits) {
        if (!edit) continue;
        NumberMaskPlaces places;
        if (edit->NumberPlaces(places)) {
            if (TakeNumberEntry(edit, places, false) == EntryOutcome::Refused) taken = false;
            continue;
        }
        const QString text = edit->Text();
        const int pos = text.indexOf(sep) + 1; // 1-based place of the sign in the mask, 0 without one
        const int len = text.size();
        QString d = NormalizeNumberText(RemoveBlanks(text));
        d = Spaces(pos - (d.indexOf(sep) + 1)) + d;
        if (pos < len) {
            for (int k = pos + 1; k <= len; ++k) {
                if (k > d.size()) {
                    d += u'0';
                } else if (d[k - 1] == Blank) {
                    d[k - 1] = u'0';
                }
            }
        }
        if (pos >= 2 && pos - 1 <= d.size() && d[pos - 2] == Blank) d[pos - 2] = u'0';
        edit->SetText(d);
    }
    return taken;
}

bool NormalizeOnExit(TMaskEdit* edit) {
    NumberMaskPlaces places;
    if (edit->NumberPlaces(places)) return TakeNumberEntry(edit, places, true) == EntryOutcome::Taken;
    long double value = 0;
    const bool number = TryStrToFloat(RemoveBlanks(edit->Text()), value);
    if (!number && !edit->KeptText().isEmpty()) edit->SetText(edit->KeptText());
    NormalizeMaskEdits({edit});
    return number;
}

bool EntryRefusedOnExit(const TMaskEdit* edit) {
    NumberMaskPlaces places;
    QString laidOut;
    const QString text = edit ? edit->Text() : QString();
    // A text the program wrote itself is no entry of the user's.
    return edit && edit->NumberPlaces(places) && ContainsDigit(text) && !LayOutNumberEntry(text, places, laidOut) &&
           text != edit->KeptText();
}

bool ReadNumberField(const TMaskEdit* edit, long double& value) {
    if (!edit || EntryRefusedOnExit(edit)) return false;
    QString text = edit->Text();
    NumberMaskPlaces places;
    QString laidOut;
    if (edit->NumberPlaces(places) && ContainsDigit(text) && LayOutNumberEntry(text, places, laidOut)) text = laidOut;
    return TryStrToFloat(RemoveBlanks(text), value);
}

namespace {

class NumberEntryRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* pressed = qobject_cast<QWidget*>(watched);
        // The press reaches the window after the focus has gone where it goes: a field that still has it was
        // not left.
        auto* field = pressed ? qobject_cast<TMaskEdit*>(pressed->window()->focusWidget()) : nullptr;
        if (!field || field == pressed || field->isAncestorOf(pressed) || !EntryRefusedOnExit(field)) return false;
        return !NormalizeOnExit(field);
    }
};

QPointer<NumberEntryRule> numberEntryRule;

} // namespace

void InstallNumberEntryRule() {
    if (numberEntryRule || !qApp) return;
    numberEntryRule = new NumberEntryRule(qApp);
    qApp->installEventFilter(numberEntryRule);
}

bool ReadWholeNumberField(const TMaskEdit* edit, int& value) {
    long double v = 0;
    if (!ReadNumberField(edit, v) || v != std::trunc(v) || std::fabs(v) > std::numeric_limits<int>::max()) return false;
    value = int(v);
    return true;
}

void SelectAllIfMaskEdit(QWidget* control) {
    if (auto* edit = qobject_cast<TMaskEdit*>(control)) edit->selectAll();
}

void SelectAllOnEntry(const QList<QWidget*>& controls) {
    for (QWidget* control : controls)
        if (control) control->installEventFilter(new SelectAllFilter(control));
}

// ---------------------------------------------------------------- reading and showing numbers

long double StrToFloatLenient(const QString& text) {
    QString s = RemoveBlanks(text);
    const int comma = s.indexOf(u',');
    if (comma >= 0) s[comma] = u'.';
    if (s.endsWith(u'.') || s.endsWith(u',')) s.chop(1);
    long double v = 0;
    return TryStrToFloat(s, v, u'.') ? v : 0.0L;
}

void FloatToDisplay(bool keepZero, QString& text, long double value) {
    constexpr int DisplayPrecision = 18;
    constexpr int DisplayDecimals = 5;
    constexpr int GeneralPrecision = 15;
    constexpr int MaxGeneralDecimals = 4;
    const QChar sep = DecimalSign();
    text = FixedText(value, DisplayPrecision, DisplayDecimals, sep);
    // Beyond 18 integer digits the text is already the value with its exponent.
    if (text.contains(u'E')) return;
    const int at = text.indexOf(sep);
    const QString head = at >= 0 ? text.left(at + 1) : text;
    QString d5 = at >= 0 ? text.mid(at + 1, DisplayDecimals) : QString();

    const QString g = GeneralText(value, GeneralPrecision, sep);
    const int comma = g.indexOf(u',');
    const QString rest = comma >= 0 ? g.mid(comma + 1) : g;
    if (rest.size() <= MaxGeneralDecimals) {
        text = g;
        if (text == QLatin1String("0") && !keepZero) text.clear();
    } else if (d5 != QLatin1String("00000") && d5 != QLatin1String("99999")) {
        if (d5.size() == DisplayDecimals && d5.endsWith(u'0')) {
            while (d5.size() > 1 && d5.endsWith(u'0'))
                d5.chop(1);
            text = head + d5;
        }
    } else {
        const long double r = std::nearbyint(value);
        text = std::fabs(r) < 9.2e18L ? QString::number(static_cast<long long>(r))
                                      : FixedText(value, DisplayPrecision, 0, sep);
    }
}

QString FloatToDisplay(bool keepZero, long double value) {
    QString s;
    FloatToDisplay(keepZero, s, value);
    return s;
}

// ---------------------------------------------------------------- list boxes and lists

QString AlignedNumberLine(const QString& text, int integerDigits, int decimals) {
    const QChar sep = DecimalSign();
    const QStringView t = QStringView(text).trimmed();
    const qsizetype q = t.indexOf(sep) + 1;
    if (q == 0) return {};
    bool ok = false;
    const qlonglong a = t.left(q - 1).toLongLong(&ok);
    if (!ok) return {};
    const QStringView fraction = t.mid(q);
    const qlonglong f = fraction.toLongLong(&ok);
    if (!ok) return {};
    qsizetype zeros = 0;
    while (zeros < fraction.size() - 1 && fraction[zeros] == u'0')
        ++zeros;

    // One string, grown once: a value file may bring millions of lines.
    const qsizetype indent = integerDigits > 1 ? 2 * (integerDigits - ((q >= 2 && q <= integerDigits) ? q : 2)) : 0;
    QString line;
    line.reserve(std::max<qsizetype>(indent, 0) + t.size() + std::max(decimals, 0) + 2);
    AppendRepeated(line, indent, Blank);
    if (a == 0 && t.contains(u'-')) line += QLatin1String(" -");
    if (a < 0) line += Blank;
    AppendNumber(line, a);
    line += sep;
    if (f == 0) {
        AppendRepeated(line, decimals, u'0');
    } else {
        AppendRepeated(line, zeros, u'0');
        AppendNumber(line, f);
    }
    return line;
}

bool AddAlignedNumber(QListWidget* listBox, int mode, const QString& text, int integerDigits, int decimals) {
    if (!listBox || (mode != 0 && mode != 1)) return false;
    if (mode == 1 && !listBox->currentItem()) return false;
    const QString line = AlignedNumberLine(text, integerDigits, decimals);
    if (line.isEmpty()) return false;
    if (mode == 0) {
        listBox->addItem(line);
    } else {
        listBox->currentItem()->setText(line);
    }
    return true;
}

bool SortNumericList(QStringList& list) {
    const int n = list.size();
    std::vector<std::pair<long double, QString>> items;
    items.reserve(n);
    for (const QString& s : list) {
        long double v = 0;
        if (!TryStrToFloat(s, v)) return false;
        items.emplace_back(v, s);
    }
    // A sort in n log n steps (a value list may hold millions of items); equal values keep their order.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < n; ++i)
        list[i] = items[i].second;
    return true;
}

int ListBoxExtent(bool bold, const QListWidget* box, int margin) {
    constexpr int ExtentPadding = 15;
    if (!box) return 0;
    QFont font = box->font();
    if (bold) font.setBold(true);
    const QFontMetrics fm(font);
    int widest = -1;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(box->item(i)->text()));
    const int w = widest < 0 ? 0 : widest + margin;
    return w + ExtentPadding;
}

namespace {
// The extent becomes the width of every item, so the list scrolls that far sideways.
void ApplyListBoxExtent(bool bold, const QList<QListWidget*>& boxes, int margin) {
    for (QListWidget* box : boxes) {
        if (!box) continue;
        const int extent = ListBoxExtent(bold, box, margin);
        box->setProperty("HorizontalExtent", extent);
        for (int i = 0; i < box->count(); ++i) {
            QListWidgetItem* item = box->item(i);
            const int h = item->sizeHint().isValid() ? item->sizeHint().height() : box->sizeHintForRow(i);
            item->setSizeHint(QSize(extent, std::max(h, 0)));
        }
    }
}
} // namespace

void SetListBoxExtent(bool bold, const QList<QListWidget*>& boxes) {
    constexpr int Margin = 70;
    ApplyListBoxExtent(bold, boxes, Margin);
}

void SetListBoxExtentNarrow(bool bold, const QList<QListWidget*>& boxes) {
    constexpr int Margin = 60;
    ApplyListBoxExtent(bold, boxes, Margin);
}

// ---------------------------------------------------------------- painter

long double SafeArcCos(long double x) {
    constexpr long double Edge = 0.9999999L;
    if (std::fabs(x) < Edge) return std::acos(x);
    if (x >= Edge) return std::acos(0.99999999999999L);
    if (x <= -Edge) return std::acos(-0.9999999999999L);
    return std::acos(x); // NaN
}

int StepDecimals(double step, int maxDecimals) {
    step = std::fabs(step);
    if (!(step > 0) || !std::isfinite(step)) return 0;
    for (int d = 0; d < maxDecimals; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::nearbyint(scaled)) <= 1e-9 * scaled) return d;
    }
    return maxDecimals;
}

// ---------------------------------------------------------------- differences of typed values

namespace {

// The value times 10^decimals as the whole number it stands for: a typed decimal, also one that came through a
// double. Empty for a value that is no such decimal, or one too large for the difference to stay exact.
std::optional<long double> ScaledDecimal(long double value, long double scale) {
    // A few units in a double's last place: what a typed decimal may have picked up on its way.
    constexpr long double Tolerance = 8 * std::numeric_limits<double>::epsilon();
    // Two such whole numbers and their difference stay exact in the extended type's 64-bit mantissa.
    constexpr long double Largest = 0x1p62L;
    const long double scaled = value * scale;
    const long double whole = std::nearbyint(scaled);
    if (!std::isfinite(scaled) || std::fabs(whole) > Largest) return std::nullopt;
    if (std::fabs(scaled - whole) > Tolerance * std::fabs(scaled)) return std::nullopt;
    return whole;
}

} // namespace

long double TypedDifference(long double a, long double b, int decimals) {
    const long double scale = std::pow(10.0L, ClampDigits(decimals, 0));
    const std::optional<long double> wholeA = ScaledDecimal(a, scale), wholeB = ScaledDecimal(b, scale);
    if (!wholeA || !wholeB) return a - b;
    return (*wholeA - *wholeB) / scale;
}

int NumberMaskDecimals(const QString& editMask) {
    NumberMaskPlaces places;
    return NumberMaskPlacesOf(editMask, places) ? places.Decimals : 0;
}
