#pragma once
// The common frame of the tool and reference windows: a fixed-size, screen-centred modal dialog with the
// client gradient box, the raised 3-D title, the drawing frame (picture gradient with a black drop shadow)
// behind the bevelled panels, the menu bar ("&Close", "&Print" > "Copy to clipboard" / "Print window",
// "&Help"), the Close button, Esc, F1, the focus guards and release on close; and the plainer dialog frame of
// the small dialogs (menu panel on top, button panel at the bottom).
//
// Every window has one row in the frame table, found by its form name; the window hands the name to the base
// and builds only what is its own:
//
//     TPhysicalConstantsWindow::TPhysicalConstantsWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm9"), parent)
//     {
//         AbPanel2 = AddPanel(2, QRect(32, 74, 670, 405));
//         ... own controls on AbPanel2 ...
//         bsSkinButton2 = AddCloseButton(AbPanel2, 280, 360);
//         FormCreate();        // the window's own set-up, calling FrameCreate() where its steps say
//     }
//     void TPhysicalConstantsWindow::FormClose() { ReleaseForm(this, PhysicalConstantsWindow); }
//
// When the base constructor returns, the components of the row exist: the menu bar with its items, the
// client gradient box, the title (caption set, not yet centred) and the drawing frame with its two shadow
// bars (not yet placed). FrameCreate() then centres the title and lays out the drawing frame (sizing and
// filling the shared BackgroundBitmap) as the row's layout says. Windows of the dialog frame call
// DialogFrameCreate() after building their controls instead.
//
// Closing: every way out (the Close button's modal result, the "&Close" item, Esc, the window manager) ends
// in done(), which runs FormClose() once. FormClose() does the window's own clean-up and releases the form
// (ReleaseForm with its form variable); the form is deleted after its exec() has returned.
#include <QDialog>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "frame/WindowTable.h"
#include "platform/TColor.h"

class AbPanel;
class PaintBox;
class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;
class TmyLabel3d;

// How the drawing frame is laid out.
enum class TRefLayout {
    None,   // no drawing frame
    A,      // frame 693 x 425 at (20, 63), bitmap 793 x 525, gradient over the frame
    B,      // frame 650 x 350 at (20, 63), shadow for 693 x 425, bitmap 693 x 425 filled by PrepareBackground
    C,      // frame 786 x 490 at (0, 0), no offset of the lower bar, bitmap 886 x 590
    D,      // frame 650 x 325 at (20, 63), bitmap 750 x 425
    Dialog, // the dialog frame: menu panel Pan_Oben, button panel Pan_Unten; no gradient, title or frame
    Own,    // a layout of the window's own; the base builds no frame components
};

// The geometry of a drawing-frame layout, in client coordinates.
struct TRefFrameGeometry {
    QRect Frame;    // the frame box
    QRect RightBar; // its right shadow bar (black from 5 px below its top)
    QRect LowerBar; // its lower shadow bar (black all along)
    QSize Bitmap;   // the size BackgroundBitmap is given
    QSize Gradient; // the picture gradient from (0, 0) of BackgroundBitmap; empty: PrepareBackground fills it
};
// Empty rectangles for the layouts without a drawing frame.
TRefFrameGeometry RefFrameGeometry(TRefLayout layout);

// What a top-level menu item does.
enum class TRefMenuRole {
    Close,      // closes the window
    Print,      // submenu "Copy to clipboard" / "Print window" (captions from the row)
    PrintPlain, // no submenu; the window connects the item (its list print)
    Help,       // help at the row's HelpItemContext
    Own,        // the window connects the item or fills its submenu
};

struct TRefMenuItem {
    TRefMenuRole Role;
    QString Caption;
};

// When the window writes StatusText into panel 1 of the main window's status bar.
enum class TRefStatusMoment { Never, Create, Paint };

// One row of the frame table: everything the frame needs to know about a window.
struct TRefFrameRow {
    QString FormName; // "TForm9"
    QString UnitName; // "Unit9"
    QString Caption;
    QSize ClientSize;        // empty: maximized
    int HelpContext = 0;     // F1
    int HelpItemContext = 0; // the "&Help" item (differs from HelpContext in one window only)
    int ClientBox = 0;       // number of the background box (PaintBox5, 6, 7 or 112); 0: none
    TColor FormColor = clBtnFace;
    QString Title; // the 3-D title's caption; empty: no title
    TRefLayout Layout = TRefLayout::None;
    // Numbers of the drawing frame and its right and lower shadow bars (PaintBox1, 3, 4).
    int FrameBox = 1;
    int RightBar = 3;
    int LowerBar = 4;
    // Empty: no menu bar. An Own item may stand anywhere.
    QList<TRefMenuItem> Menu;
    QString CopyCaption;        // item of the Print submenu: the copy of the window to the clipboard
    QString PrintWindowCaption; // item of the Print submenu: the print of the window
    bool MenuActions = true;    // false: the Print submenu and the Help item do nothing
    QString CloseButtonName;    // "bsSkinButton2", "Btn_Fertig", "Btn_Abbruch"; empty: no Close button
    QString CloseButtonCaption;
    int CloseButtonWidth = 110;
    bool CloseButtonHandler = false; // the window connects a click handler of its own
    bool Sizeable = false;
    bool SizeFrameBitmap = false;   // layout B: FrameBitmap gets the frame picture's size, white, too
    bool RepaintOnActivate = false; // the drawing frame is repainted whenever the window becomes active
    // Display controls that never keep the focus: a click into one gives it to the Close button.
    QStringList FocusGuards;
    QString StatusText;
    TRefStatusMoment StatusMoment = TRefStatusMoment::Never;
    // Dialog frame: the controls AdaptFormLayout moves down by DialogShift (mode 0).
    QStringList DialogShiftNames;
};

