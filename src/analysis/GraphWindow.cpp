#include "analysis/GraphWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>

#include "analysis/GraphInput.h"
#include "analysis/LinearScalingOptions.h"
#include "analysis/NonLinearScalingOptions.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "frame/func_graphslots.h"
#include "platform/Bitmap.h"
#include "platform/Fonts.h"
#include "platform/HelpSystem.h"

QPointer<TGraphWindow> GraphWindow;

GraphWorld GraphView;
int GraphTopOffset = 20;
int GraphLeftOffset = 0;
int PlotBoxWidth = 0;
int PlotBoxHeight = 0;
bool OptionsCancelled = false;
int PlotStepWidth = DefaultPlotStepWidth;
RubberBandRect RubberBand;
int RubberBandActive = 0;
double MeasurePoints[4] = {0, 0, 0, 0};

namespace {

constexpr int TopOffset = 20;
// Left edge of the plot box in linear scaling; wider on the screens where the square plot area leaves room.
constexpr int LinearLeftOffset = 20;
constexpr int LinearLeftOffsetWide = 40;
// Pb_PaintBox1 stands this far below GraphTopOffset.
constexpr int PlotBoxTopGap = 24;
// Plot box = client less these.
constexpr int PlotBoxClientMarginX = 17;
constexpr int PlotBoxClientMarginY = 59;
// FormPaint shows the finished picture this many rows lower in the plot box.
constexpr int PictureRowShift = 4;
// The print and help buttons stand this far left of the screen's right edge.
constexpr int PrintButtonFromRight = 90;
constexpr int HelpButtonFromRight = 60;
constexpr int ToolButtonSize = 20;
constexpr int ToolButtonStep = 24;

// The statistics tool's "graphically" examples show a fixed window.
constexpr WorldView ExampleViewNonLinear{-5, 5, -5, 5};
constexpr WorldView ExampleViewLinear{-20, 20, -14, 6};

QSize ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

bool WideLinearScreen() {
    const QSize s = ScreenSize();
    return s.width() == 1024 || (s.width() == 1152 && s.height() == 864);
}

void FillLayer(Bitmap* layer, int width, int height) {
    if (!layer) return;
    layer->SetSize(width, height);
    layer->Image().fill(toQColor(GraphMainColor));
}

enum class ButtonGlyph { Close, Options, ZoomBigger, ZoomReset, ZoomSmaller, Text, Print, Help };

// Small pictures for the flat tool buttons.
QIcon MakeGlyph(ButtonGlyph glyph) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(30, 30, 90), 1.6);
    p.setPen(pen);
    auto lens = [&p](const QString& sign) {
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
        p.setFont(MakeFont(QStringLiteral("Arial"), 6, fsBold));
        p.drawText(QRectF(1.5, 1.5, 9, 9), Qt::AlignCenter, sign);
    };
    switch (glyph) {
    case ButtonGlyph::Close:
        p.setPen(QPen(QColor(160, 20, 20), 2));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    case ButtonGlyph::Options:
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.drawLine(5, 6, 11, 6);
        p.drawLine(5, 10, 11, 10);
        break;
    case ButtonGlyph::ZoomBigger:
        lens(QStringLiteral("+"));
        break;
    case ButtonGlyph::ZoomReset:
        lens(QStringLiteral("1"));
        break;
    case ButtonGlyph::ZoomSmaller:
        lens(QStringLiteral("-"));
        break;
    case ButtonGlyph::Text:
        p.setFont(MakeFont(QStringLiteral("Times New Roman"), 10, fsBold));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("T"));
        break;
    case ButtonGlyph::Print:
        p.drawRect(QRectF(2.5, 6.5, 11, 6));
        p.drawRect(QRectF(4.5, 2.5, 7, 4));
        break;
    case ButtonGlyph::Help:
        p.setFont(MakeFont(QStringLiteral("Arial"), 10, fsBold));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    return QIcon(pm);
}

// The text command names what it will do.
QString TextCommandCaption() {
    return GraphShowText ? QStringLiteral("Hide text") : QStringLiteral("Show text");
}

} // namespace

TGraphWindow::TGraphWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    // It opens maximized, so the window manager must be able to maximize it: a dialog that offers no maximize box
    // is made a tool window, which a window manager keeps at its own size.
    SetModalFrame(this, Qt::WindowMaximizeButtonHint);
    setAutoFillBackground(true);
    resize(DesignWidth, DesignHeight);
    CreateMenus();
    CreateButtons();
    CreateViews();
    setWindowState(Qt::WindowMaximized);
    // Key preview: Esc and F1 reach the window whatever control has the focus after a menu or dialog.
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_F1)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, key] { FormKeyDown(key); });
    }
    FormCreate();
}

TGraphWindow::~TGraphWindow() {
    if (GraphWindow == this) GraphWindow = nullptr;
}

