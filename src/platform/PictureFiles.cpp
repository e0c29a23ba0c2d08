/*
 * Encodes pictures as GIF, WMF, BMP or JPEG byte arrays and writes them through SafeWriteFile, and
 * reads picture files up to a size cap for decoding. GIF goes through giflib, writing into a
 * QByteArray through AppendToBuffer; WMF is built word by word with LeWriter as a placeable
 * metafile holding one StretchDIB record; BMP and JPEG use Qt's image writer. EncodePicture
 * converts to 32-bit RGB first and then dispatches on the format. On the read side DecodeBmp
 * checks header fields against the file size before Qt decodes, and ReadWmfFile passes the bytes
 * to Metafile::Decode.
 */
#include "platform/PictureFiles.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/Metafile.h"
#include "platform/SafeFile.h"

namespace {

constexpr int GifColours = 256;
constexpr int GifBitsPerPixel = 8;

// giflib output callback: gif->UserData is the QByteArray given to EGifOpen, and returning the
// full length reports every byte as written.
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
    // Sizes above 65535 are refused because the GIF screen and image descriptors hold 16-bit
    // dimensions.
    if (image.isNull() || image.width() > std::numeric_limits<quint16>::max() ||
        image.height() > std::numeric_limits<quint16>::max())
        return {};
    // A picture of 256 colours or fewer keeps every pixel; more are reduced without dithering.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> table = indexed.colorTable();
    // The palette must hold between 1 and 256 entries; it is padded with black to exactly 256 so
    // it matches the 8-bit colour map built below.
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
    // Once the encoder is open it is always closed, and a failed close also turns the result into
    // an empty array.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    return ok ? out : QByteArray();
}

QByteArray EncodeWmf(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    // Both sides must fit the signed 16-bit words of the placeable header and the records.
    if (image.isNull() || w > std::numeric_limits<qint16>::max() || h > std::numeric_limits<qint16>::max()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // DIB rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
    const int rowBytes = (w * 3 + 3) & ~3;
    const qint64 dibBytes = DibHeaderSize + qint64(rowBytes) * h;
    // Record: size (2 words), function (1), raster operation (2), colour use (1), eight coordinates, the DIB.
    const qint64 recordWords = 3 + 2 + 1 + 8 + (dibBytes + 1) / 2;
    // Pictures are refused when twice the word count, which is the record's byte size, would not
    // fit a signed 32-bit value.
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
    // The checksum XORs the ten words before it: key (two), handle, left, top, right, bottom,
    // units per inch and the reserved field (two).
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(placeable.bytes.constData() + 2 * i);
    placeable.U16(checksum);
    out.bytes = placeable.bytes;

    constexpr quint32 orgWords = 5, extWords = 5, eofWords = 3;
    // The size field counts every word after the placeable header: the standard header, the window
    // origin and extent records, the bitmap record and the end record.
    const quint32 totalWords = WmfHeaderSize / 2 + orgWords + extWords + quint32(recordWords) + eofWords;
    out.U16(1); // in memory
    out.U16(WmfHeaderSize / 2);
    out.U16(0x0300);
    out.U32(totalWords);
    out.U16(0); // no objects
    // The largest-record field gets the bitmap record, which is bigger than every other record
    // written here.
    out.U32(quint32(recordWords));
    out.U16(0);

    out.U32(orgWords);
    out.U16(WmfMetaWindowOrg);
    out.I16(0);
    out.I16(0);
    out.U32(extWords);
    out.U16(WmfMetaWindowExt);
    // The extent record stores height before width, following the reversed parameter order of WMF
    // records.
    out.I16(qint16(h));
    out.I16(qint16(w));

    out.U32(quint32(recordWords));
    out.U16(WmfStretchDib);
    out.U32(SrcCopy);
    out.U16(0);                                  // colours as RGB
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
    // Rows are written bottom-up, with each RGB888 pixel swapped to blue, green, red; the padding
    // bytes at the end of the row buffer stay zero.
    for (int y = h - 1; y >= 0; --y) {
        const uchar* src = rgb.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = char(src[3 * x + 2]);
            row[3 * x + 1] = char(src[3 * x + 1]);
            row[3 * x + 2] = char(src[3 * x]);
        }
        out.bytes.append(row);
    }
    // An odd DIB byte count gets one zero byte so the record ends on a whole word, matching the
    // (dibBytes + 1) / 2 rounding above.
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

// ---------------------------------------------------------------- the graph window's picture files

namespace {

constexpr int JpegQuality = 100;
constexpr int BmpFileHeaderBytes = 14;
constexpr int BmpInfoHeaderMinBytes = 40;
constexpr int BmpCoreHeaderBytes = 12;
constexpr qint64 MaxBmpPixels = 16LL * 1024 * 1024;
constexpr int MaxBmpSide = 32767;
enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

QByteArray QtEncoded(const QImage& picture, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(picture) ? bytes : QByteArray();
}

// The whole file when it exists, is not too large and reads whole.
QByteArray ReadSmallFile(const QString& fileName) {
    QByteArray bytes;
    SafeReadFile(fileName, bytes, MaxPictureFileBytes);
    return bytes;
}

} // namespace

QByteArray EncodePicture(const QImage& picture, PictureFormat format) {
    if (picture.isNull()) return QByteArray();
    // Every format starts from Format_RGB32, so any alpha channel is dropped before encoding.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    switch (format) {
    case PictureFormat::Bmp:
        return QtEncoded(rgb, "BMP", -1);
    case PictureFormat::Gif:
        return EncodeGif(rgb);
    case PictureFormat::Jpeg:
        return QtEncoded(rgb, "JPEG", JpegQuality);
    case PictureFormat::Wmf:
        return EncodeWmf(rgb);
    }
    // Reached only for a value outside the enumerators listed above.
    return QByteArray();
}

