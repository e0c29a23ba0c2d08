#include "reference/SpaceGridStructures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_ini.h"
#include "frame/func_numbers.h"
#include "platform/AbPanel.h"
#include "platform/TabListBox.h"
#include "reference/LatticeControls.h"
#include "reference/LatticeEngine.h"
#include "reference/LatticeOptions.h"

QPointer<TSpaceGridStructuresWindow> SpaceGridStructuresWindow;

const char* const LatticeNames[14] = {"Hexagonal",
                                      "Face centered cubic",
                                      "Body centered cubic",
                                      "Primitive cubic",
                                      "Base centered monoclinic",
                                      "Simple monoclinic",
                                      "Base centered orthorhombic",
                                      "Primitive rhombohedral",
                                      "Face centered orthorhombic",
                                      "Body centered orthorhombic",
                                      "Primitive orthorhombic",
                                      "Body centered tetragonal",
                                      "Primitive tetragonal",
                                      "Triclinic"};

namespace {

const WindowRegistrar registerSpaceGridStructuresWindow(QStringLiteral("Raumgittermodelle1"),
                                                        RefFormWindow(SpaceGridStructuresWindow));

constexpr int PointTabWidth = 50;
constexpr int PointDecimals = 3;
constexpr int PointPrecision = 12;
constexpr int LatticeCaller = 113;
constexpr double ViewerRange = 2.0;
constexpr int ExampleFaceCentredCubic = 1;
constexpr int ExamplePrimitiveTetragonal = 12;
constexpr int LayoutMarker = 3;
const QString Section = QLatin1String(GitterSection);

// The preset layouts: everything else they set is the same for all eight.
struct PresetRow {
    bool ShowScaleText;
    TColor BackgroundColor, ObjectColor1, FrameFillColor, FrameColor;
    bool ShowCoordAxes;
    uint8_t FrameStyle;
};
constexpr PresetRow Presets[8] = {
    {true, 0x800000, 0x00FFFF, 0x808080, 0x000000, false, 3},
    {true, 0x000000, 0xFFFFFF, 0x808080, 0x000000, false, 3},
    {true, 0x800000, 0x000000, 0xC0C0C0, 0x000000, false, 3},
    {true, 0x800000, 0xFFFFFF, 0x800000, 0x000000, false, 3},
    {false, 0x800000, 0xFFFFFF, 0x0000FF, 0x000000, false, 3},
    {false, 0x800000, 0xFFFFFF, 0x800000, 0xFFFFFF, false, 2},
    {false, 0x800000, 0xFFFFFF, 0xFF0000, 0x000000, true, 3},
    {false, 0x800000, 0xFFFFFF, 0xFF0000, 0x000000, false, 0},
};
// Layouts 1 to 4 switch the axis values off again afterwards.
constexpr int LayoutsWithValues = 4;

} // namespace

