// Every digit the measured-value tools show is a digit of the exact result: the statistics window, the series
// window, the regression's coefficients and the correlation's values, on data sets that share a large offset
// (near a million and a thousand million, with six decimals) or are tiny (millionths). The expected values were
// worked out apart from the program with 60-digit decimal arithmetic (mpmath) from the values as written, and are
// given to 50 digits. Every result text of the four tools also stands whole in its label and panel, with data near a
// thousand million (positive and negative) and near a hundred-thousandth, and with every regression kind.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

#include "analysis/Correlation.h"
#include "analysis/Regression.h"
#include "analysis/SeriesOfMeasurements.h"
#include "analysis/StatisticsWindow.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "platform/WrapLabel.h"

#include "ToolWindowFixture.h"

namespace {

// The entry of the statistics window takes at most this many integer digits; longer values come from a file.
constexpr int EntryIntegerDigits = 8;
// The statistics window writes its results with ten significant digits (zeros at the end left out).
constexpr int StatisticsDigits = 10;

// Quadruple precision: 34 digits, far more than any shown number has.
using Wide = __float128;

// 10^e, exact for |e| up to 48.
Wide Power(int e) {
    // Builds 10^|e| by repeated multiplication and divides 1 by it once for a negative e, so
    // Power(-2) is 1/100 and Power(0) is 1.
    Wide p = 1;
    for (int i = 0; i < std::abs(e); ++i)
        p *= 10;
    return e < 0 ? 1 / p : p;
}

// A number text: the place of its last digit ("12.50" gives -2, "1.5E-7" gives -8) and its value.
struct Number {
    // LastPlace is the decimal exponent of one unit in the last written digit; Value is the whole
    // digit string scaled by ten to that exponent.
    int LastPlace = 0;
    Wide Value = 0;
};

// Accepts an optional minus, integer digits, an optional fraction after a point or a comma, and an
// optional exponent; anything else, such as a plus sign, spaces or an empty text, fails the match
// and returns false, leaving number untouched.
bool ReadNumber(const QString& text, Number& number) {
    // Anchored at both ends, so a text with spaces around it is no number; callers trim result
    // lines through LineNumber or trimmed().
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d+)(?:[.,](\\d*))?(?:[Ee]([-+]?\\d+))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return false;
    // The point is dropped and integer and fraction digits are read as one integer: "12.50" gives
    // 1250, LastPlace 0 - 2 = -2, and the value 1250 * 10^-2 = 12.5.
    const QString digits = m.captured(2) + m.captured(3);
    Wide v = 0;
    for (const QChar d : digits)
        v = v * 10 + (d.unicode() - u'0');
    // For "1.5E-7": exponent -7 minus one fraction digit gives -8, and the value is 15 * 10^-8. An
    // absent exponent captures an empty text, whose toInt() is 0.
    number.LastPlace = m.captured(4).toInt() - int(m.captured(3).size());
    // The sign is applied only after the digits are summed, so "-0.5" and "0.5" differ only in
    // sign.
    number.Value = (m.captured(1).isEmpty() ? v : -v) * Power(number.LastPlace);
    return true;
}

// Whether every digit of the shown number is that of the exact value: it is off by no more than half a unit of
// its last digit (either neighbour of a value that lies exactly halfway). With significant > 0 the last digit is
// the one at that many significant digits, which a format that leaves out zeros at the end stands for.
QString DigitsProblem(const QString& shown, const QString& exact, int significant = 0) {
    // Both texts are parsed the same way, so the exact value may also be written with an exponent;
    // a text that fails to parse is itself reported as the problem.
    Number s, e;
    if (!ReadNumber(shown, s) || !ReadNumber(exact, e))
        return QStringLiteral("'%1' is no number (exact %2)").arg(shown, exact);
    // By default the tolerance is set by the shown text's own last digit.
    int place = s.LastPlace;
    // A shown zero keeps its written place, as log10 has no value at zero.
    if (significant > 0 && s.Value != 0) {
        // Only the order of magnitude is needed, so long double suffices for log10 and floor.
        // Example: shown "1000000.3" with 10 significant digits has leading 6, so place = min(-1,
        // 6 - 10 + 1) = -3, and the zeros the format left out count as shown digits.
        const int leading = int(std::floor(std::log10(std::fabs(static_cast<long double>(s.Value)))));
        place = std::min(place, leading - significant + 1);
    }
    // The distance is taken by comparison, which keeps the whole computation in the wide type.
    const Wide off = s.Value > e.Value ? s.Value - e.Value : e.Value - s.Value;
    // A hair above half a unit, for the rounding of the two numbers to 34 digits.
    if (off <= Power(place) * Wide(0.5000001L)) return {};
    // Only the first 30 characters of the exact text are quoted, to keep the report short.
    return QStringLiteral("shows %1, exact %2").arg(shown, exact.left(30));
}

// The number after the last colon of a result line ("Variance :     0.06276443679").
QString LineNumber(const QString& line) {
    // Without a colon, lastIndexOf gives -1 and the whole trimmed line is returned; a line that
    // ends at its colon gives an empty text, which CheckSeriesWindow skips.
    return line.mid(line.lastIndexOf(u':') + 1).trimmed();
}

// The widgets are cast without a check, so every widget passed in must be a QLabel.
QStringList LabelTexts(const QList<QWidget*>& labels) {
    QStringList texts;
    for (QWidget* w : labels)
        texts << static_cast<QLabel*>(w)->text();
    return texts;
}

// value() gives an empty text for an index out of range, which then fails to parse in
// DigitsProblem and is reported rather than crashing.
QStringList Pick(const QStringList& list, const QList<int>& indices) {
    QStringList picked;
    for (const int i : indices)
        picked << list.value(i);
    return picked;
}

