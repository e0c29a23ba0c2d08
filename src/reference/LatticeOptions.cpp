#include "reference/LatticeOptions.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "frame/func_ini.h"
#include "frame/func_messages.h"
#include "platform/Fonts.h"
#include "reference/LatticeEngine.h"

QPointer<TLatticeOptionsWindow> LatticeOptionsWindow;
std::optional<TColor> (*TLatticeOptionsWindow::ColorDialogHook)(TColor current) = nullptr;

namespace {

const QString Section = QLatin1String(GitterSection);
constexpr int ExampleMessage = 7;

// The colour keys and the options they hold, in the order they are written.
struct ColourKey {
    const char* Key;
    TColor TLatticeViewState::*Option;
};
constexpr ColourKey ColourKeys[] = {
    {"RahmenColor", &TLatticeViewState::FrameColor},           {"SkalColor", &TLatticeViewState::ScaleColor},
    {"HintergrundColor", &TLatticeViewState::BackgroundColor}, {"ObjektColor1", &TLatticeViewState::ObjectColor1},
    {"RahmenColor2", &TLatticeViewState::FrameColor2},         {"RahmenFillColor", &TLatticeViewState::FrameFillColor},
    {"TextColor", &TLatticeViewState::FrameTextColor},
};

int DefaultInt(const QString& key) {
    return StrToIntOrZero(GraphIniDefault(Section, key)).value_or(0);
}

void Paint(QLabel* panel, TColor colour) {
    panel->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(toQColor(colour).name()));
}

} // namespace

TColor ReadGitterColour(const QString& key) {
    const QString text = IniReadString(GraphIni, Section, key).trimmed();
    const std::optional<int> v = StrToIntOrZero(text);
    if (!v || text.isEmpty()) return TColor(DefaultInt(key));
    return TColor(*v);
}

uint8_t ReadGitterFrameStyle() {
    const QString key = QStringLiteral("Rahmenart");
    const QString text = IniReadString(GraphIni, Section, key).trimmed();
    const std::optional<int> v = StrToIntOrZero(text);
    const int style = (!v || text.isEmpty()) ? DefaultInt(key) : (*v & 0xFF);
    return uint8_t(style <= 3 ? style : DefaultFrameStyle);
}

void WriteGitterOptions(bool showMainAxes, bool showCoordAxes, bool showScaleText) {
    const TLatticeViewState& v = LatticeView;
    IniWriteBool(GraphIni, Section, QStringLiteral("HA"), showMainAxes);
    IniWriteBool(GraphIni, Section, QStringLiteral("Scal"), showCoordAxes);
    IniWriteString(GraphIni, Section, QStringLiteral("Rahmenart"), QString::number(v.FrameStyle));
    for (const ColourKey& c : ColourKeys)
        IniWriteString(GraphIni, Section, QLatin1String(c.Key), QString::number(qint32(v.*c.Option)));
    IniWriteBool(GraphIni, Section, QStringLiteral("Textshow"), showScaleText);
}

void ResetGitterOptions() {
    TLatticeViewState& v = LatticeView;
    for (const char* key : {"HA", "Scal", "Rahmenart", "RahmenColor", "SkalColor", "HintergrundColor", "ObjektColor1",
                            "RahmenColor2", "RahmenFillColor", "TextColor", "Textshow"})
        IniWriteString(GraphIni, Section, QLatin1String(key), GraphIniDefault(Section, QLatin1String(key)));
    v.ShowMainAxes = IniReadFlag(GraphIni, Section, QStringLiteral("HA"));
    v.ShowCoordAxes = IniReadFlag(GraphIni, Section, QStringLiteral("Scal"));
    v.FrameStyle = ReadGitterFrameStyle();
    v.FrameVisible = v.FrameStyle != 0;
    for (const ColourKey& c : ColourKeys)
        v.*c.Option = ReadGitterColour(QLatin1String(c.Key));
    v.ShowScaleText = IniReadFlag(GraphIni, Section, QStringLiteral("Textshow"));
}

