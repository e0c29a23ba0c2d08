#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>

#include "frame/AboutWindow.h"
#include "frame/Label3d.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_graphslots.h"
#include "platform/IniFile.h"

namespace {

// A window for the opening table: it names itself and releases itself when closed.
class TTestForm : public QDialog {
public:
    explicit TTestForm(QWidget* parent);
};
QPointer<TTestForm> TestForm;

TTestForm::TTestForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Test window"));
    connect(this, &QDialog::finished, this, [this] { ReleaseForm(this, TestForm); });
}

// Puts an entry under a name for one test and gives back what was there before.
class ScopedEntry {
public:
    ScopedEntry(const QString& name, std::optional<WindowEntry> entry) : name_(name) {
        if (const WindowEntry* old = FindWindowEntry(name)) previous_ = *old;
        if (entry)
            RegisterWindow(name, *entry);
        else
            UnregisterWindow(name);
    }
    ~ScopedEntry() {
        if (previous_)
            RegisterWindow(name_, *previous_);
        else
            UnregisterWindow(name_);
    }

private:
    QString name_;
    std::optional<WindowEntry> previous_;
};

void WriteFile(const QString& fileName, const QByteArray& text) {
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void screenWidth_data();
    void screenWidth();
    void decimalProbe();
    void titleLayout();
    void settingsSteps_data();
    void settingsSteps();
    void damagedIniFilesStillStart();
    void backgroundToggleIsKept();
    void unregisteredItemsDisabled();
    void mnemonicsUnique();
    void openingSetsAndClearsStatus();
    void afterStepsRunWhenCreationThrows();
    void aboutBoxClosesWith_data();
    void aboutBoxClosesWith();
    void textEditorChoice_data();
    void textEditorChoice();
    void printerSetupOffersPdf();

private:
    std::unique_ptr<TMainWindow> StartMainWindow();

    std::unique_ptr<QTemporaryDir> dir_;
    QString oldCurrent_;
    QStringList messages_;
};

void TestMainWindow::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("DB")));
    oldCurrent_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    SetVersionKeyFile(dir_->filePath(QStringLiteral("version.ini")));
    SetAliasFile(dir_->filePath(QStringLiteral("alias.cfg")));
    messages_.clear();
    MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
        messages_ << box.text();
        return nullptr;
    };
}

void TestMainWindow::cleanup() {
    MessageBoxHook = nullptr;
    QDir::setCurrent(oldCurrent_);
    SetVersionKeyFile(QString());
    SetAliasFile(QString());
    dir_.reset();
}

std::unique_ptr<TMainWindow> TestMainWindow::StartMainWindow() {
    auto form = std::make_unique<TMainWindow>();
    return form;
}

void TestMainWindow::screenWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("799") << 799 << false;
    QTest::newRow("800") << 800 << true;
    QTest::newRow("1024") << 1024 << true;
}

void TestMainWindow::screenWidth() {
    QFETCH(int, width);
    QFETCH(bool, accepted);
    QCOMPARE(ScreenWidthTest(width), accepted);
    QCOMPARE(messages_, accepted ? QStringList()
                                 : QStringList{"Quarvelo needs a screen resolution of at least 800 x 600 pixels."});
}

void TestMainWindow::decimalProbe() {
    QVERIFY(ProbeDecimalComma(QLocale(QLocale::German, QLocale::Germany)));
    QVERIFY(!ProbeDecimalComma(QLocale(QLocale::English, QLocale::UnitedStates)));
    QVERIFY(!ProbeDecimalComma(QLocale::c()));
}

