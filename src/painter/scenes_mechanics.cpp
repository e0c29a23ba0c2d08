// Scene blocks of the mechanics windows: Kepler's laws, mechanical work, kinetic and potential energy, the
// four-stroke engine, the statics windows, the fluid windows, Hooke's law, the pulleys, uniform motion, linear
// momentum, free fall, projectile and circular motion, the motion diagrams and Newton's second and third law.
#include <QLabel>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <tuple>

#include "frame/MainWindow.h"
#include "frame/func_lists.h"
#include "painter/PickerPoints.h"
#include "painter/Pictures.h"
#include "painter/ScenePainter.h"
#include "painter/TextPlacement.h"
#include "simulations/Vectors.h"
#include "simulations/mechanics/BeamBalance.h"
#include "simulations/mechanics/BuoyantForce.h"
#include "simulations/mechanics/CircularMotion.h"
#include "simulations/mechanics/FourStrokeEngine.h"
#include "simulations/mechanics/FreeFall.h"
#include "simulations/mechanics/HookesLaw.h"
#include "simulations/mechanics/HydraulicMachine.h"
#include "simulations/mechanics/IdealFlow.h"
#include "simulations/mechanics/InclinedPlane.h"
#include "simulations/mechanics/KeplerOrbit.h"
#include "simulations/mechanics/KeplersLaws.h"
#include "simulations/mechanics/KineticPotentialEnergy.h"
#include "simulations/mechanics/LeverLaw.h"
#include "simulations/mechanics/LinearMomentum.h"
#include "simulations/mechanics/MechanicalWork.h"
#include "simulations/mechanics/MotionDiagrams.h"
#include "simulations/mechanics/NewtonSecondLaw.h"
#include "simulations/mechanics/NewtonThirdLaw.h"
#include "simulations/mechanics/ProjectileMotion.h"
#include "simulations/mechanics/Pulleys.h"
#include "simulations/mechanics/UniformMotion.h"

namespace {

constexpr double Pi = std::numbers::pi;
const QString SceneFont = QStringLiteral("MS Sans Serif");
constexpr int SceneFontSize = 8;

void Text(TCanvas& c, WorldPoint p, PixelOffset offset, const QString& text) {
    WorldText(c, true, p, offset, text, SceneFontSize, clBlack, fsBold, SceneFont);
}

// ---------------------------------------------------------------------------------------------------------
// Kepler's laws. The Earth's centre, the world origin, is the focus of every orbit.

constexpr int OrbitSegments = Kepler::StepsPerRevolution;
constexpr double VelocityArrowLength = 4; // world units
constexpr int BodyRadius = 4;             // px
constexpr uint8_t KeplerHeadLength = 15;
constexpr uint8_t KeplerHeadHalfWidth = 5;
// Kepler's second law: ten fans, each swept in a tenth of the period.
constexpr int FanCount = 10;
constexpr int StepsPerFan = Kepler::StepsPerRevolution / FanCount;
// A launch at the Earth's surface with circular speed: the Earth picture covers that orbit.
constexpr int SurfaceDistancePosition = 10;
constexpr int CircularSpeedPosition = 100;

struct TOrbitView {
    double A = 0; // semi-axes in world units
    double B = 0;
    double E = 0;
    double FocusX = 0; // the focus relative to the ellipse centre
    WorldPoint Body{};
    WorldPoint Next{};

    bool Valid() const { return A > 0 && B > 0; }
    WorldPoint At(double eccentricAnomaly) const {
        const Kepler::TOrbitPoint p = Kepler::PointAtAnomaly(A, B, eccentricAnomaly);
        return {p.X - FocusX, p.Y};
    }
};

TOrbitView OrbitView(double a, double b, double e, double x, double y, double nextX, double nextY) {
    TOrbitView v;
    v.A = a / Kepler::MetresPerUnit;
    v.B = b / Kepler::MetresPerUnit;
    v.E = e;
    v.FocusX = e * v.A;
    v.Body = {x - v.FocusX, y};
    v.Next = {nextX - v.FocusX, nextY};
    return v;
}

// The pixels of an orbit's outline and of the satellite's places at each time step. They change only with the
// orbit and the world window, not from frame to frame, so each orbit keeps them until either changes.
struct TOrbitPixels {
    double A = -1, B = -1, E = -1, ScaleX = 0, ScaleY = 0, OriginX = 0, OriginY = 0;
    std::array<QPoint, OrbitSegments + 1> Outline{};
    std::array<QPoint, Kepler::StepsPerRevolution + 1> Steps{}; // filled when first asked for
    bool StepsMade = false;

    bool Matches(const TOrbitView& o) const {
        return A == o.A && B == o.B && E == o.E && ScaleX == ::ScaleX && ScaleY == ::ScaleY &&
               OriginX == DrawingOriginX() && OriginY == DrawingOriginY();
    }
};

QPoint Pixel(WorldPoint p) {
    return {WorldToPixelX(p.x), WorldToPixelY(p.y)};
}

// The cached pixels of the orbit; slot 0 for orbit 1, 1 for orbit 2.
TOrbitPixels& OrbitPixels(int slot, const TOrbitView& o) {
    static std::array<TOrbitPixels, 2> cache;
    TOrbitPixels& px = cache[std::size_t(slot)];
    if (!px.Matches(o)) {
        px.A = o.A;
        px.B = o.B;
        px.E = o.E;
        px.ScaleX = ScaleX;
        px.ScaleY = ScaleY;
        px.OriginX = DrawingOriginX();
        px.OriginY = DrawingOriginY();
        for (int i = 0; i <= OrbitSegments; ++i)
            px.Outline[std::size_t(i)] = Pixel(o.At(2 * Pi * i / OrbitSegments));
        px.StepsMade = false;
    }
    return px;
}

const std::array<QPoint, Kepler::StepsPerRevolution + 1>& StepPixels(TOrbitPixels& px, const TOrbitView& o) {
    if (!px.StepsMade) {
        for (int j = 0; j <= Kepler::StepsPerRevolution; ++j)
            px.Steps[std::size_t(j)] = Pixel(o.At(Kepler::SolveKepler(Kepler::MeanAnomalyAtStep(j), o.E)));
        px.StepsMade = true;
    }
    return px.Steps;
}

void DrawOrbitLine(TCanvas& c, const TOrbitPixels& px) {
    c.Pen.Color = clWhite;
    for (int i = 0; i < OrbitSegments; ++i) {
        c.MoveTo(px.Outline[std::size_t(i)].x(), px.Outline[std::size_t(i)].y());
        c.LineTo(px.Outline[std::size_t(i) + 1].x(), px.Outline[std::size_t(i) + 1].y());
    }
}

// The picture starts at +-10 units around the Earth and widens, equally in every direction, until every orbit
// drawn lies in it together with the velocity arrow its satellite shows anywhere on it. The arrows keep their
// length on the screen, so they grow in the world with the picture. The painter draws it to one scale across
// and up (a circle stays round) by widening the longer side of the box, so the fitted half side is the shorter.
constexpr double KeplerHalfSide = 10;
constexpr double KeplerEdgeRoom = 0.05; // of the half side: room for the bodies and the arrow heads

double KeplerArrowLength() {
    return VelocityArrowLength * std::min(XR, YO) / KeplerHalfSide;
}

double KeplerHalfWidth(const TKeplersLawsWindow& form) {
    double half = KeplerHalfSide;
    const double arrowShare = VelocityArrowLength / KeplerHalfSide;
    const auto widen = [&](double a, double b, double e) {
        const TOrbitView o = OrbitView(a, b, e, 0, 0, 0, 0);
        if (!o.Valid()) return;
        for (int i = 0; i < OrbitSegments; ++i) {
            const double t = 2 * Pi * i / OrbitSegments;
            const WorldPoint p = o.At(t);
            const double tx = -o.A * std::sin(t), ty = o.B * std::cos(t), n = std::hypot(tx, ty);
            // |p + arrow * direction| <= half * (1 - room), with the arrow a share of the half side.
            half = std::max({half, std::abs(p.x) / (1 - KeplerEdgeRoom - arrowShare * std::abs(tx) / n),
                             std::abs(p.y) / (1 - KeplerEdgeRoom - arrowShare * std::abs(ty) / n)});
        }
    };
    widen(Orbit1A, Orbit1B, Orbit1E);
    if (form.RadioButton3->isChecked()) widen(Orbit2A, Orbit2B, Orbit2E);
    return half;
}

void KeplerWorldWindow(double& xl, double& xr, double& yu, double& yo) {
    const auto* form = dynamic_cast<const TKeplersLawsWindow*>(OpenSimulationForm());
    if (!form) return;
    const double half = KeplerHalfWidth(*form);
    xl = yu = -half;
    xr = yo = half;
}

// The body, its line to where it will be next, and its velocity arrow of fixed length.
void DrawBody(TCanvas& c, const TOrbitView& o, TColor headColor) {
    WorldCirclePx(c, o.Body, BodyRadius, bsSolid, clSilver, clWhite);
    WorldLine(c, o.Body, o.Next, clSilver);
    const double length = std::hypot(o.Next.x - o.Body.x, o.Next.y - o.Body.y);
    if (!(length > 0)) return;
    ShortenFraction = KeplerArrowLength() / length;
    const double tipX = ShortenLineX(o.Body.x, o.Next.x, o.Next.y);
    const double tipY = ShortenLineY(o.Body.y, o.Next.x, o.Next.y);
    DrawArrow(false, false, c, o.Body.x, tipX, o.Body.y, tipY, KeplerHeadHalfWidth, KeplerHeadLength, headColor,
              clSilver, 1, true, true, psSolid);
}

// The areas swept by the radius vector so far: fan k holds the time steps 30k .. 30(k + 1).
void DrawSweptFans(TCanvas& c, TOrbitPixels& px, const TOrbitView& o, int steps) {
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    const QPoint focus(WorldToPixelX(0), WorldToPixelY(0));
    for (int fan = 0; fan < FanCount && steps > fan * StepsPerFan; ++fan) {
        QPolygon points;
        points << focus;
        const int last = std::min(steps, (fan + 1) * StepsPerFan);
        const auto& at = StepPixels(px, o);
        for (int j = fan * StepsPerFan; j <= last; ++j)
            points << at[std::size_t(j)];
        c.Brush.Color = fan % 2 == 0 ? clBlue : clRed;
        c.Polygon(points);
    }
    c.Brush.Style = bsClear;
}

void KeplerScene(const SceneFrame& frame) {
    const auto* form = dynamic_cast<const TKeplersLawsWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const bool law2 = form->RadioButton2->isChecked();
    const bool law3 = form->RadioButton3->isChecked();
    const TOrbitView orbit1 = OrbitView(Orbit1A, Orbit1B, Orbit1E, Orbit1X, Orbit1Y, Orbit1NextX, Orbit1NextY);
    const TOrbitView orbit2 = OrbitView(Orbit2A, Orbit2B, Orbit2E, Orbit2X, Orbit2Y, Orbit2NextX, Orbit2NextY);
    const auto atSurface = [](const QScrollBar* distance, const QScrollBar* speed) {
        return distance->value() == SurfaceDistancePosition && speed->value() == CircularSpeedPosition;
    };

    if (orbit1.Valid()) {
        if (!atSurface(form->ScrollBar1, form->ScrollBar2)) DrawOrbitLine(c, OrbitPixels(0, orbit1));
        DrawBody(c, orbit1, clBlue);
    }
    const bool second = law3 && orbit2.Valid();
    if (second) {
        if (!atSurface(form->ScrollBar3, form->ScrollBar4)) DrawOrbitLine(c, OrbitPixels(1, orbit2));
        DrawBody(c, orbit2, clGreen);
    }
    if (law2 && orbit1.Valid()) DrawSweptFans(c, OrbitPixels(0, orbit1), orbit1, OrbitStepCount);

    const WorldPoint earth{0, 0};
    if (second) WorldLine(c, earth, orbit2.Body, clSilver);
    if (orbit1.Valid()) WorldLine(c, earth, orbit1.Body, clSilver);
}

// ---------------------------------------------------------------------------------------------------------
// Kinetic and potential energy: the track with the body (scene box), the two energy bars (PaintBox5).

constexpr int EnergyBallRadius = 5; // px
// The track's profile runs 30 m; drawn at one scale the picture reaches on past it, where the ground is flat.
constexpr double EnergyTrackLength = 30;

void EnergyCurve(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const int ground = CanvasCoord(frame.OriginY);
    QPolygon track;
    c.Pen.Color = clSilver;
    for (int column = 0; column <= frame.PlotWidth + 3; ++column) {
        // Past the valley's end the track runs on along the ground, not below the x axis and its numbers.
        const double x = XL + column * ScaleX;
        const double h = x < EnergyTrackLength ? std::max(TrackHeightAt(x), 0.0) : 0.0;
        const int row = CanvasCoord((frame.YO - h) / ScaleY);
        track << QPoint(column, row);
        if (column == 0) continue;
        c.MoveTo(column, ground);
        c.LineTo(column, row);
    }
    c.Pen.Color = clBlack;
    c.Polyline(track);

    // At the start of the track the ball would stand half beyond the height axis: it is drawn just right of it.
    const double ballX = std::max(TrackX, XL + (EnergyBallRadius + 1) * ScaleX);
    const double ballHeight = ballX == TrackX ? TrackHeight : TrackHeightAt(ballX);
    WorldCirclePx(c, {ballX, ballHeight + 0.6}, EnergyBallRadius, bsSolid, clYellow, clBlack);

    // Dotted squares around the bottom of the valley and the top of the hill.
    c.Pen.Style = psDot;
    for (const WorldPoint corner : {WorldPoint{8.55, 11.77}, WorldPoint{14.71, 13}}) {
        const WorldPoint far{corner.x + 2, corner.y + 2};
        WorldLine(c, corner, {far.x, corner.y}, clBlack);
        WorldLine(c, {far.x, corner.y}, far, clBlack);
        WorldLine(c, far, {corner.x, far.y}, clBlack);
        WorldLine(c, {corner.x, far.y}, corner, clBlack);
    }
    c.Pen.Style = psSolid;
}

void EnergySketch(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    WorldQuad(c, {-3.5, PotentialEnergyKJ}, {-0.5, PotentialEnergyKJ}, {-0.5, 0}, {-3.5, 0}, clGreen, clBlack);
    WorldQuad(c, {0.5, KineticEnergyKJ}, {3.5, KineticEnergyKJ}, {3.5, 0}, {0.5, 0}, clPurple, clBlack);
    c.Pen.Width = 2;
    WorldLine(c, {0, 0}, {0, 20}, clBlack);
    c.Pen.Width = 1;
    WorldLine(c, {XL, YU}, {XR, YU}, clBlack);
    WorldLine(c, {XL, YU}, {XL, YO}, clBlack);
    WorldLine(c, {XL, YO}, {XR, YO}, clBlack);
    WorldLine(c, {XR, YU}, {XR, YO}, clBlack);
}

void EnergyScene(const SceneFrame& frame) {
    if (frame.Selector == 1)
        EnergyCurve(frame);
    else if (frame.Selector == 2)
        EnergySketch(frame);
}

// ---------------------------------------------------------------------------------------------------------
// Statics, the four-stroke engine, fluids and the spring. Shared pieces first.

constexpr double StandardGravity = 9.81;
constexpr uint8_t ForceHeadLength = 15;
constexpr uint8_t ForceHeadHalfWidth = 5;

int Px(double x) {
    return WorldToPixelX(x);
}
int Py(double y) {
    return WorldToPixelY(y);
}
QPoint PixelOf(WorldPoint p) {
    return {Px(p.x), Py(p.y)};
}

// A filled polygon through pixel points with the pen the canvas holds.
void FilledPolygon(TCanvas& c, const QPolygon& points, TColor fill) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = fill;
    c.Polygon(points);
}

void FilledPolygon(TCanvas& c, std::initializer_list<WorldPoint> points, TColor fill) {
    QPolygon pixels;
    for (const WorldPoint& p : points)
        pixels << PixelOf(p);
    FilledPolygon(c, pixels, fill);
}

// A rectangle of pixel edges as a filled polygon.
void FilledBand(TCanvas& c, int left, int top, int right, int bottom, TColor fill) {
    FilledPolygon(c, QPolygon({QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)}),
                  fill);
}

// A force arrow with the usual head, black shaft.
void Force(TCanvas& c, WorldPoint from, WorldPoint to, TColor fill, uint8_t headLength = ForceHeadLength,
           uint8_t halfWidth = ForceHeadHalfWidth, bool doubleHead = false) {
    DrawArrow(doubleHead, false, c, from.x, to.x, from.y, to.y, halfWidth, headLength, fill, clBlack, 1, true, true,
              psSolid);
}

void SetSceneFont(TCanvas& c, TColor color, int size, bool bold) {
    c.Font.Name = SceneFont;
    c.Font.Size = size;
    c.Font.Color = color;
    if (bold)
        c.Font.Style |= fsBold;
    else
        c.Font.Style &= ~fsBold;
}

void PixelText(TCanvas& c, int x, int y, const QString& text) {
    c.Brush.Style = bsClear;
    c.TextOut(x, y, text);
}

void SetLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

WorldPoint Rotated(WorldPoint p, WorldPoint centre, double degrees) {
    return {RotateWorldX(centre.x, centre.y, p.x, p.y, degrees), RotateWorldY(centre.x, centre.y, p.x, p.y, degrees)};
}

// ---- four-stroke engine

const WorldPoint CrankCentre{0, -5.5};
constexpr double CrankCaseRadius = 3;
const double BoreHalfWidth =
    std::sqrt(CrankCaseRadius * CrankCaseRadius - (CrankCaseRadius - 0.8) * (CrankCaseRadius - 0.8));
constexpr double BoreBottom = (CrankCaseRadius - 0.8) + (-5.5) + 1.2;
constexpr double HeadUnderside = 8;

bool IntakeOpen(int step) {
    return step >= 1 && step <= EngineIntakeEnd;
}
bool ExhaustOpen(int step) {
    return step >= EnginePowerEnd && step < EngineCycle;
}

void Valve(TCanvas& c, double x0, double x1, double stemLeft, double stemRight, double lift, double markFrom,
           double markTo) {
    c.Pen.Color = clBlack;
    FilledPolygon(c, {{x0, 8}, {x1, 8}, {stemRight, 8.5}, {stemRight, 9}, {stemLeft, 9}, {stemLeft, 8.5}}, clLime);
    const double d = lift;
    FilledPolygon(c,
                  {{x0, 8 - d},
                   {x1, 8 - d},
                   {stemRight, 8.5 - d},
                   {stemRight, 9.8 - d},
                   {stemLeft, 9.8 - d},
                   {stemLeft, 8.5 - d}},
                  clAqua);
    WorldLine(c, {markFrom, 8.5 - d}, {markTo, 8.5 - d}, clBlack);
}

