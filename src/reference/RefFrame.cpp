#include "reference/RefFrame.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include "frame/Label3d.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/func_forms.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"
#include "platform/HelpSystem.h"
#include "platform/PaintBox.h"

namespace {

// The drop shadow: 5 px wide, and the right bar leaves its top 5 px to the background.
constexpr int ShadowWidth = 5;
constexpr int TitleFontHeight = 32;
// The Close button's modal result ends the modal run like a cancel.
constexpr int CloseButtonResult = mrAbort;

// Literals, not QString objects: the table may be first read before this unit's objects are built.
constexpr char Close[] = "&Close";
constexpr char Help[] = "&Help";

QList<TRefMenuItem> StandardMenu(const QString& printCaption = QStringLiteral("&Print")) {
    return {{TRefMenuRole::Close, Close}, {TRefMenuRole::Print, printCaption}, {TRefMenuRole::Help, Help}};
}

TRefFrameRow Row(const QString& form, const QString& unit, const QString& caption, QSize size, int help) {
    TRefFrameRow r;
    r.FormName = form;
    r.UnitName = unit;
    r.Caption = caption;
    r.ClientSize = size;
    r.HelpContext = help;
    r.HelpItemContext = help;
    r.CopyCaption = QStringLiteral("Copy to clipboard");
    r.PrintWindowCaption = QStringLiteral("Print window");
    return r;
}

// A framed window: background box, title = caption, layout, standard menu, "&Close" button.
TRefFrameRow Framed(const QString& form, const QString& unit, const QString& caption, QSize size, int help,
                    int clientBox, TRefLayout layout, const QString& buttonName = QStringLiteral("bsSkinButton2"),
                    const QString& buttonCaption = Close) {
    TRefFrameRow r = Row(form, unit, caption, size, help);
    r.ClientBox = clientBox;
    r.Title = caption;
    r.Layout = layout;
    r.Menu = StandardMenu();
    r.CloseButtonName = buttonName;
    r.CloseButtonCaption = buttonCaption;
    return r;
}

TRefFrameRow Dialog(const QString& form, const QString& unit, const QString& caption, QSize size, int help,
                    const QList<TRefMenuItem>& menu, const QString& buttonName, const QString& buttonCaption,
                    const QStringList& shiftNames) {
    TRefFrameRow r = Row(form, unit, caption, size, help);
    r.Layout = TRefLayout::Dialog;
    r.Menu = menu;
    r.CloseButtonName = buttonName;
    r.CloseButtonCaption = buttonCaption;
    r.DialogShiftNames = shiftNames;
    return r;
}

QList<TRefFrameRow> BuildRows() {
    const QSize standard(732, 493);
    const QSize wide(742, 493);
    QList<TRefFrameRow> rows;

    TRefFrameRow form4 =
        Framed("TForm4", "Unit4", "Physical terms English - German", standard, 2200, 6, TRefLayout::B, "Btn_Fertig");
    form4.Menu = {{TRefMenuRole::Close, Close}, {TRefMenuRole::PrintPlain, "&Print"}, {TRefMenuRole::Help, Help}};
    rows << form4;

    TRefFrameRow form5 =
        Framed("TForm5", "Unit5", "Measuring units", standard, 2700, 6, TRefLayout::A, "bsSkinButton2", "Cl&ose");
    form5.Menu = StandardMenu("Print");
    form5.StatusText = " Measuring units";
    form5.StatusMoment = TRefStatusMoment::Create;
    rows << form5;

    TRefFrameRow form9 = Framed("TForm9", "Unit9", "Physical constants", standard, 2800, 7, TRefLayout::A);
    form9.FocusGuards = {"RichEdit1"};
    rows << form9;

    TRefFrameRow form43 = Framed("TForm43", "Unit43", "Shells - Orbitals", standard, 9800, 6, TRefLayout::B);
    form43.SizeFrameBitmap = true;
    rows << form43;

    TRefFrameRow form47 =
        Framed("TForm47", "Unit47", "Bohr atomic model", standard, 9900, 6, TRefLayout::B, "bsSkinButton2", "Cl&ose");
    form47.Title = "Bohr atomic model ";
    form47.CloseButtonWidth = 90;
    form47.CloseButtonHandler = true;
    form47.SizeFrameBitmap = true;
    rows << form47;

    TRefFrameRow form49 = Row("TForm49", "Unit49", "Space pictures", wide, 2810);
    form49.Menu = {{TRefMenuRole::Close, "&Close"}, {TRefMenuRole::Print, "&Print"}, {TRefMenuRole::Help, "&Help"}};
    form49.CloseButtonName = "bsSkinButton2";
    form49.CloseButtonCaption = "&Close";
    rows << form49;

    TRefFrameRow form50 = Framed("TForm50", "Unit50", "Physicists", wide, 2900, 5, TRefLayout::A);
    // The list keeps the focus a click gives it, so that it answers to its keys (a letter, Home, End).
    form50.FocusGuards = {"DBMemo1"};
    rows << form50;

    TRefFrameRow form52 = Framed("TForm52", "Unit52", "Nobel prize winners", wide, 3000, 5, TRefLayout::A);
    form52.Sizeable = true;
    form52.FocusGuards = {"DBMemo1"};
    rows << form52;

    TRefFrameRow form53 =
        Framed("TForm53", "Unit53", "Periodic table of the elements ", wide, 3200, 112, TRefLayout::A);
    form53.FrameBox = 111;
    form53.RightBar = 113;
    form53.LowerBar = 114;
    form53.RepaintOnActivate = true;
    rows << form53;

    // The window's own plain panel fills its client. The sheet belongs to the periodic table: its help is the
    // table's page, which describes the sheet.
    TRefFrameRow form54 = Row("TForm54", "Unit54", "Characteristics of elements", QSize(742, 425), form53.HelpContext);
    form54.FormColor = RGB(222, 223, 222);
    form54.Menu = StandardMenu();
    form54.CloseButtonName = "bsSkinButton2";
    form54.CloseButtonCaption = Close;
    rows << form54;

    TRefFrameRow form79 =
        Framed("TForm79", "Unit79", "Physical quantities", QSize(733, 493), 2600, 7, TRefLayout::A, "Btn_Fertig");
    form79.StatusText = " Physical quantities";
    form79.StatusMoment = TRefStatusMoment::Paint;
    rows << form79;

    // "&Print" also starts the window's list print: the window connects DruckenItem.
    TRefFrameRow form331 =
        Framed("TForm331", "Unit331", "Material constants", standard, 2500, 6, TRefLayout::A, "Btn_Fertig");
    form331.StatusText = "Material constants";
    form331.StatusMoment = TRefStatusMoment::Create;
    rows << form331;

    TRefFrameRow form318 =
        Framed("TForm318", "Unit318", "Space grid structures", standard, 9300, 5, TRefLayout::A, "Btn_Fertig");
    form318.Menu = {{TRefMenuRole::Close, Close},
                    {TRefMenuRole::Own, "&Examples I"},
                    {TRefMenuRole::Own, "E&xamples II"},
                    {TRefMenuRole::Print, "&Print"},
                    {TRefMenuRole::Help, Help}};
    rows << form318;

    TRefFrameRow form125 = Framed("TForm125", "Unit125", "Formula library for self-defined functions", QSize(799, 495),
                                  3100, 5, TRefLayout::C, "Btn_Fertig", "Cl&ose");
    form125.Title.clear();
    form125.Menu = {{TRefMenuRole::Own, "&File"},    {TRefMenuRole::Own, "&Formula"},  {TRefMenuRole::Own, "&Variable"},
                    {TRefMenuRole::Own, "&Options"}, {TRefMenuRole::Own, "&Examples"}, {TRefMenuRole::Print, "&Print"},
                    {TRefMenuRole::Help, Help}};
    form125.StatusText = " Formula library for self-defined functions";
    form125.StatusMoment = TRefStatusMoment::Paint;
    rows << form125;

    TRefFrameRow form229 =
        Framed("TForm229", "Unit229", "Calendar", QSize(692, 393), 10000, 5, TRefLayout::D, "Btn_Fertig", "Cl&ose");
    form229.Menu = {{TRefMenuRole::Close, Close}, {TRefMenuRole::Help, Help}};
    form229.StatusText = " Calendar";
    form229.StatusMoment = TRefStatusMoment::Paint;
    rows << form229;

    const QList<TRefMenuItem> cancelHelp = {{TRefMenuRole::Close, "&Cancel"}, {TRefMenuRole::Help, Help}};
    rows << Dialog("TForm126", "Unit126", "Definition of variables", QSize(384, 224), 2830, cancelHelp, "Btn_Fertig",
                   "&Cancel", {"Groupbox1"});
    rows << Dialog("TForm127", "Unit127", "Formula designation", QSize(432, 159), 2830, cancelHelp, "Btn_Fertig",
                   "&Cancel", {"Groupbox1"});
    rows << Dialog("TForm128", "Unit128", "Options - formula library", QSize(373, 348), 3100, cancelHelp, "Btn_Fertig",
                   "&Cancel", {"Rg_Einstellung", "StaticText1"});

    TRefFrameRow calculator =
        Dialog("TFoTR", "UnitTR", "Calculator", QSize(706, 340), 2100,
               {{TRefMenuRole::Close, Close}, {TRefMenuRole::Help, Help}}, "Btn_Fertig", Close, {});
    calculator.CloseButtonHandler = true;
    rows << calculator;

    // Esc runs the window's Cancel handler (its own FormKeyDown).
    TRefFrameRow options =
        Dialog("TFoOptionen", "option", "3D-Graph options", QSize(449, 468), 2010,
               {{TRefMenuRole::Own, "&Options"}, {TRefMenuRole::Help, Help}}, "Btn_Abbruch", "&Cancel",
               {"Groupbox1", "Groupbox2", "Groupbox3", "Groupbox4", "Groupbox5", "Gb_Objekt", "Btn_Objekt1",
                "Btn_Objekt2", "Btn_Objekt3", "Btn_Objekt4", "Btn_Objekt5", "Btn_Objekt6"});
    options.HelpItemContext = 1005;
    options.CloseButtonHandler = true;
    rows << options;

    TRefFrameRow form42 = Row("TForm42", "Unit42", " Vector-Graph", QSize(205, 311), 1900);
    form42.Layout = TRefLayout::Own;
    rows << form42;

    TRefFrameRow form41 = Row("TForm41", "Unit41", "3D vector graphics", QSize(), 0);
    form41.Layout = TRefLayout::Own;
    rows << form41;

    return rows;
}

// Panel 1 of the main window's status bar.
void WriteStatusPanel(const QString& text) {
    if (MainWindow) MainWindow->SetStatusText(1, text);
}

QString BoxName(int number) {
    return QStringLiteral("PaintBox%1").arg(number);
}

} // namespace

