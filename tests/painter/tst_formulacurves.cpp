// Every curve drawn from a formula holds the formula: each window of the opening table is opened from its menu item,
// run briefly where it runs, and its pictures drawn at the opening and with each slider at its ends; every curve
// noted by the curve helper must pass within a pixel of each point of its formula (no crest, trough or turn lost
// between samples), and every pixel drawn for it must lie within a pixel of the formula (no chord leaving it). The
// windows that draw curves from formulas must draw them through the helper.
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <cmath>
#include <optional>
#include <unordered_set>

#include "../MenuWindows.h"
#include "../PictureTextCheck.h"
#include "../simulations/RunToEnd.h"
#include "painter/FormulaCurves.h"
#include "painter/ScenePainter.h"
#include "simulations/SimFrame.h"
#include "simulations/optics/SlitDiffractionWindow.h"
#include "simulations/oscillations/DampedMotion.h"
#include "simulations/oscillations/HarmonicOscillations.h"
#include "simulations/oscillations/LissajousFigures.h"

namespace {

// The windows whose scene box shows curves drawn from formulas at their opening: Lissajous figures, superposition,
// waves, harmonic oscillations, slit diffraction. The damped oscillation draws its trace only during and after a
// run, which the walk gives it, and the Planck window its curves for the temperatures entered.
constexpr int CurvePictures[] = {10, 44, 63, 72, 48};

// A point of the formula and a pixel drawn for it at most this far apart across or along (Chebyshev), in pixels.
constexpr int CurveTolerance = 1;

using TPixels = std::unordered_set<quint64>;

quint64 Key(int x, int y) {
    return (quint64(quint32(x)) << 32) | quint32(y);
}

QPoint Rounded(const QPointF& p) {
    return {int(std::lround(p.x())), int(std::lround(p.y()))};
}

bool Near(const TPixels& pixels, QPoint p) {
    for (int dy = -CurveTolerance; dy <= CurveTolerance; ++dy)
        for (int dx = -CurveTolerance; dx <= CurveTolerance; ++dx)
            if (pixels.count(Key(p.x() + dx, p.y() + dy))) return true;
    return false;
}

// The pixels of the lines, each walked from end to end.
TPixels LinePixels(const std::vector<QLine>& lines, double& length) {
    TPixels pixels;
    length = 0;
    for (const QLine& l : lines) {
        const int steps = std::max(std::abs(l.dx()), std::abs(l.dy()));
        length += std::hypot(l.dx(), l.dy());
        for (int i = 0; i <= steps; ++i) {
            const double t = steps == 0 ? 0 : double(i) / steps;
            pixels.insert(Key(int(std::lround(l.x1() + t * l.dx())), int(std::lround(l.y1() + t * l.dy()))));
        }
    }
    return pixels;
}

// The faults of one curve: the first point of its formula far from what was drawn, the first pixel drawn far from the
// formula, and how many of each.
QStringList CurveFaults(const DrawnCurve& curve) {
    double length = 0;
    const TPixels drawn = LinePixels(curve.Lines, length);
    // Samples a quarter pixel apart along what was drawn, and eight to a pixel of the parameter at least.
    const int samples = std::max({4000, int(4 * length), int(8 * std::abs(curve.To - curve.From))});
    // The formula's pixels: the formula is continuous, so between two samples it passes every pixel of the line
    // joining them (a flank steeper than the samples are dense).
    TPixels formula;
    int missed = 0;
    QString firstMiss;
    std::optional<QPoint> previous;
    // A curve without length is only the pen moved to its one point, which draws nothing (the damped trace's first
    // pictures, before the trace reaches 0.2 s behind its earliest column).
    const bool point = curve.From == curve.To;
    for (int i = 0; i <= samples; ++i) {
        const double s = curve.From + (curve.To - curve.From) * i / samples;
        const QPoint p = Rounded(curve.At(s));
        if (previous) {
            double unused = 0;
            for (const quint64 k : LinePixels({QLine(*previous, p)}, unused))
                formula.insert(k);
        }
        previous = p;
        if (point || !curve.Layer.contains(p)) continue;
        if (Near(drawn, p)) continue;
        if (++missed == 1) firstMiss = QStringLiteral("(%1,%2) at %3").arg(p.x()).arg(p.y()).arg(s);
    }
    int astray = 0;
    QString firstAstray;
    for (const QLine& l : curve.Lines) {
        const int steps = std::max(std::abs(l.dx()), std::abs(l.dy()));
        // The last pixel of a line is the first of the next, or not drawn.
        for (int i = 0; i < std::max(steps, 1); ++i) {
            const double t = steps == 0 ? 0 : double(i) / steps;
            const QPoint p(int(std::lround(l.x1() + t * l.dx())), int(std::lround(l.y1() + t * l.dy())));
            if (!curve.Layer.contains(p) || Near(formula, p)) continue;
            if (++astray == 1) firstAstray = QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
        }
    }
    QStringList faults;
    if (missed > 0)
        faults << QStringLiteral("%1 points of the formula missed by the curve, the first %2").arg(missed).arg(firstMiss);
    if (astray > 0)
        faults << QStringLiteral("%1 pixels drawn off the formula, the first %2").arg(astray).arg(firstAstray);
    return faults;
}

QList<QScrollBar*> WindowSliders(QWidget* window) {
    QList<QScrollBar*> bars;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (!PictureTextCheck::PartOfScrollArea(bar, window) && bar->isVisible() && bar->isEnabled()) bars << bar;
    return bars;
}

// The scene box of the open window drawn now and its curves checked; prefixed with the state.
QStringList CurvesNow(QWidget* window, const QString& state, bool curvesExpected = false) {
    const auto* form = qobject_cast<TSimForm*>(window);
    if (!form || !form->SceneBox() || !RegisteredScene(OpenSimulation())) return {};
    ResetPainterCache();
    DrawSimulation(form->SceneBox());
    QStringList faults;
    const bool curvePicture =
        std::find(std::begin(CurvePictures), std::end(CurvePictures), OpenSimulation()) != std::end(CurvePictures);
    if (curvesExpected && curvePicture && DrawnCurves().empty()) faults << state + QStringLiteral(": no curve drawn through the helper");
    for (const DrawnCurve& curve : DrawnCurves())
        for (const QString& f : CurveFaults(curve))
            faults << QStringLiteral("%1: %2").arg(state, f);
    return faults;
}

} // namespace

