#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

#include "../PictureTextCheck.h"
#include "TextMarks.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "platform/PaintBox.h"
#include "simulations/mechanics/BeamBalance.h"
#include "simulations/mechanics/BuoyantForce.h"
#include "simulations/mechanics/FourStrokeEngine.h"
#include "simulations/mechanics/HookesLaw.h"
#include "simulations/mechanics/HydraulicMachine.h"
#include "simulations/mechanics/IdealFlow.h"
#include "simulations/mechanics/InclinedPlane.h"
#include "simulations/mechanics/LeverLaw.h"

namespace {

// Pixels the inclined plane's friction arrow runs under the plane's surface, off the block's lower edge.
constexpr double FrictionDepthPx = 7;

QString Fixed(double value, int decimals) {
    return FixedText(value, 12, decimals, QChar('.'));
}

// The colour of the picture at a world point; the scene's plot sits offset pixels into the box.
TColor At(const PaintBox* box, double x, double y, QPoint offset, int rowShift = 0) {
    const int px = int(std::nearbyint((x - XL) / ScaleX + offset.x()));
    const int py = int(std::nearbyint((YO - y) / ScaleY + offset.y())) + rowShift;
    return fromRgb32(box->Picture().pixel(px, py));
}

// The colour at a world point or one pixel above or below it (a thin line on a half-pixel row).
bool NearColor(const PaintBox* box, double x, double y, QPoint offset, TColor color) {
    for (const int dy : {-1, 0, 1})
        if (At(box, x, y, offset, dy) == color) return true;
    return false;
}

// Plot offsets of the scenes: PlotLeft and PlotTop - 20, or none.
const QPoint StaticsOffset(12, 5);
const QPoint NoOffset(0, 0);

// Anything red in a pixel rectangle of the picture (the verdict texts).
bool HasColor(const PaintBox* box, const QRect& r, TColor color) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (fromRgb32(box->Picture().pixel(x, y)) == color) return true;
    return false;
}

// A window stand-in for the scenes whose windows hand over only variables.
struct SceneOnly {
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    PaintBox* box = new PaintBox(form.get());
    explicit SceneOnly(int number) {
        box->resize(700, 420);
        PlotLeft = 12;
        PlotTop = 25;
        SetOpenSimulation(number, form.get());
    }
    ~SceneOnly() { ClearOpenSimulation(form.get()); }
};

// Opens the window through the main window's table and runs body on it once it is shown; body ends with the
// window closed (Esc). Returns whether the window is gone afterwards.
template <class TForm>
bool OpenAndClose(const QString& name, QPointer<TForm>& form, const std::function<void(TForm*)>& body) {
    QTimer::singleShot(0, [&] {
        if (form) body(form.data());
    });
    return OpenWindow(name, {}) && form.isNull();
}

// The beam balance window open with its five sliders set: the masses m1, m2 and mB, the arm length and the
// distance of the beam's centre of gravity.
void SetBeamBalance(int m1, int m2, int mB, int l, int s) {
    EnsureForm(BeamBalanceWindow);
    BeamBalanceWindow->ScrollBar1->setValue(m1);
    BeamBalanceWindow->ScrollBar2->setValue(m2);
    BeamBalanceWindow->ScrollBar3->setValue(mB);
    BeamBalanceWindow->ScrollBar4->setValue(l);
    BeamBalanceWindow->ScrollBar5->setValue(s);
}

// The five sliders as the columns of a test's table, and the window set to the current row.
void BeamBalanceColumns() {
    for (const char* slider : {"m1", "m2", "mB", "l", "s"})
        QTest::addColumn<int>(slider);
}

void SetBeamBalanceOfRow() {
    QFETCH(int, m1);
    QFETCH(int, m2);
    QFETCH(int, mB);
    QFETCH(int, l);
    QFETCH(int, s);
    SetBeamBalance(m1, m2, mB, l, s);
}

// The least distance between two segments in pixels.
double SegmentDistance(const QLineF& a, const QLineF& b) {
    if (a.intersects(b, nullptr) == QLineF::BoundedIntersection) return 0;
    const auto toSegment = [](QPointF p, const QLineF& s) {
        const QPointF d = s.p2() - s.p1();
        const double length2 = QPointF::dotProduct(d, d);
        const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / length2, 0.0, 1.0) : 0.0;
        return QLineF(p, s.p1() + t * d).length();
    };
    return std::min({toSegment(a.p1(), b), toSegment(a.p2(), b), toSegment(b.p1(), a), toSegment(b.p2(), a)});
}

} // namespace

