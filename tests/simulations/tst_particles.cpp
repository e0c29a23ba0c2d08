// The hard discs of the particle windows: the collision search must give what testing every pair in index
// order gives, call after call, and the discs drawn from stamps must be the pixels the canvas's ellipse gives.
// The windows themselves: what they show belongs to the run and the options shown.
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSize>
#include <QtTest>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "simulations/heat/BrownianMotion.h"
#include "simulations/heat/MolecularMotion.h"
#include "simulations/heat/Particles.h"

namespace {

constexpr double Dt = 0.1;

// A disc that logs its moves, so that two runs can be compared step by step.
struct TDisc : TParticle {
    TDisc(const TParticle& p, int index, std::vector<int>& log) : TParticle(p), Index(index), Log(&log) {}
    void Move() {
        X += VX * Dt;
        Y += VY * Dt;
        Log->push_back(Index);
    }
    void SetPosition(double x, double y) {
        X = x;
        Y = y;
    }
    // The box of the frames run; none outside them.
    static inline QSize Box;
    void CheckWalls() {
        if (!Box.isEmpty()) ::CheckWalls(*this, Box.width(), Box.height());
    }
    int Index;
    std::vector<int>* Log;
};

using TDiscs = std::vector<std::unique_ptr<TDisc>>;

// The reference: every pair in index order, each tested on the molecules as they are when its turn comes.
int AllPairs(TDiscs& discs, double dt) {
    int collisions = 0;
    for (size_t i = 0; i + 1 < discs.size(); ++i)
        for (size_t j = i + 1; j < discs.size(); ++j) {
            TDisc& a = *discs[i];
            TDisc& b = *discs[j];
            const double touch = a.Radius + b.Radius;
            if (PredictedDistance(a, b, dt) > touch) continue;
            ++collisions;
            ExchangeAlongLine(a, b);
            bool stepped = false;
            for (int k = 0; k < MaxSeparationSteps && PredictedDistance(a, b, dt) <= touch; ++k) {
                a.Move();
                b.Move();
                stepped = true;
            }
            if (stepped) {
                a.CheckWalls();
                b.CheckWalls();
            }
        }
    return collisions;
}

// Two copies of a set of discs: the reference goes through AllPairs, the other through the kept search.
struct TTwin {
    std::vector<int> refLog, newLog;
    TDiscs ref, neu;
    TCollisionSearch search;
    int Collisions = 0; // found by the last search
    explicit TTwin(const std::vector<TParticle>& set) {
        for (size_t i = 0; i < set.size(); ++i) {
            ref.push_back(std::make_unique<TDisc>(set[i], int(i), refLog));
            neu.push_back(std::make_unique<TDisc>(set[i], int(i), newLog));
        }
    }
    // Applies the same change to both copies.
    void Change(const std::function<void(TDiscs&)>& change) {
        change(ref);
        change(neu);
    }
    // One search on both; false (with a message) when they part.
    bool Resolve(double dt, QString& why) {
        const int expected = AllPairs(ref, dt);
        const int found = ResolveCollisions(neu, dt, search);
        Collisions = expected;
        if (found != expected) {
            why = QStringLiteral("%1 collisions instead of %2").arg(found).arg(expected);
            return false;
        }
        if (newLog != refLog) {
            why = QStringLiteral("the separating moves differ");
            return false;
        }
        for (size_t i = 0; i < ref.size(); ++i) {
            const TDisc& a = *ref[i];
            const TDisc& b = *neu[i];
            for (const auto& [x, y] : {std::pair{a.X, b.X}, {a.Y, b.Y}, {a.VX, b.VX}, {a.VY, b.VY}})
                if (std::bit_cast<std::uint64_t>(x) != std::bit_cast<std::uint64_t>(y)) {
                    why = QStringLiteral("disc %1 differs: %2 instead of %3").arg(i).arg(y, 0, 'g', 17).arg(x, 0, 'g', 17);
                    return false;
                }
        }
        return true;
    }
};

// The window's frame on a set of discs: each disc one step, its wall test, then the search.
bool RunFrames(TTwin& twin, int frames, int width, int height, QString& why) {
    TDisc::Box = QSize(width, height);
    const auto noBox = qScopeGuard([] { TDisc::Box = QSize(); });
    for (int frame = 0; frame < frames; ++frame)
        for (size_t i = 0; i < twin.ref.size(); ++i) {
            twin.Change([&](TDiscs& d) {
                d[i]->Move();
                CheckWalls(*d[i], width, height);
            });
            if (!twin.Resolve(Dt, why)) {
                why = QStringLiteral("frame %1, disc %2: %3").arg(frame).arg(i).arg(why);
                return false;
            }
        }
    return true;
}

std::vector<TParticle> BrownianStart() {
    std::vector<TParticle> set{{10, 10, 160, 148, -5, -5}};
    for (int row : {-150, 250})
        for (int i = 2; i <= 30; ++i)
            set.push_back({3, 1, 10.0 * i + 3, double(row), -20, -20});
    return set;
}

// Discs strewn over a box (overlapping ones too), from a fixed seed.
std::vector<TParticle> Strewn(int count, int width, int height, quint32 seed) {
    QRandomGenerator random(seed);
    std::vector<TParticle> set;
    for (int i = 0; i < count; ++i) {
        const double radius = i % 7 == 0 ? 10 : 3;
        set.push_back({radius, i % 7 == 0 ? 10.0 : 1.0, random.bounded(double(width)), random.bounded(double(height)),
                       random.bounded(60.0) - 30, random.bounded(60.0) - 30});
    }
    return set;
}

// Runs of the particle windows, in a window not shown (so that none starts on its own), end at once
// after this many passes when what they wait for has not come.
constexpr int MostPasses = 5000;

// The pixels of the colour in the picture.
qsizetype PixelsOf(const QImage& picture, TColor color) {
    const QRgb wanted = toQColor(color).rgb();
    qsizetype count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == wanted) ++count;
    return count;
}

} // namespace

