#include "simulations/electricity/AcCircuits.h"

#include <cmath>
#include <numbers>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "platform/Fonts.h"

QPointer<TAcCircuitsWindow> AcCircuitsWindow;
double AcVoltageAngle = 0, AcCurrentAngle = 0, AcTime = 0, AcVoltage = 0, AcCurrent = 0;
bool AcSwitchOpen = true;

namespace AcCircuit {

double CurrentPhase(TElement element) {
    return CurrentPhaseDegrees(element) * std::numbers::pi / 180;
}

double CurrentPhaseDegrees(TElement element) {
    switch (element) {
    case Capacity:
        return 90;
    case Inductance:
        return -90;
    case Resistor:
        break;
    }
    return 0;
}

double Voltage(double peak, double frequency, double t) {
    return peak * std::sin(2 * std::numbers::pi * frequency * t);
}

double Current(double peak, double frequency, double t, TElement element) {
    return peak * std::sin(2 * std::numbers::pi * frequency * t + CurrentPhase(element));
}

} // namespace AcCircuit

namespace {

const WindowRegistrar registerAcCircuitsWindow(QStringLiteral("Wechselstromkreise1"),
                                               FormWindow(QStringLiteral("Alternating current circuits"),
                                                          AcCircuitsWindow));

TSimFrameRow AcCircuitsWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 77;
    row.Caption = QStringLiteral("Alternating current circuits");
    row.HelpContext = 7910;
    row.ClientSize = {737, 493};
    row.ClientBox = 7;
    row.Panels = {QRect(32, 316, 160, 150), QRect(32, 69, 674, 242), QRect(198, 316, 508, 150)};
    row.Scene = {2, 2, QRect(5, 5, 664, 232), 1};
    row.Boxes = {{5, 1, QRect(5, 5, 150, 140), 2}};
    row.GradientBox = 2;
    row.PlotOrigin = {45, 45};
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {3, QRect(414, 76, 86, 25)};
    return row;
}

// One step of a run is one degree of the period; a run covers 10 s of model time.
constexpr int StepsPerPeriod = 360;
constexpr double RunSeconds = 10;
constexpr int PauseMs = 5;
constexpr double SubscriptPoints = 7; // 9 px: smaller, a "t" shows as a comma

struct TElementTexts {
    const char* Letter;
    const char* Shift;
};
// By AcCircuit::TElement: the subscript of X and the phase shift of the current.
constexpr TElementTexts ElementTexts[] = {{"R", "= 0°"}, {"C", "= -90°"}, {"L", "= 90°"}};

void SetText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

QString Quantity(const char* name, double value, const char* unit) {
    return QString::fromLatin1(name) + QStringLiteral(" = ") + ResultText(value, 2) + QString::fromUtf8(unit);
}

} // namespace

TAcCircuitsWindow::TAcCircuitsWindow(QWidget* parent) : TSimForm(AcCircuitsWindowRow(), parent) {
    for (QLabel* subscript : {Label3, Label19})
        subscript->setFont(MakeFont(QStringLiteral("MS Sans Serif"), SubscriptPoints));
    // "I" with its subscript, then " = " and the value, in the widths the fonts give them.
    PlaceRightOf(Label19, Label8);
    PlaceAfterCaption(Label21, Label19);
    PlaceAfterCaption(Label9, Label21);
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3}) {
        bar->setSingleStep(1);
        bar->setPageStep(1);
        connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    }
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) ScrollBar1Change();
        });
    // A change also ends a run and brings back the origin state, so the controls keep their own handler; the
    // table names them and what they write for the frame.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, ScrollBar3, RadioButton1, RadioButton2, RadioButton3};
    results.Live = {Label5, Label2, Label6, Label9, Label3, Label17, Label10, Label11, Label12, Label14, Label15};
    SetResults(results);
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(bsSkinButton4, &QPushButton::clicked, this, [this] { bsSkinButton4Click(); });

    // Step first, then the events: a change made during the pass resets the window after it.
    Run.Order = TSimRun::PauseAfter;
    Run.PauseMs = PauseMs;
    Run.ScreenPaced = true;
    Run.Step = [this] { RunStep(); };
    Run.Draw = [this] {
        DrawSimulation(PaintBox2);
        DrawSimulation(PaintBox5);
    };
    // Multiplied out, not summed: the run ends exactly after 10 s.
    Run.Finished = [this] { return passes_ * period_ / StepsPerPeriod > RunSeconds; };
    Run.OnStart = [this] {
        bsSkinButton4->setEnabled(true);
        AcSwitchOpen = false;
        WriteParameterLabels();
        period_ = ScrollBar2->value() / 10.0;
        frequency_ = 1 / period_;
        peakVoltage_ = ScrollBar1->value() / 10.0;
        peakCurrent_ = double(ScrollBar1->value()) / ScrollBar3->value();
        element_ = Element();
        AcVoltageAngle = AcCurrentAngle = 0;
        passes_ = 0;
    };
    Run.OnStop = [this] {
        AcSwitchOpen = true;
        DrawSimulation(PaintBox5);
    };

    // The origin handler has written the moment t = 0; only the angle keeps its opening text.
    ScrollBar1Change();
    SetText(Label14, QStringLiteral(" = 0 °"));
    AcSwitchOpen = true;
    CreatingForm = false;
}

