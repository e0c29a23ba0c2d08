#include "painter/ScenePainter.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/FormulaCurves.h"
#include "painter/PickerPoints.h"
#include "painter/Pictures.h"

double XL = -10, XR = 10, YU = -10, YO = 10;
double ScaleX = 1, ScaleY = 1;
int PlotLeft = 45, PlotTop = 45;
Bitmap BackgroundBitmap;
Bitmap FrameBitmap;
double PhasorR = 0, PhasorL = 0, PhasorC = 0;
double ShortenFraction = 0;
std::array<double, 9> CarnotEnergyTotals{};
std::array<QPoint, 3> ArrowPoints{};
double BodyX1 = -10, BodyX2 = 10;
int FrameCounter = 0;
int SampleCount = 0;
double SharedValue1 = 0, SharedValue2 = 0;
std::array<double, 5> ScenePoints{};
int EngineStep = 0;
double LiquidDensity = 1, BodyDensity = 0.6;
double WavePhase = 0;
bool SuperpositionIdle = true;

namespace {

// ---------------------------------------------------------------------------------------------------------
// The open window

QPointer<QWidget> openForm;
int openFormNumber = NoSimulation;
std::array<QPointer<PaintBox>, 3> namedBoxes;
// The forces the scene being drawn has noted.
std::vector<DrawnForce> drawnForces;

bool isOneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// ---------------------------------------------------------------------------------------------------------
// The scene blocks, in the order the dispatcher tests them, with the boxes each one draws in.

struct SceneSlot {
    int form;
    const char* block;
    int boxes; // 1: draws whatever box it is given; 2: scene box and PaintBox5; 3: also PaintBox6
};

constexpr SceneSlot kSceneSlots[] = {
    {6, "UniformMotionScene", 1},
    {78, "DampedOscillationScene", 1},
    {77, "AcCircuitScene", 2},
    {3, "LinearMomentumScene", 1},
    {76, "RlcCircuitScene", 2},
    {75, "ResonanceScene", 3},
    {74, "RlCircuitScene", 2},
    {73, "RcCircuitScene", 2},
    {72, "HarmonicOscillationScene", 1},
    {71, "AdiabaticScene", 2},
    {70, "IsothermalScene", 2},
    {69, "IsobaricScene", 2},
    {68, "IsochoricScene", 2},
    {67, "CarnotScene", 2},
    {64, "KeplerScene", 1},
    {63, "WavesScene", 1},
    {62, "HookeScene", 2},
    {61, "IdealFlowScene", 1},
    {60, "HydraulicScene", 1},
    {59, "EnergyScene", 2},
    {58, "MechanicalWorkScene", 1},
    {57, "ThirdLawScene", 1},
    {56, "SecondLawScene", 1},
    {55, "MotionDiagramScene", 2},
    {48, "SlitDiffractionScene", 1},
    {47, "BohrScene", 1},
    {46, "PulleyScene", 1},
    {45, "PlanckScene", 1},
    {44, "SuperpositionScene", 1},
    {43, "OrbitalScene", 1},
    {39, "TransformerScene", 1},
    {36, "PlaneCapacitorScene", 1},
    {34, "MirrorReflectionScene", 1},
    {32, "CapacitorChargeScene", 2},
    {31, "AcResistorScene", 1},
    {30, "WheatstoneScene", 1},
    {29, "SeriesParallelScene", 1},
    {28, "StatesOfMatterScene", 1},
    {27, "MolecularSpeedScene", 1},
    {26, "FreeFallScene", 1},
    {25, "RealGasScene", 1},
    {23, "ConcaveMirrorScene", 1},
    {22, "DivergentLensScene", 1},
    {21, "ConvexLensScene", 1},
    {20, "BuoyancyScene", 1},
    {19, "VectorScene", 1},
    {18, "RefractionScene", 1},
    {17, "ReflectionScene", 1},
    {16, "ProjectileScene", 1},
    {15, "CircularMotionScene", 1},
    {14, "InclinedPlaneScene", 1},
    {13, "LeverScene", 1},
    {10, "LissajousScene", 1},
    {12, "BeamBalanceScene", 1},
    {11, "FourStrokeEngineScene", 1},
};

const SceneSlot* findSlot(int form) {
    for (const SceneSlot& slot : kSceneSlots)
        if (slot.form == form) return &slot;
    return nullptr;
}

std::map<int, SceneEntry>& sceneRegistry() {
    static std::map<int, SceneEntry> entries;
    return entries;
}

// ---------------------------------------------------------------------------------------------------------
// The world-window table. Box 0 is any box; variant -1 any variant. Box size 0 leaves the box alone.
// Limits that a window computes come from its registered WorldWindow (defaults here are its start values).
// The momentum picture's plot is as high as its box shows (72 px): the track and the carts fill it at one scale.
// The vector and projectile pictures' plots are square (325 x 325 px, 300 x 300 px), so their forces and paths keep
// their angles at round grid numbers.
// The plane capacitor's plot (451 x 360 px) is 25 units wide at its 20 units' height, centred on the plates at 10.

struct WorldRow {
    int form;
    int box;
    int variant;
    double xl, xr, yu, yo;
    int w, h;
    int boxW, boxH;
};

constexpr WorldRow kWorldRows[] = {
    {78, 0, -1, -10, 50, -10, 10, 664, 194, 661, 254},   {77, 1, -1, 0, 20, -16, 4, 664, 222, 0, 0},
    {77, 2, -1, -10, 10, -10, 10, 150, 135, 0, 0},       {76, 1, -1, 0, 0.006, -4, 4, 400, 244, 400, 254},
    {76, 2, -1, -10, 10, -10, 10, 250, 244, 250, 254},   {75, 1, -1, 0, 6000, 0, 6, 400, 174, 400, 184},
    {75, 2, -1, -10, 10, -10, 10, 250, 174, 250, 184},   {75, 3, -1, -2, 18, -22, 22, 250, 184, 250, 194},
    {74, 1, -1, 0, 10, 0, 10, 400, 254, 400, 264},       {74, 2, -1, -10, 10, -10, 10, 246, 254, 246, 264},
    {73, 1, -1, 0, 60, 0, 10, 400, 254, 400, 264},       {73, 2, -1, -10, 10, -10, 10, 246, 254, 246, 264},
    {72, 0, -1, 0, 10, -10, 10, 658, 266, 658, 276},     {71, 1, -1, 0, 50, 0, 700, 300, 288, 300, 298},
    {71, 2, -1, -5, 5, -7, 7, 194, 288, 194, 298},       {70, 1, -1, 0, 60, 0, 400, 300, 288, 300, 298},
    {70, 2, -1, -5, 5, -7, 7, 194, 288, 194, 298},       {69, 1, -1, 0, 1000, 0, 60, 300, 288, 300, 298},
    {69, 2, -1, -5, 5, -20, 20, 194, 288, 194, 298},     {68, 1, -1, 0, 500, 0, 400, 300, 288, 300, 298},
    {68, 2, -1, -5, 5, -7, 7, 194, 288, 194, 298},       {67, 1, -1, 0, 50, 0, 600, 300, 266, 300, 276},
    {67, 2, -1, -5, 5, -7, 7, 194, 266, 194, 276},       {62, 1, -1, 0, 10, 0, 10, 370, 180, 0, 0},
    {62, 2, -1, -7.45, 16.45, 0, 40, 270, 380, 0, 0},    {58, 0, -1, -14, 23, -0.5, 10, 664, 240, 0, 0},
    {26, 0, -1, 0, 20, 0, 20, 420, 236, 407, 246},       {16, 0, -1, 0, 20, 0, 20, 367, 340, 380, 350},
    {10, 0, -1, -10, 10, -10, 10, 380, 340, 0, 0},       {28, 0, -1, 0, 10, -273.15, 10, 400, 364, 400, 374},
    {17, 0, -1, -10, 10, -10, 10, 407, 380, 0, 0},       {18, 0, -1, -10, 10, -10, 10, 405, 378, 418, 388},
    {19, 0, -1, -10, 10, -10, 10, 392, 365, 0, 0},       {11, 0, -1, -10, 10, -10, 10, 370, 330, 0, 0},
    {29, 0, -1, 0, 20, 0, 20, 518, 397, 0, 0},           {30, 0, -1, 0, 20, 0, 20, 517, 397, 0, 0},
    {36, 0, -1, -2.5, 22.5, 0, 20, 518, 400, 0, 0},      {6, 0, -1, -13, 13, 8.22, 20, 729, 340, 0, 0},
    {64, 0, -1, -10, 10, -10, 10, 420, 380, 0, 0},       {47, 0, -1, -20, 20, -20, 20, 480, 416, 0, 0},
    {34, 0, -1, -10, 10, -10, 10, 464, 424, 0, 0},       {22, 0, -1, -20, 20, -10, 10, 700, 330, 0, 0},
    {23, 0, -1, -40, 20, -10, 10, 700, 330, 660, 293},   {21, 0, -1, -20, 20, -10, 10, 700, 330, 0, 0},
    {39, 0, -1, 0, 20, 0, 20, 702, 360, 0, 0},           {31, 0, -1, -10, 10, -10, 10, 493, 397, 0, 0},
    {57, 0, -1, -10, 10, -10, 10, 418, 378, 0, 0},       {43, 0, -1, 0, 20, 0, 20, 485, 398, 0, 0},
    {56, 0, -1, -10, 10, -10, 10, 418, 378, 0, 0},       {13, 0, -1, -10, 10, -10, 10, 422, 382, 0, 0},
    {12, 0, -1, -10, 10, -10, 10, 417, 387, 0, 0},       {46, 0, -1, 0, 20, 0, 20, 488, 394, 0, 0},
    {14, 0, -1, -10, 10, -10, 10, 423, 383, 0, 0},       {15, 0, -1, -10, 10, -10, 10, 370, 330, 0, 0},
    {60, 0, -1, -10, 10, 1.35, 22.5, 385, 380, 0, 0},     {25, 0, -1, 0, 0.3, 0, 0.4, 466, 365, 0, 0},
    {32, 1, -1, 0, 10, 0, 10, 400, 160, 400, 170},       {32, 2, -1, -10, 10, -10, 10, 260, 160, 245, 170},
    {27, 0, -1, 0, 1500, 0, 4, 415, 366, 415, 376},      {44, 0, -1, -10, 10, 0, 20, 450, 380, 0, 0},
    {45, 0, -1, 0, 5000, 0, 10, 435, 340, 435, 350},     {20, 0, -1, -10, 10, -10, 10, 409, 387, 0, 0},
    {3, 0, -1, -19.4, 15.66, 4.9, 9.15, 661, 112, 0, 0}, {61, 0, -1, -30, 30, 0, 18, 664, 220, 0, 0},
    {48, 0, 0, -10, 10, -10, 10, 450, 350, 0, 0},        {48, 0, 1, -10, 10, -10, 10, 401, 311, 401, 321},
    {63, 0, -1, -10, 10, -11, 11, 663, 340, 0, 0},       {59, 1, -1, 0, 50, 0, 20, 417, 180, 0, 0},
    {59, 2, -1, -4, 4, 0, 20, 422, 180, 422, 183},       {55, 1, 0, 0, 50, -150, 150, 405, 180, 0, 0},
    {55, 2, 0, -160, 160, -10, 10, 405, 180, 405, 190},  {55, 1, 1, 0, 50, -15, 15, 405, 180, 405, 190},
    {55, 2, 1, -160, 160, -10, 10, 405, 180, 405, 190},
};

const WorldRow* findRow(int form, int selector, int variant) {
    for (const WorldRow& row : kWorldRows) {
        if (row.form != form) continue;
        if (row.box != 0 && row.box != selector) continue;
        if (row.variant != -1 && row.variant != variant) continue;
        return &row;
    }
    return nullptr;
}

// Everything one picture of one box is built from. Two equal layouts give the same background, axes
// and grid, so these are kept from one picture to the next.
struct Layout {
    int form = NoSimulation;
    int selector = 0;
    int variant = 0;
    bool hasRow = false;
    bool sceneCall = false;
    double xl = -10, xr = 10, yu = -10, yo = 10;
    int w = 0, h = 0;
    int boxW = 0, boxH = 0;
    int offX = 0, offY = 0;
    int plotW = 0, plotH = 0;
    double spanX = 0, spanY = 0, scaleX = 1, scaleY = 1, originX = 0, originY = 0;
    // What the grid and the scale numbers divide: the world window before it was widened to one scale, so that
    // each number stands at its value.
    double gridXL = -10, gridSpanX = 0, gridYO = 10, gridSpanY = 0;
    int sceneW = 0, sceneH = 0;
    int compW = 0, compH = 0;
    uint8_t scheme = 0;
    TColor schemeFrom = 0, schemeTo = 0;
    bool grid = false;
    bool gridTicks = false;
    bool gridLayer = false;
    int gridLayerX = 0, gridLayerY = 0;
    int sceneLeft = 0; // scene-layer columns left of the world window's left edge
    bool operator==(const Layout&) const = default;
};

// Layers beyond this size are a broken world window, not a picture.
constexpr int MaxLayerSide = 16000;
// Composition margins around the picture size of a row.
constexpr int CompositionExtraW = 43;
constexpr int CompositionExtraH = 75;

int layerSide(double pixels, const char* what) {
    if (!std::isfinite(pixels) || pixels < 0 || pixels > MaxLayerSide)
        throw std::range_error(std::string("the ") + what + " of the picture is out of range");
    return int(std::nearbyint(pixels));
}

bool noSceneGrid(const Layout& l) {
    const int f = l.form;
    const bool box5 = l.selector == 2;
    if (box5 && isOneOf(f, {55, 62, 73, 74, 76, 75, 32})) return true;
    if (l.selector == 3 && f == 75) return true; // phasors: drawn to one scale, a grid would cut their labels
    if (f == 17) return l.variant == 0;          // unless its coordinate system is shown
    if (f == 48) return l.variant == 0;          // unless the slit function is shown
    // The refraction scene draws its grid itself, around its texts.
    if (f == 18) return true;
    return isOneOf(f, {58, 61, 63, 3,  44, 77, 78, 11, 6,  60, 15, 20, 14, 46, 12,
                       13, 56, 57, 36, 39, 21, 22, 23, 34, 43, 47, 64, 31, 29, 30});
}

bool noScaleNumbers(const Layout& l) {
    const int f = l.form;
    if (l.selector == 2 && isOneOf(f, {55, 59, 62, 67, 68, 69, 70, 71, 73, 74, 76, 32, 75})) return true;
    if (l.selector == 3 && f == 75) return true;
    if (f == 17 || f == 48) return l.variant == 0;
    return isOneOf(f, {58, 61, 63, 3,  77, 11, 6,  60, 15, 20, 14, 46, 12, 13,
                       56, 57, 36, 39, 21, 22, 23, 34, 43, 47, 64, 31, 29, 30});
}

// Widens the axis with fewer world units per pixel about world 0, so that both axes have the same scale.
void widenToEqualScale(Layout& l) {
    const double perPixelX = l.spanX / l.plotW, perPixelY = l.spanY / l.plotH;
    if (perPixelX < perPixelY) {
        const double k = perPixelY / perPixelX;
        l.xl *= k;
        l.xr *= k;
        l.spanX = l.xr - l.xl;
    } else if (perPixelY < perPixelX) {
        const double k = perPixelX / perPixelY;
        l.yu *= k;
        l.yo *= k;
        l.spanY = l.yo - l.yu;
    }
}

Layout computeLayout(PaintBox* box) {
    Layout l;
    l.form = OpenSimulation();
    const SceneSlot* slot = findSlot(l.form);
    const SceneEntry* entry = RegisteredScene(l.form);
    const bool multiBox = slot && slot->boxes > 1;
    l.selector = multiBox ? BoxSelector(box) : 1;
    l.variant = entry && entry->Variant ? entry->Variant() : 0;
    l.sceneCall = slot && (multiBox ? (l.selector >= 1 && l.selector <= slot->boxes) : true);

    // The world window and picture size.
    const WorldRow* row = findRow(l.form, l.selector, l.variant);
    if (row) {
        l.hasRow = true;
        l.xl = row->xl;
        l.xr = row->xr;
        l.yu = row->yu;
        l.yo = row->yo;
        l.w = row->w;
        l.h = row->h;
        if (row->boxW > 0 && (box->Width() != row->boxW || box->Height() != row->boxH)) {
            box->SetWidth(row->boxW);
            box->SetHeight(row->boxH);
        }
        if (entry && entry->WorldWindow && (entry->WorldWindowBox == 0 || entry->WorldWindowBox == l.selector))
            entry->WorldWindow(l.xl, l.xr, l.yu, l.yo);
    } else {
        // No row (no window open, or a box the window does not name): the box's own size.
        l.w = box->Width();
        l.h = box->Height();
    }
    l.boxW = box->Width();
    l.boxH = box->Height();

    // Where the scene layer sits.
    const int f = l.form;
    const int s = l.selector;
    l.offX = PlotLeft;
    l.offY = PlotTop - 20;
    if (f == 78) l.offY = 80;
    if (f == 62 && s == 2) l.offY = 1;
    if (f == 31) l.offY = 12;
    if (isOneOf(f, {34, 21, 22, 23})) l.offY = 1;
    if (f == 57) l.offX = 2;
    if (isOneOf(f, {26, 44})) l.offX = 30;
    if (isOneOf(f, {20, 14, 64})) l.offX = l.offY = 0;
    if (f == 59) l.offX = 35;
    if (f == 48) {
        l.offX = l.variant == 0 ? 10 : 30;
        l.offY = l.variant == 0 ? 5 : 30;
    }
    if (f == 56) l.offY = 1;
    if (f == 55 && s == 2) l.offX = 35;
    if (isOneOf(f, {58, 63, 3})) l.offX = l.offY = 2;
    if (f == 77 && s == 1) l.offY = 8;
    if (f == 77 && s == 2) {
        l.offX = 8;
        l.offY = 13;
    }
    if ((s == 2 && isOneOf(f, {67, 68, 69, 70, 71, 73, 74, 75, 76, 32})) || (s == 3 && f == 75) || f == 61) l.offX = 35;

    // Plot size and scales.
    l.spanX = l.xr - l.xl;
    l.spanY = l.yo - l.yu;
    l.plotW = l.w - 67;
    l.plotH = l.h - 40;
    if (isOneOf(f, {11, 20, 15, 60, 14, 12, 13, 56, 57})) {
        l.plotW = l.w - 27;
        l.plotH = l.h;
    }
    if (f == 77 && s == 1) {
        l.plotW = l.w + 333;
        l.plotH = l.h + 360;
    }
    if (f == 77 && s == 2) {
        l.plotW = l.w - 17;
        l.plotH = l.h - 10;
    }
    if (l.plotW <= 0 || l.plotH <= 0 || !(l.spanX > 0) || !(l.spanY > 0))
        throw std::range_error("the world window or the plot area of the picture is empty");
    l.gridXL = l.xl;
    l.gridSpanX = l.spanX;
    l.gridYO = l.yo;
    l.gridSpanY = l.spanY;
    if (entry && entry->EqualScale && (entry->WorldWindowBox == 0 || entry->WorldWindowBox == s)) widenToEqualScale(l);
    l.scaleX = l.spanX / l.plotW;
    l.scaleY = l.spanY / l.plotH;
    if (f == 77 && s == 1) l.scaleX = l.scaleY;
    l.originX = l.offX + l.plotW * (-l.xl / l.spanX);
    l.originY = l.offY + l.yo / l.scaleY;

    if (f == 77 && s == 1) {
        l.sceneW = layerSide(l.spanX / l.scaleX + 1, "width");
        l.sceneH = 242;
    } else if (isOneOf(f, {58, 63, 3})) {
        l.sceneW = layerSide(l.boxW - 2.0 * l.offX, "width");
        l.sceneH = layerSide(l.boxH - 2.0 * l.offY, "height");
    } else {
        l.sceneW = layerSide(std::nearbyint(l.spanX / l.scaleX) + 1, "width");
        l.sceneH = layerSide(std::nearbyint(l.spanY / l.scaleY) + 1, "height");
    }
    if (f == 72) {
        // The markers at t = 0 stand on the left edge of the world window: room for them whole.
        constexpr int MarkerRoom = 6;
        l.sceneLeft = MarkerRoom;
        l.offX -= MarkerRoom;
        l.sceneW += MarkerRoom;
    }
    if (f == 17 && l.variant == 0) {
        // Without the coordinate system nothing marks the world window's edge: the rays run on to the frame.
        l.offX = l.offY = 2;
        l.sceneW = layerSide(l.boxW - 2.0 * l.offX, "width");
        l.sceneH = layerSide(l.boxH - 2.0 * l.offY, "height");
    }
    // The composition covers the whole box, so no part of a larger box is left from an older picture.
    l.compW = std::max(l.w + CompositionExtraW, l.boxW);
    l.compH = std::max(l.h + CompositionExtraH, l.boxH);
    layerSide(l.compW, "width");
    layerSide(l.compH, "height");

    l.scheme = SchemeMode;
    l.schemeFrom = SchemeColorFrom;
    l.schemeTo = SchemeColorTo;
    l.grid = !noSceneGrid(l);
    l.gridTicks = s == 1 && isOneOf(f, {55, 76, 72});
    if (f == 59 && s == 1) {
        l.gridLayer = true;
        l.gridLayerX = l.offX;
        l.gridLayerY = 25;
    } else if (f == 78) {
        l.gridLayer = true;
        l.gridLayerX = 45;
        l.gridLayerY = l.offY;
    }
    return l;
}

// ---------------------------------------------------------------------------------------------------------
// Layers

constexpr TColor GridColor = clGray;
constexpr TColor GridTickColor = clBlack;
constexpr TColor GridLaterColor = clSilver;
constexpr int GridDivisions = 10;
constexpr int GridTickHalf = 10;

// The plot's pixel of grid line i across and j up, from its left and top edge.
double gridColumn(const Layout& l, int i) {
    return (l.gridXL - l.xl + i * l.gridSpanX / GridDivisions) / l.scaleX;
}
double gridRow(const Layout& l, int j) {
    return (l.yo - l.gridYO + j * l.gridSpanY / GridDivisions) / l.scaleY;
}

void drawGrid(TCanvas& c, const Layout& l, bool ticks) {
    c.Pen.Color = GridColor;
    c.Pen.Style = psSolid;
    c.Font.Color = GridColor;
    for (int i = 0; i <= GridDivisions; ++i) {
        const int x = l.sceneLeft + CanvasCoord(gridColumn(l, i));
        c.MoveTo(x, 0);
        c.LineTo(x, l.plotH);
        if (ticks) {
            const int m = CanvasCoord(gridRow(l, GridDivisions / 2));
            c.Pen.Color = GridTickColor;
            c.MoveTo(x, m + GridTickHalf);
            c.LineTo(x, m - GridTickHalf);
            c.Pen.Color = GridLaterColor;
        }
    }
    for (int j = 0; j <= GridDivisions; ++j) {
        const int y = CanvasCoord(gridRow(l, j));
        c.MoveTo(l.sceneLeft, y);
        c.LineTo(l.sceneLeft + l.plotW, y);
    }
}

void fillScheme(TCanvas& c, const TRect& r, const Layout& l) {
    GradientFill(c, r, false, {l.schemeFrom, l.schemeTo});
}

// Scale numbers are always written with ".".
QString numberText(double value, int width, int decimals) {
    const double factor = std::pow(10.0, decimals);
    if (std::nearbyint(value * factor) == 0) value = 0; // no "-0"
    return QString::asprintf("%*.*f", width, decimals, value);
}

// Planck's intensity axis runs from about a thousand to over a million: two significant digits in the step of
// the numbers, whatever the temperature, each ending a few pixels left of the axis, written smaller where the
// longest would not fit in the margin.
void planckIntensityNumbers(TCanvas& c, const Layout& l) {
    constexpr int AxisGap = 4, MarginLeft = 2;
    constexpr double SmallestSize = 5;
    const int decimals = std::clamp(1 - int(std::floor(std::log10(l.spanY / GridDivisions))), 0, 8);
    QStringList texts;
    for (int j = 0; j <= GridDivisions; ++j)
        texts << numberText(l.yo - j * l.spanY / GridDivisions, 0, decimals);
    const double size = c.Font.Size;
    const int room = l.offX - AxisGap - MarginLeft;
    const auto widest = [&] {
        int w = 0;
        for (const QString& t : texts)
            w = std::max(w, c.TextWidth(t));
        return w;
    };
    while (widest() > room && c.Font.Size > SmallestSize)
        c.Font.Size -= 1;
    const int textHeight = c.TextHeight(QStringLiteral("0"));
    for (int j = 0; j <= GridDivisions; ++j) {
        const double y = l.offY + j * l.spanY / l.scaleY / GridDivisions;
        c.TextOut(l.offX - AxisGap - c.TextWidth(texts[j]), CanvasCoord(y - textHeight / 2.0), texts[j]);
    }
    c.Font.Size = size;
}

// Pixels between a picker's square at the plot's edge and the scale numbers beside it.
constexpr int PickerNumberGap = 3;

void drawScaleNumbers(TCanvas& c, const Layout& l) {
    const int f = l.form;
    c.Brush.Style = bsClear;
    if (f != 78) {
        const int top = l.plotH + 8 + l.offY - (f == 48 ? 3 : 0);
        std::array<QString, GridDivisions + 1> texts;
        int widest = 0;
        for (int i = 0; i <= GridDivisions; ++i) {
            double value = l.gridXL + i * l.gridSpanX / GridDivisions;
            QString text;
            if (f == 76)
                text = numberText(value * 1000, 3, 1);
            else if (f == 25)
                text = numberText(value * 1000, 3, 0);
            else
                text = numberText(value, 3, 0);
            // Centred without the field's blanks, so the digits stand under their grid line.
            texts[size_t(i)] = text.trimmed();
            widest = std::max(widest, c.TextWidth(texts[size_t(i)]));
        }
        // Numbers too wide to stand apart under every grid line go under every second one.
        constexpr int NumberGap = 4;
        const double step = l.gridSpanX / l.scaleX / GridDivisions;
        const int every = widest + NumberGap > step ? 2 : 1;
        for (int i = 0; i <= GridDivisions; i += every) {
            const QString& text = texts[size_t(i)];
            const double x = l.offX + l.sceneLeft + gridColumn(l, i);
            c.TextOut(CanvasCoord(x - c.TextWidth(text) / 2), top, text);
        }
    }
    const int textHeight = c.TextHeight(QStringLiteral("0"));
    if (f == 44) {
        static constexpr int kValues[] = {2, 1, 0, -1, -2, 2, 1, 0, -1, -2, 4, 3, 2, 1, 0, -1, -2, -3, -4};
        for (int j = 1; j <= 19; ++j) {
            const double y = l.offY + j * l.spanY / l.scaleY / 20;
            c.TextOut(2, CanvasCoord(y - textHeight / 2.0), numberText(kValues[j - 1], 5, 0));
        }
        return;
    }
    if (f == 17) return;
    if (f == 45) {
        planckIntensityNumbers(c, l);
        return;
    }
    for (int j = 0; j <= GridDivisions; ++j) {
        const double value = l.gridYO - j * l.gridSpanY / GridDivisions;
        QString text;
        if (f == 25)
            text = numberText(value * 100, 10, l.variant == 1 ? 1 : 0);
        else if (f == 76 || f == 75 || f == 27)
            text = numberText(value, 10, 1);
        else if (f == 48)
            text = numberText(value, 5, StepDecimals(l.spanY / GridDivisions));
        else if (isOneOf(f, {59, 26}))
            text = numberText(value, 5, 0);
        else
            text = numberText(value, 10, 0);
        int x = 2;
        if (f == 19) {
            // The pickers' squares reach past the plot's edge: the numbers end left of them.
            text = text.trimmed();
            x = l.offX - HandleSize - PickerNumberGap - c.TextWidth(text);
        }
        if (f == 27 && text.trimmed() == QLatin1String("0.0")) {
            // "0" where "0.0" would end, in line with the other numbers.
            const QString zero = QStringLiteral("0");
            x += c.TextWidth(text) - c.TextWidth(zero);
            text = zero;
        }
        const double y = l.offY + gridRow(l, j);
        c.TextOut(x, CanvasCoord(y - textHeight / 2.0), text);
    }
}

void drawFrame(TCanvas& c, const Layout& l) {
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.MoveTo(0, 0);
    c.LineTo(l.boxW - 1, 0);
    if (l.form != 77) {
        c.MoveTo(0, l.boxH - 1);
        c.LineTo(l.boxW - 1, l.boxH - 1);
    }
    c.MoveTo(1, 1);
    c.LineTo(1, l.boxH - 1);
    c.MoveTo(l.boxW - 1, 1);
    c.LineTo(l.boxW - 1, l.boxH - 1);
}

// Axis arrows: one head, 4 / 12 pixels, black 1-pixel pen, filled.
constexpr uint8_t AxisHalfWidth = 4;
constexpr uint8_t AxisHeadLength = 12;

void axisArrow(TCanvas& c, double x1, double y1, double x2, double y2, TColor fill) {
    DrawArrow(false, false, c, x1, x2, y1, y2, AxisHalfWidth, AxisHeadLength, fill, clBlack, 1, true, true, psSolid);
}

// Captions: bold text in the layer's font, Greek letters in "Symbol".
class Captions {
public:
    explicit Captions(TCanvas& c) : c_(c) {
        c_.Brush.Style = bsClear;
        c_.Font.Style |= fsBold;
    }
    ~Captions() {
        c_.Font.Style &= ~fsBold;
        c_.Font.Color = clBlack;
    }
    Captions(const Captions&) = delete;
    Captions& operator=(const Captions&) = delete;

