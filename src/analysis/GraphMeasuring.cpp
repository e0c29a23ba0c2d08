// The graph window's measuring commands and the distance drawing.
#include "analysis/GraphMeasuring.h"

#include <QMenu>

#include <cmath>
#include <numbers>

#include "analysis/GraphWindow.h"
#include "analysis/GraphWorld.h"
#include "analysis/MeasurePoints.h"
#include "frame/MainWindow.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "platform/Bitmap.h"

namespace {

constexpr double ExtensionLength = 20;
constexpr double DimensionOffset = 15;
constexpr double TextOffset = 10;
constexpr int TextRowShift = 15;
constexpr int TextHeight = 10;
constexpr int DistancePrecision = 12;
constexpr int DistanceDecimals = 3;
// The dots: 6 pixels across.
constexpr int DotRadius = 3;
const QString MeasureFont = QStringLiteral("Verdana");
const QString CaptionOn = QStringLiteral("Deactivate measuring with mouse");
const QString CaptionOff = QStringLiteral("Activate measuring with mouse");

QPointF Along(QPointF p, double a, double length) {
    return p + QPointF(length * std::cos(a), -length * std::sin(a));
}

// The two strokes of an arrow head at tip, pointing away from toward.
std::array<QLineF, 2> Head(QPointF tip, QPointF toward) {
    const double back = std::atan2(toward.y() - tip.y(), toward.x() - tip.x());
    const double spread = std::asin(ArrowHeadSine);
    std::array<QLineF, 2> strokes;
    for (int side = 0; side < 2; ++side) {
        const double t = back + (side == 0 ? spread : -spread);
        strokes[side] = QLineF(tip, tip + QPointF(ArrowHeadLength * std::cos(t), ArrowHeadLength * std::sin(t)));
    }
    return strokes;
}

} // namespace

QPointF MeasurePixel(const GraphWorld& g, QPointF world) {
    return QPointF(std::nearbyint((world.x() - g.XL) / g.ScaleX),
                   std::nearbyint((g.PlotTopY - world.y()) / g.ScaleY) + PlotAreaTop);
}

DistanceDrawing MeasureDistance(const GraphWorld& g, QPointF world1, QPointF world2,
                                const std::function<int(const QString&)>& textWidth) {
    DistanceDrawing d;
    const double x1 = world1.x(), y1 = world1.y(), x2 = world2.x(), y2 = world2.y();
    d.Distance = std::hypot(x1 - x2, y1 - y2);
    d.P1 = MeasurePixel(g, world1);
    d.P2 = MeasurePixel(g, world2);
    d.Text = FixedText(d.Distance, DistancePrecision, DistanceDecimals);
    const double half = textWidth ? textWidth(d.Text) / 2.0 : 0.0;
    if (!(d.Distance > 0) || !std::isfinite(d.Distance)) {
        // No direction: the text stands level above the point.
        d.Degenerate = true;
        d.TextAt = QPointF(d.P1.x() - half, d.P1.y() - TextRowShift - TextOffset);
        return d;
    }
    const double q = std::clamp((x1 - x2) / d.Distance, -1.0, 1.0);
    double a = y1 >= y2 ? std::acos(q) : 2 * std::numbers::pi - std::acos(q);
    a -= std::numbers::pi / 2;
    if (x1 > x2) a += std::numbers::pi;
    d.Angle = a;
    d.Extension1 = QLineF(d.P1, Along(d.P1, a, ExtensionLength));
    d.Extension2 = QLineF(d.P2, Along(d.P2, a, ExtensionLength));
    d.A = Along(d.P1, a, DimensionOffset);
    d.B = Along(d.P2, a, DimensionOffset);
    const auto headA = Head(d.A, d.B);
    const auto headB = Head(d.B, d.A);
    d.Heads = {headA[0], headA[1], headB[0], headB[1]};
    const QPointF mid = (d.A + d.B) / 2 - QPointF(half, 0);
    d.TextAt = Along(mid, a, TextOffset) - QPointF(0, TextRowShift);
    d.TextAngle = int(std::nearbyint((a - std::numbers::pi / 2) * 180 / std::numbers::pi));
    return d;
}

