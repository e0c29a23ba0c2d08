#include "platform/TextList.h"

#include <limits>

namespace {

constexpr char16_t FirstNonAscii = 0x80;

// Appends text as UTF-8; ASCII, the texts of value files, goes in without a copy of its own.
void AppendUtf8(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* at = out.data() + start;
    qsizetype k = 0;
    while (k < text.size() && text[k].unicode() < FirstNonAscii) {
        at[k] = char(text[k].unicode());
        ++k;
    }
    if (k < text.size()) {
        out.truncate(start);
        out += text.toUtf8();
    }
}

} // namespace

TTextList::TTextList(const QStringList& texts) {
    qsizetype chars = 0;
    for (const QString& t : texts)
        chars += t.size();
    reserve(texts.size(), chars);
    for (const QString& t : texts)
        append(t);
}

QByteArrayView TTextList::Bytes(qsizetype i) const {
    const qsizetype start = Start(i);
    return QByteArrayView(bytes_.constData() + start, ends_[i] - start);
}

QString TTextList::at(qsizetype i) const {
    return QString::fromUtf8(Bytes(i));
}

QStringView TTextList::View(qsizetype i, QString& scratch) const {
    const QByteArrayView bytes = Bytes(i);
    scratch.resize(bytes.size());
    QChar* out = scratch.data();
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        const auto byte = static_cast<unsigned char>(bytes[k]);
        if (byte >= FirstNonAscii) {
            scratch = QString::fromUtf8(bytes);
            return scratch;
        }
        out[k] = QChar(byte);
    }
    return scratch;
}

void TTextList::append(QStringView text) {
    AppendUtf8(bytes_, text);
    Q_ASSERT(bytes_.size() <= qsizetype(std::numeric_limits<quint32>::max()));
    ends_.append(quint32(bytes_.size()));
}

void TTextList::ShiftEnds(qsizetype from, qsizetype by) {
    for (qsizetype k = from; k < ends_.size(); ++k)
        ends_[k] = quint32(qsizetype(ends_[k]) + by);
}

void TTextList::replace(qsizetype i, QStringView text) {
    if (i < 0 || i >= size()) return;
    QByteArray bytes;
    AppendUtf8(bytes, text);
    const qsizetype start = Start(i), length = ends_[i] - start;
    bytes_.replace(start, length, bytes);
    ShiftEnds(i, bytes.size() - length);
}

void TTextList::removeAt(qsizetype i) {
    if (i < 0 || i >= size()) return;
    const qsizetype start = Start(i), length = ends_[i] - start;
    bytes_.remove(start, length);
    ends_.removeAt(i);
    ShiftEnds(i, -length);
}

void TTextList::clear() {
    bytes_.clear();
    ends_.clear();
}

void TTextList::reserve(qsizetype count, qsizetype bytes) {
    ends_.reserve(ends_.size() + count);
    bytes_.reserve(bytes_.size() + bytes);
}

QStringList TTextList::ToStringList() const {
    QStringList texts;
    texts.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        texts << at(i);
    return texts;
}
