#include "painter/FormulaCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "painter/ScenePainter.h"
#include "platform/VectorState.h"

namespace {

std::vector<DrawnCurve> drawnCurves;

// The pen of a curve being drawn: every line goes onto the canvas and into the curve's note.
struct TCurvePen {
    TCanvas& Canvas;
    DrawnCurve& Note;
    void MoveTo(QPoint p) { Canvas.MoveTo(p.x(), p.y()); }
    void LineTo(QPoint p) {
        Note.Lines.emplace_back(Canvas.PenPos, p);
        Canvas.LineTo(p.x(), p.y());
    }
};

DrawnCurve& NewNote(const TCanvas& c, std::function<QPointF(double)> at, double from, double to) {
    // Its formula maps with the world window it was drawn with whenever it is asked later.
    auto noted = [drawn = WorldWindowState{}, at = std::move(at)](double s) {
        const WorldWindowState now;
        drawn.Restore();
        const QPointF p = at(s);
        now.Restore();
        return p;
    };
    drawnCurves.push_back({std::move(noted), from, to, QRect(0, 0, c.Width(), c.Height()), {}});
    return drawnCurves.back();
}

QPoint Rounded(const QPointF& p) {
    return {int(std::lround(p.x())), int(std::lround(p.y()))};
}

// A step is drawn as a chord when the formula at each pixel between its ends lies this close to it, in pixels.
constexpr double ChordReach = 1;
// A chord stays this close to the curve, in pixels, or it is halved; halving stops at this depth.
constexpr double ChordDeviation = 0.5;
constexpr int MaxHalvings = 12;

void Chord(TCurvePen& pen, const std::function<QPointF(double)>& at, double s0, QPointF p0, double s1, QPointF p1,
           int depth) {
    const double sm = (s0 + s1) / 2;
    const QPointF pm = at(sm);
    const QPointF chordMiddle = (p0 + p1) / 2;
    // Both quarter points too, so that a loop that closes within the chord is not taken for a straight piece.
    const QPointF q1 = at((s0 + sm) / 2), q3 = at((sm + s1) / 2);
    const auto off = [](const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); };
    const bool straight = off(pm, chordMiddle) <= ChordDeviation && off(q1, (p0 + pm) / 2) <= ChordDeviation &&
                          off(q3, (pm + p1) / 2) <= ChordDeviation;
    if (straight || depth >= MaxHalvings) {
        pen.LineTo(Rounded(p1));
        return;
    }
    Chord(pen, at, s0, p0, sm, pm, depth + 1);
    Chord(pen, at, sm, pm, s1, p1, depth + 1);
}

} // namespace

void DrawFormulaCurve(TCanvas& c, const TFormulaCurve& curve, int first, int last, int step) {
    const auto point = [&](double along, double across) {
        return curve.Upright ? QPointF(along, across) : QPointF(across, along);
    };
    const auto at = [&](double along) { return curve.Across(curve.Value(curve.Along(along))); };
    // The note keeps a copy of the formula: the scene's goes when the scene is drawn.
    const auto noted = [curve](double s) {
        const double across = curve.Across(curve.Value(curve.Along(s)));
        return curve.Upright ? QPointF(s, across) : QPointF(across, s);
    };
    TCurvePen pen{c, NewNote(c, noted, first, last)};
    const auto moveTo = [&](int along, int across) { pen.MoveTo(Rounded(point(along, across))); };
    const auto lineTo = [&](int along, int across) { pen.LineTo(Rounded(point(along, across))); };
    const auto nearCovered = [&](int from, int to) {
        return curve.Covered && from <= *curve.Covered + 1 && to >= *curve.Covered - 1;
    };
    ClearUpperVectorState();
    int from = at(first);
    moveTo(first, from);
    for (int p = first; p + step <= last; p += step) {
        // The canvas's drawing comes between two values of the formula.
        ClearUpperVectorState();
        const int to = at(p + step);
        const auto [least, greatest] = curve.Range(curve.Along(p), curve.Along(p + step));
        const int a = curve.Across(least), b = curve.Across(greatest);
        // The chord also passes within a pixel of the formula at each pixel between its ends (a steep flank that
        // bends within the step is no chord).
        bool close = true;
        for (int j = p + 1; j < p + step && close; ++j)
            close = std::abs(at(j) - (from + double(to - from) * (j - p) / step)) <= ChordReach;
        if (close && !nearCovered(p, p + step) && std::min(a, b) >= std::min(from, to) &&
            std::max(a, b) <= std::max(from, to)) {
            lineTo(p + step, to);
        } else {
            for (int j = p; j <= p + step; ++j) {
                // A pixel's span, clipped to the step; beside the covered pixel it takes in that one's span.
                const double reach = nearCovered(j, j) ? 1.5 : 0.5;
                const auto [low, high] = curve.Range(curve.Along(std::max(j - reach, double(p) - (reach - 0.5))),
                                                     curve.Along(std::min(j + reach, p + step + (reach - 0.5))));
                const int s = curve.Across(low), t = curve.Across(high);
                moveTo(j, std::min(s, t));
                lineTo(j, std::max(s, t) + 1);
            }
            moveTo(p + step, to);
        }
        from = to;
    }
}

std::pair<double, double> SineRange(double u1, double u2) {
    constexpr double Pi = std::numbers::pi;
    if (u1 > u2) std::swap(u1, u2);
    double low = std::min(std::sin(u1), std::sin(u2)), high = std::max(std::sin(u1), std::sin(u2));
    // A crest at pi/2 + 2k pi, a trough at -pi/2 + 2k pi, within the span.
    if (std::ceil((u1 - Pi / 2) / (2 * Pi)) <= std::floor((u2 - Pi / 2) / (2 * Pi))) high = 1;
    if (std::ceil((u1 + Pi / 2) / (2 * Pi)) <= std::floor((u2 + Pi / 2) / (2 * Pi))) low = -1;
    return {low, high};
}

std::function<std::pair<double, double>(double, double)> SampledRange(std::function<double(double)> value,
                                                                      int samples) {
    return [value = std::move(value), samples](double u1, double u2) {
        double low = value(u1), high = low;
        for (int i = 1; i <= samples; ++i) {
            const double v = value(u1 + (u2 - u1) * i / samples);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        return std::pair{low, high};
    };
}

void DrawParametricCurve(TCanvas& c, const std::function<QPointF(double)>& at, double from, double to, int pieces) {
    if (pieces < 1) return;
    TCurvePen pen{c, NewNote(c, at, from, to)};
    ClearUpperVectorState();
    double s0 = from;
    QPointF p0 = at(s0);
    pen.MoveTo(Rounded(p0));
    for (int k = 1; k <= pieces; ++k) {
        ClearUpperVectorState();
        const double s1 = from + (to - from) * k / pieces;
        const QPointF p1 = at(s1);
        Chord(pen, at, s0, p0, s1, p1, 0);
        s0 = s1;
        p0 = p1;
    }
}

const std::vector<DrawnCurve>& DrawnCurves() {
    return drawnCurves;
}

void ForgetDrawnCurves() {
    drawnCurves.clear();
}
