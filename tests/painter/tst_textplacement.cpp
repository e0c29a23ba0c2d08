// The painter's text room: a text goes to the nearest free place off what it was handed, and a room that reads
// its canvas keeps off what the picture already holds (a grid drawn before) without being handed it.
#include <QtTest>

#include "painter/TextPlacement.h"
#include "platform/Bitmap.h"

class TestTextPlacement : public QObject {
    Q_OBJECT
private slots:
    void placeNearestFree_data();
    void placeNearestFree();
    void placeClearOfTaken();
};

void TestTextPlacement::placeNearestFree_data() {
    QTest::addColumn<bool>("handed"); // the grid line handed over as a line
    QTest::addColumn<bool>("reads");  // the room reads the canvas's pixels
    QTest::addColumn<bool>("moved");  // the text leaves its place
    QTest::newRow("nothing known") << false << false << false;
    QTest::newRow("line handed over") << true << false << true;
    QTest::newRow("grid read from the picture") << false << true << true;
}

// A text whose ink lies across a grid line drawn before it.
void TestTextPlacement::placeNearestFree() {
    QFETCH(bool, handed);
    QFETCH(bool, reads);
    QFETCH(bool, moved);
    Bitmap picture(120, 80);
    Canvas& c = picture.Canvas();
    c.Pen.Color = clGray;
    c.MoveTo(60, 0);
    c.LineTo(60, 80);
    const QRect ink(55, 30, 12, 8);
    TTextRoom room(QRect(0, 0, 120, 80));
    if (handed) room.Line(QPointF(60, 0), QPointF(60, 80));
    if (reads) room.ReadPixels(&picture.Image(), {clWhite});
    const QPoint move = room.Place(ink);
    QCOMPARE(move != QPoint(0, 0), moved);
    if (!moved) return;
    const QRect placed = ink.translated(move);
    // Clear of the line with the room's gap, and the nearest such place: one step less would touch it.
    QVERIFY(placed.right() < 60 - TTextRoom::DefaultGap || placed.left() > 60 + TTextRoom::DefaultGap);
    QCOMPARE(std::abs(move.x()), placed.right() < 60 ? ink.right() - (60 - TTextRoom::DefaultGap - 1)
                                                     : (60 + TTextRoom::DefaultGap + 1) - ink.left());
    QCOMPARE(move.y(), 0);
    // The place is taken: the next text wanting the same place goes elsewhere.
    QVERIFY(room.Place(ink) != move);
}

// Placed by its corner: moved into the picture, then just clear of what is taken, shortest move first.
void TestTextPlacement::placeClearOfTaken() {
    TTextRoom room(QRect(0, 0, 100, 50));
    room.Keep(QRect(20, 20, 30, 10));
    QCOMPARE(room.PlaceClear(QRect(95, 45, 20, 10)), QPoint(80, 40));
    // Meeting the taken rectangle from below by two rows: moved down clear of it with the gap.
    QCOMPARE(room.PlaceClear(QRect(25, 28, 10, 10)), QPoint(25, 31));
    // Leftward only, just clear of each taken rectangle met.
    QCOMPARE(room.PlaceLeftward(QRect(40, 22, 10, 6), 2), QPoint(9, 22));
}

QTEST_MAIN(TestTextPlacement)
#include "tst_textplacement.moc"
