/*
 * Draws the statistics section. DrawStatistics places the title, recomputes the tree's person and
 * generation statistics and builds its charts, then picks the row and header fonts for every
 * character the section will draw. It hands one StatSection to the table, the sex page and the
 * frequency charts, in that order. StatSection's Cell shrinks text into a box, while Text draws it
 * at the size given.
 */
#include "renderer/Statistics.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "genealogy/Qjtree.h"
#include "renderer/SectionTitle.h"
#include "renderer/StatisticsCharts.h"
#include "renderer/StatisticsTable.h"
#include "renderer/TextFit.h"

#include <algorithm>

int StatValueAt(const QList<int>& list, int generation)
{
    // A generation out of range, negative or past the end, reads 0: with a list of three values,
    // generation 3 gives 0.
    return generation >= 0 && generation < list.size() ? list[generation] : 0;
}

void StatSection::Text(GF_WachlarzDraw& draw, const FontSlot& font, int size, const QString& text,
                       int alignment, double x, double y, double width, double height, int option) const
{
    draw.DrawAlignedText(font.Id, text, alignment, x, y, QString(), size, width, height, false,
                         option, false);
}

double StatSection::Cell(GF_WachlarzDraw& draw, const FontSlot& font, int size, const QString& text, int alignment,
                         double x, double y, double width, double height, int vertical, double padding) const
{
    // A padding of half the box or more would leave no width, so the inner width is held at 1 at
    // least.
    const double inner = std::max(1.0, width - 2 * padding);
    const FittedText fitted = FitText(draw, font.Id, text, size, inner, FitRule{kShrinkFloorSize, height, true});
    return DrawFitted(draw, font.Id, fitted, alignment, x + padding, y, inner, height, vertical);
}

void DrawStatistics(GF_WachlarzDraw& draw, QJ_Tree& tree)
{
    GF_WachlarzProjekt& p = *draw.Projekt;
    const PlacedTitle title = DrawSectionTitle(draw, p.PageStatystykaTitle, p.PageStatystykaTitleFont,
                                               p.PageStatystykaTitleFontColor, p.PageStatystykaTitleSpaceY);
    StatSection section;
    section.RowHeight = draw.MmToUnits(12.0);
    // The header is drawn one row above the table's top, so one row height is added under the
    // title and its spacing.
    const double tableTop = title.Bottom + draw.CmToUnits(p.PageStatystykaTableSpaceY) + section.RowHeight;

    // The statistics come before the charts, and the charts before the character set, because
    // StatCharset reads the charts BuildStatCharts has just built.
    tree.ComputePersonStatistics();
    tree.ComputeGenerationStatistics();
    section.Captions = StatCaptions();
    BuildStatCharts(p, tree);

    const QString razem = LangText("STAT_RAZEM");
    const QString characters = razem + razem.toUpper() + QStringLiteral(":^0123456789IV-X<>., ()><")
        + section.Captions.join(QLatin1Char('\n')) + p.PageStatystykaTitleWykresPlecKolo
        + p.PageStatystykaTitleWykresPlecTabela + StatCharset(tree);
    section.RowFont = draw.SelectFont(p.PageStatystykaTableRowFont, characters,
                                      p.PageStatystykaTableRowFontColor);
    section.HeaderFont = draw.SelectFont(p.PageStatystykaTableHeaderFont, characters,
                                         p.PageStatystykaTableHeaderFontColor);

    DrawStatTable(draw, tree, section, tableTop, title.Top);
    DrawSexPage(draw, tree, section);
    DrawFrequencyCharts(draw, tree, section);
}
