// The statistics window: the example's results, .anf files in both decimal modes and both line ends, the save
// questions answered "No", a failed load, the class-width check, the histogram graph and opening and closing.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <random>

#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "analysis/Statistics.h"
#include "analysis/StatisticsWindow.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_graphslots.h"
#include "platform/IniFile.h"
#include "platform/ReportPage.h"
#include "platform/ReportPreview.h"
#include "platform/SafeFile.h"

#include "../PictureTextCheck.h"
#include "CancelWatch.h"
#include "PdfText.h"
#include "ToolWindowFixture.h"

namespace {

// The delay of the progress dialog as the program has it (the tests shorten it).
const int ShippedProgressDelayMs = TStatisticsWindow::ProgressDelayMs;

QString Sign(QString text) {
    return text.replace(u'.', DecimalComma ? u',' : u'.');
}

// The bytes this process has read so far, through any file.
qint64 BytesReadByProcess() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

// A values file of count values, as the window writes them.
QByteArray ValuesFile(int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i % 7 + 1) + ".500000\r\n";
    return bytes;
}

} // namespace

class TestStatisticsWindow : public QObject, public TToolWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void calculateShowsExampleResults_data();
    void calculateShowsExampleResults();
    void anfRoundTrip_data();
    void anfRoundTrip();
    void fileLinesAligned_data();
    void fileLinesAligned();
    void deleteAndDoubleClickFollowTheList();
    void answerNoLeavesFileUnchanged();
    void failedLoadReloadsOnce();
    void fullDiskKeepsFileAndWindow();
    void failedNewKeepsWindow();
    void classWidthAndValueLimits();
    void refusedCommandChangesNothing_data();
    void refusedCommandChangesNothing();
    void longListRefusesATypedValue_data();
    void longListRefusesATypedValue();
    void graphShowsHistogramOfExample();
    void histogramOpensWhole_data();
    void histogramOpensWhole();
    void opensAndCloses();
    void lettersAddNothing();
    void typedDecimalSignAdded_data();
    void typedDecimalSignAdded();
    void longFileAndRecentPathWithAmpersand();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void emptyFileOpensEmpty_data();
    void emptyFileOpensEmpty();
    void longReadShowsProgressAndCancels();
    void cancelStopsTheRead();
    void graphCountsClassesFirstAndShowsProgress();
    void calculationShowsEachStep();
    void cancelLeavesEverything_data();
    void cancelLeavesEverything();
    void printsAreEnglish_data();
    void printsAreEnglish();
    void cancelInEachCommand_data();
    void cancelInEachCommand();
    void keysWaitForTheWork_data();
    void keysWaitForTheWork();
    void dialogWaitsForItsDelay();
    void printValuesPagesAndCancels_data();
    void printValuesPagesAndCancels();
    void cancelInTheLastStepOfASave_data();
    void cancelInTheLastStepOfASave();

private:
    TStatisticsWindow* Open();
};

void TestStatisticsWindow::initTestCase() {
    SetUp(TStatisticsWindow::FileDialogHook);
}

void TestStatisticsWindow::cleanupTestCase() {
    TearDown(TStatisticsWindow::FileDialogHook);
}

void TestStatisticsWindow::init() {
    Reset();
}

void TestStatisticsWindow::cleanup() {
    SetSafeWriteSpaceForTest(-1);
    SetSafeWriteFlushDelayForTest(0);
    answer_ = QMessageBox::No;
    if (StatisticsWindow) StatisticsWindow->close();
    if (GraphWindow) GraphWindow->close();
    FlushReleases();
    QVERIFY(!StatisticsWindow);
    QVERIFY(!GraphWindow);
}

TStatisticsWindow* TestStatisticsWindow::Open() {
    EnsureForm(StatisticsWindow);
    StatisticsWindow->show();
    QCoreApplication::processEvents();
    return StatisticsWindow;
}

void TestStatisticsWindow::calculateShowsExampleResults_data() {
    QTest::addColumn<bool>("decimalComma");
    QTest::newRow("point") << false;
    QTest::newRow("comma") << true;
}

void TestStatisticsWindow::calculateShowsExampleResults() {
    QFETCH(bool, decimalComma);
    DecimalComma = decimalComma;
    TStatisticsWindow* w = Open();
    w->Beispiell11Click();

    QCOMPARE(w->Lbl_Anzahl->text(), QStringLiteral("10"));
    QCOMPARE(w->Lbl_Min->text(), Sign(QStringLiteral("0.4")));
    QCOMPARE(w->Lbl_Max->text(), Sign(QStringLiteral("3.03")));
    QCOMPARE(w->Lbl_Mittel->text(), Sign(QStringLiteral("1.457")));
    QCOMPARE(w->Lbl_Median->text(), Sign(QStringLiteral("1.281")));
    const double x[] = {1.234, 1.756, 1.141, 1.244, 3.03, 1.822, 1.514, 1.318, 1.111, 0.4};
    double s = 0;
    for (double v : x)
        s += (v - 1.457) * (v - 1.457);
    QCOMPARE(w->Lbl_Varianz->text(), StatGeneralText(s / 9));
    QCOMPARE(w->Lbl_Standard->text(), StatGeneralText(std::sqrt(s / 9)));
    // Divided by n - 1: the sample's values, named s (sigma names the population's).
    QCOMPARE(w->Lbl_5->text(), QStringLiteral("Variance  s\u00b2 :"));
    QCOMPARE(w->Lbl_6->text(), QStringLiteral("Standard dev.  s :"));
    QVERIFY(w->Lbl_Min->isVisibleTo(w));
    QCOMPARE(w->Lb_Ergebnisse->item(0)->text(), QStringLiteral("Count of values :      10"));
    QCOMPARE(w->Lb_Ergebnisse->count(), 13);
    QCOMPARE(RemoveBlanks(w->Ed_Klasse->Text()), Sign(QStringLiteral("0.500")));
    QVERIFY(w->Btn_Graph->isEnabled() && w->Btn_Berechnen->isEnabled());
    QVERIFY(!w->Modified());
    QVERIFY(messages_.isEmpty());
}

void TestStatisticsWindow::anfRoundTrip_data() {
    QTest::addColumn<bool>("writeComma");
    QTest::addColumn<bool>("readComma");
    QTest::newRow("comma to point") << true << false;
    QTest::newRow("point to comma") << false << true;
    QTest::newRow("point to point") << false << false;
}

void TestStatisticsWindow::anfRoundTrip() {
    QFETCH(bool, writeComma);
    QFETCH(bool, readComma);
    const QString name = dir_.filePath(QStringLiteral("trip.anf"));
    QFile::remove(name);

    DecimalComma = writeComma;
    TStatisticsWindow* w = Open();
    w->Beispiel21Click();
    chosenFile_ = name;
    w->Speichernunter1Click();
    const char sign = writeComma ? ',' : '.';
    QByteArray expected;
    for (const char* v : {"1%c000000", "1%c200000", "1%c100000", "1%c300000", "1%c500000"})
        expected += QByteArray(v).replace("%c", QByteArray(1, sign)) + "\r\n";
    QCOMPARE(Bytes(name), expected);
    QCOMPARE(w->FileName(), name);
    QVERIFY(w->windowTitle().endsWith(QStringLiteral("[ trip.anf ]")));
    w->close();
    FlushReleases();

    DecimalComma = readComma;
    w = Open();
    QCOMPARE(w->RecentFiles[0], name);
    w->ffnen1Click();
    QCOMPARE(w->ValueTexts.size(), 5);
    QCOMPARE(w->ValueTexts.at(1), Sign(QStringLiteral("1.200000")));
    QCOMPARE(w->Lb_Werte->count(), 5);
    w->Btn_BerechnenClick(w->Btn_Berechnen);
    QCOMPARE(w->Lbl_Mittel->text(), Sign(QStringLiteral("1.22")));
    QVERIFY(FileMessages.isEmpty());

    // LF line ends, the other decimal sign, an empty line and a whole number.
    const QString lf = dir_.filePath(QStringLiteral("lf.anf"));
    Write(lf, QByteArray("2") + sign + "5\n\n3\n");
    chosenFile_ = lf;
    w->ffnen1Click();
    QCOMPARE(w->ValueTexts.ToStringList(),
             (QStringList{Sign(QStringLiteral("2.5")), Sign(QStringLiteral("3.000000"))}));
    w->Btn_BerechnenClick(w->Btn_Berechnen);
    QCOMPARE(w->Lbl_Mittel->text(), Sign(QStringLiteral("2.75")));
    QVERIFY(FileMessages.isEmpty());
}

