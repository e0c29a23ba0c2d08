// The picture of the graph window. For now it draws the frame of the plot area and the coordinate axes;
// grid, axis numbers and the tools' data are drawn here as well once they exist.
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "analysis/Unit2.h"
#include "frame/func_graphslots.h"
#include "frame/start.h"
#include "platform/Bitmap.h"

namespace {

// The finished picture stands this many rows higher in GraphBitmap1 than in the plot box.
constexpr int LayerRowShift = 4;

void ClearLayer(Bitmap* layer) {
    if (layer) layer->Image().fill(toQColor(GraphMainColor));
}

} // namespace

void TForm2::PlotGraph(PaintBox* box) {
    if (!box || !GraphBitmap1) return;
    for (Bitmap* layer :
         {GraphBitmap1.get(), GraphBitmap2.get(), GraphBitmap3.get(), GraphBitmap5.get(), GraphBitmap4.get()})
        ClearLayer(layer);

    // The current slot's options become the drawing flags.
    if (GraphSlot < GraphSlotCount) {
        const GraphSlotRecord& slot = GraphSlots[GraphSlot];
        ShowAxes = slot.KoordZeig;
        ShowAxisScale = slot.KoordSkal;
        ShowAxisMarks = slot.KoordBeschr;
        ShowGrid = slot.RasterZeig;
        AxesInFront = slot.Koordvorn;
        AxisTextInside = slot.KoordInnen;
        GraphAxisColor = slot.AxisColor;
    }

    const GraphWorld& g = GraphView;
    Canvas& c = GraphBitmap1->Canvas();
    const int top = PlotAreaTop - LayerRowShift;

    // Frame of the plot area.
    c.Pen = TPen{GraphPenColor, 1, psSolid, pmCopy};
    c.Brush.Style = bsClear;
    c.Rectangle(PlotAreaLeft, top, PlotAreaLeft + g.PlotWidth + 1, top + g.PlotHeight + 1);

    const bool scalesUsable = g.ScaleX > 0 && g.ScaleY > 0 && std::isfinite(g.ScaleX) && std::isfinite(g.ScaleY);
    if (ShowAxes && scalesUsable) {
        const double originX = -g.XL / g.ScaleX;
        const double originY = g.PlotTopY / g.ScaleY;
        c.Pen = TPen{GraphAxisColor, 1, psSolid, pmCopy};
        if (originX >= 0 && originX <= g.PlotWidth) {
            const int x = CanvasCoord(PlotAreaLeft + originX);
            c.MoveTo(x, top);
            c.LineTo(x, top + g.PlotHeight + 1);
        }
        if (originY >= 0 && originY <= g.PlotHeight) {
            const int y = CanvasCoord(top + originY);
            c.MoveTo(PlotAreaLeft, y);
            c.LineTo(PlotAreaLeft + g.PlotWidth + 1, y);
        }
    }

    // The plot area over the plot box, showing the same picture.
    if (scalesUsable) {
        const int w = CanvasCoord((g.XR - g.XL) / g.ScaleX);
        const int h = CanvasCoord((g.YO - g.YU) / g.ScaleY) + PlotAreaTop;
        Pb_PaintBox2->SetBounds(box->Left() + PlotAreaLeft, box->Top(), std::max(1, w), std::max(1, h));
    }
    Pb_PaintBox2->raise();
    Scb_ScrollBar_Hor->raise();
    Scb_ScrollBar_Ver->raise();
    Pan_Koordinaten->raise();
    Pb_PaintBox2->Canvas().CopyMode = cmSrcCopy;
    Pb_PaintBox2->Canvas().Draw(-PlotAreaLeft, LayerRowShift, GraphBitmap1->Image());
    box->Canvas().CopyMode = cmSrcCopy;
    box->Canvas().Draw(0, LayerRowShift, GraphBitmap1->Image());
}
