// Every reader of a file the user names, over what is no plain file: a named pipe, a folder and a device. Each
// refuses at once with the reason, waits on nothing and, in a window, changes nothing on screen (the recent
// files included). A reader that waits on the pipe is released by a writer after a while, so that it fails here
// instead of hanging; a reader that hangs elsewhere ends the program through the watchdog.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "analysis/Correlation.h"
#include "analysis/Regression.h"
#include "analysis/SeriesOfMeasurements.h"
#include "analysis/StatisticsWindow.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "platform/Bitmap.h"
#include "platform/IniFile.h"
#include "platform/LineListBox.h"
#include "platform/PictureFiles.h"
#include "platform/RtfReader.h"
#include "platform/SafeFile.h"
#include "tools/FormulaLibrary.h"

#include "../analysis/ToolWindowFixture.h"

namespace {

using namespace std::chrono_literals;

// How long a reader may keep the pipe open before a writer releases it: far longer than any refusal takes.
constexpr auto PipeWait = 3s;
// How long one case may take before the watchdog ends the program.
constexpr auto CaseLimit = 60s;

// Writes two values into the pipe once a reader has waited on it for PipeWait; fired() tells whether it had to.
class PipeGuard {
public:
    explicit PipeGuard(const QString& fifo) : path_(QFile::encodeName(fifo)) {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (wake_.wait_for(lock, PipeWait, [this] { return done_; })) return;
            lock.unlock();
            // Opens only while a reader has the pipe open (or waits in its open).
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) return;
            fired_ = true;
            const char values[] = "1.500000\r\n2.500000\r\n";
            [[maybe_unused]] const ssize_t n = ::write(fd, values, sizeof values - 1);
            ::close(fd);
        });
    }
    ~PipeGuard() { Stop(); }
    void Stop() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool Fired() const { return fired_; }

private:
    QByteArray path_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> fired_ = false;
};

// Ends the program when a case runs longer than CaseLimit: a hung reader fails the run instead of stalling it.
class Watchdog {
public:
    Watchdog() {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            while (!quit_) {
                if (armed_ && std::chrono::steady_clock::now() > deadline_) {
                    std::fprintf(stderr, "FAIL: a reader still runs after %lld s: %s\n",
                                 static_cast<long long>(CaseLimit.count()), name_.constData());
                    std::_Exit(EXIT_FAILURE);
                }
                wake_.wait_for(lock, 100ms);
            }
        });
    }
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Arm(const QByteArray& name) {
        std::lock_guard lock(mutex_);
        name_ = name;
        deadline_ = std::chrono::steady_clock::now() + CaseLimit;
        armed_ = true;
    }
    void Disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    QByteArray name_;
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    bool quit_ = false;
};

enum class Kind { Pipe, Folder, Device };

// Puts the kind at path: a named pipe, a folder, or a link to the device /dev/zero (a link, so that a reader that
// forms partner names from the chosen one finds its suffix).
bool MakeKind(const QString& path, Kind kind) {
    const QByteArray p = QFile::encodeName(path);
    switch (kind) {
    case Kind::Pipe:
        return ::mkfifo(p.constData(), 0600) == 0;
    case Kind::Folder:
        return ::mkdir(p.constData(), 0700) == 0;
    case Kind::Device:
        return ::symlink("/dev/zero", p.constData()) == 0;
    }
    return false;
}

// What a window shows: its title, its labels, its lists and its menu items (the recent files among them).
QStringList Screen(const QWidget* w) {
    QStringList shown{w->windowTitle()};
    for (const QLabel* l : w->findChildren<QLabel*>())
        shown << l->text();
    for (const QListWidget* list : w->findChildren<QListWidget*>())
        shown << Lines(list);
    for (const TLineListBox* list : w->findChildren<TLineListBox*>())
        shown << list->Lines();
    for (const QMenu* menu : w->findChildren<QMenu*>())
        for (const QAction* a : menu->actions())
            shown << a->text();
    return shown;
}

// Opens the window once; the cases share it.
template <class Window> std::function<QWidget*()> Opener(QPointer<Window>& form) {
    return [&form] {
        if (!form) {
            EnsureForm(form);
            form->show();
            QCoreApplication::processEvents();
        }
        return static_cast<QWidget*>(form.data());
    };
}

