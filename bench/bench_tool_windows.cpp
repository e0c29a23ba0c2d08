// Every command of the series-of-measurements, regression and correlation windows on the largest data they take:
// 1000 pairs (the most a list or a file of these windows holds), each value written with every digit a file line
// has room for. Each command runs as the user runs it, from the window's own handler; the counters are the longest
// time the window's events waited while it ran (a timer that ticks whenever the events run) and the peak resident
// set of the process so far (getrusage); LongestWaitCpuMs is the most processor time the work took between two
// looks at the events, which is what the events wait on a quiet machine. The graph window and the print preview are
// opened, painted and closed. The saves run once more on a disk slow to flush.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchApp.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>

#include "analysis/Correlation.h"
#include "analysis/GraphWindow.h"
#include "analysis/Regression.h"
#include "analysis/SeriesOfMeasurements.h"
#include "frame/ListPrinter.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "platform/IniFile.h"
#include "platform/ReportPreview.h"
#include "platform/SafeFile.h"
#include "platform/TabListBox.h"

namespace {

constexpr int Pairs = 1000;
// A loaded disk: each flush of a save (the file's and its folder's) waits this long.
constexpr int SlowFlushMs = 300;

// The command run on such a disk.
std::function<void()> OnASlowDisk(const std::function<void()>& command) {
    return [command] {
        SetSafeWriteFlushDelayForTest(SlowFlushMs);
        command();
        SetSafeWriteFlushDelayForTest(0);
    };
}

// A value as wide as a pair line lets it be (two such values, three blanks and CR LF fill 125 of its 128 bytes):
// a sign, ten integer digits and 48 decimals, below the tools' limit of 1E10.
QString WideValue(std::mt19937_64& random) {
    std::uniform_int_distribution<int> digit(0, 9);
    QString text = random() % 2 ? QStringLiteral("-") : QString();
    text += QLatin1Char('1' + char(digit(random) % 9));
    for (int i = 1; i < 10; ++i)
        text += QLatin1Char('0' + char(digit(random)));
    text += QLatin1Char('.');
    for (int i = 0; i < 47; ++i)
        text += QLatin1Char('0' + char(digit(random)));
    return text += QLatin1Char('1' + char(digit(random) % 9));
}

// The correlation's entry fields take four integer digits and three decimals; its files anything a line holds.
QByteArray PairFile(bool positive) {
    std::mt19937_64 random(122);
    QByteArray bytes;
    for (int i = 0; i < Pairs; ++i) {
        QString x = WideValue(random), y = WideValue(random);
        if (positive) {
            x.remove(u'-');
            y.remove(u'-');
        }
        bytes += (QLatin1Char(' ') + x + QLatin1Char(' ') + y + QStringLiteral(" \r\n")).toLatin1();
    }
    return bytes;
}

struct ProgramFolder {
    QTemporaryDir dir;
    std::unique_ptr<IniFile> ini;
    QString pairFile, positiveFile, saveFile;

    ProgramFolder() {
        ini = SetUpProgramFolder(dir.path());
        pairFile = dir.filePath(QStringLiteral("pairs.mwd"));
        positiveFile = dir.filePath(QStringLiteral("positive.mwd"));
        saveFile = dir.filePath(QStringLiteral("saved.mwd"));
        for (const auto& [name, positive] : {std::pair{pairFile, false}, std::pair{positiveFile, true}}) {
            QFile file(name);
            if (file.open(QIODevice::WriteOnly)) file.write(PairFile(positive));
        }
        // An existing file is replaced; values not on disk go unsaved; any other message is noted.
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            QAbstractButton* yes = box.button(QMessageBox::Yes);
            if (yes && box.text().contains(QLatin1String("exist"))) return yes;
            if (QAbstractButton* no = box.button(QMessageBox::No)) return no;
            messages << box.text();
            return box.buttons().value(0);
        };
        // The preview is shown (which paints every page) and closed.
        ReportPreviewHook = [](ReportPreviewDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            dialog.close();
            return int(QDialog::Accepted);
        };
    }
    ~ProgramFolder() {
        MessageBoxHook = nullptr;
        ReportPreviewHook = nullptr;
        GlobalIni = nullptr;
    }
    QStringList messages;
};

double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The processor time of this thread, in ms: on a machine shared with other work the events wait longer than the work
// between them takes; on a quiet one the two are alike.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Wait {
    double Wall = 0; // the longest time between two ticks (and the ends), ms
    double Cpu = 0;  // the most processor time between two ticks, ms
};

