#pragma once
// The calculator window: the keys, the display with its "(" and "M" indicators, the angle-mode box and the
// keyboard, over the calculator engine (CalcEngine), which does all the arithmetic.
#include <QList>
#include <QPointer>

#include "reference/RefFrame.h"
#include "tools/CalcEngine.h"

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QToolButton;

class TCalculatorWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TCalculatorWindow(QWidget* parent = nullptr);

    // Display panel
    QFrame* Panel1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QWidget* Image1 = nullptr;
    QWidget* Image2 = nullptr;
    QWidget* Image3 = nullptr;
    QWidget* Image4 = nullptr;
    QLabel* Lbl_Anzeig = nullptr;
    QLabel* Lbl_Exakt = nullptr; // hidden
    // The parenthesis indicator: shown and hidden together.
    QLabel* Lbl_Klamm = nullptr;
    QFrame* Bev_Klamm = nullptr;
    QWidget* Im_1 = nullptr;
    QWidget* Im_2 = nullptr;
    QWidget* Im_3 = nullptr;
    QWidget* Im_4 = nullptr;
    // The memory indicator: shown and hidden together.
    QLabel* Lbl_M = nullptr;
    QFrame* Bev_M = nullptr;
    QWidget* Im_5 = nullptr;
    QWidget* Im_6 = nullptr;
    QWidget* Im_7 = nullptr;
    QWidget* Im_8 = nullptr;

    // Key panels
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel7 = nullptr;
    QToolButton* Btn_Zahl[10] = {}; // Btn_Zahl_0 ... Btn_Zahl_9
    QToolButton* Btn_Komma = nullptr;
    QToolButton* Btn_Addi = nullptr;
    QToolButton* Btn_Sub = nullptr;
    QToolButton* Btn_Multi = nullptr;
    QToolButton* Btn_Divi = nullptr;
    QToolButton* Btn_Exponent = nullptr;
    QToolButton* Btn_Quadrat = nullptr;
    QToolButton* Btn_Wurzel = nullptr;
    QToolButton* Btn_Fakultaet = nullptr;
    QToolButton* Btn_Klamm_Auf = nullptr;
    QToolButton* Btn_Klamm_Zu = nullptr;
    QToolButton* Btn_Invert = nullptr;
    QToolButton* Btn_Pos_Neg = nullptr;
    QToolButton* Btn_Pi = nullptr;
    QToolButton* Btn_E = nullptr;
    QToolButton* SpeedButton1 = nullptr; // "10^x"
    QToolButton* SpeedButton2 = nullptr; // "E^x"
    QToolButton* Btn_Loesch_Alles = nullptr;
    QToolButton* Btn_Loesch_Eingabe = nullptr;
    QCheckBox* Chb_Rad = nullptr;
    QToolButton* Btn_Mem_In = nullptr;
    QToolButton* Btn_Mem_R = nullptr;
    QToolButton* Btn_Mem_Clear = nullptr;
    QToolButton* Btn_Mem_Add = nullptr;
    QToolButton* Btn_Gleich = nullptr;
    QPushButton* Btn_Fertig = nullptr;

    const CalcEngine& Engine() const { return engine_; }
    // The function key of a function (SIN, LN, ...).
    QToolButton* FunctionKey(CalcEngine::Func f) const;

    void FormCreate();
    void FormActivate() override;
    void Btn_Zahl_7Click(const QToolButton* sender);
    void Btn_KommaClick();
    void Btn_Pos_NegClick();
    void Btn_AddiClick();
    void Btn_SubClick();
    void Btn_MultiClick();
    void Btn_DiviClick();
    void Btn_ExponentClick();
    void Btn_GleichClick();
    void Btn_Klamm_AufClick();
    void Btn_Klamm_ZuClick();
    void Btn_Loesch_AllesClick();
    void Btn_PiClick();
    void Btn_EClick();
    void FunctionKeyClick(CalcEngine::Func f);
    void Chb_RadClick();
    void Btn_Mem_InClick();
    void Btn_Mem_RClick();
    void Btn_Mem_ClearClick();
    void Btn_Mem_AddClick();
    void Btn_FertigClick();
    // Every key press of the window ends here and goes no further; keys are read by the character they type.
    void FormKeyDown(const QKeyEvent& key);
    void FormClose() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The display, the exact text and the two indicators from the engine.
    void ShowEngine();

    CalcEngine engine_;
    QList<QPair<CalcEngine::Func, QToolButton*>> functionKeys_;
    bool activated_ = false;
};

extern QPointer<TCalculatorWindow> CalculatorWindow;
