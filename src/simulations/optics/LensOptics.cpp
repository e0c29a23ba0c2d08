#include "simulations/optics/LensOptics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "painter/ScenePainter.h"

TImageConstruction ImageConstruction(double g, double G, double f) {
    const double denominator = g - f;
    if (denominator == 0) return {};
    return {true, g * f / denominator, G * f / denominator};
}

TSimFrameRow LensFrameRow(int formNumber, const QString& caption, int helpContext, bool panelGradient) {
    TSimFrameRow row;
    row.FormNumber = formNumber;
    row.Caption = caption;
    row.HelpContext = helpContext;
    row.Panels = {QRect(32, 380, 672, 100), QRect(32, 69, 672, 305)};
    row.Scene = {2, 2, QRect(5, 5, 660, 293), 1};
    row.GradientBox = panelGradient ? 2 : 0;
    row.PlotOrigin = {12, 25};
    row.Repaint = panelGradient ? TSimRepaint::Empty : TSimRepaint::None;
    row.CloseButton = {1, QRect(570, 58, 90, 25)};
    return row;
}

QString LensValueText(double value, int decimals) {
    return std::isfinite(value) ? ResultText(value, decimals) : QStringLiteral("∞");
}

QStringList LensTable(double G, double g, double f) {
    const TImageConstruction image = ImageConstruction(g, G, f);
    const double none = std::numeric_limits<double>::infinity();
    return {
        QStringLiteral("Focal length f = ") + LensValueText(f, 1),
        QStringLiteral("Object height G = ") + LensValueText(G, 1),
        QStringLiteral("Object distance g = ") + LensValueText(g, 1),
        QStringLiteral("Image distance b = ") + LensValueText(image.HasImage ? image.b : none, 2),
        QStringLiteral("Image size B = ") + LensValueText(image.HasImage ? std::fabs(image.B) : none, 2),
    };
}

TLensForm::TLensForm(const TSimFrameRow& row, int objectMin, QWidget* parent)
    : TSimForm(row, parent), ScrollBar1(AddScrollBar(GroupBox2, QRect(120, 42, 300, 16), objectMin, 0, -150)) {
    for (QScrollBar* slider : {ScrollBar1, ScrollBar2, ScrollBar3}) {
        slider->setSingleStep(1);
        slider->setPageStep(1);
    }
    // The construction, its table and the values beside the sliders follow every setting as it is taken.
    TSimResults results;
    results.Inputs = {ScrollBar2, ScrollBar1, ScrollBar3, CheckBox1};
    results.Live = {Label10, Label9, Label2};
    results.Recompute = [this] { ScrollBar2Change(); };
    SetResults(results);
    // The scene writes the values; room for "-19.0".
    for (QLabel* value : {Label10, Label9, Label2})
        value->setMinimumWidth(48);
    // The sliders begin clear of the widest caption in the font it has (a fixed start lets a colon meet the
    // slider's arrow button) and keep their right ends before the values.
    constexpr int CaptionGap = 6;
    int captions = 0;
    for (QLabel* caption : {Label8, Label7, Label1}) {
        caption->ensurePolished();
        captions = std::max(captions, caption->x() + caption->sizeHint().width() + CaptionGap);
    }
    for (QScrollBar* slider : {ScrollBar2, ScrollBar1, ScrollBar3}) {
        const int right = slider->geometry().right();
        const int left = std::max(slider->x(), captions);
        slider->setGeometry(left, slider->y(), right - left + 1, slider->height());
    }
}

void TLensForm::ScrollBar2Change() {
    if (CreatingForm) return;
    DrawSimulation(PaintBox2);
}
