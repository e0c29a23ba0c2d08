#include "simulations/SimFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <numeric>

#include "frame/Label3d.h"
#include "frame/MainWindow.h"
#include "frame/func_forms.h"
#include "frame/func_lists.h"
#include "frame/func_numbers.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"
#include "platform/HelpSystem.h"
#include "platform/PaintBox.h"
#include "simulations/SimRun.h"

namespace {

constexpr int MenuBarHeight = 22;
constexpr int TitleTop = 20;
constexpr int FrameHeight = 350;
// The frame picture reaches 43 px right of and 75 px below the 650 x 350 frame box.
constexpr int PictureExtraWidth = 43;
constexpr int PictureExtraHeight = 75;
// The directly sized frame box of the windows that paint their frame picture themselves.
constexpr int ShadowWidth = 5;
constexpr int TitleFontHeight = 32;
constexpr double FormFontPoints = 8;
constexpr int PickerHandleSize = 8;
// Group box captions: bold navy on the panel colour.
constexpr TColor GroupCaptionColor = clNavy;
// Entries taken so far: tells whether moving on from a field has taken its entry.
int entriesTaken = 0;

} // namespace

TSimForm::TSimForm(const TSimFrameRow& row, QWidget* parent) : QDialog(parent), row_(row) {
    helpContext_ = row_.HelpContext;
    SetModalFrame(this);
    setWindowTitle(row_.Caption);
    setFixedSize(row_.ClientSize);
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), FormFontPoints));
    // Key preview: the window sees the keys of its controls first.
    qApp->installEventFilter(this);

    // The painter finds the open window from here on, so the window may draw while it is being built.
    if (row_.FormNumber != NoSimulation) SetOpenSimulation(row_.FormNumber, this);

    BuildComponents();
    BuildMenu();
    PlaceFrame();

    if (row_.WritePlotOrigin) {
        HandleSize = PickerHandleSize;
        SelectedHandle = 0;
        HandleCount = 0;
        PlotLeft = row_.PlotOrigin.x();
        PlotTop = row_.PlotOrigin.y();
    }
    PrepareBitmaps();

    if (row_.Repaint != TSimRepaint::None) {
        Timer2 = new QTimer(this);
        Timer2->setInterval(row_.TimerInterval);
        connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
        if (row_.Repaint != TSimRepaint::Disabled) Timer2->start();
    }
}

TSimForm::~TSimForm() {
    destroying_ = true;
    ClearOpenSimulation(this);
}

// ---------------------------------------------------------------- building

PaintBox* TSimForm::Box(int number) const {
    return number >= 1 && number < int(boxes_.size()) ? boxes_[number] : nullptr;
}

AbPanel* TSimForm::Panel(int number) const {
    return number >= 1 && number < int(panels_.size()) ? panels_[number] : nullptr;
}

QWidget* TSimForm::Parent(int panel) {
    if (AbPanel* p = Panel(panel)) return p;
    return this;
}

PaintBox* TSimForm::MakeBox(int number, QWidget* parent) {
    if (number < 1 || number >= int(boxes_.size())) return nullptr;
    if (boxes_[number]) return boxes_[number];
    auto* box = new PaintBox(parent);
    box->setObjectName(QStringLiteral("PaintBox%1").arg(number));
    boxes_[number] = box;
    PaintBox** named[] = {nullptr, &PaintBox1, &PaintBox2, &PaintBox3, &PaintBox4, &PaintBox5, &PaintBox6, &PaintBox7};
    *named[number] = box;
    return box;
}

