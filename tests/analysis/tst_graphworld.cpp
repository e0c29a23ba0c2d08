// The graph's world window without widgets: mapping, default windows, zoom limits, rubber band, scrolling,
// and the hand-over texts (captions) of the measured-value tools.
#include <QPolygonF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

#include "analysis/GraphInput.h"
#include "analysis/GraphWorld.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_graphslots.h"
#include "platform/IniFile.h"

Q_DECLARE_METATYPE(WorldView)

namespace {

GraphWorld MakeWorld(const WorldView& v, int plotWidth, int plotHeight, bool equalUnits = false) {
    GraphWorld g;
    g.EqualUnits = equalUnits;
    g.SetView(v);
    g.PlotWidth = plotWidth;
    g.PlotHeight = plotHeight;
    g.ComputeScales();
    g.PlotTopY = g.YO;
    return g;
}

QString ViewText(const WorldView& v) {
    return QStringLiteral("x %1 .. %2, y %3 .. %4")
        .arg(v.XL, 0, 'g', 17)
        .arg(v.XR, 0, 'g', 17)
        .arg(v.YU, 0, 'g', 17)
        .arg(v.YO, 0, 'g', 17);
}

void CompareView(const WorldView& actual, const WorldView& expected) {
    QVERIFY2(qAbs(actual.XL - expected.XL) < 1e-4, qPrintable(QString::number(actual.XL)));
    QVERIFY2(qAbs(actual.XR - expected.XR) < 1e-4, qPrintable(QString::number(actual.XR)));
    QVERIFY2(qAbs(actual.YU - expected.YU) < 1e-4, qPrintable(QString::number(actual.YU)));
    QVERIFY2(qAbs(actual.YO - expected.YO) < 1e-4, qPrintable(QString::number(actual.YO)));
}

} // namespace

class TestGraphWorld : public QObject {
    Q_OBJECT
private slots:
    void pixelMappingBothWays();
    void defaultWindows_data();
    void defaultWindows();
    void badIniValuesTakeTheirDefaults();
    void zoomOutAndIn();
    void zoomKeepsDataFarOut_data();
    void zoomKeepsDataFarOut();
    void enlargingIsClampedAtTheLimit();
    void zoomOutReachesAnOpeningWindowBeyondAMillion_data();
    void zoomOutReachesAnOpeningWindowBeyondAMillion();
    void zoomStepsComeBack_data();
    void zoomStepsComeBack();
    void halvingStopsAtTinyExtents();
    void scrollingMovesByAnEighth();
    void rubberBandNonLinear();
    void rubberBandLinear();
    void readoutText();
    void readoutTellsPixelsApart_data();
    void readoutTellsPixelsApart();
    void roundingOverExtremes_data();
    void roundingOverExtremes();
    void regressionCaptions_data();
    void regressionCaptions();
    void captionCoefficientsAtEveryMagnitude_data();
    void captionCoefficientsAtEveryMagnitude();
    void scalingScopeRestoresTheMode();
};

void TestGraphWorld::pixelMappingBothWays() {
    const GraphWorld g = MakeWorld({-30, 30, -5, 5}, 600, 400);
    QCOMPARE(g.ScaleX, 0.1);
    QCOMPARE(g.ScaleY, 0.025);
    QCOMPARE(g.WorldToPixelX(-30), 45.0);
    QCOMPARE(g.WorldToPixelX(0), 345.0);
    QCOMPARE(g.WorldToPixelY(5), 5.0);
    QCOMPARE(g.WorldToPixelY(-5), 405.0);
    for (double x : {-30.0, -7.3, 0.0, 12.5, 30.0})
        QVERIFY(qAbs(g.PixelToWorldX(g.WorldToPixelX(x)) - x) < 1e-12);
    for (double y : {-5.0, -1.25, 0.0, 4.9})
        QVERIFY(qAbs(g.PixelToWorldY(g.WorldToPixelY(y)) - y) < 1e-12);

    // A zero plot size keeps the old scales.
    GraphWorld z = g;
    z.PlotWidth = 0;
    QVERIFY(!z.ComputeScales());
    QCOMPARE(z.ScaleX, 0.1);
}

void TestGraphWorld::defaultWindows_data() {
    QTest::addColumn<bool>("equalUnits");
    QTest::addColumn<int>("resolutionMode");
    QTest::addColumn<double>("xl");
    QTest::addColumn<double>("xr");
    QTest::addColumn<double>("yu");
    QTest::addColumn<double>("yo");
    QTest::newRow("non-linear, mode 3") << false << 3 << -30.0 << 30.0 << -5.0 << 5.0;
    QTest::newRow("non-linear, mode 0") << false << 0 << -30.0 << 30.0 << -5.0 << 5.0;
    QTest::newRow("mode 0 is always non-linear") << true << 0 << -30.0 << 30.0 << -5.0 << 5.0;
    QTest::newRow("linear, mode 1") << true << 1 << -20.0 << 20.0 << -28.0 << 12.0;
    QTest::newRow("linear, mode 3") << true << 3 << -20.0 << 20.0 << -28.0 << 12.0;
    QTest::newRow("linear, mode 2") << true << 2 << -26.666666 << 26.666667 << -33.333333 << 20.0;
}

