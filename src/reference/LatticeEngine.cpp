#include "reference/LatticeEngine.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Bitmap.h"
#include "platform/PaintBox.h"

TLatticeViewState LatticeView;

EdgeList LatticeEdges;
EdgeList CubeEdges;
EdgeList FrameEdges;
std::array<Edge3D, ScaleAxisEdgeCount> ScaleAxisEdges{};

double ViewDistance = ViewDistanceStart;
double ViewScale = ViewScaleStart;
int ScreenCentreX = 0;
int ScreenCentreY = 0;
PaintBox* ViewPaintBox = nullptr;
uint8_t RotationDivisor = 1;
int EdgeCount = 0;
double ZoomStepCount = 0;
double PlaneFacing[3] = {0, 0, 0};

namespace {

constexpr double Pi = std::numbers::pi;
// A corner this close to the eye's depth (or behind it) is never projected.
constexpr double EyeEpsilon = 1e-6;
// Projected coordinates are kept well inside the canvas's range, so a far zoom never wraps or distorts.
constexpr double PixelLimit = 30000;

double SinTable[2 * MaxRotationDivisor + 1];
double CosTable[2 * MaxRotationDivisor + 1];

// ---- cell tables (model units, already turned into the oblique starting view)

using Points = std::vector<TLatticePoint>;

const Points TableH = {{-0.177, 0.102, -0.580}, {-0.403, -0.090, -0.407}, {-0.576, 0.009, -0.060},
                       {-0.523, 0.302, 0.113},  {-0.297, 0.495, -0.060},  {-0.123, 0.395, -0.406},
                       {-0.350, 0.202, -0.233}, {0.523, -0.302, -0.113},  {0.297, -0.495, 0.060},
                       {0.123, -0.395, 0.407},  {0.177, -0.102, 0.580},   {0.403, 0.090, 0.407},
                       {0.577, -0.010, 0.060},  {0.350, -0.202, 0.233}};

const Points TableC = {{-0.436, -0.364, -0.729}, {0.098, 0.559, -0.729},  {0.364, -0.826, -0.195},
                       {0.898, 0.098, -0.195},   {-0.898, -0.098, 0.195}, {-0.364, 0.826, 0.195},
                       {-0.098, -0.559, 0.729},  {0.436, 0.364, 0.729},   {-0.231, 0.133, 0.462},
                       {0.231, -0.133, -0.462},  {0.400, -0.231, 0.267},  {-0.400, 0.231, -0.267},
                       {0.267, 0.462, 0.000},    {-0.267, -0.462, 0.000}};

const Points TableM = {{-0.330, -0.425, -0.273}, {0.203, 0.498, -0.273},  {0.057, -0.648, -0.246},
                       {0.590, 0.275, -0.246},   {-0.676, -0.225, 0.420}, {-0.143, 0.698, 0.420},
                       {-0.290, -0.448, 0.446},  {0.243, 0.475, 0.446},   {-0.217, 0.125, 0.433},
                       {0.130, -0.075, -0.260}};

const Points TableO = {{-0.243, -0.475, -0.446}, {0.290, 0.448, -0.446},  {0.057, -0.648, -0.246},
                       {0.590, 0.275, -0.246},   {-0.590, -0.275, 0.246}, {-0.057, 0.648, 0.246},
                       {-0.290, -0.448, 0.446},  {0.243, 0.475, 0.446},   {-0.173, 0.100, 0.346},
                       {0.173, -0.100, -0.346},  {0.150, -0.087, 0.100},  {-0.150, 0.087, -0.100},
                       {0.267, 0.462, 0.000},    {-0.267, -0.462, 0.000}};

const Points TableT = {{-0.460, -0.504, -0.546}, {0.207, 0.651, -0.546},  {0.140, -0.851, -0.146},
                       {0.807, 0.304, -0.146},   {-0.807, -0.304, 0.146}, {-0.140, 0.851, 0.146},
                       {-0.207, -0.651, 0.546},  {0.461, 0.504, 0.546}};

const Points TableA = {{-0.230, -0.483, -0.207}, {0.203, 0.498, -0.273},  {0.157, -0.706, -0.180},
                       {0.590, 0.275, -0.246},   {-0.576, -0.283, 0.486}, {-0.143, 0.698, 0.420},
                       {-0.190, -0.506, 0.513},  {0.243, 0.475, 0.446}};

struct Vec {
    double x, y, z;
};
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(double s, Vec a) {
    return {s * a.x, s * a.y, s * a.z};
}
double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec Unit(Vec a) {
    return (1 / std::sqrt(Dot(a, a))) * a;
}
Vec At(const Points& t, int i) {
    return {t[i].x, t[i].y, t[i].z};
}

// The eight corners of a parallelepiped centred on the origin, in the tables' order (corner i has edge
// a1 when bit 0 is set, a2 for bit 1, a3 for bit 2).
Points Parallelepiped(Vec a1, Vec a2, Vec a3) {
    const Vec p0 = -0.5 * (a1 + a2 + a3);
    Points p;
    for (int i = 0; i < 8; ++i) {
        const Vec c = p0 + double(i & 1) * a1 + double((i >> 1) & 1) * a2 + double((i >> 2) & 1) * a3;
        p.push_back({c.x, c.y, c.z});
    }
    return p;
}

// The rhombohedron: three equal edges with equal angles of about 70 degrees, set about the body diagonal
// of the cubic cell and turned into the same oblique view as the cubic table.
Points Rhombohedron() {
    constexpr double Edge = 0.8;
    constexpr double Alpha = 70.0 * Pi / 180;
    // The cubic table's edge directions.
    const Vec e1 = {0.5, std::sqrt(3.0) / 2, 0};
    const Vec e2 = {0.75, -std::sqrt(3.0) / 4, 0.5};
    const Vec e3 = {-std::sqrt(3.0) / 4, 0.25, std::sqrt(3.0) / 2};
    const Vec axis = Unit(e1 + e2 + e3);
    const Vec u = Unit(e1 - Dot(e1, axis) * axis);
    const Vec w = Cross(axis, u);
    // Angle between each edge and the threefold axis: cos(alpha) = 1 - 1.5 sin^2(theta).
    const double sinTheta = std::sqrt((1 - std::cos(Alpha)) / 1.5);
    const double cosTheta = std::sqrt(1 - sinTheta * sinTheta);
    Vec a[3];
    for (int k = 0; k < 3; ++k) {
        const double phi = k * 2 * Pi / 3;
        a[k] = Edge * (cosTheta * axis + sinTheta * (std::cos(phi) * u + std::sin(phi) * w));
    }
    return Parallelepiped(a[0], a[1], a[2]);
}

// The hexagonal prism: two regular hexagons (points 0..5 and 7..12 round their centres 6 and 13) with the
// axis, centres and mean radius of the table.
Points HexagonalPrism() {
    const Vec c0 = At(TableH, 6);
    const Vec c1 = At(TableH, 13);
    const Vec axis = c1 - c0;
    const Vec n = Unit(axis);
    double radius = 0;
    for (int i = 0; i < 6; ++i) {
        const Vec d = At(TableH, i) - c0;
        radius += std::sqrt(Dot(d, d) - Dot(d, n) * Dot(d, n)) / 6;
    }
    const Vec r0 = At(TableH, 0) - c0;
    const Vec u = Unit(r0 - Dot(r0, n) * n);
    Vec w = Cross(n, u);
    // Turn the same way round as the table.
    if (Dot(At(TableH, 1) - c0, w) < 0) w = -1.0 * w;
    Points p(14);
    for (int k = 0; k < 6; ++k) {
        const double phi = k * Pi / 3;
        const Vec c = c0 + radius * (std::cos(phi) * u + std::sin(phi) * w);
        const Vec top = c + axis;
        p[k] = {c.x, c.y, c.z};
        p[k + 7] = {top.x, top.y, top.z};
    }
    p[6] = {c0.x, c0.y, c0.z};
    p[13] = {c1.x, c1.y, c1.z};
    return p;
}

Points Take(const Points& table, int count) {
    return Points(table.begin(), table.begin() + count);
}
Points WithCentre(const Points& table) {
    Points p = Take(table, 8);
    p.push_back({0, 0, 0});
    return p;
}

struct KindRow {
    double Factor;
    int FaceGroup;
};
constexpr KindRow KindRows[LatticeKindCount] = {{1.5, 1}, {1.0, 2}, {1.0, 3}, {1.0, 4}, {1.3, 5}, {1.3, 4}, {1.4, 5},
                                                {1.4, 4}, {1.4, 2}, {1.4, 3}, {1.4, 4}, {1.0, 3}, {1.0, 4}, {1.4, 4}};

const std::vector<Points>& CellTables() {
    static const std::vector<Points> tables = [] {
        std::vector<Points> t(LatticeKindCount);
        t[0] = HexagonalPrism();
        t[1] = TableC;
        t[2] = WithCentre(TableC);
        t[3] = Take(TableC, 8);
        t[4] = TableM;
        t[5] = Take(TableM, 8);
        t[6] = Take(TableO, 10);
        t[7] = Rhombohedron();
        t[8] = TableO;
        t[9] = WithCentre(TableO);
        t[10] = Take(TableO, 8);
        t[11] = WithCentre(TableT);
        Points tetragonal = Take(TableT, 8);
        tetragonal[7].x = 0.460; // closes the cell: point 7 = -point 0
        t[12] = tetragonal;
        t[13] = TableA;
        return t;
    }();
    return tables;
}

using Faces = std::vector<TLatticeFace>;
TLatticeFace Quad(int a, int b, int c, int d) {
    return {4, {a, b, c, d}};
}
TLatticeFace Tri(int a, int b, int c) {
    return {3, {a, b, c, 0}};
}

const Faces& FaceGroup(int group) {
    static const Faces groups[5] = {
        {Tri(6, 1, 0), Tri(6, 2, 1), Tri(6, 3, 2), Tri(6, 4, 3), Tri(5, 4, 6), Tri(0, 5, 6), Tri(13, 8, 7),
         Tri(13, 9, 8), Tri(13, 10, 9), Tri(13, 11, 10), Tri(12, 11, 13), Tri(7, 12, 13), Quad(7, 0, 1, 8),
         Quad(8, 1, 2, 9), Quad(9, 2, 3, 10), Quad(10, 3, 4, 11), Quad(11, 4, 5, 12), Quad(12, 5, 0, 7)},
        {Quad(7, 3, 2, 6), Quad(1, 0, 2, 3), Quad(5, 4, 0, 1), Quad(5, 7, 6, 4), Tri(7, 5, 1), Tri(5, 3, 7),
         Tri(3, 1, 2), Tri(3, 1, 0), Tri(2, 0, 6), Tri(2, 0, 4), Tri(7, 3, 2), Tri(7, 2, 6), Tri(5, 7, 6), Tri(6, 7, 4),
         Tri(1, 5, 4), Tri(4, 5, 0), Tri(7, 3, 6)},
        {Quad(5, 4, 0, 1), Quad(5, 7, 6, 4), Quad(1, 0, 2, 3), Quad(7, 3, 2, 6), Tri(1, 3, 8), Tri(0, 2, 8),
         Tri(7, 3, 8), Tri(8, 2, 6), Tri(7, 5, 8), Tri(8, 6, 4)},
        {Quad(3, 1, 0, 2), Quad(7, 3, 2, 6), Quad(5, 7, 6, 4), Quad(5, 4, 0, 1)},
        {Quad(1, 0, 2, 3), Quad(3, 2, 6, 7), Quad(7, 6, 4, 5), Quad(5, 4, 0, 1), Tri(1, 0, 2), Tri(7, 6, 4),
         Tri(1, 0, 3), Tri(5, 6, 4)},
    };
    return groups[group - 1];
}

int ClampKind(int kind) {
    return kind < 0 || kind >= LatticeKindCount ? 0 : kind;
}

// ---- projection helpers

// The view's pixel of a point as a double pair; false at or behind the eye, or not a number.
bool ProjectExact(double x, double y, double z, double& px, double& py) {
    const double w = ViewDistance + z;
    if (!(w > EyeEpsilon)) return false;
    px = x * ViewDistance / w + ScreenCentreX;
    py = -y * ViewDistance / w + ScreenCentreY;
    return std::isfinite(px) && std::isfinite(py);
}

int ToPixel(double v) {
    return int(std::nearbyint(v));
}

// Cuts a projected segment to the drawable range (Liang-Barsky); false when nothing is left.
bool ClipToLimit(double& x1, double& y1, double& x2, double& y2) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + PixelLimit, PixelLimit - x1, y1 + PixelLimit, PixelLimit - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

// Draws an edge whole when both ends lie beyond the near clip (D + z > clip); stores its projected ends.
void DrawClipped(::Canvas& canvas, Edge3D& e, double clip) {
    if (!(ViewDistance + e.z1 > clip) || !(ViewDistance + e.z2 > clip)) return;
    double x1, y1, x2, y2;
    if (!ProjectExact(e.x1, e.y1, e.z1, x1, y1) || !ProjectExact(e.x2, e.y2, e.z2, x2, y2)) return;
    if (!ClipToLimit(x1, y1, x2, y2)) return;
    e.sx1 = ToPixel(x1);
    e.sy1 = ToPixel(y1);
    e.sx2 = ToPixel(x2);
    e.sy2 = ToPixel(y2);
    canvas.MoveTo(e.sx1, e.sy1);
    canvas.LineTo(e.sx2, e.sy2);
}

// Projects the corners of a polygon; false when one lies at or behind the eye or out of range.
bool ProjectPolygon(const Vec* corners, int count, QPolygon& out) {
    out.clear();
    for (int i = 0; i < count; ++i) {
        int sx, sy;
        if (!ProjectPoint(corners[i].x, corners[i].y, corners[i].z, sx, sy)) return false;
        out << QPoint(sx, sy);
    }
    return true;
}

// Elements of FrameEdges holding the corners of the three background planes.
constexpr int PlaneFirstElement[3] = {123, 125, 127};

bool PlaneCorners(int plane, Vec corners[4]) {
    if (int(FrameEdges.size()) < FrameEdgeCount) return false;
    const Edge3D& a = FrameEdges[PlaneFirstElement[plane]];
    const Edge3D& b = FrameEdges[PlaneFirstElement[plane] + 1];
    corners[0] = {a.x1, a.y1, a.z1};
    corners[1] = {a.x2, a.y2, a.z2};
    corners[2] = {b.x1, b.y1, b.z1};
    corners[3] = {b.x2, b.y2, b.z2};
    return true;
}

// The front-grid sets: which elements of FrameEdges belong to which plane.
bool InPlane(int plane, int i) {
    switch (plane) {
    case 0:
        return i <= 40 || i == 60 || i == 123 || i == 124 || i == 125 || i == 127;
    case 1:
        return (i >= 61 && i <= 80) || (i >= 82 && i <= 101) || i == 126;
    default:
        return (i >= 41 && i <= 59) || (i >= 102 && i <= 122) || i == 81 || i == 128;
    }
}

// Filled-frame mode: facing of the three planes, their fill (style 3), the grid and its values.
void DrawFilledFrame(::Canvas& canvas, Edge3D* list, int n) {
    const TLatticeViewState& v = LatticeView;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = v.FrameFillColor;
    canvas.Pen.Color = v.FrameStyle == 1 ? v.FrameColor : v.FrameColor2;
    canvas.Font.Color = v.FrameTextColor;
    QPolygon planes[3];
    bool projected[3];
    for (int plane = 0; plane < 3; ++plane) {
        Vec corners[4];
        projected[plane] = PlaneCorners(plane, corners) && ProjectPolygon(corners, 4, planes[plane]);
        if (!projected[plane]) continue;
        // Screen y turned upwards.
        const QPolygon& q = planes[plane];
        const double x0 = q[0].x(), y0 = -q[0].y();
        const double x1 = q[1].x(), y1 = -q[1].y();
        const double x2 = q[2].x(), y2 = -q[2].y();
        PlaneFacing[plane] = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
    }
    if (v.FrameStyle == 3) {
        // Planes seen from inside first, then those seen from outside; each group back, left, floor.
        for (const bool outside : {false, true})
            for (int plane = 0; plane < 3; ++plane)
                if (projected[plane] && (PlaneFacing[plane] > 0) == outside) canvas.Polygon(planes[plane]);
    }
    for (int i = 0; i < n && i <= 122; ++i)
        DrawClipped(canvas, list[i], NearClipPoints);
    if (!v.ShowScaleText) return;
    canvas.Font.Color = v.FrameTextColor;
    for (const TAxisLabel& label : FrameAxisLabels(list, n)) {
        canvas.Brush.Style = bsClear;
        canvas.TextOut(label.X, label.Y, label.Text);
        canvas.Brush.Style = bsSolid;
    }
}

} // namespace

