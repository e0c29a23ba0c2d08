#pragma once
// What a measured-value tool hands to the graph window. The graph has no data of its own: the tool that
// opens it fills GraphInputData, creates the window (EnsureForm) and shows it modally (ShowForm mode 1).
// The graph reads the record live while it is open, so a tool may still change fields between creating
// and showing the window (the statistics tool sets ShowNormalCurve, HistogramMean and HistogramVariance
// there). After the graph has closed the tool calls EndGraphInput.
//
// Numbers in the lists are texts in the locale's format, as the tools keep them.
//
// Five items stay program-wide variables of the main window's unit (MainWindow.h), because the tools use them
// beyond the graph: HistogramMode, ShowNormalCurve, StatisticsExampleGraph, RegressionGraphMode and
// RegressionFormula. The tool sets them around the graph as it sets this record.
#include <QString>
#include <QStringList>

#include <functional>

// The tool that opened the graph window. Only one tool is open at a time (all are modal).
enum class GraphOpener {
    None,
    Statistics,  // TStatisticsWindow
    Regression,  // TRegressionWindow
    Series,      // TSeriesOfMeasurementsWindow
    Correlation, // TCorrelationWindow
};

// The six regression kinds in the order of the regression tool's kind list.
enum RegressionKind {
    RegressionLinear = 0,
    RegressionLogarithmic = 1,
    RegressionGeometric = 2,
    RegressionReciprocal = 3,
    RegressionExponential = 4,
    RegressionTrigonometric = 5,
};

// What the correlation tool shows in the graph's result text: the captions of its labels and whether a
// second formula is inspected. The graph writes "Inspected correlation:" (or "...correlations:"), the
// equation, "Variance: " + the variance of the formula's values, and with SecondFormula the second pair below.
struct CorrelationTextLines {
    bool SecondFormula = false; // Chb_Zus2 checked
    QString Equation1;          // caption of Lbl_Gleichung1
    QString Variance1;          // caption of Lbl_Var
    QString Equation2;          // caption of Lbl_Gleichung2
    QString Variance2;          // caption of Lbl_Var2
};

struct GraphInput {
    GraphOpener Opener = GraphOpener::None;

    // Statistics: the histogram classes and the normal curve.
    bool ShowBarValues = false;   // the tool's check box Chb_Werte "Show values"
    double HistogramStart = 0;    // left edge of the first class
    double HistogramMean = 0;     // m
    double HistogramVariance = 0; // v; standard deviation = sqrt(v)
    QStringList ClassBounds;      // upper edge of class k
    QStringList ClassCounts;      // values in class k

    // Regression: the points and the fitted curve.
    QStringList RegressionXValues;
    QStringList RegressionYValues;
    double RegressionM = 0;
    double RegressionN = 0;
    int RegressionKindIndex = RegressionLinear; // ItemIndex of Lb_Regress_Art
    // The regression tool hands its curve over as these numbers, in full precision: the graph then draws
    // the kind's function of RegressionM and RegressionN. Otherwise it evaluates RegressionFormula.
    bool CurveFromCoefficients = false;

    // Series of measurements: two series of points.
    QStringList Series1X, Series1Y, Series2X, Series2Y;

    // Correlation: points, "0" in CorrelationValid marks a point without a value.
    QStringList CorrelationX, CorrelationY, CorrelationValid;
    bool ConnectPoints = false; // Chb_Linien "Connect points"

    // The result text (the graph's text command) is read from the tool each time it is drawn, so it shows
    // the tool's labels as they stand at that moment. A tool that sets neither callback shows no text.
    //
    // Statistics and regression: the captions of the tool's result labels, in this order:
    //   statistics: Lbl_Anzahl, Lbl_Min, Lbl_Max, Lbl_Mittel, Lbl_Median, Lbl_Varianz, Lbl_Standard, LbL_Geom,
    //               LbL_Harmon, LbL_Quadrat, LbL_Koeff (eleven);
    //   regression: Lbl_Links (number of values), Lbl_Koeff (correlation coefficient).
    std::function<QStringList()> ResultLabels;
    // Correlation: the inspected formulas and the variances of their values (see CorrelationTextLines).
    std::function<CorrelationTextLines()> CorrelationText;
};

// The hand-over record of the open graph window.
extern GraphInput GraphInputData;

// Starts a hand-over: clears the record and names the opener. The caller fills in the rest.
GraphInput& BeginGraphInput(GraphOpener opener);
// After the graph has closed: clears the record.
void EndGraphInput();

// Graph slot, caption and help context of each opener.
int GraphSlotFor(GraphOpener opener);
int GraphHelpContextFor(GraphOpener opener);
QString GraphCaptionFor(const GraphInput& input, bool decimalComma);
// The regression formula as the caption writes it, without "<kind> : f(x) = ".
QString RegressionFormulaText(int kind, double m, double n, bool decimalComma);
QString RegressionKindName(int kind);

// One text of the result block, at (X, Y) of the result-text layer (shown X - 45 columns right of the plot
// area's left edge).
struct ResultTextItem {
    int X = 0;
    int Y = 0;
    QString Text;
};
// The result block of the opening tool: its texts and, for the regression, the legend line of the curve.
struct ResultTextBlock {
    QList<ResultTextItem> Items;
    bool LegendLine = false; // from (ResultLegendLeft, ResultLegendRow) to (ResultLegendRight, ResultLegendRow)
};
constexpr int ResultLegendLeft = 55;
constexpr int ResultLegendRight = 95;
constexpr int ResultLegendRow = 48;
// Reads the tool's labels through the callbacks above; empty for a tool without text.
ResultTextBlock ResultTextFor(const GraphInput& input, bool decimalComma);

// The scaling around a graph of the series and correlation tools: equal units ("Linear scaling",
// NonLinearAxes = true) when ResolutionMode is 1 or 3. Construct before the graph, destroy after it: the
// previous value of NonLinearAxes comes back, whatever the graph window did with it.
class GraphScalingScope {
public:
    explicit GraphScalingScope(GraphOpener opener);
    ~GraphScalingScope();
    GraphScalingScope(const GraphScalingScope&) = delete;
    GraphScalingScope& operator=(const GraphScalingScope&) = delete;

private:
    bool previous_;
};
