#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>
#include <vector>

#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "frame/global.h"
#include "frame/start.h"
#include "painter/darstellen.h"
#include "simulations/mechanics/Unit6.h"

namespace {

QString Fixed(double value, int decimals) {
    return FixedText(value, 12, decimals, QChar('.'));
}

// Opens the window through the main window's table; inside, `during` runs with the open window (it may
// start a run), then Esc closes it. True when the window opened and is gone afterwards.
template <class TForm>
bool OpenAndEsc(const QString& name, QPointer<TForm>& form, const std::function<void(TForm*)>& during) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QPointer<TForm> window = form;
        if (!window) return;
        seen = true;
        during(window);
        if (window) QTest::keyClick(window, Qt::Key_Escape);
    });
    if (!OpenWindow(name, {})) return false;
    return seen && form.isNull();
}

// Starts the run with the button and, from inside the loop, calls `step` after each pass until it returns
// true (then it presses Esc, closing the window during the run) or the run ends.
template <class TForm> void RunUntil(TForm* window, const std::function<bool()>& done) {
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (window && window->Btn_Sim->text() == TSimRun::StopCaption && done()) QTest::keyClick(window, Qt::Key_Escape);
    });
    watcher.start(0);
    window->Btn_Sim->click();
    watcher.stop();
}

} // namespace

class TestMotion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        delete Form6.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DecimalComma = false;
        SimStopped = true;
    }

    // ---- uniform motion

    void uniformDefaults() {
        EnsureForm(Form6);
        QCOMPARE(Form6->Label6->text(), QStringLiteral("0.20 m/s²"));
        QCOMPARE(Form6->Label4->text(), QStringLiteral("8.0 m/s"));
        QCOMPARE(Form6->Label3->text(), QStringLiteral("0 m"));
        QCOMPARE(BodyX1, -10.0);
        QVERIFY(SimStopped);
        QVERIFY(!Form6->bsSkinButton1->isEnabled());
        delete Form6.data();
        DecimalComma = true;
        EnsureForm(Form6);
        QCOMPARE(Form6->Label6->text(), QStringLiteral("0,20 m/s²"));
    }

    void uniformStartPosition_data() {
        QTest::addColumn<bool>("uniform");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("unit");
        QTest::newRow("uniform") << true << "22 m" << " m/s";
        QTest::newRow("accelerated") << false << "220 m" << " m/s²";
    }
    void uniformStartPosition() {
        QFETCH(bool, uniform);
        QFETCH(QString, position);
        QFETCH(QString, unit);
        EnsureForm(Form6);
        (uniform ? Form6->RadioButton1 : Form6->RadioButton2)->setChecked(true);
        Form6->Scr_Weg->setValue(11);
        QCOMPARE(Form6->Label3->text(), position);
        QVERIFY(Form6->Label6->text().endsWith(unit));
        QCOMPARE(BodyX2, -1.0);
        QCOMPARE(Form6->Scr_V1->isVisible(), !uniform && Form6->isVisible());
        QCOMPARE(Form6->Label5->text(), uniform ? QStringLiteral("Velocity v:") : QStringLiteral("Acceleration a:"));
    }

    // One pass: the car runs from -10 to 2 past its end mark; uniform steps are equal, accelerated steps
    // grow by the same amount each pass (constant acceleration).
    void uniformRun_data() {
        QTest::addColumn<bool>("uniform");
        QTest::newRow("uniform") << true;
        QTest::newRow("accelerated") << false;
    }
    void uniformRun() {
        QFETCH(bool, uniform);
        EnsureForm(Form6);
        (uniform ? Form6->RadioButton1 : Form6->RadioButton2)->setChecked(true);
        Form6->Scr_Weg->setValue(3);
        Form6->Run.PauseMs = 0;
        std::vector<double> xs;
        const auto step = Form6->Run.Step;
        Form6->Run.Step = [&] {
            step();
            xs.push_back(BodyX1);
            QVERIFY(!Form6->Scr_Weg->isEnabled());
        };
        Form6->Btn_Sim->click();
        QVERIFY(xs.size() > 10);
        QVERIFY(xs.back() >= 10 - 3 + 2);
        QVERIFY(xs[xs.size() - 2] < 10 - 3 + 2);
        const double first = xs[1] - xs[0];
        for (size_t i = 2; i < xs.size(); ++i) {
            const double d = xs[i] - xs[i - 1];
            const double expected = uniform ? first : first + 0.001 * double(i - 1);
            QVERIFY2(std::abs(d - expected) < 1e-9, qPrintable(QString::number(i)));
        }
        QCOMPARE(Form6->Btn_Sim->text(), TSimRun::StartCaption);
        QVERIFY(Form6->Scr_Weg->isEnabled());
        QVERIFY(Form6->bsSkinButton1->isEnabled());
        // Origin puts the car back and the end mark by the start position.
        Form6->bsSkinButton1->click();
        QCOMPARE(BodyX1, -10.0);
        QCOMPARE(BodyX2, 7.0);
        QVERIFY(SimStopped);
    }

    // No speed: Start does not move the car.
    void uniformStandsWithoutSpeed() {
        EnsureForm(Form6);
        Form6->Scr_V2->setValue(0);
        int steps = 0;
        Form6->Run.Step = [&] { ++steps; };
        Form6->Btn_Sim->click();
        QCOMPARE(steps, 0);
        QCOMPARE(Form6->Btn_Sim->text(), TSimRun::StartCaption);
        QCOMPARE(BodyX1, -10.0);
    }

    // Repeat mode runs pass after pass; Esc during the run closes the window.
    void uniformRepeatAndEsc() {
        int passesSeen = 0;
        QVERIFY(OpenAndEsc<TForm6>(QStringLiteral("GleichfrmigeBewegung1"), Form6, [&](TForm6* w) {
            w->CheckBox1->setChecked(true);
            w->RadioButton1->setChecked(true);
            w->Scr_V2->setValue(100); // 0.5 per pass: a pass takes 44 passes
            w->Run.PauseMs = 0;
            double last = -100;
            RunUntil(w, [&] {
                if (BodyX1 < last) ++passesSeen;
                last = BodyX1;
                return passesSeen >= 2;
            });
        }));
        QVERIFY(passesSeen >= 2);
    }
};

QTEST_MAIN(TestMotion)
#include "tst_motion.moc"
