#include "simulations/heat/RealGases.h"

#include <algorithm>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "painter/GasStates.h"
#include "painter/ScenePainter.h"

QPointer<TRealGasesWindow> RealGasesWindow;

namespace {

const WindowRegistrar registerRealGasesWindow(QStringLiteral("Realesgas1"),
                                              FormWindow(QStringLiteral("Real gases"), RealGasesWindow));

constexpr int WaterVapourItem = 22;

TSimFrameRow RealGasesWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 25;
    row.Caption = QStringLiteral("Real gases");
    row.HelpContext = 9600;
    row.ClientSize = {742, 493};
    row.ClientBox = 5;
    row.Panels = {QRect(516, 75, 188, 386), QRect(32, 75, 478, 386)};
    row.Scene = {2, 2, QRect(5, 5, 466, 375), 1};
    row.PlotOrigin = {45, 45};
    row.Repaint = TSimRepaint::SceneOnly;
    row.CloseButton = {1, QRect(56, 348, 75, 25)};
    return row;
}

// The world window's x is in l/mol, its y in bar / 1000.
constexpr double CubicCentimetresPerWorldX = 1000;
constexpr double MPaPerWorldY = 100;

} // namespace

TRealGasesWindow::TRealGasesWindow(QWidget* parent) : TSimForm(RealGasesWindowRow(), parent) {
    ListBox1 = new QListWidget(Gb_AlleFormeln);
    ListBox1->setGeometry(8, 20, 160, 150);
    for (int i = 0; i < RealGasCount; ++i)
        ListBox1->addItem(QString::fromUtf8(RealGasAt(i)->Name));
    ListBox1->setCurrentRow(WaterVapourItem);
    // Every selection redraws, also one made with the keys.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });

    // The colons stand after the widest subscript in its font, the values follow them as before.
    int colonShift = 0;
    for (QLabel* subscript : {Label11, Label12, Label13})
        colonShift = std::max(colonShift, subscript->x() + subscript->sizeHint().width() + PieceGap - Label14->x());
    for (QLabel* w : {Label14, Label15, Label16, Label17, Label18, Label4, Label5, Label6, Label9, Label10})
        w->move(w->x() + colonShift, w->y());

    PaintBox2->OnMouseMove = [this](TShiftState shift, int x, int y) { Paintbox2MouseMove(shift, x, y); };
    DrawSimulation(PaintBox2);

    // The list's own handler redraws, and the painter writes the gas's values; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ListBox1};
    results.Live = {Label4, Label5, Label6, Label9, Label10, Label28};
    SetResults(results);
}

void TRealGasesWindow::ListBox1Click() {
    // The read-out was taken on the last gas's axes.
    ShowText(Label28, QString());
    DrawSimulation(PaintBox2);
}

void TRealGasesWindow::Paintbox2MouseMove(TShiftState /*Shift*/, int X, int Y) {
    const std::optional<WorldPoint> p = WorldPointAt(X, Y);
    ShowText(Label28, p ? QStringLiteral(" V =  %1 cm³/mol    p =  %2 MPa")
                              .arg(ReadOutNumber(p->x * CubicCentimetresPerWorldX), ReadOutNumber(p->y * MPaPerWorldY))
                        : QString());
}

void TRealGasesWindow::FormClose() {
    ReleaseForm(this, RealGasesWindow);
}
