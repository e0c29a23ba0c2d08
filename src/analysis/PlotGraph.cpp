// The picture of the graph window: frame, grid, axis numbers, axes with arrows and names, and the data of the
// tool that opened the window. Everything is drawn off-screen. The frame goes into GraphBitmap1; the data are
// drawn on the plot area (what Pb_PaintBox2 shows, so they are clipped to it), which is a part of GraphBitmap1;
// the layers are combined with AND on the background colour and the result is shown in both paint boxes.
// The pictures are large: each is written at most once per redraw.
//
// Coordinates: GraphBitmap1 is shown LayerRowShift rows lower in Pb_PaintBox1. The plot area starts
// PlotAreaLeft columns right of the plot box and at its top, so a world point (x, y) lies in it at column
// (x - XL) / ScaleX and row PlotAreaTop + (PlotTopY - y) / ScaleY.
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "analysis/ExactText.h"
#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "analysis/RegressionFit.h"
#include "analysis/Statistics.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_formula.h"
#include "frame/func_graphslots.h"
#include "frame/func_numbers.h"
#include "painter/TextPlacement.h"
#include "platform/Bitmap.h"
#include "platform/Fonts.h"
#include "platform/KeyState.h"
#include "platform/VectorState.h"

namespace {

// GraphBitmap1 is shown this many rows lower in the plot box.
constexpr int LayerRowShift = 4;
// Grid steps per axis: 10 in non-linear scaling; 20 in linear scaling, numbered on every second x line.
constexpr int GridSteps = 10;
constexpr int LinearGridSteps = 20;
// The y numbers end this far left of the plot area.
constexpr int YNumberGap = 4;
// The x numbers stand this many rows under the last horizontal line.
constexpr int XNumberGap = 8;
// The last number of an axis (and the first y number) is moved inwards by this much.
constexpr int EndNumberShift = 5;
// Half the length of a scale tick.
constexpr int TickHalf = 10;
// The bottom rows of the plot box that lie under the scroll bar and the read-out.
constexpr int HiddenBottomRows = 23;
// Arrow heads.
constexpr int ArrowLength = 15;
constexpr int ArrowHalfWidth = 4;
// Axis names: right of the y arrow, before and above the x arrow.
constexpr int YNameGap = 8;
constexpr int YNameTop = 6;
constexpr int XNameGap = 10;
constexpr int XNameRise = ArrowHalfWidth + 15;
// Numbers inside the plot: x numbers this far under the x axis, y numbers ending this far left of the end of
// their tick.
constexpr int InsideXNumberDrop = 18;
constexpr int InsideYNumberGap = 3;
// The patch of background round a number inside the plot, and how far inside the plot area's frame the number
// and its patch stay.
constexpr int NumberBorder = 2;
constexpr int InsideNumberMargin = NumberBorder + 2;
// How far a number inside the plot may move away from its axis to stand free of the data.
constexpr int InsideNumberReach = 40;
// A symmetric y range within this, or within this share of a smaller range, puts the x axis on the middle row:
// for small data a fixed tolerance alone would draw it at a value other than 0.
constexpr double SymmetricTolerance = 0.001;
// Frame numbers: 3 decimals up to 100, 2 up to 10000, 1 up to 100000, none above.
constexpr double ThreeDecimalsUpTo = 100;
constexpr double TwoDecimalsUpTo = 10000;
constexpr double OneDecimalUpTo = 100000;
constexpr int NumberPrecision = 15;
// Axis numbers of more integer digits than this are written with an exponent.
constexpr int MaxFixedDigits = 18;
constexpr qsizetype MaxKeptScaleTexts = 4096;
// The y numbers may take up to this part of the plot box's width (1/3) left of the plot area.
constexpr int MaxMarginShare = 3;
// Neighbouring numbers of an axis stand at least this far apart (closer they read as one).
constexpr int NumberSpace = 8;

// The result texts keep this many pixels around them free of the grid and the frame.
constexpr int ResultTextClearance = 2;

// Data.
constexpr int PointRadius = 3; // circles of 6 pixels
constexpr double CurveRowLimit = 10000;
constexpr int MarkLength = 10; // mean and sigma marks under the x axis
// A mark's text stands this far under the x axis and this far right of its tick, and may move this far to be free.
constexpr int MarkTextDrop = 2;
constexpr int MarkTextGap = 3;
constexpr int MarkTextReach = 30;
constexpr int MarkNumberGap = 2; // between the numbers inside the plot and the mark texts under them
constexpr double MarkFontSize = 11;
constexpr int BarValueRise = 15;
constexpr int BarValuePrecision = 3;
// How far a bar value may move from its place over the bar to stand free.
constexpr int BarValueReach = 20;
// Pixels kept between two bar values, or two mark texts, one over the other, and side by side on a row.
constexpr int TextGap = 3;
constexpr int WordGap = 8;
// Pixels a histogram opens with above its peak (a bar value over the tallest bar) and under its x axis (the
// marks, their texts in up to three rows, and the x numbers when they stand inside).
constexpr int HistogramRoomAbove = 36;
constexpr int HistogramRoomBelow = 64;
// A curve step whose rows differ by more than JumpRows is examined: halved until the difference is at most
// ContinuousRows (a steep but continuous piece, drawn) or MaxBisections halvings have not made it so (a pole
// or jump, where the pen is lifted).
constexpr double JumpRows = 8;
constexpr double ContinuousRows = 2;
constexpr int MaxBisections = 16;

// The hourglass while the plot runs.
class WaitCursor {
public:
    WaitCursor() {
        if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (qApp) QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Raises the widgets one after the other, unless they are the topmost of their siblings in that order already.
void RaiseInOrder(std::initializer_list<QWidget*> widgets) {
    const QObjectList& siblings = widgets.begin()[0]->parentWidget()->children();
    bool inOrder = siblings.size() >= qsizetype(widgets.size());
    for (qsizetype i = 0; inOrder && i < qsizetype(widgets.size()); ++i)
        inOrder = siblings[siblings.size() - qsizetype(widgets.size()) + i] == widgets.begin()[i];
    if (inOrder) return;
    for (QWidget* widget : widgets)
        widget->raise();
}

void ClearLayer(Bitmap* layer) {
    if (!layer) return;
    layer->Image().fill(toQColor(GraphMainColor));
    PictureRecords::Covered(layer->Image(), layer->Image().rect());
}

// Fills the part of the rectangle that lies in the picture with the background colour.
void FillBackground(QImage& image, QRect r) {
    r &= image.rect();
    if (r.isEmpty()) return;
    if (image.format() != QImage::Format_RGB32) {
        Canvas c(&image);
        c.Brush = TBrush{GraphMainColor, bsSolid};
        c.FillRect(TRect::fromQRect(r));
        return;
    }
    const quint32 pixel = toQColor(GraphMainColor).rgb();
    for (int row = r.top(); row <= r.bottom(); ++row)
        std::fill_n(reinterpret_cast<quint32*>(image.scanLine(row)) + r.left(), r.width(), pixel);
    PictureRecords::Covered(image, r);
}

// Copies (or ANDs) w x h pixels from (sx, sy) of source to (x, y) of dest, clipped to both pictures. The layers
// are large and combined several times per plot, so this works on the scan lines directly.
void CombineLayer(QImage& dest, int x, int y, int w, int h, const QImage& source, int sx, int sy, bool andMode) {
    if (dest.format() != QImage::Format_RGB32 || source.format() != QImage::Format_RGB32) {
        Canvas c(&dest);
        BitBlt(c, x, y, w, h, source, sx, sy, andMode ? cmSrcAnd : cmSrcCopy);
        return;
    }
    // Clip the source rectangle against both pictures.
    const int left = std::max({0, -x, -sx});
    const int top = std::max({0, -y, -sy});
    w = std::min({w, dest.width() - x, source.width() - sx});
    h = std::min({h, dest.height() - y, source.height() - sy});
    if (w - left <= 0 || h - top <= 0) return;
    const int count = w - left;
    for (int row = top; row < h; ++row) {
        auto* d = reinterpret_cast<quint32*>(dest.scanLine(y + row)) + x + left;
        const auto* s = reinterpret_cast<const quint32*>(source.constScanLine(sy + row)) + sx + left;
        if (andMode) {
            for (int i = 0; i < count; ++i)
                d[i] &= s[i];
        } else {
            std::memcpy(d, s, size_t(count) * sizeof(quint32));
        }
    }
    // The texts and lines of the copied part go with it.
    PictureRecords::CopiedPart(source, QRect(sx + left, sy + top, count, h - top), dest,
                               QRect(x + left, y + top, count, h - top), !andMode);
}

void SetGraphFont(Canvas& c, TFontStyles style = 0) {
    c.Font.Name = GraphFontName.isEmpty() ? QStringLiteral("MS Sans Serif") : GraphFontName;
    c.Font.Size = GraphFontSize > 0 ? GraphFontSize : 8;
    c.Font.Color = GraphFontColor;
    c.Font.Style = style;
}

TPen SolidPen(TColor color, int width = 1) {
    return TPen{color, width, psSolid, pmCopy};
}

TPen GridPen() {
    return TPen{GraphPenColor, 1, static_cast<TPenStyle>(std::min<int>(GraphPenStyle, psDashDot)), pmCopy};
}

// Where the texts of a plot are noted: the list and the offset of the canvas drawn on in the plot box as shown.
struct TextLog {
    std::vector<GraphPictureText>* Texts = nullptr;
    QPoint Offset;
};
TextLog PlotTextLog;

// Writes a text of the picture and notes its cell.
void WriteText(Canvas& c, int x, int y, const QString& text) {
    c.TextOut(x, y, text);
    if (PlotTextLog.Texts)
        PlotTextLog.Texts->push_back({IsSymbolFont(c.Font.Name) ? SymbolToUnicode(text) : text,
                                      QRect(QPoint(x, y) + PlotTextLog.Offset, c.TextExtent(text)), c.Font});
}

// Writes a text of the picture on a box of the background colour, so that the grid drawn before it does not run
// through it.
void WriteOnBackground(Canvas& c, int x, int y, const QString& text) {
    const TBrush brush = c.Brush;
    c.Brush = TBrush{GraphMainColor, bsSolid};
    WriteText(c, x, y, text);
    c.Brush = brush;
}

// A number of a tool's list (written with the locale's decimal sign; a point is read as well): the nearest double and
// what the text's value lies beyond it (the rest of a long double), so that a point at a large offset is drawn where
// its text puts it, not where its double does.
bool ListNumber(const QString& text, double& value, double& rest) {
    long double v = 0;
    if (!TryStrToFloat(text, v) && !TryStrToFloat(text, v, DecimalSign() == u',' ? u'.' : u',')) return false;
    value = static_cast<double>(v);
    rest = static_cast<double>(v - value);
    return std::isfinite(value);
}

// The numbers of a tool's list, NaN where a text is no number, parsed once while the list stays as it is: every
// redraw would otherwise read all texts again. The kept copy shares the list's buffer, and any change to the
// list detaches the list from it, so the same buffer means the same texts.
struct ListEntry {
    QStringList Texts;
    QChar Decimal;
    std::vector<double> Values, Rests;
};
const ListEntry& ListEntryOf(const QStringList& list) {
    static const ListEntry none;
    if (list.isEmpty()) return none;
    constexpr std::size_t CachedLists = 8; // more than one plot reads
    static std::array<ListEntry, CachedLists> cache;
    static std::size_t next = 0;
    const QChar decimal = DecimalSign();
    for (ListEntry& e : cache)
        if (e.Texts.constData() == list.constData() && e.Texts.size() == list.size() && e.Decimal == decimal) return e;
    ListEntry& e = cache[next];
    next = (next + 1) % CachedLists;
    e.Texts = list;
    e.Decimal = decimal;
    e.Values.resize(std::size_t(list.size()));
    e.Rests.assign(std::size_t(list.size()), 0);
    for (qsizetype i = 0; i < list.size(); ++i) {
        double v = 0, rest = 0;
        const bool read = ListNumber(list[i], v, rest);
        e.Values[std::size_t(i)] = read ? v : std::numeric_limits<double>::quiet_NaN();
        if (read) e.Rests[std::size_t(i)] = rest;
    }
    return e;
}

const std::vector<double>& ListNumbers(const QStringList& list) {
    return ListEntryOf(list).Values;
}

int FrameDecimals(double v) {
    const double a = std::fabs(v);
    if (a <= ThreeDecimalsUpTo) return 3;
    if (a <= TwoDecimalsUpTo) return 2;
    if (a <= OneDecimalUpTo) return 1;
    return 0;
}

// A frame number: always with a point, v / divisor with the decimals given. Most redraws keep the world window, and
// so the numbers: each text is made once and kept until the cache fills, when it starts again. Keyed by the bits,
// so that -0 keeps its own text.
QString FrameNumberText(double v, double divisor, int decimals) {
    static QHash<std::pair<std::pair<quint64, quint64>, int>, QString> kept;
    const std::pair key{std::pair{std::bit_cast<quint64>(v), std::bit_cast<quint64>(divisor)}, decimals};
    if (const auto it = kept.constFind(key); it != kept.cend()) return *it;
    if (kept.size() >= MaxKeptScaleTexts) kept.clear();
    return *kept.insert(key, FixedText(v / divisor, NumberPrecision, decimals, QLatin1Char('.')));
}

// A single frame number, its decimals by its own size.
QString FrameNumber(double v, double divisor) {
    return FrameNumberText(v, divisor, FrameDecimals(v));
}

// A number inside the plot with its needless zeros dropped; removed counts the characters dropped.
QString ShortNumber(const QString& full, double v, int& removed) {
    QString t = full;
    const int point = t.indexOf(u'.');
    if (point >= 0) {
        // A fraction of zeros goes with its point; up to 100 the trailing zeros of any other go too, however many
        // decimals the step gave the axis.
        const QString fraction = t.mid(point + 1);
        if (fraction.count(u'0') == fraction.size()) {
            t.truncate(point);
        } else if (std::fabs(v) <= ThreeDecimalsUpTo) {
            while (t.endsWith(u'0'))
                t.chop(1);
        }
    }
    removed = int(full.size() - t.size());
    return t;
}

// The histogram as the statistics tool handed it over.
struct Histogram {
    double Start = 0;
    std::vector<double> Bounds;
    std::vector<int> Counts;
    int Total = 0;    // n
    double Width = 0; // class width
};

Histogram ReadHistogram(const GraphInput& in) {
    Histogram h;
    h.Start = in.HistogramStart;
    const int k = int(std::min(in.ClassBounds.size(), in.ClassCounts.size()));
    const std::vector<double>& bounds = ListNumbers(in.ClassBounds);
    for (int i = 0; i < k; ++i) {
        const double bound = bounds[std::size_t(i)];
        bool ok = false;
        const int count = in.ClassCounts[i].trimmed().toInt(&ok);
        if (std::isnan(bound) || !ok) break;
        h.Bounds.push_back(bound);
        h.Counts.push_back(count);
        h.Total += count;
    }
    if (!h.Bounds.empty()) h.Width = h.Bounds.front() - h.Start;
    return h;
}

// Everything a plot derives from the world window before it draws.
struct PlotFrame {
    const GraphWorld& g;
    bool Linear = false; // NonLinearAxes: equal units
    double DX = 0, DY = 0;
    double OriginPixelX = 0; // column of x = 0 in the plot area
    double ZeroOffset = 0;   // rows of y = 0 below the top line
    int Rows = GridSteps;    // horizontal grid steps drawn
    int YSteps = GridSteps;  // the y range is divided into this many steps
    int BottomRow = 0;       // GraphBitmap1 row of the last horizontal line
    bool YAxisShown = false;
    bool XAxisShown = false;
    int YAxisColumn = 0; // GraphBitmap1 column of the y axis
    int XAxisRow = 0;    // GraphBitmap1 row of the x axis
    double YDivisor = 1; // statistics: y numbers are relative frequencies
    int AreaWidth = 1, AreaHeight = 1;

    explicit PlotFrame(const GraphWorld& world) : g(world) {}

    // Column and row of a world point in the plot area picture.
    double Column(double x) const { return (x - g.XL) / g.ScaleX; }
    double Row(double y) const { return PlotAreaTop + (g.PlotTopY - y) / g.ScaleY; }
    // The same for a value given as a double and the rest beyond it: the difference to the edge is taken first.
    double Column(double x, double rest) const { return ((x - g.XL) + rest) / g.ScaleX; }
    double Row(double y, double rest) const { return PlotAreaTop + ((g.PlotTopY - y) - rest) / g.ScaleY; }
    // The data are drawn straight into GraphBitmap1, where a row of the plot area lies LayerRowShift rows
    // higher. Shifted after rounding, so that every pixel lands where the plot area picture had it.
    int PixelRow(double row) const { return CanvasCoord(row) - LayerRowShift; }
    int PixelRowOf(double y) const { return PixelRow(Row(y)); }
};

// Linear scaling: as many horizontal steps as leave the x numbers under the last line visible in the plot box.
int LinearRowSteps(const GraphWorld& g, int textHeight) {
    const double step = g.PlotHeight / double(LinearGridSteps);
    const int lastVisible = PlotBoxHeight - HiddenBottomRows - LayerRowShift;
    int n = LinearGridSteps;
    while (n > 1 && 1 + n * step + XNumberGap + textHeight > lastVisible)
        --n;
    return n;
}

PlotFrame MakeFrame(const GraphWorld& g, int textHeight) {
    PlotFrame f(g);
    f.Linear = NonLinearAxes;
    f.DX = g.XR - g.XL;
    f.DY = g.YO - g.YU;
    f.OriginPixelX = -g.XL / g.ScaleX;
    f.ZeroOffset = g.PlotTopY / g.ScaleY;
    f.YSteps = f.Linear ? LinearGridSteps : GridSteps;
    f.Rows = f.Linear ? LinearRowSteps(g, textHeight) : GridSteps;
    f.BottomRow = CanvasCoord(1 + f.Rows * f.DY / f.YSteps / g.ScaleY);
    f.YDivisor = g.YDivisor;
    // The axes stay visible on the frame lines (x = 0 at the left edge, y = 0 at the bottom).
    f.YAxisShown = f.OriginPixelX >= -0.5 && f.OriginPixelX <= g.PlotWidth + 0.5;
    f.YAxisColumn = CanvasCoord(GraphView.AreaLeft + f.OriginPixelX);
    f.XAxisShown = f.ZeroOffset >= -0.5 && f.ZeroOffset <= f.BottomRow - 1 + 0.5;
    f.XAxisRow = std::fabs(std::fabs(g.YO) - std::fabs(g.YU)) <= SymmetricTolerance * std::min(1.0, f.DY)
                     ? CanvasCoord(1 + f.DY * 5 / g.ScaleY / 10)
                     : CanvasCoord(1 + f.ZeroOffset);
    // Bounded by the screen: a damaged window must not ask for a picture of gigabytes.
    const int sideLimit = PictureSideLimit();
    f.AreaWidth = std::clamp(CanvasCoord(f.DX / g.ScaleX), 1, sideLimit);
    f.AreaHeight = std::clamp(f.BottomRow + LayerRowShift + 1, 1, sideLimit);
    return f;
}

// ---- frame, grid and numbers (GraphBitmap1)

// The grid of one axis: lines a round step apart over the window, its numbers shown divided by Divisor. The lines
// are exact decimals, written with every digit the step asks for and placed from the window's edge exactly, so
// that they stand evenly apart and each number is its own, however large the offset they share.
struct AxisGrid {
    DecimalGrid Lines;  // in shown units (world units / Divisor)
    double Divisor = 1; // the numbers show value / Divisor
    mpq_class Edge;     // the window's edge the lines are placed from (XL, or YO)
    double Scale = 1;   // world units per pixel
    bool Down = false;  // the y axis: pixels count down from YO
    long long First = 0, Last = -1;
    long long Index0 = 0; // the number of line 0 counted from the multiple of the step nearest zero
    // One format for all numbers of the axis: the decimals its largest number asks for, and those that tell
    // neighbouring lines apart.
    int Decimals = 3;
    // World value of line k (for its size only: its place comes from Pixels).
    double Value(long long k) const { return mpq_class(Lines.Value(k) * Divisor).get_d(); }
    // Pixels from one line to the next.
    double StepPixels() const {
        return mpq_class(mpq_class(Lines.StepUnits) * PowerOfTen(Lines.Place) * Divisor).get_d() / Scale;
    }
    // Pixels from the edge to line k: right of XL, or down from YO.
    double Pixels(long long k) const {
        const mpq_class world = Lines.Value(k) * Divisor;
        return (Down ? mpq_class(Edge - world) : mpq_class(world - Edge)).get_d() / Scale;
    }
    QString Text(long long k) const {
        const mpq_class v = Lines.Value(k);
        if (DecimalExponent(v) > MaxFixedDigits) return ExactGeneralText(v, MaxFixedDigits, QLatin1Char('.'));
        return PlainDecimalText(RoundedAtPlace(v * PowerOfTen(Decimals), 0).get_num(), Decimals, QLatin1Char('.'));
    }
    // Whether line k carries a number when every such line does.
    bool Numbered(long long k, int every) const { return ((Index0 + k) % every + every) % every == 0; }
};

AxisGrid GridOf(double lo, double hi, int steps, double divisor, double edge, double scale, bool down) {
    AxisGrid grid;
    grid.Divisor = divisor;
    grid.Edge = mpq_class(edge);
    grid.Scale = scale;
    grid.Down = down;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(divisor) || !(divisor > 0) || !std::isfinite(edge))
        return grid;
    const mpq_class exactDivisor(divisor);
    grid.Lines =
        DecimalGridLines(mpq_class(lo) / exactDivisor, mpq_class(hi) / exactDivisor, steps, PictureSideLimit());
    if (!grid.Lines.Valid) return grid;
    grid.Last = grid.Lines.Lines - 1;
    grid.First = 0;
    // The numbering of the lines counts from zero, so that "every other line" stays on the same lines while the
    // window scrolls.
    const mpq_class index = mpq_class(grid.Lines.LowUnits, grid.Lines.StepUnits);
    grid.Index0 = RoundedAtPlace(index, 0).get_num().get_si();
    const double reach =
        std::max(std::fabs(grid.Lines.Value(grid.First).get_d()), std::fabs(grid.Lines.Value(grid.Last).get_d()));
    grid.Decimals = std::max(FrameDecimals(reach), grid.Lines.Decimals());
    return grid;
}

AxisGrid XGrid(const PlotFrame& f) {
    return GridOf(f.g.XL, f.g.XR, f.Linear ? LinearGridSteps : GridSteps, 1, f.g.XL, f.g.ScaleX, false);
}

// The y grid over the rows the plot shows (in linear scaling the square may reach under the plot box).
AxisGrid YGrid(const PlotFrame& f) {
    return GridOf(f.g.YO - f.Rows * f.DY / f.YSteps, f.g.YO, f.Rows, f.YDivisor, f.g.YO, f.g.ScaleY, true);
}

int GridColumn(const AxisGrid& xs, long long k) {
    return CanvasCoord(GraphView.AreaLeft + xs.Pixels(k));
}

int GridRow(const AxisGrid& ys, long long k) {
    return CanvasCoord(1 + ys.Pixels(k));
}

// Every how many lines of a grid a number stands, so that neighbouring numbers stay apart: at least 'every',
// on the lines whose multiples of the step it numbers.
int NumberEvery(double linePixels, int textExtent, int every) {
    while (every * linePixels < textExtent + NumberSpace && every < PictureSideLimit())
        every *= 2;
    return every;
}

// Every how many lines the numbers of the x grid stand, in the canvas' font: linear scaling numbers every other
// line at least.
int XNumberEvery(Canvas& c, const PlotFrame& f, const AxisGrid& xs) {
    int widest = 0;
    for (long long k = xs.First; k <= xs.Last; ++k)
        widest = std::max(widest, c.TextWidth(xs.Text(k)));
    return NumberEvery(xs.StepPixels(), widest, f.Linear ? LinearGridSteps / GridSteps : 1);
}

// The y numbers outside the plot stand on every row that has room; inside it, linear scaling numbers every other.
int YNumberEvery(const PlotFrame& f, const AxisGrid& ys, int textHeight, bool inside) {
    return NumberEvery(ys.StepPixels(), textHeight, inside && f.Linear ? LinearGridSteps / GridSteps : 1);
}

// The columns of the frame picture the plot box shows: in linear scaling the box stands further right and its
// right end lies under the vertical scroll bar.
int VisibleWidth(const Canvas& c) {
    return std::max(0, std::min(c.Width(), PlotBoxWidth - GraphLeftOffset));
}

// Where the y numbers outside the plot end: left of the plot area, and left of the y arrow's head where it stands
// on the left edge.
int YNumbersRight(const PlotFrame& f) {
    int right = f.g.AreaLeft - YNumberGap;
    if (ShowAxes && ShowAxisMarks && f.YAxisShown) right = std::min(right, f.YAxisColumn - ArrowHalfWidth - YNumberGap);
    return right;
}

// The column the plot area needs to start at so that the widest y number outside it fits left of it (PlotAreaLeft
// when they fit there), at most a part of the plot box.
int YNumbersMargin(Canvas& c, const PlotFrame& f) {
    if (!ShowAxisValues || AxisTextInside) return PlotAreaLeft;
    SetGraphFont(c);
    const AxisGrid ys = YGrid(f);
    const int yEvery = YNumberEvery(f, ys, c.TextHeight(QStringLiteral("0")), false);
    int widest = 0;
    for (long long k = ys.First; k <= ys.Last; ++k)
        if (ys.Numbered(k, yEvery)) widest = std::max(widest, c.TextWidth(ys.Text(k)));
    // The room the numbers have now, and what they lack; a number kept clear of the box's left edge, where a glyph's
    // first column would be cut.
    const int lacking = widest + NumberBorder - YNumbersRight(f);
    return std::min(std::max(PlotAreaLeft, f.g.AreaLeft + lacking),
                    std::max(PlotAreaLeft, PlotBoxWidth / MaxMarginShare));
}

void DrawGrid(Canvas& c, const PlotFrame& f) {
    const GraphWorld& g = f.g;
    const bool outsideNumbers = ShowAxisValues && !AxisTextInside;
    c.Brush.Style = bsClear;
    SetGraphFont(c);
    const int textHeight = c.TextHeight(QStringLiteral("0"));
    const int right = GraphView.AreaLeft + CanvasCoord(f.DX / g.ScaleX);

    // The frame.
    c.Pen = ShowGrid ? GridPen() : SolidPen(GraphPenColor);
    for (const int col : {GraphView.AreaLeft, right}) {
        c.MoveTo(col, 1);
        c.LineTo(col, f.BottomRow + 1);
    }
    for (const int row : {1, f.BottomRow}) {
        c.MoveTo(GraphView.AreaLeft, row);
        c.LineTo(GraphView.AreaLeft + g.PlotWidth + 1, row);
    }

    // Across: lines, ticks (within the plot area, off the numbers outside it) and numbers.
    const AxisGrid xs = XGrid(f);
    const int xEvery = XNumberEvery(c, f, xs);
    for (long long k = xs.First; k <= xs.Last; ++k) {
        const int col = GridColumn(xs, k);
        if (ShowGrid) {
            c.Pen = GridPen();
            c.MoveTo(col, 1);
            c.LineTo(col, f.BottomRow + 1);
        }
        if (ShowAxisScale && f.XAxisShown) {
            c.Pen = SolidPen(GraphAxisColor);
            c.MoveTo(col, std::min(f.XAxisRow + TickHalf, f.BottomRow));
            c.LineTo(col, std::max(f.XAxisRow - TickHalf, 1) - 1);
        }
        if (outsideNumbers && xs.Numbered(k, xEvery)) {
            const QString text = xs.Text(k);
            const int w = c.TextWidth(text);
            const int x = std::clamp(col - w / 2, 0, std::max(0, VisibleWidth(c) - w - EndNumberShift));
            WriteText(c, x, f.BottomRow + XNumberGap, text);
        }
    }

    // Up.
    const AxisGrid ys = YGrid(f);
    const int yEvery = YNumberEvery(f, ys, textHeight, false);
    const int numbersRight = YNumbersRight(f);
    for (long long k = ys.Last; k >= ys.First; --k) {
        const int row = GridRow(ys, k);
        if (ShowGrid) {
            c.Pen = GridPen();
            c.MoveTo(GraphView.AreaLeft, row);
            c.LineTo(GraphView.AreaLeft + g.PlotWidth + 1, row);
        }
        if (ShowAxisScale && f.YAxisShown) {
            c.Pen = SolidPen(GraphAxisColor);
            c.MoveTo(std::min(f.YAxisColumn + TickHalf, right), row);
            c.LineTo(std::max(f.YAxisColumn - TickHalf, GraphView.AreaLeft) - 1, row);
        }
        if (outsideNumbers && ys.Numbered(k, yEvery)) {
            const QString text = ys.Text(k);
            // The top number stays below the picture's first row, which the print leaves out.
            const int y = std::clamp(row - textHeight / 2, std::max(1, 1 + EndNumberShift - textHeight / 2),
                                     f.BottomRow - EndNumberShift - textHeight / 2);
            // The plot area makes room for the numbers up to a part of the box; wider ones are left out.
            if (c.TextWidth(text) <= numbersRight) WriteText(c, numbersRight - c.TextWidth(text), y, text);
        }
    }
}

// The top row of the x numbers inside the plot, of the height given: under the x axis, clear of the ticks and
// of the free border kept round a number.
int InsideXNumberRow(const PlotFrame& f, int textHeight) {
    return std::max(f.XAxisRow + InsideXNumberDrop - textHeight / 2, f.XAxisRow + TickHalf + 1 + NumberBorder + 1);
}

// Writes a number inside the plot on a patch of the background a little larger than its cell, so that the grid
// lines it stands on keep off its letters.
void WriteOnPatch(Canvas& c, QImage& picture, QPoint at, const QString& text) {
    FillBackground(picture,
                   QRect(at, c.TextExtent(text)).adjusted(-NumberBorder, -NumberBorder, NumberBorder, NumberBorder));
    WriteOnBackground(c, at.x(), at.y(), text);
}

// The numbers at the axes inside the plot, written after the data (picture: GraphBitmap1 with everything drawn).
// Each stands beside its tick; where data lie there it moves away from its axis (x numbers down, y numbers to
// the left) to the first place free of the data and the axes, else it stays beside its tick. The grid lines give
// way to its patch.
void DrawInsideNumbers(Canvas& c, QImage& picture, const PlotFrame& f) {
    if (!AxisTextInside || !ShowAxisValues) return;
    const GraphWorld& g = f.g;
    c.Brush.Style = bsClear;
    SetGraphFont(c, fsBold);
    const int textHeight = c.TextHeight(QStringLiteral("0"));
    // The numbers and their patches stay inside the plot area, off its frame lines.
    const QRect inside =
        QRect(GraphView.AreaLeft, 1, g.PlotWidth + 1, f.BottomRow)
            .adjusted(InsideNumberMargin, InsideNumberMargin, -InsideNumberMargin, -InsideNumberMargin);
    TTextRoom room(inside, TTextRoom::DefaultReach, NumberBorder);
    // The grid's pixels do not count: the patches cut it.
    if (GraphPenColor != GraphAxisColor)
        room.ReadPixels(&picture, {GraphMainColor, GraphPenColor});
    else
        room.ReadPixels(&picture, {GraphMainColor});
    const auto write = [&](QPoint at, QPoint away, const QString& text) {
        const QRect cell(at, c.TextExtent(text));
        for (int k = 0; k <= InsideNumberReach; ++k)
            if (room.Free(cell.translated(away * k))) {
                room.Keep(cell.translated(away * k));
                WriteOnPatch(c, picture, at + away * k, text);
                return;
            }
        WriteOnPatch(c, picture, at, text);
    };
    auto isZero = [](const QString& t) { return t == QLatin1String("0") || t == QLatin1String("-0"); };
    const int firstX = inside.left();
    const int firstY = inside.top();
    const int lastY = inside.bottom() + 1 - textHeight;
    const AxisGrid xs = XGrid(f);
    const int xEvery = XNumberEvery(c, f, xs);
    for (long long k = xs.First; k <= xs.Last; ++k) {
        if (!xs.Numbered(k, xEvery)) continue;
        int removed = 0;
        const QString text = ShortNumber(xs.Text(k), xs.Value(k), removed);
        if (isZero(text)) continue;
        const int col = GridColumn(xs, k);
        const int lastX = inside.right() + 1 - c.TextWidth(text);
        const int x = std::max(std::min(col - c.TextWidth(text) / 2, lastX), firstX);
        write(QPoint(x, InsideXNumberRow(f, textHeight)), QPoint(0, 1), text);
    }
    const AxisGrid ys = YGrid(f);
    const int yEvery = YNumberEvery(f, ys, textHeight, true);
    for (long long k = ys.Last; k >= ys.First; --k) {
        if (!ys.Numbered(k, yEvery)) continue;
        int removed = 0;
        const QString text = ShortNumber(ys.Text(k), ys.Value(k) / ys.Divisor, removed);
        if (isZero(text)) continue;
        const int row = GridRow(ys, k);
        if (row > f.BottomRow) break; // linear scaling shows only the rows that fit the plot box
        const int y = std::clamp(row - textHeight / 2, firstY, std::max(firstY, lastY));
        // Left of the tick's end, not on it.
        write(QPoint(f.YAxisColumn - TickHalf - InsideYNumberGap - c.TextWidth(text), y), QPoint(-1, 0), text);
    }
    SetGraphFont(c);
}

// Axes and arrows (GraphBitmap1); their names come after the data (DrawAxisNames).
void DrawAxes(Canvas& c, const PlotFrame& f) {
    if (!ShowAxes) return;
    const GraphWorld& g = f.g;
    c.Pen = SolidPen(GraphAxisColor);
    c.Brush.Color = GraphAxisColor;
    if (f.YAxisShown) {
        const int x = f.YAxisColumn;
        c.MoveTo(x, 1);
        c.LineTo(x, f.BottomRow + 1);
        if (ShowAxisMarks) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = GraphAxisColor;
            const QPoint head[] = {
                {x, 1}, {x - ArrowHalfWidth, 1 + ArrowLength}, {x + ArrowHalfWidth, 1 + ArrowLength}};
            c.Polygon(head, 3);
        }
    }
    if (f.XAxisShown) {
        const int r = f.XAxisRow;
        const int tip = GraphView.AreaLeft + g.PlotWidth;
        c.Pen = SolidPen(GraphAxisColor);
        c.MoveTo(GraphView.AreaLeft, r);
        c.LineTo(tip + 1, r);
        if (ShowAxisMarks) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = GraphAxisColor;
            const QPoint head[] = {
                {tip, r}, {tip - ArrowLength, r - ArrowHalfWidth}, {tip - ArrowLength, r + ArrowHalfWidth}};
            c.Polygon(head, 3);
        }
    }
}

