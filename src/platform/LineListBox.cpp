#include "platform/LineListBox.h"

#include <QStringListModel>

TLineListBox::TLineListBox(QWidget* parent) : QListView(parent), model_(new QStringListModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListView::clicked, this, [this] { emit itemClicked(); });
    connect(this, &QListView::doubleClicked, this, [this] { emit itemDoubleClicked(); });
}

int TLineListBox::count() const {
    return model_->rowCount();
}

QString TLineListBox::Line(int row) const {
    return model_->index(row).data().toString();
}

QStringList TLineListBox::Lines() const {
    return model_->stringList();
}

void TLineListBox::SetLines(const QStringList& lines) {
    model_->setStringList(lines);
}

void TLineListBox::addItem(const QString& line) {
    const int row = model_->rowCount();
    if (model_->insertRows(row, 1)) model_->setData(model_->index(row), line);
}

void TLineListBox::SetLine(int row, const QString& line) {
    if (row >= 0 && row < count()) model_->setData(model_->index(row), line);
}

void TLineListBox::RemoveLine(int row) {
    if (row >= 0 && row < count()) model_->removeRows(row, 1);
}

void TLineListBox::clear() {
    model_->setStringList({});
}

int TLineListBox::currentRow() const {
    return currentIndex().row();
}

void TLineListBox::setCurrentRow(int row) {
    setCurrentIndex(model_->index(row));
}
