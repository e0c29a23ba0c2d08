/*
 * A fixed-size graph options dialog is built here, together with its linear-scaling form.
 * GraphOptionsDialog lays out the common controls; CreateCommon then loads the current graph slot
 * and display flags into them and calls the form's FillRange to show the world window in the range
 * edits. On OK, Btn_OkClick checks the range first and only then writes the slot, the flags and,
 * through the form's ApplyRange, the new window into GraphView. TLinearScalingOptionsWindow
 * creates its three range edits and labels before it calls FormCreate, because CreateCommon needs
 * those widgets to exist. The state is shared through globals: GraphView, GraphSlots, the Show*
 * flags, OptionsCancelled and the window pointers, which FormClose clears.
 */
#include "analysis/LinearScalingOptions.h"
#include "frame/func_layout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

#include "analysis/GraphWindow.h"
#include "analysis/NonLinearScalingOptions.h"
#include "frame/MainWindow.h"
#include "frame/func_forms.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "platform/HelpSystem.h"

// QPointer becomes null by itself when the dialog is destroyed; FormClose also clears it when the
// dialog closes.
QPointer<TLinearScalingOptionsWindow> LinearScalingOptionsWindow;

// When set, Btn_KoordFarbeClick calls this in place of QColorDialog; an empty result means no
// colour was chosen.
std::optional<TColor> (*GraphOptionsDialog::ColorDialogHook)(TColor current) = nullptr;

namespace {

// Range numbers: fixed, precision 10 (more where the decimals need them), 3 decimals or more for a small range.
constexpr int RangePrecision = 10;
// RangeDecimals clamps its result to the range between this and MostRangeDecimals.
constexpr int LeastRangeDecimals = 3;
constexpr int MostRangeDecimals = 12;
// The decimals show the limits to this part of their range.
constexpr double RangeResolution = 100;
// Message "The lower limit %s must be less than the upper limit %s."
constexpr int LimitMessage = 5;

// Height of the bottom panel that holds OK and Cancel.
constexpr int PanelHeight = 40;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 25;

// The check box is 20 pixels high; its width defaults to 110.
QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption, int x, int y, int w = 110) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, 20);
    return c;
}

QGroupBox* Group(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(r);
    return g;
}

} // namespace

// Builds the mask as '#', then integerPlaces - 1 nines, ',', then decimals nines, then
// RangeEditMask from its first ';' on. For example, 4 places and 3 decimals give "#999,999" plus
// that tail. At least one integer place is kept.
QString RangeEditMaskWith(int integerPlaces, int decimals) {
    const QString mask = QString::fromLatin1(RangeEditMask);
    const int end = int(mask.indexOf(u';'));
    return QLatin1Char('#') + QString(std::max(integerPlaces, 1) - 1, u'9') + QLatin1Char(',') +
           QString(decimals, u'9') + mask.mid(end);
}

// The step is a hundredth of the range, and the decimals are ceil(-log10(step)), clamped to 3..12.
// For -30..30 the step is 0.6, ceil(0.22) is 1, so the result is 3. A range of 0.01 gives a step
// of 1e-4 and so 4 decimals. An empty, reversed or non-finite range gives 3.
int RangeDecimals(double low, double high) {
    const double step = (high - low) / RangeResolution;
    if (!(step > 0) || !std::isfinite(step)) return LeastRangeDecimals;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step))), LeastRangeDecimals, MostRangeDecimals);
}