void TGraphWindow::CreateMenus() {
    bsSkinMainMenuBar1 = new QMenuBar(this);
    bsSkinMainMenuBar1->setObjectName(QStringLiteral("bsSkinMainMenuBar1"));
    bsSkinMainMenuBar1->setNativeMenuBar(false);

    auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        return a;
    };
    auto submenu = [](QMenu* parentMenu, const char* name, const QString& caption) {
        QMenu* m = parentMenu->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };

    Speichern1 = bsSkinMainMenuBar1->addMenu(QStringLiteral("&File"));
    Speichern1->setObjectName(QStringLiteral("Speichern1"));
    M_Bmp_Laden = submenu(Speichern1, "M_Bmp_Laden", QStringLiteral("Load image"));
    Bmp1 = item(M_Bmp_Laden, "Bmp1", QStringLiteral("as &Bitmap (*.bmp)"));
    WMF = item(M_Bmp_Laden, "WMF", QStringLiteral("as Windows &Metafile (*.wmf)"));
    M_Bmp_Speichern = submenu(Speichern1, "M_Bmp_Speichern", QStringLiteral("Save image"));
    M_Ges_Bmp = item(M_Bmp_Speichern, "M_Ges_Bmp", QStringLiteral("Complete"));
    M_Darst_BMP = item(M_Bmp_Speichern, "M_Darst_BMP", QStringLiteral("Graphic"));
    M_Bildkopieren = submenu(Speichern1, "M_Bildkopieren", QStringLiteral("Copy image"));
    M_kopieren_Ges =
        item(M_Bildkopieren, "M_kopieren_Ges", QStringLiteral("Complete"), QKeySequence(Qt::CTRL | Qt::Key_C));
    M_kopieren_Darst = item(M_Bildkopieren, "M_kopieren_Darst", QStringLiteral("Graphic"));
    M_Bildeinfuegen = submenu(Speichern1, "M_Bildeinfuegen", QStringLiteral("Implement image"));
    M_Bmp_Voll = item(M_Bildeinfuegen, "M_Bmp_Voll", QStringLiteral("&completely"));
    M_Bmp_Trans = item(M_Bildeinfuegen, "M_Bmp_Trans", QStringLiteral("&transparent"));
    Speichern1->addSeparator();
    // Esc is handled by FormKeyDown; the menu only names it.
    Beenden1 = item(Speichern1, "Beenden1", QStringLiteral("&Close\tEsc"));

    M_Einstellungen = bsSkinMainMenuBar1->addMenu(QStringLiteral("&Settings"));
    M_Einstellungen->setObjectName(QStringLiteral("M_Einstellungen"));
    Optionen1 = item(M_Einstellungen, "Optionen1", QStringLiteral("&Options"), QKeySequence(Qt::CTRL | Qt::Key_O));
    N1 = M_Einstellungen->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    M_Aufloes =
        item(M_Einstellungen, "M_Aufloes", QStringLiteral("&Non-linear scaling"), QKeySequence(Qt::CTRL | Qt::Key_A));
    M_Text = item(M_Einstellungen, "M_Text", QStringLiteral("&Show text"), QKeySequence(Qt::CTRL | Qt::Key_T));
    M_Messen = submenu(M_Einstellungen, "M_Messen", QStringLiteral("Measurement"));
    M_MessenmitMaus = item(M_Messen, "M_MessenmitMaus", QStringLiteral("Activate measuring with mouse"));
    M_MessenmitEingaben = item(M_Messen, "M_MessenmitEingaben", QStringLiteral("Measuring with value inputs"));

    M_Zoom = bsSkinMainMenuBar1->addMenu(QStringLiteral("&Zoom"));
    M_Zoom->setObjectName(QStringLiteral("M_Zoom"));
    // Named for what they do to the picture: halving the window magnifies it ("Zoom in").
    M_Zoom_Kleiner = item(M_Zoom, "M_Zoom_Kleiner", QStringLiteral("Zoom out"), QKeySequence(Qt::CTRL | Qt::Key_K));
    M_Zoom_Groesser = item(M_Zoom, "M_Zoom_Groesser", QStringLiteral("Zoom in"), QKeySequence(Qt::CTRL | Qt::Key_G));
    M_Zoom_Ursprung =
        item(M_Zoom, "M_Zoom_Ursprung", QStringLiteral("Reset view to default"), QKeySequence(Qt::CTRL | Qt::Key_U));
    M_Zoom_Ursprung->setEnabled(false);

    M_Drucken = bsSkinMainMenuBar1->addMenu(QStringLiteral("&Print"));
    M_Drucken->setObjectName(QStringLiteral("M_Drucken"));
    DruckenmitVorschau1 = item(M_Drucken, "DruckenmitVorschau1", QStringLiteral("Print with preview"),
                               QKeySequence(Qt::CTRL | Qt::Key_D));
    Drucken1 = item(M_Drucken, "Drucken1", QStringLiteral("Print graphic"));
    Gesamt1 = item(M_Drucken, "Gesamt1", QStringLiteral("&Print window"));

    Hilfe1 = bsSkinMainMenuBar1->addAction(QStringLiteral("&Help"));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));

    connect(Beenden1, &QAction::triggered, this, &TGraphWindow::Beenden1Click);
    connect(Optionen1, &QAction::triggered, this, &TGraphWindow::Optionen1Click);
    connect(M_Aufloes, &QAction::triggered, this, &TGraphWindow::M_AufloesClick);
    connect(M_Text, &QAction::triggered, this, &TGraphWindow::Btn_TextClick);
    connect(M_Einstellungen, &QMenu::aboutToShow, this, &TGraphWindow::M_EinstellungenClick);
    connect(M_Zoom_Kleiner, &QAction::triggered, this, &TGraphWindow::Sp_Btn_Zoom_KleinerClick);
    connect(M_Zoom_Groesser, &QAction::triggered, this, &TGraphWindow::Sp_Btn_Zoom_GroesserClick);
    connect(M_Zoom_Ursprung, &QAction::triggered, this, &TGraphWindow::Sp_Btn_Zoom_UrsprungClick);
    connect(Hilfe1, &QAction::triggered, this, &TGraphWindow::Hilfe1Click);
    connect(Bmp1, &QAction::triggered, this, &TGraphWindow::Bmp1Click);
    connect(WMF, &QAction::triggered, this, &TGraphWindow::WMFClick);
    connect(M_Ges_Bmp, &QAction::triggered, this, [this] { M_Ges_BmpClick(false); });
    connect(M_Darst_BMP, &QAction::triggered, this, [this] { M_Ges_BmpClick(true); });
    connect(M_kopieren_Ges, &QAction::triggered, this, [this] { M_BildkopierenClick(false); });
    connect(M_kopieren_Darst, &QAction::triggered, this, [this] { M_BildkopierenClick(true); });
    connect(M_Bmp_Voll, &QAction::triggered, this, [this] { M_Bmp_VollClick(false); });
    connect(M_Bmp_Trans, &QAction::triggered, this, [this] { M_Bmp_VollClick(true); });
    connect(DruckenmitVorschau1, &QAction::triggered, this, &TGraphWindow::DruckenmitVorschau1Click);
    connect(Drucken1, &QAction::triggered, this, &TGraphWindow::Drucken1Click);
    connect(Gesamt1, &QAction::triggered, this, &TGraphWindow::Gesamt1Click);
    connect(M_MessenmitMaus, &QAction::triggered, this, &TGraphWindow::M_MessenmitMausClick);
    connect(M_MessenmitEingaben, &QAction::triggered, this, &TGraphWindow::M_MessenmitEingabenClick);
}