void TSimForm::BuildComponents() {
    // Back to front: client box, frame box, shadow bars, title, menu bar, panels with their boxes.
    if (PaintBox* client = MakeBox(row_.ClientBox, this)) {
        client->SetBounds(0, MenuBarHeight, width(), height() - MenuBarHeight);
        client->OnPaint = [this] { PaintClientGradient(); };
    }
    if (PaintBox* frame = MakeBox(row_.FrameBox, this)) {
        frame->OnPaint = [frame] {
            BitBlt(frame->Canvas(), 0, 0, frame->Width(), frame->Height(), BackgroundBitmap.Image(), 0, 0);
        };
    }
    if (PaintBox* bar = MakeBox(row_.RightBar, this)) {
        bar->OnPaint = [bar] {
            bar->Canvas().Brush.Color = clBlack;
            bar->Canvas().Brush.Style = bsSolid;
            bar->Canvas().FillRect(Rect(0, ShadowWidth, ShadowWidth, bar->Height()));
        };
    }
    if (PaintBox* bar = MakeBox(row_.BottomBar, this)) {
        bar->OnPaint = [this, bar] {
            bar->Canvas().Brush.Color = clBlack;
            bar->Canvas().Brush.Style = bsSolid;
            bar->Canvas().FillRect(Rect(0, 0, width() + ShadowWidth, ShadowWidth));
        };
    }

    myLabel3d1 = new TmyLabel3d(this);
    myLabel3d1->setObjectName(QStringLiteral("myLabel3d1"));
    TFont titleFont;
    titleFont.Name = QStringLiteral("Verdana");
    titleFont.SetHeight(TitleFontHeight);
    titleFont.Style = fsBold | fsItalic;
    myLabel3d1->SetFont(titleFont);
    myLabel3d1->SetAStyle3D(Raised3d);
    myLabel3d1->SetTransparent(true);
    myLabel3d1->SetCaption(row_.Caption);
    CenterLabel3D(this, myLabel3d1, TitleTop);

    for (int i = 0; i < int(row_.Panels.size()); ++i) {
        const QRect& r = row_.Panels[i];
        if (r.isEmpty()) continue;
        auto* panel = new AbPanel(this);
        panel->setObjectName(QStringLiteral("AbPanel%1").arg(i + 1));
        panel->setGeometry(r);
        panels_[i + 1] = panel;
        AbPanel** named[] = {&AbPanel1, &AbPanel2, &AbPanel3, &AbPanel4, &AbPanel5, &AbPanel6};
        *named[i] = panel;
    }

    auto placeBox = [this](const TSimBoxPlace& place) -> PaintBox* {
        PaintBox* box = MakeBox(place.Box, Parent(place.Panel));
        if (!box) return nullptr;
        if (place.Bounds.isEmpty())
            box->move(place.Bounds.topLeft());
        else
            box->setGeometry(place.Bounds);
        return box;
    };
    PaintBox* sel2 = nullptr;
    PaintBox* sel3 = nullptr;
    if (PaintBox* scene = placeBox(row_.Scene)) {
        scene->OnPaint = [this] {
            if (row_.Repaint == TSimRepaint::CopyFrameBitmap) {
                Timer2Timer();
                return;
            }
            DrawSimulation(SceneBox());
        };
    }
    for (const TSimBoxPlace& place : row_.Boxes) {
        PaintBox* box = placeBox(place);
        if (!box || place.Selector == 0) continue;
        box->OnPaint = [box] { DrawSimulation(box); };
        (place.Selector == 2 ? sel2 : sel3) = box;
    }
    if (row_.FormNumber != NoSimulation && (sel2 || sel3)) SetSimulationBoxes(SceneBox(), sel2, sel3);

    if (row_.CloseButton.Bounds.isValid() && !row_.CloseButton.Bounds.isEmpty()) {
        bsSkinButton2 = AddButton(Parent(row_.CloseButton.Panel), row_.CloseCaption, row_.CloseButton.Bounds);
        bsSkinButton2->setObjectName(QStringLiteral("bsSkinButton2"));
        connect(bsSkinButton2, &QPushButton::clicked, this, [this] {
            bsSkinButton2Click();
            done(row_.CloseResult);
        });
    }
}

