#include "genealogy/BookTreeBuilder.h"

#include "foundation/Gfprojektunit.h"
#include "foundation/Globalneunit.h"
#include "foundation/LangManager.h"
#include "foundation/TextFormat.h"
#include "genealogy/PosterPersons.h"
#include "genealogy/Qjtree.h"
#include "genealogy/SeededHash.h"
#include "genealogy/VxBaza.h"

#include <QSet>

#include <exception>
#include <unordered_map>

namespace {

// Blank parents are filled in only up to this generation.
constexpr int kLastFilledGeneration = 10;

VX_Osoba Placeholder(int generation, qint64 number, int sex, int linkingUnion)
{
    VX_Osoba p;
    p.Generation = generation;
    p.AncestorNumber = number;
    p.Sex = sex;
    p.LinkingUnion = linkingUnion;
    return p;
}

// A notice in the Polish form the count takes (the text of few for counts ending in 2 to 4,
// except 12 to 14, of many for the rest), every conversion of it filled with the count.
QString CountedText(qint64 count, const char* few, const char* many)
{
    return FormatChecked(LangText(PolishCountForm(count) == CountForm::Few ? few : many), {count, count});
}

// The person's default photo as a local path: an internet address becomes its downloaded
// copy when downloading is allowed, else a path that names no file and so copies nothing.
QString PhotoSource(VX_Baza& base, const VX_Osoba& person)
{
    return base.ResolveMediaPath(base.PhotoPathById(person.DefaultPhoto, true));
}

// The ancestors walk: places the parents of a person as a pair (father 2n, mother 2n + 1),
// then walks the father's line and the mother's line. Every real ancestor is registered in
// the project's person base before its own parents are walked, so one met again becomes a
// repeat placeholder that points at its first place, and a loop in the data ends there.
class AncestorsWalk {
public:
    AncestorsWalk(GF_WachlarzProjekt& project, VX_Baza& base, QJ_Tree& tree, int personType)
        : m_project(project)
        , m_base(base)
        , m_tree(tree)
        , m_personType(personType)
    {
        // A second walk of a family poster finds the persons the first one registered.
        for (int i = 0; i < project.Persons.Count(); ++i) {
            const ZQ_Osoba& known = project.Persons.At(i);
            if (known.VxId != -1 && known.FirstPlacing == -1)
                m_registered.try_emplace(known.VxId, known.Numer);
        }
    }

    void Register(const VX_Osoba& person, const VX_Rodzina* family, qint64 number)
    {
        AddFromVX(m_project.Persons, person, family, number, m_personType, PhotoSource(m_base, person));
        if (person.Id != -1)
            m_registered.try_emplace(person.Id, number);
    }

    void BuildAncestors(qint64 number, int personId, int generation, int maxGeneration)
    {
        const int parents = generation + 1;
        if (maxGeneration > 0 && parents > maxGeneration)
            return;
        VX_Rodzina* family = personId != -1 ? m_base.FindParentsFamily(personId) : nullptr;
        if (parents > QJ_Tree::MaxAncestorGeneration) {
            // Numbers of the next generation do not fit in 64 bits: the line stops here.
            if (family)
                Cut = true;
            return;
        }

        const bool options = FillingOptions();
        const bool filling = options && parents <= kLastFilledGeneration;
        VX_Rodzina placeholderUnion;
        if (!family && maxGeneration > 0 && filling)
            family = &placeholderUnion;
        if (!family) {
            if (m_project.DanePrzodkowAddOneGeneration != 0) {
                m_tree.AddNode(Placeholder(parents, 2 * number, 1, -1));
                m_tree.AddNode(Placeholder(parents, 2 * number + 1, 0, -1));
            }
            return;
        }

        if (number == 1 && personId != -1)
            PlaceSiblings(*family, personId);

        const Placed father = PlaceParent(*family, family->Husband, parents, 2 * number, 1);
        const Placed mother = PlaceParent(*family, family->Wife, parents, 2 * number + 1, 0);
        WalkParent(father, 2 * number, parents, maxGeneration, options);
        WalkParent(mother, 2 * number + 1, parents, maxGeneration, options);
    }

    bool Cut = false;

private:
    struct Placed {
        enum Kind { Real, Repeat, Blank } kind;
        int id;
    };

    bool FillingOptions() const
    {
        return m_project.DanePrzodkowTypKsiegi == 1 || m_project.DanePrzodkowAddOneGeneration != 0
               || m_project.DanePrzodkowWyrownajPokolenia;
    }

