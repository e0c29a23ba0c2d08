/*
 * Tests the simulation window frame through a small animated window, TTestForm, which is built
 * from a frame row and driven by a TSimRun loop. The tests check the frame's geometry and drawn
 * picture, and the run's start, stop and close paths. They also cover the repaint timer, clipboard
 * and PDF output, menu texts and number-field handling. A table of calculating windows checks that
 * shown results are cleared once their inputs change. Tests share the guarded FormTest pointer,
 * which cleanup deletes after each test, and they reset any global hook (MessageBoxHook,
 * PrintDialogHook) they install.
 */
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "frame/Label3d.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/PickerPoints.h"
#include "painter/ScenePainter.h"
#include "platform/AbPanel.h"
#include "platform/PaintBox.h"
#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"
#include "simulations/electricity/CapacitorCapacities.h"
#include "simulations/electricity/CapacitorCharging.h"
#include "simulations/electricity/ResistanceLaws.h"
#include "simulations/heat/MixingRule.h"
#include "simulations/mechanics/FreeFall.h"
#include "simulations/mechanics/Pulleys.h"
#include "simulations/optics/PlanckRadiation.h"

#include "../analysis/PdfText.h"

namespace {

// A window number the painter has no picture for: the frame registers it, the painter draws nothing of it.
constexpr int TestFormNumber = 999;

// The frame description every TTestForm starts from; tests that need another frame copy it and
// change single fields before construction. Its values are the ones the checks expect: the Scene
// rectangle reappears as PaintBox2's geometry in frameGeometry, and HelpContext 4800 is read back
// in menuItems.
TSimFrameRow TestRow() {
    TSimFrameRow row;
    row.FormNumber = TestFormNumber;
    row.Caption = QStringLiteral("Frame test");
    row.HelpContext = 4800;
    row.ClientBox = 6;
    row.Panels = {QRect(408, 69, 294, 350), QRect(32, 69, 366, 350), QRect(32, 424, 671, 60)};
    row.Scene = {2, 2, QRect(6, 6, 353, 337), 1};
    row.CloseButton = {3, QRect(580, 18, 75, 25)};
    return row;
}

// Declared ahead so FormTest can be a guarded pointer to it: QPointer goes null when the form is
// deleted, which is how tests see that a window was released or closed.
class TTestForm;
QPointer<TTestForm> FormTest;

// A small animated window on the frame.
class TTestForm : public TSimForm {
public:
    // Delegates to the row constructor, so a default TTestForm is exactly the TestRow frame.
    explicit TTestForm(QWidget* parent = nullptr) : TTestForm(TestRow(), parent) {}
    explicit TTestForm(const TSimFrameRow& row, QWidget* parent = nullptr) : TSimForm(row, parent) {
        // Each loop step counts itself and hands the count to OnStep, so a test can act at a
        // chosen step, such as queuing a stop at step 2 or a close at step 3.
        Run.Step = [this] {
            ++Steps;
            if (OnStep) OnStep(Steps);
        };
        // A 1 ms pause keeps the runs short.
        Run.PauseMs = 1;
        // The slider is disabled for the length of a run; stopEndsRunAndKeepsWindow checks that it
        // is disabled mid-run and enabled again afterwards.
        Run.OnStart = [this] { ScrollBar1->setEnabled(false); };
        // Counts stop requests that come through the button; one queued click at step 2 must give
        // StopClicks 1.
        Run.OnStop = [this] {
            ++StopClicks;
            ScrollBar1->setEnabled(true);
        };
        // Sets EndedAlive for stopEndsRunAndKeepsWindow; runStopsAndClosesWindow replaces this
        // handler with its own.
        Run.OnFinish = [this] {
            // The loop has ended while the window is still whole.
            EndedAlive = !IsReleased(this) && ScrollBar1 != nullptr;
            ScrollBar1->setEnabled(true);
        };
        // The same button starts and stops the run through Run.Click; its caption switches between
        // "&Start" and "&Stop".
        connect(Btn_Sim, &QPushButton::clicked, this, [this] { Run.Click(); });
    }

    // Closing releases the form through FormTest, so after a close both FormTest and any other
    // QPointer to the form read null.
    void FormClose() override { ReleaseForm(this, FormTest); }
    // Records every number field left, in order, so tests can check that leaving happened exactly
    // once.
    void NumberEditExit(TMaskEdit* edit) override { ExitedEdits << edit; }

    using TSimForm::AddButton;
    using TSimForm::AddMaskEdit;

