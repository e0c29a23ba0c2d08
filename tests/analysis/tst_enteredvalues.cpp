// Entered values are never replaced, cleared or closed away without a question: every command of the
// measured-value tools (series, statistics, regression, correlation) and of the formula library, found in the
// windows' own menus, context menus and buttons, plus the keys Esc and Enter, is walked with values entered and
// not on disk. The question is answered No and every dialog chooses a file, so a command that replaces the values
// without asking first does replace them, and fails.
// Then every command that asks is walked with each sequence of answers and each way it can stop after the
// question (a cancelled dialog, a refused file, a failed save, an overwrite declined): a command that stops leaves
// the values on screen and unsaved, so that the next Close asks for them again.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <utility>

#include "analysis/Correlation.h"
#include "analysis/GraphWindow.h"
#include "analysis/Regression.h"
#include "analysis/SeriesOfMeasurements.h"
#include "analysis/StatisticsWindow.h"
#include "frame/ListPrinter.h"
#include "frame/func_forms.h"
#include "frame/func_ini.h"
#include "platform/HelpSystem.h"
#include "platform/LineListBox.h"
#include "platform/ReportPreview.h"
#include "platform/TabListBox.h"
#include "tools/FormulaLibrary.h"
#include "tools/FormulaLibraryWindow.h"

#include "ToolWindowFixture.h"

namespace {

enum class Tool { Series, Statistics, Regression, Correlation, FormulaLibrary };

const char* const ToolNames[] = {"series", "statistics", "regression", "correlation", "formula library"};

// Commands that edit the values one at a time by the user's own hand: they change the values without a question,
// and the values stay marked as not on disk.
const QStringList EditCommands = {QStringLiteral("button Btn_Uebernehmen"), QStringLiteral("button Btn_Loeschen"),
                                  QStringLiteral("button Btn_Ersetzen"), QStringLiteral("key Return")};

QString Caption(const QString& text) {
    return QString(text).remove(u'&').trimmed();
}

bool IsSaveQuestion(const QString& text) {
    return text.startsWith(QStringLiteral("Do you want to save the values entered?")) ||
           (text.startsWith(QStringLiteral("The file [")) && text.endsWith(QStringLiteral("Do you want to save it?")));
}

void AddActions(QMenu* menu, const QString& path, QHash<QString, QAction*>& commands, QSet<QMenu*>& seen) {
    seen << menu;
    int index = 0;
    for (QAction* a : menu->actions()) {
        ++index;
        if (a->isSeparator()) continue;
        const QString name = path + u'/' + (Caption(a->text()).isEmpty() ? QString::number(index) : Caption(a->text()));
        if (a->menu())
            AddActions(a->menu(), name, commands, seen);
        else if (a->isVisible() && a->isEnabled())
            commands.insert(QStringLiteral("menu ") + name, a);
    }
}

// Every command of the window as the user finds it: its menu bar, its context menus, its buttons and two keys.
QHash<QString, QObject*> Commands(QWidget* w) {
    QHash<QString, QAction*> actions;
    QSet<QMenu*> seen;
    for (QMenuBar* bar : w->findChildren<QMenuBar*>()) {
        for (QAction* a : bar->actions()) {
            if (a->menu())
                AddActions(a->menu(), Caption(a->text()), actions, seen);
            else if (a->isVisible() && a->isEnabled() && !a->isSeparator())
                actions.insert(QStringLiteral("menu ") + Caption(a->text()), a);
        }
    }
    int popup = 0;
    for (QMenu* menu : w->findChildren<QMenu*>())
        if (!seen.contains(menu)) AddActions(menu, QStringLiteral("context %1").arg(++popup), actions, seen);
    QHash<QString, QObject*> commands;
    for (auto it = actions.cbegin(); it != actions.cend(); ++it)
        commands.insert(it.key(), it.value());
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisibleTo(w) && b->isEnabled())
            commands.insert(
                QStringLiteral("button ") + (b->objectName().isEmpty() ? Caption(b->text()) : b->objectName()), b);
    commands.insert(QStringLiteral("key Esc"), nullptr);
    commands.insert(QStringLiteral("key Return"), nullptr);
    return commands;
}

