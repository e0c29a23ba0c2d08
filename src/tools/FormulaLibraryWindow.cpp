/*
 * The formula library's window keeps one library in library_ and shows it in five parallel list
 * boxes: formulas with their designations, and variables with their values and texts. Buttons,
 * menus and list clicks lead to handlers that change library_, redraw every list with ShowLibrary
 * and then write the change with SaveChanges. Two flags steer writing. unreadLibrary_ marks a
 * library that could not be read whole and sends every save to "Save as". unsaved_ marks a failed
 * write: the next save then writes all five files, and closing or switching libraries asks first.
 * LibraryFileName names the current library, and recentSlots_ mirrors the ini file's recent
 * entries until FormClose writes them back.
 */
#include "tools/FormulaLibraryWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include "frame/ListPrinter.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_files.h"
#include "frame/func_forms.h"
#include "frame/func_ini.h"
#include "frame/func_layout.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "tools/FormulaDesignation.h"
#include "tools/FormulaOptions.h"
#include "tools/VariableDefinition.h"

// The one open window; being a QPointer, it reads null once the window is destroyed, and FormClose
// releases it through ReleaseForm.
QPointer<TFormulaLibraryWindow> FormulaLibraryWindow;
// The names file of the current library. FormCreate sets it from the first recent slot; after that
// it changes only once a library was opened, loaded as an example or written under a new name.
QString LibraryFileName;
// True only while Btn_DefClick shows VariableDefinitionWindow; it is false while Btn_AendernClick
// shows the same window and at all other times.
bool DefineNewVariable = false;
// Every file name that New, Open and Save as use comes through this pointer, which defaults to the
// QFileDialog-based ShowFormulaFileDialog; an empty return means cancelled.
FormulaFileDialogFn FormulaFileDialog = ShowFormulaFileDialog;

namespace {

const WindowRegistrar registerFormulaLibraryWindow(
    QStringLiteral("RechnenmitselbstdefiniertenFormeln1"),
    FormWindow(QStringLiteral("Formula library for self-defined functions"), FormulaLibraryWindow));

const QString LibrarySection = QStringLiteral("Formelbibliothek");
// The key of one recent slot; %1 is the slot number, from 1 to RecentLibraryCount.
const QString RecentKey = QStringLiteral("Datei %1");
const QString EditorSection = QStringLiteral("Formeleditor");
const QString LayoutKey = QStringLiteral("Darstellung");
const QString FileFilter = QStringLiteral("Formula library files *.fmv (*.fmv)");
// Shown in the result field instead of an error text when a calculation started from Edit or a
// list click fails, so no message box interrupts browsing.
const QString ConstantNotDefined = QStringLiteral(" Constant not defined");
// The prefix of the line under the formula list (Lbl_Text_Unten), followed by DesignationText of
// the formula it speaks of.
const QString Designation = QStringLiteral("Designation:  ");
// Operators and "(" after which a double-clicked variable name is appended.
// "The file [ %s ] was changed. Save ?"
constexpr int MsgLibraryChanged = 26;
// Lb_VariableDblClick appends a name only when the expression is empty or ends in one of these:
// "A*" takes "B" and becomes "A*B", while "A" takes nothing.
const QString AppendAfter = QStringLiteral("+-*/^(");
// "&New", "&Open", "Save as ..." and a separator.
constexpr int FixedFileItems = 4;
// The precision GeneralText gets for the value shown in the result field.
constexpr int ResultPrecision125 = 15;
// The background of the two designation lists, set through a style sheet in MakeList.
constexpr TColor ListGrey = RGB(222, 223, 222);
// The left of the variable buttons in the layouts that place them, as designed and from the options dialog.
constexpr int VariableButtonsLeft = 207;
constexpr int OptionsVariableButtonsLeft = 197;
constexpr int GroupSpacing = 10; // px between the formula and the variable groups side by side

// The lists of both groups start below the column headers at HeaderTop; the label line and the
// formula buttons are placed relative to ListTop + ListHeight, so changing either moves everything
// below the lists.
constexpr int ListTop = 32;
constexpr int ListHeight = 226;
constexpr int ButtonHeight = 25;
constexpr int FormulaButtonWidth = 78;
constexpr int VariableButtonWidth = 90;
constexpr int HeaderTop = 16;

// Writes to pane 1 of the main window's status bar; it does nothing when there is no main window.
void SetStatus(const QString& text) {
    if (MainWindow) MainWindow->SetStatusText(1, text);
}

// The texts of all rows in list order; the print handlers use them as their columns.
QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Signals are blocked while refilling, so clearing and adding rows does not raise
// currentRowChanged and no click handler or calculation runs.
void FillList(QListWidget* list, const QStringList& items) {
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(items);
}

void SetLeft(QWidget* w, int left) {
    w->move(left, w->y());
}

void SetWidth(QWidget* w, int width) {
    w->resize(width, w->height());
}

// Plain text keeps characters such as "&" or "<" literal; adjustSize fits the label to its text,
// so a label created empty stays at zero size unless it is resized afterwards.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    if (bold) label->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    button->setGeometry(bounds);
    return button;
}

// Every list allows one selected row; SelectedFormula and SelectedVariable rely on that when they
// take the first selected item.
QListWidget* MakeList(QWidget* parent, const char* name, const QRect& bounds, bool grey) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(bounds);
    list->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A style sheet: the skin's list style would override a palette.
    if (grey) list->setStyleSheet(QStringLiteral("QListWidget { background: %1; }").arg(toQColor(ListGrey).name()));
    return list;
}

// The group fills its own background, so a group placed over another hides what lies beneath it.
QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, const QRect& bounds) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(bounds);
    box->setAutoFillBackground(true);
    box->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    // The caption stands on the window's dark gradient: it gets the panel colour behind it to stay readable.
    box->setStyleSheet(
        QStringLiteral("QGroupBox::title { background-color: %1; color: black; }").arg(QColor(222, 223, 222).name()));
    return box;
}

// Doubles each "&" so that a menu shows it rather than taking the next letter as a shortcut:
// "R&D.fmv" becomes "R&&D.fmv".
QString EscapeMnemonic(QString text) {
    return text.replace(u'&', QStringLiteral("&&"));
}

// A click and the arrow keys both count as a click on a list; selections made by the program do not.
void ConnectListClick(QListWidget* list, QObject* context, const std::function<void()>& handler) {
    // A click reaches the handler through itemClicked, which fires on release.
    QObject::connect(list, &QListWidget::itemClicked, context, [handler] { handler(); });
    // During a mouse click currentRowChanged fires while a button is still down and is skipped, so
    // a click runs the handler once. Arrow keys change the row with no button down and run it.
    // Select* calls block the list's signals and run nothing.
    QObject::connect(list, &QListWidget::currentRowChanged, context, [handler] {
        if (QApplication::mouseButtons() == Qt::NoButton) handler();
    });
}

} // namespace

// Opens in FormulasFolder with the .fmv filter. In save mode a name typed without a suffix gets
// ".fmv"; in open mode only an existing file can be chosen.
QString ShowFormulaFileDialog(QWidget* parent, const QString& title, bool save) {
    QFileDialog dialog(parent, title, FormulasFolder(), FileFilter);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("fmv"));
        // The window asks itself before it overwrites a library.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling returns an empty string, which every caller treats as "do nothing".
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

// DefaultLayout when the key is missing or is not an integer; an integer out of range is returned
// as it is, and ApplyDisplayLayout then ignores it.
int StoredDisplayLayout() {
    bool ok = false;
    const int layout = IniReadString(GlobalIni, EditorSection, LayoutKey).trimmed().toInt(&ok);
    return ok ? layout : DefaultLayout;
}

// ---------------------------------------------------------------------------------------------------------------