void TSimForm::BuildMenu() {
    bsSkinMainMenuBar1 = new QMenuBar(this);
    bsSkinMainMenuBar1->setObjectName(QStringLiteral("bsSkinMainMenuBar1"));
    bsSkinMainMenuBar1->setNativeMenuBar(false);
    bsSkinMainMenuBar1->setGeometry(0, 0, width(), MenuBarHeight);

    Schlieen1 = bsSkinMainMenuBar1->addAction(QStringLiteral("&Close"));
    Schlieen1->setObjectName(QStringLiteral("Schlieen1"));
    connect(Schlieen1, &QAction::triggered, this, [this] { Schlieen1Click(); });

    Drucken1 = bsSkinMainMenuBar1->addMenu(QStringLiteral("&Print"));
    Drucken1->setObjectName(QStringLiteral("Drucken1"));
    DarstellunginZwischenablagekopieren1 = Drucken1->addAction(QStringLiteral("Copy to clipboard"));
    DarstellunginZwischenablagekopieren1->setObjectName(QStringLiteral("DarstellunginZwischenablagekopieren1"));
    connect(DarstellunginZwischenablagekopieren1, &QAction::triggered, this,
            [this] { DarstellunginZwischenablagekopieren1Click(); });
    Ausdrucken1 = Drucken1->addAction(QStringLiteral("Print window"));
    Ausdrucken1->setObjectName(QStringLiteral("Ausdrucken1"));
    connect(Ausdrucken1, &QAction::triggered, this, [this] { Ausdrucken1Click(); });

    Hilfe1 = bsSkinMainMenuBar1->addAction(QStringLiteral("&Help"));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    connect(Hilfe1, &QAction::triggered, this, [this] { Hilfe1Click(); });
}

void TSimForm::PlaceFrame() {
    PaintBox* frame = FrameBox();
    PaintBox* right = RightBar();
    PaintBox* bottom = BottomBar();
    if (!frame) return;
    const bool direct = row_.Background == TSimBackground::Direct;
    if (direct)
        frame->SetBounds(row_.FrameLeft, row_.FrameTop, row_.DirectFrameSize.width(), row_.DirectFrameSize.height());
    else
        frame->SetBounds(row_.FrameLeft, row_.FrameTop, row_.FrameWidth, FrameHeight);
    // The bars lie where the frame picture ends, whichever way the frame box was sized.
    const int extraW = direct ? 0 : PictureExtraWidth;
    const int extraH = direct ? 0 : PictureExtraHeight;
    if (right) {
        right->SetBounds(frame->Left() + frame->Width() + extraW, frame->Top(), ShadowWidth, frame->Height() + extraH);
        // Its top 5 px show the client gradient.
        right->setMask(QRegion(0, ShadowWidth, ShadowWidth, right->Height() - ShadowWidth));
    }
    if (bottom)
        bottom->SetBounds(frame->Left() + ShadowWidth, frame->Top() + frame->Height() + extraH, frame->Width() + extraW,
                          ShadowWidth);
}

void TSimForm::PrepareBitmaps() {
    PaintBox* frame = FrameBox();
    if (!frame) return;
    const int w = frame->Width() + PictureExtraWidth;
    const int h = frame->Height() + PictureExtraHeight;
    switch (row_.Background) {
    case TSimBackground::Standard:
        for (Bitmap* b : {&BackgroundBitmap, &FrameBitmap}) {
            b->SetSize(w, h);
            b->Canvas().Brush.Color = clWhite;
            b->Canvas().Brush.Style = bsSolid;
            b->Canvas().FillRect(Rect(0, 0, w, h));
        }
        PrepareBackground(frame);
        break;
    case TSimBackground::GradientThenPrepare:
        BackgroundBitmap.SetSize(w, h);
        GradientFill(BackgroundBitmap.Canvas(), Rect(0, 0, frame->Width(), frame->Height()), false,
                     {PictureGradientFrom, PictureGradientTo});
        PrepareBackground(frame);
        break;
    case TSimBackground::Direct:
        BackgroundBitmap.SetSize(row_.DirectBackgroundSize.width(), row_.DirectBackgroundSize.height());
        GradientFill(BackgroundBitmap.Canvas(), Rect(0, 0, row_.DirectFrameSize.width(), row_.DirectFrameSize.height()),
                     false, {PictureGradientFrom, PictureGradientTo});
        break;
    }
    // Below the picture the frame box shows what lies behind it.
    const QRect picture(0, 0, std::min(frame->Width(), BackgroundBitmap.Width()),
                        std::min(frame->Height(), std::min(BackgroundBitmap.Height(), row_.DirectFrameSize.height())));
    if (picture.size() != frame->size()) frame->setMask(QRegion(picture));
}

