#pragma once
// Cancel in the progress of a tool window's command: while it lives, the progress dialog of the window is cancelled
// as soon as it is up and `when` holds for it, and a graph window or print preview that opens all the same is noted
// (the graph is closed again, the preview not shown). The texts the dialog showed are kept, one for each change.
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>

#include <functional>

#include "analysis/GraphWindow.h"
#include "frame/ListPrinter.h"
#include "platform/ReportPreview.h"

class CancelWatch {
public:
    explicit CancelWatch(QWidget* window, std::function<bool(const QProgressDialog&)> when = {}) {
        watcher_.callOnTimeout([this, window, when = std::move(when)] {
            if (auto* progress = window->findChild<QProgressDialog*>()) {
                if (PartsSeen.isEmpty() || PartsSeen.last() != progress->labelText())
                    PartsSeen << progress->labelText();
                if (!Cancelled && (!when || when(*progress))) {
                    progress->cancel();
                    Cancelled = true;
                }
            }
            if (GraphWindow) {
                GraphOpened = true;
                GraphWindow->close();
            }
        });
        watcher_.start(0);
        ReportPreviewHook = [this](ReportPreviewDialog&) {
            PreviewOpened = true;
            return int(QDialog::Rejected);
        };
    }
    ~CancelWatch() { ReportPreviewHook = nullptr; }
    CancelWatch(const CancelWatch&) = delete;
    CancelWatch& operator=(const CancelWatch&) = delete;

    bool Cancelled = false;
    bool GraphOpened = false;
    bool PreviewOpened = false;
    QStringList PartsSeen;

private:
    QTimer watcher_;
};