    void PlaceSiblings(const VX_Rodzina& family, int probandId)
    {
        QSet<int> seen;
        for (int childId : family.Children) {
            // A child listed twice in the union is one sibling.
            if (seen.contains(childId))
                continue;
            seen.insert(childId);
            if (childId == probandId) {
                AddProbandSibling(m_project, childId);
                continue;
            }
            if (!m_project.ProbantAddRodzenstwo)
                continue;
            AddProbandSibling(m_project, childId);
            VX_Osoba* sibling = m_base.FindPerson(childId);
            if (!sibling)
                continue;
            sibling->Generation = 1;
            sibling->AncestorNumber = 1;
            sibling->LinkingUnion = -1;
            m_tree.AddNode(*sibling);
        }
    }

    Placed PlaceParent(const VX_Rodzina& family, int parentId, int generation, qint64 number, int sex)
    {
        VX_Osoba* parent = m_base.FindPerson(parentId);
        if (!parent) {
            m_tree.AddNode(Placeholder(generation, number, sex, family.Id));
            return {Placed::Blank, -1};
        }
        parent->Generation = generation;
        parent->AncestorNumber = number;
        parent->LinkingUnion = family.Id;
        const auto first = m_registered.find(parent->Id);
        if (first != m_registered.end()) {
            VX_Osoba repeat = Placeholder(generation, number, sex, family.Id);
            repeat.RepeatMark = 1;
            repeat.FirstOccurrence = first->second;
            m_tree.AddNode(repeat);
            // The poster shows the person again, marked with the number of the first placing.
            if (IsEditionZQ()) {
                AddFromVX(m_project.Persons, *parent, &family, number, m_personType, PhotoSource(m_base, *parent));
                m_project.Persons.At(m_project.Persons.Count() - 1).FirstPlacing = first->second;
            }
            return {Placed::Repeat, parent->Id};
        }
        m_tree.AddNode(*parent);
        Register(*parent, &family, number);
        return {Placed::Real, parent->Id};
    }

    void WalkParent(const Placed& parent, qint64 number, int generation, int maxGeneration, bool options)
    {
        if (parent.kind == Placed::Real)
            BuildAncestors(number, parent.id, generation, maxGeneration);
        else if (parent.kind == Placed::Blank && options)
            BuildAncestors(number, -1, generation, maxGeneration);
    }

