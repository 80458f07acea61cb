#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <vector>

class GF_WachlarzDraw;
class KR_Indeks;
class QJ_Tree;
struct KR_IndexWpis;

// The chart pages on which ancestor numbers stand (AncestorNumberInRange), answered without
// going through every page for every number: the numbers of each page are listed once.
class ChartPageLookup {
public:
    explicit ChartPageLookup(const QJ_Tree& tree);
    // 0-based page indices in ascending order; none for a number not above 0.
    QList<int> PagesOf(qint64 number) const;

private:
    const QJ_Tree& m_tree;
    QHash<qint64, QList<int>> m_pagesByNumber;
    std::vector<int> m_widePages;   // pages with too many numbers to list, asked one by one
};

// "str. 3, 7": the text of LABEL_STRONA_SKROT and the printed numbers of the chart pages on
// which the ancestor number stands (the chart page with 1-based index k printed as page
// k + pagesBefore); empty when it stands on none.
QString ChartPagesText(const ChartPageLookup& charts, int pagesBefore, qint64 number);

// "[" + the entry's bracket text + "]"; empty when it has none.
QString DescendantNumberText(const KR_IndexWpis& entry);

// Draws the index of persons from the selected page on: the title, then every heading with
// its entries in columns (number, name, birth, death and, in an ancestors book with page
// numbers on, the chart pages of the tree on which the person stands, numbered as
// ChartPagesText numbers them), adding pages with footer, header and background as the index
// flows. Names too wide for their column shrink down to 8 points and then take two lines.
// Writes the entries' name widths. Empty, or why only the title was drawn: the page is too
// small for the heading font, or the name column for the entries' font (TextColumnFits).
QString DrawIndex(GF_WachlarzDraw& draw, KR_Indeks& index, const QJ_Tree& tree, int pagesBefore);
