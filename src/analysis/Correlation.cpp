#include "analysis/Correlation.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QValidator>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/ExactDecimal.h"
#include "analysis/ExactFormula.h"
#include "analysis/ExactText.h"
#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "analysis/SeriesFile.h"
#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_formula.h"
#include "frame/func_graphslots.h"
#include "frame/func_messages.h"
#include "platform/TabListBox.h"

QStringList CorrelationX;
QStringList CorrelationY;
QStringList CorrelationValid;

QPointer<TCorrelationWindow> CorrelationWindow;
std::function<QString(const QString& title, bool save)> TCorrelationWindow::FileDialogHook;

namespace {

// A formula in a column of the results: the label keeps the whole formula (the print and the graph read it); on
// the screen what does not fit the column ends in an ellipsis instead of running into the variance. The formula's
// field above shows it whole.
class ColumnLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect r = contentsRect();
        style()->drawItemText(&painter, r, int(alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideRight, r.width()), foregroundRole());
    }
};

const QString WindowCaption = QStringLiteral("Correlation between measured values");
const QString EntryMask = QStringLiteral("#9999,999;1; ");
const QString FileFilter = QStringLiteral("Files *.mwd (*.mwd)");
const QString OpenTitle = QStringLiteral("Open file");
const QString SaveTitle = QStringLiteral("Save file");
const QString NoValueLine = QStringLiteral(" ----");
const QString NoResultText = QStringLiteral("no result: fewer than two values");
const QString NoProbableText = QStringLiteral("----");

constexpr int MsgFileExists = 6;
constexpr int MsgTooFewValues = 22;
constexpr int MsgTooManyInputs = 39;
// A calculation needs at least this many points.
constexpr int MinPoints = 2;

// Point lines: a blank, x, tab, y; points of files with six decimals, every one of them a digit of the value.
constexpr int ListTabWidth = 60;
constexpr int FileLinePrecision = 18;
constexpr int FileLineDecimals = 6;
// The variances: ten significant digits.
constexpr int VariancePrecision = 10;
// The examples: formulas and points "x;y|x;y|...", written with a point.
struct CorrelationExample {
    const char* Formula1;
    const char* Formula2;
    bool Second;
    const char* Points;
};
const CorrelationExample Examples[2] = {
    {"Y/X", "", false,
     "0.200;0.650|0.950;3.000|1.700;5.000|1.850;5.300|2.100;6.000|2.400;7.000|2.550;7.200|2.700;8.000|"
     "2.950;9.000|3.000;9.100|3.100;9.200|3.300;10.000"},
    // y = 5 sin x, x in radians.
    {"Y/SIN(X)", "Y/X^2", true,
     "-10.000;2.700|-9.500;0.370|-9.000;-2.100|-8.500;-4.000|-8.000;-5.000|-7.500;-4.700|-7.000;-3.300|"
     "-6.500;-1.100|-6.000;1.400|-5.500;3.500|-5.000;4.800|-4.500;4.900|-4.000;3.800|-3.500;1.800|"
     "-3.000;-0.700|-2.500;-3.000|-2.000;-4.500|-1.500;-5.000|-1.000;-4.200|-0.500;-2.400|-0.100;-0.500|"
     "0.100;0.500|0.500;2.400|1.000;4.200|1.500;5.000|2.000;4.500|2.500;3.000|3.000;0.700|3.500;-1.800|"
     "4.000;-3.800|4.500;-4.900|5.000;-4.800|5.500;-3.500|6.000;-1.400|6.500;1.100|7.000;3.300|"
     "7.500;4.700|8.000;5.000|8.500;4.000|9.000;2.100|9.500;-0.370|10.000;-2.700"},
};

QString PointLine(const QString& x, const QString& y) {
    return QLatin1Char(' ') + x + QLatin1Char('\t') + y;
}

QStringList ListLines(const QListWidget* box) {
    QStringList lines;
    for (int i = 0; i < box->count(); ++i)
        lines << box->item(i)->text();
    return lines;
}

// Formula edits show upper case only.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

const WindowRegistrar registerCorrelationWindow(QStringLiteral("ZusammenhangvonMewertreihen1"),
                                                FormWindow(WindowCaption, CorrelationWindow));

TSimFrameRow CorrelationWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 0;
    row.Caption = WindowCaption;
    row.HelpContext = TCorrelationWindow::HelpContextNumber;
    row.ClientSize = QSize(743, 493);
    row.ClientBox = 5;
    row.FrameLeft = 12;
    row.Background = TSimBackground::Direct;
    row.DirectFrameSize = QSize(714, 425);
    row.DirectBackgroundSize = QSize(814, 525);
    // AbPanel1 results, AbPanel2 points and formulas, AbPanel4 commands.
    row.Panels = {
        QRect(24, 347, 500, 128), QRect(24, 75, 690, 264), QRect(), QRect(532, 347, 182, 128), QRect(), QRect()};
    row.Scene = TSimBoxPlace{0, 0, {}, 0};
    row.WritePlotOrigin = false;
    row.CloseButton = {4, QRect(36, 72, 110, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    row.CloseResult = mrCancel;
    return row;
}

// What is wrong with a correlation formula, in the words of the window ("Correlation type 1"); empty when
// the formula can be calculated. The values are not at fault here, so the message speaks of the formula.
QString FormulaProblem(const QString& formula, int number) {
    const QString type = QStringLiteral("Correlation type %1").arg(number);
    if (formula.isEmpty()) return QStringLiteral("%1: enter a formula in X and Y, for example Y/X !").arg(type);
    const bool hasX = formula.contains(u'X'), hasY = formula.contains(u'Y');
    if (!hasX || !hasY) {
        const QString missing = !hasX && !hasY ? QStringLiteral("neither X nor Y")
                                : hasX         ? QStringLiteral("no Y")
                                               : QStringLiteral("no X");
        return QStringLiteral("%1: the formula %2 contains %3. A correlation formula is written in X and Y, "
                              "for example Y/X !")
            .arg(type, formula, missing);
    }
    if (!CheckFormula({QStringLiteral("X"), QStringLiteral("Y")}, formula))
        return QStringLiteral("%1: the formula %2 is not a valid formula !").arg(type, formula);
    return {};
}

void ShowErrorText(const QString& text) {
    if (MessageWindow) {
        MessageWindow->bsSkinMessage1->MessageDlg(text, mtError, mbOK, 0);
        return;
    }
    TbsSkinMessage message;
    message.MessageDlg(text, mtError, mbOK, 0);
}

// The declaration message with what the calculation needs.
void ShowTooFewPoints(int count) {
    ShowMsgWith(
        MsgTooFewValues, {},
        {QStringLiteral("At least %1 measuring points are needed; the list holds %2.").arg(MinPoints).arg(count)},
        mtError);
}

} // namespace

