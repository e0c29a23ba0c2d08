#include "reference/PhysicalQuantities.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "frame/MessageWindow.h"
#include "frame/WindowTable.h"
#include "frame/func_numbers.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"

QPointer<TPhysicalQuantitiesWindow> PhysicalQuantitiesWindow;

namespace {

const WindowRegistrar registerPhysicalQuantitiesWindow(QStringLiteral("PhysikalischeGren1"),
                                                       FormWindow(QStringLiteral("Physical quantities"),
                                                                  PhysicalQuantitiesWindow));

// "99999999,999": no sign, eight digits before and three after the decimal sign.
const QString FaktorMask = QStringLiteral("99999999,999;1; ");
// The edit's frame and inner padding on both sides together, and the pixel of the cursor after the last digit
// (without it the edit scrolls the first digit out of sight).
constexpr int FaktorFrame = 9;
constexpr int RelationGap = 8;
// Room between a caption's letters and the edit after it.
constexpr int CaptionGap = 4;
constexpr int KindButtonWidth = 85;
constexpr int KindButtonHeight = 25;
constexpr int GlyphSize = 12;
constexpr int GroupBoxMargin = 6;
constexpr int StaticTextWidth = 69;
constexpr int StaticTextHeight = 17;

struct KindButtonRow {
    const char* Name;
    const char* Caption;
    int Left;
    int Top;
    int Width;
    TQuantityKind Kind;
    void (TPhysicalQuantitiesWindow::*Handler)();
    QRgb GlyphColor;
};

// In the order of TQuantityKind.
const KindButtonRow KindButtonRows[QuantityKindCount] = {
    {"SpeedButton15", "Mass", 8, 24, KindButtonWidth, TQuantityKind::Mass,
     &TPhysicalQuantitiesWindow::SpeedButton1Click, 0x808080},
    {"SpeedButton16", "Length", 8, 64, KindButtonWidth, TQuantityKind::Length,
     &TPhysicalQuantitiesWindow::SpeedButton2Click, 0x2060c0},
    {"SpeedButton17", "Time", 96, 64, KindButtonWidth, TQuantityKind::Time,
     &TPhysicalQuantitiesWindow::SpeedButton3Click, 0xc08020},
    {"SpeedButton18", "Area", 96, 24, KindButtonWidth, TQuantityKind::Surface,
     &TPhysicalQuantitiesWindow::SpeedButton4Click, 0x20a040},
    {"SpeedButton19", "Energy", 184, 64, KindButtonWidth, TQuantityKind::Energy,
     &TPhysicalQuantitiesWindow::SpeedButton5Click, 0xe0c000},
    {"SpeedButton20", "Force", 272, 64, KindButtonWidth, TQuantityKind::Force,
     &TPhysicalQuantitiesWindow::SpeedButton6Click, 0xc02020},
    {"SpeedButton22", "Volume", 360, 64, KindButtonWidth, TQuantityKind::Volume,
     &TPhysicalQuantitiesWindow::SpeedButton8Click, 0x20a0a0},
    {"SpeedButton23", "Pressure", 272, 24, KindButtonWidth, TQuantityKind::Pressure,
     &TPhysicalQuantitiesWindow::SpeedButton9Click, 0x8040a0},
    {"SpeedButton24", "Velocity", 448, 64, KindButtonWidth, TQuantityKind::Velocity,
     &TPhysicalQuantitiesWindow::SpeedButton10Click, 0x4080ff},
    {"SpeedButton25", "Power", 360, 24, KindButtonWidth, TQuantityKind::Power,
     &TPhysicalQuantitiesWindow::SpeedButton11Click, 0xff6000},
    {"SpeedButton26", "Prefixes", 449, 24, 88, TQuantityKind::Prefixes, &TPhysicalQuantitiesWindow::SpeedButton12Click,
     0x606060},
    {"SpeedButton27", "Acceleration", 545, 48, 96, TQuantityKind::Acceleration,
     &TPhysicalQuantitiesWindow::SpeedButton13Click, 0x00a000},
    {"SpeedButton28", "Current", 184, 24, KindButtonWidth, TQuantityKind::Amperage,
     &TPhysicalQuantitiesWindow::SpeedButton14Click, 0xa00060},
};

// A small round glyph in the kind's colour.
QIcon KindGlyph(QRgb color) {
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(color).darker(150));
    painter.setBrush(QColor(color));
    painter.drawEllipse(1, 1, GlyphSize - 2, GlyphSize - 2);
    return QIcon(pixmap);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Bold black text on the highlight-text colour, single border, the text as it stands.
QLabel* MakeStaticText(QWidget* parent, const char* name, const QRect& bounds) {
    auto* text = new QLabel(parent);
    text->setObjectName(QLatin1String(name));
    text->setGeometry(bounds);
    text->setTextFormat(Qt::PlainText);
    text->setFrameStyle(QFrame::Box | QFrame::Plain);
    text->setLineWidth(1);
    text->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    text->setAutoFillBackground(true);
    QPalette pal = text->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::HighlightedText));
    pal.setColor(QPalette::WindowText, Qt::black);
    text->setPalette(pal);
    return text;
}

