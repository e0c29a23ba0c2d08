#pragma once
// The common frame of every simulation window: a fixed-size modal dialog with the client gradient, the picture
// frame (BackgroundBitmap) with its two shadow bars behind the bevelled panels, the 3-D title, the menu bar
// (Close, Print > Copy to clipboard / Print window, Help), the "&Close" button, the optional repaint timer and
// the closing and Esc behaviour. A window states only its own values in a TSimFrameRow and builds the rest:
//
//     TSimFrameRow KeplersLawsWindowRow() {
//         TSimFrameRow row;
//         row.FormNumber = 64;
//         row.Caption = QStringLiteral("Kepler's laws");
//         row.HelpContext = 4800;
//         row.ClientBox = 6;
//         row.Panels = {QRect(408, 69, 294, 350), QRect(32, 69, 366, 350), QRect(32, 424, 671, 60)};
//         row.Scene = {2, 2, QRect(6, 6, 353, 337), 1};
//         row.GradientBox = 2;
//         row.CloseButton = {3, QRect(580, 18, 75, 25)};
//         return row;
//     }
//     class TKeplersLawsWindow : public TSimForm {
//         ...
//         QScrollBar* ScrollBar1 = AddScrollBar(GroupBox1, QRect(...), 10, 100, 15);
//         QPushButton* Btn_Sim = AddButton(AbPanel3, TSimRun::StartCaption, QRect(...));
//         TSimRun Run{*this, Btn_Sim};
//     };
//     TKeplersLawsWindow::TKeplersLawsWindow(QWidget* parent) : TSimForm(KeplersLawsWindowRow(), parent) { ...handlers,
//     start values... } void TKeplersLawsWindow::FormClose() { ReleaseForm(this, KeplersLawsWindow); }
//
// When the base constructor returns, the frame steps are done: components created and placed (PaintBoxN and
// AbPanelN named as the row says), title centred, pickers reset, plot origin written, BackgroundBitmap and
// FrameBitmap sized and the frame picture prepared, the repaint timer running, and the painter told which
// window is open (so DrawSimulation works from the window's own constructor on). The panel gradient is
// applied when the window is first shown, because the colour scheme may read the window's controls.
// Paint handlers: the client box paints its gradient, the frame box and the bars paint themselves, the scene
// box and the row's diagram boxes call DrawSimulation; a window replaces any of them by assigning OnPaint.
// Each box's OnPaint draws only on its own box (drawing on another box from a paint would paint forever).
//
// Hand-over variables: a window keeps the values its scene block reads in variables of its own unit,
// declared extern in its header next to the form class, and writes them before every DrawSimulation.
//
// Closing: every way out (the "&Close" button, the menu, Esc, the window manager) ends in done(). While a
// run loop is on the stack (LoopScope, which TSimRun uses) the close only sets the stop flag and is
// carried out once the loop has unwound, so the loop's last pass still sees a complete window. Then the
// painter forgets the window and FormClose runs; the form is deleted by ShowForm after exec() returns.
// A window with a loop of its own that lets events run holds a LoopScope for it.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "frame/MessageWindow.h"
#include "frame/func_numbers.h"
#include "platform/AbPanel.h"
#include "platform/PaintBox.h"

class QAbstractButton;
class QAction;
class QListWidget;
class QMenu;
class QMenuBar;
class QTimer;
class TmyLabel3d;
class TSimRun;

// A paint box of the frame: PaintBox<Box> placed in AbPanel<Panel> (0: on the form) at Bounds. A box whose
// Bounds have no size keeps the size the painter gives it. Selector 2 or 3: the painter draws it as that
// diagram box and its OnPaint calls DrawSimulation; 0: the window paints it itself.
struct TSimBoxPlace {
    int Box = 0;
    int Panel = 0;
    QRect Bounds;
    int Selector = 0;
};

// A control placed in AbPanel<Panel> (0: on the form) at Bounds; no size means "not there".
struct TSimPlace {
    int Panel = 0;
    QRect Bounds;
};

// How the frame picture is made.
enum class TSimBackground {
    // Frame box 650 (or 649) x 350, both shared bitmaps (frame + 43) x (frame + 75) and white, then
    // PrepareBackground makes the box 693 x 475 and fills BackgroundBitmap.
    Standard,
    // As Standard, but only BackgroundBitmap is sized, its frame-box rectangle gets the picture gradient
    // first; FrameBitmap is left alone (windows that only calculate).
    GradientThenPrepare,
    // Frame box set to 693 x 425 directly, bars from that size; BackgroundBitmap sized to DirectBackgroundSize
    // and its 693 x 425 rectangle filled with the picture gradient; FrameBitmap is left alone.
    Direct,
};