class TestParticles : public QObject {
    Q_OBJECT

private slots:
    // ---- collision search

    void runsAsAllPairs_data() {
        QTest::addColumn<std::vector<TParticle>>("discs");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("Brownian motion from its start") << BrownianStart() << 400 << 320 << 297;
        QTest::newRow("crowded box") << Strewn(60, 90, 80, 1) << 150 << 90 << 80;
        QTest::newRow("packed box") << Strewn(40, 40, 40, 2) << 100 << 40 << 40;
        QTest::newRow("sparse box") << Strewn(30, 600, 300, 3) << 300 << 600 << 300;
        // On the walls, in the corners and heading out.
        QTest::newRow("walls and corners") << std::vector<TParticle>{{3, 1, 3.5, 3.5, -20, -20},
                                                                    {3, 1, 9.5, 3.5, -20, 0},
                                                                    {3, 1, 96.5, 3.5, 20, -20},
                                                                    {3, 1, 90.5, 3.5, 20, 5},
                                                                    {3, 1, 3.5, 76.5, -20, 20},
                                                                    {3, 1, 3.5, 70.5, 0, 20},
                                                                    {10, 10, 89.5, 69.5, 5, 5},
                                                                    {3, 1, 96.5, 76.5, 20, 20},
                                                                    {3, 1, 50, -150, -20, -20},
                                                                    {3, 1, 56, -150, -20, -20}}
                                           << 200 << 100 << 80;
    }
    // Frame after frame as the window runs them, the kept search gives the collisions, separating moves and
    // velocities of testing every pair.
    void runsAsAllPairs() {
        QFETCH(std::vector<TParticle>, discs);
        QFETCH(int, frames);
        QFETCH(int, width);
        QFETCH(int, height);
        TTwin twin(discs);
        QString why;
        QVERIFY2(RunFrames(twin, frames, width, height, why), qPrintable(why));
    }

