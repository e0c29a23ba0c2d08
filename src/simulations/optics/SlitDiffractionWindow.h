#pragma once
// "Slit diffraction": light of one wave length through one slit, two slits or N slits onto a screen. The
// window keeps the set-up sliders and lists where the minima (one slit) or principal maxima (several slits)
// lie on the screen; the scene draws the experiment or the intensity function.
#include <QPointer>

#include "simulations/SimFrame.h"

class QPlainTextEdit;

// Hand-over to the scene: true while "Show function" is unchecked (the set-up sketch is shown).
extern bool SlitFunctionHidden;

class TSlitDiffractionWindow : public TSimForm {
    Q_OBJECT
public:
    explicit TSlitDiffractionWindow(QWidget* parent = nullptr);

    // The set-up: screen distance a in cm, slit width b in µm, wave length λ in nm, slit spacing d in
    // tenths of a µm, number of slits n.
    QScrollBar* ScrollBar1 = AddScrollBar(AbPanel3, QRect(8, 26, 140, 16), 20, 500, 200);
    QScrollBar* ScrollBar2 = AddScrollBar(AbPanel3, QRect(164, 26, 140, 16), 10, 1000, 100);
    QScrollBar* ScrollBar4 = AddScrollBar(AbPanel3, QRect(164, 26, 140, 16), 10, 1000, 500);
    QScrollBar* ScrollBar3 = AddScrollBar(AbPanel3, QRect(320, 26, 140, 16), 100, 1000, 600);
    QScrollBar* ScrollBar5 = AddScrollBar(AbPanel3, QRect(476, 26, 80, 16), 3, 8, 3);
    QLabel* Label1 = AddLabel(AbPanel3, QStringLiteral("Screen dist. a:"), 8, 6);
    QLabel* Label8 = AddLabel(AbPanel3, QString(), 90, 6);
    QLabel* Label2 = AddLabel(AbPanel3, QStringLiteral("Slit width b:"), 164, 6);
    QLabel* Label13 = AddLabel(AbPanel3, QString(), 246, 6);
    QLabel* Label4 = AddLabel(AbPanel3, QStringLiteral("Slit spacing d:"), 164, 6);
    QLabel* Label5 = AddLabel(AbPanel3, QString(), 246, 6);
    QLabel* Label3 = AddLabel(AbPanel3, QStringLiteral("Wavelength"), 320, 6);
    QLabel* Label9 = AddLabel(AbPanel3, QStringLiteral("λ"), 386, 6);
    QLabel* Label10 = AddLabel(AbPanel3, QStringLiteral(":"), 394, 6);
    QLabel* Label14 = AddLabel(AbPanel3, QString(), 402, 6);
    QLabel* Label6 = AddLabel(AbPanel3, QStringLiteral("Number of slits n:"), 476, 6);
    QLabel* Label7 = AddLabel(AbPanel3, QString(), 560, 6);

    QGroupBox* GroupBox2 = AddGroupBox(AbPanel1, QStringLiteral("Selection"), QRect(6, 4, 194, 88));
    QRadioButton* RadioButton1 =
        AddRadioButton(GroupBox2, QStringLiteral("Single slit diffraction"), QRect(8, 18, 180, 20), true);
    QRadioButton* RadioButton2 =
        AddRadioButton(GroupBox2, QStringLiteral("Double slit diffraction"), QRect(8, 40, 180, 20), false);
    QRadioButton* RadioButton3 =
        AddRadioButton(GroupBox2, QStringLiteral("N-slit diffraction"), QRect(8, 62, 180, 20), false);
    QCheckBox* CheckBox1 = AddCheckBox(AbPanel1, QStringLiteral("Show function"), QRect(14, 98, 180, 20), false);
    QCheckBox* CheckBox2 = AddCheckBox(AbPanel1, QStringLiteral("Mark extrema"), QRect(14, 120, 180, 20), false);

    QGroupBox* GroupBox1 = AddGroupBox(AbPanel4, QStringLiteral("Results"), QRect(6, 4, 194, 210));
    QPlainTextEdit* Memo1 = nullptr;

    // The slit count the scene draws: 1, 2 or n.
    int SlitCount() const;
    // Slit width (one slit) or spacing (several) in µm.
    double SlitSize() const;

    // Everything shown from the inputs shown: the rows of the mode, the slider ranges, the values, the memo and
    // the picture. A change of mode first sets that mode's start values.
    void ShowSettings();
    void FormClose() override;

private:
    enum class TMode { Single, Double, Many };
    TMode Mode() const;
    // The start values of a mode, set as a change to it sets them.
    void ApplyModeStart(TMode mode);
    void ShowValues();
    void FillResults();
    // The mode whose start values were set last.
    TMode modeShown_ = TMode::Single;
};

extern QPointer<TSlitDiffractionWindow> SlitDiffractionWindow;
