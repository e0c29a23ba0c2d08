// Every command of the statistics window on ten million values, one after the other in one process as a user
// runs them: Open, Delete and Replace of one value, Save as (also on a slow disk), Calculate, Print results, Print
// measured values (the preview paged through, Cancel in its layout again and again, Cancel in its print to a PDF file,
// its first pages and, when asked for, all its pages printed to a PDF file and many pages cancelled while the file is
// written), Graph, Copy to clipboard, Cancel of a Save and of an Open, Open again, New, and Delete all. Each reports
// the longest the window's events waited (between two turns of the event loop, from the command's start to its end and
// the events that follow it; apart, from a Cancel on) and the process's peak memory so far. The value file is written
// before the first command and adds nothing to the figures. Run this program on its own for a true peak: the benchmarks
// depend on each other and run in their order.
#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchApp.h"

#include <memory>

#include "analysis/GraphWindow.h"
#include "analysis/StatisticsWindow.h"
#include "frame/ListPrinter.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "platform/IniFile.h"
#include "platform/ReportPreview.h"
#include "platform/SafeFile.h"

namespace {

constexpr int ValueCount = 10'000'000;
// The events after a command are watched this long: a list laid out late holds them then.
constexpr int SettleMs = 1500;

// The longest time between two turns of the event loop: a timer of no interval fires at every turn.
class EventGapMeter {
public:
    EventGapMeter() {
        tick_.setInterval(0);
        QObject::connect(&tick_, &QTimer::timeout, [this] { Tick(); });
        clock_.start();
        last_ = clock_.elapsed();
        tick_.start();
    }
    // The gap up to now counts as well; then the events that follow the command are watched.
    qint64 Finish() {
        Tick();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < SettleMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        Tick();
        return longest_;
    }
    // From now on the gaps are also kept apart (what a Cancel leaves to do): the longest since, or -1 when never
    // marked.
    void Mark() {
        Tick();
        longestSinceMark_ = 0;
    }
    qint64 LongestSinceMark() const { return longestSinceMark_; }

private:
    void Tick() {
        const qint64 now = clock_.elapsed();
        longest_ = std::max(longest_, now - last_);
        if (longestSinceMark_ >= 0) longestSinceMark_ = std::max(longestSinceMark_, now - last_);
        last_ = now;
    }
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    qint64 longestSinceMark_ = -1;
};

struct Program {
    QTemporaryDir dir;
    std::unique_ptr<IniFile> ini;
    QString valueFile, savedFile, slowFile, newFile, chosen;
    // When set, the next progress dialog that shows is cancelled (only once it shows this step, when given).
    bool cancelNext = false;
    QString cancelStep;
};
Program* program = nullptr;

TStatisticsWindow* Window() {
    EnsureForm(StatisticsWindow);
    StatisticsWindow->show();
    return StatisticsWindow;
}

// Runs the command once under the meter and reports its figures.
void RunCommand(benchmark::State& state, const std::function<bool(TStatisticsWindow*)>& command) {
    TStatisticsWindow* w = Window();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        EventGapMeter meter;
        QTimer canceller;
        canceller.setInterval(20);
        QObject::connect(&canceller, &QTimer::timeout, [w, &meter] {
            if (!program->cancelNext) return;
            for (auto* progress : w->findChildren<QProgressDialog*>())
                if (progress->isVisible() &&
                    (program->cancelStep.isEmpty() || progress->labelText() == program->cancelStep)) {
                    progress->cancel();
                    program->cancelNext = false;
                    meter.Mark();
                }
        });
        canceller.start();
        const bool done = command(w);
        const qint64 longest = meter.Finish();
        program->cancelNext = false; // a command that showed no dialog leaves no Cancel for the next
        state.counters["longest_wait_ms"] = double(longest);
        if (meter.LongestSinceMark() >= 0)
            state.counters["longest_wait_after_cancel_ms"] = double(meter.LongestSinceMark());
        if (!done) state.SkipWithError("the command did not do what it should");
    }
    state.counters["peak_MB"] = PeakMegabytes();
    state.counters["values"] = double(w->Lb_Werte->count());
}

// Also Open again, the same file over the same values.
void BM_Open(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        program->chosen = program->valueFile;
        w->ffnen1Click();
        return w->Lb_Werte->count() == ValueCount;
    });
}

void BM_DeleteOne(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        w->Lb_Werte->setCurrentRow(ValueCount / 2);
        w->Btn_LoeschenClick();
        return w->Lb_Werte->count() == ValueCount - 1 && w->ValueTexts.size() == ValueCount - 1;
    });
}

void BM_ReplaceOne(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        w->Lb_Werte->setCurrentRow(ValueCount / 3);
        w->Ed_Eingabe->SetText(QStringLiteral("1.5"));
        w->Btn_ErsetzenClick();
        return w->ValueTexts.at(ValueCount / 3) == QStringLiteral("1.5") ||
               w->ValueTexts.at(ValueCount / 3).startsWith(QStringLiteral("1.5"));
    });
}