void TGraphWindow::CreateButtons() {
    pan_buttons = new QWidget(this);
    pan_buttons->setObjectName(QStringLiteral("pan_buttons"));
    pan_buttons->setAutoFillBackground(true);

    int left = 2;
    auto button = [this, &left](const char* name, const QString& hint, ButtonGlyph glyph) {
        auto* b = new QToolButton(pan_buttons);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setIcon(MakeGlyph(glyph));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(left, 1, ToolButtonSize, ToolButtonSize);
        left += ToolButtonStep;
        return b;
    };
    Sp_Btn_Schliessen = button("Sp_Btn_Schliessen", QStringLiteral("Close"), ButtonGlyph::Close);
    Sp_Btn_Einstellungen = button("Sp_Btn_Einstellungen", QStringLiteral("Local options"), ButtonGlyph::Options);
    Sp_Btn_Zoom_Groesser = button("Sp_Btn_Zoom_Groesser", QStringLiteral("Zoom in"), ButtonGlyph::ZoomBigger);
    Sp_Btn_Zoom_Ursprung =
        button("Sp_Btn_Zoom_Ursprung", QStringLiteral("Reset view to default"), ButtonGlyph::ZoomReset);
    Sp_Btn_Zoom_Ursprung->setEnabled(false);
    Sp_Btn_Zoom_Kleiner = button("Sp_Btn_Zoom_Kleiner", QStringLiteral("Zoom out"), ButtonGlyph::ZoomSmaller);
    Btn_Text = button("Btn_Text", QStringLiteral("Text "), ButtonGlyph::Text);
    Sp_Btn_Drucken = button("Sp_Btn_Drucken", QStringLiteral("Print"), ButtonGlyph::Print);
    Sp_Btn_Hilfe = button("Sp_Btn_Hilfe", QStringLiteral("Help"), ButtonGlyph::Help);

    connect(Sp_Btn_Schliessen, &QToolButton::clicked, this, &TGraphWindow::Sp_Btn_SchliessenClick);
    connect(Sp_Btn_Einstellungen, &QToolButton::clicked, this, &TGraphWindow::Optionen1Click);
    connect(Sp_Btn_Zoom_Groesser, &QToolButton::clicked, this, &TGraphWindow::Sp_Btn_Zoom_GroesserClick);
    connect(Sp_Btn_Zoom_Ursprung, &QToolButton::clicked, this, &TGraphWindow::Sp_Btn_Zoom_UrsprungClick);
    connect(Sp_Btn_Zoom_Kleiner, &QToolButton::clicked, this, &TGraphWindow::Sp_Btn_Zoom_KleinerClick);
    connect(Sp_Btn_Hilfe, &QToolButton::clicked, this, &TGraphWindow::Hilfe1Click);
    connect(Btn_Text, &QToolButton::clicked, this, &TGraphWindow::Btn_TextClick);
    connect(Sp_Btn_Drucken, &QToolButton::clicked, this, &TGraphWindow::Sp_Btn_DruckenClick);
}

