// Electron configurations against a ground-state table of our own (written as the usual noble-gas shorthand), the
// three views written for the painter, the pictures of the shells-and-orbitals and Bohr windows, the Bohr run, and
// opening and closing both windows.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <map>

#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "painter/AtomState.h"
#include "painter/ScenePainter.h"
#include "reference/BohrModel.h"
#include "reference/ElectronConfig.h"
#include "reference/ShellsOrbitals.h"

namespace {

// Ground states from published tables, one element a line by atomic number. Lawrencium's outer electron is 7p1,
// a subshell the program's layout does not have; the program puts it in 6d.
const char* const GroundStates[] = {
    "1s1",
    "1s2",
    "[He] 2s1",
    "[He] 2s2",
    "[He] 2s2 2p1",
    "[He] 2s2 2p2",
    "[He] 2s2 2p3",
    "[He] 2s2 2p4",
    "[He] 2s2 2p5",
    "[He] 2s2 2p6",
    "[Ne] 3s1",
    "[Ne] 3s2",
    "[Ne] 3s2 3p1",
    "[Ne] 3s2 3p2",
    "[Ne] 3s2 3p3",
    "[Ne] 3s2 3p4",
    "[Ne] 3s2 3p5",
    "[Ne] 3s2 3p6",
    "[Ar] 4s1",
    "[Ar] 4s2",
    "[Ar] 3d1 4s2",
    "[Ar] 3d2 4s2",
    "[Ar] 3d3 4s2",
    "[Ar] 3d5 4s1",
    "[Ar] 3d5 4s2",
    "[Ar] 3d6 4s2",
    "[Ar] 3d7 4s2",
    "[Ar] 3d8 4s2",
    "[Ar] 3d10 4s1",
    "[Ar] 3d10 4s2",
    "[Ar] 3d10 4s2 4p1",
    "[Ar] 3d10 4s2 4p2",
    "[Ar] 3d10 4s2 4p3",
    "[Ar] 3d10 4s2 4p4",
    "[Ar] 3d10 4s2 4p5",
    "[Ar] 3d10 4s2 4p6",
    "[Kr] 5s1",
    "[Kr] 5s2",
    "[Kr] 4d1 5s2",
    "[Kr] 4d2 5s2",
    "[Kr] 4d4 5s1",
    "[Kr] 4d5 5s1",
    "[Kr] 4d5 5s2",
    "[Kr] 4d7 5s1",
    "[Kr] 4d8 5s1",
    "[Kr] 4d10",
    "[Kr] 4d10 5s1",
    "[Kr] 4d10 5s2",
    "[Kr] 4d10 5s2 5p1",
    "[Kr] 4d10 5s2 5p2",
    "[Kr] 4d10 5s2 5p3",
    "[Kr] 4d10 5s2 5p4",
    "[Kr] 4d10 5s2 5p5",
    "[Kr] 4d10 5s2 5p6",
    "[Xe] 6s1",
    "[Xe] 6s2",
    "[Xe] 5d1 6s2",
    "[Xe] 4f1 5d1 6s2",
    "[Xe] 4f3 6s2",
    "[Xe] 4f4 6s2",
    "[Xe] 4f5 6s2",
    "[Xe] 4f6 6s2",
    "[Xe] 4f7 6s2",
    "[Xe] 4f7 5d1 6s2",
    "[Xe] 4f9 6s2",
    "[Xe] 4f10 6s2",
    "[Xe] 4f11 6s2",
    "[Xe] 4f12 6s2",
    "[Xe] 4f13 6s2",
    "[Xe] 4f14 6s2",
    "[Xe] 4f14 5d1 6s2",
    "[Xe] 4f14 5d2 6s2",
    "[Xe] 4f14 5d3 6s2",
    "[Xe] 4f14 5d4 6s2",
    "[Xe] 4f14 5d5 6s2",
    "[Xe] 4f14 5d6 6s2",
    "[Xe] 4f14 5d7 6s2",
    "[Xe] 4f14 5d9 6s1",
    "[Xe] 4f14 5d10 6s1",
    "[Xe] 4f14 5d10 6s2",
    "[Xe] 4f14 5d10 6s2 6p1",
    "[Xe] 4f14 5d10 6s2 6p2",
    "[Xe] 4f14 5d10 6s2 6p3",
    "[Xe] 4f14 5d10 6s2 6p4",
    "[Xe] 4f14 5d10 6s2 6p5",
    "[Xe] 4f14 5d10 6s2 6p6",
    "[Rn] 7s1",
    "[Rn] 7s2",
    "[Rn] 6d1 7s2",
    "[Rn] 6d2 7s2",
    "[Rn] 5f2 6d1 7s2",
    "[Rn] 5f3 6d1 7s2",
    "[Rn] 5f4 6d1 7s2",
    "[Rn] 5f6 7s2",
    "[Rn] 5f7 7s2",
    "[Rn] 5f7 6d1 7s2",
    "[Rn] 5f9 7s2",
    "[Rn] 5f10 7s2",
    "[Rn] 5f11 7s2",
    "[Rn] 5f12 7s2",
    "[Rn] 5f13 7s2",
    "[Rn] 5f14 7s2",
    "[Rn] 5f14 7s2 7p1",
    "[Rn] 5f14 6d2 7s2",
    "[Rn] 5f14 6d3 7s2",
    "[Rn] 5f14 6d4 7s2",
    "[Rn] 5f14 6d5 7s2",
    "[Rn] 5f14 6d6 7s2",
    "[Rn] 5f14 6d7 7s2",
};
static_assert(std::size(GroundStates) == 109);

const std::map<QString, QString> Cores = {
    {"[He]", "1s2"},
    {"[Ne]", "1s2 2s2 2p6"},
    {"[Ar]", "1s2 2s2 2p6 3s2 3p6"},
    {"[Kr]", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6"},
    {"[Xe]", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s2 5p6"},
    {"[Rn]", "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s2 5p6 4f14 5d10 6s2 6p6"},
};
const QStringList FillingOrder = {"1s", "2s", "2p", "3s", "3p", "4s", "3d", "4p", "5s",
                                  "4d", "5p", "6s", "4f", "5d", "6p", "7s", "5f", "6d"};

// Electrons per subshell position 1..18 of a shorthand text; 7p counts as 6d (lawrencium).
std::array<int, 19> Parse(const QString& text) {
    QString expanded = text;
    for (const auto& [core, full] : Cores)
        expanded.replace(core, full);
    std::array<int, 19> electrons{};
    for (const QString& token : expanded.split(' ', Qt::SkipEmptyParts)) {
        QString name = token.left(2);
        if (name == "7p") name = "6d";
        const int position = FillingOrder.indexOf(name) + 1;
        if (position <= 0) qFatal("unknown subshell %s", qPrintable(token));
        electrons[position] += token.mid(2).toInt();
    }
    return electrons;
}

// The composed picture's pixel at a world point of the window drawn last (plot at PlotLeft, PlotTop - 20).
QRgb PixelAt(double x, double y, int dx = 0, int dy = 0) {
    const int px = int(std::nearbyint(PlotLeft + (x - XL) / ScaleX)) + dx;
    const int py = int(std::nearbyint(PlotTop - 20 + (YO - y) / ScaleY)) + dy;
    return FrameBitmap.Image().pixel(px, py) & 0xFFFFFF;
}

bool Reddish(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

} // namespace

class tst_atoms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        for (QWidget* w : std::initializer_list<QWidget*>{ShellsOrbitalsWindow.data(), BohrModelWindow.data()})
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the table

    void everyElementIsItsGroundState() {
        const auto& table = ElectronConfigurationTable();
        for (int z = 1; z <= ElementCount; ++z) {
            const TElectronConfiguration& c = table[z];
            const auto expected = Parse(QLatin1String(GroundStates[z - 1]));
            int subshellSum = 0, shellSum = 0, last = 0;
            std::array<int, 8> shells{};
            for (int i = 1; i <= 18; ++i) {
                QVERIFY2(c.Subshell[i] == expected[i], qPrintable(QStringLiteral("Z %1 position %2").arg(z).arg(i)));
                QCOMPARE(c.Pauli[i], c.Subshell[i]); // the boxes show the same ground state
                QVERIFY(c.Subshell[i] <= 2 * Subshells[i].Boxes);
                subshellSum += c.Subshell[i];
                shells[QString(QLatin1String(Subshells[i].Name)).left(1).toInt()] += c.Subshell[i];
                if (c.Subshell[i] > 0) last = i;
            }
            for (int s = 1; s <= 7; ++s) {
                QCOMPARE(c.Shells[s], shells[s]);
                shellSum += c.Shells[s];
            }
            QCOMPARE(subshellSum, z);
            QCOMPARE(shellSum, z);
            QCOMPARE(c.SubshellCount, last);
            QCOMPARE(c.PauliCount, last);
        }
    }

    void shellCounts_data() {
        QTest::addColumn<int>("z");
        QTest::addColumn<QList<int>>("shells");
        QTest::newRow("chromium") << 24 << QList<int>{2, 8, 13, 1, 0, 0, 0};
        QTest::newRow("palladium") << 46 << QList<int>{2, 8, 18, 18, 0, 0, 0};
        QTest::newRow("tin") << 50 << QList<int>{2, 8, 18, 18, 4, 0, 0};
        QTest::newRow("mercury") << 80 << QList<int>{2, 8, 18, 32, 18, 2, 0};
        QTest::newRow("meitnerium") << 109 << QList<int>{2, 8, 18, 32, 32, 15, 2};
    }
    void shellCounts() {
        QFETCH(int, z);
        QFETCH(QList<int>, shells);
        WriteAtomDiagram(z - 1, TAtomView::Shells);
        int outer = 0;
        for (int s = 1; s <= 7; ++s) {
            QCOMPARE(OrbitalElectrons[s], shells[s - 1]);
            if (shells[s - 1] > 0) outer = s;
        }
        for (int i = 8; i <= 18; ++i)
            QCOMPARE(OrbitalElectrons[i], 0);
        QCOMPARE(OrbitalCount, outer);
    }

    void viewsSumToZ() {
        for (int z = 1; z <= ElementCount; ++z) {
            for (const TAtomView view : {TAtomView::Shells, TAtomView::Orbitals, TAtomView::Pauli}) {
                WriteAtomDiagram(z - 1, view);
                int sum = 0;
                if (view == TAtomView::Pauli) {
                    for (int r = 1; r <= 18; ++r)
                        for (int cell = 1; cell <= 14; ++cell) {
                            QVERIFY(OrbitalTable[r][cell] == 0 || OrbitalTable[r][cell] == 1);
                            // No spin cell beyond the boxes of the row.
                            if (cell > 2 * OrbitalElectrons[r]) QCOMPARE(OrbitalTable[r][cell], 0);
                            sum += OrbitalTable[r][cell];
                        }
                } else {
                    for (int i = 1; i <= 18; ++i)
                        sum += OrbitalElectrons[i];
                }
                QCOMPARE(sum, z);
            }
        }
    }

    void pauliRows() {
        // Chromium: five single up arrows in 3d, one in 4s.
        WriteAtomDiagram(23, TAtomView::Pauli);
        QCOMPARE(OrbitalElectrons[7], 5);
        QCOMPARE(OrbitalElectrons[6], 1);
        for (int k = 1; k <= 5; ++k) {
            QCOMPARE(OrbitalTable[7][2 * k - 1], 1);
            QCOMPARE(OrbitalTable[7][2 * k], 0);
        }
        QCOMPARE(OrbitalTable[6][1], 1);
        QCOMPARE(OrbitalTable[6][2], 0);
        // Lanthanum: no 4f boxes, five 5d boxes with one up arrow.
        WriteAtomDiagram(56, TAtomView::Pauli);
        QCOMPARE(OrbitalElectrons[13], 0);
        QCOMPARE(OrbitalElectrons[14], 5);
        QCOMPARE(OrbitalTable[14][1], 1);
        QCOMPARE(std::accumulate(OrbitalTable[14].begin(), OrbitalTable[14].end(), 0), 1);
        QCOMPARE(OrbitalCount, 14);
        // Oxygen: the fourth 2p electron pairs in the first box (Hund's rule).
        WriteAtomDiagram(7, TAtomView::Pauli);
        QCOMPARE(OrbitalTable[3][1] + OrbitalTable[3][3] + OrbitalTable[3][5], 3);
        QCOMPARE(OrbitalTable[3][2], 1);
        QCOMPARE(OrbitalTable[3][4] + OrbitalTable[3][6], 0);
        // Palladium: no 5s boxes, a full 4d.
        WriteAtomDiagram(45, TAtomView::Pauli);
        QCOMPARE(OrbitalElectrons[9], 0);
        QCOMPARE(std::accumulate(OrbitalTable[10].begin(), OrbitalTable[10].end(), 0), 10);
        // Meitnerium 6d7: five up and two down.
        WriteAtomDiagram(108, TAtomView::Pauli);
        QCOMPARE(OrbitalCount, 18);
        QCOMPARE(std::accumulate(OrbitalTable[18].begin(), OrbitalTable[18].end(), 0), 7);
        QCOMPARE(OrbitalTable[18][2] + OrbitalTable[18][4], 2);
        // Another view clears the boxes; a position outside the list clears and keeps the count.
        WriteAtomDiagram(108, TAtomView::Shells);
        for (const auto& row : OrbitalTable)
            QCOMPARE(std::accumulate(row.begin(), row.end(), 0), 0);
        const int count = OrbitalCount;
        WriteAtomDiagram(109, TAtomView::Orbitals);
        QCOMPARE(OrbitalCount, count);
        QCOMPARE(std::accumulate(OrbitalElectrons.begin(), OrbitalElectrons.end(), 0), 0);
    }

    void elementNames() {
        const QStringList& names = ElementNames();
        QCOMPARE(names.size(), 109);
        QCOMPARE(names.first(), QStringLiteral("Hydrogen"));
        QCOMPARE(names.last(), QStringLiteral("Meitnerium"));
        QCOMPARE(names[8], QStringLiteral("Fluorine"));
        QCOMPARE(names[49], QStringLiteral("Tin"));
        QCOMPARE(names[79], QStringLiteral("Mercury"));
        QCOMPARE(names[88], QStringLiteral("Actinium"));
        QCOMPARE(names[94], QStringLiteral("Americium"));
        QCOMPARE(names[104], QStringLiteral("Dubnium"));
    }

    // ---- shells and orbitals window

    void orbitalWindowOpensOnMercury() {
        auto* form = new TShellsOrbitalsWindow;
        form->show();
        QCOMPARE(form->ListBox1->currentRow(), 79);
        QCOMPARE(form->Label2->text(), QStringLiteral("80"));
        QVERIFY(form->RadioButton1->isChecked());
        QCOMPARE(OrbitalElectrons[4], 32);
        // The shell view: 2 electrons on level 1 at x = 2 and 2.5, red.
        DrawSimulation(form->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
        QVERIFY(Reddish(PixelAt(2, 2.3)));
        QVERIFY(Reddish(PixelAt(2.5, 2.3)));
        QVERIFY(!Reddish(PixelAt(3, 2.3, 0, -6)));
        // Orbital view of mercury: 14 levels hold electrons.
        form->RadioButton2->click();
        QCOMPARE(OrbitalCount, 14);
        QVERIFY(Reddish(PixelAt(11 + 7.0 / 15, 13.5))); // the first 4f electron
        form->ListBox1->setCurrentRow(23);              // chromium
        QCOMPARE(form->Label2->text(), QStringLiteral("24"));
        QCOMPARE(OrbitalElectrons[6], 1);
        QCOMPARE(OrbitalElectrons[7], 5);
        form->RadioButton3->click();
        DrawSimulation(form->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
    }

    void pauliBoxesDrawTheirArrows() {
        auto* form = new TShellsOrbitalsWindow;
        form->show();
        form->RadioButton3->click();
        // A 2p row (1, 1, 1, 0, 1, 0): three up arrows, one down arrow in the first box.
        OrbitalElectrons.fill(0);
        for (auto& row : OrbitalTable)
            row.fill(0);
        OrbitalCount = 3;
        OrbitalElectrons[3] = 3;
        OrbitalTable[3] = {0, 1, 1, 1, 0, 1, 0};
        DrawSimulation(form->PaintBox2);
        const double y = 3.1;
        const auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; };
        const auto green = [](QRgb c) { return qGreen(c) > 100 && qRed(c) < 60 && qBlue(c) < 60; };
        for (int k = 1; k <= 3; ++k) {
            const double x = 2.5 * (k - 1);
            QVERIFY2(blue(PixelAt(x + 2.575, y + 0.8, 0, 5)), qPrintable(QString::number(k)));
            QCOMPARE(green(PixelAt(x + 3.525, y + 0.1, 0, -5)), k == 1);
        }
    }

    // Every row name of the Pauli view keeps its colon apart (in the bold font "2p:" and "4f:" ran together):
    // the last run of dark columns left of the boxes is the colon alone.
    void pauliRowNamesStandApart() {
        auto* form = new TShellsOrbitalsWindow;
        form->show();
        form->RadioButton3->click();
        DrawSimulation(form->PaintBox2);
        const QImage& picture = FrameBitmap.Image();
        const auto pixel = [](double x, double y) {
            return QPoint(int(std::nearbyint(PlotLeft + (x - XL) / ScaleX)),
                          int(std::nearbyint(PlotTop - 20 + (YO - y) / ScaleY)));
        };
        constexpr int NameTop = -8, NameHeight = 14, ColonWidthMax = 3;
        for (int k = 1; k <= SubshellPositions; ++k) {
            const QPoint from = pixel(1, k + 0.5) + QPoint(0, NameTop);
            const int right = pixel(2.1, k + 0.5).x() - 1; // the first box
            int runs = 0, lastRunWidth = 0;
            bool inRun = false;
            for (int x = from.x(); x < right; ++x) {
                bool dark = false;
                for (int y = from.y(); y < from.y() + NameHeight; ++y)
                    dark = dark || qGray(picture.pixel(x, y)) < 80;
                if (dark && !inRun) {
                    ++runs;
                    lastRunWidth = 0;
                }
                if (dark) ++lastRunWidth;
                inRun = dark;
            }
            QVERIFY2(runs >= 2 && lastRunWidth <= ColonWidthMax, Subshells[k].Name);
        }
        delete form;
    }

    // ---- Bohr model

    void bohrOpensOnTin() {
        auto* form = new TBohrModelWindow;
        form->show();
        DrawSimulation(form->PaintBox2);
        QCOMPARE(form->ListBox1->currentRow(), 49);
        QCOMPARE(form->Btn_Sim->text(), QStringLiteral("&Start"));
        QStringList counts;
        for (QLabel* label : form->ShellCounts)
            counts << label->text();
        QCOMPARE(counts, QStringList({"2", "8", "18", "18", "4", "0", "0"}));
        QVERIFY(LastDrawError().isEmpty());
    }

    void heliumAtRestAndRunning() {
        auto* form = new TBohrModelWindow;
        form->show();
        form->ListBox1->setCurrentRow(1);
        DrawSimulation(form->PaintBox2);
        // One electron straight above the nucleus and one straight below, on the K orbit of 40 px.
        const int cx = int(std::nearbyint(PlotLeft - XL / ScaleX));
        const int cy = int(std::nearbyint(PlotTop - 20 + YO / ScaleY));
        const QImage& picture = FrameBitmap.Image();
        QVERIFY(Reddish(picture.pixel(cx, cy - 40)));
        QVERIFY(Reddish(picture.pixel(cx, cy + 40)));
        QVERIFY(!Reddish(picture.pixel(cx + 40, cy)));

        // Start fills the slots from the labels and circles them; stopping inside the first pass ends the run.
        QTimer::singleShot(0, form, [form] { form->Stopped = true; });
        form->BitBtn1Click();
        QVERIFY(form->Stopped);
        QCOMPARE(ElectronRadius[1], 40 * ScaleY);
        QCOMPARE(ElectronRadius[3], 0.0);
        // The first frame shows the start places: the first K electron at 180 degrees, straight below.
        form->AnimationStep = 0;
        form->PlaceElectrons();
        QVERIFY(std::fabs(ElectronY[1] + 40 * ScaleY) < 1e-9);
        const double x0 = ElectronX[2], y0 = ElectronY[2];
        // After 90 frames of 4 degrees the K electrons are back where they started.
        form->AnimationStep = 90;
        form->PlaceElectrons();
        QVERIFY(std::fabs(ElectronX[2] - x0) < 1e-9);
        QVERIFY(std::fabs(ElectronY[2] - y0) < 1e-9);
        // Half a turn: the two change places.
        form->AnimationStep = 45;
        form->PlaceElectrons();
        QVERIFY(std::fabs(ElectronY[1] - 40 * ScaleY) < 1e-9);

        // An electron exactly on the vertical axis (x = 0) is drawn while running.
        form->CheckBox1->setChecked(true);
        ElectronX.fill(0);
        ElectronY.fill(0);
        ElectronRadius.fill(0);
        ElectronRadius[1] = 40 * ScaleY;
        ElectronY[1] = 40 * ScaleY;
        DrawSimulation(form->PaintBox2);
        QVERIFY(Reddish(FrameBitmap.Image().pixel(cx, cy - 40)));
        QVERIFY(!Reddish(FrameBitmap.Image().pixel(cx, cy + 40)));
        form->CheckBox1->setChecked(false);
    }

    void elementChangeStopsTheRun() {
        auto* form = new TBohrModelWindow;
        form->show();
        DrawSimulation(form->PaintBox2);
        int frames = 0;
        QTimer* change = new QTimer(form);
        change->setInterval(60);
        connect(change, &QTimer::timeout, form, [&] {
            if (++frames == 1) form->ListBox1->setCurrentRow(107); // meitnerium, while running
        });
        change->start();
        form->BitBtn1Click(); // runs until the element change stops it
        change->stop();
        QVERIFY(form->Stopped);
        QVERIFY(!form->CheckBox1->isChecked());
        QCOMPARE(form->Btn_Sim->text(), QStringLiteral("&Start"));
        QCOMPARE(form->ShellCounts[5]->text(), QStringLiteral("14"));
        QVERIFY(LastDrawError().isEmpty());
    }

    // ---- opening and closing

    void openAndEsc_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("run");
        QTest::newRow("shells and orbitals") << "SchalenundOrbitalbelegung1" << false;
        QTest::newRow("Bohr model at rest") << "BohrschesAtommodell1" << false;
        QTest::newRow("Bohr model running") << "BohrschesAtommodell1" << true;
    }
    void openAndEsc() {
        QFETCH(QString, item);
        QFETCH(bool, run);
        QPointer<QWidget> opened;
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget();
            if (!opened) return;
            for (QRadioButton* radio : opened->findChildren<QRadioButton*>())
                radio->click();
            if (auto* list = opened->findChild<QListWidget*>()) list->setCurrentRow(63);
            if (run) {
                QTimer::singleShot(150, opened, [&] { QTest::keyClick(opened, Qt::Key_Escape); });
                if (auto* start = opened->findChild<QPushButton*>(QStringLiteral("Btn_Sim"))) start->click();
            } else {
                QTest::keyClick(opened, Qt::Key_Escape);
            }
        });
        QVERIFY(OpenWindow(item, {}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(opened.isNull());
        QVERIFY(LastDrawError().isEmpty());
    }
};

QTEST_MAIN(tst_atoms)
#include "tst_atoms.moc"
