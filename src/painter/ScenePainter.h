#pragma once
// The scene and diagram painter: DrawSimulation builds the picture of the open simulation window on a paint
// box (world window, layers, grid, axes, captions, pictures, then the window's scene block), and the world
// drawing primitives that the scene blocks share.
//
// Which window is open: the simulation frame calls SetOpenSimulation when a window opens and
// ClearOpenSimulation when it closes; a multi-box window names its boxes with SetSimulationBoxes.
//
// Scene blocks live in files by field (scenes_mechanics.cpp, scenes_electricity.cpp ...) and register
// themselves with QUARVELO_SCENE_BLOCK; the dispatcher needs no edit for a new block.
#include <QLineF>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/PaintBox.h"

// ---- shared drawing state (read by the windows' mouse handlers and the graph window) ----

// World window of the box drawn last, and its scales in world units per pixel.
extern double XL, XR, YU, YO;
extern double ScaleX, ScaleY;

// Plot origin pair of the open window: the plot sits PlotLeft from the left and PlotTop - 20 from the top.
extern int PlotLeft, PlotTop;

// The frame picture behind the panels of a simulation window, and the picture composed last (at its full
// size). They live as long as the program; the main window empties them when it closes.
extern Bitmap BackgroundBitmap;
extern Bitmap FrameBitmap;

// Phasor lengths of the AC resistor window, written by it before each drawing.
extern double PhasorR, PhasorL, PhasorC;

// The energy totals of the Carnot cycle in kJ (index 1..8), carried by its energy diagram from phase to phase.
extern std::array<double, 9> CarnotEnergyTotals;

// Fraction by which ShortenLineX/ShortenLineY move a coordinate; a block sets it before use.
extern double ShortenFraction;

// Corners of the last arrowhead drawn: tip, first corner, second corner.
extern std::array<QPoint, 3> ArrowPoints;

// ---- animation state and hand-over values that several windows share with the painter ----

// World x of the two moving bodies of the uniform-motion (the car; BodyX2 its end mark) and the
// linear-momentum windows (the front wheels of the two carts).
extern double BodyX1, BodyX2;
// The pendulum windows: samples in the current sweep of the time diagrams, and samples since the start.
extern int FrameCounter;
extern int SampleCount;
// Working values: the current velocities of the two carts during a momentum run; the adiabatic window's
// volume at rest; the start and running volume of the last adiabat a heat scene drew.
extern double SharedValue1, SharedValue2;
// ScenePoints[1..4]: world points a window hands to its scene (x1, y1, x2, y2); [0] is not used. The
// four-stroke engine hands its crank pin and the point beside it; the beam balance uses [1] and [2] as
// working values.
extern std::array<double, 5> ScenePoints;
// Crank angle of the four-stroke engine in degrees (1 .. 720 while it runs, 0 at its opening).
extern int EngineStep;
// Densities of the buoyancy window in kg/dm³.
extern double LiquidDensity, BodyDensity;
// Phase in degrees of the animated picture of the superposition and waves windows: the window gives frame i
// of a cycle its phase; the blocks only read it.
extern double WavePhase;
// True while the superposition window runs no animation (its block then draws the curves at rest).
extern bool SuperpositionIdle;

// ---- the open window ----

constexpr int NoSimulation = 0;

// Window numbers are those of the form classes: 64 for TKeplersLawsWindow. The form pointer is watched: once the
// form is destroyed the painter sees no open window.
void SetOpenSimulation(int formNumber, QWidget* form);
// Clears only when form is the open one (a window closing late does not clear its successor).
void ClearOpenSimulation(QWidget* form);
int OpenSimulation();
QWidget* OpenSimulationForm();
// The scene box (selector 1) and the diagram boxes (selectors 2 and 3) of a multi-box window.
// Windows with one box need not call it: any box then counts as the scene box.
void SetSimulationBoxes(PaintBox* sceneBox, PaintBox* box5 = nullptr, PaintBox* box6 = nullptr);
// 1, 2 or 3 for a named box of the open window; 1 for any box when none are named; 0 otherwise.
int BoxSelector(const PaintBox* box);

// ---- picture builder ----

// Draws the picture of the open window for the box and copies it onto the box. A failure inside one
// picture leaves the box, FrameBitmap and the world window as they were; the reason is kept in
// LastDrawError (empty after a good picture) and logged once, not shown on every repaint.
void DrawSimulation(PaintBox* Box);
QString LastDrawError();

