#pragma once
// Small services of the painter shared by the windows and the picture builder: the draggable picker points,
// the frame background, the colour scheme of a paint box, the gradients of the frame panels and the
// transparent copy of a picture.
#include <QList>
#include <QPoint>

#include <array>
#include <cstdint>

#include "platform/Bitmap.h"
#include "platform/PaintBox.h"
#include "platform/TColor.h"

class AbPanel;

// ---- picker points ----

constexpr int MaxHandles = 20;
// Number of valid points, 0 = none.
extern uint8_t HandleCount;
// 1-based index of the point hit by the last successful hit test; 0 = none.
extern int SelectedHandle;
// Hit tolerance and half side of the drawn square in pixels.
extern uint8_t HandleSize;
// Entries 1 .. MaxHandles are used (entry 0 is unused, so that the window code keeps its numbering).
extern std::array<QPoint, MaxHandles + 1> HandlePoints;
extern std::array<double, MaxHandles + 1> HandleX;
extern std::array<double, MaxHandles + 1> HandleY;
// Draw the squares.
extern bool ShowHandles;

// The first point (in index order) within HandleSize - 1 pixels both ways becomes SelectedHandle.
// A miss leaves SelectedHandle as it was.
bool HitTestPoint(int X, int Y);
// A black 1-pixel square outline of half side HandleSize around P, when ShowHandles is set.
void DrawHandle(QPoint P, Bitmap& Bitmap);
void DrawHandle(QPoint P, TCanvas& Canvas);

// ---- colour scheme and background ----

// 0 white layers; 1 gradient on the background and scene layers; 2 also on the axes layer.
extern uint8_t SchemeMode;
extern TColor SchemeColorFrom;
extern TColor SchemeColorTo;
// Colours of the frame background picture.
extern TColor PictureGradientFrom;
extern TColor PictureGradientTo;

// The frame box becomes 693 x 475; BackgroundBitmap gets the background gradient at its own size.
void PrepareBackground(PaintBox* Box);
// SchemeMode for the box of the open window, and the scheme colours.
void SelectColorScheme(const PaintBox* Box);
// For each panel: the scheme of the box of the same index, then the panel's inner surface gradient.
void ApplyPanelGradients(const QList<PaintBox*>& Boxes, const QList<AbPanel*>& Panels);

// The scheme mode of a box of a window (selector 1 to 3), with the window's current variant.
uint8_t SchemeModeFor(int formNumber, int selector, int variant);

// Source onto Dest at (X, Y); Source pixels of TransparentColor leave Dest unchanged.
void DrawTransparentBitmap(Bitmap& Dest, int X, int Y, TColor TransparentColor, const Bitmap& Source);
void DrawTransparentBitmap(TCanvas& Dest, int X, int Y, TColor TransparentColor, const QImage& Source);
