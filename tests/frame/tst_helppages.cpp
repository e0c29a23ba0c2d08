// Each help page says what its window does. The places, ranges, start values and ends a page names are read from
// its window (a table of page, claimed text with the window's values in it, and how they are read), and the
// formula library's page names the evaluator's functions: all of them, and no other.
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextDocument>
#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "../simulations/RunToEnd.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "frame/func_formula.h"
#include "platform/PaintBox.h"
#include "simulations/electricity/PlaneCapacitor.h"
#include "simulations/heat/AdiabaticProcess.h"
#include "simulations/heat/CarnotCycle.h"
#include "simulations/heat/GasProcess.h"
#include "simulations/heat/IsobaricProcess.h"
#include "simulations/heat/IsochoricProcess.h"
#include "simulations/heat/IsothermalProcess.h"
#include "simulations/mechanics/KineticPotentialEnergy.h"

namespace {

// The text of a help page as the help window shows it, blanks and line breaks run together.
QString PageText(int context) {
    // The file is Help/<context>.html under the program directory, so a page number maps directly
    // to a file name. An unreadable or missing file yields an empty string, which
    // claimsHoldInTheWindow and formulaLibraryNamesTheFunctions treat as "no page".
    QFile file(QStringLiteral(QUARVELO_PROGRAM_DIR "/Help/%1.html").arg(context));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QTextDocument doc;
    // Parsing the HTML through QTextDocument drops the tags and turns entities such as &sup3; into
    // their characters. The claims can then be written as plain text, for example "dm³".
    doc.setHtml(QString::fromUtf8(file.readAll()));
    // simplified() turns every run of blanks and line breaks into one space. A claim that wraps
    // across lines in the HTML source still matches as a single sentence.
    return doc.toPlainText().simplified();
}

// The default format is 'g' with six significant digits. 40.0 comes out as "40" and 0.5 as "0.5",
// and residue such as 0.30000000000000004 from 3 × 0.1 is hidden.
QString Number(double v) {
    return QString::number(v);
}

// "left", "middle" or "right": where the box stands among the three boxes of its window.
QString Place(const QWidget* box, const QList<const QWidget*>& boxes) {
    // The left edge is mapped into window coordinates so that boxes inside different parent
    // containers can be compared.
    const auto left = [](const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
    // The name comes from how many boxes start strictly further left. With edges at 10, 150 and
    // 300, the box at 300 has two before it and is "right". Two boxes with the same edge get the
    // same name.
    int before = 0;
    for (const QWidget* other : boxes)
        if (left(other) < left(box)) ++before;
    static const QStringList names = {QStringLiteral("left"), QStringLiteral("middle"), QStringLiteral("right")};
    return names.value(before);
}

// The cylinder, the state diagram and the energy diagram of a gas window: where each stands.
QStringList GasPlaces(const TGasForm* w) {
    // The order (cylinder, state diagram, energy diagram) decides which box fills %1, %2 and %3 in
    // the gas claims.
    const QList<const QWidget*> boxes = {w->PaintBox6, w->PaintBox2, w->PaintBox5};
    return {Place(w->PaintBox6, boxes), Place(w->PaintBox2, boxes), Place(w->PaintBox5, boxes)};
}

// Least, greatest and opening value of a slider, in the unit its positions count.
QStringList Range(const QScrollBar* bar, double unit = 1) {
    // Each position is multiplied by the unit. A slider from 10 to 50 that opens at 40, read with
    // unit 0.1, gives "1", "5" and "4".
    return {Number(bar->minimum() * unit), Number(bar->maximum() * unit), Number(bar->value() * unit)};
}

// The state a run starts from after a stopped one: Start, Stop after a few steps, Start again; read as the second
// run begins.
template <class TForm> QString AtRestart(TForm* form, TSimRun& run, const std::function<double()>& read) {
    // The counter counts calls of RunToEnd's hook, and Btn_Sim is clicked on the fifth call, so
    // the first run is cut short.
    constexpr int StepsBeforeStop = 5;
    int steps = 0;
    RunToEnd(form, run, [&] {
        if (++steps == StepsBeforeStop) form->Btn_Sim->click();
    });
    // The value starts as NaN. If OnStart never fires, the result is "nan", which no page
    // contains, so the claim fails instead of matching some default number.
    double value = std::numeric_limits<double>::quiet_NaN();
    // The window's own OnStart is kept and called first. The value is therefore read after the
    // window has done its own start handling.
    const std::function<void()> onStart = run.OnStart;
    run.OnStart = [&] {
        if (onStart) onStart();
        value = read();
    };
    // The second run is the one whose start is observed. The wrapped OnStart stores the reading in
    // value at that moment.
    RunToEnd(form, run, [&] { form->Btn_Sim->click(); });
    // The handler is restored because the wrapper captures the locals value, read and onStart by
    // reference. These die when AtRestart returns.
    run.OnStart = onStart;
    return Number(value);
}

// The window opened afresh, read, and gone again.
template <class TForm> QStringList Opened(QPointer<TForm>& form, const std::function<QStringList(TForm*)>& read) {
    // EnsureForm is given the window's QPointer. After delete, that pointer becomes null, so each
    // claim sees a newly built window with its opening values, untouched by sliders an earlier
    // claim moved.
    EnsureForm(form);
    const QStringList values = read(form.data());
    delete form.data();
    return values;
}

struct Claim {
    // The number of the help page, read from Help/<Page>.html.
    int Page;
    QString Text; // %1, %2 ... stand for the values read from the window
    // Read is called only when the test runs, and only after the page was found. It returns values
    // in placeholder order. A claim may skip some of them: the capacitor range claim uses %1, %2,
    // %4 and %5 of six values.
    std::function<QStringList()> Read;
};

const std::vector<Claim>& Claims() {
    // The list is built once, on first use. claimsHoldInTheWindow_data and claimsHoldInTheWindow
    // therefore index the same claims.
    static const std::vector<Claim> claims = [] {
        // Each helper binds a reading to one window's global QPointer, so every claim opens that
        // window freshly through Opened.
        const auto isochoric = [](const std::function<QStringList(TIsochoricProcessWindow*)>& read) {
            return [read] { return Opened(IsochoricProcessWindow, read); };
        };
        const auto isobaric = [](const std::function<QStringList(TIsobaricProcessWindow*)>& read) {
            return [read] { return Opened(IsobaricProcessWindow, read); };
        };
        const auto isothermal = [](const std::function<QStringList(TIsothermalProcessWindow*)>& read) {
            return [read] { return Opened(IsothermalProcessWindow, read); };
        };
        const auto adiabatic = [](const std::function<QStringList(TAdiabaticProcessWindow*)>& read) {
            return [read] { return Opened(AdiabaticProcessWindow, read); };
        };
        const auto carnot = [](const std::function<QStringList(TCarnotCycleWindow*)>& read) {
            return [read] { return Opened(CarnotCycleWindow, read); };
        };
        const auto energy = [](const std::function<QStringList(TKineticPotentialEnergyWindow*)>& read) {
            return [read] { return Opened(KineticPotentialEnergyWindow, read); };
        };
        const auto capacitor = [](const std::function<QStringList(TPlaneCapacitorWindow*)>& read) {
            return [read] { return Opened(PlaneCapacitorWindow, read); };
        };
        // The volume and pressure sliders are read in tenths: a position of 45 stands for 4.5.
        constexpr double Tenth = 0.1;
        // Several claims share one reading and each fills only its own placeholder. From {left,
        // middle, right}, "The %2 diagram…" becomes "The middle diagram…".
        return std::vector<Claim>{
            {8900, "The cylinder on the %1 shows the gas", isochoric([](auto* w) { return GasPlaces(w); })},
            {8900, "The %2 diagram shows the pressure over the temperature",
             isochoric([](auto* w) { return GasPlaces(w); })},
            {8900, "The %3 diagram shows the bars of work", isochoric([](auto* w) { return GasPlaces(w); })},
            {8900, "V sets the volume (%1 to %2 dm³; %3 dm³ as the window opens)",
             isochoric([](auto* w) { return Range(w->ScrollBar1, Tenth); })},
            {8900, "the next Start begins again at %1 K",
             isochoric([](auto* w) { return QStringList{AtRestart(w, w->Run, [] { return IsochoricTemperature; })}; })},
            {9000, "The cylinder on the %1 shows the gas", isobaric([](auto* w) { return GasPlaces(w); })},
            {9000, "The %2 diagram shows the volume over the temperature",
             isobaric([](auto* w) { return GasPlaces(w); })},
            {9000, "The %3 diagram shows the work W", isobaric([](auto* w) { return GasPlaces(w); })},
            {9000, "p sets the pressure (%1 to %2 kPa; %3 kPa as the window opens)",
             isobaric([](auto* w) { return Range(w->ScrollBar1, Tenth); })},
            {9000, "the next Start begins again at %1 dm³", isobaric([](auto* w) {
                 // The window keeps the temperature; the volume follows from it.
                 return QStringList{
                     AtRestart(w, w->Run, [] { return std::round(Gas::R * IsobaricTemperature / IsobaricPressure); })};
             })},
            {9100, "The cylinder on the %1 shows the gas", isothermal([](auto* w) { return GasPlaces(w); })},
            {9100, "The %2 diagram shows the isotherm", isothermal([](auto* w) { return GasPlaces(w); })},
            {9100, "The %3 diagram shows the work W", isothermal([](auto* w) { return GasPlaces(w); })},
            {9100, "T sets the temperature (%1 to %2 K; %3 K as the window opens)",
             isothermal([](auto* w) { return Range(w->ScrollBar1); })},
            {9100, "the next Start begins again at %1 dm³",
             isothermal([](auto* w) { return QStringList{AtRestart(w, w->Run, [] { return IsothermalVolume; })}; })},
            {9200, "The cylinder on the %1 shows the gas", adiabatic([](auto* w) { return GasPlaces(w); })},
            {9200, "The %2 diagram shows the adiabat", adiabatic([](auto* w) { return GasPlaces(w); })},
            {9200, "The %3 diagram shows the work W", adiabatic([](auto* w) { return GasPlaces(w); })},
            {9200, "T sets the temperature at 40 dm³ (%1 to %2 K; %3 K as the window opens)",
             adiabatic([](auto* w) { return Range(w->ScrollBar1); })},
            {9200, "the next Start begins again at %1 dm³",
             adiabatic([](auto* w) { return QStringList{AtRestart(w, w->Run, [] { return AdiabaticVolume; })}; })},
            {8800, "The cylinder on the %1 shows the gas", carnot([](auto* w) { return GasPlaces(w); })},
            {8800, "The %2 diagram shows the cycle in the p-V plane", carnot([](auto* w) { return GasPlaces(w); })},
            {8800, "The %3 diagram shows three bars", carnot([](auto* w) { return GasPlaces(w); })},
            {8800, "T1 (%1 to %2 K; %3 K as the window opens) and T2 (%4 to %5 K; %6 K as the window opens)",
             carnot([](auto* w) { return Range(w->ScrollBar1) + Range(w->ScrollBar2); })},
            {8800, "the next Start runs the cycle again from its beginning, %1 dm³ at T1",
             carnot([](auto* w) { return QStringList{AtRestart(w, w->Run, [] { return CarnotVolume; })}; })},
            {4700, "down a curved track from a height of %1 m",
             energy([](auto*) { return QStringList{Number(TrackHeight)}; })},
            {4700, "The body reaches the bottom of the valley at x = %1 m, where the run ends", energy([](auto* w) {
                 // The whole run is completed before TrackX is read, so the value is where the run
                 // stops. It is written with one decimal: 3 becomes "3.0".
                 RunToEnd(w, w->Run);
                 return QStringList{QString::number(TrackX, 'f', 1)};
             })},
            {4700, "m: the mass of the body, %1 kg to %2 kg (%3 kg as the window opens)",
             energy([](auto* w) { return Range(w->ScrollBar1); })},
            {7300, "Plate distance %1 to %2 cm, Plate area %4 to %5 cm²",
             capacitor([](auto* w) { return Range(w->ScrollBar1) + Range(w->ScrollBar2); })},
            {7300, "The window opens with s = %1 cm, A = %2 cm² and %3", capacitor([](auto* w) {
                 // The capacitor sliders are read as raw positions. The selected list entry is
                 // lower-cased because it appears mid-sentence on the page.
                 return QStringList{Number(w->ScrollBar1->value()), Number(w->ScrollBar2->value()),
                                    w->ListBox1->currentItem()->text().toLower()};
             })},
            {7300, "Origin sets s = %1 cm, A = %2 cm² and %3", capacitor([](auto* w) {
                 // ScrollBar1 and the list are first moved away from their opening state. Without
                 // this, the values read after the click would hold even if the click changed
                 // nothing. ScrollBar2 is left as it opened.
                 w->ScrollBar1->setValue(w->ScrollBar1->maximum());
                 w->ListBox1->setCurrentRow(0);
                 w->bsSkinButton1->click();
                 return QStringList{Number(w->ScrollBar1->value()), Number(w->ScrollBar2->value()),
                                    w->ListBox1->currentItem()->text().toLower()};
             })},
        };
    }();
    return claims;
}

// The claim with %1, %2 ... replaced by the values.
QString Filled(QString text, const QStringList& values) {
    // Placeholders are replaced from the highest index down. Otherwise replacing %1 first would
    // turn %12 into the first value followed by "2". "%%1".arg(i) builds "%i". A placeholder
    // beyond the number of values stays literal, so the page cannot match.
    for (qsizetype i = values.size(); i >= 1; --i)
        text.replace(QStringLiteral("%%1").arg(i), values[i - 1]);
    return text;
}

} // namespace

class TestHelpPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // These globals are set once, before any window is opened by a claim.
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }

    // The row carries only an index into Claims(), while its name shows page and text so a failure
    // can be identified.
    void claimsHoldInTheWindow_data() {
        QTest::addColumn<int>("claim");
        const std::vector<Claim>& claims = Claims();
        for (int i = 0; i < int(claims.size()); ++i)
            QTest::addRow("%d: %s", claims[size_t(i)].Page, qPrintable(claims[size_t(i)].Text)) << i;
    }
    void claimsHoldInTheWindow() {
        QFETCH(int, claim);
        // The page is checked before Read runs, so a missing page fails without opening any
        // window.
        const Claim& c = Claims()[size_t(claim)];
        const QString page = PageText(c.Page);
        QVERIFY2(!page.isEmpty(), qPrintable(QStringLiteral("no page %1").arg(c.Page)));
        const QString expected = Filled(c.Text, c.Read());
        // The failure message includes the whole page text so the wording can be compared
        // directly.
        QVERIFY2(page.contains(expected),
                 qPrintable(QStringLiteral("page %1 does not say \"%2\":\n%3").arg(c.Page).arg(expected, page)));
    }

    // The formula library's page names the functions a formula can use: every one the evaluator knows, and no
    // other (an upper-case name on the page is a function, or the constant PI).
    void formulaLibraryNamesTheFunctions() {
        const QString page = PageText(3100);
        QVERIFY(!page.isEmpty());
        // Only whole words of two or more capitals match. "SIN(X)" yields SIN, while single-letter
        // names like E and X in "E^X" are not taken for functions.
        static const QRegularExpression upperCaseName(QStringLiteral("\\b[A-Z]{2,}\\b"));
        QSet<QString> named;
        for (auto it = upperCaseName.globalMatch(page); it.hasNext();)
            named.insert(it.next().captured());
        named.remove(QStringLiteral("PI"));
        const QStringList functions = FormulaFunctionNames();
        const QSet<QString> known(functions.begin(), functions.end());
        // Both set differences are taken. Names on the page that the evaluator lacks, and
        // evaluator functions the page never names, are each reported.
        QStringList promised = (named - known).values(), missing = (known - named).values();
        // Sorting gives a stable, readable failure message regardless of set order.
        promised.sort();
        missing.sort();
        QVERIFY2(promised.isEmpty(), qPrintable(QStringLiteral("no such function: ") + promised.join(u' ')));
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not named: ") + missing.join(u' ')));
        // The power of e the page shows works.
        PlotPointCount = 0;
        // With 2 as the second argument, E^X must equal e² ≈ 7.389. QCOMPARE compares doubles
        // fuzzily.
        QCOMPARE(EvaluateFormula(QStringLiteral("E^X"), 2, 0), std::exp(2.0));
        // The evaluation must also leave FormulaError at zero.
        QCOMPARE(int(FormulaError), 0);
    }
};

// QTEST_MAIN creates the application object the windows need before running the slots in
// declaration order.
QTEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