void BM_SaveAs(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        program->chosen = program->savedFile;
        w->Speichernunter1Click();
        return !w->Modified() && QFile(program->savedFile).size() > ValueCount;
    });
}

// The same on a loaded disk, whose flushes took 138 to 669 ms where this was measured: each flush of the save (of the
// file and of its folder) is made that much longer.
void BM_SaveAsSlowDisk(benchmark::State& state) {
    constexpr int SlowFlushMs = 700;
    SetSafeWriteFlushDelayForTest(SlowFlushMs);
    RunCommand(state, [](TStatisticsWindow* w) {
        program->chosen = program->slowFile;
        w->Speichernunter1Click();
        return !w->Modified() && QFile(program->slowFile).size() > ValueCount;
    });
    SetSafeWriteFlushDelayForTest(0);
}

void BM_SaveCancelled(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        w->Lb_Werte->setCurrentRow(1);
        w->Btn_LoeschenClick();
        program->cancelNext = true;
        w->Speichern1Click();
        return true;
    });
}

void BM_Calculate(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        w->Btn_BerechnenClick(w->Btn_Berechnen);
        return w->StatisticsValid;
    });
}

void BM_PrintResults(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        w->Ergebnissedrucken1Click();
        return w->StatisticsValid;
    });
}

// Print measured values up to the preview shown, paged to the last page and back to the first, and closed.
void BM_PrintValuesPreview(benchmark::State& state) {
    int pages = 0;
    ReportPreviewHook = [&pages](ReportPreviewDialog& dialog) {
        dialog.show();
        QCoreApplication::processEvents();
        dialog.setCurrentPage(dialog.pageCount());
        QCoreApplication::processEvents();
        pages = dialog.currentPage();
        dialog.setCurrentPage(1);
        QCoreApplication::processEvents();
        dialog.close();
        return 0;
    };
    RunCommand(state, [&pages](TStatisticsWindow* w) {
        w->Kennzahlendrucken1Click();
        return pages > ValueCount / 100;
    });
    ReportPreviewHook = [](ReportPreviewDialog&) { return 0; };
    state.counters["pages"] = pages;
}

// Print measured values cancelled in its layout, again and again: no preview, and the memory does not grow.
void BM_PrintValuesCancelled(benchmark::State& state) {
    constexpr int Repeats = 5;
    bool previewed = false;
    ReportPreviewHook = [&previewed](ReportPreviewDialog&) {
        previewed = true;
        return 0;
    };
    ReportProgressDelayMs = 0;
    RunCommand(state, [&previewed](TStatisticsWindow* w) {
        for (int i = 0; i < Repeats; ++i) {
            program->cancelNext = true;
            w->Kennzahlendrucken1Click();
        }
        return !previewed;
    });
    ReportProgressDelayMs = WorkProgress::DefaultDelayMs;
    ReportPreviewHook = [](ReportPreviewDialog&) { return 0; };
}

// Print measured values printed from the preview into a PDF file and cancelled once its progress shows: no file.
void BM_PrintValuesPrintCancelled(benchmark::State& state) {
    const QString pdf = program->dir.filePath(QStringLiteral("values.pdf"));
    PrintDialogHook = [&pdf](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    ReportPreviewHook = [](ReportPreviewDialog& dialog) {
        program->cancelNext = true;
        dialog.print();
        return 0;
    };
    RunCommand(state, [&pdf](TStatisticsWindow* w) {
        w->Kennzahlendrucken1Click();
        return !QFile::exists(pdf);
    });
    PrintDialogHook = nullptr;
    ReportPreviewHook = [](ReportPreviewDialog&) { return 0; };
}

// The print dialog prints into the PDF file pdf: its first pages, or (0) every page.
void PrintPagesInto(const QString& pdf, int pages) {
    PrintDialogHook = [pdf, pages](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        if (pages > 0) {
            dialog.printer()->setPrintRange(QPrinter::PageRange);
            dialog.printer()->setFromTo(1, pages);
        }
        return int(QDialog::Accepted);
    };
}

// Print measured values printed from the preview into a PDF file: its first pages as chosen in the print dialog, or
// (0) every page. The whole print of ten million values takes some minutes and writes a file of about 400 MB; it
// runs only when QUARVELO_BENCH_WHOLE_PRINT=1 is set.
void BM_PrintValuesPages(benchmark::State& state) {
    const int pages = int(state.range(0));
    if (pages == 0 && qEnvironmentVariableIntValue("QUARVELO_BENCH_WHOLE_PRINT") != 1) {
        state.SkipWithError("left out: set QUARVELO_BENCH_WHOLE_PRINT=1 for the whole print");
        return;
    }
    const QString pdf = program->dir.filePath(QStringLiteral("printed-pages.pdf"));
    PrintPagesInto(pdf, pages);
    int laidOut = 0;
    ReportPreviewHook = [&laidOut](ReportPreviewDialog& dialog) {
        laidOut = dialog.pageCount();
        dialog.print();
        return 0;
    };
    RunCommand(state, [&pdf](TStatisticsWindow* w) {
        w->Kennzahlendrucken1Click();
        return QFile(pdf).size() > 1000;
    });
    state.counters["pages"] = pages > 0 ? pages : laidOut;
    state.counters["file_MB"] = double(QFile(pdf).size()) / (1024 * 1024);
    QFile::remove(pdf);
    PrintDialogHook = nullptr;
    ReportPreviewHook = [](ReportPreviewDialog&) { return 0; };
}

// Print measured values printed from the preview into a PDF file, its first pages (or, 0, all of them), cancelled
// once the pages are drawn and the file is being written: no file, and the working file of the pages (some hundred
// megabytes) goes. Runs only when QUARVELO_BENCH_WHOLE_PRINT=1 is set: the pages alone take minutes.
void BM_PrintValuesCancelledInWrite(benchmark::State& state) {
    const int pages = int(state.range(0));
    if (qEnvironmentVariableIntValue("QUARVELO_BENCH_WHOLE_PRINT") != 1) {
        state.SkipWithError("left out: set QUARVELO_BENCH_WHOLE_PRINT=1 for a print of many pages");
        return;
    }
    const QString pdf = program->dir.filePath(QStringLiteral("cancelled-in-write.pdf"));
    PrintPagesInto(pdf, pages);
    ReportPreviewHook = [](ReportPreviewDialog& dialog) {
        program->cancelNext = true;
        program->cancelStep = QStringLiteral("Writing the file ...");
        dialog.print();
        return 0;
    };
    RunCommand(state, [&pdf](TStatisticsWindow* w) {
        w->Kennzahlendrucken1Click();
        return !QFile::exists(pdf);
    });
    program->cancelStep.clear();
    PrintDialogHook = nullptr;
    ReportPreviewHook = [](ReportPreviewDialog&) { return 0; };
}

void BM_OpenCancelled(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        program->chosen = program->valueFile;
        program->cancelNext = true;
        w->ffnen1Click();
        return true;
    });
}

