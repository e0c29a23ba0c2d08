#pragma once
// The stand-alone time diagrams: small t-y diagrams that a window draws on a box of its own, outside the
// picture builder (no world-window row, no layers). Each call owns its box: it gives the box the diagram's
// size, draws into a picture of its own with its own scales and copies it onto the box.
//
// Every diagram shares one layout: the plot's top left corner at (45, 45) of the picture, the plot 110
// pixels high and PlotWidth wide, ten grid divisions each way with every second one numbered, a time axis
// and a value axis with blue heads, two axis captions and a bold title. Pixel of a value:
// x = (t - TMin) / sx + 45, y = (YMax - y) / sy + 45 with sx = (TMax - TMin) / PlotWidth and
// sy = (YMax - YMin) / 110. A curve moves to its first point and then draws only to points that do not lie
// above the plot; a point that cannot be computed keeps the one before.
//
// The diagrams of the program:
// - DrawDistanceDiagram, DrawVelocityDiagram: the car of the uniform-motion window (s-t and v-t), drawn from
//   its controls up to the car's own time while it runs (SimStopped false); grid and axes only otherwise. The
//   axes hold the whole pass the controls give, before it starts.
// - DrawPendulumVelocityDiagram, DrawPendulumElongationDiagram: the pendulum's recorded samples, in sweeps
//   of 250 samples (10 s). SampleList1 holds the times, SampleList2 the velocities (m/s), SampleList3 the
//   elongations (m), as number texts in the C locale (QString::number); FrameCounter samples of the lists
//   are drawn, SampleCount (samples since the start) chooses the sweep. The velocity diagram widens its
//   range to -2k .. 2k with k = Round(max(2, largest |v|)); the elongation diagram keeps -2 .. 2. When a
//   sweep is full (SampleCount >= 250 and exactly 250 samples listed) the call empties the lists, sets
//   FrameCounter to 0 and draws nothing, which starts the next sweep.
// - DrawHangingSpring: not a diagram of its own but the spring, ceiling and mass of the damped-oscillation
//   window, drawn in world units with a scene frame (see below).
// A window with a diagram of another kind describes it in a TTimeDiagramLayout and draws it with
// TimeDiagramPicture and DrawTimeDiagramCurve.
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>

#include <vector>

#include "platform/PaintBox.h"
#include "platform/TColor.h"

struct SceneFrame;

// How one time diagram looks.
struct TTimeDiagramLayout {
    QSize Box;     // the size the box is given
    QSize Picture; // the size of the diagram's own picture (may be taller than the box)
    int PlotWidth = 0;
    double TMin = 0, TMax = 0, YMin = 0, YMax = 0;
    QString Title; // bold, at TitleAt, TitleSize points
    QPoint TitleAt;
    int TitleSize = 8;
    QString TimeCaption;
    QString ValueCaption;
    int ValueDecimals = 0; // decimals of the value numbers (the time numbers have none)
    bool Framed = false;   // a 2-pixel black frame round the picture
    // The time axis runs through the middle of the plot (the zero line of a diagram symmetric about 0)
    // instead of along its bottom; its caption then stands above the axis's right end.
    bool TimeAxisInMiddle = false;
    TColor CurveColor = clRed;
    bool operator==(const TTimeDiagramLayout&) const = default;
};

// Top left corner of every plot in its picture, and the plot's height.
constexpr int TimeDiagramMargin = 45;
constexpr int TimeDiagramPlotHeight = 110;

// A white picture of the layout's size with grid, numbers, frame, axes, captions and title.
QImage TimeDiagramPicture(const TTimeDiagramLayout& layout);
// The unrounded pixel of (t, y).
QPointF TimeDiagramPoint(const TTimeDiagramLayout& layout, double t, double y);
// The curve through points given in pixels (unrounded), in the layout's curve colour: a move to the first
// point, then a line to every later point that does not lie above the plot's top. A point that is not a
// number keeps the one before it.
void DrawTimeDiagramCurve(QImage& picture, const TTimeDiagramLayout& layout, const std::vector<QPointF>& points);
// Gives the box the layout's size and copies the picture onto it.
void ShowTimeDiagram(PaintBox* box, const TTimeDiagramLayout& layout, const QImage& picture);

// ---- the car of the uniform-motion window

// What the car's two diagrams are drawn from.
struct TCarMotion {
    bool Uniform = false; // uniform motion (else uniformly accelerated)
    double A = 0;         // acceleration in m/s², in uniform motion the speed in m/s
    double V0 = 0;        // initial velocity in m/s (accelerated motion)
    int StartMark = 0;    // the start-position slider (2 m per step uniform, 20 m accelerated)
    double Time = 0;      // the car's own time since its pass began, in s
    double PassEnd = 0;   // the car's time at the end of its pass, in s (0: the car does not move)
    bool Running = false; // curves only while a run goes on
};
// The time axis runs from 0 to 40 s; a pass that ends later gets the next round end (1, 1.5, 2, 2.5, 3, 4, 5, 6 or
// 8 times a power of ten) that holds its whole time.
constexpr double CarDiagramSeconds = 40;
// s-t: a t + 2 s0 (uniform) or a t²/2 + v0 t + 20 s0 (m); v-t: a, or a t + v0 (m/s).
double CarDistance(const TCarMotion& motion, double t);
double CarVelocity(const TCarMotion& motion, double t);
// The value axes run from 0 to 40 m or 400 m (uniform, accelerated) and to 1 or 40 m/s; a motion that goes
// higher by the end of its pass gets the next round top (1, 2, 4 or 5 times a power of ten) that holds it.
TTimeDiagramLayout DistanceDiagramLayout(const TCarMotion& motion);
TTimeDiagramLayout VelocityDiagramLayout(const TCarMotion& motion);
// Each curve is drawn up to the car's time.
void DrawCarDistanceDiagram(PaintBox* box, const TCarMotion& motion);
void DrawCarVelocityDiagram(PaintBox* box, const TCarMotion& motion);
// The same for the open uniform-motion window (its controls, its car's time, SimStopped); nothing when it is
// closed.
void DrawDistanceDiagram(PaintBox* PaintBox);
void DrawVelocityDiagram(PaintBox* PaintBox);

// ---- the pendulum's samples

constexpr int PendulumSweepSamples = 250;
TTimeDiagramLayout PendulumVelocityLayout(int sampleCount, double largestVelocity);
TTimeDiagramLayout PendulumElongationLayout(int sampleCount);
// Draw on the box through FrameBitmap (velocity) and FrameBitmap2 (elongation), which keep the last
// diagram for the window's frame repaint.
void DrawPendulumVelocityDiagram(PaintBox* PaintBox);
void DrawPendulumElongationDiagram(PaintBox* PaintBox);

// ---- the hanging spring of the damped oscillation

// Ceiling, spring and mass in the world units of the frame's canvas and origin, the mass's top edge at the
// height elongation (m); the block is massPosition / 100 * 5 + 1 units high (the mass slider's position).
// Draws only for selector 2 (the handle layer); selector 1 draws nothing. The block reaches HangingMassHalfWidth to
// either side of x = 0.
constexpr double HangingMassHalfWidth = 1;
void DrawHangingSpring(const SceneFrame& frame, double elongation, int massPosition);
