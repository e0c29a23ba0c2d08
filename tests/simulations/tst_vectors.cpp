// Vector addition and projection window: the results the scene writes for known forces, typed components
// (accepted, refused, not a number, also left through a real focus change), dragging tips to the edges, the
// read-out, the first-paint rule, and opening in both modes.
#include <QCheckBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

#include "../MouseHover.h"
#include "../PictureTextCheck.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "simulations/Vectors.h"

namespace {

// A press, a move or a release of the left button, sent to the box. A move holds the button (a drag) unless hover.
void Mouse(PaintBox* box, QEvent::Type type, QPoint at, bool hover = false) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || hover ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), box->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &event);
}

void DragMouse(PaintBox* box, QPoint from, QPoint to) {
    Mouse(box, QEvent::MouseButtonPress, from);
    Mouse(box, QEvent::MouseMove, to);
    Mouse(box, QEvent::MouseButtonRelease, to);
}

TVectorsWindow* OpenVectors(int mode) {
    // One window at a time, as the program opens it: a window left open would still take its fields' entries (and
    // so move the shared tips) as the focus leaves them.
    delete VectorsWindow.data();
    VectorMode = uint8_t(mode);
    auto* form = new TVectorsWindow;
    VectorsWindow = form;
    form->show();
    DrawSimulation(form->Paintbox2);
    return form;
}

// Types a component into an edit and leaves it.
void Type(TVectorsWindow* form, TMaskEdit* edit, const QString& text) {
    edit->setFocus();
    edit->setText(text);
    form->NumberEditExit(edit);
}

// The pixel of a world point in the vector picture, whose plot starts at (45, 25).
QPoint PixelOf(QPointF p) {
    return {int(std::nearbyint((p.x() - XL) / ScaleX)) + 45, int(std::nearbyint((YO - p.y()) / ScaleY)) + 25};
}

// The direction in degrees (counterclockwise from +x, 0 .. 360) in which the arrow from the origin to the tip is
// drawn: from the origin's pixel to the middle of the pixels of the head's colour around the tip. Also the
// distance in pixels to that middle, through which one pixel gives the angle a pixel explains.
std::pair<double, double> DrawnDirection(const QImage& picture, QPointF tip, TColor head) {
    constexpr int HeadReach = 16;
    const QPoint origin = PixelOf({0, 0}), end = PixelOf(tip);
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = end.y() - HeadReach; y <= end.y() + HeadReach; ++y)
        for (int x = end.x() - HeadReach; x <= end.x() + HeadReach; ++x)
            if (picture.rect().contains(x, y) && (QPoint(x, y) - end).manhattanLength() <= 2 * HeadReach &&
                fromRgb32(picture.pixel(x, y)) == head) {
                sx += x;
                sy += y;
                ++count;
            }
    if (count == 0) return {-1, 0};
    const double dx = sx / count - origin.x(), dy = origin.y() - sy / count;
    const double angle = std::atan2(dy, dx) * 180 / M_PI;
    return {angle < 0 ? angle + 360 : angle, std::hypot(dx, dy)};
}

// True when the drawn direction is the force's within what a pixel of the tip and of the head's middle explain.
QString AngleProblem(const QImage& picture, QPointF tip, TColor head, double angle, const char* name) {
    const auto [drawn, distance] = DrawnDirection(picture, tip, head);
    if (drawn < 0) return QStringLiteral("%1: no head drawn").arg(name);
    const double explained = std::atan2(1.5, distance) * 180 / M_PI;
    double off = std::abs(drawn - angle);
    off = std::min(off, 360 - off);
    if (off <= explained) return {};
    return QStringLiteral("%1 drawn at %2°, is %3° (a pixel explains %4°)")
        .arg(name)
        .arg(drawn, 0, 'f', 2)
        .arg(angle, 0, 'f', 2)
        .arg(explained, 0, 'f', 2);
}

double Number(const QString& text) {
    return RemoveBlanks(text).remove(QStringLiteral("°")).remove(QStringLiteral("N")).toDouble();
}

