#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <iterator>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>
#include <vector>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kRgbMask = 0x00FFFFFFu;

// Dash patterns of 1-pixel pens in pixels, on and off alternating (the classic display driver lengths).
struct DashPattern {
    std::array<int, 6> runs;
    int count;
    int total;
};
constexpr DashPattern kDash{{18, 6, 0, 0, 0, 0}, 2, 24};
constexpr DashPattern kDot{{3, 3, 0, 0, 0, 0}, 2, 6};
constexpr DashPattern kDashDot{{9, 6, 3, 6, 0, 0}, 4, 24};
constexpr DashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};

const DashPattern* dashPattern(TPenStyle style) {
    switch (style) {
    case psDash:
        return &kDash;
    case psDot:
        return &kDot;
    case psDashDot:
        return &kDashDot;
    case psDashDotDot:
        return &kDashDotDot;
    default:
        return nullptr;
    }
}

bool dashOn(const DashPattern& pattern, int phase) {
    int p = phase % pattern.total;
    for (int i = 0; i < pattern.count; ++i) {
        if (p < pattern.runs[i]) return i % 2 == 0;
        p -= pattern.runs[i];
    }
    return false;
}

int clampCoord(int v) {
    return std::clamp(v, -CanvasCoordLimit, CanvasCoordLimit);
}
QPoint clampPoint(const QPoint& p) {
    return QPoint(clampCoord(p.x()), clampCoord(p.y()));
}

uint32_t combine(uint32_t dest, uint32_t src, TPenMode mode) {
    switch (mode) {
    case pmCopy:
        return src | kOpaque;
    case pmNotXor:
        return (~(dest ^ src) & kRgbMask) | kOpaque;
    case pmXor:
        return ((dest ^ src) & kRgbMask) | kOpaque;
    case pmNot:
        return (~dest & kRgbMask) | kOpaque;
    case pmMask:
        return (dest & src) | kOpaque;
    case pmMerge:
        return (dest | src) | kOpaque;
    }
    return src | kOpaque;
}

