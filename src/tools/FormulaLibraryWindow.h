#pragma once
// The formula library window: self-defined formulas LEFT = expression with named variables, calculated with the
// variables' values; five parallel lists, seven display layouts, the library files and the recent libraries.
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "reference/RefFrame.h"
#include "tools/FormulaLibrary.h"

class QAction;
class QCheckBox;
class QEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QShowEvent;
class TMaskEdit;

// Full path of the current library's names file (".fmv").
extern QString LibraryFileName;
// True while the variable dialog defines a new variable, false while it changes the selected one.
extern bool DefineNewVariable;

// The open and save dialogs of the window: title, whether it saves; the chosen file or an empty text when the
// dialog was cancelled. Tests replace it.
using FormulaFileDialogFn = std::function<QString(QWidget* parent, const QString& title, bool save)>;
extern FormulaFileDialogFn FormulaFileDialog;
QString ShowFormulaFileDialog(QWidget* parent, const QString& title, bool save);

// The display layouts 0 to 6 of the lists.
constexpr int LayoutCount = 7;
constexpr int DefaultLayout = 2;
// The layout stored in Global.ini [Formeleditor] Darstellung; a value that is no whole number gives the default.
int StoredDisplayLayout();

class TFormulaLibraryWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TFormulaLibraryWindow(QWidget* parent = nullptr);

    // Who asked for a calculation: the result texts differ.
    enum class CalcSender { Button, EditOrList, Example };

    // "Formula" group
    QGroupBox* GroupBox1 = nullptr;
    TMaskEdit* Ed_Links = nullptr;
    QLabel* Lbl_Links = nullptr;
    QLabel* Label1 = nullptr; // "="
    QLineEdit* Ed_Formel = nullptr;
    // "Result" group
    QGroupBox* GroupBox2 = nullptr;
    QFrame* Shape1 = nullptr;
    QLineEdit* Ed_Erg = nullptr;
    QCheckBox* Chb_rad = nullptr;
    QLineEdit* Edit1 = nullptr; // hidden: the text given to the syntax check
    // "Formula administration"
    QGroupBox* Gb_Links = nullptr;
    QLabel* Lbl_1 = nullptr;
    QLabel* Lbl_2 = nullptr;
    QListWidget* Lb_Formel = nullptr;
    QListWidget* Lb_Formel_Text = nullptr;
    QPushButton* Btn_Def_Formel = nullptr;
    QPushButton* Btn_Bearbeiten = nullptr;
    QPushButton* Btn_Form_Loeschen = nullptr;
    QPushButton* Btn_Form_Speichern = nullptr;
    QPushButton* Btn_Formel_Text = nullptr;
    QLabel* Lbl_Text_Unten = nullptr;
    // "Defined variables"
    QGroupBox* Gb_Rechts = nullptr;
    QLabel* Lbl_3 = nullptr;
    QLabel* Lbl_4 = nullptr;
    QLabel* Lbl_5 = nullptr;
    QListWidget* Lb_Variable = nullptr;
    QListWidget* Lb_Wert = nullptr;
    QListWidget* Lb_Variable_Text = nullptr;
    QPushButton* Btn_Def = nullptr;
    QPushButton* Btn_Aendern = nullptr;
    QPushButton* Btn_Var_Loeschen = nullptr;
    QLabel* Label2 = nullptr; // "Value:"
    QLabel* Lbl_Wert = nullptr;
    QLabel* Label3 = nullptr; // "Designation:"
    QLabel* Lbl_Text = nullptr;
    // Bottom panel
    AbPanel* AbPanel1 = nullptr;
    QPushButton* Btn_Berechnen = nullptr;
    QPushButton* Btn_Fertig = nullptr;

    // Menus
    QMenu* M_Datei = nullptr;
    QAction* M_Neu = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    QAction* Beenden1 = nullptr;
    QList<QAction*> RecentItems;
    QMenu* M_Formel = nullptr;
    QAction* Formeldefinieren1 = nullptr;
    QAction* Formelbearbeiten1 = nullptr;
    QAction* Formellschen1 = nullptr;
    QAction* Formelspeichern1 = nullptr;
    QAction* Formelbezeichnung1 = nullptr;
    QMenu* M_Variable = nullptr;
    QAction* Variabledefinieren1 = nullptr;
    QAction* Variablendern1 = nullptr;
    QAction* Variablelschen1 = nullptr;
    QAction* Einstellungen1 = nullptr;
    QMenu* M_Beispiele = nullptr;
    QAction* BeispieldateiMathematik1 = nullptr;
    QAction* BeispieldateiPhysik1 = nullptr;
    QAction* Formelausdrucken1 = nullptr;
    QAction* Variablenausdrucken1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* M_Text = nullptr;
    QAction* Bearbeiten1 = nullptr;
    QAction* Lschen1 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Speichern1 = nullptr;

    // The library as the lists show it.
    const FormulaLibraryData& Library() const { return library_; }
    const QStringList& RecentSlots() const { return recentSlots_; }
    int DisplayLayout() const { return layout_; }

    // Handlers
    void FormCreate();
    void FormActivate() override;
    void FormClose() override;
    void Btn_BerechnenClick(CalcSender sender);
    void Btn_Def_FormelClick();
    void Btn_BearbeitenClick(CalcSender sender);
    void Btn_Form_SpeichernClick();
    void Btn_Form_LoeschenClick();
    void Btn_Formel_TextClick();
    void Lb_FormelClick();
    void Btn_DefClick();
    void Btn_AendernClick();
    void Btn_Var_LoeschenClick();
    void Lb_VariableClick();
    void Lb_VariableDblClick();
    void Einstellungen1Click();
    void Formelausdrucken1Click();
    void Variablenausdrucken1Click();
    void PopupMenu2Popup();
    void Ed_FormelKeyPress();
    void Ed_FormelExit();
    void M_NeuClick();
    void ffnen1Click();
    void Speichernunter1Click();
    void OpenRecentLibrary(const QString& path);
    // Opens a whole library (all five files there): false, the window as it was and one message naming
    // chosenName, otherwise.
    bool OpenLibrary(const QString& fileName, const QString& chosenName);
    void BeispieldateiMathematik1Click();
    void BeispieldateiPhysik1Click();

    // Operations
    void ResetLibraryDisplay();
    void UpdateFormulaButtons();
    // The library's files as one set; a failure gets its message and returns false.
    bool SaveFormulaLibrary(const QString& fileName);
    bool SaveFormulaLibrary(const QString& fileName, const FormulaLibraryData& data,
                            const QList<LibraryFileKind>& kinds = {std::begin(LibraryFileKinds),
                                                                   std::end(LibraryFileKinds)});
    bool LoadFormulaLibrary(const QString& fileName);
    // Writes the open library after a change; a library the opening could not read is not written over by what
    // the window shows of it: the change is saved under a name the user chooses, or stays unsaved.
    bool SaveChanges(const QList<LibraryFileKind>& kinds = {std::begin(LibraryFileKinds), std::end(LibraryFileKinds)});
    // Changes not on disk are not dropped without a question: false when the user wants them saved and that fails.
    bool ChangesSettled();
    void UpdateRecentList(const QString& fileName);
    void BuildRecentMenu();
    // Layouts 0 to 6; fromOptions: the placement of the options dialog for layouts 1 to 3.
    void ApplyDisplayLayout(int layout, bool fromOptions = false);
    void RenewListExtents();
    void SetLibraryCaption();

    // For the dialogs: the variable and formula selected in the lists (-1: none).
    int SelectedVariable() const;
    int SelectedFormula() const;
    // Inserts a new variable at its sorted place and selects it; returns its index.
    int AddVariable(const FormulaVariable& variable);
    // Changes the value and text of the variable at index.
    void ChangeVariable(int index, const QString& value, const QString& text);
    void SetFormulaDesignation(int index, const QString& designation);
    // Lbl_Wert and Lbl_Text for the variable at index.
    void ShowVariableLabels(int index);

    // Closing asks first while a change is not on disk.
    void done(int result) override;
    bool HasUnsavedChanges() const { return unsaved_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The result field's own font; a result too long for it is written smaller.
    QFont resultFont_;
    // The library named at the opening could not be read (its message was shown).
    bool unreadLibrary_ = false;
    // A change the window shows is not on disk (its write failed, or no name was chosen for it).
    bool unsaved_ = false;
    void BuildControls();
    void BuildMenus();
    void ShowLibrary();
    void SelectFormula(int row);
    void SelectVariable(int row);
    void PrepareNewFormula();
    void LoadExample(FormulaExample example, QAction* sender);
    bool ConfirmOverwrite(const QString& fileName);
    void FillRecentItems(bool separatorAlways);

    FormulaLibraryData library_;
    QStringList recentSlots_;
    int layout_ = -1;
    bool activated_ = false;
};

extern QPointer<TFormulaLibraryWindow> FormulaLibraryWindow;
