#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <numbers>

#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/KeplerOrbit.h"
#include "simulations/mechanics/KeplersLaws.h"

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// One revolution of satellite 1 takes 300 steps of the mean anomaly; positions are in units of 4000 km.
constexpr int Steps = 300;
constexpr double DrawingUnit = 4.0e6;

// The eccentric anomaly E with E - e sin E = M by bisection: a method of its own, not the window's solver.
double EccentricAnomaly(double m, double e) {
    double low = m - 1, high = m + 1; // |E - M| = |e sin E| < 1
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        (mid - e * std::sin(mid) < m ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

// The area swept by the radius vector from the focus between two eccentric anomalies, summed over thin
// triangles: geometry only, no Kepler equation.
double SweptArea(double a, double b, double e, double from, double to) {
    constexpr int Slices = 2000;
    const double fx = e * a;
    double area = 0;
    for (int i = 0; i < Slices; ++i) {
        const double t1 = from + (to - from) * i / Slices;
        const double t2 = from + (to - from) * (i + 1) / Slices;
        const double x1 = a * std::cos(t1) - fx, y1 = b * std::sin(t1);
        const double x2 = a * std::cos(t2) - fx, y2 = b * std::sin(t2);
        area += 0.5 * (x1 * y2 - x2 * y1);
    }
    return area;
}

// Satellite 1 where it must be after `step` steps, in picture units from the ellipse centre.
QPointF ExpectedPosition1(int step) {
    const double a = Orbit1A / DrawingUnit;
    const double b = Orbit1B / DrawingUnit;
    const double anomaly = EccentricAnomaly(TwoPi * step / Steps, Orbit1E);
    return {a * std::cos(anomaly), b * std::sin(anomaly)};
}

// The share of the ellipse's area swept from the focus since the perigee by a body at (x, y) from the centre,
// the angle counted on from `previous` (the last eccentric anomaly) so that whole turns add up.
double SweptShare(double x, double y, double a, double b, double e, double& previous) {
    double anomaly = std::atan2(y / b, x / a);
    while (anomaly < previous - std::numbers::pi)
        anomaly += TwoPi;
    previous = anomaly;
    // Focal sector of an ellipse: (a b / 2)(E - e sin E), of the whole area pi a b.
    return (anomaly - e * std::sin(anomaly)) / TwoPi;
}

QRgb PixelAtWorld(const PaintBox* box, double x, double y) {
    // The Kepler picture has its scene layer at (0, 0): the world origin is the picture's.
    const int px = int(std::nearbyint(x / ScaleX + (0 - XL) / ScaleX));
    const int py = int(std::nearbyint(YO / ScaleY - y / ScaleY));
    return box->Picture().pixel(px, py) & 0xFFFFFF;
}

// The scene drawn again onto a black layer the size of the picture, with the world window and origin of the
// picture just drawn: only what the scene itself draws shows, white where the orbits are.
QImage SceneAlone() {
    const SceneEntry* entry = RegisteredScene(64);
    QImage layer(KeplersLawsWindow->PaintBox2->Picture().size(), QImage::Format_RGB32);
    layer.fill(Qt::black);
    Canvas canvas(&layer);
    const SceneFrame frame{
        1,  canvas, int(std::lround((XR - XL) / ScaleX)), DrawingOriginX(), DrawingOriginY(), XR - XL, YO - YU,
        YO, 3.0,    int(std::lround((YO - YU) / ScaleY))};
    entry->Block(frame);
    return layer;
}

// Adds the white pixels of the scene alone to the box, leaving out the satellite's dot (its outline is white
// too) around its pixel.
void AddOrbitPixels(QRect& box, const QPointF& body) {
    constexpr int DotRoom = 6;
    const QImage layer = SceneAlone();
    const QPoint dot(int(std::lround(body.x() / ScaleX + DrawingOriginX())),
                     int(std::lround(DrawingOriginY() - body.y() / ScaleY)));
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if ((layer.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF && (QPoint(x, y) - dot).manhattanLength() > 2 * DotRoom)
                box |= QRect(x, y, 1, 1);
}

} // namespace

class TestKepler : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        delete KeplersLawsWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DecimalComma = false;
    }

    // ---- the orbit in closed form

    // Against the vis-viva equation worked out here from the launch itself: r = D R, the circular speed
    // sqrt(GM / r) and the standard gravitational parameter of the Earth.
    void orbitElements_data() {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("speed");
        QTest::newRow("defaults") << 1.5 << 1.25;
        QTest::newRow("law 3 second satellite") << 4.0 << 1.10;
        QTest::newRow("circle at the surface") << 1.0 << 1.00;
        QTest::newRow("near escape, low") << 1.0 << 1.41;
        QTest::newRow("near escape, far") << 10.0 << 1.41;
    }
    void orbitElements() {
        QFETCH(double, distance);
        QFETCH(double, speed);
        constexpr double gm = 3.986004418e14, radius = 6.4e6;
        const double r = distance * radius;
        const double circular = std::sqrt(gm / r);
        const double v = speed * circular;
        const double a = 1 / (2 / r - v * v / gm);
        const double e = r * v * v / gm - 1; // launched across the radius: the perigee
        const auto orbit = Kepler::OrbitFromLaunch(distance, speed);
        QVERIFY(orbit);
        const auto near = [](double got, double want) { return std::abs(got - want) <= 1e-9 * std::abs(want) + 1e-12; };
        QVERIFY2(near(orbit->A, a), qPrintable(QString::number(orbit->A, 'g', 12)));
        QVERIFY2(near(orbit->E, e), qPrintable(QString::number(orbit->E, 'g', 12)));
        QVERIFY(near(orbit->B, a * std::sqrt(1 - e * e)));
        QVERIFY(near(orbit->T, 2 * std::numbers::pi * std::sqrt(a * a * a / gm)));
        QVERIFY(near(orbit->V0, circular));
        QVERIFY(near(orbit->A * (1 - orbit->E), r));
    }

    void escapeSpeedHasNoOrbit_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("elliptic");
        QTest::newRow("141") << 141 << true;
        QTest::newRow("142") << 142 << false;
        QTest::newRow("150") << 150 << false;
    }
    void escapeSpeedHasNoOrbit() {
        QFETCH(int, position);
        QFETCH(bool, elliptic);
        for (const double distance : {1.0, 1.5, 10.0})
            QCOMPARE(Kepler::OrbitFromLaunch(distance, position / 100.0).has_value(), elliptic);
    }

    // ---- motion in time

    void keplerEquationSolved_data() {
        QTest::addColumn<double>("e");
        for (const double e : {0.0, -0.002, 0.21, 0.56, 0.9, 0.99})
            QTest::newRow(qPrintable(QString::number(e))) << e;
    }
    void keplerEquationSolved() {
        QFETCH(double, e);
        for (int i = -300; i <= 900; ++i) {
            const double m = TwoPi * i / 300.0 + 1e-3;
            const double anomaly = Kepler::SolveKepler(m, e);
            QVERIFY2(std::abs(anomaly - e * std::sin(anomaly) - m) < 1e-12, qPrintable(QString::number(m)));
        }
    }

    // Kepler's second law: every time step sweeps the same area from the Earth's centre.
    void equalAreasInEqualTimes_data() {
        QTest::addColumn<double>("e");
        QTest::newRow("0.21") << 0.21;
        QTest::newRow("0.56") << 0.56;
        QTest::newRow("0.95") << 0.95;
    }
    void equalAreasInEqualTimes() {
        QFETCH(double, e);
        const double a = 5, b = a * std::sqrt(1 - e * e);
        const double expected = std::numbers::pi * a * b / Steps;
        double previous = 0;
        for (int step = 0; step < Steps; ++step) {
            const double from = Kepler::SolveKepler(Kepler::MeanAnomalyAtStep(step), e);
            const double to = Kepler::SolveKepler(Kepler::MeanAnomalyAtStep(step + 1), e);
            const double area = SweptArea(a, b, e, from, to);
            QVERIFY2(std::abs(area - expected) < 1e-6 * expected, qPrintable(QString::number(step)));
            previous = to;
        }
        QCOMPARE(previous, TwoPi);
    }

    // ---- the window

    void defaultsShown_data() {
        QTest::addColumn<bool>("comma");
        QTest::newRow("point") << false;
        QTest::newRow("comma") << true;
    }
    void defaultsShown() {
        QFETCH(bool, comma);
        DecimalComma = comma;
        const auto local = [comma](QString text) { return comma ? text.replace('.', ',') : text; };
        EnsureForm(KeplersLawsWindow);
        QCOMPARE(KeplersLawsWindow->windowTitle(), QStringLiteral("Kepler's laws"));
        QCOMPARE(KeplersLawsWindow->HelpContext(), 4800);
        QCOMPARE(KeplersLawsWindow->Label20->text(), local("1.50*R"));
        QCOMPARE(KeplersLawsWindow->Label21->text(), local("1.25*v"));
        QCOMPARE(KeplersLawsWindow->Label35->x(),
                 KeplersLawsWindow->Label21->x() + KeplersLawsWindow->Label21->width());
        QCOMPARE(KeplersLawsWindow->Label22->text(), local("21942.86 km"));
        QCOMPARE(KeplersLawsWindow->Label11->text(), local("0.56"));
        QCOMPARE(KeplersLawsWindow->Label13->text(), local("539.14 min"));
        QCOMPARE(KeplersLawsWindow->Label15->text(), local("6443.67 m/s"));
        QCOMPARE(KeplersLawsWindow->Label17->text(), local("18142.29 km"));
        QCOMPARE(KeplersLawsWindow->Label2->text(), QStringLiteral("0 min"));
        QVERIFY(!KeplersLawsWindow->bsSkinButton1->isEnabled());
        QVERIFY(!KeplersLawsWindow->GroupBox5->isVisibleTo(KeplersLawsWindow));
        // At rest: at the launch point, moving straight up.
        QCOMPARE(Orbit1X, Orbit1A / DrawingUnit);
        QCOMPARE(Orbit1NextX, Orbit1X);
        QCOMPARE(Orbit1NextY - Orbit1Y, 2.0);
        QCOMPARE(OrbitStepCount, 0);
    }

    void thirdLawShowsSecondOrbit() {
        EnsureForm(KeplersLawsWindow);
        KeplersLawsWindow->ScrollBar3->setValue(70);
        KeplersLawsWindow->RadioButton3->setChecked(true);
        QCOMPARE(KeplersLawsWindow->ScrollBar3->value(), 40);
        QCOMPARE(KeplersLawsWindow->ScrollBar4->value(), 110);
        QVERIFY(KeplersLawsWindow->GroupBox5->isVisibleTo(KeplersLawsWindow));
        QVERIFY(KeplersLawsWindow->ScrollBar3->isVisibleTo(KeplersLawsWindow));
        QCOMPARE(KeplersLawsWindow->Label6->text(), QStringLiteral("4.00*R"));
        QCOMPARE(KeplersLawsWindow->Label19->text(), QStringLiteral("32405.06 km"));
        QCOMPARE(KeplersLawsWindow->Label25->text(), QStringLiteral("0.21"));
        QCOMPARE(KeplersLawsWindow->Label27->text(), QStringLiteral("967.56 min"));
        QCOMPARE(KeplersLawsWindow->Label29->text(), QStringLiteral("3945.93 m/s"));
        QCOMPARE(KeplersLawsWindow->Label31->text(), QStringLiteral("31682.48 km"));
        KeplersLawsWindow->RadioButton1->setChecked(true);
        QVERIFY(!KeplersLawsWindow->GroupBox5->isVisibleTo(KeplersLawsWindow));
    }

    void hyperbolicOrbitIsNotDrawn() {
        EnsureForm(KeplersLawsWindow);
        KeplersLawsWindow->ScrollBar2->setValue(142);
        QCOMPARE(KeplersLawsWindow->Label1->text(), QStringLiteral("Hyperbolic orbit !"));
        QCOMPARE(KeplersLawsWindow->Label1->pos(), QPoint(47, 40));
        QVERIFY(!KeplersLawsWindow->Btn_Sim->isEnabled());
        QVERIFY(!KeplersLawsWindow->Label22->isVisibleTo(KeplersLawsWindow));
        QCOMPARE(Orbit1A, 0.0);
        QVERIFY(LastDrawError().isEmpty());

        KeplersLawsWindow->ScrollBar2->setValue(141);
        QVERIFY(KeplersLawsWindow->Label1->text().isEmpty());
        QVERIFY(KeplersLawsWindow->Btn_Sim->isEnabled());
        QVERIFY(KeplersLawsWindow->Label22->isVisibleTo(KeplersLawsWindow));
        QVERIFY(Orbit1A > 0);
        QVERIFY(LastDrawError().isEmpty());
    }

    // A hyperbolic second orbit matters only while it is shown.
    void hiddenSecondOrbitDoesNotBlock() {
        EnsureForm(KeplersLawsWindow);
        KeplersLawsWindow->RadioButton3->setChecked(true);
        KeplersLawsWindow->ScrollBar4->setValue(145);
        QCOMPARE(KeplersLawsWindow->Label1->text(), QStringLiteral("Hyperbolic orbit !"));
        QVERIFY(!KeplersLawsWindow->Btn_Sim->isEnabled());
        KeplersLawsWindow->RadioButton2->setChecked(true);
        QVERIFY(KeplersLawsWindow->Label1->text().isEmpty());
        QVERIFY(KeplersLawsWindow->Btn_Sim->isEnabled());
        QCOMPARE(Orbit2A, 0.0);
    }

    // One run: the satellite moves by Kepler's equation, is back at its launch point after exactly one
    // period, and satellite 2 keeps the third law's pace.
    void fullRevolution_data() {
        QTest::addColumn<bool>("thirdLaw");
        QTest::newRow("law 1") << false;
        QTest::newRow("law 3") << true;
    }
    void fullRevolution() {
        QFETCH(bool, thirdLaw);
        EnsureForm(KeplersLawsWindow);
        if (thirdLaw) KeplersLawsWindow->RadioButton3->setChecked(true);
        KeplersLawsWindow->Run.PauseMs = 0;
        int steps = 0;
        bool onKeplerTrack = true;
        // Satellite 2 as the run leaves it after each step: the share of its orbit's area swept so far.
        QList<double> shares2;
        double anomaly2 = 0;
        const auto step = KeplersLawsWindow->Run.Step;
        KeplersLawsWindow->Run.Step = [&] {
            step();
            ++steps;
            const QPointF expected = ExpectedPosition1(OrbitStepCount);
            onKeplerTrack &= std::abs(Orbit1X - expected.x()) < 1e-9 && std::abs(Orbit1Y - expected.y()) < 1e-9;
            if (thirdLaw)
                shares2.append(SweptShare(Orbit2X, Orbit2Y, Orbit2A / DrawingUnit, Orbit2B / DrawingUnit, Orbit2E,
                                          anomaly2));
        };
        KeplersLawsWindow->Btn_Sim->click();

        QCOMPARE(steps, Steps);
        QVERIFY(onKeplerTrack);
        QCOMPARE(KeplersLawsWindow->Label2->text(), KeplersLawsWindow->Label13->text());
        QVERIFY(std::abs(Orbit1X - Orbit1A / DrawingUnit) < 1e-9);
        QVERIFY(std::abs(Orbit1Y) < 1e-9);
        QCOMPARE(KeplersLawsWindow->bsSkinButton1->isEnabled(), thirdLaw);
        QVERIFY(KeplersLawsWindow->ScrollBar1->isEnabled());
        if (thirdLaw) {
            // Satellite 2 sweeps equal areas in equal steps too, and while satellite 1 goes round once it covers
            // T1 / T2 of its orbit: 539.14 min / 967.56 min from the two periods the window shows.
            QCOMPARE(shares2.size(), Steps);
            const double share = shares2.last();
            for (int i = 0; i < Steps; ++i)
                QVERIFY2(std::abs(shares2.at(i) - share * (i + 1) / Steps) < 1e-9, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(share - 539.14 / 967.56) < 2e-5, qPrintable(QString::number(share, 'g', 10)));
            // The third law from the semi-major axes the window shows: (21942.86 / 32405.06)^1.5.
            QVERIFY(std::abs(share - std::pow(21942.86 / 32405.06, 1.5)) < 2e-6);
        }
    }

    // Law 2: the fans of equal time stand in alternating colours.
    void sweptFansDrawn() {
        EnsureForm(KeplersLawsWindow);
        KeplersLawsWindow->RadioButton2->setChecked(true);
        QCOMPARE(OrbitStepCount, 0);
        for (int i = 0; i < 45; ++i)
            KeplersLawsWindow->RunOrbitsStep();
        const double a = Orbit1A / DrawingUnit, b = Orbit1B / DrawingUnit;
        const double focus = Orbit1E * a;
        // Inside fan 0 (steps 0..30) and fan 1 (30..45), halfway out along the middle radius.
        const auto inside = [&](int step) {
            const double anomaly = EccentricAnomaly(TwoPi * step / Steps, Orbit1E);
            return QPointF(0.5 * (a * std::cos(anomaly) - focus), 0.5 * b * std::sin(anomaly));
        };
        const QPointF first = inside(15), second = inside(38);
        QCOMPARE(PixelAtWorld(KeplersLawsWindow->PaintBox2, first.x(), first.y()), QRgb(0x0000FF));
        QCOMPARE(PixelAtWorld(KeplersLawsWindow->PaintBox2, second.x(), second.y()), QRgb(0xFF0000));
        // Not yet swept: sky or Earth, no fan.
        const QPointF later = inside(100);
        const QRgb sky = PixelAtWorld(KeplersLawsWindow->PaintBox2, later.x(), later.y());
        QVERIFY(sky != 0x0000FF && sky != 0xFF0000);
    }

    // Every closed orbit the sliders allow lies whole in the picture, and the satellite's arrow stays in it all
    // along the revolution; with the third law the same for the second satellite.
    void orbitsInPicture_data() {
        QTest::addColumn<bool>("thirdLaw");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("speed");
        QTest::newRow("defaults") << false << 15 << 125;
        QTest::newRow("1.8 R") << false << 18 << 125;
        QTest::newRow("5.5 R") << false << 55 << 125;
        QTest::newRow("surface, fastest closed") << false << 10 << 141;
        QTest::newRow("10 R, circular") << false << 100 << 100;
        QTest::newRow("10 R, fastest closed") << false << 100 << 141;
        QTest::newRow("second at its defaults") << true << 40 << 110;
        QTest::newRow("second at 10 R, 1.3") << true << 100 << 130;
    }
    void orbitsInPicture() {
        QFETCH(bool, thirdLaw);
        QFETCH(int, distance);
        QFETCH(int, speed);
        EnsureForm(KeplersLawsWindow);
        (thirdLaw ? KeplersLawsWindow->RadioButton3 : KeplersLawsWindow->RadioButton1)->setChecked(true);
        (thirdLaw ? KeplersLawsWindow->ScrollBar3 : KeplersLawsWindow->ScrollBar1)->setValue(distance);
        (thirdLaw ? KeplersLawsWindow->ScrollBar4 : KeplersLawsWindow->ScrollBar2)->setValue(speed);
        // The orbit by the vis-viva equation: perigee at the launch distance, apogee 2a - perigee.
        const double gm = 3.9884521e14, r = distance / 10.0 * 6.4e6, v = speed / 100.0 * std::sqrt(gm / r);
        const double a = 1 / (2 / r - v * v / gm);
        const double perigee = r / DrawingUnit, apogee = (2 * a - r) / DrawingUnit;
        const double b = std::sqrt(perigee * apogee);
        DrawSimulation(KeplersLawsWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        QVERIFY2(XL <= -apogee && perigee <= XR && YU <= -b && b <= YO,
                 qPrintable(QStringLiteral("%1 .. %2 for %3 .. %4").arg(XL).arg(XR).arg(-apogee).arg(perigee)));
        const QRect picture = KeplersLawsWindow->PaintBox2->Picture().rect().adjusted(1, 1, -1, -1);
        for (int step = 0; step < Steps; ++step) {
            KeplersLawsWindow->RunOrbitsStep();
            // The head of the arrow drawn last: satellite 1's, or satellite 2's with the third law.
            for (const QPoint& corner : ArrowPoints)
                QVERIFY2(picture.contains(corner), qPrintable(QStringLiteral("step %1: %2, %3")
                                                                  .arg(step)
                                                                  .arg(corner.x())
                                                                  .arg(corner.y())));
        }
    }

    // The orbit is drawn to one scale across and up: its width and height in pixels are 2a and 2b times one
    // scale, within the pixel each end may round to (a circle is as wide as high), over the sliders' ranges.
    void orbitDrawnToOneScale_data() {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("speed");
        for (const int distance : {10, 15, 30, 50, 75, 100})
            for (const int speed : {100, 110, 125, 141})
                if (distance != 10 || speed != 100) // at the surface the Earth covers the orbit: not drawn
                    QTest::addRow("D = %.1f, S = %.2f", distance / 10.0, speed / 100.0) << distance << speed;
    }
    void orbitDrawnToOneScale() {
        QFETCH(int, distance);
        QFETCH(int, speed);
        EnsureForm(KeplersLawsWindow);
        KeplersLawsWindow->ScrollBar1->setValue(distance);
        KeplersLawsWindow->ScrollBar2->setValue(speed);
        // The semi-axes the window shows, in picture units; the Earth's centre is a focus.
        const auto units = [](const QLabel* km) { return km->text().remove(QStringLiteral(" km")).toDouble() / 4000; };
        const double a = units(KeplersLawsWindow->Label22), b = units(KeplersLawsWindow->Label17);
        const double focus = std::sqrt(a * a - b * b), perigee = a - focus;
        DrawSimulation(KeplersLawsWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        // The dot hides the orbit's end where it stands: look at the satellite at the perigee and at the apogee.
        QRect drawn;
        AddOrbitPixels(drawn, {perigee, 0});
        Orbit1X = Orbit1NextX = -Orbit1A / DrawingUnit;
        Orbit1NextY = -2;
        Orbit1Angle = std::numbers::pi;
        OrbitStepCount = Steps / 2;
        AddOrbitPixels(drawn, {perigee - 2 * a, 0});
        const double width = drawn.width() - 1, height = drawn.height() - 1; // from pixel centre to centre
        const double lowest = std::max((width - 1) / (2 * a), (height - 1) / (2 * b));
        const double highest = std::min((width + 1) / (2 * a), (height + 1) / (2 * b));
        QVERIFY2(
            lowest <= highest,
            qPrintable(QStringLiteral("%1 x %2 px for 2a = %3, 2b = %4").arg(width).arg(height).arg(2 * a).arg(2 * b)));
        if (speed == 100) QVERIFY(std::abs(width - height) <= 1);
    }

    // The slider echoes ("10.00*R", "1.41*v" with its subscript c) keep clear of their group's border at every
    // position, in both groups.
    void echoesInsideTheirGroups_data() {
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("speed");
        for (const int distance : {10, 55, 100})
            for (const int speed : {100, 141, 150})
                QTest::addRow("%d, %d", distance, speed) << distance << speed;
    }
    void echoesInsideTheirGroups() {
        QFETCH(int, distance);
        QFETCH(int, speed);
        constexpr int Margin = 4; // px between the text's end and the inside of the border
        EnsureForm(KeplersLawsWindow);
        KeplersLawsWindow->RadioButton3->setChecked(true);
        const QList<QList<QLabel*>> echoes{{KeplersLawsWindow->Label20},
                                           {KeplersLawsWindow->Label21, KeplersLawsWindow->Label35},
                                           {KeplersLawsWindow->Label6},
                                           {KeplersLawsWindow->Label7, KeplersLawsWindow->Label39}};
        for (QScrollBar* bar : {KeplersLawsWindow->ScrollBar1, KeplersLawsWindow->ScrollBar3})
            bar->setValue(distance);
        for (QScrollBar* bar : {KeplersLawsWindow->ScrollBar2, KeplersLawsWindow->ScrollBar4})
            bar->setValue(speed);
        for (const QList<QLabel*>& echo : echoes) {
            QLabel* last = echo.last();
            auto* group = qobject_cast<QGroupBox*>(last->parentWidget());
            QVERIFY(group);
            const int end = last->x() + last->fontMetrics().horizontalAdvance(last->text());
            // The border is drawn along the group's edge, one pixel wide.
            const int inside = group->width() - 2;
            QVERIFY2(
                end <= inside - Margin,
                qPrintable(QStringLiteral("\"%1\" ends at %2 of %3").arg(echo.first()->text()).arg(end).arg(inside)));
            QVERIFY(last->x() >= 0);
            QVERIFY(!echo.first()->text().isEmpty());
        }
    }

    // The window from the menu: a slider moved, Start, two steps, Stop, Origin, then Esc.
    void openRunAndCloseFromMenu() {
        QVERIFY(WindowRegistered(QStringLiteral("KeplerscheGesetze1")));
        QString status;
        int stepsSeen = 0;
        bool originAfterStop = false;
        QString timeAfterOrigin;
        QTimer::singleShot(0, [&] {
            QPointer<TKeplersLawsWindow> form = KeplersLawsWindow;
            QVERIFY(form);
            form->ScrollBar1->setValue(20);
            QCOMPARE(form->Label20->text(), QStringLiteral("2.00*R"));
            QTimer stopper;
            QObject::connect(&stopper, &QTimer::timeout, [&] {
                if (OrbitStepCount >= 2 && form->Btn_Sim->text() == TSimRun::StopCaption) form->Btn_Sim->click();
            });
            stopper.start(0);
            form->Btn_Sim->click();
            stopper.stop();
            stepsSeen = OrbitStepCount;
            const QPointF expected = ExpectedPosition1(OrbitStepCount);
            QVERIFY(std::abs(Orbit1X - expected.x()) < 1e-9);
            originAfterStop = form->bsSkinButton1->isEnabled();
            form->bsSkinButton1->click();
            timeAfterOrigin = form->Label2->text();
            QCOMPARE(OrbitStepCount, 0);
            QVERIFY(!form->bsSkinButton1->isEnabled());
            QTest::keyClick(form->ScrollBar1, Qt::Key_Escape);
        });
        QVERIFY(OpenWindow(QStringLiteral("KeplerscheGesetze1"), [&](const QString& text) { status = text; }));
        QVERIFY(KeplersLawsWindow.isNull());
        QVERIFY(status.isEmpty());
        QVERIFY(stepsSeen >= 2 && stepsSeen < Steps);
        QVERIFY(originAfterStop);
        QCOMPARE(timeAfterOrigin, QStringLiteral("0 min"));
    }
    // ---- the window's inputs and its run

    // While the run's loop is on the stack an input taken would not reach the results: after Stop the sliders and
    // laws come back only once the loop has unwound, and then a slider moved shows its own orbit at once.
    void inputsWaitForTheRunToUnwind() {
        EnsureForm(KeplersLawsWindow);
        KeplersLawsWindow->Run.PauseMs = 0;
        bool stoppedWithSliderOn = true;
        const auto step = KeplersLawsWindow->Run.Step;
        KeplersLawsWindow->Run.Step = [&] {
            step();
            if (OrbitStepCount == 2) {
                KeplersLawsWindow->Btn_Sim->click();
                stoppedWithSliderOn = KeplersLawsWindow->ScrollBar1->isEnabled() ||
                                      KeplersLawsWindow->RadioButton3->isEnabled();
            }
        };
        KeplersLawsWindow->Btn_Sim->click();
        QVERIFY(!stoppedWithSliderOn);
        QVERIFY(KeplersLawsWindow->bsSkinButton1->isEnabled());
        QVERIFY(KeplersLawsWindow->ScrollBar1->isEnabled() && KeplersLawsWindow->RadioButton3->isEnabled());
        QCOMPARE(OrbitStepCount, 2); // the loop ends with the pass under way when Stop came
        KeplersLawsWindow->ScrollBar1->setValue(20);
        QCOMPARE(OrbitStepCount, 0);
        QCOMPARE(KeplersLawsWindow->Label2->text(), QStringLiteral("0 min"));
        QCOMPARE(KeplersLawsWindow->Label20->text(), QStringLiteral("2.00*R"));
        // The orbit shown is that of the slider: the vis-viva equation for a launch at 2 R with 1.25 times the
        // circular speed, and Kepler's third law T = 2π √(a³ / GM).
        constexpr double gm = 3.986004418e14, r = 2.0 * 6.4e6;
        const double v = 1.25 * std::sqrt(gm / r);
        const double a = 1 / (2 / r - v * v / gm);
        const double period = 2 * std::numbers::pi * std::sqrt(a * a * a / gm);
        QCOMPARE(KeplersLawsWindow->Label22->text(), QString::number(a / 1000, 'f', 2) + QStringLiteral(" km"));
        QCOMPARE(KeplersLawsWindow->Label13->text(), QString::number(period / 60, 'f', 2) + QStringLiteral(" min"));
    }
};

QTEST_MAIN(TestKepler)
#include "tst_kepler.moc"
