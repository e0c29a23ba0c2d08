// The motion-diagram window (both modes) and Newton's second and third law windows: the segment values
// against the motion's corners, Atwood's machine and the coupled carts against their formulas, the runs
// and their tables, and opening and closing.
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "../PictureTextCheck.h"
#include "PicturePoint.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "platform/TabListBox.h"
#include "simulations/mechanics/MotionDiagrams.h"
#include "simulations/mechanics/NewtonSecondLaw.h"
#include "simulations/mechanics/NewtonThirdLaw.h"

// Qt Test case for the motion-diagram window and both Newton windows. Each private slot runs as
// one test, and the `_data` slots feed rows to the slot of the same name. After every test,
// cleanup deletes the three global windows and resets the diagram mode, so no test sees another's
// state.
class tst_newton : public QObject {
    Q_OBJECT

    static QStringList Rows(const QListWidget* list) {
        // Collects the item texts in list order, so a run's whole table can be compared row by
        // row.
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }

private slots:
    void initTestCase() {
        // Sets the program directory from a build-time macro. DecimalComma is false so numbers
        // format with a point, which all the expected strings such as "150.0 m" rely on.
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        // Qt Test calls this after every test function. Deleting a null pointer does nothing, so
        // windows a test never opened are harmless here.
        for (QWidget* w : std::initializer_list<QWidget*>{MotionDiagramsWindow.data(), NewtonSecondLawWindow.data(),
                                                          NewtonThirdLawWindow.data()})
            delete w;
        // Deferred deletions are flushed now so no deleteLater'd object survives into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Tests that don't set the mode themselves get the displacement mode.
        MotionDiagramMode = 0;
    }

    // ---- motion diagrams

    void segmentValues_data() {
        // In displacement mode each segment's change is ten times its slope (150 = 10 × 15).
        // Velocity rows give the area per segment and its running sum: -25, then -25 - 37.5 =
        // -62.5, and so on.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<double>>("slopes");
        QTest::addColumn<QList<double>>("within");
        QTest::addColumn<QList<double>>("fromStart");
        // The displacement row leaves fromStart empty because only mode 1 reads it.
        QTest::newRow("displacement") << 0 << QList<double>{15, -17.5, 22.5, -17.5, 12.5}
                                      << QList<double>{150, -175, 225, -175, 125} << QList<double>{};
        QTest::newRow("velocity") << 1 << QList<double>{1.5, -1.75, 2.25, -1.75, 1.25}
                                  << QList<double>{-25, -37.5, -12.5, 12.5, -12.5}
                                  << QList<double>{-25, -62.5, -75, -62.5, -75};
    }
    void segmentValues() {
        QFETCH(int, mode);
        QFETCH(QList<double>, slopes);
        QFETCH(QList<double>, within);
        QFETCH(QList<double>, fromStart);
        // MotionStepAt fills this with the distance at each corner; only the velocity mode checks
        // it.
        std::array<double, 6> ends{};
        const auto& corners = MotionCorners(mode);
        double integral = 0; // the area under the velocity polygon, segment by segment
        // Walks every step but checks only the last step of each segment, where the value must
        // land exactly on that segment's end corner. Segment is 1-based, so k indexes the data
        // lists.
        for (int i = 1; i <= MotionSteps; ++i) {
            const TMotionStep step = MotionStepAt(mode, i, ends);
            if (i % MotionStepsPerSegment != 0) continue;
            const int k = step.Segment - 1;
            QCOMPARE(step.Value, corners[k + 1]);
            QCOMPARE(step.Slope, slopes[k]);
            QCOMPARE(step.Within, within[k]);
            if (mode == 1) {
                // Trapezoid area: steps per segment times the mean of the two corner velocities.
                // For the first segment this must equal the expected -25.
                integral += MotionStepsPerSegment * (corners[k] + corners[k + 1]) / 2;
                QCOMPARE(step.Distance, fromStart[k]);
                // The distance must match both the expected table and the independently summed
                // area.
                QCOMPARE(step.Distance, integral);
                QCOMPARE(ends[k + 1], integral);
            }
        }
    }

