#pragma once
// The one way this program replaces a file. Every writer (ini files, text and list files, the formula
// library, the database alias, pictures, reports) goes through these routines; add new writers here too.
//
// SafeWriteFile writes the new contents to a temporary file in the same folder, flushes it to the disk
// (fsync), checks that every byte arrived and only then renames it over the old file. On any failure the
// temporary file is removed, the old file stays byte for byte as it was, and false is returned with the
// system's reason ("No space left on device"); the caller names the file in its message. QSaveFile is not
// used for this: with the Qt of Debian 12 its commit() can report success after its buffered data failed to
// reach a full disk.
//
// An existing file that is not writable is refused (the user protected it). When the folder cannot take a
// temporary file but the file itself is writable, the file is updated in place: the space for the new
// contents is reserved first, so a full disk still leaves the old contents whole.
//
// SafeWriteFiles writes a set of files as one: all temporary files first, renamed only when every one is
// written, so a failure part-way never pairs new files with old ones.
#include <QByteArray>
#include <QList>
#include <QString>

bool SafeWriteFile(const QString& fileName, const QByteArray& contents, QString* error = nullptr);

struct SafeFileContents {
    QString FileName;
    QByteArray Contents;
};
bool SafeWriteFiles(const QList<SafeFileContents>& files, QString* error = nullptr);

// For tests: every file written after this behaves as if the disk were full after `bytes` more bytes
// (a negative value, the default, lifts the limit). The limit counts the bytes of all writes together.
void SetSafeWriteSpaceForTest(qint64 bytes);
