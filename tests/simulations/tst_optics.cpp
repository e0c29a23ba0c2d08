// The lens, concave-mirror, slit-diffraction and Planck radiation windows: the image construction against the lens
// equation, the positions of minima and maxima against the grating equation, the intensity pattern, the
// windows' value labels and result memo, and opening and closing.
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <utility>

#include "../PictureTextCheck.h"
#include "../WheelNotch.h"
#include "PicturePoint.h"
#include "frame/MessageWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_numbers.h"
#include "painter/ScenePainter.h"
#include "simulations/optics/ConcaveMirror.h"
#include "simulations/optics/ConvexLens.h"
#include "simulations/optics/DivergentLens.h"
#include "simulations/optics/LensOptics.h"
#include "simulations/optics/PlanckRadiation.h"
#include "simulations/optics/SlitDiffraction.h"
#include "simulations/optics/SlitDiffractionWindow.h"

class tst_optics : public QObject {
    Q_OBJECT

    static QStringList MemoRows(const TSlitDiffractionWindow* form) { return form->Memo1->toPlainText().split(u'\n'); }
    // Every result row stands whole in the memo, beside its scroll bar.
    static bool RowsFit(const TSlitDiffractionWindow* form) {
        const QFontMetrics metrics(form->Memo1->font());
        for (const QString& row : MemoRows(form))
            if (metrics.horizontalAdvance(row) >= form->Memo1->viewport()->width()) {
                qWarning() << row << "is wider than the memo";
                return false;
            }
        return true;
    }

    // Something is drawn at the world point of a lens window's picture, or one pixel beside it: a line in
    // black or in a ray's colour, or an arrowhead.
    static bool Drawn(const PaintBox* box, double x, double y) {
        for (const double dx : {-ScaleX, 0.0, ScaleX}) {
            const TColor c = At(box, x + dx, y, QPoint(12, 1));
            if (c == clBlack || c == clRed || c == clBlue || c == clGreen) return true;
        }
        return false;
    }

    // The Planck window's surface of T1 over the range slider's position, as Calculate draws it.
    static QImage PlanckSurface(const QString& t1, int range) {
        EnsureForm(PlanckRadiationWindow);
        PlanckRadiationWindow->ScrollBar1->setValue(range);
        PlanckRadiationWindow->Ed_1->setText(t1);
        PlanckRadiationWindow->Btn_Ebene_Berechnen->click();
        DrawSimulation(PlanckRadiationWindow->Paintbox2);
        return PlanckRadiationWindow->Paintbox2->Picture();
    }

private slots:
    void initTestCase() {
        ProgramDir = QStringLiteral(QUARVELO_PROGRAM_DIR);
        DecimalComma = false;
    }
    void cleanup() {
        for (QWidget* w : std::initializer_list<QWidget*>{ConvexLensWindow.data(), DivergentLensWindow.data(),
                                                          ConcaveMirrorWindow.data(), SlitDiffractionWindow.data(),
                                                          PlanckRadiationWindow.data()})
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- image construction

    void imageConstruction_data() {
        QTest::addColumn<double>("g");
        QTest::addColumn<double>("G");
        QTest::addColumn<double>("f");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("B");
        QTest::newRow("convex lens start") << 16.0 << 6.0 << 7.0 << 112.0 / 9 << 42.0 / 9;
        QTest::newRow("divergent lens start") << 16.0 << 6.0 << -7.0 << -112.0 / 23 << -42.0 / 23;
        QTest::newRow("concave mirror start") << 15.0 << 6.0 << 8.0 << 120.0 / 7 << 48.0 / 7;
        QTest::newRow("inside the focal length: virtual") << 5.0 << 6.0 << 7.0 << -17.5 << -21.0;
        QTest::newRow("mirror vertex") << 0.0 << 6.0 << 8.0 << 0.0 << -6.0;
        QTest::newRow("twice the focal length") << 14.0 << 3.0 << 7.0 << 14.0 << 3.0;
    }
    void imageConstruction() {
        QFETCH(double, g);
        QFETCH(double, G);
        QFETCH(double, f);
        QFETCH(double, b);
        QFETCH(double, B);
        const TImageConstruction image = ImageConstruction(g, G, f);
        QVERIFY(image.HasImage);
        QVERIFY(std::fabs(image.b - b) < 1e-12);
        QVERIFY(std::fabs(image.B - B) < 1e-12);
        if (g > 0) {
            QVERIFY(std::fabs(1 / f - (1 / g + 1 / image.b)) < 1e-12); // lens equation
            QVERIFY(std::fabs(image.B / G - image.b / g) < 1e-12);     // magnification
        }
    }

    void objectInFocalPlaneHasNoImage() {
        for (const double f : {7.0, 8.0, 19.0})
            QVERIFY(!ImageConstruction(f, 6, f).HasImage);
        QCOMPARE(LensValueText(std::numeric_limits<double>::infinity(), 2), QStringLiteral("∞"));
    }

    // ---- slit diffraction

    void diffractionOrders_data() {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("lambda");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("orderOne");
        QTest::newRow("single slit start") << 200.0 << 100.0 << 600.0 << 20 << "-12.02"
                                           << "1.20";
        QTest::newRow("double slit") << 200.0 << 50.0 << 200.0 << 20 << "-8.01"
                                     << "0.80";
        QTest::newRow("wide angles: nine orders each side") << 200.0 << 10.0 << 1000.0 << 18 << "-412.95"
                                                            << "20.10";
    }
    void diffractionOrders() {
        QFETCH(double, a);
        QFETCH(double, w);
        QFETCH(double, lambda);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, orderOne);
        const QList<TDiffractionOrder> orders = DiffractionOrders(a, w, lambda);
        QCOMPARE(orders.size(), count);
        QCOMPARE(FixedText(orders.first().X, 12, 2, u'.'), first);
        for (const TDiffractionOrder& o : orders) {
            // d sin θ = k λ, with sin θ from the screen position.
            QVERIFY(std::fabs(w * 1000 * o.X / std::hypot(a, o.X) - o.Order * lambda) < 1e-9);
            if (o.Order == 1) QCOMPARE(FixedText(o.X, 12, 2, u'.'), orderOne);
        }
    }

