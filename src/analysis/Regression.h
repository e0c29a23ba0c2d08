#pragma once
// The regression window: x and y values (at most 1000 each), one of six functions fitted to the pairs by
// least squares, the fitted function and the correlation coefficient, the points and the curve in the graph
// window, .rgf files with the four most recent files in the File menu, three examples and the list print of
// the print service.
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "analysis/RegressionFit.h"
#include "frame/WorkProgress.h"
#include "simulations/SimFrame.h"

class QAction;
class QListWidget;
class QMenu;

// ---- unit variables: the coefficients handed to the graph window (kind 2: N is A; kind 4: M is B, N is A).
extern double RegressionM;
extern double RegressionN;

class TRegressionWindow : public TSimForm {
    Q_OBJECT
public:
    static constexpr int MaxValues = 1000;
    static constexpr int HelpContextNumber = 3600;
    static constexpr int RecentFileCount = 4;
    // A fit or a save that takes longer than this shows its progress and can be cancelled (tests shorten it).
    static inline int ProgressDelayMs = WorkProgress::DefaultDelayMs;

    explicit TRegressionWindow(QWidget* parent = nullptr);
    ~TRegressionWindow() override;

    // Handlers.
    void FormCreate();
    void FormActivate();
    bool FormCloseQuery() override;
    void FormClose() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void Ed_EingabeXClick();
    void Ed_EingabeYClick();
    void Lb_XWerteDblClick();
    void Lb_YWerteDblClick();
    void Rg_WerteClick();
    void Btn_UebernehmenClick();
    void Btn_ErsetzenClick();
    void Btn_LoeschenClick();
    void Btn_Alles_LoeschClick();
    void Btn_BerechnenClick();
    void Btn_GraphClick();
    void Beispiell11Click();
    // The other five example items: kind 0, 3 or 5, numerically or graphically.
    void Beispiel21Click(int kind, bool graphically);
    void M_NeuClick();
    void ffnen1Click();
    void Speichern1Click();
    void Speichernunter1Click();
    void Drucken1Click();
    void NumberEditExit(TMaskEdit* edit) override;

    // "Y = " and the function of the pairs in the lists fitted as the selected kind, as it is now; empty when
    // they have none. The print reads this, not a label left from an earlier fit.
    QString CurrentFitText() const;

    // Rg_Werte: 0 the x list, 1 the y list.
    int ValuesIndex() const;
    void SetValuesIndex(int index);

    // State seen by the graph window, the print service and the tests.
    bool FitValid = false;
    bool QuietFit = false;
    bool Modified = false;
    bool HasFileName = false;
    QString FileName;
    std::array<QString, RecentFileCount> RecentFiles;
    QStringList XValueTexts, YValueTexts;
    QStringList LoadedXTexts, LoadedYTexts;
    QStringList RegressionXValues, RegressionYValues;
    long double CoefM = 0;
    long double CoefN = 0;

    // File dialogs go through this hook when it is set (tests): the title and whether it saves; returns the
    // chosen name, empty when cancelled.
    static std::function<QString(const QString& title, bool save)> FileDialogHook;

    // Components.
    QGroupBox* GroupBox1 = nullptr; // "Pairs of values"
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    TMaskEdit* Ed_EingabeX = nullptr;
    TMaskEdit* Ed_EingabeY = nullptr;
    QListWidget* Lb_XWerte = nullptr;
    QListWidget* Lb_YWerte = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Lbl_Links = nullptr;
    QLabel* Lbl_Rechts = nullptr;
    QGroupBox* Rg_Werte = nullptr;
    QRadioButton* Rg_WerteX = nullptr;
    QRadioButton* Rg_WerteY = nullptr;
    QPushButton* Btn_Uebernehmen = nullptr;
    QPushButton* Btn_Ersetzen = nullptr;
    QPushButton* Btn_Loeschen = nullptr;
    QGroupBox* GroupBox3 = nullptr; // "Type of regression"
    QListWidget* Lb_Regress_Art = nullptr;
    QGroupBox* GroupBox2 = nullptr; // "Results"
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Lbl_Regress = nullptr;
    QLabel* Lbl_Koeff = nullptr;
    QPushButton* Btn_Alles_Loesch = nullptr;
    QPushButton* Btn_Graph = nullptr;
    QPushButton* Btn_Berechnen = nullptr;
    QPushButton* Btn_Fertig = nullptr;

    // Menus.
    QMenu* M_Datei = nullptr;
    QAction* M_Neu = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    QMenu* Beispiele1 = nullptr;
    // Examples 1 to 3, numerically then graphically.
    std::array<QAction*, 3> ExampleNumerically{};
    std::array<QAction*, 3> ExampleGraphically{};
    // The Print menu's own command (a menu with sub-items has no click of its own here).
    QAction* DruckenPaare = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What Rg_Werte points at.
    struct Target {
        QListWidget* List;
        TMaskEdit* Edit;
        QStringList* Texts;
    };
    Target CurrentTarget();
    bool EntryHoldsNumber(TMaskEdit* edit);
    void CreateControls();
    void CreateMenus();
    // The fit of the pairs in the lists; with handover the graph window opens on success.
    void FitRegression(bool handover);
    // The fit of the pairs in the lists as the kind, with progress and Cancel; nothing when it was cancelled (the
    // window has said so).
    std::optional<TRegressionFit> FitWithProgress(int kind);
    void UpdateRegressionButtons();
    void UpdateCounts();
    void SetResultsVisible(bool visible);
    // Results that no longer belong to the pairs or the kind shown go.
    void ClearResults();
    void SetEntryToZero(TMaskEdit* edit);
    void SelectEdit(int index);
    void CopyEntryToEdit(int index);
    void ShowGraph();
    void RunExample(int kind, bool graphically);
    void LoadRecentFiles();
    void UpdateRecentFiles(const QString& Name);
    void RebuildRecentMenu(const QString& closeCaption, bool alwaysSeparator);
    bool SavePairsFile(const QString& Name);
    void RestorePairsFile(const QString& Name);
    bool LoadPairsFile(const QString& Name);
    void OpenRecentFile(const QString& Name);
    void ClearPairs();
    void DisableValueButtons();
    // The value buttons as the pairs allow: Delete, Replace and Delete all need a value, Calculate and Graph three
    // pairs.
    void SetValueButtons();
    void ShowPairs(const QStringList& xs, const QStringList& ys);
    void SetFileCaption();
    void CloseWindow();
    // The save question before Open, a recent file, New, an example and Delete all, whatever the counts. False
    // when the pairs were to be saved and were not (unequal counts, a failed save, a cancelled name): the command
    // stops.
    bool AskToSave(bool forNew);
    // The pairs on screen go (a command that asked went on): unsaved edits are given up.
    void GiveUpPairs();
    QString ChooseFile(const QString& title, bool save);
    bool MayWrite(const QString& Name);

    QList<QAction*> recentActions_;
};

extern QPointer<TRegressionWindow> RegressionWindow;