    void text(int x, int y, const QString& s) { c_.TextOut(x, y, s); }
    void text(int x, int y, const QString& s, TColor color) {
        c_.Font.Color = color;
        c_.TextOut(x, y, s);
    }
    void symbol(int x, int y, const QString& s) {
        c_.Font.Name = QStringLiteral("Symbol");
        c_.TextOut(x, y, s);
        c_.Font.Name = QStringLiteral("MS Sans Serif");
    }
    int width(const QString& s) const { return c_.TextWidth(s); }
    // A piece of a formula written left to right: drawn at x and raised (negative dy) or lowered; returns where
    // the next piece starts, so pieces never run into each other whatever the font's widths.
    int next(int x, int y, int dy, const QString& s, TColor color) {
        text(x, y + dy, s, color);
        return x + width(s) + 1;
    }

private:
    TCanvas& c_;
};

// The lens ruler's ticks; their numbers are written by the scene, which moves them off its arrows and leaves them
// out of its rays.
void drawLensRuler(TCanvas& c, int from, int to) {
    c.Pen.Color = clBlack;
    const int low = CanvasCoord(DrawingOriginY() + 0.15 / ScaleY);
    const int high = CanvasCoord(DrawingOriginY() - 0.15 / ScaleY);
    for (int i = from; i <= to; ++i) {
        if (i == 0 || i % 4 != 0) continue;
        const int x = WorldToPixelX(i);
        c.MoveTo(x, high - 10);
        c.LineTo(x, low + 10);
    }
}

void drawSuperpositionAxes(TCanvas& c, const Layout& l, int aw) {
    const double sx = 20 * ScaleX;
    for (double y : {5.0, 12.0, 17.0})
        axisArrow(c, l.xl, y, l.xr + sx, y, clGreen);
    // The silver grid lines are the scene's, drawn under its equations.
    c.Pen.Color = clBlack;
    for (int i = -10; i <= 10; i += 2) {
        if (i == 0) continue;
        const int x = WorldToPixelX(i);
        for (double y : {17.0, 12.0, 5.0}) {
            const int py = WorldToPixelY(y);
            c.MoveTo(x, py - 10);
            c.LineTo(x, py + 10);
        }
    }
    axisArrow(c, 0, 1.5, 0, 8.5, clGreen);
    axisArrow(c, 0, 10.5, 0, 14, clGreen);
    axisArrow(c, 0, 15.5, 0, 19, clGreen);
    c.Pen.Color = clSilver;
    Captions cap(c);
    // Left of the y axes, clear of the grid line under them.
    for (int y : {15, 110, 197})
        cap.text(WorldToPixelX(0) - 3 - cap.width(QStringLiteral("Y")), y, QStringLiteral("Y"));
    cap.text(aw - 26, 54, QStringLiteral("X"));
    cap.text(aw - 26, 140, QStringLiteral("X"));
    cap.text(aw - 26, 260, QStringLiteral("X"));
}

// The heat-bar captions of the four gas processes and the Carnot cycle.
void drawEnergyBarCaptions(TCanvas& c, int zeroY, int lineY) {
    c.Pen.Color = clBlack;
    for (int y : {lineY, lineY + 1}) {
        c.MoveTo(15, y);
        c.LineTo(19, y);
    }
    Captions cap(c);
    cap.text(15, 30, QStringLiteral("+"));
    cap.text(15, zeroY, QStringLiteral("0"));
    cap.text(53, 8, QStringLiteral("W"));
    cap.text(96, 8, QStringLiteral("Q"));
    cap.symbol(133, 8, QStringLiteral("D"));
    cap.text(141, 8, QStringLiteral("U"));
}

// Where a caption in the plot's last grid column starts, so that it ends just left of the last grid line.
int lastColumnLeft(const Captions& cap, const Layout& l, const QString& text) {
    constexpr int GapToGridLine = 2; // px
    return WorldToPixelX(l.xr) - GapToGridLine - cap.width(text);
}

// Rulers, axis arrows and captions of the window's box. False when nothing was drawn.
bool drawAxes(TCanvas& c, const Layout& l) {
    const int f = l.form;
    const int s = l.selector;
    const int aw = c.Width();
    const int ah = c.Height();
    const double sx = 20 * ScaleX;
    const double sy = 20 * ScaleY;
    // The two arrows most diagrams share: from the origin to the right and upwards.
    auto originAxes = [&](TColor fill) {
        axisArrow(c, 0, 0, l.xr + sx, 0, fill);
        axisArrow(c, 0, 0, 0, l.yo + sy, fill);
    };
    auto fullAxes = [&](TColor fill) {
        axisArrow(c, l.xl, 0, l.xr + sx, 0, fill);
        axisArrow(c, 0, l.yu, 0, l.yo + sy, fill);
    };

    if (f == 21 || f == 22) {
        drawLensRuler(c, -20, 20);
        return true;
    }
    if (f == 23) {
        drawLensRuler(c, -40, 20);
        return true;
    }
    if (f == 44 && s == 1) {
        drawSuperpositionAxes(c, l, aw);
        return true;
    }
    if (f == 71 || f == 70 || f == 69 || f == 68 || f == 67) {
        if (s == 2) {
            if (f == 67)
                drawEnergyBarCaptions(c, 130, 238);
            else
                drawEnergyBarCaptions(c, 143, 261);
            return true;
        }
        if (s != 1) return false;
        originAxes(clBlue);
        Captions cap(c);
        // The x caption stands inside the plot: the scene writes it over the grid.
        cap.text(55, 8, f == 69 ? QStringLiteral("V[dm³]") : QStringLiteral("p[kPa]"));
        return true;
    }
    if (f == 59 && s == 2) {
        Captions cap(c);
        cap.text(145, 6, QStringLiteral("E"), clGreen);
        cap.text(154, 10, QStringLiteral("pot"));
        cap.text(345, 6, QStringLiteral("E"), clPurple);
        cap.text(353, 10, QStringLiteral("kin"));
        return true;
    }
    if (f == 55 && s == 2) {
        Captions cap(c);
        // At the line's right end, a word's space beyond the last number and clear of the box's edge.
        cap.text(aw - 3 - cap.width(QStringLiteral("s[m]")), ah / 2 + 9, QStringLiteral("s[m]"));
        return true;
    }
    if (f == 72) {
        axisArrow(c, 0, 0, l.xr + sx, 0, clBlue);
        axisArrow(c, 0, -l.yo, 0, l.yo + sy, clBlue);
        Captions cap(c);
        constexpr int Gap = 4, Raise = -4;
        int x = cap.next(55, 8, 0, QStringLiteral("x,"), clGreen) + Gap;
        // Each slash stands a pixel apart from its letters, so "a/" does not read "al".
        for (const QString& piece : {QStringLiteral("v"), QStringLiteral("/"), QStringLiteral("ω,")})
            x = cap.next(x, 8, 0, piece, clBlue);
        x += Gap;
        for (const QString& piece : {QStringLiteral("a"), QStringLiteral("/"), QStringLiteral("ω")})
            x = cap.next(x, 8, 0, piece, clRed);
        cap.next(x, 8, Raise, QStringLiteral("2"), clRed);
        // Under the axis's arrowhead, right of the grid's last line (t = 10), where the curves end: off the grid
        // and clear of the curves at every setting.
        constexpr int PastLastLine = 3, BelowArrowhead = 6;
        cap.text(WorldToPixelX(l.xr) + PastLastLine, WorldToPixelY(0) + BelowArrowhead, QStringLiteral("t[s]"),
                 clBlack);
        return true;
    }
    if (s != 1) return false;
    switch (f) {
    case 19: {
        axisArrow(c, l.xl, 0.02, l.xr + sx, 0.02, clGreen);
        axisArrow(c, -0.02, l.yu, -0.02, l.yo + sy, clGreen);
        Captions cap(c);
        cap.text(aw / 2 - 11, 5, QStringLiteral("Y"));
        // Right of the plot's last grid line, over the arrow's end.
        constexpr int BeyondPlot = 8;
        cap.text(l.offX + l.plotW + BeyondPlot, ah / 2 - 20, QStringLiteral("X"));
        return true;
    }
    case 48: {
        if (l.variant == 0) return false; // only with the slit function shown
        axisArrow(c, l.xl, 0, l.xr + sx, 0, clGreen);
        axisArrow(c, 0.02, l.yu, 0.02, l.yo + sy, clGreen);
        Captions cap(c);
        // The intensity over the place on the screen, in cm.
        cap.text(aw / 2 + 20, 5, QStringLiteral("I(x)"));
        // Over the x axis's end, wherever the intensity axis puts it.
        constexpr int AboveAxis = 25;
        cap.text(aw - 35, WorldToPixelY(0) - AboveAxis, QStringLiteral("x[cm]"));
        return true;
    }
    case 78: {
        axisArrow(c, l.xl, 0, l.xr + sx - 0.5, 0, clGreen);
        axisArrow(c, -10.02, l.yu, -10.02, l.yo + sy, clGreen);
        Captions cap(c);
        cap.text(42, 40, QStringLiteral("y[m]"));
        // y = y_max e^(-δt) cos(√(k/m − δ²) t), the root the damped angular frequency.
        constexpr int Raise = -5, Lower = 4;
        int x = cap.next(400, 40, 0, QStringLiteral("y = y"), clBlack);
        x = cap.next(x, 40, Lower, QStringLiteral("max"), clBlack);
        x = cap.next(x, 40, 0, QStringLiteral("·e"), clBlack);
        x = cap.next(x, 40, Raise, QStringLiteral("−δt"), clBlack);
        x = cap.next(x, 40, 0, QStringLiteral(" cos(√(k/m − δ"), clBlack);
        x = cap.next(x, 40, Raise, QStringLiteral("2"), clBlack);
        cap.next(x, 40, 0, QStringLiteral(")·t)"), clBlack);
        cap.text(aw - 15, ah / 2 + 10, QStringLiteral("t"));
        return true;
    }
    case 25: {
        fullAxes(clGreen);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("p[MPa]"));
        // The scene writes the x caption over the grid.
        return true;
    }
    case 32: {
        fullAxes(clGreen);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("U[V],"), clBlue);
        cap.text(85, 8, QStringLiteral("I*50[A]"), clGreen);
        // The scene writes the x caption off the points of the run.
        return true;
    }
    case 27: {
        fullAxes(clGreen);
        Captions cap(c);
        // A density, the share per km/s, so in 10^-3 s/m: its peak may pass 1, which no share can.
        constexpr int Raise = -4;
        int x = cap.next(55, 8, 0, QStringLiteral("f(v) [10"), clBlack);
        x = cap.next(x, 8, Raise, QStringLiteral("-3"), clBlack);
        cap.next(x, 8, 0, QStringLiteral(" s/m]"), clBlack);
        // The scene writes the x caption over the grid.
        return true;
    }
    case 75: {
        originAxes(clBlue);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("U"));
        cap.text(65, 10, QStringLiteral("c"));
        cap.text(72, 8, QStringLiteral("/U"));
        // "ω[1/s]" is wider than a grid cell: it stands above the grid, over the axis's right end.
        cap.symbol(aw - 50, 8, QStringLiteral("w"));
        cap.text(aw - 40, 8, QStringLiteral("[1/s]"));
        return true;
    }
    case 73: {
        originAxes(clBlue);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("Q[10"));
        cap.text(83, 6, QStringLiteral("-4"));
        cap.text(95, 8, QStringLiteral("C]"));
        cap.text(aw - 50, ah - 45, QStringLiteral("t[ms]"));
        return true;
    }
    case 74: {
        originAxes(clBlue);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("I[A]"));
        cap.text(aw - 50, ah - 45, QStringLiteral("t[ms]"));
        return true;
    }
    case 76: {
        originAxes(clBlue);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("Q[10"));
        cap.text(83, 6, QStringLiteral("-6"));
        cap.text(95, 8, QStringLiteral("C], I[10"));
        cap.text(140, 6, QStringLiteral("-2"));
        cap.text(155, 8, QStringLiteral("A]"));
        // The scene writes the x caption off the curves.
        return true;
    }
    case 62: {
        originAxes(clBlue);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("x[cm]"));
        // The scene writes the force caption, off the spring's line.
        return true;
    }
    case 26: {
        originAxes(clBlue);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("v[m/s]"));
        cap.text(aw - 45, ah - 43, QStringLiteral("t[s]"));
        return true;
    }
    case 16: {
        originAxes(clBlue);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("h[m]"));
        // Right of the plot, over the axis's head, where no trace goes, clear of the box's edge and of the plot's
        // last grid line (the faint edge of its "s" would meet it one pixel further left).
        cap.text(aw - 2 - cap.width(QStringLiteral("s[m]")), ah - 43, QStringLiteral("s[m]"));
        return true;
    }
    case 10: {
        fullAxes(clBlue);
        Captions cap(c);
        cap.text(aw / 2 - 11, 5, QStringLiteral("Y"));
        // Right of the plot, over the axis's head: a figure with the factor a at its end reaches the plot's edge.
        const QString x = QStringLiteral("X");
        cap.text(aw - 3 - cap.width(x), ah / 2 - 20, x);
        return true;
    }
    case 28: {
        axisArrow(c, 0, l.yu, l.xr + sx, l.yu, clBlue);
        // From absolute zero at the bottom, across the whole diagram.
        axisArrow(c, 0, l.yu, 0, l.yo + sy, clBlue);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("T[°C]"));
        // The scene writes the x caption over the grid.
        return true;
    }
    case 45: {
        axisArrow(c, 0, l.yu, l.xr + sx, l.yu, clBlue);
        axisArrow(c, 0, 0, 0, l.yo + sy, clBlue);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("P (Intensity) [W/(m²·nm)]"));
        // "λ [nm]" in the last column of the grid, clear of its lines.
        const QString unit = QStringLiteral("[nm]");
        const int unitLeft = lastColumnLeft(cap, l, unit);
        cap.text(unitLeft, ah - 55, unit);
        c.Font.Name = QStringLiteral("Symbol");
        const int lambdaWidth = c.TextWidth(QStringLiteral("l"));
        c.Font.Name = QStringLiteral("MS Sans Serif");
        cap.symbol(unitLeft - 2 - lambdaWidth, ah - 55, QStringLiteral("l"));
        return true;
    }
    case 59: {
        originAxes(clBlue);
        Captions cap(c);
        cap.text(55, 8, QStringLiteral("h[m]"));
        cap.text(lastColumnLeft(cap, l, QStringLiteral("x[m]")), ah - 39, QStringLiteral("x[m]"));
        return true;
    }
    case 55: {
        axisArrow(c, 0, 0, l.xr + sx, 0, clBlue);
        axisArrow(c, 0, -l.yo, 0, l.yo + sy, clBlue);
        Captions cap(c);
        cap.text(55, 8, l.variant == 0 ? QStringLiteral("s[m]") : QStringLiteral("v[m/s]"));
        cap.text(aw - 19, ah / 2 + 10, QStringLiteral("t[s]")); // clear of the grid line at t = 50
        return true;
    }
    default:
        return false;
    }
}

