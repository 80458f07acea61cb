#include "genealogy/Descendants.h"

#include "foundation/Gfprojektunit.h"
#include "genealogy/Qjtree.h"
#include "genealogy/VxBaza.h"

#include <QList>
#include <QSet>

QString UnionLetter(int ordinal)
{
    if (ordinal < 1)
        return QString();
    QString letters;
    for (int n = ordinal; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'a' + (n - 1) % 26));
    return letters;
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
    m_onLine.clear();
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

    m_onLine.insert(personId);
    int position = 1;
    int ordinal = 0;
    QList<VX_Rodzina*> unions;
    QSet<int> walkedUnions;
    const QList<int> families = record.Families;
    for (int familyId : families) {
        if (m_stopped)
            break;
        if (familyMode && familyId != m_project.ProbandUnionId)
            continue;
        // A union listed twice for one person is walked once.
        if (walkedUnions.contains(familyId))
            continue;
        VX_Rodzina* family = m_base.FindFamily(familyId);
        if (!family)
            continue;
        walkedUnions.insert(familyId);
        ++ordinal;
        unions.append(family);

        VX_Osoba* husband = m_base.FindPerson(family->Husband);
        VX_Osoba* wife = m_base.FindPerson(family->Wife);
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
            spouse->Mother = nullptr;
            spouse->Father = nullptr;
            spouse->BirthFamily = -1;
            spouse->UnionOrdinal = 0;
            spouse->AncestorNumber = 1;
            spouse->ChildPosition = 0;
            spouse->DescendantNumber = number + u'.' + UnionLetter(ordinal);
            spouse->LinkedNumber = number;
            spouse->SpouseEntry = true;
            spouse->SpouseUnion = family->Id;
            AddTreeNode(m_tree, *spouse);
            spouse->SpouseEntry = false;
            spouse->SpouseUnion = -1;
        }

        if (!walkChildren)
            continue;
        QSet<int> seenChildren;
        const QList<int> children = family->Children;
        for (int childId : children) {
            // A child listed twice in one union is placed once.
            if (seenChildren.contains(childId))
                continue;
            seenChildren.insert(childId);
            VX_Osoba* child = m_base.FindPerson(childId);
            if (!child)
                continue;
            if (m_onLine.count(childId) != 0) {
                const QString name = child->FormatName(4);
                if (!LoopPersons.contains(name))
                    LoopPersons.append(name);
                continue;
            }
            if (!RoomForNode())
                break;
            child->Generation = childGeneration;
            child->Mother = wife;
            child->Father = husband;
            child->BirthFamily = family->Id;
            child->UnionOrdinal = ordinal;
            child->AncestorNumber = 1;
            child->ChildPosition = position;
            const int count = ++m_counters[static_cast<size_t>(childGeneration)];
            child->DescendantNumber = QString::number(childGeneration) + u'.' + QString::number(count);
            child->LinkedNumber = number;
            const int childNode = m_tree.AddNode(*child);
            Walk(*child, childGeneration, childNode, maxGeneration);
            ++position;
            if (m_stopped)
                break;
        }
    }
    m_onLine.erase(personId);

    if (VX_Osoba* node = m_tree.PersonAt(ownNode)) {
        node->ChildrenPlaced = position - 1;
        node->Unions = unions;
    }
}
