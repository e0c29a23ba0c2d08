#pragma once
// List boxes whose items may hold TAB characters: each TAB moves on to the next tab stop, so the fields of
// many lines stand in columns (tables of a run, value lists, term pairs). The items keep their TABs as
// they are, so whoever reads the lines back (printing, saving) sees the fields.
//
//     auto* table = new TTabListBox(panel);
//     table->SetTabWidth(80);                       // tab stops every 80 dialog units
//     table->addItem(QStringLiteral("0.1\t0.04905\t0.98100"));
//
// The tab width counts in dialog units, a quarter of the average character width of the list's font, as
// list boxes of the program's designs give it; 0 puts the stops every 8 average characters.
//
// TTabListBox is a list widget, an item per line, for the short lists of a window. TTabLineListBox shows the same
// columns over a compact list of lines (TLineListBox) for lists of very many entries (a reference list of hundreds of
// thousands): its rows are of one height and laid out only as they come into view.
#include <QListWidget>

#include "platform/LineListBox.h"

class TTabDelegate;

// The tab stops of a list box, in dialog units of its font.
class TTabStops {
public:
    explicit TTabStops(const QWidget* list) : list_(list) {}

    int Width() const { return width_; }
    void SetWidth(int dialogUnits) { width_ = std::max(0, dialogUnits); }
    // The distance of two stops in pixels for the list's font now.
    double Pixels() const;
    // The smallest width in dialog units whose first stop lies at least `pixels` into the text.
    int WidthFor(double pixels) const;
    // The list's font changed: its average character width is worked out again.
    void FontChanged() { averageCharWidth_ = 0; }

private:
    int averageCharWidth() const;
    const QWidget* list_;
    mutable int averageCharWidth_ = 0; // every row's size asks for it: worked out once per font
    int width_ = 0;
};

class TTabListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TTabListBox(QWidget* parent = nullptr);

    int TabWidth() const { return stops_.Width(); }
    void SetTabWidth(int dialogUnits);
    // The distance of two tab stops in pixels for the list's font now.
    double TabStopPixels() const { return stops_.Pixels(); }
    // The smallest tab width in dialog units whose first stop lies at least `pixels` into the text.
    int TabWidthFor(double pixels) const { return stops_.WidthFor(pixels); }
    // The average character width of a font in pixels, as dialog units count it: the width of the 52
    // letters a..z, A..Z over 52, rounded.
    static int AverageCharWidth(const QFont& font);

    // Every plain row is one line of the list's font: its height is measured once, not row by row (a list of
    // ten thousand values is laid out at once).
    int sizeHintForRow(int row) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    mutable int rowHeight_ = 0;
    TTabStops stops_;
    TTabDelegate* delegate_;
};

// The columns of TTabListBox over a compact list of lines. The list's width (how far it scrolls sideways) and the
// widest field are found without laying out every line: each line is measured from the advances of its characters,
// and only those that come near the widest are laid out.
class TTabLineListBox : public TLineListBox {
    Q_OBJECT
public:
    explicit TTabLineListBox(QWidget* parent = nullptr);

    int TabWidth() const { return stops_.Width(); }
    void SetTabWidth(int dialogUnits);
    double TabStopPixels() const { return stops_.Pixels(); }
    int TabWidthFor(double pixels) const { return stops_.WidthFor(pixels); }

    // The widest text before the first TAB of a line (lines without one aside), in pixels of the list's font.
    double WidestFirstField() const;
    // The width of the widest line with its TABs expanded, in pixels: every row is that wide, so that the list
    // scrolls sideways to the end of each.
    int RowWidth() const;

signals:
    void currentRowChanged(int row);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The lines, the font or the stops changed: the widths are measured again when next asked for.
    void Forget();
    TTabStops stops_;
    TTabDelegate* delegate_;
    mutable double widestFirstField_ = -1;
    mutable int rowWidth_ = -1;
};