// Pictures that stay the same from frame to frame. Each window's set stops at the first picture that
// cannot be read.
void drawStaticPictures(TCanvas& c, const Layout& l) {
    if (l.form == 64) {
        const QImage* space = ScenePicture(QStringLiteral("AstroBackground.bmp"));
        if (!space) return;
        c.Draw(0, 0, *space);
        const QImage* earth = ScenePicture(QStringLiteral("Earth.bmp"));
        if (!earth) return;
        // Centred on the Earth's centre, the world origin; a world window widened for a long orbit shows the
        // Earth smaller, at its size in the world. The height is the fitted side (the width is widened to the
        // same scale), so it gives the shrink.
        const WorldRow* row = findRow(l.form, l.selector, l.variant);
        const double shrink = row ? std::min(1.0, (row->yo - row->yu) / l.spanY) : 1.0;
        const QImage shown = shrink < 1 ? earth->scaled(std::max(1, int(earth->width() * shrink)),
                                                        std::max(1, int(earth->height() * shrink)))
                                        : *earth;
        DrawTransparentBitmap(c, CanvasCoord(l.originX - l.offX - shown.width() / 2),
                              CanvasCoord(l.originY - l.offY - shown.height() / 2), clWhite, shown);
    } else if (l.form == 47) {
        const QImage* nucleus = ScenePicture(QStringLiteral("Quarvelo.bmp"));
        if (!nucleus) return;
        const TCopyMode mode = c.CopyMode;
        c.CopyMode = cmSrcAnd;
        c.Draw(CanvasCoord(l.originX - nucleus->width() / 2 - 6), CanvasCoord(l.originY - nucleus->height() / 2 - 6),
               *nucleus);
        c.CopyMode = mode;
    }
}