// What Timer2Timer does.
enum class TSimRepaint {
    None,            // no Timer2
    Full,            // frame, shadow bars and DrawSimulation of the scene (and of the painter's diagram boxes)
    FrameOnly,       // frame and shadow bars only
    SceneOnly,       // DrawSimulation of the scene box only
    CopyFrameBitmap, // FrameBitmap, as composed last, onto the scene box
    Empty,           // Timer2 present, nothing happens
    Disabled,        // Timer2 disabled: Timer2Timer runs only as the scene box's paint
};

// One row of the frame variations: everything a window states about its frame.
struct TSimFrameRow {
    int FormNumber = 0; // the painter's window number (64 for TKeplersLawsWindow); 0: not a painter window
    QString Caption;    // caption and title
    int HelpContext = 0;
    QSize ClientSize{732, 493};

    // Paint box numbers of the frame's boxes.
    int ClientBox = 6;
    int FrameBox = 1;
    int RightBar = 3;
    int BottomBar = 4;
    int FrameLeft = 20;
    int FrameTop = 63;
    int FrameWidth = 650;
    TSimBackground Background = TSimBackground::Standard;
    QSize DirectBackgroundSize{736, 500};
    // The frame box of the Direct background (and its picture-gradient rectangle).
    QSize DirectFrameSize{693, 425};

    // AbPanel1 .. AbPanel6 (no size: the window has no such panel).
    std::array<QRect, 6> Panels{};
    // The scene box (selector 1); Box 0: no scene.
    TSimBoxPlace Scene{2, 2, {}, 1};
    // Further paint boxes (diagram boxes, boxes the window paints itself).
    std::vector<TSimBoxPlace> Boxes;
    // ApplyPanelGradients with PaintBox<GradientBox> and AbPanel<GradientPanel>; 0: not done.
    int GradientBox = 0;
    int GradientPanel = 2;
    // PlotLeft, PlotTop, and the picker reset (HandleSize 8, no points); false: the window sets neither
    // (the windows that paint themselves).
    QPoint PlotOrigin{12, 25};
    bool WritePlotOrigin = true;

    TSimRepaint Repaint = TSimRepaint::None;
    int TimerInterval = 1000;

    TSimPlace CloseButton;
    QString CloseCaption = QStringLiteral("&Close");
    int CloseResult = mrAbort;
    // The run loop's stop flag is the program-wide SimStopped instead of the form's StopFlag.
    bool UsesSimStopped = false;
};

// What a window's results are and how they follow its inputs. The frame walks this table whenever an input is taken
// (a field left by any road: Tab, Enter, a press elsewhere, a menu; a slider moved; an option, check box or list
// entry chosen): what the window computes live is computed again and drawn, what waits for Calculate is emptied.
// So no result stands beside an input it does not belong to. Tests read the same table.
struct TSimResults {
    // The controls the results come from: number fields, sliders, option buttons, check boxes, lists.
    QList<QWidget*> Inputs;
    // Results computed as an input is taken (labels, lists); the picture is computed live with them.
    QList<QWidget*> Live;
    // Computes the live results from the inputs as taken and draws the picture. Left empty where every input is a
    // control whose own change handler already does so (sliders, options, lists: none of them waits to be taken).
    std::function<void()> Recompute;
    // Results that wait for Calculate: emptied when an input is taken.
    QList<QWidget*> OnCalculate;
    // What else waits for Calculate and how it is cleared (a caption that goes back to its plain text).
    std::function<void()> Clear;
    // The inputs a waiting result depends on, where it does not depend on all of them.
    QHash<QWidget*, QList<QWidget*>> WaitsOn;
    // The button that computes everything, or null.
    QAbstractButton* Calculate = nullptr;
    // Pictures that move on their own (markers that flow for the window's life, molecules from random starts), so
    // no two looks at them agree; the rest is held to the inputs.
    QList<PaintBox*> MovingPictures;
};

class TSimForm : public QDialog {
    Q_OBJECT
public:
    explicit TSimForm(const TSimFrameRow& row, QWidget* parent = nullptr);
    ~TSimForm() override;

    const TSimFrameRow& FrameRow() const { return row_; }
    int HelpContext() const { return helpContext_; }
    // Windows opened in two modes choose their help number.
    void SetHelpContext(int context) { helpContext_ = context; }

