#pragma once
// The Nobel prize winners in physics: a list of prizes on the left; the chosen prize's year, laureate, life
// dates, motivation and portrait on the right, read from the table "Nobelpreis".
#include <QPointer>

#include "reference/RefFrame.h"

class AbPanel;
class QDataWidgetMapper;
class QLabel;
class QListWidget;
class QPlainTextEdit;

class TNobelPrizesWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TNobelPrizesWindow(QWidget* owner = nullptr);

    void FormCreate();
    void ListBox1Click();
    void FormClose() override;

    AbPanel* AbPanel1;
    AbPanel* AbPanel2;
    AbPanel* AbPanel3;
    AbPanel* AbPanel4;
    QListWidget* ListBox1;
    QLabel* DBText3; // prize year
    QLabel* DBText1; // laureate
    QLabel* DBText2; // life dates
    QPlainTextEdit* DBMemo1;
    QLabel* Image1; // the portrait, 105 x 105 from its top-left corner
    QPushButton* bsSkinButton2;

private:
    void ShowRecord();

    QDataWidgetMapper* mapper_;
};

extern QPointer<TNobelPrizesWindow> NobelPrizesWindow;
