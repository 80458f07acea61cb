#include "renderer/IndexPage.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/Utilfunction.h"
#include "genealogy/Qjtree.h"
#include "renderer/ChartNumbers.h"
#include "renderer/Gfwachlarzdraw.h"
#include "renderer/KrIndeks.h"
#include "renderer/PageSetup.h"
#include "renderer/PageFrame.h"
#include "renderer/SectionTitle.h"
#include "renderer/TextFit.h"

#include <algorithm>

namespace {

constexpr int kSmallestNameSize = 8;
// A chart page spans four generations at most; a wider page is asked number by number.
constexpr qint64 kMostListedNumbers = 1 << 12;

// The least share of the width the name column keeps, however wide the other columns are.
constexpr double kLeastNameShare = 0.35;

// Column widths of one index, measured over all its entries and fitted to the width.
struct IndexColumns {
    double Number = 0.0;
    double Head = 0.0;       // descendants book: the number head and the bracketed number
    double Bracket = 0.0;
    double Gap = 0.0;        // between the two
    double Name = 0.0;       // the room left for names
    double Birth = 0.0;
    double Death = 0.0;
    double Pages = 0.0;
    // One size a column: the largest at which every text of it that fits the column on one
    // line at the floor size fits; a text wider even then wraps.
    int NumberSize = 0;
    int NameSize = 0;        // never below 8 points
    int BracketSize = 0;
    int BirthSize = 0;
    int DeathSize = 0;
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

bool ShowsChartPages(const GF_WachlarzProjekt& project)
{
    return IsEditionJW() && project.ShowPageSchematGraficzny && project.PageIndeksShowNumeryStron;
}

// The widths of a column's texts at the measuring size, the widest and the widest word.
struct ColumnMeasure {
    double Widest = 0.0;
    double WidestWord = 0.0;
    std::vector<double> Widths;
    void Add(GF_WachlarzDraw& draw, int fontId, const QString& text, int size)
    {
        Widths.push_back(draw.TextWidth(fontId, text, size));
        Widest = std::max(Widest, Widths.back());
        WidestWord = std::max(WidestWord, ::WidestWord(draw, fontId, text, size));
    }

    // The column's size for a room, measured at size, between the floor and most.
    int SizeFor(double room, int size, int most, int least = kShrinkFloorSize) const
    {
        const int floor = std::min(least, size);
        double share = 1.0;
        for (const double width : Widths) {
            // widths grow with the size: what fits at the floor fits at size times the share
            if (width > room && width * floor <= room * size)
                share = std::min(share, room / width);
        }
        return std::clamp(int(std::floor(size * share + 1e-9)), floor, most);
    }
};

// The natural widths of the columns as the entries ask them, and the least each can take at
// the floor size (no word broken); the names give way first, down to their share.
IndexColumns MeasureColumns(GF_WachlarzDraw& draw, KR_Indeks& index, const IndexFonts& fonts, double width)
{
    const GF_WachlarzProjekt& project = *draw.Projekt;
    const double u = draw.MmToUnits(1.0);
    const int id = fonts.Item.Id;
    const int s = fonts.Item.Size;
    const bool jw = IsEditionJW();
    ColumnMeasure number, head, bracket, birth, death, name;
    double widestName = 0.0;
    for (int i = 0; i < index.Count(); ++i) {
        for (KR_IndexWpis& entry : index.ItemAt(i).Entries) {
            draw.TellProgress();
            entry.NameWidth = draw.TextWidth(id, entry.NameText(), s);
            widestName = std::max(widestName, entry.NameWidth);
            name.Widths.push_back(entry.NameWidth);
            birth.Add(draw, id, entry.BirthText, s);
            death.Add(draw, id, entry.DeathText, s);
            number.Add(draw, id, jw ? JwNumberText(entry) : entry.NumberText, s);
            head.Add(draw, id, entry.NumberHead, s);
            if (project.PageIndeksShowNumeryPrzodka)
                bracket.Add(draw, id, DescendantNumberText(entry), s);
        }
    }
    const double floor = double(std::min(kShrinkFloorSize, s)) / s;
    IndexColumns columns;
    columns.Head = head.Widest;
    columns.Bracket = bracket.Widest;
    columns.Gap = 2 * u;
    double numberLeast = number.WidestWord * floor + 2 * u;
    double numberWidth = number.Widest + 2 * u;
    if (!jw && !project.PageIndeksShowNumeryPrzodka) {
        numberWidth = head.Widest + 4 * u;
        numberLeast = head.WidestWord * floor + 4 * u;
    } else if (!jw) {
        numberLeast = (head.WidestWord + bracket.WidestWord) * floor + 4 * u;
    }
    const double pages = ShowsChartPages(project)
        ? draw.TextWidth(id, LangText("LABEL_STRONA_SKROT") + QStringLiteral(" 123, 234"), s) : 0.0;
    const std::vector<double> natural{numberWidth, widestName + 2 * u, birth.Widest + 2 * u, death.Widest + 2 * u, pages};
    const std::vector<double> least{numberLeast, std::min(widestName + 2 * u, kLeastNameShare * width),
                                    birth.WidestWord * floor + 2 * u, death.WidestWord * floor + 2 * u,
                                    pages > 0.0 ? pages * floor : 0.0};
    // the names take what the other columns leave, never less than their share
    std::vector<double> fitted = natural;
    fitted[1] = std::max(0.0, width - (natural[0] + natural[2] + natural[3] + natural[4]));
    if (fitted[1] < least[1])
        fitted = FitColumns(width, natural, least, 1);
    columns.Number = fitted[0];
    columns.Name = fitted[1];
    columns.Birth = fitted[2];
    columns.Death = fitted[3];
    columns.Pages = fitted[4];
    const double pad = 2 * u;
    columns.NumberSize = number.SizeFor(columns.Number - pad, s, s);
    columns.NameSize = name.SizeFor(columns.Name - pad, s, s, kSmallestNameSize);
    columns.BirthSize = birth.SizeFor(columns.Birth - pad, s, fonts.SmallSize);
    columns.DeathSize = death.SizeFor(columns.Death - pad, s, fonts.SmallSize);
    const double numbers = columns.Head + columns.Bracket + 2 * columns.Gap;
    if (!jw && numbers > fitted[0]) {
        // the descendants book's two numbers share what their column keeps
        const double share = fitted[0] / numbers;
        columns.Head *= share;
        columns.Bracket *= share;
        columns.Gap *= share;
    }
    if (!jw) {
        columns.NumberSize = head.SizeFor(columns.Head, s, s);
        columns.BracketSize = bracket.SizeFor(columns.Bracket, s, s);
    }
    return columns;
}

class IndexWriter {
public:
    IndexWriter(GF_WachlarzDraw& draw, const QJ_Tree& tree, int pagesBefore)
        : m_draw(draw), m_project(*draw.Projekt), m_charts(tree), m_pagesBefore(pagesBefore), m_frame(draw)
    {
    }

