// The graph window opened and closed as a tool opens it, its scaling modes, zoom and keys, and the two
// options dialogs with their range checks.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "analysis/Correlation.h"
#include "analysis/GraphInput.h"
#include "analysis/GraphWindow.h"
#include "analysis/LinearScalingOptions.h"
#include "analysis/NonLinearScalingOptions.h"
#include "analysis/Regression.h"
#include "analysis/SeriesOfMeasurements.h"
#include "analysis/StatisticsWindow.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "frame/func_formula.h"
#include "frame/func_graphslots.h"
#include "frame/func_layout.h"
#include "frame/func_numbers.h"
#include "platform/Bitmap.h"
#include "platform/HelpSystem.h"
#include "platform/IniFile.h"
#include "platform/LineListBox.h"
#include "tools/Calendar.h"

#include "GraphPictureCheck.h"

#include <cmath>
#include <functional>

namespace {

// Runs the deferred deletions of released windows.
void FlushReleases() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void SetRange(TMaskEdit* edit, double value) {
    edit->SetText(FixedText(value, 10, 3));
    NormalizeMaskEdits({edit});
}

bool Near(double a, double b) {
    return qAbs(a - b) < 1e-6;
}

// A control that keeps every key it gets.
class KeyEater : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
};

// ---- read-outs and their sources

// What a tool window shows as results: the text of every label the user sees, and every list, seen or hidden (the
// hidden results lists are what "Print results" prints).
QStringList ShownTexts(const QWidget* window) {
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << (label->isVisibleTo(window) ? label->text() : QString());
    for (const QListWidget* list : window->findChildren<QListWidget*>()) {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        texts << lines.join(QLatin1Char('\n'));
    }
    for (const TLineListBox* list : window->findChildren<TLineListBox*>())
        texts << list->Lines().join(QLatin1Char('\n'));
    return texts;
}

// A text on one line, short enough for a message.
QString Flat(const QString& text) {
    return text.simplified().left(60);
}

QPushButton* ButtonNamed(const QWidget* window, const QString& caption) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == caption) return b;
    return nullptr;
}

// Where a tool window's results stay after its values change although they no longer belong to them: after each
// change of what they are calculated from (Add, Replace, Delete, Delete all, a formula typed on, a check box, another
// line or kind chosen in a list), every result the
// window shows is what Calculate now gives, or empty; where Calculate has nothing to compute, none of the example's
// results (what Calculate writes) stays.
void ToolResultLeftOvers(QWidget* window, const std::function<void()>& example, QStringList& wrong) {
    const QString name = window->windowTitle().trimmed();
    const QStringList fresh = ShownTexts(window);
    QPushButton* calculate = ButtonNamed(window, QStringLiteral("Calculate"));
    QVERIFY2(calculate, qPrintable(name));
    struct TChange {
        QString What;
        std::function<bool()> Make; // false: nothing to change
    };
    QList<TChange> changes;
    for (const QString& caption :
         {QStringLiteral("Add"), QStringLiteral("Replace"), QStringLiteral("Delete"), QStringLiteral("Delete all")})
        if (QPushButton* b = ButtonNamed(window, caption))
            changes.append({caption, [window, b] {
                                if (!b->isEnabled()) return false;
                                // An entry that differs from every value of the examples.
                                for (TMaskEdit* edit : window->findChildren<TMaskEdit*>()) {
                                    edit->SetText(QStringLiteral("7"));
                                    NormalizeMaskEdits({edit});
                                }
                                b->click();
                                return true;
                            }});
    // A field typed into (a formula typed on), a time set, a check box clicked.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        changes.append({QStringLiteral("typed into %1").arg(edit->objectName()), [window, edit] {
                            if (!edit->isEnabled() || !edit->isVisibleTo(window)) return false;
                            if (auto* mask = qobject_cast<TMaskEdit*>(edit)) {
                                mask->SetText(QStringLiteral("7"));
                                NormalizeMaskEdits({mask});
                            } else {
                                edit->end(false);
                                QTest::keyClicks(edit, QStringLiteral("+1"));
                            }
                            return true;
                        }});
    for (QDateTimeEdit* time : window->findChildren<QDateTimeEdit*>())
        changes.append({QStringLiteral("%1 set").arg(time->objectName()), [window, time] {
                            if (!time->isEnabled() || !time->isVisibleTo(window)) return false;
                            time->setDateTime(time->dateTime().addSecs(3600));
                            return true;
                        }});
    for (QCheckBox* box : window->findChildren<QCheckBox*>())
        changes.append({QStringLiteral("\"%1\" clicked").arg(box->text().isEmpty() ? box->objectName() : box->text()),
                        [window, box] {
                            if (!box->isEnabled() || !box->isVisibleTo(window)) return false;
                            box->click();
                            return true;
                        }});
    const QList<QListWidget*> lists = window->findChildren<QListWidget*>();
    for (int i = 0; i < lists.size(); ++i)
        changes.append({QStringLiteral("another line of %1").arg(lists[i]->objectName()), [window, i] {
                            QListWidget* list = window->findChildren<QListWidget*>().value(i);
                            if (!list || !list->isVisibleTo(window) || list->count() < 2) return false;
                            list->setCurrentRow((list->currentRow() + 1) % list->count());
                            return true;
                        }});
    struct TSeen {
        QString What;
        QStringList Results, After, Calculated; // Calculated: empty where Calculate had nothing to compute
    };
    QList<TSeen> seen;
    QSet<int> written; // what Calculate writes
    for (const TChange& change : std::as_const(changes)) {
        example();
        TSeen s{change.What, ShownTexts(window), {}, {}};
        if (!change.Make()) continue;
        s.After = ShownTexts(window);
        if (calculate->isEnabled()) {
            calculate->click();
            s.Calculated = ShownTexts(window);
            for (int k = 0; k < s.After.size(); ++k)
                if (s.After[k] != s.Calculated.value(k)) written << k;
        }
        seen << s;
    }
    for (const TSeen& s : std::as_const(seen))
        for (int k = 0; k < s.After.size(); ++k) {
            const QString& after = s.After[k];
            if (after.isEmpty()) continue;
            if (after == fresh.value(k)) continue; // as the window opened
            if (!s.Calculated.isEmpty() && after != s.Calculated.value(k))
                wrong << QStringLiteral("%1, %2: \"%3\" stays where Calculate gives \"%4\"")
                             .arg(name, s.What, Flat(after), Flat(s.Calculated.value(k)));
            else if (s.Calculated.isEmpty() && written.contains(k) && after == s.Results[k])
                wrong << QStringLiteral("%1, %2: the result \"%3\" stays with nothing to compute")
                             .arg(name, s.What, Flat(after));
        }
    QVERIFY2(!written.isEmpty(), qPrintable(name + QStringLiteral(": Calculate wrote nothing the walk saw")));
}

bool Red(const Bitmap* layer, QPoint p) {
    return layer && layer->Image().rect().contains(p) && fromQColor(layer->Image().pixelColor(p)) == clRed;
}

