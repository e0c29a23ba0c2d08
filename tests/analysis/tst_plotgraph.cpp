// The graph window's picture: axes and grid where the world window puts them, the pen lifted at a pole of a
// regression curve but not on a steep continuous one, histogram bars and the normal curve at the heights
// of their counts, and the result text of each tool laid over the plot by the text command.
#include <QAction>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <numeric>

#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "frame/func_graphslots.h"
#include "platform/Bitmap.h"
#include "platform/IniFile.h"

#include "GraphPictureCheck.h"

namespace {

constexpr TColor GridColor = 0x808080;
constexpr TColor AxisColor = clRed;
constexpr TColor NormalCurveColor = clFuchsia;
// GraphBitmap1 stands 4 rows higher than the plot box.
constexpr int RowShift = 4;

void FlushReleases() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

int Round(double v) {
    return int(std::nearbyint(v));
}

// Where a world point lies in GraphBitmap1.
int Col(double x) {
    return Round(GraphView.WorldToPixelX(x));
}
int Row(double y) {
    return Round(GraphView.WorldToPixelY(y)) - RowShift;
}

TColor Pixel(int x, int y) {
    return GraphBitmap1->Canvas().Pixel(x, y);
}

void SetView(double xl, double xr, double yu, double yo) {
    GraphView.SetView({xl, xr, yu, yo});
    GraphView.ComputeScales();
    GraphView.PlotTopY = yo;
}

} // namespace

class TestPlotGraph : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void frameNumbers_data();
    void frameNumbers();
    void axesAndGrid_data();
    void axesAndGrid();
    void curvePenLiftedOnlyAtJumps_data();
    void curvePenLiftedOnlyAtJumps();
    void histogramBarsAndNormalCurve();
    void pointsFollowTheirListsBetweenRedraws();
    void pointsAtALargeOffsetStandAtTheirValues();
    void resultTextOverThePlot_data();
    void resultTextOverThePlot();
    void textCommandKeptBetweenOpenings();
    void resultTextFreeOfGrid_data();
    void resultTextFreeOfGrid();
    void textsStandFreeOfTheCurve_data();
    void textsStandFreeOfTheCurve();
    void axisNumbersHoldTheGrid_data();
    void axisNumbersHoldTheGrid();
    void histogramFitsItsTallestBar_data();
    void histogramFitsItsTallestBar();
    void insideNumbersAtAnySize_data();
    void insideNumbersAtAnySize();

private:
    void OpenGraph(GraphOpener opener);
    QTemporaryDir dir_;
    std::unique_ptr<IniFile> globalIni_;
};

void TestPlotGraph::initTestCase() {
    QVERIFY(dir_.isValid());
    ProgramDir = dir_.path();
    DecimalComma = false;
    globalIni_ = std::make_unique<IniFile>(dir_.filePath(QStringLiteral("Global.ini")));
    GlobalIni = globalIni_.get();
    BuildMessageTable();
    CreateSharedBitmaps();
    GraphMainColor = clWhite;
    GraphPenColor = GridColor;
    GraphPenStyle = 0;
    GraphFontColor = clBlack;
    GraphFontSize = 8;
    GraphFontName = QStringLiteral("MS Sans Serif");
    AxisNameX = QStringLiteral("X");
    AxisNameY = QStringLiteral("Y");
    ResolutionMode = 3;
    NonLinearAxes = false;
    for (int slot : {33, 39, 44}) {
        GraphSlotRecord& s = GraphSlots[slot];
        s = GraphSlotRecord{};
        s.KoordZeig = s.KoordSkal = s.KoordBeschr = s.RasterZeig = true;
        s.AxisColor = AxisColor;
        s.LineColor[0] = NormalCurveColor;
    }
}

void TestPlotGraph::cleanupTestCase() {
    FreeSharedBitmaps();
    GlobalIni = nullptr;
}

void TestPlotGraph::cleanup() {
    if (GraphWindow) GraphWindow->close();
    FlushReleases();
    QVERIFY(!GraphWindow);
    EndGraphInput();
    HistogramMode = ShowNormalCurve = RegressionGraphMode = false;
    RegressionFormula.clear();
}

void TestPlotGraph::OpenGraph(GraphOpener opener) {
    GraphSlot = uint8_t(GraphSlotFor(opener));
    GraphInputData.Opener = opener;
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QCoreApplication::processEvents();
    PlotStepWidth = 1;
}

void TestPlotGraph::frameNumbers_data() {
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("divisor");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5") << 1.5 << 1.0 << "1.500";
    QTest::newRow("100") << 100.0 << 1.0 << "100.000";
    QTest::newRow("-100") << -100.0 << 1.0 << "-100.000";
    QTest::newRow("100.5") << 100.5 << 1.0 << "100.50";
    QTest::newRow("10000.5") << 10000.5 << 1.0 << "10000.5";
    QTest::newRow("200000") << 200000.0 << 1.0 << "200000";
    QTest::newRow("2500 shown in thousands") << 2500.0 << 1000.0 << "2.50";
}

// The frame's numbers carry the decimals their size calls for.
void TestPlotGraph::frameNumbers() {
    QFETCH(double, v);
    QFETCH(double, divisor);
    QFETCH(QString, text);
    QCOMPARE(GraphFrameNumber(v, divisor), text);
}

void TestPlotGraph::axesAndGrid_data() {
    QTest::addColumn<double>("xl");
    QTest::addColumn<double>("xr");
    QTest::addColumn<double>("yu");
    QTest::addColumn<double>("yo");
    QTest::newRow("origin inside") << -30.0 << 30.0 << -5.0 << 5.0;
    QTest::newRow("x = 0 at the left edge") << 0.0 << 60.0 << -4.0 << 6.0;
    QTest::newRow("y = 0 at the bottom edge") << -20.0 << 40.0 << 0.0 << 10.0;
    QTest::newRow("no origin") << 10.0 << 70.0 << 2.0 << 12.0;
    // Small data: the x axis stands at 0, never at the middle of a range that merely spans less than 0.001.
    QTest::newRow("y = 0 at the bottom edge, small range") << -20.0 << 40.0 << 0.0 << 0.00005;
    QTest::newRow("y = 0 inside, small range") << -20.0 << 40.0 << -0.00001 << 0.00004;
    QTest::newRow("no origin, small range") << 10.0 << 70.0 << 0.00002 << 0.00007;
}

