#pragma once
// A string list kept in blocks of UTF-8 bytes with the end of each text in its block: a short text costs its bytes
// and four more, where a QStringList spends some seventy bytes on it. The lists a value file fills with millions of
// texts are kept so. Each block holds up to BlockTexts texts, so that a change (a text replaced, removed) moves the
// bytes of one block only; copies share the blocks until one of them changes, and then copy only the block changed.
//
//     TTextList texts;
//     texts << QStringLiteral("1.250000") << QStringLiteral("-3.5");
//     QString scratch;
//     for (qsizetype i = 0; i < texts.size(); ++i)
//         Read(texts.View(i, scratch));   // no allocation per text
#include <QByteArray>
#include <QList>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <iterator>

class TTextList {
public:
    TTextList() = default;
    explicit TTextList(const QStringList& texts);

    // Texts a block holds at most.
    static constexpr qsizetype BlockTexts = 1024;

    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }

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
    // The UTF-8 bytes of all texts.
    qsizetype Utf8Bytes() const;

    QStringList ToStringList() const;

    friend bool operator==(const TTextList& a, const TTextList& b);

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
    struct Block : QSharedData {
        QByteArray bytes;
        QList<quint32> ends; // of each text in bytes
    };
    // The block that holds text i.
    qsizetype BlockOf(qsizetype i) const;
    QByteArrayView Bytes(qsizetype i) const;
    // The block that text i of it lies in, made the list's own, and the place of the text in it.
    Block& OwnBlock(qsizetype i, qsizetype& inBlock);

    QList<QSharedDataPointer<Block>> blocks_;
    QList<qsizetype> firsts_; // the index of the first text of each block
    qsizetype size_ = 0;
    qsizetype bytesPerText_ = 0;      // what reserve was told, for the room of a new block
    mutable qsizetype lastBlock_ = 0; // where the last look found its text: reading in order finds the next there
};
