#pragma once
// Picture formats Qt does not write: GIF (through giflib, the picture reduced to at most 256 colours) and
// placeable Windows metafiles holding the picture as one device-independent bitmap record. Both are
// encoded in memory and written through SafeWriteFile, so a failed write leaves an existing file whole.
#include <QByteArray>
#include <QImage>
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