// The list shows a file's values aligned on the decimal sign, negative ones and those of other widths too.
void TestStatisticsWindow::fileLinesAligned_data() {
    QTest::addColumn<bool>("decimalComma");
    QTest::newRow("point") << false;
    QTest::newRow("comma") << true;
}

void TestStatisticsWindow::fileLinesAligned() {
    QFETCH(bool, decimalComma);
    DecimalComma = decimalComma;
    const QString name = dir_.filePath(QStringLiteral("aligned.anf"));
    Write(name, "-0.250000\r\n1234567,500000\r\n-42.000100\r\n7\r\n 0.5 \r\n-3.5E2\r\n1e-6\r\n");
    TStatisticsWindow* w = Open();
    chosenFile_ = name;
    w->ffnen1Click();
    QVERIFY(FileMessages.isEmpty());
    const QStringList expected = {
        QString(14, u' ') + Sign(QStringLiteral(" -0.250000")),
        QString(4, u' ') + Sign(QStringLiteral("1234567.500000")),
        QString(12, u' ') + Sign(QStringLiteral(" -42.000100")),
        QString(16, u' ') + Sign(QStringLiteral("7.000000")),
        QString(16, u' ') + Sign(QStringLiteral("0.5")),
        QString(10, u' ') + Sign(QStringLiteral(" -350.000000")),
        QString(16, u' ') + Sign(QStringLiteral("0.000001")), // small, but the list shows it
    };
    QCOMPARE(w->Lb_Werte->Lines(), expected);
    QCOMPARE(w->Lbl_Anzahl->text(), QStringLiteral("7"));
}

// Delete takes the selected line and its saved text and selects the line before; a double click on a line
// copies its value into the entry.
void TestStatisticsWindow::deleteAndDoubleClickFollowTheList() {
    TStatisticsWindow* w = Open();
    w->Beispiel21Click();
    w->Lb_Werte->setCurrentRow(2);
    w->Btn_LoeschenClick();
    QStringList texts, lines;
    for (const char* v : {"1.000000", "1.200000", "1.300000", "1.500000"}) {
        texts << Sign(QString::fromLatin1(v));
        lines << QString(16, u' ') + texts.last();
    }
    QCOMPARE(w->ValueTexts.ToStringList(), texts);
    QCOMPARE(w->Lb_Werte->Lines(), lines);
    QCOMPARE(w->Lb_Werte->currentRow(), 1);
    QCOMPARE(w->Lbl_Anzahl->text(), QStringLiteral("4"));

    const QPoint last = w->Lb_Werte->visualRect(w->Lb_Werte->model()->index(3, 0)).center();
    QTest::mouseClick(w->Lb_Werte->viewport(), Qt::LeftButton, {}, last); // the first click of the two
    QTest::mouseDClick(w->Lb_Werte->viewport(), Qt::LeftButton, {}, last);
    QCOMPARE(RemoveBlanks(w->Ed_Eingabe->Text()), texts.last());
}

void TestStatisticsWindow::answerNoLeavesFileUnchanged() {
    DecimalComma = true;
    const QString name = dir_.filePath(QStringLiteral("keep.anf"));
    const QByteArray bytes("1.5\n2.5\n");
    Write(name, bytes);
    const QString other = dir_.filePath(QStringLiteral("other.anf"));
    Write(other, "7,000000\r\n");

    TStatisticsWindow* w = Open();
    chosenFile_ = name;
    w->ffnen1Click();
    QCOMPARE(w->Lb_Werte->count(), 2);
    const auto addValue = [w] {
        w->Ed_Eingabe->SetText(QStringLiteral("4,25"));
        w->Btn_UebernehmenClick();
        QVERIFY(w->Modified());
    };

    // Open another file: "changed, save?" - No.
    addValue();
    answer_ = QMessageBox::No;
    chosenFile_ = other;
    w->ffnen1Click();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().contains(QStringLiteral("has been changed")));
    QCOMPARE(Bytes(name), bytes);
    QCOMPARE(w->FileName(), other);

    // New, with and without changes: the current file is not rewritten; cancelling the name does nothing.
    chosenFile_ = name;
    w->ffnen1Click();
    chosenFile_.clear();
    w->M_NeuClick();
    addValue();
    w->M_NeuClick();
    QCOMPARE(Bytes(name), bytes);

    // Closing with changes: No.
    addValue();
    messages_.clear();
    w->close();
    FlushReleases();
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(Bytes(name), bytes);
}

void TestStatisticsWindow::failedLoadReloadsOnce() {
    const QString current = dir_.filePath(QStringLiteral("current.anf"));
    Write(current, "1.000000\r\n2.000000\r\n");
    TStatisticsWindow* w = Open();
    chosenFile_ = current;
    w->ffnen1Click();
    QCOMPARE(w->Lb_Werte->count(), 2);

    // A damaged file: the current file comes back.
    const QString damaged = dir_.filePath(QStringLiteral("damaged.anf"));
    Write(damaged, "1.0\nabc\n");
    chosenFile_ = damaged;
    w->ffnen1Click();
    QCOMPARE(FileMessages.size(), 1);
    QCOMPARE(w->Lb_Werte->count(), 2);
    QCOMPARE(w->FileName(), current);

    // Neither the new nor the current file can be read: one message, and the values shown stay.
    FileMessages.clear();
    QVERIFY(QFile::remove(current));
    chosenFile_ = dir_.filePath(QStringLiteral("missing.anf"));
    w->ffnen1Click();
    QCOMPARE(FileMessages.size(), 1);
    QCOMPARE(w->Lb_Werte->count(), 2);
    QCOMPARE(w->ValueTexts.size(), 2);

    // The loaded file replaced on disk by a folder and opened from the recent list: its failure is shown once, and
    // the values and the title stay as they were.
    FileMessages.clear();
    QVERIFY(QDir().mkdir(current));
    const QString title = w->windowTitle();
    QAction* recent = nullptr;
    for (QAction* item : w->M_Datei->actions())
        if (item->text().startsWith(QStringLiteral("&1 "))) recent = item;
    QVERIFY(recent);
    recent->trigger();
    QCOMPARE(FileMessages.size(), 1);
    QVERIFY2(FileMessages[0].contains(QStringLiteral("A folder has this name.")), qPrintable(FileMessages[0]));
    QCOMPARE(w->Lb_Werte->count(), 2);
    QCOMPARE(w->ValueTexts.size(), 2);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->FileName(), current);
    QVERIFY(QDir().rmdir(current));
}

// On a full disk "Save as" over a value file and the save on closing leave the file as it was, say so, and the
// window stays open with its values; Global.ini keeps every setting.
void TestStatisticsWindow::fullDiskKeepsFileAndWindow() {
    const QString name = dir_.filePath(QStringLiteral("full.anf"));
    const QByteArray bytes("1.000000\r\n2.000000\r\n");
    Write(name, bytes);
    const QString ini = globalIni_->FileName();
    globalIni_->WriteString(QStringLiteral("Graph"), QStringLiteral("Fontname"), QStringLiteral("MS Sans Serif"));
    const QByteArray settings = Bytes(ini);
    TStatisticsWindow* w = Open();
    chosenFile_ = name;
    w->ffnen1Click();
    w->Ed_Eingabe->SetText(QStringLiteral("4.25"));
    w->Btn_UebernehmenClick();
    QCOMPARE(w->Lb_Werte->count(), 3);

    SetSafeWriteSpaceForTest(0);
    messages_.clear();
    w->Speichernunter1Click();
    QCOMPARE(Bytes(name), bytes);
    QVERIFY(messages_.last().contains(QStringLiteral("could not be written")));
    QVERIFY2(messages_.last().contains(QStringLiteral("The disk is full.")), qPrintable(messages_.last()));
    QVERIFY(w->Modified());

    messages_.clear();
    w->close();
    FlushReleases();
    QCOMPARE(StatisticsWindow.data(), w);
    QVERIFY(w->isVisible());
    QCOMPARE(messages_.size(), 2); // save? - could not be written
    QCOMPARE(Bytes(name), bytes);
    QCOMPARE(Bytes(ini), settings);
    QCOMPARE(w->Lb_Werte->count(), 3);

    // With room again the close saves.
    SetSafeWriteSpaceForTest(-1);
    w->close();
    FlushReleases();
    QVERIFY(!StatisticsWindow);
    QVERIFY(Bytes(name).startsWith(bytes));
    QVERIFY(Bytes(name).contains("4.25"));
}

