#pragma once

#include "RendererFixture.h"
#include "foundation/DateTestFixture.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"

#include <QString>

#include <memory>

namespace renderertest {

// A renderer fixture with its own database and book tree as gVXBaza and gBookTree, and the
// date settings and language text of the prose (Polish unless asked); all put back afterwards.
class NarrativeFixture : public RendererFixture {
protected:
    NarrativeFixture()
        : m_savedBase(gVXBaza), m_savedTree(gBookTree), m_savedPlacesFile(gPlacesFile)
    {
        gVXBaza = &base;
        gBookTree = &tree;
        // A place missing from the dictionary gets its proposal and stays in memory.
        gPlacesFile.clear();
        for (const char* line : {"Kraków=w Krakowie", "Poznań=w Poznaniu", "Lwów=we Lwowie"})
            project->PlacePhrases.Add(QString::fromUtf8(line));
        UseLanguage("PL");
    }
    ~NarrativeFixture() override
    {
        m_dates.reset();
        gVXBaza = m_savedBase;
        gBookTree = m_savedTree;
        gPlacesFile = m_savedPlacesFile;
    }

    void UseLanguage(const char* language)
    {
        m_dates.reset();
        const bool polish = QString::fromLatin1(language) == QLatin1String("PL");
        m_dates = std::make_unique<datetest::DateFixture>(polish ? QLocale::Polish : QLocale::English, language);
        UpdateNameTexts();
    }

    // Adds a person of the given sex (0 woman, 1 man, 2 not given) to the database.
    VX_Osoba& AddPerson(int id, const QString& given, const QString& surname, int sex, bool deceased = false)
    {
        VX_Osoba p;
        p.Id = id;
        p.GivenNames = given;
        p.Surname = surname;
        p.Sex = sex;
        p.Deceased = deceased ? 1 : 0;
        base.AddPerson(p);
        return *base.FindPerson(id);
    }

    // Adds a union of husband and wife with its children, and the union to both partners.
    VX_Rodzina& AddUnion(int id, int husband, int wife, std::initializer_list<int> children, int type = 1)
    {
        VX_Rodzina u;
        u.Id = id;
        u.Husband = husband;
        u.Wife = wife;
        u.UnionType = type;
        for (int child : children)
            u.AddChild(child);
        base.AddFamily(u);
        for (int partner : {husband, wife}) {
            if (VX_Osoba* p = base.FindPerson(partner))
                p->AddFamily(id);
        }
        return *base.FindFamily(id);
    }

    // The expected text with "r." after its no-break space, as the prose writes it.
    static QString R(const char* text) { return datetest::R(text); }

    VX_Baza base;
    QJ_Tree tree;

private:
    VX_Baza* m_savedBase;
    QJ_Tree* m_savedTree;
    QString m_savedPlacesFile;
    std::unique_ptr<datetest::DateFixture> m_dates;
};

} // namespace renderertest
