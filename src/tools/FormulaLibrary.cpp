#include "tools/FormulaLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_ini.h"
#include "frame/func_numbers.h"
#include "platform/Cp1252.h"
#include "platform/SafeFile.h"

namespace {

const QString NamesExtension = QStringLiteral(".fmv");
const QString NoDesignation = QStringLiteral(" ");
const QString BlankDesignationText = QStringLiteral("------------");
const QChar Tab = u'\t';

// A name starts after one of these (or at the beginning); a variable's name ends before one of them.
const QString StartChars = QStringLiteral("+-*/^()");
// A constant stands alone when one of these or the end follows it.
const QString ConstantEnds = QStringLiteral("-*+/^)");
// The name scan also stops at a decimal comma and at a placeholder.
const QString ScanStops = QStringLiteral("+-*/,^()?");

const QStringList FunctionOpenings = {
    QStringLiteral("ABS("),    QStringLiteral("CSC("),    QStringLiteral("SEC("),    QStringLiteral("SQR("),
    QStringLiteral("SGN("),    QStringLiteral("COS("),    QStringLiteral("COT("),    QStringLiteral("SIN("),
    QStringLiteral("TAN("),    QStringLiteral("SQRT("),   QStringLiteral("COSH("),   QStringLiteral("COTH("),
    QStringLiteral("SINH("),   QStringLiteral("TANH("),   QStringLiteral("LN("),     QStringLiteral("LOG("),
    QStringLiteral("LD("),     QStringLiteral("LG("),     QStringLiteral("ARCTAN("), QStringLiteral("ARCSIN("),
    QStringLiteral("ARCCOS("), QStringLiteral("ARCCOT("), QStringLiteral("ARCOSH("), QStringLiteral("ARSINH("),
    QStringLiteral("ARTANH("), QStringLiteral("ARCOTH("),
};

// Enough digits for a long double to come back as the same number.
constexpr int ExactDigits = 18;

bool ConstantAt(const QString& t, qsizetype p, QStringView name) {
    if (!QStringView(t).mid(p).startsWith(name)) return false;
    const qsizetype after = p + name.size();
    return after == t.size() || ConstantEnds.contains(t[after]);
}

bool FunctionAt(const QString& t, qsizetype p) {
    const QStringView rest = QStringView(t).mid(p);
    return std::any_of(FunctionOpenings.begin(), FunctionOpenings.end(),
                       [&](const QString& f) { return rest.startsWith(f); });
}

// A position where a name may start, holding no constant or function.
bool VariableStart(const QString& t, qsizetype p) {
    if (p > 0 && !StartChars.contains(t[p - 1])) return false;
    return !ConstantAt(t, p, u"E") && !ConstantAt(t, p, u"PI") && !FunctionAt(t, p);
}

QStringList SortedNames(const QList<FormulaVariable>& variables) {
    QStringList names;
    for (const FormulaVariable& v : variables)
        names << v.Name.trimmed();
    std::sort(names.begin(), names.end());
    return names;
}

// The value of the variable named name (compared in capitals).
bool ValueOf(const QList<FormulaVariable>& variables, const QString& name, Extended& value) {
    const QString upper = name.toUpper();
    for (const FormulaVariable& v : variables)
        if (v.Name.trimmed().toUpper() == upper) return ReadVariableValue(v.Value, value);
    return false;
}

QString Column(const QStringList& lines, int i, const QString& missing) {
    return i < lines.size() ? lines[i] : missing;
}

// The files that hold one line per record of the same list, by their index in LibraryFileKinds.
constexpr std::pair<int, int> LibraryFilePairs[] = {{0, 1}, {0, 2}, {3, 4}};

// Why one file of the library cannot be read, the file named: "lib.fmk: A folder has this name.".
QString LibraryFileReason(const QString& fileName, LibraryFileKind kind, int error) {
    const QString path = LibraryFilePath(fileName, kind);
    return QFileInfo(path).fileName() + QStringLiteral(": ") + FileFailureReason(path, error, false);
}

} // namespace

