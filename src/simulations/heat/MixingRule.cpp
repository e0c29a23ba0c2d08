#include "simulations/heat/MixingRule.h"

#include <cmath>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"

QPointer<TMixingRuleWindow> MixingRuleWindow;

namespace {

const WindowRegistrar registerMixingRuleWindow(QStringLiteral("Mischungsregel1"),
                                               FormWindow(QStringLiteral("Mixing rule"), MixingRuleWindow));

TSimFrameRow MixingRuleWindowRow() {
    TSimFrameRow row;
    row.Caption = QStringLiteral("Mixing rule");
    row.HelpContext = 9500;
    row.ClientBox = 6;
    row.Background = TSimBackground::Direct;
    row.Panels = {QRect(32, 177, 672, 232), QRect(32, 77, 672, 97), QRect(32, 413, 323, 68), QRect(360, 413, 345, 68)};
    row.Scene = {0, 0, {}, 0};
    row.PlotOrigin = {45, 45};
    row.CloseButton = {4, QRect(200, 22, 75, 25)};
    row.CloseCaption = QStringLiteral("Cl&ose");
    row.CloseResult = mrCancel;
    return row;
}

// Specific heat capacities of liquids at room temperature, kJ/(kg K).
constexpr THeatCapacity Liquids[MixingLiquidCount] = {
    {"Acetone", 2.16},
    {"Formic acid", 2.15},
    {"Pentanol", 2.24},
    {"Aniline", 2.05},
    {"Benzene", 1.725},
    {"Bromine", 0.46},
    {"Bromoform", 0.54},
    {"Chlorobenzene", 1.33},
    {"Chloroform", 0.959},
    {"Diethyl ether", 2.31},
    {"Acetic acid", 2.052},
    {"Ethyl alcohol", 2.43},
    {"Ethyl acetate", 1.922},
    {"Ethyl bromide", 0.88},
    {"Glycerin", 2.39},
    {"Heptane", 2.202},
    {"Hexane", 2.253},
    {"Methanol", 2.495},
    {"Methyl acetate", 2.14},
    {"Nitrobenzene", 1.47},
    {"Octane", 2.22},
    {"Olive oil", 1.97},
    {"Petroleum", 2.14},
    {"Pyridine", 1.72},
    {"Mercury", 0.139},
    {"Nitric acid", 1.72},
    {"Carbon disulphide", 0.996},
    {"Sulphuric acid", 1.38},
    {"Silicone oil", 1.45},
    {"Turpentine oil", 1.8},
    {"Carbon tetrachloride", 0.861},
    {"Tetralin", 1.67},
    {"Toluene", 1.687},
    {"Trichloroethane", 0.96},
    {"Water", 4.182},
    {"Heavy water", 4.212},
};

const QString NumberMask = QStringLiteral("99999,999;1; ");
// The temperatures may lie below 0 °C.
const QString SignedNumberMask = QStringLiteral("#99999,999;1; ");
constexpr int NoResultMessage = 29;

struct TCaption {
    const char* Text;
    int Left;
    int Top;
};

} // namespace

const THeatCapacity* MixingLiquidAt(int index) {
    return index >= 0 && index < MixingLiquidCount ? &Liquids[index] : nullptr;
}

std::optional<double> MixingTemperature(double c1, double m1, double t1, double c2, double m2, double t2) {
    const double capacity = c1 * m1 + c2 * m2;
    if (capacity == 0 || !std::isfinite(capacity)) return std::nullopt;
    const double t = (c1 * m1 * t1 + c2 * m2 * t2) / capacity;
    if (!std::isfinite(t)) return std::nullopt;
    return t;
}

