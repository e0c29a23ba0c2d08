#pragma once
// The statistics window "Statistical analysis of measured values": one series of up to 1000 measured values,
// entered, kept in .anf files (with the four most recent files in the File menu), their statistics, their
// histogram with the normal curve in the graph window, two numeric and two graphic examples and the list
// prints of the print service.
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

#include "platform/LineListBox.h"
#include "simulations/SimFrame.h"

class QAction;
class QListWidget;
class QMenu;

// ---- unit variables: they outlive the window

// Results of the last calculation that the histogram and the graph use (StatVariance is the variance).
extern double StatMinimum;
extern double StatMaximum;
extern double StatMean;
extern double StatVariance;
extern double StatStdDeviation;
// Left edge of the first histogram class.
extern double HistogramStart;
// The mean and the variance handed to the graph window.
extern double HistogramMean;
extern double HistogramVariance;

class WorkProgress;
struct TStatisticsResult;
struct PrintJobRequest;

class TStatisticsWindow : public TSimForm {
    Q_OBJECT
public:
    // At most this many values typed in; a value file may hold up to MaxFileValues.
    static constexpr int MaxValues = 1000;
    static constexpr qsizetype MaxFileValues = 10'000'000;
    // A file read or calculation that takes longer than this shows its progress and can be cancelled (tests shorten
    // it).
    static inline int ProgressDelayMs = 500;
    static constexpr int HelpContextNumber = 3400;
    static constexpr int RecentFileCount = 4;

    explicit TStatisticsWindow(QWidget* parent = nullptr);
    ~TStatisticsWindow() override;

    // Handlers.
    void FormCreate();
    void FormActivate();
    bool FormCloseQuery() override;
    void FormClose() override;
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    void Btn_UebernehmenClick();
    void Btn_LoeschenClick();
    void Btn_ErsetzenClick();
    void Btn_Alles_LoeschClick();
    // The calculation. Sender Btn_Berechnen writes the result labels, Btn_Graph does not; any other sender
    // leaves ShowInLabels as it is.
    // True when results were worked out (false: cancelled, or message 22).
    bool Btn_BerechnenClick(QObject* Sender);
    void Btn_GraphClick();
    void Lb_WerteClick();
    void Lb_WerteDblClick();
    void M_NeuClick();
    void ffnen1Click();
    void Speichern1Click();
    void Speichernunter1Click();
    void Beispiell11Click();
    void Beispiel21Click();
    void Beispiel31Click();
    void Beispiel41Click();
    void Kennzahlendrucken1Click();
    void Ergebnissedrucken1Click();
    // "Print window" (the frame's item, named Drucken2 here).
    void Drucken2Click();

    // State seen by the graph window, the print service and the tests.
    bool StatisticsValid = false;
    bool ShowInLabels = true;
    bool Modified() const { return modified_; }
    QString FileName() const { return fileName_; }
    bool HasFileName = false;
    std::array<QString, RecentFileCount> RecentFiles;
    // A value file may bring millions of texts: they are kept compactly.
    TTextList ValueTexts;
    TTextList LoadedValueTexts;
    // The values of the last calculation, sorted ascending (the histogram classes count them).
    std::vector<double> SortedValues;
    QStringList ClassBounds;
    QStringList ClassCounts;
    // Lbl_Anzahl and the ten result labels, in the order the graph's result text reads them.
    QStringList ResultLabelTexts() const;

    // File dialogs go through this hook when it is set (tests): the title ("Open measured values file",
    // "New file", "Save file") and whether it saves; returns the chosen name, empty when cancelled.
    static std::function<QString(const QString& title, bool save)> FileDialogHook;

