#pragma once
// The window "Correlation between measured values": up to 1000 measured points, one or two formulas in X and
// Y that should give the same value at every point when the relation holds, the formulas' values at the
// points, the variances of those values and the more probable of the two, .mwd files, two examples, the graph
// of the points and the print of the print service.
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/GraphInput.h"
#include "frame/WorkProgress.h"
#include "simulations/SimFrame.h"

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class TTabListBox;

// ---- unit variables, alive while the window is open
// The x and y texts of the points, in list order.
extern QStringList CorrelationX;
extern QStringList CorrelationY;
// Of the last calculation: per point "1" when formula 1 had a value there, "0" when not; with formula 2 on,
// its entries follow.
extern QStringList CorrelationValid;

// How far a calculation got, done of total steps; false stops it. Asked often enough that the window can keep
// painting and take a Cancel while a single value climbs in precision.
using TCorrelationProgress = std::function<bool(qsizetype done, qsizetype total)>;

// While one value is worked out, the progress is asked this often, in milliseconds (tests: 0, after every step of
// the formula).
inline int CorrelationValueLookMs = 20;

// The enclosures of one formula's values, kept so that a comparison can narrow them as far as it needs.
struct TCorrelationEnclosure;

// The values of one formula at the points.
struct TCorrelationValues {
    QStringList Lines;      // the value list's lines: " " + value, " ----" where there is none
    QStringList Valid;      // "1" / "0" per point
    int ValidCount = 0;     // points with a value
    bool HasResult = false; // at least two points with a value
    bool Stopped = false;   // the progress stopped the calculation: nothing else holds
    double Mean = 0;
    double Variance = 0; // the variance of the values: sum of (value - mean)^2 / (count - 1)
    // The variance as the window shows it: ten significant digits.
    QString VarianceText;
    // Every value rational in the points.
    bool Exact = false;
    std::shared_ptr<TCorrelationEnclosure> Enclosure;
};

// The formula (already checked) at every point, X and Y the exact decimals the points' texts write (in the system's
// decimal sign, exponents allowed). Values rational in them are worked out exactly; others are enclosed in intervals
// narrowed until every shown digit is decided. The texts are rounded half away from zero. A point whose texts are no
// numbers or where the formula has no value is left out of mean and variance.
TCorrelationValues EvaluateCorrelation(const QString& formula, const QStringList& xs, const QStringList& ys,
                                       const TCorrelationProgress& progress = {});
// The probable correlation of two results: the one whose standard deviation is the smaller part of its mean, 2 on a
// tie, 0 where neither has a mean other than 0. Decided as the texts are: exactly where the values are rational, else
// by enclosures narrowed up to the stated bound (ExactDecimal.h). Nothing when the progress stopped it.
std::optional<int> ProbableCorrelation(const TCorrelationValues& first, const TCorrelationValues& second,
                                       const TCorrelationProgress& progress = {});
// The formula's value at one point (x, y) as EvaluateCorrelation works it out, rounded to long double; false when
// there is none.
bool CorrelationValueAt(const QString& formula, const QString& x, const QString& y, long double& value);

class TCorrelationWindow : public TSimForm {
    Q_OBJECT
public:
    static constexpr int HelpContextNumber = 3300;
    static constexpr int MaxPoints = 1000;
    // A calculation or a save that takes longer than this shows its progress and can be cancelled (tests shorten it).
    static inline int ProgressDelayMs = WorkProgress::DefaultDelayMs;
    // What the progress of a calculation says in its parts: 1 and 2 the values of formula 1 and 2, 3 their comparison.
    static QString PartText(int part);

    explicit TCorrelationWindow(QWidget* parent = nullptr);
    ~TCorrelationWindow() override;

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
    // False (with its message) when nothing could be calculated or the calculation was cancelled; a cancelled one
    // leaves the results as they were.
    bool Btn_BerechnenClick();
    void Btn_GraphClick();
    void Beispiel1Click(bool graphically);
    void Beispiel3Click(bool graphically);
    void ffnen1Click();
    void M_SpeichernClick();
    void Drucken1Click();

    // File dialogs go through this hook when it is set (tests): the title and whether it saves; returns the
    // chosen name, empty when cancelled.
    static std::function<QString(const QString& title, bool save)> FileDialogHook;

    // Components.
    TMaskEdit* Ed_X = nullptr;
    TMaskEdit* Ed_Y = nullptr;
    TTabListBox* Lb_Koord = nullptr;
    QLabel* Lbl_Anz = nullptr;
    QPushButton* Btn_Uebernehmen = nullptr;
    QPushButton* Btn_Loeschen = nullptr;
    QPushButton* Btn_Ersetzen = nullptr;
    QPushButton* Btn_Alles_Loesch = nullptr;
    QLineEdit* Ed_Formel1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QCheckBox* Chb_Zus2 = nullptr;
    QLineEdit* Ed_Formel2 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Lbl_Fehler = nullptr;
    QLabel* Lbl_Zus = nullptr;
    QLabel* Lbl_Zushang1 = nullptr;
    QLabel* Lbl_Gleichung1 = nullptr;
    QLabel* Lbl_Var = nullptr;
    QLabel* Lbl_Zushang2 = nullptr;
    QLabel* Lbl_Gleichung2 = nullptr;
    QLabel* Lbl_Var2 = nullptr;
    QLabel* Lbl_Var3 = nullptr;
    QPushButton* Btn_Berechnen = nullptr;
    QPushButton* Btn_Graph = nullptr;
    QPushButton* Btn_Fertig = nullptr;
    QCheckBox* Chb_Linien = nullptr;

    // Menus.
    QMenu* Datei1 = nullptr;
    QAction* ffnen1 = nullptr;
    QAction* M_Speichern = nullptr;
    QAction* Schliessen = nullptr;
    QMenu* Beispiele1 = nullptr;
    QAction* Beispiel1 = nullptr;
    QAction* Beispiel3 = nullptr;
    QAction* Beispiel2 = nullptr;
    QAction* Beispiel4 = nullptr;
    // The Print menu's own print (a menu cannot be clicked itself here).
    QAction* DruckenItem = nullptr;

    // The points hold entries or changes since they were last opened or saved.
    bool Unsaved() const { return unsaved_; }

    // The results as the print carries them: each formula with its variance, with two the probable one.
    QStringList ResultPrintLines() const;
    // What the graph writes as its result text: the formulas and their variances as the labels show them.
    CorrelationTextLines ResultTextLines() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    bool LoadPointsFile(const QString& Name);
    bool SavePointsFile(const QString& Name);
    // Save: the dialog, the question before overwriting, the write. True when written.
    bool SaveChecked();
    // Before points that are not on disk go: "Do you want to save the values entered?"; Yes saves them. False when
    // they are to stay (a save given up or failed).
    bool ChangesSettled();
    QString ChooseFile(const QString& title, bool save);
    void AddPoint(const QString& x, const QString& y);
    // The point of the two edits, blanks removed; false (message) when one of them is not a number.
    bool EntryPoint(QString& x, QString& y);
    void SetEditButtons(bool enabled);
    // Empties the points, their list and the results (Delete all without its question).
    void ClearPoints();
    // The results panel as it opened: results of other points go.
    void ClearResults();
    void ShowCount();
    void RunExample(int number, bool graphically);
    // One entry per point for the graph: formula 1's marks of the last calculation, "1" where it has none.
    QStringList ValidForGraph() const;

    bool unsaved_ = false;
    bool calculationCancelled_ = false; // the last Calculate was cancelled
};

extern QPointer<TCorrelationWindow> CorrelationWindow;
