#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class GF_WachlarzDraw;

// How a text is made to fit the box a section gives it. The size goes down a point at a time,
// never below the floor, until every word (digits and all) fits the width unbroken and the
// lines fit the box height; a height of 0 takes any number of lines. What still does not fit
// at the floor wraps and grows in lines, or, with cut, is cut at the box's last line with an
// ellipsis. Only a word wider than the width even at the floor is broken between letters.
struct FitRule {
    int Floor = 5;        // points
    double Height = 0.0;  // points; 0 any number of lines
    bool Cut = false;
};

// A text fitted to a width: the lines it is set in, at the size found.
struct FittedText {
    QStringList Lines;
    int Size = 0;
    double LineHeight = 0.0;
    double Height() const { return Lines.size() * LineHeight; }
    QString Text() const { return Lines.join(u'\n'); }
};

// Fits the text to the width in the font (its id) from the size under the rule. An empty
// text gives no lines. Leaves the font selected at the size found.
FittedText FitText(GF_WachlarzDraw& draw, int fontId, const QString& text, int size, double width, const FitRule& rule);

// Draws fitted lines in the current colour from the top of the box at y, aligned in the width
// (0 left, 1 centre, 2 right), placed in the box height by vertical (0 top, 1 middle,
// 2 bottom; a box lower than the lines takes them from its top); the height they take.
double DrawFitted(GF_WachlarzDraw& draw, int fontId, const FittedText& fitted, int alignment, double x, double y,
                  double width, double boxHeight = 0.0, int vertical = 0);

// The line with as much of its end cut as leaves room for an ellipsis after it in the width,
// in the current font and size; the ellipsis alone when nothing of it fits.
QString CutWithEllipsis(GF_WachlarzDraw& draw, QString line, double width);

// The widest word of the text (blank-separated) in the font at the size.
double WidestWord(GF_WachlarzDraw& draw, int fontId, const QString& text, int size);

// Widths of table columns sharing a total: each column asks its natural width and may not go
// below its least; a column whose least is above its natural width gets its least. When the
// natural widths do not fit, the column of stretch (-1 none) gives way first, down to its
// least, then every column shrinks in proportion to what it has above its least. When even
// the least widths do not fit, they are scaled to the total.
std::vector<double> FitColumns(double total, const std::vector<double>& natural, const std::vector<double>& least,
                               int stretch = -1);