void TGraphWindow::CreateViews() {
    Pb_PaintBox1 = new PaintBox(this);
    Pb_PaintBox1->setObjectName(QStringLiteral("Pb_PaintBox1"));
    Pb_PaintBox1->setMouseTracking(true);
    Pb_PaintBox1->OnPaint = [this] { FormPaint(); };
    Pb_PaintBox1->OnMouseDown = [this](TMouseButton b, TShiftState, int x, int y) { Pb_PaintBox1MouseDown(b, x, y); };
    Pb_PaintBox1->OnMouseMove = [this](TShiftState, int x, int y) { Pb_PaintBox1MouseMove(x, y); };
    Pb_PaintBox1->OnMouseUp = [this](TMouseButton b, TShiftState, int x, int y) { Pb_PaintBox1MouseUp(b, x, y); };
    Pb_PaintBox1->installEventFilter(this);

    // The plot area lies over the plot box and takes no input: the mouse reaches the plot box through it,
    // in the plot box's own coordinates.
    Pb_PaintBox2 = new PaintBox(this);
    Pb_PaintBox2->setObjectName(QStringLiteral("Pb_PaintBox2"));
    Pb_PaintBox2->setEnabled(false);
    Pb_PaintBox2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Pb_PaintBox2->setGeometry(PlotAreaLeft, TopOffset + PlotBoxTopGap, 1, 1);

    auto scrollBar = [this](Qt::Orientation o, const char* name) {
        auto* s = new QScrollBar(o, this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(-1, 1);
        s->setValue(0);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setFocusPolicy(Qt::NoFocus);
        return s;
    };
    Scb_ScrollBar_Hor = scrollBar(Qt::Horizontal, "Scb_ScrollBar_Hor");
    Scb_ScrollBar_Ver = scrollBar(Qt::Vertical, "Scb_ScrollBar_Ver");
    connect(Scb_ScrollBar_Hor, &QScrollBar::valueChanged, this, &TGraphWindow::Scb_ScrollBar_HorChange);
    connect(Scb_ScrollBar_Ver, &QScrollBar::valueChanged, this, &TGraphWindow::Scb_ScrollBar_VerChange);

    Pan_Koordinaten = new QLabel(this);
    Pan_Koordinaten->setObjectName(QStringLiteral("Pan_Koordinaten"));
    Pan_Koordinaten->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    Pan_Koordinaten->setFrameShape(QFrame::Panel);
    Pan_Koordinaten->setFrameShadow(QFrame::Sunken);
    Pan_Koordinaten->setAutoFillBackground(true);
    Pan_Koordinaten->setIndent(6);
}

QSize TGraphWindow::ClientSize() const {
    return size();
}

// ---- opening

void TGraphWindow::FormCreate() {
    const GraphOpener opener = GraphInputData.Opener;
    const QSize screen = ScreenSize();

    // 1. The series tool has no result text.
    if (opener == GraphOpener::Series) {
        M_Text->setVisible(false);
        Btn_Text->setVisible(false);
    }
    Sp_Btn_Hilfe->move(screen.width() - HelpButtonFromRight, Sp_Btn_Hilfe->y());
    Sp_Btn_Drucken->move(screen.width() - PrintButtonFromRight, Sp_Btn_Drucken->y());

    // 2. Offsets of the plot box.
    GraphTopOffset = TopOffset;
    GraphLeftOffset = 0;
    if (NonLinearAxes) GraphLeftOffset = WideLinearScreen() ? LinearLeftOffsetWide : LinearLeftOffset;

    // 3. Measuring exists in linear scaling only.
    M_Messen->menuAction()->setVisible(NonLinearAxes);

    // 4.
    M_Text->setText(TextCommandCaption());
    Btn_Text->setToolTip(TextCommandCaption());
    ShowAxisValues = true;

    // 5.
    Pb_PaintBox1->move(GraphLeftOffset, GraphTopOffset + PlotBoxTopGap);
    M_Bildeinfuegen->menuAction()->setEnabled(GraphImageCopied);

    // 6.
    ResultTextBitmap_ = std::make_unique<Bitmap>();
    setWindowTitle(GraphCaptionFor(GraphInputData, DecimalComma));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(GraphMainColor));
    setPalette(pal);
    QPalette panelPal = pan_buttons->palette();
    panelPal.setColor(QPalette::Window, QColor(222, 223, 222));
    pan_buttons->setPalette(panelPal);
    Pan_Koordinaten->setPalette(panelPal);

    // 7. Only ResolutionMode 3 lets the user switch the scaling.
    const bool switchable = ResolutionMode == 3;
    M_Aufloes->setVisible(switchable);
    N1->setVisible(switchable);

    // 8.
    SetZoomInEnabled(true);
    SetZoomOutEnabled(true);
    Sp_Btn_Einstellungen->setEnabled(true);
    M_Einstellungen->menuAction()->setEnabled(true);
    M_Zoom->menuAction()->setEnabled(true);
    SetResetViewEnabled(false);

    // 9. and 10.
    GraphView.EqualUnits = NonLinearAxes;
    GraphView.ResolutionMode = ResolutionMode;
    const GraphDefaultKeys keys = ReadGraphDefaultKeys(GlobalIni);
    PlotStepWidth = keys.SW;
    GraphView.LoadDefaultView(keys);

    // 11.
    const QSize client = ClientSize();
    GraphView.PlotWidth = client.width() - PlotBoxMarginX - GraphView.ExtraLeft();
    GraphView.PlotHeight = client.height() - PlotBoxMarginY;

    // 12. The statistics examples show a fixed window; any other graph with data opens with all of it in view.
    if (opener == GraphOpener::Statistics && StatisticsExampleGraph)
        GraphView.SetView(NonLinearAxes ? ExampleViewLinear : ExampleViewNonLinear);
    else
        FitDataView();

    // 13.
    if (NonLinearAxes) GraphView.PlotHeight = GraphView.PlotWidth;
    GraphView.ComputeScales();
    GraphView.PlotTopY = GraphView.YO;
    GraphView.OpeningView = GraphView.View();
    RubberBandActive = 0;
}

