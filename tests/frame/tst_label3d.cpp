#include <QImage>
#include <QMouseEvent>
#include <QSet>
#include <QtTest>

#include "frame/Label3d.h"

namespace {

constexpr TColor LeftTopShade = clRed;
constexpr TColor RightBottomShade = clBlue;
constexpr QPoint LabelOrigin(20, 20);

// The label on a white parent, as the screen shows it.
QImage PaintLabel(T3DEffect style, bool enabled = true, QRect* labelRect = nullptr) {
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    parent.resize(200, 120);
    auto* label = new TmyLabel3d(&parent);
    TFont font;
    font.Name = QStringLiteral("Arial");
    font.SetHeight(40);
    font.Style = fsBold;
    font.Color = clBlack;
    label->SetFont(font);
    label->SetCaption(QStringLiteral("HI"));
    label->SetAShadeLeftTop(LeftTopShade);
    label->SetAShadeRightBottom(RightBottomShade);
    label->SetAStyle3D(style);
    label->setEnabled(enabled);
    label->move(LabelOrigin);
    if (labelRect) *labelRect = label->geometry();
    return parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QSet<quint64> PixelsOf(const QImage& image, TColor color) {
    QSet<quint64> set;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (fromRgb32(image.pixel(x, y)) == color) set.insert(quint64(x) << 32 | quint64(y));
    return set;
}

QPoint PointOf(quint64 key) {
    return QPoint(int(key >> 32), int(key & 0xFFFFFFFF));
}

} // namespace

class TestLabel3d : public QObject {
    Q_OBJECT
private slots:
    void startValues();
    void shadesAtTheirOffsets_data();
    void shadesAtTheirOffsets();
    void disabledTextIsGrey();
    void leftTopLock();
    void mouseOutBeyondTheEdge();
};

void TestLabel3d::startValues() {
    TmyLabel3d label;
    QCOMPARE(label.AStyle3D(), Normal3d);
    QCOMPARE(label.AShadeRightBottom(), TColor(0x808080));
    QCOMPARE(label.AShadeLeftTop(), TColor(0xFFFFFF));
    QCOMPARE(label.AHShadeOffSet(), 5);
    QCOMPARE(label.AVShadeOffSet(), -5);
    QVERIFY(!label.AShadeLTSet());
    QVERIFY(label.Transparent());
}

void TestLabel3d::shadesAtTheirOffsets_data() {
    QTest::addColumn<int>("style");
    // Where a copy in each shade must show next to the text, and which colour lies on top where they meet.
    QTest::addColumn<QPoint>("leftTopOffset");
    QTest::addColumn<QPoint>("rightBottomOffset");
    QTest::newRow("raised") << int(Raised3d) << QPoint(-1, -1) << QPoint(1, 1);
    QTest::newRow("sunken") << int(Resit3d) << QPoint(1, 1) << QPoint(-1, -1);
    QTest::newRow("shadowed") << int(Shadowed3d) << QPoint() << QPoint(5, -5);
    QTest::newRow("normal") << int(Normal3d) << QPoint() << QPoint();
}

void TestLabel3d::shadesAtTheirOffsets() {
    QFETCH(int, style);
    QFETCH(QPoint, leftTopOffset);
    QFETCH(QPoint, rightBottomOffset);

    const QSet<quint64> text = PixelsOf(PaintLabel(Normal3d), clBlack);
    QVERIFY(text.size() > 100);
    QRect labelRect;
    const QImage image = PaintLabel(T3DEffect(style), true, &labelRect);

    // The text itself stays on top, unchanged.
    QCOMPARE(PixelsOf(image, clBlack), text);

    // Each shade is the text moved by its offset, where the text does not cover it, cut to the label. The copy
    // drawn second wins where both copies meet, so compare only pixels that belong to one copy.
    auto shifted = [&](const QPoint& offset) {
        QSet<quint64> set;
        if (offset.isNull()) return set;
        for (quint64 key : text) {
            const QPoint p = PointOf(key) + offset;
            if (labelRect.contains(p)) set.insert(quint64(p.x()) << 32 | quint64(p.y()));
        }
        return set;
    };
    const QSet<quint64> leftTop = shifted(leftTopOffset);
    const QSet<quint64> rightBottom = shifted(rightBottomOffset);
    const QSet<quint64> leftTopShown = PixelsOf(image, LeftTopShade);
    const QSet<quint64> rightBottomShown = PixelsOf(image, RightBottomShade);

    QSet<quint64> expectedLeftTop = leftTop - text - rightBottom;
    QSet<quint64> expectedRightBottom = rightBottom - text - leftTop;
    QCOMPARE(leftTopShown & expectedLeftTop, expectedLeftTop);
    QCOMPARE(rightBottomShown & expectedRightBottom, expectedRightBottom);
    QVERIFY((leftTopShown - leftTop).isEmpty());
    QVERIFY((rightBottomShown - rightBottom).isEmpty());
    if (style == Shadowed3d) {
        QVERIFY(!expectedRightBottom.isEmpty());
        QVERIFY(leftTopShown.isEmpty());
    }
    if (style == Normal3d) QVERIFY(leftTopShown.isEmpty() && rightBottomShown.isEmpty());
}

void TestLabel3d::disabledTextIsGrey() {
    const QSet<quint64> text = PixelsOf(PaintLabel(Normal3d), clBlack);
    const QImage image = PaintLabel(Raised3d, false);
    QVERIFY(PixelsOf(image, clBlack).isEmpty());
    QCOMPARE(PixelsOf(image, clGrayText), text);
    QVERIFY(!PixelsOf(image, LeftTopShade).isEmpty());
}

void TestLabel3d::leftTopLock() {
    TmyLabel3d label;
    label.SetAShadeLeftTop(clGreen);
    label.SetAShadeLTSet(true);
    QCOMPARE(label.AShadeLeftTop(), clWhite);
    label.SetAShadeLeftTop(clRed);
    QCOMPARE(label.AShadeLeftTop(), clWhite);
    label.SetAShadeLTSet(false);
    QCOMPARE(label.AShadeLeftTop(), clGreen);
}

void TestLabel3d::mouseOutBeyondTheEdge() {
    QWidget parent;
    parent.resize(300, 200);
    auto* label = new TmyLabel3d(&parent);
    label->SetCaption(QStringLiteral("Title"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    int outs = 0;
    label->OnMouseOut = [&](TmyLabel3d* sender) {
        QCOMPARE(sender, label);
        ++outs;
    };
    auto move = [&](const QPoint& p) {
        QMouseEvent event(QEvent::MouseMove, p, label->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &event);
    };
    move(QPoint(2, 2));
    QCOMPARE(QWidget::mouseGrabber(), label);
    move(QPoint(label->width(), label->height()));
    QCOMPARE(outs, 0);
    move(QPoint(label->width() + 1, label->height()));
    QCOMPARE(outs, 1);
    QVERIFY(QWidget::mouseGrabber() != label);
}

QTEST_MAIN(TestLabel3d)
#include "tst_label3d.moc"