// Runs the command with a timer that ticks whenever the events run; closes a graph window once it has painted.
Wait LongestWait(const std::function<void()>& command) {
    QElapsedTimer clock;
    qint64 last = 0;
    double lastCpu = 0;
    Wait longest;
    const auto tick = [&] {
        longest.Wall = std::max(longest.Wall, double(clock.elapsed() - last));
        last = clock.elapsed();
        const double cpu = ThreadCpuMs();
        longest.Cpu = std::max(longest.Cpu, cpu - lastCpu);
        lastCpu = cpu;
    };
    QTimer ticks;
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        tick();
        if (GraphWindow && GraphWindow->isVisible()) GraphWindow->close();
    });
    clock.start();
    lastCpu = ThreadCpuMs();
    ticks.start();
    command();
    tick();
    ticks.stop();
    return longest;
}

void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// One benchmark: prepare (not timed) opens the window with its data; command is timed with its longest wait.
void RunCommand(benchmark::State& state, const std::function<void(ProgramFolder&)>& prepare,
                const std::function<void()>& command, const std::function<void()>& close) {
    ProgramFolder folder;
    Wait longest;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(folder);
        Flush();
        state.ResumeTiming();
        const Wait wait = LongestWait(command);
        longest.Wall = std::max(longest.Wall, wait.Wall);
        longest.Cpu = std::max(longest.Cpu, wait.Cpu);
        state.PauseTiming();
        close();
        Flush();
        state.ResumeTiming();
    }
    if (!folder.messages.isEmpty()) state.SkipWithError(qPrintable(folder.messages.join(u'\n')));
    state.counters["LongestWaitMs"] = longest.Wall;
    state.counters["LongestWaitCpuMs"] = longest.Cpu;
    state.counters["PeakRssMB"] = PeakResidentMB();
}

// ---------------------------------------------------------------- series of measurements

TSeriesOfMeasurementsWindow* Series() {
    return SeriesOfMeasurementsWindow;
}

void PrepareSeries(ProgramFolder& folder) {
    EnsureForm(SeriesOfMeasurementsWindow);
    Series()->show();
    TSeriesOfMeasurementsWindow::FileDialogHook = [&folder](const QString&, bool save) {
        return save ? folder.saveFile : folder.pairFile;
    };
    Series()->Rb_2->setChecked(true);
    Series()->ffnen1Click();
    Series()->Rb_1->setChecked(true);
    Series()->ffnen1Click();
    Series()->Btn_BerechnenClick();
    Series()->Lb_Koord->setCurrentRow(Pairs / 2);
    Series()->Ed_A->SetText(QStringLiteral("12345.5"));
}

void CloseSeries() {
    if (Series()) Series()->close();
    TSeriesOfMeasurementsWindow::FileDialogHook = nullptr;
}

void SeriesCommand(benchmark::State& state, const std::function<void()>& command) {
    RunCommand(state, PrepareSeries, command, CloseSeries);
}

// ---------------------------------------------------------------- regression

TRegressionWindow* Regression() {
    return RegressionWindow;
}

void PrepareRegression(ProgramFolder& folder) {
    EnsureForm(RegressionWindow);
    Regression()->show();
    // Every kind takes positive values.
    TRegressionWindow::FileDialogHook = [&folder](const QString&, bool save) {
        return save ? folder.saveFile : folder.positiveFile;
    };
    Regression()->ffnen1Click();
    Regression()->Lb_Regress_Art->setCurrentRow(2);
    Regression()->Lb_XWerte->setCurrentRow(Pairs / 2);
    Regression()->Ed_EingabeX->SetText(QStringLiteral("12345.5"));
}

void CloseRegression() {
    if (Regression()) Regression()->close();
    TRegressionWindow::FileDialogHook = nullptr;
}

void RegressionCommand(benchmark::State& state, const std::function<void()>& command) {
    RunCommand(state, PrepareRegression, command, CloseRegression);
}

// ---------------------------------------------------------------- correlation

TCorrelationWindow* Correlation() {
    return CorrelationWindow;
}

void PrepareCorrelation(ProgramFolder& folder) {
    EnsureForm(CorrelationWindow);
    Correlation()->show();
    TCorrelationWindow::FileDialogHook = [&folder](const QString&, bool save) {
        return save ? folder.saveFile : folder.pairFile;
    };
    Correlation()->ffnen1Click();
    Correlation()->Chb_Zus2->setChecked(true);
    // Irrational values of wide points, and a comparison of two formulas.
    Correlation()->Ed_Formel1->setText(QStringLiteral("Y/X*PI"));
    Correlation()->Ed_Formel2->setText(QStringLiteral("SQRT(X^2)*SIN(Y)+Y/X"));
    Correlation()->Lb_Koord->setCurrentRow(Pairs / 2);
    Correlation()->Ed_X->SetText(QStringLiteral("1234.5"));
}

