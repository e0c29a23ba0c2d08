// Every file the user names is written where the name points and under any name the file system takes, by every
// writer of a window (the four measured-value tools, the graph's picture export, the formula library), and every
// recent entry finds the file that was saved again after a restart.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QUrl>
#include <QtTest>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/Correlation.h"
#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "analysis/Regression.h"
#include "analysis/SeriesFile.h"
#include "analysis/SeriesOfMeasurements.h"
#include "analysis/StatisticsWindow.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/LineListBox.h"
#include "platform/TabListBox.h"
#include "tools/FormulaLibrary.h"
#include "tools/FormulaLibraryWindow.h"

#include "../analysis/ToolWindowFixture.h"

namespace {

const QByteArray GoodValues = "1.250000\r\n2.250000\r\n";
const QByteArray GoodPairs = " 1.25 2.25 \r\n 3.25 4.25 \r\n 5.25 7.25 \r\n";
const QByteArray OldContents = "old contents\r\n";

// Opens the window as the program does: shown, so that closing it runs its close.
template <class Window> void Open(QPointer<Window>& form) {
    EnsureForm(form);
    form->show();
}

// The first recent-file item of a File menu.
QAction* RecentItem(QMenu* file) {
    for (QAction* a : file->actions())
        if (a->text().startsWith(QStringLiteral("&1 "))) return a;
    return nullptr;
}

// The recent-file items of a File menu, as their captions show them.
QStringList RecentCaptions(QMenu* file) {
    QStringList captions;
    for (const QAction* a : file->actions())
        if (a->text().size() > 2 && a->text()[0] == u'&' && a->text()[1].isDigit()) captions << a->text();
    return captions;
}

bool MakeLink(const QString& link, const QString& target) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

QByteArray LinkTarget(const QString& link) {
    char to[PATH_MAX];
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), to, sizeof to);
    return n < 0 ? QByteArray() : QByteArray(to, int(n));
}

// The contents of the file of this name, given as the bytes the system takes.
QByteArray BytesAt(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return QByteArray();
    QByteArray bytes;
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, int(n));
    ::close(fd);
    return bytes;
}

void WriteAt(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// The names in a folder, as bytes.
QByteArrayList EntriesAt(const QByteArray& folder) {
    QByteArrayList names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0) names << entry->d_name;
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The print dialog as the user fills it: the PDF file's name typed, then OK. A dialog still open after that (the
// program refused the name) is cancelled.
int PrintToFileByDialog(QPrintDialog& dialog, const QString& name) {
    QTimer::singleShot(0, &dialog, [&dialog, name] {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        if (!field || !buttons || !field->isEnabled()) {
            dialog.reject();
            return;
        }
        field->setText(name);
        buttons->button(QDialogButtonBox::Ok)->click();
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (dialog.isVisible()) dialog.reject();
        });
    });
    return dialog.exec();
}

// The fresh program a test starts to print under a file size limit: its folder, in the environment.
constexpr char FreshPrintFolder[] = "QUARVELO_FRESH_PRINT_FOLDER";

} // namespace

class TestFileNames : public QObject, public TToolWindowFixture {
    Q_OBJECT

    // A writer of a window: opens its window with something to save, and saves it under a name (Yes to every
    // question). Suffix is the extension its files take.
    struct Writer {
        QString Suffix;
        std::function<void()> Open;
        std::function<void(const QString& name)> Save;
        std::function<void()> Close;
    };
    QMap<QString, Writer> writers_;
    int case_ = 0;