// Forget cached layers (all boxes); the next picture is built from scratch.
void ResetPainterCache();

// ---- the scene frame and the scene blocks ----

// The parameters of DrawScene, handed to the window's block.
struct SceneFrame {
    int Selector;     // 1 scene box, 2 PaintBox5, 3 PaintBox6
    TCanvas& Canvas;  // the scene layer
    int PlotWidth;    // plot area in pixels
    double OriginX;   // pixel of world x = 0 in the scene layer
    double OriginY;   // pixel of world y = 0 in the scene layer
    double SpanX;     // XR - XL
    double SpanY;     // YO - YU
    double YO;        // top of the world window
    double CurveStep; // pixel step of sampled curves, 3.0
    int PlotHeight;   // plot area in pixels
};

using SceneBlock = void (*)(const SceneFrame& frame);

// What a window adds to the picture builder. Only Block is needed; the others serve the windows whose
// picture depends on their controls or state.
struct SceneEntry {
    SceneBlock Block = nullptr;
    // The variant of the window's rows in force now (a check box, an opening mode); 0 when absent.
    int (*Variant)() = nullptr;
    // Computed limits of the world window (the table gives the others).
    void (*WorldWindow)(double& XL, double& XR, double& YU, double& YO) = nullptr;
    // The box (selector) whose limits WorldWindow computes; 0: every box of the window.
    int WorldWindowBox = 0;
    // One scale for both axes of that box (phasors, where a drawn angle must be the true one): the axis with
    // fewer world units per pixel widens about world 0 until both have as many.
    bool EqualScale = false;
    // Pictures that change from frame to frame, drawn on the scene layer before the block.
    void (*Pictures)(const SceneFrame& frame) = nullptr;
    // First scene-layer column shown (a scrolling trace); the scene layer then is a layer of its own.
    int (*SceneSourceX)() = nullptr;
    // Drawn after the block on the grid layer (selector 1) and on the handle layer (selector 2).
    void (*Overlay)(const SceneFrame& gridFrame, const SceneFrame& handleFrame) = nullptr;
    // Its pictures show forces as arrows, each noted with NoteForce: every picture of the window notes its forces.
    bool Forces = false;
};

// Registers the block of a window of the dispatcher's list; false (and nothing registered) for a
// window that has no scene block or is registered already.
bool RegisterScene(int formNumber, const SceneEntry& entry);
const SceneEntry* RegisteredScene(int formNumber);

// In a scene file:  QUARVELO_SCENE_BLOCK(64, {.Block = KeplerScene});
#define QUARVELO_SCENE_BLOCK(formNumber, ...)                                                                          \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool sceneRegistered##formNumber = RegisterScene(formNumber, SceneEntry __VA_ARGS__);       \
    }

// The dispatcher: runs the open window's block for the frame (with the selector rules of the window).
void DrawScene(int Selector, TCanvas& Canvas, int PlotWidth, double OriginX, double OriginY, double SpanX, double SpanY,
               double YO, double CurveStep, int PlotHeight);

// ---- world drawing primitives ----

struct WorldPoint {
    double x;
    double y;
};
struct PixelOffset {
    int x;
    int y;
};

// The origin the primitives map with (DrawScene sets the scene origin; the axes use the composed one).
void SetDrawingOrigin(double originX, double originY);
double DrawingOriginX();
double DrawingOriginY();

// The world window, its scales and the drawing origin as they stand, to be put back later.
struct WorldWindowState {
    double Left = XL, Right = XR, Bottom = YU, Top = YO, PerPixelX = ScaleX, PerPixelY = ScaleY;
    double OriginX = DrawingOriginX(), OriginY = DrawingOriginY();
    void Restore() const {
        XL = Left;
        XR = Right;
        YU = Bottom;
        YO = Top;
        ScaleX = PerPixelX;
        ScaleY = PerPixelY;
        SetDrawingOrigin(OriginX, OriginY);
    }
};

// px = Round(x / ScaleX + OriginX), py = Round(OriginY - y / ScaleY), half to even, clamped to the
// canvas range (far-away points cannot overflow).
int WorldToPixelX(double x);
int WorldToPixelY(double y);
// The stretch of the segment inside the rectangle, its edges included, as parts of its length from its first point
// (Liang-Barsky clipping); none when it passes outside.
std::optional<std::pair<double, double>> SegmentInside(const QLineF& segment, const QRectF& area);
bool SegmentMeets(const QLineF& segment, const QRectF& area);

