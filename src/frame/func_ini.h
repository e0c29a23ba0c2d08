#pragma once
// Settings access for every window. None of these raises or reports: a failed write is lost,
// a failed read gives the empty text or false. A null ini file counts as a failure.
#include <QString>

#include <array>
#include <optional>

class IniFile;

// The stored text; a missing key and the stored text "Error" give an empty text.
QString IniReadString(const IniFile* ini, const QString& section, const QString& key);
void IniWriteString(IniFile* ini, const QString& section, const QString& key, const QString& text);
// True when the trimmed stored text is an integer greater than 0; anything else is false.
bool IniReadFlag(const IniFile* ini, const QString& section, const QString& key);
// Stored as "1" or "0".
void IniWriteBool(IniFile* ini, const QString& section, const QString& key, bool flag);
// A missing or non-integer value gives the default.
int IniReadInteger(const IniFile* ini, const QString& section, const QString& key, int defaultValue);

// The trimmed text as an integer (decimal, or hexadecimal after "$" or "0x"); an empty text is 0;
// a text that is no integer gives no value.
std::optional<int> StrToIntOrZero(const QString& text);

// A file name kept in the settings (a recent file, a library), read back whole after a restart. A name the plain
// "key=value" line holds as it is (IniFile::ValueRefusal) is stored as it is, so that settings files of every
// version read the same. Any other name (and "Error", which IniReadString reads as no value) is stored as "file://" +
// its UTF-8 bytes with every byte that is no plain ASCII letter, digit or one of "-._~/" written as "%" and two hex
// digits (a blank as %20, a line break as %0A, "Ж" as %D0%96), as is a name that itself begins with "file://".
QString IniReadFileName(const IniFile* ini, const QString& section, const QString& key);
void IniWriteFileName(IniFile* ini, const QString& section, const QString& key, const QString& name);
// The stored form of a name and the name of a stored form.
QString FileNameIniText(const QString& name);
QString FileNameFromIniText(const QString& text);

// The recent-file list of a tool's File menu, most recent first (an empty text marks a free place): name
// moves to the front; the entries before its old place move down by one, and without an old place the last entry
// drops out. Names are compared as they are: on this system names that differ only in case are two files.
void PushRecentFile(std::array<QString, 4>& files, const QString& name);