// ---- names and files

QString LibraryExtension(LibraryFileKind kind) {
    switch (kind) {
    case LibraryFileKind::Names:
        return QStringLiteral("fmv");
    case LibraryFileKind::Values:
        return QStringLiteral("fmw");
    case LibraryFileKind::Texts:
        return QStringLiteral("fmt");
    case LibraryFileKind::Formulas:
        return QStringLiteral("fmf");
    case LibraryFileKind::Designations:
        return QStringLiteral("fmk");
    }
    return QString();
}

QString LibraryBaseName(const QString& fileName) {
    if (fileName.endsWith(NamesExtension, Qt::CaseInsensitive)) return fileName.chopped(NamesExtension.size());
    return fileName;
}

QString NormalizedLibraryName(const QString& fileName) {
    // The names file is the file chosen: "Upper.FMV" is another file than "Upper.fmv" here.
    if (fileName.endsWith(NamesExtension, Qt::CaseInsensitive)) return fileName;
    return fileName + NamesExtension;
}

QByteArray LibraryFileBytes(const QString& fileName, LibraryFileKind kind) {
    // The five files are one set: when the names file is a link they all go where it finally leads. The name it
    // leads to stays the bytes it is: it need not be text.
    const QString given = NormalizedLibraryName(fileName);
    QByteArray names = QFile::encodeName(given);
    if (QFileInfo(given).isSymLink()) {
        const ResolvedName resolved = ResolveFileName(given);
        if (resolved.Error == 0 || resolved.Error == ENOENT) names = resolved.Path;
    }
    if (kind == LibraryFileKind::Names) return names;
    const QByteArray extension = QFile::encodeName(NamesExtension);
    if (names.toLower().endsWith(extension.toLower())) names.chop(extension.size());
    return names + '.' + LibraryExtension(kind).toLatin1();
}

QString LibraryFilePath(const QString& fileName, LibraryFileKind kind) {
    return QFile::decodeName(LibraryFileBytes(fileName, kind));
}

QString LibrarySetRefusal(const QString& fileName) {
    const QByteArray bytes = LibraryFileBytes(fileName, LibraryFileKind::Names);
    if (bytes.toLower().endsWith(QFile::encodeName(NamesExtension).toLower())) return QString();
    const QString names = QFile::decodeName(bytes);
    return QStringLiteral("%1 leads to %2, which is no %3 file; the five files of a library go where its names "
                          "file goes.")
        .arg(QDir::toNativeSeparators(NormalizedLibraryName(fileName)), QDir::toNativeSeparators(names),
             NamesExtension);
}

QString FormulasFolder() {
    return QDir(ProgramDir).filePath(QStringLiteral("Formulas"));
}

QString DefaultLibraryName() {
    return QDir(FormulasFolder()).filePath(QStringLiteral("Formbibl.fmv"));
}

QStringList LibraryFileLines(const FormulaLibraryData& data, LibraryFileKind kind) {
    QStringList lines;
    switch (kind) {
    case LibraryFileKind::Names:
        for (const FormulaVariable& v : data.Variables)
            lines << v.Name;
        break;
    case LibraryFileKind::Values:
        for (const FormulaVariable& v : data.Variables)
            lines << ValueTextForFile(v.Value);
        break;
    case LibraryFileKind::Texts:
        for (const FormulaVariable& v : data.Variables)
            lines << v.Text;
        break;
    case LibraryFileKind::Formulas:
        for (const FormulaRecord& f : data.Formulas)
            lines << FormulaTextForFile(f.Formula);
        break;
    case LibraryFileKind::Designations:
        for (const FormulaRecord& f : data.Formulas)
            lines << f.Designation;
        break;
    }
    return lines;
}

