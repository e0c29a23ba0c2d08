#include "frame/func_forms.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QtDebug>

#include <cerrno>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <sys/stat.h>

#include "frame/Label3d.h"
#include "frame/ListPrinter.h"
#include "frame/MessageWindow.h"
#include "frame/func_files.h"
#include "frame/func_messages.h"
#include "frame/func_numbers.h"
#include "platform/AbPanel.h"
#include "platform/Cp1252.h"
#include "platform/EnterKey.h"
#include "platform/ListFocus.h"
#include "platform/WindowPlacement.h"

const char* const GradientColorsErrorText = "Es müssen mindestens zwei Farben angegeben werden.";
unsigned char PrintJob = 0;
std::function<int(QPrintDialog& dialog)> PrintDialogHook;

namespace {

QPointer<QWidget> formOwner;
ReportPreviewFn reportPreview = nullptr;

// Dynamic properties of a form: marked for release, and how many modal runs of ShowForm it is in.
constexpr char ReleaseProperty[] = "quarveloRelease";
constexpr char ModalDepthProperty[] = "quarveloModalDepth";

// The caption bar that stands for the window frame on a printed window.
constexpr int CaptionBarHeight = 22;
constexpr int CaptionTextIndent = 6;

// Brings a minimised modal window back (the window manager may minimise it although it offers no button).
class ModalFrameGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && event->type() == QEvent::WindowStateChange && window->isMinimized()) {
            QPointer<QWidget> guarded(window);
            QTimer::singleShot(0, window, [guarded] {
                if (guarded) guarded->setWindowState(guarded->windowState() & ~Qt::WindowMinimized);
            });
        }
        return false;
    }
};

int ModalDepth(const QWidget* form) {
    return form->property(ModalDepthProperty).toInt();
}

// The form's components: descendant widgets that are neither windows of their own nor Qt's internal parts.
void CollectComponents(QWidget* parent, QList<QWidget*>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        out << w;
        CollectComponents(w, out);
    }
}

QList<QWidget*> Components(QWidget* form) {
    QList<QWidget*> out;
    if (form) CollectComponents(form, out);
    return out;
}

bool IsLabel(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const TmyLabel3d*>(w);
}
// A panel: the bevelled panel or a plain frame.
bool IsPanel(const QWidget* w) {
    return qobject_cast<const AbPanel*>(w) || w->metaObject() == &QFrame::staticMetaObject;
}
bool IsButtonBox(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
           qobject_cast<const QCheckBox*>(w);
}

void SetControlColor(QWidget* w, TColor color) {
    const QColor c = toQColor(ColorToRGB(color));
    if (auto* panel = qobject_cast<AbPanel*>(w)) {
        panel->setColor(c);
    } else if (auto* label3d = qobject_cast<TmyLabel3d*>(w)) {
        label3d->SetColor(color);
    } else if (qobject_cast<QLineEdit*>(w)) {
        // The skin's style sheet gives edits their background, so the edit's own sheet must override it.
        w->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
    } else {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, c);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

} // namespace

// ---------------------------------------------------------------- opening windows

void SetFormOwner(QWidget* owner) {
    InstallWindowPlacement();
    formOwner = owner;
}

QWidget* FormOwner() {
    return formOwner.data();
}

void ShowForm(QWidget* form, int mode) {
    constexpr int ModalMode = 1;
    if (!form) return;
    InstallWindowPlacement();
    InstallEnterKeyRule();
    InstallListFocusRule();
    auto* dialog = qobject_cast<QDialog*>(form);
    if (mode != ModalMode || !dialog) {
        form->show();
        return;
    }
    QPointer<QDialog> guard(dialog);
    dialog->setProperty(ModalDepthProperty, ModalDepth(dialog) + 1);
    dialog->exec();
    if (!guard) return;
    const int depth = ModalDepth(dialog) - 1;
    dialog->setProperty(ModalDepthProperty, depth);
    // Its exec() has returned and no loop of its own is left on the stack.
    if (depth == 0 && IsReleased(dialog)) delete dialog;
}

void ReleaseForm(QWidget* form) {
    if (!form || IsReleased(form)) return;
    form->setProperty(ReleaseProperty, true);
    // In a modal run ShowForm deletes it when exec() returns; otherwise the event loop does, after the
    // handler that closed it has finished.
    if (ModalDepth(form) == 0) form->deleteLater();
}