// What a file dialog does: chooses a real file (a fresh name for saving), is cancelled, chooses a damaged file to
// open or a name in a missing folder to save, or an existing file whose overwrite question is answered No.
enum class Dialog { Files, Cancel, Refused, Existing };

// A sequence of answers: the save questions get the answers in turn (the last one repeats); open and save dialogs
// do as given. Null in the answers stands for a question box closed without a button.
struct Sequence {
    const char* Name;
    QList<QMessageBox::StandardButton> Answers;
    Dialog Open;
    Dialog Save;
    // Only the series window asks more than once (once per series) in one command.
    bool SeveralQuestions = false;
};

const Sequence Sequences[] = {
    {"No, dialog cancelled", {QMessageBox::No}, Dialog::Cancel, Dialog::Cancel},
    {"No, file refused or save failed", {QMessageBox::No}, Dialog::Refused, Dialog::Refused},
    {"No, overwrite declined", {QMessageBox::No}, Dialog::Refused, Dialog::Existing},
    {"Yes, dialog cancelled", {QMessageBox::Yes}, Dialog::Cancel, Dialog::Cancel},
    {"Yes, save failed", {QMessageBox::Yes}, Dialog::Refused, Dialog::Refused},
    {"Yes, overwrite declined", {QMessageBox::Yes}, Dialog::Refused, Dialog::Existing},
    {"question closed, dialog cancelled", {QMessageBox::NoButton}, Dialog::Cancel, Dialog::Cancel},
    {"No then Yes, dialog cancelled", {QMessageBox::No, QMessageBox::Yes}, Dialog::Cancel, Dialog::Cancel, true},
    {"No then Yes, save failed", {QMessageBox::No, QMessageBox::Yes}, Dialog::Refused, Dialog::Refused, true},
    {"Yes then No, dialog cancelled", {QMessageBox::Yes, QMessageBox::No}, Dialog::Cancel, Dialog::Cancel, true},
};

// The values entered by hand alone, or entered into a file that was opened (a changed file is asked for by name;
// its folder is gone before the command, so that saving it fails).
enum class State { Entered, FileChanged };
const char* const StateNames[] = {"entered", "file changed"};

} // namespace

class TestEnteredValues : public QObject, public TToolWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyCommandAsksFirst_data();
    void everyCommandAsksFirst();
    void answerIsKeptWithItsCommand_data();
    void answerIsKeptWithItsCommand();

private:
    QWidget* Open(Tool tool);
    QWidget* Window(Tool tool) const;
    void Enter(Tool tool);
    QStringList Values(Tool tool) const;
    bool Unsaved(Tool tool) const;
    // Every set of values of the window is unsaved (both series in the series window).
    bool AllUnsaved(Tool tool) const;
    // The save questions the window's Close asks, each answered No.
    int QuestionsOnClose(Tool tool);
    void Prepare(Tool tool, State state);
    void Run(QWidget* w, const QString& command);
    QStringList AskingCommands(Tool tool, State state);
    void InstallDialogHooks();
    // The files of the recent-file entries: good ones, or ones to be refused.
    void WriteRecentFiles(bool good);
    QString OpenChoice(const QString& file, const QString& suffix);
    QString SaveChoice(const QString& suffix);
    void CloseAll();

    QTemporaryDir other_;
    // The window walked, its values before the command, and whether the save question came while they were so.
    int tool_ = -1;
    QStringList before_;
    bool askedFirst_ = false;
    QString seriesFile_, statisticsFile_, regressionFile_, library_;
    int fresh_ = 0;
    // The sequence walked: its answers, what the dialogs do, and what happened after the first question.
    const Sequence* sequence_ = nullptr;
    int questions_ = 0;
    bool yesGiven_ = false, dialogAfterQuestion_ = false, refusedAfterQuestion_ = false;
    QString stateDir_;
};

