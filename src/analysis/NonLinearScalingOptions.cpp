#include "analysis/NonLinearScalingOptions.h"

#include <QGroupBox>
#include <QLabel>

#include "analysis/GraphWindow.h"
#include "frame/func_forms.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"

QPointer<TNonLinearScalingOptionsWindow> NonLinearScalingOptionsWindow;

namespace {
constexpr int LimitMessage = 5;
} // namespace

TNonLinearScalingOptionsWindow::TNonLinearScalingOptionsWindow(QWidget* parent)
    : GraphOptionsDialog(parent, true, HelpContext) {
    setObjectName(QStringLiteral("Form123"));
    setWindowTitle(QStringLiteral("Options - Non linear scaling"));
    ColorDialogTitle = QStringLiteral("Color");
    // Labels and edits belong to the range group: x above y, two fields in a row, each wide enough for the
    // mask's largest number (four in one row could not show it).
    AddRangeRow();
    auto label = [this](const char* name, const QString& caption, int x, int row) {
        auto* l = new QLabel(caption, Koordinatenbereich);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, 26 + row * RangeRowHeight, 26, 20);
        return l;
    };
    auto edit = [this](const char* name, int x, int row) {
        auto* e = new TMaskEdit(Koordinatenbereich);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, 24 + row * RangeRowHeight, 96, 22);
        return e;
    };
    Lbl_XL = label("Lbl_XL", QStringLiteral("XL:"), 6, 0);
    Ed_Li = edit("Ed_Li", 32, 0);
    Lbl_XR = label("Lbl_XR", QStringLiteral("XR:"), 146, 0);
    Ed_Re = edit("Ed_Re", 172, 0);
    Lbl_YU = label("Lbl_YU", QStringLiteral("YU:"), 6, 1);
    Ed_Unt = edit("Ed_Unt", 32, 1);
    Lbl_YO = label("Lbl_YO", QStringLiteral("YO:"), 146, 1);
    Ed_Ob = edit("Ed_Ob", 172, 1);
    nextOnEnter_ = {{Ed_Li, Ed_Re}, {Ed_Re, Ed_Unt}, {Ed_Unt, Ed_Ob}, {Ed_Ob, Ed_Li}};
    rangeRows_ = {{{Lbl_XL, Ed_Li}, {Lbl_XR, Ed_Re}}, {{Lbl_YU, Ed_Unt}, {Lbl_YO, Ed_Ob}}};
    FormCreate();
}

void TNonLinearScalingOptionsWindow::FormCreate() {
    CreateCommon({Ed_Li, Ed_Re, Ed_Unt, Ed_Ob},
                 {QStringLiteral("Groupbox1"), QStringLiteral("Groupbox2"), QStringLiteral("Groupbox3"),
                  QStringLiteral("Groupbox4"), QStringLiteral("Groupbox5"), QStringLiteral("Groupbox6"),
                  QStringLiteral("Groupbox7"), QStringLiteral("Koordinatenbereich"), QStringLiteral("Chb_Optionen"),
                  QStringLiteral("Chb_Skal"), QStringLiteral("Chb_Achsbeschr"), QStringLiteral("St_Linie"),
                  QStringLiteral("St_Farbe"), QStringLiteral("St_Text"), QStringLiteral("ListBox1"),
                  QStringLiteral("ListBox2"), QStringLiteral("Pan_Koord")});
}

void TNonLinearScalingOptionsWindow::FillRange() {
    const WorldView v = GraphView.View();
    const int xDecimals = RangeDecimals(v.XL, v.XR);
    const int yDecimals = RangeDecimals(v.YU, v.YO);
    FillRangeEdits(
        {{Ed_Li, v.XL, xDecimals}, {Ed_Re, v.XR, xDecimals}, {Ed_Unt, v.YU, yDecimals}, {Ed_Ob, v.YO, yDecimals}});
}

std::optional<WorldView> TNonLinearScalingOptionsWindow::ReadRange() {
    const std::optional<double> xl = ReadRangeEdit(Ed_Li);
    const std::optional<double> xr = ReadRangeEdit(Ed_Re);
    if (!xl || !xr || !(*xl < *xr)) {
        ShowMsg(LimitMessage, {QStringLiteral("XL"), QStringLiteral("XR")}, mtError, 0);
        return std::nullopt;
    }
    const std::optional<double> yu = ReadRangeEdit(Ed_Unt);
    const std::optional<double> yo = ReadRangeEdit(Ed_Ob);
    if (!yu || !yo || !(*yu < *yo)) {
        ShowMsg(LimitMessage, {QStringLiteral("YU"), QStringLiteral("YO")}, mtError, 0);
        return std::nullopt;
    }
    return WorldView{*xl, *xr, *yu, *yo};
}

void TNonLinearScalingOptionsWindow::ApplyRange(const WorldView& view) {
    // The plot size stays.
    GraphView.SetView(view);
}
