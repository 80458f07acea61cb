#include "renderer/IndexPage.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "genealogy/Qjtree.h"
#include "renderer/ChartNumbers.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/KrIndeks.h"
#include "renderer/SectionTitle.h"

#include <algorithm>

namespace {

constexpr int kSmallestNameSize = 8;
// A chart page spans four generations at most; a wider page is asked number by number.
constexpr qint64 kMostListedNumbers = 1 << 12;

// Column widths of one index, measured over all its entries.
struct IndexColumns {
    double Number = 0.0;
    double Head = 0.0;
    double Bracket = 0.0;
    double Name = 0.0;     // the room left for names
    double Birth = 0.0;
    double Death = 0.0;
    double Pages = 0.0;
    bool ShrinkNames = false;
};

struct IndexFonts {
    FontSlot Heading;
    FontSlot Item;
    int SmallSize = 1;
};

QString JwNumberText(const KR_IndexWpis& entry)
{
    return GenerationLabel(entry.Generation, true) + u'.' + entry.NumberText;
}

QString NameText(const KR_IndexWpis& entry)
{
    return entry.Surname + QStringLiteral(", ") + entry.DisplayName;
}

bool ShowsChartPages(const GF_WachlarzProjekt& project)
{
    return IsEditionJW() && project.ShowPageSchematGraficzny && project.PageIndeksShowNumeryStron;
}

IndexColumns MeasureColumns(GF_WachlarzDraw& draw, KR_Indeks& index, const IndexFonts& fonts, double width)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const double u = draw.MmToUnits(1.0);
    const int id = fonts.Item.Id;
    const int s = fonts.Item.Size;
    const bool jw = IsEditionJW();
    IndexColumns columns;
    double widestName = 0.0;
    for (int i = 0; i < index.Count(); ++i) {
        for (KR_IndexWpis& entry : index.ItemAt(i).Entries) {
            entry.NameWidth = draw.TextWidth(id, NameText(entry), s);
            widestName = std::max(widestName, entry.NameWidth);
            columns.Birth = std::max(columns.Birth, draw.TextWidth(id, entry.BirthText, s));
            columns.Death = std::max(columns.Death, draw.TextWidth(id, entry.DeathText, s));
            columns.Number = std::max(columns.Number, draw.TextWidth(id, jw ? JwNumberText(entry) : entry.NumberText, s));
            columns.Head = std::max(columns.Head, draw.TextWidth(id, entry.NumberHead, s));
            if (project.PageIndeksShowNumeryPrzodka)
                columns.Bracket = std::max(columns.Bracket, draw.TextWidth(id, DescendantNumberText(entry), s));
        }
    }
    if (ShowsChartPages(project))
        columns.Pages = draw.TextWidth(id, LangText("LABEL_STRONA_SKROT") + QStringLiteral(" 123, 234"), s);
    if (!jw && !project.PageIndeksShowNumeryPrzodka)
        columns.Number = columns.Head + 2 * u;
    columns.Number += 2 * u;
    widestName += 2 * u;
    columns.Birth += 2 * u;
    columns.Death += 2 * u;
    columns.Name = width - (columns.Pages + columns.Number + columns.Birth + columns.Death);
    columns.ShrinkNames = columns.Name < widestName;
    return columns;
}

class IndexWriter {
public:
    IndexWriter(GF_WachlarzDraw& draw, const QJ_Tree& tree) : m_draw(draw), m_project(*draw.Projekt), m_charts(tree) {}

    void Draw(KR_Indeks& index)
    {
        DrawTitle();
        m_fonts.Heading = m_draw.SelectFont(m_project.PageIndeksHeaderFont, m_draw.SubsetChars,
                                            m_project.PageIndeksHeaderFontColor);
        m_fonts.Item = m_draw.SelectFont(m_project.PageIndeksItemFont, m_draw.SubsetChars,
                                         m_project.PageIndeksItemFontColor);
        m_fonts.SmallSize = ClampTextSize(m_fonts.Item.Size - 1);
        m_columns = MeasureColumns(m_draw, index, m_fonts, m_width);
        for (int i = 0; i < index.Count(); ++i) {
            const KR_IndeksItem& item = index.ItemAt(i);
            DrawHeading(item);
            for (const KR_IndexWpis& entry : item.Entries)
                DrawEntry(entry);
        }
    }

private:
    void DrawTitle()
    {
        const PlacedTitle title = DrawSectionTitle(m_draw, m_project.PageIndeksTitle, m_project.PageIndeksFont,
                                                   m_project.PageIndeksFontColor, m_project.PageIndeksTitleSpaceY);
        m_left = m_draw.LeftMargin();
        m_width = m_draw.PageWidth - (m_draw.LeftMargin() + m_draw.RightMargin());
        m_top = title.Top;
        m_y = title.Bottom + m_draw.CmToUnits(m_project.PageIndeksHeaderSpaceY);
    }

    // Starts a new page when the block does not fit; the block then stands at the top.
    bool BreakPage(double needed)
    {
        if (!m_draw.NewPageAt(m_y, needed, true, true, true, true))
            return false;
        m_y = m_top;
        m_left = m_draw.LeftMargin();
        return true;
    }

    void DrawHeading(const KR_IndeksItem& item)
    {
        const double u = m_draw.MmToUnits(1.0);
        const double itemLine = m_draw.LineHeight(m_fonts.Item.Id, m_fonts.Item.Size);
        m_draw.SetTextStyle(m_project.PageIndeksHeaderAlign, m_fonts.Heading.Id, m_fonts.Heading.Size,
                            m_project.PageIndeksHeaderFontColor);
        const double h = 1.5 * m_draw.Document->LineHeight();
        if (BreakPage((m_firstOnPage ? u : 3 * u) + h + 2 * itemLine + 5 * u))
            m_firstOnPage = true;
        const double above = m_firstOnPage ? u : 3 * u;
        const QString text = item.Key + QStringLiteral(" (") + QString::number(item.EntryCount()) + u')';
        m_draw.DrawTextBox(m_left, m_y + above, m_width, 3 * h, text, 1);
        m_y += h + above;
        m_firstOnPage = false;
    }

