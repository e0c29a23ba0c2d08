#pragma once
// Number texts and number fields: the program's one fixed-point and general number format, mask edits with
// their masks, normalising a typed number around the decimal sign, lenient reading, display with at most
// five decimals, aligned number lines in list boxes, a numeric sort, list-box scroll widths and a guarded
// arc cosine. The decimal sign is "," when DecimalComma is true and "." otherwise.
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/NumberText.h"

class QListWidget;

// "," or "." by DecimalComma.
QChar DecimalSign();

// ---- number texts

// The value in fixed notation with `digits` decimals, rounded to at most `precision` significant digits
// (at most 18): the decimal digits of the value are rounded half away from zero. A value with more integer
// digits than precision is written in the general format. Zero (also a value rounding to zero) has no sign;
// infinities and NaN give "INF", "-INF", "NAN".
// The decimals that tell numbers a step apart (0.025 needs 3), at most maxDecimals: for a grid's numbers.
int StepDecimals(double step, int maxDecimals = 6);

QString FixedText(long double value, int precision, int digits, QChar sign);
QString FixedText(long double value, int precision, int digits); // with DecimalSign()
// True for a value other than 0 whose fixed text with `digits` decimals is that of 0.
bool ShownAsZero(long double value, int digits);
// Result texts of the windows: precision 12.
constexpr int ResultPrecision = 12;
inline QString ResultText(long double value, int digits) {
    return FixedText(value, ResultPrecision, digits);
}

// Fixed notation of the general format down to 0.0001 (value = 0.d1 d2 ... x 10^E with E >= -4); smaller
// values are written with an exponent.
constexpr int GeneralMinFixedExponent = -4;
// The shortest text of the value at `precision` significant digits (at most 18): fixed notation without
// trailing zeros, or "d.dddE-5" / "1E20" style when the exponent E (value = 0.d1 d2 ... x 10^E) is above
// precision or below minFixedExponent.
QString GeneralText(long double value, int precision, QChar sign, int minFixedExponent = GeneralMinFixedExponent);
QString GeneralText(long double value, int precision = 15); // with DecimalSign()
// The value at `precision` significant digits always with an exponent: "d.dddE-11", "1E20". At most 21, which
// give every long double back.
QString ScientificText(long double value, int precision, QChar sign);

// Reads a number written with the decimal sign (blanks around, sign, digits, optional decimals and
// exponent "E"). False, value unchanged, for anything else or a value out of range (too large or too small).
bool TryStrToFloat(const QString& text, long double& value, QChar sign);
bool TryStrToFloat(const QString& text, long double& value); // with DecimalSign()

// ---- mask edits

// The places of a number mask: "#" (a digit or the sign) and "9" / "0" (digits) before the decimal sign, digits
// after it. A "#" lets the number be negative; its sign takes one of the integer places.
struct NumberMaskPlaces {
    int IntegerPlaces = 0;
    int Decimals = 0;
    bool Signed = false;
    // A narrower range the window takes (a value beyond its picture), within the places.
    bool Bounded = false;
    long double Lowest = 0;
    long double Highest = 0;
    // The window replaces a value beyond the narrower range itself: only what the places cannot show is refused,
    // with the narrower range named.
    bool ReplacedByWindow = false;
};
// The places of a mask made of number places only (with at most one decimal sign, "," or "."); false for any
// other mask (a date, a name).
bool NumberMaskPlacesOf(const QString& editMask, NumberMaskPlaces& places);
// What a number field says when it refuses an entry: "Enter a number from -99999.999 to 999999.999 with at most
// 3 decimal places." / "Enter a whole number from 0 to 9999." (the narrower range when Bounded).
QString NumberMaskRangeMessage(const NumberMaskPlaces& places);
// The entry (sign, digits, one decimal sign, a point or a comma whatever the program's own sign is, an exponent
// "E" or "e"; blanks around the parts) laid out as the mask shows it, with the program's decimal sign:
// right-aligned on the decimal sign with every decimal place filled, a whole number as its digits. False when the
// entry is no number or one the places cannot show unchanged (too large, too many decimals) or beyond the
// narrower range.
bool LayOutNumberEntry(const QString& entry, const NumberMaskPlaces& places, QString& laidOut);