// The bounding rectangle of the pixels that are not white (empty: the layer changes nothing under AND).
// Most rows of a layer are white: each row is first compared whole with an opaque white row (the library's
// comparison reads a row many pixels at a time), then, when it differs, tested with the alpha left out.
QRect nonWhiteBounds(const QImage& image) {
    constexpr uint32_t Colour = 0x00FFFFFFu;
    const int width = image.width();
    const int height = image.height();
    const auto white = [](uint32_t pixel) { return (pixel & Colour) == Colour; };
    static std::vector<uint32_t> opaqueWhite;
    if (opaqueWhite.size() < std::size_t(std::max(0, width))) opaqueWhite.assign(std::size_t(width), 0xFFFFFFFFu);
    const std::size_t rowBytes = std::size_t(std::max(0, width)) * sizeof(uint32_t);
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        if (std::memcmp(line, opaqueWhite.data(), rowBytes) == 0) continue;
        uint32_t all = Colour;
        for (int x = 0; x < width; ++x)
            all &= line[x];
        if (white(all)) continue;
        int first = 0;
        while (white(line[first]))
            ++first;
        int last = width - 1;
        while (white(line[last]))
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// ---------------------------------------------------------------------------------------------------------
// What is kept of one box's pictures.

struct BoxCache {
    QPointer<PaintBox> box;
    bool valid = false;
    Layout layout;
    QImage still;      // background with the scene layer's start (gradient, grid, fixed pictures) in place
    QImage sceneStart; // the scene layer's start on its own
    QImage axes;       // axes layer; ANDed over axesBounds only
    QRect axesBounds;
    QImage gridLayer;
    QImage finished;               // still with axes and grid layer: the picture when nothing moves
    std::array<QImage, 2> buffers; // compositions, used in turn: FrameBitmap keeps the last one
    int nextBuffer = 0;
};

std::vector<BoxCache>& boxCaches() {
    static std::vector<BoxCache> caches;
    return caches;
}

BoxCache& cacheFor(PaintBox* box) {
    auto& caches = boxCaches();
    caches.erase(std::remove_if(caches.begin(), caches.end(), [](const BoxCache& c) { return c.box.isNull(); }),
                 caches.end());
    for (BoxCache& c : caches)
        if (c.box == box) return c;
    caches.push_back(BoxCache{});
    caches.back().box = box;
    return caches.back();
}

void buildStill(BoxCache& cache, const Layout& l) {
    cache.valid = false;
    // Background: gradient in schemes 1 and 2, frame, scale numbers. Drawn in its place in the still picture:
    // the same pixels as a white layer of its own copied there, without making and copying that layer.
    QImage still(l.compW, l.compH, QImage::Format_RGB32);
    still.fill(Qt::white);
    {
        QImage background(still.bits(), std::min(l.boxW, l.compW), std::min(l.boxH, l.compH), still.bytesPerLine(),
                          QImage::Format_RGB32);
        Canvas canvas(&background);
        if (l.scheme == 1 || l.scheme == 2) fillScheme(canvas, Rect(0, 0, l.boxW, l.boxH), l);
        drawFrame(canvas, l);
        if (!noScaleNumbers(l)) drawScaleNumbers(canvas, l);
    }

    // The scene layer before the scene: gradient continuing the background's, grid, fixed pictures.
    Bitmap scene(l.sceneW, l.sceneH);
    if (l.scheme == 1 || l.scheme == 2)
        fillScheme(scene.Canvas(), Rect(-l.offX, -l.offY, l.boxW - l.offX, l.boxH - l.offY), l);
    if (l.grid) drawGrid(scene.Canvas(), l, l.gridTicks);
    drawStaticPictures(scene.Canvas(), l);

    // Axes with the composed origin.
    Bitmap axes(l.boxW, l.boxH);
    if (l.scheme == 2) fillScheme(axes.Canvas(), Rect(0, 0, l.boxW, l.boxH), l);
    SetDrawingOrigin(l.originX, l.originY);
    drawAxes(axes.Canvas(), l);

    Canvas stillCanvas(&still);
    stillCanvas.Draw(l.offX, l.offY, scene);

    cache.gridLayer = QImage();
    if (l.gridLayer) {
        Bitmap grid(l.sceneW, l.sceneH);
        drawGrid(grid.Canvas(), l, false);
        cache.gridLayer = grid.Image();
    }
    cache.still = still;
    cache.sceneStart = scene.Image();
    cache.axes = axes.Image();
    cache.axesBounds = nonWhiteBounds(cache.axes);
    cache.finished = QImage();
    cache.buffers = {};
    cache.layout = l;
    cache.valid = true;
}

void andOnto(QImage& target, int x, int y, const QImage& layer, const QRect& inked) {
    // Outside its inked part a white layer changes nothing. While pictures are recorded the whole layer goes,
    // so that a text keeps its own rectangle where its outer cell column holds no ink.
    const QRect part = PictureRecords::Enabled() ? layer.rect() : inked;
    if (part.isEmpty()) return;
    Canvas canvas(&target);
    canvas.CopyMode = cmSrcAnd;
    canvas.CopyRect(Bounds(x + part.x(), y + part.y(), part.width(), part.height()), layer,
                    Bounds(part.x(), part.y(), part.width(), part.height()));
}

// The world window, scales and handles of one picture, put back when the picture fails.
struct WorldState {
    WorldWindowState window;
    std::array<QPoint, MaxHandles + 1> handles = HandlePoints;
    void restore() const {
        window.Restore();
        HandlePoints = handles;
    }
};

double drawingOriginX = 0;
double drawingOriginY = 0;
bool drawing = false;
QString lastDrawError;

void setWorldWindow(const Layout& l) {
    XL = l.xl;
    XR = l.xr;
    YU = l.yu;
    YO = l.yo;
    ScaleX = l.scaleX;
    ScaleY = l.scaleY;
}

void composeAndShow(PaintBox* box, BoxCache& cache, const Layout& l, const SceneEntry* entry) {
    const int handles = std::min<int>(HandleCount, MaxHandles);
    for (int i = 1; i <= handles; ++i)
        HandlePoints[i] =
            QPoint(CanvasCoord(HandleX[i] / ScaleX + l.originX), CanvasCoord(l.originY - HandleY[i] / ScaleY));

    const bool handlesShown = ShowHandles && handles > 0;
    const bool moving = (l.sceneCall && entry && entry->Block) ||
                        (entry && (entry->Pictures || entry->Overlay || entry->SceneSourceX)) || handlesShown;
    if (!moving) {
        // Nothing is drawn on top of the still picture: the finished picture is kept whole.
        if (cache.finished.isNull()) {
            cache.finished = cache.still.copy();
            PictureRecords::Copied(cache.still, cache.finished);
            andOnto(cache.finished, 0, 0, cache.axes, cache.axesBounds);
            if (l.gridLayer)
                andOnto(cache.finished, l.gridLayerX, l.gridLayerY, cache.gridLayer, cache.gridLayer.rect());
        }
        BitBlt(box->Canvas(), 0, 0, box->Width(), box->Height(), cache.finished, 0, 0, cmSrcCopy);
        FrameBitmap.Assign(cache.finished);
        return;
    }

    // A composition buffer nobody else holds is filled again in place; otherwise a new one is made.
    QImage& composition = cache.buffers[cache.nextBuffer];
    cache.nextBuffer ^= 1;
    if (composition.size() == cache.still.size() && composition.isDetached())
        std::memcpy(composition.bits(), cache.still.constBits(), size_t(cache.still.sizeInBytes()));
    else
        composition = cache.still.copy();
    PictureRecords::Copied(cache.still, composition);
    const double sceneOriginX = l.originX - l.offX;
    const double sceneOriginY = l.originY - l.offY;
    const bool ownLayers = entry && (entry->SceneSourceX || entry->Overlay);
    const bool direct = !ownLayers && l.offX >= 0 && l.offY >= 0 && l.offX < l.compW && l.offY < l.compH;

    // The scene draws straight into its place in the composition when that is the same as drawing on a
    // layer of its own and copying it there; otherwise on its own layer.
    QImage sceneLayer;
    if (direct) {
        const int w = std::min(l.sceneW, l.compW - l.offX);
        const int h = std::min(l.sceneH, l.compH - l.offY);
        sceneLayer = QImage(composition.bits() + qsizetype(l.offY) * composition.bytesPerLine() + l.offX * 4, w, h,
                            composition.bytesPerLine(), QImage::Format_RGB32);
    } else {
        sceneLayer = cache.sceneStart.copy();
        PictureRecords::Copied(cache.sceneStart, sceneLayer);
    }
    Canvas sceneCanvas(&sceneLayer);
    SceneFrame frame{l.selector, sceneCanvas, l.plotW, sceneOriginX, sceneOriginY,
                     l.spanX,    l.spanY,     l.yo,    3.0,          l.plotH};
    SetDrawingOrigin(sceneOriginX, sceneOriginY);
    if (entry && entry->Pictures) entry->Pictures(frame);
    if (l.sceneCall)
        DrawScene(l.selector, sceneCanvas, l.plotW, sceneOriginX, sceneOriginY, l.spanX, l.spanY, l.yo, 3.0, l.plotH);

    QImage gridLayer = cache.gridLayer;
    Bitmap handleLayer(ownLayers ? l.boxW : 0, ownLayers ? l.boxH : 0);
    if (ownLayers && entry->Overlay) {
        Canvas gridCanvas(&gridLayer);
        SceneFrame gridFrame{1, gridCanvas, l.plotW, sceneOriginX, sceneOriginY, l.spanX, l.spanY, l.yo, 3.0, l.plotH};
        SceneFrame handleFrame{
            2, handleLayer.Canvas(), l.plotW, sceneOriginX, l.originY, l.spanX, l.spanY, l.yo, 3.0, l.plotH};
        entry->Overlay(gridFrame, handleFrame);
    }

    Canvas out(&composition);
    if (!direct) {
        const int sourceX = entry && entry->SceneSourceX ? entry->SceneSourceX() : 0;
        if (entry && entry->SceneSourceX)
            out.CopyRect(Bounds(l.offX, l.offY, l.compW - 110, sceneLayer.height()), sceneLayer,
                         Bounds(sourceX, 0, l.compW - 110, sceneLayer.height()));
        else
            out.Draw(l.offX, l.offY, sceneLayer);
    }
    andOnto(composition, 0, 0, cache.axes, cache.axesBounds);
    if (ownLayers) {
        for (int i = 1; i <= handles; ++i)
            DrawHandle(HandlePoints[i], handleLayer);
        andOnto(composition, l.offX, 0, handleLayer.Image(), handleLayer.Image().rect());
    } else {
        // Black squares ANDed from a white layer are the squares drawn in place.
        for (int i = 1; i <= handles; ++i)
            DrawHandle(HandlePoints[i], out);
    }
    if (l.gridLayer) andOnto(composition, l.gridLayerX, l.gridLayerY, gridLayer, gridLayer.rect());

    BitBlt(box->Canvas(), 0, 0, box->Width(), box->Height(), composition, 0, 0, cmSrcCopy);
    FrameBitmap.Assign(composition);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// The open window

void SetOpenSimulation(int formNumber, QWidget* form) {
    // The same window told again (when it is first shown) keeps the boxes it has named.
    if (openForm != form) namedBoxes = {};
    openForm = form;
    openFormNumber = form ? formNumber : NoSimulation;
    ResetPainterCache();
}

void ClearOpenSimulation(QWidget* form) {
    if (openForm != form) return;
    openForm = nullptr;
    openFormNumber = NoSimulation;
    namedBoxes = {};
    ResetPainterCache();
}

int OpenSimulation() {
    return openForm.isNull() ? NoSimulation : openFormNumber;
}

QWidget* OpenSimulationForm() {
    return openForm.data();
}

void SetSimulationBoxes(PaintBox* sceneBox, PaintBox* box5, PaintBox* box6) {
    namedBoxes = {sceneBox, box5, box6};
}

int BoxSelector(const PaintBox* box) {
    bool anyNamed = false;
    for (int i = 0; i < 3; ++i) {
        if (namedBoxes[i].isNull()) continue;
        anyNamed = true;
        if (namedBoxes[i] == box) return i + 1;
    }
    return anyNamed ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------------------
// Scene registry and dispatcher

bool RegisterScene(int formNumber, const SceneEntry& entry) {
    if (!findSlot(formNumber) || !entry.Block) {
        qWarning("painter: window %d has no scene block", formNumber);
        return false;
    }
    if (!sceneRegistry().emplace(formNumber, entry).second) {
        qWarning("painter: the scene block of window %d is registered twice", formNumber);
        return false;
    }
    return true;
}

const SceneEntry* RegisteredScene(int formNumber) {
    const auto it = sceneRegistry().find(formNumber);
    return it == sceneRegistry().end() ? nullptr : &it->second;
}

void DrawScene(int Selector, TCanvas& Canvas, int PlotWidth, double OriginX, double OriginY, double SpanX, double SpanY,
               double YO, double CurveStep, int PlotHeight) {
    Canvas.Brush.Style = bsClear;
    Canvas.Pen.Color = clBlack;
    Canvas.Font.Color = clBlack;
    const SceneEntry* entry = RegisteredScene(OpenSimulation());
    if (!entry || !entry->Block) return;
    SetDrawingOrigin(OriginX, OriginY);
    drawnForces.clear();
    ForgetDrawnCurves();
    entry->Block(SceneFrame{Selector, Canvas, PlotWidth, OriginX, OriginY, SpanX, SpanY, YO, CurveStep, PlotHeight});
}

// ---------------------------------------------------------------------------------------------------------
// Picture builder

void DrawSimulation(PaintBox* Box) {
    // One picture is finished before the next begins; a picture asked for while one is being drawn is
    // left out (the caller draws again on its next step).
    if (!Box || drawing) return;
    drawing = true;
    const WorldState before;
    try {
        SelectColorScheme(Box);
        const Layout layout = computeLayout(Box);
        setWorldWindow(layout);
        BoxCache& cache = cacheFor(Box);
        if (!cache.valid || !(cache.layout == layout)) buildStill(cache, layout);
        composeAndShow(Box, cache, layout, RegisteredScene(layout.form));
        lastDrawError.clear();
    } catch (const std::exception& e) {
        before.restore();
        const QString reason = QString::fromUtf8(e.what());
        if (reason != lastDrawError) qWarning().noquote() << "painter: picture not drawn:" << reason;
        lastDrawError = reason;
    } catch (...) {
        before.restore();
        const QString reason = QStringLiteral("unknown failure");
        if (reason != lastDrawError) qWarning().noquote() << "painter: picture not drawn:" << reason;
        lastDrawError = reason;
    }
    drawing = false;
}

QString LastDrawError() {
    return lastDrawError;
}

void ResetPainterCache() {
    boxCaches().clear();
}

// ---------------------------------------------------------------------------------------------------------
// Primitives

void SetDrawingOrigin(double originX, double originY) {
    drawingOriginX = originX;
    drawingOriginY = originY;
}
double DrawingOriginX() {
    return drawingOriginX;
}
double DrawingOriginY() {
    return drawingOriginY;
}

int WorldToPixelX(double x) {
    return CanvasCoord(x / ScaleX + drawingOriginX);
}

int WorldToPixelY(double y) {
    return CanvasCoord(drawingOriginY - y / ScaleY);
}

std::optional<std::pair<double, double>> SegmentInside(const QLineF& segment, const QRectF& area) {
    double enter = 0, leave = 1;
    const double dx = segment.dx(), dy = segment.dy();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {segment.x1() - area.left(), area.right() - segment.x1(), segment.y1() - area.top(),
                        area.bottom() - segment.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave) return std::nullopt;
    }
    return std::pair(enter, leave);
}

bool SegmentMeets(const QLineF& segment, const QRectF& area) {
    return SegmentInside(segment, area).has_value();
}

void WorldLine(TCanvas& Canvas, WorldPoint P1, WorldPoint P2, TColor Color) {
    Canvas.Pen.Color = Color;
    Canvas.MoveTo(WorldToPixelX(P1.x), WorldToPixelY(P1.y));
    Canvas.LineTo(WorldToPixelX(P2.x), WorldToPixelY(P2.y));
}

void WorldCirclePx(TCanvas& Canvas, WorldPoint P, int Radius, TBrushStyle BrushStyle, TColor BrushColor,
                   TColor PenColor) {
    Canvas.Pen.Color = PenColor;
    Canvas.Brush.Style = BrushStyle;
    Canvas.Brush.Color = BrushColor;
    const int x = WorldToPixelX(P.x);
    const int y = WorldToPixelY(P.y);
    Canvas.Ellipse(x + Radius, y + Radius, x - Radius, y - Radius);
    Canvas.Brush.Style = bsClear;
}

void WorldCircle(TCanvas& Canvas, WorldPoint P, double Radius, TBrushStyle BrushStyle, TColor BrushColor,
                 TColor PenColor) {
    Canvas.Pen.Color = PenColor;
    Canvas.Brush.Style = BrushStyle;
    Canvas.Brush.Color = BrushColor;
    Canvas.Ellipse(WorldToPixelX(P.x + Radius), WorldToPixelY(P.y + Radius), WorldToPixelX(P.x - Radius),
                   WorldToPixelY(P.y - Radius));
    Canvas.Brush.Style = bsClear;
}

void WorldQuad(TCanvas& Canvas, WorldPoint P1, WorldPoint P2, WorldPoint P3, WorldPoint P4, TColor BrushColor,
               TColor PenColor) {
    Canvas.Pen.Width = 1;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = BrushColor;
    Canvas.Pen.Color = PenColor;
    const QPoint corners[4] = {{WorldToPixelX(P1.x), WorldToPixelY(P1.y)},
                               {WorldToPixelX(P2.x), WorldToPixelY(P2.y)},
                               {WorldToPixelX(P3.x), WorldToPixelY(P3.y)},
                               {WorldToPixelX(P4.x), WorldToPixelY(P4.y)}};
    Canvas.Polygon(corners, 4);
    Canvas.Pen.Color = clBlack;
    Canvas.Brush.Style = bsClear;
}

void WorldText(TCanvas& Canvas, bool InWorld, WorldPoint P, PixelOffset Offset, const QString& Text, int Size,
               TColor Color, TFontStyles Style, const QString& FontName) {
    Canvas.Font.Style |= Style;
    Canvas.Font.Name = FontName;
    Canvas.Font.Size = Size;
    Canvas.Font.Color = Color;
    if (InWorld)
        Canvas.TextOut(CanvasCoord(P.x / ScaleX + drawingOriginX + Offset.x),
                       CanvasCoord(drawingOriginY - P.y / ScaleY + Offset.y), Text);
    else
        Canvas.TextOut(CanvasCoord(P.x), CanvasCoord(P.y), Text);
    Canvas.Font.Color = clBlack;
    Canvas.Font.Style &= ~Style;
}

namespace {

void arrow(bool DoubleHead, bool EndBars, TCanvas& Canvas, double X1, double X2, double Y1, double Y2,
           uint8_t HalfWidth, uint8_t HeadLength, TColor FillColor, TColor PenColor, uint8_t PenWidth, bool Filled,
           bool HeadLines, TPenStyle PenStyle, int headShiftY) {
    const int passes = (DoubleHead || EndBars) ? 2 : 1;
    double headLength = EndBars ? HalfWidth : HeadLength;
    // A head of zero length (or one wider than long) opens as far as it can.
    const double opening = headLength > 0 ? std::asin(std::min(1.0, HalfWidth / headLength)) : M_PI / 2;
    // A head over the shaft never reaches back past the arrow's other end (two heads: past its middle), or a short
    // arrow would read as a longer one, or as pointing the other way; it shrinks, keeping its shape.
    if (!EndBars && headShiftY == 0) {
        const double shown = std::hypot(double(WorldToPixelX(X2)) - WorldToPixelX(X1),
                                        double(WorldToPixelY(Y2)) - WorldToPixelY(Y1)) /
                             passes;
        headLength = std::min(headLength, shown);
    }
    for (int pass = 0; pass < passes; ++pass) {
        Canvas.Pen.Color = PenColor;
        Canvas.Pen.Width = PenWidth;
        Canvas.Pen.Style = PenStyle;
        if (pass == 1) {
            std::swap(X1, X2);
            std::swap(Y1, Y2);
        }
        if (pass == 0) {
            Canvas.MoveTo(WorldToPixelX(X1), WorldToPixelY(Y1));
            Canvas.LineTo(WorldToPixelX(X2), WorldToPixelY(Y2));
        }
        // Direction in unrounded pixels, y counted upwards.
        const double sx1 = X1 / ScaleX + drawingOriginX;
        const double sy1 = Y1 / ScaleY + drawingOriginY;
        const double sx2 = X2 / ScaleX + drawingOriginX;
        const double sy2 = Y2 / ScaleY + drawingOriginY;
        const double length = std::hypot(sx2 - sx1, sy2 - sy1);
        const double phi = length > 0 ? std::asin(std::clamp((sy2 - sy1) / length, -1.0, 1.0)) : 0.0;

        const QPoint tip(WorldToPixelX(X2), WorldToPixelY(Y2) - headShiftY);
        ArrowPoints[0] = tip;
        Canvas.MoveTo(tip.x(), tip.y());

        const bool leftward = X1 > X2;
        double beta = phi - opening;
        if (leftward) beta = -beta;
        double dx = headLength * std::cos(beta);
        double dy = headLength * std::sin(beta);
        ArrowPoints[1] = leftward ? QPoint(tip.x() + CanvasCoord(dx), tip.y() - CanvasCoord(dy))
                                  : QPoint(tip.x() - CanvasCoord(dx), tip.y() + CanvasCoord(dy));
        if (HeadLines) Canvas.LineTo(ArrowPoints[1].x(), ArrowPoints[1].y());

        double gamma = phi + opening;
        if (leftward) gamma = -gamma;
        dx = -headLength * std::cos(gamma);
        dy = headLength * std::sin(gamma);
        ArrowPoints[2] = leftward ? QPoint(tip.x() - CanvasCoord(dx), tip.y() - CanvasCoord(dy))
                                  : QPoint(tip.x() + CanvasCoord(dx), tip.y() + CanvasCoord(dy));
        Canvas.Pen.Width = 1;
        if (HeadLines) {
            Canvas.MoveTo(tip.x(), tip.y());
            Canvas.LineTo(ArrowPoints[2].x(), ArrowPoints[2].y());
        }
        if (Filled) {
            Canvas.Pen.Width = 1;
            Canvas.Brush.Style = bsSolid;
            Canvas.Brush.Color = FillColor;
            Canvas.Polygon(ArrowPoints.data(), int(ArrowPoints.size()));
            Canvas.Brush.Style = bsClear;
        }
        Canvas.Pen.Color = clBlack;
        Canvas.Pen.Width = 1;
        Canvas.Brush.Style = bsClear;
    }
}

} // namespace

void DrawArrow(bool DoubleHead, bool EndBars, TCanvas& Canvas, double X1, double X2, double Y1, double Y2,
               uint8_t HalfWidth, uint8_t HeadLength, TColor FillColor, TColor PenColor, uint8_t PenWidth, bool Filled,
               bool HeadLines, TPenStyle PenStyle) {
    arrow(DoubleHead, EndBars, Canvas, X1, X2, Y1, Y2, HalfWidth, HeadLength, FillColor, PenColor, PenWidth, Filled,
          HeadLines, PenStyle, 0);
}

void DrawArrowAhead(bool DoubleHead, bool EndBars, TCanvas& Canvas, double X1, double X2, double Y1, double Y2,
                    uint8_t HalfWidth, uint8_t HeadLength, TColor FillColor, TColor PenColor, uint8_t PenWidth,
                    bool Filled, bool HeadLines, TPenStyle PenStyle) {
    const int shift = Y1 <= Y2 ? HeadLength : -int(HeadLength);
    arrow(DoubleHead, EndBars, Canvas, X1, X2, Y1, Y2, HalfWidth, HeadLength, FillColor, PenColor, PenWidth, Filled,
          HeadLines, PenStyle, shift);
}

void NoteForce(WorldPoint from, WorldPoint to, double newtons) {
    drawnForces.push_back({QPoint(WorldToPixelX(from.x), WorldToPixelY(from.y)),
                           QPoint(WorldToPixelX(to.x), WorldToPixelY(to.y)), newtons, ArrowPoints});
}

const std::vector<DrawnForce>& DrawnForces() {
    return drawnForces;
}

namespace {

// Direction of P seen from C in degrees, and the distance.
void polar(double Cx, double Cy, double Px, double Py, double& r, double& a) {
    r = std::hypot(Px - Cx, Py - Cy);
    if (r == 0) r = 1e-9;
    a = double(SafeArcCos((Px - Cx) / r)) * 180 / M_PI;
    if (!(Py > Cy)) a = -a;
}

} // namespace

double RotateWorldX(double Cx, double Cy, double Px, double Py, double Angle) {
    double r, a;
    polar(Cx, Cy, Px, Py, r, a);
    return Cx + r * std::cos((a + Angle) * M_PI / 180);
}

double RotateWorldY(double Cx, double Cy, double Px, double Py, double Angle) {
    double r, a;
    polar(Cx, Cy, Px, Py, r, a);
    return Cy + r * std::sin((a + Angle) * M_PI / 180);
}

int RotatePixelX(double Cx, double Cy, double Px, double Py, double Angle) {
    return WorldToPixelX(RotateWorldX(Cx, Cy, Px, Py, Angle));
}

int RotatePixelY(double Cx, double Cy, double Px, double Py, double Angle) {
    return WorldToPixelY(RotateWorldY(Cx, Cy, Px, Py, Angle));
}

double ShortenLineX(double Value, double TargetX, double /*TargetY*/) {
    const double d = std::abs(TargetX - Value) * ShortenFraction;
    return Value > TargetX ? Value - d : Value + d;
}

double ShortenLineY(double Value, double /*TargetX*/, double TargetY) {
    const double d = std::abs(TargetY - Value) * ShortenFraction;
    return Value > TargetY ? Value - d : Value + d;
}

// ---------------------------------------------------------------------------------------------------------
// Mouse read-out

WorldPoint PixelToWorld(int X, int Y, int Left, int Top) {
    return {(X - Left) * ScaleX + XL, YO - (Y - Top) * ScaleY};
}

std::optional<WorldPoint> WorldPointAt(int X, int Y, int Left, int Top) {
    const WorldPoint p = PixelToWorld(X, Y, Left, Top);
    if (p.x < XL || p.x > XR || p.y < YU || p.y > YO) return std::nullopt;
    return p;
}

QString ReadOutNumber(double value) {
    return FixedText(value, 18, 2);
}