    // Empty, or why the entries were left out.
    QString Draw(KR_Indeks& index)
    {
        DrawTitle();
        m_fonts.Heading = m_draw.SelectFont(m_project.PageIndeksHeaderFont, m_draw.SubsetChars,
                                            m_project.PageIndeksHeaderFontColor);
        m_fonts.Item = m_draw.SelectFont(m_project.PageIndeksItemFont, m_draw.SubsetChars,
                                         m_project.PageIndeksItemFontColor);
        m_fonts.SmallSize = ClampTextSize(m_fonts.Item.Size - 1);
        m_columns = MeasureColumns(m_draw, index, m_fonts, m_width);
        QString refusal;
        const QString& section = m_project.PageIndeksTitle;
        // Each entry is one row whose name shrinks to its column: the rows must fit the page.
        if (!TextColumnFits(m_draw, m_frame, section, m_width, m_fonts.Heading, refusal)
            || !TextColumnFits(m_draw, m_frame, section, m_width, m_fonts.Item, refusal))
            return refusal;
        for (int i = 0; i < index.Count(); ++i) {
            const KR_IndeksItem& item = index.ItemAt(i);
            DrawHeading(item);
            for (const KR_IndexWpis& entry : item.Entries)
                DrawEntry(entry);
        }
        return {};
    }

private:
    void DrawTitle()
    {
        const PlacedTitle title = DrawSectionTitle(m_draw, m_project.PageIndeksTitle, m_project.PageIndeksFont,
                                                   m_project.PageIndeksFontColor, m_project.PageIndeksTitleSpaceY);
        m_width = m_frame.Width();
        m_frame.SetContinuation(title.Top);
        m_frame.Y = title.Bottom + m_draw.CmToUnits(m_project.PageIndeksHeaderSpaceY);
    }

    // A cell: shrunk to one line down to the floor size before it takes further lines.
    FittedText Fit(const QString& text, int size, double width, int floor = kShrinkFloorSize)
    {
        return FitText(m_draw, m_fonts.Item.Id, text, size, width,
                       FitRule{floor, m_draw.LineHeight(m_fonts.Item.Id, size)});
    }