QPainter::CompositionMode penComposition(TPenMode mode) {
    switch (mode) {
    case pmCopy:
        return QPainter::CompositionMode_SourceOver;
    case pmNotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case pmXor:
        return QPainter::RasterOp_SourceXorDestination;
    case pmNot:
        return QPainter::RasterOp_NotDestination;
    case pmMask:
        return QPainter::RasterOp_SourceAndDestination;
    case pmMerge:
        return QPainter::RasterOp_SourceOrDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

bool rasterOpInPlace(QImage& canvas, TCopyMode mode, const QRect& target, const QImage& source, const QRect& from) {
    // The raster operation of mode for equal-sized parts, in place; false when not the plain case (both pictures
    // RGB32, the parts inside them, another picture than the canvas's own). Qt runs its raster operations through
    // its thread pool, which costs more than these loops over a picture the size of a box.
    if (source.format() != QImage::Format_RGB32 || canvas.format() != QImage::Format_RGB32) return false;
    if (source.constBits() == canvas.constBits()) return false;
    if (!canvas.rect().contains(target) || !source.rect().contains(from)) return false;
    constexpr uint32_t Opaque = 0xFF000000u;
    for (int row = 0; row < target.height(); ++row) {
        auto* to = reinterpret_cast<uint32_t*>(canvas.scanLine(target.top() + row)) + target.left();
        const auto* in = reinterpret_cast<const uint32_t*>(source.constScanLine(from.top() + row)) + from.left();
        switch (mode) {
        case cmSrcAnd:
            for (int col = 0; col < target.width(); ++col)
                to[col] = (in[col] & to[col]) | Opaque;
            break;
        case cmSrcPaint:
            for (int col = 0; col < target.width(); ++col)
                to[col] = in[col] | to[col] | Opaque;
            break;
        case cmSrcInvert:
            for (int col = 0; col < target.width(); ++col)
                to[col] = (in[col] ^ to[col]) | Opaque;
            break;
        case cmSrcCopy:
            return false;
        }
    }
    return true;
}

QPainter::CompositionMode copyComposition(TCopyMode mode) {
    switch (mode) {
    case cmSrcCopy:
        return QPainter::CompositionMode_SourceOver;
    case cmSrcAnd:
        return QPainter::RasterOp_SourceAndDestination;
    case cmSrcPaint:
        return QPainter::RasterOp_SourceOrDestination;
    case cmSrcInvert:
        return QPainter::RasterOp_SourceXorDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

QBrush makeBrush(const TBrush& brush) {
    const QColor c = toQColor(brush.Color);
    switch (brush.Style) {
    case bsSolid:
        return QBrush(c, Qt::SolidPattern);
    case bsClear:
        return QBrush(Qt::NoBrush);
    case bsHorizontal:
        return QBrush(c, Qt::HorPattern);
    case bsVertical:
        return QBrush(c, Qt::VerPattern);
    case bsFDiagonal:
        return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal:
        return QBrush(c, Qt::BDiagPattern);
    case bsCross:
        return QBrush(c, Qt::CrossPattern);
    case bsDiagCross:
        return QBrush(c, Qt::DiagCrossPattern);
    }
    return QBrush(Qt::NoBrush);
}

QPen makePen(const TPen& pen) {
    if (pen.Style == psClear) return QPen(Qt::NoPen);
    QPen qp(toQColor(pen.Color));
    if (pen.Width <= 1) {
        qp.setWidth(1);
        qp.setCosmetic(true);
        qp.setCapStyle(Qt::FlatCap);
        if (const DashPattern* dash = dashPattern(pen.Style)) {
            QList<qreal> runs;
            for (int i = 0; i < dash->count; ++i)
                runs << dash->runs[i];
            qp.setDashPattern(runs);
        }
    } else {
        // Wide pens are solid with round ends and joins, whatever the style.
        qp.setWidth(pen.Width);
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
    }
    return qp;
}

struct Box {
    int left, top, right, bottom;
};
Box normalized(int x1, int y1, int x2, int y2) {
    return {clampCoord(std::min(x1, x2)), clampCoord(std::min(y1, y2)), clampCoord(std::max(x1, x2)),
            clampCoord(std::max(y1, y2))};
}

// Parametric angle (degrees) of the point where the ray from the centre towards (px, py) meets the
// ellipse with half axes a, b; y grows downwards on the canvas.
double parametricAngle(double cx, double cy, double a, double b, int px, int py) {
    const double dx = px - cx;
    const double dy = cy - py;
    if (dx == 0 && dy == 0) return 0;
    return std::atan2(dy / b, dx / a) * 180.0 / M_PI;
}

// ---- picture records ----

// A pixel belongs to a letter when the smoothed letter covers at least half of it: the faint edge pixels
// around it (which would be no pixel of an unsmoothed letter) are not part of it.
constexpr int InkCoverage = 128;

// The pixels the letters of a text ink, from its baseline origin: blanks around the letters ink nothing.
QRect inkRect(const QFont& font, const QFontMetrics& fm, const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && text[first].isSpace())
        ++first;
    if (first == text.size()) return QRect();
    // The letters written as the canvas writes them, into a coverage mask over their outline's bounds.
    const QRect bounds = fm.tightBoundingRect(text.mid(first).trimmed())
                             .translated(fm.horizontalAdvance(text.left(first)), 0)
                             .adjusted(-1, -1, 1, 1);
    QImage mask(bounds.size(), QImage::Format_Alpha8);
    mask.fill(0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(-bounds.topLeft(), text);
    p.end();
    QRect ink;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x)
            if (row[x] >= InkCoverage) ink |= QRect(x, y, 1, 1);
    }
    return ink.translated(bounds.topLeft());
}

// The outline of the part of the ellipse in box from start16 over span16 (1/16 degrees, counterclockwise) as
// a polyline, closed by a chord or by the two radii; for the records, a few pixels per segment.
QPolygon arcOutline(const QRectF& box, int start16, int span16, bool chord, bool pie) {
    constexpr double PixelsPerSegment = 6;
    const double a = box.width() / 2, b = box.height() / 2;
    const QPointF centre = box.center();
    const double span = span16 / 16.0 * std::numbers::pi / 180;
    const double start = start16 / 16.0 * std::numbers::pi / 180;
    const int segments = std::clamp(int(std::ceil(std::max(a, b) * span / PixelsPerSegment)), 4, 256);
    QPolygon edge;
    for (int i = 0; i <= segments; ++i) {
        const double t = start + span * i / segments;
        edge << QPoint(int(std::lround(centre.x() + a * std::cos(t))), int(std::lround(centre.y() - b * std::sin(t))));
    }
    if (pie) {
        const QPoint first = edge.first();
        edge << centre.toPoint() << first;
    } else if (chord) {
        edge << edge.first();
    }
    return edge;
}

// One note: a text or a line in the coordinates of the picture it was drawn on, whose pixel (0, 0) lay at
// base in memory with rows stride bytes apart.
struct Note {
    // Moved, not copied, when the list grows (a font has no move of its own).
    Note() = default;
    Note(const Note&) = default;
    Note(Note&&) noexcept = default;
    Note& operator=(const Note&) = default;
    Note& operator=(Note&&) noexcept = default;
    uintptr_t base = 0;
    qsizetype stride = 0;
    bool isText = false;
    PictureText text;
    PictureLine line;
    QRect bounds() const {
        return isText ? text.Cell.united(text.Ink) : QRect(line.Line.p1(), line.Line.p2()).normalized();
    }
};

// The notes of the pictures whose pixel (0, 0) lies at base.
struct NotesAt {
    uintptr_t base = 0;
    std::vector<Note> notes;
};

struct Records {
    bool on = false;
    quint64 order = 0;
    // By base, ascending: a picture's notes are looked up by the range of its memory, not among every note kept.
    std::vector<NotesAt> notes;
    // The line noted last, to tell the rows of a fill drawn line by line from rules.
    QLine lastLine;
    quint64 lastLineOrder = 0;
    uintptr_t lastLineBase = 0;
};

// A plain object (constant-initialised), so that the drawing calls test its flag without a guard.
Records recordsKept;

Records& records() {
    return recordsKept;
}

uintptr_t baseOf(const QImage& image) {
    return reinterpret_cast<uintptr_t>(image.constBits());
}

// Where pixel (0, 0) of the note's picture lies in the picture: inside its memory, in the same rows.
std::optional<QPoint> noteOffset(const Note& n, const QImage& picture) {
    if (picture.isNull() || picture.depth() != 32 || n.stride != picture.bytesPerLine()) return std::nullopt;
    const uintptr_t base = baseOf(picture);
    if (n.base < base) return std::nullopt;
    const uintptr_t delta = n.base - base;
    const auto stride = uintptr_t(n.stride);
    const uintptr_t row = delta / stride;
    const uintptr_t column = delta % stride;
    if (column % 4 != 0 || row >= uintptr_t(picture.height()) || column / 4 >= uintptr_t(picture.width()))
        return std::nullopt;
    return QPoint(int(column / 4), int(row));
}

Note moved(Note n, const QPoint& by) {
    if (n.isText) {
        n.text.Ink.translate(by);
        n.text.Cell.translate(by);
        n.text.Visible.translate(by);
    } else {
        n.line.Line.translate(by);
    }
    return n;
}

bool baseBelow(const NotesAt& list, uintptr_t base) {
    return list.base < base;
}

// The note lists whose base lies in the picture's memory.
std::span<NotesAt> listsIn(const QImage& picture) {
    auto& lists = records().notes;
    const uintptr_t from = baseOf(picture);
    const uintptr_t to = from + uintptr_t(picture.bytesPerLine()) * uintptr_t(std::max(picture.height(), 0));
    const auto first = std::lower_bound(lists.begin(), lists.end(), from, baseBelow);
    return {first, std::lower_bound(first, lists.end(), to, baseBelow)};
}

std::vector<Note>& listAt(uintptr_t base) {
    auto& lists = records().notes;
    auto it = std::lower_bound(lists.begin(), lists.end(), base, baseBelow);
    if (it == lists.end() || it->base != base) it = lists.insert(it, NotesAt{base, {}});
    return it->notes;
}

// The notes that lie in the picture's memory, in its coordinates.
std::vector<Note> notesIn(const QImage& picture) {
    std::vector<Note> out;
    for (const NotesAt& list : listsIn(picture))
        for (const Note& n : list.notes)
            if (const auto at = noteOffset(n, picture)) out.push_back(moved(n, *at));
    return out;
}

quint64 orderOf(const Note& n) {
    return n.isText ? n.text.Order : n.line.Order;
}

quint64 addNote(Note n, const QImage& picture);

// Adds notes of another picture, already in this picture's coordinates, after what it holds, in their order.
void carry(std::vector<Note> notes, const QImage& picture) {
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return orderOf(a) < orderOf(b); });
    for (Note& n : notes)
        addNote(std::move(n), picture);
}