void TestGraphWorld::defaultWindows() {
    QFETCH(bool, equalUnits);
    QFETCH(int, resolutionMode);
    QFETCH(double, xl);
    QFETCH(double, xr);
    QFETCH(double, yu);
    QFETCH(double, yo);
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("Global.ini")));
    // Both decimal signs occur in Global.ini files.
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("XL-Koord"), QStringLiteral("-30,000"));
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("XR-Koord"), QStringLiteral("30.000"));
    const GraphDefaultKeys keys = ReadGraphDefaultKeys(&ini);

    GraphWorld g;
    g.EqualUnits = equalUnits;
    g.ResolutionMode = resolutionMode;
    g.EqualDefaultView = {1, 2, 3, 4};
    g.LoadDefaultView(keys);
    CompareView(g.View(), {xl, xr, yu, yo});
    // In linear scaling the default is remembered as the equal default window.
    if (DefaultKindFor(equalUnits, resolutionMode) != DefaultWindowKind::NonLinear)
        QCOMPARE(g.EqualDefaultView, g.View());
    else
        QCOMPARE(g.EqualDefaultView, (WorldView{1, 2, 3, 4}));
}

void TestGraphWorld::badIniValuesTakeTheirDefaults() {
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("Global.ini")));
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("XL-Koord"), QStringLiteral("abc"));
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("YO-Koord"), QStringLiteral(""));
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("YU-Koord"), QStringLiteral("-7,5"));
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("SW"), QStringLiteral("0"));
    GraphDefaultKeys k = ReadGraphDefaultKeys(&ini);
    QCOMPARE(k.XLKoord, -30.0);
    QCOMPARE(k.YOKoord, 5.0);
    QCOMPARE(k.YUKoord, -7.5);
    // A step of 0 pixels would never end the curve loop.
    QCOMPARE(k.SW, 1);

    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("SW"), QStringLiteral("x"));
    QCOMPARE(ReadGraphDefaultKeys(&ini).SW, 3);
    // A damaged window (not finite, beyond what the options dialogs take, or upside down) takes its defaults whole;
    // the other windows keep what is stored.
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("XL-Koord"), QStringLiteral("-1e308"));
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("XR-Koord"), QStringLiteral("1e308"));
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("XL-Gleich"), QStringLiteral("5"));
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("XR-Gleich"), QStringLiteral("-5"));
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("YU-Gleich"), QStringLiteral("-3,5"));
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("XLPAR-Gleich"), QStringLiteral("-9999999,999"));
    k = ReadGraphDefaultKeys(&ini);
    QCOMPARE(k.XLKoord, -30.0);
    QCOMPARE(k.XRKoord, 30.0);
    QCOMPARE(k.YUKoord, -5.0);
    QCOMPARE(k.YOKoord, 5.0);
    QCOMPARE(k.XLGleich, -20.0);
    QCOMPARE(k.XRGleich, 20.0);
    QCOMPARE(k.YUGleich, -3.5);
    QCOMPARE(k.XLPARGleich, -9999999.999);
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("XLPAR-Gleich"), QStringLiteral("-10000000"));
    QCOMPARE(ReadGraphDefaultKeys(&ini).XLPARGleich, -26.666666);
    QCOMPARE(ReadGraphDefaultKeys(&ini).YUGleich, -12.0);

    // No ini file at all: every default.
    k = ReadGraphDefaultKeys(nullptr);
    QCOMPARE(k.XLPARGleich, -26.666666);
    QCOMPARE(k.SW, 3);
}

// Around the origin the bounds are halved and doubled; a window beside the origin keeps its middle, so that what it
// showed stays in view; a doubling undoes a halving and the other way round.
void TestGraphWorld::zoomOutAndIn() {
    GraphWorld g = MakeWorld({-10, 20, -20, 10}, 500, 500);
    QVERIFY(g.Halve());
    CompareView(g.View(), {-5, 10, -10, 5});
    QCOMPARE(g.PlotTopY, 5.0);
    QCOMPARE(g.ScaleX, 15.0 / 500);
    QVERIFY(g.Double());
    CompareView(g.View(), {-10, 20, -20, 10});
    QCOMPARE(g.PlotTopY, 10.0);

    g.SetView({10, 20, -20, -10});
    QVERIFY(g.Halve());
    CompareView(g.View(), {12.5, 17.5, -17.5, -12.5});
    QCOMPARE(g.ScaleX, 5.0 / 500);
    g.SetView({10, 20, -20, -10});
    QVERIFY(g.Double());
    CompareView(g.View(), {5, 25, -25, -5});
    QCOMPARE(g.PlotTopY, -5.0);
    QVERIFY(g.Halve());
    QCOMPARE(g.View(), (WorldView{10, 20, -20, -10}));
    // Once the doubled range holds the origin, the next doubling keeps the origin; the halvings come back all the way.
    QVERIFY(g.Double());
    QVERIFY(g.Double());
    CompareView(g.View(), {-5, 35, -35, 5});
    QVERIFY(g.Double());
    CompareView(g.View(), {-10, 70, -70, 10});
    for (int i = 0; i < 3; ++i)
        QVERIFY(g.Halve());
    QCOMPARE(g.View(), (WorldView{10, 20, -20, -10}));

    // In linear scaling the rows under the plot box are hidden: the middle kept is that of the rows shown.
    GraphWorld linear = MakeWorld({0, 20, 80, 100}, 500, 500, true);
    linear.ShownShareY = 0.5;
    QVERIFY(linear.Halve());
    CompareView(linear.View(), {5, 15, 87.5, 97.5});
    // The origin counts where it is shown: a window whose x range alone holds it keeps its middle.
    g.SetView({-10, 20, 10, 20});
    QVERIFY(g.Halve());
    CompareView(g.View(), {-2.5, 12.5, 12.5, 17.5});
}

