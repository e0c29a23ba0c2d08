// The series-of-measurements window: the statistics of its examples, .mwd files (round trip, CR LF, damaged
// files leaving everything as it was), the buttons, the graph with both series, the prints and closing; the save of
// every window that keeps .mwd files under its progress, with Cancel.
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>

#include "analysis/Correlation.h"
#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "analysis/Regression.h"
#include "analysis/SeriesFile.h"
#include "analysis/SeriesOfMeasurements.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_graphslots.h"
#include "platform/IniFile.h"
#include "platform/ReportPage.h"
#include "platform/ReportPreview.h"
#include "platform/SafeFile.h"
#include "platform/TabListBox.h"

#include "PdfText.h"
#include "ToolWindowFixture.h"

namespace {

QStringList Texts(const QList<QWidget*>& labels) {
    QStringList texts;
    for (QWidget* w : labels)
        texts << static_cast<QLabel*>(w)->text();
    return texts;
}

// The caption a value label stands beside: the label of its group on its row, left of it.
QString CaptionOf(const QWidget* value) {
    for (const QLabel* label : value->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label != value && label->y() == value->y() && label->x() < value->x()) return label->text();
    return {};
}

} // namespace

class TestSeries : public QObject, public TToolWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void exampleStatistics_data();
    void exampleStatistics();
    void mwdRoundTrip_data();
    void mwdRoundTrip();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void buttonsFollowTheSeries();
    void graphPrintAndEsc();
    void layoutShowsEveryText();
    void printsAreEnglish_data();
    void printsAreEnglish();
    void asksBeforeEnteredPairsGo_data();
    void asksBeforeEnteredPairsGo();
    void openClearsTheSeriesResults();
    void emptiedSeriesShowsNoResults_data();
    void emptiedSeriesShowsNoResults();
    void buttonsFollowTheCheckedSeries_data();
    void buttonsFollowTheCheckedSeries();
    void extremeValuesGraphOnAFiniteWindow();
    void aSeriesHoldsWhatItsFileHolds();
    void saveRunsUnderProgressWithCancel_data();
    void saveRunsUnderProgressWithCancel();

private:
    TSeriesOfMeasurementsWindow* Open();
};

void TestSeries::initTestCase() {
    SetUp(TSeriesOfMeasurementsWindow::FileDialogHook);
}

void TestSeries::cleanupTestCase() {
    TearDown(TSeriesOfMeasurementsWindow::FileDialogHook);
}

void TestSeries::init() {
    Reset();
}

void TestSeries::cleanup() {
    SetSafeWriteSpaceForTest(-1);
    SetSafeWriteFlushDelayForTest(0);
    TSeriesOfMeasurementsWindow::ProgressDelayMs = WorkProgress::DefaultDelayMs;
    TCorrelationWindow::ProgressDelayMs = WorkProgress::DefaultDelayMs;
    TRegressionWindow::ProgressDelayMs = WorkProgress::DefaultDelayMs;
    TCorrelationWindow::FileDialogHook = nullptr;
    TRegressionWindow::FileDialogHook = nullptr;
    TSeriesOfMeasurementsWindow::FileDialogHook = [this](const QString&, bool) { return chosenFile_; };
    answer_ = QMessageBox::No;
    if (SeriesOfMeasurementsWindow) SeriesOfMeasurementsWindow->close();
    if (CorrelationWindow) CorrelationWindow->close();
    if (RegressionWindow) RegressionWindow->close();
    if (GraphWindow) GraphWindow->close();
    FlushReleases();
    QVERIFY(!SeriesOfMeasurementsWindow && !CorrelationWindow && !RegressionWindow);
    QVERIFY(!GraphWindow);
}

TSeriesOfMeasurementsWindow* TestSeries::Open() {
    EnsureForm(SeriesOfMeasurementsWindow);
    SeriesOfMeasurementsWindow->show();
    QCoreApplication::processEvents();
    return SeriesOfMeasurementsWindow;
}

// n, min, max, mean, median, variance, standard deviation, geometric and harmonic mean of a column.
void TestSeries::exampleStatistics_data() {
    QTest::addColumn<int>("example");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("example 1, series 1 x")
        << 1 << 0 << 8
        << QStringList{"1.000000", "7.000000", "4.552500", "4.700000", "4.354164", "2.086663", "3.951687", "3.148281"};
    QTest::newRow("example 1, series 1 y")
        << 1 << 1 << 8
        << QStringList{"1.000000", "8.800000", "5.457500", "5.750000", "5.350450", "2.313104", "4.744003", "3.612005"};
    QTest::newRow("example 2, series 1 x")
        << 2 << 0 << 44
        << QStringList{"0.277000", "10.555000", "3.710977", "3.569000", "6.394879", "2.528810", "2.808981", "1.873714"};
    QTest::newRow("example 2, series 2 y")
        << 2 << 3 << 44
        << QStringList{"0.200000", "5.103000", "2.230136", "1.995000", "1.998537", "1.413696", "1.703973", "1.087864"};
}

