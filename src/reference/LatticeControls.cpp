/*
 * Runs the control panel of the 3D lattice view: buttons, keys and a timer pick an action that
 * scales, turns or shifts the edge lists (frame, cube, scale axes and, for the lattice caller, the
 * lattice) and repaint them into LatticeViewWindow. The window shares state with the rest of the
 * program through the file globals and the LatticeView struct, whose hooks FormCreate installs and
 * FormClose and the destructor clear. The first paint of the view goes through BitBtn13Click,
 * which builds the edges via Button1Click and marks the loop started. After that SetAction changes
 * ViewAction, and UpdateTimer runs ViewTimer only while the loop runs, an action is set and
 * LoopStarted holds. Each tick applies one step and composes a new picture, and every shown
 * picture is copied into SavedPicture for the clipboard and for saving.
 */
#include "reference/LatticeControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "platform/Bitmap.h"
#include "platform/Fonts.h"
#include "platform/PaintBox.h"
#include "platform/PictureFiles.h"
#include "platform/WindowPlacement.h"
#include "reference/LatticeEngine.h"
#include "reference/LatticeOptions.h"
#include "reference/LatticeView.h"

QPointer<TLatticeControlsWindow> LatticeControlsWindow;

// FormCreate resets all of these; BitBtn14Click and FormClose clear ViewLoopRunning, which makes
// the next tick stop the timer.
bool ViewLoopRunning = false;
// True from FormCreate until BitBtn13Click first runs; while it holds, Chb_TextClick and
// ScrollBar1Change do nothing.
bool FirstActivation = false;
// Toggled by Btn_SimClick; while on, a rotation keeps running after its button or key is released.
bool AnimationOn = false;
// Cleared during RedrawIdle and while a latched rotation runs; Button1Click builds the lattice
// edges only while it is set.
bool ViewIdle = true;
// Once set, Button1Click skips rebuilding the edges; only a click of Button1 clears it.
bool ViewBuilt = false;
// The action each tick applies; ViewNone stops the timer at the next UpdateTimer.
int ViewAction = ViewNone;

// When set, Speichern1Click asks it for the file name in place of the file dialog; it may change
// the filter index it is passed.
std::function<QString(int& filterIndex)> TLatticeControlsWindow::SaveDialogHook;

namespace {

// Tall enough for the whole "Stretch y :" row, so that the panel lies wholly on the screen.
constexpr int ClientWidth = 205;
constexpr int ClientHeight = 294;
// Rotation divisor and Scr_Winkel value used when the lattice starts on its own.
constexpr int AutoStartDivisor = 5;
// Graph3DCaller value for which the lattice edges are built, moved and drawn.
constexpr int LatticeCaller = 113;
// Each tick of a held zoom scales by 1 %, in or out.
constexpr double ZoomInFactor = 1.01;
constexpr double ZoomOutFactor = 0.99;
// Near and far shifts move 5 units per tick, the other shifts 1.
constexpr int ShiftNearFar = 5;
const QString ButtonStyle = QStringLiteral(
    "QPushButton { font-weight: bold; border: 1px solid #404040; padding: 0px; "
    "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #F0F0F0, stop:1 #696969); }"
    "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #696969, stop:1 #F0F0F0); }");
// Description and pattern pairs separated by '|'; Speichern1Click keeps only the descriptions at
// the even positions.
const QString SaveFilter = QStringLiteral("Bitmap (*.bmp)|*.BMP|GIF (*.gif)|*.gif|JPG (*.jpg)|*.jpg|"
                                          "Metafile-Format (*.wmf)|*.wmf");

// Button number of each action (BitBtn15 and 16 shift towards and away from the viewer).
constexpr int ButtonOfAction[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16};

// Relies on the turn actions forming one contiguous range from ViewTurnZPlus to ViewTurnXMinus.
bool IsRotation(int action) {
    return action >= ViewTurnZPlus && action <= ViewTurnXMinus;
}

// A magnifier with a plus or a minus: the zoom buttons' glyphs.
QIcon ZoomGlyph(bool in) {
    // Draws a lens circle with a diagonal handle and a horizontal bar, plus a vertical bar for the
    // zoom-in glyph.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 2, 11, 11));
    p.drawLine(QPointF(12, 12), QPointF(18, 18));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
    if (in) p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
    return QIcon(pixmap);
}

QFrame* MakeBevel(QWidget* parent, const QRect& r) {
    auto* bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(r);
    return bevel;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    // Sizing to the text makes the geometry's right edge usable for placing the next label, as
    // done for Lbl_Stat.
    label->adjustSize();
    return label;
}

} // namespace