TFormulaLibraryWindow::TFormulaLibraryWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm125"), parent) {
    // Controls come first because BuildMenus connects to Lb_Formel and Ed_Formel; FormCreate comes
    // last because it fills those lists and lays them out.
    BuildControls();
    BuildMenus();
    FormCreate();
}

void TFormulaLibraryWindow::BuildControls() {
    const QFont bold = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);

    // Formula
    GroupBox1 = MakeGroup(this, "GroupBox1", QStringLiteral("Formula"), QRect(12, 28, 425, 58));
    // Ed_Links and Lbl_Links share one place. The box holds a left side being typed, the label
    // that of a stored formula, and whichever is not hidden decides where Btn_BerechnenClick and
    // Btn_Form_SpeichernClick read the left side.
    Ed_Links = new TMaskEdit(GroupBox1);
    Ed_Links->setObjectName(QStringLiteral("Ed_Links"));
    Ed_Links->SetEditMask(QStringLiteral("aaaaaa;0; "));
    Ed_Links->setGeometry(10, 24, 60, 21);
    Ed_Links->setFont(bold);
    Lbl_Links = new QLabel(GroupBox1);
    Lbl_Links->setObjectName(QStringLiteral("Lbl_Links"));
    Lbl_Links->setTextFormat(Qt::PlainText);
    Lbl_Links->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lbl_Links->setGeometry(10, 24, 60, 21);
    Lbl_Links->setFont(bold);
    Lbl_Links->hide();
    Label1 = new QLabel(QStringLiteral("="), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 12, fsBold));
    Label1->setGeometry(72, 22, 22, 24);
    Ed_Formel = new QLineEdit(GroupBox1);
    Ed_Formel->setObjectName(QStringLiteral("Ed_Formel"));
    Ed_Formel->setGeometry(96, 24, 319, 21);
    Ed_Formel->setFont(bold);
    Ed_Formel->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter gives eventFilter the expression's focus-out, which clears the result.
    Ed_Formel->installEventFilter(this);

    // Result
    // The result group stands over the variables and is as wide, so that a result with every digit and its
    // exponent fits its field.
    GroupBox2 = MakeGroup(this, "GroupBox2", QStringLiteral("Result"), QRect(447, 28, 308, 58));
    // A white framed panel around the borderless result field, so the read-only result looks like
    // a field of its own.
    Shape1 = new QFrame(GroupBox2);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setGeometry(8, 22, 239, 25);
    Shape1->setAutoFillBackground(true);
    QPalette white = Shape1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    Shape1->setPalette(white);
    Ed_Erg = new QLineEdit(Shape1);
    Ed_Erg->setObjectName(QStringLiteral("Ed_Erg"));
    Ed_Erg->setFrame(false);
    Ed_Erg->setReadOnly(true);
    // The result field never takes the focus.
    Ed_Erg->setFocusPolicy(Qt::NoFocus);
    Ed_Erg->setGeometry(2, 2, 235, 21);
    Ed_Erg->setFont(bold);
    // Kept so that every ShowWholeText call measures the result in the font the field shows it in.
    resultFont_ = bold;
    Chb_rad = new QCheckBox(QStringLiteral("RAD"), GroupBox2);
    Chb_rad->setObjectName(QStringLiteral("Chb_rad"));
    Chb_rad->setFont(bold);
    Chb_rad->setGeometry(253, 26, 50, 17);
    // Never shown; Btn_BerechnenClick puts the substituted formula (FormulaResult::Substituted)
    // here after every calculation.
    Edit1 = new QLineEdit(GroupBox2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();

    // Formula administration
    Gb_Links = MakeGroup(this, "Gb_Links", QStringLiteral("Formula administration"), QRect(12, 94, 425, 340));
    Lbl_1 = MakeLabel(Gb_Links, "Lbl_1", QStringLiteral("Formula"), 12, HeaderTop);
    Lbl_2 = MakeLabel(Gb_Links, "Lbl_2", QStringLiteral("Designation"), 352, HeaderTop);
    Lb_Formel = MakeList(Gb_Links, "Lb_Formel", QRect(12, ListTop, 309, ListHeight), false);
    Lb_Formel->setContextMenuPolicy(Qt::CustomContextMenu);
    Lb_Formel_Text = MakeList(Gb_Links, "Lb_Formel_Text", QRect(352, ListTop, 103, ListHeight), true);
    Lbl_Text_Unten = new QLabel(Gb_Links);
    Lbl_Text_Unten->setObjectName(QStringLiteral("Lbl_Text_Unten"));
    Lbl_Text_Unten->setTextFormat(Qt::PlainText);
    Lbl_Text_Unten->setGeometry(12, ListTop + ListHeight + 8, 400, 16);
    // With 32 + 226 + 38 the buttons sit at y 296; a step of 82 puts the five of them at x 12, 94,
    // 176, 258 and 340.
    const int buttonTop = ListTop + ListHeight + 38;
    const int step = FormulaButtonWidth + 4;
    Btn_Def_Formel = MakeButton(Gb_Links, "Btn_Def_Formel", QStringLiteral("&Define"),
                                QRect(12, buttonTop, FormulaButtonWidth, ButtonHeight));
    Btn_Bearbeiten = MakeButton(Gb_Links, "Btn_Bearbeiten", QStringLiteral("&Edit"),
                                QRect(12 + step, buttonTop, FormulaButtonWidth, ButtonHeight));
    Btn_Form_Loeschen = MakeButton(Gb_Links, "Btn_Form_Loeschen", QStringLiteral("De&lete"),
                                   QRect(12 + 2 * step, buttonTop, FormulaButtonWidth, ButtonHeight));
    Btn_Form_Speichern = MakeButton(Gb_Links, "Btn_Form_Speichern", QStringLiteral("&Save"),
                                    QRect(12 + 3 * step, buttonTop, FormulaButtonWidth, ButtonHeight));
    Btn_Formel_Text = MakeButton(Gb_Links, "Btn_Formel_Text", QStringLiteral("Des&ignation"),
                                 QRect(12 + 4 * step, buttonTop, FormulaButtonWidth, ButtonHeight));

    // Defined variables (drawn over the formula group where the two overlap)
    Gb_Rechts = MakeGroup(this, "Gb_Rechts", QStringLiteral("Defined variables"), QRect(447, 94, 308, 340));
    Lbl_3 = MakeLabel(Gb_Rechts, "Lbl_3", QStringLiteral("Variable"), 12, HeaderTop);
    Lbl_4 = MakeLabel(Gb_Rechts, "Lbl_4", QStringLiteral("Value"), 75, HeaderTop);
    Lbl_5 = MakeLabel(Gb_Rechts, "Lbl_5", QStringLiteral("Designation"), 138, HeaderTop);
    Lb_Variable = MakeList(Gb_Rechts, "Lb_Variable", QRect(12, ListTop, 60, ListHeight), false);
    Lb_Wert = MakeList(Gb_Rechts, "Lb_Wert", QRect(75, ListTop, 60, ListHeight), false);
    Lb_Variable_Text = MakeList(Gb_Rechts, "Lb_Variable_Text", QRect(138, ListTop, 60, ListHeight), true);
    // The three variable buttons stand right of the lists at ListTop, 30 px apart;
    // ApplyDisplayLayout moves them sideways but never down.
    Btn_Def = MakeButton(Gb_Rechts, "Btn_Def", QStringLiteral("Def&ine"),
                         QRect(VariableButtonsLeft, ListTop, VariableButtonWidth, ButtonHeight));
    Btn_Aendern = MakeButton(Gb_Rechts, "Btn_Aendern", QStringLiteral("C&hange"),
                             QRect(VariableButtonsLeft, ListTop + 30, VariableButtonWidth, ButtonHeight));
    Btn_Var_Loeschen = MakeButton(Gb_Rechts, "Btn_Var_Loeschen", QStringLiteral("Dele&te"),
                                  QRect(VariableButtonsLeft, ListTop + 60, VariableButtonWidth, ButtonHeight));
    const int labelTop = ListTop + ListHeight + 8;
    Label2 = MakeLabel(Gb_Rechts, "Label2", QStringLiteral("Value:"), 12, labelTop);
    Lbl_Wert = MakeLabel(Gb_Rechts, "Lbl_Wert", QString(), 90, labelTop, true);
    Lbl_Wert->resize(210, 16);
    Label3 = MakeLabel(Gb_Rechts, "Label3", QStringLiteral("Designation:"), 12, labelTop + 22);
    Lbl_Text = MakeLabel(Gb_Rechts, "Lbl_Text", QString(), 90, labelTop + 22, true);
    Lbl_Text->resize(210, 16);

    // Bottom panel
    AbPanel1 = AddPanel(1, QRect(12, 444, 743, 42));
    Btn_Berechnen = MakeButton(AbPanel1, "Btn_Berechnen", QStringLiteral("&Calculate"), QRect(240, 8, 110, 25));
    Btn_Fertig = AddCloseButton(AbPanel1, 392, 8);

    // Wiring
    connect(Btn_Berechnen, &QPushButton::clicked, this, [this] { Btn_BerechnenClick(CalcSender::Button); });
    connect(Btn_Def_Formel, &QPushButton::clicked, this, [this] { Btn_Def_FormelClick(); });
    connect(Btn_Bearbeiten, &QPushButton::clicked, this, [this] { Btn_BearbeitenClick(CalcSender::EditOrList); });
    connect(Btn_Form_Loeschen, &QPushButton::clicked, this, [this] { Btn_Form_LoeschenClick(); });
    connect(Btn_Form_Speichern, &QPushButton::clicked, this, [this] { Btn_Form_SpeichernClick(); });
    connect(Btn_Formel_Text, &QPushButton::clicked, this, [this] { Btn_Formel_TextClick(); });
    connect(Btn_Def, &QPushButton::clicked, this, [this] { Btn_DefClick(); });
    connect(Btn_Aendern, &QPushButton::clicked, this, [this] { Btn_AendernClick(); });
    connect(Btn_Var_Loeschen, &QPushButton::clicked, this, [this] { Btn_Var_LoeschenClick(); });
    ConnectListClick(Lb_Formel, this, [this] { Lb_FormelClick(); });
    ConnectListClick(Lb_Variable, this, [this] { Lb_VariableClick(); });
    connect(Lb_Variable, &QListWidget::itemDoubleClicked, this, [this] { Lb_VariableDblClick(); });
    // textEdited fires only on the user's typing, not on setText, so Ed_FormelKeyPress can rewrite
    // the text without being called again by its own change.
    connect(Ed_Formel, &QLineEdit::textEdited, this, [this] { Ed_FormelKeyPress(); });
    SelectAllOnEntry({Ed_Links});
}

