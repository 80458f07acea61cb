#pragma once

#include <QString>

class GF_WachlarzDraw;
class KR_Indeks;
class QJ_Tree;
struct KR_IndexWpis;

// "[" + the entry's bracket text + "]"; empty when it has none.
QString DescendantNumberText(const KR_IndexWpis& entry);

// Draws the index of persons from the selected page on: the title, then every heading with
// its entries in columns (number, name, birth, death and, in an ancestors book with page
// numbers on, the chart pages of the tree on which the person stands), adding pages with
// footer, header and background as the index flows. Names too wide for their column shrink
// down to 8 points and then take two lines. Writes the entries' name widths.
void DrawIndex(GF_WachlarzDraw& draw, KR_Indeks& index, const QJ_Tree& tree);
