#pragma once
// Test helper of the damped-oscillation window: where the trace's newest point stands in its picture.
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>

#include "painter/ScenePainter.h"
#include "platform/PaintBox.h"
#include "simulations/oscillations/DampedMotion.h"

// The trace, drawn afresh: the rows of its newest (leftmost) column among the columns of the mass, which hangs at
// world x = 0 and reaches 1 unit to either side; and that column. Its pixels are blue, or navy where a grey grid line
// crosses it. The composed picture puts world (0, y) at (45 + 597 / 6, 80 + (10 - y) * 154 / 20); the time axis
// (y = 0) and the plot's frame (y = ±10) are black lines over the trace.
struct TTraceEnd {
    int Column = -1, Top = 0, Bottom = 0;
};
constexpr double DampedMassColumn = 45 + 597 / 6.0, DampedColumnsPerUnit = 597 / 60.0;
inline double DampedRowOf(double y) {
    return 80 + (10 - y) * 154 / 20;
}
inline TTraceEnd DampedTraceEnd(PaintBox* box) {
    DrawSimulation(box);
    const QImage picture = box->Picture();
    TTraceEnd end;
    const int from = int(std::floor(DampedMassColumn - 1.5 * DampedColumnsPerUnit));
    const int to = int(std::ceil(DampedMassColumn + 1.5 * DampedColumnsPerUnit));
    for (int x = from; x <= to && end.Column < 0; ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (const QRgb p = picture.pixel(x, y); qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) >= 0x80) {
                if (end.Column < 0) end = {x, y, y};
                end.Bottom = y;
            }
    return end;
}

// The trace's newest point stands under the mass, 0.2 s before the moment t shown (to within the 0.1 s a pixel column
// spans): its rows meet those of y over that time. Empty when it does, or before the trace has 0.2 s behind it.
inline QString DampedTraceWrong(TDampedMotionWindow* f, double t, const std::function<double(double)>& y) {
    constexpr double Lead = 0.2, Column = 0.1, Reach = 1.5;
    if (DampedSampleIndex < 0 || t < Lead + 2 * Column - 1e-9) return {};
    double low = INFINITY, high = -INFINITY;
    for (int i = 0; i <= 40; ++i) {
        const double row = DampedRowOf(y(t - Lead - Column + i * 2.5 * Column / 40));
        low = std::min(low, row), high = std::max(high, row);
    }
    bool onLine = false;
    for (const double line : {DampedRowOf(0), DampedRowOf(10), DampedRowOf(-10)})
        onLine = onLine || (line >= low - Reach && line <= high + Reach);
    const TTraceEnd end = DampedTraceEnd(f->Paintbox2);
    // Within four columns of the mass's middle: the newest point's column drifts by a few hundredths of a pixel a
    // step.
    const bool atMass = end.Column >= 0 && std::fabs(end.Column - DampedMassColumn) <= 4;
    // Hidden by a black line it runs along.
    if (!atMass && onLine) return {};
    if (end.Column < 0) return QStringLiteral("t = %1 s: no trace under the mass").arg(t);
    if (atMass && end.Bottom >= low - Reach && end.Top <= high + Reach) return {};
    return QStringLiteral("t = %1 s: the trace ends at column %2, rows %3 .. %4 (y %5 .. %6 m), where y(t - 0.2 s) = "
                          "%7 m")
        .arg(t)
        .arg(end.Column)
        .arg(end.Top)
        .arg(end.Bottom)
        .arg(10 - (end.Bottom - 80) * 20 / 154.0, 0, 'f', 2)
        .arg(10 - (end.Top - 80) * 20 / 154.0, 0, 'f', 2)
        .arg(y(t - Lead), 0, 'f', 2);
}
