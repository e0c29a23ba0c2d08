// Opening a value file of a million values in the statistics window as the user does (File, Open): the read,
// the filled value list laid out on the screen and, in the second variant, Calculate on top. The file is
// written once; every run opens a new window and reads it from disk.
// Graph over 4.2 million values: with class width 1 the values span too many classes, and the time is that
// until the message; with a wide class the time is that until the graph window shows its histogram.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchApp.h"

#include <array>
#include <memory>
#include <random>

#include "analysis/GraphWindow.h"
#include "analysis/StatisticsWindow.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "platform/IniFile.h"

namespace {

constexpr int ValueCount = 1'000'000;
constexpr int GraphValueCount = 4'200'000;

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
        TStatisticsWindow::FileDialogHook = [this](const QString&, bool) { return valueFile; };
        ShowFileMessage = [](const QString& text) { qWarning("%s", qPrintable(text)); };
    }
    ~ProgramFolder() {
        TStatisticsWindow::FileDialogHook = nullptr;
        GlobalIni = nullptr;
    }
};

void CloseWindow() {
    if (StatisticsWindow) StatisticsWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void OpenMillionValues(benchmark::State& state, bool calculate) {
    ProgramFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        EnsureForm(StatisticsWindow);
        StatisticsWindow->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        StatisticsWindow->ffnen1Click();
        if (calculate) StatisticsWindow->Btn_BerechnenClick(StatisticsWindow->Btn_Berechnen);
        StatisticsWindow->Lb_Werte->repaint();
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (StatisticsWindow->Lb_Werte->count() != ValueCount)
            state.SkipWithError("the list does not hold every value");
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

// The statistics window holding GraphValueCount values of a wide normal distribution, as a file brings them.
void FillGraphValues() {
    std::mt19937_64 gen(57);
    std::normal_distribution<double> dist(20.0, 400.0);
    QStringList lines;
    lines.reserve(GraphValueCount);
    for (int i = 0; i < GraphValueCount; ++i)
        lines << QStringLiteral("%1").arg(dist(gen), 17, 'f', 6);
    StatisticsWindow->Lb_Werte->SetLines(lines);
}

void GraphOfManyValues(benchmark::State& state, const QString& classWidth) {
    ProgramFolder folder;
    int messages = 0;
    MessageBoxHook = [&messages](QMessageBox&) -> QAbstractButton* {
        ++messages;
        return nullptr;
    };
    EnsureForm(StatisticsWindow);
    StatisticsWindow->show();
    FillGraphValues();
    StatisticsWindow->Ed_Klasse->SetText(classWidth);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // The graph window closes as soon as it has drawn.
        QTimer close;
        close.setInterval(0);
        QObject::connect(&close, &QTimer::timeout, [] {
            if (GraphWindow && GraphWindow->isVisible()) GraphWindow->close();
        });
        close.start();
        StatisticsWindow->Btn_GraphClick();
        state.PauseTiming();
        close.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["messages"] = messages;
    CloseWindow();
    MessageBoxHook = nullptr;
}

void BM_StatisticsWindowGraphClassWidthTooSmall(benchmark::State& state) {
    GraphOfManyValues(state, QStringLiteral("1"));
}

void BM_StatisticsWindowGraphHistogram(benchmark::State& state) {
    GraphOfManyValues(state, QStringLiteral("100"));
}

// A million values of one geometric-mean tie, 1234567890.5 times and divided by 31 values k, in the window's list:
// Calculate, timed, with the longest pause between two events while it runs (the window paints in them).
void BM_StatisticsWindowCalculateGeometricTie(benchmark::State& state) {
    constexpr qint64 Middle = 1'234'567'890'500'000; // in millionths
    const qint64 ks[][2] = {{1, 1},  {5, 4},    {32, 25}, {25, 16}, {8, 5},  {2, 1},  {5, 2},    {25, 8},
                            {16, 5}, {125, 32}, {4, 1},   {5, 1},   {25, 4}, {32, 5}, {125, 16}, {8, 1}};
    // k and 1/k in turn: counts without a common divisor, as a file of such values may well have.
    std::vector<std::array<qint64, 2>> all;
    for (const auto& k : ks) {
        all.push_back({k[0], k[1]});
        if (k[0] != k[1]) all.push_back({k[1], k[0]});
    }
    QStringList lines;
    lines.reserve(ValueCount);
    for (int i = 0; i < ValueCount / 2; ++i) {
        const auto& k = all[size_t(i) % all.size()];
        for (const qint64 v : {Middle / k[1] * k[0], Middle / k[0] * k[1]})
            lines << QStringLiteral("%1.%2").arg(v / 1'000'000, 10).arg(v % 1'000'000, 6, 10, QLatin1Char('0'));
    }
    ProgramFolder folder;
    EnsureForm(StatisticsWindow);
    StatisticsWindow->show();
    StatisticsWindow->Lb_Werte->SetLines(lines);
    QCoreApplication::processEvents();
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, double(clock.elapsed() - last));
            last = clock.elapsed();
        });
        tick.start();
        clock.start();
        StatisticsWindow->Btn_BerechnenClick(StatisticsWindow->Btn_Berechnen);
        longest = std::max(longest, double(clock.elapsed() - last));
        tick.stop();
    }
    if (StatisticsWindow->LbL_Geom->text() != QStringLiteral("1234567891"))
        state.SkipWithError("the geometric mean is not 1234567891");
    state.counters["longest_pause_ms"] = longest;
    CloseWindow();
}

} // namespace

// The user waits for the wall clock.
BENCHMARK(BM_StatisticsWindowOpenMillionValues)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_StatisticsWindowOpenMillionValuesAndCalculate)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_StatisticsWindowGraphClassWidthTooSmall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_StatisticsWindowGraphHistogram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_StatisticsWindowCalculateGeometricTie)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
int main(int argc, char** argv) {
    return RunInProgram(argc, argv);
}
