#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "../RefusedThreads.h"
#include "frame/func_files.h"
#include "platform/Bitmap.h"
#include "platform/SafeFile.h"
#include "platform/WorkThread.h"

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

const QByteArray kOld = "[Graph]\r\nXL-Koord=-30,000\r\nXR-Koord=30,000\r\n";
const QByteArray kNew = QByteArray("[Graph]\r\nXL-Koord=-10,000\r\n").repeated(40);

constexpr uid_t Nobody = 65534;
constexpr uid_t AnotherUser = 65533;

// Every entry under folder, by its name's bytes: its kind, a link's target, a file's contents. Two trees with the
// same snapshot hold the same files under the same names.
void snapshot(const QByteArray& folder, const QByteArray& prefix, QMap<QByteArray, QByteArray>& into) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        const QByteArray path = folder + '/' + name;
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0) continue;
        QByteArray what;
        if (S_ISLNK(info.st_mode)) {
            char to[PATH_MAX];
            const ssize_t n = ::readlink(path.constData(), to, sizeof to);
            what = "link " + QByteArray(to, int(std::max<ssize_t>(n, 0)));
        } else if (S_ISDIR(info.st_mode)) {
            what = "folder";
            snapshot(path, prefix + name + '/', into);
        } else if (S_ISFIFO(info.st_mode)) {
            what = "pipe";
        } else {
            QFile f(QFile::decodeName(path));
            const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            QByteArray bytes(int(info.st_size), '\0');
            if (fd >= 0) {
                bytes.resize(int(std::max<ssize_t>(::read(fd, bytes.data(), size_t(bytes.size())), 0)));
                ::close(fd);
            }
            what = "file " + bytes;
        }
        into[prefix + name] = what;
    }
    ::closedir(dir);
}

// Removes folder and everything in it, whatever bytes the names hold.
void removeTree(const QByteArray& folder) {
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..") continue;
            const QByteArray path = folder + '/' + name;
            struct stat info {};
            if (::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
                removeTree(path);
            else
                ::unlink(path.constData());
        }
        ::closedir(dir);
    }
    ::rmdir(folder.constData());
}

// Runs fn, in a child process as "nobody" when asked; its result, or -1 when the child did not end by itself.
int runAs(bool nobody, const std::function<int()>& fn) {
    if (!nobody) return fn();
    int channel[2];
    if (::pipe(channel) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(channel[0]);
        int result = -1;
        if (setgid(Nobody) == 0 && setuid(Nobody) == 0) result = fn();
        (void)!::write(channel[1], &result, sizeof result);
        _exit(0);
    }
    ::close(channel[1]);
    int result = -1;
    if (::read(channel[0], &result, sizeof result) != sizeof result) result = -1;
    ::close(channel[0]);
    waitpid(pid, nullptr, 0);
    return result;
}

