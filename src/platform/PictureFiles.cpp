#include "platform/PictureFiles.h"

#include <gif_lib.h>

#include <QtEndian>
#include <limits>

#include "platform/SafeFile.h"

namespace {

constexpr int GifColours = 256;
constexpr int GifBitsPerPixel = 8;

int AppendToBuffer(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// Little-endian writer of the metafile's words.
class LeWriter {
public:
    void U16(quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    }
    void I16(qint16 v) { U16(quint16(v)); }
    void U32(quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    }
    QByteArray bytes;
};

constexpr quint16 WmfMetaWindowOrg = 0x020B;
constexpr quint16 WmfMetaWindowExt = 0x020C;
constexpr quint32 SrcCopy = 0x00CC0020;
constexpr quint16 MetafileUnitsPerInch = 96;
constexpr int DibHeaderSize = 40;

} // namespace

QByteArray EncodeGif(const QImage& image) {
    if (image.isNull() || image.width() > std::numeric_limits<quint16>::max() ||
        image.height() > std::numeric_limits<quint16>::max())
        return {};
    // A picture of 256 colours or fewer keeps every pixel; more are reduced without dithering.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> table = indexed.colorTable();
    if (table.isEmpty() || table.size() > GifColours) return {};
    while (table.size() < GifColours)
        table << qRgb(0, 0, 0);

    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendToBuffer, &error);
    if (!gif) return {};
    ColorMapObject* map = GifMakeMapObject(GifColours, nullptr);
    bool ok = map != nullptr;
    if (ok) {
        for (int i = 0; i < GifColours; ++i) {
            map->Colors[i].Red = GifByteType(qRed(table[i]));
            map->Colors[i].Green = GifByteType(qGreen(table[i]));
            map->Colors[i].Blue = GifByteType(qBlue(table[i]));
        }
        ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), GifBitsPerPixel, 0, map) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < indexed.height(); ++y)
            ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
        GifFreeMapObject(map);
    }
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok ? out : QByteArray();
}

QByteArray EncodeWmf(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    if (image.isNull() || w > std::numeric_limits<qint16>::max() || h > std::numeric_limits<qint16>::max()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int rowBytes = (w * 3 + 3) & ~3;
    const qint64 dibBytes = DibHeaderSize + qint64(rowBytes) * h;
    // Record: size (2 words), function (1), raster operation (2), colour use (1), eight coordinates, the DIB.
    const qint64 recordWords = 3 + 2 + 1 + 8 + (dibBytes + 1) / 2;
    if (recordWords > std::numeric_limits<qint32>::max() / 2) return {};

    LeWriter out;
    // Placeable header with its checksum over the first ten words.
    LeWriter placeable;
    placeable.U32(WmfPlaceableKey);
    placeable.U16(0);
    placeable.I16(0);
    placeable.I16(0);
    placeable.I16(qint16(w));
    placeable.I16(qint16(h));
    placeable.U16(MetafileUnitsPerInch);
    placeable.U32(0);
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(placeable.bytes.constData() + 2 * i);
    placeable.U16(checksum);
    out.bytes = placeable.bytes;

    constexpr quint32 orgWords = 5, extWords = 5, eofWords = 3;
    const quint32 totalWords = WmfHeaderSize / 2 + orgWords + extWords + quint32(recordWords) + eofWords;
    out.U16(1); // in memory
    out.U16(WmfHeaderSize / 2);
    out.U16(0x0300);
    out.U32(totalWords);
    out.U16(0); // no objects
    out.U32(quint32(recordWords));
    out.U16(0);

    out.U32(orgWords);
    out.U16(WmfMetaWindowOrg);
    out.I16(0);
    out.I16(0);
    out.U32(extWords);
    out.U16(WmfMetaWindowExt);
    out.I16(qint16(h));
    out.I16(qint16(w));

    out.U32(quint32(recordWords));
    out.U16(WmfStretchDib);
    out.U32(SrcCopy);
    out.U16(0); // colours as RGB
    for (const int v : {h, w, 0, 0, h, w, 0, 0}) // source height, width, y, x; destination the same
        out.I16(qint16(v));
    // The bitmap: header, then bottom-up rows of blue, green, red.
    out.U32(DibHeaderSize);
    out.U32(quint32(w));
    out.U32(quint32(h));
    out.U16(1);
    out.U16(24);
    out.U32(0);
    out.U32(quint32(qint64(rowBytes) * h));
    out.U32(3780); // 96 dpi in pixels per metre
    out.U32(3780);
    out.U32(0);
    out.U32(0);
    QByteArray row(rowBytes, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const uchar* src = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(src[3 * x + 2]);
            row[3 * x + 1] = char(src[3 * x + 1]);
            row[3 * x + 2] = char(src[3 * x]);
        }
        out.bytes.append(row);
    }
    if (dibBytes % 2) out.bytes.append('\0');

    out.U32(eofWords);
    out.U16(WmfEndOfFile);
    return out.bytes;
}

bool SaveGifFile(const QImage& image, const QString& fileName) {
    const QByteArray bytes = EncodeGif(image);
    return !bytes.isEmpty() && SafeWriteFile(fileName, bytes);
}

bool SaveWmfFile(const QImage& image, const QString& fileName) {
    const QByteArray bytes = EncodeWmf(image);
    return !bytes.isEmpty() && SafeWriteFile(fileName, bytes);
}