    QString CaseFolder() {
        const QString folder = dir_.filePath(QStringLiteral("case%1").arg(++case_));
        QDir().mkpath(folder);
        return folder;
    }
    // Makes the global ini anew from its file, as a new start of the program does.
    void Restart() {
        globalIni_ = std::make_unique<IniFile>(dir_.filePath(QStringLiteral("Global.ini")));
        GlobalIni = globalIni_.get();
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void writesWhereTheNamePoints_data();
    void writesWhereTheNamePoints();
    void writesEveryNameTheFolderTakes_data();
    void writesEveryNameTheFolderTakes();
    void recentEntryFindsTheFileAfterRestart_data();
    void recentEntryFindsTheFileAfterRestart();
    void namesDifferingInCaseAreTwoEntries_data();
    void namesDifferingInCaseAreTwoEntries();
    void dotDotAfterAFolderLink_data();
    void dotDotAfterAFolderLink();
    void damagedStoredNameIsLeftOut_data();
    void damagedStoredNameIsLeftOut();
    void toolOpensItsOwnEmptyFile_data();
    void toolOpensItsOwnEmptyFile();
    void writesThroughALinkToALatin1Name_data();
    void writesThroughALinkToALatin1Name();
    void librarySaveAsksOnceForEveryFile_data();
    void librarySaveAsksOnceForEveryFile();
    void printToFileOpensNothingButTheWriter_data();
    void printToFileOpensNothingButTheWriter();
    void printUnderAFileSizeLimitInAFreshProgram();
    void freshProgramPrintsUnderAFileSizeLimit();
};

void TestFileNames::initTestCase() {
    SetUp(TStatisticsWindow::FileDialogHook);
    const auto chosen = [this](const QString&, bool) { return chosenFile_; };
    TSeriesOfMeasurementsWindow::FileDialogHook = chosen;
    TRegressionWindow::FileDialogHook = chosen;
    TCorrelationWindow::FileDialogHook = chosen;
    FormulaFileDialog = [this](QWidget*, const QString&, bool) { return chosenFile_; };
    TGraphWindow::FileDialogHook = [this](const QString&, const QString&, bool, int& filterIndex) {
        filterIndex = 1; // BMP
        return chosenFile_;
    };
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("Formulas")));

    // A tool window with a good file opened, saved by its save command.
    const auto tool = [this](auto& form, const QString& suffix, const QByteArray& good, auto save) {
        Writer w;
        w.Suffix = suffix;
        w.Open = [this, &form, suffix, good] {
            if (!form) ::Open(form);
            const QString goodFile = dir_.filePath(QStringLiteral("good.") + suffix);
            Write(goodFile, good);
            chosenFile_ = goodFile;
            form->ffnen1Click();
        };
        w.Save = [this, &form, save](const QString& name) {
            chosenFile_ = name;
            (form.data()->*save)();
        };
        w.Close = [&form] {
            if (form) form->close();
            FlushReleases();
        };
        return w;
    };
    writers_[QStringLiteral("statistics")] =
        tool(StatisticsWindow, QStringLiteral("anf"), GoodValues, &TStatisticsWindow::Speichernunter1Click);
    writers_[QStringLiteral("series")] = tool(SeriesOfMeasurementsWindow, QStringLiteral("mwd"), GoodPairs,
                                              &TSeriesOfMeasurementsWindow::M_SpeichernClick);
    writers_[QStringLiteral("regression")] =
        tool(RegressionWindow, QStringLiteral("rgf"), GoodPairs, &TRegressionWindow::Speichernunter1Click);
    writers_[QStringLiteral("correlation")] =
        tool(CorrelationWindow, QStringLiteral("mwd"), GoodPairs, &TCorrelationWindow::M_SpeichernClick);

    Writer picture;
    picture.Suffix = QStringLiteral("bmp");
    picture.Open = [] {
        if (GraphWindow) return;
        GraphSlot = 44;
        GraphInput& in = BeginGraphInput(GraphOpener::Series);
        in.Series1X = {QStringLiteral("1"), QStringLiteral("2.5")};
        in.Series1Y = {QStringLiteral("1"), QStringLiteral("-2")};
        ::Open(GraphWindow);
    };
    picture.Save = [this](const QString& name) {
        chosenFile_ = name;
        GraphWindow->M_Ges_BmpClick(false);
    };
    picture.Close = [] {
        if (GraphWindow) GraphWindow->close();
        FlushReleases();
        EndGraphInput();
    };
    writers_[QStringLiteral("graph picture")] = picture;

    Writer library;
    library.Suffix = QStringLiteral("fmv");
    library.Open = [this] {
        if (FormulaLibraryWindow) return;
        const QString lib = QDir(dir_.filePath(QStringLiteral("Formulas"))).filePath(QStringLiteral("Formbibl.fmv"));
        FormulaLibraryData data;
        data.Variables = {{QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("Length a")}};
        data.Formulas = {{FormulaItem(QStringLiteral("C"), QStringLiteral("A*2")), QStringLiteral("Double")}};
        QVERIFY(SaveLibraryFiles(lib, data));
        GlobalIni->WriteString(QStringLiteral("Formelbibliothek"), QStringLiteral("Datei 1"), lib);
        ::Open(FormulaLibraryWindow);
    };
    library.Save = [this](const QString& name) {
        chosenFile_ = name;
        FormulaLibraryWindow->Speichernunter1Click();
    };
    library.Close = [] {
        if (FormulaLibraryWindow) FormulaLibraryWindow->close();
        FlushReleases();
    };
    writers_[QStringLiteral("formula library")] = library;
}