    // Members initialise in declaration order, so Btn_Sim has to stay above Run, which is built
    // with it; moving it lower would hand Run an uninitialised pointer.
    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(420, 18, 75, 25));
    QScrollBar* ScrollBar1 = AddScrollBar(AbPanel1, QRect(10, 30, 200, 16), 10, 100, 15);
    TSimRun Run{*this, Btn_Sim};
    // Per-step hook set by tests; when empty the step only counts.
    std::function<void(int)> OnStep;
    int Steps = 0;
    int StopClicks = 0;
    bool EndedAlive = false;
    QList<TMaskEdit*> ExitedEdits;
};

// A whole number typed into a number field, right-aligned before the mask's decimal sign.
void Type(TMaskEdit* edit, const QString& integer) {
    // The whole part is padded to the position of the decimal sign in the mask, and three zero
    // decimals are added. For a mask with the sign at index 4, "20" becomes two spaces, "20", the
    // sign and "000". With no sign in the mask (index -1), the digits are set unchanged.
    const int width = int(edit->EditMask().indexOf(DecimalSign()));
    edit->SetText(width < 0 ? integer
                            : Spaces(width - int(integer.size())) + integer + DecimalSign() + QStringLiteral("000"));
}

// Returns the window after EnsureForm as a TSimForm pointer, so every ResultCases row can share
// one Open signature.
template <class TForm> TSimForm* Opened(QPointer<TForm>& form) {
    EnsureForm(form);
    return form;
}

// A calculating window: fills its inputs and calculates, then changes what the row says; Results are the texts
// that must belong to the inputs shown.
struct TResultCase {
    // Row tag shown by QTest for this case.
    const char* Name;
    std::function<TSimForm*()> Open;
    std::function<void()> Calculate;
    std::function<void()> Change;
    std::function<QStringList()> Results;
    // True: every text from Results must be empty after Change. False: the texts must equal those
    // before Change, for a change that leaves the value as it was.
    bool Cleared = true;
};

// Label texts in the order given, so a before/after comparison matches label to label.
QStringList Texts(std::initializer_list<const QLabel*> labels) {
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    return texts;
}

// The shared Calculate step of the mixing-rule cases: two masses and two temperatures, then the
// calculate button.
void MixingInputs() {
    Type(MixingRuleWindow->Ed_M1, QStringLiteral("1"));
    Type(MixingRuleWindow->Ed_T1, QStringLiteral("20"));
    Type(MixingRuleWindow->Ed_M2, QStringLiteral("2"));
    Type(MixingRuleWindow->Ed_T2, QStringLiteral("40"));
    MixingRuleWindow->Btn_Ebene_Berechnen->click();
}

// The shared Calculate step of the resistance cases using Ed_1, Ed_2 and RadioButton1; the
// temperature case has its own inputs.
void ResistanceInputs() {
    ResistanceLawsWindow->ListBox1->setCurrentRow(1); // bismuth
    Type(ResistanceLawsWindow->Ed_1, QStringLiteral("100"));
    Type(ResistanceLawsWindow->Ed_2, QStringLiteral("2"));
    ResistanceLawsWindow->RadioButton1->setChecked(true);
    ResistanceLawsWindow->Btn_Ebene_Berechnen->click();
}

