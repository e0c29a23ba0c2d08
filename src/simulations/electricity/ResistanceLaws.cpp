#include "simulations/electricity/ResistanceLaws.h"

#include <QEvent>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "platform/Fonts.h"
#include "simulations/electricity/Circuits.h"

QPointer<TResistanceLawsWindow> ResistanceLawsWindow;

namespace {

const WindowRegistrar registerResistanceLawsWindow(QStringLiteral("Widerstandsgesetz1"),
                                                   FormWindow(QStringLiteral("Resistance laws"), ResistanceLawsWindow));

TSimFrameRow ResistanceLawsWindowRow() {
    TSimFrameRow row;
    row.Caption = QStringLiteral("Resistance laws");
    row.HelpContext = 7000;
    row.ClientBox = 6;
    row.FrameWidth = 649;
    row.Background = TSimBackground::GradientThenPrepare;
    row.Panels = {QRect(32, 131, 334, 282), QRect(32, 75, 672, 52), QRect(370, 131, 334, 282), QRect(32, 417, 672, 66)};
    row.Scene = {0, 0, {}, 0};
    row.PlotOrigin = {45, 30};
    row.CloseButton = {4, QRect(400, 18, 75, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    row.CloseResult = mrCancel;
    return row;
}

// Specific resistance at 20 °C in Ω mm²/m (technical grades where the metal is sold so).
constexpr TMaterialValue Resistivities[ResistivityCount] = {
    {"Aluminium", 0.029},
    {"Bismuth", 1.17},
    {"Cadmium", 0.076},
    {"Carbon", 40},
    {"Cast steel", 0.13},
    {"Constantan", 0.5},
    {"Copper", 0.018},
    {"Gold", 0.022},
    {"Gold-chromium", 0.33},
    {"Graphite", 8},
    {"Iridium", 0.053},
    {"Iron", 0.1},
    {"Isabelline", 0.5},
    {"Lead", 0.208},
    {"Magnesium", 0.044},
    {"Manganin", 0.43},
    {"Mercury", 0.96},
    {"Molybdenum", 0.054},
    {"Nickel", 0.087},
    {"Nickel silver", 0.3},
    {"Nickel-chromium", 1.12},
    {"Nickelin", 0.43},
    {"Novoconstant", 0.45},
    {"Palladium", 0.11},
    {"Platinum", 0.107},
    {"Platinum iridium (20%)", 0.32},
    {"Platinum rhodium (10%)", 0.2},
    {"Potassium", 0.072},
    {"Red bronze", 0.127},
    {"Resistin", 0.51},
    {"Silver", 0.016},
    {"Sodium", 0.046},
    {"Tin", 0.11},
    {"Tungsten", 0.055},
    {"Zinc", 0.061},
};

// Temperature coefficient near 20 °C in 10⁻³/K; graphite's resistance falls as it warms.
constexpr TMaterialValue TemperatureCoefficients[TemperatureCoefficientCount] = {
    {"Aluminium", 4.7},
    {"Bismuth", 4.5},
    {"Cadmium", 3.8},
    {"Constantan", 0.03},
    {"Copper", 3.9},
    {"Gold", 3.9},
    {"Gold-chromium", 0.001},
    {"Graphite", -0.5},
    {"Iridium", 4.3},
    {"Iron", 6.1},
    {"Isabelline", 0.02},
    {"Lead", 4.2},
    {"Magnesium", 4.2},
    {"Manganin", 0.02},
    {"Mercury", 0.99},
    {"Molybdenum", 4.7},
    {"Nickel", 6.5},
    {"Nickel silver", 0.4},
    {"Nickel-chromium", 0.2},
    {"Nickelin", 0.2},
    {"Novoconstant", 0.04},
    {"Palladium", 3.3},
    {"Platinum", 3.9},
    {"Platinum iridium (20%)", 2},
    {"Platinum rhodium (10%)", 1.7},
    {"Potassium", 5.5},
    {"Red bronze", 1.5},
    {"Resistin", 0.008},
    {"Silver", 3.8},
    {"Sodium", 5.5},
    {"Tin", 4.6},
    {"Tungsten", 4.5},
    {"Zinc", 4.1},
};

const QString NumberMask = QStringLiteral("99999,999;1; ");
// Temperatures below 0 °C and negative coefficients.
const QString SignedNumberMask = QStringLiteral("#99999,999;1; ");
constexpr int NoResultMessage = 29;
constexpr int ResultDecimals = 3;
constexpr double SubscriptPoints = 7; // 9 px: smaller, a "t" shows as a comma

QListWidget* MaterialList(QWidget* parent, const TMaterialValue* rows, int count) {
    auto* list = new QListWidget(parent);
    list->setGeometry(10, 114, 314, 126);
    for (int i = 0; i < count; ++i)
        list->addItem(QString::fromUtf8(rows[i].Name));
    list->setCurrentRow(0);
    return list;
}

} // namespace

const TMaterialValue* ResistivityAt(int index) {
    return index >= 0 && index < ResistivityCount ? &Resistivities[index] : nullptr;
}

const TMaterialValue* TemperatureCoefficientAt(int index) {
    return index >= 0 && index < TemperatureCoefficientCount ? &TemperatureCoefficients[index] : nullptr;
}

TResistanceLawsWindow::TResistanceLawsWindow(QWidget* parent) : TSimForm(ResistanceLawsWindowRow(), parent) {
    constexpr int UnitLeft = 235;
    constexpr int UnitTops[] = {12, 40, 68};
    constexpr const char* LeftUnits[] = {"in [m]", "in [mm²]", "in [Ω·mm²/m]"};
    // α is listed and entered in thousandths per kelvin.
    constexpr const char* RightUnits[] = {"in [Ω]", "in [°C]", "in [10⁻³/K]"};
    // A unit that would run into its panel's bevels moves left, and its field with it: the field keeps the width
    // its largest number needs.
    constexpr int UnitMargin = 2;
    const auto fitUnit = [](QLabel* unit, TMaskEdit* edit) {
        const auto* panel = static_cast<const AbPanel*>(unit->parentWidget());
        const int overflow = unit->geometry().right() - (panel->surfaceRect().right() - UnitMargin);
        if (overflow <= 0) return;
        unit->move(unit->x() - overflow, unit->y());
        edit->move(edit->x() - overflow, edit->y());
    };
    TMaskEdit* const leftEdits[] = {Ed_1, Ed_2, Ed_3};
    TMaskEdit* const rightEdits[] = {Ed_4, Ed_5, Ed_6};
    for (int i = 0; i < 3; ++i) {
        fitUnit(AddLabel(AbPanel1, QString::fromUtf8(LeftUnits[i]), UnitLeft, UnitTops[i]), leftEdits[i]);
        fitUnit(AddLabel(AbPanel3, QString::fromUtf8(RightUnits[i]), UnitLeft, UnitTops[i]), rightEdits[i]);
    }
    Label32->setFont(MakeFont(QStringLiteral("MS Sans Serif"), SubscriptPoints));
    // The subscript follows the "R" in whatever width the caption's font gives it.
    PlaceRightOf(Label32, Label31);
    PlaceAfterCaption(Label33, Label32);
    for (QLabel* result : {Label5, Label8}) {
        QFont bold = result->font();
        bold.setBold(true);
        result->setFont(bold);
    }

    ListBox1 = MaterialList(AbPanel1, Resistivities, ResistivityCount);
    ListBox2 = MaterialList(AbPanel3, TemperatureCoefficients, TemperatureCoefficientCount);
    SetUpNumberEdits({Ed_1, Ed_2, Ed_3, Ed_4}, NumberMask);
    SetUpNumberEdits({Ed_5, Ed_6}, SignedNumberMask);
    NormalizeMaskEdits({Ed_1, Ed_2, Ed_3, Ed_4, Ed_5, Ed_6});
    ListBox1Click();
    ListBox2Click();
    ShowText(Label5, QString());
    ShowText(Label8, QString());

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { ListBox2Click(); });
    connect(Btn_Ebene_Berechnen, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ClearResultsOnInputChange({Ed_1, Ed_2, Ed_3, ListBox1}, {Label5});
    ClearResultsOnInputChange({Ed_4, Ed_5, Ed_6, ListBox2}, {Label8});
    // A material chosen fills its resistivity and chooses its calculation, so the lists come first.
    TSimResults results;
    results.Inputs = {ListBox1, ListBox2, RadioButton1, RadioButton2, Ed_1, Ed_2, Ed_3, Ed_4, Ed_5, Ed_6};
    results.OnCalculate = {Label5, Label8};
    results.WaitsOn = {{Label5, {Ed_1, Ed_2, Ed_3, ListBox1}}, {Label8, {Ed_4, Ed_5, Ed_6, ListBox2}}};
    results.Calculate = Btn_Ebene_Berechnen;
    SetResults(results);
    CreatingForm = false;
}

void TResistanceLawsWindow::showEvent(QShowEvent* event) {
    TSimForm::showEvent(event);
    RadioButton1->setChecked(true);
}

bool TResistanceLawsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The frame first takes the entry of the field being left (a refused one ends the press), and only then does
    // the click choose its calculation.
    if (TSimForm::eventFilter(watched, event)) return true;
    if (event->type() == QEvent::MouseButtonPress) {
        for (TMaskEdit* edit : {Ed_1, Ed_2, Ed_3, Ed_4, Ed_5, Ed_6})
            if (watched == edit) Ed_1Click(edit);
    }
    return false;
}

void TResistanceLawsWindow::Ed_1Click(TMaskEdit* Sender) {
    Sender->selectAll();
    (Sender == Ed_4 || Sender == Ed_5 || Sender == Ed_6 ? RadioButton2 : RadioButton1)->setChecked(true);
}

void TResistanceLawsWindow::ListBox1Click() {
    const TMaterialValue* m = ResistivityAt(ListBox1->currentRow());
    ShowNumberInEdit(Ed_3, m ? m->Value : 0, NumberMask);
    RadioButton1->setChecked(true);
}

void TResistanceLawsWindow::ListBox2Click() {
    const TMaterialValue* m = TemperatureCoefficientAt(ListBox2->currentRow());
    ShowNumberInEdit(Ed_6, m ? m->Value : 0, SignedNumberMask);
    RadioButton2->setChecked(true);
}

void TResistanceLawsWindow::BitBtn1Click() {
    ShowText(Label5, QString());
    ShowText(Label8, QString());
    const auto read = [](const TMaskEdit* edit, long double& value) { return ReadNumberField(edit, value); };
    long double a = 0, b = 0, c = 0;
    if (RadioButton1->isChecked()) {
        const std::optional<double> R = read(Ed_1, a) && read(Ed_2, b) && read(Ed_3, c)
                                            ? ConductorResistance(double(c), double(a), double(b))
                                            : std::nullopt;
        if (!R) {
            ShowMsg(NoResultMessage, {}, mtInformation, 0);
            return;
        }
        ShowText(Label5, ResultText(*R, ResultDecimals) + QStringLiteral(" Ω"));
    } else {
        const std::optional<double> R = read(Ed_4, a) && read(Ed_5, b) && read(Ed_6, c)
                                            ? ResistanceAtTemperature(double(a), double(b), double(c))
                                            : std::nullopt;
        if (R && !CelsiusTemperaturesPossible({double(b)})) return;
        if (!R) {
            ShowMsg(NoResultMessage, {}, mtInformation, 0);
            return;
        }
        ShowText(Label8, ResultText(*R, ResultDecimals) + QStringLiteral(" Ω"));
    }
}

void TResistanceLawsWindow::FormClose() {
    ReleaseForm(this, ResistanceLawsWindow);
}