    // A pair the exchange leaves closing is stepped apart without wall tests; a disc those steps carry through a
    // wall is put back inside at once, so that none is drawn outside the box.
    void partingStepsKeepDiscsInTheBox() {
        std::vector<int> log;
        TDiscs discs;
        discs.push_back(std::make_unique<TDisc>(TParticle{10, 1, 12, 150, -100, 0}, 0, log));
        discs.push_back(std::make_unique<TDisc>(TParticle{10, 1, 25, 150, -100, 0}, 1, log));
        TDisc::Box = QSize(300, 300);
        const auto noBox = qScopeGuard([] { TDisc::Box = QSize(); });
        QCOMPARE(ResolveCollisions(discs, Dt), 1);
        QVERIFY(!log.empty());
        for (const auto& d : discs)
            QVERIFY2(d->X >= d->Radius && d->X <= 300 - d->Radius && d->VX > 0, qPrintable(QString::number(d->X)));
    }

    void oneThingChanged_data() {
        QTest::addColumn<std::vector<TParticle>>("discs");
        QTest::addColumn<std::function<void(TParticle&)>>("change");
        QTest::addColumn<double>("dt");
        const std::vector<TParticle> beside{{3, 1, 100, 100, 0, 0}, {3, 1, 120, 100, 0, 0}};
        const std::vector<TParticle> below{{3, 1, 100, 100, 0, 0}, {3, 1, 100, 120, 0, 0}};
        const std::vector<TParticle> closing{{3, 1, 100, 100, 0, 0}, {3, 1, 120, 100, -20, 0}};
        using TChange = std::function<void(TParticle&)>;
        QTest::newRow("x") << beside << TChange([](TParticle& p) { p.X = 104; }) << Dt;
        QTest::newRow("y") << below << TChange([](TParticle& p) { p.Y = 104; }) << Dt;
        QTest::newRow("velocity x") << beside << TChange([](TParticle& p) { p.VX = -170; }) << Dt;
        QTest::newRow("velocity y") << below << TChange([](TParticle& p) { p.VY = -170; }) << Dt;
        QTest::newRow("radius") << beside << TChange([](TParticle& p) { p.Radius = 18; }) << Dt;
        QTest::newRow("longer step") << closing << TChange([](TParticle&) {}) << 1.0;
    }
    // Each thing the test of a pair reads, changed between two searches, is seen by the next: two discs the
    // first search leaves apart collide in the second.
    void oneThingChanged() {
        QFETCH(std::vector<TParticle>, discs);
        QFETCH(std::function<void(TParticle&)>, change);
        QFETCH(double, dt);
        TTwin twin(discs);
        QString why;
        QVERIFY2(twin.Resolve(Dt, why), qPrintable(why));
        QCOMPARE(twin.Collisions, 0);
        twin.Change([&](TDiscs& d) { change(*d[1]); });
        QVERIFY2(twin.Resolve(dt, why), qPrintable(why));
        QCOMPARE(twin.Collisions, 1);
    }

    void changesInACrowd_data() {
        QTest::addColumn<std::function<void(TDiscs&)>>("change");
        using TChange = std::function<void(TDiscs&)>;
        QTest::newRow("another disc in a slot") << TChange([](TDiscs& d) {
            auto moved = std::make_unique<TDisc>(*d[3]);
            moved->X = d[4]->X;
            moved->Y = d[4]->Y + 1;
            moved->VX = d[4]->VX;
            moved->VY = d[4]->VY;
            d[3] = std::move(moved);
        });
        QTest::newRow("one disc more") << TChange([](TDiscs& d) {
            d.push_back(std::make_unique<TDisc>(*d[6]));
            d.back()->X += 2;
        });
    }
    // A set of discs changed between two searches, as a new set-up changes it, is searched afresh.
    void changesInACrowd() {
        QFETCH(std::function<void(TDiscs&)>, change);
        TTwin twin(Strewn(12, 300, 300, 4));
        QString why;
        QVERIFY2(RunFrames(twin, 3, 300, 300, why), qPrintable(why));
        twin.Change(change);
        QVERIFY2(twin.Resolve(Dt, why), qPrintable(why));
        QVERIFY(twin.Collisions > 0);
        QVERIFY2(RunFrames(twin, 3, 300, 300, why), qPrintable(why));
    }

    // ---- drawing

