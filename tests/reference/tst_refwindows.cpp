// The physicists, Nobel prize, periodic table and element data sheet windows over a copy of the reference
// database: lists made from the tables, the record shown for a row or an element box, portraits, and that
// browsing never writes into the database.

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <algorithm>

#include "frame/DataModule.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "platform/AbPanel.h"
#include "platform/HelpSystem.h"
#include "platform/PaintBox.h"
#include "reference/ElementData.h"
#include "reference/NobelPrizes.h"
#include "reference/PeriodicTable.h"
#include "reference/PersonName.h"
#include "reference/Physicists.h"

namespace {
const QString SourceDatabase = QStringLiteral(QUARVELO_PROGRAM_DIR "/DB/Quarvelo.db");

QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void DeleteReleasedForms() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString SheetText(const QString& control) {
    const QLabel* label = ElementDataWindow ? ElementDataWindow->findChild<QLabel*>(control) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

// Where the cell of an element lies in the picture, from its group and period.
QPoint CellOf(int z) {
    const int periodTops[] = {17, 46, 79, 112, 145, 178, 211};
    if (z >= 58 && z <= 71) return {88 + 29 * (z - 58), 275};
    if (z >= 90 && z <= 103) return {88 + 29 * (z - 90), 309};
    const int periodEnds[] = {2, 10, 18, 36, 54, 86, 118};
    int period = 0;
    while (z > periodEnds[period])
        ++period;
    const int offset = z - (period == 0 ? 1 : periodEnds[period - 1] + 1);
    int group;
    if (period == 0)
        group = z == 1 ? 1 : 18;
    else if (period <= 2)
        group = offset < 2 ? offset + 1 : offset + 11;
    else if (period <= 4)
        group = offset + 1;
    else
        group = offset < 3 ? offset + 1 : offset - 13;
    const int left = group == 1 ? 32 : group == 2 ? 62 : 91 + 29 * (group - 3);
    return {left, periodTops[period]};
}

// The element box of an atomic number.
PaintBox* BoxOf(int z) {
    const auto& boxes = ElementBoxes();
    const auto at = std::find_if(boxes.begin(), boxes.end(), [z](const TElementBox& b) { return b.Number == z; });
    return PeriodicTableWindow->ElementBox[std::size_t(at - boxes.begin())];
}
} // namespace

class TestRefWindows : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString dbFile_;
    QByteArray original_;
    QStringList messages_;
    int sheetsOpened_ = 0;
    QStringList sheet_; // heading, atomic number, symbol, mass, density, melting point, ionisation energy, group,
                        // old group name

    void attach(const QString& folder) { AttachDataTables(folder); }

