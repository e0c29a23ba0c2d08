#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "../WheelNotch.h"
#include "PicturePoint.h"
#include "RunToEnd.h"
#include "TextMarks.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "painter/TimeDiagrams.h"
#include "simulations/mechanics/CircularMotion.h"
#include "simulations/mechanics/FreeFall.h"
#include "simulations/mechanics/LinearMomentum.h"
#include "simulations/mechanics/ProjectileMotion.h"
#include "simulations/mechanics/UniformMotion.h"

namespace {

// Opens the window through the main window's table; inside, `during` runs with the open window (it may
// start a run), then Esc closes it. True when the window opened and is gone afterwards.
template <class TForm>
bool OpenAndEsc(const QString& name, QPointer<TForm>& form, const std::function<void(TForm*)>& during) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QPointer<TForm> window = form;
        if (!window) return;
        seen = true;
        during(window);
        if (window) QTest::keyClick(window, Qt::Key_Escape);
    });
    if (!OpenWindow(name, {})) return false;
    return seen && form.isNull();
}

// Starts the run with the button and, from inside the loop, calls `step` after each pass until it returns
// true (then it presses Esc, closing the window during the run) or the run ends.
// The projectile window with the trace lists the main window makes for it.
void OpenProjectile() {
    SampleList1 = std::make_unique<QStringList>();
    SampleList2 = std::make_unique<QStringList>();
    EnsureForm(ProjectileMotionWindow);
}

// The projectile window in a mode, reached by mode clicks, with its sliders (positions: speed, angle or drop
// height, launch height).
void SetThrow(bool horizontal, int speed, int second, int height) {
    OpenProjectile();
    ProjectileMotionWindow->RadioButton2->setChecked(true);
    if (!horizontal) ProjectileMotionWindow->RadioButton1->setChecked(true);
    ProjectileMotionWindow->ScrollBar1->setValue(speed);
    ProjectileMotionWindow->ScrollBar2->setValue(second);
    ProjectileMotionWindow->ScrollBar4->setValue(height);
}

// The momentum window set for one run (not repeated) of a collision: speeds and masses as slider positions.
void SetCollision(int v1, int v2, int m1, int m2, bool elastic) {
    EnsureForm(LinearMomentumWindow);
    LinearMomentumWindow->CheckBox1->setChecked(false);
    (elastic ? LinearMomentumWindow->RadioButton1 : LinearMomentumWindow->RadioButton2)->setChecked(true);
    LinearMomentumWindow->Scr_V1->setValue(v1);
    LinearMomentumWindow->Scr_V2->setValue(v2);
    LinearMomentumWindow->Scr_M1->setValue(m1);
    LinearMomentumWindow->Scr_M2->setValue(m2);
}

// The circular-motion window in a mode with its two speeds and radii (slider positions); in one-circle mode the
// second pair is the single body's.
void SetCircles(bool one, int v1, int r1, int v2, int r2) {
    EnsureForm(CircularMotionWindow);
    (one ? CircularMotionWindow->RadioButton1 : CircularMotionWindow->RadioButton2)->setChecked(true);
    CircularMotionWindow->ScrollBar1->setValue(v1);
    CircularMotionWindow->ScrollBar3->setValue(r1);
    (one ? CircularMotionWindow->ScrollBar5 : CircularMotionWindow->ScrollBar2)->setValue(v2);
    (one ? CircularMotionWindow->ScrollBar6 : CircularMotionWindow->ScrollBar4)->setValue(r2);
}

// The bodies drawn at these angles (degrees clockwise from the top), as a run puts them.
void PlaceCircleBodies(double angle1, double angle2) {
    CirclePrevAngle1 = angle1;
    CirclePrevAngle2 = angle2;
    const double a1 = angle1 * std::numbers::pi / 180, a2 = angle2 * std::numbers::pi / 180;
    ScenePoints = {0, CircleRadius1 * std::sin(a1), CircleRadius1 * std::cos(a1), CircleRadius2 * std::sin(a2),
                   CircleRadius2 * std::cos(a2)};
}

// The unrounded pixel of a world point in the circle picture, whose plot sits 12 px right and 5 px down in its box
// (the world window of the last drawing).
QPointF CirclePixel(QPointF p) {
    return {(p.x() - XL) / ScaleX + 12, (YO - p.y()) / ScaleY + 5};
}

template <class TForm> void RunUntil(TForm* window, const std::function<bool()>& done) {
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (window && window->Btn_Sim->text() == TSimRun::StopCaption && done()) QTest::keyClick(window, Qt::Key_Escape);
    });
    watcher.start(0);
    window->Btn_Sim->click();
    watcher.stop();
}

} // namespace