double SinStep(int k) {
    return SinTable[k + MaxRotationDivisor];
}

double CosStep(int k) {
    return CosTable[k + MaxRotationDivisor];
}

void FillRotationTables() {
    const int t = std::clamp<int>(RotationDivisor, 1, MaxRotationDivisor);
    for (int k = -t; k <= t; ++k) {
        const double angle = k * 2.0 * Pi / 180 / t;
        SinTable[k + MaxRotationDivisor] = std::sin(angle);
        CosTable[k + MaxRotationDivisor] = std::cos(angle);
    }
}

void AppendEdge(EdgeList& list, double x1, double y1, double z1, double x2, double y2, double z2) {
    if (EdgeCount >= 0 && EdgeCount < int(list.size())) {
        Edge3D& e = list[EdgeCount];
        e.x1 = x1;
        e.y1 = y1;
        e.z1 = z1;
        e.x2 = x2;
        e.y2 = y2;
        e.z2 = z2;
    }
    ++EdgeCount;
}

void ScaleEdges(Edge3D* list, int n, double factor) {
    if (factor > 1 && ZoomStepCount <= ZoomStepCap) ZoomStepCount += 1;
    if (factor < 1) ZoomStepCount -= 1;
    if (factor > 1 && ZoomStepCount >= ZoomStepCap) {
        factor = 1;
        ZoomStepCount = ZoomStepCap;
    }
    for (int i = 0; i < n; ++i) {
        Edge3D& e = list[i];
        e.x1 *= factor;
        e.y1 *= factor;
        e.z1 *= factor;
        e.x2 *= factor;
        e.y2 *= factor;
        e.z2 *= factor;
    }
}

