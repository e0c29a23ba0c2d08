// Reflection, refraction and mirror reflection windows: dragging picker points with the mouse (edges, overlapping
// points, the windows' own rules), the ray geometry against independent constructions, the labels the scenes
// write, adding and deleting rays, and opening and closing.
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <numbers>

#include "../PictureTextCheck.h"
#include "PicturePoint.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "simulations/PickerDrag.h"
#include "simulations/optics/MirrorReflection.h"
#include "simulations/optics/RayOptics.h"
#include "simulations/optics/Reflection.h"
#include "simulations/optics/Refraction.h"

namespace {

constexpr double Degree = std::numbers::pi / 180;

void Mouse(PaintBox* box, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), box->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
}

// Press on from, move through to, release there (the release commits only with the left button).
void DragMouse(PaintBox* box, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(box, QEvent::MouseButtonPress, from, button);
    Mouse(box, QEvent::MouseMove, (from + to) / 2, button);
    Mouse(box, QEvent::MouseMove, to, button);
    Mouse(box, QEvent::MouseButtonRelease, to, button);
}

void Click(PaintBox* box, QPoint at) {
    Mouse(box, QEvent::MouseButtonPress, at);
    Mouse(box, QEvent::MouseButtonRelease, at);
}

} // namespace

class tst_rayoptics : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        DecimalComma = false;
        for (QWidget* w : std::initializer_list<QWidget*>{ReflectionWindow.data(), RefractionWindow.data(),
                                                          MirrorReflectionWindow.data()})
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- dragging

    void dragHoldsEdges_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("edge"); // 0 left, 1 right, 2 top, 3 bottom
        // The mirror window has no right edge clamp and its points stop at the mirror; its top offset is 2.
        QTest::newRow("mirror left, outside the box") << 34 << QPoint(-200, 150) << 0;
        QTest::newRow("mirror top, outside the box") << 34 << QPoint(100, -300) << 2;
        QTest::newRow("mirror bottom, outside the box") << 34 << QPoint(100, 900) << 3;
        QTest::newRow("refraction P2 right") << 18 << QPoint(2000, 300) << 1;
        QTest::newRow("refraction P2 bottom") << 18 << QPoint(300, 2000) << 3;
    }
    void dragHoldsEdges() {
        QFETCH(int, form);
        QFETCH(QPoint, to);
        QFETCH(int, edge);
        PaintBox* box = nullptr;
        int point = 1;
        if (form == 34) {
            box = (new TMirrorReflectionWindow)->PaintBox2;
        } else {
            auto* refraction = new TRefractionWindow;
            refraction->RadioButton1->click(); // one surface: P2 moves freely below and right of P1
            box = refraction->Paintbox2;
            point = 2;
        }
        box->window()->show();
        DrawSimulation(box);
        DragMouse(box, HandlePoints[point], to);
        const double expected[] = {XL, XR, YO, YU};
        const double got = edge < 2 ? HandleX[point] : HandleY[point];
        QCOMPARE(got, expected[edge]);
        QCOMPARE(SelectedHandle, 0);
        QVERIFY(LastDrawError().isEmpty());
    }

    // The edge clamps alone, on a world window of its own.
    void dragClampsEveryEdge() {
        XL = -10, XR = 10, YU = -10, YO = 10;
        ScaleX = 20.0 / 400, ScaleY = 20.0 / 360;
        const TPickerDrag drag(45, 27, true);
        HandleCount = 1;
        const struct {
            QPoint mouse;
            double x, y;
        } cases[] = {{{-500, 100}, -10, 0}, {{5000, 100}, 10, 0}, {{100, -500}, 0, 10},
                     {{100, 5000}, 0, -10}, {{0, 0}, -10, 10},    {{446, 388}, 10, -10}};
        for (const auto& c : cases) {
            SelectedHandle = 1;
            HandleX[1] = HandleY[1] = 0;
            QVERIFY(drag.Move(c.mouse.x(), c.mouse.y()));
            if (c.x != 0) QCOMPARE(HandleX[1], c.x);
            if (c.y != 0) QCOMPARE(HandleY[1], c.y);
        }
        // Inside the plot the point is the world point of the mouse; nothing moves without a selected point.
        SelectedHandle = 1;
        drag.Move(45 + 200, 27 + 180);
        QCOMPARE(HandleX[1], 0.0);
        QCOMPARE(HandleY[1], 0.0);
        SelectedHandle = 0;
        QVERIFY(!drag.Move(100, 100));
        // A right-button release ends the drag without committing the release position.
        SelectedHandle = 1;
        drag.Release(mbRight, 0, 0);
        QCOMPARE(SelectedHandle, 0);
        QCOMPARE(HandleX[1], 0.0);
    }

    void overlappingPointsTakeTheLowerIndex_data() {
        QTest::addColumn<bool>("pickers");
        QTest::newRow("squares shown") << true;
        QTest::newRow("squares hidden") << false;
    }
    void overlappingPointsTakeTheLowerIndex() {
        QFETCH(bool, pickers);
        auto* form = new TMirrorReflectionWindow;
        form->show();
        if (form->CheckBox2->isChecked() != pickers) form->CheckBox2->click();
        QCOMPARE(ShowHandles, pickers);
        HandleX[1] = 0, HandleY[1] = 2;
        HandleX[2] = 0.2, HandleY[2] = 2.2; // a few pixels apart
        DrawSimulation(form->PaintBox2);
        QVERIFY((HandlePoints[2] - HandlePoints[1]).manhattanLength() < 16);
        const QPoint grab = (HandlePoints[1] + HandlePoints[2]) / 2;
        DragMouse(form->PaintBox2, grab, grab + QPoint(-60, 40));
        QVERIFY(HandleX[1] < -2);
        QVERIFY(HandleY[1] < 1);
        QCOMPARE(HandleX[2], 0.2);
        QCOMPARE(HandleY[2], 2.2);
    }

    // ---- refraction

    void refractionStart_data() {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("thickness");
        QTest::newRow("decimal point") << false << "3.0";
        QTest::newRow("decimal comma") << true << "3,0";
    }
    void refractionStart() {
        QFETCH(bool, comma);
        QFETCH(QString, thickness);
        DecimalComma = comma;
        auto* form = new TRefractionWindow;
        form->show();
        DrawSimulation(form->Paintbox2);
        QCOMPARE(HandleCount, 2);
        QCOMPARE(HandleX[1], -4.0);
        QCOMPARE(HandleY[1], 0.0);
        QCOMPARE(HandleX[2], 4.0);
        QCOMPARE(HandleY[2], -3.0);
        QCOMPARE(form->Label6->text(), thickness);
        QVERIFY(ShowHandles);
    }

    // One surface: the grid does not run through the texts of the media and of the index of refraction. On the
    // aqua medium the grid shows teal, and no text there has a teal pixel in its cell; over "Medium 1" (grey on
    // white, no descenders) the row under its letters stays white.
    void refractionTextsStandFree() {
        auto* form = new TRefractionWindow;
        RefractionWindow = form;
        form->show();
        form->RadioButton1->click();
        const QImage picture = form->Paintbox2->Picture();
        const QPoint scene(45, 25); // the scene's place in the picture
        // A grid line through a cell is a column of the grid's colour from the cell's top to its bottom (a smoothed
        // letter's edge may take that colour in a pixel or two, never in a whole column).
        const auto count = [&](QRect cell, QRgb colour) {
            cell.translate(scene);
            int n = 0;
            for (int x = cell.left(); x <= cell.right(); ++x) {
                bool line = true;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    line = line && (picture.pixel(x, y) & 0xFFFFFF) == colour;
                n += line;
            }
            return n;
        };
        constexpr QRgb Teal = 0x008080, Grey = 0x808080;
        QCOMPARE(count(QRect(QPoint(11, 187), QPoint(50, 196)), Teal), 0); // "Medium 2"
        QCOMPARE(count(QRect(QPoint(40, 261), QPoint(80, 271)), Teal), 0); // sin(α)
        QCOMPARE(count(QRect(QPoint(40, 281), QPoint(80, 291)), Teal), 0); // sin(β)
        QCOMPARE(count(QRect(QPoint(11, 156), QPoint(50, 156)), Grey), 0); // under "Medium 1"
        // The grid is still there beside them.
        QVERIFY(count(QRect(QPoint(0, 200), QPoint(200, 210)), Teal) > 0);
        QVERIFY(LastDrawError().isEmpty());
    }

    // One surface, wherever the points are: the texts stand on clear areas. No grid pixel (grey on the first
    // medium, teal on the second) lies within three pixels of "Medium 1", of "Medium 2" or of the index formula
    // "n = sin(..)° / sin(..)° = n" taken as one block, so none shows in the formula's gaps, crosses its fraction bar
    // or touches a name.
    void refractionTextsOnClearAreas_data() {
        QTest::addColumn<double>("p1x");
        QTest::addColumn<double>("p2x");
        QTest::addColumn<double>("p2y");
        QTest::newRow("opening") << 2.0 << 6.0 << -6.0;
        QTest::newRow("straight in, flat out") << -9.0 << 9.0 << -0.5;
        QTest::newRow("flat in, straight down") << 8.8 << 9.0 << -10.0;
        QTest::newRow("index below 1") << -6.0 << 4.0 << -2.0;
    }
    void refractionTextsOnClearAreas() {
        QFETCH(double, p1x);
        QFETCH(double, p2x);
        QFETCH(double, p2y);
        auto* form = new TRefractionWindow;
        RefractionWindow = form;
        form->show();
        form->RadioButton1->click();
        HandleX[1] = p1x;
        HandleY[1] = 0;
        HandleX[2] = p2x;
        HandleY[2] = p2y;
        PictureRecords::SetEnabled(true);
        ResetPainterCache();
        DrawSimulation(form->Paintbox2);
        const QImage picture = form->Paintbox2->Picture();
        const PictureMarks marks = PictureRecords::Of(picture);
        PictureRecords::SetEnabled(false);
        QVERIFY(LastDrawError().isEmpty());

        QRect medium1, medium2, n, fraction;
        for (const PictureText& t : marks.Texts) {
            if (t.Text == QLatin1String("Medium 1")) medium1 = t.Ink;
            if (t.Text == QLatin1String("Medium 2")) medium2 = t.Ink;
            if (t.Text == QLatin1String("n =")) n = t.Ink;
            if (t.Text.startsWith(QLatin1String("sin("))) fraction |= t.Ink;
        }
        QVERIFY(!medium1.isEmpty() && !medium2.isEmpty() && !n.isEmpty() && !fraction.isEmpty());
        // The formula: every text on the fraction's rows from "n =" on (the sines, " =" and the value).
        QRect formula = n | fraction;
        for (const PictureText& t : marks.Texts)
            if (t.Ink.left() >= n.left() && t.Ink.top() >= fraction.top() && t.Ink.bottom() <= fraction.bottom())
                formula |= t.Ink;

        constexpr int Clearance = 3;
        constexpr QRgb Teal = 0x008080, Grey = 0x808080;
        for (const auto& [name, block] :
             {std::pair{"Medium 1", medium1}, std::pair{"Medium 2", medium2}, std::pair{"formula", formula}}) {
            const QRect around = block.adjusted(-Clearance, -Clearance, Clearance, Clearance);
            QStringList grid;
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x) {
                    bool onText = false;
                    for (const PictureText& t : marks.Texts)
                        onText = onText || t.Ink.contains(x, y);
                    const QRgb p = picture.pixel(x, y) & 0xFFFFFF;
                    if (!onText && (p == Teal || p == Grey)) grid << QStringLiteral("(%1, %2)").arg(x).arg(y);
                }
            QVERIFY2(grid.isEmpty(), qPrintable(QStringLiteral("%1: grid pixels at %2").arg(name, grid.join(' '))));
        }
    }

    void refractionAngles_data() {
        QTest::addColumn<double>("p1x");
        QTest::addColumn<double>("p2x");
        QTest::addColumn<double>("p2y");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("n");
        QTest::newRow("worked example") << 0.0 << 3.0 << -6.0 << 45.0 << 26.565051 << 1.581139;
        QTest::newRow("water-like") << 0.0 << 4.0 << -5.0 << 45.0 << 38.659808 << 1.131923;
        QTest::newRow("start of one surface") << 2.0 << 6.0 << -6.0 << 50.710593 << 33.690068 << 1.395271;
        QTest::newRow("below 1: no critical angle") << -6.0 << 4.0 << -2.0 << 18.434949 << 78.690068 << 0.322490;
    }
    void refractionAngles() {
        QFETCH(double, p1x);
        QFETCH(double, p2x);
        QFETCH(double, p2y);
        QFETCH(double, alpha);
        QFETCH(double, beta);
        QFETCH(double, n);
        const TRefraction angles = RefractionAngles(p1x, 0, p2x, p2y);
        QVERIFY(std::fabs(angles.Alpha / Degree - alpha) < 1e-5);
        QVERIFY(std::fabs(angles.Beta / Degree - beta) < 1e-5);
        double index = 0;
        QVERIFY(IndexOfRefraction(angles, index));
        QVERIFY(std::fabs(index - n) < 1e-5);
        // Snell's law from the drawn rays: the sines are the horizontal parts of the unit directions.
        const double inX = p1x + 9, inY = -9;
        const double outX = p2x - p1x, outY = p2y;
        const double snell = (inX / std::hypot(inX, inY)) / (outX / std::hypot(outX, outY));
        QVERIFY(std::fabs(index - snell) < 1e-12);
    }

    void refractionStraightDown() {
        // P1 straight under the source: no incidence angle; P2 straight below P1: no refraction angle, no index.
        const TRefraction vertical = RefractionAngles(-9, 0, -8, -3);
        QCOMPARE(vertical.Alpha, 0.0);
        double n = 1;
        QVERIFY(IndexOfRefraction(vertical, n));
        QCOMPARE(n, 0.0);
        QVERIFY(!IndexOfRefraction(RefractionAngles(1, 0, 1, -3), n));
    }

    void plateShiftIsTheDistanceOfTheParallelRays_data() {
        QTest::addColumn<double>("p1x");
        QTest::addColumn<double>("p2x");
        QTest::addColumn<double>("t");
        QTest::newRow("start") << -4.0 << 4.0 << 3.0;
        QTest::newRow("thin, steep") << -6.0 << -5.5 << 1.0;
        QTest::newRow("thick, flat") << 5.0 << 9.5 << 6.0;
        QTest::newRow("bent away from the normal") << -8.0 << 5.0 << 2.0;
    }
    void plateShiftIsTheDistanceOfTheParallelRays() {
        QFETCH(double, p1x);
        QFETCH(double, p2x);
        QFETCH(double, t);
        const TRefraction angles = RefractionAngles(p1x, 0, p2x, -t);
        // The undeviated ray runs on through P1 in the direction of the incoming ray; the emerging ray leaves P2
        // in that same direction. Their distance is the cross product of P2 - P1 with the unit direction.
        const double dx = p1x + 9, dy = -9;
        const double len = std::hypot(dx, dy);
        const double distance = std::fabs((p2x - p1x) * dy / len - (-t) * dx / len);
        QVERIFY(std::fabs(std::fabs(PlateShift(angles, t)) - distance) < 1e-12);
    }

    void refractionDrags() {
        auto* form = new TRefractionWindow;
        form->show();
        DrawSimulation(form->Paintbox2);
        // P1 far to the left: under the source, on the surface.
        DragMouse(form->Paintbox2, HandlePoints[1], QPoint(-100, 50));
        QCOMPARE(HandleX[1], -9.0);
        QCOMPARE(HandleY[1], 0.0);
        // P1 past P2: 0.1 left of P2, whose world x is read back from its pixel.
        DragMouse(form->Paintbox2, HandlePoints[1], HandlePoints[2] + QPoint(60, 0));
        QVERIFY(std::fabs(HandleX[1] - (HandleX[2] - 0.1)) < 0.06);
        QCOMPARE(HandleY[1], 0.0);
        QVERIFY(HandleX[1] < HandleX[2]);
        // P2 anywhere stays on the lower surface in the plate mode, right of P1.
        for (const QPoint to : {QPoint(0, 0), QPoint(400, 100), QPoint(300, 1000)}) {
            DragMouse(form->Paintbox2, HandlePoints[2], to);
            QCOMPARE(HandleY[2], -3.0);
            QVERIFY(HandleX[2] > HandleX[1]);
        }
        form->ScrollBar1->setValue(55);
        QCOMPARE(HandleY[2], -5.5);
        QCOMPARE(form->Label6->text(), QStringLiteral("5.5"));
        // One surface: the thickness controls hide, P2 moves below and right of P1 freely.
        form->RadioButton1->click();
        QVERIFY(form->ScrollBar1->isHidden());
        QVERIFY(form->Label5->isHidden() && form->Label6->isHidden());
        QCOMPARE(HandleX[1], 2.0);
        QCOMPARE(HandleY[2], -6.0);
        DrawSimulation(form->Paintbox2);
        DragMouse(form->Paintbox2, HandlePoints[2], HandlePoints[1] + QPoint(-50, -50));
        QVERIFY(HandleX[2] > HandleX[1]);
        QCOMPARE(HandleY[2], -0.1);
        form->RadioButton2->click();
        QVERIFY(!form->ScrollBar1->isHidden());
        QCOMPARE(HandleX[1], -4.0);
        QCOMPARE(HandleY[2], -5.5);
        QVERIFY(LastDrawError().isEmpty());
    }

    // Points dragged to a new ray stay there across a step of the plate's thickness: only P2's height follows it.
    void refractionDraggedPointsKeptByTheThickness() {
        auto* form = new TRefractionWindow;
        RefractionWindow = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        DrawSimulation(form->Paintbox2);
        DragMouse(form->Paintbox2, HandlePoints[1], HandlePoints[1] + QPoint(-40, 0));
        DragMouse(form->Paintbox2, HandlePoints[2], HandlePoints[2] + QPoint(50, 0));
        const double x1 = HandleX[1], x2 = HandleX[2];
        QVERIFY(x1 < -4.0 && x2 > 4.0);
        QScrollBar* bar = form->ScrollBar1;
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 4, bar->height() / 2));
        QCOMPARE(bar->value(), 31);
        QCOMPARE(HandleX[1], x1);
        QCOMPARE(HandleY[1], 0.0);
        QCOMPARE(HandleX[2], x2);
        QCOMPARE(HandleY[2], -3.1);
    }

    // The picture belongs to the inputs shown, however they were set: a mode chosen without a click (a key, a
    // program, a fresh window given the inputs) places its points and shows its controls as a click does, "Mouse
    // pickers" hides the squares however it was turned off, and a press on the mode already chosen keeps the points
    // the user placed. The ray and the index follow the points by Snell's law.
    void refractionFollowsItsInputsHoweverSet() {
        auto* form = new TRefractionWindow;
        RefractionWindow = form;
        form->show();
        form->RadioButton1->setChecked(true);
        QVERIFY(form->ScrollBar1->isHidden());
        QVERIFY(form->Label5->isHidden() && form->Label6->isHidden());
        QCOMPARE(HandleX[1], 2.0);
        QCOMPARE(HandleX[2], 6.0);
        QCOMPARE(HandleY[2], -6.0);
        // The index drawn is that of the points: n = sin α / sin β from the rays' own directions.
        const double sinAlpha = (2.0 + 9) / std::hypot(2.0 + 9, 9.0);
        const double sinBeta = (6.0 - 2) / std::hypot(6.0 - 2, 6.0);
        double n = 0;
        QVERIFY(IndexOfRefraction(RefractionAngles(HandleX[1], HandleY[1], HandleX[2], HandleY[2]), n));
        QVERIFY(std::fabs(n - sinAlpha / sinBeta) < 1e-12);

        // A press on the one surface again keeps the point where it was dragged.
        DragMouse(form->Paintbox2, HandlePoints[2], HandlePoints[2] + QPoint(20, 30));
        const double x2 = HandleX[2], y2 = HandleY[2];
        QVERIFY(x2 != 6.0 && y2 != -6.0);
        QTest::mouseClick(form->RadioButton1, Qt::LeftButton, {}, QPoint(4, form->RadioButton1->height() / 2));
        QCOMPARE(HandleX[2], x2);
        QCOMPARE(HandleY[2], y2);

        // Back to the plate without a click: its places, P2 on the lower surface of the thickness shown.
        form->ScrollBar1->setValue(45);
        form->RadioButton2->setChecked(true);
        QVERIFY(!form->ScrollBar1->isHidden());
        QCOMPARE(HandleX[1], -4.0);
        QCOMPARE(HandleY[2], -4.5);
        QCOMPARE(form->Label6->text(), QStringLiteral("4.5"));

        form->CheckBox2->setChecked(false);
        QVERIFY(!ShowHandles);
        form->CheckBox2->setChecked(true);
        QVERIFY(ShowHandles);
        QVERIFY(LastDrawError().isEmpty());
    }

    // ---- reflection

    void reflectionStart() {
        auto* form = new TReflectionWindow;
        form->show();
        DrawSimulation(form->Paintbox2);
        QCOMPARE(form->ScrollBar1->value(), -638);
        QCOMPARE(form->ScrollBar2->value(), 0);
        QCOMPARE(form->Label4->text(), QStringLiteral("28.00 °"));
        QCOMPARE(form->Label9->text(), QStringLiteral("0.00"));
        const TMirrorRay ray = PlaneMirrorRay(-6.38, 0);
        QVERIFY(std::fabs(ray.Beta - 62.0) < 0.005);
        // The hit point follows the slider angle; the coordinate system switch redraws without failing.
        form->ScrollBar2->setValue(30);
        QCOMPARE(form->Label9->text(), QStringLiteral("4.00"));
        form->CheckBox2->click();
        form->CheckBox1->click();
        QVERIFY(LastDrawError().isEmpty());
    }

    // Without the coordinate system nothing marks the edge of the world window: the reflected ray runs on past
    // x = 10 to the picture's frame. With it, the ray ends at the plot's edge as the grid does.
    void reflectedRayLeavesThePicture() {
        auto* form = new TReflectionWindow;
        ReflectionWindow = form;
        form->show();
        form->ScrollBar1->setValue(-800);
        form->ScrollBar2->setValue(50);
        const double xm = MirrorHitX(50);
        const TMirrorRay ray = PlaneMirrorRay(-8, xm);
        const auto onRay = [&](double x) {
            const double y = -6 + (x - xm) * ray.Uy / ray.Ux;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (At(form->Paintbox2, x + dx * ScaleX, y + dy * ScaleY, QPoint(33, 25)) == clBlack) return true;
            return false;
        };
        QVERIFY(onRay(9));
        form->CheckBox2->click();
        QVERIFY(!form->CheckBox2->isChecked());
        QVERIFY(onRay(9));
        QVERIFY(onRay(11));
        QVERIFY(LastDrawError().isEmpty());
    }

    void reflectionPerpendicular() {
        const TMirrorRay ray = PlaneMirrorRay(2.5, 2.5);
        QCOMPARE(ray.Theta, 0.0);
        QVERIFY(std::fabs(ray.Ux) < 1e-15);
        QCOMPARE(ray.Uy, 1.0);
    }

    void reflectionAnglesAreEqual_data() {
        QTest::addColumn<double>("xs");
        QTest::addColumn<int>("phi");
        for (const double xs : {-8.0, -6.38, -1.0, 0.5, 7.99})
            for (const int phi : {-90, -40, 0, 17, 90})
                QTest::addRow("xs %g, phi %d", xs, phi) << xs << phi;
    }
    void reflectionAnglesAreEqual() {
        QFETCH(double, xs);
        QFETCH(int, phi);
        const double xm = MirrorHitX(phi);
        QVERIFY(std::fabs(xm - 8 * std::sin(phi * Degree)) < 1e-12);
        const TMirrorRay ray = PlaneMirrorRay(xs, xm);
        // Incoming direction from the lamp at (xs, 6) to (xm, -6); the normal is (0, 1).
        const double inX = xm - xs, inY = -12;
        const double incidence = std::atan2(std::fabs(inX), -inY) / Degree;
        const double reflection = std::atan2(std::fabs(ray.Ux), ray.Uy) / Degree;
        QVERIFY(std::fabs(incidence - reflection) < 1e-9);
        QVERIFY(std::fabs(ray.Theta - incidence) < 1e-9);
        QVERIFY(ray.Uy > 0);                                            // away from the mirror
        if (std::fabs(inX) > 1e-12) QVERIFY((ray.Ux > 0) == (inX > 0)); // on the other side of the normal
        QVERIFY(std::fabs(std::hypot(ray.Ux, ray.Uy) - 1) < 1e-12);
    }

    void lampPictureIsKeptOnce() {
        for (int i = 0; i < 3; ++i) {
            auto* form = new TReflectionWindow;
            QVERIFY(LightBitmap);
            QCOMPARE(LightBitmap->Width(), 16);
            QCOMPARE(LightBitmap->Height(), 16);
            delete form;
        }
        // Without the picture the lamp is a white square.
        const QString saved = ProgramDir;
        ProgramDir = QStringLiteral("/nonexistent");
        MakeLightBitmap();
        ProgramDir = saved;
        QCOMPARE(LightBitmap->Width(), 16);
        QCOMPARE(LightBitmap->Image().pixel(8, 8) & 0xFFFFFFu, 0xFFFFFFu);
    }

    // ---- mirror reflection

    void mirrorGeometry() {
        QCOMPARE(MirrorSurfaceX(12, 0), 8.0);
        QCOMPARE(MirrorSurfaceX(40, 0), 8.0);
        const double hit = MirrorSurfaceX(12, 5);
        QVERIFY(std::fabs(hit - 6.909) < 0.0005);
        QCOMPARE(MirrorSurfaceX(12, -5), hit);
        QCOMPARE(AxisCrossingX(12, 5, true), 2.0);
        QVERIFY(std::fabs(2 * AxisCrossingX(12, 5, true) - hit + 2.909) < 0.0005);
        QVERIFY(std::fabs(AxisCrossingX(12, 5, false) - 2.600) < 0.0005);
        QCOMPARE(AxisCrossingX(12, -5, false), AxisCrossingX(12, 5, false));
        // Near the axis the spherical mirror focuses at r / 2.
        QVERIFY(std::fabs(AxisCrossingX(30, 1e-4, false) - (8 - 15)) < 1e-6);
    }

    void sphericalCrossingByReflection_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("y");
        QTest::newRow("r 12, y 5") << 12.0 << 5.0;
        QTest::newRow("r 12, y -9.9") << 12.0 << -9.9;
        QTest::newRow("r 25, y 3") << 25.0 << 3.0;
        QTest::newRow("r 40, y -10") << 40.0 << -10.0;
    }
    void sphericalCrossingByReflection() {
        QFETCH(double, r);
        QFETCH(double, y);
        // Reflect the direction (1, 0) at the sphere's normal through the centre (8 - r, 0), then follow the
        // reflected ray to the axis.
        const double cx = 8 - r;
        const double hx = cx + std::sqrt(r * r - y * y);
        const double nx = (hx - cx) / r, ny = y / r;
        const double dot = nx;
        const double rx = 1 - 2 * dot * nx, ry = -2 * dot * ny;
        const double s = -y / ry;
        const double crossing = hx + s * rx;
        QVERIFY(std::fabs(AxisCrossingX(r, y, false) - crossing) < 1e-9);
        QVERIFY(AxisCrossingX(r, y, false) > AxisCrossingX(r, y, true)); // outer rays cross nearer the mirror
    }

    void mirrorStartAndDrawing() {
        auto* form = new TMirrorReflectionWindow;
        form->show();
        DrawSimulation(form->PaintBox2);
        QCOMPARE(form->Label2->text(), QStringLiteral("12"));
        QCOMPARE(HandleCount, 2);
        QCOMPARE(HandleX[1], 1.0);
        QCOMPARE(HandleY[1], 5.0);
        QCOMPARE(HandleY[2], -5.0);
        QVERIFY(form->RadioButton1->isChecked());
        form->ScrollBar1->setValue(40);
        QCOMPARE(form->Label2->text(), QStringLiteral("40"));
        form->RadioButton2->click();
        QVERIFY(LastDrawError().isEmpty());
    }

    // "F" and the rays' numbers stay clear of the rays, the mirror and the picker squares wherever the rays
    // start, for either kind of mirror and over the radius's range.
    void mirrorTextsStayClear_data() {
        QTest::addColumn<int>("radius");
        QTest::addColumn<bool>("parabolic");
        QTest::addColumn<QList<QPointF>>("starts");
        const QList<QPointF> opening{{1, 5}, {1, -5}};
        const QList<QPointF> nearAxis{{-4, 1}, {-2, -0.5}, {0, 2}};
        QList<QPointF> ten;
        for (int i = 0; i < 10; ++i)
            ten << QPointF(-9 + i, 9 - 2 * i);
        for (const int radius : {12, 20, 40})
            for (const bool parabolic : {true, false}) {
                const char* kind = parabolic ? "parabolic" : "spherical";
                QTest::addRow("r %d %s, the opening rays", radius, kind) << radius << parabolic << opening;
                QTest::addRow("r %d %s, rays near the axis", radius, kind) << radius << parabolic << nearAxis;
                QTest::addRow("r %d %s, ten rays", radius, kind) << radius << parabolic << ten;
            }
    }
    void mirrorTextsStayClear() {
        QFETCH(int, radius);
        QFETCH(bool, parabolic);
        QFETCH(QList<QPointF>, starts);
        auto* form = new TMirrorReflectionWindow;
        form->show();
        form->ScrollBar1->setValue(radius);
        (parabolic ? form->RadioButton1 : form->RadioButton2)->click();
        HandleCount = uint8_t(starts.size());
        for (int i = 0; i < starts.size(); ++i) {
            HandleX[i + 1] = starts[i].x();
            HandleY[i + 1] = starts[i].y();
        }
        const PictureMarks records = PictureTextCheck::DrawnMarks(form->PaintBox2);
        const QImage& picture = form->PaintBox2->Picture();
        const QStringList problems = PictureTextCheck::PictureTextProblems(picture.size(), records, &picture);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(LastDrawError().isEmpty());
    }

    void mirrorDragStopsAtTheMirror() {
        auto* form = new TMirrorReflectionWindow;
        form->show();
        DrawSimulation(form->PaintBox2);
        // On the axis the mirror is at x = 8 whatever the radius; a drag far to the right ends there.
        HandleY[1] = 0;
        DrawSimulation(form->PaintBox2);
        const QPoint p = HandlePoints[1];
        DragMouse(form->PaintBox2, p, QPoint(3000, p.y()));
        QVERIFY(std::fabs(HandleY[1]) < 0.06);
        QVERIFY(std::fabs(HandleX[1] - MirrorSurfaceX(12, HandleY[1])) < 1e-12);
        // Far above and to the right: held on the top edge, on the mirror there; never a NaN. (A point on the
        // mirror lies in the right fifth, where clicks do not count, so a fresh place is taken first.)
        HandleX[1] = 1;
        DrawSimulation(form->PaintBox2);
        DragMouse(form->PaintBox2, HandlePoints[1], QPoint(5000, -5000));
        QCOMPARE(HandleY[1], 10.0);
        QCOMPARE(HandleX[1], MirrorSurfaceX(12, 10));
        HandleX[1] = 1, HandleY[1] = 0;
        DrawSimulation(form->PaintBox2);
        DragMouse(form->PaintBox2, HandlePoints[1], QPoint(5000, 9000));
        QCOMPARE(HandleY[1], -10.0);
        QVERIFY(std::isfinite(HandleX[1]));
        QVERIFY(LastDrawError().isEmpty());
    }

    void mirrorClicksAddRays() {
        auto* form = new TMirrorReflectionWindow;
        form->show();
        DrawSimulation(form->PaintBox2);
        const double w = TPickerDrag::PlotWidth();
        // The right fifth of the plot is not free space.
        Click(form->PaintBox2, QPoint(12 + int(0.9 * w), 100));
        QCOMPARE(HandleCount, 2);
        for (int i = 0; i < 8; ++i)
            Click(form->PaintBox2, QPoint(40 + 30 * i, 30 + 35 * i));
        QCOMPARE(HandleCount, 10);
        Click(form->PaintBox2, QPoint(60, 360));
        QCOMPARE(HandleCount, 10);
        // The point clicked becomes the world point under the mouse (top offset 2).
        QVERIFY(std::fabs(HandleX[3] - ((40 - 12) * ScaleX + XL)) < 1e-12);
        QVERIFY(std::fabs(HandleY[3] - (YO - (30 - 2) * ScaleY)) < 1e-12);

        form->Btn_Loeschen->click();
        QCOMPARE(HandleCount, 0);
        DrawSimulation(form->PaintBox2);
        Click(form->PaintBox2, QPoint(80, 200));
        QCOMPARE(HandleCount, 1);
        QVERIFY(LastDrawError().isEmpty());
    }

    // ---- opening and closing

    void openDragAndEsc_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("reflection") << "Reflexion1";
        QTest::newRow("refraction") << "Lichtbrechung1";
        QTest::newRow("mirror reflection") << "ReflexionamParabolspiegel1";
    }
    void openDragAndEsc() {
        QFETCH(QString, item);
        QPointer<QWidget> opened;
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget();
            if (!opened) return;
            for (QScrollBar* slider : opened->findChildren<QScrollBar*>())
                if (slider->isVisible()) slider->setValue((slider->minimum() + slider->maximum()) / 2);
            if (auto* box = opened->findChild<PaintBox*>(QStringLiteral("PaintBox2"))) {
                DrawSimulation(box);
                if (HandleCount > 0) DragMouse(box, HandlePoints[1], QPoint(100, 100));
            }
            QTest::keyClick(opened, Qt::Key_Escape);
        });
        QVERIFY(OpenWindow(item, {}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(opened.isNull());
        QVERIFY(LastDrawError().isEmpty());
    }
};

QTEST_MAIN(tst_rayoptics)
#include "tst_rayoptics.moc"
