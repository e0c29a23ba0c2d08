// Every animated window whose pictures carry a time axis or a trace of its run holds the run whole: at the settings
// that make the run longest, its curves reach the run's last moment inside their axes. The windows are found from
// the program's tables: the windows of the opening table, the scrolling traces of the scene table and the time
// captions ("t in [s]", "t[ms]") their pictures write.
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "../MenuWindows.h"
#include "DampedTrace.h"
#include "TextMarks.h"
#include "frame/WindowTable.h"
#include "painter/ScenePainter.h"
#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"
#include "simulations/electricity/SwitchForm.h"
#include "simulations/mechanics/UniformMotion.h"
#include "simulations/oscillations/DampedMotion.h"

namespace {

// A time axis's caption ("t in [s]", "t[ms]") and a read-out of the run's time ("t = 2.50 s", "15.00 ms"), with their
// units.
const QRegularExpression TimeCaption(QStringLiteral("^t\\s*(?:in\\s*)?\\[\\s*(m?s)\\s*\\]$"));
const QRegularExpression TimeReadOut(QStringLiteral("^(?:t\\s*=\\s*)?([-+]?\\d+(?:[.,]\\d+)?)\\s*(m?s)$"));

// A run that goes on this many steps is stopped: it does not end by itself.
constexpr int MostSteps = 30000;

// Draws a box as its window does: the scene box through the painter, the others through their own paint handlers.
PictureMarks BoxMarks(TSimForm* form, PaintBox* box) {
    return MarksOf(box, [&] {
        if (box == form->SceneBox())
            DrawSimulation(box);
        else if (box->OnPaint)
            box->OnPaint();
    });
}

// The numbers of a time axis as a picture writes them: its longest row of five or more numbers, left to right.
QList<double> TimeNumbers(const PictureMarks& marks) {
    QList<const PictureText*> numbers;
    for (const PictureText& text : marks.Texts) {
        bool ok = false;
        text.Text.trimmed().toDouble(&ok);
        if (ok) numbers << &text;
    }
    QList<double> best;
    for (const PictureText* a : std::as_const(numbers)) {
        QList<const PictureText*> row;
        for (const PictureText* b : std::as_const(numbers))
            if (std::abs(b->Ink.center().y() - a->Ink.center().y()) <= 2) row << b;
        std::sort(row.begin(), row.end(), [](auto* x, auto* y) { return x->Ink.left() < y->Ink.left(); });
        QList<double> values;
        for (const PictureText* t : std::as_const(row))
            values << t->Text.trimmed().toDouble();
        if (values.size() >= 5 && values.size() > best.size()) best = values;
    }
    return best;
}

// Runs the window's run to its end without pauses; each() after every step. The steps, or MostSteps when it went on.
int RunOut(TSimRun& run, const std::function<void()>& each = {}) {
    const int pauseMs = run.PauseMs;
    const auto pause = run.Pause;
    const auto step = run.Step;
    run.PauseMs = 0;
    run.Pause = nullptr;
    int steps = 0;
    run.Step = [&] {
        step();
        ++steps;
        if (each) each();
        if (steps == MostSteps && run.Running()) run.StartButton()->click();
    };
    run.StartButton()->click();
    run.Step = step;
    run.PauseMs = pauseMs;
    run.Pause = pause;
    return steps;
}

using TWholeRunCheck = std::function<QStringList(TSimForm*)>;

// Uniform motion: its longest passes, 44 m uniform at 0.01 m/s and 440 m at a = 0 from 0.1 m/s, take 4400 s each by
// s = v t. Each diagram's time axis holds the pass, and its curve, inside the plot (45, 45, the plot's width, 110),
// reaches the column of the pass's last moment.
QStringList UniformMotionWhole(TSimForm* window) {
    auto* f = static_cast<TUniformMotionWindow*>(window);
    QStringList wrong;
    for (const bool uniform : {true, false}) {
        (uniform ? f->RadioButton1 : f->RadioButton2)->setChecked(true);
        f->Scr_Weg->setValue(0);
        f->Scr_V2->setValue(uniform ? 1 : 0);
        f->Scr_V1->setValue(1);
        constexpr double PassSeconds = 4400;
        const QString mode = uniform ? QStringLiteral("uniform") : QStringLiteral("accelerated");
        if (RunOut(f->Run) >= MostSteps) wrong << mode + QStringLiteral(": the pass does not end");
        const struct {
            PaintBox* Box;
            int PlotWidth;
            QRgb Colour;
        } diagrams[] = {{f->PaintBox2, 257, 0xFF0000u}, {f->PaintBox3, 255, 0x0000FFu}};
        for (const auto& d : diagrams) {
            SimStopped = false; // the picture the pass left
            const QList<double> times = TimeNumbers(BoxMarks(f, d.Box));
            const double end = times.isEmpty() ? 0 : times.last();
            const QImage picture = d.Box->Picture();
            int right = -1;
            bool inside = true;
            for (int y = 36; y < picture.height(); ++y)
                for (int x = 0; x <= 45 + d.PlotWidth + 5; ++x)
                    if ((picture.pixel(x, y) & 0xFFFFFF) == d.Colour) {
                        right = std::max(right, x);
                        inside = inside && QRect(45, 45, d.PlotWidth + 1, 111).contains(x, y);
                    }
            const double column = 45 + d.PlotWidth * PassSeconds / end;
            if (end < PassSeconds || !inside || std::abs(right - column) > 2)
                wrong << QStringLiteral("%1: a pass of %2 s on a time axis to %3 s, the curve %4 at column %5, not %6")
                             .arg(mode)
                             .arg(PassSeconds)
                             .arg(end)
                             .arg(inside ? QStringLiteral("inside the plot") : QStringLiteral("outside the plot"))
                             .arg(right)
                             .arg(column);
        }
        SimStopped = true;
    }
    return wrong;
}

// Damped oscillation: the longest run that ends by itself has the least damping, 0.01 1/s, and the largest amplitude,
// 10 m: it ends once 10 m e^(-0.01 t) falls below 0.01 m, after 691 s. At its end the trace's newest point stands
// under the mass, 0.2 s before the moment shown.
QStringList DampedWhole(TSimForm* window) {
    auto* f = static_cast<TDampedMotionWindow*>(window);
    f->ScrollBar3->setValue(1);
    f->ScrollBar4->setValue(100);
    const double omega0 = std::sqrt(f->ScrollBar2->value() / double(f->ScrollBar1->value()));
    const auto y = [&](double t) {
        return 10 * std::exp(-0.01 * t) * std::cos(std::sqrt(omega0 * omega0 - 0.01 * 0.01) * t);
    };
    const int steps = RunOut(f->Run);
    const double last = std::log(10 / 0.01) / 0.01;
    QStringList wrong;
    if (std::abs(DampedTime - last) > 0.1 + 1e-9)
        wrong << QStringLiteral("the run ends at %1 s, not %2 s, after %3 steps").arg(DampedTime).arg(last).arg(steps);
    if (const QString trace = DampedTraceWrong(f, DampedTime, y); !trace.isEmpty()) wrong << trace;
    return wrong;
}

// The windows whose longest run is worked out above.
const std::map<QString, TWholeRunCheck>& WholeRunChecks() {
    static const std::map<QString, TWholeRunCheck> checks{
        {QStringLiteral("Uniform motion"), UniformMotionWhole},
        {QStringLiteral("Mechanical damped harmonic motion"), DampedWhole},
    };
    return checks;
}

// The windows whose time axis is a run of fixed length, or whose run has none: why they are not looked at.
const std::map<QString, QString>& NoLongestRun() {
    static const std::map<QString, QString> windows{
        {QStringLiteral("Displacement and velocity"), QStringLiteral("its run draws the axis's 50 steps, always")},
        {QStringLiteral("Alternating current circuits"), QStringLiteral("its time axis has no numbers")},
        {QStringLiteral("Pendulum"), QStringLiteral("its run goes on until stopped, in sweeps of 10 s")},
        {QStringLiteral("Harmonic oscillations"), QStringLiteral("its run lasts 10 s on its time axis of 0 .. 10 s")},
        {QStringLiteral("Capacitor charging and discharging"),
         QStringLiteral("its run lasts the time its slider sets, which is its time axis's end")},
    };
    return windows;
}

// Any other window: its run, with the start values and with each slider at its lowest and at its highest, ends by
// itself at a time its read-out shows (a switching window's own time where it shows none), which the time axis its
// pictures number holds.
QStringList TimeReadOutWhole(TSimForm* form, const QString& unit) {
    QStringList wrong;
    QList<std::pair<QString, std::function<void()>>> settings{{QStringLiteral("start values"), [] {}}};
    int slider = 0;
    for (QScrollBar* bar : form->findChildren<QScrollBar*>()) {
        if (!bar->isEnabled() || !bar->isVisibleTo(form)) continue;
        const int was = bar->value();
        ++slider;
        settings.append(
            {QStringLiteral("slider %1 at its lowest").arg(slider), [bar] { bar->setValue(bar->minimum()); }});
        settings.append(
            {QStringLiteral("slider %1 at its highest").arg(slider), [bar] { bar->setValue(bar->maximum()); }});
        settings.append({QString(), [bar, was] { bar->setValue(was); }});
    }
    TSimRun* run = form->Runs().constFirst();
    for (const auto& [what, set] : settings) {
        set();
        if (what.isEmpty()) continue;
        // The read-out is the time label that moves on during the run (not a setting's echo).
        QHash<const QLabel*, QString> first;
        QString last;
        QList<const QLabel*> labels;
        for (const QLabel* label : form->findChildren<QLabel*>())
            if (label->isVisibleTo(form)) labels << label;
        const int steps = RunOut(*run, [&] {
            for (const QLabel* label : std::as_const(labels)) {
                if (!TimeReadOut.match(label->text()).hasMatch()) continue;
                if (!first.contains(label))
                    first[label] = label->text();
                else if (label->text() != first[label])
                    last = label->text();
            }
        });
        QList<double> times;
        for (PaintBox* box : form->findChildren<PaintBox*>())
            if (const QList<double> numbers = TimeNumbers(BoxMarks(form, box)); numbers.size() > times.size())
                times = numbers;
        // A switching window that shows no time has its run's time in the unit of its axis.
        if (const auto* switching = qobject_cast<const TSwitchForm*>(form); switching && last.isEmpty())
            last = QString::number(switching->Time()) + QLatin1Char(' ') + unit;
        const QRegularExpressionMatch shown = TimeReadOut.match(last);
        if (steps >= MostSteps)
            wrong << QStringLiteral("%1, %2: the run does not end").arg(form->windowTitle(), what);
        else if (!shown.hasMatch() || times.isEmpty())
            wrong << QStringLiteral("%1, %2: no time read-out or no numbered time axis").arg(form->windowTitle(), what);
        else if (shown.captured(2) != unit ||
                 shown.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > times.last() + 1e-9)
            wrong << QStringLiteral("%1, %2: the run ends at \"%3\" on a time axis to %4 %5")
                         .arg(form->windowTitle(), what, last)
                         .arg(times.last())
                         .arg(unit);
    }
    return wrong;
}

} // namespace

