#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cmath>

#include "../PictureTextCheck.h"
#include "TextMarks.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/KineticPotentialEnergy.h"
#include "simulations/mechanics/MechanicalWork.h"

namespace {

QString Fixed(double value, int decimals) {
    return FixedText(value, 12, decimals, QChar('.'));
}

// Opens the window through the main window's table, moves its slider, lets its run take at least two steps,
// stops it and closes it with Esc. Returns the steps seen.
template <class TForm>
int OpenRunAndEsc(const QString& name, QPointer<TForm>& form, QScrollBar* TForm::*slider, int position,
                  const std::function<int()>& steps) {
    int seen = -1;
    QTimer::singleShot(0, [&] {
        QPointer<TForm> window = form;
        if (!window) return;
        (window->*slider)->setValue(position);
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            if (steps() >= 2 && window->Btn_Sim->text() == TSimRun::StopCaption) window->Btn_Sim->click();
        });
        stopper.start(0);
        window->Btn_Sim->click();
        stopper.stop();
        seen = steps();
        QTest::keyClick((window->*slider), Qt::Key_Escape);
    });
    if (!OpenWindow(name, {})) return -2;
    return form.isNull() ? seen : -3;
}

} // namespace

class TestWorkEnergy : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        delete MechanicalWorkWindow.data();
        delete KineticPotentialEnergyWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- mechanical work

    void work_data() {
        QTest::addColumn<double>("G");
        QTest::addColumn<double>("mu");
        QTest::addColumn<double>("F");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<QString>("forceWork");
        QTest::addColumn<QString>("frictionWork");
        QTest::addColumn<QString>("netWork");
        QTest::addColumn<QString>("speed");
        // W_F = F s cos(alpha), W_Fr = -mu (G - F sin(alpha)) s over s = 20 m.
        QTest::newRow("defaults") << 15.0 << 0.2 << 20.0 << 30.0 << "346.41"
                                  << "-20.00"
                                  << "326.41"
                                  << "20.66";
        QTest::newRow("alpha 0") << 20.0 << 0.3 << 10.0 << 0.0 << "200.00"
                                 << "-120.00"
                                 << "80.00"
                                 << "8.86";
        // The force lifts the body (40 sin 40° > 10 N): no normal force, no friction.
        QTest::newRow("lifted") << 10.0 << 0.3 << 40.0 << 40.0 << "612.84"
                                << "0.00"
                                << "612.84"
                                << "34.68";
        QTest::newRow("least net work") << 30.0 << 0.3 << 10.0 << 40.0 << "153.21"
                                        << "-141.43"
                                        << "11.78"
                                        << "2.78";
    }
    void work() {
        QFETCH(double, G);
        QFETCH(double, mu);
        QFETCH(double, F);
        QFETCH(double, alpha);
        QFETCH(QString, forceWork);
        QFETCH(QString, frictionWork);
        QFETCH(QString, netWork);
        QFETCH(QString, speed);
        const TWorkResult r = MechanicalWork(G, mu, F, alpha, 20);
        QCOMPARE(Fixed(r.ForceWork, 2), forceWork);
        QCOMPARE(Fixed(r.FrictionWork, 2), frictionWork);
        QCOMPARE(Fixed(r.NetWork, 2), netWork);
        QCOMPARE(Fixed(r.Speed, 2), speed);
        QVERIFY(r.FrictionWork <= 0);
    }

    void workRunShowsTotals() {
        EnsureForm(MechanicalWorkWindow);
        QCOMPARE(MechanicalWorkWindow->windowTitle(), QStringLiteral("Mechanical work"));
        QCOMPARE(MechanicalWorkWindow->HelpContext(), 6400);
        QCOMPARE(MechanicalWorkWindow->Label9->text(), QStringLiteral("15 N"));
        QCOMPARE(MechanicalWorkWindow->Label10->text(), QStringLiteral("0.20"));
        QCOMPARE(MechanicalWorkWindow->Label15->text(), QStringLiteral("20 N"));
        QCOMPARE(MechanicalWorkWindow->Label16->text(), QStringLiteral("30 °"));
        QCOMPARE(MechanicalWorkWindow->Label18->text(), QStringLiteral("0 J"));
        MechanicalWorkWindow->Run.Pause = nullptr;
        MechanicalWorkWindow->Run.PauseMs = 0;
        int steps = 0;
        const auto step = MechanicalWorkWindow->Run.Step;
        MechanicalWorkWindow->Run.Step = [&] {
            step();
            ++steps;
        };
        MechanicalWorkWindow->Btn_Sim->click();
        QCOMPARE(steps, 200);
        QCOMPARE(WorkDistance, 20.0);
        QCOMPARE(MechanicalWorkWindow->Label6->text(), QStringLiteral("20.0 m"));
        QCOMPARE(MechanicalWorkWindow->Label17->text(), QStringLiteral("346.41 J"));
        QCOMPARE(MechanicalWorkWindow->Label8->text(), QStringLiteral("-20.00 J"));
        QCOMPARE(MechanicalWorkWindow->Label18->text(), QStringLiteral("326.41 J"));
        QCOMPARE(MechanicalWorkWindow->Label7->text(), QStringLiteral("20.66 m/s"));
        QVERIFY(LastDrawError().isEmpty());
        QVERIFY(MechanicalWorkWindow->ScrollBar1->isEnabled());
        QVERIFY(MechanicalWorkWindow->bsSkinButton1->isEnabled());

        MechanicalWorkWindow->bsSkinButton1->click();
        QCOMPARE(WorkDistance, 0.0);
        QCOMPARE(MechanicalWorkWindow->Label18->text(), QStringLiteral("0 J"));
        QVERIFY(!MechanicalWorkWindow->bsSkinButton1->isEnabled());
    }

    // Over the sliders' ranges and the run's whole distance every force arrow and every name lies inside the
    // picture; a body the force lifts (F sin α above G: no normal force, no friction work) is drawn without the
    // normal force and the friction, and their names.
    void workPictureHoldsItsForces_data() {
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("force");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<double>("distance");
        for (const int weight : {10, 20, 30})
            for (const int force : {10, 25, 40})
                for (const int alpha : {0, 20, 40})
                    for (const double distance : {0.0, 20.0})
                        QTest::addRow("G %d N, F %d N, %d°, s %.0f m", weight, force, alpha, distance)
                            << weight << force << alpha << distance;
    }
    void workPictureHoldsItsForces() {
        QFETCH(int, weight);
        QFETCH(int, force);
        QFETCH(int, alpha);
        QFETCH(double, distance);
        EnsureForm(MechanicalWorkWindow);
        MechanicalWorkWindow->ScrollBar1->setValue(weight);
        MechanicalWorkWindow->ScrollBar4->setValue(force);
        MechanicalWorkWindow->ScrollBar3->setValue(alpha);
        WorkDistance = distance;
        PaintBox* box = MechanicalWorkWindow->PaintBox2;
        const PictureMarks marks = MarksOf(box, [&] { DrawSimulation(box); });
        QVERIFY(LastDrawError().isEmpty());
        // The scene layer lies 2 px inside the box on every side.
        constexpr int Inset = 2;
        const QRect picture(Inset, Inset, box->Width() - 2 * Inset, box->Height() - 2 * Inset);
        QStringList names;
        for (const PictureText& text : marks.Texts) {
            names << text.Text;
            QVERIFY2(picture.contains(text.Ink) && text.Visible.contains(text.Ink),
                     qPrintable(QStringLiteral("%1 at %2, %3").arg(text.Text).arg(text.Ink.x()).arg(text.Ink.y())));
        }
        // The floor runs on past the picture's sides; every other line (the arrows, the dashed components) stays
        // inside it.
        const int floorTop = WorldToPixelY(4) + Inset, floorBottom = WorldToPixelY(3) + Inset;
        const auto onFloor = [&](QPoint p) { return p.y() >= floorTop - 1 && p.y() <= floorBottom + 1; };
        // A line that starts in the picture ends in it (the box's own frame lines lie wholly outside).
        for (const PictureLine& line : marks.Lines) {
            if (onFloor(line.Line.p1()) && onFloor(line.Line.p2())) continue;
            if (!picture.contains(line.Line.p1()) && !picture.contains(line.Line.p2())) continue;
            QVERIFY2(picture.contains(line.Line.p1()) && picture.contains(line.Line.p2()),
                     qPrintable(QStringLiteral("line %1, %2 to %3, %4")
                                    .arg(line.Line.x1())
                                    .arg(line.Line.y1())
                                    .arg(line.Line.x2())
                                    .arg(line.Line.y2())));
        }
        const bool lifted = force * std::sin(alpha * M_PI / 180) > weight;
        QCOMPARE(names.contains(QStringLiteral("N")), !lifted);
        QCOMPARE(names.contains(QStringLiteral("Fr")), !lifted);
        QVERIFY(names.contains(QStringLiteral("F")) && names.contains(QStringLiteral("G")));
        if (alpha > 0) QVERIFY(names.contains(QStringLiteral("Fy")));
        // The picture has one scale across and up, so the force stands at its angle.
        QVERIFY(std::abs(ScaleX / ScaleY - 1) < 1e-9);
    }

    // The pause is left in place: it falls from 10 ms to 0 ms by 1/20 ms a step, rounded half to even, about
    // a second over the whole run.
    void workPauseShrinksOverTheRun() {
        EnsureForm(MechanicalWorkWindow);
        const auto pause = MechanicalWorkWindow->Run.Pause;
        QVERIFY(pause);
        QList<int> pauses;
        QList<double> distances;
        MechanicalWorkWindow->Run.Pause = [&] {
            const int ms = pause();
            pauses.append(ms);
            distances.append(WorkDistance);
            return ms;
        };
        MechanicalWorkWindow->Btn_Sim->click();
        QCOMPARE(pauses.size(), 200);
        QCOMPARE(pauses.first(), 10);
        QCOMPARE(pauses.last(), 0);
        QCOMPARE(pauses.at(9), 10);   // step 10: 9.5 ms to the even 10
        QCOMPARE(pauses.at(10), 9);   // step 11: 9.45 ms
        QCOMPARE(pauses.at(29), 8);   // step 30: 8.5 ms to the even 8
        QCOMPARE(pauses.at(49), 8);   // step 50: 7.5 ms
        QCOMPARE(pauses.at(99), 5);   // step 100
        QCOMPARE(pauses.at(188), 1);  // step 189: 0.55 ms
        QCOMPARE(pauses.at(189), 0);  // step 190: 0.5 ms to the even 0
        QCOMPARE(distances.first(), 0.1); // each pause follows its step
        int sum = 0;
        for (int i = 0; i < pauses.size(); ++i) {
            sum += pauses.at(i);
            if (i > 0) QVERIFY(pauses.at(i) <= pauses.at(i - 1));
        }
        QCOMPARE(pauses.count(10), 10);
        QCOMPARE(pauses.count(9), 19);
        QCOMPARE(pauses.count(0), 11);
        QCOMPARE(sum, 995);
        QCOMPARE(MechanicalWorkWindow->Label18->text(), QStringLiteral("326.41 J"));
    }

    // Wherever the run has taken the block, the weight arrow passes the distance numbers under the floor: the
    // rows put its shaft on each number (block centre at metres - 10 in the world, half a block width right of
    // the distance covered) and a little either side.
    void workScaleNumbersClearOfWeightArrow_data() {
        QTest::addColumn<double>("distance");
        const double halfBlock = 1.5 + (15.0 - 10) / 50 / 2; // default weight 15 N
        for (int metres : {5, 10, 15, 20})
            for (double aside : {-0.2, 0.0, 0.2}) {
                const double d = metres - halfBlock + aside;
                QTest::newRow(qPrintable(QStringLiteral("%1 m %2").arg(metres).arg(aside))) << d;
            }
    }
    void workScaleNumbersClearOfWeightArrow() {
        QFETCH(double, distance);
        EnsureForm(MechanicalWorkWindow);
        MechanicalWorkWindow->show();
        WorkDistance = distance;
        const QStringList problems = PictureTextCheck::PicturesNow(MechanicalWorkWindow, QStringLiteral("block moved"));
        WorkDistance = 0;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // At the end of a run the strongest force still fits in the box with its label: its red head lies well right
    // of the grip, over the yellow head of Fy, and clear of the right edge.
    void workForceStaysInTheBox() {
        EnsureForm(MechanicalWorkWindow);
        MechanicalWorkWindow->ScrollBar1->setValue(30); // the largest block
        MechanicalWorkWindow->ScrollBar4->setValue(40); // 6 world units
        MechanicalWorkWindow->ScrollBar3->setValue(30);
        MechanicalWorkWindow->Run.Pause = nullptr;
        MechanicalWorkWindow->Run.PauseMs = 0;
        MechanicalWorkWindow->Btn_Sim->click();
        QCOMPARE(WorkDistance, 20.0);
        QVERIFY(LastDrawError().isEmpty());
        const QImage picture = MechanicalWorkWindow->PaintBox2->Picture();
        int red = -1, yellow = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb rgb = picture.pixel(x, y) & 0xFFFFFF;
                if (rgb == 0xFF0000) red = std::max(red, x);
                if (rgb == 0xFFFF00) yellow = std::max(yellow, x);
            }
        // Fy stands on the tip of Fx, under the force's red head, far right of the block's grip.
        QVERIFY(yellow > 0);
        QVERIFY2(std::abs(red - yellow) <= 8, qPrintable(QStringLiteral("red %1, yellow %2").arg(red).arg(yellow)));
        const int grip = WorldToPixelX(20 - 7 + 0.4) + 2;
        QVERIFY2(red > grip + 80, qPrintable(QStringLiteral("red %1, grip %2").arg(red).arg(grip)));
        QVERIFY2(red < picture.width() - 12, qPrintable(QString::number(red))); // room for "F"
    }

    // mg 10 N, F 40 N, alpha 40°: F sin alpha = 25.7 N lifts the body, which hangs clear of the floor, not on it.
    void workLiftedBodyClearOfFloor() {
        EnsureForm(MechanicalWorkWindow);
        MechanicalWorkWindow->ScrollBar1->setValue(10);
        MechanicalWorkWindow->ScrollBar4->setValue(40);
        MechanicalWorkWindow->ScrollBar3->setValue(40);
        WorkDistance = 0;
        DrawSimulation(MechanicalWorkWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        const QImage picture = MechanicalWorkWindow->PaintBox2->Picture();
        // The scene layer lies 2 pixels in from the picture's corner; the block's green fill in its middle column.
        const int x = WorldToPixelX(-8.5) + 2, floor = WorldToPixelY(4) + 2;
        int lowest = -1;
        for (int y = 0; y < floor; ++y)
            if ((picture.pixel(x, y) & RGB_MASK) == 0x008000) lowest = y;
        QVERIFY(lowest > 0);
        QVERIFY2(lowest < floor - 3, qPrintable(QStringLiteral("green down to row %1, floor at %2").arg(lowest).arg(floor)));
    }

    // The pulling force stands at its angle on the screen: the slope of its shaft, measured from the picture,
    // gives alpha back.
    void workForceDrawnAtItsAngle_data() {
        QTest::addColumn<int>("alpha");
        QTest::newRow("20°") << 20;
        QTest::newRow("30°") << 30;
        QTest::newRow("40°") << 40;
    }
    void workForceDrawnAtItsAngle() {
        QFETCH(int, alpha);
        EnsureForm(MechanicalWorkWindow);
        // 20 N: the body stays on the floor at every angle (30 N sin 40° < 20 N), and the force starts at (s - 6.8, 5.2).
        MechanicalWorkWindow->ScrollBar1->setValue(20);
        MechanicalWorkWindow->ScrollBar4->setValue(30); // 4.5 world units long
        MechanicalWorkWindow->ScrollBar3->setValue(alpha);
        DrawSimulation(MechanicalWorkWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        const QImage picture = MechanicalWorkWindow->PaintBox2->Picture();
        // The scene layer lies 2 pixels in from the picture's corner.
        const int gx = WorldToPixelX(-6.8) + 2, gy = WorldToPixelY(5.2) + 2;
        // Black pixels of the shaft in the columns 10 to 45 pixels right of the grip (short of the dashed lines through
        // the tip), within 8° of alpha.
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int dx = 10; dx <= 45; ++dx) {
            const int low = int(std::floor(dx * std::tan((alpha - 8) * M_PI / 180)));
            const int high = int(std::ceil(dx * std::tan((alpha + 8) * M_PI / 180)));
            for (int dy = low; dy <= high; ++dy) {
                if ((picture.pixel(gx + dx, gy - dy) & 0xFFFFFF) != 0) continue;
                n += 1;
                sx += dx;
                sy += dy;
                sxx += double(dx) * dx;
                sxy += double(dx) * dy;
            }
        }
        QVERIFY2(n >= 30, qPrintable(QString::number(n)));
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double drawn = std::atan(slope) * 180 / M_PI;
        QVERIFY2(std::abs(drawn - alpha) < 0.7, qPrintable(QString::number(drawn)));
    }

    void workWindowFromMenu() {
        int steps = 0;
        const int seen = OpenRunAndEsc<TMechanicalWorkWindow>(
            QStringLiteral("MechanischeArbeit1"), MechanicalWorkWindow, &TMechanicalWorkWindow::ScrollBar3, 0,
            [&] { return int(std::nearbyint(WorkDistance * 10)); });
        steps = seen;
        QVERIFY2(steps >= 2 && steps < 200, qPrintable(QString::number(steps)));
        QVERIFY(MechanicalWorkWindow.isNull());
    }

    // ---- kinetic and potential energy

    void track_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("height");
        QTest::newRow("start") << 0.0 << "19.00";
        QTest::newRow("valley") << 10.0 << "12.80";
        QTest::newRow("hill") << 16.0 << "14.00";
        QTest::newRow("last drawn") << 25.8 << "0.09";
    }
    void track() {
        QFETCH(double, x);
        QFETCH(QString, height);
        QCOMPARE(Fixed(TrackHeightAt(x), 2), height);
    }

    void energyRunEndsAtBottom_data() {
        QTest::addColumn<int>("mass");
        QTest::addColumn<QString>("total");
        QTest::addColumn<double>("totalKJ"); // m g h with g = 9.81 m/s², h = 19 m, worked out by hand
        QTest::newRow("10 kg") << 10 << " = 1864 J" << 1.8639;
        QTest::newRow("65 kg") << 65 << " = 12115 J" << 12.11535;
        QTest::newRow("100 kg") << 100 << " = 18639 J" << 18.639;
    }
    void energyRunEndsAtBottom() {
        QFETCH(int, mass);
        QFETCH(QString, total);
        QFETCH(double, totalKJ);
        EnsureForm(KineticPotentialEnergyWindow);
        QCOMPARE(KineticPotentialEnergyWindow->windowTitle(), QStringLiteral("Kinetic and potential energy"));
        QCOMPARE(KineticPotentialEnergyWindow->HelpContext(), 4700);
        KineticPotentialEnergyWindow->ScrollBar1->setValue(mass);
        QCOMPARE(KineticPotentialEnergyWindow->Label30->text(), total);
        QCOMPARE(TrackHeight, 19.0);
        QCOMPARE(KineticEnergyKJ, 0.0);
        QVERIFY(std::abs(PotentialEnergyKJ - totalKJ) < 1e-9);
        KineticPotentialEnergyWindow->Run.PauseMs = 0;
        int steps = 0;
        double lastDrawnX = 0;
        const auto step = KineticPotentialEnergyWindow->Run.Step;
        KineticPotentialEnergyWindow->Run.Step = [&] {
            step();
            ++steps;
            lastDrawnX = TrackX;
            // No energy is lost on the way down.
            QVERIFY(std::abs(PotentialEnergyKJ + KineticEnergyKJ - totalKJ) < 1e-9);
        };
        KineticPotentialEnergyWindow->Btn_Sim->click();
        QCOMPARE(steps, 259);
        QCOMPARE(Fixed(lastDrawnX, 1), QStringLiteral("25.8"));
        QCOMPARE(KineticPotentialEnergyWindow->Label6->text(), QStringLiteral("25.9 m"));
        QCOMPARE(KineticPotentialEnergyWindow->Label7->text(), QStringLiteral("0.00 m"));
        QCOMPARE(KineticPotentialEnergyWindow->Label2->text(), QStringLiteral("19.31 m/s"));
        QCOMPARE(KineticPotentialEnergyWindow->Label30->text(), total);
        QCOMPARE(PotentialEnergyKJ, 0.0);
        QVERIFY(std::abs(KineticEnergyKJ - totalKJ) < 1e-9);
        QVERIFY(LastDrawError().isEmpty());
        QVERIFY(KineticPotentialEnergyWindow->ScrollBar1->isEnabled());
    }

    // Once shown, the sketch box still gets the energy bars and the scene box the track.
    // The ball at the start of the track stands whole beside the height axis, not half beyond it.
    void energyBallBesideTheAxis() {
        EnsureForm(KineticPotentialEnergyWindow);
        QCOMPARE(TrackX, 0.0);
        DrawSimulation(KineticPotentialEnergyWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        const QImage& picture = KineticPotentialEnergyWindow->PaintBox2->Picture();
        const int axis = int(std::nearbyint(-XL / ScaleX)) + 35; // the scene's plot starts 35 px in
        int yellow = 0, left = picture.width();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (fromRgb32(picture.pixel(x, y)) == clYellow) {
                    ++yellow;
                    left = std::min(left, x);
                }
        QVERIFY2(left > axis, qPrintable(QStringLiteral("%1 %2").arg(left).arg(axis)));
        QVERIFY2(yellow >= 40, qPrintable(QString::number(yellow))); // the whole disc of radius 5, not half of it
    }

    void energyBoxesKeepTheirPictures() {
        EnsureForm(KineticPotentialEnergyWindow);
        KineticPotentialEnergyWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(KineticPotentialEnergyWindow));
        DrawSimulation(KineticPotentialEnergyWindow->PaintBox5);
        // The sketch's plot sits 35 px from the left and 25 px from the top.
        const auto pixel = [](const PaintBox* box, double x, double y) {
            return box->Picture().pixel(int(std::nearbyint((x - XL) / ScaleX + 35)),
                                        int(std::nearbyint((YO - y) / ScaleY + 25))) &
                   0xFFFFFF;
        };
        const QRgb green = 0x008000;
        QCOMPARE(pixel(KineticPotentialEnergyWindow->PaintBox5, -2, PotentialEnergyKJ / 2), green);
        QVERIFY(pixel(KineticPotentialEnergyWindow->PaintBox5, 2, PotentialEnergyKJ / 2) != green);
        QVERIFY(pixel(KineticPotentialEnergyWindow->PaintBox2, -2, PotentialEnergyKJ / 2) != green);
    }

    void energyWindowFromMenu() {
        const int seen = OpenRunAndEsc<TKineticPotentialEnergyWindow>(
            QStringLiteral("KinetischeundpotentielleEnergie1"), KineticPotentialEnergyWindow,
            &TKineticPotentialEnergyWindow::ScrollBar1, 30, [] { return int(std::nearbyint(TrackX * 10)) + 1; });
        QVERIFY2(seen >= 2 && seen < 259, qPrintable(QString::number(seen)));
        QVERIFY(KineticPotentialEnergyWindow.isNull());
    }
};

QTEST_MAIN(TestWorkEnergy)
#include "tst_work_energy.moc"
