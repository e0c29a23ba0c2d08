#pragma once
// The calendar: a month calendar to look dates up, the number of days between two typed dates and the
// difference between two times of day in hours, minutes and seconds. Keeps nothing and writes nothing.
#include <QDate>
#include <QPointer>
#include <QString>

#include <optional>

#include "reference/RefFrame.h"

class AbPanel;
class QCalendarWidget;
class QGroupBox;
class QLabel;
class QTimeEdit;
class TMaskEdit;

// How a date field reads.
enum class TCalendarDateRead {
    Empty,   // nothing (or not every part) typed: no date wanted
    Invalid, // day, month and year typed, but no such date (31.04.2005)
    Valid,
};

struct TCalendarDate {
    TCalendarDateRead Read = TCalendarDateRead::Empty;
    QDate Date;
};

// Day, month and year split on the separators (any character that is neither digit nor blank), each part
// with its blanks removed: "1 .03.2005" is the first of March. A year 1 to 9999 in the proleptic
// Gregorian calendar.
TCalendarDate ReadCalendarDate(const QString& text);

// The three texts of a time difference: hours and minutes as FloatToDisplay (zero kept), seconds whole.
struct TTimeDifferenceTexts {
    QString Hours;
    QString Minutes;
    QString Seconds;
};
TTimeDifferenceTexts TimeDifferenceTexts(int fromSeconds, int toSeconds);

class TCalendarWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TCalendarWindow(QWidget* parent = nullptr);

    AbPanel* AbPanel1 = nullptr;
    AbPanel* AbPanel2 = nullptr;
    AbPanel* AbPanel3 = nullptr;
    AbPanel* AbPanel4 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCalendarWidget* MonthCalendar1 = nullptr;
    QTimeEdit* DateTimePicker3 = nullptr;
    QTimeEdit* DateTimePicker4 = nullptr;
    TMaskEdit* Ed_Datum_Von = nullptr;
    TMaskEdit* Ed_Datum_Bis = nullptr;
    QLabel* Lbl_Zeit1 = nullptr;
    QLabel* Lbl_Zeit2 = nullptr;
    QLabel* Lbl_Zeit3 = nullptr;
    QLabel* Lbl_Tage = nullptr;
    QPushButton* Btn_Berechnen = nullptr;
    QPushButton* Btn_Fertig = nullptr;

    void FormCreate();
    void Btn_BerechnenClick();
    void FormClose() override;

    // The date the month calendar opens at.
    static constexpr int OpeningYear = 2005, OpeningMonth = 3, OpeningDay = 13;
    // The years of the four-digit date fields, which the month calendar keeps to as well.
    static constexpr int FirstYear = 1, LastYear = 9999;

private:
    void ShowCalendarError(const QString& text);
};

extern QPointer<TCalendarWindow> CalendarWindow;
