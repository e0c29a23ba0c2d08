#pragma once
// The graph window's picture drawn again with the canvas keeping its records, held to the rules of the
// picture-text check (numbers, names, ticks, the result text), and the world window named for a message.
#include <QImage>
#include <QStringList>

#include "analysis/GraphWindow.h"

#include "../PictureTextCheck.h"

struct GraphPictureCheck {
    PictureMarks Marks;
    QStringList Problems;
};

// The open graph window plotted again; its plot box as shown checked.
inline GraphPictureCheck CheckGraphPicture() {
    GraphPictureCheck check;
    PictureRecords::SetEnabled(true);
    GraphWindow->PlotGraph(GraphWindow->Pb_PaintBox1);
    PictureTextCheck::Settle();
    const QImage& shown = GraphWindow->Pb_PaintBox1->Picture();
    check.Marks = PictureRecords::Of(shown);
    PictureRecords::SetEnabled(false);
    check.Problems = PictureTextCheck::PictureTextProblems(shown.size(), check.Marks, &shown);
    return check;
}

inline QString ViewText(const WorldView& v) {
    return QStringLiteral("window %1 .. %2, %3 .. %4")
        .arg(v.XL, 0, 'g', 12)
        .arg(v.XR, 0, 'g', 12)
        .arg(v.YU, 0, 'g', 12)
        .arg(v.YO, 0, 'g', 12);
}
