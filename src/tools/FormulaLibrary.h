#pragma once
// A formula library without its window: the variables (name, value, text) and the formulas (LEFT = expression,
// designation), the five files a library is stored in, the recent-library list, the two built-in examples and
// the calculation of a formula with the library's variables.
#include <QList>
#include <QString>
#include <QStringList>

#include "frame/func_formula.h"

// One variable. Value is the number text in the current decimal notation.
struct FormulaVariable {
    QString Name;
    QString Value;
    QString Text;
    bool operator==(const FormulaVariable&) const = default;
};

// One formula: LEFT + " = " + TAB + expression, and its designation (a single blank when it has none).
struct FormulaRecord {
    QString Formula;
    QString Designation;
    bool operator==(const FormulaRecord&) const = default;
};

struct FormulaLibraryData {
    QList<FormulaVariable> Variables; // sorted by name
    QList<FormulaRecord> Formulas;    // in the order of saving
    bool operator==(const FormulaLibraryData&) const = default;
};

// ---- names and files

enum class LibraryFileKind { Names, Values, Texts, Formulas, Designations };
constexpr int LibraryFileCount = 5;
constexpr LibraryFileKind LibraryFileKinds[LibraryFileCount] = {LibraryFileKind::Names, LibraryFileKind::Values,
                                                                LibraryFileKind::Texts, LibraryFileKind::Formulas,
                                                                LibraryFileKind::Designations};

// "fmv", "fmw", "fmt", "fmf", "fmk".
QString LibraryExtension(LibraryFileKind kind);
// The library's name without a trailing ".fmv" (any case).
QString LibraryBaseName(const QString& fileName);
// The names file of a library: the name itself when it ends in ".fmv" in any case, otherwise the name + ".fmv".
QString NormalizedLibraryName(const QString& fileName);
// The file of one kind: the names file as NormalizedLibraryName gives it, the others the base name + "." + their
// extension. When the names file is a link, all five are named from the file it finally leads to (as the system
// resolves the link), so that the set stays together.
QString LibraryFilePath(const QString& fileName, LibraryFileKind kind);
// The same as the bytes the system takes: the files are read and written under these; LibraryFilePath is their
// text, for messages.
QByteArray LibraryFileBytes(const QString& fileName, LibraryFileKind kind);
// Why the set cannot be written: its names file is a link to a file whose name does not end in ".fmv", so the other
// four would have no names beside it. Empty when it can; the writers below refuse such a set and change nothing.
QString LibrarySetRefusal(const QString& fileName);
// The default library and the examples, in the program folder's Formulas folder.
QString FormulasFolder();
QString DefaultLibraryName();

// True when all five files of the library exist as readable files.
bool LibraryFilesPresent(const QString& fileName);
// True when any of the five exists (a file, a folder or a link of its name).
bool AnyLibraryFileExists(const QString& fileName);
// The files of the library that a save would replace (those the system reaches through their names), as shown in
// messages.
QStringList ExistingLibraryFiles(const QString& fileName);
// The damaged-file message naming the library as the user chose it (chosenName), with the first of its five files
// that is not a readable file and why.
QString MissingLibraryFileText(const QString& fileName, const QString& chosenName);
// The kinds with the files written line by line alongside them (names, values and texts; formulas and
// designations), so that a set made anew agrees with itself.
QList<LibraryFileKind> WithPartnerFiles(const QList<LibraryFileKind>& kinds);
// Reads the five files. False, data unchanged, with one message naming the file and why, when one of them is
// larger than MaxTextFileBytes, is there but cannot be read (an I/O error, no permission, a folder of its name),
// holds a line LibraryTextRefusal refuses (the line and why named: a control character, a carriage return without
// its line feed, a byte order mark), or when the files disagree (names, values and texts, or formulas and
// designations, of different counts); and when the names file is missing and namesRequired. Any other missing file
// leaves its column empty; the missing files are listed in missing and get one message for the library. Formulas come
// with the current decimal sign, whichever they were written with. Names, values and texts are paired by line and then
// sorted together.
bool LoadLibraryFiles(const QString& fileName, FormulaLibraryData& data, QList<LibraryFileKind>* missing = nullptr,
                      bool namesRequired = true);
// Why a text cannot be a line of the library's files as it is (Cp1252::lineRefusal: a control character other than
// the tab, a line break, a character outside the code page, the byte order mark's characters); empty when it can.
// The one rule of the fields that feed the files, their writer (which refuses such a text) and their reader (which
// refuses a file holding such a line).
QString LibraryTextRefusal(const QString& text);
// Writes one file, or the files of the given kinds (all five by default) as one set: either every one is
// replaced or none. Value texts and formulas are written with "." as decimal sign, each record as one line.
// False, with the old files left as they were, when anything could not be written; a text LibraryTextRefusal refuses
// is refused before anything is written, with refusal (when given) its message and refusedFile the file that would
// have held it.
bool SaveLibraryFile(const QString& fileName, LibraryFileKind kind, const FormulaLibraryData& data);
bool SaveLibraryFiles(const QString& fileName, const FormulaLibraryData& data);
bool SaveLibraryFiles(const QString& fileName, const FormulaLibraryData& data, const QList<LibraryFileKind>& kinds,
                      QString* refusal = nullptr, QString* refusedFile = nullptr);
