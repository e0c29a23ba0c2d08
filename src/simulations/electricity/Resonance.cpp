#include "simulations/electricity/Resonance.h"

#include <algorithm>
#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"

QPointer<TResonanceWindow> ResonanceWindow;
double ResonanceOmega = 0, ResonanceRatio = 0;

namespace Resonance {

namespace {
constexpr double HenryPerMilliHenry = 1e-3;
constexpr double FaradPerMicroFarad = 1e-6;
} // namespace

double Omega0(double lMilliHenry, double cMicroFarad) {
    return 1 / std::sqrt(lMilliHenry * HenryPerMilliHenry * cMicroFarad * FaradPerMicroFarad);
}

double Delta(double rOhm, double lMilliHenry) {
    return rOhm / (2 * lMilliHenry * HenryPerMilliHenry);
}

double VoltageRatio(double omega0, double delta, double omega) {
    const double detuning = omega0 * omega0 - omega * omega;
    return omega0 * omega0 / std::sqrt(detuning * detuning + 4 * delta * delta * omega * omega);
}

double InductiveReactance(double omega, double lMilliHenry) {
    return omega * lMilliHenry * HenryPerMilliHenry;
}

double CapacitiveReactance(double omega, double cMicroFarad) {
    return 1 / (omega * cMicroFarad * FaradPerMicroFarad);
}

} // namespace Resonance

namespace {

const WindowRegistrar registerResonanceWindow(QStringLiteral("Resonanz1"),
                                              FormWindow(QStringLiteral("Resonance"), ResonanceWindow));

constexpr int ValueGap = 4;

TSimFrameRow ResonanceWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 75;
    row.Caption = QStringLiteral("Resonance");
    row.HelpContext = 7900;
    row.ClientBox = 7;
    // Each panel holds its box (the painter sizes them 400 x 184, 250 x 184 and 250 x 194) with its bevel.
    row.Panels = {QRect(450, 69, 256, 194), QRect(32, 69, 412, 194), QRect(450, 267, 256, 204),
                  QRect(32, 267, 412, 204)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.Boxes = {{5, 1, QRect(5, 5, 0, 0), 2}, {6, 3, QRect(5, 5, 0, 0), 3}};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {4, QRect(310, 162, 90, 25)};
    return row;
}

void SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

} // namespace

TResonanceWindow::TResonanceWindow(QWidget* parent) : TSimForm(ResonanceWindowRow(), parent) {
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4}) {
        bar->setSingleStep(1);
        bar->setPageStep(1);
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    }
    // The sliders' own handler computes the values, the reactances and the curves, from the start; the table names
    // them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4};
    results.Live = {Label9, Label10, Label11, Label12, Label32, Label40, Label38, Label53};
    SetResults(results);
    // The reactances stand after the longer of their two captions.
    const int column = std::max(Label37->x() + Label37->width(), Label52->x() + Label52->width()) + ValueGap;
    Label38->move(column, Label38->y());
    Label53->move(column, Label53->y());
    ScrollBar1Change();
}

void TResonanceWindow::ScrollBar1Change() {
    SetText(Label9, ResultText(ScrollBar1->value() / 10.0, 1));
    PlaceUnitAfter(Label20, Label9);
    SetText(Label10, ResultText(ScrollBar2->value() / 10.0, 1) + QStringLiteral(" mH"));
    SetText(Label11, ResultText(ScrollBar3->value() / 10.0, 1));
    PlaceUnitAfter(Label2, Label11, Label3);
    SetText(Label12, ResultText(ScrollBar4->value(), 0) + QStringLiteral(" 1/s"));
    Compute();
}

void TResonanceWindow::Compute() {
    using namespace Resonance;
    const double r = ScrollBar1->value() / 10.0;
    const double l = ScrollBar2->value() / 10.0;
    const double c = ScrollBar3->value() / 10.0;
    const double omega = ScrollBar4->value();
    const double omega0 = Omega0(l, c);
    const double ratio = VoltageRatio(omega0, Delta(r, l), omega);
    SetText(Label32, ResultText(omega0, 1) + QStringLiteral(" 1/s"));
    SetText(Label40, ResultText(ratio, 2));
    SetText(Label38, ResultText(InductiveReactance(omega, l), 2));
    PlaceUnitAfter(Label5, Label38);
    SetText(Label53, ResultText(CapacitiveReactance(omega, c), 2));
    PlaceUnitAfter(Label8, Label53);
    ResonanceOmega = omega;
    ResonanceRatio = ratio;
    DrawSimulation(PaintBox2);
    DrawSimulation(PaintBox5);
    DrawSimulation(PaintBox6);
}

void TResonanceWindow::FormClose() {
    ReleaseForm(this, ResonanceWindow);
}