// ---------------------------------------------------------------- painting

void TSimForm::PaintClientGradient() {
    PaintBox* client = ClientBox();
    if (!client) return;
    GradientFill(client->Canvas(), Rect(0, 0, client->Width(), client->Height()), false,
                 {ClientGradientFrom, ClientGradientTo});
}

void TSimForm::PaintFrame() {
    if (PaintBox* frame = FrameBox())
        BitBlt(frame->Canvas(), 0, 0, frame->Width(), frame->Height(), BackgroundBitmap.Image(), 0, 0);
    for (PaintBox* bar : {RightBar(), BottomBar()}) {
        if (!bar) continue;
        bar->Canvas().Brush.Color = clBlack;
        bar->Canvas().Brush.Style = bsSolid;
    }
    if (PaintBox* bar = RightBar()) bar->Canvas().FillRect(Rect(0, ShadowWidth, ShadowWidth, bar->Height()));
    if (PaintBox* bar = BottomBar()) bar->Canvas().FillRect(Rect(0, 0, width() + ShadowWidth, ShadowWidth));
}

void TSimForm::Timer2Timer() {
    switch (row_.Repaint) {
    case TSimRepaint::Full:
    case TSimRepaint::Disabled:
        PaintFrame();
        if (SceneBox()) DrawSimulation(SceneBox());
        for (const TSimBoxPlace& place : row_.Boxes)
            if (place.Selector != 0) DrawSimulation(Box(place.Box));
        break;
    case TSimRepaint::FrameOnly:
        PaintFrame();
        break;
    case TSimRepaint::SceneOnly:
        if (SceneBox()) DrawSimulation(SceneBox());
        break;
    case TSimRepaint::CopyFrameBitmap:
        if (PaintBox* scene = SceneBox())
            BitBlt(scene->Canvas(), 0, 0, scene->Width(), scene->Height(), FrameBitmap.Image(), 0, 0);
        break;
    case TSimRepaint::None:
    case TSimRepaint::Empty:
        break;
    }
}

// ---------------------------------------------------------------- handlers

bool& TSimForm::RunStopFlag() {
    return row_.UsesSimStopped ? SimStopped : StopFlag;
}

void TSimForm::RequestStop() {
    RunStopFlag() = true;
}

void TSimForm::Close() {
    close();
}

void TSimForm::bsSkinButton2Click() {
    RequestStop();
}

void TSimForm::Schlieen1Click() {
    RequestStop();
    Close();
}

void TSimForm::DarstellunginZwischenablagekopieren1Click() {
    CopyFormToClipboard(this);
}

void TSimForm::Ausdrucken1Click() {
    PrintForm(this);
}

void TSimForm::Hilfe1Click() {
    HelpSystem::ShowContext(helpContext_);
}

bool TSimForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Escape) return false;
    bsSkinButton2Click();
    Close();
    return true;
}