void TranslateEdges(Edge3D* list, int n, int dx, int dy, int dz) {
    for (int i = 0; i < n; ++i) {
        Edge3D& e = list[i];
        e.x1 += dx;
        e.x2 += dx;
        e.y1 += dy;
        e.y2 += dy;
        e.z1 += dz;
        e.z2 += dz;
    }
}

namespace {
void Turn(double& x, double& y, double& z, int ax, int ay, int az) {
    if (az != 0) {
        const double s = SinStep(az), c = CosStep(az);
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
    }
    if (ax != 0) {
        const double s = SinStep(ax), c = CosStep(ax);
        const double ny = y * c - z * s;
        z = y * s + z * c;
        y = ny;
    }
    if (ay != 0) {
        const double s = SinStep(ay), c = CosStep(ay);
        const double nz = z * c - x * s;
        x = z * s + x * c;
        z = nz;
    }
}
} // namespace

void RotateEdges(Edge3D* list, int n, int ax, int ay, int az) {
    const int t = std::clamp<int>(RotationDivisor, 1, MaxRotationDivisor);
    ax = std::clamp(ax, -t, t);
    ay = std::clamp(ay, -t, t);
    az = std::clamp(az, -t, t);
    for (int i = 0; i < n; ++i) {
        Edge3D& e = list[i];
        Turn(e.x1, e.y1, e.z1, ax, ay, az);
        Turn(e.x2, e.y2, e.z2, ax, ay, az);
    }
}

