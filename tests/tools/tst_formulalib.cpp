// The formula library: the example libraries calculated, variable substitution, the five files, library names,
// the recent list, and the window with its dialogs under the offscreen platform.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <functional>
#include <unistd.h>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_ini.h"
#include "frame/func_layout.h"
#include "frame/func_numbers.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "tools/FormulaDesignation.h"
#include "tools/FormulaLibrary.h"
#include "tools/FormulaLibraryWindow.h"
#include "tools/VariableDefinition.h"

namespace {

// Tests the formula library with Qt Test, calling the library functions directly on temporary
// folders and driving the global FormulaLibraryWindow and its two dialogs through their click
// handlers. initTestCase installs hooks that record every message box text into messages_ and
// every file message into fileMessages_, and answer each box with answer_. init clears these
// before each test function and data row, and resets the decimal sign and any injected write limit
// or read failure. Window tests point ProgramDir and GlobalIni at a temporary program folder and
// replace FormulaFileDialog with a lambda that returns a chosen path, restoring
// ShowFormulaFileDialog afterwards. DegreesPerRadian converts between the library's degrees and
// the standard functions' radians in the expected values.
constexpr long double DegreesPerRadian = 180.0L / 3.14159265358979323846L;

// An absent or unreadable file gives an empty array, the same as an empty file; tests that must
// tell these apart also check QFileInfo::exists.
QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open fails the test and returns from this helper only, so the calling test goes on with
// the file unwritten.
void WriteFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// "A=5;AB=7" as variables.
QList<FormulaVariable> Vars(const QString& pairs) {
    QList<FormulaVariable> v;
    // Pairs are split on ';' with empty parts skipped, so "" gives no variables, as the
    // division-by-zero row needs. Each pair is split on '='; p.value(1) gives an empty value when
    // there is no '='. "A=5;AB=7" gives {A, "5", ""} and {AB, "7", ""}.
    for (const QString& pair : pairs.split(u';', Qt::SkipEmptyParts)) {
        const QStringList p = pair.split(u'=');
        v.append({p[0], p.value(1), QString()});
    }
    // Sorted with the library's own SortVariables, so the list is in the same order as the
    // variables of a loaded library.
    SortVariables(v);
    return v;
}

// The program's Formulas folder with the example libraries, in a folder of the test's own.
void CopyExampleLibraries(const QTemporaryDir& dir) {
    // A failed mkpath or copy fails the test but returns from this helper only.
    QVERIFY(QDir(dir.path()).mkpath("Formulas"));
    for (const QString& f : QDir(QUARVELO_PROGRAM_DIR "/Formulas").entryList(QDir::Files))
        QVERIFY(QFile::copy(QUARVELO_PROGRAM_DIR "/Formulas/" + f, dir.filePath("Formulas/" + f)));
}

// Random bytes, as a damaged file holds them.
QByteArray RandomBytes(qsizetype size, quint32 seed) {
    // A seeded generator gives the same bytes for the same seed on every run, so a failing row can
    // be repeated exactly.
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// A program folder with the example libraries and a Global.ini, the program's while it lives.
struct ProgramFolder {
    // Declared before ini because members are built in declaration order, so the folder exists
    // before its Global.ini path is taken. They are destroyed in reverse order, so the IniFile
    // goes before the folder is removed.
    QTemporaryDir dir;
    // Global.ini sits in the temporary folder, so settings a test writes never reach a real
    // program folder.
    IniFile ini{dir.filePath("Global.ini")};
    // The program-wide globals point here for as long as the object lives; tests build one at the
    // start of a test function.
    ProgramFolder() {
        CopyExampleLibraries(dir);
        ProgramDir = dir.path();
        GlobalIni = &ini;
    }
    // Only GlobalIni is cleared, because it points at this object's ini. ProgramDir keeps the path
    // of a folder that is being removed until the next test sets it again.
    ~ProgramFolder() { GlobalIni = nullptr; }
    // Copying is refused because a copy would share the folder and leave GlobalIni pointing at an
    // ini owned by the other object.
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
};

void DeleteReleasedForms() {
    // A null receiver sends the pending deferred deletions of every object. A closed form is
    // destroyed here, and the global form pointers that the tests check for null are then cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The bytes of the library's five files.
QList<QByteArray> LibraryBytes(const QString& lib) {
    QList<QByteArray> bytes;
    // One entry per kind, in LibraryFileKinds order; an absent file gives an empty array. The list
    // is compared whole to show that all five files stayed byte for byte.
    for (const LibraryFileKind kind : LibraryFileKinds)
        bytes << FileBytes(LibraryFilePath(lib, kind));
    return bytes;
}

// Every character of the code page a library file holds: all but the control characters (which mark a damaged
// file), the tab kept.
QString LibraryCharacters() {
    QByteArray bytes;
    // All 256 byte values are decoded in one pass, so the result follows whatever mapping
    // Cp1252::decode uses for each byte.
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    QString held;
    for (const QChar c : Cp1252::decode(bytes))
        if (c == u'\t' || c.category() != QChar::Other_Control) held += c;
    return held;
}

// The characters the code page cannot hold, each in a text, and the character refused.
const std::pair<const char*, const char*> RefusedTexts[] = {
    {"wave \xCE\xBB in m", "\xCE\xBB"},
    {"-alloy \xCF\x89", "\xCF\x89"},
    {"smile \xF0\x9F\x98\x80 \xE2\x82\xAC", "\xF0\x9F\x98\x80"},
    {"\xE4\xB8\xAD \xC3\xA4", "\xE4\xB8\xAD"},
};

// A random text as a field may receive it (typed or pasted): characters of the whole code page, controls, tab, CR,
// LF, "[" + digit at the start, blanks at both ends, now and then a character outside the code page.
QString RandomFieldText(QRandomGenerator& random) {
    // Built once, on the first call. It holds the whole decoded code page, then a run of tab, CR,
    // LF, operators, letters and digits repeated three times, then one character the code page
    // lacks. Each character of that run therefore turns up several times as often as any other
    // byte's character.
    static const QString pool = [] {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // Letters and digits more often, so that names and formulas are taken too.
        return Cp1252::decode(all) + QStringLiteral("\t\r\n+*/()ABCDEFGHIUV0123456789").repeated(3) +
               QString::fromUtf8("λ");
    }();
    QString text;
    // One text in five starts with a bracketed digit such as "[7]".
    if (random.bounded(5) == 0) text += u'[' + QString::number(random.bounded(10)) + u']';
    // bounded(1, 10) excludes 10, so the body has 1 to 9 characters; with the prefix and two
    // blanks, a text has at most 14.
    for (int i = 0, length = int(random.bounded(1, 10)); i < length; ++i)
        text += pool[random.bounded(int(pool.size()))];
    // A leading blank and a trailing blank each come one time in four, independently, so trimmed
    // and untrimmed forms both get tested.
    if (random.bounded(4) == 0) text = u' ' + text;
    if (random.bounded(4) == 0) text += u' ';
    return text;
}

// A variable name of letters only for the n-th text: "TA", "TB", ..., "TBA", ...
QString UniqueName(int n) {
    // n is written in base 26 with 'A' as zero, most significant letter first: 0 gives "TA", 25
    // gives "TZ", 26 gives "TBA" (26 % 26 = 0 → A, then 1 → B). Only n = 0 leads with 'A', so
    // different n never give the same name.
    QString name;
    do {
        name.prepend(QChar(u'A' + n % 26));
        n /= 26;
    } while (n > 0);
    return u'T' + name;
}

} // namespace

// Qt Test runs the private slots in declaration order, each test function once per row of its
// _data slot. The fields are the record that the message hooks fill in and the answer they give,
// and init resets them before every row.
class TestFormulaLib : public QObject {
    Q_OBJECT

    QStringList messages_;
    // Static so that the file-message handler installed in initTestCase can reach it without
    // capturing this.
    static inline QStringList fileMessages_;
    // The button the hook presses. A box without that button gets Ok, so an information box still
    // closes when the tests answer Yes or No.
    QMessageBox::StandardButton answer_ = QMessageBox::Yes;

private slots:
    // Runs once before every test. calculateNamesDeletedVariable calls it again to put back the
    // standard hook after installing one of its own.
    void initTestCase() {
        // Fills MessageTable, whose entries 10, 11 and 12 the window tests compare against.
        BuildMessageTable();
        // Returning a button stands in for the user's click, so no box is ever shown. The text is
        // recorded first, so a test can count the boxes and read them.
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            messages_ << box.text();
            QAbstractButton* b = box.button(answer_);
            return b ? b : box.button(QMessageBox::Ok);
        };
        ShowFileMessage = [](const QString& text) { fileMessages_ << text; };
    }
    void init() {
        messages_.clear();
        fileMessages_.clear();
        answer_ = QMessageBox::Yes;
        // DecimalComma is global; tests that loop over both signs leave it set to a comma, so each
        // row starts again from the point.
        DecimalComma = false;
        // -1 and an empty file name take away the write-space limit and the injected read failure
        // that an earlier test may have left set.
        SetSafeWriteSpaceForTest(-1);
        SetSafeReadFailureForTest(QString(), 0);
    }

    void examples_data() {
        QTest::addColumn<int>("example");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("expected");
        // The example enum is stored as int so that it fits a plain test column; examples casts it
        // back.
        const int phys = int(FormulaExample::Physics);
        const int math = int(FormulaExample::Mathematics);
        QTest::newRow("R = U/I") << phys << 0 << 60.0;
        QTest::newRow("M = F*R*SIN(ALPHA)") << phys << 1 << 892.5;
        QTest::newRow("V = (2*G*H)^0.5") << phys << 2 << std::sqrt(1962.0);
        QTest::newRow("E = 1/2*M*V^2") << phys << 3 << 71280.0;
        QTest::newRow("C^2 = A^2+B^2") << math << 0 << 34.0;
        QTest::newRow("quadratic") << math << 1 << -3.0 + std::sqrt(6.0);
        QTest::newRow("|A|") << math << 2 << std::sqrt(2600.0);
        QTest::newRow("parentheses") << math << 3 << -29038.0 / 69.0;
        const double x = 3.35;
        // x is taken as degrees, so it is divided by DegreesPerRadian before std::cos. The
        // arctangent is multiplied by DegreesPerRadian to return degrees, matching the library's
        // trigonometry when the radians flag is false.
        const double c = std::cos(x / double(DegreesPerRadian));
        QTest::newRow("functions") << math << 4
                                   << -std::sinh(x) + std::log10(std::pow(5.0, c * c)) -
                                          5 * std::atan(x) * double(DegreesPerRadian);
    }
    void examples() {
        QFETCH(int, example);
        QFETCH(int, index);
        QFETCH(double, expected);
        // Each row is calculated under both decimal signs, and the library is built again inside
        // the loop so that its values carry the sign in force.
        for (bool comma : {false, true}) {
            DecimalComma = comma;
            const FormulaLibraryData lib = ExampleLibrary(FormulaExample(example));
            QString left, expression;
            // SplitFormulaItem separates the left side from the expression; only the expression
            // goes to CalculateFormula.
            SplitFormulaItem(lib.Formulas[index].Formula, left, expression);
            const FormulaResult r = CalculateFormula(expression, lib.Variables, false);
            QCOMPARE(r.Status, FormulaStatus::Ok);
            // The tolerance is relative with a floor of 1: for 60 it is 6e-11, and for results
            // below 1 in size it is an absolute 1e-12.
            QVERIFY2(std::fabs(double(r.Value) - expected) <= 1e-12 * std::max(1.0, std::fabs(expected)),
                     qPrintable(QString::number(double(r.Value), 'g', 17)));
        }
    }

    void substitution_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("variables");
        QTest::addColumn<QString>("work");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("expected");
        const int ok = int(FormulaStatus::Ok);
        const int incorrect = int(FormulaStatus::Incorrect);
        // The longer name AB must be replaced before A, otherwise the work formula would read
        // "?B+?".
        QTest::newRow("AB+A") << "AB+A"
                              << "A=5;AB=7"
                              << "?+?" << ok << 12.0;
        QTest::newRow("SIN(S)") << "SIN(S)"
                                << "S=30"
                                << "SIN(?)" << ok << 0.5;
        // PIE is a variable and is replaced, while PI after it stays the built-in constant, giving
        // 3*2+π.
        QTest::newRow("PIE") << "PIE*2+PI"
                             << "PIE=3"
                             << "?*2+PI" << ok << 6.0 + M_PI;
        // Likewise EX is replaced and E stays the constant: 1+e.
        QTest::newRow("EX") << "EX+E"
                            << "EX=1"
                            << "?+E" << ok << 1.0 + M_E;
        QTest::newRow("number before a name") << "0.5*M"
                                              << "M=4"
                                              << "0.5*?" << ok << 2.0;
        QTest::newRow("three times") << "A*A*A"
                                     << "A=2"
                                     << "?*?*?" << ok << 8.0;
        QTest::newRow("negative value") << "A^2"
                                        << "A=-5"
                                        << "?^2" << ok << 25.0;
        // An empty work string skips the check of the work formula for this row; only the
        // Incorrect status is compared.
        QTest::newRow("tiny value") << "H*1E34"
                                    << "H=6.626E-34"
                                    << "" << incorrect << 0.0;
        // 6.626E-34 * 2 = 1.3252E-33: a value this small reaches the result unchanged.
        QTest::newRow("tiny value kept") << "H*2"
                                         << "H=6.626E-34"
                                         << "?*2" << ok << 1.3252e-33;
        QTest::newRow("large value") << "N+1"
                                     << "N=1E20"
                                     << "?+1" << ok << 1e20 + 1;
        // The value is written with a comma while DecimalComma is false and still reads as 0.4, so
        // 0.4*10 = 10*0.4 = 4.
        QTest::newRow("comma value") << "I*10"
                                     << "I=0,4"
                                     << "?*10" << ok << 4.0;
        // X2 is not defined, so the work formula keeps it and the defined A as they stand.
        QTest::newRow("undefined name") << "X2+A"
                                        << "A=1"
                                        << "X2+A" << incorrect << 0.0;
        QTest::newRow("undefined Z") << "Z"
                                     << "A=1"
                                     << "Z" << incorrect << 0.0;
        QTest::newRow("value no number") << "A+1"
                                         << "A=abc"
                                         << "?+1" << incorrect << 0.0;
        QTest::newRow("division by zero") << "1/0"
                                          << ""
                                          << "1/0" << int(FormulaStatus::MathError) << 0.0;
        QTest::newRow("empty") << ""
                               << "A=1"
                               << "" << int(FormulaStatus::Empty) << 0.0;
    }
    void substitution() {
        QFETCH(QString, expression);
        QFETCH(QString, variables);
        QFETCH(QString, work);
        QFETCH(int, status);
        QFETCH(double, expected);
        const QList<FormulaVariable> vars = Vars(variables);
        // The work formula is the expression with every defined name turned into '?', as
        // ScanFormulaNames returns it.
        if (!work.isEmpty()) QCOMPARE(ScanFormulaNames(expression, vars).WorkFormula, work);
        const FormulaResult r = CalculateFormula(expression, vars, false);
        QCOMPARE(int(r.Status), status);
        // The relative tolerance has no floor here; every Ok row expects a non-zero value, so the
        // bound never becomes zero.
        if (status == int(FormulaStatus::Ok))
            QVERIFY2(std::fabs(double(r.Value) - expected) <= 1e-12 * std::fabs(expected),
                     qPrintable(r.Substituted + " = " + QString::number(double(r.Value), 'g', 17)));
    }

