#include "platform/SafeFile.h"

#include <QDir>
#include <QPair>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

qint64 spaceForTest = -1;
QString readFailureFileForTest;
int readFailureForTest = 0;
int lastError = 0;
QString lastFailedFile;
int writeErrorForTest = 0;

constexpr int TempNameTries = 16;
constexpr mode_t NewFileMode = 0666; // narrowed by the umask as for any new file

QString reason(int error) {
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

// fsync where the file system has it; a device or pipe without it is no failure.
bool syncFile(int fd) {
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

struct Target {
    int dir = -1;      // the folder the system reached (O_PATH): every step after works relative to it
    QByteArray folder; // its absolute name, for the messages
    QByteArray name;   // the file's name in it
    bool exists = false;
    bool made = false; // an empty file the system made through the name (a last link pointing nowhere)
    struct stat info {};
    QByteArray temp; // the written temporary file, empty while there is none
};

void release(Target& t) {
    if (t.dir >= 0) ::close(t.dir);
    t.dir = -1;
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

// Finds the file the system writes through path: every link, "..", trailing "/" and protection is the system's.
// An existing file is reached with O_PATH, which opens nothing; where the name reaches no file the system makes it
// (through a last link pointing nowhere, its target), as a plain open for writing would, and a failed save removes
// it again. Either way the folder it landed in is opened, and all later steps work relative to that folder.
bool prepare(const QByteArray& path, Target& t, QString* error) {
    ignoreFileSizeSignal();
    if (path.isEmpty()) return fail(ENOENT, error);
    // The system would take the name only up to the NUL, which is another file.
    if (path.contains('\0')) return fail(EILSEQ, error);
    // The system makes no file under a name ending in "/".
    if (path.endsWith('/')) return fail(EISDIR, error);
    int fd = ::open(path.constData(), O_PATH | O_CLOEXEC);
    if (fd >= 0) {
        t.exists = true;
    } else {
        fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, NewFileMode);
        if (fd < 0) return fail(errno, error);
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
    if (failure == 0 && (::fstatat(t.dir, t.name.constData(), &t.info, AT_SYMLINK_NOFOLLOW) != 0 ||
                         t.info.st_ino != opened.st_ino || t.info.st_dev != opened.st_dev))
        failure = ESTALE;
    if (failure != 0) {
        if (t.made && t.dir >= 0) ::unlinkat(t.dir, t.name.constData(), 0);
        t.made = false;
        release(t);
        if (failure == EINVAL) {
            lastError = EINVAL;
            setError(error, QStringLiteral("not a plain file"));
            return false;
        }
        return fail(failure, error);
    }
    // A file without write permission was protected by its user: it is not replaced, not even by root.
    if (t.exists && ((t.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                     ::faccessat(t.dir, t.name.constData(), W_OK, 0) != 0)) {
        release(t);
        return fail(EACCES, error);
    }
    return true;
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

// A failed save leaves nothing behind: no temporary file, and no file the system made for it.
void abandon(Target& t) {
    dropTemp(t);
    if (t.made) ::unlinkat(t.dir, t.name.constData(), 0);
    t.made = false;
    release(t);
}

void syncFolder(const Target& t) {
    const int fd = ::openat(t.dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes, flushes and closes the new temporary file fd; on failure the temporary file is removed.
bool fillTemp(Target& t, int fd, const QByteArray& contents, QString* error) {
    bool ok = writeAt(fd, contents.constData(), contents.size(), 0, true) && syncFile(fd);
    int failure = ok ? 0 : errno;
    if (ok && t.exists && ::fchmod(fd, t.info.st_mode & 07777) != 0) ok = false, failure = errno;
    if (::close(fd) != 0 && ok) ok = false, failure = errno;
    if (!ok) {
        dropTemp(t);
        fail(failure, error);
    }
    return ok;
}

bool writeTemp(Target& t, const QByteArray& contents, QString* error) {
    const int fd = createTemp(t);
    if (fd < 0) return fail(errno, error);
    return fillTemp(t, fd, contents, error);
}

// The folder takes no new file, or refuses the rename over this one (a sticky folder and another user's file), but
// the file may be written: overwrite it where it stands. Space is reserved first; where that is not possible a
// failed write puts the old contents back (they fit where they were).
bool writeInPlace(Target& t, const QByteArray& contents, QString* error) {
    const int fd = ::openat(t.dir, t.name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(errno, error);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_ino != t.info.st_ino || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(ESTALE, error);
    }
    QByteArray old(qsizetype(info.st_size), Qt::Uninitialized);
    const ssize_t got = old.isEmpty() ? 0 : ::pread(fd, old.data(), size_t(old.size()), 0);
    if (got != old.size()) {
        const int failure = got < 0 ? errno : EIO;
        ::close(fd);
        return fail(failure, error);
    }
    if (!contents.isEmpty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(contents.size())) != 0 &&
        errno == ENOSPC) {
        ::close(fd);
        return fail(ENOSPC, error);
    }
    bool ok = writeAt(fd, contents.constData(), contents.size(), 0, true) &&
              ::ftruncate(fd, off_t(contents.size())) == 0 && syncFile(fd);
    const int failure = ok ? 0 : errno;
    if (!ok) {
        writeAt(fd, old.constData(), old.size(), 0, false);
        if (::ftruncate(fd, off_t(old.size())) == 0) syncFile(fd);
    }
    if (::close(fd) != 0 && ok) ok = false;
    if (!ok) fail(failure ? failure : EIO, error);
    return ok;
}

// The folder refused a new file or the rename (no write permission, a read-only folder's EACCES, a sticky folder's
// EPERM).
bool folderRefuses(int error) {
    return error == EACCES || error == EPERM;
}

QByteArray nameBytes(const QString& fileName) {
    // A NUL stays in the bytes, so that the name is refused rather than cut.
    return QFile::encodeName(fileName);
}

// The folder refused the temporary file or the rename over the file (failure): an existing file is then written
// where it stands, anything else fails. The temporary file is gone either way.
bool writeRefused(Target& t, int failure, const QByteArray& contents, QString* error) {
    dropTemp(t);
    if (t.exists && folderRefuses(failure)) return writeInPlace(t, contents, error);
    return fail(failure, error);
}

bool writeOne(const QByteArray& path, const QByteArray& contents, QString* error) {
    lastError = 0;
    Target t;
    if (!prepare(path, t, error)) return false;
    const int fd = createTemp(t);
    bool ok = false;
    if (fd < 0) {
        ok = writeRefused(t, errno, contents, error);
    } else if (fillTemp(t, fd, contents, error)) {
        ok = ::renameat(t.dir, t.temp.constData(), t.dir, t.name.constData()) == 0;
        if (ok) {
            t.temp.clear();
            syncFolder(t);
        } else {
            ok = writeRefused(t, errno, contents, error);
        }
    }
    if (ok)
        release(t);
    else
        abandon(t);
    return ok;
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
                if (next < 0) break;
                ::close(reached);
                reached = next;
                rest.removeFirst();
            }
            const QByteArray start = reached >= 0 ? landedName(reached) : QByteArray();
            if (reached >= 0) ::close(reached);
            rest.append(last);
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
    lastFailedFile = fileName;
    if (!writeOne(nameBytes(fileName), contents, error)) return false;
    lastFailedFile.clear();
    return true;
}

bool SafeWriteFile(const QByteArray& fileName, const QByteArray& contents, QString* error) {
    lastFailedFile = QFile::decodeName(fileName);
    if (!writeOne(fileName, contents, error)) return false;
    lastFailedFile.clear();
    return true;
}

bool SafeWriteFiles(const QList<SafeFileContents>& files, QString* error) {
    lastError = 0;
    std::vector<Target> targets(size_t(files.size()));
    const auto bytesOf = [](const SafeFileContents& f) {
        return f.NativeName.isEmpty() ? nameBytes(f.FileName) : f.NativeName;
    };
    const auto textOf = [](const SafeFileContents& f) {
        return f.NativeName.isEmpty() ? f.FileName : QFile::decodeName(f.NativeName);
    };
    const auto abandonAll = [&targets] {
        for (Target& t : targets)
            abandon(t);
    };
    bool ok = true;
    for (size_t i = 0; ok && i < targets.size(); ++i) {
        lastFailedFile = textOf(files[qsizetype(i)]);
        ok = prepare(bytesOf(files[qsizetype(i)]), targets[i], error);
    }
    for (size_t i = 0; ok && i < targets.size(); ++i) {
        lastFailedFile = textOf(files[qsizetype(i)]);
        ok = writeTemp(targets[i], files[qsizetype(i)].Contents, error);
    }
    if (!ok) {
        abandonAll();
        return false;
    }
    // Hard links keep the old files until every new one is in place, so a failed rename can be undone.
    std::vector<QByteArray> backups(targets.size());
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].exists) {
            const QByteArray backup = targets[i].temp + ".old";
            if (::linkat(targets[i].dir, targets[i].name.constData(), targets[i].dir, backup.constData(), 0) == 0)
                backups[i] = backup;
        }
    size_t renamed = 0;
    int failure = 0;
    for (; renamed < targets.size(); ++renamed) {
        Target& t = targets[renamed];
        if (::renameat(t.dir, t.temp.constData(), t.dir, t.name.constData()) != 0) {
            failure = errno;
            lastFailedFile = textOf(files[qsizetype(renamed)]);
            // A sticky folder refuses the rename over another user's file that may still be written in place.
            if (writeRefused(t, failure, files[qsizetype(renamed)].Contents, error)) {
                failure = 0;
                continue;
            }
            failure = lastError;
            break;
        }
        t.temp.clear();
        t.made = false;
    }
    if (renamed < targets.size()) {
        for (size_t i = 0; i < renamed; ++i) {
            Target& t = targets[i];
            if (!backups[i].isEmpty() && ::renameat(t.dir, backups[i].constData(), t.dir, t.name.constData()) == 0)
                backups[i].clear();
            else if (!t.exists)
                ::unlinkat(t.dir, t.name.constData(), 0);
        }
        fail(failure, error);
    }
    for (size_t i = 0; i < targets.size(); ++i)
        if (!backups[i].isEmpty()) ::unlinkat(targets[i].dir, backups[i].constData(), 0);
    for (const Target& t : targets)
        syncFolder(t);
    abandonAll();
    if (renamed == targets.size()) lastFailedFile.clear();
    return renamed == targets.size();
}

void SetSafeWriteSpaceForTest(qint64 bytes) {
    spaceForTest = bytes;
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

void SetSafeReadFailureForTest(const QString& fileName, int error) {
    readFailureFileForTest = fileName;
    readFailureForTest = error;
}

int SimulatedReadError(const QString& fileName) {
    return !readFailureFileForTest.isEmpty() && fileName == readFailureFileForTest ? readFailureForTest : 0;
}