void TestPlotGraph::axesAndGrid() {
    QFETCH(double, xl);
    QFETCH(double, xr);
    QFETCH(double, yu);
    QFETCH(double, yo);
    OpenGraph(GraphOpener::Series);
    SetView(xl, xr, yu, yo);
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);

    // The frame's corner and a grid line between the axes' ticks.
    QCOMPARE(Pixel(PlotAreaLeft + GraphView.PlotWidth, 1), GridColor);
    const double dx = xr - xl, dy = yo - yu;
    const int probeRow = Row(yo - 0.35 * dy);
    QCOMPARE(Pixel(Col(xl + 0.7 * dx), probeRow), GridColor);
    QCOMPARE(Pixel(Col(xl + 0.35 * dx), Row(yo - 0.1 * dy)), GridColor);

    const bool yAxis = xl <= 0 && 0 <= xr;
    const bool xAxis = yu <= 0 && 0 <= yo;
    if (yAxis) QCOMPARE(Pixel(Col(0), probeRow), AxisColor);
    if (xAxis) QCOMPARE(Pixel(Col(xl + 0.35 * dx), Row(0)), AxisColor);
    if (!yAxis && !xAxis) {
        int axisPixels = 0;
        for (int x = PlotAreaLeft + 1; x < PlotAreaLeft + GraphView.PlotWidth; ++x)
            for (int y = 2; y < GraphView.PlotHeight; ++y)
                axisPixels += Pixel(x, y) == AxisColor;
        QCOMPARE(axisPixels, 0);
    }
    // The finished picture is what the plot box shows, 4 rows lower.
    QCOMPARE(GraphWindow->Pb_PaintBox1->Canvas().Pixel(Col(xl + 0.7 * dx), probeRow + RowShift), GridColor);
}

void TestPlotGraph::curvePenLiftedOnlyAtJumps_data() {
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("crossesAxisAtZero");
    // Samples fall at about +-0.4 around the pole: y = +-2.4, both inside the window.
    QTest::newRow("pole of 1/X") << "1/X" << false;
    QTest::newRow("steep line 10*X") << "10*X" << true;
}

void TestPlotGraph::curvePenLiftedOnlyAtJumps() {
    QFETCH(QString, formula);
    QFETCH(bool, crossesAxisAtZero);
    OpenGraph(GraphOpener::Regression);
    RegressionFormula = formula;
    GraphSlots[39].KoordZeig = false; // no axes: only the curve can colour the column
    SetView(-301, 299, -5, 5);
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    GraphSlots[39].KoordZeig = true;

    int curvePixels = 0;
    for (int x = PlotAreaLeft; x < PlotAreaLeft + GraphView.PlotWidth; ++x)
        for (int y = 0; y < GraphView.PlotHeight; ++y)
            curvePixels += Pixel(x, y) == clBlue;
    QVERIFY(curvePixels > 100);

    // Between the two samples around x = 0 the curve crosses the x axis only if it is continuous there.
    int nearAxis = 0;
    for (int x = Col(0); x <= Col(0) + 1; ++x)
        for (int y = Row(0) - 20; y <= Row(0) + 20; ++y)
            nearAxis += Pixel(x, y) == clBlue;
    QCOMPARE(nearAxis > 0, crossesAxisAtZero);
}

// The point texts are read once for as long as their lists stay unchanged: a value changed in place and a point
// appended must each show on the next redraw.
void TestPlotGraph::pointsFollowTheirListsBetweenRedraws() {
    OpenGraph(GraphOpener::Series);
    GraphSlots[GraphSlot].KoordZeig = false;
    GraphSlots[GraphSlot].RasterZeig = false;
    SetView(-10, 10, -10, 10);
    GraphInput& in = GraphInputData;
    in.Series1X = QStringList{QStringLiteral("2"), QStringLiteral("-4")};
    in.Series1Y = QStringList{QStringLiteral("3"), QStringLiteral("-5")};
    // The dot's centre pixel (the series dots stand one column right of the point).
    const auto dotAt = [](double x, double y) { return Pixel(Col(x) + 1, Row(y)) == clBlue; };

    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    QVERIFY(dotAt(2, 3));
    QVERIFY(dotAt(-4, -5));

    in.Series1X[0] = QStringLiteral("6"); // in place: the list keeps its size
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    QVERIFY(!dotAt(2, 3));
    QVERIFY(dotAt(6, 3));

    in.Series1X << QStringLiteral("-7");
    in.Series1Y << QStringLiteral("6");
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    QVERIFY(dotAt(-7, 6));
    QVERIFY(dotAt(6, 3));
    GraphSlots[GraphSlot].KoordZeig = true;
    GraphSlots[GraphSlot].RasterZeig = true;
}

void TestPlotGraph::histogramBarsAndNormalCurve() {
    OpenGraph(GraphOpener::Statistics);
    HistogramMode = true;
    ShowNormalCurve = true;
    GraphInput& in = GraphInputData;
    in.HistogramStart = 0;
    in.ClassBounds = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    const int counts[] = {1, 3, 0, 2};
    in.ClassCounts = {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2")};
    in.HistogramMean = 2;
    in.HistogramVariance = 1;
    SetView(-1, 5, -1, 4);
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);

    // Bar heights: the count in y units (the axis writes count / n).
    for (int k = 0; k < 4; ++k) {
        const int centre = Col(k + 0.25);
        if (counts[k] == 0) {
            QVERIFY(Pixel(centre, Row(0) - 2) != clGreen);
            continue;
        }
        QCOMPARE(Pixel(centre, Row(0) - 2), clGreen);
        int top = Row(0) - 1;
        while (top > 0 && Pixel(centre, top) != clBlack)
            --top;
        const int height = Row(0) - top;
        QVERIFY2(std::abs(height - counts[k] / GraphView.ScaleY) <= 2,
                 qPrintable(QStringLiteral("bar %1: %2 rows").arg(k).arg(height)));
    }

    // The normal curve at n * class width * density: 6 values, width 1, at x = 2.5.
    const double density = std::exp(-0.125) / std::sqrt(2 * M_PI);
    const int expected = Row(6 * 1 * density);
    bool found = false;
    for (int y = expected - 2; y <= expected + 2; ++y)
        found = found || Pixel(Col(2.5), y) == NormalCurveColor;
    QVERIFY(found);
}

