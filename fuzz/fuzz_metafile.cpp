// Metafiles and bitmaps read by the graph window's "Load image" commands.
#include "FuzzTarget.h"

#include "platform/Metafile.h"
#include "platform/PictureFiles.h"

QUARVELO_FUZZ_TARGET(metafile) {
    Fuzz::EnsureGuiApp();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    QSize natural;
    const QImage picture = Metafile::Decode(bytes, QSize(640, 480), &natural);
    if (!picture.isNull() && (picture.width() > 640 || picture.height() > 480)) __builtin_trap();
    DecodeBmp(bytes);
    return 0;
}
