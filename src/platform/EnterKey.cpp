#include "platform/EnterKey.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include "platform/WindowPlacement.h"

namespace {

bool IsEnter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// On each button of ours: Enter presses the button while it has the focus. It runs after the windows' own key
// handling (their key preview filters the application), so a window that gives Enter a meaning of its own keeps it.
class FocusedButtonEnter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // A default button presses itself.
        if (!button || !IsEnter(key) || button->isDefault() || !button->hasFocus()) return false;
        if (!key->isAutoRepeat() && button->isEnabled()) button->click();
        return true;
    }
};

class EnterKeyRule : public QObject {
public:
    explicit EnterKeyRule(QObject* parent) : QObject(parent), focusedButton_(new FocusedButtonEnter(this)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            if (auto* button = qobject_cast<QPushButton*>(watched)) Tame(button);
        } else if (event->type() == QEvent::Show && !event->spontaneous()) {
            // Shown windows are looked at again: their buttons may have been polished before the filter came.
            // The dialog looks for an auto-default button only after this event.
            auto* window = qobject_cast<QWidget*>(watched);
            if (window && window->isWindow())
                for (QPushButton* button : window->findChildren<QPushButton*>())
                    Tame(button);
        }
        return false;
    }

private:
    void Tame(QPushButton* button) {
        if (IsStandardDialog(button->window())) return;
        button->setAutoDefault(false);
        button->installEventFilter(focusedButton_);
    }

    FocusedButtonEnter* focusedButton_;
};

QPointer<EnterKeyRule> rule;

} // namespace

void InstallEnterKeyRule() {
    if (rule || !qApp) return;
    rule = new EnterKeyRule(qApp);
    qApp->installEventFilter(rule);
}