// File > New onto an existing file that cannot be written says so and leaves the window as it was: caption,
// values, file name and the file itself.
void TestStatisticsWindow::failedNewKeepsWindow() {
    const QString current = dir_.filePath(QStringLiteral("current.anf"));
    const QByteArray bytes("1.000000\r\n2.000000\r\n3.500000\r\n");
    Write(current, bytes);
    // A folder of that name stands for a file that cannot be written (the tests may run as root).
    const QString target = dir_.filePath(QStringLiteral("target.anf"));
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("target.anf")));
    TStatisticsWindow* w = Open();
    chosenFile_ = current;
    w->ffnen1Click();
    const QString caption = w->windowTitle();
    QVERIFY(caption.contains(QStringLiteral("current.anf")));
    QCOMPARE(w->Lb_Werte->count(), 3);

    answer_ = QMessageBox::Yes; // overwrite the existing file
    chosenFile_ = target;
    messages_.clear();
    w->M_NeuClick();
    QVERIFY(!messages_.isEmpty());
    QVERIFY(messages_.last().contains(QStringLiteral("could not be written")));
    QVERIFY2(messages_.last().contains(QStringLiteral("A folder has this name.")), qPrintable(messages_.last()));
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->Lb_Werte->count(), 3);
    QCOMPARE(w->ValueTexts.size(), 3);
    QCOMPARE(w->Lbl_Anzahl->text(), QStringLiteral("3"));
    QCOMPARE(Bytes(current), bytes);
    QVERIFY(QFileInfo(target).isDir());

    // Save writes to the file that is still current.
    w->Ed_Eingabe->SetText(QStringLiteral("4.5"));
    w->Btn_UebernehmenClick();
    w->Speichern1Click();
    QVERIFY(Bytes(current).contains("4.5"));
}

void TestStatisticsWindow::classWidthAndValueLimits() {
    TStatisticsWindow* w = Open();
    w->Beispiell11Click();
    w->Ed_Klasse->SetText(QStringLiteral("0"));
    w->Btn_GraphClick();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().contains(QStringLiteral("class width")));
    QVERIFY(!GraphWindow);
    QVERIFY(!HistogramMode);

    // "Print results" of an empty list: message 22 and no print.
    messages_.clear();
    w->Btn_Alles_LoeschClick();
    w->Ergebnissedrucken1Click();
    QCOMPARE(messages_, QStringList{QStringLiteral("The measured values are not valid.")});
    QVERIFY(!ListPrinterWindow);

    // The 1000th value is taken, the 1001st refused.
    messages_.clear();
    for (int i = 0; i < TStatisticsWindow::MaxValues - 1; ++i) {
        w->Lb_Werte->addItem(QStringLiteral("          %1.500000").arg(i % 7 + 1));
        w->ValueTexts << QStringLiteral("%1.500000").arg(i % 7 + 1);
    }
    w->Ed_Eingabe->SetText(QStringLiteral("9.5"));
    w->Btn_UebernehmenClick();
    QVERIFY(messages_.isEmpty());
    QCOMPARE(w->ValueTexts.last(), QStringLiteral("9.500000"));
    QCOMPARE(w->Lb_Werte->count(), TStatisticsWindow::MaxValues);
    w->Btn_UebernehmenClick();
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(w->Lb_Werte->count(), TStatisticsWindow::MaxValues);
    QCOMPARE(w->ValueTexts.size(), TStatisticsWindow::MaxValues);
}

void TestStatisticsWindow::refusedCommandChangesNothing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("messages");
    QTest::newRow("add to a full list") << QStringLiteral("add") << 1;
    QTest::newRow("delete with no line chosen") << QStringLiteral("delete") << 0;
    QTest::newRow("replace with no line chosen") << QStringLiteral("replace") << 0;
}

// A refused command changes nothing: the values, the results shown and the mark of unsaved changes stay, and
// closing asks nothing.
void TestStatisticsWindow::refusedCommandChangesNothing() {
    QFETCH(QString, command);
    QFETCH(int, messages);
    const QByteArray full = ValuesFile(TStatisticsWindow::MaxValues);
    const QString file = dir_.filePath(QStringLiteral("full.anf"));
    Write(file, full);
    TStatisticsWindow* w = Open();
    chosenFile_ = file;
    w->ffnen1Click();
    QVERIFY(w->Btn_BerechnenClick(w->Btn_Berechnen));
    const QStringList values = w->ValueTexts.ToStringList(), lines = w->Lb_Werte->Lines();
    const QStringList labels = w->ResultLabelTexts();
    QVERIFY(w->Lbl_Min->isVisible());
    QVERIFY(!w->Modified());
    messages_.clear();

    w->Ed_Eingabe->SetText(QStringLiteral("9.5"));
    if (command == QStringLiteral("add")) {
        w->Btn_UebernehmenClick();
    } else {
        w->Lb_Werte->setCurrentRow(-1);
        if (command == QStringLiteral("delete"))
            w->Btn_LoeschenClick();
        else
            w->Btn_ErsetzenClick();
    }
    QCOMPARE(messages_.size(), messages);
    QVERIFY(!w->Modified());
    QCOMPARE(w->ValueTexts.ToStringList(), values);
    QCOMPARE(w->Lb_Werte->Lines(), lines);
    QCOMPARE(w->ResultLabelTexts(), labels);
    QVERIFY(w->Lbl_Min->isVisible());
    QVERIFY(w->StatisticsValid);

    messages_.clear();
    w->close();
    FlushReleases();
    QVERIFY(!StatisticsWindow);
    QVERIFY(messages_.isEmpty());
    QCOMPARE(Bytes(file), full);
}

void TestStatisticsWindow::longListRefusesATypedValue_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("1000 values") << TStatisticsWindow::MaxValues;
    QTest::newRow("5000 values") << 5000;
}

// A list opened from a file of 1000 values or more takes no typed value, and the message names that limit.
void TestStatisticsWindow::longListRefusesATypedValue() {
    QFETCH(int, count);
    const QString file = dir_.filePath(QStringLiteral("many.anf"));
    Write(file, ValuesFile(count));
    TStatisticsWindow* w = Open();
    chosenFile_ = file;
    w->ffnen1Click();
    QCOMPARE(w->Lb_Werte->count(), count);
    messages_.clear();
    w->Ed_Eingabe->SetText(QStringLiteral("5"));
    w->Btn_UebernehmenClick();
    QCOMPARE(messages_,
             QStringList{QStringLiteral("No typed value can be added while a list holds 1000 values or more.")});
    QCOMPARE(w->Lb_Werte->count(), count);
    QCOMPARE(w->ValueTexts.size(), count);
}

void TestStatisticsWindow::graphShowsHistogramOfExample() {
    TStatisticsWindow* w = Open();
    GraphInput seen;
    bool histogram = false;
    WorldView view;
    QTimer::singleShot(0, [&] {
        QVERIFY(GraphWindow);
        seen = GraphInputData;
        histogram = HistogramMode;
        view = GraphView.View();
        GraphWindow->close();
    });
    w->Beispiel31Click();

    QVERIFY(histogram);
    QVERIFY(seen.Opener == GraphOpener::Statistics);
    QCOMPARE(seen.ClassCounts, (QStringList{"1", "2", "4", "2", "0", "1"}));
    QCOMPARE(seen.ClassBounds.first(), QStringLiteral("0.65"));
    QVERIFY(seen.ShowBarValues);
    QCOMPARE(seen.HistogramMean, 1.457);
    QCOMPARE(seen.ResultLabels().value(2), QStringLiteral("3.03"));
    QCOMPARE(view, (WorldView{-5, 5, -5, 5}));
    FlushReleases();
    QVERIFY(!GraphWindow);
    QVERIFY(!HistogramMode);
    QVERIFY(!StatisticsExampleGraph);
    QVERIFY(GraphInputData.Opener == GraphOpener::None);
    QCOMPARE(GraphSlot, uint8_t(33));
}

void TestStatisticsWindow::histogramOpensWhole_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("deviation");
    QTest::addColumn<QString>("classWidth");
    // The tallest class holds about a tenth of the values in both.
    QTest::newRow("1,000 values, width 0.5") << 1000 << 10.0 << 2.0 << "0.5";
    QTest::newRow("4,000,000 values, width 100") << 4'000'000 << 20.0 << 400.0 << "100";
    QTest::newRow("1,000 values, narrow classes") << 1000 << 0.0 << 1.0 << "0.01";
}

