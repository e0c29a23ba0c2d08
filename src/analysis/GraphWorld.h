#pragma once
// The graph window's world window as a plain model, without widgets: the bounds and scales, the mapping
// between world units and plot-box pixels, the default windows from Global.ini [Graph], the zoom commands,
// scrolling, the rubber band and the limits that keep the window sane.
//
// Scaling modes. The program's flag NonLinearAxes has an inverted name: True is the equal-unit mode that the
// menus and dialogs call "Linear scaling" (one world unit is as long in x as in y, the plot area is square);
// False is "Non-linear scaling" (independent x and y ranges). Neither mode has anything to do with
// logarithmic axes. Here the mode is called EqualUnits, which is what NonLinearAxes == true means.
#include <QString>

#include <optional>
#include <vector>

#include <gmpxx.h>

class IniFile;

// Pixel layout of the plot box: the plot area starts at this column and row. The column moves right where the
// y numbers need more room (GraphWorld::AreaLeft).
constexpr int PlotAreaLeft = 45;
constexpr int PlotAreaTop = 5;
// Plot area = plot box less these margins (width) and less these rows (height).
constexpr int PlotBoxMarginX = 67;
constexpr int PlotBoxMarginY = 40;
// Below this many world units per pixel the zoom commands and the mouse release reload the default window.
constexpr double MinZoomScale = 5e-4;
// No bound of an enlarged window goes beyond +-WorldLimit, or beyond the power of two times it that holds the window
// being enlarged and the opening window; a window beside the origin is never cut (data far out stay in view and keep
// their place).
constexpr double WorldLimit = 1e6;
// The widest number of the options dialogs' standard range mask ("#999999,999"); stored windows beyond it are
// damaged settings.
constexpr double SettingsCoordLimit = 9999999.999;
// A picture drawn from a world window is never wider or higher than the largest screen (at least this).
constexpr int MinPictureSideLimit = 4096;
int PictureSideLimit();
// A rubber band whose extent falls to this or less is put back.
constexpr double MinRubberExtent = 0.01;
// A rubber band of fewer pixels than this in either direction is dropped (non-linear scaling).
constexpr int RubberBandMinPixels = 10;
// Halving stops when an extent would fall below these.
constexpr double MinHalvedExtentX = 0.008;
constexpr double MinHalvedExtentY = 0.007;
// In linear scaling the rubber band's square of side s pixels becomes a window of 5/3 s pixels' worth.
constexpr double LinearRubberFactor = 5.0 / 3.0;
// The read-out of the mouse position shows at most this many decimals.
constexpr int MaxReadoutDecimals = 16;
// Curve step of the plot when Global.ini holds none that works.
constexpr int DefaultPlotStepWidth = 3;

struct WorldView {
    double XL = 0;
    double XR = 0;
    double YU = 0;
    double YO = 0;
    bool operator==(const WorldView&) const = default;
};
// The limit of an enlarging command on the window v: WorldLimit, doubled until it holds every bound of v.
double WorldLimitFor(const WorldView& v);

// The Global.ini [Graph] keys of the default windows and the curve step. A missing or non-numeric value
// takes the value a new Global.ini is written with.
struct GraphDefaultKeys {
    double XLKoord = -30, XRKoord = 30, YOKoord = 5, YUKoord = -5;       // "XL-Koord" ...
    double XLGleich = -20, XRGleich = 20, YUGleich = -12, YOGleich = 20; // "XL-Gleich" ...
    double YOPARGleich = 12, XLPARGleich = -26.666666;                   // "YOPAR-Gleich", "XLPAR-Gleich"
    int SW = DefaultPlotStepWidth;                                       // "SW", at least 1
};
// A stored window that fails the options dialogs' checks (finite, within SettingsCoordLimit, left below right,
// bottom below top) takes its defaults whole.
GraphDefaultKeys ReadGraphDefaultKeys(const IniFile* ini);

// A number text of Global.ini or of an edit: blanks removed, "," or "." as the decimal sign. False (value
// unchanged) for a text that is no finite number.
bool ParseGraphNumber(const QString& text, double& value);

// Which default window applies: the non-linear one whenever the mode is non-linear or ResolutionMode is 0;
// else "relative to x" (ResolutionMode 1, 3) or "relative to y" (ResolutionMode 2).
enum class DefaultWindowKind { NonLinear, RelativeToX, RelativeToY };
DefaultWindowKind DefaultKindFor(bool equalUnits, int resolutionMode);
WorldView DefaultView(const GraphDefaultKeys& keys, bool equalUnits, int resolutionMode);

