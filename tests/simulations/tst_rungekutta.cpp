#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

#include "simulations/RungeKutta4.h"

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

struct TPoint {
    double X, Y, DY;
};

// A single-equation run with every output recorded.
struct TSingleRun {
    uint8_t Code = 255;
    int DerivativeCalls = 0;
    std::vector<TPoint> Outputs;

    TSingleRun(double x0, double xEnd, double y0, double dy0, double outInterval, double h,
               const std::function<long double(double, double, double)>& f, int stopAfter = -1) {
        RungeKutta4(
            Code, x0, xEnd, y0, dy0, outInterval, h,
            [&](double x, double y, double dy) {
                ++DerivativeCalls;
                return f(x, y, dy);
            },
            [&](double x, double y, double dy) {
                Outputs.push_back({x, y, dy});
                return stopAfter < 0 || int(Outputs.size()) < stopAfter;
            });
    }
};

struct TSystemRun {
    uint8_t Code = 255;
    int DerivativeCalls = 0;
    std::vector<TRKSystemState> Outputs;

    TSystemRun(const TRKSystemState& start, int pairs, double x0, double xEnd, double outInterval, double h,
               const std::vector<TRKSystemDerivative>& fs) {
        TRKDerivativeArray derivatives;
        for (size_t i = 0; i < fs.size(); ++i)
            derivatives[i] = [this, f = fs[i]](const TRKSystemState& s) {
                ++DerivativeCalls;
                return f(s);
            };
        RungeKutta4System(start, Code, pairs, x0, xEnd, outInterval, h, derivatives, [this](const TRKSystemState& s) {
            Outputs.push_back(s);
            return true;
        });
    }
};

long double Oscillator(double, double y, double) {
    return -y;
}

// y'' = -(g/l) sin y - d y' with g = 9.81, l = 1, d = 0.1: the pendulum at the window's defaults.
long double Pendulum(double, double y, double dy) {
    return -0.1 * dy - 9.81 * std::sin(y);
}

TPoint PendulumAt2s(double h) {
    const TSingleRun run(0, 2, 40 * M_PI / 180, 0, h, h, Pendulum);
    // With the output interval equal to the step the last output is the state after N steps, at x = 2.
    return run.Outputs.back();
}

} // namespace

class TestRungeKutta : public QObject {
    Q_OBJECT

private slots:
    // Refused arguments give their code before any callback.
    void refusals_data() {
        QTest::addColumn<bool>("system");
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("xEnd");
        QTest::addColumn<double>("outInterval");
        QTest::addColumn<double>("h");
        QTest::addColumn<int>("code");
        QTest::newRow("XEnd 0.01 below one output") << false << 0.0 << 0.01 << 0.04 << 0.01 << 1;
        QTest::newRow("output interval 0") << false << 0.0 << 300.0 << 0.0 << 0.01 << 1;
        QTest::newRow("XEnd infinite") << false << 0.0 << Inf << 0.04 << 0.01 << 1;
        QTest::newRow("H negative") << false << 0.0 << 300.0 << 0.04 << -0.01 << 2;
        QTest::newRow("H 0") << false << 0.0 << 300.0 << 0.04 << 0.0 << 2;
        QTest::newRow("H above interval") << false << 0.0 << 300.0 << 0.04 << 0.05 << 2;
        QTest::newRow("H not a number") << false << 0.0 << 300.0 << 0.04 << std::nan("") << 2;
        QTest::newRow("X0 = XEnd") << false << 5.0 << 5.0 << 0.04 << 0.01 << 3;
        QTest::newRow("X0 infinite") << false << -Inf << 5.0 << 0.04 << 0.01 << 3;
        QTest::newRow("system: output interval 0") << true << 0.0 << 300.0 << 0.0 << 0.01 << 1;
        QTest::newRow("system: output interval negative") << true << 0.0 << 300.0 << -0.02 << -0.01 << 1;
        QTest::newRow("system: H 0.05 above 0.02") << true << 0.0 << 300.0 << 0.02 << 0.05 << 2;
        QTest::newRow("system: H negative") << true << 0.0 << 300.0 << 0.02 << -0.01 << 2;
        QTest::newRow("system: H 0") << true << 0.0 << 300.0 << 0.02 << 0.0 << 2;
        QTest::newRow("system: X0 = XEnd") << true << 5.0 << 5.0 << 0.02 << 0.01 << 3;
        QTest::newRow("system: shorter than half a step") << true << 0.0 << 0.004 << 0.02 << 0.01 << 3;
        QTest::newRow("system: XEnd infinite") << true << 0.0 << Inf << 0.02 << 0.01 << 3;
    }
    void refusals() {
        QFETCH(bool, system);
        QFETCH(double, x0);
        QFETCH(double, xEnd);
        QFETCH(double, outInterval);
        QFETCH(double, h);
        QFETCH(int, code);
        if (system) {
            TRKSystemState start;
            start.X = x0;
            const TSystemRun run(start, 1, x0, xEnd, outInterval, h, {[](const TRKSystemState&) { return 0.0L; }});
            QCOMPARE(int(run.Code), code);
            QVERIFY(run.Outputs.empty());
            QCOMPARE(run.DerivativeCalls, 0);
        } else {
            const TSingleRun run(x0, xEnd, 1, 0, outInterval, h, Oscillator);
            QCOMPARE(int(run.Code), code);
            QVERIFY(run.Outputs.empty());
            QCOMPARE(run.DerivativeCalls, 0);
        }
        QVERIFY(!RKResultText(code).isEmpty());
    }