QString WithPictureSuffix(const QString& fileName, PictureFormat format) {
    // An empty name or one that already has a suffix is returned unchanged; otherwise the suffix
    // is picked by the format's offset from Bmp, so Suffixes must follow the enum's order.
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) return fileName;
    static constexpr const char* Suffixes[] = {".bmp", ".gif", ".jpg", ".wmf"};
    return fileName + QLatin1String(Suffixes[int(format) - int(PictureFormat::Bmp)]);
}

bool WritePictureFile(const QString& fileName, const QImage& picture, PictureFormat format) {
    const QByteArray bytes = EncodePicture(picture, format);
    return !bytes.isEmpty() && SafeWriteFile(fileName, bytes);
}

QImage DecodeBmp(const QByteArray& bytes) {
    const qint64 size = bytes.size();
    // At least the 14-byte file header plus the 12-byte core header, and the BM signature, must be
    // present before any field is read.
    if (size < BmpFileHeaderBytes + BmpCoreHeaderBytes || bytes.at(0) != 'B' || bytes.at(1) != 'M') return QImage();
    const char* p = bytes.constData();
    const qint64 pixelOffset = qFromLittleEndian<uint32_t>(p + 10);
    const qint64 headerBytes = qFromLittleEndian<uint32_t>(p + 14);
    // Only the 12-byte core header or a header of 40 bytes or more is accepted, and the whole
    // header must lie inside the file.
    if (headerBytes != BmpCoreHeaderBytes && headerBytes < BmpInfoHeaderMinBytes) return QImage();
    if (BmpFileHeaderBytes + headerBytes > size) return QImage();
    qint64 width = 0, height = 0;
    int bits = 0;
    uint32_t compression = BI_RGB;
    // The core header stores unsigned 16-bit sizes; the longer header stores signed 32-bit ones,
    // where a negative height is taken by its absolute value.
    if (headerBytes == BmpCoreHeaderBytes) {
        width = qFromLittleEndian<uint16_t>(p + 18);
        height = qFromLittleEndian<uint16_t>(p + 20);
        bits = qFromLittleEndian<uint16_t>(p + 24);
    } else {
        width = qFromLittleEndian<int32_t>(p + 18);
        height = std::abs(qint64(qFromLittleEndian<int32_t>(p + 22)));
        bits = qFromLittleEndian<uint16_t>(p + 28);
        compression = qFromLittleEndian<uint32_t>(p + 30);
    }
    // A 4096 by 4096 bitmap passes at exactly 16M pixels; 4097 by 4096 is refused.
    if (width <= 0 || height <= 0 || width > MaxBmpSide || height > MaxBmpSide || width * height > MaxBmpPixels)
        return QImage();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return QImage();
    if (pixelOffset < BmpFileHeaderBytes + headerBytes || pixelOffset > size) return QImage();
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    if (compression != BI_RGB && compression != BI_BITFIELDS && !rle) return QImage();
    if (!rle) {
        // Uncompressed rows must fit between pixelOffset and the end of the file: width 10 at 24
        // bits gives (240 + 31) / 32 * 4 = 32 bytes a row.
        const qint64 stride = ((width * bits + 31) / 32) * 4;
        if (stride * height > size - pixelOffset) return QImage();
    }
    QImage image;
    // Qt decodes the bytes only after all of the checks above have passed.
    if (!image.loadFromData(bytes, "BMP")) return QImage();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage ReadImageFile(const QString& fileName) {
    QImage image;
    const QByteArray bytes = ReadSmallFile(fileName);
    // Qt picks the format from the contents; an empty read gives a null image.
    if (bytes.isEmpty() || !image.loadFromData(bytes)) return QImage();
    return image;
}

QImage ReadBmpFile(const QString& fileName) {
    return DecodeBmp(ReadSmallFile(fileName));
}

QImage ReadWmfFile(const QString& fileName, QSize limit, QSize* natural) {
    return Metafile::Decode(ReadSmallFile(fileName), limit, natural);
}
