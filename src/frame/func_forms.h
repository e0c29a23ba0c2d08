#pragma once
// Helpers every window uses: opening windows on demand, the print-service variant, the report preview,
// adapting and recolouring a form's controls, gradients, the centred title, rotated text, printing a window
// as it is shown and copying it to the clipboard.
//
// Forms and their variables: each window class has one program-wide QPointer that is null while the window
// is closed. EnsureForm creates the window into it; ShowForm shows it (mode 1: exec()). The window's
// FormClose calls ReleaseForm, which marks the form for release and nulls the variable. A form marked while
// ShowForm runs its exec() is deleted by ShowForm once exec() has returned; any other is deleted later from
// the event loop. So a window is never deleted inside one of its own handlers.
//
// A form's "components" are its descendant widgets that are not windows of their own and not Qt's internal
// parts (object names beginning "qt_"); their Name is the object name.
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "platform/Canvas.h"
#include "platform/TColor.h"

#include <functional>

class QAction;
class QImage;
class QLineEdit;
class QPrintDialog;
class QPrinter;
class QPagedPaintDevice;
class ReportPage;
class TmyLabel3d;

// ---- opening windows

// The frame of a modal window: a title bar and the window manager's close function, never a minimise or
// maximise button (a minimised modal window would hide the whole program with it). Should the window be
// minimised anyway, it comes back at once. extra adds further flags.
void SetModalFrame(QWidget* window, Qt::WindowFlags extra = {});

// The widget new forms are created with as parent (the main window sets itself; null: no parent).
void SetFormOwner(QWidget* owner);
QWidget* FormOwner();

inline bool IsLive(const QObject* component) {
    return component != nullptr;
}
template <class T> bool IsLive(const QPointer<T>& component) {
    return !component.isNull();
}

// Creates a T into formVar when it holds no live form; otherwise nothing.
template <class T> void EnsureForm(QPointer<T>& formVar) {
    if (!IsLive(formVar)) formVar = new T(FormOwner());
}
// Mode 1: modal (returns when the window has closed; a QDialog is needed), any other mode: shown modeless.
// Nothing for a null form. A form released during its modal run is deleted before ShowForm returns.
void ShowForm(QWidget* form, int mode);

// The twins the main window uses for the simulation windows; the same effect.
template <class T> void EnsureSimForm(QPointer<T>& formVar) {
    EnsureForm(formVar);
}
inline void ShowSimForm(QWidget* form, int mode) {
    ShowForm(form, mode);
}

// For a window's FormClose: marks the form for release (see above). Nothing for null.
void ReleaseForm(QWidget* form);
// The same, and nulls the form variable.
template <class T> void ReleaseForm(QWidget* form, QPointer<T>& formVar) {
    ReleaseForm(form);
    formVar = nullptr;
}
// True once ReleaseForm has been called for the form.
bool IsReleased(const QWidget* form);

// ---- print service

// The job code of the print service (a character code), kept until the next EnsurePrintForm.
extern unsigned char PrintJob;

// PrintJob := jobCode, then as EnsureForm.
template <class T> void EnsurePrintForm(QPointer<T>& formVar, unsigned char jobCode) {
    PrintJob = jobCode;
    EnsureForm(formVar);
}

// The print service plugs its preview in here: open the preview of the report (printing starts from there),
// true when it was shown.
using ReportPreviewFn = bool (*)(QWidget* ownerForm, ReportPage* report);
void SetReportPreview(ReportPreviewFn preview);

// When ownerForm is live: the report's preview. Every failure inside is swallowed (false); without a
// preview plugged in, the preview is not available and the result is false.
bool PreviewReport(QWidget* ownerForm, ReportPage* report);

// ---- controls

// RGB 222, 223, 222: the light grey of the option dialogs' controls.
constexpr TColor DialogControlColor = RGB(222, 223, 222);

// Height += shift + extra; labels, panels, group boxes, radio buttons and check boxes get DialogControlColor,
// edits and scroll bars the flat look. Mode 1: the components whose Name (trimmed, any case) is in none of
// names move down by shift; any other mode: those in names move down by shift.
void AdaptFormLayout(QWidget* form, int mode, int shift, const QStringList& names, int extra);

