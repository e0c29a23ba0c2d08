#pragma once
// Image construction of a thin lens or a spherical mirror, and the common build of the three windows that
// show it (convex lens, divergent lens, concave mirror): three sliders G, g and f, a "Text" check box, and
// a scene block that draws the construction from the sliders.
#include <QScrollBar>
#include <QString>
#include <QStringList>

#include <cstdlib>

#include "simulations/SimFrame.h"

// The image of an object of height G at distance g (> 0, or 0 at a mirror's vertex) in front of an element
// of focal length f (< 0: divergent). b > 0: a real image behind a lens or in front of a mirror; B > 0: an
// inverted image of that size. None when the object stands in the focal plane (g = f): the rays leave
// parallel.
struct TImageConstruction {
    bool HasImage = false;
    double b = 0; // image distance, from 1/f = 1/g + 1/b
    double B = 0; // image size, G * f / (g - f) = G * b / g
};
TImageConstruction ImageConstruction(double g, double G, double f);

// The three windows share their controls; each states its slider ranges and the values its sliders mean.
class TLensForm : public TSimForm {
    Q_OBJECT
public:
    TLensForm(const TSimFrameRow& row, int objectMin, QWidget* parent);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(8, 4, 540, 88));
    QLabel* Label8 = AddLabel(GroupBox2, QStringLiteral("Object height G:"), 10, 20);
    QLabel* Label7 = AddLabel(GroupBox2, QStringLiteral("Object distance g:"), 10, 42);
    QLabel* Label1 = AddLabel(GroupBox2, QStringLiteral("Focal length f:"), 10, 64);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox2, QRect(120, 20, 300, 16), 10, 80, 60);
    QScrollBar* ScrollBar1;
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox2, QRect(120, 64, 300, 16), 20, 200, 80);
    QLabel* Label10 = AddLabel(GroupBox2, QString(), 430, 20);
    QLabel* Label9 = AddLabel(GroupBox2, QString(), 430, 42);
    QLabel* Label2 = AddLabel(GroupBox2, QString(), 430, 64);
    QCheckBox* CheckBox1 = AddCheckBox(AbPanel1, QStringLiteral("Text"), QRect(560, 14, 80, 20), false);

    // The values the sliders stand for (positive g and G; f negative for the divergent lens).
    virtual double ObjectHeight() const { return ScrollBar2->value() / 10.0; }
    // A slider's distance from the position that stands for 0, in tenths: computed from the whole positions,
    // so that equal settings give equal numbers.
    static double SliderTenths(const QScrollBar* slider, int zeroPosition = 0) {
        return std::abs(slider->value() - zeroPosition) / 10.0;
    }
    virtual double ObjectDistance() const = 0;
    virtual double FocalLength() const = 0;
    // The shared change handler: every setting is drawn, so the picture, the table and the values beside the
    // sliders always show the sliders as they stand.
    void ScrollBar2Change();
    void FormClose() override = 0;
};

// The standard row of the three windows: scene box 660 x 293 at (5, 5) in AbPanel2, sliders in AbPanel1.
TSimFrameRow LensFrameRow(int formNumber, const QString& caption, int helpContext, bool panelGradient);

// Number texts of the value table: one decimal for the settings, two for the results, "∞" for none.
QString LensValueText(double value, int decimals);

// The value table the picture shows for a setting: f, G, g, then b (negative for a virtual image) and |B|.
QStringList LensTable(double G, double g, double f);