// Graph opens the histogram with every class across, the tallest bar and the normal curve under its top, y
// numbers that tell their rows apart, and every text (bar values, mean and deviation marks) standing free.
void TestStatisticsWindow::histogramOpensWhole() {
    QFETCH(int, count);
    QFETCH(double, mean);
    QFETCH(double, deviation);
    QFETCH(QString, classWidth);
    TStatisticsWindow* w = Open();
    std::mt19937_64 gen(61);
    std::normal_distribution<double> dist(mean, deviation);
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1").arg(dist(gen), 17, 'f', 6);
    w->Lb_Werte->SetLines(lines);
    w->Ed_Klasse->SetText(classWidth);
    w->Chb_Werte->setChecked(true);
    w->Chb_Normalverteil->setChecked(true);

    GraphInput seen;
    WorldView view;
    QStringList problems, yNumbers;
    qsizetype allTexts = 0;
    // The reading shows progress, so the timer may fire before the graph window is up.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Not from inside the first plot, which lets events through while it draws.
        if (!GraphWindow || !GraphWindow->isVisible() || GraphWindow->Plotting()) return;
        poll.stop();
        seen = GraphInputData;
        view = GraphView.View();
        // The picture drawn again with its records kept: its texts are checked, and its y numbers read.
        PictureRecords::SetEnabled(true);
        PaintBox* box = GraphWindow->Pb_PaintBox1;
        GraphWindow->PlotGraph(box);
        PictureTextCheck::Settle();
        const PictureMarks marks = PictureRecords::Of(box->Picture());
        allTexts = marks.Texts.size();
        problems = PictureTextCheck::PictureTextProblems(box->Picture().size(), marks, &box->Picture());
        for (const PictureText& t : marks.Texts)
            if (t.Ink.right() < GraphView.AreaLeft) yNumbers << t.Text;
        PictureRecords::SetEnabled(false);
        GraphWindow->close();
    });
    poll.start();
    w->Btn_GraphClick();
    QCOMPARE(messages_, QStringList());

    int tallest = 0, total = 0;
    for (const QString& c : seen.ClassCounts) {
        tallest = std::max(tallest, c.toInt());
        total += c.toInt();
    }
    QCOMPARE(total, count);
    const double width = classWidth.toDouble();
    const double curvePeak = total * width / std::sqrt(2 * M_PI * seen.HistogramVariance);
    const QString bounds = QStringLiteral("window %1 .. %2, %3 .. %4; classes %5 .. %6, tallest %7, curve %8")
                               .arg(view.XL)
                               .arg(view.XR)
                               .arg(view.YU)
                               .arg(view.YO)
                               .arg(seen.HistogramStart)
                               .arg(seen.ClassBounds.last())
                               .arg(tallest)
                               .arg(curvePeak);
    QVERIFY2(view.XL <= seen.HistogramStart && view.XR >= seen.ClassBounds.last().toDouble(), qPrintable(bounds));
    QVERIFY2(view.YO > tallest && view.YO > curvePeak && view.YU < 0, qPrintable(bounds));
    // Nor so tall that the bars stand low: the peak reaches past half the height above the axis.
    QVERIFY2(std::max<double>(tallest, curvePeak) > view.YO / 2, qPrintable(bounds));

    QVERIFY2(yNumbers.size() >= 5, qPrintable(QStringLiteral("%1 texts; %2").arg(allTexts).arg(yNumbers.join(u' '))));
    QStringList distinct = yNumbers;
    distinct.removeDuplicates();
    QVERIFY2(distinct.size() == yNumbers.size(), qPrintable(yNumbers.join(u' ')));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestStatisticsWindow::opensAndCloses() {
    for (int i = 1; i <= 4; ++i)
        globalIni_->WriteString(QStringLiteral("Analyse"), QStringLiteral("Datei %1").arg(i),
                                i == 2 ? dir_.filePath("b.anf") : QString());
    TStatisticsWindow* w = Open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Statistical analysis of measured values"));
    QCOMPARE(w->size(), QSize(732, 493));
    const QList<QAction*> items = w->M_Datei->actions();
    QCOMPARE(items.last()->text(), QStringLiteral("&Close"));
    QCOMPARE(items.at(5)->text(), QStringLiteral("&2 ") + dir_.filePath("b.anf"));
    QVERIFY(items.at(6)->isSeparator());
    QVERIFY(!w->M_Neu->isEnabled());
    QVERIFY(!w->Btn_Graph->isEnabled());

    // Enter adds the entry wherever the focus is; Esc closes.
    w->Ed_Eingabe->SetText(QStringLiteral("2.5"));
    QTest::keyClick(w->Chb_Werte, Qt::Key_Return);
    QCOMPARE(w->Lb_Werte->Lines().size(), 1);
    QCOMPARE(w->ValueTexts.ToStringList(), QStringList{QStringLiteral("2.500000")});
    answer_ = QMessageBox::No;
    QTest::keyClick(w, Qt::Key_Escape);
    FlushReleases();
    QVERIFY(!StatisticsWindow);
    QCOMPARE(messages_.size(), 1); // "Do you want to save the values entered?"
    QCOMPARE(globalIni_->ReadString(QStringLiteral("Analyse"), QStringLiteral("Datei 1"), QStringLiteral("?")),
             QString());
}

// Letters typed into an emptied entry (they stand as typed: the entry holds no digit) give the value message;
// nothing is added or replaced.
void TestStatisticsWindow::lettersAddNothing() {
    TStatisticsWindow* w = Open();
    w->Ed_Eingabe->setFocus();
    w->Ed_Eingabe->selectAll();
    QTest::keyClick(w->Ed_Eingabe, Qt::Key_Delete);
    QTest::keyClicks(w->Ed_Eingabe, QStringLiteral("abc"));
    QCOMPARE(w->Ed_Eingabe->text(), QStringLiteral("abc"));
    QTest::keyClick(w->Ed_Eingabe, Qt::Key_Return);
    QCOMPARE(messages_, QStringList{QStringLiteral("The measured values are not valid.")});
    QCOMPARE(w->Lb_Werte->count(), 0);
    QVERIFY(w->ValueTexts.isEmpty());

    w->Ed_Eingabe->SetText(QStringLiteral("2.5"));
    w->Btn_UebernehmenClick();
    QCOMPARE(w->ValueTexts.ToStringList(), QStringList{QStringLiteral("2.500000")});
    messages_.clear();
    w->Ed_Eingabe->selectAll();
    QTest::keyClick(w->Ed_Eingabe, Qt::Key_Delete);
    QTest::keyClicks(w->Ed_Eingabe, QStringLiteral("x"));
    w->Btn_ErsetzenClick();
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(w->ValueTexts.ToStringList(), QStringList{QStringLiteral("2.500000")});
}

void TestStatisticsWindow::typedDecimalSignAdded_data() {
    QTest::addColumn<bool>("decimalComma");
    QTest::newRow("point") << false;
    QTest::newRow("comma") << true;
}

// A value typed with a comma or a point is added as that value, whatever the program's decimal sign; an entry
// with any other sign is refused whole with the field's range message, and nothing is added.
void TestStatisticsWindow::typedDecimalSignAdded() {
    QFETCH(bool, decimalComma);
    DecimalComma = decimalComma;
    TStatisticsWindow* w = Open();
    for (const QString& typed : {QStringLiteral("12,5"), QStringLiteral("12.5"), QStringLiteral("12;5")}) {
        w->Ed_Eingabe->setFocus();
        w->Ed_Eingabe->selectAll();
        QTest::keyClicks(w->Ed_Eingabe, typed);
        QTest::keyClick(w->Ed_Eingabe, Qt::Key_Return);
    }
    QCOMPARE(w->ValueTexts.ToStringList(), QStringList(2, Sign(QStringLiteral("12.500000"))));
    QCOMPARE(w->Lb_Werte->count(), 2);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_.first().startsWith(QStringLiteral("Enter a number from ")), qPrintable(messages_.first()));
}

// A file of more values than can be typed in opens whole; a recent file whose path holds "&" shows it as typed
// and opens it.
void TestStatisticsWindow::longFileAndRecentPathWithAmpersand() {
    QByteArray many;
    for (int i = 0; i <= TStatisticsWindow::MaxValues; ++i)
        many += QByteArray::number(i % 9 + 1) + ".500000\r\n";
    const QString longFile = dir_.filePath(QStringLiteral("long.anf"));
    Write(longFile, many);
    TStatisticsWindow* w = Open();
    chosenFile_ = longFile;
    w->ffnen1Click();
    QVERIFY(FileMessages.isEmpty());
    QCOMPARE(w->Lb_Werte->count(), TStatisticsWindow::MaxValues + 1);
    QCOMPARE(w->ValueTexts.size(), TStatisticsWindow::MaxValues + 1);

    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("R&D")));
    const QString amp = dir_.filePath(QStringLiteral("R&D/a&b.anf"));
    Write(amp, "1.000000\r\n2.000000\r\n3.000000\r\n");
    chosenFile_ = amp;
    w->ffnen1Click();
    QCOMPARE(w->Lb_Werte->count(), 3);
    w->Btn_Alles_LoeschClick();
    answer_ = QMessageBox::No;
    QAction* recent = nullptr;
    for (QAction* a : w->M_Datei->actions())
        if (a->text().startsWith(QStringLiteral("&1 "))) recent = a;
    QVERIFY(recent);
    QCOMPARE(QAction(recent->text()).iconText(), QStringLiteral("1 ") + amp); // what the menu shows
    recent->trigger();
    QCOMPARE(w->Lb_Werte->count(), 3);
    QCOMPARE(w->FileName(), amp);
}

