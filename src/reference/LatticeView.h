#pragma once
// The lattice viewer's drawing window: a maximised plain window whose paint box shows the 3-D picture. It
// draws nothing itself: its paint box asks the viewer's control window for the picture.
#include <QDialog>
#include <QPointer>
#include <functional>

class PaintBox;

class TLatticeViewWindow : public QDialog {
    Q_OBJECT
public:
    explicit TLatticeViewWindow(QWidget* parent = nullptr);

    PaintBox* PaintBox1 = nullptr;

    // The paint box's paint: set by the control window.
    std::function<void()> OnViewPaint;

    void FormCreate();
    // Form and box take the background colour of the view.
    void ApplyBackgroundColor();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern QPointer<TLatticeViewWindow> LatticeViewWindow;
