// The correlation window: the values and variances of its examples, the probable formula, numbers with an
// exponent, formulas without a value at some points, .mwd files (round trip, CR LF, damaged files leaving
// everything as it was), the graph hand-over, the print and closing.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <array>
#include <cmath>

#include "analysis/Correlation.h"
#include "analysis/ExactDecimal.h"
#include "analysis/ExactFormula.h"
#include "analysis/ExactText.h"
#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_formula.h"
#include "frame/func_graphslots.h"
#include "platform/IniFile.h"
#include "platform/ReportPreview.h"
#include "platform/SafeFile.h"
#include "platform/TabListBox.h"

#include "CancelWatch.h"
#include "ToolWindowFixture.h"

namespace {

bool Near(double a, double b, double relative) {
    return std::abs(a - b) <= relative * std::abs(b);
}

mpq_class ReadValue(const char* text) {
    mpq_class q;
    ReadExactDecimal(QString::fromLatin1(text), q);
    return q;
}

// The points, the value lists, the result labels (and whether they show) and the formulas.
QStringList ResultState(const TCorrelationWindow* w) {
    QStringList texts = CorrelationX + CorrelationY + CorrelationValid + Lines(w->ListBox1) + Lines(w->ListBox2);
    for (QLabel* l : {w->Lbl_Zushang1, w->Lbl_Gleichung1, w->Lbl_Var, w->Lbl_Gleichung2, w->Lbl_Var2, w->Lbl_Var3})
        texts << l->text() + (l->isVisibleTo(w) ? QStringLiteral(" shown") : QString());
    return texts << w->Ed_Formel1->text() << w->Ed_Formel2->text();
}

} // namespace

class TestCorrelation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void examples_data();
    void examples();
    void probableByRelativeSpread_data();
    void probableByRelativeSpread();
    void longFormulasStayInTheirColumns();
    void cancelLeavesEverythingAsItWas_data();
    void cancelLeavesEverythingAsItWas();
    void stopEndsTheWorkAtOnce_data();
    void stopEndsTheWorkAtOnce();
    void cancelInEachPart_data();
    void cancelInEachPart();
    void numbersWithExponent();
    void pointsWithoutValue();
    void negativeValuesAndLongNames();
    void formulasReadAsTheEvaluatorReadsThem_data();
    void formulasReadAsTheEvaluatorReadsThem();
    void entryAndFormulaChecks();
    void formulaMessageNamesTheFault_data();
    void formulaMessageNamesTheFault();
    void mwdRoundTrip();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void graphPrintAndEsc();
    void asksBeforeEnteredPointsGo_data();
    void asksBeforeEnteredPointsGo();
    void extremeValuesGraphOnAFiniteWindow();
    void offsetPointsShowEveryDigit_data();
    void offsetPointsShowEveryDigit();
    void argumentsAtADomainsEdge_data();
    void argumentsAtADomainsEdge();
    void valuesAtADomainsEdgeInTheWindow();
    void powersBeyondTheRange();
    void hugePowersOfOne_data();
    void hugePowersOfOne();
    void largeAnglesAtTheFirstPrecision_data();
    void largeAnglesAtTheFirstPrecision();
    void differenceOfLargeValues_data();
    void differenceOfLargeValues();
    void stopInsideOneValue();
    void factorialOfALongFraction();

private:
    TCorrelationWindow* Open();
    void SetPoints(TCorrelationWindow* w, const QList<QPair<QString, QString>>& points);
    QTemporaryDir dir_;
    std::unique_ptr<IniFile> globalIni_;
    QStringList messages_;
    QString chosenFile_;
    QMessageBox::StandardButton answer_ = QMessageBox::Yes;
};

void TestCorrelation::initTestCase() {
    QVERIFY(dir_.isValid());
    ProgramDir = dir_.path();
    globalIni_ = std::make_unique<IniFile>(dir_.filePath(QStringLiteral("Global.ini")));
    GlobalIni = globalIni_.get();
    BuildMessageTable();
    CreateSharedBitmaps();
    GraphMainColor = clWhite;
    MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
        messages_ << box.text();
        if (QAbstractButton* b = box.button(answer_)) return b;
        return box.buttons().value(0);
    };
    ShowFileMessage = CatchFileMessage;
    TCorrelationWindow::FileDialogHook = [this](const QString&, bool) { return chosenFile_; };
}

void TestCorrelation::cleanupTestCase() {
    MessageBoxHook = nullptr;
    ShowFileMessage = ShowPlainFileMessage;
    TCorrelationWindow::FileDialogHook = nullptr;
    FreeSharedBitmaps();
    GlobalIni = nullptr;
}

void TestCorrelation::init() {
    messages_.clear();
    FileMessages.clear();
    chosenFile_.clear();
    answer_ = QMessageBox::Yes;
    DecimalComma = false;
    ResolutionMode = 3;
    NonLinearAxes = false;
    RadianMode = false;
}

void TestCorrelation::cleanup() {
    SetSafeWriteSpaceForTest(-1);
    TCorrelationWindow::FileDialogHook = [this](const QString&, bool) { return chosenFile_; };
    answer_ = QMessageBox::No;
    if (CorrelationWindow) CorrelationWindow->close();
    if (GraphWindow) GraphWindow->close();
    FlushReleases();
    QVERIFY(!CorrelationWindow);
    QVERIFY(!GraphWindow);
}

TCorrelationWindow* TestCorrelation::Open() {
    EnsureForm(CorrelationWindow);
    CorrelationWindow->show();
    QCoreApplication::processEvents();
    return CorrelationWindow;
}

void TestCorrelation::SetPoints(TCorrelationWindow* w, const QList<QPair<QString, QString>>& points) {
    // The points before go without being saved (Delete all asks for those typed in).
    const QStringList seen = messages_;
    const QMessageBox::StandardButton answer = answer_;
    answer_ = QMessageBox::No;
    w->Btn_Alles_LoeschClick();
    answer_ = answer;
    messages_ = seen;
    for (const auto& [x, y] : points) {
        w->Ed_X->SetText(x);
        w->Ed_Y->SetText(y);
        w->Btn_UebernehmenClick();
    }
}

// Means and variances of the formula's values worked out apart from the program.
void TestCorrelation::examples_data() {
    QTest::addColumn<int>("example");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("mean1");
    QTest::addColumn<QString>("error1");
    QTest::addColumn<QString>("error2");
    QTest::addColumn<QString>("probable");
    QTest::newRow("1") << 1 << false << 12 << 2.988038644 << "0.01572338378" << QString() << QString();
    QTest::newRow("1, comma") << 1 << true << 12 << 2.988038644 << "0,01572338378" << QString() << QString();
    QTest::newRow("2") << 2 << false << 42 << 5.013066563 << "0.002610488233"
                       << "127.6317776"
                       << "Y/SIN(X)";
    QTest::newRow("2, comma") << 2 << true << 42 << 5.013066563 << "0,002610488233"
                              << "127,6317776"
                              << "Y/SIN(X)";
}

void TestCorrelation::examples() {
    QFETCH(int, example);
    QFETCH(bool, comma);
    QFETCH(int, count);
    QFETCH(double, mean1);
    QFETCH(QString, error1);
    QFETCH(QString, error2);
    QFETCH(QString, probable);
    DecimalComma = comma;
    TCorrelationWindow* w = Open();
    if (example == 1)
        w->Beispiel1Click(false);
    else
        w->Beispiel3Click(false);
    QVERIFY(messages_.isEmpty());
    QCOMPARE(CorrelationX.size(), count);
    QCOMPARE(w->Lbl_Anz->text(), QString::number(count));
    QCOMPARE(w->ListBox1->count(), count);
    QCOMPARE(CorrelationValid.size(), example == 1 ? count : 2 * count);
    QVERIFY(!CorrelationValid.contains(QStringLiteral("0")));
    QVERIFY(RadianMode);
    QCOMPARE(w->Lbl_Var->text(), error1);
    QVERIFY(w->Lbl_Var->isVisibleTo(w));
    QCOMPARE(w->Lbl_Gleichung1->text(), example == 1 ? QStringLiteral("Y/X") : QStringLiteral("Y/SIN(X)"));

    const TCorrelationValues r = EvaluateCorrelation(w->Ed_Formel1->text(), CorrelationX, CorrelationY);
    QVERIFY(Near(r.Mean, mean1, 1e-9));
    QCOMPARE(r.ValidCount, count);
    const QString sign = comma ? QStringLiteral(",") : QStringLiteral(".");
    if (example == 1) {
        QCOMPARE(CorrelationX.first(), QStringLiteral("0") + sign + QStringLiteral("200"));
        QCOMPARE(w->Lb_Koord->item(0)->text(),
                 QStringLiteral(" 0") + sign + QStringLiteral("200\t0") + sign + QStringLiteral("650"));
        // 0.65 / 0.2
        QCOMPARE(w->ListBox1->item(0)->text(), QStringLiteral(" 3") + sign + QStringLiteral("25"));
        QCOMPARE(w->Lbl_Zushang1->text(), QStringLiteral("Correlation:"));
        QCOMPARE(w->Lbl_Fehler->text(), QStringLiteral("Variance:"));
        QVERIFY(!w->Lbl_Var3->isVisibleTo(w) && !w->Lbl_Zus->isVisibleTo(w) && !w->Lbl_Var2->isVisibleTo(w));
        QCOMPARE(w->ListBox2->count(), 0);
    } else {
        QCOMPARE(w->Lbl_Var2->text(), error2);
        QCOMPARE(w->Lbl_Var3->text(), probable);
        QVERIFY(w->Lbl_Var3->isVisibleTo(w) && w->Lbl_Zus->isVisibleTo(w));
        QCOMPARE(w->Lbl_Zushang1->text(), QStringLiteral("Correlation 1:"));
        QCOMPARE(w->Lbl_Fehler->text(), QStringLiteral("Variances:"));
        QCOMPARE(w->ListBox2->count(), count);
        QVERIFY(w->Chb_Linien->isChecked());
    }
}

