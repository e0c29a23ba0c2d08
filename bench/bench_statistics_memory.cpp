// Ten million values from a file in the statistics window, as the user brings them (File, Open) and then chooses
// Calculate: the peak memory of the whole process (its largest resident set) and the time. The file is written in
// pieces before the run, so that it adds nothing to the peak; run this program on its own for a true peak.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include "BenchApp.h"

#include <memory>

#include "analysis/StatisticsWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "platform/IniFile.h"

namespace {

constexpr int ValueCount = 10'000'000;

void BM_StatisticsWindowTenMillionValues(benchmark::State& state) {
    QTemporaryDir dir;
    const std::unique_ptr<IniFile> ini = SetUpProgramFolder(dir.path());
    const QString valueFile = dir.filePath(QStringLiteral("ten-million.anf"));
    if (!WriteMeasuredValueFile(valueFile, ValueCount, 71)) {
        state.SkipWithError("the value file could not be written");
        return;
    }
    TStatisticsWindow::FileDialogHook = [&valueFile](const QString&, bool) { return valueFile; };
    ShowFileMessage = [](const QString& text) { qWarning("%s", qPrintable(text)); };
    const double before = PeakMegabytes();
    for (auto _ : state) {
        EnsureForm(StatisticsWindow);
        StatisticsWindow->show();
        StatisticsWindow->ffnen1Click();
        StatisticsWindow->Btn_BerechnenClick(StatisticsWindow->Btn_Berechnen);
        QCoreApplication::processEvents();
        if (StatisticsWindow->Lb_Werte->count() != ValueCount || !StatisticsWindow->StatisticsValid)
            state.SkipWithError("the values were not read and calculated");
        StatisticsWindow->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["peak_before_MB"] = before;
    TStatisticsWindow::FileDialogHook = nullptr;
    GlobalIni = nullptr;
}

} // namespace

// The user waits for the wall clock; one run, as the peak of a process only grows.
BENCHMARK(BM_StatisticsWindowTenMillionValues)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