bool TSimForm::HelpKey(int key, Qt::KeyboardModifiers shift) {
    if (key != Qt::Key_F1 || (shift & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (!Hilfe1 || !Hilfe1->isVisible() || !Hilfe1->isEnabled()) return false;
    Hilfe1->trigger();
    return true;
}

void TSimForm::FormClose() {
    ReleaseForm(this);
}

void TSimForm::NumberEditExit(TMaskEdit*) {}

void TSimForm::SetUpNumberEdits(const QList<TMaskEdit*>& edits, const QString& mask) {
    SetNumberMasks(edits, mask);
    QList<QWidget*> controls;
    for (TMaskEdit* edit : edits) {
        if (!edit) continue;
        controls << edit;
        if (!numberEdits_.contains(edit)) numberEdits_ << edit;
    }
    SelectAllOnEntry(controls);
}

// ---------------------------------------------------------------- closing and loops

TSimForm::LoopScope::LoopScope(TSimForm& form) : form_(form) {
    ++form_.loopDepth_;
}

TSimForm::LoopScope::~LoopScope() {
    if (--form_.loopDepth_ == 0) form_.LoopEnded();
}

void TSimForm::LoopEnded() {
    if (!closePending_) return;
    // Closed from the event loop, once the handler that ran the loop has returned as well.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!closePending_ || loopDepth_ > 0) return;
            closePending_ = false;
            done(pendingResult_);
        },
        Qt::QueuedConnection);
}

void TSimForm::done(int result) {
    if (closed_) return;
    if (loopDepth_ > 0) {
        RequestStop();
        if (!closePending_) pendingResult_ = result;
        closePending_ = true;
        return;
    }
    if (!FormCloseQuery()) return;
    closed_ = true;
    closePending_ = false;
    if (Timer2) Timer2->stop();
    ClearOpenSimulation(this);
    FormClose();
    QDialog::done(result);
}

// ---------------------------------------------------------------- events

bool TSimForm::eventFilter(QObject* watched, QEvent* event) {
    if (destroying_) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this && isVisible()) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* edit = qobject_cast<TMaskEdit*>(watched);
            if (HelpKey(key->key(), key->modifiers())) return true;
            if (FormKeyDown(key->key(), key->modifiers())) return true;
            // Enter in a number field moves on, as Tab does, and so takes the entry; where the focus cannot move
            // (the window not active), it is taken here.
            if (edit && numberEdits_.contains(edit) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                const int taken = entriesTaken;
                focusNextChild();
                if (entriesTaken == taken) TakeNumberEntry(edit);
                return true;
            }
        }
    } else if (type == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) {
            TakeFocusOffButtons(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // A press on a control that leaves the focus in a number field (a slider, the menu bar, a picture)
            // takes the field's entry before the control acts on it; a refused entry ends the press.
            auto* field = qobject_cast<TMaskEdit*>(focusWidget());
            if (field && numberEdits_.contains(field) && field != w && !field->isAncestorOf(w) &&
                !TakeNumberEntry(field))
                return true;
        }
    } else if (type == QEvent::Wheel) {
        // The wheel moves a slider (or a spin box, a drop-down list) without a press and leaves the focus in the
        // field: the field's entry is taken first, as a press would take it; a refused entry ends the notch.
        auto* w = qobject_cast<QWidget*>(watched);
        auto* field = qobject_cast<TMaskEdit*>(focusWidget());
        if (w && w->window() == this && field && numberEdits_.contains(field) && WheelChangesInput(w) &&
            !TakeNumberEntry(field))
            return true;
    } else if (type == QEvent::Shortcut) {
        // A button's key (Alt+O on Origin) acts without moving the focus: the field's entry
        // is taken first, as a press on the control would take it; a refused entry ends the key.
        auto* field = qobject_cast<TMaskEdit*>(focusWidget());
        if (field && watched != field && numberEdits_.contains(field) && QApplication::activeWindow() == this &&
            !TakeNumberEntry(field))
            return true;
    } else if (type == QEvent::FocusOut) {
        if (auto* edit = qobject_cast<TMaskEdit*>(watched); edit && numberEdits_.contains(edit)) TakeNumberEntry(edit);
    }
    return false;
}