// The projection window with the force at f, its picture drawn with the canvas keeping its records.
PictureMarks ProjectionMarks(QPointF f) {
    TVectorsWindow* form = OpenVectors(1);
    HandleX[1] = f.x();
    HandleY[1] = f.y();
    PictureRecords::SetEnabled(true);
    ResetPainterCache();
    DrawSimulation(form->Paintbox2);
    const PictureMarks marks = PictureRecords::Of(form->Paintbox2->Picture());
    PictureRecords::SetEnabled(false);
    return marks;
}

// Force components over the edits' whole range, -10 .. 10.
const double Components[] = {-10, -7, -4, -1.5, 0, 2.5, 5, 8, 10};

} // namespace

class tst_vectors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        delete VectorsWindow.data();
        VectorMode = 0;
        DecimalComma = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void forceDirection_data() {
        QTest::addColumn<double>("fx");
        QTest::addColumn<double>("fy");
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<double>("angle");
        QTest::newRow("3, -4") << 3.0 << -4.0 << 5.0 << 306.869898;
        QTest::newRow("start 7, 7") << 7.0 << 7.0 << 9.899495 << 45.0;
        QTest::newRow("straight left") << -2.0 << 0.0 << 2.0 << 180.0;
        QTest::newRow("straight down") << 0.0 << -6.0 << 6.0 << 270.0;
        QTest::newRow("second quadrant") << -1.0 << 1.7320508 << 2.0 << 120.0;
    }
    void forceDirection() {
        QFETCH(double, fx);
        QFETCH(double, fy);
        QFETCH(double, magnitude);
        QFETCH(double, angle);
        const TForceDirection d = ForceDirection(fx, fy);
        QVERIFY(d.HasAngle);
        QVERIFY(std::fabs(d.Magnitude - magnitude) < 1e-6);
        QVERIFY(std::fabs(d.AngleDegrees - angle) < 1e-6);
        // The components come back from magnitude and angle.
        QVERIFY(std::fabs(d.Magnitude * std::cos(d.AngleDegrees * M_PI / 180) - fx) < 1e-6);
        QVERIFY(std::fabs(d.Magnitude * std::sin(d.AngleDegrees * M_PI / 180) - fy) < 1e-6);
    }

    void projectionLabels_data() {
        QTest::addColumn<bool>("comma");
        QTest::newRow("point") << false;
        QTest::newRow("comma") << true;
    }
    void projectionLabels() {
        QFETCH(bool, comma);
        DecimalComma = comma;
        TVectorsWindow* form = OpenVectors(1);
        QCOMPARE(HandleCount, 1);
        QCOMPARE(HandleX[1], 7.0);
        QVERIFY(!form->Groupbox4->isVisibleTo(form));
        QVERIFY(form->GroupBox2->isVisibleTo(form));
        HandleX[1] = 3;
        HandleY[1] = -4;
        DrawSimulation(form->Paintbox2);
        const QString sign = comma ? "," : ".";
        QCOMPARE(form->Label7->text(), "5" + sign + "000 N");
        QCOMPARE(form->Label11->text(), "306" + sign + "87 °");
        // A redraw writes no field: they show the force as it was last taken.
        QCOMPARE(RemoveBlanks(form->Ed_X3->Text()), "7" + sign + "000");
        QCOMPARE(RemoveBlanks(form->Ed_Y3->Text()), "7" + sign + "000");
        // A zero force: magnitude 0 and no angle.
        HandleX[1] = 0;
        HandleY[1] = 0;
        DrawSimulation(form->Paintbox2);
        QVERIFY(LastDrawError().isEmpty());
        QCOMPARE(form->Label7->text(), "0" + sign + "000 N");
        QCOMPARE(form->Label11->text(), QString());
    }

    void additionAndSubtraction() {
        TVectorsWindow* form = OpenVectors(0);
        QCOMPARE(HandleCount, 2);
        QCOMPARE(form->CheckBox1->text(), QStringLiteral("Mouse pickers"));
        QCOMPARE(form->Label13->text(), QStringLiteral("Result:"));
        QCOMPARE(HandleX[1], 3.0);
        QCOMPARE(HandleY[2], -4.0);
        HandleX[1] = 3, HandleY[1] = -4;
        HandleX[2] = 3, HandleY[2] = 4;
        DrawSimulation(form->Paintbox2);
        QCOMPARE(form->Label10->text(), QStringLiteral("6.000"));
        QCOMPARE(form->Label12->text(), QStringLiteral("0.000"));
        QCOMPARE(form->Label14->text(), QStringLiteral("6.000 N"));
        form->RadioButton2->click();
        QCOMPARE(form->Label20->text(), QStringLiteral("Fres = F1 - F2"));
        QCOMPARE(form->Label10->text(), QStringLiteral("0.000"));
        QCOMPARE(form->Label12->text(), QStringLiteral("-8.000"));
        QCOMPARE(form->Label14->text(), QStringLiteral("8.000 N"));
        // The tips stay.
        QCOMPARE(HandleX[1], 3.0);
        QCOMPARE(HandleY[2], 4.0);
        form->RadioButton1->click();
        QCOMPARE(form->Label18->text(), QStringLiteral("Fxres = F1x + F2x"));
    }

    void typedComponents() {
        TVectorsWindow* form = OpenVectors(0);
        Type(form, form->Ed_X1, QStringLiteral("10"));
        QCOMPARE(HandleX[1], 10.0);
        QCOMPARE(RemoveBlanks(form->Ed_X1->Text()), QStringLiteral("10.000"));
        Type(form, form->Ed_X1, QStringLiteral("10.5"));
        QCOMPARE(HandleX[1], 10.0);
        QCOMPARE(RemoveBlanks(form->Ed_X1->Text()), QStringLiteral("10.000"));
        Type(form, form->Ed_Y2, QStringLiteral("-2.25"));
        QCOMPARE(HandleY[2], -2.25);
        // A lone sign is not a number: refused, the old value comes back, no message.
        Type(form, form->Ed_Y2, QStringLiteral("-"));
        QCOMPARE(HandleY[2], -2.25);
        QCOMPARE(RemoveBlanks(form->Ed_Y2->Text()), QStringLiteral("-2.250"));
        Type(form, form->Ed_X2, QString());
        QCOMPARE(HandleX[2], 4.0);
        QVERIFY(LastDrawError().isEmpty());
    }

    // Text that is not a number, left by any road, is refused: the field and the force keep their values.
    void notANumberOnEveryRoad_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("road");
        for (const QString& typed : {QStringLiteral("-"), QString()})
            for (const char* road : {"Tab", "Enter", "click on a field", "click on a button"})
                QTest::addRow("'%s' %s", qPrintable(typed), road) << typed << QString::fromLatin1(road);
    }
    void notANumberOnEveryRoad() {
        QFETCH(QString, typed);
        QFETCH(QString, road);
        TVectorsWindow* form = OpenVectors(0);
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(form->Label14->text(), QStringLiteral("7.071 N"));
        TMaskEdit* edit = form->Ed_X1;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(edit->hasFocus());
        QTRY_COMPARE(edit->selectedText(), edit->displayText());
        if (typed.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed); // the field holds what was typed
        if (road == "Tab")
            QTest::keyClick(edit, Qt::Key_Tab);
        else if (road == "Enter")
            QTest::keyClick(edit, Qt::Key_Return);
        else if (road == "click on a field")
            QTest::mouseClick(form->Ed_Y2, Qt::LeftButton);
        else
            QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
        QTRY_VERIFY(!edit->hasFocus());
        QCOMPARE(RemoveBlanks(edit->Text()), QStringLiteral("3.000"));
        QCOMPARE(HandleX[1], 3.0);
        QCOMPARE(form->Label10->text(), QStringLiteral("7.000"));
        QCOMPARE(form->Label14->text(), QStringLiteral("7.071 N"));
        // A number typed afterwards still counts.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_VERIFY(edit->hasFocus());
        QTRY_COMPARE(edit->selectedText(), edit->displayText());
        QTest::keyClicks(edit, QStringLiteral("-2"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_COMPARE(HandleX[1], -2.0);
        QCOMPARE(RemoveBlanks(edit->Text()), QStringLiteral("-2.000"));
    }

    void dragToTheEdges() {
        TVectorsWindow* form = OpenVectors(0);
        DragMouse(form->Paintbox2, HandlePoints[1], QPoint(3000, 100));
        QCOMPARE(HandleX[1], 10.0);
        DrawSimulation(form->Paintbox2);
        // Let go, the picture widens to hold the larger sum.
        QVERIFY(HandleX[1] + HandleX[2] > 10 && HandleX[1] + HandleX[2] < XR);
        DragMouse(form->Paintbox2, HandlePoints[1], QPoint(200, -3000));
        QCOMPARE(HandleY[1], 10.0);
        DrawSimulation(form->Paintbox2);
        DragMouse(form->Paintbox2, HandlePoints[2], QPoint(-3000, 3000));
        QCOMPARE(HandleX[2], -10.0);
        QCOMPARE(HandleY[2], -10.0);
        QCOMPARE(RemoveBlanks(form->Ed_Y2->Text()), QStringLiteral("-10.000"));
        // Unchecked pickers: no squares, still dragged.
        form->CheckBox1->click();
        QVERIFY(!ShowHandles);
        DragMouse(form->Paintbox2, HandlePoints[1], HandlePoints[1] + QPoint(-40, 60));
        QVERIFY(HandleX[1] < 10);
    }

    // Every sum and difference of forces the edits accept lies in the picture with its head and its name.
    void resultantInPicture_data() {
        QTest::addColumn<bool>("difference");
        QTest::addColumn<QPointF>("f1");
        QTest::addColumn<QPointF>("f2");
        QTest::newRow("start") << false << QPointF(3, 3) << QPointF(4, -4);
        QTest::newRow("sum up right") << false << QPointF(10, 10) << QPointF(10, 10);
        QTest::newRow("sum down left") << false << QPointF(-10, -10) << QPointF(-10, -10);
        QTest::newRow("sum up left") << false << QPointF(-8, 8) << QPointF(-8, 8);
        QTest::newRow("difference up left") << true << QPointF(-8, 8) << QPointF(8, -8);
        QTest::newRow("difference down right") << true << QPointF(10, -10) << QPointF(-10, 10);
        QTest::newRow("sum straight right") << false << QPointF(10, 0) << QPointF(10, 0);
    }
    void resultantInPicture() {
        QFETCH(bool, difference);
        QFETCH(QPointF, f1);
        QFETCH(QPointF, f2);
        TVectorsWindow* form = OpenVectors(0);
        (difference ? form->RadioButton2 : form->RadioButton1)->click();
        Type(form, form->Ed_X1, QString::number(f1.x()));
        Type(form, form->Ed_Y1, QString::number(f1.y()));
        Type(form, form->Ed_X2, QString::number(f2.x()));
        Type(form, form->Ed_Y2, QString::number(f2.y()));
        QCOMPARE(HandleX[1], f1.x());
        QCOMPARE(HandleY[2], f2.y());
        DrawSimulation(form->Paintbox2);
        QVERIFY(LastDrawError().isEmpty());
        const QPointF r = difference ? f1 - f2 : f1 + f2;
        const QImage& picture = form->Paintbox2->Picture();
        const QPoint plot(45, 25);
        const auto pixel = [&](QPointF p) {
            return QPoint(int(std::nearbyint((p.x() - XL) / ScaleX)) + plot.x(),
                          int(std::nearbyint((YO - p.y()) / ScaleY)) + plot.y());
        };
        const QRect plotArea(pixel({XL, YO}), pixel({XR, YU}));
        const QPoint tip = pixel(r);
        QVERIFY(plotArea.contains(tip));
        // The red head just behind the tip.
        const double length = std::hypot(r.x(), r.y());
        const QPoint head = pixel(r - r / length * 8 * ScaleX);
        bool red = false;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                red = red || fromRgb32(picture.pixel(head + QPoint(dx, dy))) == clRed;
        QVERIFY(red);
        // The name "Fres" right of the tip, inside the plot.
        const QRect name(tip + QPoint(5, 0), QSize(24, 12));
        QVERIFY(plotArea.contains(name));
        // Letters are smoothed: their stems are dark, if not always pure black.
        bool black = false;
        for (int y = name.top(); y <= name.bottom(); ++y)
            for (int x = name.left(); x <= name.right(); ++x)
                black = black || qGray(picture.pixel(x, y)) < 0x60;
        QVERIFY(black);
    }

    // The names of the forces keep off the grid lines, the axes, the dashed lines and each other wherever the
    // tips stand: on grid crossings, on the axes, by the edge, in a widened picture, close together.
    void namesStandFree_data() {
        QTest::addColumn<int>("mode"); // 0 addition, 1 difference, 2 projection
        QTest::addColumn<QPointF>("f1");
        QTest::addColumn<QPointF>("f2");
        QTest::newRow("sum, tips on grid crossings") << 0 << QPointF(4, 4) << QPointF(4, -4);
        QTest::newRow("sum, forces on the axes") << 0 << QPointF(-6, 0) << QPointF(0, 6);
        QTest::newRow("sum by the right edge") << 0 << QPointF(2, 6) << QPointF(6, 2);
        QTest::newRow("sum, widened picture") << 0 << QPointF(10, 0) << QPointF(0, -10);
        QTest::newRow("sum, tips close together") << 0 << QPointF(2, 2) << QPointF(2.5, 2);
        QTest::newRow("difference on the x axis") << 1 << QPointF(4, 2) << QPointF(-4, 2);
        QTest::newRow("projection, start") << 2 << QPointF(3, -4) << QPointF();
        QTest::newRow("projection on a grid crossing") << 2 << QPointF(4, 4) << QPointF();
        QTest::newRow("projection up left") << 2 << QPointF(-6, 2) << QPointF();
        QTest::newRow("projection on the y axis") << 2 << QPointF(0, 6) << QPointF();
    }
    void namesStandFree() {
        QFETCH(int, mode);
        QFETCH(QPointF, f1);
        QFETCH(QPointF, f2);
        TVectorsWindow* form = OpenVectors(mode == 2 ? 1 : 0);
        if (mode == 1) form->RadioButton2->click();
        Type(form, mode == 2 ? form->Ed_X3 : form->Ed_X1, QString::number(f1.x()));
        Type(form, mode == 2 ? form->Ed_Y3 : form->Ed_Y1, QString::number(f1.y()));
        if (mode != 2) {
            Type(form, form->Ed_X2, QString::number(f2.x()));
            Type(form, form->Ed_Y2, QString::number(f2.y()));
        }
        QCOMPARE(HandleX[1], f1.x());
        QCOMPARE(HandleY[1], f1.y());
        PictureRecords::SetEnabled(true);
        ResetPainterCache();
        DrawSimulation(form->Paintbox2);
        const QImage& picture = form->Paintbox2->Picture();
        const QStringList problems =
            PictureTextCheck::PictureTextProblems(picture.size(), PictureRecords::Of(picture));
        PictureRecords::SetEnabled(false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The picture has one scale across and up: every arrow is drawn in the direction of its force, the
    // projection's at the angle the window prints, within what a pixel explains.
    void projectionArrowAtPrintedAngle_data() {
        QTest::addColumn<QPointF>("f");
        for (const double x : Components)
            for (const double y : Components)
                if (std::hypot(x, y) >= 2) QTest::addRow("%g, %g", x, y) << QPointF(x, y);
    }
    void projectionArrowAtPrintedAngle() {
        QFETCH(QPointF, f);
        TVectorsWindow* form = OpenVectors(1);
        form->CheckBox2->click(); // no picker squares over the heads
        HandleX[1] = f.x();
        HandleY[1] = f.y();
        DrawSimulation(form->Paintbox2);
        const double alpha = Number(form->Label11->text());
        QVERIFY(std::abs(alpha - std::fmod(std::atan2(f.y(), f.x()) * 180 / M_PI + 360, 360)) < 0.01);
        const QImage& picture = form->Paintbox2->Picture();
        QStringList problems;
        for (const QString& p :
             {AngleProblem(picture, f, clRed, alpha, "F"),
              // A component along F lies under F's arrow.
              f.x() && f.y() ? AngleProblem(picture, {f.x(), 0}, clBlue, f.x() > 0 ? 0 : 180, "Fx") : QString(),
              f.x() && f.y() ? AngleProblem(picture, {0, f.y()}, clBlue, f.y() > 0 ? 90 : 270, "Fy") : QString()})
            if (!p.isEmpty()) problems << p;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    void additionArrowsInTheirDirections_data() {
        QTest::addColumn<bool>("difference");
        QTest::addColumn<QPointF>("f1");
        QTest::addColumn<QPointF>("f2");
        for (const bool difference : {false, true})
            for (const double x1 : {-10.0, -3.0, 4.0, 10.0})
                for (const double y1 : {-9.0, 2.0, 10.0})
                    for (const double x2 : {-8.0, 10.0})
                        for (const double y2 : {-10.0, 1.0, 10.0})
                            QTest::addRow("%s (%g, %g) (%g, %g)", difference ? "difference" : "sum", x1, y1, x2, y2)
                                << difference << QPointF(x1, y1) << QPointF(x2, y2);
    }
    void additionArrowsInTheirDirections() {
        QFETCH(bool, difference);
        QFETCH(QPointF, f1);
        QFETCH(QPointF, f2);
        TVectorsWindow* form = OpenVectors(0);
        form->CheckBox1->click(); // no picker squares over the heads
        if (difference) form->RadioButton2->click();
        HandleX[1] = f1.x(), HandleY[1] = f1.y();
        HandleX[2] = f2.x(), HandleY[2] = f2.y();
        DrawSimulation(form->Paintbox2);
        const QPointF r(Number(form->Label10->text()), Number(form->Label12->text()));
        QCOMPARE(r, difference ? f1 - f2 : f1 + f2);
        const QImage& picture = form->Paintbox2->Picture();
        const auto angle = [](QPointF v) { return std::fmod(std::atan2(v.y(), v.x()) * 180 / M_PI + 360, 360); };
        // A head is measured where no other head lies near it and the arrow is long enough for one.
        const auto apart = [&](QPointF p, std::initializer_list<QPointF> others) {
            if ((PixelOf(p) - PixelOf({0, 0})).manhattanLength() < 40) return false;
            for (const QPointF& o : others)
                if ((PixelOf(p) - PixelOf(o)).manhattanLength() < 48) return false;
            return true;
        };
        QStringList problems;
        if (apart(r, {}) && r != QPointF()) problems << AngleProblem(picture, r, clRed, angle(r), "Fres");
        if (apart(f1, {f2, r})) problems << AngleProblem(picture, f1, clBlue, angle(f1), "F1");
        if (apart(f2, {f1, r})) problems << AngleProblem(picture, f2, clBlue, angle(f2), "F2");
        problems.removeAll(QString());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // The projection's names stand free of the grid lines, the axes and the arrows' heads, and the pickers'
    // squares leave the axis numbers uncovered, wherever F stands.
    void projectionNamesFreeOfLines_data() {
        QTest::addColumn<QPointF>("f");
        for (const QPointF f : {QPointF(7, 7), QPointF(-10, -10), QPointF(10, 10), QPointF(-10, 10), QPointF(10, -10),
                                QPointF(-4, 4), QPointF(6, 2), QPointF(2, -8), QPointF(-10, 0), QPointF(0, -10),
                                QPointF(1, 1), QPointF(-7, -3), QPointF(9, 5)})
            QTest::addRow("%g, %g", f.x(), f.y()) << f;
    }
    void projectionNamesFreeOfLines() {
        QFETCH(QPointF, f);
        const PictureMarks marks = ProjectionMarks(f);

        // The plot and its grid where the painter draws them: each axis in ten.
        const QPoint topLeft = PixelOf({XL, YO}), bottomRight = PixelOf({XR, YU});
        const QRect plot(topLeft, bottomRight);
        QList<QLine> lines;
        for (int i = 0; i <= 10; ++i) {
            const int x = PixelOf({XL + i * (XR - XL) / 10, 0}).x(), y = PixelOf({0, YO - i * (YO - YU) / 10}).y();
            lines << QLine(x, plot.top(), x, plot.bottom()) << QLine(plot.left(), y, plot.right(), y);
        }
        const QPoint origin = PixelOf({0, 0});
        lines << QLine(origin.x(), plot.top(), origin.x(), plot.bottom())
              << QLine(plot.left(), origin.y(), plot.right(), origin.y());
        // The arrows' heads: 15 px back from the tip, 5 px to each side.
        QList<QPolygonF> heads;
        for (const QPointF tip : {f, QPointF(f.x(), 0), QPointF(0, f.y())}) {
            const QPointF end = PixelOf(tip), back = QPointF(origin) - end;
            const double length = std::hypot(back.x(), back.y());
            if (length < 1) continue;
            const QPointF along = back / length * 15, side = QPointF(-back.y(), back.x()) / length * 5;
            heads << QPolygonF({end, end + along + side, end + along - side});
        }
        const QRect square(HandlePoints[1] - QPoint(HandleSize, HandleSize),
                           HandlePoints[1] + QPoint(HandleSize, HandleSize));

        QStringList problems;
        for (const PictureText& t : marks.Texts) {
            if (t.Ink.isEmpty()) continue;
            const QString name = QStringLiteral("\"%1\" %2,%3 %4x%5")
                                     .arg(t.Text)
                                     .arg(t.Ink.x())
                                     .arg(t.Ink.y())
                                     .arg(t.Ink.width())
                                     .arg(t.Ink.height());
            if (!plot.contains(t.Ink.center())) {
                // An axis number or caption: the picker's square keeps off it.
                if (square.adjusted(-1, -1, 1, 1).intersects(t.Ink))
                    problems << name + QStringLiteral(" under the square");
                continue;
            }
            const QRect around = t.Ink.adjusted(-1, -1, 1, 1);
            for (const QLine& l : lines)
                if (QRect(l.p1(), l.p2()).normalized().intersects(around)) {
                    problems << name + QStringLiteral(" on the line (%1,%2)-(%3,%4)")
                                           .arg(l.x1())
                                           .arg(l.y1())
                                           .arg(l.x2())
                                           .arg(l.y2());
                    break;
                }
            // A head is a filled shape: two pixels between it and the letters, as between two texts.
            const QRectF clear = QRectF(t.Ink).adjusted(-2, -2, 2, 2);
            for (const QPolygonF& head : heads)
                if (!head.intersected(QPolygonF(clear)).isEmpty()) {
                    problems << name + QStringLiteral(" under an arrowhead");
                    break;
                }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // The projected force's name "F" stands by its arrow's tip wherever the tip goes (with its vector sign it
    // needs room there; a name pushed far off reads as a name of something else).
    void projectionNameByItsTip_data() {
        QTest::addColumn<QPointF>("f");
        for (const double x : Components)
            for (const double y : {-10.0, -2.5, 0.0, 4.0, 9.0})
                QTest::addRow("%g, %g", x, y) << QPointF(x, y);
        QTest::newRow("0.5, 9") << QPointF(0.5, 9);
    }
    void projectionNameByItsTip() {
        QFETCH(QPointF, f);
        // The farthest the middle of the name's letters may stand from the tip: the offset it is written at, the
        // head it steps round and the picker's square.
        constexpr double NameNear = 32;
        const PictureMarks marks = ProjectionMarks(f);
        const PictureText* name = nullptr;
        for (const PictureText& t : marks.Texts)
            if (t.Text == QLatin1String("F")) name = &t;
        QVERIFY(name);
        const QPointF off = QPointF(name->Ink.center()) - QPointF(PixelOf(f));
        QVERIFY2(std::hypot(off.x(), off.y()) <= NameNear,
                 qPrintable(QStringLiteral("\"F\" %1 px from its tip").arg(std::hypot(off.x(), off.y()))));
    }

    void readOutAndFirstPaint() {
        VectorMode = 0;
        // Closed at the end: a window left shown would lie under the mouse of the later tests.
        const auto form = std::make_unique<TVectorsWindow>();
        // Not painted yet: a mouse move draws nothing.
        QVERIFY(form->FirstPaint);
        FrameBitmap.Image().fill(Qt::white);
        XL = -10, XR = 10, YU = -10, YO = 10, ScaleX = 0.05, ScaleY = 0.05;
        Mouse(form->Paintbox2, QEvent::MouseMove, QPoint(100, 100), true);
        QCOMPARE(FrameBitmap.Image().pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
        form->show();
        QTRY_VERIFY(!form->FirstPaint);
        // The point under the mouse, by the plot's top left at (45, 25); empty over the margin.
        QVERIFY(MouseHover(form->Paintbox2, QPoint(45, 25)));
        QCOMPARE(form->Label28->text(), QStringLiteral(" x =  -10.00    y =  10.00 "));
        QVERIFY(MouseHover(form->Paintbox2, QPoint(10, 10)));
        QCOMPARE(form->Label28->text(), QString());
    }

    // A component typed and not yet taken stays what was typed while the mouse passes over the picture, with or
    // without the pickers; Tab then takes it as it takes it without the mouse: within the range the tip and the sum
    // follow, beyond it the range message once and the tip's value back.
    void typedComponentOutlivesTheMouse_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pickers");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<int>("messages");
        QTest::newRow("5, pickers on") << "5" << true << "5.000"
                                       << "9.055 N" << 0;
        QTest::newRow("5, pickers off") << "5" << false << "5.000"
                                        << "9.055 N" << 0;
        QTest::newRow("beyond the range") << "12" << true << "3.000"
                                          << "7.071 N" << 1;
    }
    void typedComponentOutlivesTheMouse() {
        QFETCH(QString, typed);
        QFETCH(bool, pickers);
        QFETCH(QString, taken);
        QFETCH(QString, sum);
        QFETCH(int, messages);
        TVectorsWindow* form = OpenVectors(0);
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->CheckBox1->setChecked(pickers);
        QStringList shown;
        const auto answer = std::exchange(MessageBoxHook, [&shown](QMessageBox& box) -> QAbstractButton* {
            shown << box.text();
            return nullptr;
        });
        const auto restore = qScopeGuard([&] { MessageBoxHook = answer; });
        TMaskEdit* edit = form->Ed_X1;
        QTest::mouseClick(edit, Qt::LeftButton);
        QTRY_COMPARE(edit->selectedText(), edit->displayText());
        QTest::keyClicks(edit, typed);
        for (const QPoint at : {QPoint(100, 100), QPoint(200, 150), QPoint(300, 300)}) {
            QVERIFY(MouseHover(form->Paintbox2, at));
            QVERIFY(!form->Label28->text().isEmpty()); // the read-out follows the mouse
            QCOMPARE(edit->text(), typed);
        }
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(RemoveBlanks(edit->Text()), taken);
        QCOMPARE(form->Label14->text(), sum);
        QCOMPARE(int(shown.size()), messages);
    }

    void openBothModesAndEsc_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("help");
        QTest::newRow("addition") << "Vektoraddition1" << 3700;
        QTest::newRow("projection") << "Vektorprojektion1" << 3800;
    }
    void openBothModesAndEsc() {
        QFETCH(QString, item);
        QFETCH(int, help);
        QPointer<QWidget> opened;
        int context = 0;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TVectorsWindow*>(QApplication::activeModalWidget());
            opened = form;
            if (!form) return;
            context = form->HelpContext();
            title = form->windowTitle();
            DrawSimulation(form->Paintbox2);
            DragMouse(form->Paintbox2, HandlePoints[1], QPoint(150, 150));
            QTest::keyClick(form, Qt::Key_Escape);
        });
        // The main window's handlers set the mode before opening.
        QVERIFY(OpenWindow(item, {}, {[help] { VectorMode = help == 3700 ? 0 : 1; }, {}}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(opened.isNull());
        QCOMPARE(context, help);
        QCOMPARE(title, help == 3700 ? QStringLiteral("Vectorial addition") : QStringLiteral("Vector projection"));
        QVERIFY(LastDrawError().isEmpty());
    }

    // A tip dragged between the fields' three decimals keeps its place when its fields are passed over unchanged;
    // a changed field still counts.
    void draggedTipOutlivesItsFields() {
        TVectorsWindow* form = OpenVectors(0);
        DragMouse(form->Paintbox2, HandlePoints[1], HandlePoints[1] + QPoint(1, -1));
        const double x = HandleX[1], y = HandleY[1];
        QVERIFY2(ResultText(x, 3).toDouble() != x && ResultText(y, 3).toDouble() != y,
                 qPrintable(QStringLiteral("%1 | %2").arg(x, 0, 'g', 17).arg(y, 0, 'g', 17)));
        const QString resultant = form->Label14->text();
        form->NumberEditExit(form->Ed_X1);
        form->NumberEditExit(form->Ed_Y1);
        QCOMPARE(HandleX[1], x);
        QCOMPARE(HandleY[1], y);
        QCOMPARE(form->Label14->text(), resultant);
        Type(form, form->Ed_Y1, QStringLiteral("2"));
        QCOMPARE(HandleX[1], x);
        QCOMPARE(HandleY[1], 2.0);
    }
};

QTEST_MAIN(tst_vectors)
#include "tst_vectors.moc"
