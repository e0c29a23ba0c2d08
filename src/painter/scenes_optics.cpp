// Scene blocks of the optics windows: convex lens, divergent lens, concave mirror, slit diffraction, Planck
// radiation, reflection at a plane mirror, refraction and mirror reflection at a concave mirror.
#include <QFontMetrics>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <optional>

#include "frame/MainWindow.h"
#include "painter/FormulaCurves.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "painter/TextPlacement.h"
#include "simulations/optics/ConcaveMirror.h"
#include "simulations/optics/ConvexLens.h"
#include "simulations/optics/DivergentLens.h"
#include "simulations/optics/MirrorReflection.h"
#include "simulations/optics/PlanckRadiation.h"
#include "simulations/optics/RayOptics.h"
#include "simulations/optics/Reflection.h"
#include "simulations/optics/Refraction.h"
#include "simulations/optics/SlitDiffraction.h"
#include "simulations/optics/SlitDiffractionWindow.h"

namespace {

const QString SceneFont = QStringLiteral("MS Sans Serif");
constexpr int SceneFontSize = 8;

// ---------------------------------------------------------------------------------------------------------
// Lenses and the concave mirror: the element at x = 0, the object arrow on the left, the axis y = 0.

constexpr uint8_t ObjectHeadLength = 15, ObjectHeadHalfWidth = 5;
constexpr uint8_t DistanceHeadLength = 12, DistanceHeadHalfWidth = 3;
constexpr int FocusRadius = 3;
// The letter "F" stands this many pixels below its focal point.
constexpr int FocusLetterDrop = 8;
constexpr int LensTableLeft = 420, MirrorTableLeft = 450;
constexpr int TableRows[] = {5, 25, 45, 85, 105};
// The sphere of the lens faces and of the mirror (radius 60 world units).
constexpr double FaceRadius = 60;

int Px(double x) {
    return WorldToPixelX(x);
}
int Py(double y) {
    return WorldToPixelY(y);
}

// The scene layer's size, for what would leave it.
int LayerWidth = 0, LayerHeight = 0;

QRect LayerRect() {
    return QRect(0, 0, LayerWidth, LayerHeight);
}

bool InsideLayer(const QRect& r) {
    return LayerRect().contains(r);
}

// The value table's block of rows.
QRect TableArea;
// The blocks of text the rays leave out (the value table, the ruler's numbers): a ray stops this far from a
// block's edge and goes on beyond it, so no line runs through its texts.
std::vector<QRect> RayGaps;
constexpr int RayGapMargin = 2;

// What the construction has drawn so far (rays, axis, marks as lines; arrows, focal points and the element as
// bodies): the letters, placed at its end, keep clear of it.
struct TDrawn {
    std::vector<QLineF> Lines;
    std::vector<QRect> Bodies;
};
TDrawn Drawn;

// A new construction on a layer of the frame's size: nothing drawn yet, no block left out.
void StartConstruction(const SceneFrame& frame) {
    LayerWidth = frame.PlotWidth + 1;
    LayerHeight = frame.PlotHeight + 1;
    Drawn = {};
    RayGaps.clear();
    TableArea = QRect();
}

// The pixel segment from a to b, left out where it passes through a block of text.
void LineAroundTexts(TCanvas& c, QPoint a, QPoint b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // Liang-Barsky: the stretch of the segment inside each block, as parts of its length.
    std::vector<std::pair<double, double>> cuts;
    for (const QRect& block : RayGaps) {
        if (block.isEmpty()) continue;
        const QRect r = block.adjusted(-RayGapMargin, -RayGapMargin, RayGapMargin, RayGapMargin);
        // The block's last pixel row and column included, as the ray's pixels are.
        const QRectF area(QPointF(r.left(), r.top()), QPointF(r.right(), r.bottom()));
        if (const auto inside = SegmentInside(QLineF(a, b), area)) cuts.push_back(*inside);
    }
    std::sort(cuts.begin(), cuts.end());
    const auto at = [&](double t) {
        return QPoint(int(std::lround(a.x() + t * dx)), int(std::lround(a.y() + t * dy)));
    };
    const auto piece = [&](double from, double to) {
        c.MoveTo(at(from).x(), at(from).y());
        c.LineTo(at(to).x(), at(to).y());
        Drawn.Lines.emplace_back(at(from), at(to));
    };
    double done = 0;
    for (const auto& [enter, leave] : cuts) {
        if (enter > done) piece(done, enter);
        done = std::max(done, leave);
    }
    if (cuts.empty() || done < 1) piece(done, 1);
}

// Object and image arrows and the rays are bodies and paths, drawn as curves: not rules.
void ObjectArrow(TCanvas& c, WorldPoint from, WorldPoint to) {
    c.LineKind = lkCurve;
    DrawArrow(false, false, c, from.x, to.x, from.y, to.y, ObjectHeadHalfWidth, ObjectHeadLength, clRed, clBlack, 2,
              true, true, psSolid);
    c.LineKind = lkAuto;
}

// The pixels an upright or hanging object arrow covers: its shaft (pen 2) and its head, which reaches back
// from the tip by its length, or to the foot where the arrow is shorter.
QRect ArrowBox(WorldPoint from, WorldPoint to) {
    const int foot = Py(from.y), tip = Py(to.y);
    const int head = std::min(int(ObjectHeadLength), std::abs(foot - tip));
    const int back = tip < foot ? tip + head : tip - head;
    const int half = ObjectHeadHalfWidth + 1;
    return QRect(QPoint(Px(to.x) - half, std::min({foot, tip, back}) - 1),
                 QPoint(Px(to.x) + half, std::max({foot, tip, back}) + 1));
}

// A distance arrow along a row, a head at either end.
void DistanceArrow(TCanvas& c, WorldPoint from, WorldPoint to) {
    DrawArrow(true, false, c, from.x, to.x, from.y, to.y, DistanceHeadHalfWidth, DistanceHeadLength, clGreen, clBlack,
              1, true, true, psSolid);
    const int y = Py(from.y), left = std::min(Px(from.x), Px(to.x)), right = std::max(Px(from.x), Px(to.x));
    Drawn.Lines.emplace_back(QPointF(left, y), QPointF(right, y));
    const QSize head(DistanceHeadLength + 1, 2 * DistanceHeadHalfWidth + 1);
    Drawn.Bodies.emplace_back(QPoint(left, y - DistanceHeadHalfWidth), head);
    Drawn.Bodies.emplace_back(QPoint(right - DistanceHeadLength, y - DistanceHeadHalfWidth), head);
}

void Ray(TCanvas& c, WorldPoint from, WorldPoint to, TColor color, TPenStyle style = psSolid) {
    c.Pen.Width = 1;
    c.Pen.Style = style;
    c.Pen.Color = color;
    c.LineKind = lkCurve;
    LineAroundTexts(c, {Px(from.x), Py(from.y)}, {Px(to.x), Py(to.y)});
    c.LineKind = lkAuto;
}

void FocalPoint(TCanvas& c, double x) {
    WorldCirclePx(c, {x, 0}, FocusRadius, bsSolid, clGreen, clBlack);
    c.Brush.Style = bsClear;
    Drawn.Bodies.emplace_back(Px(x) - FocusRadius - 1, Py(0) - FocusRadius - 1, 2 * FocusRadius + 3,
                              2 * FocusRadius + 3);
}

// A text of the picture and where it is written (its top left corner).
struct TSceneText {
    QPoint At;
    QString Text;
    bool Bold = false;
};

// The ink of a text written at 'at' in the canvas's font.
QRect TextInk(TCanvas& c, QPoint at, const QString& text, bool bold) {
    const TFontStyles style = c.Font.Style;
    if (bold) c.Font.Style |= fsBold;
    const QFontMetrics metrics(c.QtFont());
    c.Font.Style = style;
    return metrics.tightBoundingRect(text).translated(at.x(), at.y() + metrics.ascent());
}

// A letter at (x, y), moved back inside the picture where it would leave it.
void Letter(TCanvas& c, int x, int y, const QString& text, bool bold) {
    c.Brush.Style = bsClear;
    c.Font.Color = clBlack;
    if (bold) c.Font.Style |= fsBold;
    x = std::clamp(x, 0, std::max(0, LayerWidth - c.TextWidth(text)));
    y = std::clamp(y, 0, std::max(0, LayerHeight - c.TextHeight(text)));
    c.TextOut(x, y, text);
    c.Font.Style &= ~fsBold;
}

constexpr int RulerStep = 4;
// The ruler's band about the axis; its ticks reach this far beyond it, its numbers stand this far below it, each
// starting a few pixels left of its tick.
constexpr double RulerBand = 0.15;
constexpr int RulerTick = 10;
constexpr int RulerTextDrop = 15;
constexpr int RulerTextLeft = 5;
// The ruler's numbers run from -20 (-40 at the mirror) to 20.
constexpr int LensRuler = 20;
// How far a ruler number may step aside from an arrow standing at its tick.
constexpr int RulerStepAside = 24;

// The pixels kept free round a text: a gap from lines and other letters, a phrase's space from a text on its row.
constexpr int LetterGap = 2;

// A short text written just below and right of another reads as its index: that corner is kept free too.
constexpr int IndexCorner = 5;

void KeepText(TTextRoom& room, const QRect& ink) {
    room.KeepText(ink);
    room.Keep(QRect(ink.right() - 1, ink.bottom() + 1, IndexCorner, ink.height()));
}

// The ruler's numbers under their ticks (every 4 units but 0). One that an arrow standing at its tick would cross
// steps aside to the nearer free place, a word's space from its neighbours; with none within reach (an arrow at
// the picture's edge) the arrow marks the place and the number is left out. The rays leave the numbers out. The
// ticks (drawn with the axes) are noted among the lines drawn.
QList<TSceneText> RulerNumbers(TCanvas& c, int from) {
    const int bandTop = CanvasCoord(DrawingOriginY() - RulerBand / ScaleY);
    const int bandBottom = CanvasCoord(DrawingOriginY() + RulerBand / ScaleY);
    QList<TSceneText> numbers;
    QList<QRect> inks;
    for (int i = from; i <= LensRuler; i += RulerStep) {
        if (i == 0) continue;
        Drawn.Lines.emplace_back(QPointF(Px(i), bandTop - RulerTick), QPointF(Px(i), bandBottom + RulerTick));
        const QString number = QString::number(i);
        // The last number ends just before its tick, inside the picture.
        const QPoint at(i + RulerStep > LensRuler ? Px(i) - c.TextWidth(number) : Px(i) - RulerTextLeft,
                        bandBottom + RulerTextDrop);
        numbers << TSceneText{at, number, false};
        inks << TextInk(c, at, number, false);
    }
    QList<TSceneText> written;
    for (qsizetype k = 0; k < numbers.size(); ++k) {
        TTextRoom room(LayerRect(), 0, LetterGap);
        room.Taken = Drawn.Bodies;
        for (qsizetype j = 0; j < inks.size(); ++j)
            if (j != k && !inks[j].isNull()) KeepText(room, inks[j]);
        int shift = 0;
        for (int d = 1; d <= RulerStepAside && !room.Free(inks[k].translated(shift, 0)); ++d)
            shift = room.Free(inks[k].translated(-d, 0)) ? -d : d;
        if (!room.Free(inks[k].translated(shift, 0))) {
            inks[k] = QRect();
            continue;
        }
        inks[k].translate(shift, 0);
        written << TSceneText{numbers[k].At + QPoint(shift, 0), numbers[k].Text, false};
        RayGaps.push_back(inks[k].adjusted(-1, -1, 1, 1));
    }
    return written;
}

// The letters wanted (each where the construction puts it) go to the free place nearest to it, clear of all that
// is drawn, of the value table, the ruler's numbers and the letters before; then numbers and letters are written.
void WriteTexts(TCanvas& c, const QList<TSceneText>& numbers, const QList<TSceneText>& wanted) {
    TTextRoom room(LayerRect().adjusted(1, 1, -1, -1), TTextRoom::DefaultReach, LetterGap);
    room.Lines = Drawn.Lines;
    room.Taken = Drawn.Bodies;
    KeepText(room, TableArea);
    for (const TSceneText& n : numbers)
        KeepText(room, TextInk(c, n.At, n.Text, n.Bold));
    QList<TSceneText> texts = numbers;
    for (const TSceneText& t : wanted) {
        const QRect ink = TextInk(c, t.At, t.Text, t.Bold);
        const QPoint move = room.Place(ink);
        room.Taken.pop_back();
        KeepText(room, ink.translated(move));
        texts << TSceneText{t.At + move, t.Text, t.Bold};
    }
    for (const TSceneText& t : texts)
        Letter(c, t.At.x(), t.At.y(), t.Text, t.Bold);
}

// "F" under a focal point, "G" above the object's tip.
TSceneText FocusLetter(double f) {
    return {QPoint(Px(f) - 4, Py(0) + FocusLetterDrop), QStringLiteral("F"), true};
}
TSceneText ObjectLetter(WorldPoint tip) {
    return {QPoint(Px(tip.x) - 4, Py(tip.y) - 15), QStringLiteral("G"), true};
}

// The first row of a mark's line at x down to the row bottom: the axis, or just below the ruler number the line
// would cross on its way; bottom when a number reaches down to it (the arrow alone then marks the distance).
int MarkLineTop(double x, int bottom) {
    const int column = Px(x);
    int top = Py(0);
    for (const QRect& r : RayGaps)
        if (r != TableArea && column >= r.left() - 1 && column <= r.right() + 1 && r.top() < bottom)
            top = std::max(top, r.bottom() + 2);
    return std::min(top, bottom);
}

// A distance mark: a line from the axis down to height y, an arrow to the element; its letter is wanted halfway,
// just under the arrow.
TSceneText DistanceMark(TCanvas& c, double x, double y, const QString& letter) {
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    c.Pen.Color = clBlack;
    const int bottom = Py(y);
    const int top = MarkLineTop(x, bottom);
    if (top < bottom) {
        c.MoveTo(Px(x), top);
        c.LineTo(Px(x), bottom);
        Drawn.Lines.emplace_back(QPointF(Px(x), top), QPointF(Px(x), bottom));
    }
    DistanceArrow(c, {x, y}, {0, y});
    c.Font.Style &= ~fsBold;
    return {QPoint(Px(x / 2) - c.TextWidth(letter) / 2, Py(y) + 1), letter, false};
}

// Where the picture ends (the axis runs one unit beyond it on either side).
constexpr double LensRight = 20;
// The lenses' world window reaches this far beyond the farthest object and image places (20 units either side
// of the lens), so that an arrow standing there is whole, head and all.
constexpr double LensWindowMargin = 0.5;

void LensWorldWindow(double& xl, double& xr, double& /*yu*/, double& /*yo*/) {
    xl -= LensWindowMargin;
    xr += LensWindowMargin;
}

// A ray drawn on from a point in the given direction to the right or left end of the axis.
void RayOn(TCanvas& c, WorldPoint from, WorldPoint through, double toX, TColor color) {
    const double slope = (through.y - from.y) / (through.x - from.x);
    Ray(c, from, {toX, from.y + slope * (toX - from.x)}, color);
}

// A ray's backward extension to a virtual image, dashed in the ray's colour.
void Extension(TCanvas& c, WorldPoint from, WorldPoint to, TColor color) {
    Ray(c, from, to, color, psDash);
    c.Pen.Style = psSolid;
}

struct TLensState {
    double G = 0, g = 0, f = 0;
    TImageConstruction Image;
    // A virtual image: the outgoing rays diverge and only their extensions meet.
    bool Virtual() const { return Image.HasImage && (f > 0 ? g < f : true); }
};

// Reads the sliders, writes the three value labels and the value table (the block the rays keep out of).
TLensState LensState(TCanvas& c, TLensForm& form, int tableLeft) {
    TLensState s;
    s.G = form.ObjectHeight();
    s.g = form.ObjectDistance();
    s.f = form.FocalLength();
    s.Image = ImageConstruction(s.g, s.G, s.f);
    form.Label10->setText(ResultText(s.G, 1));
    form.Label9->setText(ResultText(s.g, 1));
    form.Label2->setText(ResultText(s.f, 1));

    const QStringList lines = LensTable(s.G, s.g, s.f);
    c.Brush.Style = bsClear;
    c.Font.Color = clBlack;
    c.Font.Style |= fsBold;
    TableArea = QRect();
    for (int i = 0; i < lines.size(); ++i) {
        c.TextOut(tableLeft, TableRows[i], lines[i]);
        TableArea |= QRect(tableLeft, TableRows[i], c.TextWidth(lines[i]), c.TextHeight(lines[i]));
    }
    c.Font.Style &= ~fsBold;
    RayGaps.push_back(TableArea);
    return s;
}

void LensCaps(TCanvas& c) {
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Brush.Color = clBlack;
    c.Brush.Style = bsSolid;
    for (const double sign : {1.0, -1.0}) {
        const QPolygon cap({QPoint(Px(-0.1) - 1, Py(10 * sign)), QPoint(Px(0.1), Py(10 * sign)),
                            QPoint(Px(0.1), Py(11 * sign)), QPoint(Px(-0.1) - 1, Py(11 * sign))});
        c.Polygon(cap);
    }
    c.Brush.Style = bsClear;
}

// The axis from axisLeft to the right end, noted among the lines drawn.
void OpticalAxis(TCanvas& c, double axisLeft) {
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    WorldLine(c, {axisLeft, 0}, {21, 0}, clBlack);
    Drawn.Lines.emplace_back(QPointF(Px(axisLeft), Py(0)), QPointF(Px(21), Py(0)));
}

// The element standing at x = 0 from 'left' to 'right' (world units) and up to 12 units either side of the axis,
// with its plane and the pen's width round it.
void ElementBody(double left, double right) {
    Drawn.Bodies.emplace_back(QPoint(Px(left) - 2, Py(12) - 2), QPoint(Px(right) + 2, Py(-12) + 2));
}

void AxisAndPlane(TCanvas& c, double axisLeft) {
    OpticalAxis(c, axisLeft);
    c.Pen.Style = psDashDot;
    WorldLine(c, {0, 12}, {0, -12}, clBlack);
    c.Pen.Style = psSolid;
    c.Brush.Style = bsClear;
}

// Half the width of the convex lens at the axis.
constexpr double ConvexHalfWidth = 1;

void ConvexLensScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TConvexLensWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    StartConstruction(frame);

