#pragma once

#include <QString>

class GF_WachlarzDraw;
class GFView;

struct ChartPreviewOutcome {
    bool Shown = false;          // the page view holds the new page
    QString Problem;             // why not; the page, its boxes and the view stay as they were
    QString BackgroundProblem;   // a new background that could not be shown: the page stands on the last one
};

// Draws the chart of gProjekt into the page view as the chart window shows it after every
// change: the background preview made again when forced or missing, then the poster preview.
// The view is to be attached and painted afterwards.
ChartPreviewOutcome DrawChartPreview(GF_WachlarzDraw& draw, GFView& view, bool forceBackground);
