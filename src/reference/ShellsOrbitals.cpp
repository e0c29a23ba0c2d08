#include "reference/ShellsOrbitals.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "frame/MessageWindow.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "platform/AbPanel.h"
#include "platform/PaintBox.h"
#include "reference/AtomWindows.h"
#include "reference/ElectronConfig.h"

QPointer<TShellsOrbitalsWindow> ShellsOrbitalsWindow;

namespace {

const WindowRegistrar registerShellsOrbitalsWindow(QStringLiteral("SchalenundOrbitalbelegung1"),
                                                   FormWindow(QStringLiteral("Shells - Orbitals"),
                                                              ShellsOrbitalsWindow));

constexpr int FormNumber = 43;
constexpr int RepaintMs = 1000;
constexpr int ListItemHeight = 13;

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QLatin1String(name));
    radio->move(10, top);
    radio->adjustSize();
    return radio;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

TShellsOrbitalsWindow::TShellsOrbitalsWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm43"), parent) {
    SetOpenSimulation(FormNumber, this);
    AbPanel2 = AddPanel(2, QRect(30, 75, 457, 399));
    AbPanel1 = AddPanel(1, QRect(496, 75, 209, 399));
    PaintBox2 = MakeAtomSceneBox(AbPanel2, QRect(5, 5, 445, 388));
    PaintBox2->OnPaint = [this] { Timer2Timer(); };
    Gb_AlleFormeln = MakeAtomGroupBox(AbPanel1, "Gb_AlleFormeln", QStringLiteral("Selection"), QRect(14, 15, 181, 106));
    RadioButton1 = MakeRadio(Gb_AlleFormeln, "RadioButton1", QStringLiteral("Shell model"), 24);
    RadioButton2 = MakeRadio(Gb_AlleFormeln, "RadioButton2", QStringLiteral("Orbital model"), 48);
    RadioButton3 = MakeRadio(Gb_AlleFormeln, "RadioButton3", QStringLiteral("Pauli principle"), 72);
    RadioButton1->setChecked(true);
    GroupBox1 = MakeAtomGroupBox(AbPanel1, "GroupBox1", QStringLiteral("Element"), QRect(14, 130, 181, 215));
    ListBox1 = MakeElementList(GroupBox1, QRect(16, 24, 153, 158), ListItemHeight);
    Label1 = MakeLabel(GroupBox1, "Label1", QStringLiteral("Atomic number:"), 16, 192);
    Label2 = MakeLabel(GroupBox1, "Label2", QString(), 16, 192);
    PlaceAfterCaption(Label2, Label1);
    bsSkinButton2 = AddCloseButton(AbPanel1, 50, 355);
    Timer2 = new QTimer(this);
    Timer2->setInterval(RepaintMs);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });

    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3})
        connect(radio, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { RadioButton1Click(); });
    FormCreate();
    Timer2->start();
}

TShellsOrbitalsWindow::~TShellsOrbitalsWindow() {
    ClearOpenSimulation(this);
}

void TShellsOrbitalsWindow::FormCreate() {
    ApplyPanelGradients({PaintBox2}, {AbPanel2});
    CenterTitle();
    HandleSize = 8;
    SelectedHandle = 0;
    HandleCount = 0;
    PlotLeft = 12;
    PlotTop = 25;
    SetUpFrameLayout();
    {
        const QSignalBlocker block(ListBox1);
        ListBox1->setCurrentRow(MercuryIndex);
    }
    RadioButton1Click();
}

void TShellsOrbitalsWindow::RadioButton1Click() {
    const int position = ListBox1->currentRow();
    Label2->setText(QString::number(position + 1));
    Label2->adjustSize();
    const TAtomView view = RadioButton2->isChecked()   ? TAtomView::Orbitals
                           : RadioButton3->isChecked() ? TAtomView::Pauli
                                                       : TAtomView::Shells;
    WriteAtomDiagram(position, view);
    DrawSimulation(PaintBox2);
}

void TShellsOrbitalsWindow::Timer2Timer() {
    DrawSimulation(PaintBox2);
}

void TShellsOrbitalsWindow::FormClose() {
    Timer2->stop();
    ClearOpenSimulation(this);
    ReleaseForm(this, ShellsOrbitalsWindow);
}