// The results after a column's count line: minimum, maximum, mean, median, variance, standard deviation, mean
// error, geometric, harmonic and quadratic mean, coefficient of variation.
constexpr int ResultCount = 11;
// Which of them the window's labels show.
const QList<int> StatisticsLabelResults = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};
// Like the statistics list without 9 and 10, the quadratic mean and the coefficient of variation.
// Each list's order must match, one for one, the order of the labels read against it.
const QList<int> SeriesLabelResults = {0, 1, 2, 3, 4, 5, 7, 8};

// A row that checks no regression kind: M, N and r of each left empty.
const QStringList NoRegression(3 * (RegressionTrigonometric + 1), QString());

// One line per pair, each value led by a space, the pair closed by a space and CR LF. ys must be
// at least as long as xs, as it is indexed by the x position.
QByteArray PairFile(const QStringList& xs, const QStringList& ys) {
    QByteArray bytes;
    for (qsizetype i = 0; i < xs.size(); ++i)
        bytes += ' ' + xs[i].toLatin1() + ' ' + ys[i].toLatin1() + " \r\n";
    return bytes;
}

// The numbers of a fitted function's text in the order M, N ("N*X^(M)" and "N*M^X" write N first).
QStringList Coefficients(int kind, const QString& function) {
    // Matches an optional minus, digits, a fraction only with digits after the point, and an
    // exponent only with an uppercase E, in the order they stand in the function text.
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?(?:E[-+]?\\d+)?"));
    QStringList found;
    for (auto it = number.globalMatch(function); it.hasNext();)
        found << it.next().captured();
    // The swap happens only when exactly two numbers were found; any other count is returned
    // unchanged, and CheckRegressionWindow reports it.
    if (found.size() == 2 && (kind == RegressionGeometric || kind == RegressionExponential))
        std::swap(found[0], found[1]);
    return found;
}

// What is wrong with the way a label shows its text: wider or higher than the label's contents, or reaching beyond
// a box or panel it stands in (which cuts it off); a label that wraps between terms must keep each number on one
// line. Empty when the text is seen whole.
QString CutProblem(const QLabel* label) {
    // Polishing first applies the style and font, so the metrics and contents rectangle below are
    // those the label is drawn with.
    label->ensurePolished();
    const QString text = label->text();
    const QRect contents = label->contentsRect();
    const QFontMetrics fm = label->fontMetrics();
    QSize size;
    // A TWrapLabel is measured by the lines it actually breaks into, not by QLabel's own wrapping.
    if (const auto* wrapping = qobject_cast<const TWrapLabel*>(label)) {
        const QStringList lines = wrapping->Lines();
        // Every number in the text, with a point or comma decimal and an optional exponent, must
        // stand whole inside one drawn line.
        static const QRegularExpression number(QStringLiteral("\\d+(?:[.,]\\d+)?(?:E[-+]?\\d+)?"));
        for (auto it = number.globalMatch(text); it.hasNext();) {
            const QString n = it.next().captured();
            if (!std::any_of(lines.begin(), lines.end(), [&n](const QString& l) { return l.contains(n); }))
                return QStringLiteral("breaks %1 between lines (%2)").arg(n, lines.join(QStringLiteral(" | ")));
        }
        // With spaces removed, the drawn lines must spell the text exactly, so breaking may only
        // drop or move spaces.
        if (lines.join(QString()).remove(u' ') != QString(text).remove(u' '))
            return QStringLiteral("draws %1").arg(lines.join(QStringLiteral(" | ")));
        for (const QString& line : lines)
            size.setWidth(std::max(size.width(), fm.horizontalAdvance(line)));
        // Height is one font height plus a line spacing for each further line: three lines need 2
        // * lineSpacing + height.
        size.setHeight(int(lines.size() - 1) * fm.lineSpacing() + fm.height());
    } else if (label->wordWrap()) {
        // The bounding box gets the contents width and a height of 1 << 20 px, so only the width
        // restricts it and its height shows how tall the wrapped text is.
        size = fm.boundingRect(QRect(contents.topLeft(), QSize(contents.width(), 1 << 20)),
                               int(label->alignment()) | Qt::TextWordWrap, text)
                   .size();
    } else {
        // A label that does not wrap draws its text as one line, one font height tall.
        size = QSize(fm.horizontalAdvance(text), fm.height());
    }
    // The text is larger than the space inside the label's frame and margins in at least one
    // direction.
    if (size.width() > contents.width() || size.height() > contents.height())
        return QStringLiteral("needs %1 x %2 px, shows %3 x %4")
            .arg(size.width())
            .arg(size.height())
            .arg(contents.width())
            .arg(contents.height());
    // Where the text stands in the label, as its alignment puts it.
    QRect ink(contents.topLeft(), size);
    // Left and top alignment leave the text at the contents' top left. Example: contents 100 px
    // wide, text 60 px, AlignHCenter moves the left edge 20 px in.
    const Qt::Alignment align = label->alignment();
    if (align & Qt::AlignRight) ink.moveRight(contents.right());
    if (align & Qt::AlignHCenter) ink.moveLeft(contents.left() + (contents.width() - size.width()) / 2);
    if (align & Qt::AlignBottom) ink.moveBottom(contents.bottom());
    if (align & Qt::AlignVCenter) ink.moveTop(contents.top() + (contents.height() - size.height()) / 2);
    // Each ancestor below the window must hold the text rectangle mapped into it, so a label that
    // fits itself but sticks out of its group box or panel is caught here; the first ancestor that
    // cuts it is named.
    for (const QWidget* box = label->parentWidget(); box && !box->isWindow(); box = box->parentWidget()) {
        const QRect inBox(label->mapTo(box, ink.topLeft()), ink.size());
        if (!box->rect().contains(inBox))
            return QStringLiteral("is cut by %1 (%2 px beyond its right)")
                .arg(box->objectName().isEmpty() ? QString::fromLatin1(box->metaObject()->className())
                                                 : box->objectName())
                .arg(std::max(0, inBox.right() - box->rect().right()));
    }
    // Empty means the text fits its label and every box around it.
    return {};
}

