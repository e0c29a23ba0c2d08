#pragma once
// A list box whose items may hold TAB characters: each TAB moves on to the next tab stop, so the fields of
// many lines stand in columns (tables of a run, value lists, term pairs). The items keep their TABs as
// they are, so whoever reads the lines back (printing, saving) sees the fields.
//
//     auto* table = new TTabListBox(panel);
//     table->SetTabWidth(80);                       // tab stops every 80 dialog units
//     table->addItem(QStringLiteral("0.1\t0.04905\t0.98100"));
//
// The tab width counts in dialog units, a quarter of the average character width of the list's font, as
// list boxes of the program's designs give it; 0 puts the stops every 8 average characters.
#include <QListWidget>

class TTabListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TTabListBox(QWidget* parent = nullptr);

    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int dialogUnits);
    // The distance of two tab stops in pixels for the list's font now.
    double TabStopPixels() const;
    // The smallest tab width in dialog units whose first stop lies at least `pixels` into the text.
    int TabWidthFor(double pixels) const;
    // The average character width of a font in pixels, as dialog units count it: the width of the 52
    // letters a..z, A..Z over 52, rounded.
    static int AverageCharWidth(const QFont& font);

    // Every plain row is one line of the list's font: its height is measured once, not row by row (a list of
    // ten thousand values is laid out at once).
    int sizeHintForRow(int row) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    class Delegate;
    // The average character width of the list's font, worked out once per font: every row's size asks for it.
    int averageCharWidth() const;
    mutable int averageCharWidth_ = 0;
    mutable int rowHeight_ = 0;
    int tabWidth_ = 0;
    Delegate* delegate_;
};
