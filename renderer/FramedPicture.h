#pragma once

#include <QRect>
#include <QString>

class GF_WachlarzDraw;

// Shapes of a picture frame.
enum FrameShape {
    FrameNone = 0,    // the picture unclipped, no mat and no outline
    FrameBox = 1,
    FrameOval = 2,
    FrameOctagon = 3
};

// Starts a new path and adds the outline of the shape centred at (cx, cy): a box, an oval of
// two curves touching the box's four sides, or an octagon whose corners are cut by a fifth of
// the width (by at most half the height, so a flat frame keeps a convex outline). No path for
// FrameNone or an unknown shape.
void BuildFrameClipPath(GF_WachlarzDraw& draw, double cx, double cy, double width, double height,
                        int shape);

// The settings of one framed picture besides its file and rectangle.
struct PictureFrame {
    double Scale = 1.0;         // multiplies the frame rectangle; not positive counts as 1
    int Horizontal = 1;         // -1 stretch to the frame, 0 left, 1 centre, 2 right
    int Vertical = 1;           // -1 stretch, 0 top, 1 centre, 2 bottom
    int Shape = FrameNone;      // FrameShape; another value counts as FrameNone
    bool Mat = false;           // a backing in the mat colour, the picture 2 points inside it
    int OutlineColour = 0;
    int MatColour = 0;
    bool KeepEmptyFrame = false; // a picture that cannot be loaded leaves its mat and outline
};

// Draws the picture of a file fitted into the frame rectangle (whole points: left, top,
// width, height) with its proportions kept (except in a stretched direction) and never
// enlarged, clipped to the frame's shape, on its mat and outlined. The height of the area the
// picture was drawn into, or 0 when nothing was drawn: an empty rectangle, or a picture that
// cannot be loaded without KeepEmptyFrame.
double DrawFramedPicture(GF_WachlarzDraw& draw, const QString& fileName, const QRect& frame,
                         const PictureFrame& settings);
