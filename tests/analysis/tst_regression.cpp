// The regression window: the six kinds on the examples' pairs, the curve handed to the graph in full
// precision, .rgf files (round trip, CR LF, damaged files, the save questions and recent files), the result
// text of its graph, the print and closing.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <numeric>
#include <random>

#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "analysis/Regression.h"
#include "analysis/RegressionFit.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_graphslots.h"
#include "frame/func_ini.h"
#include "platform/IniFile.h"
#include "platform/ReportPage.h"
#include "platform/ReportPreview.h"

#include "CancelWatch.h"
#include "ToolWindowFixture.h"

namespace {

QStringList Numbers(const QListWidget* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->item(i)->text().trimmed();
    return texts;
}

void Type(TMaskEdit* edit, const QString& text) {
    edit->SetText(text);
    NormalizeMaskEdits({edit});
}

// Adds a pair through the entry, as a user does.
void AddPair(TRegressionWindow* w, const QString& x, const QString& y) {
    w->SetValuesIndex(0);
    Type(w->Ed_EingabeX, x);
    w->Btn_UebernehmenClick();
    w->SetValuesIndex(1);
    Type(w->Ed_EingabeY, y);
    w->Btn_UebernehmenClick();
}

// What Graph hands to the graph window, which is closed at once.
GraphInput GraphHandedOver(TRegressionWindow* w) {
    GraphInput seen;
    QTimer::singleShot(0, [&] {
        seen = GraphInputData;
        if (GraphWindow) GraphWindow->close();
    });
    w->Btn_GraphClick();
    FlushReleases();
    return seen;
}

std::vector<long double> Values(const QStringList& texts) {
    std::vector<long double> values;
    for (const QString& t : texts)
        values.push_back(std::strtold(t.toLatin1().constData(), nullptr));
    return values;
}

QStringList Sequence(const QString& offset, int count) {
    QStringList texts;
    for (int k = 0; k < count; ++k)
        texts << offset + QString::number(k);
    return texts;
}

// The y values of the shifted linear data.
const QStringList ShiftedY = {"2.98", "3.51", "3.98", "4.51", "4.98", "5.51", "5.98", "6.51", "6.98", "7.51"};

// NIST StRD Norris: y, x.
const double NorrisData[][2] = {
    {0.1, 0.2},     {338.8, 337.4}, {118.1, 118.2}, {888.0, 884.6}, {9.2, 10.1},    {228.1, 226.5},
    {668.5, 666.3}, {998.5, 996.3}, {449.1, 448.6}, {778.9, 777.0}, {559.2, 558.2}, {0.3, 0.4},
    {0.1, 0.6},     {778.1, 775.5}, {668.8, 666.9}, {339.3, 338.0}, {448.9, 447.5}, {10.8, 11.6},
    {557.7, 556.0}, {228.3, 228.1}, {998.0, 995.8}, {888.8, 887.6}, {119.6, 120.2}, {0.3, 0.3},
    {0.6, 0.3},     {557.6, 556.8}, {339.3, 339.1}, {888.0, 887.2}, {998.5, 999.0}, {778.9, 779.0},
    {10.2, 11.1},   {117.6, 118.3}, {228.9, 229.2}, {668.4, 669.1}, {449.2, 448.9}, {0.2, 0.5}};

// Least squares of the transformed values in quadruple precision from the raw sums, which it holds exactly
// enough for these data: slope, intercept (before any back-transformation) and r^2.
struct ReferenceFit {
    long double Slope, Intercept, R2;
};

ReferenceFit Reference(const std::vector<long double>& u, const std::vector<long double>& v) {
    using Quad = __float128;
    Quad su = 0, sv = 0, suu = 0, svv = 0, suv = 0;
    for (size_t i = 0; i < u.size(); ++i) {
        const Quad a = u[i], b = v[i];
        su += a;
        sv += b;
        suu += a * a;
        svv += b * b;
        suv += a * b;
    }
    const Quad n = u.size();
    const Quad sxx = n * suu - su * su, syy = n * svv - sv * sv, sxy = n * suv - su * sv;
    const Quad slope = sxy / sxx;
    return {static_cast<long double>(slope), static_cast<long double>((sv - slope * su) / n),
            static_cast<long double>(sxy / sxx * sxy / syy)};
}

bool Near(long double value, long double expected, long double relative) {
    return std::fabs(value - expected) <= relative * std::max(1.0L, std::fabs(expected));
}

} // namespace

class TestRegression : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sixKinds_data();
    void sixKinds();
    void noResultAndDomain();
    void linearFitOfCertifiedData_data();
    void linearFitOfCertifiedData();
    void domainRules_data();
    void domainRules();
    void fitAboutTheMeans_data();
    void fitAboutTheMeans();
    void offsetFitShowsEveryDigit_data();
    void offsetFitShowsEveryDigit();
    void wideValuesShowEveryDigit_data();
    void wideValuesShowEveryDigit();
    void exactTieRoundsAway_data();
    void exactTieRoundsAway();
    void tiesThroughIrrationals_data();
    void tiesThroughIrrationals();
    void curveKeepsFullPrecision_data();
    void curveKeepsFullPrecision();
    void rgfRoundTrip_data();
    void rgfRoundTrip();
    void valuesKeptAsRead();
    void longListsRefuseATypedValue_data();
    void longListsRefuseATypedValue();
    void shiftedFileFitsAsLeastSquares();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void saveQuestionsLoseNothing();
    void unequalCountsAreAskedFor_data();
    void unequalCountsAreAskedFor();
    void recentFilesWithAmpersand();
    void exampleGraphPrintAndEsc();
    void stopEndsTheFitAtOnce_data();
    void stopEndsTheFitAtOnce();
    void cancelLeavesEverythingAsItWas_data();
    void cancelLeavesEverythingAsItWas();

private:
    TRegressionWindow* Open();
    // The window with the file name, holding these bytes, opened through its File menu.
    TRegressionWindow* OpenFile(const QString& name, const QByteArray& bytes);
    QTemporaryDir dir_;
    std::unique_ptr<IniFile> globalIni_;
    QStringList messages_;
    QString chosenFile_;
    QMessageBox::StandardButton answer_ = QMessageBox::Yes;
};

void TestRegression::initTestCase() {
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
    TRegressionWindow::FileDialogHook = [this](const QString&, bool) { return chosenFile_; };
}

void TestRegression::cleanupTestCase() {
    MessageBoxHook = nullptr;
    ShowFileMessage = ShowPlainFileMessage;
    TRegressionWindow::FileDialogHook = nullptr;
    FreeSharedBitmaps();
    GlobalIni = nullptr;
}

void TestRegression::init() {
    messages_.clear();
    FileMessages.clear();
    chosenFile_.clear();
    answer_ = QMessageBox::Yes;
    DecimalComma = false;
    ResolutionMode = 3;
    NonLinearAxes = false;
    GraphShowText = false;
}