void FourStrokeEngineScene(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const int step = EngineStep;
    const WorldPoint pin{ScenePoints[1], ScenePoints[2]};
    const double h = ScenePoints[2] + 5.5;
    const WorldPoint piston{0, h + 2};
    const double w = BoreHalfWidth;
    const double outer = CrankCaseRadius + 1;

    // Crank case: the outline circle without its top cap, the inner disc.
    c.Brush.Style = bsSolid;
    c.Brush.Color = clSilver;
    c.Pen.Width = 4;
    const TRect caseBox = Rect(Px(-outer), Py(CrankCentre.y + outer), Px(outer), Py(CrankCentre.y - outer));
    c.Ellipse(caseBox);
    c.Chord(caseBox.Left, caseBox.Top, caseBox.Right, caseBox.Bottom, Px(-w), Py(BoreBottom), Px(w), Py(BoreBottom));
    c.Pen.Color = clSilver;
    c.Pen.Width = 1;
    c.Ellipse(Px(CrankCaseRadius) - 3, Py(-2.5) + 3, Px(-CrankCaseRadius) + 3, Py(-8.5) - 3);
    c.Pen.Color = clBlack;

    // Bore and cylinder walls.
    c.Pen.Color = clSilver;
    FilledPolygon(c,
                  QPolygon({QPoint(Px(-w), Py(BoreBottom) + 5), QPoint(Px(w), Py(BoreBottom) + 5),
                            QPoint(Px(w), Py(HeadUnderside)), QPoint(Px(-w), Py(HeadUnderside))}),
                  clSilver);
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    FilledBand(c, Px(w), Py(HeadUnderside), Px(w) + 4, Py(BoreBottom), clBlack);
    FilledBand(c, Px(-w) - 4, Py(HeadUnderside), Px(-w), Py(BoreBottom), clBlack);

    WorldCircle(c, CrankCentre, 1.5, bsSolid, clBlue, clBlack);

    // Piston with its rings, counted upward from its top row t.
    const int t = Py(h + 4);
    const int inL = Px(-2) + 2, inR = Px(2) - 2;
    FilledBand(c, inL, t, inR, Py(h), clMaroon);
    FilledBand(c, Px(-2), t - 3, Px(2), t, clYellow);
    FilledBand(c, inL, t - 8, inR, t - 3, clMaroon);
    FilledBand(c, Px(-2), t - 11, Px(2), t - 8, clYellow);
    FilledBand(c, inL, t - 16, inR, t - 11, clMaroon);
    c.Brush.Style = bsClear;

    // Crank and rod axis, crank arm.
    WorldLine(c, CrankCentre, pin, clBlack);
    WorldLine(c, pin, piston, clBlack);
    const double alpha = -step;
    const WorldPoint a1 = Rotated({0.5, -5.5}, CrankCentre, alpha);
    const WorldPoint a2 = Rotated({0.5, -3.5}, CrankCentre, alpha);
    const WorldPoint a3 = Rotated({pin.x - 0.5, pin.y}, pin, alpha);
    const WorldPoint a4 = Rotated({pin.x + 0.5, pin.y}, pin, alpha);
    const WorldPoint a5 = Rotated({-0.5, -5.5}, CrankCentre, alpha);
    WorldLine(c, a1, a2, clBlack);
    WorldLine(c, a3, a4, clBlack);
    WorldLine(c, a3, a5, clBlack);
    FilledPolygon(c, {a1, a2, a3, a5}, clRed);

    WorldCircle(c, CrankCentre, 0.5, bsSolid, clRed, clBlack);
    WorldCirclePx(c, CrankCentre, 4, bsSolid, clYellow, clBlack);

    // Connecting rod, across the rod at the crank pin.
    double phi = 0;
    if (pin.x != 0) {
        phi = std::atan((pin.y - piston.y) / pin.x) * 180 / Pi + 90;
        if (std::abs(phi) >= 90) phi -= 180;
    }
    const WorldPoint b1 = Rotated({pin.x - 0.5, pin.y}, pin, phi);
    const WorldPoint b2 = Rotated({pin.x + 0.5, pin.y}, pin, phi);
    WorldLine(c, b1, {-0.5, piston.y}, clRed);
    WorldLine(c, b1, b2, clRed);
    WorldLine(c, b2, {0.5, piston.y}, clRed);
    c.Pen.Color = clBlack;
    FilledPolygon(c, {{-0.5, piston.y}, b1, b2, {0.5, piston.y}}, clRed);

    for (const WorldPoint p : {pin, piston}) {
        WorldCircle(c, p, 0.5, bsSolid, clRed, clBlack);
        WorldCirclePx(c, p, 4, bsSolid, clYellow, clBlack);
    }

    // Cylinder head.
    c.Pen.Color = clSilver;
    FilledPolygon(c, {{-3, 8}, {3, 8}, {3, 8.6}, {2.5, 8.6}, {2.5, 9}, {-2.5, 9}, {-2.5, 8.6}, {-3, 8.6}}, clBlack);
    c.Pen.Color = clBlack;

    // Burnt gas from the power stroke on, down to the top ring.
    if (step > EngineCompressionEnd) {
        c.Pen.Color = clGray;
        FilledBand(c, Px(-2), Py(HeadUnderside), Px(2), t - 17, clGray);
        FilledBand(c, Px(-2), t - 17, Px(-2) + 2, t - 12, clGray);
        FilledBand(c, Px(2) - 2, t - 17, Px(2), t - 12, clGray);
        c.Pen.Color = clBlack;
    }

    Valve(c, -1.8, -0.6, -1.4, -1.0, IntakeOpen(step) ? 1 : 0, -1.4, -0.9);
    Valve(c, 0.6, 1.8, 1.0, 1.4, ExhaustOpen(step) ? 1 : 0, 1.0, 1.5);

    FilledPolygon(c,
                  {{-0.1, 7.8},
                   {0.1, 7.8},
                   {0.1, 8},
                   {0.4, 8},
                   {0.4, 8.4},
                   {0.2, 8.4},
                   {0.2, 9.2},
                   {0.1, 9.2},
                   {0.1, 9.4},
                   {-0.1, 9.4},
                   {-0.1, 9.2},
                   {-0.2, 9.2},
                   {-0.2, 8.4},
                   {-0.4, 8.4},
                   {-0.4, 8},
                   {-0.1, 8}},
                  clFuchsia);

    if (step == EngineCompressionEnd) FilledPolygon(c, {{-2, 6.9}, {2, 6.9}, {2, 8}, {-2, 8}}, clYellow);

    // Cylinder jackets.
    c.Pen.Color = clGray;
    for (const double side : {1.0, -1.0})
        FilledPolygon(c,
                      {{-3 * side, -2},
                       {-2.3 * side, -2},
                       {-2.3 * side, 8},
                       {-3 * side, 8},
                       {-3 * side, 7.6},
                       {-2.7 * side, 7.6},
                       {-2.7 * side, 3.2},
                       {-3 * side, 3.2},
                       {-3 * side, 2.8},
                       {-2.7 * side, 2.8},
                       {-2.7 * side, -1.8},
                       {-3 * side, -1.8}},
                      clBlack);
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
}

// ---- names in pictures that move: a name (with its index or vector sign) goes to the free place nearest to
// where it belongs, off the axes, shafts and bodies and off the names placed before it

constexpr int NameReach = 60; // px a name may go from its place
constexpr int NameGap = 1;    // px kept free around its letters

// The pixels the letters of a text written with its top-left corner at 'at' cover.
QRect TextInk(QPoint at, const QString& text, const QString& font = SceneFont, TFontStyles style = fsBold,
              int size = SceneFontSize) {
    const QFontMetrics fm(MakeFont(font, size, style));
    const QString shown = IsSymbolFont(font) ? SymbolToUnicode(text) : text;
    return fm.tightBoundingRect(shown).translated(at.x(), at.y() + fm.ascent());
}

// The painter's text room, with world points for the lines, arrows and bodies the scenes hand over.
struct TNameRoom : TTextRoom {
    explicit TNameRoom(const TCanvas& c) : TTextRoom(QRect(0, 0, c.Width(), c.Height()), NameReach, NameGap) {}
    void Line(WorldPoint a, WorldPoint b) { TTextRoom::Line(PixelOf(a), PixelOf(b)); }
    void Arrow(WorldPoint from, WorldPoint to, int headLength, int halfWidth) {
        TTextRoom::Arrow(PixelOf(from), PixelOf(to), headLength, halfWidth);
    }
    void Body(WorldPoint centre, int radius) { TTextRoom::Body(PixelOf(centre), radius); }
    // The arrow DrawArrow drew last, from 'from' to 'to': its shaft and its head as drawn.
    void DrawnArrow(WorldPoint from, WorldPoint to) {
        Line(from, to);
        for (int i = 0; i < 3; ++i)
            TTextRoom::Line(ArrowPoints[i], ArrowPoints[(i + 1) % 3]);
    }
    // A plot's grid of as many lines across as up, as the picture draws it under the scene; the plot is the room.
    void PlotGrid(const SceneFrame& frame, int lines) {
        Picture = QRect(0, 0, frame.PlotWidth + 1, frame.PlotHeight + 1);
        for (int i = 0; i <= lines; ++i) {
            const int x = CanvasCoord(i * frame.SpanX / ScaleX / lines);
            const int y = CanvasCoord(i * frame.SpanY / ScaleY / lines);
            Lines.emplace_back(x, 0, x, frame.PlotHeight);
            Lines.emplace_back(0, y, frame.PlotWidth, y);
        }
    }
};

// Names side by side keep twice this much apart, so that none reads as one word with the next.
constexpr int NameSpacing = 4;

// ---------------------------------------------------------------------------------------------------------
// Mechanical work: a block pulled along the floor (y = 4) with the forces on it.

constexpr uint8_t WorkHeadLength = 8;
// The floor runs on beyond the right edge of the box, past the longest force at the end of the run.
constexpr double WorkFloorRight = 25;
constexpr uint8_t WorkHeadHalfWidth = 3;
// Below this drawn angle the vertical component gets no arrow of its own.
constexpr double SmallestFyAngle = 5;
// World units of arrow per newton, for every force: the heaviest weight (30 N) and the normal force it brings stay
// inside the picture above and below the block.
constexpr double WorkUnitsPerNewton = 0.15;
// How far above the floor a body the force lifts is drawn, world units.
constexpr double WorkLiftedGap = 0.5;

void ForceArrow(TCanvas& c, WorldPoint from, WorldPoint to, TColor fill) {
    DrawArrow(false, false, c, from.x, to.x, from.y, to.y, WorkHeadHalfWidth, WorkHeadLength, fill, clBlack, 1, true,
              true, psSolid);
}

// How far a distance number starting at left moves aside, the least needed, so that the weight arrow's
// shaft at shaftX passes it with a gap (the arrow goes through the scale when the block stands over a number).
int ClearOfShaft(TCanvas& c, int left, const QString& number, int shaftX) {
    constexpr int Gap = 2; // px
    c.Font.Name = SceneFont;
    c.Font.Size = SceneFontSize;
    c.Font.Style |= fsBold;
    const int width = c.TextWidth(number);
    c.Font.Style &= ~fsBold;
    if (shaftX < left - Gap || shaftX > left + width - 1 + Gap) return 0;
    const int toLeft = shaftX - Gap - width - left; // the number's right end Gap px left of the shaft
    const int toRight = shaftX + Gap + 1 - left;    // its left end Gap px right of it
    return -toLeft <= toRight ? toLeft : toRight;
}

void MechanicalWorkScene(const SceneFrame& frame) {
    const auto* form = dynamic_cast<const TMechanicalWorkWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const double s = WorkDistance;
    const double weight = form->ScrollBar1->value();
    const double mu = form->ScrollBar2->value() / 100.0;
    const double alpha = form->ScrollBar3->value();
    const double force = form->ScrollBar4->value();
    const double e = (weight - 10) / 50; // a heavier block is drawn larger
    // A force whose upward part outweighs the body lifts it: no normal force, no friction, and the body hangs clear
    // of the floor.
    const double normalForce = MechanicalWork(weight, mu, force, alpha, 0).NormalForce;
    const bool lifted = normalForce <= 0;
    const double b = lifted ? WorkLiftedGap : 0; // the block's bottom

    WorldQuad(c, {-20, 4}, {WorkFloorRight, 4}, {WorkFloorRight, 3.5}, {-20, 3.5}, clPurple, clBlack);
    WorldQuad(c, {s - 10, 6 + e + b}, {s - 7 + e, 6 + e + b}, {s - 7 + e, 4 + b}, {s - 10, 4 + b}, clGreen, clBlack);
    const WorldPoint centre{s - 8.5 + e / 2, 5 + e / 2 + b};
    // The names keep off the floor, the block, the scale and the arrows as drawn.
    TNameRoom room(c);
    room.Keep(QRect(PixelOf({-20, 4}), PixelOf({WorkFloorRight, 3.5})).normalized());
    room.Keep(QRect(PixelOf({s - 10, 6 + e + b}), PixelOf({s - 7 + e, 4 + b})).normalized());
    // Every force at one scale, so that the arrows compare as the forces do.
    const auto arrow = [&](WorldPoint from, WorldPoint to, TColor fill, double newtons) {
        ForceArrow(c, from, to, fill);
        NoteForce(from, to, newtons);
        room.DrawnArrow(from, to);
    };

    const int shaftX = WorldToPixelX(centre.x);
    for (int metres = 0; metres <= 20; metres += 5) {
        const double x = metres - 10;
        WorldLine(c, {x, 3.5}, {x, 3}, clBlack);
        room.Line({x, 3.5}, {x, 3});
        const QString number = QString::number(metres);
        const int dx = metres < 10 ? -3 : -6;
        const QPoint at(dx + ClearOfShaft(c, WorldToPixelX(x) + dx, number, shaftX), 10);
        Text(c, {x, 3.5}, {at.x(), at.y()}, number);
        room.KeepText(TextInk(PixelOf({x, 3.5}) + at, number));
    }

    // The point where G and N start, under them, so that a short arrow keeps its whole length in sight.
    WorldCirclePx(c, centre, 4, bsSolid, clYellow, clBlack);
    room.Body(centre, 4);

    // The picture has one scale across and up, so the force is drawn at its own angle.
    const WorldPoint weightTip{centre.x, centre.y - WorkUnitsPerNewton * weight};
    arrow(centre, weightTip, clRed, weight);
    const WorldPoint grip{s - 7 + e, 5 + e + b};
    const double radians = alpha * Pi / 180;
    const double fx = force * std::cos(radians), fy = force * std::sin(radians);
    const double tipX = grip.x + WorkUnitsPerNewton * fx;
    const double tipY = grip.y + WorkUnitsPerNewton * fy;
    arrow(grip, {tipX, tipY}, clRed, force);
    const WorldPoint normalTip{centre.x, centre.y + WorkUnitsPerNewton * normalForce};
    if (!lifted) arrow(centre, normalTip, clRed, normalForce);
    arrow(grip, {tipX, grip.y}, clGreen, fx);
    // The vertical component stands on the horizontal one's tip, head to tail up to the force's tip, so that the
    // three close a triangle without dashed sides: from the grip it would run up the block's edge and show only its
    // head.
    if (alpha >= SmallestFyAngle) arrow({tipX, grip.y}, {tipX, tipY}, clYellow, fy);
    const double friction = mu * normalForce;
    const double frictionX = s - 10 - WorkUnitsPerNewton * friction;
    if (!lifted) arrow({s - 10, centre.y}, {frictionX, centre.y}, clRed, friction);

    // Each name goes to the free place nearest to its own, off the names before it too: a short or steep force
    // brings the heads and their names close together.
    const auto name = [&](WorldPoint at, QPoint offset, const QString& text) {
        // The ink as the room sees it: a phrase's space beside it, a pixel for the smoothed edges above and below.
        const QRect ink = TextInk(PixelOf(at) + offset, text).adjusted(-NameSpacing, -1, NameSpacing, 1);
        offset += room.Place(ink);
        Text(c, at, {offset.x(), offset.y()}, text);
    };
    name({tipX, tipY}, {5, -5}, QStringLiteral("F"));
    if (alpha > 0) {
        name({tipX, (grip.y + tipY) / 2}, {5, -6}, QStringLiteral("Fy"));
        name({tipX, grip.y}, {5, -5}, QStringLiteral("Fx"));
    }
    name(weightTip, {-5, 4}, QStringLiteral("G"));
    if (!lifted) {
        name(normalTip, {-3, -15}, QStringLiteral("N"));
        name({frictionX, centre.y}, {0, -14}, QStringLiteral("Fr")); // above its arrow, clear of the floor
    }
}

// ---- beam balance: a beam whose centre of gravity lies s below the pivot (0, 6)

const WorldPoint BeamPivot{0, 6};
constexpr double ScaleRadius = 6;
// The scale's arc in degrees from straight up, clockwise, a tick every ScaleTick; the names keep off it, taken as
// chords of ScaleStretch degrees.
constexpr int ScaleFrom = 126, ScaleTo = 234, ScaleTick = 18, ScaleStretch = 3;
constexpr double ScaleTickInner = 5.5; // the ticks' inner end
// Lengths in m of a load's hanger, of the line from the centre of gravity to the beam's weight, and of a weight's
// arrow.
constexpr double HangerLength = 5;
constexpr double CentreLineLength = 3;
// The weights' arrows at one scale of force: m of arrow per kg of mass (3 m at the middle mass of 4 kg).
constexpr double WeightArrowPerKg = 0.75;
// The picture keeps its window while the balance fits with this much to spare (m); a longer reach widens the
// window, x and y alike so that nothing is drawn out of proportion, and the tilt is drawn true at any setting.
constexpr double BeamReachMargin = 0.2;

// The balance at the settings of the window's sliders: the masses (kg), the arm and the depth of the centre of
// gravity (m), and where the beam's tilt puts the arms' ends and the centre of gravity.
struct TBeamView {
    double m1, m2, mB, l, s0;
    TBeamBalance Balance;
    double Degrees; // the tilt
    WorldPoint E1, E2, S;
};

TBeamView BeamView(const TBeamBalanceWindow& form) {
    TBeamView v;
    v.m1 = form.ScrollBar1->value() / 10.0;
    v.m2 = form.ScrollBar2->value() / 10.0;
    v.mB = form.ScrollBar3->value() / 10.0;
    v.l = form.ScrollBar4->value() / 10.0;
    v.s0 = form.ScrollBar5->value() / 10.0;
    v.Balance = BeamBalance(v.m1, v.m2, v.mB, v.l, v.s0);
    v.Degrees = v.Balance.Tilt * 180 / Pi;
    v.E1 = Rotated({-v.l, BeamPivot.y}, BeamPivot, v.Degrees);
    v.E2 = Rotated({v.l, BeamPivot.y}, BeamPivot, v.Degrees);
    v.S = Rotated({v.s0, BeamPivot.y}, BeamPivot, v.Degrees - 90);
    return v;
}

// The window holds the beam's raised end, the weights beside and the tips of the weights' arrows below; where the
// table's window is too small, it grows by one factor in x and y, centred in x and as much as needed up or down.
void BeamBalanceWorldWindow(double& xl, double& xr, double& yu, double& yo) {
    const auto* form = dynamic_cast<const TBeamBalanceWindow*>(OpenSimulationForm());
    if (!form) return;
    const TBeamView v = BeamView(*form);
    const double top = std::max(v.E1.y, v.E2.y) + BeamReachMargin;
    const double bottom = std::min({v.E1.y - HangerLength - v.m1 / 4 - WeightArrowPerKg * v.m1,
                                    v.E2.y - HangerLength - v.m2 / 4 - WeightArrowPerKg * v.m2,
                                    v.S.y - CentreLineLength - v.mB / 4 - WeightArrowPerKg * v.mB}) -
                          BeamReachMargin;
    const double half =
        std::max({std::abs(v.E1.x) + v.m1 / 4, std::abs(v.E2.x) + v.m2 / 4, std::abs(v.S.x) + v.mB / 4}) +
        BeamReachMargin;
    const double low = std::min(bottom, yu), high = std::max(top, yo);
    const double grow = std::max({1.0, (high - low) / (yo - yu), 2 * half / (xr - xl)});
    if (grow == 1.0) return;
    const double spanX = grow * (xr - xl), spanY = grow * (yo - yu);
    xl = -spanX / 2;
    xr = spanX / 2;
    // What the reach leaves of the height goes half above, half below.
    const double spare = spanY - (high - low);
    yu = low - spare / 2;
    yo = high + spare / 2;
}

// Pixels a weight's name "G" with its index takes below its top, and its distance beside an arrow.
constexpr int WeightNameHeight = 22;
constexpr int WeightNameAside = 8;
// Where a weight's index stands from its "G": beside it and half a line lower, as a subscript.
const QPoint WeightIndexAt(8, 7);

// The place of a weight's name "G": 'at', under its arrow's tip, or beside the tip when that is too near the
// picture's bottom for the name and its index.
QPoint WeightNameAt(QPoint at, WorldPoint tip) {
    const int lowest = Py(YU) - WeightNameHeight;
    return at.y() > lowest ? QPoint(Px(tip.x) + WeightNameAside, lowest) : at;
}

// A weight's arrow: from under its body, as long as its mass at the picture's one scale of force.
struct TWeightArrow {
    WorldPoint From, To;
    double Newtons;
};

TWeightArrow LoadArrow(WorldPoint bodyCentre, double mass) {
    const WorldPoint from{bodyCentre.x, bodyCentre.y - mass / 4};
    return {from, {from.x, from.y - WeightArrowPerKg * mass}, mass * StandardGravity};
}

// Pixels kept between the lines of two weights (hangers and arrows, an arrow with its head) that would otherwise run
// into each other.
constexpr int WeightLinesApart = 6;

// How a load hangs: its hanger's length, and how far its arrow stands beside the hanger's line (m, 0 on it).
struct THanging {
    double Hanger = HangerLength;
    double ArrowAside = 0;
};

// Only the raised arm's load hangs down past other weights: where its line would run into the beam's weight's line
// or the lowered load's, it hangs on a shorter hanger, so that its arrow ends above the other line's top; where the
// arm is too short for that, its arrow stands beside the other line, away from it.
THanging RaisedLoadHanging(const TBeamView& v, WorldPoint end, double mass, WorldPoint otherEnd, double otherMass) {
    const double headX = ForceHeadHalfWidth * ScaleX, apartX = WeightLinesApart * ScaleX;
    const double apartY = WeightLinesApart * ScaleY;
    const double body = mass / 4;
    // The other lines below: the beam's weight's from S down, the lowered load's from its end down.
    struct TLine {
        double X, Top, Bottom;
    };
    // The beam's weight's line starts at the pointer, which reaches up to the pivot: its top is the pointer's highest
    // point within the raised load's reach, an arrow's head and the distance apart either side of its line.
    const double reach = headX + apartX;
    const double left = std::max(end.x - reach, std::min(BeamPivot.x, v.S.x));
    const double right = std::min(end.x + reach, std::max(BeamPivot.x, v.S.x));
    const auto pointerY = [&](double x) {
        return v.S.x == BeamPivot.x ? v.S.y : BeamPivot.y + (v.S.y - BeamPivot.y) * (x - BeamPivot.x) / (v.S.x - BeamPivot.x);
    };
    const double pointerTop = left <= right ? std::max({v.S.y, pointerY(left), pointerY(right)}) : v.S.y;
    const TLine others[] = {
        {v.S.x, pointerTop, v.S.y - CentreLineLength - 2 * v.mB / 4 - WeightArrowPerKg * v.mB},
        {otherEnd.x, otherEnd.y, otherEnd.y - HangerLength - 2 * otherMass / 4 - WeightArrowPerKg * otherMass}};
    THanging h;
    const double below = body + WeightArrowPerKg * mass; // from the hook to the arrow's tip
    const double shortest = body + apartY;             // the body just clear of the beam's end
    for (const TLine& o : others) {
        const double dx = end.x - o.X;
        if (std::abs(dx) >= 2 * headX + apartX) continue;
        if (end.y - h.Hanger - below >= o.Top + apartY || end.y <= o.Bottom - apartY) continue;
        const double fits = end.y - (o.Top + apartY) - below;
        if (fits >= shortest) {
            h.Hanger = std::min(h.Hanger, fits);
            continue;
        }
        h.Hanger = shortest;
        const double away = dx != 0 ? (dx > 0 ? 1 : -1) : (end.x >= 0 ? 1 : -1);
        h.ArrowAside = away * (2 * headX + apartX - std::abs(dx));
    }
    return h;
}