// Runs fn in a child process without root's rights (as "nobody"); true when it returned true.
bool runAsNobody(const std::function<bool()>& fn) {
    const pid_t pid = fork();
    if (pid == 0) {
        const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && fn();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A formula library's set: five files whose old contents differ from their new ones. Two new ones are larger than
// a page, so that a full file system has no room for them even where they are written in place.
const QStringList kSet = {"lib.fmv", "lib.fmw", "lib.fmt", "lib.fmf", "lib.fmk"};
constexpr qsizetype LargeRepeats = 600;
QByteArray oldOf(const QString& name) {
    return "old " + name.toLatin1() + "\r\n";
}
QByteArray newOf(const QString& name) {
    const QByteArray line = "new " + name.toLatin1() + "\r\n";
    return name == "lib.fmw" || name == "lib.fmk" ? line.repeated(LargeRepeats) : line;
}

bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A folder that root and another user share, under a temporary folder anyone may pass; on a 64 KiB file system of
// its own (tmpfs) where a full disk is wanted, unmounted when the fixture goes.
class SharedFolder {
public:
    explicit SharedFolder(bool small) : path_(top_.filePath("shared")), bytes_(QFile::encodeName(path_)) {
        made_ = setMode(top_.path(), 0755) && QDir().mkdir(path_);
        mounted_ = made_ && small && ::mount("tmpfs", bytes_.constData(), "tmpfs", 0, "size=65536") == 0;
    }
    ~SharedFolder() {
        if (mounted_) ::umount2(bytes_.constData(), MNT_DETACH);
    }
    bool Made() const { return made_; }
    bool Mounted() const { return mounted_; }
    const QString& Path() const { return path_; }
    const QByteArray& Bytes() const { return bytes_; }
    QString FilePath(const QString& name) const { return QDir(path_).filePath(name); }
    // Fills the small file system to its last block.
    bool Fill() const {
        QFile filler(FilePath("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        return true;
    }
    // After Fill, frees the given number of blocks again.
    bool LeaveFree(qint64 blocks) const {
        struct statvfs fs {};
        if (::statvfs(bytes_.constData(), &fs) != 0) return false;
        const QString filler = FilePath("filler");
        return QFile::resize(filler, QFileInfo(filler).size() - blocks * qint64(fs.f_frsize)) && FreeBlocks() == blocks;
    }
    qint64 FreeBlocks() const {
        struct statvfs fs {};
        return ::statvfs(bytes_.constData(), &fs) == 0 ? qint64(fs.f_bfree) : -1;
    }
    // Where the blocks the file system holds are not those its files need: a file holding more or fewer blocks than
    // its size needs, free space other than what the files leave. Empty when they are.
    QString RoomAmiss() const {
        struct statvfs fs {};
        if (::statvfs(bytes_.constData(), &fs) != 0) return QStringLiteral("no statvfs");
        const qint64 block = qint64(fs.f_frsize);
        QString amiss;
        qint64 needed = 0;
        for (const QString& name : QDir(path_).entryList(QDir::Files | QDir::Hidden)) {
            struct stat info {};
            if (::stat(QFile::encodeName(FilePath(name)).constData(), &info) != 0) continue;
            const qint64 needs = (qint64(info.st_size) + block - 1) / block;
            needed += needs;
            const qint64 holds = qint64(info.st_blocks) * 512 / block;
            if (holds != needs)
                amiss += QStringLiteral("%1 holds %2 blocks for %3 bytes; ").arg(name).arg(holds).arg(info.st_size);
        }
        if (qint64(fs.f_bfree) != qint64(fs.f_blocks) - needed)
            amiss +=
                QStringLiteral("%1 blocks free where the files leave %2").arg(fs.f_bfree).arg(fs.f_blocks - needed);
        return amiss;
    }

private:
    QTemporaryDir top_;
    QString path_;
    QByteArray bytes_;
    bool made_ = false;
    bool mounted_ = false;
};

} // namespace

class TestSafeFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Nothing but the named files: no temporary file is left behind.
    QStringList entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void cleanup() {
        SetSafeWriteSpaceForTest(-1);
        SetSafeWriteFlushDelayForTest(0);
        SetSafeReadFailureForTest(QString(), 0);
        RefuseWorkThreadsForTest = false;
    }

    // A file is read whole or not at all, and the error number says why: no plain file (a pipe is not waited on,
    // a device not read), a folder, a file grown beyond the limit, a read that fails part-way. A file opened for a
    // reader that streams it is checked the same way (the failing read is that reader's to notice).
    void readWholeOrNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("plain file") << "file" << 0;
        QTest::newRow("missing") << "missing" << ENOENT;
        QTest::newRow("pipe") << "fifo" << EINVAL;
        QTest::newRow("pipe with a writer waiting") << "fifo with writer" << EINVAL;
        QTest::newRow("device") << "device" << EINVAL;
        QTest::newRow("link to a device") << "device link" << EINVAL;
        QTest::newRow("folder") << "folder" << EISDIR;
        QTest::newRow("larger than the limit") << "large" << EFBIG;
        QTest::newRow("I/O error") << "EIO" << EIO;
    }
    void readWholeOrNothing() {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QTemporaryDir dir;
        QString name = dir.filePath("f.txt");
        const QByteArray encoded = QFile::encodeName(name);
        const QByteArray bytes(1000, 'x');
        if (kind == "file" || kind == "EIO" || kind == "large") {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        if (kind == "large") QVERIFY(QFile::resize(name, 2000));
        if (kind.startsWith("fifo")) QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
        if (kind == "device") name = "/dev/zero";
        if (kind == "device link") QCOMPARE(::symlink("/dev/zero", encoded.constData()), 0);
        if (kind == "folder") QVERIFY(QDir().mkdir(name));
        if (kind == "EIO") SetSafeReadFailureForTest(name, EIO);
        // A writer waiting for a reader of the pipe: neither read may let it go on.
        pid_t writer = 0;
        const auto reap = qScopeGuard([&writer] {
            if (writer > 0 && waitpid(writer, nullptr, WNOHANG) == 0) {
                ::kill(writer, SIGKILL);
                waitpid(writer, nullptr, 0);
            }
        });
        if (kind == "fifo with writer") {
            writer = fork();
            if (writer == 0) {
                const int fd = ::open(encoded.constData(), O_WRONLY);
                _exit(fd >= 0 ? 1 : 0);
            }
            // Until the writer waits in its open for a reader.
            QFile wchan(QStringLiteral("/proc/%1/wchan").arg(writer));
            QElapsedTimer waited;
            waited.start();
            bool waiting = false;
            while (!waiting && waited.elapsed() < 5000) {
                waiting = wchan.open(QIODevice::ReadOnly) && wchan.readAll() == "wait_for_partner";
                wchan.close();
                if (!waiting) QThread::msleep(1);
            }
            if (!waiting) QSKIP("this system does not show where a process waits");
        }
        QByteArray read("old");
        QCOMPARE(SafeReadFile(name, read, 1500), error == 0);
        QCOMPARE(LastFileError(), error);
        QCOMPARE(read, error == 0 ? bytes : QByteArray());

        const int openError = error == EIO ? 0 : error;
        QFile file;
        QCOMPARE(SafeOpenFile(name, file, 1500), openError == 0);
        QCOMPARE(LastFileError(), openError);
        QCOMPARE(file.isOpen(), openError == 0);
        if (file.isOpen()) QCOMPARE(file.readAll(), bytes);

        if (writer > 0) {
            // Still waiting a while later: no reader ever opened the pipe (a released writer ends at once).
            int status = 0;
            QElapsedTimer later;
            later.start();
            pid_t ended = 0;
            while (ended == 0 && later.elapsed() < 200) {
                ended = waitpid(writer, &status, WNOHANG);
                QThread::msleep(1);
            }
            QCOMPARE(ended, 0);
            // Release it with a reader of our own and see that it only then got through.
            const int fd = ::open(encoded.constData(), O_RDONLY);
            QVERIFY(fd >= 0);
            QCOMPARE(waitpid(writer, &status, 0), writer);
            ::close(fd);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 1);
            writer = 0;
        }
    }

    void replacesAndKeepsMode() {
        const QString file = path("mode.ini");
        putBytes(file, kOld);
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        QString error;
        QVERIFY2(SafeWriteFile(file, kNew, &error), qPrintable(error));
        QCOMPARE(fileBytes(file), kNew);
        QCOMPARE(QFile::permissions(file) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(SafeWriteFile(path("fresh.txt"), QByteArray()));
        QCOMPARE(QFileInfo(path("fresh.txt")).size(), 0);
        QCOMPARE(entries(dir_.path()), QStringList({"fresh.txt", "mode.ini"}));
    }

    // The disk fills at several points of the write: the old file stays, failure is returned.
    void fullDiskKeepsOldFile_data() {
        QTest::addColumn<qint64>("space");
        QTest::newRow("nothing free") << qint64(0);
        QTest::newRow("a few bytes") << qint64(7);
        QTest::newRow("all but one") << qint64(kNew.size() - 1);
    }
    void fullDiskKeepsOldFile() {
        QFETCH(qint64, space);
        QTemporaryDir dir;
        const QString file = dir.filePath("Global.ini");
        putBytes(file, kOld);
        SetSafeWriteSpaceForTest(space);
        QString error;
        QVERIFY(!SafeWriteFile(file, kNew, &error));
        QVERIFY(error.contains("space", Qt::CaseInsensitive));
        QCOMPARE(fileBytes(file), kOld);
        QCOMPARE(entries(dir.path()), QStringList("Global.ini"));
    }

    // A real small file system: as full as it gets, then a bigger file must not replace the old one.
    void fullTmpfsKeepsOldFile() {
        if (geteuid() != 0) QSKIP("mounting a file system needs root");
        QTemporaryDir mountPoint;
        if (mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no tmpfs can be mounted here");
        const QString file = mountPoint.filePath("values.txt");
        putBytes(file, kOld);
        // Fill the rest of the file system.
        {
            QFile filler(mountPoint.filePath("filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
        }
        QString error;
        const bool written = SafeWriteFile(file, QByteArray(16384, 'y'), &error);
        const QByteArray after = fileBytes(file);
        const QStringList left = entries(mountPoint.path());
        umount2(QFile::encodeName(mountPoint.path()).constData(), MNT_DETACH);
        QVERIFY(!written);
        QVERIFY(error.contains("space", Qt::CaseInsensitive));
        QCOMPARE(after, kOld);
        QCOMPARE(left, QStringList({"filler", "values.txt"}));
    }

    void refusesWhatCannotBeWritten() {
        const QString locked = path("locked.txt");
        putBytes(locked, kOld);
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup));
        QVERIFY(!SafeWriteFile(locked, kNew));
        QCOMPARE(fileBytes(locked), kOld);
        QVERIFY(!SafeWriteFile(path("no-such-folder/x.txt"), kNew));
        QVERIFY(!QFileInfo::exists(path("no-such-folder")));
        QVERIFY(QDir(dir_.path()).mkdir("folder.ini"));
        QVERIFY(!SafeWriteFile(path("folder.ini"), kNew));
        QVERIFY(QFileInfo(path("folder.ini")).isDir());
    }

    // A folder that takes no new file: a writable file in it is updated in place, even on a full disk
    // nothing of the old contents is lost.
    void readOnlyFolderUpdatesInPlace() {
        QTemporaryDir dir;
        const QString file = dir.filePath("Col.ini");
        putBytes(file, kOld);
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions(0x6666)));
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x5555)));
        const auto write = [&] { return SafeWriteFile(file, kNew); };
        const auto writeOnFullDisk = [&] {
            SetSafeWriteSpaceForTest(10);
            return !SafeWriteFile(file, kOld + kNew) && fileBytes(file) == kNew;
        };
        const bool root = geteuid() == 0;
        QVERIFY(root ? runAsNobody(write) : write());
        QCOMPARE(fileBytes(file), kNew);
        QVERIFY(root ? runAsNobody(writeOnFullDisk) : writeOnFullDisk());
        QCOMPARE(fileBytes(file), kNew);
        QCOMPARE(entries(dir.path()), QStringList("Col.ini"));
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
    }

    // Pictures are encoded in memory and written through the same routine.
    void pictureWrittenWhole() {
        QTemporaryDir dir;
        const QString file = dir.filePath("picture.bmp");
        Bitmap red(20, 10);
        red.Image().fill(Qt::red);
        QVERIFY(red.SaveToFile(file, "BMP"));
        const QByteArray saved = fileBytes(file);
        Bitmap read;
        QVERIFY(read.LoadFromFile(file));
        QCOMPARE(read.Image().pixel(19, 9), QColor(Qt::red).rgb());
        Bitmap blue(40, 40);
        blue.Image().fill(Qt::blue);
        SetSafeWriteSpaceForTest(100);
        QVERIFY(!blue.SaveToFile(file, "BMP"));
        QCOMPARE(fileBytes(file), saved);
        QVERIFY(!blue.SaveToFile(dir.filePath("x.none"), "no-such-format"));
        QCOMPARE(entries(dir.path()), QStringList("picture.bmp"));
    }

    // A name that is a link, or a chain of links, is written where the chain ends: every link stays the link it was
    // and the file it finally names gets the contents; a last link pointing nowhere makes the file it names. A chain
    // that leads round in a circle is refused with ELOOP and nothing is made. No temporary file is left in either
    // folder.
    void writesTheFileTheNamePointsTo_data() {
        QTest::addColumn<QStringList>("links"); // "name>target", made in this order; "sub/" is another folder
        QTest::addColumn<QString>("written");   // the name given
        QTest::addColumn<QString>("target");    // the file that gets the contents; empty: refused
        QTest::newRow("one link") << QStringList{"l1.anf>other.anf"} << "l1.anf"
                                  << "other.anf";
        QTest::newRow("chain of two") << QStringList{"l1.anf>other.anf", "l2.anf>l1.anf"} << "l2.anf"
                                      << "other.anf";
        QTest::newRow("chain of three through another folder")
            << QStringList{"sub/l1.anf>../other.anf", "l2.anf>sub/l1.anf", "l3.anf>@/l2.anf"} << "l3.anf"
            << "other.anf";
        QTest::newRow("chain ending in another folder")
            << QStringList{"l1.anf>sub/inner.anf", "l2.anf>l1.anf"} << "l2.anf"
            << "sub/inner.anf";
        QTest::newRow("last link points nowhere") << QStringList{"l1.anf>new.anf", "l2.anf>l1.anf"} << "l2.anf"
                                                  << "new.anf";
        QTest::newRow("loop of two") << QStringList{"l1.anf>l2.anf", "l2.anf>l1.anf"} << "l1.anf"
                                     << "";
        QTest::newRow("link to itself") << QStringList{"l1.anf>l1.anf"} << "l1.anf"
                                        << "";
        QTest::newRow("loop behind a link")
            << QStringList{"l1.anf>l2.anf", "l2.anf>l3.anf", "l3.anf>l2.anf"} << "l1.anf"
            << "";
    }
    void writesTheFileTheNamePointsTo() {
        QFETCH(QStringList, links);
        QFETCH(QString, written);
        QFETCH(QString, target);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        const QByteArray old = "1.500000\r\n";
        const QByteArray fresh = "2.500000\r\n3.500000\r\n";
        putBytes(dir.filePath("other.anf"), old);
        putBytes(dir.filePath("sub/inner.anf"), old);
        QMap<QString, QByteArray> made; // each link and what it points to
        for (const QString& link : links) {
            const QString name = link.section(u'>', 0, 0);
            QByteArray to = QFile::encodeName(link.section(u'>', 1));
            to.replace("@", QFile::encodeName(dir.path())); // an absolute target
            QCOMPARE(::symlink(to.constData(), QFile::encodeName(dir.filePath(name)).constData()), 0);
            made[name] = to;
        }
        QString error;
        QCOMPARE(SafeWriteFile(dir.filePath(written), fresh, &error), !target.isEmpty());
        if (target.isEmpty()) {
            QCOMPARE(LastFileError(), ELOOP);
            QVERIFY(!error.isEmpty());
        } else {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(fileBytes(dir.filePath(target)), fresh);
            QCOMPARE(QFileInfo(dir.filePath(target)).isSymLink(), false);
        }
        for (auto it = made.cbegin(); it != made.cend(); ++it) {
            char to[PATH_MAX];
            const ssize_t n = ::readlink(QFile::encodeName(dir.filePath(it.key())).constData(), to, sizeof to);
            QCOMPARE(QByteArray(to, int(std::max<ssize_t>(n, 0))), it.value());
        }
        for (const QString& file : {QStringLiteral("other.anf"), QStringLiteral("sub/inner.anf")})
            if (file != target) QCOMPARE(fileBytes(dir.filePath(file)), old);
        // Nothing but the files and links of the case.
        for (const QString& folder : {dir.path(), dir.filePath("sub")})
            for (const QString& entry : entries(folder))
                QVERIFY2(!entry.startsWith(u'.'), qPrintable(entry));
        if (target != "new.anf") QVERIFY(!QFileInfo::exists(dir.filePath("new.anf")));
    }

    // A ".." after a link to a folder leaves the folder the link leads to, as the system takes the name: the writer
    // replaces the file the name means, the reader reads that same file, and the file the name looks like as text
    // stays as it was.
    void dotDotAfterAFolderLink_data() {
        QTest::addColumn<QStringList>("links"); // "name>target" in the folder proj; "@" is proj's absolute path
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("target"); // the file of proj that gets the contents
        QTest::newRow("relative folder link") << QStringList{"x/dl>../y"} << "x/dl/../lex.anf"
                                              << "lex.anf";
        QTest::newRow("absolute folder link") << QStringList{"x/dl>@/y"} << "x/dl/../lex.anf"
                                              << "lex.anf";
        QTest::newRow("link to a folder two deep") << QStringList{"x/dl>../y/inner"} << "x/dl/../lex.anf"
                                                   << "y/lex.anf";
        QTest::newRow("file link climbing through a folder link")
            << QStringList{"x/dl>../y", "x/lk.anf>dl/../lex.anf"} << "x/lk.anf"
            << "lex.anf";
    }
    void dotDotAfterAFolderLink() {
        QFETCH(QStringList, links);
        QFETCH(QString, written);
        QFETCH(QString, target);
        QTemporaryDir dir;
        QDir proj(dir.path());
        QVERIFY(proj.mkpath("x") && proj.mkpath("y/inner"));
        const QByteArray five = "5.000000\r\n";
        const QByteArray sevenEight = "7.000000\r\n8.000000\r\n";
        putBytes(proj.filePath("lex.anf"), five);
        putBytes(proj.filePath("x/lex.anf"), sevenEight);
        putBytes(proj.filePath("y/lex.anf"), five);
        const QMap<QString, QByteArray> before{{"lex.anf", five}, {"x/lex.anf", sevenEight}, {"y/lex.anf", five}};
        for (const QString& link : links) {
            QByteArray to = QFile::encodeName(link.section(u'>', 1));
            to.replace("@", QFile::encodeName(dir.path()));
            QCOMPARE(::symlink(to.constData(), QFile::encodeName(proj.filePath(link.section(u'>', 0, 0))).constData()),
                     0);
        }
        const QByteArray fresh = "1.500000\r\n2.500000\r\n4.250000\r\n";
        const QString name = proj.filePath(written);
        QCOMPARE(ResolveFileName(name).Path, QFile::encodeName(proj.filePath(target)));
        QString error;
        QVERIFY2(SafeWriteFile(name, fresh, &error), qPrintable(error));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(fileBytes(proj.filePath(it.key())), it.key() == target ? fresh : it.value());
        QByteArray read;
        QVERIFY(SafeReadFile(name, read, 1000));
        QCOMPARE(read, fresh);
        // A set follows the same name.
        QVERIFY(SafeWriteFiles({{name, sevenEight}}, &error));
        QCOMPARE(fileBytes(proj.filePath(target)), sevenEight);
        for (const QString& folder : {QStringLiteral("."), QStringLiteral("x"), QStringLiteral("y")})
            for (const QString& entry : entries(proj.filePath(folder)))
                QVERIFY2(!entry.startsWith(u'.'), qPrintable(entry));
    }

    // A name holding a NUL is refused by every writer and reader with its reason: the system would take the name
    // only up to the NUL, which is another file.
    void refusesANameHoldingANul_data() {
        QTest::addColumn<QString>("use");
        QTest::newRow("write") << "write";
        QTest::newRow("write a set") << "set";
        QTest::newRow("read") << "read";
        QTest::newRow("open") << "open";
    }
    void refusesANameHoldingANul() {
        QFETCH(QString, use);
        QTemporaryDir dir;
        const QString victim = dir.filePath("victimlib");
        putBytes(victim, kOld);
        const QString name = victim + QChar(0) + "x.fmv";
        bool ok = true;
        QString error;
        QByteArray read;
        QFile file;
        if (use == "write")
            ok = SafeWriteFile(name, kNew, &error);
        else if (use == "set")
            ok = SafeWriteFiles({{dir.filePath("other.fmw"), kNew}, {name, kNew}}, &error);
        else if (use == "read")
            ok = SafeReadFile(name, read, 1000, &error);
        else
            ok = SafeOpenFile(name, file, 1000, &error);
        QVERIFY(!ok);
        QCOMPARE(LastFileError(), EILSEQ);
        QVERIFY(!error.isEmpty());
        QVERIFY(read.isEmpty() && !file.isOpen());
        QCOMPARE(fileBytes(victim), kOld);
        QCOMPARE(entries(dir.path()), QStringList("victimlib"));
    }

    // Under a file size limit (ulimit -f) a save fails with EFBIG and its reason instead of ending the program: the
    // temporary file is removed and the earlier file kept. The writer does this itself, in a child process set up
    // as a fresh program would be (the signal at its default) without the program's main.
    void fileSizeLimitFailsTheSave_data() {
        QTest::addColumn<bool>("set");
        QTest::addColumn<bool>("existing");
        QTest::newRow("over an existing file") << false << true;
        QTest::newRow("a new file") << false << false;
        QTest::newRow("a set") << true << true;
    }
    void fileSizeLimitFailsTheSave() {
        QFETCH(bool, set);
        QFETCH(bool, existing);
        constexpr rlim_t Limit = 100 * 1024;
        QTemporaryDir dir;
        const QString file = dir.filePath("graph.bmp");
        const QString partner = dir.filePath("graph.txt");
        if (existing) putBytes(file, kOld);
        const QByteArray large(qsizetype(Limit) * 3, 'p');
        const pid_t pid = fork();
        if (pid == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{Limit, Limit};
            QString error;
            const bool written =
                ::setrlimit(RLIMIT_FSIZE, &limit) == 0 &&
                (set ? SafeWriteFiles({{partner, kNew}, {file, large}}, &error) : SafeWriteFile(file, large, &error));
            _exit(!written && LastFileError() == EFBIG && !error.isEmpty() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(pid, &status, 0), pid);
        QVERIFY2(!WIFSIGNALED(status), "the writer was ended by a signal");
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(entries(dir.path()), existing ? QStringList("graph.bmp") : QStringList());
        if (existing) QCOMPARE(fileBytes(file), kOld);
    }

    // Every name the folder takes is written, the longest (255 bytes) included, alone and in a set, new and over an
    // existing file: the temporary file beside it needs no room in the name.
    void writesEveryNameTheFolderTakes_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("250 bytes") << QString(246, u'a') + ".anf";
        QTest::newRow("255 bytes") << QString(251, u'a') + ".anf";
        // 125 letters of two bytes each and one of one byte: 251 bytes before the extension.
        QTest::newRow("255 bytes of letters beyond ASCII") << QString(125, QChar(0x0416)) + u'a' + ".anf";
        QTest::newRow("255 bytes, no extension") << QString(255, u'b');
    }
    void writesEveryNameTheFolderTakes() {
        QFETCH(QString, name);
        QCOMPARE(QFile::encodeName(name).size() <= 255, true);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        QString error;
        QVERIFY2(SafeWriteFile(file, kOld, &error), qPrintable(error));
        QCOMPARE(fileBytes(file), kOld);
        QVERIFY2(SafeWriteFile(file, kNew, &error), qPrintable(error));
        QCOMPARE(fileBytes(file), kNew);
        const QString partner = dir.filePath(name.left(name.size() - 1) + u'x');
        QVERIFY(SafeWriteFiles({{file, kOld}, {partner, kNew}}, &error));
        QCOMPARE(fileBytes(file), kOld);
        QCOMPARE(fileBytes(partner), kNew);
        QStringList expected{name, QFileInfo(partner).fileName()};
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
    }

    // The writer writes what the system writes through the same name, or refuses as the system refuses and with its
    // reason. Each row builds the same tree twice: the writer saves through the name in one, a plain open for writing
    // (O_CREAT | O_TRUNC, without waiting) writes through it in the other, and the two trees must end alike. Only a
    // pipe is refused where the system would open it: the writer writes no pipe.
    void writesAsTheSystemDoes_data() {
        QTest::addColumn<QByteArrayList>("tree"); // "f name" file, "d name" folder, "s name" sticky folder open to
                                                  // all, "p name" pipe, "l name>target" link, "o name>target"
                                                  // another user's link, "g name" another user's file open to all
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("ownError"); // the writer's refusal where it differs from the system's; 0: the same
        QTest::addColumn<bool>("nobody");  // the writer and the system run as an unprivileged user
        QTest::newRow("link to a Latin-1 name")
            << QByteArrayList{"f Messwerte_M\xfcller.anf", "l link.anf>Messwerte_M\xfcller.anf"}
            << QByteArray("link.anf") << 0 << false;
        QTest::newRow("link into a folder of a Latin-1 name")
            << QByteArrayList{"d Ordner_\xe4", "f Ordner_\xe4/a.anf", "l link.anf>Ordner_\xe4/a.anf"}
            << QByteArray("link.anf") << 0 << false;
        QTest::newRow("target ending in a slash, a file")
            << QByteArrayList{"f x.anf", "l slashlink.anf>x.anf/"} << QByteArray("slashlink.anf") << 0 << false;
        QTest::newRow("target ending in a slash, nothing")
            << QByteArrayList{"l slashlink.anf>y.anf/"} << QByteArray("slashlink.anf") << 0 << false;
        QTest::newRow("dangling link") << QByteArrayList{"l dl.anf>new.anf"} << QByteArray("dl.anf") << 0 << false;
        QTest::newRow("dangling chain into a folder")
            << QByteArrayList{"d sub", "l a.anf>b.anf", "l b.anf>sub/c.anf"} << QByteArray("a.anf") << 0 << false;
        QTest::newRow("dangling link into no folder")
            << QByteArrayList{"l dl.anf>nowhere/new.anf"} << QByteArray("dl.anf") << 0 << false;
        QTest::newRow("pipe") << QByteArrayList{"p pipe.anf"} << QByteArray("pipe.anf") << EINVAL << false;
        QTest::newRow("link to a pipe") << QByteArrayList{"p pipe.anf", "l lp.anf>pipe.anf"} << QByteArray("lp.anf")
                                        << EINVAL << false;
        QTest::newRow("chain") << QByteArrayList{"f t.anf", "l l1.anf>t.anf", "l l2.anf>l1.anf", "l l3.anf>l2.anf"}
                               << QByteArray("l3.anf") << 0 << false;
        QTest::newRow("loop") << QByteArrayList{"l l1.anf>l2.anf", "l l2.anf>l1.anf"} << QByteArray("l1.anf") << 0
                              << false;
        QTest::newRow("dl/.. after a folder link")
            << QByteArrayList{"d x", "d y", "d y/inner", "f x/lex.anf", "f y/lex.anf", "l x/dl>../y/inner"}
            << QByteArray("x/dl/../lex.anf") << 0 << false;
        QTest::newRow("dl/.. after a dangling link")
            << QByteArrayList{"f lex.anf", "l dl>nowhere"} << QByteArray("dl/../lex.anf") << 0 << false;
        QTest::newRow("dl/.. itself") << QByteArrayList{"d y", "l dl>y"} << QByteArray("dl/..") << 0 << false;
        QTest::newRow("another user's link in a sticky folder")
            << QByteArrayList{"f mine.anf", "s st", "o st/l.anf>../mine.anf"} << QByteArray("st/l.anf") << 0 << false;
        QTest::newRow("another user's file in a sticky folder")
            << QByteArrayList{"s st", "g st/theirs.anf"} << QByteArray("st/theirs.anf") << 0 << true;
    }
    void writesAsTheSystemDoes() {
        QFETCH(QByteArrayList, tree);
        QFETCH(QByteArray, name);
        QFETCH(int, ownError);
        QFETCH(bool, nobody);
        const bool root = geteuid() == 0;
        const bool otherUsers = std::any_of(
            tree.begin(), tree.end(), [](const QByteArray& e) { return e.startsWith("o ") || e.startsWith("g "); });
        if ((otherUsers || nobody) && !root) QSKIP("files of another user are made by root only");
        if (QTest::currentDataTag() == QByteArray("another user's link in a sticky folder")) {
            QFile setting(QStringLiteral("/proc/sys/fs/protected_symlinks"));
            if (!setting.open(QIODevice::ReadOnly) || setting.readAll().trimmed() != "1")
                QSKIP("the system does not protect links in sticky folders here (fs.protected_symlinks is off)");
        }
        QTemporaryDir base;
        if (nobody) QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
        const QByteArray twins[2] = {QFile::encodeName(base.filePath("writer")),
                                     QFile::encodeName(base.filePath("system"))};
        const auto removeTwins = qScopeGuard([&twins] {
            for (const QByteArray& root : twins)
                removeTree(root);
        });
        const QByteArray old = "old contents\r\n";
        const QByteArray fresh = "1.500000\r\n2.500000\r\n";
        for (const QByteArray& root : twins) {
            QCOMPARE(::mkdir(root.constData(), 0777), 0);
            if (nobody) QCOMPARE(::chmod(root.constData(), 0777), 0);
            for (const QByteArray& entry : tree) {
                const QByteArray what = entry.left(1);
                const QByteArray rest = entry.mid(2);
                const qsizetype arrow = rest.indexOf('>');
                const QByteArray path = root + '/' + (arrow < 0 ? rest : rest.left(arrow));
                const QByteArray target = arrow < 0 ? QByteArray() : rest.mid(arrow + 1);
                if (what == "f" || what == "g") {
                    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                    QVERIFY(fd >= 0);
                    QCOMPARE(::write(fd, old.constData(), size_t(old.size())), ssize_t(old.size()));
                    ::close(fd);
                    if (what == "g") {
                        QCOMPARE(::chown(path.constData(), AnotherUser, AnotherUser), 0);
                        QCOMPARE(::chmod(path.constData(), 0666), 0);
                    }
                } else if (what == "d") {
                    QCOMPARE(::mkdir(path.constData(), 0755), 0);
                } else if (what == "s") {
                    QCOMPARE(::mkdir(path.constData(), 0777), 0);
                    QCOMPARE(::chmod(path.constData(), 01777), 0);
                } else if (what == "p") {
                    QCOMPARE(::mkfifo(path.constData(), 0666), 0);
                } else {
                    QCOMPARE(::symlink(target.constData(), path.constData()), 0);
                    if (what == "o") QCOMPARE(::lchown(path.constData(), AnotherUser, AnotherUser), 0);
                }
            }
        }
        const QByteArray written = twins[0] + '/' + name;
        const QByteArray opened = twins[1] + '/' + name;
        const int writerError =
            runAs(nobody, [&] { return SafeWriteFile(QFile::decodeName(written), fresh) ? 0 : LastFileError(); });
        const int systemError = runAs(nobody, [&] {
            const int fd = ::open(opened.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
            if (fd < 0) return errno;
            const bool whole = ::write(fd, fresh.constData(), size_t(fresh.size())) == ssize_t(fresh.size());
            ::close(fd);
            return whole ? 0 : EIO;
        });
        QCOMPARE(writerError, ownError != 0 ? ownError : systemError);
        QMap<QByteArray, QByteArray> byWriter, bySystem;
        snapshot(twins[0], QByteArray(), byWriter);
        snapshot(twins[1], QByteArray(), bySystem);
        QCOMPARE(byWriter, bySystem);
    }

    // A save by an ordinary user is all or nothing, whichever way the writer has to go: a temporary file renamed
    // over the old one, or the file written where it stands because the folder refuses the rename (a sticky folder
    // and another user's file) or any new file (a read-only folder). The files are root's, made as on a shared
    // machine; a child process gives up root and saves. After it, every file is byte for byte old or the whole set
    // new, and the folder holds nothing but the set: no temporary file, no backup.
    void saveByAUserIsAllOrNothing_data() {
        QTest::addColumn<QString>("folder"); // "own": the user's; "sticky": root's, 1777; "read-only": root's, 555
        QTest::addColumn<QString>("modes");  // of lib.fmv, .fmw, .fmt, .fmf, .fmk, all root's
        QTest::addColumn<QString>("mine");   // a file of the set that is the user's own, or none
        QTest::addColumn<QString>("limit");  // "full": a full file system; "disk": room for the new files only once;
                                             // "size": a file size limit below the large files
        QTest::addColumn<int>("error");      // of the save, 0 when it is written
        QTest::addColumn<bool>("set");       // the five files as a set, or lib.fmw alone
        const QString all = "666 666 666 666 666", writeOnly = "666 622 666 666 666";
        struct Row {
            const char* name;
            QString folder, modes, mine, limit;
            int error;
        };
        const Row rows[] = {
            {"sticky folder, another user's files", "sticky", all, "", "", 0},
            {"sticky folder, a write-only file", "sticky", writeOnly, "", "", 0},
            {"sticky folder, a file the user may not write", "sticky", "666 644 666 666 666", "", "", EACCES},
            {"read-only folder", "read-only", all, "", "", 0},
            {"read-only folder, a write-only file", "read-only", writeOnly, "", "", 0},
            {"own folder, a write-only file", "own", writeOnly, "", "", 0},
            {"own folder, a read-only file", "own", "666 444 666 666 666", "", "", EACCES},
            {"full file system, sticky folder", "sticky", writeOnly, "", "full", ENOSPC},
            {"full file system, read-only folder", "read-only", writeOnly, "", "full", ENOSPC},
            {"full disk, sticky folder, one file the user's", "sticky", all, "lib.fmv", "disk", ENOSPC},
            {"file size limit, own folder", "own", all, "", "size", EFBIG},
            {"file size limit, sticky folder", "sticky", writeOnly, "", "size", EFBIG},
        };
        for (const Row& row : rows)
            for (const bool set : {false, true})
                QTest::addRow("%s, %s", row.name, set ? "set" : "single")
                    << row.folder << row.modes << row.mine << row.limit << row.error << set;
    }
    void saveByAUserIsAllOrNothing() {
        QFETCH(QString, folder);
        QFETCH(QString, modes);
        QFETCH(QString, mine);
        QFETCH(QString, limit);
        QFETCH(int, error);
        QFETCH(bool, set);
        if (geteuid() != 0) QSKIP("making another user's files needs root");
        constexpr rlim_t SizeLimit = 4096;
        const SharedFolder folderFixture(limit == "full");
        QVERIFY(folderFixture.Made());
        if (limit == "full" && !folderFixture.Mounted()) QSKIP("no tmpfs can be mounted here");
        const QString& shared = folderFixture.Path();
        const QByteArray& sharedBytes = folderFixture.Bytes();
        const bool mounted = folderFixture.Mounted();
        const QStringList fileModes = modes.split(' ');
        QList<SafeFileContents> files;
        qint64 newBytes = 0;
        for (qsizetype i = 0; i < kSet.size(); ++i) {
            const QString file = QDir(shared).filePath(kSet[i]);
            putBytes(file, oldOf(kSet[i]));
            QVERIFY(setMode(file, mode_t(fileModes[i].toUInt(nullptr, 8))));
            if (kSet[i] == mine) QCOMPARE(::chown(QFile::encodeName(file).constData(), Nobody, Nobody), 0);
            files.append({file, newOf(kSet[i])});
            newBytes += newOf(kSet[i]).size();
        }
        QStringList expectedEntries = kSet;
        if (mounted) {
            QVERIFY(folderFixture.Fill());
            expectedEntries.append("filler");
        }
        expectedEntries.sort();
        if (folder == "own") QCOMPARE(::chown(sharedBytes.constData(), Nobody, Nobody), 0);
        QVERIFY(setMode(shared, folder == "sticky" ? 01777 : folder == "read-only" ? 0555 : 0755));
        const QString single = QDir(shared).filePath("lib.fmw");

        const int result = runAs(true, [&] {
            const rlimit size{SizeLimit, SizeLimit};
            if (limit == "size" && ::setrlimit(RLIMIT_FSIZE, &size) != 0) return -2;
            if (limit == "disk") SetSafeWriteSpaceForTest(set ? newBytes : newOf("lib.fmw").size());
            const bool written = set ? SafeWriteFiles(files) : SafeWriteFile(single, newOf("lib.fmw"));
            return written ? 0 : LastFileError();
        });

        QCOMPARE(result, error);
        for (const QString& name : kSet) {
            const bool renewed = error == 0 && (set || name == "lib.fmw");
            QCOMPARE(fileBytes(QDir(shared).filePath(name)), renewed ? newOf(name) : oldOf(name));
        }
        QCOMPARE(entries(shared), expectedEntries);
    }

    // A save in place secures, before its first write, what every file of the set needs: the space for all of them,
    // and a file size limit that takes the old contents an undo would write back as well as the new ones. Where that
    // fails, nothing is touched. A disk failing in a write all the same is told file by file: which file holds the
    // new contents, which neither. The folder is root's and read-only, so the user writes every file in place, and
    // cannot read the write-only ones (mode 622) to put them back.
    void inPlaceSetSecuredFirst_data() {
        QTest::addColumn<QString>("modes");    // of lib.fmv, .fmw, .fmt, .fmf, .fmk, all root's
        QTest::addColumn<QString>("oldSizes"); // of their contents, in bytes
        QTest::addColumn<QString>("newSizes");
        QTest::addColumn<QString>("limit");   // "full": a full file system; "full, size": and a file size limit
        QTest::addColumn<QString>("failing"); // the file whose write the disk fails half-way (EIO), or none
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("failed");   // the file the failure names
        QTest::addColumn<QString>("after");    // what each file holds after it: old, new, or neither
        QTest::addColumn<QStringList>("said"); // what the message says of the files left
        QTest::newRow("two write-only files, full disk") << "666 622 622 666 666"
                                                         << "14 14 14 14 14"
                                                         << "14 14 9000 14 14"
                                                         << "full"
                                                         << "" << ENOSPC << "lib.fmt"
                                                         << "old old old old old" << QStringList();
        QTest::newRow("an undo beyond the file size limit") << "666 666 666 666 622"
                                                            << "14 14 8992 14 14"
                                                            << "14 14 5000 7000 7000"
                                                            << "full, size"
                                                            << "" << EFBIG << "lib.fmt"
                                                            << "old old old old old" << QStringList();
        QTest::newRow("the disk fails in the second write-only file")
            << "666 666 622 666 622"
            << "14 14 14 14 14"
            << "20 20 20 20 20"
            << ""
            << "lib.fmk" << EIO << "lib.fmk"
            << "old old new old neither"
            << QStringList{"lib.fmt was not put back: it holds the new contents.",
                           "lib.fmk was not put back: it holds neither its old contents nor the new ones."};
    }
    void inPlaceSetSecuredFirst() {
        QFETCH(QString, modes);
        QFETCH(QString, oldSizes);
        QFETCH(QString, newSizes);
        QFETCH(QString, limit);
        QFETCH(QString, failing);
        QFETCH(int, error);
        QFETCH(QString, failed);
        QFETCH(QString, after);
        QFETCH(QStringList, said);
        if (geteuid() != 0) QSKIP("making another user's files needs root");
        constexpr rlim_t SizeLimit = 8000;
        const bool full = limit.startsWith("full");
        const SharedFolder folderFixture(full);
        QVERIFY(folderFixture.Made());
        if (full && !folderFixture.Mounted()) QSKIP("no tmpfs can be mounted here");
        const QString& shared = folderFixture.Path();
        const auto contents = [](const QString& name, const char* kind, int size) {
            return (QByteArray(kind) + ' ' + name.toLatin1() + "\r\n").repeated(size).left(size);
        };
        const QStringList fileModes = modes.split(' '), olds = oldSizes.split(' '), news = newSizes.split(' ');
        QList<SafeFileContents> files;
        for (qsizetype i = 0; i < kSet.size(); ++i) {
            const QString file = QDir(shared).filePath(kSet[i]);
            putBytes(file, contents(kSet[i], "old", olds[i].toInt()));
            QVERIFY(setMode(file, mode_t(fileModes[i].toUInt(nullptr, 8))));
            files.append({file, contents(kSet[i], "new", news[i].toInt())});
        }
        if (folderFixture.Mounted()) QVERIFY(folderFixture.Fill());
        QVERIFY(setMode(shared, 0555));
        const QString failingFile = failing.isEmpty() ? QString() : QDir(shared).filePath(failing);

        // The child tells the error, or -3 when the message leaves out what it must say.
        const int result = runAs(true, [&] {
            const rlimit size{SizeLimit, SizeLimit};
            if (limit.endsWith("size") && ::setrlimit(RLIMIT_FSIZE, &size) != 0) return -2;
            SetSafeWriteFailureForTest(failingFile, EIO);
            if (SafeWriteFiles(files)) return 0;
            if (LastFailedFileName() != QDir(shared).filePath(failed)) return -4;
            const QString message = FileWriteFailedText(LastFailedFileName());
            for (const QString& words : said)
                if (!message.contains(QDir::toNativeSeparators(QDir(shared).filePath(words)))) return -3;
            if (said.isEmpty() && message.contains("put back")) return -3;
            return LastFileError();
        });

        QCOMPARE(result, error);
        const QStringList held = after.split(' ');
        for (qsizetype i = 0; i < kSet.size(); ++i) {
            const QByteArray bytes = fileBytes(QDir(shared).filePath(kSet[i]));
            const QByteArray old = contents(kSet[i], "old", olds[i].toInt());
            const QByteArray renewed = contents(kSet[i], "new", news[i].toInt());
            const QString found = bytes == old ? "old" : bytes == renewed ? "new" : "neither";
            QVERIFY2(found == held[i], qPrintable(kSet[i] + QStringLiteral(" holds ") + found));
        }
    }

    // A save in place leaves every file with the blocks its contents need, written or refused: what it reserved is
    // given back where a later file finds no room, where the undo puts the old contents back, where a file grows
    // shorter (whose every byte is compared: no old tail may stay) and where an earlier save left blocks past a file's
    // end. The files are root's in a folder that makes the user write them in place, on a small file system with a
    // number of blocks left free; after the save each file holds the blocks its size needs, and the free space is what
    // the files leave.
    void inPlaceSaveLeavesTheRoomItNeeds_data() {
        QTest::addColumn<QString>("folder");   // "read-only": root's, 555; "sticky": root's, 1777
        QTest::addColumn<QString>("modes");    // of lib.fmv, .fmw, .fmt, .fmf, .fmk, all root's
        QTest::addColumn<QString>("oldSizes"); // of their contents, in bytes
        QTest::addColumn<QString>("newSizes");
        QTest::addColumn<int>("freeBlocks");  // left free before the save
        QTest::addColumn<int>("pastTheEnd");  // bytes an earlier save left reserved past the end of lib.fmt
        QTest::addColumn<QString>("failing"); // the file whose write the disk fails half-way (EIO), or none
        QTest::addColumn<bool>("set");        // the five files as a set, or lib.fmt alone
        QTest::addColumn<int>("error");
        const QString all = "666 666 666 666 666";
        const QString growing = "14 14 1150 14 14", grown = "14 14 9000 14 9000";
        const QString longer = "14 9000 9000 14 9000", shorter = "14 100 100 14 100";
        QTest::newRow("growing, the last file finds no room")
            << "read-only" << all << growing << grown << 3 << 0 << "" << true << ENOSPC;
        QTest::newRow("growing, written") << "read-only" << all << growing << grown << 4 << 0 << "" << true << 0;
        QTest::newRow("growing, the disk fails in the last file")
            << "read-only" << all << growing << grown << 4 << 0 << "lib.fmk" << true << EIO;
        QTest::newRow("growing shorter") << "read-only" << all << longer << shorter << 1 << 0 << "" << true << 0;
        QTest::newRow("growing shorter, a write-only file")
            << "read-only"
            << "666 666 622 666 666" << longer << shorter << 1 << 0 << "" << true << 0;
        QTest::newRow("growing shorter, sticky folder")
            << "sticky" << all << longer << shorter << 5 << 0 << "" << true << 0;
        QTest::newRow("blocks left past the end")
            << "read-only" << all << growing << growing << 1 << 8192 << "" << true << 0;
        QTest::newRow("alone, growing, no room")
            << "read-only" << all << growing << grown << 1 << 0 << "" << false << ENOSPC;
        QTest::newRow("alone, growing shorter")
            << "read-only" << all << longer << shorter << 1 << 0 << "" << false << 0;
        QTest::newRow("alone, growing shorter, sticky folder")
            << "sticky" << all << longer << shorter << 1 << 0 << "" << false << 0;
        QTest::newRow("alone, blocks left past the end")
            << "read-only" << all << growing << growing << 1 << 8192 << "" << false << 0;
    }
    void inPlaceSaveLeavesTheRoomItNeeds() {
        QFETCH(QString, folder);
        QFETCH(QString, modes);
        QFETCH(QString, oldSizes);
        QFETCH(QString, newSizes);
        QFETCH(int, freeBlocks);
        QFETCH(int, pastTheEnd);
        QFETCH(QString, failing);
        QFETCH(bool, set);
        QFETCH(int, error);
        if (geteuid() != 0) QSKIP("making another user's files needs root");
        const SharedFolder folderFixture(true);
        QVERIFY(folderFixture.Made());
        if (!folderFixture.Mounted()) QSKIP("no tmpfs can be mounted here");
        const auto contents = [](const QString& name, const char* kind, int size) {
            return (QByteArray(kind) + ' ' + name.toLatin1() + "\r\n").repeated(size).left(size);
        };
        const QStringList fileModes = modes.split(' '), olds = oldSizes.split(' '), news = newSizes.split(' ');
        QList<SafeFileContents> files;
        for (qsizetype i = 0; i < kSet.size(); ++i) {
            const QString file = folderFixture.FilePath(kSet[i]);
            putBytes(file, contents(kSet[i], "old", olds[i].toInt()));
            QVERIFY(setMode(file, mode_t(fileModes[i].toUInt(nullptr, 8))));
            files.append({file, contents(kSet[i], "new", news[i].toInt())});
        }
        const QString single = folderFixture.FilePath("lib.fmt");
        if (pastTheEnd > 0) {
            const int fd = ::open(QFile::encodeName(single).constData(), O_WRONLY | O_CLOEXEC);
            QVERIFY(fd >= 0);
            QCOMPARE(::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, QFileInfo(single).size() + pastTheEnd), 0);
            ::close(fd);
        }
        QVERIFY(folderFixture.Fill());
        QVERIFY(folderFixture.LeaveFree(freeBlocks));
        QVERIFY(setMode(folderFixture.Path(), folder == "sticky" ? 01777 : 0555));
        const QString failingFile = failing.isEmpty() ? QString() : folderFixture.FilePath(failing);

        const int result = runAs(true, [&] {
            SetSafeWriteFailureForTest(failingFile, EIO);
            const bool written = set ? SafeWriteFiles(files) : SafeWriteFile(single, files[2].Contents);
            return written ? 0 : LastFileError();
        });

        QCOMPARE(result, error);
        for (qsizetype i = 0; i < kSet.size(); ++i) {
            const bool renewed = error == 0 && (set || kSet[i] == "lib.fmt");
            QCOMPARE(fileBytes(folderFixture.FilePath(kSet[i])),
                     renewed ? files[i].Contents : contents(kSet[i], "old", olds[i].toInt()));
        }
        const QString amiss = folderFixture.RoomAmiss();
        QVERIFY2(amiss.isEmpty(), qPrintable(amiss));
        QStringList expectedEntries = kSet;
        expectedEntries.append("filler");
        expectedEntries.sort();
        QCOMPARE(entries(folderFixture.Path()), expectedEntries);
    }

    // With the system's protection of links on, a save through another user's link in a sticky folder is refused,
    // and the reason names the protection and the link, not the permissions of the folder it leads to.
    void protectedLinkNamed() {
        if (geteuid() != 0) QSKIP("making another user's link needs root");
        const QString setting = QStringLiteral("/proc/sys/fs/protected_symlinks");
        const QByteArray before = fileBytes(setting).trimmed();
        if (before != "1") {
            QFile on(setting);
            if (!on.open(QIODevice::WriteOnly) || on.write("1\n") != 2 || !on.flush())
                QSKIP("the protection of links (fs.protected_symlinks) cannot be turned on here");
        }
        const auto restore = qScopeGuard([&] {
            QFile back(setting);
            if (before != "1" && back.open(QIODevice::WriteOnly)) back.write(before + '\n');
        });
        QTemporaryDir top;
        QVERIFY(setMode(top.path(), 0755));
        const QString shared = top.filePath("shared"), own = top.filePath("own");
        QVERIFY(QDir().mkdir(shared) && QDir().mkdir(own));
        QVERIFY(setMode(shared, 01777));
        QCOMPARE(::chown(QFile::encodeName(own).constData(), Nobody, Nobody), 0);
        const QString target = QDir(own).filePath("lib.fmv"), link = QDir(shared).filePath("lib.fmv");
        putBytes(target, kOld);
        QCOMPARE(::chown(QFile::encodeName(target).constData(), Nobody, Nobody), 0);
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), AnotherUser, AnotherUser), 0);
        const QString expected =
            QDir::toNativeSeparators(link) +
            QStringLiteral(" is another user's link in a shared folder, which the system's protection of "
                           "links does not follow.");
        const int result = runAs(true, [&] {
            if (SafeWriteFile(link, kNew)) return 1;
            if (LastFileError() != EACCES) return 2;
            return FileFailureReason(link, EACCES, true) == expected ? 0 : 3;
        });
        QCOMPARE(result, 0);
        QCOMPARE(fileBytes(target), kOld);
        // The link counts as an entry even where the protection keeps it from being followed.
        const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(shared).entryList(all), QStringList("lib.fmv"));
        QCOMPARE(entries(own), QStringList("lib.fmv"));
    }

    // A name ending in "/" is refused for what the system finds there: after a file, or a link to one, that it is
    // no folder; after a folder, that a folder has this name.
    void nameEndingInASlash_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason"); // %1 the name without its "/"
        QTest::newRow("link to a file") << "link" << ENOTDIR << "%1 is no folder.";
        QTest::newRow("file") << "file.txt" << ENOTDIR << "%1 is no folder.";
        QTest::newRow("folder") << "folder" << EISDIR << "A folder has this name.";
    }
    void nameEndingInASlash() {
        QFETCH(QString, name);
        QFETCH(int, error);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        putBytes(dir.filePath("file.txt"), kOld);
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QCOMPARE(::symlink("file.txt", QFile::encodeName(dir.filePath("link")).constData()), 0);
        const QString given = dir.filePath(name) + u'/';
        QVERIFY(!SafeWriteFile(given, kNew));
        QCOMPARE(LastFileError(), error);
        QCOMPARE(FileFailureReason(given, error, true),
                 reason.replace("%1", QDir::toNativeSeparators(dir.filePath(name))));
        QCOMPARE(fileBytes(dir.filePath("file.txt")), kOld);
        QCOMPARE(entries(dir.path()), QStringList({"file.txt", "link"}));
    }

    // A set is replaced whole or not at all.
    void setIsWrittenWhole() {
        QTemporaryDir dir;
        const QStringList names = {"lib.fmv", "lib.fmw", "lib.fmt", "lib.fmf", "lib.fmk"};
        QList<SafeFileContents> files;
        for (const QString& n : names) {
            putBytes(dir.filePath(n), "old " + n.toLatin1() + "\r\n");
            files.append({dir.filePath(n), "new " + n.toLatin1() + "\r\n"});
        }
        // One file read-only: nothing changes.
        QVERIFY(QFile::setPermissions(dir.filePath("lib.fmt"), QFile::ReadOwner));
        QVERIFY(!SafeWriteFiles(files));
        for (const QString& n : names)
            QCOMPARE(fileBytes(dir.filePath(n)), "old " + n.toLatin1() + "\r\n");
        QVERIFY(QFile::setPermissions(dir.filePath("lib.fmt"), QFile::ReadOwner | QFile::WriteOwner));
        // The disk fills while the fourth is written: nothing changes.
        SetSafeWriteSpaceForTest(3 * 14 + 5);
        QVERIFY(!SafeWriteFiles(files));
        SetSafeWriteSpaceForTest(-1);
        for (const QString& n : names)
            QCOMPARE(fileBytes(dir.filePath(n)), "old " + n.toLatin1() + "\r\n");
        QStringList sorted = names;
        sorted.sort();
        QCOMPARE(entries(dir.path()), sorted);
        // And all of it when it can.
        QVERIFY(SafeWriteFiles(files));
        for (const QString& n : names)
            QCOMPARE(fileBytes(dir.filePath(n)), "new " + n.toLatin1() + "\r\n");
    }

    // A save with progress waits for the disk on a worker thread: the caller keeps hearing the progress, on its own
    // thread, while the file and its folder are flushed (a loaded disk takes its time).
    void callerRunsWhileTheDiskIsFlushed() {
        QTemporaryDir dir;
        const QString file = dir.filePath("flushed.anf");
        putBytes(file, kOld);
        SetSafeWriteFlushDelayForTest(200);
        const std::thread::id caller = std::this_thread::get_id();
        int afterWritten = 0;
        bool elsewhere = false;
        QString error;
        QVERIFY2(SafeWriteFile(
                     file, kNew,
                     [&](qint64 done, qint64 total) {
                         elsewhere = elsewhere || std::this_thread::get_id() != caller;
                         if (done == total) ++afterWritten;
                         return true;
                     },
                     &error),
                 qPrintable(error));
        QVERIFY(!elsewhere);
        QVERIFY2(afterWritten >= 2, qPrintable(QString::number(afterWritten)));
        QCOMPARE(fileBytes(file), kNew);
        QCOMPARE(entries(dir.path()), QStringList({"flushed.anf"}));
    }

    // A stop asked while the new file is flushed leaves the old file and no temporary one; once the new file is in
    // its place a stop comes too late and the save counts as done.
    void stopInTheLastStep_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("while the new file is flushed") << false;
        QTest::newRow("once the new file is in place") << true;
    }
    void stopInTheLastStep() {
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        const QString file = dir.filePath("values.anf");
        putBytes(file, kOld);
        // A stop ends the wait at once.
        SetSafeWriteFlushDelayForTest(1000);
        bool asked = false;
        const bool written = SafeWriteFile(file, kNew, [&](qint64 done, qint64 total) {
            asked = asked || (inPlace ? fileBytes(file) == kNew : done == total);
            return !asked;
        });
        QVERIFY(asked);
        QCOMPARE(written, inPlace);
        QCOMPARE(LastFileError(), inPlace ? 0 : ECANCELED);
        QCOMPARE(fileBytes(file), inPlace ? kNew : kOld);
        QCOMPARE(entries(dir.path()), QStringList({"values.anf"}));
    }

    // A thread whose start the system refuses is no thread: the work has not run, and nothing is handed back that a
    // caller would wait for. One the system gives runs the work.
    void refusedThreadIsNone_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("started") << false;
        QTest::newRow("refused") << true;
    }
    void refusedThreadIsNone() {
        QFETCH(bool, refused);
        std::atomic<bool> ran{false};
        if (refused) QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^QThread::start: Thread creation error"));
        RefuseWorkThreadsForTest = refused;
        const std::unique_ptr<QThread> thread = StartWorkThread([&ran] { ran = true; });
        RefuseWorkThreadsForTest = false;
        QCOMPARE(thread != nullptr, !refused);
        if (thread) QVERIFY(thread->wait());
        QCOMPARE(ran.load(), !refused);
    }

    // Where the system gives no thread for the save, it is written on the caller's own thread, whole or not at all as
    // any other: the new bytes, or on a full disk the old ones and the reason. Nothing is thrown at the caller.
    void savesWithoutAThread_data() {
        QTest::addColumn<bool>("full");
        QTest::newRow("written") << false;
        QTest::newRow("full disk") << true;
    }
    void savesWithoutAThread() {
        QFETCH(bool, full);
        QTemporaryDir dir;
        const QString file = dir.filePath("values.anf");
        putBytes(file, kOld);
        if (full) SetSafeWriteSpaceForTest(0);
        RefuseWorkThreadsForTest = true;
        const SafeWriteProgress goOn = [](qint64, qint64) { return true; };
        bool written = false;
        QString error;
        try {
            written = SafeWriteFile(file, kNew, goOn, &error);
        } catch (const std::exception& e) {
            QFAIL(qPrintable(QStringLiteral("the save threw: ") + QString::fromLocal8Bit(e.what())));
        }
        QCOMPARE(written, !full);
        QCOMPARE(LastFileError(), full ? ENOSPC : 0);
        QVERIFY2(full == error.contains("space", Qt::CaseInsensitive), qPrintable(error));
        QCOMPARE(fileBytes(file), full ? kOld : kNew);
        QCOMPARE(entries(dir.path()), QStringList({"values.anf"}));
    }
};

QTEST_APPLESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
