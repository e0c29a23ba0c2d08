#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_messages.h"

class TestMessages : public QObject {
    Q_OBJECT

    QString shownText;
    QList<QMessageBox::StandardButton> shownButtons;
    QMessageBox::StandardButton answer = QMessageBox::NoButton; // NoButton: the box is closed

private slots:
    void initTestCase() {
        BuildMessageTable();
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            shownText = box.text();
            shownButtons.clear();
            for (QAbstractButton* b : box.buttons())
                shownButtons << box.standardButton(b);
            return answer == QMessageBox::NoButton ? nullptr : box.button(answer);
        };
    }
    void cleanupTestCase() { MessageBoxHook = nullptr; }

    void splitMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("no markers") << "Formula is defined incorrectly !"
                                    << QStringList{"\rFormula is defined incorrectly !"};
        QTest::newRow("two arguments") << "a %s b %s c" << QStringList{"\ra ", " b ", " c"};
        QTest::newRow("markers at both ends") << "%sx%s" << QStringList{"\r", "x", ""};
        QTest::newRow("two line breaks") << "a.%f%f b" << QStringList{"\ra.\r\r b"};
        QTest::newRow("break then argument") << "%f%s" << QStringList{"\r\r", ""};
        QTest::newRow("percent before break") << "%%f%" << QStringList{"\r%\r%"};
    }
    void splitMessage() {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QStringList got;
        SplitMessage(got, text);
        QCOMPARE(got, parts);
    }

    void composeMessage_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        QTest::newRow("table") << 30 << QStringList{"PHYSIKER"} << "\rThe table PHYSIKER cannot be opened.";
        QTest::newRow("two arguments") << 5 << QStringList{"X", "Y"}
                                       << "\rThe lower limit X must be less than the upper limit Y.";
        QTest::newRow("extra argument ignored")
            << 30 << QStringList{"PHYSIKER", "extra"} << "\rThe table PHYSIKER cannot be opened.";
        QTest::newRow("no marker, one argument")
            << 31 << QStringList{"x"} << "\rThe record could not be added to the table.";
        QTest::newRow("missing argument stays empty")
            << 13 << QStringList{} << "\rA variable named [  ] has already been defined.";
        QTest::newRow("two line breaks")
            << 0 << QStringList{}
            << "\rThe edit line holds a formula. To create a new constant, the line must be empty.\r\r"
               "May the formula be deleted?";
        QTest::newRow("stored line break")
            << 6 << QStringList{"a.anf"} << "\rThe file a.anf already exists.\r\nDo you want to overwrite it?";
        QTest::newRow("reserved number") << 2 << QStringList{} << "\r";
        QTest::newRow("outside the table") << MessageCount << QStringList{} << "\r";
    }
    void composeMessage() {
        QFETCH(int, index);
        QFETCH(QStringList, args);
        QFETCH(QString, text);
        QCOMPARE(ComposeMessage(index, args), text);
    }

    void askMsg_data() {
        QTest::addColumn<bool>("withForm");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << true << int(QMessageBox::Yes) << int(mrYes);
        QTest::newRow("no") << true << int(QMessageBox::No) << int(mrNo);
        QTest::newRow("closed") << true << int(QMessageBox::NoButton) << int(mrCancel);
        QTest::newRow("before the form exists") << false << int(QMessageBox::No) << int(mrNo);
    }
    void askMsg() {
        QFETCH(bool, withForm);
        QFETCH(int, answer);
        QFETCH(int, result);
        std::unique_ptr<TMessageWindow> form(withForm ? new TMessageWindow : nullptr);
        MessageWindow = form.get();
        this->answer = QMessageBox::StandardButton(answer);
        QCOMPARE(AskMsg(6, {"a.anf"}, mtConfirmation, mbYes | mbNo, 0), result);
        QCOMPARE(shownButtons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
        QCOMPARE(shownText, QStringLiteral("The file a.anf already exists.\nDo you want to overwrite it?"));
        QVERIFY(form == nullptr || !form->isVisible());
    }

    void showMsgHasOneOkButton() {
        answer = QMessageBox::Ok;
        ShowMsg(15, {}, mtWarning, 0);
        QCOMPARE(shownButtons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(shownText, QStringLiteral("A regression line needs at least 2 x-values and 2 y-values,\n"
                                           "and as many x-values as y-values."));
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