    // Clicks an element box; a data sheet that opens is read and closed again.
    void clickBox(PaintBox* box) {
        sheet_.clear();
        QTimer::singleShot(0, this, [this] {
            if (!ElementDataWindow) return;
            ++sheetsOpened_;
            sheet_ = {SheetText("DBText1"),  SheetText("DBText4"),  SheetText("DBText2"),
                      SheetText("DBText5"),  SheetText("DBText9"),  SheetText("DBText10"),
                      SheetText("DBText21"), SheetText("DBText23"), SheetText("DBText24")};
            QTest::keyClick(ElementDataWindow, Qt::Key_Escape);
        });
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(14, 16));
        QTest::qWait(0);
        DeleteReleasedForms();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("DB")));
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("Picts_Physics")));
        dbFile_ = dir_.filePath(QStringLiteral("DB/Quarvelo.db"));
        QVERIFY(QFile::copy(SourceDatabase, dbFile_));
        original_ = FileBytes(dbFile_);
        QImage portrait(140, 140, QImage::Format_RGB32);
        portrait.fill(Qt::blue);
        QVERIFY(portrait.save(dir_.filePath(QStringLiteral("Picts_Physics/Ampere.bmp")), "BMP"));
        ProgramDir = dir_.path();
        BuildMessageTable();
        QVERIFY(AttachDataTables);
        attach(dir_.filePath(QStringLiteral("DB")));
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            messages_ << box.text();
            return nullptr;
        };
    }

    void init() { messages_.clear(); }

    void cleanupTestCase() {
        MessageBoxHook = nullptr;
        DeleteReleasedForms();
        delete DataModule2.data();
        QCOMPARE(FileBytes(dbFile_), original_);
    }

    // The main menu opens the windows through their registered names, modally, and the status text follows.
    void menuItems() {
        QVERIFY(WindowRegistered(QStringLiteral("Nobelpreistrger1")));
        QVERIFY(WindowRegistered(QStringLiteral("Periodensystem1")));
        QStringList status;
        QTimer::singleShot(0, this, [] {
            if (PhysicistsWindow) QTest::keyClick(PhysicistsWindow, Qt::Key_Escape);
        });
        QVERIFY(OpenWindow(QStringLiteral("Physiker1"), [&status](const QString& text) { status << text; }));
        QVERIFY(!PhysicistsWindow);
        QCOMPARE(status.size(), 2);
        QVERIFY(status[0].startsWith(QStringLiteral("  ")));
        QVERIFY(status[1].isEmpty());
    }

    void physicists() {
        EnsureForm(PhysicistsWindow);
        QVERIFY(PhysicistsWindow);
        QCOMPARE(PhysicistsWindow->ListBox1->count(), PhysikerTable->RecordCount());
        QCOMPARE(PhysicistsWindow->ListBox1->count(), 104);
        QCOMPARE(PhysicistsWindow->ListBox1->currentRow(), 0);
        QCOMPARE(PhysicistsWindow->ListBox1->item(0)->text(), QStringLiteral("Ampère, André-Marie (1775 - 1836)"));
        QCOMPARE(PhysicistsWindow->DBText1->text(), QStringLiteral("André-Marie Ampère"));
        QCOMPARE(PhysicistsWindow->DBText2->text(), QStringLiteral("1775 - 1836"));
        QVERIFY(PhysicistsWindow->DBMemo1->isReadOnly());
        QVERIFY(PhysicistsWindow->DBMemo1->toPlainText().startsWith(QStringLiteral("French physicist")));
        QCOMPARE(PhysicistsWindow->Image1->pixmap().size(), QSize(140, 140));
        QCOMPARE(PhysicistsWindow->Image1->size(), QSize(105, 105));

        const auto rows =
            PhysicistsWindow->ListBox1->findItems(QStringLiteral("Einstein, Albert"), Qt::MatchStartsWith);
        QCOMPARE(rows.size(), 1);
        PhysicistsWindow->ListBox1->setCurrentItem(rows[0]);
        QCOMPARE(PhysikerTable->RecNo(), PhysicistsWindow->ListBox1->row(rows[0]) + 1);
        QCOMPARE(PhysicistsWindow->DBText1->text(), QStringLiteral("Albert Einstein"));
        QCOMPARE(PhysicistsWindow->DBText2->text(), QStringLiteral("1879 - 1955"));
        QVERIFY(PhysicistsWindow->Image1->pixmap().isNull()); // no portrait file for him

        QTest::keyClick(PhysicistsWindow->DBMemo1, Qt::Key_X);
        QVERIFY(!PhysicistsWindow->DBMemo1->toPlainText().startsWith(u'x'));
        QTest::keyClick(PhysicistsWindow, Qt::Key_Escape);
        QVERIFY(!PhysicistsWindow);
        QVERIFY(!PhysikerTable->Active());
        DeleteReleasedForms();
        QVERIFY(messages_.isEmpty());
    }

    // Names with a place or a particle are written as people write them: whole, in the list, the heading,
    // the portrait caption and the initials.
    void personNames_data() {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("initials");
        QTest::newRow("place") << "Archimedes"
                               << "of Syracuse"
                               << "Archimedes of Syracuse"
                               << "Archimedes of Syracuse"
                               << "A";
        QTest::newRow("particles") << "Waals"
                                   << "Johannes Diderik van der"
                                   << "Johannes Diderik van der Waals"
                                   << "Johannes van der Waals"
                                   << "JW";
        QTest::newRow("von") << "Klitzing"
                             << "Klaus von"
                             << "Klaus von Klitzing"
                             << "Klaus von Klitzing"
                             << "KK";
        QTest::newRow("plain") << "Ampère"
                               << "André-Marie"
                               << "André-Marie Ampère"
                               << "André-Marie Ampère"
                               << "AA";
        QTest::newRow("two given names") << "Röntgen"
                                         << "Wilhelm Conrad"
                                         << "Wilhelm Conrad Röntgen"
                                         << "Wilhelm Röntgen"
                                         << "WR";
        QTest::newRow("surname only") << "Thales"
                                      << ""
                                      << "Thales"
                                      << "Thales"
                                      << "T";
    }
    void personNames() {
        QFETCH(QString, surname);
        QFETCH(QString, given);
        QFETCH(QString, full);
        QFETCH(QString, caption);
        QFETCH(QString, initials);
        QCOMPARE(FullPersonName(surname, given), full);
        QCOMPARE(ShortPersonName(surname, given), caption);
        QCOMPARE(PersonInitials(surname, given), initials);
    }

    void physicistsWrittenWhole_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("lived");
        QTest::newRow("Archimedes") << "Archimedes of Syracuse (c. 287-212 BC)"
                                    << "Archimedes of Syracuse"
                                    << "c. 287-212 BC";
        QTest::newRow("Aristotle") << "Aristotle of Stagira (384-322 BC)"
                                   << "Aristotle of Stagira"
                                   << "384-322 BC";
        QTest::newRow("van der Waals") << "Waals, Johannes Diderik van der (1837 - 1923)"
                                       << "Johannes Diderik van der Waals"
                                       << "1837 - 1923";
        QTest::newRow("von Klitzing") << "Klitzing, Klaus von (born 1943)"
                                      << "Klaus von Klitzing"
                                      << "born 1943";
    }
    void physicistsWrittenWhole() {
        QFETCH(QString, row);
        QFETCH(QString, heading);
        QFETCH(QString, lived);
        EnsureForm(PhysicistsWindow);
        QVERIFY(PhysicistsWindow);
        const auto rows = PhysicistsWindow->ListBox1->findItems(row, Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        PhysicistsWindow->ListBox1->setCurrentItem(rows[0]);
        QCOMPARE(PhysicistsWindow->DBText1->text(), heading);
        QCOMPARE(PhysicistsWindow->DBText2->text(), lived);
        const QLabel* label = PhysicistsWindow->DBText1;
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
        QTest::keyClick(PhysicistsWindow, Qt::Key_Escape);
        DeleteReleasedForms();
    }

    // No German in the life dates of the two windows' lists.
    void lifeDatesInEnglish() {
        EnsureForm(PhysicistsWindow);
        EnsureForm(NobelPrizesWindow);
        for (const QListWidget* list : {PhysicistsWindow->ListBox1, NobelPrizesWindow->ListBox1})
            for (int i = 0; i < list->count(); ++i)
                for (const char* german : {"geb.", "v. Chr.", "(um "})
                    QVERIFY2(!list->item(i)->text().contains(QLatin1String(german)), qPrintable(list->item(i)->text()));
        QTest::keyClick(PhysicistsWindow, Qt::Key_Escape);
        QTest::keyClick(NobelPrizesWindow, Qt::Key_Escape);
        DeleteReleasedForms();
    }

    void nobelPrizes() {
        EnsureForm(NobelPrizesWindow);
        QVERIFY(NobelPrizesWindow);
        QCOMPARE(NobelPrizesWindow->ListBox1->count(), 174);
        QCOMPARE(NobelPrizesWindow->ListBox1->item(0)->text(), QStringLiteral("1901 Röntgen, Wilhelm Conrad"));
        // Long names scroll sideways instead of being cut.
        QCOMPARE(NobelPrizesWindow->ListBox1->textElideMode(), Qt::ElideNone);
        QCOMPARE(NobelPrizesWindow->ListBox1->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(NobelPrizesWindow->DBText3->text(), QStringLiteral("1901"));
        QCOMPARE(NobelPrizesWindow->DBText1->text(), QStringLiteral("Wilhelm Conrad Röntgen"));
        QVERIFY(NobelPrizesWindow->DBMemo1->isReadOnly());
        const auto rows =
            NobelPrizesWindow->ListBox1->findItems(QStringLiteral("1921 Einstein, Albert"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        NobelPrizesWindow->ListBox1->setCurrentItem(rows[0]);
        QCOMPARE(NobelPrizesWindow->DBText3->text(), QStringLiteral("1921"));
        QCOMPARE(NobelPrizesWindow->DBText1->text(), QStringLiteral("Albert Einstein"));
        QCOMPARE(NobelPrizesWindow->DBText2->text(), QStringLiteral("1879 - 1955"));
        QVERIFY(NobelPrizesWindow->DBMemo1->toPlainText().startsWith(QStringLiteral("For his services")));
        NobelPrizesWindow->ListBox1->setCurrentRow(173);
        QCOMPARE(NobelPrizesWindow->DBText1->text(), QStringLiteral("Frank Wilczek"));
        QVERIFY(NobelPrizesWindow->Image1->pixmap().isNull());
        QTest::keyClick(NobelPrizesWindow, Qt::Key_Escape);
        QVERIFY(!NobelPrizesWindow);
        QVERIFY(!NobelTable->Active());
        DeleteReleasedForms();
    }

    // Every box lies over the cell of its element; every element cell has its box.
    void elementBoxes_data() {
        QTest::addColumn<int>("number");
        for (int z = 1; z <= 110; ++z)
            QTest::addRow("%d", z) << z;
    }
    void elementBoxes() {
        QFETCH(int, number);
        EnsureForm(PeriodicTableWindow);
        const QPoint cell = CellOf(number);
        const QPoint inPanel = PeriodicTableWindow->Image1->pos() + cell;
        auto* box = qobject_cast<PaintBox*>(PeriodicTableWindow->AbPanel2->childAt(inPanel + QPoint(14, 16)));
        QVERIFY(box);
        QCOMPARE(ElementNumberOfBox(box->objectName()), number);
        QCOMPARE(box->geometry(), QRect(inPanel, QSize(29, 33)));
    }

    void elementSheet_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("shown");
        // The group as IUPAC numbers it (1 to 18), its old CAS name beside it.
        QTest::newRow("H") << 1
                           << QStringList{"Hydrogen", "1", "H", "1.008", "0.00008988", "-259.16", "13.598", "1", "IA"};
        QTest::newRow("He") << 2 << QStringList{"Helium",           "2",      "He", "4.002602", "0.0001785",
                                                "-272.2 (2.5 MPa)", "24.587", "18", "VIIIA"};
        QTest::newRow("Fe") << 26 << QStringList{"Iron", "26", "Fe", "55.845", "7.874", "1538", "7.902", "8", "VIIIB"};
        QTest::newRow("Ce") << 58 << QStringList{"Cerium", "58", "Ce", "140.116", "6.770", "795", "5.539", "3", "IIIB"};
        QTest::newRow("Tl") << 81
                            << QStringList{"Thallium", "81", "Tl", "204.38", "11.85", "304", "6.108", "13", "IIIA"};
    }
    void elementSheet() {
        QFETCH(int, number);
        QFETCH(QStringList, shown);
        EnsureForm(PeriodicTableWindow);
        PeriodicTableWindow->show();
        const int before = sheetsOpened_;
        clickBox(BoxOf(number));
        QCOMPARE(sheetsOpened_, before + 1);
        QCOMPARE(sheet_, shown);
        QVERIFY(!ElementDataWindow);
        QVERIFY(PeriodicTableWindow);
        QVERIFY(PeriodTable->Active());
    }

    // F1 in the data sheet (its focus on the Close button) and its Help item open the periodic table's page, which
    // describes the sheet.
    void sheetHelp_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("F1") << true;
        QTest::newRow("Help item") << false;
    }
    void sheetHelp() {
        QFETCH(bool, byKey);
        HelpSystem::SetProgramDir(QStringLiteral(QUARVELO_PROGRAM_DIR));
        EnsureForm(PeriodicTableWindow);
        PeriodicTableWindow->show();
        QString page, text;
        QTimer::singleShot(0, this, [&] {
            if (!ElementDataWindow) return;
            if (byKey)
                QTest::keyClick(ElementDataWindow->bsSkinButton2, Qt::Key_F1);
            else
                ElementDataWindow->Hilfe1->trigger();
            if (QDialog* help = HelpSystem::Window(); help && help->isVisible()) {
                const auto* browser = help->findChild<QTextBrowser*>();
                page = browser->source().fileName();
                text = browser->toPlainText();
                delete help;
            }
            QTest::keyClick(ElementDataWindow, Qt::Key_Escape);
        });
        QTest::mouseClick(BoxOf(26), Qt::LeftButton, {}, QPoint(14, 16));
        QTest::qWait(0);
        DeleteReleasedForms();
        HelpSystem::SetProgramDir(QString());
        QVERIFY(!ElementDataWindow);
        QCOMPARE(page, QStringLiteral("3200.html"));
        QVERIFY(text.contains(QStringLiteral("Characteristics of elements")));
        QVERIFY(text.contains(QStringLiteral("F1")));
    }

    void seriesEnds() {
        EnsureForm(PeriodicTableWindow);
        PeriodicTableWindow->show();
        clickBox(PeriodicTableWindow->ElementBox[82]); // PaintBox83: first lanthanide
        QCOMPARE(sheet_.value(1), QStringLiteral("58"));
        clickBox(PeriodicTableWindow->ElementBox[109]); // PaintBox110: last actinide
        QCOMPARE(sheet_.value(1), QStringLiteral("103"));
    }

    // Element 110 has no record: its box over the legend opens nothing.
    void boxWithoutElement() {
        EnsureForm(PeriodicTableWindow);
        PeriodicTableWindow->show();
        const int before = sheetsOpened_;
        clickBox(PeriodicTableWindow->ElementBox[44]); // PaintBox45
        QCOMPARE(sheetsOpened_, before);
        QVERIFY(messages_.isEmpty());
    }

    void sheetLabels() {
        EnsureForm(ElementDataWindow);
        QStringList captions;
        for (const QLabel* label : ElementDataWindow->findChildren<QLabel*>())
            captions << label->text();
        QVERIFY(captions.contains(QStringLiteral("Enthalpy of vaporization (kJ/mol):")));
        QVERIFY(captions.contains(QStringLiteral("Enthalpy of fusion (kJ/mol):")));
        for (const char* name : {"Relative atomic mass:", "Covalent radius (pm):", "Van der Waals radius (pm):",
                                 "Oxidation states:", "Metallic character:", "Ionic radii (pm):", "Group:"})
            QVERIFY2(captions.contains(QLatin1String(name)), name);
        QVERIFY(!captions.join(u'|').contains(QStringLiteral("KJ/mol")));
        QCOMPARE(ElementDataWindow->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^DBText\\d+$"))).size(),
                 23);
        // Every caption shows whole and ends before the value on its line, which stays inside the sheet.
        const auto values =
            ElementDataWindow->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^DBText\\d+$")));
        for (const QLabel* label : ElementDataWindow->findChildren<QLabel*>()) {
            if (label->objectName().startsWith(QStringLiteral("DBText"))) continue;
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
            for (const QLabel* value : values) {
                if (value->y() != label->y() || value->x() < label->x()) continue;
                QVERIFY2(label->geometry().right() < value->x(), qPrintable(label->text()));
                QVERIFY(value->geometry().right() < ElementDataWindow->width());
                QVERIFY(value->width() >= 120);
            }
        }
        ElementDataWindow->done(0);
        QVERIFY(!ElementDataWindow);
        DeleteReleasedForms();
    }

    void closePeriodicTable() {
        EnsureForm(PeriodicTableWindow);
        QTest::keyClick(PeriodicTableWindow, Qt::Key_Escape);
        QVERIFY(!PeriodicTableWindow);
        QVERIFY(!PeriodTable->Active());
        DeleteReleasedForms();
    }

    // Tables that cannot be opened: the message, and windows that still open, click and close.
    void missingDatabase() {
        attach(dir_.filePath(QStringLiteral("NoSuchFolder")));
        EnsureForm(PhysicistsWindow);
        QCOMPARE(messages_, QStringList{QStringLiteral("The table PHYSIKER cannot be opened.")});
        QCOMPARE(PhysicistsWindow->ListBox1->count(), 0);
        PhysicistsWindow->done(0);
        EnsureForm(NobelPrizesWindow);
        NobelPrizesWindow->done(0);
        EnsureForm(PeriodicTableWindow);
        PeriodicTableWindow->show();
        const int before = sheetsOpened_;
        clickBox(PeriodicTableWindow->ElementBox[0]);
        QCOMPARE(sheetsOpened_, before);
        PeriodicTableWindow->done(0);
        QCOMPARE(messages_.size(), 4);
        QVERIFY(!PhysicistsWindow && !NobelPrizesWindow && !PeriodicTableWindow);
        DeleteReleasedForms();
        attach(dir_.filePath(QStringLiteral("DB")));
    }
};

QTEST_MAIN(TestRefWindows)
#include "tst_refwindows.moc"