void TestMainWindow::titleLayout() {
    // 1024 x 768: the anchor at R(307.5) = 308 and R(219.5) - 95 = 125; labels 135, 225, 285 below it,
    // each centred on the screen with halves rounded to the even neighbour.
    const int widths[3] = {377, 61, 331};
    const TitleLayout layout = ComputeTitleLayout(1024, 768, widths);
    QCOMPARE(layout.ImageLeft, 308);
    QCOMPARE(layout.ImageTop, 125);
    QCOMPARE(layout.LabelTop[0], 260);
    QCOMPARE(layout.LabelTop[1], 350);
    QCOMPARE(layout.LabelTop[2], 410);
    QCOMPARE(layout.LabelLeft[0], 324); // 323.5
    QCOMPARE(layout.LabelLeft[1], 482); // 481.5
    QCOMPARE(layout.LabelLeft[2], 346); // 346.5

    // The window places its own labels so.
    auto form = StartMainWindow();
    const QSize screen = form->screen()->geometry().size();
    const int own[3] = {form->myLabel3d1->Width(), form->myLabel3d2->Width(), form->myLabel3d3->Width()};
    const TitleLayout expected = ComputeTitleLayout(screen.width(), screen.height(), own);
    QCOMPARE(form->myLabel3d1->pos(), QPoint(expected.LabelLeft[0], expected.LabelTop[0]));
    QCOMPARE(form->myLabel3d3->pos(), QPoint(expected.LabelLeft[2], expected.LabelTop[2]));
    QCOMPARE(form->Image1->pos(), QPoint(expected.ImageLeft, expected.ImageTop));
}

void TestMainWindow::settingsSteps_data() {
    QTest::addColumn<QString>("typ");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("nonLinear");
    QTest::newRow("NOTLIN-Y") << "NOTLIN-Y" << 2 << true;
    QTest::newRow("NOTLIN-X") << "NOTLIN-X" << 1 << true;
    QTest::newRow("STANDARD") << "STANDARD" << 3 << false;
    QTest::newRow("lower case") << "lin" << 0 << false;
    QTest::newRow("too long") << "STANDARDXYZ" << 0 << false;
}

void TestMainWindow::settingsSteps() {
    QFETCH(QString, typ);
    QFETCH(int, mode);
    QFETCH(bool, nonLinear);
    QCOMPARE(ResolutionModeFromText(typ).value_or(0), mode);
    // Col.ini Style1 swaps 2 and 3; anything else leaves the style alone.
    QCOMPARE(LineStyleFromColStyle(2), std::optional<uint8_t>(3));
    QCOMPARE(LineStyleFromColStyle(3), std::optional<uint8_t>(2));
    QCOMPARE(LineStyleFromColStyle(256 + 1), std::optional<uint8_t>(1));
    QVERIFY(!LineStyleFromColStyle(7));

    { auto first = StartMainWindow(); } // writes the default ini files
    IniFile global(QDir::current().filePath(QStringLiteral("IniFiles/Global.ini")));
    QVERIFY(global.WriteString(QStringLiteral("Aufloesung"), QStringLiteral("Typ"), typ));
    ResolutionMode = 0;
    auto form = StartMainWindow();
    QCOMPARE(int(ResolutionMode), mode);
    QCOMPARE(NonLinearAxes, nonLinear);
}

