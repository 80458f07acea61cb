#pragma once

#include "renderer/IndexPage.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

class GF_WachlarzDraw;
class QJ_Tree;
class VX_Baza;
struct BookContext;

// The ancestor chart pages of one book: made once for its tree's pages (the look-ups it
// keeps answer every page without a walk over all of them), then asked for each page.
class ChartPages {
public:
    explicit ChartPages(const BookContext& book);

    // 1-based index of the first chart page rooted at the number; 0 when none.
    int PageRootedAt(qint64 number) const;
    // 1-based index of the first chart page whose top row holds the number; 0 when none.
    int PageContaining(qint64 number) const;

    // Draws the chart page of the 0-based index on the renderer's current page: the root at
    // the left (at the right with mirror), its ancestors in generation columns, forks, the
    // generation captions, the arrows to the continuation pages and the link back; pages
    // before is added to 1-based chart page indexes to print page numbers. Every frame and
    // photograph stays between the header and the footer. False, with the message, when the
    // page is too small for the page's generations (false without message when the index is
    // not a chart page); nothing is drawn then.
    bool DrawChartPage(GF_WachlarzDraw& draw, int pageIndex, int pagesBefore, bool mirror, QString* message) const;

private:
    const QJ_Tree& m_tree;
    VX_Baza& m_base;
    ChartPageLookup m_lookup;
    QHash<qint64, int> m_rootedAt;     // number -> 1-based first page rooted there
    QHash<qint64, int> m_containing;   // top-row number -> 1-based first page
};