// The names at the arrow heads, written last: each at its place beside its arrow or, where the data or the grid lie
// there, at the nearest free place (picture: GraphBitmap1 with everything drawn).
void DrawAxisNames(Canvas& c, const QImage& picture, const PlotFrame& f) {
    if (!ShowAxes || !ShowAxisMarks || (!f.YAxisShown && !f.XAxisShown)) return;
    TTextRoom room(QRect(GraphView.AreaLeft, 0, f.g.PlotWidth + 1, f.BottomRow + 2));
    room.ReadPixels(&picture, {GraphMainColor});
    c.Brush.Style = bsClear;
    SetGraphFont(c, fsBold);
    c.Font.Color = GraphAxisColor;
    const auto name = [&c, &room](QPoint at, const QString& text) {
        const QRect cell(at, c.TextExtent(text));
        const QPoint place = cell.topLeft() + room.Place(cell);
        WriteOnBackground(c, place.x(), place.y(), text);
    };
    if (f.YAxisShown) name(QPoint(f.YAxisColumn + YNameGap, YNameTop), AxisNameY);
    if (f.XAxisShown)
        name(QPoint(GraphView.AreaLeft + f.g.PlotWidth - XNameGap - c.TextWidth(AxisNameX), f.XAxisRow - XNameRise),
             AxisNameX);
    c.Font.Color = clBlack;
    c.Font.Style = 0;
}

