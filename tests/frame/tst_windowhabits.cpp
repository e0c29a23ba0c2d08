// What a user expects of every window the menus open, whatever the window: every button and menu item it shows
// has a name (or a picture), its headings show no accelerator marks, its lists show their entries whole and answer
// to the keys a list takes, the focus on a list chooses nothing in it, Enter in any of its text fields leaves it
// open, and F1 opens its help where it has a Help item.
//
// One window:  tst_windowhabits enterKeepsWindowOpen:<menu name>   (e.g. enterKeepsWindowOpen:Kalender1)
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <utility>

#include "../MenuWindows.h"
#include "../MouseHover.h"
#include "../WheelNotch.h"
#include "analysis/LinearScalingOptions.h"
#include "analysis/MeasurePoints.h"
#include "analysis/NonLinearScalingOptions.h"
#include "frame/Label3d.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_layout.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "platform/HelpSystem.h"
#include "platform/PaintBox.h"
#include "platform/Skin.h"
#include "reference/MeasuringUnits.h"
#include "reference/PhysicalQuantities.h"
#include "simulations/SimFrame.h"
#include "simulations/electricity/AcResistors.h"
#include "simulations/mechanics/FreeFall.h"
#include "simulations/mechanics/Pulleys.h"
#include "simulations/optics/PlanckRadiation.h"
#include "tools/VariableDefinition.h"

namespace {

constexpr int StartTimeoutMs = 20000;

// ---------------------------------------------------------------- headings

// An accelerator mark: "&" before a character other than "&" or a blank ("&&" is a plain "&").
const QRegularExpression AcceleratorMark(QStringLiteral("(?<!&)&(?!&|\\s|$)"));

QString WithoutMnemonic(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QImage Drawn(const TmyLabel3d* label) {
    QImage image(label->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    label->DrawCaption(painter, image.rect());
    return image;
}

// The window's title and its 3-D headings: none shows an accelerator, neither as a mark nor as an underlined
// letter (a heading is drawn as its caption without the marks would be).
QStringList HeadingProblems(QWidget* window) {
    QStringList problems;
    if (window->windowTitle().contains(AcceleratorMark))
        problems << QStringLiteral("window title \"%1\" holds an accelerator mark").arg(window->windowTitle());
    for (TmyLabel3d* label : window->findChildren<TmyLabel3d*>()) {
        if (!label->isVisibleTo(window) || !label->Caption().contains(QLatin1Char('&'))) continue;
        const QString caption = label->Caption();
        const QImage shown = Drawn(label);
        const bool autoSize = label->AutoSize();
        label->SetAutoSize(false);
        label->SetCaption(label->ShowAccelChar() ? WithoutMnemonic(caption) : caption);
        const QImage plain = Drawn(label);
        label->SetCaption(caption);
        label->SetAutoSize(autoSize);
        if (shown != plain)
            problems << QStringLiteral("heading %1 \"%2\" shows an accelerator").arg(label->objectName(), caption);
    }
    return problems;
}

// ---------------------------------------------------------------- lists

QList<QListView*> ShownLists(QWidget* window) {
    QList<QListView*> lists;
    for (QListView* list : window->findChildren<QListView*>())
        if (list->window() == window && list->isVisibleTo(window) && list->model() && list->width() > 0 &&
            !qobject_cast<QComboBox*>(list->parentWidget()))
            lists << list;
    return lists;
}

QString RowText(const QListView* list, int row) {
    return list->model()->index(row, list->modelColumn()).data(Qt::DisplayRole).toString();
}

// How wide the row's entry is drawn whole, as the list's delegate measures it.
int RowWidth(QListView* list, int row) {
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.widget = list;
    option.features = QStyleOptionViewItem::HasDisplay;
    const QModelIndex index = list->model()->index(row, list->modelColumn());
    return list->itemDelegateForIndex(index)->sizeHint(option, index).width();
}

// Every entry can be seen whole: it fits the list, or the list scrolls sideways far enough.
QStringList CutEntries(const QString& title, QListView* list) {
    list->doItemsLayout();
    const int reach = list->viewport()->width() + list->horizontalScrollBar()->maximum();
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const int need = RowWidth(list, row);
        if (need > reach)
            return {QStringLiteral("%1: list %2 cuts \"%3\" (needs %4 px, shows %5)")
                        .arg(title, list->objectName(), RowText(list, row))
                        .arg(need)
                        .arg(reach)};
    }
    return {};
}

// ---------------------------------------------------------------- number fields

// Entries a user may type into any number field: some no field can show, some every field with room for them,
// with a comma or a point as the decimal sign whatever the program's own is, and some that are no number (no key
// of theirs may be dropped so that the rest reads as another number).
QStringList TypedEntries() {
    return {QStringLiteral("1e308"), QString(38, u'9'),       QStringLiteral("1,7976931348623157e309"),
            QStringLiteral("1e-20"), QStringLiteral("1e2"),   QStringLiteral("12,5"),
            QStringLiteral("12.5"),  QStringLiteral("0,02"),  QStringLiteral("3,5e3"),
            QStringLiteral("-0"),    QStringLiteral("1,2,3"), QStringLiteral("12;5")};
}
// The first four: no field has the places for them.
constexpr int EntriesNoFieldShows = 4;

// Entries one character or two longer than the field's length (its mask's places, or less where its window says
// so), with either decimal sign: no key of theirs may be cut off by the length ("999,5" taken as 999).
QStringList LongerEntries(int length, int integers, int decimals) {
    const QString digits = QStringLiteral("1234567890").repeated(length / 10 + 1).left(length);
    QStringList entries;
    for (const QChar sign : {u',', u'.'}) {
        entries << QString(length - 1, u'9') + sign + u'5' << digits + sign + u'5'
                << QStringLiteral(" 12") + sign + QStringLiteral("5 ");
        if (decimals > 0) entries << QString(integers, u'9') + sign + QString(decimals + 1, u'9');
    }
    entries << QString(length, u'0') + u'1';
    return entries;
}

// The number an entry is as its user means it: one point or one comma is the decimal sign.
bool TypedValue(const QString& entry, long double& value) {
    if (entry.count(u',') + entry.count(u'.') > 1) return false;
    return TryStrToFloat(QString(entry).replace(u',', u'.'), value, u'.');
}

// The value a field's text reads as; a text without a digit reads as zero.
long double FieldValue(const QString& text, bool& number) {
    long double value = 0;
    number = TryStrToFloat(RemoveBlanks(text), value) || !text.contains(QRegularExpression(QStringLiteral("\\d")));
    return value;
}

// The range a refusal names: "Enter a number from -99.5 to 100 ...", or false.
bool NamedRange(const QString& message, long double& lowest, long double& highest) {
    static const QRegularExpression range(
        QStringLiteral("^Enter a (?:whole )?number from (\\S+) to (\\S+?)(?:\\.$| with )"));
    const QRegularExpressionMatch m = range.match(message);
    return m.hasMatch() && TryStrToFloat(m.captured(1), lowest) && TryStrToFloat(m.captured(2), highest);
}

// The places of a number mask, counted here from the mask as the program's masks are written: integer places
// ("#" a digit or the sign, "9", "0") and decimal places; false for a mask of other places.
bool MaskPlaces(const QString& editMask, int& integers, int& decimals) {
    const QString mask = editMask.section(u';', 0, 0);
    static const QRegularExpression number(QStringLiteral("^([#90]+)(?:[,.]([90]*))?$"));
    const QRegularExpressionMatch m = number.match(mask);
    if (!m.hasMatch()) return false;
    integers = int(m.captured(1).size());
    decimals = int(m.captured(2).size());
    return true;
}

// Windows that replace a value beyond their own range as the field is left, as their help pages say: the
// temperatures of the Planck window (200 below 200 K, 2500 above 9999 K), the capacity and resistance of the
// capacitor window (a zero), the resistance, inductance and capacity of the AC resistors (a zero or less: the start
// value).
struct WindowDomain {
    const char* Title;
    long double Lowest;
    long double Highest;
    bool ZeroReplaced;
};
constexpr WindowDomain WindowDomains[] = {
    {"Planck radiation formula", 200, 9999, false},
    {"Capacitor charging and discharging", 0, 1e300L, true},
    {"Resistors in alternating current circuits", 0, 1e300L, true},
};

bool ReplacedByWindow(const QString& title, long double value) {
    for (const WindowDomain& d : WindowDomains)
        if (title == QLatin1String(d.Title))
            return value < d.Lowest || value > d.Highest || (d.ZeroReplaced && value == 0);
    return false;
}

// Every entry typed into every shown number field of the window, the field then left: it holds the number typed
// (laid out on the mask's decimal sign) or the number it held, with exactly one message, which names the
// field's largest number. Only what no field could show may be cut while typed (what it took is judged); an entry
// just longer than the field arrives whole.
QStringList TypedNumberProblems(QWidget* window, QStringList& messages, int* fields = nullptr) {
    QStringList problems;
    const QString title = window->windowTitle();
    const QString sep(DecimalSign());
    QApplication::setActiveWindow(window);
    for (TMaskEdit* field : window->findChildren<TMaskEdit*>()) {
        int integers = 0;
        int decimals = 0;
        if (field->window() != window || !field->isVisibleTo(window) || !field->isEnabled() ||
            !MaskPlaces(field->EditMask(), integers, decimals))
            continue;
        if (fields) ++*fields;
        const QString where =
            QStringLiteral("%1: %2 (%3, decimal sign \"%4\")").arg(title, field->objectName(), field->EditMask(), sep);
        const int length = std::min(int(field->EditMask().section(u';', 0, 0).size()), field->MaxLength());
        const QStringList entries = TypedEntries() + LongerEntries(length, integers, decimals);
        const qsizetype longerFrom = TypedEntries().size();
        for (int i = 0; i < entries.size(); ++i) {
            if (!window->isVisible() || !field->isVisibleTo(window) || !field->isEnabled()) break;
            field->setFocus(Qt::TabFocusReason);
            bool wasNumber = false;
            const long double before = FieldValue(field->Text(), wasNumber);
            messages.clear();
            field->selectAll();
            QTest::keyClicks(field, entries[i]);
            const QString arrived = field->text();
            if (!entries[i].startsWith(arrived) || arrived.isEmpty() || (i >= longerFrom && arrived != entries[i])) {
                problems << QStringLiteral("%1: \"%2\" arrived as \"%3\"").arg(where, entries[i], arrived);
                field->clearFocus();
                continue;
            }
            field->clearFocus();
            QCoreApplication::processEvents();
            const QString shown = field->Text();
            int ranges = 0;
            long double lowest = 0;
            long double highest = 0;
            for (const QString& m : std::as_const(messages))
                if (NamedRange(m, lowest, highest)) ++ranges;
            bool number = false;
            const long double value = FieldValue(shown, number);
            long double typed = 0;
            const bool typedNumber = TypedValue(arrived, typed);
            const bool whole = arrived == entries[i];
            const bool taken =
                number && ranges == 0 && typedNumber && value == typed &&
                (decimals == 0 || (shown.indexOf(sep) == integers && shown.size() == integers + 1 + decimals));
            // Refused rightly: beyond the range named, or with more decimals than the field has.
            const long double scaled = typed * std::pow(10.0L, decimals);
            const bool beyond = !typedNumber || typed < lowest || typed > highest || scaled != std::nearbyint(scaled);
            const bool refused = ranges == 1 && messages.size() == 1 && beyond && number && wasNumber &&
                                 value == before && before >= lowest && before <= highest;
            const bool replaced = ranges == 0 && typedNumber && ReplacedByWindow(title, typed);
            if (!(refused || ((taken || replaced) && (i >= EntriesNoFieldShows || !whole))))
                problems << QStringLiteral("%1: \"%2\" became \"%3\" with %4 message(s) %5")
                                .arg(where, entries[i], shown)
                                .arg(messages.size())
                                .arg(messages.join(QStringLiteral(" | ")));
        }
    }
    return problems;
}

// ---------------------------------------------------------------- result texts

QString Named(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The window's shown button of that caption; null where the window has none.
QPushButton* ShownButton(QWidget* window, QLatin1String caption) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->window() == window && button->isVisibleTo(window) &&
            WithoutMnemonic(button->text()).trimmed() == caption)
            return button;
    return nullptr;
}

// One input of the window and the texts or positions that are its extremes.
struct ExtremeInput {
    TMaskEdit* Field = nullptr;
    QScrollBar* Slider = nullptr;
    QStringList Texts;
    QList<int> Positions;
    qsizetype Count() const { return Field ? Texts.size() : Positions.size(); }
};

// A number field's extremes as typed: its largest number, its smallest step above zero (or the lowest of a
// narrower range) and, where it takes them, its most negative number.
QStringList FieldExtremes(const TMaskEdit* field) {
    NumberMaskPlaces places;
    if (!field->NumberPlaces(places)) return {};
    const long double step = std::pow(10.0L, -places.Decimals);
    long double highest = std::pow(10.0L, places.IntegerPlaces) - step;
    long double lowest = places.Signed ? -(std::pow(10.0L, places.IntegerPlaces - 1) - step) : 0;
    long double smallest = step;
    if (places.Bounded) {
        highest = places.Highest;
        lowest = places.Lowest;
        smallest = std::max(step, lowest);
    }
    QList<long double> values{highest, smallest};
    if (lowest < 0) values << lowest;
    // Beside the largest: a difference of two fields is largest there (R - r of the pulleys).
    if (highest - step > smallest) values << highest - step;
    QStringList texts;
    for (const long double v : std::as_const(values))
        texts << FixedText(v, 18, places.Decimals, DecimalSign());
    return texts;
}

// A list's or a table's own scroll bar.
bool InsideScrollArea(const QWidget* widget, const QWidget* window) {
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(w)) return true;
    return false;
}