bool ProjectPoint(double x, double y, double z, int& sx, int& sy) {
    double px, py;
    if (!ProjectExact(x, y, z, px, py)) return false;
    if (std::fabs(px) > PixelLimit || std::fabs(py) > PixelLimit) return false;
    sx = ToPixel(px);
    sy = ToPixel(py);
    return true;
}

std::vector<TAxisLabel> FrameAxisLabels(const Edge3D* list, int n) {
    const double r = LatticeView.AxisRange;
    const double ar = std::fabs(r);
    int counter1 = -1, counter2 = -1, counter3 = -1;
    std::vector<TAxisLabel> labels;
    const auto add = [&](int i, int x, int y, double v) { labels.push_back({i, x, y, AxisValueText(v)}); };
    for (int i = 0; i < n && i <= 122; ++i) {
        const Edge3D& e = list[i];
        if (i == 39) {
            add(i, e.sx1 + 5, e.sy1 - 18, ar);
        } else if (i % 2 == 0 && i >= 20 && i < 40) {
            // Vertical lines of the back wall, at their top end.
            ++counter1;
            add(i, e.sx1 - 10, e.sy1 - 18, ar * counter1 / 5 - r);
        } else if (i == 122) {
            add(i, e.sx1 + 10, e.sy1, ar);
        } else if (i % 2 == 0 && i >= 40 && i < 59) {
            // Floor lines across, at their right end.
            ++counter2;
            add(i, e.sx2 + 10, e.sy2, ar * counter2 / 5 - r);
        } else if (i % 2 == 0 && i < 20) {
            // Horizontal lines of the back wall, at their right end.
            ++counter3;
            add(i, e.sx2 + 10, e.sy2 - 5, r - ar * counter3 / 5);
        }
    }
    return labels;
}

