#pragma once

#include <QPointF>

class GF_WachlarzDraw;

// Pieces of a poster connector: an elbow is 0, 1, 2 (out of the child's box, along the gap,
// into the parent's box), a side connector 10, 20 (along the parent's column, into its box).
enum ConnectorPiece {
    PieceElbowOut = 0,
    PieceElbowAlong = 1,
    PieceElbowIn = 2,
    PieceSideAlong = 10,
    PieceSideIn = 20
};

// Draws one piece of a connector 0.3 mm wide in the poster's connector colour. Straight: each
// piece at once as a line. Curved: the first piece of a connector starts a path at its start
// point, kept in pathStart, and the last one adds the curve from there and strokes it.
void DrawConnectorPath(GF_WachlarzDraw& draw, QPointF& pathStart, bool straight, int piece,
                       double x1, double y1, double x2, double y2);

// After the box of that kind and number was drawn: the connectors to its parents' boxes
// (numbers 2n and 2n + 1) that are in the hit list, their ancestor numbers in circles beside
// them when the poster shows them and generation is above 0, and on a couple's poster, for
// the root box (generation 1), the caption naming the husband's (side set: parents to the
// left) or the wife's ancestors, written upright along the middle of the page. Nothing when
// the box is not in the hit list.
void DrawPosterConnectors(GF_WachlarzDraw& draw, int generation, int kind, int number, bool side);