namespace {

// Black pixels of GraphBitmap1 in a rectangle of the result-text layer (columns from the plot box's left
// edge, rows from the plot area's top: GraphBitmap1 stands 4 rows higher).
int BlackPixels(int left, int top, int right, int bottom) {
    int n = 0;
    for (int x = left; x <= right; ++x)
        for (int y = top - RowShift; y <= bottom - RowShift; ++y)
            n += Pixel(x, y) == clBlack;
    return n;
}

} // namespace

void TestPlotGraph::resultTextOverThePlot_data() {
    QTest::addColumn<int>("opener");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("statistics") << int(GraphOpener::Statistics) << false
                                << QStringList{"Number of values: 5", "Minimum : 1.0", "Var. Coeff. : 70.2"}
                                << QList<int>{12, 27, 162};
    QTest::newRow("regression") << int(GraphOpener::Regression) << false
                                << QStringList{"Linear regression", "Number of values : 6", "f(x) = -0.89362*X+5.76454",
                                               "Correl. coeff.: -0.381655"}
                                << QList<int>{12, 27, 42, 57};
    QTest::newRow("one correlation") << int(GraphOpener::Correlation) << false
                                     << QStringList{"Inspected correlation:", "Y/X", "Variance: 0.0157"}
                                     << QList<int>{20, 60, 80};
    QTest::newRow("two correlations") << int(GraphOpener::Correlation) << true
                                      << QStringList{"Inspected correlations:", "Y/X", "Variance: 0.0157", "Y/X^2",
                                                     "Variance: 127.6"}
                                      << QList<int>{20, 60, 80, 120, 140};
}

// Each tool's lines stand where the text layer puts them, read from the tool's labels at drawing time; the
// text command lays them over the plot and takes them away again.
void TestPlotGraph::resultTextOverThePlot() {
    QFETCH(int, opener);
    QFETCH(bool, second);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, rows);
    const auto tool = static_cast<GraphOpener>(opener);
    GraphShowText = false;
    OpenGraph(tool);
    GraphInput& in = GraphInputData;
    QStringList statistics = {"  5", "1.0", "9.0", "4.2", "4.0", "8.7", "2.95", "3.4", "2.6", "4.9", "70.2 "};
    in.ResultLabels = [&]() -> QStringList {
        if (tool == GraphOpener::Statistics) return statistics;
        return {QStringLiteral(" 6"), QStringLiteral("-0.381655 ")};
    };
    in.RegressionKindIndex = RegressionLinear;
    in.RegressionM = -0.893617021;
    in.RegressionN = 5.764539007;
    in.CorrelationText = [second] {
        return CorrelationTextLines{second, QStringLiteral("Y/X"), QStringLiteral("0.0157"), QStringLiteral("Y/X^2"),
                                    QStringLiteral("127.6")};
    };
    RegressionFormula = QStringLiteral("-10");
    for (int slot : {33, 39, 118})
        GraphSlots[slot].KoordZeig = GraphSlots[slot].KoordBeschr = GraphSlots[slot].RasterZeig = false;
    SetView(0, 10, 0, 10);
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    const int plotWidth = GraphView.PlotWidth;
    QCOMPARE(BlackPixels(PlotAreaLeft + 1, 8, plotWidth, 200), 0);

    const ResultTextBlock block = ResultTextFor(in, false);
    for (const QString& text : texts) {
        const auto it = std::find_if(block.Items.begin(), block.Items.end(),
                                     [&text](const ResultTextItem& item) { return item.Text == text; });
        QVERIFY2(it != block.Items.end(), qPrintable(text));
        QCOMPARE(it->Y, rows.at(int(texts.indexOf(text))));
    }
    QCOMPARE(block.LegendLine, tool == GraphOpener::Regression);

    GraphWindow->Btn_TextClick();
    QVERIFY(GraphShowText);
    for (const ResultTextItem& item : block.Items) {
        const int width = GraphBitmap1->Canvas().TextWidth(item.Text);
        QVERIFY2(BlackPixels(item.X, item.Y, item.X + width, item.Y + 14) > 10, qPrintable(item.Text));
    }
    if (block.LegendLine)
        QCOMPARE(Pixel((ResultLegendLeft + ResultLegendRight) / 2, ResultLegendRow - RowShift), clBlack);
    // The labels are read at every composition.
    statistics[1] = QStringLiteral("-123456.0");
    GraphWindow->MausOperation();
    if (tool == GraphOpener::Statistics)
        QVERIFY(BlackPixels(105 + GraphBitmap1->Canvas().TextWidth(QStringLiteral("Minimum : -123")), 27, 400, 40) > 0);

    GraphWindow->Btn_TextClick();
    QVERIFY(!GraphShowText);
    QCOMPARE(BlackPixels(PlotAreaLeft + 1, 8, plotWidth, 200), 0);
    for (int slot : {33, 39, 118})
        GraphSlots[slot].KoordZeig = GraphSlots[slot].KoordBeschr = GraphSlots[slot].RasterZeig = true;
}