// One row per calculating window or input. resultsFollowInputs opens the window, calls Calculate,
// checks that Results are all non-empty, calls Change, then checks Results again against Cleared.
const TResultCase ResultCases[] = {
    {"mixing rule refused", [] { return Opened(MixingRuleWindow); }, MixingInputs,
     [] {
         // A temperature the window refuses, then a recalculation. Any message box this raises
         // meets the hook that resultsFollowInputs installs. The earlier result must be gone.
         Type(MixingRuleWindow->Ed_T1, QStringLiteral("-500"));
         MixingRuleWindow->Btn_Ebene_Berechnen->click();
     },
     [] { return Texts({MixingRuleWindow->Label1}); }},
    {"mixing rule mass", [] { return Opened(MixingRuleWindow); }, MixingInputs,
     [] { Type(MixingRuleWindow->Ed_M2, QStringLiteral("3")); }, [] { return Texts({MixingRuleWindow->Label1}); }},
    {"mixing rule liquid", [] { return Opened(MixingRuleWindow); }, MixingInputs,
     [] { MixingRuleWindow->ListBox2->setCurrentRow(5); }, [] { return Texts({MixingRuleWindow->Label1}); }},
    {"mixing rule field laid out anew", [] { return Opened(MixingRuleWindow); }, MixingInputs,
     [] {
         // The same mass written with a leading zero, then laid out as leaving the field does.
         MixingRuleWindow->Ed_M1->SetText(QStringLiteral("   01") + DecimalSign() + QStringLiteral("000"));
         // The value is still a mass of 1, only written differently, so this row has Cleared false
         // and the result must stay exactly as before.
         NormalizeMaskEdits({MixingRuleWindow->Ed_M1});
     },
     [] { return Texts({MixingRuleWindow->Label1}); }, false},
    {"resistance laws material", [] { return Opened(ResistanceLawsWindow); }, ResistanceInputs,
     [] { ResistanceLawsWindow->ListBox1->setCurrentRow(32); }, [] { return Texts({ResistanceLawsWindow->Label5}); }},
    {"resistance laws length", [] { return Opened(ResistanceLawsWindow); }, ResistanceInputs,
     [] { Type(ResistanceLawsWindow->Ed_1, QStringLiteral("50")); },
     [] { return Texts({ResistanceLawsWindow->Label5}); }},
    {"resistance laws temperature", [] { return Opened(ResistanceLawsWindow); },
     [] {
         // This case reads Label8 and uses Ed_4, Ed_5 and RadioButton2, so it does not share
         // ResistanceInputs.
         Type(ResistanceLawsWindow->Ed_4, QStringLiteral("100"));
         Type(ResistanceLawsWindow->Ed_5, QStringLiteral("80"));
         ResistanceLawsWindow->RadioButton2->setChecked(true);
         ResistanceLawsWindow->Btn_Ebene_Berechnen->click();
     },
     [] { ResistanceLawsWindow->ListBox2->setCurrentRow(2); }, [] { return Texts({ResistanceLawsWindow->Label8}); }},
    {"capacitor capacities", [] { return Opened(CapacitorCapacitiesWindow); },
     [] { CapacitorCapacitiesWindow->Btn_Ebene_Berechnen->click(); },
     [] { Type(CapacitorCapacitiesWindow->Ed_1, QStringLiteral("3")); },
     [] { return QStringList{CapacitorCapacitiesWindow->Label5->text().section(QLatin1Char(':'), 1).trimmed()}; }},
    {"pulleys", [] { return Opened(PulleysWindow); }, [] { PulleysWindow->Btn_Ebene_Berechnen->click(); },
     [] { Type(PulleysWindow->Ed_1, QStringLiteral("250")); },
     [] {
         // All four result labels must be filled before the change and empty after it.
         return Texts({PulleysWindow->Label7, PulleysWindow->Label10, PulleysWindow->Label5, PulleysWindow->Label12});
     }},
    {"planck radiation", [] { return Opened(PlanckRadiationWindow); },
     [] { PlanckRadiationWindow->Btn_Ebene_Berechnen->click(); },
     [] { PlanckRadiationWindow->Ed_1->SetText(QStringLiteral("4321")); },
     [] {
         // The list's first row is added only when the list has rows; item(0) on an empty list
         // returns null.
         QStringList texts = Texts({PlanckRadiationWindow->WienLabels[0], PlanckRadiationWindow->Label9});
         if (PlanckRadiationWindow->ListBox1->count() > 0) texts << PlanckRadiationWindow->ListBox1->item(0)->text();
         return texts;
     }},
    {"capacitor charging", [] { return Opened(CapacitorChargingWindow); },
     [] { CapacitorChargingWindow->Btn_Berechnen->click(); },
     [] { CapacitorChargingWindow->ScrollBar1->setValue(CapacitorChargingWindow->ScrollBar1->value() + 10); },
     [] {
         // An empty list yields an empty string, so an empty list before Change fails the
         // non-empty check, and an emptied list after Change passes.
         return QStringList{CapacitorChargingWindow->ListBox1->count() > 0
                                ? CapacitorChargingWindow->ListBox1->item(0)->text()
                                : QString()};
     }},
    {"free fall air resistance", [] { return Opened(FreeFallWindow); }, [] { FreeFallWindow->Btn_Berechnen->click(); },
     [] { FreeFallWindow->ScrollBar1->setValue(300); },
     [] {
         // Same pattern as the Planck case: Label8, plus the first list row when there is one.
         QStringList texts = Texts({FreeFallWindow->Label8});
         if (FreeFallWindow->ListBox1->count() > 0) texts << FreeFallWindow->ListBox1->item(0)->text();
         return texts;
     }},
    {"free fall time", [] { return Opened(FreeFallWindow); }, [] { FreeFallWindow->Btn_Berechnen->click(); },
     [] { FreeFallWindow->Ed_Zeit->SetText(QStringLiteral("5")); },
     [] {
         QStringList texts = Texts({FreeFallWindow->Label8});
         if (FreeFallWindow->ListBox1->count() > 0) texts << FreeFallWindow->ListBox1->item(0)->text();
         return texts;
     }},
};

// Drops the alpha byte so colours compare as plain RGB; opaque black 0xFF000000 becomes 0,
// matching the tests' black constant.
QRgb Pixel(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// The same 24-bit form for a TColor, so it compares directly with Pixel.
QRgb Rgb(TColor c) {
    return toQColor(c).rgb() & 0xFFFFFF;
}

} // namespace