// Where the Close button and the factor line stand.
constexpr int CloseButtonLeft = 580, CloseButtonTop = 454;
constexpr int FactorLineTop = 46;

QGroupBox* MakeGroupBox(AbPanel* panel, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, panel);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(GroupBoxMargin, GroupBoxMargin, panel->width() - 2 * GroupBoxMargin,
                     panel->height() - 2 * GroupBoxMargin);
    return box;
}

QListWidget* MakeUnitList(QWidget* parent, const char* name, const QRect& bounds) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(bounds);
    list->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Outside the tab order.
    list->setFocusPolicy(Qt::ClickFocus);
    return list;
}

// Runs the handlers of the value edit's click and exit.
class EditEvents : public QObject {
public:
    EditEvents(QObject* parent, std::function<void()> click, std::function<void()> exit)
        : QObject(parent), click_(std::move(click)), exit_(std::move(exit)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) click_();
        // Leaving the window for a message box is no exit from the edit.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason)
            exit_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> click_;
    std::function<void()> exit_;
};

// The number in the value edit, as the field takes it; none while it holds no number (a lone decimal sign).
std::optional<long double> TypedValue(const TMaskEdit* edit) {
    long double value = 0;
    if (!ReadNumberField(edit, value)) return std::nullopt;
    return value;
}

int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

} // namespace