TRefFrameGeometry RefFrameGeometry(TRefLayout layout) {
    TRefFrameGeometry g;
    int lowerOffset = ShadowWidth;
    switch (layout) {
    case TRefLayout::A:
        g.Frame = QRect(20, 63, 693, 425);
        break;
    case TRefLayout::C:
        g.Frame = QRect(0, 0, 786, 490);
        lowerOffset = 0;
        break;
    case TRefLayout::D:
        g.Frame = QRect(20, 63, 650, 325);
        break;
    case TRefLayout::B: {
        // The shadow and the bitmap are those of the 693 x 425 picture PrepareBackground gives the box.
        constexpr int extraWidth = 43;
        constexpr int extraHeight = 75;
        g.Frame = QRect(20, 63, 650, 350);
        const QSize shown(g.Frame.width() + extraWidth, g.Frame.height() + extraHeight);
        g.RightBar = QRect(g.Frame.left() + shown.width(), g.Frame.top(), ShadowWidth, shown.height());
        g.LowerBar = QRect(g.Frame.left() + ShadowWidth, g.Frame.top() + shown.height(), shown.width(), ShadowWidth);
        g.Bitmap = shown;
        return g;
    }
    default:
        return g;
    }
    constexpr int bitmapMargin = 100;
    g.RightBar = QRect(g.Frame.left() + g.Frame.width(), g.Frame.top(), ShadowWidth, g.Frame.height());
    g.LowerBar = QRect(g.Frame.left() + lowerOffset, g.Frame.top() + g.Frame.height(), g.Frame.width(), ShadowWidth);
    g.Bitmap = QSize(g.Frame.width() + bitmapMargin, g.Frame.height() + bitmapMargin);
    g.Gradient = g.Frame.size();
    return g;
}