// Data near a million with spans of about 1: every doubling keeps what was shown in view, the limit grows with the
// doubled range while it lies beside the origin, and the doublings end on the whole of a range of a power of two
// times a million that holds the data.
void TestGraphWorld::zoomKeepsDataFarOut_data() {
    QTest::addColumn<WorldView>("start");
    QTest::addColumn<double>("limit");
    QTest::newRow("near a million") << WorldView{999999.9, 1000000.9, 999999.9, 1000001.9} << 2e6;
    QTest::newRow("near minus a million") << WorldView{-1000001.9, -999999.9, -1000000.9, -999999.9} << 2e6;
    QTest::newRow("near a billion") << WorldView{1e9, 1e9 + 1, -3, 3} << 1024e6;
}

void TestGraphWorld::zoomKeepsDataFarOut() {
    QFETCH(WorldView, start);
    QFETCH(double, limit);
    GraphWorld g = MakeWorld(start, 600, 400);
    QCOMPARE(WorldLimitFor(start), limit);
    QVERIFY(g.Double());
    QVERIFY(g.Halve());
    QCOMPARE(g.View(), start);
    for (int i = 0; i < 80; ++i) {
        const WorldView before = g.View();
        g.Double();
        QVERIFY2(g.XL <= before.XL && before.XR <= g.XR && g.YU <= before.YU && before.YO <= g.YO,
                 qPrintable(QStringLiteral("%1 .. %2").arg(g.XL, 0, 'f', 1).arg(g.XR, 0, 'f', 1)));
    }
    QVERIFY(g.AtOuterLimit());
    const double end = g.XR;
    QVERIFY2(end >= limit && std::fabs(std::log2(end / WorldLimit) - std::round(std::log2(end / WorldLimit))) < 1e-12,
             qPrintable(QString::number(end, 'g', 17)));
    QCOMPARE(g.View(), (WorldView{-end, end, -end, end}));
}

void TestGraphWorld::enlargingIsClampedAtTheLimit() {
    GraphWorld g = MakeWorld({-800000, 800000, -5, 5}, 600, 400);
    QVERIFY(g.Double());
    CompareView(g.View(), {-1e6, 1e6, -10, 10});
    QVERIFY(!g.AtOuterLimit());
    g.SetView({-800000, 800000, -700000, 900000});
    g.Double();
    CompareView(g.View(), {-1e6, 1e6, -1e6, 1e6});
    QVERIFY(g.AtOuterLimit());
    // Nothing changes any more at the limit.
    QVERIFY(!g.Double());
    // A window beside the origin (a graph opened on its data) grows up to the limit and then over the whole range,
    // never collapsing on the limit.
    g.SetView({1000, 1010, -210, -10});
    for (int i = 0; i < 30; ++i) {
        const WorldView before = g.View();
        g.Double();
        QVERIFY(g.XR - g.XL >= std::min(2 * (before.XR - before.XL), 2 * WorldLimit));
        QVERIFY(g.YO - g.YU >= std::min(2 * (before.YO - before.YU), 2 * WorldLimit));
    }
    CompareView(g.View(), {-1e6, 1e6, -1e6, 1e6});
}

// A graph opened on data out to 3e6: once a rubber band or a scroll near the origin has left the zoom steps behind,
// "Zoom out" again and again comes back to a window that holds the opening window; the limit is that of the opening
// window, not +-1e6. A band that enlarges is held to the same limit.
void TestGraphWorld::zoomOutReachesAnOpeningWindowBeyondAMillion_data() {
    QTest::addColumn<WorldView>("opening");
    QTest::addColumn<bool>("equalUnits");
    QTest::addColumn<bool>("scrolled"); // zoomed in and scrolled; else a rubber band about the origin
    QTest::newRow("rubber band") << WorldView{-3e6, 3e6, -2e6, 2e6} << false << false;
    QTest::newRow("rubber band, equal units") << WorldView{-3e6, 3e6, -3e6, 3e6} << true << false;
    QTest::newRow("rubber band, data on one side") << WorldView{-5e5, 3e6, -2e5, 2.6e6} << false << false;
    QTest::newRow("zoomed in and scrolled") << WorldView{-3e6, 3e6, -2e6, 2e6} << false << true;
    QTest::newRow("zoomed in and scrolled, equal units") << WorldView{-2e6, 4e6, -3e6, 3e6} << true << true;
}

void TestGraphWorld::zoomOutReachesAnOpeningWindowBeyondAMillion() {
    QFETCH(WorldView, opening);
    QFETCH(bool, equalUnits);
    QFETCH(bool, scrolled);
    GraphWorld g = MakeWorld(opening, 600, equalUnits ? 600 : 400, equalUnits);
    g.OpeningView = opening;
    if (scrolled) {
        for (int i = 0; i < 5; ++i)
            QVERIFY(g.Halve());
        QVERIFY(g.ScrollHorizontal(1));
    } else {
        const int x = int(g.WorldToPixelX(0)), y = int(g.WorldToPixelY(0));
        QCOMPARE(g.RubberBand(x - 12, y - 12, x + 12, y + 12, x + 12), RubberBandOutcome::Applied);
    }
    QVERIFY2(g.XR - g.XL < 5e5 && g.OriginShown(), qPrintable(ViewText(g.View())));
    const auto holdsOpening = [&] {
        return g.XL <= opening.XL && opening.XR <= g.XR && g.YU <= opening.YU && opening.YO <= g.YO;
    };
    // Zoom out until nothing changes any more.
    for (int i = 0; i < 40 && g.Double(); ++i) {
    }
    QVERIFY2(holdsOpening(), qPrintable(ViewText(g.View())));
    QVERIFY(g.AtOuterLimit());

    // A band that enlarges beyond +-1e6 from a window inside it: 2000 units a pixel, a drag of 500 pixels is
    // 5/3 * 500 * 2000 = 1.667e6 units from the press point at (-4e5, 4e5).
    if (equalUnits) {
        GraphWorld band = MakeWorld({-6e5, 6e5, -6e5, 6e5}, 600, 600, true);
        band.OpeningView = opening;
        QCOMPARE(band.RubberBand(145, 105, 645, 600, 645), RubberBandOutcome::Applied);
        CompareView(band.View(), {-4e5, -4e5 + 5e6 / 3, 4e5 - 5e6 / 3, 4e5});
    }
}