constexpr int RefMenuBarHeight = 22;
constexpr int RefTitleTop = 20;
constexpr int RefDialogShift = 20;
constexpr int RefButtonPanelHeight = 55;
constexpr int RefCloseButtonHeight = 25;

// The rows of every tool and reference window, in table order.
const QList<TRefFrameRow>& RefFrameRows();
// The row of a form name ("TForm9"), or null.
const TRefFrameRow* FindRefFrameRow(const QString& formName);

// The opening-table entry of a window of the frame table. Registrars run before main, when the table may not be
// readable yet: the entry keeps no caption of its own, and the window shows its row's caption once it is built.
template <class TForm> WindowEntry RefFormWindow(QPointer<TForm>& variable) {
    return FormWindow(QString(), variable);
}

class TRefForm : public QDialog {
    Q_OBJECT
public:
    // The row must exist (a programming error otherwise: the table is checked by the tests).
    explicit TRefForm(const QString& formName, QWidget* parent = nullptr);
    ~TRefForm() override;

    const TRefFrameRow& FrameRow() const { return row_; }

    // The components of the frame (null where the row has none). Their object names are the row's names
    // (PaintBox1 of TPeriodicTableWindow is named "PaintBox111").
    QMenuBar* bsSkinMainMenuBar1 = nullptr;
    QAction* Schlieen1 = nullptr;   // the "&Close" item
    QMenu* Drucken1 = nullptr;      // the Print submenu (null for a plain Print item)
    QAction* DruckenItem = nullptr; // the top-level Print item
    QAction* DarstellunginZwischenablagekopieren1 = nullptr;
    QAction* Ausdrucken1 = nullptr;
    QAction* Hilfe1 = nullptr;
    PaintBox* ClientBox = nullptr; // PaintBox5 / 6 / 7 / 112
    TmyLabel3d* myLabel3d1 = nullptr;
    PaintBox* PaintBox1 = nullptr; // the drawing frame
    PaintBox* PaintBox3 = nullptr; // its right shadow bar
    PaintBox* PaintBox4 = nullptr; // its lower shadow bar
    QWidget* Pan_Oben = nullptr;   // dialog frame: holds the menu bar
    QWidget* Pan_Unten = nullptr;  // dialog frame: holds the buttons
    QPushButton* CloseButton = nullptr;

    // The top-level item of a menu caption as the row gives it ("&Examples I"), or null.
    QAction* MenuItem(const QString& caption) const;

    // Frame set-up: the title centred at top 20, then the drawing-frame layout of the row.
    void FrameCreate();
    void CenterTitle();
    void SetUpFrameLayout();
    // Dialog frame set-up, after the window's controls exist: AdaptFormLayout with the row's names.
    void DialogFrameCreate();

    // The frame's handlers.
    void Close(); // Delphi's Close: ends the modal run
    virtual void Schlieen1Click();
    virtual void DarstellunginZwischenablagekopieren1Click();
    virtual void Ausdrucken1Click();
    virtual void Hilfe1Click();
    void bsSkinMainMenuBar1MouseLeave();
    // The client gradient onto the background box (PaintBox5Paint ... PaintBox112Paint).
    void ClientBoxPaint();
    // BackgroundBitmap onto the drawing frame, then the two shadow bars (PaintBox1Paint, PaintBox111Paint).
    void PaintBox1Paint();
    // Focus guard (RichEdit1MouseDown, DBMemo1MouseDown): the Close button takes the focus when it can.
    void FocusGuardMouseDown();
    // Key preview: sees every key of the window before its controls. Esc closes, F1 opens the help at the
    // row's HelpContext. Returns true when the key was used (it then goes no further).
    virtual bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // The window's own clean-up, then the release of the form: ReleaseForm(this, FormNN) in each window.
    virtual void FormClose();
    // Runs when the window becomes active, and on opening (even where the window system activates none).
    virtual void FormActivate() {}

    void done(int result) override;

protected:
    // A bevelled panel AbPanel<number> of the frame's look on parent (null: the form).
    AbPanel* AddPanel(int number, const QRect& bounds, QWidget* parent = nullptr);
    // The Close button of the row on parent at (left, top): its name, caption, size, bold font and modal
    // result; no click handler of its own unless the row says so.
    QPushButton* AddCloseButton(QWidget* parent, int left, int top);
    // Adds "Copy to clipboard" and "Print window" (captions of the row) to a menu of the window's own.
    void AddPrintItems(QMenu* menu);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildMenu();
    void BuildFrameComponents();
    void InstallFocusGuards();
    // Menu bar, background box and dialog panels follow the window's size.
    void PlaceFrameParts();
    PaintBox* MakeBox(int number);

    TRefFrameRow row_;
    bool closed_ = false;
    bool guardsInstalled_ = false;
};