    c.Brush.Color = clYellow;
    c.Brush.Style = bsSolid;
    c.Pen.Width = 2;
    c.Chord(Px(1), Py(FaceRadius), Px(-2 * FaceRadius + 1), Py(-FaceRadius), Px(0), Py(-11), Px(0), Py(11));
    c.Chord(Px(-1), Py(FaceRadius), Px(2 * FaceRadius - 1), Py(-FaceRadius), Px(0), Py(11), Px(0), Py(-11));
    c.Pen.Width = 5;
    WorldLine(c, {0, 12}, {0, -12}, clYellow);
    LensCaps(c);
    AxisAndPlane(c, -21);
    ElementBody(-ConvexHalfWidth, ConvexHalfWidth);

    const TLensState s = LensState(c, *form, LensTableLeft);
    const double g = -s.g;
    const WorldPoint tip{g, s.G};
    const double b = s.Image.b, B = s.Image.B;
    // The image is drawn where its arrow stands whole in the picture; farther out only the rays are.
    const bool imageShown = s.Image.HasImage && InsideLayer(ArrowBox({b, 0}, {b, -B}));
    Drawn.Bodies.push_back(ArrowBox({g, 0}, tip));
    if (imageShown) Drawn.Bodies.push_back(ArrowBox({b, 0}, {b, -B}));
    const QList<TSceneText> numbers = RulerNumbers(c, -LensRuler);