// The shown number fields and sliders of the window (a window of sliders only has results that grow with them too).
QList<ExtremeInput> ExtremeInputs(QWidget* window) {
    QList<ExtremeInput> inputs;
    for (TMaskEdit* field : window->findChildren<TMaskEdit*>()) {
        if (field->window() != window || !field->isVisibleTo(window) || !field->isEnabled() || field->isReadOnly())
            continue;
        const QStringList texts = FieldExtremes(field);
        if (!texts.isEmpty()) inputs.append({field, nullptr, texts, {}});
    }
    for (QScrollBar* slider : window->findChildren<QScrollBar*>())
        if (slider->window() == window && slider->isVisibleTo(window) && slider->isEnabled() &&
            !InsideScrollArea(slider, window) && slider->minimum() < slider->maximum())
            inputs.append({nullptr, slider, {}, {slider->maximum(), slider->minimum()}});
    return inputs;
}

// The settings the walk tries, as a choice of extreme per input: every combination while they are few, else
// all at one end and each input alone at each of its extremes against the others at either end.
QList<QList<int>> ExtremeSettings(const QList<ExtremeInput>& inputs) {
    constexpr qsizetype MaxCombinations = 64;
    qsizetype combinations = 1;
    for (const ExtremeInput& input : inputs)
        combinations = std::min(combinations * input.Count(), MaxCombinations + 1);
    QList<QList<int>> settings;
    if (combinations <= MaxCombinations) {
        QList<int> choice(inputs.size(), 0);
        for (qsizetype n = 0; n < combinations; ++n) {
            settings << choice;
            for (qsizetype i = 0; i < inputs.size(); ++i) {
                if (++choice[i] < inputs[i].Count()) break;
                choice[i] = 0;
            }
        }
        return settings;
    }
    for (int base : {0, 1}) {
        settings << QList<int>(inputs.size(), base);
        for (qsizetype i = 0; i < inputs.size(); ++i)
            for (int k = 0; k < inputs[i].Count(); ++k) {
                QList<int> choice(inputs.size(), base);
                choice[i] = k;
                if (!settings.contains(choice)) settings << choice;
            }
    }
    return settings;
}

// How wide the label's text is drawn.
int LabelTextWidth(const QLabel* label) {
    const QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        return int(std::ceil(document.idealWidth()));
    }
    int width = 0;
    for (const QString& line : text.split(u'\n'))
        width = std::max(width, label->fontMetrics().horizontalAdvance(line));
    return width;
}

