// Scene blocks of the mechanics windows: Kepler's laws, mechanical work, kinetic and potential energy.
#include <QPolygon>

#include <cmath>
#include <numbers>

#include "painter/darstellen.h"
#include "simulations/mechanics/KeplerOrbit.h"
#include "simulations/mechanics/Unit58.h"
#include "simulations/mechanics/Unit59.h"
#include "simulations/mechanics/Unit64.h"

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

void DrawOrbitLine(TCanvas& c, const TOrbitView& o) {
    for (int i = 0; i < OrbitSegments; ++i)
        WorldLine(c, o.At(2 * Pi * i / OrbitSegments), o.At(2 * Pi * (i + 1) / OrbitSegments), clWhite);
}

// The body, its line to where it will be next, and its velocity arrow of fixed length.
void DrawBody(TCanvas& c, const TOrbitView& o, TColor headColor) {
    WorldCirclePx(c, o.Body, BodyRadius, bsSolid, clSilver, clWhite);
    WorldLine(c, o.Body, o.Next, clSilver);
    const double length = std::hypot(o.Next.x - o.Body.x, o.Next.y - o.Body.y);
    if (!(length > 0)) return;
    ShortenFraction = VelocityArrowLength / length;
    const double tipX = ShortenLineX(o.Body.x, o.Next.x, o.Next.y);
    const double tipY = ShortenLineY(o.Body.y, o.Next.x, o.Next.y);
    DrawArrow(false, false, c, o.Body.x, tipX, o.Body.y, tipY, KeplerHeadHalfWidth, KeplerHeadLength, headColor,
              clSilver, 1, true, true, psSolid);
}

// The areas swept by the radius vector so far: fan k holds the time steps 30k .. 30(k + 1).
void DrawSweptFans(TCanvas& c, const TOrbitView& o, int steps) {
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    const QPoint focus(WorldToPixelX(0), WorldToPixelY(0));
    for (int fan = 0; fan < FanCount && steps > fan * StepsPerFan; ++fan) {
        QPolygon points;
        points << focus;
        const int last = std::min(steps, (fan + 1) * StepsPerFan);
        for (int j = fan * StepsPerFan; j <= last; ++j) {
            const WorldPoint p = o.At(Kepler::SolveKepler(Kepler::MeanAnomalyAtStep(j), o.E));
            points << QPoint(WorldToPixelX(p.x), WorldToPixelY(p.y));
        }
        c.Brush.Color = fan % 2 == 0 ? clBlue : clRed;
        c.Polygon(points);
    }
    c.Brush.Style = bsClear;
}

void KeplerScene(const SceneFrame& frame) {
    const auto* form = dynamic_cast<const TForm64*>(OpenSimulationForm());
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
        if (!atSurface(form->ScrollBar1, form->ScrollBar2)) DrawOrbitLine(c, orbit1);
        DrawBody(c, orbit1, clBlue);
    }
    const bool second = law3 && orbit2.Valid();
    if (second) {
        if (!atSurface(form->ScrollBar3, form->ScrollBar4)) DrawOrbitLine(c, orbit2);
        DrawBody(c, orbit2, clGreen);
    }
    if (law2 && orbit1.Valid()) DrawSweptFans(c, orbit1, OrbitStepCount);

    const WorldPoint earth{0, 0};
    if (second) WorldLine(c, earth, orbit2.Body, clSilver);
    if (orbit1.Valid()) WorldLine(c, earth, orbit1.Body, clSilver);
}

// ---------------------------------------------------------------------------------------------------------
// Mechanical work: a block pulled along the floor (y = 4) with the forces on it.

constexpr uint8_t WorkHeadLength = 8;
constexpr uint8_t WorkHeadHalfWidth = 3;
// Below this drawn angle the vertical component gets no arrow of its own.
constexpr double SmallestFyAngle = 5;

void ForceArrow(TCanvas& c, WorldPoint from, WorldPoint to, TColor fill) {
    DrawArrow(false, false, c, from.x, to.x, from.y, to.y, WorkHeadHalfWidth, WorkHeadLength, fill, clBlack, 1, true,
              true, psSolid);
}