    void resultTexts() {
        QCOMPARE(RKResultText(0), QString());
        QCOMPARE(RKResultText(1), QStringLiteral("Return interval must be greater than zero."));
        QCOMPARE(RKResultText(2), QStringLiteral("Return interval must be less than or equal to  Calc interval"));
        QCOMPARE(RKResultText(3), QStringLiteral("The lower limit must be different from the upper limit."));
    }

    // Outputs fall before the steps: N + 1 steps, the first output the start values, the state after the last
    // step never output.
    void outputSchedule_data() {
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("xEnd");
        QTest::addColumn<double>("outInterval");
        QTest::addColumn<double>("h");
        QTest::addColumn<int>("outputs");
        QTest::addColumn<double>("lastX");
        QTest::addColumn<int>("steps");
        QTest::newRow("300 s, every 4th of 30001 steps") << 0.0 << 300.0 << 0.04 << 0.01 << 7501 << 300.0 << 30001;
        QTest::newRow("every step") << 0.0 << 1.0 << 0.01 << 0.01 << 101 << 1.0 << 101;
        QTest::newRow("ratio 2.5") << 0.0 << 10.0 << 2.5 << 1.0 << 5 << 10.0 << 11;
        QTest::newRow("shorter than half a step") << 10.0 << 10.004 << 0.01 << 0.01 << 1 << 10.0 << 1;
        QTest::newRow("backwards") << 0.0 << -1.0 << -0.5 << -0.25 << 3 << -1.0 << 5;
    }
    void outputSchedule() {
        QFETCH(double, x0);
        QFETCH(double, xEnd);
        QFETCH(double, outInterval);
        QFETCH(double, h);
        QFETCH(int, outputs);
        QFETCH(double, lastX);
        QFETCH(int, steps);
        const TSingleRun run(x0, xEnd, 0.5, -0.25, outInterval, h, Oscillator);
        QCOMPARE(int(run.Code), 0);
        QCOMPARE(int(run.Outputs.size()), outputs);
        QCOMPARE(run.Outputs.front().X, x0);
        QCOMPARE(run.Outputs.front().Y, 0.5);
        QCOMPARE(run.Outputs.front().DY, -0.25);
        QVERIFY(std::abs(run.Outputs.back().X - lastX) < 1e-9);
        QCOMPARE(run.DerivativeCalls, 4 * steps);
    }

    void ratioNotWhole() {
        // Ratio 2.5: the outputs fall before steps 1, 3, 6, 8 and 11.
        const TSingleRun run(0, 10, 0, 0, 2.5, 1, [](double, double, double) { return 0.0L; });
        std::vector<double> xs;
        for (const TPoint& p : run.Outputs)
            xs.push_back(p.X);
        QCOMPARE(xs, (std::vector<double>{0, 2, 5, 7, 10}));
    }

    void outputStops() {
        const TSingleRun first(0, 300, 1, 0, 0.04, 0.01, Oscillator, 1);
        QCOMPARE(int(first.Code), 0);
        QCOMPARE(first.Outputs.size(), size_t(1));
        QCOMPARE(first.DerivativeCalls, 0);
        const TSingleRun third(0, 300, 1, 0, 0.04, 0.01, Oscillator, 3);
        QCOMPARE(third.Outputs.size(), size_t(3));
        QCOMPARE(third.DerivativeCalls, 4 * 8);
    }

    // The system divides the interval into N equal steps: 0 .. 1 with H 0.3 gives N 3, Step 1/3.
    void systemSteps() {
        TRKSystemState start;
        start.Pair(1) = {1, 0};
        const TSystemRun run(start, 1, 0, 1, 0.3, 0.3, {[](const TRKSystemState& s) { return -s.Pair(1).Y; }});
        QCOMPARE(int(run.Code), 0);
        QCOMPARE(run.Outputs.size(), size_t(4));
        for (int i = 0; i < 4; ++i)
            QVERIFY(std::abs(run.Outputs[size_t(i)].X - i / 3.0) < 1e-12);
        QCOMPARE(run.DerivativeCalls, 16);

        // 300 s, H 0.01, output 0.02: 30001 steps, 15001 outputs, the last at 300 s.
        const TSystemRun long_(start, 1, 0, 300, 0.02, 0.01, {[](const TRKSystemState& s) { return -s.Pair(1).Y; }});
        QCOMPARE(long_.Outputs.size(), size_t(15001));
        QVERIFY(std::abs(long_.Outputs.back().X - 300) < 1e-9);
    }

