/*
 * Orders names with an English collator that ignores case and compares digit runs by value, and
 * fills list widgets so each item remembers its index in the source list, which CurrentNameIndex
 * and SetCurrentNameIndex read back. CollatedOrder sorts large text lists by precomputed sort keys
 * in fixed runs merged pass by pass, reporting to an optional WorkProgress and stopping on cancel.
 */
#include "frame/func_lists.h"

#include <QCollator>
#include <QListWidget>

#include <algorithm>
#include <numeric>
#include <vector>

#include "frame/WorkProgress.h"

namespace {

// Texts keyed, or rows merged, between two reports of the progress: a few milliseconds' work.
constexpr qsizetype SortStepTexts = 1 << 13;
// Rows sorted alone before the runs are merged.
constexpr qsizetype SortRunTexts = 1 << 12;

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
    // stable_sort keeps names that compare equal in their input order, so duplicates stay in index
    // order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return EnglishNameLess(names[a], names[b]); });
    for (const int index : order) {
        // Passing the list as parent appends the item and gives the list ownership of it.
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
        // Linear scan; an index not found leaves the current row unchanged.
        if (list->item(row)->data(Qt::UserRole).toInt() == index) {
            list->setCurrentRow(row);
            return;
        }
    }
}

std::vector<int> CollatedOrder(const QStringList& texts, const QCollator& collator, WorkProgress* progress) {
    const qsizetype n = texts.size();
    // The work counted in texts: keys made, runs sorted, and each pass merging runs two by two.
    qint64 passes = 0;
    // Example: n = 20000 gives widths 4096, 8192 and 16384, so 3 merge passes and a total of 20000
    // * 5.
    for (qsizetype width = SortRunTexts; width < n; width *= 2)
        ++passes;
    if (progress) progress->Step(QStringLiteral("Sorting the list ..."), n * (2 + passes));
    qint64 done = 0;
    const auto report = [progress, &done](qsizetype amount) {
        done += amount;
        return !progress || progress->Show(done);
    };
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        keys.push_back(collator.sortKey(texts[i]));
        if ((i + 1) % SortStepTexts == 0 && !report(SortStepTexts)) return {};
    }
    const auto less = [&keys](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; };
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Runs sorted one by one, then merged (equal keys in their order: the merge takes the earlier run's first).
    for (qsizetype from = 0; from < n; from += SortRunTexts) {
        // The last run may be shorter than 4096 texts.
        const qsizetype end = std::min(n, from + SortRunTexts);
        std::stable_sort(order.begin() + from, order.begin() + end, less);
        if (!report(end - from)) return {};
    }
    std::vector<int> merged(static_cast<size_t>(n));
    for (qsizetype width = SortRunTexts; width < n; width *= 2) {
        for (qsizetype from = 0; from < n; from += 2 * width) {
            // Both bounds are clamped to n, so a trailing run without a partner is copied through
            // by merge against an empty second range.
            const qsizetype middle = std::min(n, from + width), end = std::min(n, from + 2 * width);
            std::merge(order.begin() + from, order.begin() + middle, order.begin() + middle, order.begin() + end,
                       merged.begin() + from, less);
            if (!report(end - from)) return {};
        }
        // The merged pass becomes the input of the next, and the old buffer is reused as the next
        // target.
        order.swap(merged);
    }
    return order;
}

std::function<bool(qint64 done, qint64 total)> ProgressStep(WorkProgress& progress, const QString& text) {
    return [&progress, text, started = false](qint64 done, qint64 total) mutable {
        // started makes the first call begin the step even when done is not 0; any later report of
        // 0 restarts it with the new total.
        if (done == 0 || !started) progress.Step(text, total);
        started = true;
        return progress.Show(done);
    };
}
