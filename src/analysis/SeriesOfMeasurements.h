#pragma once
// The window "Series of measurements": two series of (x, y) pairs, entered or kept in .mwd files, the
// statistics of all four columns, both series as dots in the graph window, two numeric and two graphic
// examples and the list prints of the print service.
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "frame/WorkProgress.h"
#include "simulations/SimFrame.h"

class QAction;
class QListWidget;
class QMenu;
class TTabListBox;

// ---- unit variables: the pairs of the two series, item i of a series' x and y list form pair i. They live
// while the window is open.
extern QStringList Series1X;
extern QStringList Series1Y;
extern QStringList Series2X;
extern QStringList Series2Y;

class TSeriesOfMeasurementsWindow : public TSimForm {
    Q_OBJECT
public:
    static constexpr int HelpContextNumber = 3300;
    // A save that takes longer than this shows its progress and can be cancelled (tests shorten it).
    static inline int ProgressDelayMs = WorkProgress::DefaultDelayMs;

    explicit TSeriesOfMeasurementsWindow(QWidget* parent = nullptr);
    ~TSeriesOfMeasurementsWindow() override;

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
    void Btn_BerechnenClick();
    void Btn_GraphClick();
    void Ed_AClick(TMaskEdit* edit);
    void M_DateiClick();
    void ffnen1Click();
    void M_SpeichernClick();
    void Beispiel11Click();
    void Beispiel2Click();
    void Beispiel1numerisch2Click();
    void Beispiel1numerisch3Click();
    void Kennzahlendrucken1Click();
    void Mewertreihe2drucken1Click();
    void Ergebnissedrucken1Click();
    void ErgebnisseMewertreihe2drucken1Click();

    // File dialogs go through this hook when it is set (tests): the title and whether it saves; returns the
    // chosen name, empty when cancelled.
    static std::function<QString(const QString& title, bool save)> FileDialogHook;

    // Components.
    QRadioButton* Rb_1 = nullptr;
    QRadioButton* Rb_2 = nullptr;
    TMaskEdit* Ed_A = nullptr;
    TMaskEdit* Ed_B = nullptr;
    TMaskEdit* Ed_C = nullptr;
    TMaskEdit* Ed_D = nullptr;
    QWidget* Panel1 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    TTabListBox* Lb_Koord = nullptr;
    TTabListBox* Lb_Koord2 = nullptr;
    QLabel* Lbl_LIn = nullptr;
    QLabel* Lbl_Anz_Pkt = nullptr;
    QLabel* Label93 = nullptr;
    QLabel* Lbl_Anz_Pkt2 = nullptr;
    QPushButton* Btn_Uebernehmen = nullptr;
    QPushButton* Btn_Loeschen = nullptr;
    QPushButton* Btn_Ersetzen = nullptr;
    QPushButton* Btn_Alles_Loesch = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    // The eight value labels of each group: minimum, maximum, mean, median, variance, standard deviation,
    // geometric and harmonic mean.
    QLabel *Lbl_Min = nullptr, *Lbl_Max = nullptr, *Lbl_Mittel = nullptr, *Lbl_Median = nullptr, *Lbl_Varianz = nullptr,
           *Lbl_Standard = nullptr, *LbL_Geom = nullptr, *LbL_Harmon = nullptr;
    QLabel *Lbl_MinY = nullptr, *Lbl_MaxY = nullptr, *Lbl_MittelY = nullptr, *Lbl_MedianY = nullptr,
           *Lbl_VarianzY = nullptr, *Lbl_StandardY = nullptr, *LbL_GeomY = nullptr, *LbL_HarmonY = nullptr;
    QLabel *Lbl_MinX2 = nullptr, *Lbl_MaxX2 = nullptr, *Lbl_MittelX2 = nullptr, *Lbl_MedianX2 = nullptr,
           *Lbl_VarianzX2 = nullptr, *Lbl_StandardX2 = nullptr, *LbL_GeomX2 = nullptr, *LbL_HarmonX2 = nullptr;
    QLabel *Lbl_MinY2 = nullptr, *Lbl_MaxY2 = nullptr, *Lbl_MittelY2 = nullptr, *Lbl_MedianY2 = nullptr,
           *Lbl_VarianzY2 = nullptr, *Lbl_StandardY2 = nullptr, *LbL_GeomY2 = nullptr, *LbL_HarmonY2 = nullptr;
    QPushButton* Btn_Graph = nullptr;
    QPushButton* Btn_Berechnen = nullptr;
    QPushButton* Btn_Abbruch = nullptr;
    QListWidget* Lb_Ergebnisse = nullptr;
    QListWidget* Lb_Ergebnisse2 = nullptr;

