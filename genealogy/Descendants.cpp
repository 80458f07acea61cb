#include "genealogy/Descendants.h"

#include "foundation/Gfprojektunit.h"
#include "genealogy/Qjtree.h"
#include "genealogy/SeededHash.h"
#include "genealogy/VxBaza.h"

#include <QList>

#include <algorithm>
#include <unordered_set>

namespace {

// "generation.count" with one allocation: the walk makes one per child.
QString ChildNumber(int generation, int count)
{
    char16_t text[24];
    int length = 0;
    auto put = [&](int value) {
        char16_t digits[12];
        int n = 0;
        do {
            digits[n++] = static_cast<char16_t>(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (n > 0)
            text[length++] = digits[--n];
    };
    put(generation);
    text[length++] = u'.';
    put(count);
    return QString(reinterpret_cast<const QChar*>(text), length);
}

// The partner's number, "." and the union's letter.
QString SpouseNumber(const QString& partner, int ordinal)
{
    const QString letter = UnionLetter(ordinal);
    QString text;
    text.reserve(partner.size() + 1 + letter.size());
    text.append(partner).append(u'.').append(letter);
    return text;
}

// Tells, in list order, whether an id was met before in the same list: a union listed twice
// for a person, a child listed twice in a union. Short lists (all real data) are searched,
// long ones hashed, so that no list costs more than its length.
class RepeatFilter {
public:
    explicit RepeatFilter(const QList<int>& list) : m_list(list)
    {
        if (list.size() > kShortList)
            m_seen.reserve(static_cast<size_t>(list.size()));
    }
    bool SeenBefore(qsizetype index)
    {
        const int value = m_list.at(index);
        if (m_list.size() > kShortList)
            return !m_seen.insert(value).second;
        return std::find(m_list.cbegin(), m_list.cbegin() + index, value) != m_list.cbegin() + index;
    }

private:
    static constexpr qsizetype kShortList = 32;
    const QList<int>& m_list;
    std::unordered_set<int, SeededHash> m_seen;
};

} // namespace

QString UnionLetter(int ordinal)
{
    // Bijective base 26: a .. z, aa .. az, ba ...
    char16_t letters[8];
    int start = 8;
    for (int n = ordinal; n > 0 && start > 0; n = (n - 1) / 26)
        letters[--start] = static_cast<char16_t>(u'a' + (n - 1) % 26);
    return QString(reinterpret_cast<const QChar*>(letters + start), 8 - start);
}

DescendantsWalk::DescendantsWalk(GF_WachlarzProjekt& project, VX_Baza& base, QJ_Tree& tree, int maxNodes)
    : m_project(project)
    , m_base(base)
    , m_tree(tree)
    , m_maxNodes(maxNodes)
{
}

void DescendantsWalk::ResetDescendantCounters()
{
    m_counters.fill(0);
}

void DescendantsWalk::BuildDescendants(VX_Osoba& record, int generation, int ownNode, int maxGeneration)
{
    m_stopped = false;
    m_line.clear();
    Walk(record, generation, ownNode, maxGeneration);
}

bool DescendantsWalk::RoomForNode()
{
    if (m_tree.PersonCount() < m_maxNodes)
        return true;
    NodesCut = true;
    m_stopped = true;
    return false;
}

void DescendantsWalk::Walk(VX_Osoba& record, int generation, int ownNode, int maxGeneration)
{
    const int childGeneration = generation + 1;
    if (maxGeneration > 0 && childGeneration > maxGeneration)
        return;

    // Taken once: the record's own texts may be overwritten while its line is walked (a
    // person who married one of their own descendants gets a spouse entry's number).
    const QString number = record.DescendantNumber;
    const int ownGeneration = record.Generation;
    const int personId = record.Id;
    const bool familyMode = m_project.ProbanKsiegaMalzenska && personId == m_project.ProbantID;

    if (childGeneration > MaxGeneration) {
        for (int id : record.Families) {
            const VX_Rodzina* family = m_base.FindFamily(id);
            if (family && family->ChildCount() > 0 && (!familyMode || id == m_project.ProbandUnionId))
                GenerationCut = true;
        }
        return;
    }

    m_line.push_back(personId);
    int position = 1;
    int ordinal = 0;
    const QList<int> families = record.Families;
    QList<int> unions;
    unions.reserve(families.size());
    RepeatFilter repeatedUnions(families);
    for (qsizetype f = 0; f < families.size() && !m_stopped; ++f) {
        const int familyId = families.at(f);
        if (familyMode && familyId != m_project.ProbandUnionId)
            continue;
        // A union listed twice for one person is walked once.
        if (repeatedUnions.SeenBefore(f))
            continue;
        VX_Rodzina* family = m_base.FindFamily(familyId);
        if (!family)
            continue;
        ++ordinal;
        unions.append(family->Id);

        // Parents the file does not hold are none.
        const int husbandId = m_base.FindPerson(family->Husband) ? family->Husband : -1;
        const int wifeId = m_base.FindPerson(family->Wife) ? family->Wife : -1;
        const int spouseId = family->Spouse(personId);

        // A spouse met before only as a spouse entry of this union: its children are placed.
        bool walkChildren = true;
        if (ownGeneration != 1 && spouseId != -1) {
            const VX_Osoba* known = m_tree.FindPersonById(spouseId);
            if (known && known->SpouseUnion == family->Id)
                walkChildren = false;
        }

        VX_Osoba* spouse = m_base.FindPerson(spouseId);
        if (m_project.PageSchematNarracyjnyPokazWspolmalzonkow && spouse) {
            if (!RoomForNode())
                break;
            spouse->Generation = childGeneration - 1;
            spouse->MotherId = -1;
            spouse->FatherId = -1;
            spouse->BirthFamily = -1;
            spouse->UnionOrdinal = 0;
            spouse->AncestorNumber = 1;
            spouse->ChildPosition = 0;
            spouse->DescendantNumber = SpouseNumber(number, ordinal);
            spouse->LinkedNumber = number;
            spouse->SpouseEntry = true;
            spouse->SpouseUnion = family->Id;
            AddTreeNode(m_tree, *spouse);
            spouse->SpouseEntry = false;
            spouse->SpouseUnion = -1;
        }

        if (!walkChildren)
            continue;
        const QList<int> children = family->Children;
        RepeatFilter repeatedChildren(children);
        for (qsizetype c = 0; c < children.size(); ++c) {
            const int childId = children.at(c);
            // A child listed twice in one union is placed once.
            if (repeatedChildren.SeenBefore(c))
                continue;
            VX_Osoba* child = m_base.FindPerson(childId);
            if (!child)
                continue;
            if (std::find(m_line.cbegin(), m_line.cend(), childId) != m_line.cend()) {
                const QString name = child->FormatName(4);
                if (!LoopPersons.contains(name))
                    LoopPersons.append(name);
                continue;
            }
            if (!RoomForNode())
                break;
            const int count = ++m_counters[static_cast<size_t>(childGeneration)];
            if (const VX_Osoba* placed = m_tree.FindPersonById(childId); placed && !placed->SpouseEntry) {
                // Reached again: a reference to the first placing. The record keeps the book
                // fields of that placing, which the sections look up.
                VX_Osoba repeat = *child;
                repeat.Generation = childGeneration;
                repeat.MotherId = wifeId;
                repeat.FatherId = husbandId;
                repeat.BirthFamily = family->Id;
                repeat.UnionOrdinal = ordinal;
                repeat.AncestorNumber = 1;
                repeat.ChildPosition = position;
                repeat.DescendantNumber = ChildNumber(childGeneration, count);
                repeat.LinkedNumber = number;
                repeat.RepeatMark = 1;
                repeat.FirstPlacing = placed->TreeIndex;
                repeat.ChildrenPlaced = 0;
                repeat.UnionIds.clear();
                m_tree.AddNode(repeat);
                ++position;
                continue;
            }
            child->Generation = childGeneration;
            child->MotherId = wifeId;
            child->FatherId = husbandId;
            child->BirthFamily = family->Id;
            child->UnionOrdinal = ordinal;
            child->AncestorNumber = 1;
            child->ChildPosition = position;
            child->DescendantNumber = ChildNumber(childGeneration, count);
            child->LinkedNumber = number;
            const int childNode = m_tree.AddNode(*child);
            Walk(*child, childGeneration, childNode, maxGeneration);
            ++position;
            if (m_stopped)
                break;
        }
    }
    m_line.pop_back();

    if (VX_Osoba* node = m_tree.PersonAt(ownNode)) {
        node->ChildrenPlaced = position - 1;
        node->UnionIds = unions;
    }
}