// Each data set: its name, the x and the y values.
struct DataSet {
    // The name goes into row names through QLatin1String, so it must be Latin-1 text.
    const char* Name;
    QStringList Xs, Ys;
};

// Three sets: positive values near a thousand million with up to three decimals, the same texts
// with a minus in front, and values near a hundred-thousandth.
QList<DataSet> LargeAndSmallData() {
    const QStringList xs{"999999999.5", "1000000000.25", "1000000001.75", "1000000002.5", "999999998.125"};
    const QStringList ys{"1000000003.5", "999999997.75", "1000000005.25", "1000000001.125", "999999999.875"};
    QStringList negativeXs, negativeYs;
    for (const QString& x : xs)
        negativeXs << u'-' + x;
    for (const QString& y : ys)
        negativeYs << u'-' + y;
    return {{"1e9", xs, ys},
            {"-1e9", negativeXs, negativeYs},
            {"1e-5",
             {"0.00001", "0.000012", "0.0000095", "0.000013", "0.0000105"},
             {"0.000011", "0.0000098", "0.000014", "0.000012", "0.0000101"}}};
}

// Indexed directly by the kind value in everyResultShownWhole_data, so its six entries must follow
// the kind constants from RegressionLinear, taken as 0, to RegressionTrigonometric.
const char* const KindNames[] = {"linear", "logarithmic", "geometric", "reciprocal", "exponential", "trigonometric"};

} // namespace

// Qt Test calls initTestCase once, init before and cleanup after every data row of each test, and
// cleanupTestCase at the end; the fixture provides the window pointers, chosenFile_, dir_ and the
// message lists.
class TestResultDigits : public QObject, private TToolWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyShownDigitHolds_data();
    void everyShownDigitHolds();
    void everyResultShownWhole_data();
    void everyResultShownWhole();

private:
    // The problems of one shown result, named.
    void Check(QStringList& problems, const QString& what, const QString& shown, const QString& exact,
               int significant = 0);
    void CheckStatisticsWindow(QStringList& problems, const QStringList& xs, const QStringList& expected);
    void CheckSeriesWindow(QStringList& problems, const QStringList& xs, const QStringList& ys,
                           const QStringList& expectedX, const QStringList& expectedY);
    void CheckRegressionWindow(QStringList& problems, const QStringList& xs, const QStringList& ys,
                               const QStringList& expected);
    // Opens the tool with the values and calculates; its result labels.
    QList<QLabel*> ShownResults(const QString& tool, int kind, const QStringList& xs, const QStringList& ys);
};

// Every window's file dialog hook returns chosenFile_, ignoring its arguments, so each ffnen1Click
// opens the file the test wrote last without a dialog. The lambdas capture this, so they must be
// cleared before the object goes.
void TestResultDigits::initTestCase() {
    SetUp(TStatisticsWindow::FileDialogHook);
    TSeriesOfMeasurementsWindow::FileDialogHook = [this](const QString&, bool) { return chosenFile_; };
    TRegressionWindow::FileDialogHook = [this](const QString&, bool) { return chosenFile_; };
    TCorrelationWindow::FileDialogHook = [this](const QString&, bool) { return chosenFile_; };
}

// The three hooks set here are cleared here; the statistics hook is handed back to TearDown, the
// counterpart of SetUp.
void TestResultDigits::cleanupTestCase() {
    TSeriesOfMeasurementsWindow::FileDialogHook = nullptr;
    TRegressionWindow::FileDialogHook = nullptr;
    TCorrelationWindow::FileDialogHook = nullptr;
    TearDown(TStatisticsWindow::FileDialogHook);
}

// Every data row starts from the fixture's Reset, so no state is carried over from the row before.
void TestResultDigits::init() {
    Reset();
}

// answer_ is set to No before the windows close; after FlushReleases all four window pointers must
// be null, so a window that stays open or is not released fails the row.
void TestResultDigits::cleanup() {
    answer_ = QMessageBox::No;
    for (QWidget* w :
         QList<QWidget*>{StatisticsWindow, SeriesOfMeasurementsWindow, RegressionWindow, CorrelationWindow})
        if (w) w->close();
    FlushReleases();
    QVERIFY(!StatisticsWindow && !SeriesOfMeasurementsWindow && !RegressionWindow && !CorrelationWindow);
}

// Only collects a named problem; the test decides at its end whether anything was found, so one
// failure lists every wrong digit.
void TestResultDigits::Check(QStringList& problems, const QString& what, const QString& shown, const QString& exact,
                             int significant) {
    if (const QString problem = DigitsProblem(shown, exact, significant); !problem.isEmpty())
        problems << what + QStringLiteral(": ") + problem;
}

