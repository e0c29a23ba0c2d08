#include "tools/VariableDefinition.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "frame/MessageWindow.h"
#include "frame/func_forms.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "platform/Fonts.h"
#include "tools/FormulaLibrary.h"
#include "tools/FormulaLibraryWindow.h"

QPointer<TVariableDefinitionWindow> VariableDefinitionWindow;

namespace {

const QString NameMask = QStringLiteral(">llllllll;0; ");
const QString ValueMask = QStringLiteral("#9999999,999999;1; ");
constexpr int NameDisplayTop = 26;
constexpr TColor Maroon = RGB(128, 0, 0);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

TVariableDefinitionWindow::TVariableDefinitionWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm126"), parent) {
    defineMode_ = DefineNewVariable;
    const QFont bold = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);
    GroupBox1 = new QGroupBox(QStringLiteral("Variable"), Pan_Oben);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFont(bold);
    GroupBox1->setGeometry(8, 8, 366, 124);
    Label1 = MakeLabel(GroupBox1, "Label1", QStringLiteral("Designation:"), 16, 30);
    Label2 = MakeLabel(GroupBox1, "Label2", QStringLiteral("Value:"), 16, 62);
    Label3 = MakeLabel(GroupBox1, "Label3", QStringLiteral("Text:"), 16, 94);
    Ed_Bez = new TMaskEdit(GroupBox1);
    Ed_Bez->setObjectName(QStringLiteral("Ed_Bez"));
    Ed_Bez->SetEditMask(NameMask);
    Ed_Bez->setGeometry(100, 28, 120, 21);
    Ed_Wert = new TMaskEdit(GroupBox1);
    Ed_Wert->setObjectName(QStringLiteral("Ed_Wert"));
    Ed_Wert->setGeometry(100, 60, 120, 21);
    Ed_Text = new QLineEdit(GroupBox1);
    Ed_Text->setObjectName(QStringLiteral("Ed_Text"));
    Ed_Text->setGeometry(100, 92, 250, 21);
    for (QWidget* edit :
         {static_cast<QWidget*>(Ed_Bez), static_cast<QWidget*>(Ed_Wert), static_cast<QWidget*>(Ed_Text)})
        edit->setFont(bold);

    Btn_Uebernehmen = new QPushButton(QStringLiteral("&Use"), Pan_Unten);
    Btn_Uebernehmen->setObjectName(QStringLiteral("Btn_Uebernehmen"));
    Btn_Uebernehmen->setFont(bold);
    Btn_Uebernehmen->setGeometry(70, 14, 110, RefCloseButtonHeight);
    Btn_Fertig = AddCloseButton(Pan_Unten, 204, 14);
    connect(Btn_Uebernehmen, &QPushButton::clicked, this, [this] { Btn_UebernehmenClick(); });
    Ed_Wert->installEventFilter(this);
    SelectAllOnEntry({Ed_Bez, Ed_Wert, Ed_Text});
    FormCreate();
}

void TVariableDefinitionWindow::FormCreate() {
    DialogFrameCreate();
    if (!defineMode_) {
        // The name is shown, not edited.
        Ed_Bez->SetEditMask(QString());
        Ed_Bez->setFrame(false);
        Ed_Bez->setReadOnly(true);
        Ed_Bez->setFocusPolicy(Qt::NoFocus);
        Ed_Bez->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 10, fsBold));
        // A style sheet: the skin's edit style would override a palette.
        Ed_Bez->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: %1; color: %2; }")
                                  .arg(toQColor(DialogControlColor).name(), toQColor(Maroon).name()));
        Ed_Bez->move(Ed_Bez->x(), NameDisplayTop);
    }
}

void TVariableDefinitionWindow::FormActivate() {
    SetNumberMasks({Ed_Wert}, ValueMask);
    if (defineMode_) {
        NormalizeMaskEdits({Ed_Wert});
        Ed_Bez->setFocus();
        return;
    }
    if (FormulaLibraryWindow) {
        const int i = FormulaLibraryWindow->SelectedVariable();
        if (i >= 0 && i < FormulaLibraryWindow->Library().Variables.size()) {
            const FormulaVariable& v = FormulaLibraryWindow->Library().Variables[i];
            Ed_Bez->SetText(v.Name.trimmed());
            Ed_Wert->SetText(v.Value.trimmed());
            Ed_Text->setText(v.Text.trimmed());
        }
    }
    NormalizeMaskEdits({Ed_Wert});
    Pan_Oben->setFocus();
}

bool TVariableDefinitionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Ed_Wert && event->type() == QEvent::FocusOut) Ed_WertExit();
    return TRefForm::eventFilter(watched, event);
}

void TVariableDefinitionWindow::Ed_BezEnter() {
    if (!defineMode_) Pan_Oben->setFocus();
}

void TVariableDefinitionWindow::Ed_WertExit() {
    NormalizeOnExit(Ed_Wert);
}

bool TVariableDefinitionWindow::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        if (focus == Ed_Text) {
            if (defineMode_)
                Ed_Bez->setFocus();
            else
                Ed_Wert->setFocus();
            return true;
        }
        if (focus == Ed_Bez || focus == Ed_Wert) {
            focusNextChild();
            return true;
        }
    }
    return TRefForm::FormKeyDown(key, shift);
}

void TVariableDefinitionWindow::Btn_UebernehmenClick() {
    if (!FieldTextsStorable({Ed_Bez, Ed_Wert, Ed_Text})) return;
    const QString name = Ed_Bez->Text().trimmed();
    if (IsReservedVariableName(name)) {
        ShowMsg(12, {}, mtError, 0);
        return;
    }
    if (!FormulaLibraryWindow) return;
    if (!NormalizeMaskEdits({Ed_Wert})) return;
    const QString value = RemoveBlanks(Ed_Wert->Text());
    if (defineMode_) {
        if (FindVariable(FormulaLibraryWindow->Library().Variables, name) >= 0) {
            ShowMsg(13, {name}, mtInformation, 0);
            return;
        }
        if (name.isEmpty()) {
            Ed_Bez->setFocus();
            return;
        }
        FormulaLibraryWindow->AddVariable({name, value, Ed_Text->text()});
    } else {
        const int i = FormulaLibraryWindow->SelectedVariable();
        if (i >= 0) FormulaLibraryWindow->ChangeVariable(i, value, Ed_Text->text().trimmed());
    }
    done(QDialog::Accepted);
}

void TVariableDefinitionWindow::FormClose() {
    ReleaseForm(this, VariableDefinitionWindow);
}
