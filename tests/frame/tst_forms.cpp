// Window helpers: opening and releasing forms, gradients, rotated text, control helpers, graph snapshots,
// printing a window and copying it to the clipboard.
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

#include "frame/Label3d.h"
#include "frame/MessageWindow.h"
#include "frame/func_forms.h"
#include "frame/func_graphslots.h"
#include "platform/Bitmap.h"
#include "platform/Cp1252.h"

namespace {

// Declared ahead so the guarded global below can name the form type, which the class body in turn
// uses in closeEvent.
class TTestForm;
// QPointer turns null once the form is destroyed, and ReleaseForm clears it on close, so the tests
// read it to see whether a form still exists.
QPointer<TTestForm> TestForm;
// Counts constructions so a test can tell whether EnsureForm built a new form or kept the live
// one.
int testFormsCreated = 0;

// A window that closes itself from its own button handler, as the program's windows do.
class TTestForm : public QDialog {
public:
    // Each construction bumps the counter. The button is parented to the dialog and goes with it.
    explicit TTestForm(QWidget* parent = nullptr) : QDialog(parent) {
        ++testFormsCreated;
        Btn_Close = new QPushButton(QStringLiteral("Close"), this);
        connect(Btn_Close, &QPushButton::clicked, this, [this] { Btn_CloseClick(); });
    }
    // The form closes itself and then keeps using its own members, so the release that the close
    // sets off must not destroy the object while this handler is still on the stack.
    void Btn_CloseClick() {
        close();
        // Still alive after its own close: the handler may go on using its members.
        Btn_Close->setText(QStringLiteral("closed"));
        closedFromHandler = true;
    }
    QPushButton* Btn_Close;
    bool closedFromHandler = false;

protected:
    // The form goes to ReleaseForm before the base close handling; showModeless shows the global
    // slot null right after the click, while the object lives on until deferred deletes are
    // processed.
    void closeEvent(QCloseEvent* event) override {
        ReleaseForm(this, TestForm);
        QDialog::closeEvent(event);
    }
};

// Reads one line of a gradient: column p on row 1 for a horizontal fill, row p on column 1 for a
// vertical one. Index 1 lies inside the three-pixel-thick rectangle that gradientFill paints.
TColor LineColor(const QImage& image, bool horizontal, int p) {
    return horizontal ? fromRgb32(image.pixel(p, 1)) : fromRgb32(image.pixel(1, p));
}

// Preview callbacks for previewReport: one reports success, the other throws so that
// PreviewReport's handling of an exception can be checked.
bool preview(QWidget*, ReportPage*) {
    return true;
}
bool failingPreview(QWidget*, ReportPage*) {
    throw std::runtime_error("no printer");
}

} // namespace

// Each private slot is a test function that QtTest runs in declaration order; a slot with the
// _data suffix supplies the rows for the slot of the same name.
class tst_forms : public QObject {
    Q_OBJECT
private slots:
    void ensureAndShowModal();
    void showModeless();
    void gradientFill_data();
    void gradientFill();
    void gradientFillNeedsTwoColours();
    void textOutRotated();
    void controlHelpers();
    void fieldTextsStorable_data();
    void fieldTextsStorable();
    void centerLabel3D();
    void graphSnapshot();
    void previewReport();
    void fitPictureToPage_data();
    void fitPictureToPage();
    void printFormToPdf_data();
    void printFormToPdf();
    void copyToClipboard();
};

void tst_forms::ensureAndShowModal() {
    testFormsCreated = 0;
    EnsureForm(TestForm);
    TTestForm* first = TestForm;
    // A second EnsureForm on a live form must keep it: still one construction and the same
    // pointer.
    EnsureForm(TestForm);
    QCOMPARE(testFormsCreated, 1);
    QCOMPARE(TestForm.data(), first);

    // A separate guard shows when the object itself is gone, apart from the global slot that
    // ReleaseForm clears.
    QPointer<TTestForm> watch = TestForm.data();
    bool handlerRan = false;
    // The timer fires inside the modal exec() that ShowForm starts, so the click happens while the
    // form is shown modally. handlerRan is true only if the form was still alive after its own
    // handler finished.
    QTimer::singleShot(0, first, [&] {
        watch->Btn_Close->click();
        handlerRan = watch && watch->closedFromHandler;
    });
    ShowForm(TestForm, 1);
    // Closed from its own handler: alive through the handler, gone once exec() has returned.
    QVERIFY(handlerRan);
    QVERIFY(TestForm.isNull());
    QVERIFY(watch.isNull());

    // After the release, EnsureForm must build a fresh form, so the counter reaches 2; deleting it
    // leaves the global slot null for the next test.
    EnsureForm(TestForm);
    QCOMPARE(testFormsCreated, 2);
    delete TestForm.data();
}