// Hanger and weight of a load at the beam's end; its line and body go into the room. Returns its weight's arrow.
TWeightArrow BeamLoad(TCanvas& c, TNameRoom& room, WorldPoint end, double mass, TColor fill, const THanging& hanging) {
    c.Pen.Width = 1;
    const WorldPoint hook{end.x, end.y - hanging.Hanger};
    WorldLine(c, end, hook, clBlack);
    WorldCircle(c, hook, mass / 4, bsSolid, fill, clBlack);
    room.Line(end, hook);
    room.Body(hook, int(std::lround(mass / 4 / ScaleX)));
    TWeightArrow w = LoadArrow(hook, mass);
    if (hanging.ArrowAside != 0) {
        // Beside the line it starts from the body's outline, or level with its centre where it passes the body.
        const double aside = std::abs(hanging.ArrowAside), body = mass / 4;
        const double drop = aside < body ? std::sqrt(body * body - aside * aside) : 0;
        const double length = w.From.y - w.To.y;
        w.From = {hook.x + hanging.ArrowAside, hook.y - drop};
        w.To = {w.From.x, w.From.y - length};
    }
    return w;
}

// The arrow drawn over every body, so that none hides a part of it; it goes into the room.
void WeightForce(TCanvas& c, TNameRoom& room, const TWeightArrow& w, TColor fill) {
    Force(c, w.From, w.To, fill);
    NoteForce(w.From, w.To, w.Newtons);
    room.Arrow(w.From, w.To, ForceHeadLength, ForceHeadHalfWidth);
}

// A weight's name "G" with its index beside and below it, moved together off what the room holds.
void WeightName(TCanvas& c, TNameRoom& room, QPoint at, QPoint indexAt, const QString& index) {
    const QRect ink = TextInk(at, QStringLiteral("G")).united(TextInk(at + indexAt, index));
    at += room.Place(ink);
    SetSceneFont(c, clBlack, SceneFontSize, true);
    PixelText(c, at.x(), at.y(), QStringLiteral("G"));
    PixelText(c, at.x() + indexAt.x(), at.y() + indexAt.y(), index);
    SetSceneFont(c, clBlack, SceneFontSize, false);
}

void BeamBalanceScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TBeamBalanceWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const TBeamView v = BeamView(*form);
    const TBeamBalance& b = v.Balance;
    SetLabel(form->Label16, ResultText(b.M1, 2) + QStringLiteral(" Nm"));
    SetLabel(form->Label17, ResultText(b.M2, 2) + QStringLiteral(" Nm"));
    SetLabel(form->Label18, ResultText(b.MB, 2) + QStringLiteral(" Nm"));
    SetLabel(form->Label12, ResultText(std::abs(b.Tilt * 180 / Pi), 2) + QStringLiteral(" °"));

    c.Pen.Style = psDash;
    c.Pen.Width = 1;
    WorldLine(c, {-8, 6}, {8, 6}, clBlack);
    WorldLine(c, {0, -8}, {0, 8}, clBlack);
    c.Pen.Style = psSolid;

    // The scale: the lower arc between 126° and 234° from straight up, a tick every 18°.
    const double xs = ScaleRadius * std::sin(126 * Pi / 180);
    const double ys = ScaleRadius * std::cos(126 * Pi / 180) + BeamPivot.y;
    c.Arc(Px(-ScaleRadius), Py(BeamPivot.y + ScaleRadius), Px(ScaleRadius), Py(BeamPivot.y - ScaleRadius), Px(-xs),
          Py(ys), Px(xs), Py(ys));
    for (int i = ScaleFrom; i <= ScaleTo; i += ScaleTick) {
        const double a = i * Pi / 180;
        ScenePoints[1] = ScaleRadius * std::sin(a);
        ScenePoints[2] = ScaleRadius * std::cos(a) + BeamPivot.y;
        const int y = Py(ScenePoints[2]) + (ScenePoints[2] < BeamPivot.y ? -1 : 1);
        c.Pen.Color = clBlack;
        c.MoveTo(Px(ScenePoints[1]), y);
        c.LineTo(Px(ScaleTickInner * std::sin(a)), Py(ScaleTickInner * std::cos(a) + BeamPivot.y));
    }

    const WorldPoint e1 = v.E1, e2 = v.E2;
    c.Pen.Width = 2;
    WorldLine(c, e1, e2, clBlack);
    // The names come last, each off the axes, the scale, the beam, the hangers and arrows, the weights and the other
    // names.
    TNameRoom room(c);
    room.Line({-8, 6}, {8, 6});
    room.Line({0, -8}, {0, 8});
    for (int i = ScaleFrom; i < ScaleTo; i += ScaleStretch) {
        const auto onScale = [](int degrees) {
            const double a = degrees * Pi / 180;
            return WorldPoint{ScaleRadius * std::sin(a), ScaleRadius * std::cos(a) + BeamPivot.y};
        };
        room.Line(onScale(i), onScale(std::min(i + ScaleStretch, ScaleTo)));
    }
    for (int i = ScaleFrom; i <= ScaleTo; i += ScaleTick) {
        const double a = i * Pi / 180;
        room.Line({ScaleRadius * std::sin(a), ScaleRadius * std::cos(a) + BeamPivot.y},
                  {ScaleTickInner * std::sin(a), ScaleTickInner * std::cos(a) + BeamPivot.y});
    }
    room.Line(e1, e2);
    THanging hanging1, hanging2;
    if (e1.y > e2.y) hanging1 = RaisedLoadHanging(v, e1, v.m1, e2, v.m2);
    if (e2.y > e1.y) hanging2 = RaisedLoadHanging(v, e2, v.m2, e1, v.m1);
    const TWeightArrow g1 = BeamLoad(c, room, e1, v.m1, clRed, hanging1);
    const TWeightArrow g2 = BeamLoad(c, room, e2, v.m2, clRed, hanging2);

    // The beam's centre of gravity, turned with the beam.
    const WorldPoint s = v.S;
    const double mB = v.mB;
    const WorldPoint weight{s.x, s.y - CentreLineLength};
    c.Pen.Width = 2;
    WorldLine(c, BeamPivot, s, clGreen);
    c.Pen.Width = 1;
    WorldLine(c, s, weight, clBlack);
    WorldCircle(c, weight, mB / 4, bsSolid, clGreen, clBlack);
    room.Line(BeamPivot, s);
    room.Line(s, weight);
    room.Body(weight, int(std::lround(mB / 4 / ScaleX)));
    const TWeightArrow gB = LoadArrow(weight, mB);
    WeightForce(c, room, g1, clBlue);
    WeightForce(c, room, g2, clBlue);
    WeightForce(c, room, gB, clGreen);
    const auto nameAt = [](const TWeightArrow& w) { return WeightNameAt({Px(w.To.x) - 3, Py(w.To.y) + 8}, w.To); };
    WeightName(c, room, nameAt(g1), WeightIndexAt, QStringLiteral("1"));
    WeightName(c, room, nameAt(g2), WeightIndexAt, QStringLiteral("2"));
    WeightName(c, room, WeightNameAt({Px(s.x) - 3, Py(s.y - 6) + 23}, gB.To), WeightIndexAt, QStringLiteral("B"));

    WorldCirclePx(c, BeamPivot, 4, bsSolid, clYellow, clBlack);
}

// ---- law of the lever: the fulcrum at x = 0, the bar on y = 6

constexpr double LeverTop = 6;
constexpr double PivotBase = 4.5;
constexpr double NewtonsPerUnit = 4; // of the spring balance's scale
// The pull rod's foot, where the balancing force's arrow starts.
constexpr double RodFoot = -5;
// The longer of the two forces' arrows, world units: the balancing force's arrow hangs under the rod and ends above
// the picture's bottom edge. The forces are at most four times each other (the arms' ratio), so the shorter arrow
// keeps a shaft beside its head.
constexpr double LeverLongestArrow = 4.4;

void LeverScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TLeverLawWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const double l1 = form->ScrollBar1->value() / 10.0;
    const double l2 = form->ScrollBar2->value() / 10.0;
    const double f1 = form->ScrollBar3->value() / 10.0;
    const double f2 = LeverForce(f1, l1, l2);
    SetLabel(form->Label16, ResultText(f2, 2) + QStringLiteral(" N"));
    SetLabel(form->Label5, ResultText(f2 * l2, 2) + QStringLiteral(" Nm"));
    TNameRoom room(c);

    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clRed;
    c.Rectangle(Px(-l1), Py(LeverTop), Px(l2) + 1, Py(LeverTop) - 6);
    c.Brush.Style = bsClear;
    room.Keep(QRect(QPoint(Px(-l1), Py(LeverTop) - 6), QPoint(Px(l2), Py(LeverTop))));

    // The load hanging on the left arm.
    c.Pen.Width = 2;
    c.MoveTo(Px(-l1) + 1, Py(LeverTop));
    c.LineTo(Px(-l1) + 1, Py(4));
    c.Pen.Width = 1;
    const double loadBottom = 4 - f1 / 4;
    FilledBand(c, Px(-l1) - 20, Py(4), Px(-l1) + 20, Py(loadBottom), clBlue);
    room.Keep(QRect(QPoint(Px(-l1) - 20, Py(LeverTop)), QPoint(Px(-l1) + 20, Py(loadBottom))));

    // The spring balance on the right arm and its pull rod, whose top edge reads the force.
    c.Pen.Width = 2;
    WorldLine(c, {l2, LeverTop}, {l2, 4}, clBlack);
    c.Pen.Width = 1;
    for (int i = 0; i <= 7; ++i) {
        FilledBand(c, Px(l2) - 15, Py(4 - i), Px(l2) + 15, Py(3 - i), i % 2 == 0 ? clWhite : clYellow);
        FilledBand(c, Px(l2) - 15, Py(4 - i) - 1, Px(l2) + 15, Py(4 - i) + 1, clBlack);
    }
    FilledBand(c, Px(l2) - 20, Py(4 - f2 / NewtonsPerUnit), Px(l2) + 20, Py(RodFoot), clGreen);
    c.Brush.Style = bsClear;
    room.Keep(QRect(QPoint(Px(l2) - 20, Py(LeverTop)), QPoint(Px(l2) + 20, Py(RodFoot))));

    // Both forces at one scale: the larger one's arrow is the longest the picture holds. No load, no force: neither
    // arrow is drawn, and both forces are noted as nothing.
    const WorldPoint f1From{-l1, loadBottom}, f2From{l2, RodFoot};
    const double unitsPerNewton = f1 > 0 ? LeverLongestArrow / std::max(f1, f2) : 0;
    const WorldPoint f1Tip{-l1, loadBottom - unitsPerNewton * f1}, f2Tip{l2, RodFoot - unitsPerNewton * f2};
    const auto force = [&](WorldPoint from, WorldPoint tip, double newtons, TColor fill) {
        if (newtons > 0) {
            Force(c, from, tip, fill);
            room.DrawnArrow(from, tip);
        }
        NoteForce(from, tip, newtons);
    };
    force(f1From, f1Tip, f1, clBlue);
    force(f2From, f2Tip, f2, clGreen);

    struct TMark {
        double Y;
        const char* Text;
    };
    constexpr TMark Marks[] = {{4, "0 N"}, {2, "8 N"}, {0, "16 N"}, {-2, "24 N"}, {-4, "32 N"}};
    for (const TMark& m : Marks) {
        c.Pen.Color = clBlack;
        c.MoveTo(Px(l2) - 32, Py(m.Y));
        c.LineTo(Px(l2) - 22, Py(m.Y));
        room.TTextRoom::Line(QPoint(Px(l2) - 32, Py(m.Y)), QPoint(Px(l2) - 22, Py(m.Y)));
        const QString text = QString::fromLatin1(m.Text);
        PixelText(c, Px(l2) - 62, Py(m.Y) - 6, text);
        room.KeepText(TextInk({Px(l2) - 62, Py(m.Y) - 6}, text, SceneFont, TFontStyles{}));
    }

    SetSceneFont(c, clBlack, SceneFontSize, true);
    for (const auto& [x, text] :
         {std::pair{2.0, QStringLiteral("Lever arm l2")}, {-6.0, QStringLiteral("Lever arm l1")}}) {
        PixelText(c, Px(x), Py(9.2), text);
        room.KeepText(TextInk({Px(x), Py(9.2)}, text));
    }
    SetSceneFont(c, clBlack, SceneFontSize, false);

    Force(c, {0, 8}, {l2, 8}, clRed, ForceHeadLength, ForceHeadHalfWidth, true);
    Force(c, {-l1, 8}, {0, 8}, clRed, ForceHeadLength, ForceHeadHalfWidth, true);
    room.Line({-l1, 8}, {l2, 8});
    c.Pen.Style = psDash;
    WorldLine(c, {-l1, 8.5}, {-l1, LeverTop}, clBlack);
    WorldLine(c, {l2, 8.5}, {l2, LeverTop}, clBlack);
    c.Pen.Style = psSolid;

    FilledPolygon(c, {{0, LeverTop}, {-1.1, PivotBase}, {1.1, PivotBase}}, clSilver);
    c.Brush.Style = bsClear;
    c.Pen.Width = 1;
    // The pivot's centre line ends at its base, above the balance's scale that short arms bring beside it.
    c.Pen.Style = psDash;
    WorldLine(c, {0, 8}, {0, PivotBase}, clBlack);
    c.Pen.Style = psSolid;
    room.Line({0, 8}, {0, PivotBase});

    // Each force's name under its arrow's tip ("Force F1" ending there, clear of the balance when the arms are
    // short), moved to the nearest free place inside the picture when the arrow reaches down to its edge.
    SetSceneFont(c, clBlack, SceneFontSize, true);
    const auto name = [&](QPoint at, const QString& text) {
        at += room.Place(TextInk(at, text));
        PixelText(c, at.x(), at.y(), text);
    };
    const QString f1Caption = QStringLiteral("Force F1");
    name({std::max(0, Px(-l1) + 5 - c.TextWidth(f1Caption)), Py(f1Tip.y) + 10}, f1Caption);
    name({Px(l2) - 10, Py(f2Tip.y) + 10}, QStringLiteral("Force F2"));
    SetSceneFont(c, clBlack, SceneFontSize, false);
}

// ---- inclined plane: the plane's foot at (-10, -10), the body 4 wide and G / 20 high

const WorldPoint PlaneFoot{-10, -10};
// Room between the body or an arrow tip and the picture's edge, world units.
constexpr double InclinedMargin = 1;

constexpr int CentreDotRadius = 3; // px, the centre of gravity's dot
// Pixels the friction's arrow runs under the plane's surface: its head stays clear of the body's edge.
constexpr int FrictionDepth = ForceHeadHalfWidth + 2;
// Where the friction's name starts, px right of and below the arrow's tip.
constexpr int FrictionNameX = 4, FrictionNameY = 6;

void InclinedPlaneScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TInclinedPlaneWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const double alphaDeg = form->ScrollBar1->value() / 10.0;
    const double g = form->ScrollBar2->value();
    const TInclinedPlane p = InclinedPlane(alphaDeg, g, CurrentNameIndex(form->ListBox1));
    SetLabel(form->Label14, ResultText(p.StaticCoefficient, 2));
    SetLabel(form->Label15, ResultText(p.SlidingCoefficient, 2));
    SetLabel(form->Label17, ResultText(p.StaticFriction, 2));
    SetLabel(form->Label18, ResultText(p.SlidingFriction, 2));
    SetLabel(form->Label19, ResultText(p.Slope, 3));
    SetLabel(form->Label20, ResultText(p.DownhillForce, 2));
    SetLabel(form->Label21, ResultText(p.NormalForce, 2));
    SetLabel(form->Label22, ResultText(p.SlopePercent, 2));

    const double alpha = alphaDeg * Pi / 180;
    const auto rot = [alphaDeg](double x, double y) { return Rotated({x, y}, PlaneFoot, alphaDeg); };

    // The ground and the plane reach to the picture's right edge, which a tall body may have pushed out.
    WorldLine(c, {XL, -10}, {XR, -10}, clBlack);
    const double top = PlaneFoot.y + (XR - PlaneFoot.x) * std::tan(alpha);
    FilledPolygon(c, {PlaneFoot, {XR, -10}, {XR, top}}, clYellow);

    const double h = g / 20;
    FilledPolygon(c, {rot(2, -10), rot(6, -10), rot(6, -10 + h), rot(2, -10 + h)}, clGreen);
    const WorldPoint centre = rot(4, -10 + h / 2);
    c.Brush.Color = clRed;
    const QPoint cp = PixelOf(centre);
    c.Ellipse(cp.x() - CentreDotRadius, cp.y() - CentreDotRadius, cp.x() + CentreDotRadius, cp.y() + CentreDotRadius);
    c.Brush.Style = bsClear;

    SetSceneFont(c, clRed, 10, true);
    if (p.Tilts)
        PixelText(c, 20, 20, QStringLiteral("Body tilts !"));
    else if (p.Slides)
        PixelText(c, 20, 20, QStringLiteral("Body slides !"));
    SetSceneFont(c, clBlack, SceneFontSize, false);

    // Weight, its two components and the friction, in one arrow scale. What they draw goes into a room for the
    // downhill force's name: a light body's short arrow ends on the body, so the name takes the free place
    // nearest to its own, off the body's edges, the plane, the arrows as drawn and the other names.
    TNameRoom room(c);
    const WorldPoint corners[] = {rot(2, -10), rot(6, -10), rot(6, -10 + h), rot(2, -10 + h)};
    for (int i = 0; i < 4; ++i)
        room.Line(corners[i], corners[(i + 1) % 4]);
    room.Line({XL, -10}, {XR, -10});
    room.Line(PlaneFoot, {XR, top});
    room.Body(centre, CentreDotRadius);
    const auto arrow = [&](WorldPoint from, WorldPoint to, TColor fill, double newtons) {
        Force(c, from, to, fill);
        NoteForce(from, to, newtons);
        room.DrawnArrow(from, to);
    };
    // A name keeps a phrase's space from the names beside it and two pixels from those above and below, so that
    // two never read as one.
    const auto name = [&](int x, int y, const QString& text) {
        PixelText(c, x, y, text);
        room.KeepText(TextInk({x, y}, text, SceneFont, TFontStyles{}), 1);
    };
    // Every arrow and the dashed lines between their tips are drawn first, so that each name keeps off them all.
    const double k = g / 15;
    const WorldPoint weightTip{centre.x, centre.y - k};
    arrow(centre, weightTip, clRed, g);
    const WorldPoint normal = rot(4, -10 + h / 2 - k * std::cos(alpha));
    arrow(centre, normal, clBlue, p.NormalForce);
    const WorldPoint downhill = rot(4 - k * std::sin(alpha), -10 + h / 2);
    arrow(centre, downhill, clBlue, p.DownhillForce);
    // At rest the static friction holds the downhill force; a sliding body feels the sliding friction μ FN. It acts
    // in the contact surface, and is drawn just under it, in the plane: on the body's lower edge its shaft would be
    // lost and only its head would show.
    const double depth = FrictionDepth * ScaleY;
    const WorldPoint contact = rot(4, -10 - depth);
    const WorldPoint friction = rot(4 + k * p.Friction / g, -10 - depth);
    arrow(contact, friction, clGray, p.Friction);

    c.Pen.Style = psDashDot;
    c.Pen.Color = clBlack;
    c.MoveTo(Px(downhill.x), Py(downhill.y));
    c.LineTo(Px(weightTip.x), Py(weightTip.y));
    c.LineTo(Px(normal.x), Py(normal.y));
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
    room.Line(downhill, weightTip);
    room.Line(weightTip, normal);

    // A light body on a gentle plane brings the weight's tip down to the ground line: the name steps off it.
    SetSceneFont(c, clRed, SceneFontSize, false);
    const QPoint weightAt(Px(weightTip.x) - 2, Py(weightTip.y) + 4);
    const QString weightName = QStringLiteral("G");
    const QPoint weightMove = room.Place(TextInk(weightAt, weightName, SceneFont, TFontStyles{}));
    name(weightAt.x() + weightMove.x(), weightAt.y() + weightMove.y(), weightName);

    // On a nearly flat plane the normal force runs along the weight: its name steps aside from G's.
    SetSceneFont(c, clBlue, SceneFontSize, false);
    const QPoint normalAt(Px(normal.x) + 8, Py(normal.y) + 4), normalIndexAt = normalAt + QPoint(7, 5);
    const QPoint normalMove = room.Place(TextInk(normalAt, QStringLiteral("F"), SceneFont, TFontStyles{}) |
                                         TextInk(normalIndexAt, QStringLiteral("N"), SceneFont, TFontStyles{}));
    name(normalAt.x() + normalMove.x(), normalAt.y() + normalMove.y(), QStringLiteral("F"));
    name(normalIndexAt.x() + normalMove.x(), normalIndexAt.y() + normalMove.y(), QStringLiteral("N"));

    // The friction's name with its index under the plane's surface, where the body never stands; a steep plane
    // brings the normal force's head there, and the name steps aside.
    SetSceneFont(c, clGray, SceneFontSize, false);
    const QString f = QStringLiteral("F"), fr = QStringLiteral("Fr");
    const QPoint frictionAt(Px(friction.x) + FrictionNameX, Py(friction.y) + FrictionNameY);
    const QPoint indexAt = frictionAt + QPoint(7, 5);
    const QPoint frictionMove =
        room.Place(TextInk(frictionAt, f, SceneFont, TFontStyles{}) | TextInk(indexAt, fr, SceneFont, TFontStyles{}));
    name(frictionAt.x() + frictionMove.x(), frictionAt.y() + frictionMove.y(), f);
    name(indexAt.x() + frictionMove.x(), indexAt.y() + frictionMove.y(), fr);

    // A gentle slope leaves the downhill force's arrow on the block: its name keeps off the block, taken as strips
    // across it (each strip's bounding box stays close to the turned block).
    constexpr int BlockStrips = 8;
    for (int i = 0; i < BlockStrips; ++i) {
        const double from = 2 + 4.0 * i / BlockStrips, to = 2 + 4.0 * (i + 1) / BlockStrips;
        QRect strip;
        for (const WorldPoint p : {rot(from, -10), rot(to, -10), rot(to, -10 + h), rot(from, -10 + h)})
            strip |= QRect(PixelOf(p), QSize(1, 1));
        room.Keep(strip);
    }
    SetSceneFont(c, clBlue, SceneFontSize, false);
    const QPoint downhillAt(Px(downhill.x) - 17, Py(downhill.y) - 21);
    const QPoint place = downhillAt + room.Place(TextInk(downhillAt, f, SceneFont, TFontStyles{}));
    PixelText(c, place.x(), place.y(), f);
    SetSceneFont(c, clBlack, SceneFontSize, false);
    c.Brush.Style = bsClear;
}

