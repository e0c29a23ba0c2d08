#pragma once
// The dialog "Options - formula library": which lists the library window shows.
#include <QPointer>

#include "reference/RefFrame.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

class TFormulaOptionsWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TFormulaOptionsWindow(QWidget* parent = nullptr);

    QLabel* StaticText1 = nullptr; // "Show"
    QGroupBox* Rg_Einstellung = nullptr;
    QButtonGroup* Rg_Buttons = nullptr;
    QRadioButton* Rg_Items[4] = {};
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Fertig = nullptr;

    // The selected item, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);

    void FormCreate();
    void Btn_OkClick();
    void FormClose() override;
};

// The item of the options dialog for a stored layout: 0 to 3 themselves, 4 to 6 the last item, -1 for none.
int OptionsItemForLayout(int layout);

extern QPointer<TFormulaOptionsWindow> FormulaOptionsWindow;