// ---- data (plot area picture)

// A point of a list: its double and the rest beyond it on each axis.
struct ListPoint {
    double X = 0, Y = 0, RestX = 0, RestY = 0;
};
ListPoint PointOf(const ListEntry& xs, const ListEntry& ys, int i) {
    const auto k = std::size_t(i);
    return {xs.Values[k], ys.Values[k], xs.Rests[k], ys.Rests[k]};
}
int PointColumn(const PlotFrame& f, const ListPoint& p) {
    return CanvasCoord(f.Column(p.X, p.RestX));
}
int PointRow(const PlotFrame& f, const ListPoint& p) {
    return f.PixelRow(f.Row(p.Y, p.RestY));
}

void Circle(Canvas& c, const PlotFrame& f, const ListPoint& p) {
    const int col = PointColumn(f, p), row = PointRow(f, p);
    c.Ellipse(col - PointRadius, row - PointRadius, col + PointRadius, row + PointRadius);
}

bool InWindow(const GraphWorld& g, double x, double y) {
    return g.XL <= x && x <= g.XR && g.YU <= y && y <= g.YO;
}

TPen SlotPen(int slot) {
    const GraphSlotRecord& s = GraphSlots[slot];
    return TPen{s.LineColor[0], s.LineBold[0] ? 2 : 1, static_cast<TPenStyle>(std::min<int>(s.LineStyle[0], psDashDot)),
                pmCopy};
}

