#pragma once
// "Law of the lever": a load on the left arm held by a spring balance on the right arm. The scene block
// computes the balancing force and the moment.
#include <QPointer>

#include "simulations/SimFrame.h"

// The force F2 on arm l2 that balances F1 on arm l1 (F1 l1 = F2 l2), l2 > 0.
double LeverForce(double f1, double l1, double l2);

class TLeverLawWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TLeverLawWindow(QWidget* parent = nullptr);

    // Lever arms l1, l2 (Position / 10 m) and the load F1 (Position / 10 N).
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Pre-settings"), QRect(6, 6, 220, 140));
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Lever arm l1:"), 8, 18);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(8, 36, 130, 16), 20, 80, 80);
    QLabel* Label6 = AddLabel(GroupBox1, QString(), 148, 37);
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("Lever arm l2:"), 8, 58);
    QScrollBar* ScrollBar2 = AddScrollBar(GroupBox1, QRect(8, 76, 130, 16), 20, 80, 80);
    QLabel* Label7 = AddLabel(GroupBox1, QString(), 148, 77);
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("Load:"), 8, 98);
    QScrollBar* ScrollBar3 = AddScrollBar(GroupBox1, QRect(8, 116, 130, 16), 0, 80, 40);
    QLabel* Label8 = AddLabel(GroupBox1, QString(), 148, 117);

    // Written by the scene block.
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(6, 152, 220, 70));
    QLabel* Label4 = AddLabel(GroupBox2, QStringLiteral("Force:"), 8, 20);
    QLabel* Label16 = AddLabel(GroupBox2, QString(), 100, 20);
    QLabel* Label9 = AddLabel(GroupBox2, QStringLiteral("Moment M:"), 8, 44);
    QLabel* Label5 = AddLabel(GroupBox2, QString(), 100, 44);

    // Change handler of the three sliders: the echo labels, then the picture.
    void ScrollBar1Change();
    void FormClose() override;

private:
    void ShowEchoLabels();
};

extern QPointer<TLeverLawWindow> LeverLawWindow;
