// Opening the windows of the opening table as the main window does: the window created, shown, and its first
// picture painted. One benchmark per window the menus offer (--benchmark_filter picks some, e.g.
// "Planck|Slit"); each reports the best of three openings, the figure a user waits for.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>

#include "BenchApp.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "platform/Skin.h"

#include "../tests/FolderCopy.h"

namespace {

constexpr int Openings = 3;
constexpr int PaintTimeoutMs = 5000;

// A writable copy of the program folder, made the current one, with the main window and the message form
// started in it as the program starts them. Messages are answered at once.
struct Program {
    QTemporaryDir dir;
    std::unique_ptr<TMainWindow> main;
    std::unique_ptr<TMessageWindow> meldung;

    bool Start() {
        if (!dir.isValid() || !CopyFolder(QStringLiteral(QUARVELO_PROGRAM_DIR), dir.path()) ||
            !QDir::setCurrent(dir.path()))
            return false;
        SetVersionKeyFile(dir.filePath(QStringLiteral("version.ini")));
        SetAliasFile(dir.filePath(QStringLiteral("alias.cfg")));
        Skin::apply(*qApp, dir.path());
        ProgramDir = dir.path();
        MessageBoxHook = [](QMessageBox&) -> QAbstractButton* { return nullptr; };
        main = std::make_unique<TMainWindow>();
        meldung = std::make_unique<TMessageWindow>();
        MessageWindow = meldung.get();
        return main->Started();
    }
    void Stop() {
        MessageBoxHook = nullptr;
        main.reset();
        MessageWindow = nullptr;
        meldung.reset();
        SetVersionKeyFile(QString());
        SetAliasFile(QString());
    }

    // The windows of the opening table, by the names of the menu items that open them.
    QStringList Names() const {
        QStringList names;
        for (const QAction* action : main->findChildren<QAction*>())
            if (WindowRegistered(action->objectName()) && main->MenuItem(action->objectName()) == action &&
                action->isEnabled())
                names << action->objectName();
        names.removeDuplicates();
        names.sort();
        return names;
    }
};

// Times the opening of one window up to its first paint (of the window itself or any widget in it) being done:
// the first event after it. A window that starts a loop of its own on opening is then asked to close, so the
// loop ends and the benchmark goes on.
class FirstPaint : public QObject {
public:
    QPointer<QWidget> Window;
    QElapsedTimer Since;
    bool SawPaint = false;
    qint64 PaintedNs = -1;

    void Note() {
        if (!SawPaint || PaintedNs >= 0) return;
        PaintedNs = Since.nsecsElapsed();
        if (Window) QMetaObject::invokeMethod(Window, "close", Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (SawPaint) {
            Note();
        } else if (event->type() == QEvent::Paint && Window && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->window() == Window) {
            SawPaint = true;
        }
        return false;
    }
};

void CloseAll(const TMainWindow* main) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != main && w->isWindow() && w->windowType() != Qt::Popup) w->close();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void OpenWindow(benchmark::State& state, const QString& name, const TMainWindow* main) {
    const WindowEntry* entry = FindWindowEntry(name);
    if (!entry) {
        state.SkipWithError("not in the opening table");
        return;
    }
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    for (auto _ : state) {
        paint.SawPaint = false;
        paint.PaintedNs = -1;
        paint.Since.start();
        QWidget* window = entry->Ensure();
        if (!window) {
            state.SkipWithError("no window");
            break;
        }
        paint.Window = window;
        window->show();
        while (paint.PaintedNs < 0 && !paint.Since.hasExpired(PaintTimeoutMs)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            paint.Note();
        }
        if (paint.PaintedNs < 0) {
            state.SkipWithError("never painted");
            break;
        }
        state.SetIterationTime(double(paint.PaintedNs) / 1e9);
        CloseAll(main);
    }
    qApp->removeEventFilter(&paint);
}

double Least(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform's notes on raising windows say nothing about the figures.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.startsWith(QStringLiteral("This plugin does not support"))) previous(type, context, message);
    });
    Program program;
    const auto setUp = [&program] {
        if (!program.Start()) {
            qWarning("the program did not start");
            return false;
        }
        for (const QString& name : program.Names())
            benchmark::RegisterBenchmark(
                ("BM_OpenWindow/" + name.toStdString()).c_str(),
                [name, &program](benchmark::State& state) { OpenWindow(state, name, program.main.get()); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(Openings)
                ->ComputeStatistics("best", Least)
                ->ReportAggregatesOnly(true);
        return true;
    };
    const auto tearDown = [&program] {
        CloseAll(program.main.get());
        program.Stop();
    };
    return RunInProgram(argc, argv, nullptr, setUp, tearDown);
}
