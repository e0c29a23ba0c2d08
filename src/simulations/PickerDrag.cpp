#include "simulations/PickerDrag.h"

#include "painter/PickerPoints.h"

WorldPoint TPickerDrag::ToWorld(int X, int Y) const {
    return PixelToWorld(X, Y, Left, Top);
}

double TPickerDrag::PlotWidth() {
    return (XR - XL) / ScaleX;
}

double TPickerDrag::PlotHeight() {
    return (YO - YU) / ScaleY;
}

bool TPickerDrag::Move(int X, int Y) const {
    const int i = SelectedHandle;
    if (i < 1 || i > HandleCount || i > MaxHandles) return false;
    const WorldPoint p = ToWorld(X, Y);
    HandleX[i] = p.x;
    HandleY[i] = p.y;
    // The edges as exact world values, so a point dragged out of the plot sits on the edge, not near it.
    if (X < Left) HandleX[i] = XL;
    if (RightClamp && X > Left + PlotWidth()) HandleX[i] = XR;
    if (Y < Top) HandleY[i] = YO;
    if (Y > Top + PlotHeight()) HandleY[i] = YU;
    if (Constrain) Constrain(i, X, Y);
    return true;
}

void TPickerDrag::Release(TMouseButton Button, int X, int Y) const {
    if (Button == mbLeft && SelectedHandle != 0) Move(X, Y);
    SelectedHandle = 0;
}
