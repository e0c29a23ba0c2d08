#pragma once
// "Lissajous figures": the curve traced by two perpendicular oscillations x = a sin(f1 s) and
// y = b cos(f2 s + phi). Every slider change rewrites the labels and redraws; the painter's block computes
// the figure from the sliders. The mouse over the picture shows its world position.
#include <QPointer>

#include "simulations/SimFrame.h"

class TLissajousFiguresWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TLissajousFiguresWindow(QWidget* parent = nullptr);

    // The scene box.
    PaintBox* const Paintbox2 = PaintBox2;

    // Frequencies f1, f2 = Position / 10 Hz.
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Frequencies"), QRect(6, 4, 260, 68));
    QLabel* Label7 = AddLabel(GroupBox1, QStringLiteral("Frequency f1 ="), 8, 21);
    QLabel* Label1 = AddLabel(GroupBox1, QString(), 106, 21);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(160, 20, 92, 16), 0, 100, 20);
    QLabel* Label8 = AddLabel(GroupBox1, QStringLiteral("Frequency f2 ="), 8, 45);
    QLabel* Label2 = AddLabel(GroupBox1, QString(), 106, 45);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(160, 44, 92, 16), 0, 100, 30);

    // Factors a, b = Position / 10.
    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Factors"), QRect(6, 76, 260, 68));
    QLabel* Label17 = AddLabel(GroupBox3, QStringLiteral("Factor a ="), 8, 21);
    QLabel* Label6 = AddLabel(GroupBox3, QString(), 106, 21);
    QScrollBar* ScrollBar5 = AddScrollBar(GroupBox3, QRect(160, 20, 92, 16), 20, 100, 80);
    QLabel* Label18 = AddLabel(GroupBox3, QStringLiteral("Factor b ="), 8, 45);
    QLabel* Label19 = AddLabel(GroupBox3, QString(), 106, 45);
    QScrollBar* ScrollBar6 = AddScrollBar(GroupBox3, QRect(160, 44, 92, 16), 20, 100, 80);

    // Phase in degrees.
    QGroupBox* GroupBox4 = AddGroupBox(AbPanel1, QStringLiteral("Phase"), QRect(6, 148, 260, 46));
    QLabel* Label9 = AddLabel(GroupBox4, QStringLiteral("Phase :"), 8, 21);
    QLabel* Label3 = AddLabel(GroupBox4, QString(), 106, 21);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox4, QRect(160, 20, 92, 16), 0, 360, 0);

    // The two equations and the frequency ratio.
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Oscillations"), QRect(6, 198, 260, 150));
    QLabel* Label11 = AddLabel(GroupBox2, QStringLiteral("Oscillation 1 : y = a*sin(f1*x)"), 8, 20);
    QLabel* Label12 = AddLabel(GroupBox2, QString(), 24, 38);
    QLabel* Label13 = AddLabel(GroupBox2, QStringLiteral("Oscillation 2 : y = b*cos(f2*x+w)"), 8, 64);
    QLabel* Label14 = AddLabel(GroupBox2, QString(), 24, 82);
    QLabel* Label10 = AddLabel(GroupBox2, QStringLiteral("Frequency relation:"), 8, 108);
    QLabel* Label15 = AddLabel(GroupBox2, QStringLiteral("f1/f2 = "), 24, 126);
    QLabel* Label16 = AddLabel(GroupBox2, QString(), 70, 126);

    // Resolution of the drawn curve, and the point under the mouse.
    QLabel* Label5 = AddLabel(AbPanel3, QStringLiteral("Resolution:"), 10, 13);
    QScrollBar* ScrollBar4 = AddScrollBar(AbPanel3, QRect(80, 12, 150, 16), 0, 40, 10);
    QLabel* Label4 = AddLabel(AbPanel3, QString(), 238, 13);
    QLabel* Label20 = AddLabel(AbPanel3, QString(), 280, 13);

    // OnChange of the six sliders: labels and equations, then the picture.
    void ScrollBar1Change();
    void Paintbox2MouseMove(TShiftState Shift, int X, int Y);
    void FormClose() override;

private:
    void ShowLabels();
};

extern QPointer<TLissajousFiguresWindow> LissajousFiguresWindow;