// Linear window from a span on x: XL..XR, top YO, the y range as long as the x range.
WorldView EqualViewRelativeToX(double xl, double xr, double yo);
// Linear window from a span on y: YO = yt, the y range 10/6 of yt - yb, XL = xl, the x range as long.
WorldView EqualViewRelativeToY(double yb, double yt, double xl);

// The window a histogram opens with. Across: every class from start to end, on round grid numbers with a step
// left free at both sides. Up, as tight: the tallest of bars and shown normal curve (peak, in counts of n values)
// with roomAbove pixels and at least a quarter of a grid step over it, and whole grid steps under the x axis
// holding roomBelow pixels for the marks of mean and deviation; the grid (about gridSteps steps over plotHeight
// pixels) falls on round relative frequencies count / n. With equal units the window is the square that holds all
// of this.
WorldView HistogramView(double start, double end, double peak, int n, int gridSteps, int plotHeight, int roomAbove,
                        int roomBelow, bool equalUnits);
// The smallest of 1, 2, 2.5 and 5 times a power of ten that is at least v (v > 0); 1 for a v that is no positive
// finite number, and v itself where no round step above it is a finite number.
double RoundStepAtLeast(double v);

// A range of 'steps' round steps that holds lo .. hi with at least a quarter step free at both ends: where it starts
// (a multiple of the step) and its step, at least minStep. Valid is false, and nothing searched, where no such
// range is made of finite numbers (a bound that is no finite number, a span beyond the largest double).
struct RoundSpan {
    double Low = 0;
    double Step = 1;
    bool Valid = true;
};
// The search for a span that fits tries at most this many steps, each the next round step above the last.
constexpr int MaxRoundSpanPasses = 64;
RoundSpan RoundSpanAround(double lo, double hi, int steps, double minStep = 0);
// A single value is shown with this part of its size (1 for zero) on either side.
constexpr double SingleValueMargin = 0.1;
// The window a graph of measured points opens with: every value inside, on round grid numbers, gridSteps steps
// across and visibleRows steps up. With equal units one step serves both axes and the window is the square of
// gridSteps steps, the values in its top visibleRows rows (those the plot box shows). None where the values need a
// window beyond finite numbers.
std::optional<WorldView> PointsView(double xMin, double xMax, double yMin, double yMax, int gridSteps, int visibleRows,
                                    bool equalUnits);
// The grid of lo .. hi, about 'steps' steps: its first line (Low) and step. The even division where it has two
// digits and lo is a multiple of its last one (the grid then runs from edge to edge), else the multiples of the
// round step next above it.
RoundSpan GridLines(double lo, double hi, int steps);
// A grid line within this part of a step beyond the window's edge is the edge's.
constexpr double GridEdgeSlack = 1e-6;
// The grid of GridLines in exact decimals: line k stands at (LowUnits + k * StepUnits) * 10^Place, the first at or
// after lo (a millionth of a step before it counts), the last at or before hi; Lines of them. Where the doubles of a
// window cannot hold the step (a large offset), the lines are the step's multiples all the same, and every one of
// them is a number of its own. Valid is false where no such grid of at most maxLines lines exists.
struct DecimalGrid {
    mpz_class LowUnits = 0;
    mpz_class StepUnits = 1;
    int Place = 0;
    long long Lines = 0;
    bool Valid = false;
    // The value of line k, and the decimals that write every line in full.
    mpq_class Value(long long k) const;
    int Decimals() const;
};
DecimalGrid DecimalGridLines(const mpq_class& lo, const mpq_class& hi, int steps, long long maxLines);

// What a rubber-band release did.
enum class RubberBandOutcome {
    Dropped,    // too small (non-linear); nothing changed
    Applied,    // the new window is set
    UndoneBoth, // both extents collapsed: the old window is back
    UndoneY,    // y collapsed: old y back (non-linear) or the equal default window (linear)
    UndoneX,    // x collapsed: likewise
};

class GraphWorld {
public:
    // The world window and its scales (world units per pixel).
    double XL = 0, XR = 0, YU = 0, YO = 0;
    double ScaleX = 1, ScaleY = 1;
    // Size of the plot area in pixels.
    int PlotWidth = 1, PlotHeight = 1;
    // Column of the plot box where the plot area starts: PlotAreaLeft, or more where the y numbers are wider than
    // its margin; the plot area is narrower by as much.
    int AreaLeft = PlotAreaLeft;
    int ExtraLeft() const { return AreaLeft - PlotAreaLeft; }
    // YO at the last change of the window; the plot finds the row of y = 0 from it.
    double PlotTopY = 0;
    // True: equal units ("Linear scaling", the program's NonLinearAxes = true). False: independent ranges.
    bool EqualUnits = false;
    int ResolutionMode = 3;
    // The window as the graph opened, and the default window of linear scaling.
    WorldView OpeningView;
    WorldView EqualDefaultView;

