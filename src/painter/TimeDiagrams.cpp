#include "painter/TimeDiagrams.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include "frame/MainWindow.h"
#include "painter/ScenePainter.h"
#include "platform/Canvas.h"
#include "simulations/mechanics/UniformMotion.h"

namespace {

constexpr int Divisions = 10;
constexpr int CaptionSize = 8;
constexpr int TimeNumberWidth = 5;
constexpr int ValueNumberWidth = 10;
// The time numbers stand this far below the plot's top edge plus its height.
constexpr int TimeNumberDrop = 53;
constexpr int FrameWidth = 2;
// Axis lines reach past the plot; heads are small filled triangles.
constexpr int TimeAxisOverhang = 10;
constexpr int TimeHeadLength = 9;
constexpr int HeadHalfWidth = 3;
constexpr int ValueAxisTop = 35;
constexpr int ValueHeadTip = 25;
constexpr int ValueCaptionTop = 7;
constexpr TColor HeadColor = clBlue;
// Room kept between a caption and the box's right edge.
constexpr int CaptionInset = 4;
// Under a bottom time axis the numbers follow the axis closely (below the value axis's lowest number), and its
// caption stands under them at the axis's end (inside the plot it would stand on the grid): the caption's cell
// this far under the numbers' cell, which is the digits' height and a gap.
constexpr int NumbersUnderBottomAxis = 3;
constexpr int CaptionUnderNumbers = 10;

double SpanT(const TTimeDiagramLayout& l) {
    return l.TMax - l.TMin;
}
double SpanY(const TTimeDiagramLayout& l) {
    return l.YMax - l.YMin;
}

// Scale numbers with "." whatever the locale; no "-0".
QString NumberText(double value, int width, int decimals) {
    const double factor = std::pow(10.0, decimals);
    if (std::nearbyint(value * factor) == 0) value = 0;
    return QString::asprintf("%*.*f", width, decimals, value);
}

void Head(Canvas& c, std::initializer_list<QPoint> corners) {
    c.Pen.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = HeadColor;
    const QPolygon polygon(corners);
    c.Polygon(polygon);
    c.Brush.Style = bsClear;
}

// A sample text as written by the windows; false when it is no number.
bool SampleValue(const QString& text, double& value) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    value = v;
    return true;
}

} // namespace

QPointF TimeDiagramPoint(const TTimeDiagramLayout& l, double t, double y) {
    const double sx = SpanT(l) / l.PlotWidth;
    const double sy = SpanY(l) / TimeDiagramPlotHeight;
    return {(t - l.TMin) / sx + TimeDiagramMargin, (l.YMax - y) / sy + TimeDiagramMargin};
}

