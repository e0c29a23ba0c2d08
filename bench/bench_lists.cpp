// The windows over the reference lists reading and showing a list: the shipped files, and files the readers take up
// to their size limit with one line of 3.9 MB (a material name, a term, a unit name). Each benchmark opens the window
// on its file and waits for its first paint (BM_Open...), or clicks from the shown quantity to another and back, with
// the paint after each (BM_ClickBack...): the time the window does not answer. BM_UseMaterials and BM_DeleteMaterials
// add and delete an entry in a materials file near the limit, each to the paint of the list shown again. The units
// window is opened and clicked on files near the limit too: empty lines before its first section or after its last
// (taken), and nothing but empty lines (refused). The counter longest_hold_ms is the longest time in which no event
// ran: what a user sees as the window hanging.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchApp.h"

#include <algorithm>
#include <memory>
#include <string>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_numbers.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/TabListBox.h"
#include "reference/MaterialConstants.h"
#include "reference/MeasuringUnits.h"
#include "reference/PhysicalTerms.h"

namespace {

constexpr qsizetype LongLineChars = 3'900'000;
constexpr int PaintTimeoutMs = 120'000;

enum class Window { Materials, Terms, Units };

const char* FileOf(Window window) {
    return window == Window::Materials ? "Matconst.emm" : window == Window::Terms ? "Phys.ems" : "Einheiten.emm";
}

QString ShippedFile(Window window) {
    return QStringLiteral(QUARVELO_PROGRAM_DIR "/Lists/") + QLatin1String(FileOf(window));
}

// The plain lines stored scrambled, each ended by CR LF, as the writers lay them (written here byte by byte, so that
// no writer's rule stands between the benchmark and a line of any length).
QByteArray ListBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        QByteArray stored;
        Cp1252::encode(ScrambleWithKey(line, ListKeyIndex), stored);
        bytes += stored + "\r\n";
    }
    return bytes;
}

// The shipped list with one line of LongLineChars characters in what the window shows first.
QByteArray WithLongLine(Window window) {
    QFile shipped(ShippedFile(window));
    if (!shipped.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> stored = shipped.readAll().split('\n');
    stored.removeLast(); // after the last line end
    QStringList lines;
    for (QByteArray& line : stored) {
        line.chop(1); // its CR
        lines << UnscrambleWithKey(Cp1252::decode(line), ListKeyIndex);
    }
    // A name that sorts first, so that its row is painted.
    const QString longText(LongLineChars, u'A');
    if (window == Window::Terms) {
        lines.insert(1, longText + QStringLiteral("   word"));
    } else {
        // A name with its value, first in the first section.
        lines.insert(1, longText);
        lines.insert(2, QStringLiteral("1"));
    }
    return ListBytes(lines);
}

struct Folder {
    QTemporaryDir dir;
    std::unique_ptr<IniFile> ini;
};

bool WriteList(Window window, const QByteArray& bytes) {
    QFile file(QDir(ProgramDir).filePath(QStringLiteral("Lists/") + QLatin1String(FileOf(window))));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QDialog* Open(Window window) {
    if (window == Window::Materials) return new TMaterialConstantsWindow;
    if (window == Window::Terms) return new TPhysicalTermsWindow;
    return new TMeasuringUnitsWindow;
}

// Processes events until the window has painted once more.
class PaintSeen : public QObject {
public:
    QPointer<QWidget> Window;
    bool Seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && Window && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == Window)
            Seen = true;
        return false;
    }
};

// Sees how long the events were held: a timer due at once is run at every turn of the event loop, and the longest time
// between two of its turns is the longest the window did not answer.
class HoldWatch {
public:
    HoldWatch() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Turn(); });
    }
    void Start() {
        longest_ = 0;
        clock_.start();
        timer_.start();
    }
    // The longest hold in milliseconds, up to now.
    double Stop() {
        Turn();
        timer_.stop();
        return double(longest_) / 1e6;
    }