// The probable formula varies least relative to its mean; scaling a formula changes nothing, a formula whose
// values average 0 is never probable, and a tie goes to formula 2.
void TestCorrelation::probableByRelativeSpread_data() {
    QTest::addColumn<QString>("formula1");
    QTest::addColumn<QString>("formula2");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("probable");
    QTest::newRow("scaled down formula 2") << "Y/SIN(X)"
                                           << "Y/X^2/1000000"
                                           << "example 2"
                                           << "Y/SIN(X)";
    QTest::newRow("scaled down formula 1") << "Y/X^2/1000000"
                                           << "Y/SIN(X)"
                                           << "example 2"
                                           << "Y/SIN(X)";
    QTest::newRow("tie") << "Y/X"
                         << "2*Y/X"
                         << "example 1"
                         << "2*Y/X";
    // Formula 2 is pi (the square root of 2) times formula 1: their spreads are exactly alike, through irrationals.
    QTest::newRow("tie through pi") << "Y/X"
                                    << "Y/X*PI"
                                    << "1 2|2 5|3 6"
                                    << "Y/X*PI";
    QTest::newRow("tie of irrational formulas") << "Y/SIN(X)"
                                                << "SQRT(2)*Y/SIN(X)"
                                                << "example 2"
                                                << "SQRT(2)*Y/SIN(X)";
    QTest::newRow("mean 0") << "Y/X"
                            << "Y-X"
                            << "1 1|2 2"
                            << "Y/X";
    // 0.1 + 0.2 - 0.3: a mean of exactly 0 that no binary enclosure of the values has as its middle.
    QTest::newRow("neither, decimals") << "X*Y"
                                       << "2*X*Y"
                                       << "0.1 1|0.2 1|-0.3 1"
                                       << "----";
    QTest::newRow("neither") << "Y-X"
                             << "X-Y"
                             << "1 1|2 2"
                             << "----";
}

void TestCorrelation::probableByRelativeSpread() {
    QFETCH(QString, formula1);
    QFETCH(QString, formula2);
    QFETCH(QString, points);
    QFETCH(QString, probable);
    TCorrelationWindow* w = Open();
    if (points == QLatin1String("example 2")) {
        w->Beispiel3Click(false);
    } else if (points == QLatin1String("example 1")) {
        w->Beispiel1Click(false);
    } else {
        QList<QPair<QString, QString>> list;
        for (const QString& p : points.split(u'|'))
            list << qMakePair(p.section(u' ', 0, 0), p.section(u' ', 1, 1));
        SetPoints(w, list);
    }
    w->Chb_Zus2->setChecked(true);
    w->Ed_Formel1->setText(formula1);
    w->Ed_Formel2->setText(formula2);
    QVERIFY(w->Btn_BerechnenClick());
    QCOMPARE(w->Lbl_Var3->text(), probable);
    QVERIFY(messages_.isEmpty());
}

// Cancel in the progress of a calculation that takes a while: the points, the formulas and the results of the
// calculation before stay as they were, the window says that the results were not worked out, and Graph goes no
// further.
void TestCorrelation::cancelLeavesEverythingAsItWas_data() {
    QTest::addColumn<bool>("graph");
    QTest::newRow("calculate") << false;
    QTest::newRow("graph") << true;
}

void TestCorrelation::cancelLeavesEverythingAsItWas() {
    QFETCH(bool, graph);
    TCorrelationWindow* w = Open();
    SetPoints(w, {{"1", "2"}, {"2", "5"}, {"3", "6"}});
    w->Chb_Zus2->setChecked(true);
    w->Ed_Formel1->setText(QStringLiteral("(SIN(X)^2+COS(X)^2)^(10^4930)*Y/X"));
    w->Ed_Formel2->setText(QStringLiteral("Y-X"));
    QVERIFY(w->Btn_BerechnenClick());
    const QStringList before = ResultState(w);
    QCOMPARE(before.mid(12, 3), (QStringList{" 2", " 2.5", " 2"}));

    const int delay = TCorrelationWindow::ProgressDelayMs;
    TCorrelationWindow::ProgressDelayMs = 0;
    bool cancelled = false;
    QTimer::singleShot(0, w, [w, &cancelled] {
        if (auto* progress = w->findChild<QProgressDialog*>()) {
            progress->cancel();
            cancelled = true;
        }
    });
    // A graph that opens all the same is closed again, and counted.
    bool graphOpened = false;
    QTimer closer;
    closer.callOnTimeout([&graphOpened] {
        if (!GraphWindow) return;
        graphOpened = true;
        GraphWindow->close();
    });
    closer.start(10);
    if (graph)
        w->Btn_GraphClick();
    else
        QVERIFY(!w->Btn_BerechnenClick());
    TCorrelationWindow::ProgressDelayMs = delay;
    QVERIFY(cancelled);
    QCOMPARE(messages_, QStringList{WorkProgress::CancelledText()});
    QCOMPARE(ResultState(w), before);
    QVERIFY(!graphOpened);
}

// A stop at any report of the progress ends the work at that report: the values of formula 1, those of formula 2 and
// their comparison each say that they were stopped, and none asks the progress again (a calculation that went on to
// the end after a stop would keep the window busy with the same end state).
void TestCorrelation::stopEndsTheWorkAtOnce_data() {
    QTest::addColumn<QString>("formula1");
    QTest::addColumn<QString>("formula2");
    QTest::addColumn<QString>("points");
    // Rational values: one report a value, and one a pass of the comparison.
    QTest::newRow("exact") << "Y/X"
                           << "2*Y/X"
                           << "1 2|2 5|3 6|4 7";
    // A tie through pi: the comparison narrows the values of formula 2 through many precisions.
    QTest::newRow("tie through pi") << "Y/X"
                                    << "Y/X*PI"
                                    << "1 2|2 5|3 6";
    // Values next to a domain's edge climb in precision one report a step.
    QTest::newRow("climbing values") << "Y+SQRT(SIN(X)^2+COS(X)^2-1)"
                                     << "SQRT(X)*Y"
                                     << "1 2|2 5|3 6";
}