quint64 addNote(Note n, const QImage& picture) {
    n.base = baseOf(picture);
    n.stride = picture.bytesPerLine();
    const quint64 order = ++records().order;
    if (n.isText)
        n.text.Order = order;
    else
        n.line.Order = order;
    listAt(n.base).push_back(std::move(n));
    return order;
}

// Two lines side by side, one pixel apart, over the same stretch: rows of a fill (a gradient drawn by lines).
bool fillNeighbours(const QLine& a, const QLine& b) {
    const bool rows =
        a.dy() == 0 && b.dy() == 0 && a.x1() == b.x1() && a.x2() == b.x2() && std::abs(a.y1() - b.y1()) == 1;
    const bool columns =
        a.dx() == 0 && b.dx() == 0 && a.y1() == b.y1() && a.y2() == b.y2() && std::abs(a.x1() - b.x1()) == 1;
    return rows || columns;
}

// The pixels of the line outside area, as the lines left of it (none, one or two): the line walked pixel by
// pixel, the run inside the area cut out.
std::vector<QLine> partsOutside(const QLine& line, const QRect& area) {
    const QPoint a = line.p1(), b = line.p2();
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    const auto at = [&](int i) {
        const double t = steps == 0 ? 0 : double(i) / steps;
        return QPoint(int(std::lround(a.x() + t * (b.x() - a.x()))), int(std::lround(a.y() + t * (b.y() - a.y()))));
    };
    int first = -1, last = -1;
    for (int i = 0; i <= steps; ++i)
        if (area.contains(at(i))) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0) return {line};
    std::vector<QLine> parts;
    if (first > 0) parts.emplace_back(a, at(first - 1));
    if (last < steps) parts.emplace_back(at(last + 1), b);
    return parts;
}

// Forgets the notes of the list that lie wholly inside area of the picture (in its coordinates); of a line that
// runs through it only the parts outside are kept, as the fill hides the rest.
void forgetInside(std::vector<Note>& notes, const QImage& picture, const QRect& area) {
    // Notes kept or dropped are compacted in place; a line the area cuts in parts needs room for its pieces, and
    // only then is the list built anew.
    size_t kept = 0;
    std::vector<Note> rebuilt;
    bool rebuilding = false;
    const auto keep = [&](Note&& n) {
        if (rebuilding)
            rebuilt.push_back(std::move(n));
        else
            notes[kept++] = std::move(n);
    };
    for (size_t i = 0; i < notes.size(); ++i) {
        Note& n = notes[i];
        const auto at = noteOffset(n, picture);
        if (!at || n.isText || !n.bounds().translated(*at).intersects(area)) {
            if (at && area.contains(n.bounds().translated(*at))) continue;
            if (!rebuilding && kept == i) {
                ++kept;
                continue;
            }
            keep(std::move(n));
            continue;
        }
        if (area.contains(n.bounds().translated(*at))) continue;
        if (!rebuilding) {
            rebuilding = true;
            rebuilt.reserve(notes.size() + 2);
            std::move(notes.begin(), notes.begin() + qsizetype(kept), std::back_inserter(rebuilt));
        }
        for (const QLine& part : partsOutside(n.line.Line, area.translated(-*at))) {
            Note piece = n;
            piece.line.Line = part;
            rebuilt.push_back(std::move(piece));
        }
    }
    if (rebuilding)
        notes = std::move(rebuilt);
    else
        notes.resize(kept);
}

