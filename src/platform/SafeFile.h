#pragma once
// The one way this program replaces a file. Every writer (ini files, text and list files, the formula
// library, the database alias, pictures, reports) goes through these routines; add new writers here too.
//
// SafeWriteFile writes the new contents to a temporary file in the same folder, flushes it to the disk
// (fsync), checks that every byte arrived and only then renames it over the old file. The name is resolved as the
// system resolves it (ResolveFileName): a link, or a chain of links, is followed to the file it finally names (a
// last link pointing nowhere makes the file it names); a chain the system does not follow is refused (ELOOP), as is
// a name holding a NUL (EILSEQ). The temporary file goes beside that file, under a short name of its
// own, so that every name the folder takes can be written. A file size limit (ulimit -f) fails the write with
// EFBIG instead of ending the program. On any failure the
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
#include <QFile>
#include <QList>
#include <QString>

bool SafeWriteFile(const QString& fileName, const QByteArray& contents, QString* error = nullptr);

// A name resolved as the system resolves it: walked name by name from the current folder (or the root), each link
// replaced by its target where it is met, so that in "link/.." the ".." leaves the folder the link leads to; the
// last name is followed too. Path is the absolute name of the file reached (which need not exist yet); when the walk
// fails (a folder on the way missing, ENOENT; no folder, ENOTDIR; no permission; more links than the system follows,
// ELOOP; a NUL in the name, EILSEQ) Error says why and Path is the name as far as it was resolved, the rest as given.
struct ResolvedName {
    QString Path;
    int Error = 0;
    bool Circle = false; // ELOOP because a link leads back to one met before, rather than a chain too long
};
ResolvedName ResolveFileName(const QString& fileName);
// The links the system follows in one name before it gives up (ELOOP).
constexpr int MaxLinkHops = 40;

struct SafeFileContents {
    QString FileName;
    QByteArray Contents;
};
bool SafeWriteFiles(const QList<SafeFileContents>& files, QString* error = nullptr);

// Every reader of a file the user names reads through SafeReadFile or SafeOpenFile: what is no plain file is
// refused before it is opened, and the opened file is checked again, so that nothing waits on a pipe.
//
// Reads the whole file. False, contents empty, when the name holds a NUL (EILSEQ), the file cannot be opened, is no
// plain file (a pipe or a device, EINVAL), is a folder (EISDIR), is larger than maxBytes (EFBIG) or its read fails
// part-way (an I/O error): a file read in part is never taken as whole.
bool SafeReadFile(const QString& fileName, QByteArray& contents, qint64 maxBytes, QString* error = nullptr);

// Opens the file for reading with the checks of SafeReadFile, for a reader that streams a file too large to hold
// whole: false, file closed, when it cannot be opened, is no plain file or is larger than maxBytes (EFBIG). A file
// growing while it is read is the reader's to limit.
bool SafeOpenFile(const QString& fileName, QFile& file, qint64 maxBytes, QString* error = nullptr);

// The system's error number of the last SafeReadFile, SafeOpenFile, SafeWriteFile or SafeWriteFiles that failed, 0 when
// the last one succeeded: the messages say why from it.
int LastFileError();
// The file the last failed SafeReadFile, SafeOpenFile, SafeWriteFile or SafeWriteFiles was at (of a set, the one that
// failed); empty when the last one succeeded.
QString LastFailedFileName();

// For tests: every file written after this behaves as if the disk were full after `bytes` more bytes
// (a negative value, the default, lifts the limit). The limit counts the bytes of all writes together.
void SetSafeWriteSpaceForTest(qint64 bytes);
// For tests: no temporary file can be made, as in a folder that refuses new files, with the error number error
// (EACCES, EROFS); 0 lifts it. An existing writable file is then written in place.
void SetSafeWriteErrorForTest(int error);

// For tests: reads of the file fileName (as given to SafeReadFile) fail after it was opened, as a failing disk
// does, with the error number error (EIO, EACCES); an empty name lifts it. A reader that streams a file itself
// asks SimulatedReadError after opening it.
void SetSafeReadFailureForTest(const QString& fileName, int error);
int SimulatedReadError(const QString& fileName);