// The picture grows from its start window -10 .. 10, equally in both directions, until the body, the weight's
// arrow and its downhill component lie inside: a tall body on a steep plane reaches far to the left and up, a heavy
// body's weight below.
void InclinedPlaneWorldWindow(double& xl, double& xr, double& yu, double& yo) {
    const auto* form = dynamic_cast<const TInclinedPlaneWindow*>(OpenSimulationForm());
    if (!form) return;
    const double alphaDeg = form->ScrollBar1->value() / 10.0;
    const double g = form->ScrollBar2->value();
    const double h = g / 20;
    const auto rot = [alphaDeg](double x, double y) { return Rotated({x, y}, PlaneFoot, alphaDeg); };
    const WorldPoint centre = rot(4, -10 + h / 2);
    double left = xl, right = xr, bottom = yu, top = yo;
    const double alpha = alphaDeg * Pi / 180;
    // Room under the normal force's tip for its name, which stands below the tip (on a flat plane, low down).
    const WorldPoint normal = rot(4, -10 + h / 2 - g / 15 * std::cos(alpha));
    for (const WorldPoint p :
         {rot(2, -10), rot(6, -10), rot(6, -10 + h), rot(2, -10 + h), WorldPoint{centre.x, centre.y - g / 15},
          rot(4 - g / 15 * std::sin(alpha), -10 + h / 2), WorldPoint{normal.x, normal.y - InclinedMargin}}) {
        if (p.x < xl) left = std::min(left, p.x - InclinedMargin);
        if (p.x > xr) right = std::max(right, p.x + InclinedMargin);
        if (p.y < yu) bottom = std::min(bottom, p.y - InclinedMargin);
        if (p.y > yo) top = std::max(top, p.y + InclinedMargin);
    }
    const double span = std::max(right - left, top - bottom);
    xl = left;
    yu = bottom;
    xr = left + span;
    yo = bottom + span;
}

// ---- buoyancy: the liquid's surface at y = 0, a body 10 wide and 6 high

// The two forces at one scale: the larger one's arrow is this long (world units), the other as much shorter as its
// force is smaller. The weight hangs from the body's bottom, the buoyant force stands on its top.
constexpr double BuoyancyLongestArrow = 3.5;
// World units kept free under the weight's tip for its name, where the picture grows to hold it.
constexpr double BuoyancyMargin = 1;
constexpr int BuoyancyLetterGap = 3; // px between an arrow head and its letter
constexpr int BuoyancyLetterSize = 10;

// The densities as the sliders set them, and the arrows' length per kg/dm³.
struct TBuoyancyView {
    double Liquid, Body;
    TBuoyancy B;
    double UnitsPerDensity;
};

TBuoyancyView BuoyancyView(const TBuoyantForceWindow& form) {
    TBuoyancyView v;
    v.Liquid = form.ScrollBar1->value() / 100.0;
    v.Body = form.ScrollBar2->value() / 100.0;
    v.B = Buoyancy(v.Body, v.Liquid);
    v.UnitsPerDensity = BuoyancyLongestArrow / std::max(v.Body, v.Liquid);
    return v;
}

// The picture reaches down past the weight's tip: a hovering or sinking body hangs low in the liquid.
void BuoyancyWorldWindow(double& /*xl*/, double& /*xr*/, double& yu, double& /*yo*/) {
    const auto* form = dynamic_cast<const TBuoyantForceWindow*>(OpenSimulationForm());
    if (!form) return;
    const TBuoyancyView v = BuoyancyView(*form);
    yu = std::min(yu, -v.B.Depth - v.UnitsPerDensity * v.Body - BuoyancyMargin);
}

void BuoyancyScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TBuoyantForceWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const TBuoyancyView view = BuoyancyView(*form);
    LiquidDensity = view.Liquid;
    BodyDensity = view.Body;
    const TBuoyancy& b = view.B;
    SetLabel(form->Label9, ResultText(LiquidDensity, 2) + QStringLiteral(" kg/dm³"));
    SetLabel(form->Label10, ResultText(BodyDensity, 2) + QStringLiteral(" kg/dm³"));

    // The liquid fills the picture below its surface, which a low body widens.
    c.Pen.Color = clBlack;
    const double left = std::min(-10.0, XL), right = std::max(10.0, XR), floor = std::min(-10.0, YU);
    FilledPolygon(c, {{left, 0}, {right, 0}, {right, floor}, {left, floor}}, clBlue);
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;

    SetLabel(form->Label4, ResultText(b.Weight, 0));
    SetLabel(form->Label2, ResultText(b.BuoyantForce, 0));
    SetLabel(form->Label6, b.Ratio < 1 ? ResultText(b.Ratio * 100, 2) + QStringLiteral(" %") : QStringLiteral("100 %"));
    SetLabel(form->Label12, ResultText(b.Mass, 2));
    struct TVerdict {
        const char* State;
        const char* Forces;
        int Left; // px left of the body's centre line
    };
    constexpr TVerdict Floats{"Body floats", "F > G", 57}, Hovers{"Body hovers", "F = G", 51},
        Sinks{"Body sinks", "F < G", 40};
    const TVerdict& v = b.Ratio < 1 ? Floats : (b.Ratio == 1 ? Hovers : Sinks);
    SetLabel(form->Label13, QString::fromLatin1(v.State));
    SetLabel(form->Label14, QString::fromLatin1(v.Forces));

    const double d = b.Depth;
    FilledPolygon(c, {{-5, 6 - d}, {5, 6 - d}, {5, -d}, {-5, -d}}, clYellow);
    c.Brush.Style = bsClear;
    const WorldPoint weightFrom{0, -d}, weightTip{0, -d - view.UnitsPerDensity * BodyDensity};
    const WorldPoint buoyancyFrom{0, 6 - d}, buoyancyTip{0, 6 - d + view.UnitsPerDensity * LiquidDensity};
    Force(c, weightFrom, weightTip, clRed);
    NoteForce(weightFrom, weightTip, b.Weight);
    Force(c, buoyancyFrom, buoyancyTip, clRed);
    NoteForce(buoyancyFrom, buoyancyTip, b.BuoyantForce);

    // The letters stand beside the arrow heads; a short arrow's letter steps off the body's edges and the surface.
    SetSceneFont(c, clBlack, BuoyancyLetterSize, true);
    TNameRoom room(c);
    room.Line({left, 0}, {right, 0});
    for (const double y : {6 - d, -d})
        room.Line({-5, y}, {5, y});
    room.Line({-5, 6 - d}, {-5, -d});
    room.Line({5, 6 - d}, {5, -d});
    room.Arrow(weightFrom, weightTip, ForceHeadLength, ForceHeadHalfWidth);
    room.Arrow(buoyancyFrom, buoyancyTip, ForceHeadLength, ForceHeadHalfWidth);
    const int letterX = Px(0) + ForceHeadHalfWidth + BuoyancyLetterGap;
    const auto letter = [&](QPoint at, const QString& text) {
        at += room.Place(TextInk(at, text, SceneFont, fsBold, BuoyancyLetterSize));
        PixelText(c, at.x(), at.y(), text);
    };
    letter({letterX, Py(weightTip.y) - c.TextHeight(QStringLiteral("G"))}, QStringLiteral("G"));
    letter({letterX, Py(buoyancyTip.y)}, QStringLiteral("F"));
    PixelText(c, 20, 20, QStringLiteral("Air"));
    PixelText(c, 20, 320, QStringLiteral("Liquid"));
    PixelText(c, Px(0) - v.Left, Py(3 - d) - 5, QString::fromLatin1(v.State));
    SetSceneFont(c, clBlack, SceneFontSize, false);
}

// ---- fluids and the spring: labels in bold 8 pt, polygons outlined black

void FluidLabel(TCanvas& c, WorldPoint p, PixelOffset offset, const QString& text) {
    WorldText(c, true, p, offset, text, SceneFontSize, clBlack, fsBold, SceneFont);
}

void FluidLabelAt(TCanvas& c, QPoint topLeft, const QString& text) {
    WorldText(c, false, {double(topLeft.x()), double(topLeft.y())}, {0, 0}, text, SceneFontSize, clBlack, fsBold,
              SceneFont);
}

void VectorSign(TCanvas& c, WorldPoint p, PixelOffset offset) {
    WorldText(c, true, p, offset, QStringLiteral("\u00AE"), SceneFontSize, clBlack, fsBold, QStringLiteral("Symbol"));
    c.Font.Name = SceneFont;
}

void OutlinedPolygon(TCanvas& c, std::initializer_list<WorldPoint> points, TColor fill) {
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    FilledPolygon(c, points, fill);
    c.Brush.Style = bsClear;
}

// A box given corner by corner as (left, top), (left, bottom), (right, bottom), (right, top).
void Box(TCanvas& c, double left, double bottom, double right, double top, TColor fill) {
    WorldQuad(c, {left, top}, {left, bottom}, {right, bottom}, {right, top}, fill, clBlack);
}

// A text's top row for its ink to sit centred on the pixel row y.
int InkCentredTop(int y, const QString& text) {
    const QRect ink = TextInk({0, 0}, text);
    return y - (ink.top() + ink.bottom() + 1) / 2;
}

// The hydraulic machine's heights (walls, pistons, loads and the pistons' travel) are given in the window's units;
// each stands this many world units high, so that the press drawn at one scale keeps its shape, a vessel about as
// high as it is wide.
constexpr double HydraulicRise = 2.25;

void LoadName(TCanvas& c, double bottom, double mass, const QString& name, double centre) {
    FluidLabelAt(c, {Px(centre) - 8, InkCentredTop(Py(HydraulicRise * (bottom + mass / 400)), name)}, name);
}

// The forces of the liquid on the pistons, as long as the loads' weights they bear, at one scale: window units of
// arrow per kg of load. The heaviest load's arrow stays in its cylinder above the channel's floor, the lightest keeps
// a shaft beside its head.
constexpr double HydraulicArrowPerKg = 1.6 / 300;

void HydraulicScene(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const auto at = [](double x, double y) { return WorldPoint{x, HydraulicRise * y}; };
    const double e1 = PistonWidth1, e2 = PistonWidth2;
    // The left piston rises by s, the right one sinks by s2 (equal volumes).
    const double s = PistonShift, s2 = PistonShift2;
    // The names keep off the walls, the pistons and the arrows.
    TNameRoom room(c);
    const auto outlined = [&](std::initializer_list<WorldPoint> points, TColor fill) {
        OutlinedPolygon(c, points, fill);
        const WorldPoint* p = points.begin();
        for (std::size_t i = 0; i < points.size(); ++i)
            room.Line(p[i], p[(i + 1) % points.size()]);
    };
    c.Pen.Width = 1;
    outlined({at(-5.5 - e1, 7), at(-6.5 - e1, 7), at(-6.5 - e1, 1), at(6.5 + e2, 1), at(6.5 + e2, 7), at(5.5 + e2, 7),
              at(5.5 + e2, 6.75), at(6 + e2, 6.75), at(6 + e2, 1.25), at(-6 - e1, 1.25), at(-6 - e1, 6.75),
              at(-5.5 - e1, 6.75)},
             clBlue);
    outlined({at(-4.5 + e1, 7), at(-4.5 + e1, 6.75), at(-4 + e1, 6.75), at(-4 + e1, 2.75), at(4 - e2, 2.75),
              at(4 - e2, 6.75), at(4.5 - e2, 6.75), at(4.5 - e2, 7), at(3.5 - e2, 7), at(3.5 - e2, 3), at(-3.5 + e1, 3),
              at(-3.5 + e1, 7)},
             clBlue);

    const auto box = [&c, &room](double left, double bottom, double right, double top, TColor fill) {
        Box(c, left, HydraulicRise * bottom, right, HydraulicRise * top, fill);
        room.Keep(QRect(PixelOf({left, HydraulicRise * top}), PixelOf({right, HydraulicRise * bottom})).normalized());
    };
    box(-6 - e1, 4.5 + s, -4 + e1, 5.25 + s, clYellow);
    box(4 - e2, 4.5 - s2, 6 + e2, 5.25 - s2, clYellow);

    // The weights keep their 2-unit width whatever the piston's.
    const auto weight = [&box](double centre, double bottom, double mass) {
        const double top = bottom + mass / 200;
        box(centre - 1, bottom, centre + 1, top, clGreen);
        box(centre - 0.2, top, centre + 0.2, top + 0.2, clGreen);
        box(centre - 0.8, top + 0.2, centre + 0.8, top + 0.4, clGreen);
    };
    weight(-5, 5.25 + s, PistonMass1);
    weight(5, 5.25 - s2, PistonMass2);

    OutlinedPolygon(c,
                    {at(-6 - e1, 4.55 + s), at(-6 - e1, 1.25), at(6 + e2, 1.25), at(6 + e2, 4.55 - s2),
                     at(4 - e2, 4.55 - s2), at(4 - e2, 2.75), at(-4 + e1, 2.75), at(-4 + e1, 4.55 + s)},
                    clAqua);

    FluidLabel(c, at(-5, 5.25 + s), {-8, 7}, QStringLiteral("A1"));
    FluidLabel(c, at(5, 5.25 - s2), {-8, 7}, QStringLiteral("A2"));
    // A load's name stands in the middle of its weight's body, off the body's edges even at the lightest load.
    LoadName(c, 5.25 + s, PistonMass1, QStringLiteral("m1"), -5);
    LoadName(c, 5.25 - s2, PistonMass2, QStringLiteral("m2"), 5);
    // Each arrow ends at its piston's underside; its name, with the vector sign over it, under its foot.
    const auto force = [&](double x, double underside, double mass, const QString& name) {
        const WorldPoint tip = at(x, underside), foot = at(x, underside - HydraulicArrowPerKg * mass);
        Force(c, foot, tip, clRed);
        NoteForce(foot, tip, mass * StandardGravity);
        room.DrawnArrow(foot, tip);
        const QPoint nameAt = PixelOf(foot) + QPoint(-8, 15), signAt = PixelOf(foot) + QPoint(-8, 5);
        const QString sign = QStringLiteral("\u00AE");
        const QPoint move = room.Place(TextInk(nameAt, name) | TextInk(signAt, sign, QStringLiteral("Symbol")));
        FluidLabelAt(c, nameAt + move, name);
        WorldText(c, false, {double(signAt.x() + move.x()), double(signAt.y() + move.y())}, {0, 0}, sign, SceneFontSize,
                  clBlack, fsBold, QStringLiteral("Symbol"));
        c.Font.Name = SceneFont;
    };
    force(-5, 4.55 + s, PistonMass1, QStringLiteral("F1"));
    force(5, 4.55 - s2, PistonMass2, QStringLiteral("F2"));
}

constexpr double PipeAxis = 4;
// The height in the picture from which the heads are drawn, above the break marks of the tubes.
constexpr double HeadBase = 11;
constexpr uint8_t DimensionHeadLength = 9;
constexpr uint8_t DimensionHalfWidth = 3;
constexpr int DimensionNameGap = 2; // px of background between a dimension's lines and its name
// The end tube's dimension arrow, right of the total-head tube (9.3) by the width of its name and the gaps.
constexpr double DimensionX = 10.1;

// Lengths along the pipe, which measure nothing (the marker positions -10 .. 10 and the places of the tubes), are
// given in sketch units, each drawn this many world units long: at one scale with the heads and diameters the
// picture keeps its shape.
constexpr double FlowAlong = 3;

WorldPoint FlowAt(double x, double y) {
    return {FlowAlong * x, y};
}

// A break mark where a tube is shown cut: a white band with zigzag edges and two black zigzags.
void BreakMark(TCanvas& c, double x, double bandShift, double lowZig, double highZig) {
    c.Pen.Color = clWhite;
    FilledPolygon(c,
                  {FlowAt(x, 6.1 + bandShift), FlowAt(x + 0.2, 6.3 + bandShift), FlowAt(x + 0.4, 6.1 + bandShift),
                   FlowAt(x + 0.6, 6.3 + bandShift), FlowAt(x + 0.6, 6.1 + bandShift), FlowAt(x + 0.4, 5.9 + bandShift),
                   FlowAt(x + 0.2, 6.1 + bandShift), FlowAt(x, 5.9 + bandShift)},
                  clWhite);
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    for (const double y : {lowZig, highZig}) {
        const QPoint start = PixelOf(FlowAt(x, y));
        c.MoveTo(start.x(), start.y());
        for (const WorldPoint p : {FlowAt(x + 0.2, y + 0.2), FlowAt(x + 0.4, y), FlowAt(x + 0.6, y + 0.2)})
            c.LineTo(Px(p.x), Py(p.y));
    }
}