TLatticeControlsWindow::TLatticeControlsWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm42"), parent) {
    setFixedSize(ClientWidth, ClientHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(14606302));
    setPalette(pal);

    Bevel4 = MakeBevel(this, QRect(4, 4, 100, 120));
    Bevel3 = MakeBevel(this, QRect(108, 4, 93, 120));
    Bevel2 = MakeBevel(this, QRect(4, 128, 197, 34));
    Bevel1 = MakeBevel(this, QRect(4, 166, 197, 54));
    Bevel5 = MakeBevel(this, QRect(4, 224, 197, 22));
    Bevel6 = MakeBevel(this, QRect(4, 250, 197, 40));

    struct ButtonPlace {
        int Number;
        const char* Caption;
        QRect Bounds;
    };
    // Rows X, Y and Z of the turns, the cross of shifts with the two diagonals (towards and away).
    const ButtonPlace places[] = {
        {1, "", QRect(10, 9, 40, 26)},          {2, "", QRect(58, 9, 40, 26)},
        {7, "+", QRect(10, 40, 28, 22)},        {8, "-", QRect(70, 40, 28, 22)},
        {5, "+", QRect(10, 66, 28, 22)},        {6, "-", QRect(70, 66, 28, 22)},
        {3, "+", QRect(10, 92, 28, 22)},        {4, "-", QRect(70, 92, 28, 22)},
        {9, "\u2191", QRect(141, 12, 28, 24)},  {16, "\u2197", QRect(170, 12, 28, 24)},
        {10, "\u2190", QRect(112, 46, 28, 24)}, {11, "\u2192", QRect(170, 46, 28, 24)},
        {15, "\u2199", QRect(112, 80, 28, 24)}, {12, "\u2193", QRect(141, 80, 28, 24)},
    };
    // BitBtn is indexed by the button number, so the gaps 13 and 14 stay unused here.
    for (const ButtonPlace& place : places) {
        auto* button = new QPushButton(QString::fromUtf8(place.Caption), this);
        button->setObjectName(QStringLiteral("BitBtn%1").arg(place.Number));
        button->setGeometry(place.Bounds);
        button->setStyleSheet(ButtonStyle);
        button->setFocusPolicy(Qt::NoFocus);
        BitBtn[place.Number] = button;
    }
    BitBtn[1]->setIcon(ZoomGlyph(true));
    BitBtn[2]->setIcon(ZoomGlyph(false));
    // Each action button starts its action on press and ends or latches it on release, through
    // ActionButtonDown and ActionButtonUp.
    for (int action = ViewZoomIn; action <= ViewShiftFar; ++action) {
        QPushButton* button = BitBtn[ButtonOfAction[action]];
        connect(button, &QPushButton::pressed, this, [this, action] { ActionButtonDown(action); });
        connect(button, &QPushButton::released, this, [this, action] { ActionButtonUp(action); });
    }
    Lbl_1 = MakeLabel(this, QStringLiteral("X"), 50, 43, true);
    Lbl_2 = MakeLabel(this, QStringLiteral("Y"), 50, 69, true);
    Lbl_3 = MakeLabel(this, QStringLiteral("Z"), 50, 95, true);

    BitBtn14 = new QPushButton(QStringLiteral("Close"), this);
    BitBtn14->setObjectName(QStringLiteral("BitBtn14"));
    BitBtn14->setGeometry(10, 133, 88, 24);
    Button1 = new QPushButton(QStringLiteral("Origin"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(108, 133, 88, 24);

    Chb_Text = new QCheckBox(QStringLiteral("Scaling"), this);
    Chb_Text->setObjectName(QStringLiteral("Chb_Text"));
    Chb_Text->setGeometry(10, 170, 90, 18);
    Label1 = MakeLabel(this, QStringLiteral("v:"), 10, 197);
    Scr_Winkel = new QScrollBar(Qt::Horizontal, this);
    Scr_Winkel->setObjectName(QStringLiteral("Scr_Winkel"));
    Scr_Winkel->setGeometry(26, 196, 76, 16);
    // Its value becomes RotationDivisor in Button1Click and on every tick.
    Scr_Winkel->setRange(1, 10);
    Scr_Winkel->setValue(1);
    Btn_Sim = new QPushButton(QStringLiteral("Simul. start"), this);
    Btn_Sim->setObjectName(QStringLiteral("Btn_Sim"));
    Btn_Sim->setGeometry(108, 169, 88, 22);
    Btn_Option = new QPushButton(QStringLiteral("Options"), this);
    Btn_Option->setObjectName(QStringLiteral("Btn_Option"));
    Btn_Option->setGeometry(108, 194, 88, 22);

    Label2 = MakeLabel(this, QStringLiteral("Simulation state: "), 10, 228);
    // Right after the caption, whose width depends on the font.
    Lbl_Stat = MakeLabel(this, QStringLiteral("inactive"), Label2->geometry().right() + 1, 228, true);
    Lbl_Stat->setStyleSheet(QStringLiteral("color: red;"));
    Lbl_Stat->setMinimumWidth(80);

    Label3 = MakeLabel(this, QStringLiteral("Stretch y :"), 10, 256);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setGeometry(84, 255, 112, 16);
    // Its value, 100 at first, is copied to LatticeView.StretchPosition whenever it changes.
    ScrollBar1->setRange(0, 200);
    ScrollBar1->setValue(100);

    for (QPushButton* b : {BitBtn14, Button1, Btn_Sim, Btn_Option})
        b->setStyleSheet(ButtonStyle);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    DarstellunginZwischenablagekopieren1 = PopupMenu1->addAction(QStringLiteral("Copy to clipboard"));
    PopupMenu1->addSeparator();
    Speichern1 = PopupMenu1->addAction(QStringLiteral("Save graphic"));
    PopupMenu1->addSeparator();
    Bedienflcheausblenden1 =
        PopupMenu1->addAction(QStringLiteral("Hide control panel <Del> (show it again with <Ins>)"));
    connect(DarstellunginZwischenablagekopieren1, &QAction::triggered, this,
            [this] { DarstellunginZwischenablagekopieren1Click(); });
    connect(Speichern1, &QAction::triggered, this, [this] { Speichern1Click(); });
    connect(Bedienflcheausblenden1, &QAction::triggered, this, [this] { Bedienflcheausblenden1Click(); });

    // Started and stopped only through UpdateTimer.
    ViewTimer = new QTimer(this);
    ViewTimer->setInterval(ViewFrameInterval);
    connect(ViewTimer, &QTimer::timeout, this, [this] { ViewTick(); });

    connect(BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
    // Passing Button1 as sender makes Button1Click rebuild the edges and stop a running animation.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Btn_Sim, &QPushButton::clicked, this, [this] { Btn_SimClick(); });
    connect(Btn_Option, &QPushButton::clicked, this, [this] { Btn_OptionClick(); });
    connect(Chb_Text, &QCheckBox::clicked, this, [this] { Chb_TextClick(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });

    FormCreate();
}

TLatticeControlsWindow::~TLatticeControlsWindow() {
    // Never leave hooks into a window that is gone.
    LatticeView.RedrawView = nullptr;
    LatticeView.ScalingChanged = nullptr;
    LatticeView.CaptionsChanged = nullptr;
    LatticeView.RepaintView = nullptr;
    LatticeView.ShowControlPanel = nullptr;
}

// Called once from the constructor. It resets the shared state, installs the LatticeView hooks,
// then opens the view window and places the panel. SavedPicture is created only after the view
// window exists, because its size is taken from the paint box.
void TLatticeControlsWindow::FormCreate() {
    ZoomStepCount = 0;
    FirstActivation = true;
    // Autostart turns with divisor 5, otherwise with 1; both the variable and the scroll bar are
    // set so that the next tick reads the same value.
    if (LatticeView.LatticeAutoStart) {
        RotationDivisor = AutoStartDivisor;
        Scr_Winkel->setValue(AutoStartDivisor);
    } else {
        RotationDivisor = 1;
        Scr_Winkel->setValue(1);
    }
    ViewIdle = true;
    LatticeView.LoopStarted = false;
    AnimationOn = false;
    ViewAction = ViewNone;
    ViewBuilt = false;
    ViewLoopRunning = false;
    LatticeView.StretchPosition = ScrollBar1->value();

    LatticeView.RedrawView = [this] { RedrawIdle(); };
    LatticeView.ScalingChanged = [this] {
        Chb_Text->setChecked(LatticeView.ShowScaleText);
        Chb_TextClick();
    };
    LatticeView.CaptionsChanged = [this] { UpdateViewCaption(); };
    LatticeView.RepaintView = [] {
        if (LatticeViewWindow) LatticeViewWindow->ApplyBackgroundColor();
    };
    LatticeView.ShowControlPanel = [this] { FadeIn(); };

    EnsureForm(LatticeViewWindow);
    // The first paint, while LoopStarted is false, builds and starts everything through
    // BitBtn13Click; later paints only redraw.
    LatticeViewWindow->OnViewPaint = [this] {
        if (!LatticeView.LoopStarted)
            BitBtn13Click();
        else
            RedrawIdle();
    };
    ShowForm(LatticeViewWindow, 0);
    // Placed before it is shown: a window the code has placed is kept there, not centred over the picture.
    PlaceInCorner();
    // SavedPicture keeps the paint box size it had here; ShowPicture's Assign gives it each new
    // picture.
    const QSize pictureSize = LatticeViewWindow->PaintBox1->size();
    SavedPicture = std::make_unique<Bitmap>(pictureSize.width(), pictureSize.height());
    UpdateViewCaption();
}

// Program-driven shows put the panel back in the corner; spontaneous shows from the window system
// keep its position.
void TLatticeControlsWindow::showEvent(QShowEvent* event) {
    TRefForm::showEvent(event);
    if (event->spontaneous()) return;
    // The frame's centring on showing is undone.
    PlaceInCorner();
}

// Moves the panel to the bottom-right corner of the screen's available area, outer frame included.
// Example: with an area right edge of 1919 and an outer width of 215, x becomes 1920 - 215 = 1705.
void TLatticeControlsWindow::PlaceInCorner() {
    // The frame counted also before the window manager has drawn it.
    if (QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        const QSize outer = size().grownBy(KnownFrameMargins());
        move(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
    }
    // This corner becomes the home position that FadeIn returns to.
    LatticeView.PanelLeft = x();
    LatticeView.PanelTop = y();
}

void TLatticeControlsWindow::UpdateViewCaption() {
    setWindowTitle(QStringLiteral("3D-Graphics"));
    if (!LatticeViewWindow) return;
    const double r = LatticeView.CaptionRange;
    const QString range = FixedText(r, 10, 3);
    QString caption;
    // With coordinate axes the caption adds the range and a unit of 2r/40, the range split into 40
    // units; for r = 10 one unit is 0.5.
    if (LatticeView.ShowCoordAxes)
        caption = QStringLiteral("3D - Graphics  Space grid structures   -") + range +
                  QStringLiteral(" <= X, Y, Z <= ") + range + QStringLiteral("    1 unit = ") +
                  FixedText(2 * r / 40, 10, 3);
    else if (LatticeView.FrameStyle != 0)
        caption = QStringLiteral("3D-Graphics -  Space grid structures   -") + range +
                  QStringLiteral(" <= X, Y, Z <= ") + range;
    else
        caption = QStringLiteral("3D-Graphics -  Space grid structures  ");
    LatticeViewWindow->setWindowTitle(caption);
}

void TLatticeControlsWindow::FormActivate() {
    // While the options window is open (its CloseOptions hook is set), coming back to the panel
    // redraws the view.
    if (LatticeView.CloseOptions) RedrawIdle();
    // PanelAwayLeft marks a faded-out panel; storing that x would lose the home position.
    if (x() != PanelAwayLeft && isVisible()) {
        LatticeView.PanelLeft = x();
        LatticeView.PanelTop = y();
    }
    ShowScalingBox();
}

void TLatticeControlsWindow::ShowScalingBox() {
    // The scaling box only applies to frame style 3.
    Chb_Text->setVisible(LatticeView.FrameStyle == 3);
    Chb_Text->setChecked(LatticeView.ShowScaleText);
}

// Sizes the bitmap to the paint box, or 0 by 0 without a view window, and fills it with the
// background colour.
void TLatticeControlsWindow::NewPicture(Bitmap& bitmap) const {
    const QSize size = LatticeViewWindow ? LatticeViewWindow->PaintBox1->size() : QSize(0, 0);
    bitmap.SetSize(size.width(), size.height());
    ::Canvas& c = bitmap.Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = LatticeView.BackgroundColor;
    c.FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
}

// Also keeps a copy of the picture, which the clipboard and save commands use.
void TLatticeControlsWindow::ShowPicture(const Bitmap& bitmap) {
    if (!LatticeViewWindow) return;
    LatticeViewWindow->PaintBox1->Canvas().Draw(0, 0, bitmap);
    if (SavedPicture) SavedPicture->Assign(bitmap);
}

// Draws a still picture at the start scale. Edges are built only when ViewBuilt is false. Frame
// style 1 or 3 is drawn filled in FrameColor or FrameColor2, and style 2 as the cube outline, only
// if the frame is visible. The axes and the lattice follow. A sender of Button1 forces a rebuild
// and stops the animation; nullptr only redraws.
void TLatticeControlsWindow::Button1Click(QObject* sender) {
    TLatticeViewState& v = LatticeView;
    ViewScale = ViewScaleStart;
    ZoomStepCount = 0;
    if (sender == Button1) ViewBuilt = false;
    RotationDivisor = uint8_t(Scr_Winkel->value());
    if (AnimationOn && sender == Button1) StopAnimation();
    if (!LatticeViewWindow) return;
    PaintBox* box = LatticeViewWindow->PaintBox1;
    if (!ViewBuilt) {
        ViewBuilt = true;
        ViewLoopRunning = true;
        v.StretchPosition = ScrollBar1->value();
        BuildFrameEdges(box);
        BuildCubeEdges(box);
        BuildScaleAxisEdges(box);
        if (v.Graph3DCaller == LatticeCaller && ViewIdle) BuildLatticeEdges(box);
    }
    Bitmap bitmap;
    NewPicture(bitmap);
    // DrawObjectPass tells DrawEdges whether it draws frame parts (false) or the object (true).
    v.DrawObjectPass = false;
    if (v.FrameVisible) {
        if (v.FrameStyle == 1 || v.FrameStyle == 3) {
            v.FilledFrame = true;
            DrawEdges(bitmap, v.FrameStyle == 1 ? v.FrameColor : v.FrameColor2, FrameEdges.data(),
                      HighestIndex(FrameEdges));
            v.FilledFrame = false;
        } else if (v.FrameStyle == 2) {
            DrawFrameEdges(bitmap, v.FrameColor, CubeEdges.data(), HighestIndex(CubeEdges));
        }
    }
    // The scale axes pass ScaleAxisProcessed as the count, not their highest index.
    if (v.ShowCoordAxes) DrawFrameEdges(bitmap, v.ScaleColor, ScaleAxisEdges.data(), ScaleAxisProcessed);
    v.DrawObjectPass = true;
    if (v.Graph3DCaller == LatticeCaller)
        DrawEdges(bitmap, v.ObjectColor1, LatticeEdges.data(), HighestIndex(LatticeEdges));
    if (v.ShowMainAxes) DrawMainAxes(bitmap);
    ShowPicture(bitmap);
}

// On the first call after FormCreate this rebuilds the edges and starts or stops the animation by
// LatticeAutoStart. Later calls only redraw. Either way the loop is marked started and the timer
// is updated.
void TLatticeControlsWindow::BitBtn13Click() {
    ViewLoopRunning = true;
    if (!FirstActivation) {
        Button1Click(nullptr);
    } else {
        Button1Click(Button1);
        if (LatticeView.LatticeAutoStart) {
            AnimationOn = true;
            ViewAction = ViewTurnZPlus;
            Lbl_Stat->setText(QStringLiteral("active"));
            Btn_Sim->setText(QStringLiteral("Simul. stop"));
        } else {
            AnimationOn = false;
            ViewAction = ViewNone;
            Lbl_Stat->setText(QStringLiteral("inactive"));
            Btn_Sim->setText(QStringLiteral("Simul. start"));
        }
    }
    LatticeView.LoopStarted = true;
    FirstActivation = false;
    UpdateTimer();
}

// The lowered ViewIdle keeps a redraw from building the lattice edges.
void TLatticeControlsWindow::RedrawIdle() {
    ViewIdle = false;
    Button1Click(nullptr);
    ViewIdle = true;
}

// All three must hold. For example, Btn_OptionClick clears LoopStarted, so the timer stops. The
// next paint of the view then goes through BitBtn13Click, which sets LoopStarted again.
void TLatticeControlsWindow::UpdateTimer() {
    const bool run = ViewLoopRunning && ViewAction != ViewNone && LatticeView.LoopStarted;
    if (run && !ViewTimer->isActive())
        ViewTimer->start();
    else if (!run && ViewTimer->isActive())
        ViewTimer->stop();
}

// Applies one step of the action to every edge list, and to the lattice only for the lattice
// caller. The turn names do not follow the argument order: Z turns pass the step second, Y turns
// first and X turns third.
void TLatticeControlsWindow::ApplyAction(int action) {
    const bool lattice = LatticeView.Graph3DCaller == LatticeCaller;
    const auto each = [&](const std::function<void(Edge3D*, int)>& op) {
        op(FrameEdges.data(), HighestIndex(FrameEdges));
        op(CubeEdges.data(), HighestIndex(CubeEdges));
        op(ScaleAxisEdges.data(), ScaleAxisProcessed);
        if (lattice) op(LatticeEdges.data(), HighestIndex(LatticeEdges));
    };
    const auto scale = [&](double f) { each([f](Edge3D* l, int n) { ScaleEdges(l, n, f); }); };
    const auto turn = [&](int ax, int ay, int az) { each([=](Edge3D* l, int n) { RotateEdges(l, n, ax, ay, az); }); };
    const auto shift = [&](int dx, int dy, int dz) {
        each([=](Edge3D* l, int n) { TranslateEdges(l, n, dx, dy, dz); });
    };
    switch (action) {
    case ViewZoomIn:
        scale(ZoomInFactor);
        break;
    case ViewZoomOut:
        scale(ZoomOutFactor);
        break;
    case ViewTurnZPlus:
        turn(0, 1, 0);
        break;
    case ViewTurnZMinus:
        turn(0, -1, 0);
        break;
    case ViewTurnYPlus:
        turn(1, 0, 0);
        break;
    case ViewTurnYMinus:
        turn(-1, 0, 0);
        break;
    case ViewTurnXPlus:
        turn(0, 0, 1);
        break;
    case ViewTurnXMinus:
        turn(0, 0, -1);
        break;
    case ViewShiftUp:
        shift(0, 1, 0);
        break;
    case ViewShiftLeft:
        shift(-1, 0, 0);
        break;
    case ViewShiftRight:
        shift(1, 0, 0);
        break;
    case ViewShiftDown:
        shift(0, -1, 0);
        break;
    case ViewShiftNear:
        shift(0, 0, -ShiftNearFar);
        break;
    case ViewShiftFar:
        shift(0, 0, ShiftNearFar);
        break;
    default:
        break;
    }
}

// Re-reads the divisor from the scroll bar and refills the rotation tables before each step, so
// moving Scr_Winkel changes the speed during a run.
void TLatticeControlsWindow::ViewTick() {
    if (!ViewLoopRunning) {
        UpdateTimer();
        return;
    }
    RotationDivisor = uint8_t(Scr_Winkel->value());
    FillRotationTables();
    ApplyAction(ViewAction);
    if (ViewAction != ViewNone) ComposeLoopPicture();
    UpdateTimer();
}

// Unlike Button1Click, this draws a layered frame twice, behind and again in front of the lattice.
// The scale axes are drawn through DrawEdges with FrontPass set, and the style 2 cube is drawn
// without checking FrameVisible.
void TLatticeControlsWindow::ComposeLoopPicture() {
    TLatticeViewState& v = LatticeView;
    Bitmap bitmap;
    NewPicture(bitmap);
    const bool layered = v.FrameStyle == 1 || v.FrameStyle == 3;
    const TColor frameColour = v.FrameStyle == 1 ? v.FrameColor : v.FrameColor2;
    if (v.FrameStyle == 2) DrawFrameEdges(bitmap, v.FrameColor, CubeEdges.data(), HighestIndex(CubeEdges));
    if (layered) {
        v.DrawObjectPass = false;
        v.FilledFrame = true;
        DrawEdges(bitmap, frameColour, FrameEdges.data(), HighestIndex(FrameEdges));
        v.FilledFrame = false;
    }
    v.DrawObjectPass = true;
    if (v.Graph3DCaller == LatticeCaller)
        DrawEdges(bitmap, v.ObjectColor1, LatticeEdges.data(), HighestIndex(LatticeEdges));
    // Front pass: the grid of the planes facing the viewer and the axes over the lattice.
    v.DrawObjectPass = false;
    if (layered) DrawEdges(bitmap, frameColour, FrameEdges.data(), HighestIndex(FrameEdges));
    v.DrawObjectPass = true;
    v.FrontPass = true;
    if (v.ShowCoordAxes) DrawEdges(bitmap, v.ScaleColor, ScaleAxisEdges.data(), ScaleAxisProcessed);
    v.DrawObjectPass = false;
    v.FrontPass = false;
    if (v.ShowMainAxes) DrawMainAxes(bitmap);
    ShowPicture(bitmap);
}

// Draws a red cross through the centre with arrowheads and the Y and Z labels; for a 400 by 300
// box c = 150 and m = 200.
void TLatticeControlsWindow::DrawMainAxes(Bitmap& bitmap) {
    if (!LatticeViewWindow) return;
    const int w = LatticeViewWindow->PaintBox1->Width();
    const int h = LatticeViewWindow->PaintBox1->Height();
    const int c = int(std::nearbyint(h / 2.0));
    const int m = int(std::nearbyint(w / 2.0));
    ::Canvas& cv = bitmap.Canvas();
    cv.Pen.Color = clRed;
    cv.Font.Color = clRed;
    cv.Brush.Style = bsSolid;
    cv.Brush.Color = LatticeView.BackgroundColor;
    const auto line = [&](int x1, int y1, int x2, int y2) {
        cv.MoveTo(x1, y1);
        cv.LineTo(x2, y2);
    };
    line(0, c, w, c);
    cv.TextOut(10, c - 25, QStringLiteral("-Y"));
    cv.TextOut(w - 25, c - 25, QStringLiteral("Y"));
    line(0, c, 10, c + 5);
    line(0, c, 10, c - 5);
    line(w, c, w - 10, c + 5);
    line(w, c, w - 10, c - 5);
    line(m, 0, m, 2 * c);
    line(m, 0, m + 5, 10);
    line(m, 0, m - 5, 10);
    line(m, h, m - 5, h - 10);
    line(m, h, m + 5, h - 10);
    cv.TextOut(m + 10, h - 25, QStringLiteral("-Z"));
    cv.TextOut(m + 10, 10, QStringLiteral("Z"));
}

void TLatticeControlsWindow::SetAction(int action) {
    const bool changed = ViewAction != action;
    ViewAction = action;
    // A press does its first step at once; holding it on runs the timer.
    if (changed && action != ViewNone && LatticeView.LoopStarted) ViewTick();
    UpdateTimer();
}

void TLatticeControlsWindow::ActionButtonDown(int action) {
    SetAction(action);
}

// Releasing a turn while the animation is on keeps the action running and marks the view busy. Any
// other release ends the action and shows "inactive" or "ready" according to ViewIdle.
void TLatticeControlsWindow::ActionButtonUp(int action) {
    if (IsRotation(action)) {
        Lbl_Stat->setText(AnimationOn ? QStringLiteral("active") : QStringLiteral("inactive"));
        if (AnimationOn) {
            // The rotation latches: it runs on after the release.
            ViewIdle = false;
            return;
        }
    } else {
        Lbl_Stat->setText(ViewIdle ? QStringLiteral("inactive") : QStringLiteral("ready"));
    }
    SetAction(ViewNone);
}

void TLatticeControlsWindow::StopAnimation() {
    AnimationOn = false;
    ViewIdle = true;
    Btn_Sim->setText(QStringLiteral("Simul. start"));
    Lbl_Stat->setText(QStringLiteral("inactive"));
    ViewAction = ViewNone;
    UpdateTimer();
}

// Starting only arms the animation and shows "ready"; a rotation begins with the next turn press
// and then latches.
void TLatticeControlsWindow::Btn_SimClick() {
    if (AnimationOn) {
        StopAnimation();
    } else {
        Btn_Sim->setText(QStringLiteral("Simul. stop"));
        Lbl_Stat->setText(QStringLiteral("ready"));
        AnimationOn = true;
    }
}

void TLatticeControlsWindow::Btn_OptionClick() {
    // Set even when the options window is already open, so that later redraws do not rebuild the
    // edges.
    ViewBuilt = true;
    if (LatticeView.CloseOptions) return;
    // Pauses the loop while the options are shown; see UpdateTimer.
    LatticeView.LoopStarted = false;
    EnsureForm(LatticeOptionsWindow);
    ShowForm(LatticeOptionsWindow, 0);
    ShowScalingBox();
}

void TLatticeControlsWindow::Chb_TextClick() {
    if (FirstActivation) return;
    LatticeView.ShowScaleText = Chb_Text->isChecked();
    RedrawIdle();
}

// The stretch value is stored even during the first activation; only the rebuild is skipped then.
void TLatticeControlsWindow::ScrollBar1Change() {
    LatticeView.StretchPosition = ScrollBar1->value();
    if (FirstActivation) return;
    Button1Click(Button1);
}

void TLatticeControlsWindow::BitBtn14Click() {
    if (LatticeView.CloseOptions) LatticeView.CloseOptions();
    ViewLoopRunning = false;
    UpdateTimer();
    Close();
}

// Escape closes, the arrows shift, Insert and Delete show and hide the panel, and the main
// keyboard's plus and minus zoom. Ctrl or Alt with X, Y or Z turns plus or minus. Every other key
// goes to the base handler.
bool TLatticeControlsWindow::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    const Qt::KeyboardModifiers mods = shift & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool keypad = shift & Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_Escape:
        BitBtn14Click();
        return true;
    case Qt::Key_Left:
        SetAction(ViewShiftLeft);
        return true;
    case Qt::Key_Up:
        SetAction(ViewShiftUp);
        return true;
    case Qt::Key_Right:
        SetAction(ViewShiftRight);
        return true;
    case Qt::Key_Down:
        SetAction(ViewShiftDown);
        return true;
    case Qt::Key_Insert:
        FadeIn();
        return true;
    case Qt::Key_Delete:
        FadeOut();
        return true;
    default:
        break;
    }
    // The "+" of the main keyboard also arrives as '=' on many layouts.
    if (!keypad && (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
        SetAction(ViewZoomIn);
        return true;
    }
    if (!keypad && key == Qt::Key_Minus) {
        SetAction(ViewZoomOut);
        return true;
    }
    // The masked modifiers must be exactly Ctrl or Alt, so Ctrl+Shift+X falls through to the base
    // handler.
    const bool ctrl = mods == Qt::ControlModifier;
    const bool alt = mods == Qt::AltModifier;
    if (ctrl || alt) {
        switch (key) {
        case Qt::Key_X:
            SetAction(ctrl ? ViewTurnXPlus : ViewTurnXMinus);
            return true;
        case Qt::Key_Y:
            SetAction(ctrl ? ViewTurnYPlus : ViewTurnYMinus);
            return true;
        case Qt::Key_Z:
            SetAction(ctrl ? ViewTurnZPlus : ViewTurnZMinus);
            return true;
        default:
            break;
        }
    }
    return TRefForm::FormKeyDown(key, shift);
}

// With the animation off any key release ends the action; with it on only zooms and the arrow
// shifts end, and a turn runs on.
void TLatticeControlsWindow::FormKeyUp() {
    if (!AnimationOn) {
        SetAction(ViewNone);
        return;
    }
    // In animation mode a rotation started by a key runs on.
    switch (ViewAction) {
    case ViewZoomIn:
    case ViewZoomOut:
    case ViewShiftUp:
    case ViewShiftLeft:
    case ViewShiftRight:
    case ViewShiftDown:
        SetAction(ViewNone);
        break;
    default:
        break;
    }
}

bool TLatticeControlsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = QApplication::focusWidget();
        // Only a release that reaches the focused widget of this window, or the window itself when
        // nothing has focus, counts. Auto-repeat releases are ignored, so a held key keeps its
        // action.
        if (widget && widget->window() == this && widget == (focus ? focus : this) && !key->isAutoRepeat()) FormKeyUp();
    }
    return TRefForm::eventFilter(watched, event);
}

// Moves the panel to the away x, keeping y, and stores the home position unless the panel is
// already away.
void TLatticeControlsWindow::FadeOut() {
    if (x() != PanelAwayLeft) {
        LatticeView.PanelLeft = x();
        LatticeView.PanelTop = y();
    }
    move(PanelAwayLeft, y());
}

void TLatticeControlsWindow::FadeIn() {
    move(LatticeView.PanelLeft, LatticeView.PanelTop);
}

void TLatticeControlsWindow::Bedienflcheausblenden1Click() {
    FadeOut();
}

void TLatticeControlsWindow::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->popup(event->globalPos());
}

