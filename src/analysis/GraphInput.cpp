/*
 * Holds the data a statistics, regression, series or correlation view passes to the graph it
 * opens, and turns it into that graph's slot number, help context, caption and result text lines.
 * BeginGraphInput clears the shared GraphInputData, records the opener and returns it for filling;
 * EndGraphInput clears it again. The caption and result-text functions read the GraphInput they
 * are given, calling its ResultLabels or CorrelationText callback at that moment. Regression
 * coefficients go through Coef, which uses significant digits where fixed decimals would show only
 * zeros. GraphScalingScope may set NonLinearAxes for its lifetime and restores the earlier value
 * when it ends.
 */
#include "analysis/GraphInput.h"

#include "frame/func_graphslots.h"
#include "frame/func_numbers.h"

#include <QRegularExpression>

#include <cmath>

// There is one shared instance. Begin and End replace it with a default-constructed GraphInput, so
// no coefficient or callback of an earlier graph remains.
GraphInput GraphInputData;

namespace {

// Coefficients in captions and result texts: fixed, 5 decimals, with the 15 digits a double holds (no zero stands
// in for a digit beyond the twelfth).
constexpr int CoefPrecision = 15;
constexpr int CoefDecimals = 5;
// A coefficient other than 0 that five decimals show as zero is written with this many significant digits.
constexpr int SmallCoefDigits = 5;

// Writes five fixed decimals when they show any nonzero digit. Otherwise it switches to five
// significant digits, so a small nonzero coefficient is not written as zero.
QString Coef(double v, bool decimalComma) {
    const QChar sign = decimalComma ? QLatin1Char(',') : QLatin1Char('.');
    const QString text = FixedText(v, CoefPrecision, CoefDecimals, sign);
    // The digits that show its size and sign ("-4.2857E-6"), where the fixed decimals would show none.
    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    // Zero, infinities, NaN and any text with a nonzero digit keep the fixed form. Only a finite
    // nonzero value whose fixed text is all zeros goes to GeneralText.
    if (v == 0 || !std::isfinite(v) || text.contains(nonZeroDigit)) return text;
    return GeneralText(v, SmallCoefDigits, sign);
}

// "" for 0, "+v" for a positive value, "-v" for a negative one.
QString SignedPart(double v, bool decimalComma) {
    // A zero term is left out, so a linear fit gives "m*X" with no "+0". A negative value keeps
    // the minus Coef writes, so only positive values get a "+".
    if (v == 0) return QString();
    const QString text = Coef(v, decimalComma);
    return v > 0 ? QStringLiteral("+") + text : text;
}

} // namespace

GraphInput& BeginGraphInput(GraphOpener opener) {
    // The whole struct is reset before the opener is set, so fields the caller does not fill keep
    // their defaults rather than values from the last graph.
    GraphInputData = GraphInput();
    GraphInputData.Opener = opener;
    return GraphInputData;
}

void EndGraphInput() {
    GraphInputData = GraphInput();
}

// Each opener maps to a fixed slot number, and None, like any value outside the switch, falls
// through to 0.
int GraphSlotFor(GraphOpener opener) {
    switch (opener) {
    case GraphOpener::Statistics:
        return 33;
    case GraphOpener::Regression:
        return 39;
    case GraphOpener::Series:
        return 44;
    case GraphOpener::Correlation:
        return 118;
    case GraphOpener::None:
        break;
    }
    return 0;
}

// Maps help contexts the same way, with None giving 0.
int GraphHelpContextFor(GraphOpener opener) {
    switch (opener) {
    case GraphOpener::Series:
        return 1001;
    case GraphOpener::Regression:
        return 1002;
    case GraphOpener::Statistics:
        return 1003;
    case GraphOpener::Correlation:
        return 1004;
    case GraphOpener::None:
        break;
    }
    return 0;
}

// Any index other than the six regression constants gives an empty name, and GraphCaptionFor turns
// that into a plain "Regression".
QString RegressionKindName(int kind) {
    switch (kind) {
    case RegressionLinear:
        return QStringLiteral("Linear regression");
    case RegressionLogarithmic:
        return QStringLiteral("Logarithmic regression");
    case RegressionGeometric:
        return QStringLiteral("Power regression");
    case RegressionReciprocal:
        return QStringLiteral("Reciprocal regression");
    case RegressionExponential:
        return QStringLiteral("Exponential regression");
    case RegressionTrigonometric:
        return QStringLiteral("Trigonometric regression");
    default:
        return QString();
    }
}

// m and n are read per kind. For the power kind, n is the factor and m the exponent. For the
// exponential kind, n is the factor and m the base. The other kinds write m as the factor of their
// X term and n as an added constant.
QString RegressionFormulaText(int kind, double m, double n, bool decimalComma) {
    const QString mText = Coef(m, decimalComma);
    const QString nPart = SignedPart(n, decimalComma);
    switch (kind) {
    case RegressionLinear:
        return mText + QStringLiteral("*X") + nPart;
    case RegressionLogarithmic:
        return mText + QStringLiteral("*LN(X)") + nPart;
    case RegressionGeometric:
        // The exponent goes through SignedPart, so a positive m is written with a leading "+"
        // inside the parentheses.
        return Coef(n, decimalComma) + QStringLiteral("*X^(") + SignedPart(m, decimalComma) + QStringLiteral(")");
    case RegressionReciprocal:
        return mText + QStringLiteral("/X") + nPart;
    case RegressionExponential:
        // The fit is y = n * m^x; the caption names what is drawn.
        return Coef(n, decimalComma) + QStringLiteral("*") + mText + QStringLiteral("^X");
    case RegressionTrigonometric:
        return mText + QStringLiteral("*SIN(X)") + nPart;
    default:
        return QString();
    }
}

