#pragma once
// Test helper of the drawn windows: the colour of a box's composed picture at a world point.
#include <QPoint>

#include <cmath>

#include "painter/ScenePainter.h"
#include "platform/PaintBox.h"
#include "platform/TColor.h"

// The scene's plot sits offset pixels into the box; the world window is the one of the box drawn last.
inline TColor At(const PaintBox* box, double x, double y, QPoint offset) {
    const int px = int(std::nearbyint((x - XL) / ScaleX + offset.x()));
    const int py = int(std::nearbyint((YO - y) / ScaleY + offset.y()));
    return fromRgb32(box->Picture().pixel(px, py));
}