void TestSeries::exampleStatistics() {
    QFETCH(int, example);
    QFETCH(int, column);
    QFETCH(int, count);
    QFETCH(QStringList, labels);
    for (const bool comma : {false, true}) {
        DecimalComma = comma;
        TSeriesOfMeasurementsWindow* w = Open();
        if (example == 1)
            w->Beispiel11Click();
        else
            w->Beispiel2Click();
        QStringList expected = labels;
        if (comma) expected.replaceInStrings(QStringLiteral("."), QStringLiteral(","));
        QCOMPARE(Texts(w->ColumnLabels(column)), expected);
        // Variance and standard deviation are the sample's (n - 1), named s: sigma names the population's.
        QCOMPARE(CaptionOf(w->ColumnLabels(column)[4]), QStringLiteral("Variance  s\u00b2 :"));
        QCOMPARE(CaptionOf(w->ColumnLabels(column)[5]), QStringLiteral("Stand dev.  s :"));
        QVERIFY(w->ColumnLabels(column).first()->isVisibleTo(w));
        const QListWidget* results = column < 2 ? w->Lb_Ergebnisse : w->Lb_Ergebnisse2;
        QVERIFY(Lines(results).contains(QStringLiteral("Count of values :      %1").arg(count)));
        QCOMPARE((column < 2 ? w->Lbl_Anz_Pkt : w->Lbl_Anz_Pkt2)->text(), QString::number(count));
        QCOMPARE(w->Rb_2->isChecked(), example == 2);
        // Example 1 leaves series 2 empty and its results list too.
        QCOMPARE(w->Lb_Ergebnisse2->count() > 0, example == 2);
        w->close();
        FlushReleases();
    }
}

void TestSeries::mwdRoundTrip_data() {
    QTest::addColumn<bool>("writeComma");
    QTest::addColumn<bool>("readComma");
    QTest::newRow("point") << false << false;
    QTest::newRow("comma to point") << true << false;
    QTest::newRow("point to comma") << false << true;
}

void TestSeries::mwdRoundTrip() {
    QFETCH(bool, writeComma);
    QFETCH(bool, readComma);
    const QString name = dir_.filePath(QStringLiteral("trip.mwd"));
    QFile::remove(name);
    DecimalComma = writeComma;
    TSeriesOfMeasurementsWindow* w = Open();
    w->Beispiel11Click();
    chosenFile_ = name;
    w->M_SpeichernClick();
    const char sign = writeComma ? ',' : '.';
    const QByteArray bytes = Bytes(name);
    QCOMPARE(bytes.count("\r\n"), 8);
    QVERIFY(bytes.startsWith(QByteArray(" 1") + sign + "000 4" + sign + "000 \r\n"));
    for (const QByteArray& line : bytes.split('\n').mid(0, 8))
        QCOMPARE(line.count(' '), 3);
    w->close();
    FlushReleases();

    DecimalComma = readComma;
    w = Open();
    w->Rb_2->setChecked(true);
    w->ffnen1Click();
    const QChar s = readComma ? u',' : u'.';
    QCOMPARE(Series2X.size(), 8);
    QCOMPARE(Series2X.at(1), QStringLiteral("6") + s + QStringLiteral("660"));
    QCOMPARE(Series2Y.at(2), QStringLiteral("6") + s + QStringLiteral("260"));
    QVERIFY(Series1X.isEmpty());
    QCOMPARE(w->Lbl_Anz_Pkt2->text(), QStringLiteral("8"));
    QCOMPARE(w->Lb_Koord2->item(0)->text(), QStringLiteral("         1.000000\t4.000000").replace(u'.', s));
    QVERIFY(w->Btn_Graph->isEnabled() && w->Btn_Berechnen->isEnabled());
    QVERIFY(FileMessages.isEmpty());

    // The same pairs with CR LF, LF or tabs, and an empty line, read alike.
    const QString crlf = dir_.filePath(QStringLiteral("crlf.mwd"));
    Write(crlf, " 1.5 2.5 \r\n\r\n 3 4E-1 \r\n");
    const QString lf = dir_.filePath(QStringLiteral("lf.mwd"));
    Write(lf, "1.5\t2.5\n3 4E-1\n");
    QStringList xCrlf, yCrlf, xLf, yLf;
    QVERIFY(ReadSeriesFile(crlf, xCrlf, yCrlf));
    QVERIFY(ReadSeriesFile(lf, xLf, yLf));
    QCOMPARE(xCrlf, xLf);
    QCOMPARE(yCrlf, yLf);
    QCOMPARE(xCrlf, (QStringList{QStringLiteral("1") + s + QStringLiteral("5"), QStringLiteral("3")}));
    QVERIFY(FileMessages.isEmpty());
}