void TestRegression::cleanup() {
    if (GraphWindow) GraphWindow->close();
    if (RegressionWindow) {
        RegressionWindow->Modified = false;
        RegressionWindow->close();
    }
    FlushReleases();
    QVERIFY(!RegressionWindow);
    QVERIFY(!GraphWindow);
}

TRegressionWindow* TestRegression::Open() {
    EnsureForm(RegressionWindow);
    RegressionWindow->show();
    QCoreApplication::processEvents();
    return RegressionWindow;
}

TRegressionWindow* TestRegression::OpenFile(const QString& name, const QByteArray& bytes) {
    Write(name, bytes);
    TRegressionWindow* w = Open();
    chosenFile_ = name;
    w->ffnen1Click();
    return w;
}

// The examples' pairs (4.1, 2.1), (1.3, 2.4), (1.2, 1.6), (1.5, 7.4), (1.1, 7.5), (2.2, 3.4) fitted as each
// kind: M and N as the kind's table names them (kind 2: B, A; kind 4: B, A after e^), r, and the label.
void TestRegression::sixKinds_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QString>("label");
    QTest::newRow("linear") << 0 << -0.893617021 << 5.764539007 << -0.381655251 << 1e-9 << "Y = -0.893617*X+5.764539";
    QTest::newRow("logarithmic") << 1 << -2.023703 << 5.127392 << -0.375157 << 5e-7 << "Y = -2.023703*LN(X)+5.127392";
    QTest::newRow("power") << 2 << -0.411419 << 4.207660 << -0.312240 << 5e-7 << "Y = 4.207660*X^(-0.411419)";
    QTest::newRow("reciprocal") << 3 << 3.843145850 << 1.583501518 << 0.360981759 << 1e-9 << "Y = 3.843146/X+1.583502";
    QTest::newRow("exponential") << 4 << 0.824800 << 4.890179 << -0.336781 << 5e-7 << "Y = 4.890179*0.824800^X";
    QTest::newRow("trigonometric") << 5 << 1.400367 << 3.185715 << 0.371235 << 5e-7 << "Y = 1.400367*SIN(X)+3.185715";
}

void TestRegression::sixKinds() {
    QFETCH(int, kind);
    QFETCH(double, m);
    QFETCH(double, n);
    QFETCH(double, r);
    QFETCH(double, tolerance);
    QFETCH(QString, label);
    for (const bool comma : {false, true}) {
        DecimalComma = comma;
        TRegressionWindow* w = Open();
        w->Beispiell11Click();
        w->Lb_Regress_Art->setCurrentRow(kind);
        w->Btn_BerechnenClick();
        QVERIFY(messages_.isEmpty());
        QVERIFY2(std::fabs(double(w->CoefM) - m) <= tolerance, qPrintable(QString::number(double(w->CoefM), 'g', 12)));
        QVERIFY2(std::fabs(double(w->CoefN) - n) <= tolerance, qPrintable(QString::number(double(w->CoefN), 'g', 12)));
        long double shownR = 0;
        QVERIFY(TryStrToFloat(w->Lbl_Koeff->text(), shownR));
        QVERIFY(std::fabs(double(shownR) - r) <= 5e-7);
        QString expected = label;
        if (comma) expected.replace(u'.', u',');
        QCOMPARE(w->Lbl_Regress->text(), expected);
        QVERIFY(w->Lbl_Regress->isVisibleTo(w) && w->Lbl_Koeff->isVisibleTo(w));
        QCOMPARE(w->Lbl_Links->text(), QStringLiteral("6"));
        w->close();
        FlushReleases();
    }
}

// All x alike and all y alike have no result (message 20, also on Graph, which then opens nothing); a value
// outside the kind's domain gives the kind's message once, also on Graph.
void TestRegression::noResultAndDomain() {
    TRegressionWindow* w = Open();
    for (int i = 0; i < 3; ++i)
        AddPair(w, QStringLiteral("2"), QString::number(i + 1));
    QVERIFY(w->Btn_Berechnen->isEnabled());
    w->Btn_GraphClick();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().startsWith(QStringLiteral("The measured values cannot be evaluated")));
    QVERIFY(!w->Lbl_Regress->isVisibleTo(w));
    QVERIFY(!w->FitValid);

    answer_ = QMessageBox::No;
    w->Btn_Alles_LoeschClick();
    messages_.clear();
    AddPair(w, QStringLiteral("0"), QStringLiteral("1"));
    AddPair(w, QStringLiteral("1"), QStringLiteral("2"));
    AddPair(w, QStringLiteral("2"), QStringLiteral("3"));
    w->Lb_Regress_Art->setCurrentRow(RegressionGeometric);
    bool graphOpened = false;
    QTimer::singleShot(0, [&] {
        graphOpened = GraphWindow;
        if (GraphWindow) GraphWindow->close();
    });
    w->Btn_GraphClick();
    QCOMPARE(messages_, QStringList{QStringLiteral("All x-values and all y-values must be greater than 0.")});
    QVERIFY(!graphOpened);
    FlushReleases();
}

// Shifted and nearly equal x values and the NIST StRD linear sets fitted as a line: the values of a least-squares
// fit in exact arithmetic to the digits given, r never beyond 1.
void TestRegression::linearFitOfCertifiedData_data() {
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("x = 900000000 + k") << Sequence(QStringLiteral("90000000"), 10) << ShiftedY << 0.500909091
                                       << -450818178.83 << 0.99994730 << 5e-9;
    QTest::newRow("x = 9000000000 + k") << Sequence(QStringLiteral("900000000"), 10) << ShiftedY << 0.500909091
                                        << -4508181815.19 << 0.99994730 << 5e-9;
    QTest::newRow("x = 5.000001 ... 5.000004")
        << QStringList{"5.000001", "5.000002", "5.000003", "5.000004"} << QStringList{"2", "2.5", "2.9", "3.6"}
        << 520000.0 << -2599998.55 << 0.993408936 << 5e-9;
    QStringList nx, ny;
    for (const auto& pair : NorrisData) {
        ny << QString::number(pair[0], 'f', 1);
        nx << QString::number(pair[1], 'f', 1);
    }
    QTest::newRow("Norris") << nx << ny << 1.00211681802045 << -0.262323073774029 << std::sqrt(0.999993745883712)
                            << 1e-12;
    QStringList ix, iy;
    for (int k = 60; k <= 70; ++k) {
        ix << QString::number(k);
        iy << QString::number(k + 70);
    }
    QTest::newRow("NoInt1, with intercept") << ix << iy << 1.0 << 70.0 << 1.0 << 1e-15;
    QTest::newRow("NoInt2, with intercept")
        << QStringList{"4", "5", "6"} << QStringList{"3", "4", "4"} << 0.5 << 7.0 / 6 << std::sqrt(0.75) << 1e-15;
}

