#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>

#include "frame/Label3d.h"
#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/PickerPoints.h"
#include "platform/HelpSystem.h"
#include "platform/PaintBox.h"
#include "reference/PhysicalConstants.h"
#include "reference/RefFrame.h"
#include "reference/SpacePictures.h"

namespace {

// Deleted forms (released on close) go away with the deferred deletes.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The frame as the windows still to come use it.
class ProbeForm : public TRefForm {
public:
    using TRefForm::AddCloseButton;
    using TRefForm::TRefForm;
};

QImage grab(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestRefFrame : public QObject {
    Q_OBJECT
private:
    QTemporaryDir programDir_;
    QString savedProgramDir_;

    QString messier(int number) const {
        return programDir_.filePath(QStringLiteral("Astro/Messier/Messier%1.bmp").arg(number));
    }

private slots:
    void initTestCase() {
        QVERIFY(programDir_.isValid());
        savedProgramDir_ = ProgramDir;
        ProgramDir = programDir_.path();
        // The start values the main window gives the shared colours.
        ClientGradientFrom = 0x00DEAE84;
        ClientGradientTo = 0x00BD8E6B;
        PictureGradientFrom = 0x009C4521;
        PictureGradientTo = 0x00DEB284;
        QVERIFY(QDir(programDir_.path()).mkpath("Docs"));
        QVERIFY(QDir(programDir_.path()).mkpath("Astro/Messier"));
        QVERIFY(QFile::copy(QStringLiteral(QUARVELO_TEST_DATA "/../../data/Docs/Natconst.rtf"),
                            programDir_.filePath("Docs/Natconst.rtf")));
        // 1: a small picture, 2: damaged, 3: missing, 4: wider than the room left of the list.
        QImage small(100, 80, QImage::Format_RGB32);
        small.fill(Qt::red);
        QVERIFY(small.save(messier(1), "BMP"));
        QFile damaged(messier(2));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        static const char kDamaged[] = "BM\x10\x00\x00\x00 not a bitmap at all";
        damaged.write(kDamaged, sizeof kDamaged - 1);
        damaged.close();
        QImage wide(600, 300, QImage::Format_RGB32);
        wide.fill(Qt::blue);
        QVERIFY(wide.save(messier(4), "BMP"));
    }
    void cleanupTestCase() { ProgramDir = savedProgramDir_; }

    void table() {
        const QList<TRefFrameRow>& rows = RefFrameRows();
        QCOMPARE(rows.size(), 22);
        QSet<QString> names;
        for (const TRefFrameRow& row : rows) {
            QVERIFY2(!names.contains(row.FormName), qPrintable(row.FormName));
            names.insert(row.FormName);
            QCOMPARE(FindRefFrameRow(row.FormName), &row);
            // A framed window with a title has a background box and a drawing frame.
            if (!row.Title.isEmpty()) QVERIFY(row.ClientBox != 0);
        }
        QVERIFY(!FindRefFrameRow("TForm999"));
        QCOMPARE(FindRefFrameRow("TForm50")->Caption, QStringLiteral("Physicists"));
        QCOMPARE(FindRefFrameRow("TForm47")->Title, QStringLiteral("Bohr atomic model "));
        QCOMPARE(FindRefFrameRow("TFoOptionen")->HelpContext, 2010);
        QCOMPARE(FindRefFrameRow("TFoOptionen")->HelpItemContext, 1005);
        QCOMPARE(FindRefFrameRow("TForm9")->HelpContext, 2800);
        QCOMPARE(FindRefFrameRow("TForm53")->FrameBox, 111);
    }

    void geometry_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("right");
        QTest::addColumn<QRect>("lower");
        QTest::addColumn<QSize>("bitmap");
        QTest::addColumn<QSize>("gradient");
        QTest::newRow("A") << int(TRefLayout::A) << QRect(20, 63, 693, 425) << QRect(713, 63, 5, 425)
                           << QRect(25, 488, 693, 5) << QSize(793, 525) << QSize(693, 425);
        QTest::newRow("B") << int(TRefLayout::B) << QRect(20, 63, 650, 350) << QRect(713, 63, 5, 425)
                           << QRect(25, 488, 693, 5) << QSize(693, 425) << QSize();
        QTest::newRow("C") << int(TRefLayout::C) << QRect(0, 0, 786, 490) << QRect(786, 0, 5, 490)
                           << QRect(0, 490, 786, 5) << QSize(886, 590) << QSize(786, 490);
        QTest::newRow("D") << int(TRefLayout::D) << QRect(20, 63, 650, 325) << QRect(670, 63, 5, 325)
                           << QRect(25, 388, 650, 5) << QSize(750, 425) << QSize(650, 325);
        QTest::newRow("dialog") << int(TRefLayout::Dialog) << QRect() << QRect() << QRect() << QSize() << QSize();
    }
    void geometry() {
        QFETCH(int, layout);
        const TRefFrameGeometry g = RefFrameGeometry(TRefLayout(layout));
        QTEST(g.Frame, "frame");
        QTEST(g.RightBar, "right");
        QTEST(g.LowerBar, "lower");
        QTEST(g.Bitmap, "bitmap");
        QTEST(g.Gradient, "gradient");
    }

    // The physical constants window: layout A on screen, the document read-only from its beginning,
    // the shadow, the focus guard and Esc.
    void constantsWindow() {
        EnsureForm(PhysicalConstantsWindow);
        QPointer<TPhysicalConstantsWindow> form = PhysicalConstantsWindow.data();
        QVERIFY(form);
        QCOMPARE(form->size(), QSize(732, 493));
        QCOMPARE(form->windowTitle(), QStringLiteral("Physical constants"));
        QCOMPARE(form->PaintBox1->geometry(), QRect(20, 63, 693, 425));
        QCOMPARE(form->PaintBox3->geometry(), QRect(713, 63, 5, 425));
        QCOMPARE(form->PaintBox4->geometry(), QRect(25, 488, 693, 5));
        QCOMPARE(form->ClientBox->objectName(), QStringLiteral("PaintBox7"));
        QCOMPARE(form->ClientBox->geometry(), QRect(0, 22, 732, 471));
        QCOMPARE(form->myLabel3d1->y(), 20);
        QCOMPARE(form->myLabel3d1->x(), 732 / 2 - form->myLabel3d1->width() / 2);
        QVERIFY(form->RichEdit1->isReadOnly());
        QVERIFY(form->RichEdit1->toPlainText().startsWith(QStringLiteral("Physical constants")));
        QVERIFY(form->RichEdit1->toPlainText().contains(QStringLiteral("299 792 458")));
        QCOMPARE(form->RichEdit1->textCursor().position(), 0);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // The values stand in one column: the long Wien row breaks its name instead of pushing its value into
        // the unit column.
        const auto valueLeft = [&](const QString& value) {
            QTextCursor c = form->RichEdit1->document()->find(value);
            c.setPosition(c.selectionStart());
            return form->RichEdit1->cursorRect(c).left();
        };
        QCOMPARE(valueLeft(QStringLiteral("2.897 771 955")), valueLeft(QStringLiteral("6.022 140 76")));
        QCOMPARE(valueLeft(QStringLiteral("2.897 771 955")), valueLeft(QStringLiteral("1.438 776 877")));

        const QImage shot = grab(form);
        // Frame gradient at the frame's top and bottom line, left of the panel.
        QCOMPARE(shot.pixel(22, 63) & 0xFFFFFF, toRgb32(PictureGradientFrom) & 0xFFFFFF);
        QCOMPARE(shot.pixel(22, 487) & 0xFFFFFF, toRgb32(PictureGradientTo) & 0xFFFFFF);
        // Shadow: black from 5 px below the frame's top, along the whole lower bar; not above.
        QCOMPARE(shot.pixel(715, 70) & 0xFFFFFF, 0u);
        QCOMPARE(shot.pixel(26, 490) & 0xFFFFFF, 0u);
        QCOMPARE(shot.pixel(716, 490) & 0xFFFFFF, 0u);
        // Above the shadow the client gradient shows (a line near the top of the background box).
        QCOMPARE(shot.pixel(715, 64) & 0xFFFFFF, shot.pixel(725, 64) & 0xFFFFFF);
        QVERIFY((shot.pixel(715, 64) & 0xFFFFFF) != 0u);

        // A click into the document leaves the focus on the Close button.
        QApplication::setActiveWindow(form);
        form->bsSkinButton2->setFocus();
        QTest::mouseClick(form->RichEdit1->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->bsSkinButton2));

        // Esc closes and releases; the variable is nil at once, the form goes with the deferred deletes.
        QTest::keyClick(form->bsSkinButton2, Qt::Key_Escape);
        QVERIFY(!PhysicalConstantsWindow);
        QVERIFY(!form->isVisible());
        flushDeletes();
        QVERIFY(!form);
    }

