#include "platform/TabListBox.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

#include <cmath>

namespace {

// Without a width the stops stand every 8 average characters (32 dialog units).
constexpr int DefaultTabDialogUnits = 32;
constexpr int DialogUnitsPerChar = 4;
const QString Alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");

} // namespace

// Paints an item's text with its TABs moved to the list's tab stops; everything else as the style does.
class TTabListBox::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TTabListBox* list) : QStyledItemDelegate(list), list_(list) {}

    // The tab stops or the font changed: the kept sizes no longer hold.
    void Forget() { sizes_.clear(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        if (!text.contains(QLatin1Char('\t'))) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const QRect area = style ? style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget) : opt.rect;
        QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTabStopDistance(list_->TabStopPixels());
        painter->save();
        painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                          selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRectF(area), text, textOption);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        // A size the owner gave the row (its extent) is only widened to the expanded line: nothing else of the
        // row needs measuring.
        if (const QVariant given = index.data(Qt::SizeHintRole); given.isValid()) {
            QSize size = given.toSize();
            if (text.contains(QLatin1Char('\t'))) size.setWidth(std::max(size.width(), expandedWidth(option, text)));
            return size;
        }
        // The list lays out every row again whenever rows are added: measure each text once.
        if (sizes_.size() > MaxKeptSizes) sizes_.clear();
        if (const auto kept = sizes_.constFind(text); kept != sizes_.cend()) return *kept;
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (text.contains(QLatin1Char('\t'))) size.setWidth(std::max(size.width(), expandedWidth(option, text)));
        sizes_.insert(text, size);
        return size;
    }

private:
    // The width the line takes with its TABs expanded, so a horizontal scroll bar can reach its end.
    int expandedWidth(const QStyleOptionViewItem& option, const QString& text) const {
        constexpr int TextMargin = 8;
        const QFontMetricsF metrics(option.font);
        const double stop = list_->TabStopPixels();
        double x = 0;
        qsizetype from = 0;
        for (bool first = true;; first = false) {
            const qsizetype tab = text.indexOf(QLatin1Char('\t'), from);
            if (!first) x = (std::floor(x / stop) + 1) * stop;
            x += metrics.horizontalAdvance(QStringView(text).mid(from, tab < 0 ? -1 : tab - from).toString());
            if (tab < 0) break;
            from = tab + 1;
        }
        return int(std::ceil(x)) + TextMargin;
    }

    static constexpr qsizetype MaxKeptSizes = 100'000;
    TTabListBox* list_;
    mutable QHash<QString, QSize> sizes_;
};

TTabListBox::TTabListBox(QWidget* parent) : QListWidget(parent), delegate_(new Delegate(this)) {
    setItemDelegate(delegate_);
}

void TTabListBox::SetTabWidth(int dialogUnits) {
    tabWidth_ = std::max(0, dialogUnits);
    delegate_->Forget();
    viewport()->update();
}

int TTabListBox::AverageCharWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    return int(std::nearbyint(metrics.horizontalAdvance(Alphabet) / Alphabet.size()));
}

int TTabListBox::averageCharWidth() const {
    if (averageCharWidth_ <= 0) averageCharWidth_ = AverageCharWidth(font());
    return averageCharWidth_;
}

double TTabListBox::TabStopPixels() const {
    const int units = tabWidth_ > 0 ? tabWidth_ : DefaultTabDialogUnits;
    return double(units) * averageCharWidth() / DialogUnitsPerChar;
}

int TTabListBox::TabWidthFor(double pixels) const {
    return int(std::ceil(pixels * DialogUnitsPerChar / averageCharWidth()));
}

int TTabListBox::sizeHintForRow(int row) const {
    const QListWidgetItem* line = item(row);
    // A row with a font or icon of its own is measured as it is.
    if (!line || line->data(Qt::FontRole).isValid() || !line->icon().isNull()) return QListWidget::sizeHintForRow(row);
    if (rowHeight_ <= 0) rowHeight_ = QListWidget::sizeHintForRow(row);
    return rowHeight_;
}

void TTabListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        averageCharWidth_ = 0;
        rowHeight_ = 0;
        delegate_->Forget();
        viewport()->update();
    }
    QListWidget::changeEvent(event);
}