void BM_Graph(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        // Classes the histogram takes: the values spread over some thousands.
        w->Ed_Klasse->SetText(QStringLiteral("10"));
        // The graph window is closed once it has shown and painted its histogram.
        bool shown = false;
        QTimer closer;
        closer.setInterval(50);
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            if (!GraphWindow || !GraphWindow->isVisible()) return;
            shown = true;
            GraphWindow->close();
        });
        closer.start();
        w->Btn_GraphClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown && w->ClassCounts.size() > 1;
    });
}

void BM_Copy(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        QGuiApplication::clipboard()->clear();
        w->DarstellunginZwischenablagekopieren1Click();
        return !QGuiApplication::clipboard()->image().isNull();
    });
}

void BM_New(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        program->chosen = program->newFile;
        w->M_NeuClick();
        return w->Lb_Werte->count() == 0 && w->ValueTexts.isEmpty() && QFile(program->newFile).size() == 0;
    });
}

void BM_DeleteAll(benchmark::State& state) {
    RunCommand(state, [](TStatisticsWindow* w) {
        w->Btn_Alles_LoeschClick();
        return w->Lb_Werte->count() == 0 && w->ValueTexts.isEmpty();
    });
}

bool SetUp() {
    program = new Program;
    program->ini = SetUpProgramFolder(program->dir.path());
    program->valueFile = program->dir.filePath(QStringLiteral("ten-million.anf"));
    program->savedFile = program->dir.filePath(QStringLiteral("saved.anf"));
    program->newFile = program->dir.filePath(QStringLiteral("new.anf"));
    program->slowFile = program->dir.filePath(QStringLiteral("saved-slowly.anf"));
    if (!WriteMeasuredValueFile(program->valueFile, ValueCount, 71)) return false;
    TStatisticsWindow::FileDialogHook = [](const QString&, bool) { return program->chosen; };
    ShowFileMessage = [](const QString& text) { qWarning("%s", qPrintable(text)); };
    // Every question is answered No (save the changes first?) or, for an existing file, Yes.
    MessageBoxHook = [](QMessageBox& box) -> QAbstractButton* {
        if (QAbstractButton* no = box.button(QMessageBox::No)) return no;
        return box.buttons().value(0);
    };
    ReportPreviewHook = [](ReportPreviewDialog&) { return 0; };
    return true;
}

void TearDown() {
    if (GraphWindow) GraphWindow->close();
    if (StatisticsWindow) StatisticsWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TStatisticsWindow::FileDialogHook = nullptr;
    MessageBoxHook = nullptr;
    ReportPreviewHook = nullptr;
    GlobalIni = nullptr;
    delete program;
}

} // namespace

// In this order: each command works on what the one before left.
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DeleteOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ReplaceOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SaveAs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SaveAsSlowDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_SaveCancelled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Calculate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PrintResults)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PrintValuesPreview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PrintValuesCancelled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PrintValuesPrintCancelled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PrintValuesPages)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PrintValuesPages)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PrintValuesCancelledInWrite)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PrintValuesCancelledInWrite)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Graph)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_OpenCancelled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Open)->Name("BM_OpenAgain")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_New)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Open)->Name("BM_OpenThird")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_DeleteAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    return RunInProgram(argc, argv, nullptr, SetUp, TearDown);
}