TSpaceGridStructuresWindow::TSpaceGridStructuresWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm318"), parent) {
    AbPanel2 = AddPanel(2, QRect(32, 74, 673, 400));
    GroupBox3 = new QGroupBox(QStringLiteral("Presentation"), AbPanel2);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(8, 8, 250, 384);
    ListBox1 = new QListWidget(GroupBox3);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(10, 22, 230, 352);
    for (const char* name : LatticeNames)
        ListBox1->addItem(QLatin1String(name));

    ListBox2 = new TTabListBox(AbPanel2);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setGeometry(268, 16, 396, 292);
    ListBox2->SetTabWidth(PointTabWidth);

    GroupBox1 = new QGroupBox(QStringLiteral("Options"), AbPanel2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(268, 318, 160, 66);
    Chb_Text = new QCheckBox(QStringLiteral("Mark points"), GroupBox1);
    Chb_Text->setObjectName(QStringLiteral("Chb_Text"));
    Chb_Text->setGeometry(12, 28, 140, 20);

    Btn_Graph = new QPushButton(QStringLiteral("&Graph"), AbPanel2);
    Btn_Graph->setObjectName(QStringLiteral("Btn_Graph"));
    Btn_Graph->setGeometry(444, 340, 100, RefCloseButtonHeight);
    QFont bold = Btn_Graph->font();
    bold.setBold(true);
    Btn_Graph->setFont(bold);
    Btn_Fertig = AddCloseButton(AbPanel2, 556, 340);

    Beispiele1 = new QMenu(this);
    BeispielGraph = Beispiele1->addAction(QStringLiteral("Example &1"));
    Beispiel31 = Beispiele1->addAction(QStringLiteral("Example &2"));
    if (QAction* item = MenuItem(QStringLiteral("&Examples I"))) item->setMenu(Beispiele1);
    Beispiele2 = new QMenu(this);
    GraphAutosimulation1 = Beispiele2->addAction(QStringLiteral("Graph - &Simulation"));
    Beispiele2->addSeparator();
    for (int i = 0; i < 8; ++i) {
        GraphLayout[i] = Beispiele2->addAction(QStringLiteral("Graph - Layout &%1").arg(i + 1));
        connect(GraphLayout[i], &QAction::triggered, this, [this, i] { GraphLayoutClick(i + 1); });
    }
    if (QAction* item = MenuItem(QStringLiteral("E&xamples II"))) item->setMenu(Beispiele2);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Btn_GraphClick(); });
    connect(Chb_Text, &QCheckBox::toggled, this, [](bool on) { LatticeView.MarkPoints = on; });
    connect(Btn_Graph, &QPushButton::clicked, this, [this] { Btn_GraphClick(); });
    connect(BeispielGraph, &QAction::triggered, this, [this] { BeispielGraphClick(); });
    connect(Beispiel31, &QAction::triggered, this, [this] { Beispiel31Click(); });
    connect(GraphAutosimulation1, &QAction::triggered, this, [this] { GraphAutosimulation1Click(); });
    FormCreate();
}

void TSpaceGridStructuresWindow::FormCreate() {
    FrameCreate();
    LatticeView.SelectorOpen = true;
    LatticeView.ListingPoints = false;
    LatticeView.MarkPoints = false;
    PresetLayout = 0;
    {
        const QSignalBlocker block(ListBox1);
        ListBox1->setCurrentRow(0);
    }
    ListBox1Click();
}

void TSpaceGridStructuresWindow::ListBox1Click() {
    TLatticeViewState& v = LatticeView;
    v.ListingPoints = true;
    ListBox2->clear();
    ListBox2->addItem(QStringLiteral("Points\tX\tY\tZ"));
    ListBox2->addItem(QString());
    v.LatticeKind = uint8_t(std::max(0, ListBox1->currentRow()));
    BuildLatticeEdges(PaintBox1);
    for (int i = 0; i + 1 < int(LatticeEdges.size()); ++i) {
        const Edge3D& e = LatticeEdges[i];
        const int n = ListBox2->count() - 2;
        ListBox2->addItem(QStringLiteral("Point %1:\t%2\t%3\t%4")
                              .arg(n)
                              .arg(FixedText(e.x1, PointPrecision, PointDecimals),
                                   FixedText(e.y1, PointPrecision, PointDecimals),
                                   FixedText(e.z1, PointPrecision, PointDecimals)));
    }
    v.ListingPoints = false;
    LatticeEdges.clear();
}