void TestEnteredValues::initTestCase() {
    SetUp(TSeriesOfMeasurementsWindow::FileDialogHook);
    QVERIFY(other_.isValid());
    // The files every open dialog chooses; save dialogs get a new name each time.
    seriesFile_ = other_.filePath(QStringLiteral("other.mwd"));
    Write(seriesFile_, " 7 8 \r\n 9 10 \r\n");
    statisticsFile_ = other_.filePath(QStringLiteral("other.anf"));
    Write(statisticsFile_, "7\r\n9\r\n");
    regressionFile_ = other_.filePath(QStringLiteral("other.rgf"));
    Write(regressionFile_, " 7 8 \r\n 9 10 \r\n 11 12 \r\n");
    library_ = other_.filePath(QStringLiteral("other.fmv"));
    QVERIFY(SaveLibraryFiles(library_, ExampleLibrary(FormulaExample::Mathematics)));
    // Files to be refused, and existing files for the overwrite question.
    for (const char* suffix : {"mwd", "anf", "rgf", "fmv"}) {
        Write(other_.filePath(QStringLiteral("damaged.%1").arg(QLatin1String(suffix))), "not values\r\n");
        Write(other_.filePath(QStringLiteral("existing.%1").arg(QLatin1String(suffix))), " 1 2 \r\n");
    }
    InstallDialogHooks();
    MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
        messages_ << box.text();
        const bool question = IsSaveQuestion(box.text());
        if (tool_ >= 0 && question && Window(Tool(tool_)) && Values(Tool(tool_)) == before_) askedFirst_ = true;
        if (!sequence_) {
            if (QAbstractButton* b = box.button(answer_)) return b;
            return box.buttons().value(0);
        }
        if (!question) {
            // Any other box after the question refuses something (a file, unequal counts) or asks to overwrite.
            if (questions_ > 0) refusedAfterQuestion_ = true;
            if (QAbstractButton* no = box.button(QMessageBox::No)) return no;
            return box.buttons().value(0);
        }
        const QMessageBox::StandardButton answer =
            sequence_->Answers.value(std::min(questions_, int(sequence_->Answers.size()) - 1));
        ++questions_;
        if (answer == QMessageBox::Yes) yesGiven_ = true;
        return answer == QMessageBox::NoButton ? nullptr : box.button(answer);
    };
    ReportPreviewHook = [](ReportPreviewDialog&) { return int(QDialog::Rejected); };
    PrintDialogHook = [](QPrintDialog&) { return int(QDialog::Rejected); };
}

void TestEnteredValues::cleanupTestCase() {
    TCorrelationWindow::FileDialogHook = nullptr;
    TStatisticsWindow::FileDialogHook = nullptr;
    TRegressionWindow::FileDialogHook = nullptr;
    FormulaFileDialog = ShowFormulaFileDialog;
    ReportPreviewHook = nullptr;
    PrintDialogHook = nullptr;
    TearDown(TSeriesOfMeasurementsWindow::FileDialogHook);
}

void TestEnteredValues::init() {
    Reset();
    answer_ = QMessageBox::No;
    // Each window starts with one recent file in its File menu (the formula library with its own library, which
    // cannot be written: the program folder has no Formulas folder).
    for (const auto& [section, entry, recent] :
         {std::tuple{"Regression", 1, "recent.rgf"}, std::tuple{"Analyse", 1, "recent.anf"},
          std::tuple{"Formelbibliothek", 2, "recent.fmv"}}) {
        for (int k = 1; k <= 4; ++k)
            IniWriteString(GlobalIni, QLatin1String(section), QStringLiteral("Datei %1").arg(k),
                           k == entry ? other_.filePath(QLatin1String(recent)) : QString());
    }
    WriteRecentFiles(true);
}

void TestEnteredValues::WriteRecentFiles(bool good) {
    const QString library = other_.filePath(QStringLiteral("recent.fmv"));
    for (const auto& [from, suffix] : {std::pair{regressionFile_, "rgf"}, std::pair{statisticsFile_, "anf"}}) {
        const QString recent = other_.filePath(QStringLiteral("recent.") + QLatin1String(suffix));
        QFile::remove(recent);
        QVERIFY(QFile::copy(good ? from : other_.filePath(QStringLiteral("damaged.") + QLatin1String(suffix)), recent));
    }
    // A library is a set of files: one of them missing refuses it.
    QVERIFY(SaveLibraryFiles(library, ExampleLibrary(FormulaExample::Mathematics)));
    if (!good) QVERIFY(QFile::remove(library));
}