    ObjectArrow(c, {g, 0}, tip);
    if (!s.Image.HasImage) {
        // The object stands in the focal plane: the rays leave the lens parallel and meet nowhere.
        Ray(c, tip, {0, s.G}, clRed);
        RayOn(c, {0, s.G}, {s.f, 0}, LensRight + 1, clRed);
        RayOn(c, tip, {0, 0}, LensRight + 1, clGreen);
    } else if (!s.Virtual()) {
        Ray(c, tip, {0, s.G}, clRed);
        Ray(c, {0, s.G}, {b, -B}, clRed);
        if (imageShown) ObjectArrow(c, {b, 0}, {b, -B});
        Ray(c, tip, {0, -B}, clBlue);
        Ray(c, {0, -B}, {b, -B}, clBlue);
        Ray(c, tip, {b, -B}, clGreen);
    } else {
        // Inside the focal length the rays leave the lens diverging: the red one through the focal point
        // behind the lens, the blue one (coming as from the focal point in front) parallel to the axis, the
        // green one straight on. Their extensions backwards meet at the upright virtual image.
        Ray(c, tip, {0, s.G}, clRed);
        RayOn(c, {0, s.G}, {s.f, 0}, LensRight + 1, clRed);
        Ray(c, tip, {0, -B}, clBlue);
        Ray(c, {0, -B}, {LensRight + 1, -B}, clBlue);
        RayOn(c, tip, {0, 0}, LensRight + 1, clGreen);
        if (imageShown) {
            Extension(c, {0, s.G}, {b, -B}, clRed);
            Extension(c, {0, -B}, {b, -B}, clBlue);
            Extension(c, tip, {b, -B}, clGreen);
            ObjectArrow(c, {b, 0}, {b, -B});
        }
    }
    FocalPoint(c, s.f);
    FocalPoint(c, -s.f);
    QList<TSceneText> letters{FocusLetter(-s.f), FocusLetter(s.f), ObjectLetter(tip)};
    if (imageShown)
        letters << TSceneText{QPoint(Px(b) - 4, s.Virtual() ? Py(-B) - 15 : Py(-B) + 8), QStringLiteral("B"), true};
    if (form->CheckBox1->isChecked()) {
        letters << DistanceMark(c, g, -7, QStringLiteral("g"));
        if (imageShown) letters << DistanceMark(c, b, -7, QStringLiteral("b"));
        letters << DistanceMark(c, s.f, -6, QStringLiteral("f"));
        letters << DistanceMark(c, -s.f, -6, QStringLiteral("f"));
    }
    WriteTexts(c, numbers, letters);
}

// The divergent lens: 2 wide at the axis, 4 wide at its ends.
constexpr double DivergentHalfWidth = 2;

void DivergentLensScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TDivergentLensWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    StartConstruction(frame);

    const double w = DivergentHalfWidth;
    c.Brush.Color = clYellow;
    c.Brush.Style = bsSolid;
    c.Pen.Color = clWhite;
    c.Pen.Width = 1;
    c.Polygon(
        QPolygon({QPoint(Px(-w), Py(12)), QPoint(Px(-w), Py(-12)), QPoint(Px(w), Py(-12)), QPoint(Px(w), Py(12))}));
    c.Pen.Color = clBlack;
    c.Brush.Style = bsClear;
    // The concave faces cut out of the body, then their outline.
    const int left[] = {Px(-1), Py(FaceRadius), Px(-2 * FaceRadius - 1), Py(-FaceRadius), Px(0), Py(-11),
                        Px(0),  Py(11)};
    const int right[] = {Px(1), Py(FaceRadius), Px(2 * FaceRadius + 1), Py(-FaceRadius), Px(0), Py(11), Px(0), Py(-11)};
    c.Brush.Color = clWhite;
    c.Brush.Style = bsSolid;
    c.Pen.Color = clWhite;
    for (const int* a : {left, right})
        c.Chord(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    // The chords' straight sides fall a fraction of a pixel inside the body's edges: the column of yellow left
    // there between the ends is not lens.
    for (const double x : {-w, w}) {
        const int column = Px(x) + (x > 0 ? -1 : 1);
        c.MoveTo(column, Py(11));
        c.LineTo(column, Py(-11));
        c.MoveTo(Px(x), Py(11));
        c.LineTo(Px(x), Py(-11));
    }
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    for (const int* a : {left, right})
        c.Arc(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    c.Pen.Width = 1;
    c.Pen.Style = psDashDot;
    WorldLine(c, {0, 12}, {0, -12}, clBlack);
    OpticalAxis(c, -21);
    ElementBody(-w, w);

    const TLensState s = LensState(c, *form, LensTableLeft);
    const double g = -s.g;
    const double b = s.Image.b, B = s.Image.B; // both negative: upright, virtual, on the object side
    Drawn.Bodies.push_back(ArrowBox({g, 0}, {g, s.G}));
    Drawn.Bodies.push_back(ArrowBox({b, 0}, {b, -B}));
    const QList<TSceneText> numbers = RulerNumbers(c, -LensRuler);

    ObjectArrow(c, {g, 0}, {g, s.G});
    Ray(c, {g, s.G}, {0, s.G}, clRed);
    ObjectArrow(c, {b, 0}, {b, -B});
    Ray(c, {0, s.G}, {s.f, 0}, clRed);
    Ray(c, {g, s.G}, {-s.f, 0}, clBlue);
    Ray(c, {0, -B}, {b, -B}, clBlue);
    Ray(c, {g, s.G}, {-g, -s.G}, clGreen);
    FocalPoint(c, s.f);
    FocalPoint(c, -s.f);
    QList<TSceneText> letters{FocusLetter(-s.f),
                              FocusLetter(s.f),
                              ObjectLetter({g, s.G}),
                              {QPoint(Px(b) - 4, Py(-B) - 15), QStringLiteral("B"), true}};
    if (form->CheckBox1->isChecked()) {
        letters << DistanceMark(c, g, -7, QStringLiteral("g"));
        letters << DistanceMark(c, b, -8, QStringLiteral("b"));
        letters << DistanceMark(c, s.f, -6, QStringLiteral("f"));
        letters << DistanceMark(c, -s.f, -6, QStringLiteral("f"));
    }
    WriteTexts(c, numbers, letters);
}

// The mirror point at height y: on the circle of radius 60 whose vertex is the origin. Rays aimed higher or
// lower than the sphere reaches leave the picture long before; they end at the mirror's plane.
WorldPoint MirrorPoint(double y) {
    if (std::fabs(y) >= FaceRadius) return {0, y};
    return {std::sqrt(FaceRadius * FaceRadius - y * y) - FaceRadius, y};
}

constexpr double MirrorAxisLeft = -41;
// The mirror's arc ends at 11 units either side of the axis.
constexpr double MirrorEnd = 11;

void ConcaveMirrorScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TConcaveMirrorWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    StartConstruction(frame);

    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.Arc(Px(0), Py(FaceRadius), Px(-2 * FaceRadius), Py(-FaceRadius), Px(0), Py(-MirrorEnd), Px(0), Py(MirrorEnd));
    c.Pen.Width = 1;
    OpticalAxis(c, MirrorAxisLeft);
    ElementBody(MirrorPoint(MirrorEnd).x, 0);

    const TLensState s = LensState(c, *form, MirrorTableLeft);
    const double g = -s.g;
    const WorldPoint tip{g, s.G};
    const double b = s.Image.b, B = s.Image.B;
    // A real image stands in front of the mirror at x = -b, a virtual one behind it (b < 0).
    const WorldPoint imageTip{-b, -B};
    // A real image is drawn where its arrow stands whole in the picture; farther out only the rays are.
    const bool imageShown = s.Image.HasImage && !s.Virtual() && InsideLayer(ArrowBox({-b, 0}, imageTip));
    Drawn.Bodies.push_back(ArrowBox({g, 0}, tip));
    if (imageShown) Drawn.Bodies.push_back(ArrowBox({-b, 0}, imageTip));
    const QList<TSceneText> numbers = RulerNumbers(c, -2 * LensRuler);

    ObjectArrow(c, {g, 0}, tip);
    Ray(c, tip, MirrorPoint(s.G), clRed);
    if (!s.Image.HasImage) {
        // Object in the focal point: the reflected ray leaves parallel to the line through the centre.
        const WorldPoint m = MirrorPoint(s.G);
        Ray(c, m, {MirrorAxisLeft, m.y + (MirrorAxisLeft - m.x) * (s.G / s.f)}, clRed);
    } else if (!s.Virtual()) {
        if (imageShown) ObjectArrow(c, {-b, 0}, imageTip);
        Ray(c, MirrorPoint(s.G), imageTip, clRed);
        Ray(c, tip, imageTip, clBlack);
        Ray(c, imageTip, MirrorPoint(-B), clBlue);
        Ray(c, tip, MirrorPoint(-B), clBlue);
    } else {
        // Inside the focal length the reflected rays diverge: the red one through the focal point, the blue
        // one (coming as from the focal point) back parallel to the axis. Their extensions would meet behind
        // the mirror, where the value table stands: the virtual image is left to the table.
        const WorldPoint red = MirrorPoint(s.G), blue = MirrorPoint(-B);
        RayOn(c, red, {-s.f, 0}, MirrorAxisLeft, clRed);
        Ray(c, tip, blue, clBlue);
        Ray(c, blue, {MirrorAxisLeft, blue.y}, clBlue);
    }
    // A mirror has one focal point, in front of it.
    FocalPoint(c, -s.f);
    QList<TSceneText> letters{FocusLetter(-s.f), ObjectLetter(tip)};
    if (imageShown) letters << TSceneText{QPoint(Px(-b) - 4, Py(-B) + 7), QStringLiteral("B"), true};
    if (form->CheckBox1->isChecked()) {
        Ray(c, {0, 0}, {0, -8}, clBlack);
        letters << DistanceMark(c, g, -8, QStringLiteral("g"));
        if (imageShown) letters << DistanceMark(c, -b, -7, QStringLiteral("b"));
        letters << DistanceMark(c, -s.f, -6, QStringLiteral("f"));
    }
    WriteTexts(c, numbers, letters);
}

// ---------------------------------------------------------------------------------------------------------
// Slit diffraction: the set-up lying on its side (source left, slit plate at x = -8, screen from -1 to 10)
// with the intensity standing on the screen, or the intensity as a graph.

constexpr double PlateX = -8;
constexpr double SlitHalfHeight = 0.25;
constexpr uint8_t SlitHeadLength = 10, SlitHeadHalfWidth = 3;
constexpr int SourceRadius = 6;
constexpr int ExtremumDotRadius = 3;
constexpr int CurveColumnStep = 3;
// Background kept round the name of the screen distance, left and right of its cell.
constexpr int NamePatchMargin = 3;

// The slit centres of the sketch for 1 to 8 slits (three slits stand 1.25 apart, the others 1).
QList<double> SlitCentres(int slits) {
    if (slits <= 1) return {0};
    const double spacing = slits == 3 ? 1.25 : 1.0;
    if (slits == 2) return {0.75, -0.75};
    QList<double> centres;
    for (int i = 0; i < slits; ++i)
        centres << (slits - 1) * spacing / 2 - i * spacing;
    return centres;
}

// The pair marked with the dimension arrows.
std::pair<double, double> MarkedSlits(int slits) {
    if (slits <= 1) return {SlitHalfHeight, -SlitHalfHeight};
    if (slits == 2) return {0.75, -0.75};
    const QList<double> centres = SlitCentres(slits);
    // The pair just below the middle: (0, -1) for odd counts, (-0.5, -1.5) for even ones.
    const int upper = slits / 2;
    return {centres[upper], centres[upper + 1]};
}

void SlitArrow(TCanvas& c, WorldPoint from, WorldPoint to, bool doubleHead) {
    DrawArrow(doubleHead, false, c, from.x, to.x, from.y, to.y, SlitHeadHalfWidth, SlitHeadLength, clRed, clBlack, 1,
              true, true, psSolid);
}

