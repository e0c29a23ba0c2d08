#include <QPainter>
#include <QRawFont>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Fonts.h"
#include "platform/PaintBox.h"

namespace {

// Bounding box (right and bottom inclusive) of every pixel that is not white.
QRect inkBounds(const Bitmap& bmp) {
    QRect r;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            if (fromRgb32(bmp.Image().pixel(x, y)) != clWhite) r |= QRect(x, y, 1, 1);
    return r;
}

int countColor(const QImage& img, TColor c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (fromRgb32(img.pixel(x, y)) == c) ++n;
    return n;
}

// Pixels at least half in the colour: the letters of smoothed text, without their faint edges.
int countHalfColor(const QImage& img, TColor c) {
    const QColor want = QColor::fromRgb(toRgb32(c));
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor got = QColor::fromRgb(img.pixel(x, y));
            if (std::abs(got.red() - want.red()) < 128 && std::abs(got.green() - want.green()) < 128 &&
                std::abs(got.blue() - want.blue()) < 128)
                ++n;
        }
    return n;
}

// Runs of columns holding a pixel darker than the grey: one run per letter when the letters stand apart.
int columnRuns(const QImage& image, int darkerThan) {
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        bool dark = false;
        for (int y = 0; y < image.height() && !dark; ++y)
            dark = qGray(image.pixel(x, y)) < darkerThan;
        if (dark && !inRun) ++runs;
        inRun = dark;
    }
    return runs;
}

