// Scene blocks of the oscillation and wave windows: Lissajous figures, superposition of two oscillations, a
// travelling wave, harmonic oscillation curves and the damped oscillator's trace.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>

#include "frame/func_numbers.h"
#include "painter/FormulaCurves.h"
#include "painter/ScenePainter.h"
#include "painter/TimeDiagrams.h"
#include "simulations/oscillations/DampedMotion.h"
#include "simulations/oscillations/HarmonicOscillations.h"
#include "simulations/oscillations/LissajousFigures.h"
#include "simulations/oscillations/Superposition.h"
#include "simulations/oscillations/Waves.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double RadiansPerDegree = Pi / 180;

// The pixel row of a value y in the scene layer.
int Row(double y) {
    return CanvasCoord((YO - y) / ScaleY);
}

using TRange = std::function<std::pair<double, double>(double, double)>;

// The range of base + A sin(omega x + phase) between two x.
TRange SineCurveRange(double amplitude, double omega, double phase, double base = 0) {
    return [=](double x1, double x2) {
        const auto [low, high] = SineRange(omega * x1 + phase, omega * x2 + phase);
        return amplitude >= 0 ? std::pair{base + amplitude * low, base + amplitude * high}
                              : std::pair{base + amplitude * high, base + amplitude * low};
    };
}

// A curve over the columns from the world window's left edge, every step columns while the column is at most
// last: column c stands for x = XL + c ScaleX. Drawn through the curve helper, so that no crest or trough between
// two samples is lost.
void ColumnCurve(TCanvas& c, int step, int last, TColor colour, std::function<double(double)> y, TRange range) {
    c.Pen.Color = colour;
    const int left = WorldToPixelX(XL); // 0 unless the layer leaves room left of the world window
    TFormulaCurve curve;
    curve.Along = [left](double column) { return XL + (column - left) * ScaleX; };
    curve.Value = std::move(y);
    curve.Range = std::move(range);
    curve.Across = [](double value) { return Row(value); };
    DrawFormulaCurve(c, curve, left, left + last - last % step, step);
}

constexpr int CurveStep = 3;

// ---------------------------------------------------------------------------------------------------------
// Lissajous figures: x = a sin(f1 s), y = b cos(f2 s + phi) for s from 0 to 2 pi in 300 R strokes (R the
// resolution), each from the curve to the curve, through the curve helper; resolution 0 draws nothing.

constexpr int LissajousStrokesPerUnit = 300;

void LissajousScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TLissajousFiguresWindow*>(OpenSimulationForm());
    if (!form) return;
    const double a = form->ScrollBar5->value() / 10.0;
    const double b = form->ScrollBar6->value() / 10.0;
    const double f1 = form->ScrollBar1->value() / 10.0;
    const double f2 = form->ScrollBar2->value() / 10.0;
    const double phi = form->ScrollBar3->value() * RadiansPerDegree;
    const int r = form->ScrollBar4->value();
    TCanvas& c = f.Canvas;
    c.Pen.Color = clBlue;
    const double originX = DrawingOriginX(), originY = DrawingOriginY();
    const auto at = [=](double s) {
        return QPointF(a * std::sin(f1 * s) / ScaleX + originX, originY - b * std::cos(f2 * s + phi) / ScaleY);
    };
    DrawParametricCurve(c, at, 0, 2 * Pi, LissajousStrokesPerUnit * r);
}

// ---------------------------------------------------------------------------------------------------------
// Superposition: oscillation 1 around y = 17, oscillation 2 around y = 12 and their sum around y = 5, with
// the equations. At rest the first has the set phase difference and the second phase 0; during a run both
// move with the window's phase (the second the other way with "Opposite direction"), keeping the difference.

constexpr double Base1 = 17, Base2 = 12, BaseSum = 5;

// Each equation stands where its curve never goes: those of the two oscillations just above the highest reach of
// their curves, the sum's just below the lowest reach of the sum (above it the lowest y axis ends with its caption,
// which the long equation would run into). Reach: the amplitude at its slider's end, twice for the sum.
struct TFormulaLine {
    double Base;
    int Reaches; // amplitudes from the base line to the curve's furthest point on the equation's side
    bool Above;
    TColor Colour;
};
constexpr TFormulaLine Formula1{Base1, 1, true, clBlue}, Formula2{Base2, 1, true, clGreen},
    FormulaSum{BaseSum, 2, false, clRed};
// Blank rows between an equation's cell and its curve's furthest reach.
constexpr int FormulaClearance = 2;

