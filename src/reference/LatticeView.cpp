#include "reference/LatticeView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "platform/PaintBox.h"
#include "reference/LatticeEngine.h"

QPointer<TLatticeViewWindow> LatticeViewWindow;

TLatticeViewWindow::TLatticeViewWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form41"));
    setWindowTitle(QStringLiteral("3D vector graphics"));
    // A single border and no buttons of its own: the control window closes it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The whole screen also where no window manager maximises it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(true);
    PaintBox1 = new PaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->OnPaint = [this] {
        if (OnViewPaint) OnViewPaint();
    };
    FormCreate();
}

void TLatticeViewWindow::FormCreate() {
    ApplyBackgroundColor();
}

void TLatticeViewWindow::ApplyBackgroundColor() {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(LatticeView.BackgroundColor));
    setPalette(pal);
    PaintBox1->Canvas().Brush.Color = LatticeView.BackgroundColor;
    PaintBox1->Canvas().Brush.Style = bsSolid;
    PaintBox1->Canvas().FillRect(Rect(0, 0, PaintBox1->Width(), PaintBox1->Height()));
    PaintBox1->Invalidate();
}

void TLatticeViewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PaintBox1->SetBounds(0, 0, width(), height());
}

void TLatticeViewWindow::keyPressEvent(QKeyEvent* event) {
    // The control window closes both; Esc here must not close this one alone.
    event->ignore();
}