// Labels whose text is cut: wider than the label, or reaching beyond a box or panel the label stands in.
QStringList CutLabels(QWidget* window) {
    QStringList problems;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->window() != window || !label->isVisibleTo(window) || label->text().isEmpty() ||
            label->objectName().startsWith(QLatin1String("qt_")))
            continue;
        label->ensurePolished();
        const QRect contents = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
        const int width = LabelTextWidth(label);
        const QString what = QStringLiteral("%1: label %2 at %3, %4 \"%5\"")
                                 .arg(window->windowTitle(), Named(label))
                                 .arg(label->x())
                                 .arg(label->y())
                                 .arg(label->text());
        if (!label->wordWrap() && width > contents.width()) {
            problems << QStringLiteral("%1 needs %2 px, has %3").arg(what).arg(width).arg(contents.width());
            continue;
        }
        QRect text(contents.left(), contents.top(), std::min(width, contents.width()), contents.height());
        if (label->alignment() & Qt::AlignRight)
            text.moveRight(contents.right());
        else if (label->alignment() & Qt::AlignHCenter)
            text.moveLeft(contents.left() + (contents.width() - width) / 2);
        for (QWidget* box = label->parentWidget(); box; box = box->parentWidget()) {
            const QRect inBox(label->mapTo(box, text.topLeft()), text.size());
            // A box's frame is drawn over what reaches into it; its title stands above what it holds.
            QRect room = box->contentsRect();
            room.setTop(box->rect().top());
            if (!room.contains(inBox)) {
                problems << QStringLiteral("%1 is cut by %2 (%3 px beyond its right, %4 px beyond its bottom)")
                                .arg(what, Named(box))
                                .arg(std::max(0, inBox.right() - room.right()))
                                .arg(std::max(0, inBox.bottom() - room.bottom()));
                break;
            }
            if (box == window) break;
        }
    }
    return problems;
}

// Every number field and slider of the window at its extremes in every combination (or as many as are cheap),
// then the window's calculate command: each label shows its text whole.
void ExtremeResultProblems(QWidget* window, const QString& mode, QStringList& problems, QSet<QString>& seen) {
    const QList<ExtremeInput> inputs = ExtremeInputs(window);
    if (inputs.isEmpty()) return;
    QApplication::setActiveWindow(window);
    for (const QList<int>& setting : ExtremeSettings(inputs)) {
        QStringList values;
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            if (!window->isVisible()) return;
            const ExtremeInput& input = inputs[i];
            if (input.Field) {
                if (!input.Field->isVisibleTo(window) || !input.Field->isEnabled()) continue;
                input.Field->setFocus(Qt::TabFocusReason);
                input.Field->setText(input.Texts[setting[i]]);
                input.Field->clearFocus();
                values << QStringLiteral("%1 = %2").arg(Named(input.Field), input.Field->text().trimmed());
            } else {
                input.Slider->setValue(input.Positions[setting[i]]);
                values << QStringLiteral("%1 = %2").arg(Named(input.Slider)).arg(input.Slider->value());
            }
        }
        // A window of measured values takes the numbers as a row of its data first; one that has no calculate
        // command computes as a field is left.
        for (const QLatin1String command : {QLatin1String("Add"), QLatin1String("Calculate")})
            if (QPushButton* button = ShownButton(window, command); button && button->isEnabled()) button->click();
        QCoreApplication::processEvents();
        for (const QString& problem : CutLabels(window)) {
            const QString label = problem.section(u'"', 0, 0);
            if (seen.contains(label)) continue;
            seen.insert(label);
            problems << problem + QStringLiteral(" at ") + mode + values.join(QStringLiteral(", "));
        }
    }
}

// The same in each mode of the window its radio buttons choose (the fields of one mode are hidden in another).
QStringList ExtremeResultProblems(QWidget* window) {
    QList<QPointer<QRadioButton>> modes;
    for (QRadioButton* radio : window->findChildren<QRadioButton*>())
        if (radio->window() == window && radio->isVisibleTo(window) && radio->isEnabled()) modes << radio;
    QStringList problems;
    QSet<QString> seen;
    if (modes.isEmpty()) ExtremeResultProblems(window, QString(), problems, seen);
    for (const QPointer<QRadioButton>& radio : std::as_const(modes)) {
        if (!window->isVisible()) break;
        if (!radio || !radio->isVisibleTo(window) || !radio->isEnabled()) continue;
        radio->click();
        ExtremeResultProblems(window, QStringLiteral("\"%1\", ").arg(WithoutMnemonic(radio->text())), problems, seen);
    }
    return problems;
}

// ---------------------------------------------------------------- an entry taken as Tab takes it

// What a user does after typing an entry that leaving the field would refuse: Enter in the field, a click on the
// window's Calculate button, or a press on a slider (which takes no focus, so the field is not left).
enum class EntryEnd { Enter, KeypadEnter, Calculate, Slider };
QString Named(EntryEnd end) {
    switch (end) {
    case EntryEnd::Enter:
        return QStringLiteral("Enter");
    case EntryEnd::KeypadEnter:
        return QStringLiteral("keypad Enter");
    case EntryEnd::Calculate:
        return QStringLiteral("Calculate");
    case EntryEnd::Slider:
        return QStringLiteral("a press on the slider");
    }
    return {};
}

// A field whose result stands beside it or follows it live: first an entry that is taken, then one that leaving
// would refuse, ended by the user's act. The results are the texts (or hand-over values) that belong to the field.
struct TEntryCase {
    const char* Name;
    const char* Item;
    std::function<void(QWidget*)> Prepare;
    std::function<TMaskEdit*()> Field;
    const char* Taken;
    const char* Refused;
    EntryEnd End;
    std::function<QPushButton*()> Calculate; // the button that computes the results; null where none does
    std::function<QStringList()> Results;
    std::function<QWidget*()> Slider = nullptr;
    bool Live = false; // the results follow the field's text as it is typed
};

// A click on the row of the list that shows the text.
void ChooseRow(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) return;
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

QString Shown(const QLabel* label) {
    return label->isVisible() ? label->text() : QString();
}

void PhysicalLength(QWidget*) {
    PhysicalQuantitiesWindow->SpeedButton2Click();
    ChooseRow(PhysicalQuantitiesWindow->Lb_Links, QStringLiteral("Centimeter"));
    ChooseRow(PhysicalQuantitiesWindow->Lb_Rechts, QStringLiteral("Angstrom"));
}

QStringList PhysicalRelation() {
    return {Shown(PhysicalQuantitiesWindow->StaticText2)};
}

QStringList PulleyResults() {
    return {PulleysWindow->Label7->text(), PulleysWindow->Label10->text(), PulleysWindow->Label5->text(),
            PulleysWindow->Label12->text()};
}

QStringList UnitsTable() {
    QStringList rows;
    for (int i = 0; i < MeasuringUnitsWindow->Lb_Rechts->count(); ++i)
        rows << MeasuringUnitsWindow->Lb_Rechts->item(i)->text();
    return rows;
}

const TEntryCase EntryCases[] = {
    {"quantities, too many digits, Enter", "PhysikalischeGren1", PhysicalLength,
     [] { return PhysicalQuantitiesWindow->Ed_Faktor; }, "12345678", "123456789", EntryEnd::Enter, nullptr,
     PhysicalRelation, nullptr, true},
    {"quantities, too many decimals, Enter", "PhysikalischeGren1", PhysicalLength,
     [] { return PhysicalQuantitiesWindow->Ed_Faktor; }, "7.5", "7,55555", EntryEnd::Enter, nullptr, PhysicalRelation,
     nullptr, true},
    {"quantities, too many digits, keypad Enter", "PhysikalischeGren1", PhysicalLength,
     [] { return PhysicalQuantitiesWindow->Ed_Faktor; }, "12345678", "123456789", EntryEnd::KeypadEnter, nullptr,
     PhysicalRelation, nullptr, true},
    {"measuring units, Enter", "Maeinheiten1", [](QWidget*) { MeasuringUnitsWindow->Lb_Links->setCurrentRow(1); },
     [] { return MeasuringUnitsWindow->Ed_Faktor; }, "12345", "123456", EntryEnd::Enter,
     [] { return MeasuringUnitsWindow->Btn_Ebene_Berechnen; }, UnitsTable},
    {"measuring units, keypad Enter", "Maeinheiten1",
     [](QWidget*) { MeasuringUnitsWindow->Lb_Links->setCurrentRow(1); }, [] { return MeasuringUnitsWindow->Ed_Faktor; },
     "12345", "123456", EntryEnd::KeypadEnter, [] { return MeasuringUnitsWindow->Btn_Ebene_Berechnen; }, UnitsTable},
    {"measuring units, Calculate", "Maeinheiten1", [](QWidget*) { MeasuringUnitsWindow->Lb_Links->setCurrentRow(1); },
     [] { return MeasuringUnitsWindow->Ed_Faktor; }, "2.5", "2,5555", EntryEnd::Calculate,
     [] { return MeasuringUnitsWindow->Btn_Ebene_Berechnen; }, UnitsTable},
    {"pulleys, n, Enter", "Flaschenzug1", [](QWidget*) { PulleysWindow->RadioButton2->click(); },
     [] { return PulleysWindow->Ed_3; }, "7", "123456", EntryEnd::Enter,
     [] { return PulleysWindow->Btn_Ebene_Berechnen; }, PulleyResults},
    {"pulleys, n, keypad Enter", "Flaschenzug1", [](QWidget*) { PulleysWindow->RadioButton2->click(); },
     [] { return PulleysWindow->Ed_3; }, "7", "123456", EntryEnd::KeypadEnter,
     [] { return PulleysWindow->Btn_Ebene_Berechnen; }, PulleyResults},
    {"pulleys, load, Calculate", "Flaschenzug1", nullptr, [] { return PulleysWindow->Ed_1; }, "250", "1234567",
     EntryEnd::Calculate, [] { return PulleysWindow->Btn_Ebene_Berechnen; }, PulleyResults},
    {"pulleys, radius, Calculate", "Flaschenzug1", [](QWidget*) { PulleysWindow->RadioButton2->click(); },
     [] { return PulleysWindow->Ed_4; }, "15", "15,0001", EntryEnd::Calculate,
     [] { return PulleysWindow->Btn_Ebene_Berechnen; }, PulleyResults},
    {"free fall, time, Calculate", "Freierfall1", nullptr, [] { return FreeFallWindow->Ed_Zeit; }, "3", "1234567",
     EntryEnd::Calculate, [] { return FreeFallWindow->Btn_Berechnen; },
     [] {
         return QStringList{FreeFallWindow->Label7->text(), FreeFallWindow->Label8->text()};
     }},
    {"Planck, T1, Calculate", "PlanckschesStrahlungsgesetz1", nullptr, [] { return PlanckRadiationWindow->Edits[0]; },
     "4000", "123456", EntryEnd::Calculate, [] { return PlanckRadiationWindow->Btn_Ebene_Berechnen; },
     [] { return QStringList{PlanckRadiationWindow->WienLabels[0]->text()}; }},
    {"AC resistors, resistance, slider", "ReihenundParallelschaltungWechselstromkreis1", nullptr,
     [] { return AcResistorsWindow->Ed_Wirk; }, "250", "1234567890123", EntryEnd::Slider,
     [] { return AcResistorsWindow->Btn_Ebene_Berechnen; },
     [] { return QStringList{QString::number(NetworkResistance)}; },
     [] { return static_cast<QWidget*>(AcResistorsWindow->ScrollBar1); }},
};