bool IsReleased(const QWidget* form) {
    return form && form->property(ReleaseProperty).toBool();
}

// ---------------------------------------------------------------- print service

void SetReportPreview(ReportPreviewFn preview) {
    reportPreview = preview;
}

bool PreviewReport(QWidget* ownerForm, ReportPage* report) {
    if (!IsLive(ownerForm)) return false;
    if (!reportPreview) {
        qWarning("PreviewReport: report preview not available");
        return false;
    }
    try {
        return reportPreview(ownerForm, report);
    } catch (const std::exception& e) {
        qWarning("PreviewReport: %s", e.what());
    } catch (...) {
        qWarning("PreviewReport: preview failed");
    }
    return false;
}

// ---------------------------------------------------------------- controls

void AdaptFormLayout(QWidget* form, int mode, int shift, const QStringList& names, int extra) {
    constexpr int MoveUnmatchedMode = 1;
    if (!form) return;
    form->resize(form->width(), form->height() + shift + extra);
    QStringList upper;
    for (const QString& n : names)
        upper << n.trimmed().toUpper();
    for (QWidget* w : Components(form)) {
        // Edits, mask edits and scroll bars are drawn flat by the skin already.
        if (IsLabel(w) || IsPanel(w) || IsButtonBox(w)) SetControlColor(w, DialogControlColor);
        const QString name = w->objectName().trimmed().toUpper();
        const bool listed = !name.isEmpty() && upper.contains(name);
        const bool move = mode == MoveUnmatchedMode ? (!listed && !name.isEmpty()) : listed;
        if (move) w->move(w->x(), w->y() + shift);
    }
}

void SetControlsEnabled(const QList<QWidget*>& controls, const QList<QAction*>& menuItems, bool enabled) {
    if (!controls.isEmpty() && controls.first()) {
        for (QWidget* w : controls)
            if (w && w->isEnabled() != enabled) w->setEnabled(enabled);
    }
    if (!menuItems.isEmpty() && menuItems.first()) {
        for (QAction* a : menuItems)
            if (a && a->isEnabled() != enabled) a->setEnabled(enabled);
    }
}

void SetLabelsVisible(bool visible, const QList<QWidget*>& controls) {
    for (QWidget* w : controls)
        if (w) w->setVisible(visible);
}

void ClearControlTexts(QWidget* form, const QList<QWidget*>& controls) {
    QStringList names;
    for (QWidget* w : controls)
        if (w && !w->objectName().isEmpty()) names << w->objectName();
    for (QWidget* w : Components(form)) {
        if (!names.contains(w->objectName())) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->clear();
        } else if (auto* label3d = qobject_cast<TmyLabel3d*>(w)) {
            label3d->SetCaption(QString());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->clear();
        }
    }
}

bool FieldTextsStorable(const QList<QLineEdit*>& fields, bool tabAllowed) {
    for (QLineEdit* field : fields) {
        const QString refusal = Cp1252::lineRefusal(field->text(), tabAllowed);
        if (refusal.isEmpty()) continue;
        ShowMessage(refusal);
        field->setFocus();
        return false;
    }
    return true;
}