// The first recent-file item of a File menu.
QAction* RecentItem(QMenu* file) {
    for (QAction* a : file->actions())
        if (a->text().startsWith(QStringLiteral("&1 "))) return a;
    return nullptr;
}

const QByteArray GoodValues = "1.250000\r\n2.250000\r\n";
const QByteArray GoodPairs = " 1.25 2.25 \r\n 3.25 4.25 \r\n";

} // namespace

class TestFileReaders : public QObject, public TToolWindowFixture {
    Q_OBJECT

    // A reader of a file: true when it took the file. For a window, after a good file was loaded; the window is
    // what the case compares before and after.
    struct Reader {
        QString Suffix;
        std::function<QWidget*()> Window; // null for a reader without a window
        std::function<bool(const QString& path, Kind kind)> Read;
    };
    QMap<QString, Reader> readers_;
    // The four value windows: opened, and their File > Open.
    struct ValueWindow {
        QString Suffix;
        std::function<QWidget*()> Window;
        std::function<void()> Open;
    };
    QMap<QString, ValueWindow> valueWindows_;
    // What the window said to the good file loaded before the case: nothing.
    QStringList goodFileMessages_;
    std::unique_ptr<Watchdog> watchdog_;
    int case_ = 0;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void refusesWhatIsNoPlainFile_data();
    void refusesWhatIsNoPlainFile();
    void valueReadersFollowOneRule_data();
    void valueReadersFollowOneRule();
    void textLinesReadAsWritten_data();
    void textLinesReadAsWritten();
};

