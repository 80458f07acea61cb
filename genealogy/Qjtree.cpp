#include "genealogy/Qjtree.h"

#include <algorithm>
#include <limits>

QJ_Tree* gBookTree = nullptr;

namespace {

constexpr qint64 kMaxNumber = std::numeric_limits<qint64>::max();

template <typename Map, typename Key>
int FirstIndex(const Map& map, const Key& key)
{
    const auto it = map.find(key);
    return it == map.end() ? -1 : it->second;
}

qint64 UnionKey(int id, int unionId)
{
    return (qint64(id) << 32) | quint32(unionId);
}

int ValueAt(const QList<int>& list, int index)
{
    return index >= 0 && index < list.size() ? list.at(index) : 0;
}

} // namespace

void QJ_Tree::Reset()
{
    HighestGeneration = 0;
    m_persons.clear();
    m_byNumber.clear();
    m_byId.clear();
    m_spouseEntryById.clear();
    m_spouseEntryByUnion.clear();
    m_byNumberText.clear();
    // The statistics stay, but not pointers into the emptied list.
    OldestPerson = nullptr;
    YoungestPerson = nullptr;
    m_firstPageGenerations = 3;
    m_pageGenerations = 4;
}

void QJ_Tree::SetPageGenerations(int chartType, bool siblings)
{
    switch (chartType) {
    case -1:
        m_firstPageGenerations = 2;
        m_pageGenerations = 2;
        break;
    case 1:
        m_firstPageGenerations = 4;
        m_pageGenerations = 4;
        break;
    case 2:
        m_firstPageGenerations = 3;
        m_pageGenerations = 4;
        break;
    default:
        m_firstPageGenerations = 3;
        m_pageGenerations = 3;
        break;
    }
    if (siblings)
        m_firstPageGenerations = 3;
}

void QJ_Tree::PageInit(QJ_Page& page, qint64 root, qint64 first, qint64 last)
{
    page.Root = root;
    page.First = first;
    page.Last = last;
}

const QJ_Page* QJ_Tree::PageAt(int index) const
{
    if (index < 0 || index >= PageCount())
        return nullptr;
    return &m_pages[static_cast<size_t>(index)];
}

void QJ_Tree::BuildPages()
{
    // Depths are 2 .. 4 (SetPageGenerations), so the widths are small powers of two.
    const qint64 firstWidth = qint64(1) << (m_firstPageGenerations - 1);
    const qint64 width = qint64(1) << (m_pageGenerations - 1);

    if (FindPerson(1) && FindPerson(2)) {
        QJ_Page page;
        PageInit(page, 1, firstWidth, 2 * firstWidth - 1);
        AddPage(page);
    }

    // Visiting the list in order, pages appended on the way included, is the same as passes
    // level by level: every page's continuation pages follow all pages of its own level.
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].Processed)
            continue;
        m_pages[i].Processed = true;
        // The range is taken first: appending may move the list.
        const qint64 first = m_pages[i].First;
        const qint64 count = m_pages[i].Last - first + 1;
        for (qint64 offset = 0; offset < count; ++offset) {
            const qint64 k = first + offset;
            // No node has a number beyond 2^63 - 1, and a page must hold its whole top row.
            if (k > kMaxNumber / 2 || k > (kMaxNumber - (width - 1)) / width)
                continue;
            if (!FindPerson(k) || !FindPerson(2 * k))
                continue;
            QJ_Page page;
            PageInit(page, k, k * width, k * width + width - 1);
            AddPage(page);
        }
    }
}

int QJ_Tree::AddNode(const VX_Osoba& person)
{
    const int index = PersonCount();
    m_persons.push_back(person);
    VX_Osoba& node = m_persons.back();
    node.TreeIndex = index;
    if (node.Generation > HighestGeneration)
        HighestGeneration = node.Generation;
    m_byNumber.try_emplace(node.AncestorNumber, index);
    if (node.SpouseEntry) {
        m_spouseEntryById.try_emplace(node.Id, index);
        m_spouseEntryByUnion.try_emplace(UnionKey(node.Id, node.SpouseUnion), index);
    } else {
        m_byId.try_emplace(node.Id, index);
        m_byNumberText.try_emplace(node.DescendantNumber, index);
    }
    return index;
}

VX_Osoba* QJ_Tree::PersonAt(int index)
{
    return const_cast<VX_Osoba*>(std::as_const(*this).PersonAt(index));
}

const VX_Osoba* QJ_Tree::PersonAt(int index) const
{
    if (index < 0 || index >= PersonCount())
        return nullptr;
    return &m_persons[static_cast<size_t>(index)];
}

VX_Osoba* QJ_Tree::FindPerson(qint64 number)
{
    return const_cast<VX_Osoba*>(std::as_const(*this).FindPerson(number));
}

const VX_Osoba* QJ_Tree::FindPerson(qint64 number) const
{
    return PersonAt(FirstIndex(m_byNumber, number));
}

VX_Osoba* QJ_Tree::FindPersonById(int id)
{
    return const_cast<VX_Osoba*>(std::as_const(*this).FindPersonById(id));
}

const VX_Osoba* QJ_Tree::FindPersonById(int id) const
{
    const int own = FirstIndex(m_byId, id);
    return PersonAt(own >= 0 ? own : FirstIndex(m_spouseEntryById, id));
}

const VX_Osoba* QJ_Tree::FindUnionEntry(int id, int unionId) const
{
    const int entry = FirstIndex(m_spouseEntryByUnion, UnionKey(id, unionId));
    if (entry >= 0)
        return PersonAt(entry);
    const int own = FirstIndex(m_byId, id);
    const int spouse = FirstIndex(m_spouseEntryById, id);
    return PersonAt(own < 0 || spouse < 0 ? std::max(own, spouse) : std::min(own, spouse));
}

VX_Osoba* QJ_Tree::FindPersonByNumberText(const QString& text)
{
    return const_cast<VX_Osoba*>(std::as_const(*this).FindPersonByNumberText(text));
}

const VX_Osoba* QJ_Tree::FindPersonByNumberText(const QString& text) const
{
    return PersonAt(FirstIndex(m_byNumberText, text));
}

void QJ_Tree::ComputeGenerationStatistics()
{
    PossibleAncestors = 0;
    FoundPersons = 0;
    FoundDescendants = 0;
    FoundWomen = 0;
    FoundMen = 0;
    FullestGeneration = -1;
    for (int g = 1; g <= HighestGeneration; ++g) {
        const int persons = ValueAt(PersonsPerGeneration, g);
        if (g >= 2) {
            // 2^(g-1) places; a descendants book may go deeper than 64 bits can count.
            const qint64 places = g - 1 < 63 ? qint64(1) << (g - 1) : kMaxNumber;
            PossibleAncestors = PossibleAncestors > kMaxNumber - places ? kMaxNumber : PossibleAncestors + places;
            FoundPersons += persons;
            FoundDescendants += persons;
            FoundWomen += ValueAt(WomenPerGeneration, g);
            FoundMen += ValueAt(MenPerGeneration, g);
        }
        if (FullestGeneration == -1 || persons > ValueAt(PersonsPerGeneration, FullestGeneration))
            FullestGeneration = g;
    }
}

bool AddTreeNode(QJ_Tree& tree, const VX_Osoba& person)
{
    tree.AddNode(person);
    return true;
}