void forgetInside(const QImage& picture, const QRect& area) {
    for (NotesAt& list : listsIn(picture))
        forgetInside(list.notes, picture, area);
}

// The part of the segment inside the rectangle (Liang-Barsky); nothing when it misses it.
std::optional<QLine> clippedLine(const QLine& line, const QRect& r) {
    double t0 = 0, t1 = 1;
    const double x0 = line.x1(), y0 = line.y1();
    const double dx = line.dx(), dy = line.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - r.left(), r.right() - x0, y0 - r.top(), r.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return QLine(int(std::lround(x0 + t0 * dx)), int(std::lround(y0 + t0 * dy)), int(std::lround(x0 + t1 * dx)),
                 int(std::lround(y0 + t1 * dy)));
}

// from (in the source) drawn onto target (in the destination), scaled when the sizes differ.
struct CopyMap {
    QRect from, target;
    int x(int v) const { return target.x() + int(std::lround(double(v - from.x()) * target.width() / from.width())); }
    int y(int v) const { return target.y() + int(std::lround(double(v - from.y()) * target.height() / from.height())); }
    QPoint point(const QPoint& p) const { return QPoint(x(p.x()), y(p.y())); }
    QRect rect(const QRect& r) const {
        if (r.isEmpty()) return QRect();
        return QRect(point(r.topLeft()), QPoint(x(r.right() + 1) - 1, y(r.bottom() + 1) - 1));
    }
};

} // namespace

namespace PictureRecords {

void SetEnabled(bool on) {
    records() = Records{};
    records().on = on;
}

bool Enabled() {
    return records().on;
}

void Clear() {
    records().notes.clear();
}

PictureMarks Of(const QImage& picture) {
    std::vector<Note> notes = notesIn(picture);
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) { return orderOf(a) < orderOf(b); });
    PictureMarks marks;
    for (const Note& n : notes) {
        if (!n.isText) {
            marks.Lines << n.line;
            continue;
        }
        // The same text noted twice in one place (memory used again for the same drawing) is one text.
        const bool twice = std::any_of(marks.Texts.begin(), marks.Texts.end(), [&](const PictureText& t) {
            return t.Text == n.text.Text && t.Ink == n.text.Ink;
        });
        if (!twice) marks.Texts << n.text;
    }
    return marks;
}

void CopiedPart(const QImage& source, const QRect& from, const QImage& dest, const QRect& target, bool opaque) {
    if (!records().on || from.isEmpty() || target.isEmpty()) return;
    std::vector<Note> carried;
    const CopyMap map{from, target};
    const QRect shown = target & dest.rect();
    std::vector<Note> notes = notesIn(source);
    for (Note& n : notes) {
        if (n.isText) {
            if (!n.text.Ink.united(n.text.Cell).intersects(from)) continue;
            n.text.Ink = map.rect(n.text.Ink);
            n.text.Cell = map.rect(n.text.Cell);
            n.text.Visible = map.rect(n.text.Visible & from) & shown;
        } else {
            const auto inside = clippedLine(n.line.Line, from);
            if (!inside) continue;
            n.line.Line = QLine(map.point(inside->p1()), map.point(inside->p2()));
        }
        carried.push_back(std::move(n));
    }
    if (opaque) forgetInside(dest, target);
    carry(std::move(carried), dest);
}

void Covered(const QImage& picture, const QRect& area) {
    if (records().on) forgetInside(picture, area);
}

void Copied(const QImage& from, const QImage& to) {
    if (!records().on || baseOf(from) == baseOf(to)) return;
    std::vector<Note> notes = notesIn(from);
    forgetInside(to, to.rect());
    carry(std::move(notes), to);
}

} // namespace PictureRecords

namespace {} // namespace

int CanvasCoord(double v) {
    if (std::isnan(v)) return 0;
    return int(std::nearbyint(std::clamp(v, double(-CanvasCoordLimit), double(CanvasCoordLimit))));
}

Canvas::Canvas(QImage* image) : image_(image) {}

int Canvas::Width() const {
    return image_ ? image_->width() : 0;
}
int Canvas::Height() const {
    return image_ ? image_->height() : 0;
}

bool Canvas::prepare() {
    if (!image_ || image_->isNull()) return false;
    const QImage::Format f = image_->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        *image_ = image_->convertToFormat(QImage::Format_RGB32);
    if (records().on && !image_->isDetached()) {
        // Drawing gives the image pixels of its own: its notes go with them.
        const QImage shared = *image_;
        image_->detach();
        PictureRecords::Copied(shared, *image_);
    }
    return true;
}

void Canvas::noteText(const QRect& ink, const QRect& cell, const QRect& clip, const QString& shown, bool opaque) {
    if (opaque) noteCover(cell);
    Note n;
    n.isText = true;
    n.text.Text = shown;
    n.text.Ink = ink;
    n.text.Cell = cell;
    n.text.Visible = clip & image_->rect();
    n.text.Opaque = opaque;
    n.text.Font = font_;
    addNote(std::move(n), *image_);
}