void TGraphWindow::LoadDefaultWindow() {
    GraphView.EqualUnits = NonLinearAxes;
    GraphView.ResolutionMode = ResolutionMode;
    GraphView.LoadDefaultView(ReadGraphDefaultKeys(GlobalIni));
    if (!StatisticsExampleGraph) FitDataView();
}

void TGraphWindow::FitDataView() {
    if (const std::optional<WorldView> v = DataOpeningView(GraphInputData, GraphView)) {
        GraphView.SetView(*v);
        if (GraphView.EqualUnits) GraphView.EqualDefaultView = *v;
    }
}

// ---- layout

void TGraphWindow::LayoutPlotBox() {
    const QSize client = ClientSize();
    const int w = client.width();
    const int h = client.height();
    bsSkinMainMenuBar1->setGeometry(0, 0, w, MenuBarHeight);
    pan_buttons->setGeometry(0, MenuBarHeight, w, ButtonPanelHeight);
    Pan_Koordinaten->setGeometry(0, h - ReadoutHeight, w, ReadoutHeight);

    PlotBoxWidth = w - PlotBoxClientMarginX;
    Scb_ScrollBar_Hor->setGeometry(0, Pan_Koordinaten->y() - ScrollBarSize, PlotBoxWidth, ScrollBarSize);
    Scb_ScrollBar_Hor->setVisible(true);

    PlotBoxHeight = h - PlotBoxClientMarginY;
    const int verHeight = h - ButtonPanelHeight - ScrollBarSize - ReadoutHeight - GraphTopOffset;
    Scb_ScrollBar_Ver->setGeometry(w - ScrollBarSize, MenuBarHeight + ButtonPanelHeight, ScrollBarSize,
                                   std::max(0, verHeight));
    Scb_ScrollBar_Ver->setVisible(true);

    Pb_PaintBox1->SetBounds(GraphLeftOffset, GraphTopOffset + PlotBoxTopGap, std::max(0, PlotBoxWidth),
                            std::max(0, PlotBoxHeight));
    // The plot box lies under the bars and the read-out, as in the designed window.
    Pb_PaintBox1->lower();
    Scb_ScrollBar_Hor->raise();
    Scb_ScrollBar_Ver->raise();
    Pan_Koordinaten->raise();
    pan_buttons->raise();
    bsSkinMainMenuBar1->raise();
}

