// Ini files: every read, then a write of the parsed file.
#include "FuzzTarget.h"

#include "platform/IniFile.h"

QUARVELO_FUZZ_TARGET(ini) {
    IniFile ini(Fuzz::WriteTempFile(QStringLiteral("fuzz.ini"), Fuzz::Bytes(data, size)));
    for (const QString& section : ini.ReadSections())
        for (const QString& key : ini.ReadSection(section)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
        }
    ini.WriteString(QStringLiteral("Graph"), QStringLiteral("SW"), QStringLiteral("3"));
    ini.DeleteKey(QStringLiteral("Graph"), QStringLiteral("XL-Koord"));
    ini.EraseSection(QStringLiteral("Text"));
    return 0;
}
