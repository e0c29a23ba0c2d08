#include <QtTest>

#include <QDialog>
#include <QTextBrowser>

#include "frame/global.h"
#include "platform/HelpSystem.h"

namespace {
void putText(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QString shownText() {
    QDialog* w = HelpSystem::Window();
    return w ? w->findChild<QTextBrowser*>()->toPlainText() : QString();
}
} // namespace

class TestHelpSystem : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void init() {
        ProgramDir = dir_.path();
        QDir(dir_.path()).mkpath("Help");
        putText(dir_.filePath("Help/index.html"), "<p>Program index</p>");
        putText(dir_.filePath("Help/4800.html"), "<p>Kepler page</p>");
    }
    void cleanup() { delete HelpSystem::Window(); }

    void pageChoice_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("text");
        QTest::newRow("own page") << 4800 << "Kepler page";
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
        QCOMPARE(HelpSystem::Window(), first);
        QCOMPARE(shownText(), QString("Program index"));
    }

    void noPagesAtAll() {
        QVERIFY(QDir(dir_.filePath("Help")).removeRecursively());
        QVERIFY(HelpSystem::PagePath(4800).isEmpty());
        HelpSystem::ShowContext(4800);
        QVERIFY(shownText().contains("No help page"));
        HelpSystem::ShowIndex();
        QVERIFY(shownText().contains("No help page"));
        ProgramDir.clear(); // falls back to the current directory
        HelpSystem::ShowContext(1);
        QVERIFY(HelpSystem::Window()->isVisible());
    }

    // Asked from a modal window, the help window belongs to it (so it is not blocked) and goes away with it.
    void followsTheModalWindow() {
        auto* modal = new QDialog;
        QPointer<QDialog> seen;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, modal, [&] {
            HelpSystem::ShowContext(4800);
            seen = HelpSystem::Window();
            owner = seen ? seen->parentWidget() : nullptr;
            modal->accept();
        });
        modal->exec();
        QCOMPARE(owner, static_cast<QWidget*>(modal));
        delete modal;
        QVERIFY(seen.isNull());
        QVERIFY(!HelpSystem::Window());
        HelpSystem::ShowContext(4800); // built again
        QCOMPARE(shownText(), QString("Kepler page"));
    }
};

QTEST_MAIN(TestHelpSystem)
#include "tst_helpsystem.moc"
