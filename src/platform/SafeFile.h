#pragma once
// The one way this program replaces a file. Every writer (ini files, text and list files, the formula
// library, the database alias, pictures, reports) goes through these routines; add new writers here too.
//
// SafeWriteFile writes the new contents to a temporary file in the same folder, flushes it to the disk
// (fsync), checks that every byte arrived and only then renames it over the old file. The system resolves the name:
// the writer asks it for the file the name reaches (links, chains, ".." after a link, a trailing "/", protected links
// in sticky folders: all as the system takes them) and for the folder it lies in, and then works only relative to
// that folder. A name that reaches no file makes the one the system would make through it (a last link pointing
// nowhere makes its target), and a failed save removes it again. A name is the bytes it is: a resolved name is
// never turned into text and back. The temporary file goes beside the file, under a short name of its own, so that
// every name the folder takes can be written. A file size limit (ulimit -f) fails the write with EFBIG instead of
// ending the program. On any failure the temporary file is removed, the old file stays byte for byte as it was,
// and false is returned with the system's reason ("No space left on device"); the caller names the file in its
// message. QSaveFile is not used for this: with the Qt of Debian 12 its commit() can report success after its
// buffered data failed to reach a full disk.
//
// An existing file that is not writable is refused (the user protected it). Every file is opened for writing only,
// as a plain write opens it, before any file is replaced: a file the user may write but not read (mode 622) is
// written. When the folder cannot take a temporary file, or refuses the rename over the file (a sticky folder and
// another user's file), but the file itself is writable, the file is updated in place: the space for the new
// contents is reserved first, so a full disk still leaves the old contents whole. The reason of a failure is that of
// the step that really failed.
//
// SafeWriteFiles writes a set of files as one: all new files first, then each put in its place, the old file kept
// under the temporary name (its own inode) or, for a file written in place, its old contents kept in memory. Before
// the first file is written in place, everything every such file needs is made sure: the space for all of them is
// reserved, and the file size limit takes both their new contents and the old ones an undo would write back;
// where it cannot be made sure, the save is refused with nothing touched. A file growing shorter keeps its blocks
// until the whole set is written, so that the undo needs no new space. Written or refused, every file written in place
// is then left with the blocks its contents need: what was reserved past its end is given back. A failure puts every
// file back; write-only files (old contents unreadable) go last, so only a disk failing in that write can change one,
// and what the undo could not put back is told by LastFilesLeft. No temporary file and no second name is left in any
// folder, success or failure, but an old file an undo could not put back. SafeWriteFile is the same for a set of one.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <functional>

bool SafeWriteFile(const QString& fileName, const QByteArray& contents, QString* error = nullptr);
// The same for a name given as the bytes the system takes (one built from another resolved name).
bool SafeWriteFile(const QByteArray& fileName, const QByteArray& contents, QString* error = nullptr);
// Hears how many bytes of how many are written, now and then; false stops the save.
using SafeWriteProgress = std::function<bool(qint64 done, qint64 total)>;
// The same, telling the progress of the write of a large file. The save runs on a worker thread, so that no write,
// flush or rename waiting for the disk holds the caller: the caller's thread hears progress now and then until the
// save has ended (and nothing else of the save happens on it). Where progress returns false before the new file is
// put in place, the save fails with ECANCELED and the file stays as it was; from then on the save goes to its end
// and counts as done, and the events keep running (user input excluded) without progress. A file the folder has
// written in place is written without telling how far it got. Where the system gives no thread, the save is written
// on the caller's thread as one without progress.
bool SafeWriteFile(const QString& fileName, const QByteArray& contents, const SafeWriteProgress& progress,
                   QString* error = nullptr);

// The file a name reaches, as the system resolves it, in bytes: the absolute name of the file the name reaches, or,
// where it reaches none yet, of the file a write through it would make (in the folder the system reaches, a last
// link pointing nowhere followed to the name it holds). Error is the system's reason when the name reaches no file
// (ENOENT for a file yet to be made, ENOTDIR, EACCES, ELOOP, EILSEQ for a name holding a NUL); Path is then as far as
// it was found, a folder that is missing named from the last one the system reached. For messages, turn Path into
// text only to show it.
struct ResolvedName {
    QByteArray Path;
    int Error = 0;
    bool Circle = false; // ELOOP because the name's last links lead back to one met before, not a chain too long
    // EACCES because the system's protection of links in shared folders (fs.protected_symlinks) refuses to follow
    // another user's link in a sticky folder: Path is then the link.
    bool ProtectedLink = false;
};
ResolvedName ResolveFileName(const QString& fileName);
// The links the system follows in one name before it gives up (ELOOP).
constexpr int MaxLinkHops = 40;