// The lines one file holds.
QStringList LibraryFileLines(const FormulaLibraryData& data, LibraryFileKind kind);

// ---- variables

// The list's order: alphabetical without regard to case.
bool VariableNameLess(const QString& a, const QString& b);
void SortVariables(QList<FormulaVariable>& variables);
// Inserts at the variable's sorted place; returns that index.
int InsertVariable(QList<FormulaVariable>& variables, const FormulaVariable& variable);
// The index of the variable whose trimmed name equals name; -1 when there is none.
int FindVariable(const QList<FormulaVariable>& variables, const QString& name);
// "E" and "PI" stand for the constants.
bool IsReservedVariableName(const QString& name);

// A value text with the current decimal sign, whichever sign it was written with.
QString ValueTextForDisplay(const QString& value);
// A value text as the files hold it: "." as decimal sign.
QString ValueTextForFile(const QString& value);
// A formula with the current decimal sign (DecimalComma), whichever sign it was written with; formulas hold no
// other comma or point.
QString FormulaTextForDisplay(const QString& formula);
// A formula as the files hold it: "." as decimal sign.
QString FormulaTextForFile(const QString& formula);
// The number of a value text written with "," or "."; false for anything else.
bool ReadVariableValue(const QString& value, Extended& number);

// ---- formulas

QString FormulaItem(const QString& left, const QString& expression);
// The trimmed texts before and after the first "=" (all of it is the expression when there is none).
void SplitFormulaItem(const QString& item, QString& left, QString& expression);
// True when a stored formula has the same LEFT and expression (trimmed, without regard to case).
bool FormulaAlreadySaved(const QList<FormulaRecord>& formulas, const QString& left, const QString& expression);
// The designation as shown, "------------" when it is blank.
QString DesignationText(const QString& designation);
// Deletes the formulas whose expression uses the variable; returns how many went.
int DeleteFormulasUsing(QList<FormulaRecord>& formulas, const QString& name);
bool AnyFormulaUses(const QList<FormulaRecord>& formulas, const QString& name);

// ---- recent libraries

constexpr int RecentLibraryCount = 4;
// Makes fileName the first slot: a slot holding it (the same text: names that differ in case are two libraries here)
// moves to the front, the
// slots before it move down by one, and the last one is dropped when fileName held none. recent is padded to
// RecentLibraryCount entries.
void UpdateRecentList(QStringList& recent, const QString& fileName);

// ---- examples

enum class FormulaExample { Mathematics, Physics };
// "Mathe.fmv" or "Physik.fmv" in the Formulas folder.
QString ExampleFileName(FormulaExample example);
// The built-in content, decimal signs by DecimalComma.
FormulaLibraryData ExampleLibrary(FormulaExample example);
// The first formula, shown after the example is loaded.
QString ExampleLeft(FormulaExample example);
QString ExampleExpression(FormulaExample example);

// ---- calculation

// The occurrences of the library's variables in an expression, in their order, each replaced by "?" in
// WorkFormula. The scan ends at the first name that is no variable, so that name stays in the text.
struct FormulaScan {
    QString WorkFormula;
    QList<Extended> SubstValues;
    bool ValuesValid = true;  // false when a value text of a used variable is no number
    QString UndefinedName;    // the name the scan ended at, when it is a name and no variable
    QString InvalidValueName; // the first used variable whose value text is no number
};
FormulaScan ScanFormulaNames(const QString& expression, const QList<FormulaVariable>& variables);
// The first occurrence of one of names in workFormula replaced by "?"; the text unchanged when there is none.
QString MarkNextVariable(const QString& workFormula, const QStringList& names);
// A value as text that the evaluator reads back to the same number ("6.626E-34", "-5", "1E20").
QString ExactValueText(Extended value);

enum class FormulaStatus {
    Ok,
    Empty,     // empty, or a "?" typed into it
    Incorrect, // fails the syntax check: an undefined name, or a variable whose value is no number
    MathError, // the evaluator met a math error
};
struct FormulaResult {
    FormulaStatus Status = FormulaStatus::Empty;
    Extended Value = 0;
    QString Substituted; // the formula as evaluated
    QString Reason;      // why an incorrect formula is so, when a name says it ("The variable Z is not defined.")
};
// The check before saving: Ok, Empty or Incorrect.
FormulaStatus CheckLibraryFormula(const QString& expression, const QList<FormulaVariable>& variables);
// The value of the expression with the variables' values; radians chooses the angle unit (RadianMode).
FormulaResult CalculateFormula(const QString& expression, const QList<FormulaVariable>& variables, bool radians);
