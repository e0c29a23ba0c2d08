// Ten million values from a file in the statistics window, as the user brings them (File, Open) and then chooses
// Calculate: the peak memory of the whole process (its largest resident set) and the time. The file is written in
// pieces before the run, so that it adds nothing to the peak; run this program on its own for a true peak.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include "BenchApp.h"

#include <memory>
#include <random>

#include <sys/resource.h>

#include "analysis/StatisticsWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "platform/IniFile.h"

namespace {

constexpr int ValueCount = 10'000'000;
constexpr int ValuesPerPiece = 100'000;

// The largest resident set of the process so far, in megabytes.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Values of varying widths and signs, written as the window saves them (six decimals, CR LF).
bool WriteValueFile(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return false;
    std::mt19937_64 gen(71);
    std::normal_distribution<double> dist(20.0, 400.0);
    for (int written = 0; written < ValueCount; written += ValuesPerPiece) {
        QByteArray bytes;
        for (int i = 0; i < ValuesPerPiece; ++i)
            bytes += QByteArray::number(dist(gen), 'f', 6) + "\r\n";
        if (file.write(bytes) != bytes.size()) return false;
    }
    return file.flush();
}

void BM_StatisticsWindowTenMillionValues(benchmark::State& state) {
    QTemporaryDir dir;
    const std::unique_ptr<IniFile> ini = SetUpProgramFolder(dir.path());
    const QString valueFile = dir.filePath(QStringLiteral("ten-million.anf"));
    if (!WriteValueFile(valueFile)) {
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