void tst_forms::showModeless() {
    EnsureForm(TestForm);
    QPointer<TTestForm> watch = TestForm.data();
    // Mode 0 shows the form without blocking, so the code below runs while the form is open.
    ShowForm(TestForm, 0);
    QVERIFY(watch->isVisible());
    watch->Btn_Close->click();
    QVERIFY(TestForm.isNull());
    QVERIFY(!watch.isNull()); // released from the event loop, not inside the handler
    // Processing the posted DeferredDelete events is what destroys the form; until then the guard
    // is still set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
    // Passing a null form must return without showing anything or crashing.
    ShowForm(nullptr, 1); // a dead form is not shown
}

void tst_forms::gradientFill_data() {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("extent");
    QTest::addColumn<QList<TColor>>("colors");
    QTest::addColumn<int>("line");
    QTest::addColumn<TColor>("expected");
    const QList<TColor> bw{clBlack, clWhite};
    QTest::newRow("black-white first") << true << 101 << bw << 0 << clBlack;
    QTest::newRow("black-white middle") << true << 101 << bw << 50 << RGB(127, 127, 127);
    QTest::newRow("black-white last") << true << 101 << bw << 100 << clWhite;
    QTest::newRow("black-white beyond") << true << 101 << bw << 101 << clGray;
    const QList<TColor> three{clRed, clLime, clBlue};
    QTest::newRow("three first") << false << 100 << three << 0 << clRed;
    QTest::newRow("three quarter") << false << 100 << three << 25 << RGB(127, 127, 0);
    QTest::newRow("three band 0 end") << false << 100 << three << 50 << clLime;
    QTest::newRow("three band 1") << false << 100 << three << 51 << RGB(0, int(255 - 255.0 / 49), int(255.0 / 49));
    QTest::newRow("three last") << false << 100 << three << 99 << clBlue;
    QTest::newRow("three beyond") << false << 100 << three << 100 << clGray;
    // A band of one line shows its first colour.
    QTest::newRow("one line") << true << 1 << bw << 0 << clBlack;
}

void tst_forms::gradientFill() {
    QFETCH(bool, horizontal);
    QFETCH(int, extent);
    QFETCH(QList<TColor>, colors);
    QFETCH(int, line);
    QFETCH(TColor, expected);
    // The bitmap is five pixels longer than the gradient so that lines beyond the extent stay
    // unpainted, and five across so that row or column 1 exists.
    Bitmap bitmap(horizontal ? extent + 5 : 5, horizontal ? 5 : extent + 5);
    Canvas& c = bitmap.Canvas();
    // The grey background marks every pixel the gradient did not touch.
    c.Brush.Color = clGray;
    c.FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
    // An unusual pen is set so that the checks after the fill prove the pen comes out of
    // GradientFill as it went in.
    c.Pen.Color = clYellow;
    c.Pen.Width = 3;
    c.Pen.Style = psDot;
    GradientFill(c, horizontal ? Rect(0, 0, extent, 3) : Rect(0, 0, 3, extent), horizontal, colors);
    QCOMPARE(LineColor(bitmap.Image(), horizontal, line), expected);
    QCOMPARE(c.Pen.Color, clYellow);
    QCOMPARE(c.Pen.Width, 3);
    QCOMPARE(c.Pen.Style, psDot);
}

void tst_forms::gradientFillNeedsTwoColours() {
    Bitmap bitmap(10, 10);
    try {
        // A single colour must raise std::domain_error with exactly the message compared below;
        // QFAIL catches a call that returns normally.
        GradientFill(bitmap.Canvas(), Rect(0, 0, 10, 10), false, {clRed});
        QFAIL("no error for one colour");
    } catch (const std::domain_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Es müssen mindestens zwei Farben angegeben werden."));
    }
}