// The first size leaves out the menu bar; CreateCommon sets the final fixed size once the controls
// have moved under it and any extra range rows are counted.
GraphOptionsDialog::GraphOptionsDialog(QWidget* parent, bool panKoordOnForm, int helpContext)
    : QDialog(parent), helpContext_(helpContext) {
    SetModalFrame(this, Qt::MSWindowsFixedSizeDialogHint);
    resize(DialogWidth, DialogHeight - MenuShift);

    bsSkinMainMenuBar1 = new QMenuBar(this);
    bsSkinMainMenuBar1->setObjectName(QStringLiteral("bsSkinMainMenuBar1"));
    // A non-native menu bar stays inside the dialog, MenuShift pixels high.
    bsSkinMainMenuBar1->setNativeMenuBar(false);
    bsSkinMainMenuBar1->setGeometry(0, 0, DialogWidth, MenuShift);
    Beenden1 = bsSkinMainMenuBar1->addAction(QStringLiteral("&Cancel"));
    Beenden1->setObjectName(QStringLiteral("Beenden1"));
    Hilfe1 = bsSkinMainMenuBar1->addAction(QStringLiteral("&Help"));
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));

    // Designed without the menu bar; the controls named in the layout list move down under it.
    Koordinatenbereich =
        Group(this, "Koordinatenbereich", QStringLiteral("Temporary options - Coordinate range"), QRect(8, 4, 414, 62));

    GroupBox4 = Group(this, "GroupBox4", QStringLiteral("Scale values"), QRect(8, 72, 130, 44));
    Chb_Werte = CheckBox(GroupBox4, "Chb_Werte", QStringLiteral("Show values"), 10, 18);

    GroupBox2 = Group(this, "GroupBox2", QStringLiteral("Grid"), QRect(8, 122, 130, 44));
    Chb_Raster = CheckBox(GroupBox2, "Chb_Raster", QStringLiteral("Show grid"), 10, 18);

    GroupBox7 = Group(this, "GroupBox7", QStringLiteral("Axis text"), QRect(8, 172, 130, 50));
    Rb_Aussen = new QRadioButton(QStringLiteral("Extern"), GroupBox7);
    Rb_Aussen->setObjectName(QStringLiteral("Rb_Aussen"));
    Rb_Aussen->setGeometry(6, 20, 60, 20);
    Rb_Innen = new QRadioButton(QStringLiteral("Intern"), GroupBox7);
    Rb_Innen->setObjectName(QStringLiteral("Rb_Innen"));
    Rb_Innen->setGeometry(68, 20, 58, 20);

    // The three axis boxes stand on the form over their group.
    const QPoint g1(146, 72);
    GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Coordinate axis"), QRect(g1, QSize(276, 150)));
    // These three check boxes have the dialog as parent and are placed at the group's offset, so
    // they move with the form rather than with the group.
    Chb_Optionen = CheckBox(this, "Chb_Optionen", QStringLiteral("Show values"), g1.x() + 12, g1.y() + 22);
    Chb_Skal = CheckBox(this, "Chb_Skal", QStringLiteral("Scale"), g1.x() + 12, g1.y() + 46);
    Chb_Achsbeschr = CheckBox(this, "Chb_Achsbeschr", QStringLiteral("Mark"), g1.x() + 12, g1.y() + 70);
    Chb_Koord_Vorn = CheckBox(GroupBox1, "Chb_Koord_Vorn", QStringLiteral("In front"), 12, 94);
    Btn_KoordFarbe = new QPushButton(QStringLiteral("A&xis color"), GroupBox1);
    Btn_KoordFarbe->setObjectName(QStringLiteral("Btn_KoordFarbe"));
    Btn_KoordFarbe->setGeometry(136, 20, 100, 24);
    const QRect panRect(242, 24, 15, 15);
    // On the form, the colour square's rectangle is shifted by the group's position so it lands on
    // the same spot.
    Pan_Koord = new QLabel(panKoordOnForm ? static_cast<QWidget*>(this) : GroupBox1);
    Pan_Koord->setObjectName(QStringLiteral("Pan_Koord"));
    Pan_Koord->setGeometry(panKoordOnForm ? panRect.translated(g1) : panRect);
    Pan_Koord->setFrameShape(QFrame::Box);
    Pan_Koord->setAutoFillBackground(true);
    // Releasing the mouse on the square opens the colour choice (see eventFilter).
    Pan_Koord->installEventFilter(this);

    Pan_Unten = new QWidget(this);
    Pan_Unten->setObjectName(QStringLiteral("Pan_Unten"));
    Pan_Unten->setGeometry(0, DialogHeight - PanelHeight, DialogWidth, PanelHeight);
    Btn_Ok = new QPushButton(QStringLiteral("&OK"), Pan_Unten);
    Btn_Ok->setObjectName(QStringLiteral("Btn_Ok"));
    // Each button is 80 wide with a 10-pixel gap; OK sits two slots from the right edge and Cancel
    // one.
    Btn_Ok->setGeometry(DialogWidth - 2 * (ButtonWidth + 10), 8, ButtonWidth, ButtonHeight);
    // No button is default, so Return in the range edits moves focus (eventFilter) instead of
    // pressing OK.
    Btn_Ok->setDefault(false);
    Btn_Ok->setAutoDefault(false);
    Btn_Abbruch = new QPushButton(QStringLiteral("&Cancel"), Pan_Unten);
    Btn_Abbruch->setObjectName(QStringLiteral("Btn_Abbruch"));
    Btn_Abbruch->setGeometry(DialogWidth - (ButtonWidth + 10), 8, ButtonWidth, ButtonHeight);
    Btn_Abbruch->setAutoDefault(false);

    connect(Beenden1, &QAction::triggered, this, &GraphOptionsDialog::Beenden1Click);
    connect(Hilfe1, &QAction::triggered, this, &GraphOptionsDialog::Hilfe1Click);
    // The dialog stays open when Btn_OkClick refuses the range.
    connect(Btn_Ok, &QPushButton::clicked, this, [this] {
        if (Btn_OkClick()) accept();
    });
    connect(Btn_Abbruch, &QPushButton::clicked, this, [this] {
        Btn_AbbruchClick();
        reject();
    });
    // Clicking "In front" runs the same rule as the axes box.
    connect(Chb_Optionen, &QCheckBox::clicked, this, &GraphOptionsDialog::Chb_OptionenClick);
    connect(Chb_Koord_Vorn, &QCheckBox::clicked, this, &GraphOptionsDialog::Chb_OptionenClick);
    connect(Chb_Skal, &QCheckBox::clicked, this, &GraphOptionsDialog::Chb_SkalClick);
    connect(Rb_Aussen, &QRadioButton::clicked, this, &GraphOptionsDialog::Rb_AussenClick);
    connect(Rb_Innen, &QRadioButton::clicked, this, &GraphOptionsDialog::Rb_InnenClick);
    connect(Btn_KoordFarbe, &QPushButton::clicked, this, &GraphOptionsDialog::Btn_KoordFarbeClick);
}