    // The components of the frame (null where the window's row has none).
    PaintBox* PaintBox1 = nullptr;
    PaintBox* PaintBox2 = nullptr;
    PaintBox* PaintBox3 = nullptr;
    PaintBox* PaintBox4 = nullptr;
    PaintBox* PaintBox5 = nullptr;
    PaintBox* PaintBox6 = nullptr;
    PaintBox* PaintBox7 = nullptr;
    AbPanel* AbPanel1 = nullptr;
    AbPanel* AbPanel2 = nullptr;
    AbPanel* AbPanel3 = nullptr;
    AbPanel* AbPanel4 = nullptr;
    AbPanel* AbPanel5 = nullptr;
    AbPanel* AbPanel6 = nullptr;
    TmyLabel3d* myLabel3d1 = nullptr;
    QMenuBar* bsSkinMainMenuBar1 = nullptr;
    QAction* Schlieen1 = nullptr;
    QMenu* Drucken1 = nullptr;
    QAction* DarstellunginZwischenablagekopieren1 = nullptr;
    QAction* Ausdrucken1 = nullptr;
    QAction* Hilfe1 = nullptr;
    QTimer* Timer2 = nullptr;
    QPushButton* bsSkinButton2 = nullptr;

    // The boxes by role, and by number (1..7) and panels by number (1..6); null when absent.
    PaintBox* ClientBox() const { return Box(row_.ClientBox); }
    PaintBox* FrameBox() const { return Box(row_.FrameBox); }
    PaintBox* RightBar() const { return Box(row_.RightBar); }
    PaintBox* BottomBar() const { return Box(row_.BottomBar); }
    PaintBox* SceneBox() const { return Box(row_.Scene.Box); }
    PaintBox* Box(int number) const;
    AbPanel* Panel(int number) const;

    // True while no run is going on or a stop has been asked for; the run loop tests it after each pass.
    bool StopFlag = true;
    // True while the window is being built (from the base constructor until the window clears it, at the
    // latest when it is first shown): change handlers then fill labels but do not draw.
    bool CreatingForm = true;
    // The flag a run loop tests: StopFlag, or SimStopped in the windows whose row says so.
    bool& RunStopFlag();
    // Sets the run stop flag.
    void RequestStop();

    // Keeps the window from closing while a loop that lets events run is on the stack.
    class LoopScope {
    public:
        explicit LoopScope(TSimForm& form);
        ~LoopScope();
        LoopScope(const LoopScope&) = delete;
        LoopScope& operator=(const LoopScope&) = delete;

    private:
        TSimForm& form_;
    };
    bool LoopRunning() const { return loopDepth_ > 0; }
    // The window's runs (its Start/Stop loops), in the order they were made.
    const QList<TSimRun*>& Runs() const { return runs_; }
    // The window has closed (FormClose has run).
    bool Closed() const { return closed_; }
    // A close asked for during a run, waiting for the loop to unwind.
    bool ClosePending() const { return closePending_; }

    // The frame's handlers.
    void Close();
    virtual void bsSkinButton2Click();
    virtual void Schlieen1Click();
    void DarstellunginZwischenablagekopieren1Click();
    void Ausdrucken1Click();
    virtual void Hilfe1Click();
    virtual void Timer2Timer();
    // Key preview: sees every key of the window before its controls. Esc: "&Close" button handler, then
    // Close. Returns true when the key was used.
    virtual bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // Asked before the window closes (once no run loop is on the stack); false keeps it open, for example
    // when saving its data on closing failed.
    virtual bool FormCloseQuery() { return true; }
    // Frees what the window made itself and releases the form: ReleaseForm(this, FormNN) in each window.
    virtual void FormClose();

    // Repaint of the frame: BackgroundBitmap onto the frame box, the two shadow bars.
    void PaintFrame();
    // The client gradient onto the client box.
    void PaintClientGradient();

    // Number fields: masks (with the decimal sign of the locale), select all on entry and click, normalise
    // on exit (a text that is not a number is refused: NormalizeOnExit) and then NumberEditExit, Enter to the
    // next control.
    void SetUpNumberEdits(const QList<TMaskEdit*>& edits, const QString& mask);
    // Sets the mask and writes the value's shortest text into the field, laid out on the mask's decimal sign
    // (as many decimals as the mask holds), then normalised.
    static void ShowNumberInEdit(TMaskEdit* edit, long double value, const QString& mask);
    // Sets a label's text (a read-out: empty clears it) and fits the label to it.
    static void ShowText(QLabel* label, const QString& text);
    // A result shown belongs to the inputs shown: a change of what one of inputs says (a number field's value,
    // a list's choice, a radio button, check box or scroll bar) runs clear, or empties results. A number field
    // only laid out anew (normalised) keeps its value and so the result.
    void ClearResultsOnInputChange(const QList<QWidget*>& inputs, const std::function<void()>& clear);
    void ClearResultsOnInputChange(const QList<QWidget*>& inputs, const QList<QLabel*>& results);
    // A list of the names of a data table, shown in alphabetical order as a reader looks them up; each item keeps
    // the index of its row in the table, so that what the window reads stays with the name chosen.
    static void FillSortedList(QListWidget* list, const QStringList& names);
    // The table row of the list's chosen item; -1 without a choice.
    static int ListDataIndex(const QListWidget* list);
    // Chooses the item of table row index.
    static void SelectListData(QListWidget* list, int index);
    virtual void NumberEditExit(TMaskEdit* edit);
    // Before a number field's entry is laid out: the window's own rule for what laying out would not take (an
    // emptied field), so that the rule holds however the field is left.
    virtual void NumberEditLeaving(TMaskEdit* edit);

