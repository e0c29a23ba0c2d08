#include "platform/LineListBox.h"

#include <QAbstractListModel>

namespace {

// Rows laid out in one go: a few milliseconds' work.
constexpr int LayoutBatchRows = 1 << 16;

} // namespace

// The lines as rows of one column; only the list box changes them.
class TLineListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(Lines.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= Lines.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return Line(index.row());
    }
    QString Line(int row) const { return Format ? Format(Lines.at(row)) : Lines.at(row); }

    void Reset(const TTextList& lines) {
        beginResetModel();
        Lines = lines;
        endResetModel();
    }
    void SetFormat(std::function<QString(const QString&)> format) {
        beginResetModel();
        Format = std::move(format);
        endResetModel();
    }
    void Append(const QString& line) {
        const int row = int(Lines.size());
        beginInsertRows(QModelIndex(), row, row);
        Lines.append(line);
        endInsertRows();
    }
    void Replace(int row, const QString& line) {
        Lines.replace(row, line);
        emit dataChanged(index(row), index(row));
    }
    void Remove(int row) {
        beginRemoveRows(QModelIndex(), row, row);
        Lines.removeAt(row);
        endRemoveRows();
    }

    TTextList Lines;
    std::function<QString(const QString&)> Format;
};

TLineListBox::TLineListBox(QWidget* parent) : QListView(parent), model_(new TLineListModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // The view lays its rows out again after every change of the lines; for millions of them it does so in parts,
    // between which the window's events run.
    setLayoutMode(QListView::Batched);
    setBatchSize(LayoutBatchRows);
    // Scrolled by the pixel (a wheel notch still moves whole rows): scrolling by the row makes the view copy a
    // position per row at every change of its size, a quarter of a second and 40 MB for ten million rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(this, &QListView::clicked, this, [this] { emit itemClicked(); });
    connect(this, &QListView::doubleClicked, this, [this] { emit itemDoubleClicked(); });
}

int TLineListBox::count() const {
    return model_->rowCount();
}

QString TLineListBox::Line(int row) const {
    return row >= 0 && row < count() ? model_->Line(row) : QString();
}

QStringList TLineListBox::Lines() const {
    if (!model_->Format) return model_->Lines.ToStringList();
    QStringList lines;
    lines.reserve(count());
    for (int row = 0; row < count(); ++row)
        lines << model_->Line(row);
    return lines;
}

void TLineListBox::SetLineFormat(std::function<QString(const QString& text)> format) {
    model_->SetFormat(std::move(format));
}

const TTextList& TLineListBox::LineTexts() const {
    return model_->Lines;
}

void TLineListBox::SetLines(const QStringList& lines) {
    model_->Reset(TTextList(lines));
}

void TLineListBox::SetLines(const TTextList& lines) {
    model_->Reset(lines);
}

void TLineListBox::addItem(const QString& line) {
    model_->Append(line);
}

void TLineListBox::SetLine(int row, const QString& line) {
    if (row >= 0 && row < count()) model_->Replace(row, line);
}

void TLineListBox::RemoveLine(int row) {
    if (row >= 0 && row < count()) model_->Remove(row);
}

void TLineListBox::clear() {
    model_->Reset(TTextList());
}

int TLineListBox::currentRow() const {
    return currentIndex().row();
}

void TLineListBox::setCurrentRow(int row) {
    setCurrentIndex(model_->index(row));
}
