// Number texts, mask edits, lenient reading, display, aligned lines, numeric sort, list extents, arc cosine.
#include <QListWidget>
#include <QMessageBox>
#include <QtTest>

#include <QProcess>

#include <clocale>
#include <cmath>
#include <limits>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_numbers.h"
#include "frame/func_prefixes.h"

namespace {
// Sets DecimalComma for one test and puts it back.
struct CommaMode {
    explicit CommaMode(bool comma) : saved(DecimalComma) { DecimalComma = comma; }
    ~CommaMode() { DecimalComma = saved; }
    bool saved;
};
} // namespace

class tst_numbers : public QObject {
    Q_OBJECT
private slots:
    void readInACommaLocale();
    void fixedText_data();
    void fixedText();
    void generalText_data();
    void generalText();
    void floatToDisplay_data();
    void floatToDisplay();
    void prefixedResultText_data();
    void prefixedResultText();
    void strToFloatLenient_data();
    void strToFloatLenient();
    void numberRange_data();
    void numberRange();
    void removeBlanks_data();
    void removeBlanks();
    void normalizeNumberText_data();
    void normalizeNumberText();
    void qtInputMask_data();
    void qtInputMask();
    void setNumberMasks();
    void normalizeMaskEdits_data();
    void normalizeMaskEdits();
    void normalizeOnExit_data();
    void normalizeOnExit();
    void typedEntry_data();
    void typedEntry();
    void selectAllOnEntry();
    void addAlignedNumber_data();
    void addAlignedNumber();
    void addAlignedNumberFailures();
    void sortNumericList_data();
    void sortNumericList();
    void listBoxExtent();
    void safeArcCos_data();
    void safeArcCos();
    void typedDifference_data();
    void typedDifference();
};

void tst_numbers::fixedText_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");
    // The decimal digits are rounded, half away from zero.
    QTest::newRow("0.125 to 2") << true << 0.125 << 12 << 2 << "0,13";
    QTest::newRow("2.5 to 0") << true << 2.5 << 12 << 0 << "3";
    QTest::newRow("-2.5 to 0") << true << -2.5 << 12 << 0 << "-3";
    QTest::newRow("0.5 to 0") << false << 0.5 << 12 << 0 << "1";
    QTest::newRow("1.005 is below the half") << true << 1.005 << 12 << 2 << "1,00";
    QTest::newRow("carry") << false << 9.9996 << 12 << 3 << "10.000";
    QTest::newRow("point") << false << 1234.5678 << 12 << 3 << "1234.568";
    QTest::newRow("comma") << true << 1234.5678 << 12 << 3 << "1234,568";
    QTest::newRow("zero") << true << 0.0 << 12 << 3 << "0,000";
    QTest::newRow("rounds to zero, no sign") << false << -0.0004 << 12 << 3 << "0.000";
    QTest::newRow("small") << false << 0.00012 << 12 << 5 << "0.00012";
    QTest::newRow("precision limits decimals") << false << 123456789012.4 << 12 << 3 << "123456789012.000";
    QTest::newRow("more integer digits than precision") << false << 1e15 << 12 << 3 << "1E15";
    QTest::newRow("negative") << true << -3.14159 << 12 << 2 << "-3,14";
    QTest::newRow("infinity") << true << double(INFINITY) << 12 << 2 << "INF";
}

void tst_numbers::fixedText() {
    QFETCH(bool, comma);
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    CommaMode mode(comma);
    QCOMPARE(FixedText(value, precision, digits), expected);
    QCOMPARE(FixedText(value, precision, digits, comma ? u',' : u'.'), expected);
}

void tst_numbers::generalText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << 123.456 << "123.456";
    QTest::newRow("third") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("large") << 1e20 << "1E20";
    QTest::newRow("0.00001 fixed") << 0.00001 << "0.00001";
    QTest::newRow("0.000001 exponent") << 0.000001 << "1E-6";
    QTest::newRow("mantissa") << -1.5e-7 << "-1.5E-7";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("integer") << 12345.0 << "12345";
}