void TestSeries::damagedFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size"); // larger than the content: the file is made that long
    QTest::addColumn<QString>("says");
    // Each refusal names the line and what is wrong with it.
    QTest::newRow("three fields") << QByteArray(" 1.0 2.0 \r\n 3.0 4.0 5.0 \r\n") << qint64(0)
                                  << "Line 2 holds 3 values; a line holds 2.";
    QTest::newRow("one field") << QByteArray(" 1.0 2.0 \r\n 3.0 \r\n") << qint64(0)
                               << "Line 2 holds 1 value; a line holds 2.";
    QTest::newRow("not a number") << QByteArray(" 1.0 2.0 \r\n 3.0 abc \r\n") << qint64(0)
                                  << "Line 2: \"abc\" is not a number.";
    QTest::newRow("infinite") << QByteArray(" 1.0 1e999 \r\n") << qint64(0) << "Line 1: 1e999 is too large.";
    QTest::newRow("nan") << QByteArray(" 1 2 \r\n nan 2 \r\n") << qint64(0) << "Line 2: \"nan\" is not a number.";
    QTest::newRow("inf") << QByteArray(" inf 2 \r\n") << qint64(0) << "Line 1: \"inf\" is not a number.";
    QTest::newRow("1e309") << QByteArray(" 1 2 \r\n 3 4 \r\n 1e309 2 \r\n") << qint64(0)
                           << "Line 3: 1e309 is too large.";
    QTest::newRow("NUL bytes between good lines")
        << QByteArray(" 1 2 \r\n\0\0\0\r\n 3 4 \r\n", 17) << qint64(0)
        << "Line 2 holds an unreadable character; this is no file of value pairs.";
    QTest::newRow("binary") << RandomBytes(3000, 3000) << qint64(0)
                            << "holds an unreadable character; this is no file of value pairs.";
    QTest::newRow("UTF-16") << Utf16Bytes(QStringLiteral(" 1.0 2.0 \r\n 3.0 4.0 \r\n")) << qint64(0)
                            << "Line 1 holds an unreadable character; this is no file of value pairs.";
    QTest::newRow("doubled byte order mark")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF 1.0 2.0 \r\n") << qint64(0)
        << "Line 1 holds a byte order mark; a file holds one at most, at its start.";
    QTest::newRow("missing") << QByteArray() << qint64(0) << "There is no such file.";
    QTest::newRow("no values") << QByteArray("\r\n") << qint64(0) << "contains no values";
    QByteArray many;
    for (int i = 0; i <= MaxSeriesPairs; ++i)
        many += " 1 2 \r\n";
    QTest::newRow("1001 pairs") << many << qint64(0) << "more than 1000 pairs";
    QTest::newRow("100 MB") << QByteArray(" 1.5 2.5 \r\n") << qint64(100'000'000) << "at most 128 kB";
    // The range of the other readers of measured values: a graph of them has a finite window.
    QTest::newRow("1e308") << QByteArray(" 1e308 1e308 \r\n -1e308 1e308 \r\n 1e308 -1e308 \r\n") << qint64(0)
                           << "holds the value 1e308, which this window does not take !\nEvery value lies below "
                              "10000000000 in size.";
    QTest::newRow("1E10") << QByteArray(" 1 2 \r\n -10000000000 2 \r\n") << qint64(0)
                          << "Every value lies below 10000000000 in size.";
}

void TestSeries::damagedFileChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QString, says);
    const QString name = dir_.filePath(QStringLiteral("bad.mwd"));
    QFile::remove(name);
    if (!content.isEmpty()) Write(name, content, size);
    TSeriesOfMeasurementsWindow* w = Open();
    w->Beispiel11Click();
    w->Rb_1->setChecked(true);
    const QStringList list = Lines(w->Lb_Koord);
    const QStringList xs = Series1X, ys = Series1Y;
    chosenFile_ = name;
    w->ffnen1Click();
    QCOMPARE(FileMessages.size(), 1);
    QVERIFY(FileMessages.first().contains(QStringLiteral("BAD.MWD"), Qt::CaseInsensitive));
    QVERIFY2(FileMessages.first().contains(says), qPrintable(FileMessages.first()));
    QCOMPARE(Lines(w->Lb_Koord), list);
    QCOMPARE(Series1X, xs);
    QCOMPARE(Series1Y, ys);
    QCOMPARE(w->Lbl_Anz_Pkt->text(), QStringLiteral("8"));
    QVERIFY(Series2X.isEmpty() && Series2Y.isEmpty());
    QVERIFY(w->Btn_Graph->isEnabled());
}

void TestSeries::buttonsFollowTheSeries() {
    TSeriesOfMeasurementsWindow* w = Open();
    QVERIFY(!w->Btn_Berechnen->isEnabled() && !w->Btn_Loeschen->isEnabled() && !w->M_Speichern->isEnabled());
    QVERIFY(w->Rb_1->isChecked());

    // A pair in series 2 while series 1 is empty: only the series-2 results.
    w->Rb_2->setChecked(true);
    w->Ed_C->SetText(QStringLiteral("2.5"));
    w->Ed_D->SetText(QStringLiteral("-1.25"));
    w->Btn_UebernehmenClick();
    QCOMPARE(Series2X, QStringList{QStringLiteral("2.500000")});
    QCOMPARE(Series2Y, QStringList{QStringLiteral("-1.250000")});
    QCOMPARE(w->Lb_Koord2->item(0)->text(), QStringLiteral("         2.500000\t-1.250000"));
    QVERIFY(w->Btn_Loeschen->isEnabled() && !w->Btn_Berechnen->isEnabled());
    w->Ed_C->SetText(QStringLiteral("4"));
    w->Btn_UebernehmenClick();
    QVERIFY(w->Btn_Berechnen->isEnabled() && w->Btn_Graph->isEnabled());
    w->Btn_BerechnenClick();
    QCOMPARE(w->Lb_Ergebnisse->count(), 0);
    QVERIFY(w->Lb_Ergebnisse2->count() > 0);
    QVERIFY(!w->Lbl_Min->isVisibleTo(w));
    QCOMPARE(w->Lbl_MittelX2->text(), QStringLiteral("3.250000"));
    // A negative first value: no geometric mean.
    QCOMPARE(w->LbL_GeomY2->text(), QStringLiteral("-----------"));

    // Replace and delete act on the selected pair.
    w->Lb_Koord2->setCurrentRow(0);
    w->Ed_C->SetText(QStringLiteral("7"));
    w->Btn_ErsetzenClick();
    QCOMPARE(Series2X, (QStringList{QStringLiteral("7.000000"), QStringLiteral("4.000000")}));
    w->Btn_LoeschenClick();
    QCOMPARE(Series2X, QStringList{QStringLiteral("4.000000")});
    QCOMPARE(w->Lbl_Anz_Pkt2->text(), QStringLiteral("1"));
    QVERIFY(!w->Btn_Berechnen->isEnabled());

    // Enter in Ed_D goes back to Ed_C and adds nothing.
    w->Ed_D->setFocus();
    QTest::keyClick(w->Ed_D, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->Ed_C);
    QCOMPARE(Series2X.size(), 1);

    // Delete all asks for the pairs typed in; No lets them go.
    answer_ = QMessageBox::No;
    w->Btn_Alles_LoeschClick();
    QVERIFY(Series2X.isEmpty() && w->Lb_Koord2->count() == 0);
    QVERIFY(!w->Lbl_MittelX2->isVisibleTo(w));
    QVERIFY(!w->Btn_Alles_Loesch->isEnabled() && !w->Btn_Graph->isEnabled());
    QCOMPARE(messages_,
             QStringList{QStringLiteral("Do you want to save the values entered?\nSeries of measurements 2")});
}

