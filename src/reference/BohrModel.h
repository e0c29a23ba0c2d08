#pragma once
// "Bohr atomic model": the nucleus picture, seven circular orbits K..Q and the chosen element's electrons on
// them; Start sets the electrons circling, each shell at its own angular speed.
#include <QPointer>

#include <array>

#include "platform/Canvas.h"
#include "reference/RefFrame.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;

class TBohrModelWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TBohrModelWindow(QWidget* parent = nullptr);
    ~TBohrModelWindow() override;

    static constexpr int TinIndex = 49;
    static constexpr int FramePauseMs = 20;

    // One shell: its orbit radius in pixels, its turn per frame in degrees and its first slot.
    struct TShell {
        int RadiusPx;
        double StepDegrees;
        int FirstSlot;
    };
    static const std::array<TShell, 7> ShellTable;

    AbPanel* AbPanel1 = nullptr;
    AbPanel* AbPanel2 = nullptr;
    PaintBox* PaintBox2 = nullptr;
    QGroupBox* Gb_AlleFormeln = nullptr;
    std::array<QLabel*, 7> ShellLetters{}; // Label1 .. Label7
    std::array<QLabel*, 7> ShellCounts{};  // Label8 .. Label14
    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Btn_Sim = nullptr;
    QPushButton* bsSkinButton2 = nullptr;
    // Checked exactly while the electrons circle; the painter reads it.
    QCheckBox* CheckBox1 = nullptr;

    bool Stopped = true;
    double AnimationStep = 0;

    void FormCreate();
    void BitBtn1Click();
    void ListBox1Click();
    void RunElectronAnimation();
    // One frame of the run: every slot turned on by the frames since Start.
    void PlaceElectrons();
    // The element at rest (called by the painter while CheckBox1 is unchecked) and the seven count labels.
    void DrawBohrElectrons(TCanvas& Canvas, double OriginX, double OriginY);
    void bsSkinButton2Click();
    void Schlieen1Click() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void FormClose() override;
};

extern QPointer<TBohrModelWindow> BohrModelWindow;
