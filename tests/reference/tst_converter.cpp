// The quantity converter window: kinds, unit lists, the value edit and the two result texts.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_numbers.h"
#include "reference/PhysicalQuantities.h"

namespace {

bool AnyMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible()) return true;
    return false;
}

} // namespace

class tst_converter : public QObject {
    Q_OBJECT
    bool savedComma = false;
    QPointer<TPhysicalQuantitiesWindow> form;

    QToolButton* KindButton(TQuantityKind kind) const { return form->KindButtons[static_cast<int>(kind)]; }
    void Pick(QListWidget* list, const QString& unit) {
        const QList<QListWidgetItem*> items = list->findItems(unit, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(unit));
        list->setCurrentItem(items.first());
    }
    // Types the value into the edit as a user would: the old number selected and overwritten.
    void Type(const QString& value) {
        form->Ed_Faktor->setFocus();
        form->Ed_Faktor->selectAll();
        QTest::keyClick(form->Ed_Faktor, Qt::Key_Delete);
        form->Ed_Faktor->setCursorPosition(0);
        QTest::keyClicks(form->Ed_Faktor, value);
    }
    QString Sep(const QString& text) const {
        QString t = text;
        return DecimalComma ? t : t.replace(u',', u'.');
    }

private slots:
    void init() {
        savedComma = DecimalComma;
        form = new TPhysicalQuantitiesWindow;
        form->show();
        form->FormActivate();
    }
    void cleanup() {
        delete form;
        DecimalComma = savedComma;
    }

    void opensEmptyWithResultsHidden() {
        QVERIFY(!form->QuantityKind);
        QCOMPARE(form->Lb_Links->count(), 0);
        QCOMPARE(form->Lb_Rechts->count(), 0);
        QVERIFY(form->StaticText1->isHidden());
        QVERIFY(form->StaticText2->isHidden());
        QCOMPARE(form->windowTitle(), QStringLiteral("Physical quantities"));
        QCOMPARE(form->size(), QSize(733, 493));
        QCOMPARE(KindButton(TQuantityKind::Length)->text(), QStringLiteral("Length"));
        QCOMPARE(KindButton(TQuantityKind::Acceleration)->geometry(), QRect(545, 48, 96, 25));
    }

