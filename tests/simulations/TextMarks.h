#pragma once
// Test helper of the drawn windows: the texts and lines a picture's canvas wrote (its picture records), and
// whether a text stands free of a line.
#include <QLine>
#include <QList>
#include <QRect>

#include <cmath>
#include <functional>

#include "painter/ScenePainter.h"
#include "platform/Canvas.h"
#include "platform/PaintBox.h"

// The records of what draw() writes into the box's picture (with the painter's kept layers drawn anew).
inline PictureMarks MarksOf(const PaintBox* box, const std::function<void()>& draw) {
    PictureRecords::SetEnabled(true);
    ResetPainterCache();
    draw();
    const PictureMarks marks = PictureRecords::Of(box->Picture());
    PictureRecords::SetEnabled(false);
    return marks;
}

// The texts written as text, in drawing order.
inline QList<PictureText> TextsCalled(const PictureMarks& marks, const QString& text) {
    QList<PictureText> found;
    for (const PictureText& t : marks.Texts)
        if (t.Text == text) found << t;
    return found;
}

// True when the segment comes within gap pixels of the rectangle.
inline bool LineNear(const QLine& line, const QRect& r, int gap) {
    const QRect box = r.adjusted(-gap, -gap, gap, gap);
    const QPoint a = line.p1(), b = line.p2();
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0 : double(i) / steps;
        const QPoint p(int(std::lround(a.x() + t * (b.x() - a.x()))), int(std::lround(a.y() + t * (b.y() - a.y()))));
        if (box.contains(p)) return true;
    }
    return false;
}

// The first line of the records that comes within gap pixels of the text's ink, or none.
inline const PictureLine* LineThrough(const PictureMarks& marks, const PictureText& text, int gap = 1) {
    for (const PictureLine& l : marks.Lines)
        if (LineNear(l.Line, text.Ink, gap)) return &l;
    return nullptr;
}