class TestMotion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        delete UniformMotionWindow.data();
        delete LinearMomentumWindow.data();
        delete FreeFallWindow.data();
        delete ProjectileMotionWindow.data();
        delete CircularMotionWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SampleList1.reset();
        SampleList2.reset();
        DecimalComma = false;
        SimStopped = true;
    }

    // ---- uniform motion

    void uniformDefaults() {
        EnsureForm(UniformMotionWindow);
        QCOMPARE(UniformMotionWindow->windowTitle(), QStringLiteral("Uniform motion"));
        QCOMPARE(UniformMotionWindow->Label6->text(), QStringLiteral("0.20 m/s²"));
        QCOMPARE(UniformMotionWindow->Label4->text(), QStringLiteral("8.0 m/s"));
        QCOMPARE(UniformMotionWindow->Label3->text(), QStringLiteral("0 m"));
        QCOMPARE(BodyX1, -10.0);
        QVERIFY(SimStopped);
        QVERIFY(!UniformMotionWindow->bsSkinButton1->isEnabled());
        delete UniformMotionWindow.data();
        delete LinearMomentumWindow.data();
        delete FreeFallWindow.data();
        DecimalComma = true;
        EnsureForm(UniformMotionWindow);
        QCOMPARE(UniformMotionWindow->Label6->text(), QStringLiteral("0,20 m/s²"));
    }

    void uniformStartPosition_data() {
        QTest::addColumn<bool>("uniform");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("unit");
        QTest::newRow("uniform") << true << "22 m" << " m/s";
        QTest::newRow("accelerated") << false << "220 m" << " m/s²";
    }
    void uniformStartPosition() {
        QFETCH(bool, uniform);
        QFETCH(QString, position);
        QFETCH(QString, unit);
        EnsureForm(UniformMotionWindow);
        (uniform ? UniformMotionWindow->RadioButton1 : UniformMotionWindow->RadioButton2)->setChecked(true);
        UniformMotionWindow->Scr_Weg->setValue(11);
        QCOMPARE(UniformMotionWindow->Label3->text(), position);
        QVERIFY(UniformMotionWindow->Label6->text().endsWith(unit));
        QCOMPARE(BodyX2, -1.0);
        QCOMPARE(UniformMotionWindow->Scr_V1->isVisible(), !uniform && UniformMotionWindow->isVisible());
        QCOMPARE(UniformMotionWindow->Label5->text(),
                 uniform ? QStringLiteral("Velocity v:") : QStringLiteral("Acceleration a:"));
    }

    // One pass: the car runs from -10 to 2 past its end mark; uniform steps are equal, accelerated steps
    // grow by a dt² each pass (0.2 m/s², 20 m per world unit).
    void uniformRun_data() {
        QTest::addColumn<bool>("uniform");
        QTest::newRow("uniform") << true;
        QTest::newRow("accelerated") << false;
    }
    void uniformRun() {
        QFETCH(bool, uniform);
        EnsureForm(UniformMotionWindow);
        (uniform ? UniformMotionWindow->RadioButton1 : UniformMotionWindow->RadioButton2)->setChecked(true);
        UniformMotionWindow->Scr_Weg->setValue(3);
        UniformMotionWindow->Run.PauseMs = 0;
        std::vector<double> xs;
        const auto step = UniformMotionWindow->Run.Step;
        UniformMotionWindow->Run.Step = [&] {
            step();
            xs.push_back(BodyX1);
            QVERIFY(!UniformMotionWindow->Scr_Weg->isEnabled());
        };
        UniformMotionWindow->Btn_Sim->click();
        QVERIFY(xs.size() > 10);
        QVERIFY(xs.back() >= 10 - 3 + 2);
        QVERIFY(xs[xs.size() - 2] < 10 - 3 + 2);
        const double first = xs[1] - xs[0];
        for (size_t i = 2; i < xs.size(); ++i) {
            const double d = xs[i] - xs[i - 1];
            constexpr double dt = TUniformMotionWindow::AcceleratedPassSeconds;
            const double expected = uniform ? first : first + 0.2 * dt * dt / 20 * double(i - 1);
            QVERIFY2(std::abs(d - expected) < 1e-9, qPrintable(QString::number(i)));
        }
        QCOMPARE(UniformMotionWindow->Btn_Sim->text(), TSimRun::StartCaption);
        QVERIFY(UniformMotionWindow->Scr_Weg->isEnabled());
        QVERIFY(UniformMotionWindow->bsSkinButton1->isEnabled());
        // Origin puts the car back and the end mark by the start position.
        UniformMotionWindow->bsSkinButton1->click();
        QCOMPARE(BodyX1, -10.0);
        QCOMPARE(BodyX2, 7.0);
        QVERIFY(SimStopped);
    }

    // No speed: Start does not move the car (the initial velocity counts in accelerated motion only).
    void uniformStandsWithoutSpeed_data() {
        QTest::addColumn<bool>("uniform");
        QTest::addColumn<int>("v0");
        QTest::newRow("accelerated, a = 0 from rest") << false << 0;
        QTest::newRow("uniform, v = 0") << true << 80;
    }
    void uniformStandsWithoutSpeed() {
        QFETCH(bool, uniform);
        QFETCH(int, v0);
        EnsureForm(UniformMotionWindow);
        (uniform ? UniformMotionWindow->RadioButton1 : UniformMotionWindow->RadioButton2)->setChecked(true);
        UniformMotionWindow->Scr_V1->setValue(v0);
        UniformMotionWindow->Scr_V2->setValue(0);
        int steps = 0;
        UniformMotionWindow->Run.Step = [&] { ++steps; };
        UniformMotionWindow->Btn_Sim->click();
        QCOMPARE(steps, 0);
        QCOMPARE(UniformMotionWindow->Btn_Sim->text(), TSimRun::StartCaption);
        QCOMPARE(BodyX1, -10.0);
    }

    // A start position at the road's end (440 m accelerated, 44 m uniform) leaves the car nothing to drive: Start
    // ends the run at once, also in repeat mode, the car stays at its start and the button says Start again.
    void uniformNothingToShow_data() {
        QTest::addColumn<bool>("uniform");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QString>("position");
        for (const bool repeat : {false, true}) {
            QTest::addRow("accelerated%s", repeat ? ", repeated" : "") << false << repeat << "440 m";
            QTest::addRow("uniform%s", repeat ? ", repeated" : "") << true << repeat << "44 m";
        }
    }
    void uniformNothingToShow() {
        QFETCH(bool, uniform);
        QFETCH(bool, repeat);
        QFETCH(QString, position);
        EnsureForm(UniformMotionWindow);
        (uniform ? UniformMotionWindow->RadioButton1 : UniformMotionWindow->RadioButton2)->setChecked(true);
        UniformMotionWindow->CheckBox1->setChecked(repeat);
        UniformMotionWindow->Scr_Weg->setValue(UniformMotionWindow->Scr_Weg->maximum());
        QCOMPARE(UniformMotionWindow->Label3->text(), position);
        // A run that goes on with nothing to show is stopped here, so that the test ends.
        constexpr int MostSteps = 500;
        int seen = 0;
        const int steps = RunToEnd(UniformMotionWindow.data(), UniformMotionWindow->Run, [&] {
            if (++seen == MostSteps) UniformMotionWindow->Run.Stop();
        });
        QCOMPARE(steps, 0);
        QCOMPARE(UniformMotionWindow->Btn_Sim->text(), TSimRun::StartCaption);
        QCOMPARE(BodyX1, -10.0);
        QVERIFY(UniformMotionWindow->Scr_Weg->isEnabled());
    }

    // The car reaches its end mark (20 - mark world units on, 20 m each accelerated, 2 m uniform) when the law of
    // its mode says: from rest after √(2 s / a), ten times a taking √10 times less; with a = 0 after s / v0; in
    // uniform motion after s / v. The time of a pass is the window's.
    void uniformTimeToEndMark_data() {
        QTest::addColumn<bool>("uniform");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("v0");
        QTest::addColumn<int>("mark");
        QTest::addColumn<double>("seconds");
        QTest::newRow("a 0.10 from rest") << false << 10 << 0 << 0 << std::sqrt(2 * 400 / 0.1);
        QTest::newRow("a 0.20 from rest") << false << 20 << 0 << 0 << std::sqrt(2 * 400 / 0.2);
        QTest::newRow("a 0.50 from rest") << false << 50 << 0 << 0 << std::sqrt(2 * 400 / 0.5);
        QTest::newRow("a 1.00 from rest") << false << 100 << 0 << 0 << std::sqrt(2 * 400 / 1.0);
        QTest::newRow("a 1.00 from 220 m") << false << 100 << 0 << 11 << std::sqrt(2 * 180 / 1.0);
        QTest::newRow("a 0 at 8 m/s") << false << 0 << 80 << 0 << 400 / 8.0;
        QTest::newRow("a 0 at 1 m/s from 380 m") << false << 0 << 10 << 19 << 20 / 1.0;
        // 0.1 t² + 8 t = 400.
        QTest::newRow("defaults") << false << 20 << 80 << 0 << (std::sqrt(64 + 4 * 0.1 * 400) - 8) / 0.2;
        QTest::newRow("uniform 1 m/s") << true << 100 << 0 << 0 << 40 / 1.0;
        QTest::newRow("uniform 0.5 m/s from 20 m") << true << 50 << 0 << 10 << 20 / 0.5;
    }
    void uniformTimeToEndMark() {
        QFETCH(bool, uniform);
        QFETCH(int, a);
        QFETCH(int, v0);
        QFETCH(int, mark);
        QFETCH(double, seconds);
        EnsureForm(UniformMotionWindow);
        (uniform ? UniformMotionWindow->RadioButton1 : UniformMotionWindow->RadioButton2)->setChecked(true);
        UniformMotionWindow->Scr_V2->setValue(a);
        UniformMotionWindow->Scr_V1->setValue(v0);
        UniformMotionWindow->Scr_Weg->setValue(mark);
        const double pass =
            uniform ? TUniformMotionWindow::UniformPassSeconds : TUniformMotionWindow::AcceleratedPassSeconds;
        int passes = 0, atMark = 0;
        double last = BodyX1;
        bool forward = true;
        RunToEnd(UniformMotionWindow.data(), UniformMotionWindow->Run, [&] {
            ++passes;
            forward = forward && BodyX1 > last;
            last = BodyX1;
            if (atMark == 0 && BodyX1 >= BodyX2) atMark = passes;
        });
        QVERIFY(forward);
        QVERIFY2(atMark > 0, qPrintable(QStringLiteral("%1 passes, the car at %2").arg(passes).arg(BodyX1)));
        // The mark is passed between the last pass before it and the first at or past it.
        QVERIFY2((atMark - 1) * pass < seconds + 1e-9 && seconds <= atMark * pass + 1e-9,
                 qPrintable(QStringLiteral("at the mark after %1 s, not %2 s").arg(atMark * pass).arg(seconds)));
    }

    // Repeat mode runs pass after pass; Esc during the run closes the window.
    void uniformRepeatAndEsc() {
        int passesSeen = 0;
        QVERIFY(OpenAndEsc<TUniformMotionWindow>(QStringLiteral("GleichfrmigeBewegung1"), UniformMotionWindow,
                                                 [&](TUniformMotionWindow* w) {
                                                     w->CheckBox1->setChecked(true);
                                                     w->RadioButton1->setChecked(true);
                                                     w->Scr_V2->setValue(100); // 0.5 per pass: a pass takes 44 passes
                                                     w->Run.PauseMs = 0;
                                                     double last = -100;
                                                     RunUntil(w, [&] {
                                                         if (BodyX1 < last) ++passesSeen;
                                                         last = BodyX1;
                                                         return passesSeen >= 2;
                                                     });
                                                 }));
        QVERIFY(passesSeen >= 2);
    }

    // A run to the end: the whole pass stands on both diagrams. Its time, from the closed form of the road the car
    // drives (22 - mark world units, 20 m each accelerated, 2 m uniform: a t² / 2 + v0 t = road, or v t = road),
    // lies on the time axis, which ends at a round time (whole numbers at its five numbered divisions, 40 s or more)
    // set before the run starts; each curve reaches along it to the car's own time at the end, worked out from where
    // the car stands, inside the plot, at the values of the closed form on the axes the diagram numbers: s = a t² / 2
    // + v0 t + 20 m * mark, v = a t + v0 (uniform: s = v t + 2 m * mark, v constant), over the ends of every slider
    // (a = 0, v0 = 8 m/s: 55 s; a = 0.1 m/s² from rest: 94 s; the longest, 4400 s, at the least speed).
    void uniformDiagramsHoldTheRun_data() {
        QTest::addColumn<bool>("uniform");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("v0");
        QTest::addColumn<int>("mark");
        for (const int a : {0, 1, 10, 20, 100})
            for (const int v0 : {0, 1, 80, 400})
                for (const int mark : {0, 11, 21})
                    if ((a > 0 || v0 > 0) && (a != 10 || v0 == 0) && (v0 != 1 || a == 0))
                        QTest::addRow("accelerated a %d v0 %d mark %d", a, v0, mark) << false << a << v0 << mark;
        for (const int v : {1, 20, 100})
            for (const int mark : {0, 11, 21})
                QTest::addRow("uniform v %d mark %d", v, mark) << true << v << 0 << mark;
    }
    void uniformDiagramsHoldTheRun() {
        QFETCH(bool, uniform);
        QFETCH(int, a);
        QFETCH(int, v0);
        QFETCH(int, mark);
        EnsureForm(UniformMotionWindow);
        (uniform ? UniformMotionWindow->RadioButton1 : UniformMotionWindow->RadioButton2)->setChecked(true);
        UniformMotionWindow->Scr_V2->setValue(a);
        UniformMotionWindow->Scr_V1->setValue(v0);
        UniformMotionWindow->Scr_Weg->setValue(mark);
        const double acc = a / 100.0, v = v0 / 10.0;
        const double road = (22 - mark) * (uniform ? 2 : 20);
        const double passTime = uniform   ? road / acc
                                : acc > 0 ? (std::sqrt(v * v + 2 * acc * road) - v) / acc
                                          : road / v;
        // The time axis's numbers as a picture writes them: below the plot, right of the value numbers.
        const auto timeNumbers = [](PaintBox* box, void (*draw)(PaintBox*)) {
            QList<double> numbers;
            for (const PictureText& text : MarksOf(box, [&] { draw(box); }).Texts)
                if (text.Ink.top() > 45 + 110 && text.Ink.right() >= 45 - 10 && !text.Text.contains(QLatin1Char('[')))
                    numbers << text.Text.trimmed().toDouble();
            std::sort(numbers.begin(), numbers.end());
            return numbers;
        };
        const QList<double> before = timeNumbers(UniformMotionWindow->PaintBox2, DrawDistanceDiagram);
        QVERIFY(RunToEnd(UniformMotionWindow.data(), UniformMotionWindow->Run) > 0);
        QVERIFY(BodyX1 >= 12 - mark - 2 - 1e-9);
        const double covered = (BodyX1 + 10) * (uniform ? 2 : 20);
        const double carTime = uniform   ? covered / acc
                               : acc > 0 ? (std::sqrt(v * v + 2 * acc * covered) - v) / acc
                                         : covered / v;
        // The car's time at the end is that of the closed form, to within the step that took it past.
        const double step =
            uniform ? TUniformMotionWindow::UniformPassSeconds : TUniformMotionWindow::AcceleratedPassSeconds;
        QVERIFY2(
            carTime >= passTime - 1e-6 && carTime < passTime + step + 1e-6,
            qPrintable(QStringLiteral("the pass ends at %1 s, the car's time is %2 s").arg(passTime).arg(carTime)));
        const double s0 = mark * (uniform ? 2 : 20);
        const auto distance = [&](double t) { return uniform ? acc * t + s0 : acc * t * t / 2 + v * t + s0; };
        const auto velocity = [&](double t) { return uniform ? acc : acc * t + v; };
        struct Diagram {
            PaintBox* box;
            void (*draw)(PaintBox*);
            int plotWidth; // of the layout: the plot starts at (45, 45) and is 110 high
            std::function<double(double)> value;
            QRgb colour;
        };
        const Diagram diagrams[] = {{UniformMotionWindow->PaintBox2, DrawDistanceDiagram, 257, distance, 0xFF0000u},
                                    {UniformMotionWindow->PaintBox3, DrawVelocityDiagram, 255, velocity, 0x0000FFu}};
        for (const Diagram& d : diagrams) {
            SimStopped = false; // the picture the run left
            const QList<double> times = timeNumbers(d.box, d.draw);
            QCOMPARE(times, before);
            QCOMPARE(times.size(), 6);
            const double tEnd = times.last();
            for (int i = 0; i < times.size(); ++i)
                QVERIFY2(times[i] == tEnd * i / 5 && times[i] == std::floor(times[i]),
                         qPrintable(QStringLiteral("time numbers %1").arg(QString::number(times[i]))));
            QVERIFY2(carTime <= tEnd && tEnd >= 40 && (tEnd == 40 || tEnd < 1.5 * carTime),
                     qPrintable(QStringLiteral("a pass of %1 s on a time axis to %2 s").arg(carTime).arg(tEnd)));
            // The numbers of the value axis as the picture wrote them: 0 at the bottom, the top at row 45.
            const PictureMarks marks = MarksOf(d.box, [&] { d.draw(d.box); });
            double top = -1;
            for (const PictureText& text : marks.Texts)
                if (text.Ink.right() < 45) top = std::max(top, text.Text.trimmed().toDouble());
            QVERIFY2(d.value(0) >= 0 && d.value(carTime) <= top + 1e-9,
                     qPrintable(QStringLiteral("%1 over %2").arg(d.value(carTime)).arg(top)));
            const QImage picture = d.box->Picture();
            const QRect plot(45, 45, d.plotWidth + 1, 111);
            int right = -1, rightY = -1;
            // The curve's colour left of the time axis's head and below the value axis's head.
            for (int y = 36; y < picture.height(); ++y)
                for (int x = 0; x <= 45 + d.plotWidth + 5; ++x) {
                    if ((picture.pixel(x, y) & 0xFFFFFF) != d.colour) continue;
                    QVERIFY2(plot.contains(x, y), qPrintable(QStringLiteral("curve at %1, %2").arg(x).arg(y)));
                    if (x > right) right = x, rightY = y;
                }
            const double endColumn = 45 + d.plotWidth * carTime / tEnd;
            QVERIFY2(std::abs(right - endColumn) <= 2,
                     qPrintable(QStringLiteral("curve ends at column %1, the car's %2 s at %3 on an axis to %4 s")
                                    .arg(right)
                                    .arg(carTime)
                                    .arg(endColumn)
                                    .arg(tEnd)));
            const double endRow = 45 + (top - d.value((right - 45) * tEnd / d.plotWidth)) / top * 110;
            QVERIFY2(std::abs(rightY - endRow) <= 2,
                     qPrintable(QStringLiteral("end at row %1, not %2").arg(rightY).arg(endRow)));
        }
        SimStopped = true;
    }

    // The texts of both diagrams stand free of the grid, the axes and the frame, at the opening and after a run.
    void uniformDiagramTextsFree() {
        EnsureForm(UniformMotionWindow);
        const auto check = [](PaintBox* box, void (*draw)(PaintBox*), const char* state) {
            const PictureMarks marks = MarksOf(box, [&] { draw(box); });
            QVERIFY(!TextsCalled(marks, QStringLiteral("t in [s]")).isEmpty());
            for (const PictureText& text : marks.Texts)
                if (const PictureLine* line = LineThrough(marks, text))
                    QFAIL(qPrintable(QStringLiteral("%1: \"%2\" met by the line (%3,%4)-(%5,%6)")
                                         .arg(state, text.Text)
                                         .arg(line->Line.x1())
                                         .arg(line->Line.y1())
                                         .arg(line->Line.x2())
                                         .arg(line->Line.y2())));
        };
        check(UniformMotionWindow->PaintBox2, DrawDistanceDiagram, "opening");
        check(UniformMotionWindow->PaintBox3, DrawVelocityDiagram, "opening");
        RunToEnd(UniformMotionWindow.data(), UniformMotionWindow->Run);
        SimStopped = false;
        check(UniformMotionWindow->PaintBox2, DrawDistanceDiagram, "run");
        check(UniformMotionWindow->PaintBox3, DrawVelocityDiagram, "run");
    }

    // ---- linear momentum

    void momentumDefaults() {
        EnsureForm(LinearMomentumWindow);
        QCOMPARE(LinearMomentumWindow->Label19->text(), QStringLiteral("Momentum before collision:"));
        QCOMPARE(LinearMomentumWindow->Label22->text(), QStringLiteral("Energy before collision:"));
        QCOMPARE(LinearMomentumWindow->Label20->text(), QStringLiteral("p1 = 50.00 kg·m/s"));
        QCOMPARE(LinearMomentumWindow->Label21->text(), QStringLiteral("p2 = -44.00 kg·m/s"));
        QCOMPARE(LinearMomentumWindow->Label23->text(), QStringLiteral("E1 = 250.00 J"));
        QCOMPARE(LinearMomentumWindow->Label24->text(), QStringLiteral("E2 = 176.00 J"));
        QCOMPARE(LinearMomentumWindow->Label6->text(), QStringLiteral("-8.0 m/s"));
        QVERIFY(LinearMomentumWindow->Label26->text().isEmpty());
    }

    // An elastic collision keeps momentum and kinetic energy; an inelastic one keeps momentum only.
    void collisionsKeepMomentum_data() {
        QTest::addColumn<double>("m1");
        QTest::addColumn<double>("u1");
        QTest::addColumn<double>("m2");
        QTest::addColumn<double>("u2");
        QTest::newRow("defaults") << 5.0 << 10.0 << 5.5 << -8.0;
        QTest::newRow("heavy on light") << 10.0 << 10.0 << 1.0 << -8.0;
        QTest::newRow("light on heavy") << 1.0 << 20.0 << 10.0 << -5.0;
        QTest::newRow("equal masses") << 3.0 << 7.0 << 3.0 << -12.0;
        QTest::newRow("one comes to rest") << 10.0 << 5.0 << 2.0 << -10.0;
    }
    void collisionsKeepMomentum() {
        QFETCH(double, m1);
        QFETCH(double, u1);
        QFETCH(double, m2);
        QFETCH(double, u2);
        const TCollision e = ElasticCollision(m1, u1, m2, u2);
        QVERIFY(std::abs(m1 * e.W1 + m2 * e.W2 - (m1 * u1 + m2 * u2)) < 1e-9);
        QVERIFY(std::abs(m1 * e.W1 * e.W1 + m2 * e.W2 * e.W2 - (m1 * u1 * u1 + m2 * u2 * u2)) < 1e-9);
        QVERIFY(e.W1 <= e.W2); // they part
        const double v = InelasticVelocity(m1, u1, m2, u2);
        QVERIFY(std::abs((m1 + m2) * v - (m1 * u1 + m2 * u2)) < 1e-9);
    }

    // A run done once: the velocities after the collision are shown while the carts part and stay at the end, and
    // each cart goes the way its own velocity says.
    void momentumRun_data() {
        QTest::addColumn<int>("v1");
        QTest::addColumn<int>("v2");
        QTest::addColumn<int>("m1");
        QTest::addColumn<int>("m2");
        QTest::addColumn<bool>("elastic");
        QTest::addColumn<QString>("after1");
        QTest::addColumn<QString>("after2");
        QTest::addColumn<int>("direction1");
        QTest::addColumn<int>("direction2");
        QTest::newRow("defaults elastic") << 100 << 80 << 50 << 55 << true << "v1 = -8.86 m/s" << "v2 = 9.14 m/s" << -1
                                          << 1;
        QTest::newRow("both right") << 100 << 80 << 100 << 10 << true << "v1 = 6.73 m/s" << "v2 = 24.73 m/s" << 1 << 1;
        QTest::newRow("cart 1 stops") << 50 << 100 << 100 << 20 << true << "v1 = 0.00 m/s" << "v2 = 15.00 m/s" << 0
                                      << 1;
        QTest::newRow("defaults inelastic") << 100 << 80 << 50 << 55 << false << "v1 = 0.57 m/s" << "v2 = 0.57 m/s"
                                            << 1 << 1;
        QTest::newRow("inelastic left") << 60 << 100 << 50 << 50 << false << "v1 = -2.00 m/s" << "v2 = -2.00 m/s"
                                        << -1 << -1;
    }
    void momentumRun() {
        QFETCH(int, v1);
        QFETCH(int, v2);
        QFETCH(int, m1);
        QFETCH(int, m2);
        QFETCH(bool, elastic);
        QFETCH(QString, after1);
        QFETCH(QString, after2);
        QFETCH(int, direction1);
        QFETCH(int, direction2);
        SetCollision(v1, v2, m1, m2, elastic);
        int longestPause = 0;
        const auto pause = LinearMomentumWindow->Run.Pause;
        LinearMomentumWindow->Run.Pause = [&] {
            longestPause = std::max(longestPause, pause());
            return 0;
        };
        QString shown1, shown2;
        double impact1 = 0, impact2 = 0;
        const auto step = LinearMomentumWindow->Run.Step;
        LinearMomentumWindow->Run.Step = [&] {
            const bool wasApproach = LinearMomentumWindow->Phase() != TLinearMomentumWindow::Separation;
            step();
            if (wasApproach && LinearMomentumWindow->Phase() == TLinearMomentumWindow::Separation) {
                shown1 = LinearMomentumWindow->Label26->text();
                shown2 = LinearMomentumWindow->Label27->text();
                impact1 = BodyX1;
                impact2 = BodyX2;
                const double p = m1 / 10.0 * SharedValue1 + m2 / 10.0 * SharedValue2;
                QVERIFY(std::abs(p - (m1 * v1 - m2 * v2) / 100.0) < 1e-9);
            }
        };
        LinearMomentumWindow->Btn_Sim->click();
        QCOMPARE(shown1, after1);
        QCOMPARE(shown2, after2);
        const auto direction = [](double d) { return d > 1e-9 ? 1 : d < -1e-9 ? -1 : 0; };
        QCOMPARE(direction(BodyX1 - impact1), direction1);
        QCOMPARE(direction(BodyX2 - impact2), direction2);
        QVERIFY(BodyX2 - BodyX1 >= 0.8 - 1e-9);
        QVERIFY(BodyX1 >= -10 && BodyX2 <= 10);
        QCOMPARE(LinearMomentumWindow->Label26->text(), after1);
        QCOMPARE(LinearMomentumWindow->Label27->text(), after2);
        QVERIFY(LinearMomentumWindow->Scr_V1->isEnabled());
        QVERIFY(longestPause <= 200);
    }

    // After the collision the momenta and energies beside the velocities after it are those after it, and say so:
    // each p is m times the v shown, each E is m v² / 2; together they keep the momentum before (and, elastic,
    // the energy). Origin brings back the values before, named so.
    void momentumValuesOfOneMoment_data() {
        QTest::addColumn<int>("v1");
        QTest::addColumn<int>("v2");
        QTest::addColumn<int>("m1");
        QTest::addColumn<int>("m2");
        QTest::addColumn<bool>("elastic");
        QTest::newRow("defaults elastic") << 100 << 80 << 50 << 55 << true;
        QTest::newRow("both right") << 100 << 80 << 100 << 10 << true;
        QTest::newRow("defaults inelastic") << 100 << 80 << 50 << 55 << false;
        QTest::newRow("inelastic left") << 60 << 100 << 50 << 50 << false;
    }
    void momentumValuesOfOneMoment() {
        QFETCH(int, v1);
        QFETCH(int, v2);
        QFETCH(int, m1);
        QFETCH(int, m2);
        QFETCH(bool, elastic);
        SetCollision(v1, v2, m1, m2, elastic);
        // The number after "= " of a label.
        const auto value = [](const QLabel* label) { return label->text().section(u' ', 2, 2).toDouble(); };
        QStringList captions;
        double p1 = 0, p2 = 0, e1 = 0, e2 = 0, w1 = 0, w2 = 0;
        // The values, not the pace: the run goes without its pauses.
        const auto pause = LinearMomentumWindow->Run.Pause;
        LinearMomentumWindow->Run.Pause = [] { return 0; };
        RunToEnd(LinearMomentumWindow.data(), LinearMomentumWindow->Run, [&] {
            if (!captions.isEmpty() || LinearMomentumWindow->Label26->text().isEmpty()) return;
            captions << LinearMomentumWindow->Label19->text() << LinearMomentumWindow->Label22->text();
            w1 = value(LinearMomentumWindow->Label26);
            w2 = value(LinearMomentumWindow->Label27);
            p1 = value(LinearMomentumWindow->Label20);
            p2 = value(LinearMomentumWindow->Label21);
            e1 = value(LinearMomentumWindow->Label23);
            e2 = value(LinearMomentumWindow->Label24);
        });
        LinearMomentumWindow->Run.Pause = pause;
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Momentum after collision:"), QStringLiteral("Energy after collision:")}));
        const double mass1 = m1 / 10.0, mass2 = m2 / 10.0, u1 = v1 / 10.0, u2 = -v2 / 10.0;
        // The velocities shown are rounded to 0.005 m/s.
        QVERIFY2(std::abs(p1 - mass1 * w1) <= mass1 * 0.005 + 0.005, qPrintable(QString::number(p1)));
        QVERIFY2(std::abs(p2 - mass2 * w2) <= mass2 * 0.005 + 0.005, qPrintable(QString::number(p2)));
        QVERIFY(std::abs(e1 - mass1 * w1 * w1 / 2) <= mass1 * std::abs(w1) * 0.005 + 0.01);
        QVERIFY(std::abs(e2 - mass2 * w2 * w2 / 2) <= mass2 * std::abs(w2) * 0.005 + 0.01);
        QVERIFY(std::abs(p1 + p2 - (mass1 * u1 + mass2 * u2)) <= 0.01);
        const double before = (mass1 * u1 * u1 + mass2 * u2 * u2) / 2;
        if (elastic)
            QVERIFY(std::abs(e1 + e2 - before) <= 0.01);
        else
            QVERIFY(e1 + e2 < before);
        LinearMomentumWindow->bsSkinButton1->setEnabled(true);
        LinearMomentumWindow->bsSkinButton1->click();
        QCOMPARE(LinearMomentumWindow->Label19->text(), QStringLiteral("Momentum before collision:"));
        QCOMPARE(value(LinearMomentumWindow->Label20), mass1 * u1);
    }

    // What a run ended with stays until a setting changes: the velocities, momenta and energies after the
    // collision, named for their moment, also when Stop ends the run while the carts part; the blue arrows of the
    // velocities before it stay away meanwhile. A slider, the other kind of collision or Origin brings back the
    // values before it.
    void momentumKeepsWhatTheRunEndedWith_data() {
        QTest::addColumn<bool>("elastic");
        QTest::addColumn<bool>("stopWhileParting");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("after");
        // v1 20, v2 -20 m/s, m1 1.0, m2 10.0 kg.
        const QStringList elastic{"v1 = -52.73 m/s",     "v2 = -12.73 m/s", "p1 = -52.73 kg·m/s",
                                  "p2 = -127.27 kg·m/s", "E1 = 1390.08 J",  "E2 = 809.92 J"};
        const QStringList inelastic{"v1 = -16.36 m/s",     "v2 = -16.36 m/s", "p1 = -16.36 kg·m/s",
                                    "p2 = -163.64 kg·m/s", "E1 = 133.88 J",   "E2 = 1338.84 J"};
        QTest::newRow("elastic, slider") << true << false << "slider" << elastic;
        QTest::newRow("elastic, stopped while parting, kind") << true << true << "kind" << elastic;
        QTest::newRow("inelastic, Origin") << false << false << "origin" << inelastic;
    }
    void momentumKeepsWhatTheRunEndedWith() {
        QFETCH(bool, elastic);
        QFETCH(bool, stopWhileParting);
        QFETCH(QString, change);
        QFETCH(QStringList, after);
        SetCollision(200, 200, 10, 100, elastic);
        TLinearMomentumWindow* f = LinearMomentumWindow.data();
        const auto panel = [f] {
            return QStringList{f->Label26->text(), f->Label27->text(), f->Label20->text(),
                               f->Label21->text(), f->Label23->text(), f->Label24->text()};
        };
        const QStringList before = panel();
        // The blue velocity arrows' pixels (also where the scheme's gradient darkens them).
        const auto arrowPixels = [f] {
            DrawSimulation(f->Paintbox2);
            const QImage picture = f->Paintbox2->Picture();
            int n = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    n += qRed(p) < 0x40 && qGreen(p) < 0x40 && qBlue(p) >= 0x80;
                }
            return n;
        };
        QVERIFY(arrowPixels() > 0);
        f->Run.Pause = [] { return 0; };
        int parting = 0;
        RunToEnd(f, f->Run, [&] {
            if (stopWhileParting && f->Phase() == TLinearMomentumWindow::Separation && ++parting == 20)
                f->Btn_Sim->click();
        });
        QCOMPARE(f->Btn_Sim->text(), TSimRun::StartCaption);
        QCOMPARE(panel(), after);
        QCOMPARE(f->Label19->text(), QStringLiteral("Momentum after collision:"));
        QVERIFY(f->ShowsAfterCollision());
        QCOMPARE(arrowPixels(), 0);
        // A repaint keeps them.
        f->Timer2Timer();
        QCOMPARE(panel(), after);
        if (change == QLatin1String("slider")) {
            f->Scr_M1->setValue(11);
            f->Scr_M1->setValue(10);
        } else if (change == QLatin1String("kind")) {
            (elastic ? f->RadioButton2 : f->RadioButton1)->click();
            (elastic ? f->RadioButton1 : f->RadioButton2)->click();
        } else {
            f->bsSkinButton1->click();
        }
        QCOMPARE(panel(), before);
        QCOMPARE(f->Label19->text(), QStringLiteral("Momentum before collision:"));
        QVERIFY(!f->ShowsAfterCollision());
        QVERIFY(arrowPixels() > 0);
    }

    // Equal and opposite momenta: the joined carts stop where they meet and the run ends there.
    void inelasticAtRest() {
        EnsureForm(LinearMomentumWindow);
        LinearMomentumWindow->CheckBox1->setChecked(true);
        LinearMomentumWindow->RadioButton2->setChecked(true);
        LinearMomentumWindow->Scr_M1->setValue(40);
        LinearMomentumWindow->Scr_V1->setValue(100);
        LinearMomentumWindow->Scr_M2->setValue(50);
        LinearMomentumWindow->Scr_V2->setValue(80);
        LinearMomentumWindow->Run.Pause = [] { return 0; };
        LinearMomentumWindow->Btn_Sim->click();
        QCOMPARE(LinearMomentumWindow->Label26->text(), QStringLiteral("v1 = 0.00 m/s"));
        QCOMPARE(LinearMomentumWindow->Label27->text(), QStringLiteral("v2 = 0.00 m/s"));
        QVERIFY(BodyX2 - BodyX1 <= 0.8 + 1e-9);
        QCOMPARE(LinearMomentumWindow->Btn_Sim->text(), TSimRun::StartCaption);
    }

    // A nearly even inelastic collision parts the carts slowly, but a pass never pauses longer than 200 ms.
    void slowPartingPausesAtMost200() {
        EnsureForm(LinearMomentumWindow);
        LinearMomentumWindow->CheckBox1->setChecked(true);
        LinearMomentumWindow->RadioButton2->setChecked(true);
        LinearMomentumWindow->Scr_M1->setValue(100);
        LinearMomentumWindow->Scr_M2->setValue(100);
        LinearMomentumWindow->Scr_V1->setValue(51);
        LinearMomentumWindow->Scr_V2->setValue(50);
        int longest = 0;
        const auto pause = LinearMomentumWindow->Run.Pause;
        LinearMomentumWindow->Run.Pause = [&] {
            longest = std::max(longest, pause());
            return 0;
        };
        LinearMomentumWindow->Run.Step = [&, step = LinearMomentumWindow->Run.Step] {
            step();
            if (LinearMomentumWindow->Phase() == TLinearMomentumWindow::Separation) SimStopped = true;
        };
        LinearMomentumWindow->Btn_Sim->click();
        QCOMPARE(longest, 200);
    }

    void momentumEscDuringRun() {
        QVERIFY(OpenAndEsc<TLinearMomentumWindow>(QStringLiteral("Impulssatz1"), LinearMomentumWindow,
                                                  [](TLinearMomentumWindow* w) {
                                                      w->Scr_M1->setValue(70);
                                                      int steps = 0;
                                                      RunUntil(w, [&] { return ++steps > 3; });
                                                      QVERIFY(steps > 3);
                                                  }));
    }

    // ---- free fall

    // Calculate: the table and the velocity after the calculation time, every 0.1 s. Without drag s = g t² / 2
    // (0.049, 4.905 and 490.5 m at 0.1, 1 and 10 s); with drag s = vt² / g ln cosh(g t / vt).
    void freeFallCalculate_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QStringList>("row10");
        QTest::addColumn<QString>("distance");
        QTest::newRow("k 1") << 100 << "9.905 m/s = 35.656 km/h" << QStringList{"0.1", "0.04897", "0.97780"}
                             << QStringList{"1.0", "4.26530", "7.50325"} << "92.11397";
        QTest::newRow("k 0") << 0 << "98.100 m/s = 353.160 km/h" << QStringList{"0.1", "0.04905", "0.98100"}
                             << QStringList{"1.0", "4.90500", "9.81000"} << "490.50000";
        QTest::newRow("k 5") << 500 << "4.429 m/s = 15.946 km/h" << QStringList{"0.1", "0.04865", "0.96527"}
                             << QStringList{"1.0", "3.06685", "4.32508"} << "42.90817";
    }
    void freeFallCalculate() {
        QFETCH(int, position);
        QFETCH(QString, limit);
        QFETCH(QStringList, row1);
        QFETCH(QStringList, row10);
        QFETCH(QString, distance);
        EnsureForm(FreeFallWindow);
        QCOMPARE(FreeFallWindow->Label9->text(), QStringLiteral("Current velocity:"));
        FreeFallWindow->ScrollBar1->setValue(position);
        FreeFallWindow->Btn_Berechnen->click();
        QCOMPARE(FreeFallWindow->Label8->text(), limit);
        QCOMPARE(FreeFallWindow->Label7->text(), QStringLiteral("Final velocity after 10 s:"));
        QCOMPARE(FreeFallWindow->ListBox1->count(), 100);
        QCOMPARE(FreeFallWindow->ListBox1->item(0)->text().split(QLatin1Char('\t')), row1);
        QCOMPARE(FreeFallWindow->ListBox1->item(9)->text().split(QLatin1Char('\t')), row10);
        const QStringList last = FreeFallWindow->ListBox1->item(99)->text().split(QLatin1Char('\t'));
        QCOMPARE(last[0], QStringLiteral("10.0"));
        QCOMPARE(last[1], distance);
    }

    // A time typed and not yet taken is taken before a wheel notch moves the air resistance, as a press on the slider
    // takes it: whatever ends the field afterwards, the diagram's time axis is that of the time shown.
    void freeFallWheelTakesTheTypedTime_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void freeFallWheelTakesTheTypedTime() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        EnsureForm(FreeFallWindow);
        TFreeFallWindow* form = FreeFallWindow;
        TMaskEdit* edit = form->Ed_Zeit;
        QVERIFY(TypedThenWheel(form, edit, QStringLiteral("50"), form->ScrollBar1));
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(edit->text().trimmed(), QStringLiteral("50"));
        QCOMPARE(form->DiagramTime(), 50);
        QCOMPARE(XR, FallDiagramTime(50));
    }

    // The steps agree with a fine Runge-Kutta integration of a = g - k v² / 10 (a second method) and tend to the
    // terminal velocity sqrt(10 g / k).
    void freeFallAgainstExactSolution_data() {
        QTest::addColumn<double>("k");
        QTest::newRow("k 0") << 0.0;
        QTest::newRow("k 0.5") << 0.5;
        QTest::newRow("k 1") << 1.0;
        QTest::newRow("k 3") << 3.0;
    }
    void freeFallAgainstExactSolution() {
        QFETCH(double, k);
        const double g = 9.81;
        const auto derivative = [&](double v) { return g - k * v * v / 10; };
        double s = 0, v = 0;
        const int substeps = 100;
        const double h = FallStep / substeps;
        TFallState state;
        for (int i = 0; i < 300; ++i) {
            for (int j = 0; j < substeps; ++j) {
                const double k1 = derivative(v), k2 = derivative(v + h / 2 * k1), k3 = derivative(v + h / 2 * k2),
                             k4 = derivative(v + h * k3);
                s += h * (v + h / 6 * (k1 + k2 + k3));
                v += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
            }
            state.Step(k);
            QVERIFY2(std::abs(state.V - v) < 1e-9 * std::max(1.0, v), qPrintable(QString::number(state.T)));
            QVERIFY2(std::abs(state.S - s) < 1e-8 * std::max(1.0, s), qPrintable(QString::number(state.T)));
        }
        QCOMPARE(state.T, 30.0);
        if (k > 0) QVERIFY(std::abs(state.V - std::sqrt(10 * g / k)) < 1e-6);
    }

    // Start: the silent pass shows the final velocity at once; the animated pass fills the table; a stop
    // keeps the rows so far. The time field is read without its blanks; an empty field becomes 1.
    void freeFallRun() {
        EnsureForm(FreeFallWindow);
        FreeFallWindow->ScrollBar1->setValue(0);
        FreeFallWindow->Ed_Zeit->SetText(QStringLiteral(" 2  "));
        FreeFallWindow->Run.PauseMs = 0;
        QString limitAtFirstStep;
        int steps = 0;
        const auto step = FreeFallWindow->Run.Step;
        FreeFallWindow->Run.Step = [&] {
            if (steps == 0) limitAtFirstStep = FreeFallWindow->Label8->text();
            step();
            if (++steps == 5) FreeFallWindow->Btn_Sim->click(); // Stop
        };
        FreeFallWindow->Btn_Sim->click();
        QCOMPARE(limitAtFirstStep, QStringLiteral("19.620 m/s = 70.632 km/h"));
        QCOMPARE(FreeFallWindow->ListBox1->count(), 5);
        QCOMPARE(FreeFallWindow->Label10->text(), QStringLiteral("0.5 s"));
        QCOMPARE(FreeFallWindow->Label12->text(), QStringLiteral("v = 4.90500 m/s = 17.658 km/h"));
        QCOMPARE(FreeFallWindow->Label14->text(), QStringLiteral("s = 1.23 m"));
        QCOMPARE(FallTime, 0.5);
        QVERIFY(FreeFallWindow->ScrollBar1->isEnabled());
        // The whole run of 10 s without drag ends at 98.1 m/s and g t² / 2 = 490.5 m.
        FreeFallWindow->Ed_Zeit->SetText(QStringLiteral("10"));
        FreeFallWindow->Run.Step = step;
        FreeFallWindow->Btn_Sim->click();
        QCOMPARE(FreeFallWindow->ListBox1->count(), 100);
        QCOMPARE(FreeFallWindow->Label14->text(), QStringLiteral("s = 490.50 m"));
        FreeFallWindow->bsSkinButton1->click();
        QCOMPARE(FreeFallWindow->Label12->text(), QStringLiteral("v = 0 m/s = 0 km/h"));
        QCOMPARE(FallVelocity, 0.0);

        FreeFallWindow->Ed_Zeit->SetText(QString());
        FreeFallWindow->Ed_ZeitExit();
        QCOMPARE(RemoveBlanks(FreeFallWindow->Ed_Zeit->text()), QStringLiteral("1"));
        FreeFallWindow->Ed_Zeit->SetText(QStringLiteral("0"));
        FreeFallWindow->ListBox1->clear();
        FreeFallWindow->Btn_Berechnen->click();
        QCOMPARE(FreeFallWindow->ListBox1->count(), 0);
    }

    // The curve starts at v = 0 and follows the closed form; the diagram's limits hold it (without drag a 10 s fall
    // reaches 98.1 m/s, the 20 s of the diagram 196.2 m/s); the point sits on it.
    void freeFallCurve_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("time");
        QTest::addColumn<double>("xr");
        QTest::addColumn<double>("yo");
        QTest::newRow("k 0, 10 s") << 0 << "10" << 20.0 << 200.0;
        QTest::newRow("k 1, 10 s") << 100 << "10" << 20.0 << 20.0;
        QTest::newRow("k 0, 30 s") << 0 << "30" << 50.0 << 500.0;
        QTest::newRow("k 0.05, 10 s") << 5 << "10" << 20.0 << 50.0;
    }
    void freeFallCurve() {
        QFETCH(int, position);
        QFETCH(QString, time);
        QFETCH(double, xr);
        QFETCH(double, yo);
        EnsureForm(FreeFallWindow);
        FreeFallWindow->ScrollBar1->setValue(position);
        FreeFallWindow->Ed_Zeit->SetText(time);
        FreeFallWindow->TakeNumberEntry(FreeFallWindow->Ed_Zeit);
        const double k = position / 100.0;
        const double t1 = 1;
        FallTime = t1;
        FallVelocity = FallAt(t1, k).V;
        DrawSimulation(FreeFallWindow->PaintBox2);
        const QImage picture = FreeFallWindow->PaintBox2->Picture();
        // The scene layer sits 30 px right and 25 px down; the plot has 353 x 196 pixels.
        const auto px = [&](double t) { return int(std::nearbyint(30 + t / (xr / 353))); };
        const auto py = [&](double v) { return int(std::nearbyint(25 + (yo - v) / (yo / 196))); };
        const auto blackNear = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                if ((picture.pixel(x, y + dy) & 0xFFFFFF) == 0) return true;
            return false;
        };
        QVERIFY(blackNear(px(0), py(0)));
        for (const double t : {0.25 * xr, 0.5 * xr, 0.95 * xr})
            QVERIFY2(blackNear(px(t), py(FallAt(t, k).V)), qPrintable(QString::number(t)));
        QCOMPARE(picture.pixel(px(t1) + 1, py(FallVelocity)) & 0xFFFFFF, 0x008000u);
        FreeFallWindow->Ed_Zeit->SetText(QStringLiteral("10"));
        FreeFallWindow->TakeNumberEntry(FreeFallWindow->Ed_Zeit);
    }

    // A repaint while a new time is being typed keeps the diagram of the time taken; taking the entry scales it.
    void freeFallDiagramWaitsForTheEntry() {
        EnsureForm(FreeFallWindow);
        FreeFallWindow->Ed_Zeit->SetText(QStringLiteral("10"));
        FreeFallWindow->TakeNumberEntry(FreeFallWindow->Ed_Zeit);
        DrawSimulation(FreeFallWindow->PaintBox2);
        const QImage taken = FreeFallWindow->PaintBox2->Picture().copy();
        FreeFallWindow->Ed_Zeit->SetText(QStringLiteral("30"));
        DrawSimulation(FreeFallWindow->PaintBox2);
        QCOMPARE(FreeFallWindow->PaintBox2->Picture(), taken);
        FreeFallWindow->TakeNumberEntry(FreeFallWindow->Ed_Zeit);
        DrawSimulation(FreeFallWindow->PaintBox2);
        QVERIFY(FreeFallWindow->PaintBox2->Picture() != taken);
        FreeFallWindow->Ed_Zeit->SetText(QStringLiteral("10"));
        FreeFallWindow->TakeNumberEntry(FreeFallWindow->Ed_Zeit);
    }

    // ---- projectile motion

    void projectileDefaults() {
        OpenProjectile();
        QCOMPARE(ProjectileMotionWindow->windowTitle(), QStringLiteral("Projectile motion"));
        QCOMPARE(ProjectileMotionWindow->HelpContext(), 5600);
        QCOMPARE(ProjectileMotionWindow->Label6->text(), QStringLiteral("17.5 m/s"));
        QCOMPARE(ProjectileMotionWindow->Label7->text(), QStringLiteral("70.0 °"));
        QCOMPARE(ProjectileMotionWindow->Label16->text(), QStringLiteral("0 m"));
        QCOMPARE(ProjectileMotionWindow->Label4->text(), QStringLiteral("13.78"));
        QCOMPARE(ProjectileMotionWindow->Label5->text(), QStringLiteral("1.68"));
        QCOMPARE(ProjectileMotionWindow->Label8->text(), QStringLiteral("20.07"));
        QCOMPARE(ProjectileMotionWindow->Label9->text(), QStringLiteral("0"));
        QCOMPARE(ProjectileMotionWindow->Label10->text(), QStringLiteral("0.0"));
        QCOMPARE(ProjectileMotionWindow->Label11->text(), QStringLiteral("70.0"));
        QCOMPARE(ProjectileMotionWindow->Label12->text(), QStringLiteral("5.99"));
        QCOMPARE(ProjectileMotionWindow->Label14->text(), QStringLiteral("16.44"));
        QVERIFY(!ProjectileMotionWindow->bsSkinButton1->isEnabled());
        ProjectileMotionWindow->ScrollBar4->setValue(5);
        QCOMPARE(ProjectileMotionWindow->Label16->text(), QStringLiteral("0.5 m"));
        QCOMPARE(ProjectileMotionWindow->Label10->text(), QStringLiteral("0.5"));
        QCOMPARE(LaunchHeight, 0.5);
    }

    // The time shown beside the range is the time to the top (v0 sin α / g = 1.68 s, half the flight of 3.35 s) and
    // is named so, at the opening and after a mode change, left of its value.
    void projectileTimeToTheTop_data() {
        QTest::addColumn<bool>("viaHorizontal");
        QTest::newRow("opening") << false;
        QTest::newRow("after the horizontal throw") << true;
    }
    void projectileTimeToTheTop() {
        QFETCH(bool, viaHorizontal);
        OpenProjectile();
        if (viaHorizontal) {
            ProjectileMotionWindow->RadioButton2->setChecked(true);
            ProjectileMotionWindow->RadioButton1->setChecked(true);
        }
        QCOMPARE(ProjectileMotionWindow->Label25->text(), QStringLiteral("Time to the top in [s]:"));
        QCOMPARE(ProjectileMotionWindow->Label5->text(), QStringLiteral("1.68"));
        QVERIFY(std::abs(17.5 * std::sin(70 * std::numbers::pi / 180) / 9.81 - 1.68) < 0.005);
        ProjectileMotionWindow->Label25->adjustSize();
        QVERIFY(ProjectileMotionWindow->Label25->geometry().right() + 4 < ProjectileMotionWindow->Label5->x());
    }

    // The launch angle runs from 0.1° to 89.9° however the oblique mode was reached, as the help page says.
    void projectileAngleRange_data() { projectileTimeToTheTop_data(); }
    void projectileAngleRange() {
        QFETCH(bool, viaHorizontal);
        OpenProjectile();
        if (viaHorizontal) {
            ProjectileMotionWindow->RadioButton2->setChecked(true);
            ProjectileMotionWindow->RadioButton1->setChecked(true);
        }
        QCOMPARE(ProjectileMotionWindow->ScrollBar2->minimum(), 1);
        QCOMPARE(ProjectileMotionWindow->ScrollBar2->maximum(), 899);
        QCOMPARE(ProjectileMotionWindow->ScrollBar2->value(), 700);
        QCOMPARE(ProjectileMotionWindow->Label7->text(), QStringLiteral("70.0 °"));
    }

    // The horizontal throw: its own slider ranges and results; the body starts level at v0 from H.
    // A mode click brings the results of the mode even when the sliders keep their positions.
    void projectileHorizontal() {
        OpenProjectile();
        ProjectileMotionWindow->RadioButton2->setChecked(true);
        QCOMPARE(ProjectileMotionWindow->ScrollBar1->value(), 110);
        QCOMPARE(ProjectileMotionWindow->ScrollBar2->maximum(), 200);
        QCOMPARE(ProjectileMotionWindow->Label2->text(), QStringLiteral("Initial height h"));
        QCOMPARE(ProjectileMotionWindow->Label7->text(), QStringLiteral("15.0 m"));
        QCOMPARE(ProjectileMotionWindow->Label3->text(), QStringLiteral("Hor. distance in [m]:"));
        QCOMPARE(ProjectileMotionWindow->Label4->text(), QStringLiteral("19.24"));
        QVERIFY(ProjectileMotionWindow->Label5->text().isEmpty());
        QVERIFY(ProjectileMotionWindow->Label8->text().isEmpty());
        QVERIFY(ProjectileMotionWindow->ScrollBar4->isHidden());
        QCOMPARE(LaunchAngle, 0.0);
        // "Initial height h0:": the subscript and the colon follow the caption's text.
        QVERIFY(ProjectileMotionWindow->Label31->x() > ProjectileMotionWindow->Label2->geometry().right());
        QVERIFY(ProjectileMotionWindow->Label32->x() > ProjectileMotionWindow->Label31->geometry().right());
        ProjectileMotionWindow->bsSkinButton1->click();
        QCOMPARE(ProjectileMotionWindow->Label10->text(), QStringLiteral("15.0"));
        QCOMPARE(ProjectileMotionWindow->Label11->text(), QStringLiteral("0.0"));
        QCOMPARE(ProjectileMotionWindow->Label12->text(), QStringLiteral("11.00"));
        QCOMPARE(ProjectileMotionWindow->Label14->text(), QStringLiteral("0.00"));

        ProjectileMotionWindow->RadioButton1->setChecked(true);
        QCOMPARE(ProjectileMotionWindow->ScrollBar2->maximum(), 899);
        QCOMPARE(ProjectileMotionWindow->Label2->text(), QStringLiteral("Launch angle"));
        QVERIFY(ProjectileMotionWindow->Label29->x() > ProjectileMotionWindow->Label2->geometry().right());
        QVERIFY(ProjectileMotionWindow->Label31->x() > ProjectileMotionWindow->Label29->geometry().right());
        QCOMPARE(ProjectileMotionWindow->Label8->text(), QStringLiteral("20.07"));
        // Oblique at 11 m/s and 15 degrees, then horizontal: the positions stay, the results change.
        ProjectileMotionWindow->ScrollBar1->setValue(110);
        ProjectileMotionWindow->ScrollBar2->setValue(150);
        ProjectileMotionWindow->RadioButton2->setChecked(true);
        QCOMPARE(ProjectileMotionWindow->Label7->text(), QStringLiteral("15.0 m"));
        QCOMPARE(ProjectileMotionWindow->Label4->text(), QStringLiteral("19.24"));
    }

    // Closed forms against the textbook: range v0² sin 2α / g and peak v0² sin² α / 2g from the ground; from a
    // height the range is where the path meets the ground, and the path is level at the top.
    void projectileClosedForm_data() {
        QTest::addColumn<double>("v0");
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("h0");
        QTest::newRow("defaults") << 17.5 << 70.0 << 0.0;
        QTest::newRow("45 degrees") << 10.0 << 45.0 << 0.0;
        QTest::newRow("flat") << 30.0 << 0.1 << 0.0;
        QTest::newRow("steep") << 2.0 << 89.9 << 0.0;
        QTest::newRow("from 10 m") << 12.0 << 30.0 << 10.0;
        QTest::newRow("horizontal from 15 m") << 11.0 << 0.0 << 15.0;
    }
    void projectileClosedForm() {
        QFETCH(double, v0);
        QFETCH(double, angle);
        QFETCH(double, h0);
        const double g = 9.81;
        const double a = angle * std::numbers::pi / 180;
        const TThrow t{v0, angle, h0, g};
        if (h0 == 0) {
            QVERIFY(std::abs(t.Range() - v0 * v0 * std::sin(2 * a) / g) < 1e-9);
            QVERIFY(std::abs(t.Peak() - v0 * v0 * std::sin(a) * std::sin(a) / (2 * g)) < 1e-9);
        }
        QVERIFY(std::abs(t.HeightAt(t.Range())) < 1e-9);
        QVERIFY(t.HeightAt(t.Range() * 0.99) > 0);
        QVERIFY(std::abs(t.HeightAt(0) - h0) < 1e-12);
        QVERIFY(std::abs(t.Vx() - v0 * std::cos(a)) < 1e-12);
        const double apex = v0 * v0 * std::sin(a) * std::cos(a) / g;
        QVERIFY(std::abs(t.VyAt(apex)) < 1e-9);
        QVERIFY(std::abs(t.HeightAt(apex) - t.Peak()) < 1e-9);
        QVERIFY(std::abs(t.RiseTime() - apex / t.Vx()) < 1e-9);
    }

    // A whole trace: samples on the parabola every 0.1 m; vx keeps its value, the angle and vy follow the flight
    // (level at the top); the landing shows the computed range on the ground.
    void projectileRun() {
        OpenProjectile();
        ProjectileMotionWindow->Run.PauseMs = 0;
        QSet<QString> vxShown;
        double apexAngle = 90, apexVy = 100;
        bool fallingSeen = false;
        const double apex = 17.5 * 17.5 * std::sin(70 * std::numbers::pi / 180) * std::cos(70 * std::numbers::pi / 180) / 9.81;
        const auto step = ProjectileMotionWindow->Run.Step;
        ProjectileMotionWindow->Run.Step = [&] {
            step();
            QVERIFY(!ProjectileMotionWindow->ScrollBar1->isEnabled());
            QVERIFY(ProjectileMotionWindow->bsSkinButton1->isEnabled());
            if (SampleList1->size() < 2) return;
            vxShown << ProjectileMotionWindow->Label12->text();
            QVERIFY(SampleList2->last().toDouble() >= 0);
            const double x = SampleList1->last().toDouble();
            if (std::abs(x - apex) < 0.05) {
                apexAngle = ProjectileMotionWindow->Label11->text().toDouble();
                apexVy = ProjectileMotionWindow->Label14->text().toDouble();
            }
            if (ProjectileMotionWindow->Label11->text().startsWith(u'-')) fallingSeen = true;
        };
        ProjectileMotionWindow->Btn_Sim->click();
        QVERIFY(ProjectileMotionWindow->Landed());
        QCOMPARE(ProjectileMotionWindow->Label9->text(), QStringLiteral("20.07"));
        QCOMPARE(ProjectileMotionWindow->Label10->text(), QStringLiteral("0 m"));
        QCOMPARE(vxShown, QSet<QString>{QStringLiteral("5.99")});
        QVERIFY2(std::abs(apexAngle) < 1 && apexVy < 0.1, qPrintable(QString::number(apexAngle)));
        QVERIFY(fallingSeen);
        // 0 .. 20.0 m every 0.1 m, then the landing point at the range v0² sin 2α / g = 20.0666 m, on the ground.
        QCOMPARE(SampleList1->size(), 202);
        const TThrow t{17.5, 70, 0, 9.81};
        for (qsizetype i = 0; i + 1 < SampleList1->size(); ++i) {
            QVERIFY(std::abs(SampleList1->at(i).toDouble() - 0.1 * double(i)) < 1e-9);
            QVERIFY(std::abs(SampleList2->at(i).toDouble() - t.HeightAt(0.1 * double(i))) < 1e-9);
        }
        QVERIFY(std::abs(SampleList1->last().toDouble() - 20.0666) < 1e-4);
        QCOMPARE(SampleList2->last().toDouble(), 0.0);
        // The landing values at the landing point: -α and v0 sin α.
        QCOMPARE(ProjectileMotionWindow->Label11->text(), QStringLiteral("-70.00"));
        QCOMPARE(ProjectileMotionWindow->Label14->text(), QStringLiteral("16.44"));
        QVERIFY(ProjectileMotionWindow->ScrollBar1->isEnabled());
        QCOMPARE(ProjectileMotionWindow->Btn_Sim->text(), TSimRun::StartCaption);
        // Origin: one point, the start values back.
        ProjectileMotionWindow->bsSkinButton1->click();
        QCOMPARE(SampleList1->size(), 1);
        QCOMPARE(ProjectileMotionWindow->Label11->text(), QStringLiteral("70.0"));
        QVERIFY(LastDrawError().isEmpty());
    }

    // A throw ends exactly at its range on the ground, with the angle and vy of the landing point (closed forms),
    // however far it goes. No height shown is ever negative.
    void projectileRunEnds_data() {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("landed");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("angle");
        QTest::addColumn<QString>("vx");
        QTest::addColumn<QString>("vy");
        QTest::newRow("lands") << true << 110 << 150 << true << "19.24"
                               << "-57.33"
                               << "11.00"
                               << "17.16";
        QTest::newRow("30 m/s from 20 m, far out") << true << 300 << 200 << true << "60.58"
                                                   << "-33.44"
                                                   << "30.00"
                                                   << "19.81";
        QTest::newRow("14 m/s at 45 degrees") << false << 140 << 450 << true << "19.98"
                                              << "-45.00"
                                              << "9.90"
                                              << "9.90";
    }
    void projectileRunEnds() {
        QFETCH(bool, horizontal);
        QFETCH(int, speed);
        QFETCH(int, second);
        QFETCH(bool, landed);
        QFETCH(QString, distance);
        QFETCH(QString, angle);
        QFETCH(QString, vx);
        QFETCH(QString, vy);
        OpenProjectile();
        (horizontal ? ProjectileMotionWindow->RadioButton2 : ProjectileMotionWindow->RadioButton1)->setChecked(true);
        ProjectileMotionWindow->ScrollBar1->setValue(speed);
        ProjectileMotionWindow->ScrollBar2->setValue(second);
        ProjectileMotionWindow->Run.PauseMs = 0;
        const auto step = ProjectileMotionWindow->Run.Step;
        bool negativeShown = false;
        ProjectileMotionWindow->Run.Step = [&] {
            step();
            if (ProjectileMotionWindow->Label10->text().startsWith(u'-')) negativeShown = true;
        };
        ProjectileMotionWindow->Btn_Sim->click();
        QVERIFY(!negativeShown);
        QCOMPARE(ProjectileMotionWindow->Landed(), landed);
        QCOMPARE(ProjectileMotionWindow->Label9->text(), distance);
        QCOMPARE(ProjectileMotionWindow->Label11->text(), angle);
        QCOMPARE(ProjectileMotionWindow->Label12->text(), vx);
        QCOMPARE(ProjectileMotionWindow->Label14->text(), vy);
        if (landed) QCOMPARE(SampleList2->last().toDouble(), 0.0);
    }

    // At the end of a run (landed) the velocity arrows lie in the plot and each name stands beside its arrow, free of
    // the trace, the grid and the arrows; the axis caption "s[m]" is free of the trace. A figure too small to read
    // (a throw of a few centimetres) is not shown.
    void projectileNamesAtTheEnd_data() {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("second"); // angle or drop height
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("figure");
        QTest::newRow("defaults") << false << 175 << 700 << 0 << true;
        QTest::newRow("14 m/s at 45 degrees") << false << 140 << 450 << 0 << true;
        QTest::newRow("2 m/s at 80 degrees, a hop of 14 cm") << false << 20 << 800 << 0 << false;
        QTest::newRow("2 m/s at 89.9 degrees, straight up and down") << false << 20 << 899 << 0 << true;
        QTest::newRow("30 m/s at 0.1 degrees from 10 m") << false << 300 << 1 << 100 << true;
        QTest::newRow("3 m/s at 60 degrees") << false << 30 << 600 << 0 << true;
        QTest::newRow("2 m/s at 0.1 degrees from 10 m") << false << 20 << 1 << 100 << true;
        QTest::newRow("10 m/s at 30 degrees from 10 m") << false << 100 << 300 << 100 << true;
        QTest::newRow("30 m/s at 85 degrees, over the top") << false << 300 << 850 << 0 << true;
        QTest::newRow("30 m/s at 80 degrees, far out") << false << 300 << 800 << 0 << true;
        QTest::newRow("horizontal, lands") << true << 110 << 150 << 0 << true;
        QTest::newRow("horizontal, 2 m/s from 20 m") << true << 20 << 200 << 0 << true;
        QTest::newRow("horizontal, 2 m/s from 0.1 m") << true << 20 << 1 << 0 << false;
        QTest::newRow("horizontal, 30 m/s from 20 m, far out") << true << 300 << 200 << 0 << true;
    }
    void projectileNamesAtTheEnd() {
        QFETCH(bool, horizontal);
        QFETCH(int, speed);
        QFETCH(int, second);
        QFETCH(int, height);
        QFETCH(bool, figure);
        SetThrow(horizontal, speed, second, height);
        RunToEnd(ProjectileMotionWindow.data(), ProjectileMotionWindow->Run);
        const PictureMarks marks =
            MarksOf(ProjectileMotionWindow->Paintbox2, [] { DrawSimulation(ProjectileMotionWindow->Paintbox2); });
        const QList<PictureText> captions = TextsCalled(marks, QStringLiteral("s[m]"));
        QCOMPARE(captions.size(), 1);
        QRect plot; // the plot, XL .. XR and YU .. YO: where the grid is
        QList<QLine> trace, black;
        for (const PictureLine& l : marks.Lines) {
            if (l.Color == clBlue) trace << l.Line;
            if (l.Color == clBlack) black << l.Line; // the arrows and the axes
            if (l.Color == clGray && l.Rule) plot |= QRect(l.Line.p1(), l.Line.p2()).normalized();
        }
        for (const QLine& l : trace)
            QVERIFY2(!LineNear(l, captions[0].Ink, 1), "the trace runs through \"s[m]\"");
        for (const QString& text : {QStringLiteral("vx"), QStringLiteral("vy"), QStringLiteral("v")}) {
            const QList<PictureText> names = TextsCalled(marks, text);
            QCOMPARE(names.size(), figure ? 1 : 0);
            if (!figure) continue;
            const PictureText& t = names[0];
            QVERIFY2(plot.contains(t.Ink), qPrintable(text));
            if (const PictureLine* line = LineThrough(marks, t))
                QFAIL(qPrintable(QStringLiteral("\"%1\" met by (%2,%3)-(%4,%5)")
                                     .arg(text)
                                     .arg(line->Line.x1())
                                     .arg(line->Line.y1())
                                     .arg(line->Line.x2())
                                     .arg(line->Line.y2())));
        }
        // The arrows: black lines that start in the plot (the axes start at its corner) and end in it, or at the body
        // where it hangs over the edge (by its radius, 4 px).
        const QPoint corner = plot.bottomLeft();
        const QRect edge = plot.adjusted(-4, -4, 4, 4);
        const QPointF body(SampleList1->last().toDouble(), SampleList2->last().toDouble());
        const QPointF bodyPixel(plot.left() + body.x() / XR * (plot.width() - 1),
                                plot.bottom() - body.y() / YO * (plot.height() - 1));
        const auto onBody = [&](QPoint p) { return std::hypot(p.x() - bodyPixel.x(), p.y() - bodyPixel.y()) <= 5.5; };
        int inside = 0;
        // An axis runs from the corner along a whole side; a head may start there too (a body landing at x = 0).
        const auto isAxis = [&](const QLine& l) {
            return l.p1() == corner && std::hypot(l.dx(), l.dy()) >= std::min(plot.width(), plot.height()) / 2.0;
        };
        for (const QLine& l : black) {
            if (isAxis(l) || !edge.contains(l.p1())) continue;
            if (onBody(l.p1()) && onBody(l.p2())) continue; // the body's outline
            QVERIFY2(edge.contains(l.p2()), "an arrow leaves the plot");
            ++inside;
        }
        // The shafts with their heads (a throw straight up has a vx of a point), or nothing.
        if (figure)
            QVERIFY2(inside >= 6, qPrintable(QString::number(inside)));
        else
            QCOMPARE(inside, 0);
    }

    // The plot holds the whole flight the window reports, at one scale across and up: a run ends on the ground at
    // the range the results show, inside a world window that reaches past the range and the top, over the sliders'
    // ranges (the case: 27 m/s from 18 m, 51.72 m).
    void projectilePlotHoldsTheFlight_data() {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("second"); // drop height or angle
        QTest::addColumn<int>("height");
        for (const int speed : {20, 270, 300})
            for (const int drop : {1, 180, 200})
                QTest::addRow("horizontal, %.1f m/s from %.1f m", speed / 10.0, drop / 10.0)
                    << true << speed << drop << 0;
        for (const int speed : {20, 300})
            for (const int angle : {1, 450, 899})
                for (const int height : {0, 100})
                    QTest::addRow("%.1f m/s at %.1f° from %.1f m", speed / 10.0, angle / 10.0, height / 10.0)
                        << false << speed << angle << height;
    }
    void projectilePlotHoldsTheFlight() {
        QFETCH(bool, horizontal);
        QFETCH(int, speed);
        QFETCH(int, second);
        QFETCH(int, height);
        SetThrow(horizontal, speed, second, height);
        const double v0 = speed / 10.0, g = 9.81;
        const double angle = horizontal ? 0 : second / 10.0 * std::numbers::pi / 180;
        const double h0 = horizontal ? second / 10.0 : height / 10.0;
        // Where the path y = h0 + x tan α - g x² / (2 v0² cos² α) meets the ground, and its top.
        const double vx = v0 * std::cos(angle), vy = v0 * std::sin(angle);
        const double range = vx * (vy + std::sqrt(vy * vy + 2 * g * h0)) / g;
        const double top = h0 + vy * vy / (2 * g);
        const QString reported = (horizontal ? ProjectileMotionWindow->Label4 : ProjectileMotionWindow->Label8)->text();
        QCOMPARE(reported, ResultText(range, 2));
        RunToEnd(ProjectileMotionWindow.data(), ProjectileMotionWindow->Run);
        QVERIFY(ProjectileMotionWindow->Landed());
        QCOMPARE(ProjectileMotionWindow->Label9->text(), reported);
        QVERIFY(LastDrawError().isEmpty());
        QCOMPARE(XL, 0.0);
        QCOMPARE(YU, 0.0);
        QVERIFY2(XR >= range && YO >= top, qPrintable(QStringLiteral("%1 x %2 m").arg(XR).arg(YO)));
        QVERIFY(std::abs(ScaleX / ScaleY - 1) < 1e-9);
    }

    // The angle slider is the launch angle in the opening mode, also before any mode click.
    void projectileLaunchAngleCaption() {
        OpenProjectile();
        QCOMPARE(ProjectileMotionWindow->Label2->text(), QStringLiteral("Launch angle"));
        ProjectileMotionWindow->RadioButton2->setChecked(true);
        ProjectileMotionWindow->RadioButton1->setChecked(true);
        QCOMPARE(ProjectileMotionWindow->Label2->text(), QStringLiteral("Launch angle"));
    }

    // Manual mode: no run, the computed path drawn blue, the current values hidden.
    void projectileManual() {
        OpenProjectile();
        ProjectileMotionWindow->CheckBox1->setChecked(true);
        QVERIFY(!ProjectileMotionWindow->Btn_Sim->isEnabled());
        QVERIFY(ProjectileMotionWindow->Label11->isHidden());
        const QImage picture = ProjectileMotionWindow->Paintbox2->Picture();
        // The plot, placed at (40, 25), by the world window of the picture.
        const auto blueNear = [&](double x, double y) {
            const int px = int(std::nearbyint(40 + x / ScaleX));
            const int py = int(std::nearbyint(25 + (YO - y) / ScaleY));
            for (int dy = -2; dy <= 2; ++dy)
                if ((picture.pixel(px, py + dy) & 0xFFFFFF) == 0x0000FFu) return true;
            return false;
        };
        const TThrow t{17.5, 70, 0, 9.81};
        for (const double x : {2.0, 7.0, 12.0, 18.0})
            QVERIFY2(blueNear(x, t.HeightAt(x)), qPrintable(QString::number(x)));
        ProjectileMotionWindow->CheckBox1->setChecked(false);
        QVERIFY(ProjectileMotionWindow->Btn_Sim->isEnabled());
    }

    void projectileEscDuringRun() {
        QVERIFY(OpenAndEsc<TProjectileMotionWindow>(QStringLiteral("SchieferuwaagrechterWurf1"), ProjectileMotionWindow,
                                                    [](TProjectileMotionWindow* w) {
                                                        w->ScrollBar2->setValue(450);
                                                        int steps = 0;
                                                        RunUntil(w, [&] { return ++steps > 5; });
                                                        QVERIFY(steps > 5);
                                                    }));
        QVERIFY(!SampleList1);
    }

    // ---- circular motion

    void circleShownAngle_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("shown");
        QTest::newRow("start") << 0.0 << 0.0;
        QTest::newRow("quarter") << 90.0 << 90.0;
        QTest::newRow("full turn") << 360.0 << 0.0;
        QTest::newRow("past a turn") << 361.0 << 1.0;
        QTest::newRow("two turns and a half degree") << 720.5 << 0.5;
        QTest::newRow("two full turns") << 720.0 << 0.0;
    }
    void circleShownAngle() {
        QFETCH(double, angle);
        QFETCH(double, shown);
        QCOMPARE(ShownCircleAngle(angle), shown);
    }

    // Defaults: a = v²/r, T = 2πr/v, ω = v/r for each body; body 1 turns twice as fast.
    void circleDefaults() {
        EnsureForm(CircularMotionWindow);
        QCOMPARE(CircularMotionWindow->windowTitle(), QStringLiteral("Circular motion"));
        QCOMPARE(CircularMotionWindow->HelpContext(), 5200);
        QCOMPARE(CircularMotionWindow->Label6->text(), QStringLiteral("5.00 m/s"));
        QCOMPARE(CircularMotionWindow->Label23->text(), QStringLiteral("4.00 m"));
        QCOMPARE(CircularMotionWindow->Label24->text(), QStringLiteral("8.00 m"));
        QCOMPARE(CircularMotionWindow->Label13->text(), QStringLiteral("ω [1/s]:"));
        DrawSimulation(CircularMotionWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        const double v = 5, r1 = 4, r2 = 8;
        QCOMPARE(CircleOmega1 / CircleOmega2, 2.0);
        QCOMPARE(CircularMotionWindow->Label14->text(), QStringLiteral("5.00"));
        QCOMPARE(CircularMotionWindow->Label47->text(), ResultText(v * v / r1, 2)); // 6.25
        QCOMPARE(CircularMotionWindow->Label58->text(), ResultText(v * v / r2, 2));
        QCOMPARE(CircularMotionWindow->Label18->text(), ResultText(2 * std::numbers::pi * r1 / v, 2));
        QCOMPARE(CircularMotionWindow->Label27->text(), ResultText(2 * std::numbers::pi * r2 / v, 2));
        QCOMPARE(CircularMotionWindow->Label15->text(), QStringLiteral("1.25"));
        QCOMPARE(CircularMotionWindow->Label18->text(), QStringLiteral("5.03"));
        QCOMPARE(CircularMotionWindow->Label19->text(), QStringLiteral("0.00"));
        QCOMPARE(CircularMotionWindow->Label20->text(), QStringLiteral("0.00"));
    }

    // Stop keeps the angles and Start goes on from them; a finished turn starts from 0 again. Each column
    // shows its own body's angle.
    void circleRunStopResume() {
        EnsureForm(CircularMotionWindow);
        CircularMotionWindow->Run.PauseMs = 0;
        int steps = 0;
        const auto step = CircularMotionWindow->Run.Step;
        CircularMotionWindow->Run.Step = [&] {
            step();
            if (++steps == 10) CircularMotionWindow->Btn_Sim->click(); // Stop
        };
        CircularMotionWindow->Btn_Sim->click();
        QCOMPARE(CircleAngle2, 10.0);
        QCOMPARE(CircleAngle1, 20.0);
        QVERIFY(CircularMotionWindow->ScrollBar1->isEnabled());
        QVERIFY(CircularMotionWindow->bsSkinButton1->isEnabled());
        QCOMPARE(CircularMotionWindow->Label19->text(),
                 QStringLiteral("18.00")); // drawn at the angles of the last pass
        QCOMPARE(CircularMotionWindow->Label28->text(), QStringLiteral("9.00"));
        QCOMPARE(CircularMotionWindow->Label20->text(), QStringLiteral("9.00"));
        CircularMotionWindow->Run.Step = step;
        CircularMotionWindow->Btn_Sim->click(); // on to the end of the turn
        QCOMPARE(CircleAngle2, 361.0);
        QVERIFY(std::abs(CircleAngle1 - 722.0) < 1e-9);
        QCOMPARE(CircularMotionWindow->Label28->text(), QStringLiteral("0.00"));
        QVERIFY(CircularMotionWindow->ScrollBar1->isEnabled());
        steps = 0;
        CircularMotionWindow->Run.Step = [&] {
            step();
            if (++steps == 3) CircularMotionWindow->Btn_Sim->click();
        };
        CircularMotionWindow->Btn_Sim->click();
        QCOMPARE(CircleAngle2, 3.0);
        // A change puts both bodies back to 0, where they are drawn.
        CircularMotionWindow->ScrollBar3->setValue(50);
        QCOMPARE(CircleAngle1, 0.0);
        QCOMPARE(ScenePoints[1], 0.0);
        QCOMPARE(ScenePoints[2], 5.0);
        QCOMPARE(ScenePoints[4], 8.0);
    }

    // One circle: its own groups in the places of the first two, its own speed slider for body 2.
    void circleOneCircle() {
        EnsureForm(CircularMotionWindow);
        CircularMotionWindow->RadioButton1->setChecked(true);
        QVERIFY(!CircularMotionWindow->GroupBox3->isHidden());
        QCOMPARE(CircularMotionWindow->Label34->text(), QStringLiteral("Velocity v:"));
        QVERIFY(CircularMotionWindow->GroupBox1->isHidden());
        QCOMPARE(CircularMotionWindow->GroupBox3->pos(),
                 QPoint(CircularMotionWindow->GroupBox1->x(), CircularMotionWindow->GroupBox5->y()));
        QCOMPARE(CircularMotionWindow->GroupBox4->pos(),
                 QPoint(CircularMotionWindow->GroupBox1->x(), CircularMotionWindow->GroupBox2->y()));
        CircularMotionWindow->ScrollBar5->setValue(120);
        CircularMotionWindow->ScrollBar6->setValue(60);
        QCOMPARE(CircleRadius2, 6.0);
        QCOMPARE(CircularMotionWindow->Label42->text(), QStringLiteral("12.00"));
        QCOMPARE(CircularMotionWindow->Label57->text(), QStringLiteral("6.00"));
        QCOMPARE(CircularMotionWindow->Label49->text(), QStringLiteral("24.00 m/s²"));
        QCOMPARE(CircularMotionWindow->Label43->text(), QStringLiteral("2.00 1/s"));
        QCOMPARE(CircularMotionWindow->Label45->text(),
                 ResultText(2 * std::numbers::pi * 6 / 12, 2) + QStringLiteral(" s"));
        CircularMotionWindow->RadioButton2->setChecked(true);
        QVERIFY(CircularMotionWindow->GroupBox3->isHidden());
        QVERIFY(!CircularMotionWindow->GroupBox1->isHidden());
        QCOMPARE(CircleRadius2, 8.0);
    }

    // One circle: the velocity arrow (v / 1.5 world units along the tangent) and its "v" stay inside the
    // picture at every speed, radius and place on the circle.
    void circleVelocityArrowInPicture_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("radius");
        for (const int speed : {20, 150, 180, 200})
            for (const int radius : {10, 80, 90})
                QTest::addRow("%d m/s, %d m", speed / 10, radius / 10) << speed << radius;
    }
    void circleVelocityArrowInPicture() {
        QFETCH(int, speed);
        QFETCH(int, radius);
        EnsureForm(CircularMotionWindow);
        CircularMotionWindow->RadioButton1->setChecked(true);
        CircularMotionWindow->ScrollBar5->setValue(speed);
        CircularMotionWindow->ScrollBar6->setValue(radius);
        const QPoint plot(12, 5);
        for (int angle = 0; angle < 360; angle += 30) {
            const double a = angle * std::numbers::pi / 180, r = radius / 10.0, v = speed / 10.0 / 1.5;
            CirclePrevAngle2 = angle;
            ScenePoints[3] = r * std::sin(a);
            ScenePoints[4] = r * std::cos(a);
            DrawSimulation(CircularMotionWindow->PaintBox2);
            QVERIFY(LastDrawError().isEmpty());
            const QPointF tip(ScenePoints[3] + v * std::cos(a), ScenePoints[4] - v * std::sin(a));
            const QPoint px(int(std::nearbyint((tip.x() - XL) / ScaleX)) + plot.x(),
                            int(std::nearbyint((YO - tip.y()) / ScaleY)) + plot.y());
            const QRect plotArea(plot, QSize(int((XR - XL) / ScaleX), int((YO - YU) / ScaleY)));
            // The arrow's tip and its name beside it (5 px right, 4 px up, about 8 x 13 px).
            QVERIFY2(plotArea.contains(QRect(px + QPoint(0, -4), QSize(14, 14))),
                     qPrintable(QStringLiteral("angle %1: tip at %2, %3").arg(angle).arg(px.x()).arg(px.y())));
            // The blue head just behind the tip.
            const QPointF behind = tip - QPointF(std::cos(a), -std::sin(a)) * 6 * ScaleX;
            bool head = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    head = head || At(CircularMotionWindow->PaintBox2, behind.x() + dx * ScaleX,
                                      behind.y() + dy * ScaleY, plot) == clBlue;
            QVERIFY2(head, qPrintable(QStringLiteral("angle %1").arg(angle)));
        }
    }

    // The acceleration arrow of each body runs from the body towards the centre and ends before it, at every
    // speed and radius (slider ends and between) in both modes and all around the circles (r = 1 m, v = 2 m/s
    // drew it from (0, 1) to (0, -0.2), past the centre).
    void circleAccelerationEndsBeforeCentre_data() {
        QTest::addColumn<bool>("one");
        QTest::addColumn<int>("v1");
        QTest::addColumn<int>("r1");
        QTest::addColumn<int>("v2");
        QTest::addColumn<int>("r2");
        for (const int v : {20, 60, 100})
            for (const int r1 : {10, 20, 90})
                for (const int r2 : {10, 30, 90})
                    QTest::addRow("two circles, %d and %d m/s, %d and %d m", v / 10, 12 - v / 10, r1 / 10, r2 / 10)
                        << false << v << r1 << 120 - v << r2;
        for (const int v : {20, 110, 200})
            for (const int r : {10, 20, 50, 90})
                QTest::addRow("one circle, %d m/s, %d m", v / 10, r / 10) << true << 50 << 40 << v << r;
    }
    void circleAccelerationEndsBeforeCentre() {
        QFETCH(bool, one);
        QFETCH(int, v1);
        QFETCH(int, r1);
        QFETCH(int, v2);
        QFETCH(int, r2);
        SetCircles(one, v1, r1, v2, r2);
        // Between the scale marks, which also start at the bodies' circles and point to the centre.
        for (const double angle : {7.0, 52.0, 128.0, 251.0, 322.0}) {
            const double angle1 = 360 - angle;
            PlaceCircleBodies(angle1, angle);
            const PictureMarks marks =
                MarksOf(CircularMotionWindow->PaintBox2, [] { DrawSimulation(CircularMotionWindow->PaintBox2); });
            const QPointF centre = CirclePixel({0, 0});
            std::vector<QPointF> bodies{CirclePixel({ScenePoints[3], ScenePoints[4]})};
            if (!one) bodies.push_back(CirclePixel({ScenePoints[1], ScenePoints[2]}));
            for (const QPointF& body : bodies) {
                const QPointF inward = centre - body;
                const double distance = std::hypot(inward.x(), inward.y());
                // The longest line from the body along the radius towards the centre (the radius line starts at the
                // centre, the scale marks beside the bodies are half a metre short).
                double length = 0;
                QPointF end;
                for (const PictureLine& l : marks.Lines) {
                    const QPointF from = l.Line.p1(), to = l.Line.p2();
                    const QPointF along = to - from;
                    const double d = std::hypot(along.x(), along.y());
                    if (l.Color != clBlack || std::hypot(from.x() - body.x(), from.y() - body.y()) > 1.5 || d < 1)
                        continue;
                    if (QPointF::dotProduct(along, inward) / (d * distance) < 0.98 || d <= length) continue;
                    length = d;
                    end = to;
                }
                QVERIFY2(length > 0, qPrintable(QStringLiteral("at %1°: no arrow").arg(angle)));
                const double left = std::hypot(end.x() - centre.x(), end.y() - centre.y());
                QVERIFY2(length < distance && left >= 2,
                         qPrintable(QStringLiteral("at %1°: the arrow runs %2 px of the %3 px to the centre")
                                        .arg(angle)
                                        .arg(length)
                                        .arg(distance)));
            }
        }
    }

    // The names of the arrows, bodies and angles stand whole in the picture, free of the axes, marks, arrows and
    // radius lines and apart from each other, at the slider ends and between, all around the circles.
    void circleNamesFree_data() {
        QTest::addColumn<bool>("one");
        QTest::addColumn<int>("v1");
        QTest::addColumn<int>("r1");
        QTest::addColumn<int>("v2");
        QTest::addColumn<int>("r2");
        QTest::newRow("defaults") << false << 50 << 40 << 50 << 80;
        QTest::newRow("two circles, fast and slow on 9 and 1 m") << false << 100 << 90 << 20 << 10;
        QTest::newRow("two circles, slow and fast on 1 and 9 m") << false << 20 << 10 << 100 << 90;
        QTest::newRow("two circles, 10 m/s on 5 and 5 m") << false << 100 << 50 << 100 << 50;
        QTest::newRow("two circles, 2 m/s on 1 and 1 m") << false << 20 << 10 << 20 << 10;
        QTest::newRow("one circle, 18 m/s on 8 m") << true << 50 << 40 << 180 << 80;
        QTest::newRow("one circle, 20 m/s on 1 m") << true << 50 << 40 << 200 << 10;
        QTest::newRow("one circle, 2 m/s on 9 m") << true << 50 << 40 << 20 << 90;
    }
    void circleNamesFree() {
        QFETCH(bool, one);
        QFETCH(int, v1);
        QFETCH(int, r1);
        QFETCH(int, v2);
        QFETCH(int, r2);
        SetCircles(one, v1, r1, v2, r2);
        for (int angle = 0; angle < 360; angle += 15) {
            PlaceCircleBodies(std::fmod(angle * CircleOmega1 / CircleOmega2, 360), angle);
            const PictureMarks marks =
                MarksOf(CircularMotionWindow->PaintBox2, [] { DrawSimulation(CircularMotionWindow->PaintBox2); });
            PictureMarks scene; // the lines of the scene, without the gradient of the background
            for (const PictureLine& l : marks.Lines)
                if (l.Color == clBlack || l.Color == clRed || l.Color == clBlue || l.Color == clGreen) scene.Lines << l;
            const QList<PictureText>& texts = marks.Texts;
            QVERIFY(texts.size() >= (one ? 7 : 11));
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const PictureText& t = texts[i];
                const QString where = QStringLiteral("at %1°: \"%2\" ").arg(angle).arg(t.Text);
                QVERIFY2(t.Visible.contains(t.Ink), qPrintable(where + QStringLiteral("cut")));
                if (const PictureLine* l = LineThrough(scene, t))
                    QFAIL(qPrintable(where + QStringLiteral("on the line (%1,%2)-(%3,%4)")
                                                 .arg(l->Line.x1())
                                                 .arg(l->Line.y1())
                                                 .arg(l->Line.x2())
                                                 .arg(l->Line.y2())));
                for (qsizetype j = i + 1; j < texts.size(); ++j)
                    QVERIFY2(!t.Ink.adjusted(-1, -1, 1, 1).intersects(texts[j].Ink),
                             qPrintable(where + QStringLiteral("touches \"%1\"").arg(texts[j].Text)));
            }
        }
    }

    void circleEscDuringRun() {
        QVERIFY(OpenAndEsc<TCircularMotionWindow>(QStringLiteral("Kreisbewegung1"), CircularMotionWindow,
                                                  [](TCircularMotionWindow* w) {
                                                      w->ScrollBar2->setValue(80);
                                                      int steps = 0;
                                                      RunUntil(w, [&] { return ++steps > 5; });
                                                      QVERIFY(steps > 5);
                                                  }));
    }
};

QTEST_MAIN(TestMotion)
#include "tst_motion.moc"