    void motionRunTable_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("firstRow");
        // Displacement rows show the change with one decimal and the velocity. Velocity rows show
        // the distance with two decimals and the acceleration.
        QTest::newRow("displacement") << 0 << "AB:\t150.0 m\t15.0 m/s";
        QTest::newRow("velocity") << 1 << "AB:\t-25.00 m\t1.50 m/s²";
    }
    void motionRunTable() {
        QFETCH(int, mode);
        QFETCH(QString, firstRow);
        // The mode is set before construction; the title and help context checked next follow that
        // mode.
        MotionDiagramMode = mode;
        auto* form = new TMotionDiagramsWindow;
        QCOMPARE(form->windowTitle(), mode == 0 ? QStringLiteral("Displacement and velocity")
                                                : QStringLiteral("Velocity and acceleration"));
        QCOMPARE(form->HelpContext(), mode == 0 ? 4200 : 4300);
        // A zero pause lets Btn_SimClick run the whole motion before it returns, which the table
        // checks right after depend on.
        form->Run.PauseMs = 0;
        QString lastSegmentLabel;
        const auto step = form->Run.Step;
        // The original step is wrapped so the label can be read mid-run. At MotionX 45 it must
        // already name the last segment, EF.
        form->Run.Step = [&] {
            step();
            if (MotionX == 45) lastSegmentLabel = form->Label1->text();
        };
        form->Btn_SimClick();
        const QStringList rows = Rows(form->ListBox1);
        // One row per segment, AB to EF.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.first(), firstRow);
        QCOMPARE(lastSegmentLabel, QStringLiteral("Segment EF:"));
        // After the run the label is cleared only in velocity mode.
        QCOMPARE(form->Label1->text().isEmpty(), mode == 1);
        QVERIFY(LastDrawError().isEmpty());
    }

    // Each mode's diagram holds all six corners, and they fill at least half of its value range.
    void motionDiagramHoldsCorners_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("displacement") << 0;
        QTest::newRow("velocity") << 1;
    }
    void motionDiagramHoldsCorners() {
        QFETCH(int, mode);
        MotionDiagramMode = mode;
        auto* form = new TMotionDiagramsWindow;
        DrawSimulation(form->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        const auto& corners = MotionCorners(mode);
        // The corners must lie within YU..YO and span at least half that range, so the diagram is
        // neither clipped nor squashed.
        const auto [low, high] = std::minmax_element(corners.begin(), corners.end());
        QVERIFY(*low >= YU && *high <= YO);
        QVERIFY2(*high - *low >= (YO - YU) / 2, qPrintable(QStringLiteral("%1 .. %2").arg(YU).arg(YO)));
        // The yellow dot of each corner (a grid line may cross its centre).
        const QPoint plot(45, 25);
        // For each corner, probes two pixels left and right of its centre; dx × ScaleX turns
        // pixels into diagram units. One yellow hit is enough, since a grid line may cover the
        // other side.
        for (int k = 0; k <= MotionSegments; ++k) {
            bool dot = false;
            for (const int dx : {-2, 2})
                dot = dot || At(form->PaintBox2, k * MotionStepsPerSegment + dx * ScaleX, corners[k], plot) == clYellow;
            QVERIFY2(dot, qPrintable(QString::number(k)));
        }
    }

    // After a run F ends where B stands (50 m): both letters show, F above B.
    void motionLettersFAndBApart() {
        auto* form = new TMotionDiagramsWindow;
        form->Run.PauseMs = 0;
        form->Btn_SimClick();
        // The run must have reached its last step before the picture is drawn.
        QCOMPARE(MotionX, double(MotionSteps));
        DrawSimulation(form->PaintBox5);
        QVERIFY(LastDrawError().isEmpty());
        const QImage& picture = form->PaintBox5->Picture();
        // Pixel position of 50 m at height YO - 4, converted with XL, YO and the scales, plus the
        // picture offsets 35 and 25.
        const QPoint mark(int(std::nearbyint((50 - XL) / ScaleX)) + 35, int(std::nearbyint((YO - 4) / ScaleY)) + 25);
        // Looks for any black pixel in a 9-wide, 12-high box starting `top` rows above the mark.
        const auto letterAt = [&](int top) {
            for (int y = mark.y() + top; y < mark.y() + top + 12; ++y)
                for (int x = mark.x() - 3; x < mark.x() + 6; ++x)
                    if (fromRgb32(picture.pixel(x, y)) == clBlack) return true;
            return false;
        };
        // The B box (15 to 4 rows above) and the F box (30 to 19 above) don't overlap, so finding
        // both means the letters stand apart.
        QVERIFY(letterAt(-15)); // B
        QVERIFY(letterAt(-30)); // F
    }

    // At every step of a run the corner letters keep off the grid, the segments, the dots and the moving arrows.
    void motionLettersFreeAtEveryStep_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("displacement") << 0;
        QTest::newRow("velocity") << 1;
    }
    void motionLettersFreeAtEveryStep() {
        QFETCH(int, mode);
        MotionDiagramMode = mode;
        // Uses the global window so cleanup deletes it even when a check fails.
        EnsureForm(MotionDiagramsWindow);
        MotionDiagramsWindow->show();
        MotionDiagramsWindow->Run.PauseMs = 0;
        // The picture is checked once at rest and then after every step. Problems are collected
        // and reported together, each tagged with its step.
        QStringList problems = PictureTextCheck::PicturesNow(MotionDiagramsWindow, QStringLiteral("at rest"));
        const auto step = MotionDiagramsWindow->Run.Step;
        MotionDiagramsWindow->Run.Step = [&] {
            step();
            problems << PictureTextCheck::PicturesNow(MotionDiagramsWindow, QStringLiteral("step %1").arg(MotionX));
        };
        MotionDiagramsWindow->Btn_SimClick();
        QCOMPARE(MotionX, double(MotionSteps));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void motionStopInSegmentCD() {
        auto* form = new TMotionDiagramsWindow;
        form->Run.PauseMs = 0;
        const auto step = form->Run.Step;
        form->Run.Step = [&] {
            step();
            // Clicking start again at MotionX 25 stops the run inside segment CD, with only AB and
            // BC in the table.
            if (MotionX == 25) form->Btn_Sim->click();
        };
        form->Btn_SimClick();
        QCOMPARE(form->ListBox1->count(), 2);
        QCOMPARE(form->Label1->text(), QStringLiteral("Segment CD:"));
        // This button resets the run: it empties the table and puts MotionX back to 0.
        QTest::mouseClick(form->bsSkinButton1, Qt::LeftButton);
        QCOMPARE(form->ListBox1->count(), 0);
        QCOMPARE(MotionX, 0.0);
    }

    // ---- Newton's second law

    void atwood_data() {
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("dm");
        QTest::newRow("defaults") << 4.0 << 0.15;
        QTest::newRow("light") << 1.0 << 0.5;
        QTest::newRow("heavy") << 10.0 << 0.01;
    }
    void atwood() {
        QFETCH(double, m);
        QFETCH(double, dm);
        // The two checks below solve to a = Δm g / (2m + Δm). For the defaults this gives 0.15 ×
        // 9.81 / 8.15 ≈ 0.181, as the secondLawRuns row expects.
        const double a = AtwoodAccelerationOf(m, dm);
        const double t = AtwoodTension(m, dm);
        // Newton's second law for each mass with the one tension.
        QVERIFY(std::fabs(t - m * 9.81 - m * a) < 1e-9);
        QVERIFY(std::fabs((m + dm) * 9.81 - t - (m + dm) * a) < 1e-9);
        // The tension lies between the two weights, so the heavier side sinks.
        QVERIFY(t > m * 9.81 && t < (m + dm) * 9.81);
    }

    // Every force on the one scale of 0.4 per kg of weight: m 1 kg, Δm 0.5 kg draw the left weight 0.4, the
    // right weight 0.6 and the tension 2 m (m + Δm) / (2m + Δm) * 0.4 = 0.48.
    void secondLawForceScale() {
        auto* form = new TNewtonSecondLawWindow;
        form->ScrollBar1->setValue(10);
        form->ScrollBar2->setValue(50);
        QCOMPARE(form->Label10->text(), QStringLiteral("0.50 kg"));
        QVERIFY(std::fabs(AtwoodMassSize - 0.4) < 1e-12);
        QVERIFY(std::fabs(AtwoodHeavyWeightSize - 0.6) < 1e-12);
        QVERIFY(std::fabs(AtwoodTensionSize - 0.48) < 1e-12);
        delete form;
    }

    void secondLawRuns_data() {
        QTest::addColumn<int>("mPosition");
        QTest::addColumn<int>("dmPosition");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("angle");
        QTest::addColumn<QString>("t");
        // The sliders map to m = position / 10 and Δm = position / 100. Over 4.5 s, s = ½ × 0.1806
        // × 4.5² ≈ 1.828 m. Both rows give about 28.65° of angle per metre.
        QTest::newRow("defaults: 45 steps") << 40 << 15 << "0.181 m/s²" << "1.828 m" << "52.4 °" << "4.5 s";
        // With m 1 kg and Δm 0.5 kg, a = 0.5 × 9.81 / 2.5 = 1.962. After 2.4 s, s = ½ × 1.962 ×
        // 2.4² ≈ 5.651 m.
        QTest::newRow("stops past 150 degrees") << 10 << 50 << "1.962 m/s²" << "5.651 m" << "161.9 °" << "2.4 s";
    }
    void secondLawRuns() {
        QFETCH(int, mPosition);
        QFETCH(int, dmPosition);
        QFETCH(QString, a);
        QFETCH(QString, s);
        QFETCH(QString, angle);
        QFETCH(QString, t);
        auto* form = new TNewtonSecondLawWindow;
        form->ScrollBar1->setValue(mPosition);
        form->ScrollBar2->setValue(dmPosition);
        QCOMPARE(form->Label6->text(), a);
        form->Run.PauseMs = 0;
        form->Btn_SimClick();
        QCOMPARE(form->Label12->text(), s);
        QCOMPARE(form->Label13->text(), angle);
        QCOMPARE(form->Label8->text(), t);
        // The mass slider is enabled again once the run ends.
        QVERIFY(form->ScrollBar1->isEnabled());
        QVERIFY(LastDrawError().isEmpty());
        // The run's moment belongs to its masses: another mass starts from rest, with the new a.
        form->ScrollBar1->setValue(mPosition + 1);
        QCOMPARE(
            (QStringList{form->Label7->text(), form->Label8->text(), form->Label12->text(), form->Label13->text()}),
            (QStringList{"0.000 m/s", "0.0 s", "0.000 m", "0.0 °"}));
        // Changing a mass resets the drop to zero and disables the reset button, since there is
        // nothing left to reset.
        QCOMPARE(AtwoodDrop, 0.0);
        QVERIFY(!form->bsSkinButton1->isEnabled());
        delete form;
    }

    // Early in a run the velocity arrow is short: its name and vector sign keep off the dashed start line.
    void secondLawNamesOffTheStartLine_data() {
        QTest::addColumn<double>("velocity");
        for (const double v : {0.02, 0.1, 0.2, 0.3, 0.4, 0.6, 1.0})
            QTest::newRow(qPrintable(QStringLiteral("v = %1 m/s").arg(v))) << v;
    }
    void secondLawNamesOffTheStartLine() {
        QFETCH(double, velocity);
        EnsureForm(NewtonSecondLawWindow);
        NewtonSecondLawWindow->show();
        // The velocity is set directly instead of running. It is restored to 0 before the
        // assertion so a failure cannot leave it set for later tests.
        AtwoodVelocity = velocity;
        const QStringList problems = PictureTextCheck::PicturesNow(NewtonSecondLawWindow, QStringLiteral("running"));
        AtwoodVelocity = 0;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // ---- Newton's third law

    void thirdLaw_data() {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("m1");
        QTest::addColumn<int>("m2");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("pull");
        QTest::addColumn<QString>("pair");
        // With m 1, m1 3 and m2 3 kg, a = 9.81 / 7 ≈ 1.401. The pull on both carts is (m1 + m2) a
        // = 8.409 N and the force between them is m2 a = 4.204 N.
        QTest::newRow("defaults") << 10 << 30 << 30 << "1.401 m/s²" << "8.409 N" << "4.204 N";
        // With 10 kg hanging on 1 + 1 kg, a = 98.1 / 12 = 8.175, the pull is 2a and the pair force
        // is 1 × a.
        QTest::newRow("heavy hanging mass") << 100 << 10 << 10 << "8.175 m/s²" << "16.350 N" << "8.175 N";
    }
    void thirdLaw() {
        QFETCH(int, m);
        QFETCH(int, m1);
        QFETCH(int, m2);
        QFETCH(QString, a);
        QFETCH(QString, pull);
        QFETCH(QString, pair);
        auto* form = new TNewtonThirdLawWindow;
        form->ScrollBar1->setValue(m);
        form->ScrollBar2->setValue(m1);
        form->ScrollBar3->setValue(m2);
        QCOMPARE(form->Label6->text(), a);
        QCOMPARE(form->Label7->text(), pull);
        QCOMPARE(form->Label8->text(), pair);
        // The carts' 60 steps of 0.1 m take the time of a uniformly accelerated motion over 6 m.
        const double acc = CartAccelerationOf(m / 10.0, m1 / 10.0, m2 / 10.0);
        double total = 0;
        for (int n = 1; n <= 60; ++n)
            total += CartStepPauseMs(n, acc);
        // From rest, s = a t² / 2 gives t = √(12 / a) seconds for 6 m, shown here in milliseconds.
        QVERIFY(std::fabs(total - 1000 * std::sqrt(12 / acc)) < 1e-6);
        // Pauses shrink as the carts speed up.
        QVERIFY(CartStepPauseMs(1, acc) > CartStepPauseMs(60, acc));
    }

    void thirdLawPausesAtDefaults() {
        const double a = CartAccelerationOf(1, 3, 3);
        // Each pause is the time between reaching consecutive tenths of a metre. The first is
        // √(0.2 / 1.401) ≈ 0.378 s; the last is √(12 / a) - √(11.8 / a) ≈ 0.024 s.
        QCOMPARE(std::lround(CartStepPauseMs(1, a)), 378L);
        QCOMPARE(std::lround(CartStepPauseMs(60, a)), 24L);
    }

    void openMoveAndEsc_data() {
        QTest::addColumn<QString>("item");
        // Each item is the name OpenWindow takes to open one window.
        QTest::newRow("displacement and velocity") << "BewegungundGeschwindigkeit1";
        QTest::newRow("velocity and acceleration") << "GeschwindigkeitundBeschleunigung1";
        QTest::newRow("second law") << "ZweiteNewtonschesGesetz1";
        QTest::newRow("third law") << "DrittesNewtonschesGesetz1";
    }
    void openMoveAndEsc() {
        QFETCH(QString, item);
        QPointer<QWidget> opened;
        // Runs once the window's modal loop is going, so activeModalWidget is the new window.
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget();
            if (!opened) return;
            // Every usable slider is set to its maximum before the run starts.
            for (QScrollBar* slider : opened->findChildren<QScrollBar*>())
                if (slider->isEnabled() && slider->isVisible()) slider->setValue(slider->maximum());
            // Esc during a run ends it and the window.
            QTimer::singleShot(30, [&] {
                if (opened) QTest::keyClick(opened, Qt::Key_Escape);
            });
            // The start click comes before the 30 ms Esc timer, so Esc arrives during the run.
            if (auto* start = opened->findChild<QPushButton*>(QStringLiteral("Btn_Sim"))) start->click();
        });
        QVERIFY(OpenWindow(item, {}));
        // Flushing deferred deletions lets the QPointer show whether Esc really destroyed the
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(opened.isNull());
        QVERIFY(LastDrawError().isEmpty());
    }
};

// Provides main and the application object. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_MAIN(tst_newton)
#include "tst_newton.moc"
