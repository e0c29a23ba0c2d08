#include "platform/HelpSystem.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "frame/global.h"

namespace {

constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 450;
const QString kIndexPage = QStringLiteral("index.html");
const QString kNoPageText = QStringLiteral("<p>No help page is available for this topic.</p>");

QPointer<QDialog> helpWindow;
QPointer<QTextBrowser> browser;

QString existingPage(const QString& name) {
    const QString path = QDir(HelpSystem::HelpDir()).filePath(name);
    return QFileInfo(path).isFile() ? path : QString();
}

// The windows that call for help are modal, and a modal window blocks every window that is not its own. So the
// help window belongs to the window in front (a modal one first) and follows it when that changes; it goes away
// with its owner and is built again on the next call.
QWidget* currentOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* active = QApplication::activeWindow();
    return active && active == helpWindow ? active->parentWidget() : active;
}

void buildWindow(QWidget* owner) {
    helpWindow = new QDialog(owner, Qt::Window);
    helpWindow->setWindowTitle(QStringLiteral("Quarvelo Help"));
    helpWindow->setModal(false);
    helpWindow->setAttribute(Qt::WA_QuitOnClose, false);
    helpWindow->resize(kWindowWidth, kWindowHeight);

    browser = new QTextBrowser(helpWindow);
    browser->setOpenExternalLinks(false);
    auto* buttons = new QDialogButtonBox(helpWindow);
    QPushButton* contents = buttons->addButton(QStringLiteral("C&ontents"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    QObject::connect(contents, &QPushButton::clicked, helpWindow, [] { HelpSystem::ShowIndex(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, helpWindow, &QDialog::hide);

    auto* layout = new QVBoxLayout(helpWindow);
    layout->addWidget(browser);
    layout->addWidget(buttons);
    // Without an owner nothing else would free it when the program ends.
    if (!owner && qApp) QObject::connect(qApp, &QCoreApplication::aboutToQuit, helpWindow, &QObject::deleteLater);
}

void showPage(const QString& path) {
    QWidget* owner = currentOwner();
    if (!helpWindow) {
        buildWindow(owner);
    } else if (helpWindow->parentWidget() != owner) {
        helpWindow->setParent(owner, Qt::Window);
    }
    browser->setSearchPaths({HelpSystem::HelpDir()});
    if (path.isEmpty()) {
        browser->clearHistory();
        browser->setHtml(kNoPageText);
    } else {
        browser->setSource(QUrl::fromLocalFile(path));
    }
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

} // namespace

namespace HelpSystem {

QString HelpDir() {
    const QDir programDir(ProgramDir.isEmpty() ? QDir::currentPath() : ProgramDir);
    return programDir.filePath(QStringLiteral("Help"));
}

QString PagePath(int context) {
    const QString own = existingPage(QString::number(context) + QStringLiteral(".html"));
    return own.isEmpty() ? existingPage(kIndexPage) : own;
}

void ShowContext(int context) {
    showPage(PagePath(context));
}

void ShowIndex() {
    showPage(existingPage(kIndexPage));
}

QDialog* Window() {
    return helpWindow;
}

} // namespace HelpSystem
