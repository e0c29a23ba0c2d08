#include "reference/Unit50.h"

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

QPointer<TForm50> Form50;

namespace {
const WindowRegistrar registerForm50(QStringLiteral("Physiker1"),
                                     FormWindow(FindRefFrameRow(QStringLiteral("TForm50"))->Caption, Form50));

// Surface of the heading panel: a light vertical gradient behind name and portrait.
const QColor HeadingGradientFrom(255, 255, 255);
const QColor HeadingGradientTo(190, 210, 235);
constexpr int ListItemHeight = 13;
constexpr int PortraitSize = 105;
} // namespace

QString PhysicistListRow(const QString& name, const QString& givenNames, const QString& lived) {
    return name + QStringLiteral(", ") + givenNames + QStringLiteral(" (") + lived + u')';
}

TForm50::TForm50(QWidget* owner) : TRefForm(QStringLiteral("TForm50"), owner) {
    const QFont listFont = MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold);

    AbPanel2 = AddPanel(2, QRect(32, 74, 289, 353));
    ListBox1 = new QListWidget(AbPanel2);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(16, 16, 257, 321);
    ListBox1->setFont(listFont);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(ListItemHeight));

    AbPanel1 = AddPanel(1, QRect(328, 74, 377, 145));
    AbPanel1->setSurfaceGradient(true, HeadingGradientFrom, HeadingGradientTo);
    DBText1 = new QLabel(AbPanel1);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setGeometry(16, 22, 225, 25);
    DBText1->setFont(MakeFont(QStringLiteral("Verdana"), FontPointsForPixels(13), fsBold));
    DBText2 = new QLabel(AbPanel1);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    DBText2->setGeometry(16, 56, 225, 25);
    DBText2->setFont(MakeFont(QStringLiteral("Verdana"), FontPointsForPixels(11), fsBold));
    for (QLabel* text : {DBText1, DBText2}) {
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
    Form50 = this;
    FormCreate();
}

void TForm50::FormCreate() {
    CenterTitle();
    OpenTables({PhysikerTable});
    if (PhysikerTable && PhysikerTable->Active()) {
        // The list is made from the table, so its rows and the records always agree.
        QStringList rows;
        for (int recNo = 1; recNo <= PhysikerTable->RecordCount(); ++recNo)
            rows << PhysicistListRow(PhysikerTable->RecordValue(recNo, QStringLiteral("Name")).toString(),
                                     PhysikerTable->RecordValue(recNo, QStringLiteral("Vorname")).toString(),
                                     PhysikerTable->RecordValue(recNo, QStringLiteral("Gelebt")).toString());
        const QSignalBlocker blocker(ListBox1);
        ListBox1->addItems(rows);
        ListBox1->setCurrentRow(0);
        QSqlTableModel* model = PhysikerTable->Model();
        mapper_->setModel(model);
        mapper_->addMapping(DBText2, model->fieldIndex(QStringLiteral("Gelebt")), "text");
        mapper_->addMapping(DBMemo1, model->fieldIndex(QStringLiteral("Leben")), "plainText");
        connect(PhysikerTable, &TTable::DataChange, this, &TForm50::ShowRecord);
    }
    ListBox1Click();
    ShowRecord();
    SetUpFrameLayout();
    // Rows wider than the list are scrolled sideways, not cut short.
    ListBox1->setTextElideMode(Qt::ElideNone);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TForm50::ListBox1Click() {
    if (ListBox1->currentRow() < 0) return;
    TableFirst(PhysikerTable);
    TableMoveBy(PhysikerTable, ListBox1->currentRow());
}

void TForm50::ShowRecord() {
    if (!PhysikerTable || !PhysikerTable->Active()) return;
    mapper_->setCurrentIndex(PhysikerTable->RecNo() - 1);
    const QString givenNames = PhysikerTable->FieldText(QStringLiteral("Vorname"));
    const QString name = PhysikerTable->FieldText(QStringLiteral("Name"));
    DBText1->setText(givenNames.isEmpty() ? name : givenNames + u' ' + name);
}

void TForm50::FormClose() {
    if (PhysikerTable) disconnect(PhysikerTable, nullptr, this, nullptr);
    CloseTables({PhysikerTable});
    ReleaseForm(this, Form50);
}