void TestSeries::graphPrintAndEsc() {
    TSeriesOfMeasurementsWindow* w = Open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Series of measurements"));
    QCOMPARE(w->size(), QSize(743, 493));
    QCOMPARE(GraphSlot, uint8_t(44));
    GraphInput seen;
    bool linear = false, textHidden = false;
    QTimer::singleShot(0, [&] {
        QVERIFY(GraphWindow);
        seen = GraphInputData;
        linear = NonLinearAxes;
        textHidden = !GraphWindow->M_Text->isVisible();
        GraphWindow->close();
    });
    w->Beispiel1numerisch3Click();
    FlushReleases();
    QVERIFY(seen.Opener == GraphOpener::Series);
    QCOMPARE(seen.Series1X.size(), 44);
    QCOMPARE(seen.Series2Y.size(), 44);
    QCOMPARE(seen.Series2Y.first(), QStringLiteral("5.060"));
    QVERIFY(linear);
    QVERIFY(textHidden);
    QVERIFY(!NonLinearAxes);
    QVERIFY(GraphInputData.Opener == GraphOpener::None);

    // The results of series 2 go to the printer, as a PDF.
    const QString pdf = dir_.filePath(QStringLiteral("series.pdf"));
    ReportPreviewHook = [&pdf](ReportPreviewDialog& dialog) {
        QPrinter* printer = dialog.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        emit dialog.paintRequested(printer);
        return int(QDialog::Accepted);
    };
    w->ErgebnisseMewertreihe2drucken1Click();
    ReportPreviewHook = nullptr;
    FlushReleases();
    QVERIFY(Bytes(pdf).startsWith("%PDF"));
    QVERIFY(!ListPrinterWindow);

    QTest::keyClick(w, Qt::Key_Escape);
    FlushReleases();
    QVERIFY(!SeriesOfMeasurementsWindow);
    QVERIFY(Series1X.isEmpty());
}

// Every text of the window can be read whole: the controls stay inside their panels, the group captions fit
// their boxes, each result stands clear of its caption, and both lists show both columns in the form's font.
void TestSeries::layoutShowsEveryText() {
    TSeriesOfMeasurementsWindow* w = Open();
    w->Beispiel2Click();
    const QFontInfo formFont(w->font());
    const auto sameFont = [&formFont](const QWidget* widget) {
        const QFontInfo f(widget->font());
        return f.pixelSize() == formFont.pixelSize() && f.family() == formFont.family();
    };
    for (QWidget* panel : {w->AbPanel1, w->AbPanel2, w->AbPanel3}) {
        for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(w)) continue;
            QVERIFY2(panel->rect().contains(child->geometry()), qPrintable(child->objectName()));
            if (auto* button = qobject_cast<QAbstractButton*>(child))
                QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        }
    }
    for (QGroupBox* box : {w->GroupBox2, w->GroupBox3, w->GroupBox4, w->GroupBox5}) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        QVERIFY2(title.right() < box->width() - 1, qPrintable(box->title()));
        QVERIFY(title.width() >= QFontMetrics(box->font()).horizontalAdvance(box->title()));
        for (const QGroupBox* other : {w->GroupBox2, w->GroupBox3, w->GroupBox4, w->GroupBox5})
            QVERIFY(other == box || !other->geometry().intersects(box->geometry()));
        // Each value label has an unnamed caption on its line, and both texts stand apart inside the box.
        const QList<QLabel*> labels = box->findChildren<QLabel*>();
        int rows = 0;
        for (const QLabel* value : labels) {
            if (value->objectName().isEmpty()) continue;
            const QLabel* caption = nullptr;
            for (const QLabel* l : labels)
                if (l->objectName().isEmpty() && l->y() == value->y()) caption = l;
            QVERIFY2(caption, qPrintable(value->objectName()));
            QVERIFY(sameFont(caption) && sameFont(value));
            const QFontMetrics metrics(value->font());
            QVERIFY2(caption->x() + metrics.horizontalAdvance(caption->text()) < value->x(),
                     qPrintable(caption->text()));
            QVERIFY2(value->x() + metrics.horizontalAdvance(value->text()) < box->width() - 1,
                     qPrintable(value->text()));
            ++rows;
        }
        QCOMPARE(rows, 8);
    }
    QVERIFY(w->Lbl_LIn->x() + QFontMetrics(w->font()).horizontalAdvance(w->Lbl_LIn->text()) < w->Lbl_Anz_Pkt->x());
    // Both list columns: x before the tab stop, y within the visible width, nothing to scroll sideways.
    for (TTabListBox* list : {w->Lb_Koord, w->Lb_Koord2}) {
        QVERIFY(sameFont(list));
        QCOMPARE(list->TabWidth(), 90);
        const QFontMetrics metrics(list->font());
        for (const QString& line : Lines(list)) {
            const QStringList fields = line.split(u'\t');
            QCOMPARE(fields.size(), 2);
            QVERIFY(metrics.horizontalAdvance(fields[0]) < list->TabStopPixels());
            QVERIFY2(list->TabStopPixels() + metrics.horizontalAdvance(fields[1]) < list->viewport()->width(),
                     qPrintable(line));
        }
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    }
}