TPhysicalQuantitiesWindow::TPhysicalQuantitiesWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm79"), parent) {
    // The close button first, so that it keeps its place in the tab order; it is raised over the conversion
    // panel at the end, so that it can be seen and clicked.
    // It stands at the right end of the conversion panel's second line, so that both results have the room to
    // name their units.
    Btn_Fertig = AddCloseButton(this, CloseButtonLeft, CloseButtonTop);

    AbPanel2 = AddPanel(2, QRect(28, 72, 678, 126));
    GroupBox1 = MakeGroupBox(AbPanel2, "GroupBox1", QStringLiteral("Kind of quantity"));
    const QFont boldFont = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);
    for (int k = 0; k < QuantityKindCount; ++k) {
        const KindButtonRow& row = KindButtonRows[k];
        auto* button = new QToolButton(GroupBox1);
        button->setObjectName(QLatin1String(row.Name));
        button->setText(QLatin1String(row.Caption));
        button->setIcon(KindGlyph(row.GlyphColor));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setFont(boldFont);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(row.Left, row.Top, row.Width, KindButtonHeight);
        connect(button, &QToolButton::clicked, this, [this, handler = row.Handler] { (this->*handler)(); });
        KindButtons[k] = button;
    }

    AbPanel1 = AddPanel(1, QRect(28, 202, 678, 193));
    GroupBox2 = MakeGroupBox(AbPanel1, "GroupBox2", QStringLiteral("Physical quantity"));
    Lb_Links = MakeUnitList(GroupBox2, "Lb_Links", QRect(14, 24, 300, 129));
    Lb_Rechts = MakeUnitList(GroupBox2, "Lb_Rechts", QRect(338, 24, 300, 129));
    Label4 = new QLabel(QString(QChar(0x2794)), GroupBox2); // heavy right arrow
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(MakeFont(QStringLiteral("Arial"), 14, fsBold));
    Label4->setGeometry(314, 76, 24, 24);
    connect(Lb_Links, &QListWidget::itemSelectionChanged, this, [this] { Lb_LinksClick(); });
    connect(Lb_Rechts, &QListWidget::itemSelectionChanged, this, [this] { Lb_LinksClick(); });

    AbPanel3 = AddPanel(3, QRect(27, 400, 678, 81));
    GroupBox3 = MakeGroupBox(AbPanel3, "GroupBox3", QStringLiteral("Conversion"));
    Label2 = MakeLabel(GroupBox3, "Label2", QStringLiteral("Num. value:"), 8, 25);
    Ed_Faktor = new TMaskEdit(GroupBox3);
    Ed_Faktor->setObjectName(QStringLiteral("Ed_Faktor"));
    // Wide enough for the whole mask (8 + 3 digits and the decimal sign) in the edit's font.
    Ed_Faktor->setTextMargins(0, 0, 0, 0);
    Ed_Faktor->setGeometry(
        80, 22,
        std::max(65, QFontMetrics(Ed_Faktor->font()).horizontalAdvance(QStringLiteral("88888888.888")) + FaktorFrame),
        19);
    // A wider font pushes the edit along after its caption.
    Ed_Faktor->move(std::max(Ed_Faktor->x(), Label2->geometry().right() + 1 + CaptionGap), Ed_Faktor->y());
    Ed_Faktor->setText(QStringLiteral("1"));
    Ed_Faktor->installEventFilter(new EditEvents(
        Ed_Faktor, [this] { Ed_FaktorClick(); }, [this] { Ed_FaktorExit(); }));
    connect(Ed_Faktor, &QLineEdit::textChanged, this, [this] { Ed_FaktorChange(); });
    Label3 = MakeLabel(GroupBox3, "Label3", QStringLiteral("Relation:"), 160, 25);
    StaticText2 = MakeStaticText(GroupBox3, "StaticText2", QRect(226, 23, StaticTextWidth, StaticTextHeight));
    // The edit is as wide as its font needs; the relation moves along so that the edit never covers it.
    const int relationShift = std::max(0, Ed_Faktor->geometry().right() + RelationGap - Label3->x());
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, StaticText2})
        w->move(w->x() + relationShift, w->y());
    // The factor on the line below, from the left edge up to the Close button; both texts run as far as their
    // line lets them, so that the unit names can be read whole.
    Label1 = MakeLabel(GroupBox3, "Label1", QStringLiteral("Conversion factor:"), Label2->x(), FactorLineTop + 2);
    StaticText1 = MakeStaticText(
        GroupBox3, "StaticText1",
        QRect(Label1->geometry().right() + RelationGap, FactorLineTop, StaticTextWidth, StaticTextHeight));
    ResultWidths = {Btn_Fertig->x() - GroupBox3->mapTo(this, QPoint(0, 0)).x() - StaticText1->x() - RelationGap,
                    GroupBox3->width() - StaticText2->x() - GroupBoxMargin};
    Btn_Fertig->raise();

    FormCreate();
}

void TPhysicalQuantitiesWindow::FormCreate() {
    FrameCreate();
    QuantityKind.reset();
    Lb_Links->clear();
    Lb_Rechts->clear();
}

void TPhysicalQuantitiesWindow::FormActivate() {
    SetNumberMasks({Ed_Faktor}, FaktorMask);
    NormalizeMaskEdits({Ed_Faktor});
    SetResultsVisible(false);
}

void TPhysicalQuantitiesWindow::SetStaticText(QLabel* text, const QString& value) {
    // The static texts size themselves to their text (never narrower than designed); a text longer than its
    // room is written smaller rather than cut.
    constexpr int smallestPixels = 7;
    const int room = std::max(StaticTextWidth, text == StaticText1 ? ResultWidths.first : ResultWidths.second);
    QFont font = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);
    text->setFont(font);
    text->setText(value);
    while (text->sizeHint().width() > room && font.pixelSize() > smallestPixels) {
        font.setPixelSize(font.pixelSize() - 1);
        text->setFont(font);
    }
    text->resize(std::clamp(text->sizeHint().width(), StaticTextWidth, room), StaticTextHeight);
}

void TPhysicalQuantitiesWindow::SetResultsVisible(bool visible) {
    StaticText1->setVisible(visible);
    StaticText2->setVisible(visible);
}

