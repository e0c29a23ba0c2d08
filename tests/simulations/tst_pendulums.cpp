#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "simulations/RungeKutta4.h"
#include "simulations/mechanics/DoublePendulum.h"
#include "simulations/mechanics/Pendulum.h"

namespace {

constexpr double G = 9.81;

// Complete elliptic integral of the first kind K(k), by the arithmetic-geometric mean.
double EllipticK(double k) {
    double a = 1, b = std::sqrt(1 - k * k);
    for (int i = 0; i < 40; ++i) {
        const double m = (a + b) / 2;
        b = std::sqrt(a * b);
        a = m;
    }
    return M_PI / (2 * a);
}

struct TSample {
    double T, Y, DY;
};

// The time where y crosses zero downwards between two samples, on the cubic through both values and slopes.
double DownwardCrossing(const TSample& a, const TSample& b) {
    const double h = b.T - a.T;
    const auto p = [&](double s) {
        const double s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * a.Y + (s3 - 2 * s2 + s) * h * a.DY + (-2 * s3 + 3 * s2) * b.Y +
               (s3 - s2) * h * b.DY;
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (p(mid) > 0 ? lo : hi) = mid;
    }
    return a.T + lo * h;
}

// Times at which y crosses zero downwards.
std::vector<double> DownwardCrossings(const std::vector<TSample>& samples) {
    std::vector<double> times;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1].Y > 0 && samples[i].Y <= 0) times.push_back(DownwardCrossing(samples[i - 1], samples[i]));
    return times;
}

// The open pendulum window integrated with its own derivative, every 0.01 s for `seconds`.
std::vector<TSample> PendulumRun(TPendulumWindow* form, double seconds) {
    std::vector<TSample> samples;
    uint8_t code = 255;
    RungeKutta4(
        code, 0, seconds, form->Theta0, 0, 0.01, 0.01,
        [form](double x, double y, double dy) { return form->PendulumDerivative(x, y, dy); },
        [&](double x, double y, double dy) {
            samples.push_back({x, y, dy});
            return true;
        });
    return samples;
}

std::vector<TRKSystemState> DoublePendulumRun(const TDoublePendulumModel& model, TRKSystemState start, double seconds,
                                              double h = 0.01, double outInterval = 0, double tolerance = 0) {
    TRKDerivativeArray derivatives;
    derivatives[0] = [&](const TRKSystemState& s) { return model.UpperAccel(s); };
    derivatives[1] = [&](const TRKSystemState& s) { return model.LowerAccel(s); };
    std::vector<TRKSystemState> states;
    uint8_t code = 255;
    RungeKutta4System(
        start, code, 2, 0, seconds, outInterval > 0 ? outInterval : h, h, derivatives,
        [&](const TRKSystemState& s) {
            states.push_back(s);
            return true;
        },
        tolerance);
    return states;
}

// Kinetic plus potential energy of the double pendulum (pivot at height 0).
double Energy(const TDoublePendulumModel& m, const TRKSystemState& s) {
    const double t1 = s.Pair(1).Y, w1 = s.Pair(1).DY, t2 = s.Pair(2).Y, w2 = s.Pair(2).DY;
    const double kinetic = 0.5 * (m.M1 + m.M2) * m.L1 * m.L1 * w1 * w1 + 0.5 * m.M2 * m.L2 * m.L2 * w2 * w2 +
                           m.M2 * m.L1 * m.L2 * w1 * w2 * std::cos(t1 - t2);
    const double potential = -(m.M1 + m.M2) * m.G * m.L1 * std::cos(t1) - m.M2 * m.G * m.L2 * std::cos(t2);
    return kinetic + potential;
}

bool IsColour(const QImage& image, int x, int y, QRgb rgb) {
    return (image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
}

// Opens the window through the main window's table; `during` runs with the open window, then Esc closes
// it. True when the window opened and is gone afterwards.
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

// Clicks the start button; `during` is called between outputs of the run (whenever events run) until it
// returns true.
void RunWatching(QPushButton* start, const std::function<bool()>& during) {
    QTimer watcher;
    bool done = false;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!done && start->text() == QStringLiteral("&Stop")) done = during();
    });
    watcher.start(0);
    start->click();
    watcher.stop();
}

// One step of the slider, away from its end.
void StepSlider(QScrollBar* bar) {
    bar->setValue(bar->value() + (bar->value() < bar->maximum() ? 1 : -1));
}

// Input n of a window's table, a slider.
QScrollBar* Slider(const TSimForm* window, int n) {
    return qobject_cast<QScrollBar*>(window->Results().Inputs.value(n));
}

// The positions of the sliders among a window's inputs, and the same set in another window of the kind.
QList<int> SliderPositions(const TSimForm* window) {
    QList<int> positions;
    for (QWidget* input : window->Results().Inputs)
        if (auto* bar = qobject_cast<QScrollBar*>(input)) positions << bar->value();
    return positions;
}
void SetSliderPositions(const TSimForm* window, const QList<int>& positions) {
    int i = 0;
    for (QWidget* input : window->Results().Inputs)
        if (auto* bar = qobject_cast<QScrollBar*>(input)) bar->setValue(positions.value(i++));
}

// What the live results of a window's table say.
QStringList LiveTexts(const TSimForm* window) {
    QStringList texts;
    for (QWidget* result : window->Results().Live)
        texts << qobject_cast<QLabel*>(result)->text();
    return texts;
}

} // namespace