// A mask edit: a line edit whose mask is written as the masks of the program are ("#" digit or sign,
// "9" optional digit, "0" required digit, literals, then ";1;" and the blank character). A number mask takes a
// number as written while it is typed (exponent included); leaving the field lays it out for the mask or
// refuses it whole (NormalizeOnExit); a text that is no number stands as typed until then, so that no refused key
// joins the digits around it into another number. Other masks (dates, names) place each key as the mask says.
class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    // The first field installs the program-wide rule that a click beside a number field takes its entry
    // (InstallNumberEntryRule).
    explicit TMaskEdit(QWidget* parent = nullptr);

    QString EditMask() const { return editMask_; }
    // An empty mask (or one of blanks only) makes a plain edit.
    void SetEditMask(const QString& mask);
    // True when the mask is a number mask; places then holds its places.
    bool NumberPlaces(NumberMaskPlaces& places) const;
    // The most characters the field shows; kept when the mask is set again. A number field's length bounds the
    // number it shows, never the keys typed: a key cut off would leave another number (see NumberMaskPlaces).
    void SetMaxLength(int length);
    int MaxLength() const;
    // Qt's own length would cut the keys of a number field.
    void setMaxLength(int) = delete;
    // The values the window takes, within what the mask shows; kept when the mask is set again. replacedByWindow:
    // the window replaces values beyond them as the field is left (see NumberMaskPlaces).
    void SetValueRange(long double lowest, long double highest, bool replacedByWindow = false);
    // The text as the mask shows it: literals kept, positions not typed as the blank character.
    QString Text() const;
    void SetText(const QString& text);
    // The last text that read as a number, set by the program or found on entry: what leaving the field with
    // a text that is not a number brings back (empty while there was none).
    QString KeptText() const { return keptText_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Enter takes the entry as leaving the field does, before the window's own use of the key.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // byProgram: the text was set by the program, which may show a number beyond the mask's places.
    void KeepIfNumber(bool byProgram);

    // The places of the mask (as parsed) as the field's length lets it show them, with the window's range.
    void SetPlaces(NumberMaskPlaces places);

    QString editMask_;
    QString keptText_;
    bool number_ = false;
    int maxLength_ = 0; // 0: no length of the window's
    NumberMaskPlaces places_;
};

// The program's mask syntax turned into Qt's input mask (its "9" is Qt's "0" and its "0" Qt's "9";
// the ";1;" / ";0;" field is dropped, the blank character kept). Empty or blank-only masks give "".
QString QtInputMask(const QString& editMask);

// Every edit gets the mask; when DecimalComma is false the first "," of the mask becomes ".".
void SetNumberMasks(const QList<TMaskEdit*>& edits, const QString& mask);
// Rewrites each edit's text: the number right-aligned on the mask's decimal sign, its decimals filled
// with "0", "0" before a bare decimal sign, a signed zero as zero (a field without a digit reads as zero). A
// number field's entry the mask cannot show unchanged is refused: the field gets its kept text back and the
// user one message naming the field's range. False when an entry was refused.
bool NormalizeMaskEdits(const QList<TMaskEdit*>& edits);
// Leaving a number field, on every road out of it: a text that reads as a number is normalised; a text without
// a digit (a lone sign, an emptied field) gets the kept text back (when there is one), normalised; an entry the
// mask cannot show unchanged is refused as NormalizeMaskEdits refuses it. False for a text not taken.
bool NormalizeOnExit(TMaskEdit* edit);
// True while a number field holds an entry of the user's that leaving it would refuse.
bool EntryRefusedOnExit(const TMaskEdit* edit);
// The number the field holds, read as leaving it would take it: a number field's entry (with a point or a comma
// as the decimal sign) as laid out for its mask; another field's text with the program's decimal sign. Nothing is
// changed or shown. False when the field holds no number, and for an entry leaving would refuse: what is shown
// beside the field is then no result of another number than the one under its text.
bool ReadNumberField(const TMaskEdit* edit, long double& value);
// The same for a whole number ("1e2" and "1,5e1" are whole too); false for a number with a fraction or beyond int.
bool ReadWholeNumberField(const TMaskEdit* edit, int& value);
// A press of the mouse on a control that takes no focus (a slider, a tool button, a picture) leaves the focus in
// a number field, so that nothing would take its entry: the press then takes it as leaving the field would, and a
// refused entry ends the press (its message shown once, the kept number back) before the control acts on the
// field's number. Installed once for the application; further calls do nothing.
void InstallNumberEntryRule();
// Selects the whole text when the control is a mask edit.
void SelectAllIfMaskEdit(QWidget* control);
// Wires SelectAllIfMaskEdit to the entry (focus in) and click of each control.
void SelectAllOnEntry(const QList<QWidget*>& controls);

