#include "painter/Pictures.h"

#include <QDir>
#include <map>
#include <optional>

#include "frame/ProgramGlobals.h"
#include "platform/PictureFiles.h"

namespace {

// Keyed by the full path, so a changed ProgramDir reads afresh; a failed read is kept as no value.
// A node map, so the pictures handed out stay where they are when others are added.
std::map<QString, std::optional<QImage>>& cache() {
    static std::map<QString, std::optional<QImage>> pictures;
    return pictures;
}

} // namespace

const QImage* ScenePicture(const QString& fileName) {
    const QString path = QDir(ProgramDir).filePath(QStringLiteral("Picts/") + fileName);
    auto it = cache().find(path);
    if (it == cache().end()) {
        const QImage picture = ReadImageFile(path);
        std::optional<QImage> entry;
        if (!picture.isNull()) entry = picture.convertToFormat(QImage::Format_RGB32);
        it = cache().emplace(path, std::move(entry)).first;
    }
    return it->second.has_value() ? &*it->second : nullptr;
}

void ClearScenePictures() {
    cache().clear();
}
