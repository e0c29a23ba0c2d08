#pragma once
// The physicists: a list of persons on the left; the chosen person's name, life dates, biography and
// portrait on the right, read from the table "Physiker".
#include <QPointer>

#include "reference/RefFrame.h"

class AbPanel;
class QDataWidgetMapper;
class QLabel;
class QListWidget;
class QPlainTextEdit;

class TPhysicistsWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TPhysicistsWindow(QWidget* owner = nullptr);

    void FormCreate();
    void ListBox1Click();
    void FormClose() override;

    AbPanel* AbPanel1;
    AbPanel* AbPanel2;
    AbPanel* AbPanel3;
    AbPanel* AbPanel4;
    QListWidget* ListBox1;
    QLabel* DBText1; // given names and surname
    QLabel* DBText2; // life dates
    QPlainTextEdit* DBMemo1;
    QLabel* Image1; // the portrait, 105 x 105 from its top-left corner
    QPushButton* bsSkinButton2;

private:
    void ShowRecord();

    QDataWidgetMapper* mapper_;
};

extern QPointer<TPhysicistsWindow> PhysicistsWindow;

// The list row of a physicist: "surname, given names (life dates)", or "Archimedes of Syracuse (life dates)"
// where the given names are a place.
QString PhysicistListRow(const QString& name, const QString& givenNames, const QString& lived);
// Writes a name into a heading label whole: the font (from pixelSize down) shrinks until the name fits.
void ShowWholeHeading(QLabel* label, const QString& text, int pixelSize);
