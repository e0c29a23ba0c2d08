#pragma once
// Hard discs in a box, shared by the Brownian and molecular motion windows: the state of one disc, the wall
// test and the pairwise elastic exchange. Each window's molecule class adds its own drawing and moving
// (Erase, Draw, Move, SetPosition) and goes through the templates below.
#include <QElapsedTimer>
#include <QPointF>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/TColor.h"
#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

struct TParticle {
    double Radius = 0;
    double Mass = 0; // relative mass, used only in collisions
    double X = 0;    // centre in pixels of the molecule box, y downwards
    double Y = 0;
    double VX = 0; // pixels per time unit
    double VY = 0;
    double PrevX = 0; // the trail point or the tip of the direction vector
    double PrevY = 0;
    TColor Color = 0;
};

// The disc's box as the molecules draw it: (Trunc(X - R + 0.5), Trunc(Y - R + 0.5)) to
// (Trunc(X + R + 0.5), Trunc(Y + R + 0.5)).
inline TRect DiscBounds(const TParticle& p) {
    const auto edge = [](double v) { return int(std::trunc(v + 0.5)); };
    return {edge(p.X - p.Radius), edge(p.Y - p.Radius), edge(p.X + p.Radius), edge(p.Y + p.Radius)};
}

inline int RoundPixel(double v) {
    return int(std::nearbyint(v));
}

// A disc that erases and draws itself (TSelf gives Erase and Draw) as it moves.
template <class TSelf> class TDrawnParticle : public TParticle {
public:
    TDrawnParticle(double radius, double mass, double x, double y, double vx, double vy, TColor color)
        : TParticle{radius, mass, x, y, vx, vy, 0, 0, color} {}
    void SetPosition(double newX, double newY) {
        self().Erase();
        X = newX;
        Y = newY;
        self().Draw();
    }

protected:
    // Erase; the line point PrevX, PrevY := the position before the move plus pointSteps steps of the
    // velocity; one step of dt; Draw.
    void Step(double dt, double pointSteps) {
        self().Erase();
        PrevX = X + VX * pointSteps * dt;
        PrevY = Y + VY * pointSteps * dt;
        X += VX * dt;
        Y += VY * dt;
        self().Draw();
    }

private:
    TSelf& self() { return static_cast<TSelf&>(*this); }
};

// Below this horizontal distance the line of centres counts as vertical.
constexpr double VerticalPairDistance = 1e-7;
// A pair still overlapping after the exchange is moved apart by at most this many double steps.
constexpr int MaxSeparationSteps = 10;

// Distance of the two centres after one more step of dt.
inline double PredictedDistance(const TParticle& a, const TParticle& b, double dt) {
    return std::hypot(a.X + a.VX * dt - b.X - b.VX * dt, a.Y + a.VY * dt - b.Y - b.VY * dt);
}

// One-dimensional elastic collision along the line of centres; the components across it stay.
inline void ExchangeAlongLine(TParticle& a, TParticle& b) {
    const double phi =
        std::abs(a.X - b.X) < VerticalPairDistance ? std::numbers::pi / 2 : std::atan((a.Y - b.Y) / (a.X - b.X));
    const double q = a.Mass / b.Mass;
    const double c = std::cos(phi);
    const double s = std::sin(phi);
    const double ua = a.VX * c + a.VY * s;
    const double wa = -a.VX * s + a.VY * c;
    const double ub = b.VX * c + b.VY * s;
    const double wb = -b.VX * s + b.VY * c;
    const double ua2 = ((q - 1) * ua + 2 * ub) / (q + 1);
    const double ub2 = ((1 - q) * ub + 2 * q * ua) / (q + 1);
    a.VX = ua2 * c - wa * s;
    a.VY = ua2 * s + wa * c;
    b.VX = ub2 * c - wb * s;
    b.VY = ub2 * s + wb * c;
}

// The four wall tests, left, right, top, bottom; each reverses the velocity and puts the disc half a pixel
// inside the wall.
template <class TMolecule> void CheckWalls(TMolecule& m, int boxWidth, int boxHeight) {
    if (m.X < m.Radius) {
        m.VX = -m.VX;
        m.SetPosition(m.Radius + 0.5, m.Y);
    }
    if (m.X > boxWidth - m.Radius) {
        m.VX = -m.VX;
        m.SetPosition(boxWidth - m.Radius - 0.5, m.Y);
    }
    if (m.Y < m.Radius) {
        m.VY = -m.VY;
        m.SetPosition(m.X, m.Radius + 0.5);
    }
    if (m.Y > boxHeight - m.Radius) {
        m.VY = -m.VY;
        m.SetPosition(m.X, boxHeight - m.Radius - 0.5);
    }
}

// How far apart KeepApart leaves two discs beyond touching, and how many pushes it makes at most per molecule.
constexpr double ApartGap = 1e-6;
constexpr int MostPushesPerMolecule = 8;

