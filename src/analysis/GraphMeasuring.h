#pragma once
// Measuring in the graph window (equal units on both axes): the distance of two points, picked by two clicks
// or typed into TMeasurePointsWindow, drawn on the measuring layer as red dots, extension lines, a dimension line with
// an arrow head at both ends and the distance written along it.
#include <QLineF>
#include <QPointF>
#include <QString>

#include <array>
#include <functional>

struct GraphWorld;

// The pieces of one distance drawing, in the pixels of the measuring layer (the plot area's coordinates).
struct DistanceDrawing {
    double Distance = 0;     // in world units
    bool Degenerate = false; // both points at one place: dots and the text only
    QPointF P1, P2;          // the two points
    double Angle = 0;        // a: (cos a, -sin a) points away from the line, across it
    QLineF Extension1, Extension2;
    QPointF A, B;                // ends of the dimension line
    std::array<QLineF, 4> Heads; // two strokes at each end
    QString Text;                // the distance, three decimals
    QPointF TextAt;              // where the rotated text starts
    int TextAngle = 0;           // degrees, counterclockwise
};

// Arrow heads: strokes of this length at asin(0.3) to each side of the line.
inline constexpr double ArrowHeadLength = 10;
inline constexpr double ArrowHeadSine = 0.3;

// The layer pixel of a world point.
QPointF MeasurePixel(const GraphWorld& g, QPointF world);
// The drawing for two world points; textWidth is the width of the distance text in pixels.
DistanceDrawing MeasureDistance(const GraphWorld& g, QPointF world1, QPointF world2,
                                const std::function<int(const QString&)>& textWidth = {});