// Sets Enabled on every control and every menu item whose state differs. A list whose first entry is null
// is skipped whole (pass {nullptr} for "none").
void SetControlsEnabled(const QList<QWidget*>& controls, const QList<QAction*>& menuItems, bool enabled);
// Sets Visible on each (null entries are skipped).
void SetLabelsVisible(bool visible, const QList<QWidget*>& controls);
// Every label or edit of the form whose Name equals the Name of one of controls gets an empty text.
void ClearControlTexts(QWidget* form, const QList<QWidget*>& controls);
// Every label, edit, panel, group box, radio button and check box of the form gets the colour, except
// the components named in exceptions.
void SetControlsColor(QWidget* form, TColor color, const QList<QWidget*>& exceptions);
// A result shown belongs to the inputs shown: a change of what one of inputs says (a number field's value, a
// text field's text, a date or time, a list's choice, a radio button, check box or scroll bar) runs clear. A
// number field only laid out anew (normalised) keeps its value and so the result. The connections live as long
// as context.
void ClearResultsOnInputChange(QObject* context, const QList<QWidget*>& inputs, const std::function<void()>& clear);
// The fields where texts the program's files store are typed, checked as they are taken by the rule their files'
// readers and writers keep (Cp1252::lineRefusal): true when a line of the file holds every text as it is; otherwise
// the message naming the first character it cannot hold (a control character, one outside the code page) or the
// line break, that field focused, and false.
bool FieldTextsStorable(const QList<QLineEdit*>& fields, bool tabAllowed = true);

// ---- drawing

// "Es müssen mindestens zwei Farben angegeben werden."
extern const char* const GradientColorsErrorText;

// Fills the rectangle with a gradient through the colours in one-pixel lines: vertical lines running left to
// right when horizontal, else horizontal lines running top to bottom. The pen is kept. Throws std::domain_error
// with GradientColorsErrorText for fewer than two colours.
void GradientFill(Canvas& canvas, const TRect& rect, bool horizontal, const QList<TColor>& colors);

// Left := form Width div 2 - label Width div 2 (the form's client width); Top := top.
void CenterLabel3D(QWidget* form, TmyLabel3d* label, int top);

// Text in the canvas font's face, height pixels high, bold or not, turned counterclockwise by angle degrees
// about (x, y), on a clear background. Nothing for an empty text. The canvas font is left as it was.
void TextOutRotated(Canvas& canvas, int x, int y, int angle, int height, bool bold, const QString& text);

// ---- printing and clipboard

// The program's printer, shared with the printer set-up dialog (created on first use).
QPrinter& Printer();

// The window as shown: its client area with a caption bar painted above it standing for the frame.
QImage FormPicture(QWidget* form);
// Where a picture of pictureSize lands on a page of pageSize (printer pixels): at the top left, its
// proportions kept, as large as fits both page dimensions. Empty for an empty picture or page.
QRect FitPictureToPage(const QSize& pageSize, const QSize& pictureSize);

// Every print dialog runs through ExecPrintDialog. When PrintDialogHook is set it is called instead of exec()
// with the prepared dialog and returns its result (tests choose a PDF file there).
extern std::function<int(QPrintDialog& dialog)> PrintDialogHook;
int ExecPrintDialog(QPrintDialog& dialog);
// The program checks a PDF file the dialog names itself, without opening it (ExecPrintDialog does this).
void TakeOverPrintFileCheck(QPrintDialog& dialog);

// The print dialog over the program's printer, where the user may also choose a PDF file; then FormPicture
// as an 8-bit picture on one page. When no page can be produced the user gets a message.
void PrintForm(QWidget* form);
// The same on the given printer or PDF writer; returns the rectangle drawn into (empty when nothing could be printed).
QRect PrintForm(QWidget* form, QPagedPaintDevice& device);

// A picture of the form's client area on the clipboard.
void CopyFormToClipboard(QWidget* form);