// Each row: the x and y values as written; the exact statistics of the x and of the y values (minimum, maximum,
// mean, median, variance, standard deviation, mean error, geometric, harmonic and quadratic mean, coefficient of
// variation); M, N and r of the six regression kinds in turn (empty where the fit has no result); the values of
// the correlation formula Y-X at the points and their variance.
void TestResultDigits::everyShownDigitHolds_data() {
    // The regression list holds three entries per kind, 18 in all, and the correlation list holds
    // one value per point followed by their variance.
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<QStringList>("statisticsX");
    QTest::addColumn<QStringList>("statisticsY");
    QTest::addColumn<QStringList>("regression");
    QTest::addColumn<QStringList>("correlation");

    // The values the statistics window once showed a variance of 0.06276443678 for.
    QTest::newRow("a million") << QStringList{"1000000.1", "1000000.2", "1000000.4", "1000000.7", "1000000.123456"}
                               << QStringList{"2000000.25", "2000000.43", "2000000.81", "2000001.38", "2000000.301234"}
                               << QStringList{"1000000.1",
                                              "1000000.7",
                                              "1000000.3046912",
                                              "1000000.2",
                                              "0.0627644367872",
                                              "0.25052831534020261319416566142605657212491967560142",
                                              "0.11203966867783927894419462185667273472675938346225",
                                              "1000000.3046911748942360655374776435425142662617597",
                                              "1000000.3046911497884752619863417604312799352259069",
                                              "1000000.3046912251057670653733907811331444339857747",
                                              "0.00000025052823900645283643124318578685280290579493487127"}
                               << QStringList{"2000000.25",
                                              "2000001.38",
                                              "2000000.6342468",
                                              "2000000.43",
                                              "0.2218242265512",
                                              "0.47098219345448719416175612221391795992931061219268",
                                              "0.21062964015123797386048581591502271254673798526171",
                                              "2000000.6342467556351740587934525597556128588419291",
                                              "2000000.6342467112703534174945312930785651446240644",
                                              "2000000.6342468443648312411133843323410119037499405",
                                              "0.00000023549102204753001589319781900202974545637552583598"}
                               << QStringList{"1.8798147323590997087413755980980874133432122008748",
                                              "120185.32912469371108570322584169195143281612268590",
                                              "0.99992489014370454452300267229382269678142390510474",
                                              "1879815.4797983342112173415116545320457494271731657",
                                              "-23970610.546694863779958288610549403307243397932726",
                                              "0.99992488953413269876168612974611338547872926029835",
                                              "0.93990735813347063917020256492282791359966240083731",
                                              "4.5876033395749651292728183462881737329182129714788",
                                              "0.99992489008020084193881108093745776421601907706298",
                                              "-1879816227237.7910549844219744655025158015497954007",
                                              "3879816.2887213979027440550265040424141344658835693",
                                              "-0.99992488892455478303917812849536374839125164938867",
                                              "1.0000009399074261267079523188498989228083837456286",
                                              "781328.36707039717378528020236334266868652924781764",
                                              "0.99992489068976705452778904750372490601476302805717",
                                              "1.9076325373332672787530568715719355967833216711489",
                                              "2000000.7355073018158624025996713087880307693645131",
                                              "0.99990795429377082232673219683185317528238033300150"}
                               << QStringList{"1000000.15", "1000000.23",     "1000000.41",
                                              "1000000.68", "1000000.177778", "0.0486176374568"};

    // An even count, so the median is the mean of the middle two: (1234567.234567 +
    // 1234567.345678) / 2 = 1234567.2901225, equal to the mean here.
    QTest::newRow("a million, six decimals")
        << QStringList{"1234567.123456", "1234567.234567", "1234567.345678", "1234567.456789"}
        << QStringList{"2345678.987654", "2345678.876543", "2345678.765432", "2345678.654320"}
        << QStringList{"1234567.123456",
                       "1234567.456789",
                       "1234567.2901225",
                       "1234567.2901225",
                       "0.020576090535",
                       "0.14344368419348409917638445261174073438641892119888",
                       "0.071721842096742049588192226305870367193209460599442",
                       "1234567.2901224937500094062435262776314176446476152",
                       "1234567.2901224875000188124870436959101165832211998",
                       "1234567.2901225062499905937564218318740870768739272",
                       "0.00000011618944171058581389017498625789307812442286489596"}
        << QStringList{"2345678.65432",
                       "2345678.987654",
                       "2345678.82098725",
                       "2345678.8209875",
                       "0.02057620164625",
                       "0.14344407149216728782666576994089888811600652562795",
                       "0.071722035746083643913332884970449444058003262813975",
                       "2345678.8209872467105148631995858963522843923929456",
                       "2345678.8209872434210297263986095564529053239821810",
                       "2345678.8209872532894851367998455936683266058144758",
                       "0.000000061152477572268186461880575302465019549713091188458"}
        << QStringList{"-1.0000027000027000027000027000027000027000027000027",
                       "3580249.4444447666657666657666657666657666657666658",
                       "-0.99999999999757000826198778923752449862683508922219",
                       "-1234570.6234574078324245766022489097867637040705722",
                       "19662051.687808984519338858684770755083093273563990",
                       "-0.99999999999748819844286873655755883135974189915379",
                       "-0.52631699293678555910874647338401277012282136716222",
                       "3769955993.9676271340949202071288373538920904025583",
                       "-0.99999999999744448973298035040776489524473779531487",
                       "1524160509066.5095828977615293287370651095618449764",
                       "1111108.1975299493342470542288756046103050166602623",
                       "0.99999999999740476862684388229137360109985804073928",
                       "0.99999957368311556700138307539320863397841326737711",
                       "3970499.1959445557985809208022139048458730823372537",
                       "-0.99999999999752715218591784079418704892390586737451",
                       "1.0076765537910795390055923636123465595856503422570",
                       "2345678.7381671166606383604649655096002149299384325",
                       "0.99999068501186968168361912015621500454377082991288"}
        << QStringList{"1111111.864198", "1111111.641976", "1111111.419754", "1111111.197531", "0.08230458436225"};

    // Ten integer digits are over the entry's eight, so the statistics window reads these values
    // from a file. Median: (.345678 + .456789) / 2 gives 1000000000.4012335; Y-X at the first
    // point is 2.864198.
    QTest::newRow("a thousand million, six decimals")
        << QStringList{"1000000000.123456", "1000000000.234567", "1000000000.345678",
                       "1000000000.456789", "1000000000.567891", "1000000000.678912"}
        << QStringList{"1000000002.987654", "1000000003.876543", "1000000004.765432",
                       "1000000005.654321", "1000000006.543219", "1000000007.432198"}
        << QStringList{"1000000000.123456",
                       "1000000000.678912",
                       "1000000000.4012155",
                       "1000000000.4012335",
                       "0.0431981917227",
                       "0.20784174682363502499066127362265514086486256991998",
                       "0.084851037827772030144979053760179081263885622565343",
                       "1000000000.4012154999820007534560959103179753244058",
                       "1000000000.4012154999640015069121911542524395447877",
                       "1000000000.4012155000179992465439034232981025296317",
                       "0.00000000020784174674024569465140022712024627304069940135882"}
        << QStringList{"1000000002.987654",
                       "1000000007.432198",
                       "1000000005.2098945",
                       "1000000005.2098765",
                       "2.7655255917227",
                       "1.6629869487529660104803907898924904933039290749666",
                       "0.67891157889211414843293899422871929958545757077064",
                       "1000000005.2098944988476976761189578734897442027852",
                       "1000000005.2098944976953953522379584152977629099059",
                       "1000000005.2098945011523023238810847931441506926871",
                       "0.0000000016629869400889794977389869940093797176429287356072"}
        << QStringList{"8.0012170531590185265391625049796010590175480877896",
                       "-7001217051.1593363271308847026142744130341912164838",
                       "0.99999998814823039259365800944220812298458525210895",
                       "8001217056.3689253562422663950336174224624170453759",
                       "-164811348076.24339593316167936524100505055624710164",
                       "0.99999998814821998170055561810465164126914303623616",
                       "8.0012170146838733712760311174055045737396577516845",
                       "9.7509486349814716558201956548842552179199290900925E-64",
                       "0.99999998814830331031417741526736809648582071911735",
                       "-8001217059578832186.9615881294923971856496418271905",
                       "9001217061.5785143853701558747714114139338728409996",
                       "-0.99999998814820957080087290765867487744767205313814",
                       "1.0000000080012170434837034755971375720134175482526",
                       "335054.61503420872870521779607993965164058839064071",
                       "0.99999998814831372115461690559829439749975301109949",
                       "14.274478343124198927206833251560841145052268132884",
                       "999999993.57810744054413732148332727495709016465090",
                       "0.99273616265546361069266284134972168625433212874001"}
        << QStringList{"2.864198", "3.641976", "4.419754", "5.197532", "5.975328", "6.753286", "2.1174475668908"};

    // Millionths at a large offset, where a long double holds no digit of the spread: the standard deviation is 1E-6
    // exactly (a long double's values give 1.000007614E-6), and a variance whose six decimals end just over half a
    // unit (a long double's values round it down). The regression is not checked on them.
    QTest::newRow("millionths at a thousand million")
        << QStringList{"999999999.000001", "999999999.000002", "999999999.000003"}
        << QStringList{"123456789.000001", "123456789.000002", "123456789.000003"}
        << QStringList{"999999999.000001",
                       "999999999.000003",
                       "999999999.000002",
                       "999999999.000002",
                       "0.000000000001",
                       "0.000001",
                       "0.00000057735026918962576450914878050195745564760175127013",
                       "999999999.00000199999999999999966666666633333399967",
                       "999999999.00000199999999999999933333333266666799933",
                       "999999999.00000200000000000000033333333366666600033",
                       "0.000000000000001000000000999998000999996001003994001011991993024"}
        << QStringList{"123456789.000001",
                       "123456789.000003",
                       "123456789.000002",
                       "123456789.000002",
                       "0.000000000001",
                       "0.000001",
                       "0.00000057735026918962576450914878050195745564760175127013",
                       "123456789.00000199999999999999729999997543004351641",
                       "123456789.00000199999999999999459999995086008703283",
                       "123456789.00000200000000000000270000002456995648359",
                       "0.000000000000008100000073709869450758617902018320618756704933892"}
        << NoRegression << QStringList{"-876543210", "-876543210", "-876543210", "0"};
    // Three values, so the median is the middle one, 999999999.123461. The minimum is expected as
    // "999999999", as values and not texts are compared. With NoRegression every kind is skipped.
    // Y-X is 123456789 - 999999999 = -876543210 at the first point.
    QTest::newRow("six decimals at a thousand million, variance just over half a millionth")
        << QStringList{"999999999.000000", "999999999.123461", "999999999.845720"}
        << QStringList{"123456789.000000", "123456789.123461", "123456789.574616"}
        << QStringList{"999999999",
                       "999999999.84572",
                       "999999999.32306033333333333333333333333333333333333",
                       "999999999.123461",
                       "0.20869050000033333333333333333333333333333333333333",
                       "0.45682655351931254974976006813436729840072284622106",
                       "0.26374893364734408175227907164919173523372879956711",
                       "999999999.32306033326376983329736608583751379776278",
                       "999999999.323060333194206333272632994495944087389",
                       "999999999.32306033340289683338053473697614407328987",
                       "0.00000000045682655382855656482294520627342355202038542771789"}
        << QStringList{"123456789",
                       "123456789.574616",
                       "123456789.23269233333333333333333333333333333333333",
                       "123456789.123461",
                       "0.091494500000333333333333333333333333333333333333333",
                       "0.30248057788944620656125430983809559455621134201755",
                       "0.17463724306910533045062510257645239147257841565254",
                       "123456789.23269233308629818174009449399470957110192",
                       "123456789.23269233283926303033692289138098652374815",
                       "123456789.23269233358036848511663940865538745670179",
                       "0.0000000024500926985824037562256006906178542366057978772518"}
        << NoRegression << QStringList{"-876543210", "-876543210", "-876543210.271104", "0.024499126272"};
    // Single integer digits, so the statistics window takes these values through its entry field.
    // The variance 5.3E-12 is given in exponent form, which ReadNumber accepts. Y-X at the first
    // point is 0.000005 - 0.000001 = 0.000004.
    QTest::newRow("millionths") << QStringList{"0.000001", "0.000002", "0.000004", "0.000007", "0.000003"}
                                << QStringList{"0.000005", "0.000003", "0.000009", "0.000008", "0.000006"}
                                << QStringList{"0.000001",
                                               "0.000007",
                                               "0.0000034",
                                               "0.000003",
                                               "5.3E-12",
                                               "0.0000023021728866442676441948415864202018501858302826337",
                                               "0.0000010295630140987000315797369464197549978698801423492",
                                               "0.0000027865180227312197696446117711976655064762770047154",
                                               "0.0000022459893048128342245989304812834224598930481283422",
                                               "0.0000039749213828703581040087193315445486843917410596338",
                                               "0.67710967254243166005730634894711819123112655371579"}
                                << QStringList{"0.000003",
                                               "0.000009",
                                               "0.0000062",
                                               "0.000006",
                                               "5.7E-12",
                                               "0.0000023874672772626643897936464614284075384677860503285",
                                               "0.0000010677078252031311210811523965595710626282287769461",
                                               "0.0000057851550240157632054827775529711694611976703003430",
                                               "0.0000053412462908011869436201780415430267062314540059347",
                                               "0.0000065574385243020006523441099976360016279269663198838",
                                               "0.38507536730042974028929781635942057072061065327880"}
                                // The exponential kind's factor, e^55042, has no number.
                                << QStringList{"0.73584905660377358490566037735849056603773584905660",
                                               "0.0000036981132075471698113207547169811320754716981132075",
                                               "0.70956019498548894037730334972846256785637157046729",
                                               "0.0000023062838278277157375837808898183658437362487883555",
                                               "0.000035699025521002170362918163828188767008404398444403",
                                               "0.70735365360194359157641437590290535886682933866553",
                                               "0.38618723634213504373484784560447989949035190873128",
                                               "0.00080827884262089861341120047362900777847577703844690",
                                               "0.65124345437906920921642279683337213112451716760168",
                                               "-0.0000000000042168252378567851777666499749624436654982473710566",
                                               "0.0000080774912368552829243865798698047070605908863294942",
                                               "-0.59427562393693467975384379068804775794988642409552",
                                               "",
                                               "",
                                               "",
                                               "0.73584905661221270914922648800962126543539468660216",
                                               "0.0000036981132075293428266285814084076111710271908243332",
                                               "0.70956019498666038409544223795308698485620754289296"}
                                << QStringList{"0.000004", "0.000001", "0.000005", "0.000001", "0.000003", "3.2E-12"};
}