namespace {

// Why the library's file of this kind is no readable file (ENOENT, EISDIR, EINVAL, EACCES); 0 when it is one.
int LibraryFileFailure(const QString& fileName, LibraryFileKind kind) {
    const QByteArray path = LibraryFileBytes(fileName, kind);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) return ENOENT;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return EINVAL;
    if (::access(path.constData(), R_OK) != 0) return EACCES;
    return 0;
}

} // namespace

bool LibraryFilesPresent(const QString& fileName) {
    return std::all_of(std::begin(LibraryFileKinds), std::end(LibraryFileKinds),
                       [&fileName](LibraryFileKind kind) { return LibraryFileFailure(fileName, kind) == 0; });
}

bool AnyLibraryFileExists(const QString& fileName) {
    return std::any_of(std::begin(LibraryFileKinds), std::end(LibraryFileKinds), [&fileName](LibraryFileKind kind) {
        struct stat info {};
        return ::lstat(LibraryFileBytes(fileName, kind).constData(), &info) == 0;
    });
}

QStringList ExistingLibraryFiles(const QString& fileName) {
    QStringList existing;
    for (const LibraryFileKind kind : LibraryFileKinds) {
        // The file the system would write through the name: a link pointing nowhere replaces nothing, and a
        // folder or a pipe is refused by the save rather than replaced.
        struct stat info {};
        if (::stat(LibraryFileBytes(fileName, kind).constData(), &info) == 0 && S_ISREG(info.st_mode))
            existing << QDir::toNativeSeparators(LibraryFilePath(fileName, kind));
    }
    return existing;
}

QString MissingLibraryFileText(const QString& fileName, const QString& chosenName) {
    for (const LibraryFileKind kind : LibraryFileKinds)
        if (const int error = LibraryFileFailure(fileName, kind); error != 0)
            return FileDamagedText(chosenName, LibraryFileReason(fileName, kind, error));
    return FileDamagedText(chosenName);
}

QList<LibraryFileKind> WithPartnerFiles(const QList<LibraryFileKind>& kinds) {
    QList<LibraryFileKind> all;
    for (const LibraryFileKind kind : LibraryFileKinds) {
        const bool variables =
            kind == LibraryFileKind::Names || kind == LibraryFileKind::Values || kind == LibraryFileKind::Texts;
        const bool wanted = std::any_of(kinds.begin(), kinds.end(), [variables](LibraryFileKind k) {
            return (k == LibraryFileKind::Names || k == LibraryFileKind::Values || k == LibraryFileKind::Texts) ==
                   variables;
        });
        if (wanted) all.append(kind);
    }
    return all;
}

