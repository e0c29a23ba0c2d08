// The windows over the scrambled list files: material constants (adding and deleting pairs, the file kept
// byte for byte elsewhere), the dictionary of terms (splitting, dictionary order both ways, whole columns)
// and the measuring units table (cells, number shapes, refused sections); and the shipped lists themselves:
// every unit factor against its definition, and enough materials and terms to be of use.
#include <QAbstractButton>
#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <numeric>
#include <string>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include "frame/ListPrinter.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/WorkProgress.h"
#include "frame/func_files.h"
#include "frame/func_lists.h"
#include "frame/func_numbers.h"
#include "platform/Cp1252.h"
#include "platform/ReportPage.h"
#include "platform/ReportPreview.h"
#include "platform/SafeFile.h"
#include "platform/TabListBox.h"
#include "reference/MaterialConstants.h"
#include "reference/MeasuringUnits.h"
#include "reference/PhysicalTerms.h"

namespace {
const QString ShippedLists = QStringLiteral(QUARVELO_PROGRAM_DIR "/Lists");
// A Cancel that comes once the file holds its new contents.
const QString PutInPlace = QStringLiteral("put in place");
// No Cancel, and the write fails on a full disk.
const QString DiskFull = QStringLiteral("disk full");
// The program folder takes no new folder from the user.
const QString NotWritable = QStringLiteral("not writable");

// Runs fn on this thread with the rights over files of an ordinary user ("nobody") when the test runs as root (the
// threads it starts meanwhile inherit them); false, fn not run, when they could not be given up.
bool WithoutRootOverFiles(const std::function<void()>& fn) {
    constexpr uid_t Nobody = 65534;
    if (::geteuid() != 0) {
        fn();
        return true;
    }
    ::setfsuid(Nobody);
    const bool givenUp = int(::setfsuid(uid_t(-1))) == int(Nobody);
    if (givenUp) fn();
    ::setfsuid(0);
    return givenUp;
}

QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}
QStringList Items(const TLineListBox* list) {
    return list->Lines();
}

void Choose(QListWidget* list, const char* name) {
    const auto items = list->findItems(QLatin1String(name), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    list->setCurrentItem(items[0]);
}

// A small material file: three quantities' worth of sections, the rest empty.
QStringList SmallMaterialFile() {
    QStringList lines;
    for (int n = 1; n <= MaterialQuantityCount; ++n) {
        lines << QStringLiteral("[%1] %2").arg(n).arg(QLatin1String(MaterialQuantities[n - 1].Name));
        if (n == 1) lines << QStringLiteral("Iron") << QStringLiteral("140");
        if (n == 11)
            lines << QStringLiteral("Water") << QStringLiteral("45,9") << QStringLiteral("Iron")
                  << QStringLiteral("140");
        if (n == 32) lines << QStringLiteral("Copper") << QStringLiteral("22");
    }
    return lines;
}
// A units file holds every section the window reads: those after the last one given follow, empty.
QStringList AllUnitSections(QStringList lines) {
    int last = 0;
    for (const QString& line : std::as_const(lines))
        if (IsHeaderShaped(line)) last = line.mid(1, line.indexOf(u']') - 1).toInt();
    for (int n = last + 1; n <= UnitsQuantityCount; ++n)
        lines << QStringLiteral("[%1]").arg(n);
    return lines;
}

// The code points Windows-1252 holds: ASCII, 0xA0 to 0xFF, its 27 signs at 0x80 to 0x9F, and the five bytes it leaves
// undefined, read as the C1 controls of the same value.
bool HeldByCodePage(char32_t c) {
    static const std::u32string signs = U"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ\u0081\u008D\u008F\u0090\u009D";
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF) || signs.find(c) != std::u32string::npos;
}

// An entry as the list keeps it: without the blanks and control characters at its ends.
QString StoredEntry(const QString& text) {
    static const QRegularExpression ends(QStringLiteral("^[\\x00-\\x20]+|[\\x00-\\x20]+$"));
    return QString(text).remove(ends);
}

const QString BothFieldsNeeded = QStringLiteral("both fields needed");

// What the one message of a refused entry names (empty: stored): the fields must both be filled (Use only), the first
// character the code page cannot hold, else the first control character, by its code; else a header's start.
QString ExpectedRefusal(const QString& material, const QString& value, bool field) {
    const QString entries[] = {StoredEntry(material), StoredEntry(value)};
    if (field && (entries[0].isEmpty() || entries[1].isEmpty())) return BothFieldsNeeded;
    const auto code = [](uint c) { return QStringLiteral("U+%1").arg(c, 4, 16, QChar(u'0')).toUpper(); };
    for (const QString& entry : entries) {
        const QList<uint> points = entry.toUcs4();
        for (const uint c : points)
            if (!HeldByCodePage(c)) return code(c);
        for (const uint c : points)
            if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return code(c);
        if (entry.size() > 1 && entry[0] == u'[' && entry[1] >= u'0' && entry[1] <= u'9') return u'"' + entry + u'"';
    }
    return QString();
}

// A text of a few characters: mostly printable ASCII, any character of the code page, tab and line breaks,
// characters beyond the code page, blanks; sometimes the start of a header, sometimes blanks at both ends.
QString RandomEntryText(QRandomGenerator& random) {
    static const QStringList beyond = {QString::fromUtf8("λ"), QString::fromUtf8("😀"), QStringLiteral("\u0085"),
                                       QStringLiteral("\u2028"), QString::fromUtf8("中")};
    static const QString breaks = QStringLiteral("\t\r\n");
    QString text;
    for (int i = random.bounded(7); i > 0; --i) {
        const int kind = random.bounded(20);
        if (kind < 11)
            text += QChar(char16_t(0x21 + random.bounded(0x5E)));
        else if (kind < 14)
            text += Cp1252::decode(QByteArray(1, char(random.bounded(256))));
        else if (kind < 15)
            text += breaks[random.bounded(3)];
        else if (kind < 16)
            text += beyond[random.bounded(int(beyond.size()))];
        else
            text += u' ';
    }
    if (random.bounded(6) == 0) text.prepend(QStringLiteral("[%1").arg(random.bounded(10)));
    if (random.bounded(3) == 0) text = QString(random.bounded(3), u' ') + text + QString(random.bounded(3), u' ');
    return text;
}

// The text of the list report that item starts, printed into a PDF file; empty when nothing was printed.
QString PrintedText(QAction* item) {
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("list.pdf"));
    bool printed = false;
    ReportPreviewHook = [&](ReportPreviewDialog&) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageLayout(ReportPage::DefaultPageLayout());
        printed = ListPrinterWindow && ListPrinterWindow->PrintReport(ListPrinterWindow->Rep1, &printer);
        return 0;
    };
    item->trigger();
    ReportPreviewHook = nullptr;
    if (!printed) return QString();
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// A name of a few words of varied letters: capitals, small letters, the code page's accented letters, a comma.
QString RandomName(QRandomGenerator& random) {
    static const QString letters = QString::fromUtf8("AVWTLYaeiorstnlmwfjäöüéßçÅ");
    QString name;
    for (int word = 1 + random.bounded(3); word > 0; --word) {
        if (!name.isEmpty()) name += random.bounded(4) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
        for (int i = 2 + random.bounded(9); i > 0; --i)
            name += letters[random.bounded(int(letters.size()))];
    }
    return name;
}

// The rows of texts in the collator's order, equal ones as they came: sorted by comparing the texts themselves.
QList<int> SortedRows(const QStringList& texts, const QCollator& collator) {
    QList<int> rows(texts.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return collator.compare(texts[a], texts[b]) < 0; });
    return rows;
}

// Control characters written out, for a failure's message.
QString Escaped(const QString& text) {
    QString shown;
    for (const QChar c : text)
        shown += c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)
                     ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'))
                     : QString(c);
    return shown;
}
} // namespace