TLatticeOptionsWindow::TLatticeOptionsWindow(QWidget* parent) : TRefForm(QStringLiteral("TFoOptionen"), parent) {
    const QFont bold = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);
    const auto group = [&](const char* name, const QString& title, const QRect& r) {
        auto* box = new QGroupBox(title, Pan_Oben);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(r);
        box->setFont(bold);
        return box;
    };
    const auto colourButton = [&](QWidget* parent, const char* name, const char* panelName, const QString& caption,
                                  int top, QPushButton*& button, QLabel*& panel) {
        button = new QPushButton(caption, parent);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(12, top, 120, 25);
        button->setFont(bold);
        panel = new QLabel(parent);
        panel->setObjectName(QLatin1String(panelName));
        panel->setGeometry(142, top + 2, 40, 21);
    };
    GroupBox1 = group("GroupBox1", QStringLiteral("Main colors"), QRect(16, 8, 200, 196));
    colourButton(GroupBox1, "Btn_Skal", "PanColScal", QStringLiteral("Coord axis"), 24, Btn_Skal, PanColScal);
    colourButton(GroupBox1, "Btn_Hintergrund", "PanColHinten", QStringLiteral("Background"), 58, Btn_Hintergrund,
                 PanColHinten);
    colourButton(GroupBox1, "BtnRahmenLinie", "PanColRahmen", QStringLiteral("Frame"), 92, BtnRahmenLinie,
                 PanColRahmen);
    // The frame colour of the grid planes takes the place of the frame lines' colour: one shows at a time.
    colourButton(GroupBox1, "Btn_Rahmenfarbe", "PanColRahmen2", QStringLiteral("Frame"), 92, Btn_Rahmenfarbe,
                 PanColRahmen2);
    colourButton(GroupBox1, "Btn_RahmenFuell", "Pan_ColRahmenFuell", QStringLiteral("Filling"), 126, Btn_RahmenFuell,
                 Pan_ColRahmenFuell);
    colourButton(GroupBox1, "Btn_Text", "Pan_ColText", QStringLiteral("Values"), 160, Btn_Text, Pan_ColText);

    GB_Objekt = group("Gb_Objekt", QStringLiteral("Object colors"), QRect(232, 8, 200, 64));
    colourButton(GB_Objekt, "Btn_Objekt1", "PanCol1", QString(), 26, Btn_Objekt1, PanCol1);
    // The dialog frame moves the object buttons down by its shift.
    Btn_Objekt1->move(Btn_Objekt1->x(), Btn_Objekt1->y() - RefDialogShift);

    GroupBox3 = group("GroupBox3", QStringLiteral("Axis - Scaling - Text"), QRect(232, 82, 200, 110));
    const auto check = [&](const char* name, const QString& caption, int top) {
        auto* box = new QCheckBox(caption, GroupBox3);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(12, top, 180, 20);
        return box;
    };
    Chb_Haupt = check("Chb_Haupt", QStringLiteral("Show main axes"), 24);
    Chb_Scal = check("Chb_Scal", QStringLiteral("Show coordinate axes"), 52);
    Chb_text = check("Chb_text", QStringLiteral("Show scaling"), 80);

    GroupBox2 = group("GroupBox2", QStringLiteral("Spatial presentation"), QRect(16, 214, 416, 140));
    const auto radio = [&](const char* name, const QString& caption, int top) {
        auto* button = new QRadioButton(caption, GroupBox2);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(16, top, 380, 22);
        connect(button, &QRadioButton::clicked, this, [this] { Rb_0Click(); });
        return button;
    };
    Rb_0 = radio("Rb_0", QStringLiteral("Hide"), 24);
    Rb_1 = radio("Rb_1", QStringLiteral("3 grid planes"), 52);
    Rb_3 = radio("Rb_3", QStringLiteral("3 grid planes with background"), 80);
    Rb_2 = radio("Rb_2", QStringLiteral("Cube edges without background"), 108);

    const auto button = [&](const char* name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, Pan_Unten);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, 14, 110, RefCloseButtonHeight);
        b->setFont(bold);
        return b;
    };
    Btn_Speichern = button("Btn_Speichern", QStringLiteral("&Save"), 32);
    Btn_Uebernehmen = button("Btn_Uebernehmen", QStringLiteral("&Use"), 168);
    Btn_Abbruch = AddCloseButton(Pan_Unten, 304, 14);

    if (QAction* item = MenuItem(QStringLiteral("&Options"))) {
        auto* menu = new QMenu(this);
        SaveActualOptions = menu->addAction(QStringLiteral("Save actual options"));
        menu->addSeparator();
        LokaleEinstellungen = menu->addAction(QStringLiteral("Get local base options"));
        menu->addSeparator();
        CancelItem = menu->addAction(QStringLiteral("&Cancel"));
        item->setMenu(menu);
        connect(SaveActualOptions, &QAction::triggered, this, [this] { Btn_SpeichernClick(); });
        connect(LokaleEinstellungen, &QAction::triggered, this, [this] { LokaleEinstellungenClick(); });
        connect(CancelItem, &QAction::triggered, this, [this] { Btn_AbbruchClick(); });
    }

    TLatticeViewState& v = LatticeView;
    const struct {
        QPushButton* Button;
        QLabel* Panel;
        TColor TLatticeViewState::*Option;
    } colours[] = {{Btn_Skal, PanColScal, &TLatticeViewState::ScaleColor},
                   {Btn_Hintergrund, PanColHinten, &TLatticeViewState::BackgroundColor},
                   {BtnRahmenLinie, PanColRahmen, &TLatticeViewState::FrameColor},
                   {Btn_Rahmenfarbe, PanColRahmen2, &TLatticeViewState::FrameColor2},
                   {Btn_RahmenFuell, Pan_ColRahmenFuell, &TLatticeViewState::FrameFillColor},
                   {Btn_Text, Pan_ColText, &TLatticeViewState::FrameTextColor},
                   {Btn_Objekt1, PanCol1, &TLatticeViewState::ObjectColor1}};
    for (const auto& c : colours) {
        QLabel* panel = c.Panel;
        TColor* option = &(v.*c.Option);
        connect(c.Button, &QPushButton::clicked, this, [this, option, panel] { ColourClick(*option, panel); });
        // A click on the panel opens the same dialog.
        panel->installEventFilter(this);
        panel->setProperty("quarveloColourButton", QVariant::fromValue<QObject*>(c.Button));
    }
    connect(Chb_Haupt, &QCheckBox::clicked, this, [this] { Chb_HauptClick(); });
    connect(Chb_Scal, &QCheckBox::clicked, this, [this] { Chb_ScalClick(); });
    connect(Chb_text, &QCheckBox::clicked, this, [this] { Chb_textClick(); });
    connect(Btn_Speichern, &QPushButton::clicked, this, [this] { Btn_SpeichernClick(); });
    connect(Btn_Uebernehmen, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Btn_Abbruch, &QPushButton::clicked, this, [this] { Btn_AbbruchClick(); });

    FormCreate();
}

