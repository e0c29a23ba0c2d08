#pragma once
// A list box of plain text lines kept in one compact text list. Filling it with a list of lines costs one hand-over,
// not an item per line, so it takes a million lines within a fraction of a second; rows are laid out only
// as they come into view.
//
//     auto* values = new TLineListBox(panel);
//     values->SetLines(lines);                 // replaces every line at once
//     values->addItem(QStringLiteral("1.5"));  // one more line at the end
//
// The calls that a list box of the program uses keep their list-box names (count, addItem, currentRow,
// setCurrentRow, clear, itemClicked, itemDoubleClicked).
//
// With a line format (SetLineFormat) the box keeps texts and shows each as the format makes it, when it comes into
// view: SetLines, addItem and SetLine then take texts, LineTexts gives them back, Line and Lines give the lines shown.
// Millions of values so cost their texts only.
#include <QListView>
#include <QStringList>

#include <functional>

#include "platform/TextList.h"

class TLineListModel;

class TLineListBox : public QListView {
    Q_OBJECT
public:
    explicit TLineListBox(QWidget* parent = nullptr);

    int count() const;
    QString Line(int row) const;
    QStringList Lines() const;
    // The lines as kept: no copy of each.
    const TTextList& LineTexts() const;
    void SetLines(const QStringList& lines);
    void SetLines(const TTextList& lines);
    void addItem(const QString& line);
    // Nothing happens for a row that does not exist.
    void SetLine(int row, const QString& line);
    void RemoveLine(int row);
    void clear();
    // The line shown for each text kept (empty: the texts are the lines).
    void SetLineFormat(std::function<QString(const QString& text)> format);

    // -1 when no line is current.
    int currentRow() const;
    void setCurrentRow(int row);

signals:
    void itemClicked();
    void itemDoubleClicked();

private:
    TLineListModel* model_;
};