// Where the graph window's read-outs outlive what they were read from: after each change of the picture (zoom,
// scroll, rubber band, right click, text, scaling, size) the coordinate read-out is empty or what the mouse, still
// at its point, now reads; a first measuring click still waiting for its second is either dropped or still at its
// place in the world with its dot shown; a measured distance is gone once the window shows another part of the world.
void GraphReadOutLeftOvers(TGraphWindow* g, QStringList& wrong) {
    const QString name = g->windowTitle();
    const auto mark = [g](QPoint p) {
        g->Pb_PaintBox1MouseDown(mbLeft, p.x(), p.y());
        g->Pb_PaintBox1MouseUp(mbLeft, p.x(), p.y());
    };
    struct TChange {
        QString What;
        std::function<bool()> Make;
    };
    const auto button = [](QToolButton* b) {
        return [b] {
            if (!b->isEnabled() || b->isHidden()) return false;
            b->click();
            return true;
        };
    };
    const auto at = [g](double fx, double fy) {
        return QPoint(GraphView.AreaLeft + int(GraphView.PlotWidth * fx), PlotAreaTop + int(GraphView.PlotHeight * fy));
    };
    QPoint mouse; // the last point the mouse moved to
    const QList<TChange> changes = {
        {QStringLiteral("Zoom in"), button(g->Sp_Btn_Zoom_Groesser)},
        {QStringLiteral("Zoom out"), button(g->Sp_Btn_Zoom_Kleiner)},
        {QStringLiteral("Reset view"), button(g->Sp_Btn_Zoom_Ursprung)},
        {QStringLiteral("the Right key"),
         [g] {
             g->FormKeyDown(Qt::Key_Right);
             return true;
         }},
        {QStringLiteral("the Up key"),
         [g] {
             g->FormKeyDown(Qt::Key_Up);
             return true;
         }},
        {QStringLiteral("a right click"),
         [g, at] {
             const QPoint p = at(0.5, 0.5);
             g->Pb_PaintBox1MouseUp(mbRight, p.x(), p.y());
             return true;
         }},
        {QStringLiteral("a rubber band"),
         [g, at, &mouse] {
             // While measuring, a left release is a measuring click, not a zoom.
             if (g->MeasuringWithMouse) g->M_MessenmitMausClick();
             const QPoint p = at(0.2, 0.2), q = at(0.6, 0.6);
             g->Pb_PaintBox1MouseDown(mbLeft, p.x(), p.y());
             g->Pb_PaintBox1MouseMove(q.x(), q.y());
             mouse = q;
             g->Pb_PaintBox1MouseUp(mbLeft, q.x(), q.y());
             return true;
         }},
        {QStringLiteral("the text"), button(g->Btn_Text)},
        {QStringLiteral("the scaling switched"),
         [g] {
             if (!g->M_Aufloes->isVisible()) return false;
             g->M_Aufloes->trigger();
             return true;
         }},
        {QStringLiteral("a smaller window"),
         [g] {
             g->showNormal();
             g->resize(g->width() * 3 / 4, g->height() * 3 / 4);
             QCoreApplication::processEvents();
             return true;
         }},
    };
    for (const TChange& change : changes) {
        mouse = at(0.3, 0.4);
        g->Pb_PaintBox1MouseMove(mouse.x(), mouse.y());
        const bool measuring = g->M_Messen->menuAction()->isVisible();
        QPoint pending, measured;
        QPointF pendingWorld;
        if (measuring) {
            if (!g->MeasuringWithMouse) g->M_MessenmitMausClick();
            measured = at(0.25, 0.7);
            mark(measured);
            mark(at(0.7, 0.3));
            pending = at(0.45, 0.55);
            mark(pending);
            pendingWorld = QPointF(GraphView.PixelToWorldX(pending.x()), GraphView.PixelToWorldY(pending.y()));
            g->Pb_PaintBox1MouseMove(mouse.x(), mouse.y());
        }
        const QString before = g->Pan_Koordinaten->text();
        const QPoint mouseBox = g->Pb_PaintBox1->pos();
        const WorldView view = GraphView.View();
        const double scaleX = GraphView.ScaleX, scaleY = GraphView.ScaleY;
        const int areaLeft = GraphView.AreaLeft;
        if (!change.Make()) continue;
        const bool moved = GraphView.View() != view || GraphView.ScaleX != scaleX || GraphView.ScaleY != scaleY ||
                           GraphView.AreaLeft != areaLeft;
        if (measuring && g->MeasureClickCount == 1) {
            const QPoint first = g->MeasureFirstPixel;
            const QPointF world(GraphView.PixelToWorldX(first.x()), GraphView.PixelToWorldY(first.y()));
            if (std::hypot(world.x() - pendingWorld.x(), world.y() - pendingWorld.y()) > 1e-9)
                wrong << QStringLiteral("%1, %2: the first measuring click at (%3, %4) now measures from (%5, %6)")
                             .arg(name, change.What)
                             .arg(pendingWorld.x())
                             .arg(pendingWorld.y())
                             .arg(world.x())
                             .arg(world.y());
            else if (!Red(GraphBitmap2.get(), first - QPoint(GraphView.AreaLeft, 0)))
                wrong << QStringLiteral("%1, %2: a first measuring click waits without its dot").arg(name, change.What);
        }
        if (measuring && moved && Red(GraphBitmap2.get(), measured - QPoint(areaLeft, 0)))
            wrong << QStringLiteral("%1, %2: the measured distance stays on another window").arg(name, change.What);
        // The mouse stays where it is on the screen, also where the plot box moves.
        const QString kept = g->Pan_Koordinaten->text();
        const QPoint still = mouse + mouseBox - g->Pb_PaintBox1->pos();
        g->Pb_PaintBox1MouseMove(still.x(), still.y());
        if (!kept.isEmpty() && kept != g->Pan_Koordinaten->text())
            wrong << QStringLiteral("%1, %2: \"%3\" stays where the mouse reads \"%4\" (before: \"%5\")")
                         .arg(name, change.What, kept, g->Pan_Koordinaten->text(), before);
    }
}

} // namespace

class TestGraphWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensMaximizedAndClosesCleanly();
    void damagedSettingsOpenWithDefaults();
    void linearScalingAndModeSwitch();
    void zoomKeysAndRightClick();
    void zoomCommandsSayWhatTheyDo_data();
    void zoomCommandsSayWhatTheyDo();
    void statisticsExampleWindow();
    void linearOptionsDialog_data();
    void linearOptionsDialog();
    void badRangeLeavesEverythingAsItWas();
    void nonLinearOptionsDialog();
    void escapeClosesFromAnyState();
    void escapeCutsTheCurveShort();
    void resizeWhileTheCurveIsDrawn();
    void dialogRulesAndCancel();
    void opensOnItsData_data();
    void opensOnItsData();
    void smallDataKeepTheirWords_data();
    void smallDataKeepTheirWords();
    void rangeDialogTakesWhatItShows_data();
    void rangeDialogTakesWhatItShows();
    void readOutsGoWithTheirSource();

private:
    QTemporaryDir dir_;
    std::unique_ptr<IniFile> globalIni_;
    QStringList messages_;
};

void TestGraphWindow::initTestCase() {
    QVERIFY(dir_.isValid());
    ProgramDir = dir_.path();
    DecimalComma = false;
    globalIni_ = std::make_unique<IniFile>(dir_.filePath(QStringLiteral("Global.ini")));
    GlobalIni = globalIni_.get();
    BuildMessageTable();
    CreateSharedBitmaps();
    MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
        messages_ << box.text();
        return box.buttons().value(0);
    };
    // The drawing defaults of a new Global.ini.
    GraphMainColor = clWhite;
    GraphPenColor = 0x808080;
    GraphAxisColor = clRed;
    GraphSlot = 33;
    GraphSlots[33] = GraphSlotRecord{};
    GraphSlots[33].KoordZeig = true;
    GraphSlots[33].KoordSkal = true;
    GraphSlots[33].KoordBeschr = true;
}

void TestGraphWindow::cleanupTestCase() {
    MessageBoxHook = nullptr;
    FreeSharedBitmaps();
    GlobalIni = nullptr;
}

void TestGraphWindow::init() {
    messages_.clear();
    ResolutionMode = 3;
    NonLinearAxes = false;
    BeginGraphInput(GraphOpener::Regression).RegressionKindIndex = RegressionLinear;
    StatisticsExampleGraph = false;
}

void TestGraphWindow::cleanup() {
    if (LinearScalingOptionsWindow) LinearScalingOptionsWindow->close();
    if (NonLinearScalingOptionsWindow) NonLinearScalingOptionsWindow->close();
    if (GraphWindow) GraphWindow->close();
    FlushReleases();
    QVERIFY(!GraphWindow);
    QVERIFY(!LinearScalingOptionsWindow);
    QVERIFY(!NonLinearScalingOptionsWindow);
    EndGraphInput();
}