bool LoadLibraryFiles(const QString& fileName, FormulaLibraryData& data, QList<LibraryFileKind>* missing,
                      bool namesRequired) {
    QStringList lines[LibraryFileCount];
    bool present[LibraryFileCount] = {};
    QList<LibraryFileKind> absent;
    for (int k = 0; k < LibraryFileCount; ++k) {
        const LibraryFileKind kind = LibraryFileKinds[k];
        const QString path = LibraryFilePath(fileName, kind);
        present[k] = LoadTextFile(LibraryFileBytes(fileName, kind), lines[k]);
        if (present[k]) continue;
        const int error = LastFileError();
        if (error == EFBIG) {
            ShowFileMessage(FileTooLargeText(path, MaxTextFileBytes));
            return false;
        }
        // Only a file that is not there may be left out; one that is there but cannot be read keeps the library
        // from opening, so that it is neither shown in part nor written over.
        if (error != ENOENT || (kind == LibraryFileKind::Names && namesRequired)) {
            ShowFileMessage(FileDamagedText(NormalizedLibraryName(fileName), LibraryFileReason(fileName, kind, error)));
            return false;
        }
        absent.append(kind);
    }
    // Every line by the rule of the writer: a control character (a NUL, a lone carriage return) or a byte order
    // mark in a line is no text the window wrote, and the library would be read wrong.
    for (int k = 0; k < LibraryFileCount; ++k) {
        if (!present[k]) continue;
        for (int i = 0; i < lines[k].size(); ++i) {
            if (const QString reason = Cp1252::foreignLineReason(i + 1, lines[k][i]); !reason.isEmpty()) {
                const QString file = QFileInfo(LibraryFilePath(fileName, LibraryFileKinds[k])).fileName();
                ShowFileMessage(FileDamagedText(NormalizedLibraryName(fileName), file + QStringLiteral(": ") + reason));
                return false;
            }
        }
    }
    // The five files are written together: names, values and texts line by line, formulas and designations alike.
    // Files that disagree were cut short or do not belong together.
    for (const auto& [a, b] : LibraryFilePairs) {
        if (!present[a] || !present[b] || lines[a].size() == lines[b].size()) continue;
        const auto shortName = [&fileName](int k) {
            return QFileInfo(LibraryFilePath(fileName, LibraryFileKinds[k])).fileName();
        };
        ShowFileMessage(FileDamagedText(NormalizedLibraryName(fileName),
                                        QStringLiteral("Its files do not agree: %1 holds %2 lines, %3 holds %4.")
                                            .arg(shortName(a))
                                            .arg(lines[a].size())
                                            .arg(shortName(b))
                                            .arg(lines[b].size())));
        return false;
    }
    // One message for the library, however many of its files are missing.
    if (!absent.isEmpty()) ShowFileMessage(FileDamagedText(NormalizedLibraryName(fileName)));
    if (missing) missing->append(absent);
    const QStringList& names = lines[0];
    FormulaLibraryData loaded;
    for (int i = 0; i < names.size(); ++i)
        loaded.Variables.append(
            {names[i], ValueTextForDisplay(Column(lines[1], i, QString())), Column(lines[2], i, QString())});
    // A names file out of order must not pair names with the wrong values.
    SortVariables(loaded.Variables);
    const QStringList& formulas = lines[3];
    for (int i = 0; i < formulas.size(); ++i)
        loaded.Formulas.append({FormulaTextForDisplay(formulas[i]), Column(lines[4], i, NoDesignation)});
    data = loaded;
    return true;
}

QString LibraryTextRefusal(const QString& text) {
    return Cp1252::lineRefusal(text);
}

namespace {

// The bytes of one file; false, with why, when a line is no text the reader gives back as it is.
bool LibraryFileContents(const FormulaLibraryData& data, LibraryFileKind kind, QByteArray& bytes, QString* refusal) {
    const QStringList lines = LibraryFileLines(data, kind);
    for (const QString& line : lines) {
        if (QString why = LibraryTextRefusal(line); !why.isEmpty()) {
            if (refusal) *refusal = why;
            return false;
        }
    }
    return LinesFileBytes(lines, bytes, refusal);
}

} // namespace

bool SaveLibraryFile(const QString& fileName, LibraryFileKind kind, const FormulaLibraryData& data) {
    if (!LibrarySetRefusal(fileName).isEmpty()) return false;
    QByteArray bytes;
    return LibraryFileContents(data, kind, bytes, nullptr) && SafeWriteFile(LibraryFileBytes(fileName, kind), bytes);
}

bool SaveLibraryFiles(const QString& fileName, const FormulaLibraryData& data, const QList<LibraryFileKind>& kinds,
                      QString* refusal, QString* refusedFile) {
    if (!LibrarySetRefusal(fileName).isEmpty()) return false;
    QList<SafeFileContents> files;
    for (LibraryFileKind kind : kinds) {
        const QString path = LibraryFilePath(fileName, kind);
        QByteArray bytes;
        if (!LibraryFileContents(data, kind, bytes, refusal)) {
            if (refusedFile) *refusedFile = path;
            return false;
        }
        files.append({path, bytes, LibraryFileBytes(fileName, kind)});
    }
    return SafeWriteFiles(files);
}

bool SaveLibraryFiles(const QString& fileName, const FormulaLibraryData& data) {
    return SaveLibraryFiles(fileName, data,
                            QList<LibraryFileKind>(std::begin(LibraryFileKinds), std::end(LibraryFileKinds)));
}

