#include "tools/FormulaDesignation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "frame/func_forms.h"
#include "platform/Fonts.h"
#include "tools/FormulaLibrary.h"
#include "tools/FormulaLibraryWindow.h"

QPointer<TFormulaDesignationWindow> FormulaDesignationWindow;

TFormulaDesignationWindow::TFormulaDesignationWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm127"), parent) {
    const QFont bold = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);
    GroupBox1 = new QGroupBox(QStringLiteral("Formula designation"), Pan_Oben);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFont(bold);
    GroupBox1->setGeometry(8, 6, 414, 64);
    Label1 = new QLabel(QStringLiteral("Designation:"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(12, 30);
    Label1->adjustSize();
    // Any text: blanks, brackets and dots belong in a designation.
    Ed_Text = new QLineEdit(GroupBox1);
    Ed_Text->setObjectName(QStringLiteral("Ed_Text"));
    Ed_Text->setMaxLength(DesignationMaxLength);
    Ed_Text->setFont(bold);
    Ed_Text->setGeometry(96, 27, 306, 21);

    Btn_Ok = new QPushButton(QStringLiteral("&OK"), Pan_Unten);
    Btn_Ok->setObjectName(QStringLiteral("Btn_Ok"));
    Btn_Ok->setFont(bold);
    Btn_Ok->setGeometry(94, 14, 110, RefCloseButtonHeight);
    Btn_Fertig = AddCloseButton(Pan_Unten, 228, 14);
    connect(Btn_Ok, &QPushButton::clicked, this, [this] { Btn_OkClick(); });
    FormCreate();
}

void TFormulaDesignationWindow::FormCreate() {
    DialogFrameCreate();
    if (!FormulaLibraryWindow) return;
    const int i = FormulaLibraryWindow->SelectedFormula();
    if (i >= 0 && i < FormulaLibraryWindow->Library().Formulas.size())
        Ed_Text->setText(FormulaLibraryWindow->Library().Formulas[i].Designation);
}

void TFormulaDesignationWindow::Btn_OkClick() {
    if (!FieldTextsStorable({Ed_Text})) return;
    if (FormulaLibraryWindow) {
        const int i = FormulaLibraryWindow->SelectedFormula();
        if (i >= 0) {
            FormulaLibraryWindow->SetFormulaDesignation(i, Ed_Text->text());
            FormulaLibraryWindow->Lbl_Text_Unten->setText(
                QStringLiteral("Text:  ") + DesignationText(FormulaLibraryWindow->Library().Formulas[i].Designation));
        }
    }
    done(QDialog::Accepted);
}

void TFormulaDesignationWindow::FormClose() {
    ReleaseForm(this, FormulaDesignationWindow);
}
