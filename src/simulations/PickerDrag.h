#pragma once
// The window side of dragging picker points (the vector, refraction and mirror windows): a mouse pixel of the
// scene box becomes a world point by the world window of the last drawing, the point is held on the edges of
// the plot, and then the window's own rule keeps it where it may be.
//
// A window keeps one TPickerDrag with its plot left edge and drag top offset and calls Move from its mouse-move
// handler and Release from its mouse-up handler. Qt's implicit mouse grab keeps sending the moves to the box
// while the button is held outside it, so the edge clamps also hold there.
#include <functional>

#include "painter/ScenePainter.h"
#include "platform/PaintBox.h"

class TPickerDrag {
public:
    // Left: PlotLeft of the window; Top: its drag top offset (pixels taken off the mouse y before scaling).
    TPickerDrag(int left, int top, bool rightClamp) : Left(left), Top(top), RightClamp(rightClamp) {}

    const int Left;
    const int Top;
    // False in the mirror window, whose mirror limit takes the place of the right edge.
    const bool RightClamp;

    // The window's own rule, run after the edge clamps for the point being dragged: (point index, mouse X,
    // mouse Y). It changes HandleX/HandleY of that point.
    std::function<void(int index, int X, int Y)> Constrain;

    // The world point of a box pixel, by the world window of the last drawing.
    WorldPoint ToWorld(int X, int Y) const;
    // Width and height of the plot in pixels, by the last drawing.
    static double PlotWidth();
    static double PlotHeight();

    // Mouse move: while a point is selected it follows the mouse, held inside the plot, then the window's rule.
    // True when a point was moved.
    bool Move(int X, int Y) const;
    // Mouse up: a left release commits the position as a move does; whatever the button, the drag ends.
    void Release(TMouseButton Button, int X, int Y) const;
};
