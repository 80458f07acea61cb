#pragma once

#include <QString>

class GF_WachlarzDraw;
struct GF_DaneItem;

// The transparency in per cent for a connector's opacity: 100 − opacity, never below 0 and
// 80 where it would pass 90, so a connector never all but vanishes.
int LineTransparency(const GF_DaneItem& element);

// Draws one connector on the selected page. Shape 1: the outline of line and heads, filled
// with the fill colour, or with a gradient named "line_" + id from the start's colour to the
// end's when the two fill colours differ, outlined 1 point wide in the line colour. Shape 0:
// a line of the connector's width in the line colour, dashed as its dash kind says, ending
// inside the filled heads. The width is clamped to 0 to 20 mm; afterwards the dash is solid
// and the transparency 0.
void DrawConnectorLine(GF_WachlarzDraw& draw, const GF_DaneItem& element);

// Makes a horizontal two-colour gradient from (x1, y) in colour1 to (x2, y) in colour2,
// defined under the name, the fill of the shapes that follow; draws nothing. An empty name
// leaves the fill as it was.
void FillGradientBox(GF_WachlarzDraw& draw, int colour1, int colour2, int x1, int y, int x2,
                     const QString& name);