QString AxisValueText(double value) {
    if (value == 0) value = 0; // no "-0.00"
    return QString::number(value, 'f', 2);
}

void DrawFrameEdges(Bitmap& bitmap, TColor colour, Edge3D* list, int n) {
    ::Canvas& canvas = bitmap.Canvas();
    canvas.Pen.Color = colour;
    for (int i = 0; i < n; ++i)
        DrawClipped(canvas, list[i], NearClipEdges);
}

void DrawEdges(Bitmap& bitmap, TColor colour, Edge3D* list, int n) {
    ::Canvas& canvas = bitmap.Canvas();
    const TLatticeViewState& v = LatticeView;
    canvas.Pen.Style = psSolid;
    if (v.FilledFrame && (v.FrameStyle == 1 || v.FrameStyle == 3)) {
        DrawFilledFrame(canvas, list, n);
        return;
    }
    if (v.LatticeMode && v.DrawObjectPass && !v.FrontPass && v.SelectorOpen) {
        DrawLatticeCell(bitmap, v.ObjectColor1, LatticeEdges.data(), HighestIndex(LatticeEdges));
        return;
    }
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Color = colour;
    if (v.DrawObjectPass) {
        for (int i = 0; i < n; ++i)
            DrawClipped(canvas, list[i], NearClipEdges);
        return;
    }
    // Front grid: the lines of the planes that face the viewer, over the lattice.
    for (int i = 0; i < n; ++i)
        for (int plane = 0; plane < 3; ++plane)
            if (PlaneFacing[plane] > 0 && InPlane(plane, i)) {
                DrawClipped(canvas, list[i], NearClipEdges);
                break;
            }
}