void TLatticeOptionsWindow::FormCreate() {
    DialogFrameCreate();
    TLatticeViewState& v = LatticeView;
    v.LoopStarted = true;
    v.CloseOptions = [this] { Close(); };
    snapshot_ = {v.FrameColor,      v.FrameColor2,   v.FrameFillColor, v.FrameTextColor, v.ScaleColor, v.ObjectColor1,
                 v.BackgroundColor, v.ShowScaleText, v.ShowMainAxes,   v.ShowCoordAxes,  v.FrameStyle, v.FrameVisible};
    Paint(PanColRahmen, v.FrameColor);
    Paint(PanColRahmen2, v.FrameColor2);
    Paint(PanColScal, v.ScaleColor);
    Paint(PanColHinten, v.BackgroundColor);
    Paint(Pan_ColRahmenFuell, v.FrameFillColor);
    Paint(Pan_ColText, v.FrameTextColor);
    // The lattice colour shows from the start.
    Paint(PanCol1, v.ObjectColor1);
    Chb_text->setChecked(v.ShowScaleText);
    QRadioButton* styles[4] = {Rb_0, Rb_1, Rb_2, Rb_3};
    styles[v.FrameStyle <= 3 ? v.FrameStyle : DefaultFrameStyle]->setChecked(true);
    Chb_Haupt->setChecked(v.ShowMainAxes);
    Chb_Scal->setChecked(v.ShowCoordAxes);
    ApplyStyleVisibility(v.FrameStyle);
    Btn_Skal->setVisible(true);
    PanColScal->setVisible(true);
    Btn_Objekt1->setText(QStringLiteral("Lines"));
}

uint8_t TLatticeOptionsWindow::SelectedFrameStyle() const {
    if (Rb_1->isChecked()) return 1;
    if (Rb_2->isChecked()) return 2;
    if (Rb_3->isChecked()) return 3;
    return 0;
}

void TLatticeOptionsWindow::ApplyStyleVisibility(uint8_t style) {
    const bool lines = style == 1 || style == 2;
    const bool filled = style == 3;
    BtnRahmenLinie->setVisible(lines);
    PanColRahmen->setVisible(lines);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Btn_Rahmenfarbe, PanColRahmen2, Btn_RahmenFuell, Pan_ColRahmenFuell, Chb_text})
        w->setVisible(filled);
    Btn_Text->setVisible(filled && LatticeView.ShowScaleText);
    Pan_ColText->setVisible(filled && LatticeView.ShowScaleText);
}

void TLatticeOptionsWindow::Redraw() {
    if (LatticeView.RedrawView) LatticeView.RedrawView();
}

