#include "reference/Unit52.h"

#include <QDataWidgetMapper>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlTableModel>

#include "frame/WindowTable.h"
#include "frame/dm.h"
#include "frame/func_forms.h"
#include "frame/func_tables.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"

QPointer<TForm52> Form52;

namespace {
const WindowRegistrar registerForm52(QStringLiteral("Nobelpreistrger1"),
                                     FormWindow(FindRefFrameRow(QStringLiteral("TForm52"))->Caption, Form52));

// Surface of the heading panel: a light vertical gradient behind year, name and portrait.
const QColor HeadingGradientFrom(255, 255, 255);
const QColor HeadingGradientTo(190, 210, 235);
constexpr int ListItemHeight = 13;
constexpr int PortraitSize = 105;
} // namespace

TForm52::TForm52(QWidget* owner) : TRefForm(QStringLiteral("TForm52"), owner) {
    const QFont listFont = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);

    AbPanel2 = AddPanel(2, QRect(32, 74, 289, 353));
    ListBox1 = new QListWidget(AbPanel2);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(16, 16, 257, 316);
    ListBox1->setFont(listFont);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(ListItemHeight));

    AbPanel1 = AddPanel(1, QRect(328, 74, 377, 145));
    AbPanel1->setSurfaceGradient(true, HeadingGradientFrom, HeadingGradientTo);
    DBText3 = new QLabel(AbPanel1);
    DBText3->setObjectName(QStringLiteral("DBText3"));
    DBText3->setGeometry(16, 20, 153, 25);
    DBText3->setFont(MakeFont(QStringLiteral("Arial"), FontPointsForPixels(16), fsBold));
    DBText1 = new QLabel(AbPanel1);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(16, 52, 225, 25);
    DBText1->setFont(MakeFont(QStringLiteral("Verdana"), FontPointsForPixels(13), fsBold));
    DBText2 = new QLabel(AbPanel1);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->setGeometry(16, 84, 225, 25);
    DBText2->setFont(MakeFont(QStringLiteral("Verdana"), FontPointsForPixels(11), fsBold));
    for (QLabel* text : {DBText3, DBText1, DBText2}) {
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    }
    Image1 = new QLabel(AbPanel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(248, 20, PortraitSize, PortraitSize);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    AbPanel3 = AddPanel(3, QRect(328, 218, 377, 209));
    DBMemo1 = new QPlainTextEdit(AbPanel3);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setGeometry(16, 16, 345, 177);
    // A reference text: read-only like the physicists' biographies.
    DBMemo1->setReadOnly(true);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setFont(listFont);

    AbPanel4 = AddPanel(4, QRect(32, 432, 673, 49));
    bsSkinButton2 = AddCloseButton(AbPanel4, 281, 11);

    // The controls only show the record: nothing is ever written back.
    mapper_ = new QDataWidgetMapper(this);
    mapper_->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);

    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    // The data module finds the window for its portraits through the form variable, from the first record on.
    Form52 = this;
    FormCreate();
}

void TForm52::FormCreate() {
    CenterTitle();
    OpenTables({NobelTable});
    if (NobelTable && NobelTable->Active()) {
        // The list is made from the table, so its rows and the records always agree.
        QStringList rows;
        for (int recNo = 1; recNo <= NobelTable->RecordCount(); ++recNo)
            rows << NobelTable->RecordValue(recNo, QStringLiteral("Jahr")).toString();
        const QSignalBlocker blocker(ListBox1);
        ListBox1->addItems(rows);
        ListBox1->setCurrentRow(0);
        QSqlTableModel* model = NobelTable->Model();
        mapper_->setModel(model);
        mapper_->addMapping(DBText3, model->fieldIndex(QStringLiteral("Nobeljahr")), "text");
        mapper_->addMapping(DBText1, model->fieldIndex(QStringLiteral("Name")), "text");
        mapper_->addMapping(DBText2, model->fieldIndex(QStringLiteral("Gelebt")), "text");
        mapper_->addMapping(DBMemo1, model->fieldIndex(QStringLiteral("Text")), "plainText");
        connect(NobelTable, &TTable::DataChange, this, &TForm52::ShowRecord);
    }
    ListBox1Click();
    ShowRecord();
    SetUpFrameLayout();
}

void TForm52::ListBox1Click() {
    if (ListBox1->currentRow() < 0) return;
    TableFirst(NobelTable);
    TableMoveBy(NobelTable, ListBox1->currentRow());
}

void TForm52::ShowRecord() {
    if (NobelTable && NobelTable->Active()) mapper_->setCurrentIndex(NobelTable->RecNo() - 1);
}

void TForm52::FormClose() {
    if (NobelTable) disconnect(NobelTable, nullptr, this, nullptr);
    CloseTables({NobelTable});
    ReleaseForm(this, Form52);
}