void tst_numbers::generalText() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(GeneralText(value, 15, u'.'), expected);
}

void tst_numbers::floatToDisplay_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<bool>("keepZero");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    for (const bool comma : {true, false}) {
        const auto row = [comma](const char* name) -> QTestData& {
            return QTest::addRow("%s %s", name, comma ? "comma" : "point") << comma;
        };
        const auto sep = [comma](QString s) { return comma ? s.replace(u'.', u',') : s; };
        row("1.5") << false << 1.5 << sep("1.5");
        row("0.123456") << false << 0.123456 << sep("0.12346");
        row("12.1") << false << 12.1 << sep("12.1");
        row("2.999999") << false << 2.999999 << "3";
        // Five decimals of nines round to the whole number; four do not.
        row("2.999992") << false << 2.999992 << "3";
        row("-2.999992") << false << -2.999992 << "-3";
        row("2.99992") << false << 2.99992 << sep("2.99992");
        row("7.000004") << false << 7.000004 << "7";
        row("0.00001") << false << 0.00001 << sep("0.00001");
        row("0.000004") << false << 0.000004 << "4E-6"; // the general text is short enough
        row("12.34") << false << 12.34 << sep("12.34");
        row("3.14159265") << false << 3.14159265 << sep("3.14159");
        row("1.10001") << false << 1.10001 << sep("1.10001");
        row("zero") << false << 0.0 << "";
        row("zero kept") << true << 0.0 << "0";
        row("1234.56789") << false << 1234.56789 << sep("1234.56789");
        row("2.5000001") << false << 2.5000001 << sep("2.5");
        row("12345") << false << 12345.0 << "12345";
        row("-0.25") << false << -0.25 << sep("-0.25");
    }
}

void tst_numbers::floatToDisplay() {
    QFETCH(bool, comma);
    QFETCH(bool, keepZero);
    QFETCH(double, value);
    QFETCH(QString, expected);
    CommaMode mode(comma);
    QString s = QStringLiteral("old");
    FloatToDisplay(keepZero, s, value);
    QCOMPARE(s, expected);
}

namespace {
constexpr TPrefixedUnit Capacities[] = {{"pF", -12}, {"nF", -9}, {"µF", -6}, {"mF", -3}, {"F", 0}};
} // namespace

// The largest unit whose number is above 1; a power of ten beyond it and below
// what the smallest unit shows with its decimals; the sign kept.
void tst_numbers::prefixedResultText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0.00000 pF";
    QTest::newRow("below 1 pF") << 0.5e-12 << "0.50000 pF";
    QTest::newRow("below 1000 pF") << 0.9999e-9 << "999.90000 pF";
    QTest::newRow("above 1000 pF") << 3.78959e-9 << "3.78959 nF";
    QTest::newRow("µF") << 1.11265e-6 << "1.11265 µF";
    QTest::newRow("F") << 1.8947961729912381 << "1.89480 F";
    QTest::newRow("999 F") << 999.5 << "999.50000 F";
    QTest::newRow("beyond the farad") << 11905.355341767892 << "1.19054·10⁴ F";
    QTest::newRow("mantissa rounding to 10") << 9.999999e13 << "1.00000·10¹⁴ F";
    QTest::newRow("negative") << -2e-9 << "-2.00000 nF";
    QTest::newRow("too small for pF") << 8.85418790134188e-20 << "8.85419·10⁻⁸ pF";
    QTest::newRow("just shown in pF") << 1e-17 << "0.00001 pF";
}

void tst_numbers::prefixedResultText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    CommaMode mode(false);
    QCOMPARE(PrefixedResultText(value, 5, Capacities), text);
    QCOMPARE(SuperscriptNumber(-120), QStringLiteral("⁻¹²⁰"));
}