// ---------------------------------------------------------------- the graph window's side

void TGraphWindow::DrawMeasureDot(QPointF pixel) {
    if (!GraphBitmap2) return;
    Canvas& c = GraphBitmap2->Canvas();
    const TBrush brush = c.Brush;
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Mode = pmCopy;
    c.Brush.Color = clRed;
    c.Brush.Style = bsSolid;
    const int x = int(pixel.x()), y = int(pixel.y());
    c.Ellipse(x - DotRadius, y - DotRadius, x + DotRadius, y + DotRadius);
    c.Brush = brush;
    c.Brush.Style = bsClear;
}

void TGraphWindow::Pfeil(const DistanceDrawing& d) {
    Canvas& c = GraphBitmap2->Canvas();
    const auto line = [&c](const QLineF& l) {
        c.MoveTo(int(std::lround(l.x1())), int(std::lround(l.y1())));
        c.LineTo(int(std::lround(l.x2())), int(std::lround(l.y2())));
    };
    line(QLineF(d.A, d.B));
    for (const QLineF& stroke : d.Heads)
        line(stroke);
}

void TGraphWindow::DrawDistance(QPointF world1, QPointF world2) {
    if (!GraphBitmap2) return;
    Canvas& c = GraphBitmap2->Canvas();
    const TFont saved = c.Font;
    c.Font.Name = MeasureFont;
    c.Font.SetHeight(TextHeight);
    c.Font.Style = fsBold;
    const DistanceDrawing d =
        MeasureDistance(GraphView, world1, world2, [&c](const QString& t) { return c.TextWidth(t); });
    c.Pen.Color = clBlack;
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Mode = pmCopy;
    if (!d.Degenerate) {
        for (const QLineF& l : {d.Extension1, d.Extension2}) {
            c.MoveTo(int(std::lround(l.x1())), int(std::lround(l.y1())));
            c.LineTo(int(std::lround(l.x2())), int(std::lround(l.y2())));
        }
        Pfeil(d);
    }
    c.Brush.Style = bsClear;
    TextOutRotated(c, int(std::lround(d.TextAt.x())), int(std::lround(d.TextAt.y())), d.TextAngle, TextHeight, true,
                   d.Text);
    c.Font = saved;
    c.Brush.Style = bsClear;
}

void TGraphWindow::M_MessenmitMausClick() {
    if (!MeasuringWithMouse) {
        MeasuringWithMouse = true;
        MeasureClickCount = 0;
        M_MessenmitMaus->setText(CaptionOn);
        return;
    }
    SwitchMeasuringOff();
    MausOperation(false);
}

bool TGraphWindow::MeasureClick(TMouseButton button, int x, int y) {
    if (button != mbLeft || !MeasuringWithMouse) return false;
    ++MeasureClickCount;
    DrawMeasureDot(QPointF(x - GraphView.AreaLeft, y));
    if (MeasureClickCount == 1) {
        MeasureFirstPixel = QPoint(x, y);
    } else {
        MeasureClickCount = 0;
        const QPointF p1(GraphView.PixelToWorldX(MeasureFirstPixel.x()),
                         GraphView.PixelToWorldY(MeasureFirstPixel.y()));
        const QPointF p2(GraphView.PixelToWorldX(x), GraphView.PixelToWorldY(y));
        DrawDistance(p1, p2);
    }
    MausOperation(true);
    RubberBandActive = 0;
    return true;
}

void TGraphWindow::M_MessenmitEingabenClick() {
    MeasureInputCancelled = false;
    EnsureForm(MeasurePointsWindow);
    ShowForm(MeasurePointsWindow, 1);
    if (MeasureInputCancelled) return;
    const QPointF p1(MeasurePoints[0], MeasurePoints[1]);
    const QPointF p2(MeasurePoints[2], MeasurePoints[3]);
    DrawMeasureDot(MeasurePixel(GraphView, p1));
    DrawMeasureDot(MeasurePixel(GraphView, p2));
    DrawDistance(p1, p2);
    MausOperation(true);
}