    void manySubstitutions() {
        // More occurrences than the old fixed table held.
        constexpr int count = 1500;
        // Builds "A+A+…+A" with 1500 terms, every one substituted: 1500 × 2 = 3000.
        QStringList terms(count, QStringLiteral("A"));
        const FormulaResult r = CalculateFormula(terms.join(u'+'), Vars("A=2"), false);
        QCOMPARE(r.Status, FormulaStatus::Ok);
        QCOMPARE(double(r.Value), 2.0 * count);
    }

    void radians() {
        // The last argument true takes angles in radians, so SIN(30) is sin of 30 radians (about
        // -0.988), not 0.5.
        const FormulaResult r = CalculateFormula(QStringLiteral("SIN(30)"), {}, true);
        QCOMPARE(r.Status, FormulaStatus::Ok);
        QVERIFY(std::fabs(double(r.Value) - std::sin(30.0)) < 1e-12);
    }

    void fileRoundTrip() {
        QTemporaryDir dir;
        const QString lib = dir.filePath(QStringLiteral("lib.fmv"));
        // Names out of order, a value with a decimal comma, a designation blank.
        WriteFile(dir.filePath("lib.fmv"), "U\r\nI\r\nR\r\n");
        WriteFile(dir.filePath("lib.fmw"), "24\r\n0,4\r\n2.55\r\n");
        WriteFile(dir.filePath("lib.fmt"), "Voltage [V]\r\nCurrent, DC [A]\r\nResistance\r\n");
        WriteFile(dir.filePath("lib.fmf"), "R = \tU/I\r\nP = \tU*I\r\n");
        // The second designation is one blank, which must stay a blank and not become an empty
        // string.
        WriteFile(dir.filePath("lib.fmk"), "Resistor\r\n \r\n");
        for (bool comma : {false, true}) {
            DecimalComma = comma;
            FormulaLibraryData data;
            QVERIFY(LoadLibraryFiles(lib, data));
            const QString sep = comma ? QStringLiteral(",") : QStringLiteral(".");
            // After loading, variables are sorted by name (I, R, U), with each value and text
            // moved along with its name. Values are shown with the current sign: "0,4" becomes
            // "0.4" or "0,4".
            const QList<FormulaVariable> expected = {{"I", "0" + sep + "4", "Current, DC [A]"},
                                                     {"R", "2" + sep + "55", "Resistance"},
                                                     {"U", "24", "Voltage [V]"}};
            QCOMPARE(data.Variables, expected);
            QCOMPARE(data.Formulas.size(), 2);
            QCOMPARE(data.Formulas[1].Designation, QStringLiteral(" "));
            const QString copy = dir.filePath(QStringLiteral("copy"));
            // "copy" has no extension; the library adds ".fmv" to the names file and derives the
            // other four file names from it.
            QVERIFY(SaveLibraryFiles(copy, data));
            QCOMPARE(FileBytes(copy + ".fmv"), QByteArray("I\r\nR\r\nU\r\n"));
            // Values are written with a point under either sign, so the files do not depend on the
            // sign in force.
            QCOMPARE(FileBytes(copy + ".fmw"), QByteArray("0.4\r\n2.55\r\n24\r\n"));
            QCOMPARE(FileBytes(copy + ".fmk"), QByteArray("Resistor\r\n \r\n"));
            FormulaLibraryData again;
            QVERIFY(LoadLibraryFiles(copy, again));
            QCOMPARE(again, data);
        }
        FormulaLibraryData untouched = ExampleLibrary(FormulaExample::Physics);
        const FormulaLibraryData before = untouched;
        // A library that cannot be read makes the load return false and leaves the target data
        // exactly as it was.
        QVERIFY(!LoadLibraryFiles(dir.filePath("missing.fmv"), untouched));
        QCOMPARE(untouched, before);
    }

    // 100 MB appended to a library's value file: refused before anything is read, with the limit in the message,
    // also where a missing file would only leave its column empty; nothing changes.
    void oversizedLibraryFileRefused() {
        QTemporaryDir dir;
        const QString lib = dir.filePath(QStringLiteral("big.fmv"));
        const FormulaLibraryData example = ExampleLibrary(FormulaExample::Physics);
        QVERIFY(SaveLibraryFiles(lib, example));
        const QString values = dir.filePath(QStringLiteral("big.fmw"));
        constexpr qint64 Grown = 100'000'000;
        // resize appends 100,000,000 zero bytes, far beyond the 4 MB the reader accepts.
        QVERIFY(QFile::resize(values, QFileInfo(values).size() + Grown));
        // Tried both with the names file required and with missing files allowed; the size check
        // comes before either rule.
        for (const bool namesRequired : {true, false}) {
            fileMessages_.clear();
            FormulaLibraryData data = ExampleLibrary(FormulaExample::Mathematics);
            const FormulaLibraryData before = data;
            QList<LibraryFileKind> unreadable;
            QVERIFY(!LoadLibraryFiles(lib, data, &unreadable, namesRequired));
            QCOMPARE(data, before);
            QCOMPARE(fileMessages_.size(), 1);
            QVERIFY2(fileMessages_[0].contains(values) && fileMessages_[0].contains(QStringLiteral("at most 4 MB")),
                     qPrintable(fileMessages_[0]));
        }
        // The oversized file itself is left as it was; the refusal does not truncate or remove it.
        QVERIFY(QFileInfo(values).size() > Grown);
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("designations");
        // A name without an extension gets ".fmv".
        QTest::newRow("no extension") << "/x/ab"
                                      << "/x/ab.fmv"
                                      << "/x/ab.fmk";
        QTest::newRow("names file") << "/x/lib.fmv"
                                    << "/x/lib.fmv"
                                    << "/x/lib.fmk";
        // The chosen case is kept for the names file, while the other files take their lower-case
        // extension: "LIB.FMV" gives "LIB.fmk".
        QTest::newRow("capitals") << "/x/LIB.FMV"
                                  << "/x/LIB.FMV"
                                  << "/x/LIB.fmk";
        // A dot that is not a library extension counts as part of the name, so ".fmv" is appended
        // after ".lib".
        QTest::newRow("other dot") << "/x/my.lib"
                                   << "/x/my.lib.fmv"
                                   << "/x/my.lib.fmk";
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(QString, names);
        QFETCH(QString, designations);
        QCOMPARE(NormalizedLibraryName(name), names);
        QCOMPARE(LibraryFilePath(name, LibraryFileKind::Designations), designations);
    }

    void recentList_data() {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("result");
        // The list keeps four slots. The library opened moves to the front, the others keep their
        // order, and the last one falls off when the name is new.
        QTest::newRow("first") << "a"
                               << "a|b|c|d";
        // The comparison is case-sensitive: "A" is a new entry and pushes "d" out.
        QTest::newRow("other case") << "A"
                                    << "A|a|b|c";
        QTest::newRow("second") << "b"
                                << "b|a|c|d";
        QTest::newRow("third") << "c"
                               << "c|a|b|d";
        QTest::newRow("fourth") << "d"
                                << "d|a|b|c";
        QTest::newRow("new") << "e"
                             << "e|a|b|c";
    }
    void recentList() {
        QFETCH(QString, opened);
        QFETCH(QString, result);
        QStringList recent = {"a", "b", "c", "d"};
        UpdateRecentList(recent, opened);
        QCOMPARE(recent.join(u'|'), result);
        QStringList empty;
        UpdateRecentList(empty, opened);
        // An empty list is padded to four slots, with empty strings after the name.
        QCOMPARE(empty, QStringList({opened, "", "", ""}));
    }

    // A library written with either decimal sign opens and calculates under both; so do the shipped ones.
    void librariesAcrossLocales_data() {
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QByteArray>("formulas");
        // Both files describe the same library: the sign used when writing must not matter on
        // reading.
        QTest::newRow("written with a point") << QByteArray("9.81\r\n100\r\n") << QByteArray("V = \t(2*G*H)^0.5\r\n");
        QTest::newRow("written with a comma") << QByteArray("9,81\r\n100\r\n") << QByteArray("V = \t(2*G*H)^0,5\r\n");
    }
    void librariesAcrossLocales() {
        QFETCH(QByteArray, values);
        QFETCH(QByteArray, formulas);
        QTemporaryDir dir;
        const QString lib = dir.filePath("fall.fmv");
        WriteFile(lib, "G\r\nH\r\n");
        WriteFile(dir.filePath("fall.fmw"), values);
        WriteFile(dir.filePath("fall.fmt"), "g\r\nh\r\n");
        WriteFile(dir.filePath("fall.fmf"), formulas);
        WriteFile(dir.filePath("fall.fmk"), "Falling speed [m/s]\r\n");
        for (const bool comma : {false, true}) {
            DecimalComma = comma;
            FormulaLibraryData data;
            QVERIFY(LoadLibraryFiles(lib, data));
            QString left, expression;
            SplitFormulaItem(data.Formulas[0].Formula, left, expression);
            // The expression comes back with the sign in force, whichever sign the file was
            // written with: "^0,5" under a comma, "^0.5" under a point.
            QCOMPARE(expression, comma ? QString("(2*G*H)^0,5") : QString("(2*G*H)^0.5"));
            const FormulaResult r = CalculateFormula(expression, data.Variables, false);
            QCOMPARE(r.Status, FormulaStatus::Ok);
            // sqrt(2 × 9.81 × 100) = sqrt(1962), about 44.29.
            QVERIFY(std::fabs(double(r.Value) - std::sqrt(1962.0)) < 1e-9);
            // Saved under either sign, the files hold the point.
            QVERIFY(SaveLibraryFiles(lib, data));
            QCOMPARE(FileBytes(dir.filePath("fall.fmf")), QByteArray("V = \t(2*G*H)^0.5\r\n"));
        }
        // The shipped libraries are read from the program folder itself and never saved, so they
        // are not changed.
        for (const QString example : {"Physik.fmv", "Mathe.fmv"})
            for (const bool comma : {false, true}) {
                DecimalComma = comma;
                FormulaLibraryData shipped;
                QVERIFY(LoadLibraryFiles(QUARVELO_PROGRAM_DIR "/Formulas/" + example, shipped));
                QVERIFY(!shipped.Formulas.isEmpty());
                for (const FormulaRecord& f : shipped.Formulas) {
                    QString left, expression;
                    SplitFormulaItem(f.Formula, left, expression);
                    // Every shipped formula must calculate without error under both signs.
                    QVERIFY2(CalculateFormula(expression, shipped.Variables, false).Status == FormulaStatus::Ok,
                             qPrintable(example + ": " + f.Formula));
                }
            }
    }