// The centre (x, y) moved the least way that puts the whole disc inside the box.
inline QPointF InsideBox(const TParticle& p, double x, double y, int boxWidth, int boxHeight) {
    return {std::clamp(x, p.Radius, std::max(p.Radius, boxWidth - p.Radius)),
            std::clamp(y, p.Radius, std::max(p.Radius, boxHeight - p.Radius))};
}

// Puts the molecules seeded, and any they overlap in turn, apart: each overlapping pair is pushed along its line of
// centres until it no longer overlaps, the lighter molecule the farther, none past a wall; the velocities stay.
// The collision test looks one step ahead with both molecules moving, but molecules move one at a time, and a wall
// puts a molecule back where another may stand: so discs can come to overlap, and the test would then part a pair
// that is already parting into each other.
template <class TMolecule>
void KeepApart(std::vector<std::unique_ptr<TMolecule>>& molecules, std::vector<size_t> seeds, int boxWidth,
               int boxHeight) {
    int pushesLeft = MostPushesPerMolecule * int(molecules.size());
    while (!seeds.empty() && pushesLeft > 0) {
        const size_t i = seeds.back();
        seeds.pop_back();
        TMolecule& a = *molecules[i];
        for (size_t j = 0; j < molecules.size() && pushesLeft > 0; ++j) {
            if (j == i || !molecules[j]) continue;
            TMolecule& b = *molecules[j];
            const double touch = a.Radius + b.Radius;
            const double dx = b.X - a.X, dy = b.Y - a.Y;
            if (std::abs(dx) >= touch || std::abs(dy) >= touch) continue;
            const double d = std::hypot(dx, dy);
            if (d >= touch) continue;
            // From a towards b; discs on one centre part vertically.
            const double ux = d > 0 ? dx / d : 0, uy = d > 0 ? dy / d : 1;
            const double gap = touch + ApartGap - d;
            const double mass = a.Mass + b.Mass;
            const double shareA = mass > 0 ? b.Mass / mass : 0.5;
            // Each takes its share; what a wall keeps one from taking, the other takes.
            const auto along = [&](const TMolecule& m, QPointF to) {
                return (to.x() - m.X) * ux + (to.y() - m.Y) * uy;
            };
            QPointF toA = InsideBox(a, a.X - ux * gap * shareA, a.Y - uy * gap * shareA, boxWidth, boxHeight);
            const double restB = gap + along(a, toA);
            const QPointF toB = InsideBox(b, b.X + ux * restB, b.Y + uy * restB, boxWidth, boxHeight);
            const double restA = gap - along(b, toB);
            toA = InsideBox(a, a.X - ux * restA, a.Y - uy * restA, boxWidth, boxHeight);
            a.SetPosition(toA.x(), toA.y());
            b.SetPosition(toB.x(), toB.y());
            --pushesLeft;
            seeds.push_back(j);
            seeds.push_back(i);
        }
    }
}