// Graphs opened on their data anywhere, and every sequence of up to four zoom steps: each step that changed the
// window is undone to the bit by the other command, and undoing them all gives the opening window back; a window
// beside the origin keeps the data's middle in view; a doubling keeps the origin (or, beside it, the middle of what
// is shown) where it is, and where the limit cuts it, the window still holds all the data. The opening window falls
// on round grid numbers, its middle up to half a grid step off the data's; four halvings leave 5/8 of a step, so the
// data sets lie about the middle of theirs.
void TestGraphWorld::zoomStepsComeBack_data() {
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<WorldView>("start"); // none: the window the graph opens with
    QTest::addColumn<bool>("equalUnits");
    const QPolygonF million{{999999.3, 1}, {999999.5, 2}, {999999.6, 4}, {999999.9, 7}};
    QTest::newRow("around 0") << QPolygonF{{-0.4, -1}, {0.1, 2}, {0.5, 4}, {0.9, 7}} << WorldView{} << false;
    QTest::newRow("near 1000") << QPolygonF{{1001.3, 1000.1}, {1002.5, 1000.4}, {1003.6, 1000.6}, {1004.9, 1000.9}}
                               << WorldView{} << false;
    QTest::newRow("x around 0, y under +1e6")
        << QPolygonF{{-0.4, 999999.3}, {0.1, 999999.5}, {0.5, 999999.6}, {0.9, 999999.9}} << WorldView{} << false;
    QTest::newRow("under +1e6") << million << WorldView{} << false;
    QTest::newRow("under +1e6, equal units") << million << WorldView{} << true;
    QTest::newRow("window ending at 1e6")
        << QPolygonF{{999991.2, 1}, {999994.6, 2}, {999995.3, 4}, {999998.7, 7}} << WorldView{} << false;
    QTest::newRow("over +1e6") << QPolygonF{{1000000.1, 1}, {1000000.3, 2}, {1000000.4, 4}, {1000000.7, 9}}
                               << WorldView{999990, 1000010, 0, 10} << false;
    QTest::newRow("at -1e6") << QPolygonF{{-1000000.6, -999999.2}, {-1000000.2, -999999.9}, {-999999.7, -1000000.4}}
                             << WorldView{} << false;
    QTest::newRow("near 5e8") << QPolygonF{{5e8 + 0.25, 3.5}, {5e8 + 1.5, 2.5}, {5e8 + 2.75, 4}} << WorldView{}
                              << false;
    QTest::newRow("near 1e-3") << QPolygonF{{0.0011, 0.0013}, {0.0016, 0.0019}, {0.0024, 0.0012}} << WorldView{}
                               << false;
}

