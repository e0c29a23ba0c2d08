#include "simulations/electricity/AcResistors.h"

#include <QDir>
#include <QFrame>
#include <QPixmap>

#include <cmath>
#include <numbers>

#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"

QPointer<TAcResistorsWindow> AcResistorsWindow;
double NetworkResistance = 0, NetworkInductance = 0, NetworkCapacity = 0;

namespace AcNetwork {

TValues Compute(double rOhm, double lHenry, double cFarad, double frequency, bool series) {
    const double omega = 2 * std::numbers::pi * frequency;
    TValues v;
    v.InductiveReactance = omega * lHenry;
    v.CapacitiveReactance = 1 / (omega * cFarad);
    v.Horizontal = series ? rOhm : 1 / rOhm;
    v.Upward = series ? v.InductiveReactance : omega * cFarad;
    v.Downward = series ? v.CapacitiveReactance : 1 / (omega * lHenry);
    v.Vertical = v.Upward - v.Downward;
    v.Magnitude = std::hypot(v.Horizontal, v.Vertical);
    v.PhaseDegrees = std::atan(v.Vertical / v.Horizontal) * 180 / std::numbers::pi;
    return v;
}

} // namespace AcNetwork

namespace {

const WindowRegistrar registerAcResistorsWindow(QStringLiteral("ReihenundParallelschaltungWechselstromkreis1"),
                                                FormWindow(QStringLiteral("Resistors in alternating current circuits"),
                                                           AcResistorsWindow));

TSimFrameRow AcResistorsWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 31;
    row.Caption = QStringLiteral("Resistors in alternating current circuits");
    row.HelpContext = 6800;
    row.ClientBox = 5;
    row.Panels = {QRect(502, 69, 204, 397), QRect(32, 69, 463, 397)};
    row.Scene = {2, 2, QRect(5, 5, 453, 387), 1};
    row.GradientBox = 2;
    row.Repaint = TSimRepaint::Disabled;
    row.CloseButton = {1, QRect(106, 324, 86, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    return row;
}

const QString NumberMask = QStringLiteral("99999,999;1; ");
const QString StartResistance = QStringLiteral("50");
const QString StartReactive = QStringLiteral("150");
constexpr double HenryPerMilliHenry = 1e-3;
constexpr double FaradPerMicroFarad = 1e-6;
const QRect PicturePlace(337, 291, 120, 100);

// A picture panel over the diagram, holding the circuit picture of the Picts folder.
QWidget* PicturePanel(QWidget* parent, const QString& file, QLabel*& image) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(PicturePlace);
    image = new QLabel(panel);
    image->setGeometry(0, 0, PicturePlace.width(), PicturePlace.height());
    image->setPixmap(QPixmap(QDir(ProgramDir).filePath(QStringLiteral("Picts/") + file)));
    return panel;
}

} // namespace

TAcResistorsWindow::TAcResistorsWindow(QWidget* parent) : TSimForm(AcResistorsWindowRow(), parent) {
    Panel1 = PicturePanel(AbPanel2, QStringLiteral("AcSeriesCircuit.bmp"), Image1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2 = PicturePanel(AbPanel2, QStringLiteral("AcParallelCircuit.bmp"), Image2);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->hide();

    Ed_Wirk->SetText(StartResistance);
    Ed_Ind->SetText(StartReactive);
    Ed_Kap->SetText(StartReactive);
    SetUpNumberEdits({Ed_Wirk, Ed_Ind, Ed_Kap}, NumberMask);
    NormalizeMaskEdits({Ed_Wirk, Ed_Ind, Ed_Kap});
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    UpdatePhasors();

    connect(Btn_Ebene_Berechnen, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The diagram and its results follow every input as it is taken.
    TSimResults results;
    results.Inputs = {Ed_Wirk, Ed_Ind, Ed_Kap, ScrollBar1, RadioButton1, RadioButton2, CheckBox1};
    results.Live = {Label5};
    results.Recompute = [this] { BitBtn1Click(); };
    results.Calculate = Btn_Ebene_Berechnen;
    SetResults(results);
    CreatingForm = false;
}

double TAcResistorsWindow::FieldValue(const TMaskEdit* edit) const {
    long double value = 0;
    return ReadNumberField(edit, value) ? double(value) : 0;
}

void TAcResistorsWindow::BitBtn1Click() {
    // A field holding 0, or no number at all, gets its start text back: every quantity stays positive.
    const std::pair<TMaskEdit*, const QString&> fields[] = {
        {Ed_Wirk, StartResistance}, {Ed_Ind, StartReactive}, {Ed_Kap, StartReactive}};
    bool restored = false;
    for (const auto& [edit, start] : fields) {
        if (FieldValue(edit) > 0) continue;
        edit->SetText(start);
        restored = true;
    }
    if (restored) NormalizeMaskEdits({Ed_Wirk, Ed_Ind, Ed_Kap});
    UpdatePhasors();
    const bool series = RadioButton1->isChecked();
    const bool text = CheckBox1->isChecked();
    Panel1->setVisible(series && text);
    Panel2->setVisible(!series && text);
    DrawSimulation(PaintBox2);
}

void TAcResistorsWindow::UpdatePhasors() {
    const int frequency = ScrollBar1->value();
    ShowText(Label5, QString::number(frequency) + QStringLiteral(" Hz"));
    NetworkResistance = FieldValue(Ed_Wirk);
    NetworkInductance = FieldValue(Ed_Ind) * HenryPerMilliHenry;
    NetworkCapacity = FieldValue(Ed_Kap) * FaradPerMicroFarad;
    const AcNetwork::TValues v =
        AcNetwork::Compute(NetworkResistance, NetworkInductance, NetworkCapacity, frequency, RadioButton1->isChecked());
    PhasorR = v.Horizontal;
    PhasorL = RadioButton1->isChecked() ? v.Upward : v.Downward;
    PhasorC = RadioButton1->isChecked() ? v.Downward : v.Upward;
}

void TAcResistorsWindow::FormClose() {
    ReleaseForm(this, AcResistorsWindow);
}
