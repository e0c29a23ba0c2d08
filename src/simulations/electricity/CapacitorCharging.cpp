#include "simulations/electricity/CapacitorCharging.h"

#include <QFrame>

#include <algorithm>
#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"

QPointer<TCapacitorChargingWindow> CapacitorChargingWindow;
double CapTime = 0, CapVoltage = 0, CapCurrentScaled = 0;
bool CapSwitchOpen = true;

namespace {

const QString Caption = QStringLiteral("Capacitor charging and discharging");

const WindowRegistrar registerCapacitorChargingWindow(QStringLiteral("Kondensatorentladungskurve1"),
                                                      FormWindow(Caption, CapacitorChargingWindow));

TSimFrameRow CapacitorChargingWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 32;
    row.Caption = Caption;
    row.HelpContext = 7100;
    row.ClientBox = 6;
    row.Panels = {QRect(450, 69, 256, 182),  QRect(32, 69, 412, 182),  QRect(),
                  QRect(266, 257, 340, 226), QRect(612, 257, 94, 226), QRect(32, 257, 228, 226)};
    row.Scene = {2, 2, QRect(5, 5, 0, 0), 1};
    row.Boxes = {{5, 1, QRect(5, 5, 0, 0), 2}};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {5, QRect(8, 108, 80, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    row.CloseResult = mrCancel;
    return row;
}

// Masks and start texts of the two fields; a capacity or resistance of 0 is replaced when the field is left.
const QString CapacityMask = QStringLiteral("99999,999;1; ");
const QString ResistanceMask = QStringLiteral("99999;1; ");
constexpr int ResistanceMaxLength = 5;
const QString ResistanceStart = QStringLiteral("100  ");
const QString ResistanceForZero = QStringLiteral("88");
QString CapacityStart() {
    return QStringLiteral("0") + DecimalSign() + QStringLiteral("01");
}

// "&Calculate" lists every 0.1 s; a run takes 500 half steps of t_max / 500, one pass every two.
constexpr double TableStep = 0.1;
constexpr int TableRowsPerSecond = 10;
constexpr int RunHalfSteps = 500;
constexpr int RunPauseMs = 10;
constexpr int TableTabWidth = 64;
constexpr int HeaderLeft = 4;
constexpr int HeaderGap = 8;
constexpr int TableDecimals = 5;
constexpr int CalculatedTimeDecimals = 1;
constexpr int RunTimeDecimals = 2;

void SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// The field's number; false for a text that is not one.
bool FieldValue(const TMaskEdit* edit, double& value) {
    long double v = 0;
    if (!ReadNumberField(edit, v)) return false;
    value = double(v);
    return true;
}

} // namespace

double TCapacitorCharge::Voltage(double t) const {
    const double decay = std::exp(-t / TimeConstant());
    return Charging ? U0 * (1 - decay) : U0 * decay;
}

double TCapacitorCharge::Current(double t) const {
    return U0 / R * std::exp(-t / TimeConstant());
}

TCapacitorChargingWindow::TCapacitorChargingWindow(QWidget* parent) : TSimForm(CapacitorChargingWindowRow(), parent) {
    CapSwitchOpen = true;

    Panel2 = new QFrame(AbPanel4);
    Panel2->setGeometry(6, 6, 328, 20);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Raised);
    ListBox1 = new TTabListBox(AbPanel4);
    ListBox1->setGeometry(6, 26, 328, 194);
    ListBox1->SetTabWidth(TableTabWidth);
    // The header over the columns of the rows: the voltage's caption, wider than its numbers, ends just
    // before the current's column.
    const int column = int(std::nearbyint(ListBox1->TabStopPixels()));
    Label11 = AddLabel(Panel2, QStringLiteral("Time in [s]"), HeaderLeft, 3);
    Label12 = AddLabel(Panel2, QStringLiteral("Capacitor voltage in [V]"), 0, 3);
    Label13 = AddLabel(Panel2, QStringLiteral("Current in [A]"), HeaderLeft + 2 * column, 3);
    Label11->adjustSize();
    Label12->adjustSize();
    const int left = std::min(HeaderLeft + column, Label13->x() - HeaderGap - Label12->width());
    Label12->move(std::max(left, Label11->x() + Label11->width() + HeaderGap), 3);

    SetUpNumberEdits({Ed_Kap}, CapacityMask);
    Ed_Kap->SetText(CapacityStart());
    NormalizeMaskEdits({Ed_Kap});
    SetUpNumberEdits({Ed_Wider}, ResistanceMask);
    Ed_Wider->SetMaxLength(ResistanceMaxLength);
    Ed_Wider->SetText(ResistanceStart);

