#pragma once
// "Series and parallel connection": two resistors, capacitors or coils in series or in parallel on a source,
// DC for resistors and AC of a chosen frequency for capacitors and coils. The window arranges its controls
// over the circuit picture for the chosen connection; the scene block computes the circuit and writes the
// voltages and currents into the coloured static texts.
#include <QPointer>

#include "simulations/SimFrame.h"

class TSeriesParallelWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TSeriesParallelWindow(QWidget* parent = nullptr);

    // Element values (Ω, µF or mH) and the source voltage in V, over the picture.
    QScrollBar* ScrollBar2 = AddScrollBar(AbPanel2, QRect(177, 98, 100, 16), 0, 100, 10);
    QScrollBar* ScrollBar3 = AddScrollBar(AbPanel2, QRect(173, 221, 100, 16), 0, 100, 10);
    QScrollBar* ScrollBar4 = AddScrollBar(AbPanel2, QRect(175, 318, 100, 16), 0, 100, 10);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Kind of connection"), QRect(6, 6, 166, 66));
    QRadioButton* RadioButton1 =
        AddRadioButton(GroupBox1, QStringLiteral("Series connection"), QRect(10, 20, 150, 20), false);
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox1, QStringLiteral("Parallel connection"), QRect(10, 42, 150, 20), true);
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Selection"), QRect(6, 78, 166, 88));
    QRadioButton* RadioButton3 = AddRadioButton(GroupBox2, QStringLiteral("Resistor"), QRect(10, 20, 150, 20), true);
    QRadioButton* RadioButton4 = AddRadioButton(GroupBox2, QStringLiteral("Capacity"), QRect(10, 42, 150, 20), false);
    QRadioButton* RadioButton5 = AddRadioButton(GroupBox2, QStringLiteral("Inductance"), QRect(10, 64, 150, 20), false);
    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Frequency"), QRect(6, 222, 166, 76));
    QLabel* Label1 = AddLabel(GroupBox3, QStringLiteral("Frequency:"), 10, 22);
    QLabel* Label2 = AddLabel(GroupBox3, QString(), 80, 22);
    QScrollBar* ScrollBar1 = AddScrollBar(GroupBox3, QRect(10, 46, 146, 16), 1, 100, 50);
    // The kind of circuit.
    QLabel* Label3 = AddLabel(AbPanel1, QString(), 28, 230);

    // U1, U2 (lime) and the currents (yellow) over the picture.
    QLabel* StaticText1 = AddStaticText(AbPanel2, QStringLiteral("U1 = 2,45 V"), 186, 31, clLime);
    QLabel* StaticText2 = AddStaticText(AbPanel2, QStringLiteral("U1 = 2,45 V"), 185, 153, clLime);
    QLabel* StaticText3 = AddStaticText(AbPanel2, QStringLiteral("I = 0,44 A"), 304, 51, clYellow);
    QLabel* StaticText4 = AddStaticText(AbPanel2, QStringLiteral("I = 0,44 A"), 304, 173, clYellow);
    QLabel* StaticText5 = AddStaticText(AbPanel2, QStringLiteral("I = 0,44 A"), 387, 245, clYellow);

    // Change handler of every slider and radio button: texts and places for the chosen connection, picture.
    void ScrollBar1Change();
    void FormClose() override;

private:
    void PlaceControls();
};

extern QPointer<TSeriesParallelWindow> SeriesParallelWindow;
