#include <QAbstractButton>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "analysis/RecentFiles.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_ini.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/RewriteFile.h"
#include "platform/SafeFile.h"
#include "tools/FormulaLibraryWindow.h"

namespace {

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& fileName, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray CrLf(const QStringList& lines) {
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

    QString startDir;
    std::unique_ptr<QTemporaryDir> programFolder;
    std::unique_ptr<QTemporaryDir> configFolder;
    QStringList messages;

    QString Program(const QString& relative) const { return QDir(programFolder->path()).filePath(relative); }
    QString VersionFile() const { return QDir(configFolder->path()).filePath(QStringLiteral("version.conf")); }
    QString AliasPath() const { return QDir(configFolder->path()).filePath(QStringLiteral("aliases.conf")); }

    // The key file as the settings format writes it, with one key.
    static QByteArray KeyFile(const QByteArray& version) { return "[Version]\nVersionUp=" + version + "\n"; }
    void SetVersion(const QByteArray& version) { WriteAll(VersionFile(), KeyFile(version)); }
    // Messages that name the version key's file.
    qsizetype KeyMessages() const {
        return std::count_if(messages.cbegin(), messages.cend(),
                             [this](const QString& m) { return m.contains(VersionFile()); });
    }

private slots:
    void initTestCase() { startDir = QDir::currentPath(); }

    void init() {
        programFolder = std::make_unique<QTemporaryDir>();
        configFolder = std::make_unique<QTemporaryDir>();
        QVERIFY(programFolder->isValid() && configFolder->isValid());
        QVERIFY(QDir(programFolder->path()).mkdir(QStringLiteral("DB")));
        QVERIFY(QDir::setCurrent(programFolder->path()));
        SetVersionKeyFile(VersionFile());
        SetAliasFile(AliasPath());
        DecimalComma = false;
        messages.clear();
        MessageBoxHook = [this](QMessageBox& box) {
            messages << box.text();
            return box.buttons().value(0);
        };
    }

    void cleanup() {
        SetSafeWriteSpaceForTest(-1);
        SetSafeReadFailureForTest(QString(), 0);
        QDir::setCurrent(startDir);
        MessageBoxHook = nullptr;
        AttachDataTables = nullptr;
    }

    // Settings that cannot be written (a full disk here; a read-only folder alike): one message at start, none
    // for the later failures of the run, and the run goes on with the values it set.
    void settingsNotSavedSaidOnce() {
        WriteAll(AliasPath(), ("[TessarDataEnglish3]\nPATH=" + Program("DB") + "\n").toUtf8());
        SetVersion("1.00");
        SetSafeWriteSpaceForTest(0);
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QStringLiteral("settings cannot be saved")));
        QCOMPARE(IniReadString(GlobalIni, QStringLiteral("Graph"), QStringLiteral("XL-Koord")),
                 QStringLiteral("-30.000"));
        IniWriteString(GlobalIni, QStringLiteral("Image"), QStringLiteral("Show"), QStringLiteral("0"));
        IniWriteString(ColIni, QStringLiteral("U11"), QStringLiteral("Fill"), QStringLiteral("255"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(IniReadString(GlobalIni, QStringLiteral("Image"), QStringLiteral("Show")), QStringLiteral("0"));
        QVERIFY(!QFileInfo::exists(Program(QStringLiteral("IniFiles/Global.ini"))));
        // A new run says it again, once.
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        QCOMPARE(messages.size(), 2);
    }

    void defaultsOfANewProgramFolder_data() {
        QTest::addColumn<bool>("decimalComma");
        QTest::newRow("decimal point") << false;
        QTest::newRow("decimal comma") << true;
    }
    void defaultsOfANewProgramFolder() {
        QFETCH(bool, decimalComma);
        DecimalComma = decimalComma;
        const auto coord = [&](QString text) { return decimalComma ? text.replace(u'.', u',') : text; };
        QString attached;
        AttachDataTables = [&](const QString& dir) { attached = dir; };

        QCOMPARE(LoadSettings(), SettingsResult::Ok);

        const QByteArray global = CrLf({"[Objekt]",
                                        "HelplineCol=0",
                                        "HelplineStyle=2",
                                        "HelplineBold=0",
                                        "HelpMirrCol=16711680",
                                        "HelpMirrStyle=0",
                                        "HelpMirrBold=0",
                                        "[Text]",
                                        "Bold=1",
                                        "[Image]",
                                        "Show=1",
                                        "[Graph]",
                                        "XL-Koord=" + coord("-30.000"),
                                        "XR-Koord=" + coord("30.000"),
                                        "YO-Koord=" + coord("5.000"),
                                        "YU-Koord=" + coord("-5.000"),
                                        "XL-Gleich=" + coord("-20.000"),
                                        "XR-Gleich=" + coord("20.000"),
                                        "YU-Gleich=" + coord("-12.000"),
                                        "YO-Gleich=" + coord("20.000"),
                                        "YOPAR-Gleich=" + coord("12.000"),
                                        "XLPAR-Gleich=" + coord("-26.666666"),
                                        "SW=3",
                                        "Fontsize=8",
                                        "Fontname=MS Sans Serif",
                                        "Fontcolor=0",
                                        "Penstyle=2",
                                        "Pencolor=8421504",
                                        "Axiscolor=255",
                                        "Maincolor=16777215",
                                        "[Formeleditor]",
                                        "Darstellung=2",
                                        "[Aufloesung]",
                                        "Typ=STANDARD",
                                        "[MFI]",
                                        "All=0",
                                        "[MFII]",
                                        "All=0",
                                        "[Formelbibliothek]",
                                        "Datei 1=" + Program("Formulas/Formbibl.fmv")});
        const QByteArray graph = CrLf({"[Gitter]", "HA=0", "Scal=0", "Rahmenart=3", "RahmenColor=0",
                                       "SkalColor=12632256", "HintergrundColor=8388608", "ObjektColor1=16777215",
                                       "RahmenColor2=0", "RahmenFillColor=32768", "TextColor=16777215", "Textshow=0"});
        const QStringList flags = {"KoordZeig=1", "KoordSkal=1", "KoordBeschr=1", "TextZeig=0"};
        const QStringList tail = {"Koordvorn=0", "Koordinnen=0", "KoordCol=0"};
        const QByteArray col =
            CrLf(QStringList{"[U11]", "Color1=16711680", "Style1=0", "Bold1=0"} + flags + QStringList{"RasterZeig=0"} +
                 tail + QStringList{"Fill=65535", "[U179]"} + flags + QStringList{"RasterZeig=1"} + tail +
                 QStringList{"[U304]", "Color1=0", "Style1=0", "Bold1=0"} + flags + QStringList{"RasterZeig=1"} + tail +
                 QStringList{"[U37]", "Color1=16711680", "Style1=0", "Bold1=0"} + flags + QStringList{"RasterZeig=1"} +
                 tail + QStringList{"Fill=255"});
        QCOMPARE(ReadAll(Program("IniFiles/Global.ini")), global);
        QCOMPARE(ReadAll(Program("IniFiles/Graph.ini")), graph);
        QCOMPARE(ReadAll(Program("IniFiles/Col.ini")), col);

        for (const char* folder : {"Formulas", "Lists", "Bitmaps", "WMF", "Files"})
            QVERIFY(QFileInfo(Program(folder)).isDir());
        QCOMPARE(ReadAll(VersionFile()), KeyFile("1.00"));
        QCOMPARE(DataBaseDir, Program("DB"));
        QCOMPARE(attached, DataBaseDir);
        QCOMPARE(ReadAll(AliasPath()), ("[TessarDataEnglish3]\nPATH=" + Program("DB") + "\n").toUtf8());
        QCOMPARE(MessageTable.size(), MessageCount);
        QVERIFY(messages.isEmpty());
    }

    // The formula library's first recent library, written at the first start, names the default library after a
    // restart in a program folder of any name, one with letters outside the settings file's code page too.
    void libraryDefaultFoundInAnyFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("letters of the code page") << QStringLiteral("Größe");
        QTest::newRow("letters beyond the code page") << QStringLiteral("Ж😀 program");
    }
    void libraryDefaultFoundInAnyFolder() {
        QFETCH(QString, folder);
        const QString program = Program(folder);
        QVERIFY(QDir().mkpath(QDir(program).filePath(QStringLiteral("DB"))));
        QVERIFY(QDir::setCurrent(program));
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        QCOMPARE(LoadSettings(), SettingsResult::Ok); // a restart reads the file written
        QStringList fileMessages;
        static QStringList* caught = nullptr;
        caught = &fileMessages;
        ShowFileMessage = [](const QString& text) { *caught << text; };
        EnsureForm(FormulaLibraryWindow);
        FormulaLibraryWindow->show();
        const QString library = LibraryFileName;
        FormulaLibraryWindow->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!FormulaLibraryWindow);
        ShowFileMessage = ShowPlainFileMessage;
        QCOMPARE(library, QDir(program).filePath(QStringLiteral("Formulas/Formbibl.fmv")));
        // The library does not exist yet: its message names it.
        QCOMPARE(fileMessages.size(), 1);
        QVERIFY2(fileMessages[0].contains(library), qPrintable(fileMessages[0]));
    }

    // Each ini file carries a marker that only a reset removes. The key file is checked byte for byte: the key the
    // program reads is the one replaced, in its line, so a second start finds the new version, keeps the settings
    // and leaves the file as it is. A file that does not read as a key (CR-only line ends, what a power cut or a full
    // disk leaves, bytes of no text) is reported at each start and changes nothing: only a missing key or another
    // version resets.
    void versionKey_data() {
        QTest::addColumn<QByteArray>("stored"); // null: no key file yet
        QTest::addColumn<bool>("withGlobalIni");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QByteArray>("keyAfter");
        QTest::addColumn<QString>("reported"); // what the message says; empty: no message
        const QByteArray current = KeyFile("1.00");
        QTest::newRow("first start") << QByteArray() << false << false << current << QString();
        QTest::newRow("older version") << KeyFile("0.99") << true << true << current << QString();
        QTest::newRow("older version among other keys")
            << QByteArray("[General]\nx=1\n\n[Version]\nOther=2\nVersionUp=0.99\n") << true << true
            << QByteArray("[General]\nx=1\n\n[Version]\nOther=2\nVersionUp=1.00\n") << QString();
        QTest::newRow("key missing") << QByteArray("[General]\nx=1\n") << true << true
                                     << QByteArray("[General]\nx=1\n[Version]\nVersionUp=1.00\n") << QString();
        QTest::newRow("same version, blanks around")
            << KeyFile("\" 1.00 \"") << true << false << KeyFile("\" 1.00 \"") << QString();
        QTest::newRow("older version, no Global.ini") << KeyFile("0.99") << false << false << current << QString();
        const auto damaged = [](const char* name, const QByteArray& bytes, const char* reason) {
            QTest::newRow(name) << bytes << true << false << bytes << QString::fromLatin1(reason);
        };
        damaged("CR line ends", "[Version]\rVersionUp=0.99\r", "carriage return");
        damaged("zeros of a power cut", QByteArray(64, '\0'), "Line 1 holds the control character U+0000");
        damaged("current version, then a NUL", KeyFile("1.00") + '\0', "Line 3 holds the control character U+0000");
        damaged("NUL after the version", KeyFile(QByteArray("1.00\0", 5)), "Line 2 holds the control character U+0000");
        damaged("binary", QByteArray::fromHex("7f454c46020101000000000000000000"), "control character");
        damaged("cut line", "[Version]\nVersionUp=0.9", "Line 2 ends without its line end");
        damaged("cut before the key", "[General]\nx=1\n[Vers", "Line 3 ends without its line end");
        damaged("no version", KeyFile("\xE9t\xE9"), "names no version");
    }
    void versionKey() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, withGlobalIni);
        QFETCH(bool, reset);
        QFETCH(QByteArray, keyAfter);
        QFETCH(QString, reported);
        if (!stored.isNull()) WriteAll(VersionFile(), stored);
        const bool markers = !stored.isNull();
        if (markers) {
            if (withGlobalIni) WriteAll(Program("IniFiles/Global.ini"), "[Analyse]\r\nDatei 1=a.anf\r\n");
            WriteAll(Program("IniFiles/Col.ini"), "[U11]\r\nColor1=7\r\n");
            WriteAll(Program("IniFiles/Graph.ini"), "[Gitter]\r\nHA=1\r\n");
        }

        QCOMPARE(LoadSettings(), SettingsResult::Ok);

        QCOMPARE(ReadAll(VersionFile()), keyAfter);
        QCOMPARE(KeyMessages(), qsizetype(reported.isEmpty() ? 0 : 1));
        if (!reported.isEmpty()) {
            const QString& message = *std::find_if(messages.cbegin(), messages.cend(),
                                                   [this](const QString& m) { return m.contains(VersionFile()); });
            QVERIFY2(message.contains(reported), qPrintable(message));
            QVERIFY2(message.contains("settings are kept"), qPrintable(message));
        }
        if (markers) {
            QCOMPARE(IniReadString(ColIni, "U11", "Color1"), reset ? "16711680" : "7");
            QCOMPARE(IniReadString(GraphIni, "Gitter", "HA"), reset ? "0" : "1");
            QCOMPARE(GraphIni->ValueExists("Gitter", "Scal"), reset); // an existing file is not completed
            if (withGlobalIni) QCOMPARE(GlobalIni->SectionExists("Analyse"), !reset);
        }
        QCOMPARE(IniReadString(GlobalIni, "Aufloesung", "Typ"), reset || !withGlobalIni ? "STANDARD" : "");

        // The second start keeps what the first left.
        IniWriteString(ColIni, "U11", "Color1", "5");
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        QCOMPARE(ReadAll(VersionFile()), keyAfter);
        QCOMPARE(KeyMessages(), qsizetype(reported.isEmpty() ? 0 : 2));
        QCOMPARE(IniReadString(ColIni, "U11", "Color1"), QStringLiteral("5"));
    }

    // The version key's file is read and written through the program's reader and writer: a pipe in its place, a
    // folder where a lock file would go, or a huge file keep no start waiting and are not read. The start runs in a
    // child process with the key in its usual place; a start that has not come up after a generous while counts as
    // hanging. The child tells how many bytes it read in all.
    void startComesUpWhateverTheVersionKeyIs_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("lock folder") << "lock folder";
        QTest::newRow("huge file") << "huge file";
    }
    void startComesUpWhateverTheVersionKeyIs() {
        QFETCH(QString, kind);
        constexpr int HangMs = 30000;
        constexpr qint64 HugeBytes = qint64(1536) * 1024 * 1024;
        constexpr qint64 ReadBound = 16 * 1024 * 1024; // the settings and tables of a start, far below the file
        const QString config = QDir(configFolder->path()).filePath(QStringLiteral("home-config"));
        const QString key = QDir(config).filePath(QStringLiteral("QuarveloEng10SW/Quarvelo.conf"));
        QVERIFY(QDir().mkpath(QFileInfo(key).absolutePath()));
        const QByteArray keyBytes = QFile::encodeName(key);
        if (kind == "pipe") QCOMPARE(::mkfifo(keyBytes.constData(), 0600), 0);
        if (kind == "lock folder") QVERIFY(QDir().mkpath(key + QStringLiteral(".lock")));
        if (kind == "huge file") {
            WriteAll(key, "[Version]\nVersionUp=0.99\n");
            QCOMPARE(::truncate(keyBytes.constData(), HugeBytes), 0);
        }
        int channel[2];
        QCOMPARE(::pipe(channel), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(channel[0]);
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
            SetVersionKeyFile(QString());
            const bool up = LoadSettings() == SettingsResult::Ok;
            QFile io(QStringLiteral("/proc/self/io"));
            qint64 read = -1;
            if (io.open(QIODevice::ReadOnly))
                for (const QByteArray& line : io.readAll().split('\n'))
                    if (line.startsWith("rchar:")) read = line.mid(6).trimmed().toLongLong();
            const qint64 result = up ? read : -2;
            (void)!::write(channel[1], &result, sizeof result);
            _exit(0);
        }
        ::close(channel[1]);
        QElapsedTimer waited;
        waited.start();
        int status = 0;
        pid_t ended = 0;
        while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && waited.elapsed() < HangMs)
            QThread::msleep(10);
        if (ended == 0) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        qint64 result = -3;
        if (::read(channel[0], &result, sizeof result) != sizeof result) result = -3;
        ::close(channel[0]);
        QVERIFY2(ended == pid, "the start hangs");
        QVERIFY2(result != -2, "the start did not come up");
        QVERIFY(result >= 0);
        QVERIFY2(result < ReadBound, qPrintable(QStringLiteral("the start read %1 bytes").arg(result)));
        // What is no settings file of ours is left as it is.
        struct stat info {};
        QCOMPARE(::stat(keyBytes.constData(), &info), 0);
        if (kind == "pipe") QVERIFY(S_ISFIFO(info.st_mode));
        if (kind == "huge file") QCOMPARE(qint64(info.st_size), HugeBytes);
    }

    // A key that cannot be recorded must neither stop the start nor throw the settings away each time.
    void versionKeyNotWritable() {
        WriteAll(Program("blocker"), "x");
        SetVersionKeyFile(Program("blocker/version.conf"));
        WriteAll(Program("IniFiles/Global.ini"), "[Analyse]\r\nDatei 1=a.anf\r\n");
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        QVERIFY(GlobalIni->SectionExists("Analyse"));
        QCOMPARE(IniReadString(ColIni, "U37", "Fill"), QStringLiteral("255"));
        QCOMPARE(MessageTable.size(), MessageCount);
    }

    void wrongFolderChangesNothing() {
        const QByteArray alias = "[TessarDataEnglish3]\nPATH=/somewhere/else/DB\n";
        WriteAll(AliasPath(), alias);
        SetVersion("0.99");
        WriteAll(Program("IniFiles/Global.ini"), "[Analyse]\r\nDatei 1=a.anf\r\n");
        QVERIFY(QDir(Program("DB")).removeRecursively());

        QCOMPARE(LoadSettings(), SettingsResult::DataBaseMissing);

        QCOMPARE(messages, QStringList{"The database folder was not found."});
        QCOMPARE(ReadAll(AliasPath()), alias);
        QCOMPARE(ReadAll(VersionFile()), KeyFile("0.99"));
        QVERIFY(QFile::exists(Program("IniFiles/Global.ini")));
        QVERIFY(!QFileInfo::exists(Program("Formulas")));
    }

    void movedFolderRewritesAlias() {
        WriteAll(AliasPath(), "[Other]\nPATH=/x\n[TessarDataEnglish3]\nDEFAULT DRIVER=PARADOX\nPATH=/old/DB\n");
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        QCOMPARE(DataBaseDir, Program("DB"));
        const QByteArray expected =
            ("[Other]\nPATH=/x\n[TessarDataEnglish3]\nPATH=" + Program("DB") + "\nDEFAULT DRIVER=PARADOX\n").toUtf8();
        QCOMPARE(ReadAll(AliasPath()), expected);
        bool outdated = true;
        QCOMPARE(DataBasePath(&outdated), Program("DB"));
        QVERIFY(!outdated);

        // An alias that cannot be rewritten stays as it was and says so.
        const QByteArray moved = "[TessarDataEnglish3]\nPATH=/moved/DB\n";
        WriteAll(AliasPath(), moved);
        SetSafeWriteSpaceForTest(0);
        messages.clear();
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        QCOMPARE(ReadAll(AliasPath()), moved);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QStringLiteral("aliases.conf")));
    }

    // The alias file is shared: the start rewrites only the PATH of its alias, and every other line stays byte for
    // byte (comments, blank lines, other aliases and their bytes in another encoding, line ends, a byte order mark).
    // A file that was not read whole is never replaced: the start says why, once.
    void aliasFileKeptOrRefused_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after"); // %DB% stands for the program's DB folder; empty: left as it is
        QTest::addColumn<QString>("reason");
        const QByteArray other = "# aliases of this machine\n; kept by hand\n\n[Other]\nPATH=/srv/caf\xE9/DB\n";
        const QByteArray ours = "[TessarDataEnglish3]\nDEFAULT DRIVER=PARADOX\nPATH=/old/DB\n";
        QTest::newRow("foreign bytes and comments")
            << "" << other + ours << other + "[TessarDataEnglish3]\nPATH=%DB%\nDEFAULT DRIVER=PARADOX\n"
            << QString();
        QTest::newRow("byte order mark, CR LF")
            << "" << QByteArray(Utf8ByteOrderMark) + "[TessarDataEnglish3]\r\nPATH=/old/DB\r\n[Other]\r\nPATH=/x\r\n"
            << QByteArray(Utf8ByteOrderMark) + "[TessarDataEnglish3]\r\nPATH=%DB%\r\n[Other]\r\nPATH=/x\r\n"
            << QString();
        QTest::newRow("no alias yet, no last line end")
            << "" << other.chopped(1) << other + "[TessarDataEnglish3]\nPATH=%DB%\n"
            << QString();
        QTest::newRow("no permission") << "EACCES" << other + ours << QByteArray()
                                       << "You have no permission to read it.";
        QTest::newRow("read fails part-way")
            << "EIO" << other + ours << QByteArray() << "The disk reported an error while the file was read.";
        QTest::newRow("too large") << "" << other + ours + QByteArray(MaxTextFileBytes, '#') << QByteArray()
                                   << "A file of this kind holds at most 4 MB.";
        QTest::newRow("byte order mark inside")
            << "" << other + Utf8ByteOrderMark + ours << QByteArray()
            << "Line 6 holds a byte order mark; a file holds one at most, at its start.";
    }
    void aliasFileKeptOrRefused() {
        QFETCH(QString, damage);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QString, reason);
        WriteAll(AliasPath(), before);
        if (damage == "EACCES") SetSafeReadFailureForTest(AliasPath(), EACCES);
        if (damage == "EIO") SetSafeReadFailureForTest(AliasPath(), EIO);
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        SetSafeReadFailureForTest(QString(), 0);
        QCOMPARE(DataBaseDir, Program("DB"));
        if (!after.isEmpty()) {
            QCOMPARE(ReadAll(AliasPath()), after.replace("%DB%", QFile::encodeName(Program("DB"))));
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
            return;
        }
        QCOMPARE(ReadAll(AliasPath()), before);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("The file %1 is damaged or missing !").arg(AliasPath())) &&
                     messages[0].contains(reason) && messages[0].contains(QStringLiteral("left as it is")),
                 qPrintable(messages[0]));
    }

    // The recent-file lists live in Global.ini: writing one rewrites the file it read. One not read whole stays byte
    // for byte (said once at start); in one read whole only the list's lines change.
    void recentListRewrite_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after"); // empty: left as it is
        const QByteArray head = "\xEF\xBB\xBF[Objekt]\nFarbe=255\n; Stra\xC3\x9F"
                                "e caf\xE9\n[Analyse]\n";
        QTest::newRow("no permission (guard)") << "EACCES" << head + "Datei 1=a.anf\n" << QByteArray();
        QTest::newRow("too large (guard)") << "" << head + QByteArray(IniFile::MaxFileBytes, ';') << QByteArray();
        QTest::newRow("byte order mark inside") << "" << head + Utf8ByteOrderMark + "Datei 1=a.anf\n" << QByteArray();
        QTest::newRow("foreign bytes and comments")
            << "" << head + "Datei 1=a.anf\n;Datei 9=x\n[Graph]\nSW=3"
            << head + "Datei 1=b.anf\nDatei 2=a.anf\nDatei 3=\nDatei 4=\n;Datei 9=x\n[Graph]\nSW=3";
    }
    void recentListRewrite() {
        QFETCH(QString, damage);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        const QString file = Program(QStringLiteral("IniFiles/Global.ini"));
        WriteAll(file, before);
        if (damage == "EACCES") SetSafeReadFailureForTest(file, EACCES);
        messages.clear();
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        WriteRecentFiles(QStringLiteral("Analyse"), {QStringLiteral("b.anf"), QStringLiteral("a.anf")});
        SetSafeReadFailureForTest(QString(), 0);
        QCOMPARE(ReadAll(file), after.isEmpty() ? before : after);
        QCOMPARE(messages.size(), after.isEmpty() ? 1 : 0);
    }

    void iniReadFlag_data() {
        QTest::addColumn<QString>("stored"); // null: key missing
        QTest::addColumn<bool>("flag");
        QTest::newRow("missing") << QString() << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("True") << "True" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("Fehler") << "Fehler" << false;
        QTest::newRow("negative") << "-3" << false;
        QTest::newRow("hex") << "$10" << true;
        QTest::newRow("too big") << "99999999999" << false;
    }
    void iniReadFlag() {
        QFETCH(QString, stored);
        QFETCH(bool, flag);
        IniFile ini(Program("flags.ini"));
        if (!stored.isNull()) IniWriteString(&ini, "S", "K", stored);
        QCOMPARE(IniReadFlag(&ini, "S", "K"), flag);
        QCOMPARE(IniReadFlag(nullptr, "S", "K"), false);
    }

    // A stored name is read back as the name it stores, or not at all: a NUL (the system would read the name only up
    // to it) and an encoding FileNameIniText never writes are left out, never decoded into another name.
    void storedNameNeverBecomesAnother_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name"); // null: left out
        QTest::newRow("encoded name") << "file:///f/%D0%96%20a.anf" << QStringLiteral("/f/Ж a.anf");
        QTest::newRow("plain name") << "/f/lib.fmv"
                                    << "/f/lib.fmv";
        QTest::newRow("NUL") << "file:///f/victimlib%00x.fmv" << QString();
        QTest::newRow("NUL in a plain name") << QStringLiteral("/f/victim.anf") + QChar(0) + "junk.anf" << QString();
        QTest::newRow("no hex digits") << "file://%G1" << QString();
        QTest::newRow("one hex digit at the end") << "file:///f/a%4" << QString();
        QTest::newRow("malformed UTF-8") << "file:///f/%C3%28.anf" << QString();
        QTest::newRow("bytes of no UTF-8 text") << "file:///f/%FF%FE.anf" << QString();
        QTest::newRow("cut UTF-8 sequence") << "file:///f/%D0.anf" << QString();
    }
    void storedNameNeverBecomesAnother() {
        QFETCH(QString, stored);
        QFETCH(QString, name);
        QCOMPARE(FileNameFromIniText(stored), name);
        IniFile ini(Program("names.ini"));
        IniWriteString(&ini, "Analyse", "Datei 1", stored);
        QCOMPARE(IniReadFileName(&ini, "Analyse", "Datei 1"), name);
        // What is written is read back as it was.
        if (!name.isNull()) QCOMPARE(FileNameFromIniText(FileNameIniText(name)), name);
    }

    // A recent file is read back after a restart as the name it was, whatever it holds, and every other setting with
    // it: a name the settings file cannot hold as it is ("Error", which reads as no value; the byte order mark's
    // characters, which would make the whole file read as damaged) is stored in its encoded form. Fixed rows, then
    // random names over the whole code page, controls, tabs, line breaks and blanks at both ends (a fixed seed).
    void recentNamesReadBackWhole_data() {
        QTest::addColumn<QString>("name"); // null: random names
        QTest::newRow("Error") << "Error";
        QTest::newRow("byte order mark") << "/f/" + Cp1252::decode(Utf8ByteOrderMark) + "a.anf";
        QTest::newRow("random") << QString();
    }
    void recentNamesReadBackWhole() {
        QFETCH(QString, name);
        QStringList names{name};
        if (name.isNull()) {
            names.clear();
            QByteArray all;
            for (int b = 1; b < 256; ++b)
                all.append(char(b));
            const QString pool = Cp1252::decode(all) + QStringLiteral("[2]=; \t\r\n") + QString::fromUtf8("Жλ");
            QRandomGenerator random(1082);
            for (int n = 0; n < 200; ++n) {
                QString text = random.bounded(2) ? QStringLiteral(" ") : QString();
                for (int i = 0, length = int(random.bounded(1, 12)); i < length; ++i)
                    text += pool[random.bounded(int(pool.size()))];
                names << text + (random.bounded(2) ? QStringLiteral("\t") : QString());
            }
        }
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        const QString other = QStringLiteral("/f/b.anf");
        for (const QString& each : names) {
            messages.clear();
            WriteRecentFiles(QStringLiteral("Analyse"), {each, other});
            QCOMPARE(LoadSettings(), SettingsResult::Ok);
            RecentFileArray files;
            ReadRecentFiles(QStringLiteral("Analyse"), files);
            QVERIFY2(files == (RecentFileArray{each, other, QString(), QString()}),
                     qPrintable(each.toUtf8().toPercentEncoding()));
            QCOMPARE(IniReadString(GlobalIni, QStringLiteral("Graph"), QStringLiteral("Fontsize")),
                     QStringLiteral("8"));
            QCOMPARE(messages, QStringList());
        }
    }

    void iniReadStringOfError() {
        IniFile ini(Program("strings.ini"));
        IniWriteString(&ini, "S", "K", "Error");
        QCOMPARE(IniReadString(&ini, "S", "K"), QString());
        QCOMPARE(IniReadString(&ini, "S", "missing"), QString());
        IniWriteBool(&ini, "S", "B", true);
        QCOMPARE(IniReadString(&ini, "S", "B"), QStringLiteral("1"));
    }

    // An ini file that cannot be read whole is said at start, each of the three alike: its name as it is and why.
    // The failing read is injected (a failing disk is not to be had on demand).
    void unreadableIniSaidAtStart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder"); // a folder in the file's place; otherwise an I/O error
        for (const char* name : {"Global.ini", "Graph.ini", "Col.ini"}) {
            QTest::addRow("%s, folder in place", name) << QString::fromLatin1(name) << true;
            QTest::addRow("%s, I/O error", name) << QString::fromLatin1(name) << false;
        }
    }
    void unreadableIniSaidAtStart() {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        const QString file = Program(QStringLiteral("IniFiles/") + name);
        if (folder) {
            QVERIFY(QFile::remove(file));
            QVERIFY(QDir().mkdir(file));
        } else {
            SetSafeReadFailureForTest(file, EIO);
        }
        messages.clear();
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        SetSafeReadFailureForTest(QString(), 0);
        QCOMPARE(messages.size(), 1);
        const QString reason = folder ? QStringLiteral("A folder has this name.")
                                      : QStringLiteral("The disk reported an error while the file was read.");
        QVERIFY2(messages[0].contains(QStringLiteral("The file %1 is damaged or missing !").arg(file)) &&
                     messages[0].contains(reason),
                 qPrintable(messages[0]));
    }

    // A settings file that is no settings file (random bytes with NULs, a file in UTF-16, NULs between good lines)
    // is said at start with its line and why; the run goes on with the defaults and never writes into it. The
    // other files keep their values: the formula library still finds its last library.
    void foreignIniSaidAtStartAndKept_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("damage");
        for (const char* name : {"Global.ini", "Graph.ini", "Col.ini"})
            for (const char* damage : {"random", "utf16", "nul"})
                QTest::addRow("%s, %s", name, damage) << QString::fromLatin1(name) << QString::fromLatin1(damage);
    }
    void foreignIniSaidAtStartAndKept() {
        QFETCH(QString, name);
        QFETCH(QString, damage);
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        const QString library = Program(QStringLiteral("Formulas/Last.fmv"));
        IniWriteString(GlobalIni, QStringLiteral("Formelbibliothek"), QStringLiteral("Datei 1"), library);
        const QString file = Program(QStringLiteral("IniFiles/") + name);
        const QByteArray good = ReadAll(file);
        QByteArray bytes;
        if (damage == "random") {
            QRandomGenerator random(4000);
            bytes.resize(4000);
            for (char& b : bytes)
                b = char(random.bounded(256));
            bytes[100] = '\0';
        } else if (damage == "utf16") {
            const QString text = QString::fromLatin1(good);
            bytes = QByteArray("\xff\xfe") +
                    QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
        } else {
            bytes = good;
            bytes.insert(bytes.indexOf('\n') + 1, QByteArray(3, '\0') + "\r\n");
        }
        WriteAll(file, bytes);
        messages.clear();
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("The file %1 is damaged or missing !").arg(file)) &&
                     messages[0].contains(QStringLiteral("holds an unreadable character; this is no settings file.")),
                 qPrintable(messages[0]));
        IniFile* ini = name == "Col.ini" ? ColIni : name == "Global.ini" ? GlobalIni : GraphIni;
        QVERIFY(ini->ReadSections().isEmpty());
        QCOMPARE(ReadGlobalGraphInt(QStringLiteral("Fontsize")), 8);
        QCOMPARE(IniReadString(GlobalIni, QStringLiteral("Formelbibliothek"), QStringLiteral("Datei 1")),
                 name == "Global.ini" ? QString() : library);
        // Settings changed during the run (as windows do when they close) stay in memory for the damaged file.
        for (IniFile* each : {GlobalIni, GraphIni, ColIni})
            IniWriteString(each, QStringLiteral("Image"), QStringLiteral("Show"), QStringLiteral("0"));
        QCOMPARE(IniReadString(ini, QStringLiteral("Image"), QStringLiteral("Show")), QStringLiteral("0"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(ReadAll(file), bytes);
    }

    // Damaged settings fall back to the key's default instead of failing the start.
    // An ini file grown far beyond its keys is not read: one message, the defaults, and the file left as it is,
    // also when settings are written.
    void oversizedIniGivesDefaults_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Col.ini") << "Col.ini";
        QTest::newRow("Global.ini") << "Global.ini";
        QTest::newRow("Graph.ini") << "Graph.ini";
    }
    void oversizedIniGivesDefaults() {
        QFETCH(QString, name);
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        IniWriteString(ColIni, QStringLiteral("U37"), QStringLiteral("Color1"), QStringLiteral("255"));
        IniWriteString(GlobalIni, QStringLiteral("Graph"), QStringLiteral("Fontsize"), QStringLiteral("12"));
        const QString file = Program(QStringLiteral("IniFiles/") + name);
        constexpr qint64 Grown = 100'000'000;
        QVERIFY(QFile::resize(file, Grown));
        messages.clear();
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        IniFile* ini = name == "Col.ini" ? ColIni : name == "Global.ini" ? GlobalIni : GraphIni;
        QVERIFY(ini->ReadSections().isEmpty());
        QCOMPARE(ReadColInt(QStringLiteral("U37"), QStringLiteral("Color1")), name == "Col.ini" ? 16711680 : 255);
        QCOMPARE(ReadGlobalGraphInt(QStringLiteral("Fontsize")), name == "Global.ini" ? 8 : 12);
        IniWriteString(ini, QStringLiteral("Image"), QStringLiteral("Show"), QStringLiteral("0"));
        QCOMPARE(IniReadString(ini, QStringLiteral("Image"), QStringLiteral("Show")), QStringLiteral("0"));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("IniFiles/") + name) &&
                     messages[0].contains(QStringLiteral("at most 1 MB")),
                 qPrintable(messages[0]));
        QCOMPARE(QFileInfo(file).size(), Grown);
    }

    void readersFallBackToDefaults_data() {
        QTest::addColumn<QString>("section"); // "Graph" is Global.ini [Graph], the others Col.ini
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // null: key removed
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("flag");
        QTest::newRow("Fontsize missing") << "Graph"
                                          << "Fontsize" << QString() << 8 << false;
        QTest::newRow("Pencolor damaged") << "Graph"
                                          << "Pencolor"
                                          << "grey" << 8421504 << false;
        QTest::newRow("Penstyle stored") << "Graph"
                                         << "Penstyle"
                                         << "3" << 3 << false;
        QTest::newRow("Color1 missing") << "U37"
                                        << "Color1" << QString() << 16711680 << false;
        QTest::newRow("Color1 damaged") << "U11"
                                        << "Color1"
                                        << "blue" << 16711680 << false;
        QTest::newRow("KoordCol stored") << "U304"
                                         << "KoordCol"
                                         << "255" << 255 << false;
        QTest::newRow("flag missing") << "U179"
                                      << "RasterZeig" << QString() << 1 << true;
        QTest::newRow("flag damaged") << "U11"
                                      << "KoordSkal"
                                      << "yes" << 1 << true;
        QTest::newRow("flag stored") << "U11"
                                     << "KoordSkal"
                                     << "0" << 0 << true;
    }
    void readersFallBackToDefaults() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, value);
        QFETCH(bool, flag);
        QCOMPARE(LoadSettings(), SettingsResult::Ok);
        const bool graph = section == "Graph";
        IniFile* ini = graph ? GlobalIni : ColIni;
        if (stored.isNull())
            ini->DeleteKey(section, key);
        else
            IniWriteString(ini, section, key, stored);
        if (graph)
            QCOMPARE(ReadGlobalGraphInt(key), value);
        else if (flag)
            QCOMPARE(int(ReadColFlag(section, key)), value);
        else
            QCOMPARE(ReadColInt(section, key), value);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
