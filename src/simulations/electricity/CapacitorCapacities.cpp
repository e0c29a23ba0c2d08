#include "simulations/electricity/CapacitorCapacities.h"

#include <iterator>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "frame/func_prefixes.h"
#include "simulations/electricity/Circuits.h"

QPointer<TCapacitorCapacitiesWindow> CapacitorCapacitiesWindow;

namespace {

const WindowRegistrar registerCapacitorCapacitiesWindow(QStringLiteral("KondensatorKapazitten1"),
                                                        FormWindow(QStringLiteral("Capacitor - Capacities"),
                                                                   CapacitorCapacitiesWindow));

TSimFrameRow CapacitorCapacitiesWindowRow() {
    TSimFrameRow row;
    row.Caption = QStringLiteral("Capacitor - Capacities");
    row.HelpContext = 7200;
    row.ClientBox = 6;
    row.FrameWidth = 649;
    row.Background = TSimBackground::GradientThenPrepare;
    row.Panels = {QRect(32, 246, 672, 172), QRect(32, 75, 672, 167), QRect(32, 422, 672, 62)};
    row.Scene = {0, 0, {}, 0};
    row.PlotOrigin = {45, 30};
    row.CloseButton = {3, QRect(400, 18, 75, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    row.CloseResult = mrCancel;
    return row;
}

struct TDielectricRow {
    const char* Name;
    double Permittivity;
};

// Relative permittivities at room temperature (the list holds "Petroleum" twice, as two qualities).
constexpr TDielectricRow Dielectrics[CapacityDielectricCount] = {
    {"Acetone", 21.4},
    {"Air (dry)", 1},
    {"Amber", 2.2},
    {"Argon", 1},
    {"Asbestos", 4.8},
    {"Asbestos rubber", 4},
    {"Asphalt", 2.66},
    {"Bakelite", 3},
    {"Benzene", 2.28},
    {"Brick", 2.3},
    {"Bromine", 3.1},
    {"Cable oil", 2.25},
    {"Cable paper (impregnated)", 4},
    {"Cable seal", 2.5},
    {"Calit", 6.5},
    {"Carbon dioxide", 1},
    {"Carbon disulfide", 2.63},
    {"Castor oil", 4.7},
    {"Cement", 2.65},
    {"Chloroform", 4.8},
    {"Condesa C and F", 80},
    {"Condesa N", 40},
    {"Diacond", 16},
    {"Diethyl ether", 4.34},
    {"Ebonite", 3},
    {"Ethyl alcohol", 25.1},
    {"Glass", 4},
    {"Glycerine", 41.1},
    {"Gutta-percha", 4},
    {"Hard porcelain", 5.5},
    {"Helium", 1},
    {"Hydrogen", 1},
    {"Kerafar R", 80},
    {"Kerafar S", 70},
    {"Kerafar TT", 45},
    {"Kerafar U", 64},
    {"Kerafar V", 19},
    {"Kerafar W and X", 32},
    {"Linen", 3.5},
    {"Marble", 9.8},
    {"Methanol", 33.5},
    {"Mica", 6},
    {"Micanite", 5},
    {"Naphthalene", 3.78},
    {"Nitrobenzene", 35.5},
    {"Nitrogen", 1},
    {"Oil paper", 5},
    {"Olive oil", 3},
    {"Oxygen", 1},
    {"Paper", 1.2},
    {"Paraffin", 2.2},
    {"Paraffin oil", 2.2},
    {"Pertinax", 3.5},
    {"Petroleum", 2.15},
    {"Petroleum", 2.2},
    {"Polyethylene", 2.3},
    {"Polystyrene", 2.4},
    {"Pressed paper sheet", 5},
    {"Rapeseed oil", 2.2},
    {"Rubber", 2.5},
    {"Sealing wax", 4.3},
    {"Shellac", 3.6},
    {"Silica", 3.5},
    {"Silica glass", 4},
    {"Silicone oil", 2.2},
    {"Slate", 6},
    {"Spirits of turpentine", 2.2},
    {"Steatite", 5.5},
    {"Teflon", 2},
    {"Tempa S", 14},
    {"Tempa T", 40},
    {"Tempa X", 30},
    {"Toluene", 2.38},
    {"Transformer oil", 2.2},
    {"Triolite", 4},
    {"Vaseline", 2.1},
    {"Vulcanised fiber", 2.5},
    {"Water", 81},
    {"Wood (impregnated)", 4},
};

const QStringList Shapes{
    QStringLiteral("Parallel plate capacitor"),
    QStringLiteral("Spherical capacitor"),
    QStringLiteral("Capacity of a sphere"),
    QStringLiteral("Cylindrical capacitor"),
    QStringLiteral("Two lines"),
    QStringLiteral("Capacitor with two spheres"),
};

// Captions of the three inputs by shape; an empty caption hides the row. Row 3 of the plate capacitor is
// the slider of n. Each shape brings values that describe such a capacitor (inner radius below the outer
// one, wires and spheres apart), so that Calculate gives a capacity at once.
struct TShapeInputs {
    const char* Caption1;
    const char* Caption2;
    const char* Caption3;
    double Values[3]; // 0: the row is not shown
};
constexpr TShapeInputs ShapeInputs[] = {
    {"Area of plates in [m²]", "Plate distance in [m]", "Count of plate distances", {10, 5, 0}},
    {"Inner plate radius in [m]", "Outer plate radius in [m]", "", {1, 2, 0}},
    {"Sphere radius in [m]", "", "", {10, 0, 0}},
    {"Inner radius in [m]", "Outer radius in [m]", "Length of cylinder in [m]", {1, 2, 10}},
    {"Line length [m]", "Distance of line centers in [m]", "Radius of lines in [m]", {100, 1, 0.01}},
    {"Distance of sphere centers in [m]", "Radii of spheres in [m]", "", {10, 2, 0}},
};

const QString NumberMask = QStringLiteral("99999,999;1; ");
const QString ResultCaption = QStringLiteral("Capacity of capacitor : ");
const QString InputError = QStringLiteral("Input error !");
constexpr int SliderDown = 4;
constexpr int SliderLabelGap = 10;
// From pF on; a result beyond the farad gets a power of ten.
constexpr TPrefixedUnit CapacityUnits[] = {{"pF", -12}, {"nF", -9}, {"µF", -6}, {"mF", -3}, {"F", 0}};
constexpr int ResultDecimals = 5;

} // namespace

double CapacityPermittivity(int index) {
    return index >= 0 && index < CapacityDielectricCount ? Dielectrics[index].Permittivity : 0;
}

const char* CapacityDielectricName(int index) {
    return index >= 0 && index < CapacityDielectricCount ? Dielectrics[index].Name : "";
}

TCapacitorCapacitiesWindow::TCapacitorCapacitiesWindow(QWidget* parent)
    : TSimForm(CapacitorCapacitiesWindowRow(), parent) {
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setGeometry(10, 20, 280, 128);
    ListBox1->addItems(Shapes);
    ListBox2 = new QListWidget(GroupBox2);
    ListBox2->setGeometry(10, 20, 334, 128);
    for (const TDielectricRow& d : Dielectrics)
        ListBox2->addItem(QString::fromUtf8(d.Name));
    ListBox1->setCurrentRow(0);
    ListBox2->setCurrentRow(0);

    Ed_1->SetText(QStringLiteral("10"));
    Ed_2->SetText(QStringLiteral("5"));
    Ed_3->SetText(QStringLiteral("3"));
    Ed_4->SetText(QStringLiteral("2"));
    SetUpNumberEdits({Ed_1, Ed_2, Ed_3, Ed_4, Ed_Perm}, NumberMask);
    ShowNumberInEdit(Ed_Perm, CapacityPermittivity(0), NumberMask);
    NormalizeMaskEdits({Ed_1, Ed_2, Ed_3, Ed_4, Ed_Perm});

    ScrollBar1->move(Ed_3->x(), Ed_3->y() + SliderDown);
    Label6->move(ScrollBar1->x() + ScrollBar1->width() + SliderLabelGap, ScrollBar1->y() + 2);
    ShowText(Label1, QStringLiteral("Area of plates in m²"));
    ShowText(Label2, QString::fromUtf8(ShapeInputs[0].Caption2));
    ShowText(Label3, QString::fromUtf8(ShapeInputs[0].Caption3));
    ShowText(Label6, QString::number(ScrollBar1->value()));
    for (QWidget* w : std::initializer_list<QWidget*>{Ed_3, Ed_4, Label4})
        w->hide();
    ShowText(Label5, ResultCaption);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { ListBox2Click(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(Btn_Ebene_Berechnen, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ClearResultsOnInputChange({Ed_1, Ed_2, Ed_3, Ed_4, Ed_Perm}, [this] { ClearResult(); });
    // A shape or dielectric chosen fills fields, so the lists come before them.
    TSimResults results;
    results.Inputs = {ListBox1, ListBox2, ScrollBar1, Ed_1, Ed_2, Ed_3, Ed_4, Ed_Perm};
    results.OnCalculate = {Label5};
    results.Clear = [this] { ClearResult(); };
    results.Calculate = Btn_Ebene_Berechnen;
    SetResults(results);
    CreatingForm = false;
}

void TCapacitorCapacitiesWindow::ClearResult() {
    ShowText(Label5, ResultCaption);
}

void TCapacitorCapacitiesWindow::ListBox1Click() {
    ClearResult();
    const int shape = ListBox1->currentRow();
    if (shape < 0 || shape >= int(std::size(ShapeInputs))) return;
    const TShapeInputs& in = ShapeInputs[shape];
    const bool plate = shape == int(TCapacitorShape::ParallelPlate);
    const bool second = *in.Caption2 != 0, third = *in.Caption3 != 0;
    ShowText(Label1, QString::fromUtf8(in.Caption1));
    ShowText(Label2, QString::fromUtf8(in.Caption2));
    ShowText(Label3, QString::fromUtf8(in.Caption3));
    Label2->setVisible(second);
    Ed_2->setVisible(second);
    Label3->setVisible(third);
    Ed_3->setVisible(third && !plate);
    ScrollBar1->setVisible(plate);
    Label6->setVisible(plate);
    if (plate) ShowText(Label6, QString::number(ScrollBar1->value()));
    Ed_4->hide();
    Label4->hide();
    TMaskEdit* const edits[] = {Ed_1, Ed_2, Ed_3};
    for (int i = 0; i < 3; ++i)
        if (in.Values[i] != 0) ShowNumberInEdit(edits[i], in.Values[i], NumberMask);
}

void TCapacitorCapacitiesWindow::ListBox2Click() {
    ClearResult();
    ShowNumberInEdit(Ed_Perm, CapacityPermittivity(ListBox2->currentRow()), NumberMask);
}

void TCapacitorCapacitiesWindow::ScrollBar1Change() {
    ShowText(Label6, QString::number(ScrollBar1->value()));
    ClearResult();
}

void TCapacitorCapacitiesWindow::BitBtn1Click() {
    ClearResult();
    const auto read = [](const TMaskEdit* edit, long double& value) { return ReadNumberField(edit, value); };
    long double er = 0, d1 = 0, d2 = 0, d3 = 0;
    const int shape = ListBox1->currentRow();
    const bool plate = shape == int(TCapacitorShape::ParallelPlate);
    // Only the fields the shape shows count.
    const bool ok = shape >= 0 && read(Ed_Perm, er) && read(Ed_1, d1) && (!Ed_2->isVisibleTo(this) || read(Ed_2, d2)) &&
                    (!Ed_3->isVisibleTo(this) || read(Ed_3, d3));
    const std::optional<double> C =
        ok && er > 0 ? CapacitorCapacity(TCapacitorShape(shape), double(d1), double(d2), double(d3),
                                         plate ? ScrollBar1->value() : 1, double(er), NumberMaskDecimals(NumberMask))
                     : std::nullopt;
    if (!C || *C <= 0) {
        ShowText(Label5, ResultCaption + InputError);
        return;
    }
    ShowText(Label5, ResultCaption + PrefixedResultText(*C, ResultDecimals, CapacityUnits));
}

void TCapacitorCapacitiesWindow::FormClose() {
    ReleaseForm(this, CapacitorCapacitiesWindow);
}
