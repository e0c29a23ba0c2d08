#pragma once
// The wire-frame engine of the space-lattice viewer: edge lists in model coordinates that are zoomed,
// turned and shifted in place, a one-point perspective onto an off-screen picture, and the cell of one of
// the 14 Bravais lattices inside a reference cube -2..2 with its grid, axis values and coordinate axes.
//
// Model axes: x to the right, y up, z away from the viewer. The windows call them otherwise: the
// horizontal axis "Y", the vertical one "Z" and the depth axis "X" (positive towards the viewer).
//
// The selector, the viewer and the options window never read each other: what they share is
// LatticeView below (options, pass flags, the selector's hand-over and the viewer's hooks).
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/TColor.h"

class Bitmap;
class PaintBox;

// One edge; a lattice point is an edge from the point to (0, 0, 0).
struct Edge3D {
    double x1 = 0, y1 = 0, z1 = 0;
    double x2 = 0, y2 = 0, z2 = 0;
    int sx1 = 0, sy1 = 0; // projected ends, written when the edge is drawn
    int sx2 = 0, sy2 = 0;
};
using EdgeList = std::vector<Edge3D>;

constexpr int CubeEdgeCount = 13;
constexpr int FrameEdgeCount = 133;
constexpr int ScaleAxisEdgeCount = 155;
// The coordinate axes are processed up to here (its last element stays zero).
constexpr int ScaleAxisProcessed = 154;
constexpr int LatticeKindCount = 14;
constexpr int MaxRotationDivisor = 50;

// Options of the view, their defaults those of Graph.ini [Gitter].
constexpr uint8_t DefaultFrameStyle = 3;
constexpr TColor DefaultFrameColor = 0x000000;
constexpr TColor DefaultScaleColor = 0xC0C0C0;
constexpr TColor DefaultBackgroundColor = 0x800000;
constexpr TColor DefaultObjectColor1 = 0xFFFFFF;
constexpr TColor DefaultFrameColor2 = 0x000000;
constexpr TColor DefaultFrameFillColor = 0x008000;
constexpr TColor DefaultFrameTextColor = 0xFFFFFF;

struct TLatticeViewState {
    // Display options.
    uint8_t FrameStyle = DefaultFrameStyle; // 0 hide, 1 three grid planes, 2 cube edges, 3 grid planes filled
    bool FrameVisible = true;
    TColor FrameColor = DefaultFrameColor;
    TColor FrameColor2 = DefaultFrameColor2;
    TColor FrameFillColor = DefaultFrameFillColor;
    TColor FrameTextColor = DefaultFrameTextColor;
    TColor ScaleColor = DefaultScaleColor;
    TColor ObjectColor1 = DefaultObjectColor1;
    TColor BackgroundColor = DefaultBackgroundColor;
    bool ShowScaleText = false;
    bool ShowMainAxes = false;
    bool ShowCoordAxes = false;

    // Pass flags, set by the viewer around its drawing calls.
    bool FilledFrame = false;
    bool DrawObjectPass = false;
    bool FrontPass = false;
    bool LatticeMode = false;

    // From the selector.
    uint8_t LatticeKind = 0;
    bool ListingPoints = false; // the builder lists the table values as they stand
    bool MarkPoints = false;    // "Mark points": the numbers beside the points
    bool SelectorOpen = false;  // the cell is drawn only while the selector is open
    int Graph3DCaller = 0;
    bool LatticeExample = false;
    bool LatticeAutoStart = false;
    bool LatticeAutoSim = false;
    double AxisRange = 2.0;    // the model value at the ends of the cube
    double CaptionRange = 2.0; // the range in the drawing window's caption

    // From the viewer.
    int StretchPosition = 100; // "Stretch y :" 0..200
    bool LoopStarted = false;  // the drawing window's first paint has built the view
    int PanelLeft = 0;
    int PanelTop = 0;
    // Set while the viewer is open: its static redraw; its "Scaling" box and captions following the options;
    // a repaint of the drawing window in the background colour; the control panel back on the screen.
    std::function<void()> RedrawView;
    std::function<void()> ScalingChanged;
    std::function<void()> CaptionsChanged;
    std::function<void()> RepaintView;
    std::function<void()> ShowControlPanel;
    // Set while the options window is open: closes it.
    std::function<void()> CloseOptions;
};
extern TLatticeViewState LatticeView;

// ---- edge lists and view state
extern EdgeList LatticeEdges;
extern EdgeList CubeEdges;
extern EdgeList FrameEdges;
extern std::array<Edge3D, ScaleAxisEdgeCount> ScaleAxisEdges;

extern double ViewDistance; // D: the eye in front of the model origin
extern double ViewScale;    // model units to pixels at depth 0
extern int ScreenCentreX;
extern int ScreenCentreY;
extern PaintBox* ViewPaintBox;
extern uint8_t RotationDivisor; // one rotation step turns by 2 / t degrees
extern int EdgeCount;
extern double ZoomStepCount;  // net zoom-in scalings since the last static redraw, capped
extern double PlaneFacing[3]; // back wall, left wall, floor

constexpr double ViewDistanceStart = 1000;
constexpr double ViewScaleStart = 80;
constexpr double ZoomStepCap = 500;
// Near clips in D + z: grid lines and lattice points, and every other edge.
constexpr double NearClipPoints = 160;
constexpr double NearClipEdges = 240;

// Sine and cosine of k rotation steps, k = -t..t.
double SinStep(int k);
double CosStep(int k);
void FillRotationTables();

// ---- list operations (elements 0..n-1)
void AppendEdge(EdgeList& list, double x1, double y1, double z1, double x2, double y2, double z2);
void ScaleEdges(Edge3D* list, int n, double factor);
void TranslateEdges(Edge3D* list, int n, int dx, int dy, int dz);
// Turns about z (az), then x (ax), then y (ay), by table index.
void RotateEdges(Edge3D* list, int n, int ax, int ay, int az);
inline int HighestIndex(const EdgeList& list) {
    return list.empty() ? 0 : int(list.size()) - 1;
}

// The pixel of a model point, or false when it lies at or behind the eye or too far out to draw.
bool ProjectPoint(double x, double y, double z, int& sx, int& sy);

// ---- drawing
void DrawFrameEdges(Bitmap& bitmap, TColor colour, Edge3D* list, int n);
void DrawEdges(Bitmap& bitmap, TColor colour, Edge3D* list, int n);
void DrawLatticeCell(Bitmap& bitmap, TColor colour, Edge3D* list, int n);
// Text of an axis value on the frame (two decimals, ".").
QString AxisValueText(double value);
// The values written on the grid lines of the filled frame, at the lines' projected ends.
struct TAxisLabel {
    int Element;
    int X, Y;
    QString Text;
};
std::vector<TAxisLabel> FrameAxisLabels(const Edge3D* list, int n);

// ---- geometry
struct TLatticePoint {
    double x, y, z;
};
struct TLatticeFace {
    int Count; // 3 or 4
    int Index[4];
};
// The cell of a kind as listed (table values, before stretch and scale).
const std::vector<TLatticePoint>& LatticeCellPoints(int kind);
double LatticeKindFactor(int kind);
const std::vector<TLatticeFace>& LatticeFaces(int kind);

// The builders: each fills its list for the paint box the view will appear on.
void BuildLatticeEdges(PaintBox* box);
void BuildCubeEdges(PaintBox* box);
void BuildFrameEdges(PaintBox* box);
void BuildScaleAxisEdges(PaintBox* box);
// Frees the dynamic lists and clears the axes (the viewer's close).
void FreeLatticeLists();