QString GraphCaptionFor(const GraphInput& input, bool decimalComma) {
    switch (input.Opener) {
    case GraphOpener::Statistics:
        return QStringLiteral("Statistical analysis of measured values");
    case GraphOpener::Correlation:
        return QStringLiteral("Correlation between measured values");
    case GraphOpener::Series:
        return QStringLiteral("Series of measurements");
    case GraphOpener::Regression: {
        const QString kind = RegressionKindName(input.RegressionKindIndex);
        if (kind.isEmpty()) return QStringLiteral("Regression");
        return kind + QStringLiteral(" : f(x) = ") +
               RegressionFormulaText(input.RegressionKindIndex, input.RegressionM, input.RegressionN, decimalComma);
    }
    case GraphOpener::None:
        break;
    }
    return QString();
}

namespace {

// Statistics and regression lines: column 105, a line every 15 rows from row 12.
constexpr int TextColumn = 105;
constexpr int TextTop = 12;
constexpr int TextLineStep = 15;
// Correlation lines.
constexpr int CorrelationColumn = 55;
// The rows hold, in order, the heading, the first equation, its variance, the second equation and
// its variance.
constexpr int CorrelationRows[] = {20, 60, 80, 120, 140};

// The order matters: ResultTextFor pairs the k-th prefix with the k-th label and writes it on line
// k.
const char* const StatisticsPrefixes[] = {
    "Number of values: ",
    "Minimum : ",
    "Maximum : ",
    "Mean m : ",
    "Median x : ",
    "Variance : ",
    "Standard deviation : ",
    "Geometric mean : ",
    "Harmonic mean : ",
    "Quadratic mean : ",
    "Var. Coeff. : ",
};

// Line k sits at row 12 + 15k. The last statistics line, k = 10, is at row 162.
ResultTextItem Line(int k, const QString& text) {
    return {TextColumn, TextTop + TextLineStep * k, text};
}

} // namespace

// A missing callback, and the Series and None openers, give an empty block. Otherwise every line
// is placed at a fixed column and row.
ResultTextBlock ResultTextFor(const GraphInput& input, bool decimalComma) {
    ResultTextBlock block;
    switch (input.Opener) {
    case GraphOpener::Statistics: {
        if (!input.ResultLabels) break;
        const QStringList labels = input.ResultLabels();
        int k = 0;
        for (const char* prefix : StatisticsPrefixes) {
            // Labels are matched to prefixes by position. labels.value gives an empty string past
            // the end of the list, so a short list gives lines with the prefix only rather than
            // failing.
            block.Items << Line(k, QString::fromLatin1(prefix) + labels.value(k).trimmed());
            ++k;
        }
        break;
    }
    case GraphOpener::Regression: {
        if (!input.ResultLabels) break;
        const QStringList labels = input.ResultLabels();
        // Label 0 is the count and label 1 the correlation coefficient. The formula line is built
        // from the stored coefficients, not from the labels.
        block.Items << Line(0, RegressionKindName(input.RegressionKindIndex))
                    << Line(1, QStringLiteral("Number of values : ") + labels.value(0).trimmed())
                    << Line(2, QStringLiteral("f(x) = ") + RegressionFormulaText(input.RegressionKindIndex,
                                                                                 input.RegressionM, input.RegressionN,
                                                                                 decimalComma))
                    << Line(3, QStringLiteral("Correl. coeff.: ") + labels.value(1).trimmed());
        // Only regression results set LegendLine.
        block.LegendLine = true;
        break;
    }
    case GraphOpener::Correlation: {
        if (!input.CorrelationText) break;
        const CorrelationTextLines lines = input.CorrelationText();
        const QString heading =
            lines.SecondFormula ? QStringLiteral("Inspected correlations:") : QStringLiteral("Inspected correlation:");
        block.Items << ResultTextItem{CorrelationColumn, CorrelationRows[0], heading}
                    << ResultTextItem{CorrelationColumn, CorrelationRows[1], lines.Equation1}
                    << ResultTextItem{CorrelationColumn, CorrelationRows[2],
                                      QStringLiteral("Variance: ") + lines.Variance1};
        // The last two rows are added only when a second formula exists, which also makes the
        // heading plural.
        if (lines.SecondFormula)
            block.Items << ResultTextItem{CorrelationColumn, CorrelationRows[3], lines.Equation2}
                        << ResultTextItem{CorrelationColumn, CorrelationRows[4],
                                          QStringLiteral("Variance: ") + lines.Variance2};
        break;
    }
    case GraphOpener::Series:
    case GraphOpener::None:
        break;
    }
    return block;
}

// The earlier value is saved before any change, so the destructor restores it whether or not this
// scope changed it, and nested scopes unwind in reverse order.
GraphScalingScope::GraphScalingScope(GraphOpener opener) : previous_(NonLinearAxes) {
    const bool equalUnitsTool = opener == GraphOpener::Series || opener == GraphOpener::Correlation;
    // Only the series and correlation views, and only with ResolutionMode 1 or 3, set
    // NonLinearAxes to true; in every other case it is left as it was.
    if (equalUnitsTool && (ResolutionMode == 1 || ResolutionMode == 3)) NonLinearAxes = true;
}

GraphScalingScope::~GraphScalingScope() {
    NonLinearAxes = previous_;
}
