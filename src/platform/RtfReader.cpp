/*
 * Reads rich text bytes into a QTextDocument in one pass. A Parser keeps the current State
 * (character format, paragraph format, destination and Unicode fallback count), pushes it on every
 * '{' and restores it on the matching '}', so a group's settings end with the group. Plain text
 * gathers in pending_ and is flushed with the formats in force before any control word or brace
 * changes them. Font and colour table groups fill fonts_ and colours_, which charFormat later
 * looks up by index. Read runs the parse as one edit with undo off, and LoadFile caps the file
 * size before reading.
 */
#include "platform/RtfReader.h"

#include <QColor>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <vector>

#include "platform/Cp1252.h"
#include "platform/Fonts.h"
#include "platform/SafeFile.h"

namespace {

// Rich text measures in twips (1/1440 inch); the screen has 96 pixels an inch.
constexpr double TwipsPerPixel = 1440.0 / 96.0;
// Font sizes come in half points; without one a document is written at 12 points.
constexpr int DefaultHalfPoints = 24;

// Where the characters of the current group go; Skip drops everything until the group closes,
// because '}' restores the destination it had before.
enum class Destination { Text, FontTable, ColourTable, Skip };

// Copied into each nested group; \plain resets it to these defaults.
struct CharState {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QTextCharFormat::VerticalAlignment Vertical = QTextCharFormat::AlignNormal;
    int Font = -1; // -1: the document's default font
    int HalfPoints = DefaultHalfPoints;
    // Index into colours_; charFormat leaves the foreground unset for 0, an index past the table
    // or an entry without components.
    int Colour = 0; // 0: automatic colour
};

// Measures are kept in twips and converted by pixels() only when a block format is built; \pard
// resets them all.
struct ParaState {
    Qt::Alignment Align = Qt::AlignLeft;
    int LeftIndent = 0;
    int RightIndent = 0;
    int FirstIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    QList<QTextOption::Tab> Tabs;
    // Type of the next \tx stop; it falls back to left once that stop is added.
    QTextOption::TabType NextTabType = QTextOption::LeftTab;
};

// Everything a group saves and restores.
struct State {
    CharState Char;
    ParaState Para;
    Destination Dest = Destination::Text;
    int UnicodeSkip = 1; // fallback characters after each \uN
};

// For example 720 twips (half an inch) / 15 gives 48 pixels.
double pixels(int twips) {
    return twips / TwipsPerPixel;
}

class Parser {
public:
    Parser(const QByteArray& rtf, QTextDocument* document) : rtf_(rtf), cursor_(document) {}

    // Braces flush first, so text takes the format of the group it was written in, and they reset
    // the fallback count so dropping never crosses a group boundary.
    void run() {
        cursor_.beginEditBlock();
        while (pos_ < rtf_.size()) {
            const char c = rtf_.at(pos_);
            if (c == '{') {
                flush();
                stack_.push_back(state_);
                skipFallback_ = 0;
                ++pos_;
            } else if (c == '}') {
                flush();
                endGroup();
                skipFallback_ = 0;
                ++pos_;
                // The brace that empties the stack closes the outermost group; any bytes after it
                // are ignored.
                if (stack_.empty()) break;
            } else if (c == '\\') {
                ++pos_;
                control();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                // Any other byte is one character in code page 1252.
                character(Cp1252::decode(QByteArray(1, c)));
            }
        }
        // Text left at the end is inserted, and the last block takes the paragraph format in force
        // at the end.
        flush();
        cursor_.setBlockFormat(blockFormat());
        cursor_.endEditBlock();
    }

private:
    // A stray '}' with nothing on the stack changes nothing.
    void endGroup() {
        if (stack_.empty()) return;
        const Destination closing = state_.Dest;
        // A font entry whose group closes without a ';' is still stored, if it had an index and a
        // name.
        if (closing == Destination::FontTable && fontIndex_ >= 0 && !fontName_.trimmed().isEmpty()) storeFont();
        state_ = stack_.back();
        stack_.pop_back();
    }