void Canvas::noteLine(QPoint from, QPoint to, bool polyline, bool outline) {
    if (Pen.Style == psClear || from == to) return;
    bool rule = LineKind == lkRule;
    if (LineKind == lkAuto) {
        const bool straight = from.x() == to.x() || from.y() == to.y();
        const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        rule = dashPattern(Pen.Style) != nullptr || (!polyline && straight && length >= PictureRecords::RuleMinLength);
    }
    const QLine line(from, to);
    Records& kept = records();
    if (fillNeighbours(line, kept.lastLine)) {
        // A fill, not a rule: this line and the one before it.
        rule = false;
        if (kept.lastLineOrder != 0) {
            std::vector<Note>& notes = listAt(kept.lastLineBase);
            for (auto it = notes.rbegin(); it != notes.rend(); ++it)
                if (!it->isText && it->line.Order == kept.lastLineOrder) {
                    it->line.Rule = false;
                    break;
                }
        }
    }
    kept.lastLine = line;
    // Only what lands in the picture is drawn (a canvas over part of a larger picture draws nothing beyond it).
    const auto shown = clippedLine(line, image_->rect());
    if (!shown) {
        kept.lastLineOrder = 0;
        return;
    }
    Note n;
    n.line.Line = *shown;
    n.line.Rule = rule;
    n.line.Outline = outline;
    n.line.Width = Pen.Width;
    n.line.Color = Pen.Color;
    kept.lastLineOrder = addNote(std::move(n), *image_);
    kept.lastLineBase = baseOf(*image_);
}

void Canvas::noteCover(const QRect& area) {
    forgetInside(*image_, area);
}

void Canvas::noteBlit(const QRect& target, const QImage& source, const QRect& from) {
    PictureRecords::CopiedPart(source, from, *image_, target, CopyMode == cmSrcCopy);
}

void Canvas::changed() {
    if (OnChange) OnChange();
}