void TestCorrelation::stopEndsTheWorkAtOnce() {
    QFETCH(QString, formula1);
    QFETCH(QString, formula2);
    QFETCH(QString, points);
    QStringList xs, ys;
    for (const QString& p : points.split(u'|')) {
        xs << p.section(u' ', 0, 0);
        ys << p.section(u' ', 1, 1);
    }
    RadianMode = true;
    // Reports between the values only, so that each run makes the same ones.
    const int lookMs = CorrelationValueLookMs;
    CorrelationValueLookMs = std::numeric_limits<int>::max();
    const auto restore = qScopeGuard([lookMs] { CorrelationValueLookMs = lookMs; });
    // The three parts as the window runs them; the part that was stopped (0: none), and each part's reports.
    qint64 calls = 0, stopAt = -1, callsAfterStop = 0;
    const TCorrelationProgress progress = [&](qsizetype, qsizetype) {
        ++calls;
        if (stopAt >= 0 && calls > stopAt) ++callsAfterStop;
        return stopAt < 0 || calls < stopAt;
    };
    std::array<qint64, 3> reports{};
    const auto run = [&]() -> int {
        calls = 0;
        const TCorrelationValues r1 = EvaluateCorrelation(formula1, xs, ys, progress);
        reports[0] = calls;
        if (r1.Stopped) return 1;
        const TCorrelationValues r2 = EvaluateCorrelation(formula2, xs, ys, progress);
        reports[1] = calls;
        if (r2.Stopped) return 2;
        const std::optional<int> probable = ProbableCorrelation(r1, r2, progress);
        reports[2] = calls;
        return probable ? 0 : 3;
    };
    QCOMPARE(run(), 0);
    const std::array<qint64, 3> whole = reports;
    QVERIFY2(whole[0] > 1 && whole[1] > whole[0] + 1 && whole[2] > whole[1] + 1,
             qPrintable(QStringLiteral("reports %1 %2 %3").arg(whole[0]).arg(whole[1]).arg(whole[2])));
    for (stopAt = 1; stopAt <= whole[2]; ++stopAt) {
        callsAfterStop = 0;
        const int part = stopAt <= whole[0] ? 1 : stopAt <= whole[1] ? 2 : 3;
        const int stopped = run();
        QVERIFY2(
            stopped == part && callsAfterStop == 0,
            qPrintable(QStringLiteral("stop at report %1 of %2: stopped in part %3 (expected %4), %5 reports after")
                           .arg(stopAt)
                           .arg(whole[2])
                           .arg(stopped)
                           .arg(part)
                           .arg(callsAfterStop)));
    }
}

// Cancel in each part of the calculation (the values of formula 1, of formula 2, their comparison) ends Calculate,
// Graph and Print: the points, the formulas and the results before stay, the window says so once, and no graph or
// preview opens.
void TestCorrelation::cancelInEachPart_data() {
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("command");
    for (const char* command : {"calculate", "graph", "print"})
        for (int part = 1; part <= 3; ++part)
            QTest::addRow("part %d, %s", part, command) << part << QString::fromLatin1(command);
}

void TestCorrelation::cancelInEachPart() {
    QFETCH(int, part);
    QFETCH(QString, command);
    TCorrelationWindow* w = Open();
    SetPoints(w, {{"1", "2"}, {"2", "5"}, {"3", "6"}});
    w->Chb_Zus2->setChecked(true);
    w->Ed_Formel1->setText(QStringLiteral("Y/X"));
    w->Ed_Formel2->setText(QStringLiteral("2*Y/X"));
    QVERIFY(w->Btn_BerechnenClick());
    // Formulas that a calculation carried to its end would show otherwise: a tie through pi, so that the comparison
    // takes several reports.
    w->Ed_Formel1->setText(QStringLiteral(" Y/X*PI"));
    w->Ed_Formel2->setText(QStringLiteral("Y/X "));
    const QStringList before = ResultState(w);

    const int delay = TCorrelationWindow::ProgressDelayMs;
    TCorrelationWindow::ProgressDelayMs = 0;
    {
        // Cancel once the dialog names the part.
        CancelWatch watch(
            w, [part](const QProgressDialog& d) { return d.labelText() == TCorrelationWindow::PartText(part); });
        if (command == QLatin1String("graph"))
            w->Btn_GraphClick();
        else if (command == QLatin1String("print"))
            w->DruckenItem->trigger();
        else
            QVERIFY(!w->Btn_BerechnenClick());
        TCorrelationWindow::ProgressDelayMs = delay;
        FlushReleases();
        QVERIFY2(watch.Cancelled && watch.PartsSeen.endsWith(TCorrelationWindow::PartText(part)),
                 qPrintable(watch.PartsSeen.join(u'|')));
        QVERIFY(!watch.GraphOpened);
        QVERIFY(!watch.PreviewOpened);
    }
    QCOMPARE(messages_, QStringList{WorkProgress::CancelledText()});
    QCOMPARE(ResultState(w), before);
    QVERIFY(!ListPrinterWindow);
}

// A formula longer than its column ends short of the variance beside it and of the results' edge, and the labels
// still hold it whole for the print and the graph.
void TestCorrelation::longFormulasStayInTheirColumns() {
    TCorrelationWindow* w = Open();
    w->Beispiel1Click(false);
    const QString formula1 = QStringLiteral("Y/X+SQRT(SIN(X)^2+COS(X)^2-1)+SQRT(SIN(X)^2+COS(X)^2-1)");
    const QString formula2 = QStringLiteral("2*Y/X+SQRT(SIN(X)^2+COS(X)^2-1)+SQRT(SIN(X)^2+COS(X)^2-1)");
    w->Chb_Zus2->setChecked(true);
    w->Ed_Formel1->setText(formula1);
    w->Ed_Formel2->setText(formula2);
    QVERIFY(w->Btn_BerechnenClick());
    QCoreApplication::processEvents();
    QCOMPARE(w->Lbl_Gleichung1->text(), formula1);
    QCOMPARE(w->Lbl_Gleichung2->text(), formula2);
    QCOMPARE(w->Lbl_Var3->text(), formula2);
    QVERIFY2(w->Lbl_Gleichung1->geometry().right() < w->Lbl_Var->x(), "formula 1 runs into its variance");
    QVERIFY2(w->Lbl_Gleichung2->geometry().right() < w->Lbl_Var2->x(), "formula 2 runs into its variance");
    QVERIFY2(w->Lbl_Var3->geometry().right() < w->Lbl_Var3->parentWidget()->width(), "the probable one leaves the box");
    QVERIFY(messages_.isEmpty());
}

// Texts in exponent notation, as files may hold them, are read as their numbers.
void TestCorrelation::numbersWithExponent() {
    const TCorrelationValues r = EvaluateCorrelation(
        QStringLiteral("Y/X"), {QStringLiteral("1.5E-3"), QStringLiteral("2E+5"), QStringLiteral("-2.5E-3")},
        {QStringLiteral("3E-3"), QStringLiteral("4E+5"), QStringLiteral("-5E-3")});
    QCOMPARE(r.Valid, (QStringList{"1", "1", "1"}));
    QCOMPARE(r.Lines, (QStringList{" 2", " 2", " 2"}));
    QVERIFY(r.HasResult);
    QCOMPARE(r.Mean, 2.0);
    QVERIFY(r.Variance < 1e-24);

    // The same through a file and the window.
    const QString name = dir_.filePath(QStringLiteral("exp.mwd"));
    Write(name, " 1.5E-3 4.5E-3 \r\n 0.002 0.006 \r\n 2E+5 6E+5 \r\n");
    TCorrelationWindow* w = Open();
    chosenFile_ = name;
    w->ffnen1Click();
    QVERIFY(FileMessages.isEmpty());
    QCOMPARE(CorrelationX.first(), QStringLiteral("1.5E-3"));
    QCOMPARE(w->Lb_Koord->item(0)->text(), QStringLiteral(" 0.001500\t0.004500"));
    QCOMPARE(w->Lb_Koord->item(2)->text(), QStringLiteral(" 200000.000000\t600000.000000"));
    w->Ed_Formel1->setText(QStringLiteral("Y/X"));
    QVERIFY(w->Btn_BerechnenClick());
    QCOMPARE(Lines(w->ListBox1), (QStringList{" 3", " 3", " 3"}));
    QCOMPARE(w->Lbl_Var->text(), QStringLiteral("0"));
}

// A point where the formula has no value shows dashes, is marked "0" and stays out of mean and variance.
void TestCorrelation::pointsWithoutValue() {
    TCorrelationWindow* w = Open();
    SetPoints(w, {{"1", "2"}, {"3", "0"}, {"2", "5"}});
    w->Ed_Formel1->setText(QStringLiteral("X/Y"));
    w->Chb_Zus2->setChecked(true);
    w->Ed_Formel2->setText(QStringLiteral("LN(Y-X-1)"));
    QVERIFY(w->Btn_BerechnenClick());
    QCOMPARE(Lines(w->ListBox1), (QStringList{" 0.5", " ----", " 0.4"}));
    // (0.5 - 0.45)^2 + (0.4 - 0.45)^2 over 1; counting the missing value as 0 would give 0.0775.
    QCOMPARE(w->Lbl_Var->text(), QStringLiteral("0.005"));
    const TCorrelationValues r = EvaluateCorrelation(QStringLiteral("X/Y"), CorrelationX, CorrelationY);
    QCOMPARE(r.ValidCount, 2);
    QVERIFY(Near(r.Mean, 0.45, 1e-12));
    // Only one point has Y - X - 1 > 0: no result, and it is not the probable one.
    QCOMPARE(Lines(w->ListBox2), (QStringList{" ----", " ----", " 0.69315"}));
    QCOMPARE(CorrelationValid, (QStringList{"1", "0", "1", "0", "0", "1"}));
    QCOMPARE(w->Lbl_Var2->text(), QStringLiteral("no result: fewer than two values"));
    QCOMPARE(w->Lbl_Var3->text(), QStringLiteral("X/Y"));
    QVERIFY(messages_.isEmpty());
}

