#pragma once

#include <QtGlobal>

// The parameters of one connector between two points of a chart page, made by the chart
// code and handed to the renderer, which leaves it unchanged.
struct GF_DaneItem {
    qint64 Id = -1;               // "line_" + Id names the gradient fill of the element
    int LineColor = 128;          // outline colour
    int Shape = 1;                // 1 filled arrow shape, 0 plain line with arrow heads
    int FillColor = 128;
    int FillColor2 = 16777215;    // a gradient when it differs from FillColor
    int DashStyle = 0;            // 0 solid, 1 and 2 two dash patterns
    double LineWidth = 1.5;       // millimetres
    int Opacity = 100;            // percent
    int HeadAtStart = 1;
    int HeadAtEnd = 0;
    double X1 = 0.0;
    double Y1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
};