void tst_numbers::strToFloatLenient_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("comma") << "1,5" << 1.5;
    QTest::newRow("point") << "1.5" << 1.5;
    QTest::newRow("trailing point") << "12." << 12.0;
    QTest::newRow("trailing comma") << "12," << 12.0;
    QTest::newRow("thousands") << "1,000.5" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone sign") << " - " << 0.0;
    QTest::newRow("blanks inside") << " 1 2 " << 12.0;
    QTest::newRow("negative") << "-3,25" << -3.25;
    QTest::newRow("exponent") << "1,5E3" << 1500.0;
    QTest::newRow("letters") << "abc" << 0.0;
    // Beyond the range of the number type: refused, not read as infinity.
    QTest::newRow("1E5000") << "1E5000" << 0.0;
    QTest::newRow("-1E5000") << "-1E5000" << 0.0;
    QTest::newRow("exponent without digits") << "1E" << 0.0;
}

void tst_numbers::strToFloatLenient() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    for (const bool comma : {true, false}) {
        CommaMode mode(comma);
        QCOMPARE(double(StrToFloatLenient(text)), expected);
    }
}

void tst_numbers::numberRange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1E5000") << "1E5000" << false;
    QTest::newRow("-1E5000") << "-1E5000" << false;
    QTest::newRow("1E400") << "1E400" << true; // every caller stores the extended type
    QTest::newRow("1E4932") << "1E4932" << true;
    QTest::newRow("1E4933") << "1E4933" << false;
    QTest::newRow("exponent without digits") << "2E" << false;
    QTest::newRow("two signs") << "--2" << false;
    QTest::newRow("no digits") << "," << false;
}

void tst_numbers::numberRange() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    CommaMode mode(true);
    long double value = 7;
    QCOMPARE(TryStrToFloat(text, value), accepted);
    if (!accepted) {
        QCOMPARE(double(value), 7.0);
        QCOMPARE(double(StrToFloatLenient(text)), 0.0);
    } else {
        QVERIFY(std::isfinite(value) && value > 1e399L);
        QCOMPARE(StrToFloatLenient(text), value);
    }
}

void tst_numbers::removeBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("lone minus") << " - "
                                << "";
    QTest::newRow("lone plus") << "+"
                               << "";
    QTest::newRow("digits") << " 1 2 "
                            << "12";
    QTest::newRow("signed") << " -1 ,5"
                            << "-1,5";
}

void tst_numbers::removeBlanks() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RemoveBlanks(text), expected);
}

void tst_numbers::normalizeNumberText_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("007,5") << true << "007,5"
                           << "7,5";
    QTest::newRow("000,5") << true << "000,5"
                           << "0,5";
    QTest::newRow("lone zero") << true << "0"
                               << "";
    QTest::newRow("signed zero") << true << "-0,00"
                                 << "0,000";
    QTest::newRow("signed zero point") << false << "-0.00"
                                       << "0.000";
    QTest::newRow("negative fraction") << true << "-0,5"
                                       << "-0,5";
    QTest::newRow("negative") << false << "-005.25"
                              << "-5.25";
}

void tst_numbers::normalizeNumberText() {
    QFETCH(bool, comma);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    CommaMode mode(comma);
    QCOMPARE(NormalizeNumberText(text), expected);
}

void tst_numbers::qtInputMask_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number") << "99999,999;1; "
                            << "00000,000; ";
    QTest::newRow("point") << "99999.999;1; "
                           << "00000.000; ";
    QTest::newRow("signed") << "#9999,999;1; "
                            << "#####,000; ";
    QTest::newRow("required digits") << "00:00;0;_"
                                     << "99:99;_";
    QTest::newRow("default blank") << "999"
                                   << "000;_";
    QTest::newRow("letters") << "LlAaCc;1; "
                             << "AaNnXx; ";
    QTest::newRow("case") << "!>LL<>L;1;_"
                          << ">AA!A;_";
    QTest::newRow("literals escaped") << "\\9X-_9;1;_"
                                      << "\\9\\X- 0;_";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks") << "   "
                            << "";
}

