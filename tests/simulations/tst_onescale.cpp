// One scale for every picture of space: each window of the opening table is opened from its menu item, every box
// the painter draws for it is drawn, and a box that shows bodies, paths, circles, angles or forces (anything but a
// diagram of two quantities) has as many world units per pixel across as up.
// One scale of force: every force arrow of one picture is as many newtons per pixel long as the others, in every
// window, at its opening and with each slider at its ends.
#include <QAbstractScrollArea>
#include <QListWidget>
#include <QPolygonF>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "../MenuWindows.h"
#include "../PictureTextCheck.h"
#include "painter/ScenePainter.h"
#include "platform/Canvas.h"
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

// The windows whose pictures show forces as arrows, as their scene blocks say: each picture of such a window notes its
// forces in one of its boxes at least.
bool ForcePicture(int form) {
    const SceneEntry* entry = RegisteredScene(form);
    return entry && entry->Forces;
}

// Pixels an arrow's length may be off its force at the picture's scale: its ends are rounded to whole pixels.
constexpr double ForceLengthTolerance = 2;

// The forces of one picture that are not drawn at the scale the picture's forces share (least squares over all).
QStringList ForceScaleFaults(const std::vector<DrawnForce>& forces) {
    double lengthTimesForce = 0, forceSquared = 0;
    for (const DrawnForce& f : forces) {
        lengthTimesForce += std::hypot(f.To.x() - f.From.x(), f.To.y() - f.From.y()) * std::abs(f.Newtons);
        forceSquared += f.Newtons * f.Newtons;
    }
    const double pixelsPerNewton = forceSquared > 0 ? lengthTimesForce / forceSquared : 0;
    QStringList faults;
    for (const DrawnForce& f : forces) {
        const double length = std::hypot(f.To.x() - f.From.x(), f.To.y() - f.From.y());
        if (std::abs(length - pixelsPerNewton * std::abs(f.Newtons)) > ForceLengthTolerance)
            faults << QStringLiteral("%1 N drawn %2 px long, %3 px at the picture's %4 px per newton")
                          .arg(f.Newtons, 0, 'f', 2)
                          .arg(length, 0, 'f', 1)
                          .arg(pixelsPerNewton * std::abs(f.Newtons), 0, 'f', 1)
                          .arg(pixelsPerNewton, 0, 'f', 3);
    }
    return faults;
}

// A force arrow shows its whole length: of the pixels of its shaft outside its head, at most this share lies under
// what was drawn over it (a body, a text) or along a body's edge in its colour, where the arrow reads as shorter
// than it is, or is lost.
constexpr double HiddenShare = 0.25;
// Lines this close to a shaft's pixel and this near its direction run along it.
constexpr double AlongDistance = 0.75;
constexpr double AlongDegrees = 10;

double Degrees(const QLineF& a, const QLineF& b) {
    const double d = std::fmod(std::abs(a.angleTo(b)), 180.0);
    return std::min(d, 180 - d);
}

double DistanceToSegment(const QPointF& p, const QLineF& l) {
    const QPointF d = l.p2() - l.p1();
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - l.p1(), d) / length2, 0.0, 1.0) : 0.0;
    const QPointF foot = l.p1() + t * d;
    return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