void TestRegression::linearFitOfCertifiedData() {
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(double, m);
    QFETCH(double, n);
    QFETCH(double, r);
    QFETCH(double, tolerance);
    const TRegressionFit fit = FitRegression(RegressionLinear, Values(xs), Values(ys));
    QVERIFY(fit.Status == TRegressionStatus::Ok);
    QVERIFY2(Near(fit.M, m, tolerance), qPrintable(QString::number(double(fit.M), 'g', 17)));
    QVERIFY2(Near(fit.N, n, tolerance), qPrintable(QString::number(double(fit.N), 'g', 17)));
    QVERIFY2(Near(fit.R, r, tolerance), qPrintable(QString::number(double(fit.R), 'g', 17)));
    QVERIFY(std::fabs(fit.R) <= 1);
}

// A value outside the kind's domain is refused as such, not fitted into a non-finite result.
void TestRegression::domainRules_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::newRow("power, x = 0") << int(RegressionGeometric) << QStringList{"0", "1", "2"}
                                  << QStringList{"1", "2", "3"};
    QTest::newRow("power, y = 0") << int(RegressionGeometric) << QStringList{"1", "2", "3"}
                                  << QStringList{"1", "0", "3"};
    QTest::newRow("power, y < 0") << int(RegressionGeometric) << QStringList{"1", "2", "3"}
                                  << QStringList{"1", "2", "-3"};
    QTest::newRow("logarithmic, x < 0") << int(RegressionLogarithmic) << QStringList{"1", "-2", "3"}
                                        << QStringList{"1", "2", "3"};
    QTest::newRow("reciprocal, x = 0") << int(RegressionReciprocal) << QStringList{"1", "0", "3"}
                                       << QStringList{"1", "2", "3"};
    QTest::newRow("exponential, y = 0") << int(RegressionExponential) << QStringList{"1", "2", "3"}
                                        << QStringList{"0", "2", "3"};
}

void TestRegression::domainRules() {
    QFETCH(int, kind);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QVERIFY(FitRegression(kind, Values(xs), Values(ys)).Status == TRegressionStatus::Domain);
}

// Every kind on values that crowd about a large mean once transformed: the fit agrees with least squares in
// quadruple precision on the same transformed values.
void TestRegression::fitAboutTheMeans_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    const QStringList large = Sequence(QStringLiteral("10000000"), 5);
    const QStringList spread = {"1", "3", "2", "5", "4"};
    const QStringList near = {"100.001", "100.002", "100.003", "100.004"};
    QTest::newRow("linear") << int(RegressionLinear) << Sequence(QStringLiteral("900000000"), 10) << ShiftedY;
    QTest::newRow("logarithmic") << int(RegressionLogarithmic) << large << spread;
    // y as close together as x: the fitted power stays near 1, and A = e^n within range.
    QTest::newRow("power") << int(RegressionGeometric) << large
                           << QStringList{"2", "2.00000003", "2.00000001", "2.00000005", "2.00000004"};
    QTest::newRow("reciprocal") << int(RegressionReciprocal) << large << spread;
    QTest::newRow("exponential") << int(RegressionExponential) << near
                                 << QStringList{"2", "2.0001", "2.0002", "2.0004"};
    QTest::newRow("trigonometric") << int(RegressionTrigonometric) << QStringList{"1.6", "1.601", "1.602", "1.603"}
                                   << QStringList{"2", "2.5", "2.9", "3.6"};
}

void TestRegression::fitAboutTheMeans() {
    QFETCH(int, kind);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    const std::vector<long double> x = Values(xs), y = Values(ys);
    std::vector<long double> u, v;
    for (size_t i = 0; i < x.size(); ++i) {
        u.push_back(kind == RegressionLogarithmic || kind == RegressionGeometric ? std::log(x[i])
                    : kind == RegressionReciprocal                               ? 1 / x[i]
                    : kind == RegressionTrigonometric                            ? std::sin(x[i])
                                                                                 : x[i]);
        v.push_back(kind == RegressionGeometric || kind == RegressionExponential ? std::log(y[i]) : y[i]);
    }
    const ReferenceFit ref = Reference(u, v);
    const TRegressionFit fit = FitRegression(kind, x, y);
    QVERIFY(fit.Status == TRegressionStatus::Ok);
    const bool expM = kind == RegressionExponential, expN = expM || kind == RegressionGeometric;
    const auto m = static_cast<long double>(fit.M), n = static_cast<long double>(fit.N);
    const long double slope = expM ? std::log(m) : m, intercept = expN ? std::log(n) : n;
    QVERIFY2(Near(slope, ref.Slope, 1e-9L), qPrintable(QString::number(double(slope), 'g', 17)));
    QVERIFY2(Near(intercept, ref.Intercept, 1e-9L), qPrintable(QString::number(double(intercept), 'g', 17)));
    QVERIFY2(Near(fit.R * fit.R, ref.R2, 1e-9L), qPrintable(QString::number(double(fit.R), 'g', 17)));
    QVERIFY(std::fabs(fit.R) <= 1);
}

// Values typed near a million (and near a hundred million) with a spread of about 1: every digit of the function
// label is that of the exact least-squares fit (worked out in rational arithmetic from the decimal values), the
// last of the six decimals too, and so is the graph's caption.
void TestRegression::offsetFitShowsEveryDigit_data() {
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::newRow("x = 1000000.1 ... 1000000.8") << QStringList{"1000000.1", "1000000.2", "1000000.3", "1000000.4",
                                                                "1000000.5", "1000000.6", "1000000.7", "1000000.8"}
                                                 << "Y = 2.073810*X-1073809.567024"
                                                 << "Linear regression : f(x) = 2.07381*X-1073809.56702";
    QTest::newRow("x = 99999999.5 ... 100000000.2")
        << QStringList{"99999999.5", "99999999.6", "99999999.7",  "99999999.8",
                       "99999999.9", "100000000",  "100000000.1", "100000000.2"}
        << "Y = 2.073810*X-206380951.179881"
        << "Linear regression : f(x) = 2.07381*X-206380951.17988";
}

void TestRegression::offsetFitShowsEveryDigit() {
    QFETCH(QStringList, xs);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    const QStringList ys = {"1000000.15", "1000000.35", "1000000.56", "1000000.78",
                            "1000001.12", "1000001.2",  "1000001.38", "1000001.58"};
    TRegressionWindow* w = Open();
    for (int i = 0; i < xs.size(); ++i)
        AddPair(w, xs[i], ys[i]);
    w->Btn_BerechnenClick();
    QVERIFY(messages_.isEmpty());
    QCOMPARE(w->Lbl_Regress->text(), label);
    QCOMPARE(w->Lbl_Koeff->text(), QStringLiteral("0.994751"));
    const GraphInput seen = GraphHandedOver(w);
    QCOMPARE(GraphCaptionFor(seen, false), caption);
}