// The text without superfluous leading zeros; a signed zero becomes "0,000" or "0.000".
QString NormalizeNumberText(const QString& text);
// The text without any blank; a lone "-" or "+" (after trimming) gives an empty text.
QString RemoveBlanks(const QString& text);
// count blanks (none for count <= 0).
QString Spaces(int count);

// ---- reading and showing numbers

// Blanks removed, the first "," read as ".", one trailing "." or "," dropped, read with "."; 0 for an empty
// text or anything that is not a number.
long double StrToFloatLenient(const QString& text);
// The value with at most five decimals: its general text when that has at most four decimals ("0" becomes
// empty unless keepZero), else five decimals with trailing zeros cut, or the rounded whole number when the
// five decimals are "00000" or "99999".
void FloatToDisplay(bool keepZero, QString& text, long double value);
QString FloatToDisplay(bool keepZero, long double value);

// ---- list boxes and lists

// The number text laid out so that the decimal signs of all lines line up (two blanks per missing integer
// digit up to integerDigits; `decimals` zeros for a zero fraction). Empty for a text without decimal sign or
// with a part that is not an integer.
QString AlignedNumberLine(const QString& text, int integerDigits, int decimals);
// Mode 0 adds, mode 1 replaces the selected line with the AlignedNumberLine of the text. False, list
// unchanged, for a text that has no such line, mode 1 without a selected line, or another mode.
bool AddAlignedNumber(QListWidget* listBox, int mode, const QString& text, int integerDigits, int decimals);

// Sorts the items ascending by their value (read with the decimal sign). False, list unchanged, when an item
// is not a number.
bool SortNumericList(QStringList& list);

// For each box: the widest item's text width (measured bold when bold) + 70, plus 15, becomes its horizontal
// scroll extent; + 60 for the narrow variant. The box's font is not changed.
void SetListBoxExtent(bool bold, const QList<QListWidget*>& boxes);
void SetListBoxExtentNarrow(bool bold, const QList<QListWidget*>& boxes);
// The extent the two above give a box (margin 70 or 60).
int ListBoxExtent(bool bold, const QListWidget* box, int margin);

// ---- painter

// arccos x, with x >= 0.9999999 taken as 0.99999999999999 and x <= -0.9999999 as -0.9999999999999.
long double SafeArcCos(long double x);

// ---- differences of typed values

// a - b for two values typed as decimals with at most `decimals` places (a number field's places, a slider's
// tenths): each is taken as the decimal it was typed as, so the difference is exact before its one rounding,
// however close the two lie (99999.999 - 99999.998 is 0.001, where doubles keep only some eight of its digits).
// A value that is no such decimal within a double's precision, or one beyond 18 digits, is taken as it is.
long double TypedDifference(long double a, long double b, int decimals);
// The places after the decimal sign of a number mask ("99999,999;1; " has 3); 0 for any other mask.
int NumberMaskDecimals(const QString& editMask);