const QList<TRefFrameRow>& RefFrameRows() {
    static const QList<TRefFrameRow> rows = BuildRows();
    return rows;
}

const TRefFrameRow* FindRefFrameRow(const QString& formName) {
    for (const TRefFrameRow& row : RefFrameRows())
        if (row.FormName == formName) return &row;
    return nullptr;
}

// ---- the form

TRefForm::TRefForm(const QString& formName, QWidget* parent) : QDialog(parent) {
    const TRefFrameRow* row = FindRefFrameRow(formName);
    Q_ASSERT_X(row, "TRefForm", "form name without a frame row");
    if (row) row_ = *row;
    setObjectName(row_.FormName.mid(1)); // "Form9"
    setWindowTitle(row_.Caption);
    SetModalFrame(this, Qt::WindowSystemMenuHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(row_.FormColor));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8));

    if (row_.ClientSize.isEmpty()) {
        setWindowState(Qt::WindowMaximized);
    } else if (row_.Sizeable) {
        resize(row_.ClientSize);
    } else {
        setFixedSize(row_.ClientSize);
    }

    if (row_.Layout == TRefLayout::Dialog) {
        Pan_Oben = new QWidget(this);
        Pan_Oben->setObjectName(QStringLiteral("Pan_Oben"));
        Pan_Unten = new QWidget(this);
        Pan_Unten->setObjectName(QStringLiteral("Pan_Unten"));
    }
    if (row_.ClientBox != 0) {
        ClientBox = MakeBox(row_.ClientBox);
        ClientBox->OnPaint = [this] { ClientBoxPaint(); };
    }
    BuildMenu();
    BuildFrameComponents();
    PlaceFrameParts();

    // Key preview: the window sees its keys before the focused control does.
    qApp->installEventFilter(this);
}