// A file without values or larger than the window's limit gets its message before anything is read; the
// values shown and the current file stay.
void TestStatisticsWindow::refusedFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size"); // larger than the content: the file is made that long
    QTest::addColumn<QString>("says");
    QTest::newRow("no values") << QByteArray("\r\n \r\n") << qint64(0) << "empty.anf contains no values !";
    QTest::newRow("400 MB") << QByteArray("1.500000\r\n") << qint64(400'000'000) << "at most 320 MB";
    QTest::newRow("1E10") << QByteArray("1.500000\r\n10000000000.000000\r\n") << qint64(0)
                          << "empty.anf holds the value 10000000000.000000, which this window does not take !";
    // Each refusal names the line and what is wrong with it.
    QTest::newRow("binary") << RandomBytes(3000, 3000) << qint64(0)
                            << "holds an unreadable character; this is no file of measured values.";
    QTest::newRow("UTF-16") << Utf16Bytes(QStringLiteral("1.500000\r\n2.500000\r\n")) << qint64(0)
                            << "Line 1 holds an unreadable character; this is no file of measured values.";
    QTest::newRow("NUL bytes between good lines")
        << QByteArray("1.500000\r\n\0\0\r\n2.500000\r\n", 22) << qint64(0)
        << "Line 2 holds an unreadable character; this is no file of measured values.";
    QTest::newRow("doubled byte order mark")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                      "1.500000\r\n")
        << qint64(0) << "Line 1 holds a byte order mark; a file holds one at most, at its start.";
    QTest::newRow("two values on a line")
        << QByteArray("1.500000\r\n2.5 -3.5\r\n") << qint64(0) << "Line 2 holds 2 values; a line holds 1.";
    QTest::newRow("nan") << QByteArray("1.500000\r\nnan\r\n") << qint64(0) << "Line 2: \"nan\" is not a number.";
    QTest::newRow("1e309") << QByteArray("1e309\r\n") << qint64(0) << "holds the value 1e309, which this window";
    QTest::newRow("1e9999") << QByteArray("1e99999\r\n") << qint64(0) << "Line 1: 1e99999 is too large.";
    QTest::newRow("long line") << QByteArray(300, '7') << qint64(0) << "Line 1 is longer than any value line.";
    // Values the list's 6 decimals would show as 0 are not shown as 0 and then counted as 0.
    QTest::newRow("1e-300, 2e-300, 3e-300")
        << QByteArray("1e-300\r\n2e-300\r\n3e-300\r\n") << qint64(0)
        << "empty.anf holds the value 1e-300, which this window does not take !\nLine 1: the list shows values with 6 "
           "decimals, and this one would be 0.";
    QTest::newRow("a 7th decimal among values")
        << QByteArray("2.500000\r\n-0.0000004\r\n") << qint64(0) << "Line 2: the list shows values with 6 decimals";
    // A read that fails part-way (injected: a failing disk is not to be had on demand) takes nothing of the file.
    QTest::newRow("I/O error") << QByteArray("1.500000\r\n") << qint64(0)
                               << "empty.anf is damaged or missing !\n"
                                  "The disk reported an error while the file was read.";
}

void TestStatisticsWindow::refusedFileChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QString, says);
    const QString current = dir_.filePath(QStringLiteral("current.anf"));
    Write(current, "1.000000\r\n2.000000\r\n");
    const QString refused = dir_.filePath(QStringLiteral("empty.anf"));
    Write(refused, content, size);
    TStatisticsWindow* w = Open();
    chosenFile_ = current;
    w->ffnen1Click();
    const QStringList lines = w->Lb_Werte->Lines();
    chosenFile_ = refused;
    if (says.contains(QStringLiteral("disk reported"))) SetSafeReadFailureForTest(refused, EIO);
    w->ffnen1Click();
    SetSafeReadFailureForTest(QString(), 0);
    QCOMPARE(FileMessages.size(), 1);
    QVERIFY2(FileMessages[0].contains(says), qPrintable(FileMessages[0]));
    QCOMPARE(w->Lb_Werte->Lines(), lines);
    QCOMPARE(w->ValueTexts.size(), 2);
    QCOMPARE(w->FileName(), current);
    QCOMPARE(QFileInfo(refused).size(), std::max<qint64>(size, content.size()));
}

// An empty file, as Save and New write one for an empty list (an editor may leave a byte order mark in it), opens
// as an empty list without a word, and becomes the window's file.
void TestStatisticsWindow::emptyFileOpensEmpty_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("byte order mark only") << QByteArray(Utf8ByteOrderMark);
}

void TestStatisticsWindow::emptyFileOpensEmpty() {
    QFETCH(QByteArray, content);
    const QString current = dir_.filePath(QStringLiteral("current.anf"));
    Write(current, "1.000000\r\n2.000000\r\n");
    const QString empty = dir_.filePath(QStringLiteral("new1.anf"));
    Write(empty, content);
    TStatisticsWindow* w = Open();
    chosenFile_ = current;
    w->ffnen1Click();
    QCOMPARE(w->Lb_Werte->count(), 2);
    chosenFile_ = empty;
    w->ffnen1Click();
    QCOMPARE(FileMessages, QStringList());
    QCOMPARE(w->Lb_Werte->count(), 0);
    QVERIFY(w->ValueTexts.isEmpty());
    QCOMPARE(w->FileName(), empty);
}

// A read that takes longer than the window's delay shows its progress; cancelling it changes nothing, and read
// to its end it gives every value.
void TestStatisticsWindow::longReadShowsProgressAndCancels() {
    constexpr int Count = 200'000;
    QByteArray many;
    for (int i = 0; i < Count; ++i)
        many += QByteArray::number(i % 9 + 1) + ".250000\r\n";
    const QString longFile = dir_.filePath(QStringLiteral("values.anf"));
    Write(longFile, many);
    const QString current = dir_.filePath(QStringLiteral("current.anf"));
    Write(current, "1.000000\r\n2.000000\r\n");
    TStatisticsWindow* w = Open();
    chosenFile_ = current;
    w->ffnen1Click();
    const int delay = TStatisticsWindow::ProgressDelayMs;
    TStatisticsWindow::ProgressDelayMs = 0;
    bool shown = false;
    QTimer::singleShot(0, w, [&] {
        if (auto* progress = w->findChild<QProgressDialog*>()) {
            shown = progress->isVisible();
            progress->cancel();
        }
    });
    chosenFile_ = longFile;
    w->ffnen1Click();
    QVERIFY(shown);
    QVERIFY(FileMessages.isEmpty());
    QCOMPARE(w->Lb_Werte->count(), 2);
    QCOMPARE(w->FileName(), current);

    w->ffnen1Click();
    TStatisticsWindow::ProgressDelayMs = delay;
    QVERIFY(FileMessages.isEmpty());
    QCOMPARE(w->Lb_Werte->count(), Count);
    QCOMPARE(w->Lbl_Anzahl->text(), QString::number(Count));
    QVERIFY(w->Lbl_Anzahl->width() >= w->Lbl_Anzahl->sizeHint().width()); // the whole count is seen
    QCOMPARE(w->ValueTexts.size(), Count);
    QCOMPARE(w->ValueTexts.last(), Sign(QString::number((Count - 1) % 9 + 1) + QStringLiteral(".250000")));
    QCOMPARE(w->FileName(), longFile);
}

// A Cancel during Open stops the read where it is: the rest of a long file is not read before the open is dropped.
void TestStatisticsWindow::cancelStopsTheRead() {
    constexpr int Count = 2'000'000;
    const QByteArray line("1.250000\r\n");
    const QString longFile = dir_.filePath(QStringLiteral("long.anf"));
    Write(longFile, line.repeated(Count));
    TStatisticsWindow* w = Open();
    TStatisticsWindow::ProgressDelayMs = 0;
    qint64 readBeforeCancel = -1;
    const qint64 start = BytesReadByProcess();
    QVERIFY(start >= 0);
    {
        // Cancelled once the read has got under way.
        CancelWatch watch(w, [&](const QProgressDialog& progress) {
            if (progress.value() <= 0) return false;
            readBeforeCancel = BytesReadByProcess() - start;
            return true;
        });
        chosenFile_ = longFile;
        w->ffnen1Click();
        QVERIFY(watch.Cancelled);
    }
    const qint64 readAfterCancel = BytesReadByProcess() - start - readBeforeCancel;
    TStatisticsWindow::ProgressDelayMs = ShippedProgressDelayMs;
    QVERIFY(FileMessages.isEmpty());
    QCOMPARE(w->Lb_Werte->count(), 0);
    QVERIFY(w->FileName().isEmpty());
    QVERIFY2(readBeforeCancel > 0 && readBeforeCancel < Count * line.size() / 4,
             qPrintable(QString::number(readBeforeCancel)));
    QVERIFY2(
        readAfterCancel < readBeforeCancel,
        qPrintable(
            QStringLiteral("%1 bytes read before the Cancel, %2 after it").arg(readBeforeCancel).arg(readAfterCancel)));
}