    WorldView View() const { return {XL, XR, YU, YO}; }
    void SetView(const WorldView& v);

    // Recomputes ScaleX and ScaleY; a zero plot size or a result that is no finite number keeps the old
    // scales (false).
    bool ComputeScales();
    // Plot area from the plot box: width - 67 - ExtraLeft(), height - 40 - topOffset; with equal units both
    // width - 67 - ExtraLeft() - topOffset.
    void SizeFromPlotBox(int plotBoxWidth, int plotBoxHeight, int topOffset);
    // Moves the plot area's left edge to the column given (at least PlotAreaLeft), narrowing or widening the plot
    // area by as much (with equal units the square with it), and recomputes the scales. False when it stays.
    bool SetAreaLeft(int column);

    // Plot-box pixels <-> world units. Pb_PaintBox2 uses the same mapping shifted by AreaLeft columns.
    double WorldToPixelX(double x) const { return AreaLeft + (x - XL) / ScaleX; }
    double WorldToPixelY(double y) const { return PlotAreaTop + (YO - y) / ScaleY; }
    double PixelToWorldX(double px) const { return (px - AreaLeft) * ScaleX + XL; }
    double PixelToWorldY(double py) const { return YO - (py - PlotAreaTop) * ScaleY; }

    // A scale so small that zooming further makes no sense: the next command reloads the default.
    bool ScaleTooSmall() const { return ScaleX < MinZoomScale || ScaleY < MinZoomScale; }
    // The world origin lies in the window the plot box shows.
    bool OriginShown() const;
    // The window holds the origin and has reached the outer limit on both axes.
    bool AtOuterLimit() const;
    // The limit of the enlarging commands (the doubling, a band that enlarges): WorldLimitFor the window and the
    // opening window, so that a graph opened beyond a million comes back to its opening window.
    double OuterLimit() const;

    // Loads the default window of the current mode; in linear scaling it is also EqualDefaultView.
    void LoadDefaultView(const GraphDefaultKeys& keys);

    // "Zoom in": halves the window. Where the world origin is shown it stays where it is; elsewhere the middle of
    // what is shown stays, so what was looked at stays in view. An extent that would fall below MinHalvedExtentX/Y
    // is put back on that axis. Returns whether a bound changed; *canShrinkMore tells whether another halving can
    // still change something.
    bool Halve(bool* canShrinkMore = nullptr);
    // "Zoom out" and the right click: doubles the window about the same point. A window beside the origin grows
    // freely; one holding it is clamped to +-OuterLimit(). Returns whether a bound changed.
    bool Double();
    // A halving right after a doubling (or the other way round) brings back the window before it exactly: the
    // zoom steps taken since the window last changed otherwise, the newest last.
    struct ZoomStep {
        WorldView Before;
        WorldView After;
        bool Halved = false;
    };
    std::vector<ZoomStep> ZoomSteps;
    // The part of the y range the plot box shows, from the top: 1, or less in linear scaling, where the rows of
    // the square under the box's lower edge are hidden. Set by each plot; the zoom commands keep what is shown.
    double ShownShareY = 1;

    // Arrow keys and scroll bars: position -1 moves the window up (vertical) or left (horizontal), +1 down
    // or right, by one eighth of the extent; 0 does nothing. The scales stay.
    bool ScrollVertical(int position);
    bool ScrollHorizontal(int position);

    // The rubber band released: press point (x1, y1), release point (x, y), dragX2 the last x of the drawn
    // rectangle (the side of the square in linear scaling), all in plot-box pixels.
    RubberBandOutcome RubberBand(int x1, int y1, int x, int y, int dragX2);

    // The plot shows its y numbers divided by this: n for the statistics graph (relative frequencies, its
    // world y being the class count), else 1. Set by each plot; the mouse read-out divides likewise.
    double YDivisor = 1;

    // Read-out text of the mouse position, y divided by YDivisor as on the axis, with the decimals that tell
    // neighbouring pixels apart (at least 3 for a range under 2, else 2).
    QString ReadoutText(int px, int py, bool decimalComma) const;
};

// A line of an axis's grid as the plot draws it (PlotGraph.cpp): its number's text and its place, in pixels right of
// XL (across) or down from YO (up), as the world g and the scaling mode (NonLinearAxes) give them.
struct GraphAxisLine {
    QString Text;
    double Pixels = 0;
};
std::vector<GraphAxisLine> GraphAxisLines(const GraphWorld& g, bool across);