void TestGraphWindow::opensMaximizedAndClosesCleanly() {
    GraphInputData.RegressionM = 2;
    GraphInputData.RegressionN = -1;
    EnsureForm(GraphWindow);
    QVERIFY(GraphWindow);
    GraphWindow->show();
    QCoreApplication::processEvents();

    QVERIFY(GraphWindow->windowState() & Qt::WindowMaximized);
    QCOMPARE(GraphWindow->windowTitle(), QStringLiteral("Linear regression : f(x) = 2.00000*X-1.00000"));
    QCOMPARE(GraphWindow->HelpContext(), 1002);
    QVERIFY(ShowAxisValues);
    // Non-linear scaling by default: the Global.ini default window and the plot box at column 0.
    QCOMPARE(GraphView.View(), (WorldView{-30, 30, -5, 5}));
    QCOMPARE(GraphLeftOffset, 0);
    QCOMPARE(GraphWindow->Pb_PaintBox1->Left(), 0);
    QCOMPARE(PlotBoxWidth, GraphWindow->width() - 17);
    QCOMPARE(GraphView.PlotWidth, PlotBoxWidth - 67);
    QCOMPARE(GraphView.PlotHeight, PlotBoxHeight - 40 - 20);
    QCOMPARE(GraphBitmap1->Width(), PlotBoxWidth - 1);
    QCOMPARE(GraphBitmap5->Width(), PlotBoxWidth);
    QVERIFY(GraphWindow->ResultTextBitmap());
    QVERIFY(GraphWindow->M_Aufloes->isVisible());
    QVERIFY(!GraphWindow->M_Messen->menuAction()->isVisible());
    QVERIFY(!GraphWindow->Sp_Btn_Zoom_Ursprung->isEnabled());
    QVERIFY(!GraphWindow->M_Zoom_Ursprung->isEnabled());

    // The frame is drawn: the top-left corner of the plot area in the plot box, on the background colour.
    QCOMPARE(GraphWindow->Pb_PaintBox1->Canvas().Pixel(PlotAreaLeft, PlotAreaTop), GraphPenColor);
    QCOMPARE(GraphWindow->Pb_PaintBox1->Canvas().Pixel(PlotAreaLeft + 3, PlotAreaTop + 3), GraphMainColor);

    // Read-out of the mouse position in world units.
    GraphWindow->Pb_PaintBox1MouseMove(PlotAreaLeft, PlotAreaTop);
    QCOMPARE(GraphWindow->Pan_Koordinaten->text(), QStringLiteral("X - Value:  -30.00     Y - Value :  5.00"));

    ExampleShown = true;
    GraphWindow->close();
    QVERIFY(!GraphWindow);
    QVERIFY(!ExampleShown);
    FlushReleases();
}

// Windows of +-1e308 in Global.ini (damaged settings) would ask for pictures of many gigabytes: the graph opens
// with the default windows, in both scalings.
void TestGraphWindow::damagedSettingsOpenWithDefaults() {
    const QStringList keys = {"XL-Koord",  "XR-Koord",  "YU-Koord",  "YO-Koord",     "XL-Gleich",
                              "XR-Gleich", "YU-Gleich", "YO-Gleich", "YOPAR-Gleich", "XLPAR-Gleich"};
    {
        IniUpdate update(GlobalIni);
        for (const QString& key : keys)
            GlobalIni->WriteString("Graph", key, key.startsWith('X') && !key.contains("PAR") ? "-1e308" : "1e308");
    }
    for (const bool linear : {false, true}) {
        NonLinearAxes = linear;
        EnsureForm(GraphWindow);
        GraphWindow->show();
        QCoreApplication::processEvents();
        QCOMPARE(GraphView.View(), linear ? (WorldView{-20, 20, 12 - 40, 12}) : (WorldView{-30, 30, -5, 5}));
        QVERIFY(GraphWindow->Pb_PaintBox2->Width() <= PictureSideLimit());
        QVERIFY(GraphWindow->Pb_PaintBox2->Height() <= PictureSideLimit());
        GraphWindow->close();
        FlushReleases();
    }
    for (const QString& key : keys)
        GlobalIni->DeleteKey("Graph", key);
}

void TestGraphWindow::linearScalingAndModeSwitch() {
    GraphScalingScope scope(GraphOpener::Series);
    BeginGraphInput(GraphOpener::Series);
    QVERIFY(NonLinearAxes);
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QCoreApplication::processEvents();

    QCOMPARE(GraphWindow->windowTitle(), QStringLiteral("Series of measurements"));
    QVERIFY(!GraphWindow->M_Text->isVisible());
    QVERIFY(GraphWindow->Btn_Text->isHidden());
    QVERIFY(GraphWindow->M_Messen->menuAction()->isVisible());
    QCOMPARE(GraphView.View(), (WorldView{-20, 20, -28, 12}));
    QCOMPARE(GraphView.EqualDefaultView, GraphView.View());
    QCOMPARE(GraphView.PlotWidth, GraphView.PlotHeight);
    QCOMPARE(GraphView.PlotWidth, PlotBoxWidth - 67 - 20);

    // A click into the plot is a rubber band of no size: put back, it leaves the zoom commands as they were. Zoom in
    // then magnifies, the read-out follows the resting mouse, and the reset brings back the commands as at opening.
    const WorldView opening = GraphView.View();
    const QPoint mouse(PlotAreaLeft + GraphView.PlotWidth * 3 / 5, PlotAreaTop + 40);
    GraphWindow->Pb_PaintBox1MouseMove(mouse.x(), mouse.y());
    GraphWindow->Pb_PaintBox1MouseDown(mbLeft, mouse.x(), mouse.y());
    GraphWindow->Pb_PaintBox1MouseUp(mbLeft, mouse.x(), mouse.y());
    QCOMPARE(GraphView.View(), opening);
    QVERIFY(GraphWindow->M_Zoom_Groesser->isEnabled() && GraphWindow->Sp_Btn_Zoom_Groesser->isEnabled());
    const QString readout = GraphWindow->Pan_Koordinaten->text();
    GraphWindow->M_Zoom_Groesser->trigger();
    QVERIFY(GraphView.View() != opening);
    QCOMPARE(GraphWindow->Pan_Koordinaten->text(), GraphView.ReadoutText(mouse.x(), mouse.y(), DecimalComma));
    QVERIFY(GraphWindow->Pan_Koordinaten->text() != readout);
    GraphWindow->M_Zoom_Ursprung->trigger();
    QCOMPARE(GraphView.View(), opening);
    for (QAction* item : {GraphWindow->M_Zoom_Groesser, GraphWindow->M_Zoom_Kleiner})
        QVERIFY2(item->isEnabled(), qPrintable(item->text()));
    QVERIFY(GraphWindow->Sp_Btn_Zoom_Groesser->isEnabled() && GraphWindow->Sp_Btn_Zoom_Kleiner->isEnabled());
    QVERIFY(!GraphWindow->M_Zoom_Ursprung->isEnabled() && !GraphWindow->Sp_Btn_Zoom_Ursprung->isEnabled());

    // Switching to non-linear scaling loads its default window and moves the plot box to column 0.
    GraphWindow->M_AufloesClick();
    QVERIFY(!NonLinearAxes);
    QCOMPARE(GraphView.View(), (WorldView{-30, 30, -5, 5}));
    QCOMPARE(GraphWindow->Pb_PaintBox1->Left(), 0);
    QVERIFY(!GraphWindow->M_Messen->menuAction()->isVisible());
    GraphWindow->M_EinstellungenClick();
    QCOMPARE(GraphWindow->M_Aufloes->text(), QStringLiteral("&Linear scaling"));
    // And back: column 20 whatever the screen.
    GraphWindow->M_AufloesClick();
    QCOMPARE(GraphWindow->Pb_PaintBox1->Left(), 20);
    QCOMPARE(GraphView.View(), (WorldView{-20, 20, -28, 12}));
    // The unchanged linear default does not count as a changed view.
    GraphWindow->UpdateResetButton();
    QVERIFY(!GraphWindow->Sp_Btn_Zoom_Ursprung->isEnabled());

    GraphWindow->close();
    FlushReleases();
    // ResolutionMode 3: the window itself goes back to non-linear scaling on closing.
    QVERIFY(!NonLinearAxes);
}

