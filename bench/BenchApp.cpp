#include "BenchApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QThread>
#include <QWidget>

#include <memory>
#include <random>

#include <sys/resource.h>

#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "platform/IniFile.h"

namespace {

// A window with a gradient and text: the drawing paths the program's windows use.
class PaintedWindow : public QWidget {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, Qt::darkBlue);
        g.setColorAt(1, Qt::white);
        p.fillRect(rect(), g);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(rect().adjusted(20, 20, -20, -20));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Quarvelo"));
        painted = true;
    }
};

std::unique_ptr<PaintedWindow> window;

} // namespace

void ShowAndPaintWindow() {
    if (!window) {
        window = std::make_unique<PaintedWindow>();
        // A widget must go before the application does, also where main keeps its own application object.
        qAddPostRoutine([] { window.reset(); });
    }
    window->resize(640, 480);
    window->show();
    window->painted = false;
    window->update();
    QElapsedTimer timer;
    timer.start();
    constexpr int MaxWaitMs = 2000;
    while (!window->painted && timer.elapsed() < MaxWaitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    // Its image reaches the screen through the backing store as well.
    window->repaint();
    QCoreApplication::processEvents();
}

int RunInProgram(int argc, char** argv, benchmark::BenchmarkReporter* reporter, const std::function<bool()>& setUp,
                 const std::function<void()>& tearDown) {
    QApplication app(argc, argv);
    ShowAndPaintWindow();
    if (setUp && !setUp()) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tearDown) tearDown();
    window.reset();
    return 0;
}

void TimeCollector::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median))
            cpuTime[run.run_name.str()] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

double TimeCollector::Time(const std::string& name) const {
    const auto it = cpuTime.find(name);
    return it == cpuTime.end() ? -1 : it->second;
}

std::unique_ptr<IniFile> SetUpProgramFolder(const QString& folder) {
    ProgramDir = folder;
    auto ini = std::make_unique<IniFile>(folder + QStringLiteral("/Global.ini"));
    GlobalIni = ini.get();
    BuildMessageTable();
    CreateSharedBitmaps();
    return ini;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

bool WriteMeasuredValueFile(const QString& name, int count, unsigned seed) {
    constexpr int ValuesPerPiece = 100'000;
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly)) return false;
    std::mt19937_64 gen(seed);
    std::normal_distribution<double> dist(20.0, 400.0);
    for (int written = 0; written < count; written += ValuesPerPiece) {
        QByteArray bytes;
        for (int i = 0; i < ValuesPerPiece && written + i < count; ++i)
            bytes += QByteArray::number(dist(gen), 'f', 6) + "\r\n";
        if (file.write(bytes) != bytes.size()) return false;
    }
    return file.flush();
}