TRefForm::~TRefForm() {
    qApp->removeEventFilter(this);
}

PaintBox* TRefForm::MakeBox(int number) {
    auto* box = new PaintBox(this);
    box->setObjectName(BoxName(number));
    return box;
}

void TRefForm::BuildMenu() {
    if (row_.Menu.isEmpty()) return;
    bsSkinMainMenuBar1 = new QMenuBar(Pan_Oben ? Pan_Oben : static_cast<QWidget*>(this));
    bsSkinMainMenuBar1->setObjectName(QStringLiteral("bsSkinMainMenuBar1"));
    bsSkinMainMenuBar1->setNativeMenuBar(false);
    bsSkinMainMenuBar1->setFont(MakeFont(QStringLiteral("Arial"), 8));
    bsSkinMainMenuBar1->installEventFilter(this);
    for (const TRefMenuItem& item : row_.Menu) {
        switch (item.Role) {
        case TRefMenuRole::Close:
            Schlieen1 = bsSkinMainMenuBar1->addAction(item.Caption);
            Schlieen1->setObjectName(QStringLiteral("Schlieen1"));
            connect(Schlieen1, &QAction::triggered, this, [this] { Schlieen1Click(); });
            break;
        case TRefMenuRole::Print:
            Drucken1 = bsSkinMainMenuBar1->addMenu(item.Caption);
            Drucken1->setObjectName(QStringLiteral("Drucken1"));
            DruckenItem = Drucken1->menuAction();
            AddPrintItems(Drucken1);
            break;
        case TRefMenuRole::PrintPlain:
            DruckenItem = bsSkinMainMenuBar1->addAction(item.Caption);
            DruckenItem->setObjectName(QStringLiteral("Drucken1"));
            break;
        case TRefMenuRole::Help:
            Hilfe1 = bsSkinMainMenuBar1->addAction(item.Caption);
            Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
            connect(Hilfe1, &QAction::triggered, this, [this] { Hilfe1Click(); });
            break;
        case TRefMenuRole::Own:
            bsSkinMainMenuBar1->addAction(item.Caption);
            break;
        }
    }
}

