#include "simulations/optics/LensOptics.h"

#include <cmath>

#include "painter/darstellen.h"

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

TLensForm::TLensForm(const TSimFrameRow& row, int objectMin, QWidget* parent)
    : TSimForm(row, parent), ScrollBar1(AddScrollBar(GroupBox2, QRect(120, 42, 300, 16), objectMin, 0, -150)) {
    for (QScrollBar* slider : {ScrollBar1, ScrollBar2, ScrollBar3}) {
        slider->setSingleStep(1);
        slider->setPageStep(1);
        connect(slider, &QScrollBar::valueChanged, this, [this, slider] { ScrollBar2Change(slider); });
    }
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { ScrollBar2Change(CheckBox1); });
    // The scene writes the values; room for "-19.0".
    for (QLabel* value : {Label10, Label9, Label2})
        value->setMinimumWidth(48);
}

void TLensForm::ScrollBar2Change(QObject* sender) {
    if (CreatingForm) return;
    const auto* slider = qobject_cast<const QScrollBar*>(sender);
    if (slider && SkipsChange(slider)) return;
    DrawSimulation(PaintBox2);
}