    // The five files are one set: with one of them read-only, or the disk full part-way, nothing changes and the
    // library reloads as it was.
    void librarySetWrittenWhole() {
        QTemporaryDir dir;
        const QString lib = dir.filePath("set.fmv");
        const FormulaLibraryData old = ExampleLibrary(FormulaExample::Physics);
        QVERIFY(SaveLibraryFiles(lib, old));
        FormulaLibraryData changed = old;
        changed.Variables.removeAt(0);
        changed.Formulas.removeAt(0);
        // Making the values file read-only makes the second file of the set fail to write; the
        // load that follows must still return the old library.
        QVERIFY(QFile::setPermissions(dir.filePath("set.fmw"), QFile::ReadOwner | QFile::ReadGroup));
        QVERIFY(!SaveLibraryFiles(lib, changed));
        FormulaLibraryData reloaded;
        QVERIFY(LoadLibraryFiles(lib, reloaded));
        QCOMPARE(reloaded, old);
        // Write permission comes back before the second part, so that only the space limit can
        // make it fail.
        QVERIFY(QFile::setPermissions(dir.filePath("set.fmw"), QFile::ReadOwner | QFile::WriteOwner));
        // 200 bytes of write space, restored with -1, makes the write run out part-way through the
        // set.
        SetSafeWriteSpaceForTest(200);
        QVERIFY(!SaveLibraryFiles(lib, changed));
        SetSafeWriteSpaceForTest(-1);
        QVERIFY(LoadLibraryFiles(lib, reloaded));
        QCOMPARE(reloaded, old);
        // Failed saves report through their return value and not through the file-message handler,
        // so fileMessages_ stays empty.
        QCOMPARE(fileMessages_.size(), 0);
    }