// ---- variables

bool VariableNameLess(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void SortVariables(QList<FormulaVariable>& variables) {
    std::stable_sort(variables.begin(), variables.end(), [](const FormulaVariable& a, const FormulaVariable& b) {
        return VariableNameLess(a.Name, b.Name);
    });
}

int InsertVariable(QList<FormulaVariable>& variables, const FormulaVariable& variable) {
    const auto at = std::upper_bound(
        variables.begin(), variables.end(), variable,
        [](const FormulaVariable& a, const FormulaVariable& b) { return VariableNameLess(a.Name, b.Name); });
    const int index = int(at - variables.begin());
    variables.insert(index, variable);
    return index;
}

int FindVariable(const QList<FormulaVariable>& variables, const QString& name) {
    for (int i = 0; i < variables.size(); ++i)
        if (variables[i].Name.trimmed() == name) return i;
    return -1;
}

bool IsReservedVariableName(const QString& name) {
    return name == u"E" || name == u"PI";
}

QString ValueTextForDisplay(const QString& value) {
    QString t = value;
    const QChar sign = DecimalSign();
    for (QChar& c : t)
        if (c == u',' || c == u'.') c = sign;
    return t;
}

QString ValueTextForFile(const QString& value) {
    QString t = value;
    t.replace(u',', u'.');
    return t;
}

QString FormulaTextForDisplay(const QString& formula) {
    QString t = formula;
    if (DecimalComma)
        t.replace(u'.', u',');
    else
        t.replace(u',', u'.');
    return t;
}

QString FormulaTextForFile(const QString& formula) {
    QString t = formula;
    t.replace(u',', u'.');
    return t;
}

bool ReadVariableValue(const QString& value, Extended& number) {
    return TryStrToFloat(ValueTextForFile(value), number, u'.');
}

// ---- formulas

QString FormulaItem(const QString& left, const QString& expression) {
    return left + QStringLiteral(" = ") + Tab + expression;
}

void SplitFormulaItem(const QString& item, QString& left, QString& expression) {
    const qsizetype eq = item.indexOf(u'=');
    left = eq < 0 ? QString() : item.left(eq).trimmed();
    expression = item.mid(eq + 1).trimmed();
}

bool FormulaAlreadySaved(const QList<FormulaRecord>& formulas, const QString& left, const QString& expression) {
    const QString l = left.trimmed().toUpper();
    const QString e = expression.trimmed().toUpper();
    for (const FormulaRecord& f : formulas) {
        QString storedLeft;
        QString storedExpression;
        SplitFormulaItem(f.Formula, storedLeft, storedExpression);
        if (storedLeft.toUpper() == l && storedExpression.toUpper() == e) return true;
    }
    return false;
}

QString DesignationText(const QString& designation) {
    const QString t = designation.trimmed();
    return t.isEmpty() ? BlankDesignationText : t;
}

bool AnyFormulaUses(const QList<FormulaRecord>& formulas, const QString& name) {
    return std::any_of(formulas.begin(), formulas.end(), [&](const FormulaRecord& f) {
        QString left;
        QString expression;
        SplitFormulaItem(f.Formula, left, expression);
        return VariableUsed(name, expression);
    });
}

int DeleteFormulasUsing(QList<FormulaRecord>& formulas, const QString& name) {
    int deleted = 0;
    for (qsizetype i = formulas.size() - 1; i >= 0; --i) {
        QString left;
        QString expression;
        SplitFormulaItem(formulas[i].Formula, left, expression);
        if (VariableUsed(name, expression)) {
            formulas.removeAt(i);
            ++deleted;
        }
    }
    return deleted;
}

// ---- recent libraries

void UpdateRecentList(QStringList& recent, const QString& fileName) {
    std::array<QString, RecentLibraryCount> entries;
    for (int i = 0; i < RecentLibraryCount; ++i)
        entries[size_t(i)] = recent.value(i);
    PushRecentFile(entries, fileName);
    recent = QStringList(entries.begin(), entries.end());
}

// ---- examples

QString ExampleFileName(FormulaExample example) {
    return QDir(FormulasFolder())
        .filePath(example == FormulaExample::Physics ? QStringLiteral("Physik.fmv") : QStringLiteral("Mathe.fmv"));
}

FormulaLibraryData ExampleLibrary(FormulaExample example) {
    // Written with "."; the decimal sign follows DecimalComma.
    const auto number = [](const char* text) { return ValueTextForDisplay(QString::fromLatin1(text)); };
    const auto formula = [](const char* left, const char* expression) {
        QString e = QString::fromLatin1(expression);
        if (DecimalComma) e.replace(u'.', u',');
        return FormulaItem(QString::fromLatin1(left), e);
    };
    FormulaLibraryData d;
    if (example == FormulaExample::Physics) {
        d.Formulas = {
            {formula("R", "U/I"), QStringLiteral("Resistor [Ohm]")},
            {formula("M", "F*R*SIN(ALPHA)"), QStringLiteral("Torque [Nm]")},
            {formula("V", "(2*G*H)^0.5"), QStringLiteral("Falling speed [m/s]")},
            {formula("E", "1/2*M*V^2"), QStringLiteral("Energy [J]")},
        };
        d.Variables = {
            {QStringLiteral("ALPHA"), number("30"), QStringLiteral("Angle [\u00B0]")},
            {QStringLiteral("F"), number("700"), QStringLiteral("Force [N]")},
            {QStringLiteral("G"), number("9.81"), QStringLiteral("Acceleration due to gravity [m/s^2]")},
            {QStringLiteral("H"), number("100"), QStringLiteral("Height [m]")},
            {QStringLiteral("I"), number("0.4"), QStringLiteral("Current [A]")},
            {QStringLiteral("M"), number("990"), QStringLiteral("Mass [kg]")},
            {QStringLiteral("R"), number("2.55"), QStringLiteral("Radius [m]")},
            {QStringLiteral("U"), number("24"), QStringLiteral("Voltage [V]")},
            {QStringLiteral("V"), number("12"), QStringLiteral("Velocity [m/s]")},
        };
    } else {
        d.Formulas = {
            {formula("C^2", "A^2+B^2"), QStringLiteral("Pythagoras")},
            {formula("Y ", "-P/2+((P/2)^2-Q)^0.5"), QStringLiteral("1st Result of quadr. equation")},
            {formula("|A|", "((AX)^2+(AY)^2+(AZ)^2)^0.5"), QStringLiteral("Abs. value of vector")},
            {formula("Y ", "(-(A)-((-B)^A)+(A-(-B)^3)^2)/(B*(-1))-(2*(-2/(2+(-5*A))))"),
             QStringLiteral("Operations with parenthesis")},
            {formula("Y ", "-(SINH(X))+LOG(A^(COS(X)^2))-5*ARCTAN(X)"), QString()},
        };
        const QString blank = QStringLiteral(" ");
        d.Variables = {
            {QStringLiteral("A"), number("5"), QStringLiteral("Length a")},
            {QStringLiteral("AX"), number("10"), QStringLiteral("Component ax")},
            {QStringLiteral("AY"), number("30"), QStringLiteral("Component ay")},
            {QStringLiteral("AZ"), number("40"), QStringLiteral("Component az")},
            {QStringLiteral("B"), number("3"), QStringLiteral("Length b")},
            {QStringLiteral("P"), number("6"), blank},
            {QStringLiteral("Q"), number("3"), blank},
            {QStringLiteral("X"), number("3.35"), blank},
        };
    }
    SortVariables(d.Variables);
    return d;
}

QString ExampleLeft(FormulaExample example) {
    return example == FormulaExample::Physics ? QStringLiteral("R") : QStringLiteral("C^2");
}

QString ExampleExpression(FormulaExample example) {
    return example == FormulaExample::Physics ? QStringLiteral("U/I") : QStringLiteral("A^2+B^2");
}

// ---- calculation

QString MarkNextVariable(const QString& workFormula, const QStringList& names) {
    QString d = u'+' + workFormula;
    for (qsizetype p = 1; p < d.size(); ++p) {
        if (!VariableStart(d, p)) continue;
        qsizetype q = p;
        while (q < d.size() && !StartChars.contains(d[q]))
            ++q;
        if (names.contains(d.mid(p, q - p))) {
            d.replace(p, q - p, QStringLiteral("?"));
            return d.mid(1);
        }
    }
    return workFormula;
}

FormulaScan ScanFormulaNames(const QString& expression, const QList<FormulaVariable>& variables) {
    FormulaScan scan;
    scan.WorkFormula = expression;
    const QStringList names = SortedNames(variables);
    const QString t = u'+' + expression + u'+';
    for (qsizetype p = 0; p < t.size(); ++p) {
        if (!VariableStart(t, p)) continue;
        QString name;
        qsizetype q = p;
        // Digits and the decimal point of a number are passed over.
        for (; q < t.size() && !ScanStops.contains(t[q]); ++q)
            if (!t[q].isDigit() && t[q] != u'.') name += t[q];
        if (name.isEmpty()) continue;
        // An undefined name stays in the text, so the syntax check rejects the formula.
        if (!names.contains(name)) {
            if (t[p].isLetter()) scan.UndefinedName = name;
            break;
        }
        scan.WorkFormula = MarkNextVariable(scan.WorkFormula, names);
        Extended value = 0;
        if (!ValueOf(variables, name, value)) {
            if (scan.ValuesValid) scan.InvalidValueName = name;
            scan.ValuesValid = false;
        }
        scan.SubstValues.append(value);
    }
    return scan;
}

QString ExactValueText(Extended value) {
    return GeneralText(value, ExactDigits, u'.');
}

FormulaStatus CheckLibraryFormula(const QString& expression, const QList<FormulaVariable>& variables) {
    const QString e = expression.trimmed();
    if (e.isEmpty() || e.contains(u'?')) return FormulaStatus::Empty;
    const FormulaScan scan = ScanFormulaNames(e, variables);
    return CheckFormula({QStringLiteral("?")}, scan.WorkFormula.trimmed()) ? FormulaStatus::Ok
                                                                           : FormulaStatus::Incorrect;
}

FormulaResult CalculateFormula(const QString& expression, const QList<FormulaVariable>& variables, bool radians) {
    FormulaResult result;
    const QString e = expression.trimmed();
    if (e.isEmpty() || e.contains(u'?')) {
        result.Status = FormulaStatus::Empty;
        return result;
    }
    const FormulaScan scan = ScanFormulaNames(e, variables);
    QString work = scan.WorkFormula.trimmed();
    if (!scan.ValuesValid || !CheckFormula({QStringLiteral("?")}, work)) {
        result.Status = FormulaStatus::Incorrect;
        if (!scan.ValuesValid)
            result.Reason = QStringLiteral("The value of the variable %1 is not a number.").arg(scan.InvalidValueName);
        else if (!scan.UndefinedName.isEmpty())
            result.Reason = QStringLiteral("The variable %1 is not defined.").arg(scan.UndefinedName);
        return result;
    }
    // The n-th placeholder stands for the n-th value: both scans run from left to right.
    for (const Extended value : scan.SubstValues) {
        if (!work.contains(u'?')) break;
        work = SubstituteVariable(QStringLiteral("?"), work, ExactValueText(value));
    }
    result.Substituted = work;
    if (work.contains(u'?')) {
        result.Status = FormulaStatus::Incorrect;
        return result;
    }
    PlotPointCount = 0;
    RadianMode = radians;
    const Extended x = EvaluateFormula(work, 0, 0);
    if (FormulaError != 0) {
        result.Status = FormulaStatus::MathError;
        return result;
    }
    result.Status = FormulaStatus::Ok;
    result.Value = x;
    return result;
}
