#include <QtTest>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "platform/Fonts.h"
#include "platform/RtfReader.h"

namespace {

// The character format of the first occurrence of text in the document.
QTextCharFormat formatOf(QTextDocument& doc, const QString& text) {
    QTextCursor found = doc.find(text);
    if (found.isNull()) return {};
    QTextCursor at(&doc);
    at.setPosition(found.selectionStart() + 1); // the format left of the position: the first character's
    return at.charFormat();
}

} // namespace

class TestRtf : public QObject {
    Q_OBJECT
private slots:
    void readsTheFixture() {
        QTextDocument doc;
        QVERIFY(RtfReader::LoadFile(QStringLiteral(QUARVELO_TEST_DATA "/rtf/sample.rtf"), &doc));
        QCOMPARE(doc.blockCount(), 3); // two paragraphs and the empty one after the last \par
        // Tables and skipped destinations leave no text; \'b0 is the degree sign; the fallback "?" is skipped.
        QCOMPARE(doc.firstBlock().text(), QString::fromUtf8("Plain Bold me x2 20°C αlpha"));
        QCOMPARE(doc.firstBlock().next().text(), QStringLiteral("Centre"));
        QVERIFY(!doc.toPlainText().contains(QLatin1String("Arial")));
        QVERIFY(!doc.toPlainText().contains(QLatin1String("Hidden")));
        QVERIFY(!doc.toPlainText().contains(QLatin1String("Hand")));
    }

    void formats() {
        QTextDocument doc;
        QVERIFY(RtfReader::LoadFile(QStringLiteral(QUARVELO_TEST_DATA "/rtf/sample.rtf"), &doc));
        QCOMPARE(formatOf(doc, "Plain").fontWeight(), int(QFont::Normal));
        QCOMPARE(formatOf(doc, "Bold").fontWeight(), int(QFont::Bold));
        QCOMPARE(formatOf(doc, "e x").verticalAlignment(), QTextCharFormat::AlignSubScript);
        QCOMPARE(formatOf(doc, "2 2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(formatOf(doc, " 20").verticalAlignment(), QTextCharFormat::AlignNormal);
        // \fs20 is 10 points: 13 pixels at 96 dpi; the font table's Arial is mapped like every font name.
        const QTextCharFormat plain = formatOf(doc, "Plain");
        QCOMPARE(plain.property(QTextFormat::FontPixelSize).toInt(), FontPixelSize(10));
        QCOMPARE(plain.fontFamilies().toStringList(), QStringList{MapFontFamily("Arial")});

        const QTextCharFormat centre = formatOf(doc, "Centre");
        QVERIFY(centre.fontItalic());
        QCOMPARE(centre.foreground().color(), QColor(255, 0, 0));
        QCOMPARE(centre.fontFamilies().toStringList(), QStringList{MapFontFamily("Times New Roman")});
        QCOMPARE(doc.firstBlock().next().blockFormat().alignment(), Qt::AlignHCenter);
        // \tx2400: 2400 twips = 160 pixels; \pard clears the tab stops again.
        const QList<QTextOption::Tab> tabs = doc.firstBlock().blockFormat().tabPositions();
        QCOMPARE(tabs.size(), 1);
        QCOMPARE(tabs.first().position, 160.0);
        QVERIFY(doc.firstBlock().next().blockFormat().tabPositions().isEmpty());
    }

    void escapesAndGroups_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::newRow("escaped braces") << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << QStringLiteral("a{b}c\\d");
        QTest::newRow("tab") << QByteArray("{\\rtf1 a\\tab b}") << QStringLiteral("a\tb");
        QTest::newRow("uc2 skips two") << QByteArray("{\\rtf1\\uc2 \\u8364\\'80\\'80x}") << QString::fromUtf8("€x");
        QTest::newRow("negative u") << QByteArray("{\\rtf1 \\u-3?}") << QString(QChar(char16_t(65533)));
        QTest::newRow("group restores") << QByteArray("{\\rtf1 {\\b a}b}") << QStringLiteral("ab");
        QTest::newRow("unknown star group") << QByteArray("{\\rtf1 a{\\*\\foo {b} c}d}") << QStringLiteral("ad");
        QTest::newRow("raw cp1252 byte") << QByteArray("{\\rtf1 5\xB0}") << QString::fromUtf8("5°");
        QTest::newRow("unclosed") << QByteArray("{\\rtf1 open") << QStringLiteral("open");
    }
    void escapesAndGroups() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument doc;
        QVERIFY(RtfReader::Read(rtf, &doc));
        QCOMPARE(doc.toPlainText(), text);
    }

    // A large font table and many paragraphs, read into a shown editor as the constants window does: every
    // paragraph is there, nothing is left to undo, and a family that is not installed is drawn in an installed
    // one of its class (serif for \froman), else in the document's font, so that the layout need not search the
    // system's fonts for each of them.
    void largeTablesAndManyParagraphs() {
        constexpr int Fonts = 8000;
        constexpr int Paragraphs = 3000;
        QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
        for (int i = 0; i < Fonts; ++i)
            rtf += "{\\f" + QByteArray::number(i) + "\\fswiss Nowhere Sans " + QByteArray::number(i) + ";}";
        rtf += "{\\f8000\\froman Nowhere Serif;}{\\f8001\\fswiss Arial;}}";
        rtf += "\\f8000 serif\\par\\f8001 arial\\par\n";
        for (int i = 2; i < Paragraphs; ++i)
            rtf += "\\f" + QByteArray::number(i * 2) + " line " + QByteArray::number(i) + "\\par\n";
        rtf += "}";
        QTextEdit edit;
        edit.show();
        QTextDocument& doc = *edit.document();
        QVERIFY(RtfReader::Read(rtf, &doc));
        QCOMPARE(doc.blockCount(), Paragraphs + 1);
        QCOMPARE(doc.findBlockByNumber(2999).text(), QStringLiteral("line 2999"));
        QVERIFY(!doc.isUndoAvailable());
        QCOMPARE(formatOf(doc, QStringLiteral("line 2999")).fontFamilies().toStringList(), QStringList());
        QCOMPARE(formatOf(doc, QStringLiteral("serif")).fontFamilies().toStringList(),
                 QStringList{MapFontFamily("Times New Roman")});
        QCOMPARE(formatOf(doc, QStringLiteral("arial")).fontFamilies().toStringList(),
                 QStringList{MapFontFamily("Arial")});
    }

    void notRichTextLeavesTheDocument() {
        QTextDocument doc(QStringLiteral("kept"));
        QVERIFY(!RtfReader::Read("plain text", &doc));
        QVERIFY(!RtfReader::LoadFile(QStringLiteral(QUARVELO_TEST_DATA "/rtf/missing.rtf"), &doc));
        QCOMPARE(doc.toPlainText(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