void DrawLatticeCell(Bitmap& bitmap, TColor colour, Edge3D* list, int n) {
    ::Canvas& canvas = bitmap.Canvas();
    const int count = std::min<int>(n, int(LatticeEdges.size()));
    canvas.Pen.Width = 1;
    canvas.Pen.Color = colour;
    canvas.Brush.Style = bsClear;
    QPolygon polygon;
    for (const TLatticeFace& face : LatticeFaces(LatticeView.LatticeKind)) {
        Vec corners[4];
        bool inside = true;
        for (int k = 0; k < face.Count; ++k) {
            const int p = face.Index[k];
            if (p >= count) {
                inside = false;
                break;
            }
            corners[k] = {list[p].x1, list[p].y1, list[p].z1};
        }
        // A face with a corner at or behind the eye is left out whole.
        if (inside && ProjectPolygon(corners, face.Count, polygon)) canvas.Polygon(polygon);
    }
    for (int i = 0; i < count; ++i) {
        Edge3D& e = list[i];
        if (!(ViewDistance + e.z1 > NearClipPoints) || !(ViewDistance + e.z2 > NearClipPoints)) continue;
        int sx, sy;
        if (!ProjectPoint(e.x1, e.y1, e.z1, sx, sy)) continue;
        e.sx1 = sx;
        e.sy1 = sy;
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = clWhite;
        canvas.Pen.Color = clBlack;
        canvas.Ellipse(sx - 8, sy - 8, sx + 8, sy + 8);
        canvas.Brush.Style = bsClear;
        canvas.Font.Color = clWhite;
        if (LatticeView.MarkPoints) canvas.TextOut(sx + 8, sy, QString::number(i));
    }
    canvas.Pen.Color = colour;
}

const std::vector<TLatticePoint>& LatticeCellPoints(int kind) {
    return CellTables()[ClampKind(kind)];
}

double LatticeKindFactor(int kind) {
    return KindRows[ClampKind(kind)].Factor;
}

const std::vector<TLatticeFace>& LatticeFaces(int kind) {
    return FaceGroup(KindRows[ClampKind(kind)].FaceGroup);
}

