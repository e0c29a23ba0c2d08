#include "simulations/electricity/PlaneCapacitor.h"

#include <QSignalBlocker>

#include <string_view>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"

QPointer<TPlaneCapacitorWindow> PlaneCapacitorWindow;

namespace {

const WindowRegistrar registerPlaneCapacitorWindow(QStringLiteral("Plattenkondensator1"),
                                                   FormWindow(QStringLiteral("Plane capacitor"), PlaneCapacitorWindow));

TSimFrameRow PlaneCapacitorWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 36;
    row.Caption = QStringLiteral("Plane capacitor");
    row.HelpContext = 7300;
    row.ClientSize = {732, 492};
    row.ClientBox = 6;
    row.FrameWidth = 649;
    row.Panels = {QRect(526, 75, 178, 400), QRect(32, 75, 488, 400)};
    row.Scene = {2, 2, QRect(5, 5, 478, 390), 1};
    row.GradientBox = 2;
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {1, QRect(92, 360, 75, 25)};
    return row;
}

// Relative permittivities at room temperature.
constexpr TDielectric Dielectrics[PlaneDielectricCount] = {
    {"Ceramics", 100}, {"Ebonite", 3},         {"Glass", 4},      {"Hard porcelain", 5.5}, {"Kerafar R", 80},
    {"Kerafar S", 70}, {"Kerafar T", 45},      {"Kerafar U", 64}, {"Kerafar V", 19},       {"Kerafar W and X", 32},
    {"Mica", 6},       {"Paper", 1.2},         {"Rubber", 2.5},   {"Silica", 3.5},         {"Silica glass", 4},
    {"Slate", 6},      {"Tantalum oxide", 25}, {"Teflon", 2},     {"Vacuum", 1},
};

// The list is sorted by name; the window starts, and "&Origin" goes back, with vacuum.
constexpr int VacuumItem = PlaneDielectricCount - 1;
static_assert(std::string_view(Dielectrics[VacuumItem].Name) == "Vacuum");

// The start geometry "&Origin" brings back.
constexpr int OriginPosition = 20;
const QPoint ChargeTextPlace(210, 350);
const QPoint VoltageTextPlace(222, 350);

} // namespace

const TDielectric* PlaneDielectricAt(int index) {
    return index >= 0 && index < PlaneDielectricCount ? &Dielectrics[index] : nullptr;
}

TPlaneCapacitorWindow::TPlaneCapacitorWindow(QWidget* parent) : TSimForm(PlaneCapacitorWindowRow(), parent) {
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setGeometry(10, 124, 146, 128);
    for (const TDielectric& d : Dielectrics)
        ListBox1->addItem(QString::fromUtf8(d.Name));
    bsSkinButton1->setEnabled(false);

    StaticText1->move(ChargeTextPlace);
    ShowText(Label5, QString::number(ScrollBar1->value()));
    ShowText(Label6, QString::number(ScrollBar2->value()));
    ListBox1->setCurrentRow(VacuumItem);
    ListBox1Click();

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2})
        connect(bar, &QScrollBar::valueChanged, this, [this, bar] { RadioButton1Click(bar); });
    for (QRadioButton* radio : {RadioButton1, RadioButton2})
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
            if (checked) RadioButton1Click(radio);
        });
    connect(bsSkinButton1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // A slider also offers Origin, so each control keeps its own handler; the table names them for the frame.
    TSimResults results;
    results.Inputs = {ListBox1, ScrollBar1, ScrollBar2, RadioButton1, RadioButton2};
    results.Live = {Label5, Label6, Label2, StaticText1};
    SetResults(results);
    CreatingForm = false;
}

double TPlaneCapacitorWindow::GetPermittivity() const {
    const TDielectric* d = PlaneDielectricAt(ListBox1 ? ListBox1->currentRow() : -1);
    return d ? d->Permittivity : 0;
}

void TPlaneCapacitorWindow::ListBox1Click() {
    ShowText(Label2, ResultText(GetPermittivity(), 1));
    if (!CreatingForm) DrawSimulation(PaintBox2);
}

void TPlaneCapacitorWindow::RadioButton1Click(QObject* Sender) {
    if (Sender == ScrollBar1 || Sender == ScrollBar2) bsSkinButton1->setEnabled(true);
    ShowText(Label5, QString::number(ScrollBar1->value()));
    ShowText(Label6, QString::number(ScrollBar2->value()));
    if (RadioButton1->isChecked()) {
        StaticText1->move(ChargeTextPlace);
    } else {
        StaticText1->move(VoltageTextPlace);
        ShowText(StaticText1, QStringLiteral("U = 1 V"));
    }
    DrawSimulation(PaintBox2);
}

void TPlaneCapacitorWindow::BitBtn1Click() {
    ScrollBar1->setValue(OriginPosition);
    ScrollBar2->setValue(OriginPosition);
    {
        // One picture for the list change, drawn by ListBox1Click below.
        const QSignalBlocker block(ListBox1);
        ListBox1->setCurrentRow(VacuumItem);
    }
    ListBox1Click();
    bsSkinButton1->setEnabled(false);
}

void TPlaneCapacitorWindow::FormClose() {
    ReleaseForm(this, PlaneCapacitorWindow);
}