// ---------------------------------------------------------------- the calculation

namespace {

// Values that are not rational in the points are enclosed in intervals of this many bits at first, twice as many
// at each further pass, up to the last: a value so close to a place where its text changes that an interval within
// the stated bound (SettledByBound), or the last one, holds the place is taken as the shortest decimal within it
// (the tie, the zero or the whole number it is). Points written across the whole long double range (2^-16445 to
// 2^16384) cancel in a difference such as (X*PI+SIN(Y))-X*PI only at as many bits as that range spans: the last
// precision covers it, so that no text is left to the shortest decimal of a wide interval.
constexpr mpfr_prec_t FirstPrecision = 64;
constexpr mpfr_prec_t LastPrecision = mpfr_prec_t(1) << 16;

// One formula value: exact (Lo = Hi), or within [Lo, Hi].
struct PointValue {
    bool Read = false;   // x and y are numbers
    bool Pending = true; // the value or its text is not decided yet
    bool Valid = false;
    bool Exact = false;
    mpfr_prec_t Precision = 0; // the precision the interval was worked out at
    mpq_class X, Y, Lo, Hi;
    QString Text;
};

bool GoOn(const TCorrelationProgress& progress, qsizetype done, qsizetype total) {
    return !progress || progress(done, total);
}

// What the evaluation of one value asks after each of its steps: the progress, every CorrelationValueLookMs. A long
// formula at a high precision takes seconds for one value.
std::function<bool()> InsideValue(const TCorrelationProgress& progress, qsizetype done, qsizetype total) {
    if (!progress) return {};
    return [&progress, done, total, asked = std::chrono::steady_clock::now()]() mutable {
        const auto now = std::chrono::steady_clock::now();
        if (now - asked < std::chrono::milliseconds(CorrelationValueLookMs)) return true;
        asked = now;
        return progress(done, total);
    };
}

// The point's value at the precision given; its text where the interval decides it. False where the progress
// stopped it.
bool EvaluatePoint(const ExactFormula& f, PointValue& v, mpfr_prec_t precision, const std::function<bool()>& goOn) {
    FormulaValue value;
    const FormulaOutcome outcome = f.Evaluate(v.X, v.Y, precision, value, goOn);
    if (outcome == FormulaOutcome::Stopped) return false;
    if (outcome == FormulaOutcome::NoValue) {
        v.Pending = false;
        v.Valid = false;
        return true;
    }
    if (outcome == FormulaOutcome::Undecided) return true;
    v.Valid = true;
    v.Exact = value.Exact;
    v.Precision = precision;
    v.Lo = value.Exact ? value.Q : value.Lo.Exact();
    v.Hi = value.Exact ? value.Q : value.Hi.Exact();
    if (v.Exact || DisplayKey(v.Lo) == DisplayKey(v.Hi)) {
        v.Pending = false;
        v.Text = ExactDisplayText(v.Lo, DecimalSign());
    } else if (SettledByBound(precision, v.Lo, v.Hi)) {
        v.Pending = false;
        v.Text = ExactDisplayText(ShortestDecimalIn(v.Lo, v.Hi), DecimalSign());
    }
    return true;
}

// A value's interval at the precision given: an exact value within binary ends of that precision, so that sums of a
// thousand values with unlike denominators stay the size of the precision (the exact sum is the last resort).
void Ends(const PointValue& v, mpfr_prec_t precision, mpq_class& lo, mpq_class& hi) {
    if (!v.Exact) {
        lo = v.Lo;
        hi = v.Hi;
        return;
    }
    MpfrNumber end(precision);
    mpfr_set_q(end.get(), v.Lo.get_mpq_t(), MPFR_RNDD);
    lo = end.Exact();
    mpfr_set_q(end.get(), v.Lo.get_mpq_t(), MPFR_RNDU);
    hi = end.Exact();
}

// Mean and variance, sum of (value - mean)^2 / (count - 1), enclosed.
struct MomentBounds {
    mpq_class MeanLo, MeanHi, VarianceLo, VarianceHi;
};

// Values narrowed to tens of thousands of bits take a while to add up: goOn is asked after each; false when it stops.
bool VarianceBounds(const std::vector<PointValue>& values, mpfr_prec_t precision, const std::function<bool()>& goOn,
                    MomentBounds& m) {
    const int n = int(values.size());
    std::vector<mpq_class> los(values.size()), his(values.size());
    mpq_class sumLo = 0, sumHi = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        Ends(values[i], precision, los[i], his[i]);
        sumLo += los[i];
        sumHi += his[i];
        if (goOn && !goOn()) return false;
    }
    m = MomentBounds();
    m.MeanLo = sumLo / n;
    m.MeanHi = sumHi / n;
    for (size_t i = 0; i < values.size(); ++i) {
        if (goOn && !goOn()) return false;
        // v - mean lies in [v.Lo - meanHi, v.Hi - meanLo]; its square from the smaller to the larger magnitude.
        const mpq_class a = los[i] - m.MeanHi, b = his[i] - m.MeanLo;
        const mpq_class smallest = sgn(a) <= 0 && sgn(b) >= 0 ? mpq_class(0) : std::min(abs(a), abs(b));
        const mpq_class largest = std::max(abs(a), abs(b));
        m.VarianceLo += smallest * smallest;
        m.VarianceHi += largest * largest;
    }
    m.VarianceLo /= n - 1;
    m.VarianceHi /= n - 1;
    return true;
}

// The formula's value at each point, each to the precision its text needs; nothing when the progress stops it.
std::optional<std::vector<PointValue>> PointValues(const ExactFormula& f, bool parsed, const QStringList& xs,
                                                   const QStringList& ys, const TCorrelationProgress& progress) {
    const qsizetype n = std::min(xs.size(), ys.size());
    std::vector<PointValue> points{size_t(n)};
    for (qsizetype i = 0; i < n; ++i) {
        PointValue& v = points[size_t(i)];
        // The texts the program reads as numbers, each the exact decimal it writes.
        long double unused = 0;
        v.Read = parsed && TryStrToFloat(xs.at(i), unused) && TryStrToFloat(ys.at(i), unused) &&
                 ReadExactDecimal(xs.at(i), v.X) && ReadExactDecimal(ys.at(i), v.Y);
        v.Pending = v.Read;
    }
    // Each value to the precision its text needs; the progress hears every step, as one step at a high precision
    // can take a while.
    for (qsizetype i = 0; i < n; ++i) {
        PointValue& v = points[size_t(i)];
        const std::function<bool()> inside = InsideValue(progress, i, n);
        for (mpfr_prec_t precision = FirstPrecision; v.Pending && precision <= LastPrecision; precision *= 2)
            if (!EvaluatePoint(f, v, precision, inside) || !GoOn(progress, i, n)) return std::nullopt;
        if (!v.Pending) continue;
        // A value still within the edge of a domain counts as none; a text still open is that of the shortest
        // decimal in the interval.
        if (v.Valid) v.Text = ExactDisplayText(ShortestDecimalIn(v.Lo, v.Hi), DecimalSign());
        v.Pending = false;
    }
    return points;
}

} // namespace

