#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <memory>

#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "platform/Skin.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarvelo"));
    Skin::apply(app, QDir::currentPath());

    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!ScreenWidthTest(screen ? screen->geometry().width() : 0)) return 0;

    ProgramDir = QDir::currentPath();

    auto mainWindow = std::make_unique<TMainWindow>();
    // Without the database folder the settings have shown their message: the program ends.
    if (!mainWindow->Started()) return 0;
    auto messageForm = std::make_unique<TMessageWindow>();
    MessageWindow = messageForm.get();

    // The whole screen also where no window manager maximizes it.
    if (screen) mainWindow->setGeometry(screen->availableGeometry());
    mainWindow->showMaximized();
    const int result = app.exec();
    // The shared pictures go with the main window; the message form outlives every window that uses it.
    mainWindow.reset();
    return result;
}