// The four prints of example 2, printed from the preview into a PDF: English on paper, with the series' own
// names and result headings.
void TestSeries::printsAreEnglish_data() {
    QTest::addColumn<int>("print");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("series 1") << 1 << QStringList{"Series of measurements 1", "1.000", "7.000"};
    QTest::newRow("series 2") << 2 << QStringList{"Series of measurements 2", "1.223", "5.060"};
    const QStringList lines = {"Count of values :",
                               "Minimum :",
                               "Maximum :",
                               "Mean :",
                               "Median :",
                               "Variance :",
                               "Standard deviation :",
                               "Mean error of the mean :",
                               "Geometric mean :",
                               "Harmonic mean :",
                               "Quadratic mean :",
                               "Coefficient of variation :"};
    QTest::newRow("results 1") << 3
                               << QStringList{"Results series of measurements 1",
                                              "Series of measurements 1: Results x-values :",
                                              "Series of measurements 1: Results y-values :"} +
                                      lines;
    QTest::newRow("results 2") << 4
                               << QStringList{"Results series of measurements 2",
                                              "Series of measurements 2: Results x-values :",
                                              "Series of measurements 2: Results y-values :"} +
                                      lines;
}

void TestSeries::printsAreEnglish() {
    QFETCH(int, print);
    QFETCH(QStringList, expected);
    TSeriesOfMeasurementsWindow* w = Open();
    w->Beispiel2Click();
    const QString pdf = dir_.filePath(QStringLiteral("print.pdf"));
    QFile::remove(pdf);
    {
        const PdfPreviewCatcher catcher(pdf);
        switch (print) {
        case 1:
            w->Kennzahlendrucken1Click();
            break;
        case 2:
            w->Mewertreihe2drucken1Click();
            break;
        case 3:
            w->Ergebnissedrucken1Click();
            break;
        default:
            w->ErgebnisseMewertreihe2drucken1Click();
            break;
        }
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

// Pairs entered by hand are not replaced (File > Open into their series, any of the four examples, Delete all) or
// closed away without "Do you want to save the values entered?": Yes saves the series first, and a save given up or
// failed (a full disk) keeps it and the window. Each series is asked for on its own, with its radio button checked.
void TestSeries::asksBeforeEnteredPairsGo_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");  // to the question
    QTest::addColumn<bool>("saveTo"); // a name is chosen in the save dialog
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<bool>("pairsGo");
    const int no = QMessageBox::No, yes = QMessageBox::Yes;
    for (const char* command : {"open", "close", "example 1 numerically", "example 2 numerically",
                                "example 1 graphically", "example 2 graphically", "delete all"}) {
        const QString c = QString::fromLatin1(command);
        QTest::addRow("%s, no", command) << c << no << false << false << true;
        QTest::addRow("%s, yes, saved", command) << c << yes << true << false << true;
        QTest::addRow("%s, yes, dialog cancelled", command) << c << yes << false << false << false;
        QTest::addRow("%s, yes, disk full", command) << c << yes << true << true << false;
    }
}

void TestSeries::asksBeforeEnteredPairsGo() {
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(bool, saveTo);
    QFETCH(bool, diskFull);
    QFETCH(bool, pairsGo);
    const QString other = dir_.filePath(QStringLiteral("other.mwd"));
    Write(other, " 7 8 \r\n 9 10 \r\n");
    const QString saved = dir_.filePath(QStringLiteral("entered.mwd"));
    QFile::remove(saved);
    TSeriesOfMeasurementsWindow::FileDialogHook = [&](const QString& title, bool save) {
        if (save) dialogTitles_ << title;
        return save ? (saveTo ? saved : QString()) : other;
    };
    TSeriesOfMeasurementsWindow* w = Open();
    // Series 1 from a file (on disk: no question for it), series 2 typed in.
    w->ffnen1Click();
    QVERIFY(!w->Unsaved(1));
    w->Rb_2->setChecked(true);
    w->Ed_C->SetText(QStringLiteral("1.5"));
    w->Ed_D->SetText(QStringLiteral("2"));
    w->Btn_UebernehmenClick();
    QVERIFY(w->Unsaved(2));
    const QStringList entered = Series2X;
    if (diskFull) {
        SetSafeWriteSpaceForTest(0);
        w->M_SpeichernClick();
        QVERIFY(w->Unsaved(2));
    }
    const bool close = command == QStringLiteral("close");
    const bool open = command == QStringLiteral("open");
    if (!open && command != QStringLiteral("delete all")) w->Rb_1->setChecked(true);
    messages_.clear();
    answer_ = QMessageBox::StandardButton(answer);
    // A graphic example's graph is closed as soon as it shows.
    QTimer::singleShot(0, [] {
        if (GraphWindow) GraphWindow->close();
    });
    const QHash<QString, std::function<void()>> commands = {
        {QStringLiteral("open"), [w] { w->ffnen1Click(); }},
        {QStringLiteral("close"),
         [w] {
             w->close();
             FlushReleases();
         }},
        {QStringLiteral("example 1 numerically"), [w] { w->Beispiel11->trigger(); }},
        {QStringLiteral("example 2 numerically"), [w] { w->Beispiel2->trigger(); }},
        {QStringLiteral("example 1 graphically"), [w] { w->Beispiel1numerisch2->trigger(); }},
        {QStringLiteral("example 2 graphically"), [w] { w->Beispiel1numerisch3->trigger(); }},
        {QStringLiteral("delete all"), [w] { w->Btn_Alles_Loesch->click(); }},
    };
    commands.value(command)();
    FlushReleases();
    QVERIFY(!messages_.isEmpty());
    // The question and the save dialog name the series they are about.
    QCOMPARE(messages_.first(), QStringLiteral("Do you want to save the values entered?\nSeries of measurements 2"));
    for (const QString& title : dialogTitles_)
        QCOMPARE(title, QStringLiteral("Save file: Series of measurements 2"));
    QCOMPARE(dialogTitles_.isEmpty(), answer != QMessageBox::Yes && !diskFull);
    if (diskFull)
        QVERIFY2(messages_.last().contains(QStringLiteral("The disk is full.")), qPrintable(messages_.last()));
    if (saveTo && !diskFull) QCOMPARE(Bytes(saved), QByteArray(" 1.500000 2.000000 \r\n"));
    if (close) {
        QCOMPARE(!SeriesOfMeasurementsWindow, pairsGo);
        if (!pairsGo) QVERIFY(w->Rb_2->isChecked() && Series2X == entered);
    } else if (open) {
        QCOMPARE(Series2X, pairsGo ? QStringList({QStringLiteral("7"), QStringLiteral("9")}) : entered);
        QCOMPARE(w->Unsaved(2), !pairsGo);
        QCOMPARE(Series1X, (QStringList{QStringLiteral("7"), QStringLiteral("9")}));
    } else {
        // The series kept is the one asked for, checked; the pairs shown are those of the series.
        QCOMPARE(Series2X != entered, pairsGo);
        QCOMPARE(w->Unsaved(2), !pairsGo);
        if (!pairsGo) QVERIFY(w->Rb_2->isChecked() && w->Lb_Koord2->count() == entered.size());
    }
}

// After File > Open the series' results are those of its new pairs or none: the labels of both its groups and its
// results list are cleared; the other series keeps its own.
void TestSeries::openClearsTheSeriesResults() {
    const QString name = dir_.filePath(QStringLiteral("new.mwd"));
    Write(name, " 100 200 \r\n 300 400 \r\n");
    TSeriesOfMeasurementsWindow* w = Open();
    w->Beispiel2Click();
    const QStringList series2 = Texts(w->ColumnLabels(2));
    const QStringList results2 = Lines(w->Lb_Ergebnisse2);
    QVERIFY(w->Lbl_Min->isVisibleTo(w) && !w->Lbl_Min->text().isEmpty());
    w->Rb_1->setChecked(true);
    chosenFile_ = name;
    w->ffnen1Click();
    QCOMPARE(Series1X, (QStringList{QStringLiteral("100"), QStringLiteral("300")}));
    for (const int column : {0, 1}) {
        for (QWidget* label : w->ColumnLabels(column)) {
            const auto* l = static_cast<QLabel*>(label);
            QVERIFY2(!l->isVisibleTo(w) || l->text().isEmpty(), qPrintable(l->objectName() + ": " + l->text()));
        }
    }
    QCOMPARE(w->Lb_Ergebnisse->count(), 0);
    QCOMPARE(Texts(w->ColumnLabels(2)), series2);
    QCOMPARE(Lines(w->Lb_Ergebnisse2), results2);
    // Calculate brings them back for the pairs shown.
    w->Btn_BerechnenClick();
    QCOMPARE(w->Lbl_Min->text(), QStringLiteral("100.000000"));
    QVERIFY(w->Lbl_Min->isVisibleTo(w));
}

// Four pairs 1/1 in series 2 and their results; then the series is emptied: its sixteen result labels and its
// results list go with the pairs, also when Calculate runs afterwards (an example calculates at once).
void TestSeries::emptiedSeriesShowsNoResults_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("example 1 numerically") << "example";
    QTest::newRow("delete all") << "delete all";
    QTest::newRow("delete each pair, then calculate") << "delete each";
}