    void conversion_data() {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("relation");
        const int mass = static_cast<int>(TQuantityKind::Mass);
        const int length = static_cast<int>(TQuantityKind::Length);
        for (const bool comma : {true, false}) {
            const char* tag = comma ? "," : ".";
            // The typed number counts left-list units, as the arrow between the lists points.
            QTest::addRow("kg g %s", tag) << comma << mass << "Kilograms kg"
                                          << "Grams g"
                                          << "2,5"
                                          << "1 Kilograms kg = 1000 Grams g"
                                          << "2,5 Kilograms kg = 2500 Grams g";
            QTest::addRow("g kg %s", tag) << comma << mass << "Grams g"
                                          << "Kilograms kg"
                                          << "2,5"
                                          << "1 Grams g = 0,001 Kilograms kg"
                                          << "2,5 Grams g = 0,0025 Kilograms kg";
            QTest::addRow("g t %s", tag) << comma << mass << "Grams g"
                                         << "Tonnes (metric)"
                                         << "1"
                                         << "1 Grams g = 1E-6 Tonnes (metric)"
                                         << "1 Grams g = 1E-6 Tonnes (metric)";
            QTest::addRow("t µg %s", tag) << comma << mass << "Tonnes (metric)" << QString::fromUtf8("Micrograms µg")
                                          << "1" << QString::fromUtf8("1 Tonnes (metric) = 1E12 Micrograms µg")
                                          << QString::fromUtf8("1 Tonnes (metric) = 1E12 Micrograms µg");
            QTest::addRow("ly m %s", tag) << comma << length << "Light-year"
                                          << "Meter"
                                          << "1"
                                          << "1 Light-year = 9,4607E15 Meter"
                                          << "1 Light-year = 9,4607E15 Meter";
            QTest::addRow("same unit %s", tag) << comma << mass << "Grams g"
                                               << "Grams g"
                                               << "12,25"
                                               << "1 Grams g = 1 Grams g"
                                               << "12,25 Grams g = 12,25 Grams g";
            QTest::addRow("zero %s", tag) << comma << mass << "Kilograms kg"
                                          << "Grams g"
                                          << "0"
                                          << "1 Kilograms kg = 1000 Grams g"
                                          << "0 Kilograms kg = 0 Grams g";
        }
    }
    void conversion() {
        QFETCH(bool, comma);
        QFETCH(int, kind);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, value);
        QFETCH(QString, factor);
        QFETCH(QString, relation);
        DecimalComma = comma;
        form->FormActivate(); // the mask follows the decimal sign
        QTest::mouseClick(KindButton(static_cast<TQuantityKind>(kind)), Qt::LeftButton);
        Type(Sep(value));
        Pick(form->Lb_Links, left);
        QVERIFY(form->StaticText1->isHidden()); // one side chosen only
        Pick(form->Lb_Rechts, right);
        QVERIFY(!form->StaticText1->isHidden());
        QVERIFY(!form->StaticText2->isHidden());
        QCOMPARE(form->StaticText1->text(), Sep(factor));
        QCOMPARE(form->StaticText2->text(), Sep(relation));
        // Leaving the edit writes the number out in full; the results stay.
        form->Ed_FaktorExit();
        QCOMPARE(form->StaticText2->text(), Sep(relation));
    }

    void typingAfterChoiceUpdatesRelation() {
        QTest::mouseClick(KindButton(TQuantityKind::Mass), Qt::LeftButton);
        Pick(form->Lb_Links, "Kilograms kg");
        Pick(form->Lb_Rechts, "Grams g");
        Type("3");
        QCOMPARE(form->StaticText2->text(), QStringLiteral("3 Kilograms kg = 3000 Grams g"));
        QCOMPARE(double(form->ConversionValue), 3.0);
        Type(Sep("0,25"));
        QCOMPARE(form->StaticText2->text(), Sep("0,25 Kilograms kg = 250 Grams g"));
        form->Ed_FaktorExit();
        QCOMPARE(form->Ed_Faktor->Text(), Sep("       0,250"));
    }

    void loneSeparatorIsNoValue() {
        QTest::mouseClick(KindButton(TQuantityKind::Mass), Qt::LeftButton);
        Pick(form->Lb_Links, "Grams g");
        Pick(form->Lb_Rechts, "Kilograms kg");
        Type("4");
        QVERIFY(!form->StaticText2->isHidden());
        // All digits erased: the edit holds nothing.
        Type(QString());
        QCOMPARE(RemoveBlanks(form->Ed_Faktor->Text()), QString());
        QVERIFY(!AnyMessageBox());
        QVERIFY(form->StaticText1->isHidden());
        QVERIFY(form->StaticText2->isHidden());
        QCOMPARE(double(form->ConversionValue), 4.0);
        // A click in a list changes nothing while there is no number.
        Pick(form->Lb_Links, "Milligrams mg");
        QVERIFY(form->StaticText2->isHidden());
        QVERIFY(!AnyMessageBox());
        // The next digit brings the results back.
        QTest::keyClicks(form->Ed_Faktor, "2");
        QVERIFY(!form->StaticText2->isHidden());
        QCOMPARE(form->StaticText2->text(), QStringLiteral("2 Milligrams mg = 2E-6 Kilograms kg"));
    }

    // A letter stands as typed, so that no digits around it run together; leaving the edit refuses the entry
    // whole with the field's range message, and the number and its results stay as they were.
    void lettersAreRefusedWhole() {
        QStringList messages;
        MessageBoxHook = [&](QMessageBox& box) -> QAbstractButton* {
            messages << box.text();
            return nullptr;
        };
        QTest::mouseClick(KindButton(TQuantityKind::Mass), Qt::LeftButton);
        Pick(form->Lb_Links, "Kilograms kg");
        Pick(form->Lb_Rechts, "Grams g");
        Type("3");
        form->Ed_FaktorExit();
        form->Ed_Faktor->selectAll();
        QTest::keyClicks(form->Ed_Faktor, "1x5");
        QCOMPARE(form->Ed_Faktor->text(), QStringLiteral("1x5"));
        QVERIFY(messages.isEmpty());
        form->Ed_FaktorExit();
        MessageBoxHook = nullptr;
        QCOMPARE(messages, QStringList{Sep("Enter a number from 0 to 99999999,999 with at most 3 decimal places.")});
        QCOMPARE(RemoveBlanks(form->Ed_Faktor->Text()), Sep("3,000"));
        QVERIFY(!form->StaticText2->isHidden());
        QCOMPARE(form->StaticText2->text(), QStringLiteral("3 Kilograms kg = 3000 Grams g"));
        QCOMPARE(double(form->ConversionValue), 3.0);
    }

    // A comma is a decimal sign as the point is, whatever the program's own sign.
    void commaOrPointIsTheDecimalSign() {
        QTest::mouseClick(KindButton(TQuantityKind::Mass), Qt::LeftButton);
        Pick(form->Lb_Links, "Kilograms kg");
        Pick(form->Lb_Rechts, "Grams g");
        for (const QString& typed : {QStringLiteral("2,5"), QStringLiteral("2.5")}) {
            Type(typed);
            QCOMPARE(form->StaticText2->text(), Sep("2,5 Kilograms kg = 2500 Grams g"));
            form->Ed_FaktorExit();
            QCOMPARE(RemoveBlanks(form->Ed_Faktor->Text()), Sep("2,500"));
        }
    }

    // The edit shows its whole mask, and the close button is not hidden under the conversion panel.
    void fieldWidthAndCloseButton() {
        Type("12345678");
        form->Ed_FaktorExit();
        const QString shown = form->Ed_Faktor->Text();
        QCOMPARE(RemoveBlanks(shown), Sep("12345678,000"));
        const int textWidth = form->Ed_Faktor->fontMetrics().horizontalAdvance(shown);
        QVERIFY2(textWidth <= form->Ed_Faktor->contentsRect().width() - 4,
                 qPrintable(QString("%1 > %2").arg(textWidth).arg(form->Ed_Faktor->contentsRect().width())));
        QVERIFY(form->Ed_Faktor->geometry().right() < form->Label3->geometry().left());
        QVERIFY(form->Btn_Fertig->isVisible());
        const QPoint centre = form->Btn_Fertig->mapTo(form, form->Btn_Fertig->rect().center());
        QWidget* top = form->childAt(centre);
        QVERIFY(top == form->Btn_Fertig || form->Btn_Fertig->isAncestorOf(top));
    }

    // Both results name their units whole, inside the conversion box and clear of the Close button.
    void longUnitNamesShowWhole() {
        QTest::mouseClick(KindButton(TQuantityKind::Time), Qt::LeftButton);
        Type("12345678");
        Pick(form->Lb_Links, "Years (astronomical), Bessel year");
        Pick(form->Lb_Rechts, "Months (synodic), lunar month");
        const QRect button = form->Btn_Fertig->geometry();
        for (QLabel* text : {form->StaticText1, form->StaticText2}) {
            QVERIFY(!text->isHidden());
            QVERIFY2(text->width() >= text->sizeHint().width(), qPrintable(text->text()));
            QVERIFY(text->geometry().right() < form->GroupBox3->width());
            const QRect onForm(text->mapTo(form, QPoint(0, 0)), text->size());
            QVERIFY2(!onForm.intersects(button), qPrintable(text->text()));
        }
        QVERIFY(form->StaticText2->text().startsWith(QStringLiteral("12345678 Years (astronomical), Bessel year = ")));
        QVERIFY(form->StaticText2->text().endsWith(QStringLiteral(" Months (synodic), lunar month")));
    }

    void kindChangeAndActivationHideResults() {
        QTest::mouseClick(KindButton(TQuantityKind::Mass), Qt::LeftButton);
        Type("5");
        Pick(form->Lb_Links, "Grams g");
        Pick(form->Lb_Rechts, "Grams g");
        QVERIFY(!form->StaticText1->isHidden());
        form->FormActivate();
        QVERIFY(form->StaticText1->isHidden());
        QVERIFY(form->StaticText2->isHidden());
        QCOMPARE(form->Lb_Links->currentRow(), form->Lb_Rechts->currentRow()); // selections stay

        QTest::mouseClick(KindButton(TQuantityKind::Time), Qt::LeftButton);
        QVERIFY(form->StaticText1->isHidden());
        QCOMPARE(form->Lb_Links->count(), 24);
        QCOMPARE(form->Lb_Rechts->count(), 24);
        QVERIFY(form->Lb_Links->selectedItems().isEmpty());
        QVERIFY(form->Lb_Rechts->selectedItems().isEmpty());
        QCOMPARE(RemoveBlanks(form->Ed_Faktor->Text()), QString("5" + QString(DecimalSign()) + "000"));
    }

    void opensFromMenuAndClosesWithEsc() {
        delete form;
        QPointer<TPhysicalQuantitiesWindow> opened;
        QTimer::singleShot(0, this, [&opened] {
            opened = PhysicalQuantitiesWindow;
            if (opened) QTest::keyClick(opened, Qt::Key_Escape);
        });
        QVERIFY(WindowRegistered(QStringLiteral("PhysikalischeGren1")));
        QString status;
        QVERIFY(OpenWindow(QStringLiteral("PhysikalischeGren1"), [&status](const QString& s) { status = s; }));
        QVERIFY(opened.isNull()); // released and deleted once its modal run ended
        QVERIFY(PhysicalQuantitiesWindow.isNull());
        QVERIFY(status.isEmpty());
    }
};

QTEST_MAIN(tst_converter)
#include "tst_converter.moc"