struct TCorrelationEnclosure {
    ExactFormula Formula;
    std::vector<PointValue> Values; // the points with a value
    bool Exact = false;             // every value rational in the points
    bool SamePoint = false;         // every value is that of one point: the variance is 0, which no interval tells
    std::optional<mpq_class> ExactMean, ExactVariance;

    // Mean and variance from the values worked out at this precision at least; false when the progress stops it.
    bool Moments(mpfr_prec_t precision, const TCorrelationProgress& progress, MomentBounds& out) {
        const qsizetype n = qsizetype(Values.size());
        const std::function<bool()> inside = InsideValue(progress, n, n);
        for (PointValue& v : Values) {
            if (v.Exact || v.Precision >= precision) continue;
            FormulaValue value;
            const FormulaOutcome outcome = Formula.Evaluate(v.X, v.Y, precision, value, inside);
            if (outcome == FormulaOutcome::Stopped) return false;
            if (outcome == FormulaOutcome::Value) {
                v.Lo = value.Exact ? value.Q : value.Lo.Exact();
                v.Hi = value.Exact ? value.Q : value.Hi.Exact();
            }
            v.Precision = precision;
            if (!GoOn(progress, n, n)) return false;
        }
        if (!VarianceBounds(Values, precision, inside, out)) return false;
        if (SamePoint) out.VarianceLo = out.VarianceHi = 0;
        return GoOn(progress, n, n);
    }

    // Mean and variance of values that are all exact, exactly: the last resort where the enclosures leave a text or
    // a comparison open.
    void ExactMoments(mpq_class& mean, mpq_class& variance) {
        if (!ExactMean) {
            std::vector<mpq_class> values, squares;
            values.reserve(Values.size());
            squares.reserve(Values.size());
            for (const PointValue& v : Values) {
                values.push_back(v.Lo);
                squares.push_back(v.Lo * v.Lo);
            }
            const mpq_class n = static_cast<unsigned long>(values.size());
            const mpq_class sum = ExactSum(values);
            ExactMean = sum / n;
            ExactVariance = SamePoint ? mpq_class(0) : mpq_class((ExactSum(squares) - sum * *ExactMean) / (n - 1));
        }
        mean = *ExactMean;
        variance = *ExactVariance;
    }
};

TCorrelationValues EvaluateCorrelation(const QString& formula, const QStringList& xs, const QStringList& ys,
                                       const TCorrelationProgress& progress) {
    TCorrelationValues r;
    auto e = std::make_shared<TCorrelationEnclosure>();
    const bool parsed = e->Formula.Parse(formula, RadianMode);
    std::optional<std::vector<PointValue>> points = PointValues(e->Formula, parsed, xs, ys, progress);
    if (!points) {
        r.Stopped = true;
        return r;
    }
    for (PointValue& v : *points) {
        r.Lines << (v.Valid ? QLatin1Char(' ') + v.Text : NoValueLine);
        r.Valid << (v.Valid ? QStringLiteral("1") : QStringLiteral("0"));
        if (v.Valid) e->Values.push_back(std::move(v));
    }
    r.ValidCount = int(e->Values.size());
    if (r.ValidCount < MinPoints) return r;

    // The variance to ten significant digits: the values' intervals narrowed until its text is decided. Values of
    // the same point are one value.
    const std::vector<PointValue>& values = e->Values;
    e->SamePoint = std::all_of(values.begin(), values.end(), [&values](const PointValue& v) {
        return v.X == values.front().X && v.Y == values.front().Y;
    });
    e->Exact = r.Exact = std::all_of(values.begin(), values.end(), [](const PointValue& v) { return v.Exact; });
    const qsizetype total = std::min(xs.size(), ys.size());
    const auto narrowing = [&progress, total](qsizetype, qsizetype) { return GoOn(progress, total, total); };
    // A variance rational in the points is never taken from the bound: it is worked out exactly where the enclosures
    // leave its text open.
    MomentBounds m;
    for (mpfr_prec_t precision = FirstPrecision;; precision *= 2) {
        if (!e->Moments(precision, narrowing, m)) {
            r.Stopped = true;
            return r;
        }
        if (GeneralKey(m.VarianceLo, VariancePrecision) == GeneralKey(m.VarianceHi, VariancePrecision) ||
            (!r.Exact && SettledByBound(precision, m.VarianceLo, m.VarianceHi)) || precision >= LastPrecision)
            break;
    }
    mpq_class mean = (m.MeanLo + m.MeanHi) / 2, variance = m.VarianceLo;
    if (GeneralKey(m.VarianceLo, VariancePrecision) != GeneralKey(m.VarianceHi, VariancePrecision)) {
        if (r.Exact)
            e->ExactMoments(mean, variance);
        else
            variance = ShortestDecimalIn(m.VarianceLo, m.VarianceHi);
    }
    r.HasResult = true;
    r.Mean = mean.get_d();
    r.Variance = variance.get_d();
    r.VarianceText = ExactGeneralText(variance, VariancePrecision, DecimalSign());
    r.Enclosure = std::move(e);
    return r;
}

bool CorrelationValueAt(const QString& formula, const QString& x, const QString& y, long double& value) {
    ExactFormula f;
    const bool parsed = f.Parse(formula, RadianMode);
    const std::optional<std::vector<PointValue>> points = PointValues(f, parsed, {x}, {y}, {});
    if (!points || !points->front().Valid) return false;
    constexpr mpfr_prec_t ExtendedBits = 64;
    MpfrNumber v(ExtendedBits);
    const mpq_class middle = (points->front().Lo + points->front().Hi) / 2;
    mpfr_set_q(v.get(), middle.get_mpq_t(), MPFR_RNDN);
    value = mpfr_get_ld(v.get(), MPFR_RNDN);
    return true;
}

