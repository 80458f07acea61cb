#pragma once

#include <QString>
#include <QtGlobal>

class ChartPageLookup;
class GF_WachlarzDraw;
class QJ_Tree;
class VX_Baza;
class VX_Osoba;

// Where one person's frame of a chart page goes (points). The photograph stands above the
// frame, centred in its own column; a photograph height of 0 draws none.
struct ChartFrameBox {
    double X = 0.0;
    double Y = 0.0;
    double Width = 0.0;
    double Height = 0.0;
    double PhotoHeight = 0.0;
    double PhotoLeft = 0.0;
    double PhotoWidth = 0.0;
};

// What the frames of one chart page share: the book's tree and database, the pages every
// ancestor number stands on and the numbered pages before the scheme, which turn a chart
// page's 1-based index into its printed number.
struct ChartFrameContext {
    const QJ_Tree& Tree;
    VX_Baza& Base;
    const ChartPageLookup& Pages;
    int PagesBefore = 0;
};

// Draws the frame of the person (or, when null, of the tree's person with the number): a
// repeat placeholder as the small box naming its first occurrence and the pages it is drawn
// on, any other person as a box with name, separator, description and, as the project asks,
// a photograph or the sex avatar above it. The generation of the person drawn; -1 when there
// is no such person (nothing drawn).
int DrawChartFrame(GF_WachlarzDraw& draw, const ChartFrameContext& context, qint64 number,
                   const ChartFrameBox& box, const VX_Osoba* person);

// The text of a repeat box: the first occurrence's number and, on a second line, the pages.
QString RepeatBoxText(qint64 firstOccurrence, const QString& pagesText);

// A chart line from (a, c) to (b, c), or with vertical from (c, a) to (c, b).
void DrawChartLink(GF_WachlarzDraw& draw, double a, double b, double c, bool vertical);

// The fork that joins two parents (at y first and y second, reached at x right) to their
// child (at x left, halfway between them). With x left right of x right the fork opens left.
void DrawChartFork(GF_WachlarzDraw& draw, double xLeft, double xRight, double yFirst, double ySecond);

// The page-reference arrow beside (x, y) with the printed page number under it: pointing away
// from x for a positive number, back towards x for a negative one (the link back). With
// leftwards the arrow stands left of x instead of right of it.
void DrawPageLink(GF_WachlarzDraw& draw, qint64 number, double x, double y, int page, bool leftwards);

// The caption box of a column, standing on y bottom; nothing for a generation below 1.
void DrawGenerationBoxes(GF_WachlarzDraw& draw, int generation, double x, double yBottom, double width);

// "(rodzice)" and "II POKOLENIE" on two lines for generation 2; the Roman line alone beyond
// the fourth generation, empty below the first. kAllCaptionCharacters answers every
// character the captions can hold.
QString ChartGenerationCaption(int generation);