// The order matters. The flags of step 7 override the slot's check states, and the texts are
// recorded only after normalizing so that OK compares like with like. Any AddRangeRow calls must
// come before this, since the fixed size uses extraHeight_.
void GraphOptionsDialog::CreateCommon(const QList<TMaskEdit*>& rangeEdits, const QStringList& shiftedNames) {
    rangeEdits_ = rangeEdits;
    for (TMaskEdit* e : rangeEdits_)
        e->installEventFilter(this);
    SelectAllOnEntry(QList<QWidget*>(rangeEdits_.begin(), rangeEdits_.end()));

    // 1. Under the menu bar.
    AdaptFormLayout(this, 0, MenuShift, shiftedNames, 0);
    // 2.
    Chb_Werte->setChecked(ShowAxisValues);
    setFixedSize(DialogWidth, DialogHeight + extraHeight_);
    Pan_Unten->setGeometry(0, DialogHeight + extraHeight_ - PanelHeight, DialogWidth, PanelHeight);

    // 3. and 4.
    OptionsWorkSlot = GraphSlots[GraphSlot < GraphSlotCount ? GraphSlot : 0];
    const GraphSlotRecord& w = OptionsWorkSlot;
    Chb_Optionen->setChecked(w.KoordZeig);
    Chb_Skal->setChecked(w.KoordSkal);
    Chb_Achsbeschr->setChecked(w.KoordBeschr);
    Chb_Raster->setChecked(w.RasterZeig);
    Chb_Koord_Vorn->setChecked(w.Koordvorn);
    Rb_Innen->setChecked(w.KoordInnen);
    Rb_Aussen->setChecked(!w.KoordInnen);
    // With intern axis text, these boxes are locked.
    for (QCheckBox* c : {Chb_Optionen, Chb_Skal, Chb_Achsbeschr})
        c->setEnabled(!w.KoordInnen);

    // 5.
    SetPanKoordColor(w.AxisColor);
    // The square shows the slot's colour, while ChosenAxisColor starts from GraphAxisColor; Extern
    // and OK use the latter.
    ChosenAxisColor = GraphAxisColor;

    // 6.
    SetNumberMasks(rangeEdits_, QString::fromLatin1(RangeEditMask));

    // 7. The graph's current flags win over the slot's.
    Chb_Optionen->setChecked(ShowAxes);
    Chb_Achsbeschr->setChecked(ShowAxisMarks);
    Chb_Raster->setChecked(ShowGrid);
    Chb_Skal->setChecked(ShowAxisScale);

    // 8. and 9.
    FillRange();
    NormalizeMaskEdits(rangeEdits_);
    // Only from here on does ReadRangeEdit return the stored value for an unchanged edit, because
    // FillRangeEdits leaves Text empty.
    for (TMaskEdit* e : rangeEdits_)
        filledRange_[e].Text = e->Text();
    for (TMaskEdit* e : rangeEdits_)
        connect(e, &QLineEdit::editingFinished, this, [e] { NormalizeOnExit(e); });
}

