#pragma once
// The measuring units table: for one of 12 quantities, every unit against every other one. The units and
// their sizes in the quantity's base unit come from section n of the scrambled list file
// Lists/Einheiten.emm (unit name and factor line pairs, the base unit first with factor 1). The cell of row
// i and column k is x * f_i / f_k for the number x typed by the user. The main menu's item is hidden.
#include <QPointer>
#include <QString>
#include <QStringList>

#include "frame/func_files.h"
#include "reference/RefFrame.h"

class AbPanel;
class QGroupBox;
class QLabel;
class QListWidget;
class TMaskEdit;
class TTabListBox;

constexpr int UnitsQuantityCount = 12;
constexpr int MaxUnitsPerSection = 25;
// What the window reads from its list file: a section for every quantity, each of unit name and factor pairs.
constexpr ListShape UnitsListShape{true, UnitsQuantityCount, true};

// One cell: |v| below 0.001 or above 10000 with four significant digits and an exponent ("1,235E+4",
// "5,000E-4", "0,000E+0"), otherwise FloatToDisplay with zero kept.
QString FormatUnitValue(long double v);

// The table of a section's lines (header line first, then name and factor pairs, factors written with
// "."): the header line, an empty line, then for each unit an empty line and its row, cells TAB-separated.
// names gets the unit names. False with a message text in error when the section has more than 25 units or a
// factor that is not a number above 0; nothing is computed then.
bool BuildUnitsTableLines(const QStringList& section, long double x, QStringList& lines, QStringList& names,
                          QString& error);

class TMeasuringUnitsWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TMeasuringUnitsWindow(QWidget* parent = nullptr);

    AbPanel* AbPanel1 = nullptr;
    AbPanel* AbPanel2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QListWidget* Lb_Links = nullptr;
    TTabListBox* Lb_Rechts = nullptr;
    QListWidget* ListBox1 = nullptr; // hidden: the unit names of the section
    QLabel* Label2 = nullptr;
    TMaskEdit* Ed_Faktor = nullptr;
    QPushButton* Btn_Ebene_Berechnen = nullptr;
    QPushButton* bsSkinButton2 = nullptr;

    void FormCreate();
    void Lb_LinksClick();
    void Btn_Ebene_BerechnenClick();
    void FormClose() override;

private:
    // The table of the selected quantity from the list as read for the window.
    void BuildUnitsTable(long double x);
    // Reads the list once for the window, in steps of the progress, and keeps its sections (or why it was refused):
    // false, nothing kept, when the read was cancelled.
    bool ReadList();
    void ResetFactor();
    // Leaving the factor field: a factor taken lists the table for it.
    void Ed_FaktorExit();

    // The factor the table was listed for.
    long double tableFactor_ = 1;
    // The list as read at the first table: read at all, taken whole, why not, and the lines of each section.
    bool listRead_ = false;
    bool listTaken_ = false;
    ReadRefusal refusal_;
    QList<QStringList> sections_;
};

extern QPointer<TMeasuringUnitsWindow> MeasuringUnitsWindow;