void Canvas::beginPainter(QPainter& p) const {
    p.begin(image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Text is smoothed as the system draws outline fonts: unsmoothed, the small bold digits run together.
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

QString Canvas::shownText(const QString& text) const {
    return IsSymbolFont(Font.Name) ? SymbolToUnicode(text) : text;
}

QFont Canvas::QtFont() const {
    metrics();
    return font_;
}

const QFontMetrics& Canvas::metrics() const {
    // The colour is the painter's pen, not part of the font.
    if (!fontKey_ || fontKey_->Name != Font.Name || fontKey_->Size != Font.Size || fontKey_->Style != Font.Style) {
        font_ = MakeFont(Font.Name, Font.Size, Font.Style);
        // Grey smoothing with vertical hinting on every screen, so the pixels do not depend on the desktop's
        // font settings; the widths are those of unsmoothed text.
        font_.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
        font_.setHintingPreference(QFont::PreferVerticalHinting);
        metrics_.emplace(font_);
        advance_ = -1;
        fontKey_ = Font;
        fontKey_->Color = clBlack;
    }
    return *metrics_;
}

int Canvas::advance(const QString& shown) const {
    const QFontMetrics& fm = metrics();
    if (advance_ < 0 || shown != advanceText_) {
        advance_ = fm.horizontalAdvance(shown);
        advanceText_ = shown;
    }
    return advance_;
}

const QPen& Canvas::qtPen() const {
    if (penKey_ != Pen) {
        pen_ = makePen(Pen);
        penKey_ = Pen;
    }
    return pen_;
}

const QBrush& Canvas::qtBrush() const {
    if (brushKey_ != Brush) {
        brush_ = makeBrush(Brush);
        brushKey_ = Brush;
    }
    return brush_;
}

// ---- lines ----

void Canvas::MoveTo(int x, int y) {
    PenPos = clampPoint(QPoint(x, y));
    dashPhase_ = 0;
}

void Canvas::LineTo(int x, int y) {
    const QPoint to = clampPoint(QPoint(x, y));
    if (prepare() && Pen.Style != psClear) {
        if (Pen.Width <= 1)
            thinLine(PenPos.x(), PenPos.y(), to.x(), to.y());
        else
            wideLine(PenPos.x(), PenPos.y(), to.x(), to.y());
        if (records().on) noteLine(PenPos, to, false);
        changed();
    }
    PenPos = to;
}

// Bresenham from (x0, y0) up to, not including, (x1, y1), with the pen's mode and dash pattern; the
// pattern continues from the previous line.
void Canvas::thinLine(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const int steps = std::max(dx, dy);
    const DashPattern* dash = dashPattern(Pen.Style);
    const int w = image_->width();
    const int h = image_->height();
    const bool outside = (x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= w && x1 >= w) || (y0 >= h && y1 >= h);
    if (steps == 0 || outside) {
        if (dash) dashPhase_ = (dashPhase_ + steps) % dash->total;
        return;
    }
    const uint32_t color = toRgb32(Pen.Color) & kRgbMask;
    uchar* bits = image_->bits();
    const qsizetype stride = image_->bytesPerLine();
    const int sx = x1 > x0 ? 1 : -1;
    const int sy = y1 > y0 ? 1 : -1;
    int x = x0;
    int y = y0;
    int err = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < steps; ++i) {
        if ((!dash || dashOn(*dash, dashPhase_)) && x >= 0 && y >= 0 && x < w && y < h) {
            auto* px = reinterpret_cast<uint32_t*>(bits + y * stride) + x;
            *px = combine(*px, color, Pen.Mode);
        }
        if (dash) dashPhase_ = (dashPhase_ + 1) % dash->total;
        const int e = err;
        if (e > -dx) {
            err -= dy;
            x += sx;
        }
        if (e < dy) {
            err += dx;
            y += sy;
        }
    }
}

void Canvas::wideLine(int x0, int y0, int x1, int y1) {
    QPainter p;
    beginPainter(p);
    p.setCompositionMode(penComposition(Pen.Mode));
    p.setPen(qtPen());
    // Pixel centres lie half a pixel inside the integer grid of the painter.
    p.drawLine(QPointF(x0 + 0.5, y0 + 0.5), QPointF(x1 + 0.5, y1 + 0.5));
}

void Canvas::outline(const QPoint* points, int count, bool closed) {
    if (count < 1 || Pen.Style == psClear) return;
    if (records().on && noteOutline_) {
        for (int i = 1; i < count; ++i)
            noteLine(clampPoint(points[i - 1]), clampPoint(points[i]), true, closed);
        if (closed && count > 2) noteLine(clampPoint(points[count - 1]), clampPoint(points[0]), true, true);
    }
    if (Pen.Width <= 1) {
        dashPhase_ = 0;
        for (int i = 1; i < count; ++i) {
            const QPoint a = clampPoint(points[i - 1]);
            const QPoint b = clampPoint(points[i]);
            thinLine(a.x(), a.y(), b.x(), b.y());
        }
        if (closed && count > 1) {
            const QPoint a = clampPoint(points[count - 1]);
            const QPoint b = clampPoint(points[0]);
            thinLine(a.x(), a.y(), b.x(), b.y());
        }
        return;
    }
    QPolygonF poly;
    for (int i = 0; i < count; ++i) {
        const QPoint c = clampPoint(points[i]);
        poly << QPointF(c.x() + 0.5, c.y() + 0.5);
    }
    QPainter p;
    beginPainter(p);
    p.setCompositionMode(penComposition(Pen.Mode));
    p.setPen(qtPen());
    p.setBrush(Qt::NoBrush);
    if (closed)
        p.drawPolygon(poly);
    else
        p.drawPolyline(poly);
}

void Canvas::Polyline(const QPolygon& points) {
    Polyline(points.constData(), int(points.size()));
}

void Canvas::Polyline(const QPoint* points, int count) {
    if (!prepare() || count < 2) return;
    // Like the platform call, Polyline leaves the pen position alone.
    const int phase = dashPhase_;
    outline(points, count, false);
    dashPhase_ = phase;
    changed();
}

// ---- shapes ----

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!prepare()) return;
    const Box b = normalized(x1, y1, x2, y2);
    if (b.right <= b.left || b.bottom <= b.top) return;
    const QBrush brush = qtBrush();
    const int phase = dashPhase_;
    // A rectangle is a body or a box, not a line of a diagram; a solid one hides what lies within.
    if (records().on && Brush.Style == bsSolid && Pen.Mode == pmCopy)
        noteCover(QRect(b.left, b.top, b.right - b.left, b.bottom - b.top));
    noteOutline_ = false;
    QPainter p;
    beginPainter(p);
    p.setCompositionMode(penComposition(Pen.Mode));
    if (Pen.Style == psClear) {
        // Without a pen the filled area is one pixel smaller in each direction.
        if (brush.style() != Qt::NoBrush)
            p.fillRect(QRect(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1), brush);
    } else if (Pen.Width <= 1) {
        if (brush.style() != Qt::NoBrush && b.right - b.left > 2 && b.bottom - b.top > 2)
            p.fillRect(QRect(b.left + 1, b.top + 1, b.right - b.left - 2, b.bottom - b.top - 2), brush);
        p.end();
        const QPoint corners[4] = {
            {b.left, b.top}, {b.right - 1, b.top}, {b.right - 1, b.bottom - 1}, {b.left, b.bottom - 1}};
        outline(corners, 4, true);
    } else {
        p.setPen(qtPen());
        p.setBrush(brush);
        p.drawRect(QRectF(b.left + 0.5, b.top + 0.5, b.right - b.left - 1, b.bottom - b.top - 1));
    }
    noteOutline_ = true;
    // Its edges are noted as a shape's outline (never a rule), whatever its pen: a frame or a picker square drawn
    // over a text is seen.
    if (records().on && Pen.Style != psClear) {
        const QPoint corners[4] = {
            {b.left, b.top}, {b.right - 1, b.top}, {b.right - 1, b.bottom - 1}, {b.left, b.bottom - 1}};
        for (int i = 0; i < 4; ++i)
            noteLine(corners[i], corners[(i + 1) % 4], true, true);
    }
    dashPhase_ = phase;
    changed();
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!prepare()) return;
    const Box b = normalized(x1, y1, x2, y2);
    if (b.right <= b.left || b.bottom <= b.top) return;
    QPainter p;
    beginPainter(p);
    p.setCompositionMode(penComposition(Pen.Mode));
    p.setPen(qtPen());
    p.setBrush(qtBrush());
    // A 1-pixel outline of this rectangle covers exactly the columns left .. right - 1.
    p.drawEllipse(QRectF(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1));
    p.end();
    if (records().on && Pen.Style != psClear) {
        const QPolygon edge =
            arcOutline(QRectF(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1), 0, 360 * 16, false, false);
        for (qsizetype i = 1; i < edge.size(); ++i)
            noteLine(edge[i - 1], edge[i], true, true);
    }
    changed();
}

