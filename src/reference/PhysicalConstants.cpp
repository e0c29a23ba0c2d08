#include "reference/PhysicalConstants.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTextEdit>

#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"
#include "platform/RtfReader.h"

QPointer<TPhysicalConstantsWindow> PhysicalConstantsWindow;

namespace {
const WindowRegistrar registerPhysicalConstantsWindow(QStringLiteral("Naturkonstanten1"),
                                                      FormWindow(QStringLiteral("Physical constants"),
                                                                 PhysicalConstantsWindow));
} // namespace

QString NatconstFileName() {
    return QDir(ProgramDir).filePath(QStringLiteral("Docs/Natconst.rtf"));
}

TPhysicalConstantsWindow::TPhysicalConstantsWindow(QWidget* parent) : TRefForm(QStringLiteral("TForm9"), parent) {
    AbPanel2 = AddPanel(2, QRect(32, 74, 670, 405));
    RichEdit1 = new QTextEdit(AbPanel2);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setGeometry(16, 16, 633, 338);
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // 13 px bold: the font of text the document does not format itself.
    RichEdit1->setFont(MakeFont(QStringLiteral("MS Sans Serif"), FontPointsForPixels(13), fsBold));
    bsSkinButton2 = AddCloseButton(AbPanel2, 280, 360);
    FormCreate();
    bsSkinButton2->setFocus();
}

void TPhysicalConstantsWindow::FormCreate() {
    CenterTitle();
    SetUpFrameLayout();
    const QString fileName = NatconstFileName();
    ListFileName = fileName;
    if (QFileInfo::exists(fileName)) {
        RichEdit1->document()->setDefaultFont(RichEdit1->font());
        RtfReader::LoadFile(fileName, RichEdit1->document());
        RichEdit1->moveCursor(QTextCursor::Start);
    }
    CenterTitle();
}

void TPhysicalConstantsWindow::FormClose() {
    ReleaseForm(this, PhysicalConstantsWindow);
}