void TestGraphWindow::zoomKeysAndRightClick() {
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QCoreApplication::processEvents();
    const double sx = GraphView.ScaleX;

    // Right scrolls by an eighth of the extent and keeps the scale.
    GraphWindow->FormKeyDown(Qt::Key_Right);
    QCOMPARE(GraphView.View(), (WorldView{-22.5, 37.5, -5, 5}));
    QCOMPARE(GraphWindow->Scb_ScrollBar_Hor->value(), 0);
    QCOMPARE(GraphView.ScaleX, sx);
    QVERIFY(GraphWindow->Sp_Btn_Zoom_Ursprung->isEnabled());
    GraphWindow->FormKeyDown(Qt::Key_Up);
    QCOMPARE(GraphView.View(), (WorldView{-22.5, 37.5, -3.75, 6.25}));

    GraphWindow->Sp_Btn_Zoom_UrsprungClick();
    QCOMPARE(GraphView.View(), (WorldView{-30, 30, -5, 5}));
    QVERIFY(!GraphWindow->Sp_Btn_Zoom_Ursprung->isEnabled());

    // "Zoom in" halves, "Zoom out" doubles.
    GraphWindow->Sp_Btn_Zoom_GroesserClick();
    QCOMPARE(GraphView.View(), (WorldView{-15, 15, -2.5, 2.5}));
    GraphWindow->Sp_Btn_Zoom_KleinerClick();
    GraphWindow->Sp_Btn_Zoom_KleinerClick();
    QCOMPARE(GraphView.View(), (WorldView{-60, 60, -10, 10}));

    // The right click doubles up to the limit; "Zoom out" then has nothing left to do.
    GraphView.SetView({-800000, 800000, -900000, 700000});
    GraphView.ComputeScales();
    GraphWindow->Pb_PaintBox1MouseUp(mbRight, 100, 100);
    QCOMPARE(GraphView.View(), (WorldView{-1e6, 1e6, -1e6, 1e6}));
    QVERIFY(!GraphWindow->Sp_Btn_Zoom_Kleiner->isEnabled());
    QVERIFY(!GraphWindow->M_Zoom_Kleiner->isEnabled());
    QVERIFY(GraphWindow->Sp_Btn_Zoom_Ursprung->isEnabled());

    // A rubber band dragged with the left button zooms into the rectangle.
    GraphWindow->Sp_Btn_Zoom_UrsprungClick();
    const GraphWorld before = GraphView;
    const int x1 = int(before.WorldToPixelX(0)), y1 = int(before.WorldToPixelY(0));
    GraphWindow->Pb_PaintBox1MouseDown(mbLeft, x1, y1);
    QCOMPARE(RubberBandActive, 1);
    GraphWindow->Pb_PaintBox1MouseMove(x1 + 100, y1 + 50);
    GraphWindow->Pb_PaintBox1MouseUp(mbLeft, x1 + 100, y1 + 50);
    QCOMPARE(RubberBandActive, 0);
    QVERIFY(Near(GraphView.XL, before.PixelToWorldX(x1)) && Near(GraphView.XR, before.PixelToWorldX(x1 + 100)));
    QVERIFY(Near(GraphView.YO, before.PixelToWorldY(y1)) && Near(GraphView.YU, before.PixelToWorldY(y1 + 50)));
    QVERIFY(GraphWindow->Sp_Btn_Zoom_Kleiner->isEnabled());

    // Far from the origin the doubling keeps the middle of what was shown and can go on; the halving comes back.
    const WorldView far{999999.9, 1000000.9, 999999.9, 1000001.9};
    GraphView.SetView(far);
    GraphView.ComputeScales();
    GraphWindow->Sp_Btn_Zoom_KleinerClick();
    QVERIFY2(Near(GraphView.XL, far.XL - 0.5) && Near(GraphView.XR, far.XR + 0.5) && Near(GraphView.YU, far.YU - 1) &&
                 Near(GraphView.YO, far.YO + 1),
             qPrintable(QStringLiteral("%1 .. %2").arg(GraphView.XL, 0, 'f', 3).arg(GraphView.XR, 0, 'f', 3)));
    QVERIFY(GraphWindow->Sp_Btn_Zoom_Kleiner->isEnabled() && GraphWindow->Sp_Btn_Zoom_Groesser->isEnabled());
    GraphWindow->Sp_Btn_Zoom_GroesserClick();
    QCOMPARE(GraphView.View(), far);

    // Escape closes the window.
    GraphWindow->FormKeyDown(Qt::Key_Escape);
    QVERIFY(!GraphWindow);
    FlushReleases();
}

// After a menu has been used and whatever control holds the focus, Esc closes the window; F1 in the options
// dialogs opens each one's own help page.
void TestGraphWindow::escapeClosesFromAnyState() {
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(GraphWindow));
    GraphWindow->activateWindow();
    GraphWindow->M_Text->trigger();
    GraphWindow->M_Einstellungen->popup(QPoint(0, 0));
    GraphWindow->M_Einstellungen->hide();
    auto* editor = new KeyEater(GraphWindow->pan_buttons); // a control that takes every key for itself
    editor->setFocusPolicy(Qt::StrongFocus);
    editor->show();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!GraphWindow);
    FlushReleases();

    HelpSystem::SetProgramDir(QStringLiteral(QUARVELO_PROGRAM_DIR));
    const auto pressF1 = [](QDialog* dialog, const QString& page) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::keyClick(dialog, Qt::Key_F1);
        QVERIFY(HelpSystem::Window() && HelpSystem::Window()->isVisible());
        QCOMPARE(HelpSystem::Window()->findChild<QTextBrowser*>()->source().fileName(), page);
        delete HelpSystem::Window();
        dialog->close();
        FlushReleases();
    };
    EnsureForm(NonLinearScalingOptionsWindow);
    pressF1(NonLinearScalingOptionsWindow, QStringLiteral("1949.html"));
    EnsureForm(LinearScalingOptionsWindow);
    pressF1(LinearScalingOptionsWindow, QStringLiteral("1940.html"));
    HelpSystem::SetProgramDir(QString());
}

// Escape that comes while a curve is drawn ends it there; the key, held meanwhile, is handed on when the plot is
// done and closes the window as always.
void TestGraphWindow::escapeCutsTheCurveShort() {
    GraphInputData.RegressionM = 2;
    GraphInputData.RegressionN = -1;
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(GraphWindow));
    const int stepWidth = PlotStepWidth;
    PlotStepWidth = 1;
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    QVERIFY(PlotPointCount > GraphView.PlotWidth / 2);

    QCoreApplication::postEvent(GraphWindow, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    PlotStepWidth = stepWidth;
    QCOMPARE(PlotPointCount, 0);
    QVERIFY(GraphWindow); // still open while the plot ran
    QTRY_VERIFY(!GraphWindow);
    FlushReleases();
}

// A resize is let through while a curve is drawn and gives the layers their new size at once: the curve goes on
// into the picture it began in, and the plot runs again at the new size.
void TestGraphWindow::resizeWhileTheCurveIsDrawn() {
    GraphInputData.RegressionM = 2;
    GraphInputData.RegressionN = -1;
    EnsureForm(GraphWindow);
    GraphWindow->setWindowState(Qt::WindowNoState);
    GraphWindow->resize(700, 500);
    GraphWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(GraphWindow));
    const int stepWidth = PlotStepWidth;
    PlotStepWidth = 1;
    const int widthBefore = PlotBoxWidth;
    QTimer::singleShot(0, GraphWindow, [] {
        GraphWindow->resize(GraphWindow->width() + 120, GraphWindow->height() + 80);
        QCoreApplication::processEvents();
    });
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    PlotStepWidth = stepWidth;
    QVERIFY(PlotBoxWidth > widthBefore);
    QCOMPARE(GraphBitmap1->Width(), PlotBoxWidth - 1);
    QVERIFY(PlotPointCount > GraphView.PlotWidth / 2);
    const QImage& picture = GraphBitmap1->Image();
    int curvePixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = PlotAreaLeft; x < picture.width(); ++x)
            curvePixels += QColor(picture.pixel(x, y)) == QColor(Qt::blue);
    QVERIFY2(curvePixels > GraphView.PlotWidth / 2, qPrintable(QString::number(curvePixels)));
}

// Each zoom command is named for what it does to the picture, in its menu item and its tool button's hint alike:
// "Zoom in" magnifies (halves the window), "Zoom out" shows more (doubles it); each keeps its key.
void TestGraphWindow::zoomCommandsSayWhatTheyDo_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<double>("factor"); // of the window's extent
    QTest::newRow("Zoom in") << QStringLiteral("Zoom in") << QKeySequence(Qt::CTRL | Qt::Key_G) << 0.5;
    QTest::newRow("Zoom out") << QStringLiteral("Zoom out") << QKeySequence(Qt::CTRL | Qt::Key_K) << 2.0;
}