// The equation on a white patch a pixel wider than its cell all round, so that no grid line ends against its
// letters.
void FormulaText(TCanvas& c, const TFormulaLine& line, double maxAmplitude, const QString& text) {
    constexpr int Left = 10;
    const int height = c.TextHeight(text);
    const int edge = Row(line.Base + (line.Above ? 1 : -1) * line.Reaches * maxAmplitude);
    const int top = line.Above ? edge - FormulaClearance - height : edge + FormulaClearance + 1;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(Bounds(Left - 1, top - 1, c.TextWidth(text) + 2, height + 2));
    c.Font.Color = line.Colour;
    c.TextOut(Left, top, text);
}

void SuperpositionScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TSuperpositionWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = f.Canvas;
    // Silver grid lines every 2 units, under everything else (the equations stand on white patches over them).
    c.Pen.Color = clSilver;
    for (int i = -10; i <= 10; i += 2) {
        c.MoveTo(WorldToPixelX(i), WorldToPixelY(0) - 10);
        c.LineTo(WorldToPixelX(i), WorldToPixelY(20) + 10);
    }
    for (double y : {BaseSum, Base2, Base1})
        WorldLine(c, {-10, y}, {10, y}, clBlack);

    const double f1 = form->ScrollBar1->value() / 100.0;
    const double a1 = form->ScrollBar2->value() / 100.0;
    const double difference = form->ScrollBar3->value() * RadiansPerDegree;
    const double f2 = form->ScrollBar4->value() / 100.0;
    const double a2 = form->ScrollBar5->value() / 100.0;
    double phi1 = difference;
    double phi2 = 0;
    if (!SuperpositionIdle) {
        phi1 = WavePhase * RadiansPerDegree;
        phi2 = form->CheckBox1->isChecked() ? -(phi1 - difference) : phi1 - difference;
    }

    const TSuperpositionTexts texts =
        SuperpositionTexts(form->ScrollBar1->value(), form->ScrollBar2->value(), form->ScrollBar3->value(),
                           form->ScrollBar4->value(), form->ScrollBar5->value());
    const double maxAmplitude = std::max(form->ScrollBar2->maximum(), form->ScrollBar5->maximum()) / 100.0;
    c.Font.Style |= fsBold;
    for (const auto& [line, text] :
         {std::pair{Formula1, texts.Y1}, std::pair{Formula2, texts.Y2}, std::pair{FormulaSum, texts.Yres}})
        FormulaText(c, line, maxAmplitude, text);
    c.Brush.Style = bsClear;
    c.Font.Style &= ~fsBold;
    c.Font.Color = clBlack;

    const auto y1 = [=](double x) { return a1 * std::sin(2 * Pi * f1 * x + phi1); };
    const auto y2 = [=](double x) { return a2 * std::sin(2 * Pi * f2 * x + phi2); };
    const int last = f.PlotWidth + CurveStep;
    const auto sum = [=](double x) { return y1(x) + y2(x) + BaseSum; };
    ColumnCurve(c, CurveStep, last, clBlue, [=](double x) { return y1(x) + Base1; },
                SineCurveRange(a1, 2 * Pi * f1, phi1, Base1));
    ColumnCurve(c, CurveStep, last, clGreen, [=](double x) { return y2(x) + Base2; },
                SineCurveRange(a2, 2 * Pi * f2, phi2, Base2));
    ColumnCurve(c, CurveStep, last, clRed, sum, SampledRange(sum));
}

// ---------------------------------------------------------------------------------------------------------
// Waves: y = A sin(2 pi f x + phi) over the columns 150 to 800 (those beyond the layer fall outside it), the
// area under it hatched grey, a red arrow from the wave's first column to the elongation scale, whose value
// the window shows in Label1.

constexpr int WaveFirstColumn = 150;
constexpr int WaveLastColumn = 800;
constexpr double WaveArrowLength = 2;
constexpr uint8_t WaveArrowHalfWidth = 5, WaveArrowHeadLength = 15;
constexpr double AxisLeft = -8.8, AxisRight = 30;
constexpr double ScaleX0 = -7, ScaleTickLong = -8.8, ScaleTickShort = -8, ScaleTextX = -9;
constexpr int ScaleTop = 10;
constexpr int ScaleLabelStep = 5;