void IdealFlowScene(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const double d1 = FlowDiameter1, d2 = FlowDiameter2;
    // Heads on one scale (a world unit per metre) above the level where the tubes are shown cut: each standpipe
    // its own pressure head, the end tube and the level energy line the total head.
    const double h = TotalHead / 100;
    const double level1 = HeadBase + FlowPressureHead1 / 100, level2 = HeadBase + FlowPressureHead2 / 100;
    const double r1 = d1 / 2, r2 = d2 / 2;
    c.Pen.Width = 1;
    OutlinedPolygon(c,
                    {FlowAt(-9, PipeAxis + r1), FlowAt(-9, PipeAxis - r1), FlowAt(-2, PipeAxis - r1),
                     FlowAt(2, PipeAxis - r2), FlowAt(8, PipeAxis - r2), FlowAt(8, PipeAxis + r2),
                     FlowAt(6.3, PipeAxis + r2), FlowAt(6.3, level2), FlowAt(5.7, level2), FlowAt(5.7, PipeAxis + r2),
                     FlowAt(2, PipeAxis + r2), FlowAt(-2, PipeAxis + r1), FlowAt(-4.7, PipeAxis + r1),
                     FlowAt(-4.7, level1), FlowAt(-5.3, level1), FlowAt(-5.3, PipeAxis + r1)},
                    clBlue);

    // Seven streamlines across each pipe, bent through the cone.
    for (int i = 1; i < int(FlowMarkers.size()); ++i) {
        const double x = FlowMarkers[i];
        for (int j = 1; j <= 7; ++j) {
            const double yn = PipeAxis + r1 - (j / 4.0) * r1;
            const double yw = PipeAxis + r2 - (j / 4.0) * r2;
            if (x >= -9 && x < -2) WorldLine(c, FlowAt(x, yn), FlowAt(x + 0.5, yn), clBlack);
            if (x >= 1.5 && x < 7.5) WorldLine(c, FlowAt(x, yw), FlowAt(x + 0.5, yw), clBlack);
            if (x >= -2 && x <= 1.5) {
                const auto y = [yn, yw](double u) { return yn + (yw - yn) * (u + 2) / 4; };
                WorldLine(c, FlowAt(x, y(x)), FlowAt(x + 0.5, y(x + 0.5)), clBlack);
            }
        }
    }

    c.Pen.Style = psDash;
    WorldLine(c, FlowAt(-4.7, level1), FlowAt(5.7, level2), clBlack);
    WorldLine(c, FlowAt(-9, HeadBase + h), FlowAt(8.7, HeadBase + h), clBlack);
    c.Pen.Style = psSolid;

    FluidLabel(c, FlowAt(-6.3, 18), {0, -2}, QStringLiteral("vh1"));
    FluidLabel(c, FlowAt(4.7, 18), {0, -2}, QStringLiteral("vh2"));
    FluidLabel(c, FlowAt(9.6, HeadBase + h), {-6, 0}, QStringLiteral("th"));
    FluidLabel(c, FlowAt(-6.3, level1), {0, 0}, QStringLiteral("ph1"));
    FluidLabel(c, FlowAt(4.7, level2), {0, 5}, QStringLiteral("ph2"));
    // Between the end tube and its dimension arrow, in the middle of the arrow's upper half; where a small
    // diameter leaves no room for it there, just above the upper extension line.
    {
        const QString name = QStringLiteral("d2");
        const QRect ink = TextInk({0, 0}, name);
        const int axisY = Py(PipeAxis), extensionY = Py(PipeAxis + r2);
        int inkTop = (axisY + extensionY + 1) / 2 - ink.height() / 2;
        if (inkTop - extensionY <= DimensionNameGap || axisY - (inkTop + ink.height() - 1) <= DimensionNameGap)
            inkTop = extensionY - DimensionNameGap - ink.height();
        FluidLabelAt(
            c,
            {Px(FlowAlong * DimensionX) - DimensionHalfWidth - DimensionNameGap - ink.right() - 1, inkTop - ink.top()},
            name);
    }
    FluidLabel(c, FlowAt(-8, 7), {-20, -10}, QStringLiteral("d1"));

    Force(c, FlowAt(-8, 8), FlowAt(-8, 5), clRed, DimensionHeadLength, DimensionHalfWidth);
    Force(c, FlowAt(-8, -4), FlowAt(-8, 3), clRed, DimensionHeadLength, DimensionHalfWidth);
    c.Pen.Style = psDash;
    WorldLine(c, FlowAt(7, PipeAxis + r2), FlowAt(12, PipeAxis + r2), clBlack);
    WorldLine(c, FlowAt(7, PipeAxis - r2), FlowAt(12, PipeAxis - r2), clBlack);
    Force(c, FlowAt(DimensionX, PipeAxis + r2), FlowAt(DimensionX, PipeAxis - r2), clRed, DimensionHeadLength,
          DimensionHalfWidth, true);
    c.Pen.Style = psSolid;

    for (const auto& [from, to] :
         std::initializer_list<std::pair<WorldPoint, WorldPoint>>{{FlowAt(7.5, 4.6), FlowAt(8.7, 4.6)},
                                                                  {FlowAt(8.7, 4.6), FlowAt(8.7, 21)},
                                                                  {FlowAt(9.3, 3.4), FlowAt(9.3, 21)},
                                                                  {FlowAt(7.5, 3.4), FlowAt(9.3, 3.4)},
                                                                  {FlowAt(-5.3, PipeAxis + r1), FlowAt(-5.3, 21)},
                                                                  {FlowAt(-4.7, PipeAxis + r1), FlowAt(-4.7, 21)},
                                                                  {FlowAt(5.7, PipeAxis + r2), FlowAt(5.7, 21)},
                                                                  {FlowAt(6.3, PipeAxis + r2), FlowAt(6.3, 21)}})
        WorldLine(c, from, to, clBlack);

    OutlinedPolygon(c,
                    {FlowAt(8, 3.4), FlowAt(9.3, 3.4), FlowAt(9.3, HeadBase + h), FlowAt(8.7, HeadBase + h),
                     FlowAt(8.7, 4.6), FlowAt(8, 4.6)},
                    clBlue);

    c.Pen.Style = psDashDot;
    WorldLine(c, FlowAt(-9.5, PipeAxis), FlowAt(9.8, PipeAxis), clRed);
    c.Pen.Style = psSolid;

    BreakMark(c, -5.3, 0, 5.8, 6.2);
    BreakMark(c, 5.7, r2 - 1, r2 + 4.9, r2 + 5.2);
    BreakMark(c, 8.7, 0, 5.8, 6.2);
}

// ---- Hooke's law: the elongation-force line (scene box) and the spring beside a ruler (PaintBox5)

constexpr int HookeGridLines = 10; // grid lines across the diagram, as the picture draws them
constexpr int HookeDotRadius = 4;
// Where the force axis's caption belongs: its top-left corner this far left of the box's right edge and above its
// bottom edge, in the last cell of the grid over the axis's right end.
constexpr QPoint ForceCaptionPlace(50, 39);

void HookeCurve(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const int curveStep = 1; // every pixel column
    c.Pen.Color = clBlack;
    QPoint first, last;
    for (int column = 0; column <= frame.PlotWidth + 3; column += curveStep) {
        const double weight = column * ScaleX + XL;
        const double centimetres = weight / HookeConstant * 100;
        const int row = CanvasCoord((frame.YO - centimetres) / ScaleY);
        if (column == 0) {
            c.MoveTo(column, row);
            first = {column, row};
        } else {
            c.LineTo(column, row);
        }
        last = {column, row};
    }
    const WorldPoint state{StandardGravity * HookeMass, 100 * HookeExtension};
    WorldCirclePx(c, state, HookeDotRadius, bsSolid, clYellow, clBlack);

    // The force axis's caption goes to the free place nearest to its own in the plot, off the grid, the line
    // (which a stiff spring lays through that place) and the dot.
    const auto* form = dynamic_cast<const THookesLawWindow*>(OpenSimulationForm());
    if (!form) return;
    TNameRoom room(c);
    room.PlotGrid(frame, HookeGridLines);
    room.TTextRoom::Line(first, last);
    room.Body(state, HookeDotRadius);
    const QString caption = QStringLiteral("G[N]");
    const QPoint at(form->Paintbox2->Width() - ForceCaptionPlace.x() - ReadOutLeft,
                    form->Paintbox2->Height() - ForceCaptionPlace.y() - ReadOutTop);
    FluidLabelAt(c, at + room.Place(TextInk(at, caption)), caption);
}

constexpr double RulerZero = 30;
constexpr double CoilTop = 36;
// Pixels at least between the tops of "F" and "G" beside the box, room for "G"'s vector sign between them.
constexpr int HookeNameSpacing = 20;
constexpr int HookeNameAside = 4; // px between the box and its name standing beside it
constexpr double HookeArrowPerKg = 10;
constexpr int HookeLeastArrow = ForceHeadLength + 6; // px

void HookeSketch(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const double m = HookeMass;
    const double cm = 100 * HookeExtension;

    // The ruler stands far enough left of the mass for its name to fit between them.
    constexpr double RulerX = 1.5, LongTick = 1.8, ShortTick = 1, NumberX = 2;
    WorldLine(c, {RulerX, RulerZero}, {RulerX, 0}, clRed);
    for (int i = 0; i <= 30; ++i) {
        if (i % 5 == 0) {
            WorldLine(c, {RulerX - LongTick, double(i)}, {RulerX, double(i)}, clRed);
            FluidLabel(c, {RulerX - NumberX, double(i)}, {-15, i == 0 ? -10 : -6}, QString::number(30 - i));
        } else {
            WorldLine(c, {RulerX - ShortTick, double(i)}, {RulerX, double(i)}, clRed);
        }
    }

    const double yt = RulerZero - cm;
    const double yb = yt - 8 * m;
    Box(c, 4, yb, 7, yt, clGreen);

    // The coil: ten strokes of half-turn height q, stretched by the elongation.
    const double q = -0.4 - 0.1 * cm;
    WorldLine(c, {5.5, yt}, {5.5, CoilTop + 10 * q}, clBlue);
    WorldLine(c, {5.5, CoilTop}, {5.5, 39}, clBlue);
    WorldLine(c, {4.5, CoilTop}, {5.5, CoilTop}, clBlue);
    for (int k = 1; k <= 9; k += 2) {
        WorldLine(c, {6.5, CoilTop + k * q}, {4.5, CoilTop + (k - 1) * q}, clBlue);
        WorldLine(c, {6.5, CoilTop + k * q}, {4.5, CoilTop + (k + 1) * q}, clBlue);
    }
    WorldLine(c, {5.5, CoilTop + 10 * q}, {4.5, CoilTop + 10 * q}, clBlue);

    Box(c, 3.5, 39, 7.5, 40, clGreen);

    FluidLabel(c, {3.5, CoilTop + 6 * q}, {0, -10}, QStringLiteral("k"));
    // The force arrows first. Both forces are the weight m g, at one scale: 10 units of arrow per kg, and for a
    // light mass the shortest arrow that still shows its shaft beside its head.
    const double length = std::max(HookeArrowPerKg * m, HookeLeastArrow * ScaleY);
    TNameRoom room(c);
    for (const double end : {yt + length, yb - length}) {
        const WorldPoint from{5.5, end > yt ? yt : yb};
        Force(c, from, {5.5, end}, clRed);
        NoteForce(from, {5.5, end}, m * StandardGravity);
        room.DrawnArrow(from, {5.5, end});
    }
    room.Line({4, yt}, {7, yt});
    room.Line({4, yb}, {7, yb});
    room.Line({4, yt}, {4, yb});
    room.Line({7, yt}, {7, yb});
    // "m" in the middle of the mass; where a light mass leaves it no room off the box's edges and the arrow
    // heads, left of the box.
    const QString massName = QStringLiteral("m");
    const int nameTop = InkCentredTop((Py(yt) + Py(yb)) / 2, massName);
    const QPoint inside(Px(5.5) - 6, nameTop);
    const QRect ink = TextInk(inside, massName);
    if (room.Free(ink))
        FluidLabelAt(c, inside, massName);
    else
        FluidLabelAt(c, {Px(4) - HookeNameAside - ink.width() - (ink.left() - inside.x()), nameTop}, massName);

    // "F" beside the middle of its arrow above the box, "G" beside that of its arrow below; a light mass brings
    // them so near that "G"'s vector sign would touch "F": then they part evenly.
    int shift = std::max(0, HookeNameSpacing - (Py(yb - length / 2) - Py(yt + length / 2)));
    FluidLabel(c, {7, yt + length / 2}, {5, -(shift / 2)}, QStringLiteral("F"));
    VectorSign(c, {7, yt + length / 2}, {0, -12 - shift / 2});
    shift -= shift / 2;
    FluidLabel(c, {7, yb - length / 2}, {5, shift}, QStringLiteral("G"));
    VectorSign(c, {7, yb - length / 2}, {4, shift - 12});
}

void HookeScene(const SceneFrame& frame) {
    if (frame.Selector == 1)
        HookeCurve(frame);
    else if (frame.Selector == 2)
        HookeSketch(frame);
}

// ---------------------------------------------------------------------------------------------------------
// Uniform motion: the landscape, the car on the road and the black road band under it. The scene layer sits
// at the picture's own origin (plot origin (0, 20)), so its origin is the composed one.

// The landscape is a picture of its own: the road and the car stand at its rows, counted in pixels from the world
// window's top.
constexpr int RoadTopRow = 76, RoadBottomRow = 80, CarTopRow = 33;

void UniformMotionPictures(const SceneFrame& frame) {
    const auto* form = dynamic_cast<const TUniformMotionWindow*>(OpenSimulationForm());
    if (!form) return;
    const QImage* landscape = ScenePicture(QStringLiteral("Landschaft.bmp"));
    if (!landscape) return;
    frame.Canvas.Draw(0, 0, *landscape);
    const QImage* car = ScenePicture(QStringLiteral("Wagen.bmp"));
    if (!car) return;
    // The car picture ends at the car's front, 0.8 ahead of BodyX1 moved by the start mark.
    constexpr int CarPictureWidth = 100;
    const int x = CanvasCoord((form->Scr_Weg->value() + BodyX1 + 0.8) / ScaleX + frame.OriginX) - CarPictureWidth;
    const int y = CanvasCoord(frame.OriginY - YO / ScaleY + CarTopRow);
    DrawTransparentBitmap(frame.Canvas, x, y, clWhite, *car);
}

void UniformMotionScene(const SceneFrame& frame) {
    const double top = YO - RoadTopRow * ScaleY, bottom = YO - RoadBottomRow * ScaleY;
    WorldQuad(frame.Canvas, {-14.4, top}, {-14.4, bottom}, {14.4, bottom}, {14.4, top}, clBlack, clBlack);
}

// ---------------------------------------------------------------------------------------------------------
// Linear momentum: two carts on a track, each with a load that grows with its mass; at rest the velocity
// arrows grow with the speeds.

const QString Arrow = QString(QChar(0xAE)); // a right arrow in the Symbol font: the vector sign

void SymbolText(TCanvas& c, WorldPoint p, PixelOffset offset, const QString& text, TColor color = clBlack) {
    WorldText(c, true, p, offset, text, SceneFontSize, color, fsBold, QStringLiteral("Symbol"));
    c.Font.Name = SceneFont;
}

void Cart(TCanvas& c, double left, double centre, double wheel, double otherWheel, int massPosition, TColor tray) {
    c.Pen.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = tray;
    const WorldPoint shape[] = {{left, 6.2},       {left + 2.8, 6.2}, {left + 2.8, 7}, {left + 2.6, 7},
                                {left + 2.6, 6.8}, {left + 0.2, 6.8}, {left + 0.2, 7}, {left, 7}};
    QPolygon polygon;
    for (const WorldPoint& p : shape)
        polygon << QPoint(WorldToPixelX(p.x), WorldToPixelY(p.y));
    c.Polygon(polygon);
    const double w = massPosition / 200.0 + 0.5;
    const double h = massPosition / 200.0 + 1.0;
    WorldQuad(c, {centre - w, 6.8}, {centre + w, 6.8}, {centre + w, 6.8 + h}, {centre - w, 6.8 + h}, clRed, clBlack);
    for (const double x : {wheel, otherWheel}) {
        WorldCirclePx(c, {x, 6}, 8, bsSolid, clGreen, clBlack);
        WorldCirclePx(c, {x, 6}, 4, bsSolid, clGreen, clBlack);
    }
}

// Pixels from a load's top to the top of its mass name.
constexpr int MassNameRise = 16;

