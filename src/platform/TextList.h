#pragma once
// A string list kept in one block of UTF-8 bytes and the end of each text in it: a short text costs its bytes and
// four more, where a QStringList spends some seventy bytes on it. The lists a value file fills with millions of
// texts are kept so. Copies share the block until one of them changes.
//
//     TTextList texts;
//     texts << QStringLiteral("1.250000") << QStringLiteral("-3.5");
//     QString scratch;
//     for (qsizetype i = 0; i < texts.size(); ++i)
//         Read(texts.View(i, scratch));   // no allocation per text
//
// The texts of one list take at most 4 GiB of bytes in all.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <iterator>

class TTextList {
public:
    TTextList() = default;
    explicit TTextList(const QStringList& texts);

    qsizetype size() const { return ends_.size(); }
    bool isEmpty() const { return ends_.isEmpty(); }

    QString at(qsizetype i) const;
    QString last() const { return at(size() - 1); }
    // Text i, written into scratch, which keeps its room from one call to the next.
    QStringView View(qsizetype i, QString& scratch) const;

    void append(QStringView text);
    TTextList& operator<<(QStringView text) {
        append(text);
        return *this;
    }
    void replace(qsizetype i, QStringView text);
    void removeAt(qsizetype i);
    void clear();
    // Room for count more texts of about bytes UTF-8 bytes in all, made at once.
    void reserve(qsizetype count, qsizetype bytes);

    QStringList ToStringList() const;

    friend bool operator==(const TTextList& a, const TTextList& b) {
        return a.ends_ == b.ends_ && a.bytes_ == b.bytes_;
    }

    // The texts in order, each handed out as a QString.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QString;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QString;
        const_iterator(const TTextList* list, qsizetype i) : list_(list), i_(i) {}
        QString operator*() const { return list_->at(i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return i_ == other.i_; }

    private:
        const TTextList* list_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    qsizetype Start(qsizetype i) const { return i == 0 ? 0 : ends_[i - 1]; }
    QByteArrayView Bytes(qsizetype i) const;
    void ShiftEnds(qsizetype from, qsizetype by);

    QByteArray bytes_;
    QList<quint32> ends_;
};