void TRefForm::AddPrintItems(QMenu* menu) {
    DarstellunginZwischenablagekopieren1 = menu->addAction(row_.CopyCaption);
    DarstellunginZwischenablagekopieren1->setObjectName(QStringLiteral("DarstellunginZwischenablagekopieren1"));
    connect(DarstellunginZwischenablagekopieren1, &QAction::triggered, this,
            [this] { DarstellunginZwischenablagekopieren1Click(); });
    Ausdrucken1 = menu->addAction(row_.PrintWindowCaption);
    Ausdrucken1->setObjectName(QStringLiteral("Ausdrucken1"));
    connect(Ausdrucken1, &QAction::triggered, this, [this] { Ausdrucken1Click(); });
}

QAction* TRefForm::MenuItem(const QString& caption) const {
    if (!bsSkinMainMenuBar1) return nullptr;
    for (QAction* action : bsSkinMainMenuBar1->actions())
        if (action->text() == caption) return action;
    return nullptr;
}

void TRefForm::BuildFrameComponents() {
    if (!row_.Title.isEmpty()) {
        myLabel3d1 = new TmyLabel3d(this);
        myLabel3d1->setObjectName(QStringLiteral("myLabel3d1"));
        TFont font;
        font.Name = QStringLiteral("Verdana");
        font.SetHeight(-TitleFontHeight);
        font.Style = fsBold | fsItalic;
        myLabel3d1->SetFont(font);
        myLabel3d1->SetAStyle3D(Raised3d);
        myLabel3d1->SetTransparent(true);
        myLabel3d1->SetAShadeLTSet(false);
        myLabel3d1->SetCaption(row_.Title);
    }
    switch (row_.Layout) {
    case TRefLayout::A:
    case TRefLayout::B:
    case TRefLayout::C:
    case TRefLayout::D:
        PaintBox1 = MakeBox(row_.FrameBox);
        PaintBox3 = MakeBox(row_.RightBar);
        PaintBox4 = MakeBox(row_.LowerBar);
        PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
        break;
    default:
        break;
    }
}

AbPanel* TRefForm::AddPanel(int number, const QRect& bounds, QWidget* parent) {
    auto* panel = new AbPanel(parent ? parent : this);
    panel->setObjectName(QStringLiteral("AbPanel%1").arg(number));
    panel->setOuterBevel(AbPanel::BevelStyle::Raised, AbPanel::kDefaultBevelWidth);
    panel->setInnerBevel(AbPanel::BevelStyle::Lowered, AbPanel::kDefaultBevelWidth);
    panel->setBevelSpacing(AbPanel::kDefaultBevelSpacing);
    panel->setColor(AbPanel::defaultColor());
    panel->setGeometry(bounds);
    return panel;
}

QPushButton* TRefForm::AddCloseButton(QWidget* parent, int left, int top) {
    CloseButton = new QPushButton(row_.CloseButtonCaption, parent ? parent : this);
    CloseButton->setObjectName(row_.CloseButtonName);
    CloseButton->setGeometry(left, top, row_.CloseButtonWidth, RefCloseButtonHeight);
    CloseButton->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    if (!row_.CloseButtonHandler)
        connect(CloseButton, &QPushButton::clicked, this, [this] { done(CloseButtonResult); });
    return CloseButton;
}

void TRefForm::FrameCreate() {
    if (row_.StatusMoment == TRefStatusMoment::Create) WriteStatusPanel(row_.StatusText);
    CenterTitle();
    SetUpFrameLayout();
}