void TestSeries::emptiedSeriesShowsNoResults() {
    QFETCH(QString, way);
    TSeriesOfMeasurementsWindow* w = Open();
    w->Rb_2->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        w->Ed_C->SetText(QStringLiteral("1"));
        w->Ed_D->SetText(QStringLiteral("1"));
        w->Btn_UebernehmenClick();
    }
    w->Btn_BerechnenClick();
    QCOMPARE(w->Lbl_MittelX2->text(), QStringLiteral("1.000000"));
    QVERIFY(w->Lbl_VarianzY2->isVisibleTo(w));
    answer_ = QMessageBox::No;
    if (way == QStringLiteral("example")) {
        w->Beispiel11Click();
    } else if (way == QStringLiteral("delete all")) {
        w->Btn_Alles_LoeschClick();
    } else {
        while (w->Lb_Koord2->count() > 0)
            w->Btn_LoeschenClick();
        w->Btn_BerechnenClick();
    }
    QCOMPARE(w->Lbl_Anz_Pkt2->text(), QStringLiteral("0"));
    const QList<QWidget*> labels = w->ColumnLabels(2) + w->ColumnLabels(3);
    QCOMPARE(labels.size(), 16);
    for (QWidget* label : labels) {
        const auto* l = static_cast<QLabel*>(label);
        QVERIFY2(!l->isVisibleTo(w) && l->text().isEmpty(), qPrintable(l->objectName() + ": " + l->text()));
    }
    QCOMPARE(w->Lb_Ergebnisse2->count(), 0);
}