// Every direct child whose top lies below the range group moves down one row, and the group grows
// by one row. The edits inside the group's area stay where they are.
void GraphOptionsDialog::AddRangeRow() {
    const int below = Koordinatenbereich->geometry().bottom();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->y() > below) w->move(w->x(), w->y() + RangeRowHeight);
    Koordinatenbereich->resize(Koordinatenbereich->width(), Koordinatenbereich->height() + RangeRowHeight);
    extraHeight_ += RangeRowHeight;
}

// All edits get the widest integer part of any limit, but each keeps its own decimals. The
// precision is at least 10 digits; a value of 123.4 has 3 integer digits, so with 3 decimals that
// gives max(6, 10) = 10.
void GraphOptionsDialog::FillRangeEdits(const QList<RangeLimit>& limits) {
    QStringList texts;
    int places = RangeIntegerPlaces;
    for (const RangeLimit& limit : limits) {
        const double size = std::fabs(limit.Value);
        const int integerDigits = size < 1 ? 1 : static_cast<int>(std::floor(std::log10(size))) + 1;
        // FixedText holds at most 18 digits.
        const QString text =
            FixedText(limit.Value, std::max(integerDigits + limit.Decimals, RangePrecision), limit.Decimals);
        // A place more than the limit takes, for the window enlarged ("Zoom in" doubles it).
        const qsizetype point = text.indexOf(DecimalSign());
        // The text "-30,000" has its sign at index 3, giving 4 places; the minus sign takes a
        // place.
        places = std::max(places, int(point < 0 ? text.size() : point) + 1);
        texts << text;
    }
    for (qsizetype i = 0; i < limits.size(); ++i) {
        TMaskEdit* edit = limits[i].Edit;
        SetNumberMasks({edit}, RangeEditMaskWith(places, limits[i].Decimals));
        edit->SetText(texts[i]);
        // The exact double is kept; the text is recorded later by CreateCommon.
        filledRange_[edit] = {limits[i].Value, QString()};
    }
    FitRangeEdits();
}

