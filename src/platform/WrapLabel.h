#pragma once
// A label whose plain text wraps where a line is full: after a blank, or before an operator sign (+ - * / ^) that
// follows a number, a name or a closing parenthesis. So a formula breaks between its terms and never inside a
// number: a sign after "(" or after the "E" of an exponent belongs to its number. Only a piece wider than the
// whole line breaks where the line ends. The text stays as it was set; only the drawing is broken into lines.
//
//     auto* function = new TWrapLabel(box);
//     function->setFixedWidth(228);
//     function->setText(QStringLiteral("Y = 456989249.483481*LN(X)-9153548890.935827"));
//     // drawn as "Y = 456989249.483481*LN(X)" and "-9153548890.935827"
#include <QLabel>
#include <QStringList>

class TWrapLabel : public QLabel {
    Q_OBJECT
public:
    explicit TWrapLabel(QWidget* parent = nullptr);

    // The lines the text is drawn in at a width of its contents (blanks at a line's end left out).
    QStringList Lines(int width) const;
    QStringList Lines() const { return Lines(contentsRect().width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