void tst_forms::textOutRotated() {
    Bitmap bitmap(120, 120);
    // A copy of the blank image: drawing an empty text must leave every pixel as it was.
    const QImage before = bitmap.Image();
    Canvas& c = bitmap.Canvas();
    c.Font.Name = QStringLiteral("Verdana");
    c.Font.Size = 8;
    TextOutRotated(c, 60, 60, 90, 16, true, QString());
    QCOMPARE(bitmap.Image(), before);
    TextOutRotated(c, 60, 60, 90, 16, true, QStringLiteral("Rotated"));
    QVERIFY(bitmap.Image() != before);
    // Written upwards from (60, 60): nothing to the left of the start column's text cell, nothing below it.
    bool inkBelow = false;
    // Rows from 62 down are scanned for any pixel that is not opaque white, which the test takes
    // as the blank bitmap's colour. This leaves two rows of slack below the start point.
    for (int y = 62; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            inkBelow |= bitmap.Image().pixel(x, y) != 0xFFFFFFFFu;
    QVERIFY(!inkBelow);
    // Font name, size and style must be back to their values after the rotated output.
    QCOMPARE(c.Font.Name, QStringLiteral("Verdana"));
    QCOMPARE(c.Font.Size, 8.0);
    QCOMPARE(c.Font.Style, TFontStyles(0));
}

void tst_forms::controlHelpers() {
    QDialog form;
    form.resize(400, 300);
    auto* GroupBox1 = new QLabel(QStringLiteral("moved"), &form);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->move(10, 30);
    auto* Label1 = new QLabel(QStringLiteral("text"), &form);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(10, 60);
    auto* Ed_Re = new QLineEdit(QStringLiteral("1,5"), &form);
    Ed_Re->setObjectName(QStringLiteral("Ed_Re"));
    auto* Ed_Li = new QLineEdit(QStringLiteral("2,5"), &form);
    Ed_Li->setObjectName(QStringLiteral("Ed_Li"));

    // Mode 0 with offset 20, one name and 5: the form grows by 20 + 5, from 300 to 325. The named
    // control, matched here despite the spaces and the lower case, moves down by 20, while Label1
    // stays put and takes the dialog control colour.
    AdaptFormLayout(&form, 0, 20, {QStringLiteral(" groupbox1 ")}, 5);
    QCOMPARE(form.height(), 325);
    QCOMPARE(GroupBox1->y(), 50);
    QCOMPARE(Label1->y(), 60);
    QCOMPARE(Label1->palette().color(QPalette::Window), toQColor(DialogControlColor));
    // With mode 1 and offset 10, the named Label1 stays at 60 while GroupBox1 moves from 50 to 60.
    AdaptFormLayout(&form, 1, 10, {QStringLiteral("Label1")}, 0);
    QCOMPARE(GroupBox1->y(), 60);
    QCOMPARE(Label1->y(), 60);

    // Only the listed controls are cleared; Ed_Li keeps its text.
    ClearControlTexts(&form, {Label1, Ed_Re});
    QCOMPARE(Label1->text(), QString());
    QCOMPARE(Ed_Re->text(), QString());
    QCOMPARE(Ed_Li->text(), QStringLiteral("2,5"));

    QAction item(QStringLiteral("Zoom"));
    SetControlsEnabled({nullptr, Ed_Li}, {&item}, false); // first control null: no control changes
    QVERIFY(Ed_Li->isEnabled());
    QVERIFY(!item.isEnabled());
    // A null first action leaves the actions alone: the item stays disabled while the control is
    // set enabled.
    SetControlsEnabled({Ed_Li}, {nullptr}, true);
    QVERIFY(Ed_Li->isEnabled());
    QVERIFY(!item.isEnabled());

    // A null entry in the list is skipped without a crash, and Label1 is still hidden.
    SetLabelsVisible(false, {Label1, nullptr});
    QVERIFY(Label1->isHidden());

    // Ed_Li is excluded and keeps an empty style sheet. The checks show labels coloured through
    // the palette's Window role and line edits through a style sheet holding the colour as
    // #rrggbb.
    SetControlsColor(&form, clRed, {Ed_Li});
    QCOMPARE(GroupBox1->palette().color(QPalette::Window), toQColor(clRed));
    QVERIFY(Ed_Re->styleSheet().contains(QStringLiteral("#ff0000")));
    QVERIFY(Ed_Li->styleSheet().isEmpty());
}

// A field refuses what its file's line cannot hold as it is taken: one message naming the character with its code
// (or the line break), the field focused, false; what a line holds is taken without a word.
void tst_forms::fieldTextsStorable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tabAllowed");
    QTest::addColumn<QString>("named"); // empty: taken
    QTest::newRow("code page letters") << QString::fromUtf8(" Spannung [µV] ÄÖÜ € ") << true << "";
    QTest::newRow("start of heading") << QStringLiteral("ab\u0001cd") << true << "U+0001";
    QTest::newRow("escape") << QStringLiteral("ab\u001Bcd") << true << "U+001B";
    QTest::newRow("undefined byte 0x81") << QStringLiteral("ab\u0081cd") << true << "U+0081";
    QTest::newRow("tab where the file holds one") << QStringLiteral("a\tb") << true << "";
    QTest::newRow("tab where it does not") << QStringLiteral("a\tb") << false << "U+0009";
    QTest::newRow("pasted line break") << QStringLiteral("a\r\nb") << true << "line break";
    QTest::newRow("lambda") << QString::fromUtf8("λ") << true << "U+03BB";
}

