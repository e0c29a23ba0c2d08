#include "reference/NobelPrizes.h"

#include <QDataWidgetMapper>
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
#include "reference/Physicists.h"

QPointer<TNobelPrizesWindow> NobelPrizesWindow;

namespace {
const WindowRegistrar registerNobelPrizesWindow(QStringLiteral("Nobelpreistrger1"),
                                                RefFormWindow(NobelPrizesWindow));
constexpr int ListBox1Height = 316;
constexpr int HeadingPixelSize = 13;
} // namespace

TNobelPrizesWindow::TNobelPrizesWindow(QWidget* owner) : TRefForm(QStringLiteral("TForm52"), owner) {
    AbPanel2 = AddPanel(2, QRect(32, 74, 289, 353));
    AbPanel1 = AddPanel(1, QRect(328, 74, 377, 145));
    AbPanel3 = AddPanel(3, QRect(328, 218, 377, 209));
    DBText3 = AddHeadingLabel(AbPanel1, QStringLiteral("DBText3"), QRect(16, 20, 153, 25), QStringLiteral("Arial"), 16);
    DBText1 = AddHeadingLabel(AbPanel1, QStringLiteral("DBText1"), QRect(16, 52, 225, 25), QStringLiteral("Verdana"),
                              HeadingPixelSize);
    DBText2 =
        AddHeadingLabel(AbPanel1, QStringLiteral("DBText2"), QRect(16, 84, 225, 25), QStringLiteral("Verdana"), 11);
    std::tie(ListBox1, Image1, DBMemo1, mapper_) =
        BuildPortraitRecordView(this, AbPanel2, ListBox1Height, AbPanel1, AbPanel3);

    AbPanel4 = AddPanel(4, QRect(32, 432, 673, 49));
    bsSkinButton2 = AddCloseButton(AbPanel4, 281, 11);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    // The data module finds the window for its portraits through the form variable, from the first record on.
    NobelPrizesWindow = this;
    FormCreate();
}

void TNobelPrizesWindow::FormCreate() {
    CenterTitle();
    OpenTables({NobelTable});
    if (NobelTable && NobelTable->Active()) {
        const auto row = [](int recNo) { return NobelTable->RecordValue(recNo, QStringLiteral("Jahr")).toString(); };
        FillRecordView(ListBox1, mapper_, NobelTable, row,
                       {{DBText3, QStringLiteral("Nobeljahr"), "text"},
                        {DBText1, QStringLiteral("Name"), "text"},
                        {DBText2, QStringLiteral("Gelebt"), "text"},
                        {DBMemo1, QStringLiteral("Text"), "plainText"}});
        connect(NobelTable, &TTable::DataChange, this, &TNobelPrizesWindow::ShowRecord);
    }
    ListBox1Click();
    ShowRecord();
    SetUpFrameLayout();
}

void TNobelPrizesWindow::ListBox1Click() {
    if (ListBox1->currentRow() < 0) return;
    TableFirst(NobelTable);
    TableMoveBy(NobelTable, ListBox1->currentRow());
}

void TNobelPrizesWindow::ShowRecord() {
    if (!NobelTable || !NobelTable->Active()) return;
    mapper_->setCurrentIndex(NobelTable->RecNo() - 1);
    ShowWholeHeading(DBText1, DBText1->text(), HeadingPixelSize);
}

void TNobelPrizesWindow::FormClose() {
    if (NobelTable) disconnect(NobelTable, nullptr, this, nullptr);
    CloseTables({NobelTable});
    ReleaseForm(this, NobelPrizesWindow);
}