void TestEnteredValues::cleanup() {
    sequence_ = nullptr;
    tool_ = -1;
    answer_ = QMessageBox::No;
    CloseAll();
}

void TestEnteredValues::CloseAll() {
    for (const Tool tool : {Tool::Series, Tool::Statistics, Tool::Regression, Tool::Correlation, Tool::FormulaLibrary})
        if (QWidget* w = Window(tool)) w->close();
    if (GraphWindow) GraphWindow->close();
    if (QDialog* help = HelpSystem::Window()) help->close();
    FlushReleases();
}

QWidget* TestEnteredValues::Window(Tool tool) const {
    switch (tool) {
    case Tool::Series:
        return SeriesOfMeasurementsWindow;
    case Tool::Statistics:
        return StatisticsWindow;
    case Tool::Regression:
        return RegressionWindow;
    case Tool::Correlation:
        return CorrelationWindow;
    case Tool::FormulaLibrary:
        return FormulaLibraryWindow;
    }
    return nullptr;
}

QWidget* TestEnteredValues::Open(Tool tool) {
    switch (tool) {
    case Tool::Series:
        EnsureForm(SeriesOfMeasurementsWindow);
        break;
    case Tool::Statistics:
        EnsureForm(StatisticsWindow);
        break;
    case Tool::Regression:
        EnsureForm(RegressionWindow);
        break;
    case Tool::Correlation:
        EnsureForm(CorrelationWindow);
        break;
    case Tool::FormulaLibrary:
        EnsureForm(FormulaLibraryWindow);
        break;
    }
    QWidget* w = Window(tool);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// Values typed in and added as a user adds them; none of them is on disk.
void TestEnteredValues::Enter(Tool tool) {
    switch (tool) {
    case Tool::Series: {
        TSeriesOfMeasurementsWindow* w = SeriesOfMeasurementsWindow;
        for (const auto& [rb, x, y, values] :
             {std::tuple{w->Rb_2, w->Ed_C, w->Ed_D, QStringList{"4", "5"}},
              std::tuple{w->Rb_1, w->Ed_A, w->Ed_B, QStringList{"1.5", "2.5", "3.5"}}}) {
            rb->setChecked(true);
            for (const QString& v : values) {
                x->SetText(v);
                y->SetText(v + QStringLiteral("1"));
                w->Btn_UebernehmenClick();
            }
        }
        break;
    }
    case Tool::Statistics:
        for (const QString& v : {QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("3.5")}) {
            StatisticsWindow->Ed_Eingabe->SetText(v);
            StatisticsWindow->Btn_UebernehmenClick();
        }
        break;
    case Tool::Regression: {
        // Three x values and one y value: the counts differ.
        TRegressionWindow* w = RegressionWindow;
        for (const QString& v : {QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("3.5")}) {
            w->SetValuesIndex(0);
            w->Ed_EingabeX->SetText(v);
            w->Btn_UebernehmenClick();
        }
        w->SetValuesIndex(1);
        w->Ed_EingabeY->SetText(QStringLiteral("7.25"));
        w->Btn_UebernehmenClick();
        break;
    }
    case Tool::Correlation:
        for (const QString& v : {QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("3.5")}) {
            CorrelationWindow->Ed_X->SetText(v);
            CorrelationWindow->Ed_Y->SetText(v + QStringLiteral("1"));
            CorrelationWindow->Btn_UebernehmenClick();
        }
        break;
    case Tool::FormulaLibrary:
        // The library's folder is missing: the new formula is shown but cannot be written.
        FormulaLibraryWindow->Btn_Def_FormelClick();
        FormulaLibraryWindow->Ed_Links->SetText(QStringLiteral("P"));
        FormulaLibraryWindow->Ed_Formel->setText(QStringLiteral("2*3"));
        FormulaLibraryWindow->Btn_Form_SpeichernClick();
        break;
    }
}

QStringList TestEnteredValues::Values(Tool tool) const {
    const QString bar = QStringLiteral("|");
    switch (tool) {
    case Tool::Series:
        return Series1X + QStringList{bar} + Series1Y + QStringList{bar} + Series2X + QStringList{bar} + Series2Y +
               QStringList{bar} + Lines(SeriesOfMeasurementsWindow->Lb_Koord) + QStringList{bar} +
               Lines(SeriesOfMeasurementsWindow->Lb_Koord2);
    case Tool::Statistics:
        return StatisticsWindow->ValueTexts.ToStringList() + QStringList{bar} + StatisticsWindow->Lb_Werte->Lines();
    case Tool::Regression:
        return RegressionWindow->XValueTexts + QStringList{bar} + RegressionWindow->YValueTexts + QStringList{bar} +
               Lines(RegressionWindow->Lb_XWerte) + QStringList{bar} + Lines(RegressionWindow->Lb_YWerte);
    case Tool::Correlation:
        return CorrelationX + QStringList{bar} + CorrelationY + QStringList{bar} + Lines(CorrelationWindow->Lb_Koord);
    case Tool::FormulaLibrary: {
        QStringList values;
        for (const FormulaRecord& f : FormulaLibraryWindow->Library().Formulas)
            values << f.Formula;
        values << bar;
        for (const FormulaVariable& v : FormulaLibraryWindow->Library().Variables)
            values << v.Name + u'=' + v.Value;
        return values;
    }
    }
    return {};
}

bool TestEnteredValues::AllUnsaved(Tool tool) const {
    if (tool == Tool::Series) return SeriesOfMeasurementsWindow->Unsaved(1) && SeriesOfMeasurementsWindow->Unsaved(2);
    return Unsaved(tool);
}

int TestEnteredValues::QuestionsOnClose(Tool tool) {
    static const Sequence answerNo = {"No", {QMessageBox::No}, Dialog::Cancel, Dialog::Cancel};
    sequence_ = &answerNo;
    questions_ = 0;
    Window(tool)->close();
    FlushReleases();
    sequence_ = nullptr;
    return Window(tool) ? -1 : questions_;
}

bool TestEnteredValues::Unsaved(Tool tool) const {
    switch (tool) {
    case Tool::Series:
        return SeriesOfMeasurementsWindow->Unsaved(1) || SeriesOfMeasurementsWindow->Unsaved(2);
    case Tool::Statistics:
        return StatisticsWindow->Modified();
    case Tool::Regression:
        return RegressionWindow->Modified;
    case Tool::Correlation:
        return CorrelationWindow->Unsaved();
    case Tool::FormulaLibrary:
        return FormulaLibraryWindow->HasUnsavedChanges();
    }
    return false;
}

void TestEnteredValues::InstallDialogHooks() {
    const auto hook = [this](const QString& name) {
        return [this, name](const QString&, bool save) {
            const QString suffix = QFileInfo(name).suffix();
            return save ? SaveChoice(suffix) : OpenChoice(name, suffix);
        };
    };
    TSeriesOfMeasurementsWindow::FileDialogHook = hook(seriesFile_);
    TCorrelationWindow::FileDialogHook = hook(seriesFile_);
    TStatisticsWindow::FileDialogHook = hook(statisticsFile_);
    TRegressionWindow::FileDialogHook = hook(regressionFile_);
    FormulaFileDialog = [this](QWidget*, const QString&, bool save) {
        return save ? SaveChoice(QStringLiteral("fmv")) : OpenChoice(library_, QStringLiteral("fmv"));
    };
}

QString TestEnteredValues::OpenChoice(const QString& file, const QString& suffix) {
    if (!sequence_) return file;
    if (questions_ > 0) dialogAfterQuestion_ = true;
    switch (sequence_->Open) {
    case Dialog::Files:
        return file;
    case Dialog::Cancel:
        return QString();
    case Dialog::Refused:
    case Dialog::Existing:
        return other_.filePath(QStringLiteral("damaged.") + suffix);
    }
    return QString();
}

QString TestEnteredValues::SaveChoice(const QString& suffix) {
    const QString fresh = other_.filePath(QStringLiteral("saved%1.").arg(++fresh_) + suffix);
    if (!sequence_) return fresh;
    if (questions_ > 0) dialogAfterQuestion_ = true;
    switch (sequence_->Save) {
    case Dialog::Files:
        return fresh;
    case Dialog::Cancel:
        return QString();
    case Dialog::Refused:
        return other_.filePath(QStringLiteral("missing/saved.") + suffix);
    case Dialog::Existing:
        return other_.filePath(QStringLiteral("existing.") + suffix);
    }
    return QString();
}

// One row per command of each window, as the window shows them with the values entered.
void TestEnteredValues::everyCommandAsksFirst_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("command");
    for (const Tool tool :
         {Tool::Series, Tool::Statistics, Tool::Regression, Tool::Correlation, Tool::FormulaLibrary}) {
        init();
        Open(tool);
        Enter(tool);
        QVERIFY(Unsaved(tool));
        QStringList names = Commands(Window(tool)).keys();
        names.sort();
        for (const QString& name : names) {
            const QString row = QStringLiteral("%1: %2")
                                    .arg(QLatin1String(ToolNames[int(tool)]), name)
                                    .replace(other_.path(), QStringLiteral("<dir>"));
            QTest::newRow(qPrintable(row)) << int(tool) << name;
        }
        cleanup();
    }
}

