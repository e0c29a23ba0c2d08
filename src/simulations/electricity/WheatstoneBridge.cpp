#include "simulations/electricity/WheatstoneBridge.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"

QPointer<TWheatstoneBridgeWindow> WheatstoneBridgeWindow;

namespace {

const WindowRegistrar registerWheatstoneBridgeWindow(QStringLiteral("Mebrcke1"),
                                                     FormWindow(QStringLiteral("Wheatstone bridge"),
                                                                WheatstoneBridgeWindow));

TSimFrameRow WheatstoneBridgeWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 30;
    row.Caption = QStringLiteral("Wheatstone bridge");
    row.HelpContext = 6900;
    row.ClientBox = 5;
    row.Panels = {QRect(526, 75, 178, 397), QRect(32, 75, 487, 397)};
    row.Scene = {2, 2, QRect(5, 5, 477, 387), 1};
    row.GradientBox = 2;
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {1, QRect(52, 356, 75, 25)};
    return row;
}

// The fixed resistors: 10 .. 200 Ω in steps of 10.
constexpr int FixedResistorCount = 20;
constexpr int FixedResistorStep = 10;
constexpr int StartR2Item = 0;
constexpr int StartR3Item = 2;

QComboBox* FixedResistorList(QWidget* parent, const QRect& bounds, int item) {
    auto* box = new QComboBox(parent);
    box->setGeometry(bounds);
    for (int i = 1; i <= FixedResistorCount; ++i)
        box->addItem(QString::number(i * FixedResistorStep));
    box->setCurrentIndex(item);
    return box;
}

} // namespace

TWheatstoneBridgeWindow::TWheatstoneBridgeWindow(QWidget* parent) : TSimForm(WheatstoneBridgeWindowRow(), parent) {
    ComboBox1 = FixedResistorList(GroupBox1, QRect(10, 40, 80, 21), StartR2Item);
    ComboBox2 = FixedResistorList(GroupBox1, QRect(10, 86, 80, 21), StartR3Item);

    for (QComboBox* box : {ComboBox1, ComboBox2})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { ScrollBar1Change(); });
    // The picture writes the bridge's values for the settings as they stand.
    TSimResults results;
    results.Inputs = {RadioButton1, RadioButton2, ScrollBar1, ScrollBar2, ScrollBar3};
    results.Recompute = [this] { ScrollBar1Change(); };
    SetResults(results);
    CreatingForm = false;
}

void TWheatstoneBridgeWindow::ScrollBar1Change() {
    ScrollBar1->setVisible(RadioButton2->isChecked());
    DrawSimulation(PaintBox2);
}

void TWheatstoneBridgeWindow::FormClose() {
    ReleaseForm(this, WheatstoneBridgeWindow);
}