// The case's entries typed as a user types them; what went wrong.
QStringList EntryEndProblems(const TEntryCase& c, QWidget* window, QStringList& messages) {
    QApplication::setActiveWindow(window);
    if (c.Prepare) c.Prepare(window);
    TMaskEdit* field = c.Field();
    QStringList problems;
    const auto calculate = [&] {
        if (!c.Calculate) return;
        QPushButton* button = c.Calculate();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCoreApplication::processEvents();
    };
    // The first entry, taken by Tab.
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, QLatin1String(c.Taken));
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
    const QString kept = field->Text();
    calculate();
    const QStringList taken = c.Results();
    if (!messages.isEmpty()) problems << QStringLiteral("\"%1\" was not taken: %2").arg(c.Taken, messages.join(u'|'));
    // The second entry, which leaving would refuse: what follows the field live shows no result of another number.
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, QLatin1String(c.Refused));
    messages.clear();
    if (c.Live)
        for (const QString& result : c.Results())
            if (!result.isEmpty() && taken.contains(result))
                problems << QStringLiteral("under \"%1\" the field shows the result of %2: %3")
                                .arg(field->Text(), kept.trimmed(), result);
    switch (c.End) {
    case EntryEnd::Enter:
        QTest::keyClick(field, Qt::Key_Return);
        break;
    case EntryEnd::KeypadEnter:
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case EntryEnd::Calculate:
        calculate();
        break;
    case EntryEnd::Slider: {
        QWidget* slider = c.Slider();
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 4, slider->height() / 2));
        break;
    }
    }
    QCoreApplication::processEvents();
    int ranges = 0;
    long double lowest = 0, highest = 0;
    for (const QString& m : std::as_const(messages))
        if (NamedRange(m, lowest, highest)) ++ranges;
    if (ranges != 1 || messages.size() != 1)
        problems << QStringLiteral("\"%1\" ended by %2 brought %3 message(s), %4 naming the range: %5")
                        .arg(QLatin1String(c.Refused), Named(c.End))
                        .arg(messages.size())
                        .arg(ranges)
                        .arg(messages.join(u'|'));
    if (field->Text() != kept)
        problems << QStringLiteral("the field shows \"%1\", not the number it held, \"%2\"").arg(field->Text(), kept);
    // The number shown is the number used: the results are those of the number taken first.
    if (c.End == EntryEnd::Enter || c.End == EntryEnd::KeypadEnter) calculate();
    if (c.Results() != taken)
        problems << QStringLiteral("the results are \"%1\", those of \"%2\" are \"%3\"")
                        .arg(c.Results().join(u'|'), kept.trimmed(), taken.join(u'|'));
    return problems;
}

// ---------------------------------------------------------------- number fields whole

// Every number field of the window, shown or shown only in another mode of it, holding each of its extremes as
// leaving it lays them out: the text fits the field without scrolling.
QStringList CutNumberFields(QWidget* window) {
    QStringList problems;
    for (TMaskEdit* field : window->findChildren<TMaskEdit*>()) {
        if (field->window() != window || field->isReadOnly()) continue;
        field->ensurePolished();
        const QString kept = field->Text();
        const QSignalBlocker quiet(field);
        for (const QString& extreme : FieldExtremes(field)) {
            field->setText(extreme);
            NormalizeOnExit(field);
            const QString shown = field->text();
            const int need = field->fontMetrics().horizontalAdvance(shown) + 1;
            const int room = EditTextRoom(field);
            if (need > room)
                problems << QStringLiteral("%1: field %2 at %3, %4 shows \"%5\" in %6 px, needs %7 px (%8 wide)")
                                .arg(window->windowTitle(), Named(field))
                                .arg(field->x())
                                .arg(field->y())
                                .arg(shown)
                                .arg(room)
                                .arg(need)
                                .arg(field->width());
        }
        field->setText(kept);
    }
    return problems;
}

// A key as the window hands it on: to the control that has the focus.
void Press(QWidget* window, Qt::Key key) {
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus ? focus : window, key);
    QCoreApplication::processEvents();
}

// A click on the list's first entry, then the keys a list answers to: a letter goes to the next entry starting
// with it, End to the last entry, Home to the first, Page Down further down.
QStringList ListKeyProblems(const QString& title, QWidget* window, QListView* list) {
    const int rows = list->model()->rowCount();
    if (rows < 2 || !list->isEnabled() || list->focusPolicy() == Qt::NoFocus) return {};
    // A letter no earlier entry starts with, and the entry it must reach.
    const auto initial = [list](int row) {
        const QString text = RowText(list, row).trimmed();
        return text.isEmpty() ? QChar() : text.front().toUpper();
    };
    int letterRow = -1;
    const QChar first = initial(0);
    for (int row = 1; row < rows && letterRow < 0; ++row) {
        const QChar c = initial(row);
        if (c.isLetter() && c.unicode() < 128 && c != first) letterRow = row;
    }
    list->scrollToTop();
    // Near the row's left end: a row wider than the list reaches past its right edge.
    const QRect firstRow = list->visualRect(list->model()->index(0, list->modelColumn()));
    const QPoint onFirstRow(std::min(firstRow.left() + firstRow.height(), list->viewport()->width() / 2),
                            firstRow.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onFirstRow);
    // Some windows move the focus after the click, from the event loop.
    QTest::qWait(0);
    if (!window->isVisible())
        return {QStringLiteral("%1: a click into list %2 closed it").arg(title, list->objectName())};
    QStringList problems;
    const auto current = [list] { return list->currentIndex().row(); };
    const auto expect = [&](const QString& key, int row) {
        if (current() != row)
            problems << QStringLiteral("%1: list %2: %3 leaves row %4 current, not %5")
                            .arg(title, list->objectName(), key)
                            .arg(current())
                            .arg(row);
    };
    Press(window, Qt::Key_End);
    expect(QStringLiteral("End"), rows - 1);
    Press(window, Qt::Key_Home);
    expect(QStringLiteral("Home"), 0);
    if (list->visualRect(list->model()->index(rows - 1, list->modelColumn())).bottom() > list->viewport()->height()) {
        Press(window, Qt::Key_PageDown);
        if (current() <= 0)
            problems << QStringLiteral("%1: list %2: Page Down does not move down").arg(title, list->objectName());
        Press(window, Qt::Key_Home);
    }
    if (letterRow > 0) {
        const QChar letter = initial(letterRow);
        // Keys typed in a row make one word to look for: the list forgets the earlier ones first.
        QTest::qWait(QApplication::keyboardInputInterval() + 1);
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus ? focus : window, letter.toLower().toLatin1());
        QCoreApplication::processEvents();
        expect(QStringLiteral("the letter ") + letter, letterRow);
    }
    return problems;
}

