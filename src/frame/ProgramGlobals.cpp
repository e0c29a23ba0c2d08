#include "frame/ProgramGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include "frame/MessageWindow.h"
#include "frame/func_files.h"
#include "frame/func_ini.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/RewriteFile.h"
#include "platform/SafeFile.h"

bool DecimalComma = false;
QString ProgramDir;
QString ListFileName;
QString DataBaseDir;
IniFile* GlobalIni = nullptr;
IniFile* GraphIni = nullptr;
IniFile* ColIni = nullptr;
QStringList MessageTable;
std::function<void(const QString& dataBaseDir)> AttachDataTables;

namespace {

QString versionKeyFile;
QString aliasFile;
std::unique_ptr<IniFile> globalIniFile;
std::unique_ptr<IniFile> graphIniFile;
std::unique_ptr<IniFile> colIniFile;

const QString IniFolder = QStringLiteral("IniFiles");
const QString GlobalIniName = QStringLiteral("Global.ini");
const QString GraphIniName = QStringLiteral("Graph.ini");
const QString ColIniName = QStringLiteral("Col.ini");
const QString DataBaseFolder = QStringLiteral("DB");
const QString PathParameter = QStringLiteral("PATH=");
const QString FormulaLibraryDefault = QStringLiteral("Formulas/Formbibl.fmv");
// Created after the ini files when missing; "Files" is where the tools' file dialogs start.
const QStringList WorkFolders = {QStringLiteral("Formulas"), QStringLiteral("Lists"), QStringLiteral("Bitmaps"),
                                 QStringLiteral("WMF"), QStringLiteral("Files")};

enum class Kind {
    Text,   // written as it stands
    Number, // written as its decimal text
    Flag,   // written as "1" or "0"
    Coord,  // a coordinate text: "." becomes "," when DecimalComma
    Path,   // a path below the program folder
};

struct IniDefault {
    const char* section;
    const char* key;
    Kind kind;
    const char* value;
};

// The defaults in the order they are written into a new file.
const std::vector<IniDefault> GlobalDefaults = {
    {"Objekt", "HelplineCol", Kind::Number, "0"},
    {"Objekt", "HelplineStyle", Kind::Text, "2"},
    {"Objekt", "HelplineBold", Kind::Flag, "0"},
    {"Objekt", "HelpMirrCol", Kind::Number, "16711680"},
    {"Objekt", "HelpMirrStyle", Kind::Text, "0"},
    {"Objekt", "HelpMirrBold", Kind::Flag, "0"},
    {"Text", "Bold", Kind::Flag, "1"},
    {"Image", "Show", Kind::Flag, "1"},
    {"Graph", "XL-Koord", Kind::Coord, "-30.000"},
    {"Graph", "XR-Koord", Kind::Coord, "30.000"},
    {"Graph", "YO-Koord", Kind::Coord, "5.000"},
    {"Graph", "YU-Koord", Kind::Coord, "-5.000"},
    {"Graph", "XL-Gleich", Kind::Coord, "-20.000"},
    {"Graph", "XR-Gleich", Kind::Coord, "20.000"},
    {"Graph", "YU-Gleich", Kind::Coord, "-12.000"},
    {"Graph", "YO-Gleich", Kind::Coord, "20.000"},
    {"Graph", "YOPAR-Gleich", Kind::Coord, "12.000"},
    {"Graph", "XLPAR-Gleich", Kind::Coord, "-26.666666"},
    {"Formeleditor", "Darstellung", Kind::Text, "2"},
    {"Aufloesung", "Typ", Kind::Text, "STANDARD"},
    {"Graph", "SW", Kind::Text, "3"},
    {"Graph", "Fontsize", Kind::Text, "8"},
    {"Graph", "Fontname", Kind::Text, "MS Sans Serif"},
    {"Graph", "Fontcolor", Kind::Text, "0"},
    {"Graph", "Penstyle", Kind::Text, "2"},
    {"Graph", "Pencolor", Kind::Text, "8421504"},
    {"Graph", "Axiscolor", Kind::Text, "255"},
    {"Graph", "Maincolor", Kind::Text, "16777215"},
    {"MFI", "All", Kind::Flag, "0"},
    {"MFII", "All", Kind::Flag, "0"},
    {"Formelbibliothek", "Datei 1", Kind::Path, nullptr},
};

const std::vector<IniDefault> GraphDefaults = {
    {"Gitter", "HA", Kind::Flag, "0"},
    {"Gitter", "Scal", Kind::Flag, "0"},
    {"Gitter", "Rahmenart", Kind::Text, "3"},
    {"Gitter", "RahmenColor", Kind::Number, "0"},
    {"Gitter", "SkalColor", Kind::Text, "12632256"},
    {"Gitter", "HintergrundColor", Kind::Number, "8388608"},
    {"Gitter", "ObjektColor1", Kind::Number, "16777215"},
    {"Gitter", "RahmenColor2", Kind::Number, "0"},
    {"Gitter", "RahmenFillColor", Kind::Number, "32768"},
    {"Gitter", "TextColor", Kind::Number, "16777215"},
    {"Gitter", "Textshow", Kind::Flag, "0"},
};

// The start values of the measured-value tools' graph options; [U179] has no line 1 and no fill colour.
const std::vector<IniDefault> ColDefaults = {
    {"U11", "Color1", Kind::Number, "16711680"}, {"U11", "Style1", Kind::Text, "0"},
    {"U11", "Bold1", Kind::Flag, "0"},           {"U11", "KoordZeig", Kind::Flag, "1"},
    {"U11", "KoordSkal", Kind::Flag, "1"},       {"U11", "KoordBeschr", Kind::Flag, "1"},
    {"U11", "TextZeig", Kind::Flag, "0"},        {"U11", "RasterZeig", Kind::Flag, "0"},
    {"U11", "Koordvorn", Kind::Flag, "0"},       {"U11", "Koordinnen", Kind::Flag, "0"},
    {"U11", "KoordCol", Kind::Number, "0"},      {"U11", "Fill", Kind::Number, "65535"},

    {"U179", "KoordZeig", Kind::Flag, "1"},      {"U179", "KoordSkal", Kind::Flag, "1"},
    {"U179", "KoordBeschr", Kind::Flag, "1"},    {"U179", "TextZeig", Kind::Flag, "0"},
    {"U179", "RasterZeig", Kind::Flag, "1"},     {"U179", "Koordvorn", Kind::Flag, "0"},
    {"U179", "Koordinnen", Kind::Flag, "0"},     {"U179", "KoordCol", Kind::Number, "0"},

    {"U304", "Color1", Kind::Number, "0"},       {"U304", "Style1", Kind::Text, "0"},
    {"U304", "Bold1", Kind::Flag, "0"},          {"U304", "KoordZeig", Kind::Flag, "1"},
    {"U304", "KoordSkal", Kind::Flag, "1"},      {"U304", "KoordBeschr", Kind::Flag, "1"},
    {"U304", "TextZeig", Kind::Flag, "0"},       {"U304", "RasterZeig", Kind::Flag, "1"},
    {"U304", "Koordvorn", Kind::Flag, "0"},      {"U304", "Koordinnen", Kind::Flag, "0"},
    {"U304", "KoordCol", Kind::Number, "0"},

    {"U37", "Color1", Kind::Number, "16711680"}, {"U37", "Style1", Kind::Text, "0"},
    {"U37", "Bold1", Kind::Flag, "0"},           {"U37", "KoordZeig", Kind::Flag, "1"},
    {"U37", "KoordSkal", Kind::Flag, "1"},       {"U37", "KoordBeschr", Kind::Flag, "1"},
    {"U37", "TextZeig", Kind::Flag, "0"},        {"U37", "RasterZeig", Kind::Flag, "1"},
    {"U37", "Koordvorn", Kind::Flag, "0"},       {"U37", "Koordinnen", Kind::Flag, "0"},
    {"U37", "KoordCol", Kind::Number, "0"},      {"U37", "Fill", Kind::Number, "255"},
};

QString ProgramPath(const QString& relative) {
    return QDir(ProgramDir).filePath(relative);
}

QString IniPath(const QString& name) {
    return ProgramPath(IniFolder + u'/' + name);
}

QString DefaultText(const IniDefault& d) {
    switch (d.kind) {
    case Kind::Coord: {
        QString text = QString::fromLatin1(d.value);
        if (DecimalComma) text.replace(u'.', u',');
        return text;
    }
    case Kind::Path:
        return ProgramPath(FormulaLibraryDefault);
    case Kind::Text:
    case Kind::Number:
    case Kind::Flag:
        break;
    }
    return QString::fromLatin1(d.value);
}

const IniDefault* FindDefault(const std::vector<IniDefault>& defaults, const QString& section, const QString& key) {
    for (const IniDefault& d : defaults)
        if (section.compare(QLatin1String(d.section), Qt::CaseInsensitive) == 0 &&
            key.compare(QLatin1String(d.key), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

int DefaultInt(const std::vector<IniDefault>& defaults, const QString& section, const QString& key) {
    const IniDefault* d = FindDefault(defaults, section, key);
    return d ? StrToIntOrZero(DefaultText(*d)).value_or(0) : 0;
}

// Written as one change; a write that fails keeps the defaults in memory for this run and is reported.
void WriteDefaults(IniFile& ini, const std::vector<IniDefault>& defaults) {
    IniUpdate update(&ini);
    for (const IniDefault& d : defaults) {
        const QString section = QString::fromLatin1(d.section);
        const QString key = QString::fromLatin1(d.key);
        if (d.kind == Kind::Flag)
            IniWriteBool(&ini, section, key, DefaultText(d) != u'0');
        else if (d.kind == Kind::Path)
            IniWriteFileName(&ini, section, key, DefaultText(d));
        else
            IniWriteString(&ini, section, key, DefaultText(d));
    }
}

// Settings that cannot be saved are said once a run, at the first failed write.
bool settingsFailureShown = false;

void ReportSettingsNotSaved(const QString& fileName, const QString& reason) {
    if (settingsFailureShown) return;
    settingsFailureShown = true;
    ShowMessage(SettingsNotSavedText(fileName, reason));
}

// An ini file too large, unreadable or no settings file: one message, and the program goes on with the defaults.
void ReportSettingsNotRead(const QString& fileName, const IniFile::Refusal& why) {
    ShowMessage(ReadRefusedText(fileName, why, QStringLiteral("settings file")) +
                QStringLiteral("\nThe default settings are used; the file is left as it is."));
}

std::unique_ptr<IniFile> OpenIniFile(const QString& name, const std::vector<IniDefault>& defaults) {
    const QString path = IniPath(name);
    const bool existed = QFileInfo::exists(path);
    auto ini = std::make_unique<IniFile>(path);
    if (!existed) WriteDefaults(*ini, defaults);
    return ini;
}

// The file of the version key, in the configuration folder's native settings format (an ini file).
QString VersionKeyFileName() {
    if (!versionKeyFile.isEmpty()) return versionKeyFile;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QLatin1String(VersionKeyOrganization) + u'/' + QLatin1String(VersionKeyApplication) +
                  QStringLiteral(".conf"));
}

// The version key's file as read at start, through the settings files' own reader, and the version it records.
struct VersionKey {
    // Its settings library writes the file with LF line ends; the program reports what it finds there itself.
    IniFile File{VersionKeyFileName(), {"\n", true}};
    QString Version; // empty when the key is missing
    QString Unread;  // why the file or its key does not read as one; empty when it does
};

// A version text: numbers joined by dots ("1.00", "0.99").
bool IsVersionText(const QString& text) {
    static const QRegularExpression version(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return version.match(text).hasMatch();
}

// A key that does not read as one is said, and the settings stay: it may be the new version's key, spoilt (a power
// cut leaves zeros, a full disk a cut line).
QString VersionKeyUnread(const VersionKey& key) {
    const RewriteRead& read = key.File.Read();
    const QString fileName = key.File.FileName();
    const ReadRefusal& why = read.Refusal;
    if (why.ForeignLine > 0 && why.ForeignLine <= read.Text.Lines.size()) {
        const QByteArray& line = read.Text.Lines[why.ForeignLine - 1];
        if (line.contains('\r'))
            return FileDamagedText(fileName,
                                   LoneCarriageReturnReason(why.ForeignLine, QStringLiteral("settings file")));
        return FileDamagedText(fileName, Cp1252::foreignLineReason(why.ForeignLine, Cp1252::decode(line)));
    }
    if (!read.Whole()) return ReadRefusedText(fileName, why, QStringLiteral("settings file"));
    // Its writer ends every line: a last line without its end was cut short.
    if (!read.Text.Ends.isEmpty() && read.Text.Ends.last().isEmpty())
        return FileDamagedText(
            fileName,
            QStringLiteral("Line %1 ends without its line end: the file was cut short.").arg(read.Text.Lines.size()));
    if (!key.Version.isEmpty() && !IsVersionText(key.Version))
        return FileDamagedText(fileName, QStringLiteral("Its key %1 holds \"%2\", which names no version.")
                                             .arg(QLatin1String(VersionKeyValue), key.Version));
    return QString();
}

// Read once through the settings files' reader: a pipe, a huge file or a lock left behind keeps no start waiting.
std::unique_ptr<VersionKey> ReadVersionKey() {
    auto key = std::make_unique<VersionKey>();
    QString value = key->File.ReadString(QLatin1String(VersionKeyGroup), QLatin1String(VersionKeyValue), QString());
    // The settings format quotes a value with blanks at its ends.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) value = value.mid(1, value.size() - 2);
    key->Version = value.trimmed();
    key->Unread = VersionKeyUnread(*key);
    return key;
}

// True when the new version could be recorded. A key that cannot be written leaves the settings alone,
// so that they are not thrown away at every start. The key the program reads is the one replaced, in its line; the
// file's other lines stay as they are.
bool WriteVersionKey(VersionKey& key) {
    QDir().mkpath(QFileInfo(key.File.FileName()).absolutePath());
    return key.File.WriteString(QLatin1String(VersionKeyGroup), QLatin1String(VersionKeyValue),
                                QLatin1String(ProgramVersion));
}

// A new version starts from the default settings. The folder stays when it holds other files.
void ResetIniFiles() {
    QDir folder(ProgramPath(IniFolder));
    if (!folder.exists() || !folder.exists(GlobalIniName)) return;
    for (const QString& name : {GlobalIniName, ColIniName, GraphIniName})
        if (folder.exists(name)) folder.remove(name);
    QDir(ProgramDir).rmdir(IniFolder);
}

// The alias file: one "[alias]" line per alias followed by its parameters, one "NAME=value" a line. The file is
// shared: only the PATH of our alias is ever changed, every other line (comments, other aliases, their bytes in
// whatever encoding) stays as it is.
struct Alias {
    QString name;
    QStringList parameters;
};

// The alias name of a header line "[name]", or nothing for any other line.
std::optional<QString> AliasHeader(const QByteArray& line) {
    const QByteArray text = line.trimmed();
    if (!text.startsWith('[') || !text.endsWith(']')) return std::nullopt;
    return QString::fromUtf8(text.mid(1, text.size() - 2)).trimmed();
}

bool IsOurAlias(const QString& name) {
    return name.compare(QLatin1String(DataBaseAlias), Qt::CaseInsensitive) == 0;
}

RewriteRead ReadAliasFile() {
    // The file other programs may have written ends its lines with LF.
    return ReadForRewrite(AliasFileName(), MaxTextFileBytes, "\n");
}

std::vector<Alias> ReadAliases() {
    std::vector<Alias> aliases;
    // A file larger than any alias list, or one that does not read whole, holds none for this run.
    const RewriteRead read = ReadAliasFile();
    for (const QByteArray& raw : read.Text.Lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty()) continue;
        if (const auto name = AliasHeader(raw))
            aliases.push_back({*name, {}});
        else if (!aliases.empty())
            aliases.back().parameters.append(line);
    }
    return aliases;
}

Alias* FindAlias(std::vector<Alias>& aliases) {
    for (Alias& alias : aliases)
        if (IsOurAlias(alias.name)) return &alias;
    return nullptr;
}

} // namespace

void SetVersionKeyFile(const QString& fileName) {
    versionKeyFile = fileName;
}

void SetAliasFile(const QString& fileName) {
    aliasFile = fileName;
}

QString AliasFileName() {
    if (!aliasFile.isEmpty()) return aliasFile;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("DatabaseAliases.conf"));
}

QString DataBasePath(bool* aliasOutdated) {
    std::vector<Alias> aliases = ReadAliases();
    const Alias* alias = FindAlias(aliases);
    const QString expected = PathParameter + ProgramPath(DataBaseFolder);
    QString first = alias ? alias->parameters.value(0) : QString();
    const bool outdated = first != expected;
    if (outdated) first = expected;
    if (aliasOutdated) *aliasOutdated = outdated;
    return first.mid(PathParameter.size());
}

bool WriteDataBaseAlias(const QString& dataBaseDir, QString* failure) {
    RewriteRead read = ReadAliasFile();
    QList<QByteArray> lines = read.Text.Lines;
    const QByteArray path = PathParameter.toUtf8() + QFile::encodeName(dataBaseDir);
    qsizetype header = 0;
    while (header < lines.size() && !(AliasHeader(lines[header]) && IsOurAlias(*AliasHeader(lines[header]))))
        ++header;
    if (header == lines.size()) {
        lines << '[' + QByteArray(DataBaseAlias) + ']' << path;
    } else {
        // The PATH comes first among the alias's parameters; the others keep their order.
        qsizetype end = header + 1;
        while (end < lines.size() && !AliasHeader(lines[end]))
            ++end;
        for (qsizetype i = end - 1; i > header; --i)
            if (QString::fromUtf8(lines[i].trimmed()).startsWith(PathParameter, Qt::CaseInsensitive)) lines.removeAt(i);
        lines.insert(header + 1, path);
    }
    const QString fileName = AliasFileName();
    if (read.Whole()) QDir().mkpath(QFileInfo(fileName).absolutePath());
    if (RewriteLines(read, lines)) return true;
    if (failure)
        *failure = read.Whole() ? FileWriteFailedText(fileName)
                                : ReadRefusedText(fileName, read.Refusal, QStringLiteral("alias file")) +
                                      QStringLiteral("\nThe file is left as it is.");
    return false;
}

QString SettingsNotSavedText(const QString& fileName, const QString& reason) {
    return QStringLiteral("The settings cannot be saved in %1 (%2).\nChanges are kept only until the program ends.")
        .arg(QDir::toNativeSeparators(fileName), reason);
}

SettingsResult LoadSettings() {
    ProgramDir = QDir::currentPath();

    // Nothing is recorded before the database folder is found: a start from a wrong folder changes nothing.
    const std::unique_ptr<VersionKey> versionKey = ReadVersionKey();
    const bool versionCurrent = versionKey->Version == QLatin1String(ProgramVersion);
    bool aliasOutdated = false;
    DataBaseDir = DataBasePath(&aliasOutdated);
    if (!QFileInfo(DataBaseDir).isDir()) {
        ShowMessage(QString::fromLatin1(DataBaseNotFoundText));
        return SettingsResult::DataBaseMissing;
    }
    if (QString failure; aliasOutdated && !WriteDataBaseAlias(DataBaseDir, &failure)) ShowMessage(failure);
    if (AttachDataTables) AttachDataTables(DataBaseDir);

    if (!versionKey->Unread.isEmpty())
        ShowMessage(versionKey->Unread + QStringLiteral("\nThe settings are kept; the version key is left as it is."));
    else if (!versionCurrent && WriteVersionKey(*versionKey))
        ResetIniFiles();

    settingsFailureShown = false;
    IniFile::SetWriteFailureHandler(&ReportSettingsNotSaved);
    IniFile::SetReadFailureHandler(&ReportSettingsNotRead);
    QDir(ProgramDir).mkdir(IniFolder);
    globalIniFile = OpenIniFile(GlobalIniName, GlobalDefaults);
    GlobalIni = globalIniFile.get();
    graphIniFile = OpenIniFile(GraphIniName, GraphDefaults);
    GraphIni = graphIniFile.get();
    colIniFile = OpenIniFile(ColIniName, ColDefaults);
    ColIni = colIniFile.get();
    // Read now, so that a damaged file is reported at start and not first when a window asks for a key.
    for (const IniFile* ini : {GlobalIni, GraphIni, ColIni})
        ini->ReadSections();

    for (const QString& folder : WorkFolders)
        QDir(ProgramDir).mkdir(folder);

    BuildMessageTable();
    return SettingsResult::Ok;
}

QString GlobalIniDefault(const QString& section, const QString& key) {
    const IniDefault* d = FindDefault(GlobalDefaults, section, key);
    return d ? DefaultText(*d) : QString();
}

QString ColIniDefault(const QString& section, const QString& key) {
    const IniDefault* d = FindDefault(ColDefaults, section, key);
    return d ? DefaultText(*d) : QString();
}

QString GraphIniDefault(const QString& section, const QString& key) {
    const IniDefault* d = FindDefault(GraphDefaults, section, key);
    return d ? DefaultText(*d) : QString();
}

int ReadGlobalGraphInt(const QString& key) {
    const QString section = QStringLiteral("Graph");
    return IniReadInteger(GlobalIni, section, key, DefaultInt(GlobalDefaults, section, key));
}

int ReadColInt(const QString& section, const QString& key) {
    return IniReadInteger(ColIni, section, key, DefaultInt(ColDefaults, section, key));
}

bool ReadColFlag(const QString& section, const QString& key) {
    const QString text = IniReadString(ColIni, section, key);
    const std::optional<int> value = text.trimmed().isEmpty() ? std::nullopt : StrToIntOrZero(text);
    return value ? *value > 0 : DefaultInt(ColDefaults, section, key) > 0;
}

void BuildMessageTable() {
    // Reserved numbers keep an empty entry so that the others keep their numbers.
    MessageTable = {
        QStringLiteral("The edit line holds a formula. To create a new constant, the line must be empty.%f%f"
                       "May the formula be deleted?"),
        QStringLiteral("The help file is not available yet; it is being prepared."),
        QString(), // 2: reserved
        QStringLiteral("There is no file with this name."),
        QString(), // 4: reserved
        QStringLiteral("The lower limit %s must be less than the upper limit %s."),
        QStringLiteral("The file %s already exists.\r\nDo you want to overwrite it?"),
        QStringLiteral("You are working with a 3-D example.\n\rSaving the layout does not change the examples.\n\r\n\r"
                       "The layout saved now is used when you click the <Graph> button."),
        QStringLiteral("To define the value of a material constant, fill in both input fields."),
        QStringLiteral("Every date must have an amount."),
        QStringLiteral("The formula is not valid."),
        QStringLiteral("This formula has already been saved."),
        QStringLiteral("A variable with this name cannot be added: the name is reserved for a mathematical constant."),
        QStringLiteral("A variable named [ %s ] has already been defined."),
        QStringLiteral("No typed value can be added while a list holds 1000 values or more."),
        QStringLiteral("A regression line needs at least 2 x-values and 2 y-values,\n\rand as many x-values as "
                       "y-values."),
        QStringLiteral("All x-values must be greater than 0."),
        QStringLiteral("All x-values and all y-values must be greater than 0."),
        QStringLiteral("No value may be 0."),
        QStringLiteral("All y-values must be greater than 0."),
        QStringLiteral("The measured values cannot be evaluated."),
        QStringLiteral("The values can only be saved when there are as many x-values as y-values."),
        QStringLiteral("The measured values are not valid."),
        QStringLiteral("All display settings are set back to those of a new installation.\n\rDo you want to do this?"),
        QStringLiteral("Do you want to delete the variable [ %s ]?"),
        QStringLiteral("Some stored formulas use this variable and cannot be calculated once it is deleted.\n\r"
                       "Do you want to delete these formulas as well?"),
        QStringLiteral("The file [ %s ] has been changed.\n\rDo you want to save it?"),
        QStringLiteral("Do you want to save the values entered?"),
        QStringLiteral("Do you want to delete this formula?"),
        QStringLiteral("There is no result for these values."),
        QStringLiteral("The table %s cannot be opened."),
        QStringLiteral("The record could not be added to the table."),
        QString(), // 32: reserved
        QString(), // 33: reserved
        QString(), // 34: reserved
        QString(), // 35: reserved
        QString(), // 36: reserved
        QStringLiteral("The two measuring points must differ in at least one coordinate."),
        QStringLiteral("The entry in %s is not valid."),
        QStringLiteral("The maximum number of %s entries has been reached."),
        QString(), // 40: reserved
        QString(), // 41: reserved
    };
    Q_ASSERT(MessageTable.size() == MessageCount);
}