void TGraphWindow::SizeLayers() {
    const int w = std::max(0, PlotBoxWidth - 1);
    const int h = std::max(0, PlotBoxHeight);
    FillLayer(GraphBitmap1.get(), w, h);
    FillLayer(GraphBitmap2.get(), w, h);
    FillLayer(GraphBitmap3.get(), w, h);
    FillLayer(GraphBitmap4.get(), w, h);
    FillLayer(GraphBitmap5.get(), PlotBoxWidth, h);
}

void TGraphWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TGraphWindow::FormResize() {
    if (!GraphWindow) return;
    // A window still showing what it opened with is fitted to the new size (the rows a linear plot shows, the room
    // a histogram keeps over its bars follow the size).
    const bool opening = GraphView.View() == GraphView.OpeningView;
    LayoutPlotBox();
    GraphView.EqualUnits = NonLinearAxes;
    GraphView.SizeFromPlotBox(PlotBoxWidth, PlotBoxHeight, GraphTopOffset);
    if (opening && !StatisticsExampleGraph) {
        FitDataView();
        GraphView.PlotTopY = GraphView.YO;
        GraphView.OpeningView = GraphView.View();
    }
    GraphView.ComputeScales();
    SizeLayers();
    PlotGraph(Pb_PaintBox1);
}

void TGraphWindow::FormPaint() {
    if (!GraphBitmap1) return;
    // While the canvas keeps picture records (the checks of texts in pictures), the picture is plotted anew, so
    // that the records hold everything it shows; after the paint, since a long curve lets events through.
    if (PictureRecords::Enabled() && !recordsPlotPending_) {
        recordsPlotPending_ = true;
        QTimer::singleShot(0, this, [this] {
            recordsPlotPending_ = false;
            if (PictureRecords::Enabled()) PlotGraph(Pb_PaintBox1);
        });
    }
    Pb_PaintBox1->Canvas().Draw(0, Pb_PaintBox1->Top() - GraphTopOffset - 20, GraphBitmap1->Image());
}

// ---- closing

void TGraphWindow::done(int result) {
    if (!closing_) {
        closing_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void TGraphWindow::closeEvent(QCloseEvent* event) {
    if (!isVisible()) {
        done(Rejected);
        event->accept();
        return;
    }
    QDialog::closeEvent(event);
}

void TGraphWindow::FormClose() {
    ExampleShown = false;
    ResultTextBitmap_.reset();
    // In these modes every graph opens in non-linear scaling.
    if (ResolutionMode == 0 || ResolutionMode == 3) NonLinearAxes = false;
    RubberBandActive = 0;
    if (GraphWindow == this)
        ReleaseForm(this, GraphWindow);
    else
        ReleaseForm(this);
}

void TGraphWindow::Beenden1Click() {
    close();
}

void TGraphWindow::Sp_Btn_SchliessenClick() {
    close();
}

// ---- keys

void TGraphWindow::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key());
    event->accept();
}

void TGraphWindow::FormKeyDown(int key) {
    switch (key) {
    case Qt::Key_F1:
        Hilfe1Click();
        break;
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        Scb_ScrollBar_Ver->setValue(-1);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        Scb_ScrollBar_Ver->setValue(1);
        break;
    case Qt::Key_Left:
        Scb_ScrollBar_Hor->setValue(-1);
        break;
    case Qt::Key_Right:
        Scb_ScrollBar_Hor->setValue(1);
        break;
    default:
        break;
    }
    UpdateResetButton();
}

// ---- scrolling

void TGraphWindow::Scb_ScrollBar_VerChange() {
    if (!GraphView.ScrollVertical(Scb_ScrollBar_Ver->value())) return;
    PlotGraph(Pb_PaintBox1);
    Scb_ScrollBar_Ver->setValue(0);
    UpdateResetButton();
}

void TGraphWindow::Scb_ScrollBar_HorChange() {
    if (!GraphView.ScrollHorizontal(Scb_ScrollBar_Hor->value())) return;
    PlotGraph(Pb_PaintBox1);
    Scb_ScrollBar_Hor->setValue(0);
    UpdateResetButton();
}

// ---- zoom states

void TGraphWindow::SetResetViewEnabled(bool enabled) {
    SetControlsEnabled({Sp_Btn_Zoom_Ursprung}, {M_Zoom_Ursprung}, enabled);
}

void TGraphWindow::SetZoomInEnabled(bool enabled) {
    SetControlsEnabled({Sp_Btn_Zoom_Kleiner}, {M_Zoom_Kleiner}, enabled);
}

void TGraphWindow::SetZoomOutEnabled(bool enabled) {
    SetControlsEnabled({Sp_Btn_Zoom_Groesser}, {M_Zoom_Groesser}, enabled);
}

