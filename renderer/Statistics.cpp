#include "renderer/Statistics.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/LangManager.h"
#include "genealogy/Qjtree.h"
#include "renderer/StatisticsCharts.h"
#include "renderer/StatisticsTable.h"

int StatValueAt(const QList<int>& list, int generation)
{
    return generation >= 0 && generation < list.size() ? list[generation] : 0;
}

void StatSection::Text(GF_WachlarzDraw& draw, const FontSlot& font, int size, const QString& text,
                       int alignment, double x, double y, double width, double height, int option) const
{
    draw.DrawAlignedText(font.Id, text, alignment, x, y, QString(), size, width, height, false,
                         option, false);
}

void DrawStatistics(GF_WachlarzDraw& draw, QJ_Tree& tree)
{
    GF_WachlarzProjekt& p = *draw.Projekt;
    const double top = draw.CmToUnits(p.PageMarginTop);
    const double y0 = top + draw.CmToUnits(p.PageStatystykaTitleSpaceY);
    const double left = draw.LeftMargin();
    const double textWidth = draw.PageWidth - left - draw.RightMargin();

    const FontSlot title = draw.SelectFont(p.PageStatystykaTitleFont, p.PageStatystykaTitle,
                                           p.PageStatystykaTitleFontColor);
    draw.Document->SetTextAlign(1);
    const double titleHeight = draw.LineHeight(title.Id, title.Size);
    draw.DrawTextBox(left, y0, textWidth, titleHeight, p.PageStatystykaTitle, 1);

    StatSection section;
    section.RowHeight = draw.MmToUnits(12.0);
    const double tableTop = y0 + titleHeight + draw.CmToUnits(p.PageStatystykaTableSpaceY) + section.RowHeight;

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

    DrawStatTable(draw, tree, section, tableTop, y0);
    DrawSexPage(draw, tree, section);
    DrawFrequencyCharts(draw, tree, section);
}