void TestGraphWorld::zoomStepsComeBack() {
    QFETCH(QPolygonF, points);
    QFETCH(WorldView, start);
    QFETCH(bool, equalUnits);
    double lo[2] = {points[0].x(), points[0].y()}, hi[2] = {lo[0], lo[1]};
    for (const QPointF& p : points) {
        lo[0] = std::min(lo[0], p.x());
        hi[0] = std::max(hi[0], p.x());
        lo[1] = std::min(lo[1], p.y());
        hi[1] = std::max(hi[1], p.y());
    }
    const int steps = equalUnits ? 20 : 10;
    const int rows = equalUnits ? 12 : 10;
    if (start == WorldView{}) {
        const std::optional<WorldView> opening = PointsView(lo[0], hi[0], lo[1], hi[1], steps, rows, equalUnits);
        QVERIFY(opening);
        start = *opening;
    }
    if (QByteArray(QTest::currentDataTag()) == "window ending at 1e6") QCOMPARE(start.XR, 1e6);
    GraphWorld opened = MakeWorld(start, 600, equalUnits ? 600 : 400, equalUnits);
    opened.OpeningView = start;
    // In linear scaling the plot box shows the top rows of the square.
    opened.ShownShareY = double(rows) / steps;
    if (!equalUnits) opened.ShownShareY = 1;

    // An axis as shown: x, or the rows of y the plot box shows.
    const auto shown = [&](const WorldView& v, int axis) {
        return axis == 0 ? std::pair(v.XL, v.XR) : std::pair(v.YO - opened.ShownShareY * (v.YO - v.YU), v.YO);
    };
    const auto range = [](const WorldView& v, int axis) {
        return axis == 0 ? std::pair(v.XL, v.XR) : std::pair(v.YU, v.YO);
    };
    const auto originShown = [&](const WorldView& v) {
        const auto [xl, xr] = shown(v, 0);
        const auto [yu, yo] = shown(v, 1);
        return xl <= 0 && 0 <= xr && yu <= 0 && 0 <= yo;
    };
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); };

    for (int n = 1; n <= 4; ++n) {
        for (int bits = 0; bits < (1 << n); ++bits) {
            GraphWorld g = opened;
            std::vector<WorldView> trail{g.View()};
            QString name;
            for (int i = 0; i < n; ++i) {
                const bool halve = (bits >> i) & 1;
                name += halve ? QLatin1Char('H') : QLatin1Char('D');
                const WorldView before = g.View();
                const bool changed = halve ? g.Halve() : g.Double();
                QCOMPARE(changed, g.View() != before);
                const QString where = name + QStringLiteral(": ") + ViewText(g.View());
                if (changed) {
                    GraphWorld back = g;
                    halve ? back.Double() : back.Halve();
                    QVERIFY2(back.View() == before,
                             qPrintable(where + QStringLiteral(", back to ") + ViewText(back.View())));
                }
                for (int axis = 0; axis < 2; ++axis) {
                    const double middle = (lo[axis] + hi[axis]) / 2;
                    const auto [low, high] = shown(g.View(), axis);
                    if (!originShown(start))
                        QVERIFY2(
                            low <= middle && middle <= high,
                            qPrintable(where + QStringLiteral(": data's middle out of view on axis %1").arg(axis)));
                    if (halve || !changed) continue;
                    // The doubling about the point kept, unless the limit cut it: then beyond every datum.
                    const auto [shownLow, shownHigh] = shown(before, axis);
                    const double kept = originShown(before) ? 0 : (shownLow + shownHigh) / 2;
                    const auto [oldLow, oldHigh] = range(before, axis);
                    const auto [newLow, newHigh] = range(g.View(), axis);
                    const bool doubled =
                        near(newLow, kept + 2 * (oldLow - kept)) && near(newHigh, kept + 2 * (oldHigh - kept));
                    const bool holdsAll =
                        newLow <= std::min(lo[axis], oldLow) && std::max(hi[axis], oldHigh) <= newHigh;
                    QVERIFY2(doubled || holdsAll,
                             qPrintable(where + QStringLiteral(": clamped inside the data on axis %1").arg(axis)));
                }
                trail.push_back(g.View());
            }
            for (int i = n - 1; i >= 0; --i) {
                if (trail[i + 1] == trail[i]) continue;
                ((bits >> i) & 1) ? g.Double() : g.Halve();
            }
            QVERIFY2(g.View() == start, qPrintable(name + QStringLiteral(" and back: ") + ViewText(g.View())));
        }
    }
}

void TestGraphWorld::halvingStopsAtTinyExtents() {
    GraphWorld g = MakeWorld({0, 0.01, 0, 100}, 500, 500);
    bool more = true;
    QVERIFY(g.Halve(&more));
    // x would fall below 0.008 and is put back; y is halved.
    CompareView(g.View(), {0, 0.01, 0, 50});
    QVERIFY(!more);

    // y has its own, smaller limit: 0.012 would become 0.006 and is put back, 0.014 becomes 0.007 and stays.
    GraphWorld y = MakeWorld({-4, 4, 0, 0.012}, 500, 500);
    more = true;
    QVERIFY(y.Halve(&more));
    CompareView(y.View(), {-2, 2, 0, 0.012});
    QVERIFY(!more);
    QCOMPARE(y.PlotTopY, 0.012);
    QCOMPARE(y.ScaleY, 0.012 / 500);
    y = MakeWorld({-4, 4, 0, 0.014}, 500, 500);
    QVERIFY(y.Halve(&more));
    CompareView(y.View(), {-2, 2, 0, 0.007});
    QVERIFY(more);
    // x stops at 0.008: 0.016 halves to it, 0.015 does not.
    GraphWorld x = MakeWorld({0, 0.016, 0, 100}, 500, 500);
    QVERIFY(x.Halve(&more));
    CompareView(x.View(), {0, 0.008, 0, 50});
    QVERIFY(more);
    x = MakeWorld({0, 0.015, 0, 100}, 500, 500);
    QVERIFY(x.Halve(&more));
    CompareView(x.View(), {0, 0.015, 0, 50});
    QVERIFY(!more);
    // Both at their limits: nothing changes.
    GraphWorld both = MakeWorld({0, 0.01, 0, 0.01}, 500, 500);
    QVERIFY(!both.Halve(&more));
    QVERIFY(!more);

    // Scales under 5e-4 are the signal for the commands to reload the default window.
    GraphWorld s = MakeWorld({0, 0.2, 0, 100}, 500, 500);
    QVERIFY(s.ScaleTooSmall());
}

void TestGraphWorld::scrollingMovesByAnEighth() {
    GraphWorld g = MakeWorld({-40, 40, -8, 8}, 640, 320);
    const double sx = g.ScaleX, sy = g.ScaleY;
    QVERIFY(!g.ScrollVertical(0));
    QVERIFY(g.ScrollVertical(-1));
    CompareView(g.View(), {-40, 40, -6, 10});
    QCOMPARE(g.PlotTopY, 10.0);
    QVERIFY(g.ScrollHorizontal(1));
    CompareView(g.View(), {-30, 50, -6, 10});
    QVERIFY(g.ScrollVertical(1));
    QVERIFY(g.ScrollHorizontal(-1));
    CompareView(g.View(), {-40, 40, -8, 8});
    QCOMPARE(g.ScaleX, sx);
    QCOMPARE(g.ScaleY, sy);
}

