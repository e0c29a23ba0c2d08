#pragma once
// The lattice viewer's control window: a small panel of buttons at the bottom right of the screen that
// zooms, turns and shifts the 3-D picture of the drawing window (TLatticeViewWindow), opens the 3-D options, copies
// and saves the picture.
//
// A button or key held down sets an action; a timer of about 60 frames a second applies it once per frame
// and draws the picture. The timer runs only while an action is set, so a still picture costs nothing.
// In animation mode ("Simul. start") a click on a rotation button keeps that rotation running until
// another action, "Simul. stop", "Origin" or closing.
#include <QPointer>
#include <functional>
#include <memory>

#include "reference/RefFrame.h"

class Bitmap;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QTimer;
enum class PictureFormat;

// The actions of the buttons and keys.
enum TViewAction : int {
    ViewNone = 0,
    ViewZoomIn = 1,
    ViewZoomOut = 2,
    ViewTurnZPlus = 3, // about the vertical axis "Z"
    ViewTurnZMinus = 4,
    ViewTurnYPlus = 5, // about the horizontal axis "Y"
    ViewTurnYMinus = 6,
    ViewTurnXPlus = 7, // about the depth axis "X"
    ViewTurnXMinus = 8,
    ViewShiftUp = 9,
    ViewShiftLeft = 10,
    ViewShiftRight = 11,
    ViewShiftDown = 12,
    ViewShiftNear = 13,
    ViewShiftFar = 14,
};

// The viewer's state.
extern bool ViewLoopRunning;
extern bool FirstActivation;
extern bool AnimationOn;
extern bool ViewIdle;
extern bool ViewBuilt;
extern int ViewAction;

// Milliseconds between two frames while an action runs.
constexpr int ViewFrameInterval = 16;
// Off-screen position of the faded-out control window.
constexpr int PanelAwayLeft = 5000;

class TLatticeControlsWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TLatticeControlsWindow(QWidget* parent = nullptr);
    ~TLatticeControlsWindow() override;

    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QFrame* Bevel3 = nullptr;
    QFrame* Bevel4 = nullptr;
    QFrame* Bevel5 = nullptr;
    QFrame* Bevel6 = nullptr;
    // BitBtn1 .. BitBtn16 by number (BitBtn13 does not exist).
    QPushButton* BitBtn[17] = {};
    QPushButton* BitBtn14 = nullptr; // "Close"
    QPushButton* Button1 = nullptr;  // "Origin"
    QLabel* Lbl_1 = nullptr;
    QLabel* Lbl_2 = nullptr;
    QLabel* Lbl_3 = nullptr;
    QCheckBox* Chb_Text = nullptr;
    QLabel* Label1 = nullptr;
    QScrollBar* Scr_Winkel = nullptr;
    QPushButton* Btn_Sim = nullptr;
    QPushButton* Btn_Option = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Lbl_Stat = nullptr;
    QLabel* Label3 = nullptr;
    QScrollBar* ScrollBar1 = nullptr; // "Stretch y :"
    QMenu* PopupMenu1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Bedienflcheausblenden1 = nullptr;
    QTimer* ViewTimer = nullptr;
    // The last composed picture (saved and copied).
    std::unique_ptr<Bitmap> SavedPicture;

    void FormCreate();
    void UpdateViewCaption();
    void FormActivate() override;
    // The static redraw; sender Button1 is "Origin" (rebuild the view).
    void Button1Click(QObject* sender);
    // The first paint of the drawing window: the first build and picture.
    void BitBtn13Click();
    // Press and release of the fourteen action buttons.
    void ActionButtonDown(int action);
    void ActionButtonUp(int action);
    void Btn_SimClick();
    void Btn_OptionClick();
    void Chb_TextClick();
    void ScrollBar1Change();
    void BitBtn14Click();
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void FormKeyUp();
    void Bedienflcheausblenden1Click();
    void DarstellunginZwischenablagekopieren1Click() override;
    void Speichern1Click();
    // Writes the saved picture in the format of the save dialog's filter.
    bool SaveGraphic(const QString& fileName, PictureFormat format) const;
    void FormClose() override;

    // One frame: the action applied once and, when one is set, the picture drawn.
    void ViewTick();

    // Runs in place of the save dialog when set (tests): the chosen name (empty: cancelled) and filter.
    static std::function<QString(int& filterIndex)> SaveDialogHook;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ApplyAction(int action);
    void ComposeLoopPicture();
    void DrawMainAxes(Bitmap& bitmap);
    void ShowPicture(const Bitmap& bitmap);
    void NewPicture(Bitmap& bitmap) const;
    void StopAnimation();
    // Redraw without rebuilding, as the options and the drawing window's later paints ask for it.
    void RedrawIdle();
    void SetAction(int action);
    void UpdateTimer();
    void FadeOut();
    void FadeIn();
    // The bottom right corner of the screen's available area, beside the picture in the middle of the screen.
    void PlaceInCorner();
    void ShowScalingBox();
};

extern QPointer<TLatticeControlsWindow> LatticeControlsWindow;
