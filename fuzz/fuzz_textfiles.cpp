// The plain text files: line lists, number columns, [N] sections and the scrambled reference lists.
#include "FuzzTarget.h"

#include "frame/func_files.h"

QUARVELO_FUZZ_TARGET(textfiles) {
    ShowFileMessage = [](const QString&) {};
    const QString file = Fuzz::WriteTempFile(QStringLiteral("fuzz.txt"), Fuzz::Bytes(data, size));
    QStringList lines;
    LoadTextFile(file, lines);
    QStringList a, b, c, d;
    LoadColumnsChecked(file, {&a, &b});
    LoadColumnsChecked(file, {&a, &b, &c, &d});
    LoadSection(file, lines, 1, ListOfSections);
    LoadScrambledList(file, lines);
    LoadScrambledSection(file, lines, 2, ListOfSections);
    // What was read is written and read back as one line per record.
    SaveScrambledList(Fuzz::TempPath(QStringLiteral("out.txt")), lines);
    QStringList again;
    LoadScrambledList(Fuzz::TempPath(QStringLiteral("out.txt")), again);
    if (again.size() != lines.size()) __builtin_trap();
    return 0;
}
