#include "analysis/GraphInput.h"

#include "frame/func_graphslots.h"
#include "frame/func_numbers.h"

GraphInput GraphInputData;

namespace {

// Coefficients in captions and result texts: fixed, precision 12, 5 decimals.
constexpr int CoefPrecision = 12;
constexpr int CoefDecimals = 5;

QString Coef(double v, bool decimalComma) {
    return FixedText(v, CoefPrecision, CoefDecimals, decimalComma ? QLatin1Char(',') : QLatin1Char('.'));
}

// "" for 0, "+v" for a positive value, "-v" for a negative one.
QString SignedPart(double v, bool decimalComma) {
    if (v == 0) return QString();
    const QString text = Coef(v, decimalComma);
    return v > 0 ? QStringLiteral("+") + text : text;
}

} // namespace

GraphInput& BeginGraphInput(GraphOpener opener) {
    GraphInputData = GraphInput();
    GraphInputData.Opener = opener;
    return GraphInputData;
}

void EndGraphInput() {
    GraphInputData = GraphInput();
}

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

QString RegressionKindName(int kind) {
    switch (kind) {
    case RegressionLinear:
        return QStringLiteral("Linear regression");
    case RegressionLogarithmic:
        return QStringLiteral("Logarithmic regression");
    case RegressionGeometric:
        return QStringLiteral("Geometric regression");
    case RegressionReciprocal:
        return QStringLiteral("Reciproc regression");
    case RegressionExponential:
        return QStringLiteral("Exponential regression");
    case RegressionTrigonometric:
        return QStringLiteral("Trigonometric regression");
    default:
        return QString();
    }
}

QString RegressionFormulaText(int kind, double m, double n, bool decimalComma) {
    const QString mText = Coef(m, decimalComma);
    const QString nPart = SignedPart(n, decimalComma);
    switch (kind) {
    case RegressionLinear:
        return mText + QStringLiteral("*X") + nPart;
    case RegressionLogarithmic:
        return mText + QStringLiteral("*LN(X)") + nPart;
    case RegressionGeometric:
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

GraphScalingScope::GraphScalingScope(GraphOpener opener) : previous_(NonLinearAxes) {
    const bool equalUnitsTool = opener == GraphOpener::Series || opener == GraphOpener::Correlation;
    if (equalUnitsTool && (ResolutionMode == 1 || ResolutionMode == 3)) NonLinearAxes = true;
}

GraphScalingScope::~GraphScalingScope() {
    NonLinearAxes = previous_;
}
