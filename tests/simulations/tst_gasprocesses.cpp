/*
 * Checks the heat simulations from the outside: the collision exchange of two particles, the
 * Brownian and molecular motion windows, the Carnot cycle and the isochoric, isobaric, isothermal
 * and adiabatic process windows. Each test reaches its window through the global window pointer
 * and EnsureForm, drives a run either through RunToEnd or by wrapping the window's Run.Step, and
 * then reads the state the simulation keeps in module globals (CarnotVolume, IsochoricTemperature
 * and the like), the window's labels and its painted pictures. Energies are recomputed with the
 * Gas:: functions and held against the first law and the closed-form ideal-gas results. cleanup
 * deletes every window after each test row, so every test starts from freshly built windows with
 * DecimalComma off.
 */
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "RunToEnd.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "platform/Bitmap.h"
#include "simulations/heat/AdiabaticProcess.h"
#include "simulations/heat/BrownianMotion.h"
#include "simulations/heat/CarnotCycle.h"
#include "simulations/heat/GasProcess.h"
#include "simulations/heat/IsobaricProcess.h"
#include "simulations/heat/IsochoricProcess.h"
#include "simulations/heat/IsothermalProcess.h"
#include "simulations/heat/MolecularMotion.h"
#include "simulations/heat/Particles.h"

namespace {

// Gas constant in J/(mol K). The tests compute pressures as R T / V with V in dm³, which gives kPa
// for one mole: R · 500 / 10 = 415.72 kPa, the Carnot window's first corner.
constexpr double R = 8.314462618;
// Adiabatic exponent 5/3, so κ - 1 = 2/3 in T V^(κ-1). For example, 250 K compressed from 40 to 10
// dm³ gives 250 · 4^(2/3) = 629.96 K.
constexpr double Kappa = 5.0 / 3;

// The separator is passed as '.', so expected texts built with Fixed do not depend on the
// DecimalComma setting.
QString Fixed(double value, int decimals) {
    return FixedText(value, 12, decimals, QChar('.'));
}

// Q = ΔU + W within 1e-9. A failing QVERIFY2 here returns only from this helper; the calling test
// still records the failure and goes on, and the message prints all three bars.
void CheckFirstLaw(const Gas::TEnergyBars& bars) {
    QVERIFY2(std::abs(bars.Q - (bars.U + bars.W)) < 1e-9,
             qPrintable(QStringLiteral("Q %1, dU %2, W %3").arg(bars.Q).arg(bars.U).arg(bars.W)));
}

// Opens the window through the main window's table, moves its slider, lets its run take a few steps and
// closes it with Esc while it runs. Returns the steps seen (negative: not opened or not closed).
template <class TForm>
int OpenRunAndEsc(const QString& name, QPointer<TForm>& form, const std::function<QScrollBar*(TForm*)>& slider,
                  int position, const std::function<void(TForm*)>& start) {
    // Stays -1 when the timer finds no window to work on.
    int seen = -1;
    // The zero-delay timer fires only when events are next processed, which happens after
    // OpenWindow has been entered. By then form points to the window that OpenWindow created.
    QTimer::singleShot(0, [&] {
        // A local QPointer turns null if the Esc press deletes the window, so the checks below
        // never touch a destroyed form.
        QPointer<TForm> window = form;
        if (!window) return;
        // An empty slider function skips the slider move.
        if (slider) slider(window)->setValue(position);
        int steps = 0;
        // Ticks every 10 ms while start executes. Its lambda captures steps and window by
        // reference, so it must stop before this scope ends, as it does two lines below start.
        QTimer counter;
        QObject::connect(&counter, &QTimer::timeout, [&] {
            ++steps;
            // The Esc goes out on the fifth tick, about 50 ms into the run, so the window closes
            // while it is still running.
            if (steps == 5 && window) QTest::keyClick(window, Qt::Key_Escape);
        });
        counter.start(10);
        // steps grows only while start keeps processing events, so a result of 5 or more shows the
        // run loop ran long enough for the Esc to be sent.
        start(window);
        counter.stop();
        seen = steps;
    });
    // -2 when OpenWindow fails; -3 when the window still exists afterwards, so the Esc did not
    // close it.
    if (!OpenWindow(name, {})) return -2;
    return form.isNull() ? seen : -3;
}

// The first molecule outside its box or the first pair closer than touching, as a text; empty when every disc
// lies inside and apart.
template <class TMolecule>
QString Crowding(const std::vector<std::unique_ptr<TMolecule>>& molecules, int width, int height) {
    // Lets a disc touch a wall or another disc exactly without counting as a violation; only
    // floating-point error beyond 1e-9 px counts.
    constexpr double Rounding = 1e-9;
    for (size_t i = 0; i < molecules.size(); ++i) {
        const TMolecule& a = *molecules[i];
        // Each edge is tested on its own. With radius 6, X = 5.9999 puts the left edge at -0.0001,
        // which is below -1e-9 and so reported as outside.
        if (a.X - a.Radius < -Rounding || a.X + a.Radius > width + Rounding || a.Y - a.Radius < -Rounding ||
            a.Y + a.Radius > height + Rounding)
            return QStringLiteral("molecule %1 at %2, %3 outside").arg(i + 1).arg(a.X).arg(a.Y);
        // Each unordered pair is tested once (j > i); 40 molecules give 780 pair tests per call.
        for (size_t j = i + 1; j < molecules.size(); ++j) {
            const TMolecule& b = *molecules[j];
            // Positive when the centres are closer than the sum of the radii. Two discs of radius
            // 6 with centres 11.5 apart overlap by 0.5 px.
            const double overlap = a.Radius + b.Radius - std::hypot(a.X - b.X, a.Y - b.Y);
            if (overlap > Rounding)
                return QStringLiteral("molecules %1 and %2 overlap by %3 px").arg(i + 1).arg(j + 1).arg(overlap);
        }
    }
    return {};
}

// What a gas window shows of its slider's results: the live labels of its table, then both diagrams.
struct ShownState {
    QStringList Labels;
    QList<QImage> Diagrams;
};
ShownState ShownOf(const TGasForm* form) {
    ShownState shown;
    // Every live result widget is read as a QLabel and contributes its text, in table order.
    for (const QWidget* w : form->Results().Live)
        shown.Labels << qobject_cast<const QLabel*>(w)->text();
    // copy() takes a deep copy, so the stored diagram stays as it was whatever the window paints
    // afterwards or when it is deleted.
    shown.Diagrams = {form->PaintBox2->Picture().copy(), form->PaintBox5->Picture().copy()};
    return shown;
}

// The window opened afresh, closed first when it was open.
template <class TForm> TForm* Fresh(QPointer<TForm>& form) {
    // Deleting a null pointer does nothing, and the QPointer turns null once the window is gone.
    delete form.data();
    // Runs pending deleteLater requests now, so nothing scheduled by the deleted window is still
    // waiting when the new one is built.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EnsureForm(form);
    return form;
}

// The window opened afresh; with stopAfter > 0 its run is stopped after that many steps. Then its first slider
// goes to position; what it shows then.
template <class TForm> ShownState SliderTakenAfter(QPointer<TForm>& form, int stopAfter, int position) {
    // Both calls made for one comparison start from a newly built window, so only the stopped run
    // can make them differ.
    TForm* f = Fresh(form);
    // A stopAfter of 0 skips the run and gives the reference state of an untouched window.
    if (stopAfter > 0) {
        int steps = 0;
        RunToEnd(f, f->Run, [&] {
            // Clicking the running button stops the run at exactly that step;
            // carnotStopKeepsValues shows the same click ending a run after 120 steps.
            if (++steps == stopAfter) f->Btn_Sim->click();
        });
    }
    // The first input of the results table is taken as the process slider. setValue calls the
    // slider's handler only when the value actually changes.
    qobject_cast<QScrollBar*>(f->Results().Inputs.first())->setValue(position);
    return ShownOf(f);
}

} // namespace

