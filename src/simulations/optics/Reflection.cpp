#include "simulations/optics/Reflection.h"

#include <QDir>

#include "frame/MainWindow.h"
#include "frame/ProgramGlobals.h"
#include "frame/WindowTable.h"
#include "frame/func_forms.h"
#include "painter/ScenePainter.h"

QPointer<TReflectionWindow> ReflectionWindow;

namespace {

const QString Caption = QStringLiteral("Reflection");
const WindowRegistrar registerReflectionWindow(QStringLiteral("Reflexion1"), FormWindow(Caption, ReflectionWindow));

TSimFrameRow ReflectionWindowRow() {
    TSimFrameRow row;
    row.FormNumber = 17;
    row.Caption = Caption;
    row.HelpContext = 8000;
    row.Panels = {QRect(470, 69, 234, 400), QRect(32, 69, 430, 400)};
    row.Scene = {2, 2, QRect(5, 5, 420, 390), 1};
    row.PlotOrigin = {33, 45};
    row.Repaint = TSimRepaint::Full;
    row.CloseButton = {1, QRect(72, 360, 90, 25)};
    return row;
}

constexpr int LampSide = 16;

} // namespace

void MakeLightBitmap() {
    LightBitmap = std::make_unique<Bitmap>(LampSide, LampSide);
    // A picture that cannot be read leaves the white square.
    LightBitmap->LoadFromFile(QDir(ProgramDir).filePath(QStringLiteral("Picts/Light.bmp")));
}

TReflectionWindow::TReflectionWindow(QWidget* parent) : TSimForm(ReflectionWindowRow(), parent) {
    MakeLightBitmap();
    for (QScrollBar* slider : {ScrollBar1, ScrollBar2}) {
        slider->setSingleStep(1);
        slider->setPageStep(1);
    }
    // The picture and the values beside the sliders follow every setting.
    TSimResults results;
    results.Inputs = {ScrollBar1, ScrollBar2, CheckBox1, CheckBox2};
    results.Live = {Label4, Label9};
    results.Recompute = [this] { ScrollBar1Change(); };
    SetResults(results);
    for (QLabel* value : {Label4, Label9})
        value->setMinimumWidth(60);
    CreatingForm = false;
}

void TReflectionWindow::ScrollBar1Change() {
    DrawSimulation(Paintbox2);
}

void TReflectionWindow::FormClose() {
    ReleaseForm(this, ReflectionWindow);
}
