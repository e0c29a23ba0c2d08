#include <QtTest>

#include "platform/Cp1252.h"

class TestCp1252 : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("C:\\Programme\\Physik") << QString("C:\\Programme\\Physik");
        QTest::newRow("degree and umlaut") << QByteArray("20\xB0" "C M\xFC" "nchen") << QString::fromUtf8("20°C München");
        QTest::newRow("euro and dash") << QByteArray("\x80 \x96") << QString::fromUtf8("€ –");
    }
    void roundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Cp1252::decode(bytes), text);
        QCOMPARE(Cp1252::encode(text), bytes);
    }
    void everyByteSurvives() {
        QByteArray all;
        for (int b = 0; b < 256; ++b) all.append(char(b));
        QCOMPARE(Cp1252::encode(Cp1252::decode(all)), all);
    }
    void unmappableBecomesQuestionMark() { QCOMPARE(Cp1252::encode(QString::fromUtf8("α")), QByteArray("?")); }
};

QTEST_APPLESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"