    // The caller's state is not changed; pairs above PairCount and the spare value ride along unchanged, and a
    // derivative sees only X and the integrated pairs.
    void systemCarriesTheRest() {
        TRKSystemState start;
        start.Spare = 42;
        start.Pair(1) = {1, 0};
        start.Pair(2) = {7, 8};
        start.Pair(10) = {9, 10};
        bool onlyOwnPairs = true;
        int call = 0;
        const TSystemRun run(start, 1, 0, 1, 0.1, 0.1, {[&](const TRKSystemState& s) {
                                 // Calls 2 to 4 of a step see the intermediate state.
                                 if (call++ % 4 != 0 && (s.Pair(2).Y != 0 || s.Spare != 0)) onlyOwnPairs = false;
                                 return -s.Pair(1).Y;
                             }});
        QVERIFY(onlyOwnPairs);
        QCOMPARE(start.Pair(1).Y, 1.0);
        QCOMPARE(start.X, 0.0);
        const TRKSystemState& last = run.Outputs.back();
        QCOMPARE(last.Spare, 42.0);
        QCOMPARE(last.Pair(2).Y, 7.0);
        QCOMPARE(last.Pair(10).DY, 10.0);
        QVERIFY(std::abs(last.Pair(1).Y - std::cos(1.0)) < 1e-6);
    }

    // y'' = y with y(0) = 1, y'(0) = -1 is the decay y = e^-x; backwards from x = 1 it grows back to 1.
    void exponentialDecay() {
        const TSingleRun forward(0, 2, 1, -1, 0.01, 0.01, [](double, double y, double) { return y; });
        for (const TPoint& p : forward.Outputs)
            QVERIFY2(std::abs(p.Y - std::exp(-p.X)) < 1e-9, qPrintable(QString::number(p.X)));

        TRKSystemState start;
        start.X = 1;
        start.Pair(1) = {std::exp(-1.0), -std::exp(-1.0)};
        const TSystemRun backward(start, 1, 1, 0, 0.01, 0.01, {[](const TRKSystemState& s) { return s.Pair(1).Y; }});
        QCOMPARE(int(backward.Code), 0);
        QVERIFY(std::abs(backward.Outputs.back().X) < 1e-12);
        QVERIFY(std::abs(backward.Outputs.back().Pair(1).Y - 1) < 1e-9);
    }

    // The harmonic oscillator y'' = -y: y = cos x, and the energy (y'² + y²) / 2 stays 1/2 over ten periods.
    void harmonicOscillator() {
        const TSingleRun run(0, 20 * M_PI, 1, 0, 0.01, 0.01, Oscillator);
        double worstEnergy = 0, worstY = 0;
        for (const TPoint& p : run.Outputs) {
            worstEnergy = std::max(worstEnergy, std::abs((p.Y * p.Y + p.DY * p.DY) / 2 - 0.5));
            worstY = std::max(worstY, std::abs(p.Y - std::cos(p.X)));
        }
        QVERIFY2(worstEnergy < 1e-8, qPrintable(QString::number(worstEnergy)));
        QVERIFY2(worstY < 1e-7, qPrintable(QString::number(worstY)));

        // The same oscillator as two pairs of a system, one of them with the roles of y and y' swapped.
        TRKSystemState start;
        start.Pair(1) = {1, 0};
        start.Pair(2) = {0, 1};
        const auto own = [](int i) { return [i](const TRKSystemState& s) { return -(long double)s.Pair(i).Y; }; };
        const TSystemRun system(start, 2, 0, 20 * M_PI, 0.01, 0.01, {own(1), own(2)});
        for (const TRKSystemState& s : system.Outputs) {
            QVERIFY(std::abs(s.Pair(1).Y - std::cos(s.X)) < 1e-7);
            QVERIFY(std::abs(s.Pair(2).Y - std::sin(s.X)) < 1e-7);
        }
    }

    // Fourth order: halving the step divides the error of a 2 s pendulum run (angle and angular speed
    // together) by about 16.
    void errorOrder() {
        const TPoint reference = PendulumAt2s(0.0005);
        const auto error = [&](double h) {
            const TPoint p = PendulumAt2s(h);
            return std::hypot(p.Y - reference.Y, p.DY - reference.DY);
        };
        const double e1 = error(0.1), e2 = error(0.05), e3 = error(0.025);
        const QString errors = QStringLiteral("%1 %2 %3").arg(e1).arg(e2).arg(e3);
        QVERIFY2(e1 / e2 > 14 && e1 / e2 < 18, qPrintable(errors));
        QVERIFY2(e2 / e3 > 14 && e2 / e3 < 18, qPrintable(errors));
    }
};

QTEST_GUILESS_MAIN(TestRungeKutta)
#include "tst_rungekutta.moc"