    // Menus.
    QMenu* M_Datei = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* M_Speichern = nullptr;
    QAction* Beenden2 = nullptr;
    QMenu* Beispiele1 = nullptr;
    QAction* Beispiel11 = nullptr;
    QAction* Beispiel2 = nullptr;
    QAction* Beispiel1numerisch2 = nullptr;
    QAction* Beispiel1numerisch3 = nullptr;
    QAction* Kennzahlendrucken1 = nullptr;
    QAction* Mewertreihe2drucken1 = nullptr;
    QAction* Ergebnissedrucken1 = nullptr;
    QAction* ErgebnisseMewertreihe2drucken1 = nullptr;

    // The eight value labels of a column: 0 series 1 x, 1 series 1 y, 2 series 2 x, 3 series 2 y.
    QList<QWidget*> ColumnLabels(int column) const;
    // Series 1 or 2 holds pairs entered or changed since it was last opened or saved.
    bool Unsaved(int number) const { return unsaved_[number == 2 ? 1 : 0]; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the checked radio button acts on.
    struct Series {
        QStringList* X;
        QStringList* Y;
        TTabListBox* List;
        QLabel* Count;
        TMaskEdit* EdX;
        TMaskEdit* EdY;
        int FirstColumn;
        int Number;
    };
    Series Checked();
    Series SeriesOf(int number);
    void CreateControls();
    void CreateMenus();
    bool LoadSeriesFile(const QString& Name);
    bool SaveSeriesFile(const QString& Name);
    // Save for the checked series: the dialog, the question before overwriting, the write. True when written.
    bool SaveChecked();
    // Before the pairs of a series that are not on disk go: "Do you want to save the values entered?" naming the
    // series; Yes saves them (the series is checked first, so that Save acts on it). False when they are to stay
    // (a save given up or failed). A No leaves them unsaved: the command that replaces them marks them so.
    bool ChangesSettled(int number);
    // The series as its radio button names it.
    QString SeriesName(int number) const;
    void SetUnsaved(const Series& s, bool unsaved);
    // The results of a series (its two groups and its results list), which belong to the pairs they came from.
    void ClearResults(const Series& s);
    QString ChooseFile(const QString& title, bool save);
    // Enables the buttons for the series: Delete, Replace, Delete all and Save need a pair, Calculate and
    // Graph `needed` pairs.
    void UpdateButtons(const Series& s, int needed);
    void ShowPairs(const Series& s);
    // The pair of the series' edits, blanks removed; false (message) when one of them is not a number.
    bool EntryPair(const Series& s, QString& x, QString& y);
    void ComputeColumn(const QStringList& values, int column, QListWidget* results);
    // False when pairs not on disk were to stay (the question's save given up or failed): nothing changed.
    bool RunNumericExample(int number);
    void RunGraphicExample(int number);
    void PrintLines(unsigned char job, const QStringList& column1, const QStringList& column2,
                    const QStringList& lines);

    bool unsaved_[2] = {false, false};
};

extern QPointer<TSeriesOfMeasurementsWindow> SeriesOfMeasurementsWindow;
