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

// The recent-file list of a tool's File menu, most recent first (an empty text marks a free place): name
// moves to the front, compared without regard to case; the entries before its old place move down by one,
// and without an old place the last entry drops out.
void PushRecentFile(std::array<QString, 4>& files, const QString& name);