    bsSkinButton4->setEnabled(false);
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
        bar->setSingleStep(1);
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    }
    connect(Btn_Berechnen, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The curve follows the voltage, capacity, resistance and time as they are taken: it starts anew from the
    // origin, as Calculate starts it; the table waits for Calculate.
    TSimResults results;
    results.Inputs = {Ed_Kap, Ed_Wider, ScrollBar1, ScrollBar2, RadioButton1, RadioButton2};
    results.Live = {Label5, Label8};
    results.Recompute = [this] { bsSkinButton4Click(); };
    results.OnCalculate = {ListBox1};
    results.Calculate = Btn_Berechnen;
    SetResults(results);
    // Choosing charging or discharging also lists the table (after the curve has followed it).
    for (QRadioButton* radio : {RadioButton1, RadioButton2})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) BitBtn1Click();
        });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton4, &QPushButton::clicked, this, [this] { bsSkinButton4Click(); });
    // The table belongs to the voltage, capacity, resistance and time it was listed for.
    ClearResultsOnInputChange({ScrollBar1, ScrollBar2, Ed_Kap, Ed_Wider}, [this] { ListBox1->clear(); });

    // Step, then events and the pause: a click on Origin or Stop is seen before the next pass.
    Run.Order = TSimRun::PauseAfter;
    Run.PauseMs = RunPauseMs;
    Run.ScreenPaced = true;
    Run.Step = [this] { RunStep(); };
    Run.Draw = [this] {
        DrawSimulation(Paintbox2);
        DrawSimulation(PaintBox5);
    };
    Run.Finished = [this] { return 2 * passes_ >= RunHalfSteps; };
    Run.OnStart = [this] {
        bsSkinButton4->setEnabled(true);
        CapSwitchOpen = false;
        SetRunControlsEnabled(false);
        ListBox1->clear();
        ReadModel();
        runEnd_ = ScrollBar2->value();
        passes_ = 0;
    };
    Run.OnStop = [this] {
        SetRunControlsEnabled(true);
        DrawSimulation(PaintBox5);
    };
    Run.OnFinish = [this] { SetRunControlsEnabled(true); };

    bsSkinButton4Click();
    ScrollBar1Change();
}

void TCapacitorChargingWindow::SetRunControlsEnabled(bool enabled) {
    SetControlsEnabled({RadioButton1, RadioButton2, Btn_Berechnen, ScrollBar1, ScrollBar2, Ed_Kap, Ed_Wider}, {},
                       enabled);
}

void TCapacitorChargingWindow::ScrollBar1Change() {
    // The labels, and the voltage for the curve and its point: the axes follow the sliders at the next drawing,
    // and so must the curve (the sliders are locked during a run).
    SetText(Label5, QString::number(ScrollBar1->value()) + QStringLiteral(" V"));
    SetText(Label8, QString::number(ScrollBar2->value()) + QStringLiteral(" s"));
    model_.U0 = ScrollBar1->value();
    SetStateAt(CapTime);
}

void TCapacitorChargingWindow::NumberEditExit(TMaskEdit* edit) {
    if (edit == Ed_Kap)
        Ed_KapExit();
    else if (edit == Ed_Wider)
        Ed_WiderExit();
}

void TCapacitorChargingWindow::Ed_KapExit() {
    NormalizeMaskEdits({Ed_Kap});
    double c = 0;
    // Not a number, or 0: the start capacity (a time constant of 0 has no curve).
    if (!FieldValue(Ed_Kap, c) || c == 0) {
        Ed_Kap->SetText(CapacityStart());
        NormalizeMaskEdits({Ed_Kap});
    }
    FieldValue(Ed_Kap, model_.C);
}

void TCapacitorChargingWindow::Ed_WiderExit() {
    double r = 0;
    if (!FieldValue(Ed_Wider, r))
        Ed_Wider->SetText(ResistanceStart);
    else if (r == 0)
        Ed_Wider->SetText(ResistanceForZero);
    FieldValue(Ed_Wider, model_.R);
}

void TCapacitorChargingWindow::ReadModel() {
    Ed_KapExit();
    Ed_WiderExit();
    model_.U0 = ScrollBar1->value();
    model_.Charging = RadioButton2->isChecked();
}

void TCapacitorChargingWindow::bsSkinButton4Click() {
    CapSwitchOpen = true;
    Run.Stop();
    Btn_Berechnen->setEnabled(true);
    bsSkinButton4->setEnabled(false);
    ListBox1->clear();
    ReadModel();
    passes_ = 0;
    SetStateAt(0);
    DrawSimulation(Paintbox2);
    DrawSimulation(PaintBox5);
}

void TCapacitorChargingWindow::SetStateAt(double t) {
    CapTime = t;
    CapVoltage = model_.Voltage(t);
    CapCurrentScaled = CapCurrentScale * model_.Current(t);
}

void TCapacitorChargingWindow::AddRow(double t, int timeDecimals) {
    ListBox1->addItem(ResultText(t, timeDecimals) + QLatin1Char('\t') + ResultText(model_.Voltage(t), TableDecimals) +
                      QLatin1Char('\t') + ResultText(model_.Current(t), TableDecimals));
}

void TCapacitorChargingWindow::BitBtn1Click() {
    bsSkinButton4Click();
    const int rows = ScrollBar2->value() * TableRowsPerSecond;
    for (int i = 1; i <= rows; ++i)
        AddRow(i * TableStep, CalculatedTimeDecimals);
    DrawSimulation(Paintbox2);
    DrawSimulation(PaintBox5);
}

void TCapacitorChargingWindow::RunStep() {
    ++passes_;
    // Values at the odd half steps Δt, 3 Δt, 5 Δt ...; products, so that the run ends on t_max.
    const double t = (2.0 * passes_ - 1) / RunHalfSteps * runEnd_;
    SetStateAt(t);
    if (passes_ > 1) AddRow(t, RunTimeDecimals);
}

void TCapacitorChargingWindow::FormClose() {
    ReleaseForm(this, CapacitorChargingWindow);
}
