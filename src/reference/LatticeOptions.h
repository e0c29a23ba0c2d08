#pragma once
// "3D-Graph options": the colours, axes and frame style of the lattice viewer. Every change shows at once
// in the open viewer; "&Use" keeps it for this view, "&Save" stores it in Graph.ini [Gitter], "Get local
// base options" stores the defaults, "&Cancel" (and Esc) brings back what was there at opening.
#include <QPointer>
#include <optional>

#include "platform/TColor.h"
#include "reference/RefFrame.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

// Graph.ini [Gitter]: the saved options of the viewer.
inline constexpr char GitterSection[] = "Gitter";
// A colour key as a TColor: a missing or non-numeric value gives the key's default.
TColor ReadGitterColour(const QString& key);
// "Rahmenart" as a frame style 0..3 (its default when missing or not a number).
uint8_t ReadGitterFrameStyle();
// Writes the current options to the eleven keys, in their order.
void WriteGitterOptions(bool showMainAxes, bool showCoordAxes, bool showScaleText);
// Writes the defaults to the eleven keys and reads them back into the view's options.
void ResetGitterOptions();

class TLatticeOptionsWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TLatticeOptionsWindow(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr; // "Main colors"
    QPushButton* Btn_Skal = nullptr;
    QLabel* PanColScal = nullptr;
    QPushButton* Btn_Hintergrund = nullptr;
    QLabel* PanColHinten = nullptr;
    QPushButton* BtnRahmenLinie = nullptr;
    QLabel* PanColRahmen = nullptr;
    QPushButton* Btn_Rahmenfarbe = nullptr;
    QLabel* PanColRahmen2 = nullptr;
    QPushButton* Btn_RahmenFuell = nullptr;
    QLabel* Pan_ColRahmenFuell = nullptr;
    QPushButton* Btn_Text = nullptr;
    QLabel* Pan_ColText = nullptr;
    QGroupBox* GB_Objekt = nullptr; // "Object colors"
    QPushButton* Btn_Objekt1 = nullptr;
    QLabel* PanCol1 = nullptr;
    QGroupBox* GroupBox3 = nullptr; // "Axis - Scaling - Text"
    QCheckBox* Chb_Haupt = nullptr;
    QCheckBox* Chb_Scal = nullptr;
    QCheckBox* Chb_text = nullptr;
    QGroupBox* GroupBox2 = nullptr; // "Spatial presentation"
    QRadioButton* Rb_0 = nullptr;
    QRadioButton* Rb_1 = nullptr;
    QRadioButton* Rb_2 = nullptr;
    QRadioButton* Rb_3 = nullptr;
    QPushButton* Btn_Speichern = nullptr;
    QPushButton* Btn_Uebernehmen = nullptr;
    QPushButton* Btn_Abbruch = nullptr;
    QAction* SaveActualOptions = nullptr;
    QAction* LokaleEinstellungen = nullptr;
    QAction* CancelItem = nullptr;

    void FormCreate();
    // A colour button: the colour dialog for its option; Cancel changes nothing.
    void ColourClick(TColor& option, QLabel* panel);
    void Rb_0Click();
    void Chb_HauptClick();
    void Chb_ScalClick();
    void Chb_textClick();
    void Button1Click();       // "&Use"
    void Btn_SpeichernClick(); // "&Save"
    void LokaleEinstellungenClick();
    void Btn_AbbruchClick(); // "&Cancel"
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void FormClose() override;

    // The frame style of the selected radio button.
    uint8_t SelectedFrameStyle() const;

    // Runs in place of the colour dialog when set (tests): the chosen colour, or nothing for Cancel.
    static std::optional<TColor> (*ColorDialogHook)(TColor current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyStyleVisibility(uint8_t style);
    void Redraw();
    void RepaintAndClose();

    struct Snapshot {
        TColor FrameColor, FrameColor2, FrameFillColor, FrameTextColor, ScaleColor, ObjectColor1, BackgroundColor;
        bool ShowScaleText, ShowMainAxes, ShowCoordAxes;
        uint8_t FrameStyle;
        bool FrameVisible;
    } snapshot_{};
};

extern QPointer<TLatticeOptionsWindow> LatticeOptionsWindow;
