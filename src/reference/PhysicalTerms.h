#pragma once
// The dictionary of physical terms: German and English term pairs from the scrambled list file
// Lists/Phys.ems (line 0 a heading, then "German<three or more blanks>English" a line), listed sorted in the
// chosen direction, with their count and the number of the chosen item; printed as a two-column list.
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "reference/RefFrame.h"

class AbPanel;
class QGroupBox;
class QLabel;
class QRadioButton;
class TTabLineListBox;
class WorkProgress;

// German and English term of a line: split at the first run of three blanks, both trimmed; none for a line
// without such a run or of blanks alone.
std::optional<std::pair<QString, QString>> SplitTermLine(const QString& line);

// Sorts the list items as a dictionary of the first term's language: case ignored, letters with umlauts
// beside their base letters. With a progress a long list is sorted in steps (CollatedOrder); cancelled, the items
// stay as they were.
void SortTermItems(QStringList& items, bool germanFirst, WorkProgress* progress = nullptr);

class TPhysicalTermsWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TPhysicalTermsWindow(QWidget* parent = nullptr);

    AbPanel* AbPanel1 = nullptr;
    AbPanel* AbPanel3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "German - English"
    QRadioButton* RadioButton2 = nullptr; // "English - German"
    TTabLineListBox* ListBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Btn_Fertig = nullptr;

    void FormCreate();
    void RadioButton1Click();
    void ListBox1Click();
    void Drucken1Click();
    void FormClose() override;

private:
    void LoadTermsDictionary();
    // Puts the tab stop just after the longest term of the first column.
    void FitTermsColumn();
};

extern QPointer<TPhysicalTermsWindow> PhysicalTermsWindow;