// Values written with exponents near E-4900 and E+4900 among ordinary ones: every digit is that of the least-squares
// fit worked out apart from the program (exact fractions; the sines with 5100 digits).
void TestRegression::wideValuesShowEveryDigit_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("r");
    QTest::newRow("linear") << int(RegressionLinear) << QStringList{"1.5E-4900", "2", "3.25", "-5E-4899"}
                            << QStringList{"1E-4900", "4", "7", "3E-4890"} << "2.126273*X-0.040733"
                            << "0.999062";
    QTest::newRow("trigonometric") << int(RegressionTrigonometric)
                                   << QStringList{"1.234E+4900", "-9.876E+4899", "5.5E+4000"}
                                   << QStringList{"1", "2", "4"} << "1.765502*SIN(X)+2.373864"
                                   << "0.968302";
}

void TestRegression::wideValuesShowEveryDigit() {
    QFETCH(int, kind);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(QString, function);
    QFETCH(QString, r);
    const TRegressionFit fit = FitRegression(kind, xs, ys);
    QVERIFY(fit.Status == TRegressionStatus::Ok);
    QCOMPARE(RegressionFunctionText(kind, fit, u'.'), function);
    QCOMPARE(FixedDecimalText(fit.RShown, u'.'), r);
}

// An exact fit whose coefficient is a tie reached through logarithms rounds half away from zero in either
// decimal sign.
void TestRegression::exactTieRoundsAway_data() {
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<QString>("label");
    QTest::newRow("A = 0.0078125") << QStringList{"0.015625", "0.03125", "0.0625"} << "Y = 0.007813*2.000000^X";
    QTest::newRow("A = 0.0234375") << QStringList{"0.046875", "0.09375", "0.1875"} << "Y = 0.023438*2.000000^X";
}

void TestRegression::exactTieRoundsAway() {
    QFETCH(QStringList, ys);
    QFETCH(QString, label);
    for (const bool comma : {false, true}) {
        DecimalComma = comma;
        TRegressionWindow* w = Open();
        for (int i = 0; i < ys.size(); ++i)
            AddPair(w, QString::number(i + 1), comma ? QString(ys[i]).replace(u'.', u',') : ys[i]);
        w->Lb_Regress_Art->setCurrentRow(RegressionExponential);
        w->Btn_BerechnenClick();
        QVERIFY(messages_.isEmpty());
        QCOMPARE(w->Lbl_Regress->text(), comma ? QString(label).replace(u'.', u',') : label);
        w->Modified = false;
        w->close();
        FlushReleases();
    }
}

namespace {

// A multiple of 10^-decimals as text.
QString UnitsText(long long units, int decimals) {
    const QString digits = QString::number(std::llabs(units)).rightJustified(decimals + 1, u'0');
    return (units < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - decimals) + u'.' +
           digits.right(decimals);
}

// One random fit built to land on a tie at the sixth decimal: the pairs and the text the fit must show (for the
// trigonometric kind, whose slope is irrational, the text's end).
struct TieFit {
    QStringList X, Y;
    QString Text;
};

TieFit RandomTieFit(int kind, std::mt19937_64& rng) {
    const auto uniform = [&rng](long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(rng);
    };
    TieFit f;
    // A tie: 10^-7 times an odd multiple of 5, shown rounded up.
    const long long half = 10 * uniform(0, 999'999) + 5;
    const QString tie = UnitsText((half + 5) / 10, 6);
    switch (kind) {
    case RegressionGeometric:
    case RegressionExponential: {
        // y = A * x^B or A * B^x with an even power: every y has six decimals, the fit is exact.
        const long long b = kind == RegressionGeometric ? uniform(1, 3) : 2 * uniform(1, 4);
        std::vector<long long> xs = {1, 2, 3, 4, 5};
        std::shuffle(xs.begin(), xs.end(), rng);
        xs.resize(size_t(uniform(3, 5)));
        for (long long x : xs) {
            if (kind == RegressionGeometric) x *= 2;
            long long power = 1;
            for (int i = 0; i < (kind == RegressionGeometric ? b : x); ++i)
                power *= kind == RegressionGeometric ? x : b;
            f.X << QString::number(x);
            f.Y << UnitsText(half * power / 10, 6);
        }
        f.Text = kind == RegressionGeometric ? tie + QStringLiteral("*X^(%1.000000)").arg(b)
                                             : tie + QStringLiteral("*%1.000000^X").arg(b);
        break;
    }
    case RegressionLogarithmic: {
        // x and 1/x with the same y: the logarithms cancel, B = 0 and A is the mean of the y, a half.
        std::vector<long long> cs = {2, 4, 5, 8, 10, 16, 20, 25};
        std::shuffle(cs.begin(), cs.end(), rng);
        const long long pairs = 2 * uniform(1, 2);
        long long sum = 0;
        for (long long i = 0; i < pairs; ++i) {
            long long y = uniform(1, 99'999'999);
            if (i == pairs - 1) y += ((pairs / 2 - sum - y) % pairs + pairs) % pairs;
            sum += y;
            const long long c = cs[size_t(i)];
            f.X << QString::number(c) << UnitsText(1'000'000 / c, 6);
            f.Y << UnitsText(y, 6) << UnitsText(y, 6);
        }
        f.Text = QStringLiteral("0.000000*LN(X)+") + UnitsText((sum + pairs / 2) / pairs, 6);
        break;
    }
    default: {
        // x and -x, y = a at the one and b at the other with a + b odd: A = (a + b) / 2, a half.
        const long long a = uniform(1, 99'999'999), b = uniform(1, 99'999'998);
        const long long bOdd = (a + b) % 2 ? b : b + 1;
        std::vector<long long> tenths(90);
        std::iota(tenths.begin(), tenths.end(), 10);
        std::shuffle(tenths.begin(), tenths.end(), rng);
        for (size_t i = 0, count = size_t(uniform(2, 6)); i < count; ++i) {
            f.X << UnitsText(-tenths[i], 1) << UnitsText(tenths[i], 1);
            f.Y << UnitsText(a, 6) << UnitsText(bOdd, 6);
        }
        f.Text = QStringLiteral("*SIN(X)+") + UnitsText((a + bOdd + 1) / 2, 6);
        break;
    }
    }
    return f;
}

} // namespace

// Random exact fits whose shown coefficient is a tie reached through logarithms, powers or sines: each rounds half
// away from zero, in either decimal sign.
void TestRegression::tiesThroughIrrationals_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("power") << int(RegressionGeometric);
    QTest::newRow("exponential") << int(RegressionExponential);
    QTest::newRow("logarithmic") << int(RegressionLogarithmic);
    QTest::newRow("trigonometric") << int(RegressionTrigonometric);
}