void TRefForm::CenterTitle() {
    if (myLabel3d1) CenterLabel3D(this, myLabel3d1, RefTitleTop);
}

void TRefForm::SetUpFrameLayout() {
    if (!PaintBox1) return;
    const TRefFrameGeometry g = RefFrameGeometry(row_.Layout);
    PaintBox1->SetBounds(g.Frame.x(), g.Frame.y(), g.Frame.width(), g.Frame.height());
    PaintBox3->SetBounds(g.RightBar.x(), g.RightBar.y(), g.RightBar.width(), g.RightBar.height());
    PaintBox4->SetBounds(g.LowerBar.x(), g.LowerBar.y(), g.LowerBar.width(), g.LowerBar.height());
    // The right bar's top stays unpainted: the background shows there.
    PaintBox3->setMask(QRegion(0, ShadowWidth, ShadowWidth, std::max(0, g.RightBar.height() - ShadowWidth)));
    BackgroundBitmap.SetSize(g.Bitmap.width(), g.Bitmap.height());
    if (row_.Layout == TRefLayout::B) {
        Canvas& canvas = BackgroundBitmap.Canvas();
        canvas.Brush.Color = clWhite;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(Rect(0, 0, g.Bitmap.width(), g.Bitmap.height()));
        if (row_.SizeFrameBitmap) {
            FrameBitmap.SetSize(g.Bitmap.width(), g.Bitmap.height());
            Canvas& frame = FrameBitmap.Canvas();
            frame.Brush.Color = clWhite;
            frame.Brush.Style = bsSolid;
            frame.FillRect(Rect(0, 0, g.Bitmap.width(), g.Bitmap.height()));
        }
        PrepareBackground(PaintBox1);
        // The box is now taller than the picture; below it the window's background shows, not white.
        PaintBox1->setMask(QRegion(0, 0, std::min(PaintBox1->Width(), g.Bitmap.width()),
                                   std::min(PaintBox1->Height(), g.Bitmap.height())));
    } else {
        GradientFill(BackgroundBitmap.Canvas(), Rect(0, 0, g.Gradient.width(), g.Gradient.height()), false,
                     {PictureGradientFrom, PictureGradientTo});
    }
    PaintBox1->Invalidate();
}

void TRefForm::DialogFrameCreate() {
    // The dialog grows by the shift: let go of the fixed size while it does.
    const bool fixed = minimumSize() == maximumSize();
    if (fixed) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    AdaptFormLayout(this, 0, RefDialogShift, row_.DialogShiftNames, 0);
    if (fixed) setFixedSize(size());
    PlaceFrameParts(); // a hidden window gets its resize event only when shown
}

// ---- handlers

void TRefForm::Close() {
    done(QDialog::Rejected);
}

void TRefForm::Schlieen1Click() {
    Close();
}

void TRefForm::DarstellunginZwischenablagekopieren1Click() {
    if (row_.MenuActions) CopyFormToClipboard(this);
}

void TRefForm::Ausdrucken1Click() {
    if (row_.MenuActions) PrintForm(this);
}

void TRefForm::Hilfe1Click() {
    if (row_.MenuActions) HelpSystem::ShowContext(row_.HelpItemContext);
}

void TRefForm::bsSkinMainMenuBar1MouseLeave() {
    if (bsSkinMainMenuBar1) bsSkinMainMenuBar1->update();
}

void TRefForm::ClientBoxPaint() {
    if (!ClientBox) return;
    GradientFill(ClientBox->Canvas(), Rect(0, 0, ClientBox->Width(), ClientBox->Height()), false,
                 {ClientGradientFrom, ClientGradientTo});
}

void TRefForm::PaintBox1Paint() {
    if (!PaintBox1) return;
    BitBlt(PaintBox1->Canvas(), 0, 0, PaintBox1->Width(), PaintBox1->Height(), BackgroundBitmap.Image(), 0, 0);
    Canvas& right = PaintBox3->Canvas();
    right.Brush.Color = clBlack;
    right.Brush.Style = bsSolid;
    right.FillRect(Rect(0, ShadowWidth, ShadowWidth, PaintBox3->Height()));
    Canvas& lower = PaintBox4->Canvas();
    lower.Brush.Color = clBlack;
    lower.Brush.Style = bsSolid;
    lower.FillRect(Rect(0, 0, PaintBox4->Width(), PaintBox4->Height()));
}