    // Control word or control symbol after a backslash.
    void control() {
        if (pos_ >= rtf_.size()) return;
        const char c = rtf_.at(pos_);
        // A backslash and a non-letter form a control symbol of one character.
        if (!isLetter(c)) {
            ++pos_;
            symbol(c);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < rtf_.size() && isLetter(rtf_.at(pos_)))
            ++pos_;
        const QByteArray word = rtf_.mid(start, pos_ - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype paramStart = pos_;
        // The parameter is an optional '-' and digits; "\fs24" gives word "fs" and 24, while a
        // lone '-' fails toInt, leaving hasParam false and param 0.
        if (pos_ < rtf_.size() && (rtf_.at(pos_) == '-' || isDigit(rtf_.at(pos_)))) {
            ++pos_;
            while (pos_ < rtf_.size() && isDigit(rtf_.at(pos_)))
                ++pos_;
            bool ok = false;
            param = rtf_.mid(paramStart, pos_ - paramStart).toInt(&ok);
            hasParam = ok;
        }
        if (pos_ < rtf_.size() && rtf_.at(pos_) == ' ') ++pos_; // the delimiting blank belongs to the word
        // Text before the word goes out with the format in force before it.
        flush();
        if (word == "u") {
            unicode(param);
            return;
        }
        // Any other control word cancels the fallback characters still to drop.
        skipFallback_ = 0;
        // Inside a skipped group words are ignored, so no word there can bring text back.
        if (state_.Dest == Destination::Skip) return;
        command(word, hasParam, param);
    }

    void symbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            character(QString(QChar::fromLatin1(c)));
            break;
        // Takes up to two bytes; when they are not hex, ok is false and they are dropped, though
        // pos_ has still moved past them.
        case '\'': {
            const QByteArray hex = rtf_.mid(pos_, 2);
            pos_ += hex.size();
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (ok) character(Cp1252::decode(QByteArray(1, char(byte))));
            break;
        }
        // Non-breaking space.
        case '~':
            character(QString(QChar(0x00A0)));
            break;
        // Non-breaking hyphen.
        case '_':
            character(QString(QChar(0x2011)));
            break;
        case '*':
            // An optional destination: none of them is shown here.
            flush();
            state_.Dest = Destination::Skip;
            break;
        // A backslash before a line end ends the paragraph, as \par does.
        case '\r':
        case '\n':
            flush();
            if (state_.Dest == Destination::Text) paragraph();
            break;
        default: // \- optional hyphen, \| and the rest: nothing to show
            break;
        }
    }

    void unicode(int code) {
        if (code < 0) code += 65536;
        skipFallback_ = 0;
        if (state_.Dest == Destination::Text)
            pending_.append(QChar(char16_t(code)));
        else if (state_.Dest == Destination::FontTable)
            fontName_.append(QChar(char16_t(code)));
        flush();
        // The next UnicodeSkip characters are the fallback for this one, and character() drops
        // them.
        skipFallback_ = state_.UnicodeSkip;
    }