void TestRegression::tiesThroughIrrationals() {
    QFETCH(int, kind);
    constexpr int Fits = 40;
    std::mt19937_64 rng(quint64(kind) + 111);
    QStringList wrong;
    for (int i = 0; i < Fits; ++i) {
        const TieFit f = RandomTieFit(kind, rng);
        const TRegressionFit fit = FitRegression(kind, f.X, f.Y);
        QCOMPARE(fit.Status, TRegressionStatus::Ok);
        for (const QChar sign : {QLatin1Char('.'), QLatin1Char(',')}) {
            const QString text = RegressionFunctionText(kind, fit, sign);
            const QString expected = QString(f.Text).replace(u'.', sign);
            if (kind == RegressionTrigonometric ? !text.endsWith(expected) : text != expected)
                wrong << QStringLiteral("(%1; %2): %3, not %4").arg(f.X.join(u' '), f.Y.join(u' '), text, expected);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join(u'\n') + QStringLiteral("\n%1 wrong").arg(wrong.size())));
}

// The fitted curve reaches the graph as numbers: a tiny slope is not rounded away to a flat line, and a
// coefficient of 1e12 stays that number.
void TestRegression::curveKeepsFullPrecision_data() {
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<double>("at");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("tiny coefficients") << QStringList{"0", "10", "20"}
                                       << QStringList{"0.000001", "0.000002", "0.000003"} << 20.0 << 0.000003 << 1e-12;
    QTest::newRow("slope 1e12") << QStringList{"0", "0.000001", "0.000002"} << QStringList{"0", "1000000", "2000000"}
                                << 0.000003 << 3e6 << 1e-3;
}

void TestRegression::curveKeepsFullPrecision() {
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(double, at);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    TRegressionWindow* w = Open();
    for (int i = 0; i < xs.size(); ++i)
        AddPair(w, xs[i], ys[i]);
    const GraphInput seen = GraphHandedOver(w);
    QVERIFY(seen.Opener == GraphOpener::Regression);
    QVERIFY(seen.CurveFromCoefficients);
    const std::optional<double> y =
        RegressionCurveValue(seen.RegressionKindIndex, seen.RegressionM, seen.RegressionN, at);
    QVERIFY(y.has_value());
    QVERIFY2(std::fabs(*y - expected) <= tolerance, qPrintable(QString::number(*y, 'g', 17)));
    const std::optional<double> y0 =
        RegressionCurveValue(seen.RegressionKindIndex, seen.RegressionM, seen.RegressionN, 0);
    QVERIFY(*y > *y0); // rising
    QCOMPARE(seen.RegressionXValues.size(), xs.size());
}

void TestRegression::rgfRoundTrip_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("comma");
    QTest::newRow("CR LF, point") << QByteArray(
                                         " 1.500000 2.250000 \r\n -3.000000 0.125000 \r\n 4.000000 5.000000 \r\n")
                                  << false;
    QTest::newRow("LF, point") << QByteArray(" 1.500000 2.250000 \n -3.000000 0.125000 \n 4.000000 5.000000 \n")
                               << false;
    QTest::newRow("CR LF, comma") << QByteArray(
                                         " 1,500000 2,250000 \r\n -3,000000 0,125000 \r\n 4,000000 5,000000 \r\n")
                                  << true;
}

// A file opens into both lists and is written back as " x y " lines ended by CR LF.
void TestRegression::rgfRoundTrip() {
    QFETCH(QByteArray, file);
    QFETCH(bool, comma);
    DecimalComma = comma;
    const QString name = dir_.filePath(QStringLiteral("pairs.rgf"));
    TRegressionWindow* w = OpenFile(name, file);
    QVERIFY(FileMessages.isEmpty());
    const auto texts = [comma](QStringList list) {
        if (comma) list.replaceInStrings(QStringLiteral("."), QStringLiteral(","));
        return list;
    };
    QCOMPARE(Numbers(w->Lb_XWerte), texts({"1.500000", "-3.000000", "4.000000"}));
    QCOMPARE(Numbers(w->Lb_YWerte), texts({"2.250000", "0.125000", "5.000000"}));
    QCOMPARE(w->windowTitle(), QStringLiteral(" Regression   [ pairs.rgf ]"));
    QCOMPARE(w->FileName, name);
    QVERIFY(w->Btn_Berechnen->isEnabled() && w->M_Neu->isEnabled());
    QVERIFY(!w->Modified);

    const QString copy = dir_.filePath(QStringLiteral("copy.rgf"));
    QFile::remove(copy);
    chosenFile_ = copy;
    w->Speichernunter1Click();
    QByteArray expected = file;
    expected.replace("\r\n", "\n").replace("\n", "\r\n");
    QCOMPARE(Bytes(copy), expected);
    QCOMPARE(w->RecentFiles[0], copy);
    QCOMPARE(w->RecentFiles[1], name);
}

void TestRegression::longListsRefuseATypedValue_data() {
    QTest::addColumn<int>("target");
    QTest::newRow("x-value") << 0;
    QTest::newRow("y-value") << 1;
}

// Lists of as many pairs as a file may hold take no typed value, and the message names that limit.
void TestRegression::longListsRefuseATypedValue() {
    QFETCH(int, target);
    QByteArray file;
    for (int i = 0; i < TRegressionWindow::MaxValues; ++i)
        file += ' ' + QByteArray::number(i + 1) + ".5 " + QByteArray::number(i % 7 + 1) + ".25 \r\n";
    const QString name = dir_.filePath(QStringLiteral("long.rgf"));
    TRegressionWindow* w = OpenFile(name, file);
    QVERIFY(FileMessages.isEmpty());
    QCOMPARE(w->Lb_XWerte->count(), TRegressionWindow::MaxValues);
    w->SetValuesIndex(target);
    Type(target == 0 ? w->Ed_EingabeX : w->Ed_EingabeY, QStringLiteral("5"));
    w->Btn_UebernehmenClick();
    QCOMPARE(messages_,
             QStringList{QStringLiteral("No typed value can be added while a list holds 1000 values or more.")});
    QCOMPARE(w->Lb_XWerte->count(), TRegressionWindow::MaxValues);
    QCOMPARE(w->Lb_YWerte->count(), TRegressionWindow::MaxValues);
}

// Values with more digits than the list line shows are fitted, graphed and saved as read.
void TestRegression::valuesKeptAsRead() {
    const QByteArray file(" 0.1234567 1.5 \r\n 1.5e-6 2.5 \r\n 3 4.25 \r\n");
    const QString name = dir_.filePath(QStringLiteral("digits.rgf"));
    TRegressionWindow* w = OpenFile(name, file);
    QVERIFY(FileMessages.isEmpty());
    QCOMPARE(w->Lb_XWerte->count(), 3);
    w->Lb_Regress_Art->setCurrentRow(RegressionLogarithmic);
    w->Btn_BerechnenClick();
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'|')));
    const TRegressionFit exact = FitRegression(RegressionLogarithmic, {0.1234567L, 1.5e-6L, 3.0L}, {1.5L, 2.5L, 4.25L});
    QVERIFY(Near(w->CoefM, exact.M, 1e-15L) && Near(w->CoefN, exact.N, 1e-15L));
    const GraphInput seen = GraphHandedOver(w);
    QCOMPARE(seen.RegressionXValues, QStringList({"0.1234567", "1.5e-6", "3"}));

    const QString copy = dir_.filePath(QStringLiteral("digits-copy.rgf"));
    QFile::remove(copy);
    chosenFile_ = copy;
    w->Speichernunter1Click();
    QCOMPARE(Bytes(copy), file);
}