void tst_numbers::qtInputMask() {
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    QCOMPARE(QtInputMask(mask), expected);
}

void tst_numbers::setNumberMasks() {
    TMaskEdit a;
    TMaskEdit b;
    {
        CommaMode mode(true);
        SetNumberMasks({&a, &b}, QStringLiteral("99999,999;1; "));
        QCOMPARE(a.EditMask(), QStringLiteral("99999,999;1; "));
    }
    {
        // A mask of other places than a number's (a date) places each key as the mask says.
        TMaskEdit date;
        date.SetEditMask(QStringLiteral("!90/90/0000;1;_"));
        QCOMPARE(date.inputMask(), QStringLiteral("09/09/9999;_"));
    }
    {
        CommaMode mode(false);
        SetNumberMasks({&a}, QStringLiteral("99999,999;1; "));
        QCOMPARE(a.EditMask(), QStringLiteral("99999.999;1; "));
        SetNumberMasks({&a}, QStringLiteral("   "));
        QCOMPARE(a.inputMask(), QString());
    }
}

void tst_numbers::normalizeMaskEdits_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer part only") << true << "99999,999;1; "
                                       << "12   ,   "
                                       << "   12,000";
    QTest::newRow("fraction only") << true << "99999,999;1; "
                                   << "     ,5  "
                                   << "    0,500";
    QTest::newRow("point") << false << "99999,999;1; "
                           << "12   .   "
                           << "   12.000";
    QTest::newRow("signed") << true << "#9999,999;1; "
                            << "-12  ,5  "
                            << "  -12,500";
    QTest::newRow("signed zero") << true << "#9999,999;1; "
                                 << "-0   ,00 "
                                 << "    0,000";
    QTest::newRow("leading zeros") << true << "99999,999;1; "
                                   << "007  ,25 "
                                   << "    7,250";
    QTest::newRow("full") << true << "99999,999;1; "
                          << "12345,678"
                          << "12345,678";
}

void tst_numbers::normalizeMaskEdits() {
    QFETCH(bool, comma);
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    CommaMode mode(comma);
    TMaskEdit edit;
    SetNumberMasks({&edit}, mask);
    edit.SetText(typed);
    QCOMPARE(edit.Text(), typed);
    NormalizeMaskEdits({&edit});
    QCOMPARE(edit.Text(), expected);
}

// Leaving a field: a number is normalised, any other text gives back the value the field held before.
void tst_numbers::normalizeOnExit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number") << "-5" << true << "   -5,000";
    QTest::newRow("lone sign") << "-" << false << "   12,500";
    QTest::newRow("emptied") << "" << false << "   12,500";
    QTest::newRow("sign and comma") << "-," << false << "   12,500";
}

void tst_numbers::normalizeOnExit() {
    QFETCH(QString, typed);
    QFETCH(bool, number);
    QFETCH(QString, expected);
    CommaMode mode(true);
    TMaskEdit edit;
    SetNumberMasks({&edit}, QStringLiteral("#9999,999;1; "));
    edit.SetText(QStringLiteral("   12,5"));
    NormalizeMaskEdits({&edit});
    edit.setText(typed); // as the user types it
    QCOMPARE(NormalizeOnExit(&edit), number);
    QCOMPARE(edit.Text(), expected);
}

