#pragma once
// The program's help: a modeless window over the HTML pages in <ProgramDir>/Help, one page per help context
// number ("<number>.html") and an index page ("index.html").
#include <QString>

class QDialog;

namespace HelpSystem {
// <ProgramDir>/Help (the current directory's Help folder when ProgramDir is empty).
QString HelpDir();
// The page shown for a context: its own page when it exists, otherwise the index page; empty when neither exists.
QString PagePath(int context);
// Shows the page of a help context number in the help window.
void ShowContext(int context);
// Shows the index page.
void ShowIndex();
// The help window while it exists, otherwise null.
QDialog* Window();
} // namespace HelpSystem