// Closing with the text shown opens the next graph with the text and the command "Hide text"; the slot's
// text flag follows the command.
void TestPlotGraph::textCommandKeptBetweenOpenings() {
    GraphShowText = false;
    GraphSlots[39].TextZeig = false;
    OpenGraph(GraphOpener::Regression);
    QCOMPARE(GraphWindow->M_Text->text(), QStringLiteral("Show text"));
    GraphWindow->M_Text->trigger();
    QCOMPARE(GraphWindow->M_Text->text(), QStringLiteral("Hide text"));
    QCOMPARE(GraphWindow->Btn_Text->toolTip(), QStringLiteral("Hide text"));
    QVERIFY(GraphSlots[39].TextZeig);
    GraphWindow->close();
    FlushReleases();
    OpenGraph(GraphOpener::Regression);
    QVERIFY(GraphShowText);
    QCOMPARE(GraphWindow->M_Text->text(), QStringLiteral("Hide text"));
    GraphWindow->Btn_Text->click();
    QVERIFY(!GraphShowText);
    QCOMPARE(GraphWindow->M_Text->text(), QStringLiteral("Show text"));
}

void TestPlotGraph::resultTextFreeOfGrid_data() {
    QTest::addColumn<int>("opener");
    QTest::addColumn<bool>("second");
    QTest::newRow("statistics") << int(GraphOpener::Statistics) << false;
    QTest::newRow("regression") << int(GraphOpener::Regression) << false;
    QTest::newRow("two correlations") << int(GraphOpener::Correlation) << true;
}

// Over the dashed grid each result text and the legend line stand free of grid lines, with a pixel or two
// around them; a curve that runs through a text still shows.
void TestPlotGraph::resultTextFreeOfGrid() {
    QFETCH(int, opener);
    QFETCH(bool, second);
    const auto tool = static_cast<GraphOpener>(opener);
    GraphShowText = true;
    GraphSlotRecord& slot = GraphSlots[GraphSlotFor(tool)];
    slot.KoordZeig = slot.KoordBeschr = slot.RasterZeig = true;
    OpenGraph(tool);
    GraphInput& in = GraphInputData;
    const QStringList statistics = {"5", "1.0", "9.0", "4.2", "4.0", "8.7", "2.95", "3.4", "2.6", "4.9", "70.2"};
    in.ResultLabels = [&]() -> QStringList {
        if (tool == GraphOpener::Statistics) return statistics;
        return {QStringLiteral("6"), QStringLiteral("-0.381655")};
    };
    in.RegressionKindIndex = RegressionLinear;
    in.RegressionM = -0.893617021;
    in.RegressionN = 5.764539007;
    in.CorrelationText = [second] {
        return CorrelationTextLines{second, QStringLiteral("Y/X"), QStringLiteral("0.0157"), QStringLiteral("Y/X^2"),
                                    QStringLiteral("127.6")};
    };
    // A grid line every few pixels, so that every text would be crossed; the regression curve runs
    // horizontally through the second text line.
    SetView(-100, 100, -100, 100);
    const double curveY = GraphView.PixelToWorldY(33.5);
    RegressionFormula = QString::number(curveY, 'f', 9);
    GraphPenStyle = 0;
    // A grid colour that no shade of a smoothed black text can take.
    constexpr TColor TestGridColor = clLime;
    GraphPenColor = TestGridColor;
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    GraphPenColor = GridColor;

    const ResultTextBlock block = ResultTextFor(in, false);
    QVERIFY(!block.Items.empty());
    Canvas& c = GraphBitmap1->Canvas();
    c.Font.Name = GraphFontName;
    c.Font.Size = GraphFontSize;
    c.Font.Style = fsBold;
    const auto gridPixels = [&](const QRect& r) {
        int n = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                n += Pixel(x, y - RowShift) == TestGridColor;
        return n;
    };
    // The block stands where it found room (clear of the curve): each text where the picture has it.
    QPoint shift;
    for (const ResultTextItem& item : block.Items) {
        const std::vector<GraphPictureText> texts = GraphWindow->PictureTexts();
        const auto drawn = std::find_if(texts.rbegin(), texts.rend(),
                                        [&item](const GraphPictureText& t) { return t.Text == item.Text; });
        QVERIFY(drawn != texts.rend());
        shift = drawn->Cell.topLeft() - QPoint(item.X, item.Y);
        const QRect cell(drawn->Cell.topLeft(), QSize(c.TextWidth(item.Text), c.TextHeight(item.Text)));
        QCOMPARE(gridPixels(cell.adjusted(-1, -1, 1, 1)), 0);
    }
    if (block.LegendLine)
        QCOMPARE(
            gridPixels(QRect(ResultLegendLeft - 1, ResultLegendRow - 1, ResultLegendRight - ResultLegendLeft + 2, 3)
                           .translated(shift)),
            0);
    if (tool == GraphOpener::Regression) {
        // The curve (blue) still runs through the second line's own place.
        const ResultTextItem& item = block.Items.at(1);
        int blue = 0;
        for (int x = item.X; x < item.X + c.TextWidth(item.Text); ++x)
            for (int y = item.Y; y < item.Y + c.TextHeight(item.Text); ++y)
                blue += Pixel(x, y - RowShift) == clBlue;
        QVERIFY(blue > 10);
    }
    // Elsewhere the grid is drawn as before.
    QVERIFY(gridPixels(QRect(PlotAreaLeft + 1, 300, 300, 20)) > 0);
    GraphShowText = false;
}