    void intensityZerosAndPeaks() {
        const double a = 200;
        // One slit: zero at every minimum, 8 in the middle.
        for (const TDiffractionOrder& o : DiffractionOrders(a, 100, 600))
            QVERIFY(DiffractionIntensity(1, a, 100, 600, o.X) < 1e-20);
        QCOMPARE(DiffractionIntensity(1, a, 100, 600, 0), 8.0);
        // N slits: N² / 4 at every principal maximum, and N - 2 secondary maxima between two of them.
        for (const int n : {2, 3, 8}) {
            for (const TDiffractionOrder& o : DiffractionOrders(a, 50, 500))
                QVERIFY(std::fabs(DiffractionIntensity(n, a, 50, 500, o.X) - n * n / 4.0) < 1e-6);
            QCOMPARE(DiffractionIntensity(n, a, 50, 500, 0), n * n / 4.0);
        }
        const QList<TDiffractionOrder> orders = DiffractionOrders(a, 50, 500);
        const double x1 = orders[10].X, x2 = orders[11].X; // orders 1 and 2
        int secondary = 0;
        constexpr int Samples = 20000;
        double before = DiffractionIntensity(8, a, 50, 500, x1 + (x2 - x1) / Samples);
        double here = DiffractionIntensity(8, a, 50, 500, x1 + 2 * (x2 - x1) / Samples);
        for (int i = 3; i < Samples; ++i) {
            const double next = DiffractionIntensity(8, a, 50, 500, x1 + i * (x2 - x1) / Samples);
            if (here > before && here > next) ++secondary;
            before = here;
            here = next;
        }
        QCOMPARE(secondary, 6);
    }

    // ---- the windows