namespace {

// The sign of an enclosed quantity as the texts decide it: exactly where it is rational (exact, asked only where the
// enclosure holds 0), else from the bound precision on an enclosure within the stated bound still holding 0 stands
// for 0, as does one that the last precision leaves open. Nothing while it is open.
std::optional<int> DecidedSign(const mpq_class& lo, const mpq_class& hi, mpfr_prec_t precision,
                               const std::function<int()>& exact) {
    if (sgn(lo) > 0) return 1;
    if (sgn(hi) < 0) return -1;
    if (lo == 0 && hi == 0) return 0;
    if (exact) return exact();
    if (SettledByBound(precision, lo, hi) || precision >= LastPrecision) return sgn(ShortestDecimalIn(lo, hi));
    return std::nullopt;
}

// [lo, hi] squared.
void Squared(const mpq_class& lo, const mpq_class& hi, mpq_class& squareLo, mpq_class& squareHi) {
    const mpq_class a = abs(lo), b = abs(hi);
    squareLo = sgn(lo) <= 0 && sgn(hi) >= 0 ? mpq_class(0) : mpq_class(std::min(a, b) * std::min(a, b));
    squareHi = std::max(a, b) * std::max(a, b);
}

} // namespace

std::optional<int> ProbableCorrelation(const TCorrelationValues& first, const TCorrelationValues& second,
                                       const TCorrelationProgress& progress) {
    TCorrelationEnclosure* const e1 = first.HasResult ? first.Enclosure.get() : nullptr;
    TCorrelationEnclosure* const e2 = second.HasResult ? second.Enclosure.get() : nullptr;
    if (!e1 && !e2) return 0;
    // A spread relative to the mean needs a mean other than 0. Formula 2 varies at most as much as formula 1 where
    // variance2 * mean1^2 <= variance1 * mean2^2, their difference taken relative to the larger product.
    const auto exactMeanSign = [](TCorrelationEnclosure* e) -> std::function<int()> {
        if (!e->Exact) return {};
        return [e] {
            mpq_class mean, variance;
            e->ExactMoments(mean, variance);
            return sgn(mean);
        };
    };
    for (mpfr_prec_t precision = FirstPrecision;; precision *= 2) {
        MomentBounds m1, m2;
        if ((e1 && !e1->Moments(precision, progress, m1)) || (e2 && !e2->Moments(precision, progress, m2)))
            return std::nullopt;
        std::optional<int> sign1 = 0, sign2 = 0;
        if (e1) sign1 = DecidedSign(m1.MeanLo, m1.MeanHi, precision, exactMeanSign(e1));
        if (e2) sign2 = DecidedSign(m2.MeanLo, m2.MeanHi, precision, exactMeanSign(e2));
        if (sign1 && sign2) {
            if (*sign2 == 0) return *sign1 != 0 ? 1 : 0;
            if (*sign1 == 0) return 2;
            mpq_class square1Lo, square1Hi, square2Lo, square2Hi;
            Squared(m1.MeanLo, m1.MeanHi, square1Lo, square1Hi);
            Squared(m2.MeanLo, m2.MeanHi, square2Lo, square2Hi);
            const mpq_class product2Lo = m2.VarianceLo * square1Lo, product2Hi = m2.VarianceHi * square1Hi;
            const mpq_class product1Lo = m1.VarianceLo * square2Lo, product1Hi = m1.VarianceHi * square2Hi;
            const mpq_class scale = std::max(product1Hi, product2Hi);
            if (scale == 0) return 2;
            const std::function<int()> exact = !(e1->Exact && e2->Exact) ? std::function<int()>() : [e1, e2] {
                mpq_class mean1, variance1, mean2, variance2;
                e1->ExactMoments(mean1, variance1);
                e2->ExactMoments(mean2, variance2);
                return cmp(variance2 * mean1 * mean1, variance1 * mean2 * mean2);
            };
            const std::optional<int> difference =
                DecidedSign((product2Lo - product1Hi) / scale, (product2Hi - product1Lo) / scale, precision, exact);
            if (difference) return *difference <= 0 ? 2 : 1;
        }
        if (precision >= LastPrecision) return 2; // not reached: the last precision decides every sign
    }
}

// ---------------------------------------------------------------- the window

TCorrelationWindow::TCorrelationWindow(QWidget* parent) : TSimForm(CorrelationWindowRow(), parent) {
    setObjectName(QStringLiteral("Form304"));
    CreateControls();
    CreateMenus();
    FormCreate();
}

TCorrelationWindow::~TCorrelationWindow() {
    if (CorrelationWindow == this) CorrelationWindow = nullptr;
}

