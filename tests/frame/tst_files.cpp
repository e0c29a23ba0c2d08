#include <QtTest>

#include <cerrno>
#include <unistd.h>

#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "platform/Cp1252.h"
#include "platform/SafeFile.h"

namespace {
QStringList shownMessages;
void captureMessage(const QString& text) {
    shownMessages.append(text);
}

QByteArray fileBytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every CP1252 character, control characters included, repeated to the length.
QString allCharacters(int length) {
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(char((i * 7 + 1) % 256));
    return Cp1252::decode(bytes);
}
} // namespace

class TestFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void init() {
        DecimalComma = false;
        shownMessages.clear();
        ShowFileMessage = &captureMessage;
    }
    void cleanup() {
        DecimalComma = false;
        ShowFileMessage = &ShowPlainFileMessage;
        SetSafeWriteSpaceForTest(-1);
        SetSafeWriteErrorForTest(0);
        SetSafeReadFailureForTest(QString(), 0);
    }

    // A failed write names the file as given and says why; the file that was there stays as it was. As root no
    // permission keeps a file from being written, so the folder that refuses new files is an injected failure.
    void writeFailureSaysWhy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason"); // %1 the folder of the file
        QTest::newRow("no such folder") << "NoSuch/Values.mwd" << "" << "There is no folder %1.";
        QTest::newRow("folder is a file") << "Plain.txt/Values.mwd" << "file Plain.txt" << "There is no folder %1.";
        QTest::newRow("folder in its place") << "Values.mwd" << "folder" << "A folder has this name.";
        QTest::newRow("read-only file") << "Values.mwd" << "read-only" << "The file is read-only.";
        QTest::newRow("disk full") << "Values.mwd" << "full" << "The disk is full.";
        QTest::newRow("no permission") << "New/Values.mwd" << "no permission"
                                       << "You have no permission to write in the folder %1.";
        QTest::newRow("read-only medium") << "New/Values.mwd" << "read-only medium"
                                          << "The folder %1 is on a read-only medium.";
    }
    void writeFailureSaysWhy() {
        QFETCH(QString, name);
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QTemporaryDir here;
        const QString file = here.filePath(name);
        const QByteArray old("1.000000\r\n");
        if (setup == "file Plain.txt") writeBytes(here.filePath("Plain.txt"), old);
        if (setup == "folder") QVERIFY(QDir(here.path()).mkdir(name));
        if (setup == "read-only" || setup == "full") writeBytes(file, old);
        if (setup == "read-only") QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
        if (setup == "full") SetSafeWriteSpaceForTest(0);
        if (setup == "no permission" || setup == "read-only medium") {
            QVERIFY(QDir(here.path()).mkdir("New"));
            SetSafeWriteErrorForTest(setup == "no permission" ? EACCES : EROFS);
        }
        QVERIFY(!SaveStrings(file, {QStringLiteral("2.000000")}));
        const QString expected = QStringLiteral("The file %1 could not be written !\n").arg(file) +
                                 reason.arg(QFileInfo(file).path());
        QCOMPARE(FileWriteFailedText(file), expected);
        if (setup == "read-only" || setup == "full") QCOMPARE(fileBytes(file), old);
        if (setup == "file Plain.txt") QCOMPARE(fileBytes(here.filePath("Plain.txt")), old);
        QVERIFY(shownMessages.isEmpty());
    }

    // A file that cannot be read whole: one message naming it as given and why, and nothing read. A read that fails
    // part-way is injected: as root no permission stops a read, and a failing disk cannot be had on demand.
    void readFailureSaysWhy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "Values.mwd" << "" << "There is no such file.";
        QTest::newRow("no such folder") << "NoSuch/Values.mwd" << "" << "There is no folder %1.";
        QTest::newRow("folder in its place") << "Values.mwd" << "folder" << "A folder has this name.";
        QTest::newRow("no permission") << "NoRead.mwd" << "EACCES" << "You have no permission to read it.";
        QTest::newRow("I/O error") << "Values.mwd" << "EIO" << "The disk reported an error while the file was read.";
    }
    void readFailureSaysWhy() {
        QFETCH(QString, name);
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QTemporaryDir here;
        const QString file = here.filePath(name);
        if (setup == "folder") QVERIFY(QDir(here.path()).mkdir(name));
        if (setup.startsWith("E")) {
            writeBytes(file, " 1.5 2.5 \r\n");
            SetSafeReadFailureForTest(file, setup == "EIO" ? EIO : EACCES);
        }
        const QString expected = QStringLiteral("The file %1 is damaged or missing !\n").arg(file) +
                                 reason.arg(QFileInfo(file).path());
        QStringList lines{QStringLiteral("old")};
        QVERIFY(!LoadTextFileChecked(file, lines));
        QVERIFY(lines.isEmpty());
        QStringList x{QStringLiteral("kept")}, y;
        QVERIFY(!LoadColumnsChecked(file, {&x, &y}));
        QCOMPARE(x, QStringList{QStringLiteral("kept")});
        QCOMPARE(shownMessages, QStringList({expected, expected}));
    }

    // A reason names the folder the system refused, reached through the links of the name, and a chain of links
    // longer than the system follows is called so, not a circle. As root no permission refuses a write, so a
    // folder that takes no new file is an injected failure.
    void reasonNamesTheRefusedFolder_data() {
        QTest::addColumn<QStringList>("links"); // "name>target" in the folder; "chain N>target": N links in a row
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("injected"); // the error of a folder that takes no new file, 0 for none
        QTest::addColumn<bool>("writing");
        QTest::addColumn<QString>("reason"); // %1 the folder named, below
        QTest::addColumn<QString>("folder");
        const QString noPermission = QStringLiteral("You have no permission to write in the folder %1.");
        const QString noFolder = QStringLiteral("There is no folder %1.");
        const QString tooLong = QStringLiteral("Its links form a chain longer than the 40 the system follows.");
        const QString circle = QStringLiteral("Its links lead round in a circle and name no file.");
        QTest::newRow("link into a folder that refuses")
            << QStringList{"rw/v.mwd>../ro/v.mwd"} << "rw/v.mwd" << EACCES << true << noPermission << "ro";
        QTest::newRow("absolute link into a folder that refuses")
            << QStringList{"rw/v.mwd>@/ro/v.mwd"} << "rw/v.mwd" << EACCES << true << noPermission << "ro";
        QTest::newRow(".. after a folder link")
            << QStringList{"rw/dl>../ro/inner"} << "rw/dl/../v.mwd" << EACCES << true << noPermission << "ro";
        QTest::newRow("link to a missing folder, written")
            << QStringList{"rw/v.mwd>../missing/v.mwd"} << "rw/v.mwd" << 0 << true << noFolder << "missing";
        QTest::newRow("link to a missing folder, read")
            << QStringList{"rw/v.mwd>../missing/v.mwd"} << "rw/v.mwd" << 0 << false << noFolder << "missing";
        QTest::newRow("chain of 41 links, written")
            << QStringList{"chain 41>ro/v.mwd"} << "c0.mwd" << 0 << true << tooLong << "";
        QTest::newRow("chain of 100 links, read")
            << QStringList{"chain 100>ro/v.mwd"} << "c0.mwd" << 0 << false << tooLong << "";
        const QString nul = QStringLiteral("Its name holds a NUL character, which no file name holds.");
        const QString withNul = QStringLiteral("rw/v.mwd") + QChar(0) + QStringLiteral("x.mwd");
        QTest::newRow("NUL in the name, written") << QStringList{} << withNul << 0 << true << nul << "";
        QTest::newRow("NUL in the name, read") << QStringList{} << withNul << 0 << false << nul << "";
        QTest::newRow("circle") << QStringList{"c0.mwd>c1.mwd", "c1.mwd>c0.mwd"} << "c0.mwd" << 0 << true << circle
                                << "";
    }
    void reasonNamesTheRefusedFolder() {
        QFETCH(QStringList, links);
        QFETCH(QString, name);
        QFETCH(int, injected);
        QFETCH(bool, writing);
        QFETCH(QString, reason);
        QFETCH(QString, folder);
        QTemporaryDir here;
        QDir base(here.path());
        QVERIFY(base.mkpath("rw") && base.mkpath("ro/inner"));
        writeBytes(base.filePath("ro/v.mwd"), " 1.5 2.5 \r\n");
        const auto link = [&](const QString& from, const QString& to) {
            QString target = to;
            target.replace(u'@', here.path());
            return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(base.filePath(from)).constData());
        };
        for (const QString& made : links) {
            const QString to = made.section(u'>', 1);
            if (made.startsWith("chain ")) {
                const int count = made.section(u'>', 0, 0).mid(6).toInt();
                for (int i = 0; i + 1 < count; ++i)
                    QCOMPARE(link(QStringLiteral("c%1.mwd").arg(i), QStringLiteral("c%1.mwd").arg(i + 1)), 0);
                QCOMPARE(link(QStringLiteral("c%1.mwd").arg(count - 1), to), 0);
            } else {
                QCOMPARE(link(made.section(u'>', 0, 0), to), 0);
            }
        }
        if (injected != 0) {
            // The target is new: an existing writable file would be written in place.
            QVERIFY(QFile::remove(base.filePath("ro/v.mwd")));
            SetSafeWriteErrorForTest(injected);
        }
        const QString file = base.filePath(name);
        const QString expected =
            folder.isEmpty() ? reason : reason.arg(QDir::toNativeSeparators(base.filePath(folder)));
        if (writing) {
            QVERIFY(!SaveStrings(file, {QStringLiteral("2.000000")}));
            QCOMPARE(FileWriteFailedText(file),
                     QStringLiteral("The file %1 could not be written !\n").arg(file) + expected);
        } else {
            QStringList lines;
            QVERIFY(!LoadTextFileChecked(file, lines));
            QCOMPARE(shownMessages,
                     QStringList(QStringLiteral("The file %1 is damaged or missing !\n").arg(file) + expected));
        }
        // Nothing is made under the name up to the NUL.
        if (name.contains(QChar(0))) QVERIFY(!QFileInfo::exists(base.filePath(name.section(QChar(0), 0, 0))));
    }

    void alphabet() {
        // The printable ASCII characters and DEL are in it, no control character is, and 55 above 127 are.
        QSet<int> positions;
        int above127 = 0;
        for (int b = 0; b < 256; ++b) {
            const int p = AlphabetIndex(Cp1252::decode(QByteArray(1, char(b))).at(0));
            if (b < 32) QVERIFY2(p < 0, qPrintable(QString::number(b)));
            if (b >= 32 && b <= 127) QVERIFY2(p >= 0, qPrintable(QString::number(b)));
            if (b > 127 && p >= 0) ++above127;
            if (p >= 0) {
                QVERIFY(p < 151);
                positions.insert(p);
            }
        }
        QCOMPARE(above127, 55);
        QCOMPARE(positions.size(), 151);
        QCOMPARE(AlphabetIndex(QChar(u'α')), -1);
        const QChar a(u'a');
        QCOMPARE(ShiftForward(AlphabetSize, a), a);
        QCOMPARE(ShiftForward(AlphabetSize - 1, a), ShiftBack(1, a));
        QCOMPARE(ShiftBack(300, ShiftForward(300, a)), a);
        QCOMPARE(ShiftForward(5, QChar(u'\t')), QChar(u'\t'));
    }

    void scrambleRoundTrip_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("default key") << QString();
        QTest::newRow("nine digits") << QStringLiteral("123456789");
        QTest::newRow("seventeen digits") << QStringLiteral("98765432101234567");
    }
    void scrambleRoundTrip() {
        QFETCH(QString, key);
        for (int n = 1; n <= 255; ++n) {
            const QString text = allCharacters(n);
            const QString scrambled = ScrambleText(ScrambleMode, text, key);
            QCOMPARE(scrambled.size(), text.size());
            QCOMPARE(ScrambleText(UnscrambleMode, scrambled, key), text);
            for (qsizetype i = 0; i < n; ++i)
                if (AlphabetIndex(text.at(i)) < 0) QCOMPARE(scrambled.at(i), text.at(i));
        }
        for (int k = 0; k < ScrambleKeyCount; ++k) {
            const QString line = QStringLiteral("Kraft   force, 1.5 \xB0"
                                                "C");
            QVERIFY(ScrambleWithKey(line, k) != line);
            QCOMPARE(UnscrambleWithKey(ScrambleWithKey(line, k), k), line);
        }
    }

    void scrambleVector() {
        // Key "123456789", three characters: shifts ('2' / 1) xor 9, ('1' / 2) xor 9, 0 xor 9.
        const QString text = QStringLiteral("aZ~");
        // In the alphabet 'a' + 59 places is 'P', 'Z' + 17 is '7', '~' + 9 is 'ñ'.
        const QString expected = Cp1252::decode("P7\xF1");
        QCOMPARE(ScrambleText(u'v', text, QStringLiteral("123456789")), expected);
        QCOMPARE(ScrambleWithKeyText(text, QStringLiteral("123456789")), expected);
        QCOMPARE(UnscrambleWithKeyText(expected, QStringLiteral("123456789")), text);
        QCOMPARE(ScrambleText(u'x', text, QString()), QString());
        QCOMPARE(ScrambleText(u'v', QString(), QString()), QString());
        QCOMPARE(ScrambleText(u'e', QString(), QString()), QString());
    }

    // Known lines and the bytes they are stored as, worked out once from the alphabet and key tables: a change to
    // the alphabet, a key, the default key or the key padding makes the shipped and the users' lists unreadable.
    void knownVectors_data() {
        QTest::addColumn<int>("keyIndex"); // -1: the default key (an empty key text)
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("list key") << 1 << QByteArray("Kraft   force, 1.5 \xB0" "C")
                                  << QByteArray("\xF5Q\x22)os$u*SaZ\xDFv,\xB5y~\x3F\xE0\xC6");
        QTest::newRow("list key, section header")
            << 1 << QByteArray("[12] Density") << QByteArray("Q/\xF5/'9Xf~o\x5C" "d");
        QTest::newRow("default key, tab passes") << -1 << QByteArray("Dichte\x09" "density \xB3")
                                                 << QByteArray("j\xF6\xD1#\xF7\xE8\x09" "AEDN\xC8\xF8\xE3'\xB3");
        QTest::newRow("key 0") << 0 << QByteArray("aZ~") << QByteArray("Jh\xF1");
        QTest::newRow("key 2, repeated")
            << 2 << QByteArray("Gravitational constant 6,6743E-11")
            << QByteArray("\xB1" "4\xFF-Nm|,s,\xFD\xC4" "DF|{1v5%15b\xF9" "9\xF9\xE3" "0OJ`8\xCB");
    }
    void knownVectors() {
        QFETCH(int, keyIndex);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, stored);
        const QString text = Cp1252::decode(line);
        const QString scrambled = Cp1252::decode(stored);
        if (keyIndex < 0) {
            QCOMPARE(ScrambleText(ScrambleMode, text, QString()), scrambled);
            QCOMPARE(ScrambleText(UnscrambleMode, scrambled, QString()), text);
        } else {
            QCOMPARE(ScrambleWithKey(text, keyIndex), scrambled);
            QCOMPARE(UnscrambleWithKey(scrambled, keyIndex), text);
        }
        if (keyIndex != 1) return;
        const QString name = path("vector.emm");
        QVERIFY(SaveScrambledList(name, {text}));
        QCOMPARE(fileBytes(name), stored + "\r\n");
    }

    // A list file scrambled once by hand and kept as it is.
    void storedFixture() {
        const QString name = QStringLiteral(QUARVELO_TEST_DATA "/lists/Sample.emm");
        QVERIFY(QFile::exists(name));
        QStringList read;
        QVERIFY(LoadScrambledSection(name, read, 2, ListOfSections));
        QCOMPARE(read, QStringList({"[2] Liquids", QString::fromUtf8("Water (20 °C)"), "0,998", "Mercury", "13,55"}));
        QVERIFY(LoadScrambledSection(name, read, 3, ListOfSections));
        QCOMPARE(read, QStringList({"[3] Gases", "Air", "0,00129"}));
        DecimalComma = false;
        QVERIFY(LoadScrambledList(name, read));
        QCOMPARE(read.size(), 13);
        QCOMPARE(read.first(), QStringLiteral("[1] Solid bodies"));
        QCOMPARE(read.at(2), QStringLiteral("2,70"));
        QCOMPARE(read.last(), QStringLiteral("0,00129"));
        DecimalComma = true;
        QVERIFY(LoadScrambledList(name, read));
        QCOMPARE(read.at(2), QStringLiteral("2,70"));
    }

    // Lines are read as written under either decimal sign, also those that look like a number with a decimal comma:
    // only the number fields of column files take the program's sign (columnReading).
    void decimalRule_data() {
        QTest::addColumn<bool>("decimalComma");
        QTest::addColumn<QString>("line");
        QTest::newRow("number, point system") << false << "1,5";
        QTest::newRow("number, comma system") << true << "1,5";
        QTest::newRow("number with blanks and exponent") << false << " -1,25E-3";
        QTest::newRow("name") << false << "Glas, Kron";
        QTest::newRow("term pair") << false << "Kraft, Zug   force, pull";
        QTest::newRow("formula") << false << "2,5*X";
    }
    void decimalRule() {
        QFETCH(bool, decimalComma);
        QFETCH(QString, line);
        DecimalComma = decimalComma;
        const QStringList stored{QStringLiteral("[1]"), line};
        QVERIFY(SaveStrings(path("plain.txt"), stored));
        QVERIFY(SaveScrambledList(path("list.emm"), stored));
        const QStringList expected = stored;
        QStringList read{QStringLiteral("old")};
        QVERIFY(LoadTextFileChecked(path("plain.txt"), read));
        QCOMPARE(read, expected);
        QVERIFY(LoadTextFile(path("plain.txt"), read));
        QCOMPARE(read, expected);
        QVERIFY(LoadScrambledList(path("list.emm"), read));
        QCOMPARE(read, expected);
        QVERIFY(LoadSection(path("plain.txt"), read, 1, ListOfSections));
        QCOMPARE(read, stored);
        QVERIFY(LoadScrambledSection(path("list.emm"), read, 1, ListOfSections));
        QCOMPARE(read, stored);
        QVERIFY(shownMessages.isEmpty());
    }

    void sections_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first") << 1 << QStringList{"[1] Zeit", "s", "1"};
        QTest::newRow("middle") << 2 << QStringList{"[2]", "m", "1", ""};
        QTest::newRow("last") << 3 << QStringList{"[3]", "kg", "[x"};
        QTest::newRow("missing") << 4 << QStringList{};
    }
    void sections() {
        QFETCH(int, n);
        QFETCH(QStringList, expected);
        const QStringList lines{"heading", "[1] Zeit", "s", "1", "[2]", "m", "1", "", "[3]", "kg", "[x"};
        QVERIFY(SaveStrings(path("sections.txt"), lines));
        QVERIFY(SaveScrambledList(path("sections.emm"), lines));
        QStringList read{QStringLiteral("old")};
        QVERIFY(LoadSection(path("sections.txt"), read, n, ListOfSections));
        QCOMPARE(read, expected);
        read = QStringList{QStringLiteral("old")};
        QVERIFY(LoadScrambledSection(path("sections.emm"), read, n, ListOfSections));
        QCOMPARE(read, expected);
    }

    // A text split in steps holds the lines and ends of a split at once, whatever ends stand at the borders of the
    // steps; a stop at any report gives no lines.
    void splitInSteps() {
        QByteArray bytes(Utf8ByteOrderMark);
        const QByteArray ends[] = {"\r\n", "\n", "\r\n", "\r\n", "\n"};
        for (int i = 0; i < 17'000; ++i)
            bytes += "line " + QByteArray::number(i) + ends[i % 5];
        bytes += "last without end\r";
        const TextFileLines whole = SplitTextLines(bytes);
        int reports = 0;
        qint64 before = -1;
        bool inOrder = true, stopped = true;
        const TextFileLines stepped = SplitTextLines(
            bytes,
            [&](qint64 done, qint64 total) {
                ++reports;
                if (done < before || done > total || total != bytes.size()) inOrder = false;
                before = done;
                return true;
            },
            &stopped);
        QVERIFY(!stopped);
        QVERIFY(inOrder);
        QVERIFY(reports > 2);
        QCOMPARE(stepped.Mark, whole.Mark);
        QCOMPARE(stepped.Lines, whole.Lines);
        QCOMPARE(stepped.Ends, whole.Ends);
        QCOMPARE(whole.Lines.size(), 17'001);
        QCOMPARE(whole.Lines.last(), QByteArray("last without end\r"));
        for (const int stopAt : {1, 2, reports}) {
            int calls = 0;
            const TextFileLines none = SplitTextLines(
                bytes, [&](qint64, qint64) { return ++calls < stopAt; }, &stopped);
            QVERIFY(stopped);
            QVERIFY(none.Lines.isEmpty());
        }
    }

    // A long list of sections read in steps (split, checked, decoded, the other sections given back) gives each
    // section as a read at once does; a stop at any report leaves the list empty and the file as it was.
    void longSectionsReadInSteps_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("first, long") << 1;
        QTest::newRow("middle") << 2;
        QTest::newRow("missing") << 4;
    }
    void longSectionsReadInSteps() {
        QFETCH(int, n);
        QStringList lines{QStringLiteral("heading"), QStringLiteral("[1] long")};
        for (int i = 0; i < 10'000; ++i)
            lines << QStringLiteral("name %1").arg(i) << QString::number(i);
        const qsizetype second = lines.size();
        lines << QStringLiteral("[2]") << QStringLiteral("m") << QStringLiteral("1");
        const qsizetype third = lines.size();
        lines << QStringLiteral("[3] last");
        for (int i = 0; i < 5'000; ++i)
            lines << QStringLiteral("x%1").arg(i);
        const QStringList expected = n == 1   ? lines.mid(1, second - 1)
                                     : n == 2 ? lines.mid(second, third - second)
                                              : QStringList();
        const QString name = path("long.emm");
        QVERIFY(SaveScrambledList(name, lines));
        const QByteArray stored = fileBytes(name);
        QStringList read{QStringLiteral("old")};
        QVERIFY(LoadScrambledSection(name, read, n, ListOfSections));
        QCOMPARE(read, expected);
        int reports = 0;
        read = QStringList{QStringLiteral("old")};
        ReadRefusal why;
        QVERIFY(LoadScrambledSection(name, read, n, ListOfSections, &why, [&reports](qint64 done, qint64 total) {
            ++reports;
            return done >= 0 && done <= total;
        }));
        QCOMPARE(read, expected);
        QVERIFY(reports > 5);
        for (const int stopAt : {1, reports / 2, reports}) {
            int calls = 0;
            read = QStringList{QStringLiteral("old")};
            QVERIFY(!LoadScrambledSection(name, read, n, ListOfSections, &why,
                                          [&](qint64, qint64) { return ++calls < stopAt; }));
            QCOMPARE(why.Error, ECANCELED);
            QVERIFY(read.isEmpty());
        }
        QCOMPARE(fileBytes(name), stored);
        QVERIFY(shownMessages.isEmpty());
    }

    void missingFile() {
        const QString name = QStringLiteral("c:\\data\\a.anf");
        QVERIFY(!QFile::exists(name));
        QStringList list{QStringLiteral("old")};
        QVERIFY(!LoadTextFile(name, list));
        QVERIFY(!LoadSection(name, list, 1, ListOfSections));
        QVERIFY(!LoadScrambledList(name, list));
        QVERIFY(!LoadScrambledSection(name, list, 1, ListOfSections));
        QVERIFY(list.isEmpty());
        QVERIFY(shownMessages.isEmpty());
        QVERIFY(!LoadTextFileChecked(name, list));
        QStringList x{QStringLiteral("kept")}, y;
        QVERIFY(!LoadColumnsChecked(name, {&x, &y}));
        QCOMPARE(x, QStringList{QStringLiteral("kept")});
        // Named as given: in capitals it would name another file.
        const QString message =
            QStringLiteral("The file c:\\data\\a.anf is damaged or missing !\nThere is no such file.");
        QCOMPARE(shownMessages, QStringList({message, message}));
    }

    void columnRoundTrip_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("columns");
        QTest::newRow("SaveColumns4, two lists") << 4 << 2;
        QTest::newRow("SaveColumns4, four lists") << 4 << 4;
        QTest::newRow("SaveColumns6, two lists") << 6 << 2;
        QTest::newRow("SaveColumns6, six lists") << 6 << 6;
    }
    void columnRoundTrip() {
        QFETCH(int, writer);
        QFETCH(int, columns);
        QList<QStringList> lists(columns);
        QByteArray expectedBytes;
        for (int i = 0; i < 2; ++i) {
            expectedBytes += ' ';
            for (int k = 0; k < columns; ++k) {
                lists[k].append(QString::number(1 + i + 2 * k));
                expectedBytes += QByteArray::number(1 + i + 2 * k) + ' ';
            }
            expectedBytes += "\r\n";
        }
        const QString name = path("columns.mwd");
        QVERIFY(writer == 4 ? SaveColumns4(name, lists) : SaveColumns6(name, lists));
        QCOMPARE(fileBytes(name), expectedBytes);
        QList<QStringList> read(columns);
        QList<QStringList*> targets;
        for (QStringList& list : read)
            targets.append(&list);
        QVERIFY(LoadColumnsChecked(name, targets));
        QCOMPARE(read, lists);
    }

    void columnReading_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("x");
        QTest::addColumn<QStringList>("y");
        const QStringList kept{"kept"};
        QTest::newRow("CR LF") << QByteArray(" 1,5 2.25 \r\n -3 4 \r\n") << true << QStringList{"kept", "1.5", "-3"}
                               << QStringList{"2.25", "4"};
        QTest::newRow("LF") << QByteArray(" 1,5 2.25 \n -3 4 \n") << true << QStringList{"kept", "1.5", "-3"}
                            << QStringList{"2.25", "4"};
        QTest::newRow("no trailing blank, CR LF")
            << QByteArray(" 1 2\r\n 3 4") << true << QStringList{"kept", "1", "3"} << QStringList{"2", "4"};
        QTest::newRow("empty line skipped")
            << QByteArray(" 1 2 \r\n\r\n") << true << QStringList{"kept", "1"} << QStringList{"2"};
        QTest::newRow("too many fields") << QByteArray(" 1 2 \r\n 1 2 3 \r\n") << false << kept << QStringList();
        QTest::newRow("two blanks in a row") << QByteArray(" 1  2 \r\n") << false << kept << QStringList();
        QTest::newRow("too few fields") << QByteArray(" 1 \r\n") << false << kept << QStringList();
    }
    void columnReading() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, accepted);
        QFETCH(QStringList, x);
        QFETCH(QStringList, y);
        const QString name = path("read.rgf");
        writeBytes(name, bytes);
        QStringList readX{"kept"}, readY;
        QCOMPARE(LoadColumnsChecked(name, {&readX, &readY}), accepted);
        QCOMPARE(readX, x);
        QCOMPARE(readY, y);
        QCOMPARE(shownMessages.size(), accepted ? 0 : 1);
    }

    void textFileBytes() {
        const QString name = path("values.anf");
        QVERIFY(SaveStrings(name, {QStringLiteral("12,500000"), QString::fromUtf8("20 °C"), QString()}));
        QCOMPARE(fileBytes(name), QByteArray("12,500000\r\n20 \xB0"
                                             "C\r\n\r\n"));
        writeBytes(name, QByteArray("a\nb\r\n\xE4"));
        QStringList read;
        QVERIFY(LoadTextFile(name, read));
        QCOMPARE(read, QStringList({"a", "b", QString::fromUtf8("ä")}));
        QVERIFY(SaveStrings(name, QStringList()));
        QCOMPARE(fileBytes(name), QByteArray());
    }

    void failedWrite_data() {
        QTest::addColumn<int>("writer");
        QTest::newRow("SaveStrings") << 0;
        QTest::newRow("SaveColumns4") << 1;
        QTest::newRow("SaveColumns6") << 2;
        QTest::newRow("SaveScrambledList") << 3;
    }
    void failedWrite() {
        QFETCH(int, writer);
        // A folder that cannot be made: its parent is a file (holds even for root).
        writeBytes(path("plainfile"), "x");
        const QString name = path("plainfile/out.txt");
        const QStringList items{"1", "2"};
        const bool written = writer == 0   ? SaveStrings(name, items)
                             : writer == 1 ? SaveColumns4(name, {items, items})
                             : writer == 2 ? SaveColumns6(name, {items, items})
                                           : SaveScrambledList(name, items);
        QVERIFY(!written);
        QVERIFY(!QFileInfo::exists(name));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("out"), QStringList());
    }

    // On a full disk every writer leaves the old file byte for byte and says so.
    void fullDiskKeepsOldFile() {
        const QString name = path("kept.anf");
        const QByteArray old("1,000000\r\n2,000000\r\n");
        writeBytes(name, old);
        const QStringList items{"7", "8", "9"};
        SetSafeWriteSpaceForTest(5);
        QVERIFY(!SaveStrings(name, items));
        QVERIFY(!SaveColumns4(name, {items, items}));
        QVERIFY(!SaveScrambledList(name, items));
        QCOMPARE(fileBytes(name), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("kept"), QStringList("kept.anf"));
    }

    // A line break pasted into a one-line text becomes a blank: the record stays one line and the next record
    // stays where it was.
    void lineBreakStaysOneRecord_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("LF") << "Voltage\n[V]" << "Voltage [V]";
        QTest::newRow("CR LF") << "Voltage\r\n[V]" << "Voltage [V]";
        QTest::newRow("CR and two LF") << "a\rb\n\nc" << "a b  c";
        QTest::newRow("at the end") << "text\r\n" << "text ";
    }
    void lineBreakStaysOneRecord() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(OneLineText(text), stored);
        const QString name = path("records.txt");
        for (const bool scrambled : {false, true}) {
            const QStringList records{"first", text, "last"};
            QVERIFY(scrambled ? SaveScrambledList(name, records) : SaveStrings(name, records));
            QStringList read;
            QVERIFY(scrambled ? LoadScrambledList(name, read) : LoadTextFile(name, read));
            QCOMPARE(read, QStringList({"first", stored, "last"}));
        }
    }

    // The build step scrambles with the same tables as the program reads with.
    void shippedLists_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("list");
        QTest::newRow("material constants") << "Matconst.txt"
                                            << "Matconst.emm";
        QTest::newRow("units") << "Einheiten.txt"
                               << "Einheiten.emm";
        QTest::newRow("terms") << "Phys.txt"
                               << "Phys.ems";
    }
    void shippedLists() {
        QFETCH(QString, source);
        QFETCH(QString, list);
        const QString listName = QStringLiteral(QUARVELO_PROGRAM_DIR "/Lists/") + list;
        if (!QFile::exists(listName)) QSKIP("the lists are made by the full build");
        const QByteArray sourceBytes =
            fileBytes(QDir::cleanPath(QStringLiteral(QUARVELO_TEST_DATA "/../../data/ListsSrc/") + source));
        const QStringList expected = QString::fromUtf8(sourceBytes).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!expected.isEmpty());
        DecimalComma = true;
        QStringList read;
        QVERIFY(LoadScrambledList(listName, read));
        QCOMPARE(read, expected);
        QVERIFY(fileBytes(listName) != sourceBytes);
    }

    // Every writer of text lines over the code page. Each character it holds comes back as written (a line break is
    // no character of a line, and a blank divides column fields): these rows guard what held before. A character it
    // cannot hold is refused with the message naming it, never replaced, and the file stays byte for byte.
    void textWritersHoldTheCodePage_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refused"); // empty: the text comes back as written
        const char* const writers[] = {"SaveStrings", "SaveScrambledList", "SaveColumns4", "SaveColumns6"};
        for (int w = 0; w < 4; ++w) {
            QByteArray all;
            for (int b = 0; b < 256; ++b)
                if (b != '\n' && b != '\r' && (w < 2 || b != ' ')) all.append(char(b));
            QTest::addRow("%s, every byte", writers[w]) << w << Cp1252::decode(all) << QString();
            QTest::addRow("%s, 0x80 to 0x9F", writers[w])
                << w << Cp1252::decode(all.mid(all.indexOf('\x80'), 32)) << QString();
            const std::pair<const char*, const char*> refusals[] = {
                {"Glass_\xCE\xBB\xCF\x89_589nm", "\xCE\xBB"},
                {"-alloy_\xCF\x89", "\xCF\x89"},
                {"wave_\xF0\x9F\x98\x80_\xE2\x82\xAC", "\xF0\x9F\x98\x80"},
                {"\xE4\xB8\xAD_\xC3\xA4", "\xE4\xB8\xAD"}};
            for (const auto& [text, refused] : refusals)
                QTest::addRow("%s, %s", writers[w], text) << w << QString::fromUtf8(text) << QString::fromUtf8(refused);
        }
    }
    void textWritersHoldTheCodePage() {
        QFETCH(int, writer);
        QFETCH(QString, text);
        QFETCH(QString, refused);
        const QString name = path("texts.txt");
        const QByteArray old("old\r\n");
        writeBytes(name, old);
        const QStringList one{text};
        QString why;
        const bool written = writer == 0   ? SaveStrings(name, one, &why)
                             : writer == 1 ? SaveScrambledList(name, one, &why)
                             : writer == 2 ? SaveColumns4(name, {one, one}, &why)
                                           : SaveColumns6(name, {one, one, one, one, one, one}, &why);
        if (!refused.isEmpty()) {
            QVERIFY(!written);
            QVERIFY2(why.contains(u'"' + refused + u'"'), qPrintable(why));
            QCOMPARE(why, Cp1252::refusal(text));
            QCOMPARE(fileBytes(name), old);
            return;
        }
        QVERIFY(written);
        QStringList read;
        if (writer == 0) {
            QVERIFY(LoadTextFile(name, read));
        } else if (writer == 1) {
            QVERIFY(LoadScrambledList(name, read));
        } else {
            QList<QStringList> columns(writer == 2 ? 2 : 6);
            QList<QStringList*> targets;
            for (QStringList& c : columns)
                targets << &c;
            QVERIFY(LoadColumnsChecked(name, targets));
            read = columns.last();
        }
        QCOMPARE(read, one);
    }

    // A rewrite of a list keeps every line it does not change byte for byte, whatever it holds: a NUL, control
    // bytes, bytes 0x80 to 0x9F, LF and CR LF ends. A changed line keeps the end of the line it replaces; a new one
    // ends as the file's first line. Random lines (fixed seed), each row with a NUL in a line it leaves alone. (A CR
    // that ends no line, or a last line without an end, is no part of a list file: listReadersRefuseCrLineEnds,
    // listReadersRefuseCutAndLostParts.)
    void listRewriteKeepsUntouchedLines_data() {
        QTest::addColumn<QByteArrayList>("contents"); // the stored (scrambled) lines
        QTest::addColumn<QByteArrayList>("ends");
        QTest::addColumn<QString>("change"); // insert, delete, replace
        QTest::addColumn<int>("at");
        QTest::newRow("a NUL in a line, an entry added elsewhere")
            << QByteArrayList{"[1]", QByteArray("a\0b", 3), "1", "[2]"}
            << QByteArrayList{"\r\n", "\r\n", "\r\n", "\r\n"} << "insert" << 4;
        QRandomGenerator random(1108);
        const char* const changes[] = {"insert", "delete", "replace"};
        for (int row = 0; row < 30; ++row) {
            const int count = 3 + random.bounded(8);
            QByteArrayList contents, ends;
            for (int i = 0; i < count; ++i) {
                QByteArray line = "L" + QByteArray::number(i) + ':';
                for (int k = random.bounded(12); k > 0; --k) {
                    char c = char(random.bounded(256));
                    if (c == '\n' || c == '\r') c = '\0';
                    line += c;
                }
                ends << (random.bounded(2) == 0 ? "\r\n" : "\n");
                contents << line;
            }
            const QString change = QLatin1String(changes[row % 3]);
            const int at = random.bounded(change == "insert" ? count + 1 : count);
            // A NUL inside a line the change leaves alone.
            const int plain = (at + 1 + random.bounded(count - 1)) % count;
            contents[plain].insert(contents[plain].size() / 2 + 1, '\0');
            QTest::addRow("%s, lines %d, at %d", changes[row % 3], count, at) << contents << ends << change << at;
        }
    }
    void listRewriteKeepsUntouchedLines() {
        QFETCH(QByteArrayList, contents);
        QFETCH(QByteArrayList, ends);
        QFETCH(QString, change);
        QFETCH(int, at);
        const QString name = path("rewrite.emm");
        QByteArray original;
        for (qsizetype i = 0; i < contents.size(); ++i)
            original += contents[i] + ends[i];
        writeBytes(name, original);
        QStringList lines;
        RewriteRead read;
        QVERIFY(LoadScrambledLines(name, lines, read, ListOfLines));
        QCOMPARE(lines.size(), contents.size());
        const QString text = QStringLiteral("Glass, crown");
        QByteArray added;
        QVERIFY(Cp1252::encode(ScrambleWithKey(text, ListKeyIndex), added));
        QByteArrayList segments;
        for (qsizetype i = 0; i < contents.size(); ++i)
            segments << contents[i] + ends[i];
        const QByteArray fileEnd = ends.first();
        if (change == "insert") {
            lines.insert(at, text);
            if (at == contents.size() && ends.last().isEmpty()) segments.last() += fileEnd;
            segments.insert(at, added + fileEnd);
        } else if (change == "delete") {
            lines.remove(at);
            segments.remove(at);
        } else {
            lines[at] = text;
            segments[at] = added + ends[at];
        }
        QString why;
        QVERIFY2(RewriteScrambledList(read, lines, &why), qPrintable(why));
        QCOMPARE(fileBytes(name), segments.join());

        // In steps, the same bytes, and the read then holds what the file holds; stopped at any step before the
        // write, nothing is written.
        for (const int stopAt : {0, 1, 2, 3}) {
            writeBytes(name, original);
            RewriteRead stepped;
            QStringList again;
            QVERIFY(LoadScrambledLines(name, again, stepped, ListOfLines, [](qint64, qint64) { return true; }));
            int step = 0;
            const auto making = [&step, stopAt](qint64, qint64) { return ++step != stopAt; };
            bool stopped = false;
            const bool written = RewriteScrambledList(stepped, lines, RewriteSteps{making, {}}, &why, &stopped);
            if (stopAt > 0) {
                QVERIFY(!written && stopped && why.isEmpty());
                QCOMPARE(fileBytes(name), original);
                continue;
            }
            // The lines stored, the bytes laid out, the lines split: each told at least once.
            QVERIFY(step >= 3);
            QVERIFY2(written && !stopped, qPrintable(why));
            QCOMPARE(fileBytes(name), segments.join());
            const TextFileLines held = SplitTextLines(fileBytes(name));
            QCOMPARE(stepped.Text.Lines, held.Lines);
            QCOMPARE(stepped.Text.Ends, held.Ends);
        }
    }

    // A list file's lines end in LF or CR LF: a CR that ends no line (lines ended in CR alone, which read as one line,
    // or CR and CR LF mixed) would show the list empty or its pairs shifted. Every list reader refuses it with its
    // reason, naming the first such line, and a change never rewrites it.
    void listReadersRefuseCrLineEnds_data() {
        QTest::addColumn<QByteArrayList>("ends"); // the end of each line in turn, the last one repeated
        QTest::addColumn<QString>("reason");      // empty: read whole
        const QString cr = QStringLiteral("Line %1 holds a carriage return (CR) that ends no line; the lines of a list "
                                          "file end with LF or CR LF.");
        QTest::newRow("CR LF line ends") << QByteArrayList{"\r\n"} << QString();
        QTest::newRow("LF and CR LF") << QByteArrayList{"\n", "\r\n"} << QString();
        QTest::newRow("CR line ends") << QByteArrayList{"\r"} << cr.arg(1);
        QTest::newRow("CR line ends, the last CR LF")
            << QByteArrayList{"\r", "\r", "\r", "\r", "\r", "\r\n"} << cr.arg(1);
        QTest::newRow("CR LF, then CR") << QByteArrayList{"\r\n", "\r\n", "\r\n", "\r"} << cr.arg(4);
        QTest::newRow("a lone CR in a file of CR LF") << QByteArrayList{"\r\n", "\r", "\r\n"} << cr.arg(2);
    }
    void listReadersRefuseCrLineEnds() {
        QFETCH(QByteArrayList, ends);
        QFETCH(QString, reason);
        const QStringList lines{"[1] Zeit", "s", "1", "[2] Länge", "m", "1"};
        const bool refused = !reason.isEmpty();
        QByteArray plain, scrambled;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QByteArray end = ends[qMin(i, ends.size() - 1)];
            QByteArray bytes;
            QVERIFY(Cp1252::encode(lines[i], bytes));
            plain += bytes + end;
            QVERIFY(Cp1252::encode(ScrambleWithKey(lines[i], ListKeyIndex), bytes));
            scrambled += bytes + end;
        }
        writeBytes(path("plain.txt"), plain);
        writeBytes(path("list.emm"), scrambled);
        const QStringList section = lines.mid(0, lines.indexOf(QStringLiteral("[2] Länge")));
        const auto check = [&](bool read, const QStringList& got, const QStringList& expected, const ReadRefusal& why) {
            QCOMPARE(read, !refused);
            QCOMPARE(got, refused ? QStringList() : expected);
            QCOMPARE(why.Refused(), refused);
            if (refused) QCOMPARE(ListReadRefusedText(path("x"), why), FileDamagedText(path("x"), reason));
        };
        QStringList got;
        ReadRefusal why;
        check(LoadSection(path("plain.txt"), got, 1, ListOfSections, &why), got, section, why);
        check(LoadScrambledSection(path("list.emm"), got, 1, ListOfSections, &why), got, section, why);
        check(LoadScrambledList(path("list.emm"), got, &why), got, lines, why);
        RewriteRead read;
        check(LoadScrambledLines(path("list.emm"), got, read, ListOfSections), got, lines, read.Refusal);
        // A change of what was read: none when the read was refused.
        QCOMPARE(RewriteScrambledList(read, lines + QStringList{QStringLiteral("kg")}), !refused);
        if (refused) QCOMPARE(fileBytes(path("list.emm")), scrambled);
        QVERIFY(shownMessages.isEmpty());
    }

    // A file of sections is taken only where the section readers show every section as it stands: they know a header
    // by "[" and the first one or two digits of its number and read up to the next section's header. Sections out of
    // order, repeated, or with a header left out would show one section's lines as another's: every section reader
    // refuses them with the line and why, and a change never rewrites them. The whole-list reader takes the lines.
    void sectionReadersRefuseSectionsShownWrong_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("reason"); // empty: read whole
        QTest::newRow("in order") << QStringList{"heading", "[1] a", "x", "1", "[2] b", "[3] c", "y", "2"} << "";
        QTest::newRow("the first sections left out") << QStringList{"[3] c", "y", "2", "[4] d"} << "";
        QTest::newRow("ten and more") << QStringList{"[1] a", "[2] b", "[3] c",  "[4] d", "[5] e", "[6] f",  "[7] g",
                                                     "[8] h", "[9] i", "[10] j", "x",     "1",     "[11] k", "[12] l"}
                                      << "";
        QTest::newRow("out of order")
            << QStringList{"[2] b", "x", "1", "[1] a", "y", "2"}
            << "Line 4: section [1] stands after section [2]; the sections stand in ascending order.";
        QTest::newRow("repeated") << QStringList{"[1] a", "[2] b", "x", "1", "[2] b", "y", "2"}
                                  << "Line 5: section [2] stands a second time; each section stands once.";
        QTest::newRow("a header left out")
            << QStringList{"[1] a", "x", "1", "[3] c", "y", "2"}
            << "Line 4: \"[3] c\" and the lines after it would be shown as part of section [1]; the header of section "
               "[2] is missing.";
        QTest::newRow("[10] without [1]") << QStringList{"[10] j", "x", "1"}
                                          << "Line 1: \"[10] j\" would be shown as section [1], whose header is "
                                             "missing.";
    }
    void sectionReadersRefuseSectionsShownWrong() {
        QFETCH(QStringList, lines);
        QFETCH(QString, reason);
        const bool refused = !reason.isEmpty();
        QVERIFY(SaveStrings(path("sections.txt"), lines));
        QVERIFY(SaveScrambledList(path("sections.emm"), lines));
        const QByteArray stored = fileBytes(path("sections.emm"));
        const auto said = [&](const ReadRefusal& why) {
            return why.Refused() ? ListReadRefusedText(path("x"), why) : QString();
        };
        const QString expected = refused ? FileDamagedText(path("x"), reason) : QString();
        QCOMPARE(SectionOrderReason(lines), reason);
        for (int n = 1; n <= 12; ++n) {
            QStringList got{QStringLiteral("old")};
            ReadRefusal why;
            QCOMPARE(LoadSection(path("sections.txt"), got, n, ListOfSections, &why), !refused);
            QCOMPARE(said(why), expected);
            QCOMPARE(LoadScrambledSection(path("sections.emm"), got, n, ListOfSections, &why), !refused);
            QCOMPARE(said(why), expected);
            if (refused) QCOMPARE(got, QStringList());
        }
        QStringList got;
        RewriteRead read;
        QCOMPARE(LoadScrambledLines(path("sections.emm"), got, read, ListOfSections), !refused);
        QCOMPARE(said(read.Refusal), expected);
        QCOMPARE(RewriteScrambledList(read, lines + QStringList{QStringLiteral("z")}), !refused);
        if (refused) QCOMPARE(fileBytes(path("sections.emm")), stored);
        QVERIFY(SaveScrambledList(path("sections.emm"), lines));
        QVERIFY(LoadScrambledList(path("sections.emm"), got));
        QCOMPARE(got, lines);
        QVERIFY(shownMessages.isEmpty());
    }

    // A list file of the sections its window reads, in pairs: every reader refuses one cut or lost in part with the
    // line and why, before it decodes a line where the line's bytes tell; the reader for a change too, and nothing is
    // written over it. A list of lines is refused for what its lines show alone.
    void listReadersRefuseCutAndLostParts_data() {
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("reason"); // empty: read whole
        QTest::addColumn<bool>("ofLines");   // the reader of lines refuses it too
        const QStringList whole{"[1] a", "x", "1", "[2] b", "[3] c", "y", "2", "z", "30"};
        const auto without = [&whole](qsizetype at) {
            QStringList lines = whole;
            lines.remove(at);
            return lines;
        };
        const QString held = QStringLiteral("the list holds sections [1] to [3].");
        const QString cut = QStringLiteral("Line %1 is cut short: it has no line end (CR LF), and every line of a list "
                                           "file has one. The file was not written to its end.");
        QTest::newRow("whole") << QByteArray() << whole << "" << false;
        QTest::newRow("the first header missing")
            << QByteArray() << without(0) << "Line 3: section [1] is missing before section [2]; " + held << false;
        QTest::newRow("the last header missing")
            << QByteArray() << without(4) << "Line 8: the file ends without section [3]; " + held << false;
        QTest::newRow("a middle section missing")
            << QByteArray() << without(3)
            << "Line 4: \"[3] c\" and the lines after it would be shown as part of section [1]; the header of "
               "section [2] is missing."
            << false;
        QTest::newRow("the last section with an odd line")
            << QByteArray() << whole.mid(0, 8)
            << "Line 8: \"z\" ends section [3] without its value; the lines of a section are pairs of a name and its "
               "value."
            << false;
        QTest::newRow("a section of the middle with an odd line")
            << QByteArray() << without(2)
            << "Line 2: \"x\" ends section [1] without its value; the lines of a section are pairs of a name and its "
               "value."
            << false;
        QTest::newRow("no line") << QByteArray() << QStringList() << "The file holds no line; " + held << false;
        QTest::newRow("cut inside the last line") << QByteArray("cut 3") << whole << cut.arg(9) << true;
        QTest::newRow("the last line end cut") << QByteArray("cut 2") << whole << cut.arg(9) << true;
        QTest::newRow("cut between CR and LF") << QByteArray("cut 1") << whole << cut.arg(9) << true;
        QTest::newRow("a tail of 4096 NUL bytes") << QByteArray("NUL") << whole << cut.arg(10) << true;
        QTest::newRow("a line of 256 characters")
            << QByteArray("long 256") << whole
            << "Line 10 holds 256 characters; a line of a list file holds at most 255." << true;
        QTest::newRow("a line of 3.9 MB")
            << QByteArray("long 3900000") << whole
            << "Line 10 holds 3900000 characters; a line of a list file holds at most 255." << true;
        QTest::newRow("a line of 255 characters") << QByteArray("long 255") << whole << "" << false;
    }
    void listReadersRefuseCutAndLostParts() {
        QFETCH(QByteArray, damage);
        QFETCH(QStringList, lines);
        QFETCH(QString, reason);
        QFETCH(bool, ofLines);
        const ListShape shape{true, 3, true};
        const bool refused = !reason.isEmpty();
        // A material of that length, with its value, ends the last section.
        if (damage.startsWith("long")) lines << QString(damage.mid(5).toInt(), u'v') << QStringLiteral("4");
        QByteArray plain, scrambled;
        for (const QString& line : std::as_const(lines)) {
            QByteArray bytes;
            QVERIFY(Cp1252::encode(line, bytes));
            plain += bytes + "\r\n";
            QVERIFY(Cp1252::encode(ScrambleWithKey(line, ListKeyIndex), bytes));
            scrambled += bytes + "\r\n";
        }
        for (QByteArray* bytes : {&plain, &scrambled}) {
            if (damage.startsWith("cut")) bytes->chop(damage.mid(4).toInt());
            if (damage == "NUL") *bytes += QByteArray(4096, '\0');
        }
        writeBytes(path("plain.txt"), plain);
        writeBytes(path("list.emm"), scrambled);
        const QString expected = refused ? FileDamagedText(path("x"), reason) : QString();
        const auto said = [&](const ReadRefusal& why) {
            return why.Refused() ? ListReadRefusedText(path("x"), why) : QString();
        };
        for (int n = 1; n <= 3; ++n) {
            QStringList got{QStringLiteral("old")};
            ReadRefusal why;
            QCOMPARE(LoadSection(path("plain.txt"), got, n, shape, &why), !refused);
            QCOMPARE(said(why), expected);
            QCOMPARE(LoadScrambledSection(path("list.emm"), got, n, shape, &why), !refused);
            QCOMPARE(said(why), expected);
            if (refused) QCOMPARE(got, QStringList());
        }
        QStringList got;
        ReadRefusal why;
        QCOMPARE(LoadScrambledList(path("list.emm"), got, &why), !ofLines);
        QCOMPARE(said(why), ofLines ? expected : QString());
        if (!ofLines) QCOMPARE(got, lines);
        RewriteRead read;
        QCOMPARE(LoadScrambledLines(path("list.emm"), got, read, shape), !refused);
        QCOMPARE(said(read.Refusal), expected);
        QCOMPARE(RewriteScrambledList(read, lines + QStringList{QStringLiteral("w"), QStringLiteral("4")}), !refused);
        if (refused) QCOMPARE(fileBytes(path("list.emm")), scrambled);
        QVERIFY(shownMessages.isEmpty());
    }

    // The writers store no line its readers would refuse: one of more than 255 characters.
    void listWritersRefuseLongLines() {
        const QString name = path("long.emm");
        writeBytes(name, "old");
        QString why;
        QVERIFY(!SaveScrambledList(name, {QStringLiteral("a"), QString(256, u'b')}, &why));
        QCOMPARE(why, QStringLiteral("The text of 256 characters cannot be stored: a line of a list file holds at most "
                                     "255."));
        QCOMPARE(ListEntryRefusal(QString(256, u'b')), why);
        QCOMPARE(fileBytes(name), QByteArray("old"));
        QVERIFY(SaveScrambledList(name, {QString(255, u'b')}, &why));
    }

    void refusedColumnsKeepOldFile() {
        const QString name = path("old.mwd");
        writeBytes(name, "old");
        const QStringList two{"1", "2"}, one{"1"};
        QVERIFY(!SaveColumns4(name, {two, one}));
        QVERIFY(!SaveColumns4(name, {two, two, two}));
        QVERIFY(!SaveColumns6(name, {two, two, two, two}));
        QCOMPARE(fileBytes(name), QByteArray("old"));
    }
};

QTEST_APPLESS_MAIN(TestFiles)
#include "tst_files.moc"
