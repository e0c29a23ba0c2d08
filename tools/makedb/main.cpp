// Builds the reference database from SQL text files.
//
//   quarvelo_makedb <database file> <sql file>...
//
// The files are run in the given order inside one transaction. The database is written to a temporary file next to
// the target and renamed over it only when every statement succeeded, so a failed build never leaves a half-filled
// database behind. Any error ends the program with a message and a non-zero exit code.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

struct Statement {
    QString text;
    int line = 0; // line of the statement's first character
};

void fail(const QString& message) {
    std::fprintf(stderr, "makedb: error: %s\n", qPrintable(message));
}

// Splits SQL text at the semicolons that end statements; semicolons inside quoted strings, quoted names and comments
// do not count. Comments are dropped.
QList<Statement> splitStatements(const QString& sql, bool* complete) {
    enum class State { Normal, SingleQuote, DoubleQuote, LineComment, BlockComment };
    QList<Statement> statements;
    State state = State::Normal;
    QString current;
    int line = 1;
    int startLine = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (c == u'\n') ++line;
        switch (state) {
        case State::Normal:
            if (c == u'-' && next == u'-') {
                state = State::LineComment;
                ++i;
                continue;
            }
            if (c == u'/' && next == u'*') {
                state = State::BlockComment;
                ++i;
                continue;
            }
            if (c == u';') {
                if (!current.trimmed().isEmpty()) statements.append({current.trimmed(), startLine});
                current.clear();
                startLine = 0;
                continue;
            }
            if (c == u'\'')
                state = State::SingleQuote;
            else if (c == u'"')
                state = State::DoubleQuote;
            break;
        case State::SingleQuote:
            if (c == u'\'') state = State::Normal; // a doubled quote re-enters the string at the next character
            break;
        case State::DoubleQuote:
            if (c == u'"') state = State::Normal;
            break;
        case State::LineComment:
            if (c == u'\n') {
                state = State::Normal;
                current += c;
            }
            continue;
        case State::BlockComment:
            if (c == u'*' && next == u'/') {
                state = State::Normal;
                ++i;
            }
            continue;
        }
        if (startLine == 0 && !c.isSpace()) startLine = line;
        current += c;
    }
    *complete = state != State::SingleQuote && state != State::DoubleQuote && state != State::BlockComment &&
                current.trimmed().isEmpty();
    if (!*complete && !current.trimmed().isEmpty()) statements.append({current.trimmed(), startLine});
    return statements;
}

bool runFile(QSqlDatabase& db, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    const QString sql = QString::fromUtf8(file.readAll());
    bool complete = true;
    const QList<Statement> statements = splitStatements(sql, &complete);
    if (!complete) {
        const int line = statements.isEmpty() ? 1 : statements.last().line;
        fail(QStringLiteral("%1:%2: unterminated statement, string or comment").arg(path).arg(line));
        return false;
    }
    QSqlQuery query(db);
    for (const Statement& statement : statements) {
        if (!query.exec(statement.text)) {
            fail(QStringLiteral("%1:%2: %3").arg(path).arg(statement.line).arg(query.lastError().text()));
            return false;
        }
    }
    return true;
}

bool buildDatabase(const QString& dbPath, const QStringList& sqlFiles) {
    const QString connection = QStringLiteral("makedb");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dbPath);
        if (!db.open()) {
            fail(QStringLiteral("cannot create %1: %2").arg(dbPath, db.lastError().text()));
            ok = false;
        }
        if (ok && !db.transaction()) {
            fail(QStringLiteral("cannot start a transaction: %1").arg(db.lastError().text()));
            ok = false;
        }
        for (const QString& sqlFile : sqlFiles) {
            if (!ok) break;
            ok = runFile(db, sqlFile);
        }
        if (ok && !db.commit()) {
            fail(QStringLiteral("cannot commit: %1").arg(db.lastError().text()));
            ok = false;
        }
        if (!ok && db.isOpen()) db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        fail(QStringLiteral("usage: quarvelo_makedb <database file> <sql file>..."));
        return 2;
    }
    const QString target = QFileInfo(args.first()).absoluteFilePath();
    const QStringList sqlFiles = args.mid(1);

    const QFileInfo targetInfo(target);
    if (!QDir().mkpath(targetInfo.absolutePath())) {
        fail(QStringLiteral("cannot create the folder %1").arg(targetInfo.absolutePath()));
        return 1;
    }
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);

    if (!buildDatabase(temp, sqlFiles)) {
        QFile::remove(temp);
        return 1;
    }

    // rename() replaces the old database in one step.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    if (error) {
        fail(QStringLiteral("cannot replace %1: %2").arg(target, QString::fromStdString(error.message())));
        QFile::remove(temp);
        return 1;
    }
    return 0;
}
