#include "tools/FormulaOptions.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "frame/func_ini.h"
#include "platform/Fonts.h"
#include "tools/FormulaLibraryWindow.h"

QPointer<TFormulaOptionsWindow> FormulaOptionsWindow;

namespace {
constexpr int ItemCount = 4;
const char* const ItemCaptions[ItemCount] = {"Formulae", "Formulae - Formula texts", "Formulae - Variables",
                                             "Formulae - Formula texts - Variables"};
} // namespace

int OptionsItemForLayout(int layout) {
    if (layout >= 0 && layout < ItemCount) return layout;
    if (layout >= ItemCount && layout < LayoutCount) return ItemCount - 1;
    return -1;
}

TFormulaOptionsWindow::TFormulaOptionsWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm128"), parent) {
    const QFont bold = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);
    StaticText1 = new QLabel(QStringLiteral("Show"), Pan_Oben);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFont(bold);
    StaticText1->setGeometry(24, 12, 200, 17);
    Rg_Einstellung = new QGroupBox(QStringLiteral("--"), Pan_Oben);
    Rg_Einstellung->setObjectName(QStringLiteral("Rg_Einstellung"));
    Rg_Einstellung->setGeometry(16, 34, 341, 220);
    Rg_Buttons = new QButtonGroup(this);
    for (int i = 0; i < ItemCount; ++i) {
        Rg_Items[i] = new QRadioButton(QLatin1String(ItemCaptions[i]), Rg_Einstellung);
        Rg_Items[i]->setObjectName(QStringLiteral("Rg_Item%1").arg(i));
        Rg_Items[i]->setFont(bold);
        Rg_Items[i]->setGeometry(16, 28 + 48 * i, 310, 20);
        Rg_Buttons->addButton(Rg_Items[i], i);
    }
    Btn_Ok = new QPushButton(QStringLiteral("&OK"), Pan_Unten);
    Btn_Ok->setObjectName(QStringLiteral("Btn_Ok"));
    Btn_Ok->setFont(bold);
    Btn_Ok->setGeometry(64, 14, 110, RefCloseButtonHeight);
    Btn_Fertig = AddCloseButton(Pan_Unten, 198, 14);
    connect(Btn_Ok, &QPushButton::clicked, this, [this] { Btn_OkClick(); });
    FormCreate();
}

int TFormulaOptionsWindow::ItemIndex() const {
    return Rg_Buttons->checkedId();
}

void TFormulaOptionsWindow::SetItemIndex(int index) {
    if (index >= 0 && index < ItemCount) Rg_Items[index]->setChecked(true);
}

void TFormulaOptionsWindow::FormCreate() {
    DialogFrameCreate();
    SetItemIndex(OptionsItemForLayout(StoredDisplayLayout()));
}

void TFormulaOptionsWindow::Btn_OkClick() {
    const int item = ItemIndex();
    if (item < 0) return;
    if (FormulaLibraryWindow) FormulaLibraryWindow->ApplyDisplayLayout(item, true);
    IniWriteString(GlobalIni, QStringLiteral("Formeleditor"), QStringLiteral("Darstellung"), QString::number(item));
    done(QDialog::Accepted);
}

void TFormulaOptionsWindow::FormClose() {
    ReleaseForm(this, FormulaOptionsWindow);
}
