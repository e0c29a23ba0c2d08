#pragma once
// Picture formats Qt does not write: GIF (through giflib, the picture reduced to at most 256 colours) and
// placeable Windows metafiles holding the picture as one device-independent bitmap record. Both are
// encoded in memory and written through SafeWriteFile, so a failed write leaves an existing file whole.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Empty when the picture is empty or cannot be encoded.
QByteArray EncodeGif(const QImage& image);
QByteArray EncodeWmf(const QImage& image);

bool SaveGifFile(const QImage& image, const QString& fileName);
bool SaveWmfFile(const QImage& image, const QString& fileName);

// Metafile pieces a reader checks against.
constexpr quint32 WmfPlaceableKey = 0x9AC6CDD7;
constexpr quint16 WmfStretchDib = 0x0F43;
constexpr quint16 WmfEndOfFile = 0x0000;
constexpr int WmfPlaceableHeaderSize = 22;
constexpr int WmfHeaderSize = 18;

// The graph window's picture files: written in the format its save dialog's filter names, read back as BMP or
// WMF. The readers take files from outside: every size and count of a header is checked against the file
// before anything is allocated, and larger files are not read at all.
enum class PictureFormat { Bmp = 1, Gif = 2, Jpeg = 3, Wmf = 4 };
inline constexpr qint64 MaxPictureFileBytes = 64LL * 1024 * 1024;

// The bytes of the picture in the format (JPEG at quality 100); empty when it cannot be encoded.
QByteArray EncodePicture(const QImage& picture, PictureFormat format);
// The file name with the format's extension appended when it has none (a save dialog's filter names the
// format; a name typed without an extension gets it).
QString WithPictureSuffix(const QString& fileName, PictureFormat format);
// Writes the picture through the safe write: false, an existing file left as it was, on any failure.
bool WritePictureFile(const QString& fileName, const QImage& picture, PictureFormat format);

// A picture in any format Qt reads, known by its contents, read through SafeReadFile (no pipe or device is
// waited on); a null image when it cannot be read or decoded. LastFileError says why a read failed.
QImage ReadImageFile(const QString& fileName);

// A BMP picture (uncompressed or RLE, up to 16 million pixels) whose headers agree with the file; a null
// image otherwise.
QImage DecodeBmp(const QByteArray& bytes);
QImage ReadBmpFile(const QString& fileName);
// A placeable WMF drawn at its own size, cut to limit (see Metafile::Decode); a null image when it cannot be
// read.
QImage ReadWmfFile(const QString& fileName, QSize limit, QSize* natural = nullptr);