void TestFileNames::cleanupTestCase() {
    for (const Writer& w : writers_)
        w.Close();
    TSeriesOfMeasurementsWindow::FileDialogHook = nullptr;
    TRegressionWindow::FileDialogHook = nullptr;
    TCorrelationWindow::FileDialogHook = nullptr;
    TGraphWindow::FileDialogHook = nullptr;
    FormulaFileDialog = ShowFormulaFileDialog;
    TearDown(TStatisticsWindow::FileDialogHook);
}

void TestFileNames::init() {
    Reset();
}

void TestFileNames::cleanup() {
    for (const Writer& w : writers_)
        w.Close();
}

// Save as l2, where l2 -> l1 -> other: the file other gets what a plain save writes, both links stay links, and
// nothing is said but the question before the file is replaced. A chain that leads round in a circle is refused
// with its reason, once, and nothing is made.
void TestFileNames::writesWhereTheNamePoints_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("loop");
    for (auto it = writers_.cbegin(); it != writers_.cend(); ++it) {
        QTest::addRow("%s, chain of two links", qPrintable(it.key())) << it.key() << false;
        QTest::addRow("%s, loop", qPrintable(it.key())) << it.key() << true;
    }
}

void TestFileNames::writesWhereTheNamePoints() {
    QFETCH(QString, writer);
    QFETCH(bool, loop);
    const Writer& w = writers_[writer];
    const QString folder = CaseFolder();
    const auto file = [&](const char* base) { return QDir(folder).filePath(QLatin1String(base) + u'.' + w.Suffix); };
    w.Open();
    // What a save to a plain new file writes.
    w.Save(file("plain"));
    const QByteArray written = Bytes(file("plain"));
    QVERIFY(!written.isEmpty());
    Write(file("other"), OldContents);
    if (loop) {
        QVERIFY(MakeLink(file("l1"), file("l2")));
        QVERIFY(MakeLink(file("l2"), file("l1")));
    } else {
        QVERIFY(MakeLink(file("l1"), file("other")));
        QVERIFY(MakeLink(file("l2"), file("l1")));
    }
    messages_.clear();
    FileMessages.clear();

    w.Save(file("l2"));

    QCOMPARE(LinkTarget(file("l1")), QFile::encodeName(loop ? file("l2") : file("other")));
    QCOMPARE(LinkTarget(file("l2")), QFile::encodeName(file("l1")));
    QStringList said = messages_ + FileMessages;
    if (loop) {
        QCOMPARE(Bytes(file("other")), OldContents);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(QStringLiteral("could not be written")) &&
                     said[0].contains(FileFailureReason(file("l2"), ELOOP, true)),
                 qPrintable(said[0]));
    } else {
        QCOMPARE(Bytes(file("other")), written);
        // Only the question before the existing file is replaced.
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(QStringLiteral("already exists")), qPrintable(said[0]));
    }
    // No temporary file is left.
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QVERIFY2(!entry.startsWith(u'.'), qPrintable(entry));
}

// Names of 250 and 255 bytes (the most a Linux file system takes) save like any other.
void TestFileNames::writesEveryNameTheFolderTakes_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("bytes");
    for (auto it = writers_.cbegin(); it != writers_.cend(); ++it)
        for (const int bytes : {250, 255})
            QTest::addRow("%s, %d bytes", qPrintable(it.key()), bytes) << it.key() << bytes;
}

void TestFileNames::writesEveryNameTheFolderTakes() {
    QFETCH(QString, writer);
    QFETCH(int, bytes);
    const Writer& w = writers_[writer];
    const QString folder = CaseFolder();
    const QString name = QDir(folder).filePath(QString(bytes - 1 - int(w.Suffix.size()), u'a') + u'.' + w.Suffix);
    QCOMPARE(QFile::encodeName(QFileInfo(name).fileName()).size(), bytes);
    w.Open();
    w.Save(QDir(folder).filePath(QStringLiteral("plain.") + w.Suffix));
    const QByteArray written = Bytes(QDir(folder).filePath(QStringLiteral("plain.") + w.Suffix));
    messages_.clear();
    FileMessages.clear();

    w.Save(name);

    QCOMPARE(messages_ + FileMessages, QStringList());
    QCOMPARE(Bytes(name), written);
}

