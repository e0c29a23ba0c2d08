// The prints of the measured-value and formula windows carry what the window shows: the correlation's results,
// the series' column headings, the formulas' designations. Read back from the printed PDF.
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/resource.h>

#include "analysis/Correlation.h"
#include "analysis/GraphWindow.h"
#include "analysis/Regression.h"
#include "analysis/SeriesOfMeasurements.h"
#include "analysis/StatisticsWindow.h"
#include "frame/func_forms.h"
#include "platform/ReportPreview.h"
#include "platform/SafeFile.h"
#include "tools/FormulaLibraryWindow.h"

#include "PdfText.h"
#include "ToolWindowFixture.h"

namespace {

// While it lives, no file of the process grows beyond `bytes`: the writes beyond fail (EFBIG) as they would on a
// disk that is full, and the process goes on as the program would there. Only the print itself is held by it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = std::min(bytes, old_.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

// The item of the window's menu with this caption, as the user finds it (the '&' left out).
QAction* MenuCommand(const QWidget* window, const QString& menu, const QString& caption) {
    for (const QMenu* m : window->findChildren<QMenu*>()) {
        if (m->title().remove(u'&') != menu) continue;
        for (QAction* a : m->actions())
            if (a->text().remove(u'&') == caption) return a;
    }
    return nullptr;
}

} // namespace