// Sees the lists of every window take the focus, and keeps those that had no current row then.
class ListFocusWatch : public QObject {
public:
    QList<QPointer<QAbstractItemView>> Unchosen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        if (event->type() == QEvent::FocusIn && view && !view->currentIndex().isValid() && !Unchosen.contains(view))
            Unchosen << view;
        return false;
    }
};

// Lists that had no choice when the focus came to them and have one now.
QStringList ChosenByFocus(const QString& title, const ListFocusWatch& watch, QWidget* window) {
    QStringList problems;
    for (const QPointer<QAbstractItemView>& view : watch.Unchosen)
        if (view && view->window() == window && view->currentIndex().isValid())
            problems << QStringLiteral("%1: the focus on opening chose row %2 of list %3")
                            .arg(title)
                            .arg(view->currentIndex().row())
                            .arg(view->objectName());
    return problems;
}

// ---------------------------------------------------------------- help

// The window's Help item: an item of its menu bar named "Help", where it has one to use.
QAction* HelpItem(QWidget* window) {
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->window() == window)
            for (QAction* action : bar->actions())
                if (action->isVisible() && action->isEnabled() && !action->menu() &&
                    WithoutMnemonic(action->text()) == QStringLiteral("Help"))
                    return action;
    return nullptr;
}

// The page the help window shows; empty while it is closed. The help window is closed again.
QString HelpPageShown() {
    QDialog* help = HelpSystem::Window();
    QString page;
    if (help && help->isVisible())
        if (const auto* browser = help->findChild<QTextBrowser*>()) page = browser->source().toString();
    delete help;
    return page;
}

// ---------------------------------------------------------------- Enter

bool IsTextField(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The edit of a spin box or of a combo box is reached through that control.
        QWidget* parent = edit->parentWidget();
        return !edit->isReadOnly() && !qobject_cast<QAbstractSpinBox*>(parent) && !qobject_cast<QComboBox*>(parent);
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->isEditable();
    if (auto* text = qobject_cast<QTextEdit*>(w)) return !text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return !plain->isReadOnly();
    return false;
}

// ---------------------------------------------------------------- names

// Every menu item below the menu, down to the last submenu, that is neither a separator nor without its name.
void UnnamedItems(const QString& where, const QList<QAction*>& actions, QStringList& problems) {
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible()) continue;
        if (WithoutMnemonic(action->text()).trimmed().isEmpty() && action->icon().isNull())
            problems << QStringLiteral("%1: a menu item without a name (%2)").arg(where, action->objectName());
        if (action->menu()) UnnamedItems(where, action->menu()->actions(), problems);
    }
}

// Push and tool buttons without a caption or an icon, and menu items without a name, of what the window shows.
// (A check box may go without a caption: its group names it.)
QStringList UnnamedControls(QWidget* window) {
    const QString title = window->windowTitle();
    QStringList problems;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window || !button->isVisibleTo(window)) continue;
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)) continue;
        if (WithoutMnemonic(button->text()).trimmed().isEmpty() && button->icon().isNull())
            problems << QStringLiteral("%1: button %2 has neither caption nor icon")
                            .arg(title, button->objectName().isEmpty()
                                            ? QString::fromLatin1(button->metaObject()->className())
                                            : button->objectName());
    }
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (bar->window() == window && bar->isVisibleTo(window)) UnnamedItems(title, bar->actions(), problems);
    return problems;
}

// ---------------------------------------------------------------- results follow their inputs

// How a walked input is taken.
enum class InputEnd { Tab, Return, KeypadEnter, SliderPress, Calculate, Menu };
QString Named(InputEnd end) {
    switch (end) {
    case InputEnd::Tab:
        return QStringLiteral("Tab");
    case InputEnd::Return:
        return QStringLiteral("Return");
    case InputEnd::KeypadEnter:
        return QStringLiteral("keypad Enter");
    case InputEnd::SliderPress:
        return QStringLiteral("a press on a slider");
    case InputEnd::Calculate:
        return QStringLiteral("Calculate");
    case InputEnd::Menu:
        return QStringLiteral("a press on the menu bar");
    }
    return {};
}

// What each input of the table shows.
QStringList ShownInputs(const TSimResults& table) {
    QStringList shown;
    for (QWidget* input : table.Inputs) {
        if (auto* edit = qobject_cast<TMaskEdit*>(input))
            shown << edit->Text();
        else if (auto* button = qobject_cast<QAbstractButton*>(input))
            shown << QString::number(button->isChecked());
        else if (auto* list = qobject_cast<QListWidget*>(input))
            shown << QString::number(list->currentRow());
        else if (auto* bar = qobject_cast<QScrollBar*>(input))
            shown << QString::number(bar->value());
        else
            shown << QString();
    }
    return shown;
}

// Each input set to what it showed, taken as the program takes it.
void ShowInputs(TSimForm* form, const QStringList& shown) {
    const TSimResults& table = form->Results();
    for (int i = 0; i < int(table.Inputs.size()); ++i) {
        QWidget* input = table.Inputs[i];
        if (auto* edit = qobject_cast<TMaskEdit*>(input)) {
            if (edit->Text() == shown[i]) continue;
            edit->SetText(shown[i]);
            form->TakeNumberEntry(edit);
        } else if (auto* radio = qobject_cast<QRadioButton*>(input)) {
            if (shown[i] == QLatin1String("1")) radio->setChecked(true);
        } else if (auto* button = qobject_cast<QAbstractButton*>(input)) {
            button->setChecked(shown[i] == QLatin1String("1"));
        } else if (auto* list = qobject_cast<QListWidget*>(input)) {
            list->setCurrentRow(shown[i].toInt());
        } else if (auto* bar = qobject_cast<QScrollBar*>(input)) {
            bar->setValue(shown[i].toInt());
        }
    }
    QCoreApplication::processEvents();
}

QString ShownResultText(QWidget* result) {
    if (auto* label = qobject_cast<QLabel*>(result)) return label->text();
    if (auto* list = qobject_cast<QListWidget*>(result)) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows.join(u'\n');
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(result)) return text->toPlainText();
    return {};
}

// What the window shows of its results: the live ones, the waiting ones, and the pictures.
struct ShownResults {
    QStringList Live;
    QStringList Waiting;
    QList<QImage> Pictures;
};

ShownResults ResultsOf(TSimForm* form) {
    ShownResults shown;
    for (QWidget* w : form->Results().Live)
        shown.Live << ShownResultText(w);
    for (QWidget* w : form->Results().OnCalculate)
        shown.Waiting << ShownResultText(w);
    // Every picture of the window: the painter's scenes and those the window paints itself.
    for (PaintBox* box : form->findChildren<PaintBox*>())
        if (box->isVisibleTo(form) && !form->Results().MovingPictures.contains(box))
            shown.Pictures << box->Picture().copy();
    return shown;
}

// One input changed and taken in the walked window.
struct WalkStep {
    QString What;
    QStringList Inputs;
    ShownResults Results;
    // For a typed entry: the field, the entry and what the field shows once it has been taken.
    QString Field;
    QString Entry;
    QString FieldShown;
    // What went wrong before the entry was ended (a typed text lost to a mouse passing over a picture, a slider moved
    // past a refused entry).
    QStringList Problems;
};

// The texts a walk types into a field: emptied, zero, an ordinary number, and one beyond the ranges windows
// replace when the field has the places for it.
QStringList WalkEntries(const TMaskEdit* edit) {
    NumberMaskPlaces places;
    if (!edit->NumberPlaces(places)) return {};
    QStringList entries{QString(), QStringLiteral("0"),
                        places.Decimals > 0 ? QStringLiteral("1.5") : QStringLiteral("2")};
    if (places.IntegerPlaces >= 5) entries << QStringLiteral("12000");
    return entries;
}

void Click(QWidget* w, const QPoint& at) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// The window's first slider that is shown and enabled other than the field's own, or null.
QScrollBar* PressableSlider(QWidget* window) {
    const auto inScrollArea = [](const QWidget* w) {
        for (; w; w = w->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(w)) return true;
        return false;
    };
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (bar->window() == window && bar->isVisible() && bar->isEnabled() && !inScrollArea(bar)) return bar;
    return nullptr;
}

