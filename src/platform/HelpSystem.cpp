#include "platform/HelpSystem.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/SafeFile.h"
#include "platform/WindowPlacement.h"

namespace {

// A help page is a few kB; a file far beyond that is no page of ours.
constexpr qint64 MaxHelpPageBytes = 4'000'000;

constexpr int kWindowWidth = 600;
constexpr int kWindowHeight = 450;
const QString kIndexPage = QStringLiteral("index.html");
const QString kTitlePrefix = QStringLiteral("Quarvelo - ");
const QString kNoPageText = QStringLiteral("<p>No help page is available for this topic.</p>");

QString programFolder;
QPointer<QDialog> helpWindow;
QPointer<QTextBrowser> browser;
QPointer<QLineEdit> searchEdit;

// The page's text as a reader sees it, and its title (the file name when it has none).
struct PageText {
    QString Title;
    QString Text;
};
PageText readPage(const QString& path) {
    QByteArray bytes;
    if (!SafeReadFile(path, bytes, MaxHelpPageBytes)) return {};
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(bytes));
    QString title = doc.metaInformation(QTextDocument::DocumentTitle).trimmed();
    // The program's name before a page's own title says nothing in the program's own index.
    if (title.startsWith(kTitlePrefix)) title = title.mid(kTitlePrefix.size()).trimmed();
    if (title.isEmpty()) title = QFileInfo(path).completeBaseName();
    return {title, doc.toPlainText()};
}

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
    // A dialog of the window it is opened from: it stays above that window and opens centred over it.
    helpWindow = new QDialog(owner, Qt::Dialog);
    OpenOverOpener(helpWindow);
    helpWindow->setWindowTitle(QStringLiteral("Quarvelo Help"));
    helpWindow->setModal(false);
    helpWindow->setAttribute(Qt::WA_QuitOnClose, false);
    helpWindow->resize(kWindowWidth, kWindowHeight);

    browser = new QTextBrowser(helpWindow);
    browser->setOpenExternalLinks(false);
    searchEdit = new QLineEdit(helpWindow);
    searchEdit->setObjectName(QStringLiteral("SearchWord"));
    searchEdit->setPlaceholderText(QStringLiteral("Word to search for"));
    auto* buttons = new QDialogButtonBox(helpWindow);
    QPushButton* search = buttons->addButton(QStringLiteral("&Search"), QDialogButtonBox::ActionRole);
    search->setObjectName(QStringLiteral("SearchButton"));
    QPushButton* contents = buttons->addButton(QStringLiteral("C&ontents"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    const auto runSearch = [] {
        if (searchEdit) HelpSystem::ShowSearch(searchEdit->text());
    };
    QObject::connect(search, &QPushButton::clicked, helpWindow, runSearch);
    QObject::connect(searchEdit, &QLineEdit::returnPressed, helpWindow, runSearch);
    QObject::connect(contents, &QPushButton::clicked, helpWindow, [] { HelpSystem::ShowIndex(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, helpWindow, &QDialog::hide);

    auto* layout = new QVBoxLayout(helpWindow);
    layout->addWidget(browser);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(searchEdit);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    // Without an owner nothing else would free it when the program ends.
    if (!owner && qApp) QObject::connect(qApp, &QCoreApplication::aboutToQuit, helpWindow, &QObject::deleteLater);
}

void prepareWindow() {
    QWidget* owner = currentOwner();
    if (!helpWindow) {
        buildWindow(owner);
    } else if (helpWindow->parentWidget() != owner) {
        helpWindow->setParent(owner, Qt::Dialog);
    }
    browser->setSearchPaths({HelpSystem::HelpDir()});
}

void raiseWindow() {
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}

void showPage(const QString& path) {
    prepareWindow();
    if (path.isEmpty()) {
        browser->clearHistory();
        browser->setHtml(kNoPageText);
    } else {
        browser->setSource(QUrl::fromLocalFile(path));
    }
    raiseWindow();
}

// The pages whose reader's text passes the test, ordered by title.
template <typename Test> QList<HelpSystem::SearchHit> pagesWhere(Test test) {
    QList<HelpSystem::SearchHit> hits;
    QDirIterator it(HelpSystem::HelpDir(), {QStringLiteral("*.html")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const PageText page = readPage(path);
        if (test(page.Text)) hits.append({path, page.Title});
    }
    std::sort(hits.begin(), hits.end(), [](const HelpSystem::SearchHit& a, const HelpSystem::SearchHit& b) {
        return QString::localeAwareCompare(a.Title, b.Title) < 0;
    });
    return hits;
}

QString linkList(const QList<HelpSystem::SearchHit>& pages) {
    QString html = QStringLiteral("<ul>");
    for (const HelpSystem::SearchHit& page : pages)
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                    .arg(QUrl::fromLocalFile(page.Path).toString().toHtmlEscaped(), page.Title.toHtmlEscaped());
    return html + QStringLiteral("</ul>");
}

void showHtml(const QString& html) {
    prepareWindow();
    browser->setHtml(html);
    raiseWindow();
}

} // namespace

namespace HelpSystem {

void SetProgramDir(const QString& programDir) {
    programFolder = programDir;
}

QString HelpDir() {
    return QDir(programFolder.isEmpty() ? QDir::currentPath() : programFolder).filePath(QStringLiteral("Help"));
}

QString PagePath(int context) {
    const QString own = existingPage(QString::number(context) + QStringLiteral(".html"));
    return own.isEmpty() ? existingPage(kIndexPage) : own;
}

void ShowContext(int context) {
    showPage(PagePath(context));
}

QList<SearchHit> Pages() {
    return pagesWhere([](const QString&) { return true; });
}

void ShowIndex() {
    const QList<SearchHit> pages = Pages();
    QString html = QStringLiteral("<h3>Index of the help pages</h3>");
    if (pages.isEmpty())
        html += QStringLiteral("<p>No help pages were found in %1.</p>")
                    .arg(QDir::toNativeSeparators(HelpDir()).toHtmlEscaped());
    else
        html += QStringLiteral("<p>Click a page to open it, or type a word into the field below and press "
                               "Search.</p>") +
                linkList(pages);
    showHtml(html);
}

QList<SearchHit> Search(const QString& word) {
    const QString needle = word.simplified();
    if (needle.isEmpty()) return {};
    return pagesWhere(
        [&needle](const QString& text) { return text.simplified().contains(needle, Qt::CaseInsensitive); });
}

void ShowSearch(const QString& word) {
    const QList<SearchHit> hits = Search(word);
    QString html = QStringLiteral("<h3>Search: %1</h3>").arg(word.simplified().toHtmlEscaped());
    if (word.simplified().isEmpty()) {
        html += QStringLiteral("<p>Type a word into the field next to the Search button.</p>");
    } else if (hits.isEmpty()) {
        html += QStringLiteral("<p>No page holds this word.</p>");
    } else {
        html += linkList(hits);
    }
    prepareWindow();
    if (searchEdit && searchEdit->text() != word) searchEdit->setText(word);
    browser->setHtml(html);
    raiseWindow();
}

QDialog* Window() {
    return helpWindow;
}

} // namespace HelpSystem