void TLatticeControlsWindow::DarstellunginZwischenablagekopieren1Click() {
    if (SavedPicture) QGuiApplication::clipboard()->setImage(SavedPicture->Image());
}

// The filter index counts from 1. Choosing "GIF (*.gif)" gives indexOf 1, so filterIndex is 2. An
// unknown selection gives 0, which the clamp turns into Bmp.
void TLatticeControlsWindow::Speichern1Click() {
    int filterIndex = int(PictureFormat::Bmp);
    QString fileName;
    if (SaveDialogHook) {
        fileName = SaveDialogHook(filterIndex);
    } else {
        QStringList filters;
        const QStringList parts = SaveFilter.split(QLatin1Char('|'));
        // Only the even positions, the descriptions, become dialog filters.
        for (int i = 0; i + 1 < parts.size(); i += 2)
            filters << parts[i];
        QString selected = filters.first();
        // The dialog asks nothing: the question below is asked once, of the name the extension completes.
        fileName = QFileDialog::getSaveFileName(
            this, QStringLiteral("Save bitmap"), QDir(ProgramDir).filePath(QStringLiteral("Bitmaps")),
            filters.join(QStringLiteral(";;")), &selected, QFileDialog::DontConfirmOverwrite);
        filterIndex = int(filters.indexOf(selected)) + 1;
    }
    if (fileName.isEmpty()) return;
    // A name without an extension gets the filter's.
    const auto format = PictureFormat(std::clamp(filterIndex, int(PictureFormat::Bmp), int(PictureFormat::Wmf)));
    fileName = WithPictureSuffix(fileName, format);
    // The overwrite question is asked of the completed name; any answer other than yes cancels the
    // save.
    if (QFileInfo::exists(fileName) && AskMsg(6, {fileName}, mtWarning, mbYes | mbNo, 0) != mrYes) return;
    if (!SaveGraphic(fileName, format)) ShowMessage(FileWriteFailedText(fileName));
}

