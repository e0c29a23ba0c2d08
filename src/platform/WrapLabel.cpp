#include "platform/WrapLabel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

bool IsOperator(QChar c) {
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^';
}

// Whether a line may end before text[i].
bool BreakBefore(const QString& text, qsizetype i) {
    if (i <= 0 || i >= text.size()) return false;
    const QChar before = text[i - 1];
    if (before == u' ') return text[i] != u' ';
    if (!IsOperator(text[i]) || IsOperator(before) || before == u'(') return false;
    // The sign of an exponent, as in 1.5E-7.
    return !(before == u'E' && i >= 2 && text[i - 2].isDigit());
}

} // namespace

TWrapLabel::TWrapLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Whoever asks learns that the text wraps; the lines are this class's own.
    setWordWrap(true);
}

QStringList TWrapLabel::Lines(int width) const {
    const QFontMetrics fm = fontMetrics();
    const QString text = this->text();
    const auto fits = [&fm, width](const QString& line) { return fm.horizontalAdvance(line.trimmed()) <= width; };
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= text.size(); ++i)
        if (i == text.size() || BreakBefore(text, i)) {
            pieces << text.mid(start, i - start);
            start = i;
        }
    QStringList lines;
    QString line;
    for (QString piece : std::as_const(pieces)) {
        if (!line.isEmpty() && !fits(line + piece)) {
            lines << line;
            line.clear();
        }
        // A piece wider than a whole line fills lines to their ends.
        while (line.isEmpty() && !piece.isEmpty() && !fits(piece)) {
            qsizetype n = 1;
            while (n < piece.size() && fits(piece.left(n + 1)))
                ++n;
            lines << piece.left(n);
            piece.remove(0, n);
        }
        line += piece;
    }
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    for (QString& l : lines)
        while (l.endsWith(u' '))
            l.chop(1);
    return lines;
}

int TWrapLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int lines = int(Lines(width - m.left() - m.right()).size());
    return m.top() + m.bottom() + lines * fontMetrics().lineSpacing();
}

QSize TWrapLabel::sizeHint() const {
    const int width = contentsRect().width() > 0 ? this->width() : QLabel::sizeHint().width();
    return QSize(width, heightForWidth(width));
}

QSize TWrapLabel::minimumSizeHint() const {
    return sizeHint();
}

void TWrapLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect contents = contentsRect();
    const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
    const int lineSpacing = fontMetrics().lineSpacing();
    int top = contents.top();
    for (const QString& line : Lines(contents.width())) {
        const QRect row(contents.left(), top, contents.width(), lineSpacing);
        style()->drawItemText(&painter, row, horizontal | Qt::AlignTop, palette(), isEnabled(), line, foregroundRole());
        top += lineSpacing;
    }
}
