#pragma once
// "Molecular motion": 13 big blue molecules among 27 small red ones in a box, with their direction vectors
// on request. The window draws its molecules itself, incrementally on its own bitmap.
#include <QPointer>

#include <memory>
#include <vector>

#include "platform/Bitmap.h"
#include "simulations/heat/Particles.h"

class TMolecularMotionWindow : public TParticleForm {
    Q_OBJECT
public:
    explicit TMolecularMotionWindow(QWidget* parent = nullptr);

    // A disc that draws itself with its direction vector (white for red molecules, yellow for blue ones).
    class TMolecule : public TDrawnParticle<TMolecule> {
    public:
        TMolecule(TMolecularMotionWindow& form, double radius, double mass, double x, double y, double vx, double vy,
                  TColor color)
            : TDrawnParticle(radius, mass, x, y, vx, vy, color), form_(form) {}
        void Draw();
        void Erase();
        // The vector tip lies 10 (red) or 50 (blue) steps ahead of the position before the move.
        void Move() { Step(TimeStep, Color == clRed ? 10 : 50); }
        void CheckWalls() { ::CheckWalls(*this, form_.BoxWidth, form_.BoxHeight); }

    private:
        bool VectorWanted() const;
        TMolecularMotionWindow& form_;
        // The vector drawn with the disc, erased with it even when its check box has been cleared since.
        bool vectorShown_ = false;
    };

    static constexpr TColor BackColor = clBlack;
    static constexpr double TimeStep = 0.1;

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Options"), QRect(8, 6, 400, 80));
    QCheckBox* CheckBox1 =
        AddCheckBox(GroupBox1, QStringLiteral("Show direction vectors of red molecules"), QRect(12, 24, 370, 20), true);
    QCheckBox* CheckBox2 = AddCheckBox(GroupBox1, QStringLiteral("Show direction vectors of blue molecules"),
                                       QRect(12, 50, 370, 20), false);
    QPushButton* Btn_Sim = AddButton(AbPanel1, TSimRun::StopCaption, QRect(430, 35, 110, 25));

    TSimRun Run{*this, Btn_Sim};

    int BoxWidth = 0;
    int BoxHeight = 0;
    Bitmap MoleculeBitmap;
    // Molecule 1 is index 0: the blue molecules first, then the red ones.
    std::vector<std::unique_ptr<TMolecule>> Molecules;
    int MoleculeCount = 0;

    void Setup();
    void ResolveCollisions();
    // One frame: every molecule one step, its wall test and all pairs after each step; then the box.
    void RunFrame();
    void Btn_SimClick() { Run.Click(); }
    // Either check box: every molecule drawn again at once with or without its vector, running or not.
    void CheckBox1Click();
    void FormClose() override;

private:
    TStepPacer pacer_;
};

extern QPointer<TMolecularMotionWindow> MolecularMotionWindow;