struct SafeFileContents {
    SafeFileContents(const QString& fileName, const QByteArray& contents, const QByteArray& nativeName = {})
        : FileName(fileName), Contents(contents), NativeName(nativeName) {}
    QString FileName;
    QByteArray Contents;
    QByteArray NativeName; // when not empty, the name as bytes, used in place of FileName
};
bool SafeWriteFiles(const QList<SafeFileContents>& files, QString* error = nullptr);

// A file of a failed save that its undo could not put back, and what it holds.
struct FileLeft {
    enum class State {
        NewContents, // the save's new contents, whole (a write-only file, whose old contents could not be read)
        Damaged,     // neither its old contents nor its new ones (a write, or the undo's own, failed part-way)
    };
    QString FileName;
    State Held = State::NewContents;
    QString OldKeptAs; // the name its old file was kept under, when it was; empty when the old contents are lost
};
// The files the last failed SafeWriteFile or SafeWriteFiles left changed; empty when it put every file back.
QList<FileLeft> LastFilesLeft();

// Every reader of a file the user names reads through SafeReadFile or SafeOpenFile: what is no plain file is
// refused before it is opened, and the opened file is checked again, so that nothing waits on a pipe.
//
// Reads the whole file. False, contents empty, when the name holds a NUL (EILSEQ), the file cannot be opened, is no
// plain file (a pipe or a device, EINVAL), is a folder (EISDIR), is larger than maxBytes (EFBIG) or its read fails
// part-way (an I/O error): a file read in part is never taken as whole.
bool SafeReadFile(const QString& fileName, QByteArray& contents, qint64 maxBytes, QString* error = nullptr);
bool SafeReadFile(const QByteArray& fileName, QByteArray& contents, qint64 maxBytes, QString* error = nullptr);

// Opens the file for reading with the checks of SafeReadFile, for a reader that streams a file too large to hold
// whole: false, file closed, when it cannot be opened, is no plain file or is larger than maxBytes (EFBIG). A file
// growing while it is read is the reader's to limit.
bool SafeOpenFile(const QString& fileName, QFile& file, qint64 maxBytes, QString* error = nullptr);

// The system's error number of the last SafeReadFile, SafeOpenFile, SafeWriteFile or SafeWriteFiles that failed, 0 when
// the last one succeeded: the messages say why from it.
int LastFileError();
// The error of a save that found its file changed, replaced or cut short by another program while it was saved.
constexpr int FileChangedError = 0x10000; // beyond every error number of the system
// The file the last failed SafeReadFile, SafeOpenFile, SafeWriteFile or SafeWriteFiles was at (of a set, the one that
// failed); empty when the last one succeeded.
QString LastFailedFileName();

// For tests: every file written after this behaves as if the disk were full after `bytes` more bytes
// (a negative value, the default, lifts the limit). The limit counts the bytes of all writes together.
void SetSafeWriteSpaceForTest(qint64 bytes);
// For tests: every flush to the disk of a save (of a file and of its folder) takes ms milliseconds longer, as on a
// loaded disk; a save with progress that is asked to stop ends the wait at once. 0 lifts it.
void SetSafeWriteFlushDelayForTest(int ms);
// For tests: no temporary file can be made, as in a folder that refuses new files, with the error number error
// (EACCES, EROFS); 0 lifts it. An existing writable file is then written in place.
void SetSafeWriteErrorForTest(int error);
// For tests: a write in place of the file fileName (as given to the writer) fails half-way, as a failing disk does,
// with the error number error (EIO); an empty name lifts it.
void SetSafeWriteFailureForTest(const QString& fileName, int error);

// For tests: reads of the file fileName (as given to SafeReadFile) fail after it was opened, as a failing disk
// does, with the error number error (EIO, EACCES); an empty name lifts it. A reader that streams a file itself
// asks SimulatedReadError after opening it.
void SetSafeReadFailureForTest(const QString& fileName, int error);
int SimulatedReadError(const QString& fileName);
