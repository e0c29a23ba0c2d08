#include "reference/BohrModel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QThread>

#include <cmath>
#include <numbers>

#include "frame/MessageWindow.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/AtomState.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "platform/AbPanel.h"
#include "platform/PaintBox.h"
#include "reference/AtomWindows.h"
#include "reference/ElectronConfig.h"

QPointer<TBohrModelWindow> BohrModelWindow;

const std::array<TBohrModelWindow::TShell, 7> TBohrModelWindow::ShellTable = {{
    {40, 4.0, 1},
    {60, 3.5, 3},
    {80, 3.0, 11},
    {100, 2.5, 29},
    {120, 2.0, 61},
    {140, 1.5, 93},
    {160, 1.0, 108},
}};

namespace {

const WindowRegistrar registerBohrModelWindow(QStringLiteral("BohrschesAtommodell1"),
                                              FormWindow(QStringLiteral("Bohr atomic model"), BohrModelWindow));

constexpr int FormNumber = 47;
constexpr int ListItemHeight = 13;
constexpr int ElectronRadiusPx = 4;
constexpr double Degree = std::numbers::pi / 180;
const QString StartCaption = QStringLiteral("&Start");
const QString StopCaption = QStringLiteral("&Stop");
const char* const Letters[] = {"K:", "L:", "M:", "N:", "O:", "P:", "Q:"};

int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}

} // namespace

