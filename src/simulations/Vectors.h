#pragma once
// "Vectorial addition" / "Vector projection": force vectors from the origin whose tips are picker points, dragged
// with the mouse or typed. Addition mode shows F1, F2 and their sum or difference, projection mode one force F
// with its components and angle. The scene computes the results and writes them into the labels; the window writes
// the tips into the edits.
#include <QPointer>

#include <array>

#include "simulations/PickerDrag.h"
#include "simulations/SimFrame.h"

// A force's magnitude and its direction in degrees counterclockwise from the x axis, 0 up to 360; a zero force
// has no direction.
struct TForceDirection {
    double Magnitude = 0;
    bool HasAngle = false;
    double AngleDegrees = 0;
};
TForceDirection ForceDirection(double fx, double fy);

class TVectorsWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TVectorsWindow(QWidget* parent = nullptr);

    // A typed component beyond this is refused.
    static constexpr double MaxComponent = 10;

    bool Projection() const;

    // Addition mode.
    QGroupBox* Groupbox4 = AddGroupBox(AbPanel1, QStringLiteral("Forces"), QRect(8, 8, 233, 250));
    QLabel* Label20 = AddLabel(Groupbox4, QStringLiteral("Fres = F1 + F2"), 12, 22);
    QLabel* Label18 = AddLabel(Groupbox4, QStringLiteral("Fxres = F1x + F2x"), 12, 42);
    QLabel* Label19 = AddLabel(Groupbox4, QStringLiteral("Fyres = F1y + F2y"), 12, 62);
    QLabel* Label21 = AddLabel(Groupbox4, QStringLiteral("X"), 86, 90);
    QLabel* Label22 = AddLabel(Groupbox4, QStringLiteral("Y"), 166, 90);
    QLabel* Label1 = AddLabel(Groupbox4, QStringLiteral("F1:"), 12, 114);
    TMaskEdit* Ed_X1 = AddMaskEdit(Groupbox4, QRect(52, 110, 76, 21));
    TMaskEdit* Ed_Y1 = AddMaskEdit(Groupbox4, QRect(134, 110, 76, 21));
    QLabel* Label2 = AddLabel(Groupbox4, QStringLiteral("F2:"), 12, 144);
    TMaskEdit* Ed_X2 = AddMaskEdit(Groupbox4, QRect(52, 140, 76, 21));
    TMaskEdit* Ed_Y2 = AddMaskEdit(Groupbox4, QRect(134, 140, 76, 21));
    QLabel* Label3 = AddLabel(Groupbox4, QStringLiteral("Fres:"), 12, 176);
    QLabel* Label10 = AddLabel(Groupbox4, QString(), 60, 176);
    QLabel* Label12 = AddLabel(Groupbox4, QString(), 142, 176);
    QLabel* Label13 = AddLabel(Groupbox4, QStringLiteral("Result:"), 12, 212);
    QLabel* Label15 = AddLabel(Groupbox4, QStringLiteral("Fres ="), 70, 212);
    QLabel* Label14 = AddLabel(Groupbox4, QString(), 118, 212);
    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Options"), QRect(8, 266, 233, 84));
    QRadioButton* RadioButton1 = AddRadioButton(GroupBox1, QStringLiteral("Addition"), QRect(12, 20, 100, 20), true);
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox1, QStringLiteral("Subtraction"), QRect(12, 40, 110, 20), false);
    QCheckBox* CheckBox1 = AddCheckBox(GroupBox1, QStringLiteral("Mouse pickers"), QRect(12, 60, 150, 20), true);

    // Projection mode.
    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Force components"), QRect(8, 8, 233, 250));
    QLabel* Label4 = AddLabel(GroupBox2, QStringLiteral("Fx = cos(α) *F"), 12, 26);
    QLabel* Label5 = AddLabel(GroupBox2, QStringLiteral("Fy = sin(α) *F"), 12, 48);
    QLabel* Label23 = AddLabel(GroupBox2, QStringLiteral("Fx"), 84, 90);
    QLabel* Label24 = AddLabel(GroupBox2, QStringLiteral("Fy"), 164, 90);
    QLabel* Label6 = AddLabel(GroupBox2, QStringLiteral("F:"), 12, 114);
    TMaskEdit* Ed_X3 = AddMaskEdit(GroupBox2, QRect(52, 110, 76, 21));
    TMaskEdit* Ed_Y3 = AddMaskEdit(GroupBox2, QRect(134, 110, 76, 21));
    QLabel* Label8 = AddLabel(GroupBox2, QStringLiteral("Fres:"), 12, 150);
    QLabel* Label7 = AddLabel(GroupBox2, QString(), 60, 150);
    QLabel* Label9 = AddLabel(GroupBox2, QStringLiteral("Angle α:"), 12, 180);
    QLabel* Label11 = AddLabel(GroupBox2, QString(), 74, 180);
    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Options"), QRect(8, 266, 233, 84));
    QCheckBox* CheckBox2 = AddCheckBox(GroupBox3, QStringLiteral("Mouse pickers"), QRect(12, 24, 150, 20), true);

    // The world point under the mouse.
    QLabel* Label28 = AddReadOutLabel(QPoint(40, 460));
    PaintBox* Paintbox2 = PaintBox2;

    // True until the scene box has been painted once: mouse moves before that do not draw.
    bool FirstPaint = true;

    void CheckBox1Click();
    void Paintbox2MouseDown(TMouseButton Button, int X, int Y);
    void Paintbox2MouseMove(int X, int Y);
    void Paintbox2MouseUp(TMouseButton Button, int X, int Y);
    void PaintBox1MouseDown();
    void Paintbox2Paint();
    void NumberEditExit(TMaskEdit* edit) override;
    void FormClose() override;

private:
    // An edit that is being typed in gives up the focus, so its value counts before a drag starts.
    void CommitTypedValue();
    // Each field and the tip coordinate it stands for.
    struct TTipField {
        TMaskEdit* Edit;
        double* Value;
    };
    std::array<TTipField, 6> TipFields() const;
    // Writes the tips into the fields of the mode: at the start, when a tip is dragged and when a field is taken.
    // A redraw writes no field.
    void ShowTips();
    TPickerDrag Drag{45, 27, true};
};

extern QPointer<TVectorsWindow> VectorsWindow;