void DrawCorrelation(Canvas& c, const PlotFrame& f, const GraphInput& in) {
    const int count = int(std::min({in.CorrelationX.size(), in.CorrelationY.size(), in.CorrelationValid.size()}));
    const ListEntry& xs = ListEntryOf(in.CorrelationX);
    const ListEntry& ys = ListEntryOf(in.CorrelationY);
    bool previousValid = false;
    ListPoint previous;
    for (int i = 0; i < count; ++i) {
        const ListPoint p = PointOf(xs, ys, i);
        const bool valid =
            in.CorrelationValid[i].trimmed() != QLatin1String("0") && !std::isnan(p.X) && !std::isnan(p.Y);
        if (valid) {
            if (InWindow(f.g, p.X, p.Y)) {
                c.Pen = SolidPen(clBlack);
                c.Brush = TBrush{clBlue, bsSolid};
                Circle(c, f, p);
            }
            if (in.ConnectPoints && previousValid) {
                c.Pen = SlotPen(118);
                c.MoveTo(PointColumn(f, previous), PointRow(f, previous));
                c.LineTo(PointColumn(f, p), PointRow(f, p));
            }
            previous = p;
        }
        previousValid = valid;
    }
}

void DrawSeries(Canvas& c, const PlotFrame& f, const QStringList& xTexts, const QStringList& yTexts, TColor fill) {
    c.Pen = SolidPen(clBlack);
    c.Brush = TBrush{fill, bsSolid};
    const int count = int(std::min(xTexts.size(), yTexts.size()));
    const ListEntry& xs = ListEntryOf(xTexts);
    const ListEntry& ys = ListEntryOf(yTexts);
    for (int i = 0; i < count; ++i) {
        const ListPoint p = PointOf(xs, ys, i);
        if (std::isnan(p.X) || std::isnan(p.Y) || !InWindow(f.g, p.X, p.Y)) continue;
        const int col = CanvasCoord(f.Column(p.X, p.RestX) + 1);
        const int row = PointRow(f, p);
        c.Ellipse(col - 3, row - 2, col + 2, row + 3);
    }
}

