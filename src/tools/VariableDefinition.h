#pragma once
// The dialog "Definition of variables": defines a new variable of the formula library or changes the value and
// text of the selected one (DefineNewVariable tells which).
#include <QPointer>

#include "reference/RefFrame.h"

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QShowEvent;
class TMaskEdit;

class TVariableDefinitionWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TVariableDefinitionWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr; // "Designation:"
    QLabel* Label2 = nullptr; // "Value:"
    QLabel* Label3 = nullptr; // "Text:"
    TMaskEdit* Ed_Bez = nullptr;
    TMaskEdit* Ed_Wert = nullptr;
    QLineEdit* Ed_Text = nullptr;
    QPushButton* Btn_Uebernehmen = nullptr;
    QPushButton* Btn_Fertig = nullptr;

    // The mode the dialog was opened in.
    bool DefineMode() const { return defineMode_; }

    void FormCreate();
    void FormActivate() override;
    void Btn_UebernehmenClick();
    void Ed_BezEnter();
    void Ed_WertExit();
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void FormClose() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool defineMode_ = true;
};

extern QPointer<TVariableDefinitionWindow> VariableDefinitionWindow;
