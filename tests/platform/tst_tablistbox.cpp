#include <QRandomGenerator>
#include <QScrollBar>
#include <QtTest>

#include <cmath>

#include "platform/Fonts.h"
#include "platform/TabListBox.h"

namespace {

// The left edge of the first dark pixel column at or after x = from in the row band of item `row`.
int FirstInkFrom(const QImage& image, const QRect& band, int from) {
    for (int x = from; x < band.right(); ++x)
        for (int y = band.top(); y <= band.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128) return x;
    return -1;
}

// Fields after a TAB stand in one column whatever the length of the field before them, and the column follows the
// tab width; the items keep their TABs.
template <class List> void CheckFieldsStandInColumns() {
    List list;
    list.setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8));
    list.resize(400, 120);
    list.addItem(QStringLiteral("1\tW"));
    list.addItem(QStringLiteral("111111\tW"));
    list.SetTabWidth(80);
    list.show();
    QCOMPARE(list.model()->index(1, 0).data().toString(), QStringLiteral("111111\tW"));

    const auto columnOfW = [&list](int row) {
        const QImage image = list.viewport()->grab().toImage();
        const QRect band = list.visualRect(list.model()->index(row, 0));
        const int first = FirstInkFrom(image, band, band.left());
        // The digits end well before the stop; the next ink after a gap of blank columns is the W.
        int x = first;
        int blank = 0;
        for (; x < band.right(); ++x) {
            bool ink = false;
            for (int y = band.top(); y <= band.bottom(); ++y)
                ink |= qGray(image.pixel(x, y)) < 128;
            blank = ink ? 0 : blank + 1;
            if (blank > 12) break;
        }
        return FirstInkFrom(image, band, x);
    };
    const int short80 = columnOfW(0);
    const int long80 = columnOfW(1);
    QVERIFY(short80 > 0);
    QCOMPARE(long80, short80);
    // 80 dialog units are 20 average characters; the stop lies that far from the text's start.
    const double stop = list.TabStopPixels();
    QVERIFY(stop > 60 && stop < 200);

    list.SetTabWidth(40);
    const int short40 = columnOfW(0);
    QVERIFY(std::abs((short80 - short40) - stop / 2) <= 2);
}

// The width of a line laid out with its TABs at the stops.
double LaidOutWidth(const QFontMetricsF& metrics, const QString& line, double stop) {
    double x = 0;
    const QStringList fields = line.split(u'\t');
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) x = (std::floor(x / stop) + 1) * stop;
        x += metrics.horizontalAdvance(fields[i]);
    }
    return x;
}

} // namespace

class TestTabListBox : public QObject {
    Q_OBJECT

private slots:
    // Fields after a TAB stand in one column, in a list of items and in a list of lines alike.
    void fieldsStandInColumns_data() {
        QTest::addColumn<bool>("lines");
        QTest::newRow("items") << false;
        QTest::newRow("lines") << true;
    }
    void fieldsStandInColumns() {
        QFETCH(bool, lines);
        if (lines)
            CheckFieldsStandInColumns<TTabLineListBox>();
        else
            CheckFieldsStandInColumns<TTabListBox>();
    }