namespace {

// A histogram as the statistics tool hands it over: the classes from start, each width wide, with their counts; mean
// and variance those of the class middles.
void SetHistogram(double start, double width, const QList<int>& counts) {
    GraphInput& in = GraphInputData;
    in.HistogramStart = start;
    in.ClassBounds.clear();
    in.ClassCounts.clear();
    double n = 0, sum = 0, squares = 0;
    for (qsizetype k = 0; k < counts.size(); ++k) {
        in.ClassBounds << QString::number(start + double(k + 1) * width, 'f', 6);
        in.ClassCounts << QString::number(counts[k]);
        const double middle = start + (double(k) + 0.5) * width;
        n += counts[k];
        sum += counts[k] * middle;
        squares += counts[k] * middle * middle;
    }
    in.HistogramMean = sum / n;
    in.HistogramVariance = squares / n - in.HistogramMean * in.HistogramMean;
    in.ShowBarValues = true;
    in.ResultLabels = [] {
        return QStringList{"50",     "999999.9965",  "1000000.0025", "1000000.0000", "1000000.0000", "0.0000010",
                           "0.0010", "1000000.0000", "1000000.0000", "1000000.0000", "0.0000"};
    };
    HistogramMode = ShowNormalCurve = true;
}

// The axis numbers of the picture: those left of the plot area (y) and those on the lowest row of numbers (x).
struct AxisNumbers {
    QList<GraphPictureText> X, Y;
};

AxisNumbers ReadAxisNumbers(const std::vector<GraphPictureText>& texts) {
    AxisNumbers numbers;
    int xRow = -1;
    for (const GraphPictureText& t : texts) {
        bool ok = false;
        t.Text.toDouble(&ok);
        if (!ok) continue;
        if (t.Cell.right() < GraphView.AreaLeft)
            numbers.Y << t;
        else
            xRow = std::max(xRow, t.Cell.top());
    }
    for (const GraphPictureText& t : texts) {
        bool ok = false;
        t.Text.toDouble(&ok);
        if (ok && t.Cell.right() >= GraphView.AreaLeft && t.Cell.top() == xRow) numbers.X << t;
    }
    return numbers;
}

// What is wrong with the numbers of one axis: each stands where its value lies (its cell reaches over the line of
// its value) and whole in the part of the plot box the window shows, all differ, they are the multiples of one step
// of at most two digits, written with one number of decimals, and the grid lines up to the window's edges (low,
// high: where the numbered lines may end, unless NaN) all carry theirs. The numbers are compared as the whole numbers
// of their last decimal, so that a large offset leaves every digit its weight.
QStringList AxisNumberProblems(const QList<GraphPictureText>& numbers, const std::function<double(long double)>& place,
                               bool across, double low = std::nan(""), double high = std::nan("")) {
    QStringList problems;
    if (numbers.size() < 3) return {QStringLiteral("only %1 numbers").arg(numbers.size())};
    const QRect shown(0, 0, GraphWindow->Scb_ScrollBar_Ver->x() - GraphWindow->Pb_PaintBox1->x(),
                      GraphWindow->Scb_ScrollBar_Hor->y() - GraphWindow->Pb_PaintBox1->y());
    const auto decimals = [](const QString& t) { return t.contains(u'.') ? t.size() - t.indexOf(u'.') - 1 : 0; };
    for (const GraphPictureText& t : numbers) {
        // A number whose first column is the box's own would lose a glyph's edge there.
        if (!shown.adjusted(1, 0, 0, 0).contains(t.Cell))
            problems << QStringLiteral("\"%1\" cut at the window's edge").arg(t.Text);
        if (decimals(t.Text) != decimals(numbers.first().Text))
            problems << QStringLiteral("\"%1\" and \"%2\" in two formats").arg(numbers.first().Text, t.Text);
    }
    if (!problems.isEmpty()) return problems;
    const long double unit = std::pow(10.0L, -int(decimals(numbers.first().Text)));
    std::vector<qint64> values;
    for (const GraphPictureText& t : numbers) {
        const qint64 v = QString(t.Text).remove(u'.').toLongLong();
        values.push_back(v);
        const double at = place(v * unit);
        const int from = across ? t.Cell.left() : t.Cell.top();
        const int to = across ? t.Cell.right() : t.Cell.bottom();
        if (at < from - 1 || at > to + 1)
            problems
                << QStringLiteral("\"%1\" stands at %2 .. %3, its value at %4").arg(t.Text).arg(from).arg(to).arg(at);
    }
    std::sort(values.begin(), values.end());
    const qint64 step = values[1] - values[0];
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] == values[i - 1])
            problems << QStringLiteral("%1 twice").arg(values[i]);
        else if (values[i] - values[i - 1] != step)
            problems << QStringLiteral("uneven steps at %1").arg(values[i]);
    }
    qint64 digits = step;
    while (digits > 0 && digits % 10 == 0)
        digits /= 10;
    if (digits > 99) problems << QStringLiteral("step %1 is no round number").arg(step);
    // A line a step or more inside the edge without its number.
    if ((values.front() - step) * unit - low >= -step * unit * 1e-6L)
        problems << QStringLiteral("no number at %1").arg(double((values.front() - step) * unit), 0, 'g', 17);
    if (high - (values.back() + step) * unit >= -step * unit * 1e-6L)
        problems << QStringLiteral("no number at %1").arg(double((values.back() + step) * unit), 0, 'g', 17);
    return problems;
}

// The result texts stand clear of the data: no other text of the picture under them, none of the data's colours
// (bars, curves, points) in their cells.
QStringList ResultTextPlaceProblems() {
    QStringList problems;
    const std::vector<GraphPictureText> texts = GraphWindow->PictureTexts();
    const qsizetype results = ResultTextFor(GraphInputData, false).Items.size();
    const qsizetype others = qsizetype(texts.size()) - results;
    if (results == 0 || others < 0) return {QStringLiteral("no result text")};
    const QImage& shown = GraphWindow->Pb_PaintBox1->Picture();
    for (qsizetype i = others; i < qsizetype(texts.size()); ++i) {
        const GraphPictureText& r = texts[std::size_t(i)];
        for (qsizetype j = 0; j < others; ++j)
            if (r.Cell.intersects(texts[std::size_t(j)].Cell))
                problems << QStringLiteral("\"%1\" over \"%2\"").arg(r.Text, texts[std::size_t(j)].Text);
        int data = 0;
        for (int y = r.Cell.top(); y <= r.Cell.bottom(); ++y)
            for (int x = r.Cell.left(); x <= r.Cell.right(); ++x)
                if (shown.valid(x, y))
                    for (const TColor c : {clGreen, NormalCurveColor, clBlue, clRed})
                        data += fromQColor(QColor(shown.pixel(x, y))) == c;
        if (data > 0) problems << QStringLiteral("\"%1\" over %2 pixels of data").arg(r.Text).arg(data);
    }
    return problems;
}

} // namespace