    // The library's writer over the code page: a name, text, formula or designation of characters it holds comes back
    // as written (rows guarding what held before); one it cannot hold is refused before anything is written, with the
    // character and the file named, and all five files stay byte for byte.
    void libraryTextsHoldTheCodePage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refused"); // empty: the text comes back as written
        // The values file is not among these kinds, so no row is made for it.
        const std::pair<LibraryFileKind, const char*> kinds[] = {{LibraryFileKind::Names, "name"},
                                                                 {LibraryFileKind::Texts, "text"},
                                                                 {LibraryFileKind::Formulas, "formula"},
                                                                 {LibraryFileKind::Designations, "designation"}};
        // Each kind gets one row per refused text, and every kind except Formulas also gets one
        // row with the whole code page.
        for (const auto& [kind, name] : kinds) {
            // Formulas take the decimal sign of the day: their commas and points are no plain text.
            if (kind != LibraryFileKind::Formulas)
                QTest::addRow("%s, every character", name) << int(kind) << LibraryCharacters() << QString();
            for (const auto& [text, refused] : RefusedTexts)
                QTest::addRow("%s, %s", name, text)
                    << int(kind) << QString::fromUtf8(text) << QString::fromUtf8(refused);
        }
    }
    void libraryTextsHoldTheCodePage() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, refused);
        QTemporaryDir dir;
        const QString lib = dir.filePath("lib.fmv");
        QVERIFY(SaveLibraryFiles(lib, ExampleLibrary(FormulaExample::Physics)));
        const QList<QByteArray> before = LibraryBytes(lib);
        FormulaLibraryData data;
        // A minimal library of one variable and one formula, with the text under test placed into
        // exactly one of its fields.
        data.Variables = {{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("Voltage")}};
        data.Formulas = {{FormulaItem(QStringLiteral("Y"), QStringLiteral("A")), QStringLiteral("Designation")}};
        switch (LibraryFileKind(kind)) {
        case LibraryFileKind::Names:
            data.Variables[0].Name = text;
            break;
        case LibraryFileKind::Texts:
            data.Variables[0].Text = text;
            break;
        case LibraryFileKind::Formulas:
            data.Formulas[0].Formula = FormulaItem(QStringLiteral("Y"), text);
            break;
        // The default branch handles LibraryFileKind::Designations, the only remaining kind in the
        // rows.
        default:
            data.Formulas[0].Designation = text;
            break;
        }
        QString refusal;
        QString refusedFile;
        // All kinds are passed, so every file of the set is checked; refusal and refusedFile
        // receive the message and the path of the file that would have held the bad line.
        const bool saved = SaveLibraryFiles(lib, data, {std::begin(LibraryFileKinds), std::end(LibraryFileKinds)},
                                            &refusal, &refusedFile);
        if (!refused.isEmpty()) {
            QVERIFY(!saved);
            // The message must be the one that Cp1252::refusal gives for the whole text, with the
            // refused character shown in quotes.
            QCOMPARE(refusal, Cp1252::refusal(text));
            QVERIFY2(refusal.contains(u'"' + refused + u'"'), qPrintable(refusal));
            QCOMPARE(refusedFile, LibraryFilePath(lib, LibraryFileKind(kind)));
            // The example library saved at the start must still be on disk unchanged, because a
            // refusal happens before any file is written.
            QCOMPARE(LibraryBytes(lib), before);
            return;
        }
        QVERIFY(saved);
        FormulaLibraryData read;
        QVERIFY(LoadLibraryFiles(lib, read));
        // A held text must come back unchanged after the round trip, with no file message raised
        // on the way.
        QCOMPARE(read, data);
        QCOMPARE(fileMessages_, QStringList());
    }

    // The writer and the reader keep one rule: random texts written straight into each file are refused with the
    // message naming why, every file byte for byte as it was, or read back as written with every other entry as
    // before. A fixed seed.
    void libraryWriterAndReaderAgree() {
        QTemporaryDir dir;
        const QString lib = dir.filePath("lib.fmv");
        const FormulaLibraryData example = ExampleLibrary(FormulaExample::Physics);
        QVERIFY(SaveLibraryFiles(lib, example));
        const QList<QByteArray> before = LibraryBytes(lib);
        // A fixed seed makes the 80 texts the same on every run, so a failing row number can be
        // reproduced.
        QRandomGenerator random(1084);
        int saved = 0;
        for (int n = 0; n < 80; ++n) {
            const QString text = RandomFieldText(random);
            FormulaLibraryData data = example;
            QString line = text; // the line of the file that holds the text
            // n % 4 chooses the place: 0 the name of variable 0, 1 the text of variable 3, 2 the
            // expression of formula 1, 3 the designation of formula 2.
            switch (n % 4) {
            case 0:
                data.Variables[0].Name = text;
                break;
            case 1:
                data.Variables[3].Text = text;
                break;
            case 2:
                data.Formulas[1].Formula = FormulaItem(QStringLiteral("Y"), text);
                // For a formula the line actually written is FormulaTextForFile of the item, so
                // the refusal is checked against that line and not against the raw text.
                line = FormulaTextForFile(data.Formulas[1].Formula);
                break;
            default:
                data.Formulas[2].Designation = text;
                break;
            }
            // The row label gives the text in percent-encoding, so control characters and line
            // breaks in it show up in the failure message.
            const QString row = QString::number(n) + u' ' + text.toUtf8().toPercentEncoding();
            QString refusal;
            if (!SaveLibraryFiles(lib, data, {std::begin(LibraryFileKinds), std::end(LibraryFileKinds)}, &refusal)) {
                // A refused save must give exactly the message LibraryTextRefusal gives for that
                // line, and that message must not be empty.
                QVERIFY2(refusal == LibraryTextRefusal(line) && !refusal.isEmpty(), qPrintable(row));
                QVERIFY2(LibraryBytes(lib) == before, qPrintable(row));
                continue;
            }
            ++saved;
            // A save that succeeded means the line needed no refusal. This checks that the writer
            // and LibraryTextRefusal apply the same rule.
            QVERIFY2(LibraryTextRefusal(line).isEmpty(), qPrintable(row));
            FormulaLibraryData read;
            QVERIFY2(LoadLibraryFiles(lib, read), qPrintable(row));
            // The loaded library comes back sorted, and its formulas come back in display form, so
            // the expected data is converted the same way before comparing. A renamed variable 0
            // can move in the sort.
            SortVariables(data.Variables);
            data.Formulas[1].Formula = FormulaTextForDisplay(data.Formulas[1].Formula);
            QVERIFY2(read == data, qPrintable(row));
            // The example is written again, so each round starts from the same five files.
            QVERIFY(SaveLibraryFiles(lib, example));
        }
        QCOMPARE(fileMessages_, QStringList());
        // More than 5 and fewer than 75 saves shows that the random texts reached both the refused
        // and the stored outcome.
        QVERIFY2(saved > 5 && saved < 75, qPrintable(QString::number(saved)));
    }

    // Random texts through the real fields and commands (a variable defined, a variable's text changed, a designation,
    // a formula saved): each is refused where it is typed, with the message naming the character or the shape, and
    // the files stay byte for byte; or it is stored and read back as the window holds it, with every other entry as
    // before, and the window opened again shows the library whole. A fixed seed.
    void fieldTextsReadBackOrRefused_data() {
        QTest::addColumn<QString>("field");
        for (const char* field : {"variable name", "variable text", "changed text", "designation", "formula"})
            QTest::newRow(field) << QString::fromLatin1(field);
    }
    void fieldTextsReadBackOrRefused() {
        QFETCH(QString, field);
        ProgramFolder folder;
        // EnsureForm creates the global window if needed; BeispieldateiPhysik1Click loads the
        // physics example, and LibraryFileName then holds the path of its files.
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        FormulaLibraryWindow->BeispieldateiPhysik1Click();
        const QString lib = LibraryFileName;
        // Each field gets a seed of its own, so the five rows try different texts.
        QRandomGenerator random(1085 + quint32(qHash(field)));
        int stored = 0;
        for (int n = 0; n < 30; ++n) {
            // Every other formula is one the check takes, so that formulas are stored too.
            const QString text =
                field == "formula" && n % 2 == 0 ? QStringLiteral(" U*%1 ").arg(n + 2) : RandomFieldText(random);
            const FormulaLibraryData before = FormulaLibraryWindow->Library();
            const QList<QByteArray> bytes = LibraryBytes(lib);
            messages_.clear();
            QString typed; // what the field holds once the text is put in
            const auto fillAndTake = [&](QLineEdit* edit, const std::function<void()>& take,
                                         const std::function<void()>& close) {
                // A TMaskEdit takes its text through SetText and returns it through Text, and may
                // change it. typed records what the field actually holds, not the text offered.
                auto* mask = qobject_cast<TMaskEdit*>(edit);
                if (mask)
                    mask->SetText(text);
                else
                    edit->setText(text);
                typed = mask ? mask->Text() : edit->text();
                take();
                close();
            };
            if (field == "variable name" || field == "variable text" || field == "changed text") {
                const bool define = field != "changed text";
                if (!define) FormulaLibraryWindow->Lb_Variable->setCurrentRow(0);
                // Queued on the event loop before the command is clicked, so the fill runs while
                // the command is showing its dialog and waiting for an answer.
                QTimer::singleShot(0, FormulaLibraryWindow, [&] {
                    TVariableDefinitionWindow* w = VariableDefinitionWindow;
                    w->FormActivate();
                    if (define) {
                        // In a define, the name and value are set first: a fixed "X" when the name
                        // field is under test, otherwise UniqueName(n). A new name each round
                        // stops one variable text from overwriting the next.
                        w->Ed_Bez->SetText(field == "variable name" ? QStringLiteral("X") : UniqueName(n));
                        w->Ed_Wert->SetText("1.5");
                        w->Ed_Text->setText("Field");
                    }
                    fillAndTake(
                        field == "variable name" ? static_cast<QLineEdit*>(w->Ed_Bez) : w->Ed_Text,
                        [w] { w->Btn_UebernehmenClick(); },
                        [] {
                            // Closed only if the dialog still exists; a refused text leaves it
                            // open.
                            if (VariableDefinitionWindow) VariableDefinitionWindow->close();
                        });
                });
                if (define)
                    FormulaLibraryWindow->Btn_DefClick();
                else
                    FormulaLibraryWindow->Btn_AendernClick();
            } else if (field == "designation") {
                FormulaLibraryWindow->Lb_Formel->setCurrentRow(0);
                QTimer::singleShot(0, FormulaLibraryWindow, [&] {
                    fillAndTake(
                        FormulaDesignationWindow->Ed_Text, [] { FormulaDesignationWindow->Btn_OkClick(); },
                        [] {
                            if (FormulaDesignationWindow) FormulaDesignationWindow->close();
                        });
                });
                FormulaLibraryWindow->Btn_Formel_TextClick();
            } else {
                FormulaLibraryWindow->Btn_Def_FormelClick();
                // The formula editor is part of the main window, so it is filled directly with no
                // queued step, and there is nothing to close.
                fillAndTake(
                    FormulaLibraryWindow->Ed_Formel, [] { FormulaLibraryWindow->Btn_Form_SpeichernClick(); }, [] {});
            }
            // Deferred deletions of the closed dialogs run before the next round opens them again.
            DeleteReleasedForms();
            const FormulaLibraryData after = FormulaLibraryWindow->Library();
            const QString row = QString::number(n) + u' ' + typed.toUtf8().toPercentEncoding();
            // A text that Cp1252::lineRefusal refuses must produce exactly one box with that
            // message and leave the library as it was.
            if (const QString refusal = Cp1252::lineRefusal(typed); !refusal.isEmpty()) {
                QVERIFY2(messages_ == QStringList{refusal}, qPrintable(row + u' ' + messages_.join(u'|')));
                QVERIFY2(after == before, qPrintable(row));
            }
            // An unchanged library must also mean unchanged files, whether the text was refused or
            // stored in a form equal to what was there.
            if (after == before) {
                QVERIFY2(LibraryBytes(lib) == bytes, qPrintable(row));
                continue;
            }
            ++stored;
            QVERIFY2(messages_.isEmpty(), qPrintable(row + u' ' + messages_.join(u'|')));
            // Only the entry the command made or changed differs, and it holds the text as the command takes it.
            FormulaLibraryData rest = after;
            if (field == "variable name") {
                // A new variable is found by its trimmed name, since a name is stored trimmed.
                const int i = FindVariable(after.Variables, typed.trimmed());
                QVERIFY2(i >= 0, qPrintable(row));
                rest.Variables.removeAt(i);
            } else if (field == "variable text") {
                const int i = FindVariable(after.Variables, UniqueName(n));
                QVERIFY2(i >= 0 && after.Variables[i].Text == typed, qPrintable(row));
                rest.Variables.removeAt(i);
            } else if (field == "changed text") {
                // The value shown is taken again, laid out as the number field lays it out.
                QVERIFY2(after.Variables[0].Text == typed.trimmed(), qPrintable(row));
                // Value is set back as well, because the change command takes the shown value
                // again in the number field's layout, which may differ in text from before.
                rest.Variables[0].Text = before.Variables[0].Text;
                rest.Variables[0].Value = before.Variables[0].Value;
            } else if (field == "designation") {
                QVERIFY2(after.Formulas[0].Designation == typed, qPrintable(row));
                rest.Formulas[0].Designation = before.Formulas[0].Designation;
            } else {
                QVERIFY2(after.Formulas.size() == before.Formulas.size() + 1, qPrintable(row));
                // The new formula is appended last, with left side Y and the trimmed text as its
                // expression.
                QVERIFY2(after.Formulas.last().Formula == FormulaItem(QStringLiteral("Y"), typed.trimmed()),
                         qPrintable(row));
                rest.Formulas.removeLast();
            }
            QVERIFY2(rest == before, qPrintable(row));
            FormulaLibraryData read;
            // The files must load without error and equal what the window holds after each stored
            // change.
            QVERIFY2(LoadLibraryFiles(lib, read), qPrintable(row + u' ' + fileMessages_.join(u'|')));
            QVERIFY2(read == after, qPrintable(row));
        }
        // Both ends are tried.
        QVERIFY2(stored > 0 && stored < 30, qPrintable(QString::number(stored)));
        // Closing and opening the window again reloads the last library; it must come back whole
        // and without any file message.
        const FormulaLibraryData last = FormulaLibraryWindow->Library();
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
        fileMessages_.clear();
        EnsureForm(FormulaLibraryWindow);
        QCOMPARE(FormulaLibraryWindow->Library(), last);
        QCOMPARE(fileMessages_, QStringList());
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
    }

    // Where names, texts, formulas and designations are typed, a character the files cannot hold is refused as it is
    // taken: one message naming it, the library and its files unchanged. What the code page holds is stored as typed.
    void windowRefusesTextsTheFilesCannotHold_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("held");
        // The code-page string is held by the code page; it serves as the "held" rows for text
        // fields.
        const QString letters =
            Cp1252::decode("\x80\x8A\x8C\x8E\x9A\x9C\x9E\x9F\xB5\xC4\xDF\xE9\xF8\xFF \x84\x93\x94\x96\x97");
        for (const char* field : {"variable text", "designation", "formula"}) {
            for (const auto& [text, refused] : RefusedTexts)
                QTest::addRow("%s, %s", field, text) << field << QString::fromUtf8(text) << false;
            // Held by the code page, but no library line holds them: the reader would refuse the whole library.
            for (const char* control : {"ab\x01"
                                        "cd",
                                        "ab\x1B"
                                        "cd",
                                        "ab\xC2\x81"
                                        "cd",
                                        "ab\r\ncd"})
                QTest::addRow("%s, %s", field, QByteArray(control).toPercentEncoding().constData())
                    << field << QString::fromUtf8(control) << false;
            // The formula field gets no held-letters row, because a formula made of these
            // characters would not pass the formula check.
            if (QByteArray(field) != "formula")
                QTest::addRow("%s, code page letters", field) << field << letters << true;
        }
        // The name fields take letters only.
        for (const char* field : {"variable name", "formula left"})
            for (const char* text : {"\xCE\xBB", "\xE4\xB8\xAD"})
                QTest::addRow("%s, %s", field, text) << field << QString::fromUtf8(text) << false;
    }
    void windowRefusesTextsTheFilesCannotHold() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, held);
        ProgramFolder folder;
        // The windows close however the row ends, so that a failed row leaves none open for the next.
        struct Closer {
            ~Closer() {
                for (QWidget* dialog : {static_cast<QWidget*>(VariableDefinitionWindow.data()),
                                        static_cast<QWidget*>(FormulaDesignationWindow.data())})
                    if (dialog) dialog->close();
                DefineNewVariable = false;
                if (FormulaLibraryWindow) FormulaLibraryWindow->Close();
                DeleteReleasedForms();
            }
        } closer;
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        FormulaLibraryWindow->BeispieldateiPhysik1Click();
        const QString lib = LibraryFileName;
        const QList<QByteArray> before = LibraryBytes(lib);
        const FormulaLibraryData library = FormulaLibraryWindow->Library();
        messages_.clear();
        QLineEdit* edit = nullptr;
        std::function<void()> take;
        if (field == "variable text" || field == "variable name") {
            // DefineNewVariable makes the definition window act as a new-variable definition. The
            // form is created with EnsureForm and filled directly, not opened through the window's
            // command.
            DefineNewVariable = true;
            EnsureForm(VariableDefinitionWindow);
            VariableDefinitionWindow->FormActivate();
            VariableDefinitionWindow->Ed_Bez->SetText("B");
            VariableDefinitionWindow->Ed_Wert->SetText("1.5");
            edit = field == "variable text" ? static_cast<QLineEdit*>(VariableDefinitionWindow->Ed_Text)
                                            : VariableDefinitionWindow->Ed_Bez;
            take = [] { VariableDefinitionWindow->Btn_UebernehmenClick(); };
        } else if (field == "designation") {
            // Formula 0 is selected, so the designation dialog acts on that formula.
            FormulaLibraryWindow->Lb_Formel->setCurrentRow(0);
            EnsureForm(FormulaDesignationWindow);
            edit = FormulaDesignationWindow->Ed_Text;
            take = [] { FormulaDesignationWindow->Btn_OkClick(); };
        } else {
            FormulaLibraryWindow->Btn_Def_FormelClick();
            FormulaLibraryWindow->Ed_Links->SetText("P");
            FormulaLibraryWindow->Ed_Formel->setText("U*I");
            edit = field == "formula" ? FormulaLibraryWindow->Ed_Formel : FormulaLibraryWindow->Ed_Links;
            take = [] { FormulaLibraryWindow->Btn_Form_SpeichernClick(); };
        }
        if (auto* mask = qobject_cast<TMaskEdit*>(edit))
            mask->SetText(text);
        else
            edit->setText(text);
        // The text is compared trimmed, as the window takes it.
        const QString typed = edit->text().trimmed();
        // Guards the rows: every row marked not held must in fact be refused by lineRefusal.
        QVERIFY2(held || !Cp1252::lineRefusal(typed).isEmpty(), qPrintable(typed));
        take();
        DeleteReleasedForms();
        if (held) {
            QCOMPARE(messages_, QStringList());
            // A held text is written with SaveChanges, and the files must read back equal to the
            // window's library.
            QVERIFY(FormulaLibraryWindow->SaveChanges());
            const FormulaLibraryData now = FormulaLibraryWindow->Library();
            FormulaLibraryData read;
            QVERIFY(LoadLibraryFiles(lib, read));
            QCOMPARE(read, now);
            if (field == "designation")
                QCOMPARE(now.Formulas[0].Designation, text);
            else
                QCOMPARE(now.Variables[FindVariable(now.Variables, "B")].Text, text);
        } else {
            // A refusal must show exactly one box with the lineRefusal message, and change neither
            // the window's library nor its files.
            QCOMPARE(messages_.size(), 1);
            QCOMPARE(messages_[0], Cp1252::lineRefusal(typed));
            QCOMPARE(FormulaLibraryWindow->Library(), library);
            QCOMPARE(LibraryBytes(lib), before);
        }
    }

    void window() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("Formulas"));
        for (const QString& f : QDir(QUARVELO_PROGRAM_DIR "/Formulas").entryList(QDir::Files))
            QVERIFY(QFile::copy(QUARVELO_PROGRAM_DIR "/Formulas/" + f, dir.filePath("Formulas/" + f)));
        ProgramDir = dir.path();
        IniFile ini(dir.filePath("Global.ini"));
        GlobalIni = &ini;
        // An unusable display setting in Global.ini makes DisplayLayout fall back to 2.
        ini.WriteString("Formeleditor", "Darstellung", "abc");

        EnsureForm(FormulaLibraryWindow);
        QVERIFY(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        // With no recent library stored, the window opens Formbibl.fmv, and the caption shows it.
        QCOMPARE(FormulaLibraryWindow->windowTitle(), QStringLiteral(" Formula library   [ Formbibl.fmv ]"));
        QCOMPARE(FormulaLibraryWindow->DisplayLayout(), 2);
        QVERIFY(FormulaLibraryWindow->Lb_Wert->isHidden() && !FormulaLibraryWindow->Lb_Variable->isHidden());
        // The group captions stand on a light ground: black text next to light pixels in the caption band.
        {
            // The pixels are read only once the window is exposed; grab() of a window not yet
            // shown may not be drawn.
            QVERIFY(QTest::qWaitForWindowExposed(FormulaLibraryWindow));
            const QImage shot = FormulaLibraryWindow->grab().toImage();
            for (const QWidget* group : {static_cast<QWidget*>(FormulaLibraryWindow->GroupBox1),
                                         static_cast<QWidget*>(FormulaLibraryWindow->GroupBox2)}) {
                const QPoint origin = group->mapTo(FormulaLibraryWindow, QPoint(0, 0));
                int darkest = 255, lightest = 0;
                // A 30 × 10 pixel patch starting 10 pixels in and 1 pixel down from each group
                // box's corner must hold both a dark pixel (gray below 90) and a light one (above
                // 190).
                for (int x = 10; x < 40; ++x)
                    for (int y = 1; y < 11; ++y) {
                        const int v = qGray(shot.pixel(origin.x() + x, origin.y() + y));
                        darkest = std::min(darkest, v);
                        lightest = std::max(lightest, v);
                    }
                QVERIFY2(darkest < 90 && lightest > 190, qPrintable(QString("%1 %2").arg(darkest).arg(lightest)));
            }
        }

        FormulaLibraryWindow->BeispieldateiPhysik1Click();
        // Loading the physics example calculates its first formula, R = U/I, giving 60.
        QCOMPARE(FormulaLibraryWindow->Ed_Erg->text(), QStringLiteral("R = 60"));
        QCOMPARE(FormulaLibraryWindow->Lb_Variable->count(), 9);
        QCOMPARE(FormulaLibraryWindow->Lb_Variable_Text->item(4)->text(), QStringLiteral("Current [A]"));
        QCOMPARE(LibraryFileName, dir.filePath("Formulas/Physik.fmv"));

        // A typed formula with an undefined name: message 10, and the text stays after the box.
        FormulaLibraryWindow->Btn_Def_FormelClick();
        FormulaLibraryWindow->Ed_Formel->setText("U*Z");
        // Button as the sender means the calculation comes from the Calculate button.
        FormulaLibraryWindow->Btn_BerechnenClick(TFormulaLibraryWindow::CalcSender::Button);
        QCOMPARE(messages_.size(), 1);
        // The message starts with MessageTable[10] and ends with the name that is not defined.
        QVERIFY2(messages_[0].startsWith(MessageTable[10]) && messages_[0].endsWith("The variable Z is not defined."),
                 qPrintable(messages_[0]));
        // FormActivate runs as it would on the window's return to the foreground; the typed
        // formula must still be there afterwards.
        FormulaLibraryWindow->FormActivate();
        QCOMPARE(FormulaLibraryWindow->Ed_Formel->text(), QStringLiteral("U*Z"));

        // Save a formula; the same again is refused.
        FormulaLibraryWindow->Ed_Links->SetText("P");
        FormulaLibraryWindow->Ed_Formel->setText("U*I");
        FormulaLibraryWindow->Btn_Form_SpeichernClick();
        QCOMPARE(FormulaLibraryWindow->Lb_Formel->count(), 5);
        QVERIFY(FileBytes(dir.filePath("Formulas/Physik.fmf")).endsWith("P = \tU*I\r\n"));
        FormulaLibraryWindow->Btn_Form_SpeichernClick();
        // Saving the same formula a second time is refused with MessageTable[11], and no formula
        // is added.
        QCOMPARE(messages_.last(), MessageTable[11]);
        QCOMPARE(FormulaLibraryWindow->Lb_Formel->count(), 5);

        // The designation dialog takes blanks, brackets and dots.
        FormulaLibraryWindow->Lb_Formel->setCurrentRow(4);
        // The dialog is created directly with EnsureForm; its OK takes the text for the selected
        // formula 4 and closes the dialog.
        EnsureForm(FormulaDesignationWindow);
        FormulaDesignationWindow->Ed_Text->setText("Power (el.) [W]");
        FormulaDesignationWindow->Btn_OkClick();
        DeleteReleasedForms();
        QVERIFY(!FormulaDesignationWindow);
        QCOMPARE(FormulaLibraryWindow->Library().Formulas[4].Designation, QStringLiteral("Power (el.) [W]"));
        QVERIFY(FileBytes(dir.filePath("Formulas/Physik.fmk")).endsWith("Power (el.) [W]\r\n"));

        // A new variable goes to its sorted place with its value and text; E is refused.
        DefineNewVariable = true;
        EnsureForm(VariableDefinitionWindow);
        VariableDefinitionWindow->FormActivate();
        VariableDefinitionWindow->Ed_Bez->SetText("E");
        // E is refused with MessageTable[12]; the substitution rows show that E is the built-in
        // constant.
        VariableDefinitionWindow->Btn_UebernehmenClick();
        QCOMPARE(messages_.last(), MessageTable[12]);
        VariableDefinitionWindow->Ed_Bez->SetText("B");
        VariableDefinitionWindow->Ed_Wert->SetText("1.5");
        VariableDefinitionWindow->Ed_Text->setText("Field [T]");
        VariableDefinitionWindow->Btn_UebernehmenClick();
        DeleteReleasedForms();
        QVERIFY(!VariableDefinitionWindow);
        DefineNewVariable = false;
        // B sorts after ALPHA, so it lands at index 1.
        const FormulaVariable b = FormulaLibraryWindow->Library().Variables[1];
        QCOMPARE(b.Name, QStringLiteral("B"));
        QCOMPARE(b.Text, QStringLiteral("Field [T]"));
        long double value = 0;
        // The value is stored as text; ReadVariableValue parses it back, giving 1.5.
        QVERIFY(ReadVariableValue(b.Value, value));
        QCOMPARE(double(value), 1.5);

        // Deleting I with Yes to both questions takes the formulas that use I.
        FormulaLibraryWindow->Lb_Variable->setCurrentRow(5);
        QCOMPARE(FormulaLibraryWindow->Lb_Variable->currentItem()->text(), QStringLiteral("I"));
        FormulaLibraryWindow->Btn_Var_LoeschenClick();
        QCOMPARE(FormulaLibraryWindow->Lb_Variable->count(), 9);
        QCOMPARE(FormulaLibraryWindow->Lb_Formel->count(), 3);
        QCOMPARE(FileBytes(dir.filePath("Formulas/Physik.fmv")),
                 QByteArray("ALPHA\r\nB\r\nF\r\nG\r\nH\r\nM\r\nR\r\nU\r\nV\r\n"));

        // A library that cannot be read leaves the current one loaded.
        const FormulaLibraryData before = FormulaLibraryWindow->Library();
        // The file dialog stub returns a library that does not exist; File > Open must report it
        // once and keep Physik.fmv loaded.
        FormulaFileDialog = [&](QWidget*, const QString&, bool) { return dir.filePath("none.fmv"); };
        FormulaLibraryWindow->ffnen1Click();
        FormulaFileDialog = ShowFormulaFileDialog;
        QCOMPARE(fileMessages_.size(), 1);
        QCOMPARE(FormulaLibraryWindow->Library(), before);
        QCOMPARE(LibraryFileName, dir.filePath("Formulas/Physik.fmv"));

        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
        QVERIFY(!FormulaLibraryWindow);
        // Closing records the open library as the first recent entry in Global.ini.
        QCOMPARE(ini.ReadString("Formelbibliothek", "Datei 1", QString()), dir.filePath("Formulas/Physik.fmv"));
        GlobalIni = nullptr;
    }

    // After a new formula is saved, the line under the list gives that formula's designation, not the one
    // shown before.
    void savedFormulaShowsItsDesignation() {
        QTemporaryDir dir;
        CopyExampleLibraries(dir);
        ProgramDir = dir.path();
        IniFile ini(dir.filePath("Global.ini"));
        GlobalIni = &ini;
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        FormulaLibraryWindow->BeispieldateiPhysik1Click();
        FormulaLibraryWindow->Lb_Formel->setCurrentRow(3);
        // Lb_FormelClick is called by hand after setCurrentRow, so the label below the list shows
        // formula 3's designation.
        FormulaLibraryWindow->Lb_FormelClick();
        QVERIFY(FormulaLibraryWindow->Lbl_Text_Unten->text().contains("Energy [J]"));
        FormulaLibraryWindow->Btn_Def_FormelClick();
        FormulaLibraryWindow->Ed_Links->SetText("P");
        FormulaLibraryWindow->Ed_Formel->setText("U*I");
        FormulaLibraryWindow->Btn_Form_SpeichernClick();
        // The saved formula becomes the selected one, which is the last row.
        QCOMPARE(FormulaLibraryWindow->SelectedFormula(), FormulaLibraryWindow->Lb_Formel->count() - 1);
        const QString designation = FormulaLibraryWindow->Library().Formulas.last().Designation;
        QCOMPARE(FormulaLibraryWindow->Lbl_Text_Unten->text(),
                 QStringLiteral("Designation:  ") + DesignationText(designation));
        QVERIFY(!FormulaLibraryWindow->Lbl_Text_Unten->text().contains("Energy"));
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
        GlobalIni = nullptr;
    }

    // A library that cannot be read whole is not opened: one message naming the file chosen, and the window
    // keeps its library, its name and its recent list.
    void openRefusesWhatIsNoLibrary_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("empty names file alone") << "empty.fmv" << QStringList{"empty.fmv"};
        QTest::newRow("plain text file") << "numbers50.txt" << QStringList{"numbers50.txt"};
        QTest::newRow("designations missing")
            << "part.fmv" << QStringList{"part.fmv", "part.fmw", "part.fmt", "part.fmf"};
    }
    void openRefusesWhatIsNoLibrary() {
        QFETCH(QString, chosen);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        CopyExampleLibraries(dir);
        ProgramDir = dir.path();
        IniFile ini(dir.filePath("Global.ini"));
        GlobalIni = &ini;
        // The .txt file gets three short number lines; every other listed file is created empty.
        for (const QString& f : files)
            WriteFile(dir.filePath("Formulas/" + f), f.endsWith(".txt") ? QByteArray("1\r\n2\r\n3\r\n") : QByteArray());
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        FormulaLibraryWindow->BeispieldateiPhysik1Click();
        const FormulaLibraryData before = FormulaLibraryWindow->Library();
        // The physics example has four formulas; the refused open must leave all four.
        QCOMPARE(before.Formulas.size(), 4);
        const QString name = LibraryFileName;
        const QString caption = FormulaLibraryWindow->windowTitle();
        const QStringList recent = FormulaLibraryWindow->RecentSlots();
        fileMessages_.clear();
        const QString path = dir.filePath("Formulas/" + chosen);
        FormulaFileDialog = [&](QWidget*, const QString&, bool) { return path; };
        FormulaLibraryWindow->ffnen1Click();
        FormulaFileDialog = ShowFormulaFileDialog;
        QCOMPARE(fileMessages_.size(), 1);
        // The message names the path as chosen. The second check makes sure ".fmv" was not
        // appended to the .txt name.
        QVERIFY2(fileMessages_[0].contains(path + " is damaged"), qPrintable(fileMessages_[0]));
        QVERIFY2(!fileMessages_[0].contains(".txt.fmv is"), qPrintable(fileMessages_[0]));
        QCOMPARE(FormulaLibraryWindow->Library(), before);
        QCOMPARE(LibraryFileName, name);
        QCOMPARE(FormulaLibraryWindow->windowTitle(), caption);
        // RecentSlots must not take in the refused file.
        QCOMPARE(FormulaLibraryWindow->RecentSlots(), recent);
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
        GlobalIni = nullptr;
    }

    // A library whose files are there but do not read whole, hold what no library file holds, or disagree with
    // each other is not opened: one message naming the library as chosen and why, and the open library stays.
    // The failed reads are injected (as root no permission stops a read; a failing disk is not to be had).
    void openRefusesDamagedLibrary_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("random bytes") << "random"
                                      << "bad.fmv: Line ";
        QTest::newRow("NUL in designations") << "nul"
                                             << "bad.fmk: Line 1 holds the control character U+0000";
        QTest::newRow("escape in names") << "escape"
                                         << "bad.fmv: Line 1 holds the control character U+001B";
        QTest::newRow("byte the code page leaves undefined") << "undefined"
                                                             << "bad.fmt: Line 1 holds the control character U+0081";
        QTest::newRow("lines ended by a carriage return alone")
            << "cr"
            << "bad.fmt: Line 1 holds a carriage return without a line feed: the program's files end their lines with "
               "CR LF.";
        QTest::newRow("100 names, 2 values") << "names"
                                             << "bad.fmv holds 100 lines, bad.fmw holds 2";
        QTest::newRow("formula file cut in half") << "cut"
                                                  << "Its files do not agree: bad.fmf holds";
        QTest::newRow("I/O error") << "EIO"
                                   << "bad.fmf: The disk reported an error while the file was read.";
        QTest::newRow("no permission") << "EACCES"
                                       << "bad.fmw: You have no permission to read it.";
        QTest::newRow("folder in place") << "folder"
                                         << "bad.fmk: A folder has this name.";
        QTest::newRow("byte order mark doubled") << "marks"
                                                 << "bad.fmv: Line 1 holds a byte order mark; a file holds one at "
                                                    "most, at its start.";
        QTest::newRow("byte order mark inside") << "mark inside"
                                                << "bad.fmf: Line 2 holds a byte order mark; a file holds one at "
                                                   "most, at its start.";
    }
    void openRefusesDamagedLibrary() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        CopyExampleLibraries(dir);
        ProgramDir = dir.path();
        IniFile ini(dir.filePath("Global.ini"));
        GlobalIni = &ini;
        const QString lib = dir.filePath("Formulas/bad.fmv");
        QVERIFY(SaveLibraryFiles(lib, ExampleLibrary(FormulaExample::Mathematics)));
        const auto file = [&](LibraryFileKind kind) { return LibraryFilePath(lib, kind); };
        if (damage == "random") {
            // Each file gets 300 random bytes from its own seed (63 plus the kind), so all five
            // are damaged in a repeatable way.
            for (const LibraryFileKind kind : LibraryFileKinds)
                WriteFile(file(kind), RandomBytes(300, 63 + quint32(kind)));
        } else if (damage == "nul") {
            const QString designations = file(LibraryFileKind::Designations);
            WriteFile(designations, FileBytes(designations).insert(3, '\0'));
        } else if (damage == "escape") {
            WriteFile(file(LibraryFileKind::Names), FileBytes(file(LibraryFileKind::Names)).insert(0, '\x1b'));
        } else if (damage == "undefined") {
            WriteFile(file(LibraryFileKind::Texts), FileBytes(file(LibraryFileKind::Texts)).insert(2, '\x81'));
        } else if (damage == "cr") {
            // Turning every CR LF into a lone CR leaves line endings the reader refuses.
            WriteFile(file(LibraryFileKind::Texts), FileBytes(file(LibraryFileKind::Texts)).replace("\r\n", "\r"));
        } else if (damage == "names") {
            // 100 names against 2 values: the files are readable one by one but disagree on their
            // line counts.
            QByteArray names, values("1\r\n2\r\n");
            for (int i = 0; i < 100; ++i)
                names += "V" + QByteArray::number(i) + "\r\n";
            WriteFile(file(LibraryFileKind::Names), names);
            WriteFile(file(LibraryFileKind::Values), values);
        } else if (damage == "cut") {
            const QByteArray formulas = FileBytes(file(LibraryFileKind::Formulas));
            WriteFile(file(LibraryFileKind::Formulas), formulas.left(formulas.size() / 2));
        } else if (damage == "EIO") {
            // The read failure is injected for one file; it is cleared right after the open, so
            // later steps read normally.
            SetSafeReadFailureForTest(file(LibraryFileKind::Formulas), EIO);
        } else if (damage == "EACCES") {
            SetSafeReadFailureForTest(file(LibraryFileKind::Values), EACCES);
        } else if (damage == "marks") {
            const QString names = file(LibraryFileKind::Names);
            WriteFile(names, QByteArray(Utf8ByteOrderMark) + Utf8ByteOrderMark + FileBytes(names));
        } else if (damage == "mark inside") {
            const QString formulas = file(LibraryFileKind::Formulas);
            const QByteArray bytes = FileBytes(formulas);
            WriteFile(formulas, QByteArray(Utf8ByteOrderMark) +
                                    QByteArray(bytes).insert(bytes.indexOf('\n') + 1, Utf8ByteOrderMark));
        } else if (damage == "folder") {
            // The file is replaced by a folder of the same name, which the reader reports as a
            // folder.
            QVERIFY(QFile::remove(file(LibraryFileKind::Designations)));
            QVERIFY(QDir().mkdir(file(LibraryFileKind::Designations)));
        }
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        FormulaLibraryWindow->BeispieldateiPhysik1Click();
        const FormulaLibraryData before = FormulaLibraryWindow->Library();
        const QString name = LibraryFileName;
        const QString caption = FormulaLibraryWindow->windowTitle();
        fileMessages_.clear();
        messages_.clear();
        FormulaFileDialog = [&](QWidget*, const QString&, bool) { return lib; };
        FormulaLibraryWindow->ffnen1Click();
        FormulaFileDialog = ShowFormulaFileDialog;
        SetSafeReadFailureForTest(QString(), 0);
        // Exactly one message in all, and it is a file message, not a message box.
        QCOMPARE(fileMessages_.size() + messages_.size(), 1);
        QCOMPARE(fileMessages_.size(), 1);
        // Every reason follows the same opening sentence, which names the library as chosen.
        QVERIFY2(fileMessages_[0].startsWith("The file " + lib + " is damaged or missing !\n"),
                 qPrintable(fileMessages_[0]));
        QVERIFY2(fileMessages_[0].contains(reason), qPrintable(fileMessages_[0]));
        QCOMPARE(FormulaLibraryWindow->Library(), before);
        QCOMPARE(LibraryFileName, name);
        QCOMPARE(FormulaLibraryWindow->windowTitle(), caption);
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
        GlobalIni = nullptr;
    }

    // The library named for the opening cannot be read (a file cut short, or one of its five files missing): after its
    // one message, a change made in the window does not write over the files that are there with the little it
    // shows, nor treat the library as new; it goes under a name the user chooses, or nowhere.
    void damagedLibraryAtOpeningKept_data() {
        QTest::addColumn<QString>("damage"); // "cut" (the formulas cut in half) or the extension of the missing file
        QTest::addColumn<bool>("rename");
        QTest::newRow("cut, saved under a new name") << "cut" << true;
        QTest::newRow("cut, no name chosen") << "cut" << false;
        for (const LibraryFileKind kind : LibraryFileKinds) {
            const QString ext = LibraryExtension(kind);
            QTest::addRow("%s missing, no name chosen", qPrintable(ext)) << ext << false;
        }
        QTest::newRow("fmk missing, saved under a new name") << "fmk" << true;
    }
    void damagedLibraryAtOpeningKept() {
        QFETCH(QString, damage);
        QFETCH(bool, rename);
        QTemporaryDir dir;
        CopyExampleLibraries(dir);
        ProgramDir = dir.path();
        IniFile ini(dir.filePath("Global.ini"));
        GlobalIni = &ini;
        const QString lib = dir.filePath("Formulas/bad.fmv");
        QVERIFY(SaveLibraryFiles(lib, ExampleLibrary(FormulaExample::Mathematics)));
        const QString formulas = LibraryFilePath(lib, LibraryFileKind::Formulas);
        // The formulas file is cut to half its bytes; the other four files stay whole.
        if (damage == "cut") WriteFile(formulas, FileBytes(formulas).left(FileBytes(formulas).size() / 2));
        // The state after the damage is recorded per file, both bytes and existence, so that later
        // steps can be checked to write nothing over it.
        QByteArray damaged[LibraryFileCount];
        bool existed[LibraryFileCount];
        for (int k = 0; k < LibraryFileCount; ++k) {
            const QString path = LibraryFilePath(lib, LibraryFileKinds[k]);
            // A row naming an extension removes that file; for "cut" no extension matches and
            // nothing is removed.
            if (damage == LibraryExtension(LibraryFileKinds[k])) QVERIFY(QFile::remove(path));
            damaged[k] = FileBytes(path);
            existed[k] = QFileInfo::exists(path);
        }
        // Stored as the first recent entry, so showing the window tries to open this library and
        // raises one file message.
        IniWriteString(&ini, "Formelbibliothek", "Datei 1", lib);
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        QCOMPARE(fileMessages_.size(), 1);
        const QString rescued = dir.filePath("Formulas/rescued.fmv");
        int asked = 0;
        // The stub counts its calls. It returns the rescue name only for a save dialog in a rename
        // row, and an empty name, read as cancel, otherwise.
        FormulaFileDialog = [&](QWidget*, const QString&, bool save) {
            ++asked;
            return save && rename ? rescued : QString();
        };
        FormulaLibraryWindow->Ed_Formel->setText("2*3");
        // Saving a change to a library that was not read must ask for a name exactly once, not
        // write over the damaged files.
        FormulaLibraryWindow->Btn_Form_SpeichernClick();
        FormulaFileDialog = ShowFormulaFileDialog;
        QCOMPARE(asked, 1);
        for (int k = 0; k < LibraryFileCount; ++k) {
            QCOMPARE(FileBytes(LibraryFilePath(lib, LibraryFileKinds[k])), damaged[k]);
            QCOMPARE(QFileInfo::exists(LibraryFilePath(lib, LibraryFileKinds[k])), existed[k]);
        }
        QCOMPARE(fileMessages_.size(), 1);
        // Only the rename rows move the window to the rescue name; otherwise it keeps the damaged
        // library's name.
        QCOMPARE(LibraryFileName, rename ? rescued : lib);
        FormulaLibraryData saved;
        QCOMPARE(QFileInfo::exists(rescued), rename);
        if (rename) {
            QVERIFY(LoadLibraryFiles(rescued, saved));
            QCOMPARE(saved.Formulas.size(), 1);
            QVERIFY(saved.Formulas[0].Formula.contains("2*3"));
        }
        // The change that has no file yet is not dropped without a question: Yes with the save dialog cancelled
        // keeps the window open, No closes it.
        QCOMPARE(FormulaLibraryWindow->HasUnsavedChanges(), !rename);
        messages_.clear();
        // Every file dialog now returns empty, so a Yes to the closing question ends in a
        // cancelled save.
        FormulaFileDialog = [&](QWidget*, const QString&, bool) { return QString(); };
        FormulaLibraryWindow->Close();
        // The question names the damaged library. With answer_ still Yes and the save cancelled,
        // the window must stay open.
        QCOMPARE(messages_.size(), rename ? 0 : 1);
        if (!rename) {
            QVERIFY2(messages_[0].contains(lib), qPrintable(messages_[0]));
            DeleteReleasedForms();
            QVERIFY(FormulaLibraryWindow);
            // No drops the change, the window closes, and the second question is the second
            // message.
            answer_ = QMessageBox::No;
            FormulaLibraryWindow->Close();
            QCOMPARE(messages_.size(), 2);
        }
        FormulaFileDialog = ShowFormulaFileDialog;
        DeleteReleasedForms();
        QVERIFY(!FormulaLibraryWindow);
        // After all of this, the damaged files must still be exactly as recorded, byte for byte
        // and existence.
        for (int k = 0; k < LibraryFileCount; ++k) {
            QCOMPARE(FileBytes(LibraryFilePath(lib, LibraryFileKinds[k])), damaged[k]);
            QCOMPARE(QFileInfo::exists(LibraryFilePath(lib, LibraryFileKinds[k])), existed[k]);
        }
        GlobalIni = nullptr;
    }

    // Opening the window never writes: whatever file of the last library is missing or damaged, each of the five
    // stays byte for byte as it was (or absent), with one message, the one File > Open gives for that library.
    void openingLeavesLibraryFiles_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        for (const LibraryFileKind kind : LibraryFileKinds) {
            const QString ext = LibraryExtension(kind);
            // Each row removes one file; the reason names that file with the library's base name.
            QTest::addRow("%s gone", qPrintable(ext)) << ext << "Gone." + ext + ": There is no such file.";
        }
        // With all five gone, only the names file is named in the reason.
        QTest::newRow("all gone") << "all"
                                  << "Gone.fmv: There is no such file.";
        QTest::newRow("random bytes") << "random"
                                      << "Gone.fmv: Line ";
        QTest::newRow("formulas cut") << "cut"
                                      << "Its files do not agree";
        QTest::newRow("folder in place of fmt") << "folder"
                                                << "Gone.fmt: A folder has this name.";
    }
    void openingLeavesLibraryFiles() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        ProgramFolder folder;
        QTemporaryDir& dir = folder.dir;
        IniFile& ini = folder.ini;
        const QString lib = dir.filePath("Formulas/Gone.fmv");
        QVERIFY(SaveLibraryFiles(lib, ExampleLibrary(FormulaExample::Mathematics)));
        const auto path = [&](int k) { return LibraryFilePath(lib, LibraryFileKinds[k]); };
        for (int k = 0; k < LibraryFileCount; ++k) {
            const QString ext = LibraryExtension(LibraryFileKinds[k]);
            if (damage == ext || damage == "all") QVERIFY(QFile::remove(path(k)));
            // Each file gets 200 random bytes from seed 69 + k.
            if (damage == "random") WriteFile(path(k), RandomBytes(200, 69 + k));
        }
        if (damage == "cut") WriteFile(path(3), FileBytes(path(3)).left(FileBytes(path(3)).size() / 2));
        // Index 2 is the .fmt file, as the row's reason shows; it is replaced by a folder.
        if (damage == "folder") QVERIFY(QFile::remove(path(2)) && QDir().mkdir(path(2)));
        QByteArray before[LibraryFileCount];
        bool existed[LibraryFileCount];
        for (int k = 0; k < LibraryFileCount; ++k) {
            existed[k] = QFileInfo::exists(path(k));
            before[k] = FileBytes(path(k));
        }
        // Stored as the first recent entry, so the window opens this library when shown.
        IniWriteString(&ini, "Formelbibliothek", "Datei 1", lib);
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        QCOMPARE(fileMessages_.size(), 1);
        QVERIFY2(fileMessages_[0].startsWith("The file " + lib + " is damaged or missing !\n"),
                 qPrintable(fileMessages_[0]));
        QVERIFY2(fileMessages_[0].contains(reason), qPrintable(fileMessages_[0]));
        // The same message as File > Open gives for it.
        FormulaFileDialog = [&](QWidget*, const QString&, bool) { return lib; };
        FormulaLibraryWindow->ffnen1Click();
        FormulaFileDialog = ShowFormulaFileDialog;
        QCOMPARE(fileMessages_.size(), 2);
        // File > Open on the same library must give the same message word for word as the opening
        // did.
        QCOMPARE(fileMessages_[0], fileMessages_[1]);
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
        QVERIFY(!FormulaLibraryWindow);
        // No message box came up at any point, not even on closing, so the window had no change to
        // ask about.
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join('|')));
        for (int k = 0; k < LibraryFileCount; ++k) {
            QCOMPARE(QFileInfo::exists(path(k)), existed[k]);
            // The opening, the open and the close wrote nothing: every file is as recorded, or
            // still absent.
            QCOMPARE(FileBytes(path(k)), before[k]);
        }
    }

    // "Save as" writes the names file under the name chosen, whatever the case of its extension ("Upper.FMV" is
    // another file than "Upper.fmv" here), and asks before it replaces that file, and only that one.
    void saveAsWritesTheNameChosen_data() {
        QTest::addColumn<QStringList>("existing"); // names files there before, each another library
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("asked");
        // On this case-sensitive file system "Upper.fmv" is another library, so saving as
        // "Upper.FMV" replaces nothing and no question is asked.
        QTest::newRow("other case there") << QStringList{"Upper.fmv"} << "Upper.FMV" << QMessageBox::Yes << false;
        QTest::newRow("same name there") << QStringList{"Upper.FMV"} << "Upper.FMV" << QMessageBox::Yes << true;
        // The file exists under the exact name, so the question comes. With No, neither existing
        // file is written and the window keeps Physik.fmv.
        QTest::newRow("both there, No") << QStringList{"Upper.FMV", "Upper.fmv"} << "Upper.FMV" << QMessageBox::No
                                        << true;
        QTest::newRow("lower case chosen") << QStringList{"Upper.FMV"} << "Upper.fmv" << QMessageBox::Yes << false;
        QTest::newRow("mixed case") << QStringList{} << "Mixed.FmV" << QMessageBox::Yes << false;
    }
    void saveAsWritesTheNameChosen() {
        QFETCH(QStringList, existing);
        QFETCH(QString, chosen);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, asked);
        ProgramFolder folder;
        QTemporaryDir& dir = folder.dir;
        const auto path = [&dir](const QString& name) { return dir.filePath("Formulas/" + name); };
        const QByteArray other = "OTHER\r\n";
        // Each existing names file holds one line "OTHER", which is different from any library
        // saved here.
        for (const QString& name : existing)
            WriteFile(path(name), other);
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        FormulaLibraryWindow->BeispieldateiPhysik1Click();
        const QByteArray physics = FileBytes(path("Physik.fmv"));
        messages_.clear();
        fileMessages_.clear();
        // answer_ decides the replace question, if one is asked.
        answer_ = answer;
        FormulaFileDialog = [&](QWidget*, const QString&, bool) { return path(chosen); };
        FormulaLibraryWindow->Speichernunter1Click();
        FormulaFileDialog = ShowFormulaFileDialog;
        const bool written = answer == QMessageBox::Yes;
        QCOMPARE(messages_.size(), asked ? 1 : 0);
        if (asked) QVERIFY2(messages_[0].contains(path(chosen)), qPrintable(messages_[0]));
        QCOMPARE(fileMessages_, QStringList());
        // The chosen file holds the physics names file when written, and keeps "OTHER" otherwise;
        // the other existing files are never touched.
        QCOMPARE(FileBytes(path(chosen)), written ? physics : other);
        for (const QString& name : existing)
            if (name != chosen) QCOMPARE(FileBytes(path(name)), other);
        QCOMPARE(LibraryFileName, written ? path(chosen) : path("Physik.fmv"));
        // The caption shows the name with its case as chosen.
        if (written) QCOMPARE(FormulaLibraryWindow->windowTitle(), " Formula library   [ " + chosen + " ]");
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
    }

    // A names file that is a link to a library yet to be made (mine/lib.fmv -> ../shared/lib.fmv): all five files
    // are made beside the link's target, none beside the link, and the library opens whole through the link.
    void savedThroughADanglingLink() {
        QTemporaryDir dir;
        QDir base(dir.path());
        QVERIFY(base.mkpath("mine") && base.mkpath("shared"));
        const QString link = base.filePath("mine/lib.fmv");
        // The link target is relative to the link's folder, and the target does not exist yet.
        QCOMPARE(::symlink("../shared/lib.fmv", QFile::encodeName(link).constData()), 0);
        const FormulaLibraryData data = ExampleLibrary(FormulaExample::Physics);
        QVERIFY(SaveLibraryFiles(link, data));
        const auto files = [&base](const char* folder) {
            return QDir(base.filePath(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
        };
        // "mine" holds only the link itself; all five files are made in "shared", beside the
        // link's target.
        QCOMPARE(files("mine"), QStringList("lib.fmv"));
        QCOMPARE(files("shared"), QStringList({"lib.fmf", "lib.fmk", "lib.fmt", "lib.fmv", "lib.fmw"}));
        FormulaLibraryData read;
        // Loading through the link reads the set in "shared".
        QVERIFY(LoadLibraryFiles(link, read));
        QCOMPARE(read, data);
    }

    // Saved as a name that is a link to another library's names file, the five files go where the link leads and
    // the library opens whole there and under the link; a link to a file no library's names file can be is refused
    // with its reason, and nothing changes.
    void savedThroughALinkOpensWhole_data() {
        // The relative targets are resolved from "fl", the link's folder, so "../freal" is the
        // sibling folder.
        QTest::addColumn<QString>("target"); // the link's target; "@" the program folder's absolute path
        QTest::addColumn<bool>("saved");
        QTest::newRow("relative link") << "../freal/lib.fmv" << true;
        QTest::newRow("absolute link") << "@/freal/lib.fmv" << true;
        QTest::newRow("link to a link") << "../freal/mid.fmv" << true;
        QTest::newRow("link to no names file") << "../freal/lib.txt" << false;
    }
    void savedThroughALinkOpensWhole() {
        QFETCH(QString, target);
        QFETCH(bool, saved);
        ProgramFolder folder;
        QDir base(folder.dir.path());
        QVERIFY(base.mkpath("freal") && base.mkpath("fl"));
        const QString real = base.filePath("freal/lib.fmv");
        const QString link = base.filePath("fl/lk.fmv");
        WriteFile(base.filePath("freal/lib.txt"), "OTHER\r\n");
        // mid.fmv is a link to lib.fmv in the same folder, so the "link to a link" row has two
        // links to follow.
        QCOMPARE(::symlink("lib.fmv", QFile::encodeName(base.filePath("freal/mid.fmv")).constData()), 0);
        target.replace(u'@', folder.dir.path());
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        FormulaLibraryWindow->BeispieldateiMathematik1Click();
        FormulaFileDialog = [&](QWidget*, const QString&, bool) { return real; };
        // The mathematics library is first saved under the real name, so the link later leads to
        // an existing library.
        FormulaLibraryWindow->Speichernunter1Click();
        FormulaLibraryWindow->BeispieldateiPhysik1Click();
        messages_.clear();
        fileMessages_.clear();
        FormulaFileDialog = [&](QWidget*, const QString&, bool) { return link; };
        // Physik is now saved as the link. The link leads to an existing file, so the replace
        // question comes, and answer_ is Yes.
        FormulaLibraryWindow->Speichernunter1Click();
        FormulaFileDialog = ShowFormulaFileDialog;
        QCOMPARE(fileMessages_, QStringList());
        // Written: both names read the physics library. Refused: the real library must still be
        // the mathematics one.
        const FormulaLibraryData expected =
            ExampleLibrary(saved ? FormulaExample::Physics : FormulaExample::Mathematics);
        for (const QString& name : saved ? QStringList{real, link} : QStringList{real}) {
            FormulaLibraryData read;
            QVERIFY(LoadLibraryFiles(name, read));
            QCOMPARE(read, expected);
        }
        QCOMPARE(fileMessages_, QStringList());
        if (saved) {
            QCOMPARE(messages_.size(), 1);
            // The one box is the question whether to replace the file that already exists.
            QVERIFY2(messages_[0].contains("already exists"), qPrintable(messages_[0]));
            QCOMPARE(LibraryFileName, link);
        } else {
            // The question before the file the link leads to is replaced, then why the set cannot go there.
            QCOMPARE(messages_.size(), 2);
            // The second message names the link, says the file could not be written and gives the
            // file the link leads to.
            QVERIFY2(messages_[1].startsWith("The file " + link + " could not be written !\n" + link + " leads to " +
                                             base.filePath("freal/lib.txt")),
                     qPrintable(messages_[1]));
            // The .txt file the link leads to is left untouched.
            QCOMPARE(FileBytes(base.filePath("freal/lib.txt")), QByteArray("OTHER\r\n"));
            QCOMPARE(LibraryFileName, base.filePath("Formulas/Physik.fmv"));
        }
        // Nothing is made beside the link, and the real folder holds one set.
        QCOMPARE(QDir(base.filePath("fl")).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList("lk.fmv"));
        QCOMPARE(QDir(base.filePath("freal")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({"lib.fmf", "lib.fmk", "lib.fmt", "lib.fmv", "lib.fmw", "lib.txt", "mid.fmv"}));
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
    }

    // "Save as" onto a name one of whose files is a folder: the message names that file.
    void saveAsNamesTheFileThatFailed() {
        ProgramFolder folder;
        QTemporaryDir& dir = folder.dir;
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        FormulaLibraryWindow->BeispieldateiPhysik1Click();
        const QString target = dir.filePath("Formulas/Unread.fmv");
        // A folder takes the place of the values file of the library to be saved.
        QVERIFY(QDir().mkdir(dir.filePath("Formulas/Unread.fmw")));
        messages_.clear();
        FormulaFileDialog = [&](QWidget*, const QString&, bool) { return target; };
        FormulaLibraryWindow->Speichernunter1Click();
        FormulaFileDialog = ShowFormulaFileDialog;
        QCOMPARE(messages_.size(), 1);
        // The message starts with the folder's path, the file that failed, and not with the names
        // file chosen.
        QVERIFY2(messages_[0].startsWith("The file " + dir.filePath("Formulas/Unread.fmw") + " could not be written !"),
                 qPrintable(messages_[0]));
        QVERIFY2(messages_[0].contains("A folder has this name."), qPrintable(messages_[0]));
        // The names file is not created either, so no part of the set is left on disk.
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(LibraryFileName, dir.filePath("Formulas/Physik.fmv"));
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
    }

    // A formula whose variable was deleted: Calculate names the variable that is missing.
    void calculateNamesDeletedVariable() {
        ProgramFolder folder;
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        FormulaLibraryWindow->BeispieldateiPhysik1Click();
        // Delete I, keeping the formula R = U/I that uses it.
        const int i = FindVariable(FormulaLibraryWindow->Library().Variables, "I");
        QVERIFY(i >= 0);
        FormulaLibraryWindow->Lb_Variable->setCurrentRow(i);
        int asked = 0;
        MessageBoxHook = [&](QMessageBox& box) -> QAbstractButton* {
            messages_ << box.text();
            return box.button(++asked == 1 ? QMessageBox::Yes : QMessageBox::No);
        };
        FormulaLibraryWindow->Btn_Var_LoeschenClick();
        // Puts the standard message hook back for the rest of the test.
        initTestCase();
        QCOMPARE(FormulaLibraryWindow->Library().Formulas.size(), 4);
        messages_.clear();
        FormulaLibraryWindow->Ed_Formel->setText("U/I");
        FormulaLibraryWindow->Btn_BerechnenClick(TFormulaLibraryWindow::CalcSender::Button);
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].startsWith(MessageTable[10]), qPrintable(messages_[0]));
        // The message names I, the variable that was deleted.
        QVERIFY2(messages_[0].contains("The variable I is not defined."), qPrintable(messages_[0]));
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
    }

    // The result field shows the left side, " = " and every digit with the exponent, whole, in the field's own font
    // for any left side that can be typed; a longer one read from a file is written smaller, never cut off.
    void resultShownWhole_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("ownFont");
        // 6.674e-11 × 5.972e24 × 7.342e22 / (3.844e8)² ≈ 1.98e20, shown with 15 significant digits
        // and an "E" exponent.
        QTest::newRow("Moon's pull") << "Y5"
                                     << "6.674*10^(-11)*5.972*10^24*7.342*10^22/(3.844*10^8)^2"
                                     << "Y5 = 1.98040321887645E20" << true;
        // 299792458² = 89875517873681764, rounded to 15 digits: 8.98755178736818E16.
        QTest::newRow("c squared") << "Y"
                                   << "299792458^2"
                                   << "Y = 8.98755178736818E16" << true;
        // The widest six-letter left side with the longest number form, sign, 15 digits and a
        // three-digit negative exponent, must still fit in the field's own font.
        QTest::newRow("widest left, longest number") << "WWWWWW"
                                                     << "-8/9*10^(-300)"
                                                     << "WWWWWW = -8.88888888888889E-301" << true;
        // This name is longer than the left field takes, so it is set on Lbl_Links with the field
        // hidden, as a left side read from a file would be shown.
        QTest::newRow("left side from a file") << "MOMENTUM_OF_THE_WHEEL"
                                               << "-8/9*10^(-300)"
                                               << "MOMENTUM_OF_THE_WHEEL = -8.88888888888889E-301" << false;
    }
    void resultShownWhole() {
        QFETCH(QString, left);
        QFETCH(QString, expression);
        QFETCH(QString, result);
        QFETCH(bool, ownFont);
        ProgramFolder folder;
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormulaLibraryWindow));
        const int ownPixels = QFontInfo(FormulaLibraryWindow->Ed_Erg->font()).pixelSize();
        FormulaLibraryWindow->Btn_Def_FormelClick();
        // Six characters is the most the left field is given here; longer left sides go to the
        // label instead.
        if (left.size() <= 6) {
            FormulaLibraryWindow->Ed_Links->SetText(left);
        } else {
            FormulaLibraryWindow->Ed_Links->hide();
            FormulaLibraryWindow->Lbl_Links->setText(left);
        }
        FormulaLibraryWindow->Ed_Formel->setText(expression);
        FormulaLibraryWindow->Btn_BerechnenClick(TFormulaLibraryWindow::CalcSender::Button);
        QLineEdit* field = FormulaLibraryWindow->Ed_Erg;
        QCOMPARE(field->text(), result);
        const int width = QFontMetrics(field->font()).horizontalAdvance(result);
        // The text's width in the font the field now uses must fit within EditTextRoom of the
        // field.
        QVERIFY2(width <= EditTextRoom(field), qPrintable(QString("%1 > %2").arg(width).arg(EditTextRoom(field))));
        // The font keeps its own pixel size only when the text fits at that size, as ownFont says.
        QCOMPARE(QFontInfo(field->font()).pixelSize() == ownPixels, ownFont);
        // Cursor at 0 keeps the start of the text in view.
        QCOMPARE(field->cursorPosition(), 0);
        // A short text afterwards is in the field's own size again.
        FormulaLibraryWindow->Ed_Formel->setText("1/0");
        // 1/0 shows "ERROR", which is short, so the font must be back to the field's own size.
        FormulaLibraryWindow->Btn_BerechnenClick(TFormulaLibraryWindow::CalcSender::Button);
        QCOMPARE(field->text(), QStringLiteral("ERROR"));
        QCOMPARE(QFontInfo(field->font()).pixelSize(), ownPixels);
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
    }

    // Every library the program writes opens as it was saved: a new empty one (five empty files), variables with
    // empty values or texts, formulas without a designation.
    void writtenLibrariesOpen_data() {
        QTest::addColumn<int>("variables");
        QTest::newRow("new and empty") << 0;
        QTest::newRow("empty values and texts") << 1;
        QTest::newRow("formulas without designation") << 2;
    }
    void writtenLibrariesOpen() {
        QFETCH(int, variables);
        QTemporaryDir dir;
        const QString lib = dir.filePath("lib.fmv");
        FormulaLibraryData data;
        if (variables == 1) {
            data.Variables = {{"A", "", ""}, {"B", "2", ""}, {"C", "", "Length [m]"}};
            data.Formulas = {{FormulaItem("Y", "B*2"), "Twice B"}};
        } else if (variables == 2) {
            data.Variables = {{"A", "1", "a"}};
            data.Formulas = {
                {FormulaItem("Y", "A+1"), " "}, {FormulaItem("Z", "A*3"), ""}, {FormulaItem("W", "A"), " "}};
        }
        QVERIFY(SaveLibraryFiles(lib, data));
        // An empty library is written as five files of zero bytes, not left without files.
        if (variables == 0)
            for (const LibraryFileKind kind : LibraryFileKinds)
                QCOMPARE(QFileInfo(LibraryFilePath(lib, kind)).size(), 0);
        // Loading into a full example library must replace all of it, not merge into it.
        FormulaLibraryData again = ExampleLibrary(FormulaExample::Physics);
        QVERIFY(LoadLibraryFiles(lib, again));
        QCOMPARE(again, data);
        QVERIFY(fileMessages_.isEmpty());
    }

    // A change a failed write left off the disk is not dropped by opening another library without a question:
    // Yes with the save failing again keeps the library and its change, No opens the other one.
    void otherLibraryAsksFirst_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("open") << "open";
        QTest::newRow("recent") << "recent";
        QTest::newRow("new") << "new";
    }
    void otherLibraryAsksFirst() {
        QFETCH(QString, way);
        QTemporaryDir dir, other;
        // Without a Formulas folder every write fails, so the new formula stays unsaved.
        ProgramDir = dir.path(); // without its Formulas folder: every write fails
        IniFile ini(dir.filePath("Global.ini"));
        GlobalIni = &ini;
        // The "new" way creates a library that does not exist yet, so no file is saved for it.
        const QString target = other.filePath(way == "new" ? "fresh.fmv" : "other.fmv");
        if (way != "new") QVERIFY(SaveLibraryFiles(target, ExampleLibrary(FormulaExample::Mathematics)));
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        FormulaLibraryWindow->Btn_Def_FormelClick();
        FormulaLibraryWindow->Ed_Links->SetText("P");
        FormulaLibraryWindow->Ed_Formel->setText("2*3");
        FormulaLibraryWindow->Btn_Form_SpeichernClick();
        QVERIFY(FormulaLibraryWindow->HasUnsavedChanges());
        const QString before = LibraryFileName;
        // Every file dialog, whether for open, recent or new, returns the target.
        FormulaFileDialog = [&](QWidget*, const QString&, bool) { return target; };
        const auto openOther = [&] {
            if (way == "open")
                FormulaLibraryWindow->ffnen1Click();
            else if (way == "recent")
                FormulaLibraryWindow->OpenRecentLibrary(target);
            else
                FormulaLibraryWindow->M_NeuClick();
        };
        messages_.clear();
        openOther();
        // The default Yes tries to save first, that save fails again, and the other library is not
        // opened.
        QCOMPARE(messages_.size(), 2); // the question, then the write that failed again
        QVERIFY2(messages_[0].contains(before), qPrintable(messages_[0]));
        QCOMPARE(LibraryFileName, before);
        QCOMPARE(FormulaLibraryWindow->Library().Formulas.size(), 1);
        QVERIFY(FormulaLibraryWindow->HasUnsavedChanges());

        // With No the change is dropped and the other library opens after the single question.
        answer_ = QMessageBox::No;
        messages_.clear();
        openOther();
        QCOMPARE(messages_.size(), 1);
        QCOMPARE(LibraryFileName, target);
        QVERIFY(!FormulaLibraryWindow->HasUnsavedChanges());
        FormulaFileDialog = ShowFormulaFileDialog;
        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
        QVERIFY(!FormulaLibraryWindow);
        GlobalIni = nullptr;
    }

    // The library's folder is gone: one message for the missing library, and every write that fails says so.
    void windowReportsFailedWrites() {
        QTemporaryDir dir;
        ProgramDir = dir.path();
        IniFile ini(dir.filePath("Global.ini"));
        GlobalIni = &ini;
        EnsureForm(FormulaLibraryWindow);
        QVERIFY(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        // The opening writes nothing, so nothing fails yet.
        QCOMPARE(fileMessages_.size(), 1);
        QVERIFY(fileMessages_[0].contains("Formbibl.fmv"));
        QCOMPARE(messages_.size(), 0);
        FormulaLibraryWindow->Btn_Def_FormelClick();
        FormulaLibraryWindow->Ed_Links->SetText("P");
        FormulaLibraryWindow->Ed_Formel->setText("2*3");
        // The save fails because there is no Formulas folder, and the failure shows as one box.
        FormulaLibraryWindow->Btn_Form_SpeichernClick();
        QCOMPARE(messages_.size(), 1);
        QVERIFY(messages_[0].contains("could not be written"));

        // The folder now exists, so the next write can succeed.
        QVERIFY(QDir(dir.path()).mkpath("Formulas"));
        FormulaLibraryWindow->Lb_Formel->setCurrentRow(0);
        EnsureForm(FormulaDesignationWindow);
        // A line break pasted into the designation is refused where it is typed, and the dialog stays.
        FormulaDesignationWindow->Ed_Text->setText("Power\r\nin W");
        FormulaDesignationWindow->Btn_OkClick();
        QCOMPARE(messages_.size(), 2);
        QVERIFY2(messages_[1].contains("line break"), qPrintable(messages_[1]));
        QVERIFY(FormulaDesignationWindow);
        // The refusal is taken off the list, so the count checked later covers only the failed
        // write and nothing after it.
        messages_.removeLast();
        FormulaDesignationWindow->Ed_Text->setText("Power in W");
        FormulaDesignationWindow->Btn_OkClick();
        DeleteReleasedForms();
        QCOMPARE(FormulaLibraryWindow->Library().Formulas[0].Designation, QStringLiteral("Power in W"));
        // The designation file holds the designation of the one formula.
        QCOMPARE(FileBytes(dir.filePath("Formulas/Formbibl.fmk")), QByteArray("Power in W\r\n"));
        QCOMPARE(messages_.size(), 1);
        // The write that failed before is made up for: the library's five files agree.
        FormulaLibraryData written;
        // The set written now also holds the formula whose earlier write failed, so the files
        // equal the window's library.
        QVERIFY(LoadLibraryFiles(dir.filePath("Formulas/Formbibl.fmv"), written));
        QCOMPARE(written, FormulaLibraryWindow->Library());

        FormulaLibraryWindow->Close();
        DeleteReleasedForms();
        QVERIFY(!FormulaLibraryWindow);
        GlobalIni = nullptr;
    }
};

// Builds the application object under the platform the environment selects and runs the private
// slots in declaration order, each _data slot before its test.
QTEST_MAIN(TestFormulaLib)
#include "tst_formulalib.moc"
