#include "platform/TextList.h"

#include <algorithm>
#include <limits>
#include <utility>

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

qsizetype TTextList::BlockOf(qsizetype i) const {
    const auto holds = [this, i](qsizetype b) {
        return b < blocks_.size() && firsts_[b] <= i && i < firsts_[b] + blocks_[b]->ends.size();
    };
    if (holds(lastBlock_)) return lastBlock_;
    if (holds(lastBlock_ + 1)) return ++lastBlock_;
    lastBlock_ = qsizetype(std::upper_bound(firsts_.cbegin(), firsts_.cend(), i) - firsts_.cbegin()) - 1;
    return lastBlock_;
}

QByteArrayView TTextList::Bytes(qsizetype i) const {
    const qsizetype b = BlockOf(i);
    const Block& block = *blocks_[b];
    const qsizetype k = i - firsts_[b];
    const qsizetype start = k == 0 ? 0 : block.ends[k - 1];
    return QByteArrayView(block.bytes.constData() + start, block.ends[k] - start);
}

TTextList::Block& TTextList::OwnBlock(qsizetype i, qsizetype& inBlock) {
    const qsizetype b = BlockOf(i);
    inBlock = i - firsts_[b];
    return *blocks_[b]; // the non-const pointer copies a shared block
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
    if (blocks_.isEmpty() || std::as_const(blocks_).last()->ends.size() >= BlockTexts) {
        // A full block keeps no room it will not fill.
        if (!blocks_.isEmpty()) blocks_.last()->bytes.squeeze();
        QSharedDataPointer<Block> block(new Block);
        block->ends.reserve(BlockTexts);
        if (bytesPerText_ > 0) block->bytes.reserve(BlockTexts * bytesPerText_);
        blocks_.append(block);
        firsts_.append(size_);
    }
    Block& block = *blocks_.last();
    AppendUtf8(block.bytes, text);
    Q_ASSERT(block.bytes.size() <= qsizetype(std::numeric_limits<quint32>::max()));
    block.ends.append(quint32(block.bytes.size()));
    ++size_;
}

void TTextList::replace(qsizetype i, QStringView text) {
    if (i < 0 || i >= size()) return;
    QByteArray bytes;
    AppendUtf8(bytes, text);
    qsizetype k = 0;
    Block& block = OwnBlock(i, k);
    const qsizetype start = k == 0 ? 0 : block.ends[k - 1], length = block.ends[k] - start;
    block.bytes.replace(start, length, bytes);
    for (qsizetype j = k; j < block.ends.size(); ++j)
        block.ends[j] = quint32(qsizetype(block.ends[j]) + bytes.size() - length);
}

void TTextList::removeAt(qsizetype i) {
    if (i < 0 || i >= size()) return;
    const qsizetype b = BlockOf(i);
    qsizetype k = 0;
    Block& block = OwnBlock(i, k);
    const qsizetype start = k == 0 ? 0 : block.ends[k - 1], length = block.ends[k] - start;
    block.bytes.remove(start, length);
    block.ends.removeAt(k);
    for (qsizetype j = k; j < block.ends.size(); ++j)
        block.ends[j] = quint32(qsizetype(block.ends[j]) - length);
    // The later blocks start one text earlier; an emptied block goes.
    qsizetype later = b + 1;
    if (block.ends.isEmpty()) {
        blocks_.removeAt(b);
        firsts_.removeAt(b);
        later = b;
    }
    for (qsizetype j = later; j < firsts_.size(); ++j)
        --firsts_[j];
    lastBlock_ = 0;
    --size_;
}

void TTextList::clear() {
    blocks_.clear();
    firsts_.clear();
    size_ = 0;
    lastBlock_ = 0;
}

qsizetype TTextList::Utf8Bytes() const {
    qsizetype bytes = 0;
    for (const auto& block : blocks_)
        if (!block->ends.isEmpty()) bytes += block->ends.last();
    return bytes;
}

void TTextList::reserve(qsizetype count, qsizetype bytes) {
    const qsizetype blocks = (size_ + count + BlockTexts - 1) / BlockTexts;
    blocks_.reserve(blocks);
    firsts_.reserve(blocks);
    if (count > 0) bytesPerText_ = (bytes + count - 1) / count;
}

QStringList TTextList::ToStringList() const {
    QStringList texts;
    texts.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        texts << at(i);
    return texts;
}

bool operator==(const TTextList& a, const TTextList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.Bytes(i) != b.Bytes(i)) return false;
    return true;
}