template <class TMolecule>
void KeepApart(std::vector<std::unique_ptr<TMolecule>>& molecules, int boxWidth, int boxHeight) {
    std::vector<size_t> all(molecules.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    KeepApart(molecules, std::move(all), boxWidth, boxHeight);
}

// A pair whose predicted centres lie farther apart than the sum of the radii plus this along x or y cannot
// touch; only the others need their distance (the margin covers the rounding of the shortcut).
constexpr double ApartMargin = 1e-6;

// Whether two numbers are the same to the bit.
inline bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// What ResolveCollisions keeps from one call to the next. The test of a pair depends on its two molecules
// alone, and after a call every pair that no collision of the call changed is apart; so a pair of molecules
// that are both as that call left them, and untouched by its collisions, is apart still and needs no test.
struct TCollisionSearch {
    struct TSeen {
        double X = 0;
        double Y = 0;
        double VX = 0;
        double VY = 0;
        double Radius = 0;
        bool Hit = false; // changed by a collision of the call
    };
    std::vector<TSeen> Seen; // each molecule as the last call left it
    double Dt = 0;
    std::vector<char> Changed;
    std::vector<int> ChangedList; // the changed molecules, ascending
    std::vector<double> X;        // the centres after one more step, kept up to date as pairs collide
    std::vector<double> Y;
};

// All pairs in index order: a pair that will touch after the next step exchanges its momenta along the line
// of centres; if it still would, both step on until apart, and then meet the walls. Pairs that the search shows
// to be apart (see TCollisionSearch) are passed over: the result is that of testing them all.
// Returns the number of collisions.
template <class TMolecule>
int ResolveCollisions(std::vector<std::unique_ptr<TMolecule>>& molecules, double dt, TCollisionSearch& search) {
    const size_t n = molecules.size();
    std::vector<TCollisionSearch::TSeen>& seen = search.Seen;
    const bool fresh = seen.size() != n || !SameBits(dt, search.Dt);
    seen.resize(n);
    search.Dt = dt;
    std::vector<char>& changed = search.Changed;
    std::vector<int>& changedList = search.ChangedList;
    std::vector<double>& px = search.X;
    std::vector<double>& py = search.Y;
    changed.assign(n, 0);
    changedList.clear();
    px.resize(n);
    py.resize(n);
    const auto predict = [&](size_t i) {
        px[i] = molecules[i]->X + molecules[i]->VX * dt;
        py[i] = molecules[i]->Y + molecules[i]->VY * dt;
    };
    for (size_t i = 0; i < n; ++i) {
        const TMolecule& m = *molecules[i];
        TCollisionSearch::TSeen& s = seen[i];
        if (fresh || s.Hit || !SameBits(s.X, m.X) || !SameBits(s.Y, m.Y) ||
            !SameBits(s.VX, m.VX) || !SameBits(s.VY, m.VY) || !SameBits(s.Radius, m.Radius)) {
            changed[i] = 1;
            changedList.push_back(int(i));
        }
        s.Hit = false;
        predict(i);
    }
    const auto hit = [&](size_t i) {
        seen[i].Hit = true;
        if (changed[i]) return;
        changed[i] = 1;
        changedList.insert(std::upper_bound(changedList.begin(), changedList.end(), int(i)), int(i));
    };
    int collisions = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        TMolecule& a = *molecules[i];
        for (size_t j = i + 1;; ++j) {
            if (!changed[i]) {
                // An unchanged molecule can only touch a changed one.
                const auto next = std::lower_bound(changedList.begin(), changedList.end(), int(j));
                if (next == changedList.end()) break;
                j = size_t(*next);
            }
            if (j >= n) break;
            TMolecule& b = *molecules[j];
            const double touch = a.Radius + b.Radius;
            const double reach = touch + ApartMargin;
            if (std::abs(px[i] - px[j]) > reach || std::abs(py[i] - py[j]) > reach) continue;
            if (PredictedDistance(a, b, dt) > touch) continue;
            ++collisions;
            ExchangeAlongLine(a, b);
            int steps = 0;
            for (; steps < MaxSeparationSteps && PredictedDistance(a, b, dt) <= touch; ++steps) {
                a.Move();
                b.Move();
            }
            // The steps that part the pair test no wall; a molecule they carried through one is put back at once,
            // so that none is shown outside the box.
            if (steps > 0) {
                a.CheckWalls();
                b.CheckWalls();
            }
            predict(i);
            predict(j);
            hit(i);
            hit(j);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const TMolecule& m = *molecules[i];
        TCollisionSearch::TSeen& s = seen[i];
        s.X = m.X;
        s.Y = m.Y;
        s.VX = m.VX;
        s.VY = m.VY;
        s.Radius = m.Radius;
    }
    return collisions;
}

// Without a search kept from an earlier call: every pair is tested.
template <class TMolecule> int ResolveCollisions(std::vector<std::unique_ptr<TMolecule>>& molecules, double dt) {
    TCollisionSearch search;
    return ResolveCollisions(molecules, dt, search);
}

// Discs as Canvas::Ellipse draws them with pen and brush of one colour, kept per box size as runs of pixels,
// so that a run's many discs go straight into the picture instead of through a painter each.
class TDiscStamps {
public:
    // The disc in the box on the picture, clipped to it: the pixels Ellipse(box) gives (which notes nothing
    // for the picture records either).
    void Draw(QImage& picture, const TRect& box, TColor color);

private:
    struct TRun {
        int Row;
        int Left;
        int Right; // excluded
    };
    const std::vector<TRun>& runs(int width, int height);
    std::map<std::pair<int, int>, std::vector<TRun>> stamps_;
};

// Paces the molecule steps of a frame: each step ends no earlier than the frame start plus its number
// times the step time. Nothing is shown between the steps of a frame, so the frame sleeps once, after its
// last step, for what is left of that step's time instead of waiting at every step.
class TStepPacer {
public:
    explicit TStepPacer(qint64 stepNanoseconds) : step_(stepNanoseconds) { clock_.start(); }
    void StartFrame() { start_ = clock_.nsecsElapsed(); }
    void EndFrame(qint64 steps) {
        if (steps == 0) return;
        const qint64 left = start_ + (steps - 1) * step_ - clock_.nsecsElapsed();
        if (left > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(left));
    }

private:
    QElapsedTimer clock_;
    qint64 step_;
    qint64 start_ = 0;
};

// The frame of the particle windows: they open running. The run starts from the event loop once the
// window is first shown; from then on Start and Stop own it.
class TParticleForm : public TSimForm {
    Q_OBJECT
public:
    using TSimForm::TSimForm;

protected:
    // The run to start on opening, and its Start button (whose caption reads "&Stop" from the start).
    void OpenRunning(TSimRun& run, QPushButton* startButton);
    void showEvent(QShowEvent* event) override;

private:
    TSimRun* openingRun_ = nullptr;
    QPushButton* startButton_ = nullptr;
    bool started_ = false;
};