namespace {

// Steps 1 and 4 to 6 of every builder around the list's own edges.
void BeginBuild() {
    EdgeCount = 0;
    ViewScale = ViewScaleStart;
    ViewDistance = ViewDistanceStart;
}

void EndBuild(PaintBox* box, Edge3D* list, int n, bool scale) {
    FillRotationTables();
    if (scale) ScaleEdges(list, n, ViewScale);
    if (box) {
        ScreenCentreX = ToPixel(box->Width() / 2.0);
        ScreenCentreY = ToPixel(box->Height() / 2.0);
    }
    ViewPaintBox = box;
}

// One decimal grid value: 2 - 0.2 i stored as its one-decimal constant.
double GridValue(double v) {
    return std::nearbyint(v * 10) / 10;
}

} // namespace

void BuildLatticeEdges(PaintBox* box) {
    BeginBuild();
    const std::vector<TLatticePoint>& points = LatticeCellPoints(LatticeView.LatticeKind);
    LatticeEdges.assign(points.size() + 1, Edge3D{});
    for (const TLatticePoint& p : points)
        AppendEdge(LatticeEdges, p.x, p.y, p.z, 0, 0, 0);
    if (!LatticeView.ListingPoints) {
        const double stretch = LatticeView.StretchPosition / 100.0 * LatticeKindFactor(LatticeView.LatticeKind);
        for (Edge3D& e : LatticeEdges) {
            e.x1 *= stretch;
            e.y1 *= stretch;
            e.z1 *= stretch;
            e.x2 *= stretch;
            e.y2 *= stretch;
            e.z2 *= stretch;
        }
    }
    EndBuild(box, LatticeEdges.data(), HighestIndex(LatticeEdges), !LatticeView.ListingPoints);
}

void BuildCubeEdges(PaintBox* box) {
    BeginBuild();
    CubeEdges.assign(CubeEdgeCount, Edge3D{});
    constexpr double c[12][6] = {{-2, 2, 2, 2, 2, 2},     {-2, 2, 2, -2, -2, 2}, {-2, -2, 2, 2, -2, 2},
                                 {2, -2, 2, 2, 2, 2},     {-2, 2, -2, 2, 2, -2}, {-2, 2, -2, -2, -2, -2},
                                 {-2, -2, -2, 2, -2, -2}, {2, -2, -2, 2, 2, -2}, {-2, 2, -2, -2, 2, 2},
                                 {-2, -2, -2, -2, -2, 2}, {2, -2, -2, 2, -2, 2}, {2, 2, -2, 2, 2, 2}};
    for (const auto& e : c)
        AppendEdge(CubeEdges, e[0], e[1], e[2], e[3], e[4], e[5]);
    EndBuild(box, CubeEdges.data(), HighestIndex(CubeEdges), true);
}

void BuildFrameEdges(PaintBox* box) {
    BeginBuild();
    FrameEdges.assign(FrameEdgeCount, Edge3D{});
    EdgeList& f = FrameEdges;
    AppendEdge(f, -2, 2, 2, 2, 2, 2); // 0: back wall, top edge
    for (int i = 1; i <= 19; ++i) {
        const double y = GridValue(2 - 0.2 * i);
        AppendEdge(f, -2, y, 2, 2, y, 2);
    }
    AppendEdge(f, -2, 2, 2, -2, -2, 2); // 20: back wall, left edge
    for (int i = 21; i <= 39; ++i) {
        const double x = GridValue(-2 + 0.2 * (i - 20));
        AppendEdge(f, x, 2, 2, x, -2, 2);
    }
    AppendEdge(f, -2, -2, 2, 2, -2, 2); // 40: back wall, bottom edge
    for (int i = 41; i <= 59; ++i) {
        const double z = GridValue(2 - 0.2 * (i - 40));
        AppendEdge(f, -2, -2, z, 2, -2, z);
    }
    AppendEdge(f, 2, -2, 2, 2, 2, 2);     // 60: back wall, right edge
    AppendEdge(f, -2, 2, -2, -2, -2, -2); // 61: left wall, front edge
    for (int i = 62; i <= 80; ++i) {
        const double z = GridValue(-2 + 0.2 * (i - 61));
        AppendEdge(f, -2, 2, z, -2, -2, z);
    }
    AppendEdge(f, -2, -2, -2, 2, -2, -2); // 81: floor, front edge
    AppendEdge(f, -2, 2, -2, -2, 2, 2);   // 82: left wall, top edge
    for (int i = 83; i <= 101; ++i) {
        const double y = GridValue(2 - 0.2 * (i - 82));
        AppendEdge(f, -2, y, -2, -2, y, 2);
    }
    AppendEdge(f, -2, -2, -2, -2, -2, 2); // 102: floor, left edge
    for (int i = 103; i <= 121; ++i) {
        const double x = GridValue(-2 + 0.2 * (i - 102));
        AppendEdge(f, x, -2, -2, x, -2, 2);
    }
    AppendEdge(f, 2, -2, -2, 2, -2, 2); // 122: floor, right edge
    // 123..128: the corners of the back wall, the left wall and the floor.
    AppendEdge(f, -2, 2, 2, 2, 2, 2);
    AppendEdge(f, 2, -2, 2, -2, -2, 2);
    AppendEdge(f, -2, 2, 2, -2, -2, 2);
    AppendEdge(f, -2, -2, -2, -2, 2, -2);
    AppendEdge(f, -2, -2, 2, 2, -2, 2);
    AppendEdge(f, 2, -2, -2, -2, -2, -2);
    EndBuild(box, FrameEdges.data(), HighestIndex(FrameEdges), true);
}

