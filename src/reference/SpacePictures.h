#pragma once
// Space pictures: one of five pictures of the program folder, chosen from a list, centred in the part of the
// window left of the list. The main menu's item for it is hidden.
#include <QPointer>
#include <QString>

#include "reference/RefFrame.h"

class QLabel;
class QListWidget;

class TSpacePicturesWindow : public TRefForm {
    Q_OBJECT
public:
    explicit TSpacePicturesWindow(QWidget* parent = nullptr);

    QListWidget* ListBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* bsSkinButton2 = nullptr;

    void FormCreate();
    void ListBox1Click();
    void FormClose() override;
};

// The strip at the right edge (list and Close button) that the picture is centred beside.
constexpr int SpacePictureStripWidth = 200;
// <ProgramDir>/Astro/Messier/Messier<row + 1>.bmp for the rows 0 to 4.
QString SpacePictureFileName(int row);

extern QPointer<TSpacePicturesWindow> SpacePicturesWindow;
