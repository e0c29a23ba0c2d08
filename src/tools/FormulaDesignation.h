#pragma once
// The dialog "Formula designation": edits the designation of the formula selected in the formula library.
#include <QPointer>

#include "reference/RefFrame.h"

class QGroupBox;
class QLabel;
class QLineEdit;

class TFormulaDesignationWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TFormulaDesignationWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr; // "Designation:"
    QLineEdit* Ed_Text = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Fertig = nullptr;

    void FormCreate();
    void Btn_OkClick();
    void FormClose() override;
};

// The longest designation.
constexpr int DesignationMaxLength = 36;

extern QPointer<TFormulaDesignationWindow> FormulaDesignationWindow;