void ClearResultsOnInputChange(QObject* context, const QList<QWidget*>& inputs, const std::function<void()>& clear) {
    for (QWidget* input : inputs) {
        if (auto* time = qobject_cast<QDateTimeEdit*>(input)) {
            QObject::connect(time, &QDateTimeEdit::dateTimeChanged, context, [clear] { clear(); });
        } else if (auto* edit = qobject_cast<QLineEdit*>(input)) {
            // What the field says: its value when it reads as a number, else its text.
            const auto meaning = [edit] {
                long double value = 0;
                auto* mask = qobject_cast<TMaskEdit*>(edit);
                const QString text = RemoveBlanks(mask ? mask->Text() : edit->text());
                return TryStrToFloat(text, value) ? QString::number(double(value), 'g', 17) : text;
            };
            QObject::connect(edit, &QLineEdit::textChanged, context, [meaning, clear, last = meaning()]() mutable {
                const QString now = meaning();
                if (now == last) return;
                last = now;
                clear();
            });
        } else if (auto* list = qobject_cast<QListWidget*>(input)) {
            QObject::connect(list, &QListWidget::currentRowChanged, context, [clear] { clear(); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(input)) {
            QObject::connect(button, &QAbstractButton::toggled, context, [clear] { clear(); });
        } else if (auto* bar = qobject_cast<QScrollBar*>(input)) {
            QObject::connect(bar, &QScrollBar::valueChanged, context, [clear] { clear(); });
        }
    }
}

void SetControlsColor(QWidget* form, TColor color, const QList<QWidget*>& exceptions) {
    QStringList kept;
    for (QWidget* w : exceptions)
        if (w) kept << w->objectName();
    for (QWidget* w : Components(form)) {
        if (!(IsLabel(w) || qobject_cast<QLineEdit*>(w) || IsPanel(w) || IsButtonBox(w))) continue;
        if (!w->objectName().isEmpty() && kept.contains(w->objectName())) continue;
        SetControlColor(w, color);
    }
}

// ---------------------------------------------------------------- drawing

void GradientFill(Canvas& canvas, const TRect& rect, bool horizontal, const QList<TColor>& colors) {
    if (colors.size() < 2) throw std::domain_error(GradientColorsErrorText);
    const int extent = horizontal ? rect.Right - rect.Left : rect.Bottom - rect.Top;
    const int bands = int(colors.size()) - 1;
    const int w = int(std::nearbyint(double(extent) / bands));

    const TPen savedPen = canvas.Pen;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    for (int i = 0; i < bands; ++i) {
        const TColor from = ColorToRGB(colors[i]);
        const TColor to = ColorToRGB(colors[i + 1]);
        const int e = i < bands - 1 ? w : extent - i * w - 1;
        for (int r = 0; r <= e; ++r) {
            const int p = i * w + r;
            if (p >= extent) break; // more colours than lines: nothing beyond the rectangle
            // A band of one line has no length to divide: it shows its first colour.
            const double t = e > 0 ? double(r) / e : 0.0;
            const auto channel = [t](int c0, int c1) { return int(std::trunc(c0 + (c1 - c0) * t)); };
            canvas.Pen.Color = RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
                                   channel(GetBValue(from), GetBValue(to)));
            if (horizontal) {
                canvas.MoveTo(rect.Left + p, rect.Top);
                canvas.LineTo(rect.Left + p, rect.Bottom);
            } else {
                canvas.MoveTo(rect.Left, rect.Top + p);
                canvas.LineTo(rect.Right, rect.Top + p);
            }
        }
    }
    canvas.Pen.Width = savedPen.Width;
    canvas.Pen.Style = savedPen.Style;
    canvas.Pen.Color = savedPen.Color;
}

void CenterLabel3D(QWidget* form, TmyLabel3d* label, int top) {
    if (!form || !label) return;
    label->move(form->width() / 2 - label->width() / 2, top);
}

void TextOutRotated(Canvas& canvas, int x, int y, int angle, int height, bool bold, const QString& text) {
    if (text.isEmpty()) return;
    const TFont saved = canvas.Font;
    TFont rotated;
    rotated.Name = saved.Name;
    rotated.Color = saved.Color;
    rotated.SetHeight(height);
    rotated.Style = bold ? TFontStyles(fsBold) : TFontStyles(0);
    canvas.Font = rotated;
    canvas.TextOutAngle(x, y, angle, text);
    canvas.Font = saved;
}

// ---------------------------------------------------------------- modal frames

void SetModalFrame(QWidget* window, Qt::WindowFlags extra) {
    if (!window) return;
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           extra);
    window->installEventFilter(new ModalFrameGuard(window));
}

// ---------------------------------------------------------------- printing and clipboard

