// Calculate in the correlation window with a formula whose value is Y through a power of about 1 to 10^4000, at 20,
// 100 and 1000 points in the entry fields' range, as the user does: every run works the values out afresh. The
// counter LongestGapMs is the longest time the events waited during the calculation (a timer's ticks).
// LongestFormula: the same power repeated to the longest formula the field takes, which climbs to the highest
// precision at every value; the user cancels after a few seconds (CancelMs: from the Cancel to the end).
// SlowestStep: single steps of a formula at the highest precision, the longest time between two looks at the
// progress while one value is worked out.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchApp.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "analysis/Correlation.h"
#include "analysis/ExactDecimal.h"
#include "analysis/ExactFormula.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "platform/IniFile.h"
#include "platform/TabListBox.h"

namespace {

void HugePower(benchmark::State& state) {
    QTemporaryDir dir;
    const std::unique_ptr<IniFile> ini = SetUpProgramFolder(dir.path());
    // Closing gives the typed points up without saving them; any other message is an error of the run.
    MessageBoxHook = [&state](QMessageBox& box) -> QAbstractButton* {
        if (QAbstractButton* no = box.button(QMessageBox::No)) return no;
        state.SkipWithError(qPrintable(box.text()));
        return box.buttons().value(0);
    };
    EnsureForm(CorrelationWindow);
    CorrelationWindow->show();
    QCoreApplication::processEvents();
    // Points with three decimals within the fields' range, typed in as the user types them.
    std::mt19937_64 random(117);
    std::uniform_int_distribution<int> draw(-9'999'999, 9'999'999);
    const auto text = [&] {
        const int thousandths = draw(random);
        return QString::number(thousandths / 1000.0, 'f', 3);
    };
    for (int i = 0; i < state.range(0); ++i) {
        CorrelationWindow->Ed_X->SetText(text());
        CorrelationWindow->Ed_Y->SetText(text());
        CorrelationWindow->Btn_UebernehmenClick();
    }
    CorrelationWindow->Ed_Formel1->setText(QStringLiteral("(SIN(X)^2+COS(X)^2)^(10^4000)*Y"));
    constexpr int TickMs = 10;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.callOnTimeout([&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    for (auto _ : state) {
        sinceTick.start();
        ticks.start(TickMs);
        CorrelationWindow->Btn_BerechnenClick();
        longestGap = std::max(longestGap, sinceTick.elapsed());
        ticks.stop();
        QCoreApplication::processEvents();
        if (CorrelationWindow->ListBox1->count() != state.range(0)) state.SkipWithError("values missing");
    }
    state.counters["LongestGapMs"] = double(longestGap);
    CorrelationWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    MessageBoxHook = nullptr;
    GlobalIni = nullptr;
}

// The power of HugePower, repeated as often as the formula field takes it.
QString LongestFormula() {
    const QString power = QStringLiteral("(SIN(X)^2+COS(X)^2)^(10^4000)*");
    const int fieldLength = QLineEdit().maxLength();
    return power.repeated((fieldLength - 1) / power.size()) + QStringLiteral("Y");
}

void LongestFormulaCancelled(benchmark::State& state) {
    QTemporaryDir dir;
    const std::unique_ptr<IniFile> ini = SetUpProgramFolder(dir.path());
    // The message of the Cancel, and the question of closing.
    MessageBoxHook = [](QMessageBox& box) -> QAbstractButton* {
        if (QAbstractButton* no = box.button(QMessageBox::No)) return no;
        return box.buttons().value(0);
    };
    EnsureForm(CorrelationWindow);
    CorrelationWindow->show();
    QCoreApplication::processEvents();
    for (const auto& [x, y] : {std::pair{"1.5", "2"}, std::pair{"-2.25", "7.125"}}) {
        CorrelationWindow->Ed_X->SetText(QString::fromLatin1(x));
        CorrelationWindow->Ed_Y->SetText(QString::fromLatin1(y));
        CorrelationWindow->Btn_UebernehmenClick();
    }
    const QString formula = LongestFormula();
    CorrelationWindow->Ed_Formel1->setText(formula);
    const int cancelAfterMs = int(state.range(0));
    constexpr int TickMs = 10;
    QElapsedTimer sinceTick, work;
    qint64 longestGap = 0, cancelledAt = -1;
    QTimer ticks;
    ticks.callOnTimeout([&] {
        longestGap = std::max(longestGap, sinceTick.restart());
        if (cancelledAt >= 0 || work.elapsed() < cancelAfterMs) return;
        for (auto* progress : CorrelationWindow->findChildren<QProgressDialog*>())
            if (progress->isVisible()) {
                cancelledAt = work.elapsed();
                progress->cancel();
            }
    });
    for (auto _ : state) {
        sinceTick.start();
        work.start();
        ticks.start(TickMs);
        const bool calculated = CorrelationWindow->Btn_BerechnenClick();
        const qint64 ended = work.elapsed();
        longestGap = std::max(longestGap, sinceTick.elapsed());
        ticks.stop();
        QCoreApplication::processEvents();
        if (calculated || cancelledAt < 0) state.SkipWithError("not cancelled");
        state.counters["CancelMs"] = double(ended - cancelledAt);
    }
    state.counters["LongestGapMs"] = double(longestGap);
    state.counters["FormulaLength"] = double(formula.size());
    CorrelationWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    MessageBoxHook = nullptr;
    GlobalIni = nullptr;
}

// Steps that take long at the highest precision: powers of intervals, functions of large angles and intervals,
// factors of a factorial, sums with an exact term far larger than the other.
const char* const SlowSteps[] = {
    "(X+PI)^(Y+E)",
    "SIN(X*1E+4900+PI)",
    "TAN(X+PI)",
    "ARCOTH(X+PI)",
    "COSH(X+PI)*LN(Y+E)",
    "(X*100+PI)!",
    "(X*1E+4900+SIN(Y))-X*1E+4900",
};

void SlowestStep(benchmark::State& state) {
    const char* text = SlowSteps[state.range(0)];
    ExactFormula f;
    if (!f.Parse(QString::fromLatin1(text), true)) {
        state.SkipWithError("not parsed");
        return;
    }
    state.SetLabel(text);
    using Clock = std::chrono::steady_clock;
    constexpr mpfr_prec_t Highest = mpfr_prec_t(1) << 16;
    double longest = 0;
    for (auto _ : state) {
        Clock::time_point last = Clock::now();
        const auto look = [&] {
            const Clock::time_point now = Clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            return true;
        };
        FormulaValue out;
        benchmark::DoNotOptimize(f.Evaluate(mpq_class(3, 2), mpq_class(5, 2), Highest, out, look));
        look();
    }
    state.counters["LongestStepMs"] = longest;
}

} // namespace

BENCHMARK(SlowestStep)->DenseRange(0, int(std::size(SlowSteps)) - 1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LongestFormulaCancelled)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(HugePower)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