// x = 9000000000 + k from a file: the line of least squares and a correlation coefficient within [-1, 1].
void TestRegression::shiftedFileFitsAsLeastSquares() {
    QByteArray file;
    for (int k = 0; k < ShiftedY.size(); ++k)
        file += " 900000000" + QByteArray::number(k) + ' ' + ShiftedY[k].toLatin1() + " \r\n";
    const QString name = dir_.filePath(QStringLiteral("shifted.rgf"));
    TRegressionWindow* w = OpenFile(name, file);
    w->Lb_Regress_Art->setCurrentRow(RegressionLinear);
    w->Btn_BerechnenClick();
    QVERIFY(messages_.isEmpty());
    QVERIFY2(w->Lbl_Regress->text().startsWith(QStringLiteral("Y = 0.500909*X-4508181815")),
             qPrintable(w->Lbl_Regress->text()));
    QCOMPARE(w->Lbl_Koeff->text(), QStringLiteral("0.999947"));
}

void TestRegression::damagedFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("size"); // larger than the content: the file is made that long
    QTest::addColumn<QString>("says");
    QTest::newRow("letters") << QByteArray(" 1.0 abc \r\n") << qint64(0) << "damaged";
    QTest::newRow("one field") << QByteArray(" 1.0 2.0 \r\n 3.0 \r\n") << qint64(0) << "damaged";
    QTest::newRow("three fields") << QByteArray(" 1.0 2.0 3.0 \r\n") << qint64(0) << "damaged";
    // The window takes values below 1E10 in size (its list lines): a larger one is named, not called damage.
    QTest::newRow("too large") << QByteArray(" 1.0 20000000000 \r\n") << qint64(0)
                               << "holds the value 20000000000, which this window does not take !";
    QTest::newRow("1E10") << QByteArray(" 10000000000.000000 2.0 \r\n") << qint64(0)
                          << "which this window does not take !\nEvery value lies below 10000000000 in size.";
    QTest::newRow("no values") << QByteArray("\r\n") << qint64(0) << "contains no values";
    QTest::newRow("30 MB") << QByteArray(" 1.5 2.5 \r\n") << qint64(30'000'000) << "at most 128 kB";
}

void TestRegression::damagedFileChangesNothing() {
    QFETCH(QByteArray, file);
    QFETCH(qint64, size);
    QFETCH(QString, says);
    const QString good = dir_.filePath(QStringLiteral("good.rgf"));
    Write(good, " 1.000000 2.000000 \r\n 2.000000 3.000000 \r\n 3.000000 5.000000 \r\n");
    const QString bad = dir_.filePath(QStringLiteral("bad.rgf"));
    Write(bad, file, size);
    TRegressionWindow* w = Open();
    chosenFile_ = good;
    w->ffnen1Click();
    w->Btn_BerechnenClick();
    const QStringList xs = Numbers(w->Lb_XWerte), ys = Numbers(w->Lb_YWerte);
    const QString title = w->windowTitle();
    // A failed load changes nothing on screen but its message: the results of the pairs shown stay too.
    const auto results = [](const TRegressionWindow* r) {
        return QStringList{r->Lbl_Regress->text(), r->Lbl_Koeff->text(),
                           QString::number(r->Lbl_Regress->isVisibleTo(r)),
                           QString::number(r->Lbl_Koeff->isVisibleTo(r))};
    };
    const QStringList shown = results(w);
    QVERIFY(!w->Lbl_Regress->text().isEmpty() && w->Lbl_Regress->isVisibleTo(w));
    chosenFile_ = bad;
    w->ffnen1Click();
    QCOMPARE(results(w), shown);
    QCOMPARE(FileMessages.size(), 1);
    QVERIFY(FileMessages.first().contains(QStringLiteral("bad.rgf")));
    QVERIFY2(FileMessages.first().contains(says), qPrintable(FileMessages.first()));
    QCOMPARE(Numbers(w->Lb_XWerte), xs);
    QCOMPARE(Numbers(w->Lb_YWerte), ys);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->FileName, good);
    QCOMPARE(w->RecentFiles[0], good);
    if (size == 0) QCOMPARE(Bytes(bad), file);
    QCOMPARE(QFileInfo(bad).size(), std::max<qint64>(size, file.size()));

    // Without a current file the window keeps its pairs too.
    w->close();
    FlushReleases();
    FileMessages.clear();
    w = Open();
    w->Beispiell11Click();
    const QStringList exampleShown = results(w);
    w->ffnen1Click();
    QCOMPARE(FileMessages.size(), 1);
    QCOMPARE(w->Lb_XWerte->count(), 6);
    QCOMPARE(results(w), exampleShown);
    QVERIFY(w->FileName.isEmpty());
}

// Declining to save writes nothing over the file; agreeing saves the pairs as they are; after Save, Open and
// New the lists, the file and the question agree.
void TestRegression::saveQuestionsLoseNothing() {
    const QString a = dir_.filePath(QStringLiteral("a.rgf"));
    const QString b = dir_.filePath(QStringLiteral("b.rgf"));
    QFile::remove(a);
    Write(b, " 7.000000 8.000000 \r\n");
    TRegressionWindow* w = Open();
    AddPair(w, QStringLiteral("1"), QStringLiteral("2"));
    chosenFile_ = a;
    w->Speichern1Click(); // no name yet: Save as
    QCOMPARE(Bytes(a), QByteArray(" 1.000000 2.000000 \r\n"));
    AddPair(w, QStringLiteral("3"), QStringLiteral("4"));
    w->Speichern1Click();
    const QByteArray saved(" 1.000000 2.000000 \r\n 3.000000 4.000000 \r\n");
    QCOMPARE(Bytes(a), saved);
    QVERIFY(!w->Modified);

    // A change declined before Open: the file keeps its last save, not the first load.
    AddPair(w, QStringLiteral("5"), QStringLiteral("6"));
    answer_ = QMessageBox::No;
    chosenFile_ = b;
    w->ffnen1Click();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().contains(a));
    QCOMPARE(Bytes(a), saved);
    QCOMPARE(Numbers(w->Lb_XWerte), QStringList{QStringLiteral("7.000000")});
    QVERIFY(!w->Modified);

    // New without changes writes nothing over b; the new file is written empty.
    const QString c = dir_.filePath(QStringLiteral("c.rgf"));
    QFile::remove(c);
    chosenFile_ = c;
    w->M_NeuClick();
    QCOMPARE(Bytes(b), QByteArray(" 7.000000 8.000000 \r\n"));
    QVERIFY(QFile::exists(c));
    QCOMPARE(Bytes(c), QByteArray());
    QCOMPARE(w->Lb_XWerte->count(), 0);
    QCOMPARE(w->FileName, c);

    // A change agreed to before Open is saved.
    messages_.clear();
    answer_ = QMessageBox::Yes;
    AddPair(w, QStringLiteral("9"), QStringLiteral("10"));
    chosenFile_ = a;
    w->ffnen1Click();
    QCOMPARE(Bytes(c), QByteArray(" 9.000000 10.000000 \r\n"));
    QCOMPARE(Numbers(w->Lb_XWerte).size(), 2);

    // Unequal counts cannot be saved.
    messages_.clear();
    w->SetValuesIndex(0);
    Type(w->Ed_EingabeX, QStringLiteral("1"));
    w->Btn_UebernehmenClick();
    w->Speichern1Click();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(messages_.first().startsWith(QStringLiteral("The values can only be saved")));
    QCOMPARE(Bytes(a), saved);
}