// Each edit widens to fit the widest number its mask allows. The pairs after it in the same row
// shift right by the growth so far. The group, the dialog, the menu bar and the bottom panel then
// widen by the largest growth of any row.
void GraphOptionsDialog::FitRangeEdits() {
    int grownBy = 0; // the most a row grew
    for (const auto& row : std::as_const(rangeRows_)) {
        int shift = 0;
        for (const auto& [label, edit] : row) {
            label->move(label->x() + shift, label->y());
            edit->move(edit->x() + shift, edit->y());
            NumberMaskPlaces places;
            if (!edit->NumberPlaces(places)) continue;
            // Polishing first means the font metrics are the ones the edit will draw with.
            edit->ensurePolished();
            // The widest number the mask takes, as leaving the edit lays it out, and a pixel for the cursor.
            const QString widest = QString(places.IntegerPlaces, u'9') + DecimalSign() + QString(places.Decimals, u'9');
            // For example, width 92 with 84 of text room leaves 8 for the frame; a text 90 pixels
            // wide then needs 99, and the edit grows by 7.
            const int need = edit->fontMetrics().horizontalAdvance(widest) + 1 + edit->width() - EditTextRoom(edit);
            if (need <= edit->width()) continue;
            shift += need - edit->width();
            edit->resize(need, edit->height());
        }
        grownBy = std::max(grownBy, shift);
    }
    if (grownBy == 0) return;
    // The range group and the dialog widen with the row; the buttons stay at the right.
    Koordinatenbereich->resize(Koordinatenbereich->width() + grownBy, Koordinatenbereich->height());
    setFixedSize(width() + grownBy, height());
    bsSkinMainMenuBar1->resize(width(), bsSkinMainMenuBar1->height());
    Pan_Unten->resize(width(), Pan_Unten->height());
    for (QPushButton* button : {Btn_Ok, Btn_Abbruch})
        button->move(button->x() + grownBy, button->y());
}

// An edit still showing its recorded text returns the exact double that filled it, so rounding to
// the shown decimals does not move the window. Any other text is parsed, and an unreadable text
// gives no value.
std::optional<double> GraphOptionsDialog::ReadRangeEdit(const TMaskEdit* edit) const {
    if (const auto filled = filledRange_.constFind(edit);
        filled != filledRange_.constEnd() && !filled->Text.isEmpty() && filled->Text == edit->Text())
        return filled->Value;
    long double v = 0;
    if (!ReadNumberField(edit, v)) return std::nullopt;
    return double(v);
}

void GraphOptionsDialog::SetPanKoordColor(TColor color) {
    panKoordColor_ = color;
    QPalette pal = Pan_Koord->palette();
    pal.setColor(QPalette::Window, toQColor(color));
    Pan_Koord->setPalette(pal);
    // The style sheet and the palette both carry the colour; PanKoordColor returns the stored
    // value.
    Pan_Koord->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(color).name()));
}

TColor GraphOptionsDialog::PanKoordColor() const {
    return panKoordColor_;
}

// ---- rules between the axis controls

void GraphOptionsDialog::Chb_OptionenClick() {
    // No scale without axes.
    if (!Chb_Optionen->isChecked()) Chb_Skal->setChecked(false);
}

// Checking the scale turns the axes on.
void GraphOptionsDialog::Chb_SkalClick() {
    if (Chb_Skal->isChecked()) Chb_Optionen->setChecked(true);
}

// Intern checks and locks all three boxes and shows black. ChosenAxisColor is kept so that Extern
// can bring it back.
void GraphOptionsDialog::Rb_InnenClick() {
    for (QCheckBox* c : {Chb_Optionen, Chb_Skal, Chb_Achsbeschr}) {
        c->setChecked(true);
        c->setEnabled(false);
    }
    SetPanKoordColor(clBlack);
}

// Extern unlocks the boxes and leaves only the axes checked.
void GraphOptionsDialog::Rb_AussenClick() {
    for (QCheckBox* c : {Chb_Optionen, Chb_Skal, Chb_Achsbeschr})
        c->setEnabled(true);
    Chb_Optionen->setChecked(true);
    Chb_Skal->setChecked(false);
    Chb_Achsbeschr->setChecked(false);
    SetPanKoordColor(ChosenAxisColor);
}