QImage TimeDiagramPicture(const TTimeDiagramLayout& l) {
    QImage picture(l.Picture, QImage::Format_RGB32);
    picture.fill(Qt::white);
    Canvas c(&picture);
    const int m = TimeDiagramMargin;
    const int pw = l.PlotWidth;
    const int ph = TimeDiagramPlotHeight;
    c.Brush.Style = bsClear;
    c.Font.Color = clBlack;
    c.Font.Size = CaptionSize;

    // Grid and numbers.
    const int yb = l.TimeAxisInMiddle ? m + ph / 2 : m + ph;
    const int timeNumbersTop = l.TimeAxisInMiddle ? ph + TimeNumberDrop : yb + NumbersUnderBottomAxis;
    c.Pen.Color = clGray;
    c.Pen.Style = psSolid;
    for (int i = 0; i <= Divisions; ++i) {
        const double x = m + double(i) * pw / Divisions;
        const int px = CanvasCoord(x);
        c.MoveTo(px, m);
        c.LineTo(px, m + ph);
        if (i % 2 != 0) continue;
        const QString text = NumberText(l.TMin + i * SpanT(l) / Divisions, TimeNumberWidth, 0);
        c.TextOut(CanvasCoord(x - c.TextWidth(text) / 2) - 5, timeNumbersTop, text);
    }
    const int textHeight = c.TextHeight(QStringLiteral("0"));
    for (int j = 0; j <= Divisions; ++j) {
        const double y = m + double(j) * ph / Divisions;
        const int py = CanvasCoord(y);
        c.MoveTo(m, py);
        c.LineTo(m + pw, py);
        if (j % 2 != 0) continue;
        const QString text = NumberText(l.YMax - j * SpanY(l) / Divisions, ValueNumberWidth, l.ValueDecimals);
        c.TextOut(0, CanvasCoord(y - textHeight / 2.0), text);
    }

    // Frame.
    const int w = picture.width();
    const int h = picture.height();
    c.Pen.Color = clBlack;
    if (l.Framed) {
        c.Pen.Width = FrameWidth;
        c.MoveTo(0, 1);
        c.LineTo(w, 1);
        c.MoveTo(0, h - 1);
        c.LineTo(w, h - 1);
        c.MoveTo(1, 0);
        c.LineTo(1, h - 1);
        c.MoveTo(w - 1, 0);
        c.LineTo(w - 1, h - 1);
        c.Pen.Width = 1;
    }

    // Axes with their heads.
    const int axisEnd = m + pw + TimeAxisOverhang;
    c.MoveTo(m, yb);
    c.LineTo(axisEnd, yb);
    Head(c, {QPoint(axisEnd, yb + HeadHalfWidth), QPoint(axisEnd, yb - HeadHalfWidth),
             QPoint(axisEnd + TimeHeadLength, yb)});
    c.MoveTo(m, ValueAxisTop);
    c.LineTo(m, m + ph);
    Head(c, {QPoint(m - HeadHalfWidth, ValueAxisTop), QPoint(m + HeadHalfWidth, ValueAxisTop),
             QPoint(m, ValueHeadTip)});

    // Captions and title.
    c.Font.Size = CaptionSize;
    // The time caption ends at the axis head, inside the box: below a middle axis, under the numbers of a bottom
    // one.
    const int captionLeft =
        std::min(axisEnd + TimeHeadLength, l.Box.width() - CaptionInset) - c.TextWidth(l.TimeCaption);
    if (l.TimeAxisInMiddle)
        c.TextOut(captionLeft, yb + HeadHalfWidth + 2, l.TimeCaption);
    else
        c.TextOut(captionLeft, timeNumbersTop + CaptionUnderNumbers, l.TimeCaption);
    c.TextOut(m - c.TextWidth(l.ValueCaption) / 2, ValueCaptionTop, l.ValueCaption);
    c.Font.Size = l.TitleSize;
    c.Font.Style |= fsBold;
    c.TextOut(l.TitleAt.x(), l.TitleAt.y(), l.Title);
    c.Font.Style &= ~fsBold;
    c.Font.Size = CaptionSize;
    return picture;
}

namespace {

// The still part of a diagram (white, grid, numbers, axes, captions) is the same on every pass of a run: drawn once
// for each of the last few layouts and copied for the curve. With the canvas keeping its records it is drawn afresh,
// so that its notes lie in the picture drawn on.
constexpr int KeptStillPictures = 4;

QImage StillDiagram(const TTimeDiagramLayout& l) {
    if (PictureRecords::Enabled()) return TimeDiagramPicture(l);
    struct Kept {
        TTimeDiagramLayout Layout;
        QImage Picture;
    };
    static std::deque<Kept> kept;
    auto found = std::find_if(kept.begin(), kept.end(), [&l](const Kept& k) { return k.Layout == l; });
    if (found == kept.end()) {
        if (kept.size() == KeptStillPictures) kept.pop_back();
        kept.push_front({l, TimeDiagramPicture(l)});
        found = kept.begin();
    }
    return found->Picture.copy();
}

} // namespace

void DrawTimeDiagramCurve(QImage& picture, const TTimeDiagramLayout& l, const std::vector<QPointF>& points) {
    Canvas c(&picture);
    c.Pen.Color = l.CurveColor;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    QPointF last(0, 0);
    bool started = false;
    for (const QPointF& p : points) {
        QPointF q = last;
        if (std::isfinite(p.x())) q.setX(p.x());
        if (std::isfinite(p.y())) q.setY(p.y());
        last = q;
        if (!started) {
            c.MoveTo(CanvasCoord(q.x()), CanvasCoord(q.y()));
            started = true;
        } else if (q.y() >= TimeDiagramMargin) {
            c.LineTo(CanvasCoord(q.x()), CanvasCoord(q.y()));
        }
    }
}

