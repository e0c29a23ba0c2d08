// The database alias file in the user's configuration folder.
#include "FuzzTarget.h"

#include <QDir>

#include "frame/ProgramGlobals.h"

QUARVELO_FUZZ_TARGET(alias) {
    ProgramDir = QDir::tempPath();
    SetAliasFile(Fuzz::WriteTempFile(QStringLiteral("aliases.conf"), Fuzz::Bytes(data, size)));
    bool outdated = false;
    const QString folder = DataBasePath(&outdated);
    if (outdated) {
        WriteDataBaseAlias(folder);
        if (DataBasePath() != folder) __builtin_trap();
    }
    SetAliasFile(QString());
    return 0;
}
