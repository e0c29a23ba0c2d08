/*
 * Tests the list printing window and its report pages. Each test builds a print order
 * (PrintJobRequest) and makes a print window from it through the globals PrintRequest and
 * PrintJob. It then lays out or prints Rep or Rep1, often into a temporary PDF, and reads back the
 * texts that each named field printed on a page. Message boxes are caught by MessageBoxHook and
 * collected in messages, which init clears before each test, so a test can expect none or exactly
 * one. Later tests build a ReportPage by hand with NeedData, SeekData and Progress callbacks, and
 * use timers to act as the user in the preview and progress dialogs.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <utility>

#include "../RefusedThreads.h"
#include "../RowReport.h"
#include "../analysis/PdfText.h"
#include "frame/ListPrinter.h"
#include "frame/MessageWindow.h"
#include "frame/func_forms.h"
#include "platform/ReportPage.h"
#include "platform/ReportPreview.h"

namespace {

// The texts a page prints for the named fields, in printing order.
QStringList FieldTexts(const ReportPageContent& page, const QString& name) {
    QStringList texts;
    // Every item with the name is kept, so a field of the detail band gives one text per row, in
    // order. A name that never printed gives an empty list.
    for (const ReportItem& item : page.Items) {
        if (item.Name == name) texts << item.Text;
    }
    return texts;
}

// The page footer as it reads: its text and the page number.
QString Footer(const ReportPageContent& page, bool rep1) {
    // The two reports name their footer fields differently: QRLabel16 and QRSysData1 on Rep1,
    // QRLabel3 and QRSysData3 on Rep. Joining each list makes an absent field add nothing, so the
    // result can be compared whole with a text such as "Page : 1".
    return FieldTexts(page, rep1 ? "QRLabel16" : "QRLabel3").join(QString()) +
           FieldTexts(page, rep1 ? "QRSysData1" : "QRSysData3").join(QString());
}

// True as soon as one item on the page carries the name; the tests use it to show that a field was
// left off the page.
bool Prints(const ReportPageContent& page, const QString& name) {
    for (const ReportItem& item : page.Items) {
        if (item.Name == name) return true;
    }
    return false;
}

// A fresh print window for the order, as EnsurePrintForm makes it.
TListPrinterWindow* MakePrintWindow(const PrintJobRequest& request) {
    // PrintJob is taken from the order here. emptySourcePrintsHeaderAndFooter sets the two globals
    // apart to get a window whose job differs from its order's job. The caller owns the returned
    // window.
    PrintRequest = request;
    PrintJob = request.Job;
    return new TListPrinterWindow;
}

} // namespace

// Qt Test runs each private slot as a test; each slot ending in _data supplies the rows for the
// slot of the same name without the suffix.
class TestReport : public QObject {
    Q_OBJECT

    QStringList messages;

    // Prints the report into a PDF file and checks that the file was written; returns the page count.
    int PrintToPdf(TListPrinterWindow& form, ReportPage* report, const QString& name) {
        // The temporary folder and its PDF are removed when this function returns, so the file's
        // size is checked inside it.
        QTemporaryDir dir;
        const QString fileName = dir.filePath(name + QStringLiteral(".pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        // The PDF uses the report's own default page layout, so its pages are laid out the same
        // way as a Layout call without a printer.
        printer.setPageLayout(ReportPage::DefaultPageLayout());
        const bool printed = form.PrintReport(report, &printer);
        // QVERIFY returns from the function it stands in, which cannot compile in a function
        // returning int. The lambda takes that return, and a failed check still marks the test
        // failed.
        [&] {
            QVERIFY2(printed, qPrintable(report->ErrorString()));
            QVERIFY(QFileInfo(fileName).size() > 0);
        }();
        // This is reached even after a failed check, so the caller's comparison of the page count
        // also runs.
        return report->PageCount();
    }

private slots:
    void initTestCase() {
        // The hook gets each box in place of showing it; this one records the text and answers
        // with no button, so no test waits for a click.
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            messages << box.text();
            return nullptr;
        };
    }
    // Cleared so that no later code calls a hook that captured this test object.
    void cleanupTestCase() { MessageBoxHook = nullptr; }
    // Each test starts with no recorded message, so an empty or one-element list refers to that
    // test alone.
    void init() { messages.clear(); }

    // Series 1 on Rep: two rows fit on one page, and each value prints with one leading blank, as
    // in " 1.5".
    void seriesPrintsTwoRows() {
        PrintJobRequest request;
        request.Job = PrintJobSeries1;
        request.Column1 = {QStringLiteral("1.5"), QStringLiteral("2.5")};
        request.Column2 = {QStringLiteral("10"), QStringLiteral("20")};
        std::unique_ptr<TListPrinterWindow> form(MakePrintWindow(request));
        QCOMPARE(PrintToPdf(*form, form->Rep, QStringLiteral("series")), 1);
        const ReportPageContent& page = form->Rep->Page(0);
        QCOMPARE(FieldTexts(page, "QRLabel1"), QStringList{"Series of measurements 1"});
        QCOMPARE(FieldTexts(page, "QRLabel2"), (QStringList{" 1.5", " 2.5"}));
        QCOMPARE(FieldTexts(page, "QRLabel4"), (QStringList{" 10", " 20"}));
        // The columns are headed as the series' X and Y fields.
        QCOMPARE(FieldTexts(page, "QRLabel6"), QStringList{"X-Values"});
        QCOMPARE(FieldTexts(page, "QRLabel7"), QStringList{"Y-Values"});
        // Only two column headings belong to this job; the third and fourth heading fields must
        // not print at all.
        for (const char* heading : {"QRLabel8", "QRLabel9"})
            QVERIFY(!Prints(page, heading));
        QCOMPARE(Footer(page, false), "Page : 1");
        // A print that succeeds shows no message box.
        QVERIFY(messages.isEmpty());
    }

    // The row count follows the longer column: three X values and one Y value give three rows, and
    // the missing Y cells print as empty texts without the leading blank.
    void shorterColumnPrintsEmptyCells() {
        PrintJobRequest request;
        request.Job = PrintJobSeries2;
        request.Column1 = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        request.Column2 = {QStringLiteral("7")};
        std::unique_ptr<TListPrinterWindow> form(MakePrintWindow(request));
        // Layout computes the pages without a printer and returns their count; Page(0) is then
        // read from that layout.
        QCOMPARE(form->Rep->Layout(), 1);
        QCOMPARE(FieldTexts(form->Rep->Page(0), "QRLabel4"), (QStringList{" 7", "", ""}));
    }

    // In kind, the formula and its name are separated by a run of blanks, and the name ends up in
    // parentheses after four blanks: "Y = M*X+N            linear" becomes "Y = M*X+N
    // (linear)". Blanks around the whole text are dropped. The function "lbl_regress" stands for a
    // function not yet computed and leaves the function line with its label alone.
    void regressionHeader_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("kindLine");
        QTest::addColumn<QString>("functionLine");
        QTest::newRow("not computed yet") << "Y = M*X+N            linear"
                                          << "lbl_regress"
                                          << "Kind of regression : Y = M*X+N    (linear)"
                                          << "Regression function : ";
        QTest::newRow("computed") << "  Y = A*X^B            power  "
                                  << "Y = 2*X^1.5"
                                  << "Kind of regression : Y = A*X^B    (power)"
                                  << "Regression function : Y = 2*X^1.5";
    }
    void regressionHeader() {
        QFETCH(QString, kind);
        QFETCH(QString, function);
        QFETCH(QString, kindLine);
        QFETCH(QString, functionLine);
        PrintJobRequest request;
        request.Job = PrintJobRegression;
        request.Column1 = {QStringLiteral("  1,5 "), QStringLiteral("2,5")};
        request.Column2 = {QStringLiteral("3,0")};
        request.RegressionKind = kind;
        request.RegressionFunction = function;
        // The count is trimmed before it is printed: " 2 " gives "Number of values: 2".
        request.ValueCount = QStringLiteral(" 2 ");
        std::unique_ptr<TListPrinterWindow> form(MakePrintWindow(request));
        // The regression job prints on Rep1, whose field names differ from those of Rep.
        QCOMPARE(PrintToPdf(*form, form->Rep1, QStringLiteral("regression")), 1);
        const ReportPageContent& page = form->Rep1->Page(0);
        QCOMPARE(FieldTexts(page, "QRLabel17"), QStringList{"Regression"});
        QCOMPARE(FieldTexts(page, "QRLabel22"), QStringList{kindLine});
        QCOMPARE(FieldTexts(page, "QRLabel23"), QStringList{functionLine});
        QCOMPARE(FieldTexts(page, "QRLabel11"), QStringList{"Number of values: 2"});
        QCOMPARE(FieldTexts(page, "QRLabel18"), QStringList{"X-Values"});
        QCOMPARE(FieldTexts(page, "QRLabel20"), QStringList{"Y-Values"});
        // Trimmed, the comma kept as the caller wrote it; the short y column leaves its cell empty.
        QCOMPARE(FieldTexts(page, "QRLabel12"), (QStringList{" 1,5", " 2,5"}));
        QCOMPARE(FieldTexts(page, "QRLabel14"), (QStringList{" 3,0", ""}));
        // The third and fourth value columns of Rep1 are not used by this job.
        QVERIFY(!Prints(page, "QRLabel24"));
        QVERIFY(!Prints(page, "QRLabel25"));
    }

    // job is carried as int and cast back to unsigned char when it is assigned to the order. rep1
    // chooses which report of the window the job prints on, and title is the heading that page
    // must show.
    void emptySourcePrintsHeaderAndFooter_data() {
        QTest::addColumn<int>("job");
        QTest::addColumn<bool>("rep1");
        QTest::addColumn<QString>("title");
        QTest::newRow("results") << int(PrintJobStatisticsResults) << false << "Statistical analysis - Results";
        QTest::newRow("material constants") << int(PrintJobMaterialConstants) << true << "Density";
        QTest::newRow("order left for another job") << int(PrintJobSeries2) << false << "Series of measurements 1";
    }
    void emptySourcePrintsHeaderAndFooter() {
        QFETCH(int, job);
        QFETCH(bool, rep1);
        QFETCH(QString, title);
        PrintJobRequest request;
        request.Job = (unsigned char)job;
        request.Title = QStringLiteral("Density");
        std::unique_ptr<TListPrinterWindow> form;
        if (job == PrintJobSeries2) {
            // An order for job 74 is not printed by a print window made for job 73.
            request.Column1 = {QStringLiteral("1")};
            PrintRequest = request;
            // The window is made for series 1 while the order names series 2, so the order's one X
            // value must not print, and the heading is that of series 1.
            PrintJob = PrintJobSeries1;
            form.reset(new TListPrinterWindow);
        } else {
            form.reset(MakePrintWindow(request));
        }
        ReportPage* report = rep1 ? form->Rep1 : form->Rep;
        QCOMPARE(PrintToPdf(*form, report, QStringLiteral("empty")), 1);
        const ReportPageContent& page = report->Page(0);
        QCOMPARE(FieldTexts(page, rep1 ? "QRLabel17" : "QRLabel1"), QStringList{title});
        QCOMPARE(Footer(page, rep1), "Page : 1");
        // With no rows, no value cell of either report prints: only header and footer are on the
        // single page.
        for (const char* cell : {"QRLabel2", "QRLabel4", "QRLabel12", "QRLabel14"})
            QVERIFY(!Prints(page, cell));
    }

    void longListBreaksWithHeaderRepeated() {
        constexpr int rows = 120;
        PrintJobRequest request;
        request.Job = PrintJobSpaceLattice;
        request.Title = QStringLiteral("Cubic");
        for (int i = 1; i <= rows; ++i)
            request.Lines << QStringLiteral("a%1\tb%1\tc%1\td%1\te").arg(i);
        std::unique_ptr<TListPrinterWindow> form(MakePrintWindow(request));
        const int pages = PrintToPdf(*form, form->Rep1, QStringLiteral("long"));
        // 120 rows do not fit on one page, so the header and footer checks below cover at least
        // one page break.
        QVERIFY(pages >= 2);
        QStringList first;
        QStringList fourth;
        for (int p = 0; p < pages; ++p) {
            const ReportPageContent& page = form->Rep1->Page(p);
            // The heading joins the job's fixed title with the order's Title, and it must repeat
            // on every page.
            QCOMPARE(FieldTexts(page, "QRLabel17"), QStringList{"Space grid structures - Cubic"});
            QCOMPARE(Footer(page, true), QStringLiteral("Page : %1").arg(p + 1));
            QVERIFY(!Prints(page, "QRLabel18")); // this job shows no column headers
            // The first column is gathered across all pages, so rows lost or repeated at a page
            // break show up in its size or at its ends.
            first << FieldTexts(page, "QRLabel12");
            fourth << FieldTexts(page, "QRLabel25");
        }
        // 120 texts in all, starting at " a1" and ending at " a120".
        QCOMPARE(first.size(), rows);
        QCOMPARE(first.front(), " a1");
        QCOMPARE(first.back(), QStringLiteral(" a%1").arg(rows));
        QCOMPARE(fourth.front(), " d1\te"); // the rest after the third tab
    }

    // A page made when it is asked for (the report goes back to its first row) is the page a whole layout keeps,
    // field for field, on every page and in any order of asking.
    void pagesAskedForMatchWholeLayout() {
        constexpr int rows = 200;
        PrintJobRequest request;
        request.Job = PrintJobCorrelation;
        for (int i = 1; i <= rows; ++i) {
            request.Lines << QStringLiteral("x%1\ty%1").arg(i);
            request.Column3 << QStringLiteral("f%1").arg(i);
        }
        // Column4 holds a single value against 200 rows, so all later cells of that column are
        // empty on every page.
        request.Column4 = {QStringLiteral("only one")};
        request.Results = {QStringLiteral("r1"), QStringLiteral("r2")};
        std::unique_ptr<TListPrinterWindow> form(MakePrintWindow(request));
        ReportPage* report = form->Rep1;
        // The two layouts may fall in different seconds: the time they print is left out of the comparison.
        QStringList stamps;
        // The names of all DateTime fields in the four bands are collected; their texts are masked
        // in both passes.
        for (const ReportBand* band :
             {&report->PageHeader, &report->ColumnHeader, &report->Detail, &report->PageFooter})
            for (const ReportField& field : band->Fields)
                if (field.Kind == ReportFieldKind::DateTime) stamps << field.Name;
        QVERIFY(!stamps.isEmpty());
        // Every page's texts and places, in page order, asked for from the last page or the first.
        const auto pages = [report, &stamps](bool backwards) {
            QList<QStringList> texts(report->PageCount());
            QList<QList<QRectF>> rects(report->PageCount());
            for (int i = 0; i < report->PageCount(); ++i) {
                // With backwards set, p runs from the last page down, e.g. 4, 3, 2, 1, 0 for five
                // pages. Results are stored under p, so both passes line up in page order.
                const int p = backwards ? report->PageCount() - 1 - i : i;
                const ReportPageContent page = report->Page(p);
                for (const ReportItem& item : page.Items) {
                    // Picture items have no text to compare; only their rectangle is recorded, as
                    // for every item.
                    if (item.Picture.isNull())
                        texts[p] << (stamps.contains(item.Name) ? QStringLiteral("(time)") : item.Text);
                    rects[p] << item.Rect;
                }
            }
            return std::pair(texts, rects);
        };
        // This first layout is made with SeekData set, so the backwards pass must rebuild each
        // page by seeking to its first row.
        const int count = report->Layout();
        QVERIFY(count >= 4);
        const auto asked = pages(true);
        // Without SeekData the second layout is the reference of whole pages. SeekData is put back
        // afterwards so the report stays as the window made it.
        const auto seek = report->SeekData;
        report->SeekData = nullptr;
        // Both layouts must find the same number of pages before their contents are compared.
        QCOMPARE(report->Layout(), count);
        const auto whole = pages(false);
        report->SeekData = seek;
        QCOMPARE(asked.first, whole.first);
        QCOMPARE(asked.second, whole.second);
        // The last page's final two texts are the footer's label and its number, so the last page
        // number equals the count that Layout returned.
        QCOMPARE(asked.first.last().mid(asked.first.last().size() - 2),
                 (QStringList{"Page : ", QString::number(count)}));
    }

    // A print with a progress draws its pages aside: the progress hears from it all through a page that takes long,
    // every row prints once in order, and a Cancel stops the drawing before the next page. A Cancel in the last page
    // comes too late: the print ends whole, and the events turn while it does.
    void printReportsWhileAPageDraws_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("slowRow");
        // A page holds between 30 and 59 rows: row 60 is on the second page, row 199 on the last.
        QTest::newRow("whole") << false << 60;
        QTest::newRow("cancelled in the slow page") << true << 60;
        QTest::newRow("cancelled in the last page") << true << 199;
    }
    void printReportsWhileAPageDraws() {
        QFETCH(bool, cancel);
        QFETCH(int, slowRow);
        constexpr int Rows = 200;
        const int SlowRow = slowRow;
        constexpr unsigned long SlowMs = 300;
        // A report built by hand: one detail field showing the row, and a footer showing the page
        // number after the text "page ".
        ReportPage report;
        report.Detail.Height = 20;
        ReportField rowField;
        rowField.Name = QStringLiteral("row");
        report.Detail.Fields.push_back(rowField);
        ReportField pageField;
        pageField.Name = QStringLiteral("page");
        pageField.Kind = ReportFieldKind::PageNumber;
        pageField.Text = QStringLiteral("page ");
        report.PageFooter.Height = 20;
        report.PageFooter.Fields.push_back(pageField);
        int row = 0;
        // NeedData compares, then counts up. Starting at 0, it returns true 200 times, and row
        // holds 1 to 200 while each row prints, so the texts run from "row 1" to "row 200".
        report.NeedData = [&row] { return row++ < Rows; };
        // After SeekData(k) the next NeedData moves row to k + 1, so a page drawn again begins
        // with the same row text as before.
        report.SeekData = [&row](qint64 first) { row = int(first); };
        // Atomic because OnPrint may run where the pages are drawn while Progress reads the flag
        // on the test's thread. exchange makes only the first pass over the slow row sleep; that
        // row prints as "row 61" for SlowRow 60 and as "row 200" for 199.
        std::atomic<bool> slowBegun{false};
        report.Detail.Fields.front().OnPrint = [&](QString& value) {
            value = QStringLiteral("row %1").arg(row);
            if (row - 1 == SlowRow && !slowBegun.exchange(true)) QThread::msleep(SlowMs);
        };
        QStringList pagesDrawn;
        // Each drawn footer appends its text, e.g. "page 1", so the list shows which pages were
        // drawn and in what order.
        report.PageFooter.Fields.front().OnPrint = [&pagesDrawn](QString& value) { pagesDrawn << value; };
        int calls = 0;
        bool stopped = false;
        int turns = 0, turnsAtStop = 0;
        // A zero-interval timer fires on each turn of the event loop; turns counts how often the
        // loop ran.
        QTimer turn;
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, this, [&turns] { ++turns; });
        turn.start();
        // Layout work is always let through. For any other work each call is counted and turns the
        // event loop. Once the slow row has begun in a cancelling run, the call records the turns
        // so far and returns false from then on.
        report.Progress = [&](ReportWork work, qint64, qint64) {
            if (work == ReportWork::Layout) return true;
            ++calls;
            QCoreApplication::processEvents();
            if (cancel && slowBegun && !stopped) {
                stopped = true;
                turnsAtStop = turns;
            }
            return !stopped;
        };
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("slow.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        printer.setPageLayout(ReportPage::DefaultPageLayout());
        // Print returns only when the print has ended, whole or stopped.
        const bool printed = report.Print(&printer);
        turn.stop();
        QVERIFY(slowBegun);
        // A Cancel during the last page comes too late: the print still succeeds and every page is
        // drawn. More than two loop turns after the Cancel show that events were still handled
        // while it finished.
        if (cancel && slowRow == Rows - 1) {
            QVERIFY2(printed, qPrintable(report.ErrorString()));
            QVERIFY(!report.Cancelled());
            QCOMPARE(pagesDrawn.size(), report.PageCount());
            QVERIFY2(turns > turnsAtStop + 2, qPrintable(QStringLiteral("%1 %2").arg(turns).arg(turnsAtStop)));
            return;
        }
        if (cancel) {
            // The Cancel stops the print with the cancel text as its error, and at most the first
            // page and the slow page are drawn.
            QVERIFY(!printed);
            QVERIFY(report.Cancelled());
            QCOMPARE(report.ErrorString(), ReportPage::CancelledText());
            QVERIFY2(pagesDrawn.size() <= 2, qPrintable(pagesDrawn.join(u',')));
            return;
        }
        QVERIFY2(printed, qPrintable(report.ErrorString()));
        const int pages = report.PageCount();
        QVERIFY(pages >= 4);
        QStringList numbers;
        for (int p = 1; p <= pages; ++p)
            numbers << QStringLiteral("page %1").arg(p);
        QCOMPARE(pagesDrawn, numbers);
        // Asked every 20 ms or so while the slow page draws; drawn in the caller's stead, once a page.
        QVERIFY2(calls > pages + 2, qPrintable(QString::number(calls)));
        QStringList printedRows;
        // PdfText gives the file's text; trimmed lines starting with "row " must be every row
        // once, in order.
        for (const QString& line : PdfText(fileName).split(u'\n'))
            if (line.trimmed().startsWith(QStringLiteral("row "))) printedRows << line.trimmed();
        QStringList rows;
        for (int i = 1; i <= Rows; ++i)
            rows << QStringLiteral("row %1").arg(i);
        QCOMPARE(printedRows, rows);
    }

    // Where the system gives no thread to draw the pages on, a print from the preview draws them on the window's
    // thread: it prints whole, or a Cancel while a page draws stops it with the one message and the earlier file
    // left; either way the preview closes and nothing waits.
    void printWithoutAThread_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("printed") << false;
        QTest::newRow("cancelled") << true;
    }
    void printWithoutAThread() {
        QFETCH(bool, cancel);
        constexpr int Rows = 150;
        constexpr int CancelRow = 60; // on the second page
        // Far longer than the print takes: a print waiting for a thread that never ran ends the test here.
        constexpr int HangMs = 60000;
        ReportPage report;
        int row = 0;
        // SetUpRowReport gets the counter and the row count. Assigning OnPrint afterwards replaces
        // the detail field's handler with one the test can watch.
        SetUpRowReport(report, row, Rows);
        // The user's Cancel comes while the second page draws.
        bool cancelWanted = false;
        report.Detail.Fields.front().OnPrint = [&](QString& value) {
            value = QStringLiteral("row %1").arg(row);
            // The flag is raised as the counter reaches CancelRow, so the Cancel comes while that
            // page is being drawn.
            if (cancel && row == CancelRow) cancelWanted = true;
        };
        QTimer user;
        user.setInterval(0);
        // On each turn of the event loop any visible progress dialog is cancelled once the flag is
        // up, as a user's click would.
        connect(&user, &QTimer::timeout, this, [&cancelWanted] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && cancelWanted) progress->cancel();
        });
        user.start();
        QTimer hang;
        hang.setSingleShot(true);
        // qFatal ends the whole run, so a print that waits forever fails instead of blocking the
        // suite.
        connect(&hang, &QTimer::timeout, this, [] { qFatal("the print waits for a thread that never ran"); });
        hang.start(HangMs);

        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("values.pdf"));
        // Known earlier contents, so the test can show that a cancelled print leaves the existing
        // file unchanged.
        const QByteArray earlier = "%PDF-1.4 the earlier print\n%%EOF\n";
        {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        // Answers the print dialog as a user would: PDF output to fileName, then Accepted.
        PrintDialogHook = [&fileName](QPrintDialog& dialog) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(fileName);
            return int(QDialog::Accepted);
        };
        bool printReturned = false;
        int result = -1;
        // The preview's print is started as if its button were pressed, then the dialog's result
        // is kept for the checks.
        ReportPreviewHook = [&](ReportPreviewDialog& dialog) {
            dialog.print();
            printReturned = true;
            result = dialog.result();
            return result;
        };
        // std::exchange sets the progress delay to 0 for this print and keeps the old value to
        // restore.
        const int delay = std::exchange(ReportProgressDelayMs, 0);
        // The switch is on only around the preview. Every switch and hook is restored before the
        // first check, so a failed check leaves nothing set for later tests.
        RefuseWorkThreadsForTest = true;
        const bool shown = PreviewReportPage(&report, nullptr);
        RefuseWorkThreadsForTest = false;
        ReportProgressDelayMs = delay;
        ReportPreviewHook = nullptr;
        PrintDialogHook = nullptr;
        hang.stop();
        QVERIFY(shown);
        QVERIFY(printReturned);
        QCOMPARE(result, int(QDialog::Accepted));
        // Nothing is still drawing when the preview has returned.
        QVERIFY(!report.Busy());
        if (cancel) {
            QVERIFY(cancelWanted);
            // The cancel is said exactly once, in the one recorded message.
            QCOMPARE(messages, QStringList{ReportPage::CancelledText()});
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), earlier);
            return;
        }
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
        QStringList printedRows;
        for (const QString& line : PdfText(fileName).split(u'\n'))
            if (line.trimmed().startsWith(QStringLiteral("row "))) printedRows << line.trimmed();
        QStringList rows;
        for (int i = 1; i <= Rows; ++i)
            rows << QStringLiteral("row %1").arg(i);
        QCOMPARE(printedRows, rows);
    }

    // The working file of the pages goes in pieces with the events turning in between, however the print from the
    // preview ends: printed, cancelled while the pages draw, cancelled while the file is written.
    void workingFileGoesWithTheEventsTurning_data() {
        QTest::addColumn<QString>("cancelIn");
        QTest::newRow("printed") << QString();
        QTest::newRow("cancelled while the pages draw") << QStringLiteral("Printing the pages ...");
        QTest::newRow("cancelled while the file is written") << QStringLiteral("Writing the file ...");
    }
    void workingFileGoesWithTheEventsTurning() {
        QFETCH(QString, cancelIn);
        constexpr int Rows = 150;
        constexpr int CancelRow = 60; // on the second page
        // PrintPagesFreePiece is set to this for the print; the checks then expect the working
        // file to grow past four pieces and to be seen shrinking on at least two turns.
        constexpr qint64 Piece = 1024;
        ReportPage report;
        int row = 0;
        SetUpRowReport(report, row, Rows);
        // The second page takes its time, so that a Cancel in it comes before the last page.
        constexpr unsigned long SlowMs = 300;
        std::atomic<bool> secondPage{false};
        report.Detail.Fields.front().OnPrint = [&](QString& value) {
            value = QStringLiteral("row %1").arg(row);
            if (row == CancelRow && !secondPage.exchange(true)) QThread::msleep(SlowMs);
        };
        // One folder serves as TMPDIR, holding the working pages.pdf; the other holds the output,
        // so an empty temporary folder at the end proves the working file went.
        QTemporaryDir temporary;
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("values.pdf"));
        // The working file as the turns of the events find it: its largest size, and the turns taken once it was cut.
        qint64 largest = 0;
        int turnsWhileCut = 0;
        QTimer turn;
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, this, [&] {
            QDirIterator pages(temporary.path(), {QStringLiteral("pages.pdf")}, QDir::Files,
                               QDirIterator::Subdirectories);
            if (pages.hasNext()) {
                const qint64 size = QFileInfo(pages.next()).size();
                // A size below the largest seen means the file is being cut; each such turn is
                // counted.
                if (size < largest) ++turnsWhileCut;
                largest = std::max(largest, size);
            }
            // No Cancel in the printed row, and for the "Printing" row none before the slow second
            // page has begun.
            if (cancelIn.isEmpty() || (cancelIn.startsWith(QStringLiteral("Printing")) && !secondPage)) return;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->labelText() == cancelIn)
                    progress->cancel();
        });
        turn.start();
        PrintDialogHook = [&fileName](QPrintDialog& dialog) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(fileName);
            return int(QDialog::Accepted);
        };
        ReportPreviewHook = [](ReportPreviewDialog& dialog) {
            dialog.print();
            return dialog.result();
        };
        const int delay = std::exchange(ReportProgressDelayMs, 0);
        const qint64 piece = std::exchange(PrintPagesFreePiece, Piece);
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        // On Unix, QDir::tempPath reads TMPDIR, so the working file is made inside the test's
        // folder; the old value is restored right after the preview.
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        const bool shown = PreviewReportPage(&report, nullptr);
        qputenv("TMPDIR", oldTemporary);
        PrintPagesFreePiece = piece;
        ReportProgressDelayMs = delay;
        ReportPreviewHook = nullptr;
        PrintDialogHook = nullptr;
        turn.stop();
        QVERIFY(shown);
        // Cancelled rows expect exactly the cancel text once; a print expects no message.
        QCOMPARE(messages, cancelIn.isEmpty() ? QStringList() : QStringList{ReportPage::CancelledText()});
        // Only a whole print leaves the output file behind.
        QCOMPARE(QFile::exists(fileName), cancelIn.isEmpty());
        // The working file went, in several pieces.
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QVERIFY2(turnsWhileCut >= 2, qPrintable(QString::number(turnsWhileCut)));
        QVERIFY2(largest > 4 * Piece, qPrintable(QString::number(largest)));
    }

    void termsTitleFollowsColumns_data() {
        QTest::addColumn<bool>("germanEnglish");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("German - English") << true << "Physical terms German - English"
                                          << "German"
                                          << "English";
        QTest::newRow("English - German") << false << "Physical terms English - German"
                                          << "English"
                                          << "German";
    }
    void termsTitleFollowsColumns() {
        QFETCH(bool, germanEnglish);
        QFETCH(QString, title);
        QFETCH(QString, first);
        QFETCH(QString, second);
        PrintJobRequest request;
        request.Job = PrintJobTerms;
        request.GermanEnglish = germanEnglish;
        // A line without a tab goes wholly into the second column: "no tab" prints there, and the
        // first column gets a lone blank.
        request.Lines = {QStringLiteral("Kraft\tforce"), QStringLiteral("no tab")};
        std::unique_ptr<TListPrinterWindow> form(MakePrintWindow(request));
        QCOMPARE(form->Rep1->Layout(), 1);
        const ReportPageContent& page = form->Rep1->Page(0);
        QCOMPARE(FieldTexts(page, "QRLabel17"), QStringList{title});
        QCOMPARE(FieldTexts(page, "QRLabel18"), QStringList{first});
        QCOMPARE(FieldTexts(page, "QRLabel22"), QStringList{second});
        QCOMPARE(FieldTexts(page, "QRLabel12"), (QStringList{" Kraft", " "}));
        QCOMPARE(FieldTexts(page, "QRLabel24"), (QStringList{" force", " no tab"}));
        QVERIFY(!Prints(page, "QRLabel14"));
    }

    void failureIsReported() {
        PrintJobRequest request;
        request.Job = PrintJobStatisticsResults;
        std::unique_ptr<TListPrinterWindow> form(MakePrintWindow(request));
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The file is to go into a folder that does not exist, so the PDF cannot be created.
        printer.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/out.pdf")));
        QVERIFY(!form->PrintReport(form->Rep, &printer));
        // The failure is said in exactly one message box.
        QCOMPARE(messages.size(), 1);
        // The file that could not be written is named, and why.
        QVERIFY2(messages.front().contains(QStringLiteral("out.pdf could not be written !")) &&
                     messages.front().contains(QStringLiteral("There is no folder")),
                 qPrintable(messages.front()));
    }

    // No working folder can be made for the pages (what stands for the folder for temporary files is a file): the
    // print says so, naming that folder, and the earlier file stays.
    void printWithoutTemporaryFolder() {
        PrintJobRequest request;
        request.Job = PrintJobStatisticsResults;
        std::unique_ptr<TListPrinterWindow> form(MakePrintWindow(request));
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("report.pdf"));
        const QByteArray earlier = "%PDF-1.4 the earlier report\n%%EOF\n";
        {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        const QString gone = dir.filePath(QStringLiteral("gone"));
        // A plain file named gone stands where TMPDIR points, so no temporary folder can be made
        // below it.
        QVERIFY(QFile(gone).open(QIODevice::WriteOnly));
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(gone));
        // Read while TMPDIR points at the file, so this is the path the message must name, with
        // the platform's separators.
        const QString goneShown = QDir::toNativeSeparators(QDir::tempPath());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        const bool printed = form->PrintReport(form->Rep, &printer);
        // TMPDIR is restored before the checks, so a failed check does not leave it pointing at
        // the file.
        qputenv("TMPDIR", oldTemporary);
        QVERIFY(!printed);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(QStringLiteral("report.pdf could not be written !")) &&
                     messages.front().contains(QStringLiteral("folder for temporary files ") + goneShown),
                 qPrintable(messages.front()));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
    }

    void previewShowsPagesAndReleasesWindow() {
        PrintJobRequest request;
        request.Job = PrintJobVariables;
        request.Column1 = {QStringLiteral("a"), QStringLiteral("b")};
        request.Column2 = {QStringLiteral("1"), QStringLiteral("2")};
        // A single value for Column3 against two rows: the % sign prints as given, and the second
        // cell is empty.
        request.Column3 = {QStringLiteral("50% of x")};
        PrintRequest = request;
        // EnsurePrintForm creates the shared window for the order's job; the test then checks that
        // it exists and has that job.
        EnsurePrintForm(ListPrinterWindow, request.Job);
        QVERIFY(!ListPrinterWindow.isNull());
        QCOMPARE(ListPrinterWindow->Job(), PrintJobVariables);
        // The QPointer turns null once the window is deleted, even after the global pointer has
        // been cleared.
        QPointer<TListPrinterWindow> window = ListPrinterWindow.data();
        int previewPages = -1;
        QStringList cells;
        // Returns 0 without showing the preview, after noting its page count and the first page's
        // cells.
        ReportPreviewHook = [&](ReportPreviewDialog& dialog) {
            previewPages = dialog.pageCount();
            cells = FieldTexts(window->Rep1->Page(0), "QRLabel24");
            return 0;
        };
        QVERIFY(PreviewReport(ListPrinterWindow, ListPrinterWindow->Rep1));
        ReportPreviewHook = nullptr;
        QCOMPARE(previewPages, 1);
        QCOMPARE(cells, (QStringList{" 50% of x", ""}));
        QVERIFY(messages.isEmpty());
        // After the preview the global window pointer is cleared and the order's first column is
        // emptied.
        QVERIFY(ListPrinterWindow.isNull());
        QVERIFY(PrintColumn1.isEmpty());
        // A window removed with deleteLater is deleted only when the deferred-delete events are
        // sent; after that the QPointer must be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
};

// QTEST_MAIN provides main: it creates the application object that widgets and print dialogs need,
// then runs the slots in order.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