void TSpaceGridStructuresWindow::Btn_GraphClick() {
    TLatticeViewState& v = LatticeView;
    v.AxisRange = ViewerRange;
    v.CaptionRange = ViewerRange;
    v.LatticeKind = uint8_t(std::max(0, ListBox1->currentRow()));
    v.LatticeMode = true;
    if (PresetLayout == 0) {
        // A missing or damaged key falls back to its default: the viewer always opens.
        v.FrameColor = ReadGitterColour(QStringLiteral("RahmenColor"));
        v.FrameColor2 = ReadGitterColour(QStringLiteral("RahmenColor2"));
        v.FrameFillColor = ReadGitterColour(QStringLiteral("RahmenFillColor"));
        v.FrameTextColor = ReadGitterColour(QStringLiteral("TextColor"));
        v.ShowScaleText = IniReadFlag(GraphIni, Section, QStringLiteral("Textshow"));
        if (v.LatticeExample) {
            v.BackgroundColor = DefaultBackgroundColor;
            v.ScaleColor = DefaultScaleColor;
            v.ObjectColor1 = DefaultObjectColor1;
            v.FrameFillColor = DefaultFrameFillColor;
            v.FrameColor = DefaultFrameColor;
            v.FrameColor2 = DefaultFrameColor2;
            v.FrameTextColor = DefaultFrameTextColor;
            if (!v.LatticeAutoSim) {
                v.FrameVisible = true;
                v.ShowMainAxes = false;
                v.ShowCoordAxes = true;
                v.FrameStyle = 3;
            }
        } else {
            v.ScaleColor = ReadGitterColour(QStringLiteral("SkalColor"));
            v.BackgroundColor = ReadGitterColour(QStringLiteral("HintergrundColor"));
            v.ObjectColor1 = ReadGitterColour(QStringLiteral("ObjektColor1"));
            if (!v.LatticeAutoSim) {
                v.ShowMainAxes = IniReadFlag(GraphIni, Section, QStringLiteral("HA"));
                v.ShowCoordAxes = IniReadFlag(GraphIni, Section, QStringLiteral("Scal"));
                v.FrameStyle = ReadGitterFrameStyle();
                v.FrameVisible = v.FrameStyle != 0;
            }
        }
    }
    v.Graph3DCaller = LatticeCaller;
    EnsureForm(LatticeControlsWindow);
    ShowForm(LatticeControlsWindow, 1);
}

void TSpaceGridStructuresWindow::RunExample(int kind) {
    LatticeView.LatticeExample = true;
    Chb_Text->setChecked(false);
    // Selecting the example's lattice refills the point list, so list, points and picture show one lattice.
    ListBox1->setCurrentRow(kind);
    Btn_GraphClick();
}

void TSpaceGridStructuresWindow::BeispielGraphClick() {
    RunExample(ExampleFaceCentredCubic);
}

void TSpaceGridStructuresWindow::Beispiel31Click() {
    RunExample(ExamplePrimitiveTetragonal);
}

void TSpaceGridStructuresWindow::GraphAutosimulation1Click() {
    TLatticeViewState& v = LatticeView;
    v.LatticeExample = true;
    Chb_Text->setChecked(false);
    v.LatticeAutoSim = true;
    v.ShowMainAxes = false;
    v.ShowCoordAxes = true;
    v.FrameStyle = 3;
    v.FrameVisible = true;
    v.LatticeAutoStart = true;
    BeispielGraphClick();
    v.LatticeAutoStart = false;
    v.LatticeAutoSim = false;
}

void TSpaceGridStructuresWindow::GraphLayoutClick(int layout) {
    if (layout < 1 || layout > 8) return;
    const PresetRow& p = Presets[layout - 1];
    TLatticeViewState& v = LatticeView;
    PresetLayout = LayoutMarker;
    v.ScaleColor = 0xFFFFFF;
    v.FrameColor2 = 0x000000;
    v.FrameTextColor = 0xFFFFFF;
    v.ShowMainAxes = false;
    v.ShowScaleText = p.ShowScaleText;
    v.BackgroundColor = p.BackgroundColor;
    v.ObjectColor1 = p.ObjectColor1;
    v.FrameFillColor = p.FrameFillColor;
    v.FrameColor = p.FrameColor;
    v.ShowCoordAxes = p.ShowCoordAxes;
    v.FrameStyle = p.FrameStyle;
    v.FrameVisible = p.FrameStyle != 0;
    BeispielGraphClick();
    PresetLayout = 0;
    if (layout <= LayoutsWithValues) v.ShowScaleText = false;
}

void TSpaceGridStructuresWindow::FormClose() {
    LatticeView.SelectorOpen = false;
    LatticeView.MarkPoints = false;
    ReleaseForm(this, SpaceGridStructuresWindow);
}