void MechanicalWorkScene(const SceneFrame& frame) {
    const auto* form = dynamic_cast<const TForm58*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const double s = WorkDistance;
    const double weight = form->ScrollBar1->value();
    const double mu = form->ScrollBar2->value() / 100.0;
    const double alpha = form->ScrollBar3->value();
    const double force = form->ScrollBar4->value();
    const double e = (weight - 10) / 50; // a heavier block is drawn larger
    // The angle in the world that shows alpha on the screen, whose scales differ.
    const double drawnAlpha = std::atan(std::tan(alpha * Pi / 180) * ScaleY / ScaleX) * 180 / Pi;

    WorldQuad(c, {-20, 4}, {20, 4}, {20, 3.5}, {-20, 3.5}, clPurple, clBlack);
    WorldQuad(c, {s - 10, 6 + e}, {s - 7 + e, 6 + e}, {s - 7 + e, 4}, {s - 10, 4}, clGreen, clBlack);
    const WorldPoint centre{s - 8.5 + e / 2, 5 + e / 2};

    for (int metres = 0; metres <= 20; metres += 5) {
        const double x = metres - 10;
        WorldLine(c, {x, 3.5}, {x, 3}, clBlack);
        Text(c, {x, 3.5}, {metres < 10 ? -3 : -6, 10}, QString::number(metres));
    }

    ForceArrow(c, centre, {centre.x, 1}, clRed);
    const double tipX = RotateWorldX(s - 7, 5, s - 7 + force / 5, 5, drawnAlpha) + e;
    const double tipY = RotateWorldY(s - 7, 5, s - 7 + force / 5, 5, drawnAlpha) + e;
    const WorldPoint grip{s - 7 + e, 5 + e};
    ForceArrow(c, grip, {tipX, tipY}, clRed);
    const WorldPoint normalTip{centre.x, 9 - (force / 25) * (drawnAlpha / 30) + e / 2};
    ForceArrow(c, centre, normalTip, clRed);
    ForceArrow(c, grip, {tipX, grip.y}, clGreen);
    if (drawnAlpha >= SmallestFyAngle) ForceArrow(c, grip, {grip.x, tipY}, clYellow);
    const double frictionX = s - 10 - (5 * mu - (drawnAlpha / 50 - 2)) + force / 50;
    ForceArrow(c, {s - 10, centre.y}, {frictionX, centre.y}, clRed);
    WorldCirclePx(c, centre, 4, bsSolid, clYellow, clBlack);

    c.Pen.Style = psDashDotDot;
    WorldLine(c, {tipX, tipY}, {grip.x, tipY}, clBlack);
    WorldLine(c, {tipX, tipY}, {tipX, grip.y}, clBlack);
    c.Pen.Style = psSolid;

    Text(c, {tipX, tipY}, {5, -5}, QStringLiteral("F"));
    if (drawnAlpha > 0) {
        Text(c, {grip.x, tipY}, {5, -15}, QStringLiteral("Fy"));
        Text(c, {tipX, grip.y}, {5, -5}, QStringLiteral("Fx"));
    }
    Text(c, {centre.x, 1}, {-5, 4}, QStringLiteral("G"));
    Text(c, normalTip, {-3, -15}, QStringLiteral("N"));
    Text(c, {frictionX, 5 + e}, {0, 7}, QStringLiteral("Fr"));
}

// ---------------------------------------------------------------------------------------------------------
// Kinetic and potential energy: the track with the body (scene box), the two energy bars (PaintBox5).

void EnergyCurve(const SceneFrame& frame) {
    TCanvas& c = frame.Canvas;
    const int ground = CanvasCoord(frame.OriginY);
    QPolygon track;
    c.Pen.Color = clSilver;
    for (int column = 0; column <= frame.PlotWidth + 3; ++column) {
        const double h = TrackHeightAt(XL + column * ScaleX);
        const int row = CanvasCoord((frame.YO - h) / ScaleY);
        track << QPoint(column, row);
        if (column == 0) continue;
        c.MoveTo(column, ground);
        c.LineTo(column, row);
    }
    c.Pen.Color = clBlack;
    c.Polyline(track);

    WorldCirclePx(c, {TrackX, TrackHeight + 0.6}, 5, bsSolid, clYellow, clBlack);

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

} // namespace

QUARVELO_SCENE_BLOCK(64, {.Block = KeplerScene})
QUARVELO_SCENE_BLOCK(58, {.Block = MechanicalWorkScene})
QUARVELO_SCENE_BLOCK(59, {.Block = EnergyScene})
