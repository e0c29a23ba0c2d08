#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <cmath>
#include <numbers>

#include "../PictureTextCheck.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "reference/MaterialConstants.h"
#include "simulations/electricity/AcCircuits.h"
#include "simulations/electricity/AcResistors.h"
#include "simulations/electricity/CapacitorCapacities.h"
#include "simulations/electricity/CapacitorCharging.h"
#include "simulations/electricity/Circuits.h"
#include "simulations/electricity/PlaneCapacitor.h"
#include "simulations/electricity/RcCircuit.h"
#include "simulations/electricity/ResistanceLaws.h"
#include "simulations/electricity/Resonance.h"
#include "simulations/electricity/RlCircuit.h"
#include "simulations/electricity/RlcCircuit.h"
#include "simulations/electricity/SeriesParallel.h"
#include "simulations/electricity/Transformer.h"
#include "simulations/electricity/WheatstoneBridge.h"

#include "PicturePoint.h"
#include "RunToEnd.h"

namespace {

const QPoint PlotOffset(12, 5);
// Where the scene layer of the capacitor sketch starts in its box.
const QPoint SketchOffset(35, 25);

template <class TForm>
bool OpenAndClose(const QString& name, QPointer<TForm>& form, const std::function<void(TForm*)>& body) {
    QTimer::singleShot(0, [&] {
        if (form) body(form.data());
    });
    return OpenWindow(name, {}) && form.isNull();
}

QStringList Texts(const TSeriesParallelWindow* f) {
    return {f->StaticText1->text(), f->StaticText2->text(), f->StaticText3->text(), f->StaticText4->text(),
            f->StaticText5->text()};
}

void Fill(TMaskEdit* edit, const QString& text) {
    edit->SetText(text);
    NormalizeMaskEdits({edit});
}

// A text as it stands on the screen: the box its letters ink, in the window's coordinates, and the width of a
// blank in its font.
struct ShownText {
    QString Text;
    QRect Box;
    int Blank = 0;
};

// Texts that stand side by side read as one line: each row, left to right, joined with a blank where the letters of
// two texts stand at least three quarters of a blank apart (letters of one word stand a pixel or two apart).
QStringList ReadRows(QList<ShownText> texts) {
    std::sort(texts.begin(), texts.end(), [](const ShownText& a, const ShownText& b) {
        return a.Box.center().y() != b.Box.center().y() ? a.Box.center().y() < b.Box.center().y()
                                                        : a.Box.left() < b.Box.left();
    });
    QList<QList<ShownText>> rows;
    for (const ShownText& t : texts) {
        if (!rows.isEmpty() && std::abs(rows.last().first().Box.center().y() - t.Box.center().y()) <
                                   std::min(rows.last().first().Box.height(), t.Box.height()) / 2)
            rows.last() << t;
        else
            rows << QList<ShownText>{t};
    }
    QStringList lines;
    for (QList<ShownText>& row : rows) {
        std::sort(row.begin(), row.end(),
                  [](const ShownText& a, const ShownText& b) { return a.Box.left() < b.Box.left(); });
        QString line = row.first().Text;
        for (qsizetype i = 1; i < row.size(); ++i) {
            const int gap = row[i].Box.left() - row[i - 1].Box.right() - 1;
            line += (gap * 4 >= row[i].Blank * 3 ? QStringLiteral(" ") : QString()) + row[i].Text;
        }
        lines << line.simplified();
    }
    return lines;
}

// The rows a window's labels make, then those of each of its pictures (drawn afresh).
QStringList WindowRows(QWidget* window) {
    QList<ShownText> labels;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty() || label->wordWrap()) continue;
        const QFontMetrics fm = label->fontMetrics();
        const QRect contents = label->contentsRect();
        // Where the text starts as the label aligns it, and the pixels its letters ink from there.
        const int advance = fm.horizontalAdvance(label->text());
        int origin = contents.left();
        if (label->alignment() & Qt::AlignRight) origin = contents.right() + 1 - advance;
        if (label->alignment() & Qt::AlignHCenter) origin = contents.left() + (contents.width() - advance) / 2;
        const QRect ink = fm.tightBoundingRect(label->text());
        const QRect box(origin + ink.left(), contents.top(), ink.width(), contents.height());
        labels.append(
            {label->text(), QRect(label->mapTo(window, box.topLeft()), box.size()), fm.horizontalAdvance(u' ')});
    }
    QStringList rows = ReadRows(labels);
    for (PaintBox* box : PictureTextCheck::ShownBoxes(window)) {
        QList<ShownText> pieces;
        for (const PictureText& t : PictureTextCheck::DrawnMarks(box).Texts)
            if (!t.Text.trimmed().isEmpty())
                pieces.append({t.Text, t.Ink, QFontMetrics(t.Font).horizontalAdvance(u' ')});
        rows << ReadRows(pieces);
    }
    return rows;
}

} // namespace

