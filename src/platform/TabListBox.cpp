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
        // The list lays out every row again whenever rows are added: measure each text once.
        const QString text = index.data(Qt::DisplayRole).toString();
        if (sizes_.size() > MaxKeptSizes) sizes_.clear();
        if (const auto kept = sizes_.constFind(text); kept != sizes_.cend()) return *kept;
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (text.contains(QLatin1Char('\t'))) {
            // The width the expanded line takes, so a horizontal scroll bar can reach its end.
            const QFontMetricsF metrics(option.font);
            const double stop = list_->TabStopPixels();
            const QStringList fields = text.split(QLatin1Char('\t'));
            double x = 0;
            for (qsizetype i = 0; i < fields.size(); ++i) {
                if (i > 0) x = (std::floor(x / stop) + 1) * stop;
                x += metrics.horizontalAdvance(fields[i]);
            }
            size.setWidth(std::max(size.width(), int(std::ceil(x)) + 8));
        }
        sizes_.insert(text, size);
        return size;
    }

private:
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

double TTabListBox::TabStopPixels() const {
    const int units = tabWidth_ > 0 ? tabWidth_ : DefaultTabDialogUnits;
    return double(units) * AverageCharWidth(font()) / DialogUnitsPerChar;
}

int TTabListBox::TabWidthFor(double pixels) const {
    return int(std::ceil(pixels * DialogUnitsPerChar / AverageCharWidth(font())));
}

void TTabListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        delegate_->Forget();
        viewport()->update();
    }
    QListWidget::changeEvent(event);
}