// Saved under a name, closed, and the program started again: recent entry 1 opens the file that was saved, whatever
// characters its name holds. A name the settings line holds as it is is stored as it is.
void TestFileNames::recentEntryFindsTheFileAfterRestart_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("plain"); // stored as it is
    for (const char* tool : {"statistics", "regression", "formula library"}) {
        // A library's name ends in its extension: it has no trailing blank.
        if (QByteArray(tool) != "formula library")
            QTest::addRow("%s, trailing blank", tool) << tool << "trail.X " << false;
        QTest::addRow("%s, line break", tool) << tool << "line\nbreak.X" << false;
        QTest::addRow("%s, outside the code page", tool) << tool << QStringLiteral("Ж😀.X") << false;
        QTest::addRow("%s, ordinary", tool) << tool << QStringLiteral("Größe 1 %41.X") << true;
    }
}

void TestFileNames::recentEntryFindsTheFileAfterRestart() {
    QFETCH(QString, writer);
    QFETCH(QString, base);
    QFETCH(bool, plain);
    const Writer& w = writers_[writer];
    // The library's names file always ends in its extension.
    QString fileName = base;
    fileName.replace(QStringLiteral(".X"), u'.' + w.Suffix);
    const QString name = QDir(CaseFolder()).filePath(fileName);
    w.Open();
    w.Save(name);
    QCOMPARE(messages_ + FileMessages, QStringList());
    const QByteArray written = Bytes(name);
    QVERIFY(!written.isEmpty());
    w.Close();
    const QByteArray ini = Bytes(dir_.filePath(QStringLiteral("Global.ini")));
    QByteArray encoded;
    const bool encodable = Cp1252::encode(name, encoded);
    QCOMPARE(encodable && ini.contains("Datei 1=" + encoded + "\r\n"), plain);

    Restart();
    if (writer == QStringLiteral("formula library")) {
        // The library opens the first recent library when it opens.
        ::Open(FormulaLibraryWindow);
        QCOMPARE(FileMessages, QStringList());
        QCOMPARE(LibraryFileName, name);
        QVERIFY(FormulaLibraryWindow->windowTitle().contains(QFileInfo(name).fileName()));
        QCOMPARE(FormulaLibraryWindow->Lb_Variable->count(), 1);
        return;
    }
    QWidget* window = nullptr;
    QMenu* file = nullptr;
    if (writer == QStringLiteral("statistics")) {
        ::Open(StatisticsWindow);
        window = StatisticsWindow;
        file = StatisticsWindow->M_Datei;
    } else {
        ::Open(RegressionWindow);
        window = RegressionWindow;
        file = RegressionWindow->M_Datei;
    }
    QAction* item = RecentItem(file);
    QVERIFY(item);
    item->trigger();
    QCOMPARE(messages_ + FileMessages, QStringList());
    QVERIFY2(window->windowTitle().contains(QStringLiteral("[ ") + QFileInfo(name).fileName() + QStringLiteral(" ]")),
             qPrintable(window->windowTitle()));
}

// A.x and then a.x saved: two files on this system, so both stay in the recent list, after a restart too.
void TestFileNames::namesDifferingInCaseAreTwoEntries_data() {
    QTest::addColumn<QString>("writer");
    for (const char* tool : {"statistics", "regression", "formula library"})
        QTest::newRow(tool) << tool;
}

