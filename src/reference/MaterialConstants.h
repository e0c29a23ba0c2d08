#pragma once
// Material constants: one of 32 physical quantities, the materials with their values in the unit of the
// quantity; entries are added and deleted, and every change is written back at once to the scrambled list
// file Lists/Matconst.emm (one section "[n] ..." per quantity, then material and value line pairs).
#include <QPointer>
#include <QString>
#include <QStringList>

#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "platform/RewriteFile.h"
#include "platform/TextList.h"
#include "reference/RefFrame.h"

class AbPanel;
class QGroupBox;
class QLabel;
class QLineEdit;
class TMaskEdit;
class TTabLineListBox;
class TTabListBox;

constexpr int MaterialQuantityCount = 32;

struct TMaterialQuantity {
    const char* Name;
    const char* UnitLabel; // "" where the quantity has no unit
};
// The quantities in list order; position + 1 is the section number in the file.
extern const TMaterialQuantity MaterialQuantities[MaterialQuantityCount];
// What the window reads from its list file: a section for every quantity, each of material and value pairs.
constexpr ListShape MaterialListShape{true, MaterialQuantityCount, true};

// Edits of the file's plain lines. A section is where the list readers find it (SectionRange), so that every edit
// acts on the entries the list shows; a file without some section headers gets them at their places first. Lines
// outside the change are kept as they are.
// Index of the header line of section (1-based), or -1.
int MaterialSectionHeader(const QStringList& lines, int section);
// The entries of a quantity (position 0 to 31) as list items "material TAB value".
QStringList MaterialEntries(const QStringList& lines, int position);
// The new pair (as ListEntryText stores it) ends the quantity's section. False, lines unchanged, and why (when
// given) says why, when material or value break the list file's rule (ListEntryRefusal) or the sections do not
// stand where the readers find them (SectionOrderReason: out of order, repeated, a header left out).
bool InsertMaterialEntry(QStringList& lines, int position, const QString& material, const QString& value,
                         QString* why = nullptr);
// Removes the first whole pair of the quantity's section whose texts equal material and value (both sides as
// ListEntryText gives them). False (lines unchanged) when there is none.
bool DeleteMaterialEntry(QStringList& lines, int position, const QString& material, const QString& value);

class TMaterialConstantsWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TMaterialConstantsWindow(QWidget* parent = nullptr);

    AbPanel* AbPanel1 = nullptr;
    AbPanel* AbPanel2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Lbl_Wert = nullptr;
    QLabel* Lbl_Einheit = nullptr;
    QAction* PrintListItem = nullptr; // "Print material list": the list report of the chosen quantity
    TTabListBox* Lb_Links = nullptr;
    TTabLineListBox* Lb_Rechts = nullptr;
    QLineEdit* Edit1 = nullptr;
    TMaskEdit* Ed_Wert = nullptr;
    QPushButton* Btn_Uebernehmen = nullptr;
    QPushButton* Btn_Loeschen = nullptr;
    QPushButton* Btn_Fertig = nullptr;

    void FormCreate();
    void Lb_LinksClick();
    void Button1Click();
    void Button2Click();
    void Drucken1Click();
    void FormClose() override;

    // Work that takes longer than this (a list, a change of a long list) shows its progress with Cancel.
    static inline int ProgressDelayMs = WorkProgress::DefaultDelayMs;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows of a section as the list shows them, and the material and value behind each.
    struct ShownRows {
        TTextList Rows;
        TTextList Pairs;
    };
    // Shows the section of the selected quantity as the file holds it, read in the steps of the progress (one of its
    // own, or that of the command under way).
    void ShowSection();
    void ShowSection(WorkProgress& progress);
    // The rows of a section (its header line, then its pairs) in the list's order, made in steps of the progress:
    // false once it is cancelled. The section's texts are given up as they are used.
    static bool MakeRows(QStringList& section, ShownRows& shown, WorkProgress& progress);
    void ShowRows(const ShownRows& shown);
    void PlaceValueColumn();
    // Reads the file for a change, in steps of the progress: false, with the read's reason or the cancel said once,
    // when it was not read whole (it is then never written over). A list that is missing (nothing at its name, or no
    // folder) reads as an empty one, which the change makes anew with all its sections.
    bool ReadList(QStringList& lines, RewriteRead& read, WorkProgress& progress);
    // Rewrites the file read with the changed lines, the lines the change left alone byte for byte, and shows the
    // quantity's section from them. Every step before the new contents are put in place may be cancelled (the file
    // is then left as it was, and the cancel said once); from then on the command goes to its end. A failure is
    // said once, and the list then shows the file as it is. A list made anew gets its folder where that is missing.
    void WriteList(RewriteRead& read, const QStringList& lines, WorkProgress& progress);

    // The material and the value of each row of Lb_Rechts, as the file holds them: Delete acts on that very pair.
    TTextList shownPairs_;
};

extern QPointer<TMaterialConstantsWindow> MaterialConstantsWindow;
