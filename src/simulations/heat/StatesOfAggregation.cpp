#include "simulations/heat/StatesOfAggregation.h"

#include <QPainter>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"

QPointer<TStatesOfAggregationWindow> StatesOfAggregationWindow;
double MeltingTemperature = 0, MeltingHeat = 0, BoilingTemperature = 0, BoilingHeat = 0, SpecificHeat = 0;

namespace {

const WindowRegistrar registerStatesOfAggregationWindow(QStringLiteral("Aggregatzustnde1"),
                                                        FormWindow(QStringLiteral("States of aggregation"),
                                                                   StatesOfAggregationWindow));

TSimFrameRow StatesOfAggregationWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 28;
    row.Caption = QStringLiteral("States of aggregation");
    row.HelpContext = 9400;
    row.ClientSize = {742, 493};
    row.ClientBox = 5;
    row.Panels = {QRect(448, 75, 257, 386), QRect(32, 75, 412, 386)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {1, QRect(91, 348, 75, 25)};
    return row;
}

// Melting and boiling points (°C at 101.325 kPa) and latent heats (kJ/kg: the molar values at the melting and
// the boiling point divided by the IUPAC molar mass) after the CRC Handbook of Chemistry and Physics; the
// specific heat capacities (kJ/(kg K)) are those of the substance at 25 °C (solid or liquid as it is then).
// Sulphuric acid, glycerin and aluminium oxide decompose as they boil; their boiling data stand as for the rest.
constexpr TSubstance Substances[SubstanceCount] = {
    {"Acetone", -95, 98, 56.1, 501, 2.16},
    {"Aluminium", 660, 397, 2519, 10900, 0.897},
    {"Aluminium oxide", 2072, 1090, 2980, 4730, 0.775},
    {"Formic acid", 8.3, 276, 101, 493, 2.15},
    {"Aniline", -6, 113, 184, 456, 2.06},
    {"Antimony", 631, 163, 1587, 1589, 0.207},
    {"Barium", 727, 52, 1897, 1019, 0.204},
    {"Benzene", 5.5, 126, 80.1, 393, 1.74},
    {"Beryllium", 1287, 876, 2469, 32600, 1.825},
    {"Bismuth", 271, 54.1, 1560, 723, 0.122},
    {"Lead", 327, 23, 1749, 866, 0.129},
    {"Bromine", -7.2, 66.1, 58.8, 187, 0.47},
    {"Cadmium", 321, 55, 767, 890, 0.231},
    {"Caesium", 28.5, 15.7, 671, 481, 0.242},
    {"Calcium", 842, 213, 1484, 3860, 0.647},
    {"Chloroform", -63.4, 74, 61.2, 245, 0.96},
    {"Chromium", 1907, 404, 2671, 6529, 0.449},
    {"Cobalt", 1495, 273, 2927, 6400, 0.421},
    {"Iron", 1538, 247, 2861, 6090, 0.449},
    {"Acetic acid", 16.6, 195, 118, 395, 2.05},
    {"Ethyl alcohol", -114, 107, 78.3, 840, 2.44},
    {"Gallium", 29.8, 80.2, 2230, 3640, 0.371},
    {"Germanium", 938, 509, 2830, 4600, 0.32},
    {"Glycerin", 18.1, 198, 290, 825, 2.38},
    {"Gold", 1064, 63.7, 2856, 1645, 0.129},
    {"Heptane", -90.6, 140, 98.4, 317, 2.2},
    {"Hexane", -95.3, 152, 68.7, 335, 2.27},
    {"Iodine", 114, 61, 184.4, 164, 0.214},
    {"Iridium", 2446, 214, 4428, 2930, 0.131},
    {"Potassium", 63.5, 59.6, 759, 1967, 0.757},
    {"Potassium chloride", 770, 342, 1410, 2160, 0.688},
    {"Copper", 1085, 209, 2562, 4730, 0.385},
    {"Lithium", 180, 432, 1342, 21196, 3.58},
    {"Magnesium", 650, 349, 1090, 5266, 1.023},
    {"Manganese", 1246, 235, 2061, 4023, 0.479},
    {"Methanol", -97.5, 100, 64.6, 1100, 2.53},
    {"Molybdenum", 2623, 391, 4639, 6232, 0.251},
    {"Sodium", 97.8, 113, 883, 4240, 1.228},
    {"Sodium chloride", 801, 482, 1465, 2900, 0.864},
    {"Nickel", 1455, 298, 2913, 6430, 0.444},
    {"Octane", -56.7, 181, 126, 301, 2.23},
    {"Platinum", 1768, 114, 3825, 2614, 0.133},
    {"Pyridine", -41.7, 105, 115.2, 444, 1.68},
    {"Mercury", -38.8, 11.4, 356.6, 295, 0.14},
    {"Nitric acid", -42, 166.7, 83, 622, 1.74},
    {"Carbon disulphide", -112, 57.7, 46.3, 351, 1},
    {"Sulphuric acid", 10.3, 109, 337, 512, 1.42},
    {"Selenium", 221, 85, 685, 1200, 0.321},
    {"Silicon", 1414, 1790, 3265, 12780, 0.705},
    {"Tetrachloromethane", -22.6, 16.3, 76.8, 194, 0.85},
    {"Titanium", 1668, 296, 3287, 8880, 0.523},
    {"Vanadium", 1910, 422, 3407, 8720, 0.489},
    {"Water", 0, 334, 100, 2257, 4.18},
    {"Heavy water", 3.8, 306, 101.4, 2073, 4.21},
    {"Tungsten", 3422, 285, 5555, 4210, 0.132},
    {"Zinc", 420, 112, 907, 1755, 0.388},
    {"Tin", 232, 59.2, 2602, 2494, 0.228},
};

} // namespace