// Results are compared with ten significant digits, both in the result list and in the labels.
void TestResultDigits::CheckStatisticsWindow(QStringList& problems, const QStringList& xs,
                                             const QStringList& expected) {
    // Values are typed only when every text has at most eight characters before its point; a text
    // without a point gives indexOf -1 and counts as typed. "1000000000.123456" has ten, so it
    // goes through a file.
    EnsureForm(StatisticsWindow);
    TStatisticsWindow* w = StatisticsWindow;
    w->show();
    const bool typed =
        std::all_of(xs.begin(), xs.end(), [](const QString& x) { return x.indexOf(u'.') <= EntryIntegerDigits; });
    if (typed) {
        for (const QString& x : xs) {
            w->Ed_Eingabe->SetText(x);
            w->Btn_UebernehmenClick();
        }
    } else {
        // The file holds one value per line with CR LF endings, opened through the hook that
        // returns chosenFile_.
        chosenFile_ = dir_.filePath(QStringLiteral("values.anf"));
        Write(chosenFile_, xs.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        w->ffnen1Click();
    }
    w->Btn_BerechnenClick(w->Btn_Berechnen);
    const QStringList lines = Lines(w->Lb_Ergebnisse);
    // The results are read from the third line on, 11 + 2 = 13 lines in all; any other count is
    // one problem, and the rest of this window's checks are skipped.
    if (lines.size() != ResultCount + 2) {
        problems << QStringLiteral("statistics window: %1 result lines").arg(lines.size());
        return;
    }
    // Each problem is named by the whole result line, so the report shows which result was wrong.
    for (int i = 0; i < ResultCount; ++i)
        Check(problems, QStringLiteral("statistics window, ") + lines[i + 2], LineNumber(lines[i + 2]), expected[i],
              StatisticsDigits);
    const QStringList labels = LabelTexts({w->Lbl_Min, w->Lbl_Max, w->Lbl_Mittel, w->Lbl_Median, w->Lbl_Varianz,
                                           w->Lbl_Standard, w->LbL_Geom, w->LbL_Harmon, w->LbL_Quadrat, w->LbL_Koeff});
    // The ten labels are paired with the results at indices 0 to 5 and 7 to 10, skipping the mean
    // error.
    const QStringList exactLabels = Pick(expected, StatisticsLabelResults);
    for (qsizetype i = 0; i < labels.size(); ++i)
        Check(problems, QStringLiteral("statistics window, label %1").arg(i), labels[i], exactLabels[i],
              StatisticsDigits);
}

// The series window always reads pairs from a file; its list holds the x results and then the y
// results.
void TestResultDigits::CheckSeriesWindow(QStringList& problems, const QStringList& xs, const QStringList& ys,
                                         const QStringList& expectedX, const QStringList& expectedY) {
    EnsureForm(SeriesOfMeasurementsWindow);
    TSeriesOfMeasurementsWindow* w = SeriesOfMeasurementsWindow;
    w->show();
    chosenFile_ = dir_.filePath(QStringLiteral("pairs.mwd"));
    Write(chosenFile_, PairFile(xs, ys));
    w->ffnen1Click();
    w->Btn_BerechnenClick();
    // The numbers of the result lines, the count lines left out: the x results, then the y results.
    QStringList numbers, lines;
    for (const QString& line : Lines(w->Lb_Ergebnisse)) {
        // Count lines and lines with nothing after their last colon are skipped; exactly 22
        // numbers must remain, eleven per column.
        if (line.startsWith(QStringLiteral("Count")) || LineNumber(line).isEmpty()) continue;
        numbers << LineNumber(line);
        lines << line;
    }
    if (numbers.size() != 2 * ResultCount) {
        problems << QStringLiteral("series window: %1 results").arg(numbers.size());
        return;
    }
    const QStringList exact = expectedX + expectedY;
    for (int i = 0; i < numbers.size(); ++i) {
        // The coefficient of variation is written in the general format.
        const bool general = i % ResultCount == ResultCount - 1;
        Check(problems, QStringLiteral("series window, ") + lines[i], numbers[i], exact[i],
              general ? StatisticsDigits : 0);
    }
    // Each column's labels are paired with eight results (0 to 5, 7 and 8) and compared at their
    // written digits.
    for (int column = 0; column < 2; ++column) {
        const QStringList labels = LabelTexts(w->ColumnLabels(column));
        const QStringList exactLabels = Pick(column == 0 ? expectedX : expectedY, SeriesLabelResults);
        for (qsizetype i = 0; i < labels.size(); ++i)
            Check(problems, QStringLiteral("series window, column %1, label %2").arg(column).arg(i), labels[i],
                  exactLabels[i]);
    }
}

// Kind values are used as rows of Lb_Regress_Art, so row order must follow the kind constants.
void TestResultDigits::CheckRegressionWindow(QStringList& problems, const QStringList& xs, const QStringList& ys,
                                             const QStringList& expected) {
    EnsureForm(RegressionWindow);
    TRegressionWindow* w = RegressionWindow;
    w->show();
    chosenFile_ = dir_.filePath(QStringLiteral("pairs.rgf"));
    Write(chosenFile_, PairFile(xs, ys));
    w->ffnen1Click();
    for (int kind = RegressionLinear; kind <= RegressionTrigonometric; ++kind) {
        // The expected list holds M, N and r at 3 * kind, 3 * kind + 1 and 3 * kind + 2: geometric
        // (kind 2) uses 6, 7 and 8. An empty M skips the kind.
        if (expected[3 * kind].isEmpty()) continue;
        w->Lb_Regress_Art->setCurrentRow(kind);
        w->Btn_BerechnenClick();
        const QString function = w->Lbl_Regress->text();
        const QStringList coefficients = Coefficients(kind, function);
        const QString what = QStringLiteral("regression kind %1, %2").arg(kind).arg(function);
        // A function text that does not yield two numbers is one problem, and the next kind is
        // still checked.
        if (coefficients.size() != 2) {
            problems << what + QStringLiteral(": no two coefficients");
            continue;
        }
        Check(problems, what + QStringLiteral(", M"), coefficients[0], expected[3 * kind]);
        Check(problems, what + QStringLiteral(", N"), coefficients[1], expected[3 * kind + 1]);
        Check(problems, what + QStringLiteral(", r"), w->Lbl_Koeff->text(), expected[3 * kind + 2]);
    }
}

// Every tool is checked on the same row before anything fails: statistics, series, regression,
// then the correlation formula.
void TestResultDigits::everyShownDigitHolds() {
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(QStringList, statisticsX);
    QFETCH(QStringList, statisticsY);
    QFETCH(QStringList, regression);
    QFETCH(QStringList, correlation);
    QStringList problems;
    CheckStatisticsWindow(problems, xs, statisticsX);
    CheckSeriesWindow(problems, xs, ys, statisticsX, statisticsY);
    CheckRegressionWindow(problems, xs, ys, regression);

    // The correlation is calculated through EvaluateCorrelation without opening its window; its
    // lines are paired with the leading expected values, and the variance text with the last.
    const TCorrelationValues values = EvaluateCorrelation(QStringLiteral("Y-X"), xs, ys);
    for (qsizetype i = 0; i < values.Lines.size(); ++i)
        Check(problems, QStringLiteral("correlation value %1").arg(i), values.Lines[i].trimmed(), correlation[i]);
    Check(problems, QStringLiteral("correlation variance"), values.VarianceText, correlation.last());

    // Any message or file message shown during the row fails it, even when every digit is right.
    QVERIFY(messages_.isEmpty());
    QVERIFY(FileMessages.isEmpty());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// Rows: the tool (and the regression's kind) with each data set; a regression kind whose function does not take
// the data (a logarithm of a negative x) has no row. Last, the regression the report found cut.
void TestResultDigits::everyResultShownWhole_data() {
    // kind is 0 and unused for statistics, series and correlation rows.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    for (const DataSet& data : LargeAndSmallData()) {
        // A set counts as negative from the sign of its first x text, as the negative set prefixes
        // every value with a minus.
        const bool negative = data.Xs[0].startsWith(u'-');
        for (const char* tool : {"statistics", "series", "correlation"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(tool), QLatin1String(data.Name))))
                << QString::fromLatin1(tool) << 0 << data.Xs << data.Ys;
        for (int kind = RegressionLinear; kind <= RegressionTrigonometric; ++kind) {
            // Kinds that take a logarithm of the data, or need positive values, are left out for
            // the negative set.
            const bool positiveOnly =
                kind == RegressionLogarithmic || kind == RegressionGeometric || kind == RegressionExponential;
            if (negative && positiveOnly) continue;
            QTest::newRow(qPrintable(
                QStringLiteral("regression %1, %2").arg(QLatin1String(KindNames[kind]), QLatin1String(data.Name))))
                << QStringLiteral("regression") << kind << data.Xs << data.Ys;
        }
    }
    // Four x values near five hundred million with small integer y values, fitted logarithmically.
    QTest::newRow("regression logarithmic, 5e8")
        << QStringLiteral("regression") << int(RegressionLogarithmic)
        << QStringList{"500000000.5", "500000001.5", "500000002.75", "500000003.75"}
        << QStringList{"1", "2", "3.5", "4"};
}

