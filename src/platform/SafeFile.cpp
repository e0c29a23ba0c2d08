#include "platform/SafeFile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct Target {
    QByteArray path;      // the file written: every symbolic link of a chain is followed
    QByteArray folder;
    bool exists = false;
    struct stat info {};
    QByteArray temp;      // the written temporary file, empty while there is none
};

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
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

bool prepare(const QString& fileName, Target& t, QString* error) {
    lastFailedFile = fileName;
    ignoreFileSizeSignal();
    // A name ending in "/" names a folder, whatever it holds.
    if (fileName.endsWith(u'/')) return fail(EISDIR, error);
    const ResolvedName resolved = ResolveFileName(fileName);
    if (resolved.Error != 0) return fail(resolved.Error, error);
    t.path = QFile::encodeName(resolved.Path);
    t.folder = folderOf(t.path);
    if (::stat(t.path.constData(), &t.info) == 0) {
        t.exists = true;
        if (!S_ISREG(t.info.st_mode)) {
            lastError = S_ISDIR(t.info.st_mode) ? EISDIR : EINVAL;
            setError(error, QStringLiteral("not a plain file"));
            return false;
        }
        // A file without write permission was protected by its user: it is not replaced, not even by root.
        if ((t.info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(t.path.constData(), W_OK) != 0)
            return fail(EACCES, error);
    } else if (errno != ENOENT) {
        return fail(errno, error);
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
            t.folder + "/.quarvelo-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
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
    if (!t.temp.isEmpty()) ::unlink(t.temp.constData());
    t.temp.clear();
}

// Writes, flushes and closes the new temporary file fd; on failure nothing is left behind.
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
    if (fd < 0) {
        fail(errno, error);
        return false;
    }
    return fillTemp(t, fd, contents, error);
}

// The folder takes no new file but the file may be written: overwrite it where it stands. Space is reserved
// first; where that is not possible a failed write puts the old contents back (they fit where they were).
bool writeInPlace(Target& t, const QByteArray& contents, QString* error) {
    const int fd = ::open(t.path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        fail(errno, error);
        return false;
    }
    QByteArray old(qsizetype(t.info.st_size), Qt::Uninitialized);
    const ssize_t got = old.isEmpty() ? 0 : ::pread(fd, old.data(), size_t(old.size()), 0);
    if (got != old.size()) {
        const int failure = got < 0 ? errno : EIO;
        ::close(fd);
        fail(failure, error);
        return false;
    }
    if (!contents.isEmpty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(contents.size())) != 0 &&
        errno == ENOSPC) {
        ::close(fd);
        fail(ENOSPC, error);
        return false;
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

bool folderRefusesNewFiles(int error) {
    return error == EACCES || error == EPERM;
}

} // namespace

namespace {

// A link met twice in a walk that went past MaxLinkHops is a circle; more than this many links, every one new, is
// a chain too long to follow (the file system holds no endless chain of distinct links).
constexpr int MaxLinksClassified = 1 << 16;

QByteArray joined(const QList<QByteArray>& pending) {
    QByteArray rest;
    for (qsizetype i = pending.size() - 1; i >= 0; --i)
        rest += '/' + pending[i];
    return rest;
}

// Pushes the names of path so that its first is taken next.
void pushNames(QList<QByteArray>& pending, const QByteArray& path) {
    const QList<QByteArray> names = path.split('/');
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        if (!names[i].isEmpty()) pending.append(names[i]);
}

} // namespace

ResolvedName ResolveFileName(const QString& fileName) {
    ResolvedName result;
    if (fileName.contains(QChar(0))) {
        result.Path = fileName;
        result.Error = EILSEQ;
        return result;
    }
    const QByteArray name = QFile::encodeName(fileName);
    QByteArray at; // the folder reached, without a trailing "/" ("" is the root)
    if (!name.startsWith('/')) {
        at = QFile::encodeName(QDir::currentPath());
        if (at == "/") at.clear();
    }
    QList<QByteArray> pending; // the names still to walk, the next one last
    pushNames(pending, name);
    QSet<QByteArray> linksMet;
    bool circle = false;
    int links = 0;
    const auto finish = [&](int error, const QByteArray& path) {
        result.Path = QFile::decodeName(path.isEmpty() ? QByteArray("/") : path);
        result.Error = error;
        result.Circle = circle;
        return result;
    };
    while (!pending.isEmpty()) {
        const QByteArray next = pending.takeLast();
        if (next == ".") continue;
        if (next == "..") {
            // The folder reached holds no link: its parent is the one the system takes.
            at.truncate(qMax<qsizetype>(at.lastIndexOf('/'), 0));
            continue;
        }
        const QByteArray candidate = at + '/' + next;
        const bool last = pending.isEmpty();
        struct stat info {};
        if (::lstat(candidate.constData(), &info) != 0) {
            // A last name that does not exist yet is the file to make; a folder on the way must exist.
            if (errno == ENOENT && last) return finish(0, candidate);
            return finish(errno, candidate + joined(pending));
        }
        if (S_ISLNK(info.st_mode)) {
            ++links;
            if (links > MaxLinkHops) {
                circle = circle || linksMet.contains(candidate);
                if (circle || links > MaxLinksClassified) return finish(ELOOP, candidate + joined(pending));
            }
            linksMet.insert(candidate);
            QByteArray target(qsizetype(PATH_MAX), Qt::Uninitialized);
            const ssize_t n = ::readlink(candidate.constData(), target.data(), size_t(target.size()));
            if (n <= 0) return finish(n < 0 ? errno : ENOENT, candidate + joined(pending));
            target.truncate(n);
            if (target.startsWith('/')) at.clear();
            pushNames(pending, target);
            continue;
        }
        if (!last && !S_ISDIR(info.st_mode)) return finish(ENOTDIR, candidate + joined(pending));
        at = candidate;
    }
    // A walk past MaxLinkHops ends here only for a long chain of distinct links: the system refuses it.
    if (links > MaxLinkHops) return finish(ELOOP, at);
    return finish(0, at);
}

bool SafeWriteFile(const QString& fileName, const QByteArray& contents, QString* error) {
    lastError = 0;
    lastFailedFile = fileName;
    Target t;
    if (!prepare(fileName, t, error)) return false;
    const int fd = createTemp(t);
    if (fd < 0) {
        const int failure = errno;
        if (t.exists && folderRefusesNewFiles(failure)) return writeInPlace(t, contents, error);
        fail(failure, error);
        return false;
    }
    if (!fillTemp(t, fd, contents, error)) return false;
    if (::rename(t.temp.constData(), t.path.constData()) != 0) {
        const int failure = errno;
        dropTemp(t);
        fail(failure, error);
        return false;
    }
    t.temp.clear();
    syncFolder(t.folder);
    lastFailedFile.clear();
    return true;
}

bool SafeWriteFiles(const QList<SafeFileContents>& files, QString* error) {
    lastError = 0;
    QList<Target> targets(files.size());
    bool ok = true;
    for (qsizetype i = 0; ok && i < files.size(); ++i)
        ok = prepare(files[i].FileName, targets[i], error);
    for (qsizetype i = 0; ok && i < files.size(); ++i) {
        lastFailedFile = files[i].FileName;
        ok = writeTemp(targets[i], files[i].Contents, error);
    }
    if (!ok) {
        for (Target& t : targets)
            dropTemp(t);
        return false;
    }
    // Hard links keep the old files until every new one is in place, so a failed rename can be undone.
    QList<QByteArray> backups(targets.size());
    for (qsizetype i = 0; i < targets.size(); ++i)
        if (targets[i].exists) {
            const QByteArray backup = targets[i].temp + ".old";
            if (::link(targets[i].path.constData(), backup.constData()) == 0) backups[i] = backup;
        }
    qsizetype renamed = 0;
    int failure = 0;
    for (; renamed < targets.size(); ++renamed) {
        if (::rename(targets[renamed].temp.constData(), targets[renamed].path.constData()) != 0) {
            failure = errno;
            lastFailedFile = files[renamed].FileName;
            break;
        }
        targets[renamed].temp.clear();
    }
    if (renamed < targets.size()) {
        for (qsizetype i = 0; i < renamed; ++i) {
            if (!backups[i].isEmpty() && ::rename(backups[i].constData(), targets[i].path.constData()) == 0)
                backups[i].clear();
            else if (!targets[i].exists)
                ::unlink(targets[i].path.constData());
        }
        for (Target& t : targets)
            dropTemp(t);
        fail(failure, error);
    }
    for (const QByteArray& backup : backups)
        if (!backup.isEmpty()) ::unlink(backup.constData());
    for (const Target& t : targets)
        syncFolder(t.folder);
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
int openPlainFile(const QString& fileName, qint64 maxBytes, int& failure) {
    // The system would read the name only up to a NUL, which is another file.
    if (fileName.contains(QChar(0))) {
        failure = EILSEQ;
        return -1;
    }
    const QByteArray path = QFile::encodeName(fileName);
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

} // namespace

bool SafeReadFile(const QString& fileName, QByteArray& contents, qint64 maxBytes, QString* error) {
    lastError = 0;
    lastFailedFile = fileName;
    contents.clear();
    int failure = 0;
    const int fd = openPlainFile(fileName, maxBytes, failure);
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

bool SafeOpenFile(const QString& fileName, QFile& file, qint64 maxBytes, QString* error) {
    lastError = 0;
    lastFailedFile = fileName;
    file.close();
    int failure = 0;
    const int fd = openPlainFile(fileName, maxBytes, failure);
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
