#pragma once
// Placing controls by the width of their texts in the fonts they have, not by fixed offsets.
#include <QChar>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

// Room between the letters of two pieces that read as one caption (a symbol and its colon, a subscript and
// what follows it): enough that they do not run together, little enough that they stay one word.
constexpr int PieceGap = 2;

// Moves widget right of left, gap pixels after the end of left's text in the font it has now.
inline void PlaceRightOf(QWidget* widget, const QWidget* left, int gap = 0) {
    // Style sheets set their fonts when a widget is polished.
    left->ensurePolished();
    widget->move(left->x() + left->sizeHint().width() + gap, widget->y());
}

// Moves value to the right of caption with one blank between them, measured in the fonts both have now
// (a fixed offset runs the two together under wider fonts).
inline void PlaceAfterCaption(QWidget* value, const QWidget* caption) {
    caption->ensurePolished();
    PlaceRightOf(value, caption, caption->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
}

// Moves unit onto value's row, one blank after value's text: "4.0 Ω". A unit written in two labels (a prefix and its
// unit, "µ" and "F") gives its second one, which follows the first one's letters directly: "2.0 µF".
inline void PlaceUnitAfter(QWidget* unit, const QWidget* value, QWidget* secondPiece = nullptr) {
    unit->move(unit->x(), value->y());
    PlaceAfterCaption(unit, value);
    if (!secondPiece) return;
    secondPiece->move(secondPiece->x(), value->y());
    PlaceRightOf(secondPiece, unit);
}

// The room a line edit gives its text, as the edit lays it out: its contents within frame and padding, less the
// edit's own margin of 2 px either side.
inline int EditTextRoom(const QLineEdit* edit) {
    constexpr int EditMargin = 2;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.marginsRemoved(edit->textMargins()).width() - 2 * EditMargin;
}

// Shows text whole in a read-only edit: in font where it fits, else in the largest smaller size of font that
// does (down to smallest pixels), so that no digit of a result is cut off or scrolled out of sight.
inline void ShowWholeText(QLineEdit* edit, const QString& text, const QFont& font, int smallest = 8) {
    QFont fitted = font;
    fitted.setPixelSize(QFontInfo(font).pixelSize());
    edit->setFont(fitted);
    edit->ensurePolished();
    const int room = EditTextRoom(edit);
    while (fitted.pixelSize() > smallest && QFontMetrics(fitted).horizontalAdvance(text) > room)
        fitted.setPixelSize(fitted.pixelSize() - 1);
    edit->setFont(fitted);
    edit->setText(text);
    edit->setCursorPosition(0);
}
