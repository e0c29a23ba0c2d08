#pragma once
// Ini files with Windows semantics: case-insensitive sections and keys, order and comments kept,
// values verbatim, CP1252 text with CRLF line ends (a file with LF line ends keeps them; a byte order mark at the
// start is skipped and kept). The file is kept parsed in memory while it is unchanged on disk. Each change is
// written at once as a whole file through RewriteLines, so that the lines it leaves alone stay byte for byte,
// unless it falls inside BeginUpdate/EndUpdate, which write a group of changes once. A write that leaves the value
// as it was does not touch the file. A change that could not be written is kept in memory for this run and
// reported to the write-failure handler. A file larger than MaxFileBytes, one that cannot be read, or one that is
// no settings file (control characters: a binary or UTF-16 file; a second byte order mark) is read as empty (the
// callers' defaults hold), reported once to the read-failure handler and never written over: changes stay in
// memory for this run.
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

#include "platform/RewriteFile.h"

class IniFile {
public:
    // How a file other than the program's own ini files is kept (the version key's file, which its settings
    // library writes with LF line ends): OwnReports leaves its read and write failures to its caller, who says
    // them in its own words, so that the handlers do not hear them.
    struct Options {
        QByteArray NewFileLineEnd = "\r\n";
        bool OwnReports = false;
    };
    explicit IniFile(const QString& fileName) : IniFile(fileName, Options()) {}
    IniFile(const QString& fileName, const Options& options);

    QString FileName() const { return fileName_; }
    // The read the keys come from, as it is now on disk: whether it was whole (why not), and its lines' ends.
    const RewriteRead& Read() const;

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A missing key or a value that is not an integer gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // "0" is false, any other integer true; a non-integer gives the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Each returns false when the file could not be written (the old file is then left intact). A section, key or
    // value the file cannot hold as it is (EntryRefusal) is refused: nothing changes, and the write-failure handler
    // hears the message naming the character or the shape.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);

    // What a settings file holds so that it reads back the same, the one rule of its writer, its reader and what
    // feeds them: why it cannot hold the section name, key or value as it is; empty when it can. Each is one line
    // of the file's text (Cp1252::lineRefusal: no control character but the tab, no line break, every character in
    // the code page); a section name holds no "]"; a key holds no "=" and does not begin with ";" or "["; names
    // are not empty (blanks around them do not count); a value neither begins nor ends with a blank or a tab, which
    // the reader drops.
    static QString SectionRefusal(const QString& section);
    static QString KeyRefusal(const QString& key);
    static QString ValueRefusal(const QString& value);
    static QString EntryRefusal(const QString& section, const QString& key, const QString& value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // The keys of a section in file order.
    QStringList ReadSection(const QString& section) const;
    QStringList ReadSections() const;
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);

    // Changes between these are written once, by the EndUpdate that closes the outermost BeginUpdate; it
    // returns false when that write failed. The writes inside return true.
    void BeginUpdate();
    bool EndUpdate();

    // Called with the file name and a reason after every write that failed.
    using WriteFailureHandler = std::function<void(const QString& fileName, const QString& reason)>;
    static void SetWriteFailureHandler(WriteFailureHandler handler);

    // Far more than all the keys the program keeps in one file.
    static constexpr qint64 MaxFileBytes = 1'000'000;
    // Why a file was refused: the system's error number of its read (EFBIG: too large), or, for a file that read
    // whole but is no settings file, the 1-based number of its first line holding a second byte order mark
    // (MarkLine) or a character no settings file holds (ForeignLine: random bytes, UTF-16, NULs).
    using Refusal = ReadRefusal;
    // Called with the file name and why when it was refused.
    using ReadFailureHandler = std::function<void(const QString& fileName, const Refusal& why)>;
    static void SetReadFailureHandler(ReadFailureHandler handler);

private:
    struct DiskState {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedNs = 0;
        bool operator==(const DiskState&) const = default;
    };
    DiskState diskState() const;
    const QStringList& lines() const;
    bool store(QStringList&& lines);
    bool flush();

    QString fileName_;
    Options options_;
    mutable QStringList lines_;
    mutable DiskState state_;
    mutable bool loaded_ = false;
    // The read the lines came from, presented by every write: a file not read whole is never written over.
    mutable RewriteRead read_;
    int updateDepth_ = 0;
    bool pending_ = false;
};

// Groups the writes of its lifetime into one.
class IniUpdate {
public:
    explicit IniUpdate(IniFile* ini) : ini_(ini) {
        if (ini_) ini_->BeginUpdate();
    }
    ~IniUpdate() {
        if (ini_) ini_->EndUpdate();
    }
    IniUpdate(const IniUpdate&) = delete;
    IniUpdate& operator=(const IniUpdate&) = delete;

private:
    IniFile* ini_;
};
