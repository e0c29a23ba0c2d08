#include "frame/WindowTable.h"

#include <exception>
#include <map>

#include "frame/MessageWindow.h"

namespace {

// Function-local, so that registrars in other units may run before anything of this unit is initialised.
std::map<QString, WindowEntry>& Registry() {
    static std::map<QString, WindowEntry> registry;
    return registry;
}

// Clears the status text and runs the handler's After steps however the opening ends.
class AfterOpening {
public:
    AfterOpening(const std::function<void(const QString&)>& setStatus, const std::function<void()>& after)
        : setStatus_(setStatus), after_(after) {}
    AfterOpening(const AfterOpening&) = delete;
    AfterOpening& operator=(const AfterOpening&) = delete;
    ~AfterOpening() {
        if (setStatus_) setStatus_(QString());
        if (after_) after_();
    }

private:
    const std::function<void(const QString&)>& setStatus_;
    const std::function<void()>& after_;
};

} // namespace

void RegisterWindow(const QString& name, WindowEntry entry) {
    Registry()[name] = std::move(entry);
}

bool UnregisterWindow(const QString& name) {
    return Registry().erase(name) > 0;
}

const WindowEntry* FindWindowEntry(const QString& name) {
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

bool WindowRegistered(const QString& name) {
    return FindWindowEntry(name) != nullptr;
}

bool OpenWindow(const QString& name, const std::function<void(const QString&)>& setStatus, const OpenSteps& steps) {
    const WindowEntry* found = FindWindowEntry(name);
    if (!found || !found->Ensure) return false;
    // A copy: the window may register or unregister entries while it is open.
    const WindowEntry entry = *found;

    if (steps.Before) steps.Before();
    QString error;
    {
        const AfterOpening after(setStatus, steps.After);
        try {
            QWidget* window = entry.Ensure();
            if (window) {
                const QString caption = window->windowTitle().isEmpty() ? entry.Caption : window->windowTitle();
                if (setStatus) setStatus(QStringLiteral("  ") + caption);
                if (entry.Show) entry.Show(window);
            }
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
            if (error.isEmpty()) error = QStringLiteral("The window could not be opened.");
        } catch (...) {
            error = QStringLiteral("The window could not be opened.");
        }
    }
    if (error.isEmpty()) return true;
    ShowMessage(error);
    return false;
}
