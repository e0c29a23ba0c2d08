// The rich-text reader of the program's documents.
#include "FuzzTarget.h"

#include <QTextDocument>

#include "platform/RtfReader.h"

QUARVELO_FUZZ_TARGET(rtf) {
    Fuzz::EnsureGuiApp();
    QTextDocument document;
    RtfReader::Read(Fuzz::Bytes(data, size), &document);
    document.toPlainText();
    return 0;
}
