#pragma once

class GF_WachlarzDraw;
struct FrameObject;

// The geometry of one poster page in points, worked out before anything is drawn.
struct PosterLayout {
    double Width = 0;        // page
    double Height = 0;
    double Top = 0;          // content top, below the picture shift
    double Bottom = 0;       // where the chart ends, as far above the page's bottom as it begins below its top
    double Left = 0;
    int Rows = 16;
    double RowHeight = 0;
    double ColumnWidth = 0;
    double Centre = 0;       // width of the centre in the current mode
    double Panel = 0;        // width of the proband's panel
    double ParentBox = 0;
    double PanelHeight = 0;
    int ChildRows = 0;
    int MostMovingRows = 0;  // child rows beyond which the centre line stops moving up
    double ChildrenHeight = 0;
    double CentreY = 0;
    double AnchorLeft = 0;   // where the centre's connectors meet the fan
    double AnchorRight = 0;
    int Siblings = 0;        // kind-3 persons in the siblings panel (single mode)
    double OrnamentBottom = 0;
    bool Family = false;
    bool WithSiblings = false;
};

// Works out the layout of the renderer's page for its project, within the margins and inside
// the frame of a frame picture background; false when that leaves too little room for the
// columns or the boxes (a width or height not positive).
bool ComputePosterLayout(GF_WachlarzDraw& draw, PosterLayout& layout);

// The fan of ancestor columns on both halves, row by row from the top; the boxes above an
// ancestor met again are left out (its ancestors stand at its first placing).
void DrawAncestorColumns(GF_WachlarzDraw& draw, const PosterLayout& layout);

// The centre panel, the children (or writing lines of the blank template) and the centre
// persons. placeholderOnExport receives the add-a-child box an export leaves undrawn
// (Number 0 when there is none).
void DrawPosterCentre(GF_WachlarzDraw& draw, const PosterLayout& layout, bool exporting,
                      FrameObject& placeholderOnExport);