// A number typed into a number field is the number typed, laid out for the mask with the program's decimal sign,
// or refused whole: the kept text back and one message naming the field's range. A point or a comma is the
// decimal sign, whatever the program's own is; no key is dropped so that the rest reads as another number. Every
// row runs with the program's decimal sign set either way. Typed as keys, then the field left and, in a second
// field, read by its window.
void tst_numbers::typedEntry_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // empty: the kept text, with the range message
    QTest::addColumn<int>("length");
    struct Row {
        const char* Name;
        const char* Mask; // mask, kept and expected written with ","
        const char* Kept;
        QString Typed; // as typed, in both modes
        const char* Expected;
        int Length = 0; // the field's length as its window sets it, 0 for none
    };
    const char* sig = "#99999,999;1; ";
    const char* kept = "    12,500";
    const Row rows[] = {
        {"1e308", sig, kept, "1e308", ""},
        {"38 digits", sig, kept, QString(38, u'9'), ""},
        {"beyond the largest double", sig, kept, "1,7976931348623157e309", ""},
        {"1e-20", sig, kept, "1e-20", ""},
        {"one decimal too many", sig, kept, "0,0005", ""},
        {"largest", sig, kept, "999999,999", "999999,999"},
        {"one above the largest", sig, kept, "1000000", ""},
        {"lowest", sig, kept, "-99999,999", "-99999,999"},
        {"sign takes a place", sig, kept, "-100000", ""},
        {"1e2", sig, kept, "1e2", "   100,000"},
        {"capital E, signed exponent", sig, kept, "25E-3", "     0,025"},
        {"-0", sig, kept, "-0", "     0,000"},
        {"exponent without digits", sig, kept, "1e", ""},
        {"12,5", sig, kept, "12,5", "    12,500"},
        {"12.5", sig, kept, "12.5", "    12,500"},
        {"0,02", sig, kept, "0,02", "     0,020"},
        {"0.02", sig, kept, "0.02", "     0,020"},
        {",5", sig, kept, ",5", "     0,500"},
        {"-12,5", sig, kept, "-12,5", "   -12,500"},
        {"3,5e3", sig, kept, "3,5e3", "  3500,000"},
        {"3.5e3", sig, kept, "3.5e3", "  3500,000"},
        {"1,2,3", sig, kept, "1,2,3", ""},
        {"1.2,3", sig, kept, "1.2,3", ""},
        {"1,2.3", sig, kept, "1,2.3", ""},
        {"12;5", sig, kept, "12;5", ""},
        {"1x2", sig, kept, "1x2", ""},
        {"12 5", sig, kept, "12 5", ""},
        {"12e3,5", sig, kept, "12e3,5", ""},
        {"unsigned, negative", "99999,999;1; ", "   12,500", "-1", ""},
        {"whole, 1e3", "9999;1; ", "12", "1e3", "1000"},
        {"whole, a fraction", "9999;1; ", "12", "12,5", ""},
        {"whole, a fraction with a point", "9999;1; ", "12", "12.5", ""},
        {"whole, 1,5e1", "9999;1; ", "12", "1,5e1", "15"},
        {"whole, 1.5e1", "9999;1; ", "12", "1.5e1", "15"},
        {"whole, 1;5", "9999;1; ", "12", "1;5", ""},
        {"whole, too large", "9999;1; ", "12", "10000", ""},
        // A key beyond the field's length is no key cut off: "999,5" is not 999.
        {"length 4, 999,5", "9999;1; ", "10", "999,5", "", 4},
        {"length 4, 999.5", "9999;1; ", "10", "999.5", "", 4},
        {"length 4, 1234,5", "9999;1; ", "10", "1234,5", "", 4},
        {"length 4, blanks around 12,5", "9999;1; ", "10", " 12,5 ", "", 4},
        {"length 4, 12345", "9999;1; ", "10", "12345", "", 4},
        {"length 4, leading zeros", "9999;1; ", "10", "00012", "12", 4},
        {"length 4, blanks around 12", "9999;1; ", "10", "  12  ", "12", 4},
        {"length 5, 9999.5", "99999;1; ", "10", "9999.5", "", 5},
        {"length 9, one decimal too many", "99999,999;1; ", "   12,500", "99999,9995", "", 9},
        {"length 9, 1e4", "99999,999;1; ", "   12,500", "1e4", "10000,000", 9},
        {"length narrower than the mask", "99999;1; ", "10", "10000", "", 4},
    };
    const auto withSign = [](const char* text, bool comma) {
        QString t = QString::fromLatin1(text);
        return comma ? t : t.replace(u',', u'.');
    };
    for (const Row& row : rows)
        for (const bool comma : {true, false})
            QTest::addRow("%s, program's sign %s", row.Name, comma ? "comma" : "point")
                << comma << QString::fromLatin1(row.Mask) << withSign(row.Kept, comma) << row.Typed
                << withSign(row.Expected, comma) << row.Length;
}