void ShowTimeDiagram(PaintBox* box, const TTimeDiagramLayout& l, const QImage& picture) {
    if (!box) return;
    if (box->size() != l.Box) box->resize(l.Box);
    BitBlt(box->Canvas(), 0, 0, box->Width(), box->Height(), picture, 0, 0);
}

// ---------------------------------------------------------------------------------------------------------
// The car

namespace {

constexpr int CarCurveStep = 2; // pixel columns
// The usual tops of the value axes; a run that goes higher gets a higher one.
constexpr double UniformDistanceTop = 40, AcceleratedDistanceTop = 400;
constexpr double UniformVelocityTop = 1, AcceleratedVelocityTop = 40;
// Tops of a value axis, times a power of ten: with five numbered divisions their numbers stay round.
constexpr double RoundTops[] = {1, 2, 4, 5};
// Ends of the time axis, whose numbers have no decimals: from 40 s on, each fifth of them is a whole number. Close
// enough that a pass fills more than two thirds of its axis.
constexpr double RoundTimeEnds[] = {1, 1.5, 2, 2.5, 3, 4, 5, 6, 8};
// Values this close above a top still stand on it.
constexpr double TopTolerance = 1e-9;

// The usual top, or the smallest round top above it that holds the highest value.
template <size_t N> double RoundAxisTop(double usualTop, double highest, const double (&tops)[N]) {
    if (!std::isfinite(highest) || highest <= usualTop * (1 + TopTolerance)) return usualTop;
    for (double power = 1;; power *= 10)
        for (const double top : tops)
            if (top * power >= usualTop && highest <= top * power * (1 + TopTolerance)) return top * power;
}

double CarTimeEnd(const TCarMotion& motion) {
    return RoundAxisTop(CarDiagramSeconds, motion.PassEnd, RoundTimeEnds);
}

void DrawCarDiagram(PaintBox* box, const TTimeDiagramLayout& l, const TCarMotion& motion, bool distance) {
    QImage picture = StillDiagram(l);
    if (motion.Running) {
        const double sx = SpanT(l) / l.PlotWidth;
        // Up to the car's time; the axis holds the whole pass, so only a time beyond it would be cut.
        const double reach = std::clamp((motion.Time - l.TMin) / sx, 0.0, double(l.PlotWidth));
        std::vector<QPointF> points;
        const auto add = [&](double p) {
            const double t = l.TMin + p * sx;
            const double value = distance ? CarDistance(motion, t) : CarVelocity(motion, t);
            points.push_back({p + TimeDiagramMargin, TimeDiagramPoint(l, t, value).y()});
        };
        for (int p = 0; p < reach; p += CarCurveStep)
            add(p);
        add(reach);
        DrawTimeDiagramCurve(picture, l, points);
    }
    ShowTimeDiagram(box, l, picture);
}

TTimeDiagramLayout CarLayout(int width, int plotWidth, double tMax, double yMax, const QString& title, QPoint titleAt,
                             const QString& valueCaption) {
    TTimeDiagramLayout l;
    l.Box = l.Picture = QSize(width, 185);
    l.PlotWidth = plotWidth;
    l.TMax = tMax;
    l.YMax = yMax;
    l.Title = title;
    l.TitleAt = titleAt;
    l.TimeCaption = QStringLiteral("t in [s]");
    l.ValueCaption = valueCaption;
    l.Framed = true;
    return l;
}

} // namespace

double CarDistance(const TCarMotion& m, double t) {
    return m.Uniform ? m.A * t + 2 * m.StartMark : m.A * t * t / 2 + m.V0 * t + 20 * m.StartMark;
}

double CarVelocity(const TCarMotion& m, double t) {
    return m.Uniform ? m.A : m.A * t + m.V0;
}

