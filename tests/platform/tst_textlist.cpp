#include <QtTest>

#include <random>

#include "platform/LineListBox.h"
#include "platform/TextList.h"

namespace {

// Texts of every kind a list may hold: empty, ASCII, Latin-1, beyond it, and a pair of surrogates.
const QStringList Samples = {QString(),
                             QStringLiteral("1.250000"),
                             QStringLiteral("          -3,5"),
                             QStringLiteral("Stra\u00dfe \u00e4\u00f6\u00fc"),
                             QStringLiteral("\u20ac 12 \u03a9"),
                             QStringLiteral("x\U0001F600y"),
                             QStringLiteral(" ")};

} // namespace

class TestTextList : public QObject {
    Q_OBJECT

private slots:
    // Random appends, replacements and removals, each done on a QStringList beside: every text comes back as it
    // was, through at(), View() with one scratch for all, and the iterator.
    void keepsEveryTextThroughChanges() {
        std::mt19937 random(5);
        TTextList list;
        QStringList expected;
        QString scratch;
        for (int step = 0; step < 3000; ++step) {
            const QString text = Samples[random() % Samples.size()] + QString::number(random() % 1000);
            const auto operation = random() % 4;
            const qsizetype at = expected.isEmpty() ? 0 : qsizetype(random() % expected.size());
            if (operation <= 1 || expected.isEmpty()) {
                list << text;
                expected << text;
            } else if (operation == 2) {
                list.replace(at, text);
                expected[at] = text;
            } else {
                list.removeAt(at);
                expected.removeAt(at);
            }
            QCOMPARE(list.size(), expected.size());
            if (step % 100 != 0) continue;
            for (qsizetype i = 0; i < expected.size(); ++i) {
                QCOMPARE(list.at(i), expected[i]);
                QCOMPARE(list.View(i, scratch).toString(), expected[i]);
            }
            QCOMPARE(QStringList(list.begin(), list.end()), expected);
        }
        QCOMPARE(list.ToStringList(), expected);
        QCOMPARE(TTextList(expected), list);
    }

    // Texts over several blocks: a block emptied by removals goes, later ones move up, appends fill the last one; the
    // texts read back in order, backwards and at random, and a copy taken before keeps its own.
    void keepsTextsAcrossBlocks() {
        std::mt19937 random(7);
        TTextList list;
        QStringList expected;
        for (qsizetype i = 0; i < 3 * TTextList::BlockTexts + 5; ++i) {
            const QString text = Samples[i % Samples.size()] + QString::number(i);
            list << text;
            expected << text;
        }
        const TTextList copy = list;
        const QStringList copied = expected;
        for (qsizetype n = 0; n < TTextList::BlockTexts; ++n) {
            list.removeAt(TTextList::BlockTexts);
            expected.removeAt(TTextList::BlockTexts);
        }
        for (int step = 0; step < 4000; ++step) {
            const qsizetype at = qsizetype(random() % expected.size());
            const QString text = Samples[random() % Samples.size()] + QString::number(step);
            switch (random() % 3) {
            case 0:
                list.removeAt(at);
                expected.removeAt(at);
                break;
            case 1:
                list.replace(at, text);
                expected[at] = text;
                break;
            default:
                list << text;
                expected << text;
            }
        }
        QString scratch;
        QCOMPARE(list.size(), expected.size());
        for (qsizetype i = expected.size() - 1; i >= 0; --i)
            QCOMPARE(list.View(i, scratch).toString(), expected[i]);
        for (int k = 0; k < 2000; ++k) {
            const qsizetype i = qsizetype(random() % expected.size());
            QCOMPARE(list.at(i), expected[i]);
        }
        QCOMPARE(list.ToStringList(), expected);
        QCOMPARE(TTextList(expected), list);
        QCOMPARE(copy.ToStringList(), copied);
        // The bytes held, which the writers make room for at once, follow every change.
        const auto utf8 = [](const QStringList& texts) {
            qsizetype bytes = 0;
            for (const QString& text : texts)
                bytes += text.toUtf8().size();
            return bytes;
        };
        QCOMPARE(list.Utf8Bytes(), utf8(expected));
        QCOMPARE(copy.Utf8Bytes(), utf8(copied));
    }

    // A copy shares the texts until one of the two changes: the other keeps its own.
    void copiesChangeAlone() {
        TTextList original(Samples);
        TTextList copy = original;
        copy.replace(1, QStringLiteral("7"));
        copy.removeAt(0);
        copy << QStringLiteral("new");
        QCOMPARE(original.ToStringList(), Samples);
        QCOMPARE(copy.at(0), QStringLiteral("7"));
        QCOMPARE(copy.last(), QStringLiteral("new"));
    }

    // The list box shows what it was given, and its rows follow every change.
    void listBoxRowsFollowTheLines() {
        TLineListBox box;
        box.SetLines(Samples);
        QCOMPARE(box.count(), Samples.size());
        QCOMPARE(box.model()->index(4, 0).data().toString(), Samples[4]);
        box.addItem(QStringLiteral("  9,000000"));
        box.SetLine(0, QStringLiteral("first"));
        box.RemoveLine(1);
        box.SetLine(99, QStringLiteral("no such row"));
        QStringList expected = Samples;
        expected[0] = QStringLiteral("first");
        expected.removeAt(1);
        expected << QStringLiteral("  9,000000");
        QCOMPARE(box.Lines(), expected);
        QCOMPARE(box.model()->rowCount(), expected.size());
        QCOMPARE(box.Line(int(expected.size()) - 1), expected.last());
        QCOMPARE(box.Line(int(expected.size())), QString());
        box.clear();
        QCOMPARE(box.count(), 0);
    }

    // With a line format the box keeps the texts and shows each as its line; changes take texts.
    void listBoxShowsFormattedTexts() {
        TLineListBox box;
        box.SetLineFormat([](const QString& text) { return QStringLiteral("[") + text + QStringLiteral("]"); });
        box.SetLines(QStringList{QStringLiteral("1.5"), QStringLiteral("-2")});
        box.addItem(QStringLiteral("7"));
        box.SetLine(1, QStringLiteral("3"));
        box.RemoveLine(0);
        QCOMPARE(box.LineTexts().ToStringList(), (QStringList{QStringLiteral("3"), QStringLiteral("7")}));
        QCOMPARE(box.Lines(), (QStringList{QStringLiteral("[3]"), QStringLiteral("[7]")}));
        QCOMPARE(box.Line(1), QStringLiteral("[7]"));
        QCOMPARE(box.model()->index(0, 0).data().toString(), QStringLiteral("[3]"));
    }
};

QTEST_MAIN(TestTextList)
#include "tst_textlist.moc"