private:
    void Turn() {
        longest_ = std::max(longest_, clock_.nsecsElapsed());
        clock_.start();
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

// Then lets the work the paint left for later run (the lists lay their items out after a timer) and paints the
// whole window once more, every visible row of its lists included: what a user waits for.
bool WaitForPaint(PaintSeen& paint) {
    QElapsedTimer timer;
    timer.start();
    while (!paint.Seen && !timer.hasExpired(PaintTimeoutMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    constexpr int Rounds = 3;
    for (int i = 0; i < Rounds; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (paint.Window) benchmark::DoNotOptimize(paint.Window->grab());
    return paint.Seen;
}

// The rows the window lists: none where it refused the file.
int Rows(QDialog* form) {
    if (auto* materials = qobject_cast<TMaterialConstantsWindow*>(form)) return materials->Lb_Rechts->count();
    if (auto* units = qobject_cast<TMeasuringUnitsWindow*>(form)) return units->ListBox1->count();
    if (auto* terms = qobject_cast<TPhysicalTermsWindow*>(form)) return terms->ListBox1->count();
    return 0;
}

// Opens the window on the file and waits for its first paint.
void OpenAndShow(benchmark::State& state, Window window, const QByteArray& bytes) {
    if (!WriteList(window, bytes)) {
        state.SkipWithError("the list was not written");
        return;
    }
    state.counters["bytes"] = double(bytes.size());
    PaintSeen paint;
    qApp->installEventFilter(&paint);
    HoldWatch hold;
    double longestHold = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        hold.Start();
        QDialog* form = Open(window);
        paint.Window = form;
        paint.Seen = false;
        form->show();
        const bool painted = WaitForPaint(paint);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        longestHold = std::max(longestHold, hold.Stop());
        state.counters["longest_hold_ms"] = longestHold;
        state.counters["rows"] = double(Rows(form));
        delete form;
        if (!painted) {
            state.SkipWithError("never painted");
            break;
        }
    }
    qApp->removeEventFilter(&paint);
}

// With the window open on the file: from the quantity shown (the direction, for the dictionary) to another and back,
// each followed by its paint.
void ClickBack(benchmark::State& state, Window window, const QByteArray& bytes) {
    if (!WriteList(window, bytes)) {
        state.SkipWithError("the list was not written");
        return;
    }
    QDialog* form = Open(window);
    PaintSeen paint;
    paint.Window = form;
    qApp->installEventFilter(&paint);
    form->show();
    WaitForPaint(paint);
    const auto click = [form](int to) {
        if (auto* materials = qobject_cast<TMaterialConstantsWindow*>(form))
            materials->Lb_Links->setCurrentRow(to);
        else if (auto* units = qobject_cast<TMeasuringUnitsWindow*>(form))
            units->Lb_Links->setCurrentRow(to);
        else if (auto* terms = qobject_cast<TPhysicalTermsWindow*>(form))
            (to == 0 ? terms->RadioButton2 : terms->RadioButton1)->click();
    };
    const int shown =
        window == Window::Materials ? qobject_cast<TMaterialConstantsWindow*>(form)->Lb_Links->currentRow() : 0;
    HoldWatch hold;
    double longestHold = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        hold.Start();
        for (const int to : {shown == 0 ? 1 : 0, shown}) {
            paint.Seen = false;
            click(to);
            form->update();
            WaitForPaint(paint);
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        longestHold = std::max(longestHold, hold.Stop());
        state.counters["longest_hold_ms"] = longestHold;
    }
    qApp->removeEventFilter(&paint);
    delete form;
}

// The materials file with one section of count short pairs and the 31 other sections empty: a file of many lines.
QByteArray ManyEntries(int count) {
    QStringList lines{QStringLiteral("[1] Atomic radius")};
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("M%1").arg((i * 7919) % count, 6, 10, QChar(u'0')) << QString::number(i % 1000);
    for (int n = 2; n <= MaterialQuantityCount; ++n)
        lines << QStringLiteral("[%1]").arg(n);
    return ListBytes(lines);
}

// The dictionary with count term pairs after its heading line, in no order: a file of many lines.
QByteArray ManyTerms(int count) {
    QStringList lines{QStringLiteral("Deutsch   English")};
    for (int i = 0; i < count; ++i) {
        const int k = int((qint64(i) * 7919) % count);
        lines << QStringLiteral("Begriff%1   term%2").arg(k, 6, 10, QChar(u'0')).arg(count - k, 6, 10, QChar(u'0'));
    }
    return ListBytes(lines);
}

QByteArray Shipped(Window window) {
    QFile file(ShippedFile(window));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped materials with count more entries, in no order, at the end of the first section (the one the window
// opens on): with 150,000 a file near the readers' limit.
QByteArray ShippedWithEntries(int count) {
    const QByteArray shipped = Shipped(Window::Materials);
    QStringList lines;
    for (QByteArray line : shipped.split('\n')) {
        line.chop(1); // its CR
        lines << UnscrambleWithKey(Cp1252::decode(line), ListKeyIndex);
    }
    lines.removeLast(); // after the last line end
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        const int k = int((qint64(i) * 7919) % count);
        entries << QStringLiteral("Alloy no. %1").arg(k, 6, 10, QChar(u'0')) << QString::number(k % 10'000);
    }
    const qsizetype next =
        std::find_if(lines.begin(), lines.end(), [](const QString& line) { return IsSectionHeader(line, 2); }) -
        lines.begin();
    lines = lines.mid(0, next) + entries + lines.mid(next);
    return ListBytes(lines);
}

// Use (a new material with its value) or Delete (the first row) in the window open on the large section: the whole
// command, from the click to the paint of the list shown again. The file grows or shrinks by one entry each time.
void Change(benchmark::State& state, bool remove, int count) {
    const QByteArray bytes = ShippedWithEntries(count);
    if (bytes.size() > MaxTextFileBytes || !WriteList(Window::Materials, bytes)) {
        state.SkipWithError("the list was not written");
        return;
    }
    state.counters["bytes"] = double(bytes.size());
    auto* form = new TMaterialConstantsWindow;
    PaintSeen paint;
    paint.Window = form;
    qApp->installEventFilter(&paint);
    form->show();
    WaitForPaint(paint);
    HoldWatch hold;
    double longestHold = 0;
    int made = 0;
    for (auto _ : state) {
        const int before = form->Lb_Rechts->count();
        if (remove) {
            form->Lb_Rechts->setCurrentRow(0);
        } else {
            form->Edit1->setText(QStringLiteral("Zinc alloy %1").arg(++made));
            form->Ed_Wert->setText(QStringLiteral("42"));
        }
        QElapsedTimer timer;
        timer.start();
        hold.Start();
        paint.Seen = false;
        (remove ? form->Btn_Loeschen : form->Btn_Uebernehmen)->click();
        form->update();
        WaitForPaint(paint);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        longestHold = std::max(longestHold, hold.Stop());
        state.counters["longest_hold_ms"] = longestHold;
        state.counters["rows"] = double(form->Lb_Rechts->count());
        if (form->Lb_Rechts->count() != before + (remove ? -1 : 1)) {
            state.SkipWithError("the list does not show the change");
            break;
        }
    }
    qApp->removeEventFilter(&paint);
    delete form;
}

// The shipped units list with empty lines near the readers' limit: before its first section (ended CR LF) or after its
// last (ended LF, as another editor ends them), or nothing but empty lines.
QByteArray UnitsWithEmptyLines(const std::string& where) {
    const QByteArray shipped = Shipped(Window::Units);
    const qint64 room = MaxTextFileBytes - shipped.size();
    if (where == "before") return QByteArray("\r\n").repeated(room / 2) + shipped;
    if (where == "after") return shipped + QByteArray(room - room % 2, '\n');
    return QByteArray("\r\n").repeated(MaxTextFileBytes / 2);
}

void RegisterUnitsNearLimit(const char* name, void (*run)(benchmark::State&, Window, const QByteArray&),
                            const std::string& where) {
    benchmark::RegisterBenchmark(
        (std::string(name) + "/empty lines " + where).c_str(),
        [run, where](benchmark::State& state) { run(state, Window::Units, UnitsWithEmptyLines(where)); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
}

void RegisterChange(const char* name, bool remove, int count) {
    benchmark::RegisterBenchmark((std::string(name) + "/entries:" + std::to_string(count)).c_str(),
                                 [remove, count](benchmark::State& state) { Change(state, remove, count); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
}

void Register(const char* name, void (*run)(benchmark::State&, Window, const QByteArray&), Window window,
              bool longLine) {
    benchmark::RegisterBenchmark(name,
                                 [run, window, longLine](benchmark::State& state) {
                                     run(state, window, longLine ? WithLongLine(window) : Shipped(window));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
}

// The materials of one quantity or the dictionary with count entries: each run is long, so it runs once.
void RegisterMany(const char* name, void (*run)(benchmark::State&, Window, const QByteArray&), Window window,
                  int count) {
    benchmark::RegisterBenchmark((std::string(name) + "/entries:" + std::to_string(count)).c_str(),
                                 [run, window, count](benchmark::State& state) {
                                     run(state, window,
                                         window == Window::Terms ? ManyTerms(count) : ManyEntries(count));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
}

} // namespace

int main(int argc, char** argv) {
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.startsWith(QStringLiteral("This plugin does not support"))) previous(type, context, message);
    });
    Folder here;
    const auto setUp = [&here] {
        if (!here.dir.isValid()) return false;
        here.ini = SetUpProgramFolder(here.dir.path());
        if (!QDir(here.dir.path()).mkpath(QStringLiteral("Lists"))) return false;
        // A refused list says so in a box, answered at once.
        MessageBoxHook = [](QMessageBox&) -> QAbstractButton* { return nullptr; };
        Register("BM_OpenMaterials/shipped", OpenAndShow, Window::Materials, false);
        Register("BM_OpenMaterials/line of 3.9 MB", OpenAndShow, Window::Materials, true);
        Register("BM_ClickBackMaterials/shipped", ClickBack, Window::Materials, false);
        Register("BM_ClickBackMaterials/line of 3.9 MB", ClickBack, Window::Materials, true);
        for (const int count : {10'000, 50'000, 270'000})
            RegisterMany("BM_OpenMaterials", OpenAndShow, Window::Materials, count);
        RegisterMany("BM_ClickBackMaterials", ClickBack, Window::Materials, 270'000);
        Register("BM_OpenTerms/shipped", OpenAndShow, Window::Terms, false);
        Register("BM_OpenTerms/line of 3.9 MB", OpenAndShow, Window::Terms, true);
        for (const int count : {10'000, 50'000, 140'000})
            RegisterMany("BM_OpenTerms", OpenAndShow, Window::Terms, count);
        RegisterMany("BM_ClickBackTerms", ClickBack, Window::Terms, 140'000);
        Register("BM_ClickBackTerms/shipped", ClickBack, Window::Terms, false);
        Register("BM_ClickBackTerms/line of 3.9 MB", ClickBack, Window::Terms, true);
        Register("BM_OpenUnits/shipped", OpenAndShow, Window::Units, false);
        Register("BM_OpenUnits/line of 3.9 MB", OpenAndShow, Window::Units, true);
        Register("BM_ClickBackUnits/shipped", ClickBack, Window::Units, false);
        Register("BM_ClickBackUnits/line of 3.9 MB", ClickBack, Window::Units, true);
        for (const char* where : {"before", "after", "only"}) {
            RegisterUnitsNearLimit("BM_OpenUnits", OpenAndShow, where);
            RegisterUnitsNearLimit("BM_ClickBackUnits", ClickBack, where);
        }
        RegisterChange("BM_UseMaterials", false, 150'000);
        RegisterChange("BM_DeleteMaterials", true, 150'000);
        return true;
    };
    const auto tearDown = [] { MessageBoxHook = nullptr; };
    return RunInProgram(argc, argv, nullptr, setUp, tearDown);
}
