// The calendar: days between two dates against the proleptic Gregorian calendar, time differences, the
// messages for an impossible date and a reversed range, the month calendar's years, and opening and closing
// from the main menu.
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <utility>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_numbers.h"
#include "tools/Calendar.h"

// MessageBoxHook collects the text of each message box from initTestCase until cleanupTestCase.
// init empties the list and saves DecimalComma, and cleanup restores it, so each row counts only
// its own messages.
class tst_calendar : public QObject {
    Q_OBJECT
    bool savedComma = false;
    QStringList messages;

    static QString Sep(QString text) { return DecimalComma ? text : text.replace(u',', u'.'); }

    // Types a time key by key as a keyboard does: Shift goes down before the ":".
    static void TypeTime(QTimeEdit* picker, const QString& typed) {
        for (const QChar c : typed) {
            if (c == u':') {
                QTest::keyPress(picker, Qt::Key_Shift);
                QTest::keyClick(picker, Qt::Key_Colon, Qt::ShiftModifier);
                QTest::keyRelease(picker, Qt::Key_Shift);
            } else {
                QTest::keyClicks(picker, QString(c));
            }
        }
    }

    // Clicks into the middle of the hours (0), minutes (1) or seconds (2) of the picker's text.
    static void ClickIntoPart(QTimeEdit* picker, int part) {
        auto* text = picker->findChild<QLineEdit*>();
        QVERIFY(text);
        // In "HH:mm:ss" the middle of the hours is text position 1, of the minutes 4 and of the
        // seconds 7.
        const int middle = 3 * part + 1; // "HH:mm:ss": between the two digits of the part
        int x = 0;
        // This scans x one pixel at a time along the vertical centre until the cursor position
        // there reaches the middle, or until the field's width runs out.
        while (x < text->width() && text->cursorPositionAt(QPoint(x, text->height() / 2)) < middle)
            ++x;
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
        // The click selects the part under it once the click is done.
        QTRY_COMPARE(text->selectedText().size(), 2);
    }

private slots:
    void initTestCase() {
        // The hook records each box's text; the tests count and search messages.
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            messages << box.text();
            return nullptr;
        };
    }
    void cleanupTestCase() { MessageBoxHook = nullptr; }
    void init() {
        savedComma = DecimalComma;
        messages.clear();
    }
    void cleanup() { DecimalComma = savedComma; }

    void dayCount_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<qint64>("days");
        // The rows check the leap rules through ReadCalendarDate and QDate::daysTo. 1900,
        // divisible by 100, is not a leap year, while 2000, divisible by 400, is, so 28 February
        // to 1 March takes 1 day in the first and 2 in the second. 01.01.0001 to 31.12.9999 spans
        // 3652058 days.
        QTest::newRow("leap year") << "01.01.2004" << "01.01.2005" << qint64(366);
        QTest::newRow("29 February") << "28.02.2004" << "01.03.2004" << qint64(2);
        QTest::newRow("no 29 February") << "28.02.2005" << "01.03.2005" << qint64(1);
        QTest::newRow("new millennium") << "31.12.1999" << "01.01.2000" << qint64(1);
        QTest::newRow("1900 not leap") << "28.02.1900" << "01.03.1900" << qint64(1);
        QTest::newRow("2000 leap") << "28.02.2000" << "01.03.2000" << qint64(2);
        QTest::newRow("whole range") << "01.01.0001" << "31.12.9999" << qint64(3652058);
        // A blank in place of the leading zero must still read as the day.
        QTest::newRow("blank before a one-digit day") << "1 .03.2005" << "2 .03.2005" << qint64(1);
        QTest::newRow("same day") << "13.03.2005" << "13.03.2005" << qint64(0);
    }
    void dayCount() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(qint64, days);
        // Both dates must read as Valid before the count is compared. daysTo counts from a to b,
        // so the same day gives 0.
        const TCalendarDate a = ReadCalendarDate(from);
        const TCalendarDate b = ReadCalendarDate(to);
        QCOMPARE(a.Read, TCalendarDateRead::Valid);
        QCOMPARE(b.Read, TCalendarDateRead::Valid);
        QCOMPARE(a.Date.daysTo(b.Date), days);
    }

    void dateReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("read");
        // Unfilled mask positions, even only in the year, read as Empty. A date that does not
        // exist, year 0 included, reads as Invalid. Slashes are accepted as separators.
        QTest::newRow("empty mask") << "__.__.____" << int(TCalendarDateRead::Empty);
        QTest::newRow("year incomplete") << "01.02.20__" << int(TCalendarDateRead::Empty);
        QTest::newRow("31 April") << "31.04.2005" << int(TCalendarDateRead::Invalid);
        QTest::newRow("month 13") << "01.13.2005" << int(TCalendarDateRead::Invalid);
        QTest::newRow("year 0") << "01.01.0000" << int(TCalendarDateRead::Invalid);
        QTest::newRow("slashes") << "05/06/2007" << int(TCalendarDateRead::Valid);
    }
    void dateReading() {
        QFETCH(QString, text);
        QFETCH(int, read);
        QCOMPARE(int(ReadCalendarDate(text).Read), read);
    }

    void timeDifference_data() {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        // Times are passed as seconds since midnight. 8:00 to 9:30 is 5400 seconds, 90 minutes and
        // 1,5 hours. Going backwards, 10:00 to 9:40 gives -1200, -20 and -1200/3600 shown to five
        // decimals as -0,33333.
        QTest::newRow("one and a half hours") << QTime(8, 0) << QTime(9, 30) << "1,5" << "90" << "5400";
        QTest::newRow("backwards") << QTime(10, 0) << QTime(9, 40) << "-0,33333" << "-20" << "-1200";
        QTest::newRow("twenty minutes") << QTime(9, 40) << QTime(10, 0) << "0,33333" << "20" << "1200";
        QTest::newRow("equal times show zeros") << QTime(7, 7, 7) << QTime(7, 7, 7) << "0" << "0" << "0";
    }
    void timeDifference() {
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QString, seconds);
        // Only the hours text carries a decimal separator, so only it goes through Sep; the
        // minutes and seconds must match in both modes.
        for (const bool comma : {true, false}) {
            DecimalComma = comma;
            const TTimeDifferenceTexts texts =
                TimeDifferenceTexts(from.msecsSinceStartOfDay() / 1000, to.msecsSinceStartOfDay() / 1000);
            QCOMPARE(texts.Hours, Sep(hours));
            QCOMPARE(texts.Minutes, minutes);
            QCOMPARE(texts.Seconds, seconds);
        }
    }

    // The window: the results, the two messages, and the time part computed whatever the dates say.
    void window_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("days");
        QTest::addColumn<int>("messageCount");
        // Dates are typed as bare digits into the mask fields. A date that does not exist, or an
        // end before the start, leaves the day count empty with exactly one message. Empty fields
        // give neither a count nor a message.
        QTest::newRow("a year") << "01012004" << "01012005" << "366" << 0;
        QTest::newRow("no dates") << "" << "" << "" << 0;
        QTest::newRow("31 April") << "31042005" << "01052005" << "" << 1;
        QTest::newRow("end before start") << "02012005" << "01012005" << "" << 1;
    }
    void window() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, days);
        QFETCH(int, messageCount);
        DecimalComma = true;
        auto* form = new TCalendarWindow;
        // A new window opens on 13 March 2005, with weeks starting on Sunday and no day count
        // shown.
        QCOMPARE(form->MonthCalendar1->selectedDate(), QDate(2005, 3, 13));
        QCOMPARE(form->MonthCalendar1->firstDayOfWeek(), Qt::Sunday);
        QVERIFY(form->Lbl_Tage->text().isEmpty());
        form->Ed_Datum_Von->setFocus();
        QTest::keyClicks(form->Ed_Datum_Von, from);
        QTest::keyClicks(form->Ed_Datum_Bis, to);
        // The times are set directly so that 1,5, 90 and 5400 can be checked in every row,
        // whatever the dates did.
        form->DateTimePicker3->setTime(QTime(8, 0));
        form->DateTimePicker4->setTime(QTime(9, 30));
        const QDate shown = form->MonthCalendar1->selectedDate();
        QTest::mouseClick(form->Btn_Berechnen, Qt::LeftButton);
        QCOMPARE(form->Lbl_Tage->text(), days);
        QCOMPARE(messages.size(), messageCount);
        QCOMPARE(form->Lbl_Zeit1->text(), QStringLiteral("1,5"));
        QCOMPARE(form->Lbl_Zeit2->text(), QStringLiteral("90"));
        QCOMPARE(form->Lbl_Zeit3->text(), QStringLiteral("5400"));
        // Calculate must not move the month calendar's selection.
        QCOMPARE(form->MonthCalendar1->selectedDate(), shown);
        delete form;
    }

    // A time typed into either picker as it is written, with or without ":" and with one-digit parts, is that
    // time; Calculate takes it as shown, the last part still being typed included.
    void typedTimes_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QTime>("fromTime");
        QTest::addColumn<QTime>("toTime");
        QTest::addColumn<QString>("hours");
        struct Row {
            const char* Name;
            const char* From;
            const char* To;
            QTime FromTime;
            QTime ToTime;
            const char* Hours;
        };
        // Hours are the difference in seconds divided by 3600, shown to five decimals. 08:15:30 to
        // 17:45 is 34170 seconds, 9,49167 hours. 23:59:59 to 0:0:1 is -86398 seconds, -23,99944
        // hours.
        const Row rows[] = {
            {"with separators", "08:15:30", "17:45", QTime(8, 15, 30), QTime(17, 45), "9,49167"},
            {"without separators", "081530", "1745", QTime(8, 15, 30), QTime(17, 45), "9,49167"},
            {"one-digit parts", "8:5", "9:5:3", QTime(8, 5), QTime(9, 5, 3), "1,00083"},
            {"one-digit hour that takes a second digit", "1:5", "12:3:4", QTime(1, 5), QTime(12, 3, 4), "10,96778"},
            {"last second to first", "23:59:59", "0:0:1", QTime(23, 59, 59), QTime(0, 0, 1), "-23,99944"},
            {"two-digit parts after one-digit ones", "7:30:15", "7:45", QTime(7, 30, 15), QTime(7, 45), "0,24583"},
        };
        for (const Row& row : rows)
            QTest::newRow(row.Name) << QString::fromLatin1(row.From) << QString::fromLatin1(row.To) << row.FromTime
                                    << row.ToTime << QString::fromLatin1(row.Hours);
    }
    void typedTimes() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QTime, fromTime);
        QFETCH(QTime, toTime);
        QFETCH(QString, hours);
        DecimalComma = true;
        auto* form = new TCalendarWindow;
        form->show();
        // The window is made active and waited for, so the typed keys reach the focused picker.
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        for (const auto& [picker, typed] :
             {std::pair{form->DateTimePicker3, from}, std::pair{form->DateTimePicker4, to}}) {
            // Tab focus must put the cursor into the hours, where the typing starts.
            picker->setFocus(Qt::TabFocusReason);
            QCOMPARE(picker->currentSection(), QDateTimeEdit::HourSection);
            TypeTime(picker, typed);
        }
        // Calculate is clicked right after the last key, while the last part is still being typed.
        form->Btn_Berechnen->click();
        QCOMPARE(form->DateTimePicker3->time(), fromTime);
        QCOMPARE(form->DateTimePicker4->time(), toTime);
        QCOMPARE(form->Lbl_Zeit1->text(), hours);
        delete form;
    }

    // A time typed with its separators is that time whatever part the cursor was in; digits alone replace the part
    // they are typed into and those after it. A time that does not exist is refused with one message, and the picker
    // keeps the time it held: Tab and Calculate then use that time.
    void typedTimesFromAnyPart_data() {
        QTest::addColumn<int>("part"); // clicked into: 0 hours, 1 minutes, 2 seconds
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("refused");
        // held is the time set into the picker before typing, and every refused row expects it
        // back unchanged. "07" typed into the hours gives 07:20:30, and "4515" typed into the
        // minutes gives 10:45:15.
        const QTime held(10, 20, 30);
        QTest::newRow("12:60 from the hours") << 0 << "12:60" << held << true;
        QTest::newRow("24:00 from the hours") << 0 << "24:00" << held << true;
        QTest::newRow("08:15:30 from the minutes") << 1 << "08:15:30" << QTime(8, 15, 30) << false;
        QTest::newRow("08:15:30 from the seconds") << 2 << "08:15:30" << QTime(8, 15, 30) << false;
        QTest::newRow("8:5 from the seconds") << 2 << "8:5" << QTime(8, 5) << false;
        QTest::newRow("23:59:59 from the minutes") << 1 << "23:59:59" << QTime(23, 59, 59) << false;
        QTest::newRow("60 seconds from the minutes") << 1 << "12:30:60" << held << true;
        QTest::newRow("25 hours from the seconds") << 2 << "25:00" << held << true;
        QTest::newRow("1260 from the hours") << 0 << "1260" << held << true;
        QTest::newRow("hours typed alone") << 0 << "07" << QTime(7, 20, 30) << false;
        QTest::newRow("minutes and seconds typed from the minutes") << 1 << "4515" << QTime(10, 45, 15) << false;
        QTest::newRow("60 minutes from the minutes") << 1 << "60" << held << true;
        QTest::newRow("seven digits") << 0 << "0815301" << held << true;
        QTest::newRow("four parts") << 0 << "1:2:3:4" << held << true;
    }
    void typedTimesFromAnyPart() {
        QFETCH(int, part);
        QFETCH(QString, typed);
        QFETCH(QTime, time);
        QFETCH(bool, refused);
        auto* form = new TCalendarWindow;
        // The guard deletes the window on every exit, including when a check returns early.
        const auto cleanup = qScopeGuard([form] { delete form; });
        form->show();
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTimeEdit* picker = form->DateTimePicker4;
        picker->setTime(QTime(10, 20, 30));
        ClickIntoPart(picker, part);
        const QDateTimeEdit::Section parts[] = {QDateTimeEdit::HourSection, QDateTimeEdit::MinuteSection,
                                                QDateTimeEdit::SecondSection};
        // The test waits for the click's selection to land in the expected part before anything is
        // typed.
        QTRY_COMPARE(picker->currentSection(), parts[part]);
        TypeTime(picker, typed);
        // Tab goes on through the parts after the cursor, then out of the picker.
        for (int part = 0; part < 3 && picker->hasFocus(); ++part)
            QTest::keyClick(picker, Qt::Key_Tab);
        // At most three Tabs are sent; by then focus must have left the picker.
        QVERIFY(!picker->hasFocus());
        QTest::mouseClick(form->Btn_Berechnen, Qt::LeftButton);
        QCOMPARE(picker->time(), time);
        QCOMPARE(messages.size(), refused ? 1 : 0);
        if (refused) {
            // A refusal must quote the held time and, when separators were typed, the first two
            // typed characters.
            QVERIFY2(messages.first().contains(QStringLiteral("10:20:30")), qPrintable(messages.first()));
            // The time as far as it was typed when it could be no time any more.
            if (typed.contains(u':')) QVERIFY2(messages.first().contains(typed.left(2)), qPrintable(messages.first()));
        }
        // The seconds result must equal the picker's time in seconds since midnight, so this check
        // expects the from picker to stand at 00:00:00.
        QCOMPARE(form->Lbl_Zeit3->text(), QString::number(time.msecsSinceStartOfDay() / 1000));
    }

    // A result stays only beside the inputs it came from: a newly typed date clears the count of days, a new
    // time the time difference; each leaves the other result as it is.
    void resultsFollowTheirInputs_data() {
        QTest::addColumn<int>("changed");
        QTest::addColumn<bool>("daysKept");
        // Rows 0 and 1 retype the start of a date field; rows 2 and 3 set a new time.
        QTest::newRow("From date") << 0 << false;
        QTest::newRow("to date") << 1 << false;
        QTest::newRow("from time") << 2 << true;
        QTest::newRow("to time") << 3 << true;
    }
    void resultsFollowTheirInputs() {
        QFETCH(int, changed);
        QFETCH(bool, daysKept);
        auto* form = new TCalendarWindow;
        form->Ed_Datum_Von->setFocus();
        QTest::keyClicks(form->Ed_Datum_Von, QStringLiteral("01012000"));
        QTest::keyClicks(form->Ed_Datum_Bis, QStringLiteral("13032005"));
        form->DateTimePicker3->setTime(QTime(8, 0));
        form->DateTimePicker4->setTime(QTime(9, 30));
        form->Btn_Berechnen->click();
        // 01.01.2000 to 01.01.2005 is 1827 days, with 2000 and 2004 leap years, plus 71 days to 13
        // March, giving 1898.
        QCOMPARE(form->Lbl_Tage->text(), QStringLiteral("1898"));
        const QString hours = form->Lbl_Zeit1->text();
        QVERIFY(!hours.isEmpty());
        switch (changed) {
        case 0:
        case 1: {
            TMaskEdit* field = changed == 0 ? form->Ed_Datum_Von : form->Ed_Datum_Bis;
            field->setFocus();
            // Selecting all first makes "02" replace the field's start instead of being added to a
            // full mask.
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("02"));
            break;
        }
        case 2:
            form->DateTimePicker3->setTime(QTime(8, 15));
            break;
        default:
            form->DateTimePicker4->setTime(QTime(10, 0));
        }
        // A changed date empties only the day count. A changed time empties all three time results
        // and leaves 1898 in place.
        QCOMPARE(form->Lbl_Tage->text(), daysKept ? QStringLiteral("1898") : QString());
        QCOMPARE(form->Lbl_Zeit1->text(), daysKept ? QString() : hours);
        QCOMPARE(form->Lbl_Zeit2->text().isEmpty(), daysKept);
        QCOMPARE(form->Lbl_Zeit3->text().isEmpty(), daysKept);
        delete form;
    }

    // A stray year typed into the month calendar, or paging past either end, stays within 0001 .. 9999.
    void monthCalendarYears_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("year");
        // Typing "0" leaves the page on OpeningYear. Typing "12345" must land on 1234, and "9999",
        // the last year, is taken as typed.
        QTest::newRow("zero") << "0" << TCalendarWindow::OpeningYear; // no year: the page stays
        QTest::newRow("five digits") << "12345" << 1234;
        QTest::newRow("last year") << "9999" << 9999;
    }
    void monthCalendarYears() {
        QFETCH(QString, typed);
        QFETCH(int, year);
        auto* form = new TCalendarWindow;
        form->show();
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCalendarWidget* calendar = form->MonthCalendar1;
        // These are the object names of the year button and its spin box inside QCalendarWidget;
        // the test fails if either is not found.
        auto* yearButton = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        auto* yearEdit = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        QVERIFY(yearButton && yearEdit);
        QTest::mouseClick(yearButton, Qt::LeftButton);
        QTRY_VERIFY(yearEdit->hasFocus());
        yearEdit->selectAll();
        QTest::keyClicks(yearEdit, typed);
        QTest::keyClick(yearEdit, Qt::Key_Return);
        QCOMPARE(calendar->yearShown(), year);
        // Paging back from January of FirstYear, or forward from December of LastYear, must leave
        // the page where it was.
        calendar->setCurrentPage(TCalendarWindow::FirstYear, 1);
        calendar->showPreviousMonth();
        QCOMPARE(calendar->yearShown(), TCalendarWindow::FirstYear);
        QCOMPARE(calendar->monthShown(), 1);
        calendar->setCurrentPage(TCalendarWindow::LastYear, 12);
        calendar->showNextMonth();
        QCOMPARE(calendar->yearShown(), TCalendarWindow::LastYear);
        QCOMPARE(calendar->monthShown(), 12);
        delete form;
    }

    void opensFromMenuAndClosesWithEsc() {
        QPointer<TCalendarWindow> opened;
        // The callback sends Escape to the global CalendarWindow once the event loop turns. The
        // checks after OpenWindow expect this to happen while OpenWindow is running, which keeps
        // the reference to opened valid.
        QTimer::singleShot(0, [&] {
            opened = CalendarWindow;
            if (opened) QTest::keyClick(opened, Qt::Key_Escape);
        });
        QVERIFY(WindowRegistered(QStringLiteral("Kalender1")));
        QVERIFY(OpenWindow(QStringLiteral("Kalender1"), [](const QString&) {}));
        // Posted deferred deletions are processed here, so a window closed through deleteLater is
        // gone before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(opened.isNull());
        QVERIFY(CalendarWindow.isNull());
    }
};

QTEST_MAIN(tst_calendar)
#include "tst_calendar.moc"