void SlitDiffractionScene(const SceneFrame& frame) {
    const auto* form = dynamic_cast<const TSlitDiffractionWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const double a = form->ScrollBar1->value();
    const double lambda = form->ScrollBar3->value();
    const double w = form->SlitSize();
    const int slits = form->SlitCount();
    const bool setup = !form->CheckBox1->isChecked();
    const QList<TDiffractionOrder> orders = DiffractionOrders(a, w, lambda);
    const QList<double> centres = SlitCentres(slits);

    // The sketch's background where the distance's name goes, before anything is drawn there.
    const WorldPoint distanceName{-4.5, -9};
    const PixelOffset distanceNameOffset{0, -7};
    const TColor distanceNameGround = c.Pixel(WorldToPixelX(distanceName.x) + distanceNameOffset.x,
                                              WorldToPixelY(distanceName.y) + distanceNameOffset.y);

    if (setup) {
        WorldCirclePx(c, {-9.5, 0}, SourceRadius, bsSolid, clYellow, clBlack);
        SlitArrow(c, {PlateX, -9.5}, {-1, -9.5}, true);
        c.Pen.Style = psDashDot;
        WorldLine(c, {-10, 0}, {10, 0}, clBlack);
        c.Pen.Style = psSolid;
        const WorldPoint frameCorners[] = {{-1, 10}, {-1, -10}, {10, -10}, {10, 10}, {-1, 10}};
        for (int i = 0; i + 1 < 5; ++i)
            WorldLine(c, frameCorners[i], frameCorners[i + 1], clGreen);

        // Incoming light and the dimension marks of the slit width or spacing.
        for (const double y : centres)
            WorldLine(c, {-9, 0}, {PlateX, y}, clGray);
        const auto [y1, y2] = MarkedSlits(slits);
        WorldLine(c, {PlateX, y1}, {-9, y1}, clRed);
        WorldLine(c, {PlateX, y2}, {-9, y2}, clRed);
        const double reach = slits == 1 ? 2 - SlitHalfHeight : slits == 2 ? 1.75 : 2.75;
        SlitArrow(c, {-8.5, y1 + reach}, {-8.5, y1}, false);
        SlitArrow(c, {-8.5, y2 - reach}, {-8.5, y2}, false);

        // Diffracted light to every minimum or principal maximum that exists, and its mark on the screen.
        for (const TDiffractionOrder& order : orders) {
            for (const double y : centres)
                WorldLine(c, {PlateX, y}, {-1, -order.X}, clGray);
            WorldLine(c, {-0.8, -order.X}, {-0.2, -order.X}, clGray);
        }

        // The slit plate, open 0.5 at every slit.
        WorldLine(c, {PlateX, 10}, {PlateX, 9}, clBlue);
        double top = 8;
        for (const double y : centres) {
            WorldLine(c, {PlateX, top}, {PlateX, y + SlitHalfHeight}, clBlue);
            top = y - SlitHalfHeight;
        }
        WorldLine(c, {PlateX, top}, {PlateX, -10}, clBlue);
    } else if (form->CheckBox2->isChecked()) {
        for (const TDiffractionOrder& order : orders)
            WorldCirclePx(c, {order.X, 0}, ExtremumDotRadius, bsSolid, clGreen, clBlack);
    }

    // The intensity over the screen, every third pixel; in the set-up view the curve, turned by -90 degrees,
    // stands on x = 0 with its peaks pointing right, the screen position running down the rows.
    c.Pen.Color = setup ? clBlack : clBlue;
    c.Pen.Width = 1;
    TFormulaCurve curve;
    // By value: the curve's note outlives the scene.
    curve.Value = [=](double x) { return DiffractionIntensity(slits, a, w, lambda, x); };
    curve.Range = [=](double x0, double x1) { return DiffractionIntensityRange(slits, a, w, lambda, x0, x1); };
    curve.Upright = !setup;
    if (setup) {
        curve.Along = [originY = frame.OriginY](double row) { return (row - originY) * ScaleY; };
        curve.Across = [](double intensity) { return WorldToPixelX(intensity); };
    } else {
        curve.Along = [](double col) { return col * ScaleX + XL; };
        curve.Across = [](double intensity) { return WorldToPixelY(intensity); };
        curve.Covered = WorldToPixelX(0);
    }
    DrawFormulaCurve(c, curve, 0, (setup ? frame.PlotHeight : frame.PlotWidth) + CurveColumnStep, CurveColumnStep);

    if (setup) {
        WorldText(c, true, {-9, 9}, {3, 0}, QStringLiteral("Slit"), SceneFontSize, clBlue, fsBold, SceneFont);
        WorldText(c, true, {4, 9}, {0, 0}, QStringLiteral("Screen"), SceneFontSize, clGreen, fsBold, SceneFont);
        // The rays of far orders cross the distance's name: it stands on a patch of the background.
        c.Font.Name = SceneFont;
        c.Font.Size = SceneFontSize;
        c.Font.Style |= fsBold;
        const int nameX = WorldToPixelX(distanceName.x) + distanceNameOffset.x;
        const int nameY = WorldToPixelY(distanceName.y) + distanceNameOffset.y;
        const QSize nameSize = c.TextExtent(QStringLiteral("a"));
        c.Brush.Style = bsSolid;
        c.Brush.Color = distanceNameGround;
        c.FillRect(Rect(nameX - NamePatchMargin, nameY, nameX + nameSize.width() + NamePatchMargin,
                        nameY + nameSize.height()));
        c.Brush.Style = bsClear;
        c.Font.Style &= ~fsBold;
        WorldText(c, true, distanceName, distanceNameOffset, QStringLiteral("a"), SceneFontSize, clBlack, fsBold,
                  SceneFont);
        WorldText(c, true, {-9.2, 2}, {0, 0}, slits == 1 ? QStringLiteral("b") : QStringLiteral("d"), SceneFontSize,
                  clBlack, fsBold, SceneFont);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Planck radiation: T1 as a surface stroked column by column, its visible part in the colours of the spectrum,
// or T1 .. T5 as lines; each with its Wien wavelength as a dashed line.

// Visible light, violet to red: the colour between two neighbouring marks runs linearly from one to the other
// (one channel at a time, so the hue moves steadily from violet to red). Outside it the surface stays black.
struct TSpectrumMark {
    double Nm;
    int R, G, B;
};
constexpr TSpectrumMark SpectrumMarks[] = {{380, 128, 0, 255}, {440, 0, 0, 255}, {490, 0, 255, 255}, {510, 0, 255, 0},
                                           {580, 255, 255, 0}, {645, 255, 0, 0}, {750, 160, 0, 0}};
constexpr TColor PlanckLineColors[TPlanckRadiationWindow::TemperatureCount] = {clBlack, clBlue, clGreen, clRed,
                                                                               clPurple};
constexpr int PlanckLineStep = 3;

TColor SpectrumColor(double lambda) {
    if (lambda < SpectrumMarks[0].Nm || lambda > std::end(SpectrumMarks)[-1].Nm) return clBlack;
    for (size_t i = 1; i < std::size(SpectrumMarks); ++i) {
        const TSpectrumMark &a = SpectrumMarks[i - 1], &b = SpectrumMarks[i];
        if (lambda > b.Nm) continue;
        const double f = (lambda - a.Nm) / (b.Nm - a.Nm);
        const auto mix = [f](int from, int to) { return int(std::lround(from + f * (to - from))); };
        return RGB(mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B));
    }
    return clBlack;
}

void WienLine(TCanvas& c, double wien, TColor color) {
    c.Pen.Style = psDash;
    WorldLine(c, {wien, 0}, {wien, YO}, color);
    c.Pen.Style = psSolid;
}

void PlanckScene(const SceneFrame& frame) {
    const auto* form = dynamic_cast<const TPlanckRadiationWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const auto row = [yo = frame.YO](double y) { return CanvasCoord((yo - y) / ScaleY); };
    const int lastColumn = frame.PlotWidth + 3;
    if (!form->LineMode()) {
        const double t = form->Temperature(0);
        const double wien = WienWavelength(t);
        const int axisRow = row(0);
        for (int column = 0; column <= lastColumn; ++column) {
            const double lambda = XL + column * ScaleX;
            // The column that holds the peak stands at its height, however wide a column is.
            const int y = row(PlanckIntensity(std::abs(lambda - wien) <= ScaleX / 2 ? wien : lambda, t));
            if (column == 0) {
                c.MoveTo(0, y);
                continue;
            }
            c.Pen.Color = SpectrumColor(lambda);
            c.MoveTo(column, y);
            c.LineTo(column, axisRow);
            c.MoveTo(column, y);
        }
        WienLine(c, wien, clAqua);
        return;
    }
    for (int i = 0; i < TPlanckRadiationWindow::TemperatureCount; ++i) {
        const double t = form->Temperature(i);
        c.Pen.Color = PlanckLineColors[i];
        TFormulaCurve curve;
        curve.Along = [](double column) { return XL + column * ScaleX; };
        curve.Value = [t](double lambda) { return PlanckIntensity(lambda, t); };
        curve.Range = [t](double from, double to) { return PlanckIntensityRange(from, to, t); };
        curve.Across = row;
        DrawFormulaCurve(c, curve, 0, lastColumn, PlanckLineStep);
        WienLine(c, WienWavelength(t), PlanckLineColors[i]);
    }
}

void PlanckWorldWindow(double& /*xl*/, double& xr, double& /*yu*/, double& yo) {
    xr = 5000 + 2000.0 * PlanckRange;
    yo = PlanckPeak;
}

int SlitVariant() {
    return SlitDiffractionWindow && SlitDiffractionWindow->CheckBox1->isChecked() ? 1 : 0;
}

// The graph's intensity axis holds the highest maximum of the slits shown (8, or N² / 4 up to 16); the sketch
// keeps the table's window.
void SlitWorldWindow(double& /*xl*/, double& /*xr*/, double& yu, double& yo) {
    if (!SlitVariant()) return;
    const TIntensityAxis axis = DiffractionIntensityAxis(SlitDiffractionWindow->SlitCount());
    yu = axis.Bottom;
    yo = axis.Top;
}

// ---------------------------------------------------------------------------------------------------------
// Rays at a plane mirror, through a surface or a plate, and at a concave mirror.

constexpr double Degree = std::numbers::pi / 180;
constexpr uint8_t RayHeadLength = 15, RayHeadHalfWidth = 5;

void RayArrow(TCanvas& c, WorldPoint from, WorldPoint to, TColor head) {
    DrawArrow(false, false, c, from.x, to.x, from.y, to.y, RayHeadHalfWidth, RayHeadLength, head, clBlack, 1, true,
              true, psSolid);
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Brush.Style = bsClear;
}

void DashedLine(TCanvas& c, WorldPoint from, WorldPoint to, TPenStyle style) {
    c.Pen.Style = style;
    WorldLine(c, from, to, clBlack);
    c.Pen.Style = psSolid;
}

WorldPoint Rotated(WorldPoint p, WorldPoint about, double degrees) {
    return {RotateWorldX(about.x, about.y, p.x, p.y, degrees), RotateWorldY(about.x, about.y, p.x, p.y, degrees)};
}

// An arc of the circle of world radius r around m, counterclockwise from the radial towards a to the one towards b.
void AngleArc(TCanvas& c, WorldPoint m, double r, WorldPoint a, WorldPoint b) {
    c.Brush.Style = bsClear;
    c.Arc(Px(m.x - r), Py(m.y + r), Px(m.x + r), Py(m.y - r), Px(a.x), Py(a.y), Px(b.x), Py(b.y));
}

// The mirror on y = -6 with its end pieces and the hatched back.
void PlaneMirror(TCanvas& c) {
    WorldQuad(c, {-8, -6}, {-8, -6.2}, {8, -6.2}, {8, -6}, clYellow, clBlack);
    for (const auto& [x1, x2] : {std::pair{-8.0, -8.2}, std::pair{8.0, 8.2}})
        WorldQuad(c, {x1, -5.6}, {x1, -6.6}, {x2, -6.6}, {x2, -5.6}, clYellow, clBlack);
    constexpr int HatchLines = 32;
    for (int k = 0; k < HatchLines; ++k) {
        const double x = -7.5 + 0.5 * k;
        WorldLine(c, {x, -6.2}, {x - 0.5, -6.7}, clBlack);
    }
}

void ReflectionScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TReflectionWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    c.Pen.Width = 1;
    c.Pen.Color = clBlack;
    PlaneMirror(c);

    const double xs = form->ScrollBar1->value() / 100.0;
    const double xm = MirrorHitX(form->ScrollBar2->value());
    const TMirrorRay ray = PlaneMirrorRay(xs, xm);
    const WorldPoint lamp{xs, 6};
    const WorldPoint hit{xm, -6};

    if (LightBitmap) c.Draw(Px(xs) - 8, Py(6) - 8, LightBitmap->Image());

    const WorldPoint middle{(xs + xm) / 2, 0};
    RayArrow(c, lamp, middle, clRed);
    WorldLine(c, middle, hit, clBlack);

    if (form->CheckBox1->isChecked()) {
        DashedLine(c, {xm, 6}, hit, psDash);
        const double t = ray.Theta * Degree;
        if (std::fabs(ray.Theta) > 1)
            AngleArc(c, hit, 4, {xm + 4 * std::sin(t), -6 + 4 * std::cos(t)},
                     {xm - 4 * std::sin(t), -6 + 4 * std::cos(t)});
    }
    form->Label4->setText(ResultText(std::fabs(ray.Theta), 2) + QStringLiteral(" °"));

    // The reflected ray: the lamp mirrored at the normal gives its length, the direction its angle.
    const WorldPoint image = Rotated(lamp, hit, -2 * (90 - ray.Beta));
    const WorldPoint tip{(xm + image.x) / 2 + ray.Ux, (-6 + image.y) / 2 + ray.Uy};
    RayArrow(c, hit, tip, clBlue);
    form->Label9->setText(ResultText(xm, 2));
    WorldLine(c, tip, {tip.x + 30 * ray.Ux, tip.y + 30 * ray.Uy}, clBlack);
    c.Brush.Style = bsClear;
}

