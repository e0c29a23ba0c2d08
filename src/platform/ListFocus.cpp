#include "platform/ListFocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPointer>

#include "platform/WindowPlacement.h"

namespace {

class ListFocusRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        auto* view = qobject_cast<QAbstractItemView*>(watched);
        // A click chooses by itself. A list with a selection but no current row is left to Qt: saying "no current
        // row" would clear the selection.
        if (!view || !view->selectionModel() || view->currentIndex().isValid() ||
            view->selectionModel()->hasSelection() || IsStandardDialog(view->window()) ||
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            return false;
        // Any other focus would make the first row current. "No current row", said through the view, tells it the
        // current row is decided, so it leaves it as it is.
        view->setCurrentIndex(QModelIndex());
        return false;
    }
};

QPointer<ListFocusRule> rule;

} // namespace

void InstallListFocusRule() {
    if (rule || !qApp) return;
    rule = new ListFocusRule(qApp);
    qApp->installEventFilter(rule);
}
