#pragma once
// "Hooke's law": a mass on a spring; the elongation s = m g / k in the force-elongation diagram (Paintbox2)
// and the stretched spring beside a centimetre ruler (PaintBox5).
#include <QPointer>

#include "simulations/SimFrame.h"

// Hand-over to the scene: the mass in kg, the spring constant in N/m, the elongation in m.
extern double HookeMass, HookeConstant, HookeExtension;

class THookesLawWindow : public TSimForm {
    Q_OBJECT
public:
    explicit THookesLawWindow(QWidget* parent = nullptr);

    // The diagram box.
    PaintBox* const Paintbox2 = PaintBox2;

    // Mass (Position / 100 kg), spring constant (Position N/m) and the elongation.
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel3, QStringLiteral("Options / Results"), QRect(6, 6, 260, 170));
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Mass m:"), 8, 20);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(8, 40, 150, 16), 10, 100, 40);
    QLabel* Label21 = AddLabel(GroupBox1, QString(), 170, 41);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("Constant k:"), 8, 66);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(8, 86, 150, 16), 100, 1000, 300);
    QLabel* Label22 = AddLabel(GroupBox1, QString(), 170, 87);
    QLabel* Label4 = AddLabel(GroupBox1, QStringLiteral("Extension s:"), 8, 124);
    QLabel* Label2 = AddLabel(GroupBox1, QString(), 70, 124);

    // Change handler of both sliders: hand-over variables, labels, then both pictures.
    void ScrollBar1Change();
    void FormClose() override;
};

extern QPointer<THookesLawWindow> HookesLawWindow;