// The forces whose shafts are hidden in the picture. The scene layer stands somewhere in the picture: where, the
// recorded lines of the shafts tell.
QStringList HiddenForces(const std::vector<DrawnForce>& forces, const PictureMarks& marks, const QImage& picture) {
    QHash<QPair<int, int>, int> votes;
    for (const DrawnForce& f : forces)
        for (const PictureLine& l : marks.Lines)
            if (f.From != f.To && l.Line.p2() - l.Line.p1() == f.To - f.From) {
                const QPoint shift = l.Line.p1() - f.From;
                ++votes[{shift.x(), shift.y()}];
            }
    if (votes.isEmpty()) return {};
    QPoint shift;
    int most = 0;
    for (auto it = votes.begin(); it != votes.end(); ++it)
        if (it.value() > most) {
            most = it.value();
            shift = QPoint(it.key().first, it.key().second);
        }
    // The shafts themselves, and lines that are another force's shaft (a component along its force).
    const auto isShaft = [&](const QLine& l) {
        for (const DrawnForce& f : forces)
            if ((l.p1() == f.From + shift && l.p2() == f.To + shift) || (l.p2() == f.From + shift && l.p1() == f.To + shift))
                return true;
        return false;
    };
    QStringList faults;
    for (const DrawnForce& f : forces) {
        const QLineF shaft(f.From + shift, f.To + shift);
        // The shaft's record: a line along it is lost in it when drawn in its colour, or drawn over it.
        const PictureLine* own = nullptr;
        for (const PictureLine& l : marks.Lines)
            if (l.Line.p1() == f.From + shift && l.Line.p2() == f.To + shift) own = &l;
        if (!own) continue;
        const int steps = int(std::max(std::abs(f.To.x() - f.From.x()), std::abs(f.To.y() - f.From.y())));
        if (steps < 2) continue;
        QPolygonF head;
        for (const QPoint& p : f.Head)
            head << QPointF(p + shift);
        int seen = 0, hidden = 0;
        for (int i = 0; i <= steps; ++i) {
            const QPointF at = shaft.pointAt(double(i) / steps);
            const QPoint p(int(std::lround(at.x())), int(std::lround(at.y())));
            // The head's fill covers the shaft's end, and its outline passes next to it.
            bool inHead = false;
            for (const QPoint& q : {p, p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
                inHead = inHead || head.containsPoint(q, Qt::OddEvenFill);
            if (inHead || !picture.valid(p)) continue;
            ++seen;
            // Covered: no pixel of the pen's black there (the line may step a pixel aside of the one worked out).
            bool covered = true;
            for (int dy = -1; dy <= 1 && covered; ++dy)
                for (int dx = -1; dx <= 1 && covered; ++dx)
                    covered = !picture.valid(p + QPoint(dx, dy)) || (picture.pixel(p + QPoint(dx, dy)) & RGB_MASK) != 0;
            for (const PictureLine& l : marks.Lines) {
                if (covered) break;
                if (isShaft(l.Line) || l.Line.p1() == l.Line.p2()) continue;
                // A body's edge in the shaft's colour: the shaft is lost in it. A line of another colour over the
                // shaft shows in the picture's pixels; a line under it (an axis, a rope) leaves it in sight.
                if (!l.Outline || l.Color != own->Color) continue;
                const QLineF line(l.Line);
                // An edge that ends within the shaft (a sector's side from the force's foot) leaves its length
                // readable; one that runs on past either end hides where the arrow begins or ends.
                const auto along = [&](const QPointF& p) {
                    return QPointF::dotProduct(p - shaft.p1(), shaft.p2() - shaft.p1()) / shaft.length();
                };
                const double a = along(line.p1()), b = along(line.p2());
                if (std::min(a, b) >= -1 && std::max(a, b) <= shaft.length() + 1) continue;
                covered = DistanceToSegment(at, line) <= AlongDistance + (l.Width - 1) / 2.0 &&
                          Degrees(line, shaft) <= AlongDegrees;
            }
            hidden += covered;
        }
        if (seen > 0 && hidden > HiddenShare * seen)
            faults << QStringLiteral("the arrow of %1 N from (%2,%3) to (%4,%5) hidden over %6 of its %7 shaft pixels")
                          .arg(f.Newtons, 0, 'f', 2)
                          .arg(shaft.x1())
                          .arg(shaft.y1())
                          .arg(shaft.x2())
                          .arg(shaft.y2())
                          .arg(hidden)
                          .arg(seen);
    }
    return faults;
}

// The window's sliders in the order it created them (the order of its scroll bar members).
QList<QScrollBar*> WindowSliders(QWidget* window) {
    QList<QScrollBar*> bars;
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (!qobject_cast<QAbstractScrollArea*>(bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr))
            bars << bar;
    return bars;
}

// Every box the painter draws for the window, drawn now and its forces checked; prefixed with the state.
QStringList ForcesNow(QWidget* window, const QString& state) {
    QStringList faults;
    bool noted = false;
    for (PaintBox* box : PainterBoxes(window)) {
        PictureRecords::SetEnabled(true);
        ResetPainterCache();
        DrawSimulation(box);
        const PictureMarks marks = PictureRecords::Of(box->Picture());
        PictureRecords::SetEnabled(false);
        const std::vector<DrawnForce> forces = DrawnForces();
        const QString where = QStringLiteral("%1, box %2: ").arg(state).arg(BoxSelector(box));
        noted = noted || !forces.empty();
        for (const QString& f : ForceScaleFaults(forces) + HiddenForces(forces, marks, box->Picture()))
            faults << where + f;
    }
    if (ForcePicture(OpenSimulation()) && !noted)
        faults << state + QStringLiteral(": no force noted in the picture of forces");
    return faults;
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

    // The walk of every window: its pictures at the opening and with each slider at its ends, then back.
    void forcesAtOneScale_data() { picturesOfSpaceAtOneScale_data(); }
    void forcesAtOneScale() {
        QFETCH(QString, name);
        QAction* item = program_.Main()->MenuItem(name);
        QVERIFY(item && item->isEnabled());
        QStringList faults;
        constexpr int OpeningMs = 300;
        const bool opened = MenuWindows::WhileOpen(
            [&] { item->trigger(); },
            [&](QWidget* window) {
                faults << ForcesNow(window, QStringLiteral("at the opening"));
                for (QScrollBar* bar : WindowSliders(window)) {
                    if (!bar->isVisible() || !bar->isEnabled()) continue;
                    const int value = bar->value();
                    for (const int end : {bar->minimum(), bar->maximum()}) {
                        bar->setValue(end);
                        faults << ForcesNow(window, QStringLiteral("slider %1 at %2")
                                                        .arg(WindowSliders(window).indexOf(bar) + 1)
                                                        .arg(end));
                    }
                    bar->setValue(value);
                }
                // A window of forces shows them in each of its modes.
                if (!ForcePicture(OpenSimulation())) return;
                QList<QRadioButton*> chosen;
                for (QRadioButton* mode : window->findChildren<QRadioButton*>())
                    if (mode->isChecked()) chosen << mode;
                for (QRadioButton* mode : window->findChildren<QRadioButton*>()) {
                    if (!mode->isVisible() || !mode->isEnabled() || mode->isChecked()) continue;
                    mode->click();
                    faults << ForcesNow(window, QStringLiteral("mode \"%1\"").arg(mode->text()));
                    for (QRadioButton* back : chosen)
                        back->click();
                }
            },
            OpeningMs);
        QVERIFY2(opened, "no window came up");
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Pictures of forces found wanting on a desktop: forces out of scale, a shaft under a body or along its edge.
    void forcePicturesFound_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<int>>("sliders"); // positions of the window's sliders, in the order it creates them
        QTest::addColumn<QString>("choice");     // a list item to choose, or none
        // The 9 N friction was 50 px long, the 10 N force 33 px; N of 5.84 N as long as G of 10 N.
        QTest::newRow("mechanical work, mg 30 N, mu 0.30, F 10 N, alpha 0")
            << QStringLiteral("MechanischeArbeit1") << QList<int>{30, 30, 10, 0} << QString();
        QTest::newRow("mechanical work, mg 10 N, mu 0.30, F 25 N, alpha 40")
            << QStringLiteral("MechanischeArbeit1") << QList<int>{10, 30, 25, 40} << QString();
        // G2's arrow ran under the counterweight, and the weights' arrows were of one length for every mass.
        QTest::newRow("beam balance, m1 8, m2 4, mB 4 kg, l 6 m, s 2 m")
            << QStringLiteral("Balkenwaage1") << QList<int>{80, 40, 40, 60, 20} << QString();
        // The 40 N friction lay on the block's lower edge: only its head showed.
        QTest::newRow("inclined plane, 30°, 80 N, brass on oak")
            << QStringLiteral("Reibung1") << QList<int>{300, 80} << QStringLiteral("Brass on oak");
    }
    void forcePicturesFound() {
        QFETCH(QString, item);
        QFETCH(QList<int>, sliders);
        QFETCH(QString, choice);
        QAction* action = program_.Main()->MenuItem(item);
        QVERIFY(action && action->isEnabled());
        QStringList faults;
        constexpr int OpeningMs = 300;
        const bool opened = MenuWindows::WhileOpen(
            [&] { action->trigger(); },
            [&](QWidget* window) {
                const QList<QScrollBar*> bars = WindowSliders(window);
                for (int i = 0; i < sliders.size() && i < bars.size(); ++i)
                    bars[i]->setValue(sliders[i]);
                if (!choice.isEmpty())
                    for (QListWidget* list : window->findChildren<QListWidget*>())
                        for (QListWidgetItem* it : list->findItems(choice, Qt::MatchExactly))
                            list->setCurrentItem(it);
                faults << ForcesNow(window, QTest::currentDataTag());
                // No arc, body or line covers a force's name.
                faults << PictureTextCheck::PicturesNow(window, QString::fromLatin1(QTest::currentDataTag()));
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