void tst_numbers::typedEntry() {
    QFETCH(bool, comma);
    QFETCH(QString, mask);
    QFETCH(QString, kept);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, length);
    CommaMode mode(comma);
    QStringList messages;
    MessageBoxHook = [&messages](QMessageBox& box) -> QAbstractButton* {
        messages << box.text();
        return nullptr;
    };
    NumberMaskPlaces places;
    TMaskEdit left;
    TMaskEdit read;
    TMaskEdit entered;
    for (TMaskEdit* edit : {&left, &read, &entered}) {
        SetNumberMasks({edit}, mask);
        if (length > 0) edit->SetMaxLength(length);
        QVERIFY(edit->NumberPlaces(places));
        edit->SetText(kept);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // Nothing typed is dropped while the field is typed in.
        QCOMPARE(edit->text(), typed);
    }
    const bool taken = !expected.isEmpty();
    // The window reading the field before it is left gets the number leaving gives it; an entry leaving refuses
    // is no number yet (what follows the field shows no result of the number it held).
    long double before = 0;
    long double after = 0;
    QCOMPARE(EntryRefusedOnExit(&read), !taken);
    QCOMPARE(ReadNumberField(&read, before), taken);
    if (taken) {
        QVERIFY(TryStrToFloat(RemoveBlanks(expected), after));
        QCOMPARE(before, after);
    }
    QCOMPARE(NormalizeOnExit(&left), taken);
    QCOMPARE(NormalizeMaskEdits({&read}), taken);
    // Enter takes the entry as leaving does.
    QTest::keyClick(&entered, Qt::Key_Return);
    MessageBoxHook = nullptr;
    for (TMaskEdit* edit : {&left, &read, &entered})
        QCOMPARE(edit->Text(), taken ? expected : kept);
    const QString range = NumberMaskRangeMessage(places);
    const QStringList expectedMessages = taken ? QStringList() : QStringList{range, range, range};
    QCOMPARE(messages, expectedMessages);
    QVERIFY(range.startsWith(QStringLiteral("Enter a ")));
}

void tst_numbers::selectAllOnEntry() {
    CommaMode mode(true);
    TMaskEdit edit;
    QLineEdit plain;
    SetNumberMasks({&edit}, QStringLiteral("99999,999;1; "));
    edit.SetText(QStringLiteral("   12,500"));
    plain.setText(QStringLiteral("text"));
    SelectAllOnEntry({&edit, &plain});
    for (QLineEdit* e : {static_cast<QLineEdit*>(&edit), &plain}) {
        e->deselect();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(e, &focusIn);
        QCoreApplication::processEvents();
    }
    QCOMPARE(edit.selectedText(), edit.displayText());
    QVERIFY(!plain.hasSelectedText()); // only mask edits
}

void tst_numbers::addAlignedNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two digits") << "12,500000" << QString(14, u' ') + "12,500000";
    QTest::newRow("zero") << " 0,000000 " << QString(16, u' ') + "0,000000";
    QTest::newRow("negative fraction") << "-0,500000" << QString(14, u' ') + " -0,500000";
    QTest::newRow("negative") << "-3,050000" << QString(14, u' ') + " -3,050000";
    QTest::newRow("leading decimal zeros") << "5,000001" << QString(16, u' ') + "5,000001";
    QTest::newRow("more digits than places") << "1234567890,5" << QString(16, u' ') + "1234567890,5";
}