void GraphOptionsDialog::Btn_KoordFarbeClick() {
    std::optional<TColor> chosen;
    if (ColorDialogHook) {
        chosen = ColorDialogHook(PanKoordColor());
    } else {
        const QColor c = QColorDialog::getColor(toQColor(PanKoordColor()), this, ColorDialogTitle);
        if (c.isValid()) chosen = fromQColor(c);
    }
    // A cancelled colour dialog or hook changes nothing.
    if (!chosen) return;
    OptionsWorkSlot.AxisColor = *chosen;
    SetPanKoordColor(*chosen);
    ChosenAxisColor = *chosen;
}

// ---- OK and Cancel

bool GraphOptionsDialog::Btn_OkClick() {
    // The range is checked before anything is written, so a refused range leaves every option as it was.
    // An entry the fields refuse has had its message.
    if (!NormalizeMaskEdits(rangeEdits_)) return false;
    // Fields as they were filled keep the window as it is, whatever their decimals round.
    const bool unchanged = std::all_of(rangeEdits_.begin(), rangeEdits_.end(),
                                       [this](const TMaskEdit* e) { return filledRange_.value(e).Text == e->Text(); });
    // Only a changed field is parsed; ReadRange shows its own message when the limits fail.
    const std::optional<WorldView> view = unchanged ? std::optional(GraphView.View()) : ReadRange();
    if (!view) return false;

    // 1.
    ShowAxisValues = Chb_Werte->isChecked();
    // 2.
    if (Chb_Skal->isChecked()) Chb_Optionen->setChecked(true);
    // 3.
    OptionsWorkSlot.AxisColor = ChosenAxisColor;
    // With intern text, all three flags are forced on, and the colour is taken from the square,
    // which Rb_InnenClick set to black.
    if (Rb_Innen->isChecked()) {
        Chb_Skal->setChecked(true);
        Chb_Achsbeschr->setChecked(true);
        Chb_Optionen->setChecked(true);
        OptionsWorkSlot.AxisColor = PanKoordColor();
    }
    // 4.
    OptionsWorkSlot.KoordZeig = Chb_Optionen->isChecked();
    OptionsWorkSlot.KoordSkal = Chb_Skal->isChecked();
    OptionsWorkSlot.KoordBeschr = Chb_Achsbeschr->isChecked();
    OptionsWorkSlot.RasterZeig = Chb_Raster->isChecked();
    OptionsWorkSlot.Koordvorn = Chb_Koord_Vorn->isChecked();
    OptionsWorkSlot.KoordInnen = Rb_Innen->isChecked();
    // 5.
    if (GraphSlot < GraphSlotCount) {
        GraphSlots[GraphSlot] = OptionsWorkSlot;
        GraphSlotBackups[GraphSlot] = OptionsWorkSlot;
    }
    // 6.
    ApplyRange(*view);
    // ComputeScales keeps the old scales if the plot size is zero or the result is not finite.
    GraphView.ComputeScales();
    GraphView.PlotTopY = GraphView.YO;
    // After a window is set from the dialog, the reset command becomes available.
    if (GraphWindow) GraphWindow->SetResetViewEnabled(true);
    // 7.
    ShowAxes = Chb_Optionen->isChecked();
    ShowAxisMarks = Chb_Achsbeschr->isChecked();
    ShowGrid = Chb_Raster->isChecked();
    ShowAxisScale = Chb_Skal->isChecked();
    // done() reads this flag, so a close after OK does not count as Cancel.
    accepted_ = true;
    return true;
}

void GraphOptionsDialog::Btn_AbbruchClick() {
    OptionsCancelled = true;
}

// The menu's Cancel sets the flag before closing, the same way the button does.
void GraphOptionsDialog::Beenden1Click() {
    Btn_AbbruchClick();
    close();
}

void GraphOptionsDialog::Hilfe1Click() {
    HelpSystem::ShowContext(HelpContextNumber);
}

