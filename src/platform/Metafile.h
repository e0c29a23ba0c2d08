#pragma once
// Windows metafiles (.wmf) in the placeable form every WMF reader knows: a 22-byte placeable header, the
// standard metafile header and records of 16-bit words.
//
// The writer is EncodeWmf (PictureFiles.h). The reader draws what a small metafile holds: bitmaps (StretchDIB,
// DIBStretchBlt), lines, rectangles, ellipses, polylines and polygons with their pens and brushes, and the
// window origin and extent; other records are passed over. The file comes from outside: every record size, point count, object index and bitmap size is
// checked against the file before it is used, and a file that fails a check is refused as a whole.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace Metafile {

// Limits of what a read file may ask for.
inline constexpr int MaxPictureSide = 4096;
inline constexpr qint64 MaxBitmapPixels = 16LL * 1024 * 1024;
inline constexpr int MaxObjects = 4096;

// The picture of a metafile drawn at its own size (its bounding box at 96 pixels an inch) on a white image of
// that size, cut to `limit`; its own size goes to *natural. A null image when the bytes are not a placeable
// metafile or fail a check.
QImage Decode(const QByteArray& bytes, QSize limit = QSize(MaxPictureSide, MaxPictureSide), QSize* natural = nullptr);

} // namespace Metafile
