#include "reference/Physicists.h"

#include <QDataWidgetMapper>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <tuple>

#include "frame/DataModule.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "frame/func_tables.h"
#include "platform/AbPanel.h"
#include "reference/PersonName.h"

QPointer<TPhysicistsWindow> PhysicistsWindow;

namespace {
const WindowRegistrar registerPhysicistsWindow(QStringLiteral("Physiker1"),
                                               RefFormWindow(PhysicistsWindow));
constexpr int ListBox1Height = 321;
constexpr int HeadingPixelSize = 13;
} // namespace

QString PhysicistListRow(const QString& name, const QString& givenNames, const QString& lived) {
    // A place follows the name as it is written ("Archimedes of Syracuse"); given names follow a comma.
    const QString person =
        IsPlaceName(givenNames) ? FullPersonName(name, givenNames) : name + QStringLiteral(", ") + givenNames;
    return person + QStringLiteral(" (") + lived + u')';
}

void ShowWholeHeading(QLabel* label, const QString& text, int pixelSize) {
    // A long name is written smaller rather than cut off.
    constexpr int smallest = 8;
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    while (font.pixelSize() > smallest && QFontMetrics(font).horizontalAdvance(text) > label->contentsRect().width())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
    label->setText(text);
}

TPhysicistsWindow::TPhysicistsWindow(QWidget* owner) : TRefForm(QStringLiteral("TForm50"), owner) {
    AbPanel2 = AddPanel(2, QRect(32, 74, 289, 353));
    AbPanel1 = AddPanel(1, QRect(328, 74, 377, 145));
    AbPanel3 = AddPanel(3, QRect(328, 218, 377, 209));
    DBText1 = AddHeadingLabel(AbPanel1, QStringLiteral("DBText1"), QRect(16, 22, 225, 25), QStringLiteral("Verdana"),
                              HeadingPixelSize);
    DBText2 =
        AddHeadingLabel(AbPanel1, QStringLiteral("DBText2"), QRect(16, 56, 225, 25), QStringLiteral("Verdana"), 11);
    std::tie(ListBox1, Image1, DBMemo1, mapper_) =
        BuildPortraitRecordView(this, AbPanel2, ListBox1Height, AbPanel1, AbPanel3);

    AbPanel4 = AddPanel(4, QRect(32, 432, 673, 49));
    bsSkinButton2 = AddCloseButton(AbPanel4, 281, 11);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    // The data module finds the window for its portraits through the form variable, from the first record on.
    PhysicistsWindow = this;
    FormCreate();
}

void TPhysicistsWindow::FormCreate() {
    CenterTitle();
    OpenTables({PhysikerTable});
    if (PhysikerTable && PhysikerTable->Active()) {
        const auto row = [](int recNo) {
            const auto field = [recNo](const char* name) {
                return PhysikerTable->RecordValue(recNo, QString::fromLatin1(name)).toString();
            };
            return PhysicistListRow(field("Name"), field("Vorname"), field("Gelebt"));
        };
        FillRecordView(ListBox1, mapper_, PhysikerTable, row,
                       {{DBText2, QStringLiteral("Gelebt"), "text"}, {DBMemo1, QStringLiteral("Leben"), "plainText"}});
        connect(PhysikerTable, &TTable::DataChange, this, &TPhysicistsWindow::ShowRecord);
    }
    ListBox1Click();
    ShowRecord();
    SetUpFrameLayout();
}

void TPhysicistsWindow::ListBox1Click() {
    if (ListBox1->currentRow() < 0) return;
    TableFirst(PhysikerTable);
    TableMoveBy(PhysikerTable, ListBox1->currentRow());
}

void TPhysicistsWindow::ShowRecord() {
    if (!PhysikerTable || !PhysikerTable->Active()) return;
    mapper_->setCurrentIndex(PhysikerTable->RecNo() - 1);
    ShowWholeHeading(DBText1,
                     FullPersonName(PhysikerTable->FieldText(QStringLiteral("Name")),
                                    PhysikerTable->FieldText(QStringLiteral("Vorname"))),
                     HeadingPixelSize);
}

void TPhysicistsWindow::FormClose() {
    if (PhysikerTable) disconnect(PhysikerTable, nullptr, this, nullptr);
    CloseTables({PhysikerTable});
    ReleaseForm(this, PhysicistsWindow);
}
