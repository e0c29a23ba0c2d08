#pragma once
// Program-wide settings and variables: program folder, version key, database folder, the three ini files,
// the folders of the program folder and the numbered message table.
#include <QString>
#include <QStringList>

#include <functional>

class IniFile;

// True when the system reads "1,5" as a number; number texts, masks and ini defaults follow it.
extern bool DecimalComma;
// The current directory at start-up; every data path is built from it.
extern QString ProgramDir;
// The list or data file the open reference window or formula dialog works on.
extern QString ListFileName;
// The database folder as the database alias names it.
extern QString DataBaseDir;
// IniFiles/Global.ini, Graph.ini and Col.ini; created by LoadSettings and kept for the whole run.
extern IniFile* GlobalIni;
extern IniFile* GraphIni;
extern IniFile* ColIni;

// The numbered messages 0 to 41, built by BuildMessageTable at the end of LoadSettings.
constexpr int MessageCount = 42;
extern QStringList MessageTable;
void BuildMessageTable();

// Names the version key and the database alias are kept under.
inline constexpr char VersionKeyOrganization[] = "QuarveloEng10SW";
inline constexpr char VersionKeyApplication[] = "Quarvelo";
inline constexpr char VersionKeyGroup[] = "Version";
inline constexpr char VersionKeyValue[] = "VersionUp";
inline constexpr char ProgramVersion[] = "1.00";
inline constexpr char DataBaseAlias[] = "TessarDataEnglish3";
inline constexpr char DataBaseNotFoundText[] = "The database folder was not found.";

// Where the version key and the alias file live. Empty (the default) means the user's configuration
// folder; tests point them at files of their own.
void SetVersionKeyFile(const QString& fileName);
void SetAliasFile(const QString& fileName);
QString AliasFileName();

// The tables of the data module get the database folder through this hook; nothing is done while it is unset.
extern std::function<void(const QString& dataBaseDir)> AttachDataTables;

enum class SettingsResult { Ok, DataBaseMissing };

// Runs once at start: program folder, version key, database folder, ini files with their defaults, folders,
// message table. On DataBaseMissing the message has been shown and the caller ends the program.
SettingsResult LoadSettings();

// The one message of a run whose settings could not be written (read-only folder or file, full disk).
QString SettingsNotSavedText(const QString& fileName, const QString& reason);

// The folder the alias names: the program's DB folder. *aliasOutdated (when given) tells whether the
// stored alias differs and must be rewritten with WriteDataBaseAlias.
QString DataBasePath(bool* aliasOutdated = nullptr);
// Makes the alias's PATH the given folder, keeping its other parameters, the other aliases and every other line
// byte for byte. False, with the message in failure, when the file was not read whole (it is then left as it is)
// or could not be written.
bool WriteDataBaseAlias(const QString& dataBaseDir, QString* failure = nullptr);

// The default contents of the ini files, as written into a missing file. Coordinate texts follow DecimalComma.
QString GlobalIniDefault(const QString& section, const QString& key);
QString ColIniDefault(const QString& section, const QString& key);
QString GraphIniDefault(const QString& section, const QString& key);
// Integer keys of Global.ini [Graph] and of Col.ini: a missing or non-integer value gives the key's default
// (0 for a key without one). ReadColFlag: a stored integer is true when greater than 0, else the default.
int ReadGlobalGraphInt(const QString& key);
int ReadColInt(const QString& section, const QString& key);
bool ReadColFlag(const QString& section, const QString& key);