void TestGraphWorld::rubberBandNonLinear() {
    // 1 world unit = 10 pixels on both axes; the plot area starts at (45, 5).
    GraphWorld g = MakeWorld({0, 60, -20, 20}, 600, 400);
    const WorldView old = g.View();
    // 9 pixels in one direction: dropped.
    QCOMPARE(g.RubberBand(145, 105, 154, 200, 154), RubberBandOutcome::Dropped);
    QCOMPARE(g.View(), old);
    // A click without dragging changes nothing either.
    QCOMPARE(g.RubberBand(145, 105, 145, 105, 145), RubberBandOutcome::Dropped);

    // Dragged up and left: the bounds come out ordered.
    QCOMPARE(g.RubberBand(345, 205, 145, 105, 145), RubberBandOutcome::Applied);
    CompareView(g.View(), {10, 30, 0, 10});
    QCOMPARE(g.PlotTopY, 10.0);
    QCOMPARE(g.ScaleX, 20.0 / 600);

    // An x extent of 0.01 or less is undone on x only.
    GraphWorld t = MakeWorld({0, 0.3, -20, 20}, 600, 400);
    QCOMPARE(t.RubberBand(100, 105, 110, 305, 110), RubberBandOutcome::UndoneX);
    CompareView(t.View(), {0, 0.3, -10, 10});
    QCOMPARE(t.PlotTopY, t.YO);

    // A y extent of 0.01 or less is undone on y only: the old bounds come back the right way up.
    GraphWorld u = MakeWorld({0, 60, 0, 0.3}, 600, 400);
    QCOMPARE(u.RubberBand(345, 115, 145, 105, 145), RubberBandOutcome::UndoneY);
    CompareView(u.View(), {10, 30, 0, 0.3});
    QVERIFY(u.YU < u.YO && u.XL < u.XR);
    QCOMPARE(u.ScaleY, 0.3 / 400);
    QCOMPARE(u.ScaleX, 20.0 / 600);
    QCOMPARE(u.PlotTopY, 0.3);
    // Both collapsed: the whole old window is back.
    GraphWorld v = MakeWorld({0, 0.3, 0, 0.2}, 600, 400);
    QCOMPARE(v.RubberBand(155, 115, 145, 105, 145), RubberBandOutcome::UndoneBoth);
    CompareView(v.View(), {0, 0.3, 0, 0.2});
    QCOMPARE(v.ScaleX, 0.0005);
    QCOMPARE(v.ScaleY, 0.0005);
    QCOMPARE(v.PlotTopY, 0.2);
    // An x collapse with the band dragged up keeps y ordered too.
    GraphWorld w = MakeWorld({0, 0.3, -20, 20}, 600, 400);
    QCOMPARE(w.RubberBand(110, 305, 100, 105, 100), RubberBandOutcome::UndoneX);
    CompareView(w.View(), {0, 0.3, -10, 10});
    QCOMPARE(w.ScaleX, 0.3 / 600);
    QCOMPARE(w.ScaleY, 20.0 / 400);
}

void TestGraphWorld::rubberBandLinear() {
    GraphWorld g = MakeWorld({0, 60, 0, 60}, 600, 600, true);
    g.EqualDefaultView = {-20, 20, -28, 12};
    // Released right of and below the press point: a square of 30 pixels becomes 50 pixels' worth.
    QCOMPARE(g.RubberBand(145, 105, 175, 150, 175), RubberBandOutcome::Applied);
    CompareView(g.View(), {10, 15, 45, 50});
    // Released above the press point: the window lies above it.
    g = MakeWorld({0, 60, 0, 60}, 600, 600, true);
    QCOMPARE(g.RubberBand(145, 105, 115, 60, 115), RubberBandOutcome::Applied);
    CompareView(g.View(), {5, 10, 50, 55});

    // A click without dragging collapses both extents: the old window is back.
    g = MakeWorld({0, 60, 0, 60}, 600, 600, true);
    QCOMPARE(g.RubberBand(145, 105, 145, 105, 145), RubberBandOutcome::UndoneBoth);
    CompareView(g.View(), {0, 60, 0, 60});
    QCOMPARE(g.PlotTopY, 60.0);

    // A band that enlarges far is held to +-1e6 like the other enlarging commands: 2000 units a pixel, a drag
    // of 500 pixels is 5/3 * 500 * 2000 = 1.667e6 units from the press point at (-4e5, 4e5).
    g = MakeWorld({-6e5, 6e5, -6e5, 6e5}, 600, 600, true);
    QCOMPARE(g.RubberBand(145, 105, 645, 600, 645), RubberBandOutcome::Applied);
    CompareView(g.View(), {-4e5, 1e6, -1e6, 4e5});
}

void TestGraphWorld::readoutText() {
    const GraphWorld g = MakeWorld({-30, 30, -5, 5}, 600, 400);
    QCOMPARE(g.ReadoutText(345, 205, false), QStringLiteral("X - Value:  0.00     Y - Value :  0.00"));
    QCOMPARE(g.ReadoutText(395, 5, true), QStringLiteral("X - Value:  5,00     Y - Value :  5,00"));
    const GraphWorld small = MakeWorld({0, 1.5, -5, 5}, 600, 400);
    QCOMPARE(small.ReadoutText(345, 205, false), QStringLiteral("X - Value:  0.750     Y - Value :  0.00"));
    // The statistics graph: world y is a class count, the read-out (like the axis) shows count / n, with the
    // decimals of a pixel's share of it.
    for (const auto& [n, y] : {std::pair{10, "0,500"}, std::pair{4, "1,250"}, std::pair{25, "0,200"}}) {
        GraphWorld stats = g;
        stats.YDivisor = n;
        QCOMPARE(stats.ReadoutText(395, 5, true), QStringLiteral("X - Value:  5,00     Y - Value :  ") + y);
    }
}

