#pragma once
// "Refraction": a ray from the source (-9, 9) bent at the surface y = 0, and in the plate mode bent back at the
// lower surface y = -d. The user shapes the ray with two picker points: P1 on the surface, P2 the end of the
// refracted ray (one surface) or its exit point on the lower surface (plate).
#include <QPointer>

#include "simulations/PickerDrag.h"
#include "simulations/SimFrame.h"

class TRefractionWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TRefractionWindow(QWidget* parent = nullptr);

    // Start places of the two points in each mode (P2 of the plate lies on y = -d).
    static constexpr double PlateP1X = -4, PlateP2X = 4;
    static constexpr double SurfaceP1X = 2, SurfaceP2X = 6, SurfaceP2Y = -6;

    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(10, 10, 214, 150));
    QRadioButton* RadioButton2 =
        AddRadioButton(Gb_AlleFormeln, QStringLiteral("Bending at two surfaces"), QRect(10, 22, 196, 20), true);
    QRadioButton* RadioButton1 =
        AddRadioButton(Gb_AlleFormeln, QStringLiteral("Bending at one surface"), QRect(10, 46, 196, 20), false);
    QLabel* Label5 = AddLabel(Gb_AlleFormeln, QStringLiteral("Plate thickness:"), 10, 82);
    QScrollBar* ScrollBar1 = AddScrollBar(Gb_AlleFormeln, QRect(10, 104, 150, 16), 10, 60, 30);
    QLabel* Label6 = AddLabel(Gb_AlleFormeln, QString(), 170, 104);
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Options"), QRect(10, 170, 214, 80));
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox1, QStringLiteral("Show angles"), QRect(10, 22, 190, 20), true);
    QCheckBox* CheckBox2 = AddCheckBox(GroupBox1, QStringLiteral("Mouse pickers"), QRect(10, 46, 190, 20), true);
    PaintBox* Paintbox2 = PaintBox2;

    // d from the slider.
    double Thickness() const { return ScrollBar1->value() / 10.0; }
    bool PlateMode() const { return RadioButton2->isChecked(); }

    // The picture from the inputs shown: the mode, the thickness, "Show angles" and "Mouse pickers".
    void ShowSettings();
    void Paintbox2MouseDown(TMouseButton Button, int X, int Y);
    void Paintbox2MouseMove(int X, int Y);
    void Paintbox2MouseUp(TMouseButton Button, int X, int Y);
    void FormClose() override;

private:
    // The points at the start places of the plate mode or of the one surface.
    void PlacePoints(bool plate);
    // P1 on the surface inside -9..9 and left of P2; P2 right of and below P1, on y = -d in the plate mode.
    void KeepPointsInPlace(int index, int X, int Y);
    TPickerDrag Drag{45, 27, true};
    // The mode the points were last placed for: a change of mode puts them back to its start places.
    bool pointsPlate_ = true;
};

extern QPointer<TRefractionWindow> RefractionWindow;