void TCorrelationWindow::CreateControls() {
    auto list = [](QWidget* parent, const char* name, const QRect& r) {
        auto* box = new TTabListBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(r);
        box->SetTabWidth(ListTabWidth);
        box->setFocusPolicy(Qt::ClickFocus);
        return box;
    };
    auto formulaEdit = [](QWidget* parent, const char* name, const QRect& r) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(r);
        e->setValidator(new UpperCaseValidator(e));
        // The window colour: white, whatever the skin gives edits.
        e->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
        return e;
    };

    // Points and formulas.
    QLabel* heading =
        AddNamedLabel(AbPanel2, nullptr, QStringLiteral("Measured values - Correlation between values"), 8, 4);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->adjustSize();

    constexpr int groupTop = 24, groupHeight = 234;
    QGroupBox* values = AddGroupBox(AbPanel2, QStringLiteral("Measured values"), QRect(6, groupTop, 254, groupHeight));
    values->setObjectName(QStringLiteral("GroupBox1"));
    AddNamedLabel(values, nullptr, QStringLiteral("X:"), 8, 23);
    Ed_X = AddMaskEdit(values, QRect(26, 20, 96, 21));
    Ed_X->setObjectName(QStringLiteral("Ed_X"));
    AddNamedLabel(values, nullptr, QStringLiteral("Y:"), 132, 23);
    Ed_Y = AddMaskEdit(values, QRect(150, 20, 96, 21));
    Ed_Y->setObjectName(QStringLiteral("Ed_Y"));
    setTabOrder(Ed_X, Ed_Y);
    Lb_Koord = list(values, "Lb_Koord", QRect(8, 48, 238, 104));
    AddNamedLabel(values, nullptr, QStringLiteral("Count of values:"), 8, 158);
    Lbl_Anz = AddNamedLabel(values, "Lbl_Anz", QString(), 112, 158);
    Lbl_Anz->setMinimumWidth(40);
    constexpr int buttonWidth = 115;
    Btn_Uebernehmen =
        AddNamedButton(values, "Btn_Uebernehmen", QStringLiteral("&Add"), QRect(8, 176, buttonWidth, 25), true);
    Btn_Loeschen =
        AddNamedButton(values, "Btn_Loeschen", QStringLiteral("&Delete"), QRect(131, 176, buttonWidth, 25), false);
    Btn_Ersetzen =
        AddNamedButton(values, "Btn_Ersetzen", QStringLiteral("&Replace"), QRect(8, 204, buttonWidth, 25), false);
    Btn_Alles_Loesch = AddNamedButton(values, "Btn_Alles_Loesch", QStringLiteral("Delete &all"),
                                      QRect(131, 204, buttonWidth, 25), false);

    QGroupBox* type1 =
        AddGroupBox(AbPanel2, QStringLiteral("Correlation type 1:"), QRect(266, groupTop, 206, groupHeight));
    type1->setObjectName(QStringLiteral("GroupBox2"));
    Ed_Formel1 = formulaEdit(type1, "Ed_Formel1", QRect(28, 20, 170, 21));
    ListBox1 = new QListWidget(type1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 48, 190, 178);

    QGroupBox* type2 =
        AddGroupBox(AbPanel2, QStringLiteral("Correlation type 2:"), QRect(478, groupTop, 206, groupHeight));
    type2->setObjectName(QStringLiteral("GroupBox3"));
    Chb_Zus2 = AddCheckBox(type2, QString(), QRect(8, 22, 18, 18), false);
    Chb_Zus2->setObjectName(QStringLiteral("Chb_Zus2"));
    Ed_Formel2 = formulaEdit(type2, "Ed_Formel2", QRect(28, 20, 170, 21));
    ListBox2 = new QListWidget(type2);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setGeometry(8, 48, 190, 178);

    // Results: headings, a row per formula, the probable one.
    QGroupBox* results = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 4, 488, 118));
    results->setObjectName(QStringLiteral("GroupBox4"));
    constexpr int formulaLeft = 104, errorLeft = 280, headingTop = 20, row1 = 42, row2 = 62, row3 = 88;
    Label4 = AddNamedLabel(results, "Label4", QStringLiteral("Type of correlation"), formulaLeft, headingTop);
    Lbl_Fehler = AddNamedLabel(results, "Lbl_Fehler", QStringLiteral("Variances:"), errorLeft, headingTop);
    for (QLabel* l : {Label4, Lbl_Fehler}) {
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        l->adjustSize();
    }
    Lbl_Zushang1 = AddNamedLabel(results, "Lbl_Zushang1", QStringLiteral("Correlation :"), 8, row1);
    constexpr int columnGap = 8, probableLeft = formulaLeft + 36;
    const auto columnLabel = [results](const char* name, int left, int top, int width) {
        auto* label = new ColumnLabel(results);
        label->setObjectName(QString::fromLatin1(name));
        label->move(left, top);
        label->setFixedWidth(width);
        return label;
    };
    Lbl_Gleichung1 = columnLabel("Lbl_Gleichung1", formulaLeft, row1, errorLeft - formulaLeft - columnGap);
    Lbl_Var = AddNamedLabel(results, "Lbl_Var", QString(), errorLeft, row1);
    Lbl_Zushang2 = AddNamedLabel(results, "Lbl_Zushang2", QStringLiteral("Correlation 2:"), 8, row2);
    Lbl_Gleichung2 = columnLabel("Lbl_Gleichung2", formulaLeft, row2, errorLeft - formulaLeft - columnGap);
    Lbl_Var2 = AddNamedLabel(results, "Lbl_Var2", QString(), errorLeft, row2);
    Lbl_Zus = AddNamedLabel(results, "Lbl_Zus", QStringLiteral("Probable correlation:"), 8, row3);
    Lbl_Var3 = columnLabel("Lbl_Var3", probableLeft, row3, results->width() - probableLeft - columnGap);
    QFont probable = Lbl_Var3->font();
    probable.setBold(true);
    Lbl_Var3->setFont(probable);
    for (QLabel* l : {Lbl_Var, Lbl_Var2})
        l->setMinimumWidth(200);
    for (QLabel* l : {Lbl_Zus, Lbl_Zushang2, Lbl_Gleichung1, Lbl_Gleichung2, Lbl_Var, Lbl_Var2, Lbl_Var3})
        l->setVisible(false);

    // Commands.
    Btn_Berechnen =
        AddNamedButton(AbPanel4, "Btn_Berechnen", QStringLiteral("&Calculate"), QRect(36, 12, 110, 25), true);
    Btn_Graph = AddNamedButton(AbPanel4, "Btn_Graph", QStringLiteral("&Graph"), QRect(36, 42, 110, 25), true);
    Btn_Fertig = bsSkinButton2;
    if (Btn_Fertig) Btn_Fertig->setObjectName(QStringLiteral("Btn_Fertig"));
    Chb_Linien = AddCheckBox(AbPanel4, QStringLiteral("Connect points"), QRect(36, 102, 130, 18), false);
    Chb_Linien->setObjectName(QStringLiteral("Chb_Linien"));

    connect(Btn_Uebernehmen, &QPushButton::clicked, this, [this] { Btn_UebernehmenClick(); });
    connect(Btn_Loeschen, &QPushButton::clicked, this, [this] { Btn_LoeschenClick(); });
    connect(Btn_Ersetzen, &QPushButton::clicked, this, [this] { Btn_ErsetzenClick(); });
    connect(Btn_Alles_Loesch, &QPushButton::clicked, this, [this] { Btn_Alles_LoeschClick(); });
    connect(Btn_Berechnen, &QPushButton::clicked, this, [this] { Btn_BerechnenClick(); });
    connect(Btn_Graph, &QPushButton::clicked, this, [this] { Btn_GraphClick(); });
    // The results belong to the formulas they were calculated with.
    ClearResultsOnInputChange({Ed_Formel1, Ed_Formel2, Chb_Zus2}, [this] { ClearResults(); });
    for (TMaskEdit* e : {Ed_X, Ed_Y})
        e->installEventFilter(this);
}

