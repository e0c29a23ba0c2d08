#include <QRandomGenerator>
#include <QtTest>

#include "platform/Cp1252.h"
#include "platform/RewriteFile.h"

namespace {
// The code page's characters for 0x80..0x9F; the five bytes it leaves undefined read as the C1 controls.
constexpr char16_t High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                               0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                               0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

class TestCp1252 : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("C:\\Programme\\Physik") << QString("C:\\Programme\\Physik");
        QTest::newRow("degree and umlaut") << QByteArray("20\xB0"
                                                         "C M\xFC"
                                                         "nchen")
                                           << QString::fromUtf8("20°C München");
        QTest::newRow("euro and dash") << QByteArray("\x80 \x96") << QString::fromUtf8("€ –");
    }
    void roundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Cp1252::decode(bytes), text);
        QByteArray encoded;
        QVERIFY(Cp1252::encode(text, encoded));
        QCOMPARE(encoded, bytes);
    }

    // Every byte reads as its own character and writes back as the same byte; the code page holds that character.
    void everyByteSurvives_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("character");
        for (int b = 0; b < 256; ++b)
            QTest::addRow("0x%02X", b) << b << int(b >= 0x80 && b < 0xA0 ? High[b - 0x80] : b);
    }
    void everyByteSurvives() {
        QFETCH(int, byte);
        QFETCH(int, character);
        const QByteArray one(1, char(byte));
        const QString text = Cp1252::decode(one);
        QCOMPARE(text, QString(QChar(char16_t(character))));
        QByteArray encoded;
        QVERIFY(Cp1252::encode(text, encoded));
        QCOMPARE(encoded, one);
        QCOMPARE(Cp1252::firstUnheld(text), QString());
        QCOMPARE(Cp1252::refusal(text), QString());
    }

    // A character outside the code page is refused, never replaced: the encoder names the first one (an emoji whole)
    // and leaves the bytes as they were; the message names it and its code.
    void refusedCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("code");
        QTest::newRow("lambda") << QString::fromUtf8("Glass λω 589nm") << QString::fromUtf8("λ") << "U+03BB";
        QTest::newRow("omega") << QString::fromUtf8("-alloy ω") << QString::fromUtf8("ω") << "U+03C9";
        QTest::newRow("emoji") << QString::fromUtf8("wave 😀 €") << QString::fromUtf8("😀") << "U+1F600";
        QTest::newRow("CJK letter") << QString::fromUtf8("中 ä") << QString::fromUtf8("中") << "U+4E2D";
        QTest::newRow("after every code page letter")
            << Cp1252::decode(QByteArray("\x80\x9F\xFF")) + QString::fromUtf8("λ") << QString::fromUtf8("λ")
            << "U+03BB";
    }
    void refusedCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, refused);
        QFETCH(QString, code);
        QByteArray bytes("kept");
        QString named;
        QVERIFY(!Cp1252::encode(text, bytes, &named));
        QCOMPARE(bytes, QByteArray("kept"));
        QCOMPARE(named, refused);
        QCOMPARE(Cp1252::firstUnheld(text), refused);
        const QString message = Cp1252::refusal(text);
        QVERIFY2(message.contains(u'"' + refused + u'"') && message.contains(code), qPrintable(message));
        QCOMPARE(Cp1252::refusal(QStringList{QStringLiteral("plain"), text}), message);
    }

    // A text stored as a line is refused where no reader would give the line back as it is: control characters
    // (the tab where a file holds it), line breaks, the byte order mark's characters, characters outside the code
    // page. The message names the character with its code, or the shape.
    void lineRefusal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tabAllowed");
        QTest::addColumn<QString>("named"); // empty: stored as it is
        QTest::newRow("start of heading") << QStringLiteral("ab\u0001cd") << true << "U+0001";
        QTest::newRow("escape") << QStringLiteral("ab\u001Bcd") << true << "U+001B";
        QTest::newRow("undefined byte 0x81") << QStringLiteral("ab\u0081cd") << true << "U+0081";
        QTest::newRow("NUL") << QString(QChar(0)) << true << "U+0000";
        QTest::newRow("delete") << QStringLiteral("a\u007F") << true << "U+007F";
        QTest::newRow("tab where held") << QStringLiteral("a\tb") << true << "";
        QTest::newRow("tab where not") << QStringLiteral("a\tb") << false << "U+0009";
        QTest::newRow("line feed") << QStringLiteral("a\nb") << true << "line break";
        QTest::newRow("lone carriage return") << QStringLiteral("a\rb") << true << "line break";
        QTest::newRow("byte order mark") << Cp1252::decode(Utf8ByteOrderMark) + "x" << true << "byte order mark";
        QTest::newRow("mark inside") << "x " + Cp1252::decode(Utf8ByteOrderMark) << true << "byte order mark";
        QTest::newRow("two of its three") << QString::fromUtf8("\u00EF\u00BB x") << true << "";
        QTest::newRow("lambda") << QString::fromUtf8("wave λ") << true << "U+03BB";
        QTest::newRow("blanks and a section header") << QStringLiteral(" [2] x ") << true << "";
    }
    void lineRefusal() {
        QFETCH(QString, text);
        QFETCH(bool, tabAllowed);
        QFETCH(QString, named);
        const QString why = Cp1252::lineRefusal(text, tabAllowed);
        QVERIFY2(named.isEmpty() ? why.isEmpty() : why.contains(named), qPrintable(why));
        QCOMPARE(Cp1252::firstForeignAt(text, tabAllowed) >= 0, !named.isEmpty());
    }

    // The one rule from both sides: a text is refused exactly when the line written from it is not read back as
    // that one line, a line the readers take (no control but the tab, no second byte order mark). Random texts over
    // the whole code page with line breaks and controls, a fixed seed.
    void writerAndReaderAgree() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString pool = Cp1252::decode(all) + Cp1252::decode(Utf8ByteOrderMark).repeated(20) +
                             QStringLiteral("[2] \t\r\n") + QString::fromUtf8("λ");
        QRandomGenerator random(108);
        for (int n = 0; n < 2000; ++n) {
            QString text;
            const int length = int(random.bounded(12));
            for (int i = 0; i < length; ++i)
                text += pool[random.bounded(int(pool.size()))];
            const bool refused = !Cp1252::lineRefusal(text).isEmpty();
            QByteArray bytes;
            const bool encoded = Cp1252::encode(text, bytes);
            const TextFileLines read = SplitTextLines(bytes + "\r\n");
            QStringList lines;
            for (const QByteArray& line : read.Lines)
                lines << Cp1252::decode(line);
            const bool readBack = encoded && read.Mark.isEmpty() && read.MarkLine == 0 && lines == QStringList{text} &&
                                  Cp1252::firstForeignLine(lines) < 0 && Cp1252::foreignLineReason(1, text).isEmpty();
            QVERIFY2(refused != readBack, qPrintable(QString::number(n) + u' ' + text.toUtf8().toPercentEncoding()));
        }
    }
};

QTEST_APPLESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"
