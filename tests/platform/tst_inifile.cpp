#include <QRandomGenerator>
#include <QtTest>

#include <cerrno>
#include <climits>

#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/RewriteFile.h"
#include "platform/SafeFile.h"

#include <sys/stat.h>

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QByteArray kFixture = "; settings of the program\r\n"
                            "[Graph]\r\n"
                            "XL-Koord=-30,000\r\n"
                            "Fontname = MS Sans Serif\r\n"
                            "; recent files follow\r\n"
                            "\r\n"
                            "[Formelbibliothek]\r\n"
                            "Datei 1=C:\\Programme\\Physik\\Formulas\\Formbibl.fmv\r\n";
// Writes one entry into a copy of kFixture; reported gets what the write-failure handler hears.
bool writeIntoFixture(const QString& file, const QString& section, const QString& key, const QString& value,
                      QStringList& reported) {
    putBytes(file, kFixture);
    IniFile::SetWriteFailureHandler([&reported](const QString&, const QString& reason) { reported << reason; });
    const bool written = IniFile(file).WriteString(section, key, value);
    IniFile::SetWriteFailureHandler(nullptr);
    return written;
}

// The file's inode and modification time: a file that was not rewritten keeps both.
QPair<qulonglong, qlonglong> fileStamp(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {qulonglong(info.st_ino), qlonglong(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}
} // namespace

class TestIniFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void cleanup() {
        SetSafeWriteSpaceForTest(-1);
        SetSafeReadFailureForTest(QString(), 0);
    }
    void roundTrip_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("decimal comma") << "XL-Koord"
                                       << "-30,000"
                                       << "-30,000";
        QTest::newRow("path") << "Pfad"
                              << "C:\\Programme\\Physik"
                              << "C:\\Programme\\Physik";
        QTest::newRow("key with blank") << "Datei 1"
                                        << "C:\\Formulas\\Formbibl.fmv"
                                        << "C:\\Formulas\\Formbibl.fmv";
        QTest::newRow("equals inside") << "Formel"
                                       << "y=a*x=b"
                                       << "y=a*x=b";
        QTest::newRow("quotes kept") << "Name"
                                     << "\"MS Sans Serif\""
                                     << "\"MS Sans Serif\"";
        QTest::newRow("list-like") << "Liste"
                                   << "1,5, 2,5"
                                   << "1,5, 2,5";
        QTest::newRow("empty") << "Leer"
                               << ""
                               << "";
        QTest::newRow("degree sign") << "Einheit" << QString::fromUtf8("°C") << QString::fromUtf8("°C");
    }
    void roundTrip() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, readBack);
        const QString file = path("roundtrip.ini");
        QVERIFY(IniFile(file).WriteString("Graph", key, value));
        // A second object on the same file sees the write: nothing is cached.
        QCOMPARE(IniFile(file).ReadString("Graph", key, "default"), readBack);
        QVERIFY(IniFile(file).ValueExists("graph", key.toUpper()));
    }

    void caseInsensitiveNamesAndNoDuplicates() {
        const QString file = path("case.ini");
        IniFile ini(file);
        QVERIFY(ini.WriteString("Graph", "XL-Koord", "1"));
        QVERIFY(ini.WriteString("GRAPH", "xl-koord", "2"));
        QCOMPARE(ini.ReadString("graph", "Xl-KOORD", ""), QString("2"));
        QCOMPARE(fileBytes(file), QByteArray("[Graph]\r\nXL-Koord=2\r\n"));
    }

    void rewriteKeepsOrderAndComments() {
        const QString file = path("order.ini");
        putBytes(file, kFixture);
        IniFile ini(file);
        QCOMPARE(ini.ReadString("Graph", "Fontname", ""), QString("MS Sans Serif"));
        QVERIFY(ini.WriteString("Graph", "XL-Koord", "-20,000"));
        QVERIFY(ini.WriteString("Graph", "SW", "3"));
        QVERIFY(ini.WriteBool("Image", "Show", true));
        QCOMPARE(fileBytes(file), QByteArray("; settings of the program\r\n"
                                             "[Graph]\r\n"
                                             "XL-Koord=-20,000\r\n"
                                             "Fontname = MS Sans Serif\r\n"
                                             "SW=3\r\n"
                                             "; recent files follow\r\n"
                                             "\r\n"
                                             "[Formelbibliothek]\r\n"
                                             "Datei 1=C:\\Programme\\Physik\\Formulas\\Formbibl.fmv\r\n"
                                             "[Image]\r\n"
                                             "Show=1\r\n"));
        QCOMPARE(ini.ReadSections(), QStringList({"Graph", "Formelbibliothek", "Image"}));
        QCOMPARE(ini.ReadSection("graph"), QStringList({"XL-Koord", "Fontname", "SW"}));
    }

    void eraseAndDelete() {
        const QString file = path("erase.ini");
        putBytes(file, kFixture);
        IniFile ini(file);
        QVERIFY(ini.DeleteKey("graph", "fontname"));
        QVERIFY(!ini.ValueExists("Graph", "Fontname"));
        QVERIFY(ini.EraseSection("FORMELBIBLIOTHEK"));
        QVERIFY(!ini.SectionExists("Formelbibliothek"));
        QVERIFY(ini.SectionExists("Graph"));
        QVERIFY(ini.EraseSection("Missing"));
        QCOMPARE(fileBytes(file), QByteArray("; settings of the program\r\n"
                                             "[Graph]\r\n"
                                             "XL-Koord=-30,000\r\n"
                                             "; recent files follow\r\n"
                                             "\r\n"));
    }

    // The lines a change leaves alone stay byte for byte: their ends (LF, CR LF, none at the end), their bytes in
    // whatever encoding, comments, order and a byte order mark at the start. A new line ends as the file's do.
    void untouchedLinesKept_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("LF ends, none at the end") << QByteArray("[Gitter]\nHA=0\nTextColor=16777215") << "Gitter"
                                                  << "HA"
                                                  << "1" << QByteArray("[Gitter]\nHA=1\nTextColor=16777215");
        QTest::newRow("LF ends, new key after the last line") << QByteArray("[Gitter]\nHA=0") << "Gitter"
                                                              << "VA"
                                                              << "1" << QByteArray("[Gitter]\nHA=0\nVA=1\n");
        QTest::newRow("mixed ends, new section")
            << QByteArray("; made by hand\n[Graph]\r\nSW=3\n") << "Text"
            << "Bold"
            << "1" << QByteArray("; made by hand\n[Graph]\r\nSW=3\n[Text]\nBold=1\n");
        QTest::newRow("foreign bytes and comments (guard)")
            << QByteArray("; Einstellungen f\xC3\xBCr caf\xE9 \x80\r\n[Graph]\r\nTitel=Stra\xC3\x9F"
                          "e\r\n;SW=9\r\nSW=3\r\n")
            << "graph"
            << "sw"
            << "4"
            << QByteArray("; Einstellungen f\xC3\xBCr caf\xE9 \x80\r\n[Graph]\r\nTitel=Stra\xC3\x9F"
                          "e\r\n;SW=9\r\nSW=4\r\n");
        QTest::newRow("byte order mark, first section kept")
            << QByteArray("\xEF\xBB\xBF[Objekt]\r\nFarbe=255\r\n[Graph]\r\nSW=3\r\n") << "Objekt"
            << "Farbe"
            << "0" << QByteArray("\xEF\xBB\xBF[Objekt]\r\nFarbe=0\r\n[Graph]\r\nSW=3\r\n");
    }
    void untouchedLinesKept() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString file = path("kept.ini");
        putBytes(file, before);
        IniFile ini(file);
        QVERIFY(ini.WriteString(section, key, value));
        QCOMPARE(fileBytes(file), after);
        QCOMPARE(IniFile(file).ReadString(section, key, QString()), value);
    }

    void cp1252OnDisk() {
        const QString file = path("cp1252.ini");
        putBytes(file, "[Einheiten]\r\nWinkel=90\xB0\r\n");
        IniFile ini(file);
        QCOMPARE(ini.ReadString("Einheiten", "Winkel", ""), QString::fromUtf8("90°"));
        QVERIFY(ini.WriteString("Einheiten", "Temperatur", QString::fromUtf8("20°C")));
        QCOMPARE(fileBytes(file), QByteArray("[Einheiten]\r\nWinkel=90\xB0\r\nTemperatur=20\xB0"
                                             "C\r\n"));
    }

    // Every letter and sign of the code page is written and read back as it is (a row guarding what held before); a
    // section, key or value holding a character the code page cannot hold is refused with the message naming it: the
    // file stays byte for byte, the value as it was.
    void codePageTexts_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refused"); // empty: written and read back
        QByteArray signs("a");
        for (int b = 0x21; b < 0x100; ++b) {
            const QChar c = Cp1252::decode(QByteArray(1, char(b))).at(0);
            if (c.category() != QChar::Other_Control && !c.isSpace()) signs.append(char(b));
        }
        QTest::newRow("every letter and sign") << "Graph"
                                               << "Text" << Cp1252::decode(signs) << "";
        QTest::newRow("lambda in the value") << "Graph"
                                             << "Text" << QString::fromUtf8("wave λ in m") << QString::fromUtf8("λ");
        QTest::newRow("omega in the key") << "Graph" << QString::fromUtf8("ω") << "1" << QString::fromUtf8("ω");
        QTest::newRow("emoji in the value") << "Graph"
                                            << "Text" << QString::fromUtf8("a 😀") << QString::fromUtf8("😀");
        QTest::newRow("CJK letter in the section") << QString::fromUtf8("中") << "Text"
                                                   << "1" << QString::fromUtf8("中");
    }
    void codePageTexts() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, refused);
        const QString file = path("codepage.ini");
        QStringList reported;
        const bool written = writeIntoFixture(file, section, key, value, reported);
        if (refused.isEmpty()) {
            QVERIFY(written);
            QCOMPARE(IniFile(file).ReadString(section, key, QString()), value);
            return;
        }
        QVERIFY(!written);
        QCOMPARE(reported, QStringList{Cp1252::refusal(section + key + value)});
        QVERIFY2(reported[0].contains(u'"' + refused + u'"'), qPrintable(reported[0]));
        QCOMPARE(fileBytes(file), kFixture);
        QCOMPARE(IniFile(file).ReadString(section, key, QStringLiteral("none")), QStringLiteral("none"));
    }

    // What the file cannot give back as it was written is refused with a message naming the character or the shape,
    // the file byte for byte as it was: blanks the reader drops, a line break, a control character, the byte order
    // mark's characters (the whole file would read as damaged), a section or key that would read as other structure.
    void shapesRefused_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        QTest::newRow("outer blanks of a value") << "Graph"
                                                 << "Blank"
                                                 << "  a b  "
                                                 << "blank";
        QTest::newRow("tab ending a value") << "Graph"
                                            << "Tab"
                                            << "a\t"
                                            << "tab";
        QTest::newRow("line break in a value") << "Graph"
                                               << "Text"
                                               << "a\r\nb=c"
                                               << "line break";
        QTest::newRow("escape in a value") << "Graph"
                                           << "Text"
                                           << "a\u001Bb"
                                           << "U+001B";
        QTest::newRow("byte order mark in a value") << "Graph"
                                                    << "Text"
                                                    << "x" + Cp1252::decode(Utf8ByteOrderMark) << "byte order mark";
        QTest::newRow("equals sign in a key") << "Graph"
                                              << "a=b"
                                              << "1"
                                              << "\"=\"";
        QTest::newRow("key read as a header") << "Graph"
                                              << "[2] x"
                                              << "1"
                                              << "section header";
        QTest::newRow("key read as a comment") << "Graph"
                                               << ";x"
                                               << "1"
                                               << "comment";
        QTest::newRow("bracket in a section") << "a]b"
                                              << "Key"
                                              << "1"
                                              << "\"]\"";
        QTest::newRow("empty key") << "Graph"
                                   << "  "
                                   << "1"
                                   << "name";
    }
    void shapesRefused() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, named);
        const QString file = path("shapes.ini");
        QStringList reported;
        QVERIFY(!writeIntoFixture(file, section, key, value, reported));
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported[0].contains(named), qPrintable(reported[0]));
        QCOMPARE(reported[0], IniFile::EntryRefusal(section, key, value));
        QCOMPARE(fileBytes(file), kFixture);
    }

    // Random sections, keys and values over the whole code page with controls, tabs, line breaks, blanks at both ends
    // and "[" + digit: each is refused with its message and the file stays byte for byte, or a new reader gives it
    // back as written with every other entry as before and the file read whole. A fixed seed.
    void entriesReadBackOrRefused() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString pool = Cp1252::decode(all) + QStringLiteral("[2]=; \t\r\nabcXYZ") + QString::fromUtf8("λ");
        QRandomGenerator random(1081);
        const auto randomText = [&](int longest) {
            QString text;
            if (random.bounded(4) == 0) text += QStringLiteral("[") + QString::number(random.bounded(10));
            const int length = int(random.bounded(longest));
            for (int i = 0; i < length; ++i)
                text += pool[random.bounded(int(pool.size()))];
            if (random.bounded(4) == 0) text = u' ' + text + u' ';
            return text;
        };
        const QString file = path("random.ini");
        QStringList reported;
        int readFailures = 0;
        IniFile::SetWriteFailureHandler([&](const QString&, const QString& reason) { reported << reason; });
        IniFile::SetReadFailureHandler([&](const QString&, const IniFile::Refusal&) { ++readFailures; });
        int written = 0;
        for (int n = 0; n < 300; ++n) {
            putBytes(file, kFixture);
            reported.clear();
            // Mostly plain names, so that values are tried in number.
            const QString section = random.bounded(3) == 0 ? randomText(6) : QStringLiteral("Test");
            const QString key = random.bounded(3) == 0 ? randomText(6) : QStringLiteral("Key");
            const QString value = randomText(10);
            const QString row =
                QString::number(n) + u' ' + (section + u'|' + key + u'|' + value).toUtf8().toPercentEncoding();
            if (!IniFile(file).WriteString(section, key, value)) {
                QVERIFY2(reported.size() == 1 && reported[0] == IniFile::EntryRefusal(section, key, value),
                         qPrintable(row));
                QVERIFY2(fileBytes(file) == kFixture, qPrintable(row));
                continue;
            }
            ++written;
            QVERIFY2(IniFile::EntryRefusal(section, key, value).isEmpty(), qPrintable(row));
            const IniFile read(file);
            QVERIFY2(read.ReadString(section, key, QStringLiteral("missing")) == value, qPrintable(row));
            QVERIFY2(read.ReadString("Graph", "XL-Koord", "") == "-30,000" &&
                         read.ReadString("Graph", "Fontname", "") == "MS Sans Serif" &&
                         read.ReadString("Formelbibliothek", "Datei 1", "") ==
                             "C:\\Programme\\Physik\\Formulas\\Formbibl.fmv",
                     qPrintable(row));
            QVERIFY2(readFailures == 0, qPrintable(row));
        }
        IniFile::SetWriteFailureHandler(nullptr);
        IniFile::SetReadFailureHandler(nullptr);
        // Both ends are tried.
        QVERIFY2(written > 30 && written < 270, qPrintable(QString::number(written)));
    }

    // A file whose lines end in a carriage return alone is no settings file: said once, why and the line, read as
    // empty for this run and never written over.
    void carriageReturnLinesSaid() {
        const QString file = path("cr.ini");
        QByteArray bytes = kFixture;
        bytes.replace("\r\n", "\r");
        putBytes(file, bytes);
        QList<IniFile::Refusal> refusals;
        IniFile::SetReadFailureHandler([&](const QString&, const IniFile::Refusal& why) { refusals << why; });
        IniFile ini(file);
        QCOMPARE(ini.ReadString("Graph", "XL-Koord", "none"), QStringLiteral("none"));
        ini.WriteString("Graph", "SW", "3");
        IniFile::SetReadFailureHandler(nullptr);
        QCOMPARE(refusals.size(), 1);
        QCOMPARE(refusals[0].ForeignLine, 1);
        QCOMPARE(fileBytes(file), bytes);
    }

    void readInteger_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("flag");
        const int def = -99;
        QTest::newRow("plain") << QByteArray("X=12") << 12 << true;
        QTest::newRow("zero") << QByteArray("X=0") << 0 << false;
        QTest::newRow("negative") << QByteArray("X=-7") << -7 << true;
        QTest::newRow("plus sign") << QByteArray("X=+5") << 5 << true;
        QTest::newRow("dollar hex") << QByteArray("X=$1F") << 31 << true;
        QTest::newRow("0x hex") << QByteArray("X=0x10") << 16 << true;
        QTest::newRow("lower-case dollar hex") << QByteArray("X=$1f") << 31 << true;
        QTest::newRow("lower-case 0x hex") << QByteArray("X=0xff") << 255 << true;
        QTest::newRow("mixed-case hex") << QByteArray("X=0XaB") << 171 << true;
        QTest::newRow("x hex") << QByteArray("X=x7fFFffFF") << INT_MAX << true;
        QTest::newRow("negative hex") << QByteArray("X=-$a") << -10 << true;
        QTest::newRow("no hex digit") << QByteArray("X=$g") << def << false;
        QTest::newRow("hex digit in decimal") << QByteArray("X=1a") << def << false;
        QTest::newRow("tabs around") << QByteArray("X=\t42\t") << 42 << true;
        QTest::newRow("blanks around") << QByteArray("X=  -3  ") << -3 << true;
        QTest::newRow("largest") << QByteArray("X=2147483647") << INT_MAX << true;
        QTest::newRow("below smallest") << QByteArray("X=-2147483649") << def << false;
        QTest::newRow("hex wraps") << QByteArray("X=$FFFFFFFF") << -1 << true;
        QTest::newRow("smallest") << QByteArray("X=-2147483648") << INT_MIN << true;
        QTest::newRow("too big") << QByteArray("X=2147483648") << def << false;
        QTest::newRow("decimal comma") << QByteArray("X=1,5") << def << false;
        QTest::newRow("word") << QByteArray("X=True") << def << false;
        QTest::newRow("Fehler") << QByteArray("X=Fehler") << def << false;
        QTest::newRow("empty") << QByteArray("X=") << def << false;
        QTest::newRow("sign only") << QByteArray("X=-") << def << false;
        QTest::newRow("missing key") << QByteArray("Y=1") << def << false;
    }
    void readInteger() {
        QFETCH(QByteArray, stored);
        QFETCH(int, expected);
        QFETCH(bool, flag);
        // A file of its own per row: rows of the same length written within one clock tick look alike on disk.
        const QString file = path(QStringLiteral("int-%1.ini").arg(QString::fromLatin1(QTest::currentDataTag())));
        putBytes(file, "[S]\r\n" + stored + "\r\n");
        IniFile ini(file);
        QCOMPARE(ini.ReadInteger("S", "X", -99), expected);
        // Non-integers and missing keys give the default flag.
        QCOMPARE(ini.ReadBool("S", "X", false), flag);
        if (expected == -99) QCOMPARE(ini.ReadBool("S", "X", true), true);
    }

    // Comment lines are no keys, even when they hold "=": they are neither read, listed, replaced nor deleted.
    void commentLinesWithEquals() {
        const QString file = path("comments.ini");
        const QByteArray bytes = "[Graph]\r\n"
                                 ";SW=7\r\n"
                                 "  ; XL-Koord = -99\r\n"
                                 "SW=3\r\n";
        putBytes(file, bytes);
        IniFile ini(file);
        QCOMPARE(ini.ReadString("Graph", "SW", ""), QString("3"));
        QCOMPARE(ini.ReadString("Graph", ";SW", "none"), QString("none"));
        QCOMPARE(ini.ReadString("Graph", "XL-Koord", "none"), QString("none"));
        QVERIFY(!ini.ValueExists("Graph", "XL-Koord"));
        QCOMPARE(ini.ReadSection("Graph"), QStringList{"SW"});
        QVERIFY(ini.WriteString("Graph", "XL-Koord", "-20"));
        QVERIFY(ini.DeleteKey("Graph", "SW"));
        QCOMPARE(fileBytes(file), QByteArray("[Graph]\r\n"
                                             ";SW=7\r\n"
                                             "  ; XL-Koord = -99\r\n"
                                             "XL-Koord=-20\r\n"));
    }

    // Tabs count as blanks around section names, keys and values.
    void tabsAreTrimmed() {
        const QString file = path("tabs.ini");
        putBytes(file, "\t[ Graph\t]\r\n\tFontname\t=\tMS Sans Serif\t \r\nSW\t=\t\t\r\n");
        IniFile ini(file);
        QCOMPARE(ini.ReadString("graph", "fontname", ""), QString("MS Sans Serif"));
        QCOMPARE(ini.ReadString("Graph", "SW", "default"), QString(""));
        QCOMPARE(ini.ReadSection("Graph"), QStringList({"Fontname", "SW"}));
        QVERIFY(ini.WriteInteger("Graph", "SW", 2));
        QCOMPARE(IniFile(file).ReadInteger("Graph", "SW", 0), 2);
        QCOMPARE(IniFile(file).ReadSections(), QStringList{"Graph"});
    }

    // A key written twice by hand is gone after one delete, and the first one is the one read before.
    void deleteKeyThatAppearsTwice() {
        const QString file = path("twice.ini");
        putBytes(file, "[Graph]\r\n"
                       "SW=1\r\n"
                       "Fontname=Arial\r\n"
                       "sw=2\r\n"
                       "[Other]\r\n"
                       "SW=9\r\n");
        IniFile ini(file);
        QCOMPARE(ini.ReadInteger("Graph", "SW", 0), 1);
        QCOMPARE(ini.ReadSection("Graph"), QStringList({"SW", "Fontname"}));
        QVERIFY(ini.DeleteKey("Graph", "Sw"));
        QVERIFY(!ini.ValueExists("Graph", "SW"));
        QCOMPARE(ini.ReadInteger("Graph", "SW", 0), 0);
        QCOMPARE(ini.ReadInteger("Other", "SW", 0), 9);
        QCOMPARE(fileBytes(file), QByteArray("[Graph]\r\n"
                                             "Fontname=Arial\r\n"
                                             "[Other]\r\n"
                                             "SW=9\r\n"));
    }

    void eraseSectionThatAppearsTwice() {
        const QString file = path("twice-sections.ini");
        putBytes(file, "[Graph]\r\n"
                       "SW=1\r\n"
                       "[Other]\r\n"
                       "SW=9\r\n"
                       "[graph]\r\n"
                       "SW=2\r\n");
        IniFile ini(file);
        QVERIFY(ini.EraseSection("Graph"));
        QVERIFY(!ini.SectionExists("Graph"));
        QCOMPARE(ini.ReadInteger("Graph", "SW", 0), 0);
        QCOMPARE(fileBytes(file), QByteArray("[Other]\r\n"
                                             "SW=9\r\n"));
    }

    // A file that was not read whole is never written over: every change of the run stays in memory, the refusal
    // is reported once with why, and the file stays byte for byte, also when it is replaced on disk meanwhile.
    void notReadWholeNeverWritten_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("markLine");
        // Guard rows: a refused file was kept before as long as it stood unchanged on disk.
        QTest::newRow("no permission (guard)") << "EACCES" << EACCES << 0;
        QTest::newRow("read fails part-way (guard)") << "EIO" << EIO << 0;
        QTest::newRow("too large (guard)") << "large" << EFBIG << 0;
        QTest::newRow("byte order mark doubled") << "marks" << 0 << 1;
        QTest::newRow("byte order mark inside") << "mark inside" << 0 << 3;
        QTest::newRow("no permission, then replaced") << "EACCES replaced" << EACCES << 0;
    }
    void notReadWholeNeverWritten() {
        QFETCH(QString, damage);
        QFETCH(int, error);
        QFETCH(int, markLine);
        const QString file = path("refused.ini");
        QByteArray bytes = kFixture;
        if (damage == "large")
            bytes += QByteArray(IniFile::MaxFileBytes, ';');
        else if (damage == "marks")
            bytes.prepend(QByteArray(Utf8ByteOrderMark) + Utf8ByteOrderMark);
        else if (damage == "mark inside")
            bytes.insert(bytes.indexOf("XL-Koord"), Utf8ByteOrderMark);
        putBytes(file, bytes);
        if (damage.startsWith("EACCES")) SetSafeReadFailureForTest(file, EACCES);
        if (damage == "EIO") SetSafeReadFailureForTest(file, EIO);
        QList<IniFile::Refusal> refusals;
        int writeFailures = 0;
        IniFile::SetReadFailureHandler([&](const QString&, const IniFile::Refusal& why) { refusals << why; });
        IniFile::SetWriteFailureHandler([&](const QString&, const QString&) { ++writeFailures; });
        IniFile ini(file);
        QVERIFY(!ini.WriteString("Graph", "SW", "3"));
        SetSafeReadFailureForTest(QString(), 0);
        if (damage.endsWith("replaced")) {
            // Someone puts a good file in its place: the changes of this run, made on none of it, stay in memory.
            bytes = "[Graph]\r\nSW=9\r\n";
            putBytes(file, bytes);
        }
        QVERIFY(!ini.WriteString("Text", "Bold", "1"));
        IniFile::SetReadFailureHandler(nullptr);
        IniFile::SetWriteFailureHandler(nullptr);
        QCOMPARE(fileBytes(file), bytes);
        QCOMPARE(ini.ReadString("Text", "Bold", QString()), QString("1"));
        QCOMPARE(refusals.size(), 1);
        QCOMPARE(refusals[0].Error, error);
        QCOMPARE(refusals[0].MarkLine, markLine);
        QCOMPARE(writeFailures, 0);
    }

    void missingFileReadsEmpty() {
        IniFile ini(path("nothing-here.ini"));
        QCOMPARE(ini.ReadString("Graph", "SW", "3"), QString("3"));
        QVERIFY(ini.ReadSections().isEmpty());
        QVERIFY(!ini.SectionExists("Graph"));
    }

    void failedWriteLeavesNothing() {
        // A missing folder is not created.
        const QString inMissing = path("no-such-folder/Global.ini");
        IniFile lost(inMissing);
        QVERIFY(!lost.WriteString("Graph", "SW", "3"));
        QVERIFY(!QFileInfo::exists(path("no-such-folder")));

        // A folder standing where the file should be.
        QVERIFY(QDir(dir_.path()).mkdir("Graph.ini"));
        QVERIFY(!IniFile(path("Graph.ini")).WriteBool("Gitter", "HA", false));
        QVERIFY(QFileInfo(path("Graph.ini")).isDir());

        // Names that would break the file's structure are refused and the old file stays as it was.
        const QString file = path("intact.ini");
        putBytes(file, kFixture);
        IniFile ini(file);
        QVERIFY(!ini.WriteString("Graph", "a=b", "1"));
        QVERIFY(!ini.WriteString("Graph", "Key", "line\r\nbreak"));
        QVERIFY(!ini.WriteString("Gra]ph", "Key", "1"));
        QCOMPARE(fileBytes(file), kFixture);
        QCOMPARE(QDir(dir_.path()).entryList({"intact.ini*"}, QDir::Files), QStringList("intact.ini"));
    }

    // A full disk: the file stays byte for byte, the failure is returned and reported once per write, and the
    // run goes on with the new value. Once there is room the next write saves everything.
    void fullDiskKeepsFileAndValue() {
        const QString file = path("full.ini");
        putBytes(file, kFixture);
        IniFile ini(file);
        QStringList reported;
        IniFile::SetWriteFailureHandler([&](const QString& name, const QString&) { reported << name; });
        SetSafeWriteSpaceForTest(10);
        QVERIFY(!ini.WriteString("Graph", "XL-Koord", "-10,000"));
        QCOMPARE(fileBytes(file), kFixture);
        QCOMPARE(reported, QStringList(file));
        QCOMPARE(ini.ReadString("Graph", "XL-Koord", QString()), QString("-10,000"));
        SetSafeWriteSpaceForTest(-1);
        QVERIFY(ini.WriteString("Text", "Bold", "1"));
        IniFile::SetWriteFailureHandler(nullptr);
        IniFile fresh(file);
        QCOMPARE(fresh.ReadString("Graph", "XL-Koord", QString()), QString("-10,000"));
        QCOMPARE(fresh.ReadString("Text", "Bold", QString()), QString("1"));
        QCOMPARE(fresh.ReadString("Graph", "Fontname", QString()), QString("MS Sans Serif"));
    }

    // A group of changes is written once; a write of the value already stored writes nothing; a change made on
    // disk by someone else is read.
    void writesOncePerGroupAndSeesChangesOnDisk() {
        const QString file = path("group.ini");
        putBytes(file, kFixture);
        IniFile ini(file);
        QCOMPARE(ini.ReadString("Graph", "XL-Koord", QString()), QString("-30,000"));
        const auto before = fileStamp(file);
        QVERIFY(ini.WriteString("Graph", "XL-Koord", "-30,000"));
        QVERIFY(ini.WriteString("graph", "fontname", "MS Sans Serif"));
        QCOMPARE(fileStamp(file), before);

        ini.BeginUpdate();
        for (int i = 1; i <= 4; ++i)
            QVERIFY(ini.WriteInteger("Recent", QString("File%1").arg(i), i));
        QCOMPARE(fileStamp(file), before);
        QCOMPARE(ini.ReadInteger("Recent", "File3", 0), 3);
        QVERIFY(ini.EndUpdate());
        QCOMPARE(IniFile(file).ReadSection("Recent"), QStringList({"File1", "File2", "File3", "File4"}));

        putBytes(file, "[Graph]\r\nXL-Koord=-1,5\r\n");
        QCOMPARE(ini.ReadString("Graph", "XL-Koord", QString()), QString("-1,5"));
        QVERIFY(!ini.SectionExists("Recent"));
    }
};

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
