#pragma once
// The data sheet of one element: the fields of the current record of the table "Period".
#include <QList>
#include <QPointer>

#include "reference/RefFrame.h"

class QDataWidgetMapper;
class QLabel;

class TElementDataWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TElementDataWindow(QWidget* owner = nullptr);

    void FormCreate();
    void FormClose() override;

    QWidget* Panel1;
    QLabel* DBText1; // the element's English name as heading
    // The value texts DBText1 to DBText25 that the sheet has (object names as in the form).
    QList<QLabel*> DBTexts;
    QPushButton* bsSkinButton2;

private:
    void ShowRecord();

    QDataWidgetMapper* mapper_;
};

extern QPointer<TElementDataWindow> ElementDataWindow;
