#pragma once
// Placing controls by the width of their texts in the fonts they have, not by fixed offsets.
#include <QChar>
#include <QWidget>

// Moves value to the right of caption with one blank between them, measured in the fonts both have now
// (a fixed offset runs the two together under wider fonts).
inline void PlaceAfterCaption(QWidget* value, const QWidget* caption) {
    // Style sheets set their fonts when a widget is polished.
    caption->ensurePolished();
    const int blank = caption->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    value->move(caption->x() + caption->sizeHint().width() + blank, value->y());
}
