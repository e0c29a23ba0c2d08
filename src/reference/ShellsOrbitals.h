#pragma once
// "Shells - Orbitals": one element's electron configuration as shells, as subshells in filling order, or as
// orbital boxes with spin arrows. The window writes the element into the painter's atom-diagram variables; the
// painter draws them.
#include <QPointer>

#include "reference/RefFrame.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTimer;

class TShellsOrbitalsWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TShellsOrbitalsWindow(QWidget* parent = nullptr);
    ~TShellsOrbitalsWindow() override;

    static constexpr int MercuryIndex = 79;

    AbPanel* AbPanel1 = nullptr;
    AbPanel* AbPanel2 = nullptr;
    PaintBox* PaintBox2 = nullptr;
    QGroupBox* Gb_AlleFormeln = nullptr;
    QRadioButton* RadioButton1 = nullptr; // shell model
    QRadioButton* RadioButton2 = nullptr; // orbital model
    QRadioButton* RadioButton3 = nullptr; // Pauli principle
    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* bsSkinButton2 = nullptr;
    QTimer* Timer2 = nullptr;

    void FormCreate();
    // Any click on the list or a view: the chosen element in the chosen view.
    void RadioButton1Click();
    void Timer2Timer();
    void FormClose() override;
};

extern QPointer<TShellsOrbitalsWindow> ShellsOrbitalsWindow;