// A negative number goes into the formula as one factor; an X that is no variable of its own (XX) is not
// replaced and does not stall the substitution.
void TestCorrelation::negativeValuesAndLongNames() {
    long double v = 0;
    RadianMode = true;
    QVERIFY(CorrelationValueAt(QStringLiteral("X^2+0*Y"), QStringLiteral("-3.5"), QStringLiteral("1"), v));
    QCOMPARE(double(v), 12.25);
    QVERIFY(CorrelationValueAt(QStringLiteral("XX*0+Y-X"), QStringLiteral("3"), QStringLiteral("-2"), v));
    QCOMPARE(double(v), -5.0);
    QVERIFY(CorrelationValueAt(QStringLiteral("X*X-Y"), QStringLiteral("-0.5"), QStringLiteral("-1.5E-1"), v));
    QVERIFY(Near(double(v), 0.4, 1e-15));
    QVERIFY(!CorrelationValueAt(QStringLiteral("LN(X)+Y"), QStringLiteral("-1"), QStringLiteral("1"), v));
    QVERIFY(!CorrelationValueAt(QStringLiteral("X+Y"), QStringLiteral("abc"), QStringLiteral("1"), v));
}

// Guard: the exact calculation reads a formula as the program's evaluator does (precedence, signs, powers from left to
// right, factorials, functions and their domains, PI and E), and has a value exactly where the evaluator has one: held
// against the evaluator on the formula with the numbers put in, at points of either sign.
void TestCorrelation::formulasReadAsTheEvaluatorReadsThem_data() {
    QTest::addColumn<QString>("formula");
    for (const char* f : {"-X^2+Y",
                          "2^-X*Y",
                          "X/Y/2",
                          "2^3^2+X-Y",
                          "-X*Y^2",
                          "SQRT(X)+LN(Y)",
                          "(X+Y)!",
                          "-3!+X*Y",
                          "E^X-Y",
                          "PI*X-Y",
                          "ARCOTH(X)+Y",
                          "LG(X)+LD(Y)+LOG(X*Y)",
                          "X^0.5-Y",
                          "X^(1/3)*Y",
                          "X^(2/3)+Y",
                          "(-8)^(1/3)+X-Y",
                          "COTH(X)-Y",
                          "SGN(X-Y)+ABS(X-Y)",
                          "SEC(X)+CSC(Y)",
                          "TAN(X)*COT(Y)",
                          "ARCSIN(X/10)+ARCCOS(Y/10)",
                          "ARTANH(X/10)+ARSINH(Y)+ARCOSH(Y+1)",
                          "COSH(X)-SINH(Y)+TANH(X)",
                          "SQR(X)/SQR(Y)",
                          "X^Y",
                          "Y^-2+X^-1",
                          "1/(X-Y)",
                          "SIN(X)^2+COS(Y)^2",
                          "ARCTAN(X)*Y",
                          "(X*Y)^0",
                          "0^X+Y"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void TestCorrelation::formulasReadAsTheEvaluatorReadsThem() {
    QFETCH(QString, formula);
    RadianMode = true;
    const QStringList numbers{"-3.5", "-1", "-0.25", "0", "0.5", "1", "2", "4.75"};
    for (const QString& x : numbers)
        for (const QString& y : numbers) {
            QString f = formula;
            for (const auto& [name, value] : {std::pair{QStringLiteral("X"), x}, std::pair{QStringLiteral("Y"), y}})
                for (QString next = SubstituteVariable(name, f, value); next != f;
                     next = SubstituteVariable(name, f, value))
                    f = next;
            const long double expected = EvaluateConstantFormula(f);
            const bool defined = FormulaError == 0;
            long double v = 0;
            const bool has = CorrelationValueAt(formula, x, y, v);
            const QString where = QStringLiteral("%1 at x %2, y %3").arg(formula, x, y);
            QVERIFY2(has == defined, qPrintable(where));
            if (has)
                QVERIFY2(std::fabs(double(v - expected)) <= 1e-12 * std::max(1.0, std::fabs(double(expected))),
                         qPrintable(where + QStringLiteral(": %1, the evaluator %2")
                                                .arg(double(v), 0, 'g', 17)
                                                .arg(double(expected), 0, 'g', 17)));
        }
}

void TestCorrelation::entryAndFormulaChecks() {
    TCorrelationWindow* w = Open();
    QCOMPARE(w->windowTitle(), QStringLiteral("Correlation between measured values"));
    QCOMPARE(w->size(), QSize(743, 493));
    QCOMPARE(GraphSlot, uint8_t(118));
    QCOMPARE(w->Ed_X->Text().trimmed(), QStringLiteral("1.000"));
    QCOMPARE(w->Ed_Y->Text().trimmed(), QStringLiteral("2.000"));
    QVERIFY(!w->Btn_Loeschen->isEnabled() && !w->M_Speichern->isEnabled());

    // No points: the message says what the calculation needs.
    QVERIFY(!w->Btn_BerechnenClick());
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_.first().contains(QStringLiteral("At least 2 measuring points are needed; the list holds 0.")),
             qPrintable(messages_.first()));
    messages_.clear();

    // Fewer than two points.
    w->Btn_UebernehmenClick();
    QCOMPARE(w->Lb_Koord->item(0)->text(), QStringLiteral(" 1.000\t2.000"));
    QVERIFY(w->Btn_Loeschen->isEnabled() && w->M_Speichern->isEnabled());
    w->Ed_Formel1->setText(QStringLiteral("Y/X"));
    QVERIFY(!w->Btn_BerechnenClick());
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().contains(QStringLiteral("The measured values are not valid.")));
    QVERIFY2(messages_.first().contains(QStringLiteral("At least 2 measuring points are needed; the list holds 1.")),
             qPrintable(messages_.first()));

    // Formulas without X or Y, or malformed: the message names the formula.
    w->Ed_X->SetText(QStringLiteral("-2.5"));
    w->Btn_UebernehmenClick();
    QCOMPARE(CorrelationX.last(), QStringLiteral("-2.500"));
    for (const char* bad : {"", "2*X", "Y/(X", "Y//X"}) {
        messages_.clear();
        w->Ed_Formel1->setText(QString::fromLatin1(bad));
        QVERIFY(!w->Btn_BerechnenClick());
        QCOMPARE(messages_.size(), 1);
        QVERIFY2(messages_.first().contains(QStringLiteral("Correlation type 1")), bad);
    }
    messages_.clear();
    w->Ed_Formel1->clear();
    QTest::keyClicks(w->Ed_Formel1, QStringLiteral("  y/x "));
    QCOMPARE(w->Ed_Formel1->text(), QStringLiteral("  Y/X "));
    w->Chb_Zus2->setChecked(true);
    w->Ed_Formel2->setText(QStringLiteral("X"));
    QVERIFY(!w->Btn_BerechnenClick());
    QVERIFY(messages_.value(0).contains(QStringLiteral("Correlation type 2")));
    QCOMPARE(w->Ed_Formel1->text(), QStringLiteral("Y/X"));

    // Replace and delete act on the selected point; Enter in Y goes back to X and adds nothing.
    w->Lb_Koord->setCurrentRow(0);
    w->Ed_Y->SetText(QStringLiteral("7"));
    w->Btn_ErsetzenClick();
    QCOMPARE(CorrelationY.first(), QStringLiteral("7.000"));
    w->Ed_Y->setFocus();
    QTest::keyClick(w->Ed_Y, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->Ed_X);
    QCOMPARE(CorrelationX.size(), 2);
    w->Lb_Koord->setCurrentRow(0);
    w->Btn_LoeschenClick();
    QCOMPARE(CorrelationX, QStringList{QStringLiteral("-2.500")});
    QCOMPARE(w->Lbl_Anz->text(), QStringLiteral("1"));
    w->Btn_LoeschenClick();
    QVERIFY(CorrelationX.isEmpty() && !w->Btn_Alles_Loesch->isEnabled());

    // At most 1000 points.
    messages_.clear();
    for (int i = 0; i < TCorrelationWindow::MaxPoints; ++i)
        w->Btn_UebernehmenClick();
    QVERIFY(messages_.isEmpty());
    w->Btn_UebernehmenClick();
    QCOMPARE(CorrelationX.size(), 1000);
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().contains(QStringLiteral("1000")));
}

