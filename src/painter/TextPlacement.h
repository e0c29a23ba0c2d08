#pragma once
// The one way the scenes place a text they move off what their picture holds: the free place nearest to where the
// text belongs, its ink with a gap round it clear of the lines, bodies and texts handed over and inside the
// picture. A room that reads its canvas also takes every pixel that is not background, so a grid or curve drawn
// before is kept off without being handed over.
#include <QLineF>
#include <QPoint>
#include <QRect>

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/TColor.h"

class QImage;

class TTextRoom {
public:
    static constexpr int DefaultReach = 60; // px a text may go from its place
    static constexpr int DefaultGap = 1;    // px kept free around its letters

    explicit TTextRoom(QRect picture, int reach = DefaultReach, int gap = DefaultGap);

    QRect Picture;
    std::vector<QLineF> Lines;
    std::vector<QRect> Taken;

    void Line(QPointF a, QPointF b) { Lines.emplace_back(a, b); }
    // The shaft and the head's outline of an arrow from 'from' to 'to'.
    void Arrow(QPointF from, QPointF to, int headLength, int halfWidth);
    // A round body of the radius about its centre.
    void Body(QPoint centre, int radius);
    void Keep(const QRect& r) { Taken.push_back(r); }
    // Two texts on one row nearer than this read as one phrase.
    static constexpr int PhraseSpace = 8;
    // A text's ink taken so that a text placed later beside it on its row keeps a phrase's space, and one over or
    // under it the gap and 'above' pixels more.
    void KeepText(const QRect& ink, int above = 0) {
        Taken.push_back(ink.adjusted(gap_ - PhraseSpace, -above, PhraseSpace - gap_, above));
    }
    // The same for the text placed last (the place taken last).
    void SpaceLast(int above = 0) {
        const QRect ink = Taken.back();
        Taken.pop_back();
        KeepText(ink, above);
    }
    // From now on the pixels of the image (in the room's coordinates) that are none of the background colours are
    // taken too. The image must outlive the room's placing.
    void ReadPixels(const QImage* image, std::initializer_list<TColor> background);

    // A straight line taken as its bounding rectangle, both end pixels included whichever way it runs.
    void KeepLine(QPoint a, QPoint b);

    bool Free(const QRect& ink) const;
    // The smallest move that frees the ink (none when nothing within reach is free); the place is taken.
    QPoint Place(const QRect& ink);
    // Where the rectangle goes (its top-left): moved inside the picture and, where something taken meets it, just
    // clear of one taken rectangle, then of two at once (a text hemmed in above and beside), shortest move first;
    // its own place when none is free. The place is taken.
    QPoint PlaceClear(QRect r);
    // The place (top-left) nearest to r, pixel by pixel out to reach (up or down before sideways), where r with the
    // gap round it is free and passes clear (a test against what the room does not hold); r's own place when there
    // is none. The place is taken.
    QPoint PlaceNear(const QRect& r, int reach, const std::function<bool(const QRect&)>& clear);
    // Where the rectangle goes (its top-left) moved only to the left, each time just clear (by gap) of a taken
    // rectangle it meets, until it meets none (a row of letters along an axis). The place is taken.
    QPoint PlaceLeftward(QRect r, int gap);

private:
    bool pixelsFree(const QRect& r) const;
    // Meeting nothing taken, no line and no pixel of the picture; fits: that, inside the picture.
    bool clearOf(const QRect& r) const;
    bool fits(const QRect& r) const;
    // r moved just clear of one taken rectangle, then of two; r when no such place fits.
    QRect freed(const QRect& r) const;
    int reach_;
    int gap_;
    const QImage* pixels_ = nullptr;
    std::vector<TColor> background_;
};