void TRefForm::FocusGuardMouseDown() {
    if (CloseButton && CloseButton->isVisible() && CloseButton->isEnabled()) CloseButton->setFocus();
}

bool TRefForm::FormKeyDown(int key, Qt::KeyboardModifiers /*shift*/) {
    if (key == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (key == Qt::Key_F1 && row_.HelpContext != 0) {
        HelpSystem::ShowContext(row_.HelpContext);
        return true;
    }
    return false;
}

void TRefForm::FormClose() {
    ReleaseForm(this);
}

void TRefForm::done(int result) {
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QDialog::done(result);
}

// ---- events

bool TRefForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Once per key: at the focused control (or the window itself when nothing has the focus), not again
        // while the unused key travels up to the parents.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != this || closed_) break;
        QWidget* focus = QApplication::focusWidget();
        if (widget != (focus ? focus : this)) break;
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers())) return true;
        break;
    }
    case QEvent::Leave:
        if (watched == bsSkinMainMenuBar1) bsSkinMainMenuBar1MouseLeave();
        break;
    case QEvent::MouseButtonPress:
        if (watched->property("quarveloFocusGuard").toBool()) {
            FocusGuardMouseDown();
            // Some controls take the focus in their own press handler, after this filter.
            QTimer::singleShot(0, this, [this] { FocusGuardMouseDown(); });
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TRefForm::InstallFocusGuards() {
    if (guardsInstalled_) return;
    guardsInstalled_ = true;
    for (const QString& name : row_.FocusGuards) {
        auto* display = findChild<QWidget*>(name);
        if (!display) continue;
        QList<QWidget*> targets{display};
        if (auto* area = qobject_cast<QAbstractScrollArea*>(display)) targets << area->viewport();
        for (QWidget* target : targets) {
            target->setProperty("quarveloFocusGuard", true);
            target->installEventFilter(this);
        }
    }
}

void TRefForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceFrameParts();
}

void TRefForm::PlaceFrameParts() {
    const int w = width();
    const int h = height();
    if (Pan_Oben) {
        Pan_Oben->setGeometry(0, 0, w, std::max(0, h - RefButtonPanelHeight));
        Pan_Unten->setGeometry(0, std::max(0, h - RefButtonPanelHeight), w, RefButtonPanelHeight);
    }
    if (bsSkinMainMenuBar1) bsSkinMainMenuBar1->setGeometry(0, 0, w, RefMenuBarHeight);
    const int top = bsSkinMainMenuBar1 ? RefMenuBarHeight : 0;
    if (ClientBox) ClientBox->SetBounds(0, top, w, std::max(0, h - top));
}

void TRefForm::showEvent(QShowEvent* event) {
    InstallFocusGuards();
    // Above the frame boxes of a layout that starts at the top of the client.
    if (bsSkinMainMenuBar1 && !Pan_Oben) bsSkinMainMenuBar1->raise();
    if (!event->spontaneous() && !row_.ClientSize.isEmpty()) {
        // Screen-centred.
        if (QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            QRect outer = frameGeometry();
            outer.moveCenter(area.center());
            move(outer.topLeft());
        }
    }
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormActivate();
}

void TRefForm::changeEvent(QEvent* event) {
    const bool activated = event->type() == QEvent::ActivationChange && isActiveWindow();
    if (activated && row_.RepaintOnActivate && PaintBox1) PaintBox1Paint();
    QDialog::changeEvent(event);
    if (activated) FormActivate();
}

void TRefForm::paintEvent(QPaintEvent* event) {
    if (row_.StatusMoment == TRefStatusMoment::Paint) WriteStatusPanel(row_.StatusText);
    QDialog::paintEvent(event);
}
