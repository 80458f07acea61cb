#include "renderer/ChartPage.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "genealogy/Qjtree.h"
#include "renderer/BookContext.h"
#include "renderer/ChartFrame.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/PageFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Below these a chart page would overlap its own frames: the page is refused instead.
constexpr double kSmallestFrameCm = 1.0;
constexpr double kSmallestColumnCm = 1.0;
constexpr double kSmallestPhotoCm = 0.5;
// A chart page's top row holds eight numbers at most; wider ranges are not indexed.
constexpr qint64 kMostIndexedTopRow = qint64(1) << 12;
// Beyond the frames' outer edge: the links to later pages (arrow and page number) and the
// frames' shadows, kept inside the text area.
constexpr double kPageLinkReachMm = 11.5;
constexpr double kShadowReachMm = 1.5;
// Between the frames and the bottom of the printable box: the generation captions.
constexpr double kCaptionBandCm = 1.3;

double Trunc(double value)
{
    return std::trunc(value);
}

// The rows of one column: their pitch, the frame height and the frame's offset in its row.
struct ColumnRows {
    double Row = 0.0;
    double FrameHeight = 0.0;
    double Margin = 0.0;
};

// One column of frames: where it stands, how wide its frames are, the photographs above them
// and what it draws besides the frames.
struct Column {
    double X = 0.0;
    double Width = 0.0;
    qint64 First = 0;
    qint64 Last = 0;
    ColumnRows Rows;
    double PhotoHeight = 0.0;
    bool Links = false;
    bool Forks = true;
};

// The grid of one chart page, computed from the page before anything is drawn.
struct ChartGrid {
    int Generations = 3;
    double L = 0.0, R = 0.0, W = 0.0;
    double Top = 0.0, Bottom = 0.0, H = 0.0, K = 0.0;  // Top and Bottom: where the rows begin and end
    double C = 0.0, E = 0.0;
    double Photo = 0.0;
    bool Siblings = false;
};

// The slots of the siblings column: frame and photograph heights, pitch and first top.
struct SiblingSlots {
    double Frame = 0.0;
    double Photo = 0.0;
    double Slot = 0.0;
    double Start = 0.0;
};

// Frames and photographs shrink until every sibling's slot fits; without photographs when
// even the smallest do not.
SiblingSlots SiblingLayout(GF_WachlarzDraw& draw, const ChartGrid& grid, int count)
{
    const double top = PageFrame(draw).Top() + draw.CmToUnits(1.0);
    const double free = grid.Bottom - draw.MmToUnits(5.0) - top;
    const double gap = draw.CmToUnits(0.4);
    SiblingSlots s{draw.CmToUnits(3.0), draw.CmToUnits(2.0)};
    const auto fits = [&] { return std::floor(free / (s.Frame + s.Photo + gap)) >= count; };
    for (int i = 0; i < 5 && !fits(); ++i) {
        s.Frame -= draw.CmToUnits(0.2);
        s.Photo = s.Frame - draw.CmToUnits(0.2);
    }
    if (!fits()) {
        s.Photo = 0.0;
        s.Frame = std::min(free / count - gap, draw.CmToUnits(2.0));
    }
    s.Slot = s.Frame + s.Photo + gap;
    s.Start = top + (free - count * s.Slot) / 2.0;
    return s;
}

class ChartPageWriter {
public:
    ChartPageWriter(GF_WachlarzDraw& draw, const ChartPages& pages, const ChartFrameContext& context,
                    const QJ_Page& page, const ChartGrid& grid, bool mirror)
        : m_draw(draw), m_pages(pages), m_context(context), m_page(page), m_grid(grid), m_mirror(mirror)
    {
    }