void tst_numbers::addAlignedNumber() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    CommaMode mode(true);
    QListWidget box;
    box.addItem(QStringLiteral("first"));
    QVERIFY(AddAlignedNumber(&box, 0, text, 10, 6));
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.item(1)->text(), expected);
    box.setCurrentRow(0);
    QVERIFY(AddAlignedNumber(&box, 1, text, 10, 6));
    QCOMPARE(box.item(0)->text(), expected);
    QCOMPARE(box.count(), 2);
}

void tst_numbers::addAlignedNumberFailures() {
    CommaMode mode(true);
    QListWidget box;
    QVERIFY(!AddAlignedNumber(&box, 0, QStringLiteral("12"), 10, 6));   // no decimal sign
    QVERIFY(!AddAlignedNumber(&box, 0, QStringLiteral("1x,5"), 10, 6)); // not an integer
    QVERIFY(!AddAlignedNumber(&box, 1, QStringLiteral("1,5"), 10, 6));  // nothing selected
    QVERIFY(!AddAlignedNumber(&box, 2, QStringLiteral("1,5"), 10, 6));  // no such mode
    QCOMPARE(box.count(), 0);
}

void tst_numbers::sortNumericList_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("ok");
    QTest::newRow("numeric order") << true << QStringList{"10", "9", "100"} << QStringList{"9", "10", "100"} << true;
    QTest::newRow("two items") << true << QStringList{"2", "1"} << QStringList{"1", "2"} << true;
    QTest::newRow("one item") << true << QStringList{"5"} << QStringList{"5"} << true;
    QTest::newRow("empty") << true << QStringList{} << QStringList{} << true;
    QTest::newRow("decimals") << true << QStringList{"1,5", "-2", "0,25", "10", "3", "1,25"}
                              << QStringList{"-2", "0,25", "1,25", "1,5", "3", "10"} << true;
    QTest::newRow("point") << false << QStringList{"2.5", "2.25", "-1"} << QStringList{"-1", "2.25", "2.5"} << true;
    QTest::newRow("not a number") << true << QStringList{"3", "x", "1"} << QStringList{"3", "x", "1"} << false;
}

void tst_numbers::sortNumericList() {
    QFETCH(bool, comma);
    QFETCH(QStringList, items);
    QFETCH(QStringList, expected);
    QFETCH(bool, ok);
    CommaMode mode(comma);
    QCOMPARE(SortNumericList(items), ok);
    QCOMPARE(items, expected);
}

void tst_numbers::listBoxExtent() {
    QListWidget box;
    QCOMPARE(ListBoxExtent(false, &box, 70), 15);
    box.addItems({QStringLiteral("short"), QStringLiteral("a much longer item")});
    const int width = QFontMetrics(box.font()).horizontalAdvance(QStringLiteral("a much longer item"));
    QCOMPARE(ListBoxExtent(false, &box, 70), width + 85);
    QCOMPARE(ListBoxExtent(false, &box, 60), width + 75);
    QVERIFY(ListBoxExtent(true, &box, 70) >= width + 85);
    const QFont before = box.font();
    SetListBoxExtent(true, {&box});
    QCOMPARE(box.font(), before);
    QCOMPARE(box.item(0)->sizeHint().width(), ListBoxExtent(true, &box, 70));
}

void tst_numbers::safeArcCos_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    // Near the ends arccos(1 - d) = sqrt(2 d) and arccos(-1 + d) = pi - sqrt(2 d): the guard takes d = 1E-14 at
    // the upper end and d = 1E-13 at the lower one.
    const double upper = 1.4142135623730950e-7;
    const double lower = 3.1415922063761976;
    QTest::newRow("above 1") << 1.0000001 << upper;
    QTest::newRow("1") << 1.0 << upper;
    QTest::newRow("at the edge") << 0.9999999 << upper;
    QTest::newRow("just inside") << 0.99999989 << 4.690415802768e-4;
    QTest::newRow("-1") << -1.0 << lower;
    QTest::newRow("below -1") << -2.0 << lower;
    QTest::newRow("at the lower edge") << -0.9999999 << lower;
    QTest::newRow("just inside below") << -0.99999989 << 3.1411236120095164;
    QTest::newRow("0.5") << 0.5 << 1.0471975511965976;
    QTest::newRow("0") << 0.0 << 1.5707963267948966;
}