void TestFileNames::namesDifferingInCaseAreTwoEntries() {
    QFETCH(QString, writer);
    const Writer& w = writers_[writer];
    const QString folder = CaseFolder();
    const QString upper = QDir(folder).filePath(QStringLiteral("A.") + w.Suffix);
    const QString lower = QDir(folder).filePath(QStringLiteral("a.") + w.Suffix);
    w.Open();
    w.Save(upper);
    w.Save(lower);
    QVERIFY(QFileInfo::exists(upper) && QFileInfo::exists(lower));
    const auto menu = [&writer]() -> QMenu* {
        if (writer == QStringLiteral("statistics")) return StatisticsWindow->M_Datei;
        if (writer == QStringLiteral("regression")) return RegressionWindow->M_Datei;
        return FormulaLibraryWindow->M_Datei;
    };
    const QStringList expected = {QStringLiteral("&1 ") + lower, QStringLiteral("&2 ") + upper};
    QCOMPARE(RecentCaptions(menu()).mid(0, 2), expected);
    w.Close();
    Restart();
    if (writer == QStringLiteral("statistics"))
        ::Open(StatisticsWindow);
    else if (writer == QStringLiteral("regression"))
        ::Open(RegressionWindow);
    else
        ::Open(FormulaLibraryWindow);
    QCOMPARE(RecentCaptions(menu()).mid(0, 2), expected);
}

// proj/x/dl -> ../y: the name proj/x/dl/../lex means proj/lex, as the system takes it. The question asks about that
// file, the save replaces it, and proj/x/lex, which the name looks like as text, keeps what it holds.
void TestFileNames::dotDotAfterAFolderLink_data() {
    QTest::addColumn<QString>("writer");
    for (auto it = writers_.cbegin(); it != writers_.cend(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key();
}

void TestFileNames::dotDotAfterAFolderLink() {
    QFETCH(QString, writer);
    const Writer& w = writers_[writer];
    const QDir proj(CaseFolder());
    QVERIFY(proj.mkpath(QStringLiteral("x")) && proj.mkpath(QStringLiteral("y")));
    QVERIFY(MakeLink(proj.filePath(QStringLiteral("x/dl")), QStringLiteral("../y")));
    const QString lex = QStringLiteral("lex.") + w.Suffix;
    const QByteArray otherContents = "7\r\n8\r\n";
    w.Open();
    w.Save(proj.filePath(QStringLiteral("plain.") + w.Suffix));
    const QByteArray written = Bytes(proj.filePath(QStringLiteral("plain.") + w.Suffix));
    Write(proj.filePath(lex), OldContents);
    Write(proj.filePath(QStringLiteral("x/") + lex), otherContents);
    messages_.clear();
    FileMessages.clear();

    w.Save(proj.filePath(QStringLiteral("x/dl/../") + lex));

    const QStringList said = messages_ + FileMessages;
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(QStringLiteral("already exists")), qPrintable(said[0]));
    QCOMPARE(Bytes(proj.filePath(lex)), written);
    QCOMPARE(Bytes(proj.filePath(QStringLiteral("x/") + lex)), otherContents);
    QVERIFY(!QFileInfo::exists(proj.filePath(QStringLiteral("y/") + lex)));
}

// A stored recent entry that is no well-formed name (a NUL, a broken encoding) is left out: no window opens, shows or
// writes another file for it.
void TestFileNames::damagedStoredNameIsLeftOut_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("stored"); // %1 the case folder
    for (const char* tool : {"statistics", "regression", "formula library"}) {
        QTest::addRow("%s, NUL", tool) << tool << "file://%1/victim%00x.X";
        QTest::addRow("%s, no hex digits", tool) << tool << "file://%G1.X";
        QTest::addRow("%s, malformed UTF-8", tool) << tool << "file://%1/victim%C3%28.X";
        QTest::addRow("%s, bytes of no UTF-8 text", tool) << tool << "file://%1/victim%FF%FE.X";
    }
}

void TestFileNames::damagedStoredNameIsLeftOut() {
    QFETCH(QString, writer);
    QFETCH(QString, stored);
    const Writer& w = writers_[writer];
    const QString folder = CaseFolder();
    const QString victim = QDir(folder).filePath(QStringLiteral("victim"));
    Write(victim, OldContents);
    stored = stored.arg(QString::fromLatin1(QUrl::toPercentEncoding(folder, "/")))
                 .replace(QStringLiteral(".X"), u'.' + w.Suffix);
    const bool library = writer == QStringLiteral("formula library");
    const QString section = library                                  ? QStringLiteral("Formelbibliothek")
                            : writer == QStringLiteral("statistics") ? QStringLiteral("Analyse")
                                                                     : QStringLiteral("Regression");
    GlobalIni->WriteString(section, QStringLiteral("Datei 1"), stored);
    for (int n = 2; n <= 4; ++n)
        GlobalIni->WriteString(section, QStringLiteral("Datei %1").arg(n), QString());
    Restart();
    QMenu* file = nullptr;
    if (library) {
        ::Open(FormulaLibraryWindow);
        file = FormulaLibraryWindow->M_Datei;
        // The library opens the default library, not a name made from the entry.
        QCOMPARE(LibraryFileName, DefaultLibraryName());
    } else if (writer == QStringLiteral("statistics")) {
        ::Open(StatisticsWindow);
        file = StatisticsWindow->M_Datei;
    } else {
        ::Open(RegressionWindow);
        file = RegressionWindow->M_Datei;
    }
    QCOMPARE(RecentCaptions(file), QStringList());
    w.Close();
    QCOMPARE(Bytes(victim), OldContents);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("victim")));
}