bool inkNear(Bitmap& bmp, int x, int y, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (bmp.Canvas().Pixel(x + dx, y + dy) != clWhite && bmp.Canvas().Pixel(x + dx, y + dy) != clInvalid)
                return true;
    return false;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    // Shapes cover their box without the right and bottom edge, whichever way the corners are given.
    void shapeEdges_data() {
        QTest::addColumn<bool>("ellipse");
        QTest::addColumn<QRect>("corners"); // x1, y1 and x2, y2 stored as left/top and width/height
        QTest::newRow("rectangle") << false << QRect(2, 3, 8, 7);
        QTest::newRow("rectangle reversed") << false << QRect(8, 7, 2, 3);
        QTest::newRow("ellipse") << true << QRect(2, 3, 20, 12);
        QTest::newRow("ellipse reversed") << true << QRect(20, 12, 2, 3);
        QTest::newRow("ellipse 2:1") << true << QRect(1, 1, 41, 21);
    }
    void shapeEdges() {
        QFETCH(bool, ellipse);
        QFETCH(QRect, corners);
        const int x1 = corners.x(), y1 = corners.y(), x2 = corners.width(), y2 = corners.height();
        Bitmap bmp(50, 30);
        bmp.Canvas().Brush.Color = clRed;
        if (ellipse)
            bmp.Canvas().Ellipse(x1, y1, x2, y2);
        else
            bmp.Canvas().Rectangle(x1, y1, x2, y2);
        const QRect expected(QPoint(std::min(x1, x2), std::min(y1, y2)),
                             QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
        QCOMPARE(inkBounds(bmp), expected);
        const QPoint centre = expected.center();
        QCOMPARE(bmp.Canvas().Pixel(centre.x(), centre.y()), clRed);
    }

    // FrameRect draws the box's border in the brush colour, its right and bottom edge inside the box.
    void frameRectStaysInsideTheBox() {
        Bitmap bmp(20, 20);
        bmp.Canvas().Brush.Color = clRed;
        bmp.Canvas().FrameRect(TRect{2, 3, 10, 8});
        QCOMPARE(inkBounds(bmp), QRect(QPoint(2, 3), QPoint(9, 7)));
        QCOMPARE(bmp.Canvas().Pixel(9, 5), clRed);
        QCOMPARE(bmp.Canvas().Pixel(5, 7), clRed);
        QCOMPARE(bmp.Canvas().Pixel(5, 5), clWhite);
    }

    void rectangleWithoutPenIsOnePixelSmaller() {
        Bitmap bmp(20, 20);
        bmp.Canvas().Pen.Style = psClear;
        bmp.Canvas().Brush.Color = clBlue;
        bmp.Canvas().Rectangle(2, 2, 10, 8);
        QCOMPARE(inkBounds(bmp), QRect(QPoint(2, 2), QPoint(8, 6)));
    }

    // LineTo leaves out the end pixel and follows Bresenham; the pen ends at the end point.
    void lineTo_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("pixels");
        QTest::newRow("right") << QPoint(1, 1) << QPoint(5, 1) << QList<QPoint>{{1, 1}, {2, 1}, {3, 1}, {4, 1}};
        QTest::newRow("up") << QPoint(3, 6) << QPoint(3, 3) << QList<QPoint>{{3, 6}, {3, 5}, {3, 4}};
        QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(5, 5) << QList<QPoint>{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
        QTest::newRow("anti-diagonal") << QPoint(6, 1) << QPoint(2, 5) << QList<QPoint>{{6, 1}, {5, 2}, {4, 3}, {3, 4}};
        QTest::newRow("shallow") << QPoint(1, 1) << QPoint(10, 4)
                                 << QList<QPoint>{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2},
                                                  {6, 3}, {7, 3}, {8, 3}, {9, 4}};
        QTest::newRow("zero length") << QPoint(4, 4) << QPoint(4, 4) << QList<QPoint>{};
    }
    void lineTo() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, pixels);
        Bitmap bmp(12, 8);
        bmp.Canvas().MoveTo(from.x(), from.y());
        bmp.Canvas().LineTo(to.x(), to.y());
        QCOMPARE(bmp.Canvas().PenPos, to);
        QCOMPARE(countColor(bmp.Image(), clBlack), int(pixels.size()));
        for (const QPoint& p : pixels)
            QCOMPARE(bmp.Canvas().Pixel(p.x(), p.y()), clBlack);
    }

    // The classic line rule in every octant: the pixel nearest the ideal line in each column (row for steep
    // lines); where two are equally near, the one on the start point's side. Worked out by hand from (10, 10).
    void lineOctants_data() {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("pixels");
        QTest::newRow("ENE") << QPoint(18, 13) << "10,10 11,10 12,11 13,11 14,11 15,12 16,12 17,13";
        QTest::newRow("ESE up") << QPoint(18, 7) << "10,10 11,10 12,9 13,9 14,9 15,8 16,8 17,7";
        QTest::newRow("WSW") << QPoint(2, 13) << "10,10 9,10 8,11 7,11 6,11 5,12 4,12 3,13";
        QTest::newRow("WNW") << QPoint(2, 7) << "10,10 9,10 8,9 7,9 6,9 5,8 4,8 3,7";
        QTest::newRow("SSE") << QPoint(13, 18) << "10,10 10,11 11,12 11,13 11,14 12,15 12,16 13,17";
        QTest::newRow("SSW") << QPoint(7, 18) << "10,10 10,11 9,12 9,13 9,14 8,15 8,16 7,17";
        QTest::newRow("NNE") << QPoint(13, 2) << "10,10 10,9 11,8 11,7 11,6 12,5 12,4 13,3";
        QTest::newRow("NNW") << QPoint(7, 2) << "10,10 10,9 9,8 9,7 9,6 8,5 8,4 7,3";
        QTest::newRow("5 by 2") << QPoint(15, 12) << "10,10 11,10 12,11 13,11 14,12";
        QTest::newRow("2 by 5 back") << QPoint(8, 5) << "10,10 10,9 9,8 9,7 8,6";
    }
    void lineOctants() {
        QFETCH(QPoint, to);
        QFETCH(QString, pixels);
        Bitmap bmp(21, 21);
        bmp.Canvas().MoveTo(10, 10);
        bmp.Canvas().LineTo(to.x(), to.y());
        QString drawn;
        for (const QString& xy : pixels.split(' ')) {
            const int x = xy.section(',', 0, 0).toInt(), y = xy.section(',', 1, 1).toInt();
            if (bmp.Canvas().Pixel(x, y) != clBlack) drawn += QStringLiteral(" missing %1,%2").arg(x).arg(y);
        }
        QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
        QCOMPARE(countColor(bmp.Image(), clBlack), int(pixels.count(' ') + 1));
    }

    // A polyline is not closed: no line from the last point back to the first, and the pen stays.
    void polylineStaysOpen() {
        Bitmap bmp(20, 20);
        Canvas& c = bmp.Canvas();
        c.MoveTo(0, 19);
        c.Polyline(QPolygon({QPoint(2, 2), QPoint(12, 2), QPoint(12, 12)}));
        QCOMPARE(c.PenPos, QPoint(0, 19));
        QCOMPARE(c.Pixel(2, 2), clBlack);
        QCOMPARE(c.Pixel(11, 2), clBlack);
        QCOMPARE(c.Pixel(12, 11), clBlack);
        QCOMPARE(c.Pixel(7, 7), clWhite); // on the closing diagonal
        QCOMPARE(c.Pixel(3, 3), clWhite);
        // Ten pixels on each leg; the last point is an end pixel and stays white.
        QCOMPARE(countColor(bmp.Image(), clBlack), 20);
        QCOMPARE(c.Pixel(12, 12), clWhite);
    }

    // Classic dash lengths of 1-pixel pens; the pattern runs on across consecutive LineTo calls.
    void dashPatterns_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("row");
        QTest::newRow("dash") << int(psDash) << QString("##################......######");
        QTest::newRow("dot") << int(psDot) << QString("###...###...###...###...###...");
        QTest::newRow("dash dot") << int(psDashDot) << QString("#########......###......######");
        QTest::newRow("dash dot dot") << int(psDashDotDot) << QString("#########...###...###...######");
    }
    void dashPatterns() {
        QFETCH(int, style);
        QFETCH(QString, row);
        Bitmap bmp(40, 3);
        Canvas& c = bmp.Canvas();
        c.Pen.Style = TPenStyle(style);
        c.MoveTo(0, 1);
        c.LineTo(7, 1);
        c.LineTo(30, 1);
        QString got;
        for (int x = 0; x < 30; ++x)
            got += c.Pixel(x, 1) == clBlack ? '#' : '.';
        QCOMPARE(got, row);
    }

    void widePenIsCentredOnTheLine() {
        Bitmap bmp(20, 10);
        bmp.Canvas().Pen.Width = 3;
        bmp.Canvas().MoveTo(4, 5);
        bmp.Canvas().LineTo(14, 5);
        for (int y = 4; y <= 6; ++y)
            QCOMPARE(bmp.Canvas().Pixel(9, y), clBlack);
        QCOMPARE(bmp.Canvas().Pixel(9, 3), clWhite);
        QCOMPARE(bmp.Canvas().Pixel(9, 7), clWhite);
    }

    // Not-xor drawn twice restores the picture (the rubber band of the graph window).
    void notXorTwiceRestores() {
        Bitmap bmp(30, 20);
        bmp.Canvas().Brush.Color = clYellow;
        bmp.Canvas().FillRect(Rect(0, 0, 15, 20));
        const QImage before = bmp.Image().copy();
        Canvas& c = bmp.Canvas();
        c.Pen.Mode = pmNotXor;
        c.Brush.Style = bsClear;
        c.Rectangle(3, 3, 25, 15);
        QVERIFY(bmp.Image() != before);
        c.Rectangle(3, 3, 25, 15);
        QCOMPARE(bmp.Image(), before);
    }

    // The ray directions are geometric: on a 2:1 ellipse the arc from the east ray to the ray through
    // (30, 0) ends where that ray meets the ellipse (near (29, 1)), well short of the top (20, 0).
    void arcOnFlatEllipse() {
        Bitmap bmp(45, 25);
        Canvas& c = bmp.Canvas();
        c.Arc(0, 0, 41, 21, 41, 10, 30, 0);
        QVERIFY(inkNear(bmp, 40, 10));
        QVERIFY(inkNear(bmp, 34, 3));
        QVERIFY(inkNear(bmp, 29, 1));
        QVERIFY(!inkNear(bmp, 20, 0));
        QVERIFY(!inkNear(bmp, 0, 10, 2));
        QVERIFY(!inkNear(bmp, 20, 20, 2));
        QVERIFY(!inkNear(bmp, 34, 17, 2));
    }

    void arcWithEqualRaysIsWholeEllipse() {
        Bitmap a(45, 25), b(45, 25);
        a.Canvas().Arc(0, 0, 41, 21, 41, 10, 41, 10);
        b.Canvas().Brush.Style = bsClear;
        b.Canvas().Ellipse(0, 0, 41, 21);
        QCOMPARE(inkBounds(a), inkBounds(b));
    }

    void chordAndPieFill_data() {
        QTest::addColumn<bool>("pie");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<QPoint>("filled");
        QTest::addColumn<QPoint>("empty");
        // Counterclockwise from east to west: the upper half.
        QTest::newRow("chord upper half")
            << false << QPoint(41, 20) << QPoint(0, 20) << QPoint(20, 10) << QPoint(20, 30);
        // From west to east it is the lower half.
        QTest::newRow("chord lower half")
            << false << QPoint(0, 20) << QPoint(41, 20) << QPoint(20, 30) << QPoint(20, 10);
        QTest::newRow("pie quarter") << true << QPoint(41, 20) << QPoint(20, 0) << QPoint(28, 12) << QPoint(12, 12);
    }
    void chordAndPieFill() {
        QFETCH(bool, pie);
        QFETCH(QPoint, start);
        QFETCH(QPoint, end);
        QFETCH(QPoint, filled);
        QFETCH(QPoint, empty);
        Bitmap bmp(45, 45);
        Canvas& c = bmp.Canvas();
        c.Brush.Color = clRed;
        if (pie)
            c.Pie(0, 0, 41, 41, start.x(), start.y(), end.x(), end.y());
        else
            c.Chord(0, 0, 41, 41, start.x(), start.y(), end.x(), end.y());
        QCOMPARE(c.Pixel(filled.x(), filled.y()), clRed);
        QCOMPARE(c.Pixel(empty.x(), empty.y()), clWhite);
    }

    void hatchBrushLeavesGaps() {
        Bitmap bmp(20, 20);
        Canvas& c = bmp.Canvas();
        c.Brush.Color = clYellow;
        c.FillRect(Rect(0, 0, 20, 20));
        c.Brush.Style = bsBDiagonal;
        c.Brush.Color = clBlack;
        c.FillRect(Rect(0, 0, 20, 20));
        QVERIFY(countColor(bmp.Image(), clBlack) > 20);
        QVERIFY(countColor(bmp.Image(), clYellow) > 200);
    }

    // A solid brush gives the text cell an opaque background, a clear brush leaves what is there.
    void textBackground_data() {
        QTest::addColumn<int>("brushStyle");
        QTest::addColumn<TColor>("corner");
        QTest::newRow("solid") << int(bsSolid) << clYellow;
        QTest::newRow("clear") << int(bsClear) << clWhite;
        // Only a solid brush gives text a background: hatched brushes leave it transparent too.
        QTest::newRow("hatched") << int(bsBDiagonal) << clWhite;
        QTest::newRow("cross") << int(bsCross) << clWhite;
    }
    void textBackground() {
        QFETCH(int, brushStyle);
        QFETCH(TColor, corner);
        Bitmap bmp(80, 30);
        Canvas& c = bmp.Canvas();
        c.Brush.Color = clYellow;
        c.Brush.Style = TBrushStyle(brushStyle);
        c.Font.Color = clBlue;
        c.TextOut(5, 5, "Hg");
        const int w = c.TextWidth("Hg");
        const int h = c.TextHeight("Hg");
        QVERIFY(w > 5 && h >= FontPixelSize(8));
        QCOMPARE(c.Pixel(5, 5), corner);                 // top-left corner of the cell (above the letters)
        QCOMPARE(c.Pixel(5 + w - 1, 5 + h - 1), corner); // its bottom-right corner
        QCOMPARE(c.Pixel(5 + w, 5 + h), clWhite);        // just outside the cell
        QVERIFY(countHalfColor(bmp.Image(), clBlue) > 10);
        if (brushStyle != bsSolid) QCOMPARE(countColor(bmp.Image(), clYellow), 0);
        QCOMPARE(c.PenPos, QPoint(5 + w, 5));
    }

    // White layers combined with AND keep the drawings of both.
    void andLayersKeepBoth() {
        Bitmap layer1(20, 20), layer2(20, 20), picture(20, 20);
        layer1.Canvas().Pen.Color = clRed;
        layer1.Canvas().MoveTo(0, 10);
        layer1.Canvas().LineTo(20, 10);
        layer2.Canvas().Pen.Color = clBlue;
        layer2.Canvas().MoveTo(5, 0);
        layer2.Canvas().LineTo(5, 20);
        picture.Canvas().CopyMode = cmSrcAnd;
        picture.Canvas().Draw(0, 0, layer1);
        picture.Canvas().Draw(0, 0, layer2);
        Canvas& c = picture.Canvas();
        QCOMPARE(c.Pixel(15, 10), clRed);
        QCOMPARE(c.Pixel(5, 15), clBlue);
        QCOMPARE(c.Pixel(5, 10), clBlack); // red AND blue
        QCOMPARE(c.Pixel(15, 15), clWhite);
    }

    // The raster copies give what Qt's raster operations give, for every pixel pair: inside the picture, at
    // an offset, and running over its edge.
    void rasterCopiesMatchQt_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRect>("from");
        QTest::addColumn<QPoint>("to");
        const std::pair<const char*, TCopyMode> modes[] = {{"and", cmSrcAnd}, {"or", cmSrcPaint}, {"xor", cmSrcInvert}};
        for (const auto& [name, mode] : modes) {
            QTest::addRow("%s whole", name) << int(mode) << QRect(0, 0, 40, 30) << QPoint(0, 0);
            QTest::addRow("%s part at offset", name) << int(mode) << QRect(3, 4, 20, 15) << QPoint(11, 9);
            QTest::addRow("%s over the edge", name) << int(mode) << QRect(0, 0, 30, 20) << QPoint(25, 20);
        }
    }
    void rasterCopiesMatchQt() {
        QFETCH(int, mode);
        QFETCH(QRect, from);
        QFETCH(QPoint, to);
        const auto pattern = [](int salt) {
            QImage image(40, 30, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y,
                                   qRgb((x * 37 + salt) & 0xFF, (y * 53 + salt * 3) & 0xFF, (x * y + salt) & 0xFF));
            return image;
        };
        const QImage source = pattern(1);
        Bitmap picture(40, 30);
        picture.Assign(pattern(2));
        QImage expected = picture.Image().copy();
        const QPainter::CompositionMode qtModes[] = {
            QPainter::CompositionMode_SourceOver, QPainter::RasterOp_SourceAndDestination,
            QPainter::RasterOp_SourceOrDestination, QPainter::RasterOp_SourceXorDestination};
        {
            QPainter p(&expected);
            p.setCompositionMode(qtModes[mode]);
            p.drawImage(QRect(to, from.size()), source, from);
        }
        Canvas& c = picture.Canvas();
        c.CopyMode = TCopyMode(mode);
        c.CopyRect(Rect(to.x(), to.y(), to.x() + from.width(), to.y() + from.height()), source,
                   Rect(from.left(), from.top(), from.right() + 1, from.bottom() + 1));
        QCOMPARE(picture.Image().convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    }

    void transparentColourDraw() {
        Bitmap dest(20, 20), sprite(10, 10);
        dest.Canvas().Brush.Color = clGreen;
        dest.Canvas().FillRect(Rect(0, 0, 20, 20));
        sprite.Canvas().Brush.Color = clRed;
        sprite.Canvas().FillRect(Rect(3, 3, 7, 7));
        dest.Canvas().DrawTransparent(5, 5, sprite, clWhite);
        QCOMPARE(dest.Canvas().Pixel(10, 10), clRed);
        QCOMPARE(dest.Canvas().Pixel(6, 6), clGreen);
        QCOMPARE(countColor(dest.Image(), clRed), 16);
    }

    void copyRectAndStretch() {
        Bitmap src(10, 10), dest(30, 30);
        src.Canvas().Brush.Color = clBlue;
        src.Canvas().FillRect(Rect(0, 0, 5, 5));
        dest.Canvas().CopyRect(Rect(10, 10, 15, 15), src, Rect(0, 0, 5, 5));
        QCOMPARE(inkBounds(dest), QRect(10, 10, 5, 5));
        Bitmap big(30, 30);
        big.Canvas().StretchDraw(Rect(0, 0, 20, 20), src);
        QCOMPARE(inkBounds(big), QRect(0, 0, 10, 10));
        // A copy from the picture onto itself reads the old pixels.
        dest.Canvas().CopyRect(Rect(12, 12, 17, 17), dest.Image(), Rect(10, 10, 15, 15));
        QCOMPARE(inkBounds(dest), QRect(10, 10, 7, 7));
    }

    // A copy from the picture onto itself over overlapping rectangles reads every source pixel before it is
    // written, in both directions; every source pixel has its own colour, so a misplaced one shows.
    void selfCopyOfDistinctPixels_data() {
        QTest::addColumn<QRect>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("down and right") << QRect(0, 0, 6, 6) << QPoint(2, 3);
        QTest::newRow("up and left") << QRect(2, 3, 6, 6) << QPoint(0, 0);
        QTest::newRow("along the row") << QRect(1, 4, 8, 2) << QPoint(2, 4);
    }
    void selfCopyOfDistinctPixels() {
        QFETCH(QRect, from);
        QFETCH(QPoint, to);
        Bitmap bmp(10, 10);
        Canvas& c = bmp.Canvas();
        const auto colourAt = [](int x, int y) { return TColor(0x010203 * (x + 1) + 0x100000 * y); };
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                c.SetPixel(x, y, colourAt(x, y));
        c.CopyRect(Bounds(to.x(), to.y(), from.width(), from.height()), bmp.Image(),
                   Bounds(from.x(), from.y(), from.width(), from.height()));
        const QRect target(to, from.size());
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const QPoint source = target.contains(x, y) ? QPoint(x, y) - to + from.topLeft() : QPoint(x, y);
                QVERIFY2(c.Pixel(x, y) == colourAt(source.x(), source.y()),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
    }

    void bitmapResizeKeepsWhatFits() {
        Bitmap bmp(10, 10);
        bmp.Canvas().Brush.Color = clRed;
        bmp.Canvas().FillRect(Rect(0, 0, 10, 10));
        bmp.SetSize(20, 5);
        QCOMPARE(bmp.Width(), 20);
        QCOMPARE(bmp.Canvas().Pixel(9, 4), clRed);
        QCOMPARE(bmp.Canvas().Pixel(10, 4), clWhite);
        QCOMPARE(bmp.Canvas().Pixel(0, 5), clInvalid);
    }

    // Absurd coordinates are clamped and neither hang nor crash.
    void absurdCoordinates() {
        QCOMPARE(CanvasCoord(1e300), CanvasCoordLimit);
        QCOMPARE(CanvasCoord(-1e300), -CanvasCoordLimit);
        QCOMPARE(CanvasCoord(std::nan("")), 0);
        QCOMPARE(CanvasCoord(2.5), 2);
        Bitmap bmp(20, 20);
        Canvas& c = bmp.Canvas();
        c.MoveTo(0, 0);
        c.LineTo(1000000000, 1000000000);
        QCOMPARE(c.Pixel(10, 10), clBlack);
        c.Pen.Width = 3;
        c.LineTo(INT_MIN, INT_MAX);
        c.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        c.Arc(-2000000000, -5, 2000000000, 5, INT_MAX, 0, INT_MIN, 0);
        c.Pie(0, 0, 10, 10, 5, 5, 5, 5);
        c.Brush.Color = clRed;
        c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        c.TextOut(INT_MAX, INT_MIN, "x");
        c.Polygon({QPoint(INT_MIN, 0), QPoint(INT_MAX, 0), QPoint(0, INT_MAX)});
        QCOMPARE(c.Pixel(10, 10), clRed);
    }

    void symbolTranslation_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("greek") << "wWDdlmapF" << QString::fromUtf8("ωΩΔδλμαπΦ");
        QTest::newRow("arrow") << QString::fromUtf8("®") << QString::fromUtf8("→");
        QTest::newRow("signs") << QString(QChar(0xB0)) + QChar(0xB1) + QChar(0xB4) + QChar(0xA3) + QChar(0xB3)
                               << QString::fromUtf8("°±×≤≥");
        QTest::newRow("digits and brackets pass") << "(12) = [3],"
                                                  << "(12) = [3],";
    }
    void symbolTranslation() {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(SymbolToUnicode(in), out);
    }

    // The bold values and units of the circuit pictures and diagram captions at their sizes: each letter stands
    // apart from the next. A digit is judged by its strokes (pixels inked three quarters; a smoothed edge is no
    // stroke), the small exponent and dot of a unit, too small for strokes, by every pixel inked at least half.
    void smallBoldLettersStandApart_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("darkerThan");
        constexpr int Stroke = 64, Half = 128;
        for (const double points : {8.0, 10.0}) {
            for (const char* value : {"10.0", "2000.00", "4816"})
                QTest::newRow(qPrintable(QStringLiteral("%1 pt %2").arg(points).arg(QLatin1String(value))))
                    << points << QString::fromLatin1(value) << Stroke;
            QTest::newRow(qPrintable(QStringLiteral("%1 pt unit").arg(points)))
                << points << QString::fromUtf8("m²·") << Half;
        }
    }
    void smallBoldLettersStandApart() {
        QFETCH(double, points);
        QFETCH(QString, text);
        QFETCH(int, darkerThan);
        Bitmap b(120, 30);
        Canvas& c = b.Canvas();
        c.Font.Size = points;
        c.Font.Style = fsBold;
        c.Brush.Style = bsClear;
        c.TextOut(3, 3, text);
        QCOMPARE(columnRuns(b.Image(), darkerThan), int(text.size()));
    }

    // Every letter and sign of the Symbol font has a glyph in one of the faces its text is drawn in.
    void symbolSignsHaveAFace() {
        Canvas c;
        c.Font.Name = QStringLiteral("Symbol");
        const QFont font = c.QtFont();
        QList<QRawFont> faces;
        for (const QString& family : font.families()) {
            QFont face = font;
            face.setFamilies(QStringList{family});
            faces << QRawFont::fromFont(face);
        }
        QString codes = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        for (char16_t code = 0xA1; code <= 0xFF; ++code)
            codes += QChar(code);
        QString missing;
        for (const QChar code : codes) {
            const QChar shown = SymbolToUnicode(QString(code)).at(0);
            if (shown == code) continue; // not a sign of the font's own
            if (std::none_of(faces.begin(), faces.end(), [&](const QRawFont& f) { return f.supportsCharacter(shown); }))
                missing += shown;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    void symbolFontDrawsUnicodeInSans() {
        Canvas probe;
        probe.Font.Name = "Symbol";
        Canvas sans;
        sans.Font.Name = "MS Sans Serif";
        QCOMPARE(probe.TextWidth("w"), sans.TextWidth(QString::fromUtf8("ω")));
        QCOMPARE(probe.QtFont().family(), QString("Liberation Sans"));
    }

    void fontMapping_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::newRow("ms sans") << "MS Sans Serif"
                                 << "Liberation Sans";
        QTest::newRow("arial any case") << "arial"
                                        << "Liberation Sans";
        QTest::newRow("verdana") << "Verdana"
                                 << "DejaVu Sans";
        QTest::newRow("courier") << "Courier New"
                                 << "Liberation Mono";
        QTest::newRow("times") << "Times New Roman"
                               << "Liberation Serif";
    }
    void fontMapping() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QCOMPARE(MapFontFamily(name), family);
        QCOMPARE(MakeFont(name, 24).pixelSize(), 32);
    }

    void fontSizes() {
        QCOMPARE(FontPixelSize(8), 11);
        QCOMPARE(FontPixelSize(10), 13);
        TFont f;
        f.SetHeight(-32);
        QCOMPARE(f.PixelSize(), 32);
    }

    // One canvas keeps its Qt pen, brush and font between calls: each change of Pen, Brush or Font must show in
    // the next drawing all the same.
    void changesBetweenCallsTakeEffect() {
        Bitmap bmp(200, 40);
        Canvas& c = bmp.Canvas();
        const QString text = QStringLiteral("Wide text");
        const int plain = c.TextWidth(text);
        c.Font.Style = fsBold;
        const int bold = c.TextWidth(text);
        QVERIFY(bold > plain);
        c.Font.Size = 16;
        QVERIFY(c.TextWidth(text) > bold);
        c.Font.Name = QStringLiteral("Courier New");
        c.Font.Size = 8;
        c.Font.Style = 0;
        QVERIFY(c.TextWidth(text) != plain);
        c.Font.Name = QStringLiteral("MS Sans Serif");
        QCOMPARE(c.TextWidth(text), plain);

        c.Pen.Color = clRed;
        c.Brush.Color = clRed;
        c.Ellipse(0, 0, 20, 20);
        c.Pen.Color = clBlue;
        c.Brush.Color = clLime;
        c.Ellipse(30, 0, 50, 20);
        c.Brush.Style = bsClear;
        c.Ellipse(60, 0, 80, 20);
        QCOMPARE(c.Pixel(10, 10), clRed);
        QCOMPARE(c.Pixel(40, 10), clLime);
        QCOMPARE(c.Pixel(40, 0), clBlue);
        QCOMPARE(c.Pixel(70, 10), clWhite);
        QCOMPARE(c.Pixel(70, 0), clBlue);
    }

    // OnPaint runs when the box needs painting, not for the box's own canvas drawing.
    void paintBoxRunsOnPaintOnlyWhenNeeded() {
        QWidget parent;
        parent.resize(100, 80);
        auto* box = new PaintBox(&parent);
        box->SetBounds(10, 10, 40, 30);
        int paints = 0;
        box->OnPaint = [&] {
            ++paints;
            box->Canvas().Brush.Color = clYellow;
            box->Canvas().FillRect(Rect(0, 0, box->Width(), box->Height()));
        };
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QCoreApplication::processEvents();
        QCOMPARE(paints, 1);
        QCOMPARE(box->Picture().size(), QSize(40, 30));

        box->Canvas().Brush.Color = clBlue;
        box->Canvas().FillRect(Rect(0, 0, 20, 30));
        QCoreApplication::processEvents();
        QCOMPARE(paints, 1);
        QCOMPARE(box->Canvas().Pixel(15, 15), clBlue);

        box->Invalidate();
        QCoreApplication::processEvents();
        QCOMPARE(paints, 2);
        QCOMPARE(box->Canvas().Pixel(15, 15), clYellow);
    }

    // Drawing outside a paint event reaches the screen with Repaint(); before any drawing the box is
    // transparent.
    void paintBoxShowsCanvasDrawing() {
        QWidget parent;
        parent.resize(100, 80);
        auto* box = new PaintBox(&parent);
        box->SetBounds(10, 10, 40, 30);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QImage empty = parent.grab().toImage();
        QCOMPARE(empty.pixelColor(15, 15), empty.pixelColor(5, 5));

        box->Canvas().Brush.Color = clBlue;
        box->Canvas().FillRect(Rect(0, 0, 20, 30));
        box->Repaint();
        const QImage shown = parent.grab().toImage();
        QCOMPARE(fromQColor(shown.pixelColor(15, 15)), clBlue);
        QCOMPARE(fromQColor(shown.pixelColor(45, 15)), clWhite); // the picture starts white
        QCOMPARE(shown.pixelColor(5, 5), empty.pixelColor(5, 5));
    }

    // A box partly covered by a widget shows its picture in every part left uncovered.
    void paintBoxPartlyCovered() {
        QWidget parent;
        parent.resize(100, 80);
        auto* box = new PaintBox(&parent);
        box->SetBounds(10, 10, 60, 50);
        auto* cover = new QWidget(&parent);
        cover->setGeometry(30, 25, 20, 15);
        cover->setAutoFillBackground(true);
        QPalette palette = cover->palette();
        palette.setColor(QPalette::Window, Qt::green);
        cover->setPalette(palette);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x)
                box->Canvas().SetPixel(x, y, RGB(x * 4, y * 5, 100));
        box->Repaint();
        const QImage shown = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int wrong = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) {
                const QPoint at(10 + x, 10 + y);
                const QRgb want = cover->geometry().contains(at) ? qRgb(0, 255, 0) : qRgb(x * 4, y * 5, 100);
                if (shown.pixel(at) != want) ++wrong;
            }
        QCOMPARE(wrong, 0);
    }

    void paintBoxMouse() {
        PaintBox box;
        box.resize(50, 50);
        QList<int> log;
        box.OnMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) {
            log << 1 << int(b) << int(s & ssLeft) << x << y;
        };
        box.OnMouseUp = [&](TMouseButton b, TShiftState, int x, int y) { log << 2 << int(b) << x << y; };
        box.OnClick = [&] { log << 3; };
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(7, 9));
        QCOMPARE(log, (QList<int>{1, int(mbLeft), int(ssLeft), 7, 9, 2, int(mbLeft), 7, 9, 3}));
    }
};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
