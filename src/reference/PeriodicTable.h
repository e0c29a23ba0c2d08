#pragma once
// The periodic table: a picture of the table with an invisible click box over each element cell; a click
// makes the element's record of the table "Period" current and opens its data sheet (TElementDataWindow).
#include <QImage>
#include <QPointer>
#include <QString>

#include <array>

#include "reference/RefFrame.h"

class AbPanel;
class PaintBox;
class QLabel;

constexpr int ElementBoxCount = 110;
constexpr int ElementBoxWidth = 29;
constexpr int ElementBoxHeight = 33;
// The picture of the table and the image control that holds it.
constexpr int PeriodicPictureWidth = 580;
constexpr int PeriodicPictureHeight = 351;

// An element box: its atomic number and its offset from the picture's top-left corner.
struct TElementBox {
    int Number;
    int Left;
    int Top;
};
// Entry k belongs to PaintBox<k + 1>: numbered down each column, columns left to right, then the lanthanide
// and the actinide row.
const std::array<TElementBox, ElementBoxCount>& ElementBoxes();
// The atomic number of the element box of that name (any letter case), 0 for any other name.
int ElementNumberOfBox(const QString& boxName);
// The chemical symbol of an element 1 to 109 (empty otherwise).
QString ElementSymbol(int number);
// The picture of the periodic table: every element cell at its box, headings and the legend of element classes.
QImage PeriodicTablePicture();

class TPeriodicTableWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TPeriodicTableWindow(QWidget* owner = nullptr);

    void FormCreate();
    void PlaceElementBoxes();
    void PaintBox1MouseDown(PaintBox* box);
    void PaintBox1Click();
    void FormClose() override;

    // The name of the element box last pressed.
    QString ClickedBoxName;

    AbPanel* AbPanel2;
    QLabel* Image1;
    std::array<PaintBox*, ElementBoxCount> ElementBox{}; // PaintBox1 to PaintBox110
    QPushButton* bsSkinButton2;
};

extern QPointer<TPeriodicTableWindow> PeriodicTableWindow;