void Canvas::Polygon(const QPolygon& points) {
    Polygon(points.constData(), int(points.size()));
}

void Canvas::Polygon(const QPoint* points, int count) {
    if (!prepare() || count < 2) return;
    const QBrush brush = qtBrush();
    const int phase = dashPhase_;
    if (brush.style() != Qt::NoBrush) {
        QPolygon poly;
        for (int i = 0; i < count; ++i)
            poly << clampPoint(points[i]);
        QPainter p;
        beginPainter(p);
        p.setCompositionMode(penComposition(Pen.Mode));
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawPolygon(poly, Qt::OddEvenFill);
    }
    outline(points, count, true);
    dashPhase_ = phase;
    changed();
}

void Canvas::FillRect(const TRect& r) {
    if (!prepare() || Brush.Style == bsClear) return;
    const Box b = normalized(r.Left, r.Top, r.Right, r.Bottom);
    QPainter p;
    beginPainter(p);
    p.fillRect(QRect(b.left, b.top, b.right - b.left, b.bottom - b.top), qtBrush());
    p.end();
    if (records().on && Brush.Style == bsSolid) noteCover(QRect(b.left, b.top, b.right - b.left, b.bottom - b.top));
    changed();
}

void Canvas::FrameRect(const TRect& r) {
    if (!prepare()) return;
    const Box b = normalized(r.Left, r.Top, r.Right, r.Bottom);
    if (b.right <= b.left || b.bottom <= b.top) return;
    const QColor c = toQColor(Brush.Color);
    QPainter p;
    beginPainter(p);
    const int w = b.right - b.left;
    const int h = b.bottom - b.top;
    p.fillRect(QRect(b.left, b.top, w, 1), c);
    p.fillRect(QRect(b.left, b.bottom - 1, w, 1), c);
    p.fillRect(QRect(b.left, b.top, 1, h), c);
    p.fillRect(QRect(b.right - 1, b.top, 1, h), c);
    p.end();
    changed();
}

void Canvas::arcShape(ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!prepare()) return;
    const Box b = normalized(x1, y1, x2, y2);
    if (b.right <= b.left || b.bottom <= b.top) return;
    const QRectF box(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1);
    const double a = std::max(box.width() / 2.0, 0.5);
    const double bb = std::max(box.height() / 2.0, 0.5);
    const double cx = box.center().x();
    const double cy = box.center().y();
    // Qt measures ellipse angles parametrically; the radial points give geometric directions.
    const double start = parametricAngle(cx, cy, a, bb, clampCoord(x3), clampCoord(y3));
    const double end = parametricAngle(cx, cy, a, bb, clampCoord(x4), clampCoord(y4));
    int start16 = int(std::lround(start * 16));
    int span16 = int(std::lround(end * 16)) - start16;
    while (span16 <= 0)
        span16 += 360 * 16; // equal rays: the whole ellipse
    while (span16 > 360 * 16)
        span16 -= 360 * 16;
    QPainter p;
    beginPainter(p);
    p.setCompositionMode(penComposition(Pen.Mode));
    p.setPen(qtPen());
    p.setBrush(qtBrush());
    switch (kind) {
    case ArcKind::Arc:
        p.drawArc(box, start16, span16);
        break;
    case ArcKind::Chord:
        p.drawChord(box, start16, span16);
        break;
    case ArcKind::Pie:
        p.drawPie(box, start16, span16);
        break;
    }
    p.end();
    if (records().on && Pen.Style != psClear) {
        const QPolygon edge = arcOutline(box, start16, span16, kind == ArcKind::Chord, kind == ArcKind::Pie);
        for (qsizetype i = 1; i < edge.size(); ++i)
            noteLine(edge[i - 1], edge[i], true, true);
    }
    changed();
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    arcShape(ArcKind::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
}
void Canvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    arcShape(ArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}
void Canvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    arcShape(ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}

// ---- pixels ----

TColor Canvas::Pixel(int x, int y) const {
    if (!image_ || !image_->valid(x, y)) return clInvalid;
    return fromRgb32(image_->pixel(x, y));
}

void Canvas::SetPixel(int x, int y, TColor color) {
    if (!prepare() || !image_->valid(x, y)) return;
    auto* px = reinterpret_cast<uint32_t*>(image_->scanLine(y)) + x;
    *px = toRgb32(color);
    changed();
}

// ---- text ----

void Canvas::TextOut(int x, int y, const QString& text) {
    if (!prepare() || text.isEmpty()) return;
    x = clampCoord(x);
    y = clampCoord(y);
    const QString shown = shownText(text);
    const QFontMetrics& fm = metrics();
    const int width = advance(shown);
    QPainter p;
    beginPainter(p);
    if (Brush.Style == bsSolid) p.fillRect(QRect(x, y, width, fm.height()), toQColor(Brush.Color));
    p.setFont(font_);
    p.setPen(toQColor(Font.Color));
    p.drawText(QPoint(x, y + fm.ascent()), shown);
    p.end();
    if (records().on)
        noteText(inkRect(font_, fm, shown).translated(x, y + fm.ascent()), QRect(x, y, width, fm.height()),
                 image_->rect(), shown, Brush.Style == bsSolid);
    PenPos = QPoint(x + width, y);
    changed();
}

