#pragma once
// The focus on a list of the program's windows chooses nothing in it. Qt's item views make their first row
// current when they get the focus from the keyboard or from a window opening while no row is current, and a window
// that reads its list's current row then took that row as the user's choice: a window whose first control is a
// list opened with its first item chosen instead of its start values. A list without a choice keeps none until the
// user makes one (a click, an arrow key, a letter).
//
// Once installed, an application-wide filter sees each list of the program's windows (not Qt's standard dialogs)
// take the focus.
void InstallListFocusRule();