void TFormulaLibraryWindow::BuildMenus() {
    // The first four entries (New, Open, Save as, separator) are the FixedFileItems that
    // FillRecentItems keeps; the Exit action is not added here but appended by FillRecentItems
    // after the recent entries.
    M_Datei = new QMenu(this);
    M_Datei->setObjectName(QStringLiteral("M_Datei"));
    M_Neu = M_Datei->addAction(QStringLiteral("&New"), this, [this] { M_NeuClick(); });
    ffnen1 = M_Datei->addAction(QStringLiteral("&Open"), this, [this] { ffnen1Click(); });
    Speichernunter1 = M_Datei->addAction(QStringLiteral("Save as ..."), this, [this] { Speichernunter1Click(); });
    M_Datei->addSeparator();
    Beenden1 = new QAction(QStringLiteral("&Exit"), this);
    connect(Beenden1, &QAction::triggered, this, [this] { Close(); });
    // Each menu is attached only when the window has a menu item of that caption; otherwise its
    // actions stay unreachable from the menu bar.
    if (QAction* item = MenuItem(QStringLiteral("&File"))) item->setMenu(M_Datei);

    M_Formel = new QMenu(this);
    Formeldefinieren1 = M_Formel->addAction(QStringLiteral("Define formula"), this, [this] { Btn_Def_FormelClick(); });
    // The menu item does what the button "&Edit" does.
    Formelbearbeiten1 = M_Formel->addAction(QStringLiteral("Edit formula"), this,
                                            [this] { Btn_BearbeitenClick(CalcSender::EditOrList); });
    Formellschen1 = M_Formel->addAction(QStringLiteral("Delete formula"), this, [this] { Btn_Form_LoeschenClick(); });
    Formelspeichern1 = M_Formel->addAction(QStringLiteral("Save formula"), this, [this] { Btn_Form_SpeichernClick(); });
    M_Formel->addSeparator();
    Formelbezeichnung1 =
        M_Formel->addAction(QStringLiteral("F&ormula designation"), this, [this] { Btn_Formel_TextClick(); });
    if (QAction* item = MenuItem(QStringLiteral("&Formula"))) item->setMenu(M_Formel);

    M_Variable = new QMenu(this);
    Variabledefinieren1 = M_Variable->addAction(QStringLiteral("Define variable"), this, [this] { Btn_DefClick(); });
    Variablendern1 = M_Variable->addAction(QStringLiteral("Change variable"), this, [this] { Btn_AendernClick(); });
    Variablelschen1 =
        M_Variable->addAction(QStringLiteral("Delete variable"), this, [this] { Btn_Var_LoeschenClick(); });
    if (QAction* item = MenuItem(QStringLiteral("&Variable"))) item->setMenu(M_Variable);

    Einstellungen1 = MenuItem(QStringLiteral("&Options"));
    if (Einstellungen1) connect(Einstellungen1, &QAction::triggered, this, [this] { Einstellungen1Click(); });

    M_Beispiele = new QMenu(this);
    BeispieldateiMathematik1 = M_Beispiele->addAction(QStringLiteral("Load example file Mathematics"), this,
                                                      [this] { BeispieldateiMathematik1Click(); });
    BeispieldateiPhysik1 = M_Beispiele->addAction(QStringLiteral("Load example file Physics"), this,
                                                  [this] { BeispieldateiPhysik1Click(); });
    if (QAction* item = MenuItem(QStringLiteral("&Examples"))) item->setMenu(M_Beispiele);

    // The two print actions and a separator go before the first entry of the print menu; when that
    // menu has no entry, the null pointer makes insertAction append them.
    if (Drucken1) {
        QAction* first = Drucken1->actions().value(0);
        Formelausdrucken1 = new QAction(QStringLiteral("Print formulae"), this);
        connect(Formelausdrucken1, &QAction::triggered, this, [this] { Formelausdrucken1Click(); });
        Variablenausdrucken1 = new QAction(QStringLiteral("Print variables"), this);
        connect(Variablenausdrucken1, &QAction::triggered, this, [this] { Variablenausdrucken1Click(); });
        Drucken1->insertAction(first, Formelausdrucken1);
        Drucken1->insertAction(first, Variablenausdrucken1);
        Drucken1->insertSeparator(first);
    }

    PopupMenu2 = new QMenu(this);
    // The caption is empty here; PopupMenu2Popup writes the selected formula's designation into it
    // each time before the menu shows.
    M_Text = PopupMenu2->addAction(QString(), this, [this] { Btn_Formel_TextClick(); });
    PopupMenu2->addSeparator();
    Bearbeiten1 =
        PopupMenu2->addAction(QStringLiteral("Edit"), this, [this] { Btn_BearbeitenClick(CalcSender::EditOrList); });
    Lschen1 = PopupMenu2->addAction(QStringLiteral("Delete"), this, [this] { Btn_Form_LoeschenClick(); });
    // PopupMenu2Popup runs first, so the items' visibility and the designation caption match the
    // list as it is at the moment of the click.
    connect(Lb_Formel, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu2Popup();
        PopupMenu2->popup(Lb_Formel->viewport()->mapToGlobal(at));
    });

    PopupMenu3 = new QMenu(this);
    Speichern1 = PopupMenu3->addAction(QStringLiteral("Save"), this, [this] { Btn_Form_SpeichernClick(); });
    connect(Ed_Formel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(Ed_Formel->mapToGlobal(at)); });
}