// Windows of every magnitude: the read-outs of neighbouring pixels differ, and each is the world position to its last
// shown digit.
void TestGraphWorld::readoutTellsPixelsApart_data() {
    QTest::addColumn<double>("size");
    for (const double size : {1e-6, 1e-5, 1e-4, 1e-3, 0.01, 0.1, 1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6})
        QTest::addRow("%g", size) << size;
}

void TestGraphWorld::readoutTellsPixelsApart() {
    QFETCH(double, size);
    // The window of the regression data, scaled: x 0.00075 .. 0.00325 and y 0 .. 0.00005 for 1e-3.
    const GraphWorld g = MakeWorld({0.75 * size, 3.25 * size, 0, 0.05 * size}, 1133, 850);
    const auto numbers = [&](int px, int py) {
        static const QRegularExpression form(QStringLiteral("^X - Value:  (\\S+)     Y - Value :  (\\S+)$"));
        const QRegularExpressionMatch m = form.match(g.ReadoutText(px, py, false));
        return std::pair(m.captured(1), m.captured(2));
    };
    const int px = PlotAreaLeft + 500, py = PlotAreaTop + 400;
    const auto [x, y] = numbers(px, py);
    const auto [nextX, belowY] = numbers(px + 1, py + 1);
    QVERIFY2(x != nextX, qPrintable(x));
    QVERIFY2(y != belowY, qPrintable(y));
    // Off by no more than half a unit of the last digit.
    const auto holds = [](const QString& shown, double exact) {
        const int decimals = int(shown.size() - shown.indexOf(u'.') - 1);
        return std::fabs(shown.toDouble() - exact) <= 0.5000001 * std::pow(10.0, -decimals);
    };
    QVERIFY2(holds(x, g.PixelToWorldX(px)), qPrintable(x));
    QVERIFY2(holds(y, g.PixelToWorldY(py)), qPrintable(y));
}

void TestGraphWorld::regressionCaptions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    QTest::addColumn<QString>("caption");
    QTest::newRow("linear, n = 0") << 0 << 2.0 << 0.0 << "Linear regression : f(x) = 2.00000*X";
    QTest::newRow("linear, n < 0") << 0 << 2.0 << -1.5 << "Linear regression : f(x) = 2.00000*X-1.50000";
    QTest::newRow("logarithmic") << 1 << 1.0 << 3.0 << "Logarithmic regression : f(x) = 1.00000*LN(X)+3.00000";
    QTest::newRow("power, m < 0") << 2 << -0.5 << 4.0 << "Power regression : f(x) = 4.00000*X^(-0.50000)";
    QTest::newRow("power, m > 0") << 2 << 1.5 << 4.0 << "Power regression : f(x) = 4.00000*X^(+1.50000)";
    QTest::newRow("reciprocal") << 3 << 6.0 << 1.0 << "Reciprocal regression : f(x) = 6.00000/X+1.00000";
    // y = n * m^x is what is fitted and drawn.
    QTest::newRow("exponential") << 4 << 1.5 << 2.0 << "Exponential regression : f(x) = 2.00000*1.50000^X";
    QTest::newRow("trigonometric") << 5 << 1.0 << 0.25 << "Trigonometric regression : f(x) = 1.00000*SIN(X)+0.25000";
}

void TestGraphWorld::regressionCaptions() {
    QFETCH(int, kind);
    QFETCH(double, m);
    QFETCH(double, n);
    QFETCH(QString, caption);
    GraphInput& in = BeginGraphInput(GraphOpener::Regression);
    in.RegressionKindIndex = kind;
    in.RegressionM = m;
    in.RegressionN = n;
    QCOMPARE(GraphCaptionFor(in, false), caption);
    QCOMPARE(GraphHelpContextFor(in.Opener), 1002);
    QCOMPARE(GraphSlotFor(in.Opener), 39);
    EndGraphInput();
    QCOMPARE(GraphInputData.Opener, GraphOpener::None);
}

// Coefficients of every magnitude in the regression caption: each reads as a number of the coefficient's sign, other
// than 0, off by no more than half a unit of its last shown digit.
void TestGraphWorld::captionCoefficientsAtEveryMagnitude_data() {
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    for (const double size : {1e-9, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 0.01, 0.1, 1.0, 10.0, 1e3, 1e6}) {
        QTest::addRow("m %g, n -%g", 1.509 * size, 4.2857 * size) << 1.509 * size << -4.2857 * size;
        QTest::addRow("m -%g, n %g", 7.3 * size, 2.5 * size) << -7.3 * size << 2.5 * size;
    }
}

