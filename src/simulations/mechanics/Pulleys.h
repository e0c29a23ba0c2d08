#pragma once
// "Pulleys": a fixed and a movable pulley ("Simple"), or a compound and a differential pulley ("Multiple"):
// the force F1 that holds the load F2 and the distance d the rope is pulled when the load rises s.
#include <QPointer>

#include <array>
#include <optional>

#include "simulations/SimFrame.h"

struct TPulleyPair {
    double Force1 = 0; // N, first picture (fixed or compound pulley)
    double Distance1 = 0;
    double Force2 = 0; // N, second picture (movable or differential pulley)
    double Distance2 = 0;
};

// "Simple": fixed pulley F1 = F2, d = s; movable pulley F1 = F2 / 2, d = 2 s.
TPulleyPair SimplePulleys(double F2, double s);
// "Multiple": compound pulley of n strands F1 = F2 / n, d = n s (none for n < 1); differential pulley with
// radii r < R F1 = (R - r) F2 / (2 R), d = 2 R s / (R - r) (none for r >= R). Each needs only its own inputs.
// R - r is taken from the radii as typed, so that close radii keep the digits of their difference.
struct TPulley {
    double Force = 0;
    double Distance = 0;
};
std::optional<TPulley> CompoundPulley(double F2, double s, int n);
std::optional<TPulley> DifferentialPulley(double F2, double s, double r, double R);
// Both, none when either has none.
std::optional<TPulleyPair> MultiplePulleys(double F2, double s, int n, double r, double R);

class TPulleysWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TPulleysWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel1, QStringLiteral("Selection"), QRect(4, 4, 198, 48));
    QRadioButton* RadioButton1 = AddRadioButton(GroupBox1, QStringLiteral("Simple"), QRect(10, 20, 80, 20), true);
    QRadioButton* RadioButton2 = AddRadioButton(GroupBox1, QStringLiteral("Multiple"), QRect(100, 20, 80, 20), false);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Inputs"), QRect(4, 56, 198, 80));
    QLabel* Label2 = AddLabel(GroupBox2, QStringLiteral("Weight force F2:"), 8, 24);
    TMaskEdit* Ed_1 = AddMaskEdit(GroupBox2, QRect(108, 20, 74, 21));
    QLabel* Label3 = AddLabel(GroupBox2, QStringLiteral("N"), 184, 24);
    QLabel* Label13 = AddLabel(GroupBox2, QStringLiteral("Distance:"), 8, 52);
    TMaskEdit* Ed_2 = AddMaskEdit(GroupBox2, QRect(108, 48, 74, 21));
    QLabel* Label14 = AddLabel(GroupBox2, QStringLiteral("m"), 184, 52);

    // Over the picture, shown in "Multiple": n strands, the small and the large radius.
    TMaskEdit* Ed_3 = AddMaskEdit(AbPanel2, QRect(190, 93, 50, 21));
    TMaskEdit* Ed_4 = AddMaskEdit(AbPanel2, QRect(376, 78, 74, 21));
    TMaskEdit* Ed_5 = AddMaskEdit(AbPanel2, QRect(376, 108, 74, 21));

    QGroupBox* GroupBox3 = AddGroupBox(AbPanel1, QStringLiteral("Results"), QRect(4, 140, 198, 170));
    QLabel* Label1 = AddLabel(GroupBox3, QStringLiteral("Fixed pulley"), 8, 18);
    QLabel* Label8 = AddLabel(GroupBox3, QStringLiteral("Force F1:"), 16, 38);
    QLabel* Label7 = AddLabel(GroupBox3, QString(), 100, 38);
    QLabel* Label9 = AddLabel(GroupBox3, QStringLiteral("Distance d:"), 16, 58);
    QLabel* Label10 = AddLabel(GroupBox3, QString(), 100, 58);
    QLabel* Label4 = AddLabel(GroupBox3, QStringLiteral("Movable pulley"), 8, 90);
    QLabel* Label6 = AddLabel(GroupBox3, QStringLiteral("Force F1:"), 16, 110);
    QLabel* Label5 = AddLabel(GroupBox3, QString(), 100, 110);
    QLabel* Label11 = AddLabel(GroupBox3, QStringLiteral("Distance d:"), 16, 130);
    QLabel* Label12 = AddLabel(GroupBox3, QString(), 100, 130);

    QPushButton* Btn_Ebene_Berechnen = AddButton(AbPanel1, QStringLiteral("&Calculate"), QRect(8, 374, 75, 25));

    void RadioButton1Click();
    // Calculate: reads the fields, fills the two result blocks and draws the pulls at the forces found.
    void BitBtn1Click();
    // The pulls F1 of the chosen mode's two pulleys from the fields as they were last taken (a picture repainted while
    // a number is being typed draws what was taken); none for a pulley whose inputs give none.
    std::array<std::optional<double>, 2> Pulls() const;
    // The number of strands n the picture shows, as the field was last taken; none while it held no whole number.
    std::optional<int> Strands() const;
    // An empty n becomes 2.
    void Ed_3Exit();
    void FormClose() override;

protected:
    void NumberEditExit(TMaskEdit* edit) override;
    void NumberEditLeaving(TMaskEdit* edit) override;

private:
    bool Multiple() const { return RadioButton2->isChecked(); }
    // The number the field stood for when it was last taken.
    bool Taken(const TMaskEdit* edit, double& value) const;
    void PlaceMultipleEdits();
    // The result rows placed for the values they show: one too wide beside its caption goes below it.
    void LayOutResults();
};

extern QPointer<TPulleysWindow> PulleysWindow;