    // The values beside the sliders are always the sliders' (the scene writes them, so this also shows that every
    // setting was drawn), the object arrow stands at the slider's g, and the table gives the lens equation's
    // image: moved over each slider's whole range, from the start values and from a setting inside the focal
    // length.
    void lensValuesFollowEverySlider_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("startG");
        QTest::addColumn<int>("startF");
        for (const int window : {21, 22, 23})
            for (const int slider : {1, 2, 3}) {
                QTest::addRow("%d, ScrollBar%d from the start", window, slider) << window << slider << -150 << 80;
                QTest::addRow("%d, ScrollBar%d from inside f", window, slider) << window << slider << -40 << 150;
            }
    }
    void lensValuesFollowEverySlider() {
        QFETCH(int, window);
        QFETCH(int, slider);
        QFETCH(int, startG);
        QFETCH(int, startF);
        TLensForm* form = window == 21   ? static_cast<TLensForm*>(new TConvexLensWindow)
                          : window == 22 ? static_cast<TLensForm*>(new TDivergentLensWindow)
                                         : new TConcaveMirrorWindow;
        std::unique_ptr<TLensForm> owner(form);
        if (window == 21) ConvexLensWindow = static_cast<TConvexLensWindow*>(form);
        if (window == 22) DivergentLensWindow = static_cast<TDivergentLensWindow*>(form);
        if (window == 23) ConcaveMirrorWindow = static_cast<TConcaveMirrorWindow*>(form);
        form->show();
        form->ScrollBar1->setValue(startG);
        form->ScrollBar3->setValue(startF);
        QScrollBar* moved = slider == 1 ? form->ScrollBar1 : slider == 2 ? form->ScrollBar2 : form->ScrollBar3;
        for (int p = moved->minimum(); p <= moved->maximum(); ++p) {
            moved->setValue(p);
            // The quantities the positions stand for, worked out here from the positions.
            const int p1 = form->ScrollBar1->value(), p2 = form->ScrollBar2->value(), p3 = form->ScrollBar3->value();
            const double g = window == 23 ? -p1 / 10.0 : 1 - p1 / 10.0;
            const double G = p2 / 10.0;
            const double f = window == 23 ? p3 / 10.0 : window == 21 ? p3 / 10.0 - 1 : -(p3 / 10.0 - 1);
            const QString at = QStringLiteral("position %1").arg(p);
            QVERIFY2(form->Label9->text() == FixedText(g, 12, 1, u'.'), qPrintable(at));
            QVERIFY2(form->Label10->text() == FixedText(G, 12, 1, u'.'), qPrintable(at));
            QVERIFY2(form->Label2->text() == FixedText(f, 12, 1, u'.'), qPrintable(at));
            // The object arrow at the object's place: drawn there (in black, its head red, or under a ray that
            // runs along it).
            int onArrow = 0;
            for (const double h : {0.25, 0.5, 0.75})
                onArrow += Drawn(form->PaintBox2, -g, h * G);
            QVERIFY2(onArrow >= 2, qPrintable(at));
            const QStringList table = LensTable(form->ObjectHeight(), form->ObjectDistance(), form->FocalLength());
            if (std::fabs(g - f) < 1e-9) {
                QCOMPARE(table[3], QStringLiteral("Image distance b = ∞"));
                continue;
            }
            // 1/f = 1/g + 1/b: negative b for a virtual image.
            const double b = 1 / (1 / f - 1 / g);
            const double B = G * b / g;
            if (g == 0) continue; // the mirror's vertex: b = 0 and B = -G, checked on its own
            const auto shown = [](const QString& row, const QString& caption) {
                return row.startsWith(caption) ? row.mid(caption.size()).toDouble() : std::nan("");
            };
            const double rounding = 0.005 + 1e-9;
            QVERIFY2(std::fabs(shown(table[3], QStringLiteral("Image distance b = ")) - b) <= rounding,
                     qPrintable(at + table[3]));
            QVERIFY2(std::fabs(shown(table[4], QStringLiteral("Image size B = ")) - std::fabs(B)) <= rounding,
                     qPrintable(at + table[4]));
        }
        QVERIFY(LastDrawError().isEmpty());
    }

    // The cases as a user meets them: the convex lens from g = 16 with 100 clicks on g's arrow to 6.0, the
    // concave mirror with g dragged to 5 at f = 8.
    void lensVirtualImageAsTheUserMovesThere() {
        auto* lens = new TConvexLensWindow;
        std::unique_ptr<TConvexLensWindow> ownLens(lens);
        ConvexLensWindow = lens;
        lens->show();
        for (int i = 0; i < 100; ++i)
            lens->ScrollBar1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(lens->Label9->text(), QStringLiteral("6.0"));
        QCOMPARE(LensTable(lens->ObjectHeight(), lens->ObjectDistance(), lens->FocalLength())[3],
                 QStringLiteral("Image distance b = -42.00"));
        ownLens.reset();

        auto* mirror = new TConcaveMirrorWindow;
        std::unique_ptr<TConcaveMirrorWindow> ownMirror(mirror);
        ConcaveMirrorWindow = mirror;
        mirror->show();
        mirror->ScrollBar1->setSliderDown(true);
        for (int p = -150; p <= -50; ++p)
            mirror->ScrollBar1->setSliderPosition(p);
        mirror->ScrollBar1->setSliderDown(false);
        QCOMPARE(mirror->Label9->text(), QStringLiteral("5.0"));
        QCOMPARE(LensTable(mirror->ObjectHeight(), mirror->ObjectDistance(), mirror->FocalLength())[3],
                 QStringLiteral("Image distance b = -13.33"));
    }

    // Where a virtual image lies inside the picture it is drawn upright at b; the convex lens with g = 3, f = 19:
    // b = -57/16 = -3.5625, B = -7.125. Where it lies outside (g = 6, f = 7: b = -42) the picture keeps no image
    // of an earlier setting: the old real image at b = 12.44 is gone.
    void convexLensVirtualImage() {
        auto* lens = new TConvexLensWindow;
        std::unique_ptr<TConvexLensWindow> own(lens);
        ConvexLensWindow = lens;
        lens->show();
        DrawSimulation(lens->PaintBox2);
        QVERIFY(Drawn(lens->PaintBox2, 112.0 / 9, -2)); // the real image at the start
        lens->ScrollBar1->setValue(-50);                // g = 6
        QVERIFY(!Drawn(lens->PaintBox2, 112.0 / 9, -2));
        lens->ScrollBar3->setValue(200); // f = 19
        lens->ScrollBar1->setValue(-20); // g = 3
        QVERIFY(Drawn(lens->PaintBox2, -57.0 / 16, 4));
        QVERIFY(LastDrawError().isEmpty());
    }

    // An object in the focal plane has no image: every slider pair with g = f, none other.
    void focalPlaneHasNoImage_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("convex lens") << 21;
        QTest::newRow("concave mirror") << 23;
    }
    void focalPlaneHasNoImage() {
        QFETCH(int, window);
        std::unique_ptr<TLensForm> form(window == 21 ? static_cast<TLensForm*>(new TConvexLensWindow)
                                                     : new TConcaveMirrorWindow);
        // Only the values matter here, not the pictures.
        const QSignalBlocker quiet1(form->ScrollBar1), quiet3(form->ScrollBar3);
        int withoutImage = 0;
        for (int p3 = form->ScrollBar3->minimum(); p3 <= form->ScrollBar3->maximum(); ++p3) {
            form->ScrollBar3->setValue(p3);
            for (int p1 = form->ScrollBar1->minimum(); p1 <= form->ScrollBar1->maximum(); ++p1) {
                form->ScrollBar1->setValue(p1);
                // g and f in tenths: 1 - p1 / 10 and p3 / 10 - 1 for the lens, -p1 / 10 and p3 / 10 for the mirror.
                const int g = window == 21 ? 10 - p1 : -p1;
                const int f = window == 21 ? p3 - 10 : p3;
                const TImageConstruction image =
                    ImageConstruction(form->ObjectDistance(), form->ObjectHeight(), form->FocalLength());
                QCOMPARE(image.HasImage, g != f);
                withoutImage += !image.HasImage;
            }
        }
        QCOMPARE(withoutImage, 181);
    }

    // Marks that do not belong: a column of yellow right of the divergent lens, between its concave face and the
    // body's edge (x = 1.3 .. 2 at heights where the face lies left of that, -5 .. 5); a second focal point
    // behind the concave mirror.
    void noStrayMarks() {
        auto* lens = new TDivergentLensWindow;
        std::unique_ptr<TDivergentLensWindow> ownLens(lens);
        DivergentLensWindow = lens;
        lens->show();
        DrawSimulation(lens->PaintBox2);
        const QPoint offset(12, 1);
        for (double y = -5; y <= 5; y += 0.5)
            for (double x = 1.3; x <= 2.0 + ScaleX; x += ScaleX / 2)
                QVERIFY2(At(lens->PaintBox2, x, y, offset) != clYellow,
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        QCOMPARE(At(lens->PaintBox2, 1, 5, offset), clYellow); // the lens itself
        ownLens.reset();

        auto* mirror = new TConcaveMirrorWindow;
        std::unique_ptr<TConcaveMirrorWindow> ownMirror(mirror);
        ConcaveMirrorWindow = mirror;
        mirror->show();
        DrawSimulation(mirror->PaintBox2);
        // Inside the green disc of radius 3 pixels, off the axis and the ruler's tick: in front of the mirror
        // at x = -8, none behind it at x = 8.
        QCOMPARE(At(mirror->PaintBox2, -8 + ScaleX, ScaleY, offset), clGreen);
        QVERIFY(At(mirror->PaintBox2, 8 + ScaleX, ScaleY, offset) != clGreen);
    }

    void divergentAndMirrorLabels() {
        auto* lens = new TDivergentLensWindow;
        lens->show();
        DrawSimulation(lens->PaintBox2);
        QCOMPARE(lens->Label2->text(), QStringLiteral("-7.0"));
        delete lens;
        auto* mirror = new TConcaveMirrorWindow;
        mirror->show();
        DrawSimulation(mirror->PaintBox2);
        QCOMPARE(mirror->Label9->text(), QStringLiteral("15.0"));
        QCOMPARE(mirror->Label2->text(), QStringLiteral("8.0"));
        // The object at the vertex and in the focal point draw without failing.
        mirror->ScrollBar1->setValue(0);
        DrawSimulation(mirror->PaintBox2);
        mirror->ScrollBar1->setValue(-80);
        DrawSimulation(mirror->PaintBox2);
        QVERIFY(LastDrawError().isEmpty());
    }

    void slitWindowModes() {
        auto* form = new TSlitDiffractionWindow;
        form->show();
        QCOMPARE(form->Label13->text(), QStringLiteral("100 µm"));
        QStringList rows = MemoRows(form);
        QCOMPARE(rows.size(), 20);
        // Each row names its order, and the positions are in cm.
        QCOMPARE(rows[0], QStringLiteral("Minimum -10: -12.02 cm"));
        QCOMPARE(rows[10], QStringLiteral("Minimum 1: 1.20 cm"));
        QVERIFY(RowsFit(form));

        QTest::mouseClick(form->RadioButton2, Qt::LeftButton);
        QCOMPARE(form->ScrollBar1->value(), 200);
        QCOMPARE(form->ScrollBar3->value(), 200);
        QCOMPARE(form->Label5->text(), QStringLiteral("50.0 µm"));
        QCOMPARE(MemoRows(form)[0], QStringLiteral("Maximum -10: -8.01 cm"));
        QCOMPARE(form->ScrollBar1->minimum(), 100);

        QTest::mouseClick(form->RadioButton3, Qt::LeftButton);
        QCOMPARE(form->ScrollBar3->value(), 500);
        QCOMPARE(form->ScrollBar5->value(), 3);
        rows = MemoRows(form);
        form->ScrollBar5->setValue(8);
        QCOMPARE(form->Label7->text(), QStringLiteral("8"));
        QCOMPARE(MemoRows(form), rows);

        QTest::mouseClick(form->RadioButton1, Qt::LeftButton);
        QCOMPARE(form->ScrollBar1->minimum(), 20);
        QCOMPARE(form->ScrollBar3->minimum(), 100);
        form->ScrollBar2->setValue(10);
        form->ScrollBar3->setValue(1000);
        QCOMPARE(MemoRows(form).size(), 18);
        QVERIFY(RowsFit(form)); // the widest positions, -412.95 cm

        QVERIFY(SlitFunctionHidden);
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
        QVERIFY(!SlitFunctionHidden);
        QVERIFY(form->CheckBox2->isVisible());
        QVERIFY(LastDrawError().isEmpty());
    }

    // What the window shows belongs to the inputs shown, however they were set: a mode chosen without a click (a
    // key, a program, a fresh window given the inputs) sets its start values and rows as a click does, "Show
    // function" switches the picture however it was turned, and a press on the mode already chosen keeps the
    // sliders. The memo's maxima are those of the grating equation d sin θ = k λ at x = a tan θ.
    void slitWindowFollowsItsInputsHoweverSet() {
        auto* form = new TSlitDiffractionWindow;
        SlitDiffractionWindow = form;
        form->show();
        form->RadioButton3->setChecked(true);
        QCOMPARE(form->ScrollBar1->value(), 200);
        QCOMPARE(form->ScrollBar3->value(), 500);
        QCOMPARE(form->ScrollBar1->minimum(), 100);
        QCOMPARE(form->Label5->text(), QStringLiteral("50.0 µm"));
        QCOMPARE(form->Label14->text(), QStringLiteral("500 nm"));
        QVERIFY(form->ScrollBar5->isVisible() && !form->ScrollBar2->isVisible());
        const auto maximum = [](int k, double a, double d, double lambda) {
            const double sine = k * lambda * 1e-9 / (d * 1e-6);
            return QStringLiteral("Maximum %1: %2 cm").arg(k).arg(a * sine / std::sqrt(1 - sine * sine), 0, 'f', 2);
        };
        QStringList rows = MemoRows(form);
        QCOMPARE(rows.size(), 20);
        QCOMPARE(rows.first(), maximum(-10, 200, 50, 500)); // -20.10 cm
        QCOMPARE(rows.last(), maximum(10, 200, 50, 500));

        form->ScrollBar5->setValue(6);
        QCOMPARE(form->Label7->text(), QStringLiteral("6"));
        form->ScrollBar3->setValue(640);
        QTest::mouseClick(form->RadioButton3, Qt::LeftButton, {}, QPoint(4, form->RadioButton3->height() / 2));
        QCOMPARE(form->ScrollBar5->value(), 6);
        QCOMPARE(form->ScrollBar3->value(), 640);
        QCOMPARE(MemoRows(form).first(), maximum(-10, 200, 50, 640));

        form->CheckBox1->setChecked(true);
        QVERIFY(!SlitFunctionHidden);
        QVERIFY(form->CheckBox2->isVisible());
        form->CheckBox1->setChecked(false);
        QVERIFY(SlitFunctionHidden);
        QVERIFY(!form->CheckBox2->isVisible());

        form->RadioButton1->setChecked(true);
        QCOMPARE(form->ScrollBar1->minimum(), 20);
        QCOMPARE(form->ScrollBar5->value(), 3);
        QVERIFY(form->ScrollBar2->isVisible() && !form->ScrollBar5->isVisible());
        QVERIFY(MemoRows(form).first().startsWith(QStringLiteral("Minimum -10: ")));
        QVERIFY(LastDrawError().isEmpty());
    }

    // The graph holds the intensity at every setting: the highest maximum (8 for one slit, N² / 4 for N slits)
    // stands in the upper half of the intensity axis and under its top, the axis reaches one grid step below zero
    // at most, and every principal maximum inside the plot (the central one of one slit; x = 0 and the orders
    // sin θ = i λ / d of N slits) is drawn at its height within a pixel, however narrow it is. Every slit count,
    // at the start values, at the ends of the other sliders, at random settings and at cases once lost between
    // the sampled columns.
    void slitGraphKeepsEveryMaximum_data() {
        QTest::addColumn<int>("slits");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("w"); // slit width in µm, or the spacing slider's position (tenths of a µm)
        QTest::addColumn<int>("lambda");
        std::mt19937 random(67);
        for (int n = 1; n <= 8; ++n) {
            const int aLeast = n == 1 ? 20 : 100, lambdaLeast = n == 1 ? 100 : 200;
            const int startLambda = n == 1 ? 600 : n == 2 ? 200 : 500;
            QTest::addRow("%d slits, start", n) << n << 200 << (n == 1 ? 100 : 500) << startLambda;
            QTest::addRow("%d slits, near, wide slits, short waves", n) << n << aLeast << 1000 << lambdaLeast;
            QTest::addRow("%d slits, far, narrow slits, long waves", n) << n << 500 << 10 << 1000;
            QTest::addRow("%d slits, far, wide slits, short waves", n) << n << 500 << 1000 << lambdaLeast;
            constexpr int RandomSettings = 4;
            for (int k = 0; k < RandomSettings; ++k) {
                const int a = std::uniform_int_distribution(aLeast, 500)(random);
                const int w = std::uniform_int_distribution(10, 1000)(random);
                const int lambda = std::uniform_int_distribution(lambdaLeast, 1000)(random);
                QTest::addRow("%d slits, a %d, w %d, lambda %d", n, a, w, lambda) << n << a << w << lambda;
            }
        }
        QTest::newRow("5 slits, 20 of 41 maxima lost") << 5 << 100 << 406 << 200;
        QTest::newRow("1 slit, a flat line") << 1 << 20 << 678 << 853;
        QTest::newRow("1 slit, central maximum low") << 1 << 500 << 1000 << 249;
    }
    void slitGraphKeepsEveryMaximum() {
        QFETCH(int, slits);
        QFETCH(int, a);
        QFETCH(int, w);
        QFETCH(int, lambda);
        auto* form = new TSlitDiffractionWindow;
        std::unique_ptr<TSlitDiffractionWindow> owner(form);
        SlitDiffractionWindow = form;
        form->show();
        (slits == 1 ? form->RadioButton1 : slits == 2 ? form->RadioButton2 : form->RadioButton3)->click();
        if (slits > 2) form->ScrollBar5->setValue(slits);
        form->CheckBox1->click();
        form->ScrollBar1->setValue(a);
        (slits == 1 ? form->ScrollBar2 : form->ScrollBar4)->setValue(w);
        form->ScrollBar3->setValue(lambda);
        QVERIFY(LastDrawError().isEmpty());

        const double peak = slits == 1 ? 8.0 : slits * slits / 4.0;
        const QString at = QStringLiteral("axis %1 .. %2").arg(YU).arg(YO);
        QVERIFY2(peak < YO && peak >= (YU + YO) / 2, qPrintable(at));
        QVERIFY2(YU < 0 && -YU <= (YO - YU) / 10 + 1e-9, qPrintable(at));

        // The plot: 334 x 271 pixels at (30, 30).
        constexpr int Left = 30, Top = 30, Width = 334;
        const auto row = [&](double value) { return Top + int(std::nearbyint((YO - value) / ScaleY)); };
        const int peakRow = row(peak), axisRow = row(0);
        QVERIFY2(peakRow > Top, qPrintable(at));
        const QImage picture = form->PaintBox2->Picture();
        // The curve is blue; the y axis is laid over it, so a peak at x = 0 shows beside it.
        const auto blue = [&](int x, int y) {
            const QRgb p = picture.pixel(x, y);
            return qBlue(p) >= 0x80 && qRed(p) < 0x40 && qGreen(p) < 0x40;
        };
        // The principal maxima: x = 0, and for N slits the orders sin θ = i λ / d, x = a tan θ.
        const double d = slits == 1 ? w : w / 10.0;
        QList<double> maxima{0};
        for (int i = 1; slits > 1 && i * lambda < d * 1000; ++i) {
            const double sinTheta = i * lambda / (d * 1000);
            maxima << a * sinTheta / std::sqrt(1 - sinTheta * sinTheta);
            maxima << -maxima.back();
        }
        int checked = 0;
        for (const double x : maxima) {
            if (x < XL || x > XL + Width * ScaleX) continue;
            const int col = Left + int(std::nearbyint((x - XL) / ScaleX));
            ++checked;
            // The highest blue pixel in the maximum's column or beside it.
            int top = axisRow;
            for (int y = Top + 1; y < axisRow && top == axisRow; ++y)
                for (int c = std::max(Left, col - 1); c <= std::min(Left + Width, col + 1); ++c)
                    if (blue(c, y)) {
                        top = y;
                        break;
                    }
            QVERIFY2(std::abs(top - peakRow) <= 1,
                     qPrintable(QStringLiteral("%1: the maximum at x = %2 cm drawn at row %3, its height at row %4")
                                    .arg(at)
                                    .arg(x)
                                    .arg(top)
                                    .arg(peakRow)));
        }
        QVERIFY(checked > 0);
    }

    // ---- Planck radiation

    // At opening: the table of T1 = 2500 K over the whole grid, its Wien wavelength, and the top of the plot
    // 1.1 times the largest value (at 1160 nm, P = 1256.5 W/(m²·nm) by Planck's law with the SI constants),
    // list, hand-over and axis on that one scale.
    void planckOpening() {
        EnsureForm(PlanckRadiationWindow);
        QCOMPARE(PlanckRadiationWindow->windowTitle(), QStringLiteral("Planck radiation formula"));
        QCOMPARE(PlanckRadiationWindow->HelpContext(), 8700);
        QCOMPARE(PlanckRadiationWindow->ListBox1->count(), 10000);
        QVERIFY(PlanckRadiationWindow->ListBox1->item(0)->text().startsWith(QStringLiteral("10\t")));
        QVERIFY(PlanckRadiationWindow->ListBox1->item(9999)->text().startsWith(QStringLiteral("100000\t")));
        const QStringList peakRow = PlanckRadiationWindow->ListBox1->item(115)->text().split(u'\t');
        QCOMPARE(peakRow[0], QStringLiteral("1160"));
        QVERIFY(std::abs(peakRow[1].toDouble() - 1256.54) < 1e-2);
        QCOMPARE(PlanckRadiationWindow->Label9->text(), QStringLiteral("1159.1 nm"));
        QCOMPARE(PlanckRadiationWindow->Label2->text(), QStringLiteral("1159.1 nm"));
        QVERIFY(std::abs(PlanckGridMaximum(2500) - 1256.54) < 1e-2);
        QVERIFY(std::abs(PlanckPeak - 1382.19) < 1e-2);
        QCOMPARE(PlanckRadiationWindow->IntensityUnit->text(), QStringLiteral("P [W/(m²·nm)]"));
        QVERIFY(PlanckRadiationWindow->Ed_2->isHidden());
        QVERIFY(PlanckRadiationWindow->Shapes[0]->isHidden());
        QCOMPARE(PlanckRadiationWindow->Label2->x(), 120);
        DrawSimulation(PlanckRadiationWindow->Paintbox2);
        QVERIFY(LastDrawError().isEmpty());
        QCOMPARE(XR, 5000.0);
        QCOMPARE(YO, PlanckPeak);
    }

    // Every intensity of the list stands whole in the list's width after its tab stop.
    void planckListValuesFit() {
        EnsureForm(PlanckRadiationWindow);
        const QFontMetrics metrics(PlanckRadiationWindow->ListBox1->font());
        int widest = 0;
        for (int i = 0; i < PlanckRadiationWindow->ListBox1->count(); ++i)
            widest = std::max(
                widest, metrics.horizontalAdvance(PlanckRadiationWindow->ListBox1->item(i)->text().section(u'\t', 1)));
        QCOMPARE(PlanckRadiationWindow->ListBox1->item(0)->text(), QStringLiteral("10\t4.28483E-235"));
        // The room inside the frame beside the vertical scroll bar.
        const QListWidget* list = PlanckRadiationWindow->ListBox1;
        const int room = list->width() - 2 * list->frameWidth() - list->verticalScrollBar()->sizeHint().width();
        QVERIFY2(PlanckRadiationWindow->ListBox1->TabStopPixels() + widest < room, qPrintable(QString::number(widest)));
    }

    // Wien's law: the largest value of the grid lies within one step of b / T.
    void planckWien_data() {
        QTest::addColumn<double>("T");
        for (const double t : {200.0, 1000.0, 2500.0, 3000.0, 5772.0, 9999.0})
            QTest::newRow(qPrintable(QString::number(t))) << t;
    }
    void planckWien() {
        QFETCH(double, T);
        const double b = 2.897771955e-3;
        int best = 0;
        for (int i = 1; i < PlanckGridCount; ++i)
            if (PlanckIntensity(PlanckGridWavelength(i), T) > PlanckIntensity(PlanckGridWavelength(best), T)) best = i;
        QVERIFY(std::abs(PlanckGridWavelength(best) - b / T * 1e9) <= PlanckGridStep);
        QVERIFY(std::abs(WienWavelength(T) - b / T * 1e9) < 1e-9);
    }

    // Stefan-Boltzmann: the sum over the grid times the step (nm) is sigma T^4 within 0.2 %.
    void planckTotalExitance_data() {
        QTest::addColumn<double>("T");
        for (const double t : {1000.0, 2500.0, 4500.0, 9999.0})
            QTest::newRow(qPrintable(QString::number(t))) << t;
    }
    void planckTotalExitance() {
        QFETCH(double, T);
        const double sigma = 5.670374419e-8;
        double sum = 0;
        for (int i = 0; i < PlanckGridCount; ++i)
            sum += PlanckIntensity(PlanckGridWavelength(i), T);
        const double expected = sigma * std::pow(T, 4);
        QVERIFY2(std::abs(sum * PlanckGridStep / expected - 1) < 0.002, qPrintable(QString::number(sum)));
    }

    // Where the exponential overflows the value is 0, not a failure, in the table and in the picture.
    void planckOverflowGivesZero() {
        QCOMPARE(PlanckIntensity(10, 200), 0.0);
        QCOMPARE(PlanckIntensity(1, 200), 0.0);
        EnsureForm(PlanckRadiationWindow);
        PlanckRadiationWindow->Ed_1->SetText(QStringLiteral("200"));
        PlanckRadiationWindow->Btn_Ebene_Berechnen->click();
        QCOMPARE(PlanckRadiationWindow->ListBox1->item(0)->text(), QStringLiteral("10\t0"));
        QVERIFY(LastDrawError().isEmpty());
        QVERIFY(PlanckPeak > 0);
    }

    // Leaving an edit: below 200 gives 200, above 9999 gives 2500, no number gives the last valid one back;
    // "&Calculate" never fails on an edit.
    void planckEdits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("too cold") << "150"
                                  << "200";
        QTest::newRow("too hot") << "12000"
                                 << "2500";
        QTest::newRow("in range") << "5800"
                                  << "5800";
        QTest::newRow("blank") << "     "
                               << "3000";
        QTest::newRow("empty") << ""
                               << "3000";
    }
    void planckEdits() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        EnsureForm(PlanckRadiationWindow);
        PlanckRadiationWindow->Ed_2->setText(typed);
        PlanckRadiationWindow->Ed_1Exit(PlanckRadiationWindow->Ed_2);
        QCOMPARE(PlanckRadiationWindow->Ed_2->text().trimmed(), kept);
        PlanckRadiationWindow->Ed_1->setText(typed);
        PlanckRadiationWindow->Btn_Ebene_Berechnen->click();
        QCOMPARE(PlanckRadiationWindow->ListBox1->count(), 10000);
        QVERIFY(!PlanckRadiationWindow->Ed_1->text().trimmed().isEmpty());
        QVERIFY(PlanckRadiationWindow->Temperature(0) >= 200 && PlanckRadiationWindow->Temperature(0) <= 9999);
    }

    // What a field cannot hold is refused with one message, which names the temperatures the window takes, not
    // the places of the field; the field keeps its temperature. Within the places the window replaces as above.
    void planckRefusalNamesTheWindowsRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("1e308") << "1e308";
        QTest::newRow("negative") << "-5";
        QTest::newRow("decimals") << "12.5";
    }
    void planckRefusalNamesTheWindowsRange() {
        QFETCH(QString, typed);
        EnsureForm(PlanckRadiationWindow);
        QStringList messages;
        const auto answer = std::exchange(MessageBoxHook, [&messages](QMessageBox& box) -> QAbstractButton* {
            messages << box.text();
            return nullptr;
        });
        TMaskEdit* edit = PlanckRadiationWindow->Ed_1;
        edit->SetText(QStringLiteral("3000"));
        edit->setText(typed);
        const bool taken = NormalizeOnExit(edit);
        MessageBoxHook = answer;
        QVERIFY(!taken);
        QCOMPARE(messages, QStringList{QStringLiteral("Enter a whole number from 200 to 9999.")});
        QCOMPARE(edit->text().trimmed(), QStringLiteral("3000"));
    }

    // Line mode: the top follows the hottest temperature, the list stays; the range widens the axis.
    void planckModesAndRange() {
        EnsureForm(PlanckRadiationWindow);
        const QString row = PlanckRadiationWindow->ListBox1->item(500)->text();
        PlanckRadiationWindow->RadioButton2->setChecked(true);
        QVERIFY(!PlanckRadiationWindow->Ed_5->isHidden());
        QVERIFY(!PlanckRadiationWindow->Shapes[0]->isHidden());
        QCOMPARE(PlanckRadiationWindow->Label2->x(), 144);
        QVERIFY(std::abs(PlanckPeak - 1.1 * PlanckGridMaximum(4500)) < 1e-9);
        QVERIFY(std::abs(PlanckPeak - 26115) < 1);
        QCOMPARE(PlanckRadiationWindow->ListBox1->count(), 10000);
        QCOMPARE(PlanckRadiationWindow->ListBox1->item(500)->text(), row);
        PlanckRadiationWindow->ScrollBar1->setValue(25);
        QCOMPARE(PlanckRange, 25);
        QCOMPARE(XR, 55000.0);
        PlanckRadiationWindow->RadioButton1->setChecked(true);
        QVERIFY(std::abs(PlanckPeak - 1382.19) < 1e-2);
        QVERIFY(LastDrawError().isEmpty());
    }

    // The wavelengths and the table wait for Calculate and belong to the temperatures alone: choosing the line mode
    // or moving the range keeps them.
    void planckWaitingResultsKept_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("Line (T1-T5)") << "line";
        QTest::newRow("range") << "range";
    }
    void planckWaitingResultsKept() {
        QFETCH(QString, change);
        EnsureForm(PlanckRadiationWindow);
        TPlanckRadiationWindow* form = PlanckRadiationWindow;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const auto waiting = [form] {
            const QListWidgetItem* row = form->ListBox1->item(500);
            QStringList shown{form->Label9->text(), QString::number(form->ListBox1->count()),
                              row ? row->text() : QString()};
            for (QLabel* label : form->WienLabels)
                shown << label->text();
            return shown;
        };
        const QStringList before = waiting();
        QCOMPARE(before.first(), QStringLiteral("1159.1 nm"));
        if (change == QLatin1String("line"))
            QTest::mouseClick(form->RadioButton2, Qt::LeftButton, {}, QPoint(4, form->RadioButton2->height() / 2));
        else
            QTest::mouseClick(form->ScrollBar1, Qt::LeftButton, {},
                              QPoint(form->ScrollBar1->width() - 4, form->ScrollBar1->height() / 2));
        QVERIFY(form->RadioButton2->isChecked() || form->ScrollBar1->value() > 0);
        QCOMPARE(waiting(), before);
    }

    // A temperature typed and not yet taken is taken before a wheel notch moves the range, as a press on the slider
    // takes it: whatever ends the field afterwards, the curve drawn is that of the temperature shown.
    void planckWheelTakesTheTypedTemperature_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void planckWheelTakesTheTypedTemperature() {
        QFETCH(int, key);
        EnsureForm(PlanckRadiationWindow);
        TPlanckRadiationWindow* form = PlanckRadiationWindow;
        TMaskEdit* edit = form->Ed_1;
        QVERIFY(TypedThenWheel(form, edit, QStringLiteral("6000"), form->ScrollBar1));
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(edit->text().trimmed(), QStringLiteral("6000"));
        QCOMPARE(form->Temperature(0), 6000.0);
        QVERIFY(std::abs(PlanckPeak - 1.1 * PlanckGridMaximum(6000)) < 1e-9 * PlanckPeak);
        QCOMPARE(YO, PlanckPeak);
        QCOMPARE(XR, 5000.0 + 2000 * form->ScrollBar1->value());
    }

    // The intensity numbers end left of the y axis (x = 45) at every temperature, five and seven digits
    // included: no dark pixel in the four columns before the axis, below its arrowhead.
    void planckNumbersClearOfTheAxis_data() {
        QTest::addColumn<QString>("t1");
        for (const char* t : {"2500", "5800", "9999"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void planckNumbersClearOfTheAxis() {
        QFETCH(QString, t1);
        EnsureForm(PlanckRadiationWindow);
        PlanckRadiationWindow->Ed_1->setText(t1);
        PlanckRadiationWindow->Btn_Ebene_Berechnen->click();
        const QImage picture = PlanckRadiationWindow->Paintbox2->Picture();
        for (int y = 30; y <= 330; ++y)
            for (int x = 41; x <= 44; ++x) {
                const QRgb p = picture.pixel(x, y);
                QVERIFY2(qRed(p) > 128 || qGreen(p) > 128 || qBlue(p) > 128,
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            }
    }

    // The surface: only visible light (380 .. 750 nm) in colour, violet to red in the order of the spectrum,
    // at every temperature and range; the area left and right of it plain black. Where the visible part of the
    // curve is too low to draw, there is no colour at all.
    void planckSurfaceVisibleColours_data() {
        QTest::addColumn<QString>("t1");
        QTest::addColumn<int>("range");
        for (const char* t : {"200", "1000", "2000", "2500", "4000", "5800", "9999"})
            for (const int range : {0, 25})
                QTest::addRow("%s K, range %d", t, range) << QString::fromLatin1(t) << range;
    }
    void planckSurfaceVisibleColours() {
        QFETCH(QString, t1);
        QFETCH(int, range);
        const QImage picture = PlanckSurface(t1, range);
        QVERIFY(LastDrawError().isEmpty());
        const double T = t1.toDouble();
        // The plot at (45, 25): column x shows the wavelength XL + (x - 45) ScaleX; the Wien line's column is
        // left out (it is dashed aqua).
        const int wienColumn = int(std::nearbyint(45 + (2.897771955e6 / T - XL) / ScaleX));
        const int plotRight = int(std::nearbyint(45 + (XR - XL) / ScaleX));
        const int axisRow = int(std::nearbyint(25 + YO / ScaleY));
        // The colours of light by wavelength: violet to blue, green, orange to red, as hues.
        const struct Band {
            double From, To;
            int HueFrom, HueTo;
        } bands[] = {{380, 450, 220, 300}, {495, 570, 60, 170}, {620, 750, 0, 30}};
        int lastHue = 360;
        bool coloured = false;
        for (int x = 46; x < plotRight; ++x) {
            if (std::abs(x - wienColumn) <= 1) continue;
            const double nm = XL + (x - 45) * ScaleX;
            const bool visible = nm >= 380 - ScaleX && nm <= 750 + ScaleX;
            for (int y = 26; y < axisRow; ++y) {
                const QColor p = QColor::fromRgb(picture.pixel(x, y));
                if (p.hsvSaturation() == 0) continue; // white, the grey grid, black
                QVERIFY2(visible, qPrintable(QStringLiteral("colour at %1 nm").arg(nm)));
                // Violet ... blue ... green ... yellow ... red: the hue falls as the wavelength grows.
                QVERIFY2(p.hsvHue() <= lastHue, qPrintable(QStringLiteral("hue %1 at %2 nm").arg(p.hsvHue()).arg(nm)));
                for (const Band& band : bands)
                    if (nm > band.From + ScaleX && nm < band.To - ScaleX)
                        QVERIFY2(p.hsvHue() >= band.HueFrom && p.hsvHue() <= band.HueTo,
                                 qPrintable(QStringLiteral("hue %1 at %2 nm").arg(p.hsvHue()).arg(nm)));
                lastHue = p.hsvHue();
                coloured = true;
            }
        }
        // Hot enough to glow: the visible part is high enough to show its colours.
        if (T >= 2500) QVERIFY(coloured);
        // Too cool: the visible part is below a pixel.
        if (T <= 1000) QVERIFY(!coloured);
    }

    // The surface's peak stands at the height Planck's law gives at Wien's wavelength, within a pixel, however
    // many nanometres a column spans: nothing of the surface above it, and its column filled from there down.
    void planckSurfaceKeepsItsPeak_data() {
        QTest::addColumn<QString>("t1");
        QTest::addColumn<int>("range");
        // Peaks in the infrared, the red and the ultraviolet (one in the blue-green would read as the Wien line).
        for (const char* t : {"2500", "4000", "8000", "9999"})
            for (const int range : {0, 10, 25})
                QTest::addRow("%s K, range %d", t, range) << QString::fromLatin1(t) << range;
    }
    void planckSurfaceKeepsItsPeak() {
        QFETCH(QString, t1);
        QFETCH(int, range);
        const QImage picture = PlanckSurface(t1, range);
        QVERIFY(LastDrawError().isEmpty());
        const double T = t1.toDouble();
        const double wien = WienWavelength(T);
        // The plot at (45, 25); the Wien line is dashed aqua, the grid grey, the ground white.
        const int wienColumn = int(std::nearbyint(45 + (wien - XL) / ScaleX));
        const int peakRow = int(std::nearbyint(25 + (YO - PlanckIntensity(wien, T)) / ScaleY));
        const int axisRow = int(std::nearbyint(25 + YO / ScaleY));
        const auto surface = [&](int x, int y) {
            const QColor p = QColor::fromRgb(picture.pixel(x, y));
            const bool grey = p.red() == p.green() && p.green() == p.blue() && p.red() >= 0x80;
            return !grey && p != QColor(Qt::cyan);
        };
        for (int x = wienColumn - 1; x <= wienColumn + 1; ++x)
            for (int y = 26; y < peakRow - 1; ++y)
                QVERIFY2(!surface(x, y), qPrintable(QStringLiteral("above the peak at %1, %2").arg(x).arg(y)));
        for (int y = peakRow + 2; y < axisRow; ++y)
            QVERIFY2(picture.pixel(wienColumn, y) != qRgb(255, 255, 255),
                     qPrintable(QStringLiteral("the peak's column %1 is empty at row %2, its top at row %3")
                                    .arg(wienColumn)
                                    .arg(y)
                                    .arg(peakRow)));
    }

    // Every lens and mirror picture at the ends of its sliders (and where an image falls on the picture's edge),
    // with and without the distance marks: texts whole, apart and off the grid rules; the value table crossed by no
    // line at all; the letters crossed by no black line (arrows, distance marks, axis; a ray may pass); and every
    // arrowhead whole in the picture.
    void lensPicturesStayWhole_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("g"); // ScrollBar1, ScrollBar2 and ScrollBar3 positions
        QTest::addColumn<int>("G");
        QTest::addColumn<int>("f");
        for (const int window : {21, 22, 23}) {
            const int far = window == 23 ? -200 : -190;
            QTest::addRow("%d at the start", window) << window << -150 << 60 << 80;
            QTest::addRow("%d, g at the far end", window) << window << far << 60 << 80;
            QTest::addRow("%d, g at the near end", window) << window << 0 << 60 << 80;
            QTest::addRow("%d, G at 1", window) << window << -150 << 10 << 80;
            QTest::addRow("%d, G at 8", window) << window << -150 << 80 << 80;
            QTest::addRow("%d, f at its smallest", window) << window << -150 << 60 << 20;
            QTest::addRow("%d, f at its largest", window) << window << -150 << 60 << 200;
        }
        // Images that reach the picture's edge: the convex lens g = 20, f = 10 (b = 20); the mirror g = 10, f = 8
        // (b = 40, B = 24).
        QTest::newRow("21, image at the right edge") << 21 << -190 << 80 << 110;
        QTest::newRow("23, image at the left edge") << 23 << -100 << 60 << 80;
        // The mirror's image arrow beside the ruler's first number (b = 38.5), and the divergent lens's distance
        // letters "g" and "b" one above the other (g = 3, b = -2.2).
        QTest::newRow("23, image at the ruler's end") << 23 << -185 << 45 << 125;
        QTest::newRow("22, distance letters one above the other") << 22 << -20 << 80 << 90;
    }
    void lensPicturesStayWhole() {
        QFETCH(int, window);
        QFETCH(int, g);
        QFETCH(int, G);
        QFETCH(int, f);
        TLensForm* form = window == 21   ? static_cast<TLensForm*>(new TConvexLensWindow)
                          : window == 22 ? static_cast<TLensForm*>(new TDivergentLensWindow)
                                         : new TConcaveMirrorWindow;
        std::unique_ptr<TLensForm> owner(form);
        if (window == 21) ConvexLensWindow = static_cast<TConvexLensWindow*>(form);
        if (window == 22) DivergentLensWindow = static_cast<TDivergentLensWindow*>(form);
        if (window == 23) ConcaveMirrorWindow = static_cast<TConcaveMirrorWindow*>(form);
        form->show();
        form->ScrollBar1->setValue(g);
        form->ScrollBar2->setValue(G);
        form->ScrollBar3->setValue(f);
        const QStringList table = LensTable(form->ObjectHeight(), form->ObjectDistance(), form->FocalLength());
        for (const bool marks : {false, true}) {
            form->CheckBox1->setChecked(marks);
            const PictureMarks records = PictureTextCheck::DrawnMarks(form->PaintBox2);
            const QImage& picture = form->PaintBox2->Picture();
            QStringList problems = PictureTextCheck::PictureTextProblems(picture.size(), records, &picture);
            for (const PictureText& t : records.Texts) {
                const bool tableRow = table.contains(t.Text);
                for (const PictureLine& l : records.Lines) {
                    // The lines of the construction (the background's shading is drawn in other colours).
                    const bool construction =
                        l.Color == clBlack || l.Color == clRed || l.Color == clBlue || l.Color == clGreen;
                    if (construction && (tableRow || l.Color == clBlack) && PictureTextCheck::LineCrosses(l, t.Ink))
                        problems << QStringLiteral("%1 %2 crossed by %3")
                                        .arg(PictureTextCheck::Quoted(t), PictureTextCheck::RectText(t.Ink),
                                             PictureTextCheck::LineText(l.Line));
                }
            }
            // An arrowhead is filled red; a ray is one pixel wide, so a red 2 x 2 block at the edge of the scene is
            // a head cut there.
            const QRect scene(12, 1, int(std::lround((XR - XL) / ScaleX)) + 1,
                              int(std::lround((YO - YU) / ScaleY)) + 1);
            const auto red = [&](int x, int y) {
                return scene.contains(x, y) && fromRgb32(picture.pixel(x, y)) == clRed;
            };
            for (int x = scene.left(); x <= scene.right(); ++x)
                for (int y = scene.top(); y <= scene.bottom(); ++y) {
                    const bool edge =
                        x == scene.left() || x == scene.right() - 1 || y == scene.top() || y == scene.bottom() - 1;
                    if (edge && red(x, y) && red(x + 1, y) && red(x, y + 1) && red(x + 1, y + 1))
                        problems << QStringLiteral("an arrowhead cut at the edge (%1, %2)").arg(x).arg(y);
                }
            problems.removeDuplicates();
            QVERIFY2(problems.isEmpty(),
                     qPrintable(QStringLiteral("marks %1:\n").arg(marks) + problems.join(QLatin1Char('\n'))));
        }
        QVERIFY(LastDrawError().isEmpty());
    }

    void openMoveAndEsc_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("convex lens") << "Sammellinse1";
        QTest::newRow("divergent lens") << "Zerstreuungslinse1";
        QTest::newRow("concave mirror") << "Hohlspiegel1";
        QTest::newRow("slit diffraction") << "Doppelspalt1";
        QTest::newRow("planck radiation") << "PlanckschesStrahlungsgesetz1";
    }
    void openMoveAndEsc() {
        QFETCH(QString, item);
        QPointer<QWidget> opened;
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget();
            if (!opened) return;
            for (QScrollBar* slider : opened->findChildren<QScrollBar*>())
                if (slider->isVisible()) slider->setValue((slider->minimum() + slider->maximum()) / 2);
            QTest::keyClick(opened, Qt::Key_Escape);
        });
        QVERIFY(OpenWindow(item, {}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(opened.isNull());
        QVERIFY(LastDrawError().isEmpty());
    }
};

QTEST_MAIN(tst_optics)
#include "tst_optics.moc"