void TestGraphWindow::zoomCommandsSayWhatTheyDo() {
    QFETCH(QString, name);
    QFETCH(QKeySequence, key);
    QFETCH(double, factor);
    const WorldView view{-30 * factor, 30 * factor, -5 * factor, 5 * factor};
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QCoreApplication::processEvents();
    QAction* item = nullptr;
    for (QAction* action : GraphWindow->M_Zoom->actions())
        if (action->text() == name) item = action;
    QVERIFY2(item, "no menu item of that name");
    QCOMPARE(item->shortcut(), key);
    GraphWindow->Sp_Btn_Zoom_UrsprungClick();
    QCOMPARE(GraphView.View(), (WorldView{-30, 30, -5, 5}));
    item->trigger();
    QCOMPARE(GraphView.View(), view);

    QToolButton* button = nullptr;
    for (QToolButton* b : GraphWindow->findChildren<QToolButton*>())
        if (b->toolTip() == name) button = b;
    QVERIFY2(button, "no tool button with that hint");
    GraphWindow->Sp_Btn_Zoom_UrsprungClick();
    button->click();
    QCOMPARE(GraphView.View(), view);

    GraphWindow->FormKeyDown(Qt::Key_Escape);
    QVERIFY(!GraphWindow);
    FlushReleases();
}

void TestGraphWindow::statisticsExampleWindow() {
    BeginGraphInput(GraphOpener::Statistics);
    StatisticsExampleGraph = true;
    globalIni_->WriteString(QStringLiteral("Graph"), QStringLiteral("XL-Koord"), QStringLiteral("-100.000"));
    EnsureForm(GraphWindow);
    QCOMPARE(GraphView.View(), (WorldView{-5, 5, -5, 5}));
    QCOMPARE(GraphView.OpeningView, GraphView.View());
    QCOMPARE(GraphWindow->HelpContext(), 1003);
    QCOMPARE(GraphWindow->windowTitle(), QStringLiteral("Statistical analysis of measured values"));
    GraphWindow->show();
    QCoreApplication::processEvents();
    // Without classes the y numbers are plain counts.
    GraphWindow->Pb_PaintBox1MouseMove(PlotAreaLeft, PlotAreaTop);
    QCOMPARE(GraphWindow->Pan_Koordinaten->text(), QStringLiteral("X - Value:  -5.00     Y - Value :  5.00"));
    // With n = 4 values in the classes the read-out shows y / n, as the axis does since the last plot, with the
    // decimals of a pixel's share of it.
    GraphInputData.ClassBounds = {QStringLiteral("1"), QStringLiteral("2")};
    GraphInputData.ClassCounts = {QStringLiteral("1"), QStringLiteral("3")};
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    GraphWindow->Pb_PaintBox1MouseMove(PlotAreaLeft, PlotAreaTop);
    QCOMPARE(GraphWindow->Pan_Koordinaten->text(), QStringLiteral("X - Value:  -5.00     Y - Value :  1.250"));
    globalIni_->DeleteKey(QStringLiteral("Graph"), QStringLiteral("XL-Koord"));
}

void TestGraphWindow::linearOptionsDialog_data() {
    QTest::addColumn<int>("resolutionMode");
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("li");
    QTest::addColumn<double>("par");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("xl");
    QTest::addColumn<double>("xr");
    QTest::addColumn<double>("yu");
    QTest::addColumn<double>("yo");
    QTest::newRow("relative to x: XL 0, XR 10, YT 5")
        << 3 << 0.0 << 10.0 << 5.0 << "Options - Linear scaling relative to x-axis" << 0.0 << 10.0 << -5.0 << 5.0;
    QTest::newRow("relative to y: YB 0, YT 6, XL 0")
        << 2 << 0.0 << 6.0 << 0.0 << "Options - Linear scaling relative to y-axis" << 0.0 << 10.0 << -4.0 << 6.0;
}

void TestGraphWindow::linearOptionsDialog() {
    QFETCH(int, resolutionMode);
    QFETCH(double, re);
    QFETCH(double, li);
    QFETCH(double, par);
    QFETCH(QString, caption);
    QFETCH(double, xl);
    QFETCH(double, xr);
    QFETCH(double, yu);
    QFETCH(double, yo);
    ResolutionMode = uint8_t(resolutionMode);
    NonLinearAxes = true;
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QCoreApplication::processEvents();

    EnsureForm(LinearScalingOptionsWindow);
    QCOMPARE(LinearScalingOptionsWindow->windowTitle(), caption);
    QCOMPARE(LinearScalingOptionsWindow->height(), 284);
    SetRange(LinearScalingOptionsWindow->Ed_Re, re);
    SetRange(LinearScalingOptionsWindow->Ed_Li, li);
    SetRange(LinearScalingOptionsWindow->Ed_Par, par);
    QVERIFY(LinearScalingOptionsWindow->Btn_OkClick());
    QVERIFY(messages_.isEmpty());
    QVERIFY(Near(GraphView.XL, xl) && Near(GraphView.XR, xr));
    QVERIFY(Near(GraphView.YU, yu) && Near(GraphView.YO, yo));
    QCOMPARE(GraphView.EqualDefaultView, GraphView.View());
    QCOMPARE(GraphView.PlotHeight, GraphView.PlotWidth);
    QCOMPARE(GraphView.PlotWidth, GraphWindow->Pb_PaintBox1->Width() - 67 - 20);
    QCOMPARE(GraphView.PlotTopY, GraphView.YO);
    QVERIFY(GraphWindow->Sp_Btn_Zoom_Ursprung->isEnabled());
}

void TestGraphWindow::badRangeLeavesEverythingAsItWas() {
    EnsureForm(GraphWindow);
    const WorldView before = GraphView.View();
    const GraphSlotRecord slotBefore = GraphSlots[GraphSlot];
    const GraphSlotRecord backupBefore = GraphSlotBackups[GraphSlot];
    ShowAxisValues = true;

    NonLinearAxes = true;
    EnsureForm(LinearScalingOptionsWindow);
    SetRange(LinearScalingOptionsWindow->Ed_Re, 7);
    SetRange(LinearScalingOptionsWindow->Ed_Li, 7);
    LinearScalingOptionsWindow->Chb_Werte->setChecked(false);
    LinearScalingOptionsWindow->Chb_Raster->setChecked(!slotBefore.RasterZeig);
    QVERIFY(!LinearScalingOptionsWindow->Btn_OkClick());
    QCOMPARE(messages_.size(), 1);
    QCOMPARE(messages_.first(), QStringLiteral("The lower limit XL must be less than the upper limit XR."));
    QCOMPARE(GraphView.View(), before);
    QCOMPARE(GraphSlots[GraphSlot], slotBefore);
    QCOMPARE(GraphSlotBackups[GraphSlot], backupBefore);
    QVERIFY(ShowAxisValues);

    // A lone sign is no number: refused the same way.
    LinearScalingOptionsWindow->Ed_Li->SetText(QStringLiteral("-"));
    QVERIFY(!LinearScalingOptionsWindow->Btn_OkClick());
    QCOMPARE(GraphView.View(), before);

    // Cancel afterwards: the options stay the old ones and the graph knows it was cancelled.
    OptionsCancelled = false;
    LinearScalingOptionsWindow->Btn_Abbruch->click();
    FlushReleases();
    QVERIFY(!LinearScalingOptionsWindow);
    QVERIFY(OptionsCancelled);
    QCOMPARE(GraphSlots[GraphSlot], slotBefore);
}