void tst_forms::fieldTextsStorable() {
    QFETCH(QString, text);
    QFETCH(bool, tabAllowed);
    QFETCH(QString, named);
    QStringList shown;
    // The hook records each message text and answers Ok at once, so no modal box blocks the test.
    MessageBoxHook = [&shown](QMessageBox& box) -> QAbstractButton* {
        shown << box.text();
        return box.button(QMessageBox::Ok);
    };
    QWidget form;
    // A valid field comes first, so the refusal must come from the second field and leave the
    // focus on it.
    auto* plain = new QLineEdit(QStringLiteral("plain"), &form);
    auto* typed = new QLineEdit(&form);
    typed->setText(text);
    // The form is shown so that focusWidget can report the field FieldTextsStorable moved the
    // focus to.
    form.show();
    const bool taken = FieldTextsStorable({plain, typed}, tabAllowed);
    // Cleared right after the call so that no later test sees the capturing hook.
    MessageBoxHook = nullptr;
    QCOMPARE(taken, named.isEmpty());
    if (taken) {
        QCOMPARE(shown, QStringList());
        return;
    }
    // The one message shown must be exactly the text Cp1252::lineRefusal builds for the same input
    // and tab setting.
    QCOMPARE(shown, QStringList{Cp1252::lineRefusal(text, tabAllowed)});
    QVERIFY2(shown[0].contains(named), qPrintable(shown[0]));
    QCOMPARE(form.focusWidget(), typed);
}

void tst_forms::centerLabel3D() {
    QDialog form;
    // With the form 701 wide and the label 201, centring gives (701 − 201) / 2 = 250, written as
    // 350 − 100. The third argument becomes the label's top edge.
    form.resize(701, 400);
    auto* label = new TmyLabel3d(&form);
    // Auto size is off so the label keeps the width set next.
    label->SetAutoSize(false);
    label->resize(201, 40);
    CenterLabel3D(&form, label, 20);
    QCOMPARE(label->x(), 350 - 100);
    QCOMPARE(label->y(), 20);
}

void tst_forms::graphSnapshot() {
    // Record 40 and colour 80 are set before the snapshot, but only record 39, the one GraphSlot
    // selects, is saved along with the colours.
    GraphSlots[40].LineColor[0] = clRed;
    GraphSlots[39].KoordZeig = true;
    ObjectColors[80] = clBlue;
    GraphSlot = 39;
    SaveGraphSnapshot();
    GraphSlots[39].KoordZeig = false;
    GraphSlots[39].LineStyle[3] = 2;
    GraphSlots[40].LineColor[0] = clLime;
    ObjectColors[80] = clYellow;
    // Restoring brings back record 39 as saved, with KoordZeig true and LineStyle[3] back to 0,
    // and colour 80 as blue; record 40 keeps its later lime.
    RestoreGraphSnapshot();
    QVERIFY(GraphSlots[39].KoordZeig);
    QCOMPARE(GraphSlots[39].LineStyle[3], uint8_t(0));
    QCOMPARE(GraphSlots[40].LineColor[0], clLime); // other records untouched
    QCOMPARE(ObjectColors[80], clBlue);

    GraphSlot = 250; // no such record: only the colours are carried
    SaveGraphSnapshot();
    RestoreGraphSnapshot();
    // Records, backups and the slot index are zeroed so that later tests start from cleared
    // globals.
    GraphSlots = {};
    GraphSlotBackups = {};
    ObjectColors = {};
    ObjectColorsBackup = {};
    GraphSlot = 0;
}

