#pragma once
// The graph options dialogs: TLinearScalingOptionsWindow "Options - Linear scaling" (equal units, the program's
// NonLinearAxes == true) and its near twin TNonLinearScalingOptionsWindow "Options - Non linear scaling" (independent x
// and y ranges, NonLinearAxes == false; unit NonLinearScalingOptions). Both edit the current graph slot's axis and grid
// options and the graph's world window. What they share is GraphOptionsDialog.
#include <QDialog>
#include <QHash>
#include <QPointer>

#include <optional>
#include <utility>

#include "analysis/GraphWorld.h"
#include "frame/func_graphslots.h"
#include "platform/TColor.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QAction;
class QPushButton;
class QRadioButton;
class QWidget;
class TMaskEdit;

// Mask of the range edits: a sign or digit, six digits, the decimal sign, three decimals; more decimals where the
// range is small, more integer places where a limit is large (RangeEditMaskWith).
inline constexpr char RangeEditMask[] = "#999999,999;1; ";
inline constexpr int RangeIntegerPlaces = 7;
// The range edits' mask with the given integer places (the first a sign or digit) and decimals.
QString RangeEditMaskWith(int integerPlaces, int decimals);
// The decimals of a range's limits: three, or as many as show them to a hundredth of the range (at most 12).
int RangeDecimals(double low, double high);

class GraphOptionsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int DialogWidth = 430;
    static constexpr int DialogHeight = 284;
    static constexpr int MenuShift = 20;
    static constexpr int HelpContextNumber = 1802;

    // Handlers shared by both dialogs.
    void FormClose();
    void FormKeyDown(int key);
    // OK: checks the range first; with a bad range it shows message 5 and changes nothing (the dialog
    // stays open). Returns true when the options were taken.
    bool Btn_OkClick();
    void Btn_AbbruchClick();
    void Beenden1Click();
    void Hilfe1Click();
    void Chb_OptionenClick();
    void Chb_SkalClick();
    void Rb_AussenClick();
    void Rb_InnenClick();
    void Btn_KoordFarbeClick();

    // Runs in place of the colour dialog when set (tests): returns the chosen colour, or nothing for Cancel.
    static std::optional<TColor> (*ColorDialogHook)(TColor current);

    // Caption of the colour dialog.
    QString ColorDialogTitle;
    // The colour the axes get on OK while "Extern" is chosen.
    TColor ChosenAxisColor = 0;
    // The working copy of the current slot.
    GraphSlotRecord OptionsWorkSlot;

    // Components.
    QMenuBar* bsSkinMainMenuBar1 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* Hilfe1 = nullptr;
    QGroupBox* Koordinatenbereich = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QCheckBox* Chb_Werte = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* Chb_Optionen = nullptr;
    QCheckBox* Chb_Skal = nullptr;
    QCheckBox* Chb_Achsbeschr = nullptr;
    QCheckBox* Chb_Koord_Vorn = nullptr;
    QPushButton* Btn_KoordFarbe = nullptr;
    QLabel* Pan_Koord = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* Chb_Raster = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QRadioButton* Rb_Aussen = nullptr;
    QRadioButton* Rb_Innen = nullptr;
    QWidget* Pan_Unten = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Abbruch = nullptr;

public slots:
    void done(int result) override;

protected:
    // panKoordOnForm: the colour panel is a control of the form (moved with the menu shift) rather than of
    // its group. helpContext: the dialog's own page, shown by F1 (the "&Help" item shows the graph options page).
    GraphOptionsDialog(QWidget* parent, bool panKoordOnForm, int helpContext);

    // Common opening steps around the range fields of the dialog.
    void CreateCommon(const QList<TMaskEdit*>& rangeEdits, const QStringList& shiftedNames);
    // The range group gets a second row of fields: it grows by the row, and the controls below it and the dialog
    // with it. Before CreateCommon.
    void AddRangeRow();
    static constexpr int RangeRowHeight = 28;
    void SetPanKoordColor(TColor color);
    TColor PanKoordColor() const;
    // A limit of the window for its range edit, with the decimals of its range.
    struct RangeLimit {
        TMaskEdit* Edit = nullptr;
        double Value = 0;
        int Decimals = 3;
    };
    // Shows the limits in their range edits. Every edit's mask takes as many decimals as its limit shows and the
    // integer places of the widest limit of the dialog and of its double, so that each is shown whole and taken
    // back as it stands, and so is the window enlarged; the edits widen to hold their masks' widest numbers.
    void FillRangeEdits(const QList<RangeLimit>& limits);
    // Widens the range edits that cannot show their masks' widest numbers, and the group and dialog with them.
    void FitRangeEdits();
    // The label and edit pairs of the range group, row by row, as they stand from left to right.
    QList<QList<std::pair<QLabel*, TMaskEdit*>>> rangeRows_;
    // The number in a range edit: the limit it was filled with while its text is unchanged, so that OK without a
    // change keeps the window to the bit; nothing for a text that is no number.
    std::optional<double> ReadRangeEdit(const TMaskEdit* edit) const;

    // The new world window from the range fields; nothing (message shown) when the range is not valid.
    virtual std::optional<WorldView> ReadRange() = 0;
    // Writes the new world window and the plot size.
    virtual void ApplyRange(const WorldView& view) = 0;
    virtual void FillRange() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A window closed before it was shown still runs FormClose.
    void closeEvent(QCloseEvent* event) override;

    QList<TMaskEdit*> rangeEdits_;
    // Each range edit's limit and the text it showed for it.
    struct FilledRange {
        double Value = 0;
        QString Text;
    };
    QHash<const TMaskEdit*, FilledRange> filledRange_;
    // Enter in a range edit moves on to this control.
    QHash<QObject*, QWidget*> nextOnEnter_;
    int helpContext_ = 0;
    int extraHeight_ = 0; // of the range's second row
    bool closing_ = false;
    bool accepted_ = false;
    TColor panKoordColor_ = 0;
};

class TLinearScalingOptionsWindow : public GraphOptionsDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1940;

    explicit TLinearScalingOptionsWindow(QWidget* parent = nullptr);
    void FormCreate();

    // "relative to y-axis" (ResolutionMode 2) or "relative to x-axis" (all others).
    bool RelativeToY() const;

    QLabel* Lbl_Re = nullptr;
    QLabel* Lbl_Li = nullptr;
    QLabel* Lbl_Par = nullptr;
    TMaskEdit* Ed_Re = nullptr;
    TMaskEdit* Ed_Li = nullptr;
    TMaskEdit* Ed_Par = nullptr;

protected:
    std::optional<WorldView> ReadRange() override;
    void ApplyRange(const WorldView& view) override;
    void FillRange() override;
};

extern QPointer<TLinearScalingOptionsWindow> LinearScalingOptionsWindow;