bool TGraphWindow::AnyOpeningBoundChanged() const {
    return GraphView.View() != GraphView.OpeningView;
}

void TGraphWindow::UpdateResetButton() {
    // The window "Reset view to default" returns to: the data's, or the default of the mode in use, so that an
    // unchanged linear window counts as the default too.
    WorldView home = DefaultView(ReadGraphDefaultKeys(GlobalIni), NonLinearAxes, ResolutionMode);
    if (!StatisticsExampleGraph)
        if (const std::optional<WorldView> data = DataOpeningView(GraphInputData, GraphView)) home = *data;
    SetResetViewEnabled(GraphView.View() != home);
}

// ---- zoom commands

void TGraphWindow::Sp_Btn_Zoom_GroesserClick() {
    SetResetViewEnabled(true);
    SetZoomInEnabled(true);
    if (GraphView.ScaleTooSmall()) {
        RubberBandActive = 0;
        Sp_Btn_Zoom_UrsprungClick();
        return;
    }
    bool canShrinkMore = true;
    const bool changed = GraphView.Halve(&canShrinkMore);
    SetZoomOutEnabled(canShrinkMore);
    UpdateResetButton();
    if (changed) PlotGraph(Pb_PaintBox1);
}

void TGraphWindow::Sp_Btn_Zoom_KleinerClick() {
    if (GraphView.ScaleTooSmall()) {
        RubberBandActive = 0;
        Sp_Btn_Zoom_UrsprungClick();
        return;
    }
    SetResetViewEnabled(true);
    SetZoomOutEnabled(true);
    GraphView.Double();
    SetZoomInEnabled(!GraphView.AtOuterLimit());
    UpdateResetButton();
    PlotGraph(Pb_PaintBox1);
}

void TGraphWindow::Sp_Btn_Zoom_UrsprungClick() {
    SetResetViewEnabled(false);
    SetZoomOutEnabled(true);
    SetZoomInEnabled(true);
    const WorldView old = GraphView.View();
    const int oldWidth = GraphView.PlotWidth;
    const int oldHeight = GraphView.PlotHeight;

    LoadDefaultWindow();

    const QSize client = ClientSize();
    GraphView.PlotWidth = client.width() - PlotBoxMarginX - GraphView.ExtraLeft();
    GraphView.PlotHeight = NonLinearAxes ? GraphView.PlotWidth : client.height() - PlotBoxMarginY;
    GraphView.ComputeScales();
    GraphView.PlotTopY = GraphView.YO;

    LayoutPlotBox();
    GraphView.SizeFromPlotBox(PlotBoxWidth, PlotBoxHeight, GraphTopOffset);
    // The data's window follows the plot size just set.
    if (!StatisticsExampleGraph) FitDataView();
    if (NonLinearAxes) GraphView.SetView(GraphView.EqualDefaultView);

    GraphView.PlotTopY = GraphView.YO;
    GraphView.ComputeScales();
    // A mode switch changes the plot size even when the bounds stay.
    if (GraphView.View() != old || GraphView.PlotWidth != oldWidth || GraphView.PlotHeight != oldHeight) {
        SizeLayers();
        PlotGraph(Pb_PaintBox1);
    }
}

// ---- mouse

void TGraphWindow::DrawRubberBand() {
    auto draw = [](Canvas& c, int dx, int dy) {
        const TPen pen = c.Pen;
        const TBrush brush = c.Brush;
        c.Pen.Color = clBlack;
        c.Pen.Mode = pmNotXor;
        c.Pen.Style = psSolid;
        c.Pen.Width = 1;
        c.Brush.Style = bsClear;
        c.Rectangle(RubberBand.X1 - dx, RubberBand.Y1 - dy, RubberBand.X2 - dx, RubberBand.Y2 - dy);
        c.Pen = pen;
        c.Brush = brush;
    };
    draw(Pb_PaintBox1->Canvas(), 0, 0);
    // The plot area covers the plot box: the rectangle must show on it as well.
    if (Pb_PaintBox2->isVisible())
        draw(Pb_PaintBox2->Canvas(), Pb_PaintBox2->Left() - Pb_PaintBox1->Left(),
             Pb_PaintBox2->Top() - Pb_PaintBox1->Top());
}

void TGraphWindow::Pb_PaintBox1MouseDown(TMouseButton button, int x, int y) {
    if (button != mbLeft) return;
    RubberBand = {x, x, y, y};
    DrawRubberBand();
    RubberBandActive = 1;
}

bool TGraphWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Pb_PaintBox1 && event->type() == QEvent::Leave) readoutMouse_.reset();
    return QDialog::eventFilter(watched, event);
}

