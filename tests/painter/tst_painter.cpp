#include <QtTest>

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "frame/ProgramGlobals.h"
#include "painter/PickerPoints.h"
#include "painter/Pictures.h"
#include "painter/ScenePainter.h"
#include "platform/Bitmap.h"
#include "platform/PaintBox.h"
#include "simulations/optics/PlanckRadiation.h"

namespace {

// A window stand-in with up to three boxes, registered as the open simulation while it lives.
struct OpenWindow {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    PaintBox* box1 = new PaintBox(form.get());
    PaintBox* box2 = new PaintBox(form.get());
    PaintBox* box3 = new PaintBox(form.get());
    explicit OpenWindow(int number, bool namedBoxes = false) {
        for (PaintBox* b : {box1, box2, box3})
            b->resize(100, 100);
        SetOpenSimulation(number, form.get());
        if (namedBoxes) SetSimulationBoxes(box1, box2, box3);
    }
    ~OpenWindow() { ClearOpenSimulation(form.get()); }
    PaintBox* box(int selector) const { return selector == 1 ? box1 : selector == 2 ? box2 : box3; }
};

bool isWhite(TColor c) {
    return c == clWhite;
}

QRect nonWhite(const QImage& image) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r |= QRect(x, y, 1, 1);
    return r;
}

TColor pixel(const PaintBox* box, int x, int y) {
    return fromRgb32(box->Picture().pixel(x, y));
}

// A pixel the text's letters cover at least half: dark in every channel (coloured grid and axis lines are not).
bool halfInked(QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)}) < 128;
}

// Whether the picture, with the text's glyphs placed at (x, y), has its half-inked pixels wherever the glyphs have
// theirs and nowhere else within their bounds.
bool sameCells(const QImage& picture, const QImage& glyphs, const QRect& ink, int x, int y) {
    for (int my = ink.top(); my <= ink.bottom(); ++my)
        for (int mx = ink.left(); mx <= ink.right(); ++mx) {
            const QPoint p(x + mx, y + my);
            if (!picture.rect().contains(p) || halfInked(glyphs.pixel(mx, my)) != halfInked(picture.pixel(p)))
                return false;
        }
    return true;
}

// The text written black on white in the canvas font (bold or not), and the bounds of its half-inked pixels.
QImage written(const QString& text, bool bold, QRect* ink) {
    Canvas probe;
    if (bold) probe.Font.Style = fsBold;
    Bitmap glyphs(probe.TextWidth(text), probe.TextHeight(text));
    glyphs.Canvas().Font.Style = probe.Font.Style;
    glyphs.Canvas().Brush.Style = bsClear;
    glyphs.Canvas().TextOut(0, 0, text);
    *ink = QRect();
    for (int y = 0; y < glyphs.Height(); ++y)
        for (int x = 0; x < glyphs.Width(); ++x)
            if (halfInked(glyphs.Image().pixel(x, y))) *ink |= QRect(x, y, 1, 1);
    return glyphs.Image();
}

// Whether the picture holds the text in the bold caption font somewhere: black wherever the letters are, and not
// black elsewhere within their bounds.
bool holdsCaption(const QImage& picture, const QString& text) {
    QRect ink;
    const QImage glyphs = written(text, true, &ink);
    if (ink.isEmpty()) return false;
    for (int y = -ink.top(); y + ink.bottom() < picture.height(); ++y)
        for (int x = -ink.left(); x + ink.right() < picture.width(); ++x)
            if (sameCells(picture, glyphs, ink, x, y)) return true;
    return false;
}

// Whether the picture holds the text in the default font with its left edge at (x, y), give or take a pixel.
bool holdsTextAt(const QImage& picture, const QString& text, int x, int y) {
    QRect ink;
    const QImage glyphs = written(text, false, &ink);
    if (ink.isEmpty()) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (sameCells(picture, glyphs, ink, x + dx, y + dy)) return true;
    return false;
}

} // namespace