void DrawRegressionPoints(Canvas& c, const PlotFrame& f, const GraphInput& in) {
    c.Pen = SolidPen(clBlack);
    c.Brush = TBrush{clRed, bsSolid};
    const int count = int(std::min(in.RegressionXValues.size(), in.RegressionYValues.size()));
    const ListEntry& xs = ListEntryOf(in.RegressionXValues);
    const ListEntry& ys = ListEntryOf(in.RegressionYValues);
    for (int i = 0; i < count; ++i) {
        const ListPoint p = PointOf(xs, ys, i);
        if (!std::isnan(p.X) && !std::isnan(p.Y)) Circle(c, f, p);
    }
}

// True when r comes within TextGap pixels of one of the rectangles, or shares rows with one and stands less than
// WordGap beside it (the two would read as one).
bool TouchesAny(const QRect& r, const std::vector<QRect>& others) {
    const QRect around = r.adjusted(-WordGap, -TextGap, WordGap, TextGap);
    return std::any_of(others.begin(), others.end(), [&around](const QRect& o) { return around.intersects(o); });
}

// Marks of the mean and the standard deviation: ticks under the x axis, each text beside its tick (under the x
// numbers when these stand inside the plot) and moved, where needed, clear of the grid, the other ticks and the
// texts written before. area: the picture the canvas draws on.
void DrawMarks(Canvas& c, const QImage& area, const PlotFrame& f, const GraphInput& in) {
    const int zeroRow = f.PixelRowOf(0);
    int textRow = zeroRow + MarkTextDrop;
    if (AxisTextInside && ShowAxisValues) {
        SetGraphFont(c, fsBold);
        const int numberHeight = c.TextHeight(QStringLiteral("0"));
        textRow = std::max(textRow, InsideXNumberRow(f, numberHeight) + numberHeight + NumberBorder + MarkNumberGap);
    }
    const double m = in.HistogramMean;
    const double s = std::sqrt(std::max(0.0, in.HistogramVariance));
    const struct {
        double X;
        const char* Text; // in the Symbol font: m is mu, s is sigma
    } marks[] = {{m, "m"}, {m + s, "m+s"}, {m - s, "m-s"}};
    c.Pen = SolidPen(clBlack);
    for (const auto& mark : marks) {
        const int col = CanvasCoord(f.Column(mark.X));
        c.MoveTo(col, zeroRow);
        c.LineTo(col, zeroRow + MarkLength);
    }
    c.Brush.Style = bsClear;
    c.Font.Name = QStringLiteral("Symbol");
    c.Font.Size = MarkFontSize;
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    TTextRoom room(area.rect());
    room.ReadPixels(&area, {GraphMainColor});
    std::vector<QRect> written;
    const auto apart = [&written](const QRect& r) { return !TouchesAny(r, written); };
    const int rowHeight = c.TextHeight(QStringLiteral("m"));
    for (const auto& mark : marks) {
        const QString text = QString::fromLatin1(mark.Text);
        const QRect cell(CanvasCoord(f.Column(mark.X)) + MarkTextGap, textRow, c.TextWidth(text), rowHeight);
        const QPoint at = room.PlaceNear(cell, MarkTextReach, apart);
        written.emplace_back(at, cell.size());
        WriteOnBackground(c, at.x(), at.y(), text);
    }
    SetGraphFont(c);
}

struct HistogramBar {
    QRect Rect;
    int Count = 0;
};

// The bars that hold values, each with its count.
std::vector<HistogramBar> DrawHistogram(Canvas& c, const QImage& area, const PlotFrame& f, const Histogram& h,
                                        const GraphInput& in) {
    const int zeroRow = f.PixelRowOf(0);
    if (in.ShowBarValues) DrawMarks(c, area, f, in);
    std::vector<HistogramBar> bars;
    double left = h.Start;
    for (size_t k = 0; k < h.Bounds.size(); ++k) {
        const double right = h.Bounds[k];
        const int count = h.Counts[k];
        const int c0 = CanvasCoord(f.Column(left));
        const int c1 = CanvasCoord(f.Column(right));
        left = right;
        if (count == 0) continue;
        // World y of a bar is its count; the numbers show count / n.
        const int top = f.PixelRowOf(count);
        c.Pen = SolidPen(clBlack);
        c.Brush = TBrush{clGreen, bsSolid};
        c.Rectangle(c0, top, c1 + 1, zeroRow + 1);
        bars.push_back({QRect(QPoint(c0, top), QPoint(c1, zeroRow)), count});
    }
    return bars;
}

// The values over the bars, after the bars and the normal curve, so that neither crosses one. Each stands over
// its own bar and clear of the bars it reaches over, moved a little where the curve or the grid passes. A value
// with no free place near it is left out, and so, where classes are too narrow for all of them, is one that would
// touch a value written before; the tallest bars' values are written first.
void DrawBarValues(Canvas& c, const QImage& area, const std::vector<HistogramBar>& bars, int total) {
    if (total <= 0) return;
    c.Brush.Style = bsClear;
    std::vector<std::size_t> order(bars.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&bars](std::size_t a, std::size_t b) { return bars[a].Rect.top() < bars[b].Rect.top(); });
    TTextRoom room(area.rect());
    room.ReadPixels(&area, {GraphMainColor});
    std::vector<QRect> values;
    const auto apart = [&values](const QRect& r) { return !TouchesAny(r, values); };
    for (const std::size_t i : order) {
        const QRect& bar = bars[i].Rect;
        const QString text = GeneralText(RelativeFrequency(bars[i].Count, total), BarValuePrecision);
        QRect place(bar.center().x() - c.TextWidth(text) / 2, bar.top() - BarValueRise, c.TextWidth(text),
                    c.TextHeight(text));
        // Over a taller neighbour the text it reaches over rises clear of it.
        for (const HistogramBar& other : bars)
            if (other.Rect.left() <= place.right() + TextGap && other.Rect.right() >= place.left() - TextGap)
                place.moveBottom(std::min(place.bottom(), other.Rect.top() - TextGap - 1));
        if (!apart(place)) continue;
        const bool freeHere = room.Free(place);
        const QPoint at = room.PlaceNear(place, BarValueReach, apart);
        if (!freeHere && at == place.topLeft()) {
            room.Taken.pop_back();
            continue;
        }
        values.emplace_back(at, place.size());
        WriteOnBackground(c, at.x(), at.y(), text);
    }
}

using CurveFunction = std::function<std::optional<double>(double x)>;

// True when the curve jumps between the two points (a pole or a step): the difference of the rows does not
// shrink when the step is halved again and again.
bool Discontinuous(const CurveFunction& fn, const std::function<double(double)>& rowOf, double x0, double r0, double x1,
                   double r1) {
    if (std::fabs(r1 - r0) <= JumpRows) return false;
    for (int k = 0; k < MaxBisections; ++k) {
        const double xm = 0.5 * (x0 + x1);
        const std::optional<double> ym = fn(xm);
        if (!ym) return true;
        const double rm = rowOf(*ym);
        if (std::fabs(rm - r0) >= std::fabs(r1 - rm)) {
            x1 = xm;
            r1 = rm;
        } else {
            x0 = xm;
            r0 = rm;
        }
        if (std::fabs(r1 - r0) <= ContinuousRows) return false;
    }
    return true;
}