// Series 2 holds pairs, series 1 none and is checked: Delete, Replace and Delete all follow the series as soon as
// it is checked, by Tab from series 1's Y field into series 2's X field or by its radio button, and back.
void TestSeries::buttonsFollowTheCheckedSeries_data() {
    QTest::addColumn<bool>("byTab");
    QTest::newRow("Tab from Y of series 1") << true;
    QTest::newRow("radio button") << false;
}

void TestSeries::buttonsFollowTheCheckedSeries() {
    QFETCH(bool, byTab);
    TSeriesOfMeasurementsWindow* w = Open();
    w->Rb_2->setChecked(true);
    for (const char* x : {"1", "2"}) {
        w->Ed_C->SetText(QString::fromLatin1(x));
        w->Btn_UebernehmenClick();
    }
    // A click into series 1's X field checks series 1, which has no pairs.
    w->Ed_AClick(w->Ed_A);
    QVERIFY(w->Rb_1->isChecked());
    const QList<QPushButton*> buttons = {w->Btn_Loeschen, w->Btn_Ersetzen, w->Btn_Alles_Loesch};
    for (QPushButton* b : buttons)
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    if (byTab) {
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->Ed_B->setFocus();
        QTest::keyClick(w->Ed_B, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->Ed_C);
    } else {
        w->Rb_2->click();
    }
    QVERIFY(w->Rb_2->isChecked());
    for (QPushButton* b : buttons)
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(w->Btn_Berechnen->isEnabled());
    // Back to the empty series: nothing to delete or replace there.
    w->Rb_1->click();
    for (QPushButton* b : buttons)
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // The focus coming back to series 2's X field with the window (after a question) or a menu chooses nothing.
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent back(QEvent::FocusIn, reason);
        QApplication::sendEvent(w->Ed_C, &back);
        QVERIFY(w->Rb_1->isChecked());
    }
}

// The pairs of the file that froze the program, handed straight to the graph (the reader refuses them now): the
// graph opens on a window of finite numbers, and a key pressed in it answers.
void TestSeries::extremeValuesGraphOnAFiniteWindow() {
    TSeriesOfMeasurementsWindow* w = Open();
    Series1X = {QStringLiteral("1e308"), QStringLiteral("-1e308"), QStringLiteral("1e308")};
    Series1Y = {QStringLiteral("1e308"), QStringLiteral("1e308"), QStringLiteral("-1e308")};
    for (const bool linear : {false, true}) {
        ResolutionMode = linear ? 3 : 0;
        QList<double> bounds;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            opened = GraphWindow != nullptr;
            if (!GraphWindow) return;
            QTest::keyClick(GraphWindow, Qt::Key_Right);
            bounds = {GraphView.XL, GraphView.XR, GraphView.YU, GraphView.YO, GraphView.ScaleX, GraphView.ScaleY};
            GraphWindow->close();
        });
        w->Btn_GraphClick();
        FlushReleases();
        QVERIFY(opened);
        QCOMPARE(bounds.size(), 6);
        for (const double b : bounds)
            QVERIFY2(std::isfinite(b), qPrintable(QString::number(b)));
    }
    Series1X.clear();
    Series1Y.clear();
}

// Save over an existing file in each window that keeps .mwd files, on a disk slow to flush: the save shows its
// progress; Cancel while the new file is flushed leaves the old file byte for byte, says so once and keeps the pairs
// unsaved; a Cancel once the new file is in place, or none, lets the save end with the pairs in the file.
void TestSeries::saveRunsUnderProgressWithCancel_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("cancel");
    for (const char* window : {"series", "correlation", "regression"})
        for (const char* cancel : {"none", "while flushed", "once in place"})
            QTest::addRow("%s, cancel %s", window, cancel)
                << QString::fromLatin1(window) << QString::fromLatin1(cancel);
}