void TestGraphWorld::captionCoefficientsAtEveryMagnitude() {
    QFETCH(double, m);
    QFETCH(double, n);
    GraphInput& in = BeginGraphInput(GraphOpener::Regression);
    in.RegressionKindIndex = RegressionLinear;
    in.RegressionM = m;
    in.RegressionN = n;
    const QString caption = GraphCaptionFor(in, false);
    EndGraphInput();
    static const QRegularExpression form(
        QStringLiteral("^Linear regression : f\\(x\\) = (-?[\\d.]+(?:E-?\\d+)?)\\*X([-+][\\d.]+(?:E-?\\d+)?)$"));
    const QRegularExpressionMatch match = form.match(caption);
    QVERIFY2(match.hasMatch(), qPrintable(caption));
    for (const auto& [shown, exact] : {std::pair(match.captured(1), m), std::pair(match.captured(2), n)}) {
        const double value = shown.toDouble();
        QVERIFY2(value != 0 && (value < 0) == (exact < 0), qPrintable(caption));
        // The last shown digit: its place in the mantissa, moved by the exponent.
        const int e = int(shown.indexOf(u'E'));
        const QString mantissa = e < 0 ? shown : shown.left(e);
        const int decimals = mantissa.contains(u'.') ? int(mantissa.size() - mantissa.indexOf(u'.') - 1) : 0;
        const int place = (e < 0 ? 0 : shown.mid(e + 1).toInt()) - decimals;
        QVERIFY2(std::fabs(value - exact) <= 0.5000001 * std::pow(10.0, place), qPrintable(caption));
    }
}

void TestGraphWorld::scalingScopeRestoresTheMode() {
    const uint8_t savedMode = ResolutionMode;
    const bool savedAxes = NonLinearAxes;
    // Mode 1 starts in linear scaling; the graph must not leave it in non-linear scaling afterwards.
    ResolutionMode = 1;
    NonLinearAxes = true;
    {
        GraphScalingScope scope(GraphOpener::Correlation);
        QVERIFY(NonLinearAxes);
        NonLinearAxes = false; // whatever the graph did
    }
    QVERIFY(NonLinearAxes);
    // Mode 3: the series graph opens linear and the mode is non-linear again after it.
    ResolutionMode = 3;
    NonLinearAxes = false;
    {
        GraphScalingScope scope(GraphOpener::Series);
        QVERIFY(NonLinearAxes);
    }
    QVERIFY(!NonLinearAxes);
    // The statistics tool leaves the mode alone.
    {
        GraphScalingScope scope(GraphOpener::Statistics);
        QVERIFY(!NonLinearAxes);
    }
    ResolutionMode = savedMode;
    NonLinearAxes = savedAxes;
}

// The axis rounding of a graph of measured points over values at the ends of what a double holds: each call
// returns (its search is bounded), and what it gives is a finite window holding the values or nothing.
void TestGraphWorld::roundingOverExtremes_data() {
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("-1e308 .. 1e308") << -1e308 << 1e308;
    QTest::newRow("1e308 .. 1e308") << 1e308 << 1e308;
    QTest::newRow("1e308 .. DBL_MAX") << 1e308 << DBL_MAX;
    QTest::newRow("-DBL_MAX .. DBL_MAX") << -DBL_MAX << DBL_MAX;
    QTest::newRow("DBL_MAX alone") << DBL_MAX << DBL_MAX;
    QTest::newRow("-DBL_MAX .. 0") << -DBL_MAX << 0.0;
    QTest::newRow("0 .. inf") << 0.0 << inf;
    QTest::newRow("-inf .. inf") << -inf << inf;
    QTest::newRow("-inf alone") << -inf << -inf;
    QTest::newRow("nan .. 1") << nan << 1.0;
    QTest::newRow("nan alone") << nan << nan;
    QTest::newRow("smallest denormal") << 0.0 << std::numeric_limits<double>::denorm_min();
    QTest::newRow("denormals") << -1e-310 << 1e-320;
    QTest::newRow("denormal alone") << 5e-324 << 5e-324;
    QTest::newRow("DBL_MIN") << DBL_MIN << 2 * DBL_MIN;
    QTest::newRow("ordinary") << -3.5 << 12.0;
}

void TestGraphWorld::roundingOverExtremes() {
    QFETCH(double, lo);
    QFETCH(double, hi);
    for (const int steps : {2, 10, 20}) {
        const RoundSpan span = RoundSpanAround(lo, hi, steps);
        if (!span.Valid) continue;
        const double end = span.Low + steps * span.Step;
        QVERIFY2(std::isfinite(span.Low) && std::isfinite(end) && span.Step > 0,
                 qPrintable(QStringLiteral("%1 step %2").arg(span.Low).arg(span.Step)));
        QVERIFY(span.Low <= std::min(lo, hi) && end >= std::max(lo, hi));
    }
    for (const double v : {lo, hi}) {
        const double step = RoundStepAtLeast(v);
        QVERIFY2(std::isfinite(step) && step > 0, qPrintable(QString::number(step)));
    }
    // Points at these values (x and y alike), in both scalings: a finite window with the points inside, or none.
    for (const bool equalUnits : {false, true}) {
        const std::optional<WorldView> v = PointsView(lo, hi, lo, hi, 20, 12, equalUnits);
        if (std::isnan(lo) || std::isnan(hi) || std::isinf(lo) || std::isinf(hi)) QVERIFY(!v);
        if (!v) continue;
        for (const double bound : {v->XL, v->XR, v->YU, v->YO, v->XR - v->XL, v->YO - v->YU})
            QVERIFY2(std::isfinite(bound), qPrintable(QString::number(bound)));
        QVERIFY(v->XL <= lo && v->XR >= hi && v->YU <= lo && v->YO >= hi);
    }
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("ordinary")) {
        QVERIFY(RoundSpanAround(lo, hi, 10).Valid);
        QVERIFY(PointsView(lo, hi, lo, hi, 20, 12, true).has_value());
    }
}

QTEST_APPLESS_MAIN(TestGraphWorld)
#include "tst_graphworld.moc"