// The pictures of the window: every paint box shown but the frame's client box, frame box and shadow bars.
QList<PaintBox*> Pictures(TSimForm* form) {
    const QList<PaintBox*> frame{form->ClientBox(), form->FrameBox(), form->RightBar(), form->BottomBar()};
    QList<PaintBox*> pictures;
    for (PaintBox* box : form->findChildren<PaintBox*>())
        if (box->isVisible() && !frame.contains(box)) pictures << box;
    return pictures;
}

// The mouse passes over each picture, no button held: nothing a field holds may change by it. Two points, since a
// move to where the mouse already is moves nothing.
QString MovedOverPictures(TSimForm* form, TMaskEdit* field) {
    const QString typed = field->text();
    for (PaintBox* box : Pictures(form)) {
        for (const QPoint at : {box->rect().center(), box->rect().center() + QPoint(1, 1)})
            if (!MouseHover(box, at)) return QStringLiteral("the mouse move did not reach %1").arg(Named(box));
        if (field->text() != typed)
            return QStringLiteral("the mouse over %1 turned the typed \"%2\" into \"%3\"")
                .arg(Named(box), typed, field->text());
    }
    return {};
}

void EndEntry(TSimForm* form, TMaskEdit* field, InputEnd end) {
    switch (end) {
    case InputEnd::Tab:
        QTest::keyClick(field, Qt::Key_Tab);
        break;
    case InputEnd::Return:
        QTest::keyClick(field, Qt::Key_Return);
        break;
    case InputEnd::KeypadEnter:
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case InputEnd::SliderPress:
        // Without a slider: a press on the picture, or on the window's background.
        if (QScrollBar* bar = PressableSlider(form))
            Click(bar, QPoint(bar->width() - 4, bar->height() / 2));
        else if (PaintBox* box = form->SceneBox() ? form->SceneBox() : form->ClientBox())
            Click(box, QPoint(4, 4));
        else
            Click(form, QPoint(2, form->height() - 2));
        break;
    case InputEnd::Calculate: {
        QAbstractButton* button = form->Results().Calculate;
        Click(button, button->rect().center());
        break;
    }
    case InputEnd::Menu: {
        QMenuBar* bar = form->bsSkinMainMenuBar1;
        Click(bar, bar->actionGeometry(form->Drucken1->menuAction()).center());
        form->Drucken1->hide();
        break;
    }
    }
    QCoreApplication::processEvents();
}

// Every input of the window's table changed as a user changes it and taken by every ending; the window as each
// step left it.
QList<WalkStep> WalkInputs(TSimForm* form) {
    QApplication::setActiveWindow(form);
    const TSimResults& table = form->Results();
    const QStringList start = ShownInputs(table);
    // What each step goes back to: the window as it opened, or with the option chosen that shows a field.
    QStringList baseline = start;
    QList<WalkStep> steps;
    const auto record = [&](const QString& what, const QString& field = {}, const QString& entry = {},
                            const QString& fieldShown = {}, const QStringList& problems = {}) {
        steps << WalkStep{what, ShownInputs(table), ResultsOf(form), field, entry, fieldShown, problems};
        ShowInputs(form, baseline);
    };
    // Messages shown while an entry is taken: a refused one shows its message.
    int messages = 0;
    const auto answer = std::exchange(MessageBoxHook, [&messages](QMessageBox&) -> QAbstractButton* {
        ++messages;
        return nullptr;
    });
    const auto typeEntry = [&](TMaskEdit* edit, const QString& entry) {
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        if (entry.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, entry);
        QStringList problems;
        if (const QString lost = MovedOverPictures(form, edit); !lost.isEmpty()) problems << lost;
        return problems;
    };
    // The sliders of the table, where a wheel notch changes an input.
    QList<QScrollBar*> sliders;
    for (QWidget* input : table.Inputs)
        if (auto* bar = qobject_cast<QScrollBar*>(input)) sliders << bar;
    // Input n of the table (with its name, where it has one).
    const auto nameOf = [&](QWidget* input) {
        return QStringLiteral("input %1 (%2)").arg(table.Inputs.indexOf(input)).arg(Named(input));
    };
    const auto walkField = [&](TMaskEdit* edit, const QString& name) {
        for (const QString& entry : WalkEntries(edit)) {
            for (InputEnd end : {InputEnd::Tab, InputEnd::Return, InputEnd::KeypadEnter, InputEnd::SliderPress,
                                 InputEnd::Calculate, InputEnd::Menu}) {
                if (end == InputEnd::Calculate && !table.Calculate) continue;
                const QStringList problems = typeEntry(edit, entry);
                EndEntry(form, edit, end);
                record(QStringLiteral("%1 \"%2\" ended by %3").arg(name, entry, Named(end)), name, entry, edit->Text(),
                       problems);
            }
            // A wheel notch over a slider takes the entry as Tab takes it, or the entry is refused and the slider
            // stays; Tab then ends nothing more.
            for (QScrollBar* bar : std::as_const(sliders)) {
                if (!bar->isVisible() || !bar->isEnabled()) continue;
                QStringList problems = typeEntry(edit, entry);
                const int before = bar->value();
                const int shown = messages;
                WheelNotch(bar);
                const QString taken = edit->Text();
                if (messages != shown && bar->value() != before)
                    problems << QStringLiteral("the slider moved past the refused entry");
                else if (messages == shown && bar->value() == before)
                    problems << QStringLiteral("the notch did not move the slider");
                EndEntry(form, edit, InputEnd::Tab);
                record(QStringLiteral("%1 \"%2\" then a wheel notch over %3").arg(name, entry, nameOf(bar)), name,
                       entry, taken, problems);
            }
        }
    };
    const auto shown = [](const QWidget* w) { return w->isVisible() && w->isEnabled(); };
    for (QWidget* input : table.Inputs) {
        if (!shown(input)) continue;
        const QString name = nameOf(input);
        if (auto* edit = qobject_cast<TMaskEdit*>(input)) {
            walkField(edit, name);
        } else if (auto* radio = qobject_cast<QRadioButton*>(input)) {
            if (radio->isChecked()) continue;
            Click(radio, QPoint(4, radio->height() / 2));
            record(QStringLiteral("%1 chosen").arg(name));
        } else if (auto* button = qobject_cast<QAbstractButton*>(input)) {
            Click(button, QPoint(4, button->height() / 2));
            record(QStringLiteral("%1 turned").arg(name));
        } else if (auto* list = qobject_cast<QListWidget*>(input)) {
            if (list->count() < 2) continue;
            list->setCurrentRow((list->currentRow() + 1) % list->count());
            record(QStringLiteral("%1 another row").arg(name));
        } else if (auto* bar = qobject_cast<QScrollBar*>(input)) {
            Click(bar, QPoint(bar->width() - 4, bar->height() / 2));
            record(QStringLiteral("%1 one step").arg(name));
        }
    }
    // A field the opening mode hides is walked in the mode an option or check box shows it in.
    for (QWidget* input : table.Inputs) {
        auto* edit = qobject_cast<TMaskEdit*>(input);
        if (!edit || shown(edit)) continue;
        for (QWidget* control : table.Inputs) {
            auto* toggle = qobject_cast<QAbstractButton*>(control);
            if (!toggle || !shown(toggle) || (qobject_cast<QRadioButton*>(toggle) && toggle->isChecked())) continue;
            Click(toggle, QPoint(4, toggle->height() / 2));
            const bool walked = shown(edit);
            if (walked) {
                baseline = ShownInputs(table);
                walkField(edit, QStringLiteral("%1 shown by %2").arg(nameOf(edit), nameOf(toggle)));
                baseline = start;
            }
            ShowInputs(form, start);
            if (walked) break;
        }
    }
    MessageBoxHook = answer;
    return steps;
}

// A fresh window given the inputs: its results before and after Calculate.
struct FreshResults {
    ShownResults Before;
    ShownResults After;
};

FreshResults FreshWindowResults(TSimForm* form, const QStringList& inputs) {
    ShowInputs(form, inputs);
    FreshResults fresh;
    fresh.Before = ResultsOf(form);
    if (QAbstractButton* button = form->Results().Calculate) {
        button->click();
        QCoreApplication::processEvents();
    }
    // The painter's pictures drawn anew from the window's state, not left to the handlers that also drew the
    // walked window's: a handler that forgets to redraw is then caught.
    QList<PaintBox*> boxes{form->SceneBox()};
    for (const TSimBoxPlace& place : form->FrameRow().Boxes)
        if (place.Selector != 0) boxes << form->Box(place.Box);
    for (PaintBox* box : std::as_const(boxes))
        if (box && box->isVisibleTo(form)) DrawSimulation(box);
    fresh.After = ResultsOf(form);
    return fresh;
}