void WavesScene(const SceneFrame& f) {
    auto* form = dynamic_cast<TWavesWindow*>(OpenSimulationForm());
    if (!form) return;
    const double frequency = form->ScrollBar1->value() / 100.0;
    const double A = form->ScrollBar2->value() / 100.0;
    const double phi = WavePhase * RadiansPerDegree;
    const auto wave = [=](double x) { return A * std::sin(2 * Pi * frequency * x + phi); };
    TCanvas& c = f.Canvas;

    c.Pen.Color = clGray;
    const int axisRow = CanvasCoord(f.OriginY);
    for (int col = WaveFirstColumn; col <= WaveLastColumn; ++col) {
        const int row = Row(wave(XL + col * ScaleX));
        if (col == WaveFirstColumn) {
            c.MoveTo(col, row);
        } else {
            c.MoveTo(col, axisRow);
            c.LineTo(col, row);
        }
    }

    const double x0 = XL + WaveFirstColumn * ScaleX;
    const double y0 = wave(x0);
    DrawArrow(false, false, c, x0, x0 - WaveArrowLength, y0, y0, WaveArrowHalfWidth, WaveArrowHeadLength, clRed,
              clBlack, 1, true, true, psSolid);
    TSimForm::ShowText(form->Label1, ResultText(y0, 2));
    c.Pen.Color = clBlack;
    TFormulaCurve curve;
    curve.Along = [](double column) { return XL + column * ScaleX; };
    curve.Value = wave;
    curve.Range = SineCurveRange(A, 2 * Pi * frequency, phi);
    curve.Across = [](double value) { return Row(value); };
    DrawFormulaCurve(c, curve, WaveFirstColumn, WaveLastColumn, 1);

    WorldLine(c, {AxisLeft, 0}, {AxisRight, 0}, clBlack);
    WorldLine(c, {ScaleX0, -ScaleTop}, {ScaleX0, ScaleTop}, clGreen);
    for (int k = -ScaleTop; k <= ScaleTop; ++k) {
        if (k % ScaleLabelStep == 0) {
            WorldLine(c, {ScaleTickLong, double(k)}, {ScaleX0, double(k)}, clGreen);
            WorldText(c, true, {ScaleTextX, double(k)}, {-15, -6}, QString::number(k), 8, clBlack, fsBold,
                      QStringLiteral("MS Sans Serif"));
        } else {
            WorldLine(c, {ScaleTickShort, double(k)}, {ScaleX0, double(k)}, clGreen);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Harmonic oscillation: x = A cos(2 pi f t + phi0) in green, v / omega = -A sin(2 pi f t + phi0) in blue and
// a / omega^2 = -A cos(2 pi f t + phi0) in red, each with its marker at the window's current time.

constexpr int MarkerRadius = 4;

void HarmonicOscillationScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const THarmonicOscillationsWindow*>(OpenSimulationForm());
    if (!form) return;
    const double A = form->ScrollBar1->value() / 100.0;
    const double frequency = 1 / (form->ScrollBar2->value() / 10.0);
    const double phi = form->ScrollBar3->value() * RadiansPerDegree;
    const double quarter = Pi / 2;
    TCanvas& c = f.Canvas;
    const int last = f.PlotWidth + CurveStep;
    const auto curve = [&](double shift) {
        return [=](double t) { return -A * std::sin(2 * Pi * frequency * t + phi + shift); };
    };
    const bool x = form->CheckBox1->isChecked();
    const bool v = form->CheckBox2->isChecked();
    const bool a = form->CheckBox3->isChecked();
    const double omega = 2 * Pi * frequency;
    if (v) ColumnCurve(c, CurveStep, last, clBlue, curve(0), SineCurveRange(-A, omega, phi));
    if (x) ColumnCurve(c, CurveStep, last, clGreen, curve(-quarter), SineCurveRange(-A, omega, phi - quarter));
    if (a) ColumnCurve(c, CurveStep, last, clRed, curve(quarter), SineCurveRange(-A, omega, phi + quarter));
    if (v) WorldCirclePx(c, {HarmonicTime, HarmonicV}, MarkerRadius, bsSolid, clBlue, clBlack);
    if (x) WorldCirclePx(c, {HarmonicTime, HarmonicX}, MarkerRadius, bsSolid, clGreen, clBlack);
    if (a) WorldCirclePx(c, {HarmonicTime, HarmonicA}, MarkerRadius, bsSolid, clRed, clBlack);
}

// ---------------------------------------------------------------------------------------------------------
// Damped oscillation: the recorded trace on a layer of its own, the earliest time at the right edge and
// later times to the left up to the newest sample; the picture builder shows the layer from the column the
// window's scrolling gives, so the trace moves to the right under the hanging spring. The window advances
// the trace and the scrolling once per computed sample.

// The trace ends this long before the newest sample, under the mass.
constexpr double TraceLead = 0.2;
// First layer column shown with no scrolling.
constexpr int TraceSourceStart = 500;

// Where a trace is drawn on a layer other than the scene layer: that layer's column of scene column 0 is -Left, its
// row of scene row 0 is Down; only its columns From .. To are drawn.
struct TTraceShift {
    int Left = 0, Down = 0;
    int From = std::numeric_limits<int>::min(), To = std::numeric_limits<int>::max();
};

// From the right edge leftwards to the first column whose time reaches the newest sample less the lead, through the
// curve helper.
void TraceCurve(TCanvas& c, int plotWidth, TColor colour, std::function<double(double)> y, TTraceShift shift = {}) {
    c.Pen.Color = colour;
    const auto time = [](double column) { return DampedTraceStart - column * ScaleX; };
    int end = plotWidth;
    while (end > 0 && time(end) < DampedTime - TraceLead)
        --end;
    const int first = std::max(end - shift.Left, shift.From), last = std::min(plotWidth - shift.Left, shift.To);
    if (first > last) return;
    TFormulaCurve curve;
    curve.Along = [time, left = shift.Left](double column) { return time(column + left); };
    curve.Range = SampledRange(y);
    curve.Value = std::move(y);
    curve.Across = [down = shift.Down](double value) { return Row(value) + down; };
    DrawFormulaCurve(c, curve, first, last, 1);
}

// The trace and, when shown, the envelope.
void DampedTraces(TCanvas& c, int plotWidth, bool envelope, TTraceShift shift = {}) {
    const double A = DampedAmplitude, delta = DampedDelta, omega0 = DampedOmega;
    // Every column: a coarser sampling would alias the faster oscillations (up to 7 1/s).
    TraceCurve(
        c, plotWidth, clBlue, [=](double t) { return DampedElongationAt(A, delta, omega0, t); }, shift);
    if (!envelope) return;
    TraceCurve(
        c, plotWidth, clMaroon, [=](double t) { return DampedEnvelopeAt(A, delta, omega0, t); }, shift);
    TraceCurve(
        c, plotWidth, clMaroon, [=](double t) { return -DampedEnvelopeAt(A, delta, omega0, t); }, shift);
}

void DampedOscillationScene(const SceneFrame& f) {
    const auto* form = dynamic_cast<const TDampedMotionWindow*>(OpenSimulationForm());
    if (!form || DampedSampleIndex < 0) return;
    DampedTraces(f.Canvas, f.PlotWidth, form->CheckBox1->isChecked());
}

int DampedSourceX() {
    return TraceSourceStart - DampedScroll;
}

void HangingSpringOverlay(const SceneFrame& gridFrame, const SceneFrame& handleFrame) {
    const auto* form = dynamic_cast<const TDampedMotionWindow*>(OpenSimulationForm());
    if (!form) return;
    DrawHangingSpring(gridFrame, DampedElongation, form->ScrollBar1->value());
    DrawHangingSpring(handleFrame, DampedElongation, form->ScrollBar1->value());
    if (DampedSampleIndex < 0) return;
    // The trace ends under the mass, which would hide its newest part whenever the mass rises: that part is drawn
    // again over the mass, on the mass's layer (the scene layer shows from column DampedSourceX on).
    TTraceShift shift;
    shift.Left = DampedSourceX();
    shift.Down = int(std::lround(handleFrame.OriginY - gridFrame.OriginY));
    shift.From = int(std::floor(handleFrame.OriginX - HangingMassHalfWidth / ScaleX));
    shift.To = int(std::ceil(handleFrame.OriginX + HangingMassHalfWidth / ScaleX));
    DampedTraces(handleFrame.Canvas, handleFrame.PlotWidth, form->CheckBox1->isChecked(), shift);
}

} // namespace

QUARVELO_SCENE_BLOCK(10, {.Block = LissajousScene, .EqualScale = true})
QUARVELO_SCENE_BLOCK(44, {.Block = SuperpositionScene})
QUARVELO_SCENE_BLOCK(63, {.Block = WavesScene})
QUARVELO_SCENE_BLOCK(72, {.Block = HarmonicOscillationScene})
QUARVELO_SCENE_BLOCK(78,
                     {.Block = DampedOscillationScene, .SceneSourceX = DampedSourceX, .Overlay = HangingSpringOverlay})
