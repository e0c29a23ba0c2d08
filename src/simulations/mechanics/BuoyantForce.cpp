#include "simulations/mechanics/BuoyantForce.h"

#include <QEvent>

#include <cmath>
#include <iterator>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/Statics.h"

QPointer<TBuoyantForceWindow> BuoyantForceWindow;

namespace {

const WindowRegistrar registerBuoyantForceWindow(QStringLiteral("Auftrieb1"),
                                                 FormWindow(QStringLiteral("Buoyant force in liquids"),
                                                            BuoyantForceWindow));

TSimFrameRow BuoyantForceWindowRow() {
    TSimFrameRow row = StaticsFrameRow(20, QStringLiteral("Buoyant force in liquids"), 5300, QRect(6, 6, 383, 387));
    row.Repaint = TSimRepaint::SceneOnly;
    return row;
}

struct TDensity {
    const char* Name;
    double Density; // kg/dm³
};

constexpr TDensity Solids[] = {
    {"Aluminium", 2.703},
    {"Asbestos boards", 1.5},
    {"Asphalt", 1.1},
    {"Bakelite", 1.335},
    {"Beech wood", 0.7},
    {"Beeswax", 0.96},
    {"Birch wood", 0.6},
    {"Bitumen", 1.05},
    {"Brown coal briquette", 1.25},
    {"Charcoal", 0.4},
    {"Cottonwood", 0.5},
    {"Deal", 0.5},
    {"Diamond", 3.51},
    {"Ebony", 1.2},
    {"Ebony", 1.2},
    {"Fat", 0.9},
    {"Foam", 0.02},
    {"Glue", 1.27},
    {"Gum", 0.92},
    {"Ice", 0.917},
    {"Lead glass", 2.89},
    {"Leather", 0.9},
    {"Lime mortar", 1.6},
    {"Magnesium", 1.74},
    {"Paper", 0.7},
    {"Plexiglass", 1.2},
    {"Polystyrene", 1.08},
    {"Protein", 1.04},
    {"PVC", 1.38},
    {"Rock crystal", 2.64},
    {"Rooftile", 2.6},
    {"Sand (earth-moist)", 2.0},
    {"Sheet glass", 2.48},
    {"Silica glass", 2.2},
    {"Sodium chloride", 2.17},
};

constexpr TDensity Liquids[] = {
    {"Acetone", 0.791},
    {"Benzene", 0.879},
    {"Castor oil", 0.96},
    {"Chloroform", 1.489},
    {"Diesel", 0.88},
    {"Diethyl ether", 0.714},
    {"Ethyl alcohol", 0.789},
    {"Glycerine", 1.261},
    {"Heavy water", 1.1},
    {"Hydrochloric acid (40%)", 1.195},
    {"Hydrogen peroxide", 1.46},
    {"Lube oil", 0.85},
    {"Methanol", 0.79},
    {"Milk", 1.03},
    {"Octane", 0.702},
    {"Olive oil", 0.91},
    {"Petrol", 0.78},
    {"Petroleum", 0.81},
    {"Silicone oil", 0.83},
    {"Spirit", 0.83},
    {"Spirits of turpentine", 0.86},
    {"Sulphuric acid (50%)", 1.4},
    {"Toluene", 0.87},
    {"Xylene", 0.88},
};

constexpr double NewtonsPerDensity = 100;
constexpr double Gravity = 9.81;
constexpr double SliderPerDensity = 100;
// The body is 6 units tall: a swimming body shows its immersed fraction of that height under the surface;
// a hovering one hangs 1 below the surface, a sinking one lower, each leaving room for its weight's arrow
// under it in the picture (the liquid reaches 10 down).
constexpr double BodyHeight = 6;
constexpr double HoveringDepth = 7;
constexpr double SinkingDepth = 8;

void FillList(QListWidget* list, const TDensity* rows, int count) {
    for (int i = 0; i < count; ++i)
        list->addItem(QString::fromLatin1(rows[i].Name));
}

} // namespace

TBuoyancy Buoyancy(double bodyDensity, double liquidDensity) {
    TBuoyancy b;
    b.Ratio = bodyDensity / liquidDensity;
    b.Weight = bodyDensity * NewtonsPerDensity;
    b.BuoyantForce = liquidDensity * NewtonsPerDensity;
    b.Mass = b.Weight / Gravity;
    b.Depth = b.Ratio < 1 ? BodyHeight * b.Ratio : (b.Ratio == 1 ? HoveringDepth : SinkingDepth);
    return b;
}

int SolidCount() {
    return int(std::size(Solids));
}
QString SolidName(int index) {
    return QString::fromLatin1(Solids[index].Name);
}
double SolidDensity(int index) {
    return Solids[index].Density;
}
int LiquidCount() {
    return int(std::size(Liquids));
}
QString LiquidName(int index) {
    return QString::fromLatin1(Liquids[index].Name);
}
double LiquidDensityOf(int index) {
    return Liquids[index].Density;
}

TBuoyantForceWindow::TBuoyantForceWindow(QWidget* parent) : TSimForm(BuoyantForceWindowRow(), parent) {
    SetUnitSteps({ScrollBar1, ScrollBar2});
    ListBox2->setGeometry(126, 16, 123, 88);
    // Names wider than the narrow lists are scrolled sideways, not cut short.
    for (QListWidget* list : findChildren<QListWidget*>())
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setGeometry(126, 16, 123, 88);
    FillList(ListBox2, Liquids, LiquidCount());
    FillList(ListBox1, Solids, SolidCount());
    BodyDensity = ScrollBar2->value() / SliderPerDensity;
    LiquidDensity = ScrollBar1->value() / SliderPerDensity;
    // No material is chosen at first: the start densities belong to none of them.
    ListBox1->setCurrentRow(-1);
    ListBox2->setCurrentRow(-1);

    for (QListWidget* list : {ListBox1, ListBox2})
        connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0) ListBox1Click();
        });
    // The presses on the sliders reach eventFilter through the frame's key preview filter.
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2})
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    // The sliders' and the lists' own handlers compute the results and the picture; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ListBox2, ListBox1, ScrollBar1, ScrollBar2};
    results.Live = {Label9, Label10, Label4, Label2, Label6, Label12, Label13, Label14};
    SetResults(results);
}

void TBuoyantForceWindow::ListBox1Click() {
    if (ListBox1->currentRow() >= 0) BodyDensity = SolidDensity(ListBox1->currentRow());
    if (ListBox2->currentRow() >= 0) LiquidDensity = LiquidDensityOf(ListBox2->currentRow());
    ScrollBar2->setValue(int(std::nearbyint(BodyDensity * SliderPerDensity)));
    ScrollBar1->setValue(int(std::nearbyint(LiquidDensity * SliderPerDensity)));
}

void TBuoyantForceWindow::ScrollBar1Change() {
    DrawSimulation(PaintBox2);
}

void TBuoyantForceWindow::ScrollBar1MouseDown() {
    ListBox1->setCurrentRow(-1);
    ListBox2->setCurrentRow(-1);
}

bool TBuoyantForceWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == ScrollBar1 || watched == ScrollBar2))
        ScrollBar1MouseDown();
    return TSimForm::eventFilter(watched, event);
}

void TBuoyantForceWindow::FormClose() {
    ReleaseForm(this, BuoyantForceWindow);
}