void TCorrelationWindow::CreateMenus() {
    // The frame's "&Close" gives way to the File menu's close item.
    Schlieen1->setVisible(false);
    QAction* printMenu = Drucken1->menuAction();

    Datei1 = AddNamedMenu("Datei1", QStringLiteral("&File"), printMenu);
    ffnen1 = AddNamedMenuItem(Datei1, "ffnen1", QStringLiteral("&Open"));
    M_Speichern = AddNamedMenuItem(Datei1, "M_Speichern", QStringLiteral("Save"));
    M_Speichern->setEnabled(false);
    Datei1->addSeparator();
    Schliessen = AddNamedMenuItem(Datei1, "Schliessen", QStringLiteral("Close"));

    Beispiele1 = AddNamedMenu("Beispiele1", QStringLiteral("&Examples"), printMenu);
    Beispiel1 = AddNamedMenuItem(Beispiele1, "Beispiel1", QStringLiteral("Example &1 numerically"));
    Beispiel3 = AddNamedMenuItem(Beispiele1, "Beispiel3", QStringLiteral("Example &2 numerically"));
    Beispiele1->addSeparator();
    Beispiel2 = AddNamedMenuItem(Beispiele1, "Beispiel2", QStringLiteral("Example &1 graphically"));
    Beispiel4 = AddNamedMenuItem(Beispiele1, "Beispiel4", QStringLiteral("Example &2 graphically"));

    DruckenItem = new QAction(QStringLiteral("Print values and correlations"), Drucken1);
    DruckenItem->setObjectName(QStringLiteral("DruckenItem"));
    Drucken1->insertAction(DarstellunginZwischenablagekopieren1, DruckenItem);
    Drucken1->insertSeparator(DarstellunginZwischenablagekopieren1);

    connect(ffnen1, &QAction::triggered, this, [this] { ffnen1Click(); });
    connect(M_Speichern, &QAction::triggered, this, [this] { M_SpeichernClick(); });
    connect(Schliessen, &QAction::triggered, this, [this] { Close(); });
    connect(Beispiel1, &QAction::triggered, this, [this] { Beispiel1Click(false); });
    connect(Beispiel3, &QAction::triggered, this, [this] { Beispiel3Click(false); });
    connect(Beispiel2, &QAction::triggered, this, [this] { Beispiel1Click(true); });
    connect(Beispiel4, &QAction::triggered, this, [this] { Beispiel3Click(true); });
    connect(DruckenItem, &QAction::triggered, this, [this] { Drucken1Click(); });
}

// ---------------------------------------------------------------- creation, activation, keys, closing

void TCorrelationWindow::FormCreate() {
    GraphSlot = uint8_t(GraphSlotFor(GraphOpener::Correlation));
    CorrelationX.clear();
    CorrelationY.clear();
    CorrelationValid.clear();
    SetUpNumberEdits({Ed_X, Ed_Y}, EntryMask);
    Ed_X->SetText(QStringLiteral("1"));
    Ed_Y->SetText(QStringLiteral("2"));
    NormalizeMaskEdits({Ed_X, Ed_Y});
    SaveGraphSnapshot();
    Lbl_Anz->setText(QString());
    ShowText(Lbl_Zushang1, QStringLiteral("Correlation :"));
    if (Btn_Fertig) Btn_Fertig->setFocus();
}

void TCorrelationWindow::FormActivate() {
    SetMainStatusText(1, QStringLiteral(" ") + WindowCaption);
}

void TCorrelationWindow::changeEvent(QEvent* event) {
    TSimForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !Closed()) FormActivate();
}

bool TCorrelationWindow::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter moves on between the two fields; it never adds a point.
        QWidget* from = focusWidget();
        if (from == Ed_X) {
            Ed_Y->setFocus();
            return true;
        }
        if (from == Ed_Y) {
            Ed_X->setFocus();
            return true;
        }
    }
    return false;
}

bool TCorrelationWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && (watched == Ed_X || watched == Ed_Y))
        SelectAllIfMaskEdit(static_cast<QWidget*>(watched));
    return TSimForm::eventFilter(watched, event);
}

bool TCorrelationWindow::FormCloseQuery() {
    return ChangesSettled();
}

void TCorrelationWindow::FormClose() {
    CorrelationX.clear();
    CorrelationY.clear();
    CorrelationValid.clear();
    if (CorrelationWindow == this)
        ReleaseForm(this, CorrelationWindow);
    else
        ReleaseForm(this);
}

// ---------------------------------------------------------------- points

void TCorrelationWindow::SetEditButtons(bool enabled) {
    SetControlsEnabled({Btn_Loeschen, Btn_Ersetzen, Btn_Alles_Loesch}, {M_Speichern}, enabled);
}

void TCorrelationWindow::ShowCount() {
    Lbl_Anz->setText(QString::number(Lb_Koord->count()));
}

void TCorrelationWindow::AddPoint(const QString& x, const QString& y) {
    Lb_Koord->addItem(PointLine(x, y));
    CorrelationX << x;
    CorrelationY << y;
}

bool TCorrelationWindow::EntryPoint(QString& x, QString& y) {
    x = RemoveBlanks(Ed_X->Text());
    y = RemoveBlanks(Ed_Y->Text());
    for (const QString& t : {x, y}) {
        if (SeriesValueText(t).isEmpty()) {
            ShowMessage(QStringLiteral("'%1' is not a valid number !").arg(t));
            return false;
        }
    }
    return true;
}

void TCorrelationWindow::Btn_UebernehmenClick() {
    if (!NormalizeMaskEdits({Ed_X, Ed_Y})) return;
    Lb_Koord->setFocus();
    if (Lb_Koord->count() >= MaxPoints) {
        ShowMsg(MsgTooManyInputs, {QString::number(MaxPoints)}, mtError, 0);
        return;
    }
    QString x, y;
    if (!EntryPoint(x, y)) return;
    SetEditButtons(true);
    AddPoint(x, y);
    unsaved_ = true;
    ClearResults();
    Lb_Koord->setCurrentRow(Lb_Koord->count() - 1);
    ShowCount();
}

void TCorrelationWindow::Btn_LoeschenClick() {
    NormalizeMaskEdits({Ed_X, Ed_Y});
    Lb_Koord->setFocus();
    const int k = Lb_Koord->currentRow();
    if (k >= 0 && k < CorrelationX.size() && k < CorrelationY.size()) {
        CorrelationX.removeAt(k);
        CorrelationY.removeAt(k);
        unsaved_ = true;
        ClearResults();
        delete Lb_Koord->takeItem(k);
        if (Lb_Koord->count() > 0) Lb_Koord->setCurrentRow(k > 0 ? k - 1 : 0);
    }
    if (Lb_Koord->count() == 0) SetEditButtons(false);
    ShowCount();
}

void TCorrelationWindow::Btn_ErsetzenClick() {
    if (!NormalizeMaskEdits({Ed_X, Ed_Y})) return;
    const int k = Lb_Koord->currentRow();
    if (k < 0 || k >= CorrelationX.size() || k >= CorrelationY.size()) return;
    QString x, y;
    if (!EntryPoint(x, y)) return;
    CorrelationX[k] = x;
    CorrelationY[k] = y;
    unsaved_ = true;
    ClearResults();
    Lb_Koord->item(k)->setText(PointLine(x, y));
    Lb_Koord->setCurrentRow(k);
}

