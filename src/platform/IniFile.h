#pragma once
// Ini files with Windows semantics: case-insensitive sections and keys, order and comments kept,
// values verbatim, CP1252 text with CRLF line ends. Every write goes straight to the file.
#include <QString>
#include <QStringList>

class IniFile {
public:
    explicit IniFile(const QString& fileName);

    QString FileName() const { return fileName_; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A missing key or a value that is not an integer gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // "0" is false, any other integer true; a non-integer gives the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Each returns false when the file could not be written (the old file is then left intact).
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // The keys of a section in file order.
    QStringList ReadSection(const QString& section) const;
    QStringList ReadSections() const;
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);

private:
    QString fileName_;
};