class TestStatics : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        delete FourStrokeEngineWindow.data();
        delete BeamBalanceWindow.data();
        delete LeverLawWindow.data();
        delete InclinedPlaneWindow.data();
        delete BuoyantForceWindow.data();
        delete HydraulicMachineWindow.data();
        delete HookesLawWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DecimalComma = false;
    }

    // ---- beam balance

    void beamBalance_data() {
        QTest::addColumn<int>("m1");
        QTest::addColumn<int>("m2");
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("mB");
        QTest::addColumn<int>("s");
        QTest::addColumn<QString>("tilt");
        QTest::addColumn<QString>("M1");
        QTest::addColumn<QString>("M2");
        QTest::addColumn<QString>("MB");
        // tan(tilt) = (m1 - m2) l / (mB s); M = m g l cos(tilt), MB = mB g s sin(tilt), g = 9.81.
        QTest::newRow("defaults") << 40 << 40 << 60 << 40 << 60 << "0.00 °"
                                  << "235.44 Nm"
                                  << "235.44 Nm"
                                  << "0.00 Nm";
        QTest::newRow("left heavier") << 30 << 20 << 40 << 20 << 30 << "33.69 °"
                                      << "97.95 Nm"
                                      << "65.30 Nm"
                                      << "32.65 Nm";
        QTest::newRow("right heavier") << 20 << 30 << 40 << 20 << 30 << "33.69 °"
                                       << "65.30 Nm"
                                       << "97.95 Nm"
                                       << "-32.65 Nm";
        QTest::newRow("largest tilt") << 80 << 10 << 80 << 10 << 20 << "87.95 °"
                                      << "22.41 Nm"
                                      << "2.80 Nm"
                                      << "19.61 Nm";
    }
    void beamBalance() {
        QFETCH(int, m1);
        QFETCH(int, m2);
        QFETCH(int, l);
        QFETCH(int, mB);
        QFETCH(int, s);
        EnsureForm(BeamBalanceWindow);
        QCOMPARE(BeamBalanceWindow->windowTitle(), QStringLiteral("Beam balance"));
        QCOMPARE(BeamBalanceWindow->HelpContext(), 6000);
        SetBeamBalance(m1, m2, mB, l, s);
        DrawSimulation(BeamBalanceWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        QTEST(BeamBalanceWindow->Label12->text(), "tilt");
        QTEST(BeamBalanceWindow->Label16->text(), "M1");
        QTEST(BeamBalanceWindow->Label17->text(), "M2");
        QTEST(BeamBalanceWindow->Label18->text(), "MB");
        QCOMPARE(BeamBalanceWindow->Label6->text(), Fixed(m1 / 10.0, 2) + QStringLiteral(" kg"));
        QCOMPARE(BeamBalanceWindow->Label10->text(), Fixed(s / 10.0, 2) + QStringLiteral(" m"));

        // The heavier load hangs lower: its red bob lies where the beam, turned by the tilt, puts it.
        const double phi = std::atan((m1 - m2) / 10.0 * l / 10.0 / (mB / 10.0 * s / 10.0));
        const double arm = l / 10.0;
        const double leftBob = 6 - arm * std::sin(phi) - 5;
        const double rightBob = 6 + arm * std::sin(phi) - 5;
        QCOMPARE(At(BeamBalanceWindow->PaintBox2, -arm * std::cos(phi), leftBob, StaticsOffset), clRed);
        QCOMPARE(At(BeamBalanceWindow->PaintBox2, arm * std::cos(phi), rightBob, StaticsOffset), clRed);
        if (m1 > m2) QVERIFY(leftBob < rightBob);
    }

    // The weights' lines stay apart at every setting, above all where a raised load's line and the beam's weight's
    // line coincide (m1 - m2 = mB puts the raised end right above the centre of gravity) or where the beam stands
    // nearly upright: no arrow runs into another weight's hanger, arrow or the pointer's tip, and no hanger into
    // another's.
    void beamWeightsApart() {
        struct TSetting {
            int m1, m2, mB, l, s;
        };
        std::vector<TSetting> settings = {{80, 40, 40, 60, 60}, {80, 10, 10, 20, 20}, {80, 10, 10, 80, 20},
                                          {10, 80, 10, 20, 20}, {40, 40, 40, 60, 60}};
        // The raised end above the centre of gravity, and half a kilogram either side of it, on short and long arms.
        for (const int mB : {10, 40, 70})
            for (const int m2 : {10, 40})
                for (const int shift : {-5, 0, 5})
                    for (const auto& [l, s] : {std::pair{20, 20}, std::pair{20, 80}, std::pair{80, 20}, std::pair{60, 60}})
                        if (const int m1 = m2 + mB + shift; m1 <= 80) settings.push_back({m1, m2, mB, l, s});
        for (const TSetting& t : settings) {
            SetBeamBalance(t.m1, t.m2, t.mB, t.l, t.s);
            DrawSimulation(BeamBalanceWindow->PaintBox2);
            const QImage picture = BeamBalanceWindow->PaintBox2->Picture();
            const auto pixel = [](double x, double y) { return QPointF(WorldToPixelX(x), WorldToPixelY(y)); };
            const double phi = std::atan((t.m1 - t.m2) * t.l / double(t.mB * t.s));
            const double l = t.l / 10.0, s = t.s / 10.0;
            const QPointF pivot = pixel(0, 6), centre = pixel(s * std::sin(phi), 6 - s * std::cos(phi));
            // The pointer's last pixels up to the centre of gravity: another line may cross the pointer, not end on it.
            QLineF pointerTip(centre, pivot);
            pointerTip.setLength(4);
            // A load's hanger: from its end down to the top of its red body (the picture holds the scene's pixels
            // offset by the plot's place).
            const auto hanger = [&](double x, double y) {
                const QPointF end = pixel(x, y);
                const int column = int(end.x()) + StaticsOffset.x();
                int bottom = int(end.y()) + 2;
                while (bottom + StaticsOffset.y() < picture.height() &&
                       fromRgb32(picture.pixel(column, bottom + StaticsOffset.y())) != clRed)
                    ++bottom;
                return QLineF(end, QPointF(end.x(), bottom - 2));
            };
            // Each weight's lines: G1, G2 and GB each with its arrow (the head's half width around it) and hanger.
            const std::vector<DrawnForce>& arrows = DrawnForces();
            QCOMPARE(int(arrows.size()), 3);
            const QString at = QStringLiteral("m1 %1, m2 %2, mB %3, l %4, s %5").arg(t.m1).arg(t.m2).arg(t.mB).arg(t.l).arg(t.s);
            // An arrow's lines: its shaft and its head's outline.
            const auto arrow = [](const DrawnForce& f) {
                return std::vector<QLineF>{QLineF(f.From, f.To), QLineF(f.Head[0], f.Head[1]), QLineF(f.Head[1], f.Head[2]),
                                           QLineF(f.Head[2], f.Head[0])};
            };
            struct TLines {
                std::vector<QLineF> Arrow;
                QLineF Hanger, Pointer;
            };
            const TLines weights[] = {
                {arrow(arrows[0]), hanger(-l * std::cos(phi), 6 - l * std::sin(phi)), {}},
                {arrow(arrows[1]), hanger(l * std::cos(phi), 6 + l * std::sin(phi)), {}},
                {arrow(arrows[2]), QLineF(centre, centre + QPointF(0, 3 / ScaleY)), pointerTip}};
            constexpr double Apart = 5;
            const auto distance = [](const std::vector<QLineF>& a, const std::vector<QLineF>& b) {
                double d = std::numeric_limits<double>::infinity();
                for (const QLineF& p : a)
                    for (const QLineF& q : b)
                        if (!p.isNull() && !q.isNull()) d = std::min(d, SegmentDistance(p, q));
                return d;
            };
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    if (i == j) continue;
                    std::vector<QLineF> lines = weights[j].Arrow;
                    lines.push_back(weights[j].Hanger);
                    lines.push_back(weights[j].Pointer);
                    const double arrowGap = distance(weights[i].Arrow, lines);
                    QVERIFY2(arrowGap >= Apart, qPrintable(QStringLiteral("%1: arrow %2 %3 px from weight %4")
                                                               .arg(at).arg(i).arg(arrowGap).arg(j)));
                    const double hangerGap = distance({weights[i].Hanger}, {weights[j].Hanger});
                    QVERIFY2(hangerGap >= Apart, qPrintable(QStringLiteral("%1: hangers %2 and %3 %4 px apart")
                                                                .arg(at).arg(i).arg(j).arg(hangerGap)));
                }
        }
    }

    // The torques of the loads and of the beam balance at every tilt.
    void beamTorquesBalance() {
        for (const double m1 : {1.0, 2.5, 8.0})
            for (const double m2 : {1.0, 4.0, 7.5})
                for (const double mB : {1.0, 8.0})
                    for (const double s : {2.0, 8.0}) {
                        const TBeamBalance b = BeamBalance(m1, m2, mB, 5, s);
                        QVERIFY(std::abs(b.M1 - b.M2 - b.MB) < 1e-9);
                        QVERIFY((b.Tilt > 0) == (m1 > m2));
                    }
    }

    // Each weight's index stands as a subscript beside its "G" (right after the letter, half a line lower, the two
    // inks overlapping in height), and every name stays free of the lines, at the defaults, both tilts and the
    // slider ends.
    void beamBalanceSubscripts_data() {
        BeamBalanceColumns();
        QTest::newRow("defaults") << 40 << 40 << 40 << 60 << 60;
        QTest::newRow("left heavier") << 30 << 20 << 20 << 40 << 30;
        QTest::newRow("right heavier") << 20 << 30 << 20 << 40 << 30;
        QTest::newRow("largest tilt") << 80 << 10 << 10 << 80 << 20;
        QTest::newRow("largest tilt the other way") << 10 << 80 << 10 << 80 << 20;
        QTest::newRow("heavy and long") << 80 << 80 << 80 << 80 << 80;
        QTest::newRow("light and short") << 10 << 10 << 10 << 20 << 20;
    }
    void beamBalanceSubscripts() {
        SetBeamBalanceOfRow();
        const PictureMarks marks =
            MarksOf(BeamBalanceWindow->PaintBox2, [] { DrawSimulation(BeamBalanceWindow->PaintBox2); });
        const QList<PictureText> letters = TextsCalled(marks, QStringLiteral("G"));
        QCOMPARE(letters.size(), 3);
        for (const QString& index : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("B")}) {
            const QList<PictureText> found = TextsCalled(marks, index);
            QCOMPARE(found.size(), 1);
            const QRect i = found[0].Ink;
            // Its letter: of the "G"s ending just left of the index (at most 4 px), the one nearest in height.
            QRect g;
            for (const PictureText& t : letters) {
                const int gap = i.left() - t.Ink.right();
                const int height = std::abs(t.Ink.center().y() - i.center().y());
                if (gap >= 1 && gap <= 4 && (g.isNull() || height < std::abs(g.center().y() - i.center().y())))
                    g = t.Ink;
            }
            QVERIFY2(!g.isNull(), qPrintable(QStringLiteral("no \"G\" just left of \"%1\"").arg(index)));
            QVERIFY2(i.top() > g.top() && i.top() <= g.bottom() && i.bottom() > g.bottom(),
                     qPrintable(QStringLiteral("\"%1\" at rows %2 .. %3 beside \"G\" at %4 .. %5")
                                    .arg(index)
                                    .arg(i.top())
                                    .arg(i.bottom())
                                    .arg(g.top())
                                    .arg(g.bottom())));
        }
        PictureMarks drawn; // the lines of the picture, without the gradient of the background
        for (const PictureLine& line : marks.Lines)
            if (line.Color == clBlack || line.Color == clGreen || line.Color == clBlue) drawn.Lines << line;
        for (const PictureText& t : marks.Texts) {
            QVERIFY2(t.Visible.contains(t.Ink), qPrintable(t.Text));
            QVERIFY2(!LineThrough(drawn, t, 0), qPrintable(QStringLiteral("\"%1\" on a line").arg(t.Text)));
        }
    }

    // Every line and text of the balance stands inside its picture, a pixel clear of the edge, at the defaults, with
    // m1 at its end and at every corner of the sliders' ranges (among them the largest tilts either way).
    void beamBalanceInside_data() {
        BeamBalanceColumns();
        QTest::newRow("defaults") << 40 << 40 << 40 << 60 << 60;
        QTest::newRow("m1 at its end") << 80 << 40 << 40 << 60 << 60;
        for (const int m1 : {10, 80})
            for (const int m2 : {10, 80})
                for (const int mB : {10, 80})
                    for (const int l : {20, 80})
                        for (const int s : {20, 80})
                            QTest::addRow("m1 %d, m2 %d, mB %d, l %d, s %d", m1, m2, mB, l, s)
                                << m1 << m2 << mB << l << s;
    }
    void beamBalanceInside() {
        SetBeamBalanceOfRow();
        const PictureMarks marks =
            MarksOf(BeamBalanceWindow->PaintBox2, [] { DrawSimulation(BeamBalanceWindow->PaintBox2); });
        QVERIFY(LastDrawError().isEmpty());
        // One scale for all, across and up.
        QVERIFY(qFuzzyCompare(ScaleX, ScaleY));
        // What is drawn beyond the scene's layer is cut off at its edge: the picture the scene has.
        const QRect picture(StaticsOffset, QSize(int(std::nearbyint((XR - XL) / ScaleX)) + 1,
                                                 int(std::nearbyint((YO - YU) / ScaleY)) + 1));
        const QRect inner = picture.adjusted(1, 1, -1, -1);
        for (const PictureLine& line : marks.Lines) {
            // The box's frame and the background's gradient lie outside the scene or are not drawn in its colours.
            const bool scene = line.Color == clBlack || line.Color == clGreen || line.Color == clBlue;
            if (!scene || !picture.contains(line.Line.p1()) || !picture.contains(line.Line.p2())) continue;
            const int half = line.Width / 2;
            const QRect room = inner.adjusted(half, half, -half, -half);
            QVERIFY2(room.contains(line.Line.p1()) && room.contains(line.Line.p2()),
                     qPrintable(QStringLiteral("line (%1,%2)-(%3,%4) at the edge")
                                    .arg(line.Line.x1())
                                    .arg(line.Line.y1())
                                    .arg(line.Line.x2())
                                    .arg(line.Line.y2())));
        }
        // A name wholly outside the scene leaves no record in the picture: each must be there.
        for (const QString& name : {QStringLiteral("G"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("B")})
            QCOMPARE(TextsCalled(marks, name).size(), name == QStringLiteral("G") ? 3 : 1);
        for (const PictureText& t : marks.Texts)
            QVERIFY2(inner.contains(t.Ink) && t.Visible.contains(t.Ink), qPrintable(t.Text));
    }

    // ---- lever

    void lever_data() {
        QTest::addColumn<int>("l1");
        QTest::addColumn<int>("l2");
        QTest::addColumn<int>("F1");
        QTest::addColumn<QString>("force");
        QTest::addColumn<QString>("moment");
        QTest::newRow("F1 8, l1 8, l2 2") << 80 << 20 << 80 << "32.00 N"
                                          << "64.00 Nm";
        QTest::newRow("defaults") << 80 << 80 << 40 << "4.00 N"
                                  << "32.00 Nm";
        QTest::newRow("no load") << 50 << 30 << 0 << "0.00 N"
                                 << "0.00 Nm";
    }
    void lever() {
        QFETCH(int, l1);
        QFETCH(int, l2);
        QFETCH(int, F1);
        EnsureForm(LeverLawWindow);
        QCOMPARE(LeverLawWindow->HelpContext(), 6100);
        LeverLawWindow->ScrollBar1->setValue(l1);
        LeverLawWindow->ScrollBar2->setValue(l2);
        LeverLawWindow->ScrollBar3->setValue(F1);
        DrawSimulation(LeverLawWindow->PaintBox2);
        QTEST(LeverLawWindow->Label16->text(), "force");
        QTEST(LeverLawWindow->Label5->text(), "moment");
        QCOMPARE(LeverLawWindow->Label8->text(), Fixed(F1 / 10.0, 2) + QStringLiteral(" N"));
        // F1 l1 = F2 l2; the green pull rod's top edge reads F2 on the scale (4 N per unit from y = 4).
        const double f2 = F1 / 10.0 * l1 / l2;
        const double x = l2 / 10.0 + 0.7;
        QCOMPARE(At(LeverLawWindow->PaintBox2, x, 4 - f2 / 4 - 0.2, StaticsOffset), clGreen);
        QVERIFY(At(LeverLawWindow->PaintBox2, x, 4 - f2 / 4 + 0.2, StaticsOffset) != clGreen);
        // The load's arrow (its head blue, under the load) only when there is a load; the larger force's arrow is 4.4
        // units long, the other shorter by the ratio of the forces.
        const double loadBottom = 4 - F1 / 10.0 / 4;
        const double length = F1 > 0 ? 4.4 * (F1 / 10.0) / std::max(F1 / 10.0, f2) : 2;
        QCOMPARE(At(LeverLawWindow->PaintBox2, -l1 / 10.0, loadBottom - length + 0.1, StaticsOffset) == clBlue, F1 > 0);
    }

    // ---- inclined plane

    void inclinedPlaneDefaults() {
        EnsureForm(InclinedPlaneWindow);
        QCOMPARE(InclinedPlaneWindow->windowTitle(), QStringLiteral("Inclined plane"));
        QCOMPARE(InclinedPlaneWindow->HelpContext(), 5400);
        QCOMPARE(InclinedPlaneWindow->Label6->text(), QStringLiteral("30.0 °"));
        QCOMPARE(InclinedPlaneWindow->Label7->text(), QStringLiteral("80 N"));
        QCOMPARE(InclinedPlaneWindow->ListBox1->count(), 23);
        QCOMPARE(InclinedPlaneWindow->ListBox1->item(12)->text(), QStringLiteral("Oak on oak"));
        QCOMPARE(InclinedPlaneWindow->ListBox1->item(8)->text(), QStringLiteral("Gray iron on oak (with water)"));
        QCOMPARE(InclinedPlaneWindow->ListBox1->item(0)->text(), QStringLiteral("Brass on oak"));
        // The start pair is oak on oak, wherever the English order put it.
        QCOMPARE(InclinedPlaneWindow->ListBox1->currentRow(), 12);

        DrawSimulation(InclinedPlaneWindow->PaintBox2);
        QCOMPARE(InclinedPlaneWindow->Label14->text(), QStringLiteral("0.54"));
        QCOMPARE(InclinedPlaneWindow->Label15->text(), QStringLiteral("0.34"));
        // G = 80 N at 30°: FN = 69.28 N, FH = 40 N, F0 = 0.54 FN, FR = 0.34 FN.
        QCOMPARE(InclinedPlaneWindow->Label21->text(), QStringLiteral("69.28"));
        QCOMPARE(InclinedPlaneWindow->Label20->text(), QStringLiteral("40.00"));
        QCOMPARE(InclinedPlaneWindow->Label17->text(), QStringLiteral("37.41"));
        QCOMPARE(InclinedPlaneWindow->Label18->text(), QStringLiteral("23.56"));
        QCOMPARE(InclinedPlaneWindow->Label19->text(), QStringLiteral("0.577"));
        QCOMPARE(InclinedPlaneWindow->Label22->text(), QStringLiteral("57.74"));
        // tan 30° = 0.577 > 0.54: the block slides (and 80 / G = 1 keeps it upright).
        QVERIFY(HasColor(InclinedPlaneWindow->PaintBox2, QRect(20, 20, 80, 12), clRed));
        // Sliding, the friction arrow is μ FN = 23.56 N long on the scale of the weight (80 N drawn 80 / 15): its
        // grey head ends 1.57 up the plane from the contact point, not at the downhill force's 2.67. It runs just
        // under the plane's surface, off the block's lower edge.
        const auto nearAlong = [](double a) {
            const double up = -FrictionDepthPx * ScaleY;
            const double x = -10 + (14 + a) * std::cos(M_PI / 6) - up * std::sin(M_PI / 6),
                         y = -10 + (14 + a) * std::sin(M_PI / 6) + up * std::cos(M_PI / 6);
            const int px = int(std::nearbyint((x - XL) / ScaleX)), py = int(std::nearbyint((YO - y) / ScaleY));
            return QRect(px - 2, py - 2, 5, 5);
        };
        QVERIFY(HasColor(InclinedPlaneWindow->PaintBox2, nearAlong(1.35), clGray));
        QVERIFY(!HasColor(InclinedPlaneWindow->PaintBox2, nearAlong(2.45), clGray));

        InclinedPlaneWindow->ListBox1->setCurrentRow(13); // rubber on asphalt holds it
        DrawSimulation(InclinedPlaneWindow->PaintBox2);
        QCOMPARE(InclinedPlaneWindow->Label14->text(), QStringLiteral("1.10"));
        QVERIFY(!HasColor(InclinedPlaneWindow->PaintBox2, QRect(20, 20, 80, 12), clRed));
    }

    void inclinedPlaneVerdict_data() {
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("G");
        QTest::addColumn<int>("material");
        QTest::addColumn<bool>("slides");
        QTest::addColumn<bool>("tilts");
        // Slides exactly when tan(alpha) > mu0 without tipping; tips exactly when tan(alpha) > 80 / G.
        QTest::newRow("oak just holds") << 28.3 << 80.0 << 8 << false << false; // tan = 0.538
        QTest::newRow("oak just slides") << 28.4 << 80.0 << 8 << true << false; // tan = 0.541
        QTest::newRow("below tipping") << 44.9 << 80.0 << 17 << false << false;
        QTest::newRow("tips") << 45.1 << 80.0 << 17 << false << true;
        QTest::newRow("tall block tips") << 22.0 << 200.0 << 22 << false << true; // 80 / 200 = tan 21.8°
        QTest::newRow("tall block slides") << 21.7 << 200.0 << 22 << true << false;
        QTest::newRow("steel on ice") << 1.6 << 50.0 << 14 << true << false; // tan = 0.028 > 0.027
    }
    void inclinedPlaneVerdict() {
        QFETCH(double, alpha);
        QFETCH(double, G);
        QFETCH(int, material);
        const TInclinedPlane p = InclinedPlane(alpha, G, material);
        QTEST(p.Slides, "slides");
        QTEST(p.Tilts, "tilts");
    }

    // Every pair of the list holds at rest at least as firmly as it slides (the handbook's static coefficient is
    // never below its kinetic one).
    void inclinedPlanePairsHoldAtLeastAsTheySlide() {
        QCOMPARE(MaterialPairCount(), 23);
        for (int i = 0; i < MaterialPairCount(); ++i) {
            const TInclinedPlane p = InclinedPlane(30, 80, i);
            QVERIFY2(p.StaticCoefficient >= p.SlidingCoefficient,
                     qPrintable(QStringLiteral("%1: static %2 below kinetic %3")
                                    .arg(MaterialPairName(i))
                                    .arg(p.StaticCoefficient)
                                    .arg(p.SlidingCoefficient)));
        }
    }

    // The weight, its two components and the friction that acts are drawn to one force scale (the weight's): the
    // friction is the downhill force while the block rests, μ FN once it slides, whether or not it also tips.
    void inclinedPlaneArrowsOnOneScale_data() {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("G");
        QTest::addColumn<int>("material");
        for (const int alpha : {50, 200, 300, 450, 600})
            for (const int weight : {50, 125, 200})
                for (const int material : {0, 17, 22}) // bronze, rubber on asphalt, steel on teflon
                    QTest::addRow("%d %d %d", alpha, weight, material) << alpha << weight << material;
    }
    void inclinedPlaneArrowsOnOneScale() {
        QFETCH(int, alpha);
        QFETCH(int, G);
        QFETCH(int, material);
        EnsureForm(InclinedPlaneWindow);
        InclinedPlaneWindow->ScrollBar1->setValue(alpha);
        InclinedPlaneWindow->ScrollBar2->setValue(G);
        InclinedPlaneWindow->ListBox1->setCurrentRow(material);
        const PictureMarks marks =
            MarksOf(InclinedPlaneWindow->PaintBox2, [] { DrawSimulation(InclinedPlaneWindow->PaintBox2); });
        QVERIFY(LastDrawError().isEmpty());
        // The forces worked out here: the block rests while tan α ≤ μ0.
        const double a = alpha / 10.0 * M_PI / 180;
        const double mu0 = InclinedPlaneWindow->Label14->text().toDouble(),
                     mu = InclinedPlaneWindow->Label15->text().toDouble();
        const double friction = std::tan(a) <= mu0 ? G * std::sin(a) : mu * G * std::cos(a);
        const struct {
            const char* Name;
            double Force;
            QPointF Direction; // world, y up
            bool AtContact;
        } forces[] = {{"weight", double(G), {0, -1}, false},
                      {"normal force", G * std::cos(a), {std::sin(a), -std::cos(a)}, false},
                      {"downhill force", G * std::sin(a), {-std::cos(a), -std::sin(a)}, false},
                      {"friction", friction, {std::cos(a), std::sin(a)}, true}};
        // The block's centre of gravity and its contact point on the plane, in the box's pixels.
        const double h = G / 20.0;
        const auto pixel = [](QPointF world) {
            return QPoint(WorldToPixelX(world.x()), WorldToPixelY(world.y())) + NoOffset;
        };
        const auto along = [a](double s, double up) {
            return QPointF(-10 + s * std::cos(a) - up * std::sin(a), -10 + s * std::sin(a) + up * std::cos(a));
        };
        const QPoint centre = pixel(along(14, h / 2)), contact = pixel(along(14, -FrictionDepthPx * ScaleY));
        // World units per newton; the shaft drawn from a pixel most nearly in a direction.
        constexpr double Scale = 1 / 15.0, PixelTolerance = 2;
        const auto shaft = [&marks](QPoint from, QPointF direction) -> std::optional<QLine> {
            std::optional<QLine> best;
            double bestCosine = 0.7;
            for (const PictureLine& l : marks.Lines) {
                if ((l.Line.p1() - from).manhattanLength() > 2) continue; // rounding of the rotated point
                const QPointF d(l.Line.dx() * ScaleX, -l.Line.dy() * ScaleY);
                const double n = std::hypot(d.x(), d.y());
                const double cosine = n > 0 ? (d.x() * direction.x() + d.y() * direction.y()) / n : 0;
                if (cosine > bestCosine) {
                    bestCosine = cosine;
                    best = l.Line;
                }
            }
            return best;
        };
        for (const auto& f : forces) {
            const double length = f.Force * Scale;
            const QPointF tip(f.Direction.x() * length / ScaleX, -f.Direction.y() * length / ScaleY);
            if (std::hypot(tip.x(), tip.y()) < 2 * PixelTolerance) continue; // too short to tell
            const std::optional<QLine> drawn = shaft(f.AtContact ? contact : centre, f.Direction);
            QVERIFY2(drawn, f.Name);
            const QPointF miss = QPointF(drawn->p2() - drawn->p1()) - tip;
            QVERIFY2(std::hypot(miss.x(), miss.y()) <= PixelTolerance + 1,
                     qPrintable(QStringLiteral("%1 of %2 N drawn to (%3, %4) px, to (%5, %6) on the weight's scale")
                                    .arg(QLatin1String(f.Name))
                                    .arg(f.Force)
                                    .arg(drawn->dx())
                                    .arg(drawn->dy())
                                    .arg(tip.x())
                                    .arg(tip.y())));
        }
        InclinedPlaneWindow->ListBox1->setCurrentRow(0);
        InclinedPlaneWindow->ScrollBar1->setValue(300);
        InclinedPlaneWindow->ScrollBar2->setValue(80);
    }

    // A tall body on a steep plane stays in the picture: the window grows to hold its corners and its weight's arrow.
    void inclinedPlaneTallBodyInPicture_data() {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("G");
        QTest::newRow("60 degrees, 200 N") << 600 << 200;
        QTest::newRow("flat, 200 N") << 1 << 200;
        QTest::newRow("defaults") << 300 << 80;
        QTest::newRow("flat, 80 N") << 1 << 80;
    }
    void inclinedPlaneTallBodyInPicture() {
        QFETCH(int, alpha);
        QFETCH(int, G);
        EnsureForm(InclinedPlaneWindow);
        InclinedPlaneWindow->ScrollBar1->setValue(alpha);
        InclinedPlaneWindow->ScrollBar2->setValue(G);
        DrawSimulation(InclinedPlaneWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        const double a = alpha / 10.0 * M_PI / 180, h = G / 20.0;
        const auto corner = [a](double along, double up) {
            return QPointF(-10 + along * std::cos(a) - up * std::sin(a), -10 + along * std::sin(a) + up * std::cos(a));
        };
        const QPointF centre = corner(14, h / 2);
        // The normal force's tip with its name (about 17 px) under it.
        const QPointF normal = corner(14, h / 2 - G / 15.0 * std::cos(a)) - QPointF(0, 17 * ScaleY);
        for (const QPointF p : {corner(12, 0), corner(16, 0), corner(16, h), corner(12, h),
                                QPointF(centre.x(), centre.y() - G / 15.0), corner(14 - G / 15.0 * std::sin(a), h / 2),
                                normal})
            QVERIFY2(p.x() >= XL && p.x() <= XR && p.y() >= YU && p.y() <= YO,
                     qPrintable(QStringLiteral("%1 %2").arg(p.x()).arg(p.y())));
        // Where everything fits, the start window, widened across only as far as one scale asks.
        if (G == 80 && alpha == 300) {
            QVERIFY(YU == -10 && YO == 10 && XL == -XR && XR > 10);
            QVERIFY(qFuzzyCompare(ScaleX, ScaleY));
        }
        InclinedPlaneWindow->ScrollBar1->setValue(300);
        InclinedPlaneWindow->ScrollBar2->setValue(80);
    }

    // The friction's grey name stands beside its arrow on the plane, not on the body.
    void inclinedPlaneFrictionNameOffTheBody_data() {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("G");
        QTest::newRow("defaults") << 300 << 80;
        QTest::newRow("steep, light") << 600 << 50;
        QTest::newRow("gentle, heavy") << 100 << 200;
        QTest::newRow("almost flat") << 50 << 50;
    }
    void inclinedPlaneFrictionNameOffTheBody() {
        QFETCH(int, alpha);
        QFETCH(int, G);
        EnsureForm(InclinedPlaneWindow);
        InclinedPlaneWindow->ScrollBar1->setValue(alpha);
        InclinedPlaneWindow->ScrollBar2->setValue(G);
        DrawSimulation(InclinedPlaneWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        const double a = alpha / 10.0 * M_PI / 180, h = G / 20.0;
        // The body's inside, away from its edges and from the arrow head on the surface below it.
        for (double along = 12.3; along < 15.8; along += 0.1)
            for (double up = 0.5; up < h - 0.2; up += 0.1) {
                const double x = -10 + along * std::cos(a) - up * std::sin(a);
                const double y = -10 + along * std::sin(a) + up * std::cos(a);
                QVERIFY2(At(InclinedPlaneWindow->PaintBox2, x, y, NoOffset) != clGray,
                         qPrintable(QStringLiteral("%1 %2").arg(along).arg(up)));
            }
        InclinedPlaneWindow->ScrollBar1->setValue(300);
        InclinedPlaneWindow->ScrollBar2->setValue(80);
    }

    // The downhill force's name (written last) stands off the block, also where a gentle slope leaves its short
    // arrow on the block.
    void inclinedPlaneDownhillNameOffTheBlock_data() {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("G");
        for (const int alpha : {1, 20, 50, 100, 150, 300})
            for (const int weight : {50, 80, 200})
                QTest::addRow("%d %d", alpha, weight) << alpha << weight;
    }
    void inclinedPlaneDownhillNameOffTheBlock() {
        QFETCH(int, alpha);
        QFETCH(int, G);
        EnsureForm(InclinedPlaneWindow);
        InclinedPlaneWindow->ScrollBar1->setValue(alpha);
        InclinedPlaneWindow->ScrollBar2->setValue(G);
        const PictureMarks marks =
            MarksOf(InclinedPlaneWindow->PaintBox2, [] { DrawSimulation(InclinedPlaneWindow->PaintBox2); });
        const QList<PictureText> fs = TextsCalled(marks, QStringLiteral("F"));
        QVERIFY(!fs.isEmpty());
        const PictureText& name = *std::max_element(
            fs.begin(), fs.end(), [](const PictureText& a, const PictureText& b) { return a.Order < b.Order; });
        const double a = alpha / 10.0 * M_PI / 180, h = G / 20.0;
        QPolygon block;
        for (const auto& [along, up] : {std::pair{12.0, 0.0}, {16.0, 0.0}, {16.0, h}, {12.0, h}})
            block << QPoint(WorldToPixelX(-10 + along * std::cos(a) - up * std::sin(a)),
                            WorldToPixelY(-10 + along * std::sin(a) + up * std::cos(a)));
        QVERIFY2(!block.intersects(QPolygon(name.Ink, true)),
                 qPrintable(QStringLiteral("\"F\" %1,%2 on the block").arg(name.Ink.x()).arg(name.Ink.y())));
        InclinedPlaneWindow->ScrollBar1->setValue(300);
        InclinedPlaneWindow->ScrollBar2->setValue(80);
    }

    // The names in the inclined plane, hydraulic machine and Hooke's law pictures stay whole and free of every
    // line over the sliders' ranges, not only at their ends (the lightest loads, the stiffest springs).
    void namesFreeOverSliderRanges_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QList<int>>("positions"); // of the window's sliders in order
        for (const int alpha : {1, 20, 50, 100, 150, 300, 450, 600})
            for (const int weight : {50, 65, 80, 100, 200})
                QTest::addRow("inclined plane %d %d", alpha, weight) << 14 << QList<int>{alpha, weight};
        for (const int area : {20, 100})
            for (const int mass : {100, 110, 130, 170, 230, 300})
                QTest::addRow("hydraulic machine %d %d", area, mass) << 60 << QList<int>{area, area, mass, 400 - mass};
        for (const int k : {100, 450, 1000})
            for (const int mass : {10, 11, 12, 13, 15, 20, 50, 100})
                QTest::addRow("Hooke's law %d %d", mass, k) << 62 << QList<int>{mass, k};
    }
    void namesFreeOverSliderRanges() {
        QFETCH(int, window);
        QFETCH(QList<int>, positions);
        QWidget* form = nullptr;
        QList<QScrollBar*> sliders;
        std::function<void()> changed = [] {};
        if (window == 14) {
            EnsureForm(InclinedPlaneWindow);
            form = InclinedPlaneWindow;
            sliders = {InclinedPlaneWindow->ScrollBar1, InclinedPlaneWindow->ScrollBar2};
        } else if (window == 60) {
            EnsureForm(HydraulicMachineWindow);
            form = HydraulicMachineWindow;
            sliders = {HydraulicMachineWindow->ScrollBar1, HydraulicMachineWindow->ScrollBar2,
                       HydraulicMachineWindow->ScrollBar3, HydraulicMachineWindow->ScrollBar4};
            changed = [] { HydraulicMachineWindow->ScrollBar1Change(); };
        } else {
            EnsureForm(HookesLawWindow);
            form = HookesLawWindow;
            sliders = {HookesLawWindow->ScrollBar1, HookesLawWindow->ScrollBar2};
            changed = [] { HookesLawWindow->ScrollBar1Change(); };
        }
        form->show();
        for (qsizetype i = 0; i < sliders.size(); ++i)
            sliders[i]->setValue(positions[i]);
        changed();
        const QStringList problems = PictureTextCheck::PicturesNow(form, QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // ---- buoyancy

    void buoyancyLists() {
        EnsureForm(BuoyantForceWindow);
        QCOMPARE(BuoyantForceWindow->windowTitle(), QStringLiteral("Buoyant force in liquids"));
        QCOMPARE(BuoyantForceWindow->HelpContext(), 5300);
        QCOMPARE(BuoyantForceWindow->ListBox1->count(), 35);
        QCOMPARE(BuoyantForceWindow->ListBox2->count(), 24);
        QCOMPARE(BuoyantForceWindow->ListBox2->item(8)->text(), QStringLiteral("Heavy water"));
        QVERIFY(!BuoyantForceWindow->ListBox2->findItems(QStringLiteral("Castor oil"), Qt::MatchExactly).isEmpty());
        // The start densities 0.60 and 1.00 belong to no listed material.
        QCOMPARE(BuoyantForceWindow->ListBox1->currentRow(), -1);
        QCOMPARE(BuoyantForceWindow->ListBox2->currentRow(), -1);
        QCOMPARE(BuoyantForceWindow->ScrollBar2->value(), 60);
        QCOMPARE(BuoyantForceWindow->ScrollBar1->value(), 100);

        BuoyantForceWindow->ListBox1->setCurrentRow(16);
        QCOMPARE(BuoyantForceWindow->ListBox1->currentItem()->text(), QStringLiteral("Foam"));
        QCOMPARE(BuoyantForceWindow->ScrollBar2->value(), 2);
        QCOMPARE(BuoyantForceWindow->ScrollBar1->value(), 100);
        BuoyantForceWindow->ListBox2->setCurrentRow(3); // Chloroform, 1.489
        QCOMPARE(BuoyantForceWindow->ListBox2->currentItem()->text(), QStringLiteral("Chloroform"));
        QCOMPARE(BuoyantForceWindow->ScrollBar1->value(), 149);
        QCOMPARE(BuoyantForceWindow->ScrollBar2->value(), 2);

        // Pressing a slider clears both choices; a liquid chosen then leaves the body's slider alone.
        QTest::mousePress(BuoyantForceWindow->ScrollBar2, Qt::LeftButton, {}, QPoint(60, 8));
        QTest::mouseRelease(BuoyantForceWindow->ScrollBar2, Qt::LeftButton, {}, QPoint(60, 8));
        QCOMPARE(BuoyantForceWindow->ListBox1->currentRow(), -1);
        QCOMPARE(BuoyantForceWindow->ListBox2->currentRow(), -1);
        BuoyantForceWindow->ScrollBar2->setValue(250);
        DrawSimulation(BuoyantForceWindow->PaintBox2);
        BuoyantForceWindow->ListBox2->setCurrentRow(13); // milk
        QCOMPARE(BuoyantForceWindow->ScrollBar1->value(), 103);
        QCOMPARE(BuoyantForceWindow->ScrollBar2->value(), 250);
    }

    void buoyancy_data() {
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("liquid");
        QTest::addColumn<QString>("draught");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("forces");
        QTest::addColumn<double>("bottom");
        QTest::newRow("0.6 in 1.0") << 60 << 100 << "60.00 %"
                                    << "Body floats"
                                    << "F > G" << -3.6;
        QTest::newRow("equal") << 125 << 125 << "100 %"
                               << "Body hovers"
                               << "F = G" << -7.0;
        QTest::newRow("heavier") << 270 << 100 << "100 %"
                                 << "Body sinks"
                                 << "F < G" << -8.0;
    }
    void buoyancy() {
        QFETCH(int, body);
        QFETCH(int, liquid);
        QFETCH(double, bottom);
        EnsureForm(BuoyantForceWindow);
        BuoyantForceWindow->ScrollBar2->setValue(body);
        BuoyantForceWindow->ScrollBar1->setValue(liquid);
        DrawSimulation(BuoyantForceWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        QTEST(BuoyantForceWindow->Label6->text(), "draught");
        QTEST(BuoyantForceWindow->Label13->text(), "state");
        QTEST(BuoyantForceWindow->Label14->text(), "forces");
        QCOMPARE(BodyDensity, body / 100.0);
        QCOMPARE(LiquidDensity, liquid / 100.0);
        // Weight beside "Weight of body", buoyant force beside "Buoyant force", mass = G / 9.81.
        QCOMPARE(BuoyantForceWindow->Label4->text(), Fixed(body, 0));
        QCOMPARE(BuoyantForceWindow->Label2->text(), Fixed(liquid, 0));
        QCOMPARE(BuoyantForceWindow->Label12->text(), Fixed(body / 9.81, 2));
        QCOMPARE(BuoyantForceWindow->Label10->text(), Fixed(body / 100.0, 2) + QStringLiteral(" kg/dm³"));
        // The body is 6 high; a swimming one has the fraction rhoB / rhoL of it below the surface.
        if (bottom > -10) {
            QCOMPARE(At(BuoyantForceWindow->PaintBox2, 3, bottom + 0.15, NoOffset), clYellow);
            QCOMPARE(At(BuoyantForceWindow->PaintBox2, 3, bottom - 0.15, NoOffset), clBlue);
            QCOMPARE(At(BuoyantForceWindow->PaintBox2, 3, bottom + 6 - 0.15, NoOffset), clYellow);
            QVERIFY(At(BuoyantForceWindow->PaintBox2, 3, bottom + 6 + 0.15, NoOffset) != clYellow);
        }
        const TBuoyancy b = Buoyancy(body / 100.0, liquid / 100.0);
        QCOMPARE(b.Ratio, double(body) / liquid);
    }

    // The body, both force arrows and their letters lie inside the picture at every pair of densities; the larger
    // force's arrow is 3.5 units long, the other shorter by the ratio of the densities (too short for its head where
    // that ratio is large).
    void buoyancyInPicture_data() {
        QTest::addColumn<int>("body");
        QTest::addColumn<int>("liquid");
        for (const int body : {1, 60, 125, 270, 500})
            for (const int liquid : {1, 100, 125, 500})
                QTest::addRow("%d in %d", body, liquid) << body << liquid;
    }
    void buoyancyInPicture() {
        QFETCH(int, body);
        QFETCH(int, liquid);
        EnsureForm(BuoyantForceWindow);
        BuoyantForceWindow->ScrollBar2->setValue(body);
        BuoyantForceWindow->ScrollBar1->setValue(liquid);
        DrawSimulation(BuoyantForceWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        const QImage& picture = BuoyantForceWindow->PaintBox2->Picture();
        const int column = int(std::nearbyint(-XL / ScaleX));
        const int top = 0, bottom = int(std::nearbyint((YO - YU) / ScaleY)) - 1;
        const auto row = [](double y) { return int(std::nearbyint((YO - y) / ScaleY)); };
        const double depth = Buoyancy(body / 100.0, liquid / 100.0).Depth;
        // The body whole: yellow just inside its top and bottom edges.
        QVERIFY(row(6 - depth) > top && row(-depth) < bottom);
        QCOMPARE(At(BuoyantForceWindow->PaintBox2, 3, 6 - depth - 0.15, NoOffset), clYellow);
        QCOMPARE(At(BuoyantForceWindow->PaintBox2, 3, -depth + 0.15, NoOffset), clYellow);
        // Each arrow long enough for its head: red in its head, the head's tip short of the edge, at its length, the
        // letter beside the head.
        const auto isRed = [&](int y) { return fromRgb32(picture.pixel(column, y)) == clRed; };
        const auto tipFrom = [&](int y, int step) {
            int tip = -1;
            for (; y > top && y < bottom; y += step)
                if (isRed(y)) tip = y;
            return tip;
        };
        const double longest = 3.5 / ScaleY, larger = std::max(body, liquid);
        const double weightLength = longest * body / larger, buoyancyLength = longest * liquid / larger;
        constexpr int HeadLength = 15;
        constexpr int HeadFill = 3; // px between the tip and the last red pixel of the head, and rounding
        const auto letterNear = [&](int tip, int from, int to) {
            return HasColor(BuoyantForceWindow->PaintBox2, QRect(column + 6, tip + from, 14, to - from), clBlack);
        };
        if (weightLength > HeadLength) {
            const int weightTip = tipFrom(row(-depth) + 1, 1);
            QVERIFY2(weightTip > 0 && weightTip < bottom - 2, qPrintable(QString::number(weightTip)));
            QVERIFY(std::abs(weightTip - row(-depth) - weightLength) <= HeadFill);
            QVERIFY(letterNear(weightTip, -18, 0));
        }
        if (buoyancyLength > HeadLength) {
            const int buoyancyTip = tipFrom(row(6 - depth) - 1, -1);
            QVERIFY2(buoyancyTip > top + 2, qPrintable(QString::number(buoyancyTip)));
            QVERIFY(std::abs(row(6 - depth) - buoyancyTip - buoyancyLength) <= HeadFill);
            QVERIFY(letterNear(buoyancyTip, 0, 18));
        }
    }

    // ---- Hooke's law

    void hooke_data() {
        QTest::addColumn<int>("mass");
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("way");
        QTest::newRow("defaults") << 40 << 300 << false << "1.31 cm";
        QTest::newRow("defaults, comma") << 40 << 300 << true << "1,31 cm";
        QTest::newRow("1 kg, 100 N/m") << 100 << 100 << false << "9.81 cm";
        QTest::newRow("0.1 kg, 1000 N/m") << 10 << 1000 << false << "0.10 cm";
    }
    void hooke() {
        QFETCH(int, mass);
        QFETCH(int, k);
        QFETCH(bool, comma);
        DecimalComma = comma;
        EnsureForm(HookesLawWindow);
        QCOMPARE(HookesLawWindow->windowTitle(), QStringLiteral("Hooke's law"));
        QCOMPARE(HookesLawWindow->HelpContext(), 6500);
        HookesLawWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(HookesLawWindow));
        HookesLawWindow->ScrollBar1->setValue(mass);
        HookesLawWindow->ScrollBar2->setValue(k);
        HookesLawWindow->ScrollBar1Change();
        QTEST(HookesLawWindow->Label2->text(), "way");
        QCOMPARE(HookeMass, mass / 100.0);
        QCOMPARE(HookeConstant, double(k));
        QCOMPARE(HookeExtension, mass / 100.0 * 9.81 / k);
        QVERIFY(LastDrawError().isEmpty());

        // The sketch (plot 45 px in, 1 px down): the mass's top s cm below the ruler's zero at 30.
        DrawSimulation(HookesLawWindow->PaintBox5);
        const QPoint sketch(45, 1);
        const double top = 30 - 100 * HookeExtension;
        QCOMPARE(At(HookesLawWindow->PaintBox5, 6.5, top - 0.4, sketch), clGreen);
        QVERIFY(At(HookesLawWindow->PaintBox5, 6.5, top + 0.4, sketch) != clGreen);

        // The diagram: the yellow dot at (9.81 m, 100 s) on the line through the origin.
        DrawSimulation(HookesLawWindow->Paintbox2);
        const QPoint diagram(45, 25);
        QCOMPARE(At(HookesLawWindow->Paintbox2, 9.81 * HookeMass, 100 * HookeExtension, diagram), clYellow);
    }

    // The largest elongation: the mass's top at 20.19, the coil from 36 down to 22.19.
    void hookeLargestElongation() {
        EnsureForm(HookesLawWindow);
        HookesLawWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(HookesLawWindow));
        HookesLawWindow->ScrollBar1->setValue(100);
        HookesLawWindow->ScrollBar2->setValue(100);
        DrawSimulation(HookesLawWindow->PaintBox5);
        const QPoint sketch(45, 1);
        QCOMPARE(At(HookesLawWindow->PaintBox5, 6.5, 20.0, sketch), clGreen);
        QVERIFY(At(HookesLawWindow->PaintBox5, 6.5, 20.4, sketch) != clGreen);
        // The coil ends at 36 - 4 - 9.81 = 22.19 with its last short stroke.
        QCOMPARE(At(HookesLawWindow->PaintBox5, 4.8, 22.19, sketch), clBlue);
        QVERIFY(At(HookesLawWindow->PaintBox5, 4.8, 21.6, sketch) != clBlue);
    }

    // ---- four stroke engine

    void engineStrokes_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("intakeOpen");
        QTest::addColumn<bool>("exhaustOpen");
        QTest::addColumn<bool>("flash");
        QTest::addColumn<bool>("gas");
        QTest::addColumn<bool>("pistonTop");
        QTest::addColumn<int>("stroke");
        QTest::newRow("at rest") << 0 << false << false << false << false << true << 0;
        QTest::newRow("180") << 180 << true << false << false << false << false << 1;
        QTest::newRow("181") << 181 << false << false << false << false << false << 2;
        QTest::newRow("360") << 360 << false << false << true << false << true << 2;
        QTest::newRow("361") << 361 << false << false << false << true << true << 3;
        QTest::newRow("540") << 540 << false << true << false << true << false << 3;
        QTest::newRow("720") << 720 << false << false << false << true << true << 4;
    }
    void engineStrokes() {
        QFETCH(int, step);
        QFETCH(bool, intakeOpen);
        QFETCH(bool, exhaustOpen);
        QFETCH(bool, flash);
        QFETCH(bool, gas);
        QFETCH(bool, pistonTop);
        QFETCH(int, stroke);
        EnsureForm(FourStrokeEngineWindow);
        QCOMPARE(FourStrokeEngineWindow->windowTitle(), QStringLiteral("Four stroke engine"));
        QCOMPARE(FourStrokeEngineWindow->HelpContext(), 3900);
        QCOMPARE(EngineStep, 0);
        QCOMPARE(ScenePoints[1], 0.0);
        QCOMPARE(ScenePoints[2], -3.5);
        SetEngineStep(step);
        QCOMPARE(EngineStroke(step), stroke);
        DrawSimulation(FourStrokeEngineWindow->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        const PaintBox* box = FourStrokeEngineWindow->PaintBox2;
        // A lifted valve reaches into the cylinder below the head (y = 8).
        QCOMPARE(At(box, -1.2, 7.3, StaticsOffset) == clAqua, intakeOpen);
        QCOMPARE(At(box, 1.2, 7.3, StaticsOffset) == clAqua, exhaustOpen);
        QCOMPARE(At(box, -1.5, 7.4, StaticsOffset) == clYellow, flash);
        QCOMPARE(At(box, -1.5, 7.4, StaticsOffset) == clGray, gas);
        if (!pistonTop) QCOMPARE(At(box, -1.5, 5.0, StaticsOffset) == clGray, gas);
        // h = 2 cos(a): the piston fills y = h .. h + 4.
        QCOMPARE(At(box, -1.5, 5.5, StaticsOffset) == clMaroon, pistonTop);
        QCOMPARE(At(box, -1.5, -1.5, StaticsOffset) == clMaroon, !pistonTop);
        // At the dead centres the rod stands upright between crank pin and piston pin.
        QCOMPARE(At(box, -0.4, pistonTop ? 1.0 : -3.0, StaticsOffset), clRed);
        QCOMPARE(At(box, 0.4, pistonTop ? 1.0 : -3.0, StaticsOffset), clRed);
        QVERIFY(std::abs(ScenePoints[2] + 5.5 - 2 * std::cos(step * M_PI / 180)) < 1e-12);
    }

    void engineRunColoursTheStroke() {
        EnsureForm(FourStrokeEngineWindow);
        const auto color = [](QWidget* w) { return fromQColor(w->palette().color(QPalette::WindowText)); };
        QCOMPARE(color(FourStrokeEngineWindow->Label1), clBlack);
        int steps = 0;
        const auto step = FourStrokeEngineWindow->Run.Step;
        FourStrokeEngineWindow->Run.Step = [&] {
            step();
            if (++steps == 200) FourStrokeEngineWindow->Run.Stop();
        };
        FourStrokeEngineWindow->Btn_Sim->click();
        QCOMPARE(EngineStep, 200);
        QCOMPARE(color(FourStrokeEngineWindow->Label2), clRed);
        QCOMPARE(fromQColor(FourStrokeEngineWindow->Memo2->palette().color(QPalette::Text)), clRed);
        QCOMPARE(color(FourStrokeEngineWindow->Label1), clBlack);
        QCOMPARE(color(FourStrokeEngineWindow->Memo1), clBlack);
        QCOMPARE(FourStrokeEngineWindow->Btn_Sim->text(), TSimRun::StartCaption);
        QVERIFY(FourStrokeEngineWindow->ScrollBar1->isEnabled());

        // The next start begins the cycle again at 1°.
        steps = 199;
        FourStrokeEngineWindow->Btn_Sim->click();
        QCOMPARE(EngineStep, 1);
        QCOMPARE(color(FourStrokeEngineWindow->Label1), clRed);
        QCOMPARE(color(FourStrokeEngineWindow->Label2), clBlack);
    }

    // "Velocity": further right is faster, a shorter pause per crank degree; it starts at full speed.
    void engineVelocityToTheRightIsFaster() {
        EnsureForm(FourStrokeEngineWindow);
        QCOMPARE(FourStrokeEngineWindow->ScrollBar1->value(), FourStrokeEngineWindow->ScrollBar1->maximum());
        QCOMPARE(FourStrokeEngineWindow->Run.Pause(), 0);
        int previous = FourStrokeEngineWindow->Run.Pause();
        for (const int position : {40, 25, 10, 0}) {
            FourStrokeEngineWindow->ScrollBar1->setValue(position);
            QVERIFY(FourStrokeEngineWindow->Run.Pause() > previous);
            previous = FourStrokeEngineWindow->Run.Pause();
        }
        QCOMPARE(previous, 50);
    }

    void engineKeepsTurning() {
        EnsureForm(FourStrokeEngineWindow);
        int steps = 0;
        const auto step = FourStrokeEngineWindow->Run.Step;
        FourStrokeEngineWindow->Run.Step = [&] {
            step();
            if (++steps == 725) FourStrokeEngineWindow->Run.Stop();
        };
        FourStrokeEngineWindow->Btn_Sim->click();
        QCOMPARE(EngineStep, 5);
        QCOMPARE(EngineStroke(EngineStep), 1);
    }

    // ---- opening from the menu, moving the controls, closing with Esc

    void windowsFromMenu() {
        QVERIFY(OpenAndClose<TBeamBalanceWindow>(QStringLiteral("Balkenwaage1"), BeamBalanceWindow,
                                                 [](TBeamBalanceWindow* f) {
                                                     f->ScrollBar1->setValue(70);
                                                     QCOMPARE(f->Label12->text().isEmpty(), false);
                                                     QTest::keyClick(f->ScrollBar1, Qt::Key_Escape);
                                                 }));
        QVERIFY(OpenAndClose<TLeverLawWindow>(QStringLiteral("Hebelgesetz1"), LeverLawWindow, [](TLeverLawWindow* f) {
            f->ScrollBar3->setValue(10);
            QCOMPARE(f->Label16->text(), QStringLiteral("1.00 N"));
            QTest::keyClick(f->ScrollBar3, Qt::Key_Escape);
        }));
        QVERIFY(OpenAndClose<TInclinedPlaneWindow>(QStringLiteral("Reibung1"), InclinedPlaneWindow,
                                                   [](TInclinedPlaneWindow* f) {
                                                       f->ListBox1->setCurrentRow(16); // steel on ice
                                                       QCOMPARE(f->Label14->text(), QStringLiteral("0.03"));
                                                       QTest::keyClick(f->ListBox1, Qt::Key_Escape);
                                                   }));
        QVERIFY(OpenAndClose<TBuoyantForceWindow>(QStringLiteral("Auftrieb1"), BuoyantForceWindow,
                                                  [](TBuoyantForceWindow* f) {
                                                      f->ListBox1->setCurrentRow(0);
                                                      QCOMPARE(f->ScrollBar2->value(), 270);
                                                      QCOMPARE(f->Label13->text(), QStringLiteral("Body sinks"));
                                                      QTest::keyClick(f->ScrollBar2, Qt::Key_Escape);
                                                  }));
        QVERIFY(OpenAndClose<THookesLawWindow>(QStringLiteral("HookschesGesetz1"), HookesLawWindow,
                                               [](THookesLawWindow* f) {
                                                   f->ScrollBar2->setValue(500);
                                                   QCOMPARE(f->Label22->text(), QStringLiteral("500 N/m"));
                                                   QTest::keyClick(f->ScrollBar2, Qt::Key_Escape);
                                               }));
        QVERIFY(LastDrawError().isEmpty());
    }

    // Esc while the engine runs stops it and closes the window once the loop has ended.
    void engineEscDuringRun() {
        int seen = 0;
        QVERIFY(OpenAndClose<TFourStrokeEngineWindow>(QStringLiteral("N4TaktMotor1"), FourStrokeEngineWindow,
                                                      [&](TFourStrokeEngineWindow* f) {
                                                          QTimer escape;
                                                          QObject::connect(&escape, &QTimer::timeout, [&] {
                                                              if (EngineStep >= 3) {
                                                                  seen = EngineStep;
                                                                  QTest::keyClick(f, Qt::Key_Escape);
                                                              }
                                                          });
                                                          escape.start(0);
                                                          f->Btn_Sim->click();
                                                      }));
        QVERIFY(seen >= 3);
        QVERIFY(EngineStep >= seen && EngineStep <= seen + 1);
    }

    // ---- the fluid scenes, from their hand-over variables

    void hydraulicWidestPiston() {
        SceneOnly window(60);
        PistonWidth1 = 2.5;
        PistonWidth2 = 0.5;
        PistonMass1 = PistonMass2 = 100;
        PistonShift = PistonShift2 = 0;
        DrawSimulation(window.box);
        QVERIFY(LastDrawError().isEmpty());
        // Heights in the window's units, each drawn 2.25 world units high (the picture is at one scale).
        constexpr double rise = 2.25;
        // Outer wall from x = -9 to -8.5, the inner wall's face at -1.5.
        QCOMPARE(At(window.box, -8.8, rise * 4, StaticsOffset), clBlue);
        QVERIFY(At(window.box, -9.2, rise * 4, StaticsOffset) != clBlue);
        QCOMPARE(At(window.box, -1.3, rise * 5, StaticsOffset), clBlue);
        QVERIFY(At(window.box, -1.7, rise * 6.5, StaticsOffset) != clBlue);
        // The weight stays 2 wide: x -6 .. -4.
        QCOMPARE(At(window.box, -5.5, rise * 5.5, StaticsOffset), clGreen);
        QVERIFY(At(window.box, -3, rise * 5.5, StaticsOffset) != clGreen);
        // The liquid below the pistons.
        QCOMPARE(At(window.box, -7, rise * 3.0, StaticsOffset), clAqua);
    }

    void hydraulicPistonsMove() {
        SceneOnly window(60);
        PistonWidth1 = PistonWidth2 = 1;
        PistonShift = PistonShift2 = 1.5;
        DrawSimulation(window.box);
        constexpr double rise = 2.25;
        // Left piston up by 1.5, right one down by 1.5.
        QCOMPARE(At(window.box, -6.5, rise * 6.4, StaticsOffset), clYellow);
        QCOMPARE(At(window.box, 6.5, rise * 3.4, StaticsOffset), clYellow);
        PistonShift = PistonShift2 = 0;
    }

    // Each slider moved while the markers run: every result and the water in the end tube are those of the sliders
    // shown, worked out here from continuity and Bernoulli (a guard: the walk of the window's inputs compares with a
    // window set through the same handler, and the moving markers keep it from comparing pictures).
    void idealFlowFollowsSlidersWhileRunning() {
        QStringList problems;
        const auto check = [&problems](TIdealFlowWindow* f) {
            const double d2 = f->ScrollBar2->value() / 10.0 - 3.5;
            const double p1 = f->ScrollBar3->value();
            const double v1 = f->ScrollBar4->value();
            const double v2 = v1 * (2 / d2) * (2 / d2);
            const double p2 = p1 + 1000.0 / 2 * ((v1 / 100) * (v1 / 100) - (v2 / 100) * (v2 / 100));
            const double head = p1 / 98.1 + v1 * v1 / 1962;
            const QString cm = QStringLiteral(" cm"), pa = QStringLiteral(" N/m²"), speed = QStringLiteral(" cm/s");
            const struct {
                const char* Name;
                QLabel* Label;
                QString Text;
            } expected[] = {
                {"d2", f->Label21, Fixed(d2, 1) + cm},           {"p1", f->Label22, Fixed(p1, 0) + pa},
                {"p1 =", f->Label25, Fixed(p1, 0) + pa},         {"V1", f->Label29, Fixed(v1, 0) + speed},
                {"v1 =", f->Label5, Fixed(v1, 0) + speed},       {"v2 =", f->Label23, Fixed(v2, 2) + speed},
                {"p2 =", f->Label27, Fixed(p2, 2) + pa},         {"Δp =", f->Label31, Fixed(std::abs(p1 - p2), 2) + pa},
                {"ph1 =", f->Label9, Fixed(p1 / 98.1, 2) + cm},  {"vh1 =", f->Label7, Fixed(v1 * v1 / 1962, 2) + cm},
                {"ph2 =", f->Label11, Fixed(p2 / 98.1, 2) + cm}, {"vh2 =", f->Label13, Fixed(v2 * v2 / 1962, 2) + cm},
                {"th =", f->Label17, Fixed(head, 2) + cm}};
            const QString inputs = QStringLiteral("d2 %1, p1 %2, v1 %3: ").arg(d2).arg(p1).arg(v1);
            for (const auto& [name, label, text] : expected)
                if (label->text() != text)
                    problems << inputs + QStringLiteral("%1 \"%2\", not \"%3\"")
                                             .arg(QString::fromUtf8(name), label->text(), text);
            // The end tube's water stands at the total head above the break level 11; places along the pipe are
            // drawn 3 world units apart.
            const QPoint offset(35, 25);
            const double level = 11 + head / 100, margin = 0.3, tube = 3 * 9.0;
            if (At(f->Paintbox2, tube, level - margin, offset) != clBlue ||
                At(f->Paintbox2, tube, level + margin, offset) == clBlue)
                problems << inputs + QStringLiteral("the end tube does not stand at %1 cm").arg(head);
        };
        QVERIFY(OpenAndClose<TIdealFlowWindow>(
            QStringLiteral("IdealeStrmung1"), IdealFlowWindow, [&check](TIdealFlowWindow* f) {
                // From within the markers' run, which starts from the event loop after the first paint.
                auto* watch = new QTimer(f);
                QObject::connect(watch, &QTimer::timeout, [&check, f, watch] {
                    if (!f->FlowRunning()) return;
                    watch->stop();
                    for (const auto& [bar, position] : {std::pair{f->ScrollBar2, 70}, std::pair{f->ScrollBar3, 2500},
                                                        std::pair{f->ScrollBar4, 400}}) {
                        bar->setValue(position);
                        check(f);
                    }
                    QTest::keyClick(f, Qt::Key_Escape);
                });
                watch->start(1);
            }));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void idealFlowEqualPipes() {
        SceneOnly window(61);
        FlowDiameter1 = FlowDiameter2 = 2;
        // Equal pipes, equal pressure heads of 60 cm under a total head of 100 cm.
        TotalHead = 100;
        FlowPressureHead1 = FlowPressureHead2 = 60;
        FlowMarkers.fill(-20);
        FlowMarkers[1] = -1; // inside the cone
        FlowMarkers[0] = 3;  // entry 0 is not drawn
        DrawSimulation(window.box);
        QVERIFY(LastDrawError().isEmpty());
        const QPoint offset(35, 5);
        // Places along the pipe in the window's units, each drawn 3 world units long (the picture is at one scale).
        constexpr double along = 3;
        // Both standpipes stand at their pressure head above the break level 11: 11.6; the end tube at 12.
        for (const double x : {-5.0, 6.0}) {
            QCOMPARE(At(window.box, along * x, 11.4, offset), clBlue);
            QVERIFY(At(window.box, along * x, 11.8, offset) != clBlue);
        }
        QCOMPARE(At(window.box, along * 9.0, 11.8, offset), clBlue);
        QVERIFY(At(window.box, along * 9.0, 12.2, offset) != clBlue);
        // A marker in the degenerate cone draws its streamlines straight.
        for (const int j : {1, 2, 3, 5, 6, 7}) {
            const double y = 4 + 1 - j / 4.0;
            QVERIFY(NearColor(window.box, -along * 0.75, y, offset, clBlack));
        }
        QVERIFY(At(window.box, along * 3.25, 4.75, offset) != clBlack);
    }
};

QTEST_MAIN(TestStatics)
#include "tst_statics.moc"