void TCorrelationWindow::Btn_Alles_LoeschClick() {
    NormalizeMaskEdits({Ed_X, Ed_Y});
    if (!ChangesSettled()) return;
    if (!CorrelationX.isEmpty()) unsaved_ = true;
    ClearPoints();
}

void TCorrelationWindow::ClearPoints() {
    CorrelationX.clear();
    CorrelationY.clear();
    Lb_Koord->clear();
    ClearResults();
    SetEditButtons(false);
    Lbl_Anz->setText(QStringLiteral("0"));
}

void TCorrelationWindow::ClearResults() {
    SetLabelsVisible(false, {Lbl_Zus, Lbl_Zushang2, Lbl_Var, Lbl_Var2, Lbl_Gleichung1, Lbl_Gleichung2, Lbl_Var3});
    ShowText(Lbl_Zushang1, QStringLiteral("Correlation :"));
    ShowText(Lbl_Fehler, QStringLiteral("Variances:"));
    CorrelationValid.clear();
    ListBox1->clear();
    ListBox2->clear();
}

// ---------------------------------------------------------------- calculation and graph

bool TCorrelationWindow::Btn_BerechnenClick() {
    const QString formula1 = Ed_Formel1->text().trimmed();
    const QString formula2 = Ed_Formel2->text().trimmed();
    const bool second = Chb_Zus2->isChecked();
    calculationCancelled_ = false;
    // What every calculation that is not cancelled does first.
    const auto begin = [&] {
        Ed_Formel1->setText(formula1);
        Ed_Formel2->setText(formula2);
        ShowText(Lbl_Fehler, QStringLiteral("Variances:"));
        if (!second) {
            Lbl_Gleichung2->setText(formula2);
            SetLabelsVisible(false, {Lbl_Zus, Lbl_Zushang2, Lbl_Gleichung2, Lbl_Var3, Lbl_Var2});
            ShowText(Lbl_Zushang1, QStringLiteral("Correlation :"));
            ShowText(Lbl_Fehler, QStringLiteral("Variance:"));
        }
        // Marks of an earlier calculation would not fit the points any more.
        CorrelationValid.clear();
    };
    if (Lb_Koord->count() < MinPoints) {
        begin();
        ShowTooFewPoints(Lb_Koord->count());
        return false;
    }
    RadianMode = true;
    PlotPointCount = 0;
    for (int number = 1; number <= (second ? 2 : 1); ++number) {
        const QString problem = FormulaProblem(number == 1 ? formula1 : formula2, number);
        if (!problem.isEmpty()) {
            begin();
            ShowErrorText(problem);
            return false;
        }
    }

    // The values, their variances and the probable formula are worked out before anything is shown: a Cancel leaves
    // the window as it was.
    const QStringList xs = CorrelationX, ys = CorrelationY;
    const qsizetype count = std::min(xs.size(), ys.size());
    // One dialog for the whole command; each part names itself, so that the user sees what a Cancel stops.
    WorkProgress progress(this, ProgressDelayMs);
    const auto part = [&progress](const QString& text, qsizetype total) -> TCorrelationProgress {
        progress.Step(text, total);
        return [&progress](qsizetype done, qsizetype) { return progress.Show(done); };
    };
    const TCorrelationValues r1 = EvaluateCorrelation(formula1, xs, ys, part(PartText(1), count));
    TCorrelationValues r2;
    std::optional<int> probable = 1;
    if (!r1.Stopped && second) {
        r2 = EvaluateCorrelation(formula2, xs, ys, part(PartText(2), count));
        // The comparison narrows the values as far as it needs: no amount is known beforehand.
        probable = r2.Stopped ? std::nullopt : ProbableCorrelation(r1, r2, part(PartText(3), 0));
    }
    progress.Close();
    calculationCancelled_ = r1.Stopped || !probable;
    if (calculationCancelled_) {
        ShowMessage(WorkProgress::CancelledText());
        return false;
    }

    begin();
    SetLabelsVisible(true, {Lbl_Gleichung1});
    if (second) SetLabelsVisible(true, {Lbl_Var3, Lbl_Var2, Lbl_Gleichung2});
    ShowText(Lbl_Zushang1, QStringLiteral("Correlation:"));
    ListBox1->clear();
    ListBox2->clear();

    const auto errorText = [](const TCorrelationValues& r) { return r.HasResult ? r.VarianceText : NoResultText; };
    ListBox1->addItems(r1.Lines);
    CorrelationValid = r1.Valid;
    ShowText(Lbl_Var, errorText(r1));
    Lbl_Var->setVisible(true);
    ShowText(Lbl_Gleichung1, formula1);
    ShowText(Lbl_Gleichung2, formula2);
    if (!second) return true;

    ListBox2->addItems(r2.Lines);
    CorrelationValid << r2.Valid;
    ShowText(Lbl_Var2, errorText(r2));
    SetLabelsVisible(true, {Lbl_Zus, Lbl_Zushang2});
    ShowText(Lbl_Zushang1, QStringLiteral("Correlation 1:"));
    // The probable one varies least relative to its mean; formula 2 on a tie.
    ShowText(Lbl_Var3, *probable == 2 ? formula2 : *probable == 1 ? formula1 : NoProbableText);
    return true;
}

QString TCorrelationWindow::PartText(int part) {
    if (part == 3) return QStringLiteral("Comparing the two formulas ...");
    return QStringLiteral("Calculating the values of formula %1 ...").arg(part);
}

QStringList TCorrelationWindow::ValidForGraph() const {
    QStringList valid;
    for (int i = 0; i < CorrelationX.size(); ++i)
        valid << CorrelationValid.value(i, QStringLiteral("1"));
    return valid;
}

CorrelationTextLines TCorrelationWindow::ResultTextLines() const {
    CorrelationTextLines lines;
    lines.SecondFormula = Chb_Zus2->isChecked();
    lines.Equation1 = Lbl_Gleichung1->text();
    lines.Variance1 = Lbl_Var->text();
    lines.Equation2 = Lbl_Gleichung2->text();
    lines.Variance2 = Lbl_Var2->text();
    return lines;
}

QStringList TCorrelationWindow::ResultPrintLines() const {
    const auto line = [](const QLabel* name, const QLabel* formula, const QLabel* variance) {
        return name->text() + u' ' + formula->text() + QStringLiteral("    Variance: ") + variance->text();
    };
    QStringList lines{line(Lbl_Zushang1, Lbl_Gleichung1, Lbl_Var)};
    if (Chb_Zus2->isChecked())
        lines << line(Lbl_Zushang2, Lbl_Gleichung2, Lbl_Var2) << Lbl_Zus->text() + u' ' + Lbl_Var3->text();
    return lines;
}