// A text on its own patch of the background colour, so the grid does not run through it.
void BoldTextOn(TCanvas& c, int x, int y, const QString& text, TColor color, TColor background) {
    c.Brush.Color = background;
    c.Brush.Style = bsSolid;
    c.Font.Color = color;
    c.Font.Style |= fsBold;
    c.TextOut(x, y, text);
    c.Font.Style &= ~fsBold;
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
}

int BoldWidth(TCanvas& c, const QString& text) {
    c.Font.Style |= fsBold;
    const int w = c.TextWidth(text);
    c.Font.Style &= ~fsBold;
    return w;
}

constexpr int GridDivisions = 10;
// The grey grid as it shows on the medium's aqua.
constexpr TColor GridOnMedium = clTeal;
// Background kept around a text the grid leaves out.
constexpr int TextClearance = 3;

// An axis-parallel line from a to b (b itself not drawn, as with LineTo; a left of or above b), left out where it
// would pass through one of the kept areas.
void LineAroundAreas(TCanvas& c, QPoint a, QPoint b, const QList<QRect>& kept) {
    const bool across = a.y() == b.y();
    const int at = across ? a.y() : a.x();
    const auto point = [&](int along) { return across ? QPoint(along, at) : QPoint(at, along); };
    QList<std::pair<int, int>> gaps;
    for (const QRect& r : kept) {
        if (across ? at < r.top() || at > r.bottom() : at < r.left() || at > r.right()) continue;
        gaps << (across ? std::pair{r.left(), r.right()} : std::pair{r.top(), r.bottom()});
    }
    std::sort(gaps.begin(), gaps.end());
    int from = across ? a.x() : a.y();
    const int to = across ? b.x() : b.y();
    for (const auto& [first, last] : gaps) {
        if (first >= to) break;
        if (first > from) {
            c.MoveTo(point(from).x(), point(from).y());
            c.LineTo(point(first).x(), point(first).y());
        }
        from = std::max(from, last + 1);
    }
    if (from < to) {
        c.MoveTo(point(from).x(), point(from).y());
        c.LineTo(b.x(), b.y());
    }
}