    void Draw()
    {
        ChartGrid& g = m_grid;
        const double cm3 = m_draw.CmToUnits(3.0);
        const ColumnRows four = Rows(g.H / 4.0, cm3);
        qint64 first = m_page.First;
        qint64 last = m_page.Last;
        double x = Trunc(g.R - g.C);
        if (g.Generations == 4) {
            const double cm25 = m_draw.CmToUnits(2.5);
            ColumnRows eight = Rows(g.H / 8.0, cm25);
            if (eight.Margin < 3.0)
                eight = {g.H / 8.0, g.H / 8.0 - 6.0, 3.0};
            x = Trunc(g.R - (g.C + g.E));
            const bool any = DrawColumn({x, g.C + g.E, first, last, eight, 0.0, true, true});
            first /= 2;
            last /= 2;
            DrawCaption(x, g.C + g.E);
            x = Trunc(x - (g.K + g.C));
            if (!any) {
                g.C = (g.W - g.K + g.E) / 3.0;
                x = Trunc(g.R - g.C);
            }
        }
        if (g.Siblings) {
            g.C = (g.W - 2.0 * g.K) / 3.0;
            g.E = 0.0;
            x = Trunc(g.R - g.C);
        }
        DrawColumn({x, g.C, first, last, four, g.Photo, g.Generations == 3, true});
        first /= 2;
        last /= 2;
        DrawCaption(x, g.C);
        x = Trunc(x - (g.K + g.C));

        const ColumnRows two = Rows(g.H / 2.0, cm3);
        DrawColumn({x, g.C, first, last, two, g.Photo, false, !g.Siblings});
        DrawCaption(x, g.C);
        const double parentsLeft = x;

        x = Trunc(g.L);
        m_generation = -1;
        if (g.Siblings) {
            DrawSiblings(x, parentsLeft, two);
        } else {
            const ColumnRows root = Rows(g.H, cm3);
            const double frameTop = Trunc(g.Top) + root.Margin;
            DrawFrame(m_page.Root, x, frameTop, g.C, root.FrameHeight, g.Photo, g.C - g.E - g.K / 2.0, nullptr);
            if (const int k = m_pages.PageContaining(m_page.Root))
                DrawLink(-m_page.Root, x, g.C, frameTop + cm3, k, true);
        }
        const double rootWidth = g.Siblings && m_generation == 1 ? Trunc(g.C - g.E) : Trunc(g.C - g.E - g.K);
        DrawCaption(x, rootWidth);
    }

private:
    ColumnRows Rows(double row, double frameHeight) const { return {row, frameHeight, (row - frameHeight) / 2.0}; }

    // The left edge of a span of the page, mirrored about the middle of the text area with mirror.
    double Left(double x, double width) const { return m_mirror ? m_grid.L + m_grid.R - x - width : x; }
    double Point(double x) const { return m_mirror ? m_grid.L + m_grid.R - x : x; }

    bool DrawFrame(qint64 number, double x, double y, double width, double height, double photo,
                   double photoWidth, const VX_Osoba* person)
    {
        const ChartFrameBox box{Left(x, width), y, width, height, photo, Left(x, photoWidth), photoWidth};
        const int generation = DrawChartFrame(m_draw, m_context, number, box, person);
        if (generation < 0)
            return false;
        m_generation = generation;
        return true;
    }

    // A link at the edge x + offset of the unmirrored page, pointing outwards or back.
    void DrawLink(qint64 number, double x, double offset, double y, int page, bool back)
    {
        const double edge = back ? Point(x) : Point(x + offset);
        DrawPageLink(m_draw, number, edge, y, page + m_context.PagesBefore, m_mirror);
    }

    void DrawCaption(double x, double width)
    {
        DrawGenerationBoxes(m_draw, m_generation, Left(x, width), PageFrame(m_draw).Box().bottom(), width);
    }

    // The frames of a column, one number a row from the top; true when any frame was drawn.
    bool DrawColumn(const Column& column)
    {
        m_generation = -1;
        bool any = false;
        double y = Trunc(m_grid.Top);
        double previousCentre = 0.0;
        for (qint64 i = 0; i <= column.Last - column.First; ++i) {
            const qint64 n = column.First + i;
            const double frameTop = y + column.Rows.Margin;
            const double centre = frameTop + column.Rows.FrameHeight / 2.0;
            if (DrawFrame(n, column.X, frameTop, column.Width, column.Rows.FrameHeight, column.PhotoHeight, column.Width, nullptr)) {
                any = true;
                if (column.Links) {
                    if (const int k = m_pages.PageRootedAt(n))
                        DrawLink(n, column.X, column.Width, frameTop, k, false);
                }
                if (column.Forks && (n & 1))
                    DrawChartFork(m_draw, Point(column.X - m_grid.K), Point(column.X), centre, previousCentre);
            }
            previousCentre = centre;
            y = Trunc(y + column.Rows.Row);
        }
        return any;
    }