class TestWindowPrints : public QObject, TToolWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetUp(TCorrelationWindow::FileDialogHook);
        // The formula library opens its example libraries from the program folder.
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("Formulas")));
        for (const QString& f : QDir(QStringLiteral(QUARVELO_PROGRAM_DIR "/Formulas")).entryList(QDir::Files))
            QVERIFY(QFile::copy(QStringLiteral(QUARVELO_PROGRAM_DIR "/Formulas/") + f,
                                dir_.filePath(QStringLiteral("Formulas/") + f)));
    }
    void cleanupTestCase() { TearDown(TCorrelationWindow::FileDialogHook); }
    void init() { Reset(); }
    void cleanup() {
        for (QDialog* w : std::initializer_list<QDialog*>{CorrelationWindow, SeriesOfMeasurementsWindow,
                                                          FormulaLibraryWindow, StatisticsWindow, RegressionWindow})
            if (w) w->close();
        FlushReleases();
    }

    void printCarriesWhatTheWindowShows_data() {
        QTest::addColumn<int>("print");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("correlation, one formula")
            << 1 << QStringList{"Correlation: Y/X", "Variance: 0.01572338378", "X-Values", "Y-Values"};
        QTest::newRow("correlation, two formulas")
            << 2
            << QStringList{"Correlation 1: Y/SIN(X)", "Variance: 0.002610488233", "Correlation 2: Y/X^2",
                           "Variance: 127.6317776", "Probable correlation: Y/SIN(X)"};
        QTest::newRow("series 1") << 3 << QStringList{"Series of measurements 1", "X-Values", "Y-Values"};
        QTest::newRow("series 2") << 4 << QStringList{"Series of measurements 2", "X-Values", "Y-Values"};
        // The designations themselves are read from the window.
        QTest::newRow("formulae") << 5 << QStringList{"Formula", "Designation"};
    }
    void printCarriesWhatTheWindowShows() {
        QFETCH(int, print);
        QFETCH(QStringList, expected);
        const QString pdf = dir_.filePath(QStringLiteral("print.pdf"));
        QFile::remove(pdf);
        {
            const PdfPreviewCatcher catcher(pdf);
            switch (print) {
            case 1:
            case 2:
                EnsureForm(CorrelationWindow);
                if (print == 1)
                    CorrelationWindow->Beispiel1Click(false);
                else
                    CorrelationWindow->Beispiel3Click(false);
                CorrelationWindow->Drucken1Click();
                break;
            case 3:
            case 4:
                EnsureForm(SeriesOfMeasurementsWindow);
                SeriesOfMeasurementsWindow->Beispiel2Click();
                if (print == 3)
                    SeriesOfMeasurementsWindow->Kennzahlendrucken1Click();
                else
                    SeriesOfMeasurementsWindow->Mewertreihe2drucken1Click();
                break;
            default: {
                EnsureForm(FormulaLibraryWindow);
                FormulaLibraryWindow->BeispieldateiPhysik1Click();
                int designated = 0;
                for (const QString& d : Lines(FormulaLibraryWindow->Lb_Formel_Text)) {
                    if (d.trimmed().isEmpty()) continue;
                    expected << d.trimmed();
                    ++designated;
                }
                QVERIFY(designated > 0);
                FormulaLibraryWindow->Formelausdrucken1Click();
                break;
            }
            }
        }
        FlushReleases();
        QVERIFY(messages_.isEmpty());
        const QString text = PdfText(pdf);
        QVERIFY(!text.isEmpty());
        for (const QString& line : expected)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" missing in:\n") + text));
    }

    // A print into a file on a full disk: the print is said to have failed, with why, and the file that was there
    // stays byte for byte (a new name stays absent); with room the same print writes the file whole. The list
    // print and the graph's two prints alike.
    void printToFileOnFullDisk_data() {
        QTest::addColumn<int>("print");
        QTest::addColumn<bool>("existing");
        for (const bool existing : {true, false}) {
            const char* over = existing ? "over an earlier file" : "to a new name";
            QTest::addRow("series list, %s", over) << 1 << existing;
            QTest::addRow("graph, print with preview, %s", over) << 2 << existing;
            QTest::addRow("graph, print graphic, %s", over) << 3 << existing;
            QTest::addRow("graph, print window, %s", over) << 4 << existing;
        }
    }
    void printToFileOnFullDisk() {
        QFETCH(int, print);
        QFETCH(bool, existing);
        const QString pdf = dir_.filePath(QStringLiteral("keep.pdf"));
        QFile::remove(pdf);
        const QByteArray earlier = "%PDF-1.4 the earlier print\n";
        if (existing) Write(pdf, earlier);
        // "Print graphic" offers the print dialog, where the user chooses the PDF file.
        PrintDialogHook = [&pdf](QPrintDialog& dialog) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        };
        const PdfPreviewCatcher catcher(pdf);
        const auto printOnce = [&] {
            EnsureForm(SeriesOfMeasurementsWindow);
            SeriesOfMeasurementsWindow->Beispiel2Click();
            if (print == 1) {
                SeriesOfMeasurementsWindow->Kennzahlendrucken1Click();
                return;
            }
            QTimer::singleShot(0, [&] {
                if (!GraphWindow) return;
                if (print == 2)
                    GraphWindow->DruckenmitVorschau1Click();
                else if (print == 3)
                    GraphWindow->Drucken1Click();
                else
                    GraphWindow->Gesamt1Click();
                GraphWindow->close();
            });
            SeriesOfMeasurementsWindow->Btn_GraphClick();
        };
        SetSafeWriteSpaceForTest(1000);
        printOnce();
        SetSafeWriteSpaceForTest(-1);
        FlushReleases();
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_[0].contains(pdf) && messages_[0].contains(QStringLiteral("The disk is full.")),
                 qPrintable(messages_[0]));
        QCOMPARE(QFileInfo::exists(pdf), existing);
        QCOMPARE(Bytes(pdf), existing ? earlier : QByteArray());
        QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral(".keep.pdf*")}, QDir::Files | QDir::Hidden),
                 QStringList());
        messages_.clear();
        printOnce();
        FlushReleases();
        PrintDialogHook = nullptr;
        Printer().setOutputFileName(QString());
        QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));
        QVERIFY(Bytes(pdf).startsWith("%PDF"));
        QVERIFY(Bytes(pdf).size() > earlier.size());
    }

    // A print into a file while the folder for temporary files is full (the target's disk has room): the pages
    // the writer left unfinished (none at all, or cut off without their end) replace nothing; the earlier file
    // stays byte for byte and the failure is said once. Every print command of the menus that writes pages.
    void printWithFullTemporaryFolder_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("room");
        const struct {
            const char* window;
            const char* command;
        } commands[] = {
            {"series", "Print series of measurements 1"},
            {"series", "Print results series of measurements 2"},
            {"series", "Print window"},
            {"statistics", "Print measured values"},
            {"statistics", "Print results"},
            {"regression", "Print pairs of values"},
            {"correlation", "Print values and correlations"},
            {"formulas", "Print formulae"},
            {"formulas", "Print variables"},
            {"graph", "Print with preview"},
            {"graph", "Print graphic"},
            {"graph", "Print window"},
        };
        // No byte taken, or the first 4 kB: a PDF cut before its end (every print here holds its fonts, and more).
        for (const int room : {0, 4096})
            for (const auto& c : commands)
                QTest::addRow("%s, %s, %d bytes free", c.window, c.command, room)
                    << QString::fromLatin1(c.window) << QString::fromLatin1(c.command) << room;
    }
    void printWithFullTemporaryFolder() {
        QFETCH(QString, window);
        QFETCH(QString, command);
        QFETCH(int, room);
        const QString pdf = dir_.filePath(QStringLiteral("report.pdf"));
        const QByteArray earlier = "%PDF-1.4 the earlier report\n%%EOF\n";
        Write(pdf, earlier);
        const QString temporary = dir_.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary));
        const QString temporaryShown = QDir::toNativeSeparators(QDir::tempPath());
        std::optional<FileSizeLimit> full;
        // The preview's Print and the print dialog: "Print to File (PDF)", the earlier file, Yes to overwrite.
        ReportPreviewHook = [&](ReportPreviewDialog& dialog) {
            QPrinter* printer = dialog.printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            full.emplace(rlim_t(room));
            emit dialog.paintRequested(printer);
            full.reset();
            return int(QDialog::Accepted);
        };
        PrintDialogHook = [&](QPrintDialog& dialog) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            full.emplace(rlim_t(room));
            return int(QDialog::Accepted);
        };
        bool triggered = false;
        const auto trigger = [&](QWidget* w, const QString& menu) {
            QAction* item = MenuCommand(w, menu, command);
            QVERIFY2(item, qPrintable(command));
            item->trigger();
            full.reset();
            triggered = true;
        };
        if (window == QLatin1String("statistics")) {
            EnsureForm(StatisticsWindow);
            StatisticsWindow->Beispiell11Click();
            trigger(StatisticsWindow, QStringLiteral("Print"));
        } else if (window == QLatin1String("regression")) {
            EnsureForm(RegressionWindow);
            RegressionWindow->Beispiell11Click();
            trigger(RegressionWindow, QStringLiteral("Print"));
        } else if (window == QLatin1String("correlation")) {
            EnsureForm(CorrelationWindow);
            CorrelationWindow->Beispiel1Click(false);
            trigger(CorrelationWindow, QStringLiteral("Print"));
        } else if (window == QLatin1String("formulas")) {
            EnsureForm(FormulaLibraryWindow);
            FormulaLibraryWindow->BeispieldateiPhysik1Click();
            trigger(FormulaLibraryWindow, QStringLiteral("Print"));
        } else {
            EnsureForm(SeriesOfMeasurementsWindow);
            SeriesOfMeasurementsWindow->Beispiel2Click();
            if (window == QLatin1String("series")) {
                trigger(SeriesOfMeasurementsWindow, QStringLiteral("Print"));
            } else {
                QTimer::singleShot(0, [&] {
                    if (!GraphWindow) return;
                    trigger(GraphWindow, QStringLiteral("Print"));
                    GraphWindow->close();
                });
                SeriesOfMeasurementsWindow->Btn_GraphClick();
            }
        }
        full.reset();
        ReportPreviewHook = nullptr;
        PrintDialogHook = nullptr;
        Printer().setOutputFileName(QString());
        qputenv("TMPDIR", oldTemporary);
        FlushReleases();
        QVERIFY(triggered);
        QCOMPARE(Bytes(pdf), earlier);
        QVERIFY2(messages_.size() == 1, qPrintable(messages_.join(u'|')));
        QVERIFY2(messages_[0].contains(QDir::toNativeSeparators(pdf) + QStringLiteral(" could not be written")) &&
                     messages_[0].contains(QStringLiteral("folder for temporary files ") + temporaryShown) &&
                     messages_[0].contains(QStringLiteral("File too large.")),
                 qPrintable(messages_[0]));
        // Neither the working pages nor a half-written file beside the target are left.
        QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral(".report.pdf*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

QTEST_MAIN(TestWindowPrints)
#include "tst_windowprints.moc"
