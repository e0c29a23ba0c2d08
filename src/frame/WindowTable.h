#pragma once
// The table through which the main window opens every other window. Each window's unit registers its
// opener here under the name of the main window's handler that opens it (the handler's name without
// "Click", e.g. "KeplerscheGesetze1"), from a static object in its own .cpp:
//
//     namespace {
//     const WindowRegistrar registerKeplersLawsWindow("KeplerscheGesetze1", FormWindow("Kepler's laws",
//     KeplersLawsWindow));
//     }
//
// A window opened by two handlers ("Vektoraddition1" and "Vektorprojektion1") registers under both names.
// The main window enables a menu item and its tool button only when its name is registered.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "frame/func_forms.h"

struct WindowEntry {
    // The window's caption as designed; shown in the status bar when the live window has none.
    QString Caption;
    // Creates the window when its form variable holds no live window; returns it (null: nothing to show).
    std::function<QWidget*()> Ensure;
    // Shows the window modally; returns when it has been closed.
    std::function<void(QWidget*)> Show;
};

// A later registration under the same name replaces the earlier one.
void RegisterWindow(const QString& name, WindowEntry entry);
// False when nothing was registered under the name.
bool UnregisterWindow(const QString& name);
// The entry registered under the name, or null.
const WindowEntry* FindWindowEntry(const QString& name);
bool WindowRegistered(const QString& name);

struct WindowRegistrar {
    WindowRegistrar(const QString& name, WindowEntry entry) { RegisterWindow(name, std::move(entry)); }
};

// The extra steps a handler runs around the opening.
struct OpenSteps {
    std::function<void()> Before;
    std::function<void()> After;
};

// The opening pattern: Before; create the window if needed; status text "  " + caption; show it modally;
// status text empty; After. An error while the window is created or shown is reported in the plain message box,
// and the status text is cleared and After runs all the same. Returns false when the name is not registered
// (nothing runs then) or an error was reported.
bool OpenWindow(const QString& name, const std::function<void(const QString&)>& setStatus, const OpenSteps& steps = {});

// The entry of a window created by EnsureForm into its form variable and shown by ShowForm with mode 1.
template <class TForm> WindowEntry FormWindow(const QString& caption, QPointer<TForm>& variable) {
    return {caption,
            [&variable]() -> QWidget* {
                EnsureForm(variable);
                return variable.data();
            },
            [](QWidget* window) { ShowForm(window, 1); }};
}
