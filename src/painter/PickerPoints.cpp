#include "painter/PickerPoints.h"

#include <QColor>
#include <algorithm>
#include <cstdlib>

#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "platform/AbPanel.h"

uint8_t HandleCount = 0;
int SelectedHandle = 0;
uint8_t HandleSize = 8;
std::array<QPoint, MaxHandles + 1> HandlePoints{};
std::array<double, MaxHandles + 1> HandleX{};
std::array<double, MaxHandles + 1> HandleY{};
bool ShowHandles = false;

uint8_t SchemeMode = 0;
TColor SchemeColorFrom = 0x00EEDBC8;
TColor SchemeColorTo = 0x00DCAA89;
TColor PictureGradientFrom = 0x009C4521;
TColor PictureGradientTo = 0x00DEB284;

namespace {

// The frame box of every simulation window: 650 x 350 plus the room for the shadow bars.
constexpr int FrameBoxWidth = 650 + 43;
constexpr int FrameBoxHeight = 400 + 75;

// The colours every box's scheme ends with.
constexpr TColor SchemeFrom = 0x00EEDBC8;
constexpr TColor SchemeTo = 0x00DCAA89;

bool isOneOf(int form, std::initializer_list<int> forms) {
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

} // namespace

bool HitTestPoint(int X, int Y) {
    const int count = std::min<int>(HandleCount, MaxHandles);
    for (int i = 1; i <= count; ++i) {
        if (std::abs(X - HandlePoints[i].x()) < HandleSize && std::abs(Y - HandlePoints[i].y()) < HandleSize) {
            SelectedHandle = i;
            return true;
        }
    }
    return false;
}

void DrawHandle(QPoint P, TCanvas& Canvas) {
    if (!ShowHandles) return;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Style = psSolid;
    Canvas.Brush.Style = bsClear;
    Canvas.Rectangle(P.x() - HandleSize, P.y() - HandleSize, P.x() + HandleSize, P.y() + HandleSize);
}

void DrawHandle(QPoint P, Bitmap& Bitmap) {
    DrawHandle(P, Bitmap.Canvas());
}

void PrepareBackground(PaintBox* Box) {
    if (!Box) return;
    Box->SetWidth(FrameBoxWidth);
    Box->SetHeight(FrameBoxHeight);
    ::Bitmap gradient(Box->Width(), Box->Height());
    GradientFill(gradient.Canvas(), Rect(0, 0, gradient.Width(), gradient.Height()), false,
                 {PictureGradientFrom, PictureGradientTo});
    BitBlt(BackgroundBitmap.Canvas(), 0, 0, BackgroundBitmap.Width(), BackgroundBitmap.Height(), gradient, 0, 0);
}

uint8_t SchemeModeFor(int form, int selector, int variant) {
    // A box of a multi-box window that is not named keeps 0.
    const bool box1 = selector == 1;
    const bool box5 = selector == 2;
    if (form == 77) return (box1 || box5) ? 1 : 0;
    if (isOneOf(form, {76, 75, 74, 73, 71, 70, 69, 68, 67, 62, 32, 59, 55}))
        return (box5 || (form == 75 && selector == 3)) ? 1 : 0;
    if (form == 48) return variant == 0 ? 1 : 0; // gradient while the slit function is not shown
    if (form == 44) return 2;
    if (isOneOf(form, {58, 11, 29, 30, 36, 47, 34, 23, 21, 39, 31, 57, 43, 56, 13, 12, 46, 14, 15, 60, 20, 3, 61, 63}))
        return 1;
    return 0;
}

void SelectColorScheme(const PaintBox* Box) {
    const int form = OpenSimulation();
    int variant = 0;
    if (const SceneEntry* entry = RegisteredScene(form); entry && entry->Variant) variant = entry->Variant();
    SchemeMode = SchemeModeFor(form, BoxSelector(Box), variant);
    SchemeColorFrom = SchemeFrom;
    SchemeColorTo = SchemeTo;
}

void ApplyPanelGradients(const QList<PaintBox*>& Boxes, const QList<AbPanel*>& Panels) {
    for (int i = 0; i < Panels.size() && i < Boxes.size(); ++i) {
        SelectColorScheme(Boxes[i]);
        if (Panels[i]) Panels[i]->setSurfaceGradient(true, toQColor(SchemeColorFrom), toQColor(SchemeColorTo));
    }
}

void DrawTransparentBitmap(TCanvas& Dest, int X, int Y, TColor TransparentColor, const QImage& Source) {
    Dest.DrawTransparent(X, Y, Source, TransparentColor);
}

void DrawTransparentBitmap(Bitmap& Dest, int X, int Y, TColor TransparentColor, const Bitmap& Source) {
    DrawTransparentBitmap(Dest.Canvas(), X, Y, TransparentColor, Source.Image());
}