// Graph over many values: a class width that gives too many classes is said at once, before anything is
// calculated; a graph that takes a while shows its progress; values that are all 0 are said once.
// A long calculation shows each of its steps as it comes to it, the exact one of a mean on a rounding boundary too,
// in one dialog that stays up from the first step to the last, and lets the window paint in between.
void TestStatisticsWindow::calculationShowsEachStep() {
    // Every mean of 200,000 times 12345.123455 is that value, on the half of its tenth digit.
    constexpr int Count = 200'000;
    TStatisticsWindow* w = Open();
    w->Lb_Werte->SetLines(QStringList(Count, QStringLiteral("     12345.123455")));
    const int delay = TStatisticsWindow::ProgressDelayMs;
    TStatisticsWindow::ProgressDelayMs = 0;
    QStringList steps;
    bool goneBetween = false; // the dialog went away between two steps
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, w, [&] {
        auto* progress = w->findChild<QProgressDialog*>();
        const bool visible = progress && progress->isVisible();
        goneBetween = goneBetween || (!visible && !steps.isEmpty());
        if (visible && !steps.contains(progress->labelText())) steps << progress->labelText();
    });
    watch.start();
    w->Btn_BerechnenClick(w->Btn_Berechnen);
    watch.stop();
    TStatisticsWindow::ProgressDelayMs = delay;
    QCOMPARE(steps, (QStringList{QStringLiteral("Reading the values ..."), QStringLiteral("Sorting the values ..."),
                                 QStringLiteral("Adding up the values ..."),
                                 QStringLiteral("Calculating the geometric and harmonic means ..."),
                                 QStringLiteral("Deciding a mean on a rounding boundary exactly ...")}));
    QVERIFY(!goneBetween);
    QVERIFY(!w->findChild<QProgressDialog*>());
    QCOMPARE(w->LbL_Geom->text(), Sign(QStringLiteral("12345.12346")));
    QCOMPARE(w->LbL_Harmon->text(), Sign(QStringLiteral("12345.12346")));
}

// Cancel during a calculation or graph stops the work at once, leaves the values and the earlier results as they
// were, and says that the results were not worked out.
void TestStatisticsWindow::cancelLeavesEverything_data() {
    QTest::addColumn<bool>("graph");
    QTest::newRow("calculate") << false;
    QTest::newRow("graph") << true;
}

void TestStatisticsWindow::cancelLeavesEverything() {
    QFETCH(bool, graph);
    constexpr int Count = 9 * 22'000; // a mean of 5.25
    TStatisticsWindow* w = Open();
    QStringList lines;
    lines.reserve(Count);
    for (int i = 0; i < Count; ++i)
        lines << QStringLiteral("%1").arg(double(i % 9 + 1) + 0.25, 17, 'f', 6);
    w->Lb_Werte->SetLines(lines);
    w->Ed_Klasse->SetText(QStringLiteral("1"));
    w->Btn_BerechnenClick(w->Btn_Berechnen);
    const QStringList labels = w->ResultLabelTexts();
    QStringList results;
    for (int i = 0; i < w->Lb_Ergebnisse->count(); ++i)
        results << w->Lb_Ergebnisse->item(i)->text();
    QCOMPARE(w->Lbl_Mittel->text(), Sign(QStringLiteral("5.25")));

    const int delay = TStatisticsWindow::ProgressDelayMs;
    TStatisticsWindow::ProgressDelayMs = 0;
    bool cancelled = false, shownAfterCancel = false;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, w, [&] {
        auto* progress = w->findChild<QProgressDialog*>();
        if (!progress || !progress->isVisible()) return;
        if (cancelled) shownAfterCancel = true;
        cancelled = true;
        progress->cancel();
    });
    watch.start();
    if (graph)
        w->Btn_GraphClick();
    else
        w->Btn_BerechnenClick(w->Btn_Berechnen);
    watch.stop();
    TStatisticsWindow::ProgressDelayMs = delay;
    FlushReleases();
    QVERIFY(cancelled);
    QVERIFY(!shownAfterCancel);
    QCOMPARE(messages_, QStringList{WorkProgress::CancelledText()});
    QVERIFY(!GraphWindow);
    QVERIFY(!w->findChild<QProgressDialog*>());
    QCOMPARE(w->Lb_Werte->LineTexts().ToStringList(), lines);
    QCOMPARE(w->ResultLabelTexts(), labels);
    QVERIFY(w->Lbl_Mittel->isVisibleTo(w));
    QStringList after;
    for (int i = 0; i < w->Lb_Ergebnisse->count(); ++i)
        after << w->Lb_Ergebnisse->item(i)->text();
    QCOMPARE(after, results);
}

void TestStatisticsWindow::graphCountsClassesFirstAndShowsProgress() {
    // Twenty times the whole numbers from -5000 to 5000: the mean is 0.
    constexpr int Count = 20 * 10001;
    TStatisticsWindow* w = Open();
    QStringList lines;
    lines.reserve(Count);
    for (int i = 0; i < Count; ++i)
        lines << QStringLiteral("%1").arg(double(i % 10001 - 5000), 17, 'f', 6);
    w->Lb_Werte->SetLines(lines);
    w->Ed_Klasse->SetText(QStringLiteral("1"));
    w->Btn_GraphClick();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().contains(QStringLiteral("class width is too small")));
    QCOMPARE(w->Lb_Ergebnisse->count(), 0); // nothing was calculated
    QVERIFY(!w->Lbl_Mittel->isVisibleTo(w));
    QVERIFY(!GraphWindow);

    messages_.clear();
    w->Ed_Klasse->SetText(QStringLiteral("100"));
    const int delay = TStatisticsWindow::ProgressDelayMs;
    TStatisticsWindow::ProgressDelayMs = 0;
    bool progressShown = false, graphShown = false;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, w, [&] {
        if (auto* progress = w->findChild<QProgressDialog*>(); progress && progress->isVisible()) progressShown = true;
        if (GraphWindow && GraphWindow->isVisible()) {
            graphShown = true;
            GraphWindow->close();
        }
    });
    watch.start();
    w->Btn_GraphClick();
    watch.stop();
    TStatisticsWindow::ProgressDelayMs = delay;
    FlushReleases();
    QVERIFY(progressShown);
    QVERIFY(graphShown);
    QVERIFY(messages_.isEmpty());
    QVERIFY(!w->findChild<QProgressDialog*>());
    QCOMPARE(w->Lbl_Mittel->text(), QStringLiteral("0"));
    QCOMPARE(w->Lb_Ergebnisse->item(0)->text(), QStringLiteral("Count of values :      %1").arg(Count));

    w->Lb_Werte->SetLines(QStringList(3, QStringLiteral("          0.000000")));
    messages_.clear();
    w->Btn_GraphClick();
    QCOMPARE(messages_, QStringList{QStringLiteral("The measured values are not valid.")});
    QVERIFY(!GraphWindow);
}

// The value and result prints of example 1, printed from the preview into a PDF: English on paper.
void TestStatisticsWindow::printsAreEnglish_data() {
    QTest::addColumn<bool>("results");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("measured values") << false << QStringList{"Statistical analysis - Measured values", "1.234000"};
    QTest::newRow("results") << true
                             << QStringList{"Statistical analysis - Results",
                                            "Count of values",
                                            "Mean",
                                            "Median",
                                            "Variance",
                                            "Standard deviation",
                                            "Mean error of the mean",
                                            "Geometric mean",
                                            "Harmonic mean",
                                            "Quadratic mean",
                                            "Coefficient of variation",
                                            "1.457"};
}

void TestStatisticsWindow::printsAreEnglish() {
    QFETCH(bool, results);
    QFETCH(QStringList, expected);
    TStatisticsWindow* w = Open();
    w->Beispiell11Click();
    const QString pdf = dir_.filePath(QStringLiteral("print.pdf"));
    QFile::remove(pdf);
    {
        const PdfPreviewCatcher catcher(pdf);
        if (results)
            w->Ergebnissedrucken1Click();
        else
            w->Kennzahlendrucken1Click();
        FlushReleases();
    }
    QVERIFY(!ListPrinterWindow);
    const QString text = PdfText(pdf);
    QVERIFY2(!text.isEmpty(), "the print wrote no text");
    for (const QString& part : expected)
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" missing in:\n") + text));
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Page\\s*:\\s*1"))), qPrintable(text));
    for (const QString& word : GermanPrintWords())
        QVERIFY2(!text.contains(word), qPrintable(word + QStringLiteral(" printed in:\n") + text));
}

