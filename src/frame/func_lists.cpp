#include "frame/func_lists.h"

#include <QCollator>
#include <QListWidget>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
const QCollator& EnglishCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::English, QLocale::UnitedKingdom));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}
} // namespace

bool EnglishNameLess(const QString& a, const QString& b) {
    return EnglishCollator().compare(a, b) < 0;
}

void AddInEnglishOrder(QListWidget* list, const QStringList& names) {
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return EnglishNameLess(names[a], names[b]); });
    for (const int index : order) {
        auto* item = new QListWidgetItem(names[index], list);
        item->setData(Qt::UserRole, index);
    }
}

int CurrentNameIndex(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void SetCurrentNameIndex(QListWidget* list, int index) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == index) {
            list->setCurrentRow(row);
            return;
        }
    }
}

std::vector<int> CollatedOrder(const QStringList& texts, const QCollator& collator) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        keys.push_back(collator.sortKey(text));
    std::vector<int> order(size_t(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}