TMixingRuleWindow::TMixingRuleWindow(QWidget* parent) : TSimForm(MixingRuleWindowRow(), parent) {
    static constexpr TCaption InputCaptions[] = {
        {"Mass m1:", 12, 26},  {"in [kg]", 198, 26}, {"Temperature 1:", 12, 56},  {"in [°C]", 198, 56},
        {"Mass m2:", 342, 26}, {"in [kg]", 528, 26}, {"Temperature 2:", 342, 56}, {"in [°C]", 528, 56},
    };
    for (const TCaption& c : InputCaptions)
        AddLabel(GroupBox2, QString::fromUtf8(c.Text), c.Left, c.Top);

    for (QGroupBox* group : {GroupBox3, GroupBox4}) {
        AddLabel(group, QStringLiteral("Specific heat capacity:"), 12, 26);
        AddLabel(group, QStringLiteral("[kJ/(kg·K)]"), 233, 26);
        auto* list = new QListWidget(group);
        list->setGeometry(12, 52, 302, 160);
        QStringList names;
        for (const THeatCapacity& liquid : Liquids)
            names << QString::fromUtf8(liquid.Name);
        FillSortedList(list, names);
        // Both lists open on the table's first liquid, wherever it stands in the list.
        SelectListData(list, 0);
        (group == GroupBox3 ? ListBox1 : ListBox2) = list;
    }
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->hide();

    SetUpNumberEdits({Ed_M1, Ed_M2, Ed_W1, Ed_W2}, NumberMask);
    SetUpNumberEdits({Ed_T1, Ed_T2}, SignedNumberMask);
    // Masses and temperatures open empty.
    for (TMaskEdit* edit : {Ed_M1, Ed_T1, Ed_M2, Ed_T2})
        edit->SetText(QString());
    ListBox1Click();
    ListBox2Click();

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this] { ListBox2Click(); });
    connect(Btn_Ebene_Berechnen, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ClearResultsOnInputChange({Ed_M1, Ed_T1, Ed_M2, Ed_T2, Ed_W1, Ed_W2, ListBox1, ListBox2}, {Label1});
    // A liquid chosen fills its heat capacity, so the lists come before the fields.
    TSimResults results;
    results.Inputs = {ListBox1, ListBox2, Ed_M1, Ed_T1, Ed_M2, Ed_T2, Ed_W1, Ed_W2};
    results.OnCalculate = {Label1};
    results.Calculate = Btn_Ebene_Berechnen;
    SetResults(results);
}

void TMixingRuleWindow::showEvent(QShowEvent* event) {
    TSimForm::showEvent(event);
    bsSkinButton2->setFocus();
}

double TMixingRuleWindow::HeatCapacityOf(const QListWidget* list) const {
    const THeatCapacity* liquid = MixingLiquidAt(ListDataIndex(list));
    return liquid ? liquid->Value : 0;
}

void TMixingRuleWindow::ShowCapacity(TMaskEdit* edit, const QListWidget* list) {
    ShowNumberInEdit(edit, HeatCapacityOf(list), NumberMask);
}

void TMixingRuleWindow::ListBox1Click() {
    ShowCapacity(Ed_W1, ListBox1);
}

void TMixingRuleWindow::ListBox2Click() {
    ShowCapacity(Ed_W2, ListBox2);
}

void TMixingRuleWindow::BitBtn1Click() {
    Label1->show();
    // A refused calculation leaves no earlier result beside these inputs.
    ShowText(Label1, QString());
    long double values[6];
    const TMaskEdit* edits[6] = {Ed_W1, Ed_W2, Ed_M1, Ed_M2, Ed_T1, Ed_T2};
    for (int i = 0; i < 6; ++i) {
        if (!ReadNumberField(edits[i], values[i])) {
            ShowMsg(NoResultMessage, {}, mtError, 0);
            return;
        }
    }
    if (!CelsiusTemperaturesPossible({double(values[4]), double(values[5])}, mtError)) return;
    const std::optional<double> t = MixingTemperature(double(values[0]), double(values[2]), double(values[4]),
                                                      double(values[1]), double(values[3]), double(values[5]));
    if (!t) {
        ShowMsg(NoResultMessage, {}, mtError, 0);
        return;
    }
    ShowText(Label1, ResultText(*t, 3) + QStringLiteral(" °C"));
}

void TMixingRuleWindow::FormClose() {
    ReleaseForm(this, MixingRuleWindow);
}
