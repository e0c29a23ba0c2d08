// The space lattices: the wire-frame engine's projection, turns and zoom cap, the 14 cells' geometry, the
// frame's axis values, the options in Graph.ini [Gitter], and the selector with its viewer run as a user
// would (each lattice opened, turned, zoomed, saved in every format, closed).
#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <numbers>

#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/func_forms.h"
#include "frame/func_ini.h"
#include "platform/Bitmap.h"
#include "platform/IniFile.h"
#include "platform/PaintBox.h"
#include "platform/PictureFiles.h"
#include "platform/TabListBox.h"
#include "reference/LatticeControls.h"
#include "reference/LatticeEngine.h"
#include "reference/LatticeOptions.h"
#include "reference/LatticeView.h"
#include "reference/SpaceGridStructures.h"

namespace {

using Vec = std::array<double, 3>;
Vec Sub(const TLatticePoint& a, const TLatticePoint& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double Dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double Length(const Vec& a) {
    return std::sqrt(Dot(a, a));
}
double AngleDeg(const Vec& a, const Vec& b) {
    return std::acos(Dot(a, b) / (Length(a) * Length(b))) * 180 / std::numbers::pi;
}

QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Runs body once the viewer's drawing window has drawn its first picture, then closes the viewer.
void WhileViewerOpen(const std::function<void()>& body) {
    QTimer::singleShot(0, [body] {
        if (QTest::qWaitFor([] { return LatticeControlsWindow && LatticeView.LoopStarted; }, 5000)) body();
        if (LatticeControlsWindow) LatticeControlsWindow->BitBtn14Click();
    });
}

} // namespace

class tst_lattice : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString savedProgramDir;
    IniFile* savedGraphIni = nullptr;
    std::unique_ptr<IniFile> graphIni;
    QStringList messages;

