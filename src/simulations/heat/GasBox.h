#pragma once
// The piston box of the gas-process windows: a cylinder (PaintBox6 in AbPanel1) with 100 molecules
// jiggling under the piston panel AbPanel2 on a 50 ms timer, and, in the windows that move the piston with
// the volume, a green arrow above it for the outer force. TGasProcessForm adds what the four single-process
// windows share: one slider, a run forward and back again, the result labels and "&Origin".
#include <QTimer>

#include <vector>

#include "platform/Bitmap.h"
#include "simulations/SimFrame.h"
#include "simulations/SimRun.h"

// The outer force on the piston: none, an arrow of one size, or one that grows as the piston goes down.
enum class TForceArrow { None, Fixed, Growing };

class TGasForm : public TSimForm {
    Q_OBJECT
public:
    // The row names the cylinder panel AbPanel1, the piston panel AbPanel2 and PaintBox6 in AbPanel1.
    TGasForm(const TSimFrameRow& row, TForceArrow arrow, int pistonOffset, QWidget* parent);

    struct GasMolecule {
        TColor Color = clBlue;
        int Y = 0;
        int X = 0;
    };

    // Hidden slider whose position range fixes the arrow sizes.
    QScrollBar* ScrollBar3 = AddScrollBar(this, QRect(0, 0, 0, 0), 58, 158, 58);
    QTimer* Timer1 = nullptr;

    Bitmap GasBoxBitmap;
    std::vector<GasMolecule> GasMolecules; // from entry 1 on
    int GasMoleculeCount = 0;
    int GasBoxWidth = 0;
    int GasBoxHeight = 0;
    // Top of the piston panel below the top of the cylinder panel, in pixels (59 .. 159).
    int PistonOffset = 0;

    static constexpr int MoleculeTotal = 100;
    static constexpr int TopOffset = 59;
    static constexpr int OffsetRange = 100;

    void CreateGasMolecules(int n);
    // Every molecule a small random step inside the gas, then the force arrow; the box onto PaintBox6.
    void JiggleGasMolecules();
    // The piston to PistonOffset with 100 fresh molecules under it.
    void ScrollBar3Change();
    void Timer1Timer() { JiggleGasMolecules(); }
    // The piston tail of a run step: the piston to offset, fresh molecules, one jiggle.
    void MovePiston(int offset);

protected:
    // For FormClose: no more ticks, no molecules.
    void StopGasBox();

private:
    TForceArrow arrow_;
};

// The frame of the four single-process windows (panels, boxes, buttons); only caption and help differ.
TSimFrameRow GasProcessRow(int formNumber, const QString& caption, int helpContext, int pistonOffset);

// Round((high - value) * 100 / (high - low) + 59): 59 at high, 159 at low.
int PistonOffsetBetween(double value, double high, double low);

class TGasProcessForm : public TGasForm {
    Q_OBJECT
public:
    // The texts of one window's controls.
    struct TControls {
        QString PresetCaption; // "Pre-setting" (isobaric: "Option")
        QString SliderCaption; // "V", "p", "T"
        int Min, Max, Position;
        QStringList ResultCaptions; // "T =", "p =" ... in the order Label11, Label9, Label10
        int PauseMs;
        // The piston follows the volume between these (none when equal).
        double VolumeHigh = 0, VolumeLow = 0;
    };
    TGasProcessForm(const TSimFrameRow& row, const TControls& controls, TForceArrow arrow, int pistonOffset,
                    QWidget* parent);

    QGroupBox* GroupBox1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr; // adiabatic only
    QPushButton* Btn_Sim = nullptr;
    QPushButton* bsSkinButton4 = nullptr;
    TSimRun Run{*this};

    // The rest state from the slider; labels; both diagrams.
    void ScrollBar1Change();
    void Btn_SimClick() { Run.Click(); }
    void bsSkinButton4Click();

protected:
    // The window's physics: the rest state, the next state of a run (false: the run is over), and the
    // hand-over variables and labels of the current state, and its volume for the piston.
    virtual void RestState() = 0;
    virtual void StartRun() = 0;
    virtual bool NextState() = 0;
    virtual void ShowState() = 0;
    virtual double Volume() const = 0;
    // Origin: the rest state's extra hand-over values.
    virtual void OriginState() {}
    void DrawBoth();
    // Fixed-point result text with one decimal and the unit.
    static QString Value(double v, const QString& unit);

private:
    void RunStep();
    bool moves_ = false;
    double high_ = 0, low_ = 0;
    bool finished_ = false;
};
