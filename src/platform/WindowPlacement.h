#pragma once
// How every window of the program comes up: above the windows already open, active, and wholly on the screen's
// available area, as a Windows program's windows do.
//
// Once installed, an application-wide filter watches the top-level windows as they are shown:
// - a window shown while others are open stands above the one on top (its transient parent becomes that
//   window), so a window opened from a modal window is neither hidden behind it nor blocked by it;
// - unless the code has placed it, it opens where the window manager cannot choose otherwise: our windows
//   centred on the screen's available area, Qt's standard dialogs (messages, files, printing) and windows marked
//   with OpenOverOpener centred over the window that opened them; with the frame the window manager has given
//   the windows before, and again once its own frame is known; always inside the available area;
// - a dialog without minimise and maximise buttons of its own is offered none by the window manager either;
// - it is raised and activated;
// - a modeless window opened over another (the help window) stays above that window until it is closed, also
//   when the window manager raises the other one on a click into it or onto its title bar.
// Menus, tool tips and other popups are left alone; so are maximised and full-screen windows, which the
// window manager places.
#include <QMargins>
#include <QRect>

class QWidget;

// Installs the filter on the application (once; later calls do nothing).
void InstallWindowPlacement();

// One of Qt's standard dialogs (messages, files, printing, progress ...).
bool IsStandardDialog(const QWidget* window);

// Marks a window (the help window) to open centred over the window that opened it, like a standard dialog.
void OpenOverOpener(QWidget* window);

// The frame of the given size centred over the rectangle, then moved into the area.
QRect CentredFrame(const QSize& frame, const QRect& over, const QRect& area);

// The frame rectangle moved (never resized) so that it lies inside area; a frame larger than the area keeps
// its top-left corner in the area's top-left corner on that axis.
QRect FitIntoArea(const QRect& frame, const QRect& area);

// The window placed wholly inside the available area of its screen, its frame counted (the estimate of the
// frame while the window manager has not framed it yet).
void KeepOnScreen(QWidget* window);

// The frame the window manager draws around a window: the last one seen, none before the first.
QMargins KnownFrameMargins();