    void discsAsEllipse_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("small disc") << 6 << 6;
        // Trunc toward zero makes the discs left of or above the picture one pixel narrower.
        QTest::newRow("small disc, narrower") << 5 << 5;
        QTest::newRow("small disc, narrower across") << 5 << 6;
        QTest::newRow("small disc, lower") << 6 << 5;
        QTest::newRow("big disc") << 20 << 20;
        QTest::newRow("big disc, narrower") << 19 << 20;
        QTest::newRow("big disc, lower") << 20 << 19;
        QTest::newRow("dot") << 1 << 1;
        QTest::newRow("flat") << 13 << 2;
        QTest::newRow("tall") << 4 << 11;
    }
    // At every place from wholly outside the picture across each edge and corner to wholly outside again, on a
    // picture of noise, the stamp gives the pixels of the canvas's ellipse in one colour.
    void discsAsEllipse() {
        QFETCH(int, width);
        QFETCH(int, height);
        QImage noise(24, 18, QImage::Format_RGB32);
        QRandomGenerator random(5);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, 0xFF000000u | random.bounded(0x1000000u));
        TDiscStamps stamps;
        for (const TColor color : {RGB(201, 37, 90), clBlack})
            for (int top = -height - 1; top <= noise.height() + 1; ++top)
                for (int left = -width - 1; left <= noise.width() + 1; ++left) {
                    const TRect box = Bounds(left, top, width, height);
                    QImage expected = noise.copy();
                    Canvas c(&expected);
                    c.Pen.Color = color;
                    c.Brush.Color = color;
                    c.Brush.Style = bsSolid;
                    c.Ellipse(box);
                    QImage drawn = noise.copy();
                    stamps.Draw(drawn, box, color);
                    if (drawn != expected) QFAIL(qPrintable(QStringLiteral("at (%1, %2)").arg(left).arg(top)));
                }
    }

    // ---- the windows

    // Brownian motion's counts are those of the run since its start: a new start shows 0 at once, not the last
    // run's counts until the next collision.
    void countsBeginAgainAtEachStart() {
        BrownianMotionWindow = new TBrownianMotionWindow;
        const auto closed = qScopeGuard([] { delete BrownianMotionWindow.data(); });
        TBrownianMotionWindow* f = BrownianMotionWindow;
        f->Btn_Sim->setText(TSimRun::StartCaption);
        int passes = 0;
        f->Run.Finished = [&] { return f->Label1->text() != QLatin1String("0") || ++passes > MostPasses; };
        f->Btn_Sim->click();
        QVERIFY2(f->Label1->text() != QLatin1String("0"), "no collision in the first run");
        QStringList atStart;
        f->Run.Finished = [&] {
            atStart = QStringList{f->Label1->text(), f->Label2->text()};
            return true;
        };
        f->Btn_Sim->click();
        QCOMPARE(atStart, QStringList({QStringLiteral("0"), QStringLiteral("0")}));
    }

    // Guard: Molecular motion's direction vectors follow their check box at once and on every later pass, from
    // within a run (where the frame leaves the inputs to the run). The walk of the window's inputs cannot compare
    // its picture, whose molecules start at random.
    void vectorsFollowTheirBoxInARun() {
        MolecularMotionWindow = new TMolecularMotionWindow;
        const auto closed = qScopeGuard([] { delete MolecularMotionWindow.data(); });
        TMolecularMotionWindow* f = MolecularMotionWindow;
        f->Btn_Sim->setText(TSimRun::StartCaption);
        // Pass by pass: the blue molecules' box as set before the pass, and whether yellow vectors show.
        const bool box[] = {false, true, true, false, false};
        QStringList problems;
        int pass = 0;
        f->Run.Finished = [&] {
            if (pass >= int(std::size(box))) return true;
            if (f->CheckBox2->isChecked() != box[pass]) f->CheckBox2->setChecked(box[pass]);
            const bool shown = PixelsOf(f->MoleculeBitmap.Image(), clYellow) > 0;
            if (shown != box[pass])
                problems << QStringLiteral("pass %1: vectors %2 with the box %3")
                                .arg(pass)
                                .arg(shown ? QStringLiteral("shown") : QStringLiteral("hidden"))
                                .arg(box[pass] ? QStringLiteral("checked") : QStringLiteral("cleared"));
            ++pass;
            return false;
        };
        f->Btn_Sim->click();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(TestParticles)
#include "tst_particles.moc"