void TGraphWindow::RefreshReadout() {
    if (!readoutMouse_) {
        Pan_Koordinaten->clear();
        return;
    }
    // The plot box moves when the scaling is switched: the mouse stays where it is on the screen.
    const QPoint p = *readoutMouse_ - Pb_PaintBox1->pos();
    if (Pb_PaintBox1->rect().contains(p))
        Pan_Koordinaten->setText(GraphView.ReadoutText(p.x(), p.y(), DecimalComma));
    else
        Pan_Koordinaten->clear();
}

void TGraphWindow::Pb_PaintBox1MouseMove(int x, int y) {
    readoutMouse_ = Pb_PaintBox1->pos() + QPoint(x, y);
    Pan_Koordinaten->setText(GraphView.ReadoutText(x, y, DecimalComma));
    if (RubberBandActive != 1) return;
    DrawRubberBand();
    RubberBand.X2 = x;
    // In linear scaling the band is a square, always extending downwards from the press point.
    RubberBand.Y2 = NonLinearAxes ? RubberBand.Y1 + std::abs(x - RubberBand.X1) : y;
    DrawRubberBand();
}

void TGraphWindow::Pb_PaintBox1MouseUp(TMouseButton button, int x, int y) {
    if (GraphView.ScaleTooSmall()) {
        RubberBandActive = 0;
        Sp_Btn_Zoom_UrsprungClick();
        return;
    }
    if (MeasureClick(button, x, y)) return;
    if (button == mbRight) {
        if (RubberBandActive == 1) DrawRubberBand();
        RubberBandActive = 0;
        GraphView.Double();
        SetZoomOutEnabled(true);
        SetZoomInEnabled(!GraphView.AtOuterLimit());
        PlotGraph(Pb_PaintBox1);
    } else if (button == mbLeft && RubberBandActive == 1) {
        DrawRubberBand();
        RubberBandActive = 0;
        GraphView.EqualUnits = NonLinearAxes;
        const RubberBandOutcome outcome = GraphView.RubberBand(RubberBand.X1, RubberBand.Y1, x, y, RubberBand.X2);
        if (outcome == RubberBandOutcome::Dropped) return;
        // The window shrank, so it can be enlarged again. A band put back whole (a click in linear scaling) changed
        // nothing: the commands stay as they were.
        if (outcome != RubberBandOutcome::UndoneBoth) {
            SetZoomInEnabled(true);
            SetZoomOutEnabled(true);
        }
        PlotGraph(Pb_PaintBox1);
    } else {
        return;
    }
    SetResetViewEnabled(AnyOpeningBoundChanged());
}

// ---- settings

void TGraphWindow::Btn_TextClick() {
    GraphShowText = !GraphShowText;
    if (GraphSlot < GraphSlotCount) GraphSlots[GraphSlot].TextZeig = !GraphSlots[GraphSlot].TextZeig;
    M_Text->setText(TextCommandCaption());
    Btn_Text->setToolTip(TextCommandCaption());
    MausOperation();
}

void TGraphWindow::SwitchMeasuringOff() {
    MeasuringWithMouse = false;
    MeasureClickCount = 0;
    M_MessenmitMaus->setText(QStringLiteral("Activate measuring with mouse"));
}

void TGraphWindow::M_AufloesClick() {
    NonLinearAxes = !NonLinearAxes;
    GraphView.EqualUnits = NonLinearAxes;
    GraphLeftOffset = NonLinearAxes ? LinearLeftOffset : 0;
    Pb_PaintBox1->SetLeft(GraphLeftOffset);
    M_Messen->menuAction()->setVisible(NonLinearAxes);
    if (!NonLinearAxes) SwitchMeasuringOff();
    Sp_Btn_Zoom_UrsprungClick();
}

void TGraphWindow::M_EinstellungenClick() {
    // The caption names the mode one can switch to.
    M_Aufloes->setText(NonLinearAxes ? QStringLiteral("&Non-linear scaling") : QStringLiteral("&Linear scaling"));
}

void TGraphWindow::Optionen1Click() {
    OptionsCancelled = false;
    const bool linearDialog = ResolutionMode == 1 || ResolutionMode == 2 || NonLinearAxes;
    if (linearDialog) {
        EnsureForm(LinearScalingOptionsWindow);
        ShowForm(LinearScalingOptionsWindow, 1);
    } else {
        EnsureForm(NonLinearScalingOptionsWindow);
        ShowForm(NonLinearScalingOptionsWindow, 1);
    }
    if (!OptionsCancelled) PlotGraph(Pb_PaintBox1);
    M_Messen->menuAction()->setVisible(NonLinearAxes);
    if (!NonLinearAxes) SwitchMeasuringOff();
}

int TGraphWindow::HelpContext() const {
    return GraphHelpContextFor(GraphInputData.Opener);
}

void TGraphWindow::Hilfe1Click() {
    const int context = HelpContext();
    if (context != 0) HelpSystem::ShowContext(context);
}