    void character(const QString& text) {
        if (skipFallback_ > 0) {
            --skipFallback_;
            return;
        }
        switch (state_.Dest) {
        case Destination::Text:
            pending_.append(text);
            break;
        case Destination::FontTable:
            // In the font table ';' ends an entry; everything else is the name.
            if (text == QLatin1String(";"))
                storeFont();
            else
                fontName_.append(text);
            break;
        case Destination::ColourTable:
            if (text == QLatin1String(";")) {
                // An entry without components (the leading ";" alone) is an invalid colour, kept
                // so that later indexes stay aligned.
                colours_.append(colourDefined_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colourDefined_ = false;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void storeFont() {
        // Without an \f index the name is discarded; either way the fields are cleared for the
        // next entry.
        if (fontIndex_ >= 0) fonts_.insert(fontIndex_, installedFamily(fontName_, fontClass_));
        fontName_.clear();
        fontIndex_ = -1;
        fontClass_.clear();
    }

    // The family text is drawn in, resolved once per font of the table: a family that is not installed would
    // make the layout search the system's fonts for a fallback at every use, a long search each. It becomes
    // the installed family of its class (\froman, \fmodern), else the document's default font (empty).
    QString installedFamily(const QString& name, const QByteArray& fontClass) {
        const QString mapped = MapFontFamily(name);
        // Each mapped name is resolved once and its result cached, including an empty one.
        const auto known = installed_.constFind(mapped);
        if (known != installed_.constEnd()) return *known;
        QString family = mapped;
        // The installed families are fetched on first need and kept for the rest of the parse.
        if (families_.isEmpty())
            for (const QString& f : QFontDatabase::families())
                families_.insert(f.toCaseFolded());
        // An empty name stays empty and falls back to the default font.
        if (!mapped.isEmpty() && !families_.contains(mapped.toCaseFolded())) {
            if (fontClass == "froman")
                family = MapFontFamily(QStringLiteral("Times New Roman"));
            else if (fontClass == "fmodern")
                family = MapFontFamily(QStringLiteral("Courier New"));
            else
                family.clear();
        }
        installed_.insert(mapped, family);
        return family;
    }

    void command(const QByteArray& word, bool hasParam, int param) {
        CharState& ch = state_.Char;
        ParaState& para = state_.Para;
        // "\b" and "\b1" turn a switch on, "\b0" turns it off.
        const bool on = !hasParam || param != 0;
        // Inside the font table only font-entry words count; the rest are ignored.
        if (state_.Dest == Destination::FontTable) {
            if (word == "f") {
                fontIndex_ = param;
                fontName_.clear();
            } else if (word == "froman" || word == "fmodern" || word == "fswiss" || word == "fnil") {
                fontClass_ = word;
            } else if (isSkippedDestination(word)) {
                state_.Dest = Destination::Skip;
            }
            return;
        }
        // For example "\red255\green0\blue0;" adds the colour (255, 0, 0).
        if (state_.Dest == Destination::ColourTable) {
            if (word == "red")
                red_ = param, colourDefined_ = true;
            else if (word == "green")
                green_ = param, colourDefined_ = true;
            else if (word == "blue")
                blue_ = param, colourDefined_ = true;
            return;
        }
        // The destination words change only the current group's state, so the switch ends with the
        // group.
        if (word == "fonttbl")
            state_.Dest = Destination::FontTable;
        else if (word == "colortbl")
            state_.Dest = Destination::ColourTable;
        else if (isSkippedDestination(word))
            state_.Dest = Destination::Skip;
        else if (word == "deff")
            defaultFont_ = param;
        else if (word == "par" || word == "sect" || word == "page")
            paragraph();
        else if (word == "line")
            character(QString(QChar::LineSeparator));
        else if (word == "tab")
            character(QStringLiteral("\t"));
        else if (word == "plain")
            ch = CharState();
        else if (word == "pard")
            para = ParaState();
        else if (word == "b")
            ch.Bold = on;
        else if (word == "i")
            ch.Italic = on;
        else if (word == "ul")
            ch.Underline = on;
        else if (word == "ulnone")
            ch.Underline = false;
        else if (word == "super")
            ch.Vertical = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        else if (word == "sub")
            ch.Vertical = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        else if (word == "nosupersub")
            ch.Vertical = QTextCharFormat::AlignNormal;
        else if (word == "f")
            ch.Font = param;
        else if (word == "fs")
            ch.HalfPoints = hasParam && param > 0 ? param : DefaultHalfPoints;
        else if (word == "cf")
            ch.Colour = param;
        else if (word == "uc")
            state_.UnicodeSkip = param < 0 ? 0 : param;
        else if (word == "ql")
            para.Align = Qt::AlignLeft;
        else if (word == "qc")
            para.Align = Qt::AlignHCenter;
        else if (word == "qr")
            para.Align = Qt::AlignRight;
        else if (word == "qj")
            para.Align = Qt::AlignJustify;
        else if (word == "li")
            para.LeftIndent = param;
        else if (word == "ri")
            para.RightIndent = param;
        else if (word == "fi")
            para.FirstIndent = param;
        else if (word == "sb")
            para.SpaceBefore = param;
        else if (word == "sa")
            para.SpaceAfter = param;
        else if (word == "tqr")
            para.NextTabType = QTextOption::RightTab;
        else if (word == "tqc")
            para.NextTabType = QTextOption::CenterTab;
        else if (word == "tqdec")
            para.NextTabType = QTextOption::DelimiterTab;
        else if (word == "tx") {
            // For example "\tqr\tx4320" adds a right tab at 288 pixels.
            QTextOption::Tab tab(pixels(param), para.NextTabType);
            // Decimal stops align on a period.
            if (para.NextTabType == QTextOption::DelimiterTab) tab.delimiter = QLatin1Char('.');
            para.Tabs.append(tab);
            // The type applies to a single stop only.
            para.NextTabType = QTextOption::LeftTab;
        } else if (word == "bullet")
            character(QString(QChar(0x2022)));
        else if (word == "endash")
            character(QString(QChar(0x2013)));
        else if (word == "emdash")
            character(QString(QChar(0x2014)));
        else if (word == "lquote")
            character(QString(QChar(0x2018)));
        else if (word == "rquote")
            character(QString(QChar(0x2019)));
        else if (word == "ldblquote")
            character(QString(QChar(0x201C)));
        else if (word == "rdblquote")
            character(QString(QChar(0x201D)));
        else if (word == "enspace" || word == "emspace")
            character(QStringLiteral(" "));
    }

    // Groups whose contents are not text to show; their words and characters are dropped.
    static bool isSkippedDestination(const QByteArray& word) {
        static const char* const skipped[] = {
            "stylesheet",   "info",     "pict",    "object",  "header",   "headerl",  "headerr",   "headerf",
            "footer",       "footerl",  "footerr", "footerf", "footnote", "fldinst",  "listtable", "listoverridetable",
            "rsidtbl",      "filetbl",  "revtbl",  "falt",    "panose",   "xmlnstbl", "themedata", "colorschememapping",
            "latentstyles", "datastore"};
        for (const char* name : skipped)
            if (word == name) return true;
        return false;
    }

    // The block being ended takes the paragraph format in force now, so settings made before \par
    // apply to the paragraph it ends; the new block starts with the same formats.
    void paragraph() {
        flush();
        cursor_.setBlockFormat(blockFormat());
        cursor_.insertBlock(blockFormat(), charFormat());
    }

    void flush() {
        if (pending_.isEmpty()) return;
        // The block format is set again before each insert, so a paragraph follows the latest
        // paragraph words written before its text.
        cursor_.setBlockFormat(blockFormat());
        cursor_.insertText(pending_, charFormat());
        pending_.clear();
    }

    QTextCharFormat charFormat() const {
        const CharState& ch = state_.Char;
        QTextCharFormat f;
        // Font -1 uses \deff; an unknown index or an empty family leaves the family unset, that is
        // the document default.
        const int font = ch.Font >= 0 ? ch.Font : defaultFont_;
        const auto name = fonts_.constFind(font);
        if (name != fonts_.constEnd() && !name->isEmpty()) f.setFontFamilies({*name});
        // Half points to points: \fs24 gives 12 points, handed to FontPixelSize.
        f.setProperty(QTextFormat::FontPixelSize, FontPixelSize(ch.HalfPoints / 2.0));
        f.setFontWeight(ch.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(ch.Italic);
        f.setFontUnderline(ch.Underline);
        f.setVerticalAlignment(ch.Vertical);
        if (ch.Colour > 0 && ch.Colour < colours_.size() && colours_.at(ch.Colour).isValid())
            f.setForeground(colours_.at(ch.Colour));
        return f;
    }

    QTextBlockFormat blockFormat() const {
        const ParaState& para = state_.Para;
        QTextBlockFormat f;
        f.setAlignment(para.Align);
        f.setLeftMargin(pixels(para.LeftIndent));
        f.setRightMargin(pixels(para.RightIndent));
        f.setTextIndent(pixels(para.FirstIndent));
        f.setTopMargin(pixels(para.SpaceBefore));
        f.setBottomMargin(pixels(para.SpaceAfter));
        f.setTabPositions(para.Tabs);
        return f;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // A reference: the Parser must not outlive the bytes it was given.
    const QByteArray& rtf_;
    qsizetype pos_ = 0;
    QTextCursor cursor_;
    State state_;
    std::vector<State> stack_;
    // Text gathered since the last flush, inserted with one call.
    QString pending_;
    int skipFallback_ = 0;

    QHash<int, QString> fonts_; // index -> installed family, empty for the default font
    // Mapped name to the family chosen for it.
    QHash<QString, QString> installed_;
    QSet<QString> families_; // the installed families, case-folded; asked once (each question is a long search)
    int defaultFont_ = -1;
    // -1 while no \f has opened an entry.
    int fontIndex_ = -1;
    QString fontName_;
    QByteArray fontClass_;

    // Indexed by \cf; entry 0 is usually the invalid automatic colour.
    QList<QColor> colours_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    // Whether any component was given since the last ';'.
    bool colourDefined_ = false;
};

} // namespace

namespace RtfReader {

bool Read(const QByteArray& rtf, QTextDocument* document) {
    // Without a document or the "{\rtf" header nothing is changed and false is returned.
    if (document == nullptr || !rtf.startsWith("{\\rtf")) return false;
    // One edit for the whole text: a document shown in an editor is laid out once, not after every piece
    // (which grows with the square of the paragraphs), and reading leaves nothing to undo.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    // The old contents go before parsing; with undo off this leaves no undo step either.
    document->clear();
    Parser(rtf, document).run();
    // The caller's undo setting comes back once the whole text is in.
    document->setUndoRedoEnabled(undo);
    return true;
}

bool LoadFile(const QString& fileName, QTextDocument* document) {
    // The documents are a few pages: a file beyond this is refused before it is read.
    constexpr qint64 MaxDocumentBytes = 16'000'000;
    QByteArray bytes;
    // The bytes are parsed only when the read succeeded within the cap.
    return SafeReadFile(fileName, bytes, MaxDocumentBytes) && Read(bytes, document);
}

} // namespace RtfReader
