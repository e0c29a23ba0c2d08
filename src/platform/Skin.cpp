#include "platform/Skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>

#include "platform/SafeFile.h"

namespace {
const QColor kFace(222, 223, 222);
const QColor kSelection(49, 106, 197);
const QColor kTooltip(255, 255, 225);
const QColor kDisabledText(128, 128, 128);
} // namespace

namespace Skin {

QString styleSheetPath(const QString& programDir) {
    return QDir(programDir.isEmpty() ? QDir::currentPath() : programDir).filePath(QStringLiteral("Skin/quarvelo.qss"));
}

QPalette palette() {
    QPalette pal(kFace);
    pal.setColor(QPalette::Window, kFace);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    pal.setColor(QPalette::Highlight, kSelection);
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, kTooltip);
    pal.setColor(QPalette::ToolTipText, Qt::black);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, kDisabledText);
    return pal;
}

bool apply(QApplication& app, const QString& programDir) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    app.setPalette(palette());
    // The style sheet is a few kB; one that does not read whole is not applied in part.
    constexpr qint64 MaxStyleSheetBytes = 1'000'000;
    QByteArray bytes;
    if (!SafeReadFile(styleSheetPath(programDir), bytes, MaxStyleSheetBytes)) return false;
    app.setStyleSheet(QString::fromUtf8(bytes));
    return true;
}

} // namespace Skin