void TCorrelationWindow::Btn_GraphClick() {
    if (Lb_Koord->count() < MinPoints) {
        ShowTooFewPoints(Lb_Koord->count());
        return;
    }
    // A formula error still shows the points; a cancelled calculation ends the command.
    if (!Btn_BerechnenClick() && calculationCancelled_) return;
    const GraphScalingScope scaling(GraphOpener::Correlation);
    GraphInput& in = BeginGraphInput(GraphOpener::Correlation);
    in.CorrelationX = CorrelationX;
    in.CorrelationY = CorrelationY;
    in.CorrelationValid = ValidForGraph();
    in.ConnectPoints = Chb_Linien->isChecked();
    const QPointer<TCorrelationWindow> self(this);
    in.CorrelationText = [self] { return self ? self->ResultTextLines() : CorrelationTextLines(); };
    EnsureForm(GraphWindow);
    ShowForm(GraphWindow, 1);
    EndGraphInput();
}

// ---------------------------------------------------------------- examples

void TCorrelationWindow::RunExample(int number, bool graphically) {
    // The example replaces the points: those not on disk are asked for first.
    if (!ChangesSettled()) return;
    const CorrelationExample& example = Examples[number - 1];
    Chb_Zus2->setChecked(example.Second);
    Chb_Linien->setChecked(example.Second);
    Lb_Koord->clear();
    ListBox1->clear();
    ListBox2->clear();
    SetNumberMasks({Ed_X, Ed_Y}, EntryMask);
    for (TMaskEdit* e : {Ed_X, Ed_Y})
        e->SetText(QStringLiteral("0"));
    NormalizeMaskEdits({Ed_X, Ed_Y});
    Ed_Formel1->setText(QString::fromLatin1(example.Formula1));
    Ed_Formel2->setText(QString::fromLatin1(example.Formula2));
    NormalizeMaskEdits({Ed_X, Ed_Y});
    ClearPoints();
    // The example's points are no entered values: closing does not ask for them.
    unsaved_ = false;
    SetEditButtons(true);
    for (const QString& pair : QString::fromLatin1(example.Points).split(u'|')) {
        const QStringList xy = pair.split(u';');
        AddPoint(QString(xy.value(0)).replace(u'.', DecimalSign()), QString(xy.value(1)).replace(u'.', DecimalSign()));
    }
    Lb_Koord->setCurrentRow(0);
    ExampleShown = true;
    Btn_BerechnenClick();
    if (graphically) Btn_GraphClick();
    RestoreGraphSnapshot();
    ShowCount();
    ExampleShown = false;
}

void TCorrelationWindow::Beispiel1Click(bool graphically) {
    RunExample(1, graphically);
}

void TCorrelationWindow::Beispiel3Click(bool graphically) {
    RunExample(2, graphically);
}

// ---------------------------------------------------------------- printing

void TCorrelationWindow::Drucken1Click() {
    // The print shows the values of the current points, never those of an earlier calculation.
    if (!Btn_BerechnenClick()) return;
    PrintJobRequest request;
    request.Job = PrintJobCorrelation;
    request.Lines = ListLines(Lb_Koord);
    request.Column3 = ListLines(ListBox1);
    request.Column4 = ListLines(ListBox2);
    request.Formula1 = Ed_Formel1->text();
    request.Formula2 = Ed_Formel2->text();
    request.Results = ResultPrintLines();
    PrintRequest = request;
    EnsurePrintForm(ListPrinterWindow, PrintJobCorrelation);
    if (ListPrinterWindow) PreviewReport(ListPrinterWindow, ListPrinterWindow->Rep1);
}

// ---------------------------------------------------------------- files

QString TCorrelationWindow::ChooseFile(const QString& title, bool save) {
    const QString folder = SeriesFilesFolder();
    return ChooseSeriesFile(this, FileDialogHook, title, save,
                            save ? QDir(folder).filePath(QStringLiteral("*.mwd")) : folder, FileFilter);
}

bool TCorrelationWindow::LoadPointsFile(const QString& Name) {
    // A file that cannot be read, or holds more points than the list takes, changes nothing.
    QStringList xs, ys;
    if (!ReadSeriesFile(Name, xs, ys, MaxPoints)) return false;
    ClearPoints();
    CorrelationX = xs;
    CorrelationY = ys;
    unsaved_ = false;
    // Each number rounded from the decimal it writes (a text that is none shows 0).
    const auto line = [](const QString& text) {
        long double unused = 0;
        mpq_class v = 0;
        if (!TryStrToFloat(text, unused) || !ReadExactDecimal(text, v)) v = 0;
        return ExactFixedText(v, FileLinePrecision, FileLineDecimals, DecimalSign());
    };
    for (int i = 0; i < xs.size(); ++i)
        Lb_Koord->addItem(PointLine(line(xs.at(i)), line(ys.at(i))));
    if (Lb_Koord->count() > 0)
        Lb_Koord->setCurrentRow(0);
    else
        Ed_X->setFocus();
    return true;
}

void TCorrelationWindow::ffnen1Click() {
    // The points the file replaces are asked for first.
    if (!ChangesSettled()) return;
    const QString name = ChooseFile(OpenTitle, false);
    if (!name.isEmpty() && !LoadPointsFile(name)) return;
    if (Lb_Koord->count() > 0) {
        SetEditButtons(true);
        SetControlsEnabled({Btn_Berechnen, Btn_Graph}, {nullptr}, true);
    }
    ShowCount();
}

bool TCorrelationWindow::SavePointsFile(const QString& Name) {
    // A save that failed or was cancelled keeps the points marked as not on disk: closing asks for them again.
    if (!SaveSeriesWithProgress(this, ProgressDelayMs, Name, CorrelationX, CorrelationY)) return false;
    unsaved_ = false;
    return true;
}

bool TCorrelationWindow::SaveChecked() {
    const QString name = ChooseFile(SaveTitle, true);
    if (name.isEmpty()) return false;
    if (QFile::exists(name) && AskMsg(MsgFileExists, {name}, mtWarning, mbYes | mbNo, 0) != mrYes) return false;
    return SavePointsFile(name);
}

void TCorrelationWindow::M_SpeichernClick() {
    SaveChecked();
}

bool TCorrelationWindow::ChangesSettled() {
    if (!unsaved_ || CorrelationX.isEmpty()) return true;
    // A No marks nothing: the points stay unsaved until the command replaces them.
    return EnteredValuesMayGo([this] { return SaveChecked(); });
}