TTimeDiagramLayout DistanceDiagramLayout(const TCarMotion& motion) {
    const double top = RoundAxisTop(motion.Uniform ? UniformDistanceTop : AcceleratedDistanceTop,
                                    CarDistance(motion, motion.PassEnd), RoundTops);
    TTimeDiagramLayout l = CarLayout(324, 257, CarTimeEnd(motion), top, QStringLiteral("Distance-time-diagram"),
                                     QPoint(100, 8), QStringLiteral("s in [m]"));
    l.CurveColor = clRed;
    return l;
}

TTimeDiagramLayout VelocityDiagramLayout(const TCarMotion& motion) {
    const double top = RoundAxisTop(motion.Uniform ? UniformVelocityTop : AcceleratedVelocityTop,
                                    CarVelocity(motion, motion.PassEnd), RoundTops);
    TTimeDiagramLayout l = CarLayout(322, 255, CarTimeEnd(motion), top, QStringLiteral("Velocity-time-diagram"),
                                     QPoint(90, 8), QStringLiteral("v in [m/s]"));
    l.ValueDecimals = motion.Uniform ? 1 : 0;
    l.CurveColor = clBlue;
    return l;
}

void DrawCarDistanceDiagram(PaintBox* box, const TCarMotion& motion) {
    DrawCarDiagram(box, DistanceDiagramLayout(motion), motion, true);
}

void DrawCarVelocityDiagram(PaintBox* box, const TCarMotion& motion) {
    DrawCarDiagram(box, VelocityDiagramLayout(motion), motion, false);
}

namespace {

std::optional<TCarMotion> OpenCarMotion() {
    if (!UniformMotionWindow) return std::nullopt;
    return UniformMotionWindow->CarMotion();
}

} // namespace

void DrawDistanceDiagram(PaintBox* PaintBox) {
    if (const auto motion = OpenCarMotion()) DrawCarDistanceDiagram(PaintBox, *motion);
}

void DrawVelocityDiagram(PaintBox* PaintBox) {
    if (const auto motion = OpenCarMotion()) DrawCarVelocityDiagram(PaintBox, *motion);
}

// ---------------------------------------------------------------------------------------------------------
// The pendulum

namespace {

constexpr double SweepSeconds = 10;
constexpr double SmallestRange = 2;

double SweepStart(int sampleCount) {
    return sampleCount < PendulumSweepSamples ? 0 : double(sampleCount / PendulumSweepSamples) * SweepSeconds;
}

TTimeDiagramLayout PendulumLayout(int sampleCount) {
    TTimeDiagramLayout l;
    l.TMin = SweepStart(sampleCount);
    l.TMax = l.TMin + SweepSeconds;
    l.TitleAt = QPoint(75, 6);
    l.TitleSize = 10;
    l.TimeCaption = QStringLiteral("t[s]");
    l.ValueDecimals = 1;
    l.TimeAxisInMiddle = true;
    l.CurveColor = clRed;
    return l;
}

// True (after emptying the lists) when the sweep is full: the call then draws nothing.
bool SweepFull() {
    if (SampleCount < PendulumSweepSamples || !SampleList1 || SampleList1->size() != PendulumSweepSamples)
        return false;
    FrameCounter = 0;
    for (auto* list : {SampleList1.get(), SampleList2.get(), SampleList3.get()})
        if (list) list->clear();
    return true;
}

void DrawPendulumDiagram(PaintBox* box, const TTimeDiagramLayout& l, const QStringList* values, Bitmap* shared) {
    QImage picture = StillDiagram(l);
    if (SampleList1 && values) {
        const qsizetype n = std::min({qsizetype(std::max(FrameCounter, 0)), SampleList1->size(), values->size()});
        std::vector<QPointF> points;
        points.reserve(size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            double t = std::nan(""), y = std::nan("");
            SampleValue(SampleList1->at(i), t);
            SampleValue(values->at(i), y);
            const QPointF p = TimeDiagramPoint(l, t, y);
            points.push_back({p.x() + 1, p.y()});
        }
        DrawTimeDiagramCurve(picture, l, points);
    }
    if (!box) return;
    if (box->size() != l.Box) box->resize(l.Box);
    if (shared) {
        if (shared->Width() == 0 || shared->Height() == 0) shared->SetSize(picture.width(), picture.height());
        BitBlt(shared->Canvas(), 0, 0, shared->Width(), shared->Height(), picture, 0, 0);
        BitBlt(box->Canvas(), 0, 0, box->Width(), box->Height(), shared->Image(), 0, 0);
    } else {
        BitBlt(box->Canvas(), 0, 0, box->Width(), box->Height(), picture, 0, 0);
    }
}

} // namespace

