#include "simulations/electricity/SeriesParallel.h"

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "platform/Fonts.h"

QPointer<TSeriesParallelWindow> SeriesParallelWindow;

namespace {

const WindowRegistrar registerSeriesParallelWindow(QStringLiteral("ReiheundParallelschaltung1"),
                                                   FormWindow(QStringLiteral("Series and parallel connection"),
                                                              SeriesParallelWindow));

TSimFrameRow SeriesParallelWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 29;
    row.Caption = QStringLiteral("Series and parallel connection");
    row.HelpContext = 6700;
    row.ClientBox = 5;
    row.Panels = {QRect(526, 75, 178, 397), QRect(32, 75, 488, 397)};
    row.Scene = {2, 2, QRect(5, 5, 478, 387), 1};
    row.GradientBox = 2;
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {1, QRect(52, 356, 75, 25)};
    return row;
}

constexpr int KindFontPixels = 13;
const QPoint DirectCurrentPlace(28, 230);
const QPoint AlternatingCurrentPlace(22, 312);

// Places over the picture by connection: sliders of element 1, element 2 and the voltage, then the five texts
// (no place: hidden).
struct TLayout {
    QPoint Slider2, Slider3, Slider4;
    QPoint Text1, Text2, Text3, Text4, Text5;
};
const TLayout SeriesLayout{{103, 98}, {247, 98}, {175, 318}, {118, 18}, {260, 18}, {390, 190}, {}, {}};
const TLayout ParallelLayout{{177, 98},  {173, 221}, {175, 318}, {186, 31},
                             {185, 153}, {304, 51},  {304, 173}, {387, 245}};

} // namespace

TSeriesParallelWindow::TSeriesParallelWindow(QWidget* parent) : TSimForm(SeriesParallelWindowRow(), parent) {
    Label3->setFont(MakeFont(QStringLiteral("MS Sans Serif"), FontPointsForPixels(KindFontPixels)));
    Label3->setStyleSheet(QStringLiteral("color: red;"));

    // The circuit, its values and the frequency follow every setting.
    TSimResults results;
    results.Inputs = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5,
                      ScrollBar1,   ScrollBar2,   ScrollBar3,   ScrollBar4};
    results.Live = {Label2, Label3};
    results.Recompute = [this] { ScrollBar1Change(); };
    SetResults(results);
    PlaceControls();
    CreatingForm = false;
}

void TSeriesParallelWindow::PlaceControls() {
    const bool alternating = !RadioButton3->isChecked();
    ShowText(Label3,
             alternating ? QStringLiteral("Alternating current circuit") : QStringLiteral("Direct current circuit"));
    Label3->move(alternating ? AlternatingCurrentPlace : DirectCurrentPlace);
    GroupBox3->setVisible(alternating);

    const bool parallel = RadioButton2->isChecked();
    const TLayout& l = parallel ? ParallelLayout : SeriesLayout;
    ScrollBar2->move(l.Slider2);
    ScrollBar3->move(l.Slider3);
    ScrollBar4->move(l.Slider4);
    StaticText1->move(l.Text1);
    StaticText2->move(l.Text2);
    StaticText3->move(l.Text3);
    if (parallel) {
        StaticText4->move(l.Text4);
        StaticText5->move(l.Text5);
    }
    ShowText(Label2, QString::number(ScrollBar1->value()) + QStringLiteral(" Hz"));
    StaticText4->setVisible(parallel);
    StaticText5->setVisible(parallel);
}

void TSeriesParallelWindow::ScrollBar1Change() {
    PlaceControls();
    DrawSimulation(PaintBox2);
}

void TSeriesParallelWindow::FormClose() {
    ReleaseForm(this, SeriesParallelWindow);
}
