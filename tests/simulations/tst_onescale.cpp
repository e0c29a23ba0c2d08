// One scale for every picture of space: each window of the opening table is opened from its menu item, every box
// the painter draws for it is drawn, and a box that shows bodies, paths, circles, angles or forces (anything but a
// diagram of two quantities) has as many world units per pixel across as up.
#include <QtTest>

#include <cmath>

#include "../MenuWindows.h"
#include "painter/ScenePainter.h"
#include "simulations/SimFrame.h"

namespace {

// The boxes whose picture is not one of space: a diagram of two quantities (its axes carry units of their own), or
// a circuit's schematic. Every other box the painter draws is a picture of space.
struct TNotSpace {
    int Form;
    int Box; // selector; 0: every box of the window
    const char* What;
};
constexpr TNotSpace NotSpace[] = {
    {78, 0, "elongation over time"},
    {77, 1, "voltage and current over time"},
    {77, 2, "circuit schematic"},
    {76, 1, "current over time"},
    {76, 2, "circuit schematic"},
    {75, 1, "current over frequency"},
    {75, 2, "circuit schematic"},
    {74, 1, "current over time"},
    {74, 2, "circuit schematic"},
    {73, 1, "voltage over time"},
    {73, 2, "circuit schematic"},
    {72, 0, "elongation over time"},
    {71, 1, "pressure over volume"},
    {71, 2, "energies as bars"},
    {70, 1, "pressure over volume"},
    {70, 2, "energies as bars"},
    {69, 1, "volume over temperature"},
    {69, 2, "energies as bars"},
    {68, 1, "pressure over temperature"},
    {68, 2, "energies as bars"},
    {67, 1, "pressure over volume"},
    {67, 2, "energies as bars"},
    {62, 1, "force over extension"},
    {59, 2, "energies as bars"},
    {55, 0, "distance over time, and the distance on its own line"},
    {48, 0, "intensity over the angle"},
    {45, 0, "radiance over the wavelength"},
    {44, 0, "elongation over position"},
    {63, 0, "elongation over position"},
    {32, 1, "voltage over time"},
    {32, 2, "circuit schematic"},
    {29, 0, "circuit schematic"},
    {30, 0, "circuit schematic"},
    {39, 0, "circuit schematic"},
    {28, 0, "temperature over heat"},
    {27, 0, "share of molecules over speed"},
    {26, 0, "velocity over time"},
    {25, 0, "pressure over volume"},
};

const TNotSpace* NotSpaceEntry(int form, int box) {
    for (const TNotSpace& entry : NotSpace)
        if (entry.Form == form && (entry.Box == 0 || entry.Box == box)) return &entry;
    return nullptr;
}

// The boxes of the open window that the painter draws: its scene box, and the boxes it names as its diagrams.
QList<PaintBox*> PainterBoxes(QWidget* window) {
    QList<PaintBox*> boxes;
    const auto* form = qobject_cast<TSimForm*>(window);
    if (!form || !RegisteredScene(OpenSimulation())) return boxes;
    if (PaintBox* scene = form->SceneBox()) boxes << scene;
    for (int number = 1; number <= 7; ++number) {
        PaintBox* box = form->Box(number);
        if (box && !boxes.contains(box) && BoxSelector(box) > 1) boxes << box;
    }
    return boxes;
}

} // namespace

class TestOneScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        MenuWindows::QuietPlatformNotes();
        program_.Start([](QMessageBox&) -> QAbstractButton* { return nullptr; });
        if (QTest::currentTestFailed()) return;
        program_.Main()->show();
    }
    void cleanupTestCase() { program_.Stop(); }
    void cleanup() { program_.CloseWindows(); }

    void picturesOfSpaceAtOneScale_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : MenuWindows::Names(*program_.Main()))
            QTest::newRow(qPrintable(name)) << name;
    }
    void picturesOfSpaceAtOneScale() {
        QFETCH(QString, name);
        QAction* item = program_.Main()->MenuItem(name);
        QVERIFY(item && item->isEnabled());
        QStringList faults;
        int form = NoSimulation;
        constexpr int OpeningMs = 300;
        const bool opened = MenuWindows::WhileOpen(
            [&] { item->trigger(); },
            [&](QWidget* window) {
                form = OpenSimulation();
                for (PaintBox* box : PainterBoxes(window)) {
                    const int selector = BoxSelector(box);
                    DrawSimulation(box);
                    if (!LastDrawError().isEmpty()) {
                        faults << QStringLiteral("box %1: %2").arg(selector).arg(LastDrawError());
                        continue;
                    }
                    if (NotSpaceEntry(form, selector)) continue;
                    // Both scales come from the same world window and plot: equal, but for rounding.
                    if (std::abs(ScaleX / ScaleY - 1) > 1e-9)
                        faults << QStringLiteral("window %1, box %2: %3 units per pixel across, %4 up")
                                      .arg(form)
                                      .arg(selector)
                                      .arg(ScaleX)
                                      .arg(ScaleY);
                }
            },
            OpeningMs);
        QVERIFY2(opened, "no window came up");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private:
    MenuWindows::Program program_;
};

QTEST_MAIN(TestOneScale)
#include "tst_onescale.moc"