    // The proband and the siblings stacked at the left, joined to the parents by one line.
    void DrawSiblings(double x, double parentsLeft, const ColumnRows& parents)
    {
        const QList<int>& ids = m_draw.Projekt->ProbandAndSiblings;
        const SiblingSlots s = SiblingLayout(m_draw, m_grid, int(ids.size()));
        const double halfGap = m_grid.K / 2.0;
        std::vector<double> centres;
        for (int i = 0; i < ids.size(); ++i) {
            const double frameTop = s.Start + i * s.Slot + s.Photo;
            DrawFrame(m_page.Root, x, frameTop, m_grid.C, s.Frame, s.Photo, m_grid.C - halfGap, Sibling(ids.at(i)));
            const double centre = frameTop + s.Frame / 2.0;
            DrawChartLink(m_draw, Point(x + m_grid.C), Point(x + m_grid.C + halfGap), centre, false);
            centres.push_back(centre);
        }
        double y = Trunc(m_grid.Top);
        for (int i = 0; i < 2; ++i) {
            const double centre = y + parents.Margin + parents.FrameHeight / 2.0;
            DrawChartLink(m_draw, Point(parentsLeft - halfGap), Point(parentsLeft), centre, false);
            centres.push_back(centre);
            y = Trunc(y + parents.Row);
        }
        const auto [low, high] = std::minmax_element(centres.begin(), centres.end());
        DrawChartLink(m_draw, *low, *high, Point(x + m_grid.C + halfGap), true);
    }

    // The proband or sibling of the id among the first generation's persons; null for the root.
    const VX_Osoba* Sibling(int id) const
    {
        for (int i = 0; i < m_context.Tree.PersonCount(); ++i) {
            const VX_Osoba* person = m_context.Tree.PersonAt(i);
            if (person->Generation != 1)
                break;
            if (person->Id == id)
                return person;
        }
        return nullptr;
    }

    GF_WachlarzDraw& m_draw;
    const ChartPages& m_pages;
    const ChartFrameContext& m_context;
    const QJ_Page& m_page;
    ChartGrid m_grid;
    bool m_mirror;
    int m_generation = -1; // of the last frame drawn in the column; its captions name it
};

// The grid of the page inside its text area: with links to later pages (at the outer side,
// the right one unless mirrored) the frames leave room for them.
ChartGrid ComputeGrid(GF_WachlarzDraw& draw, const QJ_Tree& tree, int pageIndex, bool links, bool mirror)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    ChartGrid g;
    g.Generations = pageIndex == 0 ? tree.FirstPageGenerations() : tree.PageGenerations();
    const bool shadows = project.PageSchematGraficznyKoloryShowShadowK || project.PageSchematGraficznyKoloryShowShadowM;
    const double shadow = shadows ? draw.MmToUnits(kShadowReachMm) : 0.0;
    const double link = links ? draw.MmToUnits(kPageLinkReachMm) : 0.0;
    const QRectF box = PageFrame(draw).Box();
    g.L = std::ceil(box.left()) + (mirror ? link : 0.0);
    g.R = box.right() - (mirror ? shadow : std::max(shadow, link));
    g.W = g.R - g.L;
    g.Top = box.top() + draw.CmToUnits(2.0);
    g.Bottom = box.bottom() - draw.CmToUnits(kCaptionBandCm);
    g.H = g.Bottom - g.Top;
    g.K = draw.CmToUnits(0.6);
    g.Siblings = pageIndex == 0 && project.ProbantAddRodzenstwo && project.ProbandAndSiblings.size() > 1;
    if (g.Generations == 4) {
        g.E = draw.CmToUnits(0.7);
        g.C = (g.W - (g.Generations - 2) * g.K) / g.Generations;
    } else {
        g.E = draw.CmToUnits(1.0);
        g.C = (g.W - (g.Generations - 2) * g.K + g.E) / g.Generations;
    }
    const double cm3 = draw.CmToUnits(3.0);
    const double u = draw.MmToUnits(1.0);
    g.Photo = g.H / 4.0 - cm3 - draw.MmToUnits(6.0);
    // On a tall page the top row's photographs would rise into the header: they shrink instead.
    const double highestPhoto = Trunc(g.Top) + (g.H / 4.0 - cm3) / 2.0 - u - g.Photo;
    const double headerBottom = box.top() + draw.CmToUnits(1.0);
    if (highestPhoto < headerBottom)
        g.Photo -= headerBottom - highestPhoto;
    if (g.Photo < draw.CmToUnits(kSmallestPhotoCm))
        g.Photo = 0.0;
    return g;
}