class TestSimFrame : public QObject {
    Q_OBJECT

private slots:
    // The gradient colours must be set before any form is built; framePicture compares screen
    // pixels with them.
    void initTestCase() {
        // The start values the main window gives.
        ClientGradientFrom = RGB(132, 174, 222);
        ClientGradientTo = RGB(107, 142, 189);
        PictureGradientFrom = RGB(33, 69, 156);
        PictureGradientTo = RGB(132, 178, 222);
    }
    // Deletes whatever form a test left and flushes deferred deletes, so no window or pending
    // deletion reaches the next test. Deleting null is harmless when the form was already
    // released.
    void cleanup() {
        delete FormTest.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A result on screen belongs to the inputs on screen: changing or refusing them takes it away.
    void resultsFollowInputs_data() {
        // The row is an index into ResultCases, keeping the data table to one int column.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(ResultCases)); ++i)
            QTest::newRow(ResultCases[i].Name) << i;
    }
    void resultsFollowInputs() {
        QFETCH(int, row);
        const TResultCase& c = ResultCases[row];
        BuildMessageTable();
        // Every message box goes to this hook, which returns no button; the scope guard below
        // clears it.
        MessageBoxHook = [](QMessageBox&) -> QAbstractButton* { return nullptr; };
        QPointer<TSimForm> form = c.Open();
        // The guard runs on every exit, including the early return of a failed check, so the hook
        // never outlives this row and the window is destroyed.
        const auto closing = qScopeGuard([&form] {
            MessageBoxHook = nullptr;
            delete form.data();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        c.Calculate();
        const QStringList before = c.Results();
        for (const QString& text : before)
            QVERIFY2(!text.isEmpty(), qPrintable(before.join(u'|')));
        c.Change();
        const QStringList after = c.Results();
        // Cleared rows demand empty texts; the others demand the texts unchanged.
        if (c.Cleared) {
            for (const QString& text : after)
                QVERIFY2(text.isEmpty(), qPrintable(after.join(u'|')));
        } else {
            QCOMPARE(after, before);
        }
    }

    // Worked numbers for the standard row at top 63: the frame is 693 wide from x 20, so the right
    // bar starts at 713. The bitmap is 425 high, so the bottom bar lies at y 63 + 425 = 488,
    // starting 5 px in at x 25. Top 70 shifts both by 7. At width 649 the bars move one pixel in
    // while PaintBox1 stays 693. The direct background gives a 425-high frame and a 736 × 500
    // bitmap.
    void frameGeometry_data() {
        QTest::addColumn<int>("frameTop");
        QTest::addColumn<int>("frameWidth");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("rightBar");
        QTest::addColumn<QRect>("bottomBar");
        QTest::addColumn<QSize>("bitmap");
        const int standard = int(TSimBackground::Standard);
        QTest::newRow("standard") << 63 << 650 << standard << QRect(20, 63, 693, 475) << QRect(713, 63, 5, 425)
                                  << QRect(25, 488, 693, 5) << QSize(693, 425);
        QTest::newRow("frame at top 70") << 70 << 650 << standard << QRect(20, 70, 693, 475) << QRect(713, 70, 5, 425)
                                         << QRect(25, 495, 693, 5) << QSize(693, 425);
        QTest::newRow("649 wide") << 63 << 649 << standard << QRect(20, 63, 693, 475) << QRect(712, 63, 5, 425)
                                  << QRect(25, 488, 692, 5) << QSize(692, 425);
        QTest::newRow("direct") << 63 << 650 << int(TSimBackground::Direct) << QRect(20, 63, 693, 425)
                                << QRect(713, 63, 5, 425) << QRect(25, 488, 693, 5) << QSize(736, 500);
    }
    void frameGeometry() {
        QFETCH(int, frameTop);
        QFETCH(int, frameWidth);
        QFETCH(int, kind);
        QFETCH(QRect, frame);
        QFETCH(QRect, rightBar);
        QFETCH(QRect, bottomBar);
        QFETCH(QSize, bitmap);
        TSimFrameRow row = TestRow();
        row.FrameTop = frameTop;
        row.FrameWidth = frameWidth;
        row.Background = TSimBackground(kind);
        // Globals are set to other values first, so the checks below show that constructing the
        // form set PlotLeft/PlotTop to 12/25 and HandleCount to 0.
        PlotLeft = PlotTop = 0;
        HandleCount = 3;
        FormTest = new TTestForm(row);

        // The window's size is the same in every row; only the frame inside it moves.
        QCOMPARE(FormTest->size(), QSize(732, 493));
        QCOMPARE(FormTest->FrameBox(), FormTest->PaintBox1);
        QCOMPARE(FormTest->PaintBox1->geometry(), frame);
        QCOMPARE(FormTest->PaintBox3->geometry(), rightBar);
        QCOMPARE(FormTest->PaintBox4->geometry(), bottomBar);
        // PaintBox6 covers the client area from y 22, where framePicture expects the gradient's
        // top colour.
        QCOMPARE(FormTest->PaintBox6->geometry(), QRect(0, 22, 732, 471));
        QCOMPARE(FormTest->PaintBox2->parentWidget(), FormTest->AbPanel2);
        QCOMPARE(FormTest->PaintBox2->geometry(), QRect(6, 6, 353, 337));
        QCOMPARE(BackgroundBitmap.Image().size(), bitmap);
        QCOMPARE(QPoint(PlotLeft, PlotTop), QPoint(12, 25));
        QCOMPARE(int(HandleSize), 8);
        QCOMPARE(int(HandleCount), 0);
        QCOMPARE(FormTest->myLabel3d1->y(), 20);
        // The caption label is centred: x = 366 − width / 2.
        QCOMPARE(FormTest->myLabel3d1->x(), 732 / 2 - FormTest->myLabel3d1->width() / 2);
        QCOMPARE(FormTest->bsSkinButton2->text(), QStringLiteral("&Close"));
    }

    // The picture as shown: the frame picture with its shadow 5 px down and 5 px right, the client gradient
    // around it.
    void framePicture() {
        // The default frame sits at (20, 63), so shot pixel (21, 64) is bitmap pixel (1, 1), and
        // shot pixel (712, 487) is bitmap pixel (692, 424).
        FormTest = new TTestForm;
        FormTest->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormTest));
        const QImage shot = FormTest->grab().toImage();
        // After Pixel's mask, black is 0.
        const QRgb black = 0;
        QCOMPARE(Pixel(shot, 21, 64), Pixel(BackgroundBitmap.Image(), 1, 1));
        QCOMPARE(Pixel(shot, 712, 487), Pixel(BackgroundBitmap.Image(), 692, 424));
        QCOMPARE(Pixel(BackgroundBitmap.Image(), 0, 0), Rgb(PictureGradientFrom));
        // Right shadow: its top 5 px stay the client gradient.
        QVERIFY(Pixel(shot, 715, 65) != black);
        // The right shadow spans x 713..717 but begins only at y 68 (63 + 5), so (715, 65) must
        // match the gradient at x 725, beyond the shadow.
        QCOMPARE(Pixel(shot, 715, 65), Pixel(shot, 725, 65));
        QCOMPARE(Pixel(shot, 713, 68), black);
        QCOMPARE(Pixel(shot, 717, 487), black);
        // Bottom shadow from 5 px right of the frame's left edge.
        QCOMPARE(Pixel(shot, 25, 488), black);
        QCOMPARE(Pixel(shot, 717, 492), black);
        // The bottom shadow begins at x 25, so x 22 in its rows is still gradient, equal to x 10.
        QVERIFY(Pixel(shot, 22, 490) != black);
        QCOMPARE(Pixel(shot, 22, 490), Pixel(shot, 10, 490));
        // The client gradient runs from the top colour under the menu bar to the bottom colour.
        QCOMPARE(Pixel(shot, 5, 22), Rgb(ClientGradientFrom));
        QCOMPARE(Pixel(shot, 5, 492), Rgb(ClientGradientTo));
    }

    // Three ways to close a running window, with the dialog result each must report: Esc and the
    // menu's Close give mrCancel, the close button gives mrAbort.
    void runStopsAndClosesWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("Esc") << "esc" << int(mrCancel);
        QTest::newRow("Close button") << "button" << int(mrAbort);
        QTest::newRow("menu Close") << "menu" << int(mrCancel);
    }
    void runStopsAndClosesWindow() {
        QFETCH(QString, how);
        QFETCH(int, result);
        EnsureForm(FormTest);
        QPointer<TTestForm> form = FormTest;
        int finished = -1;
        // Captures the result code passed to QDialog::finished, compared with the row's expected
        // result.
        QObject::connect(form, &QDialog::finished, [&finished](int r) { finished = r; });
        bool openDuringRun = false;
        // The form is captured as a QPointer by value so it reads null once deleted. At step 3 the
        // close request is posted or queued rather than made directly, so it is handled by the
        // loop's event processing and not inside the step.
        form->OnStep = [&, form](int step) {
            openDuringRun = OpenSimulationForm() == form.data();
            if (step != 3) return;
            // Arrives while the loop lets events run.
            if (how == "esc")
                QCoreApplication::postEvent(form, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            else if (how == "button")
                QMetaObject::invokeMethod(form->bsSkinButton2, "click", Qt::QueuedConnection);
            else
                QMetaObject::invokeMethod(form->Schlieen1, "trigger", Qt::QueuedConnection);
        };
        int steps = 0;
        bool ended = false;
        // Replaces the constructor's OnFinish. It records the step count and whether the window
        // was still shown and unreleased when the loop ended, i.e. that closing waited for the
        // loop.
        form->Run.OnFinish = [&, form] {
            steps = form->Steps;
            ended = form->isVisible() && !IsReleased(form);
        };
        // Clicking Start is queued so it runs inside ShowForm's modal loop. The checks after
        // ShowForm expect the window already closed and released.
        QTimer::singleShot(0, form, [form] { form->Btn_Sim->click(); });
        ShowForm(form, 1);

        QVERIFY(form.isNull());
        QVERIFY(FormTest.isNull());
        // The close request made at step 3 ends the loop before a fourth step.
        QCOMPARE(steps, 3);
        QVERIFY(ended);
        QVERIFY(openDuringRun);
        QCOMPARE(finished, result);
        QCOMPARE(OpenSimulationForm(), nullptr);
    }

    // With no run active, Esc on the slider must close and release the window.
    void escWhileIdleCloses() {
        EnsureForm(FormTest);
        QPointer<TTestForm> form = FormTest;
        QTimer::singleShot(0, form, [form] { QTest::keyClick(form->ScrollBar1, Qt::Key_Escape); });
        ShowForm(form, 1);
        QVERIFY(form.isNull());
    }

    // The window is shown but not modal. click() returns only after the loop has ended, which is
    // why Steps can be checked right after it.
    void stopEndsRunAndKeepsWindow() {
        FormTest = new TTestForm;
        FormTest->show();
        QCOMPARE(FormTest->Btn_Sim->text(), QStringLiteral("&Start"));
        FormTest->OnStep = [](int step) {
            if (step != 2) return;
            // Mid-run the caption reads "&Stop", the slider is disabled and StopFlag is clear; the
            // queued second click is the stop.
            QCOMPARE(FormTest->Btn_Sim->text(), QStringLiteral("&Stop"));
            QVERIFY(!FormTest->ScrollBar1->isEnabled());
            QVERIFY(!FormTest->StopFlag);
            QMetaObject::invokeMethod(FormTest->Btn_Sim, "click", Qt::QueuedConnection);
        };
        FormTest->Btn_Sim->click();
        QCOMPARE(FormTest->Steps, 2);
        QCOMPARE(FormTest->StopClicks, 1);
        QVERIFY(FormTest->StopFlag);
        QVERIFY(FormTest->EndedAlive);
        QCOMPARE(FormTest->Btn_Sim->text(), QStringLiteral("&Start"));
        QVERIFY(FormTest->ScrollBar1->isEnabled());
        QVERIFY(FormTest->isVisible());
    }

    void endConditionEndsRun() {
        FormTest = new TTestForm;
        // Ends the run through the Finished condition alone, with no stop click, under the
        // PauseFirst order; exactly 5 steps must run.
        FormTest->Run.Finished = [] { return FormTest->Steps >= 5; };
        FormTest->Run.Order = TSimRun::PauseFirst;
        FormTest->Btn_Sim->click();
        QCOMPARE(FormTest->Steps, 5);
        QCOMPARE(FormTest->Btn_Sim->text(), QStringLiteral("&Start"));
    }

    // A loop started by a paint runs from the event loop, and a paint during the run starts no second one.
    void loopFromPaintDoesNotNest() {
        // Each paint asks Run.Later to start a loop, and each step invalidates the box, which
        // causes more paints. started 1 and maxDepth 1 show that paints during the run neither
        // nest a loop nor start another one.
        FormTest = new TTestForm;
        int depth = 0;
        int maxDepth = 0;
        int started = 0;
        FormTest->PaintBox2->OnPaint = [&] {
            FormTest->Run.Later([&] {
                ++started;
                ++depth;
                maxDepth = std::max(maxDepth, depth);
                // Cleared before RunLoop: a run is expected to begin with StopFlag false.
                FormTest->StopFlag = false;
                FormTest->Run.RunLoop();
                --depth;
            });
        };
        FormTest->OnStep = [](int step) {
            FormTest->PaintBox2->Invalidate();
            if (step == 4) FormTest->RequestStop();
        };
        FormTest->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormTest));
        // QTRY keeps the event loop turning until step 4, where RequestStop ends the run.
        QTRY_COMPARE(FormTest->Steps, 4);
        QCOMPARE(maxDepth, 1);
        QCOMPARE(started, 1);
    }

    // Both boxes are painted red after showing. The 10 ms Full-repaint timer must redraw the frame
    // from the background bitmap and the right bar back to black shadow.
    void repaintTimerRepaintsFrame() {
        TSimFrameRow row = TestRow();
        row.Repaint = TSimRepaint::Full;
        row.TimerInterval = 10;
        FormTest = new TTestForm(row);
        QVERIFY(FormTest->Timer2);
        QVERIFY(FormTest->Timer2->isActive());
        FormTest->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormTest));
        for (PaintBox* box : {FormTest->PaintBox1, FormTest->PaintBox3}) {
            box->Canvas().Brush.Color = clRed;
            box->Canvas().FillRect(Rect(0, 0, box->Width(), box->Height()));
        }
        QTRY_COMPARE(Pixel(FormTest->PaintBox1->Picture(), 1, 1), Pixel(BackgroundBitmap.Image(), 1, 1));
        QTRY_COMPARE(Pixel(FormTest->PaintBox3->Picture(), 2, 100), QRgb(0));
    }

    // The default row gives no Timer2; a Disabled repaint row creates the timer without starting
    // it.
    void timerlessWindowHasNoTimer() {
        FormTest = new TTestForm;
        QVERIFY(!FormTest->Timer2);
        TSimFrameRow row = TestRow();
        row.Repaint = TSimRepaint::Disabled;
        delete FormTest.data();
        FormTest = new TTestForm(row);
        QVERIFY(FormTest->Timer2);
        QVERIFY(!FormTest->Timer2->isActive());
    }

    // The copy is the whole 732 × 493 window: (21, 64) is frame pixel (1, 1) and (715, 100) lies
    // in the black right shadow.
    void copyToClipboard() {
        FormTest = new TTestForm;
        FormTest->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormTest));
        QGuiApplication::clipboard()->clear();
        FormTest->DarstellunginZwischenablagekopieren1->trigger();
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(732, 493));
        QCOMPARE(Pixel(copied, 21, 64), Pixel(BackgroundBitmap.Image(), 1, 1));
        QCOMPARE(Pixel(copied, 715, 100), QRgb(0));
    }

    // "Print window" goes through the print dialog; choosing a PDF file there gives one page with the window, in
    // colour or in gray as chosen there. A file that cannot be written gets a message instead of silence.
    void printWindowToPdf_data() {
        // The unwritable row names a file inside a folder that does not exist in the temporary
        // directory.
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("gray");
        QTest::newRow("PDF file") << true << false;
        QTest::newRow("PDF file, grayscale") << true << true;
        QTest::newRow("unwritable file") << false << false;
    }
    void printWindowToPdf() {
        QFETCH(bool, writable);
        QFETCH(bool, gray);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = writable ? dir.filePath(QStringLiteral("window.pdf"))
                                     : dir.filePath(QStringLiteral("no such folder/window.pdf"));
        bool offersFile = false;
        // Plays the user in the print dialog: records whether printing to file is offered, picks
        // PDF output, the file and the colour mode, and accepts.
        PrintDialogHook = [&](QPrintDialog& dialog) {
            offersFile = dialog.testOption(QAbstractPrintDialog::PrintToFile);
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(pdf);
            dialog.printer()->setColorMode(gray ? QPrinter::GrayScale : QPrinter::Color);
            return int(QDialog::Accepted);
        };
        QStringList messages;
        MessageBoxHook = [&](QMessageBox& box) -> QAbstractButton* {
            messages << box.text();
            return nullptr;
        };
        FormTest = new TTestForm;
        FormTest->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormTest));
        FormTest->Ausdrucken1->trigger();
        // Hooks are reset right after printing, before any check can return early.
        PrintDialogHook = nullptr;
        MessageBoxHook = nullptr;
        QVERIFY(offersFile);
        if (!writable) {
            QCOMPARE(messages.size(), 1);
            // The file is named, with the reason.
            QVERIFY2(messages[0].contains(QDir::toNativeSeparators(pdf)) && messages[0].contains("could not be written"),
                     qPrintable(messages[0]));
            return;
        }
        QVERIFY(messages.isEmpty());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("%PDF"));
        // Counts page objects whatever character follows "/Type /Page"; "/Type /Pages" has "s"
        // next and matches none of the four, so exactly one page is required.
        QCOMPARE(text.count(QByteArray("/Type /Page\n")) + text.count(QByteArray("/Type /Page\r")) +
                     text.count(QByteArray("/Type /Page ")) + text.count(QByteArray("/Type /Page/")),
                 1);
        QVERIFY(text.contains("/Subtype /Image"));
        // The window's colours (its caption bar, its gradients) print as they were chosen.
        const QImage page = PdfFirstPage(pdf);
        QVERIFY(!page.isNull());
        const double saturation = MeanSaturation(page);
        if (gray)
            QVERIFY2(saturation < 0.01, qPrintable(QString::number(saturation)));
        else
            QVERIFY2(saturation > 0.1, qPrintable(QString::number(saturation)));
    }

    // A modal window that the window manager minimises anyway comes back at once.
    void minimisedComesBack() {
        // The window is minimised after it appears; QTRY waits for the frame to restore it.
        FormTest = new TTestForm;
        FormTest->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormTest));
        FormTest->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!FormTest->isMinimized());
    }

    void menuItems() {
        FormTest = new TTestForm;
        QCOMPARE(FormTest->Schlieen1->text(), QStringLiteral("&Close"));
        QCOMPARE(FormTest->Drucken1->title(), QStringLiteral("&Print"));
        QCOMPARE(FormTest->DarstellunginZwischenablagekopieren1->text(), QStringLiteral("Copy to clipboard"));
        QCOMPARE(FormTest->Ausdrucken1->text(), QStringLiteral("Print window"));
        QCOMPARE(FormTest->Hilfe1->text(), QStringLiteral("&Help"));
        QCOMPARE(FormTest->HelpContext(), 4800);
        // No minimise or maximise button; the close function tells the window manager so (a title bar
        // alone leaves every function to it).
        QVERIFY(!(FormTest->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QVERIFY(FormTest->windowFlags() & Qt::WindowCloseButtonHint);
    }

    // Select all on entry, normalise on leaving, Enter moves on.
    void numberEdits() {
        // Two fields on one mask, with the first holding "12", the decimal sign and "5".
        FormTest = new TTestForm;
        TMaskEdit* edit1 = FormTest->AddMaskEdit(FormTest->AbPanel1, QRect(10, 60, 80, 20));
        TMaskEdit* edit2 = FormTest->AddMaskEdit(FormTest->AbPanel1, QRect(10, 90, 80, 20));
        FormTest->SetUpNumberEdits({edit1, edit2}, QStringLiteral("9999,99;1; "));
        edit1->SetText(QStringLiteral("12") + DecimalSign() + QStringLiteral("5"));
        edit2->SetText(QStringLiteral("1"));
        FormTest->show();
        QApplication::setActiveWindow(FormTest);
        QVERIFY(QTest::qWaitForWindowActive(FormTest));
        edit1->setFocus();
        QTRY_VERIFY(edit1->hasFocus());
        // Entering a field selects its whole text.
        QCOMPARE(edit1->selectedText(), edit1->displayText());
        // Return moves to the next field and leaves the first exactly once. Leaving lays it out as
        // four places and two decimals: "12", sign, "5" becomes two spaces, "12", sign, "50".
        QTest::keyClick(edit1, Qt::Key_Return);
        QTRY_VERIFY(edit2->hasFocus());
        QCOMPARE(FormTest->ExitedEdits, QList<TMaskEdit*>{edit1});
        QCOMPARE(edit1->Text(), QStringLiteral("  12") + DecimalSign() + QStringLiteral("50"));
        QVERIFY(FormTest->isVisible());
    }

    // A button's key acts without moving the focus out of the field: the entry is taken first, so the button
    // reads the number laid out and the results have followed it.
    void buttonKeyTakesTheEntry() {
        // The field holds 1; typing 7 over the selection, then the button's mnemonic while the
        // focus stays in the field. The click handler must already read "   7", sign, "00".
        // Recompute, registered through SetResults, must run once, and NumberEditExit must run
        // once.
        FormTest = new TTestForm;
        TMaskEdit* edit = FormTest->AddMaskEdit(FormTest->AbPanel1, QRect(10, 60, 80, 20));
        FormTest->SetUpNumberEdits({edit}, QStringLiteral("9999,99;1; "));
        edit->SetText(QStringLiteral("1"));
        QPushButton* go = FormTest->AddButton(FormTest->AbPanel1, QStringLiteral("&Go"), QRect(10, 120, 75, 25));
        QString read;
        connect(go, &QPushButton::clicked, FormTest, [&] { read = edit->Text(); });
        int recomputed = 0;
        TSimResults table;
        table.Inputs = {edit};
        table.Recompute = [&] { ++recomputed; };
        FormTest->SetResults(table);
        FormTest->show();
        FormTest->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormTest));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("7"));
        // The mnemonic of "&Go" is Alt+G.
        QTest::keySequence(edit, QKeySequence::mnemonic(go->text()));
        QTRY_VERIFY(!read.isEmpty());
        QVERIFY(edit->hasFocus());
        QCOMPARE(read, QStringLiteral("   7") + DecimalSign() + QStringLiteral("00"));
        QCOMPARE(recomputed, 1);
        QCOMPARE(FormTest->ExitedEdits, QList<TMaskEdit*>{edit});
    }
};

// Creates the application and runs every private slot, with its data rows and cleanup after each.
QTEST_MAIN(TestSimFrame)
#include "tst_simframe.moc"