QPrinter& Printer() {
    // Lives for the whole run, like the printer it stands for.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

QImage FormPicture(QWidget* form) {
    if (!form) return {};
    const QSize client = form->size();
    QImage picture(client.width(), client.height() + CaptionBarHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const QRect bar(0, 0, client.width(), CaptionBarHeight);
    p.fillRect(bar, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    QFont font = QApplication::font();
    font.setBold(true);
    p.setFont(font);
    p.setPen(QApplication::palette().color(QPalette::Active, QPalette::HighlightedText));
    p.drawText(bar.adjusted(CaptionTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, form->windowTitle());
    p.drawPixmap(QRect(QPoint(0, CaptionBarHeight), client), form->grab());
    p.end();
    return picture;
}

QRect FitPictureToPage(const QSize& pageSize, const QSize& pictureSize) {
    if (pageSize.isEmpty() || pictureSize.isEmpty()) return {};
    const double pageW = pageSize.width();
    const double pageH = pageSize.height();
    const double picW = pictureSize.width();
    const double picH = pictureSize.height();
    double w = 0;
    double h = 0;
    if (pageW / picW <= pageH / picH) {
        w = pageW;
        h = pageW / picW * picH;
    } else {
        h = pageH;
        w = pageH / picH * picW;
    }
    return QRect(0, 0, int(std::nearbyint(w)), int(std::nearbyint(h)));
}

QRect PrintForm(QWidget* form, QPagedPaintDevice& device) {
    if (!form) return {};
    const QImage picture = FormPicture(form).convertToFormat(QImage::Format_Indexed8);
    if (picture.isNull()) return {};
    QPainter painter;
    if (!painter.begin(&device)) return {};
    const QRect target = FitPictureToPage(QSize(device.width(), device.height()), picture.size());
    painter.drawImage(target, picture);
    // A writer that could not finish the page has printed nothing.
    if (!painter.end()) return {};
    return target;
}

namespace {

// The PDF file the dialog names, checked by the program without opening it: a folder or what is no plain file
// (a pipe, a device) is refused with its reason, and a file the system would replace gets the one question. The
// file is written later, through the program's writer only.
bool PrintFileAccepted(QString name) {
    // The dialog takes a relative name from the home folder.
    if (QDir::isRelativePath(name)) name = QDir::homePath() + u'/' + name;
    struct stat info {};
    if (::stat(QFile::encodeName(name).constData(), &info) != 0) return true;
    const int error = S_ISDIR(info.st_mode) ? EISDIR : S_ISREG(info.st_mode) ? 0 : EINVAL;
    if (error != 0) {
        ShowMessage(FileWriteFailedText(name, FileFailureReason(name, error, true)));
        return false;
    }
    constexpr int OverwriteQuestion = 6; // "The file %s already exists. Do you want to overwrite it?"
    return AskMsg(OverwriteQuestion, {QDir::toNativeSeparators(name)}, mtWarning, mbYes | mbNo, 0) == mrYes;
}

} // namespace

void TakeOverPrintFileCheck(QPrintDialog& dialog) {
    // The dialog's own check of a PDF file opens the file to try it: a pipe there waits for ever, and a link
    // pointing nowhere is replaced by a file of its own. Its check sees the file field disabled and lets the
    // program's check stand instead; the name still reaches the printer.
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !field || dialog.property("quarveloFileCheck").toBool()) return;
    dialog.setProperty("quarveloFileCheck", true);
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, field] {
        const bool toFile = field->isEnabled();
        if (toFile && !PrintFileAccepted(field->text())) return;
        field->setEnabled(false);
        QMetaObject::invokeMethod(&dialog, "_q_checkFields");
        field->setEnabled(toFile);
    });
}

int ExecPrintDialog(QPrintDialog& dialog) {
    TakeOverPrintFileCheck(dialog);
    return PrintDialogHook ? PrintDialogHook(dialog) : dialog.exec();
}

void PrintForm(QWidget* form) {
    if (!form) return;
    QPrinter& printer = Printer();
    QPrintDialog dialog(&printer, form);
    dialog.setWindowTitle(QStringLiteral("Print window"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (ExecPrintDialog(dialog) != QDialog::Accepted) return;
    // A print to a file is written whole or not at all; a write that fails has said so itself.
    QRect target;
    PrintOnPrinter(printer, [&](QPagedPaintDevice* device) {
        target = PrintForm(form, *device);
        return !target.isEmpty();
    });
    if (!target.isEmpty()) return;
    if (!printer.outputFileName().isEmpty())
        ShowMessage(QStringLiteral("The window could not be printed: the file %1 could not be written.")
                        .arg(QDir::toNativeSeparators(printer.outputFileName())));
    else
        ShowMessage(QStringLiteral("The window could not be printed: the printer could not produce a page. "
                                   "Choose another printer or a PDF file in the print dialog."));
}

void CopyFormToClipboard(QWidget* form) {
    if (!form) return;
    QGuiApplication::clipboard()->setImage(form->grab().toImage().convertToFormat(QImage::Format_RGB32));
}