void TestFileReaders::initTestCase() {
    SetUp(TStatisticsWindow::FileDialogHook);
    const auto chosen = [this](const QString&, bool) { return chosenFile_; };
    TSeriesOfMeasurementsWindow::FileDialogHook = chosen;
    TRegressionWindow::FileDialogHook = chosen;
    TCorrelationWindow::FileDialogHook = chosen;
    watchdog_ = std::make_unique<Watchdog>();
    const QString folder = dir_.path();

    // File > Open of a window, after a good file: what the case sees is the window's screen.
    const auto open = [this](QWidget* w, const QString& good, const QString& path, const std::function<void()>& click) {
        chosenFile_ = good;
        click();
        goodFileMessages_ = FileMessages;
        FileMessages.clear();
        const QStringList before = Screen(w);
        chosenFile_ = path;
        click();
        return Screen(w) != before;
    };
    const auto windowOpen = [open, folder](auto& form, const QString& suffix, const QByteArray& good) {
        Reader r;
        r.Suffix = suffix;
        r.Window = Opener(form);
        r.Read = [&form, open, folder, suffix, good](const QString& path, Kind) {
            const QString goodFile = QDir(folder).filePath(QStringLiteral("good.") + suffix);
            Write(goodFile, good);
            return open(form.data(), goodFile, path, [&form] { form->ffnen1Click(); });
        };
        return r;
    };
    const auto valueWindow = [](auto& form, const QString& suffix) {
        return ValueWindow{suffix, Opener(form), [&form] { form->ffnen1Click(); }};
    };
    valueWindows_[QStringLiteral("statistics")] = valueWindow(StatisticsWindow, QStringLiteral("anf"));
    valueWindows_[QStringLiteral("series")] = valueWindow(SeriesOfMeasurementsWindow, QStringLiteral("mwd"));
    valueWindows_[QStringLiteral("regression")] = valueWindow(RegressionWindow, QStringLiteral("rgf"));
    valueWindows_[QStringLiteral("correlation")] = valueWindow(CorrelationWindow, QStringLiteral("mwd"));

    readers_[QStringLiteral("statistics File > Open")] =
        windowOpen(StatisticsWindow, QStringLiteral("anf"), GoodValues);
    readers_[QStringLiteral("series File > Open")] =
        windowOpen(SeriesOfMeasurementsWindow, QStringLiteral("mwd"), GoodPairs);
    readers_[QStringLiteral("regression File > Open")] = windowOpen(RegressionWindow, QStringLiteral("rgf"), GoodPairs);
    readers_[QStringLiteral("correlation File > Open")] =
        windowOpen(CorrelationWindow, QStringLiteral("mwd"), GoodPairs);

    // A recent-file item whose file was replaced: the file is loaded, becomes the first recent file, is replaced by
    // the kind and chosen from the File menu.
    const auto recent = [this](auto& form, const QString& suffix, const QByteArray& good) {
        Reader r;
        r.Suffix = suffix;
        r.Window = Opener(form);
        r.Read = [this, &form, good](const QString& path, Kind kind) {
            Write(path, good);
            chosenFile_ = path;
            form->ffnen1Click();
            goodFileMessages_ = FileMessages;
            if (!QFile::remove(path) || !MakeKind(path, kind)) return true;
            FileMessages.clear();
            const QStringList before = Screen(form.data());
            QAction* item = RecentItem(form->M_Datei);
            if (!item) return true;
            item->trigger();
            return Screen(form.data()) != before;
        };
        return r;
    };
    readers_[QStringLiteral("statistics recent file")] = recent(StatisticsWindow, QStringLiteral("anf"), GoodValues);
    readers_[QStringLiteral("regression recent file")] = recent(RegressionWindow, QStringLiteral("rgf"), GoodPairs);

    // The readers below the windows, each as its callers use it.
    const auto plain = [this](const QString& suffix, std::function<bool(const QString&)> read) {
        Reader r;
        r.Suffix = suffix;
        r.Read = [read](const QString& path, Kind) { return read(path); };
        return r;
    };
    readers_[QStringLiteral("whole file")] = plain(QStringLiteral("txt"), [](const QString& path) {
        QByteArray bytes;
        return SafeReadFile(path, bytes, MaxTextFileBytes);
    });
    readers_[QStringLiteral("streamed file")] = plain(QStringLiteral("anf"), [](const QString& path) {
        QFile file;
        return SafeOpenFile(path, file, MaxTextFileBytes);
    });
    readers_[QStringLiteral("text and list file")] = plain(QStringLiteral("txt"), [](const QString& path) {
        QStringList lines;
        return LoadTextFile(path, lines);
    });
    readers_[QStringLiteral("reference list")] = plain(QStringLiteral("emm"), [](const QString& path) {
        QStringList lines;
        return LoadScrambledList(path, lines);
    });
    readers_[QStringLiteral("settings")] = plain(QStringLiteral("ini"), [](const QString& path) {
        IniFile ini(path);
        return ini.ReadString(QStringLiteral("Graph"), QStringLiteral("Key"), QStringLiteral("default")) != "default" ||
               LastFileError() == 0;
    });
    readers_[QStringLiteral("document")] = plain(QStringLiteral("rtf"), [](const QString& path) {
        QTextDocument document;
        return RtfReader::LoadFile(path, &document);
    });
    readers_[QStringLiteral("formula library")] = plain(QStringLiteral("fmv"), [](const QString& path) {
        FormulaLibraryData data;
        return LoadLibraryFiles(path, data);
    });
    readers_[QStringLiteral("graph bitmap")] =
        plain(QStringLiteral("bmp"), [](const QString& path) { return !ReadBmpFile(path).isNull(); });
    readers_[QStringLiteral("graph metafile")] =
        plain(QStringLiteral("wmf"), [](const QString& path) { return !ReadWmfFile(path, QSize(100, 100)).isNull(); });
    readers_[QStringLiteral("picture")] = plain(QStringLiteral("bmp"), [](const QString& path) {
        Bitmap picture;
        return picture.LoadFromFile(path);
    });
}

void TestFileReaders::cleanupTestCase() {
    for (QWidget* w :
         {static_cast<QWidget*>(StatisticsWindow.data()), static_cast<QWidget*>(SeriesOfMeasurementsWindow.data()),
          static_cast<QWidget*>(RegressionWindow.data()), static_cast<QWidget*>(CorrelationWindow.data())})
        if (w) w->close();
    FlushReleases();
    watchdog_.reset();
    TSeriesOfMeasurementsWindow::FileDialogHook = nullptr;
    TRegressionWindow::FileDialogHook = nullptr;
    TCorrelationWindow::FileDialogHook = nullptr;
    TearDown(TStatisticsWindow::FileDialogHook);
}

void TestFileReaders::init() {
    Reset();
    goodFileMessages_.clear();
    answer_ = QMessageBox::No; // the windows' save questions: nothing typed is kept
}

void TestFileReaders::cleanup() {
    watchdog_->Disarm();
}