// True when every column's frames fit their rows and the narrowest column keeps room for text.
bool GridFits(GF_WachlarzDraw& draw, const ChartGrid& g, int siblings)
{
    const double smallest = draw.CmToUnits(kSmallestFrameCm);
    if (g.Generations < 3 || g.Generations > 4 || g.H / 4.0 < draw.CmToUnits(3.0))
        return false;
    if (g.Generations == 4 && g.H / 8.0 - 6.0 < smallest)
        return false;
    const double narrowest = g.Siblings ? (g.W - 2.0 * g.K) / 3.0 - g.K / 2.0 : g.C - g.E - g.K;
    if (narrowest < draw.CmToUnits(kSmallestColumnCm))
        return false;
    return !g.Siblings || SiblingLayout(draw, g, siblings).Frame >= smallest / 2.0;
}

void EnsureFrameFonts(GF_WachlarzDraw& draw)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    if (draw.ChartFrameHeaderFont.Id < 0)
        draw.ChartFrameHeaderFont = draw.SelectFont(project.PageSchematGraficznyFrameHeaderFont, draw.SubsetChars,
                                                    project.PageSchematGraficznyFrameHeaderFontColor);
    if (draw.ChartFrameDescriptionFont.Id < 0)
        draw.ChartFrameDescriptionFont = draw.SelectFont(project.PageSchematGraficznyFrameDescriptionFont,
                                                         draw.SubsetChars,
                                                         project.PageSchematGraficznyFrameDescriptionFontColor);
}

} // namespace

ChartPages::ChartPages(const BookContext& book) : m_tree(book.Tree), m_base(book.Base), m_lookup(book.Tree)
{
    const QJ_Tree& tree = m_tree;
    for (int k = tree.PageCount() - 1; k >= 0; --k) {
        const QJ_Page& page = *tree.PageAt(k);
        m_rootedAt.insert(page.Root, k + 1);
        for (qint64 i = 0; i <= page.Last - page.First && i < kMostIndexedTopRow; ++i)
            m_containing.insert(page.First + i, k + 1);
    }
}

int ChartPages::PageRootedAt(qint64 number) const
{
    return m_rootedAt.value(number, 0);
}

int ChartPages::PageContaining(qint64 number) const
{
    return m_containing.value(number, 0);
}

bool ChartPages::DrawChartPage(GF_WachlarzDraw& draw, int pageIndex, int pagesBefore, bool mirror,
                               QString* message) const
{
    const QJ_Page* page = m_tree.PageAt(pageIndex);
    if (!page)
        return false;
    bool links = false;
    for (qint64 n = page->First; n <= page->Last && !links; ++n)
        links = PageRootedAt(n) != 0;
    const ChartGrid grid = ComputeGrid(draw, m_tree, pageIndex, links, mirror);
    if (!GridFits(draw, grid, int(draw.Projekt->ProbandAndSiblings.size()))) {
        if (message)
            *message = FormatChecked(LangText("BLAD_STRONA_ZA_MALA_NA_SCHEMAT"), {qint64(grid.Generations)});
        return false;
    }
    EnsureFrameFonts(draw);
    const ChartFrameContext context{m_tree, m_base, m_lookup, pagesBefore};
    ChartPageWriter(draw, *this, context, *page, grid, mirror).Draw();
    return true;
}