void tst_forms::previewReport() {
    QDialog owner;
    // A null owner gives false before any preview callback comes into play, with no warning.
    QVERIFY(!PreviewReport(nullptr, nullptr));
    SetReportPreview(nullptr);
    // ignoreMessage marks the warning as expected; QtTest fails the function if the announced
    // message does not appear.
    QTest::ignoreMessage(QtWarningMsg, "PreviewReport: report preview not available");
    QVERIFY(!PreviewReport(&owner, nullptr));
    SetReportPreview(preview);
    QVERIFY(PreviewReport(&owner, nullptr));
    SetReportPreview(failingPreview);
    // The exception text becomes part of the warning, and the call returns false instead of
    // throwing.
    QTest::ignoreMessage(QtWarningMsg, "PreviewReport: no printer");
    QVERIFY(!PreviewReport(&owner, nullptr));
    SetReportPreview(nullptr);
}

// The picture is scaled to the page with its aspect kept and placed at the origin. Portrait: the
// factor 4800/800 = 6 gives 4800×3600, within 6800. Landscape: the width factor 8.5 would make it
// 5100 tall, so the height factor 8 gives 6400×4800. Tall: 6800/1200 gives 3400 wide. Wide:
// 6800/1600 = 4.25 gives 1700 tall. An empty picture gives an empty rectangle.
void tst_forms::fitPictureToPage_data() {
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("portrait") << QSize(4800, 6800) << QSize(800, 600) << QRect(0, 0, 4800, 3600);
    QTest::newRow("landscape") << QSize(6800, 4800) << QSize(800, 600) << QRect(0, 0, 6400, 4800);
    // Fitted to both dimensions: a tall window on a portrait page, a wide one on a landscape page.
    QTest::newRow("tall on portrait") << QSize(4800, 6800) << QSize(600, 1200) << QRect(0, 0, 3400, 6800);
    QTest::newRow("wide on landscape") << QSize(6800, 4800) << QSize(1600, 400) << QRect(0, 0, 6800, 1700);
    QTest::newRow("empty picture") << QSize(6800, 4800) << QSize(0, 0) << QRect();
}

void tst_forms::fitPictureToPage() {
    QFETCH(QSize, page);
    QFETCH(QSize, picture);
    QFETCH(QRect, expected);
    QCOMPARE(FitPictureToPage(page, picture), expected);
}

void tst_forms::printFormToPdf_data() {
    QTest::addColumn<bool>("landscape");
    QTest::newRow("portrait") << false;
    QTest::newRow("landscape") << true;
}

void tst_forms::printFormToPdf() {
    QFETCH(bool, landscape);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("window.pdf"));
    QDialog form;
    form.setWindowTitle(QStringLiteral("Pendulum"));
    form.resize(400, 300);
    // PDF output lets the print run without a physical printer and leaves a file to check.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    // The form's picture must be as wide as the form but taller than it.
    const QImage picture = FormPicture(&form);
    QVERIFY(picture.height() > form.height());
    QCOMPARE(picture.width(), form.width());

    // The rectangle PrintForm returns must be the fitted one for the printer's page in device
    // pixels, touching at least one page edge.
    const QRect target = PrintForm(&form, printer);
    const QSize page(printer.width(), printer.height());
    QCOMPARE(target, FitPictureToPage(page, picture.size()));
    QVERIFY(target.width() <= page.width() && target.height() <= page.height());
    QVERIFY(target.width() == page.width() || target.height() == page.height());
    // A non-empty file shows that a page was written.
    QVERIFY(QFileInfo(file).size() > 0);
}

void tst_forms::copyToClipboard() {
    QDialog form;
    form.resize(300, 200);
    // The style sheet paints the form green, so the centre pixel shows that the copied image holds
    // the form's content.
    form.setStyleSheet(QStringLiteral("background-color: #00ff00;"));
    CopyFormToClipboard(&form);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(300, 200));
    QCOMPARE(QColor(copied.pixel(150, 100)), QColor(0, 255, 0));
}

QTEST_MAIN(tst_forms)
#include "tst_forms.moc"
