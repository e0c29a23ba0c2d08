// Pictures loaded from files (bitmaps, JPEG, GIF, PNG), then drawn on.
#include "FuzzTarget.h"

#include <QImageReader>

#include "platform/Bitmap.h"

QUARVELO_FUZZ_TARGET(picture) {
    Fuzz::EnsureGuiApp();
    Bitmap picture;
    if (picture.LoadFromFile(Fuzz::WriteTempFile(QStringLiteral("fuzz.pic"), Fuzz::Bytes(data, size))))
        picture.SetSize(picture.Width() + 1, picture.Height() + 1);
    return 0;
}