// Escape acts as Cancel. F1 opens the help for helpContext_, while the Help menu uses
// HelpContextNumber.
void GraphOptionsDialog::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) {
        Btn_AbbruchClick();
        close();
    } else if (key == Qt::Key_F1) {
        HelpSystem::ShowContext(helpContext_);
    }
}

// Only Escape and F1 are taken here; every other key goes to QDialog.
void GraphOptionsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F1) {
        FormKeyDown(event->key());
        return;
    }
    QDialog::keyPressEvent(event);
}

// A click on the colour square opens the colour choice. Return or Enter in an edit listed in
// nextOnEnter_ moves focus to the next edit, and the key is consumed.
bool GraphOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Pan_Koord && event->type() == QEvent::MouseButtonRelease) {
        Btn_KoordFarbeClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && nextOnEnter_.contains(watched)) {
            nextOnEnter_.value(watched)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// closing_ makes sure the cleanup runs once even if done is reached again. Any way out without OK
// marks the dialog cancelled.
void GraphOptionsDialog::done(int result) {
    if (!closing_) {
        closing_ = true;
        // Closing without OK counts as Cancel.
        if (!accepted_) OptionsCancelled = true;
        FormClose();
    }
    QDialog::done(result);
}

void GraphOptionsDialog::closeEvent(QCloseEvent* event) {
    // A hidden dialog is routed through done so that FormClose still runs.
    if (!isVisible()) {
        done(Rejected);
        event->accept();
        return;
    }
    QDialog::closeEvent(event);
}

// The form is released, and any global window pointer that refers to this dialog is cleared.
void GraphOptionsDialog::FormClose() {
    ReleaseForm(this);
    if (LinearScalingOptionsWindow == this) LinearScalingOptionsWindow = nullptr;
    if (NonLinearScalingOptionsWindow == this) NonLinearScalingOptionsWindow = nullptr;
}

// ---- TLinearScalingOptionsWindow

TLinearScalingOptionsWindow::TLinearScalingOptionsWindow(QWidget* parent)
    : GraphOptionsDialog(parent, false, HelpContext) {
    setObjectName(QStringLiteral("Form122"));
    ColorDialogTitle = QStringLiteral("Colors");
    // The edits stand on the form over the range group; the labels belong to it.
    const QPoint g = Koordinatenbereich->pos();
    // Labels sit inside the group in its own coordinates, while edits sit on the form at the
    // group's position plus an offset; each edit starts 30 pixels right of its label.
    auto label = [this](const char* name, int x) {
        auto* l = new QLabel(Koordinatenbereich);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, 26, 30, 20);
        return l;
    };
    auto edit = [this, g](const char* name, int x) {
        auto* e = new TMaskEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(g.x() + x, g.y() + 24, 92, 22);
        return e;
    };
    Lbl_Re = label("Lbl_Re", 10);
    Ed_Re = edit("Ed_Re", 40);
    Lbl_Li = label("Lbl_Li", 146);
    Ed_Li = edit("Ed_Li", 176);
    Lbl_Par = label("Lbl_Par", 282);
    Ed_Par = edit("Ed_Par", 312);
    // Return cycles through the edits: Re, then Li, then Par, then Re again.
    nextOnEnter_ = {{Ed_Re, Ed_Li}, {Ed_Li, Ed_Par}, {Ed_Par, Ed_Re}};
    // This is one row for FitRangeEdits: widening an edit shifts the pairs to its right.
    rangeRows_ = {{{Lbl_Re, Ed_Re}, {Lbl_Li, Ed_Li}, {Lbl_Par, Ed_Par}}};
    setTabOrder(Ed_Re, Ed_Li);
    setTabOrder(Ed_Li, Ed_Par);
    // This call must come after every range widget exists, because CreateCommon and FillRange use
    // them.
    FormCreate();
}

// Only ResolutionMode 2 gives the y-relative form; every other mode shows the x-relative fields.
bool TLinearScalingOptionsWindow::RelativeToY() const {
    return ResolutionMode == 2;
}