// With the values of example 1, which are fine, a formula that cannot be used gets a message about the
// formula: which one, and what is wrong with it, never the measured values.
void TestCorrelation::formulaMessageNamesTheFault_data() {
    QTest::addColumn<QString>("formula1");
    QTest::addColumn<QString>("formula2");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no Y") << "X*2" << QString() << QStringList{"Correlation type 1", "X*2", "no Y"};
    QTest::newRow("no X") << "Y+1" << QString() << QStringList{"Correlation type 1", "Y+1", "no X"};
    QTest::newRow("neither") << "2" << QString() << QStringList{"Correlation type 1", "neither X nor Y"};
    QTest::newRow("empty") << "" << QString() << QStringList{"Correlation type 1", "enter a formula"};
    QTest::newRow("malformed") << "Y/(X" << QString() << QStringList{"Correlation type 1", "Y/(X", "not a valid"};
    QTest::newRow("second") << "Y/X"
                            << "X^2" << QStringList{"Correlation type 2", "X^2", "no Y"};
}

void TestCorrelation::formulaMessageNamesTheFault() {
    QFETCH(QString, formula1);
    QFETCH(QString, formula2);
    QFETCH(QStringList, expected);
    TCorrelationWindow* w = Open();
    w->Beispiel1Click(false);
    messages_.clear();
    w->Chb_Zus2->setChecked(!formula2.isEmpty());
    w->Ed_Formel1->setText(formula1);
    w->Ed_Formel2->setText(formula2);
    QVERIFY(!w->Btn_BerechnenClick());
    QCOMPARE(messages_.size(), 1);
    for (const QString& part : expected)
        QVERIFY2(messages_.first().contains(part), qPrintable(messages_.first()));
    QVERIFY2(!messages_.first().contains(QStringLiteral("measured value")), qPrintable(messages_.first()));
}

void TestCorrelation::mwdRoundTrip() {
    const QString name = dir_.filePath(QStringLiteral("trip.mwd"));
    QFile::remove(name);
    DecimalComma = true;
    TCorrelationWindow* w = Open();
    w->Beispiel1Click(false);
    chosenFile_ = name;
    w->M_SpeichernClick();
    const QByteArray bytes = Bytes(name);
    QCOMPARE(bytes.count("\r\n"), 12);
    QVERIFY(bytes.startsWith(" 0,200 0,650 \r\n 0,950 3,000 \r\n"));
    // Overwriting asks first; No writes nothing.
    const auto answerYes = MessageBoxHook;
    MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
        messages_ << box.text();
        return box.button(QMessageBox::No);
    };
    w->Btn_Alles_LoeschClick();
    w->Btn_UebernehmenClick();
    w->M_SpeichernClick();
    MessageBoxHook = answerYes;
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(Bytes(name), bytes);
    // The point entered is not to be kept.
    answer_ = QMessageBox::No;
    w->close();
    FlushReleases();

    // Read back with a decimal point, also with LF line ends: the same values.
    DecimalComma = false;
    w = Open();
    w->ffnen1Click();
    QCOMPARE(CorrelationX.size(), 12);
    QCOMPARE(CorrelationX.at(1), QStringLiteral("0.950"));
    QCOMPARE(w->Lb_Koord->item(1)->text(), QStringLiteral(" 0.950000\t3.000000"));
    QCOMPARE(w->Lbl_Anz->text(), QStringLiteral("12"));
    QVERIFY(w->M_Speichern->isEnabled() && w->Btn_Alles_Loesch->isEnabled());
    w->Ed_Formel1->setText(QStringLiteral("Y/X"));
    QVERIFY(w->Btn_BerechnenClick());
    QCOMPARE(w->Lbl_Var->text(), QStringLiteral("0.01572338378"));
    const QString lf = dir_.filePath(QStringLiteral("lf.mwd"));
    Write(lf, QByteArray(bytes).replace("\r\n", "\n").replace(',', '.'));
    const QStringList xs = CorrelationX, ys = CorrelationY;
    chosenFile_ = lf;
    w->ffnen1Click();
    QCOMPARE(CorrelationX, xs);
    QCOMPARE(CorrelationY, ys);
    QVERIFY(FileMessages.isEmpty());
}

void TestCorrelation::damagedFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size"); // larger than the content: the file is made that long
    QTest::addColumn<QString>("says");
    QTest::newRow("y missing") << QByteArray(" 1.0 2.0 \r\n 3.0 \r\n") << qint64(0) << "damaged";
    QTest::newRow("not a number") << QByteArray(" 1.0 2.0 \r\n 3.0 abc \r\n") << qint64(0) << "damaged";
    QTest::newRow("missing") << QByteArray() << qint64(0) << "damaged";
    QByteArray tooMany;
    for (int i = 0; i <= TCorrelationWindow::MaxPoints; ++i)
        tooMany += " 1 2 \r\n";
    QTest::newRow("1001 points") << tooMany << qint64(0) << "holds more than 1000 pairs";
    QTest::newRow("no values") << QByteArray("\r\n") << qint64(0) << "contains no values";
    QTest::newRow("100 MB") << QByteArray(" 1.5 2.5 \r\n") << qint64(100'000'000) << "at most 128 kB";
    // The range of the other readers of measured values.
    QTest::newRow("1e308") << QByteArray(" 1e308 1e308 \r\n -1e308 1e308 \r\n 1e308 -1e308 \r\n") << qint64(0)
                           << "holds the value 1e308, which this window does not take !\nEvery value lies below "
                              "10000000000 in size.";
}

void TestCorrelation::damagedFileChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QString, says);
    const QString name = dir_.filePath(QStringLiteral("bad.mwd"));
    QFile::remove(name);
    if (!content.isEmpty()) Write(name, content, size);
    TCorrelationWindow* w = Open();
    w->Beispiel1Click(false);
    const QStringList list = Lines(w->Lb_Koord), values = Lines(w->ListBox1);
    const QStringList xs = CorrelationX, ys = CorrelationY;
    chosenFile_ = name;
    w->ffnen1Click();
    QCOMPARE(FileMessages.size() + messages_.size(), 1);
    if (!FileMessages.isEmpty()) QVERIFY(FileMessages.first().contains(QStringLiteral("bad.mwd")));
    const QString message = (FileMessages + messages_).first();
    QVERIFY2(message.contains(says), qPrintable(message));
    QCOMPARE(Lines(w->Lb_Koord), list);
    QCOMPARE(Lines(w->ListBox1), values);
    QCOMPARE(CorrelationX, xs);
    QCOMPARE(CorrelationY, ys);
    QCOMPARE(w->Lbl_Anz->text(), QStringLiteral("12"));
}

void TestCorrelation::graphPrintAndEsc() {
    TCorrelationWindow* w = Open();
    GraphInput seen;
    QStringList texts;
    bool linear = false, textShown = false;
    GraphShowText = false;
    QTimer::singleShot(0, [&] {
        QVERIFY(GraphWindow);
        seen = GraphInputData;
        for (const ResultTextItem& item : ResultTextFor(GraphInputData, false).Items)
            texts << item.Text;
        GraphWindow->Btn_TextClick();
        textShown = GraphShowText && GraphWindow->M_Text->text() == QLatin1String("Hide text");
        linear = NonLinearAxes;
        GraphWindow->close();
    });
    w->Beispiel3Click(true);
    FlushReleases();
    QVERIFY(seen.Opener == GraphOpener::Correlation);
    QCOMPARE(seen.CorrelationX.size(), 42);
    QCOMPARE(seen.CorrelationValid.size(), 42);
    QVERIFY(seen.ConnectPoints);
    // The graph's result text: both formulas with the variances as the labels show them.
    QCOMPARE(texts, (QStringList{"Inspected correlations:", "Y/SIN(X)", "Variance: 0.002610488233", "Y/X^2",
                                 "Variance: 127.6317776"}));
    QVERIFY(textShown);
    QVERIFY(linear);
    QVERIFY(!NonLinearAxes);
    QVERIFY(GraphInputData.Opener == GraphOpener::None);
    QCOMPARE(w->Lbl_Anz->text(), QStringLiteral("42"));

    // A formula that fails everywhere but at one point still gives the graph one mark per point.
    w->Chb_Zus2->setChecked(false);
    w->Ed_Formel1->setText(QStringLiteral("LN(X-9)+Y"));
    QTimer::singleShot(0, [&] {
        seen = GraphInputData;
        texts.clear();
        for (const ResultTextItem& item : ResultTextFor(GraphInputData, false).Items)
            texts << item.Text;
        GraphWindow->close();
    });
    w->Btn_GraphClick();
    FlushReleases();
    QCOMPARE(seen.CorrelationValid.size(), 42);
    QCOMPARE(seen.CorrelationValid.count(QStringLiteral("1")), 2);
    QCOMPARE(Lines(w->ListBox1).count(QStringLiteral(" ----")), 40);
    QCOMPARE(texts, (QStringList{"Inspected correlation:", "LN(X-9)+Y", "Variance: " + w->Lbl_Var->text()}));
    QVERIFY(GraphShowText);
    GraphShowText = false;

    // The points and both value lists go to the printer, as a PDF.
    w->Chb_Zus2->setChecked(true);
    w->Ed_Formel1->setText(QStringLiteral("Y/SIN(X)"));
    const QString pdf = dir_.filePath(QStringLiteral("correlation.pdf"));
    int rows = 0;
    ReportPreviewHook = [&pdf, &rows](ReportPreviewDialog& dialog) {
        rows = PrintColumn3.size();
        QPrinter* printer = dialog.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        emit dialog.paintRequested(printer);
        return int(QDialog::Accepted);
    };
    w->DruckenItem->trigger();
    ReportPreviewHook = nullptr;
    FlushReleases();
    QCOMPARE(rows, 42);
    QVERIFY(Bytes(pdf).startsWith("%PDF"));
    QVERIFY(!ListPrinterWindow);

    QTest::keyClick(w, Qt::Key_Escape);
    FlushReleases();
    QVERIFY(!CorrelationWindow);
    QVERIFY(CorrelationX.isEmpty() && CorrelationValid.isEmpty());
}