TTimeDiagramLayout PendulumVelocityLayout(int sampleCount, double largestVelocity) {
    TTimeDiagramLayout l = PendulumLayout(sampleCount);
    l.Box = l.Picture = QSize(310, 180);
    l.PlotWidth = 238;
    const double k = std::nearbyint(std::max(SmallestRange, largestVelocity));
    l.YMin = -2 * k;
    l.YMax = 2 * k;
    l.Title = QStringLiteral("v-t-Diagram (Velocity)");
    l.ValueCaption = QStringLiteral("v[m/s]");
    return l;
}

TTimeDiagramLayout PendulumElongationLayout(int sampleCount) {
    TTimeDiagramLayout l = PendulumLayout(sampleCount);
    l.Box = QSize(332, 180);
    l.Picture = QSize(332, 200);
    l.PlotWidth = 258;
    l.YMin = -2;
    l.YMax = 2;
    l.Title = QStringLiteral("y-t-Diagram (Elongation)");
    l.ValueCaption = QStringLiteral("s[m]");
    return l;
}

void DrawPendulumVelocityDiagram(PaintBox* PaintBox) {
    if (SweepFull()) return;
    double largest = 0;
    if (SampleList2)
        for (const QString& text : *SampleList2) {
            double v;
            if (SampleValue(text, v)) largest = std::max(largest, std::abs(v));
        }
    DrawPendulumDiagram(PaintBox, PendulumVelocityLayout(SampleCount, largest), SampleList2.get(), &FrameBitmap);
}

void DrawPendulumElongationDiagram(PaintBox* PaintBox) {
    if (SweepFull()) return;
    DrawPendulumDiagram(PaintBox, PendulumElongationLayout(SampleCount), SampleList3.get(), FrameBitmap2.get());
}

// ---------------------------------------------------------------------------------------------------------
// The hanging spring

void DrawHangingSpring(const SceneFrame& frame, double elongation, int massPosition) {
    TCanvas& c = frame.Canvas;
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Font.Color = clBlack;
    if (frame.Selector != 2) return;
    SetDrawingOrigin(frame.OriginX, frame.OriginY);

    constexpr double Hook = 18.5; // where the spring hangs, under the ceiling at 19.5 .. 21
    constexpr int Coils = 15;
    constexpr double HalfWidth = 1.5;
    WorldQuad(c, {-3, 21}, {-3, 19.5}, {3, 19.5}, {3, 21}, clRed, clBlack);
    WorldLine(c, {0, 19.5}, {0, Hook}, clBlack);
    WorldLine(c, {-HalfWidth, Hook}, {0, Hook}, clBlack);

    const double d = Hook - 1 - elongation; // the spring's length down to the hook of the mass
    const double s = d / Coils;
    for (int i = 0; i < Coils; i += 2) {
        WorldLine(c, {-HalfWidth, Hook - i * s}, {HalfWidth, Hook - (i + 1) * s}, clBlack);
        if (i > 0) WorldLine(c, {HalfWidth, Hook - (i - 1) * s}, {-HalfWidth, Hook - i * s}, clBlack);
    }
    WorldLine(c, {0, Hook - d}, {HalfWidth, Hook - d}, clBlack);
    WorldLine(c, {0, Hook - d}, {0, Hook - 1 - d}, clBlack);

    const double top = Hook - 1 - d;
    const double h = massPosition / 100.0 * 5 + 1;
    const double w = HangingMassHalfWidth;
    WorldQuad(c, {-w, top}, {-w, top - h}, {w, top - h}, {w, top}, clYellow, clBlack);
}