AcCircuit::TElement TAcCircuitsWindow::Element() const {
    if (RadioButton2->isChecked()) return AcCircuit::Capacity;
    if (RadioButton3->isChecked()) return AcCircuit::Inductance;
    return AcCircuit::Resistor;
}

void TAcCircuitsWindow::WriteParameterLabels() {
    SetText(Label5, ResultText(ScrollBar1->value() / 10.0, 1) + QStringLiteral(" V"));
    SetText(Label2, ResultText(ScrollBar2->value() / 10.0, 1) + QStringLiteral(" s"));
    SetText(Label6, ResultText(ScrollBar3->value() / 10.0, 1));
    PlaceUnitAfter(Label18, Label6);
    SetText(Label9, ResultText(double(ScrollBar1->value()) / ScrollBar3->value(), 2) + QStringLiteral(" A"));
}

void TAcCircuitsWindow::ScrollBar1Change() {
    WriteParameterLabels();
    const TElementTexts& texts = ElementTexts[Element()];
    SetText(Label3, QString::fromLatin1(texts.Letter));
    SetText(Label17, QString::fromUtf8(texts.Shift));
    bsSkinButton4Click();
}

void TAcCircuitsWindow::bsSkinButton4Click() {
    AcSwitchOpen = true;
    bsSkinButton4->setEnabled(false);
    const double frequency = 1 / (ScrollBar2->value() / 10.0);
    const double peakCurrent = double(ScrollBar1->value()) / ScrollBar3->value();
    const AcCircuit::TElement element = Element();
    Run.Stop();
    WriteParameterLabels();
    AcVoltageAngle = AcCurrentAngle = 0;
    AcTime = AcVoltage = 0;
    // The current at t = 0: 0 through the resistor, +Î or -Î through capacity or inductance.
    AcCurrent = element == AcCircuit::Resistor ? 0 : AcCircuit::Current(peakCurrent, frequency, 0, element);
    passes_ = 0;
    SetText(Label10, QStringLiteral("t = 0 s"));
    SetText(Label11, QStringLiteral("U = 0 V"));
    // The current the picture shows at t = 0: its phasor and the dashed line carry it.
    SetText(Label12, AcCurrent == 0 ? QStringLiteral("I = 0 A") : Quantity("I", AcCurrent, " A"));
    SetText(Label14, QStringLiteral("= 0 °"));
    SetText(Label15, Quantity("f", frequency, " Hz"));
    if (!CreatingForm) {
        DrawSimulation(PaintBox2);
        DrawSimulation(PaintBox5);
    }
}

void TAcCircuitsWindow::RunStep() {
    // Each pass shows one moment, a degree after the one before: its time, its angle, and U and I at it.
    const double t = passes_ * period_ / StepsPerPeriod;
    const double u = AcCircuit::Voltage(peakVoltage_, frequency_, t);
    const double i = AcCircuit::Current(peakCurrent_, frequency_, t, element_);
    AcTime = t;
    AcVoltage = u;
    AcCurrent = i;
    AcVoltageAngle = AcCurrentAngle = passes_;
    SetText(Label10, Quantity("t", t, " s"));
    SetText(Label11, Quantity("U", u, " V"));
    SetText(Label12, Quantity("I", i, " A"));
    SetText(Label14, QStringLiteral(" = ") + QString::number(passes_ % StepsPerPeriod) + QStringLiteral(" °"));
    SetText(Label15, Quantity("f", frequency_, " Hz"));
    ++passes_;
}

void TAcCircuitsWindow::bsSkinButton2Click() {
    AcSwitchOpen = true;
    TSimForm::bsSkinButton2Click();
}

void TAcCircuitsWindow::Schlieen1Click() {
    AcSwitchOpen = true;
    TSimForm::Schlieen1Click();
}

void TAcCircuitsWindow::Timer2Timer() {
    PaintFrame();
    DrawSimulation(PaintBox2);
}

void TAcCircuitsWindow::FormClose() {
    ReleaseForm(this, AcCircuitsWindow);
}