    void DrawEntry(const KR_IndexWpis& entry)
    {
        const double u = m_draw.MmToUnits(1.0);
        const int s = m_fonts.Item.Size;
        const int itemColour = m_project.PageIndeksItemFontColor;
        m_draw.SetTextStyle(0, m_fonts.Item.Id, s, itemColour);
        double e = m_draw.Document->LineHeight();
        const QString name = NameText(entry);
        int nameSize = s;
        int nameOption = 5;
        if (m_columns.ShrinkNames && entry.NameWidth > m_columns.Name) {
            while (nameSize > kSmallestNameSize && m_draw.TextWidth(m_fonts.Item.Id, name, nameSize) > m_columns.Name)
                --nameSize;
            if (m_draw.TextWidth(m_fonts.Item.Id, name, nameSize) > m_columns.Name) {
                nameSize = std::min(s, kSmallestNameSize);
                e = 2 * m_draw.LineHeight(m_fonts.Item.Id, nameSize);
                nameOption = 2;
            }
        }
        BreakPage(1.2 * e + 5 * u);
        const double x = m_left;
        const IndexColumns& c = m_columns;

        m_draw.SetTextStyle(0, m_fonts.Item.Id, nameSize, itemColour);
        m_draw.DrawTextBox(x + c.Number, m_y, c.Name, e, name, nameOption);

        m_draw.Document->SetTextSize(s);
        if (IsEditionJW()) {
            m_draw.DrawTextBox(x, m_y, m_width, e, JwNumberText(entry), 5);
        } else {
            m_draw.DrawTextBox(x, m_y, c.Head, e, entry.NumberHead, 5);
            if (m_project.PageIndeksShowNumeryPrzodka)
                m_draw.DrawTextBox(x + c.Head + 2 * u, m_y, c.Bracket, e, DescendantNumberText(entry), 5);
        }

        m_draw.SetTextStyle(2, m_fonts.Item.Id, m_fonts.SmallSize, itemColour);
        m_draw.DrawTextBox(x + c.Number + c.Name, m_y, c.Birth, e, entry.BirthText.trimmed(), 5);
        m_draw.DrawTextBox(x + c.Number + c.Name + c.Birth, m_y, c.Death, e, entry.DeathText.trimmed(), 5);

        if (ShowsChartPages(m_project))
            m_draw.DrawTextBox(x, m_y, m_width, e, ChartPagesText(m_draw, m_charts, entry.Number()), 5);

        m_draw.DrawDashedSeparator(x, m_y + e, x + m_width, m_y + e, m_project.PageIndeksItemLineColor,
                                   m_project.PageIndeksItemLineStyle != 1);
        m_y += 1.2 * e;
    }

    GF_WachlarzDraw& m_draw;
    const GF_WachlarzProjekt& m_project;
    const ChartPageLookup m_charts;
    IndexFonts m_fonts;
    IndexColumns m_columns;
    double m_left = 0.0;
    double m_width = 0.0;
    double m_top = 0.0;
    double m_y = 0.0;
    bool m_firstOnPage = true;
};

} // namespace

// "str. 3, 7": the printed numbers of the chart pages on which the ancestor number stands.
QString ChartPagesText(const GF_WachlarzDraw& draw, const ChartPageLookup& charts, qint64 number)
{
    QStringList pages;
    for (const int k : charts.PagesOf(number))
        pages.append(QString::number(k + 1 + draw.NumberedPagesBeforeScheme));
    if (pages.isEmpty())
        return {};
    return LangText("LABEL_STRONA_SKROT") + u' ' + pages.join(QStringLiteral(", "));
}

ChartPageLookup::ChartPageLookup(const QJ_Tree& tree) : m_tree(tree)
{
    for (int k = 0; k < tree.PageCount(); ++k) {
        const QJ_Page& page = *tree.PageAt(k);
        if (page.Root <= 0 || page.First <= 0 || page.First > page.Last
            || page.Last - page.First >= kMostListedNumbers) {
            m_widePages.push_back(k);
            continue;
        }
        // n stands on the page when it is the root or in the top row [First, Last], or when
        // it is not below the root and a doubling of it reaches the top row
        QList<qint64> numbers{page.Root};
        for (qint64 n = page.First; n <= page.Last; ++n)
            numbers.append(n);
        for (int shift = 1; shift < 63 && (page.Last >> shift) >= page.Root; ++shift) {
            const qint64 step = qint64(1) << shift;
            const qint64 low = std::max(page.Root, (page.First - 1) / step + 1);
            for (qint64 n = low; n <= (page.Last >> shift); ++n)
                numbers.append(n);
        }
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        for (const qint64 n : numbers)
            m_pagesByNumber[n].append(k);
    }
}

QList<int> ChartPageLookup::PagesOf(qint64 number) const
{
    if (number <= 0)
        return {};
    QList<int> pages = m_pagesByNumber.value(number);
    if (m_widePages.empty())
        return pages;
    for (const int k : m_widePages) {
        if (AncestorNumberInRange(*m_tree.PageAt(k), number))
            pages.append(k);
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

QString DescendantNumberText(const KR_IndexWpis& entry)
{
    return entry.BracketText.isEmpty() ? QString() : u'[' + entry.BracketText + u']';
}

void DrawIndex(GF_WachlarzDraw& draw, KR_Indeks& index, const QJ_Tree& tree)
{
    IndexWriter(draw, tree).Draw(index);
}