void TestMainWindow::damagedIniFilesStillStart() {
    { auto first = StartMainWindow(); }
    const QDir ini(QDir::current().filePath(QStringLiteral("IniFiles")));
    // Keys that are no integers, a missing section and a missing font size.
    WriteFile(ini.filePath(QStringLiteral("Col.ini")),
              "[U179]\r\nKoordZeig=x\r\n[U11]\r\nColor1=red\r\nStyle1=2\r\nBold1=1\r\nKoordCol=\r\n"
              "[U304]\r\nStyle1=7\r\n");
    IniFile global(ini.filePath(QStringLiteral("Global.ini")));
    QVERIFY(global.DeleteKey(QStringLiteral("Graph"), QStringLiteral("Fontsize")));
    QVERIFY(global.WriteString(QStringLiteral("Graph"), QStringLiteral("Penstyle"), QStringLiteral("9")));
    QVERIFY(global.WriteString(QStringLiteral("Aufloesung"), QStringLiteral("Typ"), QStringLiteral("NOTLIN-Y")));
    GraphSlots = {};
    ResolutionMode = 0;

    auto form = StartMainWindow();
    QVERIFY(form->Started());
    QVERIFY(messages_.isEmpty());
    // Every step ran: the graph defaults, the resolution mode, all four records.
    QCOMPARE(int(GraphFontSize), GlobalIniDefault(QStringLiteral("Graph"), QStringLiteral("Fontsize")).toInt());
    QCOMPARE(int(GraphPenStyle), 2);
    QCOMPARE(int(ResolutionMode), 2);
    QVERIFY(NonLinearAxes);
    const GraphSlotRecord& u11 = GraphSlots[33];
    QCOMPARE(u11.LineColor[0], TColor(ColIniDefault(QStringLiteral("U11"), QStringLiteral("Color1")).toInt()));
    QCOMPARE(int(u11.LineStyle[0]), 3);
    QVERIFY(u11.LineBold[0]);
    QCOMPARE(u11.AxisColor, TColor(ColIniDefault(QStringLiteral("U11"), QStringLiteral("KoordCol")).toInt()));
    QCOMPARE(int(GraphSlots[118].LineStyle[0]), 0);
    QCOMPARE(GraphSlots[44].KoordZeig, ColIniDefault(QStringLiteral("U179"), QStringLiteral("KoordZeig")).toInt() > 0);
    QCOMPARE(GraphSlots[39].AxisColor,
             TColor(ColIniDefault(QStringLiteral("U37"), QStringLiteral("KoordCol")).toInt()));
    // The window itself stands complete.
    QCOMPARE(form->StatusText(0), QStringLiteral(" Quarvelo 1.0"));
    QCOMPARE(form->ToolButtons().size(), TMainWindow::ToolButtonCount);
    QVERIFY(FrameBitmap2 && GraphBitmap1 && GraphBitmap5);
    QCOMPARE(form->windowTitle(), QStringLiteral("Quarvelo 1.0"));
}

void TestMainWindow::backgroundToggleIsKept() {
    { auto first = StartMainWindow(); }
    IniFile global(QDir::current().filePath(QStringLiteral("IniFiles/Global.ini")));
    QVERIFY(global.WriteString(QStringLiteral("Image"), QStringLiteral("Show"), QStringLiteral("0")));
    auto form = StartMainWindow();
    QVERIFY(!form->BackgroundShown());
    QVERIFY(form->myLabel3d1->isHidden());
    QCOMPARE(form->M_Hintergrund->text(), QStringLiteral("&Show background image"));
    form->M_HintergrundClick();
    QVERIFY(form->BackgroundShown());
    QVERIFY(!form->myLabel3d2->isHidden());
    QCOMPARE(form->M_Hintergrund->text(), QStringLiteral("&Hide background image"));
    QCOMPARE(global.ReadString(QStringLiteral("Image"), QStringLiteral("Show"), QString()), QStringLiteral("1"));
}