class TestFormulaCurves : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        MenuWindows::QuietPlatformNotes();
        program_.Start([](QMessageBox&) -> QAbstractButton* { return nullptr; });
        if (QTest::currentTestFailed()) return;
        program_.Main()->show();
    }
    void cleanupTestCase() { program_.Stop(); }
    void cleanup() { program_.CloseWindows(); }

    void everyCurveHoldsItsFormula_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : MenuWindows::Names(*program_.Main()))
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyCurveHoldsItsFormula() {
        QFETCH(QString, name);
        QAction* item = program_.Main()->MenuItem(name);
        QVERIFY(item && item->isEnabled());
        QStringList faults;
        constexpr int OpeningMs = 300;
        const bool opened = MenuWindows::WhileOpen(
            [&] { item->trigger(); },
            [&](QWidget* window) {
                PictureTextCheck::StopRuns(window);
                faults << CurvesNow(window, QStringLiteral("at the opening"), true);
                if (!RegisteredScene(OpenSimulation())) return;
                if (QPushButton* run = PictureTextCheck::RunButton(window)) {
                    PictureTextCheck::RunOnce(run);
                    if (!window->isVisible()) return;
                    faults << CurvesNow(window, QStringLiteral("after a run"));
                }
                for (QScrollBar* bar : WindowSliders(window)) {
                    const int value = bar->value();
                    for (const int end : {bar->minimum(), bar->maximum()}) {
                        bar->setValue(end);
                        faults << CurvesNow(window, QStringLiteral("slider %1 at %2")
                                                        .arg(WindowSliders(window).indexOf(bar) + 1)
                                                        .arg(end));
                    }
                    bar->setValue(value);
                }
            },
            OpeningMs);
        QVERIFY2(opened, "no window came up");
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Harmonic oscillations at T = 0.5 s: the curves were 3 px chords, eight to a period, and the markers stood up to
    // 6 px off them. Each marker's centre lies on its curve as drawn, at every time of a run.
    void harmonicMarkersOnTheirCurves() {
        QAction* item = program_.Main()->MenuItem(QStringLiteral("HarmonischeSchwingung1"));
        QVERIFY(item && item->isEnabled());
        QStringList faults;
        const bool opened = MenuWindows::WhileOpen(
            [&] { item->trigger(); },
            [&](QWidget* window) {
                auto* form = qobject_cast<THarmonicOscillationsWindow*>(window);
                if (!form) return;
                PictureTextCheck::StopRuns(window);
                form->ScrollBar2->setValue(form->ScrollBar2->minimum()); // T = 0.5 s
                const double saved[] = {HarmonicTime, HarmonicX, HarmonicV, HarmonicA};
                const double A = form->ScrollBar1->value() / 100.0, T = form->ScrollBar2->value() / 10.0;
                const double phi = form->ScrollBar3->value() * M_PI / 180;
                constexpr int Times = 200;
                for (int k = 0; k < Times; ++k) {
                    HarmonicTime = k * 0.0137; // not a whole share of the period
                    const double u = 2 * M_PI * HarmonicTime / T + phi;
                    HarmonicV = -A * std::sin(u);
                    HarmonicX = A * std::cos(u);
                    HarmonicA = -A * std::sin(u + M_PI / 2);
                    ResetPainterCache();
                    DrawSimulation(form->SceneBox());
                    double length = 0;
                    std::vector<QLine> lines;
                    for (const DrawnCurve& c : DrawnCurves())
                        lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
                    const TPixels drawn = LinePixels(lines, length);
                    for (const double value : {HarmonicV, HarmonicX, HarmonicA}) {
                        const QPoint marker(WorldToPixelX(HarmonicTime), WorldToPixelY(value));
                        if (!Near(drawn, marker))
                            faults << QStringLiteral("t = %1 s: the marker at (%2,%3) stands off its curve")
                                          .arg(HarmonicTime)
                                          .arg(marker.x())
                                          .arg(marker.y());
                    }
                }
                HarmonicTime = saved[0];
                HarmonicX = saved[1];
                HarmonicV = saved[2];
                HarmonicA = saved[3];
            },
            300);
        QVERIFY2(opened, "no window came up");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QLatin1Char('\n'))));
    }

    // The damped oscillation's trace stopped after a given number of samples, whatever the speed of the machine: the
    // walk's run, stopped after a fixed time, gets only its first samples on a loaded machine. The first three leave
    // the trace a single point, which draws nothing; the fourth draws its first line; by the 700th the trace moves
    // through its layer.
    void dampedTraceHoldsItsFormula_data() {
        QTest::addColumn<int>("samples");
        QTest::addColumn<bool>("envelope");
        QTest::newRow("1 sample") << 1 << false;
        QTest::newRow("3 samples, envelope") << 3 << true;
        QTest::newRow("4 samples") << 4 << false;
        QTest::newRow("700 samples, envelope") << 700 << true;
    }
    void dampedTraceHoldsItsFormula() {
        QFETCH(int, samples);
        QFETCH(bool, envelope);
        QAction* item = program_.Main()->MenuItem(QStringLiteral("GedmpftemechanischeSchwingung1"));
        QVERIFY(item && item->isEnabled());
        QStringList faults;
        int taken = -1;
        const bool opened = MenuWindows::WhileOpen(
            [&] { item->trigger(); },
            [&](QWidget* window) {
                auto* form = qobject_cast<TDampedMotionWindow*>(window);
                if (!form) return;
                form->CheckBox1->setChecked(envelope);
                // The state after each step does not depend on the pictures of the run: the loop draws none.
                form->Run.ScreenPaced = false;
                RunToEnd(form, form->Run, [&] {
                    if (DampedSampleIndex + 1 == samples) form->Btn_Sim->click();
                });
                taken = DampedSampleIndex + 1;
                faults << CurvesNow(window, QTest::currentDataTag());
            },
            MenuWindows::AfterOpeningQueue);
        QVERIFY2(opened, "no window came up");
        QCOMPARE(taken, samples);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Lissajous figures: the strokes advanced both arguments by the same step, so their ends left the curve when
    // f1 and f2 differ, and at f1 = 0 the line stood 3.5 px wide; the x numbers stood 4 % off the curve.
    void lissajousOnItsCurveAndScale_data() {
        QTest::addColumn<int>("f1");
        QTest::addColumn<int>("f2");
        QTest::newRow("f1 2, f2 3") << 20 << 30;
        QTest::newRow("f1 10, f2 1") << 100 << 10;
        QTest::newRow("f1 0, f2 3") << 0 << 30;
    }
    void lissajousOnItsCurveAndScale() {
        QFETCH(int, f1);
        QFETCH(int, f2);
        QAction* item = program_.Main()->MenuItem(QStringLiteral("LissajouscheFiguren1"));
        QVERIFY(item && item->isEnabled());
        QStringList faults;
        const bool opened = MenuWindows::WhileOpen(
            [&] { item->trigger(); },
            [&](QWidget* window) {
                auto* form = qobject_cast<TLissajousFiguresWindow*>(window);
                if (!form) return;
                form->ScrollBar1->setValue(f1);
                form->ScrollBar2->setValue(f2);
                form->ScrollBar5->setValue(80); // a = 8
                faults << CurvesNow(window, QTest::currentDataTag());
                if (f1 == 0) {
                    // x = 0 throughout: one column.
                    QSet<int> columns;
                    for (const DrawnCurve& c : DrawnCurves())
                        for (const QLine& l : c.Lines)
                            columns << l.x1() << l.x2();
                    if (columns.size() != 1) faults << QStringLiteral("f1 = 0 drawn over %1 columns").arg(columns.size());
                    return;
                }
                // The number "8" under the x axis stands centred on the curve's rightmost reach, a = 8.
                PictureRecords::SetEnabled(true);
                ResetPainterCache();
                DrawSimulation(form->SceneBox());
                const PictureMarks marks = PictureRecords::Of(form->SceneBox()->Picture());
                PictureRecords::SetEnabled(false);
                const QImage picture = form->SceneBox()->Picture();
                // Left of the number 10, the plot's edge: beyond it the x axis ends in its blue arrowhead.
                int edge = picture.width();
                for (const PictureText& t : marks.Texts)
                    if (t.Text.trimmed() == QLatin1String("10") && t.Ink.top() > picture.height() / 2)
                        edge = std::min(edge, t.Ink.center().x());
                int right = -1;
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < edge; ++x)
                        if ((picture.pixel(x, y) & RGB_MASK) == 0x0000FF) right = std::max(right, x);
                bool found = false;
                for (const PictureText& t : marks.Texts)
                    if (t.Text.trimmed() == QLatin1String("8") && t.Ink.top() > picture.height() / 2) {
                        found = true;
                        const double centre = (t.Ink.left() + t.Ink.right()) / 2.0;
                        if (std::abs(centre - right) > 1.5)
                            faults << QStringLiteral("\"8\" centred at %1, the curve reaches a = 8 at %2")
                                          .arg(centre)
                                          .arg(right);
                    }
                if (!found) faults << QStringLiteral("no number 8 under the x axis");
            },
            300);
        QVERIFY2(opened, "no window came up");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Slit diffraction: the function's axis was named "Φ" but shows the place on the screen in cm.
    void slitFunctionAxisNamedForWhatItShows() {
        QAction* item = program_.Main()->MenuItem(QStringLiteral("Doppelspalt1"));
        QVERIFY(item && item->isEnabled());
        QStringList texts;
        const bool opened = MenuWindows::WhileOpen(
            [&] { item->trigger(); },
            [&](QWidget* window) {
                auto* form = qobject_cast<TSlitDiffractionWindow*>(window);
                if (!form) return;
                form->CheckBox1->setChecked(true);
                PictureRecords::SetEnabled(true);
                ResetPainterCache();
                DrawSimulation(form->SceneBox());
                for (const PictureText& t : PictureRecords::Of(form->SceneBox()->Picture()).Texts)
                    texts << t.Text;
                PictureRecords::SetEnabled(false);
            },
            300);
        QVERIFY2(opened, "no window came up");
        QVERIFY2(texts.contains(QStringLiteral("x[cm]")) && texts.contains(QStringLiteral("I(x)")),
                 qPrintable(texts.join(QLatin1Char(' '))));
        QVERIFY2(!texts.join(QString()).contains(QChar(0x03A6)), qPrintable(texts.join(QLatin1Char(' '))));
    }

private:
    MenuWindows::Program program_;
};

QTEST_MAIN(TestFormulaCurves)
#include "tst_formulacurves.moc"
