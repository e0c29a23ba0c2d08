#pragma once
// "Reflection": a lamp above a plane mirror, the incoming and the reflected ray and the angle of incidence. The
// window only moves the lamp and the hit point; the scene computes and draws the rays.
#include <QPointer>

#include "simulations/SimFrame.h"

class TReflectionWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TReflectionWindow(QWidget* parent = nullptr);

    static constexpr int LampStart = -638;

    // The caption rows as the form has them: ScrollBar1 moves the lamp, Label4 shows the angle of incidence;
    // ScrollBar2 turns the hit point along the mirror, Label9 shows its x.
    QGroupBox* Gb_AlleFormeln = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(10, 10, 214, 130));
    QLabel* Label5 = AddLabel(Gb_AlleFormeln, QStringLiteral("Angle:"), 10, 22);
    QScrollBar* ScrollBar1 = AddScrollBar(Gb_AlleFormeln, QRect(10, 42, 130, 16), -800, 800, LampStart);
    QLabel* Label4 = AddLabel(Gb_AlleFormeln, QString(), 148, 42);
    QLabel* Label8 = AddLabel(Gb_AlleFormeln, QStringLiteral("Point (x):"), 10, 76);
    QScrollBar* ScrollBar2 = AddScrollBar(Gb_AlleFormeln, QRect(10, 96, 130, 16), -90, 90, 0);
    QLabel* Label9 = AddLabel(Gb_AlleFormeln, QString(), 148, 96);
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Options"), QRect(10, 150, 214, 80));
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox1, QStringLiteral("Show angles"), QRect(10, 22, 190, 20), true);
    QCheckBox* CheckBox2 =
        AddCheckBox(GroupBox1, QStringLiteral("Show coordinate system"), QRect(10, 46, 190, 20), true);
    PaintBox* Paintbox2 = PaintBox2;

    void ScrollBar1Change();
    void FormClose() override;
};

extern QPointer<TReflectionWindow> ReflectionWindow;

// The lamp picture: 16 x 16 white, then Picts/Light.bmp where it can be read. Any earlier picture is released
// first, so there is one however often the window opens.
void MakeLightBitmap();
