#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <utility>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "simulations/mechanics/HydraulicMachine.h"
#include "simulations/mechanics/IdealFlow.h"
#include "simulations/mechanics/Pulleys.h"

namespace {

// The colour of the picture at a world point; the scene's plot sits offset pixels into the box.
TColor At(const PaintBox* box, double x, double y, QPoint offset) {
    const int px = int(std::nearbyint((x - XL) / ScaleX + offset.x()));
    const int py = int(std::nearbyint((YO - y) / ScaleY + offset.y()));
    return fromRgb32(box->Picture().pixel(px, py));
}

const QPoint PlotOffset(12, 5);
const QPoint FlowOffset(35, 25);

// Opens the window through the main window's table and runs body on it once it is shown; body ends with the
// window closed. Returns whether the window is gone afterwards.
template <class TForm>
bool OpenAndClose(const QString& name, QPointer<TForm>& form, const std::function<void(TForm*)>& body) {
    QTimer::singleShot(0, [&] {
        if (form) body(form.data());
    });
    return OpenWindow(name, {}) && form.isNull();
}

QStringList Results(const TPulleysWindow* f) {
    return {f->Label7->text(), f->Label10->text(), f->Label5->text(), f->Label12->text()};
}

} // namespace

class TestMachines : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
        BuildMessageTable();
        MessageBoxHook = [this](QMessageBox& box) {
            messages << box.text();
            return box.buttons().value(0);
        };
    }
    void cleanup() {
        delete PulleysWindow.data();
        delete HydraulicMachineWindow.data();
        delete IdealFlowWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();
    }
    void cleanupTestCase() { MessageBoxHook = nullptr; }

    // ---- pulleys

    void pulleys_data() {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("r");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("says"); // the input out of range, empty when there is none
        QTest::newRow("simple") << false << "4" << "10" << QStringList{"100.00 N", "12.00 m", "50.00 N", "24.00 m"}
                                << "";
        QTest::newRow("multiple") << true << "4" << "10" << QStringList{"25.00 N", "48.00 m", "25.00 N", "48.00 m"}
                                  << "";
        // The pulley whose inputs allow no result stays blank and the message names the input; the other one does
        // not depend on it.
        QTest::newRow("r = R") << true << "4" << "20" << QStringList{"25.00 N", "48.00 m", "", ""}
                               << "r must be less than R.";
        QTest::newRow("r = 30 > R = 20") << true << "4" << "30" << QStringList{"25.00 N", "48.00 m", "", ""}
                                         << "r must be less than R.";
        QTest::newRow("n = 0") << true << "0" << "10" << QStringList{"", "", "25.00 N", "48.00 m"}
                               << "n must be at least 1.";
    }
    void pulleys() {
        QFETCH(bool, multiple);
        QFETCH(QString, n);
        QFETCH(QString, r);
        QFETCH(QString, says);
        EnsureForm(PulleysWindow);
        QCOMPARE(PulleysWindow->windowTitle(), QStringLiteral("Pulleys"));
        QCOMPARE(PulleysWindow->HelpContext(), 5900);
        (multiple ? PulleysWindow->RadioButton2 : PulleysWindow->RadioButton1)->click();
        PulleysWindow->Ed_3->SetText(n);
        PulleysWindow->Ed_4->SetText(r);
        PulleysWindow->Btn_Ebene_Berechnen->click();
        QTEST(Results(PulleysWindow), "results");
        if (says.isEmpty()) {
            QVERIFY(messages.isEmpty());
        } else {
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains(QStringLiteral("There is no result for these values.")) &&
                         messages[0].contains(says),
                     qPrintable(messages[0]));
        }
        QVERIFY(LastDrawError().isEmpty());
    }

    void pulleyModes() {
        EnsureForm(PulleysWindow);
        // One heading text at opening and after mode changes.
        QCOMPARE(PulleysWindow->Label1->text(), QStringLiteral("Fixed pulley"));
        QCOMPARE(PulleysWindow->Label4->text(), QStringLiteral("Movable pulley"));
        PulleysWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(PulleysWindow));
        QVERIFY(!PulleysWindow->Ed_3->isVisible());
        PulleysWindow->Btn_Ebene_Berechnen->click();
        QCOMPARE(PulleysWindow->Label7->text(), QStringLiteral("100.00 N"));
        // A mode switch clears the results and brings the fields for n, r and R beside their texts.
        PulleysWindow->RadioButton2->click();
        QCOMPARE(PulleysWindow->Label7->text(), QString());
        QCOMPARE(PulleysWindow->Label1->text(), QStringLiteral("Compound pulley"));
        QCOMPARE(PulleysWindow->Label4->text(), QStringLiteral("Differential pulley"));
        QVERIFY(PulleysWindow->Ed_3->isVisible() && PulleysWindow->Ed_4->isVisible() &&
                PulleysWindow->Ed_5->isVisible());
        QCOMPARE(PulleysWindow->Ed_3->pos(), QPoint(190, 93));
        QCOMPARE(PulleysWindow->Ed_4->pos(), QPoint(376, 78));
        QCOMPARE(PulleysWindow->Ed_5->pos(), QPoint(376, 108));
        // The two fixed wheels' yellow, 25 px left of the axis of the compound pulley.
        DrawSimulation(PulleysWindow->PaintBox2);
        QCOMPARE(At(PulleysWindow->PaintBox2, 5 - 25 * ScaleX, 14.5, PlotOffset), clYellow);
        PulleysWindow->RadioButton1->click();
        QCOMPARE(PulleysWindow->Label1->text(), QStringLiteral("Fixed pulley"));
        QVERIFY(!PulleysWindow->Ed_3->isVisible());
    }

    // Each result stands whole in the "Results" box: beside its caption while it fits there, else on the line below
    // it, the rows after it and the box's bottom moved down, clear of the buttons under the box.
    void pulleyResultRows_data() {
        QTest::addColumn<QStringList>("fields"); // F2, s, n, r, R
        QTest::addColumn<QList<bool>>("below");  // the four values: on the line below their captions
        QTest::newRow("defaults") << QStringList{"100", "12", "4", "10", "20"}
                                  << QList<bool>{false, false, false, false};
        // d = n s = 9999899900.00 m
        QTest::newRow("most strands, longest way")
            << QStringList{"99999.999", "99999.999", "99999", "10", "20"} << QList<bool>{false, true, false, false};
        // d = 2 R s / (R - r) = 1.99999998142E13 m
        QTest::newRow("radii a step apart") << QStringList{"99999.999", "99999.999", "99999", "99999.998", "99999.999"}
                                            << QList<bool>{false, true, false, true};
    }
    void pulleyResultRows() {
        QFETCH(QStringList, fields);
        QFETCH(QList<bool>, below);
        EnsureForm(PulleysWindow);
        TPulleysWindow* f = PulleysWindow;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->RadioButton2->click();
        const QList<TMaskEdit*> edits{f->Ed_1, f->Ed_2, f->Ed_3, f->Ed_4, f->Ed_5};
        for (int i = 0; i < edits.size(); ++i)
            edits[i]->SetText(fields[i]);
        NormalizeMaskEdits(edits);
        f->Btn_Ebene_Berechnen->click();
        QVERIFY(messages.isEmpty());
        const QList<std::pair<QLabel*, QLabel*>> rows{
            {f->Label8, f->Label7}, {f->Label9, f->Label10}, {f->Label6, f->Label5}, {f->Label11, f->Label12}};
        // Each line below the one before it: a heading, a caption, a value on a line of its own.
        const QRect room = f->GroupBox3->contentsRect();
        int above = f->Label1->geometry().bottom();
        for (int i = 0; i < rows.size(); ++i) {
            const auto& [caption, value] = rows[i];
            const QString what = caption->text() + u' ' + value->text();
            if (i == 2) {
                QVERIFY2(f->Label4->y() > above, qPrintable(what));
                above = f->Label4->geometry().bottom();
            }
            QVERIFY2(!value->text().isEmpty(), qPrintable(what));
            QVERIFY2(caption->y() > above, qPrintable(what));
            const QRect text(value->pos(),
                             QSize(value->fontMetrics().horizontalAdvance(value->text()), value->height()));
            QVERIFY2(room.contains(text), qPrintable(what));
            if (below[i]) {
                QCOMPARE(value->x(), caption->x());
                QVERIFY2(value->y() > caption->geometry().bottom(), qPrintable(what));
            } else {
                QCOMPARE(value->y(), caption->y());
                QVERIFY2(value->x() > caption->geometry().right(), qPrintable(what));
            }
            above = value->geometry().bottom();
        }
        // The box ends above the buttons of its panel.
        QVERIFY(f->GroupBox3->geometry().bottom() < f->Btn_Ebene_Berechnen->y());
        if (!below.contains(true)) QCOMPARE(f->GroupBox3->height(), 170);
    }

    // The pulls are drawn at one scale from the fields, anew at Calculate: with n = 2 the compound pulley's 50 N pull
    // is twice as long as the differential pulley's 25 N; a pulley whose inputs give no force has no pull of the
    // scale.
    void pulleyPullsAtOneScale_data() {
        QTest::addColumn<QString>("n");
        QTest::addColumn<QList<double>>("newtons");
        QTest::newRow("n = 2") << "2" << QList<double>{50, 25};
        QTest::newRow("n = 4") << "4" << QList<double>{25, 25};
        QTest::newRow("n = 0") << "0" << QList<double>{25};
    }
    void pulleyPullsAtOneScale() {
        QFETCH(QString, n);
        QFETCH(QList<double>, newtons);
        EnsureForm(PulleysWindow);
        PulleysWindow->RadioButton2->click();
        PulleysWindow->Ed_3->SetText(n);
        PulleysWindow->TakeNumberEntry(PulleysWindow->Ed_3);
        PulleysWindow->Btn_Ebene_Berechnen->click();
        messages.clear();
        const std::vector<DrawnForce>& pulls = DrawnForces();
        QCOMPARE(int(pulls.size()), newtons.size());
        double pixelsPerNewton = 0;
        for (int i = 0; i < newtons.size(); ++i) {
            QCOMPARE(pulls[i].Newtons, newtons[i]);
            const double length = std::hypot(pulls[i].To.x() - pulls[i].From.x(), pulls[i].To.y() - pulls[i].From.y());
            if (i == 0) pixelsPerNewton = length / newtons[i];
            QVERIFY2(std::abs(length - pixelsPerNewton * newtons[i]) <= 2, qPrintable(QString::number(length)));
        }
    }

    // The compound pulley shows the n strands that carry the load: counted as the rope lines a row between the two
    // blocks crosses. More strands than fit are drawn as the most that fit, of n's parity, with an ellipsis between.
    void compoundPulleyShowsItsStrands_data() {
        QTest::addColumn<QString>("n");
        QTest::addColumn<int>("strands");
        QTest::addColumn<bool>("ellipsis");
        for (int n = 1; n <= 8; ++n)
            QTest::addRow("n = %d", n) << QString::number(n) << n << false;
        QTest::newRow("n = 9") << "9" << 7 << true;
        QTest::newRow("n = 40") << "40" << 8 << true;
    }
    void compoundPulleyShowsItsStrands() {
        QFETCH(QString, n);
        QFETCH(int, strands);
        QFETCH(bool, ellipsis);
        EnsureForm(PulleysWindow);
        PulleysWindow->RadioButton2->click();
        PulleysWindow->Ed_3->SetText(n);
        PulleysWindow->TakeNumberEntry(PulleysWindow->Ed_3);
        PulleysWindow->Ed_3Exit();
        const QImage picture = PulleysWindow->PaintBox2->Picture();
        const auto column = [](double x) { return int(std::nearbyint((x - XL) / ScaleX + PlotOffset.x())); };
        const auto row = [](double y) { return int(std::nearbyint((YO - y) / ScaleY + PlotOffset.y())); };
        // Between the blocks: below the fixed sheaves (axle at 14.5, 30 px) and above the movable ones (at 5.1).
        const int axis = column(5);
        const int upper = row(14.5) + 36, lower = row(5.1) - 36;
        const auto crossings = [&](int y) {
            int lines = 0;
            bool inLine = false;
            for (int x = axis - 34; x <= axis + 34; ++x) {
                const bool black = fromRgb32(picture.pixel(x, y)) == clBlack;
                if (black && !inLine) ++lines;
                inLine = black;
            }
            return lines;
        };
        QCOMPARE(crossings(upper + (lower - upper) / 4), strands);
        QCOMPARE(crossings(lower - (lower - upper) / 4), strands);
        bool dots = false;
        for (int y = upper + (lower - upper) / 3; y <= lower - (lower - upper) / 3; ++y)
            for (int x = axis - 8; x <= axis + 8; ++x)
                dots = dots || fromRgb32(picture.pixel(x, y)) == clBlack;
        QCOMPARE(dots, ellipsis);
    }

    // No number in a field: message 29, no results. No strands: no compound result, and message 29 names n; the
    // differential pulley's result does not depend on n: (R - r) F2 / (2R) = 25 N, 2R s / (R - r) = 48 m.
    void pulleyBadInput() {
        EnsureForm(PulleysWindow);
        PulleysWindow->RadioButton2->click();
        PulleysWindow->Ed_2->SetText(QString());
        PulleysWindow->Btn_Ebene_Berechnen->click();
        QCOMPARE(messages, QStringList{QStringLiteral("There is no result for these values.")});
        QCOMPARE(Results(PulleysWindow), (QStringList{"", "", "", ""}));
        messages.clear();
        PulleysWindow->Ed_2->SetText(QStringLiteral("12"));
        PulleysWindow->Ed_3->SetText(QStringLiteral("0"));
        PulleysWindow->Btn_Ebene_Berechnen->click();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("n must be at least 1.")), qPrintable(messages[0]));
        messages.clear();
        QCOMPARE(Results(PulleysWindow), (QStringList{"", "", "25.00 N", "48.00 m"}));
        // Leaving n empty gives 2.
        PulleysWindow->Ed_3->SetText(QString());
        PulleysWindow->Ed_3Exit();
        PulleysWindow->Btn_Ebene_Berechnen->click();
        QCOMPARE(PulleysWindow->Label7->text(), QStringLiteral("50.00 N"));
    }

    // Close radii: R - r is taken from the radii as typed, so d = 2 R s / (R - r) keeps its digits (worked out
    // in exact decimals: 2 * 99999.999 * 1000 / 0.001; the doubles' difference gave 200000000142.04).
    void differentialPulleyCloseRadii_data() {
        QTest::addColumn<QString>("F");
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("r");
        QTest::addColumn<QString>("R");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("R - r = 0.001 at 99999.999")
            << "99999.999" << "1000" << "99999.998" << "99999.999"
            << QStringList{"25000.00 N", "4000.00 m", "0.00 N", "199999998000.00 m"};
        // 2 * 99999.999 * 12.5 / 0.001 (doubles: 2500000001.78)
        QTest::newRow("s = 12.5") << "99999.999" << "12.5" << "99999.998" << "99999.999"
                                  << QStringList{"25000.00 N", "50.00 m", "0.00 N", "2499999975.00 m"};
        // 2 * 54321.002 * 3.3 / 0.001 (doubles: 358518611.82)
        QTest::newRow("R - r = 0.001 at 54321") << "100" << "3.3" << "54321.001" << "54321.002"
                                                << QStringList{"25.00 N", "13.20 m", "0.00 N", "358518613.20 m"};
    }
    void differentialPulleyCloseRadii() {
        QFETCH(QString, F);
        QFETCH(QString, s);
        QFETCH(QString, r);
        QFETCH(QString, R);
        EnsureForm(PulleysWindow);
        PulleysWindow->RadioButton2->click();
        PulleysWindow->Ed_1->SetText(F);
        PulleysWindow->Ed_2->SetText(s);
        PulleysWindow->Ed_4->SetText(r);
        PulleysWindow->Ed_5->SetText(R);
        PulleysWindow->Btn_Ebene_Berechnen->click();
        QTEST(Results(PulleysWindow), "results");
        QVERIFY(messages.isEmpty());
    }

    // What the rope or chain saves in force it costs in distance: F1 d = F2 s.
    void pulleyWork() {
        const double F2 = 120, s = 3;
        const TPulleyPair simple = SimplePulleys(F2, s);
        QCOMPARE(simple.Force1 * simple.Distance1, F2 * s);
        QCOMPARE(simple.Force2 * simple.Distance2, F2 * s);
        for (const int n : {1, 2, 3, 6})
            for (const auto& [r, R] : {std::pair{10.0, 20.0}, std::pair{5.0, 6.0}, std::pair{1.0, 30.0}}) {
                const auto p = MultiplePulleys(F2, s, n, r, R);
                QVERIFY(p);
                QVERIFY(std::abs(p->Force1 * p->Distance1 - F2 * s) < 1e-9);
                QVERIFY(std::abs(p->Force2 * p->Distance2 - F2 * s) < 1e-9);
                QVERIFY(std::abs(p->Force2 - (R - r) * F2 / (2 * R)) < 1e-12);
            }
        QVERIFY(!MultiplePulleys(F2, s, 0, 10, 20));
        QVERIFY(!MultiplePulleys(F2, s, 4, 20, 20));
        QVERIFY(!CompoundPulley(F2, s, 0) && DifferentialPulley(F2, s, 10, 20));
        QVERIFY(CompoundPulley(F2, s, 4) && !DifferentialPulley(F2, s, 20, 20));
    }

    // ---- hydraulic machine

    void hydraulicDefaultsRun() {
        EnsureForm(HydraulicMachineWindow);
        QCOMPARE(HydraulicMachineWindow->windowTitle(), QStringLiteral("Hydraulic machine"));
        QCOMPARE(HydraulicMachineWindow->HelpContext(), 4500);
        QCOMPARE(HydraulicMachineWindow->Label6->text(), QStringLiteral("1962.00 N"));
        QCOMPARE(HydraulicMachineWindow->Label7->text(), QStringLiteral("1962.00 N"));
        QCOMPARE(HydraulicMachineWindow->Label5->text(), QStringLiteral("392.40 N/cm²"));
        QCOMPARE(HydraulicMachineWindow->Label8->text(), QStringLiteral("654.00 N/cm²"));
        QCOMPARE(HydraulicMachineWindow->Label16->text(), QStringLiteral("5.0 cm²"));
        QCOMPARE(PistonWidth1, 1.25);
        QCOMPARE(PistonWidth2, 0.75);
        HydraulicMachineWindow->Run.PauseMs = 0;
        QList<double> shifts;
        const auto step = HydraulicMachineWindow->Run.Step;
        HydraulicMachineWindow->Run.Step = [&] {
            step();
            shifts << PistonShift;
            // Equal volumes leave and enter the cylinders: A1 s1 = A2 s2.
            QVERIFY(std::abs(5.0 * PistonShift - 3.0 * PistonShift2) < 1e-12);
        };
        HydraulicMachineWindow->Btn_Sim->click();
        // The right piston (3 cm²) is under the higher pressure: it sinks 0.01 per frame, 1.5 in all; the left one
        // (5 cm²) rises 3 / 5 of that, 0.9.
        QCOMPARE(shifts.size(), 150);
        QVERIFY(std::abs(shifts.first() - 0.006) < 1e-12);
        QVERIFY(std::abs(shifts.last() - 0.9) < 1e-12);
        QVERIFY(std::abs(PistonShift2 - 1.5) < 1e-12);
        QVERIFY(HydraulicMachineWindow->ScrollBar1->isEnabled());
        QVERIFY(HydraulicMachineWindow->bsSkinButton1->isEnabled());
        QVERIFY(LastDrawError().isEmpty());
        // The left piston (x -6.25 .. -3.75) now stands at 5.4 .. 6.15, the right one (3.25 .. 6.75) at 3.0 .. 3.75,
        // in the window's units; the picture, at one scale, draws each height 2.25 world units high.
        QVERIFY(qFuzzyCompare(ScaleX, ScaleY));
        constexpr double rise = 2.25;
        QCOMPARE(At(HydraulicMachineWindow->PaintBox2, -6.0, rise * 6.0, PlotOffset), clYellow);
        QVERIFY(At(HydraulicMachineWindow->PaintBox2, -6.0, rise * 6.4, PlotOffset) != clYellow);
        QCOMPARE(At(HydraulicMachineWindow->PaintBox2, 6.5, rise * 3.4, PlotOffset), clYellow);

        HydraulicMachineWindow->bsSkinButton1->click();
        QCOMPARE(PistonShift, 0.0);
        QCOMPARE(PistonShift2, 0.0);
        QVERIFY(!HydraulicMachineWindow->bsSkinButton1->isEnabled());
    }

    void hydraulicDirection_data() {
        QTest::addColumn<int>("a1");
        QTest::addColumn<int>("a2");
        QTest::addColumn<int>("m1");
        QTest::addColumn<int>("m2");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("last");
        QTest::addColumn<double>("last2");
        QTest::addColumn<QString>("p1");
        QTest::addColumn<QString>("p2");
        // 200 / 5.0 = 120 / 3.0: balanced, though the quotients of the weights differ in the last bit.
        QTest::newRow("balanced") << 50 << 30 << 200 << 120 << 0 << 0.0 << 0.0 << "392.40 N/cm²"
                                  << "392.40 N/cm²";
        // The small left piston sinks 1.5, the right one, five times as large, rises 0.3.
        QTest::newRow("left higher") << 20 << 100 << 300 << 100 << 150 << -1.5 << -0.3 << "1471.50 N/cm²"
                                     << "98.10 N/cm²";
    }
    void hydraulicDirection() {
        QFETCH(int, a1);
        QFETCH(int, a2);
        QFETCH(int, m1);
        QFETCH(int, m2);
        QFETCH(int, steps);
        QFETCH(double, last);
        QFETCH(double, last2);
        EnsureForm(HydraulicMachineWindow);
        HydraulicMachineWindow->ScrollBar1->setValue(a1);
        HydraulicMachineWindow->ScrollBar2->setValue(a2);
        HydraulicMachineWindow->ScrollBar3->setValue(m1);
        HydraulicMachineWindow->ScrollBar4->setValue(m2);
        QTEST(HydraulicMachineWindow->Label5->text(), "p1");
        QTEST(HydraulicMachineWindow->Label8->text(), "p2");
        HydraulicMachineWindow->Run.PauseMs = 0;
        int seen = 0;
        const auto step = HydraulicMachineWindow->Run.Step;
        HydraulicMachineWindow->Run.Step = [&] {
            step();
            ++seen;
        };
        HydraulicMachineWindow->Btn_Sim->click();
        QCOMPARE(seen, steps);
        QVERIFY(std::abs(PistonShift - last) < 1e-12);
        QVERIFY(std::abs(PistonShift2 - last2) < 1e-12);
    }

    // At balance F1 / A1 = F2 / A2; the side of the higher pressure sinks.
    void hydraulicBalance() {
        for (const int a1 : {20, 30, 50, 100})
            for (const int a2 : {20, 40, 60, 100})
                for (const int m1 : {100, 150, 300}) {
                    const int m2 = m1 * a2 / a1;
                    if (m2 < 100 || m2 > 300 || m2 * a1 != m1 * a2) continue;
                    const THydraulicPress h = HydraulicPress(a1, a2, m1, m2);
                    QCOMPARE(h.Direction, 0);
                    QVERIFY(std::abs(h.P1 - h.P2) < 1e-9);
                    QCOMPARE(HydraulicPress(a1, a2, m1, m2 + 1).Direction, 1);
                    QCOMPARE(HydraulicPress(a1, a2, m1 + 1, m2).Direction, -1);
                }
    }

    // ---- ideal flow

    void idealFlowLabels_data() {
        QTest::addColumn<int>("d2");
        QTest::addColumn<QStringList>("labels"); // v2, p2, dp, vh1, ph1, vh2, ph2, th
        QTest::newRow("defaults") << 95 << QStringList{"100.00 cm/s", "45000.00 N/m²", "40000.00 N/m²", "412.84 cm",
                                                       "50.97 cm",    "5.10 cm",       "458.72 cm",     "463.81 cm"};
        QTest::newRow("d2 = d1") << 55 << QStringList{"900.00 cm/s", "5000.00 N/m²", "0.00 N/m²", "412.84 cm",
                                                      "50.97 cm",    "412.84 cm",    "50.97 cm",  "463.81 cm"};
    }
    void idealFlowLabels() {
        QFETCH(int, d2);
        EnsureForm(IdealFlowWindow);
        QCOMPARE(IdealFlowWindow->windowTitle(), QStringLiteral("Ideal flow"));
        QCOMPARE(IdealFlowWindow->HelpContext(), 4600);
        IdealFlowWindow->ScrollBar2->setValue(d2);
        const QStringList shown{IdealFlowWindow->Label23->text(), IdealFlowWindow->Label27->text(),
                                IdealFlowWindow->Label31->text(), IdealFlowWindow->Label7->text(),
                                IdealFlowWindow->Label9->text(),  IdealFlowWindow->Label13->text(),
                                IdealFlowWindow->Label11->text(), IdealFlowWindow->Label17->text()};
        QTEST(shown, "labels");
        QCOMPARE(IdealFlowWindow->Label16->text(), QStringLiteral("2.0 cm"));
        QCOMPARE(FlowDiameter1, 2.0);
        QCOMPARE(FlowDiameter2, d2 / 10.0 - 3.5);
        QVERIFY(std::abs(TotalHead - 463.8124) < 1e-3);
    }

    // Each standpipe stands at its own pressure head on the picture's scale (1 world unit per 100 cm above the
    // break level 11): at the defaults ph1 = 50.97 cm and ph2 = 458.72 cm, 407.75 cm apart; the end tube at the
    // total head. The density shows the decimal sign of every other number.
    void idealFlowStandpipes_data() {
        QTest::addColumn<int>("d2");
        QTest::addColumn<double>("ph1");
        QTest::addColumn<double>("ph2");
        QTest::newRow("defaults") << 95 << 50.97 << 458.72;
        QTest::newRow("d2 = d1") << 55 << 50.97 << 50.97;
    }
    void idealFlowStandpipes() {
        QFETCH(int, d2);
        QFETCH(double, ph1);
        QFETCH(double, ph2);
        EnsureForm(IdealFlowWindow);
        QCOMPARE(IdealFlowWindow->GroupBox1->title(), QStringLiteral("Pre-settings"));
        // The close button in the corner of the Results box lies on top and takes the clicks.
        QWidget* panel = IdealFlowWindow->bsSkinButton2->parentWidget();
        QCOMPARE(panel->childAt(IdealFlowWindow->bsSkinButton2->geometry().center()), IdealFlowWindow->bsSkinButton2);
        QCOMPARE(IdealFlowWindow->Label2->text(), QStringLiteral("ρ: 1.0 g/cm³"));
        IdealFlowWindow->ScrollBar2->setValue(d2);
        DrawSimulation(IdealFlowWindow->Paintbox2);
        const double margin = 0.3;
        // Places along the pipe in the window's units are drawn 3 world units apart: the heads at one scale.
        QVERIFY(qFuzzyCompare(ScaleX, ScaleY));
        constexpr double along = 3;
        for (const auto& [x, head] : {std::pair{-5.0, ph1}, std::pair{6.0, ph2}, std::pair{9.0, 463.81}}) {
            const double level = 11 + head / 100;
            QCOMPARE(At(IdealFlowWindow->Paintbox2, along * x, level - margin, FlowOffset), clBlue);
            QVERIFY2(At(IdealFlowWindow->Paintbox2, along * x, level + margin, FlowOffset) != clBlue,
                     qPrintable(QString::number(x)));
        }
    }

    // The markers move in the ratio of the speeds: a unit in the narrow pipe, (d1 / d2)² = v2 / v1 in the wide one;
    // through the cone their speed goes over from the one to the other.
    void idealFlowMarkers_data() {
        QTest::addColumn<double>("d2");
        QTest::newRow("defaults") << 6.0;
        QTest::newRow("d2 = d1") << 2.0;
        QTest::newRow("widest") << 7.0;
    }
    void idealFlowMarkers() {
        QFETCH(double, d2);
        const double ratio = IdealFlow(2, d2, 5000, 900).V2 / 900;
        const double travel = 3.25, dt = 1e-6;
        const auto before = FlowMarkerPositions(travel, 2, d2);
        const auto after = FlowMarkerPositions(travel + dt, 2, d2);
        for (size_t i = 1; i <= 20; ++i) {
            const double speed = (after[i] - before[i]) / dt;
            const double x = before[i];
            if (i <= 8) {
                QVERIFY(x >= -10 && x < -2);
                QVERIFY(std::abs(speed - 1) < 1e-6);
            } else if (i <= 12) {
                // The local speed v1 (d1 / d)² with d growing linearly through the cone.
                QVERIFY(x >= -2 && x < 2);
                const double d = 2 + (d2 - 2) * (x + 2) / 4;
                QVERIFY2(std::abs(speed - 4 / (d * d)) < 1e-5, qPrintable(QString::number(x)));
            } else {
                QVERIFY(x >= 2 && x < 10);
                QVERIFY(std::abs(speed - ratio) < 1e-6);
            }
        }
        // Eight a unit apart in each pipe.
        QVERIFY(std::abs(std::fmod(before[2] - before[1] + 8, 8) - 1) < 1e-9);
        QVERIFY(std::abs(std::fmod(before[14] - before[13] + 8, 8) - 1) < 1e-9);
    }

    // Continuity and Bernoulli: A v and p + rho v² / 2 are the same in both sections.
    void idealFlowLaws() {
        for (const double d2 : {2.0, 3.5, 7.0})
            for (const double p1 : {1.0, 5000.0, 10000.0})
                for (const double v1 : {1.0, 450.0, 1000.0}) {
                    const TIdealFlow f = IdealFlow(2, d2, p1, v1);
                    QVERIFY(std::abs(f.V2 * d2 * d2 - v1 * 2 * 2) < 1e-9 * v1);
                    const double v1m = v1 / 100, v2m = f.V2 / 100;
                    QVERIFY(std::abs((p1 + 1000 * v1m * v1m / 2) - (f.P2 + 1000 * v2m * v2m / 2)) < 1e-6);
                    QVERIFY(std::abs(f.PressureHead2 + f.VelocityHead2 - f.TotalHead) < 1e-9);
                }
    }

    // ---- opening from the menu, running, closing with Esc

    void hydraulicEscDuringRun() {
        int seen = 0;
        QVERIFY(OpenAndClose<THydraulicMachineWindow>(QStringLiteral("DruckinFlssigkeiten1"), HydraulicMachineWindow,
                                                      [&](THydraulicMachineWindow* f) {
                                                          f->ScrollBar3->setValue(150);
                                                          QTimer escape;
                                                          QObject::connect(&escape, &QTimer::timeout, [&] {
                                                              if (PistonShift > 0.025) {
                                                                  seen = int(std::nearbyint(PistonShift * 100));
                                                                  QTest::keyClick(f, Qt::Key_Escape);
                                                              }
                                                          });
                                                          escape.start(0);
                                                          f->Btn_Sim->click();
                                                      }));
        QVERIFY(seen >= 3 && seen < 150);
    }

    void flowAnimatesUntilEsc() {
        double moved = 0;
        QVERIFY(
            OpenAndClose<TIdealFlowWindow>(QStringLiteral("IdealeStrmung1"), IdealFlowWindow, [&](TIdealFlowWindow* f) {
                f->ScrollBar2->setValue(70);
                // The run starts from the event loop after the first paint; the watch lives with the window.
                auto* escape = new QTimer(f);
                QObject::connect(escape, &QTimer::timeout, [&moved, f, escape] {
                    if (f->FlowRunning() && FlowMarkers[1] > -9.65) {
                        moved = FlowMarkers[1] + 10;
                        escape->stop();
                        QTest::keyClick(f, Qt::Key_Escape);
                    }
                });
                escape->start(1);
            }));
        QVERIFY2(moved > 0.3, qPrintable(QString::number(moved)));
        QVERIFY(LastDrawError().isEmpty());
    }

    void pulleysFromMenu() {
        QVERIFY(OpenAndClose<TPulleysWindow>(QStringLiteral("Flaschenzug1"), PulleysWindow, [](TPulleysWindow* f) {
            f->RadioButton2->click();
            f->Btn_Ebene_Berechnen->click();
            QCOMPARE(f->Label5->text(), QStringLiteral("25.00 N"));
            QTest::keyClick(f, Qt::Key_Escape);
        }));
    }

private:
    QStringList messages;
};

QTEST_MAIN(TestMachines)
#include "tst_machines.moc"