class TestPainter : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ScaleX = ScaleY = 1;
        SetDrawingOrigin(50, 50);
        PlotLeft = 45;
        PlotTop = 45;
        HandleCount = 0;
        HandleSize = 8;
        SelectedHandle = 0;
        ShowHandles = false;
        PhasorR = PhasorL = PhasorC = 1;
    }

    // ---- picker points and scheme

    void hitTest_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("hit");
        QTest::newRow("7 px right") << 7 << 0 << true;
        QTest::newRow("7 px up-left") << -7 << -7 << true;
        QTest::newRow("8 px right") << 8 << 0 << false;
        QTest::newRow("8 px down") << 0 << 8 << false;
    }
    void hitTest() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, hit);
        HandleCount = 2;
        HandlePoints[1] = QPoint(100, 100);
        HandlePoints[2] = QPoint(130, 100);
        SelectedHandle = 5;
        QCOMPARE(HitTestPoint(100 + dx, 100 + dy), hit);
        QCOMPARE(SelectedHandle, hit ? 1 : 5); // a miss leaves the selection alone
    }

    void overlappingHandles() {
        HandleCount = 2;
        HandlePoints[1] = QPoint(100, 100);
        HandlePoints[2] = QPoint(104, 100);
        QVERIFY(HitTestPoint(103, 100));
        QCOMPARE(SelectedHandle, 1);
        HandleCount = 0;
        QVERIFY(!HitTestPoint(100, 100));
    }

    void drawHandleFollowsShowHandles() {
        Bitmap bitmap(40, 40);
        DrawHandle(QPoint(20, 20), bitmap);
        QVERIFY(nonWhite(bitmap.Image()).isEmpty());
        ShowHandles = true;
        DrawHandle(QPoint(20, 20), bitmap);
        QCOMPARE(nonWhite(bitmap.Image()), QRect(12, 12, 16, 16));
        QVERIFY(isWhite(bitmap.Canvas().Pixel(20, 20))); // an outline only
    }

    void prepareBackground() {
        PaintBox box;
        box.resize(650, 350);
        BackgroundBitmap.SetSize(693, 425);
        PrepareBackground(&box);
        QCOMPARE(box.size(), QSize(693, 475));
        QCOMPARE(BackgroundBitmap.Canvas().Pixel(10, 0), PictureGradientFrom);
        // The bitmap holds the top 425 of the 475 gradient lines: not yet the last colour.
        QVERIFY(BackgroundBitmap.Canvas().Pixel(10, 424) != PictureGradientTo);
    }

    void colorScheme() {
        QCOMPARE(SchemeModeFor(44, 1, 0), uint8_t(2));
        QCOMPARE(SchemeModeFor(48, 1, 0), uint8_t(1)); // CheckBox1 unchecked
        QCOMPARE(SchemeModeFor(48, 1, 1), uint8_t(0)); // checked
        QCOMPARE(SchemeModeFor(73, 1, 0), uint8_t(0));
        QCOMPARE(SchemeModeFor(73, 2, 0), uint8_t(1));
        QCOMPARE(SchemeModeFor(75, 3, 0), uint8_t(1));
        QCOMPARE(SchemeModeFor(62, 0, 0), uint8_t(0)); // a box the window does not name
        OpenWindow window(44);
        SchemeColorFrom = SchemeColorTo = clBlack;
        SelectColorScheme(window.box1);
        QCOMPARE(SchemeMode, uint8_t(2));
        QCOMPARE(SchemeColorFrom, TColor(0x00EEDBC8));
        QCOMPARE(SchemeColorTo, TColor(0x00DCAA89));
    }

    void transparentBitmap() {
        Bitmap dest(10, 10);
        dest.Canvas().Brush.Color = clGreen;
        dest.Canvas().FillRect(Rect(0, 0, 10, 10));
        Bitmap source(4, 4);
        source.Canvas().SetPixel(1, 1, clRed);
        DrawTransparentBitmap(dest, 3, 3, clWhite, source);
        QCOMPARE(dest.Canvas().Pixel(4, 4), clRed);
        QCOMPARE(dest.Canvas().Pixel(3, 3), clGreen); // white is transparent
    }

    // ---- world-to-pixel rule and primitives

    void worldToPixel_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("px");
        QTest::newRow("2.5 to even") << -47.5 << 2;
        QTest::newRow("3.5 to even") << -46.5 << 4;
        QTest::newRow("far right clamped") << 1e300 << CanvasCoordLimit;
        QTest::newRow("far left clamped") << -1e300 << -CanvasCoordLimit;
        QTest::newRow("not a number") << std::nan("") << 0;
    }
    void worldToPixel() {
        QFETCH(double, x);
        QFETCH(int, px);
        QCOMPARE(WorldToPixelX(x), px);
    }

    void arrowCorners_data() {
        QTest::addColumn<double>("x2");
        QTest::addColumn<double>("y2");
        QTest::addColumn<bool>("ahead");
        QTest::addColumn<QPoint>("tip");
        QTest::addColumn<QPoint>("corner1");
        QTest::addColumn<QPoint>("corner2");
        // From the origin (50, 50), HalfWidth 4, HeadLength 12: corners 11 px behind the tip, 4 px aside.
        QTest::newRow("right") << 20.0 << 0.0 << false << QPoint(70, 50) << QPoint(59, 46) << QPoint(59, 54);
        QTest::newRow("left") << -20.0 << 0.0 << false << QPoint(30, 50) << QPoint(41, 46) << QPoint(41, 54);
        QTest::newRow("up") << 0.0 << 20.0 << false << QPoint(50, 30) << QPoint(46, 41) << QPoint(54, 41);
        QTest::newRow("down") << 0.0 << -20.0 << false << QPoint(50, 70) << QPoint(54, 59) << QPoint(46, 59);
        QTest::newRow("up, head ahead") << 0.0 << 20.0 << true << QPoint(50, 18) << QPoint(46, 29) << QPoint(54, 29);
        // An arrow shorter than its head gets a head as long as itself, of the same shape.
        QTest::newRow("short, down") << 0.0 << -6.0 << false << QPoint(50, 56) << QPoint(52, 50) << QPoint(48, 50);
        QTest::newRow("short, up, head ahead") << 0.0 << 6.0 << true << QPoint(50, 32) << QPoint(46, 43) << QPoint(54, 43);
    }
    void arrowCorners() {
        QFETCH(double, x2);
        QFETCH(double, y2);
        QFETCH(bool, ahead);
        Bitmap bitmap(100, 100);
        if (ahead)
            DrawArrowAhead(false, false, bitmap.Canvas(), 0, x2, 0, y2, 4, 12, clBlue, clBlack, 1, true, true, psSolid);
        else
            DrawArrow(false, false, bitmap.Canvas(), 0, x2, 0, y2, 4, 12, clBlue, clBlack, 1, true, true, psSolid);
        QTEST(ArrowPoints[0], "tip");
        QTEST(ArrowPoints[1], "corner1");
        QTEST(ArrowPoints[2], "corner2");
        QCOMPARE(bitmap.Canvas().Pen.Color, clBlack);
        QCOMPARE(bitmap.Canvas().Brush.Style, bsClear);
    }

    void farArrowIsClamped() {
        Bitmap bitmap(100, 100);
        DrawArrow(false, false, bitmap.Canvas(), 0, 1e200, 0, 0, 4, 12, clBlue, clBlack, 1, true, true, psSolid);
        QCOMPARE(ArrowPoints[0].x(), CanvasCoordLimit);
        QCOMPARE(bitmap.Canvas().Pixel(99, 50), clBlack); // the shaft still crosses the picture
    }

    void rotation() {
        QVERIFY(std::abs(RotateWorldX(0, 0, 1, 0, 90)) < 1e-6);
        QVERIFY(std::abs(RotateWorldY(0, 0, 1, 0, 90) - 1) < 1e-6);
        QVERIFY(std::abs(RotateWorldX(0, 0, 0, 1, 90) + 1) < 1e-6);
        QVERIFY(std::abs(RotateWorldX(2, 3, 2, 3, 45) - 2) < 1e-6); // P = C stays at C
        QVERIFY(std::abs(RotateWorldY(2, 3, 2, 3, 45) - 3) < 1e-6);
        QCOMPARE(RotatePixelX(0, 0, 10, 0, 90), 50);
        QCOMPARE(RotatePixelY(0, 0, 10, 0, 90), 40);
    }

    void circleWithUnequalScales() {
        ScaleX = 0.05;
        ScaleY = 0.1;
        SetDrawingOrigin(100, 100);
        Bitmap bitmap(200, 200);
        WorldCircle(bitmap.Canvas(), {0, 0}, 1, bsClear, clWhite, clBlack);
        QCOMPARE(nonWhite(bitmap.Image()).size(), QSize(40, 20));
        QCOMPARE(bitmap.Canvas().Brush.Style, bsClear);
    }

    void shortenLine_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("result");
        QTest::newRow("up") << 0.0 << 8.0 << 2.0;
        QTest::newRow("down") << 8.0 << 0.0 << 6.0;
    }
    void shortenLine() {
        QFETCH(double, value);
        QFETCH(double, target);
        ShortenFraction = 0.25;
        QTEST(ShortenLineX(value, target, 0), "result");
        QTEST(ShortenLineY(value, 0, target), "result");
    }

    void worldText() {
        Bitmap bitmap(100, 40);
        TCanvas& c = bitmap.Canvas();
        c.Brush.Style = bsClear;
        WorldText(c, true, {0, 0}, {0, -45}, QStringLiteral("Ab"), 10, clRed, fsBold, QStringLiteral("Arial"));
        QVERIFY(!nonWhite(bitmap.Image()).isEmpty());
        QCOMPARE(c.Font.Color, clBlack);
        QCOMPARE(c.Font.Style & fsBold, 0u);
        QCOMPARE(c.Font.Name, QStringLiteral("Arial"));
        QCOMPARE(c.Font.Size, 10.0);
    }

    // ---- the picture builder

    void worldWindowTable_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("selector");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<double>("scaleX");
        QTest::addColumn<double>("scaleY");
        QTest::addColumn<QSize>("composition");
        QTest::newRow("RC circuit curve") << 73 << 1 << QSize(400, 264) << 60.0 / 333 << 10.0 / 214 << QSize(443, 329);
        // A picture of space: the axis with fewer units per pixel widens to the other's scale.
        QTest::newRow("four-stroke engine, equal scales")
            << 11 << 1 << QSize(100, 100) << 20.0 / 330 << 20.0 / 330 << QSize(413, 405);
        QTest::newRow("AC circuit, equal scales")
            << 77 << 1 << QSize(100, 100) << 20.0 / 582 << 20.0 / 582 << QSize(707, 297);
        // A box larger than the composition is covered whole.
        QTest::newRow("AC circuit sketch") << 77 << 2 << QSize(300, 300) << 20.0 / 133 << 20.0 / 125 << QSize(300, 300);
    }
    void worldWindowTable() {
        QFETCH(int, form);
        QFETCH(int, selector);
        QFETCH(QSize, box);
        OpenWindow window(form, true);
        window.box2->resize(300, 300);
        DrawSimulation(window.box(selector));
        QCOMPARE(LastDrawError(), QString());
        QCOMPARE(window.box(selector)->size(), box);
        QTEST(ScaleX, "scaleX");
        QTEST(ScaleY, "scaleY");
        QTEST(FrameBitmap.Image().size(), "composition");
        if (box.width() >= 300) QCOMPARE(pixel(window.box(selector), box.width() - 1, 150), clBlack);
        if (form == 73) {
            // The y axis arrow runs from the origin (45, 239) to 20 pixels above the plot's top.
            QCOMPARE(pixel(window.box1, 45, 100), clBlack);
            QCOMPARE(ArrowPoints[0], QPoint(45, 5));
        }
    }

    // Axis captions with their units and signs as the diagrams show them.
    void axisCaptions_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("notShown");
        // The real-gas window sizes its box itself (466 x 375); the others take theirs from the painter's table.
        // The x captions of the heat diagrams are their scenes' (tested with the windows).
        QTest::newRow("real gases, pressure") << 25 << QString("p[MPa]") << QString("p[kPa]");
        // The damped angular frequency, not the undamped one. The piece with the blank the scene writes before it:
        // smoothed letters stand at fractional positions, so the blank's width moves them within their pixels.
        QTest::newRow("damped motion") << 78 << QString::fromUtf8(" cos(√(k/m − δ")
                                       << QString::fromUtf8(" cos(√(k/m)·t)");
        QTest::newRow("states of aggregation, temperature") << 28 << QString::fromUtf8("T[°C]") << QString("T[K]");
    }
    void axisCaptions() {
        QFETCH(int, form);
        QFETCH(QString, shown);
        QFETCH(QString, notShown);
        OpenWindow window(form, true);
        if (form == 25) window.box1->resize(466, 375);
        DrawSimulation(window.box1);
        QCOMPARE(LastDrawError(), QString());
        const QImage picture = window.box1->Picture();
        QVERIFY2(holdsCaption(picture, shown), qPrintable(shown));
        QVERIFY(!holdsCaption(picture, notShown));
    }

    // The x numbers of every numbered axis: each centred under its grid line, reading the world x there.
    void axisNumbersUnderGridLines_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("planckRange");
        QTest::newRow("Planck radiation") << 45 << 0;
        QTest::newRow("Planck radiation, range 25") << 45 << 25;
        QTest::newRow("Carnot cycle") << 67 << 0;
        QTest::newRow("isobaric process") << 69 << 0;
        QTest::newRow("adiabatic process") << 71 << 0;
        QTest::newRow("velocity of molecules") << 27 << 0;
        QTest::newRow("harmonic oscillations") << 72 << 0;
    }
    void axisNumbersUnderGridLines() {
        QFETCH(int, form);
        QFETCH(int, planckRange);
        PlanckRange = planckRange;
        OpenWindow window(form, true);
        DrawSimulation(window.box1);
        PlanckRange = 0;
        QCOMPARE(LastDrawError(), QString());
        const QImage picture = window.box1->Picture();
        const double plotW = (XR - XL) / ScaleX, plotH = (YO - YU) / ScaleY;
        const int left = PlotLeft, top = PlotTop - 20;
        Canvas probe;
        // Four-digit numbers too wide for every grid line of the isobaric diagram stand under every second one.
        const int every = form == 69 ? 2 : 1;
        for (int i = 0; i <= 10; i += every) {
            const QString text = QString::number(std::nearbyint(XL + i * (XR - XL) / 10), 'f', 0);
            const double gridX = left + i * plotW / 10;
            QVERIFY2(holdsTextAt(picture, text, int(std::nearbyint(gridX - probe.TextWidth(text) / 2.0)),
                                 int(std::nearbyint(plotH)) + 8 + top),
                     qPrintable(text));
        }
    }

    void defaultPictureWithoutWindow() {
        QCOMPARE(OpenSimulation(), NoSimulation);
        PaintBox box;
        box.resize(693, 425);
        DrawSimulation(&box);
        QCOMPARE(LastDrawError(), QString());
        QCOMPARE(XL, -10.0);
        QCOMPARE(YO, 10.0);
        QCOMPARE(ScaleX, 20.0 / 626);
        // Frame: top and bottom rows, columns 1 and 692.
        for (QPoint p : {QPoint(0, 0), QPoint(690, 0), QPoint(300, 424), QPoint(1, 200), QPoint(692, 200)})
            QCOMPARE(pixel(&box, p.x(), p.y()), clBlack);
        QVERIFY(isWhite(pixel(&box, 0, 200)));
        // Grid in grey from the plot's corner (45, 25): columns every 62.6 px, rows every 38.5 px.
        for (QPoint p : {QPoint(45, 100), QPoint(45 + 63, 100), QPoint(45 + 626, 100), QPoint(200, 25),
                         QPoint(200, 25 + 38), QPoint(200, 25 + 385)})
            QCOMPARE(pixel(&box, p.x(), p.y()), clGray);
        QVERIFY(isWhite(pixel(&box, 80, 80)));
        // Scale numbers left of the plot.
        QVERIFY(!nonWhite(box.Picture().copy(2, 15, 42, 30)).isEmpty());
        QCOMPARE(FrameBitmap.Image().copy(0, 0, 693, 425), box.Picture());
    }

    void mouseReadOut_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // The default picture: x -10..10 over 626 px from column 45, y 10..-10 over 385 px from row 25.
        QTest::newRow("top-left corner") << QPoint(45, 25) << true << -10.0 << 10.0;
        QTest::newRow("centre") << QPoint(358, 25) << true << 0.0 << 10.0;
        QTest::newRow("bottom-right corner") << QPoint(671, 410) << true << 10.0 << -10.0;
        QTest::newRow("left of the plot") << QPoint(44, 100) << false << 0.0 << 0.0;
        QTest::newRow("above the plot") << QPoint(100, 24) << false << 0.0 << 0.0;
        QTest::newRow("right of the plot") << QPoint(672, 100) << false << 0.0 << 0.0;
        QTest::newRow("below the plot") << QPoint(100, 411) << false << 0.0 << 0.0;
    }
    void mouseReadOut() {
        QFETCH(QPoint, pixel);
        QFETCH(bool, inside);
        PaintBox box;
        box.resize(693, 425);
        DrawSimulation(&box);
        const std::optional<WorldPoint> p = WorldPointAt(pixel.x(), pixel.y());
        QCOMPARE(p.has_value(), inside);
        if (!inside) return;
        QFETCH(double, x);
        QFETCH(double, y);
        QVERIFY(std::abs(p->x - x) < 1e-9);
        QVERIFY(std::abs(p->y - y) < 1e-9);
        // Another corner pixel moves the same point.
        const WorldPoint q = PixelToWorld(pixel.x() + 5, pixel.y() + 8, 50, 33);
        QVERIFY(std::abs(q.x - p->x) < 1e-9 && std::abs(q.y - p->y) < 1e-9);
    }

    void readOutNumber() {
        const bool saved = DecimalComma;
        DecimalComma = false;
        QCOMPARE(ReadOutNumber(93), QStringLiteral("93.00"));
        QCOMPARE(ReadOutNumber(-0.004), QStringLiteral("0.00"));
        DecimalComma = true;
        QCOMPARE(ReadOutNumber(21.386), QStringLiteral("21,39"));
        DecimalComma = saved;
    }

    void handleLandsWhereTheMouseLooks() {
        OpenWindow window(19);
        window.box1->resize(405, 365);
        HandleCount = 1;
        HandleX[1] = 3;
        HandleY[1] = 4;
        ShowHandles = true;
        DrawSimulation(window.box1);
        const QPoint p = HandlePoints[1];
        // The plot is square, 325 px across and up.
        QCOMPARE(p, QPoint(CanvasCoord(3 / ScaleX + 45 + 325 / 2.0), CanvasCoord(25 + 10 / ScaleY - 4 / ScaleY)));
        QVERIFY(HitTestPoint(p.x() + 7, p.y() - 7));
        QCOMPARE(SelectedHandle, 1);
        QCOMPARE(pixel(window.box1, p.x() - 8, p.y()), clBlack);
        // Moved twice more: each picture starts clean, the old square is gone.
        HandleX[1] = -3;
        DrawSimulation(window.box1);
        DrawSimulation(window.box1);
        QVERIFY(isWhite(pixel(window.box1, p.x() - 8, p.y())));
        QCOMPARE(pixel(window.box1, HandlePoints[1].x() - 8, HandlePoints[1].y()), clBlack);
    }

    void failedPictureKeepsTheLastGoodOne() {
        OpenWindow window(31);
        window.box1->resize(493, 397);
        PhasorR = 2;
        PhasorL = PhasorC = 0;
        DrawSimulation(window.box1);
        QCOMPARE(LastDrawError(), QString());
        const QImage good = window.box1->Picture().copy();
        const double yo = YO;
        QCOMPARE(yo, 2.2);

        // No phasor at all: an empty world window.
        PhasorR = PhasorL = PhasorC = 0;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("picture not drawn"));
        QTest::failOnWarning(QRegularExpression("picture not drawn"));
        DrawSimulation(window.box1);
        DrawSimulation(window.box1); // reported once, not on every repaint
        QVERIFY(!LastDrawError().isEmpty());
        QCOMPARE(window.box1->Picture(), good);
        QCOMPARE(YO, yo);

        PhasorR = 2;
        DrawSimulation(window.box1);
        QCOMPARE(LastDrawError(), QString());
    }

    // The circuit pictures of the alternating current window: each label stands free of the wires and elements, a
    // pixel of white all round (any tint counts, as a user sees it zoomed). The labels are the marks that touch
    // nothing: as many of them as the picture has labels, and the wave inside the source's circle.
    void circuitPictureLabelsFree_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("labels");
        QTest::newRow("series") << "AcSeriesCircuit.bmp" << 4;     // L, R, C, U~
        QTest::newRow("parallel") << "AcParallelCircuit.bmp" << 4; // U~, R, L, C
    }
    void circuitPictureLabelsFree() {
        QFETCH(QString, file);
        QFETCH(int, labels);
        const QImage picture(QDir(QStringLiteral(QUARVELO_PROGRAM_DIR)).filePath(QStringLiteral("Picts/") + file));
        if (picture.isNull()) QSKIP("the scene pictures have not been drawn");
        // The largest mark a label makes ("U~").
        constexpr int LabelWidth = 16, LabelHeight = 13;
        const auto inked = [&picture](int x, int y) { return (picture.pixel(x, y) & RGB_MASK) != RGB_MASK; };
        QList<QList<bool>> seen(picture.height(), QList<bool>(picture.width(), false));
        int free = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (seen[y][x] || !inked(x, y)) continue;
                // One mark: the tinted pixels joined to this one, corners included.
                QRect box;
                QList<QPoint> open{{x, y}};
                seen[y][x] = true;
                while (!open.isEmpty()) {
                    const QPoint p = open.takeLast();
                    box |= QRect(p, QSize(1, 1));
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const QPoint q = p + QPoint(dx, dy);
                            if (!picture.rect().contains(q) || seen[q.y()][q.x()] || !inked(q.x(), q.y())) continue;
                            seen[q.y()][q.x()] = true;
                            open << q;
                        }
                }
                free += box.width() <= LabelWidth && box.height() <= LabelHeight;
            }
        QCOMPARE(free, labels + 1);
    }

    void keplerPictures() {
        const QString saved = ProgramDir;
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        ClearScenePictures();
        if (!ScenePicture(QStringLiteral("Earth.bmp"))) QSKIP("the scene pictures have not been drawn");
        OpenWindow window(64);
        window.box1->resize(420, 380);
        DrawSimulation(window.box1);
        // The Earth covers its orbit at the surface: 1.5925 world units around the origin (176.5, 170).
        const int rx = int(1.5925 / ScaleX);
        for (QPoint p : {QPoint(176, 170), QPoint(176 + rx - 1, 170), QPoint(176 - rx, 170), QPoint(176, 170 - 26)}) {
            const TColor c = pixel(window.box1, p.x(), p.y());
            QVERIFY2(c != clWhite && toQColor(c).lightness() > 40, qPrintable(toQColor(c).name()));
        }
        // The night sky around it.
        QVERIFY(toQColor(pixel(window.box1, 40, 300)).lightness() < 80);
        ProgramDir = saved;
        ClearScenePictures();
    }

    void picturesAreReadOnce() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Picts")));
        const QString saved = ProgramDir;
        ProgramDir = dir.path();
        ClearScenePictures();
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Picts/Test.bmp"));
        QVERIFY(picture.save(path, "BMP"));
        const QImage* first = ScenePicture(QStringLiteral("Test.bmp"));
        QVERIFY(first);
        QCOMPARE(first->size(), QSize(3, 2));
        QVERIFY(QFile::remove(path));
        QCOMPARE(ScenePicture(QStringLiteral("Test.bmp")), first);
        QCOMPARE(ScenePicture(QStringLiteral("Missing.bmp")), nullptr);
        ClearScenePictures();
        QCOMPARE(ScenePicture(QStringLiteral("Test.bmp")), nullptr);
        ProgramDir = saved;
    }

    void registry() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("window 99"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("window 64"));
        QVERIFY(!RegisterScene(99, SceneEntry{.Block = [](const SceneFrame&) {}}));
        QVERIFY(!RegisterScene(64, SceneEntry{}));
    }

    void closedWindowIsNoLongerOpen() {
        auto window = std::make_unique<OpenWindow>(64);
        QCOMPARE(OpenSimulation(), 64);
        QWidget other;
        ClearOpenSimulation(&other); // not the open one
        QCOMPARE(OpenSimulation(), 64);
        window->form.reset(); // destroyed without clearing
        QCOMPARE(OpenSimulation(), NoSimulation);
    }
};

QTEST_MAIN(TestPainter)
#include "tst_painter.moc"