// The curve, evaluated every PlotStepWidth columns; the pen is lifted where there is no value and at jumps.
// Escape pressed before the curve skips it, pressed while it is drawn ends it there.
void DrawCurve(Canvas& c, const PlotFrame& f, const CurveFunction& fn, EscapeWatch& escape) {
    const GraphWorld& g = f.g;
    const int step = std::max(1, PlotStepWidth);
    const auto rowOf = [&g](double y) {
        return std::clamp((g.PlotTopY - y) / g.ScaleY + PlotAreaTop, -CurveRowLimit, CurveRowLimit);
    };
    PlotPointCount = 0;
    bool restart = true;
    double prevX = 0, prevRow = 0;
    for (int u = 0; u <= g.PlotWidth + 2; u += step) {
        if (escape.Pressed()) return;
        // The canvas's drawing comes between two values of the curve's maths.
        ClearUpperVectorState();
        const double x = u * g.ScaleX + g.XL;
        const std::optional<double> y = fn(x);
        if (!y) {
            c.MoveTo(u + step, f.PixelRow(0));
            restart = true;
            continue;
        }
        const double row = rowOf(*y);
        if (PlotPointCount == 0 || restart || Discontinuous(fn, rowOf, prevX, prevRow, x, row))
            c.MoveTo(u, f.PixelRow(row));
        else
            c.LineTo(u, f.PixelRow(row));
        restart = false;
        prevX = x;
        prevRow = row;
        ++PlotPointCount;
    }
}

// The regression tool's curve: the kind's function of the coefficients handed over, or the formula text.
CurveFunction RegressionCurve(const GraphInput& in) {
    if (in.CurveFromCoefficients)
        return
            [&in](double x) { return RegressionCurveValue(in.RegressionKindIndex, in.RegressionM, in.RegressionN, x); };
    return [formula = RegressionFormula](double x) -> std::optional<double> {
        const double y = static_cast<double>(EvaluateFormula(formula, x, 0));
        if (FormulaError != 0 || !std::isfinite(y)) return std::nullopt;
        return y;
    };
}

void DrawRegressionCurve(Canvas& c, const PlotFrame& f, const GraphInput& in, EscapeWatch& escape) {
    c.Pen = SolidPen(clBlue);
    DrawCurve(c, f, RegressionCurve(in), escape);
}

void DrawNormalCurve(Canvas& c, const PlotFrame& f, const Histogram& h, const GraphInput& in, EscapeWatch& escape) {
    c.Pen = SlotPen(33);
    double previous = 0;
    DrawCurve(
        c, f,
        [&](double x) -> std::optional<double> {
            const double y = NormalCurveHeight(x, in.HistogramMean, in.HistogramVariance, h.Total, h.Width);
            if (std::isfinite(y)) previous = y;
            return previous;
        },
        escape);
}

} // namespace

std::optional<WorldView> HistogramOpeningView(const GraphInput& in, const GraphWorld& g) {
    if (in.Opener != GraphOpener::Statistics) return std::nullopt;
    const Histogram h = ReadHistogram(in);
    if (h.Bounds.empty() || h.Total <= 0) return std::nullopt;
    const int tallest = *std::max_element(h.Counts.begin(), h.Counts.end());
    const double curvePeak =
        NormalCurveHeight(in.HistogramMean, in.HistogramMean, in.HistogramVariance, h.Total, h.Width);
    // The normal curve counts only where it is drawn.
    const double peak = std::max(double(tallest), ShowNormalCurve && std::isfinite(curvePeak) ? curvePeak : 0.0);
    return HistogramView(h.Start, h.Bounds.back(), peak, h.Total, g.EqualUnits ? LinearGridSteps : GridSteps,
                         g.PlotHeight, HistogramRoomAbove, HistogramRoomBelow, g.EqualUnits);
}

namespace {

// The extent of measured points.
struct PointBounds {
    double XMin = std::numeric_limits<double>::infinity(), XMax = -XMin, YMin = XMin, YMax = -XMin;
    bool Empty() const { return XMin > XMax; }
    void Add(double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        XMin = std::min(XMin, x);
        XMax = std::max(XMax, x);
        YMin = std::min(YMin, y);
        YMax = std::max(YMax, y);
    }
    void AddLists(const QStringList& xTexts, const QStringList& yTexts, const QStringList* valid = nullptr) {
        const std::vector<double>& xs = ListNumbers(xTexts);
        const std::vector<double>& ys = ListNumbers(yTexts);
        const qsizetype n = std::min({xTexts.size(), yTexts.size(), valid ? valid->size() : xTexts.size()});
        for (qsizetype i = 0; i < n; ++i)
            if (!valid || (*valid)[i].trimmed() != QLatin1String("0")) Add(xs[std::size_t(i)], ys[std::size_t(i)]);
    }
};

// Curve values sampled over the points' x range for the opening window.
constexpr int CurveSamples = 200;

// The regression curve over the points' x range joins their extent, but not where it runs away from them (a pole):
// its values count within one extent of the points' own.
void AddCurve(PointBounds& b, const CurveFunction& fn) {
    if (b.Empty()) return;
    const double reach = std::max(b.YMax - b.YMin, std::max(std::fabs(b.YMin), std::fabs(b.YMax)) * SingleValueMargin);
    const double low = b.YMin - reach, high = b.YMax + reach;
    const double x0 = b.XMin, x1 = b.XMax;
    for (int i = 0; i <= CurveSamples; ++i) {
        const double x = x0 + (x1 - x0) * i / CurveSamples;
        const std::optional<double> y = fn(x);
        if (y && *y >= low && *y <= high) b.Add(x, *y);
    }
}

int FrameTextHeight() {
    QImage probe(1, 1, QImage::Format_RGB32);
    Canvas c(&probe);
    SetGraphFont(c);
    return c.TextHeight(QStringLiteral("0"));
}

} // namespace

std::optional<WorldView> DataOpeningView(const GraphInput& in, const GraphWorld& g) {
    PointBounds b;
    switch (in.Opener) {
    case GraphOpener::Statistics:
        return HistogramOpeningView(in, g);
    case GraphOpener::Regression:
        b.AddLists(in.RegressionXValues, in.RegressionYValues);
        FormulaError = 0;
        AddCurve(b, RegressionCurve(in));
        FormulaError = 0;
        break;
    case GraphOpener::Series:
        b.AddLists(in.Series1X, in.Series1Y);
        b.AddLists(in.Series2X, in.Series2Y);
        break;
    case GraphOpener::Correlation:
        b.AddLists(in.CorrelationX, in.CorrelationY, &in.CorrelationValid);
        break;
    case GraphOpener::None:
        break;
    }
    if (b.Empty()) return std::nullopt;
    const int steps = g.EqualUnits ? LinearGridSteps : GridSteps;
    const int rows = g.EqualUnits ? LinearRowSteps(g, FrameTextHeight()) : GridSteps;
    return PointsView(b.XMin, b.XMax, b.YMin, b.YMax, steps, rows, g.EqualUnits);
}

std::vector<GraphAxisLine> GraphAxisLines(const GraphWorld& g, bool across) {
    // The text height only decides how many rows linear scaling shows: that of the graph's usual font.
    constexpr int UsualTextHeight = 13;
    const PlotFrame f = MakeFrame(g, UsualTextHeight);
    const AxisGrid grid = across ? XGrid(f) : YGrid(f);
    std::vector<GraphAxisLine> lines;
    for (long long k = grid.First; k <= grid.Last; ++k)
        lines.push_back({grid.Text(k), grid.Pixels(k)});
    return lines;
}

QString GraphFrameNumber(double v, double divisor) {
    return FrameNumber(v, divisor);
}

void TGraphWindow::PlotGraph(PaintBox* box) {
    if (plotting_) {
        replotWanted_ = true;
        return;
    }
    plotting_ = true;
    {
        // Input that comes while a long curve is drawn is handed on when the plot is done.
        EscapeWatch escape;
        do {
            replotWanted_ = false;
            PlotOnce(box, escape);
        } while (replotWanted_);
    }
    plotting_ = false;
}

