// The screen-paced runs of the animated windows: they draw no more often than a screen shows, yet whatever
// event comes during a run (a paint, a click, a timer) meets the picture of the state the run stands in, and
// the picture left after Stop or the end of a run is that of the state it ended in.
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <map>
#include <vector>

#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"
#include "platform/Bitmap.h"
#include "platform/PaintBox.h"
#include "simulations/SimRun.h"
#include "simulations/electricity/AcCircuits.h"
#include "simulations/electricity/CapacitorCharging.h"
#include "simulations/heat/AdiabaticProcess.h"
#include "simulations/heat/BrownianMotion.h"
#include "simulations/heat/IsobaricProcess.h"
#include "simulations/heat/IsochoricProcess.h"
#include "simulations/heat/IsothermalProcess.h"
#include "simulations/heat/MolecularMotion.h"
#include "simulations/oscillations/DampedMotion.h"

namespace {

// How long a run goes before the test stops it: well past the time a run takes to learn its pace.
constexpr int RunMs = 400;
// The interval of the looks at the picture during a run.
constexpr int LookMs = 7;

// Whether what a box shows is the picture its state gives.
using TAgrees = std::function<bool()>;

// A box the painter draws: it agrees when drawing it afresh changes nothing.
TAgrees PainterBox(PaintBox* box) {
    return [box] {
        const QImage shown = box->Picture().copy();
        DrawSimulation(box);
        return box->Picture() == shown;
    };
}

// A box that shows a picture the window keeps.
TAgrees CopyOf(PaintBox* box, const Bitmap& bitmap) {
    return [box, &bitmap] {
        return box->Picture().convertToFormat(QImage::Format_RGB32) ==
               bitmap.Image().convertToFormat(QImage::Format_RGB32);
    };
}

struct TOpened {
    QWidget* Form = nullptr;
    TSimRun* Run = nullptr;
    QPushButton* Start = nullptr;
    bool OpensRunning = false;
    std::vector<TAgrees> Boxes;
};

template <class TForm> TForm* Open(QPointer<TForm>& variable) {
    variable = new TForm;
    return variable.data();
}

template <class TForm> TOpened PainterWindow(QPointer<TForm>& variable) {
    TForm* form = Open(variable);
    return {form, &form->Run, form->Btn_Sim, false, {PainterBox(form->PaintBox2), PainterBox(form->PaintBox5)}};
}

const std::map<QString, std::function<TOpened()>>& Windows() {
    static const std::map<QString, std::function<TOpened()>> windows{
        {QStringLiteral("Brownian motion"),
         [] {
             TBrownianMotionWindow* f = Open(BrownianMotionWindow);
             return TOpened{f,
                            &f->Run,
                            f->Btn_Sim,
                            true,
                            {CopyOf(f->PaintBox2, f->MoleculeBitmap), CopyOf(f->PaintBox5, f->TrackBitmap)}};
         }},
        {QStringLiteral("Molecular motion"),
         [] {
             TMolecularMotionWindow* f = Open(MolecularMotionWindow);
             return TOpened{f, &f->Run, f->Btn_Sim, true, {CopyOf(f->PaintBox2, f->MoleculeBitmap)}};
         }},
        {QStringLiteral("Isochoric process"), [] { return PainterWindow(IsochoricProcessWindow); }},
        {QStringLiteral("Isobaric process"), [] { return PainterWindow(IsobaricProcessWindow); }},
        {QStringLiteral("Isothermal process"), [] { return PainterWindow(IsothermalProcessWindow); }},
        {QStringLiteral("Adiabatic process"), [] { return PainterWindow(AdiabaticProcessWindow); }},
        {QStringLiteral("Capacitor charging and discharging"), [] { return PainterWindow(CapacitorChargingWindow); }},
        {QStringLiteral("Alternating current circuits"), [] { return PainterWindow(AcCircuitsWindow); }},
        {QStringLiteral("Damped oscillation"),
         [] {
             TDampedMotionWindow* f = Open(DampedMotionWindow);
             return TOpened{f, &f->Run, f->Btn_Sim, false, {PainterBox(f->Paintbox2)}};
         }},
    };
    return windows;
}

} // namespace

class TestPacing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        delete CapacitorChargingWindow.data();
        delete BrownianMotionWindow.data();
        delete MolecularMotionWindow.data();
        delete IsochoricProcessWindow.data();
        delete IsobaricProcessWindow.data();
        delete IsothermalProcessWindow.data();
        delete AdiabaticProcessWindow.data();
        delete AcCircuitsWindow.data();
        delete DampedMotionWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void picturesMeetState_data() {
        QTest::addColumn<QString>("window");
        for (const auto& [name, open] : Windows())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Looks at the pictures every few milliseconds while the run goes, and at the first events the run lets
    // through, then stops it and looks once more.
    void picturesMeetState() {
        QFETCH(QString, window);
        const TOpened w = Windows().at(window)();
        int steps = 0, looks = 0, mismatches = 0;
        const auto step = w.Run->Step;
        w.Run->Step = [&] {
            step();
            ++steps;
        };
        const auto agree = [&] {
            bool all = true;
            for (const TAgrees& box : w.Boxes)
                all = box() && all;
            return all;
        };
        const auto start = w.Run->OnStart;
        w.Run->OnStart = [&, start] {
            if (start) start();
            QTimer::singleShot(0, w.Form, [&] {
                ++looks;
                if (!agree()) ++mismatches;
            });
        };
        QElapsedTimer clock;
        bool stopped = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, w.Form, [&] {
            if (!w.Run->Running()) return;
            ++looks;
            if (!agree()) ++mismatches;
            if (clock.elapsed() > RunMs && !stopped) {
                stopped = true;
                w.Start->click();
            }
        });
        const auto begin = [&] {
            clock.start();
            look.start(LookMs);
            if (!w.OpensRunning) w.Start->click();
        };
        // A window that starts its own run does so as it opens; the others start once shown and laid out, so
        // that no late resize meets a look between two passes.
        if (w.OpensRunning) QTimer::singleShot(0, w.Form, begin);
        w.Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.Form));
        if (!w.OpensRunning) QTimer::singleShot(0, w.Form, begin);
        QTRY_VERIFY(looks > 0 && !w.Run->Running());
        look.stop();
        QVERIFY2(steps > 0, qPrintable(window));
        QCOMPARE(mismatches, 0);
        // The picture left after the run is the state it ended in.
        QVERIFY(agree());
        QVERIFY(LastDrawError().isEmpty());
    }
};

QTEST_MAIN(TestPacing)
#include "tst_pacing.moc"