void TestEnteredValues::everyCommandAsksFirst() {
    QFETCH(int, tool);
    QFETCH(QString, command);
    const Tool t = Tool(tool);
    QWidget* w = Open(t);
    Enter(t);
    QVERIFY(Unsaved(t));
    QVERIFY2(Commands(w).contains(command), qPrintable(command));

    // The save question is to come while the values are still as they were.
    before_ = Values(t);
    askedFirst_ = false;
    tool_ = tool;
    messages_.clear();
    Run(w, command);

    const bool open = Window(t) != nullptr;
    if (EditCommands.contains(command)) {
        QVERIFY(open);
        QVERIFY2(Unsaved(t), "an edit leaves the values marked as not on disk");
        return;
    }
    const bool changed = !open || Values(t) != before_;
    QVERIFY2(!changed || askedFirst_,
             qPrintable(QStringLiteral("%1 %2 the values without asking; messages: %3")
                            .arg(command, open ? QStringLiteral("replaced") : QStringLiteral("closed"),
                                 messages_.join(QStringLiteral(" / ")))));
}

// Runs the command as the user gives it; windows it opens (graph, dialogs, help) are closed again at once.
void TestEnteredValues::Run(QWidget* w, const QString& command) {
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [w] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible() && !qobject_cast<QMenu*>(top)) top->close();
    });
    closer.start();
    QObject* target = Commands(w).value(command);
    if (auto* action = qobject_cast<QAction*>(target))
        action->trigger();
    else if (auto* button = qobject_cast<QPushButton*>(target))
        button->click();
    else
        QTest::keyClick(w, command == QStringLiteral("key Esc") ? Qt::Key_Escape : Qt::Key_Return);
    closer.stop();
    if (HelpSystem::Window()) HelpSystem::Window()->close();
    FlushReleases();
}