void LinearMomentumScene(const SceneFrame& frame) {
    const auto* form = dynamic_cast<const TLinearMomentumWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const double c1 = BodyX1 - 1.0;
    const double c2 = BodyX2 + 1.0;
    const int m1 = form->Scr_M1->value();
    const int m2 = form->Scr_M2->value();
    Cart(c, BodyX1 - 2.4, c1, BodyX1, BodyX1 - 2.0, m1, clYellow);
    Cart(c, BodyX2 - 0.4, c2, BodyX2, BodyX2 + 2.0, m2, clLime);

    WorldQuad(c, {-12.6, 5.6}, {-12.6, 5.0}, {12.6, 5.0}, {12.6, 5.6}, clBlack, clBlack);
    WorldQuad(c, {-12.6, 5.6}, {-12.4, 5.6}, {-12.4, 8}, {-12.6, 8}, clBlack, clBlack);
    WorldQuad(c, {12.6, 5.6}, {12.4, 5.6}, {12.4, 8}, {12.6, 8}, clBlack, clBlack);

    // The velocities before the collision, while no collision has been shown.
    if (SimStopped && !form->ShowsAfterCollision()) {
        // The arrows grow with the speeds, 5 m/s drawn 1.43 world units (about 25 px) long.
        constexpr double SliderPerUnit = 35;
        const double s1 = form->Scr_V1->value() / SliderPerUnit;
        const double s2 = form->Scr_V2->value() / SliderPerUnit;
        const double y1 = 7.2 + m1 / 200.0;
        const double y2 = 7.2 + m2 / 200.0;
        if (s1 >= 0.1) DrawArrow(false, false, c, c1, c1 + s1, y1, y1, 3, 8, clBlue, clBlack, 1, true, true, psSolid);
        if (s2 >= 0.1) DrawArrow(false, false, c, c2, c2 - s2, y2, y2, 3, 8, clBlue, clBlack, 1, true, true, psSolid);
        Text(c, {c1 + s1, 8.2}, {0, -5}, QStringLiteral("v"));
        Text(c, {c1 + s1, 8.2}, {8, 0}, QStringLiteral("1"));
        SymbolText(c, {c1 + s1, 8.2}, {0, -15}, Arrow);
        Text(c, {c2 - s2, 8.2}, {-20, -5}, QStringLiteral("v"));
        Text(c, {c2 - s2, 8.2}, {-12, 0}, QStringLiteral("2"));
        SymbolText(c, {c2 - s2, 8.2}, {-20, -15}, Arrow);
    }
    c.Brush.Style = bsClear;
    // The index starts a pixel right of the m's last inked column, so the two never touch whatever the face.
    c.Font.Name = SceneFont;
    c.Font.Size = SceneFontSize;
    c.Font.Style |= fsBold;
    const int indexX = QFontMetrics(c.QtFont()).tightBoundingRect(QStringLiteral("m")).right() + 2;
    c.Font.Style &= ~fsBold;
    // The mass names stand above the loads (as high as the load makes them), clear of the velocity arrows.
    for (const auto& [centre, mass, index] : {std::tuple{c1, m1, "1"}, std::tuple{c2, m2, "2"}}) {
        const WorldPoint top{centre, 6.8 + mass / 200.0 + 1.0};
        Text(c, top, {-6, -MassNameRise}, QStringLiteral("m"));
        Text(c, top, {-6 + indexX, -MassNameRise + 5}, QString::fromLatin1(index));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Motion diagrams: the five-segment motion as a diagram over time (selector 1) and as a body on a number
// line (selector 2).

constexpr uint8_t MotionHeadLength = 15, MotionHeadHalfWidth = 5;
constexpr uint8_t NewtonHeadLength = 10, NewtonHeadHalfWidth = 3;
const char* const CornerLetters[] = {"A", "B", "C", "D", "E", "F"};
// The vector arrow over a letter, as a separate glyph.
const QString VectorArrow = QStringLiteral("→");

void MotionArrow(TCanvas& c, WorldPoint from, WorldPoint to, TColor fill) {
    DrawArrow(false, false, c, from.x, to.x, from.y, to.y, MotionHeadHalfWidth, MotionHeadLength, fill, clBlack, 1,
              true, true, psSolid);
}

constexpr int MotionGridLines = 10; // grid lines across the diagram, as the picture draws them

void MotionDiagramCurve(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const auto& corners = MotionCorners(MotionDiagramMode == 1 ? 1 : 0);
    const auto corner = [&](int k) { return WorldPoint{double(k * MotionStepsPerSegment), corners[k]}; };
    // Each corner's letter goes to the free place nearest to where it belongs: off the grid, the segments, the
    // dots and the arrow of the step just made.
    TNameRoom room(c);
    room.PlotGrid(frame, MotionGridLines);
    for (int k = 0; k < MotionSegments; ++k) {
        WorldLine(c, corner(k), corner(k + 1), clBlue);
        room.Line(corner(k), corner(k + 1));
    }
    constexpr int DotRadius = 4;
    for (int k = 0; k <= MotionSegments; ++k) {
        WorldCirclePx(c, corner(k), DotRadius, bsSolid, clYellow, clBlack);
        room.Body(corner(k), DotRadius);
    }
    // The step just made, over the dots; its head as drawn.
    if (MotionX < MotionSteps) {
        const WorldPoint from{MotionPrevX, MotionPrevValue}, to{MotionX, MotionValue};
        MotionArrow(c, from, to, clRed);
        room.DrawnArrow(from, to);
    }
    for (int k = 0; k <= MotionSegments; ++k) {
        const QString letter = QLatin1String(CornerLetters[k]);
        const PixelOffset offset = k == MotionSegments ? PixelOffset{-15, -5} : PixelOffset{10, -5};
        const QPoint at = PixelOf(corner(k)) + QPoint(offset.x, offset.y);
        const QPoint place = at + room.Place(TextInk(at, letter));
        WorldText(c, false, {double(place.x()), double(place.y())}, {0, 0}, letter, SceneFontSize, clBlack, fsBold,
                  SceneFont);
    }
}

void NumberLineScale(TCanvas& c) {
    struct TTick {
        int X;
        int Shift; // centres the number under its tick
    };
    constexpr TTick ticks[] = {{-150, -11}, {-100, -12}, {-50, -8}, {0, -4}, {50, -8}, {100, -12}, {150, -12}};
    for (const TTick& tick : ticks) {
        WorldLine(c, {double(tick.X), -0.4}, {double(tick.X), -1}, clBlack);
        Text(c, {double(tick.X), 0}, {tick.Shift, 10}, QString::number(tick.X));
    }
}

struct TCornerLetter {
    QPoint At; // top-left, px
    int K;
};

void CornerMark(TCanvas& c, double x, double letterY, int k, int offsetY, std::vector<TCornerLetter>& letters) {
    WorldLine(c, {x, 0}, {x, 4}, clBlue);
    letters.push_back({PixelOf({x, letterY}) + QPoint(-3, offsetY), k});
}

// The letters of the marks reached, over their marks; where two marks stand close side by side (the positions
// of the velocity run at C and D), the left letter steps left until the two keep a word's space.
void DrawCornerLetters(TCanvas& c, std::vector<TCornerLetter> letters) {
    std::vector<std::size_t> rightFirst(letters.size());
    std::iota(rightFirst.begin(), rightFirst.end(), std::size_t{0});
    std::stable_sort(rightFirst.begin(), rightFirst.end(),
                     [&](std::size_t a, std::size_t b) { return letters[a].At.x() > letters[b].At.x(); });
    std::vector<QRect> placed;
    for (const std::size_t i : rightFirst) {
        const QString letter = QLatin1String(CornerLetters[letters[i].K]);
        QRect ink = TextInk(letters[i].At, letter);
        for (const QRect& other : placed) {
            if (ink.top() > other.bottom() || other.top() > ink.bottom()) continue;
            const int shift = ink.right() + 2 * NameSpacing + 1 - other.left();
            if (shift > 0) {
                letters[i].At.rx() -= shift;
                ink.translate(-shift, 0);
            }
        }
        placed.push_back(ink);
    }
    for (const TCornerLetter& l : letters)
        WorldText(c, false, {double(l.At.x()), double(l.At.y())}, {0, 0}, QLatin1String(CornerLetters[l.K]),
                  SceneFontSize, clBlack, fsBold, SceneFont);
}

void MotionDiagramScale(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const double t = MotionX;
    WorldQuad(c, {-160, -0.4}, {160, -0.4}, {160, 0}, {-160, 0}, clPurple, clBlack);
    if (MotionDiagramMode != 1) {
        const double s = MotionValue;
        WorldQuad(c, {s, 2}, {s + 20, 2}, {s + 20, 0}, {s, 0}, clGreen, clBlack);
        NumberLineScale(c);
        const auto& corners = MotionCorners(0);
        std::vector<TCornerLetter> letters;
        for (int k = 0; k <= MotionSegments; ++k) {
            const bool reached = k == 0                ? t >= 0
                                 : k == MotionSegments ? t == MotionSteps
                                                       : t > k * MotionStepsPerSegment;
            if (!reached) continue;
            // F ends where B stands: its letter goes above B's.
            CornerMark(c, corners[k], 4, k, k == MotionSegments ? -30 : -15, letters);
            // The velocity of the segment that starts here, while the body is on it.
            const bool onSegment = k < MotionSegments &&
                                   (k == 0 ? t <= MotionStepsPerSegment : t <= (k + 1) * MotionStepsPerSegment) &&
                                   t < MotionSteps;
            if (onSegment) {
                const double direction = corners[k + 1] > corners[k] ? 40 : -40;
                MotionArrow(c, {s + 10, 2.5}, {s + 10 + direction, 2.5}, clGreen);
            }
        }
        DrawCornerLetters(c, letters);
        return;
    }
    const double p = MotionDistance;
    WorldLine(c, {130, 8}, {160, 8}, clYellow);
    WorldLine(c, {130, 5}, {160, 5}, clGreen);
    Text(c, {110, 8}, {10, -5}, QStringLiteral("a"));
    Text(c, {110, 8}, {10, -15}, VectorArrow);
    Text(c, {110, 5}, {10, -5}, QStringLiteral("v"));
    Text(c, {110, 5}, {10, -15}, VectorArrow);
    WorldLine(c, {p, 0}, {p, 4}, clGreen);
    MotionArrow(c, {p, 2.5}, {p + 10 * MotionValue, 2.5}, clGreen);
    MotionArrow(c, {p, 4.5}, {p + 30 * MotionAccel, 4.5}, clYellow);
    std::vector<TCornerLetter> letters;
    CornerMark(c, MotionSegmentEnds[0], 5, 0, -15, letters);
    NumberLineScale(c);
    for (int k = 1; k <= MotionSegments; ++k) {
        const bool reached = k == MotionSegments ? t == MotionSteps : t > k * MotionStepsPerSegment;
        if (reached) CornerMark(c, MotionSegmentEnds[k], 5, k, k >= 4 ? -30 : -15, letters);
    }
    DrawCornerLetters(c, letters);
}

// The velocity diagram has a world window and caption of its own.
int MotionDiagramVariant() {
    return MotionDiagramMode == 1 ? 1 : 0;
}

void MotionDiagramScene(const SceneFrame& frame) {
    if (frame.Selector == 1)
        MotionDiagramCurve(frame);
    else if (frame.Selector == 2)
        MotionDiagramScale(frame);
}

// ---------------------------------------------------------------------------------------------------------
// Newton's second law: an Atwood machine. Newton's third law: two carts pulled by a hanging mass.

void NewtonText(TCanvas& c, int x, int y, const QString& text, bool vector) {
    c.Brush.Style = bsClear;
    c.Font.Name = SceneFont;
    c.Font.Style |= fsBold;
    c.TextOut(x, y, text);
    if (vector) c.TextOut(x, y - 10, VectorArrow);
    c.Font.Style &= ~fsBold;
}

// Pixels from the dashed start line down to the top of a name's cell: its vector sign, 10 px higher, clears it.
constexpr int NameBelowStartLine = 12;

void SecondLawScene(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const double s = AtwoodDrop, y2 = AtwoodRise, h = AtwoodMassSize, e = AtwoodExtraSize;
    const double phi = AtwoodAngle * Pi / 180;
    c.Pen.Style = psDash;
    WorldLine(c, {-10, 0}, {10, 0}, clBlack);
    c.Pen.Style = psSolid;
    WorldQuad(c, {-4, 10}, {4, 10}, {4, 9.6}, {-4, 9.6}, clBlue, clBlack);
    WorldQuad(c, {-0.3, 9.6}, {0.3, 9.6}, {0.3, 8}, {-0.3, 8}, clBlue, clBlack);
    WorldCircle(c, {0, 7}, 2, bsSolid, clYellow, clBlack);
    WorldCircle(c, {0, 7}, 0.4, bsSolid, clWhite, clBlack);
    c.Brush.Style = bsClear;
    WorldLine(c, {0, 7}, {-2 * std::cos(Pi / 2 + phi), 7 + 2 * std::sin(Pi / 2 + phi)}, clBlack);
    WorldLine(c, {-2, 7}, {-2, s}, clGreen);
    WorldLine(c, {2, 7}, {2, y2}, clGreen);
    WorldQuad(c, {-2.5, s}, {-1.5, s}, {-1.5, s - h}, {-2.5, s - h}, clGreen, clBlack);
    WorldQuad(c, {1.5, y2}, {2.5, y2}, {2.5, y2 - h}, {1.5, y2 - h}, clGreen, clBlack);
    WorldQuad(c, {1.5, y2 + e}, {2.5, y2 + e}, {2.5, y2}, {1.5, y2}, clRed, clBlack);

    // Weights from the bottoms of the bodies, and the one rope tension pulling both masses up, on one scale.
    const double t = AtwoodTensionSize, w2 = AtwoodHeavyWeightSize;
    const auto force = [&c](WorldPoint from, WorldPoint to, double newtons) {
        MotionArrow(c, from, to, clRed);
        NoteForce(from, to, newtons);
    };
    double m = 0, dm = 0;
    if (const auto* form = dynamic_cast<const TNewtonSecondLawWindow*>(OpenSimulationForm())) {
        m = form->Mass();
        dm = form->ExtraMass();
    }
    force({-2, s - h}, {-2, s - 2 * h}, m * AtwoodGravity);
    force({-2, s}, {-2, s + t}, AtwoodTension(m, dm));
    force({2, y2 - h}, {2, y2 - h - w2}, (m + dm) * AtwoodGravity);
    force({2, y2 + e}, {2, y2 + e + t}, AtwoodTension(m, dm));
    const double a = AtwoodAcceleration, v = AtwoodVelocity;
    if (a > 0)
        DrawArrowAhead(false, false, c, 5, 5, 0, -5 * a, MotionHeadHalfWidth, MotionHeadLength, clBlue, clBlack, 1,
                       true, true, psSolid);
    if (v > 0)
        DrawArrowAhead(false, false, c, 7, 7, 0, -5 * v, MotionHeadHalfWidth, MotionHeadLength, clPurple, clBlack, 1,
                       true, true, psSolid);

    const auto px = [](double x) { return WorldToPixelX(x); };
    const auto py = [](double y) { return WorldToPixelY(y); };
    // A short arrow's name (and its vector sign above it) stays under the dashed start line, beside the arrow.
    const auto nameTop = [&](double length) { return std::max(py(-5 * length) - 10, py(0) + NameBelowStartLine); };
    if (a > 0) NewtonText(c, px(5) + 10, nameTop(a), QStringLiteral("a"), true);
    if (v > 0) NewtonText(c, px(7) + 10, nameTop(v), QStringLiteral("v"), true);
    NewtonText(c, px(-2) - 13, py(s + t) - 15, QStringLiteral("F"), true);
    NewtonText(c, px(2) + 7, py(y2 + e + t) - 15, QStringLiteral("F"), true);
    const int gx = px(-2) - 10, gy = py(s - 2 * h) + 10;
    NewtonText(c, gx, gy, QStringLiteral("m*g"), false);
    NewtonText(c, gx + 5, gy - 10, VectorArrow, false);
    const int x0 = px(2) - 20, y0 = py(y2 - h - w2) + 10;
    NewtonText(c, x0, y0, QStringLiteral("(m+Δm)*g"), false);
    NewtonText(c, x0 + 15, y0 - 10, VectorArrow, false);
}

void NewtonArrow(TCanvas& c, WorldPoint from, WorldPoint to, TColor fill) {
    DrawArrow(false, false, c, from.x, to.x, from.y, to.y, NewtonHeadHalfWidth, NewtonHeadLength, fill, clBlack, 1,
              true, true, psSolid);
}

// World units of the weight's arrow, and at most of each arrow between the carts (half their gap, and a little).
constexpr double ThirdLawWeightLength = 3.5;
constexpr double ThirdLawPairLength = 1.4;
constexpr int RopeClearance = 3; // px between a rope and the arrow of its force

void ThirdLawScene(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const double s = CartDistance, a = CartAcceleration;
    const double P = PullForceArrow, Q = CouplingForceArrow, G = WeightArrow;
    WorldQuad(c, {5.8, 5}, {7, 6.6}, {7.2, 6.6}, {6, 4.5}, clPurple, clBlack);
    WorldQuad(c, {6.9, 2 - s}, {7.9, 2 - s}, {7.9, -s}, {6.9, -s}, clGreen, clBlack);
    WorldQuad(c, {-10, 5}, {6, 5}, {6, 4.5}, {-10, 4.5}, clYellow, clBlack);
    WorldQuad(c, {-10, 4.5}, {5, 4.5}, {5, 3}, {-10, 3}, clYellow, clBlack);
    WorldQuad(c, {s - 9, 8}, {s - 6, 8}, {s - 6, 5}, {s - 9, 5}, clBlue, clBlack);
    WorldQuad(c, {s - 3, 8}, {s, 8}, {s, 5}, {s - 3, 5}, clBlue, clBlack);
    WorldCircle(c, {7, 6.2}, 0.4, bsSolid, clGray, clBlack);
    WorldLine(c, {s - 6, 6.6}, {s - 3, 6.6}, clBlack);
    WorldLine(c, {s, 6.6}, {7, 6.6}, clBlack);
    WorldLine(c, {7.4, 6.2}, {7.4, 2 - s}, clBlack);
    WorldText(c, true, {s - 7.5, 7}, {-10, 0}, QStringLiteral("m2"), 10, clBlack, fsBold, SceneFont);
    WorldText(c, true, {s - 1.5, 7}, {-10, 0}, QStringLiteral("m1"), 10, clBlack, fsBold, SceneFont);

    // The forces at one scale: the weight's arrow as long as the picture holds under the hanging mass at the end of
    // the run, unless the force between the carts would then make their two arrows meet between them.
    const double pairLimit = Q > 0 ? ThirdLawPairLength / Q : std::numeric_limits<double>::infinity();
    const double scale = G > 0 ? std::min(ThirdLawWeightLength / G, pairLimit) : 0;
    const auto force = [&](WorldPoint from, double dx, double dy, double length) {
        const WorldPoint to{from.x + dx * scale * length, from.y + dy * scale * length};
        NewtonArrow(c, from, to, clRed);
        NoteForce(from, to, CartArrowScale * length);
    };
    // The arrows along the ropes run beside them, so that their shafts show.
    const double above = RopeClearance * ScaleY, aside = RopeClearance * ScaleX;
    force({s - 6, 6.6 + above}, 1, 0, Q);
    force({s - 3, 6.6 + above}, -1, 0, Q);
    force({s, 6.6 + above}, 1, 0, P);
    force({7.4 + aside, 2 - s}, 0, 1, P);
    force({7.4, -s}, 0, -1, G);
    NewtonArrow(c, {-5, 2}, {a / 5 - 3, 2}, clWhite);

    struct TMark {
        WorldPoint At;
        PixelOffset Offset;
        const char* Text;
    };
    // A name's index is written right after it, so that the two read as one name; its vector sign after both.
    const TMark marks[] = {
        {{s - 6, 7.5}, {5, -10}, "F"},
        {{s - 6, 7.5}, {12, -6}, "12"},
        {{s - 6, 7.5}, {5, -25}, "→"},
        {{s - 3, 7.5}, {-25, -10}, "F"},
        {{s - 3, 7.5}, {-16, -6}, "21"},
        {{s - 3, 7.5}, {-25, -25}, "→"},
        {{s, 7.5}, {10, -10}, "F"},
        {{s, 7.5}, {18, -5}, "A"},
        {{s, 7.5}, {10, -25}, "→"},
        {{7.4, 2 - s}, {7 + RopeClearance, -20}, "F"},
        {{7.4, 2 - s}, {14 + RopeClearance, -15}, "B"},
        {{7.4, 2 - s}, {7 + RopeClearance, -35}, "→"},
        {{7.4, -s}, {7, 14}, "m*g"},
        {{7.4, -s}, {7, -1}, "→"},
        {{-5.7, 2}, {0, -6}, "a"},
        {{-5.7, 2}, {0, -21}, "→"},
    };
    for (const TMark& m : marks)
        Text(c, m.At, m.Offset, QString::fromUtf8(m.Text));
}

// ---------------------------------------------------------------------------------------------------------
// Free fall: the velocity-time curve of a fall with air resistance, in closed form column by column, and the
// current point of the run. The diagram's limits follow the settings so that the curve stays inside.

void FreeFallScene(const SceneFrame& frame) {
    const auto* form = dynamic_cast<const TFreeFallWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const double k = form->AirResistance();
    c.Pen.Color = clBlack;
    for (int column = 0; column <= frame.PlotWidth + 3; column += int(frame.CurveStep)) {
        const double v = FallAt(column * ScaleX, k).V;
        const int row = CanvasCoord((frame.YO - v) / ScaleY);
        if (column == 0)
            c.MoveTo(column, row);
        else
            c.LineTo(column, row);
    }
    WorldCirclePx(c, {FallTime, FallVelocity}, 4, bsSolid, clGreen, clBlack);
}

void FreeFallWorldWindow(double& /*xl*/, double& xr, double& /*yu*/, double& yo) {
    const auto* form = dynamic_cast<const TFreeFallWindow*>(OpenSimulationForm());
    if (!form) return;
    xr = FallDiagramTime(form->DiagramTime());
    yo = FallDiagramVelocity(xr, form->AirResistance());
}

// ---------------------------------------------------------------------------------------------------------
// Projectile motion: the trace of the flight with the body at its newest point and the velocity
// there with its components; in the manual mode only the computed trajectory. The plot is square, at one scale
// across and up, and holds the whole flight. The velocity arrows share one scale for the whole flight (a fifth
// of the plot's side at the fastest point, the landing), so vx keeps its length.

constexpr uint8_t ProjectileHeadLength = 12, ProjectileHeadHalfWidth = 3;
constexpr double ProjectileArrowShare = 0.2; // of the plot's side, at the fastest point of the flight
// The plot's side: the flight's range or its top, whichever is larger, rounded up to whole steps, and at least
// the least side (m).
constexpr double ProjectileSideStep = 10, ProjectileLeastSide = 20;
constexpr int ProjectileBodyRadius = 4;     // px
constexpr int ProjectileGridLines = 10;     // grid lines across the plot, as the picture draws them
// A velocity arrow shorter than two heads (px) cannot be read.
constexpr double ProjectileSmallestFigure = 2 * ProjectileHeadLength;

void ProjectileArrow(TCanvas& c, WorldPoint from, WorldPoint to, TColor fill) {
    DrawArrow(false, false, c, from.x, to.x, from.y, to.y, ProjectileHeadHalfWidth, ProjectileHeadLength, fill,
              clBlack, 1, true, true, psSolid);
}

// The share of the way from the body at p to p + d (0 .. 1) that stays in the plot, or on its edge within a pixel
// (or within the body, which may hang over the edge by its radius); 0 for a body out of view.
double PlotFitFraction(WorldPoint p, WorldPoint d) {
    const double hangX = ProjectileBodyRadius * ScaleX, hangY = ProjectileBodyRadius * ScaleY;
    if (p.x < XL - hangX || p.x > XR + hangX || p.y < YU - hangY || p.y > YO + hangY) return 0;
    const double left = std::min(XL - ScaleX, p.x), right = std::max(XR + ScaleX, p.x);
    const double bottom = std::min(YU - ScaleY, p.y), top = std::max(YO + ScaleY, p.y);
    double f = 1;
    if (d.x > 0) f = std::min(f, (right - p.x) / d.x);
    if (d.x < 0) f = std::min(f, (left - p.x) / d.x);
    if (d.y > 0) f = std::min(f, (top - p.y) / d.y);
    if (d.y < 0) f = std::min(f, (bottom - p.y) / d.y);
    return std::max(f, 0.0);
}

void ProjectileWorldWindow(double& xl, double& xr, double& yu, double& yo) {
    const auto* form = dynamic_cast<const TProjectileMotionWindow*>(OpenSimulationForm());
    if (!form) return;
    const TThrow shot = form->CurrentThrow();
    const double reach = std::max({shot.Range(), shot.Peak(), shot.Height});
    xl = yu = 0;
    xr = yo = std::max(ProjectileLeastSide, std::ceil(reach / ProjectileSideStep) * ProjectileSideStep);
}

// The point of sample i of the trace; false when a sample is not a number.
bool TracePoint(qsizetype i, WorldPoint& p) {
    return ProjectileSampleValue(SampleList1->at(i), p.x) && ProjectileSampleValue(SampleList2->at(i), p.y);
}

void ProjectileScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TProjectileMotionWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const TThrow shot = form->CurrentThrow();
    c.Pen.Color = clBlue;
    if (form->CheckBox1->isChecked()) {
        for (int column = 0; column <= frame.PlotWidth + 3; column += int(frame.CurveStep)) {
            const double x = XL + column * ScaleX;
            const int row = CanvasCoord((frame.YO - shot.HeightAt(x)) / ScaleY);
            if (column == 0)
                c.MoveTo(column, row);
            else
                c.LineTo(column, row);
        }
        return;
    }
    if (!SampleList1 || !SampleList2) return;
    const qsizetype n = std::min(SampleList1->size(), SampleList2->size());
    if (n < 2) return;
    // Each name with its vector sign goes to the free place nearest to where it belongs, inside the plot: off the
    // grid, the trace, the arrows, the dashed lines, the body and the other names.
    TNameRoom room(c);
    room.Picture = QRect(0, 0, frame.PlotWidth + 1, frame.PlotHeight + 1);
    for (int i = 0; i <= ProjectileGridLines; ++i) {
        const int x = CanvasCoord(i * frame.SpanX / ScaleX / ProjectileGridLines);
        const int y = CanvasCoord(i * frame.SpanY / ScaleY / ProjectileGridLines);
        room.Lines.emplace_back(x, 0, x, frame.PlotHeight);
        room.Lines.emplace_back(0, y, frame.PlotWidth, y);
    }
    WorldPoint p{}, q{};
    if (!TracePoint(0, p)) return;
    for (qsizetype i = 1; i < n; ++i) {
        if (!TracePoint(i, q)) return;
        WorldLine(c, p, q, clBlue);
        room.Line(p, q);
        p = q;
    }

    // The body at the newest sample, whose distance and height the window shows (the landing point at the end),
    // with its velocity by the throw: v and its components from the body; where that figure would leave the plot
    // (near the ground, at the right edge) the same figure drawn back from the body, v ending at it. Where neither
    // fits (a short throw near the plot's corner) the one that keeps more is made as small as the plot needs; a
    // figure too small to read, or a body out of view, is not drawn.
    const double vx = shot.Vx();
    const double vy = shot.VyAt(p.x);
    const double fastest = std::sqrt(shot.V0 * shot.V0 + 2 * shot.G * std::max(shot.Height, 0.0));
    const double scale = ProjectileArrowShare * frame.SpanX / fastest;
    const WorldPoint ahead{scale * vx, scale * vy};
    const double fitAhead = PlotFitFraction(p, ahead);
    const double fitBehind = PlotFitFraction(p, {-ahead.x, -ahead.y});
    const bool forward = fitAhead >= 1 || (fitBehind < 1 && fitAhead >= fitBehind);
    const double fit = std::min(1.0, forward ? fitAhead : fitBehind);
    const WorldPoint d{fit * ahead.x, fit * ahead.y};
    const bool shown = std::hypot(d.x / ScaleX, d.y / ScaleY) >= ProjectileSmallestFigure;
    const WorldPoint from = forward ? p : WorldPoint{p.x - d.x, p.y - d.y};
    const WorldPoint tip{from.x + d.x, from.y + d.y};
    if (shown) {
        ProjectileArrow(c, from, tip, clRed);
        ProjectileArrow(c, from, {tip.x, from.y}, clGray);
        ProjectileArrow(c, from, {from.x, tip.y}, clGray);
        c.Pen.Style = psDash;
        WorldLine(c, {from.x, tip.y}, tip, clGray);
        WorldLine(c, {tip.x, from.y}, tip, clGray);
        c.Pen.Style = psSolid;
        room.Arrow(from, tip, ProjectileHeadLength, ProjectileHeadHalfWidth);
        room.Arrow(from, {tip.x, from.y}, ProjectileHeadLength, ProjectileHeadHalfWidth);
        room.Arrow(from, {from.x, tip.y}, ProjectileHeadLength, ProjectileHeadHalfWidth);
        room.Line({from.x, tip.y}, tip);
        room.Line({tip.x, from.y}, tip);
    }
    room.Body(p, ProjectileBodyRadius);
    const auto name = [&](WorldPoint at, PixelOffset letters, PixelOffset sign, const QString& text, TColor color) {
        const QPoint a = PixelOf(at);
        const QPoint move =
            room.Place(TextInk(a + QPoint(letters.x, letters.y), text)
                           .united(TextInk(a + QPoint(sign.x, sign.y), Arrow, QStringLiteral("Symbol")))
                           .adjusted(-NameSpacing, 0, NameSpacing, 0));
        WorldText(c, true, at, {letters.x + move.x(), letters.y + move.y()}, text, SceneFontSize, color, fsBold,
                  SceneFont);
        SymbolText(c, at, {sign.x + move.x(), sign.y + move.y()}, Arrow, color);
    };
    // Each name at its arrow's head; v drawn back to the body has its head at the body, so its name goes beside
    // its middle.
    const bool rising = vy >= 0;
    if (shown) {
        name({tip.x, from.y}, {0, 0}, {0, -12}, QStringLiteral("vx"), clBlack);
        name({from.x, tip.y}, {-4, rising ? -12 : 12}, {-4, rising ? -26 : 0}, QStringLiteral("vy"), clBlack);
        name(forward ? tip : WorldPoint{from.x + d.x / 2, from.y + d.y / 2}, {4, -4}, {4, -16}, QStringLiteral("v"),
             clRed);
    }

    ProjectileVx = vx;
    ProjectileVy = vy;
    SetLabel(form->Label11, ResultText(std::atan2(vy, vx) * 180 / Pi, 2));
    SetLabel(form->Label12, ResultText(std::abs(vx), 2));
    SetLabel(form->Label14, ResultText(std::abs(vy), 2));

    WorldCirclePx(c, p, ProjectileBodyRadius, bsSolid, clRed, clBlack);
    c.Brush.Style = bsClear;
}

// ---------------------------------------------------------------------------------------------------------
// Circular motion: one or two bodies on circles around the origin, angles clockwise from the upward y axis,
// with tangential velocity and centripetal acceleration arrows; the block writes the window's results.

constexpr uint8_t CircleHeadLength = 10, CircleHeadHalfWidth = 3;
constexpr int CircleBodyRadius = 10; // px
constexpr double CircleMarkStep = 15; // degrees between the scale marks
constexpr double CircleMarkLength = 0.5;
constexpr double FullCircleDegrees = 360;
constexpr double CircleCentreRadius = 0.2;
constexpr int CircleNameMargin = 1; // px

WorldPoint OnCircle(double radius, double degrees) {
    const double a = degrees * Pi / 180;
    return {radius * std::sin(a), radius * std::cos(a)};
}

// An arrow with its shaft and head, as drawn, kept in the room for names.
void CircleArrow(TCanvas& c, TNameRoom& room, WorldPoint from, WorldPoint to, TColor fill) {
    DrawArrow(false, false, c, from.x, to.x, from.y, to.y, CircleHeadHalfWidth, CircleHeadLength, fill, clBlack, 1,
              true, true, psSolid);
    room.Line(from, to);
    for (int i = 0; i < 3; ++i)
        room.Lines.emplace_back(ArrowPoints[i], ArrowPoints[(i + 1) % 3]);
}

void CircleText(TCanvas& c, WorldPoint at, int dx, int dy, const QString& text, TColor color) {
    c.Brush.Style = bsClear;
    SetSceneFont(c, color, SceneFontSize, true);
    c.TextOut(WorldToPixelX(at.x) + dx, WorldToPixelY(at.y) + dy, text);
    SetSceneFont(c, clBlack, SceneFontSize, false);
}

// One body: its circle's marks and outline, the body, its arrows and their letters. index: "1", "2" or "".
struct TCircleBody {
    double Radius;
    double Speed;
    double Angle; // drawn at, degrees
    WorldPoint At;
    TColor Color;
    QString Index;
};

// The velocity arrow is this many m/s per world unit long.
constexpr double CircleSpeedPerUnit = 1.5;
// Room around the farthest arrow tip for its name, as a fraction of the tip's distance from the centre.
constexpr double CircleNameRoom = 0.15;
// Half the side of the picture at its start; it widens, equally in every direction, to hold the arrows.
constexpr double CircleHalfSide = 10;

double CircleHalfWidth(const TCircularMotionWindow& form) {
    double reach = 0;
    const auto tipDistance = [](double radius, double speed) { return std::hypot(radius, speed / CircleSpeedPerUnit); };
    if (!form.OneCircle()) reach = tipDistance(form.ScrollBar3->value() / 10.0, form.Speed1());
    reach = std::max(reach, tipDistance((form.OneCircle() ? form.ScrollBar6 : form.ScrollBar4)->value() / 10.0,
                                        form.Speed2()));
    return std::max(CircleHalfSide, reach * (1 + CircleNameRoom));
}

void CircularWorldWindow(double& xl, double& xr, double& yu, double& yo) {
    const auto* form = dynamic_cast<const TCircularMotionWindow*>(OpenSimulationForm());
    if (!form) return;
    const double half = CircleHalfWidth(*form);
    xl = yu = -half;
    xr = yo = half;
}

// The scale marks of a circle, also kept in the room for names.
void CircleMarks(TCanvas& c, TNameRoom& room, double radius) {
    for (double i = CircleMarkStep; i <= FullCircleDegrees; i += CircleMarkStep) {
        WorldLine(c, OnCircle(radius, i), OnCircle(radius - CircleMarkLength, i), clBlack);
        room.Line(OnCircle(radius, i), OnCircle(radius - CircleMarkLength, i));
    }
}

// A circle's outline as the room sees it: chords short enough to lie within a pixel of the arc.
constexpr int CircleOutlineChords = 96;
void CircleOutline(TNameRoom& room, double radius) {
    for (int i = 0; i < CircleOutlineChords; ++i)
        room.Line(OnCircle(radius, i * FullCircleDegrees / CircleOutlineChords),
                  OnCircle(radius, (i + 1) * FullCircleDegrees / CircleOutlineChords));
}

// The acceleration arrow points to the centre, 1 + v / 10 long, but ends this far before the centre at the
// smallest radii, where that length would reach or pass it.
constexpr double CircleCentreClearance = 0.4;
double AccelerationArrowEnd(double radius, double speed) {
    return std::max(radius - 1.0 - speed / 10, CircleCentreClearance);
}

void CircularMotionScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TCircularMotionWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const bool two = !form->OneCircle();
    const double v1 = form->Speed1();
    const double v2 = form->Speed2();

    // The names come after every line and body, each at the free place nearest to where it belongs: off the
    // axes, marks, circles, arrows, radius lines and bodies.
    TNameRoom room(c);
    c.Pen.Color = clBlack;
    if (two) CircleMarks(c, room, CircleRadius1);
    CircleMarks(c, room, CircleRadius2);

    const auto fixed = [](double value) { return ResultText(value, 2); };
    SetLabel(form->Label14, fixed(v1));
    SetLabel(form->Label31, fixed(CircleRadius1));
    SetLabel(form->Label15, fixed(CircleOmega1));
    SetLabel(form->Label18, fixed(2 * Pi / CircleOmega1));
    SetLabel(form->Label47, fixed(v1 * v1 / CircleRadius1));
    const double v2Two = form->ScrollBar2->value() / 10.0;
    const double vOne = form->ScrollBar5->value() / 10.0;
    SetLabel(form->Label58, fixed(v2Two * v2Two / CircleRadius2));
    SetLabel(form->Label49, fixed(vOne * vOne / CircleRadius2) + QStringLiteral(" m/s²"));
    SetLabel(form->Label21, fixed(v2));
    SetLabel(form->Label32, fixed(CircleRadius2));
    SetLabel(form->Label22, fixed(CircleOmega2));
    SetLabel(form->Label27, fixed(2 * Pi / CircleOmega2));
    SetLabel(form->Label42, form->Label21->text());
    SetLabel(form->Label57, form->Label32->text());
    SetLabel(form->Label43, form->Label22->text() + QStringLiteral(" 1/s"));
    SetLabel(form->Label45, form->Label27->text() + QStringLiteral(" s"));
    // Each column shows its own body's angle; the difference is that of the two texts shown.
    const double shown1 = std::nearbyint(ShownCircleAngle(CircleAngle1) * 100) / 100;
    CircleShownAngle = ShownCircleAngle(CircleAngle2);
    const double shown2 = std::nearbyint(CircleShownAngle * 100) / 100;
    SetLabel(form->Label19, fixed(shown1));
    SetLabel(form->Label28, fixed(shown2));
    SetLabel(form->Label20, fixed(std::abs(shown1 - shown2)));
    SetLabel(form->Label46, form->Label28->text());

    WorldCircle(c, {0, 0}, CircleCentreRadius, bsSolid, clGreen, clBlack);
    c.Brush.Style = bsClear;
    if (two) WorldCircle(c, {0, 0}, CircleRadius1, bsClear, clWhite, clBlack);
    WorldCircle(c, {0, 0}, CircleRadius2, bsClear, clWhite, clBlack);
    if (two) CircleOutline(room, CircleRadius1);
    CircleOutline(room, CircleRadius2);
    room.Body({0, 0}, int(std::ceil(CircleCentreRadius / ScaleX)));

    std::vector<TCircleBody> bodies;
    if (two)
        bodies.push_back({CircleRadius1, v1, CirclePrevAngle1, {ScenePoints[1], ScenePoints[2]}, clRed, QStringLiteral("1")});
    bodies.push_back({CircleRadius2, v2, CirclePrevAngle2, {ScenePoints[3], ScenePoints[4]}, clBlue,
                      two ? QStringLiteral("2") : QString()});
    for (const TCircleBody& b : bodies)
        WorldCirclePx(c, b.At, CircleBodyRadius, bsSolid, b.Color, clBlack);
    room.Line({XL, 0}, {XR, 0});
    room.Line({0, YU}, {0, YO});
    std::vector<WorldPoint> tips, ends;
    for (const TCircleBody& b : bodies) {
        const WorldPoint along = OnCircle(b.Speed / CircleSpeedPerUnit, b.Angle + 90);
        tips.push_back({b.At.x + along.x, b.At.y + along.y});
        CircleArrow(c, room, b.At, tips.back(), b.Color);
        room.Body(b.At, CircleBodyRadius);
    }
    c.Pen.Color = clBlack;
    for (const TCircleBody& b : bodies) {
        WorldLine(c, {0, 0}, b.At, clBlack);
        room.Line({0, 0}, b.At);
    }
    for (const TCircleBody& b : bodies) {
        ends.push_back(OnCircle(AccelerationArrowEnd(b.Radius, b.Speed), b.Angle));
        CircleArrow(c, room, b.At, ends.back(), b.Color);
    }

    // The angles near the picture's edges, wherever they are, first: they leave their places only for an arrow.
    const double zoom = XR / CircleHalfSide;
    std::tuple<WorldPoint, PixelOffset, QString> angles[] = {
        {{0, 9.5 * zoom}, {10, 0}, QStringLiteral("0°")},
        {{8 * zoom, 0}, {10, -15}, QStringLiteral("90°")},
        {{0, -9 * zoom}, {10, 0}, QStringLiteral("180°")},
        {{-10 * zoom, 0}, {5, -15}, QStringLiteral("270°")},
    };
    // The letters' ink as the room sees it, a pixel wider all round: the drawn letters may ink a pixel more than
    // their outline's bounds, and a name must not touch a line.
    const auto ink = [](QPoint at, const QString& text) {
        return TextInk(at, text).adjusted(-NameSpacing, -CircleNameMargin, NameSpacing, CircleNameMargin);
    };
    for (auto& [at, offset, text] : angles) {
        const QPoint move = room.Place(ink(PixelOf(at) + QPoint(offset.x, offset.y), text));
        offset = {offset.x + move.x(), offset.y + move.y()};
    }
    const auto name = [&](WorldPoint at, QPoint offset, const QString& text, TColor color) {
        offset += room.Place(ink(PixelOf(at) + offset, text));
        CircleText(c, at, offset.x(), offset.y(), text, color);
    };
    name({1.1, 0}, {0, -1}, QStringLiteral("MP"), clGreen); // just under the dash-dot axis
    for (size_t i = 0; i < bodies.size(); ++i)
        name(tips[i], {5, -4}, QStringLiteral("v") + bodies[i].Index, bodies[i].Color);
    for (size_t i = 0; i < bodies.size(); ++i)
        name(ends[i], {8, -15}, QStringLiteral("a") + bodies[i].Index, bodies[i].Color);
    if (two)
        for (const TCircleBody& b : bodies)
            name(b.At, {-30, -12}, QStringLiteral("O") + b.Index, b.Color);

    c.Pen.Style = psDashDot;
    WorldLine(c, {XL, 0}, {XR, 0}, clBlack);
    WorldLine(c, {0, YU}, {0, YO}, clBlack);
    for (const auto& [at, offset, text] : angles)
        Text(c, at, offset, text);
    c.Pen.Style = psSolid;
}

