// The calculator window: keys clicked and typed, the angle mode, the "(" and "M" indicators, opening and closing.
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "tools/Calculator.h"

// The fixture shares one window through form. Each test builds it, and cleanup deletes it and
// restores the DecimalComma value that init saved, so a test that switches the separator does not
// change the next test.
class tst_calcwindow : public QObject {
    Q_OBJECT
    bool savedComma = false;
    // QPointer turns null once the window is destroyed, so deleting it in cleanup does nothing
    // when the window is already gone or was never made.
    QPointer<TCalculatorWindow> form;

    // The key a character of a sequence stands for ("," is the separator key, whatever it shows).
    QToolButton* Key(QChar c) const {
        // A digit picks its button by its distance from '0', so '7' gives Btn_Zahl[7]. Any
        // character not listed returns null, which Click reports with that character as the
        // failure text.
        if (c.isDigit()) return form->Btn_Zahl[c.unicode() - u'0'];
        switch (c.unicode()) {
        case u'+':
            return form->Btn_Addi;
        case u'-':
            return form->Btn_Sub;
        case u'*':
            return form->Btn_Multi;
        case u'/':
            return form->Btn_Divi;
        case u'^':
            return form->Btn_Exponent;
        case u'(':
            return form->Btn_Klamm_Auf;
        case u')':
            return form->Btn_Klamm_Zu;
        case u'=':
            return form->Btn_Gleich;
        case u',':
            return form->Btn_Komma;
        case u'C':
            return form->Btn_Loesch_Alles;
        default:
            return nullptr;
        }
    }
    // The buttons are clicked in string order, so "2+3*4=" makes seven clicks. An unmapped
    // character makes QVERIFY2 fail the test and leave Click before the later keys.
    void Click(const QString& keys) {
        for (const QChar c : keys) {
            QToolButton* key = Key(c);
            QVERIFY2(key, qPrintable(QString(c)));
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }
    QString Display() const { return form->Lbl_Anzeig->text(); }
    // Expected texts are written with commas. With DecimalComma off, each comma is compared as a
    // point, so "0,625" becomes "0.625".
    QString Sep(QString text) const { return DecimalComma ? text : text.replace(u',', u'.'); }
    // An indicator counts as shown only when its label and its bevel are both visible.
    bool ParenShown() const { return !form->Lbl_Klamm->isHidden() && !form->Bev_Klamm->isHidden(); }
    bool MemoryShown() const { return !form->Lbl_M->isHidden() && !form->Bev_M->isHidden(); }

private slots:
    void init() { savedComma = DecimalComma; }
    void cleanup() {
        delete form;
        DecimalComma = savedComma;
    }

    // Each row runs twice, once per separator, and the tag tells the two runs apart. "2^3^2="
    // giving 64 means the chain is worked left to right: (2^3)^2 = 8^2, not 2^9 = 512. "10/4^2="
    // is 10/16 = 0,625 because the power is taken before the division.
    void sequences_data() {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        for (const bool comma : {true, false}) {
            const char* tag = comma ? "," : ".";
            QTest::addRow("precedence %s", tag) << comma << "2+3*4="
                                                << "14";
            QTest::addRow("power chain %s", tag) << comma << "2^3^2="
                                                 << "64";
            QTest::addRow("parenthesis %s", tag) << comma << "7-2*(1+1)="
                                                 << "3";
            QTest::addRow("divided power %s", tag) << comma << "10/4^2="
                                                   << "0,625";
            QTest::addRow("decimals %s", tag) << comma << "1,5+1,25="
                                              << "2,75";
            QTest::addRow("division by zero %s", tag) << comma << "5/0="
                                                      << "ERROR";
            // After an error, the clear key brings the display back to 0.
            QTest::addRow("clear %s", tag) << comma << "5/0=C"
                                           << "0";
        }
    }
    void sequences() {
        QFETCH(bool, comma);
        QFETCH(QString, keys);
        QFETCH(QString, display);
        DecimalComma = comma;
        // The separator mode is set before the window is built, and the separator key must then
        // show the matching character.
        form = new TCalculatorWindow;
        form->show();
        form->FormActivate();
        QCOMPARE(form->Btn_Komma->text(), Sep(","));
        Click(keys);
        QCOMPARE(Display(), Sep(display));

        // The same keys typed: the characters count, not the keyboard layout's key codes.
        form->Btn_Loesch_AllesClick();
        // The full clear resets what the clicked run left. The typed run drops 'C' and sends
        // Return for '=', so for the "clear" row the typing ends on ERROR; that is why the
        // comparison below is skipped for keys ending in C.
        QTest::keyClicks(form, Sep(keys).remove(u'C').replace(u'=', u'\r'));
        if (!keys.endsWith(u'C')) QCOMPARE(Display(), Sep(display));
    }

    void keyboard() {
        form = new TCalculatorWindow;
        form->show();
        form->FormActivate();
        // A focused control does not take the keys: the window reads them all.
        form->Chb_Rad->setFocus();
        QTest::keyClicks(form->Chb_Rad, "6*7");
        QTest::keyClick(form->Chb_Rad, Qt::Key_Return);
        QCOMPARE(Display(), QStringLiteral("42"));
        QVERIFY(!form->Chb_Rad->isChecked()); // Space and Enter did not reach the box
        QTest::keyClick(form->Chb_Rad, Qt::Key_Space);
        QVERIFY(!form->Chb_Rad->isChecked());
        // Keypad keys and "=".
        QTest::keyClick(form, Qt::Key_Plus, Qt::KeypadModifier);
        QTest::keyClick(form, Qt::Key_8, Qt::KeypadModifier);
        QTest::keyClick(form, Qt::Key_Equal);
        QCOMPARE(Display(), QStringLiteral("50"));
        // "^" as a dead key, whose press has no text.
        form->Btn_Loesch_AllesClick();
        QTest::keyClicks(form, "2");
        // The dead key's event carries no text, so it can only be recognised by its key code; 2^5
        // gives 32.
        QTest::sendKeyEvent(QTest::Click, form, Qt::Key_Dead_Circumflex, QString(), Qt::NoModifier);
        QTest::keyClicks(form, "5");
        QTest::keyClick(form, Qt::Key_Enter);
        QCOMPARE(Display(), QStringLiteral("32"));
        // A character that is no key changes nothing; Ctrl with a digit is a command, not a digit.
        QTest::sendKeyEvent(QTest::Click, form, Qt::Key_Ampersand, QStringLiteral("&"), Qt::ShiftModifier);
        QTest::keyClick(form, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(Display(), QStringLiteral("32"));
    }

    // Numbers typed with an exponent are the numbers typed: the sign after "E" is the exponent's, not a subtraction.
    void typedExponents_data() {
        // Each row types a whole expression ending in Return. Sep turns commas into points in the
        // keys as well as in the expected text. For example, "5-1e1" is 5 - 10 = -5, and "3*2e-1"
        // is 3 * 0,2 = 0,6.
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        for (const bool comma : {true, false}) {
            const char* tag = comma ? "," : ".";
            QTest::addRow("1e-20 %s", tag) << comma << "1e-20\r"
                                           << "1E-20";
            QTest::addRow("2,5E3+1 %s", tag) << comma << "2,5E3+1\r"
                                             << "2501";
            // Nothing to compute: the number stays as typed.
            QTest::addRow("4e+2 %s", tag) << comma << "4e+2\r"
                                          << "4E2";
            QTest::addRow("4e+2 doubled %s", tag) << comma << "4e+2*2\r"
                                                  << "800";
            QTest::addRow("5-1e1 %s", tag) << comma << "5-1e1\r"
                                           << "-5";
            QTest::addRow("3*2e-1 %s", tag) << comma << "3*2e-1\r"
                                            << "0,6";
            // The exponent's digits are not counted against the number's twelve, and a zero may lead them.
            QTest::addRow("Avogadro %s", tag) << comma << "6,022140760E23*1\r"
                                              << "6,02214076E23";
            QTest::addRow("c squared %s", tag) << comma << "8,9875517923E9*1\r"
                                               << "8987551792,3";
            QTest::addRow("1,5E-05 %s", tag) << comma << "1,5E-05*2\r"
                                             << "0,00003";
        }
    }
    void typedExponents() {
        QFETCH(bool, comma);
        QFETCH(QString, keys);
        QFETCH(QString, display);
        DecimalComma = comma;
        form = new TCalculatorWindow;
        form->show();
        form->FormActivate();
        QTest::keyClicks(form, Sep(keys));
        QCOMPARE(Display(), Sep(display));
    }

    void angleMode() {
        form = new TCalculatorWindow;
        form->show();
        form->FormActivate();
        Click("30");
        // In the starting degree mode, sin 30 gives 0,5. FunctionKey returns the button that
        // stands for a CalcEngine function.
        QTest::mouseClick(form->FunctionKey(CalcEngine::Func::Sin), Qt::LeftButton);
        QCOMPARE(Display(), Sep("0,5"));

        // Clicking the box switches the engine to radians, so cos(pi) gives -1.
        form->Chb_Rad->click();
        QVERIFY(form->Engine().RadMode());
        form->Btn_PiClick();
        form->FunctionKeyClick(CalcEngine::Func::Cos);
        QCOMPARE(Display(), QStringLiteral("-1"));
        // Coming back to the window (from the help, a message) keeps the mode and the display.
        form->FormActivate();
        QVERIFY(form->Chb_Rad->isChecked());
        QVERIFY(form->Engine().RadMode());
        QCOMPARE(Display(), QStringLiteral("-1"));

        // Back in degrees, cot 0 has no value and the display reads ERROR.
        form->Chb_Rad->click();
        QVERIFY(!form->Engine().RadMode());
        form->Btn_Loesch_AllesClick();
        Click("0");
        QTest::mouseClick(form->FunctionKey(CalcEngine::Func::Cot), Qt::LeftButton);
        QCOMPARE(Display(), QStringLiteral("ERROR"));
    }

    void indicators() {
        form = new TCalculatorWindow;
        form->show();
        form->FormActivate();
        QVERIFY(!ParenShown());
        QVERIFY(!MemoryShown());
        // An open parenthesis shows the "(" indicator with its four images. Closing it hides them
        // and shows the inner result 7, and "=" then completes 2*7 = 14.
        Click("2*(");
        QVERIFY(ParenShown());
        for (QWidget* image : {form->Im_1, form->Im_2, form->Im_3, form->Im_4})
            QVERIFY(!image->isHidden());
        Click("3+4)");
        QVERIFY(!ParenShown());
        QCOMPARE(Display(), QStringLiteral("7"));
        Click("=");
        QCOMPARE(Display(), QStringLiteral("14"));

        // Storing 14 shows the "M" indicator. The full clear empties the display but not the
        // memory, and recall brings 14 back. Adding the shown 14 to memory makes 28, and clearing
        // memory hides the indicator again.
        QTest::mouseClick(form->Btn_Mem_In, Qt::LeftButton);
        QVERIFY(MemoryShown());
        for (QWidget* image : {form->Im_5, form->Im_6, form->Im_7, form->Im_8})
            QVERIFY(!image->isHidden());
        Click("C");
        QVERIFY(MemoryShown());
        QCOMPARE(Display(), QStringLiteral("0"));
        QTest::mouseClick(form->Btn_Mem_R, Qt::LeftButton);
        QCOMPARE(Display(), QStringLiteral("14"));
        QTest::mouseClick(form->Btn_Mem_Add, Qt::LeftButton);
        QTest::mouseClick(form->Btn_Mem_R, Qt::LeftButton);
        QCOMPARE(Display(), QStringLiteral("28"));
        QTest::mouseClick(form->Btn_Mem_Clear, Qt::LeftButton);
        QVERIFY(!MemoryShown());
    }

    void opensFromMenuAndCloses_data() {
        // way 0 closes the window with Escape, way 1 with the Btn_Fertig button.
        QTest::addColumn<int>("way");
        QTest::newRow("Esc") << 0;
        QTest::newRow("Close button") << 1;
    }
    void opensFromMenuAndCloses() {
        QFETCH(int, way);
        QPointer<TCalculatorWindow> opened;
        QSize size;
        // The zero-delay callback runs only once an event loop turns. The checks after OpenWindow
        // expect that to happen while the window is open. The callback reads the global
        // CalculatorWindow, records its size, leaves "12+" unfinished, then closes the window. Its
        // references to locals rely on it running before this function returns.
        QTimer::singleShot(0, this, [&] {
            opened = CalculatorWindow;
            if (!opened) return;
            size = opened->size();
            QTest::keyClicks(opened, "12+");
            if (way == 0) {
                QTest::keyClick(opened, Qt::Key_Escape);
            } else {
                QTest::mouseClick(opened->Btn_Fertig, Qt::LeftButton);
            }
        });
        QVERIFY(WindowRegistered(QStringLiteral("aschenrechner1")));
        QVERIFY(OpenWindow(QStringLiteral("aschenrechner1"), [](const QString&) {}));
        // After OpenWindow returns, the recorded size must be 706 by 360, and both the local and
        // the global pointer must be null, meaning the window was destroyed on closing.
        QCOMPARE(size, QSize(706, 360));
        QVERIFY(opened.isNull());
        QVERIFY(CalculatorWindow.isNull());
    }
};

QTEST_MAIN(tst_calcwindow)
#include "tst_calcwindow.moc"