// Cancel in the progress of any command ends the whole command: the values, the results, the file name and the
// files stay as they were, a print previews nothing, and a cancelled save says that the file was left as it was.
void TestStatisticsWindow::cancelInEachCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("changed"); // a value deleted first
    QTest::newRow("open") << QStringLiteral("open") << false;
    QTest::newRow("open after a change: its save") << QStringLiteral("open") << true;
    QTest::newRow("save") << QStringLiteral("save") << true;
    QTest::newRow("save as over a file") << QStringLiteral("save as") << true;
    QTest::newRow("print results") << QStringLiteral("print") << false;
    QTest::newRow("print results after a change") << QStringLiteral("print") << true;
    QTest::newRow("calculate") << QStringLiteral("calculate") << false;
}

void TestStatisticsWindow::cancelInEachCommand() {
    QFETCH(QString, command);
    QFETCH(bool, changed);
    const QTemporaryDir folder(dir_.filePath(QStringLiteral("cancel-XXXXXX")));
    const QString current = folder.filePath(QStringLiteral("current.anf"));
    const QString other = folder.filePath(QStringLiteral("other.anf"));
    const QString target = folder.filePath(QStringLiteral("target.anf"));
    Write(current, "1.500000\r\n2.000000\r\n4.250000\r\n8.000000\r\n");
    Write(other, "3.000000\r\n5.000000\r\n");
    Write(target, "9.000000\r\n");
    const QList<QByteArray> files{Bytes(current), Bytes(other), Bytes(target)};
    TStatisticsWindow* w = Open();
    chosenFile_ = current;
    w->ffnen1Click();
    w->Btn_BerechnenClick(w->Btn_Berechnen);
    if (changed) {
        w->Lb_Werte->setCurrentRow(1);
        w->Btn_LoeschenClick();
    }
    const auto resultLines = [w] {
        QStringList lines;
        for (int i = 0; i < w->Lb_Ergebnisse->count(); ++i)
            lines << w->Lb_Ergebnisse->item(i)->text();
        return lines;
    };
    const QStringList values = w->ValueTexts.ToStringList(), lines = w->Lb_Werte->Lines();
    const QStringList labels = w->ResultLabelTexts(), results = resultLines();
    const bool modified = w->Modified(), valid = w->StatisticsValid;
    messages_.clear();
    int previews = 0;
    ReportPreviewHook = [&previews](ReportPreviewDialog&) {
        ++previews;
        return 0;
    };

    TStatisticsWindow::ProgressDelayMs = 0;
    int cancelled = 0;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, w, [&] {
        for (auto* progress : w->findChildren<QProgressDialog*>())
            if (progress->isVisible() && !progress->wasCanceled()) {
                ++cancelled;
                progress->cancel();
            }
    });
    watch.start();
    QString said;
    if (command == QStringLiteral("open")) {
        chosenFile_ = other;
        w->ffnen1Click();
        if (changed) said = WorkProgress::SaveCancelledText(current);
    } else if (command == QStringLiteral("save")) {
        w->Speichern1Click();
        said = WorkProgress::SaveCancelledText(current);
    } else if (command == QStringLiteral("save as")) {
        chosenFile_ = target;
        w->Speichernunter1Click();
        said = WorkProgress::SaveCancelledText(target);
    } else if (command == QStringLiteral("calculate")) {
        w->Btn_BerechnenClick(w->Btn_Berechnen);
        said = WorkProgress::CancelledText();
    } else {
        w->Ergebnissedrucken1Click();
        said = WorkProgress::CancelledText();
    }
    watch.stop();
    TStatisticsWindow::ProgressDelayMs = ShippedProgressDelayMs;
    ReportPreviewHook = nullptr;
    FlushReleases();
    QCOMPARE(cancelled, 1);
    QCOMPARE(messages_.isEmpty() ? QString() : messages_.last(), said);
    QCOMPARE(previews, 0);
    QVERIFY(!ListPrinterWindow);
    QCOMPARE(w->ValueTexts.ToStringList(), values);
    QCOMPARE(w->Lb_Werte->Lines(), lines);
    QCOMPARE(w->ResultLabelTexts(), labels);
    QCOMPARE(resultLines(), results);
    QCOMPARE(w->StatisticsValid, valid);
    QCOMPARE(w->Modified(), modified);
    QCOMPARE(w->FileName(), current);
    QCOMPARE((QList<QByteArray>{Bytes(current), Bytes(other), Bytes(target)}), files);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// Keys typed while a command works wait for its end: before the dialog is due they are carried out after the work
// (typed ahead), while the dialog is up only the dialog takes them. Neither meets the work halfway: here Enter,
// which adds the entry to the values being calculated.
void TestStatisticsWindow::keysWaitForTheWork_data() {
    QTest::addColumn<bool>("dialog");
    QTest::newRow("before the dialog") << false;
    QTest::newRow("while the dialog is up") << true;
}

void TestStatisticsWindow::keysWaitForTheWork() {
    QFETCH(bool, dialog);
    const QString current = dir_.filePath(QStringLiteral("current.anf"));
    Write(current, "1.500000\r\n2.000000\r\n4.250000\r\n");
    TStatisticsWindow* w = Open();
    chosenFile_ = current;
    w->ffnen1Click();
    w->Ed_Eingabe->SetText(QStringLiteral("7"));
    const auto pressEnter = [w] {
        QCoreApplication::postEvent(w->Ed_Eingabe, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    };
    // A clock that moves on 20 ms at every look: the work lets the events run as if it took that long.
    qint64 now = 0;
    bool metHalfway = false, pressed = false;
    WorkProgress::ClockHook = [&] {
        metHalfway = metHalfway || w->ValueTexts.size() != 3;
        return now += 20;
    };
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, w, [&] {
        metHalfway = metHalfway || w->ValueTexts.size() != 3;
        if (dialog && !pressed && w->findChild<QProgressDialog*>()) {
            pressEnter();
            pressed = true;
        }
    });
    watch.start();
    if (!dialog) pressEnter();
    TStatisticsWindow::ProgressDelayMs = dialog ? 0 : ShippedProgressDelayMs;
    w->Btn_BerechnenClick(w->Btn_Berechnen);
    watch.stop();
    const bool calculated = w->Lbl_Mittel->isVisibleTo(w);
    WorkProgress::ClockHook = nullptr;
    TStatisticsWindow::ProgressDelayMs = ShippedProgressDelayMs;
    // The events ran during the work: before the dialog was due, and with it.
    QVERIFY(dialog ? pressed : now >= 200 && now < ShippedProgressDelayMs);
    QVERIFY(!metHalfway);
    QVERIFY(calculated);
    QCOMPARE(w->ValueTexts.size(), 3);
    QCoreApplication::processEvents();
    QCOMPARE(w->ValueTexts.size(), dialog ? 3 : 4);
}

