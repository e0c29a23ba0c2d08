#include "tools/Calendar.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>

#include "frame/MessageWindow.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "platform/AbPanel.h"

QPointer<TCalendarWindow> CalendarWindow;

namespace {

const WindowRegistrar registerCalendarWindow(QStringLiteral("Kalender1"),
                                             RefFormWindow(CalendarWindow));

// Day and month: the first digit may stay blank; the year has four digits. "/" shows as the locale's
// date separator.
const QString DateMask = QStringLiteral("!90/90/0000;1;_");
constexpr int DateFieldMaxLength = 10;
constexpr int GroupBoxMargin = 6;
constexpr int SecondsPerHour = 3600;
constexpr int MinutesPerHour = 60;

QChar LocaleDateSeparator() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace()) return c;
    return u'.';
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(QLatin1String(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel* MakeResult(QWidget* parent, const char* name, int left, int top) {
    auto* label = MakeLabel(parent, QString(), left, top, name);
    label->resize(120, 16);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QGroupBox* MakeGroupBox(AbPanel* panel, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, panel);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(GroupBoxMargin, GroupBoxMargin, panel->width() - 2 * GroupBoxMargin,
                     panel->height() - 2 * GroupBoxMargin);
    return box;
}

// The parts of a time of day, each of at most two digits, and the first value each part no longer takes.
constexpr int TimeParts = 3;
constexpr int PartDigits = 2;
constexpr int PartEnds[TimeParts] = {24, 60, 60};
const QString TimeFormat = QStringLiteral("HH:mm:ss");

// What the keys typed into a time picker since the entry began make of its time. Digits fill the parts two to a part,
// from the part the cursor was in, over the time the picker held; a separator ends a part (an empty one as 0). A
// separator anywhere makes the entry a whole time from the hours, whatever part the cursor was in: "08:15:30" typed
// into the minutes is 08:15:30. A part is read whole: 60 minutes or 24 hours are no time, never 06 or 02.
struct TypedTime {
    bool Possible = true;
    int Values[TimeParts] = {};
    int Part = 0;   // the part the last digit went to, or the separator moved on to
    int Digits = 0; // digits typed into it
    bool WholeTime = false;

    TypedTime(const QString& typed, int firstPart, const QTime& kept) {
        WholeTime = std::any_of(typed.cbegin(), typed.cend(), [](QChar c) { return !c.isDigit(); });
        Part = WholeTime ? 0 : firstPart;
        if (!WholeTime) {
            Values[0] = kept.hour();
            Values[1] = kept.minute();
            Values[2] = kept.second();
        }
        for (const QChar c : typed) {
            if (c.isDigit()) {
                if (Digits == PartDigits) {
                    ++Part;
                    Digits = 0;
                }
                if (Part >= TimeParts) break;
                if (Digits == 0) Values[Part] = 0;
                Values[Part] = Values[Part] * 10 + c.digitValue();
                ++Digits;
                if (Values[Part] >= PartEnds[Part]) break;
            } else {
                ++Part;
                Digits = 0;
                if (Part >= TimeParts) break;
            }
        }
        Possible = Part < TimeParts && Values[Part] < PartEnds[Part];
    }

    QTime Time() const { return QTime(Values[0], Values[1], Values[2]); }
    // The part the next digit goes to: the one being typed until it holds its two digits.
    int NextPart() const { return Digits == PartDigits ? std::min(Part + 1, TimeParts - 1) : Part; }
    // The time as typed, for the message: the keys themselves where they hold their separators or overflow the
    // parts, else the parts in their places.
    QString Text(const QString& typed) const {
        if (WholeTime || Part >= TimeParts) return typed;
        return QStringLiteral("%1:%2:%3")
            .arg(Values[0], PartDigits, 10, QLatin1Char('0'))
            .arg(Values[1], PartDigits, 10, QLatin1Char('0'))
            .arg(Values[2], PartDigits, 10, QLatin1Char('0'));
    }
};

// A time picker that takes a time as it is written. A click into the time selects the hours, minutes or seconds
// under it, as the Windows picker does. Digits and separators are read here as one entry (TypedTime) rather than
// section by section, where the edit would drop a digit that makes no time ("24") or move on after one that cannot
// take a second ("6" of "60"): a time that does not exist is refused with a message and the picker keeps its time.
class TimePicker : public QTimeEdit {
public:
    TimePicker(QWidget* parent, std::function<void(const QString&, const QTime&)> refused)
        : QTimeEdit(QTime(0, 0, 0), parent), refused_(std::move(refused)) {
        setDisplayFormat(TimeFormat);
        if (QLineEdit* text = lineEdit()) text->installEventFilter(this);
    }

    void stepBy(int steps) override {
        EndEntry();
        QTimeEdit::stepBy(steps);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) EndEntry();
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
            EndEntry();
            QTimer::singleShot(0, this, [this] { setSelectedSection(currentSection()); });
        }
        return QTimeEdit::eventFilter(watched, event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // The Shift pressed for the ":" is no key of the time.
        static constexpr int Modifiers[] = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Meta};
        if (std::find(std::begin(Modifiers), std::end(Modifiers), event->key()) != std::end(Modifiers)) {
            QTimeEdit::keyPressEvent(event);
            return;
        }
        const QString text = event->text();
        const bool typing = text.size() == 1 && (text[0].isDigit() || text[0].isPunct()) &&
                            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // A time set while an entry was open (by the program, the arrows) starts the next one afresh.
        if (entering_ && time() != shown_) EndEntry();
        if (typing) {
            Type(text[0]);
        } else if (event->key() == Qt::Key_Backspace && entering_ && !typed_.isEmpty()) {
            typed_.chop(1);
            Show(TypedTime(typed_, firstPart_, kept_));
        } else {
            EndEntry();
            QTimeEdit::keyPressEvent(event);
        }
    }

    // Tab moves on to the next part, or out of the picker: the entry ends either way.
    bool focusNextPrevChild(bool next) override {
        EndEntry();
        return QTimeEdit::focusNextPrevChild(next);
    }

    void focusInEvent(QFocusEvent* event) override {
        EndEntry();
        QTimeEdit::focusInEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        EndEntry();
        QTimeEdit::focusOutEvent(event);
    }

private:
    static int PartOf(Section section) {
        if (section == MinuteSection) return 1;
        if (section == SecondSection) return 2;
        return 0;
    }
    static Section SectionOf(int part) {
        static constexpr Section Sections[TimeParts] = {HourSection, MinuteSection, SecondSection};
        return Sections[part];
    }

    void Type(QChar key) {
        if (!entering_) {
            entering_ = true;
            refusedEntry_ = false;
            kept_ = time();
            firstPart_ = PartOf(currentSection());
            typed_.clear();
        }
        // The keys after a refused time belong to it; a new entry starts with the next click, arrow or focus.
        if (refusedEntry_) return;
        typed_ += key;
        const TypedTime entry(typed_, firstPart_, kept_);
        if (entry.Possible) {
            Show(entry);
            return;
        }
        refusedEntry_ = true;
        const QString message = entry.Text(typed_);
        typed_.clear();
        setTime(kept_);
        shown_ = kept_;
        setSelectedSection(SectionOf(firstPart_));
        if (refused_) refused_(message, kept_);
    }

    void Show(const TypedTime& entry) {
        const QTime t = typed_.isEmpty() ? kept_ : entry.Time();
        setTime(t);
        shown_ = t;
        const Section next = typed_.isEmpty() ? SectionOf(firstPart_) : SectionOf(entry.NextPart());
        setCurrentSection(next);
        setSelectedSection(next);
    }

    void EndEntry() {
        entering_ = false;
        refusedEntry_ = false;
        typed_.clear();
    }

    std::function<void(const QString&, const QTime&)> refused_;
    bool entering_ = false;     // keys of a time are being typed
    bool refusedEntry_ = false; // the entry was refused; its further keys are dropped
    QString typed_;             // the digits and separators typed since the entry began
    QTime kept_;                // the time before the entry
    QTime shown_;               // the time the entry shows
    int firstPart_ = 0;         // the part the cursor was in when the entry began
};

