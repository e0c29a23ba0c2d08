#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QPair>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/WorkThread.h"

namespace {

qint64 spaceForTest = -1;
QString readFailureFileForTest;
int readFailureForTest = 0;
int lastError = 0;
QString lastFailedFile;
int writeErrorForTest = 0;
QString writeFailureFileForTest;
int writeFailureForTest = 0;
QList<FileLeft> filesLeft;
std::atomic<int> syncDelayForTest{0};

constexpr int TempNameTries = 16;
constexpr mode_t NewFileMode = 0666; // narrowed by the umask as for any new file

QString reason(int error) {
    if (error == FileChangedError) return QStringLiteral("the file was changed by another program meanwhile");
    if (error == EINVAL) return QStringLiteral("not a plain file");
    return QString::fromLocal8Bit(std::strerror(error));
}

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

// Records why the call failed and returns false.
bool fail(int error, QString* text) {
    lastError = error;
    setError(text, reason(error));
    return false;
}

// Writes all bytes at offset; false with errno set. `limited` applies the test's disk space.
bool writeAt(int fd, const char* data, qint64 size, off_t offset, bool limited) {
    while (size > 0) {
        qint64 chunk = size;
        if (limited && spaceForTest >= 0) {
            if (spaceForTest == 0) {
                errno = ENOSPC;
                return false;
            }
            chunk = qMin(chunk, spaceForTest);
        }
        const ssize_t n = ::pwrite(fd, data, size_t(chunk), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        if (limited && spaceForTest >= 0) spaceForTest -= n;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

// How far a save written on a worker thread got, and whether the caller asked it to stop. Before the first file is
// put in its place the save is committed: from then on a stop is no longer taken, and the save is written to its end.
struct SaveControl {
    enum : int { Running, StopAsked, Committed };
    std::atomic<qint64> Done{0};
    std::atomic<int> State{Running};
    std::atomic<bool> StopWanted{false}; // asked, even too late: only ends a test's slow flush early
};
// The control of the save this thread writes; null for a save without progress.
thread_local SaveControl* saveControl = nullptr;

bool stopTaken() {
    return saveControl && saveControl->State.load() == SaveControl::StopAsked;
}

// True when the save may go on and replace files; false when its stop was asked before.
bool commitSave() {
    if (!saveControl) return true;
    int running = SaveControl::Running;
    return saveControl->State.compare_exchange_strong(running, SaveControl::Committed) ||
           running == SaveControl::Committed;
}

// A flush to the disk that takes its time, as on a loaded disk (tests); a stop asked meanwhile ends the wait.
void slowFlushForTest() {
    const int delay = syncDelayForTest.load();
    if (delay <= 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
    while (std::chrono::steady_clock::now() < until && !(saveControl && saveControl->StopWanted.load()))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// fsync where the file system has it; a device or pipe without it is no failure.
bool syncFile(int fd) {
    slowFlushForTest();
    if (::fsync(fd) == 0) return true;
    return errno == EINVAL || errno == EROFS;
}

// Where an open descriptor landed, as the system names it: the bytes of its absolute name (empty when the system
// does not say).
QByteArray landedName(int fd) {
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray target(qsizetype(PATH_MAX), Qt::Uninitialized);
    const ssize_t n = ::readlink(link.constData(), target.data(), size_t(target.size()));
    if (n <= 0 || target.at(0) != '/') return QByteArray();
    target.truncate(n);
    return target;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray lastNameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// One file of a save and where its new contents go.
struct Target {
    int dir = -1;      // the folder the system reached (O_PATH): every step after works relative to it
    QByteArray folder; // its absolute name, for the messages
    QByteArray name;   // the file's name in it
    bool exists = false;
    bool made = false; // an empty file the system made through the name (a last link pointing nowhere)
    struct stat info {};
    int out = -1;          // the existing file opened for writing only, as a plain write opens it
    QByteArray temp;       // the temporary file: first the new contents, after the exchange the old file
    QByteArray backup;     // a second name of the old file, where the file system exchanges no names
    bool inPlace = false;  // the folder refuses a new file or the rename: the file is written where it stands
    bool replaced = false; // the new contents are in its place, or are being written there
    bool oldKnown = false; // old holds the old contents of a file written in place
    QByteArray old;
    bool secured = false; // a file written in place: its space reserved, its old and new sizes within the limit
    bool pastEnd = false; // space reserved past the file's end, which cutting the file to its size gives back
    bool written = false; // its new contents are in its place whole
    qint64 size = 0;      // of its new contents
    // The undo could not put the file back: what it holds, and where the old file was kept instead.
    bool left = false;
    FileLeft::State leftState = FileLeft::State::NewContents;
};

void release(Target& t) {
    if (t.out >= 0) ::close(t.out);
    if (t.dir >= 0) ::close(t.dir);
    t.out = -1;
    t.dir = -1;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

// Whether fd, or the entry name in the target's folder, is still the file the save found.
bool stillTheFile(int fd, const Target& t) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && sameFile(info, t.info);
}
bool stillNamed(const Target& t, const QByteArray& name) {
    struct stat info {};
    return ::fstatat(t.dir, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(info, t.info);
}

// A file size limit (ulimit -f) would end the program with SIGXFSZ in the middle of a write; ignored, the write
// fails with EFBIG and the save is refused like any other failed write.
void ignoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}
// Also from the start, for what writes a file of its own before the first save (a print to a file).
const bool fileSizeSignalIgnored = (ignoreFileSizeSignal(), true);

// Contents larger than the file size limit are refused before any file of the save is touched.
bool exceedsSizeLimit(qint64 size) {
    rlimit limit{};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur;
}

// Finds the file the system writes through path: every link, "..", trailing "/" and protection is the system's.
// An existing file is reached with O_PATH, which opens nothing, and then opened for writing only, as a plain write
// opens it: a file the user may write is known writable before anything is replaced. Where the name reaches no
// file the system makes it (through a last link pointing nowhere, its target), as a plain open for writing would,
// and a failed save removes it again. Either way the folder it landed in is opened, and all later steps work
// relative to that folder. 0, or the error number.
int prepare(const QByteArray& path, Target& t) {
    ignoreFileSizeSignal();
    if (path.isEmpty()) return ENOENT;
    // The system would take the name only up to the NUL, which is another file.
    if (path.contains('\0')) return EILSEQ;
    // The system makes no file under a name ending in "/"; one reaching a file is no folder.
    if (path.endsWith('/')) {
        const int fd = ::open(path.constData(), O_PATH | O_CLOEXEC);
        const int failure = fd >= 0 || errno == ENOENT ? EISDIR : errno;
        if (fd >= 0) ::close(fd);
        return failure;
    }
    int fd = ::open(path.constData(), O_PATH | O_CLOEXEC);
    if (fd >= 0) {
        t.exists = true;
    } else {
        fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, NewFileMode);
        if (fd < 0) return errno;
        t.made = true;
    }
    struct stat opened {};
    int failure = ::fstat(fd, &opened) == 0 ? 0 : errno;
    const QByteArray landed = failure == 0 ? landedName(fd) : QByteArray();
    ::close(fd);
    if (failure == 0 && S_ISDIR(opened.st_mode))
        failure = EISDIR;
    else if (failure == 0 && !S_ISREG(opened.st_mode))
        failure = EINVAL;
    else if (failure == 0 && landed.isEmpty())
        failure = ENOENT;
    if (failure == 0) {
        t.folder = folderOf(landed);
        t.name = lastNameOf(landed);
        t.dir = ::open(t.folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (t.dir < 0) failure = errno;
    }
    // The file found is still the one opened.
    if (failure == 0 &&
        (::fstatat(t.dir, t.name.constData(), &t.info, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(t.info, opened)))
        failure = FileChangedError;
    // A file without write permission was protected by its user: it is not replaced, not even by root.
    if (failure == 0 && t.exists && (t.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) failure = EACCES;
    if (failure == 0 && t.exists) {
        t.out = ::openat(t.dir, t.name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        failure = t.out < 0 ? errno : stillTheFile(t.out, t) ? 0 : FileChangedError;
    }
    if (failure != 0 && t.made && t.dir >= 0) ::unlinkat(t.dir, t.name.constData(), 0);
    if (failure != 0) t.made = false;
    return failure;
}

// A new temporary file beside the target; -1 with errno set. Its name is short whatever the target's: a name of
// the longest length the folder takes must still leave room for it.
int createTemp(Target& t) {
    if (writeErrorForTest != 0) {
        errno = writeErrorForTest;
        return -1;
    }
    for (int i = 0; i < TempNameTries; ++i) {
        const QByteArray name =
            ".quarvelo-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd = ::openat(t.dir, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (fd >= 0) {
            t.temp = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

void dropTemp(Target& t) {
    if (!t.temp.isEmpty()) ::unlinkat(t.dir, t.temp.constData(), 0);
    t.temp.clear();
}

void syncFolder(const Target& t) {
    slowFlushForTest();
    const int fd = ::openat(t.dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Bytes written between two reports of the progress.
constexpr qint64 ProgressPieceBytes = qint64(1) << 22;

// Writes the contents at the start of fd; a save with progress tells how far it got after each piece and stops
// where it was asked to. False with errno set (ECANCELED where the save was stopped).
bool writeReporting(int fd, const QByteArray& contents) {
    if (!saveControl) return writeAt(fd, contents.constData(), contents.size(), 0, true);
    for (qint64 done = 0; done < contents.size();) {
        const qint64 piece = qMin(ProgressPieceBytes, contents.size() - done);
        if (!writeAt(fd, contents.constData() + done, piece, off_t(done), true)) return false;
        // Each piece goes to the disk before the next, so that the flush at the end is short.
        ::sync_file_range(fd, off_t(done), off_t(piece),
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        done += piece;
        saveControl->Done.store(done);
        if (stopTaken()) {
            errno = ECANCELED;
            return false;
        }
    }
    return true;
}

// Writes, flushes and closes the new temporary file fd. 0, or the error number.
int fillTemp(Target& t, int fd, const QByteArray& contents) {
    bool ok = writeReporting(fd, contents) && syncFile(fd);
    int failure = ok ? 0 : errno;
    if (ok && t.exists && ::fchmod(fd, t.info.st_mode & 07777) != 0) ok = false, failure = errno;
    if (::close(fd) != 0 && ok) failure = errno;
    return failure;
}

// The folder refused a new file or the rename (no write permission, a read-only folder's EACCES, a sticky folder's
// EPERM).
bool folderRefuses(int error) {
    return error == EACCES || error == EPERM;
}

// A second name of the old file may be made only where the user can remove it again: not another user's file in
// a sticky folder of a third.
bool backupRemovable(const Target& t) {
    struct stat folder {};
    const uid_t user = ::geteuid();
    return ::fstat(t.dir, &folder) == 0 &&
           ((folder.st_mode & S_ISVTX) == 0 || user == 0 || t.info.st_uid == user || folder.st_uid == user);
}

// Puts the new file in the old one's place. The old file keeps the temporary name (its own inode, untouched by
// any later write) until the whole set is in place, so that the undo can exchange them back. 0, or the error number.
int exchange(Target& t) {
    if (!stillNamed(t, t.name)) return FileChangedError;
    if (::renameat2(t.dir, t.temp.constData(), t.dir, t.name.constData(), RENAME_EXCHANGE) == 0) {
        t.replaced = true;
        if (stillNamed(t, t.temp)) return 0;
        return FileChangedError; // replaced by another program just before the exchange; the undo puts it back
    }
    if (errno != EINVAL) return errno;
    // This file system exchanges no names: a second name keeps the old file.
    if (!backupRemovable(t)) return EPERM;
    const QByteArray backup = t.temp + ".old";
    if (::linkat(t.dir, t.name.constData(), t.dir, backup.constData(), 0) != 0) return errno;
    t.backup = backup;
    if (::renameat(t.dir, t.temp.constData(), t.dir, t.name.constData()) != 0) return errno;
    t.temp.clear();
    t.replaced = true;
    return 0;
}

// The old contents of a file to be written in place, so that a failure can put them back. A file the user may
// write but not read (mode 622) keeps them unknown. 0, or the error number.
int readOld(Target& t) {
    const int fd = ::openat(t.dir, t.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES ? 0 : errno;
    struct stat info {};
    int failure = ::fstat(fd, &info) == 0 ? 0 : errno;
    if (failure == 0 && !sameFile(info, t.info)) failure = FileChangedError;
    QByteArray old(failure == 0 ? qsizetype(info.st_size) : 0, Qt::Uninitialized);
    for (qsizetype at = 0; failure == 0 && at < old.size();) {
        const ssize_t n = ::pread(fd, old.data() + at, size_t(old.size() - at), off_t(at));
        if (n < 0 && errno == EINTR) continue;
        // A file that ends before its size was written to meanwhile.
        failure = n < 0 ? errno : n == 0 ? FileChangedError : 0;
        at += qMax<ssize_t>(n, 0);
    }
    ::close(fd);
    if (failure == 0) {
        t.old = std::move(old);
        t.oldKnown = true;
    }
    return failure;
}

// Before the first file of the set is written in place, what its write and its undo need is made sure: the size
// limit takes the new contents and the old ones the undo would write back, and the space for the larger of them is
// reserved. reservedForTest counts the test's disk space taken by the files secured before. 0, or the error number.
int secure(Target& t, qint64 size, qint64& reservedForTest) {
    if (t.secured) return 0;
    const qint64 old = t.oldKnown ? t.old.size() : 0;
    if (exceedsSizeLimit(size) || exceedsSizeLimit(old)) return EFBIG;
    reservedForTest += size;
    if (spaceForTest >= 0 && reservedForTest > spaceForTest) return ENOSPC;
    const qint64 reserve = qMax(size, old);
    // Set before the call: a fallocate that fails part-way may keep what it took.
    t.pastEnd = reserve > t.info.st_size;
    if (reserve > 0 && ::fallocate(t.out, FALLOC_FL_KEEP_SIZE, 0, off_t(reserve)) != 0 && errno == ENOSPC)
        return ENOSPC;
    t.secured = true;
    t.size = size;
    return 0;
}

// Overwrites the file where it stands, in the space secured for it. A file growing shorter keeps the rest of its old
// blocks until the whole set is written (cutShort), so that the undo needs no new space. 0, or the error number.
int writeInPlace(Target& t, const QByteArray& contents, int failureForTest) {
    if (!stillNamed(t, t.name)) return FileChangedError;
    t.replaced = true;
    // A disk failing in the middle of the write.
    if (failureForTest != 0) {
        writeAt(t.out, contents.constData(), contents.size() / 2, 0, false);
        return failureForTest;
    }
    struct stat info {};
    if (!writeAt(t.out, contents.constData(), t.size, 0, true) || ::fstat(t.out, &info) != 0) return errno;
    if (info.st_size > t.size) return 0;
    if (!syncFile(t.out)) return errno;
    t.written = true;
    return 0;
}

// Gives a file written in place its new length once every file of the set holds its new contents. Cutting it to
// its size also gives back every block reserved past its end, also in a file that already held its new length.
int cutShort(Target& t) {
    if (!t.inPlace) return 0;
    const bool cut = ::ftruncate(t.out, off_t(t.size)) == 0;
    t.pastEnd = t.pastEnd && !cut;
    if (t.written) return 0;
    if (!cut || !syncFile(t.out)) return errno;
    t.written = true;
    return 0;
}

// A file written in place that the save left with its old contents or as the undo left it: the space reserved past
// its end is given back by cutting the file to the size it has.
void giveBackReserve(Target& t) {
    if (!t.pastEnd || t.out < 0) return;
    struct stat info {};
    t.pastEnd = !(::fstat(t.out, &info) == 0 && sameFile(info, t.info) && ::ftruncate(t.out, info.st_size) == 0);
}

// Puts back what was there before the save. Where it cannot, the file is marked left with what it holds: the old
// file kept under its second name is then not removed.
void undo(Target& t) {
    if (!t.replaced) return;
    t.replaced = false;
    bool back = false;
    if (t.inPlace) {
        back = t.oldKnown && writeAt(t.out, t.old.constData(), t.old.size(), 0, false) &&
               ::ftruncate(t.out, off_t(t.old.size())) == 0 && syncFile(t.out);
        if (back) t.pastEnd = false;
        if (!back) {
            t.left = true;
            t.leftState = !t.oldKnown && t.written ? FileLeft::State::NewContents : FileLeft::State::Damaged;
        }
        return;
    }
    if (!t.backup.isEmpty()) {
        back = ::renameat(t.dir, t.backup.constData(), t.dir, t.name.constData()) == 0;
        if (back) t.backup.clear();
    } else {
        // The temporary name holds the new file again and goes with it.
        back = ::renameat2(t.dir, t.temp.constData(), t.dir, t.name.constData(), RENAME_EXCHANGE) == 0;
    }
    if (!back) {
        t.left = true;
        t.leftState = FileLeft::State::NewContents;
    }
}

// Leaves nothing behind: no temporary file, no second name, and after a failure no file the system made for the
// save.
void finish(Target& t, bool written) {
    giveBackReserve(t);
    if (t.dir >= 0 && !t.left) {
        dropTemp(t);
        if (!t.backup.isEmpty()) ::unlinkat(t.dir, t.backup.constData(), 0);
        if (t.made && !written) ::unlinkat(t.dir, t.name.constData(), 0);
    }
    if (t.dir >= 0) syncFolder(t);
    release(t);
}

QByteArray nameBytes(const QString& fileName) {
    // A NUL stays in the bytes, so that the name is refused rather than cut.
    return QFile::encodeName(fileName);
}

QByteArray nameBytes(const SafeFileContents& file) {
    return file.NativeName.isEmpty() ? nameBytes(file.FileName) : file.NativeName;
}

QString nameText(const SafeFileContents& file) {
    return file.NativeName.isEmpty() ? file.FileName : QFile::decodeName(file.NativeName);
}

// Writes a set of files as one, the single file as a set of one. Every file is found and known writable first,
// every new file written beside its old one, and only then is anything replaced: by exchanging names, or in place
// where the folder refuses that (files whose old contents could be read before those whose could not). Before the
// first file is written in place, the old contents of every such file are read and what each write and undo needs
// is secured, so that only a failing disk can fail a write in place. A failure at any step puts every file back as
// it was, as far as it can: what it could not put back is in filesLeft. 0, or the error number; at is then the file
// that failed.
int writeSet(const QList<SafeFileContents>& files, qsizetype& at) {
    filesLeft.clear();
    std::vector<Target> targets(size_t(files.size()));
    int failure = 0;
    const auto each = [&](const std::function<int(Target&, const SafeFileContents&)>& step) {
        if (failure != 0) return;
        for (at = 0; failure == 0 && at < files.size(); ++at)
            failure = step(targets[size_t(at)], files[at]);
        if (failure != 0) --at;
    };
    each([](Target&, const SafeFileContents& f) { return exceedsSizeLimit(f.Contents.size()) ? EFBIG : 0; });
    each([](Target& t, const SafeFileContents& f) { return prepare(nameBytes(f), t); });
    each([](Target& t, const SafeFileContents& f) {
        const int fd = createTemp(t);
        if (fd >= 0) return fillTemp(t, fd, f.Contents);
        if (!t.exists || !folderRefuses(errno)) return errno;
        t.inPlace = true;
        return 0;
    });
    qint64 reservedForTest = 0;
    const auto secureInPlace = [&](Target& t, const SafeFileContents& f) {
        if (!t.inPlace || t.secured) return 0;
        const int error = readOld(t);
        return error != 0 ? error : secure(t, f.Contents.size(), reservedForTest);
    };
    // Files the folder keeps from being renamed are secured before any file is touched.
    each(secureInPlace);
    // A stop asked up to here leaves every file as it was; from here on the save goes to its end.
    if (failure == 0 && !commitSave()) {
        failure = ECANCELED;
        at = 0;
    }
    each([](Target& t, const SafeFileContents&) {
        if (t.inPlace) return 0;
        const int error = exchange(t);
        if (error == 0 || t.replaced || !t.exists || !folderRefuses(error)) return error;
        // A sticky folder refuses the rename over another user's file, which may still be written in place.
        dropTemp(t);
        t.inPlace = true;
        return 0;
    });
    // Those a sticky folder refused the rename are secured now; a refusal puts the renamed files back.
    each(secureInPlace);
    for (const bool known : {true, false})
        each([known](Target& t, const SafeFileContents& f) {
            if (!t.inPlace || t.oldKnown != known) return 0;
            const bool failing = !writeFailureFileForTest.isEmpty() && nameText(f) == writeFailureFileForTest;
            return writeInPlace(t, f.Contents, failing ? writeFailureForTest : 0);
        });
    each([](Target& t, const SafeFileContents&) { return cutShort(t); });
    if (failure != 0)
        for (auto t = targets.rbegin(); t != targets.rend(); ++t)
            undo(*t);
    for (qsizetype i = 0; i < files.size(); ++i) {
        Target& t = targets[size_t(i)];
        if (t.left) {
            const QByteArray kept = t.backup.isEmpty() ? t.temp : t.backup;
            filesLeft.append({nameText(files[i]), t.leftState,
                              kept.isEmpty() ? QString() : QFile::decodeName(t.folder + '/' + kept)});
        }
        finish(t, failure == 0);
    }
    return failure;
}

// One save at a time: a save on a worker thread and one the events start meanwhile share the state of this file.
std::mutex saveLock;

int writeSetLocked(const QList<SafeFileContents>& files, qsizetype& at) {
    const std::lock_guard<std::mutex> lock(saveLock);
    return writeSet(files, at);
}

// How often the thread that waits for a save's worker hears its progress and lets the events run.
constexpr auto ProgressPoll = std::chrono::milliseconds(20);

// Writes the set on a worker thread, so that no system call that waits for the disk (the writes, the flushes, the
// rename and the flush of the folder) holds this thread: it tells the progress how far the worker got, now and then,
// and asks it to stop where the progress says so. A stop asked once the save is committed is not taken: the events
// still run while the save ends, and the save counts as done. 0, or the error number.
int writeSetReporting(const QList<SafeFileContents>& files, const SafeWriteProgress& progress, qsizetype& at) {
    qint64 total = 0;
    for (const SafeFileContents& f : files)
        total += f.Contents.size();
    SaveControl control;
    std::mutex m;
    std::condition_variable ended;
    bool finished = false;
    int failure = 0;
    const std::unique_ptr<QThread> worker = StartWorkThread([&] {
        saveControl = &control;
        failure = writeSetLocked(files, at);
        saveControl = nullptr;
        const std::lock_guard<std::mutex> lock(m);
        finished = true;
        ended.notify_one();
    });
    // No thread to be had: the save is written here, whole, without telling how far it got.
    if (!worker) return writeSetLocked(files, at);
    bool stopped = false;
    const auto stop = [&] {
        stopped = true;
        control.StopWanted.store(true);
        int running = SaveControl::Running;
        control.State.compare_exchange_strong(running, SaveControl::StopAsked);
    };
    // Whatever leaves this thread's loop, the worker has ended before its state goes.
    const auto joined = qScopeGuard([&] {
        if (worker->isFinished()) return;
        stop();
        worker->wait();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m);
            if (ended.wait_for(lock, ProgressPoll, [&finished] { return finished; })) break;
        }
        if (!stopped && !progress(control.Done.load(), total)) {
            stop();
        } else if (stopped && QCoreApplication::instance()) {
            // The progress hears nothing more once stopped; the window still paints while the save ends.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    worker->wait();
    return failure;
}

bool writeFiles(const QList<SafeFileContents>& files, QString* error, const SafeWriteProgress* progress = nullptr) {
    lastError = 0;
    qsizetype at = 0;
    const int failure = progress && *progress ? writeSetReporting(files, *progress, at) : writeSetLocked(files, at);
    if (failure == 0) {
        lastFailedFile.clear();
        return true;
    }
    lastFailedFile = nameText(files[qBound<qsizetype>(0, at, files.size() - 1)]);
    return fail(failure, error);
}

// Whether the system's protection of links in shared folders (fs.protected_symlinks) refuses to follow the link
// name in dir: another user's link in a sticky folder that everyone may write, the folder's owner being a third.
bool linkProtected(int dir, const QByteArray& name) {
    struct stat link {};
    struct stat folder {};
    if (::fstatat(dir, name.constData(), &link, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(link.st_mode) ||
        ::fstat(dir, &folder) != 0)
        return false;
    const uid_t user = ::geteuid();
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH) || link.st_uid == user ||
        link.st_uid == folder.st_uid)
        return false;
    QFile setting(QStringLiteral("/proc/sys/fs/protected_symlinks"));
    return setting.open(QIODevice::ReadOnly) && setting.readAll().trimmed() != "0";
}

} // namespace

ResolvedName ResolveFileName(const QString& fileName) {
    ResolvedName result;
    QByteArray name = nameBytes(fileName);
    if (name.contains('\0')) {
        result.Path = name;
        result.Error = EILSEQ;
        return result;
    }
    const int fd = ::open(name.constData(), O_PATH | O_CLOEXEC);
    if (fd >= 0) {
        result.Path = landedName(fd);
        ::close(fd);
        if (result.Path.isEmpty()) result.Error = ENOENT;
        return result;
    }
    result.Error = errno;
    // No file there yet: the folder the system reaches, and the name in it. A last link pointing nowhere leads to
    // the name it holds, which is where a write through it goes. The links met are kept to tell a circle.
    QSet<QPair<dev_t, ino_t>> linksMet;
    int base = AT_FDCWD;
    for (int hop = 0;; ++hop) {
        const qsizetype slash = name.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
        const QByteArray last = name.mid(slash + 1);
        int dir = ::openat(base, folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) {
            // A missing folder is named from the last one the system reached on the way.
            result.Error = errno;
            int reached = ::openat(base, folder.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
            QByteArrayList rest = folder.split('/');
            while (reached >= 0 && !rest.isEmpty()) {
                if (rest.first().isEmpty()) {
                    rest.removeFirst();
                    continue;
                }
                const int next = ::openat(reached, rest.first().constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (next < 0) {
                    // The link the protection refuses is named, not what lies behind it.
                    result.ProtectedLink = errno == EACCES && linkProtected(reached, rest.first());
                    if (result.ProtectedLink) rest = rest.mid(0, 1);
                    break;
                }
                ::close(reached);
                reached = next;
                rest.removeFirst();
            }
            const QByteArray start = reached >= 0 ? landedName(reached) : QByteArray();
            if (reached >= 0) ::close(reached);
            if (!result.ProtectedLink) rest.append(last);
            result.Path = (start == "/" ? QByteArray() : start) + '/' + rest.join('/');
            break;
        }
        if (base != AT_FDCWD) ::close(base);
        base = dir;
        const QByteArray reached = landedName(dir);
        result.Path = (reached == "/" ? QByteArray() : reached) + '/' + last;
        struct stat info {};
        if (last.isEmpty() || ::fstatat(dir, last.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(info.st_mode))
            break;
        if (result.Error == EACCES && linkProtected(dir, last)) {
            result.ProtectedLink = true;
            break;
        }
        if (hop == MaxLinkHops || linksMet.contains({info.st_dev, info.st_ino})) {
            result.Error = ELOOP;
            result.Circle = linksMet.contains({info.st_dev, info.st_ino});
            break;
        }
        linksMet.insert({info.st_dev, info.st_ino});
        QByteArray target(qsizetype(PATH_MAX), Qt::Uninitialized);
        const ssize_t n = ::readlinkat(dir, last.constData(), target.data(), size_t(target.size()));
        if (n <= 0) break;
        target.truncate(n);
        name = target;
    }
    if (base != AT_FDCWD) ::close(base);
    return result;
}

bool SafeWriteFile(const QString& fileName, const QByteArray& contents, QString* error) {
    return writeFiles({{fileName, contents}}, error);
}

bool SafeWriteFile(const QByteArray& fileName, const QByteArray& contents, QString* error) {
    return writeFiles({{QFile::decodeName(fileName), contents, fileName}}, error);
}

bool SafeWriteFiles(const QList<SafeFileContents>& files, QString* error) {
    return writeFiles(files, error);
}

bool SafeWriteFile(const QString& fileName, const QByteArray& contents, const SafeWriteProgress& progress,
                   QString* error) {
    return writeFiles({{fileName, contents}}, error, &progress);
}

void SetSafeWriteSpaceForTest(qint64 bytes) {
    spaceForTest = bytes;
}

void SetSafeWriteFlushDelayForTest(int ms) {
    syncDelayForTest.store(ms);
}

void SetSafeWriteErrorForTest(int error) {
    writeErrorForTest = error;
}

namespace {

// Why the file described by info is not read: no plain file (a pipe or device could block or never end), a
// folder, or larger than maxBytes; 0 for a plain file that may be read.
int plainFileFailure(const struct stat& info, qint64 maxBytes) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return EINVAL;
    if (info.st_size > maxBytes) return EFBIG;
    return 0;
}

// Opens a plain file for reading; -1 with the error number in failure. What is no plain file is refused by its
// name before it is opened (opening a device may do something), and the opened file is checked again, since the
// name may have been given to a pipe in between: it is opened without blocking, so that such a pipe does not wait
// for a writer.
int openPlainFile(const QByteArray& path, qint64 maxBytes, int& failure) {
    // The system would read the name only up to a NUL, which is another file.
    if (path.contains('\0')) {
        failure = EILSEQ;
        return -1;
    }
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) {
        failure = errno;
        return -1;
    }
    if ((failure = plainFileFailure(info, maxBytes)) != 0) return -1;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        failure = errno;
        return -1;
    }
    failure = ::fstat(fd, &info) != 0 ? errno : plainFileFailure(info, maxBytes);
    if (failure == 0) {
        // A plain file's reads never wait; a reader that streams it gets the usual blocking descriptor.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) failure = errno;
    }
    if (failure != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool readWhole(const QByteArray& path, const QString& fileName, QByteArray& contents, qint64 maxBytes, QString* error) {
    lastError = 0;
    lastFailedFile = fileName;
    contents.clear();
    int failure = 0;
    const int fd = openPlainFile(path, maxBytes, failure);
    if (fd < 0) return fail(failure, error);
    failure = SimulatedReadError(fileName);
    QByteArray bytes;
    while (failure == 0) {
        // Read to the end, not to the size seen before: a file that grows while it is read is refused whole.
        constexpr qint64 Chunk = 64 * 1024;
        const qsizetype at = bytes.size();
        if (at > maxBytes) {
            failure = EFBIG;
            break;
        }
        bytes.resize(at + Chunk);
        const ssize_t n = ::read(fd, bytes.data() + at, size_t(Chunk));
        if (n < 0) {
            if (errno == EINTR) {
                bytes.resize(at);
                continue;
            }
            failure = errno;
            break;
        }
        bytes.resize(at + n);
        if (n == 0) break;
    }
    ::close(fd);
    if (failure == 0 && bytes.size() > maxBytes) failure = EFBIG;
    if (failure != 0) return fail(failure, error);
    contents = std::move(bytes);
    lastFailedFile.clear();
    return true;
}

} // namespace

bool SafeReadFile(const QString& fileName, QByteArray& contents, qint64 maxBytes, QString* error) {
    return readWhole(nameBytes(fileName), fileName, contents, maxBytes, error);
}

bool SafeReadFile(const QByteArray& fileName, QByteArray& contents, qint64 maxBytes, QString* error) {
    return readWhole(fileName, QFile::decodeName(fileName), contents, maxBytes, error);
}

bool SafeOpenFile(const QString& fileName, QFile& file, qint64 maxBytes, QString* error) {
    lastError = 0;
    lastFailedFile = fileName;
    file.close();
    int failure = 0;
    const int fd = openPlainFile(nameBytes(fileName), maxBytes, failure);
    if (fd < 0) return fail(failure, error);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(EIO, error);
    }
    lastFailedFile.clear();
    return true;
}

int LastFileError() {
    return lastError;
}

QString LastFailedFileName() {
    return lastFailedFile;
}

QList<FileLeft> LastFilesLeft() {
    return filesLeft;
}

void SetSafeWriteFailureForTest(const QString& fileName, int error) {
    writeFailureFileForTest = fileName;
    writeFailureForTest = error;
}

void SetSafeReadFailureForTest(const QString& fileName, int error) {
    readFailureFileForTest = fileName;
    readFailureForTest = error;
}

int SimulatedReadError(const QString& fileName) {
    return !readFailureFileForTest.isEmpty() && fileName == readFailureFileForTest ? readFailureForTest : 0;
}
