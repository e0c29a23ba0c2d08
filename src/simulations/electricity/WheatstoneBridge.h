#pragma once
// "Wheatstone bridge": a rheostat R1, the resistor to be measured Rx and two fixed resistors R2, R3 on a
// voltage, with a meter across the bridge. Either the user balances the bridge by the rheostat or the window
// shows it balanced (Rx = R1 R3 / R2). The scene block draws the bridge, places the sliders on it and writes
// the bridge voltage.
#include <QComboBox>
#include <QPointer>

#include "simulations/SimFrame.h"

class TWheatstoneBridgeWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TWheatstoneBridgeWindow(QWidget* parent = nullptr);

    // Over the picture (the scene block places them): U = Position / 10 V, R1 and Rx in Ω.
    QScrollBar* ScrollBar2 = AddScrollBar(AbPanel2, QRect(198, 318, 100, 16), 0, 100, 10);
    QScrollBar* ScrollBar3 = AddScrollBar(AbPanel2, QRect(103, 88, 100, 16), 1, 100, 10);
    QScrollBar* ScrollBar1 = AddScrollBar(AbPanel2, QRect(283, 88, 100, 16), 0, 100, 10);
    QLabel* StaticText1 = AddStaticText(AbPanel2, QStringLiteral("U = 0,00 V"), 270, 126, clYellow);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Fixed resistors"), QRect(6, 6, 166, 120));
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("Fixed resistor R2:"), 10, 22);
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("Fixed resistor R3: "), 10, 68);
    QComboBox* ComboBox2 = nullptr;
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Selection"), QRect(6, 134, 166, 68));
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox2, QStringLiteral("Balance bridge"), QRect(10, 20, 150, 20), true);
    QRadioButton* RadioButton1 =
        AddRadioButton(GroupBox2, QStringLiteral("Bridge balanced"), QRect(10, 42, 150, 20), false);

    // Change handler of the sliders, combo boxes and radio buttons.
    void ScrollBar1Change();
    void FormClose() override;
};

extern QPointer<TWheatstoneBridgeWindow> WheatstoneBridgeWindow;
