#pragma once
// A person's name as people write it, from the surname and the given names the reference tables keep apart.
// The given names may end in a particle that belongs before the surname ("Johannes Diderik van der" with
// "Waals", "Klaus von" with "Klitzing"), or name a place that follows it ("of Syracuse" with "Archimedes").
// Header only: the portrait generator draws the same names.
#include <QString>
#include <QStringList>

// The given names that name a place ("of Syracuse"): written after the surname.
inline bool IsPlaceName(const QString& given) {
    return given.startsWith(QStringLiteral("of "));
}

// The whole name: "Archimedes of Syracuse", "Johannes Diderik van der Waals", "André-Marie Ampère".
inline QString FullPersonName(const QString& surname, const QString& given) {
    if (given.trimmed().isEmpty()) return surname;
    if (IsPlaceName(given)) return surname + u' ' + given;
    return given + u' ' + surname;
}

// The short name of a caption: the first given name, the particles and the surname ("Johannes van der Waals",
// "Klaus von Klitzing"), or the whole name where the given names are a place.
inline QString ShortPersonName(const QString& surname, const QString& given) {
    if (IsPlaceName(given)) return FullPersonName(surname, given);
    const QStringList parts = given.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return surname;
    QStringList kept{parts.first()};
    // Particles are written small; they stay with the surname.
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts[i].front().isLower()) kept << parts[i];
    return kept.join(u' ') + u' ' + surname;
}

// The initial of a name part: its first capital ("van der Waals" gives W), else its first letter.
inline QChar NameInitial(const QString& part) {
    for (const QChar c : part)
        if (c.isUpper()) return c;
    for (const QChar c : part)
        if (c.isLetter()) return c.toUpper();
    return {};
}

// The initials: of the first given name and of the surname ("JW" for van der Waals); of the surname alone
// where the given names are a place ("A" for Archimedes of Syracuse).
inline QString PersonInitials(const QString& surname, const QString& given) {
    QString text;
    const QStringList parts = given.split(u' ', Qt::SkipEmptyParts);
    if (!IsPlaceName(given) && !parts.isEmpty() && !NameInitial(parts.first()).isNull())
        text += NameInitial(parts.first());
    if (!NameInitial(surname).isNull()) text += NameInitial(surname);
    return text;
}
