// The wrapping label breaks a formula between its terms and never inside a number, keeps the text as it was set,
// and is as high as its lines.
#include <QtTest>

#include "platform/WrapLabel.h"

class TestWrapLabel : public QObject {
    Q_OBJECT

private slots:
    // Each row: the text, a text as wide as the label's lines, and the lines it draws.
    void breaksBetweenTerms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widest");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "Y = 2.000000*X+1.000000"
                              << "Y = 2.000000*X+1.000000" << QStringList{"Y = 2.000000*X+1.000000"};
        QTest::newRow("before the sign of the second term")
            << "Y = 479381445.382732*LN(X)-9602067232.098540"
            << "Y = 479381445.382732*LN(X)-96" << QStringList{"Y = 479381445.382732*LN(X)", "-9602067232.098540"};
        // Not after the "E" of an exponent nor after an opening parenthesis: those signs belong to their numbers.
        QTest::newRow("exponent and bracketed sign")
            << "Y = 1.500000E-7*X^(-2.500000)"
            << "Y = 1.500000E-7*X^(-" << QStringList{"Y = 1.500000E-7*X", "^(-2.500000)"};
        QTest::newRow("at a blank") << "Y = 1234567890.123456"
                                    << "1234567890.123456=" << QStringList{"Y =", "1234567890.123456"};
        // Only a piece wider than the whole line breaks inside, where the line is full.
        QTest::newRow("wider than a line") << "12345678901234567890"
                                           << "1234567890" << QStringList{"1234567890", "1234567890"};
    }
    void breaksBetweenTerms() {
        QFETCH(QString, text);
        QFETCH(QString, widest);
        QFETCH(QStringList, lines);
        TWrapLabel label;
        label.setText(text);
        const int width = label.fontMetrics().horizontalAdvance(widest);
        QCOMPARE(label.Lines(width), lines);
        QCOMPARE(label.text(), text);
        QCOMPARE(label.heightForWidth(width), int(lines.size()) * label.fontMetrics().lineSpacing());
    }
};

QTEST_MAIN(TestWrapLabel)
#include "tst_wraplabel.moc"
