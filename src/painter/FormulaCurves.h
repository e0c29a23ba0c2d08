#pragma once
// Curves drawn from a formula, the one way the scenes draw them, so that no maximum, minimum or turn of the formula
// is lost between the samples:
//   DrawFormulaCurve     a value over an axis, sampled every step pixels along it; a step whose chord misses the
//                        formula's extremes over it, or strays from it, is drawn pixel by pixel from them
//   DrawParametricCurve  a point moving with a parameter (a Lissajous figure): chords between points on the curve,
//                        halved until each stays within half a pixel of it
// Each curve drawn is noted with its formula and the lines drawn for it (DrawnCurves), so that the checks can hold
// every curve of a picture to its formula.
#include <QLine>
#include <QPointF>
#include <QRect>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Canvas.h"

struct TFormulaCurve {
    std::function<double(double)> Along;                            // the argument at a pixel along the axis
    std::function<double(double)> Value;                            // the formula
    std::function<std::pair<double, double>(double, double)> Range; // its least and greatest over two arguments
    std::function<int(double)> Across;                              // the pixel of a value across the axis
    bool Upright = true; // the axis runs along the columns; false: down the rows, the value across the columns
    // A pixel along the axis that a line laid over the picture later hides (the y axis): the pixels beside it show
    // its extremes too, so a peak narrower than a pixel there stays in sight.
    std::optional<int> Covered;
};

// From pixel first along the axis up to last, every step pixels.
void DrawFormulaCurve(TCanvas& c, const TFormulaCurve& curve, int first, int last, int step);

// The least and greatest of sin over the arguments from u1 to u2 (either order).
std::pair<double, double> SineRange(double u1, double u2);
// A range found by sampling the formula at this many points between the two arguments, both included: for formulas
// whose turns lie far apart against a pixel's span (a damped oscillation, a sum of two sines).
constexpr int RangeSamples = 16;
std::function<std::pair<double, double>(double, double)> SampledRange(std::function<double(double)> value,
                                                                      int samples = RangeSamples);

// The curve At(s) in unrounded pixels for s from 'from' to 'to', in 'pieces' chords at least.
void DrawParametricCurve(TCanvas& c, const std::function<QPointF(double)>& at, double from, double to, int pieces);

// A curve as drawn: its formula as a point in pixels of the scene layer for each parameter (for a curve over an axis,
// the parameter is the pixel along it), and the lines drawn for it.
struct DrawnCurve {
    std::function<QPointF(double)> At;
    double From = 0, To = 0;
    QRect Layer; // the scene layer's pixels: what lies beyond is not drawn
    std::vector<QLine> Lines;
};
// The curves drawn while the picture drawn last was drawn; the dispatcher forgets them when a picture begins.
const std::vector<DrawnCurve>& DrawnCurves();
void ForgetDrawnCurves();