    QString graphIniPath() const { return QDir(dir.path()).filePath(QStringLiteral("Graph.ini")); }
    QByteArray graphIniBytes() const {
        QFile f(graphIniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeGraphIni(const QByteArray& bytes) {
        QFile f(graphIniPath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        graphIni = std::make_unique<IniFile>(graphIniPath());
        GraphIni = graphIni.get();
    }
    static QByteArray defaultGitter() {
        return "[Gitter]\r\nHA=0\r\nScal=0\r\nRahmenart=3\r\nRahmenColor=0\r\nSkalColor=12632256\r\n"
               "HintergrundColor=8388608\r\nObjektColor1=16777215\r\nRahmenColor2=0\r\nRahmenFillColor=32768\r\n"
               "TextColor=16777215\r\nTextshow=0\r\n";
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        savedProgramDir = ProgramDir;
        ProgramDir = dir.path();
        savedGraphIni = GraphIni;
        DecimalComma = false;
        BuildMessageTable();
        MessageBoxHook = [this](QMessageBox& box) -> QAbstractButton* {
            messages << box.text();
            return box.buttons().value(0);
        };
    }
    void cleanupTestCase() {
        ProgramDir = savedProgramDir;
        GraphIni = savedGraphIni;
        MessageBoxHook = nullptr;
        TLatticeControlsWindow::SaveDialogHook = nullptr;
        TLatticeOptionsWindow::ColorDialogHook = nullptr;
    }
    void init() {
        messages.clear();
        writeGraphIni(defaultGitter());
        LatticeView = TLatticeViewState{};
    }

    // One-point perspective with D = 1000 and the model scaled by 80: the cube's corners in front of and
    // behind the origin plane, and points at or behind the eye never converted.
    void projection() {
        PaintBox box;
        box.resize(800, 600);
        BuildCubeEdges(&box);
        QCOMPARE(ScreenCentreX, 400);
        QCOMPARE(ScreenCentreY, 300);
        int sx = 0, sy = 0;
        QVERIFY(ProjectPoint(2 * ViewScale, 2 * ViewScale, -2 * ViewScale, sx, sy));
        QCOMPARE(QPoint(sx, sy), QPoint(400 + 190, 300 - 190));
        QVERIFY(ProjectPoint(2 * ViewScale, 2 * ViewScale, 2 * ViewScale, sx, sy));
        QCOMPARE(QPoint(sx, sy), QPoint(400 + 138, 300 - 138));
        // The cube's first edge runs from (-2, 2, 2) to (2, 2, 2).
        QCOMPARE(CubeEdges[0].x1, -160.0);
        QCOMPARE(CubeEdges[0].z2, 160.0);

        sx = sy = 12345;
        for (const double z : {-1000.0, -1000.0000001, -5000.0})
            QVERIFY(!ProjectPoint(10, 10, z, sx, sy));
        QVERIFY(!ProjectPoint(1e300, 0, 0, sx, sy));
        QVERIFY(!ProjectPoint(std::nan(""), 0, 0, sx, sy));
        QVERIFY(!ProjectPoint(5e7, 0, 0, sx, sy)); // far outside the picture
        QCOMPARE(QPoint(sx, sy), QPoint(12345, 12345));
    }

    // 180 steps of 2 degrees about each axis bring every point back; one step of t = 10 is 0.2 degrees.
    void rotation() {
        RotationDivisor = 1;
        FillRotationTables();
        QCOMPARE(std::asin(SinStep(1)) * 180 / std::numbers::pi, 2.0);
        EdgeList list(3);
        list[0] = {100, -50, 25, 0, 0, 0};
        list[1] = {-3, 7, 11, 13, -17, 19};
        const EdgeList start = list;
        for (const Vec axes : {Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}}) {
            for (int i = 0; i < 180; ++i)
                RotateEdges(list.data(), 2, int(axes[0]), int(axes[1]), int(axes[2]));
            for (int e = 0; e < 2; ++e) {
                QVERIFY(std::fabs(list[e].x1 - start[e].x1) < 1e-9);
                QVERIFY(std::fabs(list[e].y1 - start[e].y1) < 1e-9);
                QVERIFY(std::fabs(list[e].z2 - start[e].z2) < 1e-9);
            }
        }
        // The last element is not processed.
        QCOMPARE(list[2].x1, 0.0);

        RotationDivisor = 10;
        FillRotationTables();
        EdgeList one(1);
        one[0] = {100, 0, 0, 0, 0, 0};
        RotateEdges(one.data(), 1, 0, 0, 1); // about z
        QVERIFY(std::fabs(std::atan2(one[0].y1, one[0].x1) * 180 / std::numbers::pi - 0.2) < 1e-12);
        RotationDivisor = 1;
    }

    // The zoom cap: counted once per list and call, held at 500, lowered by a zoom out.
    void zoomCap() {
        ZoomStepCount = 498;
        EdgeList list(2);
        list[0] = {1, 1, 1, 1, 1, 1};
        ScaleEdges(list.data(), 1, 2); // 499
        ScaleEdges(list.data(), 1, 2); // 500: capped in this call
        QCOMPARE(list[0].x1, 2.0);
        QCOMPARE(ZoomStepCount, 500.0);
        ScaleEdges(list.data(), 1, 2);
        QCOMPARE(list[0].x1, 2.0);
        ScaleEdges(list.data(), 1, 0.5);
        QCOMPARE(ZoomStepCount, 499.0);
        QCOMPARE(list[0].x1, 1.0);
        ZoomStepCount = 0;
    }

    void cells_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("points");
        const int counts[LatticeKindCount] = {14, 14, 9, 8, 10, 8, 10, 8, 14, 9, 8, 9, 8, 8};
        for (int k = 0; k < LatticeKindCount; ++k)
            QTest::newRow(LatticeNames[k]) << k << counts[k];
    }
    // Every cell of corners closes as a parallelepiped (the tables have three decimals); the body centres
    // sit at the origin.
    void cells() {
        QFETCH(int, kind);
        QFETCH(int, points);
        const std::vector<TLatticePoint>& p = LatticeCellPoints(kind);
        QCOMPARE(int(p.size()), points);
        if (kind == 0) return; // the hexagonal prism: below
        const Vec a1 = Sub(p[1], p[0]), a2 = Sub(p[2], p[0]), a3 = Sub(p[4], p[0]);
        for (int i = 0; i < 8; ++i) {
            const double f1 = i & 1, f2 = (i >> 1) & 1, f3 = (i >> 2) & 1;
            for (int c = 0; c < 3; ++c) {
                const double expected = (&p[0].x)[c] + f1 * a1[c] + f2 * a2[c] + f3 * a3[c];
                QVERIFY2(std::fabs((&p[i].x)[c] - expected) <= 0.0015,
                         qPrintable(QStringLiteral("corner %1 axis %2").arg(i).arg(c)));
            }
        }
        if (points == 9) QCOMPARE(p[8].x + p[8].y + p[8].z, 0.0);
        // Every face index exists.
        for (const TLatticeFace& f : LatticeFaces(kind))
            for (int k = 0; k < f.Count; ++k)
                QVERIFY(f.Index[k] < points);
    }

    // The rhombohedron: equal edges and equal angles of about 70 degrees; the hexagons: regular.
    void rhombohedronAndHexagon() {
        const std::vector<TLatticePoint>& r = LatticeCellPoints(7);
        const Vec a1 = Sub(r[1], r[0]), a2 = Sub(r[2], r[0]), a3 = Sub(r[4], r[0]);
        QVERIFY(std::fabs(Length(a1) - Length(a2)) < 1e-12);
        QVERIFY(std::fabs(Length(a1) - Length(a3)) < 1e-12);
        const double alpha = AngleDeg(a1, a2);
        QVERIFY(std::fabs(alpha - AngleDeg(a2, a3)) < 1e-9);
        QVERIFY(std::fabs(alpha - AngleDeg(a1, a3)) < 1e-9);
        QVERIFY(std::fabs(alpha - 70) < 1e-9);

        const std::vector<TLatticePoint>& h = LatticeCellPoints(0);
        for (const int centre : {6, 13}) {
            const int first = centre == 6 ? 0 : 7;
            const double radius = Length(Sub(h[first], h[centre]));
            for (int k = 0; k < 6; ++k) {
                const TLatticePoint& prev = h[first + (k + 5) % 6];
                const TLatticePoint& here = h[first + k];
                const TLatticePoint& next = h[first + (k + 1) % 6];
                QVERIFY(std::fabs(Length(Sub(here, h[centre])) - radius) < 1e-12);
                QVERIFY(std::fabs(AngleDeg(Sub(prev, here), Sub(next, here)) - 120) < 1e-9);
            }
        }
        // A right prism: every side edge is the axis.
        const Vec axis = Sub(h[13], h[6]);
        for (int k = 0; k < 6; ++k)
            QVERIFY(Length(Sub(h[k + 7], h[k])) - Length(axis) < 1e-12);
        // Kind 10 takes the orthorhombic corners.
        QCOMPARE(LatticeCellPoints(10)[3].x, LatticeCellPoints(8)[3].x);
    }

    // Axis values for r = 2 on the back wall's top, its right end and the floor.
    void axisValues() {
        PaintBox box;
        box.resize(800, 600);
        LatticeView.AxisRange = 2.0;
        BuildFrameEdges(&box);
        Bitmap bitmap(800, 600);
        LatticeView.FrameStyle = 3;
        LatticeView.FilledFrame = true;
        LatticeView.ShowScaleText = true;
        DrawEdges(bitmap, clBlack, FrameEdges.data(), HighestIndex(FrameEdges));
        LatticeView.FilledFrame = false;
        const std::vector<TAxisLabel> labels = FrameAxisLabels(FrameEdges.data(), HighestIndex(FrameEdges));
        QStringList top, right, floor;
        for (const TAxisLabel& l : labels) {
            if (l.Element >= 20 && l.Element < 40) top << l.Text;
            if (l.Element < 20) right << l.Text;
            if (l.Element >= 40) floor << l.Text;
        }
        QCOMPARE(top, QStringList({"-2.00", "-1.60", "-1.20", "-0.80", "-0.40", "0.00", "0.40", "0.80", "1.20",
                                   "1.60", "2.00"}));
        QCOMPARE(right.first(), QStringLiteral("2.00"));
        QCOMPARE(right.last(), QStringLiteral("-1.60"));
        QCOMPARE(floor.size(), 11);
        // Each value sits above the top end of its line (projected at the back wall, z = 2).
        const TAxisLabel& first = labels[std::find_if(labels.begin(), labels.end(),
                                                      [](const TAxisLabel& l) { return l.Element == 20; }) -
                                         labels.begin()];
        QCOMPARE(first.X, FrameEdges[20].sx1 - 10);
        QCOMPARE(first.Y, FrameEdges[20].sy1 - 18);
        // The starting view sees all three planes from inside.
        for (const double v : PlaneFacing)
            QVERIFY(v <= 0);
        FreeLatticeLists();
    }

    // The options window without a viewer: Save writes the eleven keys, Use writes nothing, Cancel brings back
    // what was there, Get local base options writes the defaults.
    void optionsWindow() {
        writeGraphIni("[Gitter]\r\nHA=1\r\nScal=1\r\nRahmenart=1\r\nRahmenColor=255\r\nSkalColor=1\r\n"
                      "HintergrundColor=2\r\nObjektColor1=3\r\nRahmenColor2=4\r\nRahmenFillColor=5\r\nTextColor=6\r\n"
                      "Textshow=1\r\n");
        LatticeView.FrameStyle = 3;
        LatticeView.ShowScaleText = true;
        const QByteArray before = graphIniBytes();
        TLatticeOptionsWindow::ColorDialogHook = [](TColor) -> std::optional<TColor> { return TColor(0x123456); };

        EnsureForm(LatticeOptionsWindow);
        QCOMPARE(LatticeOptionsWindow->Btn_Objekt1->text(), QStringLiteral("Lines")); // in English, as all its buttons
        QVERIFY(LatticeOptionsWindow->Btn_Rahmenfarbe->isVisibleTo(LatticeOptionsWindow));
        QVERIFY(!LatticeOptionsWindow->BtnRahmenLinie->isVisibleTo(LatticeOptionsWindow));
        QVERIFY(LatticeOptionsWindow->Btn_Text->isVisibleTo(LatticeOptionsWindow));
        LatticeOptionsWindow->Rb_0->click();
        for (QWidget* w : {static_cast<QWidget*>(LatticeOptionsWindow->BtnRahmenLinie),
                           static_cast<QWidget*>(LatticeOptionsWindow->Btn_Rahmenfarbe),
                           static_cast<QWidget*>(LatticeOptionsWindow->Btn_RahmenFuell),
                           static_cast<QWidget*>(LatticeOptionsWindow->Btn_Text)})
            QVERIFY(!w->isVisibleTo(LatticeOptionsWindow));
        QCOMPARE(LatticeView.FrameStyle, uint8_t(0));
        LatticeOptionsWindow->Btn_Hintergrund->click();
        QCOMPARE(LatticeView.BackgroundColor, TColor(0x123456));
        LatticeOptionsWindow->Btn_AbbruchClick();
        QCOMPARE(LatticeView.BackgroundColor, DefaultBackgroundColor);
        QCOMPARE(LatticeView.FrameStyle, uint8_t(3));
        QTRY_VERIFY(!LatticeOptionsWindow);

        EnsureForm(LatticeOptionsWindow);
        LatticeOptionsWindow->Btn_Objekt1->click();
        LatticeOptionsWindow->Rb_2->click();
        LatticeOptionsWindow->Button1Click();
        QCOMPARE(LatticeView.ObjectColor1, TColor(0x123456));
        QCOMPARE(LatticeView.FrameStyle, uint8_t(2));
        QCOMPARE(graphIniBytes(), before);
        QTRY_VERIFY(!LatticeOptionsWindow);

        EnsureForm(LatticeOptionsWindow);
        LatticeOptionsWindow->Chb_Haupt->setChecked(false);
        LatticeOptionsWindow->Chb_Scal->setChecked(true);
        LatticeOptionsWindow->Btn_SpeichernClick();
        QTRY_VERIFY(!LatticeOptionsWindow);
        QCOMPARE(graphIniBytes(), QByteArray("[Gitter]\r\nHA=0\r\nScal=1\r\nRahmenart=2\r\nRahmenColor=0\r\n"
                                             "SkalColor=12632256\r\nHintergrundColor=8388608\r\nObjektColor1=1193046\r\n"
                                             "RahmenColor2=0\r\nRahmenFillColor=32768\r\nTextColor=16777215\r\n"
                                             "Textshow=1\r\n"));
        QVERIFY(messages.isEmpty());

        // During an example the save says so first, then saves.
        LatticeView.LatticeExample = true;
        EnsureForm(LatticeOptionsWindow);
        LatticeOptionsWindow->LokaleEinstellungenClick();
        QTRY_VERIFY(!LatticeOptionsWindow);
        QCOMPARE(graphIniBytes(), defaultGitter());
        QCOMPARE(LatticeView.ObjectColor1, DefaultObjectColor1);
        QCOMPARE(LatticeView.FrameStyle, uint8_t(3));
        EnsureForm(LatticeOptionsWindow);
        LatticeOptionsWindow->Btn_SpeichernClick();
        QTRY_VERIFY(!LatticeOptionsWindow);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].contains(QStringLiteral("You are working with a 3-D example.")));
    }

    // The selector lists the points of each cell with their numbers and raw table values.
    void selectorPointList() {
        EnsureForm(SpaceGridStructuresWindow);
        QCOMPARE(SpaceGridStructuresWindow->ListBox1->count(), LatticeKindCount);
        QCOMPARE(SpaceGridStructuresWindow->ListBox1->currentRow(), 0);
        QStringList items = Items(SpaceGridStructuresWindow->ListBox2);
        QCOMPARE(items.size(), 2 + 14);
        QCOMPARE(items[0], QStringLiteral("Points\tX\tY\tZ"));
        QCOMPARE(items[1], QString());
        QVERIFY(items.last().startsWith(QStringLiteral("Point 13:\t")));
        SpaceGridStructuresWindow->ListBox1->setCurrentRow(1);
        items = Items(SpaceGridStructuresWindow->ListBox2);
        QCOMPARE(items[2], QStringLiteral("Point 0:\t-0.436\t-0.364\t-0.729"));
        SpaceGridStructuresWindow->ListBox1->setCurrentRow(2);
        items = Items(SpaceGridStructuresWindow->ListBox2);
        QCOMPARE(items.size(), 2 + 9);
        QCOMPARE(items.last(), QStringLiteral("Point 8:\t0.000\t0.000\t0.000"));
        SpaceGridStructuresWindow->ListBox1->setCurrentRow(3);
        QCOMPARE(SpaceGridStructuresWindow->ListBox2->count(), 2 + 8);
        QVERIFY(LatticeEdges.empty());
        SpaceGridStructuresWindow->Close();
        QTRY_VERIFY(!SpaceGridStructuresWindow);
    }

    // Each lattice opened from the selector: its first picture, a few turns and zoom steps, every picture
    // format saved and read back, closed with the timer idle and nothing left behind.
    void viewerRun_data() {
        QTest::addColumn<int>("kind");
        for (int k = 0; k < LatticeKindCount; ++k)
            QTest::newRow(LatticeNames[k]) << k;
    }
    void viewerRun() {
        QFETCH(int, kind);
        EnsureForm(SpaceGridStructuresWindow);
        SpaceGridStructuresWindow->ListBox1->setCurrentRow(kind);
        SpaceGridStructuresWindow->Chb_Text->setChecked(true);
        bool ran = false;
        WhileViewerOpen([&] {
            ran = true;
            TLatticeControlsWindow* v = LatticeControlsWindow;
            QVERIFY(LatticeViewWindow);
            QVERIFY(!v->ViewTimer->isActive()); // nothing moves, nothing runs
            QCOMPARE(int(LatticeEdges.size()), int(LatticeCellPoints(kind).size()) + 1);
            // The first picture: navy background, white point circles.
            const QImage& picture = v->SavedPicture->Image();
            QVERIFY(!picture.isNull());
            QCOMPARE(QColor(picture.pixel(2, 2)), toQColor(DefaultBackgroundColor));
            int sx, sy;
            QVERIFY(ProjectPoint(LatticeEdges[0].x1, LatticeEdges[0].y1, LatticeEdges[0].z1, sx, sy));
            QCOMPARE(QColor(picture.pixel(sx, sy)), QColor(Qt::white));

            const double x0 = LatticeEdges[0].x1;
            v->BitBtn[ViewTurnXPlus]->pressed();
            QVERIFY(v->ViewTimer->isActive());
            QTest::qWait(50);
            v->BitBtn[ViewTurnXPlus]->released();
            QVERIFY(!v->ViewTimer->isActive());
            QVERIFY(LatticeEdges[0].x1 != x0);
            for (int i = 0; i < 5; ++i) {
                v->ActionButtonDown(ViewZoomIn);
                v->ActionButtonUp(ViewZoomIn);
            }
            QVERIFY(!v->ViewTimer->isActive());
            QVERIFY(v->SavedPicture->Image() != QImage());

            for (const auto& [filter, suffix] : {std::pair{1, "bmp"}, {2, "gif"}, {3, "jpg"}, {4, "wmf"}}) {
                const QString name = QDir(dir.path()).filePath(QStringLiteral("cell%1.%2").arg(kind).arg(suffix));
                TLatticeControlsWindow::SaveDialogHook = [&](int& index) {
                    index = filter;
                    return name;
                };
                v->Speichern1Click();
                QVERIFY2(QFileInfo::exists(name), qPrintable(name));
                if (filter != 4) {
                    const QImage back = QImageReader(name).read();
                    QCOMPARE(back.size(), v->SavedPicture->Image().size());
                    if (filter == 1) QCOMPARE(back.convertToFormat(QImage::Format_RGB32), v->SavedPicture->Image());
                }
            }
            // A name without an extension gets the filter's.
            const QString plain = QDir(dir.path()).filePath(QStringLiteral("cellgui%1").arg(kind));
            TLatticeControlsWindow::SaveDialogHook = [&](int& index) {
                index = 1;
                return plain;
            };
            v->Speichern1Click();
            QVERIFY(!QFileInfo::exists(plain));
            QCOMPARE(QImageReader(plain + QStringLiteral(".bmp")).format(), QByteArray("bmp"));
            // "Origin" builds the starting picture again.
            v->Button1->click();
            QCOMPARE(LatticeEdges[0].x1, LatticeCellPoints(kind)[0].x * LatticeKindFactor(kind) * ViewScaleStart);
        });
        SpaceGridStructuresWindow->Btn_GraphClick();
        QVERIFY(ran);
        QVERIFY(!LatticeControlsWindow);
        QVERIFY(messages.isEmpty());
        QVERIFY(LatticeEdges.empty());
        QVERIFY(FrameEdges.empty());
        QCOMPARE(ScaleAxisEdges[0].x1, 0.0);
        TLatticeControlsWindow::SaveDialogHook = nullptr;
        SpaceGridStructuresWindow->Close();
        QTRY_VERIFY(!SpaceGridStructuresWindow);
        QTRY_VERIFY(!LatticeViewWindow);
    }

    // A picture that cannot be written says so once; an existing file is asked about first.
    void saveFailureAndOverwrite() {
        EnsureForm(SpaceGridStructuresWindow);
        WhileViewerOpen([&] {
            const QString name = QDir(dir.path()).filePath(QStringLiteral("taken.bmp"));
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
            f.close();
            TLatticeControlsWindow::SaveDialogHook = [&](int& index) {
                index = 1;
                return name;
            };
            // The box's first button is Yes: overwritten.
            LatticeControlsWindow->Speichern1Click();
            QCOMPARE(messages.size(), 1);
            QVERIFY(messages[0].contains(QStringLiteral("already exists")));
            QVERIFY(QFileInfo(name).size() > 3);
            TLatticeControlsWindow::SaveDialogHook = [&](int& index) {
                index = 3;
                return QDir(dir.path()).filePath(QStringLiteral("no/such/folder/cell.jpg"));
            };
            LatticeControlsWindow->Speichern1Click();
            QCOMPARE(messages.size(), 2);
            QVERIFY(messages[1].contains(QStringLiteral("could not be written")));
        });
        SpaceGridStructuresWindow->Btn_GraphClick();
        TLatticeControlsWindow::SaveDialogHook = nullptr;
        SpaceGridStructuresWindow->Close();
        QTRY_VERIFY(!SpaceGridStructuresWindow);
    }

    // Damaged colour keys fall back to their defaults and the viewer opens; the captions follow the
    // options; the simulation example turns by itself; the far zoom and the shift through the eye draw
    // nothing wild.
    void viewerOptionsAndExamples() {
        writeGraphIni("[Gitter]\r\nHA=0\r\nScal=1\r\nRahmenart=x\r\nRahmenColor=\r\nSkalColor=abc\r\n"
                      "HintergrundColor=\r\nTextshow=1\r\n");
        EnsureForm(SpaceGridStructuresWindow);
        QString caption;
        WhileViewerOpen([&] {
            caption = LatticeViewWindow->windowTitle();
            QCOMPARE(LatticeView.BackgroundColor, DefaultBackgroundColor);
            QCOMPARE(LatticeView.ScaleColor, DefaultScaleColor);
            QCOMPARE(LatticeView.FrameStyle, DefaultFrameStyle);
            QVERIFY(LatticeControlsWindow->Chb_Text->isVisible());
            // Zoom far in and shift the model through the eye: every picture stays sane.
            for (int i = 0; i < 600; ++i)
                LatticeControlsWindow->ActionButtonDown(ViewZoomIn), LatticeControlsWindow->ActionButtonUp(ViewZoomIn);
            QCOMPARE(ZoomStepCount, 500.0);
            for (int i = 0; i < 400; ++i)
                LatticeControlsWindow->ActionButtonDown(ViewShiftNear),
                    LatticeControlsWindow->ActionButtonUp(ViewShiftNear);
            QVERIFY(!LatticeControlsWindow->SavedPicture->Image().isNull());
        });
        SpaceGridStructuresWindow->Btn_GraphClick();
        QVERIFY(messages.isEmpty());
        QCOMPARE(caption, QStringLiteral("3D - Graphics  Space grid structures   -2.000 <= X, Y, Z <= 2.000    "
                                         "1 unit = 0.100"));

        // "Example 2": the primitive tetragonal cell, and its points in the list.
        SpaceGridStructuresWindow->ListBox1->setCurrentRow(12);
        const QStringList tetragonal = Items(SpaceGridStructuresWindow->ListBox2);
        SpaceGridStructuresWindow->ListBox1->setCurrentRow(4);
        WhileViewerOpen([] {});
        SpaceGridStructuresWindow->Beispiel31->trigger();
        QCOMPARE(SpaceGridStructuresWindow->ListBox1->currentRow(), 12);
        QCOMPARE(Items(SpaceGridStructuresWindow->ListBox2), tetragonal);
        QVERIFY(!LatticeView.LatticeExample);

        // The simulation example turns by itself until closed.
        bool turning = false;
        WhileViewerOpen([&] {
            turning = LatticeControlsWindow->ViewTimer->isActive() && ViewAction == ViewTurnZPlus && AnimationOn;
            QCOMPARE(LatticeControlsWindow->Scr_Winkel->value(), 5);
            LatticeControlsWindow->Btn_SimClick(); // "Simul. stop"
            QVERIFY(!LatticeControlsWindow->ViewTimer->isActive());
        });
        SpaceGridStructuresWindow->GraphAutosimulation1->trigger();
        QVERIFY(turning);
        QVERIFY(!LatticeView.LatticeAutoStart);

        // Layout 8 shows no frame at all.
        uint8_t style = 9;
        WhileViewerOpen([&] { style = LatticeView.FrameStyle; });
        SpaceGridStructuresWindow->GraphLayout[7]->trigger();
        QCOMPARE(style, uint8_t(0));
        QCOMPARE(SpaceGridStructuresWindow->PresetLayout, uint8_t(0));
        SpaceGridStructuresWindow->Close();
        QTRY_VERIFY(!SpaceGridStructuresWindow);
    }

    // After an example the list, the point table, the picture and "Graph" show the same lattice.
    void examplesShowOneLattice_data() {
        QTest::addColumn<int>("example"); // the menu item, as ordered below
        QTest::addColumn<int>("kind");
        QTest::newRow("Example 1") << 0 << 1;
        QTest::newRow("Example 2") << 1 << 12;
        QTest::newRow("Graph - Simulation") << 2 << 1;
        QTest::newRow("Graph - Layout 1") << 3 << 1;
    }
    void examplesShowOneLattice() {
        QFETCH(int, example);
        QFETCH(int, kind);
        EnsureForm(SpaceGridStructuresWindow);
        const auto closeSelector = qScopeGuard([] {
            if (SpaceGridStructuresWindow) SpaceGridStructuresWindow->Close();
            // A window still open here is found by the next row's EnsureForm.
            (void)QTest::qWaitFor([] { return !SpaceGridStructuresWindow; });
        });
        SpaceGridStructuresWindow->ListBox1->setCurrentRow(kind);
        const QStringList examplePoints = Items(SpaceGridStructuresWindow->ListBox2);
        SpaceGridStructuresWindow->ListBox1->setCurrentRow(9); // body centred orthorhombic
        QVERIFY(Items(SpaceGridStructuresWindow->ListBox2) != examplePoints);

        QAction* const items[] = {SpaceGridStructuresWindow->BeispielGraph, SpaceGridStructuresWindow->Beispiel31,
                                  SpaceGridStructuresWindow->GraphAutosimulation1,
                                  SpaceGridStructuresWindow->GraphLayout[0]};
        int picturePoints = -1;
        int listedPoints = -1;
        WhileViewerOpen([&] {
            picturePoints = int(LatticeEdges.size()) - 1; // one spare element after the points
            listedPoints = SpaceGridStructuresWindow->ListBox2->count() - 2;
        });
        items[example]->trigger();
        QCOMPARE(picturePoints, listedPoints);
        QCOMPARE(SpaceGridStructuresWindow->ListBox1->currentRow(), kind);
        QCOMPARE(Items(SpaceGridStructuresWindow->ListBox2), examplePoints);

        // "Graph" afterwards draws the lattice the list and the table show.
        WhileViewerOpen([&] { picturePoints = int(LatticeEdges.size()) - 1; });
        SpaceGridStructuresWindow->Btn_GraphClick();
        QCOMPARE(picturePoints, examplePoints.size() - 2);
    }

    // A rotation clicked in animation mode runs on after the release, until "Simul. stop".
    void latchedRotation() {
        EnsureForm(SpaceGridStructuresWindow);
        WhileViewerOpen([] {
            LatticeControlsWindow->Btn_SimClick();
            QCOMPARE(LatticeControlsWindow->Lbl_Stat->text(), QStringLiteral("ready"));
            LatticeControlsWindow->ActionButtonDown(ViewTurnYPlus);
            LatticeControlsWindow->ActionButtonUp(ViewTurnYPlus);
            QCOMPARE(LatticeControlsWindow->Lbl_Stat->text(), QStringLiteral("active"));
            QVERIFY(LatticeControlsWindow->ViewTimer->isActive());
            // A shift replaces it and stops on release.
            LatticeControlsWindow->ActionButtonDown(ViewShiftLeft);
            LatticeControlsWindow->ActionButtonUp(ViewShiftLeft);
            QVERIFY(!LatticeControlsWindow->ViewTimer->isActive());
            LatticeControlsWindow->ActionButtonDown(ViewTurnYPlus);
            LatticeControlsWindow->ActionButtonUp(ViewTurnYPlus);
            QVERIFY(LatticeControlsWindow->ViewTimer->isActive());
            LatticeControlsWindow->Btn_SimClick();
            QVERIFY(!LatticeControlsWindow->ViewTimer->isActive());
            QCOMPARE(LatticeControlsWindow->Btn_Sim->text(), QStringLiteral("Simul. start"));
        });
        SpaceGridStructuresWindow->Btn_GraphClick();
        SpaceGridStructuresWindow->Close();
        QTRY_VERIFY(!SpaceGridStructuresWindow);
    }

    // GIF keeps every pixel of a picture of few colours; the metafile is a placeable one with one bitmap.
    void pictureFormats() {
        QImage image(37, 11, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x % 8) * 32, (y % 4) * 64, x == y ? 255 : 0));
        const QByteArray gif = EncodeGif(image);
        QVERIFY(gif.startsWith("GIF8"));
        QBuffer buffer(const_cast<QByteArray*>(&gif));
        QCOMPARE(QImageReader(&buffer).read().convertToFormat(QImage::Format_RGB32), image);

        const QByteArray wmf = EncodeWmf(image);
        QCOMPARE(qFromLittleEndian<quint32>(wmf.constData()), WmfPlaceableKey);
        quint16 checksum = 0;
        for (int i = 0; i < 10; ++i)
            checksum ^= qFromLittleEndian<quint16>(wmf.constData() + 2 * i);
        QCOMPARE(qFromLittleEndian<quint16>(wmf.constData() + 20), checksum);
        // Walk the records: each size in words, the last one the end of file.
        qint64 at = WmfPlaceableHeaderSize + WmfHeaderSize;
        QCOMPARE(qFromLittleEndian<quint32>(wmf.constData() + WmfPlaceableHeaderSize + 6) * 2,
                 quint32(wmf.size() - WmfPlaceableHeaderSize));
        QList<quint16> functions;
        while (at + 6 <= wmf.size()) {
            const quint32 words = qFromLittleEndian<quint32>(wmf.constData() + at);
            functions << qFromLittleEndian<quint16>(wmf.constData() + at + 4);
            if (functions.last() == WmfStretchDib) {
                QCOMPARE(qFromLittleEndian<qint32>(wmf.constData() + at + 28 + 4), 37);
                QCOMPARE(qFromLittleEndian<qint32>(wmf.constData() + at + 28 + 8), 11);
            }
            QVERIFY(words >= 3);
            at += qint64(words) * 2;
        }
        QCOMPARE(at, qint64(wmf.size()));
        QCOMPARE(functions.last(), WmfEndOfFile);
        QVERIFY(functions.contains(WmfStretchDib));
        QVERIFY(EncodeGif(QImage()).isEmpty());
        QVERIFY(EncodeWmf(QImage()).isEmpty());
    }
};

QTEST_MAIN(tst_lattice)
#include "tst_lattice.moc"
