#pragma once
// Every benchmark runs the way the program runs: inside a QApplication that has shown and painted a window
// (Qt's own code has run and left the processor in the state it leaves it in), with the whole library linked.
// Benchmarks report CPU time; each consumes its results.
#include <benchmark/benchmark.h>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

class IniFile;

// Runs the benchmarks of the filter given on the command line (all by default) inside the program's
// process; reporter may be null. setUp runs once the application is up (it may register benchmarks; false
// ends the run), tearDown after the benchmarks, while the application still stands. Returns main's exit code.
int RunInProgram(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr,
                 const std::function<bool()>& setUp = {}, const std::function<void()>& tearDown = {});

// Shows a window and processes its events until it has been painted: the state every frame of the program
// starts from.
void ShowAndPaintWindow();

// Makes folder the program's folder, with a Global.ini there as the global ini file, and builds what every
// window needs (message table, shared bitmaps). The ini file must be kept while windows use it.
std::unique_ptr<IniFile> SetUpProgramFolder(const QString& folder);

// The largest resident set of the process so far, in megabytes.
double PeakMegabytes();

// Writes count measured values of varying widths and signs as the statistics window saves them (six decimals, CR LF),
// in pieces, so that the file adds nothing to the peak memory of the process. False when it could not be written.
bool WriteMeasuredValueFile(const QString& name, int count, unsigned seed);

// Prints as the console does and keeps each benchmark's CPU time (in its own unit) by name, for the ratio
// tables. With --benchmark_repetitions the median of the repetitions is kept.
class TimeCollector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpuTime;
    void ReportRuns(const std::vector<Run>& runs) override;
    // The time of name, or a negative value when it did not run.
    double Time(const std::string& name) const;
};