// The dialog comes only once the work has taken half a second: a clock that moves on 100 ms at every look sees no
// dialog before, and one right after.
void TestStatisticsWindow::dialogWaitsForItsDelay() {
    constexpr qint64 HalfSecond = 500, Look = 100;
    const QString current = dir_.filePath(QStringLiteral("current.anf"));
    QByteArray many;
    for (int i = 0; i < 400'000; ++i)
        many += QByteArray::number(i % 7 + 1) + ".500000\r\n";
    Write(current, many);
    TStatisticsWindow* w = Open();
    // The first look is the start of the work.
    qint64 now = 0, firstDialogAt = -1;
    WorkProgress::ClockHook = [&] { return now += Look; };
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, w, [&] {
        if (firstDialogAt < 0 && w->findChild<QProgressDialog*>()) firstDialogAt = now - Look;
    });
    watch.start();
    chosenFile_ = current;
    w->ffnen1Click();
    watch.stop();
    WorkProgress::ClockHook = nullptr;
    QCOMPARE(w->ValueTexts.size(), 400'000);
    QCOMPARE(firstDialogAt, HalfSecond);
}

// The last step of a save (the flushes of the file and its folder, the rename) waits for the disk while the window
// keeps its events and its dialog: a Cancel before the new file is in place leaves the old file (or none, for New)
// and says so; one after it comes too late, and the save is done.
void TestStatisticsWindow::cancelInTheLastStepOfASave_data() {
    QTest::addColumn<bool>("forNew");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("save, while the new file is flushed") << false << false;
    QTest::newRow("save, once the new file is in place") << false << true;
    QTest::newRow("new, while the new file is flushed") << true << false;
    QTest::newRow("new, once the new file is in place") << true << true;
}

void TestStatisticsWindow::cancelInTheLastStepOfASave() {
    QFETCH(bool, forNew);
    QFETCH(bool, inPlace);
    const QTemporaryDir folder(dir_.filePath(QStringLiteral("flush-XXXXXX")));
    const QString current = folder.filePath(QStringLiteral("current.anf"));
    const QString made = folder.filePath(QStringLiteral("made.anf"));
    const QString target = forNew ? made : current;
    Write(current, "1.500000\r\n2.000000\r\n4.250000\r\n");
    const QByteArray old = Bytes(target);
    TStatisticsWindow* w = Open();
    chosenFile_ = current;
    w->ffnen1Click();
    if (!forNew) {
        w->Lb_Werte->setCurrentRow(1);
        w->Btn_LoeschenClick();
    }
    const QStringList values = w->ValueTexts.ToStringList();
    messages_.clear();
    // A disk that takes a second for each flush (a Cancel ends the wait).
    SetSafeWriteFlushDelayForTest(1000);
    TStatisticsWindow::ProgressDelayMs = 0;
    const auto flushing = [&] {
        return QDir(folder.path()).entryList({QStringLiteral(".quarvelo-*")}, QDir::Files | QDir::Hidden).size() == 1;
    };
    // The temporary file goes once the new file is in its place (the folder is flushed then).
    bool flushed = false;
    int cancelled = 0;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, w, [&] {
        const bool temporary = flushing();
        flushed = flushed || temporary;
        if (!(inPlace ? flushed && !temporary : temporary)) return;
        for (auto* progress : w->findChildren<QProgressDialog*>())
            if (progress->isVisible() && !progress->wasCanceled()) {
                ++cancelled;
                progress->cancel();
            }
    });
    watch.start();
    if (forNew) {
        chosenFile_ = made;
        w->M_NeuClick();
    } else {
        w->Speichern1Click();
    }
    watch.stop();
    TStatisticsWindow::ProgressDelayMs = ShippedProgressDelayMs;
    QCOMPARE(cancelled, 1);
    QCOMPARE(messages_.isEmpty() ? QString() : messages_.last(),
             inPlace ? QString() : WorkProgress::SaveCancelledText(target));
    QCOMPARE(QFile::exists(target), !forNew || inPlace);
    if (!forNew) {
        QCOMPARE(w->Modified(), !inPlace);
        QCOMPARE(Bytes(target) == old, !inPlace);
    }
    QCOMPARE(w->FileName(), forNew && inPlace ? made : current);
    QCOMPARE(w->ValueTexts.ToStringList(), forNew && inPlace ? QStringList() : values);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), forNew && inPlace ? 2 : 1);
}

QTEST_MAIN(TestStatisticsWindow)
// Print measured values of a long list: the preview has a page for every full page of rows and shows the values in
// their order, the first page and the last; a print from it into a PDF gives the list's text. Cancel in the layout
// opens no preview, Cancel in the print writes no file and leaves no working file; either is said once, and the
// values, the results and the files stay as they were.
void TestStatisticsWindow::printValuesPagesAndCancels_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("preview and pages") << QStringLiteral("preview");
    QTest::newRow("print to a PDF file") << QStringLiteral("print");
    QTest::newRow("print pages 2 to 3 to a PDF file") << QStringLiteral("print pages");
    QTest::newRow("cancel in the layout") << QStringLiteral("cancel layout");
    QTest::newRow("cancel in the print") << QStringLiteral("cancel print");
}

void TestStatisticsWindow::printValuesPagesAndCancels() {
    QFETCH(QString, action);
    constexpr int Count = 3000;
    // The rows a page holds: the page's height less the header (100) and the footer (30), in rows of 20.
    const int rowsPerPage = int((ReportPage::DefaultArea().height() - 100 - 30) / 20);
    const int pages = (Count + rowsPerPage - 1) / rowsPerPage;
    TStatisticsWindow* w = Open();
    QStringList texts;
    for (int i = 0; i < Count; ++i)
        texts << QString::number(i * 1.5 + 0.125, 'f', 6);
    w->Lb_Werte->SetLines(texts);
    w->Btn_BerechnenClick(w->Btn_Berechnen);
    QStringList printed; // what each row prints: a blank and the line shown, trimmed
    for (int i = 0; i < Count; ++i)
        printed << QLatin1Char(' ') + w->Lb_Werte->Line(i).trimmed();
    const QStringList labels = w->ResultLabelTexts();
    const QTemporaryDir folder(dir_.filePath(QStringLiteral("print-XXXXXX")));
    const QString work = folder.filePath(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work));
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(work));
    const QString pdf = folder.filePath(QStringLiteral("values.pdf"));
    messages_.clear();

    const int shippedDelay = ReportProgressDelayMs;
    if (action.startsWith(QStringLiteral("cancel"))) ReportProgressDelayMs = 0;
    int cancelled = 0;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, w, [&] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget);
                progress && progress->isVisible() && !progress->wasCanceled()) {
                ++cancelled;
                progress->cancel();
            }
    });
    int previews = 0, previewPages = 0;
    QStringList first, last;
    const bool range = action == QStringLiteral("print pages");
    PrintDialogHook = [&pdf, range](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        if (range) {
            dialog.printer()->setPrintRange(QPrinter::PageRange);
            dialog.printer()->setFromTo(2, 3);
        }
        return int(QDialog::Accepted);
    };
    ReportPreviewHook = [&](ReportPreviewDialog& dialog) {
        ++previews;
        previewPages = dialog.pageCount();
        ReportPage* report = dialog.report();
        first = report->Page(0).Texts();
        dialog.show();
        dialog.setCurrentPage(dialog.pageCount());
        QCoreApplication::processEvents();
        last = report->Page(dialog.currentPage() - 1).Texts();
        if (action == QStringLiteral("cancel print")) watch.start();
        if (action.contains(QStringLiteral("print"))) dialog.print(); // Print, and in the print dialog a PDF file
        dialog.close();
        return int(QDialog::Accepted);
    };
    if (action == QStringLiteral("cancel layout")) watch.start();
    w->Kennzahlendrucken1Click();
    watch.stop();
    ReportPreviewHook = nullptr;
    PrintDialogHook = nullptr;
    ReportProgressDelayMs = shippedDelay;
    FlushReleases();
    qputenv("TMPDIR", oldTemporary);

    QVERIFY(!ListPrinterWindow);
    QCOMPARE(w->Lb_Werte->LineTexts().ToStringList(), texts);
    QCOMPARE(w->ResultLabelTexts(), labels);
    QVERIFY(QDir(work).isEmpty());
    if (action == QStringLiteral("cancel layout")) {
        QCOMPARE(cancelled, 1);
        QCOMPARE(previews, 0);
        QCOMPARE(messages_, QStringList{ReportPage::CancelledText()});
        return;
    }
    QCOMPARE(previews, 1);
    QCOMPARE(previewPages, pages);
    // The first page: the title, the date, the first rows, the footer; the last: the last rows.
    QCOMPARE(first.first(), QStringLiteral("Statistical analysis - Measured values"));
    QCOMPARE(first.mid(2, rowsPerPage), printed.mid(0, rowsPerPage));
    QCOMPARE(first.mid(2 + rowsPerPage), (QStringList{"Page : ", "1"}));
    const int lastRows = Count - (pages - 1) * rowsPerPage;
    QCOMPARE(last.mid(2, lastRows), printed.mid(Count - lastRows));
    QCOMPARE(last.mid(2 + lastRows), (QStringList{"Page : ", QString::number(pages)}));
    if (action == QStringLiteral("cancel print")) {
        QCOMPARE(cancelled, 1);
        QCOMPARE(messages_, QStringList{ReportPage::CancelledText()});
        QVERIFY(!QFileInfo::exists(pdf));
        return;
    }
    QVERIFY(messages_.isEmpty());
    if (!action.startsWith(QStringLiteral("print"))) return;
    // The file holds every value in the list's order (of the pages chosen), and the page numbers.
    const QString text = PdfText(pdf);
    QStringList values;
    int pageNumbers = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString cell = line.trimmed();
        if (cell.contains(QLatin1Char('.')) && !cell.contains(QLatin1Char(' '))) values << QLatin1Char(' ') + cell;
        if (cell.startsWith(QStringLiteral("Page"))) ++pageNumbers;
    }
    QCOMPARE(values, range ? printed.mid(rowsPerPage, 2 * rowsPerPage) : printed);
    QCOMPARE(pageNumbers, range ? 2 : pages);
}

#include "tst_statisticswindow.moc"