// x values 1.5, 2.5 and 3.5 and one y value 7.25: Esc, Close, Open and an example ask for them like any others.
// No lets them go; Yes cannot save them (a line of the file holds a pair), so it says why and keeps the window and
// the values; a file of the window keeps what it holds.
void TestRegression::unequalCountsAreAskedFor_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<int>("answer");
    for (const char* command : {"esc", "close", "open", "example"}) {
        for (const bool withFile : {false, true}) {
            for (const int answer : {int(QMessageBox::No), int(QMessageBox::Yes)})
                QTest::addRow("%s, %s, %s", command, withFile ? "file" : "no file",
                              answer == QMessageBox::Yes ? "yes" : "no")
                    << QString::fromLatin1(command) << withFile << answer;
        }
    }
}

void TestRegression::unequalCountsAreAskedFor() {
    QFETCH(QString, command);
    QFETCH(bool, withFile);
    QFETCH(int, answer);
    const QString file = dir_.filePath(QStringLiteral("pairs.rgf"));
    const QByteArray pairs(" 1.000000 2.000000 \r\n");
    Write(file, pairs);
    const QString other = dir_.filePath(QStringLiteral("other.rgf"));
    Write(other, " 7.000000 8.000000 \r\n");
    TRegressionWindow* w = Open();
    if (withFile) {
        chosenFile_ = file;
        w->ffnen1Click();
        w->Btn_Alles_LoeschClick();
    }
    for (const char* x : {"1.5", "2.5", "3.5"}) {
        w->SetValuesIndex(0);
        Type(w->Ed_EingabeX, QString::fromLatin1(x));
        w->Btn_UebernehmenClick();
    }
    w->SetValuesIndex(1);
    Type(w->Ed_EingabeY, QStringLiteral("7.25"));
    w->Btn_UebernehmenClick();
    const QStringList xs = w->XValueTexts;
    QCOMPARE(xs.size(), 3);
    QCOMPARE(w->YValueTexts.size(), 1);

    messages_.clear();
    answer_ = QMessageBox::StandardButton(answer);
    chosenFile_ = other;
    if (command == QStringLiteral("esc"))
        QTest::keyClick(w, Qt::Key_Escape);
    else if (command == QStringLiteral("close"))
        w->Btn_Fertig->click();
    else if (command == QStringLiteral("open"))
        w->ffnen1->trigger();
    else
        w->ExampleNumerically[0]->trigger();
    FlushReleases();

    QVERIFY(!messages_.isEmpty());
    if (withFile)
        QVERIFY2(messages_.first().startsWith(QStringLiteral("The file [ %1 ] has been changed.").arg(file)),
                 qPrintable(messages_.first()));
    else
        QCOMPARE(messages_.first(), QStringLiteral("Do you want to save the values entered?"));
    QCOMPARE(Bytes(file), pairs);
    if (answer == QMessageBox::No) {
        QCOMPARE(messages_.size(), 1);
        if (command == QStringLiteral("esc") || command == QStringLiteral("close"))
            QVERIFY(!RegressionWindow);
        else
            QVERIFY(w->XValueTexts != xs);
        return;
    }
    QCOMPARE(messages_.size(), 2);
    QCOMPARE(messages_.last(),
             QStringLiteral("The values can only be saved when there are as many x-values as y-values."));
    QVERIFY(RegressionWindow);
    QCOMPARE(w->XValueTexts, xs);
    QCOMPARE(w->YValueTexts, QStringList{QStringLiteral("7.250000")});
    QCOMPARE(w->Lb_XWerte->count(), 3);
    QVERIFY(w->Modified);
}

// The recent files keep four distinct paths; an entry opens its own path, also with "&" in it, and the list
// is kept in Global.ini.
void TestRegression::recentFilesWithAmpersand() {
    const QString odd = dir_.filePath(QStringLiteral("R&D data.rgf"));
    Write(odd, " 1.000000 1.000000 \r\n 2.000000 3.000000 \r\n 4.000000 4.000000 \r\n");
    const QString plain = dir_.filePath(QStringLiteral("plain.rgf"));
    Write(plain, " 5.000000 6.000000 \r\n");
    TRegressionWindow* w = Open();
    chosenFile_ = odd;
    w->ffnen1Click();
    chosenFile_ = plain;
    w->ffnen1Click();
    QCOMPARE(w->RecentFiles[0], plain);
    QCOMPARE(w->RecentFiles[1], odd);
    QAction* entry = nullptr;
    for (QAction* a : w->M_Datei->actions())
        if (a->text().startsWith(QStringLiteral("&2 "))) entry = a;
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("&2 ") + QString(odd).replace(u'&', QStringLiteral("&&")));
    entry->trigger();
    QVERIFY(FileMessages.isEmpty());
    QCOMPARE(w->FileName, odd);
    QCOMPARE(w->Lb_XWerte->count(), 3);
    QCOMPARE(w->RecentFiles[0], odd);
    QCOMPARE(w->RecentFiles[1], plain);
    w->close();
    FlushReleases();
    QCOMPARE(IniReadString(GlobalIni, QStringLiteral("Regression"), QStringLiteral("Datei 1")), odd);
    w = Open();
    QCOMPARE(w->RecentFiles[1], plain);
}

