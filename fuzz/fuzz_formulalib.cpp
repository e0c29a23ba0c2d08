// Formula library files: the input is split into the five files at each NUL byte; every formula is calculated.
#include "FuzzTarget.h"

#include "frame/ProgramGlobals.h"
#include "frame/func_files.h"
#include "tools/FormulaLibrary.h"

QUARVELO_FUZZ_TARGET(formulalib) {
    ShowFileMessage = [](const QString&) {};
    const QList<QByteArray> parts = Fuzz::Bytes(data, size).split('\0');
    const QString base = Fuzz::TempPath(QStringLiteral("fuzz"));
    for (int k = 0; k < LibraryFileCount; ++k)
        Fuzz::WriteTempFile(QStringLiteral("fuzz.") + LibraryExtension(LibraryFileKinds[k]), parts.value(k));
    for (const bool comma : {false, true}) {
        DecimalComma = comma;
        FormulaLibraryData library;
        if (!LoadLibraryFiles(base, library)) continue;
        for (const FormulaRecord& f : library.Formulas) {
            QString left, expression;
            SplitFormulaItem(f.Formula, left, expression);
            CheckLibraryFormula(expression, library.Variables);
            CalculateFormula(expression, library.Variables, comma);
        }
        // Written and read back, the library is the same (one line per record).
        const QString copy = Fuzz::TempPath(QStringLiteral("copy"));
        FormulaLibraryData again;
        if (!SaveLibraryFiles(copy, library) || !LoadLibraryFiles(copy, again)) __builtin_trap();
        if (again.Variables.size() != library.Variables.size() || again.Formulas.size() != library.Formulas.size())
            __builtin_trap();
    }
    DecimalComma = false;
    return 0;
}
