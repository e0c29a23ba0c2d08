#include "simulations/mechanics/InclinedPlane.h"

#include <cmath>
#include <iterator>
#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_lists.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/Statics.h"

QPointer<TInclinedPlaneWindow> InclinedPlaneWindow;

namespace {

const WindowRegistrar registerInclinedPlaneWindow(QStringLiteral("Reibung1"),
                                                  FormWindow(QStringLiteral("Inclined plane"), InclinedPlaneWindow));

TSimFrameRow InclinedPlaneWindowRow() {
    TSimFrameRow row = StaticsFrameRow(14, QStringLiteral("Inclined plane"), 5400, QRect(8, 8, 397, 383));
    row.Repaint = TSimRepaint::SceneOnly;
    return row;
}

// Friction coefficients, static and sliding, of each pair (handbook values: static never below sliding).
struct TMaterialPair {
    const char* Name;
    double Static;
    double Sliding;
};
constexpr TMaterialPair MaterialPairs[] = {
    {"Bronze on bronze (dry)", 0.28, 0.2},
    {"Bronze on bronze (lubricated)", 0.11, 0.06},
    {"Bronze on gray iron (dry)", 0.28, 0.21},
    {"Bronze on gray iron (lubricated)", 0.16, 0.05},
    {"Bronze on steel", 0.19, 0.18},
    {"Gray iron on bronze", 0.28, 0.2},
    {"Gray iron on oak (with water)", 0.65, 0.49},
    {"Gray iron on gray iron (lubricated)", 0.19, 0.08},
    {"Oak on oak", 0.54, 0.34},
    {"Leather on gray iron (fatty)", 0.28, 0.27},
    {"Leather on gray iron (dry)", 0.6, 0.56},
    {"Leather on gray iron (lubricated)", 0.12, 0.12},
    {"Brass on oak", 0.62, 0.6},
    {"Steel on brass", 0.19, 0.18},
    {"Steel on ice", 0.027, 0.014},
    {"Steel on gray iron", 0.19, 0.18},
    {"Steel on steel", 0.15, 0.12},
    {"Rubber on asphalt", 1.1, 0.9},
    {"Wood on stone", 0.7, 0.3},
    {"Tyre on asphalt (dry)", 0.55, 0.3},
    {"Tyre on asphalt (wet)", 0.3, 0.15},
    {"Tyre on asphalt (icy)", 0.1, 0.05},
    {"Steel on teflon", 0.04, 0.04},
};
// The start, and nothing chosen: oak on oak.
constexpr int DefaultPair = 8;

constexpr double BlockWidth = 4;
constexpr double HeightPerNewton = 1.0 / 20;

} // namespace

int MaterialPairCount() {
    return int(std::size(MaterialPairs));
}

QString MaterialPairName(int index) {
    return QString::fromLatin1(MaterialPairs[index].Name);
}

TInclinedPlane InclinedPlane(double alphaDeg, double G, int material) {
    const TMaterialPair& pair =
        material >= 0 && material < MaterialPairCount() ? MaterialPairs[material] : MaterialPairs[DefaultPair];
    const double alpha = alphaDeg * std::numbers::pi / 180;
    TInclinedPlane p;
    p.StaticCoefficient = pair.Static;
    p.SlidingCoefficient = pair.Sliding;
    p.NormalForce = G * std::cos(alpha);
    p.DownhillForce = G * std::sin(alpha);
    p.StaticFriction = p.NormalForce * pair.Static;
    p.SlidingFriction = p.NormalForce * pair.Sliding;
    p.Slope = std::tan(alpha);
    p.SlopePercent = 100 * p.Slope;
    // The block tips about its lower front edge once its centre of gravity, half its height above the
    // plane and half its width behind that edge, passes it: tan(alpha) > width / height.
    const double height = G * HeightPerNewton;
    p.Tilts = height / 2 * std::sin(alpha) > BlockWidth / 2 * std::cos(alpha);
    p.Slides = !p.Tilts && p.StaticFriction < p.DownhillForce;
    // A block that tips slides as well once static friction cannot hold it.
    p.Friction = p.StaticFriction < p.DownhillForce ? p.SlidingFriction : p.DownhillForce;
    return p;
}

TInclinedPlaneWindow::TInclinedPlaneWindow(QWidget* parent) : TSimForm(InclinedPlaneWindowRow(), parent) {
    SetUnitSteps({ScrollBar1, ScrollBar2});
    ListBox1->setGeometry(8, 114, 223, 84);
    // The longest material names are wider than the list: they can be scrolled into view.
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QStringList names;
    for (int i = 0; i < MaterialPairCount(); ++i)
        names << MaterialPairName(i);
    AddInEnglishOrder(ListBox1, names);
    SetCurrentNameIndex(ListBox1, DefaultPair);

    for (QScrollBar* bar : {ScrollBar1, ScrollBar2})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ScrollBar1Change(); });
    // The sliders' and the list's own handler computes the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ListBox1, ScrollBar1, ScrollBar2};
    results.Live = {Label6, Label7, Label14, Label15, Label17, Label18, Label19, Label20, Label21, Label22};
    SetResults(results);
    ShowEchoLabels();
}

void TInclinedPlaneWindow::ShowEchoLabels() {
    EchoPosition(Label6, ScrollBar1, 10, 1, QStringLiteral(" °"));
    EchoPosition(Label7, ScrollBar2, 1, 0, QStringLiteral(" N"));
}

void TInclinedPlaneWindow::ScrollBar1Change() {
    ShowEchoLabels();
    DrawSimulation(PaintBox2);
}

void TInclinedPlaneWindow::FormClose() {
    ReleaseForm(this, InclinedPlaneWindow);
}
