#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "../PictureTextCheck.h"
#include "PicturePoint.h"
#include "RunToEnd.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "simulations/electricity/AcCircuits.h"
#include "simulations/electricity/AcResistors.h"
#include "simulations/electricity/RcCircuit.h"
#include "simulations/electricity/Resonance.h"
#include "simulations/electricity/RlCircuit.h"
#include "simulations/electricity/RlcCircuit.h"
#include "simulations/electricity/SwitchCircuits.h"

namespace {

using SwitchCircuits::TRlc;

template <typename F>
F* Open(QPointer<F>& variable) {
    variable = new F;
    return variable.data();
}

// Every pass of a run at once, counting them.
int RunToEnd(TSwitchForm* f) {
    f->Run.PauseMs = 0;
    int passes = 0;
    const auto step = f->Run.Step;
    f->Run.Step = [&] {
        step();
        ++passes;
    };
    f->Btn_Sim->click();
    f->Run.Step = step;
    return passes;
}

// Opens the window through the main window's table, starts a run and presses Esc in its third pass; the
// run stops and the window closes. Returns the passes run.
template <typename F>
int EscDuringRun(QPointer<F>& variable, const QString& name) {
    int passes = 0;
    QTimer::singleShot(0, [&] {
        F* f = variable;
        if (!f) return;
        f->Run.PauseMs = 0;
        const auto step = f->Run.Step;
        f->Run.Step = [&passes, step, f] {
            step();
            if (++passes == 3) QTest::keyClick(f, Qt::Key_Escape);
        };
        f->Btn_Sim->click();
    });
    return OpenWindow(name, {}) ? passes : -1;
}

// The texts of a box's picture held to the picture-text rules, drawn again with the canvas keeping its records
// (from scratch, unless the records are kept on and the painter's still pictures were drawn with them).
QStringList TextProblems(PaintBox* box) {
    const bool kept = PictureRecords::Enabled();
    if (!kept) {
        PictureRecords::SetEnabled(true);
        ResetPainterCache();
    }
    DrawSimulation(box);
    const QStringList problems = PictureTextCheck::PictureTextProblems(
        box->Picture().size(), PictureRecords::Of(box->Picture()), &box->Picture());
    if (!kept) PictureRecords::SetEnabled(false);
    return problems;
}

} // namespace

