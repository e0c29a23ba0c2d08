#include "platform/TabListBox.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Without a width the stops stand every 8 average characters (32 dialog units).
constexpr int DefaultTabDialogUnits = 32;
constexpr int DialogUnitsPerChar = 4;
const QString Alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
// Room after the last field of a line, so that a horizontal scroll bar shows its end whole.
constexpr int TextMargin = 8;

// The width of a line with its TABs moved to the stops, each field as wide as advance says.
template <class Advance> double ExpandedWidth(QStringView line, double stop, Advance&& advance) {
    double x = 0;
    qsizetype from = 0;
    for (bool first = true;; first = false) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'), from);
        if (!first) x = (std::floor(x / stop) + 1) * stop;
        x += advance(line.mid(from, tab < 0 ? line.size() - from : tab - from));
        if (tab < 0) break;
        from = tab + 1;
    }
    return x;
}

// The text before the first TAB of a line; none without a TAB.
QStringView FirstField(QStringView line) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QStringView() : line.first(tab);
}

// Widths of texts in a font from the advances of their characters and the kerning of each pair, each character and
// each pair laid out once: the width of a text so found is that of the text laid out, but for shapes beyond pairs
// (a ligature of three letters), a pixel or so.
class TextWidths {
public:
    explicit TextWidths(const QFont& font)
        : metrics_(font), latin_(Latin, Unknown), latinPairs_(Latin * Latin, Unknown) {}
    double operator()(QStringView text) {
        double x = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            x += Advance(text[i].unicode());
            if (i > 0) x += Kerning(text[i - 1].unicode(), text[i].unicode());
        }
        return x;
    }

private:
    static constexpr char16_t Latin = 256;
    static constexpr float Unknown = std::numeric_limits<float>::quiet_NaN();

    float LaidOut(QStringView text) const { return float(metrics_.horizontalAdvance(text.toString())); }
    float Advance(char16_t c) {
        if (c < Latin) {
            if (std::isnan(latin_[c])) latin_[c] = LaidOut(QStringView(&c, 1));
            return latin_[c];
        }
        if (const auto kept = others_.constFind(c); kept != others_.cend()) return *kept;
        return *others_.insert(c, LaidOut(QStringView(&c, 1)));
    }
    float Kerning(char16_t a, char16_t b) {
        const char16_t pair[] = {a, b};
        if (a < Latin && b < Latin) {
            float& kept = latinPairs_[a * Latin + b];
            if (std::isnan(kept)) kept = LaidOut(QStringView(pair, 2)) - Advance(a) - Advance(b);
            return kept;
        }
        const quint32 key = quint32(a) << 16 | b;
        if (const auto kept = otherPairs_.constFind(key); kept != otherPairs_.cend()) return *kept;
        return *otherPairs_.insert(key, LaidOut(QStringView(pair, 2)) - Advance(a) - Advance(b));
    }

    QFontMetricsF metrics_;
    std::vector<float> latin_;
    std::vector<float> latinPairs_;
    QHash<char16_t, float> others_;
    QHash<quint32, float> otherPairs_;
};

// A width found from the characters and their pairs is laid out exactly where it comes within this many pixels of the
// widest so found.
constexpr double EstimateSlackPixels = 2.0;
// Lines laid out at most, those of the widest estimates: a list of equally wide lines (numbers) has no widest.
constexpr std::size_t MostLaidOut = 256;

// The widest of the lines by measure (a measure of the line's width, given a text width function), the lines measured
// by TextWidths and only the few that come near the widest laid out.
template <class Measure> double WidestLine(const TTextList& lines, const QFont& font, Measure&& measure) {
    if (lines.isEmpty()) return 0;
    TextWidths advances(font);
    std::vector<float> estimates(std::size_t(lines.size()));
    QString scratch;
    for (qsizetype i = 0; i < lines.size(); ++i)
        estimates[std::size_t(i)] = float(measure(lines.View(i, scratch), advances));
    const float widest = *std::max_element(estimates.begin(), estimates.end());
    const float near = widest - float(EstimateSlackPixels);
    std::vector<qsizetype> candidates;
    for (std::size_t i = 0; i < estimates.size(); ++i)
        if (estimates[i] >= near) candidates.push_back(qsizetype(i));
    const auto wider = [&estimates](qsizetype a, qsizetype b) {
        return estimates[std::size_t(a)] > estimates[std::size_t(b)];
    };
    if (candidates.size() > MostLaidOut) {
        std::nth_element(candidates.begin(), candidates.begin() + MostLaidOut, candidates.end(), wider);
        candidates.resize(MostLaidOut);
    }
    const QFontMetricsF metrics(font);
    const auto laidOut = [&metrics](QStringView text) { return metrics.horizontalAdvance(text.toString()); };
    double result = 0;
    for (const qsizetype i : candidates)
        result = std::max(result, measure(lines.View(i, scratch), laidOut));
    return result;
}

} // namespace

// ---------------------------------------------------------------- tab stops

int TTabStops::averageCharWidth() const {
    if (averageCharWidth_ <= 0) averageCharWidth_ = TTabListBox::AverageCharWidth(list_->font());
    return averageCharWidth_;
}

double TTabStops::Pixels() const {
    const int units = width_ > 0 ? width_ : DefaultTabDialogUnits;
    return double(units) * averageCharWidth() / DialogUnitsPerChar;
}