QTimeEdit* MakeTimePicker(QWidget* parent, const char* name, const QRect& bounds,
                          std::function<void(const QString&, const QTime&)> refused) {
    auto* picker = new TimePicker(parent, std::move(refused));
    picker->setObjectName(QLatin1String(name));
    picker->setGeometry(bounds);
    return picker;
}

TMaskEdit* MakeDateField(QWidget* parent, const char* name, const QRect& bounds) {
    auto* edit = new TMaskEdit(parent);
    edit->setObjectName(QLatin1String(name));
    QString mask = DateMask;
    mask.replace(u'/', LocaleDateSeparator());
    edit->SetEditMask(mask);
    edit->SetMaxLength(DateFieldMaxLength);
    edit->setGeometry(bounds);
    return edit;
}

} // namespace

TCalendarDate ReadCalendarDate(const QString& text) {
    QStringList parts;
    QString part;
    for (const QChar c : text) {
        if (c.isDigit()) {
            part += c;
        } else if (!c.isSpace() && c != u'_') {
            parts << part;
            part.clear();
        }
    }
    parts << part;
    if (parts.size() != 3 || parts[0].isEmpty() || parts[1].isEmpty() || parts[2].size() != 4) return {};
    const QDate date(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    if (!date.isValid() || date.year() < 1) return {TCalendarDateRead::Invalid, {}};
    return {TCalendarDateRead::Valid, date};
}

TTimeDifferenceTexts TimeDifferenceTexts(int fromSeconds, int toSeconds) {
    const double hours = static_cast<double>(toSeconds - fromSeconds) / SecondsPerHour;
    const double minutes = hours * MinutesPerHour;
    const long long seconds = std::llround(hours * SecondsPerHour);
    return {FloatToDisplay(true, hours), FloatToDisplay(true, minutes), QString::number(seconds)};
}

TCalendarWindow::TCalendarWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm229"), parent) {
    AbPanel2 = AddPanel(2, QRect(30, 72, 300, 241));
    GroupBox1 = MakeGroupBox(AbPanel2, "GroupBox1", QStringLiteral("Calendar"));
    MonthCalendar1 = new QCalendarWidget(GroupBox1);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setFirstDayOfWeek(Qt::Sunday);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setGeometry(18, 24, 249, 190);
    MonthCalendar1->setDateRange(QDate(FirstYear, 1, 1), QDate(LastYear, 12, 31));
    // The range bounds the year field and the selection, not the paging: that stops at the ends here.
    connect(MonthCalendar1, &QCalendarWidget::currentPageChanged, this, [this](int year) {
        if (year < FirstYear)
            MonthCalendar1->setCurrentPage(FirstYear, 1);
        else if (year > LastYear)
            MonthCalendar1->setCurrentPage(LastYear, 12);
    });
    MonthCalendar1->setSelectedDate(QDate(OpeningYear, OpeningMonth, OpeningDay));

    AbPanel3 = AddPanel(3, QRect(336, 72, 323, 130));
    GroupBox3 = MakeGroupBox(AbPanel3, "GroupBox3", QStringLiteral("Time"));
    MakeLabel(GroupBox3, QStringLiteral("From"), 12, 28);
    // A time that does not exist is refused as it is typed; the picker keeps the time it held.
    const auto refuseTime = [this](const QString& typed, const QTime& kept) {
        ShowCalendarError(
            QStringLiteral("There is no time of day %1: hours go from 0 to 23, minutes and seconds from 0 "
                           "to 59. The time stays %2.")
                .arg(typed, kept.toString(TimeFormat)));
    };
    DateTimePicker3 = MakeTimePicker(GroupBox3, "DateTimePicker3", QRect(52, 24, 90, 22), refuseTime);
    MakeLabel(GroupBox3, QStringLiteral("to"), 160, 28);
    DateTimePicker4 = MakeTimePicker(GroupBox3, "DateTimePicker4", QRect(184, 24, 90, 22), refuseTime);
    MakeLabel(GroupBox3, QStringLiteral("Time difference:"), 12, 56);
    MakeLabel(GroupBox3, QStringLiteral("In hours:"), 12, 76);
    Lbl_Zeit1 = MakeResult(GroupBox3, "Lbl_Zeit1", 90, 76);
    MakeLabel(GroupBox3, QStringLiteral("In minutes:"), 12, 94);
    Lbl_Zeit2 = MakeResult(GroupBox3, "Lbl_Zeit2", 90, 94);
    MakeLabel(GroupBox3, QStringLiteral("In seconds:"), 170, 76);
    Lbl_Zeit3 = MakeResult(GroupBox3, "Lbl_Zeit3", 240, 76);

    AbPanel1 = AddPanel(1, QRect(336, 208, 323, 105));
    GroupBox2 = MakeGroupBox(AbPanel1, "GroupBox2", QStringLiteral("Count of days"));
    MakeLabel(GroupBox2, QStringLiteral("From"), 12, 30);
    Ed_Datum_Von = MakeDateField(GroupBox2, "Ed_Datum_Von", QRect(52, 26, 90, 21));
    MakeLabel(GroupBox2, QStringLiteral("to"), 160, 30);
    Ed_Datum_Bis = MakeDateField(GroupBox2, "Ed_Datum_Bis", QRect(184, 26, 90, 21));
    MakeLabel(GroupBox2, QStringLiteral("Count of days:"), 12, 62);
    Lbl_Tage = MakeResult(GroupBox2, "Lbl_Tage", 110, 62);
    SelectAllOnEntry({Ed_Datum_Von, Ed_Datum_Bis});

    AbPanel4 = AddPanel(4, QRect(30, 320, 629, 54));
    Btn_Berechnen = new QPushButton(QStringLiteral("&Calculate"), AbPanel4);
    Btn_Berechnen->setObjectName(QStringLiteral("Btn_Berechnen"));
    Btn_Berechnen->setGeometry(150, 14, 110, 25);
    Btn_Berechnen->setAutoDefault(false);
    connect(Btn_Berechnen, &QPushButton::clicked, this, &TCalendarWindow::Btn_BerechnenClick);
    Btn_Fertig = AddCloseButton(AbPanel4, 369, 14);

    FormCreate();
    // A count or difference shown belongs to the dates or times shown beside it.
    ClearResultsOnInputChange(this, {Ed_Datum_Von, Ed_Datum_Bis}, [this] { Lbl_Tage->clear(); });
    ClearResultsOnInputChange(this, {DateTimePicker3, DateTimePicker4}, [this] {
        for (QLabel* label : {Lbl_Zeit1, Lbl_Zeit2, Lbl_Zeit3})
            label->clear();
    });
    Btn_Berechnen->setFocus();
}