// The window with its values unsaved: entered by hand, or entered into a file opened first, whose folder then
// goes (a save of it fails). The recent-file entries name files to be refused when the sequence refuses files.
void TestEnteredValues::Prepare(Tool tool, State state) {
    WriteRecentFiles(!sequence_ || sequence_->Open == Dialog::Files);
    Open(tool);
    if (state == State::FileChanged) {
        stateDir_ = other_.filePath(QStringLiteral("state"));
        QDir(stateDir_).removeRecursively();
        QVERIFY(QDir().mkpath(stateDir_));
        const Sequence* kept = std::exchange(sequence_, nullptr);
        if (tool == Tool::Statistics) {
            const QString file = QDir(stateDir_).filePath(QStringLiteral("opened.anf"));
            QVERIFY(QFile::copy(statisticsFile_, file));
            TStatisticsWindow::FileDialogHook = [file](const QString&, bool) { return file; };
            StatisticsWindow->ffnen1Click();
        } else {
            const QString file = QDir(stateDir_).filePath(QStringLiteral("opened.rgf"));
            QVERIFY(QFile::copy(regressionFile_, file));
            TRegressionWindow::FileDialogHook = [file](const QString&, bool) { return file; };
            RegressionWindow->ffnen1Click();
        }
        sequence_ = kept;
        InstallDialogHooks();
    }
    Enter(tool);
    if (state == State::FileChanged) QVERIFY(QDir(stateDir_).removeRecursively());
    QVERIFY(AllUnsaved(tool));
}