// ---- pulleys: wheels and hubs keep their pixel sizes, bars, loads and ceilings follow the world window

constexpr int LargeWheel = 30; // px
constexpr int SmallWheel = 20;
constexpr int DifferentialWheel = 36;
// px left of the differential wheel's hub where the names of its radii r and R start
constexpr int SmallRadiusNameOffset = 15;
constexpr int LargeRadiusNameOffset = 32;
constexpr int ChainLoopRadius = 16;
constexpr int CaptionSize = 12;

void Wheel(TCanvas& c, WorldPoint centre, int radius) {
    const QPoint p = PixelOf(centre);
    c.Pen.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clYellow;
    c.Ellipse(p.x() - radius, p.y() - radius, p.x() + radius, p.y() + radius);
    c.Brush.Style = bsClear;
}

// The hubs of the left pictures sit a little right of the axis, those of the right pictures on it.
void Hub(TCanvas& c, WorldPoint centre) {
    const QPoint p = PixelOf(centre);
    c.Pen.Color = clBlack;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clRed;
    if (centre.x < 10)
        c.Ellipse(p.x() - 3, p.y() - 4, p.x() + 5, p.y() + 4);
    else
        c.Ellipse(p.x() - 4, p.y() - 4, p.x() + 4, p.y() + 4);
    c.Brush.Style = bsClear;
}

void GreenPart(TCanvas& c, std::initializer_list<WorldPoint> corners) {
    c.Pen.Color = clBlack;
    FilledPolygon(c, corners, clGreen);
    c.Brush.Style = bsClear;
}

void Ceiling(TCanvas& c, double yc, double x0, double x1, double lineFrom, double lineTo) {
    WorldLine(c, {lineFrom, yc}, {lineTo, yc}, clBlack);
    for (double x = x0; x <= x1 + 1e-9; x += 0.5)
        WorldLine(c, {x, yc + 0.5}, {x - 0.5, yc}, clBlack);
}

void PixelLine(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.Pen.Color = clBlack;
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// The pull F1 of one picture: from 'From' along its rope towards 'SketchEnd', where the sketch ends it. Its name goes after
// everything is drawn.
struct TPull {
    WorldPoint From, SketchEnd;
    QPoint NameAt; // where the name stands beside SketchEnd
    WorldPoint To{};
    bool Drawn = false;
};

double PullSpan(const TPull& p) {
    return std::hypot(p.SketchEnd.x - p.From.x, p.SketchEnd.y - p.From.y);
}

// The two pulls of the mode's pictures, at one scale where their forces are known: the larger one as long as its rope
// allows, the other shorter as its force is smaller. A pull without a result (a field that gives none) keeps the
// sketch's length and is no force of the scale. A pull of no force is not drawn, and noted as nothing.
void DrawPulls(TCanvas& c, std::array<TPull, 2> pulls, const std::array<std::optional<double>, 2>& newtons) {
    double scale = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 2; ++i)
        if (newtons[i] && *newtons[i] > 0) scale = std::min(scale, PullSpan(pulls[i]) / *newtons[i]);
    for (int i = 0; i < 2; ++i) {
        TPull& p = pulls[i];
        const double length = !newtons[i] ? PullSpan(p) : (*newtons[i] > 0 ? scale * *newtons[i] : 0);
        if (newtons[i] && length == 0) NoteForce(p.From, p.From, 0);
        if (length == 0) continue;
        const double span = PullSpan(p);
        p.To = {p.From.x + (p.SketchEnd.x - p.From.x) * length / span, p.From.y + (p.SketchEnd.y - p.From.y) * length / span};
        Force(c, p.From, p.To, clRed);
        p.Drawn = true;
        if (newtons[i]) NoteForce(p.From, p.To, *newtons[i]);
    }
    // Each name beside its pull's end, moved with it and off what the picture holds.
    TNameRoom room(c);
    room.ReadPixels(c.Image(), {clWhite});
    SetSceneFont(c, clBlack, SceneFontSize, true);
    for (const TPull& p : pulls) {
        if (!p.Drawn) continue;
        const QPoint at = p.NameAt + PixelOf(p.To) - PixelOf(p.SketchEnd);
        const QString name = QStringLiteral("F1");
        const QPoint place = at + room.Place(TextInk(at, name));
        PixelText(c, place.x(), place.y(), name);
    }
    SetSceneFont(c, clBlack, SceneFontSize, false);
}

void BoldText(TCanvas& c, int x, int y, const QString& text, int size = SceneFontSize) {
    SetSceneFont(c, clBlack, size, true);
    PixelText(c, x, y, text);
    SetSceneFont(c, clBlack, SceneFontSize, false);
}

void SimplePulleyPictures(TCanvas& c, const std::array<std::optional<double>, 2>& pulls) {
    // Fixed pulley: the load hangs on the left rope, F1 pulls down on the right one.
    Ceiling(c, 16, 3.5, 7.5, 3, 7);
    Wheel(c, {5, 11}, LargeWheel);
    GreenPart(c, {{5.3, 16}, {5.3, 10.7}, {4.7, 10.7}, {4.7, 16}});
    Hub(c, {5, 11});
    PixelLine(c, Px(5) - LargeWheel, Py(11), Px(5) - LargeWheel, Py(6));
    const double rim = LargeWheel * ScaleX;
    c.Pen.Color = clBlack;
    FilledPolygon(c,
                  QPolygon({QPoint(Px(6) - LargeWheel, Py(6)), QPoint(Px(6) - LargeWheel, Py(4)),
                            QPoint(Px(4) - LargeWheel, Py(4)), QPoint(Px(4) - LargeWheel, Py(6))}),
                  clGreen);
    GreenPart(c, {{4, 16}, {4, 15.8}, {6, 15.8}, {6, 16}});
    BoldText(c, Px(3.3), Py(5.3), QStringLiteral("F2"));

    // Movable pulley: the load hangs on the wheel, one rope end is fixed, F1 pulls up on the other.
    Wheel(c, {15, 11}, LargeWheel);
    GreenPart(c, {{15.3, 11.4}, {15.3, 6}, {14.7, 6}, {14.7, 11.4}});
    Hub(c, {15, 11});
    GreenPart(c, {{16, 6}, {16, 4}, {14, 4}, {14, 6}});
    PixelLine(c, Px(15) - LargeWheel, Py(11), Px(15) - LargeWheel, Py(16));
    c.Pen.Color = clBlack;
    FilledPolygon(c,
                  QPolygon({QPoint(Px(14) - LargeWheel, Py(16)), QPoint(Px(14) - LargeWheel, Py(15.8)),
                            QPoint(Px(16) - LargeWheel, Py(15.8)), QPoint(Px(16) - LargeWheel, Py(16))}),
                  clGreen);
    c.Brush.Style = bsClear;
    Ceiling(c, 16, 12.5, 15.5, 12, 15);
    BoldText(c, Px(15) - 5, Py(5.3), QStringLiteral("F2"));
    BoldText(c, Px(3.5) - 5, Py(19), QStringLiteral("Fixed pulley"), CaptionSize);
    BoldText(c, Px(13), Py(19), QStringLiteral("Movable pulley"), CaptionSize);
    // F1 pulls down on the fixed pulley's free rope end, up on the movable pulley's.
    DrawPulls(c,
              {TPull{{5 + rim, 11}, {5 + rim, 4}, {Px(6.1), Py(3.5)}},
               TPull{{15 + rim, 11}, {15 + rim, 16}, {Px(16.2), Py(17)}}},
              pulls);
}

// The compound pulley of n strands: the fixed block's sheaves on one axle above, the movable block's below. Along
// the rope each sheave is a little smaller than the one before, so that every strand between the blocks stands
// apart: the free end leaves the largest fixed sheave, the rope runs down round the largest movable one, up round the
// next fixed one and so on, and ends at the upper block for an even n, at the lower block for an odd n. More strands
// than fit are drawn as the most that fit, of n's parity, with an ellipsis between them.
constexpr WorldPoint FixedAxle{5, 14.5};
constexpr WorldPoint MovableAxle{5, 5.1};
constexpr int MaxDrawnStrands = 8;
constexpr int SmallestSheave = 8;  // px
constexpr int SheaveStep = 5;      // px from one sheave to the next along the rope, less where many are drawn
constexpr int RopeEndReach = 6;    // px beyond the largest sheave where a rope end is tied to its block
constexpr double BlockBarHalf = 0.3;