class TestSwitching : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        delete RcCircuitWindow.data();
        delete RlCircuitWindow.data();
        delete RlcCircuitWindow.data();
        delete ResonanceWindow.data();
        delete AcCircuitsWindow.data();
        delete AcResistorsWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the models

    void rcDischarge() {
        // Q0 8e-4 C, R 3 kΩ, C 5 µF: τ = 15 ms, U0 = 160 V, I0 = 53.33 mA; Q(τ) = Q0 / e.
        QCOMPARE(SwitchCircuits::RcTimeConstant(3, 5), 15.0);
        QCOMPARE(SwitchCircuits::RcVoltage(8, 5), 160.0);
        QCOMPARE(ResultText(SwitchCircuits::RcCurrentOf(160, 3), 2), QStringLiteral("53.33"));
        QVERIFY(std::abs(SwitchCircuits::RcChargeAt(8, 3, 5, 15) - 8 / std::numbers::e) < 1e-12);
    }
    void rlRise() {
        // R 1 Ω, L 2 mH, U 8 V: τ = 2 ms, I(τ) = (1 - 1/e) U / R, toward 8 A.
        QCOMPARE(SwitchCircuits::RlTimeConstant(1, 2), 2.0);
        QVERIFY(std::abs(SwitchCircuits::RlCurrentAt(8, 1, 2, 2) - (1 - 1 / std::numbers::e) * 8) < 1e-12);
        QCOMPARE(ResultText(SwitchCircuits::RlCurrentAt(8, 1, 2, 100), 3), QStringLiteral("8.000"));
    }
    void rlcValues_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("l");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("omega0");
        QTest::addColumn<double>("omegaD");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("dampedPeriod");
        QTest::addColumn<QString>("amplitude");
        // The undamped period 2π √(LC) and the period of the damped oscillation 2π / ω_d, in ms.
        QTest::newRow("start") << 4.0 << 8.0 << 2.0 << 250.0 << 7905.69 << 7901.74 << "0.79" << "0.80"
                               << "1.582";
        QTest::newRow("R 20, L 2 mH, C 10 µF") << 20.0 << 2.0 << 10.0 << 5000.0 << 7071.07 << 5000.0 << "0.89"
                                               << "1.26" << "2.000";
        // δ > ω0, beyond the sliders: no oscillation, and the current starts at 0.
        QTest::newRow("overdamped") << 500.0 << 10.0 << 1.0 << 25000.0 << 10000.0 << 0.0 << "0.63" << "inf"
                                    << "0.000";
    }
    void rlcValues() {
        QFETCH(double, r);
        QFETCH(double, l);
        QFETCH(double, c);
        QFETCH(double, delta);
        QFETCH(double, omega0);
        QFETCH(double, omegaD);
        QFETCH(QString, period);
        QFETCH(QString, dampedPeriod);
        QFETCH(QString, amplitude);
        const TRlc rlc(r, l, c, 2);
        QVERIFY(std::abs(rlc.Delta - delta) < 1e-9);
        QVERIFY(std::abs(rlc.Omega0 - omega0) < 0.01);
        QVERIFY(std::abs(rlc.OmegaD - omegaD) < 0.01);
        QCOMPARE(ResultText(rlc.Period() * 1000, 2), period);
        QCOMPARE(std::isinf(rlc.DampedPeriod()) ? QStringLiteral("inf") : ResultText(rlc.DampedPeriod() * 1000, 2),
                 dampedPeriod);
        QCOMPARE(ResultText(rlc.CurrentEnvelope(0), 3), amplitude);
        QCOMPARE(rlc.Charge(0), 2.0);
        QCOMPARE(rlc.Current(0), 0.0);
    }
    void rlcMotion() {
        const TRlc rlc(20, 2, 10, 2);
        // I = -dQ/dt: Q in 10^-6 C, I in 10^-2 A.
        for (double t : {0.0001, 0.0004, 0.0011, 0.002}) {
            constexpr double h = 1e-9;
            const double derivative = -(rlc.Charge(t + h) - rlc.Charge(t - h)) / (2 * h);
            QVERIFY2(std::abs(derivative * 1e-4 - rlc.Current(t)) < 1e-5, qPrintable(QString::number(t)));
        }
        // The current's zero crossings lie π / ω_d apart, and the current peaks where the charge passes zero
        // only without damping; here: the charge at a current zero is an extreme of Q.
        const double half = std::numbers::pi / 5000;
        QVERIFY(std::abs(rlc.Current(half)) < 1e-9);
        QVERIFY(std::abs(rlc.Current(2 * half)) < 1e-9);
        QVERIFY(rlc.Charge(half) < 0 && rlc.Charge(2 * half) > 0);
        // Undamped: the current is largest where the charge is 0.
        const TRlc free(0, 8, 2, 2);
        const double quarter = free.Period() / 4;
        QVERIFY(std::abs(free.Charge(quarter)) < 1e-9);
        QVERIFY(std::abs(free.Current(quarter) - free.CurrentEnvelope(0)) < 1e-9);
        QVERIFY(std::isinf(free.DampingTimeMs()));
        QCOMPARE(ResultText(TRlc(4, 8, 2, 2).DampingTimeMs(), 2), QStringLiteral("4.00"));
        // L 10 mH, C 1 µF (ω0 = 10^4 1/s) at t = 0.1 ms: critical damping (R 200 Ω, δ = ω0) against
        // Q0 e^(-δt) (1 + δt) and I = Q0 ω0² t e^(-δt); overdamping (R 500 Ω) against the two exponentials
        // Q0 (s2 e^(s1 t) - s1 e^(s2 t)) / (s2 - s1), s = -δ ± √(δ² - ω0²). Both curves keep their sign, so they
        // are their own envelopes.
        const struct {
            double R, Charge, Current;
        } damped[] = {{200, 1.4715178, 0.7357589}, {500, 1.6964323, 0.3506007}};
        for (const auto& d : damped) {
            const TRlc rlc(d.R, 10, 1, 2);
            QVERIFY(std::abs(rlc.Charge(1e-4) - d.Charge) < 1e-6);
            QVERIFY(std::abs(rlc.Current(1e-4) - d.Current) < 1e-6);
            QCOMPARE(rlc.ChargeEnvelope(1e-4), rlc.Charge(1e-4));
            QCOMPARE(rlc.CurrentEnvelope(1e-4), rlc.Current(1e-4));
        }
    }

    // ---- the windows

    void rcWindow() {
        TRcCircuitWindow* f = Open(RcCircuitWindow);
        QCOMPARE(f->windowTitle(), QStringLiteral("RC circuit"));
        QCOMPARE(f->HelpContext(), 7600);
        QCOMPARE(f->Label8->text(), QStringLiteral("8.00"));
        QCOMPARE(f->Label18->text(), QStringLiteral("160.00 V"));
        QCOMPARE(f->Label2->text(), QStringLiteral("0.00 mA"));
        QCOMPARE(f->Label19->text(), QStringLiteral("15.00 ms"));
        QVERIFY(RcSwitchOpen);
        QVERIFY(!f->bsSkinButton4->isEnabled());
        QVERIFY(std::abs(RunToEnd(f) - 600) <= 1);
        QCOMPARE(f->Btn_Sim->text(), TSimRun::StartCaption);
        QVERIFY(!RcSwitchOpen);
        QVERIFY(f->bsSkinButton4->isEnabled());
        QCOMPARE(f->Label19->text(), QStringLiteral("15.00 ms"));
        QVERIFY(std::abs(RcCharge - 8 * std::exp(-RcTime / 15)) < 1e-12);
        // The exponent labels follow their value.
        QCOMPARE(f->Label26->x(), f->Label8->x() + f->Label8->width() + 2);
        f->ScrollBar1->setValue(0);
        for (QLabel* l : {f->Label8})
            QCOMPARE(l->text(), QStringLiteral("0.00"));
        QCOMPARE(f->Label18->text(), QStringLiteral("0.00 V"));
        QVERIFY(RcSwitchOpen);
        QCOMPARE(RcTime, 0.0);
        RunToEnd(f);
        QCOMPARE(f->Label2->text(), QStringLiteral("0.00 mA"));
    }
    // The charge beside the Q0 slider is the charge the voltage is computed from, to the slider's step.
    void rcChargeEchoIsTheChargeUsed_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("voltage");
        QTest::newRow("one step up") << 801 << QStringLiteral("8.01") << QStringLiteral("160.20 V");
        QTest::newRow("one step up from 0") << 1 << QStringLiteral("0.01") << QStringLiteral("0.20 V");
        QTest::newRow("largest") << 1000 << QStringLiteral("10.00") << QStringLiteral("200.00 V");
    }
    void rcChargeEchoIsTheChargeUsed() {
        QFETCH(int, position);
        QFETCH(QString, charge);
        QFETCH(QString, voltage);
        TRcCircuitWindow* f = Open(RcCircuitWindow);
        f->ScrollBar1->setValue(position);
        QCOMPARE(f->Label9->text(), charge);
        QCOMPARE(f->Label18->text(), voltage);
        // Q / C with C = 5 µF: the echo times 10^-4 C over the capacity gives the voltage shown.
        QCOMPARE(ResultText(charge.toDouble() * 1e-4 / 5e-6, 2) + QStringLiteral(" V"), voltage);
    }
    void rlWindow() {
        TRlCircuitWindow* f = Open(RlCircuitWindow);
        QCOMPARE(f->HelpContext(), 7700);
        QCOMPARE(f->Label2->text(), QStringLiteral("2.00 ms"));
        QCOMPARE(f->Label18->text(), QStringLiteral("0.000 A"));
        QVERIFY(std::abs(RunToEnd(f) - 1000) <= 1);
        QCOMPARE(f->Label18->text(), QStringLiteral("7.946 A")); // 8 (1 - e^-5)
    }
    void rlcWindow() {
        TRlcCircuitWindow* f = Open(RlcCircuitWindow);
        QCOMPARE(f->HelpContext(), 7800);
        QCOMPARE(f->Label32->text(), QStringLiteral("4.00 ms"));
        QCOMPARE(f->Label40->text(), QStringLiteral("0.80 ms"));
        QCOMPARE(f->Label38->text(), QStringLiteral("2.000"));
        QCOMPARE(f->Label4->text(), QStringLiteral("0.000"));
        QCOMPARE(f->Label53->text(), QStringLiteral("0 ms"));
        QVERIFY(std::abs(RunToEnd(f) - 600) <= 1);
        QCOMPARE(f->Label53->text(), QStringLiteral("6.000 ms"));
        const TRlc rlc(4, 8, 2, 2);
        QVERIFY(std::abs(RlcCharge - rlc.Charge(0.006)) < 1e-9);
        QVERIFY(std::abs(RlcCurrent - rlc.Current(0.006)) < 1e-9);
        f->ScrollBar1->setValue(0);
        QCOMPARE(f->Label32->text(), QStringLiteral("∞"));
        f->CheckBox1->setChecked(true);
        QVERIFY(LastDrawError().isEmpty());
        // R 0, L 2 mH, C 2 µF, Q0 2: the current's amplitude Q0 / √(LC) is 3.162 (10^-2 A), inside the diagram.
        f->ScrollBar2->setValue(20);
        f->ScrollBar3->setValue(20);
        f->ScrollBar4->setValue(20);
        DrawSimulation(f->PaintBox2);
        QCOMPARE(ResultText(TRlc(0, 2, 2, 2).CurrentEnvelope(0), 3), QStringLiteral("3.162"));
        // No curve or envelope leaves the diagram at any slider setting: both envelopes are largest at t = 0
        // and grow with Q0, with R and with 1/L and 1/C.
        const TRlc largest(f->ScrollBar1->maximum() / 10.0, f->ScrollBar2->minimum() / 10.0,
                           f->ScrollBar3->minimum() / 10.0, f->ScrollBar4->maximum() / 10.0);
        for (const double top : {largest.CurrentEnvelope(0), largest.ChargeEnvelope(0)}) {
            QVERIFY(top < YO);
            QVERIFY(-top > YU);
        }
    }
    // T is the period the curves drawn repeat with, 2π / √(1/LC - (R/2L)²), worked out here, at every setting of R,
    // L and C the sliders reach in steps (at R 20 Ω, L 2 mH, C 10 µF 1.26 ms, not the undamped 0.89 ms).
    void rlcPeriodIsTheCurves() {
        TRlcCircuitWindow* f = Open(RlcCircuitWindow);
        QStringList wrong;
        int settings = 0;
        for (int r = f->ScrollBar1->minimum(); r <= f->ScrollBar1->maximum(); r += 25)
            for (int l = f->ScrollBar2->minimum(); l <= f->ScrollBar2->maximum(); l += 40)
                for (int c = f->ScrollBar3->minimum(); c <= f->ScrollBar3->maximum(); c += 40) {
                    f->ScrollBar1->setValue(r);
                    f->ScrollBar2->setValue(l);
                    f->ScrollBar3->setValue(c);
                    const double henry = l / 10.0 * 1e-3, farad = c / 10.0 * 1e-6, ohm = r / 10.0;
                    const double omega = std::sqrt(1 / (henry * farad) - std::pow(ohm / (2 * henry), 2));
                    const QString expected = ResultText(2 * std::numbers::pi / omega * 1000, 2) + QStringLiteral(" ms");
                    ++settings;
                    if (f->Label40->text() != expected)
                        wrong << QStringLiteral("R %1, L %2, C %3: T = %4, the curves repeat every %5")
                                     .arg(ohm)
                                     .arg(l / 10.0)
                                     .arg(c / 10.0)
                                     .arg(f->Label40->text(), expected);
                }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 settings, first: %3")
                                                 .arg(wrong.size())
                                                 .arg(settings)
                                                 .arg(wrong.value(0))));
    }
    // The time axis's name stands whole and free of the grid, the curves, their envelopes and the points, with
    // both curves shown, at the ends of each slider, before and after a run.
    void rlcAxisNameFree_data() {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("q");
        QTest::newRow("start values") << 40 << 80 << 20 << 20;
        QTest::newRow("undamped") << 0 << 80 << 20 << 20;
        QTest::newRow("undamped, fastest") << 0 << 20 << 20 << 20;
        QTest::newRow("most damped") << 200 << 20 << 20 << 20;
        QTest::newRow("slowest") << 40 << 100 << 100 << 20;
        QTest::newRow("no charge") << 40 << 80 << 20 << 0;
        QTest::newRow("undamped, slowest") << 0 << 100 << 100 << 20;
    }
    void rlcAxisNameFree() {
        QFETCH(int, r);
        QFETCH(int, l);
        QFETCH(int, c);
        QFETCH(int, q);
        TRlcCircuitWindow* f = Open(RlcCircuitWindow);
        f->ScrollBar1->setValue(r);
        f->ScrollBar2->setValue(l);
        f->ScrollBar3->setValue(c);
        f->ScrollBar4->setValue(q);
        QStringList problems;
        for (const int shown : {0, 1}) {
            f->CheckBox1->setChecked(shown == 1);
            f->CheckBox3->setChecked(true);
            for (const QString& p : TextProblems(f->PaintBox2))
                problems << QStringLiteral("current %1, at 0: %2").arg(shown).arg(p);
            RunToEnd(f);
            for (const QString& p : TextProblems(f->PaintBox2))
                problems << QStringLiteral("current %1, after the run: %2").arg(shown).arg(p);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    void changeDuringRunResets() {
        TRlcCircuitWindow* f = Open(RlcCircuitWindow);
        f->Run.PauseMs = 0;
        int passes = 0;
        const auto step = f->Run.Step;
        f->Run.Step = [&] {
            step();
            if (++passes == 5) f->ScrollBar2->setValue(50);
        };
        f->Btn_Sim->click();
        QCOMPARE(passes, 5);
        QCOMPARE(f->Label53->text(), QStringLiteral("0 ms"));
        QVERIFY(RlcSwitchOpen);
        QCOMPARE(f->Btn_Sim->text(), TSimRun::StartCaption);
    }
    void resonance() {
        // R 3 Ω, L 2 mH, C 50 µF: ω0 = 3162.3 1/s (f0 503.3 Hz), δ = 750 1/s, Uc/U = ω0 / 2δ at ω0.
        const double omega0 = Resonance::Omega0(2, 50);
        QCOMPARE(ResultText(omega0, 1), QStringLiteral("3162.3"));
        QCOMPARE(ResultText(omega0 / (2 * std::numbers::pi), 1), QStringLiteral("503.3"));
        QCOMPARE(Resonance::Delta(3, 2), 750.0);
        QCOMPARE(ResultText(Resonance::VoltageRatio(omega0, 750, omega0), 3), QStringLiteral("2.108"));
        // The peak lies just below ω0 (at √(ω0² - 2δ²)) and is the largest value of the curve.
        const double peak = std::sqrt(omega0 * omega0 - 2 * 750.0 * 750.0);
        for (double w : {peak - 50, peak + 50, omega0})
            QVERIFY(Resonance::VoltageRatio(omega0, 750, w) < Resonance::VoltageRatio(omega0, 750, peak));

        TResonanceWindow* f = Open(ResonanceWindow);
        QCOMPARE(f->windowTitle(), QStringLiteral("Resonance"));
        QCOMPARE(f->HelpContext(), 7900);
        QCOMPARE(f->Label32->text(), QStringLiteral("3162.3 1/s"));
        QCOMPARE(f->Label38->text(), QStringLiteral("3.00"));
        QCOMPARE(f->Label53->text(), QStringLiteral("13.33"));
        QCOMPARE(f->Label40->text(), QStringLiteral("1.24"));
        QCOMPARE(ResonanceOmega, 1500.0);
        f->ScrollBar4->setValue(3162);
        QCOMPARE(f->Label40->text(), QStringLiteral("2.11"));
        QCOMPARE(ResonanceOmega, 3162.0);
        QVERIFY(LastDrawError().isEmpty());

        // R 1.5 Ω, L 3 mH, C 50 µF at the peak: Uc/U = 5.19, and the working point is drawn.
        f->ScrollBar1->setValue(15);
        f->ScrollBar2->setValue(30);
        f->ScrollBar3->setValue(500);
        f->ScrollBar4->setValue(2558);
        QCOMPARE(f->Label40->text(), QStringLiteral("5.19"));
        DrawSimulation(f->PaintBox2);
        const QPoint offset(45, 25);
        // Two pixels under the dot's centre: the dot, not the curve, which passes over it.
        QCOMPARE(At(f->PaintBox2, ResonanceOmega, ResonanceRatio - 2 * ScaleY, offset), clBlue);
        // The highest curve the sliders allow (least R, most L, least C) stays under the top.
        const double highest0 = Resonance::Omega0(f->ScrollBar2->maximum() / 10.0, f->ScrollBar3->minimum() / 10.0);
        const double leastDelta = Resonance::Delta(f->ScrollBar1->minimum() / 10.0, f->ScrollBar2->maximum() / 10.0);
        for (double w = 0; w <= XR; ++w)
            QVERIFY(Resonance::VoltageRatio(highest0, leastDelta, w) < YO);
    }
    void resonancePhasors_data() {
        QTest::addColumn<int>("omega");
        QTest::addColumn<double>("inductive");
        QTest::addColumn<double>("capacitive");
        // Start values R 3 Ω, L 2 mH, C 50 µF: X_L = ω L and X_C = 1 / ω C.
        QTest::newRow("start") << 1500 << 3.0 << 13.33;
        QTest::newRow("resonance") << 3162 << 6.32 << 6.32;
    }
    void resonancePhasors() {
        QFETCH(int, omega);
        QFETCH(double, inductive);
        QFETCH(double, capacitive);
        TResonanceWindow* f = Open(ResonanceWindow);
        f->ScrollBar4->setValue(omega);
        DrawSimulation(f->PaintBox6);
        const QPoint offset(35, 25);
        // Each phasor ends at its reactance (per ampere): the head's tip is there, and nothing lies beyond.
        for (const double y : {inductive, -capacitive}) {
            const double outward = y > 0 ? 1 : -1;
            QCOMPARE(At(f->PaintBox6, 0, y, offset), clBlack);
            QVERIFY(At(f->PaintBox6, 0, y + outward * 3 * ScaleY, offset) != clBlack);
        }
    }
    // The phasor box has one scale for both axes: at every setting the sliders allow, the total voltage is
    // drawn at the angle atan((X_L - X_C) / R), U_R and U_L in the ratio of R and X_L, all inside the box.
    void resonancePhasorAngles_data() {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("c");
        for (const int r : {15, 30, 100})
            for (const int l : {10, 20, 30})
                for (const int c : {500, 1000})
                    QTest::addRow("R %d, L %d, C %d", r, l, c) << r << l << c;
    }
    void resonancePhasorAngles() {
        QFETCH(int, r);
        QFETCH(int, l);
        QFETCH(int, c);
        TResonanceWindow* f = Open(ResonanceWindow);
        f->ScrollBar1->setValue(r);
        f->ScrollBar2->setValue(l);
        f->ScrollBar3->setValue(c);
        for (int omega = f->ScrollBar4->minimum(); omega <= f->ScrollBar4->maximum(); omega += 50) {
            f->ScrollBar4->setValue(omega);
            DrawSimulation(f->PaintBox6);
            QVERIFY(LastDrawError().isEmpty());
            const double R = r / 10.0, xL = omega * l / 10.0 * 1e-3, xC = 1 / (omega * c / 10.0 * 1e-6);
            const double X = xL - xC;
            const QPoint origin(WorldToPixelX(0), WorldToPixelY(0));
            const QPoint total = QPoint(WorldToPixelX(R), WorldToPixelY(X)) - origin;
            const double length = std::hypot(total.x(), total.y());
            const double drawn = std::atan2(-total.y(), total.x()) * 180 / std::numbers::pi;
            const double printed = std::atan(X / R) * 180 / std::numbers::pi;
            // Within a degree, or within a pixel either way at both ends of a short phasor.
            const double allowed = std::max(1.0, std::atan(std::sqrt(2.0) / length) * 180 / std::numbers::pi);
            QVERIFY2(std::abs(drawn - printed) <= allowed,
                     qPrintable(QStringLiteral("ω %1: %2° drawn, %3°").arg(omega).arg(drawn).arg(printed)));
            // U_R : U_L = R : X_L, to the pixel at either end.
            const double lengthR = WorldToPixelX(R) - origin.x(), lengthL = origin.y() - WorldToPixelY(xL);
            QVERIFY(std::abs(lengthR * xL - lengthL * R) <= R + xL);
            // Every tip inside the box, the longest reaching most of the way to its edge.
            for (const QPointF tip : {QPointF(R, 0), QPointF(0, xL), QPointF(0, -xC), QPointF(R, X)})
                QVERIFY(tip.x() >= XL && tip.x() <= XR && tip.y() >= YU && tip.y() <= YO);
            QVERIFY(std::max({R / XR, xL / YO, xC / YO}) >= 0.75);
        }
    }
    // Every text of the three pictures stands free over the range of ω, at the corners of R, L and C: the
    // phasor names keep off the phasors along the axes (U_R reaches past the current's tip where R is large).
    void resonanceTextsFree_data() {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("c");
        for (const int r : {15, 100})
            for (const int l : {10, 30})
                for (const int c : {500, 1000})
                    QTest::addRow("R %d, L %d, C %d", r, l, c) << r << l << c;
    }
    void resonanceTextsFree() {
        QFETCH(int, r);
        QFETCH(int, l);
        QFETCH(int, c);
        constexpr int OmegaStep = 25;
        TResonanceWindow* f = Open(ResonanceWindow);
        f->ScrollBar1->setValue(r);
        f->ScrollBar2->setValue(l);
        f->ScrollBar3->setValue(c);
        QStringList problems = TextProblems(f->PaintBox2) + TextProblems(f->PaintBox5);
        for (int omega = f->ScrollBar4->minimum(); omega <= f->ScrollBar4->maximum(); omega += OmegaStep) {
            f->ScrollBar4->setValue(omega);
            for (const QString& p : TextProblems(f->PaintBox6))
                problems << QStringLiteral("ω %1: %2").arg(omega).arg(p);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    void escDuringRunCloses() {
        QCOMPARE(EscDuringRun(RlcCircuitWindow, QStringLiteral("RLCKreis1")), 3);
        QVERIFY(RlcCircuitWindow.isNull());
    }

    // ---- alternating current circuits

    void acElements_data() {
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("shift");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<double>("currentAtZero");
        QTest::addColumn<QString>("atRest");
        QTest::addColumn<QString>("atRestX4");
        // Û 3 V, X 2 Ω: Î = 1.5 A. The capacitor's current leads (+Î at t = 0), the coil's lags (-Î); at rest the
        // result reads the current the picture shows at t = 0 (X 4 Ω: Î = 0.75 A).
        QTest::newRow("resistor") << 0 << "= 0°" << "R" << 0.0 << "I = 0 A" << "I = 0 A";
        QTest::newRow("capacity") << 1 << "= -90°" << "C" << 1.5 << "I = 1.50 A" << "I = 0.75 A";
        QTest::newRow("inductance") << 2 << "= 90°" << "L" << -1.5 << "I = -1.50 A" << "I = -0.75 A";
    }
    void acElements() {
        QFETCH(int, element);
        QFETCH(QString, shift);
        QFETCH(QString, letter);
        QFETCH(double, currentAtZero);
        QFETCH(QString, atRest);
        QFETCH(QString, atRestX4);
        TAcCircuitsWindow* f = Open(AcCircuitsWindow);
        QRadioButton* radios[] = {f->RadioButton1, f->RadioButton2, f->RadioButton3};
        radios[element]->setChecked(true);
        QCOMPARE(f->Label12->text(), atRest);
        QCOMPARE(f->Label17->text(), shift);
        QCOMPARE(f->Label3->text(), letter);
        QCOMPARE(f->Label9->text(), QStringLiteral("1.50 A"));
        QVERIFY(std::abs(AcCurrent - currentAtZero) < 1e-12);
        QCOMPARE(AcVoltageAngle, 0.0);
        QVERIFY(AcSwitchOpen);
        // A quarter period on (T 3 s, 90 passes of one degree): U at its peak; the current there is
        // Î sin(90° + shift).
        int passes = 0;
        RunToEnd(f, f->Run, [&] {
            if (++passes != 91) return;
            QVERIFY(!AcSwitchOpen);
            QVERIFY(std::abs(AcTime - 0.75) < 1e-12);
            QVERIFY(std::abs(AcVoltage - 3) < 1e-12);
            const double expected[] = {1.5, 0, 0};
            QVERIFY(std::abs(AcCurrent - expected[element]) < 1e-9);
            QCOMPARE(f->Label10->text(), QStringLiteral("t = 0.75 s"));
            QCOMPARE(f->Label14->text(), QStringLiteral(" = 90 °"));
            QCOMPARE(f->Label11->text(), QStringLiteral("U = 3.00 V"));
            f->Btn_Sim->click();
        });
        QCOMPARE(passes, 91);
        QCOMPARE(f->Btn_Sim->text(), TSimRun::StartCaption);
        QVERIFY(AcSwitchOpen);
        QVERIFY(f->bsSkinButton4->isEnabled());
        QCOMPARE(AcVoltageAngle, 90.0);
        QVERIFY(LastDrawError().isEmpty());
        f->bsSkinButton4->click();
        QCOMPARE(AcVoltageAngle, 0.0);
        QCOMPARE(f->Label10->text(), QStringLiteral("t = 0 s"));
        QCOMPARE(f->Label14->text(), QStringLiteral("= 0 °"));
        QCOMPARE(f->Label12->text(), atRest);
        QVERIFY(!f->bsSkinButton4->isEnabled());
        f->ScrollBar3->setValue(40);
        QCOMPARE(f->Label12->text(), atRestX4);
    }
    void acRun() {
        TAcCircuitsWindow* f = Open(AcCircuitsWindow);
        QCOMPARE(f->windowTitle(), QStringLiteral("Alternating current circuits"));
        QCOMPARE(f->HelpContext(), 7910);
        QCOMPARE(f->Label14->text(), QStringLiteral(" = 0 °"));
        QCOMPARE(f->Label15->text(), QStringLiteral("f = 0.33 Hz"));
        f->ScrollBar2->setValue(5);
        QCOMPARE(f->Label2->text(), QStringLiteral("0.5 s"));
        QCOMPARE(f->Label15->text(), QStringLiteral("f = 2.00 Hz"));
        // T 0.5 s: 10 s are 20 periods of 360 passes.
        int lastDegree = -1;
        bool wrapped = false;
        const int passes = RunToEnd(f, f->Run, [&] {
            const int degree = f->Label14->text().split(' ', Qt::SkipEmptyParts).value(1).toInt();
            if (degree == 0 && lastDegree == 359) wrapped = true;
            lastDegree = degree;
        });
        QVERIFY2(std::abs(passes - 7200) <= 1, qPrintable(QString::number(passes)));
        QVERIFY(wrapped);
        QVERIFY(std::abs(AcTime - 10) < 0.01);
        QCOMPARE(f->Label10->text(), QStringLiteral("t = 10.00 s"));
        // Through the resistor the current follows the voltage: I = U / X at every pass.
        QVERIFY(std::abs(AcCurrent - AcVoltage / 2) < 1e-12);
        QCOMPARE(f->Btn_Sim->text(), TSimRun::StartCaption);
        // A change during a run ends it after the pass and shows the origin.
        int seen = 0;
        RunToEnd(f, f->Run, [&] {
            if (++seen == 4) f->ScrollBar3->setValue(40);
        });
        QCOMPARE(seen, 4);
        QCOMPARE(f->Label6->text(), QStringLiteral("4.0"));
        QCOMPARE(f->Label9->text(), QStringLiteral("0.75 A"));
        QCOMPARE(AcVoltageAngle, 0.0);
        QVERIFY(AcSwitchOpen);
        QVERIFY(LastDrawError().isEmpty());
    }
    // T 0.5 s: twenty periods of some 15 columns each. Every peak of the voltage reaches the same row, and
    // the period marks leave out every other period, whose caption would run into the next one.
    void acShortPeriod() {
        TAcCircuitsWindow* f = Open(AcCircuitsWindow);
        f->ScrollBar2->setValue(5);
        DrawSimulation(f->PaintBox2);
        const QImage picture = f->PaintBox2->Picture();
        constexpr int OffsetX = 45;
        const double period = 0.5;
        const auto column = [&](double x) { return int(std::nearbyint((x - XL) / ScaleX)) + OffsetX; };
        const auto has = [&](int x, TColor colour) {
            for (int y = 0; y < picture.height(); ++y)
                if (fromRgb32(picture.pixel(x, y)) == colour) return true;
            return false;
        };
        // From x = 10 on, clear of the axis captions.
        QList<int> tops;
        for (int n = 4; n < 19; ++n) {
            int top = picture.height();
            for (int x = column(8 + n * period) + 1; x < column(8 + (n + 1) * period); ++x)
                for (int y = 0; y < top; ++y)
                    if (fromRgb32(picture.pixel(x, y)) == clBlue) top = y;
            tops << top;
        }
        QVERIFY2(*std::max_element(tops.begin(), tops.end()) - *std::min_element(tops.begin(), tops.end()) <= 1,
                 qPrintable(QString::number(tops.size())));
        QVERIFY(!has(column(8 + period), clRed));
        QVERIFY(has(column(8 + 2 * period), clRed));
        // At T 3 s every period has its mark.
        f->ScrollBar2->setValue(30);
        DrawSimulation(f->PaintBox2);
        QVERIFY(has(column(8 + 3), clRed));
    }
    // Every text of the time diagram stands free at the origin, through the last period of a run (where the
    // dashed lines from the phasors sweep over every period mark and past the axis caption) and after it.
    void acTextsFree_data() {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("voltage");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("reactance");
        for (int element = 0; element < 3; ++element) {
            QTest::addRow("%d, start values", element) << element << 30 << 30 << 20;
            QTest::addRow("%d, largest voltage, shortest period", element) << element << 35 << 5 << 10;
            QTest::addRow("%d, least voltage, largest reactance", element) << element << 10 << 100 << 100;
        }
    }
    void acTextsFree() {
        QFETCH(int, element);
        QFETCH(int, voltage);
        QFETCH(int, period);
        QFETCH(int, reactance);
        constexpr int DegreesPerPeriod = 360;
        constexpr int CheckEvery = 3;
        TAcCircuitsWindow* f = Open(AcCircuitsWindow);
        QRadioButton* radios[] = {f->RadioButton1, f->RadioButton2, f->RadioButton3};
        radios[element]->setChecked(true);
        f->ScrollBar1->setValue(voltage);
        f->ScrollBar2->setValue(period);
        f->ScrollBar3->setValue(reactance);
        QStringList problems = TextProblems(f->PaintBox2) + TextProblems(f->PaintBox5);
        // The run's own passes, without its pauses; 10 s are 10 / T periods of 360 passes.
        const int passes = int(std::nearbyint(10.0 / (period / 10.0) * DegreesPerPeriod));
        f->Run.OnStart();
        int pass = 0;
        while (!f->Run.Finished()) {
            f->Run.Step();
            // A checked pass is drawn again from scratch with the records kept: keeping them through a whole run
            // at the shortest period costs far more than its drawing.
            if (++pass <= passes - DegreesPerPeriod || pass % CheckEvery != 0) continue;
            for (const QString& p : TextProblems(f->PaintBox2))
                problems << QStringLiteral("pass %1: %2").arg(pass).arg(p);
        }
        QVERIFY(pass >= passes);
        f->Run.OnStop();
        for (const QString& p : TextProblems(f->PaintBox2) + TextProblems(f->PaintBox5))
            problems << QStringLiteral("after the run: ") + p;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
    void acEscDuringRunCloses() {
        QCOMPARE(EscDuringRun(AcCircuitsWindow, QStringLiteral("Wechselstromkreise1")), 3);
        QVERIFY(AcCircuitsWindow.isNull());
        QVERIFY(AcSwitchOpen);
    }

    // ---- resistors in alternating current circuits

    void acNetwork_data() {
        QTest::addColumn<bool>("series");
        QTest::addColumn<double>("horizontal");
        QTest::addColumn<double>("upward");
        QTest::addColumn<double>("downward");
        QTest::addColumn<double>("vertical");
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("tolerance");
        // R 50 Ω, L 150 mH, C 150 µF at 50 Hz.
        QTest::newRow("series") << true << 50.0 << 47.12 << 21.22 << 25.90 << 56.31 << 27.39 << 0.005;
        QTest::newRow("parallel") << false << 0.02 << 0.0471 << 0.0212 << 0.0259 << 0.03273 << 52.33 << 0.00005;
    }
    void acNetwork() {
        QFETCH(bool, series);
        QFETCH(double, horizontal);
        QFETCH(double, upward);
        QFETCH(double, downward);
        QFETCH(double, vertical);
        QFETCH(double, magnitude);
        QFETCH(double, phase);
        QFETCH(double, tolerance);
        const AcNetwork::TValues v = AcNetwork::Compute(50, 0.15, 150e-6, 50, series);
        QVERIFY(std::abs(v.InductiveReactance - 47.12) < 0.005);
        QVERIFY(std::abs(v.CapacitiveReactance - 21.22) < 0.005);
        QVERIFY(std::abs(v.Horizontal - horizontal) < tolerance);
        QVERIFY(std::abs(v.Upward - upward) < tolerance);
        QVERIFY(std::abs(v.Downward - downward) < tolerance);
        QVERIFY(std::abs(v.Vertical - vertical) < tolerance);
        QVERIFY(std::abs(v.Magnitude - magnitude) < tolerance);
        QVERIFY(std::abs(v.PhaseDegrees - phase) < 0.005);
        // Z = √(R² + (X_L - X_C)²) and tan φ = X / R (Y and tan φ = B / G in parallel).
        QVERIFY(std::abs(v.Magnitude * v.Magnitude - (horizontal * horizontal + vertical * vertical)) <
                magnitude * tolerance);
        QVERIFY(std::abs(std::tan(v.PhaseDegrees * std::numbers::pi / 180) - v.Vertical / v.Horizontal) < 1e-12);
    }
    void acNetworkWindow() {
        TAcResistorsWindow* f = Open(AcResistorsWindow);
        QCOMPARE(f->windowTitle(), QStringLiteral("Resistors in alternating current circuits"));
        QCOMPARE(f->HelpContext(), 6800);
        QCOMPARE(f->Label3->text(), QStringLiteral("Capacity (µF)"));
        QCOMPARE(f->Label5->text(), QStringLiteral("50 Hz"));
        QCOMPARE(NetworkResistance, 50.0);
        QVERIFY(std::abs(NetworkInductance - 0.15) < 1e-15);
        QVERIFY(std::abs(NetworkCapacity - 150e-6) < 1e-18);
        QVERIFY(std::abs(PhasorR - 50) < 1e-12);
        QVERIFY(std::abs(PhasorL - 47.12) < 0.005);
        QVERIFY(std::abs(PhasorC - 21.22) < 0.005);
        QVERIFY(!f->Panel1->isHidden());
        QVERIFY(f->Panel2->isHidden());
        QCOMPARE(f->Image1->pixmap().size(), QSize(120, 100));

        f->RadioButton2->setChecked(true);
        QVERIFY(std::abs(PhasorR - 0.02) < 1e-12);
        QVERIFY(std::abs(PhasorL - 0.0212) < 0.00005);
        QVERIFY(std::abs(PhasorC - 0.0471) < 0.00005);
        QVERIFY(f->Panel1->isHidden());
        QVERIFY(!f->Panel2->isHidden());
        QCOMPARE(f->Image2->pixmap().size(), QSize(120, 100));
        f->CheckBox1->setChecked(false);
        QVERIFY(f->Panel1->isHidden() && f->Panel2->isHidden());
        f->ScrollBar1->setValue(100);
        QCOMPARE(f->Label5->text(), QStringLiteral("100 Hz"));
        QVERIFY(std::abs(PhasorC - 2 * std::numbers::pi * 100 * 150e-6) < 1e-12);
        QVERIFY(LastDrawError().isEmpty());
    }
    void acNetworkFields_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("restored");
        QTest::newRow("inductance 0") << 1 << "0" << 150.0;
        QTest::newRow("resistance 0") << 0 << "0" << 50.0;
        QTest::newRow("capacity empty") << 2 << "" << 150.0;
        QTest::newRow("resistance blanks") << 0 << "   " << 50.0;
    }
    void acNetworkFields() {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(double, restored);
        TAcResistorsWindow* f = Open(AcResistorsWindow);
        TMaskEdit* edits[] = {f->Ed_Wirk, f->Ed_Ind, f->Ed_Kap};
        // Another field keeps its new value.
        TMaskEdit* other = edits[(field + 1) % 3];
        other->SetText(QStringLiteral("20"));
        edits[field]->SetText(typed);
        f->Btn_Ebene_Berechnen->click();
        long double value = 0;
        QVERIFY(TryStrToFloat(RemoveBlanks(edits[field]->Text()), value));
        QCOMPARE(double(value), restored);
        QVERIFY(TryStrToFloat(RemoveBlanks(other->Text()), value));
        QCOMPARE(double(value), 20.0);
        QVERIFY(PhasorR > 0 && PhasorL > 0 && PhasorC > 0);
        QVERIFY(std::isfinite(PhasorR + PhasorL + PhasorC));
        QVERIFY(LastDrawError().isEmpty());
    }
    // One scale for both axes: the impedance or admittance phasor is drawn at the printed phase shift over
    // the whole frequency range, for values far apart, every phasor inside the box and the longest filling it.
    void acNetworkPhasorAngles_data() {
        QTest::addColumn<bool>("series");
        QTest::addColumn<QString>("resistance");
        QTest::addColumn<QString>("inductance");
        QTest::addColumn<QString>("capacity");
        for (const bool series : {true, false}) {
            const char* connection = series ? "series" : "parallel";
            QTest::addRow("%s, start values", connection) << series << "50" << "150" << "150";
            QTest::addRow("%s, small R", connection) << series << "2" << "500" << "20";
            QTest::addRow("%s, large R", connection) << series << "2000" << "10" << "1000";
            QTest::addRow("%s, large L", connection) << series << "100" << "5000" << "10";
        }
    }
    void acNetworkPhasorAngles() {
        QFETCH(bool, series);
        QFETCH(QString, resistance);
        QFETCH(QString, inductance);
        QFETCH(QString, capacity);
        TAcResistorsWindow* f = Open(AcResistorsWindow);
        (series ? f->RadioButton1 : f->RadioButton2)->setChecked(true);
        f->Ed_Wirk->SetText(resistance);
        f->Ed_Ind->SetText(inductance);
        f->Ed_Kap->SetText(capacity);
        const double R = resistance.toDouble(), L = inductance.toDouble() / 1000, C = capacity.toDouble() / 1e6;
        for (int frequency = f->ScrollBar1->minimum(); frequency <= f->ScrollBar1->maximum(); ++frequency) {
            f->ScrollBar1->setValue(frequency);
            QVERIFY(LastDrawError().isEmpty());
            const double w = 2 * std::numbers::pi * frequency;
            // Series: R, X_L up, X_C down; parallel: G = 1/R, B_C = ωC up, B_L = 1/ωL down.
            const double h = series ? R : 1 / R;
            const double up = series ? w * L : w * C, down = series ? 1 / (w * C) : 1 / (w * L);
            const double v = up - down;
            const QPoint origin(WorldToPixelX(0), WorldToPixelY(0));
            const QPoint tip = QPoint(WorldToPixelX(h), WorldToPixelY(v)) - origin;
            const double length = std::hypot(tip.x(), tip.y());
            const double drawn = std::atan2(-tip.y(), tip.x()) * 180 / std::numbers::pi;
            const double printed = std::atan(v / h) * 180 / std::numbers::pi;
            const double allowed = std::max(1.0, std::atan(std::sqrt(2.0) / length) * 180 / std::numbers::pi);
            QVERIFY2(std::abs(drawn - printed) <= allowed,
                     qPrintable(QStringLiteral("%1 Hz: %2° drawn, %3°").arg(frequency).arg(drawn).arg(printed)));
            // The drawn shaft passes through the middle of a phasor longer than its head.
            bool onShaft = length < 2 * 15;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    onShaft =
                        onShaft || At(f->PaintBox2, h / 2 + dx * ScaleX, v / 2 + dy * ScaleY, {12, 12}) == clBlack;
            QVERIFY2(onShaft, qPrintable(QStringLiteral("%1 Hz").arg(frequency)));
            for (const QPointF p : {QPointF(h, 0), QPointF(0, up), QPointF(0, -down), QPointF(h, v)})
                QVERIFY(p.x() >= XL && p.x() <= XR && p.y() >= YU && p.y() <= YO);
            QVERIFY(std::max({h / XR, up / YO, down / YO}) >= 0.75);
        }
    }
    void acNetworkPhaseArc_data() {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<bool>("inductive");
        // At 50 Hz X_L > X_C: φ = 27.4°; at 20 Hz X_C > X_L: φ = -34.4°.
        QTest::newRow("positive") << 50 << true;
        QTest::newRow("negative") << 20 << false;
    }
    void acNetworkPhaseArc() {
        QFETCH(int, frequency);
        QFETCH(bool, inductive);
        TAcResistorsWindow* f = Open(AcResistorsWindow);
        f->CheckBox1->setChecked(false);
        f->ScrollBar1->setValue(frequency);
        const AcNetwork::TValues v = AcNetwork::Compute(50, 0.15, 150e-6, frequency, true);
        QCOMPARE(v.PhaseDegrees > 0, inductive);
        // The arc of radius XR / 10 round the origin, in the composed picture (scene layer at 12, 12).
        Bitmap& picture = FrameBitmap;
        const double rho = XR / 10 / ScaleX;
        const double ox = 12 + (-XL) / ScaleX, oy = 12 + YO / ScaleY;
        const auto blackNear = [&](double degrees) {
            const double a = degrees * std::numbers::pi / 180;
            const int x = int(std::lround(ox + rho * std::cos(a)));
            const int y = int(std::lround(oy - rho * std::sin(a)));
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (picture.Image().pixel(x + dx, y + dy) == qRgb(0, 0, 0)) return true;
            return false;
        };
        // On the short arc between the axis and the phasor, and nowhere on the far side of the circle.
        QVERIFY(blackNear(v.PhaseDegrees / 2));
        QVERIFY(!blackNear(inductive ? -60 : 60));
        QVERIFY(!blackNear(135));
        QVERIFY(!blackNear(225));
    }
};

QTEST_MAIN(TestSwitching)
#include "tst_switching.moc"