void TPhysicalQuantitiesWindow::ChooseKind(TQuantityKind kind) {
    QuantityKind = kind;
    SetResultsVisible(false);
    // Refilling is no choice of a unit.
    const QSignalBlocker blockLeft(Lb_Links);
    const QSignalBlocker blockRight(Lb_Rechts);
    Lb_Links->clear();
    Lb_Rechts->clear();
    Lb_Links->addItems(UnitNames(kind));
    for (int i = 0; i < Lb_Links->count(); ++i)
        Lb_Rechts->addItem(Lb_Links->item(i)->text());
}

void TPhysicalQuantitiesWindow::SpeedButton1Click() {
    ChooseKind(TQuantityKind::Mass);
}
void TPhysicalQuantitiesWindow::SpeedButton2Click() {
    ChooseKind(TQuantityKind::Length);
}
void TPhysicalQuantitiesWindow::SpeedButton3Click() {
    ChooseKind(TQuantityKind::Time);
}
void TPhysicalQuantitiesWindow::SpeedButton4Click() {
    ChooseKind(TQuantityKind::Surface);
}
void TPhysicalQuantitiesWindow::SpeedButton5Click() {
    ChooseKind(TQuantityKind::Energy);
}
void TPhysicalQuantitiesWindow::SpeedButton6Click() {
    ChooseKind(TQuantityKind::Force);
}
void TPhysicalQuantitiesWindow::SpeedButton8Click() {
    ChooseKind(TQuantityKind::Volume);
}
void TPhysicalQuantitiesWindow::SpeedButton9Click() {
    ChooseKind(TQuantityKind::Pressure);
}
void TPhysicalQuantitiesWindow::SpeedButton10Click() {
    ChooseKind(TQuantityKind::Velocity);
}
void TPhysicalQuantitiesWindow::SpeedButton11Click() {
    ChooseKind(TQuantityKind::Power);
}
void TPhysicalQuantitiesWindow::SpeedButton12Click() {
    ChooseKind(TQuantityKind::Prefixes);
}
void TPhysicalQuantitiesWindow::SpeedButton13Click() {
    ChooseKind(TQuantityKind::Acceleration);
}
void TPhysicalQuantitiesWindow::SpeedButton14Click() {
    ChooseKind(TQuantityKind::Amperage);
}

long double TPhysicalQuantitiesWindow::Convert(TQuantityKind kind) const {
    // ConversionValue left-list units in right-list units: the way the arrow between the lists points.
    return ConvertQuantity(kind, SelectedRow(Lb_Rechts), SelectedRow(Lb_Links), ConversionValue);
}

void TPhysicalQuantitiesWindow::Lb_LinksClick() {
    const bool bothChosen = SelectedRow(Lb_Links) >= 0 && SelectedRow(Lb_Rechts) >= 0;
    // The number typed; none while the edit holds no digit (a lone decimal sign while typing).
    const std::optional<long double> typed = TypedValue(Ed_Faktor);

    const int L = SelectedRow(Lb_Links);
    const int R = SelectedRow(Lb_Rechts);
    const long double previous = ConversionValue;
    ConversionValue = 1;
    if (bothChosen) SetResultsVisible(true);
    if (QuantityKind) SetStaticText(StaticText1, ConversionFactorText(*QuantityKind, L, R));

    if (!typed) {
        ConversionValue = previous;
        SetResultsVisible(false);
        return;
    }
    ConversionValue = *typed;
    if (bothChosen) SetResultsVisible(true);
    if (QuantityKind) SetStaticText(StaticText2, RelationText(*QuantityKind, L, R, ConversionValue));
}

void TPhysicalQuantitiesWindow::Ed_FaktorChange() {
    const std::optional<long double> typed = TypedValue(Ed_Faktor);
    if (!typed) {
        // Not a number yet: nothing to show until a digit is typed.
        SetResultsVisible(false);
        return;
    }
    ConversionValue = *typed;
    Lb_LinksClick();
}

void TPhysicalQuantitiesWindow::Ed_FaktorClick() {
    SelectAllIfMaskEdit(Ed_Faktor);
}

void TPhysicalQuantitiesWindow::Ed_FaktorExit() {
    NormalizeOnExit(Ed_Faktor);
}

void TPhysicalQuantitiesWindow::FormClose() {
    ReleaseForm(this, PhysicalQuantitiesWindow);
}