    // Through the main window's opening table, modally, closed by Esc, the form released.
    void opensAndClosesFromTheMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("constants") << "Naturkonstanten1"
                                   << "Physical constants";
        QTest::newRow("astro") << "Astro1"
                               << "Space pictures";
    }
    void opensAndClosesFromTheMenu() {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QVERIFY(WindowRegistered(item));
        QStringList status;
        QString shownCaption;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            closer.stop();
            shownCaption = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        closer.start(10);
        QVERIFY(OpenWindow(item, [&](const QString& text) { status << text; }));
        QCOMPARE(shownCaption, caption);
        QCOMPARE(status, QStringList({"  " + caption, QString()}));
        flushDeletes();
        QVERIFY(!PhysicalConstantsWindow);
        QVERIFY(!SpacePicturesWindow);
    }

    void spacePictures() {
        EnsureForm(SpacePicturesWindow);
        QPointer<TSpacePicturesWindow> form = SpacePicturesWindow.data();
        QVERIFY(form);
        QCOMPARE(form->size(), QSize(742, 493));
        QVERIFY(!form->ClientBox && !form->myLabel3d1 && !form->PaintBox1);
        QCOMPARE(form->ListBox1->count(), 5);
        QCOMPARE(form->ListBox1->item(4)->text(), QStringLiteral("Picture 5"));
        QCOMPARE(SpacePictureFileName(4), messier(5));

        // Row 0 on opening, centred left of the 200-px strip.
        QCOMPARE(form->ListBox1->currentRow(), 0);
        const QRect first((742 - 100 - 200) / 2, (493 - 80) / 2, 100, 80);
        QCOMPARE(form->Image1->geometry(), first);
        QVERIFY(!form->Image1->pixmap().isNull());

        // A damaged file is skipped like a missing one: no message, empty area of the previous size and place.
        form->ListBox1->setCurrentRow(1);
        QVERIFY(form->Image1->pixmap().isNull());
        QCOMPARE(form->Image1->geometry(), first);
        form->ListBox1->setCurrentRow(2);
        QVERIFY(form->Image1->pixmap().isNull());
        QCOMPARE(form->Image1->geometry(), first);

        // Too wide: a negative left (division toward zero), cut off at the window's edge.
        form->ListBox1->setCurrentRow(3);
        QCOMPARE(form->Image1->geometry(), QRect(-29, 96, 600, 300));
        QCOMPARE(form->Image1->pixmap().size(), QSize(600, 300));

        // The menu of every reference window, in English; Help opens the window's own page.
        QCOMPARE(form->windowTitle(), QStringLiteral("Space pictures"));
        QVERIFY(form->MenuItem(QStringLiteral("&Close")));
        QCOMPARE(form->DarstellunginZwischenablagekopieren1->text(), QStringLiteral("Copy to clipboard"));
        QCOMPARE(form->Ausdrucken1->text(), QStringLiteral("Print window"));
        QCOMPARE(form->Hilfe1->text(), QStringLiteral("&Help"));
        QCOMPARE(form->bsSkinButton2->text(), QStringLiteral("&Close"));
        HelpSystem::SetProgramDir(QStringLiteral(QUARVELO_PROGRAM_DIR));
        form->Hilfe1->trigger();
        QVERIFY(HelpSystem::Window() && HelpSystem::Window()->isVisible());
        const auto* page = HelpSystem::Window()->findChild<QTextBrowser*>();
        QVERIFY(page);
        QCOMPARE(page->documentTitle(), QStringLiteral("Space pictures"));
        delete HelpSystem::Window();
        HelpSystem::SetProgramDir(QString());
        form->Schlieen1->trigger();
        QVERIFY(!SpacePicturesWindow);
        flushDeletes();
        QVERIFY(!form);
    }

    // The other layouts the base builds for the windows still to come.
    void layoutBAndDialogFrame() {
        auto* bohr = new ProbeForm("TForm47");
        bohr->FrameCreate();
        QCOMPARE(bohr->PaintBox1->size(), QSize(693, 475)); // PrepareBackground's size
        QCOMPARE(bohr->PaintBox3->geometry(), QRect(713, 63, 5, 425));
        QCOMPARE(bohr->myLabel3d1->Caption(), QStringLiteral("Bohr atomic model "));
        QPushButton* close = bohr->AddCloseButton(nullptr, 300, 440);
        QCOMPARE(close->size(), QSize(90, 25));
        delete bohr;

        auto* dialog = new ProbeForm("TForm126");
        auto* group = new QWidget(dialog->Pan_Oben);
        group->setObjectName("Groupbox1");
        group->setGeometry(8, 10, 100, 50);
        dialog->DialogFrameCreate();
        QCOMPARE(dialog->size(), QSize(384, 244));
        QCOMPARE(group->y(), 30);
        QCOMPARE(dialog->Pan_Unten->geometry(), QRect(0, 244 - 55, 384, 55));
        QCOMPARE(dialog->bsSkinMainMenuBar1->parentWidget(), dialog->Pan_Oben);
        QVERIFY(dialog->MenuItem("&Cancel"));
        QVERIFY(!dialog->ClientBox && !dialog->PaintBox1 && !dialog->myLabel3d1);
        delete dialog;
    }
};

QTEST_MAIN(TestRefFrame)
#include "tst_refframe.moc"