    // The measures kept for speed follow the font: the tab stops and the rows' height of a larger font, and a
    // row with a font of its own is measured as it is. A size given to a row is widened to its expanded line.
    void keptMeasuresFollowTheFont() {
        TTabListBox list;
        list.setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8));
        list.addItem(QStringLiteral("1\t2"));
        list.addItem(QStringLiteral("3\t4"));
        const double smallStop = list.TabStopPixels();
        const int smallRow = list.sizeHintForRow(0);
        list.setFont(MakeFont(QStringLiteral("MS Sans Serif"), 16));
        QCOMPARE(list.TabStopPixels(), smallStop /
                                           TTabListBox::AverageCharWidth(MakeFont(QStringLiteral("MS Sans Serif"), 8)) *
                                           TTabListBox::AverageCharWidth(list.font()));
        QVERIFY(list.sizeHintForRow(0) > smallRow);
        QFont big = list.font();
        big.setPixelSize(3 * QFontInfo(big).pixelSize());
        list.item(1)->setFont(big);
        QVERIFY(list.sizeHintForRow(1) > list.sizeHintForRow(0));

        list.item(0)->setSizeHint(QSize(5, 20));
        const QSize given = list.itemDelegate()->sizeHint(QStyleOptionViewItem(), list.model()->index(0, 0));
        QCOMPARE(given.height(), 20);
        QVERIFY(given.width() > list.TabStopPixels());
    }

    // A list of lines finds its widest first field and its widest line without laying out each line: the same widths
    // as every line laid out, for names of every width, numbers all of one width, lines of kerned pairs (which their
    // letters' advances make wider than they are) and of several fields; and again after each change of the lines,
    // the stops or the font. Every row is as wide as the widest line, and the list scrolls that far.
    void lineListMeasures_data() {
        QTest::addColumn<QStringList>("lines");
        QRandomGenerator random(123);
        const QString letters = QString::fromUtf8("AVWTLYaeiorstnlmwfj.,äöüéßÅ ");
        QStringList names, numbers, kerned, fields;
        for (int i = 0; i < 2000; ++i) {
            QString name;
            for (int k = 1 + random.bounded(30); k > 0; --k)
                name += letters[random.bounded(int(letters.size()))];
            names << name + u'\t' + QString::number(random.bounded(1'000'000));
            numbers << QStringLiteral("%1\t%2").arg(i, 6, 10, QChar(u'0')).arg(random.bounded(10));
            kerned << QStringLiteral("AV").repeated(1 + random.bounded(12)) + QStringLiteral("\tx");
            fields << QStringLiteral("%1\t%2\t%3").arg(name, name.left(random.bounded(40)), QString::number(i));
        }
        kerned << QStringLiteral("o").repeated(20) + QStringLiteral("\tx") << QStringLiteral("no tab at all, and wide");
        QTest::newRow("names") << names;
        QTest::newRow("numbers of one width") << numbers;
        QTest::newRow("kerned pairs") << kerned;
        QTest::newRow("three fields") << fields;
    }
    void lineListMeasures() {
        QFETCH(QStringList, lines);
        TTabLineListBox list;
        list.setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8));
        list.resize(300, 200);
        list.SetTabWidth(40);
        list.SetLines(lines);
        list.show();
        const auto check = [&list](const QStringList& shown, const char* when) {
            const QFontMetricsF metrics(list.font());
            double first = 0;
            double widest = 0;
            for (const QString& line : shown) {
                if (line.contains(u'\t')) first = std::max(first, metrics.horizontalAdvance(line.section(u'\t', 0, 0)));
                widest = std::max(widest, LaidOutWidth(metrics, line, list.TabStopPixels()));
            }
            const QString context = QStringLiteral("%1: %2 for %3, %4 for %5")
                                        .arg(QLatin1String(when))
                                        .arg(list.WidestFirstField())
                                        .arg(first)
                                        .arg(list.RowWidth())
                                        .arg(widest);
            QVERIFY2(std::abs(list.WidestFirstField() - first) < 0.01, qPrintable(context));
            QVERIFY2(list.RowWidth() >= widest && list.RowWidth() <= widest + 10, qPrintable(context));
            list.doItemsLayout();
            if (!shown.isEmpty()) {
                const QModelIndex last = list.model()->index(int(shown.size()) - 1, 0);
                QCOMPARE(list.itemDelegateForIndex(last)->sizeHint(QStyleOptionViewItem(), last).width(),
                         list.RowWidth());
            }
            QVERIFY2(list.viewport()->width() + list.horizontalScrollBar()->maximum() >= list.RowWidth(),
                     qPrintable(context));
        };
        check(lines, "as set");
        const QString wide = QStringLiteral("W").repeated(60) + QStringLiteral("\t") + QStringLiteral("M").repeated(10);
        list.addItem(wide);
        check(lines + QStringList{wide}, "a wide line added");
        list.SetLine(int(lines.size()), QStringLiteral("W\tM"));
        check(lines + QStringList{QStringLiteral("W\tM")}, "the wide line replaced");
        list.RemoveLine(int(lines.size()));
        list.SetTabWidth(100);
        check(lines, "wider stops");
        list.setFont(MakeFont(QStringLiteral("MS Sans Serif"), 14));
        check(lines, "a larger font");
        list.clear();
        check({}, "cleared");
    }

    // A list of lines says when its current row changes: by the keys, by a new list (none then).
    void lineListCurrentRow() {
        TTabLineListBox list;
        list.SetLines(QStringList{QStringLiteral("a\t1"), QStringLiteral("b\t2"), QStringLiteral("c\t3")});
        list.show();
        QList<int> rows;
        QObject::connect(&list, &TTabLineListBox::currentRowChanged, [&rows](int row) { rows << row; });
        list.setCurrentRow(1);
        QTest::keyClick(&list, Qt::Key_End);
        QTest::keyClick(&list, Qt::Key_Up);
        list.SetLines(QStringList{QStringLiteral("d\t4")});
        QCOMPARE(rows, (QList<int>{1, 2, 1, -1}));
        QCOMPARE(list.currentRow(), -1);
    }
};

QTEST_MAIN(TestTabListBox)
#include "tst_tablistbox.moc"