// The step's results against those of a fresh window given the same inputs: what is live equals them, what waits
// for Calculate equals them or is cleared.
QStringList StepProblems(const QString& title, const WalkStep& step, const FreshResults& fresh) {
    QStringList problems;
    const QString where = QStringLiteral("%1: %2 (inputs %3)").arg(title, step.What, step.Inputs.join(u'|'));
    for (const QString& problem : step.Problems)
        problems << QStringLiteral("%1: %2").arg(where, problem);
    for (int i = 0; i < int(step.Results.Live.size()); ++i)
        if (step.Results.Live[i] != fresh.After.Live[i])
            problems << QStringLiteral("%1: live result %2 shows \"%3\", a fresh window \"%4\"")
                            .arg(where)
                            .arg(i)
                            .arg(step.Results.Live[i], fresh.After.Live[i]);
    for (int i = 0; i < int(step.Results.Waiting.size()); ++i) {
        const QString& shown = step.Results.Waiting[i];
        if (!shown.isEmpty() && shown != fresh.After.Waiting[i] && shown != fresh.Before.Waiting[i])
            problems << QStringLiteral("%1: result %2 shows \"%3\", a fresh window \"%4\"")
                            .arg(where)
                            .arg(i)
                            .arg(shown.left(80), fresh.After.Waiting[i].left(80));
    }
    for (int i = 0; i < int(step.Results.Pictures.size()); ++i)
        if (step.Results.Pictures[i] != fresh.After.Pictures[i])
            problems << QStringLiteral("%1: picture %2 differs from a fresh window's").arg(where).arg(i);
    return problems;
}

// Every ending of one entry leaves the field alike.
QStringList EndingProblems(const QString& title, const QList<WalkStep>& steps) {
    QStringList problems;
    QMap<QPair<QString, QString>, const WalkStep*> first;
    for (const WalkStep& step : steps) {
        if (step.Field.isEmpty()) continue;
        const QPair<QString, QString> key{step.Field, step.Entry};
        const WalkStep* earlier = first.value(key);
        if (!earlier)
            first.insert(key, &step);
        else if (step.FieldShown != earlier->FieldShown)
            problems << QStringLiteral("%1: %2 leaves \"%3\", %4 leaves \"%5\"")
                            .arg(title, step.What, step.FieldShown, earlier->What, earlier->FieldShown);
    }
    return problems;
}

} // namespace

class TestWindowHabits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void controlsAreNamed_data() { WindowRows(); }
    void controlsAreNamed();
    void mainWindowControlsAreNamed();
    void headingsShowNoAccelerator_data() { WindowRows(); }
    void headingsShowNoAccelerator();
    void listsShowWholeEntriesAndTakeKeys_data() { WindowRows(); }
    void listsShowWholeEntriesAndTakeKeys();
    void focusChoosesNothingInLists_data() { WindowRows(); }
    void focusChoosesNothingInLists();
    void enterKeepsWindowOpen_data() { WindowRows(); }
    void enterKeepsWindowOpen();
    void f1OpensTheWindowsHelp_data() { WindowRows(); }
    void f1OpensTheWindowsHelp();
    void typedNumberIsTheNumberTyped_data() { WindowRows(); }
    void typedNumberIsTheNumberTyped();
    void typedNumberInGraphDialogs();
    void numberFieldsShowTheirExtremesWhole_data() { WindowRows(); }
    void numberFieldsShowTheirExtremesWhole();
    void numberFieldsOfDialogsShowTheirExtremesWhole();
    void resultTextsWholeAtTheFieldsExtremes_data() { WindowRows(); }
    void resultTextsWholeAtTheFieldsExtremes();
    void refusedEntryEndsAsTabEndsIt_data();
    void refusedEntryEndsAsTabEndsIt();
    void resultsFollowTheirInputs_data() { WindowRows(); }
    void resultsFollowTheirInputs();
    void unitsTableFollowsTheFactor_data();
    void unitsTableFollowsTheFactor();

private:
    void WindowRows();
    // Runs check on the window the menu item opens; fails when none came up.
    void OnWindow(const std::function<void(QWidget*)>& check);

    MenuWindows::Program program_;
};

void TestWindowHabits::initTestCase() {
    MenuWindows::QuietPlatformNotes();
    // Messages (a calculation told of an empty field) are answered at once.
    program_.Start([](QMessageBox&) -> QAbstractButton* { return nullptr; });
    if (QTest::currentTestFailed()) return;
    program_.Main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(program_.Main(), StartTimeoutMs));
}

void TestWindowHabits::cleanupTestCase() {
    program_.Stop();
}