    GF_WachlarzProjekt& m_project;
    VX_Baza& m_base;
    QJ_Tree& m_tree;
    int m_personType;
    std::unordered_map<int, qint64, SeededHash> m_registered; // database id -> first ancestor number
};

void ResetTree(GF_WachlarzProjekt& project, QJ_Tree& tree)
{
    project.ProbandAndSiblings.clear();
    tree.Reset();
    tree.ClearPages();
    project.Persons.Clear();
}

VX_Osoba EmptyBookProband(const GF_WachlarzProjekt& project)
{
    VX_Osoba p;
    p.Generation = 1;
    p.AncestorNumber = 1;
    p.Surname = project.DanePrzodkowPustaKsiegaProbant;
    const int sex = project.DanePrzodkowPustaKsiegaProbantPlec;
    p.Sex = sex == 0 || sex == 1 ? sex : 2;
    return p;
}

int Build(BookTreeHost& host, const BookTreeRequest& request, GF_WachlarzProjekt& project, VX_Baza& base,
          QJ_Tree& tree)
{
    VX_Osoba* proband = nullptr;
    if (request.ProbandId != -1) {
        if (!host.LoadDataFile(request.DataFile)) {
            host.ShowMessage(LangText("BLAD_WCZYTANIA_DANYCH"));
            return -1;
        }
        proband = base.FindPerson(request.ProbandId, request.ProbandReference);
        if (!proband) {
            host.ShowMessage(LangText("BRAK_DANYCH_PROBANTA_W_PLIKU"));
            return -1;
        }
        if (IsEditionXF()) {
            // The couple is looked for around the proband being built (found anew by its
            // reference in a reloaded GEDCOM file, its id may have changed).
            if (request.Reset)
                project.ProbantID = proband->Id;
            const int couple = CheckMarriageBook(host);
            if (couple == 0) {
                host.ShowMessage(LangText("BLAD_USTAWIEN_FENWARDEN_MALZENSKIEJ"));
                return -1;
            }
            // A cancelled choice stops the build rather than make a book of the proband alone.
            if (couple != 1)
                return -1;
        }
    }

    if (request.Reset) {
        ResetTree(project, tree);
        if (proband) {
            proband->Generation = 1;
            proband->AncestorNumber = 1;
            project.ProbantID = proband->Id;
            project.GEDCOM_ID = proband->GedcomRef;
        }
    }

    const int maxGeneration = project.DanePrzodkowMaxGeneration;
    AncestorsWalk ancestors(project, base, tree, request.PosterPersonType);
    DescendantsWalk descendants(project, base, tree, request.MaxDescendantNodes);
    if (!proband) {
        tree.AddNode(EmptyBookProband(project));
        ancestors.BuildAncestors(1, -1, 1, project.DanePrzodkowPustaKsiegaGenerationNum);
    } else if (IsEditionXF()) {
        proband->DescendantNumber = QStringLiteral("1");
        proband->LinkedNumber.clear();
        const int probandNode = tree.AddNode(*proband);
        if (project.ProbanKsiegaMalzenska && !project.PageSchematNarracyjnyPokazWspolmalzonkow) {
            if (VX_Osoba* spouse = base.FindPerson(project.ProbandSpouseId)) {
                spouse->DescendantNumber = QStringLiteral("1");
                spouse->LinkedNumber.clear();
                spouse->Generation = 1;
                tree.AddNode(*spouse);
            }
        }
        descendants.ResetDescendantCounters();
        descendants.BuildDescendants(*proband, 1, probandNode, maxGeneration);
    } else if (IsEditionZQ()) {
        ancestors.Register(*proband, base.FindFamily(project.ProbandUnionId), 1);
        ancestors.BuildAncestors(1, proband->Id, 1, maxGeneration);
    } else {
        // Edition JW, and a run whose executable named no edition.
        tree.AddNode(*proband);
        ancestors.BuildAncestors(1, proband->Id, 1, maxGeneration);
        const int highest = tree.HighestGeneration;
        if (project.DanePrzodkowWyrownajPokolenia && highest <= kLastFilledGeneration) {
            // Again, padding every line to the deepest generation found.
            ResetTree(project, tree);
            AncestorsWalk aligned(project, base, tree, request.PosterPersonType);
            tree.AddNode(*proband);
            aligned.BuildAncestors(1, proband->Id, 1, highest);
        }
    }

    if (request.Paginate) {
        if (IsEditionJW() && project.ShowPageSchematGraficzny) {
            const bool siblings = project.ProbantAddRodzenstwo && project.ProbandAndSiblings.size() > 1;
            tree.SetPageGenerations(project.PageSchematGraficznyLiczbaPokolen, siblings);
            tree.BuildPages();
        } else if (IsEditionXF()) {
            tree.SetPageGenerations(-1, false);
        }
    }

    const qint64 lastAncestors = QJ_Tree::MaxAncestorGeneration;
    const qint64 lastDescendants = DescendantsWalk::MaxGeneration;
    if (ancestors.Cut)
        host.ShowMessage(
            CountedText(lastAncestors, "MSG_DRZEWO_PRZYCIETE_PRZODKOWIE_2_4", "MSG_DRZEWO_PRZYCIETE_PRZODKOWIE"));
    if (descendants.GenerationCut)
        host.ShowMessage(
            CountedText(lastDescendants, "MSG_DRZEWO_PRZYCIETE_POTOMKOWIE_2_4", "MSG_DRZEWO_PRZYCIETE_POTOMKOWIE"));
    if (descendants.NodesCut)
        host.ShowMessage(CountedText(request.MaxDescendantNodes, "MSG_DRZEWO_LIMIT_OSOB_2_4", "MSG_DRZEWO_LIMIT_OSOB"));
    if (!descendants.LoopPersons.isEmpty()) {
        host.ShowMessage(FormatChecked(LangText("MSG_DRZEWO_PETLA_POTOMKOW"),
                                       {descendants.LoopPersons.join(QStringLiteral(", "))}));
    }
    return 1;
}

} // namespace

void AddProbandSibling(GF_WachlarzProjekt& project, int personId)
{
    project.ProbandAndSiblings.append(personId);
}

int BuildBookTree(BookTreeHost& host, const BookTreeRequest& request)
{
    if (!gProjekt || !gVXBaza || !gBookTree)
        return -1;
    try {
        return Build(host, request, *gProjekt, *gVXBaza, *gBookTree);
    } catch (const std::exception& e) {
        // Nothing half-built is left for the renderer.
        ResetTree(*gProjekt, *gBookTree);
        host.ShowMessage(FormatChecked(LangText("MSG_DRZEWO_BLAD"), {QString::fromLocal8Bit(e.what())}));
        return -1;
    }
}