void BuildScaleAxisEdges(PaintBox* box) {
    BeginBuild();
    ScaleAxisEdges.fill(Edge3D{});
    EdgeList a(ScaleAxisEdgeCount);
    AppendEdge(a, -2, 0, 0, 2, 0, 0);
    AppendEdge(a, 0, -2, 0, 0, 2, 0);
    AppendEdge(a, 0, 0, 2, 0, 0, -2);
    for (int k = 1; k <= 39; ++k) {
        const double t = k / 10.0 - 2;
        AppendEdge(a, t, 0.05, 0, t, -0.05, 0);
        AppendEdge(a, 0.05, t, 0, -0.05, t, 0);
        AppendEdge(a, 0, 0.05, t, 0, -0.05, t);
    }
    // Arrow barbs (120..131), the letters with their signs (132..152).
    constexpr double h = 0.1;
    constexpr double rest[][6] = {
        {-2, 0, 0, -2 + h, -h, 0},     {-2, 0, 0, -2 + h, h, 0},        {2, 0, 0, 2 - h, -h, 0},
        {2, 0, 0, 2 - h, h, 0},        {0, 2, 0, h, 2 - h, 0},          {0, 2, 0, -h, 2 - h, 0},
        {0, -2, 0, h, -2 + h, 0},      {0, -2, 0, -h, -2 + h, 0},       {0, 0, 2, 0, -h, 2 - h},
        {0, 0, 2, 0, h, 2 - h},        {0, 0, -2, 0, -h, -2 + h},       {0, 0, -2, 0, h, -2 + h},
        {-2.3, 0, 0, -2.2, 0, 0},      {-2.2, 0.1, 0, -2.1, 0, 0},      {-2, 0.1, 0, -2.1, 0, 0},
        {-2.1, 0, 0, -2.1, -0.1, 0},   {2.2, 0.1, 0, 2.1, 0, 0},        {2, 0.1, 0, 2.1, 0, 0},
        {2.1, 0, 0, 2.1, -0.1, 0},     {0, 0.1, -2.2, 0, -0.1, -2.1},   {0, 0.1, -2.1, 0, -0.1, -2.2},
        {0, 0.1, 2.2, 0, -0.1, 2.1},   {0, 0.1, 2.1, 0, -0.1, 2.2},     {0, 0, 2.05, 0, 0, 2.1},
        {-0.1, 2.3, 0, 0.1, 2.3, 0},   {-0.1, 2.1, 0, 0.1, 2.1, 0},     {0.1, 2.3, 0, -0.1, 2.1, 0},
        {-0.05, 2.2, 0, 0.05, 2.2, 0}, {-0.1, -2.3, 0, 0.1, -2.3, 0},   {-0.1, -2.1, 0, 0.1, -2.1, 0},
        {0.1, -2.1, 0, -0.1, -2.3, 0}, {-0.05, -2.2, 0, 0.05, -2.2, 0}, {-0.15, -2.2, 0, -0.1, -2.2, 0}};
    for (const auto& e : rest)
        AppendEdge(a, e[0], e[1], e[2], e[3], e[4], e[5]);
    std::copy(a.begin(), a.end(), ScaleAxisEdges.begin());
    EndBuild(box, ScaleAxisEdges.data(), ScaleAxisProcessed, true);
}

void FreeLatticeLists() {
    ScaleAxisEdges.fill(Edge3D{});
    CubeEdges.clear();
    FrameEdges.clear();
    LatticeEdges.clear();
}
