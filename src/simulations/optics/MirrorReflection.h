#pragma once
// "Mirror reflection": rays parallel to the axis, starting at picker points, reflected at a concave mirror of
// radius R (vertex at x = 8), parabolic or spherical. Points are dragged, added by clicks on free space (up to
// ten) or all removed with "&Delete".
#include <QPointer>

#include "simulations/PickerDrag.h"
#include "simulations/SimFrame.h"

class TMirrorReflectionWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TMirrorReflectionWindow(QWidget* parent = nullptr);

    static constexpr int MaxRays = 10;

    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(10, 10, 214, 80));
    QLabel* Label1 = AddLabel(Gb_AlleFormeln, QStringLiteral("Radius:"), 10, 24);
    QLabel* Label2 = AddLabel(Gb_AlleFormeln, QString(), 170, 48);
    QScrollBar* ScrollBar1 = AddScrollBar(Gb_AlleFormeln, QRect(10, 48, 150, 16), 12, 40, 12);
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Kind of reflection"), QRect(10, 100, 214, 76));
    QRadioButton* RadioButton1 = AddRadioButton(GroupBox1, QStringLiteral("Parabolic"), QRect(10, 22, 190, 20), true);
    QRadioButton* RadioButton2 = AddRadioButton(GroupBox1, QStringLiteral("Spherical"), QRect(10, 46, 190, 20), false);
    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Options"), QRect(10, 186, 214, 54));
    QCheckBox* CheckBox2 = AddCheckBox(GroupBox3, QStringLiteral("Mouse pickers"), QRect(10, 22, 190, 20), true);
    QPushButton* Btn_Loeschen = AddButton(AbPanel1, QStringLiteral("&Delete"), QRect(72, 326, 90, 25));

    // R from the slider, in world units.
    int Radius() const { return ScrollBar1->value(); }
    bool Parabolic() const { return RadioButton1->isChecked(); }
    // The x of the mirror surface at height y (y held inside the world window, where |y| < R).
    double MirrorLimit(double y) const;

    void ScrollBar1_xChange();
    void BitBtn1Click();
    void CheckBox2Click();
    void PaintBox2MouseDown(TMouseButton Button, int X, int Y);
    void PaintBox2MouseMove(int X, int Y);
    void PaintBox2MouseUp(TMouseButton Button, int X, int Y);
    void FormClose() override;

private:
    TPickerDrag Drag{12, 2, false};
};

extern QPointer<TMirrorReflectionWindow> MirrorReflectionWindow;