void CompoundPulley(TCanvas& c, std::optional<int> strands) {
    const int n = std::max(0, strands.value_or(0));
    const int drawn = n <= MaxDrawnStrands ? n : MaxDrawnStrands - (n % 2);
    // The sheaves in the rope's order: even ones fixed, odd ones movable; at least the fixed block's one.
    const int sheaves = std::max(1, drawn);
    const int step = sheaves > 1 ? std::min(SheaveStep, (LargeWheel - SmallestSheave) / (sheaves - 1)) : 0;
    const auto radius = [step](int sheave) { return LargeWheel - sheave * step; };
    const QPoint top = PixelOf(FixedAxle), bottom = PixelOf(MovableAxle);
    const int x = top.x();
    const int fixedTie = top.y() + LargeWheel + RopeEndReach;
    const int movableTie = bottom.y() - LargeWheel - RopeEndReach;
    const auto bar = [&](int from, int to) {
        c.Pen.Color = clBlack;
        FilledPolygon(c,
                      QPolygon({QPoint(Px(FixedAxle.x + BlockBarHalf), from), QPoint(Px(FixedAxle.x + BlockBarHalf), to),
                                QPoint(Px(FixedAxle.x - BlockBarHalf), to), QPoint(Px(FixedAxle.x - BlockBarHalf), from)}),
                      clGreen);
        c.Brush.Style = bsClear;
    };

    bar(Py(17), top.y());
    for (int i = 0; i < sheaves; i += 2)
        Wheel(c, FixedAxle, radius(i));
    // The upper block reaches down to where a rope end is tied to it, the lower one from there to the load.
    bar(top.y(), fixedTie);
    bar(movableTie, Py(3));
    for (int i = 1; i < sheaves; i += 2)
        Wheel(c, MovableAxle, radius(i));
    Hub(c, FixedAxle);
    if (sheaves > 1) Hub(c, MovableAxle);
    GreenPart(c, {{4, 17}, {4, 16.8}, {6, 16.8}, {6, 17}});
    Ceiling(c, 17, 3.5, 7.5, 3, 7);

    // Strand j runs between sheaves j - 1 and j: down on the left from a fixed sheave, up on the right from a movable
    // one. The last one ends at its block.
    for (int j = 1; j <= drawn; ++j) {
        const bool left = j % 2 == 1;
        const int from = left ? x - radius(j - 1) : x + radius(j - 1);
        if (j < drawn) {
            const int to = left ? x - radius(j) : x + radius(j);
            if (left)
                PixelLine(c, from, top.y(), to, bottom.y());
            else
                PixelLine(c, from, bottom.y(), to, top.y());
        } else if (left) {
            PixelLine(c, from, top.y(), from, movableTie);
            PixelLine(c, from, movableTie, x, movableTie);
        } else {
            PixelLine(c, from, bottom.y(), from, fixedTie);
            PixelLine(c, from, fixedTie, x, fixedTie);
        }
    }
    if (drawn < n) {
        SetSceneFont(c, clBlack, SceneFontSize, true);
        const QString more = QStringLiteral("\u2026");
        PixelText(c, x - c.TextWidth(more) / 2 + 1, (top.y() + bottom.y()) / 2, more);
        SetSceneFont(c, clBlack, SceneFontSize, false);
    }
    GreenPart(c, {{4, 3}, {6, 3}, {6, 1}, {4, 1}});
}

void MultiplePulleyPictures(TCanvas& c, const TPulleysWindow& form, const std::array<std::optional<double>, 2>& pulls) {
    // Beside the window's fields for n, r and R.
    BoldText(c, 335, 68, QStringLiteral("r ="));
    BoldText(c, 335, 98, QStringLiteral("R ="));
    BoldText(c, 147, 83, QStringLiteral("n ="));

    CompoundPulley(c, form.Strands());
    BoldText(c, Px(5) - 5, Py(2.3), QStringLiteral("F2"));

    // Differential pulley: a fixed double wheel (radii R and r) and a movable wheel in an endless chain.
    Wheel(c, {15, 13}, DifferentialWheel);
    Wheel(c, {15, 13}, SmallWheel);
    Wheel(c, {15, 5}, SmallWheel);
    GreenPart(c, {{15.3, 17}, {15.3, 12.7}, {14.7, 12.7}, {14.7, 17}});
    GreenPart(c, {{14, 17}, {14, 16.8}, {16, 16.8}, {16, 17}});
    Ceiling(c, 17, 13.5, 17.5, 13, 17);
    GreenPart(c, {{14, 3}, {16, 3}, {16, 1}, {14, 1}});
    GreenPart(c, {{15.3, 5.3}, {15.3, 3}, {14.7, 3}, {14.7, 5.3}});
    Hub(c, {15, 13});
    Hub(c, {15, 5});
    PixelLine(c, Px(15) - DifferentialWheel, Py(13), Px(15) - SmallWheel, Py(5));
    PixelLine(c, Px(15) + SmallWheel, Py(13), Px(15) + SmallWheel, Py(5));
    c.Pen.Color = clBlack;
    c.Arc(Px(18) - ChainLoopRadius, Py(8) - ChainLoopRadius, Px(18) + ChainLoopRadius, Py(8) + ChainLoopRadius,
          Px(17.4), Py(7.5), Px(18.5), Py(8.6));
    PixelLine(c, Px(15) - 18, Py(12.5), Px(17.4), Py(7.5));
    BoldText(c, Px(15) - 8, Py(2.3), QStringLiteral("F2"));
    BoldText(c, Px(3) - 5, Py(19), QStringLiteral("Compound pulley"), CaptionSize);
    BoldText(c, Px(10.8), Py(19), QStringLiteral("Differential pulley"), CaptionSize);
    // The radii's names sit in the rings of the pixel-sized wheels, so they are placed in pixels too.
    BoldText(c, Px(15) - SmallRadiusNameOffset, Py(13.3), QStringLiteral("r"));
    BoldText(c, Px(15) - LargeRadiusNameOffset, Py(13.3), QStringLiteral("R"));
    // F1 pulls on the compound pulley's free rope end and on the differential pulley's chain.
    DrawPulls(c,
              {TPull{{5 + LargeWheel * ScaleX, 14.5}, {8, 6}, {Px(8), Py(5.6)}},
               TPull{{15 + 31 * ScaleX, 14}, {18.5, 8.6}, {Px(19), Py(9)}}},
              pulls);
}

void PulleyScene(const SceneFrame& frame) {
    const auto* form = dynamic_cast<const TPulleysWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    c.Pen.Width = 1;
    const std::array<std::optional<double>, 2> pulls = form->Pulls();
    if (form->RadioButton1->isChecked()) SimplePulleyPictures(c, pulls);
    if (form->RadioButton2->isChecked()) MultiplePulleyPictures(c, *form, pulls);
}

// ---------------------------------------------------------------------------------------------------------
// Vectors: forces from the origin to the picker points; their sum or difference, or one force's components.

// The vector sign over a name: a right arrow in the Symbol font, a size larger than the names.
const QString ForceSign = QString(QChar(0xAE));
constexpr int ForceSignSize = 10;

constexpr uint8_t VectorHeadLength = 15;
constexpr uint8_t VectorHeadHalfWidth = 5;
constexpr int ForceDotRadius = 3;

// A force from the origin, in newtons along each axis.
void ForceArrow(TCanvas& c, WorldPoint to, TColor head) {
    DrawArrow(false, false, c, 0, to.x, 0, to.y, VectorHeadHalfWidth, VectorHeadLength, head, clBlack, 1, true, true,
              psSolid);
    NoteForce({0, 0}, to, std::hypot(to.x, to.y));
}

void ForceDot(TCanvas& c, WorldPoint p) {
    WorldCirclePx(c, p, ForceDotRadius, bsSolid, clYellow, clBlack);
}

void ForceName(TCanvas& c, WorldPoint p, PixelOffset offset, const QString& name) {
    WorldText(c, true, p, offset, name, SceneFontSize, clBlack, fsBold, SceneFont);
}

void ForceMark(TCanvas& c, WorldPoint p, PixelOffset offset, const QString& text) {
    WorldText(c, true, p, offset, text, ForceSignSize, clBlack, fsBold, QStringLiteral("Symbol"));
    c.Font.Name = SceneFont;
    c.Font.Size = SceneFontSize;
}

// The pixels a text covers when written at (0, 0) in the scene's bold face of that name and size.
QRect ForceInk(TCanvas& c, const QString& text, int size, const QString& font) {
    c.Font.Name = font;
    c.Font.Size = size;
    c.Font.Style |= fsBold;
    const QFontMetrics metrics(c.QtFont());
    const QRect ink =
        metrics.tightBoundingRect(IsSymbolFont(font) ? SymbolToUnicode(text) : text).translated(0, metrics.ascent());
    c.Font.Style &= ~fsBold;
    c.Font.Name = SceneFont;
    c.Font.Size = SceneFontSize;
    return ink;
}

constexpr int AngleArcSegments = 36;
constexpr double AngleRadius = 2; // N: the sector of the projection's angle

// The names of the forces with their vector signs. Each stands beside its tip, moved the least needed to keep
// clear of the grid lines (where the painter draws them), the axes, the arrows with their heads, the dashed
// lines, the dots, the angle's sector, the pickers' squares and the names written before it, inside the plot.
class ForceNames {
public:
    explicit ForceNames(TCanvas& c) : c_(c), room_(c) {
        const int width = CanvasCoord((XR - XL) / ScaleX), height = CanvasCoord((YO - YU) / ScaleY);
        for (int i = 0; i <= GridLines; ++i) {
            const double x = CanvasCoord(i * (XR - XL) / ScaleX / GridLines);
            const double y = CanvasCoord(i * (YO - YU) / ScaleY / GridLines);
            room_.Lines.emplace_back(QPointF(x, 0), QPointF(x, height));
            room_.Lines.emplace_back(QPointF(0, y), QPointF(width, y));
        }
        room_.Line({0, YU}, {0, YO});
        room_.Line({XL, 0}, {XR, 0});
        room_.Picture = QRect(0, 0, width + 1, height + 1);
        // The squares of the mouse pickers around the tips.
        if (ShowHandles)
            for (int i = 1; i <= std::min<int>(HandleCount, MaxHandles); ++i) {
                const QPoint tip = PixelOf({HandleX[i], HandleY[i]});
                room_.Taken.emplace_back(tip - QPoint(HandleSize, HandleSize), tip + QPoint(HandleSize, HandleSize));
            }
    }

    void Line(WorldPoint a, WorldPoint b) { room_.Line(a, b); }
    void Arrow(WorldPoint to) { room_.Arrow({0, 0}, to, VectorHeadLength, VectorHeadHalfWidth); }
    void Dot(WorldPoint p) { room_.Body(p, ForceDotRadius); }
    // The outline of the angle's sector of this radius from the x axis to the direction phi (radians).
    void Sector(double radius, double phi) {
        WorldPoint from{radius, 0};
        for (int i = 1; i <= AngleArcSegments; ++i) {
            const double t = phi * i / AngleArcSegments;
            const WorldPoint to{radius * std::cos(t), radius * std::sin(t)};
            room_.Line(from, to);
            from = to;
        }
        room_.Line({0, 0}, from);
    }

    // A sign alone (the angle's), moved like the names.
    void Mark(WorldPoint p, PixelOffset offset, const QString& text) {
        const QPoint shift =
            Placed(ForceInk(c_, text, ForceSignSize, QStringLiteral("Symbol")).translated(Origin(p, offset)));
        ForceMark(c_, p, {offset.x + shift.x(), offset.y + shift.y()}, text);
    }

    // The name alone, or with the vector sign over it; the offsets are from the tip.
    void Name(WorldPoint tip, PixelOffset nameOffset, const QString& name) { Place(tip, nameOffset, name, nullptr); }
    void Name(WorldPoint tip, PixelOffset nameOffset, const QString& name, PixelOffset signOffset) {
        Place(tip, nameOffset, name, &signOffset);
    }

private:
    static constexpr int GridLines = 10; // the painter divides each axis into ten

    void Place(WorldPoint tip, PixelOffset nameOffset, const QString& name, const PixelOffset* signOffset) {
        QRect block = ForceInk(c_, name, SceneFontSize, SceneFont).translated(Origin(tip, nameOffset));
        if (signOffset)
            block |=
                ForceInk(c_, ForceSign, ForceSignSize, QStringLiteral("Symbol")).translated(Origin(tip, *signOffset));
        const QPoint shift = Placed(block);
        ForceName(c_, tip, {nameOffset.x + shift.x(), nameOffset.y + shift.y()}, name);
        if (signOffset) ForceMark(c_, tip, {signOffset->x + shift.x(), signOffset->y + shift.y()}, ForceSign);
    }

    static QPoint Origin(WorldPoint p, PixelOffset offset) {
        return {WorldToPixelX(p.x) + offset.x, WorldToPixelY(p.y) + offset.y};
    }

    // The move that frees the ink. The names after it keep apart from it: two names on one row by a phrase gap
    // (closer they read as one), one over the other by two pixels.
    QPoint Placed(const QRect& ink) {
        const QPoint shift = room_.Place(ink);
        room_.SpaceLast(1);
        return shift;
    }

    TCanvas& c_;
    TNameRoom room_;
};

// The addition picture shows +-10 N while the forces and their result fit in it, and widens in steps of 5 N
// (up to twice the largest force, the largest result) for a larger one, keeping a fifth of its half side free
// for the names. While a tip is dragged the scale stays, so the tip stays under the mouse; the picture fits
// itself again when the tip is let go.
constexpr double VectorHalfSide = 10;
constexpr double VectorHalfStep = 5;
constexpr double VectorNameRoom = 0.2;

void VectorWorldWindow(double& xl, double& xr, double& yu, double& yo) {
    const auto* form = dynamic_cast<const TVectorsWindow*>(OpenSimulationForm());
    if (!form || form->Projection()) return;
    static double half = VectorHalfSide;
    if (SelectedHandle == 0) {
        const bool difference = form->RadioButton2->isChecked();
        const double sign = difference ? -1 : 1;
        double reach = 0;
        for (const double v : {HandleX[1], HandleY[1], HandleX[2], HandleY[2], HandleX[1] + sign * HandleX[2],
                               HandleY[1] + sign * HandleY[2]})
            reach = std::max(reach, std::abs(v));
        half = VectorHalfSide;
        while (reach > (1 - VectorNameRoom) * half)
            half += VectorHalfStep;
    }
    xl = yu = -half;
    xr = yo = half;
}

void VectorScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TVectorsWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    if (form->Projection()) {
        const WorldPoint f{HandleX[1], HandleY[1]};
        const TForceDirection d = ForceDirection(f.x, f.y);
        const double phi = d.AngleDegrees * std::numbers::pi / 180;
        if (d.HasAngle) {
            // The angle sector, counterclockwise from the x axis to the force.
            c.Brush.Style = bsSolid;
            c.Brush.Color = clYellow;
            c.Pie(WorldToPixelX(-AngleRadius), WorldToPixelY(AngleRadius), WorldToPixelX(AngleRadius),
                  WorldToPixelY(-AngleRadius), WorldToPixelX(AngleRadius), WorldToPixelY(0),
                  WorldToPixelX(AngleRadius * std::cos(phi)), WorldToPixelY(AngleRadius * std::sin(phi)));
            c.Brush.Style = bsClear;
        }
        ForceArrow(c, {0, f.y}, clBlue);
        ForceArrow(c, {f.x, 0}, clBlue);
        ForceArrow(c, f, clRed);
        ForceDot(c, {0, 0});
        ForceDot(c, f);
        c.Pen.Style = psDash;
        WorldLine(c, {0, f.y}, f, clBlack);
        WorldLine(c, {f.x, 0}, f, clBlack);
        c.Pen.Style = psSolid;
        ForceNames names(c);
        if (d.HasAngle) names.Sector(AngleRadius, phi);
        names.Line({0, f.y}, f);
        names.Line({f.x, 0}, f);
        for (const WorldPoint to : {WorldPoint{0, f.y}, WorldPoint{f.x, 0}, f})
            names.Arrow(to);
        names.Dot({0, 0});
        names.Dot(f);
        names.Mark({0.6, 0.1}, {5, -15}, QStringLiteral("a"));
        names.Name({0, f.y}, {5, -5}, QStringLiteral("Fy"));
        names.Name({f.x, 0}, {5, 5}, QStringLiteral("Fx"));
        names.Name(f, {5, 0}, QStringLiteral("F"), {5, -12});
        form->Label7->setText(ResultText(d.Magnitude, 3) + QStringLiteral(" N"));
        form->Label11->setText(d.HasAngle ? ResultText(d.AngleDegrees, 2) + QStringLiteral(" °") : QString());
        return;
    }

    const WorldPoint f1{HandleX[1], HandleY[1]};
    const WorldPoint f2{HandleX[2], HandleY[2]};
    const bool difference = form->RadioButton2->isChecked();
    const WorldPoint r = difference ? WorldPoint{f1.x - f2.x, f1.y - f2.y} : WorldPoint{f1.x + f2.x, f1.y + f2.y};
    // The parallelogram's sides first: with forces in one line they run along the resultant, which stays on top.
    c.Pen.Style = psDash;
    WorldLine(c, f1, r, clBlack);
    WorldLine(c, difference ? f1 : f2, difference ? f2 : r, clBlack);
    c.Pen.Style = psSolid;
    ForceArrow(c, f1, clBlue);
    ForceArrow(c, f2, clBlue);
    ForceArrow(c, r, clRed);
    ForceDot(c, {0, 0});
    ForceDot(c, r);
    ForceNames names(c);
    names.Line(f1, r);
    names.Line(difference ? f1 : f2, difference ? f2 : r);
    for (const WorldPoint to : {f1, f2, r})
        names.Arrow(to);
    names.Dot({0, 0});
    names.Dot(r);
    names.Name(f1, {5, -5}, QStringLiteral("F1"), {5, -20});
    names.Name(f2, {5, -5}, QStringLiteral("F2"), {5, -20});
    names.Name(r, {5, 0}, QStringLiteral("Fres"), {5, -15});
    form->Label10->setText(ResultText(r.x, 3));
    form->Label12->setText(ResultText(r.y, 3));
    form->Label14->setText(ResultText(std::hypot(r.x, r.y), 3) + QStringLiteral(" N"));
}

} // namespace

QUARVELO_SCENE_BLOCK(26, {.Block = FreeFallScene, .WorldWindow = FreeFallWorldWindow})
QUARVELO_SCENE_BLOCK(16, {.Block = ProjectileScene, .WorldWindow = ProjectileWorldWindow, .EqualScale = true})
QUARVELO_SCENE_BLOCK(15, {.Block = CircularMotionScene, .WorldWindow = CircularWorldWindow, .EqualScale = true})
QUARVELO_SCENE_BLOCK(3, {.Block = LinearMomentumScene, .EqualScale = true})
QUARVELO_SCENE_BLOCK(6, {.Block = UniformMotionScene, .EqualScale = true, .Pictures = UniformMotionPictures})
QUARVELO_SCENE_BLOCK(64, {.Block = KeplerScene, .WorldWindow = KeplerWorldWindow, .EqualScale = true})
QUARVELO_SCENE_BLOCK(58, {.Block = MechanicalWorkScene, .EqualScale = true, .Forces = true})
QUARVELO_SCENE_BLOCK(59, {.Block = EnergyScene, .WorldWindowBox = 1, .EqualScale = true})
QUARVELO_SCENE_BLOCK(11, {.Block = FourStrokeEngineScene, .EqualScale = true})
QUARVELO_SCENE_BLOCK(
    12, {.Block = BeamBalanceScene, .WorldWindow = BeamBalanceWorldWindow, .EqualScale = true, .Forces = true})
QUARVELO_SCENE_BLOCK(13, {.Block = LeverScene, .EqualScale = true, .Forces = true})
QUARVELO_SCENE_BLOCK(
    14, {.Block = InclinedPlaneScene, .WorldWindow = InclinedPlaneWorldWindow, .EqualScale = true, .Forces = true})
QUARVELO_SCENE_BLOCK(20,
                     {.Block = BuoyancyScene, .WorldWindow = BuoyancyWorldWindow, .EqualScale = true, .Forces = true})
QUARVELO_SCENE_BLOCK(46, {.Block = PulleyScene, .EqualScale = true, .Forces = true})
QUARVELO_SCENE_BLOCK(60, {.Block = HydraulicScene, .EqualScale = true, .Forces = true})
QUARVELO_SCENE_BLOCK(61, {.Block = IdealFlowScene, .EqualScale = true})
QUARVELO_SCENE_BLOCK(62, {.Block = HookeScene, .WorldWindowBox = 2, .EqualScale = true, .Forces = true})
QUARVELO_SCENE_BLOCK(55, {.Block = MotionDiagramScene, .Variant = MotionDiagramVariant})
QUARVELO_SCENE_BLOCK(56, {.Block = SecondLawScene, .EqualScale = true, .Forces = true})
QUARVELO_SCENE_BLOCK(57, {.Block = ThirdLawScene, .EqualScale = true, .Forces = true})
QUARVELO_SCENE_BLOCK(19, {.Block = VectorScene, .WorldWindow = VectorWorldWindow, .EqualScale = true, .Forces = true})
