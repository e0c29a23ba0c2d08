#pragma once
// An off-screen picture with its canvas (Delphi's TBitmap): white when created; a resize keeps the part
// that still fits and makes the rest white.
#include <QImage>
#include <QString>

#include "platform/Canvas.h"

class Bitmap {
public:
    Bitmap() : Bitmap(0, 0) {}
    Bitmap(int width, int height);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // Negative sizes count as 0; the same size changes nothing.
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);

    ::Canvas& Canvas() { return canvas_; }
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }
    // So that a bitmap can be passed wherever a picture is drawn from (Canvas::Draw, CopyRect ...).
    operator const QImage&() const { return image_; }

    // Takes over a copy of the picture (converted to Format_RGB32) and its size.
    void Assign(const QImage& image);
    void Assign(const Bitmap& other) { Assign(other.image_); }
    // Reads a picture file; false (picture unchanged) when it cannot be read.
    bool LoadFromFile(const QString& fileName);
    // Writes the picture in the format named ("BMP", "JPEG", ...; quality -1 is the format's default) through
    // SafeWriteFile: false, an existing file left as it was, when it cannot be encoded or written.
    bool SaveToFile(const QString& fileName, const char* format, int quality = -1) const;

private:
    QImage image_;
    ::Canvas canvas_;
};

using TBitmap = Bitmap;

// The picture at a new size: what still fits is kept, the rest is white.
QImage ResizedKeepingPicture(const QImage& image, QSize size);
