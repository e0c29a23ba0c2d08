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
};

QTEST_MAIN(TestTextList)
#include "tst_textlist.moc"