// Points entered by hand are not replaced (File > Open) or closed away without "Do you want to save the values
// entered?": Yes saves them first, and a save given up or failed (a full disk) keeps them and the window.
void TestCorrelation::asksBeforeEnteredPointsGo_data() {
    QTest::addColumn<bool>("close");  // else File > Open
    QTest::addColumn<int>("answer");  // to the question
    QTest::addColumn<bool>("saveTo"); // a name is chosen in the save dialog
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<bool>("pointsGo");
    QTest::newRow("open, no") << false << int(QMessageBox::No) << false << false << true;
    QTest::newRow("open, yes, saved") << false << int(QMessageBox::Yes) << true << false << true;
    QTest::newRow("open, yes, dialog cancelled") << false << int(QMessageBox::Yes) << false << false << false;
    QTest::newRow("open, yes, disk full") << false << int(QMessageBox::Yes) << true << true << false;
    QTest::newRow("close, no") << true << int(QMessageBox::No) << false << false << true;
    QTest::newRow("close, yes, saved") << true << int(QMessageBox::Yes) << true << false << true;
    QTest::newRow("close, yes, disk full") << true << int(QMessageBox::Yes) << true << true << false;
}

void TestCorrelation::asksBeforeEnteredPointsGo() {
    QFETCH(bool, close);
    QFETCH(int, answer);
    QFETCH(bool, saveTo);
    QFETCH(bool, diskFull);
    QFETCH(bool, pointsGo);
    const QString other = dir_.filePath(QStringLiteral("other.mwd"));
    Write(other, " 7 8 \r\n 9 10 \r\n");
    const QString saved = dir_.filePath(QStringLiteral("entered.mwd"));
    QFile::remove(saved);
    TCorrelationWindow::FileDialogHook = [&](const QString&, bool save) {
        return save ? (saveTo ? saved : QString()) : other;
    };
    TCorrelationWindow* w = Open();
    SetPoints(w, {{QStringLiteral("1.5"), QStringLiteral("2")}, {QStringLiteral("3"), QStringLiteral("4.25")}});
    QVERIFY(w->Unsaved());
    const QStringList entered = CorrelationX;
    if (diskFull) {
        // A save that fails first, on its own: the points stay marked as not on disk.
        SetSafeWriteSpaceForTest(0);
        w->M_SpeichernClick();
        QVERIFY(w->Unsaved());
    }
    messages_.clear();
    answer_ = QMessageBox::StandardButton(answer);
    if (close) {
        w->close();
        FlushReleases();
    } else {
        w->ffnen1Click();
    }
    QVERIFY(!messages_.isEmpty());
    QCOMPARE(messages_.first(), QStringLiteral("Do you want to save the values entered?"));
    if (diskFull)
        QVERIFY2(messages_.last().contains(QStringLiteral("The disk is full.")), qPrintable(messages_.last()));
    if (saveTo && !diskFull) QCOMPARE(Bytes(saved), QByteArray(" 1.500 2.000 \r\n 3.000 4.250 \r\n"));
    if (close) {
        QCOMPARE(!CorrelationWindow, pointsGo);
        if (!pointsGo) QCOMPARE(CorrelationX, entered);
    } else {
        QCOMPARE(CorrelationX, pointsGo ? QStringList({QStringLiteral("7"), QStringLiteral("9")}) : entered);
        QCOMPARE(w->Unsaved(), !pointsGo);
    }
    // Points on disk (opened or saved) go without a question.
    SetSafeWriteSpaceForTest(-1);
    if (CorrelationWindow && pointsGo) {
        messages_.clear();
        CorrelationWindow->close();
        FlushReleases();
        QVERIFY(!CorrelationWindow);
        QVERIFY(messages_.isEmpty());
    }
}

// Points at the ends of what a double holds, handed straight to the graph (the file reader refuses them): the graph
// opens on a window of finite numbers, and a key pressed in it answers.
void TestCorrelation::extremeValuesGraphOnAFiniteWindow() {
    TCorrelationWindow* w = Open();
    w->Beispiel1Click(false);
    CorrelationX = {QStringLiteral("1e308"), QStringLiteral("-1e308"), QStringLiteral("1e308")};
    CorrelationY = {QStringLiteral("1e308"), QStringLiteral("1e308"), QStringLiteral("-1e308")};
    w->Lb_Koord->clear();
    w->Lb_Koord->addItems({QStringLiteral(" a"), QStringLiteral(" b"), QStringLiteral(" c")});
    w->Ed_Formel1->setText(QStringLiteral("Y/X"));
    QList<double> bounds;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        opened = GraphWindow != nullptr;
        if (!GraphWindow) return;
        QTest::keyClick(GraphWindow, Qt::Key_Right);
        QTest::keyClick(GraphWindow, Qt::Key_Up);
        const GraphWorld& g = GraphView;
        bounds = {g.XL, g.XR, g.YU, g.YO, g.ScaleX, g.ScaleY};
        GraphWindow->close();
    });
    w->Btn_GraphClick();
    FlushReleases();
    QVERIFY(opened);
    QCOMPARE(bounds.size(), 6);
    for (const double b : bounds)
        QVERIFY2(std::isfinite(b), qPrintable(QString::number(b)));
    CorrelationX.clear();
    CorrelationY.clear();
    w->Lb_Koord->clear();
}