class TestElectricity : public QObject {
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
        delete SeriesParallelWindow.data();
        delete WheatstoneBridgeWindow.data();
        delete AcResistorsWindow.data();
        delete CapacitorChargingWindow.data();
        delete CapacitorCapacitiesWindow.data();
        delete PlaneCapacitorWindow.data();
        delete ResistanceLawsWindow.data();
        delete TransformerWindow.data();
        delete RcCircuitWindow.data();
        delete RlCircuitWindow.data();
        delete RlcCircuitWindow.data();
        delete AcCircuitsWindow.data();
        delete ResonanceWindow.data();
        delete MaterialConstantsWindow.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.clear();
        DecimalComma = false;
    }
    void cleanupTestCase() { MessageBoxHook = nullptr; }

    // ---- series and parallel connection

    void seriesParallel_data() {
        QTest::addColumn<bool>("series");
        QTest::addColumn<int>("kind"); // 3 resistor, 4 capacity, 5 inductance
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::addColumn<int>("U");
        QTest::addColumn<QStringList>("texts");
        const QString sc = QStringLiteral("Short circuit !");
        QTest::newRow("series R 10/10") << true << 3 << 10 << 10 << 10
                                        << QStringList{"U1 = 5.00 V", "U2 = 5.00 V", "I = 500.0 mA"};
        QTest::newRow("series R 0/0") << true << 3 << 0 << 0 << 10 << QStringList{sc, sc, sc};
        QTest::newRow("series R, U 0") << true << 3 << 10 << 30 << 0
                                       << QStringList{"U1 = 0.00 V", "U2 = 0.00 V", "I = 0.0 mA"};
        // C1 bridged: C2 alone, I = 2 pi f C2 U = 2 pi 50 Hz 10 uF 10 V = 31.4 mA, all of U across C2.
        QTest::newRow("series C 0/10") << true << 4 << 0 << 10 << 10
                                       << QStringList{"U1 = 0.00 V", "U2 = 10.00 V", "I = 31.4 mA"};
        // 10 uF and 30 uF: 7.5 uF, 23.6 mA; the smaller capacity takes the larger voltage (7.5 V : 2.5 V).
        QTest::newRow("series C 10/30") << true << 4 << 10 << 30 << 10
                                        << QStringList{"U1 = 7.50 V", "U2 = 2.50 V", "I = 23.6 mA"};
        QTest::newRow("series C 0/0") << true << 4 << 0 << 0 << 10 << QStringList{sc, sc, sc};
        // 10 mH + 30 mH at 50 Hz: X = 12.566 ohm, 795.8 mA.
        QTest::newRow("series L 10/30") << true << 5 << 10 << 30 << 10
                                        << QStringList{"U1 = 2.50 V", "U2 = 7.50 V", "I = 795.8 mA"};
        QTest::newRow("parallel R 10/20")
            << false << 3 << 10 << 20 << 10
            << QStringList{"U1 = 10.00 V", "U2 = 10.00 V", "I1 = 1000.0 mA", "I2 = 500.0 mA", "I = 1500.0 mA"};
        QTest::newRow("parallel R 0/20") << false << 3 << 0 << 20 << 10 << QStringList{sc, sc, sc, sc, sc};
        QTest::newRow("parallel L 10/0") << false << 5 << 10 << 0 << 10 << QStringList{sc, sc, sc, sc, sc};
        // 10 uF at 50 Hz on 10 V: 31.4 mA; an open branch carries nothing.
        QTest::newRow("parallel C 10/0") << false << 4 << 10 << 0 << 10
                                         << QStringList{"U1 = 10.00 V", "U2 = 10.00 V", "I1 = 31.4 mA", "I2 = 0.0 mA",
                                                        "I = 31.4 mA"};
        QTest::newRow("parallel C 0/0") << false << 4 << 0 << 0 << 10
                                        << QStringList{"U1 = 10.00 V", "U2 = 10.00 V", "I1 = 0.0 mA", "I2 = 0.0 mA",
                                                       "I = 0.0 mA"};
        // 10 mH at 50 Hz: 3.1416 ohm, 3183.1 mA.
        QTest::newRow("parallel L 10/10")
            << false << 5 << 10 << 10 << 10
            << QStringList{"U1 = 10.00 V", "U2 = 10.00 V", "I1 = 3183.1 mA", "I2 = 3183.1 mA", "I = 6366.2 mA"};
        // The longest current the sliders give in parallel.
        QTest::newRow("parallel R 100/1, U 100")
            << false << 3 << 100 << 1 << 100
            << QStringList{"U1 = 100.00 V", "U2 = 100.00 V", "I1 = 1000.0 mA", "I2 = 100000.0 mA", "I = 101000.0 mA"};
    }
    void seriesParallel() {
        QFETCH(bool, series);
        QFETCH(int, kind);
        QFETCH(int, p1);
        QFETCH(int, p2);
        QFETCH(int, U);
        QFETCH(QStringList, texts);
        EnsureForm(SeriesParallelWindow);
        QCOMPARE(SeriesParallelWindow->windowTitle(), QStringLiteral("Series and parallel connection"));
        QCOMPARE(SeriesParallelWindow->HelpContext(), 6700);
        (series ? SeriesParallelWindow->RadioButton1 : SeriesParallelWindow->RadioButton2)->setChecked(true);
        QRadioButton* kinds[] = {SeriesParallelWindow->RadioButton3, SeriesParallelWindow->RadioButton4,
                                 SeriesParallelWindow->RadioButton5};
        kinds[kind - 3]->setChecked(true);
        SeriesParallelWindow->ScrollBar2->setValue(p1);
        SeriesParallelWindow->ScrollBar3->setValue(p2);
        SeriesParallelWindow->ScrollBar4->setValue(U);
        QCOMPARE(SeriesParallelWindow->ScrollBar1->value(), 50);
        QCOMPARE(Texts(SeriesParallelWindow).mid(0, texts.size()), texts);
        QVERIFY(LastDrawError().isEmpty());
        // Every text shown lies wholly on the picture (a long one moves left).
        QCoreApplication::sendPostedEvents();
        for (const QLabel* label :
             {SeriesParallelWindow->StaticText1, SeriesParallelWindow->StaticText2, SeriesParallelWindow->StaticText3,
              SeriesParallelWindow->StaticText4, SeriesParallelWindow->StaticText5})
            if (!label->isHidden())
                QVERIFY2(SeriesParallelWindow->PaintBox2->geometry().contains(label->geometry()),
                         qPrintable(label->text()));
    }
    void seriesParallelCurrentArrows_data() {
        QTest::addColumn<bool>("series");
        QTest::addColumn<QPointF>("tip");
        QTest::addColumn<QPointF>("direction");
        // The current leaves the source's "+" (the long plate, right), runs up the right wire and leftwards
        // through the parallel branches.
        QTest::newRow("series") << true << QPointF(16, 9.2) << QPointF(0, 1);
        QTest::newRow("parallel, right wire") << false << QPointF(16, 6) << QPointF(0, 1);
        QTest::newRow("parallel, branch 1") << false << QPointF(12.9, 16) << QPointF(-1, 0);
        QTest::newRow("parallel, branch 2") << false << QPointF(12.9, 9) << QPointF(-1, 0);
    }
    void seriesParallelCurrentArrows() {
        QFETCH(bool, series);
        QFETCH(QPointF, tip);
        QFETCH(QPointF, direction);
        EnsureForm(SeriesParallelWindow);
        (series ? SeriesParallelWindow->RadioButton1 : SeriesParallelWindow->RadioButton2)->setChecked(true);
        DrawSimulation(SeriesParallelWindow->PaintBox2);
        // The world point `along` pixels from the tip in the arrow's direction and `aside` pixels across it.
        const auto from = [&](double along, double aside) {
            return tip + QPointF((along * direction.x() + aside * direction.y()) * ScaleX,
                                 (along * direction.y() + aside * direction.x()) * ScaleY);
        };
        // The yellow head lies behind its tip, and nothing yellow ahead of it.
        const QPointF back = from(-12, 2), ahead = from(6, 2);
        QCOMPARE(At(SeriesParallelWindow->PaintBox2, back.x(), back.y(), PlotOffset), clYellow);
        QVERIFY(At(SeriesParallelWindow->PaintBox2, ahead.x(), ahead.y(), PlotOffset) != clYellow);
    }

    // The value texts over the picture stand free: inside it, off the wires and the current arrows, off the
    // sliders and off each other, at every setting, the longest values included.
    void seriesParallelTextsFree_data() {
        QTest::addColumn<bool>("series");
        QTest::addColumn<int>("kind"); // 3 resistor, 4 capacity, 5 inductance
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::addColumn<int>("U");
        for (const bool series : {true, false})
            for (const int kind : {3, 4, 5})
                for (const auto& [p1, p2, U] : {std::tuple{10, 10, 10}, std::tuple{1, 100, 100}, std::tuple{100, 1, 100},
                                                std::tuple{100, 100, 100}, std::tuple{3, 7, 37}})
                    QTest::addRow("%s, kind %d, %d/%d, U %d", series ? "series" : "parallel", kind, p1, p2, U)
                        << series << kind << p1 << p2 << U;
    }
    void seriesParallelTextsFree() {
        QFETCH(bool, series);
        QFETCH(int, kind);
        QFETCH(int, p1);
        QFETCH(int, p2);
        QFETCH(int, U);
        EnsureForm(SeriesParallelWindow);
        (series ? SeriesParallelWindow->RadioButton1 : SeriesParallelWindow->RadioButton2)->setChecked(true);
        QRadioButton* kinds[] = {SeriesParallelWindow->RadioButton3, SeriesParallelWindow->RadioButton4,
                                 SeriesParallelWindow->RadioButton5};
        kinds[kind - 3]->setChecked(true);
        SeriesParallelWindow->ScrollBar2->setValue(p1);
        SeriesParallelWindow->ScrollBar3->setValue(p2);
        SeriesParallelWindow->ScrollBar4->setValue(U);
        QCoreApplication::sendPostedEvents();
        const QRect picture = SeriesParallelWindow->PaintBox2->geometry();
        // Panel pixels of world points (the plot lies PlotOffset into the picture).
        const auto panel = [&](double x, double y) {
            return picture.topLeft() + PlotOffset +
                   QPoint(int(std::nearbyint((x - XL) / ScaleX)), int(std::nearbyint((YO - y) / ScaleY)));
        };
        std::vector<QRect> kept{QRect(panel(2, 16), panel(2, 4)).adjusted(-1, 0, 1, 0),
                                QRect(panel(16, 16), panel(16, 4)).adjusted(-1, 0, 1, 0)};
        // The yellow current heads on the right wire (15 px long, 5 px either side of the wire).
        const QPoint head = panel(16, series ? 9.2 : 6);
        kept.push_back(QRect(head.x() - 5, head.y(), 11, 15));
        for (const QScrollBar* bar :
             {SeriesParallelWindow->ScrollBar2, SeriesParallelWindow->ScrollBar3, SeriesParallelWindow->ScrollBar4})
            kept.push_back(bar->geometry());
        for (QLabel* label :
             {SeriesParallelWindow->StaticText1, SeriesParallelWindow->StaticText2, SeriesParallelWindow->StaticText3,
              SeriesParallelWindow->StaticText4, SeriesParallelWindow->StaticText5}) {
            if (label->isHidden()) continue;
            const QRect r = label->geometry();
            QVERIFY2(picture.contains(r), qPrintable(label->text()));
            for (const QRect& k : kept)
                QVERIFY2(!r.intersects(k), qPrintable(label->text()));
            kept.push_back(r);
        }
    }

    // Series: one current, voltages add up; parallel: one voltage, currents add up.
    void seriesParallelLaws() {
        for (const auto kind : {TElementKind::Resistor, TElementKind::Capacity, TElementKind::Inductance})
            for (const auto& [p1, p2] : {std::pair{1.0, 99.0}, std::pair{37.0, 12.0}, std::pair{50.0, 50.0}}) {
                const TTwoElementCircuit s = SeriesCircuit(kind, p1, p2, 24, 60);
                QVERIFY(std::abs(s.U1 + s.U2 - 24) < 1e-9 || kind == TElementKind::Capacity);
                const TTwoElementCircuit p = ParallelCircuit(kind, p1, p2, 24, 60);
                QCOMPARE(p.I, p.I1 + p.I2);
            }
        // Capacitors in series share the charge: C1 U1 = C2 U2, and U1 + U2 = U.
        const TTwoElementCircuit c = SeriesCircuit(TElementKind::Capacity, 22, 47, 12, 50);
        QVERIFY(std::abs(22 * c.U1 - 47 * c.U2) < 1e-9);
        QVERIFY(std::abs(c.U1 + c.U2 - 12) < 1e-9);
    }

    void seriesParallelLayout() {
        EnsureForm(SeriesParallelWindow);
        SeriesParallelWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(SeriesParallelWindow));
        // Opening: parallel, resistors, direct current.
        QCOMPARE(SeriesParallelWindow->Label3->text(), QStringLiteral("Direct current circuit"));
        QVERIFY(!SeriesParallelWindow->GroupBox3->isVisible());
        QVERIFY(SeriesParallelWindow->StaticText4->isVisible() && SeriesParallelWindow->StaticText5->isVisible());
        SeriesParallelWindow->RadioButton4->click();
        QCOMPARE(SeriesParallelWindow->Label3->text(), QStringLiteral("Alternating current circuit"));
        QCOMPARE(SeriesParallelWindow->Label3->pos(), QPoint(22, 312));
        QVERIFY(SeriesParallelWindow->GroupBox3->isVisible());
        SeriesParallelWindow->ScrollBar1->setValue(70);
        QCOMPARE(SeriesParallelWindow->Label2->text(), QStringLiteral("70 Hz"));
        SeriesParallelWindow->RadioButton1->click();
        QVERIFY(!SeriesParallelWindow->StaticText4->isVisible() && !SeriesParallelWindow->StaticText5->isVisible());
        QCOMPARE(SeriesParallelWindow->ScrollBar2->pos(), QPoint(103, 98));
        QCOMPARE(SeriesParallelWindow->ScrollBar3->pos(), QPoint(247, 98));
        QCOMPARE(SeriesParallelWindow->StaticText3->pos(), QPoint(390, 190));
        SeriesParallelWindow->RadioButton3->click();
        QVERIFY(!SeriesParallelWindow->GroupBox3->isVisible());
        QCOMPARE(SeriesParallelWindow->Label3->pos(), QPoint(28, 230));
        // The series resistors are green boxes on the upper wire.
        DrawSimulation(SeriesParallelWindow->PaintBox2);
        QCOMPARE(At(SeriesParallelWindow->PaintBox2, 6, 16, PlotOffset), clGreen);
        QCOMPARE(At(SeriesParallelWindow->PaintBox2, 12, 16, PlotOffset), clGreen);
        SeriesParallelWindow->RadioButton2->click();
        QCOMPARE(SeriesParallelWindow->ScrollBar3->pos(), QPoint(173, 221));
        QCOMPARE(SeriesParallelWindow->StaticText5->pos(), QPoint(387, 245));
    }

    // ---- Wheatstone bridge

    void wheatstoneBalanced() {
        EnsureForm(WheatstoneBridgeWindow);
        QCOMPARE(WheatstoneBridgeWindow->HelpContext(), 6900);
        QCOMPARE(WheatstoneBridgeWindow->ComboBox1->currentText(), QStringLiteral("10"));
        QCOMPARE(WheatstoneBridgeWindow->ComboBox2->currentText(), QStringLiteral("30"));
        QCOMPARE(WheatstoneBridgeWindow->ComboBox1->count(), 20);
        QCOMPARE(WheatstoneBridgeWindow->ComboBox1->itemText(19), QStringLiteral("200"));
        WheatstoneBridgeWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(WheatstoneBridgeWindow));
        WheatstoneBridgeWindow->RadioButton1->click();
        QVERIFY(!WheatstoneBridgeWindow->ScrollBar1->isVisible());
        QCOMPARE(BalancedRx(10, 10, 30), 30.0);
        QCOMPARE(WheatstoneBridgeWindow->StaticText1->text(), QStringLiteral("U = 0.00 V"));
        // Balanced for every rheostat and fixed resistors.
        for (const int r1 : {1, 7, 55, 100})
            for (const int item : {0, 5, 19}) {
                WheatstoneBridgeWindow->ScrollBar3->setValue(r1);
                WheatstoneBridgeWindow->ComboBox1->setCurrentIndex(item);
                WheatstoneBridgeWindow->ScrollBar2->setValue(100);
                QCOMPARE(WheatstoneBridgeWindow->StaticText1->text(), QStringLiteral("U = 0.00 V"));
            }
        WheatstoneBridgeWindow->RadioButton2->click();
        QVERIFY(WheatstoneBridgeWindow->ScrollBar1->isVisible());
    }

    // Rx 30, R2 10, R3 30 balance at R1 = Rx R2 / R3 = 10; the reading changes sign there.
    // The meter reads the voltage between the midpoints: a "U", centred in its circle (an "I" is a bar).
    void wheatstoneMeterLetter() {
        EnsureForm(WheatstoneBridgeWindow);
        DrawSimulation(WheatstoneBridgeWindow->PaintBox2);
        const QImage picture = WheatstoneBridgeWindow->PaintBox2->Picture();
        const int cx = int(std::nearbyint((10 - XL) / ScaleX)) + PlotOffset.x();
        const int cy = int(std::nearbyint((YO - 13) / ScaleY)) + PlotOffset.y();
        int left = cx, right = cx;
        for (int x = cx - 12; x <= cx + 12; ++x)
            for (int y = cy - 12; y <= cy + 12; ++y)
                if (fromRgb32(picture.pixel(x, y)) == clBlack) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right - left >= 7);
        QVERIFY(std::abs(left + right - 2 * cx) <= 2);
    }
    void wheatstoneSign_data() {
        QTest::addColumn<int>("R1");
        QTest::addColumn<QString>("text");
        QTest::newRow("below") << 9 << "U = -0.02 V";
        QTest::newRow("balance") << 10 << "U = 0.00 V";
        QTest::newRow("above") << 11 << "U = 0.02 V";
        QTest::newRow("far above") << 90 << "U = 0.50 V";
    }
    void wheatstoneSign() {
        QFETCH(int, R1);
        EnsureForm(WheatstoneBridgeWindow);
        WheatstoneBridgeWindow->ScrollBar1->setValue(30);
        WheatstoneBridgeWindow->ScrollBar2->setValue(10);
        WheatstoneBridgeWindow->ScrollBar3->setValue(R1);
        QTEST(WheatstoneBridgeWindow->StaticText1->text(), "text");
        // (R3 / (R2 + R3) - Rx / (R1 + Rx)) U by hand.
        QVERIFY(std::abs(BridgeVoltage(90, 10, 30, 30, 1) - (0.75 - 0.25)) < 1e-12);
    }

    // The scene puts the controls back on the picture, from the event loop.
    void wheatstonePlacesControls() {
        EnsureForm(WheatstoneBridgeWindow);
        WheatstoneBridgeWindow->ScrollBar3->move(0, 0);
        WheatstoneBridgeWindow->StaticText1->move(0, 0);
        DrawSimulation(WheatstoneBridgeWindow->PaintBox2);
        QCoreApplication::processEvents();
        QCOMPARE(WheatstoneBridgeWindow->ScrollBar3->pos(), QPoint(103, 88));
        QCOMPARE(WheatstoneBridgeWindow->ScrollBar2->pos(), QPoint(198, 318));
        QCOMPARE(WheatstoneBridgeWindow->ScrollBar1->pos(), QPoint(283, 88));
        QCOMPARE(WheatstoneBridgeWindow->StaticText1->pos(), QPoint(270, 126));
    }

    // ---- transformer

    void transformer_data() {
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("U1");
        QTest::addColumn<int>("R");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("6:1") << 0 << 60 << 10 << "n = 6:1" << QStringList{"I1 = 0.17 A", "I2 = 1.00 A", "U2 = 10.00 V"};
        QTest::newRow("1:1") << 5 << 60 << 10 << "n = 1:1" << QStringList{"I1 = 6.00 A", "I2 = 6.00 A", "U2 = 60.00 V"};
        QTest::newRow("1:6") << 10 << 10 << 100 << "n = 1:6"
                             << QStringList{"I1 = 3.60 A", "I2 = 0.60 A", "U2 = 60.00 V"};
        QTest::newRow("2:1") << 4 << 100 << 25 << "n = 2:1" << QStringList{"I1 = 1.00 A", "I2 = 2.00 A", "U2 = 50.00 V"};
        QTest::newRow("U1 0") << 3 << 0 << 10 << "n = 3:1" << QStringList{"I1 = 0.00 A", "I2 = 0.00 A", "U2 = 0.00 V"};
    }
    void transformer() {
        QFETCH(int, p);
        QFETCH(int, U1);
        QFETCH(int, R);
        EnsureForm(TransformerWindow);
        QCOMPARE(TransformerWindow->windowTitle(), QStringLiteral("Transformer"));
        QCOMPARE(TransformerWindow->HelpContext(), 7400);
        TransformerWindow->ScrollBar1->setValue(U1);
        TransformerWindow->ScrollBar2->setValue(p);
        TransformerWindow->ScrollBar3->setValue(R);
        QTEST(QStringList({TransformerWindow->StaticText1->text(), TransformerWindow->StaticText2->text(),
                           TransformerWindow->StaticText3->text()}),
              "texts");
        const TTransformerState t = Transformer(p, U1, R);
        QTEST(t.RatioText, "ratio");
        // An ideal transformer keeps the power.
        QVERIFY(std::abs(U1 * t.I1 - t.U2 * t.I2) < 1e-9);
    }

    // ---- plane capacitor

    // Fed by an AC source (a sine in a circle), with coils whose windings follow the turns ratio: the coil
    // with more turns fills the core (24 strokes of 0.25 from y = 14), the other is as many times shorter.
    void transformerPicture_data() {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<double>("primaryTop");
        QTest::addColumn<double>("secondaryTop");
        QTest::newRow("6:1") << 0 << 14.0 << 11.5;
        QTest::newRow("2:1") << 4 << 14.0 << 12.5;
        QTest::newRow("1:1") << 5 << 14.0 << 14.0;
        QTest::newRow("1:3") << 7 << 12.0 << 14.0;
        QTest::newRow("1:6") << 10 << 11.5 << 14.0;
    }
    void transformerPicture() {
        QFETCH(int, ratio);
        QFETCH(double, primaryTop);
        QFETCH(double, secondaryTop);
        EnsureForm(TransformerWindow);
        TransformerWindow->ScrollBar2->setValue(ratio);
        DrawSimulation(TransformerWindow->PaintBox2);
        const QImage picture = TransformerWindow->PaintBox2->Picture();
        const QPoint offset = PlotOffset;
        const auto px = [&](double x) { return int(std::nearbyint((x - XL) / ScaleX)) + offset.x(); };
        const auto py = [&](double y) { return int(std::nearbyint((YO - y) / ScaleY)) + offset.y(); };
        // The coil's first stroke crosses the column a quarter unit left of its lead 1/8 unit under its top.
        for (const auto& [lead, top] : {std::pair{9.2, primaryTop}, std::pair{10.8, secondaryTop}}) {
            int first = py(5);
            for (int y = py(17); y < first; ++y)
                if (fromRgb32(picture.pixel(px(lead - 0.25), y)) == clBlue) first = y;
            QVERIFY2(std::abs(first - py(top - 0.125)) <= 2, qPrintable(QString::number(first - py(top - 0.125))));
        }
        // The sine passes through the source's centre, which the plates of a battery leave empty.
        QCOMPARE(fromRgb32(picture.pixel(px(4), py(11))), clBlue);
    }

    void planeCapacitorOrigin() {
        EnsureForm(PlaneCapacitorWindow);
        QCOMPARE(PlaneCapacitorWindow->HelpContext(), 7300);
        QCOMPARE(PlaneCapacitorWindow->ListBox1->count(), 19);
        QVERIFY(!PlaneCapacitorWindow->bsSkinButton1->isEnabled());
        PlaneCapacitorWindow->ScrollBar1->setValue(33);
        QVERIFY(PlaneCapacitorWindow->bsSkinButton1->isEnabled());
        PlaneCapacitorWindow->ListBox1->setCurrentRow(0); // ceramics
        QCOMPARE(PlaneCapacitorWindow->GetPermittivity(), 100.0);
        QCOMPARE(PlaneCapacitorWindow->Label2->text(), QStringLiteral("100.0"));
        PlaneCapacitorWindow->bsSkinButton1->click();
        QCOMPARE(PlaneCapacitorWindow->ScrollBar1->value(), 20);
        QCOMPARE(PlaneCapacitorWindow->ScrollBar2->value(), 20);
        QCOMPARE(PlaneCapacitorWindow->ListBox1->currentItem()->text(), QStringLiteral("Vacuum"));
        QCOMPARE(PlaneCapacitorWindow->Label2->text(), QStringLiteral("1.0"));
        QVERIFY(!PlaneCapacitorWindow->bsSkinButton1->isEnabled());
        QCOMPARE(PlaneCapacitorWindow->StaticText1->text(), QStringLiteral("1000.00 mV"));

        // Centre line and two lines 0.6 apart on each side, nothing at 1.8.
        DrawSimulation(PlaneCapacitorWindow->PaintBox2);
        for (const double y : {12.0, 12.6, 13.2, 11.4, 10.8})
            QCOMPARE(At(PlaneCapacitorWindow->PaintBox2, 10, y, PlotOffset), clBlack);
        for (const double y : {13.8, 10.2})
            QVERIFY(At(PlaneCapacitorWindow->PaintBox2, 10, y, PlotOffset) != clBlack);
        const TFieldLines lines = PlateFieldLines(20, 1, true);
        QCOMPARE(lines.N, 2);
        QCOMPARE(lines.Spacing, 0.6);

        // Switching the mode does not enable Origin; constant voltage shows U = 1 V 12 px further right.
        PlaneCapacitorWindow->RadioButton2->setChecked(true);
        QVERIFY(!PlaneCapacitorWindow->bsSkinButton1->isEnabled());
        QCOMPARE(PlaneCapacitorWindow->StaticText1->text(), QStringLiteral("U = 1 V"));
        QCOMPARE(PlaneCapacitorWindow->StaticText1->pos(), QPoint(222, 350));
        PlaneCapacitorWindow->ListBox1->setCurrentRow(-1);
        QCOMPARE(PlaneCapacitorWindow->GetPermittivity(), 0.0);
        QCOMPARE(PlaneDielectricAt(16)->Permittivity, 25.0); // tantalum oxide
    }

    // At constant charge U grows with s and E does not; at constant voltage E = U / s, Q = e0 er A U / s.
    void planeCapacitorPhysics() {
        const TPlateCapacitor origin = PlateCapacitor(20, 20, 1, true);
        QCOMPARE(ResultText(origin.E, 3), QStringLiteral("5.000"));
        QCOMPARE(ResultText(origin.UmV, 2), QStringLiteral("1000.00"));
        const TPlateCapacitor parted = PlateCapacitor(40, 20, 1, true);
        QCOMPARE(ResultText(parted.UmV, 2), QStringLiteral("2000.00"));
        QCOMPARE(ResultText(parted.E, 3), QStringLiteral("5.000"));
        const TPlateCapacitor glass = PlateCapacitor(20, 20, 4, true);
        QCOMPARE(ResultText(glass.UmV, 2), QStringLiteral("250.00"));
        const TPlateCapacitor voltage = PlateCapacitor(20, 20, 1, false);
        QCOMPARE(ResultText(voltage.E, 3), QStringLiteral("5.000"));
        QCOMPARE(ResultText(voltage.QpC, 3), QStringLiteral("0.089"));
        // 8.8541878128e-12 F/m * 60e-4 m2 * 6 / 0.1 m * 1 V
        QVERIFY(std::abs(PlateCapacitor(10, 60, 6, false).QpC - 3.187507612608) < 1e-9);
        QCOMPARE(ResultText(PlateCapacitor(50, 20, 1, false).E, 3), QStringLiteral("2.000"));

        EnsureForm(PlaneCapacitorWindow);
        PlaneCapacitorWindow->ScrollBar1->setValue(20);
        PlaneCapacitorWindow->ScrollBar2->setValue(20);
        PlaneCapacitorWindow->ScrollBar1->setValue(60);
        QCOMPARE(PlaneCapacitorWindow->StaticText1->text(), QStringLiteral("3000.00 mV"));
        QCOMPARE(PlaneCapacitorWindow->Label5->text(), QStringLiteral("60"));
    }

    // ---- capacities

    void capacities_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("dielectric");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("result");
        // 21.4 * 8.8541878128e-12 * 10 / 5
        QTest::newRow("start") << 0 << 0 << QStringList{"10", "5"} << 1 << "378.95924 pF";
        QTest::newRow("n 10") << 0 << 0 << QStringList{"10", "5"} << 10 << "3.78959 nF";
        QTest::newRow("sphere argon") << 2 << 3 << QStringList{"1"} << 1 << "111.26501 pF";
        // 4 pi e0 / (1/1 - 1/2)
        QTest::newRow("spherical") << 1 << 1 << QStringList{"1", "2"} << 1 << "222.53001 pF";
        QTest::newRow("spherical r2 = r1") << 1 << 1 << QStringList{"1", "1"} << 1 << "Input error !";
        QTest::newRow("spherical r2 < r1") << 1 << 1 << QStringList{"2", "1"} << 1 << "Input error !";
        // 2 pi e0 * 10 / ln 2
        QTest::newRow("cylinder") << 3 << 1 << QStringList{"1", "2", "10"} << 1 << "802.60736 pF";
        QTest::newRow("cylinder r2 < r1") << 3 << 1 << QStringList{"2", "1", "10"} << 1 << "Input error !";
        QTest::newRow("cylinder l 0") << 3 << 1 << QStringList{"1", "2", "0"} << 1 << "Input error !";
        // pi e0 l / arcosh(a / 2r)
        QTest::newRow("two lines") << 4 << 1 << QStringList{"100", "1", "0,1"} << 1 << "1.21340 nF";
        QTest::newRow("two lines close") << 4 << 1 << QStringList{"1", "3", "1"} << 1 << "28.90229 pF";
        QTest::newRow("two lines a = 2r") << 4 << 1 << QStringList{"100", "1", "0,5"} << 1 << "Input error !";
        // 2 pi e0 r sinh(b) sum 1 / sinh(n b), cosh(b) = a / 2r, summed to 300 terms by hand
        QTest::newRow("two spheres") << 5 << 1 << QStringList{"10", "1"} << 1 << "61.82084 pF";
        QTest::newRow("two spheres close") << 5 << 1 << QStringList{"2,2", "1"} << 1 << "119.89283 pF";
        QTest::newRow("two spheres nearly touching") << 5 << 1 << QStringList{"2,01", "1"} << 1 << "199.13414 pF";
        QTest::newRow("two spheres touching") << 5 << 1 << QStringList{"2", "1"} << 1 << "Input error !";
        QTest::newRow("plate d 0") << 0 << 1 << QStringList{"10", "0"} << 1 << "Input error !";
        QTest::newRow("sphere r 0") << 2 << 1 << QStringList{"0"} << 1 << "Input error !";
        // At the fields' ends the unit grows past nF, or a power of ten takes over (the text stays short).
        // 100 * 99999.999 * 21.4 * e0 / 0.001
        QTest::newRow("plates at the fields' ends")
            << 0 << 0 << QStringList{"99999.999", "0.001"} << 100 << "1.89480 F";
        // 4 pi e0 * 10000
        QTest::newRow("sphere in µF") << 2 << 1 << QStringList{"10000"} << 1 << "1.11265 µF";
        // 2 pi 21.4 e0 * 99999.999 / ln(99999.999 / 99999.998) = 11905.355 F
        QTest::newRow("cylinder beyond the farad")
            << 3 << 0 << QStringList{"99999.998", "99999.999", "99999.999"} << 1 << "1.19054·10⁴ F";
        // Radii or gaps 0.001 apart: the difference is taken as typed. Worked out at 50 digits (mpmath) from the
        // typed decimals; the doubles' difference gave 941.74700, 945.75254 and 947.18906.
        // 4 pi e0 r1 r2 / (r2 - r1)
        QTest::newRow("spherical, radii 0.001 apart")
            << 1 << 1 << QStringList{"92000", "92000.001"} << 1 << "941.74702 F";
        // 2 pi e0 l / ln(r2 / r1)
        QTest::newRow("cylinder, radii 0.001 apart")
            << 3 << 1 << QStringList{"99999.998", "99999.999", "170"} << 1 << "945.75253 mF";
        // pi e0 l / arcosh(a / 2r), a - 2r = 0.001
        QTest::newRow("two lines 0.001 apart")
            << 4 << 1 << QStringList{"5128.035", "88186.919", "44093.459"} << 1 << "947.18905 µF";
        // e0 * 0.001 / 99999.999 = 8.8541879e-8 pF
        QTest::newRow("plates below the picofarad")
            << 0 << 1 << QStringList{"0.001", "99999.999"} << 1 << "8.85419·10⁻⁸ pF";
    }
    void capacities() {
        QFETCH(int, shape);
        QFETCH(int, dielectric);
        QFETCH(QStringList, inputs);
        QFETCH(int, n);
        EnsureForm(CapacitorCapacitiesWindow);
        QCOMPARE(CapacitorCapacitiesWindow->HelpContext(), 7200);
        QCOMPARE(CapacitorCapacitiesWindow->ListBox2->count(), 79);
        CapacitorCapacitiesWindow->ListBox1->setCurrentRow(shape);
        CapacitorCapacitiesWindow->ListBox2->setCurrentRow(dielectric);
        TMaskEdit* edits[] = {CapacitorCapacitiesWindow->Ed_1, CapacitorCapacitiesWindow->Ed_2,
                              CapacitorCapacitiesWindow->Ed_3};
        for (int i = 0; i < inputs.size(); ++i)
            Fill(edits[i], inputs[i].replace(u',', u'.'));
        CapacitorCapacitiesWindow->ScrollBar1->setValue(n);
        CapacitorCapacitiesWindow->Btn_Ebene_Berechnen->click();
        QFETCH(QString, result);
        QCOMPARE(CapacitorCapacitiesWindow->Label5->text(), QStringLiteral("Capacity of capacitor : ") + result);
        // Any change clears the result.
        CapacitorCapacitiesWindow->ListBox2->setCurrentRow(dielectric == 0 ? 1 : 0);
        QCOMPARE(CapacitorCapacitiesWindow->Label5->text(), QStringLiteral("Capacity of capacitor : "));
    }

    // Choosing a shape fills its fields with a capacitor of that shape: Calculate gives its capacity at once
    // (acetone, εr 21.4).
    void capacityShapeValues_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("result");
        // n A ε / d with A 10 m², d 5 m
        QTest::newRow("parallel plates") << 0 << "378.95924 pF";
        // 4 π ε / (1/r1 - 1/r2) with r1 1 m, r2 2 m
        QTest::newRow("spherical") << 1 << "4.76214 nF";
        // 4 π ε r with r 10 m
        QTest::newRow("sphere") << 2 << "23.81071 nF";
        // 2 π ε l / ln(r2 / r1) with r1 1 m, r2 2 m, l 10 m
        QTest::newRow("cylindrical") << 3 << "17.17580 nF";
        // π ε l / arcosh(a / 2r) with l 100 m, a 1 m, r 1 cm
        QTest::newRow("two lines") << 4 << "12.92636 nF";
        // 2 π ε r sinh(b) Σ 1 / sinh(n b), cosh(b) = a / 2r with a 10 m, r 2 m, summed to 400 terms
        QTest::newRow("two spheres") << 5 << "2.98266 nF";
    }
    void capacityShapeValues() {
        QFETCH(int, shape);
        QFETCH(QString, result);
        EnsureForm(CapacitorCapacitiesWindow);
        // Coming from every other shape, whatever it left in the fields.
        for (int before = 0; before < CapacitorCapacitiesWindow->ListBox1->count(); ++before) {
            if (before == shape) continue;
            CapacitorCapacitiesWindow->ListBox1->setCurrentRow(before);
            CapacitorCapacitiesWindow->ListBox1->setCurrentRow(shape);
            CapacitorCapacitiesWindow->Btn_Ebene_Berechnen->click();
            QCOMPARE(CapacitorCapacitiesWindow->Label5->text(), QStringLiteral("Capacity of capacitor : ") + result);
        }
    }

    void capacityInputsByShape() {
        EnsureForm(CapacitorCapacitiesWindow);
        CapacitorCapacitiesWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(CapacitorCapacitiesWindow));
        QCOMPARE(CapacitorCapacitiesWindow->Label1->text(), QStringLiteral("Area of plates in m²"));
        QVERIFY(CapacitorCapacitiesWindow->ScrollBar1->isVisible() && !CapacitorCapacitiesWindow->Ed_3->isVisible() &&
                !CapacitorCapacitiesWindow->Ed_4->isVisible());
        QCOMPARE(CapacitorCapacitiesWindow->ScrollBar1->pos(), CapacitorCapacitiesWindow->Ed_3->pos() + QPoint(0, 4));
        QVERIFY(CapacitorCapacitiesWindow->Ed_Perm->Text().contains(QStringLiteral("21.4")));
        CapacitorCapacitiesWindow->ListBox1->setCurrentRow(2);
        QVERIFY(!CapacitorCapacitiesWindow->Ed_2->isVisible() && !CapacitorCapacitiesWindow->ScrollBar1->isVisible() &&
                !CapacitorCapacitiesWindow->Label3->isVisible());
        CapacitorCapacitiesWindow->ListBox1->setCurrentRow(4);
        QCOMPARE(CapacitorCapacitiesWindow->Label2->text(), QStringLiteral("Distance of line centers in [m]"));
        QVERIFY(CapacitorCapacitiesWindow->Ed_3->isVisible() && !CapacitorCapacitiesWindow->ScrollBar1->isVisible() &&
                !CapacitorCapacitiesWindow->Ed_4->isVisible());
        CapacitorCapacitiesWindow->ListBox1->setCurrentRow(0);
        CapacitorCapacitiesWindow->ScrollBar1->setValue(7);
        QCOMPARE(CapacitorCapacitiesWindow->Label6->text(), QStringLiteral("7"));
        QCOMPARE(CapacitorCapacitiesWindow->Label1->text(), QStringLiteral("Area of plates in [m²]"));
    }

    // ---- resistance laws

    void resistance_data() {
        QTest::addColumn<bool>("temperature");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("result");
        QTest::newRow("copper") << false << "Copper" << QStringList{"100", "1.5"} << "1.200 Ω";
        QTest::newRow("silver") << false << "Silver" << QStringList{"1000", "0.5"} << "32.000 Ω";
        QTest::newRow("length 0") << false << "Copper" << QStringList{"0", "1.5"} << "";
        QTest::newRow("Al 70") << true << "Aluminium" << QStringList{"100", "70"} << "123.500 Ω";
        QTest::newRow("Al 20") << true << "Aluminium" << QStringList{"100", "20"} << "100.000 Ω";
        QTest::newRow("Al -30") << true << "Aluminium" << QStringList{"100", "-30"} << "76.500 Ω";
        QTest::newRow("graphite 120") << true << "Graphite" << QStringList{"100", "120"} << "95.000 Ω";
        QTest::newRow("Ni -200") << true << "Nickel" << QStringList{"100", "-200"} << "";
        QTest::newRow("R20 0") << true << "Copper" << QStringList{"0", "70"} << "";
        // Below absolute zero there is no temperature, even where the formula would give a value.
        QTest::newRow("graphite -300") << true << "Graphite" << QStringList{"100", "-300"} << "";
    }
    void resistance() {
        QFETCH(bool, temperature);
        QFETCH(QString, material);
        QFETCH(QStringList, inputs);
        QFETCH(QString, result);
        EnsureForm(ResistanceLawsWindow);
        QCOMPARE(ResistanceLawsWindow->HelpContext(), 7000);
        QListWidget* list = temperature ? ResistanceLawsWindow->ListBox2 : ResistanceLawsWindow->ListBox1;
        const auto items = list->findItems(material, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        list->setCurrentItem(items[0]);
        QCOMPARE((temperature ? ResistanceLawsWindow->RadioButton2 : ResistanceLawsWindow->RadioButton1)->isChecked(),
                 true);
        Fill(temperature ? ResistanceLawsWindow->Ed_4 : ResistanceLawsWindow->Ed_1, inputs[0]);
        Fill(temperature ? ResistanceLawsWindow->Ed_5 : ResistanceLawsWindow->Ed_2, inputs[1]);
        ResistanceLawsWindow->Btn_Ebene_Berechnen->click();
        QCOMPARE((temperature ? ResistanceLawsWindow->Label8 : ResistanceLawsWindow->Label5)->text(), result);
        QCOMPARE(messages, result.isEmpty() ? QStringList{QStringLiteral("There is no result for these values.")}
                                            : QStringList{});
    }

    // A result waits for Calculate and belongs to its own part's inputs: a click into the other part's field (which
    // chooses that calculation) keeps it.
    void resistanceKeptByTheOtherPart() {
        EnsureForm(ResistanceLawsWindow);
        TResistanceLawsWindow* form = ResistanceLawsWindow;
        form->show();
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->ListBox1->setCurrentItem(form->ListBox1->findItems(QStringLiteral("Copper"), Qt::MatchExactly).value(0));
        Fill(form->Ed_1, QStringLiteral("100"));
        Fill(form->Ed_2, QStringLiteral("1.5"));
        QTest::mouseClick(form->Btn_Ebene_Berechnen, Qt::LeftButton);
        QCOMPARE(form->Label5->text(), QStringLiteral("1.200 Ω"));
        QTest::mouseClick(form->Ed_4, Qt::LeftButton);
        QVERIFY(form->RadioButton2->isChecked());
        QCOMPARE(form->Label5->text(), QStringLiteral("1.200 Ω"));
    }

    // The unit beside each field stands whole inside its panel's bevels and clear of the field.
    void resistanceUnitsInside() {
        EnsureForm(ResistanceLawsWindow);
        ResistanceLawsWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(ResistanceLawsWindow));
        int units = 0;
        for (const QLabel* unit : ResistanceLawsWindow->findChildren<QLabel*>()) {
            if (!unit->text().startsWith(QStringLiteral("in ["))) continue;
            ++units;
            const QWidget* panel = unit->parentWidget();
            const auto* bevelled = qobject_cast<const AbPanel*>(panel);
            QVERIFY(bevelled);
            QVERIFY2(bevelled->surfaceRect().contains(unit->geometry()), qPrintable(unit->text()));
            for (const TMaskEdit* edit : panel->findChildren<TMaskEdit*>())
                QVERIFY2(!edit->geometry().intersects(unit->geometry()), qPrintable(unit->text()));
        }
        QVERIFY(units == 6);
    }

    void resistanceTables() {
        EnsureForm(ResistanceLawsWindow);
        QCOMPARE(ResistanceLawsWindow->ListBox1->count(), 35);
        QCOMPARE(ResistanceLawsWindow->ListBox2->count(), 33);
        QVERIFY(ResistanceLawsWindow->ListBox1->findItems(QStringLiteral("Niccolite"), Qt::MatchExactly).isEmpty());
        QCOMPARE(ResistanceLawsWindow->ListBox1->findItems(QStringLiteral("Nickelin"), Qt::MatchExactly).size(), 1);
        QCOMPARE(ResistanceLawsWindow->ListBox2->findItems(QStringLiteral("Nickelin"), Qt::MatchExactly).size(), 1);
        ResistanceLawsWindow->ListBox2->setCurrentRow(7); // graphite
        QCOMPARE(RemoveBlanks(ResistanceLawsWindow->Ed_6->Text()), QStringLiteral("-0.500"));
        QCOMPARE(RemoveBlanks(ResistanceLawsWindow->Ed_3->Text()), QStringLiteral("0.029"));
        // A click into a field selects its side.
        ResistanceLawsWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(ResistanceLawsWindow));
        QTest::mouseClick(ResistanceLawsWindow->Ed_2, Qt::LeftButton);
        QVERIFY(ResistanceLawsWindow->RadioButton1->isChecked());
        QTest::mouseClick(ResistanceLawsWindow->Ed_5, Qt::LeftButton);
        QVERIFY(ResistanceLawsWindow->RadioButton2->isChecked());
    }

    // ---- every window from its menu item, through its modes, closed with Esc

    // ---- capacitor loading and discharge

    // Against the textbook formulas: after one time constant RC the charge Q = C U has fallen to Q0 / e
    // (loading: risen to (1 - 1/e) of its end value); while loading U_C + I R = U0 at every moment.
    void capacitorPhysics() {
        const double e = std::numbers::e;
        TCapacitorCharge discharge{10, 0.01, 100, false};
        QCOMPARE(discharge.TimeConstant(), 1.0);
        QVERIFY(std::abs(discharge.C * discharge.Voltage(1) - 0.1 / e) < 1e-15);
        QVERIFY(std::abs(discharge.Current(1) - 0.1 / e) < 1e-15);
        QCOMPARE(discharge.Voltage(0), 10.0);
        const TCapacitorCharge loading{40, 0.002, 250, true};
        QVERIFY(std::abs(loading.Voltage(0.5) - 40 * (1 - 1 / e)) < 1e-12);
        QCOMPARE(loading.Voltage(0), 0.0);
        QCOMPARE(loading.Current(0), 40.0 / 250);
        for (const double t : {0.0, 0.1, 0.5, 1.3, 4.0})
            QVERIFY(std::abs(loading.Voltage(t) + loading.Current(t) * loading.R - 40) < 1e-12);
        // The current is the same in both processes; the voltages add up to U0.
        discharge = {40, 0.002, 250, false};
        for (const double t : {0.2, 0.9})
            QVERIFY(std::abs(discharge.Voltage(t) + loading.Voltage(t) - 40) < 1e-12);
    }

    void capacitorTable_data() {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // U0 10 V, C 0.01 F, R 100 Ω (τ = 1 s), 10 s: rows 0.1 .. 10.0 s.
        QTest::newRow("discharge") << false << false << "0.1\t9.04837\t0.09048" << "10.0\t0.00045\t0.00000";
        QTest::newRow("loading") << false << true << "0.1\t0.95163\t0.09048" << "10.0\t9.99955\t0.00000";
        QTest::newRow("discharge, comma") << true << false << "0,1\t9,04837\t0,09048" << "10,0\t0,00045\t0,00000";
    }
    void capacitorTable() {
        QFETCH(bool, comma);
        QFETCH(bool, loading);
        QFETCH(QString, first);
        QFETCH(QString, last);
        DecimalComma = comma;
        EnsureForm(CapacitorChargingWindow);
        TCapacitorChargingWindow* f = CapacitorChargingWindow;
        QCOMPARE(f->windowTitle(), QStringLiteral("Capacitor charging and discharging"));
        QCOMPARE(f->HelpContext(), 7100);
        QCOMPARE(f->Label5->text(), QStringLiteral("10 V"));
        QCOMPARE(f->Label8->text(), QStringLiteral("10 s"));
        QCOMPARE(RemoveBlanks(f->Ed_Kap->Text()), comma ? QStringLiteral("0,010") : QStringLiteral("0.010"));
        QCOMPARE(RemoveBlanks(f->Ed_Wider->Text()), QStringLiteral("100"));
        QVERIFY(CapSwitchOpen);
        QVERIFY(!f->bsSkinButton4->isEnabled());
        QCOMPARE(f->ListBox1->count(), 0);
        if (loading)
            f->RadioButton2->click(); // the radio buttons calculate at once
        else
            f->Btn_Berechnen->click();
        QCOMPARE(f->ListBox1->count(), 100);
        QCOMPARE(f->ListBox1->item(0)->text(), first);
        QCOMPARE(f->ListBox1->item(99)->text(), last);
        QCOMPARE(CapTime, 0.0);
        QCOMPARE(CapVoltage, loading ? 0.0 : 10.0);
        QCOMPARE(CapCurrentScaled, 5.0); // 50 · 10 V / 100 Ω
        // A longer time lists more rows.
        f->ScrollBar2->setValue(25);
        QCOMPARE(f->Label8->text(), QStringLiteral("25 s"));
        f->Btn_Berechnen->click();
        QCOMPARE(f->ListBox1->count(), 250);
        QVERIFY(LastDrawError().isEmpty());
    }

    void capacitorRun() {
        EnsureForm(CapacitorChargingWindow);
        TCapacitorChargingWindow* f = CapacitorChargingWindow;
        QStringList times;
        const int passes = RunToEnd(f, f->Run, [&] {
            QVERIFY(!CapSwitchOpen);
            QVERIFY(!f->Ed_Kap->isEnabled() && !f->ScrollBar1->isEnabled() && !f->Btn_Berechnen->isEnabled());
        });
        // 250 passes at 0.02, 0.06, ... 9.98 s; a row from the second pass on.
        QCOMPARE(passes, 250);
        QCOMPARE(f->ListBox1->count(), 249);
        for (int i = 0; i < f->ListBox1->count(); ++i)
            QCOMPARE(f->ListBox1->item(i)->text().section(u'\t', 0, 0), ResultText(0.06 + 0.04 * i, 2));
        QCOMPARE(f->ListBox1->item(248)->text().section(u'\t', 0, 0), QStringLiteral("9.98"));
        QVERIFY(std::abs(CapTime - 9.98) < 1e-12);
        QVERIFY(std::abs(CapVoltage - 10 * std::exp(-9.98)) < 1e-12);
        QVERIFY(std::abs(CapCurrentScaled - 50 * 0.1 * std::exp(-9.98)) < 1e-12);
        QCOMPARE(f->Btn_Sim->text(), TSimRun::StartCaption);
        QVERIFY(f->Ed_Kap->isEnabled() && f->RadioButton2->isEnabled() && f->Btn_Berechnen->isEnabled());
        QVERIFY(f->bsSkinButton4->isEnabled());
        QVERIFY(!CapSwitchOpen);

        // Stop after five passes: their four rows and the last point stay, the inputs come back.
        f->RadioButton2->click();
        RunToEnd(f, f->Run, [&] {
            if (f->Passes() == 5) f->Btn_Sim->click();
        });
        QCOMPARE(f->ListBox1->count(), 4);
        QCOMPARE(f->ListBox1->item(0)->text(), QStringLiteral("0.06\t0.58235\t0.09418"));
        QVERIFY(f->ScrollBar2->isEnabled() && f->Ed_Wider->isEnabled());
        QCOMPARE(f->Btn_Sim->text(), TSimRun::StartCaption);
        QVERIFY(std::abs(CapTime - 0.18) < 1e-12);

        // Origin: empty table, t = 0, switch open.
        f->bsSkinButton4->click();
        QCOMPARE(f->ListBox1->count(), 0);
        QCOMPARE(CapTime, 0.0);
        QCOMPARE(CapVoltage, 0.0);
        QVERIFY(CapSwitchOpen);
        QVERIFY(!f->bsSkinButton4->isEnabled());
        QVERIFY(LastDrawError().isEmpty());
    }

    // A field left without a number gets its start text back, like a 0 gets its replacement; the window
    // then works with the repaired value and the picture never converts the field.
    void capacitorFields_data() {
        QTest::addColumn<bool>("capacity");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("value");
        QTest::newRow("C empty") << true << "" << "0.010" << 0.01;
        QTest::newRow("C sign only") << true << "." << "0.010" << 0.01;
        QTest::newRow("C zero") << true << "0" << "0.010" << 0.01;
        QTest::newRow("C 0.5") << true << "0.5" << "0.500" << 0.5;
        QTest::newRow("R empty") << false << "" << "100" << 100.0;
        QTest::newRow("R zero") << false << "0" << "88" << 88.0;
        QTest::newRow("R 47") << false << "47" << "47" << 47.0;
    }
    void capacitorFields() {
        QFETCH(bool, capacity);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, value);
        EnsureForm(CapacitorChargingWindow);
        TCapacitorChargingWindow* f = CapacitorChargingWindow;
        TMaskEdit* edit = capacity ? f->Ed_Kap : f->Ed_Wider;
        edit->SetText(typed);
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &out);
        QCOMPARE(RemoveBlanks(edit->Text()), shown);
        QCOMPARE(capacity ? f->Model().C : f->Model().R, value);
        QVERIFY(messages.isEmpty());

        // Calculate without leaving the field repairs it the same way.
        edit->SetText(typed);
        f->Btn_Berechnen->click();
        QCOMPARE(RemoveBlanks(edit->Text()), shown);
        const double r = f->Model().R, c = f->Model().C;
        QCOMPARE(f->ListBox1->item(0)->text().section(u'\t', 2), ResultText(10 / r * std::exp(-0.1 / (r * c)), 5));

        // A field being edited does not reach the picture.
        edit->SetText(QString());
        DrawSimulation(f->Paintbox2);
        QVERIFY(LastDrawError().isEmpty());
        QCOMPARE(capacity ? f->Model().C : f->Model().R, value);
        QVERIFY(messages.isEmpty());
    }

    void capacitorPicture() {
        EnsureForm(CapacitorChargingWindow);
        TCapacitorChargingWindow* f = CapacitorChargingWindow;
        const QPoint offset(45, 25);
        // τ = 1 s: the voltage curve passes U0 / e there, the current curve (x 50) 5 / e; the dots sit at t = 0.
        DrawSimulation(f->Paintbox2);
        QCOMPARE(XR, 10.0);
        QCOMPARE(YO, 10.0);
        QCOMPARE(At(f->Paintbox2, 0.99, 10 * std::exp(-0.99), offset), clBlue);
        QCOMPARE(At(f->Paintbox2, 2.01, 5 * std::exp(-2.01), offset), clGreen);
        // The voltage dot at (0, U0), two pixels right of the axis.
        QCOMPARE(At(f->Paintbox2, 2 * ScaleX, 10, offset), clBlue);
        // The sliders set the curve box's world window at its next drawing; the sketch keeps -10 .. 10.
        f->ScrollBar1->setValue(40);
        f->ScrollBar2->setValue(30);
        DrawSimulation(f->Paintbox2);
        QCOMPARE(XR, 30.0);
        QCOMPARE(YO, 40.0);
        // The curve and its point follow those values: 40 V e^(-t / 1 s), at a sampled column near 2 s.
        const double t = 3 * std::nearbyint(2 / (3 * ScaleX)) * ScaleX;
        QCOMPARE(At(f->Paintbox2, t, 40 * std::exp(-t), offset), clBlue);
        QCOMPARE(At(f->Paintbox2, 2 * ScaleX, 40, offset), clBlue);
        DrawSimulation(f->PaintBox5);
        QCOMPARE(XL, -10.0);
        QCOMPARE(XR, 10.0);
        QVERIFY(LastDrawError().isEmpty());
    }

    // The sketch shows what drives the current: charging, a source stands in the top wire left of the switch;
    // discharging, that wire runs through. The arrow on the right wire shows the current's way: charging, it
    // leaves the source's + plate (left) and runs down the left wire into the capacitor and up the right wire;
    // discharging, the charged capacitor drives it the other way round, down the right wire.
    void capacitorSketchSourceAndCurrent_data() {
        QTest::addColumn<bool>("charging");
        QTest::addColumn<bool>("switchOpen");
        QTest::newRow("discharge, open") << false << true;
        QTest::newRow("discharge, closed") << false << false;
        QTest::newRow("charging, open") << true << true;
        QTest::newRow("charging, closed") << true << false;
    }
    void capacitorSketchSourceAndCurrent() {
        QFETCH(bool, charging);
        QFETCH(bool, switchOpen);
        EnsureForm(CapacitorChargingWindow);
        TCapacitorChargingWindow* f = CapacitorChargingWindow;
        (charging ? f->RadioButton2 : f->RadioButton1)->click();
        QCOMPARE(f->Model().Charging, charging);
        CapSwitchOpen = switchOpen;
        PaintBox* box = f->PaintBox5;
        DrawSimulation(box);
        QVERIFY(LastDrawError().isEmpty());
        QCOMPARE(XL, -10.0);
        const QImage picture = box->Picture();
        const auto px = [](double x) { return WorldToPixelX(x) + SketchOffset.x(); };
        const auto py = [](double y) { return WorldToPixelY(y) + SketchOffset.y(); };
        const auto dark = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 64; };
        // Any dark pixel in the column x from world height y1 down to y2.
        const auto darkIn = [&](int x, double y1, double y2) {
            for (int y = py(y1); y <= py(y2); ++y)
                if (dark(x, y)) return true;
            return false;
        };
        // The top wire at its height, the plates of a source standing above it (as high as the long plate).
        const int wireRow = py(6);
        QVERIFY(dark(px(-8), wireRow));
        QVERIFY(dark(px(-3), wireRow));
        const int between = (px(-6.5) + px(-5.5)) / 2;
        QCOMPARE(dark(between, wireRow), !charging);
        int plateColumns = 0;
        for (int x = px(-7.5); x <= px(-4.5); ++x)
            plateColumns += darkIn(x, 6.9, 6.3);
        QCOMPARE(plateColumns > 0, charging);
        // The red arrowhead: at the upper end of the arrow while charging, at the lower end while discharging.
        double sum = 0;
        int count = 0;
        for (int x = px(9) - 5; x <= px(9) + 5; ++x)
            for (int y = py(6); y <= py(-2); ++y)
                if ((picture.pixel(x, y) & 0xFFFFFF) == 0xFF0000) {
                    sum += y;
                    ++count;
                }
        QVERIFY(count > 0);
        const double headRow = sum / count;
        if (charging)
            QVERIFY2(headRow < py(2), qPrintable(QString::number(headRow)));
        else
            QVERIFY2(headRow > py(2), qPrintable(QString::number(headRow)));
        // The source's names stand whole and free like the others.
        PictureRecords::SetEnabled(true);
        ResetPainterCache();
        DrawSimulation(box);
        const QStringList problems =
            PictureTextCheck::PictureTextProblems(box->Picture().size(), PictureRecords::Of(box->Picture()));
        PictureRecords::SetEnabled(false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The time axis's name stands whole and free of the grid, the curves and the run's points, where a curve
    // passes its usual place (τ 5 s discharging, 50 s charging: about 1.6 V at 9 s) and at the sliders' ends.
    void capacitorAxisNameFree_data() {
        QTest::addColumn<bool>("charging");
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<int>("voltage");
        QTest::addColumn<int>("seconds");
        QTest::newRow("start values") << false << "0.010" << 10 << 10;
        QTest::newRow("discharging through its place") << false << "0.050" << 10 << 10;
        QTest::newRow("charging through its place") << true << "0.500" << 10 << 10;
        QTest::newRow("charging slowly, largest voltage") << true << "0.100" << 100 << 10;
        QTest::newRow("shortest time") << true << "0.010" << 100 << 1;
        QTest::newRow("longest time") << false << "0.500" << 10 << 100;
    }
    void capacitorAxisNameFree() {
        QFETCH(bool, charging);
        QFETCH(QString, capacity);
        QFETCH(int, voltage);
        QFETCH(int, seconds);
        EnsureForm(CapacitorChargingWindow);
        TCapacitorChargingWindow* f = CapacitorChargingWindow;
        f->Ed_Kap->SetText(capacity);
        f->ScrollBar1->setValue(voltage);
        f->ScrollBar2->setValue(seconds);
        (charging ? f->RadioButton2 : f->RadioButton1)->click();
        QStringList problems;
        const auto check = [&](const QString& when) {
            PictureRecords::SetEnabled(true);
            ResetPainterCache();
            DrawSimulation(f->Paintbox2);
            const QImage& picture = f->Paintbox2->Picture();
            for (const QString& p :
                 PictureTextCheck::PictureTextProblems(picture.size(), PictureRecords::Of(picture), &picture))
                problems << when + p;
            PictureRecords::SetEnabled(false);
        };
        check(QStringLiteral("at t = 0: "));
        RunToEnd(f, f->Run, [] {});
        check(QStringLiteral("after the run: "));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QVERIFY(LastDrawError().isEmpty());
    }

    void capacitorOpenRunAndEsc() {
        int passes = 0;
        QVERIFY(OpenAndClose<TCapacitorChargingWindow>(QStringLiteral("Kondensatorentladungskurve1"),
                                                       CapacitorChargingWindow, [&](TCapacitorChargingWindow* f) {
                                                           f->ScrollBar1->setValue(100);
                                                           f->ScrollBar2->setValue(50);
                                                           f->RadioButton2->click();
                                                           f->RadioButton1->click();
                                                           f->Run.PauseMs = 0;
                                                           const auto step = f->Run.Step;
                                                           f->Run.Step = [&passes, step, f] {
                                                               step();
                                                               if (++passes == 3) QTest::keyClick(f, Qt::Key_Escape);
                                                           };
                                                           f->Btn_Sim->click();
                                                       }));
        QCOMPARE(passes, 3);
        QVERIFY(LastDrawError().isEmpty());
    }

    // The ohm is written Ω wherever a window or its picture gives a unit, and a number stands one blank from its
    // unit, whose prefix is part of it: "1 V", "2.0 µF". Each row: a window in a state, with texts that must read
    // there (patterns).
    void unitsWrittenOneWay_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("reads");
        QTest::newRow("resistors in AC circuits, series")
            << "AC resistors, series"
            << QStringList{"Effective resistance \\(Ω\\)", "Inductive reactance XL: 47\\.12 Ω",
                           "Capacitive reactance XC: 21\\.22 Ω", "Impedance Z: 56\\.31 Ω", "Capacity \\(µF\\)"};
        QTest::newRow("resistors in AC circuits, parallel")
            << "AC resistors, parallel" << QStringList{"Inductive reactance XL: 47\\.12 Ω", "Admittance Y: [\\d.]+ S"};
        QTest::newRow("Wheatstone bridge")
            << "Wheatstone"
            << QStringList{"Rheostat R1 = \\d+\\.\\d Ω", "Unknown Resistor Rx = \\d+\\.\\d\\d Ω",
                           "Fixed resistor R2 = 10 Ω", "Fixed resistor R3 = 30 Ω", "Voltage U = \\d+\\.\\d V"};
        QTest::newRow("transformer") << "Transformer" << QStringList{"R = 20 Ω", "U1 = \\d+ V"};
        QTest::newRow("resistance laws") << "Resistance laws"
                                         << QStringList{"in \\[Ω·mm²/m\\]", "in \\[Ω\\]", "1\\.200 Ω", "123\\.500 Ω"};
        QTest::newRow("series and parallel connection")
            << "Series and parallel" << QStringList{"R1 = \\d+ Ω", "R2 = \\d+ Ω", "U = \\d+ V"};
        QTest::newRow("plane capacitor") << "Plane capacitor" << QStringList{"U = 1 V"};
        QTest::newRow("RC circuit") << "RC" << QStringList{"\\d+ Ω", "\\d\\.\\d µF"};
        QTest::newRow("RL circuit") << "RL" << QStringList{"\\d\\.\\d Ω", "\\d\\.\\d mH"};
        QTest::newRow("RLC circuit") << "RLC" << QStringList{"4\\.0 Ω", "2\\.0 µF", "8\\.0 mH"};
        QTest::newRow("resonance") << "Resonance" << QStringList{"\\d\\.\\d Ω", "\\d\\.\\d µF"};
        QTest::newRow("alternating current circuits") << "AC circuits" << QStringList{"\\d\\.\\d Ω"};
        QTest::newRow("material constants") << "Material constants" << QStringList{"in \\[Ω·mm²/m\\]"};
    }
    void unitsWrittenOneWay() {
        QFETCH(QString, window);
        QFETCH(QStringList, reads);
        const auto open = [](auto& variable) -> QWidget* {
            EnsureForm(variable);
            variable->show();
            return variable.data();
        };
        QWidget* w = nullptr;
        QStringList rows;
        if (window.startsWith(QLatin1String("AC resistors"))) {
            w = open(AcResistorsWindow);
            AcResistorsWindow->CheckBox1->setChecked(true);
            (window.endsWith(QLatin1String("series")) ? AcResistorsWindow->RadioButton1
                                                      : AcResistorsWindow->RadioButton2)
                ->click();
        } else if (window == QLatin1String("Wheatstone")) {
            w = open(WheatstoneBridgeWindow);
        } else if (window == QLatin1String("Transformer")) {
            w = open(TransformerWindow);
            TransformerWindow->ScrollBar3->setValue(20);
        } else if (window == QLatin1String("Resistance laws")) {
            w = open(ResistanceLawsWindow);
            // Both results: copper 100 m of 1.5 mm², aluminium of 100 Ω at 70 °C.
            for (const auto& [list, material, first, second, value1, value2] :
                 {std::tuple{ResistanceLawsWindow->ListBox1, "Copper", ResistanceLawsWindow->Ed_1,
                             ResistanceLawsWindow->Ed_2, "100", "1.5"},
                  std::tuple{ResistanceLawsWindow->ListBox2, "Aluminium", ResistanceLawsWindow->Ed_4,
                             ResistanceLawsWindow->Ed_5, "100", "70"}}) {
                list->setCurrentItem(list->findItems(QLatin1String(material), Qt::MatchExactly).value(0));
                Fill(first, QLatin1String(value1));
                Fill(second, QLatin1String(value2));
                (first == ResistanceLawsWindow->Ed_1 ? ResistanceLawsWindow->RadioButton1
                                                     : ResistanceLawsWindow->RadioButton2)
                    ->setChecked(true);
                ResistanceLawsWindow->Btn_Ebene_Berechnen->click();
                rows << WindowRows(w);
            }
        } else if (window == QLatin1String("Series and parallel")) {
            w = open(SeriesParallelWindow);
        } else if (window == QLatin1String("Plane capacitor")) {
            w = open(PlaneCapacitorWindow);
            PlaneCapacitorWindow->RadioButton2->setChecked(true);
        } else if (window == QLatin1String("RC")) {
            w = open(RcCircuitWindow);
        } else if (window == QLatin1String("RL")) {
            w = open(RlCircuitWindow);
        } else if (window == QLatin1String("AC circuits")) {
            w = open(AcCircuitsWindow);
        } else if (window == QLatin1String("RLC")) {
            w = open(RlcCircuitWindow);
        } else if (window == QLatin1String("Resonance")) {
            w = open(ResonanceWindow);
        } else {
            w = open(MaterialConstantsWindow);
            MaterialConstantsWindow->Lb_Links->setCurrentItem(
                MaterialConstantsWindow->Lb_Links->findItems(QStringLiteral("Electrical resistivity"), Qt::MatchExactly)
                    .value(0));
        }
        QVERIFY(w);
        QCoreApplication::processEvents();
        rows << WindowRows(w);
        // The ohm as a word after a number or in a unit's brackets; a number run into its unit; a prefix apart.
        static const QRegularExpression wrong(QStringLiteral(
            "(?:\\d\\s*|[(\\[])Ohm\\b|(?<![\\p{L}\\d])\\d+(?:[.,]\\d+)?(?:V|A|Ω|µF|F|mH|H|Hz|S)(?![\\p{L}\\d])|"
            "µ\\s+[A-ZΩ]"));
        QStringList problems;
        for (const QString& row : std::as_const(rows))
            if (const QRegularExpressionMatch m = wrong.match(row); m.hasMatch())
                problems << QStringLiteral("\"%1\" in \"%2\"").arg(m.captured(), row);
        problems.removeDuplicates(); // a window may show the same picture in more than one box
        for (const QString& pattern : reads) {
            const QRegularExpression read(pattern);
            if (std::none_of(rows.begin(), rows.end(),
                             [&read](const QString& row) { return read.match(row).hasMatch(); }))
                problems << QStringLiteral("nothing reads /%1/").arg(pattern);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n') + QStringLiteral("\nrows:\n") + rows.join(u'\n')));
    }

    // What the windows show is English: no German word and none of the misspellings they once carried.
    void textsInEnglish_data() {
        QTest::addColumn<int>("form");
        for (const int form : {29, 30, 31, 32, 33, 36, 38, 39})
            QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(form))) << form;
    }
    void textsInEnglish() {
        QFETCH(int, form);
        const auto open = [](auto& variable) -> QWidget* {
            EnsureForm(variable);
            return variable.data();
        };
        const std::map<int, std::function<QWidget*()>> windows{
            {29, [&] { return open(SeriesParallelWindow); }},      {30, [&] { return open(WheatstoneBridgeWindow); }},
            {31, [&] { return open(AcResistorsWindow); }},         {32, [&] { return open(CapacitorChargingWindow); }},
            {33, [&] { return open(CapacitorCapacitiesWindow); }}, {36, [&] { return open(PlaneCapacitorWindow); }},
            {38, [&] { return open(ResistanceLawsWindow); }},      {39, [&] { return open(TransformerWindow); }},
        };
        QWidget* w = windows.at(form)();
        QVERIFY(w);
        QStringList shown{w->windowTitle()};
        for (const QLabel* l : w->findChildren<QLabel*>())
            shown << l->text();
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
            shown << b->text();
        for (const QGroupBox* g : w->findChildren<QGroupBox*>())
            shown << g->title();
        for (const QListWidget* list : w->findChildren<QListWidget*>())
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
        static const QStringList wrong{"Frequence",      "Transformator", "Loading",   " und ",      "Sensor resistor",
                                       "Resistors laws", "Surfaces",      "Plumb",     "Stannous",   "Wolfram",
                                       "Ingot",          "Chrome",        "Redbronze", "terpentine", "Naphtaline",
                                       "Ricinus",        "Silicon oil",   "Rape oil",  "Amperage"};
        for (const QString& text : shown)
            for (const QString& word : wrong)
                QVERIFY2(!text.contains(word), qPrintable(text));
    }

    void openFromMenu() {
        QVERIFY(OpenAndClose<TSeriesParallelWindow>(
            QStringLiteral("ReiheundParallelschaltung1"), SeriesParallelWindow, [](TSeriesParallelWindow* f) {
                for (QRadioButton* c : {f->RadioButton1, f->RadioButton2})
                    for (QRadioButton* k : {f->RadioButton3, f->RadioButton4, f->RadioButton5}) {
                        c->click();
                        k->click();
                        f->ScrollBar2->setValue(0);
                        f->ScrollBar3->setValue(0);
                        f->ScrollBar2->setValue(40);
                    }
                QTest::keyClick(f, Qt::Key_Escape);
            }));
        QVERIFY(OpenAndClose<TWheatstoneBridgeWindow>(QStringLiteral("Mebrcke1"), WheatstoneBridgeWindow,
                                                      [](TWheatstoneBridgeWindow* f) {
                                                          f->RadioButton1->click();
                                                          f->ComboBox2->setCurrentIndex(19);
                                                          f->RadioButton2->click();
                                                          QTest::keyClick(f, Qt::Key_Escape);
                                                      }));
        QVERIFY(OpenAndClose<TTransformerWindow>(QStringLiteral("ransformator1"), TransformerWindow,
                                                 [](TTransformerWindow* f) {
                                                     for (int p = 0; p <= 10; ++p)
                                                         f->ScrollBar2->setValue(p);
                                                     QTest::keyClick(f, Qt::Key_Escape);
                                                 }));
        QVERIFY(OpenAndClose<TPlaneCapacitorWindow>(QStringLiteral("Plattenkondensator1"), PlaneCapacitorWindow,
                                                    [](TPlaneCapacitorWindow* f) {
                                                        for (int i = 0; i < f->ListBox1->count(); ++i) {
                                                            f->ListBox1->setCurrentRow(i);
                                                            f->RadioButton2->click();
                                                            f->RadioButton1->click();
                                                        }
                                                        QTest::keyClick(f, Qt::Key_Escape);
                                                    }));
        QVERIFY(OpenAndClose<TCapacitorCapacitiesWindow>(QStringLiteral("KondensatorKapazitten1"),
                                                         CapacitorCapacitiesWindow, [](TCapacitorCapacitiesWindow* f) {
                                                             for (int i = 0; i < f->ListBox1->count(); ++i) {
                                                                 f->ListBox1->setCurrentRow(i);
                                                                 f->Btn_Ebene_Berechnen->click();
                                                             }
                                                             QTest::keyClick(f, Qt::Key_Escape);
                                                         }));
        QVERIFY(OpenAndClose<TResistanceLawsWindow>(QStringLiteral("Widerstandsgesetz1"), ResistanceLawsWindow,
                                                    [](TResistanceLawsWindow* f) {
                                                        QVERIFY(f->RadioButton1->isChecked());
                                                        f->Btn_Ebene_Berechnen->click();
                                                        QTest::keyClick(f, Qt::Key_Escape);
                                                    }));
        QVERIFY(LastDrawError().isEmpty());
    }

private:
    QStringList messages;
};

QTEST_MAIN(TestElectricity)
#include "tst_electricity.moc"