void TestFileReaders::refusesWhatIsNoPlainFile_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("kind");
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::Pipe, "pipe"}, {Kind::Folder, "folder"}, {Kind::Device, "device"}};
    for (auto it = readers_.cbegin(); it != readers_.cend(); ++it)
        for (const auto& [kind, name] : kinds)
            QTest::addRow("%s, %s", qPrintable(it.key()), name) << it.key() << int(kind);
}

void TestFileReaders::refusesWhatIsNoPlainFile() {
    QFETCH(QString, reader);
    QFETCH(int, kind);
    const Reader& r = readers_[reader];
    const Kind k = Kind(kind);
    watchdog_->Arm(QTest::currentDataTag());
    const QString path = dir_.filePath(QStringLiteral("case%1.%2").arg(++case_).arg(r.Suffix));
    const bool recent = reader.endsWith(QStringLiteral("recent file"));
    if (!recent) QVERIFY(MakeKind(path, k));
    if (r.Window) r.Window();

    PipeGuard guard(path);
    const bool taken = r.Read(path, k);
    guard.Stop();

    QVERIFY2(!guard.Fired(), "the reader waited on the pipe until something was written to it");
    QVERIFY2(!taken, "the reader took it as a file");
    const int error = k == Kind::Folder ? EISDIR : EINVAL;
    const QString reason = FileFailureReason(path, error, false);
    if (r.Window) {
        // The window says it once, with the reason, and shows what it showed.
        QCOMPARE(goodFileMessages_, QStringList());
        QCOMPARE(FileMessages.size(), 1);
        QVERIFY2(FileMessages[0].contains(reason), qPrintable(FileMessages[0]));
    } else {
        QCOMPARE(LastFileError(), error);
    }
}

// The four value windows read their files by one rule: a value other than 0 that the list's six decimals show as 0 is
// refused with the line, a byte order mark at the start is skipped, and more entries than the window takes get the
// file message (never a box). A refused file changes nothing on screen.
void TestFileReaders::valueReadersFollowOneRule_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");  // what the one message holds; empty: read without a word
    QTest::addColumn<QString>("shown"); // a line of the list after a read
    QByteArray manyPairs;
    for (int i = 0; i < 1001; ++i)
        manyPairs += QByteArray(" ") + QByteArray::number(i + 1) + ".5 2.5 \r\n";
    const QString wouldBeZero =
        QStringLiteral("which this window does not take !\nLine 2: the list shows values with 6 "
                       "decimals, and this one would be 0.");
    for (const char* window : {"statistics", "series", "regression", "correlation"}) {
        const bool values = QByteArray(window) == "statistics";
        const auto file = [values](const QByteArray& first, const QByteArray& second) {
            return values ? first + "\r\n" + second + "\r\n"
                          : " " + first + " 2.5 \r\n " + second + " " + second + " \r\n";
        };
        QTest::addRow("%s, 1e-300", window) << window << file("1.5", "1e-300") << wouldBeZero << "";
        // An exponent below every number is refused alike, however far below (1e-400 guards what held before).
        QTest::addRow("%s, 1e-400", window) << window << file("1.5", "1e-400") << wouldBeZero << "";
        QTest::addRow("%s, 1e-5000", window) << window << file("1.5", "1e-5000") << wouldBeZero << "";
        QTest::addRow("%s, -2,5e-5000", window) << window << file("1.5", "-2,5e-5000") << wouldBeZero << "";
        QTest::addRow("%s, 1e-99999999999999999999", window)
            << window << file("1.5", "1e-99999999999999999999") << wouldBeZero << "";
        QTest::addRow("%s, 0.0000004", window) << window << file("1.5", "0.0000004") << wouldBeZero << "";
        QTest::addRow("%s, -0.0000001", window) << window << file("1.5", "-0.0000001") << wouldBeZero << "";
        QTest::addRow("%s, 0.0000005 shown as 0.000001", window) << window << file("1.5", "0.0000005") << ""
                                                                 << "0.000001";
        QTest::addRow("%s, byte order mark", window) << window << QByteArray("\xEF\xBB\xBF") + file("1.5", "3.5") << ""
                                                     << "3.5";
        QTest::addRow("%s, byte order mark and a comma", window)
            << window << QByteArray("\xEF\xBB\xBF") + file("1,5", "3,5") << ""
            << "3.5";
        if (!values)
            QTest::addRow("%s, 1001 pairs", window)
                << window << manyPairs << "holds more than 1000 pairs; the window takes at most 1000 values."
                << "";
    }
}

