#pragma once
// "Options - Non linear scaling": the options dialog of the graph window while x and y have independent
// ranges (the program's NonLinearAxes == false). The twin of TLinearScalingOptionsWindow, whose unit holds the shared
// part.
#include <QPointer>

#include "analysis/LinearScalingOptions.h"

class TNonLinearScalingOptionsWindow : public GraphOptionsDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1949;

    explicit TNonLinearScalingOptionsWindow(QWidget* parent = nullptr);
    void FormCreate();

    QLabel* Lbl_XL = nullptr;
    QLabel* Lbl_XR = nullptr;
    QLabel* Lbl_YU = nullptr;
    QLabel* Lbl_YO = nullptr;
    TMaskEdit* Ed_Li = nullptr;  // XL
    TMaskEdit* Ed_Re = nullptr;  // XR
    TMaskEdit* Ed_Unt = nullptr; // YU
    TMaskEdit* Ed_Ob = nullptr;  // YO

protected:
    std::optional<WorldView> ReadRange() override;
    void ApplyRange(const WorldView& view) override;
    void FillRange() override;
};

extern QPointer<TNonLinearScalingOptionsWindow> NonLinearScalingOptionsWindow;