void TestGraphWindow::nonLinearOptionsDialog() {
    EnsureForm(GraphWindow);
    EnsureForm(NonLinearScalingOptionsWindow);
    QCOMPARE(NonLinearScalingOptionsWindow->windowTitle(), QStringLiteral("Options - Non linear scaling"));
    const int plotWidth = GraphView.PlotWidth;
    SetRange(NonLinearScalingOptionsWindow->Ed_Li, -2);
    SetRange(NonLinearScalingOptionsWindow->Ed_Re, 8);
    SetRange(NonLinearScalingOptionsWindow->Ed_Unt, 3);
    SetRange(NonLinearScalingOptionsWindow->Ed_Ob, 3);
    QVERIFY(!NonLinearScalingOptionsWindow->Btn_OkClick());
    QCOMPARE(messages_.value(0), QStringLiteral("The lower limit YU must be less than the upper limit YO."));
    QCOMPARE(GraphView.View(), (WorldView{-30, 30, -5, 5}));

    SetRange(NonLinearScalingOptionsWindow->Ed_Ob, 4.5);
    QVERIFY(NonLinearScalingOptionsWindow->Btn_OkClick());
    QCOMPARE(GraphView.View(), (WorldView{-2, 8, 3, 4.5}));
    QCOMPARE(GraphView.PlotWidth, plotWidth);
    QCOMPARE(GraphView.ScaleX, 10.0 / plotWidth);
    QCOMPARE(GraphView.PlotTopY, 4.5);
}

void TestGraphWindow::dialogRulesAndCancel() {
    EnsureForm(GraphWindow);
    GraphAxisColor = clRed;
    GraphSlots[GraphSlot].AxisColor = clRed;
    EnsureForm(NonLinearScalingOptionsWindow);
    GraphOptionsDialog* d = NonLinearScalingOptionsWindow;

    // "Intern": axes black, the three boxes checked and locked; "Extern": only "Show values" stays checked.
    d->Rb_Innen->click();
    QVERIFY(d->Chb_Optionen->isChecked() && d->Chb_Skal->isChecked() && d->Chb_Achsbeschr->isChecked());
    QVERIFY(!d->Chb_Skal->isEnabled());
    d->Rb_Aussen->click();
    QVERIFY(d->Chb_Optionen->isChecked() && !d->Chb_Skal->isChecked() && !d->Chb_Achsbeschr->isChecked());
    QVERIFY(d->Chb_Skal->isEnabled());
    // "Scale" needs the axes; unchecking the axes drops the scale, also by a click on "In front".
    d->Chb_Optionen->setChecked(false);
    d->Chb_Skal->click();
    QVERIFY(d->Chb_Optionen->isChecked());
    d->Chb_Optionen->setChecked(false);
    d->Chb_Koord_Vorn->click();
    QVERIFY(!d->Chb_Skal->isChecked());

    // A colour chosen in the colour dialog goes into the slot on OK.
    GraphOptionsDialog::ColorDialogHook = [](TColor) -> std::optional<TColor> { return clGreen; };
    d->Btn_KoordFarbeClick();
    GraphOptionsDialog::ColorDialogHook = nullptr;
    QVERIFY(d->Btn_OkClick());
    QCOMPARE(GraphSlots[GraphSlot].AxisColor, clGreen);
    QCOMPARE(GraphSlotBackups[GraphSlot].AxisColor, clGreen);
    QVERIFY(!GraphSlots[GraphSlot].KoordSkal);
    QVERIFY(!ShowAxisScale);

    // Escape cancels.
    OptionsCancelled = false;
    QTest::keyClick(d, Qt::Key_Escape);
    FlushReleases();
    QVERIFY(!NonLinearScalingOptionsWindow);
    QVERIFY(OptionsCancelled);
}

namespace {

// A data set as a tool hands it over, with the regression curve through it.
struct GraphDataSet {
    const char* Name;
    std::vector<double> X;
    std::function<double(double)> Y;
    int Kind;
    double M, N;
};

std::vector<double> Steps(double from, double step, int count) {
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(from + i * step);
    return v;
}

QStringList Texts(const std::vector<double>& values) {
    QStringList texts;
    for (const double v : values)
        texts << QString::number(v, 'g', 12);
    return texts;
}

// The part of the plot a span of pixels takes.
double Share(double from, double to, double pixels) {
    return std::fabs(to - from) / pixels;
}

} // namespace

void TestGraphWindow::opensOnItsData_data() {
    QTest::addColumn<int>("opener");
    QTest::addColumn<QStringList>("xs");
    QTest::addColumn<QStringList>("ys");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("n");
    const GraphDataSet sets[] = {
        {"power", Steps(1, 1, 10), [](double x) { return 2.65 * std::pow(x, 1.7164); }, RegressionGeometric, 1.7164,
         2.65},
        {"exponential", Steps(0, 1, 9), [](double x) { return 3 * std::pow(1.8, x); }, RegressionExponential, 1.8, 3},
        {"offset", Steps(1000, 1, 10), [](double x) { return 3 * x + 2000; }, RegressionLinear, 3, 2000},
        {"negative", Steps(-50, 5, 11), [](double x) { return 3.5 * x - 25; }, RegressionLinear, 3.5, -25},
        {"tiny", Steps(0, 0.0005, 11), [](double x) { return 2 * x + 0.001; }, RegressionLinear, 2, 0.001},
        {"one repeated value", std::vector<double>(4, 3.0), [](double) { return 7.0; }, RegressionLinear, 0, 7},
    };
    const std::pair<const char*, GraphOpener> openers[] = {
        {"regression", GraphOpener::Regression},
        {"series", GraphOpener::Series},
        {"correlation", GraphOpener::Correlation},
    };
    for (const auto& [tool, opener] : openers)
        for (const GraphDataSet& set : sets) {
            std::vector<double> ys;
            for (const double x : set.X)
                ys.push_back(set.Y(x));
            QTest::addRow("%s, %s", tool, set.Name)
                << int(opener) << Texts(set.X) << Texts(ys) << set.Kind << set.M << set.N;
        }
}

// Each tool's graph opens on its data: every point inside the part of the plot the window shows, the points
// spread over a good part of it, on round grid numbers; "Reset view to default" returns there; the texts of the
// picture (numbers, names, the result text) stand free.
void TestGraphWindow::opensOnItsData() {
    QFETCH(int, opener);
    QFETCH(QStringList, xs);
    QFETCH(QStringList, ys);
    QFETCH(int, kind);
    QFETCH(double, m);
    QFETCH(double, n);
    const auto tool = GraphOpener(opener);
    const GraphScalingScope scaling(tool);
    GraphInput& in = BeginGraphInput(tool);
    GraphSlot = uint8_t(GraphSlotFor(tool));
    GraphSlots[GraphSlot] = GraphSlots[33];
    switch (tool) {
    case GraphOpener::Regression:
        in.RegressionXValues = xs;
        in.RegressionYValues = ys;
        in.RegressionKindIndex = kind;
        in.RegressionM = m;
        in.RegressionN = n;
        in.CurveFromCoefficients = true;
        in.ResultLabels = [count = xs.size()] {
            return QStringList{QString::number(count), QStringLiteral("0.99987")};
        };
        RegressionGraphMode = true;
        break;
    case GraphOpener::Series:
        in.Series1X = xs;
        in.Series1Y = ys;
        break;
    default:
        in.CorrelationX = xs;
        in.CorrelationY = ys;
        in.CorrelationValid = QStringList(xs.size(), QStringLiteral("1"));
        in.CorrelationText = [] {
            return CorrelationTextLines{false, QStringLiteral("y = 3.5 * x - 25"), QStringLiteral("0.0001"), {}, {}};
        };
        break;
    }
    const auto restore = qScopeGuard([] {
        RegressionGraphMode = false;
        GraphShowText = false;
    });
    GraphShowText = tool != GraphOpener::Series;
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QCoreApplication::processEvents();

    const WorldView opening = GraphView.View();
    const QString window = ViewText(opening);
    // The plot area as the plot box shows it: the square of linear scaling reaches under the scroll bar.
    const double right = GraphView.AreaLeft + GraphView.PlotWidth;
    const double bottom = std::min<double>(PlotAreaTop + GraphView.PlotHeight,
                                           GraphWindow->Scb_ScrollBar_Hor->y() - GraphWindow->Pb_PaintBox1->y());
    constexpr int PointRadius = 3;
    double xMin = 1e300, xMax = -1e300, yMin = 1e300, yMax = -1e300;
    for (qsizetype i = 0; i < xs.size(); ++i) {
        const double x = xs[i].toDouble(), y = ys[i].toDouble();
        const double col = GraphView.WorldToPixelX(x), row = GraphView.WorldToPixelY(y);
        QVERIFY2(col >= GraphView.AreaLeft + PointRadius && col <= right - PointRadius &&
                     row >= PlotAreaTop + PointRadius && row <= bottom - PointRadius,
                 qPrintable(QStringLiteral("(%1, %2) outside the %3").arg(xs[i], ys[i], window)));
        xMin = std::min(xMin, col);
        xMax = std::max(xMax, col);
        yMin = std::min(yMin, row);
        yMax = std::max(yMax, row);
    }
    // Spread over the plot; a single value stands well inside.
    constexpr double GoodPart = 0.4;
    const double across = Share(xMin, xMax, right - GraphView.AreaLeft), up = Share(yMin, yMax, bottom - PlotAreaTop);
    if (xMax - xMin < 1) {
        QVERIFY2(Share(GraphView.AreaLeft, xMin, right - GraphView.AreaLeft) > 0.1 &&
                     Share(xMin, right, right - GraphView.AreaLeft) > 0.1,
                 qPrintable(window));
        QVERIFY2(Share(PlotAreaTop, yMin, bottom - PlotAreaTop) > 0.1 &&
                     Share(yMin, bottom, bottom - PlotAreaTop) > 0.1,
                 qPrintable(window));
    } else if (NonLinearAxes) {
        QVERIFY2(std::max(across, up) >= GoodPart, qPrintable(window));
    } else {
        QVERIFY2(across >= GoodPart && up >= GoodPart,
                 qPrintable(QStringLiteral("%1: %2 across, %3 up").arg(window).arg(across).arg(up)));
    }
    // Round grid numbers: the window is whole steps of 1, 2, 2.5 or 5 times a power of ten, starting on one.
    const int steps = NonLinearAxes ? 20 : 10;
    for (const auto& [low, high] : {std::pair{opening.XL, opening.XR}, std::pair{opening.YU, opening.YO}}) {
        const double step = (high - low) / steps;
        QVERIFY2(std::fabs(RoundStepAtLeast(step) - step) <= 1e-9 * step, qPrintable(window));
        QVERIFY2(std::fabs(low / step - std::nearbyint(low / step)) <= 1e-6, qPrintable(window));
    }

    // The texts of the picture.
    const QStringList problems = CheckGraphPicture().Problems;
    QVERIFY2(problems.isEmpty(), qPrintable(window + QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));

    // Opened on the data, which is where "Reset view to default" returns to.
    QVERIFY(!GraphWindow->Sp_Btn_Zoom_Ursprung->isEnabled());
    GraphWindow->FormKeyDown(Qt::Key_Right);
    QVERIFY(GraphView.View() != opening);
    QVERIFY(GraphWindow->Sp_Btn_Zoom_Ursprung->isEnabled());
    GraphWindow->Sp_Btn_Zoom_UrsprungClick();
    QCOMPARE(GraphView.View(), opening);
    QVERIFY(!GraphWindow->Sp_Btn_Zoom_Ursprung->isEnabled());
    GraphWindow->close();
    FlushReleases();
}

