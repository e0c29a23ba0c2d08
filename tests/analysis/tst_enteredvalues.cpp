// Entered values are never replaced, cleared or closed away without a question: every command of the
// measured-value tools (series, statistics, regression, correlation) and of the formula library, found in the
// windows' own menus, context menus and buttons, plus the keys Esc and Enter, is walked with values entered and
// not on disk. The question is answered No and every dialog chooses a file, so a command that replaces the values
// without asking first does replace them, and fails.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "analysis/Correlation.h"
#include "analysis/GraphWindow.h"
#include "analysis/Regression.h"
#include "analysis/SeriesOfMeasurements.h"
#include "analysis/StatisticsWindow.h"
#include "frame/ListPrinter.h"
#include "frame/func_forms.h"
#include "frame/func_ini.h"
#include "platform/HelpSystem.h"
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
    return text == QStringLiteral("Do you want to save the values entered?") ||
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

private:
    QWidget* Open(Tool tool);
    QWidget* Window(Tool tool) const;
    void Enter(Tool tool);
    QStringList Values(Tool tool) const;
    bool Unsaved(Tool tool) const;
    void CloseAll();

    QTemporaryDir other_;
    // The window walked, its values before the command, and whether the save question came while they were so.
    int tool_ = -1;
    QStringList before_;
    bool askedFirst_ = false;
    QString seriesFile_, statisticsFile_, regressionFile_, library_;
    int fresh_ = 0;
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
    const auto hook = [this](const QString& name) {
        return [this, name](const QString&, bool save) {
            return save ? other_.filePath(QStringLiteral("saved%1").arg(++fresh_)) +
                              QFileInfo(name).suffix().prepend(u'.')
                        : name;
        };
    };
    TSeriesOfMeasurementsWindow::FileDialogHook = hook(seriesFile_);
    TCorrelationWindow::FileDialogHook = hook(seriesFile_);
    TStatisticsWindow::FileDialogHook = hook(statisticsFile_);
    TRegressionWindow::FileDialogHook = hook(regressionFile_);
    FormulaFileDialog = [this](QWidget*, const QString&, bool save) {
        return save ? other_.filePath(QStringLiteral("saved%1.fmv").arg(++fresh_)) : library_;
    };
    MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
        messages_ << box.text();
        if (tool_ >= 0 && IsSaveQuestion(box.text()) && Window(Tool(tool_)) && Values(Tool(tool_)) == before_)
            askedFirst_ = true;
        if (QAbstractButton* b = box.button(answer_)) return b;
        return box.buttons().value(0);
    };
    ReportPreviewHook = [](QPrintPreviewDialog&) { return int(QDialog::Rejected); };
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
    IniWriteString(GlobalIni, QStringLiteral("Regression"), QStringLiteral("Datei 1"), regressionFile_);
    IniWriteString(GlobalIni, QStringLiteral("Analyse"), QStringLiteral("Datei 1"), statisticsFile_);
    IniWriteString(GlobalIni, QStringLiteral("Formelbibliothek"), QStringLiteral("Datei 1"), QString());
    IniWriteString(GlobalIni, QStringLiteral("Formelbibliothek"), QStringLiteral("Datei 2"), library_);
}

void TestEnteredValues::cleanup() {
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
        return Series1X + QStringList{bar} + Series1Y + QStringList{bar} + Series2X + QStringList{bar} + Series2Y;
    case Tool::Statistics:
        return StatisticsWindow->ValueTexts;
    case Tool::Regression:
        return RegressionWindow->XValueTexts + QStringList{bar} + RegressionWindow->YValueTexts;
    case Tool::Correlation:
        return CorrelationX + QStringList{bar} + CorrelationY;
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
    const QHash<QString, QObject*> commands = Commands(w);
    QVERIFY2(commands.contains(command), qPrintable(command));

    // The save question is to come while the values are still as they were.
    before_ = Values(t);
    askedFirst_ = false;
    tool_ = tool;
    messages_.clear();
    // Windows the command opens (graph, dialogs, help) are closed again at once.
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [w] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible() && !qobject_cast<QMenu*>(top)) top->close();
    });
    closer.start();
    QObject* target = commands.value(command);
    if (auto* action = qobject_cast<QAction*>(target))
        action->trigger();
    else if (auto* button = qobject_cast<QPushButton*>(target))
        button->click();
    else
        QTest::keyClick(w, command == QStringLiteral("key Esc") ? Qt::Key_Escape : Qt::Key_Return);
    closer.stop();
    if (HelpSystem::Window()) HelpSystem::Window()->close();
    FlushReleases();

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

QTEST_MAIN(TestEnteredValues)
#include "tst_enteredvalues.moc"