void TestMainWindow::unregisteredItemsDisabled() {
    const ScopedEntry missing(QStringLiteral("KeplerscheGesetze1"), std::nullopt);
    const ScopedEntry present(QStringLiteral("Impulssatz1"), FormWindow(QStringLiteral("Test window"), TestForm));
    auto form = StartMainWindow();
    QAction* kepler = form->MenuItem(QStringLiteral("KeplerscheGesetze1"));
    QVERIFY(kepler && kepler->isVisible() && !kepler->isEnabled());
    QVERIFY(!form->SpeedButton5->isEnabled());
    QCOMPARE(form->ToolButtonOf(QStringLiteral("KeplerscheGesetze1")), form->SpeedButton5);
    QVERIFY(form->MenuItem(QStringLiteral("Impulssatz1"))->isEnabled());
    QVERIFY(form->SpeedButton4->isEnabled());
    // Hidden items stay hidden; the window and the help items never depend on the table.
    QVERIFY(!form->MenuItem(QStringLiteral("Maeinheiten1"))->isVisible());
    QVERIFY(!form->MenuItem(QStringLiteral("Astro1"))->isVisible());
    QVERIFY(form->MenuItem(QStringLiteral("M_Hilfe_Info"))->isEnabled());
    QVERIFY(form->SpeedButton24->isEnabled());
    // The window item keeps Ctrl+F4, and no other item shares it.
    QCOMPARE(form->MenuItem(QStringLiteral("Doppelspalt1"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+F4")));
    int ctrlF4 = 0;
    for (QAction* action : form->findChildren<QAction*>())
        if (action->shortcut() == QKeySequence(QStringLiteral("Ctrl+F4"))) ++ctrlF4;
    QCOMPARE(ctrlF4, 1);
}

namespace {
// Where two items a user sees in one menu (or in the menu bar) take the same Alt letter: Qt then only moves between
// them, and a practised Alt+letter, Down, Return opens a window of the other menu.
QStringList SharedMnemonics(const QString& where, const QList<QAction*>& actions) {
    QMap<QKeySequence, QString> taken;
    QStringList problems;
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        if (key.isEmpty()) continue;
        if (taken.contains(key))
            problems << QStringLiteral("%1: \"%2\" and \"%3\" both take %4")
                            .arg(where, taken[key], action->text(), key.toString());
        else
            taken[key] = action->text();
    }
    return problems;
}
} // namespace

void TestMainWindow::mnemonicsUnique() {
    auto form = StartMainWindow();
    QStringList problems = SharedMnemonics(QStringLiteral("menu bar"), form->bsSkinMainMenuBar1->actions());
    for (const QMenu* menu : form->bsSkinMainMenuBar1->findChildren<QMenu*>())
        problems << SharedMnemonics(menu->title(), menu->actions());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // The items keep their captions.
    QCOMPARE(form->bsSkinMainMenuBar1->actions().value(5)->text().remove(u'&'), QStringLiteral("Optics"));
    QCOMPARE(form->bsSkinMainMenuBar1->actions().value(7)->text().remove(u'&'), QStringLiteral("Others"));
}

void TestMainWindow::openingSetsAndClearsStatus() {
    const ScopedEntry tool(QStringLiteral("Statistischemewertanalyse1"),
                           FormWindow(QStringLiteral("Test window"), TestForm));
    const ScopedEntry button(QStringLiteral("Impulssatz1"), FormWindow(QStringLiteral("Test window"), TestForm));
    auto form = StartMainWindow();
    QString statusWhileOpen;
    bool flagsWhileOpen = false;
    auto closeSoon = [&] {
        QTimer::singleShot(0, [&] {
            statusWhileOpen = form->StatusText(1);
            flagsWhileOpen = OpenedByMeasureTool && OpenedByMeasureTool2;
            QVERIFY(TestForm);
            TestForm->close();
        });
    };

    closeSoon();
    form->Statistischemewertanalyse1Click();
    QCOMPARE(statusWhileOpen, QStringLiteral("  Test window"));
    QVERIFY(flagsWhileOpen);
    QCOMPARE(form->StatusText(1), QString());
    QVERIFY(!OpenedByMeasureTool && !OpenedByMeasureTool2);
    QVERIFY(TestForm.isNull());

    // A tool button runs its menu item's handler.
    statusWhileOpen.clear();
    closeSoon();
    form->SpeedButton4->click();
    QCOMPARE(statusWhileOpen, QStringLiteral("  Test window"));
    QVERIFY(!flagsWhileOpen);
    QCOMPARE(form->StatusText(1), QString());
    QVERIFY(TestForm.isNull());
}

void TestMainWindow::afterStepsRunWhenCreationThrows() {
    bool listsDuringCreation = false;
    QString statusDuringCreation = QStringLiteral("unchanged");
    auto form = StartMainWindow();
    WindowEntry throwing{QStringLiteral("Pendulum"),
                         [&]() -> QWidget* {
                             listsDuringCreation = SampleList1 && SampleList2 && SampleList3;
                             statusDuringCreation = form->StatusText(1);
                             throw std::runtime_error("window cannot be built");
                         },
                         [](QWidget*) {}};
    const ScopedEntry entry(QStringLiteral("Pendel1"), throwing);
    form->SetStatusText(1, QStringLiteral("  something"));
    form->Pendel1Click();
    QVERIFY(listsDuringCreation);
    QVERIFY(!SampleList1 && !SampleList2 && !SampleList3);
    QCOMPARE(form->StatusText(1), QString());
    QCOMPARE(messages_, QStringList{"window cannot be built"});
}

void TestMainWindow::aboutBoxClosesWith_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK") << false;
    QTest::newRow("Esc") << true;
}

void TestMainWindow::aboutBoxClosesWith() {
    QFETCH(bool, escape);
    auto form = StartMainWindow();
    QVERIFY(form->MenuItem(QStringLiteral("M_Hilfe_Info"))->isEnabled());
    QString title;
    QString status;
    int result = -1;
    QTimer::singleShot(0, [&] {
        QVERIFY(AboutWindow);
        title = AboutWindow->windowTitle();
        status = form->StatusText(1);
        connect(AboutWindow.data(), &QDialog::finished, [&](int r) { result = r; });
        if (escape)
            QTest::keyClick(AboutWindow.data(), Qt::Key_Escape);
        else
            AboutWindow->bsSkinButton1->click();
    });
    form->M_Hilfe_InfoClick();
    QCOMPARE(title, QStringLiteral("Info about QUARVELO"));
    QVERIFY(status == QStringLiteral("  Information") || status == QStringLiteral(" Info"));
    QCOMPARE(result, escape ? 0 : 1);
    QVERIFY(AboutWindow.isNull());
    QCOMPARE(form->StatusText(1), QString());
}

// The companion editor first, then VISUAL, then the desktop's program on a new file in Files; false only when
// none started, and then no stray file is left.
void TestMainWindow::textEditorChoice_data() {
    QTest::addColumn<bool>("companion");
    QTest::addColumn<QString>("visual");
    QTest::addColumn<QStringList>("working");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("newFile");
    const QStringList all{"QVText", "gedit", "xdg-open"};
    QTest::newRow("companion") << true << "gedit" << all << "QVText" << QStringList{} << false;
    QTest::newRow("visual with arguments") << false << "gedit --new-window" << all << "gedit"
                                           << QStringList{"--new-window"} << false;
    QTest::newRow("companion fails") << true << "gedit" << QStringList{"gedit"} << "gedit" << QStringList{} << false;
    QTest::newRow("desktop") << false << "" << all << "xdg-open" << QStringList{"New text.txt"} << true;
    QTest::newRow("visual fails") << false << "gedit" << QStringList{"xdg-open"} << "xdg-open"
                                  << QStringList{"New text.txt"} << true;
    QTest::newRow("nothing starts") << true << "gedit" << QStringList{} << "" << QStringList{} << false;
}

void TestMainWindow::textEditorChoice() {
    QFETCH(bool, companion);
    QFETCH(QString, visual);
    QFETCH(QStringList, working);
    QFETCH(QString, started);
    QFETCH(QStringList, args);
    QFETCH(bool, newFile);
    const QDir folder(dir_->path());
    if (companion) {
        QFile editor(folder.filePath("QVText"));
        QVERIFY(editor.open(QIODevice::WriteOnly));
        editor.setPermissions(editor.permissions() | QFileDevice::ExeOwner);
    }
    QString program;
    QStringList givenArgs;
    const bool ok = StartTextEditor(dir_->path(), visual,
                                    [&](const QString& p, const QStringList& a, const QString&) {
                                        if (!working.contains(QFileInfo(p).fileName())) return false;
                                        program = QFileInfo(p).fileName();
                                        givenArgs = a;
                                        return true;
                                    });
    QCOMPARE(ok, !started.isEmpty());
    QCOMPARE(program, started);
    for (QString& a : givenArgs)
        if (QFileInfo(a).isAbsolute()) a = QFileInfo(a).fileName();
    QCOMPARE(givenArgs, args);
    QCOMPARE(QFileInfo::exists(folder.filePath("Files/New text.txt")), newFile);
}

void TestMainWindow::printerSetupOffersPdf() {
    auto form = StartMainWindow();
    bool offersFile = false;
    QStringList buttonTexts;
    PrintDialogHook = [&](QPrintDialog& dialog) {
        offersFile = dialog.testOption(QAbstractPrintDialog::PrintToFile);
        for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
            buttonTexts << b->text().remove(u'&');
        return int(QDialog::Rejected);
    };
    form->Druckereinrichtung1Click();
    PrintDialogHook = nullptr;
    QVERIFY(offersFile);
    // The dialog keeps the settings and prints nothing: no button says "Print".
    QVERIFY2(buttonTexts.contains(QStringLiteral("OK")) && !buttonTexts.contains(QStringLiteral("Print")),
             qPrintable(buttonTexts.join(u'|')));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