std::array<THeatingPoint, 6> HeatingCurve(double c, double tm, double lm, double tb, double lv) {
    const THeatingPoint a{0, AbsoluteZeroCelsius};
    const THeatingPoint b{a.Q + c * (tm - a.T), tm};
    const THeatingPoint melted{b.Q + lm, tm};
    const THeatingPoint d{melted.Q + c * (tb - tm), tb};
    const THeatingPoint e{d.Q + lv, tb};
    const double gasT = tb + (HeatingCurveTop(tb) - tb) / 2;
    return {a, b, melted, d, e, {e.Q + c * (gasT - tb), gasT}};
}

double HeatingCurveTop(double tb) {
    constexpr double Room = 0.1;
    return tb + Room * (tb - AbsoluteZeroCelsius);
}

double HeatingCurveRight(const std::array<THeatingPoint, 6>& curve) {
    constexpr double Margin = 1.1;
    return Margin * curve.back().Q;
}

TSubstance SubstanceAt(int index) {
    if (index < 0 || index >= SubstanceCount) return {"", 0, 0, 0, 0, 0};
    return Substances[index];
}

THatchSwatch::THatchSwatch(QWidget* parent, const QRect& bounds, QColor hatch) : QWidget(parent), hatch_(hatch) {
    setGeometry(bounds);
}

void THatchSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(rect(), QBrush(hatch_, Qt::BDiagPattern));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TStatesOfAggregationWindow::TStatesOfAggregationWindow(QWidget* parent)
    : TSimForm(StatesOfAggregationWindowRow(), parent) {
    for (QLabel* hidden : {Label11, Label12, Label13, Label14})
        hidden->hide();
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setGeometry(8, 20, 229, 150);
    QStringList names;
    for (const TSubstance& s : Substances)
        names << QString::fromUtf8(s.Name);
    FillSortedList(ListBox1, names);
    // The window opens on the table's first substance, wherever it stands in the list.
    SelectListData(ListBox1, 0);
    ShowMaterial();
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    PaintBox2->OnMouseMove = [this](TShiftState shift, int x, int y) { Paintbox2MouseMove(shift, x, y); };

    // The list's own handler shows the substance's values and redraws; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ListBox1};
    results.Live = {Label4, Label5, Label6, Label9, Label10, Label28};
    SetResults(results);
}

void TStatesOfAggregationWindow::ShowMaterial() {
    const TSubstance s = SubstanceAt(ListDataIndex(ListBox1));
    const auto show = &TSimForm::ShowText;
    show(Label4, FloatToDisplay(true, s.MeltingTemperature) + QStringLiteral(" °C"));
    show(Label5, FloatToDisplay(true, s.MeltingHeat) + QStringLiteral(" kJ/kg"));
    show(Label6, FloatToDisplay(true, s.BoilingTemperature) + QStringLiteral(" °C"));
    show(Label9, FloatToDisplay(true, s.BoilingHeat) + QStringLiteral(" kJ/kg"));
    show(Label10, FloatToDisplay(true, s.HeatCapacity) + QStringLiteral(" kJ/(kg·K)"));
    show(Label11, FloatToDisplay(true, s.MeltingTemperature));
    show(Label12, FloatToDisplay(true, s.MeltingHeat));
    show(Label13, FloatToDisplay(true, s.BoilingTemperature));
    show(Label14, FloatToDisplay(true, s.BoilingHeat));
    MeltingTemperature = s.MeltingTemperature;
    MeltingHeat = s.MeltingHeat;
    BoilingTemperature = s.BoilingTemperature;
    BoilingHeat = s.BoilingHeat;
    SpecificHeat = s.HeatCapacity;
}

void TStatesOfAggregationWindow::ListBox1Click() {
    ShowMaterial();
    // The read-out belonged to the last substance's axes.
    ShowText(Label28, QString());
    DrawSimulation(PaintBox2);
}

void TStatesOfAggregationWindow::Paintbox2MouseMove(TShiftState /*Shift*/, int X, int Y) {
    const std::optional<WorldPoint> p = WorldPointAt(X, Y);
    ShowText(Label28,
             p ? QStringLiteral(" Q =  %1 kJ    T =  %2 °C").arg(ReadOutNumber(p->x), ReadOutNumber(p->y)) : QString());
}

void TStatesOfAggregationWindow::FormClose() {
    ReleaseForm(this, StatesOfAggregationWindow);
}