// Hands the tool points of the given sizes (x 1 .. 3, y 1 .. 4.1 times them) and the least-squares line through them.
void SetPoints(GraphOpener tool, double xSize, double ySize) {
    QStringList xs, ys;
    for (const double x : {1.0, 1.5, 2.0, 3.0})
        xs << QString::number(x * xSize, 'g', 12);
    for (const double y : {1.0, 2.0, 2.5, 4.1})
        ys << QString::number(y * ySize, 'g', 12);
    const double m = 1.0560 / 0.7 * ySize / xSize, n = -0.3 / 0.7 * ySize;
    GraphInput& in = BeginGraphInput(tool);
    GraphSlot = uint8_t(GraphSlotFor(tool));
    GraphSlots[GraphSlot] = GraphSlots[33];
    if (tool == GraphOpener::Regression) {
        in.RegressionXValues = xs;
        in.RegressionYValues = ys;
        in.RegressionKindIndex = RegressionLinear;
        in.RegressionM = m;
        in.RegressionN = n;
        in.CurveFromCoefficients = true;
        RegressionGraphMode = true;
    } else {
        in.Series1X = xs;
        in.Series1Y = ys;
    }
}

// The options dialog of the scaling in use, opened on the window v, and its range fields with the limit each shows.
GraphOptionsDialog* OpenRangeDialog(const WorldView& v, QList<std::pair<TMaskEdit*, double>>& fields) {
    if (NonLinearAxes) {
        EnsureForm(LinearScalingOptionsWindow);
        fields = {{LinearScalingOptionsWindow->Ed_Re, v.XL},
                  {LinearScalingOptionsWindow->Ed_Li, v.XR},
                  {LinearScalingOptionsWindow->Ed_Par, v.YO}};
        return LinearScalingOptionsWindow;
    }
    EnsureForm(NonLinearScalingOptionsWindow);
    fields = {{NonLinearScalingOptionsWindow->Ed_Li, v.XL},
              {NonLinearScalingOptionsWindow->Ed_Re, v.XR},
              {NonLinearScalingOptionsWindow->Ed_Unt, v.YU},
              {NonLinearScalingOptionsWindow->Ed_Ob, v.YO}};
    return NonLinearScalingOptionsWindow;
}

// The number of a range field or a read-out and the place of its last digit.
double ShownNumber(const QString& text, int& lastPlace) {
    const QString t = text.trimmed();
    const int point = int(t.indexOf(u'.'));
    lastPlace = point < 0 ? 0 : -int(t.size() - point - 1);
    return t.toDouble();
}

namespace {

// One row for each tool that hands data over and each size of its x and y values.
void AddToolSizeRows(std::initializer_list<std::pair<double, double>> sizes) {
    QTest::addColumn<int>("opener");
    QTest::addColumn<double>("xSize");
    QTest::addColumn<double>("ySize");
    for (const auto& [tool, opener] :
         {std::pair("regression", GraphOpener::Regression), std::pair("series", GraphOpener::Series)})
        for (const auto& [x, y] : sizes)
            QTest::addRow("%s, x %g, y %g", tool, x, y) << int(opener) << x << y;
}

} // namespace

void TestGraphWindow::smallDataKeepTheirWords_data() {
    AddToolSizeRows(
        {{1e-3, 1e-5}, {1e-6, 1e-6}, {1e-4, 1e-4}, {0.01, 0.01}, {1, 1}, {100, 100}, {1e4, 1e4}, {1e6, 1e6}});
}

// Data of every size, the regression among them (x 0.001 .. 0.003, y 0.00001 .. 0.000041): the caption keeps
// the intercept's sign and digits; the options dialog shows each limit of the window to its last shown digit, the two
// limits of an axis apart, and OK without a change leaves the window as it was; the mouse read-outs of neighbouring
// pixels differ.
void TestGraphWindow::smallDataKeepTheirWords() {
    QFETCH(int, opener);
    QFETCH(double, xSize);
    QFETCH(double, ySize);
    const auto tool = GraphOpener(opener);
    const GraphScalingScope scaling(tool);
    SetPoints(tool, xSize, ySize);
    const auto restore = qScopeGuard([] { RegressionGraphMode = false; });
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QCoreApplication::processEvents();
    if (xSize == 1e-3 && tool == GraphOpener::Regression)
        QCOMPARE(GraphWindow->windowTitle(), QStringLiteral("Linear regression : f(x) = 0.01509*X-4.2857E-6"));

    // The read-outs of two neighbouring pixels.
    const int px = GraphView.AreaLeft + GraphView.PlotWidth / 2, py = PlotAreaTop + GraphView.PlotHeight / 3;
    GraphWindow->Pb_PaintBox1MouseMove(px, py);
    const QStringList here = GraphWindow->Pan_Koordinaten->text().split(QStringLiteral(":  "));
    GraphWindow->Pb_PaintBox1MouseMove(px + 1, py + 1);
    const QStringList next = GraphWindow->Pan_Koordinaten->text().split(QStringLiteral(":  "));
    QCOMPARE(here.size(), 3);
    QVERIFY2(here[1].trimmed().section(u' ', 0, 0) != next[1].trimmed().section(u' ', 0, 0), qPrintable(here[1]));
    QVERIFY2(here[2] != next[2], qPrintable(here[2]));

    // The options dialog of the scaling in use.
    const WorldView before = GraphView.View();
    QList<std::pair<TMaskEdit*, double>> fields;
    GraphOptionsDialog* dialog = OpenRangeDialog(before, fields);
    QStringList texts;
    for (const auto& [edit, limit] : fields) {
        int place = 0;
        const double shown = ShownNumber(edit->Text(), place);
        texts << edit->Text().trimmed();
        QVERIFY2(std::fabs(shown - limit) <= 0.5000001 * std::pow(10.0, place),
                 qPrintable(QStringLiteral("%1 shows %2 for %3").arg(edit->objectName(), edit->Text()).arg(limit)));
    }
    QVERIFY2(texts[0] != texts[1] && (NonLinearAxes || texts[2] != texts[3]), qPrintable(texts.join(u' ')));
    QVERIFY(dialog->Btn_OkClick());
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));
    QCOMPARE(GraphView.View(), before);
    dialog->close();
    FlushReleases();
    GraphWindow->close();
    FlushReleases();
}

