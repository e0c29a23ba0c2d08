// Replays the seed corpora and every input that once failed through the fuzz targets: each folder given holds
// one sub-folder per target, named as the target, with one input a file.
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>
#include <map>
#include <string>

#include "FuzzTarget.h"

std::map<std::string, FuzzFunction>& FuzzTargets();

int main(int argc, char** argv) {
    int replayed = 0;
    int failed = 0;
    for (int a = 1; a < argc; ++a) {
        const QDir root(QString::fromLocal8Bit(argv[a]));
        for (const QString& target : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const auto fn = FuzzTargets().find(target.toStdString());
            if (fn == FuzzTargets().end()) {
                std::fprintf(stderr, "%s: no fuzz target of that name\n", qPrintable(root.filePath(target)));
                ++failed;
                continue;
            }
            QDirIterator it(root.filePath(target), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (!file.open(QIODevice::ReadOnly)) {
                    std::fprintf(stderr, "%s: cannot be read\n", qPrintable(file.fileName()));
                    ++failed;
                    continue;
                }
                const QByteArray input = file.readAll();
                fn->second(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
                ++replayed;
            }
        }
    }
    std::printf("%d inputs replayed through %zu fuzz targets\n", replayed, FuzzTargets().size());
    return failed == 0 && replayed > 0 ? 0 : 1;
}