void TFormulaLibraryWindow::FormCreate() {
    FrameCreate();
    // The current library is the first recent slot, and the default library when that slot is
    // blank; normalising adds ".fmv", so "Work" becomes "Work.fmv".
    LibraryFileName = IniReadFileName(GlobalIni, LibrarySection, RecentKey.arg(1));
    if (LibraryFileName.trimmed().isEmpty()) LibraryFileName = DefaultLibraryName();
    LibraryFileName = NormalizedLibraryName(LibraryFileName);
    SetLibraryCaption();
    // Opening never writes: a library that cannot be read whole gets the message Open gives and stays as it is
    // on disk. One none of whose files exists yet is new: the first change writes all five.
    if (LibraryFilesPresent(LibraryFileName)) {
        // A failed read leaves library_ empty and marks it unread, so the first change goes to
        // "Save as" instead of overwriting the damaged files.
        unreadLibrary_ = !LoadLibraryFiles(LibraryFileName, library_);
    } else {
        ShowFileMessage(MissingLibraryFileText(LibraryFileName, LibraryFileName));
        // When no file of the set exists the library counts as new and the first change writes all
        // five. When only some exist it counts as unread, like a damaged one.
        unreadLibrary_ = AnyLibraryFileExists(LibraryFileName);
    }
    ShowLibrary();
    BuildRecentMenu();
    ApplyDisplayLayout(StoredDisplayLayout());
    const bool formulas = !library_.Formulas.isEmpty();
    const bool variables = !library_.Variables.isEmpty();
    // The buttons that need a stored formula or variable start enabled only when the library holds
    // one.
    SetControlsEnabled({Btn_Bearbeiten, Btn_Form_Loeschen, Btn_Formel_Text}, {nullptr}, formulas);
    SetControlsEnabled({Btn_Aendern, Btn_Var_Loeschen}, {nullptr}, variables);
}

// Runs on every activation but resets the fields only the first time; the list extents are renewed
// each time.
void TFormulaLibraryWindow::FormActivate() {
    // The display is reset when the window opens, not after each message box: typed text stays.
    if (!activated_) {
        activated_ = true;
        ResetLibraryDisplay();
    }
    RenewListExtents();
}

// Writes all RecentLibraryCount slots, with value() giving an empty text for each slot
// recentSlots_ lacks, before the window is released.
void TFormulaLibraryWindow::FormClose() {
    IniUpdate update(GlobalIni);
    for (int n = 1; n <= RecentLibraryCount; ++n)
        IniWriteFileName(GlobalIni, LibrarySection, RecentKey.arg(n), recentSlots_.value(n - 1));
    ReleaseForm(this, FormulaLibraryWindow);
}

// Only Ed_Formel's focus-out matters here; every event is still passed on to TRefForm.
bool TFormulaLibraryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Ed_Formel && event->type() == QEvent::FocusOut) {
        // ActiveWindowFocusReason means the window itself lost activation, for example to a
        // message box, and PopupFocusReason means a menu opened; in both cases the result stays
        // shown.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the expression for another control of the window, not for a menu or another window.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Ed_FormelExit();
    }
    return TRefForm::eventFilter(watched, event);
}

// ---- lists and display

void TFormulaLibraryWindow::ShowLibrary() {
    // Rows of the five lists match library_ index for index; every handler that takes a list row
    // as an index into library_ depends on this redraw after each change.
    QStringList names, values, texts, formulas, designations;
    for (const FormulaVariable& v : library_.Variables) {
        names << v.Name;
        values << v.Value;
        texts << v.Text;
    }
    for (const FormulaRecord& f : library_.Formulas) {
        formulas << f.Formula;
        designations << f.Designation;
    }
    FillList(Lb_Variable, names);
    FillList(Lb_Wert, values);
    FillList(Lb_Variable_Text, texts);
    FillList(Lb_Formel, formulas);
    FillList(Lb_Formel_Text, designations);
}

// Blocking the signals selects the row without running Lb_FormelClick, so selecting from code
// never starts a calculation.
void TFormulaLibraryWindow::SelectFormula(int row) {
    const QSignalBlocker block(Lb_Formel);
    Lb_Formel->setCurrentRow(row);
}

void TFormulaLibraryWindow::SelectVariable(int row) {
    const QSignalBlocker block(Lb_Variable);
    Lb_Variable->setCurrentRow(row);
}

// -1 when no row is selected; with single selection the first selected item is the only one.
int TFormulaLibraryWindow::SelectedFormula() const {
    const QList<QListWidgetItem*> items = Lb_Formel->selectedItems();
    return items.isEmpty() ? -1 : Lb_Formel->row(items.first());
}

int TFormulaLibraryWindow::SelectedVariable() const {
    const QList<QListWidgetItem*> items = Lb_Variable->selectedItems();
    return items.isEmpty() ? -1 : Lb_Variable->row(items.first());
}

void TFormulaLibraryWindow::ShowVariableLabels(int index) {
    // An index of -1, as SelectedVariable gives with no selection, leaves the labels as they were.
    if (index < 0 || index >= library_.Variables.size()) return;
    const FormulaVariable& v = library_.Variables[index];
    // For example, a variable A with value "2,5" shows as "A = 2,5".
    Lbl_Wert->setText(v.Name + QStringLiteral(" = ") + v.Value);
    Lbl_Text->setText(DesignationText(v.Text));
}

// Selects the first formula and first variable when there are any, shows their texts, and clears
// all four fields of the formula and result groups.
void TFormulaLibraryWindow::ResetLibraryDisplay() {
    if (!library_.Formulas.isEmpty()) {
        SelectFormula(0);
        Lbl_Text_Unten->setText(Designation + DesignationText(library_.Formulas[0].Designation));
    } else {
        Lbl_Text_Unten->clear();
    }
    if (!library_.Variables.isEmpty()) {
        SelectVariable(0);
        ShowVariableLabels(0);
    } else {
        Lbl_Wert->clear();
        Lbl_Text->clear();
    }
    Ed_Formel->clear();
    Ed_Erg->clear();
    Ed_Links->clear();
    Lbl_Links->clear();
}

// The buttons that act on a selected row follow whether the library holds any formulas or
// variables; the first row of each is selected without a click handler running.
void TFormulaLibraryWindow::UpdateFormulaButtons() {
    const bool formulas = !library_.Formulas.isEmpty();
    if (formulas) SelectFormula(0);
    SetControlsEnabled({Btn_Form_Loeschen, Btn_Formel_Text, Btn_Bearbeiten, Btn_Def_Formel}, {nullptr}, formulas);
    const bool variables = !library_.Variables.isEmpty();
    if (variables) SelectVariable(0);
    SetControlsEnabled({Btn_Var_Loeschen, Btn_Aendern}, {nullptr}, variables);
}

void TFormulaLibraryWindow::RenewListExtents() {
    SetListBoxExtentNarrow(true, {Lb_Formel});
    SetListBoxExtent(true, {Lb_Formel_Text, Lb_Variable, Lb_Wert, Lb_Variable_Text});
}

void TFormulaLibraryWindow::SetLibraryCaption() {
    setWindowTitle(QStringLiteral(" Formula library   [ ") + QFileInfo(LibraryFileName).fileName() +
                   QStringLiteral(" ]"));
}