    // Components.
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label2 = nullptr;
    TMaskEdit* Ed_Eingabe = nullptr;
    TLineListBox* Lb_Werte = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Lbl_Anzahl = nullptr;
    QPushButton* Btn_Uebernehmen = nullptr;
    QPushButton* Btn_Loeschen = nullptr;
    QPushButton* Btn_Ersetzen = nullptr;
    QPushButton* Btn_Alles_Loesch = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Lbl_1 = nullptr;
    QLabel* Lbl_2 = nullptr;
    QLabel* Lbl_3 = nullptr;
    QLabel* Lbl_4 = nullptr;
    QLabel* Lbl_5 = nullptr;
    QLabel* Lbl_6 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Lbl_Min = nullptr;
    QLabel* Lbl_Max = nullptr;
    QLabel* Lbl_Mittel = nullptr;
    QLabel* Lbl_Median = nullptr;
    QLabel* Lbl_Varianz = nullptr;
    QLabel* Lbl_Standard = nullptr;
    QLabel* LbL_Geom = nullptr;
    QLabel* LbL_Harmon = nullptr;
    QLabel* LbL_Quadrat = nullptr;
    QLabel* LbL_Koeff = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label5 = nullptr;
    TMaskEdit* Ed_Klasse = nullptr;
    QCheckBox* Chb_Normalverteil = nullptr;
    QCheckBox* Chb_Werte = nullptr;
    QPushButton* Btn_Graph = nullptr;
    QPushButton* Btn_Berechnen = nullptr;
    QPushButton* Btn_Fertig = nullptr;
    QListWidget* Lb_Ergebnisse = nullptr;

    // Menus.
    QMenu* M_Datei = nullptr;
    QAction* M_Neu = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* Speichernunter1 = nullptr;
    QAction* N1 = nullptr;
    QMenu* Beispiele1 = nullptr;
    QAction* Beispiell11 = nullptr;
    QAction* Beispiel21 = nullptr;
    QAction* Beispiel31 = nullptr;
    QAction* Beispiel41 = nullptr;
    QAction* Kennzahlendrucken1 = nullptr;
    QAction* Ergebnissedrucken1 = nullptr;
    QAction* Drucken2 = nullptr;

    void NumberEditExit(TMaskEdit* edit) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool EntryHoldsNumber();
    // True when the list can show the entry; otherwise the value message.
    bool EntryFitsTheList();
    // Every change of the values marks them unsaved and hides the results computed from them.
    void ValuesChanged();
    void CreateControls();
    void CreateMenus();
    void LoadRecentFiles();
    void UpdateRecentFiles(const QString& Name);
    // Rebuilds the File menu after its fixed items; closeCaption names the last item.
    void RebuildRecentMenu(const QString& closeCaption, bool alwaysSeparator);
    // Writes the texts to Name, a long save with its progress, the waits for the disk beside the events; false, its
    // message shown, when it failed or was cancelled.
    bool WriteValueFile(const QString& Name, const TTextList& texts);
    bool SaveValuesFile(const QString& Name);
    void RestoreValuesFile(const QString& Name);
    bool LoadValuesFile(const QString& Name);
    void ClearValues();
    void UpdateButtonStates();
    void OpenRecentFile(const QString& Name);
    void CloseWindow();
    // The save questions before New, Open, a recent file, an example and Delete all (New does not ask for a
    // name). False when the user wanted the values saved and they were not (a failed save, a cancelled name): the
    // command stops.
    bool AskToSave(bool forNew);
    // The values on screen go (a command that asked went on): unsaved edits are given up.
    void GiveUpValues();
    // A file dialog (or the hook); empty when cancelled.
    QString ChooseFile(const QString& title, bool save);
    // Message 6 for an existing file: true when it may be written.
    bool MayWrite(const QString& Name);
    void SetFileCaption();
    // The statistics of the values as written, and their sorted copy. With progress, a long list shows each step
    // of the calculation and how far it got.
    TStatisticsResult ListStatistics(std::vector<double>& sorted, WorkProgress* progress = nullptr) const;
    // Shows the results (all values zero: message 22 and false) and keeps the sorted copy; writes the labels when
    // ShowInLabels.
    bool Calculate(const TStatisticsResult& r, std::vector<double>&& sorted, WorkProgress* progress = nullptr);
    bool WorkCancelled(WorkProgress& progress);
    void SetResultLabelsVisible(bool visible);
    QList<QWidget*> ResultLabels() const;
    void ShowCount(qsizetype count);
    void SetEntryToZero();
    void RunNumericExample(const QStringList& values, const QString& classWidth);
    void RunGraphicExample(bool showValues, const QStringList& values, const QString& classWidth);
    void PrintList(PrintJobRequest request);
    void ShowValues(const TTextList& texts);

    bool modified_ = false;
    QString fileName_;
    QList<QAction*> recentActions_;
};

extern QPointer<TStatisticsWindow> StatisticsWindow;