// The refraction picture draws its own grid, grey on the first medium and teal on the second (between the rows
// top and bottom, whose black edges it leaves alone), and keeps it off the areas of its texts.
void RefractionGrid(TCanvas& c, const SceneFrame& frame, int top, int bottom, const QList<QRect>& kept) {
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    const int width = frame.PlotWidth, height = frame.PlotHeight;
    const auto line = [&](TColor colour, QPoint a, QPoint b) {
        if ((a.x() < b.x() || a.y() < b.y()) && (a.x() == b.x() || a.y() == b.y())) {
            c.Pen.Color = colour;
            LineAroundAreas(c, a, b, kept);
        }
    };
    for (int i = 0; i <= GridDivisions; ++i) {
        const int x = CanvasCoord(i * frame.SpanX / ScaleX / GridDivisions);
        line(clGray, {x, 0}, {x, top});
        // The outer lines are the medium's own outline there.
        if (i > 0 && i < GridDivisions) line(GridOnMedium, {x, top + 1}, {x, bottom});
        line(clGray, {x, bottom + 1}, {x, height});
    }
    for (int j = 0; j <= GridDivisions; ++j) {
        const int y = CanvasCoord(j * frame.SpanY / ScaleY / GridDivisions);
        if (y < top || y > bottom)
            line(clGray, {0, y}, {width, y});
        else if (y > top && y < bottom)
            line(GridOnMedium, {1, y}, {width, y});
    }
    c.Pen.Color = clBlack;
}

// The ends of the mark of the plate's shift a: across the emerging ray at p2, two units along it.
std::pair<WorldPoint, WorldPoint> ShiftMarkEnds(WorldPoint p2, double alpha, double a) {
    const WorldPoint across = Rotated({p2.x, p2.y - a}, p2, alpha / Degree + 90);
    const WorldPoint along = Rotated({p2.x, p2.y - 2}, p2, alpha / Degree);
    const WorldPoint o{along.x - p2.x, along.y - p2.y};
    return {{across.x + o.x, across.y + o.y}, {p2.x + o.x, p2.y + o.y}};
}

// Where the letter of the shift stands: halfway along its mark.
QPoint ShiftLetterAt(WorldPoint p2, double alpha, double a) {
    const auto [e1, e2] = ShiftMarkEnds(p2, alpha, a);
    return {Px((e1.x + e2.x) / 2), Py((e1.y + e2.y) / 2)};
}

// The cells a bold text written at its top-left corner fills.
QRect BoldCell(TCanvas& c, QPoint at, const QString& text) {
    c.Font.Style |= fsBold;
    const QRect cells(at, QSize(c.TextWidth(text), c.TextHeight(text)));
    c.Font.Style &= ~fsBold;
    return cells;
}

// The plate's parallel shift, at the top of the picture.
constexpr QPoint ShiftTextAt{40, 15};
QString ShiftText(const TRefraction& angles, double thickness) {
    return QStringLiteral("Parallel translation of beam: a = ") +
           ResultText(std::fabs(PlateShift(angles, thickness)), 3);
}

// The names of the media, each on its own medium.
struct TMediumName {
    const char* Text;
    QPoint At;
    TColor Background;
};
constexpr TMediumName MediumNames[] = {{"Medium 1", {10, 145}, clWhite}, {"Medium 2", {10, 185}, clAqua}};

// "n = sin(α)° / sin(β)° = n" on the second medium: the sines as a fraction, the value when the angles give one.
// Written when draw is set; returns the cells the formula fills either way.
QRect IndexFormula(TCanvas& c, const TRefraction& angles, bool draw) {
    constexpr int Left = 10, Middle = 269, AboveTop = 260, BelowTop = 280, BarRow = 276, Gap = 4, ValueGap = 2;
    const auto sine = [](double angle) {
        return QStringLiteral("sin(") + ResultText(angle / Degree, 2) + QStringLiteral(")°");
    };
    const QString n = QStringLiteral("n ="), above = sine(angles.Alpha), below = sine(angles.Beta),
                  equals = QStringLiteral(" =");
    const int fractionLeft = Left + BoldWidth(c, n) + Gap;
    const int fractionWidth = std::max(BoldWidth(c, above), BoldWidth(c, below));
    const int equalsLeft = fractionLeft + fractionWidth + Gap;
    double index = 0;
    const QString value = IndexOfRefraction(angles, index) ? ResultText(index, 2) : QString();
    const QPoint valueAt(equalsLeft + BoldWidth(c, equals) + ValueGap, Middle);
    if (draw) {
        BoldTextOn(c, Left, Middle, n, clBlack, clAqua);
        BoldTextOn(c, fractionLeft, AboveTop, above, clBlack, clAqua);
        BoldTextOn(c, fractionLeft, BelowTop, below, clBlack, clAqua);
        c.Pen.Color = clBlack;
        c.MoveTo(fractionLeft, BarRow);
        c.LineTo(fractionLeft + fractionWidth, BarRow);
        BoldTextOn(c, equalsLeft, Middle, equals, clBlack, clAqua);
        if (!value.isEmpty()) BoldTextOn(c, valueAt.x(), valueAt.y(), value, clBlack, clAqua);
    }
    return BoldCell(c, {Left, Middle}, n) | BoldCell(c, {fractionLeft, AboveTop}, above) |
           BoldCell(c, {fractionLeft, BelowTop}, below) | BoldCell(c, {equalsLeft, Middle}, equals) |
           (value.isEmpty() ? QRect() : BoldCell(c, valueAt, value));
}

void RefractionScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TRefractionWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const bool plate = form->PlateMode();
    const double t = form->Thickness();
    const WorldPoint p1{HandleX[1], HandleY[1]};
    const WorldPoint p2{HandleX[2], HandleY[2]};

    const TRefraction angles = RefractionAngles(p1.x, p1.y, p2.x, p2.y);
    const double alpha = angles.Alpha;
    const double beta = angles.Beta;

    // The grid keeps off the texts' areas, so none has a line in its gaps or touching it.
    QList<QRect> kept;
    const auto keep = [&](const QRect& cells) {
        kept << cells.adjusted(-TextClearance, -TextClearance, TextClearance, TextClearance);
    };
    const bool showAngles = form->CheckBox1->isChecked();
    if (plate) {
        keep(BoldCell(c, ShiftTextAt, ShiftText(angles, t)));
        if (showAngles) {
            const QPoint at = ShiftLetterAt(p2, alpha, PlateShift(angles, t));
            keep(QRect(at, QSize(c.TextWidth(QStringLiteral("a")), c.TextHeight(QStringLiteral("a")))));
        }
    } else {
        for (const TMediumName& name : MediumNames)
            keep(BoldCell(c, name.At, QString::fromLatin1(name.Text)));
        keep(IndexFormula(c, angles, false));
    }

    const double bottom = plate ? -t : -10;
    // The second medium fills the picture across, however wide one scale makes it.
    WorldQuad(c, {XL, 0}, {XR, 0}, {XR, bottom}, {XL, bottom}, clAqua, clBlack);
    RefractionGrid(c, frame, Py(0), Py(bottom), kept);
    if (plate) form->Label6->setText(ResultText(t, 1));

    RayArrow(c, {-9, 9}, p1, clBlue);
    if (plate)
        WorldLine(c, p1, p2, clBlack);
    else
        RayArrow(c, p1, p2, clBlue);
    DashedLine(c, {p1.x, 6}, {p1.x, -6}, psDash);

    c.Font.Color = clBlack;
    if (showAngles) {
        if (std::fabs(alpha / Degree) > 0.001)
            AngleArc(
                c, p1, 2, {p1.x, p1.y + 2},
                {p1.x + 2 * std::sin(2 * std::numbers::pi - alpha), p1.y + 2 * std::cos(2 * std::numbers::pi - alpha)});
        if (beta / Degree >= 1)
            AngleArc(c, p1, 2, {p1.x, p1.y - 2},
                     {p1.x + 2 * std::sin(std::numbers::pi - beta), p1.y + 2 * std::cos(std::numbers::pi - beta)});
    }

    if (plate) {
        // The emerging ray leaves parallel to the incoming one.
        const WorldPoint out = Rotated({p2.x, p2.y - 4}, p2, alpha / Degree);
        RayArrow(c, p2, out, clBlue);
        const double a = PlateShift(angles, t);
        BoldTextOn(c, ShiftTextAt.x(), ShiftTextAt.y(), ShiftText(angles, t), clBlack, clWhite);
        DashedLine(c, {p2.x, 6}, {p2.x, -6}, psDash);

        if (showAngles) {
            // The undeviated ray through the plate, and the shift a between it and the emerging ray.
            const double d = p2.y / std::tan(std::numbers::pi / 2 + alpha);
            const WorldPoint far = Rotated({p2.x, p2.y - 50}, p2, alpha / Degree);
            const double s = p2.x - (p1.x + d);
            c.LineKind = lkCurve; // a ray's path, not a rule
            DashedLine(c, p1, {far.x - s, far.y}, psDashDot);
            c.LineKind = lkAuto;

            const auto [e1, e2] = ShiftMarkEnds(p2, alpha, a);
            WorldLine(c, e1, e2, clBlack);
            for (const WorldPoint& end : {e1, e2})
                WorldCirclePx(c, end, 3, bsSolid, clRed, clBlack);
            c.Brush.Style = bsClear;
            const QPoint at = ShiftLetterAt(p2, alpha, a);
            c.TextOut(at.x(), at.y(), QStringLiteral("a"));

            AngleArc(
                c, p2, 2, {p2.x, p2.y + 2},
                {p2.x + 2 * std::sin(2 * std::numbers::pi - beta), p2.y + 2 * std::cos(2 * std::numbers::pi - beta)});
            if (alpha != 0)
                AngleArc(
                    c, p2, 2, {p2.x, p2.y - 2},
                    {p2.x + 2 * std::sin(std::numbers::pi - alpha), p2.y + 2 * std::cos(std::numbers::pi - alpha)});
        }
        return;
    }

    // One surface: the media and the index of refraction from the drawn angles, each text on its medium.
    for (const TMediumName& name : MediumNames)
        BoldTextOn(c, name.At.x(), name.At.y(), QString::fromLatin1(name.Text), clGray, name.Background);
    IndexFormula(c, angles, true);
}

// The mirror's circle as the segments the letters keep clear of.
constexpr int MirrorSegments = 180;

void MirrorReflectionScene(const SceneFrame& frame) {
    auto* form = dynamic_cast<TMirrorReflectionWindow*>(OpenSimulationForm());
    if (!form) return;
    TCanvas& c = frame.Canvas;
    const int r = form->Radius();
    form->Label2->setText(QString::number(r));
    const double f = r / 2.0;
    TTextRoom room(QRect(1, 1, frame.PlotWidth - 1, frame.PlotHeight - 1), TTextRoom::DefaultReach, LetterGap);

    c.Pen.Width = 2;
    c.Brush.Style = bsClear;
    c.Ellipse(Px(MirrorVertexX), Py(r), Px(MirrorVertexX - 2 * r), Py(-r));
    for (int k = 0; k < MirrorSegments; ++k) {
        const auto at = [&](int i) {
            const double angle = 2 * std::numbers::pi * i / MirrorSegments;
            return QPointF(Px(MirrorVertexX - r + r * std::cos(angle)), Py(r * std::sin(angle)));
        };
        room.Line(at(k), at(k + 1));
    }
    c.Pen.Width = 1;
    c.Pen.Style = psDashDot;
    c.MoveTo(Px(XL), Py(0));
    c.LineTo(Px(MirrorVertexX), Py(0));
    room.Line(QPointF(Px(XL), Py(0)), QPointF(Px(MirrorVertexX), Py(0)));
    c.Pen.Style = psSolid;

    const TColor pen = c.Pen.Color;
    const QPoint focus(Px(MirrorVertexX - f), Py(0));
    WorldCirclePx(c, {MirrorVertexX - f, 0}, FocusRadius, bsSolid, clGreen, pen);
    room.Body(focus, FocusRadius + 1);

    // The rays first; their letters (each number beside its ray's start, "F" beside the focal point) then go to
    // the free place nearest to their own, clear of the rays, the mirror, the axis and the picker squares.
    const int count = std::min<int>(HandleCount, TMirrorReflectionWindow::MaxRays);
    for (int i = 1; i <= count; ++i) {
        const double x0 = HandleX[i];
        const double y = HandleY[i];
        const double xm = MirrorSurfaceX(r, y);
        RayArrow(c, {x0, y}, {xm, y}, clRed);
        const double xf = AxisCrossingX(r, y, form->Parabolic());
        RayArrow(c, {xm, y}, {2 * xf - xm, -y}, clRed);
        room.Arrow(QPointF(Px(x0), Py(y)), QPointF(Px(xm), Py(y)), RayHeadLength, RayHeadHalfWidth);
        room.Arrow(QPointF(Px(xm), Py(y)), QPointF(Px(2 * xf - xm), Py(-y)), RayHeadLength, RayHeadHalfWidth);
        if (ShowHandles)
            room.Keep(QRect(Px(x0) - HandleSize - 1, Py(y) - HandleSize - 1, 2 * HandleSize + 3, 2 * HandleSize + 3));
    }
    // A focal point beyond the picture (a large radius) has no letter.
    QList<TSceneText> texts;
    if (room.Picture.contains(focus))
        texts << TSceneText{QPoint(focus.x() + 8, focus.y() + 3), QStringLiteral("F"), true};
    for (int i = 1; i <= count; ++i)
        texts << TSceneText{QPoint(Px(HandleX[i]) + 10, Py(HandleY[i]) - 15), QString::number(i), true};
    c.Brush.Style = bsClear;
    for (const TSceneText& t : texts) {
        const QRect ink = TextInk(c, t.At, t.Text, t.Bold);
        const QPoint move = room.Place(ink);
        room.Taken.pop_back();
        KeepText(room, ink.translated(move));
        c.Font.Style |= fsBold;
        c.TextOut(t.At.x() + move.x(), t.At.y() + move.y(), t.Text);
    }
    c.Font.Style &= ~fsBold;
}

int ReflectionVariant() {
    return ReflectionWindow && ReflectionWindow->CheckBox2->isChecked() ? 1 : 0;
}

} // namespace

QUARVELO_SCENE_BLOCK(17, {.Block = ReflectionScene, .Variant = ReflectionVariant, .EqualScale = true})
QUARVELO_SCENE_BLOCK(18, {.Block = RefractionScene, .EqualScale = true})
QUARVELO_SCENE_BLOCK(34, {.Block = MirrorReflectionScene, .EqualScale = true})
QUARVELO_SCENE_BLOCK(21, {.Block = ConvexLensScene, .WorldWindow = LensWorldWindow, .EqualScale = true})
QUARVELO_SCENE_BLOCK(22, {.Block = DivergentLensScene, .WorldWindow = LensWorldWindow, .EqualScale = true})
QUARVELO_SCENE_BLOCK(23, {.Block = ConcaveMirrorScene, .EqualScale = true})
QUARVELO_SCENE_BLOCK(48, {.Block = SlitDiffractionScene, .Variant = SlitVariant, .WorldWindow = SlitWorldWindow})
QUARVELO_SCENE_BLOCK(45, {.Block = PlanckScene, .WorldWindow = PlanckWorldWindow})
