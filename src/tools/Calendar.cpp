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
#include <iterator>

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

// A time picker that takes a time as it is written. A click into the time selects the hours, minutes or seconds
// under it, as the Windows picker does, so that typed digits replace them: with the cursor inside a full section
// the edit would refuse every digit. A part that can take no further digit moves the picker on to the next part by
// itself; the ":" typed after it then belongs to that move, not to one more ("08:15" is not 08:00:15).
class TimePicker : public QTimeEdit {
public:
    explicit TimePicker(QWidget* parent) : QTimeEdit(QTime(0, 0, 0), parent) {
        setDisplayFormat(QStringLiteral("HH:mm:ss"));
        if (QLineEdit* text = lineEdit()) text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
            movedOn_ = false;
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
        const bool digit = text.size() == 1 && text[0].isDigit();
        const bool separator = text.size() == 1 && text[0].isPunct();
        if (separator && movedOn_) {
            movedOn_ = false;
            return;
        }
        const Section before = currentSection();
        QTimeEdit::keyPressEvent(event);
        movedOn_ = digit && currentSection() != before;
    }

    void focusInEvent(QFocusEvent* event) override {
        movedOn_ = false;
        QTimeEdit::focusInEvent(event);
    }

private:
    bool movedOn_ = false; // the last key was a digit that moved the picker on to the next part
};

QTimeEdit* MakeTimePicker(QWidget* parent, const char* name, const QRect& bounds) {
    auto* picker = new TimePicker(parent);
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
    DateTimePicker3 = MakeTimePicker(GroupBox3, "DateTimePicker3", QRect(52, 24, 90, 22));
    MakeLabel(GroupBox3, QStringLiteral("to"), 160, 28);
    DateTimePicker4 = MakeTimePicker(GroupBox3, "DateTimePicker4", QRect(184, 24, 90, 22));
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
    // A part of a time still being typed ("8:5") counts as the picker shows it.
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