// The empty file a tool writes for an empty list (New writes one on purpose) opens as an empty list, by Open and by
// its recent entry, without a word.
void TestFileNames::toolOpensItsOwnEmptyFile_data() {
    QTest::addColumn<QString>("writer");
    for (const char* tool : {"statistics", "regression", "series", "correlation"})
        QTest::newRow(tool) << tool;
}

void TestFileNames::toolOpensItsOwnEmptyFile() {
    QFETCH(QString, writer);
    const Writer& w = writers_[writer];
    const QString name = QDir(CaseFolder()).filePath(QStringLiteral("new1.") + w.Suffix);
    w.Open();
    chosenFile_ = name;
    QMenu* file = nullptr;
    std::function<int()> count;
    std::function<void()> open;
    if (writer == QStringLiteral("statistics")) {
        StatisticsWindow->M_NeuClick();
        file = StatisticsWindow->M_Datei;
        count = [] { return StatisticsWindow->Lb_Werte->count(); };
        open = [] { StatisticsWindow->ffnen1Click(); };
    } else if (writer == QStringLiteral("regression")) {
        RegressionWindow->M_NeuClick();
        file = RegressionWindow->M_Datei;
        count = [] { return RegressionWindow->Lb_XWerte->count() + RegressionWindow->Lb_YWerte->count(); };
        open = [] { RegressionWindow->ffnen1Click(); };
    } else if (writer == QStringLiteral("series")) {
        QVERIFY(WriteSeriesFile(name, {}, {}));
        count = [] { return SeriesOfMeasurementsWindow->Lb_Koord->count(); };
        open = [] { SeriesOfMeasurementsWindow->ffnen1Click(); };
    } else {
        QVERIFY(WriteSeriesFile(name, {}, {}));
        count = [] { return CorrelationWindow->Lb_Koord->count(); };
        open = [] { CorrelationWindow->ffnen1Click(); };
    }
    QVERIFY(QFileInfo(name).isFile());
    QCOMPARE(Bytes(name), QByteArray());
    w.Open();
    QVERIFY(count() > 0);
    messages_.clear();
    FileMessages.clear();
    chosenFile_ = name;

    open();

    QCOMPARE(messages_ + FileMessages, QStringList());
    QCOMPARE(count(), 0);
    if (!file) return;
    w.Open();
    QVERIFY(count() > 0);
    QAction* entry = nullptr;
    for (QAction* a : file->actions())
        if (a->text().endsWith(u' ' + name)) entry = a;
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(messages_ + FileMessages, QStringList());
    QCOMPARE(count(), 0);
}

// Save through link.X, which points to an old archive's name in Latin-1 bytes (no UTF-8 text): the file of that
// name gets what a plain save writes, the link stays, and no file of another name appears. A library's five files
// all go beside it, under its name's bytes, and the library reads back through the link.
void TestFileNames::writesThroughALinkToALatin1Name_data() {
    QTest::addColumn<QString>("writer");
    for (auto it = writers_.cbegin(); it != writers_.cend(); ++it)
        QTest::addRow("%s", qPrintable(it.key())) << it.key();
}

