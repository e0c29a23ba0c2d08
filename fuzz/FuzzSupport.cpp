#include "FuzzTarget.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <map>
#include <string>

std::map<std::string, FuzzFunction>& FuzzTargets() {
    static std::map<std::string, FuzzFunction> targets;
    return targets;
}

bool RegisterFuzzTarget(const char* name, FuzzFunction fn) {
    FuzzTargets()[name] = fn;
    return true;
}

namespace Fuzz {

namespace {
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}
} // namespace

QString TempPath(const QString& name) {
    return Folder().filePath(name);
}

QString WriteTempFile(const QString& name, const QByteArray& bytes) {
    const QString path = TempPath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
    return path;
}

void EnsureGuiApp() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace Fuzz