void TestFileReaders::valueReadersFollowOneRule() {
    QFETCH(QString, window);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    QFETCH(QString, shown);
    const ValueWindow& w = valueWindows_[window];
    QWidget* form = w.Window();
    const QString good = dir_.filePath(QStringLiteral("good.") + w.Suffix);
    Write(good, w.Suffix == QStringLiteral("anf") ? GoodValues : GoodPairs);
    chosenFile_ = good;
    w.Open();
    QCOMPARE(FileMessages, QStringList());
    const QStringList before = Screen(form);
    messages_.clear();
    const QString path = dir_.filePath(QStringLiteral("case%1.%2").arg(++case_).arg(w.Suffix));
    Write(path, bytes);
    chosenFile_ = path;

    w.Open();

    QCOMPARE(messages_, QStringList()); // no box
    if (said.isEmpty()) {
        QCOMPARE(FileMessages, QStringList());
        const QStringList after = Screen(form);
        QVERIFY2(
            std::any_of(after.cbegin(), after.cend(), [&shown](const QString& line) { return line.contains(shown); }),
            qPrintable(after.join(u'|')));
    } else {
        QCOMPARE(FileMessages.size(), 1);
        QVERIFY2(FileMessages[0].contains(said), qPrintable(FileMessages[0]));
        QCOMPARE(Screen(form), before);
    }
}

// Names, texts and designations are read as written, also where they look like a number with a decimal comma: every
// reader of text lines gives them back unchanged, and what it read writes the same bytes again. The rows with the
// decimal comma as the program's sign guard what held before.
void TestFileReaders::textLinesReadAsWritten_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("comma");
    for (const char* reader :
         {"text file", "reference list", "list section", "reference list section", "formula library"})
        for (const char* text : {"2,5", "3,75", "-0,125", "1,5E-3"})
            for (const bool comma : {false, true})
                QTest::addRow("%s, %s, %s", reader, text, comma ? "decimal comma" : "decimal point")
                    << reader << text << comma;
}

void TestFileReaders::textLinesReadAsWritten() {
    QFETCH(QString, reader);
    QFETCH(QString, text);
    QFETCH(bool, comma);
    DecimalComma = comma;
    const QString path = dir_.filePath(QStringLiteral("texts%1.txt").arg(++case_));
    const QString header = QStringLiteral("[1] Density");
    if (reader == QStringLiteral("formula library")) {
        FormulaLibraryData data;
        data.Variables = {{QStringLiteral("A"), QStringLiteral("1"), text}};
        data.Formulas = {{FormulaItem(QStringLiteral("Y"), QStringLiteral("A")), text}};
        QVERIFY(SaveLibraryFiles(path, data));
        const QByteArray texts = Bytes(LibraryFilePath(path, LibraryFileKind::Texts));
        const QByteArray designations = Bytes(LibraryFilePath(path, LibraryFileKind::Designations));
        FormulaLibraryData read;
        QVERIFY(LoadLibraryFiles(path, read));
        QCOMPARE(read.Variables.value(0).Text, text);
        QCOMPARE(read.Formulas.value(0).Designation, text);
        QVERIFY(SaveLibraryFiles(path, read));
        QCOMPARE(Bytes(LibraryFilePath(path, LibraryFileKind::Texts)), texts);
        QCOMPARE(Bytes(LibraryFilePath(path, LibraryFileKind::Designations)), designations);
        return;
    }
    const bool scrambled = reader.startsWith(QStringLiteral("reference"));
    const bool section = reader.endsWith(QStringLiteral("section"));
    const QStringList lines = section ? QStringList{header, text} : QStringList{text};
    QVERIFY(scrambled ? SaveScrambledList(path, lines) : SaveStrings(path, lines));
    const QByteArray written = Bytes(path);
    QStringList read;
    if (section)
        QVERIFY(scrambled ? LoadScrambledSection(path, read, 1, ListOfSections)
                          : LoadSection(path, read, 1, ListOfSections));
    else
        QVERIFY(scrambled ? LoadScrambledList(path, read) : LoadTextFile(path, read));
    QCOMPARE(read, lines);
    QVERIFY(scrambled ? SaveScrambledList(path, read) : SaveStrings(path, read));
    QCOMPARE(Bytes(path), written);
}

QTEST_MAIN(TestFileReaders)
#include "tst_filereaders.moc"
