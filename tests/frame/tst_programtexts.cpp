// Every text the program shows in English: each window of the opening table is opened from its menu item
// (the hidden items too: their windows are complete) and every visible text of it is read (title, labels, buttons,
// group boxes, menus and their items, lists, tables, tabs, tool tips), and so are the help pages, the reference
// database, the lists and the constants document, and every message of the message table. No German word may stand
// there, nor any of the misspellings or clumsy phrases once found. Real names (Wien, Kirchhoff, Röntgen ...) and the
// German column of the dictionary are allowed by name. Every list of names a reader looks a name up in is sorted by its
// English names.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include "../MenuWindows.h"
#include "frame/Label3d.h"
#include "frame/MainWindow.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_files.h"
#include "frame/func_lists.h"
#include "frame/func_tables.h"
#include "platform/RtfReader.h"
#include "platform/Skin.h"
#include "platform/TabListBox.h"
#include "reference/MaterialConstants.h"
#include "reference/SpaceGridStructures.h"
#include "reference/UnitTables.h"

namespace {

constexpr int StartTimeoutMs = 20000;

// German words a reader would notice; matched as whole words, with their case.
const QStringList GermanWords =
    QStringLiteral(
        "der die das und oder mit für von vom zum zur ist sind nicht ein eine einer auf bei dem den im um aus Seite "
        "Punkt Punkte Linien Funktion Ergebnisse Ergebnis Mittelwert Varianz Standardabw Variationskoeffizient Anzahl "
        "Werte Wert Schließen Schliessen geb Chr Strecke Transformator Englisch Deutsch Darstellung Hilfe "
        "Ausdrucken Zwischenablage kopieren Beenden Datei Speichern Drucken Abbrechen Einstellungen Beispiele Formel "
        "Zeit Geschwindigkeit Beschleunigung Kraft Masse Winkel Länge Breite Einheit Spannung Strom Widerstand "
        "Kondensator Schwingung Welle Linse Spiegel Gegenstand Reihe Weltraumbilder Vektorgraphik Meßwertreihe "
        "Messwertreihe Kapazität Frequenz Leistung Arbeit Energie Druck Temperatur Dichte Volumen Fläche Oberfläche "
        "Schmelzpunkt Siedepunkt Zeichnen Löschen Übernehmen Berechnen Neu Öffnen Optionen Farbe Auswahl Faktoren "
        "Bild")
        .split(u' ');

// Misspellings and wrong English once shown; matched as written, from the start of a word.
const QStringList BadEnglish = {
    "Frequence", "Lissajou ", "Lissajou figures", "Uniformly motion", "Velocity. v:", "Plumb", "Stannous", "Wolfram",
    "Ingot steel", "Terpentine", "Tetraline", "KJ/Kg", "KJ/(Kg", "Lenghts", "Amperage", "Serie of", "mearurements",
    "Harmonics mean", "Capacitor Loading", "Air restince", "datachment", "Chrome",
    // Names no English handbook uses, and a variance shown as a mean error.
    "Elasticity", "Thermal elongation", "Hardness degree", "Fuel value", "Permittivity coefficient",
    "Permeability coefficient", "kg/m^3", "N/m^2", "mm^2", "Atmosphere (at) techn.", "Atmosphere (atm) phys.",
    "Cm of mercury", "Cm of water", "Body-face-centered", "orthorombic", "Poisson number", "Volume extension",
    "Degrees of efficiency", "Work for detachment", "Mean error:", "Mean errors",
    // Messages that said something other than what was meant, or said it in German word order.
    "really ?", "has to be deleted", "smaller then", "reservedfor", "attitudes", "installation condition",
    "not no longer", "You would like", "Momentarily", "an 3D", "maximally permissible", "value declaration",
    "must possess", "to the number of y-values corresponds", "Error at adding", "Error by searching",
    "For these values no result", "different of 0", "Data base", "data base",
    // Names no textbook uses.
    "feets", "Enthalpy of evaporation", "Fusion enthalpy", "Covalence radius", "Van-der-Waals", "Formal oxidation",
    "Ion radii", "Metallic characteristics", "Rel. atomic mass", "Main group", "Subgroup", "Abundance of ("};

// Wrong names that need a pattern: the power function named "geometric" beside its formula or as a regression,
// and the cut-off "reciproc".
// A heat capacity per kilogram named without "specific", and square ångströms named as the length unit.
const QStringList BadPatterns = {QStringLiteral("X\\^B\\s+geometric"), QStringLiteral("[Gg]eometric regression"),
                                 QStringLiteral("\\b[Rr]eciproc\\b"), QStringLiteral("^Heat capacity$"),
                                 QStringLiteral("^Angstroms$")};

// Lists ordered by something other than the name: by a quantity, by a sequence, by time.
struct OrderedList {
    const char* Place; // "window <menu item>" or "data ..."
    const char* List;  // object name of the list in the window; empty for data
    const char* Order;
};
const OrderedList OrderedLists[] = {
    {"table units 10", "", "prefixes by their power of ten"},
    {"window Regression1", "Lb_Regress_Art", "regressions by the form of their formula"},
    {"window Raumgittermodelle1", "ListBox1", "lattices by crystal system"},
    {"window Raumgittermodelle1", "ListBox2", "the points of the lattice, numbered"},
    {"window SchalenundOrbitalbelegung1", "ListBox1", "elements by atomic number"},
    {"window BohrschesAtommodell1", "ListBox1", "elements by atomic number"},
    {"window KondensatorKapazitten1", "list 1", "capacitor shapes in the order a textbook treats them"},
    {"window Maeinheiten1", "Lb_Links", "quantities in the order of the unit file's sections"},
    {"window Maeinheiten1", "Lb_Rechts", "the rows of the units table, by size"},
};

// Whether a list is exempt from the alphabetical check.
bool OrderedOtherwise(const QString& place, const QString& list) {
    for (const OrderedList& o : OrderedLists)
        if (place == QLatin1String(o.Place) && list == QLatin1String(o.List)) return true;
    return false;
}

// A list of names as a reader sees it.
struct NameList {
    QString Place;
    QString List;
    QStringList Names;
};

// The first pair out of English order, or an empty text.
QString FirstOutOfOrder(const QStringList& names) {
    for (qsizetype i = 1; i < names.size(); ++i)
        if (EnglishNameLess(names[i], names[i - 1]))
            return QStringLiteral("\"%1\" before \"%2\"").arg(names[i - 1], names[i]);
    return {};
}

// The name part of a list item: a material list holds "name<TAB>value".
QStringList NamesOf(const QStringList& items) {
    QStringList names;
    for (const QString& item : items)
        names << item.section(u'\t', 0, 0).trimmed();
    return names;
}

// Words with umlauts or ß that are names of people and places.
const QStringList AllowedNames =
    QStringLiteral(
        "Röntgen Schrödinger Müller Gödel Jürgen Störmer Hänsch Mössbauer Jönsson Würzburg München Göttingen "
        "Tübingen Zürich Köln Börnstein Stückelberg Kühne Münster Jülich Lüders Düsseldorf Jöns Fürth Gießen "
        "Großmann Weizsäcker Ångström ångströms Brückner Meißner Gösta Börje Königsberg")
        .split(u' ');

struct Finding {
    QString Place;
    QString Word;
    QString Context;
    QString Key() const { return Place + QStringLiteral(" | ") + Word; }
};

// The findings in one text of a place.
QList<Finding> Check(const QString& place, const QString& text) {
    QList<Finding> found;
    // Compiled once: the checks run over every text of the program.
    static const QRegularExpression wordPattern(QStringLiteral("[\\p{L}]+"));
    static const QRegularExpression umlautPattern(QStringLiteral("[äöüÄÖÜß]"));
    static const QList<QRegularExpression> badEnglish = [] {
        QList<QRegularExpression> patterns;
        for (const QString& bad : BadEnglish)
            // Whole words: "Chrome" is no part of "Nichrome".
            patterns << QRegularExpression(QStringLiteral("(?<![\\p{L}])") + QRegularExpression::escape(bad));
        return patterns;
    }();
    static const QList<QRegularExpression> badPatterns = [] {
        QList<QRegularExpression> patterns;
        for (const QString& bad : BadPatterns)
            patterns << QRegularExpression(bad);
        return patterns;
    }();
    const auto context = [&text](qsizetype at) { return text.mid(std::max<qsizetype>(0, at - 30), 70).simplified(); };
    for (auto it = wordPattern.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString word = m.captured();
        const bool umlaut = word.contains(umlautPattern);
        bool german = GermanWords.contains(word) || (umlaut && !AllowedNames.contains(word));
        // Particles of names: "Klaus von Klitzing", "Fraunhofer, Joseph von", "Van-der-Waals radius".
        if (word == QStringLiteral("von") || word == QStringLiteral("der") || word == QStringLiteral("den")) {
            const QString after = text.mid(m.capturedEnd()).trimmed();
            const QString before = text.left(m.capturedStart()).trimmed();
            const QString previous = before.section(u' ', -1);
            if ((!after.isEmpty() && after.front().isUpper()) || (!previous.isEmpty() && previous.front().isUpper()) ||
                before.endsWith(QStringLiteral("van"), Qt::CaseInsensitive))
                german = false;
        }
        if (german) found.append({place, word, context(m.capturedStart())});
    }
    for (qsizetype i = 0; i < BadEnglish.size(); ++i) {
        const auto m = badEnglish[i].match(text);
        if (m.hasMatch()) found.append({place, BadEnglish[i].trimmed(), context(m.capturedStart())});
    }
    for (const QRegularExpression& bad : badPatterns) {
        const auto m = bad.match(text);
        if (m.hasMatch()) found.append({place, m.captured(), context(m.capturedStart())});
    }
    return found;
}

QString WithoutMnemonic(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

QString PlainOf(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

void MenuTexts(const QMenu* menu, QStringList& texts) {
    for (const QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        texts << WithoutMnemonic(action->text()) << action->toolTip();
        if (action->menu()) MenuTexts(action->menu(), texts);
    }
}

// Every text a user can read in a window now (its scenes drawn into pictures aside); its lists of names (three
// or more items) are added to lists.
QStringList WindowTexts(QWidget* window, QList<NameList>* lists = nullptr, const QString& place = {}) {
    QStringList texts{window->windowTitle()};
    const auto visible = [window](const QWidget* w) { return w == window || w->isVisibleTo(window); };
    // A list is known by its object name, or else by its number among the window's lists.
    int listNumber = 0;
    const auto addList = [&](const QWidget* w, const QStringList& items) {
        ++listNumber;
        if (!lists || items.size() < 3) return;
        const QString name = w->objectName().isEmpty() ? QStringLiteral("list %1").arg(listNumber) : w->objectName();
        lists->append({place, name, NamesOf(items)});
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!visible(w)) continue;
        if (!w->toolTip().isEmpty()) texts << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w)) texts << PlainOf(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << WithoutMnemonic(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) texts << WithoutMnemonic(group->title());
        if (auto* label3d = qobject_cast<TmyLabel3d*>(w)) texts << label3d->Caption();
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (const QAction* action : bar->actions()) {
                if (!action->isVisible()) continue;
                texts << WithoutMnemonic(action->text());
                if (action->menu()) MenuTexts(action->menu(), texts);
            }
        }
        // The lists of items, and the lists of many lines of the reference windows.
        auto* tabLines = qobject_cast<TTabLineListBox*>(w);
        if (auto* list = qobject_cast<QListWidget*>(w); list || tabLines) {
            // The dictionary's German column is German by design: its English column is read.
            const bool terms = window->objectName() == QStringLiteral("Form4") && w->objectName() == "ListBox1";
            QStringList items;
            if (tabLines) items = tabLines->Lines();
            for (int i = 0; list && i < list->count(); ++i)
                items << list->item(i)->text();
            for (const QString& item : std::as_const(items))
                texts << (terms ? item.section(u'\t', 0, 0) : item);
            addList(w, items);
        }
        if (auto* table = qobject_cast<QTableView*>(w)) {
            const QAbstractItemModel* model = table->model();
            if (!model) continue;
            for (int c = 0; c < model->columnCount(); ++c)
                texts << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(); ++r) {
                texts << model->headerData(r, Qt::Vertical).toString();
                for (int c = 0; c < model->columnCount(); ++c)
                    texts << model->index(r, c).data().toString();
            }
        }
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << WithoutMnemonic(tabs->tabText(i));
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            texts << items;
            addList(combo, items);
        }
        if (auto* edit = qobject_cast<QTextEdit*>(w)) texts << edit->toPlainText();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) texts << edit->toPlainText();
    }
    for (const QMenu* menu : window->findChildren<QMenu*>())
        MenuTexts(menu, texts); // popup menus of the window's own
    texts.removeAll(QString());
    return texts;
}

} // namespace

class TestProgramTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windows();
    void helpPages();
    void referenceData();
    void messages();
    void noGermanOrMisspelling();
    void listsInEnglishOrder();

private:
    void Add(const QString& place, const QStringList& texts) {
        for (const QString& text : texts)
            findings_ += Check(place, text);
    }

    MenuWindows::Program program_;
    QList<Finding> findings_;
    QList<NameList> lists_;
};

void TestProgramTexts::initTestCase() {
    MenuWindows::QuietPlatformNotes();
    // Messages a window shows on opening are read like the window.
    program_.Start([this](QMessageBox& box) -> QAbstractButton* {
        Add(QStringLiteral("message"), {box.text()});
        return nullptr;
    });
    if (QTest::currentTestFailed()) return;
    program_.Main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(program_.Main(), StartTimeoutMs));
}

void TestProgramTexts::cleanupTestCase() {
    program_.Stop();
}

// The main window and every window its menu items open, hidden ones included.
void TestProgramTexts::windows() {
    Add(QStringLiteral("main window"), WindowTexts(program_.Main()));
    QStringList names = MenuWindows::Names(*program_.Main()) + MenuWindows::HiddenNames(*program_.Main());
    names.removeDuplicates();
    QVERIFY(names.contains(QStringLiteral("Maeinheiten1")) && names.contains(QStringLiteral("Astro1")));
    QVERIFY(names.size() > 50);
    QStringList silent;
    for (const QString& name : names) {
        QAction* item = program_.Main()->MenuItem(name);
        const bool opened = MenuWindows::WhileOpen([item] { MenuWindows::TriggerShown(item); },
                                                   [&](QWidget* window) {
                                                       const QString place = QStringLiteral("window ") + name;
                                                       Add(place, WindowTexts(window, &lists_, place));
                                                   });
        if (!opened) silent << name;
        // Nothing of one window stays open into the next.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != program_.Main() && w->windowType() != Qt::Popup) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QVERIFY2(silent.isEmpty(), qPrintable(QStringLiteral("no window came up: ") + silent.join(u' ')));
}

void TestProgramTexts::helpPages() {
    QDirIterator it(QDir(program_.Folder()).filePath(QStringLiteral("Help")), {QStringLiteral("*.html")}, QDir::Files);
    int pages = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(file.readAll()));
        Add(QStringLiteral("help ") + QFileInfo(path).fileName(),
            {doc.metaInformation(QTextDocument::DocumentTitle), doc.toPlainText()});
        ++pages;
    }
    QVERIFY(pages > 50);
}