// Points near a million, read from a file: every digit shown is that of the exact value (worked out apart from the
// program with 60 digits): the points' six decimals, the formula's values and the variance. In double precision
// a difference near a million keeps only about ten digits, a product near 10^12 not its decimals; where the
// values do not hold ten digits of the variance, fewer are shown, all of them right.
void TestCorrelation::offsetPointsShowEveryDigit_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("firstPoint");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("variance");
    const QByteArray million = " 1000000.1 1000000.15 \r\n 1000000.2 1000000.35 \r\n 1000000.3 1000000.56 \r\n"
                               " 1000000.4 1000000.78 \r\n 1000000.5 1000001.12 \r\n 1000000.6 1000001.2 \r\n"
                               " 1000000.7 1000001.38 \r\n 1000000.8 1000001.58 \r\n";
    const QString millionPoint = QStringLiteral(" 1000000.100000\t1000000.150000");
    const QByteArray sixDecimals =
        " 1234567.123456 2345678.987654 \r\n 1234567.234567 2345678.876543 \r\n 1234567.345678 2345678.765432 \r\n";
    const QString sixDecimalsPoint = QStringLiteral(" 1234567.123456\t2345678.987654");
    QTest::newRow("Y-X") << million << "Y-X" << millionPoint
                         << QStringList{"0.05", "0.15", "0.26", "0.38", "0.62", "0.6", "0.68", "0.78"}
                         << "0.07191428571";
    QTest::newRow("Y-2*X") << million << "Y-2*X" << millionPoint
                           << QStringList{"-1000000.05", "-1000000.05", "-1000000.04", "-1000000.02",
                                          "-999999.88",  "-1000000",    "-1000000.02", "-1000000.02"}
                           << "0.003057142857";
    QTest::newRow("Y/X") << million << "Y/X" << millionPoint << QStringList(8, QStringLiteral("1"))
                         << "7.191416972E-14";
    QTest::newRow("X*Y") << million << "X*Y" << millionPoint
                         << QStringList{"1000000250000.015", "1000000550000.07", "1000000860000.168",
                                        "1000001180000.312", "1000001620000.56", "1000001800000.72",
                                        "1000002080000.966", "1000002380001.264"}
                         << "5.696292329E11";
    QTest::newRow("LN(Y)-LN(X)") << million << "LN(Y)-LN(X)" << millionPoint << QStringList(8, QStringLiteral("0"))
                                 << "7.191411025E-14";
    QTest::newRow("SIN(Y)-SIN(X)") << million << "SIN(Y)-SIN(X)" << millionPoint
                                   << QStringList{"0.04865", "0.14935", "0.25859", "0.36756",
                                                  "0.54873", "0.5062",  "0.5176",  "0.51179"}
                                   << "0.03663208197";
    // Near a thousand million the points are exact decimals all the same: every digit of a difference is shown.
    const QByteArray thousandMillion =
        " 1000000000.1 1000000000.15 \r\n 1000000000.2 1000000000.35 \r\n 1000000000.3 1000000000.56 \r\n"
        " 1000000000.4 1000000000.78 \r\n 1000000000.5 1000000001.12 \r\n 1000000000.6 1000000001.2 \r\n"
        " 1000000000.7 1000000001.38 \r\n 1000000000.8 1000000001.58 \r\n";
    const QString thousandMillionPoint = QStringLiteral(" 1000000000.100000\t1000000000.150000");
    QTest::newRow("thousand million, Y-X")
        << thousandMillion << "Y-X" << thousandMillionPoint
        << QStringList{"0.05", "0.15", "0.26", "0.38", "0.62", "0.6", "0.68", "0.78"} << "0.07191428571";
    QTest::newRow("thousand million, X*Y")
        << thousandMillion << "X*Y"
        << thousandMillionPoint
        // Nineteen digits: written with an exponent at eighteen, rounded from the exact products.
        << QStringList{"1.00000000025E18", "1.00000000055E18", "1.00000000086E18", "1.00000000118E18",
                       "1.00000000162E18", "1.0000000018E18",  "1.00000000208E18", "1.00000000238E18"}
        << "5.696285721E17";
    QTest::newRow("six decimals, Y-X") << sixDecimals << "Y-X" << sixDecimalsPoint
                                       << QStringList{"1111111.8642", "1111111.64198", "1111111.41975"}
                                       << "0.04938261728";
    QTest::newRow("six decimals, Y/X") << sixDecimals << "Y/X" << sixDecimalsPoint
                                       << QStringList(3, QStringLiteral("1.9")) << "6.812098036E-14";
}

void TestCorrelation::offsetPointsShowEveryDigit() {
    QFETCH(QByteArray, file);
    QFETCH(QString, formula);
    QFETCH(QString, firstPoint);
    QFETCH(QStringList, values);
    QFETCH(QString, variance);
    const QString name = dir_.filePath(QStringLiteral("offset.mwd"));
    Write(name, file);
    TCorrelationWindow* w = Open();
    chosenFile_ = name;
    w->ffnen1Click();
    QVERIFY(FileMessages.isEmpty());
    QCOMPARE(w->Lb_Koord->item(0)->text(), firstPoint);
    w->Ed_Formel1->setText(formula);
    QVERIFY(w->Btn_BerechnenClick());
    QStringList lines;
    for (const QString& v : values)
        lines << QLatin1Char(' ') + v;
    QCOMPARE(Lines(w->ListBox1), lines);
    QCOMPARE(w->Lbl_Var->text(), variance);
    QVERIFY(messages_.isEmpty());
}

// Arguments that are exactly at the edge of a domain but reached through sines and cosines (sin^2 + cos^2 is 1 at
// every x): an interval narrowed past the stated bound that still holds the edge stands for it, so each has the value,
// or no value, the edge itself gives, with y = 2. Once the precision is past the bound none is left undecided.
void TestCorrelation::argumentsAtADomainsEdge_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("defined");
    QTest::addColumn<QString>("value"); // exact, or to 25 digits where it is irrational
    const QString one = QStringLiteral("(SIN(X)^2+COS(X)^2)");
    const QString zero = QStringLiteral("(SIN(X)^2+COS(X)^2-1)");
    const auto row = [](const QString& formula, bool defined, const char* value) {
        QTest::newRow(qPrintable(formula)) << formula << defined << QString::fromLatin1(value);
    };
    row("Y+SQRT" + zero, true, "2");
    row("Y+1/" + zero, false, "");
    row("Y+LN" + zero, false, "");
    row("Y+SGN" + zero, true, "2");
    row("Y+" + one + "!", true, "3");
    row("Y+(" + one + "+1)!", true, "4");
    row("Y+ARCSIN" + one, true, "3.570796326794896619231322");
    row("Y+ARCCOS" + one, true, "2");
    row("Y+ARCOSH" + one, true, "2");
    row("Y+ARTANH" + one, false, "");
    row("Y+ARCOTH" + one, false, "");
    row("Y+COTH" + zero, false, "");
    row("Y+" + zero + "^0.5", true, "2");
    row("Y+" + zero + "^-1", false, "");
    row("Y+" + zero + "^(-0.5)", false, "");
    row("Y+0^" + zero, true, "3");
    row("X-X+(-Y)^" + one, true, "-2");
    row("X-X+(-Y)^(" + one + "/3)", true, "-1.259921049894873164767211");
    row("X-X+(-Y)^(" + one + "/2)", false, "");
}

void TestCorrelation::argumentsAtADomainsEdge() {
    QFETCH(QString, formula);
    QFETCH(bool, defined);
    QFETCH(QString, value);
    ExactFormula f;
    QVERIFY(f.Parse(formula, true));
    // Past the bound precision (256 bits), where no interval narrows onto the edge itself.
    constexpr mpfr_prec_t Precision = 512;
    for (const char* x : {"0.5", "3.7", "45.678", "-7.25"}) {
        mpq_class expected;
        FormulaValue out;
        const FormulaOutcome outcome = f.Evaluate(ReadValue(x), 2, Precision, out);
        QVERIFY2(outcome == (defined ? FormulaOutcome::Value : FormulaOutcome::NoValue), x);
        if (!defined) continue;
        QVERIFY(ReadExactDecimal(value, expected));
        if (out.Exact) {
            QCOMPARE(out.Q, expected);
        } else {
            // An irrational value: its interval narrow and next to the closed form.
            const mpq_class lo = out.Lo.Exact(), hi = out.Hi.Exact();
            QVERIFY2(abs(lo - expected) < mpq_class(1, 1000000) * mpq_class(1, 1000000) * mpq_class(1, 1000000), x);
            QVERIFY(SettledByBound(Precision, lo, hi));
        }
    }
}

// The window shows such values as the edge gives them, and marks where there is none as it marks any point without a
// value: " ----", "0" for the graph, left out of the variance.
void TestCorrelation::valuesAtADomainsEdgeInTheWindow() {
    TCorrelationWindow* w = Open();
    SetPoints(w, {{"0.5", "1"}, {"3.7", "2"}, {"-45.678", "4"}});
    w->Ed_Formel1->setText(QStringLiteral("Y+SQRT(SIN(X)^2+COS(X)^2-1)"));
    w->Chb_Zus2->setChecked(true);
    w->Ed_Formel2->setText(QStringLiteral("Y+1/(SIN(X)^2+COS(X)^2-1)"));
    QVERIFY(w->Btn_BerechnenClick());
    QCOMPARE(Lines(w->ListBox1), (QStringList{" 1", " 2", " 4"}));
    QCOMPARE(w->Lbl_Var->text(), QStringLiteral("2.333333333"));
    QCOMPARE(Lines(w->ListBox2), (QStringList{" ----", " ----", " ----"}));
    QCOMPARE(CorrelationValid, (QStringList{"1", "1", "1", "0", "0", "0"}));
    QCOMPARE(w->Lbl_Var2->text(), QStringLiteral("no result: fewer than two values"));
    QCOMPARE(w->Lbl_Var3->text(), w->Ed_Formel1->text());
    QVERIFY(messages_.isEmpty());
}