TBohrModelWindow::TBohrModelWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm47"), parent) {
    SetOpenSimulation(FormNumber, this);
    AbPanel2 = AddPanel(2, QRect(30, 75, 442, 398));
    AbPanel1 = AddPanel(1, QRect(478, 75, 225, 398));
    PaintBox2 = MakeAtomSceneBox(AbPanel2, QRect(5, 5, 430, 386));
    Gb_AlleFormeln = MakeAtomGroupBox(AbPanel1, "Gb_AlleFormeln", QStringLiteral("Shells"), QRect(18, 15, 189, 138));
    for (int s = 0; s < 7; ++s) {
        auto* letter = new QLabel(QLatin1String(Letters[s]), Gb_AlleFormeln);
        letter->setObjectName(QStringLiteral("Label%1").arg(s + 1));
        letter->move(16, 16 + 16 * s);
        auto* count = new QLabel(Gb_AlleFormeln);
        count->setObjectName(QStringLiteral("Label%1").arg(s + 8));
        count->move(48, 16 + 16 * s);
        count->setMinimumWidth(30);
        ShellLetters[s] = letter;
        ShellCounts[s] = count;
    }
    GroupBox1 = MakeAtomGroupBox(AbPanel1, "GroupBox1", QStringLiteral("Elements"), QRect(18, 162, 189, 183));
    ListBox1 = MakeElementList(GroupBox1, QRect(16, 24, 153, 145), ListItemHeight);
    Btn_Sim = new QPushButton(StartCaption, AbPanel1);
    Btn_Sim->setObjectName(QStringLiteral("Btn_Sim"));
    Btn_Sim->setGeometry(19, 355, 90, 25);
    bsSkinButton2 = AddCloseButton(AbPanel1, 115, 355);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->hide();

    connect(Btn_Sim, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(bsSkinButton2, &QPushButton::clicked, this, [this] { bsSkinButton2Click(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    FormCreate();
}

TBohrModelWindow::~TBohrModelWindow() {
    ClearOpenSimulation(this);
}

void TBohrModelWindow::FormCreate() {
    CenterTitle();
    HandleSize = 8;
    SelectedHandle = 0;
    HandleCount = 0;
    PlotLeft = 7;
    PlotTop = 25;
    Stopped = true;
    {
        const QSignalBlocker block(ListBox1);
        ListBox1->setCurrentRow(TinIndex);
    }
    ShellCounts[0]->setText(QStringLiteral("1"));
    for (int s = 1; s < 7; ++s)
        ShellCounts[s]->setText(QStringLiteral("0"));
    SetUpFrameLayout();
}

void TBohrModelWindow::BitBtn1Click() {
    Stopped = !Stopped;
    Btn_Sim->setText(Stopped ? StartCaption : StopCaption);
    CheckBox1->setChecked(!Stopped);
    AnimationStep = 0;
    ElectronAngle.fill(0);
    ElectronRadius.fill(0);
    ElectronX.fill(0);
    ElectronY.fill(0);
    // The counts as the last drawing at rest wrote them.
    for (int s = 0; s < 7; ++s) {
        const int n = ShellCounts[s]->text().toInt();
        const TShell& shell = ShellTable[s];
        double angle = 0;
        for (int j = 1; j <= n; ++j) {
            angle += 360.0 / n;
            const int slot = shell.FirstSlot + j - 1;
            if (slot > ElectronSlots) break;
            ElectronAngle[slot] = angle;
            ElectronRadius[slot] = shell.RadiusPx * ScaleY;
        }
    }
    RunElectronAnimation();
}

void TBohrModelWindow::PlaceElectrons() {
    for (int s = 0; s < 7; ++s) {
        const TShell& shell = ShellTable[s];
        const int last = s + 1 < 7 ? ShellTable[s + 1].FirstSlot - 1 : ElectronSlots;
        for (int i = shell.FirstSlot; i <= last; ++i) {
            if (ElectronRadius[i] == 0) continue;
            const double a = (ElectronAngle[i] + AnimationStep * shell.StepDegrees) * Degree;
            ElectronX[i] = std::sin(a) * ElectronRadius[i] * ScaleX / ScaleY;
            ElectronY[i] = std::cos(a) * ElectronRadius[i];
        }
    }
}

void TBohrModelWindow::RunElectronAnimation() {
    const QPointer<TBohrModelWindow> self(this);
    while (!Stopped) {
        QCoreApplication::processEvents();
        if (!self || Stopped) return;
        PlaceElectrons();
        DrawSimulation(PaintBox2);
        AnimationStep += 1;
        QThread::msleep(FramePauseMs);
    }
}

void TBohrModelWindow::ListBox1Click() {
    Stopped = false;
    BitBtn1Click();
    DrawSimulation(PaintBox2);
}

void TBohrModelWindow::DrawBohrElectrons(TCanvas& Canvas, double OriginX, double OriginY) {
    const int position = ListBox1->currentRow();
    if (position < 0 || position >= ElementCount) return;
    const TElectronConfiguration& c = ElectronConfigurationTable()[position + 1];
    const auto drawShellElectrons = [&](int count, double radiusPx) {
        double angle = 0;
        for (int j = 1; j <= count; ++j) {
            angle += 360.0 / count;
            const double x = radiusPx * ScaleX * std::sin(angle * Degree);
            const double y = radiusPx * ScaleY * std::cos(angle * Degree);
            const int px = RoundHalfEven(OriginX + x / ScaleX);
            const int py = RoundHalfEven(OriginY - y / ScaleY);
            Canvas.Ellipse(px - ElectronRadiusPx, py - ElectronRadiusPx, px + ElectronRadiusPx, py + ElectronRadiusPx);
        }
    };
    for (int s = 0; s < 7; ++s)
        if (c.Shells[s + 1] > 0) drawShellElectrons(c.Shells[s + 1], ShellTable[s].RadiusPx);
    for (int s = 0; s < 7; ++s) {
        ShellCounts[s]->setText(QString::number(c.Shells[s + 1]));
        ShellCounts[s]->adjustSize();
    }
}

void TBohrModelWindow::bsSkinButton2Click() {
    Stopped = true;
    done(mrCancel);
}

void TBohrModelWindow::Schlieen1Click() {
    Stopped = true;
    TRefForm::Schlieen1Click();
}

bool TBohrModelWindow::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Escape) Stopped = true;
    return TRefForm::FormKeyDown(key, shift);
}

void TBohrModelWindow::FormClose() {
    Stopped = true;
    ClearOpenSimulation(this);
    ReleaseForm(this, BohrModelWindow);
}
