/*
 * Holds a Format_RGB32 picture together with a Canvas bound to the address of image_. Resizing,
 * assigning and loading replace image_ in place, so the canvas keeps drawing into the current
 * picture.
 */
#include "platform/Bitmap.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>

#include "platform/PictureFiles.h"
#include "platform/SafeFile.h"

Bitmap::Bitmap(int width, int height) : canvas_(&image_) {
    // Negative sizes become 0, and a zero size gives a null image.
    image_ = QImage(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void Bitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // The same size returns early and leaves the pixels untouched.
    if (width == image_.width() && height == image_.height()) return;
    image_ = ResizedKeepingPicture(image_, QSize(width, height));
}

QImage ResizedKeepingPicture(const QImage& image, QSize size) {
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!image.isNull() && !resized.isNull()) {
        QPainter p(&resized);
        // Source mode copies the old pixels as they are instead of blending them over the white.
        // Parts beyond the new size are clipped.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, image);
    }
    return resized;
}

void Bitmap::Assign(const QImage& image) {
    // Assigning the bitmap's own image changes nothing.
    if (&image == &image_) return;
    image_ = image.convertToFormat(QImage::Format_RGB32);
}

bool Bitmap::LoadFromFile(const QString& fileName) {
    const QImage loaded = ReadImageFile(fileName);
    // A null image means the file could not be read, and the old picture stays.
    if (loaded.isNull()) return false;
    Assign(loaded);
    return true;
}

bool Bitmap::SaveToFile(const QString& fileName, const char* format, int quality) const {
    // Encoded in memory first: the file is replaced only by a complete picture.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // An encoding failure returns before any file is touched.
    if (!writer.write(image_)) return false;
    return SafeWriteFile(fileName, bytes);
}
