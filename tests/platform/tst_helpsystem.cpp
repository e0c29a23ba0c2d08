/*
 * Tests the help system against a temporary program folder whose Help pages are rewritten before
 * every test. Context numbers pick a page, with index.html as the fallback, and the tests check
 * that a single help window is reused. They also cover the generated index, the word search, the
 * case where no pages exist, and a help window that belongs to a modal dialog. Each test ends by
 * deleting the window, so the next test starts with none.
 */
#include <QtTest>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

#include "platform/HelpSystem.h"

namespace {
// QVERIFY here returns only from this helper, so a failed open marks the test failed while the
// caller keeps running.
void putText(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Gives an empty string when no window exists; otherwise it expects the window to hold a
// QTextBrowser.
QString shownText() {
    QDialog* w = HelpSystem::Window();
    return w ? w->findChild<QTextBrowser*>()->toPlainText() : QString();
}
} // namespace

class TestHelpSystem : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    // The temporary folder lives as long as the test object, so pages written by earlier tests
    // (4700, 2500) stay behind; only these two files are rewritten each time.
    void init() {
        HelpSystem::SetProgramDir(dir_.path());
        QDir(dir_.path()).mkpath("Help");
        putText(dir_.filePath("Help/index.html"), "<p>Program index</p>");
        putText(dir_.filePath("Help/4800.html"), "<p>Kepler page</p>");
    }
    // Deleting a null window does nothing, so tests that never open one are fine.
    void cleanup() { delete HelpSystem::Window(); }

    void pageChoice_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("text");
        QTest::newRow("own page") << 4800 << "Kepler page";
        // No file 1500.html exists, so the start page index.html is shown; -1 takes the same
        // fallback.
        QTest::newRow("no own page") << 1500 << "Program index";
        QTest::newRow("negative number") << -1 << "Program index";
    }
    void pageChoice() {
        QFETCH(int, context);
        QFETCH(QString, text);
        HelpSystem::ShowContext(context);
        QVERIFY(HelpSystem::Window() && HelpSystem::Window()->isVisible());
        QCOMPARE(shownText(), text);
    }

    void oneWindowReused() {
        HelpSystem::ShowContext(4800);
        QDialog* first = HelpSystem::Window();
        HelpSystem::ShowIndex();
        // The index replaces the Kepler page in the same dialog rather than opening a second one.
        QCOMPARE(HelpSystem::Window(), first);
        QVERIFY(shownText().contains("Index of the help pages"));
    }

    // The index (Help > Search, F2) lists every page by its title as a link, with the search field below.
    void indexListsEveryPage() {
        putText(dir_.filePath("Help/4700.html"),
                "<html><head><title>Energy</title></head><body><p>Kinetic energy</p></body></html>");
        putText(dir_.filePath("Help/2500.html"),
                "<html><head><title>Quarvelo - Material constants</title></head><body><p>Lead</p></body></html>");
        HelpSystem::ShowIndex();
        const QString html = HelpSystem::Window()->findChild<QTextBrowser*>()->toHtml();
        for (const char* page : {"2500.html", "4700.html", "4800.html", "index.html"})
            QVERIFY2(html.contains(page), page);
        const QString text = shownText();
        QVERIFY(text.contains("Energy"));
        // The page's title "Quarvelo - Material constants" must be listed without its leading
        // "Quarvelo - ".
        QVERIFY(text.contains("Material constants") && !text.contains("Quarvelo - ")); // by the page's own title
        QVERIFY(!text.contains("Program index")); // the index lists the pages, it is not the start page
        QVERIFY(HelpSystem::Window()->findChild<QLineEdit*>("SearchWord")->isVisible());
    }

    // The program's own pages: each one's title stands in the index.
    void indexOfTheProgramsPages() {
        HelpSystem::SetProgramDir(QUARVELO_PROGRAM_DIR);
        const auto pages = HelpSystem::Pages();
        QVERIFY(pages.size() > 1);
        HelpSystem::ShowIndex();
        const QString text = shownText();
        for (const HelpSystem::SearchHit& page : pages)
            QVERIFY2(text.contains(page.Title), qPrintable(page.Title));
        QVERIFY(!text.contains("this page is shown"));
    }

    // The Search button lists the pages that hold the word, by title, as links that open them.
    void searchListsThePages() {
        putText(
            dir_.filePath("Help/4700.html"),
            "<html><head><title>Energy</title></head><body><p>Kinetic and <b>potential</b> energy</p></body></html>");
        // Case is ignored and markup does not split words: "potential" sits inside <b>, yet the
        // query finds 4700, while 4800 lacks the word.
        const auto hits = HelpSystem::Search("POTENTIAL energy");
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits[0].Title, QString("Energy"));
        QCOMPARE(HelpSystem::Search("kepler PAGE").size(), 1);
        // 4800.html has no title element, so its hit is named by the file's base name.
        QCOMPARE(HelpSystem::Search("kepler PAGE")[0].Title, QString("4800")); // untitled: the file name
        QVERIFY(HelpSystem::Search("  ").isEmpty());

        HelpSystem::ShowIndex();
        auto* word = HelpSystem::Window()->findChild<QLineEdit*>("SearchWord");
        auto* button = HelpSystem::Window()->findChild<QPushButton*>("SearchButton");
        QVERIFY(word && button);
        QCOMPARE(button->text(), QString("&Search"));
        word->setText("kepler");
        // Clicking runs the search for the field's word and lists the hits as links in the same
        // browser.
        button->click();
        auto* browser = HelpSystem::Window()->findChild<QTextBrowser*>();
        QVERIFY(browser->toHtml().contains("4800.html"));
        QVERIFY(!browser->toHtml().contains("4700.html"));
        word->setText("nothing-like-this");
        button->click();
        QVERIFY(shownText().contains("No page holds this word"));
    }

    void noPagesAtAll() {
        // With the Help folder gone, both the context page and the index show a "No help page"
        // message instead of leaving the window empty.
        QVERIFY(QDir(dir_.filePath("Help")).removeRecursively());
        QVERIFY(HelpSystem::PagePath(4800).isEmpty());
        HelpSystem::ShowContext(4800);
        QVERIFY(shownText().contains("No help page"));
        HelpSystem::ShowIndex();
        QVERIFY(shownText().contains("No help page"));
        HelpSystem::SetProgramDir(QString()); // falls back to the current directory
        HelpSystem::ShowContext(1);
        QVERIFY(HelpSystem::Window()->isVisible());
    }

    // Asked from a modal window, the help window belongs to it (so it is not blocked) and goes away with it.
    void followsTheModalWindow() {
        // The dialog is created on the heap so that deleting it can be shown to take the help
        // window along.
        auto* modal = new QDialog;
        QPointer<QDialog> seen;
        QWidget* owner = nullptr;
        // The zero timer fires inside exec's event loop, so the help is requested while the modal
        // dialog is running.
        QTimer::singleShot(0, modal, [&] {
            HelpSystem::ShowContext(4800);
            seen = HelpSystem::Window();
            owner = seen ? seen->parentWidget() : nullptr;
            modal->accept();
        });
        modal->exec();
        QCOMPARE(owner, static_cast<QWidget*>(modal));
        delete modal;
        // The QPointer clears when the help window dies with its parent, and Window() then reports
        // none until the next request builds a new one.
        QVERIFY(seen.isNull());
        QVERIFY(!HelpSystem::Window());
        HelpSystem::ShowContext(4800); // built again
        QCOMPARE(shownText(), QString("Kepler page"));
    }
};

QTEST_MAIN(TestHelpSystem)
#include "tst_helpsystem.moc"