// Each branch writes the data to a file, opens it through the hook, calculates and returns the
// labels that should now show results; the lambda casts widgets to labels unchecked.
QList<QLabel*> TestResultDigits::ShownResults(const QString& tool, int kind, const QStringList& xs,
                                              const QStringList& ys) {
    const auto labels = [](const QList<QWidget*>& widgets) {
        QList<QLabel*> list;
        for (QWidget* w : widgets)
            list << static_cast<QLabel*>(w);
        return list;
    };
    // The statistics window always reads from a file here, even for values short enough to be
    // typed.
    if (tool == QLatin1String("statistics")) {
        EnsureForm(StatisticsWindow);
        TStatisticsWindow* w = StatisticsWindow;
        w->show();
        chosenFile_ = dir_.filePath(QStringLiteral("values.anf"));
        Write(chosenFile_, xs.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        w->ffnen1Click();
        w->Btn_BerechnenClick(w->Btn_Berechnen);
        return {w->Lbl_Min,      w->Lbl_Max,  w->Lbl_Mittel, w->Lbl_Median,  w->Lbl_Varianz,
                w->Lbl_Standard, w->LbL_Geom, w->LbL_Harmon, w->LbL_Quadrat, w->LbL_Koeff};
    }
    if (tool == QLatin1String("series")) {
        EnsureForm(SeriesOfMeasurementsWindow);
        TSeriesOfMeasurementsWindow* w = SeriesOfMeasurementsWindow;
        w->show();
        chosenFile_ = dir_.filePath(QStringLiteral("pairs.mwd"));
        Write(chosenFile_, PairFile(xs, ys));
        // The same file is opened once with Rb_1 and once with Rb_2 checked, so both series hold
        // the data and four columns of labels carry results.
        for (QRadioButton* series : {w->Rb_1, w->Rb_2}) {
            series->setChecked(true);
            w->ffnen1Click();
        }
        w->Btn_BerechnenClick();
        QList<QLabel*> all;
        for (int column = 0; column < 4; ++column)
            all << labels(w->ColumnLabels(column));
        return all;
    }
    if (tool == QLatin1String("regression")) {
        EnsureForm(RegressionWindow);
        TRegressionWindow* w = RegressionWindow;
        w->show();
        chosenFile_ = dir_.filePath(QStringLiteral("pairs.rgf"));
        Write(chosenFile_, PairFile(xs, ys));
        w->ffnen1Click();
        // The kind is selected as a row before calculating, as in CheckRegressionWindow.
        w->Lb_Regress_Art->setCurrentRow(kind);
        w->Btn_BerechnenClick();
        return {w->Lbl_Regress, w->Lbl_Koeff};
    }
    // Any tool name not matched above opens the correlation window.
    EnsureForm(CorrelationWindow);
    TCorrelationWindow* w = CorrelationWindow;
    w->show();
    chosenFile_ = dir_.filePath(QStringLiteral("points.mwd"));
    Write(chosenFile_, PairFile(xs, ys));
    w->ffnen1Click();
    // A product grows with the square of the data, a quotient stays near 1.
    w->Ed_Formel1->setText(QStringLiteral("X*Y"));
    // The second formula is turned on, so Lbl_Gleichung2 and Lbl_Var2 carry results for the check.
    w->Chb_Zus2->setChecked(true);
    w->Ed_Formel2->setText(QStringLiteral("Y/X"));
    w->Btn_BerechnenClick();
    return {w->Lbl_Gleichung1, w->Lbl_Var, w->Lbl_Gleichung2, w->Lbl_Var2, w->Lbl_Var3};
}

// Any message fails the row before the labels are measured.
void TestResultDigits::everyResultShownWhole() {
    QFETCH(QString, tool);
    QFETCH(int, kind);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    const QList<QLabel*> results = ShownResults(tool, kind, xs, ys);
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));
    QVERIFY(FileMessages.isEmpty());
    QStringList problems;
    for (QLabel* label : results) {
        // A hidden or empty label fails at once, named by its object name, since there would be no
        // drawn text to measure.
        QVERIFY2(label->isVisibleTo(label->window()) && !label->text().isEmpty(), qPrintable(label->objectName()));
        // Cut labels are gathered with their text, so one failure lists every label that does not
        // show its result whole.
        if (const QString problem = CutProblem(label); !problem.isEmpty())
            problems << QStringLiteral("%1 \"%2\" %3").arg(label->objectName(), label->text(), problem);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// QTEST_MAIN creates the application and runs the slots; the moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestResultDigits)
#include "tst_resultdigits.moc"