int Canvas::TextWidth(const QString& text) const {
    return advance(shownText(text));
}

int Canvas::TextHeight(const QString&) const {
    return metrics().height();
}

QSize Canvas::TextExtent(const QString& text) const {
    return QSize(TextWidth(text), TextHeight(text));
}

void Canvas::DrawText(const TRect& r, const QString& text, int flags) {
    if (!prepare() || text.isEmpty()) return;
    const Box b = normalized(r.Left, r.Top, r.Right, r.Bottom);
    QPainter p;
    beginPainter(p);
    metrics();
    p.setFont(font_);
    p.setPen(toQColor(Font.Color));
    const QRect rect(b.left, b.top, b.right - b.left, b.bottom - b.top);
    p.setClipRect(rect);
    const QString shown = shownText(text);
    QRect cell;
    p.drawText(rect, flags, shown, &cell);
    p.end();
    if (records().on) noteText(cell, cell, rect, shown, false);
    changed();
}

void Canvas::TextOutAngle(int x, int y, double angleDeg, const QString& text) {
    if (!prepare() || text.isEmpty() || !std::isfinite(angleDeg)) return;
    const QFontMetrics& fm = metrics();
    QPainter p;
    beginPainter(p);
    p.translate(clampCoord(x), clampCoord(y));
    p.rotate(-angleDeg);
    p.setFont(font_);
    p.setPen(toQColor(Font.Color));
    const QString shown = shownText(text);
    p.drawText(QPoint(0, fm.ascent()), shown);
    const QTransform turn = p.transform();
    p.end();
    if (records().on) {
        const QRect ink = turn.mapRect(inkRect(font_, fm, shown).translated(0, fm.ascent()));
        noteText(ink, turn.mapRect(QRect(0, 0, fm.horizontalAdvance(shown), fm.height())), image_->rect(), shown,
                 false);
    }
    changed();
}

// ---- pictures ----

void Canvas::blit(const TRect& dest, const QImage& source, const TRect& sourceRect, const QImage* notesOf) {
    if (!prepare() || source.isNull()) return;
    const Box d = normalized(dest.Left, dest.Top, dest.Right, dest.Bottom);
    const Box s = normalized(sourceRect.Left, sourceRect.Top, sourceRect.Right, sourceRect.Bottom);
    if (d.right <= d.left || d.bottom <= d.top || s.right <= s.left || s.bottom <= s.top) return;
    QRect target(d.left, d.top, d.right - d.left, d.bottom - d.top);
    QRect from(s.left, s.top, s.right - s.left, s.bottom - s.top);
    if (target.size() == from.size()) {
        // Only the source's own pixels arrive; what lies outside it leaves the canvas alone.
        const QRect inside = from & source.rect();
        if (inside.isEmpty()) return;
        target = QRect(target.topLeft() + (inside.topLeft() - from.topLeft()), inside.size());
        from = inside;
    }
    if (records().on) noteBlit(target, notesOf ? *notesOf : source, from);
    if (CopyMode != cmSrcCopy && target.size() == from.size() &&
        rasterOpInPlace(*image_, CopyMode, target, source, from)) {
        changed();
        return;
    }
    // A picture drawn onto itself is copied first.
    const bool self = source.constBits() == image_->constBits();
    const QImage picture = self ? source.copy(from) : source;
    if (self) from = picture.rect();
    QPainter p;
    beginPainter(p);
    p.setCompositionMode(copyComposition(CopyMode));
    p.drawImage(target, picture, from);
    p.end();
    changed();
}

void Canvas::Draw(int x, int y, const QImage& source) {
    blit(Bounds(x, y, source.width(), source.height()), source, Bounds(0, 0, source.width(), source.height()));
}

void Canvas::StretchDraw(const TRect& dest, const QImage& source) {
    blit(dest, source, Bounds(0, 0, source.width(), source.height()));
}

void Canvas::CopyRect(const TRect& dest, const QImage& source, const TRect& sourceRect) {
    blit(dest, source, sourceRect);
}

void Canvas::DrawTransparent(int x, int y, const QImage& source, TColor transparentColor) {
    if (!prepare() || source.isNull()) return;
    QImage masked = source.convertToFormat(QImage::Format_ARGB32);
    const uint32_t key = toRgb32(transparentColor) & kRgbMask;
    for (int row = 0; row < masked.height(); ++row) {
        auto* line = reinterpret_cast<uint32_t*>(masked.scanLine(row));
        for (int col = 0; col < masked.width(); ++col) {
            if ((line[col] & kRgbMask) == key) line[col] = 0;
        }
    }
    const TCopyMode mode = CopyMode;
    CopyMode = cmSrcCopy;
    blit(Bounds(x, y, masked.width(), masked.height()), masked, Bounds(0, 0, masked.width(), masked.height()), &source);
    CopyMode = mode;
}

void Canvas::WithPainter(const std::function<void(QPainter&)>& paint) {
    if (!prepare() || !paint) return;
    QPainter p;
    beginPainter(p);
    paint(p);
    p.end();
    changed();
}

void BitBlt(Canvas& dest, int x, int y, int w, int h, const QImage& source, int sx, int sy, TCopyMode mode) {
    const TCopyMode old = dest.CopyMode;
    dest.CopyMode = mode;
    dest.CopyRect(Bounds(x, y, w, h), source, Bounds(sx, sy, w, h));
    dest.CopyMode = old;
}
