#include <QtTest>

#include <cmath>
#include <memory>

#include "frame/MainWindow.h"
#include "painter/ScenePainter.h"
#include "painter/TimeDiagrams.h"
#include "platform/Canvas.h"
#include "platform/PaintBox.h"

namespace {

bool IsRed(QRgb rgb) {
    return (rgb & 0xFFFFFF) == 0xFF0000;
}
bool IsBlue(QRgb rgb) {
    return (rgb & 0xFFFFFF) == 0x0000FF;
}

// Columns of the picture that hold a pixel of the colour.
int RightmostColumn(const QImage& image, bool (*colour)(QRgb)) {
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (colour(image.pixel(x, y))) right = std::max(right, x);
    return right;
}

bool ColourNear(const QImage& image, int x, int y, bool (*colour)(QRgb), int reach = 1) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && colour(image.pixel(px, py)))
                return true;
        }
    return false;
}

void FillSamples(int count, double firstTime, double value) {
    SampleList1->clear();
    SampleList2->clear();
    SampleList3->clear();
    for (int i = 0; i < count; ++i) {
        SampleList1->append(QString::number(firstTime + 0.04 * i));
        SampleList2->append(QString::number(value));
        SampleList3->append(QString::number(value));
    }
    FrameCounter = count;
}

} // namespace

class TestTimeDiagrams : public QObject {
    Q_OBJECT

private slots:
    void init() {
        SampleList1 = std::make_unique<QStringList>();
        SampleList2 = std::make_unique<QStringList>();
        SampleList3 = std::make_unique<QStringList>();
        FrameBitmap2 = std::make_unique<Bitmap>();
        FrameBitmap.SetSize(0, 0);
        SampleCount = 0;
        FrameCounter = 0;
    }
    void cleanup() {
        SampleList1.reset();
        SampleList2.reset();
        SampleList3.reset();
        FrameBitmap2.reset();
    }

    // The pendulum's sweep: samples of the second sweep stand on a time axis of 10 .. 20 s.
    void pendulumSweepTimeAxis_data() {
        QTest::addColumn<int>("sampleCount");
        QTest::addColumn<double>("firstTime");
        QTest::addColumn<double>("sweepStart");
        QTest::newRow("first sweep") << 10 << 2.0 << 0.0;
        QTest::newRow("second sweep") << 260 << 12.0 << 10.0;
    }
    void pendulumSweepTimeAxis() {
        QFETCH(int, sampleCount);
        QFETCH(double, firstTime);
        QFETCH(double, sweepStart);
        SampleCount = sampleCount;
        FillSamples(10, firstTime, 1.0);
        PaintBox box;
        DrawPendulumVelocityDiagram(&box);
        QCOMPARE(box.size(), QSize(310, 180));
        // The first sample: 238 px for 10 s, 110 px for -4 .. 4 m/s, one pixel right of the grid.
        const int x = int(std::nearbyint((firstTime - sweepStart) * 238 / 10 + 45 + 1));
        const int y = int(std::nearbyint((4 - 1.0) * 110 / 8 + 45));
        QVERIFY(ColourNear(box.Picture(), x + 1, y, IsRed, 0));
        QCOMPARE(SampleList1->size(), 10);
    }