void TLatticeOptionsWindow::ColourClick(TColor& option, QLabel* panel) {
    std::optional<TColor> chosen;
    if (ColorDialogHook) {
        chosen = ColorDialogHook(option);
    } else {
        const QColor c = QColorDialog::getColor(toQColor(option), this, QStringLiteral("Colors"));
        if (c.isValid()) chosen = fromQColor(c);
    }
    if (!chosen) return;
    option = *chosen;
    Paint(panel, option);
    Redraw();
}

void TLatticeOptionsWindow::Rb_0Click() {
    const uint8_t style = SelectedFrameStyle();
    ApplyStyleVisibility(style);
    LatticeView.FrameStyle = style;
    LatticeView.FrameVisible = style != 0;
    Redraw();
}

void TLatticeOptionsWindow::Chb_HauptClick() {
    LatticeView.ShowMainAxes = Chb_Haupt->isChecked();
    Redraw();
}

void TLatticeOptionsWindow::Chb_ScalClick() {
    LatticeView.ShowCoordAxes = Chb_Scal->isChecked();
    Btn_Skal->setVisible(Chb_Scal->isChecked());
    PanColScal->setVisible(Chb_Scal->isChecked());
    Redraw();
}

void TLatticeOptionsWindow::Chb_textClick() {
    LatticeView.ShowScaleText = Chb_text->isChecked();
    // The viewer's "Scaling" box follows and redraws.
    if (LatticeView.ScalingChanged)
        LatticeView.ScalingChanged();
    else
        Redraw();
    Btn_Text->setVisible(Chb_text->isChecked());
    Pan_ColText->setVisible(Chb_text->isChecked());
}

void TLatticeOptionsWindow::RepaintAndClose() {
    if (LatticeView.RepaintView) LatticeView.RepaintView();
    Close();
}

void TLatticeOptionsWindow::Button1Click() {
    TLatticeViewState& v = LatticeView;
    v.FrameStyle = SelectedFrameStyle();
    v.FrameVisible = v.FrameStyle != 0;
    v.ShowMainAxes = Chb_Haupt->isChecked();
    v.ShowCoordAxes = Chb_Scal->isChecked();
    v.ShowScaleText = Chb_text->isChecked();
    if (v.RepaintView) v.RepaintView();
    if (v.CaptionsChanged) v.CaptionsChanged();
    Close();
}

void TLatticeOptionsWindow::Btn_SpeichernClick() {
    TLatticeViewState& v = LatticeView;
    if (v.LatticeExample || ExampleShown) ShowMsg(ExampleMessage, {}, mtInformation, 0);
    v.FrameStyle = SelectedFrameStyle();
    v.FrameVisible = v.FrameStyle != 0;
    WriteGitterOptions(Chb_Haupt->isChecked(), Chb_Scal->isChecked(), Chb_text->isChecked());
    v.ShowMainAxes = Chb_Haupt->isChecked();
    v.ShowCoordAxes = Chb_Scal->isChecked();
    RepaintAndClose();
}

void TLatticeOptionsWindow::LokaleEinstellungenClick() {
    ResetGitterOptions();
    RepaintAndClose();
}

void TLatticeOptionsWindow::Btn_AbbruchClick() {
    TLatticeViewState& v = LatticeView;
    const Snapshot& s = snapshot_;
    v.FrameColor = s.FrameColor;
    v.FrameColor2 = s.FrameColor2;
    v.FrameFillColor = s.FrameFillColor;
    v.FrameTextColor = s.FrameTextColor;
    v.ScaleColor = s.ScaleColor;
    v.ObjectColor1 = s.ObjectColor1;
    v.BackgroundColor = s.BackgroundColor;
    v.ShowScaleText = s.ShowScaleText;
    v.ShowMainAxes = s.ShowMainAxes;
    v.ShowCoordAxes = s.ShowCoordAxes;
    v.FrameStyle = s.FrameStyle;
    v.FrameVisible = s.FrameVisible;
    RepaintAndClose();
}

bool TLatticeOptionsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto* button = qobject_cast<QPushButton*>(watched->property("quarveloColourButton").value<QObject*>())) {
            if (button->isVisible()) button->click();
            return true;
        }
    }
    return TRefForm::eventFilter(watched, event);
}

bool TLatticeOptionsWindow::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Escape) {
        Btn_AbbruchClick();
        return true;
    }
    if (key == Qt::Key_Insert) {
        if (LatticeView.ShowControlPanel) LatticeView.ShowControlPanel();
        return true;
    }
    return TRefForm::FormKeyDown(key, shift);
}

void TLatticeOptionsWindow::FormClose() {
    LatticeView.CloseOptions = nullptr;
    ReleaseForm(this, LatticeOptionsWindow);
}