void TFormulaLibraryWindow::ApplyDisplayLayout(int layout, bool fromOptions) {
    // layout_ is set only for numbers from 0 to LayoutCount - 1; any other number leaves the
    // window and layout_ as they were.
    if (layout < 0 || layout >= LayoutCount) return; // any other number: as designed
    layout_ = layout;
    // Every case starts from everything visible and hides only what it drops, so switching from
    // one layout to another leaves nothing hidden from the previous one.
    SetLabelsVisible(true, {Gb_Links, Gb_Rechts, Lbl_1, Lbl_2, Lbl_3, Lbl_4, Lbl_5, Lb_Formel, Lb_Formel_Text,
                            Lb_Variable, Lb_Wert, Lb_Variable_Text, Btn_Def, Btn_Aendern, Btn_Var_Loeschen});
    // Layouts 1 to 5 use this left edge for the variable buttons; layout 6 places them at 305 in
    // both cases.
    const int buttons = fromOptions ? OptionsVariableButtonsLeft : VariableButtonsLeft;
    const auto variableButtons = [this](int left) {
        for (QWidget* b : {Btn_Def, Btn_Aendern, Btn_Var_Loeschen})
            SetLeft(b, left);
    };
    const auto rightGroup = [this, fromOptions](int left, int width) {
        // The options dialog places the group a little further right and narrower.
        Gb_Rechts->setGeometry(fromOptions ? 450 : left, Gb_Rechts->y(), fromOptions ? 298 : width,
                               Gb_Rechts->height());
    };
    switch (layout) {
    case 0:
        SetLabelsVisible(false, {Gb_Rechts, Lbl_2, Lb_Formel_Text});
        SetWidth(Gb_Links, 739);
        SetWidth(Lb_Formel, 665);
        SetLeft(Lb_Formel_Text, 352);
        SetWidth(Lb_Formel_Text, 103);
        SetLeft(Lbl_2, 352);
        SetLeft(Lbl_4, 112);
        break;
    case 1:
        SetLabelsVisible(false, {Gb_Rechts});
        SetWidth(Gb_Links, 739);
        SetWidth(Lb_Formel, 465);
        SetLeft(Lb_Formel_Text, 584);
        SetWidth(Lb_Formel_Text, 145);
        SetLeft(Lbl_2, 624);
        variableButtons(buttons);
        SetLeft(Lbl_4, 112);
        break;
    case 2:
        SetLabelsVisible(false, {Lb_Formel_Text, Lbl_2, Lb_Variable_Text, Lb_Wert, Lbl_4, Lbl_5});
        SetWidth(Gb_Links, 425);
        SetWidth(Lb_Formel, 309);
        rightGroup(447, 308);
        SetWidth(Lb_Variable, 185);
        variableButtons(buttons);
        SetLeft(Lb_Formel_Text, 352);
        SetWidth(Lb_Formel_Text, 103);
        SetLeft(Lbl_4, 112);
        SetLeft(Lbl_2, 352);
        break;
    case 3:
    case 4:
    case 5:
        if (layout == 3) SetLabelsVisible(false, {Lb_Variable_Text, Lb_Wert, Lbl_4, Lbl_5});
        if (layout == 4) SetLabelsVisible(false, {Lb_Variable_Text, Lbl_5});
        if (layout == 5) SetLabelsVisible(false, {Lb_Wert, Lbl_5});
        SetWidth(Lb_Formel, 200);
        SetLeft(Lb_Formel_Text, 312);
        SetWidth(Lb_Formel_Text, 103);
        rightGroup(447, 308);
        // The formula group ends before the variables' group, whose texts its frame would cross.
        SetWidth(Gb_Links, Gb_Rechts->x() - Gb_Links->x() - GroupSpacing);
        SetWidth(Lb_Variable, 185);
        variableButtons(buttons);
        SetLeft(Lbl_4, 112);
        SetLeft(Lbl_2, 352);
        if (layout == 3) break;
        // Layouts 4 and 5 then widen the formula group to 465 and move the variables' group to
        // 477, so the two overlap and the later group is drawn over the earlier one.
        SetWidth(Gb_Links, 465);
        SetWidth(Lb_Formel, 240);
        SetLeft(Lb_Formel_Text, 352);
        SetLeft(Gb_Rechts, 477);
        SetWidth(Lb_Variable, 93);
        // Layout 4 keeps the value column under "Value"; layout 5 moves the designation column
        // into its place under the header "Text".
        if (layout == 4) {
            SetLeft(Lb_Wert, 112);
            SetWidth(Lb_Wert, 90);
            Lbl_4->setText(QStringLiteral("Value"));
        } else {
            SetLeft(Lb_Variable_Text, 112);
            Lbl_4->setText(QStringLiteral("Text"));
        }
        break;
    case 6:
        SetLabelsVisible(false, {Lb_Formel_Text, Lbl_2, Lb_Variable_Text, Lbl_5});
        SetWidth(Gb_Links, 370);
        SetWidth(Lb_Formel, 254);
        Gb_Rechts->setGeometry(385, Gb_Rechts->y(), 402, Gb_Rechts->height());
        SetLeft(Lb_Variable, 12);
        SetWidth(Lb_Variable, 136);
        SetLeft(Lb_Wert, 156);
        SetWidth(Lb_Wert, 136);
        variableButtons(305);
        Lbl_4->setText(QStringLiteral("Value"));
        SetLeft(Lbl_4, 154);
        SetLeft(Lb_Formel_Text, 352);
        SetWidth(Lb_Formel_Text, 103);
        SetLeft(Lbl_2, 352);
        break;
    default:
        break;
    }
    // Lbl_4's text may have changed between "Value" and "Text", so it is resized to its text.
    Lbl_4->adjustSize();
}

// ---- calculation

void TFormulaLibraryWindow::Btn_BerechnenClick(CalcSender sender) {
    // The variable selection goes back to its first row, without a click handler running, before
    // the expression is calculated with the current variables and the RAD box's angle unit.
    if (!library_.Variables.isEmpty()) SelectVariable(0);
    const QString expression = Ed_Formel->text().trimmed();
    const FormulaResult r = CalculateFormula(expression, library_.Variables, Chb_rad->isChecked());
    Edit1->setText(r.Substituted);
    Ed_Erg->show();
    // Edit and list clicks calculate quietly: a failing formula shows ConstantNotDefined in the
    // result field and no message box.
    const bool quiet = sender == CalcSender::EditOrList;
    switch (r.Status) {
    case FormulaStatus::Empty:
    case FormulaStatus::Incorrect:
        if (quiet) {
            ShowWholeText(Ed_Erg, ConstantNotDefined, resultFont_);
        } else {
            // An empty formula and an incorrect one differ only by a leading blank; the message
            // names the reason when the calculation gave one.
            ShowWholeText(Ed_Erg,
                          r.Status == FormulaStatus::Empty ? QStringLiteral("Error in formula !")
                                                           : QStringLiteral(" Error in formula !"),
                          resultFont_);
            ShowMsgWith(10, {}, r.Reason.isEmpty() ? QStringList() : QStringList{r.Reason}, mtError);
        }
        break;
    case FormulaStatus::MathError:
        ShowWholeText(Ed_Erg, QStringLiteral("ERROR"), resultFont_);
        break;
    case FormulaStatus::Ok: {
        // An example shows its first formula on the label while the box may still be visible, so
        // the example always takes the label's left side.
        const bool fromBox = !Ed_Links->isHidden() && sender != CalcSender::Example;
        const QString left = fromBox ? Ed_Links->Text().trimmed() : Lbl_Links->text();
        // For example, the left side "F" and a value of 12 give "F = 12" in the result field.
        ShowWholeText(Ed_Erg, left + QStringLiteral(" = ") + GeneralText(r.Value, ResultPrecision125), resultFont_);
        break;
    }
    }
}

// ---- formulas

