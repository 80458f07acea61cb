#pragma once

#include <QString>

class GF_WachlarzDraw;
class GF_WachlarzProjekt;
class QJ_Tree;
struct StatSection;

// Empties the tree's statistics charts and builds the ones the project shows: surnames
// (folded), first names (the first alone, the further ones together) and birth places, over
// the distinct persons with an id, each sorted by count.
void BuildStatCharts(const GF_WachlarzProjekt& project, QJ_Tree& tree);

// Every character the charts draw: the titles and labels of the tree's charts, then the
// letters and slash the surname headings add.
QString StatCharset(const QJ_Tree& tree);

// Bar colour of a row: entry i of the project's chart colours, a grey where there is none.
int ChartColour(const GF_WachlarzProjekt& project, int index);

// The women's sector of the sex pie in whole degrees; 0 when there is nobody.
int PieWomenAngle(int women, int men);

// Rows and charts per page by the project's choice, fitted to the page.
struct FrequencyLayout {
    int Rows = 10;             // rows per chart before the summary row
    double ChartHeight = 0.0;  // points
    int BreakEvery = 0;        // a new page before every chart whose index it divides; 0 never
};
// usable: the height of the page's content (the margins and the footer reserve off); room: the
// height a chart may take from its top to the content's bottom; rowHeight: points.
FrequencyLayout FrequencyLayoutFor(int numPerPage, double usable, double room, double rowHeight);

// The sex page: the pie and the bars by generation, as the project asks, on a new page.
void DrawSexPage(GF_WachlarzDraw& draw, const QJ_Tree& tree, const StatSection& section);
// The pages of the frequency charts of the tree.
void DrawFrequencyCharts(GF_WachlarzDraw& draw, const QJ_Tree& tree, const StatSection& section);