bool TSimForm::WheelChangesInput(const QWidget* w) {
    // The scroll bars of a list or a text only scroll it.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return false;
    return qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

// ---------------------------------------------------------------- results and inputs

void TSimForm::NumberEditLeaving(TMaskEdit*) {}

bool TSimForm::TakeNumberEntry(TMaskEdit* edit) {
    if (!edit || closed_) return true;
    ++entriesTaken;
    const bool refused = EntryRefusedOnExit(edit);
    if (!refused) NumberEditLeaving(edit);
    NormalizeOnExit(edit);
    NumberEditExit(edit);
    if (takenMeaning_.contains(edit)) InputTaken(edit);
    return !refused;
}

QString TSimForm::FieldMeaning(const TMaskEdit* edit) {
    long double value = 0;
    return ReadNumberField(edit, value) ? QString::number(double(value), 'g', 17) : RemoveBlanks(edit->Text());
}

bool TSimForm::TakenNumber(const TMaskEdit* edit, long double& value) const {
    const auto taken = takenMeaning_.constFind(edit);
    if (taken == takenMeaning_.cend()) return false;
    bool ok = false;
    value = taken->toDouble(&ok);
    return ok;
}

void TSimForm::SetResults(TSimResults results) {
    results_ = std::move(results);
    resultsStated_ = true;
    for (QWidget* input : std::as_const(results_.Inputs)) {
        if (auto* edit = qobject_cast<TMaskEdit*>(input)) {
            if (!numberEdits_.contains(edit)) numberEdits_ << edit;
            takenMeaning_[edit] = FieldMeaning(edit);
        } else if (auto* radio = qobject_cast<QRadioButton*>(input)) {
            // The option chosen is the input; the one let go follows from it.
            connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
                if (checked) InputTaken(radio);
            });
        } else if (auto* button = qobject_cast<QAbstractButton*>(input)) {
            connect(button, &QAbstractButton::toggled, this, [this, button] { InputTaken(button); });
        } else if (auto* list = qobject_cast<QListWidget*>(input)) {
            connect(list, &QListWidget::currentRowChanged, this, [this, list] { InputTaken(list); });
        } else if (auto* bar = qobject_cast<QScrollBar*>(input)) {
            connect(bar, &QScrollBar::valueChanged, this, [this, bar] { InputTaken(bar); });
        }
    }
}

void TSimForm::InputTaken(QWidget* input) {
    if (auto* edit = qobject_cast<TMaskEdit*>(input)) {
        // Only laid out anew: the results still belong to it.
        const QString meaning = FieldMeaning(edit);
        if (takenMeaning_.value(edit) == meaning) return;
        takenMeaning_[edit] = meaning;
    }
    // While the window is built it computes its start results itself; a run reads its inputs on each pass.
    if (followingInputs_ || closed_ || CreatingForm || LoopRunning()) return;
    followingInputs_ = true;
    for (QWidget* result : std::as_const(results_.OnCalculate)) {
        if (results_.WaitsOn.contains(result) && !results_.WaitsOn.value(result).contains(input)) continue;
        if (auto* label = qobject_cast<QLabel*>(result))
            ShowText(label, QString());
        else if (auto* list = qobject_cast<QListWidget*>(result))
            list->clear();
        else if (auto* text = qobject_cast<QPlainTextEdit*>(result))
            text->clear();
    }
    // An entry still being typed in another field is not taken by this input's change.
    auto* typing = qobject_cast<TMaskEdit*>(focusWidget());
    if (typing == input) typing = nullptr;
    const QString typed = typing ? typing->Text() : QString();
    if (results_.Clear) results_.Clear();
    if (results_.Recompute) results_.Recompute();
    // The computation may have put a field's rule into effect (a start value back).
    for (auto it = takenMeaning_.begin(); it != takenMeaning_.end(); ++it)
        if (it.key() != typing || typing->Text() != typed) it.value() = FieldMeaning(it.key());
    followingInputs_ = false;
}

void TSimForm::closeEvent(QCloseEvent* event) {
    if (!isVisible()) {
        event->accept();
        return;
    }
    done(mrCancel);
    // Still visible: a run is ending first, the close follows.
    if (isVisible())
        event->ignore();
    else
        event->accept();
}