// The commands of the window that ask the save question in the state, found by running each with No for an answer
// and real files in the dialogs.
QStringList TestEnteredValues::AskingCommands(Tool tool, State state) {
    QStringList asking;
    init();
    Prepare(tool, state);
    QStringList names = Commands(Window(tool)).keys();
    names.sort();
    cleanup();
    for (const QString& name : names) {
        if (EditCommands.contains(name)) continue;
        init();
        Prepare(tool, state);
        messages_.clear();
        Run(Window(tool), name);
        if (std::any_of(messages_.cbegin(), messages_.cend(), IsSaveQuestion)) asking << name;
        cleanup();
    }
    return asking;
}

// One row per command that asks, state and sequence of answers.
void TestEnteredValues::answerIsKeptWithItsCommand_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("sequence");
    for (const Tool tool :
         {Tool::Series, Tool::Statistics, Tool::Regression, Tool::Correlation, Tool::FormulaLibrary}) {
        for (const State state : {State::Entered, State::FileChanged}) {
            // Only the statistics and regression windows name the file the values came from.
            if (state == State::FileChanged && tool != Tool::Statistics && tool != Tool::Regression) continue;
            for (const QString& command : AskingCommands(tool, state)) {
                for (int k = 0; k < int(std::size(Sequences)); ++k) {
                    if (Sequences[k].SeveralQuestions && tool != Tool::Series) continue;
                    const QString row =
                        QStringLiteral("%1, %2: %3: %4")
                            .arg(QLatin1String(ToolNames[int(tool)]), QLatin1String(StateNames[int(state)]), command,
                                 QLatin1String(Sequences[k].Name))
                            .replace(other_.path(), QStringLiteral("<dir>"));
                    QTest::newRow(qPrintable(row)) << int(tool) << int(state) << command << k;
                }
            }
        }
    }
}

void TestEnteredValues::answerIsKeptWithItsCommand() {
    QFETCH(int, tool);
    QFETCH(int, state);
    QFETCH(QString, command);
    QFETCH(int, sequence);
    const Tool t = Tool(tool);
    sequence_ = &Sequences[sequence];
    Prepare(t, State(state));
    QWidget* w = Window(t);
    before_ = Values(t);
    questions_ = 0;
    yesGiven_ = dialogAfterQuestion_ = refusedAfterQuestion_ = false;
    FileMessages.clear();
    messages_.clear();
    Run(w, command);
    QVERIFY2(questions_ > 0, qPrintable(messages_.join(QStringLiteral(" / "))));
    // A Yes that does not save, a dialog after the question and a refused file all stop the command.
    const bool stopped = yesGiven_ || dialogAfterQuestion_ || refusedAfterQuestion_ || !FileMessages.isEmpty();
    if (!stopped) return;
    const QString said = messages_.join(QStringLiteral(" / ")) + QStringLiteral(" / ") + FileMessages.join(u'/');
    QVERIFY2(Window(t), qPrintable(QStringLiteral("the window closed; messages: ") + said));
    QVERIFY2(Values(t) == before_, qPrintable(QStringLiteral("the values changed; messages: ") + said));
    QVERIFY2(AllUnsaved(t), qPrintable(QStringLiteral("the values count as saved; messages: ") + said));
    const int expected = t == Tool::Series ? 2 : 1;
    QCOMPARE(QuestionsOnClose(t), expected);
}

QTEST_MAIN(TestEnteredValues)
#include "tst_enteredvalues.moc"
