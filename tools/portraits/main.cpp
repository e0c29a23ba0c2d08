// Draws a portrait card for every physicist and Nobel prize winner of the reference database, since no
// photographs can ship: Picts_Physics/<Bild>.bmp and Picts_Nobel/<Bild>.bmp, 105 x 105 pixels (the size of
// the record windows' portrait square), with the initials in a disc, the name, the years and the field.
// Usage: quarvelo_portraits <program folder>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include "reference/PersonName.h"

namespace {

constexpr int CardSize = 105;
constexpr int Margin = 4;
constexpr int DiscSize = 40;
constexpr int NameLine = 13;
constexpr int SmallLine = 11;
// Lines for the name or the field (the name takes at most this many, the two together one more).
constexpr int MaxCardLines = 2;

const QColor CardTop(250, 248, 240);
const QColor CardBottom(222, 214, 196);
const QColor Frame(120, 110, 90);
const QColor Ink(40, 36, 30);
const QColor Faint(90, 82, 70);
// Disc colours, chosen by the name so that neighbours in the list differ.
const QColor DiscColours[] = {{70, 110, 170}, {160, 80, 60}, {60, 130, 100}, {130, 90, 150}, {170, 130, 50}};

struct Card {
    QString Name;     // the line under the disc
    QString Initials; // one or two letters
    QString Years;
    QString Field;
};

QFont CardFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// What the life text says the person was: its opening words up to the first clause ("French physicist and
// mathematician, ..." gives "French physicist and mathematician").
QString FieldOf(const QString& life) {
    qsizetype end = life.size();
    for (const QString& stop : {QStringLiteral(","), QStringLiteral("."), QStringLiteral(";"), QStringLiteral(" who "),
                                QStringLiteral(" whose "), QStringLiteral(" best known"), QStringLiteral(" known ")}) {
        const qsizetype at = life.indexOf(stop);
        if (at > 0 && at < end) end = at;
    }
    return life.left(end).trimmed();
}

// A text broken between words into at most maxLines lines of the width; the last line takes the rest.
QStringList WrapLines(const QString& text, const QFontMetrics& metrics, int width, qsizetype maxLines) {
    QStringList lines{QString()};
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = lines.last().isEmpty() ? word : lines.last() + u' ' + word;
        if (metrics.horizontalAdvance(longer) <= width || lines.last().isEmpty())
            lines.last() = longer;
        else
            lines << word;
    }
    if (lines.size() > maxLines) {
        lines[maxLines - 1] = lines.mid(maxLines - 1).join(u' ');
        lines.resize(maxLines);
    }
    return lines;
}

void DrawCard(QImage& image, const Card& card) {
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient ground(0, 0, 0, CardSize);
    ground.setColorAt(0, CardTop);
    ground.setColorAt(1, CardBottom);
    p.fillRect(QRect(0, 0, CardSize, CardSize), ground);
    p.setPen(Frame);
    p.drawRect(QRectF(0.5, 0.5, CardSize - 1, CardSize - 1));

    const QColor disc = DiscColours[qHash(card.Name) % std::size(DiscColours)];
    const QRectF discBounds((CardSize - DiscSize) / 2.0, Margin + 1, DiscSize, DiscSize);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(discBounds);
    p.setPen(Qt::white);
    p.setFont(CardFont(card.Initials.size() > 1 ? 17 : 20, true));
    p.drawText(discBounds, Qt::AlignCenter, card.Initials);

    const int width = CardSize - 2 * Margin;
    int top = Margin + DiscSize + 4;
    auto line = [&](const QString& text, const QFont& font, const QColor& colour, int height) {
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRect(Margin, top, width, height), Qt::AlignHCenter | Qt::AlignTop,
                   QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
        top += height;
    };
    // The name whole, in two lines where one is too short; the field then gets one line.
    const QFont nameFont = CardFont(11, true);
    const QStringList nameLines = WrapLines(card.Name, QFontMetrics(nameFont), width, MaxCardLines);
    for (const QString& text : nameLines)
        line(text, nameFont, Ink, NameLine);
    line(card.Years, CardFont(9, false), Faint, SmallLine);

    const QFont small = CardFont(9, false);
    for (const QString& text : WrapLines(card.Field, QFontMetrics(small), width, MaxCardLines + 1 - nameLines.size()))
        line(text, small, Faint, SmallLine);
}