    void DrawHeading(const KR_IndeksItem& item)
    {
        const double u = m_draw.MmToUnits(1.0);
        const double itemLine = m_draw.LineHeight(m_fonts.Item.Id, m_fonts.Item.Size);
        const QString text = item.Key + QStringLiteral(" (") + QString::number(item.EntryCount()) + u')';
        const FittedText heading = FitText(m_draw, m_fonts.Heading.Id, text, m_fonts.Heading.Size, m_width,
                                           FitRule{kSmallestNameSize});
        // a heading line and half a line below it
        const double h = heading.Height() + 0.5 * m_draw.LineHeight(m_fonts.Heading.Id, m_fonts.Heading.Size);
        if (m_frame.Place((m_firstOnPage ? u : 3 * u) + h + 2 * itemLine + 5 * u))
            m_firstOnPage = true;
        const double above = m_firstOnPage ? u : 3 * u;
        m_draw.SetTextColor(m_project.PageIndeksHeaderFontColor);
        DrawFitted(m_draw, m_fonts.Heading.Id, heading, m_project.PageIndeksHeaderAlign, m_frame.Left(),
                   m_frame.Y + above, m_width);
        m_frame.Y += h + above;
        m_firstOnPage = false;
    }

    void DrawEntry(const KR_IndexWpis& entry)
    {
        const double u = m_draw.MmToUnits(1.0);
        const int s = m_fonts.Item.Size;
        const IndexColumns& c = m_columns;
        const double line = m_draw.LineHeight(m_fonts.Item.Id, s);
        // every cell keeps 2 mm off its neighbour; a name too wide for its column shrinks to
        // 8 points, then takes further lines
        const double pad = 2 * u;
        const FittedText name = Fit(entry.NameText(), c.NameSize, c.Name - pad, c.NameSize);
        FittedText head;
        FittedText bracket;
        if (IsEditionJW()) {
            head = Fit(JwNumberText(entry), c.NumberSize, c.Number - pad);
        } else {
            head = Fit(entry.NumberHead, c.NumberSize, c.Head);
            if (m_project.PageIndeksShowNumeryPrzodka)
                bracket = Fit(DescendantNumberText(entry), c.BracketSize, c.Bracket);
        }
        const FittedText birth = Fit(entry.BirthText.trimmed(), c.BirthSize, c.Birth - pad);
        const FittedText death = Fit(entry.DeathText.trimmed(), c.DeathSize, c.Death - pad);
        const FittedText pages = ShowsChartPages(m_project)
            ? Fit(ChartPagesText(m_charts, m_pagesBefore, entry.Number()), m_fonts.SmallSize, c.Pages) : FittedText{};
        double e = line;
        for (const FittedText* cell : std::initializer_list<const FittedText*>{&name, &head, &bracket, &birth, &death, &pages})
            e = std::max(e, cell->Height());

        m_frame.Place(1.2 * e);
        const double x = m_frame.Left();
        const double y = m_frame.Y;
        m_draw.SetTextColor(m_project.PageIndeksItemFontColor);
        const int id = m_fonts.Item.Id;
        DrawFitted(m_draw, id, name, 0, x + c.Number, y, c.Name - pad, e, 1);
        DrawFitted(m_draw, id, head, 0, x, y, IsEditionJW() ? c.Number - pad : c.Head, e, 1);
        DrawFitted(m_draw, id, bracket, 0, x + c.Head + c.Gap, y, c.Bracket, e, 1);
        DrawFitted(m_draw, id, birth, 2, x + c.Number + c.Name + pad, y, c.Birth - pad, e, 1);
        DrawFitted(m_draw, id, death, 2, x + c.Number + c.Name + c.Birth + pad, y, c.Death - pad, e, 1);
        DrawFitted(m_draw, id, pages, 2, x + m_width - c.Pages, y, c.Pages, e, 1);

        m_draw.DrawDashedSeparator(x, y + e, x + m_width, y + e, m_project.PageIndeksItemLineColor,
                                   m_project.PageIndeksItemLineStyle != 1);
        m_frame.Y += 1.2 * e;
    }

    GF_WachlarzDraw& m_draw;
    const GF_WachlarzProjekt& m_project;
    const ChartPageLookup m_charts;
    const int m_pagesBefore;
    IndexFonts m_fonts;
    IndexColumns m_columns;
    PageFrame m_frame;
    double m_width = 0.0;
    bool m_firstOnPage = true;
};

} // namespace

// "str. 3, 7": the printed numbers of the chart pages on which the ancestor number stands.
QString ChartPagesText(const ChartPageLookup& charts, int pagesBefore, qint64 number)
{
    QStringList pages;
    for (const int k : charts.PagesOf(number))
        pages.append(QString::number(k + 1 + pagesBefore));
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

QString DrawIndex(GF_WachlarzDraw& draw, KR_Indeks& index, const QJ_Tree& tree, int pagesBefore)
{
    return IndexWriter(draw, tree, pagesBefore).Draw(index);
}