    // The velocity diagram widens its range with the largest speed; the elongation stays at -2 .. 2 m.
    void pendulumRanges_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("velocityRange");
        QTest::newRow("2.4 m/s") << 2.4 << 4.0;
        QTest::newRow("2.6 m/s") << 2.6 << 6.0;
        QTest::newRow("small") << 0.5 << 4.0;
    }
    void pendulumRanges() {
        QFETCH(double, value);
        QFETCH(double, velocityRange);
        FillSamples(20, 0.0, value);
        SampleCount = 20;
        PaintBox velocity, elongation;
        DrawPendulumVelocityDiagram(&velocity);
        const int vy = int(std::nearbyint((velocityRange - value) * 110 / (2 * velocityRange) + 45));
        QVERIFY(ColourNear(velocity.Picture(), 60, vy, IsRed, 0));

        // The elongation diagram gets its own size and keeps its picture in FrameBitmap2.
        const double s = std::min(value, 1.9);
        FillSamples(20, 0.0, s);
        DrawPendulumElongationDiagram(&elongation);
        QCOMPARE(elongation.size(), QSize(332, 180));
        const int sy = int(std::nearbyint((2 - s) * 110 / 4 + 45));
        QVERIFY(ColourNear(elongation.Picture(), 60, sy, IsRed, 0));
        QCOMPARE(FrameBitmap2->Image().pixel(60, sy), elongation.Picture().pixel(60, sy));
    }

    // A full sweep empties the lists, starts the next sweep and leaves the box as it was.
    void pendulumFullSweep() {
        FillSamples(PendulumSweepSamples, 0.0, 1.0);
        SampleCount = PendulumSweepSamples;
        PaintBox box;
        box.resize(50, 50);
        box.Canvas().Brush.Color = clLime;
        box.Canvas().FillRect(Rect(0, 0, 50, 50));
        DrawPendulumVelocityDiagram(&box);
        QVERIFY(SampleList1->isEmpty() && SampleList2->isEmpty() && SampleList3->isEmpty());
        QCOMPARE(FrameCounter, 0);
        QCOMPARE(box.size(), QSize(50, 50));
        QCOMPARE(box.Picture().pixel(25, 25) & 0xFFFFFF, 0x00FF00u);

        // A sample that is no number keeps the point before it; nothing breaks.
        SampleCount = 3;
        SampleList1->append({QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("0.2")});
        SampleList2->append({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("nonsense")});
        FrameCounter = 3;
        DrawPendulumVelocityDiagram(&box);
        QCOMPARE(box.size(), QSize(310, 180));
    }

    // Without sample lists (no pendulum open) the diagrams draw their grid only.
    void pendulumWithoutLists() {
        SampleList1.reset();
        SampleList2.reset();
        SampleList3.reset();
        PaintBox box;
        DrawPendulumElongationDiagram(&box);
        QCOMPARE(RightmostColumn(box.Picture(), IsRed), -1);
    }

    // The car: nothing while it stands; while it runs the curve reaches to the car's time.
    void carDiagrams() {
        PaintBox distance, velocity;
        TCarMotion motion;
        motion.Uniform = true;
        motion.A = 0.2;
        motion.Time = 20; // halfway along the time axis
        motion.Running = false;
        DrawCarDistanceDiagram(&distance, motion);
        QCOMPARE(distance.size(), QSize(324, 185));
        QCOMPARE(RightmostColumn(distance.Picture(), IsRed), -1);

        motion.Running = true;
        DrawCarDistanceDiagram(&distance, motion);
        const int right = RightmostColumn(distance.Picture(), IsRed);
        QVERIFY2(std::abs(right - (45 + 257 / 2)) <= 2, qPrintable(QString::number(right)));
        // s = v t at t = 100 px of 257 for 40 s, on 0 .. 40 m.
        const double t = 100.0 * 40 / 257;
        QVERIFY(ColourNear(distance.Picture(), 145, int(std::nearbyint((40 - 0.2 * t) * 110 / 40 + 45)), IsRed));

        // Accelerated: v = a t + v0 on 0 .. 40 m/s, in blue.
        motion.Uniform = false;
        motion.A = 0.5;
        motion.V0 = 8;
        motion.Time = 40;
        DrawCarVelocityDiagram(&velocity, motion);
        QCOMPARE(velocity.size(), QSize(322, 185));
        const double tv = 100.0 * 40 / 255;
        QVERIFY(ColourNear(velocity.Picture(), 145, int(std::nearbyint((40 - (0.5 * tv + 8)) * 110 / 40 + 45)), IsBlue));
        // Values above the plot are left out.
        motion.A = 5;
        DrawCarDistanceDiagram(&distance, motion);
        for (int x = 0; x < distance.Width(); ++x)
            for (int y = 0; y < 44; ++y)
                QVERIFY(!IsRed(distance.Picture().pixel(x, y)));
    }

    // The spring hangs from the ceiling; the mass's top edge stands at the elongation.
    void hangingSpring() {
        QImage layer(400, 400, QImage::Format_RGB32);
        layer.fill(Qt::white);
        Canvas canvas(&layer);
        ScaleX = ScaleY = 0.1;
        const SceneFrame gridFrame{1, canvas, 300, 200, 250, 60, 20, 10, 3.0, 300};
        DrawHangingSpring(gridFrame, 2.0, 50);
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                QCOMPARE(layer.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);

        const SceneFrame handleFrame{2, canvas, 300, 200, 250, 60, 20, 10, 3.0, 300};
        DrawHangingSpring(handleFrame, 2.0, 50);
        // The mass: 3.5 units high below y = 2 (pixel rows 230 .. 265), 2 units wide, yellow inside.
        QCOMPARE(layer.pixel(200, 232) & 0xFFFFFF, 0xFFFF00u);
        QCOMPARE(layer.pixel(200, 263) & 0xFFFFFF, 0xFFFF00u);
        QCOMPARE(layer.pixel(200, 268) & 0xFFFFFF, 0xFFFFFFu);
        QCOMPARE(layer.pixel(215, 240) & 0xFFFFFF, 0xFFFFFFu);
        // The ceiling, red, between 19.5 and 21.
        QCOMPARE(layer.pixel(200, 250 - 202) & 0xFFFFFF, 0xFF0000u);
    }
};

QTEST_MAIN(TestTimeDiagrams)
#include "tst_timediagrams.moc"
