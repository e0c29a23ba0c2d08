#include <QtTest>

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

} // namespace

class TestTabListBox : public QObject {
    Q_OBJECT

private slots:
    // Fields after a TAB stand in one column whatever the length of the field before them, and the
    // column follows the tab width; the items keep their TABs.
    void fieldsStandInColumns() {
        TTabListBox list;
        list.setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8));
        list.resize(400, 120);
        list.addItem(QStringLiteral("1\tW"));
        list.addItem(QStringLiteral("111111\tW"));
        list.SetTabWidth(80);
        list.show();
        QCOMPARE(list.item(1)->text(), QStringLiteral("111111\tW"));

        const auto columnOfW = [&list](int row) {
            const QImage image = list.viewport()->grab().toImage();
            const QRect band = list.visualItemRect(list.item(row));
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
};

QTEST_MAIN(TestTabListBox)
#include "tst_tablistbox.moc"