void TCalendarWindow::FormCreate() {
    FrameCreate();
    for (QLabel* label : {Lbl_Tage, Lbl_Zeit1, Lbl_Zeit2, Lbl_Zeit3})
        label->clear();
}

void TCalendarWindow::ShowCalendarError(const QString& text) {
    TbsSkinMessage message;
    message.MessageDlg(text, mtError, mbOK, FrameRow().HelpContext);
}

void TCalendarWindow::Btn_BerechnenClick() {
    // A time left by the picker's own editing (a pasted one) counts as the picker shows it.
    for (QTimeEdit* picker : {DateTimePicker3, DateTimePicker4})
        picker->interpretText();
    for (QLabel* label : {Lbl_Tage, Lbl_Zeit1, Lbl_Zeit2, Lbl_Zeit3})
        label->clear();

    const TCalendarDate from = ReadCalendarDate(Ed_Datum_Von->Text());
    const TCalendarDate to = ReadCalendarDate(Ed_Datum_Bis->Text());
    if (from.Read == TCalendarDateRead::Invalid || to.Read == TCalendarDateRead::Invalid) {
        ShowCalendarError(QStringLiteral("This date does not exist. Please check day, month and year."));
    } else if (from.Read == TCalendarDateRead::Valid && to.Read == TCalendarDateRead::Valid) {
        const qint64 days = from.Date.daysTo(to.Date);
        if (days < 0)
            ShowCalendarError(QStringLiteral("The end date lies before the start date."));
        else
            Lbl_Tage->setText(QString::number(days));
    }

    // The time difference does not depend on the dates.
    const TTimeDifferenceTexts texts = TimeDifferenceTexts(DateTimePicker3->time().msecsSinceStartOfDay() / 1000,
                                                           DateTimePicker4->time().msecsSinceStartOfDay() / 1000);
    Lbl_Zeit1->setText(texts.Hours);
    Lbl_Zeit2->setText(texts.Minutes);
    Lbl_Zeit3->setText(texts.Seconds);
}

void TCalendarWindow::FormClose() {
    ReleaseForm(this, CalendarWindow);
}