// Fails when no picture has been shown yet.
bool TLatticeControlsWindow::SaveGraphic(const QString& fileName, PictureFormat format) const {
    return SavedPicture && WritePictureFile(fileName, SavedPicture->Image(), format);
}

// Stops the loop and the timer, frees the edge lists, clears every hook and releases the view
// window, then releases this window.
void TLatticeControlsWindow::FormClose() {
    LatticeView.LatticeExample = false;
    AnimationOn = false;
    ViewAction = ViewNone;
    if (LatticeView.CloseOptions) LatticeView.CloseOptions();
    ViewLoopRunning = false;
    ViewTimer->stop();
    LatticeView.LatticeAutoStart = false;
    FreeLatticeLists();
    LatticeView.RedrawView = nullptr;
    LatticeView.ScalingChanged = nullptr;
    LatticeView.CaptionsChanged = nullptr;
    LatticeView.RepaintView = nullptr;
    LatticeView.ShowControlPanel = nullptr;
    if (LatticeViewWindow) {
        // Cleared so that a later paint of the view window can no longer call into this window.
        LatticeViewWindow->OnViewPaint = nullptr;
        LatticeViewWindow->hide();
        ReleaseForm(LatticeViewWindow, LatticeViewWindow);
    }
    ReleaseForm(this, LatticeControlsWindow);
}
