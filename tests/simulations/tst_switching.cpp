#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_numbers.h"
#include "frame/global.h"
#include "painter/darstellen.h"
#include "simulations/electricity/SwitchCircuits.h"
#include "simulations/electricity/Unit73.h"
#include "simulations/electricity/Unit74.h"
#include "simulations/electricity/Unit75.h"
#include "simulations/electricity/Unit76.h"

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

} // namespace

class TestSwitching : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        delete Form73.data();
        delete Form74.data();
        delete Form76.data();
        delete Form75.data();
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
        QTest::addColumn<QString>("amplitude");
        QTest::newRow("start") << 4.0 << 8.0 << 2.0 << 250.0 << 7905.69 << 7901.74 << "0.79"
                               << "1.582";
        QTest::newRow("R 20, L 2 mH, C 10 µF") << 20.0 << 2.0 << 10.0 << 5000.0 << 7071.07 << 5000.0 << "0.89"
                                               << "2.000";
    }
    void rlcValues() {
        QFETCH(double, r);
        QFETCH(double, l);
        QFETCH(double, c);
        QFETCH(double, delta);
        QFETCH(double, omega0);
        QFETCH(double, omegaD);
        QFETCH(QString, period);
        QFETCH(QString, amplitude);
        const TRlc rlc(r, l, c, 2);
        QVERIFY(std::abs(rlc.Delta - delta) < 1e-9);
        QVERIFY(std::abs(rlc.Omega0 - omega0) < 0.01);
        QVERIFY(std::abs(rlc.OmegaD - omegaD) < 0.01);
        QCOMPARE(ResultText(rlc.Period() * 1000, 2), period);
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
    }

    // ---- the windows

    void rcWindow() {
        TForm73* f = Open(Form73);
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
    void rlWindow() {
        TForm74* f = Open(Form74);
        QCOMPARE(f->HelpContext(), 7700);
        QCOMPARE(f->Label2->text(), QStringLiteral("2.00 ms"));
        QCOMPARE(f->Label18->text(), QStringLiteral("0.000 A"));
        QVERIFY(std::abs(RunToEnd(f) - 1000) <= 1);
        QCOMPARE(f->Label18->text(), QStringLiteral("7.946 A")); // 8 (1 - e^-5)
    }
    void rlcWindow() {
        TForm76* f = Open(Form76);
        QCOMPARE(f->HelpContext(), 7800);
        QCOMPARE(f->Label32->text(), QStringLiteral("4.00 ms"));
        QCOMPARE(f->Label40->text(), QStringLiteral("0.79 ms"));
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
    }
    void changeDuringRunResets() {
        TForm76* f = Open(Form76);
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

        TForm75* f = Open(Form75);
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
    }
    void escDuringRunCloses() {
        // Opened through the main window's table; Esc during the run stops it and closes the window.
        int passes = 0;
        QTimer::singleShot(0, [&] {
            TForm76* f = Form76;
            if (!f) return;
            f->Run.PauseMs = 0;
            const auto step = f->Run.Step;
            f->Run.Step = [&passes, step, f] {
                step();
                if (++passes == 3) QTest::keyClick(f, Qt::Key_Escape);
            };
            f->Btn_Sim->click();
        });
        QVERIFY(OpenWindow(QStringLiteral("RLCKreis1"), {}));
        QCOMPARE(passes, 3);
        QVERIFY(Form76.isNull());
    }
};

QTEST_MAIN(TestSwitching)
#include "tst_switching.moc"
