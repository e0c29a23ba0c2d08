#include "reference/SpacePictures.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "platform/Bitmap.h"

QPointer<TSpacePicturesWindow> SpacePicturesWindow;

namespace {
const WindowRegistrar registerSpacePicturesWindow(QStringLiteral("Astro1"),
                                                  FormWindow(QStringLiteral("Space pictures"), SpacePicturesWindow));

constexpr int PictureCount = 5;
} // namespace

QString SpacePictureFileName(int row) {
    return QDir(ProgramDir).filePath(QStringLiteral("Astro/Messier/Messier%1.bmp").arg(row + 1));
}

TSpacePicturesWindow::TSpacePicturesWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm49"), parent) {
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(536, 64, 193, 225);
    for (int i = 1; i <= PictureCount; ++i)
        ListBox1->addItem(QStringLiteral("Picture %1").arg(i));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(32, 64, 257, 193);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bsSkinButton2 = AddCloseButton(this, 584, 326);
    FormCreate();
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
}

void TSpacePicturesWindow::FormCreate() {
    ListBox1->setCurrentRow(0);
    ListBox1Click();
}

void TSpacePicturesWindow::ListBox1Click() {
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= PictureCount) return;
    const QString fileName = SpacePictureFileName(row);
    Bitmap picture;
    // A missing or unreadable picture leaves an empty area of the previous size and place.
    if (!QFileInfo::exists(fileName) || !picture.LoadFromFile(fileName)) {
        Image1->clear();
        return;
    }
    const int w = picture.Width();
    const int h = picture.Height();
    // Centred in the client left of the strip; a picture too wide gets a negative left and is cut off.
    Image1->setGeometry((width() - w - SpacePictureStripWidth) / 2, (height() - h) / 2, w, h);
    Image1->setPixmap(QPixmap::fromImage(picture.Image()));
}

void TSpacePicturesWindow::FormClose() {
    ReleaseForm(this, SpacePicturesWindow);
}