void TLinearScalingOptionsWindow::FormCreate() {
    CreateCommon({Ed_Re, Ed_Li, Ed_Par},
                 {QStringLiteral("Groupbox1"), QStringLiteral("Groupbox2"), QStringLiteral("Groupbox3"),
                  QStringLiteral("Groupbox4"), QStringLiteral("Groupbox5"), QStringLiteral("Groupbox6"),
                  QStringLiteral("Groupbox7"), QStringLiteral("Koordinatenbereich"), QStringLiteral("Chb_Optionen"),
                  QStringLiteral("Chb_Skal"), QStringLiteral("Chb_Achsbeschr"), QStringLiteral("St_Linie"),
                  QStringLiteral("St_Farbe"), QStringLiteral("St_Text"), QStringLiteral("ListBox1"),
                  QStringLiteral("ListBox2"), QStringLiteral("Ed_Re"), QStringLiteral("Ed_Li"),
                  QStringLiteral("Ed_Par")});
}

void TLinearScalingOptionsWindow::FillRange() {
    const WorldView v = GraphView.View();
    // Equal units: one range for both axes.
    const int decimals = std::max(RangeDecimals(v.XL, v.XR), RangeDecimals(v.YU, v.YO));
    if (RelativeToY()) {
        Lbl_Re->setText(QStringLiteral("YB:"));
        Lbl_Li->setText(QStringLiteral("YT:"));
        Lbl_Par->setText(QStringLiteral("XL:"));
        FillRangeEdits(
            {{Ed_Re, v.YO - 0.6 * (v.YO - v.YU), decimals}, {Ed_Li, v.YO, decimals}, {Ed_Par, v.XL, decimals}});
        setWindowTitle(QStringLiteral("Options - Linear scaling relative to y-axis"));
    } else {
        Lbl_Re->setText(QStringLiteral("XL:"));
        Lbl_Li->setText(QStringLiteral("XR:"));
        Lbl_Par->setText(QStringLiteral("YT:"));
        FillRangeEdits({{Ed_Re, v.XL, decimals}, {Ed_Li, v.XR, decimals}, {Ed_Par, v.YO, decimals}});
        setWindowTitle(QStringLiteral("Options - Linear scaling relative to x-axis"));
    }
}

// An unreadable field, or a top not above the bottom, shows the limit message and returns no view.
// Otherwise the equal-unit window is built from the three numbers.
std::optional<WorldView> TLinearScalingOptionsWindow::ReadRange() {
    const std::optional<double> re = ReadRangeEdit(Ed_Re);
    const std::optional<double> li = ReadRangeEdit(Ed_Li);
    const std::optional<double> par = ReadRangeEdit(Ed_Par);
    if (RelativeToY()) {
        // Ed_Re: bottom of the span (YB), Ed_Li: top (YT), Ed_Par: XL.
        if (!re || !li || !par || !(*li > *re)) {
            ShowMsg(LimitMessage, {QStringLiteral("YU"), QStringLiteral("YO")}, mtError, 0);
            return std::nullopt;
        }
        return EqualViewRelativeToY(*re, *li, *par);
    }
    // Ed_Re: XL, Ed_Li: XR, Ed_Par: YT.
    if (!re || !li || !par || !(*li > *re)) {
        ShowMsg(LimitMessage, {QStringLiteral("XL"), QStringLiteral("XR")}, mtError, 0);
        return std::nullopt;
    }
    return EqualViewRelativeToX(*re, *li, *par);
}

// The view also becomes the default window of linear scaling.
void TLinearScalingOptionsWindow::ApplyRange(const WorldView& view) {
    GraphView.SetView(view);
    GraphView.EqualDefaultView = view;
    // A square plot area.
    if (GraphWindow)
        GraphView.PlotWidth =
            GraphWindow->Pb_PaintBox1->Width() - PlotBoxMarginX - GraphView.ExtraLeft() - GraphTopOffset;
    // The height follows the width, giving a square plot area. Without a graph window the width
    // keeps its old value.
    GraphView.PlotHeight = GraphView.PlotWidth;
}
