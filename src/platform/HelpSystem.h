#pragma once
// The program's help: a modeless window over the HTML pages in <program folder>/Help, one page per help context
// number ("<number>.html") and an index page ("index.html").
#include <QList>
#include <QString>

class QDialog;

namespace HelpSystem {
// The program folder the pages are found in: <programDir>/Help. Until it is set (or when set empty), the
// current directory's Help folder.
void SetProgramDir(const QString& programDir);
QString HelpDir();
// The page shown for a context: its own page when it exists, otherwise the index page; empty when neither exists.
QString PagePath(int context);
// Shows the page of a help context number in the help window.
void ShowContext(int context);
// A help page: its file and its title.
struct SearchHit {
    QString Path;
    QString Title;
};
// Every page of the help folder, ordered by title.
QList<SearchHit> Pages();
// Shows the index: every page by its title as a link, with the search field below.
void ShowIndex();

// The pages whose text holds the word (any case), ordered by title. Nothing for a blank word.
QList<SearchHit> Search(const QString& word);
// Shows the hits of Search as a list of links in the help window (the help window's "&Search").
void ShowSearch(const QString& word);
// The help window while it exists, otherwise null.
QDialog* Window();
} // namespace HelpSystem