void TestSeries::saveRunsUnderProgressWithCancel() {
    QFETCH(QString, window);
    QFETCH(QString, cancel);
    const QTemporaryDir folder(dir_.filePath(QStringLiteral("flush-XXXXXX")));
    const QString target = folder.filePath(QStringLiteral("current.mwd"));
    Write(target, " 9 8 \r\n");
    const QByteArray old = Bytes(target);
    chosenFile_ = target;
    answer_ = QMessageBox::Yes; // the overwrite question
    const QStringList entered = {QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("3.5")};

    // Each window: pairs entered by hand, its save command, its pairs and whether they are unsaved.
    QWidget* w = nullptr;
    std::function<void()> save;
    std::function<QStringList()> xs, ys;
    std::function<bool()> unsaved;
    if (window == QLatin1String("series")) {
        TSeriesOfMeasurementsWindow* s = Open();
        for (const QString& v : entered) {
            s->Ed_A->SetText(v);
            s->Ed_B->SetText(v + u'1');
            s->Btn_UebernehmenClick();
        }
        TSeriesOfMeasurementsWindow::ProgressDelayMs = 0;
        w = s;
        save = [s] { s->M_SpeichernClick(); };
        xs = [] { return Series1X; };
        ys = [] { return Series1Y; };
        unsaved = [s] { return s->Unsaved(1); };
    } else if (window == QLatin1String("correlation")) {
        TCorrelationWindow::FileDialogHook = [this](const QString&, bool) { return chosenFile_; };
        EnsureForm(CorrelationWindow);
        TCorrelationWindow* c = CorrelationWindow;
        c->show();
        for (const QString& v : entered) {
            c->Ed_X->SetText(v);
            c->Ed_Y->SetText(v + u'1');
            c->Btn_UebernehmenClick();
        }
        TCorrelationWindow::ProgressDelayMs = 0;
        w = c;
        save = [c] { c->M_SpeichernClick(); };
        xs = [] { return CorrelationX; };
        ys = [] { return CorrelationY; };
        unsaved = [c] { return c->Unsaved(); };
    } else {
        TRegressionWindow::FileDialogHook = [this](const QString&, bool) { return chosenFile_; };
        EnsureForm(RegressionWindow);
        TRegressionWindow* r = RegressionWindow;
        r->show();
        for (const QString& v : entered) {
            r->SetValuesIndex(0);
            r->Ed_EingabeX->SetText(v);
            r->Btn_UebernehmenClick();
            r->SetValuesIndex(1);
            r->Ed_EingabeY->SetText(v + u'1');
            r->Btn_UebernehmenClick();
        }
        TRegressionWindow::ProgressDelayMs = 0;
        w = r;
        save = [r] { r->Speichern1Click(); };
        xs = [r] { return r->XValueTexts; };
        ys = [r] { return r->YValueTexts; };
        unsaved = [r] { return r->Modified; };
    }
    QCoreApplication::processEvents();
    QCOMPARE(xs().size(), entered.size());
    QCOMPARE(ys().size(), entered.size());
    QVERIFY(unsaved());
    QByteArray written;
    for (qsizetype i = 0; i < xs().size(); ++i)
        written += ' ' + xs().at(i).toLatin1() + ' ' + ys().at(i).toLatin1() + " \r\n";

    // A disk that takes a while for each flush (a Cancel ends the wait); the watch cancels in the step asked for.
    SetSafeWriteFlushDelayForTest(300);
    const auto flushing = [&] {
        return QDir(folder.path()).entryList({QStringLiteral(".quarvelo-*")}, QDir::Files | QDir::Hidden).size() == 1;
    };
    bool flushed = false;
    int shown = 0, cancelled = 0;
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, w, [&] {
        const bool temporary = flushing();
        flushed = flushed || temporary;
        for (auto* progress : w->findChildren<QProgressDialog*>()) {
            if (!progress->isVisible()) continue;
            shown = 1;
            const bool due = cancel == QLatin1String("while flushed")   ? temporary
                             : cancel == QLatin1String("once in place") ? flushed && !temporary
                                                                        : false;
            if (due && !progress->wasCanceled()) {
                ++cancelled;
                progress->cancel();
            }
        }
    });
    messages_.clear();
    watch.start();
    save();
    watch.stop();

    const bool kept = cancel == QLatin1String("while flushed");
    QCOMPARE(shown, 1);
    QCOMPARE(cancelled, cancel == QLatin1String("none") ? 0 : 1);
    const QString cancelledText = WorkProgress::SaveCancelledText(target);
    // The overwrite question, then the cancelled save's message alone.
    QCOMPARE(messages_.size(), kept ? 2 : 1);
    QCOMPARE(messages_.mid(1), kept ? QStringList{cancelledText} : QStringList());
    QCOMPARE(Bytes(target), kept ? old : written);
    QCOMPARE(unsaved(), kept);
    QCOMPARE(xs().size(), entered.size());
    // Nothing but the file is left in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

QTEST_MAIN(TestSeries)
#include "tst_series.moc"

// A series takes no more pairs than its file may hold: Add at the limit says so and adds nothing, so that what Save
// writes always opens again.
void TestSeries::aSeriesHoldsWhatItsFileHolds() {
    const QString name = dir_.filePath(QStringLiteral("full.mwd"));
    QByteArray bytes;
    for (int i = 0; i < MaxSeriesPairs; ++i)
        bytes += " " + QByteArray::number(i) + ".5 2 \r\n";
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    TSeriesOfMeasurementsWindow* w = Open();
    chosenFile_ = name;
    w->ffnen1Click();
    QCOMPARE(Series1X.size(), MaxSeriesPairs);
    w->Ed_A->SetText(QStringLiteral("7"));
    w->Btn_UebernehmenClick();
    QCOMPARE(messages_, QStringList{"The maximum number of 1000 entries has been reached."});
    QCOMPARE(Series1X.size(), MaxSeriesPairs);
    QCOMPARE(w->Lb_Koord->count(), MaxSeriesPairs);
    QVERIFY(!w->Unsaved(1));
    // The other series still takes its pairs.
    messages_.clear();
    w->Rb_2->setChecked(true);
    w->Btn_UebernehmenClick();
    QVERIFY(messages_.isEmpty());
    QCOMPARE(Series2X.size(), 1);
}