void TFormulaLibraryWindow::Btn_Def_FormelClick() {
    // Starts a new formula: the typing box replaces the label, and the left side, expression and
    // result are cleared.
    Ed_Links->clear();
    Ed_Erg->clear();
    Ed_Formel->clear();
    Ed_Links->show();
    Lbl_Links->hide();
}

// Like Btn_Def_FormelClick, but it also clears the designation line and the variable labels and
// leaves Ed_Links' text as it is.
void TFormulaLibraryWindow::PrepareNewFormula() {
    Ed_Links->show();
    Lbl_Links->hide();
    Ed_Erg->clear();
    Ed_Formel->clear();
    Lbl_Text_Unten->clear();
    Lbl_Text->clear();
    Lbl_Wert->clear();
}

void TFormulaLibraryWindow::Btn_Form_SpeichernClick() {
    // The variable list goes back to its first row, as it does before a calculation.
    if (!library_.Variables.isEmpty()) SelectVariable(0);
    // Nothing is stored when FieldTextsStorable rejects the left side or the expression.
    if (!FieldTextsStorable({Ed_Links, Ed_Formel})) return;
    const QString expression = Ed_Formel->text().trimmed();
    // Empty and incorrect formulas are refused alike, with one error message.
    if (CheckLibraryFormula(expression, library_.Variables) != FormulaStatus::Ok) {
        ShowMsg(10, {}, mtError, 0);
        return;
    }
    // The left side shown: the box while it is shown, else the label of a stored formula.
    QString left = (!Ed_Links->isHidden() ? Ed_Links->Text() : Lbl_Links->text()).trimmed();
    // A formula saved without a left side is stored as "Y = ...".
    if (left.isEmpty()) left = QStringLiteral("Y");
    // A formula with the same left side and expression, compared trimmed and without regard to
    // case, is not stored twice.
    if (FormulaAlreadySaved(library_.Formulas, left, expression)) {
        ShowMsg(11, {}, mtInformation, 0);
        return;
    }
    // A new formula is appended with a single blank as designation, the header's mark for "none";
    // editing a stored formula and saving it therefore adds a record and keeps the old one.
    library_.Formulas.append({FormulaItem(left, expression), QStringLiteral(" ")});
    ShowLibrary();
    SetControlsEnabled({Btn_Bearbeiten, Btn_Form_Loeschen, Btn_Formel_Text}, {nullptr}, true);
    SelectFormula(int(library_.Formulas.size()) - 1);
    // The line under the list speaks of the formula just saved.
    Lbl_Text_Unten->setText(Designation + DesignationText(library_.Formulas.last().Designation));
    // SaveChanges writes the change right away, or asks for a new name when the library was never
    // read whole.
    SaveChanges();
    SetListBoxExtentNarrow(true, {Lb_Formel});
}

void TFormulaLibraryWindow::Btn_Form_LoeschenClick() {
    const int i = SelectedFormula();
    if (i < 0) return;
    // Answering No keeps the row selected.
    if (AskMsg(28, {}, mtConfirmation, mbYes | mbNo, 0) == mrYes) {
        library_.Formulas.removeAt(i);
        ShowLibrary();
        // The row above the deleted one is selected: deleting row 2 of 3 selects row 1, and
        // deleting row 0 selects the new row 0.
        if (!library_.Formulas.isEmpty()) SelectFormula(i > 0 ? i - 1 : 0);
    } else {
        SelectFormula(i);
    }
    const bool formulas = !library_.Formulas.isEmpty();
    SetControlsEnabled({Btn_Bearbeiten, Btn_Form_Loeschen, Btn_Formel_Text}, {nullptr}, formulas);
    const int selected = SelectedFormula();
    if (!formulas)
        Lbl_Text_Unten->clear();
    else if (selected >= 0)
        Lbl_Text_Unten->setText(Designation + DesignationText(library_.Formulas[selected].Designation));
    SaveChanges();
    SetListBoxExtentNarrow(true, {Lb_Formel});
}

// Shows the stored formula with its left side on the label, calculates it quietly, and then shows
// its designation under the list.
void TFormulaLibraryWindow::Lb_FormelClick() {
    const int i = SelectedFormula();
    if (i < 0) return;
    QString left;
    QString expression;
    // The stored text is split at its first "=", so "F = M*A" gives "F" and "M*A".
    SplitFormulaItem(library_.Formulas[i].Formula, left, expression);
    Ed_Links->hide();
    Lbl_Links->show();
    Ed_Formel->setText(expression);
    Lbl_Links->setText(left);
    Btn_BerechnenClick(CalcSender::EditOrList);
    Lbl_Text_Unten->setText(Designation + DesignationText(library_.Formulas[i].Designation));
}

// Shows the first formula when none is selected. Box and label both show the left side, so a
// changed left side can be saved as a further formula.
void TFormulaLibraryWindow::Btn_BearbeitenClick(CalcSender sender) {
    if (!library_.Formulas.isEmpty() && SelectedFormula() < 0) SelectFormula(0);
    const int i = SelectedFormula();
    if (i < 0) return;
    QString left;
    QString expression;
    SplitFormulaItem(library_.Formulas[i].Formula, left, expression);
    Ed_Links->show();
    Lbl_Links->show();
    Ed_Formel->setText(expression);
    Lbl_Links->setText(left);
    Ed_Links->SetText(left);
    Btn_BerechnenClick(sender);
}

// Opens the designation window modally for the selected formula and writes the library once it
// closes.
void TFormulaLibraryWindow::Btn_Formel_TextClick() {
    if (SelectedFormula() < 0) return;
    SetStatus(QStringLiteral(" Edit formula text"));
    EnsureForm(FormulaDesignationWindow);
    ShowForm(FormulaDesignationWindow, 1);
    SetStatus(QString());
    SaveChanges();
    SetListBoxExtent(true, {Lb_Formel_Text});
}

// An index out of range changes nothing. Otherwise the designation and its list row change, and
// only the designations file is written unless SaveChanges needs the whole set.
void TFormulaLibraryWindow::SetFormulaDesignation(int index, const QString& designation) {
    if (index < 0 || index >= library_.Formulas.size()) return;
    library_.Formulas[index].Designation = designation;
    Lb_Formel_Text->item(index)->setText(library_.Formulas[index].Designation);
    SaveChanges({LibraryFileKind::Designations});
}

// Without formulas every item of the menu is hidden, so a right click shows nothing useful.
void TFormulaLibraryWindow::PopupMenu2Popup() {
    const bool formulas = !library_.Formulas.isEmpty();
    for (QAction* item : PopupMenu2->actions())
        item->setVisible(formulas);
    const int i = SelectedFormula();
    const QString designation = i >= 0 ? library_.Formulas[i].Designation : QString();
    // For example, a formula whose designation is "Force" gives the item "Text:  Force".
    M_Text->setText(QStringLiteral("Text:  ") + EscapeMnemonic(DesignationText(designation)));
}

// For example, "a,5" typed while the point is the decimal sign becomes "A.5".
void TFormulaLibraryWindow::Ed_FormelKeyPress() {
    // Capitals only; a typed comma is the decimal point when the point is the decimal sign.
    QString text = Ed_Formel->text().toUpper();
    if (!DecimalComma) text.replace(u',', u'.');
    // When nothing changed, setText is skipped, since it would move the cursor to the end of the
    // text.
    if (text == Ed_Formel->text()) return;
    const int cursor = Ed_Formel->cursorPosition();
    Ed_Formel->setText(text);
    Ed_Formel->setCursorPosition(cursor);
}

// Clears the result when the expression loses the focus to another control of the window, as
// eventFilter decides.
void TFormulaLibraryWindow::Ed_FormelExit() {
    Ed_Erg->clear();
}

// ---- variables

void TFormulaLibraryWindow::Lb_VariableClick() {
    ShowVariableLabels(SelectedVariable());
}