class tst_listwindows : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString savedProgramDir;
    bool savedComma = false;
    QStringList messages;

    QString listFile(const char* name) const { return QDir(dir.path()).filePath(QStringLiteral("Lists/") + name); }
    void writeList(const char* name, const QStringList& lines) { QVERIFY(SaveScrambledList(listFile(name), lines)); }
    // Over the small material list, the window on Density takes a material and a value typed into its fields and
    // Use; the file's bytes and the list as they were before it.
    TMaterialConstantsWindow* useOnDensity(const QString& material, const QString& value, QByteArray& original,
                                           QStringList& shown) {
        writeList("Matconst.emm", SmallMaterialFile());
        original = FileBytes(listFile("Matconst.emm"));
        auto* form = new TMaterialConstantsWindow;
        Choose(form->Lb_Links, "Density");
        shown = Items(form->Lb_Rechts);
        form->Edit1->setText(material);
        form->Ed_Wert->setText(value);
        QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton);
        return form;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Lists")));
        savedProgramDir = ProgramDir;
        ProgramDir = dir.path();
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            messages << box.text();
            return nullptr;
        };
    }
    void cleanupTestCase() {
        MessageBoxHook = nullptr;
        ProgramDir = savedProgramDir;
    }
    void init() {
        savedComma = DecimalComma;
        messages.clear();
    }
    void cleanup() { DecimalComma = savedComma; }

    // ---- material constants

    void materialInsert_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("at"); // index of the new material line
        QTest::newRow("first quantity, before [2]") << 0 << 3;
        QTest::newRow("middle quantity, before [12]") << 10 << 17;
        QTest::newRow("last quantity, at the end") << 31 << 40;
    }
    void materialInsert() {
        QFETCH(int, position);
        QFETCH(int, at);
        QStringList lines = SmallMaterialFile();
        const QStringList before = lines;
        InsertMaterialEntry(lines, position, QStringLiteral("  Glass, crown "), QStringLiteral(" 1,52 "));
        QCOMPARE(lines.size(), before.size() + 2);
        QCOMPARE(lines[at], QStringLiteral("Glass, crown"));
        QCOMPARE(lines[at + 1], QStringLiteral("1,52"));
        QVERIFY(MaterialEntries(lines, position).contains(QStringLiteral("Glass, crown\t1,52")));
        QVERIFY(DeleteMaterialEntry(lines, position, QStringLiteral("Glass, crown"), QStringLiteral("1,52")));
        QCOMPARE(lines, before);
    }

    void materialDeleteStaysInItsSection() {
        QStringList lines = SmallMaterialFile();
        // "Iron 140" stands in sections 1 and 11: deleting from 11 leaves section 1 alone.
        QVERIFY(DeleteMaterialEntry(lines, 10, QStringLiteral(" Iron"), QStringLiteral("140 ")));
        QCOMPARE(MaterialEntries(lines, 0), QStringList{QStringLiteral("Iron\t140")});
        QCOMPARE(MaterialEntries(lines, 10), QStringList{QStringLiteral("Water\t45,9")});
        // A pair that is not there, or only misaligned ("45,9" followed by "Iron"), removes nothing.
        const QStringList kept = lines;
        QVERIFY(!DeleteMaterialEntry(lines, 10, QStringLiteral("45,9"), QStringLiteral("Iron")));
        QVERIFY(!DeleteMaterialEntry(lines, 2, QStringLiteral("Iron"), QStringLiteral("140")));
        QCOMPARE(lines, kept);
    }

    void materialNewFileGetsHeaders() {
        QStringList lines;
        InsertMaterialEntry(lines, 4, QStringLiteral("Steel"), QStringLiteral("0.0048"));
        QCOMPARE(MaterialSectionHeader(lines, 1), 0);
        QCOMPARE(MaterialEntries(lines, 4), QStringList{QStringLiteral("Steel\t0.0048")});
        QCOMPARE(MaterialEntries(lines, 3), QStringList());
        QVERIFY(MaterialSectionHeader(lines, 32) > 0);
    }

    // A list that is gone, or its folder, is said when the window opens and shows nothing; Delete then does nothing,
    // and Use makes the list anew (its folder too): every section's header, the pair in its own section, shown at once
    // and read back by the next window. On a full disk, or where the program folder takes no new folder, Use says why
    // once and leaves nothing behind, not the folder.
    void materialMissingListMadeAnew_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("refusal"); // empty: the list is made
        QTest::addColumn<QString>("reason");
        QTest::newRow("the list missing") << false << QString() << "There is no such file.";
        QTest::newRow("its folder missing") << true << QString() << "There is no folder";
        QTest::newRow("the list missing, the disk full") << false << DiskFull << "There is no such file.";
        QTest::newRow("its folder missing, the disk full") << true << DiskFull << "There is no folder";
        QTest::newRow("its folder missing, the program folder not writable")
            << true << NotWritable << "There is no folder";
    }
    void materialMissingListMadeAnew() {
        QFETCH(bool, folder);
        QFETCH(QString, refusal);
        QFETCH(QString, reason);
        const QString lists = QDir(dir.path()).filePath(QStringLiteral("Lists"));
        const QString aside = lists + QStringLiteral(".aside");
        const QString file = listFile("Matconst.emm");
        if (folder)
            QVERIFY(QDir().rename(lists, aside));
        else
            QFile::remove(file);
        const QFileDevice::Permissions programFolder = QFile::permissions(dir.path());
        const auto restore = qScopeGuard([&] {
            SetSafeWriteSpaceForTest(-1);
            QFile::setPermissions(dir.path(), programFolder);
            if (folder && QFileInfo::exists(aside)) {
                QDir(lists).removeRecursively();
                QDir().rename(aside, lists);
            }
        });
        std::unique_ptr<TMaterialConstantsWindow> form(new TMaterialConstantsWindow);
        Choose(form->Lb_Links, "Density");
        // Said at the opening and again for the quantity chosen: each shows the list as the file holds it.
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[0].contains(reason), qPrintable(messages[0]));
        QCOMPARE(form->Lb_Rechts->count(), 0);
        QTest::mouseClick(form->Btn_Loeschen, Qt::LeftButton);
        QCOMPARE(messages.size(), 2);
        QVERIFY(!QFileInfo::exists(file));
        form->Edit1->setText(QStringLiteral(" Testium "));
        form->Ed_Wert->setText(QStringLiteral("123"));
        if (refusal == DiskFull) SetSafeWriteSpaceForTest(0);
        if (refusal == NotWritable) {
            // Readable and searchable by all, writable by none; root gives up its rights over files for the click.
            QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                          QFileDevice::ReadOther | QFileDevice::ExeOther));
            QVERIFY(WithoutRootOverFiles([&] { QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton); }));
        } else {
            QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton);
        }
        if (!refusal.isEmpty()) {
            QCOMPARE(messages.size(), 3);
            if (refusal == DiskFull)
                QVERIFY2(messages[2].contains(QStringLiteral("No space left on device")), qPrintable(messages[2]));
            else
                QCOMPARE(messages[2], QStringLiteral("The file %1 could not be written !\nThe folder %2 could not be "
                                                     "made. You have no permission to write in the folder %3.")
                                          .arg(file, lists, dir.path()));
            QCOMPARE(form->Lb_Rechts->count(), 0);
            QVERIFY(!QFileInfo::exists(folder ? QFileInfo(file).path() : file));
            return;
        }
        QCOMPARE(messages.size(), 2);
        QCOMPARE(Items(form->Lb_Rechts), QStringList{QStringLiteral("Testium\t123")});
        QStringList expected;
        for (int n = 1; n <= MaterialQuantityCount; ++n) {
            expected << QStringLiteral("[%1] %2").arg(n).arg(QLatin1String(MaterialQuantities[n - 1].Name));
            if (n == 3) expected << QStringLiteral("Testium") << QStringLiteral("123");
        }
        QStringList lines;
        QVERIFY(LoadScrambledList(file, lines));
        QCOMPARE(lines, expected);
        QVERIFY(FileBytes(file).endsWith("\r\n"));
        form.reset(new TMaterialConstantsWindow);
        Choose(form->Lb_Links, "Density");
        QCOMPARE(Items(form->Lb_Rechts), QStringList{QStringLiteral("Testium\t123")});
        QCOMPARE(messages.size(), 2);
    }

    // A name that leads to no list the window can make or read (a link pointing nowhere, a folder, a FIFO) is refused
    // by Use with its message, which says why, and left as it is: nothing is made through the link.
    void materialUnusableNameRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // %1: where the link leads
        QTest::newRow("a link pointing nowhere") << "link"
                                                 << "The name is a link to %1, which does not exist.";
        QTest::newRow("a folder") << "folder"
                                  << "A folder has this name.";
        QTest::newRow("a FIFO") << "fifo"
                                << "It is no plain file.";
    }
    void materialUnusableNameRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString file = listFile("Matconst.emm");
        const QByteArray name = QFile::encodeName(file);
        const QString target = QDir(dir.path()).filePath(QStringLiteral("nowhere.emm"));
        if (kind == "link") reason = reason.arg(target);
        QFile::remove(file);
        const auto restore = qScopeGuard([&] {
            if (!QFile::remove(file)) QDir().rmdir(file);
            QFile::remove(target);
        });
        if (kind == "link") QCOMPARE(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
        if (kind == "folder") QVERIFY(QDir().mkdir(file));
        if (kind == "fifo") QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        const std::unique_ptr<TMaterialConstantsWindow> form(new TMaterialConstantsWindow);
        QCOMPARE(messages.size(), 1);
        form->Edit1->setText(QStringLiteral("Testium"));
        form->Ed_Wert->setText(QStringLiteral("123"));
        QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(
            messages[1],
            QStringLiteral("The file %1 is damaged or missing !\n%2\nThe file is left as it is.").arg(file, reason));
        QCOMPARE(form->Lb_Rechts->count(), 0);
        QVERIFY(!QFileInfo::exists(target));
        struct stat info {};
        QCOMPARE(::lstat(name.constData(), &info), 0);
        QVERIFY(kind == "link"     ? S_ISLNK(info.st_mode)
                : kind == "folder" ? S_ISDIR(info.st_mode)
                                   : S_ISFIFO(info.st_mode));
    }

    // A file missing some headers gets each before the first later section; one whose sections stand out of order
    // takes no entry where the list would not show it.
    void materialSectionsFoundWhereTheListReads() {
        QStringList lines{QStringLiteral("[3] Density"), QStringLiteral("Gold"), QStringLiteral("19300")};
        QVERIFY(InsertMaterialEntry(lines, 1, QStringLiteral("Water"), QStringLiteral("1,333")));
        QCOMPARE(lines.mid(0, 6),
                 (QStringList{QStringLiteral("[1] Atomic radius"), QStringLiteral("[2] Refractive index"),
                              QStringLiteral("Water"), QStringLiteral("1,333"), QStringLiteral("[3] Density"),
                              QStringLiteral("Gold")}));
        QCOMPARE(MaterialEntries(lines, 2), QStringList{QStringLiteral("Gold\t19300")});
        QStringList swapped{QStringLiteral("[2] Refractive index"), QStringLiteral("[1] Atomic radius")};
        const QStringList kept = swapped;
        QString why;
        QVERIFY(!InsertMaterialEntry(swapped, 0, QStringLiteral("Iron"), QStringLiteral("140"), &why));
        QCOMPARE(swapped, kept);
        QCOMPARE(why, QStringLiteral(
                          "Line 2: section [1] stands after section [2]; the sections stand in ascending order."));
    }

    // The window over a file: opening, Use, Delete, the file the same afterwards in both locales.
    void materialWindow_data() {
        QTest::addColumn<bool>("comma");
        QTest::newRow("decimal comma") << true;
        QTest::newRow("decimal point") << false;
    }
    void materialWindow() {
        QFETCH(bool, comma);
        DecimalComma = comma;
        writeList("Matconst.emm", SmallMaterialFile());
        const QByteArray original = FileBytes(listFile("Matconst.emm"));

        auto* form = new TMaterialConstantsWindow;
        // The quantities stand in English order; each shows its own section of the file and its unit. The window
        // opens on the first quantity of its table, wherever the order put it.
        QCOMPARE(form->Lb_Links->item(0)->text(), QStringLiteral("Air resistance coefficient"));
        QCOMPARE(form->Lb_Links->currentItem()->text(), QStringLiteral("Atomic radius"));
        QCOMPARE(form->Lbl_Einheit->text(), QStringLiteral("in [pm]"));
        QCOMPARE(Items(form->Lb_Rechts), QStringList{QStringLiteral("Iron\t140")});
        Choose(form->Lb_Links, "Air resistance coefficient");
        QCOMPARE(form->Lbl_Einheit->text(), QString());
        QVERIFY(Items(form->Lb_Rechts).isEmpty());
        Choose(form->Lb_Links, "Tensile strength");
        QCOMPARE(Items(form->Lb_Rechts), QStringList{QStringLiteral("Copper\t22")});

        Choose(form->Lb_Links, "Compressibility");
        QCOMPARE(form->Lbl_Einheit->text(), QStringLiteral("in [10⁻¹¹ 1/Pa]"));
        QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton);
        QCOMPARE(messages.size(), 1); // both fields empty: message 8, no change
        QCOMPARE(FileBytes(listFile("Matconst.emm")), original);

        form->Edit1->setText(QStringLiteral("Acetone, pure"));
        form->Ed_Wert->setText(QStringLiteral("126"));
        QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton);
        QCOMPARE(Items(form->Lb_Rechts), (QStringList{QStringLiteral("Acetone, pure\t126"), QStringLiteral("Iron\t140"),
                                                      QStringLiteral("Water\t45,9")}));
        form->Lb_Rechts->setCurrentRow(0);
        QTest::mouseClick(form->Btn_Loeschen, Qt::LeftButton);
        QCOMPARE(FileBytes(listFile("Matconst.emm")), original);
        QCOMPARE(messages.size(), 1);

        // A melting point below absolute zero: message 29, the file stays.
        const auto fusion = form->Lb_Links->findItems(QStringLiteral("Melting point"), Qt::MatchExactly);
        QCOMPARE(fusion.size(), 1);
        form->Lb_Links->setCurrentItem(fusion[0]);
        form->Edit1->setText(QStringLiteral("Ice"));
        form->Ed_Wert->setText(QStringLiteral("-300"));
        QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(FileBytes(listFile("Matconst.emm")), original);
        delete form;
    }

    // Use and Delete rewrite the file they read. One that was not read whole is never written over: the command
    // is refused with the read's reason, said once, and the file stays byte for byte. A file read whole keeps every
    // line the change leaves alone byte for byte: its byte order mark, LF ends, a comment line ahead of the sections,
    // bytes of another encoding and one outside the code page.
    void materialRewrite_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("reason"); // empty: the change is made
        for (const bool remove : {false, true}) {
            const char* command = remove ? "Delete" : "Use";
            QTest::addRow("%s, no permission", command) << "EACCES" << remove << "You have no permission to read it.";
            QTest::addRow("%s, read fails part-way", command)
                << "EIO" << remove << "The disk reported an error while the file was read.";
            QTest::addRow("%s, too large", command) << "large" << remove << "A file of this kind holds at most 4 MB.";
            QTest::addRow("%s, byte order mark inside", command)
                << "mark" << remove << "Line 4 holds a byte order mark; a file holds one at most, at its start.";
            QTest::addRow("%s, foreign bytes and comments", command) << "none" << remove << QString();
        }
    }
    void materialRewrite() {
        QFETCH(QString, damage);
        QFETCH(bool, remove);
        QFETCH(QString, reason);
        const auto fileBytes = [](const QStringList& lines) {
            QList<QByteArray> scrambled;
            for (const QString& line : lines) {
                QByteArray bytes;
                Cp1252::encode(ScrambleWithKey(line, ListKeyIndex), bytes);
                scrambled << bytes;
            }
            return Utf8ByteOrderMark + scrambled.join('\n') + '\n';
        };
        QStringList lines = SmallMaterialFile();
        lines.prepend(QStringLiteral("; materials of the physics room"));
        lines.insert(lines.indexOf(QStringLiteral("Water")), Cp1252::decode("Stra\xC3\x9F"
                                                                            "e caf\xE9 \x81"));
        lines.insert(lines.indexOf(QStringLiteral("Water")), QStringLiteral("7"));
        const QString file = listFile("Matconst.emm");
        const auto put = [&](const QByteArray& bytes) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        put(fileBytes(lines));
        auto* form = new TMaterialConstantsWindow;
        QCOMPARE(Items(form->Lb_Rechts), QStringList{QStringLiteral("Iron\t140")});
        QByteArray bytes = fileBytes(lines);
        if (damage == "large") {
            bytes += '\n' + QByteArray(MaxTextFileBytes, 'x');
        } else if (damage == "mark") {
            qsizetype at = 0;
            for (int line = 1; line < 4; ++line)
                at = bytes.indexOf('\n', at) + 1;
            bytes.insert(at, Utf8ByteOrderMark);
        }
        put(bytes);
        if (damage == "EACCES") SetSafeReadFailureForTest(file, EACCES);
        if (damage == "EIO") SetSafeReadFailureForTest(file, EIO);
        if (remove) {
            form->Lb_Rechts->setCurrentRow(0);
            QTest::mouseClick(form->Btn_Loeschen, Qt::LeftButton);
            lines.remove(lines.indexOf(QStringLiteral("Iron")), 2);
        } else {
            form->Edit1->setText(QStringLiteral("Acetone"));
            form->Ed_Wert->setText(QStringLiteral("126"));
            QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton);
            const qsizetype next = lines.indexOf(QStringLiteral("[2] Refractive index"));
            lines.insert(next, QStringLiteral("126"));
            lines.insert(next, QStringLiteral("Acetone"));
        }
        SetSafeReadFailureForTest(QString(), 0);
        delete form;
        if (reason.isEmpty()) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
            QCOMPARE(FileBytes(file), fileBytes(lines));
            return;
        }
        QCOMPARE(FileBytes(file), bytes);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("The file %1 is damaged or missing !").arg(file)) &&
                     messages[0].contains(reason),
                 qPrintable(messages[0]));
    }

    // A material the list file's code page cannot hold is refused at Use with one message naming the character, and
    // the file stays byte for byte; the code page's letters and signs are listed and stored as typed.
    void materialTextsHoldTheCodePage_data() {
        QTest::addColumn<QString>("material");
        QTest::addColumn<bool>("held");
        QTest::newRow("lambda and omega") << QString::fromUtf8("Glass λω 589nm") << false;
        QTest::newRow("lambda at the end") << QString::fromUtf8("-alloy λ") << false;
        QTest::newRow("emoji") << QString::fromUtf8("Glass 😀") << false;
        QTest::newRow("CJK letter") << QString::fromUtf8("中 glass") << false;
        QByteArray high("Glass ");
        for (int b = 0x80; b < 0x100; ++b) {
            const QChar c = Cp1252::decode(QByteArray(1, char(b))).at(0);
            if (!c.isSpace() && c.category() != QChar::Other_Control) high.append(char(b));
        }
        QTest::newRow("every letter and sign above 0x7F") << Cp1252::decode(high) << true;
    }
    void materialTextsHoldTheCodePage() {
        QFETCH(QString, material);
        QFETCH(bool, held);
        QByteArray original;
        QStringList shown;
        auto* form = useOnDensity(material, QStringLiteral("2500"), original, shown);
        if (held) {
            QCOMPARE(messages, QStringList());
            QVERIFY2(Items(form->Lb_Rechts).contains(material + QStringLiteral("\t2500")),
                     qPrintable(Items(form->Lb_Rechts).join(u'|')));
            QStringList section;
            QVERIFY(LoadScrambledSection(listFile("Matconst.emm"), section, 3, ListOfSections));
            QVERIFY(section.contains(material));
        } else {
            QCOMPARE(messages, QStringList{Cp1252::refusal(material)});
            QCOMPARE(Items(form->Lb_Rechts), shown);
            QCOMPARE(FileBytes(listFile("Matconst.emm")), original);
        }
        delete form;
    }

    // The Print menu leads to the list report of the chosen quantity, which prints its materials.
    // The units written as the program writes units elsewhere: a product with a middle dot, a product below a
    // fraction bar in brackets, powers of ten with raised digits.
    void materialUnitsNotation() {
        const QRegularExpression plainProduct(QStringLiteral("/\\w+·"));
        for (const TMaterialQuantity& q : MaterialQuantities) {
            const QString unit = QString::fromUtf8(q.UnitLabel);
            QVERIFY2(!unit.contains(u'*') && !unit.contains(u'^') && !unit.contains(plainProduct), q.Name);
        }
        const auto unitOf = [](const char* name) {
            for (const TMaterialQuantity& q : MaterialQuantities)
                if (qstrcmp(q.Name, name) == 0) return QString::fromUtf8(q.UnitLabel);
            return QString();
        };
        QCOMPARE(unitOf("Thermal conductivity"), QStringLiteral("in [W/(m·K)]"));
        QCOMPARE(unitOf("Heat conductivity"), QStringLiteral("in [W/(m·K)]"));
        QCOMPARE(unitOf("Dynamic viscosity"), QStringLiteral("in [10⁻⁶ Pa·s]"));
    }

    void materialListPrints() {
        writeList("Matconst.emm", SmallMaterialFile());
        auto* form = new TMaterialConstantsWindow;
        Choose(form->Lb_Links, "Compressibility");
        QVERIFY(form->Drucken1);
        QVERIFY(form->PrintListItem);
        QVERIFY(form->Drucken1->actions().contains(form->PrintListItem));
        const QString text = PrintedText(form->PrintListItem);
        delete form;
        QVERIFY2(text.contains(QStringLiteral("Compressibility")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Water")) && text.contains(QStringLiteral("Iron")), qPrintable(text));
        // In the order of the list, not of the file.
        QVERIFY2(text.indexOf(QStringLiteral("Iron")) < text.indexOf(QStringLiteral("Water")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("45,9")) || text.contains(QStringLiteral("45.9")));
        QVERIFY(messages.isEmpty());
    }

    // A quantity of very many entries, stored in no order, with names of every width, one of them twice and one pair
    // twice: the list shows each entry, in the collation's order (sorted here by comparing the texts), every value in
    // the column right of the widest material and within the list's reach; the row the keys or a click choose is the
    // pair Delete removes from the file.
    void materialManyEntries() {
        constexpr int Count = 3000;
        QRandomGenerator random(1230);
        QStringList pairs;
        for (int i = 0; i < Count; ++i)
            pairs << RandomName(random) << QString::number(random.bounded(100'000));
        pairs[10] = pairs[20] = QStringLiteral("Steel");
        pairs[30] = pairs[40] = QStringLiteral("Brass");
        pairs[31] = pairs[41];
        pairs[2 * 777] = QStringLiteral("Hemisphere, hollow side to the wind, in air");
        QStringList lines = SmallMaterialFile();
        const qsizetype next = lines.indexOf(QStringLiteral("[4] Dynamic viscosity"));
        lines = lines.mid(0, next) + pairs + lines.mid(next);
        writeList("Matconst.emm", lines);
        QStringList texts;
        for (int k = 0; k < Count; ++k)
            texts << pairs[2 * k] + u'\t' + pairs[2 * k + 1];
        const QList<int> order = SortedRows(texts, QCollator(QLocale::system().collation()));
        QStringList expected;
        for (const int k : order)
            expected << texts[k];

        auto* form = new TMaterialConstantsWindow;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        Choose(form->Lb_Links, "Density");
        TTabLineListBox* list = form->Lb_Rechts;
        QCOMPARE(Items(list), expected);
        QCOMPARE(list->model()->index(5, 0).data().toString(), expected[5]);

        // The values in one column, right of the widest material as the layout measures it, and reached by scrolling.
        const QFontMetricsF metrics(list->font());
        double widest = 0;
        double widestRow = 0;
        const double stop = list->TabStopPixels();
        for (int k = 0; k < Count; ++k) {
            widest = std::max(widest, metrics.horizontalAdvance(pairs[2 * k]));
            widestRow = std::max(widestRow, stop + metrics.horizontalAdvance(pairs[2 * k + 1]));
        }
        const double unit = TTabListBox::AverageCharWidth(list->font()) / 4.0;
        QVERIFY2(widest < stop && stop <= widest + 12 + unit + 1,
                 qPrintable(QStringLiteral("%1 %2").arg(widest).arg(stop)));
        QCOMPARE(form->Lbl_Wert->x(), list->x() + list->frameWidth() + int(stop));
        list->doItemsLayout();
        QVERIFY(list->viewport()->width() + list->horizontalScrollBar()->maximum() >= widestRow);

        // End chooses the last row, a click a row in the middle; Delete removes the pair of each from the file.
        const auto removePair = [&lines](const QString& text) {
            const QString material = text.section(u'\t', 0, 0), value = text.section(u'\t', 1);
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                if (lines[i] == material && lines[i + 1] == value) {
                    lines.remove(i, 2);
                    return;
                }
            }
            QFAIL(qPrintable(text));
        };
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentRow(), Count - 1);
        QTest::mouseClick(form->Btn_Loeschen, Qt::LeftButton);
        removePair(expected.takeLast());
        const int middle = int(expected.indexOf(QStringLiteral("Steel\t") + pairs[21]));
        QVERIFY(middle > 0);
        const QModelIndex chosen = list->model()->index(middle, 0);
        list->scrollTo(chosen);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(chosen).center());
        QCOMPARE(list->currentRow(), middle);
        QTest::mouseClick(form->Btn_Loeschen, Qt::LeftButton);
        removePair(expected.takeAt(middle));
        // Of the pair stored twice, one goes.
        const int twice = int(expected.indexOf(QStringLiteral("Brass\t") + pairs[41]));
        QCOMPARE(expected[twice + 1], expected[twice]);
        list->setCurrentRow(twice + 1);
        QTest::mouseClick(form->Btn_Loeschen, Qt::LeftButton);
        removePair(expected.takeAt(twice + 1));
        QCOMPARE(messages, QStringList());
        QCOMPARE(Items(list), expected);
        QStringList read;
        QVERIFY(LoadScrambledList(listFile("Matconst.emm"), read));
        QCOMPARE(read, lines);
        delete form;
    }

    // Long material names keep their values in sight: every value starts in one column, inside the list.
    void materialValuesStayInSight() {
        DecimalComma = true;
        QStringList lines = SmallMaterialFile();
        lines.insert(1, QStringLiteral("Lead-acid battery (charge and discharge)"));
        lines.insert(2, QStringLiteral("80"));
        lines.insert(3, QStringLiteral("Hemisphere, hollow side to the wind"));
        lines.insert(4, QStringLiteral("1,33"));
        writeList("Matconst.emm", lines);
        auto* form = new TMaterialConstantsWindow;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        TTabLineListBox* list = form->Lb_Rechts;
        const QFontMetricsF metrics(list->font());
        const double stop = list->TabStopPixels();
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->Line(i);
            const QString material = text.section(u'\t', 0, 0);
            const QString value = text.section(u'\t', 1);
            QVERIFY2(metrics.horizontalAdvance(material) < stop, qPrintable(material));
            QVERIFY2(stop + metrics.horizontalAdvance(value) < list->viewport()->width(), qPrintable(text));
        }
        // The heading stands over the column.
        QCOMPARE(form->Lbl_Wert->x(), list->x() + list->frameWidth() + int(stop));
        // The entry fields are headed in plain English.
        QCOMPARE(form->GroupBox3->title(), QStringLiteral("Data"));
        QCOMPARE(form->Label3->text(), QStringLiteral("Material:"));
        delete form;
    }

    // A material or value the list file cannot hold as an entry is refused at Use with one message naming the
    // character (with its code) or the shape, and the file and the list stay as they were: a text read as a section
    // header would move every later entry of its section, and a tab would split the entry where the list splits it.
    void materialEntryShapesRefused_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named"); // what the message names
        QTest::newRow("material read as the header of section 3") << "Atomic radius"
                                                                  << "[3] X"
                                                                  << "2"
                                                                  << "\"[3] X\"";
        QTest::newRow("material read as the next section's header") << "Atomic radius"
                                                                    << "[2] Fake"
                                                                    << "9"
                                                                    << "\"[2] Fake\"";
        QTest::newRow("header after blanks") << "Density"
                                             << "  [12]"
                                             << "1"
                                             << "\"[12]\"";
        QTest::newRow("value read as a header") << "Density"
                                                << "Lead"
                                                << "[4] 11340"
                                                << "\"[4] 11340\"";
        QTest::newRow("tab in the material") << "Atomic radius"
                                             << "Ta\tb"
                                             << "8"
                                             << "U+0009";
        QTest::newRow("tab in the value") << "Density"
                                          << "Tin"
                                          << "7\t287"
                                          << "U+0009";
        QTest::newRow("line break in the material") << "Density"
                                                    << "Sea\nwater"
                                                    << "1025"
                                                    << "U+000A";
        QTest::newRow("lone CR in the value") << "Density"
                                              << "Oil"
                                              << "9\r20"
                                              << "U+000D";
        QTest::newRow("control character") << "Density"
                                           << "ab\x01"
                                              "cd"
                                           << "5"
                                           << "U+0001";
        QTest::newRow("undefined byte of the code page") << "Density"
                                                         << "ab\u0081cd"
                                                         << "5"
                                                         << "U+0081";
    }
    void materialEntryShapesRefused() {
        QFETCH(QString, quantity);
        QFETCH(QString, material);
        QFETCH(QString, value);
        QFETCH(QString, named);
        writeList("Matconst.emm", SmallMaterialFile());
        const QByteArray original = FileBytes(listFile("Matconst.emm"));
        auto* form = new TMaterialConstantsWindow;
        Choose(form->Lb_Links, qPrintable(quantity));
        const QStringList shown = Items(form->Lb_Rechts);
        form->Edit1->setText(material);
        form->Ed_Wert->setText(value);
        QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(named), qPrintable(messages[0]));
        QCOMPARE(FileBytes(listFile("Matconst.emm")), original);
        QCOMPARE(Items(form->Lb_Rechts), shown);
        delete form;
    }

    // Delete acts on the entry the list shows, also on one an older version stored with a tab, and removes just that
    // pair: of two entries of one name, the one chosen with its value, wherever it stands. An entry gone from the file
    // since it was shown is said once. (A stored header shape makes the file one its readers refuse:
    // listWindowsSayWhyListIsEmpty.)
    void materialDeleteActsOnShownItem_data() {
        QTest::addColumn<QStringList>("pairs"); // stored before the header of section 2
        QTest::addColumn<int>("position");      // the quantity that shows them
        QTest::addColumn<QString>("item");      // the one deleted
        QTest::newRow("tab in a stored material") << QStringList{"Ta\tb", "8"} << 0 << "Ta\tb\t8";
        QTest::newRow("the second of one name") << QStringList{"Steel", "7.85", "Steel", "7.9"} << 0 << "Steel\t7.9";
        QTest::newRow("the first of one name") << QStringList{"Steel", "7.9", "Steel", "7.85"} << 0 << "Steel\t7.9";
    }
    void materialDeleteActsOnShownItem() {
        QFETCH(QStringList, pairs);
        QFETCH(int, position);
        QFETCH(QString, item);
        QStringList lines = SmallMaterialFile();
        const qsizetype next = lines.indexOf(QStringLiteral("[2] Refractive index"));
        for (qsizetype i = pairs.size() - 1; i >= 0; --i)
            lines.insert(next, pairs[i]);
        writeList("Matconst.emm", lines);
        auto* form = new TMaterialConstantsWindow;
        Choose(form->Lb_Links, MaterialQuantities[position].Name);
        QCOMPARE(Items(form->Lb_Rechts).count(item), 1);
        form->Lb_Rechts->setCurrentRow(int(Items(form->Lb_Rechts).indexOf(item)));
        QTest::mouseClick(form->Btn_Loeschen, Qt::LeftButton);
        QCOMPARE(messages, QStringList());
        QVERIFY(!Items(form->Lb_Rechts).contains(item));
        QCOMPARE(form->Lb_Rechts->count(), pairs.size() / 2); // Iron and the others of section 1 stay
        QStringList read;
        QVERIFY(LoadScrambledList(listFile("Matconst.emm"), read));
        qsizetype at = 0;
        while (at + 1 < lines.size() && lines[at] + u'\t' + lines[at + 1] != item)
            ++at;
        lines.remove(at, 2);
        QCOMPARE(read, lines);

        // An entry gone from the file since it was shown: said once, nothing written, the list shows the file.
        writeList("Matconst.emm", SmallMaterialFile());
        Choose(form->Lb_Links, "Tensile strength");
        QCOMPARE(Items(form->Lb_Rechts), QStringList{QStringLiteral("Copper\t22")});
        writeList("Matconst.emm", SmallMaterialFile().mid(0, SmallMaterialFile().size() - 2));
        const QByteArray emptied = FileBytes(listFile("Matconst.emm"));
        form->Lb_Rechts->setCurrentRow(0);
        QTest::mouseClick(form->Btn_Loeschen, Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("\"Copper\"")), qPrintable(messages[0]));
        QCOMPARE(FileBytes(listFile("Matconst.emm")), emptied);
        QCOMPARE(form->Lb_Rechts->count(), 0);
        delete form;
    }

    // Random materials and values over the whole code page and beyond it, controls, tab, line breaks, a header's start
    // and blanks at both ends, through the field and Use, and separately through the writer: each is refused with one
    // message and the file stays byte for byte, or the window opened again lists it as stored (without the blanks at
    // its ends), with every other line of the file as before.
    void materialTextsRoundTrip_data() {
        QTest::addColumn<bool>("window");
        QTest::newRow("through the field and Use") << true;
        QTest::newRow("through the writer") << false;
    }
    void materialTextsRoundTrip() {
        QFETCH(bool, window);
        const int rounds = window ? 40 : 120;
        QRandomGenerator random(108);
        const QStringList base = SmallMaterialFile();
        const QString file = listFile("Matconst.emm");
        int storedCount = 0;
        for (int round = 0; round < rounds; ++round) {
            const QString material = RandomEntryText(random);
            const QString value = RandomEntryText(random);
            int position = 0;
            do
                position = random.bounded(MaterialQuantityCount);
            while (QString::fromUtf8(MaterialQuantities[position].UnitLabel).contains(QStringLiteral("°C")));
            writeList("Matconst.emm", base);
            const QByteArray original = FileBytes(file);
            messages.clear();
            bool stored = false;
            if (window) {
                auto* form = new TMaterialConstantsWindow;
                SetCurrentNameIndex(form->Lb_Links, position);
                form->Edit1->setText(material);
                form->Ed_Wert->setText(value);
                QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton);
                stored = messages.isEmpty();
                delete form;
            } else {
                QStringList lines;
                RewriteRead read;
                QString why;
                QVERIFY(LoadScrambledLines(file, lines, read, ListOfSections));
                stored = InsertMaterialEntry(lines, position, material, value, &why) &&
                         RewriteScrambledList(read, lines, &why);
                if (!stored) messages << why;
            }
            const QString context = QStringLiteral("round %1: \"%2\" / \"%3\": %4")
                                        .arg(round)
                                        .arg(Escaped(material), Escaped(value), Escaped(messages.join(u'|')));
            const QString refusal = ExpectedRefusal(material, value, window);
            QVERIFY2(stored == refusal.isEmpty(), qPrintable(context));
            if (!stored) {
                // A field left empty gets message 8 (its text is the message table's).
                const bool said = refusal == BothFieldsNeeded || messages.value(0).contains(refusal);
                QVERIFY2(messages.size() == 1 && said, qPrintable(context));
                QCOMPARE(FileBytes(file), original);
                continue;
            }
            ++storedCount;
            const QString m = StoredEntry(material), v = StoredEntry(value);
            auto* again = new TMaterialConstantsWindow;
            SetCurrentNameIndex(again->Lb_Links, position);
            QStringList shown = Items(again->Lb_Rechts);
            delete again;
            QStringList expected = MaterialEntries(base, position);
            expected << m + u'\t' + v;
            shown.sort();
            expected.sort();
            QVERIFY2(shown == expected, qPrintable(context));
            QStringList lines = base;
            const qsizetype next = position + 1 < MaterialQuantityCount
                                       ? lines.indexOf(QStringLiteral("[%1] %2")
                                                           .arg(position + 2)
                                                           .arg(QLatin1String(MaterialQuantities[position + 1].Name)))
                                       : lines.size();
            lines.insert(next, v);
            lines.insert(next, m);
            QStringList read;
            QVERIFY(LoadScrambledList(file, read));
            QVERIFY2(read == lines, qPrintable(context));
            QVERIFY2(messages.isEmpty(), qPrintable(context));
        }
        // Both outcomes were tried often.
        QVERIFY(storedCount >= rounds / 10 && storedCount <= rounds * 9 / 10);
    }

    // A text whose stored line its readers would refuse is refused at its field: the scrambler turns the character
    // before "»¿" (which lie outside its alphabet and stay as they are) into the first byte of a byte order mark. Said
    // once, naming the characters as typed; the file and the list stay, and the list opens as before.
    void materialStoredMarkRefused_data() {
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        QTest::newRow("material Iron «V»¿") << QStringLiteral("Iron «V»¿") << "7874" << QStringLiteral("V»¿");
        QTest::newRow("material Glass V»¿") << QStringLiteral("Glass V»¿") << "2500" << QStringLiteral("V»¿");
        QTest::newRow("material Steel (V»¿)") << QStringLiteral("Steel (V»¿)") << "7850" << QStringLiteral("V»¿");
        QTest::newRow("material Oil z»¿") << QStringLiteral("Oil z»¿") << "920" << QStringLiteral("z»¿");
        QTest::newRow("value 7874z»¿") << QStringLiteral("Iron") << QStringLiteral("7874z»¿") << QStringLiteral("z»¿");
        QTest::newRow("value 7.874 V»¿") << QStringLiteral("Iron") << QStringLiteral("7.874 V»¿")
                                         << QStringLiteral("V»¿");
    }
    void materialStoredMarkRefused() {
        QFETCH(QString, material);
        QFETCH(QString, value);
        QFETCH(QString, named);
        QByteArray original;
        QStringList shown;
        auto* form = useOnDensity(material, value, original, shown);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(u'"' + named + u'"') && messages[0].contains(QStringLiteral("byte order mark")),
                 qPrintable(messages[0]));
        QCOMPARE(FileBytes(listFile("Matconst.emm")), original);
        QCOMPARE(Items(form->Lb_Rechts), shown);
        delete form;
        auto* again = new TMaterialConstantsWindow;
        Choose(again->Lb_Links, "Compressibility");
        QCOMPARE(Items(again->Lb_Rechts), (QStringList{QStringLiteral("Iron\t140"), QStringLiteral("Water\t45,9")}));
        QCOMPARE(messages.size(), 1);
        delete again;
    }

    // Through the stored bytes: every character of the code page followed by "»¿", at every place of texts of every
    // length the scrambler tells apart, after every letter, and "ï»¿" at every place. A text the entry fields take
    // (the one rule of material and value) is written by both writers of list files and read back as typed; one they
    // refuse would lie in the file as a line its readers refuse, and the message names the characters as typed. The
    // writers refuse it as well.
    void storedTextsReadBack() {
        const QString mark = Cp1252::decode(QByteArray(Utf8ByteOrderMark));
        QString letters;
        for (char c = 'A'; c <= 'Z'; ++c) {
            letters += QLatin1Char(c);
            letters += QLatin1Char(char(c - 'A' + 'a'));
        }
        QString chars;
        for (int b = 0x20; b < 0x100; ++b)
            if (const QChar c = Cp1252::decode(QByteArray(1, char(b))).at(0); c.category() != QChar::Other_Control)
                chars += c;
        const QString file = listFile("Stored.emm");
        // Beyond this length every place of a text but its last is scrambled alike.
        constexpr int LongestTold = 64;
        int refusedCount = 0;
        for (int length = 3; length <= LongestTold; ++length) {
            QString base;
            for (int i = 0; i < length; ++i)
                base += letters[(i + length) % letters.size()];
            QStringList texts;
            for (int at = 0; at + 3 <= length; ++at) {
                for (const QChar c : chars)
                    texts << QString(base).replace(at, 3, QString(c) + QStringLiteral("»¿"));
                texts << QString(base).replace(at, 3, mark);
            }
            QStringList taken;
            for (const QString& text : texts) {
                const QString why = ListEntryRefusal(text);
                const QString entry = StoredEntry(text);
                QByteArray stored;
                QVERIFY(Cp1252::encode(ScrambleWithKey(entry, ListKeyIndex), stored));
                if (const qsizetype at = stored.indexOf(Utf8ByteOrderMark); at >= 0) {
                    ++refusedCount;
                    const QString named = u'"' + entry.mid(at, 3) + u'"';
                    QVERIFY2(why.contains(named), qPrintable(text + QStringLiteral(": ") + why));
                    QString written;
                    QVERIFY(!SaveScrambledList(file, {entry}, &written));
                    QVERIFY2(written.contains(named), qPrintable(written));
                    continue;
                }
                // Refused before it is stored: the mark's characters as typed (the code page's rule of text lines).
                if (!why.isEmpty()) {
                    QVERIFY2(entry.contains(mark), qPrintable(text + QStringLiteral(": ") + why));
                    continue;
                }
                taken << entry;
            }
            QVERIFY(!taken.isEmpty());
            QFile::remove(file);
            QStringList none;
            RewriteRead read;
            QVERIFY(LoadScrambledLines(file, none, read, ListOfLines));
            QString why;
            QVERIFY2(RewriteScrambledList(read, taken, &why), qPrintable(why));
            QStringList back;
            QVERIFY(LoadScrambledList(file, back));
            QCOMPARE(back, taken);
            QVERIFY2(SaveScrambledList(file, taken, &why), qPrintable(why));
            QVERIFY(LoadScrambledList(file, back));
            QCOMPARE(back, taken);
        }
        QVERIFY(refusedCount > 0);
        QVERIFY(messages.isEmpty());
    }

    // ---- dictionary

    void termSplit_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("three blanks") << "Kraft   force" << true << "Kraft"
                                      << "force";
        QTest::newRow("more blanks") << "Kraft      force " << true << "Kraft"
                                     << "force";
        QTest::newRow("blanks inside English") << "Freier Fall   free  fall" << true << "Freier Fall"
                                               << "free  fall";
        QTest::newRow("two blanks") << "Kraft  force" << false << ""
                                    << "";
        QTest::newRow("blanks alone") << "      " << false << ""
                                      << "";
    }
    void termSplit() {
        QFETCH(QString, line);
        QFETCH(bool, found);
        QFETCH(QString, german);
        QFETCH(QString, english);
        const auto terms = SplitTermLine(line);
        QCOMPARE(terms.has_value(), found);
        if (!found) return;
        QCOMPARE(terms->first, german);
        QCOMPARE(terms->second, english);
    }

    void dictionaryWindow() {
        writeList("Phys.ems",
                  {QStringLiteral("Deutsch   Englisch"), QStringLiteral("Kraft   force"),
                   QStringLiteral("Arbeit   work"), QStringLiteral("Zeit  time"), QStringLiteral("Welle   wave")});
        auto* form = new TPhysicalTermsWindow;
        QVERIFY(form->RadioButton2->isChecked());
        QCOMPARE(Items(form->ListBox1), (QStringList{QStringLiteral("force\tKraft"), QStringLiteral("wave\tWelle"),
                                                     QStringLiteral("work\tArbeit")}));
        QCOMPARE(form->Label2->text(), QStringLiteral("3"));
        QCOMPARE(form->Label4->text(), QStringLiteral("0"));
        QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
        QCOMPARE(Items(form->ListBox1), (QStringList{QStringLiteral("Arbeit\twork"), QStringLiteral("Kraft\tforce"),
                                                     QStringLiteral("Welle\twave")}));
        QCOMPARE(form->Label2->text(), QStringLiteral("3"));
        delete form;
    }

    // A dictionary that gives no term (an empty file, empty lines, a heading alone, lines without three blanks or of
    // blanks alone) is refused with one message, as the other lists refuse an empty file, and shows nothing.
    void dictionaryWithoutTermRefused_data() {
        QTest::addColumn<QStringList>("lines"); // none: a file of 0 bytes
        QTest::addColumn<QString>("reason");
        const QString rule = QStringLiteral("each line after the first holds a German term, three blanks and its "
                                            "English term.");
        QTest::newRow("0 bytes") << QStringList() << "The file holds no line; " + rule;
        QTest::newRow("100,000 empty lines") << QStringList(100'000, QString()) << "The file holds no term; " + rule;
        QTest::newRow("a heading alone") << QStringList{QStringLiteral("Deutsch   English")}
                                         << "The file holds no term; " + rule;
        QTest::newRow("lines without three blanks")
            << QStringList{QStringLiteral("Deutsch   English"), QStringLiteral("Kraft  force"),
                           QStringLiteral("Arbeit")}
            << "The file holds no term; " + rule;
        QTest::newRow("lines of blanks") << QStringList{QStringLiteral("Deutsch   English"), QString(5, u' '),
                                                        QString(3, u' '), QString(6, u' ')}
                                         << "The file holds no term; " + rule;
    }
    void dictionaryWithoutTermRefused() {
        QFETCH(QStringList, lines);
        QFETCH(QString, reason);
        const QString file = listFile("Phys.ems");
        if (lines.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else {
            writeList("Phys.ems", lines);
        }
        const std::unique_ptr<TPhysicalTermsWindow> form(new TPhysicalTermsWindow);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("The file %1 is damaged or missing !").arg(file)) &&
                     messages[0].contains(reason),
                 qPrintable(messages[0]));
        QCOMPARE(form->ListBox1->count(), 0);
        QCOMPARE(form->Label2->text(), QStringLiteral("0"));
    }

    // "Item no." names the item selected now, however the selection moved: a click, the keys (End, Home, Down),
    // or a new list in the other direction (no item then).
    void dictionaryItemNumberFollowsSelection() {
        writeList("Phys.ems", {QStringLiteral("Deutsch   Englisch"), QStringLiteral("Kraft   force"),
                               QStringLiteral("Arbeit   work"), QStringLiteral("Welle   wave")});
        auto* form = new TPhysicalTermsWindow;
        form->ListBox1->setFocus();
        const QRect third = form->ListBox1->visualRect(form->ListBox1->model()->index(2, 0));
        QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(form->Label4->text(), QStringLiteral("3"));
        QTest::keyClick(form->ListBox1, Qt::Key_Home);
        QCOMPARE(form->Label4->text(), QStringLiteral("1"));
        QTest::keyClick(form->ListBox1, Qt::Key_Down);
        QCOMPARE(form->Label4->text(), QStringLiteral("2"));
        QTest::keyClick(form->ListBox1, Qt::Key_End);
        QCOMPARE(form->Label4->text(), QStringLiteral("3"));
        QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
        QCOMPARE(form->Label4->text(), QStringLiteral("0"));
        delete form;
    }

    // Dictionary order whatever the machine's locale: case ignored, umlauts and ß beside their base letters.
    void dictionaryOrder_data() {
        QTest::addColumn<bool>("germanFirst");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("capitals among small letters")
            << false << QStringList{"X-rays", "absolute zero", "wave", "Archimedes' principle", "Boyle's law"}
            << QStringList{"absolute zero", "Archimedes' principle", "Boyle's law", "wave", "X-rays"};
        QTest::newRow("umlauts beside their letters")
            << true << QStringList{"Überdruck", "Zeit", "Dynamik", "Dämpfung", "Uhr", "Maßstab", "Masse", "Öl", "Ofen"}
            << QStringList{"Dämpfung", "Dynamik", "Masse", "Maßstab", "Ofen", "Öl", "Überdruck", "Uhr", "Zeit"};
    }
    void dictionaryOrder() {
        QFETCH(bool, germanFirst);
        QFETCH(QStringList, items);
        QFETCH(QStringList, sorted);
        const QLocale saved;
        // Swedish sorts ä and ö after z, C by code points: neither may show.
        for (const QLocale& machine : {QLocale(QLocale::Swedish, QLocale::Sweden), QLocale::c()}) {
            QLocale::setDefault(machine);
            QStringList list = items;
            SortTermItems(list, germanFirst);
            QCOMPARE(list, sorted);
        }
        QLocale::setDefault(saved);
    }

    // A long list read in steps shows its progress once the work takes half a second; Cancel there leaves the list
    // empty without a message and the file as it was, and the next list is shown whole.
    void longListCancelled_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("material constants") << "Matconst.emm";
        QTest::newRow("dictionary") << "Phys.ems";
        QTest::newRow("measuring units") << "Einheiten.emm";
    }
    void longListCancelled() {
        QFETCH(QString, list);
        const bool terms = list == "Phys.ems", units = list == "Einheiten.emm";
        constexpr int Count = 20'000;
        QStringList lines;
        if (units) {
            // Empty lines before the first section: a long list of a short table.
            lines = QStringList(Count, QString()) +
                    AllUnitSections({QStringLiteral("[1] Zeit"), QStringLiteral("s"), QStringLiteral("1"),
                                     QStringLiteral("min"), QStringLiteral("60"), QStringLiteral("[2] Länge"),
                                     QStringLiteral("m"), QStringLiteral("1")});
        } else if (terms) {
            lines << QStringLiteral("Deutsch   English");
            for (int i = 0; i < Count; ++i)
                lines << QStringLiteral("Begriff %1   term %1").arg(i);
        } else {
            lines = SmallMaterialFile();
            const qsizetype next = lines.indexOf(QStringLiteral("[4] Dynamic viscosity"));
            QStringList pairs;
            for (int i = 0; i < Count; ++i)
                pairs << QStringLiteral("Alloy %1").arg(i) << QString::number(i);
            lines = lines.mid(0, next) + pairs + lines.mid(next);
        }
        const QByteArray listName = list.toLatin1();
        const char* name = listName.constData();
        writeList(name, lines);
        const QByteArray original = FileBytes(listFile(name));
        // Each look at the clock a second later: the dialog comes at once, and is cancelled as soon as it shows.
        qint64 now = 0;
        const auto late = [&now] { return now += 1000; };
        int cancelled = 0;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&cancelled] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (auto* progress : top->findChildren<QProgressDialog*>())
                    if (progress->isVisible() && !progress->wasCanceled()) {
                        ++cancelled;
                        progress->cancel();
                    }
        });
        // The watch runs only while the read meant is: a dialog of any other read (the material window's own first
        // read, slow enough for one on a busy machine) is left alone, and the next lists may take long enough for
        // their own dialog (under the sanitizers).
        const auto lateWhile = [&](const std::function<void()>& work) {
            WorkProgress::ClockHook = late;
            watch.start();
            work();
            watch.stop();
            WorkProgress::ClockHook = nullptr;
        };
        if (units) {
            // The list is read when the window opens; cancelled, it shows no table, and the next table reads it.
            std::unique_ptr<TMeasuringUnitsWindow> form;
            lateWhile([&form] { form.reset(new TMeasuringUnitsWindow); });
            QCOMPARE(form->Lb_Rechts->count(), 0);
            QCOMPARE(form->ListBox1->count(), 0);
            form->Lb_Links->setCurrentRow(1);
            QCOMPARE(Items(form->ListBox1), QStringList{QStringLiteral("m")});
            form->Lb_Links->setCurrentRow(0);
            QCOMPARE(Items(form->ListBox1), (QStringList{QStringLiteral("s"), QStringLiteral("min")}));
        } else if (terms) {
            std::unique_ptr<TPhysicalTermsWindow> form;
            lateWhile([&form] { form.reset(new TPhysicalTermsWindow); });
            QCOMPARE(form->ListBox1->count(), 0);
            QCOMPARE(form->Label2->text(), QStringLiteral("0"));
            QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
            QCOMPARE(form->ListBox1->count(), Count);
        } else {
            const std::unique_ptr<TMaterialConstantsWindow> form(new TMaterialConstantsWindow);
            lateWhile([&form] { Choose(form->Lb_Links, "Density"); });
            QCOMPARE(form->Lb_Rechts->count(), 0);
            Choose(form->Lb_Links, "Atomic radius");
            QCOMPARE(Items(form->Lb_Rechts), QStringList{QStringLiteral("Iron\t140")});
            Choose(form->Lb_Links, "Density");
            QCOMPARE(form->Lb_Rechts->count(), Count);
        }
        QCOMPARE(cancelled, 1);
        QCOMPARE(messages, QStringList());
        QCOMPARE(FileBytes(listFile(name)), original);
    }

    // Use and Delete on a long list go in steps under one progress, from the read to the list shown again. A Cancel
    // before the file is changed (in the read, the sorting, the listing, the storing, or the write before the new
    // file is put in place) leaves the file byte for byte and the list as it was, and says so once; one that comes
    // once the file holds the new contents is not taken: the command ends with the file and the list changed. A write
    // that fails (a full disk) is said once and leaves the file and the list as they were.
    void materialChangeCancelled_data() {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("cancelAt"); // the step whose dialog is cancelled; empty: none
        const QString steps[] = {QString(),
                                 QStringLiteral("Reading the list ..."),
                                 QStringLiteral("Sorting the list ..."),
                                 QStringLiteral("Listing ..."),
                                 QStringLiteral("Storing the list ..."),
                                 QStringLiteral("Writing the list ..."),
                                 PutInPlace,
                                 DiskFull};
        for (const bool remove : {false, true})
            for (const QString& step : steps)
                QTest::addRow("%s, %s", remove ? "Delete" : "Use", step.isEmpty() ? "no cancel" : qPrintable(step))
                    << remove << step;
    }
    void materialChangeCancelled() {
        QFETCH(bool, remove);
        QFETCH(QString, cancelAt);
        constexpr int Count = 20'000;
        QStringList lines = SmallMaterialFile();
        const qsizetype next = lines.indexOf(QStringLiteral("[4] Dynamic viscosity"));
        QStringList pairs;
        for (int i = 0; i < Count; ++i) {
            const int k = (i * 7919) % Count;
            pairs << QStringLiteral("Alloy %1").arg(k) << QString::number(k % 1000);
        }
        lines = lines.mid(0, next) + pairs + lines.mid(next);
        writeList("Matconst.emm", lines);
        const QString file = listFile("Matconst.emm");
        const QByteArray original = FileBytes(file);
        const std::unique_ptr<TMaterialConstantsWindow> form(new TMaterialConstantsWindow);
        Choose(form->Lb_Links, "Density");
        const QStringList shown = Items(form->Lb_Rechts);
        QCOMPARE(shown.size(), Count);

        // What the command makes of the file, built here line by line: the new pair ends the section of Density, or
        // the chosen pair goes.
        const QString chosen = QStringLiteral("Alloy 7\t7");
        QStringList changed = lines;
        QStringList listed = shown;
        if (remove) {
            form->Lb_Rechts->setCurrentRow(int(shown.indexOf(chosen)));
            changed.remove(changed.indexOf(QStringLiteral("Alloy 7")), 2);
            listed.removeOne(chosen);
        } else {
            form->Edit1->setText(QStringLiteral("Zinc"));
            form->Ed_Wert->setText(QStringLiteral("42"));
            changed.insert(next + 2 * Count, QStringLiteral("42"));
            changed.insert(next + 2 * Count, QStringLiteral("Zinc"));
        }
        QByteArray expected;
        for (const QString& line : std::as_const(changed)) {
            QByteArray stored;
            QVERIFY(Cp1252::encode(ScrambleWithKey(line, ListKeyIndex), stored));
            expected += stored + "\r\n";
        }

        // The dialog of the step comes at once and is cancelled as soon as it shows that step; the write waits on a
        // slow disk, so that its progress is heard.
        int cancelled = 0;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, this, [&] {
            for (auto* progress : form->findChildren<QProgressDialog*>()) {
                const bool due =
                    cancelAt == PutInPlace ? FileBytes(file) != original : progress->labelText() == cancelAt;
                if (progress->isVisible() && !progress->wasCanceled() && due) {
                    ++cancelled;
                    progress->cancel();
                }
            }
        });
        const int delay = TMaterialConstantsWindow::ProgressDelayMs;
        TMaterialConstantsWindow::ProgressDelayMs = 0;
        constexpr int SlowFlushMs = 300;
        SetSafeWriteFlushDelayForTest(SlowFlushMs);
        if (cancelAt == DiskFull) SetSafeWriteSpaceForTest(0);
        watch.start();
        QTest::mouseClick(remove ? form->Btn_Loeschen : form->Btn_Uebernehmen, Qt::LeftButton);
        watch.stop();
        SetSafeWriteSpaceForTest(-1);
        SetSafeWriteFlushDelayForTest(0);
        TMaterialConstantsWindow::ProgressDelayMs = delay;

        if (cancelAt == DiskFull) {
            // One message, and the list shows the file as it still is.
            QCOMPARE(cancelled, 0);
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].startsWith(QStringLiteral("The file %1 could not be written !").arg(file)),
                     qPrintable(messages[0]));
            QVERIFY(FileBytes(file) == original);
            QCOMPARE(Items(form->Lb_Rechts), shown);
            return;
        }
        QCOMPARE(cancelled, cancelAt.isEmpty() ? 0 : 1);
        if (cancelAt.isEmpty() || cancelAt == PutInPlace) {
            QCOMPARE(messages, QStringList());
            QVERIFY(FileBytes(file) == expected);
            const QStringList now = Items(form->Lb_Rechts);
            if (remove) {
                QCOMPARE(now, listed);
            } else {
                // The new entry at its place in the list's order, the others as they were.
                QCOMPARE(now.size(), Count + 1);
                QStringList rest = now;
                QVERIFY(rest.removeOne(QStringLiteral("Zinc\t42")));
                QCOMPARE(rest, shown);
                const QCollator collator(QLocale::system().collation());
                const qsizetype at = now.indexOf(QStringLiteral("Zinc\t42"));
                QVERIFY(at == 0 || collator.compare(now[at - 1], now[at]) <= 0);
                QVERIFY(at == Count || collator.compare(now[at], now[at + 1]) < 0);
            }
            return;
        }
        QCOMPARE(messages, QStringList{WorkProgress::SaveCancelledText(file)});
        QVERIFY(FileBytes(file) == original);
        QCOMPARE(Items(form->Lb_Rechts), shown);
    }

    // A long list sorted in steps (runs sorted alone, then merged) comes in the order of sorting it whole by comparing
    // the texts: texts that compare equal (in another case) keep their order across the runs.
    void collatedOrderInSteps() {
        QRandomGenerator random(1232);
        QStringList texts;
        for (int i = 0; i < 12'000; ++i) {
            QString text = RandomName(random).left(3);
            texts << (random.bounded(2) ? text.toUpper() : text);
        }
        QCollator collator(QLocale(QLocale::German, QLocale::Germany));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const QList<int> expected = SortedRows(texts, collator);
        WorkProgress progress(nullptr);
        const std::vector<int> order = CollatedOrder(texts, collator, &progress);
        QCOMPARE(QList<int>(order.begin(), order.end()), expected);
        QVERIFY(!progress.Cancelled());
    }

    // A dictionary of very many pairs in no order, in both directions: the list shows every pair once in the
    // dictionary order of its first language (sorted here by comparing the texts), the count says how many, the item
    // number follows the keys and a click, and the print lists the rows in the order shown.
    void dictionaryManyEntries() {
        constexpr int Count = 3000;
        QRandomGenerator random(1231);
        QStringList lines{QStringLiteral("Deutsch   English")};
        QStringList german, english;
        for (int i = 0; i < Count; ++i) {
            german << RandomName(random);
            english << RandomName(random).toLower();
            lines << german.last() + QStringLiteral("   ") + english.last();
        }
        writeList("Phys.ems", lines);
        auto* form = new TPhysicalTermsWindow;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        TTabLineListBox* list = form->ListBox1;
        for (const bool germanFirst : {false, true}) {
            QTest::mouseClick(germanFirst ? form->RadioButton1 : form->RadioButton2, Qt::LeftButton);
            QCollator collator(germanFirst ? QLocale(QLocale::German, QLocale::Germany)
                                           : QLocale(QLocale::English, QLocale::UnitedStates));
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            QStringList texts;
            for (int k = 0; k < Count; ++k)
                texts << (germanFirst ? german[k] + u'\t' + english[k] : english[k] + u'\t' + german[k]);
            QStringList expected;
            for (const int k : SortedRows(texts, collator))
                expected << texts[k];
            QCOMPARE(Items(list), expected);
            QCOMPARE(form->Label2->text(), QString::number(Count));
            QCOMPARE(form->Label4->text(), QStringLiteral("0"));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_End);
            QCOMPARE(form->Label4->text(), QString::number(Count));
            QTest::keyClick(list, Qt::Key_PageUp);
            const int up = list->currentRow();
            QVERIFY(up > 0 && up < Count - 1);
            QCOMPARE(form->Label4->text(), QString::number(up + 1));
            const QModelIndex below = list->model()->index(up + 2, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(below).center());
            QCOMPARE(form->Label4->text(), QString::number(up + 3));
            // The first term whole before the second column.
            const QFontMetricsF metrics(list->font());
            for (int k = 0; k < Count; ++k)
                QVERIFY(metrics.horizontalAdvance(texts[k].section(u'\t', 0, 0)) < list->TabStopPixels());
        }
        delete form;

        // The print's rows follow the list's order, not the file's.
        constexpr int Printed = 41;
        lines = QStringList{QStringLiteral("Deutsch   English")};
        for (int i = 0; i < Printed; ++i) {
            const int k = i * 7 % Printed;
            lines << QStringLiteral("Begriff %1   term %2")
                         .arg(k, 2, 10, QChar(u'0'))
                         .arg(Printed - k, 2, 10, QChar(u'0'));
        }
        writeList("Phys.ems", lines);
        form = new TPhysicalTermsWindow;
        const QStringList shown = Items(form->ListBox1);
        const QString text = PrintedText(form->DruckenItem);
        delete form;
        QVERIFY(!text.isEmpty());
        qsizetype at = 0;
        for (const QString& row : shown) {
            at = text.indexOf(row.section(u'\t', 0, 0), at);
            QVERIFY2(at >= 0, qPrintable(row + u'\n' + text));
        }
        QVERIFY(messages.isEmpty());
    }

    // The shipped dictionary in both directions: in order by a second rule (case and accents folded, ß as ss),
    // and both terms of every line whole in their columns.
    void shippedDictionary() {
        QFile::remove(listFile("Phys.ems"));
        QVERIFY(QFile::copy(ShippedLists + QStringLiteral("/Phys.ems"), listFile("Phys.ems")));
        const auto key = [](const QString& term) {
            QString folded;
            for (const QChar c : term.toLower().normalized(QString::NormalizationForm_D))
                if (c.category() != QChar::Mark_NonSpacing) folded += c;
            return folded.replace(QStringLiteral("ß"), QStringLiteral("ss"));
        };
        auto* form = new TPhysicalTermsWindow;
        form->show();
        for (QRadioButton* direction : {form->RadioButton2, form->RadioButton1}) {
            QTest::mouseClick(direction, Qt::LeftButton);
            const QStringList items = Items(form->ListBox1);
            QVERIFY(items.size() >= 400);
            for (int i = 1; i < items.size(); ++i)
                QVERIFY2(key(items[i - 1]) <= key(items[i]), qPrintable(items[i - 1] + " / " + items[i]));
            const QFontMetricsF metrics(form->ListBox1->font());
            const double stop = form->ListBox1->TabStopPixels();
            // The item text starts a few pixels in from the list's left edge and must end as far from its right.
            constexpr int TextMargin = 4;
            const int room = form->ListBox1->viewport()->width() - 2 * TextMargin;
            for (const QString& item : items) {
                const QStringList terms = item.split(u'\t');
                QCOMPARE(terms.size(), 2);
                QVERIFY2(metrics.horizontalAdvance(terms[0]) < stop, qPrintable(item));
                QVERIFY2(stop + metrics.horizontalAdvance(terms[1]) <= room, qPrintable(item));
            }
        }
        delete form;
    }

    // ---- measuring units

    void unitCells_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("large") << 20000.0 << "2,000E+4";
        QTest::newRow("small") << 0.0005 << "5,000E-4";
        QTest::newRow("zero") << 0.0 << "0,000E+0";
        QTest::newRow("rounded") << 12345.6 << "1,235E+4";
        QTest::newRow("10000 itself") << 10000.0 << "10000";
        QTest::newRow("just above") << 10000.5 << "1,000E+4";
        QTest::newRow("plain") << 0.25 << "0,25";
        QTest::newRow("negative") << -0.0001 << "-1,000E-4";
    }
    void unitCells() {
        QFETCH(double, value);
        QFETCH(QString, text);
        for (const bool comma : {true, false}) {
            DecimalComma = comma;
            QString expected = text;
            if (!comma) expected.replace(u',', u'.');
            QCOMPARE(FormatUnitValue(value), expected);
        }
    }

    void unitsTable() {
        DecimalComma = true;
        const QStringList section = {QStringLiteral("[1] Test"), QStringLiteral("a"),  QStringLiteral("1"),
                                     QStringLiteral("b"),        QStringLiteral("10"), QStringLiteral("c"),
                                     QStringLiteral("0.1"),      QStringLiteral("d")};
        QStringList lines;
        QStringList names;
        QString error;
        QVERIFY(BuildUnitsTableLines(section, 1, lines, names, error));
        QCOMPARE(names, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(lines, (QStringList{QStringLiteral("\ta\tb\tc"), QString(), QString(), QStringLiteral("a\t1\t0,1\t10"),
                                     QString(), QStringLiteral("b\t10\t1\t100"), QString(),
                                     QStringLiteral("c\t0,1\t0,01\t1")}));
        QVERIFY(BuildUnitsTableLines(section, 20000, lines, names, error));
        QCOMPARE(lines[3].section(u'\t', 1, 1), QStringLiteral("2,000E+4"));
    }

    void unitsTableRefused_data() {
        QTest::addColumn<QStringList>("section");
        QStringList many = {QStringLiteral("[1] Many")};
        for (int i = 0; i <= MaxUnitsPerSection; ++i)
            many << QStringLiteral("u%1").arg(i) << QStringLiteral("1");
        QTest::newRow("26 units") << many;
        QTest::newRow("factor 0") << QStringList{"[1]", "a", "1", "b", "0"};
        QTest::newRow("factor text") << QStringList{"[1]", "a", "1", "b", "ten"};
        QTest::newRow("negative factor") << QStringList{"[1]", "a", "1", "b", "-2"};
    }
    void unitsTableRefused() {
        QFETCH(QStringList, section);
        QStringList lines;
        QStringList names;
        QString error;
        QVERIFY(!BuildUnitsTableLines(section, 1, lines, names, error));
        QVERIFY(!error.isEmpty());
        QVERIFY(lines.isEmpty());
        QVERIFY(names.isEmpty());
    }

    void unitsWindow() {
        DecimalComma = true;
        writeList("Einheiten.emm", AllUnitSections({QStringLiteral("[1] Zeit"), QStringLiteral("s"),
                                                    QStringLiteral("1"), QStringLiteral("min"), QStringLiteral("60"),
                                                    QStringLiteral("[2] Länge"), QStringLiteral("m"),
                                                    QStringLiteral("1"), QStringLiteral("km"), QStringLiteral("0")}));
        auto* form = new TMeasuringUnitsWindow;
        QCOMPARE(Items(form->Lb_Rechts).value(5), QStringLiteral("min\t60\t1"));
        form->Ed_Faktor->SetText(QStringLiteral("2"));
        NormalizeMaskEdits({form->Ed_Faktor});
        QTest::mouseClick(form->Btn_Ebene_Berechnen, Qt::LeftButton);
        QCOMPARE(Items(form->Lb_Rechts).value(5), QStringLiteral("min\t120\t2"));
        // A section with a zero factor: its message, no table.
        form->Lb_Links->setCurrentRow(1);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(form->Lb_Rechts->count(), 0);
        delete form;
    }

    // The window shows a quantity of as many units as a table takes whole, and refuses one of more with its message
    // and no table: not the first units of it, the last one missing.
    void unitsWindowTakesWholeSections_data() {
        QTest::addColumn<int>("units");
        QTest::newRow("25 units") << MaxUnitsPerSection;
        QTest::newRow("26 units") << MaxUnitsPerSection + 1;
    }
    void unitsWindowTakesWholeSections() {
        QFETCH(int, units);
        QStringList section = {QStringLiteral("[1] Zeit")};
        QStringList names;
        for (int i = 1; i <= units; ++i) {
            names << QStringLiteral("u%1").arg(i);
            section << names.last() << QString::number(i);
        }
        writeList("Einheiten.emm", AllUnitSections(section));
        const std::unique_ptr<TMeasuringUnitsWindow> form(new TMeasuringUnitsWindow);
        if (units > MaxUnitsPerSection) {
            QCOMPARE(messages, QStringList{QStringLiteral("This table holds more than 25 units !")});
            QCOMPARE(form->Lb_Rechts->count(), 0);
            QCOMPARE(form->ListBox1->count(), 0);
        } else {
            QCOMPARE(messages, QStringList());
            QCOMPARE(Items(form->ListBox1), names);
        }
    }

    // The table is that of the quantity selected, whether the selection moved by key, by click or by the
    // program, and each new quantity starts from the factor 1.
    void unitsTableFollowsSelection() {
        DecimalComma = false;
        writeList("Einheiten.emm",
                  AllUnitSections({QStringLiteral("[1] Zeit"), QStringLiteral("s"), QStringLiteral("1"),
                                   QStringLiteral("min"), QStringLiteral("60"), QStringLiteral("[2] Länge"),
                                   QStringLiteral("m"), QStringLiteral("1"), QStringLiteral("km"),
                                   QStringLiteral("1000"), QStringLiteral("[3] Masse"), QStringLiteral("kg"),
                                   QStringLiteral("1"), QStringLiteral("t"), QStringLiteral("1000")}));
        auto* form = new TMeasuringUnitsWindow;
        const auto header = [form] { return Items(form->Lb_Rechts).value(0); };
        QCOMPARE(header(), QStringLiteral("\ts\tmin"));
        form->Ed_Faktor->SetText(QStringLiteral("2"));
        form->Lb_Links->setFocus();
        QTest::keyClick(form->Lb_Links, Qt::Key_Down);
        QCOMPARE(form->Lb_Links->currentRow(), 1);
        QCOMPARE(header(), QStringLiteral("\tm\tkm"));
        QCOMPARE(Items(form->Lb_Rechts).value(5), QStringLiteral("km\t1000\t1"));
        QCOMPARE(RemoveBlanks(form->Ed_Faktor->Text()), QStringLiteral("1.000"));
        QTest::keyClick(form->Lb_Links, Qt::Key_Down);
        QCOMPARE(header(), QStringLiteral("\tkg\tt"));
        QTest::keyClick(form->Lb_Links, Qt::Key_Up);
        QCOMPARE(header(), QStringLiteral("\tm\tkm"));
        QTest::keyClick(form->Lb_Links, Qt::Key_Home);
        QCOMPARE(header(), QStringLiteral("\ts\tmin"));
        const QRect third = form->Lb_Links->visualItemRect(form->Lb_Links->item(2));
        QTest::mouseClick(form->Lb_Links->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(header(), QStringLiteral("\tkg\tt"));
        form->Lb_Links->setCurrentRow(1);
        QCOMPARE(header(), QStringLiteral("\tm\tkm"));
        QVERIFY(messages.isEmpty());
        delete form;
    }

    // ---- the shipped lists

    // The list is read once, when the window opens: a quantity chosen or a factor calculated later takes its lines
    // from what was read, whatever became of the file since; the next opening reads it anew.
    void unitsListReadOncePerOpening_data() {
        QTest::addColumn<bool>("removed");
        QTest::newRow("the file removed") << true;
        QTest::newRow("the file changed") << false;
    }
    void unitsListReadOncePerOpening() {
        QFETCH(bool, removed);
        DecimalComma = false;
        const auto units = [](const char* kilometre) {
            return AllUnitSections({QStringLiteral("[1] Zeit"), QStringLiteral("s"), QStringLiteral("1"),
                                    QStringLiteral("min"), QStringLiteral("60"), QStringLiteral("[2] Länge"),
                                    QStringLiteral("m"), QStringLiteral("1"), QStringLiteral("km"),
                                    QLatin1String(kilometre)});
        };
        writeList("Einheiten.emm", units("1000"));
        std::unique_ptr<TMeasuringUnitsWindow> form(new TMeasuringUnitsWindow);
        if (removed)
            QVERIFY(QFile::remove(listFile("Einheiten.emm")));
        else
            writeList("Einheiten.emm", units("500"));
        form->Lb_Links->setCurrentRow(1);
        QCOMPARE(Items(form->Lb_Rechts).value(5), QStringLiteral("km\t1000\t1"));
        form->Ed_Faktor->SetText(QStringLiteral("2"));
        NormalizeMaskEdits({form->Ed_Faktor});
        QTest::mouseClick(form->Btn_Ebene_Berechnen, Qt::LeftButton);
        QCOMPARE(Items(form->Lb_Rechts).value(5), QStringLiteral("km\t2000\t2"));
        form->Lb_Links->setCurrentRow(0);
        QCOMPARE(Items(form->Lb_Rechts).value(5), QStringLiteral("min\t60\t1"));
        QCOMPARE(messages, QStringList());
        form.reset(new TMeasuringUnitsWindow);
        form->Lb_Links->setCurrentRow(1);
        if (removed) {
            QVERIFY(!messages.isEmpty());
            QCOMPARE(form->ListBox1->count(), 0);
        } else {
            QCOMPARE(Items(form->Lb_Rechts).value(5), QStringLiteral("km\t500\t1"));
        }
    }

    void unitFactorsMatchDefinitions() {
        constexpr long double inch = 0.0254L, foot = 12 * inch, pound = 0.45359237L, lbf = pound * 9.80665L;
        constexpr long double au = 149597870700.0L, c = 299792458.0L, pi = std::numbers::pi_v<long double>;
        const struct {
            int Section;
            const char* Unit;
            long double Size;
        } definitions[] = {
            {1, "min", 60},
            {1, "h", 3600},
            {1, "d", 86400},
            {1, "wk (week)", 7 * 86400},
            {1, "a (365 d)", 365 * 86400.0L},
            {1, "a (Julian year)", 365.25L * 86400},
            {1, "ms", 1e-3L},
            {1, "µs", 1e-6L},
            {1, "ns", 1e-9L},
            {2, "km", 1000},
            {2, "dm", 0.1L},
            {2, "cm", 0.01L},
            {2, "mm", 1e-3L},
            {2, "µm", 1e-6L},
            {2, "nm", 1e-9L},
            {2, "Å", 1e-10L},
            {2, "in", inch},
            {2, "ft", foot},
            {2, "yd", 3 * foot},
            {2, "mile", 5280 * foot},
            {2, "nmi", 1852},
            {2, "au", au},
            {2, "ly", c * 365.25L * 86400},
            {2, "pc", au * 648000 / pi},
            {3, "g", 1e-3L},
            {3, "mg", 1e-6L},
            {3, "t", 1000},
            {3, "dt", 100},
            {3, "centner (50 kg)", 50},
            {3, "ct (metric carat)", 0.2e-3L},
            {3, "lb", pound},
            {3, "oz", pound / 16},
            {3, "stone", 14 * pound},
            {3, "sh tn", 2000 * pound},
            {3, "long tn", 2240 * pound},
            {3, "u", 1.66053906660e-27L},
            {4, "kN", 1000},
            {4, "MN", 1e6L},
            {4, "dyn", 1e-5L},
            {4, "p", 9.80665e-3L},
            {4, "kp", 9.80665L},
            {4, "lbf", lbf},
            {4, "pdl", pound * foot},
            {5, "hl", 0.1L},
            {5, "dm³", 1e-3L},
            {5, "l", 1e-3L},
            {5, "cm³", 1e-6L},
            {5, "ml", 1e-6L},
            {5, "mm³", 1e-9L},
            {5, "in³", inch * inch * inch},
            {5, "ft³", foot * foot * foot},
            {5, "gal (US)", 231 * inch * inch * inch},
            {5, "gal (UK)", 4.54609e-3L},
            {5, "pt (US)", 231 * inch * inch * inch / 8},
            {5, "fl oz (US)", 231 * inch * inch * inch / 128},
            {5, "bbl (oil)", 42 * 231 * inch * inch * inch},
            {6, "km/h", 1000 / 3600.0L},
            {6, "cm/s", 0.01L},
            {6, "mph", 5280 * foot / 3600},
            {6, "kn", 1852 / 3600.0L},
            {6, "ft/s", foot},
            {6, "c", c},
            {7, "hPa", 100},
            {7, "kPa", 1000},
            {7, "MPa", 1e6L},
            {7, "N/mm²", 1e6L},
            {7, "bar", 1e5L},
            {7, "mbar", 100},
            {7, "atm", 101325},
            {7, "at", 98066.5L},
            {7, "Torr", 101325 / 760.0L},
            {7, "mmHg", 13.5951L * 9.80665L},
            {7, "psi", lbf / (inch * inch)},
            {8, "km²", 1e6L},
            {8, "ha", 1e4L},
            {8, "a", 100},
            {8, "dm²", 0.01L},
            {8, "cm²", 1e-4L},
            {8, "mm²", 1e-6L},
            {8, "in²", inch * inch},
            {8, "ft²", foot * foot},
            {8, "yd²", 9 * foot * foot},
            {8, "acre", 43560 * foot * foot},
            {8, "sq mile", 5280 * foot * 5280 * foot},
            {9, "mW", 1e-3L},
            {9, "kW", 1000},
            {9, "MW", 1e6L},
            {9, "PS", 75 * 9.80665L},
            {9, "hp", 550 * foot * lbf},
            {9, "kcal/h", 4184 / 3600.0L},
            {9, "BTU/h", 1055.05585262L / 3600},
            {9, "erg/s", 1e-7L},
            {10, "°C", 1},
            {10, "°F", 5 / 9.0L},
            {10, "°Ra", 5 / 9.0L},
            {10, "°Ré", 1.25L},
            {11, "mrad", 1e-3L},
            {11, "°", pi / 180},
            {11, "'", pi / 10800},
            {11, "\"", pi / 648000},
            {11, "gon", pi / 200},
            {11, "turn", 2 * pi},
            {12, "kJ", 1000},
            {12, "MJ", 1e6L},
            {12, "Ws", 1},
            {12, "Nm", 1},
            {12, "Wh", 3600},
            {12, "kWh", 3.6e6L},
            {12, "cal", 4.184L},
            {12, "kcal", 4184},
            {12, "erg", 1e-7L},
            {12, "eV", 1.602176634e-19L},
            {12, "kpm", 9.80665L},
            {12, "ft·lbf", foot * lbf},
            {12, "BTU", 1055.05585262L},
        };
        const QString file = ShippedLists + QStringLiteral("/Einheiten.emm");
        int checked = 0;
        int units = 0;
        for (int n = 1; n <= UnitsQuantityCount; ++n) {
            QStringList section;
            QVERIFY(LoadScrambledSection(file, section, n, UnitsListShape));
            QVERIFY2(section.size() >= 3, qPrintable(QString::number(n)));
            QCOMPARE(section[2], QStringLiteral("1")); // the base unit first
            for (int i = 1; i + 1 < section.size(); i += 2) {
                ++units;
                if (i == 1) continue;
                long double factor = 0;
                QVERIFY(TryStrToFloat(section[i + 1], factor, u'.'));
                bool found = false;
                for (const auto& d : definitions) {
                    if (d.Section != n || QString::fromUtf8(d.Unit) != section[i]) continue;
                    found = true;
                    ++checked;
                    QVERIFY2(std::fabs(factor / d.Size - 1) < 1e-15L, qPrintable(section[i]));
                }
                QVERIFY2(found,
                         qPrintable(QStringLiteral("no definition for %1 in section %2").arg(section[i]).arg(n)));
            }
        }
        QCOMPARE(checked, units - UnitsQuantityCount);
    }

    void shippedListsAreOfUse() {
        int pairs = 0;
        for (int n = 1; n <= MaterialQuantityCount; ++n) {
            QStringList section;
            QVERIFY(
                LoadScrambledSection(ShippedLists + QStringLiteral("/Matconst.emm"), section, n, MaterialListShape));
            QVERIFY2(section.size() % 2 == 1, qPrintable(QString::number(n)));
            QVERIFY2(section.size() >= 21, qPrintable(MaterialQuantities[n - 1].Name));
            for (int i = 2; i < section.size(); i += 2) {
                bool ok = false;
                section[i].toDouble(&ok);
                QVERIFY2(ok, qPrintable(section[i - 1]));
            }
            pairs += int(section.size()) / 2;
        }
        QVERIFY(pairs >= 300);
        QStringList terms;
        QVERIFY(LoadScrambledList(ShippedLists + QStringLiteral("/Phys.ems"), terms));
        int termPairs = 0;
        for (int i = 1; i < terms.size(); ++i)
            termPairs += SplitTermLine(terms[i]).has_value() ? 1 : 0;
        QVERIFY(termPairs >= 400);
    }

    // ---- every window over a list file

    // A list that was not read whole is no empty list: the window says why, once, and lists nothing; a Use on it
    // writes nothing and says the same. So for a file whose lines end in CR alone, or in CR and CR LF mixed (the last
    // line ended by CR LF: it reads as one line), and for a file of sections whose sections would not be shown as they
    // stand: out of order (the first shown empty, the second with the first's pairs shifted), a header repeated (it
    // would be listed as a material), a header left out (the section before would show the next one's lines).
    void listWindowsSayWhyListIsEmpty_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("lines"); // the plain lines written
        QTest::addColumn<QString>("reason");
        const QStringList zeit{QStringLiteral("[1] Zeit"), QStringLiteral("s"), QStringLiteral("1"),
                               QStringLiteral("min"), QStringLiteral("60")};
        const QStringList units = AllUnitSections(zeit);
        const QStringList terms{QStringLiteral("Deutsch   Englisch"), QStringLiteral("Kraft   force")};
        const QString cr = QStringLiteral("Line 1 holds a carriage return (CR) that ends no line; the lines of a list "
                                          "file end with LF or CR LF.");
        for (const char* list : {"Matconst.emm", "Phys.ems", "Einheiten.emm"}) {
            const QStringList lines = list == QLatin1String("Matconst.emm") ? SmallMaterialFile()
                                      : list == QLatin1String("Phys.ems")   ? terms
                                                                            : units;
            QTest::addRow("%s, no permission", list)
                << list << "EACCES" << lines << "You have no permission to read it.";
            QTest::addRow("%s, CR line ends", list) << list << "CR" << lines << cr;
            QTest::addRow("%s, CR line ends, the last CR LF", list) << list << "mixed" << lines << cr;
            QTest::addRow("%s, missing", list) << list << "missing" << lines << "There is no such file.";
        }
        QStringList swapped = SmallMaterialFile();
        swapped.move(swapped.indexOf(QStringLiteral("[2] Refractive index")), 0);
        QTest::newRow("Matconst.emm, sections out of order")
            << "Matconst.emm"
            << "none" << swapped
            << "Line 2: section [1] stands after section [2]; the sections stand in ascending order.";
        QStringList repeated = SmallMaterialFile();
        repeated.insert(repeated.indexOf(QStringLiteral("[4] Dynamic viscosity")), QStringLiteral("[3] Density"));
        QTest::newRow("Matconst.emm, a header repeated")
            << "Matconst.emm"
            << "none" << repeated
            << "Line 6: section [3] stands a second time; each section stands "
               "once.";
        QStringList fake = SmallMaterialFile();
        fake.insert(fake.indexOf(QStringLiteral("[2] Refractive index")), QStringLiteral("9"));
        fake.insert(fake.indexOf(QStringLiteral("9")), QStringLiteral("[2] Fake"));
        QTest::newRow("Matconst.emm, a material stored as a header")
            << "Matconst.emm"
            << "none" << fake << "Line 6: section [2] stands a second time; each section stands once.";
        QStringList gap = SmallMaterialFile();
        gap.removeOne(QStringLiteral("[2] Refractive index"));
        QTest::newRow("Matconst.emm, a header left out")
            << "Matconst.emm"
            << "none" << gap
            << "Line 4: \"[3] Density\" and the lines after it would be shown as part of section [1]; the header of "
               "section [2] is missing.";
        // A list cut or lost in part: a header left out at the start or at the end, a last line cut (what a power cut
        // or a copy leaves), a section ending inside a pair, a tail of NUL bytes, and a line longer than the fields
        // store (shown, it would hold the window). Each is refused, however little it lost.
        const auto without = [](QStringList lines, const QString& line) {
            lines.removeOne(line);
            return lines;
        };
        const QString held = QStringLiteral("the list holds sections [1] to [%1].");
        const QStringList noFirst = without(SmallMaterialFile(), QStringLiteral("[1] Atomic radius"));
        QTest::newRow("Matconst.emm, the first header missing")
            << "Matconst.emm"
            << "none" << noFirst
            << "Line 3: section [1] is missing before section [2]; " + held.arg(MaterialQuantityCount);
        const QStringList noLast = without(SmallMaterialFile(), QStringLiteral("[32] Tensile strength"));
        QTest::newRow("Matconst.emm, the last header missing")
            << "Matconst.emm"
            << "none" << noLast
            << QStringLiteral("Line %1: the file ends without section [32]; ").arg(noLast.size()) +
                   held.arg(MaterialQuantityCount);
        QStringList odd = SmallMaterialFile();
        odd.removeLast();
        QTest::newRow("Matconst.emm, the last section with an odd line")
            << "Matconst.emm"
            << "none" << odd
            << QStringLiteral("Line %1: \"Copper\" ends section [32] without its value").arg(odd.size());
        const QStringList noFirstUnits = without(units, QStringLiteral("[1] Zeit"));
        QTest::newRow("Einheiten.emm, the first header missing")
            << "Einheiten.emm"
            << "none" << noFirstUnits << "Line 5: section [1] is missing before section [2]; " + held.arg(12);
        const QStringList noLastUnits = without(units, QStringLiteral("[12]"));
        QTest::newRow("Einheiten.emm, the last header missing")
            << "Einheiten.emm"
            << "none" << noLastUnits
            << QStringLiteral("Line %1: the file ends without section [12]; ").arg(noLastUnits.size()) + held.arg(12);
        const QStringList oddUnits = units + QStringList{QStringLiteral("J")};
        QTest::newRow("Einheiten.emm, the last section with an odd line")
            << "Einheiten.emm"
            << "none" << oddUnits
            << QStringLiteral("Line %1: \"J\" ends section [12] without its value").arg(oddUnits.size());
        for (const char* list : {"Matconst.emm", "Phys.ems", "Einheiten.emm"}) {
            const qsizetype count = list == QLatin1String("Matconst.emm") ? SmallMaterialFile().size()
                                    : list == QLatin1String("Phys.ems")   ? terms.size()
                                                                          : units.size();
            const QStringList lines = list == QLatin1String("Matconst.emm") ? SmallMaterialFile()
                                      : list == QLatin1String("Phys.ems")   ? terms
                                                                            : units;
            const QString cut = QStringLiteral("Line %1 is cut short: it has no line end (CR LF)");
            QTest::addRow("%s, cut inside the last line", list) << list << "cut" << lines << cut.arg(count);
            QTest::addRow("%s, cut between CR and LF", list) << list << "cut CR" << lines << cut.arg(count);
            QTest::addRow("%s, a tail of 4096 NUL bytes", list) << list << "NUL" << lines << cut.arg(count + 1);
            QTest::addRow("%s, a line of 256 characters", list)
                << list << "long" << lines
                << QStringLiteral("Line %1 holds 256 characters; a line of a list file holds at most 255.")
                       .arg(count + 1);
            QTest::addRow("%s, a line of 100,000 characters", list)
                << list << "longer" << lines
                << QStringLiteral("Line %1 holds 100000 characters; a line of a list file holds at most 255.")
                       .arg(count + 1);
        }
        QTest::newRow("Einheiten.emm, sections out of order")
            << "Einheiten.emm"
            << "none" << QStringList{QStringLiteral("[2] Länge"), QStringLiteral("m"), QStringLiteral("1")} + units
            << "Line 4: section [1] stands after section [2]; the sections stand in ascending order.";
        QTest::newRow("Einheiten.emm, a header repeated")
            << "Einheiten.emm"
            << "none"
            << AllUnitSections(zeit +
                               QStringList{QStringLiteral("[1] Zeit"), QStringLiteral("h"), QStringLiteral("3600")})
            << "Line 6: section [1] stands a second time; each section stands once.";
        QTest::newRow("Einheiten.emm, a header left out")
            << "Einheiten.emm"
            << "none"
            << AllUnitSections(zeit +
                               QStringList{QStringLiteral("[3] Masse"), QStringLiteral("kg"), QStringLiteral("1")})
            << "Line 6: \"[3] Masse\" and the lines after it would be shown as part of section [1]; the header of "
               "section [2] is missing.";
    }
    void listWindowsSayWhyListIsEmpty() {
        QFETCH(QString, list);
        QFETCH(QString, damage);
        QFETCH(QStringList, lines);
        QFETCH(QString, reason);
        const QString file = listFile(qPrintable(list));
        writeList(qPrintable(list), lines);
        QByteArray bytes = FileBytes(file);
        if (damage == "CR" || damage == "mixed") {
            bytes.replace("\r\n", "\r");
            if (damage == "mixed") bytes += '\n';
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        // The last line "22", "force" or "[12]" cut, or the file's end gained.
        if (damage == "cut") bytes.chop(3);
        if (damage == "cut CR") bytes.chop(1);
        if (damage == "NUL") bytes += QByteArray(4096, '\0');
        if (damage == "long") bytes += QByteArray(256, 'x') + "\r\n";
        if (damage == "longer") bytes += QByteArray(100'000, 'x') + "\r\n";
        if (damage.startsWith(QLatin1String("cut")) || damage == "NUL" || damage.startsWith(QLatin1String("long"))) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(bytes), bytes.size());
        }
        if (damage == "missing") QVERIFY(QFile::remove(file));
        if (damage == "EACCES") SetSafeReadFailureForTest(file, EACCES);
        QDialog* form = nullptr;
        int shown = -1;
        if (list == "Matconst.emm") {
            auto* material = new TMaterialConstantsWindow;
            form = material;
            shown = material->Lb_Rechts->count();
        } else if (list == "Phys.ems") {
            auto* terms = new TPhysicalTermsWindow;
            form = terms;
            shown = terms->ListBox1->count();
        } else {
            auto* units = new TMeasuringUnitsWindow;
            form = units;
            shown = units->ListBox1->count();
        }
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("The file %1 is damaged or missing !").arg(file)) &&
                     messages[0].contains(reason),
                 qPrintable(messages[0]));
        QCOMPARE(shown, 0);
        if (auto* material = qobject_cast<TMaterialConstantsWindow*>(form); material && damage != "missing") {
            material->Edit1->setText(QStringLiteral("Glass"));
            material->Ed_Wert->setText(QStringLiteral("1"));
            QTest::mouseClick(material->Btn_Uebernehmen, Qt::LeftButton);
            QCOMPARE(messages.size(), 2);
            QVERIFY2(messages[1].contains(reason), qPrintable(messages[1]));
            QCOMPARE(FileBytes(file), bytes);
        }
        SetSafeReadFailureForTest(QString(), 0);
        delete form;
    }

    // Every shipped list cut at a random place, or with NUL bytes after its end or after a cut, as a power cut or a
    // copy leaves it: each window shows its list whole, as the lines left hold it, or refuses it with one message and
    // shows nothing; Use then writes nothing. A cut right after a line end leaves a shorter list the window may show.
    void damagedShippedListsShownWholeOrRefused() {
        QRandomGenerator random(123);
        constexpr int Trials = 24;
        for (const char* list : {"Matconst.emm", "Phys.ems", "Einheiten.emm"}) {
            const QByteArray shipped = FileBytes(ShippedLists + u'/' + QLatin1String(list));
            QVERIFY(shipped.endsWith("\r\n"));
            QList<qsizetype> lineEnds; // the places right after a line end
            for (qsizetype at = shipped.indexOf('\n'); at >= 0; at = shipped.indexOf('\n', at + 1))
                lineEnds << at + 1;
            const QString file = listFile(list);
            for (int trial = 0; trial < Trials; ++trial) {
                // Half the cuts fall on a line end, the others anywhere; a third gain NUL bytes.
                const qsizetype cut = trial % 2 == 0 ? lineEnds[random.bounded(int(lineEnds.size()))]
                                                     : random.bounded(int(shipped.size()));
                QByteArray bytes = shipped.left(cut);
                if (trial % 3 == 0) bytes += QByteArray(1 + random.bounded(4096), '\0');
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                QCOMPARE(f.write(bytes), bytes.size());
                f.close();
                const QString row = QStringLiteral("%1 cut at %2 of %3, %4 bytes")
                                        .arg(QLatin1String(list))
                                        .arg(cut)
                                        .arg(shipped.size())
                                        .arg(bytes.size());
                // What the lines left hold, where the file ends with a whole line.
                QStringList left;
                const bool wholeLines = bytes.endsWith("\r\n") || bytes.isEmpty();
                if (wholeLines) {
                    QFile l(listFile("Left.emm"));
                    QVERIFY(l.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    l.write(bytes);
                    l.close();
                    QVERIFY(LoadScrambledList(listFile("Left.emm"), left));
                }
                messages.clear();
                QStringList shown;
                bool whole = false;
                if (list == QLatin1String("Matconst.emm")) {
                    auto* form = new TMaterialConstantsWindow;
                    shown = Items(form->Lb_Rechts);
                    const QStringList expected = MaterialEntries(left, 0);
                    whole = wholeLines && SectionOrderReason(left, nullptr, MaterialListShape).isEmpty();
                    if (!messages.isEmpty()) {
                        form->Edit1->setText(QStringLiteral("Zinc"));
                        form->Ed_Wert->setText(QStringLiteral("42"));
                        QTest::mouseClick(form->Btn_Uebernehmen, Qt::LeftButton);
                        QVERIFY2(FileBytes(file) == bytes, qPrintable(row));
                        QVERIFY2(messages.size() == 2, qPrintable(row));
                        messages.removeLast();
                    } else {
                        QStringList sorted = shown;
                        QStringList want = expected;
                        sorted.sort();
                        want.sort();
                        QVERIFY2(sorted == want, qPrintable(row));
                    }
                    delete form;
                } else if (list == QLatin1String("Phys.ems")) {
                    auto* form = new TPhysicalTermsWindow;
                    shown = Items(form->ListBox1);
                    whole = wholeLines;
                    int pairs = 0;
                    for (int i = 1; i < left.size(); ++i)
                        pairs += SplitTermLine(left[i]).has_value() ? 1 : 0;
                    if (messages.isEmpty()) QVERIFY2(shown.size() == pairs, qPrintable(row));
                    delete form;
                } else {
                    auto* form = new TMeasuringUnitsWindow;
                    shown = Items(form->ListBox1);
                    whole = wholeLines && SectionOrderReason(left, nullptr, UnitsListShape).isEmpty();
                    if (messages.isEmpty()) {
                        QStringList names;
                        const LineRange time = SectionRange(left, 1);
                        for (qsizetype i = time.Begin + 1; i + 1 < time.End; i += 2)
                            names << left[i];
                        QVERIFY2(shown == names, qPrintable(row));
                    }
                    delete form;
                }
                QVERIFY2(messages.size() == (whole ? 0 : 1), qPrintable(row + u'\n' + messages.join(u'\n')));
                if (!whole) {
                    QVERIFY2(shown.isEmpty(), qPrintable(row));
                    QVERIFY2(messages[0].contains(QStringLiteral("The file %1 is damaged or missing !").arg(file)),
                             qPrintable(messages[0]));
                }
            }
        }
    }

    void openAndCloseFromMenu_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("material constants") << "Funk1";
        QTest::newRow("dictionary") << "MathematischeAusdrckeDeutschEnglisch1";
        QTest::newRow("measuring units") << "Maeinheiten1";
    }
    void openAndCloseFromMenu() {
        QFETCH(QString, item);
        QPointer<QWidget> opened;
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget();
            if (opened) QTest::keyClick(opened, Qt::Key_Escape);
        });
        QVERIFY(WindowRegistered(item));
        QVERIFY(OpenWindow(item, [](const QString&) {}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(opened.isNull());
        QVERIFY(MaterialConstantsWindow.isNull() && PhysicalTermsWindow.isNull() && MeasuringUnitsWindow.isNull());
    }
};

QTEST_MAIN(tst_listwindows)
#include "tst_listwindows.moc"
