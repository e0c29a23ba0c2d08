#pragma once
// "Brownian motion": one big blue molecule pushed about by 58 small ones in a box; its path is recorded in a
// second box. The window draws its molecules itself, incrementally on its own bitmaps.
#include <QPointer>

#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "simulations/heat/Particles.h"

class TBrownianMotionWindow : public TParticleForm {
    Q_OBJECT
public:
    explicit TBrownianMotionWindow(QWidget* parent = nullptr);

    // A disc that draws itself on the molecule box; the blue one also draws its path.
    class TMolecule : public TDrawnParticle<TMolecule> {
    public:
        TMolecule(TBrownianMotionWindow& form, double radius, double mass, double x, double y, double vx, double vy,
                  TColor color)
            : TDrawnParticle(radius, mass, x, y, vx, vy, color), form_(form) {}
        void Draw();
        void Erase();
        // The trail point is where the molecule was one step before it moved.
        void Move() { Step(TimeStep, -1); }
        void CheckWalls() { ::CheckWalls(*this, form_.BoxWidth, form_.BoxHeight); }

    private:
        TBrownianMotionWindow& form_;
    };

    static constexpr TColor BackColor = clBlack;
    static constexpr double TimeStep = 0.1;
    static constexpr int MoleculeSlots = 59;

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel3, QStringLiteral("Results"), QRect(8, 6, 300, 80));
    QLabel* Label3 = AddLabel(GroupBox1, QStringLiteral("Collisions:"), 12, 24);
    QLabel* Label1 = AddLabel(GroupBox1, QStringLiteral("0"), 210, 24);
    QLabel* Label4 = AddLabel(GroupBox1, QStringLiteral("Moves of (big) blue molecule:"), 12, 50);
    QLabel* Label2 = AddLabel(GroupBox1, QStringLiteral("0"), 210, 50);
    QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StopCaption, QRect(318, 35, 110, 25));
    QPushButton* bsSkinButton3 = AddButton(AbPanel3, QStringLiteral("&Delete record"), QRect(436, 35, 110, 25));

    TSimRun Run{*this, Btn_Sim};

    int BoxWidth = 0;
    int BoxHeight = 0;
    Bitmap MoleculeBitmap;
    Bitmap TrackBitmap;
    int CollisionCount = 0;
    int BlueMoveCount = 0;
    // Molecule 1 is index 0.
    std::vector<std::unique_ptr<TMolecule>> Molecules;
    int MoleculeCount = 0;

    void Setup();
    // All pairs after one molecule step; counts the collisions.
    void ResolveCollisions();
    // One frame: every molecule one step, its wall test and all pairs after each step; then the boxes.
    void RunFrame();
    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton3Click();
    void FormClose() override;

private:
    void ShowBitmaps();
    TStepPacer pacer_;
    TCollisionSearch collisions_;
    TDiscStamps discs_;
};

extern QPointer<TBrownianMotionWindow> BrownianMotionWindow;