void TestWindowHabits::cleanup() {
    // Nothing of one window stays open into the next.
    program_.CloseWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestWindowHabits::WindowRows() {
    QTest::addColumn<QString>("name");
    // The rows are the main window's menu items; listed without a run (-datatags), there is no main window yet.
    if (!program_.Main()) return;
    QStringList names = MenuWindows::Names(*program_.Main()) + MenuWindows::HiddenNames(*program_.Main());
    names.removeDuplicates();
    for (const QString& name : std::as_const(names))
        QTest::newRow(qPrintable(name)) << name;
}

void TestWindowHabits::OnWindow(const std::function<void(QWidget*)>& check) {
    QFETCH(QString, name);
    QAction* item = program_.Main()->MenuItem(name);
    QVERIFY(item);
    // Some windows start a run of their own on opening; the checks come from within it.
    const bool opened =
        MenuWindows::WhileOpen([item] { MenuWindows::TriggerShown(item); }, check, MenuWindows::AfterOpeningQueue);
    QVERIFY2(opened, "no window came up");
}

// A window whose frame was built from names not yet there showed a blank Close button and a bare menu bar.
void TestWindowHabits::controlsAreNamed() {
    QStringList problems;
    OnWindow([&](QWidget* window) { problems = UnnamedControls(window); });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestWindowHabits::mainWindowControlsAreNamed() {
    const QStringList problems = UnnamedControls(program_.Main());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestWindowHabits::headingsShowNoAccelerator() {
    QStringList problems;
    OnWindow([&](QWidget* window) { problems = HeadingProblems(window); });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestWindowHabits::listsShowWholeEntriesAndTakeKeys() {
    QStringList problems;
    OnWindow([&](QWidget* window) {
        const QString title = window->windowTitle();
        for (QListView* list : ShownLists(window)) {
            problems << CutEntries(title, list);
            if (!window->isVisible()) break;
            problems << ListKeyProblems(title, window, list);
        }
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A window opens with the choices its own code makes: the focus coming to a list at opening, or by Tab later,
// leaves a list without a choice as it was (a window that reads its list's choice would take the first item for
// the user's).
void TestWindowHabits::focusChoosesNothingInLists() {
    QStringList problems;
    ListFocusWatch watch;
    qApp->installEventFilter(&watch);
    OnWindow([&](QWidget* window) {
        const QString title = window->windowTitle();
        problems << ChosenByFocus(title, watch, window);
        for (QListView* list : ShownLists(window)) {
            if (list->currentIndex().isValid() || !list->isEnabled() || !(list->focusPolicy() & Qt::TabFocus)) continue;
            list->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (list->currentIndex().isValid())
                problems << QStringLiteral("%1: Tab into list %2 chose row %3")
                                .arg(title, list->objectName())
                                .arg(list->currentIndex().row());
        }
    });
    qApp->removeEventFilter(&watch);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// F1, wherever the focus is, shows the page the window's Help item shows.
void TestWindowHabits::f1OpensTheWindowsHelp() {
    QString problem;
    bool hasHelp = false;
    OnWindow([&](QWidget* window) {
        QAction* help = HelpItem(window);
        if (!help) return;
        hasHelp = true;
        HelpPageShown();
        help->trigger();
        const QString page = HelpPageShown();
        if (page.isEmpty()) {
            problem = QStringLiteral("the Help item shows no page");
            return;
        }
        Press(window, Qt::Key_F1);
        const QString byKey = HelpPageShown();
        if (byKey != page) problem = QStringLiteral("F1 shows \"%1\", the Help item \"%2\"").arg(byKey, page);
    });
    if (!hasHelp) QSKIP("the window has no Help item of its menu bar");
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// Enter (the main key and the keypad's) in every text field: the window stays open. What else Enter does there
// (move on, calculate) is the window's own and tested with it.
void TestWindowHabits::enterKeepsWindowOpen() {
    QStringList problems;
    OnWindow([&](QWidget* window) {
        const QString title = window->windowTitle();
        // A window Enter opens over this one (a calculation's message) is closed again.
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != window) modal->close();
        });
        closer.start();
        for (QWidget* field : window->findChildren<QWidget*>()) {
            if (field->window() != window || !field->isVisibleTo(window) || !field->isEnabled() || !IsTextField(field))
                continue;
            for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
                                                 std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
                if (!field->isVisibleTo(window) || !field->isEnabled()) break;
                field->setFocus(Qt::TabFocusReason);
                QWidget* target = window->focusWidget() ? window->focusWidget() : field;
                QTest::keyClick(target, key, modifiers);
                QCoreApplication::processEvents();
                if (!window->isVisible()) {
                    problems << QStringLiteral("%1: %2 in %3 closed the window")
                                    .arg(title,
                                         key == Qt::Key_Return ? QStringLiteral("Enter")
                                                               : QStringLiteral("Keypad Enter"),
                                         Named(field));
                    return;
                }
            }
        }
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A number typed into a number field is the number typed or refused whole with a message naming the field's
// range: the mask never drops what it cannot place (1e308 became 1308 without a word), and a comma is a decimal
// sign as the point is (12,5 became 125), with the program's decimal sign set either way.
void TestWindowHabits::typedNumberIsTheNumberTyped() {
    QStringList problems;
    QStringList messages;
    const auto answer = std::exchange(MessageBoxHook, [&messages](QMessageBox& box) -> QAbstractButton* {
        messages << box.text();
        return nullptr;
    });
    int fields = 0;
    OnWindow([&](QWidget* window) { problems = TypedNumberProblems(window, messages, &fields); });
    if (fields > 0) {
        // Again with the program's other decimal sign, in the window opened anew (its masks take the sign then).
        struct OtherSign {
            OtherSign() { DecimalComma = !DecimalComma; }
            ~OtherSign() { DecimalComma = !DecimalComma; }
        } otherSign;
        OnWindow([&](QWidget* window) { problems << TypedNumberProblems(window, messages); });
    }
    MessageBoxHook = answer;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The same in the number fields of the dialogs the graph window opens (its options' range, the measuring points).
void TestWindowHabits::typedNumberInGraphDialogs() {
    QStringList problems;
    QStringList messages;
    const auto answer = std::exchange(MessageBoxHook, [&messages](QMessageBox& box) -> QAbstractButton* {
        messages << box.text();
        return nullptr;
    });
    // With the program's decimal sign either way: the dialogs made anew, their masks set for it.
    struct SignKept {
        const bool Comma = DecimalComma;
        ~SignKept() { DecimalComma = Comma; }
    } kept;
    for (const bool sign : {kept.Comma, !kept.Comma}) {
        DecimalComma = sign;
        EnsureForm(LinearScalingOptionsWindow);
        EnsureForm(NonLinearScalingOptionsWindow);
        EnsureForm(MeasurePointsWindow);
        for (QWidget* dialog : std::initializer_list<QWidget*>{LinearScalingOptionsWindow,
                                                               NonLinearScalingOptionsWindow, MeasurePointsWindow}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            problems << TypedNumberProblems(dialog, messages);
            dialog->close();
            delete dialog;
        }
    }
    MessageBoxHook = answer;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Every number field, in whatever mode of its window it shows, at its largest, smallest and most negative number:
// the number is shown whole, none of its digits scrolled out of the field.
void TestWindowHabits::numberFieldsShowTheirExtremesWhole() {
    QStringList problems;
    const auto answer = std::exchange(MessageBoxHook, [](QMessageBox&) -> QAbstractButton* { return nullptr; });
    OnWindow([&](QWidget* window) { problems = CutNumberFields(window); });
    MessageBoxHook = answer;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The same in the dialogs other windows open: the graph window's options and measuring points, a formula's variable.
void TestWindowHabits::numberFieldsOfDialogsShowTheirExtremesWhole() {
    QStringList problems;
    EnsureForm(LinearScalingOptionsWindow);
    EnsureForm(NonLinearScalingOptionsWindow);
    EnsureForm(MeasurePointsWindow);
    EnsureForm(VariableDefinitionWindow);
    for (QWidget* dialog : std::initializer_list<QWidget*>{LinearScalingOptionsWindow, NonLinearScalingOptionsWindow,
                                                           MeasurePointsWindow, VariableDefinitionWindow}) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        problems << CutNumberFields(dialog);
        dialog->close();
        delete dialog;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Every number field and slider at the ends of its range (and a field one step below its largest, where a
// difference of two is largest), in each mode of the window, the window's calculate command pressed: every label's
// text fits the label and the room inside the boxes it stands in (a result too large for its unit takes a larger one
// or a power of ten; one too wide for its line wraps, or its box grows). The Pulleys' differential distance
// (R = 99999.999, r = 99999.998) was cut by the frame of its box.
void TestWindowHabits::resultTextsWholeAtTheFieldsExtremes() {
    QStringList problems;
    const auto answer = std::exchange(MessageBoxHook, [](QMessageBox&) -> QAbstractButton* { return nullptr; });
    OnWindow([&](QWidget* window) { problems = ExtremeResultProblems(window); });
    MessageBoxHook = answer;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// An entry that leaving the field would refuse is refused whatever ends it: Enter and Calculate as Tab, and a
// press on a control that takes no focus; until then a result that follows the field live shows nothing, never the
// result of the number the field held before.
void TestWindowHabits::refusedEntryEndsAsTabEndsIt_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    for (int i = 0; i < int(std::size(EntryCases)); ++i)
        QTest::newRow(EntryCases[i].Name) << i << QString::fromLatin1(EntryCases[i].Item);
}

void TestWindowHabits::refusedEntryEndsAsTabEndsIt() {
    QFETCH(int, row);
    QStringList problems;
    QStringList messages;
    const auto answer = std::exchange(MessageBoxHook, [&messages](QMessageBox& box) -> QAbstractButton* {
        messages << box.text();
        return nullptr;
    });
    OnWindow([&](QWidget* window) { problems = EntryEndProblems(EntryCases[row], window, messages); });
    MessageBoxHook = answer;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Every input of a simulation window taken by every ending (Tab, Return, keypad Enter, a press on a slider,
// Calculate, a press on the menu bar): the results shown are those of a fresh window given the same inputs and
// Calculate, or cleared where they wait for Calculate; and an entry leaves its field alike under every ending.
void TestWindowHabits::resultsFollowTheirInputs() {
    QString title;
    QList<WalkStep> steps;
    bool simulation = false;
    bool walked = false;
    OnWindow([&](QWidget* window) {
        auto* form = qobject_cast<TSimForm*>(window);
        // The tool windows on the frame (measured values and their analyses) are not simulations.
        if (!form || form->FrameRow().FormNumber == NoSimulation) return;
        simulation = true;
        if (!form->HasResults()) return;
        walked = true;
        title = window->windowTitle();
        steps = WalkInputs(form);
    });
    if (!simulation) QSKIP("not a simulation window");
    QVERIFY2(walked, "the simulation window states no table of inputs and results");
    QStringList problems = EndingProblems(title, steps);
    // One fresh window for each set of inputs the walk left.
    QMap<QStringList, FreshResults> fresh;
    for (const WalkStep& step : std::as_const(steps)) {
        if (!fresh.contains(step.Inputs))
            OnWindow([&](QWidget* window) {
                fresh.insert(step.Inputs, FreshWindowResults(qobject_cast<TSimForm*>(window), step.Inputs));
            });
        problems << StepProblems(title, step, fresh.value(step.Inputs));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The measuring units' table beside the factor is the table of that factor once the field is left, however it is
// left: the table Calculate lists for it.
void TestWindowHabits::unitsTableFollowsTheFactor_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestWindowHabits::unitsTableFollowsTheFactor() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QStringList ofOne, left, calculated;
    QAction* item = program_.Main()->MenuItem(QStringLiteral("Maeinheiten1"));
    QVERIFY(item);
    const auto leaveTheField = [&](QWidget* window) {
        QApplication::setActiveWindow(window);
        MeasuringUnitsWindow->Lb_Links->setCurrentRow(1);
        ofOne = UnitsTable();
        TMaskEdit* field = MeasuringUnitsWindow->Ed_Faktor;
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("2"));
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        left = UnitsTable();
        MeasuringUnitsWindow->Btn_Ebene_Berechnen->click();
        calculated = UnitsTable();
    };
    QVERIFY(MenuWindows::WhileOpen([item] { MenuWindows::TriggerShown(item); }, leaveTheField));
    QVERIFY(ofOne != calculated);
    QCOMPARE(left, calculated);
}

QTEST_MAIN(TestWindowHabits)
#include "tst_windowhabits.moc"