void TFormulaLibraryWindow::Lb_VariableDblClick() {
    const int i = SelectedVariable();
    if (i < 0) return;
    const QString expression = Ed_Formel->text().trimmed();
    // The trimmed name is appended only after one of the AppendAfter characters or into an empty
    // expression; any other ending leaves the expression unchanged.
    if (expression.isEmpty() || AppendAfter.contains(expression.back()))
        Ed_Formel->setText(expression + library_.Variables[i].Name.trimmed());
}

// Puts the variable at its sorted place, redraws the lists and selects and shows it; it does not
// write the library, and Btn_DefClick saves once the definition window closes.
int TFormulaLibraryWindow::AddVariable(const FormulaVariable& variable) {
    const int index = InsertVariable(library_.Variables, variable);
    ShowLibrary();
    SelectVariable(index);
    ShowVariableLabels(index);
    return index;
}

void TFormulaLibraryWindow::ChangeVariable(int index, const QString& value, const QString& text) {
    // An index out of range changes nothing; the name stays, so the variable keeps its sorted
    // place.
    if (index < 0 || index >= library_.Variables.size()) return;
    library_.Variables[index].Value = value;
    library_.Variables[index].Text = text;
    ShowLibrary();
    SelectVariable(index);
    ShowVariableLabels(index);
}

void TFormulaLibraryWindow::Btn_DefClick() {
    // The flag is true only while the modal definition window is open; afterwards the change
    // buttons follow whether any variable exists and the library is written.
    DefineNewVariable = true;
    SetStatus(QStringLiteral(" Definition of variables"));
    EnsureForm(VariableDefinitionWindow);
    ShowForm(VariableDefinitionWindow, 1);
    SetStatus(QString());
    DefineNewVariable = false;
    SetControlsEnabled({Btn_Aendern, Btn_Var_Loeschen}, {nullptr}, !library_.Variables.isEmpty());
    SaveChanges();
    SetListBoxExtent(true, {Lb_Variable, Lb_Wert, Lb_Variable_Text});
}

void TFormulaLibraryWindow::Btn_AendernClick() {
    // Only a selected variable can be changed; the same definition window opens with
    // DefineNewVariable false.
    if (SelectedVariable() < 0) return;
    DefineNewVariable = false;
    SetStatus(QStringLiteral(" Value exchange of a self-defined variable"));
    EnsureForm(VariableDefinitionWindow);
    ShowForm(VariableDefinitionWindow, 1);
    SetStatus(QString());
    SaveChanges();
    SetListBoxExtent(true, {Lb_Variable, Lb_Wert, Lb_Variable_Text});
}

void TFormulaLibraryWindow::Btn_Var_LoeschenClick() {
    const int i = SelectedVariable();
    if (i < 0) return;
    const QString name = library_.Variables[i].Name.trimmed();
    if (AskMsg(24, {name}, mtConfirmation, mbYes | mbNo, 0) == mrYes) {
        // The second question comes only when a formula uses the variable; answering it with No
        // keeps those formulas while the variable goes.
        if (AnyFormulaUses(library_.Formulas, name) && AskMsg(25, {}, mtConfirmation, mbYes | mbNo, 0) == mrYes)
            DeleteFormulasUsing(library_.Formulas, name);
        library_.Variables.removeAt(i);
        ShowLibrary();
        if (!library_.Variables.isEmpty()) {
            // The row above the deleted one is selected, or row 0 when the first one went.
            const int selected = i > 0 ? i - 1 : 0;
            SelectVariable(selected);
            ShowVariableLabels(selected);
        }
    }
    const bool variables = !library_.Variables.isEmpty();
    SetControlsEnabled({Btn_Aendern, Btn_Var_Loeschen}, {nullptr}, variables);
    if (!variables) {
        Lbl_Wert->clear();
        Lbl_Text->clear();
    }
    const bool formulas = !library_.Formulas.isEmpty();
    SetControlsEnabled({Btn_Bearbeiten, Btn_Form_Loeschen, Btn_Formel_Text}, {nullptr}, formulas);
    // Whatever happened, the formula selection and the designation line go back to the first
    // formula, since formulas may have been deleted with the variable.
    if (formulas) {
        SelectFormula(0);
        Lbl_Text_Unten->setText(Designation + DesignationText(library_.Formulas[0].Designation));
    } else {
        Lbl_Text_Unten->clear();
    }
    SaveChanges();
    SetListBoxExtent(true, {Lb_Variable, Lb_Wert, Lb_Variable_Text});
}

// ---- options and printing

void TFormulaLibraryWindow::Einstellungen1Click() {
    // The options window is modal; once it closes the list extents are renewed for whatever layout
    // or fonts it left.
    SetStatus(QStringLiteral(" Options formula library"));
    EnsureForm(FormulaOptionsWindow);
    ShowForm(FormulaOptionsWindow, 1);
    SetStatus(QString());
    RenewListExtents();
}

void TFormulaLibraryWindow::Formelausdrucken1Click() {
    // The print request is reset and then filled with the list texts as shown, one column per
    // list, before the preview opens.
    PrintRequest = PrintJobRequest{};
    PrintRequest.Job = PrintJobFormulas;
    PrintRequest.Column1 = Items(Lb_Formel);
    PrintRequest.Column2 = Items(Lb_Formel_Text);
    EnsurePrintForm(ListPrinterWindow, PrintJobFormulas);
    if (ListPrinterWindow) PreviewReport(ListPrinterWindow, ListPrinterWindow->Rep1);
}

void TFormulaLibraryWindow::Variablenausdrucken1Click() {
    PrintRequest = PrintJobRequest{};
    PrintRequest.Job = PrintJobVariables;
    PrintRequest.Column1 = Items(Lb_Variable);
    PrintRequest.Column2 = Items(Lb_Wert);
    PrintRequest.Column3 = Items(Lb_Variable_Text);
    EnsurePrintForm(ListPrinterWindow, PrintJobVariables);
    if (ListPrinterWindow) PreviewReport(ListPrinterWindow, ListPrinterWindow->Rep1);
}

// ---- files

bool TFormulaLibraryWindow::SaveFormulaLibrary(const QString& fileName) {
    // Writes the whole library_ under fileName and makes it the first recent library only when
    // every file was written.
    if (!SaveFormulaLibrary(fileName, library_)) return false;
    UpdateRecentList(fileName);
    return true;
}

bool TFormulaLibraryWindow::SaveChanges(const QList<LibraryFileKind>& kinds) {
    // A library that was never read whole is not written over its damaged files; "Save as" must
    // succeed first, and until it does the change counts as unsaved.
    if (unreadLibrary_) {
        Speichernunter1Click();
        unsaved_ = unreadLibrary_;
        return !unsaved_;
    }
    // After a failed write, or for a library not yet on disk, the whole set: one file alone would not agree.
    const bool whole = unsaved_ || !LibraryFilesPresent(LibraryFileName);
    unsaved_ = !SaveFormulaLibrary(
        LibraryFileName, library_,
        whole ? QList<LibraryFileKind>(std::begin(LibraryFileKinds), std::end(LibraryFileKinds)) : kinds);
    if (unsaved_) return false;
    UpdateRecentList(LibraryFileName);
    return true;
}

bool TFormulaLibraryWindow::SaveFormulaLibrary(const QString& fileName, const FormulaLibraryData& data,
                                               const QList<LibraryFileKind>& kinds) {
    // A names file that is a link to a file without ".fmv" is refused before anything is written,
    // with the library named in the message.
    if (const QString refusal = LibrarySetRefusal(fileName); !refusal.isEmpty()) {
        ShowMessage(FileWriteFailedText(NormalizedLibraryName(fileName), refusal));
        return false;
    }
    QString refusal;
    QString refusedFile;
    if (SaveLibraryFiles(fileName, data, kinds, &refusal, &refusedFile)) return true;
    // A text that cannot be a line of the files is reported with the file it would have gone into.
    if (!refusal.isEmpty()) {
        ShowMessage(FileWriteFailedText(refusedFile, refusal));
        return false;
    }
    // The file of the set that failed is named, not only the library.
    const QString failed = LastFailedFileName();
    ShowMessage(FileWriteFailedText(failed.isEmpty() ? NormalizedLibraryName(fileName) : failed));
    return false;
}