void CloseCorrelation() {
    if (Correlation()) Correlation()->close();
    TCorrelationWindow::FileDialogHook = nullptr;
}

void CorrelationCommand(benchmark::State& state, const std::function<void()>& command) {
    RunCommand(state, PrepareCorrelation, command, CloseCorrelation);
}

void Register() {
    const auto add = [](const char* name, void (*window)(benchmark::State&, const std::function<void()>&),
                        std::function<void()> command) {
        benchmark::RegisterBenchmark(name, [window, command](benchmark::State& state) { window(state, command); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(3);
    };
    add("Series/Open", SeriesCommand, [] { Series()->ffnen1Click(); });
    add("Series/Save", SeriesCommand, [] { Series()->M_SpeichernClick(); });
    add("Series/SaveOnASlowDisk", SeriesCommand, OnASlowDisk([] { Series()->M_SpeichernClick(); }));
    add("Series/Delete", SeriesCommand, [] { Series()->Btn_LoeschenClick(); });
    add("Series/Replace", SeriesCommand, [] { Series()->Btn_ErsetzenClick(); });
    add("Series/DeleteAll", SeriesCommand, [] { Series()->Btn_Alles_LoeschClick(); });
    add("Series/Calculate", SeriesCommand, [] { Series()->Btn_BerechnenClick(); });
    add("Series/Graph", SeriesCommand, [] { Series()->Btn_GraphClick(); });
    add("Series/PrintSeries", SeriesCommand, [] { Series()->Kennzahlendrucken1Click(); });
    add("Series/PrintResults", SeriesCommand, [] { Series()->Ergebnissedrucken1Click(); });
    add("Series/Copy", SeriesCommand, [] { CopyFormToClipboard(Series()); });

    add("Regression/Open", RegressionCommand, [] { Regression()->ffnen1Click(); });
    add("Regression/Save", RegressionCommand, [] { Regression()->Speichern1Click(); });
    add("Regression/SaveAs", RegressionCommand, [] { Regression()->Speichernunter1Click(); });
    add("Regression/SaveAsOnASlowDisk", RegressionCommand, OnASlowDisk([] { Regression()->Speichernunter1Click(); }));
    add("Regression/New", RegressionCommand, [] { Regression()->M_NeuClick(); });
    add("Regression/Delete", RegressionCommand, [] { Regression()->Btn_LoeschenClick(); });
    add("Regression/Replace", RegressionCommand, [] { Regression()->Btn_ErsetzenClick(); });
    add("Regression/DeleteAll", RegressionCommand, [] { Regression()->Btn_Alles_LoeschClick(); });
    add("Regression/CalculateEachKind", RegressionCommand, [] {
        for (int kind = 0; kind < 6; ++kind) {
            Regression()->Lb_Regress_Art->setCurrentRow(kind);
            Regression()->Btn_BerechnenClick();
        }
    });
    add("Regression/Graph", RegressionCommand, [] { Regression()->Btn_GraphClick(); });
    add("Regression/Print", RegressionCommand, [] { Regression()->Drucken1Click(); });
    add("Regression/Copy", RegressionCommand, [] { CopyFormToClipboard(Regression()); });

    add("Correlation/Open", CorrelationCommand, [] { Correlation()->ffnen1Click(); });
    add("Correlation/Save", CorrelationCommand, [] { Correlation()->M_SpeichernClick(); });
    add("Correlation/SaveOnASlowDisk", CorrelationCommand, OnASlowDisk([] { Correlation()->M_SpeichernClick(); }));
    add("Correlation/Delete", CorrelationCommand, [] { Correlation()->Btn_LoeschenClick(); });
    add("Correlation/Replace", CorrelationCommand, [] { Correlation()->Btn_ErsetzenClick(); });
    add("Correlation/DeleteAll", CorrelationCommand, [] { Correlation()->Btn_Alles_LoeschClick(); });
    add("Correlation/Calculate", CorrelationCommand, [] { Correlation()->Btn_BerechnenClick(); });
    add("Correlation/Graph", CorrelationCommand, [] { Correlation()->Btn_GraphClick(); });
    add("Correlation/Print", CorrelationCommand, [] { Correlation()->Drucken1Click(); });
    add("Correlation/Copy", CorrelationCommand, [] { CopyFormToClipboard(Correlation()); });
}

} // namespace

int main(int argc, char** argv) {
    return RunInProgram(argc, argv, nullptr, [] {
        Register();
        return true;
    });
}