// QTest runs the private slots in declaration order. Each foo_data slot supplies the rows that foo
// is run with, and cleanup runs after every row.
class TestGasProcesses : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The program directory comes from a macro set at build time. With DecimalComma off,
        // labels show '.' as expected texts assume.
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    // Each row leaves its windows with changed sliders, runs and global state. Deleting them all
    // here means the next EnsureForm builds them again from their defaults.
    void cleanup() {
        delete BrownianMotionWindow.data();
        delete MolecularMotionWindow.data();
        delete CarnotCycleWindow.data();
        delete IsochoricProcessWindow.data();
        delete IsobaricProcessWindow.data();
        delete IsothermalProcessWindow.data();
        delete AdiabaticProcessWindow.data();
        // Flushes deferred deletions so no object of the deleted windows lingers into the next
        // row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // carnotDefaults switches the comma on, and this resets it for every later test.
        DecimalComma = false;
    }

    // ---- particles

    void elasticExchange_data() {
        // Masses of the two particles; rows cover equal masses and ratios of 10:1, 1:10, 1:5 and
        // 2:10.
        QTest::addColumn<double>("massA");
        QTest::addColumn<double>("massB");
        QTest::addColumn<double>("dx"); // B relative to A
        QTest::addColumn<double>("dy");
        QTest::newRow("equal, horizontal") << 1.0 << 1.0 << 5.0 << 0.0;
        QTest::newRow("equal, 30 degrees") << 1.0 << 1.0 << 5.0 << 2.9;
        QTest::newRow("big and small") << 10.0 << 1.0 << 8.0 << -9.0;
        QTest::newRow("small and big") << 1.0 << 10.0 << -3.0 << 7.0;
        QTest::newRow("red and blue") << 2.0 << 10.0 << 20.0 << 11.0;
        QTest::newRow("vertical") << 1.0 << 5.0 << 0.0 << 6.0;
    }
    // For every row, the exchange must keep total momentum and kinetic energy and must not change
    // either particle's velocity component across the line of centres. Example for equal masses
    // along x: a = (7, -3) and b = (-4, 5) become a = (-4, -3) and b = (7, 5).
    void elasticExchange() {
        QFETCH(double, massA);
        QFETCH(double, massB);
        QFETCH(double, dx);
        QFETCH(double, dy);
        // The second field is the mass, the next two the position (B sits at A plus dx, dy) and
        // the last two VX, VY.
        TParticle a{3, massA, 100, 100, 7, -3};
        TParticle b{3, massB, 100 + dx, 100 + dy, -4, 5};
        const double px = massA * a.VX + massB * b.VX;
        const double py = massA * a.VY + massB * b.VY;
        // Twice the kinetic energy; the missing factor 1/2 cancels in the comparison.
        const double energy = massA * (a.VX * a.VX + a.VY * a.VY) + massB * (b.VX * b.VX + b.VY * b.VY);
        // Components across the line of centres must not change.
        const double len = std::hypot(dx, dy);
        // (nx, ny) is the unit vector from A to B. Projecting on (-ny, nx) gives the component
        // across that line, which an elastic exchange along the line must leave alone.
        const double nx = dx / len, ny = dy / len;
        const double acrossA = -a.VX * ny + a.VY * nx;
        const double acrossB = -b.VX * ny + b.VY * nx;
        ExchangeAlongLine(a, b);
        // All checks allow 1e-9 for rounding in the rotation to and from the line of centres.
        QVERIFY(std::abs(massA * a.VX + massB * b.VX - px) < 1e-9);
        QVERIFY(std::abs(massA * a.VY + massB * b.VY - py) < 1e-9);
        QVERIFY(std::abs(massA * (a.VX * a.VX + a.VY * a.VY) + massB * (b.VX * b.VX + b.VY * b.VY) - energy) < 1e-9);
        QVERIFY(std::abs(-a.VX * ny + a.VY * nx - acrossA) < 1e-9);
        QVERIFY(std::abs(-b.VX * ny + b.VY * nx - acrossB) < 1e-9);
    }

    // For equal masses, an exchange along the line of centres swaps the velocity components along
    // that line and keeps the others.
    void equalMassesSwapAlongLine() {
        // Head-on along x: the velocities are swapped.
        TParticle a{3, 1, 0, 0, 5, 2};
        TParticle b{3, 1, 5, 0, -1, -4};
        ExchangeAlongLine(a, b);
        // a.VX goes from 5 to -1 and b.VX from -1 to 5, while the VY values 2 and -4 stay.
        QVERIFY(std::abs(a.VX + 1) < 1e-12 && std::abs(b.VX - 5) < 1e-12);
        QVERIFY(std::abs(a.VY - 2) < 1e-12 && std::abs(b.VY + 4) < 1e-12);
        // Exactly above each other: the vertical components are swapped, the horizontal ones stay.
        TParticle c{3, 1, 10, 0, 3, 6};
        // The 5e-8 offset would tilt the line by about 1e-8 rad and move VX by about 7e-8, far
        // more than the 1e-12 allowed. These checks therefore hold only if ExchangeAlongLine
        // treats so small an offset as exactly vertical.
        TParticle d{3, 1, 10 + 5e-8, 5, -2, -1};
        ExchangeAlongLine(c, d);
        QVERIFY(std::abs(c.VX - 3) < 1e-12 && std::abs(d.VX + 2) < 1e-12);
        QVERIFY(std::abs(c.VY + 1) < 1e-12 && std::abs(d.VY - 6) < 1e-12);
    }

    // A newly built Brownian window must show its default box, molecule count, counters at 0 and
    // the Stop caption, because it opens running.
    void brownianSetup() {
        EnsureForm(BrownianMotionWindow);
        TBrownianMotionWindow* f = BrownianMotionWindow;
        QCOMPARE(f->windowTitle(), QStringLiteral("Brownian motion"));
        QCOMPARE(f->HelpContext(), 4900);
        QCOMPARE(f->BoxWidth, 320);
        QCOMPARE(f->BoxHeight, 297);
        QCOMPARE(f->MoleculeCount, 59);
        QCOMPARE(f->Btn_Sim->text(), TSimRun::StopCaption);
        QCOMPARE(f->Label1->text(), QStringLiteral("0"));
        QCOMPARE(f->Label2->text(), QStringLiteral("0"));
        const TBrownianMotionWindow::TMolecule& big = *f->Molecules[0];
        QCOMPARE(big.Color, clBlue);
        QCOMPARE(big.Radius, 10.0);
        // Only the first molecule, the big one, is blue.
        for (int i = 1; i < 59; ++i)
            QVERIFY(f->Molecules[size_t(i)]->Color != clBlue || i == 0);
        // The upper row starts above the box; its first wall test puts it on the top wall moving down.
        TBrownianMotionWindow::TMolecule& first = *f->Molecules[1];
        // -150 - 20 · 0.1 = -152, far above the top wall at 0.
        QCOMPARE(first.Y, -150 - 20 * 0.1);
        first.CheckWalls();
        // After one wall test the molecule stands at 3.5 with VY = 20 > 0, which means it moves
        // down into the box; X is 23 - 2 = 21.
        QCOMPARE(first.Y, 3.5);
        QCOMPARE(first.VY, 20.0);
        QCOMPARE(first.X, 23 - 20 * 0.1);
        // The lower row starts inside.
        QCOMPARE(f->Molecules[30]->Y, 250 - 20 * 0.1);
    }

    void brownianRunsAndStops() {
        EnsureForm(BrownianMotionWindow);
        TBrownianMotionWindow* f = BrownianMotionWindow;
        int frames = 0;
        // The original step is copied before Run.Step is replaced. A wrapper that called
        // f->Run.Step itself would call itself.
        const auto step = f->Run.Step;
        f->Run.Step = [&] {
            step();
            if (++frames == 20) f->Btn_Sim->click();
        };
        // The window opens with the Stop caption, so the caption is set to Start for the click to
        // start a run.
        f->Btn_Sim->setText(TSimRun::StartCaption);
        f->Btn_Sim->click();
        // click() returns only after the run has ended, which this comparison relies on. The
        // wrapper stopped it after the 20th frame.
        QCOMPARE(frames, 20);
        QCOMPARE(f->Btn_Sim->text(), TSimRun::StartCaption);
        // The blue molecule drew its path; the counters count from the start of the run.
        QVERIFY(f->BlueMoveCount >= 20);
        QCOMPARE(f->Label2->text(), QString::number(f->BlueMoveCount));
        QCOMPARE(f->Label1->text(), QString::number(f->CollisionCount));
        // Counts the yellow track pixels; the mask drops the alpha byte before the colour is
        // compared.
        const auto yellowPixels = [f] {
            int n = 0;
            const QImage& img = f->TrackBitmap.Image();
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += (img.pixel(x, y) & 0xFFFFFF) == 0xFFFF00u; // clYellow as RGB
            return n;
        };
        QVERIFY(yellowPixels() > 0);
        // Every molecule stays inside the box.
        for (const auto& m : f->Molecules) {
            // This bound is looser than Crowding: a centre may lie up to one radius outside the
            // box.
            QVERIFY(m->X >= -m->Radius && m->X <= f->BoxWidth + m->Radius);
            QVERIFY(m->Y >= -m->Radius && m->Y <= f->BoxHeight + m->Radius);
        }
        // A repaint after Stop only shows the picture.
        f->PaintBox2->Invalidate();
        // The repaint is processed while stopped, and the run must not start again from it.
        QCoreApplication::processEvents();
        QVERIFY(!f->Run.Running());
        // After this button the track bitmap must hold no yellow pixel.
        f->bsSkinButton3->click();
        QCOMPARE(yellowPixels(), 0);
    }

    // 40 molecules: 13 heavy blue ones (radius 18, mass 10) and 27 light ones (radius 6, mass 2)
    // that start with VX = 0.
    void molecularSetupAndVectors() {
        EnsureForm(MolecularMotionWindow);
        TMolecularMotionWindow* f = MolecularMotionWindow;
        QCOMPARE(f->windowTitle(), QStringLiteral("Molecular motion"));
        QCOMPARE(f->HelpContext(), 5000);
        QCOMPARE(f->MoleculeCount, 40);
        int blue = 0;
        for (const auto& m : f->Molecules) {
            if (m->Color == clBlue) {
                ++blue;
                QCOMPARE(m->Radius, 18.0);
                QCOMPARE(m->Mass, 10.0);
            } else {
                QCOMPARE(m->Radius, 6.0);
                QCOMPARE(m->Mass, 2.0);
                QCOMPARE(m->VX, 0.0);
            }
        }
        QCOMPARE(blue, 13);
        QVERIFY(f->CheckBox1->isChecked());
        QVERIFY(!f->CheckBox2->isChecked());
        // Two coordinates are kept to prove that a check box and a repaint leave the molecules
        // where they are.
        const std::vector<double> before{f->Molecules[0]->X, f->Molecules[20]->Y};
        // A check box changes what is drawn, not the molecules, and starts no run.
        f->CheckBox2->click();
        QVERIFY(!f->Run.Running());
        QCOMPARE(f->Molecules[0]->X, before[0]);
        QCOMPARE(f->Molecules[20]->Y, before[1]);
        f->PaintBox2->Invalidate();
        QCoreApplication::processEvents();
        QCOMPARE(f->Molecules[0]->X, before[0]);
        int frames = 0;
        // The init-capture copies the original step into the wrapper for the same reason as in
        // brownianRunsAndStops.
        f->Run.Step = [&, step = f->Run.Step] {
            step();
            if (++frames == 10) f->Btn_Sim->click();
        };
        // Set to Start so the following click starts a run that the wrapper stops after 10 frames.
        f->Btn_Sim->setText(TSimRun::StartCaption);
        f->Btn_Sim->click();
        QCOMPARE(frames, 10);
        for (const auto& m : f->Molecules) {
            QVERIFY(m->X >= -m->Radius && m->X <= f->BoxWidth + m->Radius);
            QVERIFY(m->Y >= -m->Radius && m->Y <= f->BoxHeight + m->Radius);
        }
    }

    // Stopped, either check box shows or hides its vectors at once.
    void molecularVectorsWhileStopped() {
        // Relies on cleanup: the window is built new, so CheckBox2 starts unchecked and nothing
        // yellow is drawn.
        EnsureForm(MolecularMotionWindow);
        TMolecularMotionWindow* f = MolecularMotionWindow;
        QVERIFY(!f->Run.Running());
        const auto yellow = [f] {
            // Picture() is read again on each call, so every count sees the latest painting.
            const QImage picture = f->PaintBox2->Picture();
            int n = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    n += (picture.pixel(x, y) & 0xFFFFFF) == 0xFFFF00;
            return n;
        };
        QCOMPARE(yellow(), 0);
        // The first click draws the vectors at once while stopped, and the second click removes
        // them again.
        f->CheckBox2->click();
        QVERIFY(!f->Run.Running());
        QVERIFY(yellow() > 0);
        f->CheckBox2->click();
        QCOMPARE(yellow(), 0);
    }

    // Every set-up of the molecular motion (the red heights are random) starts its molecules inside the box and
    // apart, and they stay so frame after frame.
    void molecularInsideAndApart() {
        EnsureForm(MolecularMotionWindow);
        TMolecularMotionWindow* molecular = MolecularMotionWindow;
        // All 200 set-ups are checked at their start; only the first 2 are also run for 120 frames
        // each.
        constexpr int SetUps = 200, RunSetUps = 2, Frames = 120;
        for (int setUp = 0; setUp < SetUps; ++setUp) {
            // Set-up 0 is the one EnsureForm already made; every later pass draws new random
            // heights.
            if (setUp > 0) molecular->Setup();
            const QString why = Crowding(molecular->Molecules, molecular->BoxWidth, molecular->BoxHeight);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("set-up %1: %2").arg(setUp).arg(why)));
            // The setUp < RunSetUps condition skips the frame loop for set-ups 2 to 199.
            for (int frame = 1; setUp < RunSetUps && frame <= Frames; ++frame) {
                molecular->RunFrame();
                const QString why = Crowding(molecular->Molecules, molecular->BoxWidth, molecular->BoxHeight);
                QVERIFY2(why.isEmpty(),
                         qPrintable(QStringLiteral("set-up %1, frame %2: %3").arg(setUp).arg(frame).arg(why)));
            }
        }
    }

    // The Brownian motion's molecules lie inside the box and apart from the first frame on, over a long run.
    void brownianInsideAndApart() {
        // 300 frames of one Brownian run, with every frame checked by Crowding.
        EnsureForm(BrownianMotionWindow);
        TBrownianMotionWindow* brownian = BrownianMotionWindow;
        constexpr int BrownianFrames = 300;
        for (int frame = 1; frame <= BrownianFrames; ++frame) {
            brownian->RunFrame();
            const QString why = Crowding(brownian->Molecules, brownian->BoxWidth, brownian->BoxHeight);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("Brownian motion, frame %1: %2").arg(frame).arg(why)));
        }
    }

    void particleWindowsOpenRunning_data() {
        // 65 and 66 only pick which window the row opens and watches.
        QTest::addColumn<int>("window");
        QTest::newRow("Brownian motion") << 65;
        QTest::newRow("Molecular motion") << 66;
    }
    void particleWindowsOpenRunning() {
        QFETCH(int, window);
        // The window starts its run by itself once shown; Esc during the run closes it.
        bool running = false;
        QTimer watcher;
        int ticks = 0;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // The pointer is null before the window exists; the ticks then do nothing.
            QWidget* w =
                window == 65 ? static_cast<QWidget*>(BrownianMotionWindow.data()) : MolecularMotionWindow.data();
            const bool loop = window == 65 ? (BrownianMotionWindow && BrownianMotionWindow->Run.Running())
                                           : (MolecularMotionWindow && MolecularMotionWindow->Run.Running());
            running = running || loop;
            // The tenth tick, about 200 ms in, sends Esc to the window.
            if (++ticks == 10 && w) QTest::keyClick(w, Qt::Key_Escape);
        });
        watcher.start(20);
        QVERIFY(OpenWindow(window == 65 ? QStringLiteral("BrownscheBewegung1") : QStringLiteral("Molekularbewegung1"),
                           {}));
        watcher.stop();
        QVERIFY(running);
        // Both pointers must be null: the opened window was closed and deleted by Esc, and the
        // other one was never opened after cleanup.
        QVERIFY(BrownianMotionWindow.isNull() && MolecularMotionWindow.isNull());
    }

    // ---- Carnot cycle

    void carnotDefaults() {
        // At the defaults of 500 K and 300 K, η = 200 / 500 = 0.40. The first corner is 10 dm³ at
        // R · 500 / 10 = 415.7 kPa, and the lowest pressure is R · 300 / 40 = 62.36 kPa.
        EnsureForm(CarnotCycleWindow);
        TCarnotCycleWindow* f = CarnotCycleWindow;
        QCOMPARE(f->windowTitle(), QStringLiteral("Carnot cycle"));
        QCOMPARE(f->HelpContext(), 8800);
        QCOMPARE(f->Label12->text(), QStringLiteral("0.40"));
        QCOMPARE(f->Label3->text(), QStringLiteral("500 K"));
        QCOMPARE(f->Label4->text(), QStringLiteral("300 K"));
        QCOMPARE(f->Label9->text(), QStringLiteral("10.0 dm³"));
        QCOMPARE(f->Label10->text(), QStringLiteral("415.7 kPa"));
        QCOMPARE(f->Label11->text(), QStringLiteral("500.0 K"));
        QCOMPARE(f->Label14->text(), QStringLiteral("T = const."));
        QCOMPARE(Fixed(f->MaxPressure, 2), QStringLiteral("415.72"));
        QCOMPARE(Fixed(f->MinPressure, 2), QStringLiteral("62.36"));
        QCOMPARE(f->PistonOffset, 159);
        QCOMPARE(f->AbPanel2->y(), f->AbPanel1->y() + 159);
        // The corners from T V^(κ-1) = const: VB = 40 (3/5)^1.5, VD = 10 (5/3)^1.5, VB VD = 400.
        QCOMPARE(f->Label21->text(), QStringLiteral("18.590"));
        QCOMPARE(f->Label22->text(), QStringLiteral("21.517"));
        // R · 500 / 18.590 = 223.62 kPa appears as 223623, so CarnotP2 and CarnotP4 are held in
        // Pa; CarnotP4 = R · 300 / 21.517 = 115.93 kPa.
        QCOMPARE(Fixed(CarnotP2, 0), QStringLiteral("223623"));
        QCOMPARE(Fixed(CarnotP4, 0), QStringLiteral("115926"));
        QVERIFY(LastDrawError().isEmpty());
        // Sizes of the state diagram and the energy diagram.
        QCOMPARE(f->PaintBox2->size(), QSize(300, 276));
        QCOMPARE(f->PaintBox5->size(), QSize(194, 276));

        // The T2 slider is moved away and back, because setValue to the unchanged value would not
        // call the handler that rewrites Label12.
        DecimalComma = true;
        f->ScrollBar2->setValue(301);
        f->ScrollBar2->setValue(300);
        // With DecimalComma on, the efficiency shows a comma; cleanup turns it off again.
        QCOMPARE(f->Label12->text(), QStringLiteral("0,40"));
    }

    // η = (T1 - T2) / T1 with two decimals over both sliders' ranges: 0.55 at 600 K / 270 K, not 0.6.
    void carnotEfficiencyDigits_data() {
        // 5 × 4 = 20 rows that span both sliders' ranges.
        QTest::addColumn<int>("t1");
        QTest::addColumn<int>("t2");
        for (const int t1 : {400, 437, 500, 561, 600})
            for (const int t2 : {270, 299, 323, 350})
                QTest::addRow("%d K, %d K", t1, t2) << t1 << t2;
    }
    void carnotEfficiencyDigits() {
        QFETCH(int, t1);
        QFETCH(int, t2);
        EnsureForm(CarnotCycleWindow);
        CarnotCycleWindow->ScrollBar1->setValue(t1);
        CarnotCycleWindow->ScrollBar2->setValue(t2);
        // The expected text is formatted with '.', which matches because DecimalComma is off.
        QCOMPARE(CarnotCycleWindow->Label12->text(), QString::number(double(t1 - t2) / t1, 'f', 2));
    }

    void carnotRun_data() {
        QTest::addColumn<int>("t1");
        QTest::addColumn<int>("t2");
        QTest::addColumn<QString>("eta");
        // η = 1 - T2 / T1: 1 - 300/500 = 0.400, 1 - 270/600 = 0.550, 1 - 350/400 = 0.125, 1 -
        // 350/600 = 0.417.
        QTest::newRow("defaults") << 500 << 300 << QStringLiteral("0.400");
        QTest::newRow("hottest, coldest") << 600 << 270 << QStringLiteral("0.550");
        QTest::newRow("closest") << 400 << 350 << QStringLiteral("0.125");
        QTest::newRow("hottest, warmest") << 600 << 350 << QStringLiteral("0.417");
    }
    void carnotRun() {
        QFETCH(int, t1);
        QFETCH(int, t2);
        QFETCH(QString, eta);
        EnsureForm(CarnotCycleWindow);
        TCarnotCycleWindow* f = CarnotCycleWindow;
        f->ScrollBar1->setValue(t1);
        f->ScrollBar2->setValue(t2);
        // The corner volumes are read after both sliders are set, because they depend on T1 and
        // T2.
        const double vb = CarnotV2;
        const double vd = CarnotV4;
        // CarnotEnergy adds into totals on every call, so this is the test's own running sum over
        // the whole cycle; totals[7] is the divisor for η below.
        Gas::TCarnotTotals totals{};
        Gas::TEnergyBars last;
        // Steps counted per phase, indexed by CarnotPhase (0 to 3).
        int phases[4] = {};
        bool pistonInside = true;
        const int steps = RunToEnd(f, f->Run, [&] {
            ++phases[CarnotPhase];
            last = Gas::CarnotEnergy(CarnotPhase, CarnotVolume, CarnotTemperature, CarnotT1, CarnotT2, totals);
            CheckFirstLaw(last);
            if (CarnotPhase == 0) {
                // Isothermal expansion: W = Q = R T1 ln(V / 10), no ΔU bar.
                const double w = R * t1 * std::log(CarnotVolume / 10) / 1000;
                QVERIFY(std::abs(last.W - w) < 1e-9 && std::abs(last.Q - w) < 1e-9);
                QVERIFY(!last.ShowU);
            }
            // Phases 1 and 3 are the adiabats. Phase 1 starts at VB on T1 and phase 3 at VD on T2,
            // so each is checked against its own starting corner.
            if (CarnotPhase == 1 || CarnotPhase == 3) {
                // The label shows kPa and the pressure lies on the adiabat: p V^κ stays.
                QCOMPARE(f->Label10->text(), Fixed(CarnotPressure, 1) + QStringLiteral(" kPa"));
                const double v0 = CarnotPhase == 1 ? vb : vd;
                const double t0 = CarnotPhase == 1 ? t1 : t2;
                const double pv = CarnotPressure * std::pow(CarnotVolume, Kappa);
                // p V^κ is compared as a ratio against its starting value R t0 / v0 · v0^κ, within
                // 1e-6.
                QVERIFY(std::abs(pv / (R * t0 / v0 * std::pow(v0, Kappa)) - 1) < 1e-6);
                const double tv = CarnotTemperature * std::pow(CarnotVolume, Kappa - 1);
                QVERIFY(std::abs(tv / (t0 * std::pow(v0, Kappa - 1)) - 1) < 1e-6);
            }
            // Over all steps the piston must stay between the top offset and the top offset plus
            // the range.
            pistonInside = pistonInside && f->PistonOffset >= TGasForm::TopOffset &&
                           f->PistonOffset <= TGasForm::TopOffset + TGasForm::OffsetRange;
        });
        // A full cycle takes more than 300 steps and passes through all four phases.
        QVERIFY(steps > 300);
        QVERIFY(phases[0] > 0 && phases[1] > 0 && phases[2] > 0 && phases[3] > 0);
        QVERIFY(pistonInside);
        // The run ends in phase 3 with the state back at corner 1: T1, 10 dm³ and R T1 / 10 kPa,
        // with the piston at its lowest position.
        QCOMPARE(CarnotPhase, uint8_t(3));
        QCOMPARE(f->Label11->text(), QString::number(t1) + QStringLiteral(" K"));
        QCOMPARE(f->Label9->text(), QStringLiteral("10.0 dm³"));
        QCOMPARE(f->Label10->text(), Fixed(R * t1 / 10, 1) + QStringLiteral(" kPa"));
        QCOMPARE(f->PistonOffset, TGasForm::TopOffset + TGasForm::OffsetRange);
        QVERIFY(LastDrawError().isEmpty());
        // The painter's totals went the same way.
        QCOMPARE(CarnotEnergyTotals[8], totals[8]);
        // The cycle closes: ΔU back to 0 and W / Q_in = 1 - T2 / T1.
        QVERIFY2(std::abs(last.U) < 1e-12, qPrintable(QString::number(last.U)));
        // The work of the cycle over the heat taken in, rounded to 3 decimals, matches the row's
        // η.
        QCOMPARE(Fixed(last.W / totals[7], 3), eta);
        QVERIFY(std::abs(last.W / totals[7] - (1 - double(t2) / t1)) < 1e-12);
        // VB · VD = 10 · 40 = 400, the product of the two outer corner volumes.
        QVERIFY(std::abs(vb * vd / 400 - 1) < 1e-12);
        QVERIFY(f->ScrollBar1->isEnabled() && f->ScrollBar2->isEnabled());
        QCOMPARE(f->Btn_Sim->text(), TSimRun::StartCaption);

        // Origin brings corner 1 back and the piston down.
        f->bsSkinButton4->setEnabled(true);
        f->bsSkinButton4->click();
        QCOMPARE(CarnotPhase, uint8_t(0));
        QCOMPARE(CarnotVolume, 10.0);
        QCOMPARE(f->PistonOffset, 159);
        QVERIFY(!f->bsSkinButton4->isEnabled());
    }

    void carnotStopKeepsValues() {
        EnsureForm(CarnotCycleWindow);
        TCarnotCycleWindow* f = CarnotCycleWindow;
        // Takes the pause between steps out, so 120 steps run without waiting.
        f->Run.PauseMs = 0;
        int steps = 0;
        f->Run.Step = [&, step = f->Run.Step] {
            step();
            // Stopping at step 120 lands on phase 1, the adiabatic expansion, whose caption reads
            // "Q = 0".
            if (++steps == 120) f->Btn_Sim->click();
        };
        f->Btn_Sim->click();
        QCOMPARE(steps, 120);
        QCOMPARE(CarnotPhase, uint8_t(1));
        // After the stop, the volume label still shows the state where the run stopped.
        QCOMPARE(f->Label9->text(), Fixed(CarnotVolume, 1) + QStringLiteral(" dm³"));
        QCOMPARE(f->Label14->text(), QStringLiteral("Q = 0"));
        QVERIFY(f->ScrollBar1->isEnabled());
    }

    // After a run stopped half way, moving the slider puts the piston, and the force arrow standing on it,
    // where the rest state shown puts it.
    void pistonFollowsTheSlider_data() {
        // 67, 69, 70 and 71 select the window; restOffset is the piston offset the window shows at
        // rest, and arrow marks the windows whose picture has a force arrow.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("restOffset");
        QTest::addColumn<bool>("arrow");
        QTest::newRow("Carnot") << 67 << 450 << 159 << false;
        QTest::newRow("isobaric") << 69 << 800 << 59 << true;
        QTest::newRow("isothermal") << 70 << 250 << 59 << true;
        QTest::newRow("adiabatic") << 71 << 100 << 59 << true;
    }
    void pistonFollowsTheSlider() {
        QFETCH(int, window);
        QFETCH(int, position);
        QFETCH(int, restOffset);
        QFETCH(bool, arrow);
        constexpr int StopAfter = 40;
        TGasForm* form = nullptr;
        QScrollBar* slider = nullptr;
        // A generic lambda serves all four window types: it runs each one and stops it after 40
        // steps.
        const auto stopAfter = [](auto* f) {
            int steps = 0;
            RunToEnd(f, f->Run, [&] {
                if (++steps == StopAfter) f->Btn_Sim->click();
            });
        };
        switch (window) {
        case 67:
            EnsureForm(CarnotCycleWindow);
            stopAfter(CarnotCycleWindow.data());
            form = CarnotCycleWindow;
            slider = CarnotCycleWindow->ScrollBar1;
            break;
        case 69:
            EnsureForm(IsobaricProcessWindow);
            stopAfter(IsobaricProcessWindow.data());
            form = IsobaricProcessWindow;
            slider = IsobaricProcessWindow->ScrollBar1;
            break;
        case 70:
            EnsureForm(IsothermalProcessWindow);
            stopAfter(IsothermalProcessWindow.data());
            form = IsothermalProcessWindow;
            slider = IsothermalProcessWindow->ScrollBar1;
            break;
        default:
            EnsureForm(AdiabaticProcessWindow);
            stopAfter(AdiabaticProcessWindow.data());
            form = AdiabaticProcessWindow;
            slider = AdiabaticProcessWindow->ScrollBar1;
            break;
        }
        // The stopped run must have left the piston away from rest; otherwise the comparison after
        // the slider move would prove nothing.
        QVERIFY(form->PistonOffset != restOffset);
        QVERIFY(slider->isEnabled());
        slider->setValue(position);
        QCOMPARE(form->PistonOffset, restOffset);
        // The lower panel follows the piston offset to the pixel.
        QCOMPARE(form->AbPanel2->y(), form->AbPanel1->y() + restOffset);
        if (!arrow) return;
        // Just above the piston, in the middle, the arrow's green tip.
        const QImage box = form->GasBoxBitmap.Image();
        // The tip row is derived from the rest offset and the panel height; the pixel 4 rows above
        // it, at mid-width, must be the arrow's green 0x008000.
        const int tipY = restOffset - form->AbPanel2->height() + 4;
        QCOMPARE(box.pixel(form->AbPanel2->width() / 2, tipY - 4) & 0xFFFFFF, QRgb(0x008000));
    }

    // ---- the single processes

    void isochoricRun() {
        // The slider at 300 gives 30 dm³, and the gas starts at 100 K with R · 100 / 30 = 27.7
        // kPa.
        EnsureForm(IsochoricProcessWindow);
        TIsochoricProcessWindow* f = IsochoricProcessWindow;
        QCOMPARE(f->windowTitle(), QStringLiteral("Isochoric process"));
        QCOMPARE(f->HelpContext(), 8900);
        f->ScrollBar1->setValue(300);
        QCOMPARE(f->Label3->text(), QStringLiteral("30.0 dm³"));
        QCOMPARE(f->Label11->text(), QStringLiteral("100.0 K"));
        QCOMPARE(f->Label9->text(), Fixed(R * 100 / 30, 1) + QStringLiteral(" kPa"));
        QCOMPARE(f->PistonOffset, 147);
        QList<double> temperatures;
        double q500 = 0;
        RunToEnd(f, f->Run, [&] {
            // The pass that finds the run over changes nothing.
            if (!temperatures.isEmpty() && temperatures.last() == IsochoricTemperature) return;
            temperatures << IsochoricTemperature;
            QVERIFY(std::abs(IsochoricPressure - R * IsochoricTemperature / 30) < 1e-9);
            const Gas::TEnergyBars bars = Gas::IsochoricEnergy(IsochoricTemperature);
            CheckFirstLaw(bars);
            QCOMPARE(bars.W, 0.0);
            // Q at 500 K is 1.5 R (500 - 100) / 1000 = 4.989 kJ, all of it ΔU because W = 0.
            if (IsochoricTemperature == 500) q500 = bars.Q;
            QCOMPARE(f->PistonOffset, 147);
        });
        // 101 to 500 K are 400 values (indices 0 to 399), and 499 down to 100 K another 400, for
        // 800 in all.
        QCOMPARE(temperatures.first(), 101.0);
        QCOMPARE(temperatures.size(), 800);
        QCOMPARE(temperatures[398], 499.0);
        QCOMPARE(temperatures[399], 500.0);
        QCOMPARE(temperatures.last(), 100.0);
        QCOMPARE(Fixed(q500, 3), QStringLiteral("4.989"));
        QCOMPARE(f->Label11->text(), QStringLiteral("100.0 K"));
    }

    void isobaricRun() {
        EnsureForm(IsobaricProcessWindow);
        TIsobaricProcessWindow* f = IsobaricProcessWindow;
        QCOMPARE(f->windowTitle(), QStringLiteral("Isobaric process"));
        QCOMPARE(f->HelpContext(), 9000);
        QCOMPARE(f->GroupBox1->title(), QStringLiteral("Option"));
        // 1000 gives 100 kPa; the start temperature is 100 · 60 / R = 721.63 K at 60 dm³.
        f->ScrollBar1->setValue(1000);
        QCOMPARE(f->Label3->text(), QStringLiteral("100.0 kPa"));
        QCOMPARE(Fixed(IsobaricStartTemperature, 2), QStringLiteral("721.63"));
        QCOMPARE(f->Label9->text(), QStringLiteral("60.0 dm³"));
        // 1e9 is above any temperature the run reaches, so the first step sets lowest.
        double lowest = 1e9, lowestVolume = 0;
        Gas::TEnergyBars atLowest;
        int largestOffset = 0;
        RunToEnd(f, f->Run, [&] {
            const Gas::TEnergyBars bars = Gas::IsobaricEnergy(IsobaricStartTemperature, IsobaricTemperature);
            CheckFirstLaw(bars);
            QVERIFY(std::abs(IsobaricVolume - R * IsobaricTemperature / 100) < 1e-9);
            if (IsobaricTemperature < lowest) {
                lowest = IsobaricTemperature;
                lowestVolume = IsobaricVolume;
                atLowest = bars;
            }
            largestOffset = std::max(largestOffset, f->PistonOffset);
        });
        // At 99.63 K the volume is R · 99.63 / 100 = 8.284 dm³. W = 100 (8.284 - 60) / 1000 =
        // -5.172 kJ, ΔU = 1.5 R (99.63 - 721.63) / 1000 = -7.757 kJ, and Q = -12.929 kJ.
        QCOMPARE(Fixed(lowest, 2), QStringLiteral("99.63"));
        QCOMPARE(Fixed(lowestVolume, 3), QStringLiteral("8.284"));
        QCOMPARE(Fixed(atLowest.W, 3), QStringLiteral("-5.172"));
        QCOMPARE(Fixed(atLowest.U, 3), QStringLiteral("-7.757"));
        QCOMPARE(Fixed(atLowest.Q, 3), QStringLiteral("-12.929"));
        // Round((60 - 8.284) * 100 / 60 + 59)
        QCOMPARE(largestOffset, 145);
        // The run ends back at its start temperature with the piston at its rest offset of 59.
        QCOMPARE(Fixed(IsobaricTemperature, 2), QStringLiteral("721.63"));
        QCOMPARE(f->PistonOffset, 59);
    }

    void isothermalRun() {
        EnsureForm(IsothermalProcessWindow);
        TIsothermalProcessWindow* f = IsothermalProcessWindow;
        QCOMPARE(f->windowTitle(), QStringLiteral("Isothermal process"));
        QCOMPARE(f->HelpContext(), 9100);
        QVERIFY(f->maximumWidth() > 732); // the sizeable border
        // At 250 K the gas starts at 60 dm³ and is compressed down to 10 dm³ and back.
        f->ScrollBar1->setValue(250);
        QCOMPARE(f->Label3->text(), QStringLiteral("250 K"));
        QCOMPARE(f->Label11->text(), QStringLiteral("60.0 dm³"));
        double smallest = 60;
        int largestOffset = 0;
        RunToEnd(f, f->Run, [&] {
            const Gas::TEnergyBars bars = Gas::IsothermalEnergy(IsothermalTemperature, IsothermalVolume);
            CheckFirstLaw(bars);
            // W = R T ln(V / 60) / 1000 is negative while compressed; at 10 dm³ it is 8.3145 · 250
            // · ln(1/6) / 1000 = -3.724 kJ, and ΔU stays 0.
            QVERIFY(std::abs(bars.W - R * 250 * std::log(IsothermalVolume / 60) / 1000) < 1e-12);
            QCOMPARE(bars.U, 0.0);
            QVERIFY(std::abs(IsothermalPressure * IsothermalVolume - R * 250) < 1e-9);
            smallest = std::min(smallest, IsothermalVolume);
            largestOffset = std::max(largestOffset, f->PistonOffset);
        });
        QCOMPARE(smallest, 10.0);
        QCOMPARE(largestOffset, 159);
        QCOMPARE(IsothermalVolume, 60.0);
    }

    void adiabaticRun() {
        EnsureForm(AdiabaticProcessWindow);
        TAdiabaticProcessWindow* f = AdiabaticProcessWindow;
        QCOMPARE(f->windowTitle(), QStringLiteral("Adiabatic process"));
        QCOMPARE(f->HelpContext(), 9200);
        // 250 K; the start volume then stands at 40 dm³ in SharedValue1.
        f->ScrollBar1->setValue(250);
        QCOMPARE(SharedValue1, 40.0);
        QCOMPARE(f->Label3->text(), QStringLiteral("250 K"));
        QCOMPARE(f->Label9->text(), QStringLiteral("40.0 dm³"));
        QCOMPARE(f->Label10->text(), Fixed(R * 250 / 40, 1) + QStringLiteral(" kPa"));
        double hottest = 0;
        RunToEnd(f, f->Run, [&] {
            const Gas::TEnergyBars bars = Gas::AdiabaticEnergy(AdiabaticStartTemperature, AdiabaticTemperature);
            CheckFirstLaw(bars);
            // No heat is exchanged on an adiabat, so ΔU = -W at every step.
            QCOMPARE(bars.Q, 0.0);
            // T V^(κ-1) and p V^κ stay on the adiabat through (40 dm³, 250 K).
            QVERIFY(std::abs(AdiabaticTemperature * std::pow(AdiabaticVolume, Kappa - 1) /
                                 (250 * std::pow(40.0, Kappa - 1)) -
                             1) < 1e-6);
            QVERIFY(std::abs(AdiabaticPressure * std::pow(AdiabaticVolume, Kappa) /
                                 (R * 250 / 40 * std::pow(40.0, Kappa)) -
                             1) < 1e-6);
            QCOMPARE(f->Label10->text(), Fixed(AdiabaticPressure, 1) + QStringLiteral(" kPa"));
            if (AdiabaticTemperature > hottest) hottest = AdiabaticTemperature;
        });
        // The hottest state equals 250 · (40/10)^(2/3), so the compression reaches 10 dm³; the run
        // ends back at 250 K and offset 59.
        QCOMPARE(Fixed(hottest, 2), QStringLiteral("629.96"));
        QCOMPARE(Fixed(250 * std::pow(4.0, 2.0 / 3), 2), QStringLiteral("629.96"));
        QCOMPARE(Fixed(AdiabaticTemperature, 2), QStringLiteral("250.00"));
        QCOMPARE(f->PistonOffset, 59);
    }

    // Checks the energy functions directly, with no window involved.
    void barsAtRest() {
        // At rest every process shows flat bars; the isothermal compression hangs below the zero line.
        CheckFirstLaw(Gas::IsochoricEnergy(100));
        QCOMPARE(Gas::IsochoricEnergy(100).Q, 0.0);
        QCOMPARE(Gas::IsothermalEnergy(300, 60).W, 0.0);
        // At 300 K, compression from 60 to 20 dm³ takes work in, so W is negative.
        QVERIFY(Gas::IsothermalEnergy(300, 20).W < 0);
        QCOMPARE(Gas::AdiabaticEnergy(250, 250).W, 0.0);
        const Gas::TEnergyBars compressed = Gas::AdiabaticEnergy(250, 400);
        QVERIFY(compressed.W < 0 && compressed.U > 0);
        // From 250 to 400 K, ΔU = 1.5 R · 150 / 1000 = 1.871 kJ and W = -ΔU.
        QVERIFY(std::abs(compressed.U - 1.5 * R * 150 / 1000) < 0.01);
    }

    // The energy diagram of the isochoric window shows the heat bar in green, above the zero line.
    void isochoricBarPixels() {
        EnsureForm(IsochoricProcessWindow);
        TIsochoricProcessWindow* f = IsochoricProcessWindow;
        // The temperature is set directly, without a run, and only the energy diagram is drawn: Q
        // = ΔU = 1.5 R · 300 / 1000 = 3.742 kJ.
        IsochoricTemperature = 400;
        DrawSimulation(f->PaintBox5);
        const QImage& img = f->PaintBox5->Picture();
        const auto pixel = [&](double x, double y) {
            // Maps diagram values to pixels through the XL, YO, ScaleX and ScaleY globals left by
            // the drawing, plus a 35 px left and 25 px top margin.
            return img.pixel(int(std::nearbyint((x - XL) / ScaleX + 35)), int(std::nearbyint((YO - y) / ScaleY + 25))) &
                   0xFFFFFF;
        };
        const double q = 1.5 * R * 300 / 1000;
        // Sampled at half the bar's height: Q at x = 0 is green and ΔU at x = 3 is red. W is 0, so
        // no blue is expected at x = -3.
        QCOMPARE(pixel(0, q / 2), 0x008000u);
        QCOMPARE(pixel(3, q / 2), 0xFF0000u); // ΔU in red (as RGB)
        QVERIFY(pixel(-3, q / 2) != 0x0000FFu);
    }

    // ---- every state dot and bar inside its diagram, at both ends of every slider

    void diagramsHoldTheirValues_data() {
        // 67 to 71 select the window; position is the slider value, and position2 applies only to
        // the Carnot rows.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("position");  // of the slider the window's process depends on
        QTest::addColumn<int>("position2"); // the Carnot window's T2
        QTest::newRow("Carnot, 400 K / 270 K") << 67 << 400 << 270;
        QTest::newRow("Carnot, 400 K / 350 K") << 67 << 400 << 350;
        QTest::newRow("Carnot, 600 K / 270 K") << 67 << 600 << 270;
        QTest::newRow("Carnot, 600 K / 350 K") << 67 << 600 << 350;
        QTest::newRow("isochoric, 20 dm³") << 68 << 200 << 0;
        QTest::newRow("isochoric, 40 dm³") << 68 << 400 << 0;
        QTest::newRow("isobaric, 50 kPa") << 69 << 500 << 0;
        QTest::newRow("isobaric, 135 kPa") << 69 << 1350 << 0;
        QTest::newRow("isothermal, 200 K") << 70 << 200 << 0;
        QTest::newRow("isothermal, 400 K") << 70 << 400 << 0;
        QTest::newRow("adiabatic, 50 K") << 71 << 50 << 0;
        QTest::newRow("adiabatic, 300 K") << 71 << 300 << 0;
    }
    void diagramsHoldTheirValues() {
        QFETCH(int, window);
        QFETCH(int, position);
        QFETCH(int, position2);
        TGasForm* form = nullptr;
        // These three functions hide the window type: run drives a whole run, state gives the
        // point of the state diagram and bars the current energy bars.
        std::function<void(const std::function<void()>&)> run;
        std::function<QPointF()> state;
        std::function<Gas::TEnergyBars()> bars;
        // Only the Carnot bars use it, through the reference captured in their lambda.
        Gas::TCarnotTotals totals{};
        switch (window) {
        case 67:
            EnsureForm(CarnotCycleWindow);
            CarnotCycleWindow->ScrollBar1->setValue(position);
            CarnotCycleWindow->ScrollBar2->setValue(position2);
            form = CarnotCycleWindow;
            run = [](const std::function<void()>& each) {
                RunToEnd(CarnotCycleWindow.data(), CarnotCycleWindow->Run, each);
            };
            state = [] { return QPointF(CarnotVolume, CarnotPressure); };
            bars = [&totals] {
                return Gas::CarnotEnergy(CarnotPhase, CarnotVolume, CarnotTemperature, CarnotT1, CarnotT2, totals);
            };
            break;
        case 68:
            EnsureForm(IsochoricProcessWindow);
            IsochoricProcessWindow->ScrollBar1->setValue(position);
            form = IsochoricProcessWindow;
            run = [](const std::function<void()>& each) {
                RunToEnd(IsochoricProcessWindow.data(), IsochoricProcessWindow->Run, each);
            };
            state = [] { return QPointF(IsochoricTemperature, IsochoricPressure); };
            bars = [] { return Gas::IsochoricEnergy(IsochoricTemperature); };
            break;
        case 69:
            EnsureForm(IsobaricProcessWindow);
            IsobaricProcessWindow->ScrollBar1->setValue(position);
            form = IsobaricProcessWindow;
            run = [](const std::function<void()>& each) {
                RunToEnd(IsobaricProcessWindow.data(), IsobaricProcessWindow->Run, each);
            };
            state = [] { return QPointF(IsobaricTemperature, IsobaricVolume); };
            bars = [] { return Gas::IsobaricEnergy(IsobaricStartTemperature, IsobaricTemperature); };
            break;
        case 70:
            EnsureForm(IsothermalProcessWindow);
            IsothermalProcessWindow->ScrollBar1->setValue(position);
            form = IsothermalProcessWindow;
            run = [](const std::function<void()>& each) {
                RunToEnd(IsothermalProcessWindow.data(), IsothermalProcessWindow->Run, each);
            };
            state = [] { return QPointF(IsothermalVolume, IsothermalPressure); };
            bars = [] { return Gas::IsothermalEnergy(IsothermalTemperature, IsothermalVolume); };
            break;
        default:
            EnsureForm(AdiabaticProcessWindow);
            AdiabaticProcessWindow->ScrollBar1->setValue(position);
            form = AdiabaticProcessWindow;
            run = [](const std::function<void()>& each) {
                RunToEnd(AdiabaticProcessWindow.data(), AdiabaticProcessWindow->Run, each);
            };
            state = [] { return QPointF(AdiabaticVolume, AdiabaticPressure); };
            bars = [] { return Gas::AdiabaticEnergy(AdiabaticStartTemperature, AdiabaticTemperature); };
            break;
        }
        // The bounds start from the rest state, so the rest point is checked along with every run
        // step.
        double left = state().x(), right = left, bottom = state().y(), top = bottom;
        // Starting at 0 keeps the zero line inside the checked bar range.
        double lowest = 0, highest = 0;
        run([&] {
            const QPointF p = state();
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            bottom = std::min(bottom, p.y());
            top = std::max(top, p.y());
            const Gas::TEnergyBars b = bars();
            lowest = std::min({lowest, b.W, b.Q, b.U});
            highest = std::max({highest, b.W, b.Q, b.U});
        });
        // The run must have moved the state, or the range check would be empty.
        QVERIFY(right > left || top > bottom);
        // XL, XR, YU and YO are taken after each box is drawn, because each drawing leaves its own
        // diagram's axis range in them: first the state diagram, then the energy diagram.
        DrawSimulation(form->PaintBox2);
        QVERIFY2(left >= XL && right <= XR && bottom >= YU && top <= YO,
                 qPrintable(QStringLiteral("%1 .. %2, %3 .. %4 in %5 .. %6, %7 .. %8")
                                .arg(left)
                                .arg(right)
                                .arg(bottom)
                                .arg(top)
                                .arg(XL)
                                .arg(XR)
                                .arg(YU)
                                .arg(YO)));
        // Drawn second, so the same globals now hold the energy diagram's range for the bar check.
        DrawSimulation(form->PaintBox5);
        QVERIFY2(lowest >= YU && highest <= YO, qPrintable(QStringLiteral("%1 .. %2").arg(lowest).arg(highest)));
        QVERIFY(LastDrawError().isEmpty());
    }

    // The state dot stands whole in its diagram at both ends of the slider, at rest and at every step of a run:
    // the rest volume of 60 dm³ is the top of the isobaric and the right end of the isothermal diagram, the
    // isochoric run ends at 500 K, the right end of its diagram.
    void stateDotStaysWhole_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("largest"); // the slider at its largest position, else at its smallest
        // 4 windows × 2 slider ends = 8 rows.
        for (const int window : {68, 69, 70, 71})
            for (const bool largest : {false, true})
                QTest::addRow("%d, slider at its %s", window, largest ? "largest" : "smallest") << window << largest;
    }
    void stateDotStaysWhole() {
        QFETCH(int, window);
        QFETCH(bool, largest);
        // The dot's green inside, drawn alone: what a whole dot shows.
        Bitmap alone(40, 40);
        alone.Canvas().Pen.Color = clBlack;
        alone.Canvas().Brush.Color = clGreen;
        alone.Canvas().Ellipse(24, 24, 16, 16);
        const auto greenBox = [](const QImage& image) {
            QRect box;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (fromRgb32(image.pixel(x, y)) == clGreen) box |= QRect(x, y, 1, 1);
            return box;
        };
        const QSize whole = greenBox(alone.Image()).size();
        QVERIFY(!whole.isEmpty());

        TGasProcessForm* form = nullptr;
        std::function<void(const std::function<void()>&)> run;
        switch (window) {
        case 68:
            EnsureForm(IsochoricProcessWindow);
            form = IsochoricProcessWindow;
            run = [](const std::function<void()>& each) {
                RunToEnd(IsochoricProcessWindow.data(), IsochoricProcessWindow->Run, each);
            };
            break;
        case 69:
            EnsureForm(IsobaricProcessWindow);
            form = IsobaricProcessWindow;
            run = [](const std::function<void()>& each) {
                RunToEnd(IsobaricProcessWindow.data(), IsobaricProcessWindow->Run, each);
            };
            break;
        case 70:
            EnsureForm(IsothermalProcessWindow);
            form = IsothermalProcessWindow;
            run = [](const std::function<void()>& each) {
                RunToEnd(IsothermalProcessWindow.data(), IsothermalProcessWindow->Run, each);
            };
            break;
        default:
            EnsureForm(AdiabaticProcessWindow);
            form = AdiabaticProcessWindow;
            run = [](const std::function<void()>& each) {
                RunToEnd(AdiabaticProcessWindow.data(), AdiabaticProcessWindow->Run, each);
            };
            break;
        }
        QScrollBar* slider = form->ScrollBar1;
        // The slider goes to its minimum or maximum, the ends where the dot sits nearest a diagram
        // edge.
        slider->setValue(largest ? slider->maximum() : slider->minimum());
        int steps = 0;
        QString cut;
        const auto check = [&] {
            DrawSimulation(form->PaintBox2);
            const QRect dot = greenBox(form->PaintBox2->Picture());
            // Only the first mismatch is kept, with the step number counted from 0 for the rest
            // state.
            if (cut.isEmpty() && dot.size() != whole)
                cut = QStringLiteral("step %1: the dot shows %2 x %3 of %4 x %5")
                          .arg(steps)
                          .arg(dot.width())
                          .arg(dot.height())
                          .arg(whole.width())
                          .arg(whole.height());
            ++steps;
        };
        // Checks the rest state first, then every step of the run.
        check();
        run(check);
        // More than one call shows the run called check at least once.
        QVERIFY(steps > 1);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY(LastDrawError().isEmpty());
    }

    // ---- a slider taken after a stopped run: what a fresh window shows for it

    void sliderAfterStoppedRunShowsAFreshWindow_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<int>("position");
        // Stopped on the adiabatic expansion, where the process caption reads "Q = 0".
        QTest::newRow("Carnot") << 67 << 120 << 450;
        // Guard rows: their slider's handler writes every label and diagram anew.
        QTest::newRow("isochoric") << 68 << 40 << 250;
        QTest::newRow("isobaric") << 69 << 40 << 800;
        QTest::newRow("isothermal") << 70 << 20 << 250;
        QTest::newRow("adiabatic") << 71 << 40 << 100;
    }
    void sliderAfterStoppedRunShowsAFreshWindow() {
        QFETCH(int, window);
        QFETCH(int, stopAfter);
        QFETCH(int, position);
        // SliderTakenAfter deletes and rebuilds the window on each call, so taken survives the
        // second call only because ShownState holds copied texts and deep-copied images.
        ShownState taken, fresh;
        switch (window) {
        case 67:
            // The same slider position without a run gives the picture a newly opened window
            // shows.
            taken = SliderTakenAfter(CarnotCycleWindow, stopAfter, position);
            fresh = SliderTakenAfter(CarnotCycleWindow, 0, position);
            break;
        case 68:
            taken = SliderTakenAfter(IsochoricProcessWindow, stopAfter, position);
            fresh = SliderTakenAfter(IsochoricProcessWindow, 0, position);
            break;
        case 69:
            taken = SliderTakenAfter(IsobaricProcessWindow, stopAfter, position);
            fresh = SliderTakenAfter(IsobaricProcessWindow, 0, position);
            break;
        case 70:
            taken = SliderTakenAfter(IsothermalProcessWindow, stopAfter, position);
            fresh = SliderTakenAfter(IsothermalProcessWindow, 0, position);
            break;
        default:
            taken = SliderTakenAfter(AdiabaticProcessWindow, stopAfter, position);
            fresh = SliderTakenAfter(AdiabaticProcessWindow, 0, position);
            break;
        }
        QVERIFY(!taken.Labels.isEmpty());
        // A label left over from the stopped run, such as "Q = 0", would differ here.
        QCOMPARE(taken.Labels, fresh.Labels);
        for (int i = 0; i < int(taken.Diagrams.size()); ++i)
            QVERIFY2(taken.Diagrams[i] == fresh.Diagrams[i], qPrintable(QStringLiteral("diagram %1 differs").arg(i)));
    }

    // ---- every window from the menu, slider moved, closed with Esc during a run

    void windowsFromMenu_data() {
        // 67 to 71 select the window opened through the main window's table.
        QTest::addColumn<int>("window");
        QTest::newRow("Carnot") << 67;
        QTest::newRow("isochoric") << 68;
        QTest::newRow("isobaric") << 69;
        QTest::newRow("isothermal") << 70;
        QTest::newRow("adiabatic") << 71;
    }
    void windowsFromMenu() {
        QFETCH(int, window);
        int seen = -1;
        switch (window) {
        case 67:
            // The slider lambda gives ScrollBar1 to move to 450, and the start lambda clicks the
            // run button.
            seen = OpenRunAndEsc<TCarnotCycleWindow>(
                QStringLiteral("CarnotscherKreisprozess1"), CarnotCycleWindow,
                [](TCarnotCycleWindow* f) { return f->ScrollBar1; }, 450,
                [](TCarnotCycleWindow* f) { f->Btn_Sim->click(); });
            break;
        case 68:
            seen = OpenRunAndEsc<TIsochoricProcessWindow>(
                QStringLiteral("IsochoreZustandsnderung1"), IsochoricProcessWindow,
                [](TIsochoricProcessWindow* f) { return f->ScrollBar1; }, 250,
                [](TIsochoricProcessWindow* f) { f->Btn_Sim->click(); });
            break;
        case 69:
            seen = OpenRunAndEsc<TIsobaricProcessWindow>(
                QStringLiteral("IsobareZustandsnderung1"), IsobaricProcessWindow,
                [](TIsobaricProcessWindow* f) { return f->ScrollBar1; }, 600,
                [](TIsobaricProcessWindow* f) { f->Btn_Sim->click(); });
            break;
        case 70:
            seen = OpenRunAndEsc<TIsothermalProcessWindow>(
                QStringLiteral("IsothermeZustandsnderung1"), IsothermalProcessWindow,
                [](TIsothermalProcessWindow* f) { return f->ScrollBar1; }, 400,
                [](TIsothermalProcessWindow* f) { f->Btn_Sim->click(); });
            break;
        default:
            seen = OpenRunAndEsc<TAdiabaticProcessWindow>(
                QStringLiteral("AdiabatischeZustandsnderung1"), AdiabaticProcessWindow,
                [](TAdiabaticProcessWindow* f) { return f->ScrollBar1; }, 60,
                [](TAdiabaticProcessWindow* f) { f->Btn_Sim->click(); });
            break;
        }
        // At least 5 means the Esc was sent during the run and the window then closed; -1, -2 and
        // -3 report the failure cases of OpenRunAndEsc.
        QVERIFY2(seen >= 5, qPrintable(QString::number(seen)));
        QVERIFY(LastDrawError().isEmpty());
    }
};

// Expands to a main that creates the application and runs every slot of the class. The moc include
// below is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestGasProcesses)
#include "tst_gasprocesses.moc"