// Powers far beyond the extended range at either end, as values near E+-4900 give them: above it no value at the first
// precision already (MPFR's own overflow included), far below it an enclosure of 0 whose ends stay small.
void TestCorrelation::powersBeyondTheRange() {
    ExactFormula f;
    QVERIFY(f.Parse(QStringLiteral("E^(X*1E4000)*Y"), true));
    constexpr mpfr_prec_t FirstPrecision = 64;
    FormulaValue out;
    for (const char* x : {"5", "1.5E+900"})
        QVERIFY2(f.Evaluate(ReadValue(x), 2, FirstPrecision, out) == FormulaOutcome::NoValue, x);
    for (const char* x : {"-5", "-1.5E+900"}) {
        QVERIFY2(f.Evaluate(ReadValue(x), 2, FirstPrecision, out) == FormulaOutcome::Value, x);
        QVERIFY(!out.Exact && mpfr_sgn(out.Lo.get()) >= 0 && mpfr_sgn(out.Hi.get()) > 0);
        QVERIFY2(mpfr_get_exp(out.Hi.get()) >= -70000, x);
    }
}

// A power of about 1 to a huge exponent is 1 where the base is 1 through sines: each value is Y, worked out at as
// many bits as the exponent has, from an enclosure of each end of the base.
void TestCorrelation::hugePowersOfOne_data() {
    QTest::addColumn<QString>("formula");
    QTest::newRow("10^4000") << "(SIN(X)^2+COS(X)^2)^(10^4000)*Y";
    QTest::newRow("-10^4930") << "(SIN(X)^2+COS(X)^2)^(-10^4930)*Y";
    QTest::newRow("10^4930 / 3") << "(SIN(X)^2+COS(X)^2)^(10^4930/3)*Y";
}

void TestCorrelation::hugePowersOfOne() {
    QFETCH(QString, formula);
    RadianMode = true;
    const QStringList ys{"2.5", "-7.125", "9999.999"};
    const TCorrelationValues r = EvaluateCorrelation(formula, {"1.234", "-5000.5", "0.001"}, ys);
    QCOMPARE(r.Lines, (QStringList{" 2.5", " -7.125", " 9999.999"}));
    QCOMPARE(r.VarianceText, QStringLiteral("33348768.27"));
}

// Sines of angles written with exponents near E+4900 (worked out apart from the program with 5060 digits): enclosed
// narrowly at the first precision already, not after the precision has climbed past the angle's size.
void TestCorrelation::largeAnglesAtTheFirstPrecision_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("radian");
    QTest::newRow("sine") << "SIN(X)+Y"
                          << "1.234E+4900"
                          << "-0.5728647030298542840880781"
                          << " -0.57286" << true;
    QTest::newRow("cosine") << "COS(X)*Y"
                            << "-9.876E+4899"
                            << "0.8993337095792873139629198"
                            << " 0.89933" << true;
    // 1.5E+4900 degrees are 240 degrees and whole turns: -sqrt(3)/2.
    QTest::newRow("degrees") << "SIN(X)+Y"
                             << "1.5E+4900"
                             << "-0.8660254037844386467637232"
                             << "" << false;
}

void TestCorrelation::largeAnglesAtTheFirstPrecision() {
    QFETCH(QString, formula);
    QFETCH(QString, x);
    QFETCH(QString, value);
    QFETCH(QString, line);
    QFETCH(bool, radian);
    RadianMode = true;
    // y is 1 under a product, 0 under a sum: the value is the sine or cosine itself.
    const mpq_class y = formula.contains(u'*') ? 1 : 0;
    const QString yText = QString::fromStdString(y.get_str());
    ExactFormula f;
    QVERIFY(f.Parse(formula, radian));
    mpq_class px, expected;
    QVERIFY(ReadExactDecimal(x, px) && ReadExactDecimal(value, expected));
    FormulaValue out;
    constexpr mpfr_prec_t FirstPrecision = 64;
    QCOMPARE(f.Evaluate(px, y, FirstPrecision, out), FormulaOutcome::Value);
    const mpq_class nearby = mpq_class(1) / PowerOfTen(15);
    QVERIFY(abs(out.Lo.Exact() - expected) < nearby && abs(out.Hi.Exact() - expected) < nearby);
    if (!radian) return; // the window works in radians
    const TCorrelationValues r = EvaluateCorrelation(formula, QStringList{x, x}, QStringList{yText, yText});
    QCOMPARE(r.Lines.first(), line);
}

#include "tst_correlation.moc"

// A difference that cancels a value near the top of the range, sin 1 = 0.8414709848 left over: every digit shown is
// that of the value, however many bits the cancellation takes (an exact term is added exactly; an irrational one
// leaves it to the precision).
void TestCorrelation::differenceOfLargeValues_data() {
    QTest::addColumn<QString>("formula");
    QTest::newRow("exact term") << "(X+SIN(Y))-X";
    QTest::newRow("irrational term") << "(X*PI+SIN(Y))-X*PI";
}

void TestCorrelation::differenceOfLargeValues() {
    QFETCH(QString, formula);
    RadianMode = true;
    const QStringList xs{"1E+4900", "1E+4930", "-3.3E+4931"};
    const TCorrelationValues r = EvaluateCorrelation(formula, xs, QStringList(3, "1"));
    QCOMPARE(r.Lines, QStringList(3, " 0.84147"));
}

// One value of a long formula at a high precision takes seconds: the progress hears every step of it (here after
// each), and a stop ends it at the step it came in.
void TestCorrelation::stopInsideOneValue() {
    RadianMode = true;
    const int lookMs = CorrelationValueLookMs;
    CorrelationValueLookMs = 0;
    const auto restore = qScopeGuard([lookMs] { CorrelationValueLookMs = lookMs; });
    constexpr qint64 Terms = 200;
    const QString formula = QStringLiteral("SIN(X)+").repeated(Terms) + QStringLiteral("Y");
    const QStringList xs{"1.5", "2.5"}, ys{"1", "2"};
    qint64 calls = 0, stopAt = -1;
    const TCorrelationProgress progress = [&](qsizetype, qsizetype) {
        ++calls;
        return stopAt < 0 || calls < stopAt;
    };
    QVERIFY(!EvaluateCorrelation(formula, xs, ys, progress).Stopped);
    // At least every sine and every sum of both values.
    QVERIFY2(calls >= 4 * Terms, qPrintable(QString::number(calls)));
    // Stops in the first value, within its sines and sums.
    for (const qint64 at : {qint64(1), Terms, 2 * Terms - 1}) {
        stopAt = at;
        calls = 0;
        QVERIFY(EvaluateCorrelation(formula, xs, ys, progress).Stopped);
        QCOMPARE(calls, at);
    }
    // A formula of one step (a constant alone) is stopped inside it.
    ExactFormula constant;
    QVERIFY(constant.Parse(QStringLiteral("E"), true));
    FormulaValue out;
    QCOMPARE(constant.Evaluate(0, 0, 1 << 16, out, [] { return false; }), FormulaOutcome::Stopped);
    // A short calculation stops at every look, the sums of the variance included.
    const QString shortFormula = QStringLiteral("SIN(X)*Y");
    const QStringList moreXs{"1.5", "2.5", "-3.25", "4"}, moreYs{"1", "2", "3", "-4"};
    stopAt = -1;
    calls = 0;
    QVERIFY(EvaluateCorrelation(shortFormula, moreXs, moreYs, progress).HasResult);
    const qint64 whole = calls;
    for (stopAt = 1; stopAt <= whole; ++stopAt) {
        calls = 0;
        QVERIFY2(EvaluateCorrelation(shortFormula, moreXs, moreYs, progress).Stopped && calls == stopAt,
                 qPrintable(QStringLiteral("stop at %1 of %2: %3 looks").arg(stopAt).arg(whole).arg(calls)));
    }
}

// The factorial of a fraction of a long denominator goes on as an interval once its product grows long: exactly it
// would take millions of bits and seconds (minutes for the longest), in one step.
void TestCorrelation::factorialOfALongFraction() {
    ExactFormula f;
    QVERIFY(f.Parse(QStringLiteral("(150+(1/3)^30000)!/149!+X*Y"), true));
    FormulaValue out;
    QCOMPARE(f.Evaluate(0, 0, 64, out), FormulaOutcome::Value);
    QVERIFY(!out.Exact);
    const mpq_class near = mpq_class(1) / PowerOfTen(12);
    QVERIFY(abs(out.Lo.Exact() - 150) < near && abs(out.Hi.Exact() - 150) < near);
    // Each factor is a step the caller hears.
    int steps = 0;
    QCOMPARE(f.Evaluate(0, 0, 64, out, [&steps] { return ++steps < 100; }), FormulaOutcome::Stopped);
    QCOMPARE(steps, 100);
}

QTEST_MAIN(TestCorrelation)