    // The window's table of inputs and results; its inputs are followed from here on.
    void SetResults(TSimResults results);
    const TSimResults& Results() const { return results_; }
    // Whether the window has stated its table (a window whose results follow no input states an empty one).
    bool HasResults() const { return resultsStated_; }
    // Takes a number field's entry as leaving it does: the window's rule, laid out, the window's exit handling,
    // and the results follow. False when the entry was refused (its message shown, the kept number back).
    bool TakeNumberEntry(TMaskEdit* edit);
    // The number a field of the table stood for when its entry was last taken; false where it held none. A picture
    // repainted while a new entry is being typed draws from this, not from the text not yet taken.
    bool TakenNumber(const TMaskEdit* edit, long double& value) const;

    void done(int result) override;

protected:
    // Controls in the frame's style. parent: a panel or group box (null: the form).
    QPushButton* AddButton(QWidget* parent, const QString& caption, const QRect& bounds);
    QGroupBox* AddGroupBox(QWidget* parent, const QString& caption, const QRect& bounds);
    QLabel* AddLabel(QWidget* parent, const QString& caption, int left, int top);
    QScrollBar* AddScrollBar(QWidget* parent, const QRect& bounds, int min, int max, int position);
    QRadioButton* AddRadioButton(QWidget* parent, const QString& caption, const QRect& bounds, bool checked);
    QCheckBox* AddCheckBox(QWidget* parent, const QString& caption, const QRect& bounds, bool checked);
    TMaskEdit* AddMaskEdit(QWidget* parent, const QRect& bounds);
    // The same, named after the member they become, so that tests and lookups find them (a null name: unnamed).
    QPushButton* AddNamedButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds,
                                bool enabled = true);
    QLabel* AddNamedLabel(QWidget* parent, const char* name, const QString& caption, int left, int top);
    static QAction* AddNamedMenuItem(QMenu* menu, const char* name, const QString& caption);
    // A named menu of the window's menu bar, inserted before the menu of before.
    QMenu* AddNamedMenu(const char* name, const QString& caption, QAction* before);
    // A static text laid over a picture: the caption on a background of its own colour, with a thin border.
    QLabel* AddStaticText(QWidget* parent, const QString& caption, int left, int top, TColor color);
    // The read-out of the point under the mouse: white bold text on the client gradient, empty at start.
    QLabel* AddReadOutLabel(const QPoint& topLeft);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // F1, seen before FormKeyDown: does what the window's "&Help" item does. Returns true when the key was used.
    bool HelpKey(int key, Qt::KeyboardModifiers shift);
    // Whether a wheel turned over w changes an input (a slider, a spin box), not only scrolls or does nothing.
    static bool WheelChangesInput(const QWidget* w);
    // The first control of the tab order other than Close: the one the window opens with the focus on.
    QWidget* FirstControl() const;
    void FocusFirstControl();
    // A click into a picture takes the focus off a button.
    void TakeFocusOffButtons(const QPoint& globalPos);
    void BuildComponents();
    void BuildMenu();
    void PlaceFrame();
    void PrepareBitmaps();
    void LoopEnded();
    // An input of the table was taken: the live results are computed again, the waiting ones emptied.
    void InputTaken(QWidget* input);
    // What a number field says, as the results read it.
    static QString FieldMeaning(const TMaskEdit* edit);
    PaintBox* MakeBox(int number, QWidget* parent);
    QWidget* Parent(int panel);

    friend class TSimRun;
    TSimFrameRow row_;
    int helpContext_ = 0;
    QList<TSimRun*> runs_;
    std::array<PaintBox*, 8> boxes_{};
    std::array<AbPanel*, 7> panels_{};
    QList<TMaskEdit*> numberEdits_;
    TSimResults results_;
    bool resultsStated_ = false;
    // What each number field of the table said when its results were last brought up to date.
    QHash<const TMaskEdit*, QString> takenMeaning_;
    bool followingInputs_ = false;
    int loopDepth_ = 0;
    bool closePending_ = false;
    int pendingResult_ = 0;
    bool closed_ = false;
    bool destroying_ = false;
    bool shownOnce_ = false;
};