class TestWholeRuns : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }

    void everyRunStandsWhole() {
        MenuWindows::Program program;
        program.Start([](QMessageBox&) -> QAbstractButton* { return nullptr; });
        if (QTest::currentTestFailed()) return;
        QStringList wrong, found;
        for (const QString& name : MenuWindows::Names(*program.Main())) {
            const WindowEntry* entry = FindWindowEntry(name);
            QPointer<QWidget> window = entry && entry->Ensure ? entry->Ensure() : nullptr;
            auto* form = qobject_cast<TSimForm*>(window.data());
            const QString caption = form ? form->windowTitle() : QString();
            if (!form || found.contains(caption)) {
                delete window.data();
                continue;
            }
            const SceneEntry* scene = RegisteredScene(form->FrameRow().FormNumber);
            QString unit;
            for (PaintBox* box : form->findChildren<PaintBox*>())
                for (const PictureText& text : BoxMarks(form, box).Texts)
                    if (const QRegularExpressionMatch m = TimeCaption.match(text.Text.trimmed()); m.hasMatch())
                        unit = m.captured(1);
            if (!unit.isEmpty() || (scene && scene->SceneSourceX)) {
                found << caption;
                if (const auto check = WholeRunChecks().find(caption); check != WholeRunChecks().end())
                    wrong << check->second(form);
                else if (!NoLongestRun().count(caption) && !form->Runs().isEmpty() && !unit.isEmpty())
                    wrong << TimeReadOutWhole(form, unit);
                else if (!NoLongestRun().count(caption))
                    wrong << caption + QStringLiteral(": a time axis or trace whose longest run is not looked at");
            }
            delete window.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        program.Stop();
        // The walk found the windows it looks after.
        for (const auto& [caption, check] : WholeRunChecks())
            if (!found.contains(caption)) wrong << caption + QStringLiteral(": no time axis or trace found");
        QVERIFY2(found.size() > int(WholeRunChecks().size() + NoLongestRun().size()),
                 qPrintable(found.join(QStringLiteral(", "))));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestWholeRuns)
#include "tst_wholeruns.moc"
