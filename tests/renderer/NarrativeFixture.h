#pragma once

#include "RendererFixture.h"
#include "foundation/DateTestFixture.h"
#include "genealogy/PersonTexts.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"
#include "renderer/BookContext.h"
#include "renderer/KrIndeks.h"

#include <QString>

#include <memory>
#include <string>

namespace renderertest {

// A renderer fixture with its own database and book tree as gVXBaza and gBookTree (the tree
// builder reads them), the book of them (Book()) and the date settings and language text of
// the prose (Polish unless asked); all put back afterwards.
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

    // A small family: Jan Kowalski and Anna Nowak married in 1925 with two children; their son
    // Piotr married Ewa Lis (divorced, two children) and later lived with Zofia Wójcik.
    void AddKowalskiFamily()
    {
        VX_Osoba& jan = AddPerson(1, QStringLiteral("Jan"), QStringLiteral("Kowalski"), 1, true);
        jan.BirthDate = datetest::Stored("#103051901");
        jan.BirthPlace = QString::fromUtf8("Kraków");
        jan.DeathDate = datetest::Stored("#108011970");
        jan.DeathPlace = QString::fromUtf8("Poznań");
        VX_Osoba& anna = AddPerson(2, QStringLiteral("Anna"), QStringLiteral("Nowak"), 0, true);
        anna.BirthDate = datetest::Stored("#101011905");
        AddPerson(3, QStringLiteral("Piotr"), QStringLiteral("Kowalski"), 1).BirthDate = datetest::Stored("#101021930");
        AddPerson(4, QStringLiteral("Maria"), QStringLiteral("Kowalska"), 0, true);
        AddPerson(5, QStringLiteral("Ewa"), QStringLiteral("Lis"), 0);
        AddPerson(6, QStringLiteral("Adam"), QStringLiteral("Kowalski"), 1);
        AddPerson(7, QStringLiteral("Ola"), QStringLiteral("Kowalska"), 0);
        AddPerson(8, QString::fromUtf8("Zofia"), QString::fromUtf8("Wójcik"), 0);
        VX_Rodzina& first = AddUnion(10, 1, 2, {3, 4});
        first.MarriageDate = datetest::Stored("#112061925");
        first.MarriagePlace = QString::fromUtf8("Poznań");
        VX_Rodzina& second = AddUnion(11, 3, 5, {6, 7});
        second.MarriageDate = datetest::Stored("#105051950");
        second.MarriagePlace = QString::fromUtf8("Kraków");
        second.EndOfUnion = 2;
        second.EndDate = datetest::Stored("#100001960");
        AddUnion(12, 3, 8, {}, 0);
    }

    // The ancestors book of Piotr: he is number 1, his parents 2 and 3.
    void PlaceAncestorsOfPiotr()
    {
        for (auto [id, number] : {std::pair{3, 1}, std::pair{1, 2}, std::pair{2, 3}}) {
            VX_Osoba node = P(id);
            node.AncestorNumber = number;
            node.Generation = number == 1 ? 1 : 2;
            tree.AddNode(node);
        }
    }

    // The same book when the union of Piotr's parents names no wife: his mother's place in the
    // tree is blank.
    void PlaceAncestorsOfPiotrWithoutMother()
    {
        base.FindFamily(10)->Wife = -1;
        for (auto [id, number] : {std::pair{3, 1}, std::pair{1, 2}}) {
            VX_Osoba node = P(id);
            node.AncestorNumber = number;
            node.Generation = number;
            node.LinkingUnion = number == 2 ? 10 : -1;
            tree.AddNode(node);
        }
        VX_Osoba blank;
        blank.AncestorNumber = 3;
        blank.Generation = 2;
        blank.Sex = 0;
        blank.LinkingUnion = 10;
        tree.AddNode(blank);
    }

    const VX_Osoba& P(int id) { return *base.FindPerson(id); }
    static std::string S(const QString& text) { return text.toStdString(); }
    static std::string U(const char* text) { return R(text).toStdString(); }

    // The expected text with "r." after its no-break space, as the prose writes it.
    static QString R(const char* text) { return datetest::R(text); }

    // The book the sections draw: the project, tree, database and index of the fixture.
    BookContext Book() { return {*project, tree, base, index}; }

    VX_Baza base;
    QJ_Tree tree;
    KR_Indeks index;

private:
    VX_Baza* m_savedBase;
    QJ_Tree* m_savedTree;
    QString m_savedPlacesFile;
    std::unique_ptr<datetest::DateFixture> m_dates;
};

} // namespace renderertest
