#include <QtTest>

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include "frame/ProgramGlobals.h"
#include "platform/AbPanel.h"
#include "platform/Skin.h"

class TestAbPanel : public QObject {
    Q_OBJECT
private slots:
    void bevels_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QColor>("expected");
        const QColor light(255, 255, 255), dark(128, 128, 128), face(222, 223, 222);
        // A 40 x 30 panel: outer raised bevel rows/columns 0-1, gap 2-3, inner lowered bevel 4-5, surface from 6.
        QTest::newRow("outer top-left lit") << QPoint(0, 0) << light;
        QTest::newRow("outer top lit") << QPoint(20, 1) << light;
        QTest::newRow("outer bottom-left shaded") << QPoint(0, 29) << dark;
        QTest::newRow("outer right shaded") << QPoint(38, 15) << dark;
        QTest::newRow("gap") << QPoint(3, 15) << face;
        QTest::newRow("inner top shaded") << QPoint(20, 4) << dark;
        QTest::newRow("inner left shaded") << QPoint(5, 15) << dark;
        QTest::newRow("inner bottom lit") << QPoint(20, 25) << light;
        QTest::newRow("inner right lit") << QPoint(35, 15) << light;
        QTest::newRow("surface") << QPoint(6, 6) << face;
    }
    void bevels() {
        QFETCH(QPoint, pixel);
        QFETCH(QColor, expected);
        AbPanel panel;
        panel.resize(40, 30);
        QCOMPARE(panel.surfaceRect(), QRect(6, 6, 28, 18));
        const QImage image = panel.grab().toImage();
        QCOMPARE(image.pixelColor(pixel), expected);
    }

    void surfaceGradientTopToBottom() {
        AbPanel panel;
        panel.resize(40, 30);
        panel.setSurfaceGradient(true, QColor(200, 219, 238), QColor(137, 170, 220));
        const QImage image = panel.grab().toImage();
        const QRect s = panel.surfaceRect();
        QCOMPARE(image.pixelColor(s.left(), s.top()), QColor(200, 219, 238));
        QCOMPARE(image.pixelColor(s.right(), s.bottom()), QColor(137, 170, 220));
        // Row 9 of 18 (index 0..17): 200 + (137 - 200) * 9 / 17 = 166.65 -> 167.
        QCOMPARE(image.pixelColor(s.left() + 3, s.top() + 9).red(), 167);
        QCOMPARE(image.pixelColor(1, 1), QColor(255, 255, 255)); // the bevels stay
        panel.setSurfaceGradientVisible(false);
        panel.setSurfaceColor(Qt::white);
        QCOMPARE(panel.grab().toImage().pixelColor(s.center()), QColor(Qt::white));
    }

    void childrenKeepTheirPlace() {
        AbPanel panel;
        panel.resize(366, 350);
        QWidget box(&panel);
        box.setGeometry(6, 6, 353, 337);
        QCOMPARE(box.geometry(), QRect(6, 6, 353, 337));
        QCOMPARE(box.mapTo(&panel, QPoint(0, 0)), QPoint(6, 6));
    }

    // The style sheet parses without a warning and leaves pixel geometry of the controls alone.
    void skinLoads() {
        QTest::failOnWarning(QRegularExpression(".*"));
        QVERIFY(Skin::apply(*qApp, QUARVELO_PROGRAM_DIR));
        QVERIFY(!qApp->styleSheet().isEmpty());
        QWidget form;
        form.resize(300, 200);
        auto* menu = new QMenuBar(&form);
        menu->addMenu("&Close");
        auto* button = new QPushButton("&Close", &form);
        button->setGeometry(10, 40, 110, 25);
        auto* group = new QGroupBox("Pre-settings", &form);
        group->setGeometry(10, 70, 150, 60);
        auto* edit = new QLineEdit(group);
        edit->setGeometry(8, 20, 65, 19);
        auto* bar = new QScrollBar(Qt::Horizontal, group);
        bar->setGeometry(8, 40, 120, 17);
        auto* list = new QListWidget(&form);
        list->setGeometry(170, 40, 120, 80);
        list->addItem("Aluminium");
        form.grab();
        QCOMPARE(button->size(), QSize(110, 25));
        QCOMPARE(edit->size(), QSize(65, 19));
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(TestAbPanel)
#include "tst_abpanel.moc"