void TestPlotGraph::axisNumbersHoldTheGrid_data() {
    QTest::addColumn<int>("opener");
    // The statistics tool's classes: the first from start, each width wide, with their counts.
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QRectF>("window"); // empty: as the graph opens
    QTest::addColumn<int>("zoomsIn");
    QTest::addColumn<bool>("text");
    QTest::addColumn<double>("scale"); // of the points 1, 2, 3 and the curve through them
    // Points as texts in place of those (correlation and series); none: the scaled ones.
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    const QStringList scaledPoints;
    const QRectF opening;
    const auto window = [](double xl, double xr, double yu, double yo) {
        return QRectF(QPointF(xl, yu), QPointF(xr, yo));
    };
    const int regression = int(GraphOpener::Regression), statistics = int(GraphOpener::Statistics);
    const QList<int> offsetCounts{3, 12, 20, 12, 3};
    const QList<int> fourMillion{40000, 120000, 280000, 480000, 1080000, 1080000, 480000, 280000, 120000, 40000};
    QTest::newRow("a step of 0.25") << regression << 0.0 << 0.0 << QList<int>() << window(0, 2.5, -0.5, 2) << 0 << false
                                    << 1.0 << scaledPoints << scaledPoints;
    QTest::newRow("a step of 0.0005") << regression << 0.0 << 0.0 << QList<int>() << window(0, 0.005, 0.001, 0.006) << 0
                                      << false << 1.0 << scaledPoints << scaledPoints;
    QTest::newRow("classes a thousandth wide at 1,000,000")
        << statistics << 999999.9975 << 0.001 << offsetCounts << opening << 0 << false << 1.0 << scaledPoints
        << scaledPoints;
    QTest::newRow("the same with the result text") << statistics << 999999.9975 << 0.001 << offsetCounts << opening << 0
                                                   << true << 1.0 << scaledPoints << scaledPoints;
    QTest::newRow("4,000,000 values, x from 0")
        << statistics << 0.0 << 0.1 << fourMillion << window(0, 1, -200000, 1200000) << 0 << true << 1.0 << scaledPoints
        << scaledPoints;
    QTest::newRow("result text over the tallest bars")
        << statistics << 0.0 << 0.05 << QList<int>{20, 18, 15, 9, 5, 2, 1} << opening << 0 << true << 1.0
        << scaledPoints << scaledPoints;
    QTest::newRow("series zoomed in 30 times") << int(GraphOpener::Series) << 0.0 << 0.0 << QList<int>() << opening
                                               << 30 << false << 1.0 << scaledPoints << scaledPoints;
    QTest::newRow("regression zoomed in 30 times")
        << regression << 0.0 << 0.0 << QList<int>() << opening << 30 << false << 1.0 << scaledPoints << scaledPoints;
    QTest::newRow("regression zoomed in 16 times")
        << regression << 0.0 << 0.0 << QList<int>() << opening << 16 << false << 1.0 << scaledPoints << scaledPoints;
    QTest::newRow("regression at 1,000,000, spans of about 1")
        << regression << 0.0 << 0.0 << QList<int>() << window(999999.9, 1000000.9, 1000000, 1000001.7) << 0 << false
        << 1.0 << scaledPoints << scaledPoints;
    QTest::newRow("correlation at 1,000,000, spans of about 1")
        << int(GraphOpener::Correlation) << 0.0 << 0.0 << QList<int>()
        << window(999999.9, 1000001.9, 999999.9, 1000001.9) << 0 << false << 1.0 << scaledPoints << scaledPoints;
    QTest::newRow("regression at -1,000,000, zoomed in once")
        << regression << 0.0 << 0.0 << QList<int>() << window(-1000000.9, -999999.9, -1000001.7, -1000000) << 1 << false
        << 1.0 << scaledPoints << scaledPoints;
    // Points of a few millionths: every number its own text, with the decimals of a step of a quarter millionth.
    QTest::newRow("regression at a millionth")
        << regression << 0.0 << 0.0 << QList<int>() << opening << 0 << false << 1e-6 << scaledPoints << scaledPoints;
    QTest::newRow("series at a millionth, linear scaling")
        << int(GraphOpener::Series) << 0.0 << 0.0 << QList<int>() << opening << 0 << false << 1e-6 << scaledPoints
        << scaledPoints;
    QTest::newRow("correlation at a hundred-millionth, linear scaling")
        << int(GraphOpener::Correlation) << 0.0 << 0.0 << QList<int>() << opening << 0 << false << 1e-8 << scaledPoints
        << scaledPoints;
    // Millionths at a thousand million: a step of a quarter millionth needs 17 digits, and every line its own number.
    const QStringList millionthsX{"1000000000.000001", "1000000000.000002", "1000000000.000003"};
    const QStringList millionthsY{"2000000000.000001", "2000000000.000002", "2000000000.000003"};
    QTest::newRow("correlation at a thousand million, millionths")
        << int(GraphOpener::Correlation) << 0.0 << 0.0 << QList<int>() << opening << 0 << false << 1.0 << millionthsX
        << millionthsY;
    QTest::newRow("series at a thousand million, millionths")
        << int(GraphOpener::Series) << 0.0 << 0.0 << QList<int>() << opening << 0 << false << 1.0 << millionthsX
        << millionthsY;
}