bool Save(const QImage& image, const QString& fileName) {
    QImageWriter writer(fileName, "bmp");
    if (writer.write(image)) return true;
    QTextStream(stderr) << "cannot write " << fileName << ": " << writer.errorString() << '\n';
    return false;
}

// A "Bild" value names a file inside its folder only.
bool PlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QStringLiteral(".") &&
           name != QStringLiteral("..");
}

// Cards of the physicists, by their "Bild" name.
QMap<QString, Card> PhysicistCards(QSqlDatabase& db) {
    QMap<QString, Card> cards;
    QSqlQuery query(QStringLiteral("SELECT \"Name\", \"Vorname\", \"Gelebt\", \"Leben\", \"Bild\" FROM \"Physiker\""),
                    db);
    while (query.next()) {
        const QString surname = query.value(0).toString();
        const QString given = query.value(1).toString();
        Card card;
        card.Name = ShortPersonName(surname, given);
        card.Initials = PersonInitials(surname, given);
        card.Years = query.value(2).toString();
        card.Field = FieldOf(query.value(3).toString());
        cards.insert(query.value(4).toString(), card);
    }
    return cards;
}

// Cards of the Nobel prize winners; a winner of two prizes gets both years on one card.
QMap<QString, Card> NobelCards(QSqlDatabase& db) {
    QMap<QString, Card> cards;
    QSqlQuery query(
        QStringLiteral("SELECT \"Jahr\", \"Name\", \"Gelebt\", \"Nobeljahr\", \"Bild\" FROM \"Nobelpreis\" ORDER BY "
                       "\"Jahr\""),
        db);
    while (query.next()) {
        // "Jahr" is "1901 Röntgen, Wilhelm Conrad": the year, the surname, the given names.
        const QString key = query.value(0).toString();
        const QString surname = key.section(u' ', 1).section(u',', 0, 0).trimmed();
        const QString fullName = query.value(1).toString();
        const QString bild = query.value(4).toString();
        const QString year = query.value(3).toString();
        auto found = cards.find(bild);
        if (found != cards.end()) {
            found->Field += QStringLiteral(", ") + year;
            continue;
        }
        Card card;
        card.Name = fullName;
        card.Initials = PersonInitials(surname, fullName.section(u' ', 0, 0));
        card.Years = query.value(2).toString();
        card.Field = QStringLiteral("Nobel prize in physics ") + year;
        cards.insert(bild, card);
    }
    return cards;
}

bool WriteCards(const QDir& programDir, const QString& folder, const QMap<QString, Card>& cards) {
    if (!programDir.mkpath(folder)) return false;
    const QDir dir(programDir.filePath(folder));
    QImage image(CardSize, CardSize, QImage::Format_RGB32);
    bool ok = true;
    for (auto it = cards.begin(); it != cards.end(); ++it) {
        if (!PlainName(it.key())) continue;
        DrawCard(image, it.value());
        ok = Save(image, dir.filePath(it.key() + QStringLiteral(".bmp"))) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: quarvelo_portraits <program folder>\n";
        return 2;
    }
    const QDir programDir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("portraits"));
        db.setDatabaseName(programDir.filePath(QStringLiteral("DB/Quarvelo.db")));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            QTextStream(stderr) << "cannot open the reference database: " << db.lastError().text() << '\n';
            return 1;
        }
        const auto physicists = PhysicistCards(db);
        const auto laureates = NobelCards(db);
        if (physicists.isEmpty() || laureates.isEmpty()) {
            QTextStream(stderr) << "the reference database holds no physicists or no laureates\n";
            ok = false;
        }
        ok = WriteCards(programDir, QStringLiteral("Picts_Physics"), physicists) && ok;
        ok = WriteCards(programDir, QStringLiteral("Picts_Nobel"), laureates) && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("portraits"));
    return ok ? 0 : 1;
}