void WorldLine(TCanvas& Canvas, WorldPoint P1, WorldPoint P2, TColor Color);
void WorldCirclePx(TCanvas& Canvas, WorldPoint P, int Radius, TBrushStyle BrushStyle, TColor BrushColor,
                   TColor PenColor);
void WorldCircle(TCanvas& Canvas, WorldPoint P, double Radius, TBrushStyle BrushStyle, TColor BrushColor,
                 TColor PenColor);
void WorldQuad(TCanvas& Canvas, WorldPoint P1, WorldPoint P2, WorldPoint P3, WorldPoint P4, TColor BrushColor,
               TColor PenColor);
// InWorld: P is a world point moved by Offset pixels; otherwise P is in pixels and Offset is ignored.
void WorldText(TCanvas& Canvas, bool InWorld, WorldPoint P, PixelOffset Offset, const QString& Text, int Size,
               TColor Color, TFontStyles Style, const QString& FontName);
// Shaft from (X1, Y1) to (X2, Y2) with a head at (X2, Y2).
void DrawArrow(bool DoubleHead, bool EndBars, TCanvas& Canvas, double X1, double X2, double Y1, double Y2,
               uint8_t HalfWidth, uint8_t HeadLength, TColor FillColor, TColor PenColor, uint8_t PenWidth, bool Filled,
               bool HeadLines, TPenStyle PenStyle);
// As DrawArrow, the head moved HeadLength pixels along y (beyond the end of a vertical arrow).
void DrawArrowAhead(bool DoubleHead, bool EndBars, TCanvas& Canvas, double X1, double X2, double Y1, double Y2,
                    uint8_t HalfWidth, uint8_t HeadLength, TColor FillColor, TColor PenColor, uint8_t PenWidth,
                    bool Filled, bool HeadLines, TPenStyle PenStyle);

// ---- forces: an arrow that stands for a force is noted with its newtons, so that the checks can hold every force
// of one picture to one scale ----

struct DrawnForce {
    QPoint From, To; // the arrow's ends in pixels of the scene layer
    double Newtons;
    std::array<QPoint, 3> Head; // its head's corners, as ArrowPoints held them
};
// Notes the force the arrow drawn last, from 'from' to 'to' (world points), stands for, in the picture being drawn.
void NoteForce(WorldPoint from, WorldPoint to, double newtons);
// The forces noted while the picture drawn last was drawn.
const std::vector<DrawnForce>& DrawnForces();

// P turned about C by Angle degrees (counterclockwise in world coordinates).
double RotateWorldX(double Cx, double Cy, double Px, double Py, double Angle);
double RotateWorldY(double Cx, double Cy, double Px, double Py, double Angle);
int RotatePixelX(double Cx, double Cy, double Px, double Py, double Angle);
int RotatePixelY(double Cx, double Cy, double Px, double Py, double Angle);

// Value moved toward the target by ShortenFraction of the distance.
double ShortenLineX(double Value, double TargetX, double TargetY);
double ShortenLineY(double Value, double TargetX, double TargetY);

// ---- mouse read-out over a drawn box ----

// Box pixel of the world window's corner (XL, YO) in the axis diagrams with the plot origin pair (45, 45).
constexpr int ReadOutLeft = 45;
constexpr int ReadOutTop = 25;

// The world point under pixel (X, Y) of a box, by the world window of the picture drawn last:
// x = (X - Left) * ScaleX + XL, y = YO - (Y - Top) * ScaleY, where (Left, Top) is the box pixel of (XL, YO).
WorldPoint PixelToWorld(int X, int Y, int Left = ReadOutLeft, int Top = ReadOutTop);
// As PixelToWorld, but empty when the point lies outside XL..XR or YU..YO (edges included): the mouse
// handlers then clear their read-out label. Used by the windows that show the point under the mouse.
std::optional<WorldPoint> WorldPointAt(int X, int Y, int Left = ReadOutLeft, int Top = ReadOutTop);
// A number of a read-out text: fixed with two decimals and the decimal sign of the locale.
QString ReadOutNumber(double value);