void tst_numbers::safeArcCos() {
    QFETCH(double, x);
    QFETCH(double, expected);
    const double a = double(SafeArcCos(x));
    QVERIFY(std::isfinite(a));
    QVERIFY2(std::abs(a - expected) < 1e-12, qPrintable(QString::number(a, 'g', 17)));
}

void tst_numbers::typedDifference_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("difference"); // exact; empty: no typed decimals, the plain a - b
    QTest::newRow("0.001 at 99999.999") << "99999.999"
                                        << "99999.998" << 3 << "0.001";
    QTest::newRow("signs") << "-0.001"
                           << "0.002" << 3 << "-0.003";
    QTest::newRow("far apart") << "12345.678"
                               << "-54321.001" << 3 << "66666.679";
    QTest::newRow("equal") << "0.5"
                           << "0.5" << 3 << "0";
    QTest::newRow("fewer places than the field's") << "20"
                                                   << "19.9" << 3 << "0.1";
    QTest::newRow("tenths") << "1.1"
                            << "1" << 1 << "0.1";
    QTest::newRow("millionths at ten digits") << "9999999999.999999"
                                              << "9999999999.999998" << 6 << "0.000001";
    QTest::newRow("more places than given") << "0.1234"
                                            << "0.1233" << 3 << "";
    QTest::newRow("beyond 18 digits") << "1E30"
                                      << "-1E30" << 3 << "";
}

void tst_numbers::typedDifference() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, decimals);
    QFETCH(QString, difference);
    long double x = 0, y = 0, exact = 0;
    QVERIFY(TryStrToFloat(a, x, u'.') && TryStrToFloat(b, y, u'.'));
    const auto same = [](long double got, long double wanted) {
        QVERIFY2(got == wanted, qPrintable(QString::asprintf("%.21Lg, not %.21Lg", got, wanted)));
    };
    if (difference.isEmpty()) {
        same(TypedDifference(x, y, decimals), x - y);
        return;
    }
    QVERIFY(TryStrToFloat(difference, exact, u'.'));
    // The exact difference, rounded once.
    same(TypedDifference(x, y, decimals), exact);
    // Also for values that came through a double, as the windows' fields give them, within a double's digits.
    if (a.size() <= std::numeric_limits<double>::digits10) same(TypedDifference(double(x), double(y), decimals), exact);
}

// Qt takes the locale from the environment at start: under a German one the C library's own reading takes "1.5" as
// 1. The number texts read alike whatever the locale. The locale is made for the test, where the system can.
void tst_numbers::readInACommaLocale() {
    QTemporaryDir locales;
    const int made = QProcess::execute(QStringLiteral("localedef"),
                                       {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                        QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("de_DE.UTF-8"))});
    const QByteArray savedPath = qgetenv("LOCPATH");
    const QByteArray savedLocale = std::setlocale(LC_NUMERIC, nullptr);
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    const bool german = made == 0 && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const auto restore = qScopeGuard([&] {
        std::setlocale(LC_NUMERIC, savedLocale.constData());
        if (savedPath.isNull())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", savedPath);
    });
    if (!german || std::localeconv()->decimal_point != QByteArray(",")) QSKIP("no German locale can be made here");
    long double value = 0;
    QVERIFY(TryStrToFloat(QStringLiteral("1,5"), value, u','));
    QCOMPARE(value, 1.5L);
    QVERIFY(TryStrToFloat(QStringLiteral("-2.25E-3"), value, u'.'));
    QCOMPARE(value, -2.25e-3L);
    QCOMPARE(StrToFloatLenient(QStringLiteral("0,125")), 0.125L);
}

QTEST_MAIN(tst_numbers)
#include "tst_numbers.moc"