void TSimForm::keyPressEvent(QKeyEvent* event) {
    // No default button: Enter on a control does not press a button of the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // Esc reaches the window itself only past the key preview; it closes all the same.
    if (event->key() == Qt::Key_Escape) {
        FormKeyDown(Qt::Key_Escape, event->modifiers());
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TSimForm::showEvent(QShowEvent* event) {
    if (!shownOnce_) {
        shownOnce_ = true;
        if (row_.FormNumber != NoSimulation && !closed_) SetOpenSimulation(row_.FormNumber, this);
        // The scheme may depend on the window's controls, which exist only now.
        if (row_.GradientBox != 0) ApplyPanelGradients({Box(row_.GradientBox)}, {Panel(row_.GradientPanel)});
        CreatingForm = false;
        // After the window's own show handlers, which may have chosen a focus of their own.
        QMetaObject::invokeMethod(
            this, [this] { FocusFirstControl(); }, Qt::QueuedConnection);
        FocusFirstControl();
    }
    QDialog::showEvent(event);
}

QWidget* TSimForm::FirstControl() const {
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (w->window() != this || w == bsSkinButton2 || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (w->isEnabled() && w->isVisibleTo(const_cast<TSimForm*>(this))) return w;
    }
    return nullptr;
}

void TSimForm::FocusFirstControl() {
    // Never on Close: a Return or Space meant for the picture would close the window.
    QWidget* focus = focusWidget();
    if (focus && focus != bsSkinButton2 && focus->isEnabled()) return;
    // A window without a control of its own keeps the focus in its picture.
    QWidget* first = FirstControl();
    if (!first) first = SceneBox();
    if (first) first->setFocus(Qt::OtherFocusReason);
}

void TSimForm::TakeFocusOffButtons(const QPoint& globalPos) {
    if (!qobject_cast<QAbstractButton*>(focusWidget())) return;
    // The scene box and the diagram boxes are the pictures; a text laid over one belongs to it.
    QList<PaintBox*> pictures{SceneBox()};
    for (const TSimBoxPlace& place : row_.Boxes)
        pictures << Box(place.Box);
    for (PaintBox* box : std::as_const(pictures)) {
        if (!box || !box->isVisible() || !box->rect().contains(box->mapFromGlobal(globalPos))) continue;
        // A click into a picture leaves no button ready for a Return or Space.
        box->setFocus(Qt::MouseFocusReason);
        return;
    }
}

// ---------------------------------------------------------------- controls

QPushButton* TSimForm::AddButton(QWidget* parent, const QString& caption, const QRect& bounds) {
    auto* button = new QPushButton(caption, parent ? parent : this);
    button->setGeometry(bounds);
    // Enter presses only the button that has the focus.
    button->setAutoDefault(false);
    return button;
}

QPushButton* TSimForm::AddNamedButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds,
                                      bool enabled) {
    QPushButton* button = AddButton(parent, caption, bounds);
    if (name) button->setObjectName(QString::fromLatin1(name));
    button->setEnabled(enabled);
    return button;
}

QLabel* TSimForm::AddNamedLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    QLabel* label = AddLabel(parent, caption, left, top);
    if (name) label->setObjectName(QString::fromLatin1(name));
    return label;
}

QAction* TSimForm::AddNamedMenuItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    if (name) action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* TSimForm::AddNamedMenu(const char* name, const QString& caption, QAction* before) {
    auto* menu = new QMenu(caption, bsSkinMainMenuBar1);
    menu->setObjectName(QString::fromLatin1(name));
    bsSkinMainMenuBar1->insertMenu(before, menu);
    return menu;
}

QGroupBox* TSimForm::AddGroupBox(QWidget* parent, const QString& caption, const QRect& bounds) {
    auto* box = new QGroupBox(caption, parent ? parent : this);
    box->setGeometry(bounds);
    // Through the style sheet, so that the controls inside keep the form's plain font and black text; the
    // box shows the panel's colour.
    box->setStyleSheet(
        QStringLiteral("QGroupBox { color: %1; font-weight: bold; }").arg(toQColor(GroupCaptionColor).name()));
    return box;
}