int TTabStops::WidthFor(double pixels) const {
    return int(std::ceil(pixels * DialogUnitsPerChar / averageCharWidth()));
}

// ---------------------------------------------------------------- delegates

// Paints an item's text with its TABs moved to the list's tab stops; everything else as the style does.
class TTabDelegate : public QStyledItemDelegate {
public:
    TTabDelegate(QObject* list, const TTabStops& stops) : QStyledItemDelegate(list), stops_(stops) {}

    // The tab stops or the font changed: the kept sizes no longer hold.
    virtual void Forget() {}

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
        textOption.setTabStopDistance(stops_.Pixels());
        painter->save();
        painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                          selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRectF(area), text, textOption);
        painter->restore();
    }

protected:
    // The width the line takes with its TABs expanded, so a horizontal scroll bar can reach its end.
    int expandedWidth(const QStyleOptionViewItem& option, const QString& text) const {
        const QFontMetricsF metrics(option.font);
        const double x = ExpandedWidth(text, stops_.Pixels(), [&metrics](QStringView field) {
            return metrics.horizontalAdvance(field.toString());
        });
        return int(std::ceil(x)) + TextMargin;
    }

    const TTabStops& stops_;
};

namespace {

// Each item measured as it is, each text once.
class ItemDelegate : public TTabDelegate {
public:
    using TTabDelegate::TTabDelegate;

    void Forget() override { sizes_.clear(); }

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
    static constexpr qsizetype MaxKeptSizes = 100'000;
    mutable QHash<QString, QSize> sizes_;
};

// Every row as high as one line of the list's font and as wide as the widest line.
class LineDelegate : public TTabDelegate {
public:
    LineDelegate(TTabLineListBox* list, const TTabStops& stops) : TTabDelegate(list, stops), list_(list) {}

    void Forget() override { rowHeight_ = 0; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (rowHeight_ <= 0) rowHeight_ = QStyledItemDelegate::sizeHint(option, index).height();
        return {list_->RowWidth(), rowHeight_};
    }

private:
    TTabLineListBox* list_;
    mutable int rowHeight_ = 0;
};

} // namespace

// ---------------------------------------------------------------- TTabListBox

TTabListBox::TTabListBox(QWidget* parent)
    : QListWidget(parent), stops_(this), delegate_(new ItemDelegate(this, stops_)) {
    setItemDelegate(delegate_);
}

void TTabListBox::SetTabWidth(int dialogUnits) {
    stops_.SetWidth(dialogUnits);
    delegate_->Forget();
    viewport()->update();
}

int TTabListBox::AverageCharWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    return int(std::nearbyint(metrics.horizontalAdvance(Alphabet) / Alphabet.size()));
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
        stops_.FontChanged();
        rowHeight_ = 0;
        delegate_->Forget();
        viewport()->update();
    }
    QListWidget::changeEvent(event);
}

// ---------------------------------------------------------------- TTabLineListBox

TTabLineListBox::TTabLineListBox(QWidget* parent)
    : TLineListBox(parent), stops_(this), delegate_(new LineDelegate(this, stops_)) {
    setItemDelegate(delegate_);
    QAbstractItemModel* lines = model();
    // Whatever changes the lines: the widths are measured again.
    connect(lines, &QAbstractItemModel::modelReset, this, &TTabLineListBox::Forget);
    connect(lines, &QAbstractItemModel::layoutChanged, this, &TTabLineListBox::Forget);
    connect(lines, &QAbstractItemModel::rowsInserted, this, &TTabLineListBox::Forget);
    connect(lines, &QAbstractItemModel::rowsRemoved, this, &TTabLineListBox::Forget);
    connect(lines, &QAbstractItemModel::dataChanged, this, &TTabLineListBox::Forget);
    // A new list has no current row, and says so, as a list widget cleared does.
    connect(lines, &QAbstractItemModel::modelAboutToBeReset, this, [this] { selectionModel()->clear(); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
}

void TTabLineListBox::Forget() {
    widestFirstField_ = -1;
    rowWidth_ = -1;
}

void TTabLineListBox::SetTabWidth(int dialogUnits) {
    if (dialogUnits == stops_.Width()) return;
    stops_.SetWidth(dialogUnits);
    rowWidth_ = -1;
    scheduleDelayedItemsLayout();
    viewport()->update();
}

double TTabLineListBox::WidestFirstField() const {
    if (widestFirstField_ < 0)
        widestFirstField_ =
            WidestLine(LineTexts(), font(), [](QStringView line, auto&& advance) { return advance(FirstField(line)); });
    return widestFirstField_;
}

int TTabLineListBox::RowWidth() const {
    if (rowWidth_ < 0) {
        const double stop = stops_.Pixels();
        rowWidth_ = int(std::ceil(WidestLine(
                        LineTexts(), font(),
                        [stop](QStringView line, auto&& advance) { return ExpandedWidth(line, stop, advance); }))) +
                    TextMargin;
    }
    return rowWidth_;
}

void TTabLineListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        stops_.FontChanged();
        delegate_->Forget();
        Forget();
        scheduleDelayedItemsLayout();
        viewport()->update();
    }
    TLineListBox::changeEvent(event);
}
