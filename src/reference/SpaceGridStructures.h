#pragma once
// "Space grid structures": the 14 Bravais lattices, the points of the chosen cell as a table, and the 3-D
// viewer for it with the saved display options, an example set or one of eight preset layouts.
#include <QPointer>

#include "reference/RefFrame.h"

class AbPanel;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QMenu;
class TTabListBox;

// The lattice list, position = lattice kind.
extern const char* const LatticeNames[14];

class TSpaceGridStructuresWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TSpaceGridStructuresWindow(QWidget* parent = nullptr);

    AbPanel* AbPanel2 = nullptr;
    QGroupBox* GroupBox3 = nullptr; // "Presentation"
    QListWidget* ListBox1 = nullptr;
    TTabListBox* ListBox2 = nullptr;
    QGroupBox* GroupBox1 = nullptr; // "Options"
    QCheckBox* Chb_Text = nullptr;  // "Mark points"
    QPushButton* Btn_Graph = nullptr;
    QPushButton* Btn_Fertig = nullptr;
    QMenu* Beispiele1 = nullptr;
    QMenu* Beispiele2 = nullptr;
    QAction* BeispielGraph = nullptr;
    QAction* Beispiel31 = nullptr;
    QAction* GraphAutosimulation1 = nullptr;
    QAction* GraphLayout[8] = {};

    // Non-zero while a preset layout runs: "&Graph" then keeps the options it set.
    uint8_t PresetLayout = 0;

    void FormCreate();
    void ListBox1Click();
    void Btn_GraphClick();
    void BeispielGraphClick();
    void Beispiel31Click();
    void GraphAutosimulation1Click();
    // Layout 1 .. 8.
    void GraphLayoutClick(int layout);
    void FormClose() override;

private:
    // An example: the kind selected (the point list stays), then "&Graph".
    void RunExample(int kind);
};

extern QPointer<TSpaceGridStructuresWindow> SpaceGridStructuresWindow;
