#pragma once

#include "RendererFixture.h"

#include "genealogy/Qjtree.h"
#include "renderer/Statistics.h"
#include "renderer/StatisticsTable.h"

#include <QString>

#include <vector>

namespace renderertest {

// A renderer on an A4 page with a book tree made in code.
class StatisticsFixture : public RendererFixture {
protected:
    StatisticsFixture() { SetUpA4Page(); }

    // Appends a node of a generation; ids from 1 up unless given.
    VX_Osoba& Add(int generation, int sex = 1, int birth = 0, int death = 0, int id = 0)
    {
        VX_Osoba p;
        p.Id = id ? id : ++m_lastId;
        p.Generation = generation;
        p.Sex = sex;
        p.Deceased = death ? 1 : 0;
        if (birth)
            p.BirthDate.ParseText(QString::number(birth));
        if (death)
            p.DeathDate.ParseText(QString::number(death));
        return *tree.PersonAt(tree.AddNode(p));
    }

    // A full ancestors tree of the generations: 1, 2, 4, ... persons.
    void FullTree(int generations)
    {
        for (int g = 1; g <= generations; ++g) {
            for (int i = 0; i < (1 << (g - 1)); ++i)
                Add(g, i % 2);
        }
    }

    // The section's fonts as DrawStatistics makes them.
    StatSection Section()
    {
        StatSection s;
        s.RowHeight = draw.MmToUnits(12);
        s.Captions = StatCaptions();
        s.RowFont = draw.SelectFont(project->PageStatystykaTableRowFont, QString(), 0);
        s.HeaderFont = draw.SelectFont(project->PageStatystykaTableHeaderFont, QString(), 0);
        return s;
    }

    // The first lines of the text boxes drawn on a page, in order.
    std::vector<QString> TextsOn(int page) const
    {
        std::vector<QString> texts;
        for (const PdfTextOp* op : OpsOf<PdfTextOp>(page)) {
            if (!op->Lines.empty())
                texts.push_back(op->Lines.front().Text);
        }
        return texts;
    }

    bool HasText(int page, const QString& text) const
    {
        const std::vector<QString> texts = TextsOn(page);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    QJ_Tree tree;

private:
    int m_lastId = 0;
};

} // namespace renderertest