void TestFileNames::writesThroughALinkToALatin1Name() {
    QFETCH(QString, writer);
    const Writer& w = writers_[writer];
    const QString folder = CaseFolder();
    const QByteArray folderBytes = QFile::encodeName(folder);
    // Names that are no text are removed by their bytes.
    const auto removeAll = qScopeGuard([&folderBytes] {
        for (const QByteArray& entry : EntriesAt(folderBytes))
            ::unlink((folderBytes + '/' + entry).constData());
    });
    w.Open();
    w.Save(QDir(folder).filePath(QStringLiteral("plain.") + w.Suffix));
    const QByteArray written = Bytes(QDir(folder).filePath(QStringLiteral("plain.") + w.Suffix));
    QVERIFY(!written.isEmpty());
    QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("plain.") + w.Suffix)));
    const bool library = writer == QStringLiteral("formula library");
    const QByteArrayList companions = {"fmw", "fmt", "fmf", "fmk"};
    for (const QByteArray& other : companions)
        if (library) QVERIFY(QFile::remove(QDir(folder).filePath(QStringLiteral("plain.") + QLatin1String(other))));
    const QByteArray archive = "Messwerte_M\xfcller";
    const QByteArray target = archive + '.' + w.Suffix.toLatin1();
    WriteAt(folderBytes + '/' + target, OldContents);
    QCOMPARE(::symlink(target.constData(),
                       QFile::encodeName(QDir(folder).filePath(QStringLiteral("link.") + w.Suffix)).constData()),
             0);
    messages_.clear();
    FileMessages.clear();

    w.Save(QDir(folder).filePath(QStringLiteral("link.") + w.Suffix));

    QCOMPARE(BytesAt(folderBytes + '/' + target), written);
    QCOMPARE(LinkTarget(QDir(folder).filePath(QStringLiteral("link.") + w.Suffix)), target);
    QByteArrayList expected = {"link." + w.Suffix.toLatin1(), target};
    if (library)
        for (const QByteArray& other : companions)
            expected << archive + '.' + other;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(EntriesAt(folderBytes), expected);
    if (library) {
        FormulaLibraryData read;
        QVERIFY(LoadLibraryFiles(QDir(folder).filePath(QStringLiteral("link.fmv")), read));
        QCOMPARE(read.Variables.size(), 1);
    }
}

// Save as and New "thesis" where thesis.fmt and thesis.fmk exist and thesis.fmv does not: one question names both;
// No leaves every file as it was and makes none, Yes writes all five.
void TestFileNames::librarySaveAsksOnceForEveryFile_data() {
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<bool>("yes");
    QTest::newRow("save as, no") << true << false;
    QTest::newRow("save as, yes") << true << true;
    QTest::newRow("new, no") << false << false;
    QTest::newRow("new, yes") << false << true;
}

void TestFileNames::librarySaveAsksOnceForEveryFile() {
    QFETCH(bool, saveAs);
    QFETCH(bool, yes);
    const Writer& w = writers_[QStringLiteral("formula library")];
    const QString folder = CaseFolder();
    const auto file = [&](const char* extension) {
        return QDir(folder).filePath(QStringLiteral("thesis.") + extension);
    };
    w.Open();
    Write(file("fmt"), "An old text\r\n");
    Write(file("fmk"), "An old designation\r\n");
    messages_.clear();
    FileMessages.clear();
    answer_ = yes ? QMessageBox::Yes : QMessageBox::No;
    chosenFile_ = QDir(folder).filePath(QStringLiteral("thesis"));
    if (saveAs)
        FormulaLibraryWindow->Speichernunter1Click();
    else
        FormulaLibraryWindow->M_NeuClick();
    const QStringList said = messages_ + FileMessages;
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(QStringLiteral("already exists")) &&
                 said[0].contains(QDir::toNativeSeparators(file("fmt"))) &&
                 said[0].contains(QDir::toNativeSeparators(file("fmk"))) && !said[0].contains(file("fmv")),
             qPrintable(said[0]));
    if (yes) {
        for (const char* extension : {"fmv", "fmw", "fmt", "fmf", "fmk"})
            QVERIFY2(QFileInfo::exists(file(extension)), extension);
        QVERIFY(Bytes(file("fmt")) != "An old text\r\n");
    } else {
        QCOMPARE(Bytes(file("fmt")), QByteArray("An old text\r\n"));
        QCOMPARE(Bytes(file("fmk")), QByteArray("An old designation\r\n"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"thesis.fmk", "thesis.fmt"}));
    }
}

