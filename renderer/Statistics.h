#pragma once

#include "renderer/Gfwachlarzdraw.h"

#include <QList>
#include <QString>
#include <QStringList>

class QJ_Tree;

// What the statistics table hands to the charts: the two fonts with their sizes, the
// captions and the row height.
struct StatSection {
    FontSlot RowFont;
    FontSlot HeaderFont;
    QStringList Captions;   // the sixteen captions, edition's texts at 1 to 4
    double RowHeight = 0.0; // points

    // A text box of the section, never shrunk.
    void Text(GF_WachlarzDraw& draw, const FontSlot& font, int size, const QString& text,
              int alignment, double x, double y, double width, double height, int option) const;
    // A text fitted into its box: shrunk down to the floor size until its words fit the width
    // and its lines the height, then cut; placed in the box height by vertical (0 top,
    // 1 middle, 2 bottom), padding kept off both sides. The height it takes.
    double Cell(GF_WachlarzDraw& draw, const FontSlot& font, int size, const QString& text, int alignment, double x,
                double y, double width, double height, int vertical = 1, double padding = 0.0) const;
};

// The grey of the table rules and chart lines.
constexpr int kStatGrey = RgbColour(128, 128, 128);

// An element of a per-generation list of the tree; 0 outside the list.
int StatValueAt(const QList<int>& list, int generation);

// Draws the statistics section on the current page: title, the generation table, then the
// sex page and the frequency charts the project asks for. The tree's statistics and charts
// are recomputed first.
void DrawStatistics(GF_WachlarzDraw& draw, QJ_Tree& tree);