QLabel* TSimForm::AddLabel(QWidget* parent, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, parent ? parent : this);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QScrollBar* TSimForm::AddScrollBar(QWidget* parent, const QRect& bounds, int min, int max, int position) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent ? parent : this);
    bar->setGeometry(bounds);
    bar->setRange(min, max);
    bar->setValue(position);
    return bar;
}

QRadioButton* TSimForm::AddRadioButton(QWidget* parent, const QString& caption, const QRect& bounds, bool checked) {
    auto* radio = new QRadioButton(caption, parent ? parent : this);
    radio->setGeometry(bounds);
    radio->setChecked(checked);
    return radio;
}

QCheckBox* TSimForm::AddCheckBox(QWidget* parent, const QString& caption, const QRect& bounds, bool checked) {
    auto* check = new QCheckBox(caption, parent ? parent : this);
    check->setGeometry(bounds);
    check->setChecked(checked);
    return check;
}

TMaskEdit* TSimForm::AddMaskEdit(QWidget* parent, const QRect& bounds) {
    auto* edit = new TMaskEdit(parent ? parent : this);
    edit->setGeometry(bounds);
    return edit;
}

QLabel* TSimForm::AddStaticText(QWidget* parent, const QString& caption, int left, int top, TColor color) {
    QLabel* label = AddLabel(parent, caption, left, top);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: black; background: %1; border: 1px solid gray; padding: 1px; }")
            .arg(toQColor(color).name()));
    label->adjustSize();
    return label;
}

QLabel* TSimForm::AddReadOutLabel(const QPoint& topLeft) {
    QLabel* label = AddLabel(nullptr, QString(), topLeft.x(), topLeft.y());
    label->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; background: transparent; }"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

void TSimForm::ShowNumberInEdit(TMaskEdit* edit, long double value, const QString& mask) {
    SetNumberMasks({edit}, mask);
    // Positions before the mask's decimal sign (a "#" takes a digit or the sign) and after it.
    const int maskEnd = mask.indexOf(u';') < 0 ? int(mask.size()) : int(mask.indexOf(u';'));
    const int maskSign = mask.indexOf(u',');
    const int integerPlaces = maskSign < 0 ? maskEnd : maskSign;
    const int decimals = maskSign < 0 ? 0 : maskEnd - maskSign - 1;
    const QString text = GeneralText(value);
    const int sign = text.indexOf(DecimalSign());
    const QString integer = sign < 0 ? text : text.left(sign);
    const QString fraction = sign < 0 ? QString() : text.mid(sign + 1, decimals);
    edit->SetText(Spaces(integerPlaces - int(integer.size())) + integer + DecimalSign() +
                  fraction.leftJustified(decimals, u' '));
    NormalizeMaskEdits({edit});
}

void TSimForm::ShowText(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

void TSimForm::ClearResultsOnInputChange(const QList<QWidget*>& inputs, const std::function<void()>& clear) {
    ::ClearResultsOnInputChange(this, inputs, clear);
}

void TSimForm::ClearResultsOnInputChange(const QList<QWidget*>& inputs, const QList<QLabel*>& results) {
    ClearResultsOnInputChange(inputs, [results] {
        for (QLabel* label : results)
            ShowText(label, QString());
    });
}

void TSimForm::FillSortedList(QListWidget* list, const QStringList& names) {
    QList<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&names](int a, int b) { return names[a].compare(names[b], Qt::CaseInsensitive) < 0; });
    for (int index : order) {
        auto* item = new QListWidgetItem(names[index], list);
        item->setData(Qt::UserRole, index);
    }
}

int TSimForm::ListDataIndex(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item && list->currentRow() >= 0 ? item->data(Qt::UserRole).toInt() : -1;
}

void TSimForm::SelectListData(QListWidget* list, int index) {
    SetCurrentNameIndex(list, index);
}
