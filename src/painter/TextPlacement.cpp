#include "painter/TextPlacement.h"

#include <QImage>

#include <algorithm>
#include <map>

#include "painter/ScenePainter.h"

TTextRoom::TTextRoom(QRect picture, int reach, int gap) : Picture(picture), reach_(reach), gap_(gap) {}

void TTextRoom::Arrow(QPointF from, QPointF to, int headLength, int halfWidth) {
    Lines.emplace_back(from, to);
    const QLineF shaft(to, from);
    if (shaft.length() == 0) return;
    const QPointF back = to + (from - to) * (headLength / shaft.length());
    const QPointF side = QPointF(-(from - to).y(), (from - to).x()) * (halfWidth / shaft.length());
    Lines.emplace_back(to, back + side);
    Lines.emplace_back(to, back - side);
    Lines.emplace_back(back + side, back - side);
}

void TTextRoom::Body(QPoint centre, int radius) {
    Taken.emplace_back(centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1);
}

void TTextRoom::ReadPixels(const QImage* image, std::initializer_list<TColor> background) {
    pixels_ = image;
    background_.assign(background.begin(), background.end());
}

bool TTextRoom::pixelsFree(const QRect& r) const {
    if (!pixels_ || pixels_->isNull()) return true;
    const QRect inside = r & pixels_->rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const TColor c = fromQColor(QColor(pixels_->pixel(x, y)));
            if (std::find(background_.begin(), background_.end(), c) == background_.end()) return false;
        }
    return true;
}

bool TTextRoom::Free(const QRect& ink) const {
    if (!Picture.contains(ink)) return false;
    const QRect clear = ink.adjusted(-gap_, -gap_, gap_, gap_);
    for (const QRect& r : Taken)
        if (r.adjusted(-gap_, -gap_, gap_, gap_).intersects(ink)) return false;
    const QRectF near = QRectF(ink).adjusted(-gap_ - 0.5, -gap_ - 0.5, gap_ + 0.5, gap_ + 0.5);
    for (const QLineF& l : Lines)
        if (SegmentMeets(l, near)) return false;
    return pixelsFree(clear);
}

QPoint TTextRoom::Place(const QRect& ink) {
    // Moves nearest first; among equally near ones, row by row from the top left. Made once for each reach.
    static std::map<int, std::vector<QPoint>> byReach;
    std::vector<QPoint>& moves = byReach[reach_];
    if (moves.empty()) {
        for (int dy = -reach_; dy <= reach_; ++dy)
            for (int dx = -reach_; dx <= reach_; ++dx)
                moves.emplace_back(dx, dy);
        std::stable_sort(moves.begin(), moves.end(),
                         [](QPoint a, QPoint b) { return QPoint::dotProduct(a, a) < QPoint::dotProduct(b, b); });
    }
    QPoint move(0, 0);
    for (const QPoint& m : moves)
        if (Free(ink.translated(m))) {
            move = m;
            break;
        }
    Taken.push_back(ink.translated(move));
    return move;
}

void TTextRoom::KeepLine(QPoint a, QPoint b) {
    Taken.emplace_back(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                       QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

bool TTextRoom::clearOf(const QRect& r) const {
    if (std::any_of(Taken.begin(), Taken.end(), [&r](const QRect& t) { return t.intersects(r); })) return false;
    for (const QLineF& l : Lines)
        if (SegmentMeets(l, QRectF(r).adjusted(-0.5, -0.5, 0.5, 0.5))) return false;
    return pixelsFree(r);
}

bool TTextRoom::fits(const QRect& r) const {
    return Picture.contains(r) && clearOf(r);
}

QPoint TTextRoom::PlaceClear(QRect r) {
    r.moveLeft(std::max(Picture.left(), std::min(r.left(), Picture.right() + 1 - r.width())));
    r.moveTop(std::max(Picture.top(), std::min(r.top(), Picture.bottom() + 1 - r.height())));
    if (!clearOf(r)) r = freed(r);
    Taken.push_back(r);
    return r.topLeft();
}

QRect TTextRoom::freed(const QRect& r) const {
    std::vector<QPoint> moves;
    for (const QRect& t : Taken) {
        moves.emplace_back(0, t.top() - gap_ - 1 - r.bottom());
        moves.emplace_back(0, t.bottom() + gap_ + 1 - r.top());
        moves.emplace_back(t.left() - gap_ - 1 - r.right(), 0);
        moves.emplace_back(t.right() + gap_ + 1 - r.left(), 0);
    }
    const auto shortest = [](QPoint a, QPoint b) { return a.manhattanLength() < b.manhattanLength(); };
    std::sort(moves.begin(), moves.end(), shortest);
    for (const QPoint m : moves)
        if (fits(r.translated(m))) return r.translated(m);
    std::vector<QPoint> pairs;
    for (const QPoint a : moves)
        for (const QPoint b : moves)
            if (a.x() == 0 && b.y() == 0) pairs.push_back(a + b);
    std::sort(pairs.begin(), pairs.end(), shortest);
    for (const QPoint m : pairs)
        if (fits(r.translated(m))) return r.translated(m);
    return r;
}

QPoint TTextRoom::PlaceNear(const QRect& r, int reach, const std::function<bool(const QRect&)>& clear) {
    for (int d = 0; d <= reach; ++d)
        for (int dx = 0; dx <= d; ++dx)
            for (const int sx : {1, -1})
                for (const int sy : {-1, 1}) {
                    if ((dx == 0 && sx < 0) || (dx == d && sy > 0)) continue;
                    const QRect m = r.translated(sx * dx, sy * (d - dx));
                    if (fits(m.adjusted(-gap_, -gap_, gap_, gap_)) && (!clear || clear(m))) {
                        Taken.push_back(m);
                        return m.topLeft();
                    }
                }
    Taken.push_back(r);
    return r.topLeft();
}

QPoint TTextRoom::PlaceLeftward(QRect r, int gap) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRect& other : Taken)
            if (r.intersects(other)) {
                r.moveRight(other.left() - gap);
                moved = true;
            }
    }
    Taken.push_back(r);
    return r.topLeft();
}