bool TFormulaLibraryWindow::ChangesSettled() {
    // True when nothing is unsaved, when the user declines to save, or when the save succeeds;
    // only a failed save the user asked for returns false.
    return !unsaved_ || AskMsg(MsgLibraryChanged, {LibraryFileName}, mtConfirmation, mbYes | mbNo, 0) != mrYes ||
           SaveChanges();
}

void TFormulaLibraryWindow::done(int result) {
    // A save given up keeps the window open.
    if (!ChangesSettled()) return;
    TRefForm::done(result);
}

bool TFormulaLibraryWindow::LoadFormulaLibrary(const QString& fileName) {
    // Read into a new library: when its names cannot be read the current library stays as it is.
    FormulaLibraryData loaded;
    // Reading into a new object keeps library_ as it was when reading fails.
    if (!LoadLibraryFiles(fileName, loaded)) return false;
    // Loading clears both flags and makes the name the first recent library, but does not set
    // LibraryFileName; OpenLibrary and LoadExample do that after it succeeds.
    library_ = loaded;
    unreadLibrary_ = false;
    unsaved_ = false;
    ShowLibrary();
    UpdateRecentList(fileName);
    UpdateFormulaButtons();
    ResetLibraryDisplay();
    RenewListExtents();
    return true;
}

void TFormulaLibraryWindow::BuildRecentMenu() {
    // The slots are read anew from the ini file, one entry per slot, empty or not, so recentSlots_
    // holds RecentLibraryCount entries.
    recentSlots_.clear();
    for (int n = 1; n <= RecentLibraryCount; ++n)
        recentSlots_ << IniReadFileName(GlobalIni, LibrarySection, RecentKey.arg(n));
    FillRecentItems(false);
}

void TFormulaLibraryWindow::UpdateRecentList(const QString& fileName) {
    ::UpdateRecentList(recentSlots_, fileName);
    FillRecentItems(true);
}

void TFormulaLibraryWindow::FillRecentItems(bool separatorAlways) {
    // Everything after the four fixed items is built anew.
    const QList<QAction*> items = M_Datei->actions();
    // Exit is taken out with the recent entries but is kept and appended again last; the other
    // removed actions are deleted later.
    for (int i = FixedFileItems; i < items.size(); ++i) {
        M_Datei->removeAction(items[i]);
        if (items[i] != Beenden1) items[i]->deleteLater();
    }
    RecentItems.clear();
    for (int n = 1; n <= RecentLibraryCount; ++n) {
        const QString path = recentSlots_.value(n - 1);
        if (path.isEmpty()) continue;
        // An entry keeps its slot's number: slots "a.fmv", "", "b.fmv", "" give "&1 a.fmv" and "&3
        // b.fmv".
        QAction* item = M_Datei->addAction(QStringLiteral("&%1 ").arg(n) + EscapeMnemonic(path));
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentLibrary(path); });
        RecentItems << item;
    }
    // At start a separator appears only when there is a recent entry; after an update it always
    // appears before Exit.
    if (separatorAlways || !RecentItems.isEmpty()) M_Datei->addSeparator();
    M_Datei->addAction(Beenden1);
}

void TFormulaLibraryWindow::OpenRecentLibrary(const QString& path) {
    // A recent entry is opened under its own path, which is also the name any message shows.
    if (!ChangesSettled()) return;
    OpenLibrary(path, path);
}

bool TFormulaLibraryWindow::OpenLibrary(const QString& fileName, const QString& chosenName) {
    // Only a whole library is opened, so that a damaged one is neither shown empty nor remembered; the message
    // names the file the user chose.
    if (!LibraryFilesPresent(fileName)) {
        ShowFileMessage(MissingLibraryFileText(fileName, chosenName));
        return false;
    }
    if (!LoadFormulaLibrary(fileName)) return false;
    LibraryFileName = fileName;
    SetLibraryCaption();
    return true;
}

bool TFormulaLibraryWindow::ConfirmOverwrite(const QString& fileName) {
    // A save writes all five files: one question names every one it would replace.
    const QStringList existing = ExistingLibraryFiles(fileName);
    if (existing.isEmpty()) return true;
    return AskMsg(6, {existing.join(QStringLiteral(", "))}, mtWarning, mbYes | mbNo, 0) == mrYes;
}

void TFormulaLibraryWindow::M_NeuClick() {
    // Pending changes are settled first. The new library is written empty and becomes current only
    // when that write succeeds; cancelling or a failed write still clears the formula fields.
    if (!ChangesSettled()) return;
    QString name = FormulaFileDialog(this, QStringLiteral("New formula library file"), true);
    if (!name.isEmpty()) {
        name = NormalizedLibraryName(name);
        // The new library takes over only once its files are written.
        if (ConfirmOverwrite(name) && SaveFormulaLibrary(name, FormulaLibraryData{})) {
            library_ = FormulaLibraryData{};
            unreadLibrary_ = false;
            unsaved_ = false;
            ShowLibrary();
            LibraryFileName = name;
            UpdateRecentList(LibraryFileName);
            SetLibraryCaption();
        }
    }
    PrepareNewFormula();
    UpdateFormulaButtons();
    RenewListExtents();
}

void TFormulaLibraryWindow::ffnen1Click() {
    if (!ChangesSettled()) return;
    const QString name = FormulaFileDialog(this, QStringLiteral("Load formula library file"), false);
    // Opening fails before the buttons are updated; on success or cancel they follow the library
    // shown.
    if (!name.isEmpty() && !OpenLibrary(NormalizedLibraryName(name), name)) return;
    UpdateFormulaButtons();
    RenewListExtents();
}

void TFormulaLibraryWindow::Speichernunter1Click() {
    // Saves library_ under a new name and makes it current; only a completed write clears both
    // flags and changes the title.
    QString name = FormulaFileDialog(this, QStringLiteral("Save formula library file"), true);
    if (name.isEmpty()) return;
    name = NormalizedLibraryName(name);
    if (!ConfirmOverwrite(name) || !SaveFormulaLibrary(name)) return;
    unreadLibrary_ = false;
    unsaved_ = false;
    LibraryFileName = name;
    SetLibraryCaption();
}

void TFormulaLibraryWindow::LoadExample(FormulaExample example, QAction* /*sender*/) {
    const QString path = ExampleFileName(example);
    // The example's files are read first, and the names file must be readable; when that fails
    // nothing changes.
    if (!ChangesSettled() || !LoadFormulaLibrary(path)) return;
    LibraryFileName = path;
    SetLibraryCaption();
    // The example's files get the built-in content again, whatever they held.
    library_ = ExampleLibrary(example);
    ShowLibrary();
    SaveFormulaLibrary(LibraryFileName);
    RenewListExtents();
    ResetLibraryDisplay();
    UpdateFormulaButtons();
    // The first formula is shown as a stored formula and calculated.
    Lbl_Links->setText(ExampleLeft(example));
    Lbl_Links->show();
    Ed_Formel->setText(ExampleExpression(example));
    Btn_BerechnenClick(CalcSender::Example);
    Ed_Links->hide();
}

void TFormulaLibraryWindow::BeispieldateiMathematik1Click() {
    // Both menu items go through LoadExample, which ignores the action it is given.
    LoadExample(FormulaExample::Mathematics, BeispieldateiMathematik1);
}

void TFormulaLibraryWindow::BeispieldateiPhysik1Click() {
    LoadExample(FormulaExample::Physics, BeispieldateiPhysik1);
}