// Opened as the main window opens it: an example graph with its result text, the print of the current fit
// to a PDF and Esc.
void TestRegression::exampleGraphPrintAndEsc() {
    TRegressionWindow* w = Open();
    QCOMPARE(w->windowTitle(), QStringLiteral(" Regression"));
    QCOMPARE(w->size(), QSize(732, 493));
    QCOMPARE(GraphSlot, uint8_t(39));
    GraphInput seen;
    ResultTextBlock text;
    bool shown = false;
    QString caption;
    QTimer::singleShot(0, [&] {
        QVERIFY(GraphWindow);
        seen = GraphInputData;
        shown = GraphShowText;
        text = ResultTextFor(GraphInputData, DecimalComma);
        caption = GraphWindow->windowTitle();
        GraphWindow->FormKeyDown(Qt::Key_Escape);
    });
    w->ExampleGraphically[1]->trigger();
    FlushReleases();
    QVERIFY(seen.Opener == GraphOpener::Regression);
    QCOMPARE(seen.RegressionKindIndex, int(RegressionReciprocal));
    QCOMPARE(seen.RegressionXValues.first(), QStringLiteral("4.100000"));
    QVERIFY(shown);
    QCOMPARE(caption, QStringLiteral("Reciprocal regression : f(x) = 3.84315/X+1.58350"));
    QStringList lines;
    for (const ResultTextItem& item : text.Items)
        lines << item.Text;
    QCOMPARE(lines, (QStringList{"Reciprocal regression", "Number of values : 6", "f(x) = 3.84315/X+1.58350",
                                 "Correl. coeff.: 0.360982"}));
    QVERIFY(!RegressionGraphMode);
    QVERIFY(GraphInputData.Opener == GraphOpener::None);
    QVERIFY(!ExampleShown);

    // Another kind clears the results of the last one; the print reads the fit of the pairs and kind as they are now.
    w->Lb_Regress_Art->setCurrentRow(RegressionLinear);
    QVERIFY(w->Lbl_Regress->text().isEmpty() && !w->Lbl_Regress->isVisibleTo(w));
    QCOMPARE(w->CurrentFitText(), QStringLiteral("Y = -0.893617*X+5.764539"));
    const QString pdf = dir_.filePath(QStringLiteral("regression.pdf"));
    QString printedFunction;
    ReportPreviewHook = [&](ReportPreviewDialog& dialog) {
        QPrinter* printer = dialog.printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        emit dialog.paintRequested(printer);
        printedFunction = ListPrinterWindow->Rep1->PageHeader.Field(QStringLiteral("QRLabel23")).Text;
        return int(QDialog::Accepted);
    };
    w->DruckenPaare->trigger();
    ReportPreviewHook = nullptr;
    FlushReleases();
    QVERIFY2(Bytes(pdf).startsWith("%PDF"), qPrintable(messages_.join(u'|')));
    QVERIFY(!ListPrinterWindow);
    QCOMPARE(printedFunction, QStringLiteral("Regression function : Y = -0.893617*X+5.764539"));

    QTest::keyClick(w, Qt::Key_Escape);
    FlushReleases();
    QVERIFY(!RegressionWindow);
}

// A stop at any report of the fit's progress ends the fit there, for every kind: it says it was stopped, and the
// progress is asked nothing more.
void TestRegression::stopEndsTheFitAtOnce_data() {
    QTest::addColumn<int>("kind");
    for (int kind = RegressionLinear; kind <= RegressionTrigonometric; ++kind)
        QTest::addRow("kind %d", kind) << kind;
}

void TestRegression::stopEndsTheFitAtOnce() {
    QFETCH(int, kind);
    const QStringList x = {"4.1", "1.3", "1.2", "1.5", "1.1", "2.2"}, y = {"2.1", "2.4", "1.6", "7.4", "7.5", "3.4"};
    qint64 calls = 0, stopAt = -1, callsAfterStop = 0;
    const TRegressionProgress progress = [&](qsizetype, qsizetype) {
        ++calls;
        if (stopAt >= 0 && calls > stopAt) ++callsAfterStop;
        return stopAt < 0 || calls < stopAt;
    };
    const TRegressionFit whole = FitRegression(kind, x, y, progress);
    QCOMPARE(whole.Status, TRegressionStatus::Ok);
    QCOMPARE(RegressionFunctionText(kind, whole, u'.'), RegressionFunctionText(kind, FitRegression(kind, x, y), u'.'));
    const qint64 reports = calls;
    QVERIFY(reports >= 1);
    for (stopAt = 1; stopAt <= reports; ++stopAt) {
        calls = callsAfterStop = 0;
        const TRegressionFit fit = FitRegression(kind, x, y, progress);
        QVERIFY2(fit.Status == TRegressionStatus::Stopped && callsAfterStop == 0,
                 qPrintable(QStringLiteral("stop at report %1 of %2: status %3, %4 reports after")
                                .arg(stopAt)
                                .arg(reports)
                                .arg(int(fit.Status))
                                .arg(callsAfterStop)));
    }
}

// Cancel in the progress of a fit ends Calculate, Graph and Print: the results and the points handed to the graph
// stay as they were, the window says so once, and no graph or preview opens.
void TestRegression::cancelLeavesEverythingAsItWas_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("kind");
    for (const char* command : {"calculate", "graph", "print"})
        for (const int kind : {RegressionLinear, RegressionExponential})
            QTest::addRow("%s, kind %d", command, kind) << QString::fromLatin1(command) << kind;
}

void TestRegression::cancelLeavesEverythingAsItWas() {
    QFETCH(QString, command);
    QFETCH(int, kind);
    TRegressionWindow* w = Open();
    w->Beispiell11Click();
    w->Lb_Regress_Art->setCurrentRow(kind);
    // Results of the pairs before the last one was replaced.
    w->Btn_BerechnenClick();
    w->SetValuesIndex(1);
    w->Lb_YWerte->setCurrentRow(5);
    Type(w->Ed_EingabeY, QStringLiteral("9.5"));
    w->Btn_ErsetzenClick();
    const auto state = [w] {
        QStringList texts = w->RegressionXValues + w->RegressionYValues;
        for (QLabel* l : {w->Lbl_Regress, w->Lbl_Koeff})
            texts << l->text() + (l->isVisibleTo(w) ? QStringLiteral(" shown") : QString());
        return texts << RegressionFormula << QString::number(w->FitValid);
    };
    const QStringList before = state();
    messages_.clear();

    const int delay = TRegressionWindow::ProgressDelayMs;
    TRegressionWindow::ProgressDelayMs = 0;
    {
        CancelWatch watch(w);
        if (command == QLatin1String("graph"))
            w->Btn_GraphClick();
        else if (command == QLatin1String("print"))
            w->DruckenPaare->trigger();
        else
            w->Btn_BerechnenClick();
        TRegressionWindow::ProgressDelayMs = delay;
        FlushReleases();
        QVERIFY(watch.Cancelled);
        QVERIFY(!watch.GraphOpened);
        QVERIFY(!watch.PreviewOpened);
    }
    QCOMPARE(messages_, QStringList{WorkProgress::CancelledText()});
    QCOMPARE(state(), before);
    QVERIFY(!ListPrinterWindow);
}

QTEST_MAIN(TestRegression)
#include "tst_regression.moc"
