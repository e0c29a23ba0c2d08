/*
 * Decodes a placeable Windows metafile into a QImage. Decode checks the placeable and metafile
 * headers and sizes the image from the bounding box at 96 dpi, bounded by limit. It then has
 * Player replay the records through a QPainter whose transform maps the logical window onto that
 * size. Reader checks every read against a byte range, and DecodeDib turns embedded bitmaps into
 * images. A record that fails its checks makes the whole decode return a null image.
 */
#include "platform/Metafile.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace Metafile {

namespace {

// Decode requires the file's first 32 bits to equal this key.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7u;
constexpr int PlaceableHeaderBytes = 22;
constexpr int MetaHeaderBytes = 18;
constexpr int MetaHeaderWords = 9;
constexpr int ScreenDpi = 96;
constexpr int RecordHeaderBytes = 6; // size (32 bits, in words) and function (16 bits)
// Largest signed 16-bit value: wider or taller bitmaps are refused, and pen widths are clamped to
// it.
constexpr int MaxCoordinate = 32767;

// Record functions.
enum : uint16_t {
    META_EOF = 0x0000,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_MOVETO = 0x0214,
    META_LINETO = 0x0213,
    META_RECTANGLE = 0x041B,
    META_ELLIPSE = 0x0418,
    META_POLYLINE = 0x0325,
    META_POLYGON = 0x0324,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEPALETTE = 0x00F7,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEREGION = 0x06FF,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_STRETCHDIB = 0x0F43,
    META_DIBSTRETCHBLT = 0x0B41,
};

constexpr uint16_t DIB_RGB_COLORS = 0;
constexpr uint32_t BI_RGB = 0;
constexpr int BitmapInfoHeaderBytes = 40;
constexpr uint16_t PS_NULL = 5;
constexpr uint16_t BS_NULL = 1;

// ---- reading: every access checked against the bytes there are

class Reader {
public:
    // A view on the bytes [begin, end) of data, with offsets counted from begin. U16 and U32 read
    // memory without checks, so each read must be covered by a Has call first.
    Reader(const QByteArray& data, qsizetype begin, qsizetype end) : data_(data), begin_(begin), end_(end) {}
    qsizetype Size() const { return end_ - begin_; }
    bool Has(qsizetype offset, qsizetype count) const {
        // Comparing count with Size() - offset keeps the sum from overflowing: with Size 10,
        // offset 8 and count 4, the test is 4 <= 2 and fails.
        return offset >= 0 && count >= 0 && offset <= Size() && count <= Size() - offset;
    }
    uint16_t U16(qsizetype offset) const {
        return qFromLittleEndian<uint16_t>(data_.constData() + begin_ + offset);
    }
    int16_t I16(qsizetype offset) const { return int16_t(U16(offset)); }
    uint32_t U32(qsizetype offset) const {
        return qFromLittleEndian<uint32_t>(data_.constData() + begin_ + offset);
    }
    int32_t I32(qsizetype offset) const { return int32_t(U32(offset)); }
    uint8_t U8(qsizetype offset) const { return uint8_t(data_.at(begin_ + offset)); }
    // Not checked itself: its callers pass a range they have verified with Has.
    Reader Sub(qsizetype offset, qsizetype count) const { return Reader(data_, begin_ + offset, begin_ + offset + count); }

private:
    const QByteArray& data_;
    qsizetype begin_;
    qsizetype end_;
};

// Red in the lowest byte, blue in the third, top byte ignored: 0x0000FF00 gives pure green.
QColor ColorRef(uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A device-independent bitmap (BITMAPINFOHEADER, colour table, rows) of 1 to 32 bits a pixel, uncompressed.
std::optional<QImage> DecodeDib(const Reader& r) {
    if (!r.Has(0, BitmapInfoHeaderBytes)) return std::nullopt;
    const uint32_t headerSize = r.U32(0);
    const int32_t width = r.I32(4);
    const int32_t height = r.I32(8);
    const uint16_t planes = r.U16(12);
    const uint16_t bits = r.U16(14);
    const uint32_t compression = r.U32(16);
    const uint32_t colorsUsed = r.U32(32);
    // The header may be longer than 40 bytes, and the palette starts wherever it ends.
    if (headerSize < uint32_t(BitmapInfoHeaderBytes) || !r.Has(0, qsizetype(headerSize))) return std::nullopt;
    // A negative height marks rows stored top-down.
    if (width <= 0 || height == 0 || height == INT32_MIN || planes != 1 || compression != BI_RGB)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
    const qint64 w = width;
    const qint64 h = std::abs(qint64(height));
    // Width and height are bounded before any allocation, and the pixel count is computed in 64
    // bits.
    if (w > MaxCoordinate || h > MaxCoordinate || w * h > MaxBitmapPixels) return std::nullopt;
    // For 1 to 8 bits, colorsUsed entries, or 2^bits when it is zero. For deeper bitmaps the
    // colorsUsed entries are skipped over and not used. An 8-bit bitmap with colorsUsed 0 has 256
    // entries (1024 bytes).
    const qint64 paletteEntries = bits <= 8 ? (colorsUsed ? qint64(colorsUsed) : (qint64(1) << bits)) : qint64(colorsUsed);
    if (paletteEntries > 256) return std::nullopt;
    const qint64 paletteOffset = headerSize;
    // Rows are padded to 4 bytes: 3 pixels at 24 bits make 72 bits, (72 + 31) / 32 = 3 words, so
    // 12 bytes.
    const qint64 stride = ((w * bits + 31) / 32) * 4;
    const qint64 bitsOffset = paletteOffset + paletteEntries * 4;
    // This one check covers every palette and pixel byte read below, since the palette ends at
    // bitsOffset. That lets the loops read without further checks.
    if (!r.Has(bitsOffset, stride * h)) return std::nullopt;

    std::vector<QRgb> palette(static_cast<size_t>(paletteEntries));
    for (qint64 i = 0; i < paletteEntries; ++i) {
        const qint64 p = paletteOffset + i * 4;
        palette[size_t(i)] = qRgb(r.U8(p + 2), r.U8(p + 1), r.U8(p));
    }
    QImage image(int(w), int(h), QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    const bool bottomUp = height > 0;
    for (qint64 y = 0; y < h; ++y) {
        // Bottom-up bitmaps store the image's last row first.
        const qint64 row = bitsOffset + (bottomUp ? h - 1 - y : y) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (qint64 x = 0; x < w; ++x) {
            QRgb c = qRgb(0, 0, 0);
            switch (bits) {
            case 1:
            case 4:
            case 8: {
                const qint64 bit = x * bits;
                const uint8_t byte = r.U8(row + bit / 8);
                // Pixels are packed from the high bit: at 4 bits, x = 1 starts at bit 4, shift 8 -
                // 4 - 4 = 0, the low nibble. An index past a short palette stays black.
                const int shift = 8 - bits - int(bit % 8);
                const unsigned index = (byte >> shift) & ((1u << bits) - 1);
                if (index < palette.size()) c = palette[index];
                break;
            }
            case 16: {
                const uint16_t v = r.U16(row + x * 2);
                // Read as three 5-bit channels with the top bit ignored, each scaled from 0..31 to
                // 0..255, so 31 becomes 255.
                c = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
                break;
            }
            case 24:
                c = qRgb(r.U8(row + x * 3 + 2), r.U8(row + x * 3 + 1), r.U8(row + x * 3));
                break;
            case 32:
                // The fourth byte of each pixel is ignored.
                c = qRgb(r.U8(row + x * 4 + 2), r.U8(row + x * 4 + 1), r.U8(row + x * 4));
                break;
            }
            out[x] = c;
        }
    }
    return image;
}

// Free marks an empty table slot. Other holds a slot for an object that selecting leaves without
// effect, so the indices of later objects match the file's.
enum class ObjectKind { Free, Pen, Brush, Other };
struct GdiObject {
    ObjectKind Kind = ObjectKind::Free;
    QPen Pen;
    QBrush Brush;
};

class Player {
public:
    // Until a selected object replaces them, drawing uses a cosmetic black pen (width 0) and a
    // white brush.
    Player(QImage& image, QSize natural, QPoint org, QSize ext)
        : painter_(&image), natural_(natural), org_(org), ext_(ext) {
        painter_.setPen(QPen(Qt::black, 0));
        painter_.setBrush(Qt::white);
        UpdateTransform();
    }

    // Each record holds a 32-bit length in 16-bit words (header included), the function, then
    // parameters. The walk stops with true at META_EOF. It stops with false on a length below the
    // 3-word header, a record past the data, or a record that fails. The object table has
    // objectCount slots, all free.
    bool Play(const Reader& file, qsizetype pos, int objectCount) {
        objects_.assign(size_t(objectCount), GdiObject());
        for (;;) {
            if (!file.Has(pos, RecordHeaderBytes)) return false; // no end record: truncated
            // Held in 64 bits so that words * 2 cannot overflow.
            const qint64 words = file.U32(pos);
            const uint16_t function = file.U16(pos + 4);
            if (words < 3 || !file.Has(pos, words * 2)) return false;
            if (function == META_EOF) return true;
            const Reader p = file.Sub(pos + RecordHeaderBytes, words * 2 - RecordHeaderBytes);
            if (!Record(function, p)) return false;
            pos += words * 2;
        }
    }

private:
    bool Record(uint16_t function, const Reader& p) {
        switch (function) {
        case META_SETWINDOWORG:
            if (!p.Has(0, 4)) return false;
            // Parameters come in reverse order, y before x, so I16(2) is x.
            org_ = QPoint(p.I16(2), p.I16(0));
            UpdateTransform();
            return true;
        case META_SETWINDOWEXT:
            if (!p.Has(0, 4)) return false;
            // A zero extent is ignored, which keeps UpdateTransform from dividing by zero.
            if (p.I16(0) != 0 && p.I16(2) != 0) {
                ext_ = QSize(p.I16(2), p.I16(0));
                UpdateTransform();
            }
            return true;
        case META_MOVETO:
            if (!p.Has(0, 4)) return false;
            current_ = QPointF(p.I16(2), p.I16(0));
            return true;
        case META_LINETO: {
            if (!p.Has(0, 4)) return false;
            const QPointF to(p.I16(2), p.I16(0));
            painter_.drawLine(current_, to);
            current_ = to;
            return true;
        }
        case META_RECTANGLE:
        case META_ELLIPSE: {
            if (!p.Has(0, 8)) return false;
            // Bottom, right, top, left in that order; normalized so either corner order draws the
            // same shape.
            const QRectF r = QRectF(QPointF(p.I16(6), p.I16(4)), QPointF(p.I16(2), p.I16(0))).normalized();
            if (function == META_RECTANGLE)
                painter_.drawRect(r);
            else
                painter_.drawEllipse(r);
            return true;
        }
        case META_POLYLINE:
        case META_POLYGON: {
            if (!p.Has(0, 2)) return false;
            const int16_t count = p.I16(0);
            // A negative count fails; count * 4 is computed in qsizetype.
            if (count < 0 || !p.Has(2, qsizetype(count) * 4)) return false;
            QPolygonF points;
            points.reserve(count);
            for (int i = 0; i < count; ++i)
                points << QPointF(p.I16(2 + i * 4), p.I16(4 + i * 4));
            if (function == META_POLYLINE)
                painter_.drawPolyline(points);
            else
                painter_.drawPolygon(points);
            return true;
        }
        case META_CREATEPENINDIRECT: {
            if (!p.Has(0, 10)) return false;
            GdiObject o;
            o.Kind = ObjectKind::Pen;
            const uint16_t style = p.U16(0);
            // A negative width becomes 0, a cosmetic pen.
            const int width = std::clamp<int>(p.I16(2), 0, MaxCoordinate);
            // The style sits in the low four bits.
            if ((style & 0x0F) == PS_NULL)
                o.Pen = QPen(Qt::NoPen);
            else
                o.Pen = QPen(ColorRef(p.U32(6)), width);
            return Create(o);
        }
        case META_CREATEBRUSHINDIRECT: {
            if (!p.Has(0, 6)) return false;
            GdiObject o;
            o.Kind = ObjectKind::Brush;
            o.Brush = p.U16(0) == BS_NULL ? QBrush(Qt::NoBrush) : QBrush(ColorRef(p.U32(2)));
            return Create(o);
        }
        case META_CREATEPALETTE:
        case META_CREATEPATTERNBRUSH:
        case META_DIBCREATEPATTERNBRUSH:
        case META_CREATEFONTINDIRECT:
        case META_CREATEREGION: {
            GdiObject o;
            o.Kind = ObjectKind::Other;
            // Objects that are not drawn still take a slot, so later indices line up with the
            // file's.
            return Create(o);
        }
        case META_SELECTOBJECT: {
            if (!p.Has(0, 2)) return false;
            const uint16_t index = p.U16(0);
            // Selecting an empty or out-of-range slot fails the whole decode. Selecting an Other
            // object leaves the painter as it is.
            if (index >= objects_.size() || objects_[index].Kind == ObjectKind::Free) return false;
            const GdiObject& o = objects_[index];
            if (o.Kind == ObjectKind::Pen) painter_.setPen(o.Pen);
            if (o.Kind == ObjectKind::Brush) painter_.setBrush(o.Brush);
            return true;
        }
        case META_DELETEOBJECT: {
            if (!p.Has(0, 2)) return false;
            const uint16_t index = p.U16(0);
            if (index >= objects_.size() || objects_[index].Kind == ObjectKind::Free) return false;
            // Frees the slot for the next Create; the painter keeps whatever pen or brush was
            // selected from it.
            objects_[index] = GdiObject();
            return true;
        }
        case META_STRETCHDIB:
            // raster operation, colour usage, source h, w, y, x, destination h, w, y, x, bitmap
            if (!p.Has(0, 22)) return false;
            // Only colour tables of RGB values are decoded; any other colour usage fails the
            // record.
            if (p.U16(4) != DIB_RGB_COLORS) return false;
            return StretchBitmap(p, 6, 22);
        case META_DIBSTRETCHBLT:
            // raster operation, source h, w, y, x, destination h, w, y, x, bitmap (absent: a plain fill)
            if (!p.Has(0, 20)) return false;
            // With exactly 20 bytes there is no bitmap, and the record is passed over without
            // drawing.
            if (p.Size() == 20) return true;
            return StretchBitmap(p, 4, 20);
        default:
            return true; // passed over
        }
    }

    bool Create(const GdiObject& o) {
        // A new object takes the lowest free place of the table.
        for (GdiObject& slot : objects_) {
            if (slot.Kind == ObjectKind::Free) {
                slot = o;
                return true;
            }
        }
        // A full table fails the record and with it the decode.
        return false;
    }

    // rects is the offset of the eight 16-bit values and dib that of the bitmap. The bitmap must
    // decode even when a zero size leaves nothing to draw.
    bool StretchBitmap(const Reader& p, qsizetype rects, qsizetype dib) {
        const qreal srcH = p.I16(rects), srcW = p.I16(rects + 2), srcY = p.I16(rects + 4), srcX = p.I16(rects + 6);
        const qreal dstH = p.I16(rects + 8), dstW = p.I16(rects + 10), dstY = p.I16(rects + 12),
                    dstX = p.I16(rects + 14);
        const std::optional<QImage> bitmap = DecodeDib(p.Sub(dib, p.Size() - dib));
        if (!bitmap) return false;
        if (srcW == 0 || srcH == 0 || dstW == 0 || dstH == 0) return true;
        // Negative widths or heights are turned into positive rectangles before drawing.
        painter_.drawImage(QRectF(dstX, dstY, dstW, dstH).normalized(), *bitmap,
                           QRectF(srcX, srcY, srcW, srcH).normalized());
        return true;
    }

    void UpdateTransform() {
        QTransform t;
        // The logical window is mapped onto the natural size: an extent of 1440 with a natural
        // width of 96 scales by 1/15. The translation applies first, in logical units, so org
        // lands at 0.
        t.scale(qreal(natural_.width()) / ext_.width(), qreal(natural_.height()) / ext_.height());
        t.translate(-org_.x(), -org_.y());
        painter_.setTransform(t);
    }

    QPainter painter_;
    QSize natural_;
    QPoint org_;
    QSize ext_;
    QPointF current_;
    std::vector<GdiObject> objects_;
};

} // namespace

QImage Decode(const QByteArray& bytes, QSize limit, QSize* natural) {
    const Reader file(bytes, 0, bytes.size());
    // The 22-byte placeable header must be followed by the 18-byte metafile header.
    if (!file.Has(0, PlaceableHeaderBytes + MetaHeaderBytes) || file.U32(0) != PlaceableKey) return QImage();
    const int left = file.I16(6), top = file.I16(8), right = file.I16(10), bottom = file.I16(12);
    const int inch = file.U16(14);
    // The bounding box lies at bytes 6 to 13 and the units per inch at 14. A zero there, or an
    // empty box, is refused.
    if (inch == 0 || right == left || bottom == top) return QImage();
    // Natural size at 96 dpi: a box 1440 units wide at 1440 units per inch gives 96 pixels.
    const QSize size(int(std::lround(std::abs(right - left) * double(ScreenDpi) / inch)),
                     int(std::lround(std::abs(bottom - top) * double(ScreenDpi) / inch)));
    if (size.width() <= 0 || size.height() <= 0) return QImage();

    const qsizetype header = PlaceableHeaderBytes;
    const uint16_t type = file.U16(header);
    const uint16_t headerWords = file.U16(header + 2);
    const uint16_t objectCount = file.U16(header + 10);
    // Accepts type 1 or 2 with a 9-word header, and no more than MaxObjects objects.
    if ((type != 1 && type != 2) || headerWords != MetaHeaderWords || objectCount > MaxObjects) return QImage();

    // Cut to limit, not scaled: the player still maps onto the natural size, so whatever lies
    // beyond the limit is dropped.
    const QSize shown = size.boundedTo(limit);
    if (shown.width() <= 0 || shown.height() <= 0) return QImage();
    QImage image(shown, QImage::Format_RGB32);
    if (image.isNull()) return QImage();
    image.fill(Qt::white);
    {
        Player player(image, size, QPoint(std::min(left, right), std::min(top, bottom)),
                      QSize(std::abs(right - left), std::abs(bottom - top)));
        if (!player.Play(file, header + MetaHeaderBytes, objectCount)) return QImage();
    }
    // natural is set only when the decode succeeds.
    if (natural) *natural = size;
    return image;
}

} // namespace Metafile