class TestPendulums : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void init() {
        SampleList1 = std::make_unique<QStringList>();
        SampleList2 = std::make_unique<QStringList>();
        SampleList3 = std::make_unique<QStringList>();
        FrameBitmap2 = std::make_unique<Bitmap>();
    }
    void cleanup() {
        delete PendulumWindow.data();
        delete DoublePendulumWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SampleList1.reset();
        SampleList2.reset();
        SampleList3.reset();
        FrameBitmap2.reset();
        DecimalComma = false;
    }

    // ---- pendulum

    void pendulumDefaults() {
        EnsureForm(PendulumWindow);
        QCOMPARE(PendulumWindow->windowTitle(), QStringLiteral("Pendulum"));
        QCOMPARE(PendulumWindow->HelpContext(), 5700);
        QCOMPARE(PendulumWindow->Label11->text(), QStringLiteral("-40 °"));
        QCOMPARE(PendulumWindow->Label12->text(), QStringLiteral("100 cm"));
        QCOMPARE(PendulumWindow->Label13->text(), QStringLiteral("981 cm/s²"));
        QCOMPARE(PendulumWindow->Label14->text(), QStringLiteral("10"));
        QCOMPARE(PendulumWindow->Tag, 1);
        QCOMPARE(PendulumWindow->P1RunBtn->text(), QStringLiteral("&Start"));
        QVERIFY(PendulumWindow->DegUD->isEnabled());
        QCOMPARE(PendulumWindow->H, 0.01);
        QCOMPARE(PendulumWindow->OutInterval, 0.04);
        QCOMPARE(PendulumWindow->XEnd, 300.0);
        QCOMPARE(PendulumWindow->Cx, 166);
        // 1 m of rod: the longest rod, 1.1 m, swung level ends a bob's radius and 2 px inside the picture's side.
        QCOMPARE(PendulumWindow->L, 138);
        // Start angle -40 on the slider: 40° to the left.
        QVERIFY(std::abs(PendulumWindow->Theta0 - 40 * M_PI / 180) < 1e-15);
        QCOMPARE(PendulumWindow->PaintBox1->size(), QSize(310, 180));
        QCOMPARE(PendulumWindow->PaintBox2->size(), QSize(332, 180));
        // Every slider starts clear of its caption, the longest being "Pendulum length l :".
        const QList<std::pair<QLabel*, QScrollBar*>> rows{{PendulumWindow->Label1, PendulumWindow->DegUD},
                                                          {PendulumWindow->Label2, PendulumWindow->LenUD},
                                                          {PendulumWindow->Label3, PendulumWindow->GravUD}};
        for (const auto& [caption, slider] : rows)
            QVERIFY2(caption->x() + caption->sizeHint().width() < slider->x(), qPrintable(caption->text()));
    }

    // Where the bob hangs: at the slider's angle, the rod as long as the picture's width lets the longest rod swing
    // level.
    void pendulumPicture_data() {
        QTest::addColumn<int>("deg");
        QTest::addColumn<int>("len");
        QTest::addColumn<int>("rod");
        QTest::addColumn<QPoint>("bob");
        constexpr int pivot = TPendulumWindow::PivotY;
        QTest::newRow("hanging, 110 cm") << 0 << 110 << 152 << QPoint(166, pivot + 152);
        QTest::newRow("horizontal left") << -90 << 100 << 138 << QPoint(166 - 138, pivot);
        QTest::newRow("30° right") << 30 << 100 << 138 << QPoint(166 + 68, pivot + 119);
    }
    void pendulumPicture() {
        QFETCH(int, deg);
        QFETCH(int, len);
        QFETCH(int, rod);
        QFETCH(QPoint, bob);
        EnsureForm(PendulumWindow);
        PendulumWindow->LenUD->setValue(len);
        PendulumWindow->DegUD->setValue(deg);
        QCOMPARE(PendulumWindow->L, rod);
        const QImage& picture = PendulumWindow->Picture().Image();
        QVERIFY(IsColour(picture, bob.x(), bob.y(), qRgb(0, 128, 0)));
        // The bob's radius is 12 px.
        QVERIFY(!IsColour(picture, bob.x(), bob.y() + 14, qRgb(0, 128, 0)));
        QCOMPARE(PendulumWindow->PaintBox6->Picture().pixel(bob), picture.pixel(bob));
        // The slider change resets the counters and shows the new start.
        QCOMPARE(SampleCount, 1);
        QCOMPARE(PendulumWindow->Label11->text(), QStringLiteral("%1 °").arg(deg));
    }

    // The bob is drawn whole inside the picture's frame lines at every start angle and rod length: its disc is
    // green from its top row to its bottom row, in its centre column.
    void pendulumBobInside_data() {
        QTest::addColumn<int>("deg");
        QTest::addColumn<int>("len");
        for (const int deg : {-90, -60, -30, 0, 30, 60, 90})
            for (const int len : {1, 20, 55, 110})
                QTest::addRow("%d°, %d cm", deg, len) << deg << len;
    }
    void pendulumBobInside() {
        QFETCH(int, deg);
        QFETCH(int, len);
        EnsureForm(PendulumWindow);
        PendulumWindow->LenUD->setValue(len);
        PendulumWindow->DegUD->setValue(deg);
        const QImage& picture = PendulumWindow->Picture().Image();
        // The slider's sign is turned: a negative position swings the bob to the left.
        const double theta = -deg * M_PI / 180;
        const int x = PendulumWindow->Cx - int(std::trunc(std::sin(theta) * PendulumWindow->L));
        const int y = int(std::trunc(std::cos(theta) * PendulumWindow->L)) + TPendulumWindow::PivotY;
        constexpr int r = TPendulumWindow::BobRadius;
        const QRect inside(1, 2, picture.width() - 2, picture.height() - 3); // within the frame lines
        QVERIFY2(inside.contains(QRect(x - r, y - r, 2 * r, 2 * r)),
                 qPrintable(QStringLiteral("bob at %1, %2").arg(x).arg(y)));
        // The outline is black; inside it the disc is green all the way up and down.
        for (int row = y - r + 2; row <= y + r - 3; ++row)
            QVERIFY2(IsColour(picture, x, row, qRgb(0, 128, 0)), qPrintable(QStringLiteral("row %1").arg(row)));
    }

    // Undamped periods: 4 √(l/g) K(sin(θ0/2)); 2.0061 s for small swings of 1 m.
    void pendulumPeriods_data() {
        QTest::addColumn<int>("deg");
        QTest::addColumn<double>("period");
        QTest::newRow("1°") << -1 << 2.0061;
        QTest::newRow("40°") << -40 << 2.0689;
        QTest::newRow("90°") << -90 << 2.3678;
    }
    void pendulumPeriods() {
        QFETCH(int, deg);
        QFETCH(double, period);
        EnsureForm(PendulumWindow);
        PendulumWindow->DampUD->setValue(0);
        PendulumWindow->DegUD->setValue(deg);
        QCOMPARE(PendulumWindow->Label14->text(), QStringLiteral("0"));
        const double exact = 4 * std::sqrt(1 / G) * EllipticK(std::sin(std::abs(deg) * M_PI / 180 / 2));
        QVERIFY(std::abs(exact - period) < 1e-4);
        const std::vector<double> crossings = DownwardCrossings(PendulumRun(PendulumWindow, 12));
        QVERIFY(crossings.size() >= 5);
        for (size_t i = 1; i < crossings.size(); ++i)
            QVERIFY2(std::abs(crossings[i] - crossings[i - 1] - exact) < 1e-5,
                     qPrintable(QString::number(crossings[i] - crossings[i - 1], 'g', 10)));
    }

    // Largest angular speed from 40°: √(2 g / l (1 - cos 40°)) = 2.142 rad/s undamped, 2.089 with d = 0.1.
    void pendulumTopSpeed_data() {
        QTest::addColumn<int>("damp");
        QTest::addColumn<double>("omega");
        QTest::newRow("undamped") << 0 << 2.142;
        QTest::newRow("defaults") << 10 << 2.089;
    }
    void pendulumTopSpeed() {
        QFETCH(int, damp);
        QFETCH(double, omega);
        EnsureForm(PendulumWindow);
        PendulumWindow->DampUD->setValue(damp);
        double top = 0;
        for (const TSample& s : PendulumRun(PendulumWindow, 1))
            top = std::max(top, std::abs(s.DY));
        QVERIFY2(std::abs(top - omega) < 0.0005, qPrintable(QString::number(top, 'g', 10)));
    }

    // Damped: each swing to the same side is e^(-d T / 2) of the one before (0.90 at the defaults); without
    // gravity the pendulum stays where it starts.
    void pendulumDamping() {
        EnsureForm(PendulumWindow);
        std::vector<double> highs;
        const std::vector<TSample> run = PendulumRun(PendulumWindow, 12);
        for (size_t i = 1; i < run.size(); ++i)
            if (run[i - 1].DY > 0 && run[i].DY <= 0) highs.push_back(run[i].Y);
        QVERIFY(highs.size() >= 4);
        const double expected = std::exp(-0.1 * 2.0689 / 2);
        QVERIFY(std::abs(expected - 0.90) < 0.005);
        for (size_t i = 1; i < highs.size(); ++i)
            QVERIFY2(std::abs(highs[i] / highs[i - 1] - expected) < 0.005,
                     qPrintable(QString::number(highs[i] / highs[i - 1])));

        PendulumWindow->GravUD->setValue(0);
        for (const TSample& s : PendulumRun(PendulumWindow, 2))
            QCOMPARE(s.Y, PendulumWindow->Theta0);
    }

    // Undamped, the window's run keeps the bob's energy per mass, v² / 2 + g l (1 - cos(s / l)), at every setting,
    // also the shortest, fastest pendulum (1 cm under 100 m/s², a period of 0.063 s), over 10 s of its samples.
    void pendulumKeepsItsEnergy_data() {
        QTest::addColumn<int>("len");
        QTest::addColumn<int>("grav");
        QTest::addColumn<int>("deg");
        QTest::newRow("1 cm, 100 m/s²") << 1 << 10000 << -40;
        QTest::newRow("1 cm, 100 m/s², level") << 1 << 10000 << 90;
        QTest::newRow("5 cm, 100 m/s²") << 5 << 10000 << -40;
        QTest::newRow("1 cm, Earth") << 1 << 981 << -40;
        QTest::newRow("110 cm, 100 m/s²") << 110 << 10000 << -60;
        QTest::newRow("1 m, Earth") << 100 << 981 << -40;
    }
    void pendulumKeepsItsEnergy() {
        QFETCH(int, len);
        QFETCH(int, grav);
        QFETCH(int, deg);
        EnsureForm(PendulumWindow);
        PendulumWindow->PaceToClock = false;
        PendulumWindow->MaxRunSeconds = 10;
        PendulumWindow->DampUD->setValue(0);
        PendulumWindow->LenUD->setValue(len);
        PendulumWindow->GravUD->setValue(grav);
        PendulumWindow->DegUD->setValue(deg);
        const double l = len / 100.0, g = grav / 100.0;
        const double e0 = g * l * (1 - std::cos(deg * M_PI / 180));
        double worst = 0, lastT = 0;
        int seen = 0;
        // The samples as the lists hold them between outputs (a full sweep of 250 empties them).
        const auto look = [&] {
            for (qsizetype i = 0; i < SampleList1->size(); ++i) {
                const double t = SampleList1->at(i).toDouble();
                const double v = SampleList2->at(i).toDouble();
                const double s = SampleList3->at(i).toDouble();
                worst = std::max(worst, std::abs(v * v / 2 + g * l * (1 - std::cos(s / l)) - e0) / e0);
                lastT = std::max(lastT, t);
                ++seen;
            }
        };
        RunWatching(PendulumWindow->P1RunBtn, [&] {
            look();
            return false;
        });
        look();
        QCOMPARE(int(PendulumWindow->ResultCode), 0);
        QVERIFY2(lastT > 9.9 && seen > 250, qPrintable(QStringLiteral("%1 samples to %2 s").arg(seen).arg(lastT)));
        // Read back from the lists as the diagrams read them: six digits of a sample would put the energy off by
        // some 1e-5; the integration keeps it within 4e-7.
        QVERIFY2(worst < 1e-6, qPrintable(QStringLiteral("energy off by %1").arg(worst)));
    }

    // The diagrams count the elongation s = l α and the velocity with the angle's sign (negative on the left, as
    // the slider): from -89° on 110 cm the curve starts at -1.71 m, below the time axis, and v is positive first.
    void pendulumDiagramsCarryTheSign_data() {
        QTest::addColumn<int>("deg");
        QTest::newRow("left") << -89;
        QTest::newRow("right") << 60;
    }
    void pendulumDiagramsCarryTheSign() {
        QFETCH(int, deg);
        EnsureForm(PendulumWindow);
        PendulumWindow->PaceToClock = false;
        PendulumWindow->LenUD->setValue(110);
        PendulumWindow->DegUD->setValue(deg);
        RunWatching(PendulumWindow->P1RunBtn, [&] {
            if (SampleCount < 12) return false;
            PendulumWindow->P1RunBtn->click();
            return true;
        });
        const double s0 = 1.1 * deg * M_PI / 180;
        QVERIFY2(std::abs(SampleList3->at(0).toDouble() - s0) < 1e-5, qPrintable(SampleList3->at(0)));
        // Swinging back towards the middle: the velocity has the sign opposite to the elongation's.
        for (int i = 2; i < 10; ++i) {
            QVERIFY2(SampleList2->at(i).toDouble() * s0 < 0, qPrintable(SampleList2->at(i)));
            QVERIFY(std::abs(SampleList3->at(i).toDouble()) < std::abs(s0));
        }
        // The elongation curve's first column lies on the side of the time axis (row 100) its sign says.
        const QImage picture = PendulumWindow->PaintBox2->Picture();
        int left = picture.width(), row = -1;
        for (int y = 45; y <= 155; ++y)
            for (int x = 45; x < left; ++x)
                if (IsColour(picture, x, y, qRgb(255, 0, 0))) left = x, row = y;
        QVERIFY(row >= 0);
        const double expectedRow = 100 - s0 / 4 * 110;
        QVERIFY2(std::abs(row - expectedRow) <= 2,
                 qPrintable(QStringLiteral("row %1, not %2").arg(row).arg(expectedRow)));
    }

    // A run writes v = l ω and s = l θ in C-locale texts; v and s are a quarter period apart. Stop ends it and
    // gives the sliders back.
    void pendulumRunSamples() {
        DecimalComma = true;
        EnsureForm(PendulumWindow);
        PendulumWindow->PaceToClock = false;
        PendulumWindow->LenUD->setValue(50);
        std::vector<TSample> samples;
        bool lockedDuringRun = true;
        RunWatching(PendulumWindow->P1RunBtn, [&] {
            lockedDuringRun =
                lockedDuringRun && !PendulumWindow->DegUD->isEnabled() && !PendulumWindow->ShowValues->isEnabled();
            if (SampleCount < 60) return false;
            PendulumWindow->P1RunBtn->click();
            return true;
        });
        QVERIFY(lockedDuringRun);
        QCOMPARE(PendulumWindow->Tag, 1);
        QCOMPARE(PendulumWindow->P1RunBtn->text(), QStringLiteral("&Start"));
        QVERIFY(PendulumWindow->DegUD->isEnabled() && PendulumWindow->ShowValues->isEnabled());

        QCOMPARE(SampleList1->size(), SampleCount);
        for (int i = 0; i < SampleList1->size(); ++i) {
            bool ok1 = false, ok2 = false, ok3 = false;
            samples.push_back({SampleList1->at(i).toDouble(&ok1), SampleList3->at(i).toDouble(&ok2),
                               SampleList2->at(i).toDouble(&ok3)});
            QVERIFY(ok1 && ok2 && ok3);
        }
        // The start twice (set-up and first output), then every 0.04 s.
        QCOMPARE(samples[0].T, 0.0);
        QCOMPARE(samples[1].T, 0.0);
        QVERIFY(std::abs(samples[11].T - 0.4) < 1e-9);
        // -40° on the slider: 40° to the left, a negative elongation.
        QVERIFY(std::abs(samples[0].Y + 0.5 * 40 * M_PI / 180) < 1e-6);
        QCOMPARE(samples[0].DY, 0.0);
        // l = 0.5 m: T ≈ 1.46 s. s is near zero where |v| is largest, and v near zero where |s| is largest.
        size_t topV = 0, topS = 0;
        for (size_t i = 2; i < samples.size(); ++i) {
            if (std::abs(samples[i].DY) > std::abs(samples[topV].DY)) topV = i;
            // The far turning point, after the start.
            if (samples[i].T > 0.5 && (topS == 0 || std::abs(samples[i].Y) > std::abs(samples[topS].Y))) topS = i;
        }
        // Top speed √(2 g l (1 - cos 40°)) = 1.515 m/s, a little less with damping.
        QVERIFY2(std::abs(std::abs(samples[topV].DY) - 1.50) < 0.04, qPrintable(QString::number(samples[topV].DY)));
        QVERIFY(std::abs(samples[topV].Y) < 0.04);
        QVERIFY(std::abs(samples[topS].DY) < 0.15);
        // From the bottom to the next turning point is a quarter period.
        const double quarter = std::abs(samples[topS].T - samples[topV].T);
        QVERIFY2(std::abs(quarter - 1.463 / 4) < 0.05, qPrintable(QString::number(quarter)));
    }

    // A run that reaches its end gives the sliders back; the sweep restarts after 250 samples.
    void pendulumRunEnds() {
        EnsureForm(PendulumWindow);
        PendulumWindow->PaceToClock = false;
        PendulumWindow->MaxRunSeconds = 12;
        PendulumWindow->P1RunBtn->click();
        QCOMPARE(int(PendulumWindow->ResultCode), 0);
        QCOMPARE(PendulumWindow->Tag, 1);
        QCOMPARE(PendulumWindow->P1RunBtn->text(), QStringLiteral("&Start"));
        QVERIFY(PendulumWindow->DegUD->isEnabled() && PendulumWindow->GravUD->isEnabled());
        // 301 outputs and the set-up sample; the first sweep of 250 was emptied.
        QCOMPARE(SampleCount, 302);
        QCOMPARE(SampleList1->size(), 302 - 250);
        QCOMPARE(FrameCounter, 302 - 250);
    }

    // Moving a slider after a run shows the start of the new setting and nothing of the run: the pendulum, the two
    // diagrams and the echoes are those of a window that opened with the same settings. A fast run (strong gravity)
    // sets a larger velocity scale than the start alone.
    void pendulumStartFollowsTheSliders_data() {
        QTest::addColumn<int>("slider");
        int n = 0;
        for (const char* name : {"angle", "length", "gravity", "damping"})
            QTest::newRow(name) << n++;
    }
    void pendulumStartFollowsTheSliders() {
        QFETCH(int, slider);
        const auto pictures = [] {
            return QList<QImage>{PendulumWindow->Picture().Image(), PendulumWindow->PaintBox1->Picture(),
                                 PendulumWindow->PaintBox2->Picture()};
        };
        EnsureForm(PendulumWindow);
        PendulumWindow->PaceToClock = false;
        PendulumWindow->GravUD->setValue(PendulumWindow->GravUD->maximum());
        RunWatching(PendulumWindow->P1RunBtn, [&] {
            if (SampleCount < 40) return false;
            PendulumWindow->P1RunBtn->click();
            return true;
        });
        StepSlider(Slider(PendulumWindow, slider));
        const QList<int> positions = SliderPositions(PendulumWindow);
        const QStringList echoes = LiveTexts(PendulumWindow);
        const QList<QImage> afterRun = pictures();

        delete PendulumWindow.data();
        init();
        EnsureForm(PendulumWindow);
        SetSliderPositions(PendulumWindow, positions);
        QCOMPARE(echoes, LiveTexts(PendulumWindow));
        const QList<QImage> fresh = pictures();
        const char* names[] = {"pendulum", "velocity diagram", "elongation diagram"};
        for (int i = 0; i < int(fresh.size()); ++i)
            QVERIFY2(afterRun[i] == fresh[i], names[i]);
    }

    void pendulumEscDuringRun() {
        int seen = 0;
        QVERIFY(OpenAndEsc<TPendulumWindow>(QStringLiteral("Pendel1"), PendulumWindow, [&](TPendulumWindow* w) {
            w->PaceToClock = false;
            w->DampUD->setValue(20);
            QCOMPARE(w->Label14->text(), QStringLiteral("20"));
            RunWatching(w->P1RunBtn, [&] {
                seen = SampleCount;
                if (SampleCount < 20) return false;
                QTest::keyClick(w, Qt::Key_Escape);
                return true;
            });
        }));
        QVERIFY(seen >= 20);
    }

    // ---- double pendulum

    // The equations against the mass matrix of the Lagrangian, solved here by Cramer's rule.
    void doublePendulumEquations_data() {
        QTest::addColumn<double>("t1");
        QTest::addColumn<double>("w1");
        QTest::addColumn<double>("t2");
        QTest::addColumn<double>("w2");
        QTest::newRow("start") << 1.396 << 0.0 << -0.873 << 0.0;
        QTest::newRow("moving") << 0.3 << -1.2 << 2.5 << 3.1;
        QTest::newRow("upside down") << 3.0 << 0.4 << -3.1 << -0.7;
    }
    void doublePendulumEquations() {
        QFETCH(double, t1);
        QFETCH(double, w1);
        QFETCH(double, t2);
        QFETCH(double, w2);
        const TDoublePendulumModel m{3, 2, 1.5, 0.7, 9.81, 0.25};
        TRKSystemState s;
        s.Pair(1) = {t1, w1};
        s.Pair(2) = {t2, w2};
        const double c = std::cos(t1 - t2), sn = std::sin(t1 - t2);
        const double a11 = (m.M1 + m.M2) * m.L1, a12 = m.M2 * m.L2 * c;
        const double a21 = m.L1 * c, a22 = m.L2;
        const double b1 = -m.M2 * m.L2 * w2 * w2 * sn - (m.M1 + m.M2) * m.G * std::sin(t1);
        const double b2 = m.L1 * w1 * w1 * sn - m.G * std::sin(t2);
        const double det = a11 * a22 - a12 * a21;
        const double acc1 = (b1 * a22 - a12 * b2) / det - m.D * w1;
        const double acc2 = (a11 * b2 - a21 * b1) / det - m.D * w2;
        QVERIFY(std::abs(double(m.UpperAccel(s)) - acc1) < 1e-12 * (1 + std::abs(acc1)));
        QVERIFY(std::abs(double(m.LowerAccel(s)) - acc2) < 1e-12 * (1 + std::abs(acc2)));
    }

    // Without damping the energy stays to 1e-6 over 10 s (the window's pendulum, steps of 0.01 s).
    void doublePendulumEnergy() {
        TDoublePendulumModel m;
        m.D = 0;
        TRKSystemState start;
        start.Pair(1) = {80 * M_PI / 180, 0};
        start.Pair(2) = {-50 * M_PI / 180, 0};
        const double e0 = Energy(m, start);
        double worst = 0;
        double fastest = 0;
        for (const TRKSystemState& s : DoublePendulumRun(m, start, 10)) {
            worst = std::max(worst, std::abs(Energy(m, s) - e0) / std::abs(e0));
            fastest = std::max(fastest, std::abs(s.Pair(2).DY));
        }
        QVERIFY2(worst < 1e-6, qPrintable(QString::number(worst)));
        QVERIFY(fastest > 0.5); // it did move
    }

    // The window's integration (its step, output interval and sub-step tolerance) keeps the energy within 1e-4 of
    // (m1 + m2) g (l1 + l2) over 60 s without damping, at the slider corners and where a fixed step of 0.01 s
    // lost 20 % within 10 s (-30°/170°, 1 kg on 1 m above 30 kg on 9.99 m). Angles as the sliders give them.
    void doublePendulumEnergyAtCorners_data() {
        QTest::addColumn<double>("angle1");
        QTest::addColumn<double>("angle2");
        QTest::addColumn<double>("l1");
        QTest::addColumn<double>("l2");
        QTest::addColumn<double>("m1");
        QTest::addColumn<double>("m2");
        QTest::addColumn<double>("g");
        QTest::newRow("fixed step lost 20 %") << -30.0 << 170.0 << 1.0 << 9.99 << 1.0 << 30.0 << 9.81;
        // The light upper bob under the heavy lower one is the stiffest pair of masses.
        for (const double l1 : {0.01, 9.99})
            for (const double l2 : {0.01, 9.99})
                QTest::addRow("l %g/%g", l1, l2) << 180.0 << -180.0 << l1 << l2 << 1.0 << 30.0 << 10.0;
        QTest::newRow("heavy upper bob") << 180.0 << -180.0 << 0.01 << 0.01 << 30.0 << 30.0 << 10.0;
        QTest::newRow("short rods, 170 below") << 180.0 << 170.0 << 0.01 << 0.01 << 1.0 << 30.0 << 10.0;
        QTest::newRow("no lower mass") << -180.0 << 180.0 << 0.01 << 9.99 << 30.0 << 0.0 << 10.0;
        QTest::newRow("no gravity") << 180.0 << -180.0 << 0.01 << 0.01 << 1.0 << 30.0 << 0.0;
    }
    void doublePendulumEnergyAtCorners() {
        QFETCH(double, angle1);
        QFETCH(double, angle2);
        QFETCH(double, l1);
        QFETCH(double, l2);
        QFETCH(double, m1);
        QFETCH(double, m2);
        QFETCH(double, g);
        const TDoublePendulumModel m{m1, m2, l1, l2, g, 0};
        TRKSystemState start;
        start.Pair(1) = {-angle1 * M_PI / 180, 0};
        start.Pair(2) = {-angle2 * M_PI / 180, 0};
        const double scale = (m1 + m2) * g * (l1 + l2);
        const double e0 = Energy(m, start);
        double worst = 0;
        const std::vector<TRKSystemState> states =
            DoublePendulumRun(m, start, 60, 0.01, 0.02, TDoublePendulumWindow::StepTolerance);
        QCOMPARE(states.size(), size_t(3001)); // the output schedule: 0 .. 60 s every 0.02 s
        for (const TRKSystemState& s : states)
            worst = std::max(worst, std::abs(Energy(m, s) - e0));
        QVERIFY2(worst <= 1e-4 * scale, qPrintable(QString::number(worst / scale)));
    }

    // Small swings of equal masses and lengths: the two modes ω² = (g / l)(2 ∓ √2) with θ2 = ±√2 θ1.
    void doublePendulumModes_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("omega2");
        QTest::newRow("in phase") << std::sqrt(2.0) << G * (2 - std::sqrt(2.0));
        QTest::newRow("opposite") << -std::sqrt(2.0) << G * (2 + std::sqrt(2.0));
    }
    void doublePendulumModes() {
        QFETCH(double, ratio);
        QFETCH(double, omega2);
        const TDoublePendulumModel m{1, 1, 1, 1, G, 0};
        TRKSystemState start;
        start.Pair(1) = {1e-4, 0};
        start.Pair(2) = {ratio * 1e-4, 0};
        std::vector<TSample> upper;
        for (const TRKSystemState& s : DoublePendulumRun(m, start, 10, 0.001))
            upper.push_back({s.X, s.Pair(1).Y, s.Pair(1).DY});
        const std::vector<double> crossings = DownwardCrossings(upper);
        QVERIFY(crossings.size() >= 3);
        const double expected = 2 * M_PI / std::sqrt(omega2);
        for (size_t i = 1; i < crossings.size(); ++i)
            QVERIFY2(std::abs(crossings[i] - crossings[i - 1] - expected) < 1e-5 * expected,
                     qPrintable(QString::number(crossings[i] - crossings[i - 1], 'g', 10)));
    }

    void doublePendulumAtRest() {
        TRKSystemState start;
        for (const TRKSystemState& s : DoublePendulumRun(TDoublePendulumModel{}, start, 10))
            QVERIFY(s.Pair(1).Y == 0 && s.Pair(2).Y == 0 && s.Pair(1).DY == 0 && s.Pair(2).DY == 0);
    }

    void doublePendulumDefaults() {
        EnsureForm(DoublePendulumWindow);
        QCOMPARE(DoublePendulumWindow->windowTitle(), QStringLiteral("Double pendulum"));
        QCOMPARE(DoublePendulumWindow->HelpContext(), 5800);
        const QStringList labels{DoublePendulumWindow->Label11->text(), DoublePendulumWindow->Label12->text(),
                                 DoublePendulumWindow->Label13->text(), DoublePendulumWindow->Label20->text(),
                                 DoublePendulumWindow->Label21->text(), DoublePendulumWindow->Label22->text(),
                                 DoublePendulumWindow->Label23->text(), DoublePendulumWindow->Label24->text()};
        QCOMPARE(labels, (QStringList{"-80 °", "800 cm", "13 kg", "50 °", "640 cm", "10 kg", "981 cm/s²", "1"}));
        QCOMPARE(DoublePendulumWindow->P1TMassUd->minimum(), 1);
        QVERIFY(DoublePendulumWindow->CheckBox1->isChecked());
        QCOMPARE(DoublePendulumWindow->P2RuntimeLbl->text(), QString());
        QCOMPARE(DoublePendulumWindow->PaintBox2->size(), QSize(372, 332));
        QVERIFY(!DoublePendulumWindow->StartP2X2Btn->isVisibleTo(DoublePendulumWindow) &&
                !DoublePendulumWindow->Memo2->isVisibleTo(DoublePendulumWindow));
        QCOMPARE(DoublePendulum.L1, 8.0);
        QCOMPARE(DoublePendulum.L2, 6.4);
        QCOMPARE(DoublePendulum.G, 9.81);
        QCOMPARE(DoublePendulum.D, 0.01);
        QCOMPARE(DoublePendulumR1, 13);
        QCOMPARE(DoublePendulumWindow->OutInterval, 0.02);

        // The start picture: pivot in the middle (186, 166), 10 px per metre; the upper bob 80° to the left, the
        // lower one 50° to the right of the vertical below it.
        QCOMPARE(DoublePendulumWindow->PixelsPerMetre, 10.0);
        const QImage& picture = FrameBitmap.Image();
        const QRgb lime = qRgb(0, 255, 0);
        QVERIFY(IsColour(picture, 103, 174, lime));
        QVERIFY(IsColour(picture, 157, 221, lime));
        QVERIFY(IsColour(picture, 300, 166, qRgb(0, 0, 0)));
        QCOMPARE(DoublePendulumWindow->PaintBox2->Picture().pixel(103, 174), picture.pixel(103, 174));
    }

    // Both rods and both bobs lie inside the picture at the longest rods and the biggest bobs, whichever way they
    // point: each bob's disc is whole (its green area), no ink of the pendulum reaches the picture's edge, and over a
    // run the path and the last frame stay inside too.
    void doublePendulumInside_data() {
        QTest::addColumn<int>("angle1");
        QTest::addColumn<int>("len1");
        QTest::addColumn<int>("mass1");
        QTest::addColumn<int>("angle2");
        QTest::addColumn<int>("len2");
        QTest::addColumn<int>("mass2");
        QTest::newRow("900 cm at 120°, 640 cm at 180°") << 120 << 900 << 13 << 180 << 640 << 10;
        QTest::newRow("longest, straight up") << 180 << 999 << 30 << 180 << 999 << 30;
        QTest::newRow("longest, straight down") << 0 << 999 << 30 << 0 << 999 << 30;
        QTest::newRow("longest, level left") << -90 << 999 << 30 << -90 << 999 << 30;
        QTest::newRow("longest, level right") << 90 << 999 << 30 << 90 << 999 << 30;
        QTest::newRow("longest, up and 45° right") << -180 << 999 << 30 << 45 << 999 << 30;
    }
    void doublePendulumInside() {
        QFETCH(int, angle1);
        QFETCH(int, len1);
        QFETCH(int, mass1);
        QFETCH(int, angle2);
        QFETCH(int, len2);
        QFETCH(int, mass2);
        EnsureForm(DoublePendulumWindow);
        TDoublePendulumWindow* w = DoublePendulumWindow;
        w->PaceToClock = false;
        w->MaxRunSeconds = 3;
        w->Damp2UD->setValue(1);
        w->P1TMassUd->setValue(mass1);
        w->P1BMassUD->setValue(mass2);
        w->P1TLenUD->setValue(len1);
        w->P1BLenUD->setValue(len2);
        w->Scrollbar1->setValue(angle1);
        w->Scrollbar2->setValue(angle2);
        const auto whole = [&](const char* when) {
            const QImage& picture = FrameBitmap.Image();
            const QRgb lime = qRgb(0, 255, 0);
            int green = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const bool ink = IsColour(picture, x, y, lime) || IsColour(picture, x, y, qRgb(0, 0, 0));
                    green += IsColour(picture, x, y, lime);
                    // The ceiling line runs from edge to edge.
                    const bool edge = x == 0 || x == picture.width() - 1 || y == 0 || y == picture.height() - 1;
                    QVERIFY2(!(ink && edge && y != TDoublePendulumWindow::PivotY),
                             qPrintable(QStringLiteral("%1: ink at the edge, %2, %3").arg(when).arg(x).arg(y)));
                }
            // Each disc's inside, less its outline and the rods across it.
            const double discs = M_PI * ((mass1 - 1) * (mass1 - 1) + (mass2 - 1) * (mass2 - 1));
            QVERIFY2(green >= 0.9 * discs,
                     qPrintable(QStringLiteral("%1: %2 green pixels of %3").arg(when).arg(green).arg(discs)));
        };
        whole("start");
        w->StartP2Btn->click();
        QCOMPARE(int(w->ResultCode), 0);
        QCOMPARE(w->TrailPoints.size(), size_t(152));
        const QRect inside(mass2, mass2, FrameBitmap.Width() - 2 * mass2, FrameBitmap.Height() - 2 * mass2);
        for (const QPoint& p : w->TrailPoints)
            QVERIFY2(inside.contains(p), qPrintable(QStringLiteral("path at %1, %2").arg(p.x()).arg(p.y())));
        whole("after the run");
    }

    // A run keeps one trail point per output and draws each segment once into the trail picture.
    void doublePendulumTrail() {
        EnsureForm(DoublePendulumWindow);
        DoublePendulumWindow->PaceToClock = false;
        size_t points = 0;
        int frames = 0;
        QString runtime;
        bool lockedDuringRun = true;
        RunWatching(DoublePendulumWindow->StartP2Btn, [&] {
            lockedDuringRun = lockedDuringRun && !DoublePendulumWindow->Grav2UD->isEnabled() &&
                              !DoublePendulumWindow->CheckBox1->isEnabled();
            if (DoublePendulumWindow->OutputFrames < 40) return false;
            points = DoublePendulumWindow->TrailPoints.size();
            frames = DoublePendulumWindow->OutputFrames;
            runtime = DoublePendulumWindow->P2RuntimeLbl->text();
            DoublePendulumWindow->StartP2Btn->click();
            return true;
        });
        QVERIFY(lockedDuringRun);
        QCOMPARE(points, size_t(frames));
        QCOMPARE(runtime, QString::asprintf("%6.1f s", (frames - 2) * 0.02));
        QCOMPARE(DoublePendulumWindow->Tag, 1);
        QVERIFY(DoublePendulumWindow->Grav2UD->isEnabled() && DoublePendulumWindow->CheckBox1->isEnabled());
        // A point well inside the path is black in the trail picture and, the trail lying under the
        // pendulum, in the last frame unless a bob covers it.
        const QPoint p = DoublePendulumWindow->TrailPoints[DoublePendulumWindow->TrailPoints.size() / 2];
        QVERIFY(IsColour(DoublePendulumWindow->TrailPicture().Image(), p.x(), p.y(), qRgb(0, 0, 0)));

        // Without "Record curve" nothing is kept.
        DoublePendulumWindow->CheckBox1->setChecked(false);
        RunWatching(DoublePendulumWindow->StartP2Btn, [&] {
            if (DoublePendulumWindow->OutputFrames < 10) return false;
            DoublePendulumWindow->StartP2Btn->click();
            return true;
        });
        QVERIFY(DoublePendulumWindow->TrailPoints.empty());
    }

    // Moving a slider after a run shows the start of the new setting: the picture and the echoes
    // are those of a window that opened with the same settings, and the run's time is gone.
    void doublePendulumStartFollowsTheSettings_data() {
        QTest::addColumn<int>("slider");
        int n = 0;
        for (const char* name :
             {"angle 1", "length 1", "mass 1", "angle 2", "length 2", "mass 2", "gravity", "damping"})
            QTest::newRow(name) << n++;
    }
    void doublePendulumStartFollowsTheSettings() {
        QFETCH(int, slider);
        EnsureForm(DoublePendulumWindow);
        DoublePendulumWindow->PaceToClock = false;
        RunWatching(DoublePendulumWindow->StartP2Btn, [&] {
            if (DoublePendulumWindow->OutputFrames < 20) return false;
            DoublePendulumWindow->StartP2Btn->click();
            return true;
        });
        QVERIFY(!DoublePendulumWindow->P2RuntimeLbl->text().isEmpty());
        StepSlider(Slider(DoublePendulumWindow, slider));
        const QList<int> positions = SliderPositions(DoublePendulumWindow);
        const QStringList labels = LiveTexts(DoublePendulumWindow);
        const QImage afterRun = DoublePendulumWindow->PaintBox2->Picture();

        delete DoublePendulumWindow.data();
        init();
        EnsureForm(DoublePendulumWindow);
        SetSliderPositions(DoublePendulumWindow, positions);
        QCOMPARE(labels, LiveTexts(DoublePendulumWindow));
        QVERIFY(afterRun == DoublePendulumWindow->PaintBox2->Picture());
    }

    // The run ends by itself at its end time; the settings come back. Without gravity nothing moves.
    void doublePendulumRunEnds() {
        EnsureForm(DoublePendulumWindow);
        DoublePendulumWindow->PaceToClock = false;
        DoublePendulumWindow->MaxRunSeconds = 1;
        DoublePendulumWindow->Grav2UD->setValue(0);
        DoublePendulumWindow->StartP2Btn->click();
        QCOMPARE(int(DoublePendulumWindow->ResultCode), 0);
        QCOMPARE(DoublePendulumWindow->Tag, 1);
        QCOMPARE(DoublePendulumWindow->StartP2Btn->text(), QStringLiteral("&Start"));
        QVERIFY(DoublePendulumWindow->Scrollbar1->isEnabled() && DoublePendulumWindow->StartP2X2Btn->isEnabled());
        // Set-up and 51 outputs (0 .. 1 s every 0.02 s), all at the start position.
        QCOMPARE(DoublePendulumWindow->TrailPoints.size(), size_t(52));
        for (const QPoint& p : DoublePendulumWindow->TrailPoints)
            QCOMPARE(p, DoublePendulumWindow->TrailPoints.front());
    }

    // The hidden demonstration: a first pass records every output, the second draws it beside the pendulum
    // with the heavier lower bob.
    void doublePendulumTwins() {
        EnsureForm(DoublePendulumWindow);
        DoublePendulumWindow->PaceToClock = false;
        DoublePendulumWindow->MaxRunSeconds = 1;
        size_t recorded = 0;
        const size_t trail = DoublePendulumWindow->TrailPoints.size();
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            recorded = std::max(recorded, DoublePendulumWindow->RecordedPositions.size());
            QVERIFY(!DoublePendulumWindow->StartP2Btn->isEnabled());
        });
        watcher.start(0);
        DoublePendulumWindow->StartP2X2BtnClick();
        watcher.stop();
        QCOMPARE(recorded, size_t(51));
        QCOMPARE(DoublePendulum.M2, 10 * 1.0001);
        // No trail in this mode.
        QCOMPARE(DoublePendulumWindow->TrailPoints.size(), trail);
        QVERIFY(DoublePendulumWindow->RecordedPositions.empty());
        QCOMPARE(DoublePendulumWindow->StartP2X2Btn->text(), QStringLiteral("Start 2 double pendulums"));
        QVERIFY(DoublePendulumWindow->StartP2Btn->isEnabled());
        QCOMPARE(DoublePendulumWindow->Tag, 1);
    }

    void doublePendulumEscDuringRun() {
        int frames = 0;
        QVERIFY(OpenAndEsc<TDoublePendulumWindow>(QStringLiteral("ChaotischesPendel1"), DoublePendulumWindow,
                                                  [&](TDoublePendulumWindow* w) {
                                                      w->PaceToClock = false;
                                                      w->P1BMassUD->setValue(0);
                                                      QCOMPARE(w->Label22->text(), QStringLiteral("0 kg"));
                                                      RunWatching(w->StartP2Btn, [&] {
                                                          frames = w->OutputFrames;
                                                          if (frames < 16) return false;
                                                          QTest::keyClick(w, Qt::Key_Escape);
                                                          return true;
                                                      });
                                                  }));
        QVERIFY(frames >= 16);
    }
};

QTEST_MAIN(TestPendulums)
#include "tst_pendulums.moc"
