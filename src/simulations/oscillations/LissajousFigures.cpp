#include "simulations/oscillations/LissajousFigures.h"

#include <cmath>
#include <optional>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/Statics.h"

QPointer<TLissajousFiguresWindow> LissajousFiguresWindow;

namespace {

const WindowRegistrar registerLissajousFiguresWindow(QStringLiteral("LissajouscheFiguren1"),
                                                     FormWindow(QStringLiteral("Lissajous figures"),
                                                                LissajousFiguresWindow));

TSimFrameRow LissajousFiguresWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 10;
    row.Caption = QStringLiteral("Lissajous figures");
    row.HelpContext = 6600;
    row.ClientBox = 6;
    row.FrameTop = 70;
    row.Panels = {QRect(430, 80, 272, 360), QRect(32, 80, 390, 360), QRect(32, 446, 670, 40)};
    row.Scene = {2, 2, QRect(5, 5, 380, 350), 1};
    row.PlotOrigin = {40, 45};
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {3, QRect(585, 8, 75, 25)};
    return row;
}

// The read-out's pixel of the world corner (XL, YO).
constexpr int ReadOutLeft10 = 39;
constexpr int ReadOutTop10 = 25;

} // namespace

TLissajousFiguresWindow::TLissajousFiguresWindow(QWidget* parent) : TSimForm(LissajousFiguresWindowRow(), parent) {
    SetUnitSteps({ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5, ScrollBar6});
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5, ScrollBar6})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    PaintBox2->OnMouseMove = [this](TShiftState shift, int x, int y) { Paintbox2MouseMove(shift, x, y); };
    ShowLabels();
    ShowText(Label20, QString());
    // The controls' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5, ScrollBar6};
    results.Live = {Label1, Label2, Label6, Label19, Label3, Label12, Label14, Label16, Label4, Label20};
    SetResults(results);
}

void TLissajousFiguresWindow::ShowLabels() {
    const QString hz = QStringLiteral(" Hz");
    EchoPosition(Label1, ScrollBar1, 10, 1, hz);
    EchoPosition(Label2, ScrollBar2, 10, 1, hz);
    EchoPosition(Label3, ScrollBar3, 1, 0, QStringLiteral(" °"));
    EchoPosition(Label4, ScrollBar4, 1, 0, QString());
    EchoPosition(Label6, ScrollBar5, 10, 1, QString());
    EchoPosition(Label19, ScrollBar6, 10, 1, QString());

    const QString a = ResultText(ScrollBar5->value() / 10.0, 1);
    const QString b = ResultText(ScrollBar6->value() / 10.0, 1);
    const QString f1 = ResultText(ScrollBar1->value() / 10.0, 1);
    const QString f2 = ResultText(ScrollBar2->value() / 10.0, 1);
    ShowText(Label12, QStringLiteral("= %1*sin(%2*x)").arg(a, f1));
    const int phase = ScrollBar3->value();
    if (phase == 0)
        ShowText(Label14, QStringLiteral("= %1*cos(%2*x)").arg(b, f2));
    else
        ShowText(Label14, QStringLiteral("= %1*cos(%2*x+%3)").arg(b, f2, ResultText(phase * M_PI / 180, 3)));
    ShowText(Label16,
             ScrollBar2->value() == 0 ? QString() : ResultText(double(ScrollBar1->value()) / ScrollBar2->value(), 3));
}

void TLissajousFiguresWindow::ScrollBar1Change() {
    ShowLabels();
    DrawSimulation(Paintbox2);
}

void TLissajousFiguresWindow::Paintbox2MouseMove(TShiftState /*Shift*/, int X, int Y) {
    const std::optional<WorldPoint> p = WorldPointAt(X, Y, ReadOutLeft10, ReadOutTop10);
    ShowText(Label20,
             p ? QStringLiteral(" x =  %1    y =  %2 ").arg(ReadOutNumber(p->x), ReadOutNumber(p->y)) : QString());
}

void TLissajousFiguresWindow::FormClose() {
    ReleaseForm(this, LissajousFiguresWindow);
}