// The numbers of both axes, held against the grid: each stands at the line of its value with the digits that tell it
// from its neighbours, on a round step, at any offset and any zoom; none is touched by a tick, an axis or an arrow,
// nor by the result text.
void TestPlotGraph::axisNumbersHoldTheGrid() {
    QFETCH(int, opener);
    QFETCH(double, start);
    QFETCH(double, width);
    QFETCH(QList<int>, counts);
    QFETCH(QRectF, window);
    QFETCH(int, zoomsIn);
    QFETCH(bool, text);
    QFETCH(double, scale);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    const auto tool = GraphOpener(opener);
    BeginGraphInput(tool);
    const GraphScalingScope scaling(tool);
    const auto restore = qScopeGuard([] { GraphShowText = false; });
    if (!counts.isEmpty()) SetHistogram(start, width, counts);
    GraphInput& in = GraphInputData;
    const auto scaled = [scale](std::initializer_list<double> values) {
        QStringList texts;
        for (const double v : values)
            texts << QString::number(v * scale, 'g', 12);
        return texts;
    };
    in.Series1X = in.RegressionXValues = in.CorrelationX = scaled({1, 2, 3});
    in.Series1Y = in.RegressionYValues = in.CorrelationY = scaled({2, 4, 5});
    if (!xs.isEmpty()) {
        in.Series1X = in.CorrelationX = xs;
        in.Series1Y = in.CorrelationY = ys;
    }
    in.CorrelationValid = QStringList{"1", "1", "1"};
    in.RegressionM = 1.5;
    in.RegressionN = 0.7 * scale;
    in.CurveFromCoefficients = true;
    GraphShowText = text;
    OpenGraph(tool);
    if (!window.isEmpty()) SetView(window.left(), window.right(), window.top(), window.bottom());
    for (int i = 0; i < zoomsIn; ++i)
        GraphWindow->Sp_Btn_Zoom_KleinerClick();

    const GraphPictureCheck check = CheckGraphPicture();
    const AxisNumbers numbers = ReadAxisNumbers(GraphWindow->PictureTexts());
    QStringList problems = AxisNumberProblems(
        numbers.X, [](long double v) { return double(GraphView.AreaLeft + (v - GraphView.XL) / GraphView.ScaleX); },
        true, GraphView.XL, GraphView.XR);
    for (QString& p : problems)
        p.prepend(QStringLiteral("x: "));
    // In linear scaling the square reaches under the plot box: its rows there carry no numbers.
    const double bottom = NonLinearAxes ? std::nan("") : GraphView.YU / GraphView.YDivisor;
    for (const QString& p : AxisNumberProblems(
             numbers.Y,
             [](long double v) {
                 return double(PlotAreaTop + (GraphView.YO - v * GraphView.YDivisor) / GraphView.ScaleY);
             },
             false, bottom, GraphView.YO / GraphView.YDivisor))
        problems << QStringLiteral("y: ") + p;
    problems << check.Problems;
    if (text) problems << ResultTextPlaceProblems();
    QVERIFY2(problems.isEmpty(),
             qPrintable(ViewText(GraphView.View()) + QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
}

// Millionths at a thousand million lie a few last places of a double apart: each point stands where its text puts
// it, on the grid line of its value, not where the nearest double would put it (up to 35 pixels off here).
void TestPlotGraph::pointsAtALargeOffsetStandAtTheirValues() {
    const GraphOpener tool = GraphOpener::Correlation;
    BeginGraphInput(tool);
    const GraphScalingScope scaling(tool);
    GraphInput& in = GraphInputData;
    in.CorrelationX = QStringList{"1000000000.000001", "1000000000.000002", "1000000000.000003"};
    in.CorrelationY = QStringList{"2000000000.000001", "2000000000.000002", "2000000000.000003"};
    in.CorrelationValid = QStringList{"1", "1", "1"};
    OpenGraph(tool);
    const AxisNumbers numbers = ReadAxisNumbers(GraphWindow->PictureTexts());
    for (int i = 0; i < in.CorrelationX.size(); ++i) {
        const long double x = std::strtold(qPrintable(in.CorrelationX[i]), nullptr);
        const long double y = std::strtold(qPrintable(in.CorrelationY[i]), nullptr);
        const int col = Round(double(GraphView.AreaLeft + (x - GraphView.XL) / GraphView.ScaleX));
        const int row = Round(double(PlotAreaTop + (GraphView.YO - y) / GraphView.ScaleY)) - RowShift;
        QVERIFY2(Pixel(col, row) == clBlue,
                 qPrintable(QStringLiteral("point %1 not at %2, %3").arg(i).arg(col).arg(row)));
        // Its value is a number of the x axis, written under its column.
        const auto trimmed = [](QString t) {
            while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
                t.chop(1);
            return t;
        };
        const auto number = std::find_if(numbers.X.begin(), numbers.X.end(), [&](const GraphPictureText& t) {
            return trimmed(t.Text) == trimmed(in.CorrelationX[i]);
        });
        QVERIFY2(number != numbers.X.end(), qPrintable(in.CorrelationX[i]));
        QVERIFY(number->Cell.left() <= col && col <= number->Cell.right());
    }
}

void TestPlotGraph::histogramFitsItsTallestBar_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<bool>("curve");
    // Ten values 1000000.1 ... 1000001.0 in classes of width 1: two bars of 0.5.
    QTest::newRow("two bars at 1,000,000") << 999999.6 << QList<int>{5, 5} << false;
    QTest::newRow("two bars at 1,000,000, normal curve") << 999999.6 << QList<int>{5, 5} << true;
    QTest::newRow("25 values near 0") << -0.5 << QList<int>{2, 6, 4, 3, 5, 1, 4} << false;
    QTest::newRow("25 values near 0, normal curve") << -0.5 << QList<int>{2, 6, 4, 3, 5, 1, 4} << true;
}

// The histogram opens with its y axis fitted to what it draws as its x axis is to the classes: the tallest bar (and
// the normal curve where it is shown) in view with its value over it, and not much more above.
void TestPlotGraph::histogramFitsItsTallestBar() {
    QFETCH(double, start);
    QFETCH(QList<int>, counts);
    QFETCH(bool, curve);
    BeginGraphInput(GraphOpener::Statistics);
    SetHistogram(start, 1, counts);
    ShowNormalCurve = curve;
    OpenGraph(GraphOpener::Statistics);
    const GraphInput& in = GraphInputData;
    const int n = std::accumulate(counts.begin(), counts.end(), 0);
    double tallest = *std::max_element(counts.begin(), counts.end()) / double(n);
    // The normal curve over bars of width 1: its peak as a share of n.
    if (curve) tallest = std::max(tallest, 1 / std::sqrt(2 * M_PI * in.HistogramVariance));
    const double top = GraphView.YO / n;
    const QString window = ViewText(GraphView.View());
    QVERIFY2(top >= tallest && top <= 1.25 * tallest,
             qPrintable(QStringLiteral("%1 for %2, %3").arg(top).arg(tallest).arg(window)));
    // The value over the tallest bar stands in the plot.
    QVERIFY2(GraphView.WorldToPixelY(tallest * n) >= PlotAreaTop + 15, qPrintable(window));
    QVERIFY2(GraphView.XL <= start && start + counts.size() <= GraphView.XR, qPrintable(window));
}

QTEST_MAIN(TestPlotGraph)
#include "tst_plotgraph.moc"

void TestPlotGraph::textsStandFreeOfTheCurve_data() {
    QTest::addColumn<QString>("text"); // the text the curve runs through at its place
    // Its place: a world point and the columns and rows from there to the middle of its default cell.
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<double>("columnsPerRow"); // how the curve runs: columns it goes right for one row down
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("inside"); // numbers inside the plot, axes in front
    // In the view -30 .. 30, -5 .. 5 the names stand by the arrow heads, the numbers inside beside their ticks.
    const QPointF yArrow(0, 5), xArrow(30, 0);
    QTest::newRow("y name, steep") << "Y" << yArrow << QPoint(11, 11) << 0.25 << true << false;
    QTest::newRow("y name, flat, no grid") << "Y" << yArrow << QPoint(11, 11) << -6.0 << false << false;
    QTest::newRow("y name, numbers inside") << "Y" << yArrow << QPoint(11, 11) << -0.3 << true << true;
    QTest::newRow("x name, flat") << "X" << xArrow << QPoint(-14, -13) << -5.0 << true << false;
    QTest::newRow("x name, steep, numbers inside") << "X" << xArrow << QPoint(-14, -13) << 0.4 << false << true;
    QTest::newRow("y number inside") << "2" << QPointF(0, 2) << QPoint(-17, 0) << 0.3 << true << true;
    QTest::newRow("x number inside") << "-12" << QPointF(-12, 0) << QPoint(0, 18) << -3.0 << true << true;
}

namespace {

// The regression's graph slot and the axis numbers' switch, given back as they were when the test ends.
struct RegressionSlotScope {
    GraphSlotRecord& Slot = GraphSlots[GraphSlotFor(GraphOpener::Regression)];
    const GraphSlotRecord Kept = Slot;
    const bool KeptValues = ShowAxisValues;
    ~RegressionSlotScope() {
        Slot = Kept;
        ShowAxisValues = KeptValues;
    }
};

} // namespace

// A curve through the place of an axis name or a number inside the plot: the text moves to a free place near it
// and every text stands clear of the curve, the ticks and the grid.
void TestPlotGraph::textsStandFreeOfTheCurve() {
    QFETCH(QString, text);
    QFETCH(QPointF, at);
    QFETCH(QPoint, shift);
    QFETCH(double, columnsPerRow);
    QFETCH(bool, grid);
    QFETCH(bool, inside);
    const RegressionSlotScope scope;
    GraphSlotRecord& slot = scope.Slot;
    slot.RasterZeig = grid;
    slot.KoordInnen = slot.Koordvorn = inside;
    ShowAxisValues = true;
    OpenGraph(GraphOpener::Regression);
    SetView(-30, 30, -5, 5);
    // The straight line y = M x + N through the text's place.
    const double x = GraphView.PixelToWorldX(Col(at.x()) + shift.x());
    const double y = GraphView.PixelToWorldY(Row(at.y()) + shift.y() + RowShift);
    GraphInput& in = GraphInputData;
    in.CurveFromCoefficients = true;
    in.RegressionKindIndex = RegressionLinear;
    in.RegressionM = -GraphView.ScaleY / (columnsPerRow * GraphView.ScaleX);
    in.RegressionN = y - in.RegressionM * x;
    const GraphPictureCheck check = CheckGraphPicture();
    const QList<PictureText>& texts = check.Marks.Texts;
    QVERIFY(std::any_of(texts.begin(), texts.end(), [&text](const PictureText& t) { return t.Text == text; }));
    QVERIFY2(check.Problems.isEmpty(), qPrintable(check.Problems.join(QLatin1Char('\n'))));
}

void TestPlotGraph::insideNumbersAtAnySize_data() {
    QTest::addColumn<double>("size"); // the window is -10 .. 10 and -5 .. 5 times it
    QTest::newRow("ones") << 1.0;
    QTest::newRow("millionths") << 1e-6;
    QTest::newRow("hundred-millionths") << 1e-8;
}

// The numbers inside the plot with their needless zeros dropped: the origin stays free at any size (no zero written
// with decimals left over), and the numbers of a row or column differ.
void TestPlotGraph::insideNumbersAtAnySize() {
    QFETCH(double, size);
    const RegressionSlotScope scope;
    GraphSlotRecord& slot = scope.Slot;
    slot.KoordInnen = slot.Koordvorn = true;
    ShowAxisValues = true;
    OpenGraph(GraphOpener::Regression);
    SetView(-10 * size, 10 * size, -5 * size, 5 * size);
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    QMap<int, QStringList> rows, columns; // the numbers by their cells' top row and right column
    for (const GraphPictureText& t : GraphWindow->PictureTexts()) {
        bool ok = false;
        const double v = t.Text.toDouble(&ok);
        if (!ok) continue;
        QVERIFY2(v != 0, qPrintable(QStringLiteral("\"%1\" written at the origin").arg(t.Text)));
        rows[t.Cell.top()] << t.Text;
        columns[t.Cell.right()] << t.Text;
    }
    // The x numbers share a row, the y numbers end on one column; in each, every text once.
    const auto longest = [](const QMap<int, QStringList>& lines) {
        QStringList most;
        for (const QStringList& line : lines)
            if (line.size() > most.size()) most = line;
        return most;
    };
    for (const QStringList& line : {longest(rows), longest(columns)}) {
        QVERIFY2(line.size() >= 3, qPrintable(line.join(u' ')));
        QVERIFY2(QSet<QString>(line.begin(), line.end()).size() == line.size(), qPrintable(line.join(u' ')));
    }
}
