#pragma once
// Lists of names as an English reader looks a name up in them.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCollator;
class QListWidget;
class WorkProgress;

// True when a comes before b in English order: case and accents aside, numbers by their value.
bool EnglishNameLess(const QString& a, const QString& b);
// Adds the names to the list in English order; each item keeps the index of its name in names, so that the data
// behind a name follows it.
void AddInEnglishOrder(QListWidget* list, const QStringList& names);
// The index in names of the current item added by AddInEnglishOrder; -1 without one.
int CurrentNameIndex(const QListWidget* list);
// Makes the item of names[index] current, wherever the order put it: a list starts on the same name as before
// it was sorted.
void SetCurrentNameIndex(QListWidget* list, int index);
// The indices of texts in the collator's order, equal texts as they came. Each text's key is made once: comparing the
// texts themselves would collate each again at every step, too slow for a long list. With a progress the work goes in
// short steps that report to it (a list of hundreds of thousands of texts takes a second); the order is empty when
// it was cancelled.
std::vector<int> CollatedOrder(const QStringList& texts, const QCollator& collator, WorkProgress* progress = nullptr);
// The step named text of the progress, for work that tells how far it got (the step starts at its first report and
// again at each report of 0 done): false once cancelled.
std::function<bool(qint64 done, qint64 total)> ProgressStep(WorkProgress& progress, const QString& text);
