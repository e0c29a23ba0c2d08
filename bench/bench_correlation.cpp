// Calculate in the correlation window with a formula whose value is Y through a power of about 1 to 10^4000, at 20,
// 100 and 1000 points in the entry fields' range, as the user does: every run works the values out afresh. The
// counter LongestGapMs is the longest time the events waited during the calculation (a timer's ticks).
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchApp.h"

#include <algorithm>
#include <memory>
#include <random>

#include "analysis/Correlation.h"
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

} // namespace

BENCHMARK(HugePower)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