void TestGraphWindow::rangeDialogTakesWhatItShows_data() {
    AddToolSizeRows({{1e9, 1e9}, {3e9, 3e9}, {-3e9, 1e-6}, {1e-6, 2e9}, {1e-6, 1e-6}, {1, 1}});
}

// Data of every size, the regression among them (x up to 3e9): every range field shows its limit whole, takes
// it back typed as it stands, and takes an upper limit twice as far out; OK sets the window to what was typed.
void TestGraphWindow::rangeDialogTakesWhatItShows() {
    QFETCH(int, opener);
    QFETCH(double, xSize);
    QFETCH(double, ySize);
    const auto tool = GraphOpener(opener);
    const GraphScalingScope scaling(tool);
    SetPoints(tool, xSize, ySize);
    const auto restore = qScopeGuard([] { RegressionGraphMode = false; });
    EnsureForm(GraphWindow);
    GraphWindow->show();
    QCoreApplication::processEvents();
    const WorldView before = GraphView.View();
    QList<std::pair<TMaskEdit*, double>> fields;
    GraphOptionsDialog* dialog = OpenRangeDialog(before, fields);
    dialog->show();
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QString window = ViewText(before);
    // Every caption stands clear of the fields, however far they widened.
    for (const QLabel* caption : dialog->findChildren<QLabel*>()) {
        if (!caption->isVisibleTo(dialog) || caption->text().trimmed().isEmpty()) continue;
        const QRect inked =
            caption->fontMetrics().boundingRect(caption->contentsRect(), int(caption->alignment()), caption->text());
        const QRect text(caption->mapTo(dialog, inked.topLeft()), inked.size());
        for (const TMaskEdit* edit : dialog->findChildren<TMaskEdit*>())
            if (edit->isVisibleTo(dialog))
                QVERIFY2(
                    !QRect(edit->mapTo(dialog, QPoint()), edit->size()).intersects(text),
                    qPrintable(
                        QStringLiteral("%1: field %2 covers \"%3\"").arg(window, edit->objectName(), caption->text())));
    }
    for (const auto& [edit, limit] : fields) {
        const QString shown = edit->text();
        QVERIFY2(edit->fontMetrics().horizontalAdvance(shown) + 1 <= EditTextRoom(edit),
                 qPrintable(QStringLiteral("%1: \"%2\" cut in %3 px").arg(window, shown).arg(edit->width())));
        QVERIFY2(edit->geometry().right() < dialog->width(), qPrintable(window));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, shown.trimmed());
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY2(messages_.isEmpty(), qPrintable(window + QLatin1Char('\n') + messages_.join(u'\n')));
        QCOMPARE(edit->text(), shown);
    }
    // The upper limits twice as far out: XR and YO (YT).
    WorldView typed = before;
    for (const qsizetype i : {qsizetype(1), fields.size() - 1}) {
        const auto& [edit, limit] = fields[i];
        NumberMaskPlaces places;
        QVERIFY(edit->NumberPlaces(places));
        const QString text = FixedText(2 * limit, 18, places.Decimals, DecimalSign());
        (i == 1 ? typed.XR : typed.YO) = text.toDouble();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY2(messages_.isEmpty(), qPrintable(window + QLatin1Char('\n') + messages_.join(u'\n')));
        QCOMPARE(edit->text().trimmed(), text);
    }
    if (NonLinearAxes) typed.YU = typed.YO - (typed.XR - typed.XL);
    QVERIFY(dialog->Btn_OkClick());
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));
    QCOMPARE(GraphView.View(), typed);
    dialog->close();
    FlushReleases();
    GraphWindow->close();
    FlushReleases();
}

// One walk over the windows outside the simulations whose read-outs come from a click, a list of values or a
// calculation: the four measured-value tools and the calendar (their results after each change of what they were
// calculated from) and the graph window each tool opens (its coordinate read-out and its measuring after each change
// of the picture).
void TestGraphWindow::readOutsGoWithTheirSource() {
    EndGraphInput();
    const auto savedHook = MessageBoxHook;
    // Closing a tool with changed values asks; the values may go.
    MessageBoxHook = [](QMessageBox& box) -> QAbstractButton* {
        if (QAbstractButton* no = box.button(QMessageBox::No)) return no;
        return box.buttons().value(0);
    };
    struct TTool {
        std::function<QWidget*()> Open;
        std::function<void()> Example;
    };
    const QList<TTool> tools = {
        {[] {
             EnsureForm(StatisticsWindow);
             return StatisticsWindow.data();
         },
         [] { StatisticsWindow->Beispiell11Click(); }},
        {[] {
             EnsureForm(RegressionWindow);
             return RegressionWindow.data();
         },
         [] { RegressionWindow->Beispiell11Click(); }},
        {[] {
             EnsureForm(SeriesOfMeasurementsWindow);
             return SeriesOfMeasurementsWindow.data();
         },
         [] { SeriesOfMeasurementsWindow->Beispiel11Click(); }},
        {[] {
             EnsureForm(CorrelationWindow);
             return CorrelationWindow.data();
         },
         [] { CorrelationWindow->Beispiel1Click(false); }},
        {[] {
             EnsureForm(CalendarWindow);
             return CalendarWindow.data();
         },
         [] {
             TCalendarWindow* c = CalendarWindow;
             for (auto [field, date] :
                  {std::pair{c->Ed_Datum_Von, "01012004"}, std::pair{c->Ed_Datum_Bis, "01012005"}}) {
                 field->setFocus();
                 field->selectAll();
                 QTest::keyClicks(field, QString::fromLatin1(date));
             }
             c->DateTimePicker3->setTime(QTime(8, 0));
             c->DateTimePicker4->setTime(QTime(9, 30));
             c->Btn_Berechnen->click();
         }},
    };
    QStringList wrong;
    int graphs = 0;
    for (const TTool& tool : tools) {
        // Closing deletes the window.
        const QPointer<QWidget> window = tool.Open();
        QVERIFY(window);
        window->show();
        QCoreApplication::processEvents();
        ToolResultLeftOvers(window, tool.Example, wrong);

        // The graph of a tool that has one.
        QPushButton* graph = ButtonNamed(window, QStringLiteral("Graph"));
        if (!graph) {
            window->close();
            FlushReleases();
            continue;
        }
        tool.Example();
        QVERIFY(graph->isEnabled());
        // Once the first plot is done (a curve lets events through while it is drawn).
        std::function<void()> look = [&] {
            if (!GraphWindow) return;
            if (GraphWindow->Plotting()) {
                QTimer::singleShot(0, window, look);
                return;
            }
            ++graphs;
            if (!GraphWindow->Pan_Koordinaten->text().isEmpty() || GraphWindow->MeasureClickCount != 0)
                wrong << GraphWindow->windowTitle() + QStringLiteral(": a read-out at opening");
            GraphReadOutLeftOvers(GraphWindow, wrong);
            GraphWindow->close();
        };
        QTimer::singleShot(0, window, look);
        graph->click();
        FlushReleases();
        window->close();
        FlushReleases();
        QVERIFY(!window || !window->isVisible());
    }
    MessageBoxHook = savedHook;
    QCOMPARE(graphs, 4);
    wrong.removeDuplicates();
    for (const QString& line : std::as_const(wrong))
        qWarning().noquote() << line;
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 read-outs left over (listed above)").arg(wrong.size())));
}

QTEST_MAIN(TestGraphWindow)
#include "tst_graphwindow.moc"
