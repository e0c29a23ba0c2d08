// Opening a value file of a million values in the statistics window as the user does (File, Open): the read,
// the filled value list laid out on the screen and, in the second variant, Calculate on top. The file is
// written once; every run opens a new window and reads it from disk.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "BenchApp.h"

#include <memory>
#include <random>

#include "analysis/Messwert.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/global.h"
#include "frame/start.h"
#include "platform/IniFile.h"

namespace {

constexpr int ValueCount = 1'000'000;

// Values of varying widths and signs, written as the window saves them (six decimals, CR LF).
QByteArray ValueFileBytes() {
    std::mt19937_64 gen(51);
    std::normal_distribution<double> dist(20.0, 400.0);
    QByteArray bytes;
    bytes.reserve(ValueCount * 14);
    for (int i = 0; i < ValueCount; ++i)
        bytes += QByteArray::number(dist(gen), 'f', 6) + "\r\n";
    return bytes;
}

struct ProgramFolder {
    QTemporaryDir dir;
    std::unique_ptr<IniFile> ini;
    QString valueFile;

    ProgramFolder() {
        ini = SetUpProgramFolder(dir.path());
        valueFile = dir.filePath(QStringLiteral("million.anf"));
        QFile file(valueFile);
        if (file.open(QIODevice::WriteOnly)) file.write(ValueFileBytes());
        TFoMesswert::FileDialogHook = [this](const QString&, bool) { return valueFile; };
        ShowFileMessage = [](const QString& text) { qWarning("%s", qPrintable(text)); };
    }
    ~ProgramFolder() {
        TFoMesswert::FileDialogHook = nullptr;
        GlobalIni = nullptr;
    }
};

void CloseWindow() {
    if (FoMesswert) FoMesswert->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void OpenMillionValues(benchmark::State& state, bool calculate) {
    ProgramFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        EnsureForm(FoMesswert);
        FoMesswert->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        FoMesswert->ffnen1Click();
        if (calculate) FoMesswert->Btn_BerechnenClick(FoMesswert->Btn_Berechnen);
        FoMesswert->Lb_Werte->repaint();
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (FoMesswert->Lb_Werte->count() != ValueCount) state.SkipWithError("the list does not hold every value");
        CloseWindow();
        state.ResumeTiming();
    }
}

void BM_StatisticsWindowOpenMillionValues(benchmark::State& state) {
    OpenMillionValues(state, false);
}

void BM_StatisticsWindowOpenMillionValuesAndCalculate(benchmark::State& state) {
    OpenMillionValues(state, true);
}

} // namespace

// The user waits for the wall clock.
BENCHMARK(BM_StatisticsWindowOpenMillionValues)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_StatisticsWindowOpenMillionValuesAndCalculate)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
