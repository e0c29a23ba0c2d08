#pragma once
// "Transformer": an ideal transformer with a chosen turns ratio, primary voltage and load resistor; the
// scene block draws it and writes the secondary voltage and both currents.
#include <QPointer>

#include "simulations/SimFrame.h"

class TTransformerWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TTransformerWindow(QWidget* parent = nullptr);

    // Over the picture: U1 in V, the turns-ratio position, the load R in Ω.
    QScrollBar* ScrollBar1 = AddScrollBar(AbPanel2, QRect(30, 145, 100, 16), 0, 100, 10);
    QScrollBar* ScrollBar2 = AddScrollBar(AbPanel2, QRect(289, 283, 100, 16), 0, 10, 5);
    QScrollBar* ScrollBar3 = AddScrollBar(AbPanel2, QRect(545, 145, 100, 16), 1, 100, 20);
    QLabel* StaticText1 = AddStaticText(AbPanel2, QStringLiteral("I1 ="), 200, 238, clYellow);
    QLabel* StaticText2 = AddStaticText(AbPanel2, QStringLiteral("I2 ="), 415, 238, clYellow);
    QLabel* StaticText3 = AddStaticText(AbPanel2, QStringLiteral("U2 ="), 550, 120, clLime);

    void ScrollBar1Change();
    void FormClose() override;
};

extern QPointer<TTransformerWindow> TransformerWindow;