void TGraphWindow::PlotOnce(PaintBox* box, EscapeWatch& escape) {
    if (!box || !GraphBitmap1 || !GraphBitmap2 || !GraphBitmap3 || !GraphBitmap4 || !GraphBitmap5 ||
        GraphBitmap1->Width() <= 0 || GraphBitmap1->Height() <= 0)
        return;
    const GraphWorld& g = GraphView;
    const bool scalesUsable = g.ScaleX > 0 && g.ScaleY > 0 && std::isfinite(g.ScaleX) && std::isfinite(g.ScaleY) &&
                              g.PlotWidth > 0 && g.PlotHeight > 0;

    // 1. and 2. The measuring layer is cleared by the composition; GraphBitmap3, 4 and 5 are filled below
    // wherever they do not receive a copy of the picture.
    ClearLayer(GraphBitmap1.get());
    plotTexts_.clear();
    pictureReplaced_ = false;
    FormulaError = 0;
    if (GraphSlot < GraphSlotCount) {
        const GraphSlotRecord& slot = GraphSlots[GraphSlot];
        ShowAxes = slot.KoordZeig;
        ShowAxisScale = slot.KoordSkal;
        ShowAxisMarks = slot.KoordBeschr;
        ShowGrid = slot.RasterZeig;
        AxesInFront = slot.Koordvorn;
        AxisTextInside = slot.KoordInnen;
        GraphAxisColor = slot.AxisColor;
    }
    // 3. The statistics graph shows its y values as relative frequencies; the mouse read-out follows.
    const GraphInput& in = GraphInputData;
    const Histogram histogram = in.Opener == GraphOpener::Statistics ? ReadHistogram(in) : Histogram();
    GraphView.YDivisor = in.Opener == GraphOpener::Statistics && histogram.Total > 0 ? histogram.Total : 1;
    if (!scalesUsable) {
        for (Bitmap* layer : {GraphBitmap3.get(), GraphBitmap5.get(), GraphBitmap4.get()})
            ClearLayer(layer);
        Scr_ZyklBewegungChangeChange();
        return;
    }
    const WaitCursor wait;

    Canvas& frame = GraphBitmap1->Canvas();
    frame.CopyMode = cmSrcCopy;
    SetGraphFont(frame);
    const int textHeight = frame.TextHeight(QStringLiteral("0"));
    // The plot area starts where the y numbers leave it room (twice: in linear scaling the rows follow the width).
    for (int pass = 0; pass < 2; ++pass)
        if (!GraphView.SetAreaLeft(YNumbersMargin(frame, MakeFrame(g, textHeight)))) break;
    SetGraphFont(frame);
    const PlotFrame f = MakeFrame(g, textHeight);
    // The zoom commands keep the middle of the rows the plot box shows.
    GraphView.ShownShareY = double(f.Rows) / f.YSteps;

    // 4. Frame, grid and the numbers outside. GraphBitmap1 is shown LayerRowShift rows lower in the plot box.
    const TextLog frameLog{&plotTexts_, QPoint(0, LayerRowShift)};
    PlotTextLog = frameLog;
    DrawGrid(frame, f);

    // 5. The plot area over the plot box.
    Pb_PaintBox2->SetBounds(box->Left() + GraphView.AreaLeft, box->Top(), f.AreaWidth, f.AreaHeight);

    // 6. The frame copy holds the axes in either case, so that the result texts clear them too; axes in front
    // of the data are drawn again after them, over the same pixels.
    DrawAxes(frame, f);
    QImage& frameCopy = GraphBitmap5->Image();
    CombineLayer(frameCopy, 0, LayerRowShift, GraphBitmap1->Width(), GraphBitmap1->Height(), GraphBitmap1->Image(), 0,
                 0, false);
    FillBackground(frameCopy, QRect(0, 0, frameCopy.width(), LayerRowShift));
    FillBackground(frameCopy, QRect(GraphBitmap1->Width(), 0, frameCopy.width(), frameCopy.height()));

    // 7. The data, drawn on the plot area as it shows the frame: straight into GraphBitmap1, through a picture
    // that shares its pixels and ends where the plot area ends, so that the data are clipped to it.
    QImage& picture = GraphBitmap1->Image();
    const QRect areaInPicture =
        QRect(GraphView.AreaLeft, 0, f.AreaWidth, f.AreaHeight - LayerRowShift) & picture.rect();
    if (!areaInPicture.isEmpty()) {
        // A resize let through while a long curve is drawn may give GraphBitmap1 a new picture: the shared
        // copy keeps these pixels alive until the drawing is done (the plot then runs again).
        uchar* const pixels = picture.bits();
        const QImage keepAlive = picture;
        QImage areaView(pixels + areaInPicture.left() * sizeof(quint32), areaInPicture.width(), areaInPicture.height(),
                        picture.bytesPerLine(), QImage::Format_RGB32);
        Canvas c(&areaView);
        PlotTextLog = {&plotTexts_, QPoint(GraphView.AreaLeft, LayerRowShift)};
        // The data may pass through texts; only the frame's lines must not.
        c.LineKind = lkCurve;
        SetGraphFont(c);
        c.Pen = SolidPen(clBlack);
        switch (in.Opener) {
        case GraphOpener::Correlation:
            DrawCorrelation(c, f, in);
            break;
        case GraphOpener::Series:
            DrawSeries(c, f, in.Series1X, in.Series1Y, clBlue);
            DrawSeries(c, f, in.Series2X, in.Series2Y, clRed);
            break;
        case GraphOpener::Regression:
            if (RegressionGraphMode) DrawRegressionPoints(c, f, in);
            DrawRegressionCurve(c, f, in, escape);
            break;
        case GraphOpener::Statistics: {
            const std::vector<HistogramBar> bars =
                HistogramMode ? DrawHistogram(c, areaView, f, histogram, in) : std::vector<HistogramBar>();
            if (ShowNormalCurve) DrawNormalCurve(c, f, histogram, in, escape);
            if (in.ShowBarValues) DrawBarValues(c, areaView, bars, histogram.Total);
            break;
        }
        case GraphOpener::None:
            break;
        }
    }

    // 8.
    PlotTextLog = frameLog;
    if (AxesInFront) DrawAxes(frame, f);
    // The result block, when shown, finds its place clear of these (DrawResultText).
    DrawInsideNumbers(frame, picture, f);
    DrawAxisNames(frame, picture, f);
    PlotTextLog = {};
    // GraphBitmap3 := background AND GraphBitmap1.
    CombineLayer(GraphBitmap3->Image(), 0, 0, GraphBitmap1->Width(), GraphBitmap1->Height(), GraphBitmap1->Image(), 0,
                 0, false);
    FillBackground(GraphBitmap3->Image(),
                   QRect(GraphBitmap1->Width(), 0, GraphBitmap3->Width(), GraphBitmap3->Height()));
    Scr_ZyklBewegungChangeChange();
}

void TGraphWindow::MausOperation(bool keepMeasureMarks) {
    if (!GraphBitmap1 || !GraphBitmap2 || !GraphBitmap3 || !GraphBitmap4 || !GraphBitmap5) return;
    pictureReplaced_ = false;
    resultTexts_.clear();
    const int w = std::max(1, Pb_PaintBox2->Width());
    const int h = std::max(1, Pb_PaintBox2->Height());
    const quint32 background = toQColor(GraphMainColor).rgb();

    // White is transparent: AND lets every stroke of every layer through. The composed plot area (the size of
    // Pb_PaintBox2) is the picture layer shifted down by LayerRowShift rows, AND the measuring layer, AND the
    // result text. It is built row by row and each row goes straight into GraphBitmap4 and GraphBitmap1, so
    // that every layer is written once.
    const QImage& layer = GraphBitmap3->Image();
    const QImage* marks = nullptr;
    if (keepMeasureMarks) {
        marks = &GraphBitmap2->Image();
    } else {
        // A first measuring click goes with its dot: its pixel may stand for another point now.
        MeasureClickCount = 0;
        if (GraphBitmap2->Image().cacheKey() != clearMeasureLayerKey_) {
            ClearLayer(GraphBitmap2.get());
            clearMeasureLayerKey_ = GraphBitmap2->Image().cacheKey(); // still clear while no one draws on it
        }
    }
    // The text layer is background outside its texts, so only their rectangle (in work coordinates) is read.
    QRect textRect;
    QRect backgroundRect;
    std::vector<QRect> clearings; // in work coordinates
    if (GraphShowText && ResultTextBitmap_ && PlotBoxWidth > 0 && PlotBoxHeight > 0) {
        Bitmap& text = *ResultTextBitmap_;
        text.SetSize(PlotBoxWidth, PlotBoxHeight);
        const QRect drawn = DrawResultText(text) & text.Image().rect();
        textRect = drawn.translated(-GraphView.AreaLeft, 0);
        // The texts and the legend line stand free of the grid and the frame: around them the frame's pixels
        // give way to the background, the data drawn there stay.
        for (const GraphPictureText& t : resultTexts_)
            clearings.push_back(
                t.Cell.adjusted(-ResultTextClearance, -ResultTextClearance, ResultTextClearance, ResultTextClearance)
                    .translated(-GraphView.AreaLeft, 0));
        if (resultLegend_)
            clearings.push_back(
                QRect(ResultLegendLeft, ResultLegendRow, ResultLegendRight - ResultLegendLeft, 1)
                    .translated(resultShift_)
                    .adjusted(-ResultTextClearance, -ResultTextClearance, ResultTextClearance, ResultTextClearance)
                    .translated(-GraphView.AreaLeft, 0));
        // Outside its texts the layer is background: where it reaches, that is what the AND takes.
        if (background != 0xFFFFFFFFu) backgroundRect = text.Image().rect().translated(-GraphView.AreaLeft, 0);
    }

    const QImage& frameCopy = GraphBitmap5->Image();
    QImage& composed = GraphBitmap4->Image();
    QImage& picture = GraphBitmap1->Image();
    const int pictureLeft = Pb_PaintBox2->Left() - GraphLeftOffset;
    const int pictureTop = Pb_PaintBox2->Top() - GraphTopOffset - 28;
    std::vector<quint32> row(static_cast<std::size_t>(w));
    const auto clipped = [](int from, int count, int start, int limit) {
        // The columns [from, from + count) of a row that start at column start of a picture limit wide.
        return std::pair{std::max(from, -start), std::min(from + count, limit - start)};
    };
    for (int y = 0; y < h; ++y) {
        const int layerRow = y - LayerRowShift;
        std::fill(row.begin(), row.end(), background);
        if (layerRow >= 0 && layerRow < layer.height()) {
            const int n = std::clamp(layer.width() - GraphView.AreaLeft, 0, w);
            std::memcpy(row.data(),
                        reinterpret_cast<const quint32*>(layer.constScanLine(layerRow)) + GraphView.AreaLeft,
                        std::size_t(n) * sizeof(quint32));
        }
        if (marks && y < marks->height()) {
            const auto* m = reinterpret_cast<const quint32*>(marks->constScanLine(y));
            for (int x = 0, n = std::min(w, marks->width()); x < n; ++x)
                row[std::size_t(x)] &= m[x];
        }
        if (!clearings.empty() && layerRow >= 0 && layerRow < layer.height() && y < frameCopy.height()) {
            // The frame picture without the data (GraphBitmap5, LayerRowShift rows lower than GraphBitmap1).
            const auto* frame = reinterpret_cast<const quint32*>(frameCopy.constScanLine(y)) + GraphView.AreaLeft;
            const int frameColumns = frameCopy.width() - GraphView.AreaLeft;
            for (const QRect& r : clearings) {
                if (y < r.top() || y > r.bottom()) continue;
                for (int x = std::max(0, r.left()), end = std::min({w - 1, r.right(), frameColumns - 1}); x <= end; ++x)
                    if (row[std::size_t(x)] == frame[x]) row[std::size_t(x)] = background;
            }
        }
        if (y >= backgroundRect.top() && y <= backgroundRect.bottom())
            for (int x = std::max(0, backgroundRect.left()), end = std::min(w - 1, backgroundRect.right()); x <= end;
                 ++x)
                row[std::size_t(x)] &= background;
        if (y >= textRect.top() && y <= textRect.bottom()) {
            const auto* t =
                reinterpret_cast<const quint32*>(ResultTextBitmap_->Image().constScanLine(y)) + GraphView.AreaLeft;
            for (int x = std::max(0, textRect.left()), end = std::min(w - 1, textRect.right()); x <= end; ++x)
                row[std::size_t(x)] &= t[x];
        }
        if (y < composed.height()) {
            auto* d = reinterpret_cast<quint32*>(composed.scanLine(y));
            const int n = std::min(w, composed.width());
            std::memcpy(d, row.data(), std::size_t(n) * sizeof(quint32));
            std::fill(d + n, d + composed.width(), background);
        }
        const int pictureRow = pictureTop + y;
        if (layerRow >= 0 && pictureRow >= 0 && pictureRow < picture.height()) {
            const auto [from, to] = clipped(0, w, pictureLeft, picture.width());
            if (to > from)
                std::memcpy(reinterpret_cast<quint32*>(picture.scanLine(pictureRow)) + pictureLeft + from,
                            row.data() + from, std::size_t(to - from) * sizeof(quint32));
        }
    }
    for (int y = h; y < composed.height(); ++y)
        std::fill_n(reinterpret_cast<quint32*>(composed.scanLine(y)), composed.width(), background);
    // The texts and lines of the plot area as it now stands in GraphBitmap1: the picture layer's, then the
    // result texts laid over it (which hide the frame under them), then the measuring marks (which they do not).
    // Outside the plot area GraphBitmap1 is what GraphBitmap3 copied, and inside it the layer comes back to its
    // own place.
    PictureRecords::Copied(layer, picture);
    // Around the result texts the frame gave way to the background: what lay there is gone from the records too.
    for (const QRect& r : clearings)
        PictureRecords::Covered(picture, r.translated(pictureLeft, pictureTop));
    const QRect written(pictureLeft, pictureTop + LayerRowShift, w, h - LayerRowShift);
    const QRect area(0, LayerRowShift, w, h - LayerRowShift); // in the composed plot area
    if (!textRect.isEmpty())
        PictureRecords::CopiedPart(ResultTextBitmap_->Image(), area.translated(GraphView.AreaLeft, 0), picture, written,
                                   false);
    if (marks) PictureRecords::CopiedPart(*marks, area, picture, written, false);

    // Show: the plot area lies over the plot box and shows the same picture, under the scroll bars and the
    // read-out. A raise repaints a widget that was not on top, so the order is only set when it is not so yet.
    RaiseInOrder({Pb_PaintBox2, Scb_ScrollBar_Hor, Scb_ScrollBar_Ver, Pan_Koordinaten});
    Pb_PaintBox1->Canvas().CopyMode = cmSrcCopy;
    Pb_PaintBox1->Canvas().Draw(0, LayerRowShift, GraphBitmap1->Image());
    // The plot area shows its own part of the picture; what lies beyond it the plot box shows.
    Pb_PaintBox2->Canvas().CopyMode = cmSrcCopy;
    if (h > LayerRowShift)
        Pb_PaintBox2->Canvas().CopyRect(Bounds(0, LayerRowShift, w, h - LayerRowShift), GraphBitmap1->Image(),
                                        Bounds(GraphView.AreaLeft, 0, w, h - LayerRowShift));
}