// A print to a file chosen in the print dialog: nothing but the program's writer opens the file. A pipe there is
// refused with its reason and never opened for writing (the dialog's own check would wait on it for ever); a link
// pointing nowhere stays the link and its target gets the pages.
void TestFileNames::printToFileOpensNothingButTheWriter_data() {
    QTest::addColumn<bool>("pipe");
    QTest::newRow("pipe") << true;
    QTest::newRow("link pointing nowhere") << false;
}

void TestFileNames::printToFileOpensNothingButTheWriter() {
    QFETCH(bool, pipe);
    const QString folder = CaseFolder();
    const QString name = QDir(folder).filePath(pipe ? QStringLiteral("pipe.pdf") : QStringLiteral("dl.pdf"));
    const QString target = QDir(folder).filePath(QStringLiteral("target.pdf"));
    const QByteArray nameBytes = QFile::encodeName(name);
    int reader = -1;
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeAll = qScopeGuard([&] {
        if (reader >= 0) ::close(reader);
        ::close(watch);
        PrintDialogHook = nullptr;
    });
    if (pipe) {
        QCOMPARE(::mkfifo(nameBytes.constData(), 0600), 0);
        // A reader, so that an open for writing does not wait and shows in the events.
        reader = ::open(nameBytes.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
        QVERIFY(::inotify_add_watch(watch, nameBytes.constData(), IN_CLOSE_WRITE) >= 0);
    } else {
        QVERIFY(MakeLink(name, target));
    }
    QWidget form;
    form.setWindowTitle(QStringLiteral("Print test"));
    form.resize(200, 100);
    PrintDialogHook = [&name](QPrintDialog& dialog) { return PrintToFileByDialog(dialog, name); };

    PrintForm(&form);

    const QStringList said = messages_ + FileMessages;
    if (pipe) {
        char events[4096];
        QCOMPARE(::read(watch, events, sizeof events), ssize_t(-1)); // nothing opened the pipe for writing
        struct stat info {};
        QCOMPARE(::lstat(nameBytes.constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains(name) && said[0].contains(FileFailureReason(name, EINVAL, true)),
                 qPrintable(said[0]));
    } else {
        QVERIFY2(said.isEmpty(), qPrintable(said.join(u'|')));
        QCOMPARE(LinkTarget(name), QFile::encodeName(target));
        QVERIFY(Bytes(target).startsWith("%PDF-"));
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QStringLiteral(".quarvelo")),
             QStringList());
}

// A print to a PDF file under a file size limit (ulimit -f), in a program just started: the signal the limit raises
// is ignored from the start, before any save, so the print fails with its reason instead of ending the program.
// The program runs as a shell starts it (the signal at its default) and prints first thing.
void TestFileNames::printUnderAFileSizeLimitInAFreshProgram() {
    const QString folder = CaseFolder();
    QProcess fresh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(FreshPrintFolder), folder);
    fresh.setProcessEnvironment(environment);
    fresh.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
    fresh.setProcessChannelMode(QProcess::MergedChannels);
    fresh.start(QCoreApplication::applicationFilePath(), {QStringLiteral("freshProgramPrintsUnderAFileSizeLimit")});
    QVERIFY(fresh.waitForFinished(120000));
    const QByteArray output = fresh.readAll();
    QVERIFY2(fresh.exitStatus() == QProcess::NormalExit, output.constData());
    QVERIFY2(fresh.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestFileNames::freshProgramPrintsUnderAFileSizeLimit()"), output.constData());
}

void TestFileNames::freshProgramPrintsUnderAFileSizeLimit() {
    const QString folder = qEnvironmentVariable(FreshPrintFolder);
    if (folder.isEmpty()) QSKIP("the fresh program that printUnderAFileSizeLimitInAFreshProgram starts");
    constexpr rlim_t Limit = 2048; // far below any printed page
    const rlimit limit{Limit, Limit};
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const QString pdf = QDir(folder).filePath(QStringLiteral("window.pdf"));
    PrintDialogHook = [&pdf](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    QWidget form;
    form.setWindowTitle(QStringLiteral("Print test"));
    form.resize(300, 200);
    PrintForm(&form);
    PrintDialogHook = nullptr;
    const QStringList said = messages_ + FileMessages;
    QCOMPARE(said.size(), 1);
    QVERIFY2(said[0].contains(pdf), qPrintable(said[0]));
    QVERIFY(!QFileInfo::exists(pdf));
}

QTEST_MAIN(TestFileNames)
#include "tst_filenames.moc"
