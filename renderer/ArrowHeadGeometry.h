#pragma once

#include <QPointF>

#include <array>

// Which arrow heads a connector has and whether it is filled with a gradient (the gradient's
// heads sit further back, behind the line's shoulders).
struct ArrowHeads {
    bool Gradient = false;
    bool AtStart = false;
    bool AtEnd = false;
};

// The closed outline of one straight connector with its heads, and the two offsets that
// shorten the stroked line so that it ends inside the heads.
struct ArrowOutline {
    // P0 the start, P1 to P4 along one edge, P5 the end, P6 to P9 back along the other edge,
    // P10 the start again. P9, P0, P1 form the head at the start; P4, P5, P6 the one at the end.
    std::array<QPointF, 11> Points;
    QPointF StartOffset; // added to the start point: moves it one head length towards the end
    QPointF EndOffset;   // added to the end point: moves it one head length towards the start
};

// The outline of a connector w points wide from (x1, y1) to (x2, y2). Heads are 3w long and
// spread 1.5w to each side. forwardBarbs moves the barbs of a connector without gradient
// level with the line's shoulders less half the width (with it) or level with them
// (without). An end point within 0.001 of the start in an axis is moved 0.001 in that axis,
// so even a connector of no length has a direction.
ArrowOutline ArrowHeadGeometry(bool forwardBarbs, double w, double x1, double y1, double x2,
                               double y2, const ArrowHeads& heads);