// The reference database (all but its column names, the portraits' file names and the German element names,
// which no window shows),
// the lists (the dictionary's English column only), the tables the reference windows choose from and the
// constants document.
void TestProgramTexts::referenceData() {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("texts"));
        db.setDatabaseName(QDir(program_.Folder()).filePath(QStringLiteral("DB/Quarvelo.db")));
        QVERIFY(db.open());
        const QStringList tables = db.tables();
        QVERIFY(tables.size() >= 3);
        for (const QString& table : tables) {
            QSqlQuery query(QStringLiteral("SELECT * FROM \"%1\"").arg(table), db);
            while (query.next()) {
                const QSqlRecord record = query.record();
                for (int c = 0; c < record.count(); ++c) {
                    // File names of the portraits, and the element names in German, which no window shows.
                    const QString field = record.fieldName(c);
                    if (field == QStringLiteral("Bild") || (table == QStringLiteral("Period") && field == "Element"))
                        continue;
                    Add(QStringLiteral("data %1.%2").arg(table, record.fieldName(c)), {record.value(c).toString()});
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("texts"));

    const QDir lists(QDir(program_.Folder()).filePath(QStringLiteral("Lists")));
    for (const char* name : {"Matconst.emm", "Einheiten.emm"}) {
        QStringList lines;
        QVERIFY2(LoadScrambledList(lists.filePath(QLatin1String(name)), lines), name);
        Add(QStringLiteral("data ") + QLatin1String(name), lines);
    }
    QStringList terms;
    QVERIFY(LoadScrambledList(lists.filePath(QStringLiteral("Phys.ems")), terms));
    QVERIFY(terms.size() > 100);
    for (qsizetype i = 1; i < terms.size(); ++i) {
        const qsizetype split = terms[i].indexOf(QStringLiteral("   "));
        if (split >= 0) Add(QStringLiteral("data Phys.ems"), {terms[i].mid(split)});
    }

    // The tables the windows choose from, whole: a window shows one quantity's unit or one kind's units at a time.
    QStringList quantities;
    for (const TMaterialQuantity& q : MaterialQuantities)
        quantities << QString::fromUtf8(q.Name) << QString::fromUtf8(q.UnitLabel);
    Add(QStringLiteral("table material quantities"), quantities);
    for (int kind = 0; kind < QuantityKindCount; ++kind) {
        const QString place = QStringLiteral("table units %1").arg(kind);
        Add(place, UnitNames(TQuantityKind(kind)));
        lists_.append({place, QString(), UnitNames(TQuantityKind(kind))});
    }
    QStringList lattices;
    for (const char* name : LatticeNames)
        lattices << QString::fromUtf8(name);
    Add(QStringLiteral("table space lattices"), lattices);

    QTextDocument constants;
    QVERIFY(RtfReader::LoadFile(QDir(program_.Folder()).filePath(QStringLiteral("Docs/Natconst.rtf")), &constants));
    Add(QStringLiteral("data Natconst.rtf"), {constants.toPlainText()});
}

// Every message of the table, and the fixed texts of the frame's dialogs: German words and the phrases above,
// and for messages what a careful writer avoids: a blank before "!", "?" or ".", two blanks, a missing end mark.
void TestProgramTexts::messages() {
    QCOMPARE(MessageTable.size(), MessageCount);
    const QStringList dialogTexts = {QString::fromLatin1(ResolutionTooLowText),
                                     QString::fromLatin1(DataBaseNotFoundText), QString::fromLatin1(WriteFailedText),
                                     QString::fromLatin1(SearchFailedText)};
    Add(QStringLiteral("dialog texts"), dialogTexts);
    static const QRegularExpression careless(QStringLiteral("\\s[!?.]|\\S {2,}\\S|[^.?]$"));
    static const QRegularExpression lineBreaks(QStringLiteral("(%f|\\n\\r|\\r\\n)+"));
    for (qsizetype n = 0; n < MessageTable.size(); ++n) {
        const QString place = QStringLiteral("message %1").arg(n);
        const QString text = MessageTable[n];
        Add(place, {text});
        if (text.isEmpty()) continue; // a reserved number
        const auto m = careless.match(QString(text).replace(lineBreaks, QStringLiteral(" ")));
        if (m.hasMatch()) findings_.append({place, QStringLiteral("careless"), text});
    }
}

// Runs last: everything found, by place.
void TestProgramTexts::noGermanOrMisspelling() {
    QStringList found;
    QSet<QString> seen;
    for (const Finding& f : std::as_const(findings_)) {
        if (seen.contains(f.Key())) continue;
        seen.insert(f.Key());
        found << f.Key() + QStringLiteral("   (") + f.Context + u')';
    }
    for (const QString& line : std::as_const(found))
        qWarning("German or misspelt: %s", qPrintable(line));
    QVERIFY2(found.isEmpty(),
             qPrintable(QStringLiteral("%1 texts in German or misspelt (listed above)").arg(found.size())));
}

// The lists gathered from the windows and the tables, each in English order unless it is ordered by something
// else.
void TestProgramTexts::listsInEnglishOrder() {
    const QStringList ordered = {"air",
                                 "Ammonia",
                                 "Ångström",
                                 "Carbon",
                                 "Freon 12",
                                 "Freon 22",
                                 "Freon 114",
                                 "Nitrogen",
                                 "Nitrogen (II) oxide",
                                 "Nitrogen oxide",
                                 "Nitrous oxide"};
    for (qsizetype i = 1; i < ordered.size(); ++i)
        QVERIFY2(EnglishNameLess(ordered[i - 1], ordered[i]) && !EnglishNameLess(ordered[i], ordered[i - 1]),
                 qPrintable(ordered[i]));
    QVERIFY(lists_.size() > 10);
    QStringList found;
    for (const NameList& list : std::as_const(lists_)) {
        if (OrderedOtherwise(list.Place, list.List)) continue;
        const QString wrong = FirstOutOfOrder(list.Names);
        if (!wrong.isEmpty()) found << QStringLiteral("%1 %2: %3").arg(list.Place, list.List, wrong);
    }
    found.removeDuplicates();
    for (const QString& line : std::as_const(found))
        qWarning("Out of order: %s", qPrintable(line));
    QVERIFY2(found.isEmpty(),
             qPrintable(QStringLiteral("%1 lists out of English order (listed above)").arg(found.size())));
}

QTEST_MAIN(TestProgramTexts)
#include "tst_programtexts.moc"