namespace {

// The result block moves to a free place on the plot's lattice of this many pixels, at most this far from its own.
constexpr int ResultPlaceStep = 5;
constexpr int ResultPlaceReach = 400;

// The moves of the result block, nearest first.
const std::vector<QPoint>& ResultBlockMoves() {
    static const std::vector<QPoint> moves = [] {
        std::vector<QPoint> m;
        constexpr int n = ResultPlaceReach / ResultPlaceStep;
        for (int dy = -n; dy <= n; ++dy)
            for (int dx = -n; dx <= n; ++dx)
                if (dx * dx + dy * dy <= n * n) m.emplace_back(dx * ResultPlaceStep, dy * ResultPlaceStep);
        std::stable_sort(m.begin(), m.end(),
                         [](QPoint a, QPoint b) { return QPoint::dotProduct(a, a) < QPoint::dotProduct(b, b); });
        return m;
    }();
    return moves;
}

} // namespace

QPoint TGraphWindow::ResultBlockShift(const QRect& block) {
    if (!GraphBitmap3 || !GraphBitmap5 || !Pb_PaintBox2 || block.isEmpty()) return {};
    const QImage& layer = GraphBitmap3->Image();
    const QImage& frameCopy = GraphBitmap5->Image();
    const std::pair key{layer.cacheKey(), std::pair{block.topLeft(), block.size()}};
    if (resultPlaceKey_ && *resultPlaceKey_ == key) return resultShift_;
    // What the block must keep off: the data and the texts drawn with them, which is what the picture holds beyond
    // the frame, and the axes (the grid gives way to the block).
    // Inside the frame of the plot area (in the plot box as shown).
    const QRect room = QRect(QPoint(GraphView.AreaLeft + 2, LayerRowShift + 3),
                             QPoint(GraphView.AreaLeft + Pb_PaintBox2->Width() - 3, Pb_PaintBox2->Height() - 3)) &
                       QRect(0, 0, std::min(layer.width(), frameCopy.width()),
                             std::min(layer.height() + LayerRowShift, frameCopy.height()));
    if (room.isEmpty()) return {};
    const quint32 background = toQColor(GraphMainColor).rgb();
    // The axes with their ticks and arrows stay in view too, where their colour tells them from the grid.
    const bool axesApart = GraphAxisColor != GraphPenColor && GraphAxisColor != GraphMainColor;
    const quint32 axis = toQColor(GraphAxisColor).rgb();
    QImage data(room.right() + 1, room.bottom() + 1, QImage::Format_RGB32);
    data.fill(background);
    for (int y = room.top(); y <= room.bottom(); ++y) {
        const auto* picture = reinterpret_cast<const quint32*>(layer.constScanLine(y - LayerRowShift));
        const auto* frame = reinterpret_cast<const quint32*>(frameCopy.constScanLine(y));
        auto* d = reinterpret_cast<quint32*>(data.scanLine(y));
        for (int x = room.left(); x <= room.right(); ++x)
            if (picture[x] != frame[x] || (axesApart && frame[x] == axis)) d[x] = 0;
    }
    TTextRoom place(room, 0, ResultTextClearance);
    place.ReadPixels(&data, {GraphMainColor});
    QPoint shift;
    for (const QPoint& m : ResultBlockMoves())
        if (place.Free(block.translated(m))) {
            shift = m;
            break;
        }
    resultPlaceKey_ = key;
    resultShift_ = shift;
    return shift;
}

QRect TGraphWindow::DrawResultText(Bitmap& layer) {
    const ResultTextBlock block = ResultTextFor(GraphInputData, DecimalComma);
    Canvas& c = layer.Canvas();
    SetGraphFont(c, fsBold);
    c.Font.Color = clBlack;
    // Each text stands on the background colour: the composition clears the frame under it.
    c.Brush = TBrush{GraphMainColor, bsSolid};
    c.CopyMode = cmSrcCopy;
    // The block takes the nearest place free of the data (bars and their values, points, curves).
    QRect cells;
    if (block.LegendLine) cells = QRect(ResultLegendLeft, ResultLegendRow, ResultLegendRight - ResultLegendLeft, 1);
    for (const ResultTextItem& item : block.Items)
        cells |= QRect(QPoint(item.X, item.Y), c.TextExtent(item.Text));
    const QPoint shift = ResultBlockShift(cells);
    resultShift_ = shift;
    // The cells of the texts and the legend line, with a margin of a text height for what a bold glyph may
    // draw beyond its cell.
    const int textHeight = c.TextHeight(QStringLiteral("0"));
    QRect bounds = cells.translated(shift);
    if (!bounds.isEmpty()) bounds.adjust(-textHeight, -textHeight, textHeight, textHeight);
    FillBackground(layer.Image(), resultTextRect_ | bounds);
    resultTextRect_ = bounds;
    resultLegend_ = block.LegendLine;
    if (block.LegendLine) {
        // A piece of the curve, not a rule.
        c.LineKind = lkCurve;
        c.Pen = SolidPen(clBlack);
        c.MoveTo(ResultLegendLeft + shift.x(), ResultLegendRow + shift.y());
        c.LineTo(ResultLegendRight + shift.x(), ResultLegendRow + shift.y());
    }
    // The layer lies over the plot box column for column and row for row.
    resultTexts_.clear();
    for (const ResultTextItem& item : block.Items) {
        const QPoint at = QPoint(item.X, item.Y) + shift;
        c.TextOut(at.x(), at.y(), item.Text);
        resultTexts_.push_back({item.Text, QRect(at, c.TextExtent(item.Text)), c.Font});
    }
    return bounds;
}

std::vector<GraphPictureText> TGraphWindow::PictureTexts() const {
    if (pictureReplaced_) return {};
    std::vector<GraphPictureText> texts = plotTexts_;
    texts.insert(texts.end(), resultTexts_.begin(), resultTexts_.end());
    return texts;
}

void TGraphWindow::Scr_ZyklBewegungChangeChange() {
    MausOperation();
    // The point under the mouse may be another one now.
    RefreshReadout();
}
